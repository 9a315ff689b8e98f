// Worked examples of the facade's curve approximations: the points and
// segments an approximation makes and reports, each point at its exact
// parameter on the curve, the count kept in line with a variable, the
// index edges and their ties to the base curve, and arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "FacadeTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "symbolic/nodes/SymScalar.h"

namespace {

s_point Placed(const SymGCurveApproximation& a, int k)
{
    const gobject* p = a.FindPoint(k);
    return p != nullptr ? p->as_point() : s_point(SCReal(NAN), SCReal(NAN));
}

// Every point in use, 0 to last, where the approximation's exact curve
// point of its index is, and that exact point where the expected curve
// point is.
void ExpectPointsAt(const SymGCurveApproximation& a, int last, double (*x)(int), double (*y)(int))
{
    for (int k = 0; k <= last; ++k) {
        const s_point p = Placed(a, k);
        const SymPoint exact = a.SymCurvePointAt(SymScalar::ConstructInt(k));
        EXPECT_NEAR(p.x.value, x(k), 1e-9) << k;
        EXPECT_NEAR(p.y.value, y(k), 1e-9) << k;
        EXPECT_NEAR(exact.GetX().GetValue().value, x(k), 1e-9) << k;
        EXPECT_NEAR(exact.GetY().GetValue().value, y(k), 1e-9) << k;
    }
}

}  // namespace

// A circle of radius 2 about the origin from (0, 2) to (-2, 0): point k of
// n at the angle pi/2 + k (pi/2) / n.
TEST(FacadeCurveApproximations, CountsMakePointsAndSegmentsAtTheirParameters)
{
    struct Case {
        double count;
        bool closed;
        int n;
        int points;    // reported: the interior points
        int segments;  // reported: the chords, closing one included
    } cases[] = {
        // Two distinct ends, 2.5: four points, three segments.
        {2.5, false, 3, 2, 3},
        {1.0, false, 3, 2, 3},
        {6.0, false, 6, 5, 6},
        // One point twice: closed round the circle.
        {4.0, true, 4, 3, 4},
        {5.9, true, 5, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + (c.closed ? " closed" : " open"));
        RecordedFacade r;
        FigureEngine& f = r.f;
        const SCGObject O = f.AddPoint(0.0, 0.0), R = f.AddPoint(2.0, 0.0);
        const SCGObject circle = f.AddCircle(O, R);
        const SCGObject S = f.AddPoint(0.0, 2.0), E = f.AddPoint(-2.0, 0.0);
        r.record.created.clear();
        bool ok = false;
        const SCGObject h = f.AddCurveApproximation(circle, Num(c.count), S, c.closed ? S : E, ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(f.IsLive(h));
        auto* a = dynamic_cast<SymGCurveApproximation*>(h.Get());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->count, c.n);
        EXPECT_EQ(a->closed, c.closed);
        EXPECT_EQ(a->GetLastIndex(), c.n - 1);
        EXPECT_EQ(a->GetCount().GetValue().value, c.n);
        int points = 0, segments = 0;
        CountCreated(r.record, points, segments);
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(segments, c.segments);
        // The end point carries index -1 and the chain ends there.
        if (!c.closed)
            EXPECT_EQ(a->FindPoint(-1), E.Get());
        ASSERT_EQ(f.ResolveConstraints(), 0);
        static double turn;
        turn = c.closed ? 2.0 * M_PI / c.n : (M_PI / 2) / c.n;
        ExpectPointsAt(
            *a, c.n - 1, [](int k) { return 2.0 * std::cos(M_PI / 2 + k * turn); },
            [](int k) { return 2.0 * std::sin(M_PI / 2 + k * turn); });
        // Every point of the chain is tied to the circle.
        for (int k = 0; k < c.n; ++k)
            EXPECT_TRUE(a->FindPoint(k)->IsIncidentTo(circle.Get()) || circle->IsIncidentTo(a->FindPoint(k))) << k;
        // Removing the circle takes the approximation with its points.
        std::vector<SCGObject> made;
        for (int k = 1; k < c.n; ++k)
            made.emplace_back(a->FindPoint(k));
        ASSERT_TRUE(f.RemoveObject(circle, &r.notifier, true));
        EXPECT_FALSE(f.IsLive(h));
        for (const SCGObject& p : made)
            EXPECT_FALSE(f.IsLive(p));
    }
}

// The graph of y = x^2 from (0, 0) to (2, 4) in four steps: every point
// tied to the graph by a point-on-curve edge, not an incidence.
TEST(FacadeCurveApproximations, PointsOfAFunctionGraphAreTiedByPointOnCurveEdges)
{
    RecordedFacade r;
    FigureEngine& f = r.f;
    const SymScalar x = NamedVariable(SCName::ConstructText(u"x"), 0.0);
    const SCGObject graph = f.AddFunction(SymMultiply(x, x), x);
    ASSERT_TRUE(f.IsLive(graph));
    const SCGObject S = f.AddPoint(0.0, 0.0), E = f.AddPoint(2.0, 4.0);
    bool ok = false;
    const SCGObject h = f.AddCurveApproximation(graph, Num(4.0), S, E, ok);
    ASSERT_TRUE(ok);
    auto* a = static_cast<SymGCurveApproximation*>(h.Get());
    // (The planner does not yet solve points held on a function graph, so
    // only the structure is checked here: four points, the ends -1 and 0.)
    EXPECT_EQ(a->count, 4);
    EXPECT_EQ(a->FindPoint(0), S.Get());
    EXPECT_EQ(a->FindPoint(-1), E.Get());
    for (int k : {-1, 0, 1, 2, 3}) {
        EXPECT_NE(f.FindEdgeOfKind(a->FindPoint(k), graph.Get(), GKind::OnCurve), nullptr) << k;
        EXPECT_FALSE(a->FindPoint(k)->IsIncidentTo(graph.Get())) << k;
    }
}

TEST(FacadeCurveApproximations, AVariableCountIsKeptInLine)
{
    RecordedFacade r;
    FigureEngine& f = r.f;
    const SCGObject O = f.AddPoint(0.0, 0.0), R = f.AddPoint(1.0, 0.0);
    const SCGObject circle = f.AddCircle(O, R);
    const SCGObject S = f.AddPoint(0.0, 1.0);
    r.record.created.clear();
    bool ok = false;
    const SCGObject h = f.AddCurveApproximation(circle, NamedVariable(SCName::ConstructText(u"n"), 5.0), S, S, ok);
    ASSERT_TRUE(ok);
    auto* a = static_cast<SymGCurveApproximation*>(h.Get());
    // A count in a variable: no closing segment.
    int points = 0, segments = 0;
    CountCreated(r.record, points, segments);
    EXPECT_EQ(points, 4);
    EXPECT_EQ(segments, 4);
    ASSERT_EQ(f.ResolveConstraints(), 0);

    struct Step {
        double n;
        int used;  // points in use afterwards
        int highest;
    } steps[] = {
        {7.0, 7, 6},
        {4.0, 4, 6},  // the points beyond stay, hidden
        {2.0, 3, 6},  // raised to the least count
        {1e6, 3, 6},  // beyond the facade's limit: nothing changes
        {8.5, 8, 7},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("n = " + std::to_string(s.n));
        SetUserValues(f, {{u"n", s.n}});
        ASSERT_EQ(f.ResolveConstraints(), 0);
        EXPECT_EQ(a->GetLastIndex(), s.used - 1);
        EXPECT_EQ(a->GetHighestCreatedIndex(), s.highest);
        // Neighbouring points one n-th of a turn apart on the unit circle,
        // each where its exact point is. (The planner may move point 0 along
        // the circle: nothing ties it down.)
        const s_point p0 = Placed(*a, 0);
        const double start = std::atan2(p0.y.value, p0.x.value);
        for (int k = 0; k < s.used; ++k) {
            const s_point p = Placed(*a, k);
            const SymPoint exact = a->SymCurvePointAt(SymScalar::ConstructInt(k));
            EXPECT_NEAR(p.x.value, std::cos(start + 2.0 * M_PI * k / s.used), 1e-9) << k;
            EXPECT_NEAR(p.y.value, std::sin(start + 2.0 * M_PI * k / s.used), 1e-9) << k;
            EXPECT_NEAR(p.x.value, exact.GetX().GetValue().value, 1e-9) << k;
            EXPECT_NEAR(p.y.value, exact.GetY().GetValue().value, 1e-9) << k;
        }
    }
}

TEST(FacadeCurveApproximations, ArcsRestoredApproximationsAndIndexEdges)
{
    RecordedFacade r;
    FigureEngine& f = r.f;
    const SCGObject O = f.AddPoint(0.0, 0.0), R = f.AddPoint(1.0, 0.0);
    const SCGObject circle = f.AddCircle(O, R);
    const SCGObject P = f.AddPoint(0.0, 1.0), Q = f.AddPoint(-1.0, 0.0);
    const std::size_t before = f.objects.Items().size();

    // An arc: the object and its dependency edge, no points of its own.
    bool ok = false;
    const SCGObject arc = f.AddArc(circle, ok);
    ASSERT_TRUE(ok);
    auto* a = dynamic_cast<SymGCurveApproximation*>(arc.Get());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->boundary_piece);
    EXPECT_FALSE(a->closed);
    EXPECT_EQ(f.objects.Items().size(), before + 2);
    EXPECT_TRUE(r.record.created.empty());
    // The document ties the two ends; each is tied to the circle once.
    const SCGObject e0 = f.AddCurveApproximationPoint(P, arc, 0);
    const SCGObject e1 = f.AddCurveApproximationPoint(Q, arc, -1);
    ASSERT_TRUE(f.IsLive(e0));
    ASSERT_TRUE(f.IsLive(e1));
    // An arc's end is its index 1.
    EXPECT_EQ(static_cast<gcurve_approximation_point*>(e1.Get())->index, 1);
    EXPECT_TRUE(P->IsIncidentTo(circle.Get()));
    EXPECT_TRUE(Q->IsIncidentTo(circle.Get()));
    const std::size_t tied = f.objects.Items().size();
    ASSERT_TRUE(f.IsLive(f.AddCurveApproximationPoint(P, arc, 0)));
    EXPECT_EQ(f.objects.Items().size(), tied + 1);  // the index edge only
    EXPECT_EQ(a->FindPoint(1), Q.Get());
    EXPECT_EQ(f.ResolveConstraints(), 0);

    // A restored approximation: the object and its dependency edge only,
    // with its stored state.
    FigureEngine::CurveApproximationState state;
    state.closed = true;
    state.highestCreated = 5;
    state.last = 4;
    const std::size_t count = f.objects.Items().size();
    const SCGObject restored = f.AddCurveApproximationFrom(circle, Num(5.0), state, ok);
    ASSERT_TRUE(ok);
    auto* b = dynamic_cast<SymGCurveApproximation*>(restored.Get());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->closed);
    EXPECT_EQ(b->GetLastIndex(), 4);
    EXPECT_EQ(b->GetHighestCreatedIndex(), 5);
    EXPECT_EQ(f.objects.Items().size(), count + 2);
    // A closed approximation has no end point.
    EXPECT_EQ(f.AddCurveApproximationPoint(P, restored, -1).Get(), nullptr);
}

// Random circles, ends and counts: after solving, every point of the chain
// lies on the circle, evenly spaced in angle from the start point to the end
// point (or round the whole circle), and where its exact point is.
TEST(FacadeCurveApproximations, RandomChainsAreEvenlySpacedOnTheirCircles)
{
    const unsigned seed = TestSeed(58213u);
    std::printf("random approximations seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0), radius(0.5, 4.0), angle(0.0, 2.0 * M_PI),
        span(0.2, 6.0);
    std::uniform_int_distribution<int> counts(3, 12);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        FigureEngine f;
        const double cx = coordinate(rng), cy = coordinate(rng), r = radius(rng), a = angle(rng);
        const double b = a + span(rng);
        const int n = counts(rng);
        const bool closed = round % 3 == 0;
        const SCGObject O = f.AddPoint(cx, cy), R = f.AddPoint(cx + r, cy);
        const SCGObject circle = f.AddCircle(O, R);
        const SCGObject S = f.AddPoint(cx + r * std::cos(a), cy + r * std::sin(a));
        const SCGObject E = closed ? S : f.AddPoint(cx + r * std::cos(b), cy + r * std::sin(b));
        bool ok = false;
        const SCGObject h = f.AddCurveApproximation(circle, Num(n + 0.5), S, E, ok);
        ASSERT_TRUE(ok);
        auto* chain = static_cast<SymGCurveApproximation*>(h.Get());
        ASSERT_EQ(f.ResolveConstraints(), 0);
        const s_point c = O->as_point(), p0 = Placed(*chain, 0);
        const double t0 = std::atan2(p0.y.value - c.y.value, p0.x.value - c.x.value);
        double turn = 2.0 * M_PI;
        if (!closed) {
            const s_point pe = E->as_point();
            turn = std::remainder(std::atan2(pe.y.value - c.y.value, pe.x.value - c.x.value) - t0, 2.0 * M_PI);
            if (turn < 0.0)
                turn += 2.0 * M_PI;
        }
        const double rr = std::hypot(p0.x.value - c.x.value, p0.y.value - c.y.value);
        for (int k = 0; k < n; ++k) {
            const s_point p = Placed(*chain, k);
            const SymPoint exact = chain->SymCurvePointAt(SymScalar::ConstructInt(k));
            const double t = t0 + turn * k / n;
            EXPECT_NEAR(p.x.value, c.x.value + rr * std::cos(t), 1e-9) << k;
            EXPECT_NEAR(p.y.value, c.y.value + rr * std::sin(t), 1e-9) << k;
            EXPECT_NEAR(p.x.value, exact.GetX().GetValue().value, 1e-9) << k;
            EXPECT_NEAR(p.y.value, exact.GetY().GetValue().value, 1e-9) << k;
        }
    }
}
