// Symbolic conics: type and geometry from the coefficients, the parabola's
// vertex and focus, the exact foci, and the numeric conic in both
// directions.
#include "engine/symgeom/SymEllipse.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/symgeom/SolvingContext.h"
#include "engine/symgeom/SymLine.h"
#include "numeric/NumericTolerances.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SymScalar Half() { return SymScalar(RVRational::ConstructFromInts(1, 2)); }

SymScalar Mul(const SymScalar& a, const SymScalar& b) { return SymMultiply(a, b); }

SymScalar Square(const SymScalar& a) { return SymPower(a, Int(2)); }

bool ValueLess(const SymScalar& a, double b) { return SCRealLess(a.GetValue(), SCReal(b)); }

bool ValueGreater(const SymScalar& a, const SymScalar& b) { return SCRealGreater(a.GetValue(), b.GetValue()); }

// Differences of values at most this far from zero, relative to the terms
// they come from, are rounding errors.
constexpr double kRoundingOnly = 1e-12;

// The tolerance of the numeric conic analysis for a vanishing c1 c2 - c3^2
// once the quadratic part is normalised.
constexpr double kParabolaTolerance = 1e-8;

// Whether c1 c2 - c3^2 is negligible, judged as the numeric conics judge
// it: on the equation divided by the largest of |c1|, |c2|, |c3|, so that
// the same conic gets the same type at every scale (a circle of radius 100,
// x^2/10000 + y^2/10000 = 1, is no parabola).
bool IsParabolicByValue(const SymScalar& c1, const SymScalar& c2, const SymScalar& c3)
{
    SCReal a = c1.GetValue(), b = c2.GetValue(), c = c3.GetValue();
    SCReal m = SCRealAbs(a);
    for (const SCReal& x : {SCRealAbs(b), SCRealAbs(c)})
        if (SCRealGreater(x, m))
            m = x;
    if (SCRealGreater(m, SCReal(0.0)) && IsFiniteNumber(m)) {
        const SCReal k(1.0 / m.value);
        a = a * k;
        b = b * k;
        c = c * k;
    }
    return SCRealLess(SCRealAbs(a * b - c * c), SCReal(kParabolaTolerance));
}

// The largest of |c1|, |c2|, |c3| by value: the size of the quadratic part.
SCReal QuadraticSize(const SymScalar& c1, const SymScalar& c2, const SymScalar& c3)
{
    SCReal m = SCRealAbs(c1.GetValue());
    for (const SymScalar* c : {&c2, &c3})
        if (SCRealGreater(SCRealAbs(c->GetValue()), m))
            m = SCRealAbs(c->GetValue());
    return m;
}

// A conic's equation keeps its curve when multiplied by a positive number.
// The coefficients are brought to a quadratic part of about unit size by
// an exact power of two when they are far from it, so that the cached
// values of what is derived from them stay clear of the extended reals'
// 1e-12 bands (a conic 0.1 across through five points has coefficients of
// about 1e-8, and c1 c2 - c3^2 of about 1e-16). Powers of two scale the
// cached values without rounding; conics of ordinary size are left alone.
bool ScaleToUnitSize(std::array<SymScalar*, 6> c)
{
    const SCReal m = QuadraticSize(*c[0], *c[1], *c[2]);
    if (!SCRealGreater(m, SCReal(0.0)) || !IsFiniteNumber(m))
        return false;
    const int exponent = std::ilogb(m.value);
    if (std::abs(exponent) <= 10)
        return false;
    const SymScalar factor = SymPower(Int(2), Int(-exponent));
    for (SymScalar* x : c)
        *x = Mul(*x, factor);
    return true;
}

// |x| is at most `relative` times |size| by value: a difference that is zero
// but for rounding.
bool NegligibleAgainst(const SymScalar& x, const SCReal& size, double relative)
{
    return SCRealLessEqual(SCRealAbs(x.GetValue()), SCReal(relative) * SCRealAbs(size));
}

// The meeting point of two lines by Cramer's rule, for a conic that has
// no solving context to ask.
SymPoint IntersectWithoutContext(const SymLine& first, const SymLine& second)
{
    const SymScalar a1 = first.GetNormalX(), b1 = first.GetNormalY(), c1 = first.GetOffset();
    const SymScalar a2 = second.GetNormalX(), b2 = second.GetNormalY(), c2 = second.GetOffset();
    const SymScalar det = SymSubtract(Mul(a1, b2), Mul(a2, b1));
    return SymPoint(SymDivide(SymSubtract(Mul(b1, c2), Mul(b2, c1)), det),
                    SymDivide(SymSubtract(Mul(a2, c1), Mul(a1, c2)), det));
}

// p - ((n . p + c) / (n . n)) n, likewise without a context.
SymPoint ProjectWithoutContext(const SymPoint& point, const SymLine& line)
{
    const SymVector n = line.GetNormal();
    const SymScalar k = SymDivide(SymAdd(SymVector::Dot(n, point), line.GetOffset()), SymVector::Dot(n, n));
    return SymPoint(SymVector::Difference(point, ScalarTimesVector(k, n)));
}

SymVector Normalized(const SymVector& v) { return VectorDivideScalar(v, v.GetLength()); }

// The cached values of the vector's components, set through its
// representation.
void SetPointValues(SymPoint& p, const s_point& value)
{
    std::unique_ptr<SymBaseVector> representation = p.GetRepresentation().Clone();
    representation->SetNumericValues(value.x, value.y);
    p = SymPoint(SymVector::ConstructAdopt(std::move(representation)));
}

// (m + X) / m6 on the side where the numeric focus p1 lies, (m - X) / m6
// for the other.
void OrderedCoordinates(SCReal numericDifference, const SymScalar& m, const SymScalar& offset,
                        const SymScalar& m6, SymScalar& first, SymScalar& second)
{
    const SymScalar plus = SymDivide(SymAdd(m, offset), m6);
    const SymScalar minus = SymDivide(SymSubtract(m, offset), m6);
    const bool plusFirst = SCRealGreater(numericDifference * m6.GetValue(), SCReal(0.0));
    first = plusFirst ? plus : minus;
    second = plusFirst ? minus : plus;
}

}  // namespace

// ---------------------------------------------------------------------------
// type and geometry

void SymEllipse::ClassifyFromCoefficients(SymScalar c1, SymScalar c2, SymScalar c3, SymScalar c4, SymScalar c5,
                                          SymScalar c6)
{
    if (IsParabolicByValue(c1, c2, c3)) {
        conicType_ = Parabola;
        ParabolaGeometryFromCoefficients(c1, c2, c3, c4, c5, c6);
        return;
    }
    const SCReal d = c1.GetValue() * c2.GetValue() - c3.GetValue() * c3.GetValue();
    conicType_ = SCRealLess(d, SCReal(0.0)) ? Hyperbola : Ellipse;
    CentralGeometryFromCoefficients(conicType_, c1, c2, c3, c4, c5, c6);
}

bool SymEllipse::CentralGeometryFromCoefficients(std::int32_t type, SymScalar c1, SymScalar c2, SymScalar c3,
                                                 SymScalar c4, SymScalar c5, SymScalar c6)
{
    if (type == Parabola)
        return ParabolaGeometryFromCoefficients(c1, c2, c3, c4, c5, c6);
    ScaleToUnitSize({&c1, &c2, &c3, &c4, &c5, &c6});
    const SymScalar two = Int(2);
    const SymScalar det = Consolidate(SymSubtract(Mul(c1, c2), Mul(c3, c3)));
    const SymScalar x0 = Consolidate(SymDivide(SymSubtract(Mul(c3, c5), Mul(c2, c4)), det));
    const SymScalar y0 = Consolidate(SymDivide(SymSubtract(Mul(c3, c4), Mul(c1, c5)), det));
    center_ = SymPoint(x0, y0);
    // S: the distance between the eigenvalues of ((c1, c3), (c3, c2)).
    const SymScalar S = Consolidate(
        SymSqrt(SymSubtract(SymAdd(SymAdd(Mul(c1, c1), Mul(c2, c2)), Mul(Mul(Int(4), c3), c3)), Mul(Mul(two, c1), c2))));
    SymVector u(Int(1), Int(0));
    SymScalar lambda1 = c1;
    SymScalar lambda2 = c2;
    if (!c3.IsZero()) {
        lambda1 = SymDivide(SymAdd(SymAdd(c1, c2), S), two);
        lambda2 = SymDivide(SymSubtract(SymAdd(c1, c2), S), two);
        u = MajorAxisDirection(c1, c2, c3, S);
    }
    // The value of the equation at the centre.
    const SymScalar valueAtCenter = Consolidate(SymAdd(c6, SymAdd(Mul(c4, x0), Mul(c5, y0))));
    SymScalar aSquare = SymDivide(SymNegate(valueAtCenter), lambda1);
    SymScalar bSquare = SymDivide(SymNegate(valueAtCenter), lambda2);
    const SymVector p(SymNegate(u.GetY()), u.GetX());
    // The first axis is the major (ellipse) or transverse (hyperbola) one; a
    // curve without real points gets positive squares.
    if (ValueLess(aSquare, -1e-12)) {
        aSquare = SymNegate(aSquare);
        if (ValueLess(bSquare, -1e-12)) {
            bSquare = SymNegate(bSquare);
        } else {
            std::swap(aSquare, bSquare);
            u = p;
        }
    } else if (ValueGreater(bSquare, aSquare)) {
        std::swap(aSquare, bSquare);
        u = p;
    }
    const SymVector axis = ScalarTimesVector(SymSqrt(aSquare), u);
    vertex_ = SymPoint(flipped_ ? SymVector::Difference(center_, axis) : SymVector::Sum(center_, axis));
    secondAxisSquare_ = bSquare;
    if (type == Hyperbola && SCRealGreater(bSquare.GetValue(), SCReal(0.0)))
        secondAxisSquare_ = SymNegate(bSquare);
    return true;
}

// The unit eigenvector of ((c1, c3), (c3, c2)) for its larger eigenvalue
// (c1 + c2 + S) / 2, S = sqrt((c1 - c2)^2 + 4 c3^2), oriented with y >= 0 as
// (t, 1) normalised is, t = ((c1 - c2) + S) / (2 c3). That t divides by c3,
// which may be an expression that is zero at its values (coefficients in
// variables, an ellipse turned onto the axes); its other form
// 2 c3 / ((c2 - c1) + S) cancels when c1 > c2. So the form is chosen by
// value: for c1 < c2, (t, 1) with the second form of t, and for c1 >= c2,
// (1, s) with s = 1 / t = 2 c3 / ((c1 - c2) + S), turned to y >= 0 by the
// sign of c3. Each is exact wherever its denominator is not zero, which
// the choice guarantees at the current values. A quadratic part that is a
// multiple of the identity at its values (a circle) has every direction as
// an axis: (1, 0).
SymVector SymEllipse::MajorAxisDirection(const SymScalar& c1, const SymScalar& c2, const SymScalar& c3,
                                         const SymScalar& S) const
{
    const SymScalar two = Int(2);
    const bool firstLarger = SCRealGreaterEqual(c1.GetValue(), c2.GetValue());
    const SymScalar denominator = firstLarger ? SymAdd(SymSubtract(c1, c2), S) : SymAdd(SymSubtract(c2, c1), S);
    if (NegligibleAgainst(denominator, QuadraticSize(c1, c2, c3), kRoundingOnly))
        return SymVector(Int(1), Int(0));
    const SymScalar t = Consolidate(SymDivide(Mul(c3, two), denominator));
    if (!firstLarger)
        return Normalized(SymVector(t, Int(1)));
    const SymVector w = SCRealLess(c3.GetValue(), SCReal(0.0)) ? SymVector(Int(-1), SymNegate(t))
                                                                : SymVector(Int(1), t);
    return Normalized(w);
}

// The quadratic part A x^2 + 2 C x y + B y^2 is the square (a x + b y)^2;
// the conic is (a x + b y + t0)^2 + (p x + q y + F - t0^2) = 0, the square
// of the distance to the axis against the distance to the vertex tangent.
bool SymEllipse::ParabolaGeometryFromCoefficients(SymScalar A, SymScalar B, SymScalar C, SymScalar D, SymScalar E,
                                                  SymScalar F)
{
    ScaleToUnitSize({&A, &B, &C, &D, &E, &F});
    // The sign is normalised by A + B, which a parabola never has near zero:
    // -y^2 + x = 0 is a parabola as much as y^2 - x = 0.
    if (ValueLess(SymAdd(A, B), 0.0)) {
        for (SymScalar* c : {&A, &B, &C, &D, &E, &F})
            *c = SymNegate(*c);
    }
    // (a x + b y)^2 is the quadratic part, A = a^2, B = b^2, C = a b: the
    // root of the larger square, the other as C over it. Taken so, a and b
    // follow the variables through C = 0; the sign of C read at the figure
    // (b = -sqrt(B) for C < 0) held only on one side of it, so a parabola
    // whose axis lay near a coordinate axis, given by coefficients (a conic
    // mapped by a transformation), had points at a parameter off its
    // equation once the variables moved.
    const bool byA = !SCRealLess(A.GetValue(), B.GetValue());
    if (ValueLess(byA ? B : A, 0.0) || !SCRealGreater((byA ? A : B).GetValue(), SCReal(0.0)))
        return false;
    const SymScalar two = Int(2);
    const SymScalar a = byA ? SymSqrt(A) : SymDivide(C, SymSqrt(B));
    const SymScalar b = byA ? SymDivide(C, a) : SymSqrt(B);
    const SymScalar sum = SymAdd(A, B);
    const SymScalar t0 = Consolidate(SymDivide(SymAdd(Mul(a, D), Mul(b, E)), sum));
    const SymLine axis = SymLine::ConstructABC(a, b, t0, false);
    const SymScalar p = SymDivide(Mul(two, SymSubtract(Mul(B, D), Mul(C, E))), sum);
    const SymScalar q = SymDivide(Mul(two, SymSubtract(Mul(A, E), Mul(C, D))), sum);
    const SymLine tangent = SymLine::ConstructABC(p, q, SymSubtract(F, SymPower(t0, two)), false);
    center_ = context_ != nullptr ? context_->IntersectLines(tangent, axis) : IntersectWithoutContext(tangent, axis);
    const SymScalar k =
        Consolidate(SymDivide(Mul(two, SymSubtract(Mul(a, E), Mul(b, D))), SymPower(sum, two)));
    const SymVector u(SymNegate(b), a);
    vertex_ = SymPoint::ConstructFromVector(
        SymVector::Difference(center_, VectorTimesScalar(u, SymDivide(k, Int(4)))));
    return true;
}

SymPoint SymEllipse::GetCoVertex() const
{
    const SymVector n = SymVector::Difference(vertex_, center_).UnitNormal();
    return SymPoint(SymVector::Sum(center_, ScalarTimesVector(RootOfMagnitude(secondAxisSquare_), n)));
}

// ---------------------------------------------------------------------------
// numeric conics

void SymEllipse::ToNumericEllipse(s_ellipse& out) const
{
    if (geometryDefined_) {
        out = s_ellipse::ConstructFromAxes(center_.ToNumericPoint(), vertex_.ToNumericPoint(),
                                           GetCoVertex().ToNumericPoint(), conicType_);
        return;
    }
    out = s_ellipse::ConstructFromCoefficients(GetCoefficientA().GetValue(), GetCoefficientB().GetValue(),
                                               GetCoefficientC().GetValue(), GetCoefficientD().GetValue(),
                                               GetCoefficientE().GetValue(), GetCoefficientF().GetValue());
    if (flipped_)
        out.FlipOrientation();
}

void SymEllipse::SetNumericValues(const s_ellipse& numeric, bool matchScale)
{
    SetPointValues(center_, numeric.GetCenter());
    SetPointValues(vertex_, numeric.GetFirstAxisEnd());
    const SCReal b = (numeric.GetCoVertex() - numeric.GetCenter()).Length();
    SCReal k = SCRealMultiply(b, b);
    if (conicType_ == Hyperbola)
        k = k.Negated();
    secondAxisSquare_.SetCachedValue(k);
    std::array<SCReal, 6> n;
    numeric.GetCoefficients(n[0], n[1], n[2], n[3], n[4], n[5]);
    if (matchScale) {
        // The ratio is taken at the first coefficient that is clear of zero
        // on both sides, relative to the largest coefficient of its side: a
        // small conic's coefficients are all tiny.
        SCReal largestNumeric(0.0), largestStored(0.0);
        for (std::size_t i = 0; i < 6; ++i) {
            if (SCRealGreater(SCRealAbs(n[i]), largestNumeric))
                largestNumeric = SCRealAbs(n[i]);
            if (SCRealGreater(SCRealAbs(coefficients_[i].GetValue()), largestStored))
                largestStored = SCRealAbs(coefficients_[i].GetValue());
        }
        for (std::size_t i = 0; i < 6; ++i) {
            const SCReal s = coefficients_[i].GetValue();
            if (SCRealLess(SCRealAbs(n[i]), SCReal(1e-8) * largestNumeric) ||
                SCRealLess(SCRealAbs(s), SCReal(1e-8) * largestStored) || !SCRealGreater(SCRealAbs(n[i]), SCReal(0.0)) ||
                !IsFiniteNumber(n[i]) || !IsFiniteNumber(s))
                continue;
            // A plain quotient: the extended reals' reciprocal is infinite
            // below 1e-12.
            const SCReal r(s.value / n[i].value);
            for (SCReal& x : n)
                x = SCRealMultiply(x, r);
            break;
        }
    }
    for (std::size_t i = 0; i < 6; ++i)
        coefficients_[i].SetNumericValue(n[i]);
}

// ---------------------------------------------------------------------------
// foci

// sqrt(a^2 - b^2), the centre-to-focus distance of an ellipse; 0 for a
// circle, where a^2 - b^2 is at most rounding: its root would put the foci
// about 1e-8 a apart.
SymScalar SymEllipse::FocalDistance(const SymScalar& aSquare, const SymScalar& bSquare) const
{
    const SymScalar difference = SymSubtract(aSquare, bSquare);
    const SCReal size = SCRealAbs(aSquare.GetValue()) + SCRealAbs(bSquare.GetValue());
    if (NegligibleAgainst(difference, size, kRoundingOnly))
        return Int(0);
    return Consolidate(SymSqrt(difference));
}

void SymEllipse::GetFoci(SymPoint& f1, SymPoint& f2, const s_point& p1, const s_point& p2)
{
    if (!geometryDefined_) {
        ExactFociFromCoefficients(f1, f2, p1, p2);
        return;
    }
    if (conicType_ == Parabola) {
        f1 = center_;
        f2 = vertex_;
        return;
    }
    const SymVector d = SymVector::Difference(vertex_, center_);
    SymScalar aSquare = Consolidate(SymVector::Dot(d, d));
    SymScalar k = secondAxisSquare_;
    SymVector u = Normalized(d);
    SymScalar q = Int(0);
    if (conicType_ == Ellipse) {
        // The major axis may be the second one.
        if (ValueGreater(k, aSquare)) {
            std::swap(aSquare, k);
            u = u.Perpendicular();
        }
        q = FocalDistance(aSquare, k);
    } else if (conicType_ == Hyperbola) {
        q = Consolidate(SymSqrt(SymSubtract(aSquare, k)));
    }
    const SymVector offset = ScalarTimesVector(q, u);
    f1 = SymPoint(SymVector::Difference(center_, offset));
    f2 = SymPoint(SymVector::Sum(center_, offset));
}

// Puts back the stored coefficients and the sign flag that the foci
// routine changes while it reads the equation, on every way out.
class SymEllipse::ReadingGuard {
public:
    explicit ReadingGuard(SymEllipse& conic) : conic_(conic), coefficients_(conic.coefficients_), negated_(conic.negated_) {}
    ~ReadingGuard()
    {
        conic_.coefficients_ = coefficients_;
        conic_.negated_ = negated_;
    }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;

private:
    SymEllipse& conic_;
    std::array<SymScalar, 6> coefficients_;
    bool negated_;
};

void SymEllipse::ExactFociFromCoefficients(SymPoint& f1, SymPoint& f2, const s_point& p1, const s_point& p2)
{
    const ReadingGuard guard(*this);
    // The equation is read at about unit size (see ScaleToUnitSize) and with
    // a determinant <= 0.
    std::array<SymScalar*, 6> stored;
    for (std::size_t i = 0; i < 6; ++i)
        stored[i] = &coefficients_[i];
    ScaleToUnitSize(stored);
    SymScalar delta = GetNegatedDeterminant();
    if (ValueLess(delta, 0.0)) {
        delta = SymNegate(delta);
        negated_ = !negated_;
    }
    delta = Consolidate(delta);
    const SymScalar s = Consolidate(GetDiscriminantRoot());
    const SymScalar A = GetCoefficientA(), B = GetCoefficientB(), C = GetCoefficientC();
    const SymScalar D = GetCoefficientD(), E = GetCoefficientE(), F = GetCoefficientF();
    const SymScalar h = Half();
    if (conicType_ == Ellipse || conicType_ == Hyperbola) {
        const SymScalar m4 = Consolidate(GetCofactor13());
        const SymScalar m5 = Consolidate(GetCofactor23());
        const SymScalar m6 = Consolidate(GetCofactor33());
        // The focal offsets from the centre, times m6.
        // A factor that is zero but for rounding (a circle) gives 0, not the
        // root of the rounding error.
        const SCReal size = QuadraticSize(A, B, C);
        const auto offset = [&](const SymScalar& factor, const SymScalar& half) {
            if (NegligibleAgainst(factor, size, kRoundingOnly))
                return Int(0);
            return Consolidate(SymSqrt(Mul(Mul(delta, factor), half)));
        };
        SymScalar X = Int(0), Y = Int(0);
        if (C.IsZero()) {
            if (ValueGreater(A, B))
                Y = offset(SymSubtract(A, B), Int(1));
            else
                X = offset(SymSubtract(B, A), Int(1));
        } else {
            X = offset(SymSubtract(SymAdd(s, B), A), h);
            Y = offset(SymAdd(SymSubtract(s, B), A), h);
            // Two roots lose the sign of C: where the axes turn through the
            // coordinate directions the foci would land mirrored. X Y =
            // delta |C|, so the smaller offset is taken as delta C over the
            // larger one, signed to agree at the figure.
            if (!X.IsZero() && !Y.IsZero()) {
                const bool xLarger = SCRealGreater(SCRealAbs(X.GetValue()), SCRealAbs(Y.GetValue()));
                const SymScalar& larger = xLarger ? X : Y;
                SymScalar smaller = SymDivide(Mul(delta, C), larger);
                if (SCRealLess(smaller.GetValue(), SCReal(0.0)))
                    smaller = SymNegate(smaller);
                (xLarger ? Y : X) = Consolidate(smaller);
            }
        }
        SymScalar x1, x2, y1, y2;
        OrderedCoordinates(p1.x - p2.x, m4, X, m6, x1, x2);
        OrderedCoordinates(p1.y - p2.y, m5, Y, m6, y1, y2);
        f1 = SymPoint(x1, y1);
        f2 = SymPoint(x2, y2);
    } else if (conicType_ == Parabola) {
        if (B.IsZero() && C.IsZero()) {
            // Axis parallel to the y axis.
            const SymScalar twoAE = Mul(Mul(Int(2), A), E);
            const SymScalar xv = SymDivide(SymNegate(D), A);
            const SymScalar yv = SymSubtract(SymDivide(Square(D), twoAE), SymDivide(F, Mul(Int(2), E)));
            f1 = SymPoint(xv, yv);
            f2 = SymPoint(xv, SymSubtract(yv, SymDivide(Square(E), twoAE)));
        } else {
            const SymScalar m1 = Consolidate(GetCofactor11());
            const SymScalar m2 = Consolidate(GetCofactor22());
            const SymScalar m3 = Consolidate(GetCofactor12());
            const SymScalar m4 = Consolidate(GetCofactor13());
            const SymScalar m5 = Consolidate(GetCofactor23());
            const SymScalar N = SymAdd(Square(m4), Square(m5));
            const SymPoint focus(SymDivide(SymAdd(Mul(m3, m5), Mul(Mul(SymSubtract(m1, m2), m4), h)), N),
                                 SymDivide(SymAdd(Mul(m3, m4), Mul(Mul(SymSubtract(m2, m1), m5), h)), N));
            const SymLine directrix = SymLine::ConstructABC(m4, m5, Mul(SymNegate(SymAdd(m1, m2)), h), false);
            const SymPoint foot = context_ != nullptr ? context_->ProjectPointOnLine(focus, directrix)
                                                      : ProjectWithoutContext(focus, directrix);
            f1 = SymPoint(ScalarTimesVector(h, SymVector::Sum(foot, focus)));
            f2 = focus;
        }
    }
}

void SymEllipse::ComputeFociCache()
{
    s_ellipse numeric = s_ellipse::ConstructFromCoefficients(
        GetCoefficientA().GetValue(), GetCoefficientB().GetValue(), GetCoefficientC().GetValue(),
        GetCoefficientD().GetValue(), GetCoefficientE().GetValue(), GetCoefficientF().GetValue());
    if (flipped_)
        numeric.FlipOrientation();
    s_point p1(SCReal(0.0), SCReal(0.0));
    s_point p2(SCReal(0.0), SCReal(0.0));
    numeric.GetFoci(p1, p2);
    GetFoci(focus1_, focus2_, p1, p2);
    fociCached_ = true;
}

void SymEllipse::GetFociCached(SymPoint& a, SymPoint& b)
{
    if (!fociCached_)
        ComputeFociCache();
    a = focus2_;
    b = focus1_;
}
