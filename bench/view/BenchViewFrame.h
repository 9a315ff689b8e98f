// The main frame as a drawing view sees it in the view benchmarks: a shown
// frame with a figure notebook, registered as the main frame.
#pragma once

#include <string>

#include <wx/frame.h>
#include <wx/notebook.h>

#include "document/vxDoc.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"

// Kept for the run: the toolkit is never shut down in the benchmark program.
class BenchFrame : public vxFrameInterface {
public:
    // The notebook's client size; the frame leaves room for its tabs.
    explicit BenchFrame(int width = 1280, int height = 1024) : width_(width), height_(height)
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "bench");
        notebook_ = new wxNotebook(frame_, wxID_ANY);
        frame_->SetClientSize(width + 16, height + 48);
        frame_->Show();
        SetMainFrame(this);
    }
    wxTopLevelWindow* GetFrameWindow() override { return frame_; }
    wxWindow* GetFigureNotebook() override { return notebook_; }
    wxSize GetFigureNotebookClientSize() override { return wxSize(width_, height_); }
    bool AddFigurePage(wxWindow* page, const wxString& title, bool select, int) override
    {
        return notebook_->AddPage(page, title, select);
    }
    void SetFigurePageTitle(int, const wxString&) override {}
    void RemoveFigurePage(int index) override { notebook_->RemovePage(index); }
    int GetFigurePageIndex(const wxWindow* page) override
    {
        for (std::size_t i = 0; i < notebook_->GetPageCount(); ++i)
            if (notebook_->GetPage(i) == page)
                return static_cast<int>(i);
        return -1;
    }
    bool SelectFigurePage(int) override { return true; }
    void SetFigurePageImage(int, int) override {}
    void SetStatusField1(const wxString&) override {}
    void SetStatusField2(const wxString&) override {}
    void NotifyToolPanel(const wxString&, const ToolPanelModeMessage&) override {}
    void LockForConflict(bool) override {}
    void SyncAngleModeChoice() override {}
    wxHelpControllerBase* GetHelpController() override { return nullptr; }
    bool HasCapture() override { return false; }
    void OnVariablesChanged(wxCommandEvent&) override {}

private:
    int width_, height_;
    wxFrame* frame_;
    wxNotebook* notebook_;
};

// The view made on the document, its canvas given the client size (a bench
// frame must be the main frame); false, with the reason, without a canvas.
inline bool OpenBenchView(vxDoc& doc, vxDrawView& view, int width, int height, std::string& error)
{
    view.SetDocument(&doc);
    view.OnCreate(&doc, 0);
    if (view.GetCanvas() == nullptr) {
        error = "the view made no canvas";
        return false;
    }
    view.GetCanvas()->GetParent()->SetSize(width, height);
    view.GetCanvas()->SetSize(width, height);
    return true;
}
