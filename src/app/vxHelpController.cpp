#include "app/vxHelpController.h"

#include <algorithm>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

namespace {

// Large enough for the three navigation tabs beside a page (the toolkit's
// own first size cuts the Search tab off and squeezes the tool bar).
constexpr int kHelpWindowWidth = 960, kHelpWindowHeight = 640;

// Room for a tab's label beside it in the navigation notebook.
constexpr int kHelpTabPadding = 40;

// The first window of the type among the window's descendants.
template <class T>
T* FindDescendant(wxWindow* window)
{
    std::vector<wxWindow*> pending{window};
    while (!pending.empty()) {
        wxWindow* at = pending.back();
        pending.pop_back();
        if (at == nullptr)
            continue;
        if (auto* found = dynamic_cast<T*>(at))
            return found;
        for (wxWindow* child : at->GetChildren())
            pending.push_back(child);
    }
    return nullptr;
}

}  // namespace

vxHelpController::vxHelpController(wxWindow* over) : m_over(over) {}

wxRect vxHelpController::OpeningRect(const wxSize& remembered) const
{
    wxWindow* over = m_over.get();
    const int display = over != nullptr ? wxDisplay::GetFromWindow(over) : wxNOT_FOUND;
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxSize size(std::min(std::max(remembered.x, kHelpWindowWidth), screen.width),
                      std::min(std::max(remembered.y, kHelpWindowHeight), screen.height));
    const wxRect around = over != nullptr && over->IsShown() ? over->GetScreenRect() : screen;
    wxPoint at = around.GetPosition() + (around.GetSize() - size) / 2;
    at.x = std::clamp(at.x, screen.x, screen.GetRight() + 1 - size.x);
    at.y = std::clamp(at.y, screen.y, screen.GetBottom() + 1 - size.y);
    return {at, size};
}

wxHtmlHelpFrame* vxHelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    if (frame == nullptr)
        return frame;
    // Not shown yet: every part gets its size now, before the toolkit first
    // allocates them (at the first size they would be squeezed below their
    // minimum, which GTK reports as criticals).
    frame->SetSize(OpeningRect(frame->GetSize()));
    frame->Layout();
    wxHtmlHelpWindow* window = frame->GetHelpWindow();
    auto* notebook = FindDescendant<wxBookCtrlBase>(window);
    wxSplitterWindow* splitter = window != nullptr ? window->GetSplitterWindow() : nullptr;
    if (notebook != nullptr) {
        // The toolkit sizes the navigation pages only once they are shown:
        // until then their lists and tree are 10 to 20 pixels, too small
        // for their own scroll bars. Their parts placed in the room a page
        // will have (the pages keep the size the toolkit gives them).
        const wxSize room = notebook->GetSize() - notebook->CalcSizeFromPage(wxSize(0, 0));
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            if (wxWindow* page = notebook->GetPage(i); page != nullptr && page->GetSizer() != nullptr)
                page->GetSizer()->SetDimension(wxPoint(0, 0), room);
    }
    if (notebook != nullptr && splitter != nullptr && splitter->IsSplit()) {
        // The navigation pane wide enough for its tabs' labels, a page beside it.
        wxClientDC dc(notebook);
        dc.SetFont(notebook->GetFont());
        int tabs = 0;
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            tabs += dc.GetTextExtent(notebook->GetPageText(i)).x + notebook->FromDIP(kHelpTabPadding);
        const int pane = std::min(tabs, splitter->GetClientSize().x / 2);
        if (splitter->GetSashPosition() < pane)
            splitter->SetSashPosition(pane);
    }
    return frame;
}

void vxHelpController::SelectTab(const wxString& label)
{
    if (auto* notebook = FindDescendant<wxBookCtrlBase>(GetHelpWindow()))
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            if (notebook->GetPageText(i) == label) {
                notebook->SetSelection(i);
                return;
            }
}
