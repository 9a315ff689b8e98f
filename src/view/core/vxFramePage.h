#pragma once

// The notebook page of one figure in the main frame: a splitter window that
// holds the canvas and, when shown, the calculation output window below it.
// The page is a window of the frame's notebook and owns its child windows;
// it keeps a plain pointer to its view (not owned). When the window tree
// deletes the page before the view (the frame closing first), the view is
// told and forgets its windows. GUI thread only.

#include <wx/splitter.h>

class vxDrawView;

class vxFramePage : public wxSplitterWindow {
public:
    vxFramePage(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                vxDrawView* view)
        : wxSplitterWindow(parent, id, position, size, style, "vxFramePage"), view_(view)
    {
    }
    // Tells a view that still holds the page that it and its windows are gone.
    ~vxFramePage() override;
    vxDrawView* GetView() const { return view_; }
    // Set by the view when it closes, so that a page still waiting for
    // destruction does not reach it.
    void ForgetView() { view_ = nullptr; }

private:
    vxDrawView* view_;
};
