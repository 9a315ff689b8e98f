// Arcs, envelopes, arc lengths, areas, perimeters and proportional points as
// items on the real engine, and the property that every exact area,
// perimeter and arc length equals its real-mode value and an independent
// numeric one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "CurveItemSupport.h"
#include "engine/graph/ConicVertices.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "items/vxArc.h"
#include "items/vxCurveMeasures.h"
#include "items/vxEnvelope.h"
#include "items/vxPointProportional.h"

namespace {

// A unit circle about the origin with point items on it at the angles
// (degrees), tied to it, and arcs between them.
struct CircleFigure : CurveFigure {
    // The rim point at distance 1 from the centre gives the circle its unit radius, so a point's
    // coordinates on it are the cosine and sine of its angle, and an arc's length equals its angle
    // in radians.
    CircleFigure()
    {
        centre = Point(0.0, 0.0);
        rim = Point(1.0, 0.0);
        circle = Circle(centre, rim);
    }
    // The point is created at its final position first and then tied to the circle, so resolving
    // has nothing to move. For 60 degrees it starts at about (0.5, 0.866).
    std::shared_ptr<vxPoint> On(double degrees)
    {
        const double a = degrees * M_PI / 180.0;
        auto p = Point(std::cos(a), std::sin(a));
        bool ok = false;
        f.AddIncidence(p->GetEngineObject(), circle->GetEngineObject(), ok);
        return p;
    }
    // The order of p and q matters: the arc runs from p to q, and swapping them gives the other
    // part of the circle. The same order goes to the engine arc and to the item, so that both
    // agree on which end is first.
    std::shared_ptr<vxArc> Arc(const std::shared_ptr<vxPoint>& p, const std::shared_ptr<vxPoint>& q)
    {
        bool ok = false;
        const SCGObject arc = f.AddArc(circle->GetEngineObject(), ok);
        // Index 0 enters p as the first point of the engine arc, and -1 on the next line enters q
        // as its last.
        f.AddCurveApproximationPoint(p->GetEngineObject(), arc, 0);
        f.AddCurveApproximationPoint(q->GetEngineObject(), arc, -1);
        // The constraints are resolved before the item is built, so callers can read its parameter
        // range and graph at once.
        f.ResolveConstraints();
        return Keep(std::make_shared<vxArc>(arc, circle, p, q));
    }
    std::shared_ptr<vxPoint> centre, rim;
    std::shared_ptr<vxCircle> circle;
};

// Evaluates the arc's graph halfway between its two end parameters, which tells the two arcs
// between the same end points apart. The arc must have both of its ends, since neither the graph
// nor the range is checked here.
s_point MiddleOf(const vxArc& arc)
{
    vxCurveViewRanges view;
    SCReal t1, t2;
    // CreateGraph is not callable on a const arc, hence the cast.
    const std::unique_ptr<Graph> g = const_cast<vxArc&>(arc).CreateGraph(view);
    arc.GetParameterRange(t1, t2);
    const SCReal m = SCReal(0.5) * (t1 + t2);
    return s_point(g->X(m), g->Y(m));
}

} // namespace

TEST(Arcs, RunFromTheFirstEndPointToTheSecond)
{
    CircleFigure c;
    auto at300 = c.On(300.0), at60 = c.On(60.0);
    struct Case {
        const char* what;
        std::shared_ptr<vxArc> arc;
        double span;
        s_point middle;
    };
    // Both cases use the same two points in opposite order. Running counterclockwise, 300 to 60
    // degrees covers 120 degrees (2 pi / 3) with its middle at 0 degrees; 60 to 300 covers the
    // remaining 240 degrees (4 pi / 3) with its middle at 180.
    const Case cases[] = {
        {"300 to 60 degrees: through 0", c.Arc(at300, at60), 2.0 * M_PI / 3.0, s_point(1.0, 0.0)},
        {"60 to 300 degrees: through 180", c.Arc(at60, at300), 4.0 * M_PI / 3.0, s_point(-1.0, 0.0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SCReal t1, t2;
        // This stops the test on failure, because t1 and t2 have no meaningful value without a
        // range.
        ASSERT_TRUE(k.arc->GetParameterRange(t1, t2));
        EXPECT_NEAR((t2 - t1).value, k.span, 1e-9);
        EXPECT_TRUE(Near(MiddleOf(*k.arc), k.middle, 1e-9)) << Text(MiddleOf(*k.arc));
        // The region reaches from -2 to 2 on both axes and so holds the whole unit circle with a
        // margin; no part of either arc falls outside it.
        vxLineCacheCollector collector(s_region::ConstructFromBounds(-2.0, -2.0, 2.0, 2.0), SCReal(0.01));
        ASSERT_TRUE(k.arc->RefreshLineCache(vxCurveViewRanges(), collector));
        ASSERT_FALSE(k.arc->LineCache().empty());
        // Each cached piece must start on the unit circle. Only the starting points are checked,
        // as the far end of a straight piece is not looked at here.
        for (const vxLineCachePiece& piece : k.arc->LineCache())
            EXPECT_NEAR(std::hypot(piece.from.x.value, piece.from.y.value), 1.0, 1e-9);
        s_point p;
        EXPECT_TRUE(k.arc->GetPoint1Position(p));
    }

    // Without its end point the arc has no graph.
    auto gone = std::make_shared<vxPoint>(c.f.AddPoint(0.0, 1.0));
    // The engine arc is borrowed from the first case and only the second end item differs. That
    // item is owned by the local variable alone as far as this test goes, so the reset below can
    // make it disappear while the arc lives on.
    const auto arc = std::make_shared<vxArc>(cases[0].arc->GetEngineObject(), c.circle, at300, gone);
    EXPECT_NE(arc->CreateGraph(vxCurveViewRanges()), nullptr);
    gone.reset();
    EXPECT_EQ(arc->CreateGraph(vxCurveViewRanges()), nullptr);
    // The point starts at a value no end of the arc has, so the check on x shows that a failed
    // call leaves its output alone.
    s_point p(5.0, 5.0);
    EXPECT_FALSE(arc->GetPoint2Position(p));
    EXPECT_EQ(p.x.value, 5.0);
    // A first end that is no point item.
    const vxArc odd(cases[0].arc->GetEngineObject(), c.circle, c.circle, at60);
    // The circle item was passed where the first end point belongs. The arc accepts it at
    // construction but cannot report a position for that end.
    EXPECT_FALSE(odd.GetPoint1Position(p));
}

// On an open curve (a function graph) the parameters are swapped when the
// second end point has the smaller one.
TEST(Arcs, OnAGraphTheParametersAreSwapped)
{
    CurveFigure c;
    const SymScalar x = c.Var(u"x");
    auto graph = c.Cartesian(SymMultiply(x, x), x, 0.0, 0.0);
    // Both points lie on the parabola y = x * x, at x = 2 and x = -1. The first end therefore has
    // the larger parameter, and the range must come back as -1 to 2.
    auto p = c.Point(2.0, 4.0), q = c.Point(-1.0, 1.0);
    const SCGObject portion(new SymGCurveApproximation(c.f.GetSymbolicContext(), graph->GetEngineObject().Get(),
                                                       SymScalar::ConstructInt(2), false, true));
    const vxArc arc(portion, graph, p, q);
    SCReal t1, t2;
    ASSERT_TRUE(arc.GetParameterRange(t1, t2));
    EXPECT_NEAR(t1.value, -1.0, 1e-6);
    EXPECT_NEAR(t2.value, 2.0, 1e-6);
    const std::unique_ptr<Graph> g = const_cast<vxArc&>(arc).CreateGraph(vxCurveViewRanges());
    ASSERT_NE(g, nullptr);
    // The graph's parameter is x itself, so at 1.5 the height is 1.5 * 1.5 = 2.25.
    EXPECT_NEAR(g->Y(SCReal(1.5)).value, 2.25, 1e-12);
    // The same arc with the variable k at another value.
    EXPECT_EQ(const_cast<vxArc&>(arc).CreateGraphForValue(vxCurveViewRanges(), Num(1.0), SCReal(2.0)), nullptr);
}

TEST(Envelopes, StepCountsAreClampedAndEveryTraceEnds)
{
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double count, start, end;
        double clamped;
        std::vector<double> values;
    };
    // Each row gives the requested count, start and end, then the count after clamping and the
    // expected values. Both ends are included, so 5 steps from 0 to 1 are 1 / (5 - 1) = 0.25
    // apart. A count of 1 gives the start alone, even when the end lies below it, while 3 steps
    // from 1 down to 0 give no values. A fraction is cut off, 2.5 to 2, and equal ends repeat the
    // value.
    const Case cases[] = {
        {5.0, 0.0, 1.0, 5.0, {0.0, 0.25, 0.5, 0.75, 1.0}},
        {1.0, 3.0, -2.0, 1.0, {3.0}},
        {3.0, 1.0, 0.0, 3.0, {}},
        {0.0, 0.0, 1.0, 1.0, {0.0}},
        {-3.0, 0.0, 1.0, 1.0, {0.0}},
        {2.5, 0.0, 1.0, 2.0, {0.0, 1.0}},
        {1e9, 0.0, 1.0, 200.0, {}},
        {inf, 0.0, 1.0, 200.0, {}},
        {std::nan(""), 0.0, 1.0, 1.0, {0.0}},
        {2.0, 0.5, 0.5, 2.0, {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " from " + std::to_string(c.start));
        SCReal count(c.count);
        // SCReal represents infinity as a kind of its own, so the infinite row is built from that
        // kind and not from the double. The NaN row does go in as a double.
        if (std::isinf(c.count))
            count = SCReal::ConstructFromKind(SCReal::PlusInfinity);
        const vxEnvelope e(t, SCReal(c.start), SCReal(c.end), count, {});
        SymScalar v;
        SCReal s, end, n;
        e.GetTraceParameters(v, s, end, n);
        EXPECT_EQ(n.value, c.clamped);
        const std::vector<SCReal> values = e.GetTraceValues();
        // The rows clamped to 200 leave their value list empty in the table to avoid writing it
        // out. They are checked by size and last value and must skip the comparison below, which
        // would expect no values.
        if (c.clamped == 200.0) {
            ASSERT_EQ(values.size(), 200u);
            EXPECT_DOUBLE_EQ(values.back().value, 1.0);
            continue;
        }
        ASSERT_EQ(values.size(), c.values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_DOUBLE_EQ(values[i].value, c.values[i]);
    }
    // The indeterminate count reads as 1.
    EXPECT_EQ(vxEnvelope::ClampStepCount(SCReal::ConstructFromKind(SCReal::Indeterminate)).value, 1.0);
}

TEST(Envelopes, ChangesTracedItemsAndTargets)
{
    CurveFigure c;
    auto a = c.Point(0.0, 0.0), b = c.Point(1.0, 0.0);
    const SymScalar t = c.Var(u"t"), renamed = c.Var(u"u");
    vxEnvelope e(t, SCReal(0.0), SCReal(1.0), SCReal(5.0), {a});
    // The first call changes the variable and reports true, the second repeats the same settings
    // and reports false, and the third reports true because the end moves from 1 to 2.
    EXPECT_TRUE(e.SetTraceParameters(renamed, SCReal(0.0), SCReal(1.0), SCReal(5.0)));
    EXPECT_FALSE(e.SetTraceParameters(renamed, SCReal(0.0), SCReal(1.0), SCReal(5.0)));
    EXPECT_TRUE(e.SetTraceParameters(renamed, SCReal(0.0), SCReal(2.0), SCReal(5.0)));
    EXPECT_EQ(e.GetTraceParameterText(), u"u");
    EXPECT_TRUE(e.HasTracedItem(a));
    EXPECT_FALSE(e.HasTracedItem(b));

    // A target that only counts how often it is told that its trace is no longer valid.
    struct Counting : vxEnvelopeTraceTarget {
        void TraceInvalidated(const SymScalar&) override { ++dropped; }
        int dropped = 0;
    };
    // This target stays owned by the test, so it must still be there when the traces are
    // invalidated below.
    auto kept = std::make_shared<Counting>();
    e.AddTraceTarget(kept);
    {
        auto destroyed = std::make_shared<Counting>();
        std::weak_ptr<vxEnvelopeTraceTarget> weak = destroyed;
        // The target is destroyed before it is added, so the envelope receives a weak pointer that
        // has already expired. It must not be counted, which leaves one target.
        destroyed.reset();
        e.AddTraceTarget(weak);
    }
    EXPECT_EQ(e.GetTraceTargetCount(), 1u);
    e.InvalidateTraces();
    EXPECT_EQ(kept->dropped, 1);
    // Hiding the envelope must be enough to make it invisible, even with no view passed in.
    e.SetShown(false);
    EXPECT_FALSE(e.IsVisible(nullptr, false));
}

TEST(ArcLengths, ParentsFollowTheCurveKindAndNoConstraintForm)
{
    CircleFigure c;
    // From 30 to 120 degrees is a quarter turn, which on the unit circle has length pi / 2.
    auto p = c.On(30.0), q = c.On(120.0);
    auto arc = c.Arc(p, q);
    // The last argument selects the mode: the tests here pass 1 for a real-mode value and 0 for an
    // exact one.
    auto measure = c.Measure<vxArcDistanceMeasure>(p, q, arc, 1);
    // On a circle the arc is the only parent; the end points are not parents, unlike in the
    // function graph case further down.
    EXPECT_EQ(measure->GetParentCount(), 1);
    EXPECT_EQ(measure->GetParent(0).lock(), arc);
    EXPECT_NE(dynamic_cast<vxCurveAttachment*>(measure->GetBehavior().get()), nullptr);
    EXPECT_TRUE(measure->HasNoConstraintForm());
    EXPECT_NEAR(measure->ComputeRealValue().value, M_PI / 2.0, 1e-9);
    // End point 1 is the second one, q; the index starts at 0.
    EXPECT_TRUE(Near(measure->GetEndPoint(1), q->GetPosition(), 1e-12));
    EXPECT_EQ(measure->GetTypeName(), "arc measure");
    // Its label follows the arc's circle: placed anywhere, it reads back there.
    for (const s_point& at : {s_point(3.0, 1.5), s_point(-0.5, 0.25)}) {
        // One position lies outside the circle and one inside it, so the conversion to the
        // attachment and back is tried on both sides of the curve.
        measure->SetAttachmentPoint(at, true);
        s_point back;
        measure->GetAttachmentPoint(back, true);
        EXPECT_TRUE(Near(back, at, 1e-9));
    }

    // On a graph: the end points as parents 0 and 1, the arc as parent 2.
    const SymScalar x = c.Var(u"x");
    auto graph = c.Cartesian(SymMultiply(x, x), x, 0.0, 0.0);
    auto g1 = c.Point(0.0, 0.0), g2 = c.Point(1.0, 1.0);
    // The arc item is given an empty engine object on purpose. It still serves as a parent for the
    // label, and it is the arc without an engine object that the last checks need.
    auto onGraph = c.Keep(std::make_shared<vxArc>(SCGObject(), graph, g1, g2));
    const vxArcDistanceAnnotation label(g1, g2, onGraph, MUIObjectHandle());
    EXPECT_EQ(label.GetParentCount(), 3);
    EXPECT_EQ(label.GetParent(2).lock(), onGraph);

    // A real-mode measure whose arc lost its engine object answers a default
    // result.
    auto lost = c.Measure<vxArcDistanceMeasure>(g1, g2, onGraph, 1);
    vxResult r;
    lost->GetResult(r);
    EXPECT_FALSE(r.GetLatestValue().HasExpression());
    // A measure recognises its arc by the engine object, so the one whose arc has none must not
    // match an engine arc that belongs to another item.
    EXPECT_TRUE(measure->RefersToArc(arc->GetEngineObject()));
    EXPECT_FALSE(lost->RefersToArc(arc->GetEngineObject()));
}

// Circles in real mode: pi r^2 and 2 pi r; a conic's real perimeter is its
// length round (compared with a numeric integral), never 0.
TEST(AreasAndPerimeters, RealModeCirclesAndConics)
{
    CurveFigure c;
    // The points differ by 3 and 4, so the radius is 5, the area 25 pi and the perimeter 10 pi.
    auto o = c.Point(1.0, 2.0), r = c.Point(4.0, 6.0);
    auto circle = c.Circle(o, r);
    auto area = c.Measure<vxAreaMeasure>(circle, 1);
    auto perimeter = c.Measure<vxPerimeterMeasure>(circle, 1);
    vxResult result;
    area->GetResult(result);
    EXPECT_NEAR(ExactNumber(result.GetLatestValue()), 25.0 * M_PI, 1e-9);
    perimeter->GetResult(result);
    EXPECT_NEAR(ExactNumber(result.GetLatestValue()), 10.0 * M_PI, 1e-9);
    SymExpression e;
    // A real-mode measure offers no expression for its value, so e stays empty.
    area->GetValueExpression(e);
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_TRUE(area->HasNoConstraintForm());
    EXPECT_EQ(area->GetTypeName(), "area");

    // Foci (-3, 0) and (3, 0) through (0, 4): a = 5, b = 4.
    auto f1 = c.Point(-3.0, 0.0), f2 = c.Point(3.0, 0.0), top = c.Point(0.0, 4.0);
    auto ellipse = c.Conic(f1, f2, top, 0);
    double integral = 0.0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) * 2.0 * M_PI / n;
        // The ellipse is traced as (5 cos t, 4 sin t), whose speed is hypot(5 sin t, 4 cos t).
        // Summing the speed at the middle of each of the n equal steps gives the length without
        // using the engine.
        integral += std::hypot(5.0 * std::sin(t), 4.0 * std::cos(t)) * 2.0 * M_PI / n;
    }
    auto conicPerimeter = c.Measure<vxPerimeterMeasure>(ellipse, 1);
    EXPECT_NEAR(conicPerimeter->ComputeRealValue().value, integral, 1e-6);
    EXPECT_NEAR(c.f.MeasurePerimeterValue(ellipse->GetEngineObject()).value, integral, 1e-6);
    // The area of an ellipse is pi * a * b, here pi * 5 * 4.
    EXPECT_NEAR(c.Measure<vxAreaMeasure>(ellipse, 1)->ComputeRealValue().value, 20.0 * M_PI, 1e-9);
    // An unbounded conic has no finite length.
    auto hyperbola = c.Conic(f1, f2, c.Point(2.0, 0.0), 1);
    EXPECT_TRUE(c.Measure<vxPerimeterMeasure>(hyperbola, 1)->ComputeRealValue().IsInfinite());
    vxValue none;
    // The exact measurement is refused for the unbounded curve and accepted for the ellipse on the
    // next line.
    EXPECT_FALSE(c.Measure<vxPerimeterMeasure>(hyperbola, 0)->MeasureSymbolic(c.f, none));
    EXPECT_TRUE(c.Measure<vxPerimeterMeasure>(ellipse, 0)->MeasureSymbolic(c.f, none));
}

TEST(ProportionalPoints, ValueEdgesMarkersAndBuiltOn)
{
    CircleFigure c;
    // The point at (1, 0) is a quarter of the way along the segment from 0 to 4, which agrees with
    // the value 0.25 given to t. The figure already satisfies the constraint before it is
    // resolved.
    auto a = c.Point(0.0, 0.0), b = c.Point(4.0, 0.0), p = c.Point(1.0, 0.0);
    auto segment = c.Segment(a, b);
    bool ok = false;
    const SymScalar t = c.Var(u"t", 0.25);
    const SCGObject edge = c.f.AddPointProportional(p->GetEngineObject(), segment->GetEngineObject(), t, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(c.f.ResolveConstraints(), 0);
    vxPointProportional item(edge, p, p->GetEngineObject(), segment->GetEngineObject());
    EXPECT_EQ(item.GetValueText(), u"t");
    EXPECT_TRUE(item.IsBuiltOn(p->GetEngineObject(), segment->GetEngineObject()));
    // The point comes first and the curve second; the same pair the other way round is not a
    // match.
    EXPECT_FALSE(item.IsBuiltOn(segment->GetEngineObject(), p->GetEngineObject()));
    EXPECT_TRUE(Near(item.GetStartPoint(), s_point(0.0, 0.0), 1e-12));
    EXPECT_TRUE(Near(item.GetEndPoint(), s_point(4.0, 0.0), 1e-12));
    // The segment is horizontal, so a marker across it has a y component of 1 or -1. Either sign
    // is accepted.
    EXPECT_NEAR(std::fabs(item.GetMarkerDirection().y.value), 1.0, 1e-12);
    // Another kind of object leaves the edge as it was.
    EXPECT_TRUE(item.AttachEngineObject(segment->GetEngineObject()));
    EXPECT_EQ(item.GetEngineObject().Get(), edge.Get());
    EXPECT_EQ(item.GetCategory(), 7);

    // On a circle the proportion starts and ends at one point.
    auto on = c.Point(0.0, 1.0);
    // The new point is a quarter turn from the circle's rim point at (1, 0), which again fits t =
    // 0.25.
    const SCGObject run = c.f.AddPointProportional(on->GetEngineObject(), c.circle->GetEngineObject(), t, ok);
    ASSERT_TRUE(ok);
    const vxPointProportional round(run, on, on->GetEngineObject(), c.circle->GetEngineObject());
    // The tolerance is 0 because both ends must be the very same position, the rim point, and not
    // merely close to each other.
    EXPECT_TRUE(Near(round.GetStartPoint(), round.GetEndPoint(), 0.0));
    EXPECT_TRUE(Near(round.GetStartPoint(), s_point(1.0, 0.0), 1e-12));
}

// ---- exact values against real-mode and independent numeric values ----

namespace {

// Pairs a measure with an independent way to compute its value. The numeric part is a function so
// that it can run after the constraints are resolved and use the final positions. The text is more
// than a label: the tolerances are chosen by comparing it.
struct MeasureCheck {
    std::shared_ptr<vxValueItem> item;
    std::function<double()> numeric;
    std::string what;
};

// Half the absolute sum of the cross products of neighbouring corners. For (0, 0), (4, 0), (0, 3)
// the sum is 12 and the area 6. Taking the absolute value makes the direction of the corners
// irrelevant, but the sides must not cross.
double Shoelace(const std::vector<s_point>& corners)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const s_point& p = corners[i];
        // The index wraps round, so the last corner is joined to the first.
        const s_point& q = corners[(i + 1) % corners.size()];
        sum += p.x.value * q.y.value - q.x.value * p.y.value;
    }
    return std::fabs(sum) / 2.0;
}

// Includes the closing side from the last corner to the first: the corners (0, 0), (4, 0), (0, 3)
// give 4 + 5 + 3 = 12.
double SidesSum(const std::vector<s_point>& corners)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        sum += PointDistance(corners[i], corners[(i + 1) % corners.size()]).value;
    return sum;
}

// The tolerance is relative to b above 1 and absolute below it: with 1e-9, a b of 20 allows 2e-8
// and a b of 0.5 allows 1e-9. A NaN on either side makes the comparison false.
bool Close(double a, double b, double relative) { return std::fabs(a - b) <= relative * std::max(1.0, std::fabs(b)); }

} // namespace

TEST(AreasAndPerimeters, ExactValuesEqualRealModeAndNumericGeometry)
{
    const unsigned seed = TestSeed(63125u);
    // The seed is printed, and repeated in each round's trace, so that a failing run can be
    // repeated with the same random numbers.
    std::printf("curve measures seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-4.0, 4.0), radius(0.5, 3.0), angle(0.0, 2.0 * M_PI);
    std::uniform_int_distribution<int> sides(3, 9);
    int compared = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
        CurveFigure c;
        std::vector<MeasureCheck> checks;
        // Adds an exact area measure and an exact perimeter measure of one shape, each with its
        // own numeric counterpart.
        auto both = [&](const vxItemShared& shape, std::function<double()> area, std::function<double()> perimeter,
                        const std::string& what) {
            checks.push_back({c.Measure<vxAreaMeasure>(shape, 0), area, what + " area"});
            checks.push_back({c.Measure<vxPerimeterMeasure>(shape, 0), perimeter, what + " perimeter"});
        };
        // A triangle and a quadrilateral of random corners.
        for (int n : {3, 4}) {
            std::vector<std::shared_ptr<vxPoint>> points;
            std::vector<SCGObject> objects;
            for (int i = 0; i < n; ++i) {
                // Corners in angular order about a centre keep the polygon simple.
                const double a = 2.0 * M_PI * i / n + 0.3 * angle(rng) / (2.0 * M_PI), r = radius(rng);
                // The random shift of the angle stays below 0.3 radians, while the corners are at
                // least pi / 2 apart before it. They therefore keep their order, and no gap
                // between neighbours reaches pi.
                points.push_back(c.Point(r * std::cos(a), r * std::sin(a)));
                objects.push_back(points.back()->GetEngineObject());
            }
            bool ok = false;
            auto polygon = c.Keep(std::make_shared<vxPolygon>(c.f.AddPolygon(objects, ok)));
            ASSERT_TRUE(ok);
            // The points are captured by shared pointer and their positions are read at each call,
            // so the corners reflect any movement made by resolving.
            auto corners = [points] {
                std::vector<s_point> out;
                for (const auto& p : points)
                    out.push_back(p->GetPosition());
                return out;
            };
            both(polygon, [corners] { return Shoelace(corners()); }, [corners] { return SidesSum(corners()); },
                 std::to_string(n) + "-gon of points");
        }
        // A regular n-gon.
        {
            const int n = sides(rng);
            auto centre = c.Point(coordinate(rng), coordinate(rng));
            const double r = radius(rng), a = angle(rng);
            auto vertex = c.Point(centre->GetPosition().x.value + r * std::cos(a),
                                  centre->GetPosition().y.value + r * std::sin(a));
            bool ok = false;
            const SCGObject engineNgon =
                c.f.AddNgon(centre->GetEngineObject(), vertex->GetEngineObject(), SymScalar::ConstructInt(n), ok);
            ASSERT_TRUE(ok);
            auto ngon = c.Keep(std::make_shared<vxNgon>(engineNgon, SCGObject(), SymScalar::ConstructInt(n), centre,
                                                        vertex));
            auto corners = [centre, vertex, n] {
                std::vector<s_point> out;
                const s_vector d = vertex->GetPosition() - centre->GetPosition();
                for (int k = 0; k < n; ++k) {
                    // Corner k is the given vertex turned clockwise about the centre by k / n of a
                    // full turn. With n = 4 and d = (1, 0), corner 1 is at (0, -1) relative to the
                    // centre.
                    const double phi = -2.0 * M_PI * k / n;
                    out.push_back(s_point(centre->GetPosition().x.value + d.x.value * std::cos(phi) -
                                              d.y.value * std::sin(phi),
                                          centre->GetPosition().y.value + d.x.value * std::sin(phi) +
                                              d.y.value * std::cos(phi)));
                }
                return out;
            };
            both(ngon, [corners] { return Shoelace(corners()); }, [corners] { return SidesSum(corners()); },
                 std::to_string(n) + "-gon");
        }
        // A circle and an ellipse.
        {
            auto o = c.Point(coordinate(rng), coordinate(rng));
            // Both offsets are at least 0.5, so the rim point cannot coincide with the centre. The
            // radius is the distance between the two, not either offset.
            auto rim = c.Point(o->GetPosition().x.value + radius(rng), o->GetPosition().y.value + radius(rng));
            auto circle = c.Circle(o, rim);
            auto r = [o, rim] { return PointDistance(o->GetPosition(), rim->GetPosition()).value; };
            both(circle, [r] { return M_PI * r() * r(); }, [r] { return 2.0 * M_PI * r(); }, "circle");
            auto f1 = c.Point(coordinate(rng), coordinate(rng)), f2 = c.Point(coordinate(rng), coordinate(rng));
            auto through = c.Point(coordinate(rng), coordinate(rng));
            auto ellipse = c.Conic(f1, f2, through, 0);
            // Semi-axes from the foci and the point: 2a = |PF1| + |PF2|.
            auto axes = [f1, f2, through](double& a, double& b) {
                a = (PointDistance(through->GetPosition(), f1->GetPosition()).value +
                     PointDistance(through->GetPosition(), f2->GetPosition()).value) / 2.0;
                // Here e is half the distance between the foci, and b follows from b * b = a * a -
                // e * e. Foci 6 apart and a distance sum of 10 give a = 5, e = 3 and b = 4.
                const double e = PointDistance(f1->GetPosition(), f2->GetPosition()).value / 2.0;
                b = std::sqrt(a * a - e * e);
            };
            checks.push_back({c.Measure<vxAreaMeasure>(ellipse, 0),
                              [axes] {
                                  double a, b;
                                  axes(a, b);
                                  return M_PI * a * b;
                              },
                              "ellipse area"});
            checks.push_back({c.Measure<vxPerimeterMeasure>(ellipse, 0),
                              [axes] {
                                  double a, b, sum = 0.0;
                                  axes(a, b);
                                  const int n = 100000;
                                  for (int i = 0; i < n; ++i) {
                                      const double t = (i + 0.5) * 2.0 * M_PI / n;
                                      sum += std::hypot(a * std::sin(t), b * std::cos(t)) * 2.0 * M_PI / n;
                                  }
                                  return sum;
                              },
                              "ellipse perimeter"});
        }
        // An arc on a circle: its length integrated numerically along the
        // sampled arc.
        {
            auto o = c.Point(coordinate(rng), coordinate(rng));
            // The arc spans between 0.2 and 5.7 radians. It can neither shrink to nothing nor
            // reach the full turn of about 6.28, where its two ends would meet.
            const double r = radius(rng), a = angle(rng), b = a + 0.2 + 5.5 * angle(rng) / (2.0 * M_PI);
            auto rim = c.Point(o->GetPosition().x.value + r, o->GetPosition().y.value);
            auto circle = c.Circle(o, rim);
            auto p = c.Point(o->GetPosition().x.value + r * std::cos(a), o->GetPosition().y.value + r * std::sin(a));
            auto q = c.Point(o->GetPosition().x.value + r * std::cos(b), o->GetPosition().y.value + r * std::sin(b));
            bool ok = false;
            c.f.AddIncidence(p->GetEngineObject(), circle->GetEngineObject(), ok);
            c.f.AddIncidence(q->GetEngineObject(), circle->GetEngineObject(), ok);
            const SCGObject engineArc = c.f.AddArc(circle->GetEngineObject(), ok);
            ASSERT_TRUE(ok);
            // The ends are entered as in CircleFigure::Arc, but resolving is left to the single
            // call after all shapes of the round have been built.
            c.f.AddCurveApproximationPoint(p->GetEngineObject(), engineArc, 0);
            c.f.AddCurveApproximationPoint(q->GetEngineObject(), engineArc, -1);
            auto arc = c.Keep(std::make_shared<vxArc>(engineArc, circle, p, q));
            checks.push_back({c.Measure<vxArcDistanceMeasure>(p, q, arc, 0),
                              [arc] {
                                  SCReal t1, t2;
                                  const std::unique_ptr<Graph> g = arc->CreateGraph(vxCurveViewRanges());
                                  // Returning NaN makes the comparison in Close fail, so an arc
                                  // without a graph or a range cannot pass unnoticed.
                                  if (!g || !arc->GetParameterRange(t1, t2))
                                      return std::nan("");
                                  double sum = 0.0;
                                  const int n = 20000;
                                  s_point last(g->X(t1), g->Y(t1));
                                  // Adds up 20000 short chords. Chords fall slightly short of the
                                  // curve, by a few billionths of the length for the widest arcs,
                                  // which is why the arc length is compared with 1e-6 and not
                                  // 1e-9.
                                  for (int i = 1; i <= n; ++i) {
                                      const SCReal u = t1 + (t2 - t1) * SCReal(double(i) / n);
                                      const s_point next(g->X(u), g->Y(u));
                                      sum += PointDistance(last, next).value;
                                      last = next;
                                  }
                                  return sum;
                              },
                              "arc length"});
        }
        // All positions must be final before a measure starts or a numeric value is taken, since
        // both are computed from the resolved figure.
        ASSERT_EQ(c.f.ResolveConstraints(), 0);
        // Every measure is started in this loop before the next one waits for any result, so
        // several computations can be pending together.
        for (MeasureCheck& k : checks) {
            auto* measure = dynamic_cast<vxItemSymbolicResult*>(k.item.get());
            // The measure is marked stale first, so that the update below has a reason to start a
            // computation.
            measure->MarkStale();
            bool started = false;
            // The update is called through the concrete class, one for areas and perimeters and
            // one for arc lengths. An item of any other class would leave started false and fail
            // the check.
            if (auto* m = dynamic_cast<vxAreaPerimeterMeasure*>(k.item.get()))
                started = m->UpdateSymbolicResult(c.f);
            else if (auto* m = dynamic_cast<vxArcDistanceMeasure*>(k.item.get()))
                started = m->UpdateSymbolicResult(c.f);
            EXPECT_TRUE(started) << k.what;
        }
        for (MeasureCheck& k : checks) {
            SCOPED_TRACE(k.what);
            const double numeric = k.numeric();
            const vxResult r = c.WaitForResult(*k.item);
            // The value is only read from a completed result; otherwise the test stops here.
            ASSERT_EQ(r.status, vxResultComplete);
            const double exact = ExactNumber(r.GetLatestValue());
            const double real = k.item->ComputeRealValue().value;
            // The two lengths compared with a numeric integration or a chord sum get the wider
            // tolerance; the remaining shapes have closed formulas and are held to 1e-9.
            const double tolerance = k.what == "arc length" || k.what == "ellipse perimeter" ? 1e-6 : 1e-9;
            // The exact length round an ellipse is an integral, whose value
            // the integral node computes by Simpson's rule on 40 intervals
            // (a thin ellipse leaves it a few millionths off).
            const double exactTolerance = k.what == "ellipse perimeter" ? 1e-5 : tolerance;
            EXPECT_TRUE(Close(exact, numeric, exactTolerance)) << "exact " << exact << " numeric " << numeric;
            EXPECT_TRUE(Close(real, numeric, tolerance)) << "real " << real << " numeric " << numeric;
            ++compared;
        }
    }
    // Each round adds 11 checks: four for the two polygons, two each for the regular polygon,
    // circle and ellipse, and one for the arc. Four rounds make 44, so this guards against checks
    // being silently dropped.
    EXPECT_GE(compared, 40);
}
