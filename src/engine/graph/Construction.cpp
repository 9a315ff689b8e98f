// The step base, the null step and the plan list.
#include "engine/graph/Construction.h"

// Moves the old state into was_defined before clearing it. After one failure, a later Succeeded
// leaves defined true and was_defined false, which is the pair AnyNewlyDefined looks for.
void construction::Unmark()
{
    was_defined = defined;
    defined = false;
}

void construction::UnmarkTarget(gobject& target)
{
    target.SetFlag(PlanFlag::known, false);
    target.SetShapeFlag(ShapeFlag::defined, false);
    // The qualified call matters: target_step overrides Unmark to come back here, so a virtual
    // call would recurse without end.
    construction::Unmark();
}

void null_construction::Prepare()
{
    target_->SetShapeFlag(ShapeFlag::defined, true);
    target_->SetFlag(PlanFlag::known, true);
}

void construction_list::Add(std::unique_ptr<construction> step)
{
    // The step added last runs first, so a step must be added before the steps that compute its
    // inputs.
    if (step)
        steps_.push_front(std::move(step));
}

void construction_list::PrepareAll()
{
    for (auto& s : steps_) {
        s->changed = false;
        s->Prepare();
    }
}

void construction_list::EvaluateAll()
{
    for (auto& s : steps_) {
        if (s->InputsKnown()) {
            s->Compute();
            s->AfterCompute();
        } else {
            s->Unmark();
        }
    }
}

bool construction_list::AnyChanged() const
{
    for (const auto& s : steps_)
        if (s->changed)
            return true;
    return false;
}

bool construction_list::AnyNewlyDefined() const
{
    for (const auto& s : steps_)
        if (s->defined && !s->was_defined)
            return true;
    return false;
}

void construction_list::ResetTargetStates()
{
    for (auto& s : steps_)
        s->ResetTargetState();
}
