// The display-properties dialog and menu manager (stand-ins: see the header).
#include "view/core/vxDisplayPropertiesDialog.h"

#include <wx/intl.h>
#include <wx/sizer.h>

// The dialog works on its own copies of the record and settings, so a caller has to read them back
// after the dialog closes. The last argument is not used.
vxDisplayPropertiesDialog::vxDisplayPropertiesDialog(wxWindow* parent, const vxDisplayProperties& style, int k,
                                                     vxPropertySet set, const vxResultSettings& settings, int pages,
                                                     int)
    : wxDialog(parent, wxID_ANY, wxGetTranslation("Properties")), properties(style), resultSettings(settings),
      kind(k), applicable(set), pageMask(pages)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    // Gives the sizer to the dialog, which deletes it, and shrinks the window to fit.
    SetSizerAndFit(sizer);
}

vxDisplayPropertiesMenuManager& vxDisplayPropertiesMenuManager::Get()
{
    // All callers share this object, including its current view and showingMenu flag.
    static vxDisplayPropertiesMenuManager manager;
    return manager;
}

void vxDisplayPropertiesMenuManager::InsertMenus(wxMenu*, int, const vxItemWeakList&) {}
