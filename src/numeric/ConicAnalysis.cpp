// Analysis of a conic's equation a x^2 + b y^2 + 2c xy + 2d x + 2e y + f = 0:
// its type, centre (or vertex), axis points (or focus) and, for a
// degenerate equation, its two lines.
//
// The thresholds are absolute (1e-8) and apply to the coefficients as they
// come, without normalising the equation.
#include "numeric/s_ellipse.h"

#include "numeric/transform.h"

namespace {

constexpr double kCoefficientTolerance = 1e-8;

bool IsNearZero(SCReal x) { return SCRealLess(SCRealAbs(x), SCReal(kCoefficientTolerance)); }

}  // namespace

bool s_ellipse::AnalyzeCoefficients(const SCReal& a_, const SCReal& b_, const SCReal& c_, const SCReal& d_,
                                    const SCReal& e_, const SCReal& f_)
{
    const SCReal det = a_ * b_ - c_ * c_;
    if (IsNearZero(det)) {
        type = Parabola;
        return AnalyzeParabola(a_, b_, c_, d_, e_, f_);
    }
    type = SCRealLess(det, SCReal(0.0)) ? Hyperbola : Ellipse;

    // Centre: a x + c y + d = 0, c x + b y + e = 0.
    const SCReal inv = det.Reciprocal();
    center = s_point((c_ * e_ - b_ * d_) * inv, (c_ * d_ - a_ * e_) * inv);

    // Eigenvalues of the quadratic part; u belongs to lambda1.
    const SCReal s2 = ((a_ * a_ + b_ * b_) + SCReal(4.0) * c_ * c_) - SCReal(2.0) * a_ * b_;
    const SCReal s = IsNearZero(s2) ? SCReal(0.0) : SCRealSqrt(s2);
    s_vector u(1.0, 0.0);
    SCReal lambda1 = a_;
    SCReal lambda2 = b_;
    if (!IsNearZero(c_)) {
        u = s_vector(SCReal(0.5) * (a_ - b_ + s) * c_.Reciprocal(), SCReal(1.0));
        u.Normalize();
        lambda1 = SCReal(0.5) * (a_ + b_ + s);
        lambda2 = SCReal(0.5) * (a_ + b_ - s);
    }
    if (IsNearZero(lambda1) || IsNearZero(lambda2))
        return false;

    // Value at the centre: zero means a line pair through it.
    const SCReal k = f_ + d_ * center.x + e_ * center.y;
    if (IsNearZero(k)) {
        type = LinePair;
        quadratic_form::ConstructFromCoefficients(a_, b_, c_, d_, e_, f_).SplitIntoLines(line1, line2);
        return true;
    }

    // In u's frame: lambda1 X^2 + lambda2 Y^2 + k = 0, so X^2 = alpha, Y^2 = beta.
    const SCReal alpha = SCRealDivide(k.Negated(), lambda1);
    const SCReal beta = SCRealDivide(k.Negated(), lambda2);
    const SCReal ra = SCRealSqrt(SCRealAbs(alpha));
    const SCReal rb = SCRealSqrt(SCRealAbs(beta));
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

bool s_ellipse::AnalyzeParabola(const SCReal& a_, const SCReal& b_, const SCReal& c_, const SCReal& d_,
                                const SCReal& e_, const SCReal& f_)
{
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
    // No linear term along the axis: two parallel lines or none.
    if (IsNearZero(g))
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
