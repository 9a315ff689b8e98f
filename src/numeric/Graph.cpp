// Graphs of functions, parametric curves and offset curves: ranges, extents,
// domains and drawing.

#include "numeric/Graph.h"

#include <utility>

#include "numeric/BisectionSearch.h"
#include "numeric/GraphWalker.h"

namespace {

// Supplies the ranges, extents and sampled points of each kind of curve and walks them into a draw
// target. Drawing works through the virtual X, Y and GetParameterRange, so a subclass changes the
// curve by overriding these and inherits Draw. FitAndDraw fixes the order: ranges from the view
// first, then the cut to the domain, then the walk. The offset graph builds its points from
// another graph's points and tangents.
const SCRealPair kExtentLimit{SCReal(-100000.0), SCReal(100000.0)};

// The cut keeps values near a pole from blowing up the box: sampled values from -3 to 5000000 come
// back as [-3, 100000].
SCRealPair SampledExtent(SCFunction& f, SCRealPair range)
{
    return IntersectIntervals(RangeOfValues(f, range.first, range.last, SCReal(0.0)),
                              kExtentLimit);
}

}  // namespace

// ---- Graph -----------------------------------------------------------------

SCReal Graph::X(SCReal t)
{
    return t;
}

SCReal Graph::Y(SCReal t)
{
    return t;
}

SCRealPair Graph::GetYRange() const
{
    return yRange;
}

SCRealPair Graph::GetXRange() const
{
    return xRange;
}

SCRealPair Graph::GetParameterRange() const
{
    return GetXRange();
}

bool Graph::IsFunctionOfX() const
{
    return true;
}

void Graph::ComputeExtent(SCRealPair& xExtent, SCRealPair& yExtent)
{
    const SCRealPair r = GetParameterRange();
    SCGraphX xs(this);
    SCGraphY ys(this);
    xExtent = SampledExtent(xs, r);
    yExtent = SampledExtent(ys, r);
    // A point-like extent would give a view of zero size.
    for (SCRealPair* e : {&xExtent, &yExtent}) {
        if (SCRealLess(e->last - e->first, SCReal(2e-7)))
            *e = {e->first - SCReal(1e-7), e->last + SCReal(1e-7)};
    }
}

// Goes through the virtual PadXRange, so overriding that one changes the padding of both axes.
void Graph::PadYRange(SCRealPair& range) const
{
    PadXRange(range);
}

void Graph::PadXRange(SCRealPair& range) const
{
    // For example, [0, 10] becomes [-1.5, 11.5].
    range = ScaleInterval(range, SCReal(1.3));
}

void Graph::SetDomain(SCRealPair range)
{
    xRange = range;
}

void Graph::Draw(GraphDrawTarget& target)
{
    const SCReal res = target.GetResolution();
    // Stored before the size check, so GetDrawResolution also reports the resolution of a draw
    // that was skipped; step then keeps its earlier value.
    resolution = res;
    if (SCRealLess(SCRealAbs(res), SCReal(1e-8)))
        return;
    // Half a pixel: the gap left on either side of a pole, and the base from which the walker
    // derives its finer probing width.
    const SCReal tolerance = SCReal(0.5) * res;
    const SCRealPair r = GetParameterRange();
    // The first window spans 1/125 of the range.
    step = (r.last - r.first) * SCReal(250.0).Reciprocal();
    GraphWalker walker(this, r.first, r.last, step, tolerance, target);
    // For a function of x the step may shrink to one pixel.
    if (IsFunctionOfX())
        walker.SetMinStep(res);
    // EmitWindow has to follow each successful Walk, because it can set the mode that decides
    // where the next window starts.
    while (walker.Walk())
        walker.EmitWindow(target);
}

void Graph::FitAndDraw(GraphDrawTarget& target)
{
    // The view's range must be restored first. UpdateDomain may only have narrowed the x range,
    // and without this step a stretch cut off by an earlier draw would stay lost after the view
    // moves.
    FitRangesToView(target);
    UpdateDomain();
    Draw(target);
}

void Graph::UpdateDomain() {}

// The draw resolution is not copied, nor is anything a subclass adds, such as its functions or
// parameter range; Clone has to pass those on itself.
void Graph::CopySettings(const Graph& other)
{
    xRange = other.xRange;
    yRange = other.yRange;
    step = other.step;
    flags = other.flags;
    extraA = other.extraA;
    extraB = other.extraB;
    anchor.x = other.anchor.x;
    anchor.y = other.anchor.y;
    extraC = other.extraC;
}

void Graph::FitRangesToView(const GraphDrawTarget& target)
{
    const s_region view = target.GetViewRegion();
    xRange = view.GetXRange();
    yRange = view.GetYRange();
}

// A forward difference: over [-10, 10] the second point is taken 0.02 further on. The length
// depends on that step, so only the direction is meaningful, and OffsetPoint normalises it.
s_vector Graph::Tangent(SCReal t)
{
    const SCRealPair r = GetParameterRange();
    const SCReal h = (r.last - r.first) * SCReal(0.001);
    const SCReal t1 = t + h;
    const s_vector ahead(X(t1), Y(t1));
    const s_vector here(X(t), Y(t));
    return ahead - here;
}

// ---- SimpleGraph -----------------------------------------------------------

SimpleGraph::SimpleGraph(std::unique_ptr<SCFunction> function) : function(std::move(function)) {}

SCReal SimpleGraph::Y(SCReal t)
{
    return (*function)(t);
}

void SimpleGraph::ComputeExtent(SCRealPair& xExtent, SCRealPair& yExtent)
{
    // Since x is the parameter itself, its extent needs no sampling.
    xExtent = xRange;
    yExtent = SampledExtent(*function, xRange);
}

void SimpleGraph::PadYRange(SCRealPair&) const {}

std::unique_ptr<Graph> SimpleGraph::Clone() const
{
    auto copy = std::make_unique<SimpleGraph>(function->Clone());
    copy->CopySettings(*this);
    return copy;
}

void SimpleGraph::UpdateDomain()
{
    // One two-thousandth of the range: for [-10, 10] the tolerance is 0.01.
    const SCReal tolerance = (xRange.last - xRange.first) * SCReal(0.0005);
    xRange = FindDomain(*function, xRange.first, xRange.last, tolerance);
}

// ---- ParametricGraph -------------------------------------------------------

ParametricGraph::ParametricGraph(std::unique_ptr<SCFunction> xFunction,
                                 std::unique_ptr<SCFunction> yFunction,
                                 SCRealPair parameterRange)
    : yFunction(std::move(yFunction)), xFunction(std::move(xFunction)),
      parameterRange(parameterRange)
{
    // Added to the default bit, giving 0x0011. A later CopySettings overwrites the whole field,
    // this bit included.
    flags |= kParametricFlag;
}

SCReal ParametricGraph::X(SCReal t)
{
    return (*xFunction)(t);
}

SCReal ParametricGraph::Y(SCReal t)
{
    return (*yFunction)(t);
}

SCRealPair ParametricGraph::GetParameterRange() const
{
    return parameterRange;
}

bool ParametricGraph::IsFunctionOfX() const
{
    return false;
}

void ParametricGraph::ComputeExtent(SCRealPair& xExtent, SCRealPair& yExtent)
{
    const SCRealPair r = GetParameterRange();
    xExtent = SampledExtent(*xFunction, r);
    yExtent = SampledExtent(*yFunction, r);
}

// The x range stays untouched, unlike in the base class.
void ParametricGraph::SetDomain(SCRealPair range)
{
    parameterRange = range;
}

std::unique_ptr<Graph> ParametricGraph::Clone() const
{
    return std::make_unique<ParametricGraph>(xFunction->Clone(), yFunction->Clone(),
                                             parameterRange);
}

SCRealPair FunctionAsParametricGraph::GetParameterRange() const
{
    // Evaluated at each call, so the curve follows later changes of the x range, such as those
    // made by FitRangesToView.
    return IntersectIntervals(parameterRange, xRange);
}

std::unique_ptr<Graph> FunctionAsParametricGraph::Clone() const
{
    return std::make_unique<FunctionAsParametricGraph>(xFunction->Clone(), yFunction->Clone(),
                                                       parameterRange);
}

// ---- OffsetGraph -----------------------------------------------------------

OffsetGraph::OffsetGraph(std::unique_ptr<Graph> inner, SCReal offset)
    : inner(std::move(inner)), offset(offset)
{
    // The parameter of the same name has already been moved from, so the member must be named
    // through this.
    const SCReal first = this->inner->GetParameterRange().first;
    // Differs from first, so the call below fills the cache.
    cachedT = first + SCReal(1.0);
    OffsetPoint(first);
}

// A new point costs three evaluations each of the inner X and Y, two for the tangent and one for
// the base. X and Y are usually asked for the same t in turn, so the second call is answered from
// the cache.
s_point OffsetGraph::OffsetPoint(SCReal t)
{
    if (SCRealEqual(t, cachedT))
        return cachedPoint;
    // The minus sign picks the right-hand side: for travel along +x, an offset of 2 puts the point
    // 2 below the inner curve.
    const s_vector normal = -inner->Tangent(t).UnitNormal();
    const s_vector base(inner->X(t), inner->Y(t));
    cachedPoint = s_point(base + offset * normal);
    cachedT = t;
    return cachedPoint;
}

SCReal OffsetGraph::X(SCReal t)
{
    return OffsetPoint(t).x;
}

SCReal OffsetGraph::Y(SCReal t)
{
    return OffsetPoint(t).y;
}

SCRealPair OffsetGraph::GetParameterRange() const
{
    return inner->GetParameterRange();
}

void OffsetGraph::ComputeExtent(SCRealPair& xExtent, SCRealPair& yExtent)
{
    // The box is the inner curve's own, without the offset added.
    inner->ComputeExtent(xExtent, yExtent);
}

std::unique_ptr<Graph> OffsetGraph::Clone() const
{
    auto copy = std::make_unique<OffsetGraph>(inner->Clone(), offset);
    copy->CopySettings(*this);
    return copy;
}

void OffsetGraph::UpdateDomain()
{
    // The inner graph goes first because its updated x range is read on the next line.
    inner->UpdateDomain();
    xRange = inner->GetXRange();
}
