#pragma once

// The program's document manager: tracks whether the open workspace has
// changed, activates the drawing view of each new document and hides or
// shows document templates by file pattern. GUI thread only.

#include <wx/docview.h>

// Implemented by the drawing view, which lives above the toolkit: the
// manager recognises a drawing view by this interface and lets it select its
// page in the main frame.
class DrawingViewInterface {
public:
    virtual ~DrawingViewInterface() = default;
    virtual void SelectPageInMainFrame() = 0;
};

class wxDocManagerEx : public wxDocManager {
public:
    explicit wxDocManagerEx(long flags = 0, bool initialize = true) : wxDocManager(flags, initialize) {}

    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;

    // Sets the template's visibility; true when a template matches the path.
    bool HideTemplateForPath(const wxString& path);
    bool ShowTemplateForPath(const wxString& path);

    // No document open: clears the workspace-changed flag. Otherwise sets it
    // when a document is modified, and leaves it unchanged when none is.
    void RefreshWorkspaceChanged();

    wxString workspacePath;
    bool workspaceChanged = false;
    wxDocument* lastCreated = nullptr;  // not owned

private:
    bool SetTemplateVisibility(const wxString& path, bool visible);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(wxDocManagerEx);
    wxDECLARE_EVENT_TABLE();
};
