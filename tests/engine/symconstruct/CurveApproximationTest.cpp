// The symbolic curve approximation: indices and closing pairs, exact
// lengths and areas against the numeric chords (open and closed, seeded),
// exact portions of circles, the shared-portion query, the upkeep of its
// points when the count changes, and its exact placing steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "NgonTestSupport.h"
#include "TestSeed.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/symobjects/SymGParametricCurve.h"

namespace {

constexpr double kPi = 3.141592653589793;

double V(const SymScalar& s) { return s.GetValue().value; }

// A circle of the figure with exact centre and radius.
struct CircleFigure {
    CircleFigure(double cx, double cy, double r)
        : cx(cx), cy(cy), r(r), centre(Point(cx, cy)), rim(Point(cx + r, cy)),
          circle(new SymGCircle(s.Context(), centre, rim))
    {
        circle->SetFlag(PlanFlag::known, true);
        EXPECT_TRUE(s.engine.AddObject(circle));
    }
    SymGPoint* Point(double x, double y)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(x), Real(y)));
        p->SetFlag(PlanFlag::known, true);
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    SymGPoint* PointAtAngle(double t) { return Point(cx + r * std::cos(t), cy + r * std::sin(t)); }
    s_vector At(double t) const { return s_vector(cx + r * std::cos(t), cy + r * std::sin(t)); }
    SymGCurveApproximation* Approximation(const SymScalar& count, bool closed, bool exact)
    {
        auto* a = new SymGCurveApproximation(s.Context(), circle, count, closed, exact);
        EXPECT_TRUE(s.engine.AddObject(a));
        EXPECT_TRUE(s.engine.AddObject(new gdependency(circle, a)));
        return a;
    }
    gobject* Tie(gobject* point, SymGCurveApproximation* a, int index)
    {
        auto* e = new gcurve_approximation_point(point, a, index);
        EXPECT_TRUE(s.engine.AddObject(e));
        return e;
    }

    SymbolicEngine s;
    double cx, cy, r;
    SymGPoint* centre;
    SymGPoint* rim;
    SymGCircle* circle;
};

void RunStep(construction& step)
{
    step.Prepare();
    ASSERT_TRUE(step.InputsKnown());
    step.Compute();
    step.AfterCompute();
}

}  // namespace

TEST(CurveApproximationTest, IndicesWrapAndClosingPairsNeedACountThatIsNoPlainNumber)
{
    CircleFigure f(0, 0, 1);
    const SymScalar n = Var(u"n", 4.0);
    RefHandle<SymGCurveApproximation> open(new SymGCurveApproximation(f.s.Context(), f.circle, n, false, false, 3, 3, true));
    RefHandle<SymGCurveApproximation> plain(
        new SymGCurveApproximation(f.s.Context(), f.circle, Int(4), false, false, 3, 3, false));
    RefHandle<SymGCurveApproximation> closed(
        new SymGCurveApproximation(f.s.Context(), f.circle, n, true, false, 3, 3, true));
    EXPECT_TRUE(open->WrapIndex(-1).Simplify().Equals(n)) << Utf8(open->WrapIndex(-1).ToLinearText());
    EXPECT_EQ(V(open->WrapIndex(-1)), 4.0);
    EXPECT_EQ(V(closed->WrapIndex(-1)), 3.0);
    EXPECT_EQ(V(open->WrapIndex(2)), 2.0);
    struct Case {
        const SymGCurveApproximation* a;
        int i, j;
        bool closingPair;
    } pairs[] = {{open.Get(), 3, -1, true},  {open.Get(), -1, 3, true},  {open.Get(), 2, -1, false},
                 {plain.Get(), 3, -1, false}, {closed.Get(), 3, 0, true}, {closed.Get(), 3, -1, false}};
    for (const Case& c : pairs)
        EXPECT_EQ(c.a->IsClosingPair(c.i, c.j), c.closingPair) << c.i << " " << c.j;
    struct Valid {
        const SymGCurveApproximation* a;
        int i;
        bool valid;
    } valid[] = {{open.Get(), -1, true}, {open.Get(), -2, false}, {open.Get(), 3, true}, {open.Get(), 4, false},
                 {closed.Get(), -1, false}, {closed.Get(), 0, true}};
    for (const Valid& v : valid)
        EXPECT_EQ(v.a->IsIndexValid(v.i), v.valid) << v.i;
}

// A circle portion from 3 pi / 2 to pi / 2 runs on through 2 pi: half the
// circle, r pi long; closed by its chord (a diameter) it bounds half the
// disc, traced counterclockwise (negative by the trapezoid rule).
TEST(CurveApproximationTest, CirclePortionPastAFullTurnTakesTheEndATurnLater)
{
    CircleFigure f(1.5, -2.0, 3.0);
    SymGCurveApproximation* a = f.Approximation(Int(3), false, true);
    const SymScalar start = SymDivide(SymMultiply(Int(3), SymPi()), Int(2));
    a->SetStartAndStep(start, Int(0));
    a->SetEnd(SymDivide(SymPi(), Int(2)));
    EXPECT_TRUE(a->IsEndDefined());
    EXPECT_NEAR(V(a->GetSymLengthBetween(0, 1)), 3.0 * kPi, 1e-12);
    EXPECT_NEAR(V(a->GetSymLengthBetween(1, 0)), 3.0 * kPi, 1e-12);
    EXPECT_NEAR(a->GetNumericLength().value, 3.0 * kPi, 1e-12);
    // A circle through points turning clockwise has a negative radius: the
    // portion is as long.
    f.circle->SetFromCircle(SymCircle(Real(1.5), Real(-2.0), Int(-3)));
    EXPECT_NEAR(V(a->GetSymLengthBetween(0, 1)), 3.0 * kPi, 1e-12);
    f.circle->SetFromCircle(SymCircle(Real(1.5), Real(-2.0), Int(3)));
    const SymPoint p0 = a->SymCurvePointAt(start), p1 = a->SymCurvePointAt(a->GetEnd());
    const SymScalar arc = a->GetSymAreaBetween(p0, p1, 0, 1);
    const SymScalar closing = SegmentAreaContribution().Contribution(p1, p0);
    EXPECT_NEAR(V(SymAdd(arc, closing)), -kPi * 9.0 / 2.0, 1e-9);
    EXPECT_NEAR(V(a->GetSymAreaBetween(p1, p0, 1, 0)), -V(arc), 1e-12);
}

// A portion of any other curve is measured by integrals along it: on
// (t, t^2) from 0 to 1, the arc length and the integral of y x' (1/3).
// (The integrals are evaluated by quadrature: to 1e-7.)
TEST(CurveApproximationTest, PortionOfAParametricCurveIsMeasuredByIntegrals)
{
    SymbolicEngine s;
    const SymScalar t = Var(u"t", 0.0);
    auto* curve = new SymGParametricCurve(s.Context(), t, SymMultiply(t, t), t, SCReal(-2.0), SCReal(2.0));
    ASSERT_TRUE(s.engine.AddObject(curve));
    auto* a = new SymGCurveApproximation(s.Context(), curve, Int(3), false, true);
    ASSERT_TRUE(s.engine.AddObject(a));
    a->SetStartAndStep(Int(0), Int(0));
    a->SetEnd(Int(1));
    EXPECT_NEAR(V(a->GetSymLengthBetween(0, 1)), (2 * std::sqrt(5.0) + std::asinh(2.0)) / 4, 1e-7);
    const SymPoint p0 = a->SymCurvePointAt(Int(0)), p1 = a->SymCurvePointAt(Int(1));
    EXPECT_NEAR(V(p1.GetY()), 1.0, 1e-12);
    EXPECT_NEAR(V(a->GetSymAreaBetween(p0, p1, 0, 1)), 1.0 / 3, 1e-7);
    EXPECT_NEAR(V(a->GetSymAreaBetween(p1, p0, 1, 0)), -1.0 / 3, 1e-7);
}

// Chains on random circles, open and closed, with a count that is a
// variable: the exact length between two shown points is the sum of the
// numeric chords between them, and the shown part with the closing pair's
// piece is the whole chain (all n chords); the signed areas likewise.
TEST(CurveApproximationTest, ExactChordSumsEqualTheNumericChords)
{
    const unsigned seed = TestSeed(9146u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool closed = round % 2 == 1;
        CircleFigure f(10 * unit(rng) - 5, 10 * unit(rng) - 5, 0.5 + 4 * unit(rng));
        const int n = 5 + static_cast<int>(rng() % 30);
        const int last = 2 + static_cast<int>(rng() % static_cast<unsigned>(n - 2));
        const double t0 = 2 * kPi * unit(rng);
        const double d = closed ? 2 * kPi / n : (0.05 + unit(rng)) * 2 * kPi / n;
        RefHandle<SymGCurveApproximation> a(new SymGCurveApproximation(
            f.s.Context(), f.circle, Var(u"n", static_cast<double>(n)), closed, false, last, last, true));
        a->SetStartAndStep(Real(t0), Real(d));
        const auto point = [&](int k) { return f.At(t0 + k * d); };
        const auto chords = [&](int from, int to, bool area) {
            double sum = 0;
            for (int k = from; k < to; ++k) {
                const s_vector p = point(k), q = point(k + 1);
                sum += area ? 0.5 * (q.x.value - p.x.value) * (p.y.value + q.y.value)
                            : std::hypot(q.x.value - p.x.value, q.y.value - p.y.value);
            }
            return sum;
        };
        const int i = static_cast<int>(rng() % static_cast<unsigned>(last));
        int j = i + 1 + static_cast<int>(rng() % static_cast<unsigned>(last - i));
        // Point 0 and the last point shown of a closed chain are its closing
        // pair, checked below: the piece between them is the hidden part.
        if (closed && i == 0 && j == last)
            j = last - 1;
        EXPECT_NEAR(V(a->GetSymLengthBetween(i, j)), chords(i, j, false), 1e-9) << i << ".." << j;
        EXPECT_NEAR(V(a->GetSymLengthBetween(j, i)), chords(i, j, false), 1e-9);
        const SymPoint pi = a->SymCurvePointAt(Int(i)), pj = a->SymCurvePointAt(Int(j));
        EXPECT_NEAR(V(a->GetSymAreaBetween(pi, pj, i, j)), chords(i, j, true), 1e-9);
        EXPECT_NEAR(V(a->GetSymAreaBetween(pj, pi, j, i)), -chords(i, j, true), 1e-9);
        // Point 0 and the last point shown are the closing pair (either way
        // round), so the shown chain is summed in two parts.
        const int end = closed ? 0 : -1;
        const double whole = chords(0, n, false);
        const SymScalar shown = SymAdd(a->GetSymLengthBetween(0, last - 1), a->GetSymLengthBetween(last - 1, last));
        EXPECT_NEAR(V(SymAdd(shown, a->GetSymLengthBetween(last, end))), whole, 1e-9 * whole);
        if (closed) {
            // The chords of a closed chain bound the inscribed n-gon.
            const double area = -0.5 * n * f.r * f.r * std::sin(2 * kPi / n);
            const SymPoint p0 = a->SymCurvePointAt(Int(0)), pk = a->SymCurvePointAt(Int(last - 1)),
                           pl = a->SymCurvePointAt(Int(last));
            const SymScalar sum = SymAdd(SymAdd(a->GetSymAreaBetween(p0, pk, 0, last - 1),
                                                a->GetSymAreaBetween(pk, pl, last - 1, last)),
                                         a->GetSymAreaBetween(pl, p0, last, 0));
            EXPECT_NEAR(V(sum), area, 1e-9 * std::fabs(area));
            EXPECT_NEAR(V(a->GetSymAreaBetween(p0, pl, 0, last)), -V(a->GetSymAreaBetween(pl, p0, last, 0)), 1e-12);
        } else {
            // From the end point back: the chords from the end to point j.
            EXPECT_NEAR(V(a->GetSymLengthBetween(-1, j)), chords(j, n, false), 1e-9);
        }
    }
}

TEST(CurveApproximationTest, SharedExactPortionIsTheFirstApproximationOfBothPoints)
{
    CircleFigure f(0, 0, 2);
    SymGCurveApproximation* portion = f.Approximation(Int(3), false, true);
    SymGCurveApproximation* chain = f.Approximation(Int(5), false, false);
    SymGPoint *p = f.PointAtAngle(0.1), *q = f.PointAtAngle(1.2), *u = f.PointAtAngle(2.0), *v = f.PointAtAngle(2.5);
    gobject* ep = f.Tie(p, portion, 0);
    gobject* eq = f.Tie(q, portion, 1);
    f.Tie(u, chain, 0);
    f.Tie(v, chain, 1);
    gobject *outP = nullptr, *outQ = nullptr;
    EXPECT_EQ(FindSharedExactPortion(p, q, &outP, &outQ), portion);
    EXPECT_EQ(outP, ep);
    EXPECT_EQ(outQ, eq);
    gobject* untouched = f.centre;
    outP = outQ = untouched;
    EXPECT_EQ(FindSharedExactPortion(u, v, &outP, &outQ), nullptr);
    EXPECT_EQ(FindSharedExactPortion(p, f.centre, &outP, &outQ), nullptr);
    EXPECT_EQ(FindSharedExactPortion(f.centre, p, &outP, &outQ), nullptr);
    EXPECT_EQ(outP, untouched);
    EXPECT_EQ(outQ, untouched);
    // The polygon over the two portion points and the centre has one curved piece.
    SymGCurvilinearPolygon poly(f.s.Context());
    std::vector<gobject*> corners = {p, q, f.centre};
    poly.AddPiecesFromPoints(corners);
    EXPECT_EQ(poly.CountCurvedSegments(), 1);
}

namespace {

bool HasSegment(const gobject* a, const gobject* b)
{
    return a != nullptr && b != nullptr && (FindSegmentJoining(a, b) != nullptr || FindSegmentJoining(b, a) != nullptr);
}

// A closed approximation of the circle made as the facade makes it: point
// 0 with its index edge, then points 1 .. N - 1 with their chords and, for
// a plain count, the closing chord.
SymGCurveApproximation* MadeApproximation(CircleFigure& f, TestObjectMaker& maker, const SymScalar& count)
{
    SymGCurveApproximation* a = f.Approximation(count, true, false);
    a->SetStartAndStep(Int(0), SymDivide(SymMultiply(Int(2), SymPi()), count));
    f.Tie(f.PointAtAngle(0.0), a, 0);
    a->SetCreatedRange(0, 0);
    a->AddPoints(maker, a->count - 1);
    if (a->HasPlainCount())
        a->AddClosingSegment(maker);
    return a;
}

}  // namespace

TEST(CurveApproximationTest, GrowingAndShrinkingTheCountKeepsPointsAndTheClosingChordInStep)
{
    CircleFigure f(0, 0, 1);
    TestObjectMaker maker(f.s);
    SymGCurveApproximation* a = MadeApproximation(f, maker, Int(5));
    ASSERT_EQ(a->GetLastIndex(), 4);
    ASSERT_TRUE(HasSegment(a->FindPoint(4), a->FindPoint(0)));
    // The point of index 3 stands at its exact place.
    EXPECT_NEAR(a->FindPoint(3)->as_point().x.value, std::cos(6 * kPi / 5), 1e-12);

    ASSERT_TRUE(UpdateCountedApproximation(maker, *a, Int(7)));
    ASSERT_NE(a->FindPoint(5), nullptr);
    ASSERT_NE(a->FindPoint(6), nullptr);
    EXPECT_EQ(a->GetLastIndex(), 6);
    EXPECT_TRUE(HasSegment(a->FindPoint(6), a->FindPoint(0)));
    EXPECT_FALSE(HasSegment(a->FindPoint(4), a->FindPoint(0)));
    EXPECT_TRUE(HasSegment(a->FindPoint(4), a->FindPoint(5)));

    // Shrinking removes the surplus points directly: the user's selection
    // (a point of the chain and the centre) stays as it was.
    a->FindPoint(2)->SetShapeFlag(ShapeFlag::selected, true);
    f.centre->SetShapeFlag(ShapeFlag::selected, true);
    ASSERT_TRUE(UpdateCountedApproximation(maker, *a, Int(4)));
    EXPECT_EQ(a->FindPoint(4), nullptr);
    EXPECT_EQ(a->FindPoint(6), nullptr);
    EXPECT_EQ(a->GetHighestCreatedIndex(), 3);
    EXPECT_TRUE(HasSegment(a->FindPoint(3), a->FindPoint(0)));
    EXPECT_TRUE(a->FindPoint(2)->IsSelected());
    EXPECT_TRUE(f.centre->IsSelected());
    EXPECT_FALSE(UpdateCountedApproximation(maker, *a, Int(4)));
}

// An open chain keeps its end point (index -1, at parameter index n): the
// closing chord joins the last point to it and moves when the count grows.
TEST(CurveApproximationTest, OpenChainMovesTheChordToItsEndPoint)
{
    CircleFigure f(0, 0, 1);
    TestObjectMaker maker(f.s);
    SymGCurveApproximation* a = f.Approximation(Int(4), false, false);
    a->SetStartAndStep(Int(0), SymDivide(SymPi(), Int(8)));
    f.Tie(f.PointAtAngle(0.0), a, 0);
    SymGPoint* end = f.PointAtAngle(kPi / 2);
    f.Tie(end, a, -1);
    a->SetCreatedRange(0, 0);
    a->AddPoints(maker, 3);
    a->AddClosingSegment(maker);
    ASSERT_TRUE(HasSegment(a->FindPoint(3), end));
    ASSERT_TRUE(UpdateCountedApproximation(maker, *a, Int(6)));
    EXPECT_FALSE(HasSegment(a->FindPoint(3), end));
    EXPECT_TRUE(HasSegment(a->FindPoint(5), end));
    EXPECT_EQ(a->CollectPoints().back(), end);
    // Without a listener nothing is removed: the chord stays.
    TestObjectMaker deaf(f.s, false);
    a->RemoveClosingSegment(deaf);
    EXPECT_TRUE(HasSegment(a->FindPoint(5), end));
}

TEST(CurveApproximationTest, ACountInAVariableHidesThePointsBeyondItWithoutAClosingChord)
{
    CircleFigure f(0, 0, 1);
    TestObjectMaker maker(f.s);
    SymScalar n = Var(u"n", 5.0);
    SymGCurveApproximation* a = MadeApproximation(f, maker, n);
    EXPECT_FALSE(HasSegment(a->FindPoint(4), a->FindPoint(0)));
    // Count 5 to 3: points 3 and 4 stay hidden, the range ends at 2.
    n.SetCachedValue(SCReal(3.0));
    ASSERT_TRUE(UpdateCountedApproximation(maker, *a, n));
    EXPECT_EQ(a->GetLastIndex(), 2);
    EXPECT_NE(a->FindPoint(4), nullptr);
    EXPECT_TRUE(a->IsClosingPair(2, 0));
    // Back to 6: the hidden points come back and one is made.
    n.SetCachedValue(SCReal(6.0));
    ASSERT_TRUE(UpdateCountedApproximation(maker, *a, n));
    EXPECT_EQ(a->GetLastIndex(), 5);
    EXPECT_NE(a->FindPoint(5), nullptr);
    // A plain count closes it and removes nothing shown.
    ASSERT_TRUE(UpdateCountedApproximation(maker, *a, Int(6)));
    EXPECT_TRUE(HasSegment(a->FindPoint(5), a->FindPoint(0)));
}

// ---- the exact placing steps --------------------------------------------------------

TEST(CurveApproximationStepsTest, ClosedThroughOneFixedPointTurnsByTwoPiOverTheCount)
{
    CircleFigure f(1, 1, 2);
    const SymScalar m = f.s.UserValue(6.0);
    SymGCurveApproximation* a = f.Approximation(m, true, false);
    gobject* e = f.Tie(f.PointAtAngle(kPi / 2), a, 2);
    f.s.Manager().Reset();
    SymConstructCurveApproximationP step(f.s.Context(), a, e);
    RunStep(step);
    EXPECT_TRUE(a->GetStep().Equals(SymDivide(SymMultiply(SymPi(), Int(2)), m)))
        << Utf8(a->GetStep().ToLinearText());
    EXPECT_NEAR(std::remainder(V(a->GetStart()) - (kPi / 2 - 2 * kPi / 3), 2 * kPi), 0.0, 1e-12);
    EXPECT_FALSE(a->IsEndDefined());
}

TEST(CurveApproximationStepsTest, OpenThroughOneFixedPointFitsAFreshParameterAtTheOther)
{
    CircleFigure f(0, 0, 1);
    SymGCurveApproximation* a = f.Approximation(Int(4), false, false);
    gobject* e0 = f.Tie(f.PointAtAngle(0.0), a, 0);
    f.Tie(f.PointAtAngle(3 * kPi / 2), a, -1);
    f.s.Manager().Reset();
    SymConstructCurveApproximationP step(f.s.Context(), a, e0);
    RunStep(step);
    // Numerically what the twin fitted; exactly, one fresh parameter.
    EXPECT_NEAR(V(a->GetStep()), a->delta.value, 1e-12);
    EXPECT_NEAR(V(a->GetStart()), a->t0.value, 1e-12);
    EXPECT_TRUE(a->GetStep().ContainsNodeType(NodeType::Variable)) << Utf8(a->GetStep().ToLinearText());
}

TEST(CurveApproximationStepsTest, TwoFixedPointsOrderTheirParametersByIndex)
{
    struct Case {
        int iA, iB;
        double tA, tB;
        double step;  // expected
        bool endDefined;
    } cases[] = {
        // Index 3 at the smaller angle: raised by 2 pi. A second index of
        // 1 gives the end parameter (point 1's).
        {3, 1, 0.5, 2.0, (2.0 - 0.5 - 2 * kPi) / (1 - 3), true},
        // Increasing already: no correction.
        {3, 1, 2.0, 0.5, (0.5 - 2.0) / (1 - 3), true},
        {4, 2, 2.0, 0.5, (0.5 - 2.0) / (2 - 4), false},
        // Indices 0 and 1 in either order: start and end.
        {0, 1, 0.3, 1.1, 0.8, true},
        {1, 0, 1.1, 0.3, 0.8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iA) + "," + std::to_string(c.iB));
        CircleFigure f(0, 0, 1);
        SymGCurveApproximation* a = f.Approximation(Int(6), false, false);
        gobject* eA = f.Tie(f.PointAtAngle(c.tA), a, c.iA);
        gobject* eB = f.Tie(f.PointAtAngle(c.tB), a, c.iB);
        f.s.Manager().Reset();
        SymConstructCurveApproximationPP step(f.s.Context(), a, eA, eB);
        RunStep(step);
        EXPECT_NEAR(V(a->GetStep()), c.step, 1e-12);
        EXPECT_EQ(a->IsEndDefined(), c.endDefined);
        // Point 0 is where the chain starts.
        const double t0 = c.iA == 0 ? c.tA : c.iB == 0 ? c.tB : c.tA - c.iA * c.step;
        EXPECT_NEAR(std::remainder(V(a->GetStart()) - t0, 2 * kPi), 0.0, 1e-12);
        if (c.endDefined)
            EXPECT_NEAR(std::remainder(V(a->GetEnd()) - (c.iA == 1 ? c.tA : c.tB), 2 * kPi), 0.0, 1e-12);
    }
}

// An arc from A at angle 3 to B just past the half turn (angle -3, i.e.
// 2 pi - 3): its end is A's parameter plus the turn from A to B, so when B
// moves on across the half turn the arc shortens smoothly; two angles each
// read in [0, 2 pi) would make it jump by a whole turn there.
TEST(CurveApproximationStepsTest, TwoFixedPointsOnACircleKeepTheirTurnAcrossTheHalfTurn)
{
    CircleFigure f(0, 0, 1);
    SymGCurveApproximation* a = f.Approximation(Int(2), false, true);
    const SymScalar y = Var(u"yb", std::sin(-3.0));
    auto* b = new SymGPoint(f.s.Context(), SymPoint(Real(std::cos(-3.0)), y));
    b->SetFlag(PlanFlag::known, true);
    ASSERT_TRUE(f.s.engine.AddObject(b));
    gobject* eA = f.Tie(f.PointAtAngle(3.0), a, 0);
    gobject* eB = f.Tie(b, a, 1);
    f.s.Manager().Reset();
    SymConstructCurveApproximationPP step(f.s.Context(), a, eA, eB);
    RunStep(step);
    ASSERT_TRUE(a->IsEndDefined());
    const SymScalar turn = SymSubtract(a->GetEnd(), a->GetStart());
    EXPECT_NEAR(V(turn), 2 * kPi - 6.0, 1e-12);
    for (const double moved : {-0.05, 0.05, 0.1}) {
        const double expected = std::remainder(std::atan2(moved, std::cos(-3.0)) - 3.0, 2 * kPi);
        EXPECT_NEAR(turn.EvaluateAt(y, SCReal(moved)).value, expected, 1e-12) << moved;
    }
}

TEST(CurveApproximationStepsTest, PointStepPlacesTheEndPointAtTheCountAndRefusesWhatIsNotThere)
{
    CircleFigure f(0, 0, 2);
    const SymScalar n = f.s.UserValue(4.0);
    RefHandle<SymGCurveApproximation> open(new SymGCurveApproximation(f.s.Context(), f.circle, n, false, false, 3, 3, true));
    RefHandle<SymGCurveApproximation> closed(new SymGCurveApproximation(f.s.Context(), f.circle, n, true, false, 3, 3, true));
    for (SymGCurveApproximation* a : {open.Get(), closed.Get()}) {
        a->SetStartAndStep(Real(0.25), Real(0.5));
        a->t0 = SCReal(0.25);
        a->delta = SCReal(0.5);
        a->SetFlag(PlanFlag::known, true);
    }
    SymGPoint* p = f.Point(9, 9);
    SCGObject edge(new gcurve_approximation_point(p, open.Get(), -1));
    SymConstructCCurveApproximationPoint step(f.s.Context(), p, edge.Get());
    RunStep(step);
    const double t = 0.25 + 4 * 0.5;
    EXPECT_NEAR(V(p->GetSymPoint().GetX()), 2 * std::cos(t), 1e-12);
    EXPECT_NEAR(V(p->GetSymPoint().GetY()), 2 * std::sin(t), 1e-12);
    EXPECT_TRUE(p->GetSymPoint().GetX().Contains(n, true));

    for (int index : {-1, 4}) {
        SymGPoint* q = f.Point(7, 7);
        SCGObject e(new gcurve_approximation_point(q, closed.Get(), index));
        SymConstructCCurveApproximationPoint refused(f.s.Context(), q, e.Get());
        RunStep(refused);
        EXPECT_FALSE(q->Has(PlanFlag::known)) << index;
        EXPECT_NEAR(V(q->GetSymPoint().GetX()), 7.0, 1e-12) << index;
    }
}


// A closed approximation of a free circle through its rim point, planned
// by the real planner (the one-point step) and solved; the points then made
// stand where the numeric curve has them, a sixth of a turn apart.
TEST(CurveApproximationStepsTest, PlannedApproximationMakesItsPointsExactly)
{
    SymbolicEngine s;
    TestObjectMaker maker(s);
    auto* centre = new SymGPoint(s.Context(), SymPoint(Real(1.0), Real(-0.5)));
    auto* rim = new SymGPoint(s.Context(), SymPoint(Real(3.0), Real(-0.5)));
    ASSERT_TRUE(s.engine.AddObject(centre));
    ASSERT_TRUE(s.engine.AddObject(rim));
    auto* circle = new SymGCircle(s.Context(), centre, rim);
    ASSERT_TRUE(s.engine.AddObject(circle));
    auto* a = new SymGCurveApproximation(s.Context(), circle, Int(6), true, false);
    ASSERT_TRUE(s.engine.AddObject(a));
    ASSERT_TRUE(s.engine.AddObject(new gdependency(circle, a)));
    ASSERT_TRUE(s.engine.AddObject(new gcurve_approximation_point(rim, a, 0)));
    ASSERT_EQ(s.engine.Update(), 0);
    EXPECT_TRUE(a->GetStep().Equals(SymDivide(SymMultiply(SymPi(), Int(2)), Int(6))))
        << Utf8(a->GetStep().ToLinearText());
    EXPECT_NEAR(std::remainder(V(a->GetStart()), 2 * kPi), 0.0, 1e-12);
    a->SetCreatedRange(0, 0);
    a->AddPoints(maker, 5);
    for (int k = 1; k < 6; ++k) {
        SCOPED_TRACE(k);
        auto* p = dynamic_cast<SymGPoint*>(a->FindPoint(k));
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(V(p->GetSymPoint().GetX()), 1.0 + 2.0 * std::cos(k * kPi / 3), 1e-9);
        EXPECT_NEAR(V(p->GetSymPoint().GetY()), -0.5 + 2.0 * std::sin(k * kPi / 3), 1e-9);
    }
    // The figure with its points and chords plans again, each point placed
    // at its sample.
    ASSERT_EQ(s.engine.Update(), 0);
    for (int k = 1; k < 6; ++k) {
        SCOPED_TRACE(k);
        auto* p = dynamic_cast<SymGPoint*>(a->FindPoint(k));
        ASSERT_NE(p, nullptr);
        const s_point drawn = p->as_point();
        EXPECT_NEAR(drawn.x.value, 1.0 + 2.0 * std::cos(k * kPi / 3), 1e-9);
        EXPECT_NEAR(drawn.y.value, -0.5 + 2.0 * std::sin(k * kPi / 3), 1e-9);
    }
}
