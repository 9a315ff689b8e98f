/*
 * Extends the toolkit's document manager with a workspace-changed flag, activation of new drawing
 * views and switchable templates. The menu handlers refresh the flag first and then run the
 * toolkit's own open or save, and opening passes through CreateDocument here.
 */
#include "toolkit/wxDocManagerEx.h"

#include <wx/intl.h>
#include <wx/log.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxDocManagerEx, wxDocManager);

wxBEGIN_EVENT_TABLE(wxDocManagerEx, wxDocManager)
    EVT_MENU(wxID_OPEN, wxDocManagerEx::OnOpen)
    EVT_MENU(wxID_SAVE, wxDocManagerEx::OnSave)
    EVT_MENU(wxID_SAVEAS, wxDocManagerEx::OnSaveAs)
wxEND_EVENT_TABLE()

wxDocument* wxDocManagerEx::CreateDocument(const wxString& path, long flags)
{
    wxDocument* document = wxDocManager::CreateDocument(path, flags);
    // Stored before the null check, so a failed or cancelled creation resets it to null.
    lastCreated = document;
    if (document == nullptr)
        return nullptr;
    wxView* view = document->GetFirstView();
    // The cast yields null for a missing view as well as for one that is not a drawing view; both
    // skip the activation.
    if (auto* drawing = dynamic_cast<DrawingViewInterface*>(view)) {
        view->Activate(true);  // also makes it the manager's current view
        ActivateView(view, true);
        drawing->SelectPageInMainFrame();
        document->UpdateAllViews();
    }
    return document;
}

bool wxDocManagerEx::SetTemplateVisibility(const wxString& path, bool visible)
{
    wxDocTemplate* found = FindTemplateForPath(path);
    if (found == nullptr)
        return false;
    // Replaces the template's whole flag value, not a single bit.
    found->SetFlags(visible ? wxTEMPLATE_VISIBLE : wxTEMPLATE_INVISIBLE);
    return true;
}

bool wxDocManagerEx::HideTemplateForPath(const wxString& path) { return SetTemplateVisibility(path, false); }

bool wxDocManagerEx::ShowTemplateForPath(const wxString& path) { return SetTemplateVisibility(path, true); }

void wxDocManagerEx::RefreshWorkspaceChanged()
{
    const wxList& documents = GetDocuments();
    if (documents.IsEmpty()) {
        workspaceChanged = false;
        return;
    }
    for (wxList::compatibility_iterator node = documents.GetFirst(); node; node = node->GetNext())
        if (static_cast<wxDocument*>(node->GetData())->IsModified()) {
            workspaceChanged = true;
            return;
        }
}

void wxDocManagerEx::OnOpen(wxCommandEvent&)
{
    RefreshWorkspaceChanged();
    // With an empty path and no flags the toolkit asks the user for a file, so a cancelled choice
    // also gives null.
    if (CreateDocument(wxString(), 0) == nullptr)
        OnOpenFileFailure();
}

void wxDocManagerEx::OnSave(wxCommandEvent& event)
{
    // Has to run before saving: a successful save leaves the document unmodified, and its change
    // would no longer be seen.
    RefreshWorkspaceChanged();
    OnFileSave(event);
}

void wxDocManagerEx::OnSaveAs(wxCommandEvent& event)
{
    RefreshWorkspaceChanged();
    wxDocument* document = GetCurrentDocument();
    if (document == nullptr)
        return;
    const wxString before = document->GetFilename();
    // The toolkit's save dialog takes its file filter from the document's template, so the one
    // matching the present name is set first.
    if (wxDocTemplate* matching = FindTemplateForPath(before))
        document->SetDocumentTemplate(matching);
    OnFileSaveAs(event);
    // A cancelled dialog leaves the name as it was, and the flag with it.
    if (document->GetFilename() != before)
        workspaceChanged = true;
}
