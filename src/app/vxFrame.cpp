// The main frame's construction, layout and persistence.
#include "app/vxFrame.h"

#include <algorithm>

#include <wx/aui/dockart.h>
#include <wx/choice.h>
#include <wx/html/helpctrl.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "app/CheckFrameSize.h"
#include "app/vxApp.h"
#include "commands/vxCommandServer.h"
#include "app/vxDropTarget.h"
#include "app/vxToolPanes.h"
#include "app/vxUpdateChecker.h"
#include "dialogs/vxTestExpressionDialog.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "toolkit/FileSystemLinks.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/wxXmlResourceEx.h"

wxDEFINE_EVENT(vxEVT_STATUS_REFRESH, wxCommandEvent);

namespace {

const char* const kBitmapButtonHandler = "BITMAP_BUTTON_EX_HANDLER";
const char* const kAuiToolbarHandler = "AUI_TOOLBAR_HANDLER";
const char* const kMainToolbarPane = "Main Toolbar";
// The width the main tool bar is given whatever a stored layout says.
constexpr int kMainToolbarWidth = 855;
constexpr int kStatusFields = 5;
constexpr int kStatusRefreshMs = 500;
// The commands the lock disables.
const int kLockedCommands[] = {wxID_NEW, wxID_OPEN, wxID_CLOSE, wxID_UNDO, wxID_REDO};

void EnableOnly(const char* handler)
{
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    loader->DisableAllHandlers();
    loader->EnableHandler(handler);
}

} // namespace

vxFrame::vxFrame(wxDocManager* manager, wxFrame* parent, const wxString& title, const wxPoint& position,
                 const wxSize& size, long style)
    : wxDocParentFrame(manager, parent, wxID_ANY, title, position, size, style, "vxFrame")
{
    m_notebookStyle = (wxAUI_NB_DEFAULT_STYLE | wxAUI_NB_TAB_EXTERNAL_MOVE | wxNO_BORDER);
    m_docking.SetManagedWindow(this);
    m_docking.SetFlags(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_VENETIAN_BLINDS_HINT);
    const wxBitmapFS icon(vxApp::GetResourcePath("vxApp.png"));
    if (icon.IsOk()) {
        wxIcon frameIcon;
        frameIcon.CopyFromBitmap(icon);
        SetIcon(frameIcon);
    }
    PrepareResourceHandlers();
    LoadMainToolbar();
    LoadMenus();
    CreateStatusLine();
    SetStatusMessage(_("Ready"));
    SyncAngleModeChoice();
    EnableOnly(kBitmapButtonHandler);
    CreateNotebook();
    LoadTabPictures();
    AddToolPanes();
    EnableOnly(kBitmapButtonHandler);
    m_docking.Update();
    m_defaultLayout = m_docking.SavePerspective();

    Bind(wxEVT_SIZE, &vxFrame::OnSize, this);
    Bind(vxEVT_STATUS_REFRESH, &vxFrame::OnStatusRefresh, this);
    for (int id : kLockedCommands)
        Bind(wxEVT_UPDATE_UI, &vxFrame::OnLockedUpdate, this, id);
    vxWorkspace::SetNotebook(this);
    vxDocIO::SetAngleModeDisplay(this);
    Bind(wxEVT_MENU, &vxFrame::OnTestEvaluateExpression, this, XRCID("TEST_EVALUATE_EXPRESSION"));
    Bind(wxEVT_MENU, &vxFrame::OnCheckForUpdates, this, XRCID("HELP_CHECK_UPDATES"));
    BindCommands();
    SetDropTarget(new vxDropTarget(manager));
}

void vxFrame::OnCheckForUpdates(wxCommandEvent&)
{
    // Asked for: every dialog, and a query even on the day of the last one.
    vxUpdateChecker checker;
    if (checker.Check(vxUpdateChecker::kShowAll | vxUpdateChecker::kQueryNow))
        checker.Download(this);
}

void vxFrame::OnTestEvaluateExpression(wxCommandEvent&)
{
    vxTestExpressionDialog dialog(this);
    dialog.ShowModal();
}

vxFrame::~vxFrame()
{
    // The status bar and its angle choice go with the children after this
    // body; a size event meanwhile must not reach a frame half destroyed.
    Unbind(wxEVT_SIZE, &vxFrame::OnSize, this);
    m_angleChoice = nullptr;
    SaveState();
    vxWorkspace::SetNotebook(nullptr);
    vxDocIO::SetAngleModeDisplay(nullptr);
    if (GetAppMainFrame() == this)
        SetAppMainFrame(nullptr);
    if (GetMainFrame() == this)
        SetMainFrame(nullptr);
    delete m_help;
    m_help = nullptr;
    if (m_server != nullptr) {
        m_server->Shutdown();
        m_server.reset();
    }
    if (m_statusTimer != nullptr)
        m_statusTimer->Stop();
    m_statusTimer.reset();
    if (m_about != nullptr)
        m_about->Destroy();
    m_docking.UnInit();
}

void vxFrame::PrepareResourceHandlers()
{
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    if (loader->FindNamedHandler(kBitmapButtonHandler) == nullptr)
        loader->AddNamedHandler(new vxToolPanelButtonXmlHandler, kBitmapButtonHandler);
    if (loader->FindNamedHandler(kAuiToolbarHandler) == nullptr)
        loader->AddNamedHandler(new wxAuiToolbarXmlHandler, kAuiToolbarHandler);
    EnableOnly(kAuiToolbarHandler);
}

void vxFrame::LoadMainToolbar()
{
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    if (loader->GetResourceNode("MAIN_TOOLBAR") == nullptr)
        return;
    auto* toolbar = dynamic_cast<wxWindow*>(loader->LoadObject(this, "MAIN_TOOLBAR", "wxToolBar"));
    if (toolbar == nullptr)
        return;
    if (GetToolBar() != nullptr && GetToolBar() != toolbar)
        SetToolBar(nullptr);
    m_docking.AddPane(toolbar, wxAuiPaneInfo()
                                   .Name(kMainToolbarPane)
                                   .Caption(_("Main Toolbar"))
                                   .ToolbarPane()
                                   .Top()
                                   .Layer(10)
                                   .LeftDockable(false)
                                   .RightDockable(false)
                                   .Floatable(false));
    m_docking.Update();
}

void vxFrame::LoadMenus()
{
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    // Missing resources are looked up first: the toolkit would report each
    // one in a message box.
    if (loader->GetResourceNode("MAIN_MENUBAR") == nullptr)
        return;
    wxMenuBar* bar = loader->LoadMenuBar(this, "MAIN_MENUBAR");
    if (bar == nullptr)
        return;
    SetMenuBar(bar);
    const vxApp* app = vxApp::GetRunning();
    if (app == nullptr || !app->IsTestMenuOn() || loader->GetResourceNode("TEST_MENU") == nullptr)
        return;
    if (wxMenu* test = loader->LoadMenu("TEST_MENU"))
        bar->Append(test, _("Test"));
}

void vxFrame::CreateStatusLine()
{
    wxStatusBar* bar =
        CreateStatusBar(kStatusFields, wxSTB_DEFAULT_STYLE | wxFULL_REPAINT_ON_RESIZE, wxID_ANY, "status_line");
    if (bar == nullptr)
        return;
    const wxString choices[] = {_("Degrees"), _("Radians")};
    m_angleChoice = new wxChoice(bar, XRCID("ANGLE_MODE_CHANGE"), wxDefaultPosition, wxSize(65, 5), 2, choices, 0,
                                 wxDefaultValidator, "choice");
    // The platform keeps the choice at its own minimum height.
    const int choiceHeight = wxMax(m_angleChoice->GetSize().y, m_angleChoice->GetBestSize().y);
    const int height = static_cast<int>(choiceHeight * 1.4);
    bar->SetMinHeight(height);
    // The toolkit keeps the bar at its font's height unless it is resized.
    bar->SetSize(wxDefaultCoord, wxMax(height, bar->GetSize().y));
    const int widths[kStatusFields] = {-1, -1, 150, m_angleChoice->GetSize().x + 45, 250};
    bar->SetStatusWidths(kStatusFields, widths);
    // The bar is laid out after the frame's own size event: the choice
    // follows the bar's size, not the frame's.
    bar->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        PlaceAngleChoice();
        event.Skip();
    });
    m_statusTimer = std::make_unique<StatusBarUpdateTimer>(this);
    m_statusTimer->Start(kStatusRefreshMs, wxTIMER_CONTINUOUS);
}

void vxFrame::CreateNotebook()
{
    m_notebook = new wxAuiNotebookEx(this, XRCID("FRAME_NOTEBOOK"), wxDefaultPosition, wxSize(430, 200),
                                     m_notebookStyle);
    m_docking.AddPane(m_notebook, wxAuiPaneInfo().Name("FrameNotebook").CenterPane());
    m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &vxFrame::OnPageChanged, this);
}

void vxFrame::LoadTabPictures()
{
    m_geometryTab = wxBitmapFS(vxApp::GetResourcePath("tab_icon_geometry.png"));
    m_graphTab = wxBitmapFS(vxApp::GetResourcePath("tab_icon_graph.png"));
    // The toolkit's image lists cannot be empty-sized: without the
    // geometry picture there is no list, and no tab shows an icon.
    if (!m_geometryTab.IsOk())
        return;
    const wxSize size = m_geometryTab.GetSize();
    auto* images = new wxImageList(size.x, size.y, true);
    // Image 0 is the geometry tab, 1 the graph tab; a graph picture that
    // did not load (or does not fit) is left out, so its tabs show none.
    images->Add(m_geometryTab);
    if (m_graphTab.IsOk() && m_graphTab.GetSize() == size)
        images->Add(m_graphTab);
    m_notebook->AssignImageList(images);
}

int vxFrame::ToolPaneHeight()
{
    // What the right-hand dock can give its panes: the client area below the
    // tool bar, less the title bar a window manager adds once the frame is
    // shown (unknown before then).
    constexpr int kTitleAllowance = 40;
    int height = GetClientSize().y - kTitleAllowance;
    const wxAuiPaneInfo& toolbar = m_docking.GetPane(kMainToolbarPane);
    if (toolbar.IsOk() && toolbar.window != nullptr)
        height -= toolbar.window->GetBestSize().y;
    return height;
}

void vxFrame::AddToolPanes()
{
    // Panes stacked past the dock's height would be squeezed below their
    // controls' sizes; the ones that do not fit start a new column, as long
    // as the columns leave the figure at least half the frame's width.
    wxAuiDockArt* art = m_docking.GetArtProvider();
    const int paneExtra = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) + 2 * art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) +
                          art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
    const int available = ToolPaneHeight();
    const int widthLimit = GetClientSize().x / 2;
    int row = 0;
    int used = 0;
    int columnsWidth = 0;
    int columnWidth = 0;
    for (const vxToolPaneSpec& pane : kToolPanes) {
        wxWindow* window = MakeToolPane(this, pane);
        if (window == nullptr)
            continue;
        // A panel's contents (the Variables lists' columns) are complete
        // only once it is set up, so its width is taken after that.
        if (auto* panel = dynamic_cast<vxToolPanelReceiver*>(window))
            panel->InitPanel();
        const wxSize best = window->GetBestSize();
        m_paneWidths[pane.paneName] = best.x;
        if (!pane.hidden) {
            const int needed = best.y + paneExtra;
            if (used > 0 && used + needed > available && columnsWidth + columnWidth + best.x <= widthLimit) {
                ++row;
                used = 0;
                columnsWidth += columnWidth;
                columnWidth = 0;
            }
            used += needed;
            columnWidth = std::max(columnWidth, best.x);
        }
        wxAuiPaneInfo info;
        info.Name(pane.paneName)
            .Caption(wxGetTranslation(pane.caption))
            .Right()
            .Row(row)
            .Resizable(pane.fillsHeight)
            .PinButton(true);
        info.BestSize(best);
        if (pane.hidden)
            info.Hide();
        m_docking.AddPane(window, info);
    }
}

void vxFrame::RestoreLayout()
{
    const wxString layout = PerspectiveStore().LoadCurrent();
    if (layout.empty())
        return;
    m_docking.LoadPerspective(layout, false);
    wxAuiPaneInfo& toolbar = m_docking.GetPane(kMainToolbarPane);
    if (toolbar.IsOk() && toolbar.window != nullptr) {
        toolbar.Gripper(false);
        if (toolbar.best_size.x != kMainToolbarWidth)
            toolbar.BestSize(kMainToolbarWidth, toolbar.best_size.y);
    }
    FitPanesToContents();
    m_docking.Update();
}

void vxFrame::FitPanesToContents()
{
    // A layout keeps each pane's place; its size is what the pane's buttons
    // need here (a layout's stored heights were another machine's fonts'),
    // and which pane fills its dock is the program's.
    for (const vxToolPaneSpec& spec : kToolPanes) {
        wxAuiPaneInfo& pane = m_docking.GetPane(spec.paneName);
        if (!pane.IsOk() || pane.window == nullptr)
            continue;
        const auto width = m_paneWidths.find(spec.paneName);
        pane.BestSize(width != m_paneWidths.end() ? width->second : pane.best_size.x, pane.window->GetBestSize().y);
        pane.MinSize(-1, pane.window->GetBestSize().y);
        pane.Resizable(spec.fillsHeight);
    }
}

void vxFrame::SaveState()
{
    if (wxConfigBase* store = GetSettingsStore(false)) {
        bool maximised = IsMaximized();
        const wxSize size = GetSize();
        int width = size.x;
        int height = size.y;
        store->SetPath("/");
        if (CheckFrameSize(width, height, maximised, false, store, size)) {
            store->Write("Frame.Width", static_cast<long>(width));
            store->Write("Frame.Height", static_cast<long>(height));
            store->Write("Frame.FullScreen", maximised);
        }
        store->Write("Frame.AngleMode", GetDefaultAngleMode() == 1 ? "DEGREES" : "RADIANS");
    }
    const wxString layout = m_docking.SavePerspective();
    if (!layout.empty())
        PerspectiveStore().SaveCurrent(layout);
}

void vxFrame::PlaceAngleChoice()
{
    wxStatusBar* bar = GetStatusBar();
    if (bar == nullptr || m_angleChoice == nullptr)
        return;
    wxRect field;
    if (!bar->GetFieldRect(3, field))
        return;
    m_angleChoice->SetSize(field.x + 3, field.y + 1, m_angleChoice->GetBestSize().x,
                           m_angleChoice->GetBestSize().y);
}

void vxFrame::OnSize(wxSizeEvent& event)
{
    PlaceAngleChoice();
    wxQueueEvent(this, new wxCommandEvent(vxEVT_STATUS_REFRESH));
    event.Skip();
}

void vxFrame::OnStatusRefresh(wxCommandEvent&)
{
    if (wxStatusBar* bar = GetStatusBar())
        bar->Refresh();
}

void vxFrame::StatusBarUpdateTimer::Notify()
{
    wxQueueEvent(m_frame, new wxCommandEvent(vxEVT_STATUS_REFRESH));
}
