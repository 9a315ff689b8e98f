// Placement of numeric conics: pencils through four points or lines, conics
// from foci, and central conics through points with a given centre.
#include "numeric/ConicPlacement.h"

#include <array>

#include "numeric/LinePlacement.h"
#include "numeric/NumericTolerances.h"

namespace {


using Coefficients = std::array<SCReal, 6>;

Coefficients PairCoefficients(const s_line& L1, const s_line& L2)
{
    Coefficients k;
    LinePairCoefficients(L1, L2, k[0], k[1], k[2], k[3], k[4], k[5]);
    return k;
}

s_ellipse ConicFromCoefficients(const Coefficients& k)
{
    return s_ellipse::ConstructFromCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
}

quadratic_form FormFromCoefficients(const Coefficients& k)
{
    return quadratic_form::ConstructFromCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
}

// The quadrilateral's sides p1p2, p2p3, p3p4, p4p1.
std::array<s_line, 4> QuadrilateralSides(const s_point& p1, const s_point& p2, const s_point& p3, const s_point& p4)
{
    const s_line fallback = s_line::ConstructDefault();
    // The sides run round the quadrilateral, so 0 and 2 are opposite, as are 1 and 3. Each
    // opposite pair contains all four points, which is what makes the two pairs a basis of the
    // pencil.
    return {LineThroughPoints(p1, p2, fallback), LineThroughPoints(p2, p3, fallback),
            LineThroughPoints(p3, p4, fallback), LineThroughPoints(p4, p1, fallback)};
}

bool Coincide(const s_vector& p, const s_vector& q)
{
    // The tolerance is absolute and applies to the larger coordinate difference, whatever the size
    // of the figure.
    return SCRealLess((p - q).MaxAbsCoordinate(), SCReal(kNumericZero));
}

// m is the midpoint of p and the result: m = (1, 1) and p = (3, 2) give (-1, 0). A conic centred
// at m that contains p contains this point too, so a centre condition turns into point conditions.
s_point Mirror(const s_point& m, const s_point& p) { return s_point(SCReal(2.0) * m - p); }

}  // namespace

void LinePairCoefficients(const s_line& L1, const s_line& L2, SCReal& A, SCReal& B, SCReal& C, SCReal& D,
                          SCReal& E, SCReal& F)
{
    const SCReal a1 = L1.normal.x, b1 = L1.normal.y, c1 = L1.constant;
    const SCReal a2 = L2.normal.x, b2 = L2.normal.y, c2 = L2.constant;
    const SCReal half(0.5);
    A = a1 * a2;
    B = b1 * b2;
    // The mixed and linear coefficients are stored halved, because the equation counts them twice.
    // The lines x - 1 = 0 and y - 2 = 0 multiply to xy - 2x - y + 2, giving C = 0.5, D = -1, E =
    // -0.5, F = 2.
    C = half * (a1 * b2 + b1 * a2);
    D = half * (a1 * c2 + c1 * a2);
    E = half * (b1 * c2 + c1 * b2);
    F = c1 * c2;
}

// Minimises |p + lambda q - mu r|^2 over lambda and mu and returns only lambda, so the scale of r
// does not matter. With p = (1, 0, ...), q = (0, 1, ...) and r = (1, 2, ...), det = 4 - 5 = -1 and
// num = 0 - 2 = -2, so lambda = 2 and p + 2q equals r.
SCReal PencilParameter(const quadratic_form& p, const quadratic_form& q, const quadratic_form& r)
{
    SCReal sqq, srr, sqr, spq, spr;
    for (int i = 0; i < 6; ++i) {
        SCReal pi, qi, ri;
        p.GetCoefficient(i, pi);
        q.GetCoefficient(i, qi);
        r.GetCoefficient(i, ri);
        sqq += qi * qi;
        srr += ri * ri;
        sqr += qi * ri;
        spq += pi * qi;
        spr += pi * ri;
    }
    // By the Cauchy-Schwarz inequality det is at most 0 apart from rounding. It vanishes when q
    // and r are proportional, and lambda and mu can then no longer be told apart.
    const SCReal det = sqr * sqr - sqq * srr;
    const SCReal num = srr * spq - sqr * spr;
    if (SCRealLess(SCRealAbs(det), SCReal(kNumericZero)))
        return SCReal(1.0);
    return num * det.Reciprocal();
}

s_ellipse ConicThroughFourLinesAndPoint(const s_line& L1, const s_line& L2, const s_line& L3, const s_line& L4,
                                        const s_point& p5)
{
    const SCReal g1 = LineEquationValue(p5, L1);
    const SCReal g2 = LineEquationValue(p5, L2);
    const SCReal g3 = LineEquationValue(p5, L3);
    const SCReal g4 = LineEquationValue(p5, L4);
    const Coefficients c13 = PairCoefficients(L1, L3);
    const Coefficients c24 = PairCoefficients(L2, L4);
    // Both pairs vanish on the four corners; this combination also at p5.
    Coefficients k;
    // At p5 the first pair has the value g1 g3 and the second g2 g4, so the two terms cancel.
    // Nothing is divided: with p5 on L1 alone, g1 = 0 and the result is a multiple of the pair L1
    // L3. With p5 on a corner both weights are 0, and so are all six coefficients.
    for (int i = 0; i < 6; ++i)
        k[i] = g2 * g4 * c13[i] - g1 * g3 * c24[i];
    return ConicFromCoefficients(k);
}

s_ellipse ConicThroughFivePoints(const s_point& p1, const s_point& p2, const s_point& p3, const s_point& p4,
                                 const s_point& p5)
{
    const auto sides = QuadrilateralSides(p1, p2, p3, p4);
    return ConicThroughFourLinesAndPoint(sides[0], sides[1], sides[2], sides[3], p5);
}

s_ellipse ConicThroughFourLinesNearest(const s_line& L1, const s_line& L2, const s_line& L3, const s_line& L4,
                                       const quadratic_form& target)
{
    const Coefficients c13 = PairCoefficients(L1, L3);
    const Coefficients c24 = PairCoefficients(L2, L4);
    // The weight of c13 is fixed at 1 and lambda belongs to c24, so the sum below must use the
    // pairs in the order given here.
    const SCReal lambda = PencilParameter(FormFromCoefficients(c13), FormFromCoefficients(c24), target);
    Coefficients k;
    for (int i = 0; i < 6; ++i)
        k[i] = c13[i] + lambda * c24[i];
    return ConicFromCoefficients(k);
}

s_ellipse ConicThroughFourPointsNearest(const s_point& p1, const s_point& p2, const s_point& p3, const s_point& p4,
                                        const quadratic_form& target)
{
    const auto sides = QuadrilateralSides(p1, p2, p3, p4);
    return ConicThroughFourLinesNearest(sides[0], sides[1], sides[2], sides[3], target);
}

s_ellipse ParabolaFromPoints(const s_point& p1, const s_point& p2) { return s_ellipse::ConstructParabola(p1, p2); }

s_ellipse ConicFromFociAndSemiAxis(s_point f1, s_point f2, SCReal b, int type)
{
    const s_point m(SCReal(0.5) * (f1 + f2));
    const s_vector u = (f2 - f1).Normalized();
    const s_vector w = u.UnitNormal();
    const SCReal c = PointDistance(f1, m);
    // For an ellipse b = 4 and c = 3 give a = 5; for a hyperbola b = 4 and c = 5 give a = 3. A
    // hyperbola needs b no larger than c, otherwise the root is taken of a negative number.
    const SCReal a = type == s_ellipse::Ellipse ? SCRealSqrt(b * b + c * c) : SCRealSqrt(c * c - b * b);
    return s_ellipse::ConstructFromAxes(m, s_point(m + a * u), s_point(m + b * w), type);
}

// Gets the major semi-axis from the distances to the foci, then hands over only b, from which
// ConicFromFociAndSemiAxis forms a again. Foci (-3, 0) and (3, 0) with p = (0, 4) give d1 = d2 =
// 5, a = 5 and bSquared = 25 - 9 = 16.
s_ellipse ConicFromFociAndPoint(const s_point& f1, const s_point& f2, const s_point& p, int hyperbola)
{
    const SCReal d1 = PointDistance(p, f1);
    const SCReal d2 = PointDistance(p, f2);
    const SCReal c = SCReal(0.5) * PointDistance(f1, f2);
    SCReal bSquared;
    if (hyperbola == 0) {
        const SCReal a = SCReal(0.5) * (d1 + d2);
        bSquared = a * a - c * c;
    } else {
        const SCReal a = SCReal(0.5) * SCRealAbs(d1 - d2);
        bSquared = c * c - a * a;
    }
    // The flag goes on as the conic type, so a caller must pass the type's own value and not just
    // something other than 0.
    return ConicFromFociAndSemiAxis(f1, f2, SCRealSqrt(bSquared), hyperbola);
}

// The mirrors supply the centre condition: every conic through p1, p2, r1 and r2 is centred at m,
// so the one through p3 as well also contains r3, which can be left out.
s_ellipse CentralConicThroughThreePoints(const s_point& m, const s_point& p1, const s_point& p2, const s_point& p3,
                                         const s_ellipse& previous)
{
    const s_point r1 = Mirror(m, p1);
    const s_point r2 = Mirror(m, p2);
    const s_point r3 = Mirror(m, p3);
    // A mirror that repeats a given point adds no condition: take four
    // points and the member nearest to the previous shape.
    if (Coincide(r1, p2))
        return ConicThroughFourPointsNearest(p1, p2, p3, r3, previous.GetQuadraticForm());
    // In each of these cases the fourth point is the mirror of the point outside the coinciding
    // pair; the other two mirrors would only repeat given points.
    if (Coincide(r1, p3))
        return ConicThroughFourPointsNearest(p1, p2, p3, r2, previous.GetQuadraticForm());
    if (Coincide(r2, p3))
        return ConicThroughFourPointsNearest(p1, p2, p3, r1, previous.GetQuadraticForm());
    return ConicThroughFivePoints(p1, p2, p3, r1, r2);
}

s_ellipse CentralConicThroughTwoPoints(const s_point& m, const s_point& p1, const s_point& p2,
                                       const s_ellipse& previous)
{
    const s_point r1 = Mirror(m, p1);
    const s_point r2 = Mirror(m, p2);
    // p2 mirrors p1: one condition left, so keep the previous focal vector.
    if (Coincide(r1, p2)) {
        s_point f1, f2;
        previous.GetFoci(f1, f2);
        // Only the offset from the old centre is kept, so the foci move along with m. p1 then
        // fixes the size, and p2 lies on the curve by symmetry.
        const s_vector t = f1 - previous.GetCenter();
        return ConicFromFociAndPoint(s_point(m + t), s_point(m - t), p1, previous.type);
    }
    return ConicThroughFourPointsNearest(p1, p2, r1, r2, previous.GetQuadraticForm());
}
