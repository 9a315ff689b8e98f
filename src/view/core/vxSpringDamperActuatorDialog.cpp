// Stand-in of the spring-damper-actuator parameter dialog: OK and Cancel.
#include "view/core/vxSpringDamperActuatorDialog.h"

#include <wx/sizer.h>

// The record is copied, so edits stay inside the dialog until the caller asks for them with
// GetParameters; after Cancel the caller simply does not ask.
vxSpringDamperActuatorDialog::vxSpringDamperActuatorDialog(wxWindow* parent,
                                                           const vxSpringDamperActuatorParameters& parameters,
                                                           const wxString& title)
    : wxDialog(parent, wxID_ANY, title), parameters_(parameters)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    // The window takes ownership of the sizer.
    SetSizerAndFit(sizer);
}
