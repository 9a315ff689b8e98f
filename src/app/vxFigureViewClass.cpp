// Until the drawing view is part of the program, a figure shows as an empty
// notebook page titled with its document's name.
#include "app/vxFigureViewClass.h"

#include <wx/docview.h>
#include <wx/panel.h>

#include "app/vxApp.h"
#include "app/vxFrame.h"

namespace {

class vxFigurePageView : public wxView {
public:
    bool OnCreate(wxDocument* document, long flags) override
    {
        if (!wxView::OnCreate(document, flags))
            return false;
        vxFrame* frame = GetAppMainFrame();
        if (frame == nullptr || frame->GetNotebook() == nullptr)
            return true;
        m_page = new wxPanel(frame->GetNotebook());
        m_page->SetBackgroundColour(*wxWHITE);
        frame->AddPage(m_page, document->GetUserReadableName(), true, 0);
        return true;
    }
    void OnDraw(wxDC*) override {}
    void OnChangeFilename() override
    {
        if (vxFrame* frame = GetAppMainFrame(); frame != nullptr && m_page != nullptr)
            frame->SetPageTitle(m_page, GetDocument()->GetUserReadableName());
    }
    bool OnClose(bool deleteWindow) override
    {
        if (!wxView::OnClose(deleteWindow))
            return false;
        if (vxFrame* frame = GetAppMainFrame(); frame != nullptr && m_page != nullptr)
            frame->DeletePage(m_page);
        m_page = nullptr;
        return true;
    }

private:
    wxWindow* m_page = nullptr;
    wxDECLARE_DYNAMIC_CLASS(vxFigurePageView);
};

wxIMPLEMENT_DYNAMIC_CLASS(vxFigurePageView, wxView);

} // namespace

wxClassInfo* FigureViewClass() { return CLASSINFO(vxFigurePageView); }
