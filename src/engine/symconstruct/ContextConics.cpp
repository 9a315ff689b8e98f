// The conic operations of the symbolic context: conics from foci, focal
// radii and points on the curve, tangents with a given normal, polar lines
// and the chord a line cuts from a conic. Compound parts are named through
// the manager at fixed places so that results stay short; a choice between
// two solutions is made on the cached values and the caller's sign.
#include "engine/symconstruct/ConicStepSupport.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "numeric/ConicPlacement.h"
#include "numeric/NumericTolerances.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// Ends the recursion of the template below, which multiplies from the left: three factors become
// (a b) c. It has to be declared before the template.
SymScalar Mul(const SymScalar& a, const SymScalar& b) { return SymMultiply(a, b); }
template <class... More>
SymScalar Mul(const SymScalar& a, const SymScalar& b, const More&... more)
{
    return Mul(SymMultiply(a, b), more...);
}

SymScalar Half(const SymScalar& x) { return SymDivide(x, Int(2)); }

// Judges the cached number and not the expression, so the answer holds for the current position of
// the figure.
bool Degenerate(const SymScalar& x) { return IsBelow(x.GetValue(), kConicDegenerate); }

// The manager's intermediates, or the expression itself without a manager.
SymScalar PhiOf(FigureVariableManager* m, const SymScalar& x)
{
    return m != nullptr ? m->IntermediatePhi(x, 0) : x;
}
SymScalar DistanceOf(FigureVariableManager* m, const SymScalar& x)
{
    // Passes 1 as the second argument where SymbolicContext::IntermediateDistance passes 0, so
    // replacing one by the other changes the call.
    return m != nullptr ? m->IntermediateDistance(x, 1) : x;
}

// 2z - p: the mirror of p in z.
SymPoint Mirror(const SymPoint& z, const SymPoint& p)
{
    // For z = (1, 1) and p = (3, 0) the result is (-1, 2).
    return SymPoint(SymVector::Difference(ScalarTimesVector(Int(2), z), p));
}

// The six values divided by their length, which is returned.
quadratic_form UnitForm(const std::array<SCReal, 6>& k, SCReal& length)
{
    SCReal sum(0.0);
    for (SCReal x : k)
        sum = sum + x * x;
    // The caller needs the length to undo the scaling: 3, 4, 0, 0, 0, 0 has length 5 and becomes
    // 0.6, 0.8, 0, 0, 0, 0.
    length = SCRealSqrt(sum);
    const SCReal w = length.Reciprocal();
    return quadratic_form::ConstructFromCoefficients(k[0] * w, k[1] * w, k[2] * w, k[3] * w, k[4] * w, k[5] * w);
}

quadratic_form UnitForm(const SymbolicContext::ConicCoefficients& k, SCReal& length)
{
    std::array<SCReal, 6> values;
    for (std::size_t i = 0; i < k.size(); ++i)
        values[i] = k[i].GetValue();
    return UnitForm(values, length);
}

quadratic_form UnitForm(const quadratic_form& q)
{
    std::array<SCReal, 6> values;
    for (int i = 0; i < 6; ++i)
        q.GetCoefficient(i, values[static_cast<std::size_t>(i)]);
    // The length is dropped because the form given here only serves as the target of the fit; the
    // fitted parameter is scaled back by the lengths of the two pencil forms alone.
    SCReal unused;
    return UnitForm(values, unused);
}

// The conic's coefficients a, b, h, g, f, c.
SymbolicContext::ConicCoefficients CoefficientsOf(const SymEllipse& k)
{
    // The curve is a x^2 + b y^2 + 2 h x y + 2 g x + 2 f y + c = 0. The accessor letters do not
    // match these names: GetCoefficientC gives h, and the constant term c comes from
    // GetCoefficientF.
    return {k.GetCoefficientA(), k.GetCoefficientB(), k.GetCoefficientC(),
            k.GetCoefficientD(), k.GetCoefficientE(), k.GetCoefficientF()};
}

}  // namespace

// ---------------------------------------------------------------------------
// conics from foci and points

SymEllipse SymbolicContext::CentralConicFromFoci(const SymPoint& fa, const SymPoint& fb, const SymScalar& d,
                                                 SymScalar a, int kind)
{
    const SymPoint m(VectorDivideScalar(SymVector::Sum(fa, fb), Int(2)));
    // Half the focal distance. With a = 5 and d = 6, s below is 25 - 9 = 16; with a = 3 and d = 10
    // it is 9 - 25 = -16.
    const SymScalar e = Half(d);
    // One expression for both kinds: negative for a hyperbola.
    SymScalar s = SymSubtract(Mul(a, a), Mul(e, e));
    // Named only after s has been built, so s is formed from the caller's expression for a and not
    // from the new name.
    a = DistanceOf(manager_, a);
    s = DistanceOf(manager_, s);
    // The difference of the foci has length d, so the factor a / d puts v at distance a from the
    // centre, on the side of fb. Foci (-3, 0) and (3, 0) with a = 5 give (5, 0). d must be the
    // nonzero distance of the foci.
    const SymPoint v(SymVector::Sum(m, ScalarTimesVector(SymDivide(a, d), SymVector::Difference(fb, fa))));
    return SymEllipse::ConstructGeometry(this, m, v, s, kind);
}

SymEllipse SymbolicContext::CentralConicFromFocalRadii(const SymPoint& fa, const SymPoint& fb, const SymScalar& d,
                                                       const SymScalar& ra, const SymScalar& rb, const SymPoint&,
                                                       int kind)
{
    // The sum of the focal radii is 2a on an ellipse, their absolute difference on a hyperbola.
    // Radii 7 and 3 give a = 5 or a = 2. The curve point is not needed, since its two radii
    // already fix a.
    const SymScalar a = kind != 0 ? Half(SymAbs(SymSubtract(ra, rb))) : Half(SymAdd(ra, rb));
    return CentralConicFromFoci(fa, fb, d, a, kind);
}

SymEllipse SymbolicContext::ParabolaFromFocusAndVertex(const SymPoint& focus, const SymPoint& vertex)
{
    return SymEllipse::ConstructParabola(this, focus, vertex);
}

SymbolicContext::ConicCoefficients SymbolicContext::LinePairConic(const SymLine& l1, const SymLine& l2)
{
    // Multiplies out the two line equations. The mixed terms are halved because h, g and f stand
    // for half the factors of x y, x and y. For x - 1 = 0 and y - 2 = 0 the product x y - 2x - y +
    // 2 gives 0, 0, 1/2, -1, -1/2, 2.
    const SymScalar a1 = l1.GetNormalX(), b1 = l1.GetNormalY(), c1 = l1.GetOffset();
    const SymScalar a2 = l2.GetNormalX(), b2 = l2.GetNormalY(), c2 = l2.GetOffset();
    return {Mul(a1, a2),
            Mul(b1, b2),
            Half(SymAdd(Mul(a1, b2), Mul(b1, a2))),
            Half(SymAdd(Mul(c1, a2), Mul(a1, c2))),
            Half(SymAdd(Mul(c1, b2), Mul(b1, c2))),
            Mul(c1, c2)};
}

SymEllipse SymbolicContext::ConicFromLinePairsThroughPoint(const SymLine& l1, const SymLine& l2, const SymLine& l3,
                                                           const SymLine& l4, const SymPoint& q)
{
    // The left side of the line's equation at q, zero when q lies on the line. Its scale follows
    // the length of the normal, which does no harm as the same normals enter the pair products.
    const auto valueAtQ = [&](const SymLine& l) {
        return PhiOf(manager_, SymAdd(SymAdd(Mul(l.GetNormalX(), q.GetX()), Mul(l.GetNormalY(), q.GetY())),
                                      l.GetOffset()));
    };
    const SymScalar w1 = valueAtQ(l1), w2 = valueAtQ(l2), w3 = valueAtQ(l3), w4 = valueAtQ(l4);
    // Each pair is weighted with the other pair's value at q, so the two terms cancel there. If q
    // lies on a line of both pairs, t and o are both zero and so are all six coefficients; q must
    // therefore not be a common point of the pairs.
    const SymScalar t = PhiOf(manager_, Mul(w2, w4));
    const SymScalar o = PhiOf(manager_, Mul(w1, w3));
    const ConicCoefficients k1 = LinePairConic(l1, l3), k2 = LinePairConic(l2, l4);
    // t w1 w3 - o w2 w4 = 0: the member through q.
    ConicCoefficients k;
    for (std::size_t i = 0; i < k.size(); ++i)
        k[i] = PhiOf(manager_, SymSubtract(Mul(t, k1[i]), Mul(o, k2[i])));
    return SymEllipse::ConstructCoefficients(this, k[0], k[1], k[2], k[3], k[4], k[5]);
}

SymEllipse SymbolicContext::ConicThroughFivePoints(const SymPoint& p1, const SymPoint& p2, const SymPoint& p3,
                                                   const SymPoint& p4, const SymPoint& p5)
{
    // The sides of the quadrilateral p1 p2 p3 p4 in order. Opposite sides form a pair, and each
    // pair contains all four corners, so every combination of the pairs passes through them; p5
    // then selects one. Changing the order of the sides breaks this pairing.
    const SymLine none;
    return ConicFromLinePairsThroughPoint(SymLineThroughPoints(p1, p2, none), SymLineThroughPoints(p2, p3, none),
                                          SymLineThroughPoints(p3, p4, none), SymLineThroughPoints(p4, p1, none), p5);
}

SymEllipse SymbolicContext::ConicFromLinePairsFreeParameter(const SymLine& l1, const SymLine& l2, const SymLine& l3,
                                                            const SymLine& l4, const quadratic_form& n)
{
    const ConicCoefficients k1 = LinePairConic(l1, l3), k2 = LinePairConic(l2, l4);
    // The least-squares pencil fit over the six coefficients; 1 when the
    // fit is degenerate. Fitted on forms scaled to length 1: lines through
    // close points have short normals, and at a small or large scale the
    // fit's bound on its determinant would take a well-posed fit for a
    // degenerate one.
    SCReal length1, length2;
    const quadratic_form unit1 = UnitForm(k1, length1), unit2 = UnitForm(k2, length2);
    // The fit gives u for k1 / length1 + u k2 / length2. Multiplied by length1 this is k1 + (u
    // length1 / length2) k2, hence the factors. With lengths 6 and 2, u = 0.5 becomes 1.5.
    const SCReal start = PencilParameter(unit1, unit2, UnitForm(n)) * length1 * length2.Reciprocal();
    // With a manager the parameter is a variable that starts at the fitted value; without one it
    // is a fixed number.
    const SymScalar l = manager_ != nullptr ? manager_->NewCurveParameter(start) : SymScalar::ConstructReal(start);
    ConicCoefficients k;
    for (std::size_t i = 0; i < k.size(); ++i)
        k[i] = SymAdd(k1[i], Mul(l, k2[i]));
    return SymEllipse::ConstructCoefficients(this, k[0], k[1], k[2], k[3], k[4], k[5]);
}

SymEllipse SymbolicContext::ConicThroughFourPoints(const SymPoint& p1, const SymPoint& p2, const SymPoint& p3,
                                                   const SymPoint& p4, const quadratic_form& n)
{
    // Uses the same order of sides as ConicThroughFivePoints, so the curve passes through the four
    // points whatever value the free parameter takes.
    const SymLine none;
    return ConicFromLinePairsFreeParameter(SymLineThroughPoints(p1, p2, none), SymLineThroughPoints(p2, p3, none),
                                           SymLineThroughPoints(p3, p4, none), SymLineThroughPoints(p4, p1, none), n);
}

SymEllipse SymbolicContext::CentralConicThroughThreePoints(const SymPoint& z, const SymPoint& p1, const SymPoint& p2,
                                                           const SymPoint& p3)
{
    // A conic with centre z is its own mirror image in z, so the images of p1 and p2 supply the
    // two points still wanted.
    return ConicThroughFivePoints(p1, p2, p3, Mirror(z, p1), Mirror(z, p2));
}

SymEllipse SymbolicContext::CentralConicThroughTwoPoints(const SymPoint& z, const SymPoint& p1, const SymPoint& p2,
                                                         const s_ellipse& numeric)
{
    // The two points and their images are the corners of a parallelogram about z, which gives the
    // conics through them the centre z. One freedom remains, and it starts from the numeric conic.
    return ConicThroughFourPoints(p1, p2, Mirror(z, p1), Mirror(z, p2), numeric.GetQuadraticForm());
}

// ---------------------------------------------------------------------------
// tangents and chords

SymScalar SymbolicContext::ConicAdjugateForm(const SymEllipse& k, const SymScalar& nx, const SymScalar& ny)
{
    const SymScalar h = k.GetCoefficientC();
    // The quadratic part of the conic taken along the line's direction (-ny, nx). The chord
    // functions divide by it.
    SymScalar r = SymAdd(Mul(k.GetCoefficientA(), ny, ny), Mul(k.GetCoefficientB(), nx, nx));
    // Leaves out the mixed term when h is exactly zero, which keeps the expression short for
    // conics with axes parallel to the coordinates.
    if (!h.IsZero())
        r = SymSubtract(r, Mul(Int(2), nx, ny, h));
    return r;
}

SymLine SymbolicContext::ConicTangentWithNormal(const SymEllipse& k, const SymScalar& nx, const SymScalar& ny,
                                                const SymScalar& r, const SymScalar& s, int side, int& flag)
{
    flag = 0;
    const auto [a, b, h, g, f, c] = CoefficientsOf(k);
    // Zero for a parabola. It divides the result below, so a value close to zero also has to take
    // the parabola's route, whatever type the conic reports.
    SymScalar det = SymSubtract(Mul(a, b), Mul(h, h));
    SymScalar t = Int(0);
    if (k.GetConicType() != SymEllipse::Parabola && !Degenerate(det)) {
        // det times minus the centre's value of nx x + ny y.
        SymScalar q = SymAdd(Mul(nx, SymSubtract(Mul(g, b), Mul(f, h))), Mul(ny, SymSubtract(Mul(f, a), Mul(g, h))));
        // The discriminant of the equation for t, which requires r from ConicAdjugateForm at this
        // normal and s equal to minus the determinant of the conic's matrix. For x^2 + y^2 = 4 and
        // normal (1, 0), r = 1 and s = 4 give z = 4, and a positive side gives t = 2, the line x +
        // 2 = 0.
        SymScalar z = Mul(r, s);
        // No real tangent has this direction. The sign is turned so that the root stays real and a
        // line can still be returned; flag tells the caller that it is not a tangent.
        if (SCRealLess(z.GetValue(), SCReal(0.0))) {
            flag = 1;
            z = SymNegate(z);
        }
        z = PhiOf(manager_, SymSqrt(z));
        q = PhiOf(manager_, q);
        det = PhiOf(manager_, det);
        t = SymDivide(side > 0 ? SymAdd(q, z) : SymSubtract(q, z), det);
        return SymLine::ConstructABC(nx, ny, t, false);
    }
    // One tangent of each direction but the axis's.
    const SymScalar e1 = PhiOf(manager_, SymSubtract(Mul(a, ny), Mul(h, nx)));
    // For the parabola x^2 - y = 0 and normal (2, -1), e1 = -1, e2 = -1/2 and top = -1, so t = -1:
    // the tangent 2x - y - 1 = 0 at (1, 1).
    const SymScalar e2 = PhiOf(manager_, SymSubtract(Mul(f, a), Mul(g, h)));
    // Both values divide the result. A line along the axis makes e1 zero; flag is then set and t
    // keeps its initial 0. There is no second solution on this route, so side is not consulted.
    if (Degenerate(e1) || Degenerate(e2)) {
        flag = 1;
    } else {
        // (c e1^2 - a (g ny - f nx)^2) / (2 e1 e2), term by term.
        SymScalar top = SymNegate(Mul(a, g, g, ny, ny));
        top = SymAdd(top, Mul(Int(2), a, f, g, nx, ny));
        top = SymSubtract(top, Mul(a, f, f, nx, nx));
        top = SymAdd(top, Mul(a, a, c, ny, ny));
        top = SymAdd(top, Mul(h, h, c, nx, nx));
        top = SymSubtract(top, Mul(Int(2), a, c, h, nx, ny));
        t = SymDivide(top, Mul(Int(2), e1, e2));
    }
    return SymLine::ConstructABC(nx, ny, t, false);
}

SymLine SymbolicContext::ConicPolarLine(const SymEllipse& k, const SymPoint& p)
{
    SymQuadraticForm form(this);
    k.GetQuadraticForm(form);
    const SymScalar px = p.GetX(), py = p.GetY();
    // The conic's symmetric matrix times (px, py, 1). For x^2 + y^2 = 4 and p = (4, 0) the row is
    // 4, 0, -4, the line x = 1. For a point on the curve this is the tangent there.
    SymScalar row[3];
    for (int i = 0; i < 3; ++i)
        row[i] = PhiOf(manager_, SymAdd(SymAdd(Mul(form.GetCell(i, 0), px), Mul(form.GetCell(i, 1), py)),
                                        form.GetCell(i, 2)));
    return SymLine::ConstructABC(row[0], row[1], row[2], false);
}

SymPoint SymbolicContext::ChordMidpoint(const SymEllipse& k, const SymLine& line, const SymScalar& r)
{
    const auto [a, b, h, g, f, c] = CoefficientsOf(k);
    const SymScalar nx = line.GetNormalX(), ny = line.GetNormalY(), t = line.GetOffset();
    // Products shared between the two coordinates are named once, so both expressions refer to the
    // same short names.
    const SymScalar p1 = PhiOf(manager_, Mul(t, nx)), p2 = PhiOf(manager_, Mul(t, ny));
    const SymScalar p3 = PhiOf(manager_, Mul(nx, ny)), p4 = PhiOf(manager_, Mul(ny, ny));
    const SymScalar p5 = PhiOf(manager_, Mul(nx, nx));
    const SymScalar x = PhiOf(
        manager_, SymAdd(SymSubtract(SymAdd(SymNegate(Mul(b, p1)), Mul(h, p2)), Mul(g, p4)), Mul(f, p3)));
    const SymScalar y = PhiOf(
        manager_, SymSubtract(SymAdd(SymAdd(SymNegate(Mul(a, p2)), Mul(h, p1)), Mul(g, p3)), Mul(f, p5)));
    // r must be ConicAdjugateForm for this line's normal and must not be zero. No root is taken,
    // so the midpoint is defined even where the line misses the curve.
    return SymPoint(SymDivide(x, r), SymDivide(y, r));
}

SymScalar SymbolicContext::LineConicHalfChord(const SymEllipse& k, const SymLine& line, const SymScalar& r,
                                              int& flag)
{
    flag = 0;
    const auto [a, b, h, g, f, c] = CoefficientsOf(k);
    const SymScalar nx = line.GetNormalX(), ny = line.GetNormalY(), t = line.GetOffset();
    // Minus the adjugate form of the conic at (nx, ny, t).
    SymScalar d = Mul(f, f, nx, nx);
    d = SymAdd(d, Mul(g, g, ny, ny));
    d = SymSubtract(d, Mul(Int(2), f, g, nx, ny));
    d = SymAdd(d, Mul(SymSubtract(Mul(h, h), Mul(a, b)), t, t));
    d = SymAdd(d, Mul(Int(2), b, g, t, nx));
    d = SymSubtract(d, Mul(Int(2), f, h, t, nx));
    d = SymAdd(d, Mul(Int(2), a, f, t, ny));
    d = SymSubtract(d, Mul(Int(2), g, h, t, ny));
    d = SymSubtract(d, Mul(c, r));
    // The line misses the conic. A tangent line gives d = 0, which passes with flag 0 and a half
    // chord of 0.
    if (SCRealLess(d.GetValue(), SCReal(0.0))) {
        flag = 1;
        return Int(0);
    }
    // A multiple of the vector (-ny, nx), and a true length only for a unit normal. It carries the
    // sign of r: negating all of the conic's coefficients leaves d unchanged but turns this sign.
    return SymDivide(SymSqrt(PhiOf(manager_, d)), r);
}

void SymbolicContext::LineConicIntersection(const SymEllipse& k, const SymLine& line, SymPoint& t1, SymPoint& t2,
                                            int& flag)
{
    const SymScalar nx = line.GetNormalX(), ny = line.GetNormalY();
    // Computed once and handed to both chord functions, which have to divide by the same value.
    const SymScalar r = PhiOf(manager_, ConicAdjugateForm(k, nx, ny));
    const SymPoint m0 = ChordMidpoint(k, line, r);
    SymScalar s = LineConicHalfChord(k, line, r, flag);
    // On a miss t1 and t2 are left as the caller passed them, so flag has to be read first.
    if (flag != 0)
        return;
    s = PhiOf(manager_, s);
    // The normal turned left fixes which point is t1. For x^2 + y^2 = 4 and x - 1 = 0 the midpoint
    // is (1, 0) and s is the root of 3, so t1 = (1, 1.732) and t2 = (1, -1.732).
    const SymVector v = ScalarTimesVector(s, SymVector(SymNegate(ny), nx));
    t1 = SymPoint(SymVector::Sum(m0, v));
    t2 = SymPoint(SymVector::Difference(m0, v));
}
