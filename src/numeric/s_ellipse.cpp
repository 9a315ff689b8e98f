// Numeric conic: construction, access, derived measurements and whole-conic
// operations. The analysis of coefficients is in ConicAnalysis.cpp, the
// point and region queries in ConicQueries.cpp.
#include "numeric/s_ellipse.h"

#include <cmath>
#include <utility>



#include "numeric/ConicPlacement.h"
#include "numeric/LinePlacement.h"
#include "numeric/s_circle.h"
#include "numeric/transform.h"

namespace {

// Serves both as an absolute bound (IsNearZero) and as a fraction of a reference size
// (IsNegligibleAgainst).
constexpr double kCoefficientTolerance = 1e-8;

bool IsNearZero(SCReal x) { return SCRealLess(SCRealAbs(x), SCReal(kCoefficientTolerance)); }

// |x| within the relative tolerance of size (an exact zero against a zero
// size counts), so that the tests read the same at every scale.
bool IsNegligibleAgainst(SCReal x, SCReal size)
{
    return SCRealLessEqual(SCRealAbs(x), SCReal(kCoefficientTolerance) * size);
}

// The largest magnitude among the six coefficients: the equation's size.
SCReal EquationSize(const s_ellipse& conic)
{
    // Starting from 0 means an all-zero equation has size 0, against which only an exact zero is
    // negligible.
    SCReal m(0.0);
    for (int i = 0; i < 6; ++i)
        if (SCRealGreater(SCRealAbs(conic.GetCoefficient(i)), m))
            m = SCRealAbs(conic.GetCoefficient(i));
    return m;
}

// Every constructor but the copy starts from this blank state.
s_ellipse BlankConic()
{
    // type and geometry_given are not settled here; each constructor that starts from this state
    // has to do so itself.
    s_ellipse conic;
    conic.center = s_point();
    conic.first_axis_end = s_point();
    conic.second_axis_end = s_point();
    conic.line1 = s_line::ConstructDefault();
    conic.line2 = s_line::ConstructDefault();
    conic.a = conic.b = conic.c = conic.d = conic.e = conic.f = SCReal(0.0);
    conic.flipped = false;
    return conic;
}

// The rotation taking the unit vector w onto the unit vector u.
transform RotationOnto(const s_vector& u, const s_vector& w)
{
    // Cosine and sine are the dot and cross products of w and u, which holds only while both have
    // length 1. Taking (0, 1) onto (1, 0) gives cs = 0 and sn = -1, a quarter turn clockwise.
    const SCReal cs = s_vector::Dot(u, w);
    const SCReal sn = w.x * u.y - w.y * u.x;
    return RotationFromCosSin(cs, sn);
}

// The canonical equation of the conic's type before it is framed.
quadratic_form CanonicalForm(std::int32_t type)
{
    // The six numbers stand for a x^2 + b y^2 + 2c xy + 2d x + 2e y + f = 0, so c, d and e are
    // half the usual coefficients. The forms are x^2 + y^2 = 1, x^2 - y^2 = 1 and, with e = -0.5,
    // the parabola y = x^2.
    switch (type) {
    case s_ellipse::Ellipse:
        return quadratic_form::ConstructFromCoefficients(1.0, 1.0, 0.0, 0.0, 0.0, -1.0);
    case s_ellipse::Hyperbola:
        return quadratic_form::ConstructFromCoefficients(1.0, -1.0, 0.0, 0.0, 0.0, -1.0);
    case s_ellipse::Parabola:
        return quadratic_form::ConstructFromCoefficients(1.0, 0.0, 0.0, 0.0, -0.5, 0.0);
    default:
        return quadratic_form::ConstructDefault();
    }
}

// 1/r^2 with r's sign, or r itself when it is negligible against size.
SCReal SignedReciprocalSquare(SCReal r, SCReal size)
{
    // Returning r itself avoids dividing by a vanishing square. Otherwise r = -2 gives -0.25, so
    // the sign that GetSemiAxes puts on a hyperbola's second axis survives the squaring.
    if (IsNegligibleAgainst(r, size))
        return r;
    const SCReal t = SCReal(1.0) * (r * r).Reciprocal();
    return r.IsNegative() ? t.Negated() : t;
}

}  // namespace

// ---- Construction --------------------------------------------------------

s_ellipse s_ellipse::Construct()
{
    return ConstructFromAxes(s_point(0.0, 0.0), s_point(1.0, 0.0), s_point(0.0, 1.0), Ellipse);
}

// Here the points are the source and the equation is derived from them; ConstructFromCoefficients
// goes the other way. Setting geometry_given records this and makes FlipOrientation leave the
// conic alone. type must be set before UpdateCoefficients, which picks the canonical form by it.
s_ellipse s_ellipse::ConstructFromAxes(s_point center, s_point end1, s_point end2, int type)
{
    s_ellipse conic = BlankConic();
    conic.center = center;
    conic.first_axis_end = end1;
    conic.second_axis_end = end2;
    conic.type = type;
    conic.geometry_given = true;
    conic.UpdateCoefficients();
    return conic;
}

s_ellipse s_ellipse::ConstructParabola(const s_point& focus, const s_point& vertex)
{
    // A parabola keeps its vertex in center and its focus in first_axis_end, hence the swapped
    // order. The second axis end is only a filler and has no geometric meaning for this type.
    return ConstructFromAxes(vertex, focus, s_point(0.0, 0.0), Parabola);
}

s_ellipse s_ellipse::ConstructFromCoefficients(SCReal a, SCReal b, SCReal c, SCReal d, SCReal e, SCReal f)
{
    s_ellipse conic = BlankConic();
    conic.a = a;
    conic.b = b;
    conic.c = c;
    conic.d = d;
    conic.e = e;
    conic.f = f;
    conic.geometry_given = false;
    // A failed analysis still yields a conic, so callers have to check type for Invalid before
    // relying on its points.
    if (!conic.AnalyzeCoefficients(conic.a, conic.b, conic.c, conic.d, conic.e, conic.f))
        conic.type = Invalid;
    return conic;
}

s_ellipse s_ellipse::ConstructFromQuadraticForm(const quadratic_form& q)
{
    // The argument order a, b, c, d, e, f takes the two squared terms first, then the xy entry,
    // then the linear entries. UpdateCoefficients and TransformInPlace unpack the matrix in the
    // same order, and the three must stay in step.
    return ConstructFromCoefficients(q.q[0][0], q.q[1][1], q.q[0][1], q.q[0][2], q.q[1][2], q.q[2][2]);
}

// ---- Access ----------------------------------------------------------------

void s_ellipse::GetVertexAndCenter(s_point& out_end1, s_point& out_center) const
{
    out_end1 = first_axis_end;
    out_center = center;
}

void s_ellipse::GetCoefficients(SCReal& a_, SCReal& b_, SCReal& c_, SCReal& d_, SCReal& e_, SCReal& f_) const
{
    a_ = a;
    b_ = b;
    c_ = c;
    d_ = d;
    e_ = e;
    f_ = f;
}

SCReal s_ellipse::GetCoefficient(int i) const
{
    switch (i) {
    case 0: return a;
    case 1: return b;
    case 2: return c;
    case 3: return d;
    case 4: return e;
    case 5: return f;
    default: return SCReal(0.0);
    }
}

// Finds the first of a to e that counts against the equation's own size, so rounding residue is
// not mistaken for a leading term. With a = 1e-12 and b = 2 the result is 2. When none of the five
// counts, f is returned untested.
SCReal s_ellipse::GetLeadingCoefficient() const
{
    const SCReal size = EquationSize(*this);
    for (int i = 0; i < 5; ++i) {
        const SCReal x = GetCoefficient(i);
        if (!IsNegligibleAgainst(x, size))
            return x;
    }
    return f;
}

void s_ellipse::GetCoefficientsLeadingPositive(SCReal& a_, SCReal& b_, SCReal& c_, SCReal& d_, SCReal& e_,
                                               SCReal& f_) const
{
    GetCoefficients(a_, b_, c_, d_, e_, f_);
    // An equation and its negation describe the same curve, so all six signs may be turned
    // together: (-1, -1, 0, 0, 0, 1) becomes (1, 1, 0, 0, 0, -1). The stored coefficients keep
    // their signs.
    if (!SCRealLess(GetLeadingCoefficient(), SCReal(0.0)))
        return;
    for (SCReal* x : {&a_, &b_, &c_, &d_, &e_, &f_})
        *x = x->Negated();
}

quadratic_form s_ellipse::GetQuadraticForm() const
{
    return quadratic_form::ConstructFromCoefficients(a, b, c, d, e, f);
}

// Builds the map from the canonical curve to this one: scale first, then turn, then move to
// center. UpdateCoefficients applies it to the form from CanonicalForm, so the two must agree on
// axes and units.
transform s_ellipse::GetFrameTransform() const
{
    const s_vector axis = first_axis_end - center;
    const s_vector u = axis.Normalized();
    if (type == Parabola) {
        // The focus of y = x^2 lies 1/4 above its vertex, so scaling by 4p puts it at distance p.
        // For p = 2 the factor is 8 and the curve becomes x^2 = 8y before turning. The canonical
        // axis is vertical, hence the turn from (0, 1).
        const SCReal p = PointDistance(first_axis_end, center);
        const transform turn = RotationOnto(u, s_vector(0.0, 1.0));
        return TransformMultiply(TranslationTransform(center),
                                 TransformMultiply(turn, UniformScaling(SCReal(4.0) * p)));
    }
    const SCReal r1 = PointDistance(first_axis_end, center);
    // Only the length of the second axis enters. Its direction is taken as perpendicular to the
    // first, so a skewed second_axis_end would not show in the equation.
    const SCReal r2 = PointDistance(second_axis_end, center);
    const transform turn = RotationOnto(u, s_vector(1.0, 0.0));
    return TransformMultiply(TranslationTransform(center), TransformMultiply(turn, ScalingTransform(r1, r2)));
}

void s_ellipse::GetAxisVectors(s_vector& first, s_vector& second) const
{
    first = first_axis_end - center;
    second = second_axis_end - center;
}

// ---- Derived values ----------------------------------------------------------

void s_ellipse::GetSemiAxes(SCReal& r1, SCReal& r2) const
{
    r1 = PointDistance(first_axis_end, center);
    r2 = PointDistance(second_axis_end, center);
    // The negative sign marks the conjugate axis, and GetSemiMinorAxis passes it on to its
    // callers.
    if (type == Hyperbola)
        r2 = r2.Negated();
}

SCReal s_ellipse::GetSemiMajorAxis() const
{
    SCReal r1, r2;
    GetSemiAxes(r1, r2);
    // A hyperbola's first axis is the one that meets the curve, and it is returned even when it is
    // the shorter.
    if (type == Hyperbola)
        return r1;
    return SCRealGreater(r2, r1) ? r2 : r1;
}

SCReal s_ellipse::GetSemiMinorAxis() const
{
    SCReal r1, r2;
    GetSemiAxes(r1, r2);
    if (type == Hyperbola)
        return r2;
    return SCRealGreater(r2, r1) ? r1 : r2;
}

SCReal s_ellipse::GetArea() const
{
    if (type != Ellipse)
        return SCReal(0.0);
    SCReal r1, r2;
    GetSemiAxes(r1, r2);
    return SCReal(SCReal::Pi) * r1 * r2;
}

SCReal s_ellipse::GetPerimeter() const
{
    if (type == Hyperbola || type == Parabola || type == LinePair)
        return SCReal::ConstructFromKind(SCReal::PlusInfinity);
    if (type != Ellipse)
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    SCReal r1, r2;
    GetSemiAxes(r1, r2);
    double a = std::fabs(r1.value), b = std::fabs(r2.value);
    if (!std::isfinite(a) || !std::isfinite(b))
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    // The mean is symmetric, but c_0^2 = a^2 - b^2 and the loop's stopping test need a to be the
    // larger.
    if (a < b)
        std::swap(a, b);
    // A flattened ellipse is its long axis run there and back. The mean of a and 0 tends to 0, so
    // the general formula would end in dividing by it.
    if (b == 0.0)
        return SCReal(4.0 * a);
    // P = 2 pi (a^2 - sum 2^(n-1) c_n^2) / M(a, b), c_0^2 = a^2 - b^2,
    // c_(n+1) = (a_n - b_n) / 2; the mean converges quadratically, so a few
    // steps reach double precision.
    const double a2 = a * a;
    // The n = 0 term is entered here with weight 1/2, and each pass doubles the weight before use.
    // For semi-axes 2 and 1 the sum runs 1.5, 1.75, 1.75368 and the perimeter comes to about
    // 9.6884.
    double sum = 0.5 * (a2 - b * b), weight = 0.5;
    for (int step = 0; step < 40 && a - b > 1e-15 * a; ++step) {
        const double c = 0.5 * (a - b);
        const double next = 0.5 * (a + b);
        // The geometric mean needs the old a, so next is held back until b has been replaced.
        b = std::sqrt(a * b);
        a = next;
        weight *= 2.0;
        sum += weight * c * c;
    }
    return SCReal(SCReal::TwoPi * (a2 - sum) / a);
}

SCReal s_ellipse::GetAxisCoefficientSum() const
{
    SCReal r1, r2;
    GetSemiAxes(r1, r2);
    const SCReal size = SCRealGreater(SCRealAbs(r2), SCRealAbs(r1)) ? SCRealAbs(r2) : SCRealAbs(r1);
    // This is the sum of the x^2 and y^2 coefficients once the centred equation is written with
    // right-hand side 1; turning the curve does not change it. Semi-axes 2 and 1 give 1.25 for an
    // ellipse and -0.75 for a hyperbola.
    return SignedReciprocalSquare(r1, size) + SignedReciprocalSquare(r2, size);
}

void s_ellipse::GetFoci(s_point& out1, s_point& out2) const
{
    if (type == Parabola) {
        // For a parabola the first output is the vertex and only the second is a focus.
        out1 = center;
        out2 = first_axis_end;
        return;
    }
    const SCReal r1 = PointDistance(first_axis_end, center);
    const SCReal r2 = PointDistance(second_axis_end, center);
    s_vector u = (first_axis_end - center).Normalized();
    // h stays 0 for the remaining types, so both outputs then fall on center. An ellipse with
    // semi-axes 5 and 3 gets h = 4, a hyperbola with 3 and 4 gets h = 5.
    SCReal h(0.0);
    if (type == Hyperbola) {
        h = SCRealSqrt(r1 * r1 + r2 * r2);
    } else if (type == Ellipse) {
        SCReal longer = r1;
        SCReal shorter = r2;
        // The focal axis is the longer one.
        if (SCRealGreater(r2, r1)) {
            longer = r2;
            shorter = r1;
            u = u.UnitNormal();
        }
        h = SCRealSqrt(longer * longer - shorter * shorter);
    }
    out1 = s_point(center - h * u);
    out2 = s_point(center + h * u);
}

s_line s_ellipse::DiameterThroughPoint(const s_point& p) const
{
    if (type == Parabola) {
        const s_line axis = LineThroughPoints(center, first_axis_end, s_line::ConstructDefault());
        // The diameters of a parabola are parallel to its axis, so the axis normal is reused
        // through p; for the other types a diameter passes through center.
        return s_line::FromNormalAndPoint(axis.normal, p);
    }
    return LineThroughPoints(p, center, s_line::ConstructDefault());
}

// ---- Whole-conic operations ------------------------------------------------------

void s_ellipse::UpdateCoefficients()
{
    // A line pair's equation is the product of its lines, not a framed curve.
    if (type == LinePair) {
        LinePairCoefficients(line1, line2, a, b, c, d, e, f);
        return;
    }
    quadratic_form q = CanonicalForm(type);
    q.TransformBy(GetFrameTransform());
    a = q.q[0][0];
    b = q.q[1][1];
    c = q.q[0][1];
    d = q.q[0][2];
    e = q.q[1][2];
    f = q.q[2][2];
}

void s_ellipse::FlipOrientation()
{
    if (geometry_given)
        return;
    flipped = !flipped;
    // The coefficients are unchanged; the analysis is repeated so that the geometry is worked out
    // again under the new flag.
    if (!AnalyzeCoefficients(a, b, c, d, e, f))
        type = Invalid;
}

bool s_ellipse::TransformInPlace(const transform& t)
{
    quadratic_form q = GetQuadraticForm();
    q.TransformBy(t);
    a = q.q[0][0];
    b = q.q[1][1];
    c = q.q[0][1];
    d = q.q[0][2];
    e = q.q[1][2];
    f = q.q[2][2];
    // The new coefficients are already stored at this point, so a failure leaves the conic Invalid
    // with the transformed equation, not with its former state.
    if (AnalyzeCoefficients(a, b, c, d, e, f))
        return true;
    type = Invalid;
    return false;
}

void s_ellipse::Translate(s_vector v)
{
    // Only the three points move. The coefficients, line1 and line2 keep their values; for a
    // curve, UpdateCoefficients rebuilds the equation from the moved points.
    center.AddInPlace(v);
    first_axis_end.AddInPlace(v);
    second_axis_end.AddInPlace(v);
}

void s_ellipse::ScaleCoefficients(SCReal k)
{
    // Any k other than 0 leaves the curve itself the same, so type and points need no update.
    for (SCReal* x : {&a, &b, &c, &d, &e, &f})
        *x = *x * k;
}

SCReal s_ellipse::GetScaleRelativeTo(const s_ellipse& other) const
{
    SCReal k(1.0);
    int n = 0;
    bool negative = false;
    const SCReal otherSize = EquationSize(other), ownSize = EquationSize(*this);
    for (int i = 0; i < 6; ++i) {
        const SCReal o = other.GetCoefficient(i);
        const SCReal t = GetCoefficient(i);
        // Terms missing from either equation have no usable ratio. If none is left, n stays 0 and
        // the result is 1.
        if (IsNegligibleAgainst(o, otherSize) || IsNegligibleAgainst(t, ownSize))
            continue;
        const SCReal r = t * o.Reciprocal();
        // The sign is read from the quadratic part only.
        if (SCRealLess(r, SCReal(0.0)) && i < 3)
            negative = true;
        k = k * r;
        ++n;
    }
    if (n > 0 && !IsNearZero(k)) {
        // The geometric mean of the ratios spreads rounding over all terms used. Against (1, 1, 0,
        // 0, 0, -4), the equation (3, 3, 0, 0, 0, -12) has three ratios of 3, product 27 and cube
        // root 3. The root is taken of the magnitude, so the sign has to be put back afterwards.
        k = SCRealPow(SCRealAbs(k), SCReal(1.0 / n));
        if (negative)
            k = k.Negated();
    }
    return k;
}

bool s_ellipse::EqualsWithin(const s_ellipse& other, SCReal tol) const
{
    return GetQuadraticForm().EqualsWithin(other.GetQuadraticForm(), tol);
}

// ---- Free operations ------------------------------------------------------------

s_ellipse TransformConic(const transform& t, const s_ellipse& conic)
{
    quadratic_form q = conic.GetQuadraticForm();
    q.TransformBy(t);
    // The result is a fresh conic analysed from its equation, so it does not inherit flipped or
    // geometry_given from the source.
    return s_ellipse::ConstructFromQuadraticForm(q);
}

s_ellipse CircleToConic(const s_circle& circle)
{
    const SCReal cx = circle.center.x;
    const SCReal cy = circle.center.y;
    const SCReal r = circle.radius;
    // Expanding the circle gives linear terms -2 cx and -2 cy, stored as halves. Centre (1, 2)
    // with radius 3 yields (1, 1, 0, -1, -2, -4). Only r * r enters, so the sign of the radius is
    // lost.
    return s_ellipse::ConstructFromCoefficients(1.0, 1.0, 0.0, cx.Negated(), cy.Negated(),
                                                cx * cx + cy * cy - r * r);
}
