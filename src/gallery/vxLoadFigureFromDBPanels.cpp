// The browser's child windows: the top strip with its buttons, search box
// and breadcrumbs, the bottom strip, the scrolled main panel with its pages
// and the display panels of categories and figures. All laid out by hand.
#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include "gallery/vxLoadFigureFromDBDialog.h"
#include "toolkit/WxText.h"

namespace {

constexpr int kSmallMargin = 5;
constexpr int kMargin = 10;
// The main panel gets the height these two strips leave: a client area 600 high gives it 600 - 40
// - 60 = 500.
constexpr int kTopStripHeight = 60;
constexpr int kBottomStripHeight = 40;
constexpr int kMainBorder = 10;
constexpr int kMainFramePenWidth = 3;
constexpr int kGridRowGap = 10;
constexpr int kFigurePanelWidth = 250;
constexpr int kThumbnailFramePenWidth = 3;
constexpr int kScrollUnit = 7;

const wxColour kStripColour(220, 220, 220);
const wxColour kBreadcrumbColour(70, 70, 200);
const wxColour kPanelColour(255, 255, 255);
const wxColour kMainFrameColour(140, 140, 140);
const wxColour kSelectedColour(100, 100, 150);
const wxColour kThumbnailFrameColour(100, 100, 100);

using Browser = vxLoadFigureFromDBDialog;

// A picture that failed to load counts as 0 by 0, so layouts keep just their margins around it.
// The Paint methods test IsOk themselves before drawing.
wxSize PictureSize(const wxBitmap& picture) { return picture.IsOk() ? picture.GetSize() : wxSize(0, 0); }

// The strips and the main panel are sized from the browser's client area, not from their parent.
// Without an open browser the size is 0 by 0.
wxSize BrowserClientSize()
{
    Browser* browser = Browser::GetCurrent();
    return browser != nullptr ? browser->GetClientSize() : wxSize(0, 0);
}

// A static text shows "&" as a mnemonic unless it is doubled.
wxString Literal(const wxString& text) { return wxControl::EscapeMnemonics(text); }

// A static text sized to its label in its font (a new font does not resize
// it by itself).
void FitToLabel(wxStaticText* text)
{
    // The text is measured in its own font, and the larger of that (plus 2 pixels) and the best
    // size wins. The best size is cached, so it is invalidated first; otherwise it could still
    // describe the old font or label.
    wxClientDC dc(text);
    dc.SetFont(text->GetFont());
    const wxSize extent = dc.GetMultiLineTextExtent(text->GetLabelText());
    text->InvalidateBestSize();
    const wxSize best = text->GetBestSize();
    text->SetSize(std::max(best.x, extent.x + 2), std::max(best.y, extent.y + 2));
}

// Called while painting, so the colour is set just when it differs. Setting it on each paint could
// ask for another repaint.
void SetCaptionBackground(wxWindow* caption, const wxColour& colour)
{
    if (caption != nullptr && caption->GetBackgroundColour() != colour)
        caption->SetBackgroundColour(colour);
}

}  // namespace

// ---- links and breadcrumbs ----

Browser::TextLink::TextLink(wxWindow* parent, int kind_, std::int32_t localId_, std::int32_t remoteId_,
                            const wxString& label)
    : wxStaticText(parent, wxID_ANY, Literal(label), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL,
                   "staticText"),
      kind(kind_),
      localId(localId_),
      remoteId(remoteId_)
{
    // Mouse clicks are not command events and do not travel up to the parent window. A click on a
    // caption therefore reaches this link and not the display panel under it, and the link has to
    // pass it to the browser itself.
    Bind(wxEVT_LEFT_DOWN, &TextLink::OnLeftDown, this);
    Bind(wxEVT_MOUSEWHEEL, &TextLink::OnWheel, this);
}

void Browser::TextLink::OnLeftDown(wxMouseEvent&)
{
    if (Browser* browser = Browser::GetCurrent())
        browser->OnLinkClicked(kind, localId, remoteId);
}

void Browser::TextLink::OnWheel(wxMouseEvent& event)
{
    if (Browser* browser = Browser::GetCurrent())
        browser->WheelScroll(event);
}

Browser::BreadcrumbDisplay::BreadcrumbDisplay(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0), 0, "panel")
{
    SetForegroundColour(kBreadcrumbColour);
    SetBackgroundColour(kStripColour);
}

// The trail keeps one kind per link and one separator fewer than links. The new link starts
// inactive because it stands for the page being shown; its real kind waits in m_kinds until
// another breadcrumb follows it. LayOut reads the Go button, so the top panel must have been built
// before the first call.
void Browser::BreadcrumbDisplay::AddBreadcrumb(const wxString& name, int kindValue, std::int32_t localId,
                                               std::int32_t remoteId)
{
    // The shortened label is itself 13 characters long: "Circle Theorem" (14) becomes "Circle
    // The...", while a name of 13 stays whole.
    const wxString label = name.length() > 13 ? name.Left(10) + "..." : name;
    if (!m_links.empty()) {
        TextLink* last = m_links.back();
        wxFont font = last->GetFont();
        font.SetUnderlined(true);
        last->SetFont(font);
        // The former last link now leads back to an earlier page, so it gets its stored kind in
        // place of kLinkInactive, and the underline to show it.
        last->kind = m_kinds.back();
        m_separators.push_back(new wxStaticText(this, wxID_ANY, ">"));
    }
    m_kinds.push_back(kindValue);
    m_links.push_back(new TextLink(this, kLinkInactive, localId, remoteId, label));
    LayOut();
}

// Reverses AddBreadcrumb: the link before becomes the last one and turns inactive again, without
// underline. Its kind stays in m_kinds for the next time it is followed.
void Browser::BreadcrumbDisplay::RemoveLastBreadcrumb()
{
    if (!m_links.empty()) {
        m_links.back()->Destroy();
        m_links.pop_back();
        m_kinds.pop_back();
        if (!m_links.empty()) {
            TextLink* last = m_links.back();
            wxFont font = last->GetFont();
            font.SetUnderlined(false);
            last->SetFont(font);
            last->kind = kLinkInactive;
        }
    }
    // Tested apart from the links, because a single breadcrumb has no separator to remove.
    if (!m_separators.empty()) {
        m_separators.back()->Destroy();
        m_separators.pop_back();
    }
    LayOut();
}

// On false both arguments keep the values the caller gave them.
bool Browser::BreadcrumbDisplay::GetLastIds(std::int32_t& localId, std::int32_t& remoteId) const
{
    if (m_links.empty())
        return false;
    localId = m_links.back()->localId;
    remoteId = m_links.back()->remoteId;
    return true;
}

// Places links and separators from left to right, breaking lines at a limit, then shrinks the
// window to what was used so that the top panel can centre it.
void Browser::BreadcrumbDisplay::LayOut()
{
    Browser* browser = Browser::GetCurrent();
    int limit = 0;
    if (browser != nullptr) {
        const wxRect go = browser->GetTopPanel()->go->GetRect();
        const int width = browser->GetClientSize().x;
        // Online, the trail may fill the space right of Go less 20 pixels. Otherwise the limit is
        // twice the distance from Go to the window's middle, the widest a centred trail can be
        // without touching Go. With width 800 and Go at 250, 80 wide, that is 450 online and (400
        // - 330) * 2 = 140 locally. In a narrow window the limit can be negative, and then each
        // link gets its own line.
        limit = browser->IsOnlineLibraryMode() ? width - go.x - go.width - 20 : (width / 2 - go.x - go.width) * 2;
    }
    int x = 0, y = 0, widest = 0;
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        TextLink* link = m_links[i];
        const wxSize size = link->GetBestSize();
        link->SetSize(size);
        // A new line only after something: a link wider than the limit
        // stands alone on its line.
        if (x > 0 && x + kSmallMargin + size.x > limit) {
            y += kSmallMargin + size.y;
            x = 0;
        }
        link->Move(x, y);
        x += kSmallMargin + size.x;
        widest = std::max(widest, x);
        if (i < m_separators.size()) {
            wxStaticText* separator = m_separators[i];
            // The separator stays on the line of the link before it and is not checked against the
            // limit, so a wrapped line starts with a link.
            separator->Move(x, y);
            x += kSmallMargin + separator->GetSize().x;
            widest = std::max(widest, x);
        }
    }
    SetSize(m_links.empty() ? wxSize(0, 0) : wxSize(widest, y + m_links.back()->GetSize().y));
}

// ---- the strips ----

Browser::TopPanel::TopPanel(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "panel")
{
    SetBackgroundColour(kStripColour);
}

// Creates the controls LayOut dereferences, so it has to run before any layout of this panel or of
// the breadcrumbs.
void Browser::TopPanel::Build()
{
    const Pictures& pictures = Browser::GetPictures();
    back = new wxBitmapButton(this, kBackId, pictures.folderUp, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    back->SetToolTip(_("Back"));
    home = new wxBitmapButton(this, kHomeId, pictures.home, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    home->SetToolTip(_("Home"));
    reconnect =
        new wxBitmapButton(this, kReconnectId, pictures.refresh, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    reconnect->SetToolTip(_("Attempt to Reconnect"));
    // The button is there from the start when the online library did not answer the last time,
    // even if that was in an earlier browser of this process.
    reconnect->Show(!Browser::IsRemoteReachable());
    // Without wxTE_PROCESS_ENTER the box would send no event for the Enter key.
    searchBox = new wxTextCtrl(this, kSearchBoxId, _("Search"), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    go = new wxButton(this, kGoId, _("Go"));
    breadcrumbs = new BreadcrumbDisplay(this);
}

void Browser::TopPanel::LayOut()
{
    const int width = BrowserClientSize().x;
    SetSize(0, 0, width, kTopStripHeight);
    // The margin that centres the home button vertically also serves as the horizontal gap: a
    // button 36 high gives (60 - 36) / 2 = 12.
    const int m = (kTopStripHeight - home->GetSize().y) / 2;
    back->Move(m, m - 1);
    // Each control is placed from the right edge of the one before, so the order of these moves
    // matters. GetRight is the last pixel inside the rectangle, hence the + 1.
    home->Move(m + back->GetRect().GetRight() + 1, m - 1);
    searchBox->Move(m + home->GetRect().GetRight() + 1, (kTopStripHeight - searchBox->GetSize().y) / 2);
    go->Move(m + searchBox->GetRect().GetRight() + 1, (kTopStripHeight - go->GetSize().y) / 2);
    LayOutRightHandButtons();
    // Comes after Go has been moved, since the breadcrumbs take their line limit from Go's
    // position.
    breadcrumbs->LayOut();
    const wxSize trail = breadcrumbs->GetSize();
    // Centred in the window, unless that would run into Go; then the trail starts 5 pixels to the
    // right of it.
    breadcrumbs->Move(std::max((width - trail.x) / 2, go->GetRect().GetRight() + 1 + kSmallMargin),
                      (kTopStripHeight - trail.y) / 2);
}

// Does nothing while the button is hidden, so after showing it this must be called again to put it
// at the right edge.
void Browser::TopPanel::LayOutRightHandButtons()
{
    if (!reconnect->IsShown())
        return;
    const int m = (kTopStripHeight - home->GetSize().y) / 2;
    reconnect->Move(BrowserClientSize().x - reconnect->GetSize().x - m, m - 1);
}

Browser::BottomPanel::BottomPanel(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "panel")
{
    SetBackgroundColour(kStripColour);
}

void Browser::BottomPanel::Build()
{
    mainButton = new wxButton(this, kMainButtonId, _("Import"));
    mainButton->SetLabel(_("Select"));
    // wxID_CANCEL is the identifier wxDialog itself looks for when handling Cancel and the Esc
    // key.
    cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(200, 20), wxGA_HORIZONTAL);
    gauge->Hide();
}

void Browser::BottomPanel::LayOut()
{
    const wxSize client = BrowserClientSize();
    SetSize(0, client.y - kBottomStripHeight, client.x, kBottomStripHeight);
    // As in the top strip, the vertical centring margin is also the distance from the side: a
    // button 26 high gives 7 pixels.
    const int r = (kBottomStripHeight - mainButton->GetSize().y) / 2;
    mainButton->Move(client.x - mainButton->GetSize().x - r, r);
    cancel->Move(r, r);
    Browser* browser = Browser::GetCurrent();
    // The pages advance the gauge in online-library mode alone, so it needs a place just then.
    if (browser != nullptr && browser->IsOnlineLibraryMode())
        gauge->Move((client.x - gauge->GetSize().x) / 2, (kBottomStripHeight - gauge->GetSize().y) / 2);
}

// ---- the main panel and its pages ----

Browser::MainPanel::MainPanel(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxBORDER_SIMPLE | wxWANTS_CHARS, "panel")
{
    // A horizontal rate of 0 turns sideways scrolling off; one vertical scroll unit is 7 pixels.
    SetScrollRate(0, kScrollUnit);
    Bind(wxEVT_PAINT, &MainPanel::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &MainPanel::OnLeftDown, this);
}

// The panels are its children and go with it.
Browser::MainPanel::~MainPanel() = default;

// The static empty page lets callers hold a reference even without pages. Otherwise the reference
// points into m_pages and must not be used after a page is pushed or popped.
const Browser::MainPanel::Page& Browser::MainPanel::TopPage() const
{
    static const Page none;
    return m_pages.empty() ? none : m_pages.back();
}

// Pages below the top one stay alive but hidden, so going back can show them again without
// building them anew. Callers hide the top page before pushing and show the new top after popping.
bool Browser::MainPanel::ShowCurrentPage(bool show)
{
    if (m_pages.empty())
        return false;
    for (RepositoryObjectDisplayPanel* panel : m_pages.back())
        panel->Show(show);
    return true;
}

// Takes the records out of both lists, which are empty afterwards, and pushes a page of panels
// owning them. Null records are skipped. A page is pushed even when there is nothing to show, so
// an empty category or search still has its place on the stack.
bool Browser::MainPanel::ShowPage(vxCategoryList& categories, vxFigureList& figures, bool sort)
{
    ShowCurrentPage(false);
    Browser* browser = Browser::GetCurrent();
    wxGauge* gauge = browser != nullptr && browser->IsOnlineLibraryMode() ? browser->GetBottomPanel()->gauge : nullptr;
    const std::size_t count = figures.size() + categories.size();
    std::size_t index = 0;
    const auto progress = [&] {
        ++index;
        if (gauge != nullptr) {
            // Building the panels fills the second half of the gauge: with 8 records the first
            // gives 1 / 8 * 50 + 50 = 56 and the last 100. The count cannot be 0 here, as this
            // runs once per record found.
            gauge->SetValue(static_cast<int>(static_cast<double>(index) / count * 50 + 50));
            // No events are handled during the loop, so the gauge has to be repainted at once to
            // be seen moving.
            gauge->Update();
        }
    };
    std::vector<RepositoryObjectDisplayPanel*> figurePanels, categoryPanels;
    for (auto& figure : figures) {
        if (!figure)
            continue;
        progress();
        auto* panel = new FigureDisplayPanel(this, std::move(figure));
        // Gives the panel its natural size. MainPanel::LayOut later widens the panels to a common
        // width and evens out the heights of a row.
        panel->LayOut();
        figurePanels.push_back(panel);
    }
    for (auto& category : categories) {
        if (!category)
            continue;
        progress();
        auto* panel = new CategoryDisplayPanel(this, std::move(category));
        panel->LayOut();
        categoryPanels.push_back(panel);
    }
    figures.clear();
    categories.clear();
    if (sort) {
        // By name in 16-bit code units, case counting, equal names kept in order.
        const auto byName = [](RepositoryObjectDisplayPanel* a, RepositoryObjectDisplayPanel* b) {
            // Capitals come before small letters, so "Zebra" sorts ahead of "apple".
            return ToU16String(a->GetRecord().name) < ToU16String(b->GetRecord().name);
        };
        std::stable_sort(figurePanels.begin(), figurePanels.end(), byName);
        std::stable_sort(categoryPanels.begin(), categoryPanels.end(), byName);
    }
    // Categories come before figures whether or not the page is sorted; sorting works within each
    // group.
    Page page = std::move(categoryPanels);
    page.insert(page.end(), figurePanels.begin(), figurePanels.end());
    m_pages.push_back(std::move(page));
    // m_upToDate runs parallel to m_pages, so every push or pop of one needs the same on the
    // other.
    m_upToDate.push_back(true);
    return true;
}

bool Browser::MainPanel::ShowFigureDetail(std::unique_ptr<vxRepositoryFigure> figure)
{
    // Checked before the current page is hidden, so a missing figure leaves that page on view.
    if (!figure)
        return false;
    ShowCurrentPage(false);
    auto* panel = new FigureDetailDisplayPanel(this, std::move(figure));
    panel->LayOut();
    // A page holding one detail panel is the form MainPanel::LayOut recognises as a detail page.
    m_pages.push_back(Page{panel});
    m_upToDate.push_back(true);
    Browser* browser = Browser::GetCurrent();
    if (browser != nullptr && browser->IsOnlineLibraryMode()) {
        browser->GetBottomPanel()->gauge->SetValue(100);
        browser->GetBottomPanel()->gauge->Update();
    }
    return true;
}

// Must run before the page leaves m_pages; it empties the page but leaves the removal to the
// caller.
void Browser::MainPanel::DestroyPage(Page& page)
{
    Browser* browser = Browser::GetCurrent();
    for (RepositoryObjectDisplayPanel* panel : page) {
        // The browser points both at the selected panel and at the record that panel owns. Destroy
        // deletes a child window at once, so the selection is cleared first to keep those pointers
        // from dangling.
        if (browser != nullptr && browser->GetSelectedPanel() == panel)
            browser->SelectPanel(nullptr);
        panel->Destroy();
    }
    page.clear();
}

// Without force the last page, home, stays and the result is false. With force it goes too and the
// stack may become empty; forcing an empty stack counts as success.
bool Browser::MainPanel::PopPage(bool force)
{
    if (m_pages.size() < 2 && !force)
        return false;
    if (m_pages.empty())
        return true;
    DestroyPage(m_pages.back());
    m_pages.pop_back();
    m_upToDate.pop_back();
    ShowCurrentPage(true);
    return true;
}

// Pages are destroyed from the top down to the first one. That page may be stale, as its flag is
// not looked at here; callers can ask IsTopPageUpToDate.
bool Browser::MainPanel::PopToHome()
{
    if (m_pages.empty())
        return false;
    while (m_pages.size() > 1) {
        DestroyPage(m_pages.back());
        m_pages.pop_back();
        m_upToDate.pop_back();
    }
    ShowCurrentPage(true);
    return true;
}

// Sets flags only: the panels stay as they are until a caller acts on the flag.
void Browser::MainPanel::MarkAllPagesStale() { std::fill(m_upToDate.begin(), m_upToDate.end(), false); }

// Arranges the top page as a grid of equally wide columns, each row as high as its tallest panel.
// Other pages are not touched, so a page needs this call after it becomes the top one.
void Browser::MainPanel::LayOut()
{
    Freeze();
    // Child positions count from the visible corner, not from the top of the virtual area. Moving
    // the panels while scrolled down would shift them by the scroll offset.
    Scroll(0, 0);
    const wxSize client = BrowserClientSize();
    SetSize(0, kTopStripHeight, client.x, std::max(0, client.y - kBottomStripHeight - kTopStripHeight));
    const Page& page = TopPage();
    if (page.empty()) {
        SetVirtualSize(client.x, 0);
        // This early return needs its own Thaw, or the panel would stay frozen.
        Thaw();
        return;
    }
    if (page.size() == 1 && page.front()->GetKind() == RepositoryObjectDisplayPanel::kDetail) {
        RepositoryObjectDisplayPanel* detail = page.front();
        // A detail page wraps its texts to the window's width, so it is laid out again before it
        // is measured.
        detail->LayOut();
        // Room for the scroll bar.
        if (detail->GetSize().y > GetSize().y - 20)
            detail->SetSize(detail->GetSize().x - 20, detail->GetSize().y);
    }
    int widest = 0;
    for (RepositoryObjectDisplayPanel* panel : page)
        widest = std::max(widest, panel->GetSize().x);
    // Widening a panel does not recentre its caption, so figure and category captions are moved
    // here. A detail panel has placed its own.
    for (RepositoryObjectDisplayPanel* panel : page) {
        panel->SetSize(widest, panel->GetSize().y);
        if (panel->GetKind() != RepositoryObjectDisplayPanel::kDetail && panel->GetCaption() != nullptr)
            panel->GetCaption()->Move(static_cast<int>((widest - panel->GetCaption()->GetSize().x) * 0.5),
                                      kSmallMargin);
    }
    // 20 pixels stay free on either side. A client width of 880 leaves 840; panels 250 wide give
    // 840 / 250 = 3 columns of 280, and a panel in the second column stands at (280 - 250) / 2 +
    // 20 + 280 = 315.
    const int available = GetClientSize().x - 2 * 20;
    // After the loop above, the first panel's width stands for that of the whole page. The lower
    // bound of 1 keeps the division from being by zero.
    const int first = std::max(1, page.front()->GetSize().x);
    // No column fits a panel wider than the panel: one column then.
    const int columns = std::max(1, available / first);
    const int cell = available / columns;
    int y = 20, rowHeight = 0;
    std::size_t rowStart = 0;
    // A row's height is known once its last panel has been placed, so the stretching happens at
    // the row's end, and once more after the loop for the last row.
    const auto finishRow = [&](std::size_t end) {
        for (std::size_t j = rowStart; j < end; ++j)
            page[j]->SetSize(page[j]->GetSize().x, rowHeight);
    };
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (i % columns == 0 && i != 0) {
            finishRow(i);
            y += kGridRowGap + rowHeight;
            rowStart = i;
            rowHeight = 0;
        }
        RepositoryObjectDisplayPanel* panel = page[i];
        const int column = static_cast<int>(i % columns);
        panel->Move((cell - panel->GetSize().x) / 2 + 20 + column * cell, y);
        rowHeight = std::max(rowHeight, panel->GetSize().y);
    }
    finishRow(page.size());
    SetVirtualSize(client.x, y + rowHeight + 20);
    Thaw();
}

// Draws one rounded frame around the whole page, not just the visible part, by shifting it up by
// the scrolled distance.
void Browser::MainPanel::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create a wxPaintDC; on Windows the area would otherwise stay invalid
    // and paint events would keep coming.
    wxPaintDC dc(this);
    SetCursor(wxNullCursor);
    const int virtualHeight = GetVirtualSize().y;
    int offset = 0;
    if (HasFlag(wxVSCROLL)) {
        const int range = GetScrollRange(wxVERTICAL);
        // Turns the scroll position into pixels: position 20 of a range of 100 with a virtual
        // height of 700 gives 140, so the frame's top lies at 10 - 140 = -130. A range of 0 means
        // nothing to scroll and would divide by zero.
        if (range > 0)
            offset = std::max(0, static_cast<int>(static_cast<double>(GetScrollPos(wxVERTICAL)) / range * virtualHeight));
    }
    dc.SetBrush(wxBrush(kPanelColour));
    dc.SetPen(wxPen(kMainFrameColour, kMainFramePenWidth));
    dc.DrawRoundedRectangle(kMainBorder, kMainBorder - offset, GetClientSize().x - 2 * kMainBorder,
                            virtualHeight - 2 * kMainBorder, 10);
}

// A click on the free space between the panels clears the selection.
void Browser::MainPanel::OnLeftDown(wxMouseEvent&)
{
    if (Browser* browser = Browser::GetCurrent())
        browser->SelectPanel(nullptr);
}

// ---- display panels ----

Browser::RepositoryObjectDisplayPanel::RepositoryObjectDisplayPanel(wxWindow* parent,
                                                                    std::unique_ptr<vxRepositoryObject> record)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel"), m_record(std::move(record))
{
    SetBackgroundColour(kPanelColour);
    Bind(wxEVT_PAINT, &RepositoryObjectDisplayPanel::OnPaintEvent, this);
    Bind(wxEVT_MOUSEWHEEL, &RepositoryObjectDisplayPanel::OnWheel, this);
    // OnClick and OnDoubleClick are virtual, so these bindings reach the derived panels' versions,
    // such as the empty OnClick of the detail panel.
    Bind(wxEVT_LEFT_DOWN, &RepositoryObjectDisplayPanel::OnClick, this);
    Bind(wxEVT_LEFT_DCLICK, &RepositoryObjectDisplayPanel::OnDoubleClick, this);
}

void Browser::RepositoryObjectDisplayPanel::Select()
{
    if (Browser* browser = Browser::GetCurrent())
        browser->SelectPanel(this);
}

wxColour Browser::RepositoryObjectDisplayPanel::FaceColour() const
{
    return IsSelected() ? kSelectedColour : kPanelColour;
}

// Fills the whole panel, so Paint has to call it before drawing anything else. The brush is put
// back, but the pen stays black; a caller drawing lines afterwards sets its own.
void Browser::RepositoryObjectDisplayPanel::PaintSelection(wxDC& dc)
{
    if (!IsSelected())
        return;
    const wxBrush previous = dc.GetBrush();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(kSelectedColour));
    const wxSize client = GetClientSize();
    dc.DrawRoundedRectangle(1, 1, client.x - 2, client.y - 2, 5);
    dc.SetBrush(previous);
}

void Browser::RepositoryObjectDisplayPanel::OnClick(wxMouseEvent&) { Select(); }

void Browser::RepositoryObjectDisplayPanel::OnPaintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Paint(dc);
}

void Browser::RepositoryObjectDisplayPanel::OnWheel(wxMouseEvent& event)
{
    if (Browser* browser = Browser::GetCurrent())
        browser->WheelScroll(event);
}

Browser::FigureDisplayPanel::FigureDisplayPanel(wxWindow* parent, std::unique_ptr<vxRepositoryFigure> figure)
    : RepositoryObjectDisplayPanel(parent, std::move(figure))
{
    // The figure has been moved into m_record by now, so ids and name are read from there.
    m_caption = new TextLink(this, kLinkInactive, m_record->localId, m_record->remoteId, m_record->name);
    m_caption->SetFont(Browser::GetCaptionFont());
    FitToLabel(m_caption);
}

vxRepositoryFigure* Browser::FigureDisplayPanel::GetFigureRecord() const
{
    // The constructor accepts nothing but a figure record, which makes this cast valid.
    return static_cast<vxRepositoryFigure*>(m_record.get());
}

// Compares the record's address, not its ids, so the same figure on another page does not appear
// selected as well.
bool Browser::FigureDisplayPanel::IsSelected() const
{
    const Browser* browser = Browser::GetCurrent();
    return browser != nullptr && browser->GetSelectedFigure() == m_record.get();
}

void Browser::FigureDisplayPanel::LayOut()
{
    m_caption->SetSize(245, m_caption->GetSize().y);
    // Wrap writes line breaks into the label, so each layout starts again from the full name.
    m_caption->SetLabel(Literal(m_record->name));
    m_caption->Wrap(245);
    FitToLabel(m_caption);
    const wxSize picture = PictureSize(m_record->image);
    SetSize(kFigurePanelWidth, picture.y + 30 + m_caption->GetSize().y + m_caption->GetPosition().y);
    m_caption->Move(kSmallMargin, kSmallMargin);
}

// Centres the picture in the room below the caption. In a panel 250 by 200 with a caption 20 high
// at y 5, a picture of 200 by 150 has 230 by 155 to itself and lands at x = 10 + 15 = 25 and y =
// 30 + 2 = 32.
wxPoint Browser::FigureDisplayPanel::PicturePosition() const
{
    const wxSize client = GetClientSize();
    const wxRect caption = m_caption->GetRect();
    const int a = client.y - 20 - caption.height - caption.y;
    const int b = client.x - 20;
    const int top = caption.y + caption.height + kSmallMargin;
    const wxSize picture = PictureSize(m_record->image);
    return wxPoint(10 + (b - picture.x) / 2, top + (a - picture.y) / 2);
}

void Browser::FigureDisplayPanel::Paint(wxDC& dc)
{
    PaintSelection(dc);
    SetCaptionBackground(m_caption, FaceColour());
    dc.SetPen(wxPen(kThumbnailFrameColour, kThumbnailFramePenWidth));
    const wxSize client = GetClientSize();
    const wxRect caption = m_caption->GetRect();
    // The same room as in PicturePosition; the two must change together, or the picture no longer
    // sits inside its frame.
    const int a = client.y - 20 - caption.height - caption.y;
    const int b = client.x - 20;
    const int top = caption.y + caption.height + kSmallMargin;
    dc.DrawRoundedRectangle(8, top - 2, b + 4, a + 7, 1);
    if (m_record->image.IsOk())
        dc.DrawBitmap(m_record->image, PicturePosition(), false);
}

void Browser::FigureDisplayPanel::OnDoubleClick(wxMouseEvent&)
{
    Browser* browser = Browser::GetCurrent();
    // In pick mode a category is being chosen, so a double-click on a figure does nothing.
    if (browser != nullptr && !browser->IsPickMode())
        browser->OpenFigure(m_record->localId, m_record->remoteId);
}

Browser::CategoryDisplayPanel::CategoryDisplayPanel(wxWindow* parent, std::unique_ptr<vxRepositoryCategory> category)
    : RepositoryObjectDisplayPanel(parent, std::move(category))
{
    Show();
    m_caption = new TextLink(this, kLinkInactive, m_record->localId, m_record->remoteId, CaptionText());
    m_caption->SetFont(Browser::GetCaptionFont());
    FitToLabel(m_caption);
}

wxString Browser::CategoryDisplayPanel::CaptionText() const
{
    const vxRepositoryCategory& category = *GetCategoryRecord();
    wxString label = category.name;
    // -1 and -2 stand for no count and leave the bare name. Zero is a count: "Angles (0)".
    if (category.numFigures != -1 && category.numFigures != -2)
        label << " (" << category.numFigures << ")";
    return label;
}

vxRepositoryCategory* Browser::CategoryDisplayPanel::GetCategoryRecord() const
{
    return static_cast<vxRepositoryCategory*>(m_record.get());
}

bool Browser::CategoryDisplayPanel::IsSelected() const
{
    const Browser* browser = Browser::GetCurrent();
    return browser != nullptr && browser->GetSelectedCategory() == m_record.get();
}

void Browser::CategoryDisplayPanel::LayOut()
{
    // A caption that fits in 250 pixels keeps its single line; a wider one is wrapped from its
    // full text.
    if (m_caption->GetSize().x > kFigurePanelWidth) {
        m_caption->SetSize(kFigurePanelWidth, 1);
        m_caption->SetLabel(Literal(CaptionText()));
        m_caption->Wrap(kFigurePanelWidth);
        FitToLabel(m_caption);
    }
    const Pictures& pictures = Browser::GetPictures();
    const wxSize folder = PictureSize(pictures.folder), cut = PictureSize(pictures.cut);
    const wxSize caption = m_caption->GetSize();
    // Beside the caption there is room for the cut picture. A caption of 100 by 16, a cut picture
    // 16 wide and a folder of 64 by 64 give max(121, 74) = 121 by 64 + 16 + 20 = 100. The 20 is 5
    // above the caption, 10 below it and 5 under the folder.
    SetSize(std::max(caption.x + kSmallMargin + cut.x, folder.x + kMargin), folder.y + caption.y + 20);
    m_caption->Move(static_cast<int>((GetClientSize().x - caption.x) * 0.5), kSmallMargin);
}

void Browser::CategoryDisplayPanel::Paint(wxDC& dc)
{
    PaintSelection(dc);
    SetCaptionBackground(m_caption, FaceColour());
    const wxBitmap& folder = Browser::GetPictures().folder;
    if (folder.IsOk()) {
        const wxRect caption = m_caption->GetRect();
        // Drawn with its mask, so the selection's colour shows through around the folder.
        dc.DrawBitmap(folder, static_cast<int>((GetClientSize().x - folder.GetWidth()) * 0.5),
                      caption.y + caption.height + kMargin, true);
    }
}

// Works in pick mode too, where the user must be able to go down to a subcategory.
void Browser::CategoryDisplayPanel::OnDoubleClick(wxMouseEvent&)
{
    if (Browser* browser = Browser::GetCurrent())
        browser->NavigateTo(m_record->localId, m_record->remoteId);
}

Browser::FigureDetailDisplayPanel::FigureDetailDisplayPanel(wxWindow* parent,
                                                            std::unique_ptr<vxRepositoryFigure> figure)
    : FigureDisplayPanel(parent, std::move(figure))
{
    m_header = new wxStaticText(this, wxID_ANY, Literal(GetFigureRecord()->header), wxDefaultPosition,
                                wxDefaultSize, 0, "staticText");
    m_footer = new wxStaticText(this, wxID_ANY, Literal(GetFigureRecord()->footer), wxDefaultPosition,
                                wxDefaultSize, 0, "staticText");
}

// Stacks caption, header, picture and footer, each placed from the bottom of the one above, so the
// order of the steps counts. The width comes from the parent, whose size must be set first.
void Browser::FigureDetailDisplayPanel::LayOut()
{
    // Leaves the 20 pixels on each side that MainPanel::LayOut uses. With a parent 700 wide this
    // is 660, the room 650, and a caption of 150 is moved to x = 5 + 250.
    const int width = GetParent()->GetClientSize().x - 40;
    const int room = width - 10;
    int x = (room - m_caption->GetSize().x) / 2;
    if (x < 0) {
        m_caption->Wrap(room);
        FitToLabel(m_caption);
        x = 0;
    }
    m_caption->Move(kSmallMargin + x, kSmallMargin);
    // Header and footer start again from the record's text, so that line breaks from an earlier,
    // narrower layout do not remain.
    m_header->SetLabel(Literal(GetFigureRecord()->header));
    m_header->Wrap(width - 10);
    FitToLabel(m_header);
    m_footer->SetLabel(Literal(GetFigureRecord()->footer));
    m_footer->Wrap(width - 10);
    FitToLabel(m_footer);
    const wxRect caption = m_caption->GetRect();
    m_header->Move(0, caption.y + caption.height + kSmallMargin);
    const wxSize picture = PictureSize(m_record->image);
    const wxRect header = m_header->GetRect();
    // The 20 is 10 above the picture, matching PicturePosition, and 10 below it.
    m_footer->Move(0, header.y + header.height + picture.y + 20);
    const wxRect footer = m_footer->GetRect();
    SetSize(std::max(1, width), footer.y + footer.height + 10);
}

wxPoint Browser::FigureDetailDisplayPanel::PicturePosition() const
{
    const wxRect header = m_header->GetRect();
    return wxPoint((GetClientSize().x - PictureSize(m_record->image).x) / 2, header.y + header.height + 10);
}

// Draws neither selection nor frame; the texts are child windows that paint themselves.
void Browser::FigureDetailDisplayPanel::Paint(wxDC& dc)
{
    if (m_record->image.IsOk())
        dc.DrawBitmap(m_record->image, PicturePosition(), false);
}

// Overrides the selecting click of the other panels: clicking a detail page leaves the selection
// as it is.
void Browser::FigureDetailDisplayPanel::OnClick(wxMouseEvent&) {}

void Browser::FigureDetailDisplayPanel::OnDoubleClick(wxMouseEvent&)
{
    if (Browser* browser = Browser::GetCurrent())
        browser->ImportFigure();
}
