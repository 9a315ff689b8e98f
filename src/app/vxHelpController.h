// The program's help controller: the toolkit's HTML help, whose window opens
// at one size and place however it is asked for (the Help menu, a dialog's
// Help button): large enough for its three tabs beside a page, over the main
// window, laid out before it is first shown so that none of its parts is
// given less room than it needs.
#pragma once

#include <wx/html/helpctrl.h>
#include <wx/weakref.h>

class vxHelpController : public wxHtmlHelpController {
public:
    // The window opens over `over` (or the screen's middle without one).
    explicit vxHelpController(wxWindow* over);

    // The size and place the help window opens at: at least its own size
    // and the size its parts need (a larger size it remembers is kept),
    // within the screen, centred over the main window.
    wxRect OpeningRect(const wxSize& remembered) const;

    // Shows the navigation tab of that label (no change without one).
    void SelectTab(const wxString& label);

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;

private:
    wxWeakRef<wxWindow> m_over;
};
