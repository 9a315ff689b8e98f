#pragma once

// The program's main window: a document parent frame whose docking manager
// holds the figure notebook in the centre, the main tool bar on top and the
// eight tool panes on the right, with the menu bar from the resources and a
// five-field status line whose fourth field holds the angle-mode choice. It
// keeps its size, state and pane layout in the settings store, and offers
// the views its notebook, status line, tool-panel messages, help and the
// lock used while a constraint conflict is being resolved.
//
// Owns its docking manager, status-refresh timer, help controller and
// command server; the document manager belongs to the application.
// GUI thread only.

#include <map>
#include <memory>

#include <wx/docview.h>
#include <wx/timer.h>

#include "app/vxHelpController.h"
#include "fileformat/vxAngleModeCheck.h"
#include "items/vxWorkspace.h"
#include "toolkit/wxAuiManagerEx.h"
#include "view/core/vxFrameInterface.h"

class vxCommandServer;
class wxChoice;
class wxDialog;
class wxMenu;
class wxMenuItem;

wxDECLARE_EVENT(vxEVT_STATUS_REFRESH, wxCommandEvent);

class vxFrame : public wxDocParentFrame, public vxDocNotebook, public vxFrameInterface,
                public vxDocIO::AngleModeDisplay {
public:
    vxFrame(wxDocManager* manager, wxFrame* parent, const wxString& title, const wxPoint& position,
            const wxSize& size, long style);
    ~vxFrame() override;

    // ---- layout and persistence ----
    // Applies the stored current layout; the main tool bar keeps no gripper
    // and a best width of 855, every tool pane the width its panel asked for.
    void RestoreLayout();
    // Writes the frame's size (when usable), state and angle mode, and the
    // current layout.
    void SaveState();
    wxAuiManagerEx& GetDockingManager() { return m_docking; }
    const wxString& GetDefaultLayout() const { return m_defaultLayout; }
    const std::map<wxString, int>& GetPaneWidths() const { return m_paneWidths; }

    // ---- services of the views and panels ----
    // The docked pane whose window has the id, asked to handle the message;
    // 0 for a pane that is no tool panel.
    int NotifyToolPanel(int paneWindowId, const ToolPanelModeMessage& message);
    // Switches the document commands, the recent files and the notebook off
    // (on) and back; a call that does not change the state does nothing.
    void SetModalLock(bool on);
    bool IsModalLocked() const { return m_locked; }
    // Starts the command server on the loopback address when the port is a
    // TCP port (1 to 65535); other values start none.
    void StartCommandServer(long port);
    bool HasCommandServer() const { return m_server != nullptr; }
    void SetStatusMessage(const wxString& text);
    void SetStatusHint(const wxString& text);
    void SetStatusPosition(const wxString& text);
    // Degrees selects entry 0, radians entry 1.
    void SyncAngleModeChoice() override;
    // After a figure file changed the program's angle mode.
    void RefreshAngleMode() override { SyncAngleModeChoice(); }
    void UpdateAllDocuments();
    wxView* GetCurrentView() const;
    vxHelpController* GetHelpController() override;
    wxMenu* GetRecentFilesMenu() const;
    void EnableRecentFiles(bool enable);
    // The menu-bar item of the id, also when the platform cut it to 16 bits.
    wxMenuItem* FindMenuItem(int id) const;
    wxChoice* GetAngleModeChoice() const { return m_angleChoice; }

    // ---- workbooks (vxFrameCommands.cpp) ----
    // Every open figure into one zip file at the path (asked for when
    // empty); false, with a message, when nothing was saved, the old file
    // then kept whole.
    bool SaveWorkbook(const wxString& path);
    // Asks to save a changed workbook, then closes every document; false
    // when the user or a document refused.
    bool CloseWorkbook();
    // Makes the page's drawing view the active one.
    void ActivatePage(int index);

    // ---- the figure notebook ----
    wxAuiNotebookEx* GetNotebook() const { return m_notebook; }
    // An image index outside the notebook's image list adds no image.
    bool AddPage(wxWindow* page, const wxString& title, bool select, int image);
    int FindPage(const wxWindow* page) const;
    bool DeletePageAt(int index);
    void DeletePage(wxWindow* page);
    // Takes the page out without destroying it.
    void RemovePage(wxWindow* page);
    void SetPageTitle(wxWindow* page, const wxString& title);
    void SetPageImage(int index, int image);
    wxSize GetNotebookClientSize() const;
    void SetTabImage(int tab, int image) override { SetPageImage(tab, image); }
    void SelectTab(int tab) override;

    // ---- the frame as the drawing views see it ----
    wxTopLevelWindow* GetFrameWindow() override { return this; }
    wxWindow* GetFigureNotebook() override;
    wxSize GetFigureNotebookClientSize() override { return GetNotebookClientSize(); }
    bool AddFigurePage(wxWindow* page, const wxString& title, bool select, int imageIndex) override
    {
        return AddPage(page, title, select, imageIndex);
    }
    void SetFigurePageTitle(int index, const wxString& title) override;
    void RemoveFigurePage(int index) override;
    int GetFigurePageIndex(const wxWindow* page) override { return FindPage(page); }
    bool SelectFigurePage(int index) override;
    void SetFigurePageImage(int index, int imageIndex) override { SetPageImage(index, imageIndex); }
    void SetStatusField1(const wxString& text) override { SetStatusHint(text); }
    void SetStatusField2(const wxString& text) override { SetStatusPosition(text); }
    // The pane is named by its resource name, which is its window's id.
    void NotifyToolPanel(const wxString& paneName, const ToolPanelModeMessage& message) override;
    void LockForConflict(bool locked) override { SetModalLock(locked); }
    bool HasCapture() override;
    // The variables pane follows the current document: {2, document, the
    // event's integer} when the event's document is the current one.
    void OnVariablesChanged(wxCommandEvent& event) override;

    // The status-line refresh, every 500 ms.
    class StatusBarUpdateTimer : public wxTimer {
    public:
        explicit StatusBarUpdateTimer(vxFrame* frame) : m_frame(frame) {}
        void Notify() override;

    private:
        vxFrame* m_frame;
    };

private:
    void PrepareResourceHandlers();
    void LoadMainToolbar();
    void LoadMenus();
    void CreateStatusLine();
    void CreateNotebook();
    void LoadTabPictures();
    void AddToolPanes();
    int ToolPaneHeight();
    void PlaceAngleChoice();
    void SetStatusField(int field, const wxString& text);
    // "<selected tab> - Pentaline", or the program's name without tabs.
    void UpdateTitle();
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnStatusRefresh(wxCommandEvent& event);
    void OnLockedUpdate(wxUpdateUIEvent& event);
    void OnTestEvaluateExpression(wxCommandEvent& event);
    void OnCheckForUpdates(wxCommandEvent& event);
    // The commands of vxFrameCommands.cpp.
    void BindCommands();
    void OnAbout(wxCommandEvent& event);
    void OnHelpContents(wxCommandEvent& event);
    void OnHelpIndex(wxCommandEvent& event);
    void OnHelpSearch(wxCommandEvent& event);
    void OnTestRunSuite(wxCommandEvent& event);
    void OnTestCreateProgram(wxCommandEvent& event);
    void OnNewGraph(wxCommandEvent& event);
    void OnOpenWorkbook(wxCommandEvent& event);
    void OnUpdateSaveWorkbook(wxUpdateUIEvent& event);
    void OnUpdateAnyDocument(wxUpdateUIEvent& event);
    void OnTogglePane(wxCommandEvent& event);
    void OnUpdateTogglePane(wxUpdateUIEvent& event);
    void OnLayoutAdd(wxCommandEvent& event);
    void OnLayoutDelete(wxCommandEvent& event);
    void OnLayoutSet(wxCommandEvent& event);
    void OnLayoutDefault(wxCommandEvent& event);
    void OnAngleModeChange(wxCommandEvent& event);
    void OnCloseFrame(wxCloseEvent& event);
    void OnTabClose(wxAuiNotebookEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // The figure notebook's menu (figures) or the output notebook's at the
    // screen point; a tab under it is selected first.
    void ShowNotebookMenu(const wxPoint& screen, bool figures);
    void BindTabStrips();
    // Every tool pane at its buttons' height after a layout was applied.
    void FitPanesToContents();
    void OnTabStripRightDown(wxMouseEvent& event);

    std::map<wxString, int> m_paneWidths;
    wxAuiManagerEx m_docking;
    wxString m_defaultLayout;
    vxHelpController* m_help = nullptr;
    long m_notebookStyle = 0;
    wxAuiNotebookEx* m_notebook = nullptr;  // a child window
    wxBitmap m_geometryTab;
    wxBitmap m_graphTab;
    bool m_locked = false;
    std::unique_ptr<vxCommandServer> m_server;
    std::unique_ptr<StatusBarUpdateTimer> m_statusTimer;
    wxChoice* m_angleChoice = nullptr;  // a child of the status bar
    wxDialog* m_about = nullptr;
};

// The menu of the main frame's menu bar holding the Undo command, or null.
wxMenu* GetEditMenu();
