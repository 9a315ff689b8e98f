#include "numeric/Graph.h"

#include "numeric/GraphWalker.h"

#include "FunctionTestSupport.h"
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

std::unique_ptr<SimpleGraph> GraphOf(std::function<SCReal(SCReal)> f, double lo = -10.0, double hi = 10.0)
{
    auto g = std::make_unique<SimpleGraph>(Fn(std::move(f)));
    g->SetDomain({SCReal(lo), SCReal(hi)});
    return g;
}

// Segments in drawing order join where one ends and the next begins.
int CountBreaks(const RecordingTarget& target)
{
    int breaks = 0;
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
    EXPECT_NEAR(longest, 0.64, 1e-9);
    EXPECT_NEAR(g->GetStep().value, 0.08, 1e-15);
}

TEST(GraphTest, ReciprocalBreaksAtPoleWithoutSegmentAcrossZero)
{
    auto g = GraphOf([](SCReal x) { return SCReal(1.0) / x; });
    RecordingTarget target(-10, -10, 10, 10, 800);
    g->Draw(target);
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
    EXPECT_EQ(CountBreaks(target), 1);
}

TEST(GraphTest, SegmentsNextToPoleStopOneToleranceAway)
{
    auto g = GraphOf([](SCReal x) { return SCReal(1.0) / x; });
    // A taller view keeps the segments next to the pole visible.
    RecordingTarget target(-10, -100, 10, 100, 800);
    g->Draw(target);
    const double tolerance = 0.5 * target.resolution.value;
    const double probe = 0.3 * tolerance;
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
    EXPECT_EQ(target.segments.front().t0, -10.0);
    EXPECT_LE(target.segments.back().t1, 0.0);
    EXPECT_GT(target.segments.back().t1, -tolerance);
    for (const RecordedSegment& s : target.segments)
        EXPECT_LE(s.x1, 0.0);
}

TEST(GraphTest, TangentBreaksOncePerPoleAndNowhereElse)
{
    auto g = GraphOf([](SCReal x) { return SCRealTan(x); });
    RecordingTarget target(-10, -10, 10, 10, 800);
    g->Draw(target);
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
    RecordingTarget flat(-10, -10, 10, 10, 1e12);
    line->Draw(flat);
    EXPECT_TRUE(flat.segments.empty());
}

TEST(GraphTest, ParametricCircleIsClosedAndSmooth)
{
    ParametricGraph circle(Fn([](SCReal t) { return SCRealCos(t); }), Fn([](SCReal t) { return SCRealSin(t); }),
                           {SCReal(0.0), SCReal(SCReal::TwoPi)});
    EXPECT_FALSE(circle.IsFunctionOfX());
    EXPECT_EQ(circle.flags & ParametricGraph::kParametricFlag, ParametricGraph::kParametricFlag);
    RecordingTarget target(-2, -2, 2, 2, 400);
    circle.Draw(target);
    ASSERT_GT(target.segments.size(), 20u);
    EXPECT_EQ(CountBreaks(target), 0);
    EXPECT_NEAR(target.segments.front().x0, 1.0, 1e-12);
    EXPECT_NEAR(target.segments.back().x1, 1.0, 1e-12);
    EXPECT_NEAR(target.segments.back().y1, 0.0, 1e-12);
    // Chords stay within a few pixels of the circle.
    for (const RecordedSegment& s : target.segments) {
        const double mx = 0.5 * (s.x0 + s.x1), my = 0.5 * (s.y0 + s.y1);
        EXPECT_LT(1.0 - std::hypot(mx, my), 3.0 * target.resolution.value);
    }
}

TEST(GraphTest, TallViewDoublesCoarsenAndRefineLimits)
{
    auto g = GraphOf([](SCReal x) { return x; });
    RecordingTarget square(-10, -10, 10, 10, 100);
    RecordingTarget tall(-10, -20, 10, 20, 100);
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

    GraphOf([](SCReal x) { return SCReal(1e9) * x; })->ComputeExtent(xe, ye);
    EXPECT_EQ(ye.first.value, -100000.0);
    EXPECT_EQ(ye.last.value, 100000.0);

    ParametricGraph point(Fn([](SCReal) { return SCReal(2.0); }), Fn([](SCReal t) { return t; }),
                          {SCReal(0.0), SCReal(1.0)});
    point.ComputeExtent(xe, ye);
    EXPECT_EQ(xe.first.value, 2.0);
    EXPECT_EQ(xe.last.value, 2.0);
    EXPECT_NEAR(ye.last.value, 1.0, 1e-9);
}

TEST(GraphTest, OffsetOfXAxisLiesToTheRight)
{
    OffsetGraph offset(GraphOf([](SCReal) { return SCReal(0.0); }), SCReal(1.0));
    for (double t : {-5.0, 0.0, 3.25}) {
        EXPECT_NEAR(offset.X(SCReal(t)).value, t, 1e-12);
        EXPECT_NEAR(offset.Y(SCReal(t)).value, -1.0, 1e-12);
    }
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
    EXPECT_NEAR(g->GetXRange().first.value, 0.0, 8 * 0.0005);
    EXPECT_GE(g->GetXRange().first.value, 0.0);
    EXPECT_EQ(g->GetXRange().last.value, 4.0);
    EXPECT_EQ(g->GetYRange().first.value, -1.0);
    EXPECT_FALSE(target.segments.empty());

    // Clones keep the settings.
    auto copy = g->Clone();
    EXPECT_EQ(copy->flags, 0x0081);
    EXPECT_EQ(copy->extraA.value, 4.0);
    EXPECT_EQ(copy->GetXRange().first.value, g->GetXRange().first.value);

    FunctionAsParametricGraph asParametric(Fn([](SCReal t) { return t; }), Fn([](SCReal t) { return t; }),
                                           {SCReal(-20.0), SCReal(5.0)});
    EXPECT_EQ(asParametric.GetParameterRange().first.value, -10.0);
    EXPECT_EQ(asParametric.GetParameterRange().last.value, 5.0);
}

}  // namespace
