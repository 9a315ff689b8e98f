// Symbolic conics: construction, the coefficient algebra (access, equation,
// invariants of the conic matrix) and the queries on the geometry.
#include "engine/symgeom/SymEllipse.h"

#include "engine/symgeom/SolvingContext.h"
#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymDistances.h"
#include "symbolic/nodes/EqualRValue.h"

namespace {

// Builds conics from a geometry or from six coefficients and answers questions on either
// description. The factories fill the source side first and then derive the other, and
// geometryDefined_ remembers which side was the source. The invariants read the coefficients
// through the getters, which apply negated_, while the equation, the quadratic form and the
// geometry rebuilds use them as stored. Axis queries work from centre, vertex and second axis
// square alone. The circle's conversion to a conic and its equation are here too, sharing the same
// helpers.
SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SymScalar Mul(const SymScalar& a, const SymScalar& b) { return SymMultiply(a, b); }

SymScalar Square(const SymScalar& a) { return SymPower(a, Int(2)); }

SymScalar VariableX() { return SymScalar::ConstructVariableText(u"X", SCReal(1.0)); }

SymScalar VariableY() { return SymScalar::ConstructVariableText(u"Y", SCReal(1.0)); }

}  // namespace

// ---------------------------------------------------------------------------
// construction

SymEllipse::SymEllipse() : center_(Int(0), Int(0)), vertex_(Int(1), Int(0)), secondAxisSquare_(Int(1))
{
    UpdateCoefficients();
}

SymEllipse SymEllipse::ConstructDefault(SolvingContext* context)
{
    SymEllipse conic;
    conic.context_ = context;
    return conic;
}

SymEllipse SymEllipse::ConstructGeometry(SolvingContext* context, const SymPoint& center, const SymPoint& vertex,
                                         const SymScalar& secondAxisSquare, std::int32_t type)
{
    SymEllipse conic;
    conic.context_ = context;
    conic.center_ = center;
    conic.vertex_ = vertex;
    conic.secondAxisSquare_ = secondAxisSquare;
    conic.conicType_ = type;
    // Runs last because the coefficients are derived from the fields assigned above.
    // geometryDefined_ keeps its initial true, which marks the geometry as the source.
    conic.UpdateCoefficients();
    return conic;
}

SymEllipse SymEllipse::ConstructParabola(SolvingContext* context, const SymPoint& focus, const SymPoint& vertex)
{
    // The order of the points swaps: the parabola's vertex goes into the centre slot and its focus
    // into the vertex slot. The 1 only fills the second axis square.
    return ConstructGeometry(context, vertex, focus, Int(1), Parabola);
}

SymEllipse SymEllipse::ConstructCoefficients(SolvingContext* context, const SymScalar& c1, const SymScalar& c2,
                                             const SymScalar& c3, const SymScalar& c4, const SymScalar& c5,
                                             const SymScalar& c6)
{
    SymEllipse conic;
    conic.context_ = context;
    conic.SetCoefficients(c1, c2, c3, c4, c5, c6);
    // Marks the coefficients as the source, so that ReevaluateNumerics and ToggleFlipped will
    // rebuild the geometry of this conic instead of leaving it alone.
    conic.geometryDefined_ = false;
    conic.ClassifyFromCoefficients(c1, c2, c3, c4, c5, c6);
    return conic;
}

SymScalar SymEllipse::RootOfMagnitude(const SymScalar& k)
{
    // For k = -9 this builds sqrt(-k), with value 3. The branch is fixed when the expression is
    // built, from the value cached at that moment.
    return SCRealGreaterEqual(k.GetValue(), SCReal(0.0)) ? SymSqrt(k) : SymSqrt(SymNegate(k));
}

// ---------------------------------------------------------------------------
// coefficient access

SymScalar SymEllipse::Coefficient(int i) const
{
    const SymScalar& c = coefficients_[static_cast<std::size_t>(i)];
    // Negating all six changes no cofactor, each being a sum of products of two coefficients, but
    // it flips the sign of the determinant, whose products have three.
    return negated_ ? SymNegate(c) : c;
}

void SymEllipse::GetRawCoefficients(SymScalar& c1, SymScalar& c2, SymScalar& c3, SymScalar& c4, SymScalar& c5,
                                    SymScalar& c6) const
{
    c1 = coefficients_[0];
    c2 = coefficients_[1];
    c3 = coefficients_[2];
    c4 = coefficients_[3];
    c5 = coefficients_[4];
    c6 = coefficients_[5];
}

void SymEllipse::SetCoefficients(SymScalar c1, SymScalar c2, SymScalar c3, SymScalar c4, SymScalar c5,
                                 SymScalar c6)
{
    // The parameters are the method's own copies, so a caller may pass this conic's coefficients
    // in another order without one overwriting another. Type and geometry stay as they were until
    // the caller rebuilds them.
    coefficients_ = {std::move(c1), std::move(c2), std::move(c3), std::move(c4), std::move(c5), std::move(c6)};
}

SymbolicVariableManager* SymEllipse::GetManager() const
{
    return context_ != nullptr ? context_->GetVariableManager() : nullptr;
}

SymScalar SymEllipse::Consolidate(const SymScalar& expression) const
{
    SymbolicVariableManager* manager = GetManager();
    return manager != nullptr ? manager->MakeIntermediate(expression, 0) : expression;
}

void SymEllipse::GetQuadraticForm(SymQuadraticForm& form) const
{
    form = SymQuadraticForm::Construct(context_, coefficients_[0], coefficients_[1], coefficients_[2],
                                       coefficients_[3], coefficients_[4], coefficients_[5]);
}

SymScalar SymEllipse::GetEquation() const
{
    const SymScalar x = VariableX();
    const SymScalar y = VariableY();
    const SymScalar two = Int(2);
    SymScalar lhs = Mul(Mul(coefficients_[0], x), x);
    lhs.AddAssign(Mul(Mul(coefficients_[1], y), y));
    // The mixed and linear coefficients are stored halved, hence the factor two here and below: a
    // stored c4 of -3 appears as -6 X.
    lhs.AddAssign(Mul(Mul(Mul(two, coefficients_[2]), x), y));
    lhs.AddAssign(Mul(Mul(two, coefficients_[3]), x));
    lhs.AddAssign(Mul(Mul(two, coefficients_[4]), y));
    lhs.AddAssign(coefficients_[5]);
    return SymScalar(new EqualRValue(lhs, Int(0)), SCReal(0.0));
}

// ---------------------------------------------------------------------------
// invariants of the conic matrix

// A E^2 + B D^2 + C^2 F - A B F - 2 C D E
SymScalar SymEllipse::GetNegatedDeterminant() const
{
    const SymScalar A = GetCoefficientA(), B = GetCoefficientB(), C = GetCoefficientC();
    const SymScalar D = GetCoefficientD(), E = GetCoefficientE(), F = GetCoefficientF();
    // For a circle with centre (3, 4) and radius 5, A = B = 1, C = 0, D = -3, E = -4, F = 0, and
    // the sum is 16 - 0 - 0 + 9 + 0 = 25, the squared radius.
    SymScalar r = SymSubtract(Mul(Mul(A, E), E), Mul(Mul(A, B), F));
    r = SymSubtract(r, Mul(Mul(Mul(Int(2), E), D), C));
    r = SymAdd(r, Mul(Mul(B, D), D));
    return SymAdd(r, Mul(Mul(C, C), F));
}

SymScalar SymEllipse::GetDiscriminantRoot() const
{
    const SymScalar A = GetCoefficientA(), B = GetCoefficientB(), C = GetCoefficientC();
    // Without a mixed term the eigenvalues are A and B themselves, so their distance needs no
    // root: A = 1, B = 4 gives B - A = 3.
    if (C.IsZero())
        return SCRealGreater(A.GetValue(), B.GetValue()) ? SymSubtract(A, B) : SymSubtract(B, A);
    // A = B = 2 and C = 1 give sqrt(4 + 0) = 2, the distance between the eigenvalues 3 and 1.
    return SymSqrt(SymAdd(Mul(Int(4), Square(C)), Square(SymSubtract(A, B))));
}

// B F - E^2
SymScalar SymEllipse::GetCofactor11() const
{
    const SymScalar B = GetCoefficientB(), E = GetCoefficientE(), F = GetCoefficientF();
    // Both products must vanish for the shortcut. With F zero but E not, -E^2 remains and the full
    // expression is built.
    if (F.IsZero() && E.IsZero())
        return Int(0);
    return SymSubtract(Mul(B, F), Square(E));
}

// F A - D^2
SymScalar SymEllipse::GetCofactor22() const
{
    const SymScalar A = GetCoefficientA(), D = GetCoefficientD(), F = GetCoefficientF();
    if (F.IsZero() && D.IsZero())
        return Int(0);
    return SymSubtract(Mul(F, A), Square(D));
}

// D E - C F
SymScalar SymEllipse::GetCofactor12() const
{
    const SymScalar C = GetCoefficientC(), D = GetCoefficientD(), E = GetCoefficientE(), F = GetCoefficientF();
    // Each product needs one zero factor of its own: D = 0 and F = 0 are enough whatever C and E
    // hold, whereas D = E = 0 alone still leaves -C F.
    if ((D.IsZero() || E.IsZero()) && (C.IsZero() || F.IsZero()))
        return Int(0);
    return SymSubtract(Mul(D, E), Mul(C, F));
}

// C E - B D
SymScalar SymEllipse::GetCofactor13() const
{
    const SymScalar B = GetCoefficientB(), C = GetCoefficientC(), D = GetCoefficientD(), E = GetCoefficientE();
    if ((C.IsZero() || E.IsZero()) && (B.IsZero() || D.IsZero()))
        return Int(0);
    return SymSubtract(Mul(C, E), Mul(B, D));
}

// C D - A E
SymScalar SymEllipse::GetCofactor23() const
{
    const SymScalar A = GetCoefficientA(), C = GetCoefficientC(), D = GetCoefficientD(), E = GetCoefficientE();
    if ((C.IsZero() || D.IsZero()) && (A.IsZero() || E.IsZero()))
        return Int(0);
    return SymSubtract(Mul(C, D), Mul(A, E));
}

// A B - C^2
SymScalar SymEllipse::GetCofactor33() const
{
    const SymScalar A = GetCoefficientA(), B = GetCoefficientB(), C = GetCoefficientC();
    // Positive for an ellipse, negative for a hyperbola and zero for a parabola; x^2 - y^2 gives
    // -1.
    return SymSubtract(Mul(A, B), Square(C));
}

// ---------------------------------------------------------------------------
// queries and updates

void SymEllipse::GetSemiAxes(SymScalar& a, SymScalar& b) const
{
    a = SymDistanceBetweenPoints(center_, vertex_);
    // The sign of b carries the kind of conic: a second axis square of 9 gives 3, and -9 gives -3.
    b = SCRealGreaterEqual(secondAxisSquare_.GetValue(), SCReal(0.0))
            ? SymSqrt(secondAxisSquare_)
            : SymNegate(SymSqrt(SymNegate(secondAxisSquare_)));
}

void SymEllipse::GetArea(SymScalar& area) const
{
    SymScalar a, b;
    GetSemiAxes(a, b);
    area = Mul(Mul(SymPi(), a), b);
}

void SymEllipse::GetAxesAndOrientation(SymScalar& a, SymScalar& b, SymScalar& cosine, SymScalar& sine) const
{
    a = SymDistanceBetweenPoints(center_, vertex_);
    // Here the type, not the sign of the stored square, decides on the negation, so the square
    // must have the sign that belongs to the type.
    b = conicType_ == Hyperbola ? SymSqrt(SymNegate(secondAxisSquare_)) : SymSqrt(secondAxisSquare_);
    const SymVector d = SymVector::Difference(vertex_, center_);
    // Centre (1, 1) and vertex (4, 5) give d = (3, 4) and a = 5, so the cosine is 0.6 and the sine
    // 0.8. Centre and vertex must differ, since a is the divisor.
    cosine = SymDivide(d.GetX(), a);
    sine = SymDivide(d.GetY(), a);
}

void SymEllipse::SetConicType(std::int32_t type)
{
    if (type == conicType_)
        return;
    conicType_ = type;
    RecomputeGeometryForType(type);
    // Any cached foci belong to the geometry just replaced.
    fociCached_ = false;
}

void SymEllipse::RecomputeGeometryForType(std::int32_t type)
{
    const std::array<SymScalar, 6> c = coefficients_;
    // The type is imposed by the caller here, whereas RecomputeGeometryFromCoefficients lets the
    // coefficients decide it.
    CentralGeometryFromCoefficients(type, c[0], c[1], c[2], c[3], c[4], c[5]);
}

void SymEllipse::RecomputeGeometryFromCoefficients()
{
    const std::array<SymScalar, 6> c = coefficients_;
    ClassifyFromCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
}

void SymEllipse::ReevaluateNumerics()
{
    // The coefficients come first because the rebuild below takes its sign choices and the type
    // from their cached values.
    for (SymScalar& c : coefficients_)
        c.ReevaluateNumeric();
    if (!geometryDefined_)
        RecomputeGeometryFromCoefficients();
}

void SymEllipse::ToggleFlipped()
{
    if (geometryDefined_)
        return;
    // The flag has to change before the rebuild, which places the first axis end by it. A second
    // call restores the former side.
    flipped_ = !flipped_;
    RecomputeGeometryFromCoefficients();
}

// ---------------------------------------------------------------------------
// the circle as a conic

SymEllipse SymCircle::ToSymEllipse(SolvingContext* context) const
{
    const SymScalar two = Int(2);
    // The circle's D and E are whole linear coefficients and the conic keeps halves, so D = -6 is
    // passed as -3. The result counts as defined by its coefficients.
    return SymEllipse::ConstructCoefficients(context, Int(1), Int(1), Int(0), SymDivide(coefficientD_, two),
                                             SymDivide(coefficientE_, two), coefficientF_);
}

SymScalar SymCircle::GetEquation() const
{
    const SymScalar x = VariableX();
    const SymScalar y = VariableY();
    SymScalar sum = SymAdd(Mul(x, x), Mul(y, y));
    sum = SymAdd(sum, Mul(coefficientD_, x));
    sum = SymAdd(sum, Mul(coefficientE_, y));
    // With centre (3, 4) and radius 5 the sum is 0 at the rim point (0, 0) and 9 + 16 - 18 - 32 +
    // 0 = -25 at the centre, so it is negative inside.
    return SymAdd(sum, coefficientF_);
}
