#pragma once
// Point and derived-line steps: a point from points (midpoint, proportional
// point, vector offset), a point from a curve (projection, animation), and
// lines derived from known objects (perpendicular bisector, angle bisector,
// curve tangent). Also the curve-tangent relation vertex.
#include "engine/graph/Construction.h"
#include "engine/graph/Vertices.h"

namespace GTypeRelation {
constexpr int CurveTangent = 72;
}

// Mode 1: the target is the midpoint of a and b; mode 0: a is the midpoint
// and b an end, the target the other end.
class construct_mid_point : public construction {
public:
    construct_mid_point(gobject* a, gobject* b, gobject* target, int mode) : a(a), b(b), target(target), mode(mode) {}
    bool InputsKnown() const override { return AllKnown({a.Get(), b.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    SCGObject GetTarget() const override { return target; }
    SCGObject a, b, target;
    int mode;
};

// P = (1 - r) A + r B. Mode 2 places P from A, B; mode 1 places B from P, A;
// mode 0 places A from P, B.
class construct_proportional_point : public construct_mid_point {
public:
    construct_proportional_point(gobject* a, gobject* b, gobject* target, gobject* relation, int mode)
        : construct_mid_point(a, b, target, mode == 2 ? 1 : 0), relation(relation), own_mode(mode)
    {
    }
    void Compute() override;
    SCGObject relation;
    int own_mode;
};

// Copies a length: the length edge's value becomes |r q|, and the
// congruence object is placed at s and records s. The edge is the target.
class construct_congruence_endpoint : public construction {
public:
    construct_congruence_endpoint(gobject* r, gobject* q, gobject* s, gobject* length, gobject* congruence)
        : r(r), q(q), s(s), length(length), congruence(congruence)
    {
    }
    bool InputsKnown() const override { return AllKnown({r.Get(), q.Get(), s.Get()}); }
    void Unmark() override;
    void Compute() override;
    void Prepare() override;
    SCGObject GetTarget() const override { return length; }
    SCGObject r, q, s, length, congruence;
};

// The congruence object becomes the perpendicular bisector of a and b.
class construct_congruence_midpoint : public construction {
public:
    construct_congruence_midpoint(gobject* a, gobject* b, gobject* congruence) : a(a), b(b), target(congruence) {}
    bool InputsKnown() const override { return AllKnown({a.Get(), b.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void Compute() override;
    void Prepare() override;
    SCGObject GetTarget() const override { return target; }
    SCGObject a, b, target;
};

class construct_perpendicular_bisector : public construction {
public:
    construct_perpendicular_bisector(gobject* a, gobject* b, gobject* target) : a(a), b(b), target(target) {}
    bool InputsKnown() const override { return AllKnown({a.Get(), b.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    SCGObject GetTarget() const override { return target; }
    SCGObject a, b, target;
};

class construct_angle_bisector_mid_line : public construction {
public:
    // The orientation sign is taken here, from the target's current normal.
    construct_angle_bisector_mid_line(gobject* l1, gobject* l2, int s1, int s2, gobject* target);
    bool InputsKnown() const override { return AllKnown({l1.Get(), l2.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    SCGObject GetTarget() const override { return target; }
    SCGObject l1, l2, target;
    int s1, s2, k = 1;
};

// The target is the far point plus the edge's vector (end2 - end1),
// reversed when the target is the edge's first end.
class construct_p_vector_difference : public construction {
public:
    construct_p_vector_difference(gobject* target, gobject* edge);
    bool InputsKnown() const override { return AllKnown({far.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    SCGObject GetTarget() const override { return target; }
    SCGObject target, edge_, far;
    bool reversed = false;
};

class construct_p_on_curve : public construction {
public:
    construct_p_on_curve(gobject* target, gobject* edge) : target(target), edge_(edge) {}
    bool InputsKnown() const override { return AllKnown({curve.Get(), edge_.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(1); }
    int FreeChoiceCount() const override { return 1; }
    void Prepare() override;
    SCGObject GetTarget() const override { return target; }
    SCGObject target, edge_, curve;
};

// The animation edge's value (GetValue) is the curve parameter.
class construct_p_animation : public construct_p_on_curve {
public:
    using construct_p_on_curve::construct_p_on_curve;
    void Compute() override;
};

class construct_curve_tangent : public construction {
public:
    construct_curve_tangent(gobject* curve, gobject* point, gobject* target) : curve(curve), point(point), target(target)
    {
    }
    bool InputsKnown() const override { return AllKnown({curve.Get(), point.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void Compute() override;
    void ResetTargetState() override { target->SetEquations(0); }
    SCGObject GetTarget() const override { return target; }
    SCGObject curve, point, target;
};

// Line T touches curve K at point P: K and P are inputs, T follows.
class gcurve_tangent : public grelation {
public:
    using grelation::grelation;
    int GetTypeId() const override { return GTypeRelation::CurveTangent; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    bool PropagateRemovalMark() override;
    void PropagateSelection() override;
    std::unique_ptr<construction> MakeTangentStep() const;

protected:
    bool PartIsFirstEnd(int i) const override { return i < 2; }
    SCGObject NewFromParts(gobject* a, gobject* b, gobject* c) const override
    {
        return SCGObject(new gcurve_tangent(a, b, c));
    }
};
