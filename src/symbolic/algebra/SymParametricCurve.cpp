// The parametric curve value.
#include "symbolic/algebra/SymParametricCurve.h"

// Builds and copies curves so that each new one starts with its own name generator on the common
// stem, whichever curve its expressions came from.
SymParametricCurve::SymParametricCurve(SymScalar x, SymScalar y, SymScalar t)
    : xExpression(std::move(x)), yExpression(std::move(y)), parameter(std::move(t)),
      nameGenerator(kAuxiliaryStem, nullptr)
{
}

SymParametricCurve::SymParametricCurve(const SymParametricCurve& other)
    : SymGeometry(other), xExpression(other.xExpression), yExpression(other.yExpression),
      parameter(other.parameter), nameGenerator(kAuxiliaryStem, nullptr)
{
}

SymParametricCurve& SymParametricCurve::operator=(const SymParametricCurve& other)
{
    // The target's generator is left in its present state, not restarted.
    xExpression = other.xExpression;
    yExpression = other.yExpression;
    parameter = other.parameter;
    return *this;
}
