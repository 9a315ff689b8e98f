// The exact circle of three incidence, tangency or distance conditions.
// Each condition becomes a value D and a radius sense s (the centre P and
// radius r of the output: dist(P, M) = s r + D for a point or circle of
// centre M, n.P + c = t |n| (r + D) for a line, t the negated side code).
// Known configurations (three points, a touching point on a line, a circle
// in a corner, chains of touching circles) take closed forms; the rest is
// solved in (x, y, r) space: two planes and a cone give a quadratic. Of
// two roots the one the drawn circle took is kept, by the same side test
// the numeric step recorded its choice with.
#include <cmath>

#include "engine/graph/EdgeSides.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymDistances.h"
#include "numeric/LinePlacement.h"
#include "numeric/NumericTolerances.h"
#include "numeric/TangentCircles.h"
#include "symbolic/algebra/SymMatrix.h"
#include "symbolic/nodes/SymVector3D.h"

namespace {

// Computes the exact circle behind one that the numeric step has already placed, and keeps it only
// when the two agree. SymConstructCDDD::Compute runs the numeric step, then ComputeCircle turns
// the three neighbours into Conditions, sorts them into circles and lines, and hands them to a
// CircleSolver. Its closed forms build centre and radius directly; its general route turns
// conditions into planes, cuts two of them into a line, meets that line with a cone or cylinder
// and lets Choose pick a root. The drawn centre settles several choices of side, so the numeric
// step must come first.
SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
bool Negative(const SymScalar& x) { return SCRealLess(x.GetValue(), SCReal(0.0)); }
bool Positive(const SymScalar& x) { return SCRealGreater(x.GetValue(), SCReal(0.0)); }
SymScalar Twice(const SymScalar& x) { return SymMultiply(Int(2), x); }
SymScalar Square(const SymScalar& x) { return SymMultiply(x, x); }

// One condition in the uniform form.
struct Condition {
    // Only one of centre and line is filled, by the kind of the neighbour; the other stays default
    // and must not be read.
    SymPoint centre;  // circle-like objects
    SymLine line;     // lines
    SymScalar value;  // D
    // With D a circle's radius R, sense 1 means touching from outside, dist = r + R, and -1 means
    // one circle inside the other, either way round, because the condition is used squared: (r -
    // R)^2. Sense 0 leaves the radius out, so only the centre is bound.
    int sense = 0;    // s
    int side = 0;     // t, the negated side code
};

// The symbolic routines of the circle, over the step's context.
class CircleSolver {
public:
    // The manager is read once here, so a solver belongs to one computation; ComputeCircle makes a
    // new one for each call.
    explicit CircleSolver(SymbolicContext& context) : context_(context), manager_(context.GetManager()) {}

    // Without a manager the expression itself is passed on, so the formulas below need no null
    // test of their own.
    SymScalar Phi(const SymScalar& x) { return manager_ != nullptr ? manager_->IntermediatePhi(x, 0) : x; }
    SymScalar Distance(const SymScalar& x) { return manager_ != nullptr ? manager_->IntermediateDistance(x, 1) : x; }

    // ---- planes, lines of planes and quadrics ----
    void LineConditionRow(const Condition& c, SymVector3D& row, SymScalar& h)
    {
        // Rearranges n.P + c = t |n| (r + D) to n.P - t |n| r = t D |n| - c. The normal need not
        // be a unit one, since |n| scales both radius terms. For the line y = 0 with n = (0, 1), t
        // = 1 and D = 0 the row is (0, 1, -1) with h = 0, that is y = r. With sense 0 the radius
        // column is zero and only D shifts the centre from the line.
        const SymVector n = c.line.GetNormal();
        const SymScalar len = n.GetLength();
        const SymScalar t = Int(c.side);
        row = SymVector3D(n.GetX(), n.GetY(), c.sense != 0 ? SymNegate(SymMultiply(t, len)) : Int(0));
        h = SymSubtract(SymMultiply(SymMultiply(t, c.value), len), c.line.GetOffset());
    }

    // The difference of two circle conditions.
    void CirclePairRow(const Condition& a, const Condition& b, SymVector3D& row, SymScalar& h)
    {
        // Subtracting the squared conditions (s r + D)^2 cancels x^2, y^2 and, as long as both
        // senses are non-zero or both are zero, r^2, which leaves a plane. For the points (0, 0)
        // and (4, 0) with D = 0 the row is (8, 0, 0) and h = 16, so x = 2, their bisector.
        const SymVector v = SymVector::Difference(b.centre, a.centre);
        const SymScalar rz =
            Twice(SymSubtract(SymMultiply(Int(b.sense), b.value), SymMultiply(Int(a.sense), a.value)));
        row = SymVector3D(Twice(v.GetX()), Twice(v.GetY()), rz);
        h = Phi(SymAdd(SymVector::Dot(SymVector::Sum(a.centre, b.centre), v),
                       SymMultiply(SymSubtract(a.value, b.value), SymAdd(a.value, b.value))));
    }

    SymVector3D SolveLinear3(const SymVector3D rows[3], const SymScalar h[3])
    {
        // Cramer's rule: each unknown is the determinant with its own column replaced by b, over
        // the common determinant. The three planes must meet in a single point, as that
        // determinant is the divisor.
        DenseMatrix A(3, 3), b(3, 1);
        for (int i = 0; i < 3; ++i) {
            A.SetEntry(i, 0, rows[i].GetX());
            A.SetEntry(i, 1, rows[i].GetY());
            A.SetEntry(i, 2, rows[i].GetZ());
            b.SetEntry(i, 0, h[i]);
        }
        const SymScalar det = Phi(A.Determinant());
        SymScalar x[3];
        for (int i = 0; i < 3; ++i)
            x[i] = SymDivide(ColumnReplacedMatrix(A, i, b, 0).Determinant(), det);
        return SymVector3D(x[0], x[1], x[2]);
    }

    void PlanePairLine(const SymVector3D& r1, const SymScalar& h1, const SymVector3D& r2, const SymScalar& h2,
                       SymVector3D& X0, SymVector3D& V)
    {
        // V, the cross product of the two plane normals, is the direction of their common line. X0
        // is sought as alpha r1 + beta r2, which makes it the point of that line nearest the
        // origin of (x, y, r) space.
        const SymVector3D c = SymVector3D::Cross(r1, r2);
        const SymScalar vx = Phi(c.GetX()), vy = Phi(c.GetY()), vr = Phi(c.GetZ());
        V = SymVector3D(vx, vy, vr);
        const SymScalar m = Phi(SymVector3D::Dot(r1, r1)), u = Phi(SymVector3D::Dot(r2, r2)),
                        w = Phi(SymVector3D::Dot(r1, r2));
        // F is the determinant of the 2 x 2 system for alpha and beta and equals |V|^2, so the
        // planes must not be parallel. For x = 2 and y - r = 0 the values are m = 1, u = 2, w = 0
        // and F = 2, giving alpha = 2, beta = 0, X0 = (2, 0, 0) and V = (0, 1, 1).
        const SymScalar F = Phi(SymSubtract(SymMultiply(m, u), Square(w)));
        const SymScalar alpha = Phi(SymDivide(SymSubtract(SymMultiply(u, h1), SymMultiply(w, h2)), F));
        const SymScalar beta = Phi(SymDivide(SymSubtract(SymMultiply(m, h2), SymMultiply(w, h1)), F));
        X0 = SymVector3D::Sum(SymVector3D::ScalarTimes(alpha, r1), SymVector3D::ScalarTimes(beta, r2));
    }

    // The line of the two planes against the cone (p not 0) or cylinder of
    // the condition whose axis is (ax, ay) and third coordinate az.
    int LineQuadricIntersection(const SymVector3D& r1, const SymScalar& h1, const SymVector3D& r2,
                                const SymScalar& h2, const SymScalar& ax, const SymScalar& ay, SymScalar az,
                                const SymScalar& q, int p, SymVector3D& s1, SymVector3D& s2, bool touch)
    {
        // Puts X0 + t V into the quadric and solves for t. Callers pass the negated D as az.
        // Continuing the line from X0 = (2, 0, 0) along V = (0, 1, 1) with a cone of axis (0, 1)
        // and D = 0: a = 0, b = -2 and c = 5, so t = 2.5 and the circle has centre (2, 2.5) and
        // radius 2.5, which is also its distance from (0, 1).
        SymVector3D X0, V;
        PlanePairLine(r1, h1, r2, h2, X0, V);
        SymScalar a, b, c;
        if (p != 0) {
            // With p of 1 or -1, (p r + D)^2 equals (r + p D)^2, so the sense can move from the
            // radius to the apex: the cone's apex lies at r = p az.
            az = SymMultiply(Int(p), az);
            const SymScalar wx = Phi(SymSubtract(X0.GetX(), ax)), wy = Phi(SymSubtract(X0.GetY(), ay));
            const SymScalar k = Phi(SymSubtract(X0.GetZ(), az));
            a = Phi(SymSubtract(SymAdd(Square(V.GetX()), Square(V.GetY())), Square(V.GetZ())));
            b = Phi(SymSubtract(Twice(SymAdd(SymMultiply(wx, V.GetX()), SymMultiply(wy, V.GetY()))),
                                Twice(SymMultiply(V.GetZ(), k))));
            c = Phi(SymSubtract(SymAdd(Square(wx), Square(wy)), Square(k)));
        } else {
            // With sense 0 the distance from the axis does not depend on r, so the quadric is a
            // cylinder of squared radius az^2 + q^2 and V's third part drops out of the
            // coefficients.
            const SymScalar R2 = Phi(SymAdd(Square(az), Square(q)));
            const SymScalar R = SymSqrt(R2);
            const SymScalar wx = SymSubtract(X0.GetX(), ax), wy = SymSubtract(X0.GetY(), ay);
            a = Phi(SymAdd(Square(V.GetX()), Square(V.GetY())));
            b = Phi(Twice(SymAdd(SymMultiply(wx, V.GetX()), SymMultiply(wy, V.GetY()))));
            c = Phi(SymSubtract(SymAdd(Square(wx), Square(wy)), Square(R)));
        }
        SymScalar t1, t2;
        const int count = context_.QuadraticRoots(a, b, c, t1, t2, touch);
        t1 = Phi(t1);
        s1 = SymVector3D::Sum(X0, SymVector3D::ScalarTimes(t1, V));
        // s2 is written only for two roots, so callers must go by the returned count before
        // reading it.
        if (count == 2) {
            t2 = Phi(t2);
            s2 = SymVector3D::Sum(X0, SymVector3D::ScalarTimes(t2, V));
        }
        return count;
    }

    // The shared choice between the roots; side is the side test of a
    // candidate. False: no acceptable circle.
    // When the side test puts both roots on one side, it cannot tell them
    // apart: the root nearer to the drawn circle's centre (placed) is kept,
    // as the numeric step keeps it.
    template <class Side>
    bool Choose(int count, const SymVector3D& s1, const SymVector3D& s2, int choice, Side side,
                const s_vector& placed, SymCircle& out)
    {
        // A single root may have radius 0, while a pair needs a strictly positive radius to count.
        // A single root with a negative radius falls through to the count test below and is
        // refused.
        if (count == 1 && !Negative(s1.GetZ())) {
            out = SymCircle::ConstructFromVector3D(s1);
            return true;
        }
        if (count != 2)
            return false;
        const bool p1 = Positive(s1.GetZ()), p2 = Positive(s2.GetZ());
        auto away = [&](const SymVector3D& s) {
            return PointDistance(s_vector(s.GetX().GetValue(), s.GetY().GetValue()), placed);
        };
        // On equal distances the first root is kept. When the sides differ, s1 is taken if its
        // side agrees with choice or either of them is 0, else s2. With one positive radius that
        // root wins and neither the side nor the choice matters.
        if (p1 && p2 && side(s1) == side(s2))
            out = SymCircle::ConstructFromVector3D(SCRealLess(away(s2), away(s1)) ? s2 : s1);
        else if (p1 && p2)
            out = SymCircle::ConstructFromVector3D(side(s1) * choice >= 0 ? s1 : s2);
        else if (p1 || p2)
            out = SymCircle::ConstructFromVector3D(p1 ? s1 : s2);
        return p1 || p2;
    }

    // ---- the general cases ----
    SymCircle FromThreeLines(const Condition c[3])
    {
        SymVector3D rows[3];
        SymScalar h[3];
        for (int i = 0; i < 3; ++i)
            LineConditionRow(c[i], rows[i], h[i]);
        // Three planes meet in one point, so there is no root to choose and the drawn position is
        // not needed here.
        return SymCircle::ConstructFromVector3D(SolveLinear3(rows, h));
    }

    bool FromCircleAndTwoLines(const Condition& m, const Condition& l1, bool onFirst, const Condition& l2,
                               bool onSecond, int choice, const s_vector& placed, SymCircle& out)
    {
        // When every D is zero and the centre lies on one of the lines, the touching point is
        // known, and the circles follow from perpendiculars and bisectors without a quadratic. The
        // line through the centre becomes a; if both lines pass through it, the first does.
        if (m.value.IsZero() && l1.value.IsZero() && l2.value.IsZero() && (onFirst || onSecond)) {
            const Condition& a = onFirst ? l1 : l2;
            const Condition& b = onFirst ? l2 : l1;
            SymCircle k1, k2;
            if (!TouchingLineAtPointAndLine(m.centre, a.line, a.side, b.line, b.side, b.sense != 0, k1, k2))
                return false;
            // The side is measured with l1 and l2 in the caller's order, not as a and b, since
            // swapping the lines could change the meaning of the recorded choice.
            const int s = CornerSide(m.centre, l1.line, l2.line, k1.GetCenter());
            out = s * choice >= 0 ? k1 : k2;
            return true;
        }
        SymVector3D r1, r2, s1, s2;
        SymScalar h1, h2;
        LineConditionRow(l1, r1, h1);
        LineConditionRow(l2, r2, h2);
        // The two lines give the planes and the circle-like condition the cone, so the returned
        // roots satisfy all three conditions at once.
        const int n = LineQuadricIntersection(r1, h1, r2, h2, m.centre.GetX(), m.centre.GetY(), SymNegate(m.value),
                                              Int(0), m.sense, s1, s2, false);
        auto side = [&](const SymVector3D& s) {
            return CornerSide(m.centre, l1.line, l2.line, SymPoint(s.GetX(), s.GetY()));
        };
        return Choose(n, s1, s2, choice, side, placed, out);
    }

    bool FromTwoCirclesAndLine(const Condition& m1, const Condition& m2, const Condition& l, int choice,
                               const s_vector& placed, SymCircle& out)
    {
        SymVector3D r1, r2, s1, s2;
        SymScalar h1, h2;
        CirclePairRow(m1, m2, r1, h1);
        LineConditionRow(l, r2, h2);
        // Either circle could supply the quadric: on the plane of their difference, a point that
        // satisfies m2 satisfies m1 too.
        const int n = LineQuadricIntersection(r1, h1, r2, h2, m2.centre.GetX(), m2.centre.GetY(),
                                              SymNegate(m2.value), Int(0), m2.sense, s1, s2, false);
        // The two candidates are told apart by their side of the line through both centres, taken
        // from m1 to m2, so the order of the circles matters to the sign.
        auto side = [&](const SymVector3D& s) {
            return SideOfLine(m1.centre.ToNumericVector(), m2.centre.ToNumericVector(),
                              s_vector(s.GetX().GetValue(), s.GetY().GetValue()));
        };
        return Choose(n, s1, s2, choice, side, placed, out);
    }

    bool FromThreeCircles(const Condition c[3], int choice, bool touch, const s_vector& placed, SymCircle& out)
    {
        SymVector3D r1, r2, s1, s2;
        SymScalar h1, h2;
        CirclePairRow(c[0], c[1], r1, h1);
        CirclePairRow(c[1], c[2], r2, h2);
        // The middle circle appears in both difference planes, so meeting its cone carries the
        // condition over to the other two. This is the one general case that passes touch on to
        // the quadratic.
        const int n = LineQuadricIntersection(r1, h1, r2, h2, c[1].centre.GetX(), c[1].centre.GetY(),
                                              SymNegate(c[1].value), Int(0), c[1].sense, s1, s2, touch);
        auto side = [&](const SymVector3D& s) {
            return ApolloniusSolutionSign(s_vector(s.GetX().GetValue(), s.GetY().GetValue()), s.GetZ().GetValue(),
                                          c[0].centre.ToNumericVector(), c[0].value.GetValue(),
                                          c[1].centre.ToNumericVector(), c[1].value.GetValue(),
                                          c[2].centre.ToNumericVector(), c[2].value.GetValue());
        };
        return Choose(n, s1, s2, choice, side, placed, out);
    }

    // Whether Q lies from P towards the lines' meeting point (for parallels:
    // the side of the first line's normal), as the numeric step tells its
    // two circles apart.
    int CornerSide(const SymPoint& P, const SymLine& first, const SymLine& second, const SymPoint& Q)
    {
        return SideOfLinePair(P.ToNumericVector(), first.ToNumericLine(), second.ToNumericLine(),
                              Q.ToNumericVector());
    }

    // ---- special configurations ----
    SymCircle ThroughThreePoints(const SymPoint& p1, const SymPoint& p2, const SymPoint& p3)
    {
        // The centre is where two perpendicular bisectors meet, and the radius is the product of
        // the sides over four times the area. Sides 3, 4 and 5 have twice the area 12, so K = 24
        // and R = 60 / 24 = 2.5. The points must not be collinear, as the area divides.
        const SymLine b1 = context_.PerpendicularBisectorLine(p3, p1);
        const SymLine b2 = context_.PerpendicularBisectorLine(p3, p2);
        const SymPoint centre = context_.LineIntersectionPoint(b1, b2);
        const SymScalar K = Phi(Twice(context_.TwiceTriangleArea(p1, p2, p3)));
        const SymScalar R = SymDivide(SymMultiply(SymMultiply(SymDistanceBetweenPoints(p2, p3),
                                                              SymDistanceBetweenPoints(p1, p3)),
                                                  SymDistanceBetweenPoints(p1, p2)),
                                      K);
        return SymCircle(centre.GetX(), centre.GetY(), R);
    }

    SymLine PerpendicularThrough(const SymLine& line, const SymPoint& p)
    {
        // The new normal is the old one turned by a right angle, so it keeps its length and no
        // unit normal is implied.
        return SymLine::ConstructNormalPoint(line.GetNormal().Perpendicular(), p);
    }

    SymCircle ThroughPointTouchingLineAt(const SymPoint& T, const SymPoint& Q, const SymLine& L)
    {
        // The centre lies on the perpendicular to L at T and on the bisector of T and Q. With L as
        // y = 0, T = (0, 0) and Q = (2, 4) the bisector is 2x + 4y = 10, so the centre is (0, 2.5)
        // and r = 2.5. Q must lie off L, or the two lines are parallel.
        const SymLine N = PerpendicularThrough(L, T);
        const SymLine B = context_.PerpendicularBisectorLine(T, Q);
        const SymPoint centre = context_.LineIntersectionPoint(B, N);
        const SymScalar r = Distance(SymDistanceBetweenPoints(centre, T));
        return SymCircle(centre.GetX(), centre.GetY(), r);
    }

    SymScalar UnsignedDistance(const SymPoint& p, const SymLine& line)
    {
        const SymScalar d = SymLineSignedDistance(p, line);
        // The sign is settled by the current value and then fixed in the expression; no absolute
        // value is built into it.
        return Negative(d) ? SymNegate(d) : d;
    }

    bool TouchingLineAtPointAndLine(const SymPoint& T, const SymLine& La, int sa, const SymLine& Lb, int sb,
                                    bool bSense, SymCircle& k1, SymCircle& k2)
    {
        const SymLine N = PerpendicularThrough(La, T);
        const s_vector na = La.GetNormal().ToNumericVector(), nb = Lb.GetNormal().ToNumericVector();
        // For nearly parallel lines the bisectors have no usable meeting point, so nothing is
        // built and k1 and k2 stay untouched.
        if (std::fabs(s_vector::Cross(na, nb).value) < 1e-6)
            return false;
        // Without a radius term in Lb's condition the centre lies on Lb itself. That gives one
        // circle, stored in both outputs so that the caller's choice between them has no effect.
        if (!bSense) {
            const SymPoint centre = context_.LineIntersectionPoint(N, Lb);
            k1 = k2 = SymCircle(centre.GetX(), centre.GetY(), UnsignedDistance(centre, La));
            return true;
        }
        SymCircle* out[2] = {&k1, &k2};
        for (int k = 0; k < 2; ++k) {
            // Reversing the sign of La gives the other of the two bisectors, hence the second
            // circle. For La as y = 0, Lb as x = 0 and T = (3, 0) the bisectors y = x and y = -x
            // put the centres at (3, 3) and (3, -3), both with radius 3. The empty point is
            // ignored because vKnown is false.
            const SymLine bisector = context_.AngleBisectorLine(La, k == 0 ? sa : -sa, Lb, sb, SymPoint(), false);
            const SymPoint centre = context_.LineIntersectionPoint(N, bisector);
            *out[k] = SymCircle(centre.GetX(), centre.GetY(), UnsignedDistance(centre, La));
        }
        return true;
    }

    SymCircle TouchingCircleInCorner(const SymCircle& K, const SymLine& L1, int t, const SymLine& L2)
    {
        const SymScalar r = K.GetRadius();
        const SymPoint M = K.GetCenter();
        const s_vector n1 = L1.GetNormal().ToNumericVector(), n2 = L2.GetNormal().ToNumericVector();
        const SymVector w = L1.GetNormal().Perpendicular();
        // Parallel lines have no meeting point to dilate about; the circle between them keeps K's
        // radius and only moves along them, with t giving the direction.
        if (std::fabs(s_vector::Cross(n1, n2).value) < 1e-8) {
            const SymPoint c(SymVector::Sum(M, ScalarTimesVector(SymMultiply(Int(2 * t), r), w)));
            return SymCircle(c.GetX(), c.GetY(), r);
        }
        const SymPoint X = context_.LineIntersectionPoint(L1, L2);
        const SymScalar d = Distance(SymDistanceBetweenPoints(M, X));
        const s_vector u = w.ToNumericVector();
        // Positive when the drawn circle lies from K in the same direction along L1 as the corner
        // X, so that the circle sought is the smaller one.
        const double toward = t * s_vector::Dot(u, X.ToNumericVector() - M.ToNumericVector()).value;
        // K touches both lines, so d exceeds r and both ratios are positive. With d = 5 and r = 3,
        // k = 2 / 8 gives radius 0.75 at distance 1.25 from X, and the centres are 3.75 = 3 + 0.75
        // apart. Away from the corner k = 4 gives radius 12 at distance 20, and 15 = 3 + 12.
        const SymScalar k = toward > 0 ? SymDivide(SymSubtract(d, r), SymAdd(d, r))
                                       : SymDivide(SymAdd(d, r), SymSubtract(d, r));
        // The dilation about X with ratio k.
        const SymPoint c(SymVector::Sum(ScalarTimesVector(k, M), ScalarTimesVector(SymSubtract(Int(1), k), X)));
        return SymCircle(c.GetX(), c.GetY(), SymMultiply(k, r));
    }

    // The point at distances d1 and d2 from c1 and c2 (d apart) on the side
    // where the numeric step placed the output.
    SymPoint TwoDistancePoint(const SymPoint& c1, const SymScalar& d1, const SymPoint& c2, const SymScalar& d2,
                              const SymScalar& d, const s_vector& placed)
    {
        const SymVector e = SymVector::Difference(c2, c1);
        const SymScalar dd = Distance(Square(d));
        // a is the distance from c1 along the line of centres to the foot of the point, and h its
        // distance from that line. For d1 = 3, d2 = 4 and d = 5, a = 18 / 10 = 1.8 and h = sqrt(9
        // - 3.24) = 2.4.
        const SymScalar a = Phi(SymDivide(SymAdd(SymSubtract(Square(d1), Square(d2)), dd), Twice(d)));
        const SymScalar h = Phi(SymSqrt(SymSubtract(Square(d1), Square(a))));
        const s_vector en = e.ToNumericVector();
        const int branch = s_vector::Cross(en, placed - c1.ToNumericVector()).value > 0 ? 1 : -1;
        // e has length d, so dividing by d here makes it a unit direction. The d passed in must
        // therefore be the true distance of the centres; the callers pass the sum of two touching
        // radii.
        const SymVector along = ScalarTimesVector(SymDivide(a, d), e);
        const SymVector across = ScalarTimesVector(SymDivide(SymMultiply(Int(branch), h), d), e.Perpendicular());
        return SymPoint(SymVector::Sum(c1, SymVector::Sum(along, across)));
    }

    bool TouchingTangentPairAndLine(const SymCircle& C1, int s1, const SymCircle& C2, int s2, const SymLine& L,
                                    const s_vector& placed, SymCircle& out)
    {
        // The formula below holds only for a circle touching both others from outside.
        if (s1 != 1 || s2 != 1)
            return false;
        const s_line l = L.ToNumericLine();
        const double e1 = LineEquationValue(C1.GetCenter().ToNumericVector(), l).value;
        const double e2 = LineEquationValue(C2.GetCenter().ToNumericVector(), l).value;
        // Both given centres must lie strictly on one side of the line. Written as a negated
        // comparison, the test also refuses non-finite values.
        if (!(e1 * e2 > 0))
            return false;
        const int side = e1 < 0 ? -1 : 1;
        const SymScalar r1 = C1.GetRadius(), r2 = C2.GetRadius();
        // This is 1/sqrt(rho) = 1/sqrt(r1) + 1/sqrt(r2), squared: the small circle in the gap
        // between the two circles and the line. For r1 = r2 = 4 it gives 1/4 + 1/4 + 2/4 = 1, so
        // rho = 1.
        const SymScalar rho = Distance(SymReciprocal(
            SymAdd(SymAdd(SymReciprocal(r1), SymReciprocal(r2)), SymDivide(Int(2), SymSqrt(SymMultiply(r1, r2))))));
        // On the parallel at signed distance side.rho, 2 sqrt(r1 rho) along
        // the line from the foot of C1's centre, towards the drawn circle.
        const SymVector n = L.GetNormal();
        const SymScalar len = n.GetLength();
        const SymPoint M1 = C1.GetCenter();
        const SymScalar e = SymDivide(SymAdd(SymVector::Dot(n, M1), L.GetOffset()), len);
        const SymVector unit = VectorDivideScalar(n, len);
        // Moves C1's centre along the normal until its signed distance from the line is side times
        // rho. With e = 4, side = 1 and rho = 1 it moves back by 3.
        const SymPoint foot(
            SymVector::Difference(M1, ScalarTimesVector(SymSubtract(e, SymMultiply(Int(side), rho)), unit)));
        const SymVector dir = unit.Perpendicular();
        const double ahead = s_vector::Dot(dir.ToNumericVector(), placed - foot.ToNumericVector()).value;
        // Two circles that touch each other and the same line have feet 2 sqrt(r1 rho) apart. For
        // r1 = 4 and rho = 1 that is 4, halfway to the foot of an equal C2 at distance 8.
        const SymScalar step = Phi(Twice(SymSqrt(SymMultiply(r1, rho))));
        const SymPoint centre(SymVector::Sum(foot, ScalarTimesVector(ahead < 0 ? SymNegate(step) : step, dir)));
        out = SymCircle(centre.GetX(), centre.GetY(), rho);
        return true;
    }

    bool TouchingTangentTriple(SymCircle c[3], int s[3], const s_vector& placed, int choice, SymCircle& out)
    {
        // One bit for each circle touched from outside: 0 is the circle around all three, 7 the
        // one between them, and two set bits mean that one circle encloses the output. A single
        // set bit has no closed form here and is refused.
        const int index = (s[0] == 1 ? 1 : 0) | (s[1] == 1 ? 2 : 0) | (s[2] == 1 ? 4 : 0);
        if (index == 1 || index == 2 || index == 4)
            return false;
        if (index == 3 || index == 5) {
            // Moves the enclosing circle to the front, as the code for index 6 expects. Senses 1,
            // 1, -1 give index 3 and the order 2, 0, 1, so the reordered senses -1, 1, 1 give
            // index 6 and the recursion ends after one step.
            const int order[3] = {index == 3 ? 2 : 1, 0, index == 3 ? 1 : 2};
            SymCircle d[3] = {c[order[0]], c[order[1]], c[order[2]]};
            int t[3] = {s[order[0]], s[order[1]], s[order[2]]};
            return TouchingTangentTriple(d, t, placed, choice, out);
        }
        const SymScalar r1 = c[0].GetRadius(), r2 = c[1].GetRadius(), r3 = c[2].GetRadius();
        SymScalar rho;
        if (index == 0) {
            context_.TouchingRadiusOuter(r1, r2, r3, rho);
        } else if (index == 7) {
            context_.TouchingRadiusInner(r1, r2, r3, rho);
        } else {
            SymScalar r4, r5;
            const int count = context_.TouchingRadiusEnclosed(r1, r2, r3, r4, r5);
            if (count == 1)
                rho = r4;
            else if (count == 2)
                rho = choice == 1 ? r5 : r4;
            else
                return false;
        }
        SymPoint centre;
        // Two circles fix the centre up to a reflection, which the drawn position resolves.
        // Distances are rho - r for the enclosing output and rho + r for touching from outside.
        // With index 6 the two inner circles serve, since their centres are r2 + r3 apart, while
        // the enclosing one stands at a different distance.
        if (index == 0)
            centre = TwoDistancePoint(c[0].GetCenter(), SymSubtract(rho, r1), c[1].GetCenter(), SymSubtract(rho, r2),
                                      SymAdd(r1, r2), placed);
        else if (index == 7)
            centre = TwoDistancePoint(c[0].GetCenter(), SymAdd(rho, r1), c[1].GetCenter(), SymAdd(rho, r2),
                                      SymAdd(r1, r2), placed);
        else
            centre = TwoDistancePoint(c[1].GetCenter(), SymAdd(rho, r2), c[2].GetCenter(), SymAdd(rho, r3),
                                      SymAdd(r2, r3), placed);
        out = SymCircle(centre.GetX(), centre.GetY(), rho);
        return true;
    }

private:
    SymbolicContext& context_;
    FigureVariableManager* manager_;
};

bool Tangent(const gobject* a, const gobject* b) { return a != nullptr && b != nullptr && a->IsTangentTo(b); }
bool Incident(const gobject* a, const gobject* b) { return a != nullptr && b != nullptr && a->IsIncidentTo(b); }

// Whether the exact circle is the one the numeric step placed: a closed
// form taken in a configuration it does not fit (a circle through two
// points of the line it should touch) gives another, or one shrunk to a
// point, and the figure would hold neither its conditions nor its drawing.
bool IsDrawnCircle(const SymCircle& exact, const s_circle& drawn)
{
    const double x = exact.GetCenter().GetX().GetValue().value, y = exact.GetCenter().GetY().GetValue().value;
    const double r = exact.GetRadius().GetValue().value;
    // The added 1 keeps the tolerance from vanishing near the origin, and the rest lets it grow
    // with the figure. A drawn centre (100, 50) with radius 49 gives scale 200 and tolerance 2e-5.
    const double scale = 1.0 + std::fabs(drawn.center.x.value) + std::fabs(drawn.center.y.value) + std::fabs(drawn.radius.value);
    const double tolerance = 1e-7 * scale;
    // Non-finite exact values fail these comparisons, so a division by zero in one of the closed
    // forms ends as a refusal.
    return r > kNumericZero && std::fabs(x - drawn.center.x.value) <= tolerance &&
           std::fabs(y - drawn.center.y.value) <= tolerance && std::fabs(r - drawn.radius.value) <= tolerance;
}

}  // namespace

SymScalar SymConstructCDDD::ConditionValue(int i) const
{
    // The context must exist, which Compute checks beforehand. Without a manager the edge's
    // numeric value enters as a constant.
    const FigureVariableManager* manager = SymbolicContextOf(*this)->GetManager();
    const gobject* e = edges[i].Get();
    const gobject* g = neighbours[i].Get();
    const SymScalar d = manager != nullptr ? manager->GetEdgeValue(e) : SymScalar::ConstructReal(EdgeValue(*static_cast<const edge*>(e)));
    if (IsCircleOrPoint(g)) {
        // An edge that sets the size measures from the circle itself, so its radius goes into D:
        // with R = 5 and d = 2, D is 3 for a side of 0 or more and 7 for a negative one. Otherwise
        // d is measured from the centre.
        if (g->GetShapeKind() == GType::Circle && EdgeSetsSize(*static_cast<const edge*>(e), *g)) {
            const SymScalar R = AsSymBasicGeomObj(g)->GetSymCircle().GetRadius();
            return side[i] >= 0 ? SymSubtract(R, d) : SymAdd(R, d);
        }
        return d;
    }
    if (IsLineOrSegmentShape(g))
        return d;
    return Int(0);
}

int SymConstructCDDD::RadiusSense(int i) const
{
    // The answer 0 matters as much as the sign: it drops the radius column of a line and turns a
    // circle's cone into a cylinder.
    return TangencyKind(*static_cast<const edge*>(edges[i].Get()), *target, side[i], nullptr);
}

bool SymConstructCDDD::IsTangentChain() const
{
    // Goes by the relations of the objects, not their positions, and needs all six: the neighbours
    // touching each other pairwise and the output touching each of them.
    const gobject *g1 = neighbours[0].Get(), *g2 = neighbours[1].Get(), *g3 = neighbours[2].Get();
    const gobject* out = target.Get();
    return Tangent(g1, g2) && Tangent(g2, g3) && Tangent(g3, g1) && Tangent(out, g1) && Tangent(out, g2) &&
           Tangent(out, g3);
}

bool SymConstructCDDD::IsTouchAtPoint(int i, int j) const
{
    // Puts the incidence first, so the order of i and j does not matter to callers.
    if (edges[j]->GetTypeId() == GType::Incidence && edges[i]->GetTypeId() == GType::Tangency)
        std::swap(i, j);
    // A circle through a point of the curve it must touch can only touch it there, so the two
    // roots fall together; ComputeCircle passes this on as touch for three circle-like neighbours.
    return edges[i]->GetTypeId() == GType::Incidence && edges[j]->GetTypeId() == GType::Tangency &&
           Incident(neighbours[i].Get(), neighbours[j].Get());
}

// Returns 0 when a circle was found and 1 when the chosen route refused. A refusing closed form is
// not followed by the general route.
int SymConstructCDDD::ComputeCircle(SymCircle& out)
{
    SymbolicContext* context = SymbolicContextOf(*this);
    CircleSolver solver(*context);
    Condition c[3];
    bool circleLike[3];
    for (int i = 0; i < 3; ++i) {
        c[i].value = ConditionValue(i);
        c[i].sense = RadiusSense(i);
        c[i].side = -side[i];
        circleLike[i] = IsCircleOrPoint(neighbours[i].Get());
        if (circleLike[i])
            c[i].centre = SymPointOf(neighbours[i].Get());
        else
            c[i].line = SymLineOf(neighbours[i].Get());
    }
    // Read from the output itself, so the numeric step must have placed it already.
    const s_vector placed = target->as_circle().center;
    int circles[3], lines[3], nc = 0, nl = 0;
    // The indices keep their ascending order in both lists, which fixes the order in which the
    // side tests see the neighbours.
    for (int i = 0; i < 3; ++i)
        (circleLike[i] ? circles[nc++] : lines[nl++]) = i;
    auto symCircle = [&](int i) { return AsSymBasicGeomObj(neighbours[i].Get())->GetSymCircle(); };
    auto edgeType = [&](int i) { return edges[i]->GetTypeId(); };
    bool ok = true;
    out = SymCircle();
    if (nl == 3) {
        out = solver.FromThreeLines(c);
    } else if (nc == 1) {
        const int x = circles[0], y = lines[0], z = lines[1];
        const gobject* X = neighbours[x].Get();
        // The dilation in the corner needs the given circle to touch both lines and all three
        // conditions to be plain tangencies; distances with values take the other route.
        if (Tangent(X, neighbours[y].Get()) && Tangent(X, neighbours[z].Get()) && edgeType(0) == GType::Tangency &&
            edgeType(1) == GType::Tangency && edgeType(2) == GType::Tangency) {
            const SymCircle K = symCircle(x);
            const s_vector u = c[y].line.GetNormal().Perpendicular().ToNumericVector();
            const s_vector M = K.GetCenter().ToNumericVector();
            const int t = s_vector::Dot(u, placed - M).value > 0 ? 1 : -1;
            out = solver.TouchingCircleInCorner(K, c[y].line, t, c[z].line);
        } else {
            ok = solver.FromCircleAndTwoLines(c[x], c[y], Incident(X, neighbours[y].Get()), c[z],
                                              Incident(X, neighbours[z].Get()), branch, placed, out);
        }
    } else if (nc == 2) {
        const int x1 = circles[0], x2 = circles[1], l = lines[0];
        const gobject *X1 = neighbours[x1].Get(), *X2 = neighbours[x2].Get(), *L = neighbours[l].Get();
        // Through both points and touching the line: if one of them lies on the line it is the
        // touching point, and it must be passed first.
        const bool throughBoth = edgeType(x1) == GType::Incidence && edgeType(x2) == GType::Incidence &&
                                 edgeType(l) == GType::Tangency;
        if (throughBoth && Incident(X1, L)) {
            out = solver.ThroughPointTouchingLineAt(c[x1].centre, c[x2].centre, c[l].line);
        } else if (throughBoth && Incident(X2, L)) {
            out = solver.ThroughPointTouchingLineAt(c[x2].centre, c[x1].centre, c[l].line);
        } else if (IsTangentChain()) {
            ok = solver.TouchingTangentPairAndLine(symCircle(x1), c[x1].sense, symCircle(x2), c[x2].sense,
                                                   c[l].line, placed, out);
        } else {
            ok = solver.FromTwoCirclesAndLine(c[x1], c[x2], c[l], branch, placed, out);
        }
    } else {
        bool allThrough = true;
        // An incidence counts only when its edge sets the output's size, that is, when the circle
        // passes through the point; otherwise the circumcircle would be the wrong form.
        for (int i = 0; i < 3; ++i)
            allThrough = allThrough && edgeType(i) == GType::Incidence &&
                         EdgeSetsSize(*static_cast<const edge*>(edges[i].Get()), *target);
        if (allThrough) {
            out = solver.ThroughThreePoints(c[0].centre, c[1].centre, c[2].centre);
        } else if (IsTangentChain()) {
            SymCircle k[3] = {symCircle(0), symCircle(1), symCircle(2)};
            int s[3] = {c[0].sense, c[1].sense, c[2].sense};
            ok = solver.TouchingTangentTriple(k, s, placed, branch, out);
        } else {
            const bool touch = IsTouchAtPoint(0, 1) || IsTouchAtPoint(1, 2) || IsTouchAtPoint(0, 2);
            ok = solver.FromThreeCircles(c, branch, touch, placed, out);
        }
    }
    return ok ? 0 : 1;
}

void SymConstructCDDD::Compute()
{
    // The numeric step runs first, since the exact part reads the drawn centre and is compared
    // with the drawn circle.
    construct_c_d_d_d::Compute();
    gobject* output = target.Get();
    if (!IsPlaced(output) || SymbolicContextOf(*this) == nullptr)
        return;
    const s_circle drawn = output->as_circle();
    SymCircle circle;
    // ComputeCircle comes first because the comparison needs the circle that it fills in.
    if (ComputeCircle(circle) != 0 || !IsDrawnCircle(circle, drawn)) {
        // No acceptable exact circle: the step is taken back, and the
        // output keeps no value and is not marked solved.
        Unmark();
        return;
    }
    // The done mark is set only together with a stored exact circle, so an output without a
    // symbolic part gets neither.
    if (SymBasicGeomObj* part = AsSymBasicGeomObj(output)) {
        part->SetFromCircle(circle);
        output->SetFlag(PlanFlag::symbolic_done, true);
    }
}
