#pragma once

// Answers the spring-damper-actuator parameter dialog for its lifetime, in
// place of the real dialog: keeps the record and the title it was opened
// with; OK hands back the record given (or the one shown).

#include <optional>
#include <utility>

#include "drawing/images/vxImageDialogs.h"
#include "items/vxSpringDamperActuator.h"

class ScriptedParameterDialog {
public:
    explicit ScriptedParameterDialog(bool ok, std::optional<vxSpringDamperActuatorParameters> entered = std::nullopt)
        : saved_(GetImageDialogs())
    {
        vxImageDialogs dialogs = saved_;
        dialogs.runSpringDamperActuator = [this, ok, entered](const vxSpringDamperActuatorParameters& in,
                                                              const wxString& title,
                                                              vxSpringDamperActuatorParameters& out) {
            ++calls;
            shown = in;
            this->title = title;
            if (ok)
                out = entered ? *entered : in;
            return ok;
        };
        SetImageDialogs(std::move(dialogs));
    }
    ~ScriptedParameterDialog() { SetImageDialogs(saved_); }
    ScriptedParameterDialog(const ScriptedParameterDialog&) = delete;
    ScriptedParameterDialog& operator=(const ScriptedParameterDialog&) = delete;

    vxSpringDamperActuatorParameters shown;
    wxString title;
    int calls = 0;

private:
    vxImageDialogs saved_;
};
