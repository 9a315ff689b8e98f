/*
 * Shows results of items as tabs of an AUI notebook, each page painting the latest value of one
 * output of one item. The view adds, selects and synchronises tabs through the window; clicks and
 * tab changes go back to the view's handler. The pages belong to the notebook, while pages_ finds
 * them by item address and output index, and a page holds its item weakly. updating_ keeps tab
 * changes made by the code from being reported as the user's. Window and notebook may go in either
 * order, so whichever goes first cuts the link.
 */
#include <algorithm>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include "dialogs/vxOutputWindowParts.h"
#include "document/vxDisplayProperties.h"
#include "document/vxResult.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/MathDrawStyle.h"
#include "toolkit/WxText.h"

namespace {

// The display kind whose default line width and colour give OnPaint its margin and highlight.
constexpr int kSelectionKind = 7;
// The tab bitmaps and the image list must agree on this size.
constexpr int kTabWidth = 32;
constexpr int kTabHeight = 16;

// The item's result settings of that output, when it has results.
bool SettingsOf(const vxItemShared& item, int index, vxResultSettings& settings)
{
    return item && item->GetResultSettingsAt(settings, index);
}

// False for a null item too, so SynchronisePages drops the tabs of items gone without a separate
// test.
bool ShownInOutput(const vxItemShared& item, int index)
{
    vxResultSettings settings;
    return SettingsOf(item, index, settings) && settings.ShowsInOutput();
}

}  // namespace

// ---- the handlers the window gives to its parts ----

class vxOutputWindow::NotebookHandler : public vxOutputWindow::Notebook::Handler {
public:
    explicit NotebookHandler(vxNotebookOutputWindow* window) : window_(window) {}
    void OnNotebookDestroyed(Notebook* notebook) override
    {
        if (window_ != nullptr)
            window_->NotebookDestroyed(notebook);
    }
    void OnPageClosing(wxWindow* page) override
    {
        if (window_ != nullptr)
            window_->OnPageClosing(page);
    }
    // Not owned. The notebook shares ownership of this handler and may call it after the window is
    // gone, so the window's destructor sets this to null.
    vxNotebookOutputWindow* window_;
};

class vxOutputWindow::MeasurementPageHandler : public vxOutputWindow::MeasurementPage::Handler {
public:
    explicit MeasurementPageHandler(vxNotebookOutputWindow* window) : window_(window) {}
    void OnPageClicked(const vxItemWeak& item, int index) override
    {
        if (window_ == nullptr || !window_->handler_)
            return;
        // A click on the tab of the selected item selects nothing again.
        const vxItemShared shown = item.lock();
        if (shown && !shown->IsSelected())
            window_->handler_->OnMeasurementSelected(item, index);
    }
    vxNotebookOutputWindow* window_;
};

// ---- the notebook ----

vxOutputWindow::Notebook::~Notebook()
{
    // Told from the destructor's body, while the notebook is still a whole window: the output
    // window must take itself off the event handler chain before the wxWindow base is destroyed.
    if (handler_)
        handler_->OnNotebookDestroyed(this);
}

// ---- a measurement page ----

vxOutputWindow::MeasurementPage::MeasurementPage(const vxItemWeak& item, int index,
                                                 std::shared_ptr<vxItem::ItemLookup> lookup, wxWindow* notebook,
                                                 wxWindowID id)
    : wxScrolled<wxPanel>(notebook, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel"),
      item_(item), index_(index), buffers_(std::make_shared<vxValueBufferSet>()), lookup_(std::move(lookup))
{
    SetScrollRate(20, 20);
    // With this style wxWidgets erases no background, so OnPaint has to fill the client area
    // itself, even with nothing to show.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &MeasurementPage::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &MeasurementPage::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &MeasurementPage::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &MeasurementPage::OnMouse, this);
    Bind(wxEVT_MOTION, &MeasurementPage::OnMouse, this);
}

bool vxOutputWindow::MeasurementPage::GetOutputName(SCName& name) const
{
    const vxItemShared item = item_.lock();
    if (!item)
        return false;
    vxResult result;
    item->GetResultAt(result, index_);
    name = result.GetName();
    return true;
}

void vxOutputWindow::MeasurementPage::DrawTabImage(wxBitmap& bitmap, const wxFont& font, const wxColour& colour,
                                                   const wxBrush& brush) const
{
    SCName name;
    // With the item gone the bitmap stays as the caller prepared it.
    if (!GetOutputName(name))
        return;
    wxMemoryDC memory(bitmap);
    memory.SetBackground(brush);
    memory.Clear();
    ktDC dc(&memory);
    dc.DrawName(name, wxPoint(1, 0), &font, colour);
    memory.SelectObject(wxNullBitmap);
}

void vxOutputWindow::MeasurementPage::OnPaint(wxPaintEvent&)
{
    // Created before any return: a paint handler must construct a wxPaintDC even when it draws
    // nothing, or on Windows the area stays invalid and paint events keep coming.
    wxPaintDC paint(this);
    if (!lookup_)
        return;
    // Shifts the origin by the scroll position, so all that follows works in unscrolled
    // coordinates.
    DoPrepareDC(paint);
    ktDC dc(&paint);
    dc.SetValueBufferSet(buffers_);
    bool drawn = false;
    const vxItemShared item = item_.lock();
    if (item && item->IsVisible(lookup_, false)) {
        const vxDisplayProperties defaults;
        const int m = defaults.GetLineWidth(kSelectionKind);
        const bool highlighted = item->IsSelected();
        const wxBrush highlight(defaults.GetLineColour(kSelectionKind));
        vxResult result;
        item->GetResultAt(result, index_);
        const int kind = item->GetDisplayKind();
        MathDrawStyle style;
        style.SetColour(item->GetDisplayProperties().GetTextColour(kind));
        style.SetFont(item->GetDisplayProperties().GetTextFont(kind));
        const vxValue value = result.GetLatestValue();
        const wxSize size = dc.GetValueSize(value, style);
        // The value's box, set in by the margin and then grown by it. With m = 4 and a value of 60
        // by 20 this is (4, 4, 60, 20), inflated to (0, 0, 68, 28), and the value is drawn at its
        // centre (34, 14). With m = -30 the growth is held at -10, so the height ends at 0 and not
        // below.
        wxRect extent(m, m, size.x, size.y);
        // A negative margin shrinks by at most half the smaller side.
        const int grow = std::max(m, -std::min(extent.width, extent.height) / 2);
        extent.Inflate(grow);
        // Covers the client area as well as the value, so that a small value still gets white
        // around it and a large one is drawn whole for scrolling.
        const wxRect area = wxRect(wxPoint(0, 0), GetClientSize()).Union(extent);
        ktDC& buffer = image_.BeginDraw(area.GetSize(), wxWHITE_BRUSH, 0);
        if (buffer.GetDC() != nullptr) {
            buffer.SetValueBufferSet(buffers_);
            if (highlighted) {
                buffer.SetBrush(highlight);
                buffer.SetPen(*wxTRANSPARENT_PEN);
                buffer.DrawRoundedRectangle(extent, m);
            }
            buffer.DrawValue(value, wxPoint(m + size.x / 2, m + size.y / 2), style);
            buffer.SetBrush(wxNullBrush);
            buffer.SetPen(wxNullPen);
            image_.Finish();
            image_.DrawCopy(&dc, 0, 0);
            drawn = true;
        }
        // Setting the virtual size adjusts the scrollbars and can cause another paint, so it is
        // done only when the extent differs from the last one.
        if (extent != extent_) {
            extent_ = extent;
            SetVirtualSize(extent.width, extent.height);
        }
    }
    // Reached when the item is gone or not visible, or the buffer gave no DC.
    if (!drawn) {
        paint.SetBackground(*wxWHITE_BRUSH);
        paint.Clear();
        paint.SetBrush(wxNullBrush);
    }
}

void vxOutputWindow::MeasurementPage::OnMouse(wxMouseEvent& event)
{
    if (event.LeftDown() && handler_)
        handler_->OnPageClicked(item_, index_);
}

// ---- the window ----

vxNotebookOutputWindow::vxNotebookOutputWindow(std::shared_ptr<vxItem::ItemLookup> lookup, wxWindow* parent,
                                               wxWindowID id)
    : lookup_(std::move(lookup))
{
    notebook_ = new Notebook(parent, id, wxDefaultPosition, wxDefaultSize, wxAUI_NB_DEFAULT_STYLE);
    notebook_->Hide();
    notebookHandler_ = std::make_shared<NotebookHandler>(this);
    notebook_->SetHandler(notebookHandler_);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &vxNotebookOutputWindow::OnPageChanged, this, id);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &vxNotebookOutputWindow::OnPageClose, this, id);
    // The window goes in front of the notebook's own event handling and sees its events first. Its
    // handlers therefore call Skip to let the notebook process them as well.
    notebook_->PushEventHandler(this);
    pageHandler_ = std::make_shared<MeasurementPageHandler>(this);
}

vxNotebookOutputWindow::~vxNotebookOutputWindow()
{
    // The notebook and its pages may outlive the window: they must not
    // call back into it.
    static_cast<NotebookHandler&>(*notebookHandler_).window_ = nullptr;
    static_cast<MeasurementPageHandler&>(*pageHandler_).window_ = nullptr;
    // A living notebook would otherwise keep sending events to a destroyed handler. The pointer is
    // already null when the notebook went first.
    if (notebook_ != nullptr)
        notebook_->RemoveEventHandler(this);
    // Drops the pointers only; the pages are child windows of the notebook and are destroyed with
    // it.
    pages_.clear();
}

void vxNotebookOutputWindow::NotebookDestroyed(Notebook* notebook)
{
    // Popped with false, since the handler is this window, which the notebook must not delete.
    if (notebook->GetEventHandler() == this)
        notebook->PopEventHandler(false);
    notebook_ = nullptr;
}

wxWindow* vxNotebookOutputWindow::GetNotebook() const { return notebook_; }

bool vxNotebookOutputWindow::IsEmpty() const { return notebook_ == nullptr || notebook_->GetPageCount() == 0; }

// The page registered for this output, or null. A stale entry at a reused address is erased here,
// but its tab stays until SynchronisePages removes it.
vxOutputWindow::MeasurementPage* vxNotebookOutputWindow::FindPage(const vxItemWeak& item, int index)
{
    const vxItemShared shown = item.lock();
    if (!shown)
        return nullptr;
    const auto found = pages_.find(Key(shown.get(), index));
    if (found == pages_.end())
        return nullptr;
    // The address of an item gone may be taken by a new one.
    if (found->second->GetItem().expired()) {
        pages_.erase(found);
        return nullptr;
    }
    return found->second;
}

void vxNotebookOutputWindow::ShowMeasurement(const vxItemWeak& item, int index)
{
    const vxItemShared shown = item.lock();
    if (notebook_ == nullptr || !shown)
        return;
    // An output already shown is just repainted; it gets no second tab and is not brought to the
    // front.
    if (MeasurementPage* page = FindPage(item, index)) {
        page->Refresh(false);
        return;
    }
    if (!ShownInOutput(shown, index))
        return;
    vxResult result;
    shown->GetResultAt(result, index);
    const wxString title = ToWxString(result.GetName().GetText());
    auto* page = new MeasurementPage(item, index, lookup_, notebook_);
    // Taken before the page is added, so the handler hears only of the change from no tab to one.
    const bool wasEmpty = IsEmpty();
    page->SetHandler(pageHandler_);
    // Adding a page can change the selection and raise the page-changed event, which OnPageChanged
    // would pass on as the user's choice.
    updating_ = true;
    pages_.emplace(Key(shown.get(), index), page);
    notebook_->AddPage(page, title, shown->IsSelected());
    updating_ = false;
    UpdateTabImages();
    if (wasEmpty && !IsEmpty() && handler_)
        handler_->OnOutputNotEmpty();
}

void vxNotebookOutputWindow::SelectMeasurement(const vxItemWeak& item, int index)
{
    if (notebook_ == nullptr)
        return;
    MeasurementPage* page = FindPage(item, index);
    if (page == nullptr)
        return;
    const int tab = notebook_->GetPageIndex(page);
    if (tab == wxNOT_FOUND)
        return;
    // The selection comes from the caller here; reporting it back through OnPageChanged would
    // select the measurement a second time.
    updating_ = true;
    notebook_->SetSelection(tab);
    updating_ = false;
}

// Forgets the page and switches off the item's own show setting, so that the output does not count
// as shown afterwards. The tab itself is left to the caller. A second call for the same page finds
// no entry and changes nothing.
void vxNotebookOutputWindow::UnregisterPage(MeasurementPage* page)
{
    const vxItemShared item = page->GetItem().lock();
    if (!item)
        return;
    const auto found = pages_.find(Key(item.get(), page->GetIndex()));
    if (found == pages_.end())
        return;
    vxResultSettings settings;
    if (SettingsOf(item, page->GetIndex(), settings)) {
        settings.SetShowInOutput(false);
        item->SetResultSettingsAt(settings, page->GetIndex());
    }
    pages_.erase(found);
}

void vxNotebookOutputWindow::SynchronisePages()
{
    // Entries of expired items go first: UnregisterPage cannot find them, as it needs the living
    // item for the key. This reads the pages, so it has to come before tabs are deleted.
    for (auto it = pages_.begin(); it != pages_.end();)
        it = it->second->GetItem().expired() ? pages_.erase(it) : std::next(it);
    if (notebook_ == nullptr)
        return;
    std::vector<size_t> gone;
    for (size_t i = 0; i < notebook_->GetPageCount(); ++i) {
        auto* page = dynamic_cast<MeasurementPage*>(notebook_->GetPage(i));
        if (page == nullptr)
            continue;
        const vxItemShared item = page->GetItem().lock();
        if (ShownInOutput(item, page->GetIndex()))
            continue;
        if (item)
            UnregisterPage(page);
        gone.push_back(i);
    }
    // Deleted from the back, because removing a tab moves the later ones down. With tabs 1 and 3
    // to go, deleting 1 first would turn 3 into 2.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
        updating_ = true;
        notebook_->DeletePage(*it);
        updating_ = false;
    }
    if (gone.empty())
        return;
    UpdateTabImages();
    if (IsEmpty() && handler_)
        handler_->OnOutputEmpty();
}

// Image i belongs to tab i, so the list is rebuilt whole. A page of another class still gets a
// blank image, which keeps the numbers in step.
void vxNotebookOutputWindow::UpdateTabImages()
{
    if (notebook_ == nullptr)
        return;
    const wxFont& font = *wxNORMAL_FONT;
    const wxColour colour = *wxBLACK;
    const wxBrush& brush = *wxWHITE_BRUSH;
    notebook_->ClearImageList();
    auto* list = new wxImageList(kTabWidth, kTabHeight, true, static_cast<int>(notebook_->GetPageCount()));
    notebook_->SetImageList(list);
    for (size_t i = 0; i < notebook_->GetPageCount(); ++i) {
        wxBitmap bitmap(kTabWidth, kTabHeight);
        {
            // This DC ends with its block, since a bitmap may be selected into only one DC at a
            // time and DrawTabImage selects it again.
            wxMemoryDC blank(bitmap);
            blank.SetBackground(brush);
            blank.Clear();
        }
        if (auto* page = dynamic_cast<MeasurementPage*>(notebook_->GetPage(i)))
            page->DrawTabImage(bitmap, font, colour, brush);
        // White becomes the mask colour, so the white background of the image is transparent on
        // the tab.
        list->Add(bitmap, *wxWHITE);
        notebook_->SetPageImage(i, static_cast<int>(i));
    }
    // Passes ownership of the list to the notebook, which SetImageList above does not do.
    notebook_->AssignImageList(list);
}

void vxNotebookOutputWindow::OnPageChanged(wxAuiNotebookEvent& event)
{
    // Skipped before the checks, so the notebook gets the event whichever way this returns.
    event.Skip();
    if (notebook_ == nullptr || updating_ || event.GetSelection() < 0 ||
        event.GetSelection() >= static_cast<int>(notebook_->GetPageCount()))
        return;
    auto* page = dynamic_cast<MeasurementPage*>(notebook_->GetPage(event.GetSelection()));
    if (page != nullptr && handler_)
        handler_->OnMeasurementSelected(page->GetItem(), page->GetIndex());
}

void vxNotebookOutputWindow::OnPageClose(wxAuiNotebookEvent& event)
{
    // The close event comes before the page is removed, so its index still finds the page.
    if (notebook_ != nullptr && event.GetSelection() >= 0 &&
        event.GetSelection() < static_cast<int>(notebook_->GetPageCount()))
        OnPageClosing(notebook_->GetPage(event.GetSelection()));
    event.Skip();
}

void vxNotebookOutputWindow::OnPageClosing(wxWindow* window)
{
    auto* page = dynamic_cast<MeasurementPage*>(window);
    if (page == nullptr)
        return;
    UnregisterPage(page);
    // The closing page is still counted, so a count of 1 means that no tab will be left.
    if (notebook_ != nullptr && notebook_->GetPageCount() == 1 && handler_)
        handler_->OnOutputEmpty();
}
