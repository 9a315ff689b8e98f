#pragma once

// The program's docking manager and docking notebook, and the named layouts
// ("perspectives" in the toolkit's words) kept in the settings store.
// GUI thread only.

#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>

class wxImageList;

class wxAuiManagerEx : public wxAuiManager {
public:
    explicit wxAuiManagerEx(wxWindow* managedWindow = nullptr, unsigned int flags = wxAUI_MGR_DEFAULT)
        : wxAuiManager(managedWindow, flags)
    {
    }

    // Repaints a frame's status bar first, which the hint may have covered.
    void HideHint() override;

    // The first pane whose window has the id, or the toolkit's invalid pane.
    wxAuiPaneInfo& GetPaneByWindowId(int id);
    // The first pane with exactly this name, or the toolkit's invalid pane.
    wxAuiPaneInfo& FindPaneByName(const wxString& name);
    // Makes docked panes whose windows lie outside the managed window float
    // down its left edge.
    void FloatPanesOutsideFrame();
    // Loads the layout and gives every pane its name, translated, as caption
    // (also when loading failed).
    bool LoadPerspectiveTranslated(const wxString& layout, bool update = true);
};

class wxAuiNotebookEx : public wxAuiNotebook {
public:
    wxAuiNotebookEx() = default;
    wxAuiNotebookEx(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE)
        : wxAuiNotebook(parent, id, pos, size, style)
    {
    }
    ~wxAuiNotebookEx() override;

    // While locked, closing a page and changing the selection are refused.
    bool locked = false;

    // Takes and owns, respectively uses, the list; neither deletes a list held
    // before (callers clear first).
    void AssignImageList(wxImageList* list);
    void SetImageList(wxImageList* list);
    void ClearImageList();
    wxImageList* GetPageImages() const { return m_images; }

    bool AddPageWithImage(wxWindow* page, const wxString& caption, bool select, int image);
    bool SetPageImage(size_t page, int image) override;

private:
    wxBitmap ImageAt(int image) const;
    void OnPageRequest(wxAuiNotebookEvent& event);

    wxImageList* m_images = nullptr;
    bool m_ownsImages = false;

    wxDECLARE_DYNAMIC_CLASS(wxAuiNotebookEx);
    wxDECLARE_EVENT_TABLE();
};

// Named layouts under "/Perspectives/": the layout in use at the last close
// in "Current3", saved layouts in "Saved3", plus two built-in layouts. Every
// operation works on the installed settings store and does nothing without
// one.
class PerspectiveStore {
public:
    wxString LoadCurrent() const;
    bool SaveCurrent(const wxString& layout) const;
    int CountSaved() const;
    void ListSaved(wxArrayString& names) const;
    bool SaveNamed(const wxString& name, const wxString& layout) const;
    bool DeleteNamed(const wxString& name) const;
    wxString LoadNamed(const wxString& name) const;

    // The shipped layouts, by their exact names; empty for other names.
    static wxString BuiltInLayout(const wxString& name);

    wxString path = "/Perspectives/";
};
