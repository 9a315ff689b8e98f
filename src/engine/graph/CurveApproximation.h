#pragma once
// Curve approximations: a row of indexed sample points on a source curve at
// evenly spaced parameters (sample k at t0 + k delta), the sample-point
// edge, and the steps that fit t0 and delta to known points or place a point
// at a sample.
#include "engine/graph/Construction.h"
#include "engine/graph/Vertices.h"

namespace GTypeApprox {
constexpr int Approximation = 28, SamplePoint = 89;
}

class gcurve_approximation : public gobject {
public:
    // N below 1 is raised to 1: the steps divide by N.
    gcurve_approximation(gobject* source, int count, SCReal t0, SCReal delta, bool closed, bool boundary_piece);
    gcurve_approximation(gobject* source, int count, bool closed, bool boundary_piece)
        : gcurve_approximation(source, count, SCReal(0.0), SCReal(0.0), closed, boundary_piece)
    {
    }
    int GetTypeId() const override { return GTypeApprox::Approximation; }
    int GetConstructionKindCode() const override { return 17; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    bool PropagateRemovalMark() override;
    void KeepEnds() override;
    gobject* ReplicateInto(gob_list& copy) override;
    int NormalizeIndex(int i) const;
    // The first sample-point edge whose index differs from index; null when
    // there is none.
    gobject* FindOtherSampleEdge(int index) const;
    bool GetEndSamplePoints(gobject** low, gobject** high, int* lowIndex, int* highIndex) const;
    bool SourceIsCircleOrCentralConic() const;
    void SetCount(int count);
    SCGObject source;
    int count = 1;
    SCReal t0, delta;
    bool closed = false, boundary_piece = false;
};

class gcurve_approximation_point : public edge {
public:
    gcurve_approximation_point(gobject* point, gobject* approximation, int index)
        : edge(point, approximation), index(index)
    {
        SetEquations(2);
    }
    int GetTypeId() const override { return GTypeApprox::SamplePoint; }
    int GetKindCode() const override { return GKind::CurveApproximationPoint; }
    int index;
};

class approximation_step : public construction {
public:
    explicit approximation_step(gobject* a) : target(a) {}
    void Unmark() override { UnmarkTarget(*target); }
    SCGObject GetTarget() const override { return target; }
    gcurve_approximation& A() const { return static_cast<gcurve_approximation&>(*target); }
    // Stores t0 and delta from two samples k1, k2 at parameters s1, s2.
    void Fit(int k1, SCReal s1, int k2, SCReal s2);
    void NotDefined()
    {
        was_defined = defined;
        defined = false;
    }
    SCGObject target;
};

class construct_curve_approximation : public approximation_step {
public:
    using approximation_step::approximation_step;
    void ResetTargetState() override { target->SetEquations(2); }
    void Compute() override;
};

class construct_curve_approximation_p : public approximation_step {
public:
    construct_curve_approximation_p(gobject* a, gobject* e) : approximation_step(a), edge_(e) {}
    bool InputsKnown() const override { return AllKnown({p.Get()}); }
    void ResetTargetState() override { target->SetEquations(1); }
    void Prepare() override;
    void Compute() override;
    SCGObject edge_, p;
    int i = 0;
};

class construct_curve_approximation_p_p : public approximation_step {
public:
    construct_curve_approximation_p_p(gobject* a, gobject* e1, gobject* e2) : approximation_step(a), edge1(e1), edge2(e2)
    {
    }
    bool InputsKnown() const override { return AllKnown({p1.Get(), p2.Get()}); }
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    void Compute() override;
    SCGObject edge1, edge2, p1, p2;
    int i1 = 0, i2 = 0;
};

class construct_c_curve_approximation_point : public construction {
public:
    construct_c_curve_approximation_point(gobject* point, gobject* e) : target(point), edge_(e) {}
    bool InputsKnown() const override { return AllKnown({approximation.Get()}); }
    void Unmark() override { UnmarkTarget(*target); }
    void ResetTargetState() override { target->SetEquations(0); }
    void Prepare() override;
    void Compute() override;
    SCGObject GetTarget() const override { return target; }
    SCGObject target, edge_, approximation;
};

// The parameter of a point on a curve, from 0.
SCReal CurveParameterOf(const gobject* curve, const gobject* point);

// The approximation both points lie on, when it is the first approximation
// each reaches through its incident edges and it is an exact portion; the
// two index edges are then written to the out arguments (else untouched).
gobject* FindSharedExactPortion(const gobject* p, const gobject* q, gobject** edgeP, gobject** edgeQ);
