#pragma once
// Construction steps and the plan that orders them. Each step computes the
// numeric shape of one target vertex from vertices computed before it.
#include <deque>
#include <memory>

#include "engine/graph/gobject.h"

class construction {
public:
    virtual ~construction() = default;
    // The planner puts the vertex at the front of its queue.
    virtual bool HasPriority() const { return false; }
    virtual bool InputsKnown() const { return true; }
    // The failure path: the target is not placed on this evaluation.
    virtual void Unmark();
    virtual void Compute() {}
    virtual void AfterCompute() {}
    // Whether a solver finds a real solution now (strict planning).
    virtual bool HasSolution() { return true; }
    // Writes the target's residual freedom into its equation count.
    virtual void ResetTargetState() {}
    virtual int FreeChoiceCount() const { return 0; }
    // Re-reads far ends and recaptures side and branch codes.
    virtual void Prepare() {}
    // True when a step just built is already as Prepare would leave it, so
    // that the planner need not prepare it again before trying it.
    virtual bool PreparedWhenBuilt() const { return false; }
    // True when the step reads nothing but the target's open edges and
    // their ends, so that the planner may keep the one it built to test
    // the target and add it when the target is committed with the same
    // open edges, instead of building it again. Only for steps that are
    // prepared when built and whose HasSolution changes nothing.
    virtual bool SameWhileEdgesOpen() const { return false; }
    virtual SCGObject GetTarget() const = 0;

    bool changed = false;
    bool was_defined = true;
    bool defined = true;

protected:
    // Clears the target's known and defined marks, then the base effect.
    void UnmarkTarget(gobject& target);
    // Records a successful computation.
    void Succeeded()
    {
        was_defined = defined;
        defined = true;
    }
};

// A step that places one target vertex; when it fails, the target is
// neither known nor defined.
class target_step : public construction {
public:
    explicit target_step(gobject* t) : target(t) {}
    void Unmark() override { UnmarkTarget(*target); }
    SCGObject GetTarget() const override { return target; }
    SCGObject target;
};

// The step of a vertex no edge determines: it keeps its shape.
class null_construction : public construction {
public:
    explicit null_construction(gobject* target) : target_(target) {}
    void Prepare() override;
    void ResetTargetState() override { target_->SetEquations(2); }
    int FreeChoiceCount() const override { return 2; }
    SCGObject GetTarget() const override { return target_; }

private:
    SCGObject target_;
};

// An owned, ordered plan. Walks are index-based, so nested walks are safe.
class construction_list {
public:
    // Puts a step at the front; null is ignored.
    void Add(std::unique_ptr<construction> step);
    void PrepareAll();
    void EvaluateAll();
    bool AnyChanged() const;
    bool AnyNewlyDefined() const;
    void ResetTargetStates();
    std::size_t Size() const { return steps_.size(); }
    bool Empty() const { return steps_.empty(); }
    construction* At(std::size_t i) const { return steps_[i].get(); }

private:
    std::deque<std::unique_ptr<construction>> steps_;
};

// True when every listed vertex or edge carries the known mark.
inline bool AllKnown(std::initializer_list<const gobject*> objects)
{
    for (const gobject* o : objects)
        if (!o || !o->Has(PlanFlag::known))
            return false;
    return true;
}
