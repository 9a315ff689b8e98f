#pragma once

// The parameters of a spring, damper or actuator element in a property
// grid: which parts are present and the expressions defining them. OK
// refuses an enabled part whose typed text does not parse. Made on the
// stack over a record, shown modally, read back after OK. GUI thread only.

#include <wx/string.h>

#include "items/vxSpringDamperActuator.h"
#include "toolkit/wxDialogEx.h"

class wxPropertyGrid;

class vxSpringDamperActuatorDialog : public wxDialogEx {
public:
    vxSpringDamperActuatorDialog(wxWindow* parent, const vxSpringDamperActuatorParameters& parameters,
                                 const wxString& caption);
    ~vxSpringDamperActuatorDialog() override;

    // The record as entered: each enabled part's texts parsed and marked
    // present; a disabled part absent with empty expressions.
    void GetParameters(vxSpringDamperActuatorParameters& record) const;
    bool Validate() override;
    wxPropertyGrid* GetGrid() const { return grid_; }

private:
    void BuildGrid();
    void Destruct();

    wxPropertyGrid* grid_ = nullptr;
    vxSpringDamperActuatorParameters parameters_;
};
