// What the main frame offers the views and panels: tool-panel messages, the
// command lock, the command server, status texts, the figure notebook and
// menu look-ups.
#include "app/vxFrame.h"

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/xrc/xmlres.h>

#include "app/vxApp.h"
#include "app/vxHelpController.h"
#include "commands/vxCommandServer.h"
#include "app/vxToolPanes.h"
#include "app/wxLocaleEx.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "toolkit/FileSystemLinks.h"
#include "toolkit/ProgramFolder.h"
#include "toolkit/SettingsStore.h"

int vxFrame::NotifyToolPanel(int paneWindowId, const ToolPanelModeMessage& message)
{
    wxAuiPaneInfo& pane = m_docking.GetPaneByWindowId(paneWindowId);
    if (!pane.IsOk() || pane.window == nullptr)
        return 0;
    auto* panel = dynamic_cast<vxToolPanelReceiver*>(pane.window);
    return panel != nullptr ? panel->HandleMessage(message) : 0;
}

void vxFrame::NotifyToolPanel(const wxString& paneName, const ToolPanelModeMessage& message)
{
    NotifyToolPanel(wxXmlResource::GetXRCID(paneName), message);
}

void vxFrame::OnVariablesChanged(wxCommandEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    auto* document = manager != nullptr ? dynamic_cast<vxDoc*>(manager->GetCurrentDocument()) : nullptr;
    if (document == nullptr || event.GetEventObject() != document)
        return;
    ToolPanelModeMessage message;
    message.what = 2;
    message.document = document;
    message.value = event.GetInt();
    NotifyToolPanel(XRCID("wxID_PANEL_VARIABLES_AUI"), message);
}

bool vxFrame::HasCapture() { return wxWindow::GetCapture() == this; }

wxWindow* vxFrame::GetFigureNotebook() { return m_notebook; }

void vxFrame::SetFigurePageTitle(int index, const wxString& title)
{
    if (m_notebook != nullptr && index >= 0 && index < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->SetPageText(index, title);
    UpdateTitle();
}

void vxFrame::RemoveFigurePage(int index)
{
    if (m_notebook != nullptr && index >= 0 && index < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->RemovePage(index);
    UpdateTitle();
}

bool vxFrame::SelectFigurePage(int index)
{
    SelectTab(index);
    return m_notebook != nullptr && index >= 0 && m_notebook->GetSelection() == index;
}

void vxFrame::SetModalLock(bool on)
{
    if (on == m_locked)
        return;
    m_locked = on;
    if (wxDocManager* manager = GetDocumentManager())
        manager->SetEvtHandlerEnabled(!on);
    EnableRecentFiles(!on);
    if (m_notebook != nullptr)
        m_notebook->locked = on;
}

// While locked the document manager, which answers these commands first,
// is off; this answer then disables them.
void vxFrame::OnLockedUpdate(wxUpdateUIEvent& event)
{
    if (m_locked)
        event.Enable(false);
    else
        event.Skip();
}

void vxFrame::StartCommandServer(long port)
{
    if (port <= 0 || port > kMaxCommandServerPort)
        return;
    vxCommandServerRequest request;
    request.host = kCommandServerHost;
    request.port = port;
    request.handler = this;
    m_server = MakeCommandServer(request);
}

void vxFrame::SetStatusField(int field, const wxString& text)
{
    if (wxStatusBar* bar = GetStatusBar())
        bar->SetStatusText(text, field);
}

void vxFrame::SetStatusMessage(const wxString& text) { SetStatusField(0, text); }
void vxFrame::SetStatusHint(const wxString& text) { SetStatusField(1, text); }
void vxFrame::SetStatusPosition(const wxString& text) { SetStatusField(2, text); }

void vxFrame::SyncAngleModeChoice()
{
    if (m_angleChoice == nullptr)
        return;
    const int mode = GetDefaultAngleMode();
    if (mode == 1)
        m_angleChoice->SetSelection(0);
    else if (mode == 0)
        m_angleChoice->SetSelection(1);
}

void vxFrame::UpdateAllDocuments()
{
    wxDocManager* manager = GetDocumentManager();
    if (manager == nullptr)
        return;
    for (wxDocument* document : manager->GetDocumentsVector()) {
        document->UpdateAllViews();
        if (auto* figure = dynamic_cast<vxDoc*>(document))
            figure->InvalidateExpressions();
    }
}

wxView* vxFrame::GetCurrentView() const
{
    wxDocManager* manager = GetDocumentManager();
    return manager != nullptr ? manager->GetCurrentView() : nullptr;
}

vxHelpController* vxFrame::GetHelpController()
{
    if (m_help != nullptr)
        return m_help;
    m_help = new vxHelpController(this);
    if (wxConfigBase* store = GetSettingsStore(false))
        m_help->UseConfig(store, "/Help");
    const vxApp* app = vxApp::GetRunning();
    const wxString sep = wxFileName::GetPathSeparator();
    // Beside the program, wherever the working folder is (the suite runner
    // leaves it in the suite's folder).
    const wxString programFolder = GetProgramFolder();
    const wxString languageFolder =
        programFolder + "locale" + sep + LanguageCode(app != nullptr ? app->GetLanguage() : 0) + sep;
    const wxString localised = languageFolder + "help.zip";
    m_help->AddBook(wxFileName(wxFileName::FileExists(localised) ? localised : programFolder + "help.zip"));
    return m_help;
}

wxMenu* vxFrame::GetRecentFilesMenu() const
{
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return nullptr;
    wxMenu* holder = nullptr;
    wxMenuItem* item = bar->FindItem(XRCID("RECENT_FILES"), &holder);
    if (item == nullptr)
        return nullptr;
    return item->GetSubMenu() != nullptr ? item->GetSubMenu() : holder;
}

void vxFrame::EnableRecentFiles(bool enable)
{
    if (wxMenu* menu = GetRecentFilesMenu())
        for (wxMenuItem* item : menu->GetMenuItems())
            item->Enable(enable);
}

wxMenuItem* vxFrame::FindMenuItem(int id) const
{
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return nullptr;
    if (wxMenuItem* item = bar->FindItem(id))
        return item;
    // Resource commands have negative ids; a platform that reports
    // commands in 16 bits loses their upper half.
    return bar->FindItem(static_cast<int>(static_cast<unsigned>(id) | 0xFFFF0000u));
}

bool vxFrame::AddPage(wxWindow* page, const wxString& title, bool select, int image)
{
    const bool added = m_notebook != nullptr && m_notebook->AddPageWithImage(page, title, select, image);
    BindTabStrips();
    UpdateTitle();
    return added;
}

void vxFrame::UpdateTitle()
{
    const int selected = m_notebook != nullptr ? m_notebook->GetSelection() : wxNOT_FOUND;
    const wxString program = wxTheApp->GetAppDisplayName();
    SetTitle(selected == wxNOT_FOUND ? program : m_notebook->GetPageText(selected) + " - " + program);
}

void vxFrame::OnPageChanged(wxAuiNotebookEvent& event)
{
    UpdateTitle();
    ActivatePage(event.GetSelection());
    event.Skip();
}

int vxFrame::FindPage(const wxWindow* page) const
{
    return m_notebook != nullptr ? m_notebook->GetPageIndex(const_cast<wxWindow*>(page)) : -1;
}

bool vxFrame::DeletePageAt(int index)
{
    if (m_notebook == nullptr || index < 0 || index >= static_cast<int>(m_notebook->GetPageCount()))
        return false;
    const bool deleted = m_notebook->DeletePage(index);
    UpdateTitle();
    return deleted;
}

void vxFrame::DeletePage(wxWindow* page) { DeletePageAt(FindPage(page)); }

void vxFrame::RemovePage(wxWindow* page)
{
    const int index = FindPage(page);
    if (index >= 0)
        m_notebook->RemovePage(index);
    UpdateTitle();
}

void vxFrame::SetPageTitle(wxWindow* page, const wxString& title)
{
    const int index = FindPage(page);
    if (index >= 0)
        m_notebook->SetPageText(index, title);
    UpdateTitle();
}

void vxFrame::SetPageImage(int index, int image)
{
    if (m_notebook != nullptr && index >= 0)
        m_notebook->SetPageImage(static_cast<size_t>(index), image);
}

wxSize vxFrame::GetNotebookClientSize() const
{
    return m_notebook != nullptr ? m_notebook->GetClientSize() : wxSize();
}

void vxFrame::SelectTab(int tab)
{
    if (m_notebook != nullptr && tab >= 0 && tab < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->SetSelection(tab);
    UpdateTitle();
}

wxMenu* GetEditMenu()
{
    vxFrame* frame = GetAppMainFrame();
    wxMenuBar* bar = frame != nullptr ? frame->GetMenuBar() : nullptr;
    if (bar == nullptr)
        return nullptr;
    wxMenu* holder = nullptr;
    return bar->FindItem(wxID_UNDO, &holder) != nullptr ? holder : nullptr;
}
