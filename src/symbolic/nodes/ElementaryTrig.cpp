// Sine, cosine and tangent: derivatives and signs. Their exact values are in
// ElementaryTrigExactValues.cpp.
#include "symbolic/nodes/ElementaryFunctions.h"

// ---------------------------------------------------------------------------
// SinRValue

// (sin x)' = x' * cos(x)
SymScalar SinRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    if (IsDegrees())
        return DegreeModeDerivative(variable);
    return SymMultiply(Operand()->Derivative(variable), SymCos(Operand(), false));
}

// sin(x) >= 0 for 0 < x < pi (in degrees too: 0 < x < pi < 180)
std::int32_t SinRValue::GetSignCode() const
{
    if (Operand()->IsKnownBetweenZeroAndPi())
        return SignCode::Positive;
    return RValue::GetSignCode();
}

bool SinRValue::IsKnownNonZero() const
{
    return Operand()->IsKnownBetweenZeroAndPi() || RValue::IsKnownNonZero();
}

// ---------------------------------------------------------------------------
// CosRValue

// (cos x)' = (-x') * sin(x)
SymScalar CosRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    if (IsDegrees())
        return DegreeModeDerivative(variable);
    return SymMultiply(SymNegate(Operand()->Derivative(variable)), SymSin(Operand(), false));
}

// ---------------------------------------------------------------------------
// TanRValue

// (tan x)' = x' * (1 + tan(x)^2)
SymScalar TanRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    if (IsDegrees())
        return DegreeModeDerivative(variable);
    const SymScalar tanSquared = SymPower(SymTan(Operand(), false), Integer(2));
    return SymMultiply(Operand()->Derivative(variable), SymAdd(Integer(1), tanSquared));
}
