/*
 * Draws functions and parametric curves into a target that records segments, then checks where
 * these begin, end and break. Most tests take one path: GraphOf wraps a lambda and sets its
 * domain, Draw walks the curve, and the test reads the parameters t0 and t1 in drawing order. A
 * gap between one segment's t1 and the next one's t0 is a break, which a pole should cause and a
 * smooth curve should not. The scale tests repeat this over the rectangles of kViews, with a fixed
 * seed where positions are random, so that a failure can be repeated.
 */
#include "numeric/Graph.h"

#include "numeric/GraphWalker.h"

#include "FunctionTestSupport.h"
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::unique_ptr<SimpleGraph> GraphOf(std::function<SCReal(SCReal)> f, double lo = -10.0, double hi = 10.0)
{
    // The caller owns the graph. Tests that leave out the range rely on the default, for instance
    // when they expect the first segment to start at exactly -10.
    auto g = std::make_unique<SimpleGraph>(Fn(std::move(f)));
    g->SetDomain({SCReal(lo), SCReal(hi)});
    return g;
}

// Segments in drawing order join where one ends and the next begins.
int CountBreaks(const RecordingTarget& target)
{
    int breaks = 0;
    // Parameters are compared exactly, so even a rounding difference between neighbours counts as
    // a break. Starting at 1 keeps the previous index valid; no segments, or a single one, give 0.
    for (size_t i = 1; i < target.segments.size(); ++i)
        if (target.segments[i].t0 != target.segments[i - 1].t1)
            ++breaks;
    return breaks;
}

TEST(GraphTest, StraightLineIsDrawnWithoutGapsAndGrowingSteps)
{
    auto g = GraphOf([](SCReal x) { return SCReal(2.0) * x + SCReal(1.0); });
    RecordingTarget target(-30, -30, 30, 30, 600);
    g->Draw(target);
    ASSERT_FALSE(target.segments.empty());
    EXPECT_EQ(target.segments.front().t0, -10.0);
    EXPECT_EQ(target.segments.back().t1, 10.0);
    EXPECT_EQ(CountBreaks(target), 0);
    double longest = 0.0;
    for (const RecordedSegment& s : target.segments) {
        longest = std::max(longest, s.t1 - s.t0);
        EXPECT_NEAR(s.y0, 2.0 * s.x0 + 1.0, 1e-9);
    }
    // The longest segment is eight times the step of 0.08 that GetStep reports, so steps must grow
    // on a straight line and also stop growing.
    EXPECT_NEAR(longest, 0.64, 1e-9);
    EXPECT_NEAR(g->GetStep().value, 0.08, 1e-15);
}

TEST(GraphTest, ReciprocalBreaksAtPoleWithoutSegmentAcrossZero)
{
    auto g = GraphOf([](SCReal x) { return SCReal(1.0) / x; });
    RecordingTarget target(-10, -10, 10, 10, 800);
    g->Draw(target);
    // Both extremes start at 0, so a branch that records no segments fails the checks against -10
    // and 10 below.
    double lowestLeft = 0.0, highestRight = 0.0;
    for (const RecordedSegment& s : target.segments) {
        EXPECT_FALSE(s.t0 < 0.0 && s.t1 > 0.0) << s.t0 << " " << s.t1;
        EXPECT_FALSE(s.x0 < 0.0 && s.x1 > 0.0) << s.x0 << " " << s.x1;
        if (s.t1 < 0.0)
            lowestLeft = std::min({lowestLeft, s.y0, s.y1});
        else
            highestRight = std::max({highestRight, s.y0, s.y1});
    }
    // Both branches run off the view.
    EXPECT_NEAR(lowestLeft, -10.0, 1e-9);
    EXPECT_NEAR(highestRight, 10.0, 1e-9);
    // The curve leaves the view at y = -10 and y = 10, that is at x = -0.1 and x = 0.1, so the one
    // break spans the stretch between them.
    EXPECT_EQ(CountBreaks(target), 1);
}

TEST(GraphTest, SegmentsNextToPoleStopOneToleranceAway)
{
    auto g = GraphOf([](SCReal x) { return SCReal(1.0) / x; });
    // A taller view keeps the segments next to the pole visible.
    RecordingTarget target(-10, -100, 10, 100, 800);
    g->Draw(target);
    // Half a pixel: 20 / 800 / 2 = 0.0125. There 1/x is 80, inside this view of height 100 either
    // way, whereas a view ending at 10 would cut the curve at 0.1 and hide the end being measured.
    const double tolerance = 0.5 * target.resolution.value;
    const double probe = 0.3 * tolerance;
    // The domain ends are the starting values, so a missing branch leaves a result far from the
    // pole and fails. With a probe of 0.00375 the left end may lie between -0.01625 and -0.00875.
    double leftEnd = -10.0, rightStart = 10.0;
    for (const RecordedSegment& s : target.segments) {
        if (s.t1 <= 0.0)
            leftEnd = std::max(leftEnd, s.t1);
        if (s.t0 >= 0.0)
            rightStart = std::min(rightStart, s.t0);
    }
    EXPECT_NEAR(leftEnd, -tolerance, probe);
    EXPECT_NEAR(rightStart, tolerance, probe);
}

TEST(GraphTest, SqrtStartsAtZeroAndDrawsNothingLeftOfIt)
{
    auto g = GraphOf([](SCReal x) { return SCRealSqrt(x); });
    RecordingTarget target(-10, -10, 10, 10, 800);
    g->Draw(target);
    ASSERT_FALSE(target.segments.empty());
    const double tolerance = 0.5 * target.resolution.value;
    for (const RecordedSegment& s : target.segments) {
        EXPECT_GE(s.x0, 0.0);
        EXPECT_GE(s.x1, 0.0);
    }
    EXPECT_GE(target.segments.front().t0, 0.0);
    // Two tolerances are 0.025 here, one pixel, so the first segment may miss the boundary by less
    // than that.
    EXPECT_LT(target.segments.front().t0, 2.0 * tolerance);
    EXPECT_EQ(target.segments.back().t1, 10.0);
    EXPECT_EQ(CountBreaks(target), 0);
}

TEST(GraphTest, DomainEndingOnTheRightEndsWithinTolerance)
{
    auto g = GraphOf([](SCReal x) { return SCRealSqrt(x.Negated()); });
    RecordingTarget target(-10, -10, 10, 10, 800);
    g->Draw(target);
    ASSERT_FALSE(target.segments.empty());
    const double tolerance = 0.5 * target.resolution.value;
    // The curve reaches the boundary from its defined side; SCRealSqrt
    // takes arguments within 1e-12 of 0 as 0, so the defined side ends there.
    EXPECT_EQ(target.segments.front().t0, -10.0);
    EXPECT_LE(target.segments.back().t1, 1e-12);
    // The last segment may stop short of the boundary by less than half a pixel, 0.0125 in this
    // view.
    EXPECT_GT(target.segments.back().t1, -tolerance);
    for (const RecordedSegment& s : target.segments)
        EXPECT_LE(s.x1, 1e-12);
}

TEST(GraphTest, TangentBreaksOncePerPoleAndNowhereElse)
{
    auto g = GraphOf([](SCReal x) { return SCRealTan(x); });
    RecordingTarget target(-10, -10, 10, 10, 800);
    g->Draw(target);
    // These are the odd multiples of pi / 2 inside the domain. The next ones, at 3.5 pi or about
    // 11, lie beyond 10, hence the six breaks expected below.
    const double poles[] = {-2.5 * SCReal::Pi, -1.5 * SCReal::Pi, -0.5 * SCReal::Pi,
                            0.5 * SCReal::Pi,  1.5 * SCReal::Pi,  2.5 * SCReal::Pi};
    for (const RecordedSegment& s : target.segments)
        for (double p : poles)
            EXPECT_FALSE(s.t0 < p && s.t1 > p) << "segment across the pole at " << p;
    EXPECT_EQ(CountBreaks(target), 6);
    for (size_t i = 1; i < target.segments.size(); ++i) {
        const double gapFrom = target.segments[i - 1].t1, gapTo = target.segments[i].t0;
        if (gapFrom == gapTo)
            continue;
        // Each gap must hold a pole, ends included. The count alone would accept a gap on a smooth
        // stretch if a pole elsewhere had gone unnoticed.
        EXPECT_TRUE(std::any_of(std::begin(poles), std::end(poles),
                                [&](double p) { return gapFrom <= p && p <= gapTo; }))
            << "gap " << gapFrom << " .. " << gapTo;
    }
}

TEST(GraphTest, NothingIsDrawnForUndefinedFunctionOrZeroResolution)
{
    auto undefined = GraphOf([](SCReal) { return Ind(); });
    RecordingTarget target(-10, -10, 10, 10, 800);
    undefined->Draw(target);
    EXPECT_TRUE(target.segments.empty());

    auto line = GraphOf([](SCReal x) { return x; });
    // 1e12 pixels over 20 units give a resolution of 2e-11, tiny but not zero. Nothing may be
    // drawn at it, although the line crosses the whole view.
    RecordingTarget flat(-10, -10, 10, 10, 1e12);
    line->Draw(flat);
    EXPECT_TRUE(flat.segments.empty());
}

TEST(GraphTest, ParametricCircleIsClosedAndSmooth)
{
    ParametricGraph circle(Fn([](SCReal t) { return SCRealCos(t); }), Fn([](SCReal t) { return SCRealSin(t); }),
                           {SCReal(0.0), SCReal(SCReal::TwoPi)});
    EXPECT_FALSE(circle.IsFunctionOfX());
    // Comparing with the mask itself requires every bit of the flag to be set and leaves other
    // bits free.
    EXPECT_EQ(circle.flags & ParametricGraph::kParametricFlag, ParametricGraph::kParametricFlag);
    RecordingTarget target(-2, -2, 2, 2, 400);
    circle.Draw(target);
    ASSERT_GT(target.segments.size(), 20u);
    EXPECT_EQ(CountBreaks(target), 0);
    EXPECT_NEAR(target.segments.front().x0, 1.0, 1e-12);
    // The parameter runs over a full turn, so the last point has to come back to the first one,
    // (1, 0).
    EXPECT_NEAR(target.segments.back().x1, 1.0, 1e-12);
    EXPECT_NEAR(target.segments.back().y1, 0.0, 1e-12);
    // Chords stay within a few pixels of the circle.
    for (const RecordedSegment& s : target.segments) {
        // The midpoint of a chord over angle a lies 1 - cos(a / 2) inside the unit circle. The
        // limit is three pixels of 0.01, or 0.03, which a chord reaches at about 0.49 radians.
        const double mx = 0.5 * (s.x0 + s.x1), my = 0.5 * (s.y0 + s.y1);
        EXPECT_LT(1.0 - std::hypot(mx, my), 3.0 * target.resolution.value);
    }
}

TEST(GraphTest, TallViewDoublesCoarsenAndRefineLimits)
{
    auto g = GraphOf([](SCReal x) { return x; });
    RecordingTarget square(-10, -10, 10, 10, 100);
    RecordingTarget tall(-10, -20, 10, 20, 100);
    // Both walkers get the same numbers, and both targets have a resolution of 20 / 100 = 0.2,
    // since it depends on the width alone. Only the view's height differs, 20 against 40, so the
    // doubled limits must come from it.
    GraphWalker a(g.get(), SCReal(-10.0), SCReal(10.0), SCReal(0.08), SCReal(0.1), square);
    GraphWalker b(g.get(), SCReal(-10.0), SCReal(10.0), SCReal(0.08), SCReal(0.1), tall);
    EXPECT_DOUBLE_EQ(a.GetCoarsenLimit().value, 0.1);
    EXPECT_DOUBLE_EQ(a.GetRefineLimit().value, 0.5);
    EXPECT_DOUBLE_EQ(b.GetCoarsenLimit().value, 0.2);
    EXPECT_DOUBLE_EQ(b.GetRefineLimit().value, 1.0);
}

TEST(GraphTest, ExtentsAreSampledAndCut)
{
    SCRealPair xe, ye;
    GraphOf([](SCReal) { return SCReal(5.0); })->ComputeExtent(xe, ye);
    EXPECT_EQ(xe.first.value, -10.0);
    EXPECT_EQ(xe.last.value, 10.0);
    EXPECT_EQ(ye.first.value, 5.0);
    EXPECT_EQ(ye.last.value, 5.0);

    // The values reach 1e10 at the domain ends, and the extent is cut to 100000 on both sides.
    GraphOf([](SCReal x) { return SCReal(1e9) * x; })->ComputeExtent(xe, ye);
    EXPECT_EQ(ye.first.value, -100000.0);
    EXPECT_EQ(ye.last.value, 100000.0);

    ParametricGraph point(Fn([](SCReal) { return SCReal(2.0); }), Fn([](SCReal t) { return t; }),
                          {SCReal(0.0), SCReal(1.0)});
    point.ComputeExtent(xe, ye);
    // A constant coordinate gives an extent of zero width, with first and last equal, here for x.
    EXPECT_EQ(xe.first.value, 2.0);
    EXPECT_EQ(xe.last.value, 2.0);
    EXPECT_NEAR(ye.last.value, 1.0, 1e-9);
}

TEST(GraphTest, OffsetOfXAxisLiesToTheRight)
{
    OffsetGraph offset(GraphOf([](SCReal) { return SCReal(0.0); }), SCReal(1.0));
    for (double t : {-5.0, 0.0, 3.25}) {
        // The axis is traversed towards growing x, so its right-hand side is below: the offset
        // point keeps x = t and moves to y = -1.
        EXPECT_NEAR(offset.X(SCReal(t)).value, t, 1e-12);
        EXPECT_NEAR(offset.Y(SCReal(t)).value, -1.0, 1e-12);
    }
    // The offset curve takes over the parameter range of the graph it wraps, here the default of
    // GraphOf.
    EXPECT_EQ(offset.GetParameterRange().first.value, -10.0);
    auto copy = offset.Clone();
    EXPECT_NEAR(copy->Y(SCReal(1.0)).value, -1.0, 1e-12);
}

TEST(GraphTest, FitAndDrawShrinksDomainToDefinedStretch)
{
    auto g = GraphOf([](SCReal x) { return SCRealSqrt(x); });
    g->flags = 0x0081;
    g->extraA = SCReal(4.0);
    RecordingTarget target(-4, -1, 4, 3, 800);
    g->FitAndDraw(target);
    // The root is undefined left of 0, so the fitted range has to start between 0 and 0.004.
    // Landing even slightly below 0 would leave an undefined piece in the domain.
    EXPECT_NEAR(g->GetXRange().first.value, 0.0, 8 * 0.0005);
    EXPECT_GE(g->GetXRange().first.value, 0.0);
    EXPECT_EQ(g->GetXRange().last.value, 4.0);
    // The y range starts at the view's lower edge although the curve itself does not go below 0.
    EXPECT_EQ(g->GetYRange().first.value, -1.0);
    EXPECT_FALSE(target.segments.empty());

    // Clones keep the settings.
    auto copy = g->Clone();
    EXPECT_EQ(copy->flags, 0x0081);
    EXPECT_EQ(copy->extraA.value, 4.0);
    EXPECT_EQ(copy->GetXRange().first.value, g->GetXRange().first.value);

    FunctionAsParametricGraph asParametric(Fn([](SCReal t) { return t; }), Fn([](SCReal t) { return t; }),
                                           {SCReal(-20.0), SCReal(5.0)});
    // The range was given as -20 to 5. Its start is cut to -10, while the end, inside the limit,
    // stays as given.
    EXPECT_EQ(asParametric.GetParameterRange().first.value, -10.0);
    EXPECT_EQ(asParametric.GetParameterRange().last.value, 5.0);
}

// ---- Every scale and aspect --------------------------------------------------

struct View {
    // World bounds come first; pixels is the device width. The resolution follows from the width
    // alone, so a taller view has the same resolution and more pixels in height.
    double xmin, ymin, xmax, ymax, pixels;
    const char* name;
};

// From [-0.01, 0.01]^2 to [-1e4, 1e4]^2, and aspects from 1:1000 to 1000:1.
const View kViews[] = {
    {-0.01, -0.01, 0.01, 0.01, 1000, "tiny square"},
    {-1.0, -1.0, 1.0, 1.0, 1000, "unit square"},
    {-100.0, -100.0, 100.0, 100.0, 1000, "wide square"},
    {-1e4, -1e4, 1e4, 1e4, 1000, "huge square"},
    {-100.0, -10.0, 100.0, 10.0, 1000, "flat 10:1"},
    {-10.0, -1000.0, 10.0, 1000.0, 800, "tall 1:100"},
    {-1.0, -1000.0, 1.0, 1000.0, 500, "tall 1:1000"},
    {-1000.0, -1.0, 1000.0, 1.0, 1000, "flat 1000:1"},
    {-0.01, -10.0, 0.01, 10.0, 400, "tiny 1:1000"},
    {-1e4, -10.0, 1e4, 10.0, 1000, "huge 1000:1"},
};

// Uniform doubles from a fixed generator, the same on every library.
struct UnitRandom {
    explicit UnitRandom(unsigned seed) : gen(seed) {}
    // The generator yields 0 to 2^32 - 1, so dividing by 2^32 gives a fraction below 1. The
    // standard fixes the sequence of mt19937 but not the algorithm of its distributions, which is
    // why the scaling is done by hand.
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (double(gen()) / 4294967296.0); }
    std::mt19937 gen;
};

std::string Describe(const View& v)
{
    return std::string(v.name) + " [" + std::to_string(v.xmin) + ", " + std::to_string(v.xmax) + "] x [" +
           std::to_string(v.ymin) + ", " + std::to_string(v.ymax) + "]";
}

// Draws f over the view's x range into a target on that view.
RecordingTarget DrawInView(const View& v, std::function<SCReal(SCReal)> f)
{
    // The graph is gone when this returns. The target holds plain numbers of its own, so it can
    // outlive the graph.
    auto g = GraphOf(std::move(f), v.xmin, v.xmax);
    RecordingTarget target(v.xmin, v.ymin, v.xmax, v.ymax, v.pixels);
    g->Draw(target);
    return target;
}

// No segment runs across any of the poles.
void ExpectBrokenAtPoles(const RecordingTarget& target, const std::vector<double>& poles, const std::string& what)
{
    // A segment may end exactly on a pole, since both comparisons are strict. A failed ASSERT
    // leaves only this helper, so a caller that should stop has to ask HasFatalFailure itself.
    for (const RecordedSegment& s : target.segments)
        for (double p : poles)
            ASSERT_FALSE(s.t0 < p && p < s.t1)
                << what << ": segment " << s.t0 << " .. " << s.t1 << " (y " << s.y0 << " .. " << s.y1
                << ") crosses the pole at " << p;
}

TEST(GraphScaleTest, ReciprocalBreaksAtEveryPoleInEveryView)
{
    const unsigned seed = 20260101;
    UnitRandom random(seed);
    for (const View& v : kViews) {
        // With k = 0.01 * w * h the branch k / (x - p) is h / 2 high at a distance of 0.02 * w
        // from its pole and flattens to 0.1 * h at 0.1 * w.
        const double w = v.xmax - v.xmin, h = v.ymax - v.ymin;
        // Scaled so that the branches pass through the view.
        const double k = 0.01 * w * h;
        for (int trial = 0; trial < 40; ++trial) {
            const double p = random.Uniform(v.xmin + 0.05 * w, v.xmax - 0.05 * w);
            // Odd trials keep the numerator 1 whatever the view. In the tiny square the values
            // then exceed 50 in size, so the branches lie wholly outside the view of 0.01.
            const double scale = trial % 2 == 0 ? k : 1.0;
            const std::string what = "seed " + std::to_string(seed) + ", " + Describe(v) + ", " +
                                     std::to_string(scale) + "/(x - " + std::to_string(p) + ")";
            const RecordingTarget target =
                DrawInView(v, [p, scale](SCReal x) { return SCReal(scale) / (x - SCReal(p)); });
            ExpectBrokenAtPoles(target, {p}, what);
            // Two poles, the branch between them turning back. They lie
            // farther apart than the widest window (1/25 of the range): two
            // poles within one step leave no trace in its samples.
            double q = p + random.Uniform(0.1, 0.4) * w;
            // A second pole too near the right edge is mirrored to the left of p. For p at 0.7 of
            // the width and a distance of 0.3, q would land at 1.0 and goes to 0.4 instead. As the
            // distance is at most 0.4, q stays at least 0.15 of the width from the left edge.
            if (q > v.xmax - 0.05 * w)
                q = p - (q - p);
            const RecordingTarget pair = DrawInView(v, [p, q, scale, w](SCReal x) {
                // The product of two differences carries one more length than a single one, so the
                // numerator gets the extra factor w to keep the branches in proportion to the
                // view.
                return SCReal(scale * w) / ((x - SCReal(p)) * (x - SCReal(q)));
            });
            ExpectBrokenAtPoles(pair, {p, q}, what + " * (x - " + std::to_string(q) + ")");
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(GraphScaleTest, TangentBreaksAtEveryPoleInEveryView)
{
    for (const View& v : kViews) {
        // Stretched so that a few to a few dozen periods fill the view.
        const double period = (v.xmax - v.xmin) / 7.3;
        const double k = SCReal::Pi / period;
        // The curve leaves the view where the tangent is 10, as 10 * 0.05 * h is half the height.
        const double height = 0.05 * (v.ymax - v.ymin);
        std::vector<double> poles;
        for (int n = -60; n <= 60; ++n) {
            const double p = (0.5 + n) * period;
            if (p > v.xmin && p < v.xmax)
                poles.push_back(p);
        }
        const RecordingTarget target = DrawInView(
            v, [k, height](SCReal x) { return SCReal(height) * SCRealTan(SCReal(k) * x); });
        ExpectBrokenAtPoles(target, poles, Describe(v));
        EXPECT_EQ(CountBreaks(target), int(poles.size())) << Describe(v);
    }
}

TEST(GraphScaleTest, TangentInATallViewBreaksAtItsPoles)
{
    // A view 2000 units tall: the steps grow large where the curve is flat
    // in pixels.
    auto g = GraphOf([](SCReal x) { return SCRealTan(x); });
    // The tangent reaches 1000 only about 0.001 from a pole, far less than a pixel of 0.025. The
    // curve is thus still in view when the walk gets close to the pole, and leaving the view can't
    // be relied on to make the gap.
    RecordingTarget target(-10, -1000, 10, 1000, 800);
    g->Draw(target);
    std::vector<double> poles;
    for (int n = -3; n <= 2; ++n)
        poles.push_back((0.5 + n) * SCReal::Pi);
    ExpectBrokenAtPoles(target, poles, "tan in [-10, 10] x [-1000, 1000]");
    EXPECT_EQ(CountBreaks(target), 6);
}

TEST(GraphScaleTest, SmoothCurvesAreDrawnWholeInEveryView)
{
    for (const View& v : kViews) {
        const double w = v.xmax - v.xmin, h = v.ymax - v.ymin;
        // This puts 9.5 waves across the width, and the term with 3 * k makes 28.5. The amplitudes
        // stay within 0.3 * h of the middle, so no curve leaves the view and every break would be
        // a false one.
        const double k = 2.0 * SCReal::Pi * 9.5 / w;
        // Waves and a parabola filling the view: many turns, no pole.
        const std::function<SCReal(SCReal)> curves[] = {
            [k, h](SCReal x) { return SCReal(0.3 * h) * SCRealSin(SCReal(k) * x); },
            [w, h](SCReal x) { return SCReal(0.4 * h) * (SCReal(4.0 / (w * w)) * x * x - SCReal(0.5)); },
            [k, h](SCReal x) {
                return SCReal(0.2 * h) * SCRealCos(SCReal(3.0 * k) * x) + SCReal(0.1 * h) * SCRealSin(SCReal(k) * x);
            },
        };
        for (const auto& f : curves) {
            const RecordingTarget target = DrawInView(v, f);
            ASSERT_FALSE(target.segments.empty()) << Describe(v);
            EXPECT_EQ(CountBreaks(target), 0) << Describe(v);
            // The walk stops once it is within 1e-8 of the end.
            EXPECT_EQ(target.segments.front().t0, v.xmin) << Describe(v);
            EXPECT_NEAR(target.segments.back().t1, v.xmax, 1e-8) << Describe(v);
        }
    }
}

TEST(GraphScaleTest, DomainStartingInsideTheViewRunsForwardFromItsBoundary)
{
    for (const View& v : kViews) {
        const double w = v.xmax - v.xmin, h = v.ymax - v.ymin;
        for (double start : {-0.3, 0.0, 0.1234567}) {
            const double a = start * w;
            // At the right edge x - a is at most 0.8 * w, so the curve rises to about 0.36 * h and
            // stays below the upper edge at 0.5 * h. It is drawn through to the end of the domain.
            const double k = 0.4 * h / std::sqrt(w);
            const RecordingTarget target =
                DrawInView(v, [a, k](SCReal x) { return SCReal(k) * SCRealSqrt(x - SCReal(a)); });
            const std::string what = Describe(v) + ", sqrt(x - " + std::to_string(a) + ")";
            ASSERT_FALSE(target.segments.empty()) << what;
            // Every segment runs forwards and begins where the one before ends.
            for (size_t i = 0; i < target.segments.size(); ++i) {
                const RecordedSegment& s = target.segments[i];
                EXPECT_LT(s.t0, s.t1) << what << ", segment " << i;
                if (i > 0) {
                    EXPECT_EQ(s.t0, target.segments[i - 1].t1) << what << ", segment " << i;
                }
            }
            const double tolerance = 0.5 * target.resolution.value;
            // The first segment starts at the boundary, within the probe's
            // width (and the rounding band of the square root).
            EXPECT_GE(target.segments.front().t0, a - 1e-12 - 1e-12 * std::fabs(a)) << what;
            EXPECT_LT(target.segments.front().t0, a + tolerance) << what;
            EXPECT_NEAR(target.segments.back().t1, v.xmax, 1e-8) << what;
        }
    }
}

}  // namespace
