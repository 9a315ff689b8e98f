// Symbolic circles: centre and radius with their implicit coefficients.
#include "engine/symgeom/SymCircle.h"

namespace {

// Holds a circle twice, as centre with radius and as stored coefficients, and rebuilds one side
// whenever the other is set. Construction runs forward through UpdateCoefficients, and
// SetCoefficients runs back through CenterRadiusFromCoefficients. The numeric and parametric
// conversions read only the centre and radius.
SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

}  // namespace

SymCircle::SymCircle() : SymCircle(Int(0), Int(0), Int(1)) {}

SymCircle::SymCircle(const SymScalar& cx, const SymScalar& cy, const SymScalar& r) : center_(cx, cy), radius_(r)
{
    UpdateCoefficients();
}

SymCircle SymCircle::ConstructCenterRadius(const SymVector& centre, const SymScalar& r)
{
    SymCircle circle;
    circle.center_ = SymPoint(centre);
    circle.radius_ = r;
    // The default constructor has already stored the unit circle's coefficients, so they must be
    // rebuilt once both new fields are in place.
    circle.UpdateCoefficients();
    return circle;
}

SymCircle SymCircle::ConstructFromVector3D(const SymVector3D& v) { return SymCircle(v.GetX(), v.GetY(), v.GetZ()); }

void SymCircle::SetCoefficients(const SymScalar& d, const SymScalar& e, const SymScalar& f)
{
    coefficientD_ = d;
    coefficientE_ = e;
    coefficientF_ = f;
    CenterRadiusFromCoefficients();
}

s_circle SymCircle::ToNumericCircle() const
{
    return s_circle::ConstructCenterRadius(center_.ToNumericPoint(), radius_.GetValue());
}

void SymCircle::GetParametricEquations(const SymScalar& t, SymScalar& x, SymScalar& y) const
{
    x = SymAdd(center_.GetX(), SymMultiply(radius_, SymCos(t, false)));
    y = SymAdd(center_.GetY(), SymMultiply(radius_, SymSin(t, false)));
}

void SymCircle::UpdateCoefficients()
{
    const SymScalar cx = center_.GetX();
    const SymScalar cy = center_.GetY();
    coefficientD_ = SymMultiply(Int(-2), cx);
    coefficientE_ = SymMultiply(Int(-2), cy);
    // Centre (3, 4) with radius 5 gives D = -6, E = -8 and F = 9 + 16 - 25 = 0. The radius enters
    // only as a square, so F does not record its sign.
    coefficientF_ = SymSubtract(SymAdd(SymMultiply(cx, cx), SymMultiply(cy, cy)), SymMultiply(radius_, radius_));
}

void SymCircle::CenterRadiusFromCoefficients()
{
    const SymScalar cx = SymDivide(SymNegate(coefficientD_), Int(2));
    const SymScalar cy = SymDivide(SymNegate(coefficientE_), Int(2));
    center_ = SymPoint(cx, cy);
    // D = -6, E = -8, F = 0 lead back to centre (3, 4) and radius sqrt(9 + 16 - 0) = 5.
    radius_ = SymSqrt(SymSubtract(SymAdd(SymPower(cx, Int(2)), SymPower(cy, Int(2))), coefficientF_));
}
