// Analysis of a conic's equation a x^2 + b y^2 + 2c xy + 2d x + 2e y + f = 0:
// its type, centre (or vertex), axis points (or focus) and, for a
// degenerate equation, its two lines.
//
#include "numeric/s_ellipse.h"

#include <cmath>

#include "numeric/NumericTolerances.h"
#include "numeric/transform.h"

namespace {

constexpr double kCoefficientTolerance = 1e-8;

bool IsNearZero(SCReal x) { return SCRealLess(SCRealAbs(x), SCReal(kCoefficientTolerance)); }

// |x| within the relative tolerance of size (at or below: an exact zero
// against a zero size counts).
bool IsNegligibleAgainst(SCReal x, SCReal size)
{
    return SCRealLessEqual(SCRealAbs(x), SCReal(kCoefficientTolerance) * size);
}

// The equation divided by the largest of |a|, |b|, |c|, so that the tests
// below see the same numbers for a figure in any unit: scaling the figure
// by L multiplies a, b, c by 1/L^2, and a common factor changes nothing.
// An equation without a quadratic part is left as it is.
struct Normalized {
    SCReal a, b, c, d, e, f;
};

Normalized Normalize(SCReal a, SCReal b, SCReal c, SCReal d, SCReal e, SCReal f)
{
    SCReal m = SCRealAbs(a);
    for (const SCReal& x : {SCRealAbs(b), SCRealAbs(c)})
        if (SCRealGreater(x, m))
            m = x;
    if (!SCRealGreater(m, 0.0) || !IsFiniteNumber(m))
        return {a, b, c, d, e, f};
    const SCReal k(1.0 / m.value);
    return {a * k, b * k, c * k, d * k, e * k, f * k};
}

// Square root of |x| without the zero band of SCRealSqrt, which would turn
// the radius of a small figure (a root of a value below 1e-12) into 0.
SCReal RootOfAbs(SCReal x)
{
    return IsFiniteNumber(x) ? SCReal(std::sqrt(std::fabs(x.value))) : SCRealSqrt(SCRealAbs(x));
}

// Unit eigenvector of [[a, c], [c, b]] for its larger eigenvalue
// (a + b + s)/2, s = sqrt((a - b)^2 + 4c^2), from the row that involves no
// cancellation, so that nearly circular conics keep their true axis.
s_vector MajorEigenvector(SCReal a, SCReal b, SCReal c, SCReal s)
{
    const SCReal half(0.5);
    // Oriented with a non-negative y, as (0.5 (a - b + s) / c, 1) would be.
    s_vector u = SCRealLess(a, b) ? s_vector(c, half * (b - a + s)) : s_vector(half * (a - b + s), c);
    if (SCRealLess(u.y, 0.0))
        u = u.Negated();
    u.Normalize();
    return u;
}

}  // namespace

// The tests are relative: the equation is normalised first (see Normalize),
// the value at the centre is compared with the terms that formed it, and the
// parabola's axis term with the size of its other terms. The same conic is
// then classified alike at every scale, position and rotation.
bool s_ellipse::AnalyzeCoefficients(const SCReal& a0, const SCReal& b0, const SCReal& c0, const SCReal& d0,
                                    const SCReal& e0, const SCReal& f0)
{
    const Normalized n = Normalize(a0, b0, c0, d0, e0, f0);
    const SCReal &a_ = n.a, &b_ = n.b, &c_ = n.c, &d_ = n.d, &e_ = n.e, &f_ = n.f;
    const SCReal det = a_ * b_ - c_ * c_;
    if (IsNearZero(det)) {
        type = Parabola;
        return AnalyzeParabola(a_, b_, c_, d_, e_, f_);
    }
    type = SCRealLess(det, SCReal(0.0)) ? Hyperbola : Ellipse;

    // Centre: a x + c y + d = 0, c x + b y + e = 0.
    const SCReal inv = det.Reciprocal();
    center = s_point((c_ * e_ - b_ * d_) * inv, (c_ * d_ - a_ * e_) * inv);

    // Eigenvalues of the quadratic part; u belongs to lambda1. Axis-parallel
    // when c is negligible against a - b (lambda1 = a then, even if smaller).
    const SCReal s = RootOfAbs(((a_ - b_) * (a_ - b_)) + SCReal(4.0) * c_ * c_);
    s_vector u(1.0, 0.0);
    SCReal lambda1 = a_;
    SCReal lambda2 = b_;
    if (!IsNegligibleAgainst(c_, SCRealAbs(a_ - b_))) {
        u = MajorEigenvector(a_, b_, c_, s);
        lambda1 = SCReal(0.5) * (a_ + b_ + s);
        lambda2 = SCReal(0.5) * (a_ + b_ - s);
    }
    if (IsNearZero(lambda1) || IsNearZero(lambda2))
        return false;

    // Value at the centre: zero, within rounding of the terms that formed it,
    // means a line pair through it.
    const SCReal dx = d_ * center.x;
    const SCReal ey = e_ * center.y;
    const SCReal k = f_ + dx + ey;
    if (SCRealLessEqual(SCRealAbs(k), SCReal(kNumericZero) * (SCRealAbs(f_) + SCRealAbs(dx) + SCRealAbs(ey)))) {
        type = LinePair;
        quadratic_form::ConstructFromCoefficients(a_, b_, c_, d_, e_, f_).SplitIntoLines(line1, line2);
        return true;
    }

    // In u's frame: lambda1 X^2 + lambda2 Y^2 + k = 0, so X^2 = alpha, Y^2 = beta.
    const SCReal alpha = SCRealDivide(k.Negated(), lambda1);
    const SCReal beta = SCRealDivide(k.Negated(), lambda2);
    const SCReal ra = RootOfAbs(alpha);
    const SCReal rb = RootOfAbs(beta);
    s_vector w(u.y.Negated(), u.x);
    if (flipped) {
        u = u.Negated();
        w = w.Negated();
    }

    // The first axis end goes on the major (transverse) axis.
    if (SCRealLess(alpha, SCReal(0.0))) {
        first_axis_end = s_point(center + rb * w);
        second_axis_end = s_point(center + ra * u);
    } else if (SCRealGreater(beta, alpha)) {
        first_axis_end = s_point(center + rb * w);
        second_axis_end = s_point(center - ra * u);
    } else {
        first_axis_end = s_point(center + ra * u);
        second_axis_end = s_point(center + rb * w);
    }
    return true;
}

bool s_ellipse::AnalyzeParabola(const SCReal& a0, const SCReal& b0, const SCReal& c0, const SCReal& d0,
                                const SCReal& e0, const SCReal& f0)
{
    const Normalized n = Normalize(a0, b0, c0, d0, e0, f0);
    const SCReal &a_ = n.a, &b_ = n.b, &c_ = n.c, &d_ = n.d, &e_ = n.e, &f_ = n.f;
    quadratic_form q = quadratic_form::ConstructFromCoefficients(a_, b_, c_, d_, e_, f_);

    // Turn the axis upright, leaving no y^2 and no xy term.
    transform turn;
    if (IsNearZero(c_) && IsNearZero(a_)) {
        // No x^2 term: the axis is horizontal; a quarter turn clockwise.
        turn = RotationFromCosSin(0.0, -1.0);
    } else if (!IsNearZero(c_)) {
        const SCReal theta = SCRealATan(b_ * c_.Reciprocal());
        turn = RotationFromCosSin(SCRealCos(theta.Negated()), SCRealSin(theta.Negated()));
    }
    q.TransformBy(turn);

    const SCReal a1 = q.q[0][0];
    if (IsNearZero(a1))
        return false;
    const SCReal inv = a1.Reciprocal();
    const SCReal p = q.q[0][2] * inv;
    const SCReal g = q.q[1][2] * inv;
    const SCReal r = q.q[2][2] * inv;
    // No linear term along the axis (against the size of the curve's
    // position, a length like g): two parallel lines or none.
    if (IsNegligibleAgainst(g, SCRealAbs(p) + RootOfAbs(r)))
        return false;

    // (x + p)^2 = -2g (y - yv).
    const SCReal yv = (p * p - r) * (SCReal(2.0) * g).Reciprocal();
    const s_point vertex(p.Negated(), yv);
    const s_point focus(p.Negated(), yv - g * SCReal(2.0).Reciprocal());
    const transform back = turn.Inverse();
    center = TransformPoint(back, vertex);
    first_axis_end = TransformPoint(back, focus);
    return true;
}
