// The three representations of a symbolic vector.
#include "engine/symgeom/SymBaseVector.h"

#include "engine/symgeom/SymVector.h"
#include "numeric/s_vector.h"
#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// The double pi that decides which way a polar negation turns.
constexpr double kPi = 3.141592653589793;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// pi / 2, as the polar perpendicular adds it.
SymScalar HalfPi() { return SymDivide(SymPi(), Int(2)); }

// sqrt(x*x + y*y) and x*x + y*y, products first.
SymScalar SumOfSquares(const SymScalar& x, const SymScalar& y)
{
    const SymScalar yy = SymMultiply(y, y);
    const SymScalar xx = SymMultiply(x, x);
    return SymAdd(xx, yy);
}

// The steps the Cartesian and polar forms share on their two stored scalars,
// always first then second: the serial form and the shared variable instances
// depend on that order.
void UseVariableInstanceInPair(SymScalar& first, SymScalar& second, const SymScalar& variable)
{
    first.UseVariableInstance(variable);
    second.UseVariableInstance(variable);
}

void MakePairUnique(SymScalar& first, SymScalar& second)
{
    first.MakeUnique();
    second.MakeUnique();
}

void SimplifyPair(SymScalar& first, SymScalar& second)
{
    first = first.Simplify();
    second = second.Simplify();
}

void SubstituteInPair(SymScalar& first, SymScalar& second, const SymScalar& variable, const SymScalar& value,
                      bool descend)
{
    first = first.SubstituteVariable(variable, value, descend);
    second = second.SubstituteVariable(variable, value, descend);
}

// The second is read only when the first was.
void ReadPair(SCReadFile& file, SymScalar& first, SymScalar& second)
{
    if (first.Read(file))
        second.Read(file);
}

void WritePair(SCWriteFile& file, const SymScalar& first, const SymScalar& second)
{
    first.Write(file);
    second.Write(file);
}

void ResetPairSerialIds(SymScalar& first, SymScalar& second)
{
    first.ResetSerialIds();
    second.ResetSerialIds();
}

}  // namespace

// ---------------------------------------------------------------------------
// SymCartesianVector

void SymCartesianVector::UseVariableInstance(const SymScalar& variable) { UseVariableInstanceInPair(x_, y_, variable); }

void SymCartesianVector::MakeUnique() { MakePairUnique(x_, y_); }

SymScalar SymCartesianVector::GetLength() const { return SymSqrt(SumOfSquares(x_, y_)); }

SymScalar SymCartesianVector::GetLengthSquared() const { return SumOfSquares(x_, y_); }

SymScalar SymCartesianVector::GetAngle() const { return SymATan2(y_, x_); }

// (x, y) -> (x / L, y / L)   L = sqrt(x*x + y*y); a zero length follows the
// extended-real rules of the quotients
void SymCartesianVector::Normalize()
{
    const SymScalar length = GetLength();
    x_ = SymDivide(x_, length);
    y_ = SymDivide(y_, length);
}

// (x, y) -> (-y, x)
SymVector SymCartesianVector::Perpendicular() const { return SymVector::ConstructXY(SymNegate(y_), x_, false); }

SymVector SymCartesianVector::Negated() const { return SymVector::ConstructXY(SymNegate(x_), SymNegate(y_), false); }

std::unique_ptr<SymBaseVector> SymCartesianVector::Clone() const
{
    return std::make_unique<SymCartesianVector>(x_, y_);
}

// (x, y) -> (x c - y s, x s + y c), both from the old components
void SymCartesianVector::Rotate(const SymScalar& angle)
{
    const SymScalar c = SymCos(angle, false);
    const SymScalar s = SymSin(angle, false);
    SymScalar x = SymSubtract(SymMultiply(x_, c), SymMultiply(y_, s));
    SymScalar y = SymAdd(SymMultiply(x_, s), SymMultiply(y_, c));
    x_ = std::move(x);
    y_ = std::move(y);
}

std::int32_t SymCartesianVector::GetComponents(SymScalar& first, SymScalar& second, std::int32_t& kind) const
{
    first = x_;
    second = y_;
    kind = GetKind();
    return kind;
}

void SymCartesianVector::Simplify() { SimplifyPair(x_, y_); }

void SymCartesianVector::CollectVariables(OrderedSymScalarList& list) const
{
    x_.CollectVariables(list);
    y_.CollectVariables(list);
}

void SymCartesianVector::Substitute(const SymScalar& variable, const SymScalar& value, bool descend)
{
    SubstituteInPair(x_, y_, variable, value, descend);
}

void SymCartesianVector::Read(SCReadFile& file) { ReadPair(file, x_, y_); }

void SymCartesianVector::Write(SCWriteFile& file) const { WritePair(file, x_, y_); }

void SymCartesianVector::ResetSerialIds() { ResetPairSerialIds(x_, y_); }

void SymCartesianVector::SetNumericValues(SCReal vx, SCReal vy)
{
    x_.SetNumericValue(vx);
    y_.SetNumericValue(vy);
}

// ---------------------------------------------------------------------------
// SymUnitVector

SymScalar SymUnitVector::GetLength() const { return Int(1); }

SymScalar SymUnitVector::GetLengthSquared() const { return Int(1); }

std::unique_ptr<SymBaseVector> SymUnitVector::Clone() const { return std::make_unique<SymUnitVector>(x_, y_); }

// ---------------------------------------------------------------------------
// SymPolarVector

void SymPolarVector::UseVariableInstance(const SymScalar& variable) { UseVariableInstanceInPair(r_, theta_, variable); }

void SymPolarVector::MakeUnique() { MakePairUnique(r_, theta_); }

SymScalar SymPolarVector::GetX() const { return SymMultiply(r_, SymCos(theta_, false)); }

SymScalar SymPolarVector::GetY() const { return SymMultiply(r_, SymSin(theta_, false)); }

SymScalar SymPolarVector::GetLengthSquared() const { return SymPower(r_, Int(2)); }

void SymPolarVector::Normalize() { r_ = Int(1); }

// (r, theta) -> (r, theta + pi/2)
SymVector SymPolarVector::Perpendicular() const
{
    return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(r_, SymAdd(theta_, HalfPi())));
}

// (r, theta) -> (r, theta - pi) when theta > pi, else (r, theta + pi), so the
// angle stays near [0, 2pi]; exactly pi is not greater and gives 2pi
SymVector SymPolarVector::Negated() const
{
    const SymScalar turned =
        SCRealGreater(theta_.GetValue(), SCReal(kPi)) ? SymSubtract(theta_, SymPi()) : SymAdd(theta_, SymPi());
    return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(r_, turned));
}

std::unique_ptr<SymBaseVector> SymPolarVector::Clone() const { return std::make_unique<SymPolarVector>(r_, theta_); }

// theta -> theta + a
void SymPolarVector::Rotate(const SymScalar& angle) { theta_ = SymAdd(theta_, angle); }

std::int32_t SymPolarVector::GetComponents(SymScalar& first, SymScalar& second, std::int32_t& kind) const
{
    first = r_;
    second = theta_;
    kind = GetKind();
    return kind;
}

void SymPolarVector::Simplify() { SimplifyPair(r_, theta_); }

void SymPolarVector::CollectVariables(OrderedSymScalarList& list) const
{
    theta_.CollectVariables(list);
    r_.CollectVariables(list);
}

void SymPolarVector::Substitute(const SymScalar& variable, const SymScalar& value, bool descend)
{
    SubstituteInPair(r_, theta_, variable, value, descend);
}

void SymPolarVector::Read(SCReadFile& file) { ReadPair(file, r_, theta_); }

void SymPolarVector::Write(SCWriteFile& file) const { WritePair(file, r_, theta_); }

void SymPolarVector::ResetSerialIds() { ResetPairSerialIds(r_, theta_); }

// The cached values of the numeric vector's length (0 below 1e-12 squared)
// and angle in [0, 2pi).
void SymPolarVector::SetNumericValues(SCReal vx, SCReal vy)
{
    const s_vector v(vx, vy);
    r_.SetCachedValue(v.Length());
    theta_.SetCachedValue(s_vector::GetAngle(v));
}
