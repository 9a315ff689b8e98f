// The main frame's own commands: workbooks, help and About, the tool panes
// and their saved layouts, the angle mode, closing the frame and its tabs,
// the notebook's right-click menus and the test commands.
#include "app/vxFrameCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/choicdlg.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/persist/toplevel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

#include "app/vxApp.h"
#include "app/vxFrame.h"
#include "app/vxHelpController.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "engine/facade/EngineVersion.h"
#include "fileformat/vxDocIO.h"
#include "toolkit/ProgramVersion.h"
#include "toolkit/SafeFileWrite.h"
#include "toolkit/wxDocManagerEx.h"
#include "toolkit/wxHyperLink.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFramePage.h"

// BindCommands ties the frame's menu, choice, close and context-menu events to handlers, and pairs
// several of them with update handlers that grey out what cannot run. The workbook handlers share
// the path and changed flag kept in the wxDocManagerEx: opening, saving and closing set them, and
// the Save item's update handler refreshes the flag. Pane commands go from a menu id through the
// item's label to a pane of the docking manager, while layouts travel as strings between that
// manager and PerspectiveStore. Tab commands lead from a notebook page through its vxFramePage to
// the drawing view, which must be made active before the document manager is asked to work on its
// document.
const char* const kProductWebSite = "pentaline.example";
const char* const kProductWebAddress = "https://pentaline.example/";

namespace {

// Resource names of the menu items that show or hide a pane. BindCommands gives them all the same
// two handlers, which tell them apart by event id, so a new item needs an entry here and a label
// equal to its pane's name.
const char* const kPaneCommands[] = {
    "VIEW_TOOL_PANEL_MAIN",           "VIEW_TOOL_PANEL_DRAWING",          "VIEW_TOOL_PANEL_CONSTRAINTS",
    "VIEW_TOOL_PANEL_ANNOTATIONS",    "VIEW_TOOL_PANEL_CONSTRUCTIONS",    "VIEW_TOOL_PANEL_CALCULATIONS",
    "VIEW_TOOL_PANEL_MECHANICS_INPUT", "VIEW_TOOL_PANEL_MECHANICS_OUTPUT", "VIEW_TOOL_PANEL_OUTPUT",
    "VIEW_TOOL_PANEL_SYMBOLS",        "VIEW_TOOL_PANEL_ANNOTATION_SYMBOLS", "VIEW_TOOL_PANEL_VARIABLES",
};

// Null when the frame has no document manager or one of another class, so callers test the result
// before they use the workbook path or flag.
wxDocManagerEx* Manager(const vxFrame& frame) { return dynamic_cast<wxDocManagerEx*>(frame.GetDocumentManager()); }

// Null for a null page and for a window that is not a vxFramePage; the callers treat both as a
// page without a drawing view.
vxDrawView* ViewOfPage(wxWindow* page)
{
    auto* figurePage = dynamic_cast<vxFramePage*>(page);
    return figurePage != nullptr ? figurePage->GetView() : nullptr;
}

wxString MessageCaption()
{
    const wxString name = wxTheApp != nullptr ? wxTheApp->GetAppName() : wxString();
    return name.empty() ? wxGetTranslation("File error") : name;
}

// The layouts the store lists: the saved ones and the two built-in ones,
// sorted.
wxArrayString LayoutNames()
{
    wxArrayString names;
    PerspectiveStore().ListSaved(names);
    names.Sort();
    return names;
}

}  // namespace


// The notebook has to exist before this runs, because the tab-close handler at the end is bound to
// it and is left out when the pointer is still null.
void vxFrame::BindCommands()
{
    Bind(wxEVT_MENU, &vxFrame::OnAbout, this, XRCID("HELP_ABOUT"));
    for (const int id : {static_cast<int>(wxID_HELP), static_cast<int>(wxID_HELP_CONTENTS),
                         static_cast<int>(wxID_HELP_CONTEXT)})
        Bind(wxEVT_MENU, &vxFrame::OnHelpContents, this, id);
    Bind(wxEVT_MENU, &vxFrame::OnHelpIndex, this, XRCID("HELP_INDEX"));
    Bind(wxEVT_MENU, &vxFrame::OnHelpSearch, this, XRCID("HELP_SEARCH"));
    Bind(wxEVT_MENU, &vxFrame::OnTestRunSuite, this, XRCID("TEST_RUN_SUITE"));
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(static_cast<bool>(GetTestSuiteRunner())); },
         XRCID("TEST_RUN_SUITE"));
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, XRCID("TEST_GEOMETRY_MODULE"));
    Bind(wxEVT_MENU, &vxFrame::OnTestCreateProgram, this, XRCID("TEST_CREATE_CPP"));
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(static_cast<bool>(GetTestProgramWriter())); },
         XRCID("TEST_CREATE_CPP"));
    Bind(wxEVT_MENU, &vxFrame::OnNewGraph, this, XRCID("FILE_NEW_GRAPH"));
    Bind(wxEVT_MENU, &vxFrame::OnOpenWorkbook, this, XRCID("FILE_OPEN_WORKSPACE"));
    // An empty workspacePath, as for a workbook not yet saved, makes SaveWorkbook ask for a file,
    // so Save then behaves like Save As.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveWorkbook(Manager(*this) ? Manager(*this)->workspacePath : ""); },
         XRCID("FILE_SAVE_WORKSPACE"));
    Bind(wxEVT_UPDATE_UI, &vxFrame::OnUpdateSaveWorkbook, this, XRCID("FILE_SAVE_WORKSPACE"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveWorkbook(wxString()); }, XRCID("FILE_SAVE_WORKSPACE_AS"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CloseWorkbook(); }, XRCID("FILE_CLOSE_WORKSPACE"));
    for (const char* name : {"FILE_SAVE_WORKSPACE_AS", "FILE_CLOSE_WORKSPACE"})
        Bind(wxEVT_UPDATE_UI, &vxFrame::OnUpdateAnyDocument, this, XRCID(name));
    Bind(wxEVT_MENU,
         [](wxCommandEvent&) {
             if (GetFigureFileImport())
                 GetFigureFileImport()();
         },
         XRCID("FILE_LOAD_FIGURE_FROM_DRAFTHALL"));
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(static_cast<bool>(GetFigureFileImport())); },
         XRCID("FILE_LOAD_FIGURE_FROM_DRAFTHALL"));
    for (const char* name : kPaneCommands) {
        Bind(wxEVT_MENU, &vxFrame::OnTogglePane, this, XRCID(name));
        Bind(wxEVT_UPDATE_UI, &vxFrame::OnUpdateTogglePane, this, XRCID(name));
    }
    Bind(wxEVT_MENU, &vxFrame::OnLayoutAdd, this, XRCID("VIEW_TOOL_CONFIG_ADD"));
    Bind(wxEVT_MENU, &vxFrame::OnLayoutDelete, this, XRCID("VIEW_TOOL_CONFIG_DELETE"));
    Bind(wxEVT_MENU, &vxFrame::OnLayoutSet, this, XRCID("VIEW_TOOL_CONFIG_SET"));
    Bind(wxEVT_MENU, &vxFrame::OnLayoutDefault, this, XRCID("VIEW_TOOL_CONFIG_DEFAULT"));
    for (const char* name : {"VIEW_TOOL_CONFIG_DELETE", "VIEW_TOOL_CONFIG_SET"})
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(!LayoutNames().empty()); }, XRCID(name));
    // The choice is a child of the status bar; its event reaches the frame because command events
    // travel up through the parent windows.
    Bind(wxEVT_CHOICE, &vxFrame::OnAngleModeChange, this, XRCID("ANGLE_MODE_CHANGE"));
    // Handlers bound later run first, so OnCloseFrame comes before the close handler of the
    // document parent frame, which runs only if OnCloseFrame skips the event.
    Bind(wxEVT_CLOSE_WINDOW, &vxFrame::OnCloseFrame, this);
    Bind(wxEVT_CONTEXT_MENU, &vxFrame::OnContextMenu, this);
    if (m_notebook != nullptr)
        m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &vxFrame::OnTabClose, this);
}

// ---- help and About ----

void vxFrame::OnAbout(wxCommandEvent&)
{
    // The dialog is built on the first call and kept for later ones, with the frame as its parent.
    // If the resource cannot be loaded the pointer stays null and the next call tries again.
    if (m_about == nullptr) {
        m_about = wxXmlResource::Get()->LoadDialog(this, "DIALOG_ABOUT");
        if (m_about == nullptr)
            return;
        const auto version = [](int a, int b, int c) { return wxString::Format("%d.%d.%d", a, b, c); };
        wxSizer* holder = nullptr;
        // The label from the resources is itself the format string: with version numbers 2, 4 and
        // 1, a label "Build %s" becomes "Build 2.4.1". The placeholder is gone afterwards, so this
        // must stay inside the block that runs once.
        if (auto* build = dynamic_cast<wxStaticText*>(m_about->FindWindow(XRCID("DA_BUILD")))) {
            build->SetLabel(wxString::Format(build->GetLabel(),
                                             version(kProgramVersionMajor, kProgramVersionMinor, kProgramVersionBuild)));
            holder = build->GetContainingSizer();
        }
        if (auto* engine = dynamic_cast<wxStaticText*>(m_about->FindWindow(XRCID("DA_ENGINE"))))
            engine->SetLabel(wxString::Format(engine->GetLabel(),
                                              version(kEngineVersion[0], kEngineVersion[1], kEngineVersion[2])));
        auto* link = new wxHyperLink(m_about, wxID_ANY, kProductWebSite, wxDefaultPosition, wxDefaultSize, 0,
                                     "wxHyperLink");
        link->SetURL(kProductWebAddress);
        // The link joins the sizer that holds the build text. Without that text there is no sizer
        // to join, and the link is only a child of the dialog.
        if (holder != nullptr)
            holder->Add(link, 0, wxALL, 2);
        // The filled-in labels and the added link change the space needed, so the contents are
        // laid out again and the dialog is resized to them before it is first shown.
        m_about->Layout();
        if (wxSizer* sizer = m_about->GetSizer())
            sizer->Fit(m_about);
    }
    m_about->ShowModal();
}

void vxFrame::OnHelpContents(wxCommandEvent&)
{
    if (wxHtmlHelpController* help = GetHelpController())
        help->DisplayContents();
}

void vxFrame::OnHelpIndex(wxCommandEvent&)
{
    if (wxHtmlHelpController* help = GetHelpController())
        help->DisplayIndex();
}

void vxFrame::OnHelpSearch(wxCommandEvent&)
{
    vxHelpController* help = GetHelpController();
    if (help == nullptr)
        return;
    // The search page over the book's first page (the toolkit's search
    // refuses an empty keyword and shows nothing).
    help->DisplayContents();
    help->SelectTab(wxGetTranslation("Search"));
}

// ---- test commands ----

void vxFrame::OnTestRunSuite(wxCommandEvent&)
{
    if (!GetTestSuiteRunner())
        return;
    wxFileDialog dialog(this, wxGetTranslation("Select Test Suite"), wxString(), wxString(),
                        wxGetTranslation("XML files (*.xml)|*.xml"), wxFD_OPEN, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (dialog.ShowModal() == wxID_OK)
        GetTestSuiteRunner()(dialog.GetPath());
}

void vxFrame::OnTestCreateProgram(wxCommandEvent&)
{
    if (!GetTestProgramWriter())
        return;
    wxFileDialog open(this, wxGetTranslation("Select Test Files"), wxString(), wxString(),
                      wxGetTranslation("XML files (*.xml)|*.xml"), wxFD_OPEN | wxFD_MULTIPLE);
    if (open.ShowModal() != wxID_OK)
        return;
    wxArrayString chosen;
    open.GetPaths(chosen);
    std::vector<wxString> files(chosen.begin(), chosen.end());
    // Sorting makes the order of the files independent of how the dialog returns them. The
    // comparison is by characters, so "test10.xml" comes before "test2.xml".
    std::sort(files.begin(), files.end());
    wxFileDialog save(this, wxGetTranslation("Output File"), wxString(), wxString(),
                      wxGetTranslation("C++ files (*.cpp)|*.cpp"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (save.ShowModal() == wxID_OK)
        GetTestProgramWriter()(save.GetPath(), files);
}

// ---- workbooks ----

void vxFrame::OnNewGraph(wxCommandEvent&)
{
    wxDocManager* manager = GetDocumentManager();
    if (manager == nullptr)
        return;
    wxCommandEvent command(wxEVT_MENU, wxID_NEW);
    manager->OnFileNew(command);
    // OnFileNew returns nothing, so the figure is taken from the manager as its current document,
    // and must be a vxDoc for the steps below.
    auto* document = dynamic_cast<vxDoc*>(manager->GetCurrentDocument());
    if (document == nullptr)
        return;
    // The mode and the page images are set before UpdateAllViews, so that the views are refreshed
    // with the document already in mode 1.
    document->documentMode = 1;
    for (wxView* view : document->GetViewsVector())
        if (auto* drawing = dynamic_cast<vxDrawView*>(view)) {
            const int page = FindPage(drawing->GetPage());
            // A negative index means that the view's page is not in the notebook, and there is
            // then no tab to give an image.
            if (page >= 0)
                SetPageImage(page, 1);
        }
    document->UpdateAllViews();
}

void vxFrame::OnOpenWorkbook(wxCommandEvent&)
{
    wxDocManagerEx* manager = Manager(*this);
    if (manager == nullptr)
        return;
    // CreateDocument with an empty path and no flags asks the user for a file, and the visible
    // templates decide which kinds are offered. Figures are hidden and workbooks shown just for
    // this call; the two calls at the end swap them back whether or not a file was opened, so no
    // return may be put in between.
    manager->HideTemplateForPath("*.qv");
    manager->ShowTemplateForPath("*.qvw");
    wxDocument* opened = manager->CreateDocument(wxString(), 0);
    if (opened != nullptr) {
        // The opened file becomes the target of the next Save Workbook, and the workbook starts
        // out unchanged. A cancelled or failed opening leaves the earlier path and flag as they
        // were.
        manager->workspacePath = opened->GetFilename();
        manager->workspaceChanged = false;
    }
    manager->ShowTemplateForPath("*.qv");
    manager->HideTemplateForPath("*.qvw");
}

bool vxFrame::SaveWorkbook(const wxString& givenPath)
{
    wxDocManagerEx* manager = Manager(*this);
    if (manager == nullptr)
        return false;
    wxString path = givenPath;
    if (path.empty()) {
        if (m_notebook != nullptr && m_notebook->GetSelection() != wxNOT_FOUND)
            if (vxDrawView* view = ViewOfPage(m_notebook->GetPage(m_notebook->GetSelection())))
                view->CommitInPlaceEdit();
        wxFileDialog dialog(this, wxGetTranslation("Save Workbook"), wxString(), wxString(),
                            wxGetTranslation("Pentaline Workbook Files (*.qvw)|*.qvw"),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
        if (dialog.ShowModal() != wxID_OK)
            return false;
        wxFileName chosen(dialog.GetPath());
        // The extension is added only when the name has none: "plans" becomes "plans.qvw", while
        // "plans.zip" is kept as typed.
        if (!chosen.HasExt())
            chosen.SetExt("qvw");
        path = chosen.GetFullPath();
    }
    // The two vectors run in parallel, one file name per figure, and the zip loop uses the same
    // index for the entry names made from them. Documents that are not a vxDoc are left out of
    // both.
    std::vector<vxDoc*> figures;
    std::vector<wxString> files;
    for (wxDocument* document : manager->GetDocumentsVector())
        if (auto* figure = dynamic_cast<vxDoc*>(document)) {
            figures.push_back(figure);
            // A figure never saved has only the toolkit's made-up name.
            files.push_back(figure->GetDocumentSaved() ? figure->GetFilename() : wxString());
        }
    const std::vector<wxString> entries = WorkbookEntryNames(files);
    bool opened = false;
    wxString error;
    // Through a temporary: a failed save keeps the old workbook whole.
    const bool saved = WriteFileSafely(
        path,
        [&](wxOutputStream& stream) {
            // Set as soon as the callback runs, so that a failure can be told apart later: still
            // false means the stream was never reached and the message speaks of opening the file,
            // true means that writing failed.
            opened = true;
            wxZipOutputStream zip(stream);
            for (std::size_t i = 0; i < figures.size(); ++i) {
                if (!zip.PutNextEntry(entries[i], wxDateTime::Now()))
                    return false;
                if (!vxDocIO::SaveDocument(*figures[i], zip, true))
                    return false;
            }
            // Closing writes the zip's central directory, without which the archive cannot be
            // read, so a failure here counts as a failed save.
            return zip.Close();
        },
        error);
    if (!saved) {
        wxMessageBox(opened ? wxString::Format(wxGetTranslation("Sorry, could not save the workbook.\n%s"), error)
                            : wxGetTranslation("Sorry, could not open this file for saving."),
                     MessageCaption(), wxOK | wxICON_WARNING, this);
        return false;
    }
    // Reached only after a complete save. A failure returns earlier, so the history, the changed
    // flag and the remembered path still describe the previous state.
    manager->AddFileToHistory(path);
    manager->workspaceChanged = false;
    manager->workspacePath = path;
    return true;
}

// Everything that can be refused comes first, and the path and flag are cleared only at the end.
// Answering No skips the save and goes straight on to closing the documents.
bool vxFrame::CloseWorkbook()
{
    wxDocManagerEx* manager = Manager(*this);
    if (manager == nullptr)
        return false;
    if (manager->workspaceChanged) {
        const wxString message =
            manager->workspacePath.empty()
                ? wxGetTranslation("Do you want to save the workbook?")
                : wxString::Format(wxGetTranslation("Do you want to save changes to workbook %s?"),
                                   wxFileName(manager->workspacePath).GetFullName());
        const int answer = wxMessageBox(message, "Pentaline", wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE, this);
        if (answer == wxCANCEL)
            return false;
        // With no path yet, SaveWorkbook shows its file dialog; cancelling that, like a failed
        // save, also stops the closing, so figures the user wanted to keep stay open.
        if (answer == wxYES && !SaveWorkbook(manager->workspacePath))
            return false;
    }
    // The argument false means the closing is not forced, so a document may refuse. The workbook's
    // path and flag are then kept.
    if (!manager->CloseDocuments(false))
        return false;
    manager->workspacePath.clear();
    manager->workspaceChanged = false;
    return true;
}

void vxFrame::OnUpdateSaveWorkbook(wxUpdateUIEvent& event)
{
    wxDocManagerEx* manager = Manager(*this);
    if (manager == nullptr) {
        event.Enable(false);
        return;
    }
    // The flag is brought up to date each time the menu item is, and stays in the manager, where
    // CloseWorkbook reads it to decide whether to ask.
    manager->RefreshWorkspaceChanged();
    event.Enable(manager->workspaceChanged);
}

void vxFrame::OnUpdateAnyDocument(wxUpdateUIEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    event.Enable(manager != nullptr && !manager->GetDocumentsVector().empty());
}

// ---- tool panes and layouts ----

void vxFrame::OnTogglePane(wxCommandEvent& event)
{
    wxMenuItem* item = FindMenuItem(event.GetId());
    if (item == nullptr)
        return;
    // The label without its mnemonic and shortcut is the key for finding the pane: "&Drawing\tF5"
    // looks up "Drawing". A label that differs from the pane's name makes the command do nothing.
    const wxString name = item->GetItemLabelText();
    if (name.empty())
        return;
    // Has to be a reference, since Show on a copy would leave the manager's pane untouched. A name
    // that is not found gives a pane whose IsOk is false.
    wxAuiPaneInfo& pane = m_docking.FindPaneByName(name);
    if (!pane.IsOk())
        return;
    // The toolkit has already flipped the check mark when the command arrives, so the mark tells
    // the wanted state, not the old one.
    pane.Show(item->IsChecked());
    m_docking.Update();
}

void vxFrame::OnUpdateTogglePane(wxUpdateUIEvent& event)
{
    wxMenuItem* item = FindMenuItem(event.GetId());
    if (item != nullptr) {
        wxAuiPaneInfo& pane = m_docking.FindPaneByName(item->GetItemLabelText());
        // The mark is read from the pane itself, so it stays right when a pane was closed by its
        // own button or changed by loading a layout.
        event.Check(pane.IsOk() && pane.IsShown());
    }
    // The modal lock disables the pane commands even when no menu item was found for the id.
    event.Enable(!m_locked);
}

void vxFrame::OnLayoutAdd(wxCommandEvent&)
{
    wxTextEntryDialog dialog(this, wxGetTranslation("Configuration name"),
                             wxGetTranslation("Save Tool Panel Configuration"), wxString(),
                             wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Spaces are cut from both ends: " Wide " is saved as "Wide", and a name of spaces only
    // becomes empty and saves nothing.
    const wxString name = wxString(dialog.GetValue()).Trim().Trim(false);
    if (!name.empty())
        PerspectiveStore().SaveNamed(name, m_docking.SavePerspective());
}

void vxFrame::OnLayoutDelete(wxCommandEvent&)
{
    // The dialog returns indices into this array, so the same copy serves to look the names up
    // again; deleting entries from the store does not shift it.
    const wxArrayString names = LayoutNames();
    wxMultiChoiceDialog dialog(this, wxGetTranslation("Select configurations to delete"),
                               wxGetTranslation("Delete Tool Panel Configuration"), names);
    dialog.SetName("ToolConfigurationDeleteDialog");
    // The dialog's size and position are stored under this name and restored here, before it is
    // shown. The name must stay distinct from that of the other layout dialog.
    wxPersistentRegisterAndRestore(&dialog, "ToolConfigurationDeleteDialog");
    if (dialog.ShowModal() != wxID_OK)
        return;
    for (const int index : dialog.GetSelections())
        if (index >= 0 && index < static_cast<int>(names.size()))
            PerspectiveStore().DeleteNamed(names[static_cast<std::size_t>(index)]);
}

void vxFrame::OnLayoutSet(wxCommandEvent&)
{
    const wxArrayString names = LayoutNames();
    wxSingleChoiceDialog dialog(this, wxGetTranslation("Select configuration"),
                                wxGetTranslation("Set Tool Panel Configuration"), names);
    dialog.SetName("ToolConfigurationSetDialog");
    wxPersistentRegisterAndRestore(&dialog, "ToolConfigurationSetDialog");
    if (dialog.ShowModal() != wxID_OK || dialog.GetStringSelection().empty())
        return;
    const wxString layout = PerspectiveStore().LoadNamed(dialog.GetStringSelection());
    // An empty string means there is no layout to apply, and the panes stay as they are.
    if (!layout.empty()) {
        m_docking.LoadPerspectiveTranslated(layout, false);
        // A loaded layout brings its own pane sizes, so fitting comes after the load. It comes
        // before Update so that the fitted sizes are what gets laid out.
        FitPanesToContents();
        m_docking.Update();
    }
}

void vxFrame::OnLayoutDefault(wxCommandEvent&)
{
    // The same three steps in the same order as for a saved layout, but from the string the frame
    // holds, so the store is not read.
    m_docking.LoadPerspectiveTranslated(m_defaultLayout, false);
    FitPanesToContents();
    m_docking.Update();
}

// ---- the angle mode ----

void vxFrame::OnAngleModeChange(wxCommandEvent& event)
{
    const int entry = event.GetSelection();
    // The entry and the mode number run opposite ways: entry 0, degrees, sets mode 1, and entry 1,
    // radians, sets mode 0. SyncAngleModeChoice has to keep the reverse mapping.
    if (entry == 0)
        SetDefaultAngleMode(1);
    else if (entry == 1)
        SetDefaultAngleMode(0);
    UpdateAllDocuments();
}

// ---- closing ----

void vxFrame::OnCloseFrame(wxCloseEvent& event)
{
    // A forced close asks nothing: the toolkit's own handling closes all.
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    if (wxDocManager* manager = GetDocumentManager()) {
        // One document is closed per pass, and the manager is asked again for the current one.
        // Documents closed before a refusal stay closed, even though the frame remains.
        while (wxDocument* document = manager->GetCurrentDocument()) {
            if (!manager->CloseDocument(document, false)) {
                // The user kept a document: the frame stays.
                event.Veto();
                return;
            }
        }
    }
    // With no current document left, the event goes on to the toolkit's close handler, which
    // finishes closing the frame.
    event.Skip();
}

void vxFrame::OnTabClose(wxAuiNotebookEvent& event)
{
    // The document closes the page itself, once the user agreed.
    event.Veto();
    if (m_notebook == nullptr || m_notebook->locked)
        return;
    const int selected = m_notebook->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    wxDocManager* manager = GetDocumentManager();
    if (manager == nullptr)
        return;
    if (vxDrawView* view = ViewOfPage(m_notebook->GetPage(static_cast<size_t>(selected)))) {
        // A value being typed is committed; a conflict it leaves keeps the tab.
        if (!view->CommitInPlaceEdit())
            return;
        // OnFileClose works on the manager's current document, so the tab's view has to be made
        // the active one first.
        manager->ActivateView(view, true);
    }
    wxDocument* before = manager->GetCurrentDocument();
    if (before == nullptr)
        return;
    wxCommandEvent close(wxEVT_MENU, wxID_CLOSE);
    manager->OnFileClose(close);
}

// An index outside the notebook, a page without a drawing view or a missing manager leaves the
// active view unchanged.
void vxFrame::ActivatePage(int index)
{
    if (m_notebook == nullptr || index < 0 || index >= static_cast<int>(m_notebook->GetPageCount()))
        return;
    vxDrawView* view = ViewOfPage(m_notebook->GetPage(static_cast<size_t>(index)));
    wxDocManager* manager = GetDocumentManager();
    if (view == nullptr || manager == nullptr)
        return;
    manager->ActivateView(view, true);
    view->Activate(true);
    wxCommandEvent changed(vxEVT_ENGINE_VARIABLES_CHANGED, -1);
    // Read after ActivateView, so this is the document of the new page. OnVariablesChanged passes
    // the event on only when its document is the current one.
    changed.SetEventObject(manager->GetCurrentDocument());
    changed.SetInt(2);
    // The event is handled before this call returns, so the variables pane is told of the switch
    // straight away.
    view->ProcessEvent(changed);
}

// ---- right-click menus ----

void vxFrame::OnContextMenu(wxContextMenuEvent& event)
{
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr) {
        event.Skip();
        return;
    }
    const int id = window->GetId();
    // Returning without Skip uses the event up, so a right click on the main tool bar brings up no
    // menu from here or from further handlers.
    if (id == XRCID("MAIN_TOOLBAR"))
        return;
    const bool notebook = id == XRCID("FRAME_NOTEBOOK");
    if ((!notebook && id != XRCID("VIEW_OUTPUT_NOTEBOOK")) || m_notebook == nullptr) {
        event.Skip();
        return;
    }
    ShowNotebookMenu(event.GetPosition(), notebook);
}

void vxFrame::ShowNotebookMenu(const wxPoint& screen, bool figures)
{
    // The same screen point is needed in two systems: relative to the notebook for placing the
    // menu, and relative to the tab strip for the hit test below.
    const wxPoint at = m_notebook->ScreenToClient(screen);
    wxAuiTabCtrl* tabs = nullptr;
    int tab = wxNOT_FOUND;
    wxWindow* page = nullptr;
    if (m_notebook->FindTab(m_notebook->GetPage(0) != nullptr ? m_notebook->GetPage(0) : nullptr, &tabs, &tab) &&
        tabs != nullptr) {
        const wxPoint inTabs = tabs->ScreenToClient(screen);
        if (tabs->TabHitTest(inTabs.x, inTabs.y, &page) && page != nullptr) {
            const int index = m_notebook->GetPageIndex(page);
            // Selecting the tab under the pointer first makes the menu's title, and commands that
            // work on the selected page, refer to the tab that was clicked.
            if (index != wxNOT_FOUND)
                m_notebook->SetSelection(static_cast<size_t>(index));
        }
    }
    // PopupMenu does not take the menu over, so the unique_ptr deletes it after the menu was
    // dismissed.
    std::unique_ptr<wxMenu> menu(
        wxXmlResource::Get()->LoadMenu(figures ? "CONTEXT_MENU_NOTEBOOK" : "CONTEXT_MENU_OUTPUT"));
    if (!menu)
        return;
    if (figures && m_notebook->GetSelection() != wxNOT_FOUND)
        menu->SetTitle(m_notebook->GetPageText(static_cast<size_t>(m_notebook->GetSelection())));
    m_notebook->PopupMenu(menu.get(), at);
}

void vxFrame::BindTabStrips()
{
    if (m_notebook == nullptr)
        return;
    // The tab strip takes its right clicks for itself, so no context-menu
    // event reaches the frame from it: the strip's right click is heard here.
    for (wxWindow* child : m_notebook->GetChildren())
        if (auto* strip = dynamic_cast<wxAuiTabCtrl*>(child)) {
            // Unbinding first lets this be called again after strips were added: a strip already
            // bound keeps one handler instead of gaining a second, and Unbind does nothing on a
            // new one.
            strip->Unbind(wxEVT_RIGHT_DOWN, &vxFrame::OnTabStripRightDown, this);
            strip->Bind(wxEVT_RIGHT_DOWN, &vxFrame::OnTabStripRightDown, this);
        }
}

void vxFrame::OnTabStripRightDown(wxMouseEvent& event)
{
    auto* strip = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (strip == nullptr || m_notebook == nullptr) {
        event.Skip();
        return;
    }
    // The mouse position is relative to the strip, while ShowNotebookMenu expects screen
    // coordinates. The event is not skipped, so the strip's own right-click handling does not
    // follow.
    ShowNotebookMenu(strip->ClientToScreen(event.GetPosition()), true);
}
