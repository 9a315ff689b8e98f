/*
 * Implements edges that give a curve its defining expressions, with the free variables other than
 * the curve parameter serving as the edge's components. The variable set is derived from the
 * expressions on every call, so an index is valid only for the expressions as they stand. Numeric
 * values go into the variables first and then through the expressions.
 */
#include "engine/graph/CurveEquationEdges.h"

// Returns null for a null curve or another type, so callers need only one check.
SymDraggableCurve* AsSymDraggableCurve(gobject* curve)
{
    if (curve == nullptr)
        return nullptr;
    const int t = curve->GetTypeId();
    if (t != GType::FunctionGraph && t != GType::PolarFunctionGraph && t != GType::DraggableParametricCurve)
        return nullptr;
    return dynamic_cast<SymDraggableCurve*>(curve);
}

const SymDraggableCurve* DraggableCurveOf(const gobject* curve)
{
    return AsSymDraggableCurve(const_cast<gobject*>(curve));
}

CurveEquationEdge::CurveEquationEdge(gobject* curve, std::vector<SymScalar> curveExpressions,
                                     const SymScalar& parameterVariable)
    : edge(curve, nullptr), expressions(std::move(curveExpressions)), parameter(parameterVariable)
{
    Resize(Variables().GetCount());
}

// For a * t + b with parameter t, the components are a and b.
OrderedSymScalarSet CurveEquationEdge::Variables() const
{
    OrderedSymScalarSet set;
    for (const SymScalar& e : expressions)
        e.CollectVariablesExcept(set, parameter);
    return set;
}

SymScalar CurveEquationEdge::GetComponent(int i) const
{
    const OrderedSymScalarSet set = Variables();
    if (i < 0 || i >= set.GetCount())
        return SymScalar::ConstructInt(0);
    return *set.ItemAt(static_cast<std::size_t>(i));
}

// Substitutes in every expression, so x and y stay consistent. Replacing a variable by a constant
// shrinks the set and can shift later indices.
void CurveEquationEdge::SetComponent(int i, const SymScalar& e)
{
    const OrderedSymScalarSet set = Variables();
    if (i < 0 || i >= set.GetCount())
        return;
    const SymScalar variable = *set.ItemAt(static_cast<std::size_t>(i));
    for (SymScalar& x : expressions)
        x = x.SubstituteVariable(variable, e, false);
}

SCReal CurveEquationEdge::MeasureComponent(int i) const
{
    const SymDraggableCurve* curve = DraggableCurveOf(end1);
    return curve ? curve->Value(i) : SCReal(0.0);
}

void CurveEquationEdge::SetNumericComponents(const std::vector<SCReal>& values)
{
    OrderedSymScalarSet set = Variables();
    std::size_t i = 0;
    // Values pair with variables in set order; surplus entries on either side are left alone.
    for (SymScalar* variable : set) {
        if (i >= values.size())
            break;
        variable->SetNumericValue(values[i++]);
    }
    // Runs after all variables are set, so no expression is evaluated from a mix of old and new
    // values.
    for (SymScalar& x : expressions)
        x.ReevaluateNumeric();
}

void CurveEquationEdge::BindValueVariables(VariableEngine& engine)
{
    BindComponents(engine);
    for (SymScalar& x : expressions)
        engine.ConsolidateExpression(x);
}

void CurveEquationEdge::VisitValueExpressions(ValueExpressionCollector& c) const
{
    for (const SymScalar& x : expressions)
        c.Add(x);
}

void CurveEquationEdge::ApplyFunctional(SymScalarFunctional& f)
{
    for (SymScalar& x : expressions)
        f.Visit(x);
}

SymFunctionEquation::SymFunctionEquation(gobject* graph, const SymScalar& f, const SymScalar& parameterVariable)
    : CurveEquationEdge(graph, {f}, parameterVariable)
{
}

// Both expressions share the parameter t, which is therefore not counted as a component of either.
SymParametricEquations::SymParametricEquations(gobject* curve, const SymScalar& x, const SymScalar& y,
                                               const SymScalar& t)
    : CurveEquationEdge(curve, {x, y}, t)
{
}
