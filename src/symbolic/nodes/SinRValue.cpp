/*
 * Evaluates the sine and rebuilds the node on another operand, keeping its degree setting.
 */
#include "symbolic/nodes/SinRValue.h"

SymScalar SinRValue::CreateLike(const SymScalar& operand) const
{
    return SymScalar(new SinRValue(operand, degrees_));
}

// Degrees: x * pi * (1/180) first.
SCReal SinRValue::EvaluateNumeric(SCReal x) const
{
    return SCRealSin(degrees_ ? SCRealDegreesToRadians(x) : x);
}
