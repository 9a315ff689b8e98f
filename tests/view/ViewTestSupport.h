// The window around a drawing view in the tests: a plain frame with a figure
// notebook that stands in for the main frame, the document manager with the
// figure template, and the canvas's paint read back as a picture.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/notebook.h>

#include "toolkit/wxDocManagerEx.h"
#include "view/core/vxFrameInterface.h"

class vxCanvas;
class vxDoc;
class vxDrawView;

class TestMainFrame : public wxFrame, public vxFrameInterface {
public:
    TestMainFrame();
    ~TestMainFrame() override;

    wxTopLevelWindow* GetFrameWindow() override { return this; }
    wxWindow* GetFigureNotebook() override { return notebook; }
    wxSize GetFigureNotebookClientSize() override { return notebook->GetClientSize(); }
    bool AddFigurePage(wxWindow* page, const wxString& title, bool select, int imageIndex) override;
    void SetFigurePageTitle(int index, const wxString& title) override { notebook->SetPageText(index, title); }
    void RemoveFigurePage(int index) override { notebook->RemovePage(index); }
    int GetFigurePageIndex(const wxWindow* page) override;
    bool SelectFigurePage(int index) override;
    void SetFigurePageImage(int index, int imageIndex) override;
    void SetStatusField1(const wxString& text) override { status1 = text; }
    void SetStatusField2(const wxString& text) override { status2 = text; }
    void NotifyToolPanel(const wxString& paneName, const ToolPanelModeMessage& message) override
    {
        panelMessages.emplace_back(paneName, message);
    }
    void LockForConflict(bool locked) override { lockCalls.push_back(locked); }
    void SyncAngleModeChoice() override { ++angleModeSyncs; }
    wxHelpControllerBase* GetHelpController() override { return nullptr; }
    bool HasCapture() override { return false; }
    void OnVariablesChanged(wxCommandEvent& event) override { variablesChanged.push_back(event.GetInt()); }

    wxNotebook* notebook;
    wxString status1, status2;
    std::vector<std::pair<wxString, ToolPanelModeMessage>> panelMessages;
    std::vector<bool> lockCalls;
    std::vector<int> variablesChanged;
    int angleModeSyncs = 0;
    std::vector<int> pageImages;  // the last image index set, per page index
};

// A shown test frame registered as the main frame, a document manager with
// the figure template (".xml" and ".pen" figures of vxDoc shown by
// vxDrawView, or by the view class given), and their clean-up.
class ViewHarness {
public:
    explicit ViewHarness(wxClassInfo* viewClass = nullptr, const wxSize& frameSize = wxSize(800, 600));
    ~ViewHarness();
    ViewHarness(const ViewHarness&) = delete;
    ViewHarness& operator=(const ViewHarness&) = delete;

    // A new figure and its view, shown and painted.
    vxDoc* NewFigure();
    vxDrawView* ViewOf(wxDocument* doc) const;
    // Runs the pending events (sizes, paints, queued commands).
    static void Settle();

    TestMainFrame* frame;
    wxDocManagerEx* manager;
};

// The canvas's client area as it is on the screen after a repaint.
wxImage ReadBackCanvas(vxCanvas* canvas);
// Saved beside the test's build files for looking at.
void SaveScreenshot(const wxImage& image, const std::string& name);
// The frame's whole client area (what a user sees of it).
wxImage ReadBackWindow(wxWindow* window);

// Whether a curve is drawn through the pixel: the darkest of it and its
// neighbours above and below is dark (a sum of red, green and blue below
// 400).
inline bool DrawnDarkAt(const wxImage& image, const wxPoint& at)
{
    int darkest = 765;
    for (int dy = -1; dy <= 1; ++dy)
        if (at.y + dy >= 0 && at.y + dy < image.GetHeight() && at.x >= 0 && at.x < image.GetWidth())
            darkest = std::min(darkest, image.GetRed(at.x, at.y + dy) + image.GetGreen(at.x, at.y + dy) +
                                            image.GetBlue(at.x, at.y + dy));
    return darkest < 400;
}
