#pragma once

// The parameter dialog of a spring, damper or actuator element. This is a
// stand-in with the operations the drawing view uses (made on a parent with
// the parameter record and a title, shown modally, its parameters read back
// after OK); the dialog proper replaces it. GUI thread only.

#include <wx/dialog.h>

#include "items/vxSpringDamperActuator.h"

class vxSpringDamperActuatorDialog : public wxDialog {
public:
    vxSpringDamperActuatorDialog(wxWindow* parent, const vxSpringDamperActuatorParameters& parameters,
                                 const wxString& title);

    // The parameters as edited (as given, in this stand-in).
    void GetParameters(vxSpringDamperActuatorParameters& record) const { record = parameters_; }
    // What the user enters (a test's answer, in this stand-in).
    void SetParameters(const vxSpringDamperActuatorParameters& record) { parameters_ = record; }

private:
    vxSpringDamperActuatorParameters parameters_;
};
