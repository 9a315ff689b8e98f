// Tracing a stretch of a curve with the mouse on a real view: the interval
// the trace hands on (checked against the curve's own points at the press
// and the release), whole curves, switching curves at a crossing, the click
// and drag ways of completing, and the arc and approximation tools on it.
#include "DrawingToolsSupport.h"

#include <numbers>

#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/modes/vxEditModes.h"
#include "view/modes/vxTraceCurveMode.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The trace tool without an item of its own: it keeps what it was handed.
class RecordingTrace : public vxDrawView::TraceCurveMode {
public:
    using TraceCurveMode::TraceCurveMode;
    void CreateTracedItem(const vxTracedStretch& stretch) override { made.push_back(stretch); }
    std::vector<vxTracedStretch> made;
};

struct TraceFigure : DrawingTool {
    TraceFigure()
    {
        centre = ops::AddPoint(Doc(), 0, 0);
        rim = ops::AddPoint(Doc(), 0, -2);
        circle = ops::AddCircle(Doc(), centre, rim);
        v.Paint();
        trace = std::make_shared<RecordingTrace>(&View());
        View().SetMode(trace);
    }
    // The device point of the circle (or the one given) at the angle.
    wxPoint OnCircle(double angle, double cx = 0, double r = 2) { return At(cx + r * std::cos(angle), r * std::sin(angle)); }
    // A drag along the circle from one angle to another, in small steps.
    void TraceAlong(double from, double to, double cx = 0)
    {
        Move(OnCircle(from, cx));
        Press(OnCircle(from, cx));
        const int steps = 40;
        for (int i = 1; i <= steps; ++i)
            Move(OnCircle(from + (to - from) * i / steps, cx), true);
        Release(OnCircle(to, cx));
        v.Paint();
    }

    vxItemShared centre, rim, circle;
    std::shared_ptr<RecordingTrace> trace;
};

// The angle of the world point seen from the origin, as a unit vector
// compared: seam-free.
void ExpectSameAngle(double a, double b, const char* what)
{
    EXPECT_NEAR(std::cos(a), std::cos(b), 0.03) << what;
    EXPECT_NEAR(std::sin(a), std::sin(b), 0.03) << what;
}

}  // namespace

TEST(TraceCurve, BackToTheStartOnACircleIsTheWholeCircleAndOnAGraphNothing)
{
    {
    TraceFigure t;
    t.TraceAlong(0.4, 0.4 + 1.5);
    // ... and back again to within a few pixels of the start.
    t.Move(t.OnCircle(0.4));
    t.Press(t.OnCircle(0.4));
    for (int i = 1; i <= 60; ++i)
        t.Move(t.OnCircle(0.4 + 2.0 * std::sin(kPi * i / 60.0)), true);
    t.Release(t.OnCircle(0.4) + wxPoint(3, 2));
    ASSERT_EQ(t.trace->made.size(), 2u);
    const vxTracedStretch& whole = t.trace->made[1];
    EXPECT_TRUE(whole.closed);
    EXPECT_NEAR(whole.end.value - whole.start.value, 2 * kPi, 1e-9);
    ExpectSameAngle(whole.start.value, 0.4, "from the start");
    EXPECT_EQ(whole.curve.lock(), t.circle);
    }

    // A function graph traced back to its start makes nothing.
    DrawingTool g;
    vxDoc::FunctionRecord record;
    record.first = record.third = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    record.second = record.first;
    ASSERT_FALSE(g.Doc().AddFunction(record).expired());
    g.v.Paint();
    const auto trace = std::make_shared<RecordingTrace>(&g.View());
    g.View().SetMode(trace);
    g.Move(g.At(1, 1));
    g.Press(g.At(1, 1));
    for (int i = 1; i <= 20; ++i)
        g.Move(g.At(1 + 0.05 * i, 1 + 0.05 * i), true);
    for (int i = 19; i >= 0; --i)
        g.Move(g.At(1 + 0.05 * i, 1 + 0.05 * i), true);
    g.Release(g.At(1, 1));
    EXPECT_TRUE(trace->made.empty());
    // ... while a stretch of it comes out running upwards.
    g.Move(g.At(2, 2));
    g.Press(g.At(2, 2));
    for (int i = 1; i <= 20; ++i)
        g.Move(g.At(2 - 0.1 * i, 2 - 0.1 * i), true);
    g.Release(g.At(0, 0));
    ASSERT_EQ(trace->made.size(), 1u);
    EXPECT_LT(trace->made[0].start.value, trace->made[0].end.value);
}

TEST(TraceCurve, ClockwiseAcrossEitherSeamGivesTheCounterclockwiseIntervalFromTheEnd)
{
    // Whichever of 0 and pi is the circle's parameter seam, one of these
    // crosses it.
    for (const double from : {0.2, kPi - 0.2, -kPi / 2 + 0.9}) {
        TraceFigure t;
        const double to = from - 0.5;
        t.TraceAlong(from, to);
        ASSERT_EQ(t.trace->made.size(), 1u) << from;
        const vxTracedStretch& s = t.trace->made[0];
        EXPECT_FALSE(s.closed);
        EXPECT_LT(s.start.value, s.end.value);
        EXPECT_NEAR(s.end.value - s.start.value, 0.5, 0.03) << from << ": the short way, not around";
        ExpectSameAngle(s.start.value, to, "starts at the release");
        ExpectSameAngle(s.end.value, from, "ends at the press");
    }
}

TEST(TraceCurve, MovingAlongTheSecondOfTwoCrossingCurvesSwitchesToIt)
{
    TraceFigure t;
    const vxItemShared c2 = ops::AddCircle(t.Doc(), ops::AddPoint(t.Doc(), 2, 0), ops::AddPoint(t.Doc(), 2, -2));
    t.v.Paint();
    // The circles cross at (1, sqrt 3): 2 pi / 3 on the second circle.
    t.TraceAlong(2 * kPi / 3, 2 * kPi / 3 - 0.8, 2);
    ASSERT_EQ(t.trace->made.size(), 1u);
    EXPECT_EQ(t.trace->made[0].curve.lock(), c2);
    EXPECT_NEAR(t.trace->made[0].end.value - t.trace->made[0].start.value, 0.8, 0.05);
}

TEST(TraceCurve, APressAndReleaseInPlaceLeavesTheTraceOpenUntilTheNextPress)
{
    TraceFigure t;
    t.Move(t.OnCircle(0.5));
    t.Press(t.OnCircle(0.5));
    t.Release(t.OnCircle(0.5));
    EXPECT_TRUE(t.trace->made.empty());
    EXPECT_NE(t.trace->startObject.Get(), nullptr);
    for (int i = 1; i <= 10; ++i)
        t.Move(t.OnCircle(0.5 + 0.07 * i));
    t.Press(t.OnCircle(1.2));
    ASSERT_EQ(t.trace->made.size(), 1u);
    ExpectSameAngle(t.trace->made[0].start.value, 0.5, "start");
    ExpectSameAngle(t.trace->made[0].end.value, 1.2, "end");
    t.Release(t.OnCircle(1.2));
    EXPECT_EQ(t.trace->made.size(), 1u);
    // Esc during a trace makes nothing.
    t.Move(t.OnCircle(2));
    t.Press(t.OnCircle(2));
    t.trace->Cancel();
    t.Move(t.OnCircle(2.5));
    t.Press(t.OnCircle(2.5));
    t.Release(t.OnCircle(2.5));
    EXPECT_EQ(t.trace->made.size(), 1u);
}

TEST(TraceCurve, TheArcAndApproximationToolsMakeTheirItemInOneStep)
{
    struct Case {
        const char* tool;
        const char* label;
    };
    for (const Case& c : {Case{"DRAW_ARC", "Add Arc"}, Case{"DRAW_CURVE_APPROXIMATION", "Add Curve Approximation"}}) {
        TraceFigure t;
        RunMenu(t.View(), c.tool);
        const int steps = t.Steps();
        t.Move(t.OnCircle(0.3));
        t.Press(t.OnCircle(0.3));
        for (int i = 1; i <= 30; ++i)
            t.Move(t.OnCircle(0.3 + 0.05 * i), true);
        const wxImage tracing = t.v.Paint();
        FigureView::Save(tracing, std::string("trace_") + c.tool);
        // The traced stretch is drawn wider than the circle itself.
        const wxPoint onStretch = t.OnCircle(1.0), offStretch = t.OnCircle(-1.0);
        const wxPoint outward(static_cast<int>(std::lround(3 * std::cos(1.0))), -static_cast<int>(std::lround(3 * std::sin(1.0))));
        const wxColour background(tracing.GetRed(5, 5), tracing.GetGreen(5, 5), tracing.GetBlue(5, 5));
        EXPECT_FALSE(Near(tracing, onStretch.x + outward.x, onStretch.y + outward.y, background, 30)) << c.tool;
        const wxPoint outward2(static_cast<int>(std::lround(3 * std::cos(-1.0))), -static_cast<int>(std::lround(3 * std::sin(-1.0))));
        EXPECT_TRUE(Near(tracing, offStretch.x + outward2.x, offStretch.y + outward2.y, background, 30)) << c.tool;
        t.Release(t.OnCircle(1.8));
        // A value edit the tool opens ends as when the user picks the
        // select tool, which records the tool's step.
        if (dynamic_cast<vxDrawView::EditMode*>(t.View().GetCurrentMode().get()) != nullptr)
            t.View().SetSelectMode();
        EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{c.label}) << c.tool;
        if (std::string(c.tool) == "DRAW_ARC")
            EXPECT_EQ(t.All<vxArc>().size(), 1u);
        else
            EXPECT_EQ(t.All<vxCurveApproximation>().size(), 1u);
    }
}
