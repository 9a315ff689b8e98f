#include "dialogs/vxDialogResources.h"

#include <wx/aui/auibar.h>
#include <wx/toolbar.h>

#include "toolkit/wxXmlResourceEx.h"

extern const char kDialogResourcesXrc[];
extern const char kPlotTableResourcesXrc[];

bool LoadDialogResources()
{
    // The application may replace the loader: the one in use is asked.
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    return loader->LoadEmbedded(kDialogResourcesXrc, "FUNCTION_DIALOG", "pentaline-dialogs.xrc") &&
           loader->LoadEmbedded(kPlotTableResourcesXrc, "EDIT_PLOT_DIALOG", "pentaline-plots-tables.xrc");
}

wxWindow* LoadDialogToolBar(wxWindow* parent, const char* name)
{
    if (!LoadDialogResources())
        return nullptr;
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    if (loader->GetResourceNode(name) == nullptr)
        return nullptr;
    wxObject* made = loader->LoadObject(parent, name, "wxToolBar");
    if (auto* toolbar = dynamic_cast<wxToolBar*>(made)) {
        toolbar->Realize();
        return toolbar;
    }
    if (auto* toolbar = dynamic_cast<wxAuiToolBar*>(made)) {
        toolbar->Realize();
        return toolbar;
    }
    return nullptr;
}

void ToggleDialogTool(wxWindow* toolbar, int id, bool pressed)
{
    if (auto* plain = dynamic_cast<wxToolBar*>(toolbar))
        plain->ToggleTool(id, pressed);
    else if (auto* aui = dynamic_cast<wxAuiToolBar*>(toolbar)) {
        aui->ToggleTool(id, pressed);
        aui->Refresh();
    }
}

bool IsDialogToolPressed(const wxWindow* toolbar, int id)
{
    if (const auto* plain = dynamic_cast<const wxToolBar*>(toolbar))
        return plain->GetToolState(id);
    if (const auto* aui = dynamic_cast<const wxAuiToolBar*>(toolbar))
        return aui->GetToolToggled(id);
    return false;
}
