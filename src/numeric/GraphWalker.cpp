// Sampling a graph into clipped segments: adaptive windows, domain
// boundaries and poles.

#include "numeric/GraphWalker.h"

#include <cmath>

#include "numeric/BisectionSearch.h"
#include "numeric/Graph.h"
#include "numeric/NumericTolerances.h"

GraphWalker::GraphWalker(Graph* graph, SCReal start, SCReal end, SCReal step, SCReal tolerance,
                         const GraphDrawTarget& target)
    : VariableStepWalker(start, end, step, true),
      graph(graph),
      xFunction(graph),
      yFunction(graph),
      isParametric(graph->IsFunctionOfX() ? 0 : 1),
      probeTolerance(tolerance * SCReal(0.3)),
      tolerance(tolerance),
      view(target.GetViewRegion())
{
    const SCReal width = view.xmax - view.xmin;
    SCReal aspect(1.0);
    if (SCRealGreater(width, SCReal(0.0)))
        aspect = (view.ymax - view.ymin) / width;
    const SCReal res = target.GetResolution();
    coarsenLimit = (aspect * res) * SCReal(0.5);
    refineLimit = SCReal(2.5) * aspect * res;
    SetSample(2, start);
}

void GraphWalker::CopySample(int from, int to)
{
    t[to] = t[from];
    x[to] = x[from];
    y[to] = y[from];
}

void GraphWalker::SetSample(int i, SCReal tValue)
{
    t[i] = tValue;
    x[i] = graph->X(tValue);
    y[i] = graph->Y(tValue);
}

void GraphWalker::SaveState()
{
    VariableStepWalker::SaveState();
    for (int i = 0; i < 3; ++i) {
        savedX[i] = x[i];
        savedY[i] = y[i];
    }
}

void GraphWalker::RestoreState()
{
    VariableStepWalker::RestoreState();
    for (int i = 0; i < 3; ++i) {
        x[i] = savedX[i];
        y[i] = savedY[i];
    }
}

bool GraphWalker::IsDefinedSample(int i) const
{
    return IsFiniteNumber(x[i]) && IsFiniteNumber(y[i]);
}

int GraphWalker::CountDefinedSamples() const
{
    return int(IsDefinedSample(0)) + int(IsDefinedSample(1)) + int(IsDefinedSample(2));
}

GraphWalker::Sample GraphWalker::PointAt(SCReal tValue)
{
    return {tValue, graph->X(tValue), graph->Y(tValue)};
}

int GraphWalker::Examine()
{
    const int defined = CountDefinedSamples();
    if (defined == 0)
        return 1;
    // A domain edge or pole lies in the window: shrink the step towards it.
    if (defined < 3)
        return -1;
    SCReal d = SCRealAbs(y[1] - SCReal(0.5) * (y[0] + y[2]));
    if (isParametric) {
        const SCReal dx = SCRealAbs(x[1] - SCReal(0.5) * (x[0] + x[2]));
        if (SCRealGreater(dx, d))
            d = dx;
    }
    if (SCRealLess(d, coarsenLimit))
        return 1;
    if (SCRealGreater(d, refineLimit))
        return -1;
    return 0;
}

void GraphWalker::EmitWindow(GraphDrawTarget& target)
{
    if (CountDefinedSamples() == 0)
        return;
    SCReal ts;
    const int kind = DetectSpecialPoint(ts);
    if (kind != kNone) {
        HandleSpecialPoint(target, ts, kind);
        return;
    }
    if (SCRealGreater(t[1], End()))
        SetSample(1, End());
    EmitSegment(target, SampleAt(0), SampleAt(1));
    // Slide: the stretch from sample 1 on is judged again in the next window.
    mode = kSlide;
}

int GraphWalker::DetectSpecialPoint(SCReal& ts)
{
    WindowProbe probe{&yFunction, probeTolerance};
    const int kind = ClassifyWindow(probe, y, ts);
    if (kind != kNone || !isParametric)
        return kind;
    probe.function = &xFunction;
    return ClassifyWindow(probe, x, ts);
}

int GraphWalker::ClassifyWindow(const WindowProbe& probe, const SCReal v[3], SCReal& ts)
{
    if (v[0].IsIndeterminate() != v[2].IsIndeterminate())
        return LocateDomainBoundary(probe, v, ts) ? kDomainBoundary : kNone;
    // A sample on the pole itself.
    for (int i = 0; i < 3; ++i) {
        if (v[i].IsInfinite()) {
            ts = t[i];
            return kAsymptote;
        }
    }
    if (!AsymptoteCandidate(v))
        return kNone;
    return LocateTwoSidedPole(probe, v, ts) ? kAsymptote : kNone;
}

bool GraphWalker::LocateDomainBoundary(const WindowProbe& probe, const SCReal v[3], SCReal& ts)
{
    DomainBoundaryEvaluator evaluator(probe.tolerance);
    BisectionSearch search =
        BisectionSearch::ConstructWithValues(t[0], t[2], v[0], v[2], probe.function, &evaluator);
    if (search.Run() != kSearchFound)
        return false;
    // The defined end of the final bracket: the curve is joined to the
    // boundary from the side where it exists, and never runs back past it.
    if (!search.fmid.IsIndeterminate())
        ts = search.mid;
    else
        ts = v[0].IsIndeterminate() ? search.b : search.a;
    return true;
}

bool GraphWalker::AsymptoteCandidate(const SCReal v[3])
{
    if (!IsFiniteNumber(v[0]) || !IsFiniteNumber(v[1]) || !IsFiniteNumber(v[2]))
        return false;
    // Chords of opposite slope: the middle sample is the window's highest or
    // lowest. Whether the turn is a pole the bisection decides, so that no
    // step size or view scale enters this test.
    const double d1 = v[1].value - v[0].value;
    const double d2 = v[2].value - v[1].value;
    if (!(d1 * d2 < 0.0))
        return false;
    // A turn within the rounding of values this size is noise.
    const double size = std::fabs(v[0].value) + std::fabs(v[1].value) + std::fabs(v[2].value);
    return std::fmax(std::fabs(d1), std::fabs(d2)) > kRoundingBand * size;
}

bool GraphWalker::LocateTwoSidedPole(const WindowProbe& probe, const SCReal v[3], SCReal& ts)
{
    // A pole with opposite ends lies in the half whose chord rises the way
    // the whole window does (the other half turns back); bisect that half,
    // asking that the rise across the kept bracket grow at every halving.
    const SCReal d1 = v[1] - v[0];
    const SCReal d2 = v[2] - v[1];
    const int rise = SCRealGreater(v[2], v[0]) ? 1 : -1;
    const bool firstHalf = (rise > 0) == SCRealGreater(d1, SCReal(0.0));
    const int lo = firstHalf ? 0 : 1;
    TwoSidedAsymptoteEvaluator evaluator(firstHalf ? d1 : d2, probe.tolerance, rise);
    BisectionSearch search = BisectionSearch::ConstructWithValues(t[lo], t[lo + 1], v[lo], v[lo + 1],
                                                                  probe.function, &evaluator);
    if (search.Run() != kSearchFound)
        return false;
    ts = search.mid;
    return true;
}

void GraphWalker::HandleSpecialPoint(GraphDrawTarget& target, SCReal ts, int kind)
{
    if (kind == kDomainBoundary) {
        if (SCRealGreater(ts, End()))
            ts = End();
        const Sample boundary = PointAt(ts);
        if (!IsUndefinedValue(x[0]) && !IsUndefinedValue(y[0])) {
            // The domain ends in the window.
            EmitSegment(target, SampleAt(0), boundary);
        } else {
            // The domain begins: join the boundary to sample 2, where the
            // next window starts.
            const Sample last = SCRealGreater(t[2], End()) ? PointAt(End()) : SampleAt(2);
            if (SCRealLess(boundary.t, last.t))
                EmitSegment(target, boundary, last);
        }
        return;
    }
    if (SCRealGreater(ts - tolerance, t[0]))
        EmitSegment(target, SampleAt(0), PointAt(ts - tolerance));
    if (SCRealLess(ts + tolerance, t[2]))
        EmitSegment(target, PointAt(ts + tolerance), SampleAt(2));
    // Nothing is drawn across the pole: the next window starts at sample 2.
    mode = kJump;
}

void GraphWalker::EmitSegment(GraphDrawTarget& target, Sample a, Sample b)
{
    // An undefined or infinite end moves inward by one tolerance.
    if (!IsFiniteNumber(a.x) || !IsFiniteNumber(a.y))
        a = PointAt(a.t + tolerance);
    if (!IsFiniteNumber(b.x) || !IsFiniteNumber(b.y))
        b = PointAt(b.t - tolerance);
    if (IsUndefinedValue(a.x) || IsUndefinedValue(a.y) || IsUndefinedValue(b.x) || IsUndefinedValue(b.y))
        return;
    // Ends moved past each other: too short a stretch to draw forwards.
    if (!SCRealLess(a.t, b.t))
        return;
    bool visible = false;
    const s_segment clipped =
        s_segment(s_point(a.x, a.y), s_point(b.x, b.y)).ClipToRegion(view, visible);
    if (visible)
        target.AddSegment(clipped.start, clipped.end, a.t, b.t);
}
