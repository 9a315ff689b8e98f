#pragma once
// The defining expressions of a function graph or a parametric curve as a
// constraint. The components are the free variables of the expressions
// other than the curve parameter; their measured values are the numeric
// parameters a user changes by dragging the curve, so dragging y = a x^2 + b
// changes a and b.
#include <vector>

#include "engine/graph/SymDraggableCurve.h"
#include "engine/graph/SymbolicEdges.h"
#include "symbolic/nodes/SymScalarList.h"

namespace GType {
constexpr int FunctionGraph = 18, PolarFunctionGraph = 19, DraggableParametricCurve = 26;
constexpr int FunctionEquation = 86, ParametricEquations = 87;
}

// The draggable part of a function graph, polar function graph or
// draggable parametric curve; null for any other object.
const SymDraggableCurve* DraggableCurveOf(const gobject* curve);
SymDraggableCurve* AsSymDraggableCurve(gobject* curve);

// Components in the canonical order of the collected variables; the count
// is taken at construction and kept, and a component at or beyond the
// variables collected now reads as the integer 0.
class CurveEquationEdge : public edge, public VectorSymEdge {
public:
    CurveEquationEdge(gobject* curve, std::vector<SymScalar> curveExpressions, const SymScalar& parameter);
    int GetKindCode() const override { return GKind::Equation; }
    SymScalar GetComponent(int i) const override;
    // Variable i replaced by e in every curve expression.
    void SetComponent(int i, const SymScalar& e) override;
    SCReal MeasureComponent(int i) const override;
    void SetNumericComponents(const std::vector<SCReal>& values) override;

    // The components bound, then the curve expressions consolidated.
    void BindValueVariables(VariableEngine& e) override;
    void UpdateFromVariables() override { RefreshFromVariables(); }
    void PushMeasuredValue(VariableEngine&) override { PushMeasuredComponents(); }
    void ReplanBoundVariables(VariableEngine& e) override { ReplanBoundComponents(e); }
    bool IsBound() const override { return AnyBound(); }
    void VisitValueExpressions(ValueExpressionCollector& c) const override;
    // Over the curve expressions, which hold the components.
    void ApplyFunctional(SymScalarFunctional& f) override;

    // The curve parameter (x of a graph, t of a parametric curve).
    SymScalar GetEdgeParameterScalar() const { return parameter; }

protected:
    // The variables of the curve expressions other than the parameter.
    OrderedSymScalarSet Variables() const;
    std::vector<SymScalar> expressions;
    SymScalar parameter;
};

class SymFunctionEquation : public CurveEquationEdge {
public:
    SymFunctionEquation(gobject* graph, const SymScalar& f, const SymScalar& parameter);
    int GetTypeId() const override { return GType::FunctionEquation; }
    const SymScalar& F() const { return expressions[0]; }
};

class SymParametricEquations : public CurveEquationEdge {
public:
    SymParametricEquations(gobject* curve, const SymScalar& x, const SymScalar& y, const SymScalar& t);
    int GetTypeId() const override { return GType::ParametricEquations; }
    const SymScalar& X() const { return expressions[0]; }
    const SymScalar& Y() const { return expressions[1]; }
};
