/*
 * Runs a modal browser over a local and a remote figure repository and hands the chosen figure on.
 * Run loads the root through NavigateTo and then shows the window; moving to a category, a search
 * or a figure puts a page on the main panel and an entry on m_history, usually with a breadcrumb,
 * and GoBack and ReloadCurrent take them off again. An id of -1 stands for "not in that
 * repository". m_busy turns requests away during a change until OnIdle clears it. An import ends
 * either in a new document or in a temporary file for the view.
 */
#include "gallery/vxLoadFigureFromDBDialog.h"

#include <algorithm>
#include <cmath>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dataobj.h>
#include <wx/docview.h>
#include <wx/filesys.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "drawing/images/vxResourcePath.h"
#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"
#include "toolkit/WindowFit.h"
#include "toolkit/wxDocManagerEx.h"
#include "view/core/vxDrawView.h"

// The browser that panels and links call back into. The constructor remembers the previous value
// and the destructor puts it back, so browsers can nest.
vxLoadFigureFromDBDialog* vxLoadFigureFromDBDialog::s_current = nullptr;
// Shared by all browsers of the program. Once a fetch has failed, later ones skip the remote
// repository until TestConnection succeeds, in Run or in Reconnect.
bool vxLoadFigureFromDBDialog::s_remoteReachable = true;

namespace {

// The longest figure name the online library may give a new document.
constexpr std::size_t kMaxDocumentNameLength = 255;

// Gives an invalid bitmap when the resource is missing or is no readable PNG; wxLogNull keeps
// wxWidgets from reporting that to the user while this function runs.
wxBitmap ReadPicture(const wxString& name)
{
    wxLogNull quiet;
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(GetResourcePath(name)));
    if (!file || file->GetStream() == nullptr)
        return wxBitmap();
    wxImage image(*file->GetStream(), wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

// A name the online library gives a figure that may become a document's
// name: no path separator, no control character, not too long.
bool IsUsableDocumentName(const wxString& name)
{
    if (name.empty() || name.length() > kMaxDocumentNameLength || name == "." || name == "..")
        return false;
    for (const wxUniChar c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

void ShowMessage(const wxString& text)
{
    wxMessageBox(text, _("Pentaline"), wxOK | wxCENTRE, nullptr);
}

}  // namespace

// Notes where the document's points lie before an import, for vxResetLabelLocationVisitor to
// compare with afterwards.
void vxPointVisitor::Visit(vxPoint& point, const vxItemWeak&) { points.insert(point.GetPosition()); }

void vxResetLabelLocationVisitor::Visit(vxPoint& point, const vxItemWeak& self)
{
    if (m_view == nullptr)
        return;
    const s_point position = point.GetPosition();
    // Old and new points are told apart by position alone, so a new point that lands exactly on an
    // old position is left as it is.
    if (m_previous.find(position) == m_previous.end())
        m_view->PlaceLabelForPoint(self, position);
}

const vxLoadFigureFromDBDialog::Pictures& vxLoadFigureFromDBDialog::GetPictures()
{
    // Read on the first call and then shared by later browsers. The order of the names must match
    // the order in which Pictures takes its bitmaps.
    static const Pictures pictures{ReadPicture("folder.png"), ReadPicture("folder_up.png"), ReadPicture("home.png"),
                                   ReadPicture("refresh.png"), ReadPicture("cut.png")};
    return pictures;
}

const wxFont& vxLoadFigureFromDBDialog::GetCaptionFont()
{
    // Built on first use and not as a global, because wxWidgets can supply fonts only once the
    // application is running.
    static const wxFont font = [] {
        wxFont f = wxStaticText::GetClassDefaultAttributes().font;
        if (!f.IsOk())
            f = *wxNORMAL_FONT;
        f.SetPointSize(17);
        return f;
    }();
    return font;
}

vxLoadFigureFromDBDialog::vxLoadFigureFromDBDialog(vxDrawView* view, bool pickMode, bool noLocalGallery)
    : wxDialog(nullptr, wxID_ANY, _("Import a Figure"), wxDefaultPosition, wxSize(850, 700),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxWANTS_CHARS),
      m_view(view),
      m_pickMode(pickMode),
      m_local(std::make_unique<vxLocalFigureRepository>(noLocalGallery)),
      m_remote(std::make_unique<vxRemoteFigureRepository>())
{
    SetMinSize(wxSize(768, 500));
    m_previousCurrent = s_current;
    // Set before the panels are built, since they reach the browser through this pointer.
    s_current = this;
    GetPictures();
    m_topPanel = new TopPanel(this);
    m_topPanel->Build();
    m_mainPanel = new MainPanel(this);
    m_bottomPanel = new BottomPanel(this);
    m_bottomPanel->Build();
    m_remote->requestGauge = m_bottomPanel->gauge;

    Bind(wxEVT_BUTTON, &vxLoadFigureFromDBDialog::OnButton, this);
    Bind(wxEVT_TEXT_ENTER, &vxLoadFigureFromDBDialog::OnSearchCommand, this, kSearchBoxId);
    Bind(wxEVT_SIZE, &vxLoadFigureFromDBDialog::OnSize, this);
    Bind(wxEVT_IDLE, &vxLoadFigureFromDBDialog::OnIdle, this);
    Bind(wxEVT_MOUSEWHEEL, &vxLoadFigureFromDBDialog::OnWheel, this);
    CentreOnScreen(wxBOTH);
    LayOutAll();
}

vxLoadFigureFromDBDialog::~vxLoadFigureFromDBDialog()
{
    // wxWidgets counts busy cursors for the whole program, so one left over here would keep the
    // wait cursor on after the window is gone.
    while (m_busyCursors > 0)
        BusyCursorOff();
    // The panels and links call back into the current browser: none while
    // the window goes.
    s_current = m_previousCurrent == this ? nullptr : m_previousCurrent;
    m_selectedPanel = nullptr;
    m_selectedFigure = nullptr;
    m_selectedCategory = nullptr;
    m_remote.reset();
    m_local.reset();
    // The path in m_figurePath lies in this folder, so the importer has to read the file while the
    // browser still exists.
    m_tempFolder.Remove();
}

// Belongs before Run, which looks at whether the local gallery is disabled to decide if it must be
// open and if the connection needs testing.
void vxLoadFigureFromDBDialog::SetOnlineLibraryMode()
{
    SetTitle("Import QV File");
    m_onlineLibrary = true;
    m_remote->enabled = true;
    m_local->Disable();
    LayOutRightHandButtons();
}

vxLoadFigureFromDBDialog::HistoryEntry vxLoadFigureFromDBDialog::GetLastHistoryEntry() const
{
    return m_history.empty() ? HistoryEntry{} : m_history.back();
}

// ---- helpers ----

void vxLoadFigureFromDBDialog::SetMainButtonLabel(const wxString& label)
{
    // The label is state as well as text: with nothing selected, OnMainButton acts only while it
    // reads "Import".
    wxButton* button = m_bottomPanel->mainButton;
    if (button->GetLabel() == label)
        return;
    button->SetLabel(label);
    // The best size is cached, so without this the button would keep the width of its old label.
    button->InvalidateBestSize();
    button->SetSize(button->GetBestSize());
    m_bottomPanel->LayOut();
}

void vxLoadFigureFromDBDialog::LayOutRightHandButtons() { m_topPanel->LayOutRightHandButtons(); }

void vxLoadFigureFromDBDialog::BusyCursorOn()
{
    wxBeginBusyCursor();
    ++m_busyCursors;
}

void vxLoadFigureFromDBDialog::BusyCursorOff()
{
    // Ends only cursors that this browser began; a surplus call does nothing.
    if (m_busyCursors == 0)
        return;
    --m_busyCursors;
    wxEndBusyCursor();
}

void vxLoadFigureFromDBDialog::StartGauge()
{
    wxGauge* gauge = m_bottomPanel->gauge;
    gauge->SetValue(0);
    gauge->Update();
    gauge->Show();
}

void vxLoadFigureFromDBDialog::ShowConnectionFailure()
{
    ShowMessage(_("Either the Drafthall is unavailable at this time or your computer is not connected to the "
                  "internet.  Until this is fixed you will not be able to use the Drafthall."));
}

// Leaves the main panel frozen and the busy cursor on, so the caller must call Thaw and
// BusyCursorOff on every way out. m_busy stays set until the next idle event.
void vxLoadFigureFromDBDialog::BeginLongChange()
{
    m_busy = true;
    BusyCursorOn();
    m_mainPanel->Freeze();
    if (m_onlineLibrary)
        StartGauge();
    // The selection points at panels of the page about to be covered or removed, so it is cleared
    // first.
    SelectPanel(nullptr);
    m_mainPanel->Scroll(0, 0);
}

void vxLoadFigureFromDBDialog::RemoteFetchFailed()
{
    s_remoteReachable = false;
    m_topPanel->reconnect->Show();
    LayOutRightHandButtons();
    // Pages shown so far may be incomplete; GoBack and GoHome reload a stale page when it comes to
    // the top.
    m_mainPanel->MarkAllPagesStale();
}

// EndModal is valid only while ShowModal runs; otherwise just the code is kept. EndModal itself
// returns, so the code after a call to this method still runs.
void vxLoadFigureFromDBDialog::EndWith(int code)
{
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}

void vxLoadFigureFromDBDialog::LayOutAll()
{
    m_topPanel->LayOut();
    m_bottomPanel->LayOut();
    m_mainPanel->LayOut();
}

// ---- running ----

bool vxLoadFigureFromDBDialog::Run()
{
    // Without a local gallery (the online library only) nothing needs to be
    // open.
    if (!m_local->IsDisabled() && !m_local->IsOpen())
        return false;
    BusyCursorOn();
    // Tested only when the remote repository is the sole source and an earlier attempt failed.
    // Otherwise a lost connection shows up in the fetches of NavigateTo.
    if (m_local->IsDisabled() && !s_remoteReachable) {
        s_remoteReachable = m_remote->TestConnection();
        if (!s_remoteReachable) {
            ShowConnectionFailure();
            SetCursor(wxNullCursor);
            BusyCursorOff();
            return false;
        }
    }
    BusyCursorOff();
    // The first page is loaded before the window is shown, so a failed start can return false
    // without the user seeing an empty browser.
    if (!NavigateTo(0, 0))
        return false;
    // Over the main window (it has no parent to open over), on its screen.
    FitAndPlace(*this);
    LayOutAll();
    // Tells NavigateTo and OpenFigure whether a failure can close the dialog or must be returned
    // to the caller.
    m_modalRunning = true;
    const int code = ShowModal();
    m_modalRunning = false;
    return code == wxID_OK;
}

// Shows the category with these ids, 0 being the root, and merges what both repositories list for
// it. Gives false, with page and history untouched, when the browser is busy or a needed remote
// fetch fails before the modal loop runs.
bool vxLoadFigureFromDBDialog::NavigateTo(std::int32_t localId, std::int32_t remoteId)
{
    SetMainButtonLabel(_("Select"));
    if (!m_onlineLibrary)
        LayOutRightHandButtons();
    if (m_busy)
        return false;
    BusyCursorOn();
    m_mainPanel->Freeze();
    bool remembered = false;
    wxString rememberedName;
    if (localId == 0) {
        m_topPanel->Freeze();
        m_topPanel->breadcrumbs->AddBreadcrumb(_("Home"), kLinkBack, 0, remoteId);
        m_topPanel->LayOut();
        m_topPanel->Thaw();
    } else {
        // The breadcrumb's name comes from the page that lists the category, so it has to be
        // looked up before ShowPage puts another page on top.
        for (RepositoryObjectDisplayPanel* panel : m_mainPanel->TopPage()) {
            const vxRepositoryCategory* category = panel->GetCategoryRecord();
            if (category == nullptr)
                continue;
            // Without the tests for -1, a request for (5, -1) would also match a local category
            // (7, -1), because their remote ids are equal.
            if ((localId != -1 && category->localId == localId) || (remoteId != -1 && category->remoteId == remoteId)) {
                remembered = true;
                rememberedName = category->name;
            }
        }
    }
    if (m_onlineLibrary)
        StartGauge();
    SelectPanel(nullptr);
    m_mainPanel->Scroll(0, 0);

    // Undoes the Freeze and BusyCursorOn above; leaving without it would keep the panel from
    // repainting.
    const auto giveUp = [this] {
        m_mainPanel->Thaw();
        BusyCursorOff();
        return false;
    };
    // The remote categories get a list of their own, so that a fetch that fails halfway can be
    // thrown away without losing the local ones.
    vxCategoryList categories, remoteCategories;
    if (localId != -1)
        m_local->GetSubcategories(categories, static_cast<std::uint32_t>(localId));
    if (remoteId != -1 && s_remoteReachable &&
        !m_remote->GetSubcategories(remoteCategories, static_cast<std::uint32_t>(remoteId))) {
        remoteCategories.clear();
        s_remoteReachable = false;
        // Before the modal loop runs there is nothing to end, so Run gets false. Inside it the
        // dialog is told to close, and the rest of the method still finishes the page and balances
        // Freeze and the cursor.
        if (!m_modalRunning)
            return giveUp();
        EndWith(wxID_CANCEL);
    }
    for (auto& category : remoteCategories)
        categories.push_back(std::move(category));

    // Both repositories fill the same list. The remote one receives the local figures with it and
    // may change or remove them, so no pointer into the list is kept between the calls.
    vxFigureList figures;
    if (localId != -1)
        m_local->GetFigures(figures, static_cast<std::uint32_t>(localId));
    if (remoteId != -1 && s_remoteReachable && !m_remote->GetFigures(figures, static_cast<std::uint32_t>(remoteId))) {
        // Losing the figures is milder than losing the categories: with a local gallery the page
        // is still shown with what was found, and only the online library gives up.
        RemoteFetchFailed();
        ShowConnectionFailure();
        if (m_onlineLibrary) {
            if (!m_modalRunning)
                return giveUp();
            EndWith(wxID_CANCEL);
        }
    }
    m_mainPanel->ShowPage(categories, figures, true);
    if (remembered) {
        m_topPanel->Freeze();
        m_topPanel->breadcrumbs->AddBreadcrumb(rememberedName, kLinkBack, localId, remoteId);
        m_topPanel->LayOut();
        m_topPanel->Thaw();
    }
    // Recorded so that ReloadCurrent can fetch this page again by its ids.
    m_history.push_back(HistoryEntry{localId, remoteId, false});
    m_mainPanel->LayOut();
    m_mainPanel->LayOut();
    m_mainPanel->Thaw();
    BusyCursorOff();
    return true;
}

void vxLoadFigureFromDBDialog::RunSearch(const wxString& text)
{
    if (m_busy)
        return;
    vxFigureList found;
    // The answers are not looked at: if one repository cannot search, the page shows what the
    // other one found.
    m_local->Search(found, text);
    m_remote->Search(found, text);
    SetMainButtonLabel(_("Select"));
    LayOutRightHandButtons();
    BeginLongChange();
    // A search replaces a search page on top.
    if (!m_history.empty() && m_history.back().search) {
        // Entry, breadcrumb and page go together, so that one step back still matches one page.
        m_history.pop_back();
        m_topPanel->breadcrumbs->RemoveLastBreadcrumb();
        m_mainPanel->PopPage(false);
    }
    vxCategoryList none;
    if (m_mainPanel->ShowPage(none, found, false)) {
        // A search has no category ids, so the running counter fills their place in the link.
        m_topPanel->breadcrumbs->AddBreadcrumb(text, kLinkBack, m_searchCounter, m_searchCounter);
        ++m_searchCounter;
        m_topPanel->LayOut();
    }
    m_history.push_back(HistoryEntry{m_searchCounter, m_searchCounter, true});
    m_mainPanel->LayOut();
    m_mainPanel->Thaw();
    BusyCursorOff();
}

void vxLoadFigureFromDBDialog::OnSearchCommand(wxCommandEvent&)
{
    if (m_busy)
        return;
    // Kept in a member because a history entry marks a search but does not hold its text;
    // ReloadCurrent repeats the search from here.
    m_lastSearchText = m_topPanel->searchBox->GetValue();
    if (!m_lastSearchText.empty())
        RunSearch(m_lastSearchText);
}

bool vxLoadFigureFromDBDialog::OpenFigure(std::int32_t localId, std::int32_t remoteId)
{
    // When picking, the selection is the result, so the dialog ends without fetching the figure.
    if (m_pickMode) {
        EndWith(wxID_OK);
        return true;
    }
    SetMainButtonLabel(_("Import"));
    LayOutRightHandButtons();
    if (m_busy)
        return false;
    BeginLongChange();
    std::unique_ptr<vxRepositoryFigure> figure;
    // A figure with a local id is read locally even if it has a remote one too; the network is
    // used only for figures that exist nowhere else.
    if (localId == -1) {
        if (remoteId != -1 && s_remoteReachable &&
            !m_remote->GetFigureWithId(figure, static_cast<std::uint32_t>(remoteId))) {
            figure.reset();
            RemoteFetchFailed();
            ShowConnectionFailure();
            if (m_onlineLibrary) {
                if (!m_modalRunning) {
                    m_mainPanel->Thaw();
                    BusyCursorOff();
                    return false;
                }
                EndWith(wxID_CANCEL);
            }
        }
    } else {
        m_local->GetFigureWithId(figure, static_cast<std::uint32_t>(localId));
    }
    bool result = false;
    if (figure) {
        // The name is read here because the record is handed to the detail page below and figure
        // is empty after that.
        m_topPanel->breadcrumbs->AddBreadcrumb(figure->name, kLinkInactive, -1, -1);
        m_topPanel->LayOut();
        // The detail page repeats the entry of the page beneath it: GoBack can then remove one
        // entry per page, and the last entry still names the category the figure was opened from.
        m_history.push_back(GetLastHistoryEntry());
        result = m_mainPanel->ShowFigureDetail(std::move(figure));
    }
    m_mainPanel->LayOut();
    m_mainPanel->Thaw();
    BusyCursorOff();
    return result;
}

bool vxLoadFigureFromDBDialog::GoBack()
{
    if (m_busy)
        return false;
    m_busy = true;
    m_mainPanel->Freeze();
    SetMainButtonLabel(_("Select"));
    if (!m_onlineLibrary)
        LayOutRightHandButtons();
    bool result = true;
    // A lone home page stays where it is unless it is stale; then it goes through the same steps
    // and is loaded again.
    if (m_mainPanel->GetPageCount() >= 2 || !m_mainPanel->IsTopPageUpToDate()) {
        // Copied before the entry is removed, as the loop below needs the ids to find the category
        // again.
        const HistoryEntry left = GetLastHistoryEntry();
        if (!m_history.empty())
            m_history.pop_back();
        m_topPanel->breadcrumbs->RemoveLastBreadcrumb();
        m_topPanel->LayOut();
        m_mainPanel->Scroll(0, 0);
        SelectPanel(nullptr);
        result = m_mainPanel->PopPage(false);
        if (!m_mainPanel->IsTopPageUpToDate()) {
            // NavigateTo and RunSearch refuse to work while m_busy is set, so it is lifted for the
            // reload.
            m_busy = false;
            ReloadCurrent();
            m_busy = true;
        }
        // The category just left is selected on the page it was listed on.
        for (RepositoryObjectDisplayPanel* panel : m_mainPanel->TopPage()) {
            const vxRepositoryCategory* category = panel->GetCategoryRecord();
            if (category != nullptr && category->localId == left.localId && category->remoteId == left.remoteId) {
                SelectPanel(panel);
                break;
            }
        }
        if (result) {
            m_mainPanel->LayOut();
            m_mainPanel->LayOut();
        }
    }
    m_mainPanel->Thaw();
    m_busy = false;
    return result;
}

void vxLoadFigureFromDBDialog::GoHome()
{
    if (m_busy)
        return;
    // The first entry is the root that Run opened. It has to stay, because ReloadCurrent takes the
    // ids for a stale home page from it.
    if (m_history.size() > 1)
        m_history.resize(1);
    SetMainButtonLabel(_("Select"));
    if (!m_onlineLibrary)
        LayOutRightHandButtons();
    while (m_topPanel->breadcrumbs->GetCount() > 1)
        m_topPanel->breadcrumbs->RemoveLastBreadcrumb();
    m_topPanel->LayOut();
    m_mainPanel->Scroll(0, 0);
    SelectPanel(nullptr);
    m_mainPanel->PopToHome();
    if (!m_mainPanel->IsTopPageUpToDate())
        ReloadCurrent();
    m_mainPanel->LayOut();
    m_mainPanel->LayOut();
}

// Takes the breadcrumb, entry and page off the top and lets RunSearch or NavigateTo put fresh ones
// on. m_busy must be clear, or the page would be removed and not replaced.
bool vxLoadFigureFromDBDialog::ReloadCurrent()
{
    m_mainPanel->Freeze();
    SelectPanel(nullptr);
    m_topPanel->breadcrumbs->RemoveLastBreadcrumb();
    const HistoryEntry entry = GetLastHistoryEntry();
    if (!m_history.empty())
        m_history.pop_back();
    // Must come before NavigateTo, which looks for the category's name on the page that is then on
    // top.
    m_mainPanel->PopPage(true);
    if (entry.search)
        RunSearch(m_lastSearchText);
    else
        NavigateTo(entry.localId, entry.remoteId);
    // Freeze calls nest, so the Thaw inside NavigateTo or RunSearch shows nothing yet; the panel
    // repaints only after this one.
    m_mainPanel->Thaw();
    return true;
}

void vxLoadFigureFromDBDialog::OnLinkClicked(int kind, std::int32_t localId, std::int32_t remoteId)
{
    if (m_busy || kind != kLinkBack)
        return;
    // Steps back until the last breadcrumb carries the clicked ids. With Home, A and B in the
    // trail, a click on Home takes two steps, and the first breadcrumb is not removed.
    BreadcrumbDisplay& trail = *m_topPanel->breadcrumbs;
    std::int32_t lastLocal = 0, lastRemote = 0;
    while (m_mainPanel->GetPageCount() > 0 && trail.GetCount() > 1 && trail.GetLastIds(lastLocal, lastRemote) &&
           (lastLocal != localId || lastRemote != remoteId)) {
        const std::size_t before = trail.GetCount();
        GoBack();
        // A step back that removed nothing would repeat for ever.
        if (trail.GetCount() >= before)
            break;
    }
}

bool vxLoadFigureFromDBDialog::SelectPanel(RepositoryObjectDisplayPanel* panel)
{
    // Selecting the selected panel again, or passing null, clears the selection. Otherwise at most
    // one of the two record pointers is set, with the figure going first.
    if (panel != nullptr && panel != m_selectedPanel) {
        RepositoryObjectDisplayPanel* previous = m_selectedPanel;
        m_selectedPanel = panel;
        m_selectedFigure = panel->GetFigureRecord();
        m_selectedCategory = m_selectedFigure == nullptr ? panel->GetCategoryRecord() : nullptr;
        if (previous != nullptr)
            previous->Refresh();
        panel->Refresh();
    } else {
        if (m_selectedPanel != nullptr)
            m_selectedPanel->Refresh();
        m_selectedPanel = nullptr;
        m_selectedFigure = nullptr;
        m_selectedCategory = nullptr;
    }
    return true;
}

void vxLoadFigureFromDBDialog::OnMainButton()
{
    if (m_selectedCategory != nullptr) {
        // Copied because NavigateTo clears the selection, and m_selectedCategory with it, before
        // it has finished with the ids.
        const std::int32_t localId = m_selectedCategory->localId, remoteId = m_selectedCategory->remoteId;
        if (m_pickMode) {
            // Lets the caller read the picked category through GetLastHistoryEntry after the
            // dialog has closed.
            m_history.push_back(HistoryEntry{localId, remoteId, false});
            EndWith(wxID_OK);
        }
        NavigateTo(localId, remoteId);
    } else if (m_selectedFigure != nullptr) {
        OpenFigure(m_selectedFigure->localId, m_selectedFigure->remoteId);
    } else if (m_bottomPanel->mainButton->GetLabel() == _("Import")) {
        if (m_pickMode)
            EndWith(wxID_OK);
        else
            ImportFigure();
    }
}

void vxLoadFigureFromDBDialog::Reconnect()
{
    s_remoteReachable = m_remote->TestConnection();
    if (s_remoteReachable) {
        m_topPanel->reconnect->Hide();
        // A figure's detail page is left alone: its history entry names the category beneath it,
        // so a reload would replace the figure with that category's list.
        const MainPanel::Page& page = m_mainPanel->TopPage();
        if (page.empty() || page.front()->GetKind() != RepositoryObjectDisplayPanel::kDetail)
            ReloadCurrent();
    } else {
        ShowMessage(_("Attempt to connect to remote figure gallery failed"));
    }
}

// ---- importing ----

bool vxLoadFigureFromDBDialog::ImportFigure() { return m_local->IsDisabled() ? ImportOnline() : ImportIntoView(); }

// Turns the figure on the detail page into a new, unsaved document. The data passes through a
// temporary file, is checked there, loaded into a document made by the template, and the file is
// deleted before the document gets its name.
bool vxLoadFigureFromDBDialog::ImportOnline()
{
    const MainPanel::Page& page = m_mainPanel->TopPage();
    const vxRepositoryFigure* figure = page.empty() ? nullptr : page.front()->GetFigureRecord();
    if (figure == nullptr)
        return false;
    if (!figure->figureData || figure->figureData->GetSize() == 0) {
        ShowMessage(_("This figure holds no figure file, so it cannot be opened."));
        return false;
    }
    if (!IsUsableDocumentName(figure->name)) {
        ShowMessage(_("This figure's name cannot name a document, so the figure was not opened."));
        return false;
    }
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    // Only the extension matters here: the manager compares the path with the templates' file
    // patterns, and no such file has to exist.
    wxDocTemplate* figureTemplate = manager != nullptr ? manager->FindTemplateForPath("figure.qv") : nullptr;
    wxString path;
    if (figureTemplate == nullptr ||
        !m_tempFolder.WriteNewFile(figure->name, ".qv", figure->figureData->GetData(),
                                   figure->figureData->GetSize(), path)) {
        ShowMessage(_("The figure could not be stored for opening."));
        return false;
    }
    // Read once before a document exists, so that a file the reader refuses
    // never shows up as a window.
    std::u16string text;
    wxString error;
    bool readable = false;
    {
        wxBusyCursor busy;
        readable = vxDoc::ReadFigureFile(path, true, text, error) && vxDocIO::IsFigureText(text);
    }
    text.clear();
    vxDoc* doc = nullptr;
    if (readable) {
        // Made through the template, not opened by the manager: the
        // recent-files list never names the temporary file.
        doc = dynamic_cast<vxDoc*>(figureTemplate->CreateDocument(wxString(), wxDOC_NEW | wxDOC_SILENT));
        if (doc != nullptr && !(doc->OnNewDocument() && vxDocIO::LoadDocument(*doc, path, true))) {
            // Marked unmodified first, so that closing the half-loaded document does not ask about
            // saving it. Closing destroys it, hence the null pointer after.
            doc->Modify(false);
            manager->CloseDocument(doc, true);
            doc = nullptr;
        }
    }
    // Deleted whether or not the load worked, since the document already holds what was read.
    wxRemoveFile(path);
    if (doc == nullptr) {
        ShowMessage(_("The figure could not be read, so it was not opened.") +
                    (error.empty() ? wxString() : "\n\n" + error));
        return false;
    }
    doc->SetFilename(figure->name, false);
    doc->SetTitle(figure->name);
    // With this flag off, wxWidgets answers Save by asking for a file name, which is needed
    // because the name set above belongs to no file. Modify(true) makes closing offer to save.
    doc->SetDocumentSaved(false);
    doc->Modify(true);
    if (wxView* view = doc->GetFirstView()) {
        view->Activate(true);
        manager->ActivateView(view, true);
        if (auto* drawing = dynamic_cast<DrawingViewInterface*>(view))
            drawing->SelectPageInMainFrame();
    }
    doc->UpdateAllViews();
    m_importedFileName = figure->name + ".qv";
    EndWith(wxID_OK);
    return true;
}

// Writes the figure on the detail page to a temporary file and closes the browser; the file's path
// stays in m_figurePath for the view. Gives false without a document, while busy, or without a
// figure that has data.
bool vxLoadFigureFromDBDialog::ImportIntoView()
{
    vxDoc* doc = m_view != nullptr ? m_view->GetDoc() : nullptr;
    if (doc == nullptr || m_busy)
        return false;
    m_busy = true;
    m_previousPoints.clear();
    const MainPanel::Page& page = m_mainPanel->TopPage();
    if (page.size() != 1 || page.front()->GetKind() != RepositoryObjectDisplayPanel::kDetail)
        return false;
    const vxRepositoryFigure* figure = page.front()->GetFigureRecord();
    if (figure == nullptr)
        return false;
    if (!figure->figureData || figure->figureData->GetSize() == 0) {
        ShowMessage(_("This figure holds no figure data, so it cannot be imported."));
        return false;
    }
    // The figure goes to the view in a file of this browser's own folder,
    // not through the clipboard, which stays the user's.
    const auto* bytes = static_cast<const unsigned char*>(figure->figureData->GetData());
    const std::size_t size = figure->figureData->GetSize();
    // 0x78 starts a zlib stream and 0x1F 0x8B a gzip one; such data is stored unchanged as .qv.
    const bool compressed = size >= 2 && ((bytes[0] == 0x78) || (bytes[0] == 0x1F && bytes[1] == 0x8B));
    const bool marked = size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    std::string file;
    // Text without a byte order mark gets the one for little-endian UTF-16, so 3C 00 is stored as
    // FF FE 3C 00. Text that has the mark does not get a second.
    if (!compressed && !marked)
        file = "\xFF\xFE";
    // Appended by length, because UTF-16 text and compressed data contain zero bytes.
    file.append(reinterpret_cast<const char*>(bytes), size);
    wxString path;
    if (!m_tempFolder.WriteNewFile(figure->name, compressed ? ".qv" : ".xml", file.data(), file.size(), path)) {
        ShowMessage(_("The figure could not be stored for importing."));
        return false;
    }
    m_figurePath = path;
    EndWith(wxID_OK);
    m_importedFileName = figure->name + ".qv";
    // Collected while the document does not yet hold the new figure, so the set contains the old
    // points only; ResetLabelLocations relies on that.
    vxPointVisitor points;
    doc->WalkItems(points, 0);
    m_previousPoints = std::move(points.points);
    return true;
}

// Meant for after the figure has been inserted: places the labels of points whose positions
// ImportIntoView did not record.
void vxLoadFigureFromDBDialog::ResetLabelLocations()
{
    vxDoc* doc = m_view != nullptr ? m_view->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    vxResetLabelLocationVisitor visitor(m_view, m_previousPoints);
    doc->WalkItems(visitor, 0);
}

// ---- events ----

void vxLoadFigureFromDBDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kBackId:
        GoBack();
        break;
    case kHomeId:
        GoHome();
        break;
    case kMainButtonId:
        OnMainButton();
        break;
    case kReconnectId:
        Reconnect();
        break;
    case kGoId:
        OnSearchCommand(event);
        break;
    default:
        event.Skip();
    }
}

void vxLoadFigureFromDBDialog::OnSize(wxSizeEvent& event)
{
    // Only noted here, so that a run of size events while the user drags the border costs one
    // layout in OnIdle.
    m_needsLayout = true;
    event.Skip();
}

void vxLoadFigureFromDBDialog::OnIdle(wxIdleEvent& event)
{
    if (m_needsLayout) {
        Freeze();
        LayOutAll();
        Thaw();
        m_needsLayout = false;
    }
    SetCursor(wxNullCursor);
    // Idle events come once the waiting events are handled, so clicks made during a long change
    // still find m_busy set and are dropped.
    m_busy = false;
    event.Skip();
}

void vxLoadFigureFromDBDialog::OnWheel(wxMouseEvent& event) { WheelScroll(event); }

void vxLoadFigureFromDBDialog::WheelScroll(const wxMouseEvent& event)
{
    const int delta = event.GetWheelDelta();
    if (delta == 0)
        return;
    // One notch (rotation 120, delta 120) moves 7 units, upwards for a positive rotation. Half a
    // notch gives -3.5, which the cast cuts to -3.
    const int step = static_cast<int>(static_cast<double>(event.GetWheelRotation()) / delta * 7 * -1);
    int x = 0, y = 0;
    m_mainPanel->GetViewStart(&x, &y);
    const int contentHeight = m_mainPanel->GetVirtualSize().y;
    const int viewHeight = m_mainPanel->GetClientSize().y;
    // Scroll units are taken as 7 pixels and rounded up so that the last strip can be reached:
    // content of 1000 and a view of 600 give 406 / 7 = 58. Content shorter than the view gives 0.
    const int last = std::max(0, (contentHeight - viewHeight + 6) / 7);
    // The -1 leaves the horizontal position as it is.
    m_mainPanel->Scroll(-1, std::clamp(y + step, 0, last));
}
