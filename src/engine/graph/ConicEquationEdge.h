#pragma once
// The implicit equation of a conic as a constraint: the numeric edge, its
// symbolic form whose six coefficients may be bound to the variable engine,
// and the step that copies the fixed conic into its vertex.
//
// Coefficients follow s_ellipse's layout
//     c1 x^2 + c2 y^2 + 2 c3 xy + 2 c4 x + 2 c5 y + c6 = 0.
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Construction.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symgeom/SymEllipse.h"

namespace GType {
constexpr int EllipseEquation = 84;
}

class gellipse_equation : public edge {
public:
    gellipse_equation(gobject* conicVertex, const s_ellipse& c);
    int GetTypeId() const override { return GType::EllipseEquation; }
    int GetKindCode() const override { return GKind::Equation; }
    bool IsDefined() const override { return end1 && end1->IsDefined(); }
    // The end's conic is the edge's up to a common factor of the equation.
    bool IsSatisfied(SCReal tol) const override;
    SCGObject NewLike(gobject* a, gobject*) const override { return SCGObject(new gellipse_equation(a, conic)); }
    virtual bool HasFixedComponent() const { return true; }
    const s_ellipse& GetConic() const { return conic; }
    s_ellipse conic;
};

class SymEllipseEquation : public VectorEdgeOf<gellipse_equation> {
public:
    SymEllipseEquation(gobject* conicVertex, const SymEllipse& c, const SymScalar& eq);
    // 0-5: c1 to c6 freshly evaluated; any other index c1.
    SymScalar GetComponent(int i) const override;
    void SetComponent(int i, const SymScalar& e) override;
    void SetNumericComponents(const std::vector<SCReal>& a) override;
    // 0-5: the coefficients of the end's numeric conic; otherwise 0.
    SCReal MeasureComponent(int i) const override;
    bool IsHomogeneous() const override { return true; }
    bool HasFixedComponent() const override;
    // The conic's numerics follow the coefficients' new values.
    void UpdateFromVariables() override;
    void ReplanBoundVariables(VariableEngine&) override {}
    void VisitValueExpressions(ValueExpressionCollector& c) const override { c.Add(equation); }
    // Over the stored coefficients, so that a negated conic's are not
    // negated twice, and the equation.
    void ApplyFunctional(SymScalarFunctional& f) override;
    SymEllipse symconic;
    SymScalar equation;
};

// Keeps the direction of the target's first axis, so that an equation with
// every coefficient negated, or a reversed axis, does not turn the conic.
class construct_ellipse_equation : public construction {
public:
    construct_ellipse_equation(gellipse* target, gellipse_equation* e) : edge_(e), target_(target) {}
    void ResetTargetState() override { target_->SetEquations(0); }
    void Unmark() override { UnmarkTarget(*target_); }
    void Compute() override;
    SCGObject GetTarget() const override { return target_; }

private:
    RefHandle<gellipse_equation> edge_;
    RefHandle<gellipse> target_;
};
