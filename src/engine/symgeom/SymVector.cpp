// Construction, geometry and free arithmetic of symbolic vectors and points.
#include "engine/symgeom/SymVector.h"

namespace {

// The double 2pi of the signed angle's range test.
constexpr double kTwoPi = 2 * 3.141592653589793;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// The exact symbolic 2pi that goes into results; the double kTwoPi serves only for comparing
// cached values.
SymScalar TwoPi() { return SymMultiply(SymPi(), Int(2)); }

// Guards the casts in Polar. A polar vector paired with any other kind counts as not polar and
// takes the component formulas.
bool BothPolar(const SymVector& a, const SymVector& b)
{
    return a.GetRepresentation().GetKind() == SymVectorRepresentation::Polar &&
           b.GetRepresentation().GetKind() == SymVectorRepresentation::Polar;
}

// An unchecked downcast, valid only once the kind is known to be Polar, so call it after BothPolar
// has returned true.
const SymPolarVector& Polar(const SymVector& v) { return static_cast<const SymPolarVector&>(v.GetRepresentation()); }

}  // namespace

// ---------------------------------------------------------------------------
// Construction

SymVector::SymVector() : representation_(std::make_unique<SymCartesianVector>()) {}

// The flag only selects the class; nothing at this level checks that x and y really have length 1.
SymVector::SymVector(const SymScalar& x, const SymScalar& y, bool unit)
    : representation_(unit ? std::make_unique<SymUnitVector>(x, y) : std::make_unique<SymCartesianVector>(x, y))
{
}

// The fallback for null keeps representation_ set, which the forwarding getters rely on because
// they dereference it unchecked.
SymVector::SymVector(std::unique_ptr<SymBaseVector> representation)
    : representation_(representation != nullptr ? std::move(representation) : std::make_unique<SymCartesianVector>())
{
}

// Declaring this copy constructor also suppresses the implicit move, so std::move on a SymVector
// still clones and never leaves a source without a representation.
SymVector::SymVector(const SymVector& other)
    : SymGeometry(other), SymExpressionObject(other), representation_(other.representation_->Clone())
{
}

SymVector& SymVector::operator=(const SymVector& other)
{
    // Cloning comes before any change to this object, so an exception from Clone leaves the old
    // value whole.
    std::unique_ptr<SymBaseVector> clone = other.representation_->Clone();
    SymGeometry::operator=(other);
    representation_ = std::move(clone);
    return *this;
}

SymVector::~SymVector() = default;

std::unique_ptr<SymExpressionObject> SymVector::NewFromRepresentation(std::unique_ptr<SymBaseVector> representation) const
{
    return std::make_unique<SymVector>(std::move(representation));
}

std::unique_ptr<SymExpressionObject> SymVector::NewFromXY(const SymScalar& x, const SymScalar& y) const
{
    return std::make_unique<SymVector>(x, y, false);
}

std::unique_ptr<SymExpressionObject> SymPoint::NewFromRepresentation(std::unique_ptr<SymBaseVector> representation) const
{
    // SymPoint has no constructor that adopts a representation, so a temporary vector adopts it
    // and the point then clones it.
    return std::make_unique<SymPoint>(SymVector(std::move(representation)));
}

std::unique_ptr<SymExpressionObject> SymPoint::NewFromXY(const SymScalar& x, const SymScalar& y) const
{
    return std::make_unique<SymPoint>(x, y);
}

std::unique_ptr<SymExpressionObject> SymVector::Clone() const { return std::make_unique<SymVector>(*this); }

// Needed beside the vector's Clone: the inherited one would build a plain SymVector and lose the
// point kind.
std::unique_ptr<SymExpressionObject> SymPoint::Clone() const { return std::make_unique<SymPoint>(*this); }

// ---------------------------------------------------------------------------
// Geometry

SymScalar SymVector::GetComponent(int index) const
{
    if (index == 0)
        return GetX();
    if (index == 1)
        return GetY();
    return Int(0);
}

SymVector SymVector::UnitNormal() const
{
    // Perpendicular returns a separate value, so normalising it in place leaves this vector
    // unchanged.
    SymVector normal = Perpendicular();
    normal.representation_->Normalize();
    return normal;
}

void SymVector::SetXY(const SymScalar& x, const SymScalar& y)
{
    // The new representation is built before the old one is released. A unit or polar vector
    // becomes Cartesian, and a reference taken earlier from GetRepresentation dangles.
    representation_ = std::make_unique<SymCartesianVector>(x, y);
}

SymScalar SymVector::GetMaxAbsComponent() const
{
    const SymScalar ax = SymAbs(GetX());
    const SymScalar ay = SymAbs(GetY());
    // The choice is made once, from the values cached now: x = -3 and y = 2 return the expression
    // abs(x), which is not chosen again if the values change later.
    return SCRealGreater(ay.GetValue(), ax.GetValue()) ? ay : ax;
}

s_point SymVector::ToNumericPoint() const { return s_point(GetX().GetValue(), GetY().GetValue()); }

s_vector SymVector::ToNumericVector() const { return s_vector(GetX().GetValue(), GetY().GetValue()); }

// angle -> angle + 2pi   when its cached value is negative
SymScalar SymVector::GetPositiveAngle(const SymVector& v)
{
    const SymScalar angle = v.GetAngle();
    // A cached -pi/2 becomes 3pi/2; zero is not below zero and stays as it is.
    return SCRealLess(angle.GetValue(), SCReal(0.0)) ? SymAdd(angle, TwoPi()) : angle;
}

SymScalar SymVector::SignedAngle(const SymVector& u, const SymVector& v)
{
    // The range depends on this branch. From (1, 0) to (0, -1) the component form gives atan2(-1,
    // 0) = -pi/2, while polar angles 0 and 3pi/2 give 3pi/2.
    if (!BothPolar(u, v))
        return SymATan2(Cross(u, v), Dot(u, v));
    // theta_v - theta_u, + 2pi when negative, - 2pi when above 2pi
    SymScalar angle = SymSubtract(Polar(v).GetTheta(), Polar(u).GetTheta());
    // At most one turn is added: angles 3pi/2 for u and pi/2 for v give -pi, then pi.
    if (SCRealLess(angle.GetValue(), SCReal(0.0)))
        angle = SymAdd(angle, TwoPi());
    // The test is strict, so a full turn of exactly 2pi is kept rather than reduced to zero.
    if (SCRealGreater(angle.GetValue(), SCReal(kTwoPi)))
        angle = SymSubtract(angle, TwoPi());
    return angle;
}

// ---------------------------------------------------------------------------
// Free arithmetic

SymVector SymVector::Sum(const SymVector& a, const SymVector& b)
{
    // Reading through GetX and GetY lets the operands have different representations. The result
    // is not marked unit, since a sum of unit vectors is in general not one.
    return SymVector(SymAdd(a.GetX(), b.GetX()), SymAdd(a.GetY(), b.GetY()), false);
}

SymVector SymVector::Difference(const SymVector& a, const SymVector& b)
{
    return SymVector(SymSubtract(a.GetX(), b.GetX()), SymSubtract(a.GetY(), b.GetY()), false);
}

void SymVector::AddInPlace(SymVector& a, const SymVector& b)
{
    // Both sums are computed before SetXY replaces the representation, so a and b may be the same
    // object. SubtractInPlace relies on the same order.
    a.SetXY(SymAdd(a.GetX(), b.GetX()), SymAdd(a.GetY(), b.GetY()));
}

void SymVector::SubtractInPlace(SymVector& a, const SymVector& b)
{
    a.SetXY(SymSubtract(a.GetX(), b.GetX()), SymSubtract(a.GetY(), b.GetY()));
}

SymScalar SymVector::Dot(const SymVector& a, const SymVector& b)
{
    // Works from lengths and angles directly: lengths 2 and 3 at pi/6 and pi/2 give 6 cos(pi/3) =
    // 3.
    if (BothPolar(a, b)) {
        const SymScalar lengths = SymMultiply(a.GetLength(), b.GetLength());
        return SymMultiply(lengths, SymCos(SymSubtract(Polar(b).GetTheta(), Polar(a).GetTheta()), false));
    }
    return SymAdd(SymMultiply(a.GetX(), b.GetX()), SymMultiply(a.GetY(), b.GetY()));
}

SymScalar SymVector::Cross(const SymVector& a, const SymVector& b)
{
    if (BothPolar(a, b)) {
        const SymScalar lengths = SymMultiply(a.GetLength(), b.GetLength());
        // The order b minus a matters here because sine is odd: swapping the angles flips the
        // sign, which is positive when b lies counterclockwise from a by less than pi.
        return SymMultiply(lengths, SymSin(SymSubtract(Polar(b).GetTheta(), Polar(a).GetTheta()), false));
    }
    return SymSubtract(SymMultiply(a.GetX(), b.GetY()), SymMultiply(a.GetY(), b.GetX()));
}

SymVector ScalarTimesVector(const SymScalar& k, const SymVector& v)
{
    return SymVector(SymMultiply(k, v.GetX()), SymMultiply(k, v.GetY()), false);
}

// Delegates so that both spellings build their products with the same factor order.
SymVector VectorTimesScalar(const SymVector& v, const SymScalar& k) { return ScalarTimesVector(k, v); }

SymVector VectorDivideScalar(const SymVector& v, const SymScalar& k)
{
    // k must be nonzero, as each component is divided by it.
    return SymVector(SymDivide(v.GetX(), k), SymDivide(v.GetY(), k), false);
}
