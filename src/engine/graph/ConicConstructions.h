#pragma once
// Central conic steps: a conic refitted from points on it (gon_curve edges)
// and its foci (gconic_focus edges), taking what they leave free from its
// current shape; and a point placed at a focus of a known conic. For a
// parabola the focus edge value 0 is the vertex slot, 1 the focus.
#include <vector>

#include "engine/graph/ConicVertices.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Construction.h"

class central_conic_step : public construction {
public:
    // edges: the on-curve edges first, then the focus edges.
    central_conic_step(gobject* conic, std::vector<gobject*> edges, int equations, bool checks);
    bool InputsKnown() const override;
    void Unmark() override;
    void Compute() override;
    bool HasSolution() override;
    void ResetTargetState() override { target->SetEquations(equations_left); }
    void Prepare() override;
    SCGObject GetTarget() const override { return target; }
    // Writes the refitted conic; false when there is none.
    virtual bool Solve(s_ellipse& out) const = 0;
    const s_ellipse& K() const { return static_cast<const gellipse&>(*target).conic; }
    s_point P(int i) const { return far[i]->as_point(); }
    int FocusValue(int i) const { return static_cast<const gconic_focus*>(edges[i].Get())->focus_index; }
    SCGObject target;
    std::vector<SCGObject> edges, far;
    int equations_left;
    bool checks;
    int kept_type;
};

#define PL_CONIC_STEP(NAME, EQUATIONS, CHECKS)                                                             \
    class NAME : public central_conic_step {                                                               \
    public:                                                                                                \
        NAME(gobject* conic, std::vector<gobject*> e) : central_conic_step(conic, std::move(e), EQUATIONS, CHECKS) {} \
        bool Solve(s_ellipse& out) const override;                                                         \
    };
PL_CONIC_STEP(construct_central_conic_oncurve5, 0, false)
PL_CONIC_STEP(construct_central_conic_oncurve4, 1, false)
PL_CONIC_STEP(construct_central_conic_oncurve3, 2, false)
PL_CONIC_STEP(construct_central_conic_oncurve2, 2, false)
PL_CONIC_STEP(construct_central_conic_oncurve, 0, true)
PL_CONIC_STEP(construct_central_conic_oncurve_focus_focus, 0, true)
PL_CONIC_STEP(construct_central_conic_oncurve_focus, 0, true)
PL_CONIC_STEP(construct_central_conic_focus_focus, 0, true)
PL_CONIC_STEP(construct_central_conic_focus, 0, true)
#undef PL_CONIC_STEP

class construct_c_conic_focus : public construction {
public:
    construct_c_conic_focus(gobject* point, gobject* focusEdge);
    bool InputsKnown() const override { return AllKnown({conic.Get()}); }
    void Unmark() override;
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    SCGObject GetTarget() const override { return target; }
    SCGObject target, edge_, conic;
    int choice = 0;
    s_vector offset;
};
