// The measurement curve of the plot windows: set-up, sampling, drawing and
// the label.
#include "dialogs/vxVariablePlot.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "dialogs/vxPlotWindow.h"
#include "drawing/dc/ktDC.h"
#include "numeric/BisectionSearch.h"
#include "numeric/FunctionWalker.h"
#include "numeric/Graph.h"
#include "numeric/NumericTolerances.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymExpression.h"

namespace {

// Domain ends beyond this are taken for "no domain": 0 to 10 instead.
constexpr double kHugeDomainEnd = 1e20;
constexpr double kNarrowRange = 1e-8;
// The label keeps this far from the right edge and the curve's ends.
constexpr int kLabelMargin = 15;
// The walker's chords may run a dozen pixels and show as straight pieces:
// drawn pieces are cut to at most this many pixels, each new end on the
// curve, within a budget of evaluations per pixel of the view's width.
constexpr double kMaxPiecePixels = 3;
// A view 800 pixels wide may spend 3200 extra evaluations on one sampling; pieces that no longer
// fit keep the walker's chord.
constexpr int kRefineBudgetPerPixel = 4;

// The measurement as a function of the variable node, counting its
// evaluations into the layer.
class CountedFunction : public SCFunction {
public:
    // Without explicit limits the clamp does nothing and x passes as given. With them, every
    // finite x is held in the range, so a walk over 0 to 10 that steps to 10.05 reads the value at
    // 10.
    CountedFunction(const SymScalar& expression, const SymScalar& variable, long& count,
                    double low = -HUGE_VAL, double high = HUGE_VAL)
        : expression_(expression), variable_(variable), count_(count), low_(low), high_(high)
    {
    }
    SCReal Evaluate(SCReal x) override
    {
        ++count_;
        // A non-finite x is handed on unchanged, since clamping would turn an infinity into a
        // domain end and give it an ordinary value.
        if (IsFiniteNumber(x))
            x = SCReal(std::clamp(x.value, low_, high_));
        return expression_.EvaluateAt(variable_, x);
    }
    std::unique_ptr<SCFunction> Clone() const override
    {
        // The clone refers to the same counter and keeps the same limits, so evaluations through
        // any copy add to one total.
        return std::make_unique<CountedFunction>(expression_, variable_, count_, low_, high_);
    }

private:
    SymScalar expression_;
    SymScalar variable_;
    // Held by reference: the counter must outlive this function and its clones. The layer passes
    // its own evaluations_ to functions that live within a single call.
    long& count_;
    double low_, high_;
};

bool IsBounded(const SCReal& v) { return v.IsBoundedFinite() && std::isfinite(v.value); }

bool IsBoundedPoint(const s_point& p) { return IsBounded(p.x) && IsBounded(p.y); }

wxPoint ToPixel(const mpView& view, const s_point& p)
{
    return wxPoint(mpWorldToPixelX(view, p.x.value), mpWorldToPixelY(view, p.y.value));
}

// The point of segment ab nearest to p, and its squared distance, with x
// and y measured in sx and sy units per world unit.
double NearestOnSegment(const s_point& a, const s_point& b, const s_point& p, s_point& out, double sx, double sy)
{
    // Projects p onto the line through a and b and holds the parameter t in 0 to 1. With a = (0,
    // 0), b = (10, 0), p = (3, 4) and both scales 1, t is 0.3, the nearest point (3, 0) and the
    // result 16. With sy = 2 the result is 64.
    const double dx = b.x.value - a.x.value, dy = b.y.value - a.y.value;
    const double length2 = dx * dx * sx * sx + dy * dy * sy * sy;
    double t = length2 > 0
                   ? ((p.x.value - a.x.value) * dx * sx * sx + (p.y.value - a.y.value) * dy * sy * sy) / length2
                   : 0;
    // A segment without length, or one whose numbers give no finite t, counts as its first end.
    t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    out = s_point(SCReal(a.x.value + t * dx), SCReal(a.y.value + t * dy));
    const double ex = (out.x.value - p.x.value) * sx, ey = (out.y.value - p.y.value) * sy;
    return ex * ex + ey * ey;
}

}  // namespace

void WidenRange(SCReal& minimum, SCReal& maximum)
{
    // The width is taken before either end moves, so both get the same pad: 0 to 10 becomes -0.5
    // to 10.5. A constant 3 has width 0 and becomes 2 to 4, which leaves the plot a height to
    // scale by.
    const SCReal width = maximum - minimum;
    if (SCRealLess(SCRealAbs(width), SCReal(kNarrowRange))) {
        maximum = maximum + SCReal(1.0);
        minimum = minimum - SCReal(1.0);
        return;
    }
    const SCReal pad = SCReal(0.05) * width;
    maximum = maximum + pad;
    minimum = minimum - pad;
}

// ---- the draw target ----

vxPlotTarget::vxPlotTarget(wxDC* dc, const wxRect& rect, double centreX, double centreY, double scaleX,
                           double scaleY)
    : dc_(dc), scaleX_(SCReal(scaleX))
{
    // The half sizes turn from pixels into world units: 800 pixels at 40 per unit around centre 0
    // cover -10 to 10.
    const double halfW = (rect.width / 2) / scaleX, halfH = (rect.height / 2) / scaleY;
    region_ = s_region::ConstructFromBounds(SCReal(centreX - halfW), SCReal(centreY - halfH), SCReal(centreX + halfW),
                                            SCReal(centreY + halfH));
}

void vxPlotTarget::AddSegment(const s_point& from, const s_point& to, SCReal tFrom, SCReal tTo)
{
    // One unusable end drops the whole segment, so neighbours in the list need not touch.
    // DrawPolylines finds such gaps by comparing ends.
    if (IsBoundedPoint(from) && IsBoundedPoint(to))
        segments_.push_back({from, to, tFrom, tTo});
}

SCReal vxPlotTarget::GetResolution() const { return scaleX_.Reciprocal(); }

// ---- the variable search ----

void GetNamedVariableFunctional::Visit(SymScalar& h)
{
    // The search tests a node before its operands and stops at the first match. Calls still
    // pending for sibling operands return here at once, so a later occurrence can't replace the
    // result.
    if (found || h.IsNull())
        return;
    Apply(h);
    if (!found)
        (*h).ApplyFunctionalToOperands(*this);
}

void GetNamedVariableFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::Variable)
        return;
    const auto* variable = dynamic_cast<const RVVariable*>(&*h);
    // Either the variable's own name or its linear text may match the wanted name.
    if (variable != nullptr && (variable->Name().GetText() == name_ || h.ToLinearText() == name_)) {
        result = h;
        found = true;
    }
}

bool vxVariablePlot::FindNamedVariable(SymScalar& expression, const std::u16string& name, SymScalar& node)
{
    GetNamedVariableFunctional functional(name);
    functional.Visit(expression);
    // Without a match the caller's node stays untouched; LoadMeasurement relies on that to keep
    // the node it has.
    if (functional.found)
        node = functional.result;
    return functional.found;
}

// ---- the layer ----

vxVariablePlot::vxVariablePlot(const std::u16string& variable, const vxResult& measurement, double start,
                               double end, int labelPlacement)
{
    Setup(variable, measurement, start, end, labelPlacement);
}

void vxVariablePlot::Setup(const std::u16string& variable, const vxResult& measurement, double start, double end,
                           int labelPlacement)
{
    labelPlacement_ = labelPlacement;
    SetName(measurement.GetName().GetText());
    // The expression, its variable node and the domain must all be in place before
    // EstimateValueRange, which evaluates the one over the other.
    SetVariable(variable, measurement);
    // The comparisons are negated so that NaN, which fails every comparison, is caught too. One
    // bad end replaces both: 5 to 1e30 becomes 0 to 10, not 5 to 10.
    if (!(std::fabs(start) <= kHugeDomainEnd) || !(std::fabs(end) <= kHugeDomainEnd)) {
        start = 0;
        end = 10;
    }
    // The ends may come in either order: 10 and 2 give the domain 2 to 10.
    minX_ = std::min(start, end);
    maxX_ = std::max(start, end);
    EstimateValueRange();
}

void vxVariablePlot::SetVariable(const std::u16string& variable, const vxResult& measurement)
{
    // Stored first, because LoadMeasurement searches the expression for this name.
    variable_ = variable;
    // A variable the expression does not contain: a node of its own, so the
    // measurement evaluates to its constant value.
    variableNode_ = SymScalar::ConstructVariableText(variable, SCReal(0.0));
    LoadMeasurement(measurement);
}

void vxVariablePlot::LoadMeasurement(const vxResult& measurement)
{
    // An empty or non-scalar value leaves expression_ as it was, the constant 0 on a fresh layer.
    // The domain and value range also stay; only Setup estimates them. The new expression shows at
    // the next Sample.
    measurement_ = measurement;
    SetName(measurement.GetName().GetText());
    if (!measurement.GetValue().IsEmpty()) {
        const SymExpression value = measurement.GetValue().GetExpression(0);
        if (value.GetKind() == SymExpressionKind::Scalar) {
            expression_ = value.AsSymScalar();
            // The layer's own nodes: it sets values in them, which must
            // neither reach the document's results nor meet what those
            // left in the shared nodes.
            expression_.DeepCopy();
        }
    }
    SymScalar node;
    // The search must follow the deep copy: the node found has to be the one inside the layer's
    // own expression, or setting it would not move the curve.
    if (FindNamedVariable(expression_, variable_, node)) {
        variableNode_ = node;
        // A parsed value may hold the variable more than once: all its
        // occurrences must take the sampled value.
        expression_.UseVariableInstance(node);
    }
}

void vxVariablePlot::ReloadIfNamed(const vxResult& measurement)
{
    if (measurement.GetName().Equals(measurement_.GetName()))
        LoadMeasurement(measurement);
}

void vxVariablePlot::RenameIfNamed(const std::u16string& oldName, const std::u16string& newName)
{
    // The name is held twice: name_ feeds the label, and the measurement's name is what
    // ReloadIfNamed compares. Both change together, or later reloads would miss this layer.
    if (name_ != oldName)
        return;
    SetName(newName);
    measurement_.name = SCName::ConstructText(newName);
}

SCReal vxVariablePlot::EvaluateAt(double x)
{
    ++evaluations_;
    return expression_.EvaluateAt(variableNode_, SCReal(x));
}

bool vxVariablePlot::NearestPoint(const s_point& p, s_point& nearest, double scaleX, double scaleY) const
{
    // One unusable scale resets both, so x and y are still weighed alike.
    if (!(std::isfinite(scaleX) && std::isfinite(scaleY) && scaleX > 0 && scaleY > 0))
        scaleX = scaleY = 1;
    // A squared distance can't be negative, so -1 marks that no piece has been seen. On a tie the
    // earlier piece wins, and with an empty cache nearest is left as it was.
    double best = -1;
    for (const vxLineCachePiece& piece : cache_) {
        s_point q;
        const double d = NearestOnSegment(piece.from, piece.to, p, q, scaleX, scaleY);
        if (best < 0 || d < best) {
            best = d;
            nearest = q;
        }
    }
    return best >= 0;
}

void vxVariablePlot::EstimateValueRange()
{
    // The walk may step past the end: it is held at the domain's ends.
    CountedFunction f(expression_, variableNode_, evaluations_, minX_, maxX_);
    SCReal minimum = SCReal::ConstructFromKind(SCReal::Indeterminate);
    SCReal maximum = minimum;
    // The search for the domain steps by a hundredth of the requested range; the extremes are then
    // sought with h, a hundredth of the range found. If 0 to 10 shrinks to 2 to 10, step stays 0.1
    // while h is 0.08, and the finder gets 0.008, 0.08 and 0.56 besides.
    const SCReal step = (SCReal(maxX_) - SCReal(minX_)) * SCReal(0.01);
    // A domain of one point gives the walkers no step: its one value counts.
    if (maxX_ > minX_) {
        const SCRealPair domain = FindDomain(f, SCReal(minX_), SCReal(maxX_), step);
        // The stored domain shrinks to the part found. The function f keeps the limits it was made
        // with, as it holds copies of them.
        minX_ = domain.first.value;
        maxX_ = domain.last.value;
        const SCReal h = (domain.last - domain.first) * SCReal(0.01);
        if (SCRealGreater(h, SCReal(0.0))) {
            ApproximateMaxMinFinder finder(&f, domain.first, domain.last, step, SCReal(0.1) * h, h, SCReal(7.0) * h);
            finder.FindExtremes(maximum, minimum);
        }
    }
    // The walk judges middle samples only: the ends count as well.
    for (const double x : {minX_, maxX_}) {
        // While minimum and maximum are still indeterminate, the first finite end value sets both.
        const SCReal v = f(SCReal(x));
        if (!IsFiniteNumber(v))
            continue;
        if (!IsFiniteNumber(minimum) || SCRealLess(v, minimum))
            minimum = v;
        if (!IsFiniteNumber(maximum) || SCRealGreater(v, maximum))
            maximum = v;
    }
    // With no finite value at all the range becomes 0 to 0, which WidenRange opens to -1 to 1, so
    // the bounding box still has a height.
    if (!IsFiniteNumber(minimum) || !IsFiniteNumber(maximum))
        minimum = maximum = SCReal(0.0);
    WidenRange(minimum, maximum);
    minY_ = minimum.value;
    maxY_ = maximum.value;
}

void vxVariablePlot::Plot(wxDC& dc, mpWindow& window)
{
    if (dynamic_cast<vxPlotWindow*>(&window) != nullptr)
        PlotInView(dc, wxRect(0, 0, window.scrX, window.scrY), window.posX, window.posY, window.scaleX,
                   window.scaleY, 255);
}

void vxVariablePlot::PlotInView(wxDC& dc, const wxRect& rect, double centreX, double centreY, double scaleX,
                                double scaleY, unsigned char alpha)
{
    // Sampling comes first: DrawSampled draws whatever pieces the cache holds and samples nothing
    // itself.
    Sample(rect, centreX, centreY, scaleX, scaleY);
    DrawSampled(dc, rect, centreX, centreY, scaleX, scaleY, alpha);
}

void vxVariablePlot::DrawSampled(wxDC& dc, const wxRect& rect, double centreX, double centreY, double scaleX,
                                 double scaleY, unsigned char alpha)
{
    SelectWithAlpha(dc, alpha);
    const mpView view{rect.x, rect.y, rect.width, rect.height, centreX, centreY, scaleX, scaleY};
    DrawPolylines(dc, view);
    DrawCurveLabel(dc, view);
}

const vxLineCache& vxVariablePlot::Sample(const wxRect& rect, double centreX, double centreY, double scaleX,
                                          double scaleY)
{
    expression_.ReevaluateNumeric();
    // This function has no limits: the curve is sampled across the whole view, also outside minX_
    // to maxX_, which serve only as the bounding box.
    SimpleGraph graph(std::make_unique<CountedFunction>(expression_, variableNode_, evaluations_));
    vxPlotTarget target(nullptr, rect, centreX, centreY, scaleX, scaleY);
    graph.FitAndDraw(target);
    // The walker's chords go into the cache first because RefinePieces reads them there and puts
    // its own list in their place.
    cache_ = target.GetSegments();
    RefinePieces(mpView{rect.x, rect.y, rect.width, rect.height, centreX, centreY, scaleX, scaleY},
                 target.GetViewRegion());
    return cache_;
}

void vxVariablePlot::RefinePieces(const mpView& view, const s_region& region)
{
    long budget = static_cast<long>(kRefineBudgetPerPixel) * std::max(1, view.width);
    const auto inside = [&](double y) { return y >= region.ymin.value && y <= region.ymax.value; };
    vxLineCache refined;
    refined.reserve(cache_.size());
    for (const vxLineCachePiece& piece : cache_) {
        const double dx = piece.to.x.value - piece.from.x.value, dy = piece.to.y.value - piece.from.y.value;
        const double pixels = std::hypot(dx * view.scaleX, dy * view.scaleY);
        // A chord of 10 pixels gets 4 cuts, so 3 new ends at its quarters. A length that is not
        // finite gives 0 cuts, and the piece passes through unchanged.
        const long cuts = std::isfinite(pixels) ? static_cast<long>(std::ceil(pixels / kMaxPiecePixels)) : 0;
        // A piece too long for the remaining budget stays whole, but the loop goes on: shorter
        // pieces after it may still fit.
        if (cuts <= 1 || cuts - 1 > budget) {
            refined.push_back(piece);
            continue;
        }
        // New ends on the curve; a piece whose curve leaves the view or is
        // not bounded between its ends (a cut at an edge, a gap the walker
        // bridged) stays the walker's chord.
        std::vector<s_point> ends;
        ends.reserve(static_cast<std::size_t>(cuts - 1));
        bool usable = true;
        for (long i = 1; i < cuts && usable; ++i) {
            const double x = piece.from.x.value + dx * static_cast<double>(i) / static_cast<double>(cuts);
            const SCReal y = EvaluateAt(x);
            usable = IsBounded(y) && inside(y.value);
            ends.emplace_back(SCReal(x), y);
        }
        // The full number of cuts is charged even if an unusable point ended the loop early, so
        // the evaluations made can't exceed the budget.
        budget -= cuts - 1;
        if (!usable) {
            refined.push_back(piece);
            continue;
        }
        // The chain begins and ends at the piece's own ends, so refined neighbours still meet and
        // DrawPolylines can join them. New ends take x as their curve parameter; the outer ones
        // keep tFrom and tTo.
        s_point from = piece.from;
        SCReal tFrom = piece.tFrom;
        for (const s_point& to : ends) {
            refined.push_back({from, to, tFrom, to.x});
            from = to;
            tFrom = to.x;
        }
        refined.push_back({from, piece.to, tFrom, piece.tTo});
    }
    cache_ = std::move(refined);
}

void vxVariablePlot::DrawPolylines(wxDC& dc, const mpView& view) const
{
    std::vector<wxPoint> line;
    line.reserve(2 * cache_.size());
    const auto flush = [&] {
        if (line.size() >= 2)
            dc.DrawLines(static_cast<int>(line.size()), line.data());
        line.clear();
    };
    for (const vxLineCachePiece& piece : cache_) {
        const wxPoint from = ToPixel(view, piece.from), to = ToPixel(view, piece.to);
        // Pieces are joined when their ends fall on the same pixel, so a gap smaller than that
        // closes. Any other start flushes the line so far, and an undefined stretch is not
        // bridged.
        if (line.empty() || line.back() != from) {
            flush();
            line.push_back(from);
        }
        line.push_back(to);
    }
    flush();
}

void vxVariablePlot::DrawCurveLabel(wxDC& dc, const mpView& view)
{
    if (cache_.size() <= 1)
        return;
    const SCName name = SCName::ConstructText(name_);
    ktDC measure(&dc);
    // Drawing is switched off here, as the name's size is needed before its place is known.
    measure.enabled = false;
    const wxSize size = measure.DrawName(name, wxPoint(0, 0), &font, pen.GetColour());
    const double left = view.cx - (view.width / view.scaleX) / 2;
    const double top = view.cy + (view.height / view.scaleY) / 2;
    const wxRect inside(0, 0, view.width, view.height);
    // The last piece serves as the fallback place when no column below has room for the name.
    s_point a = cache_.back().from, b = cache_.back().to;
    // Tries columns from the right until the name fits. With a view of 800 pixels and a name 60
    // wide, k starts at 725, where name and margin just reach the right edge. Each column costs
    // one or two evaluations, all counted.
    for (int k = view.width - size.x - kLabelMargin; k > 1; --k) {
        const double x = left + k / view.scaleX;
        const SCReal y = EvaluateAt(x);
        if (!IsBounded(y))
            continue;
        // World y grows upwards and rows grow downwards, hence the distance from the top edge.
        const int row = mpTruncate((top - y.value) * view.scaleY);
        if (!inside.Contains(wxRect(k, row, size.x + kLabelMargin, size.y + kLabelMargin)))
            continue;
        // The second point lies one pixel to the left, so the direction from a to b runs leftwards
        // along the curve.
        const double xNext = left + (k - 1) / view.scaleX;
        const SCReal yNext = EvaluateAt(xNext);
        if (!IsBounded(yNext))
            continue;
        a = s_point(SCReal(x), y);
        b = s_point(SCReal(xNext), yNext);
        break;
    }
    double dx = b.x.value - a.x.value, dy = b.y.value - a.y.value;
    const double length = std::hypot(dx, dy);
    // Two equal points have no direction; the name then sits at their midpoint, without a division
    // by zero.
    if (length > 0) {
        dx /= length;
        dy /= length;
    }
    // Three pixels in world units, taken at the horizontal scale. On a level stretch found at
    // column k the anchor is at k - 3.5: the midpoint is half a pixel left, and the shift adds
    // three.
    const double along = 3 / view.scaleX;
    const s_point anchor(SCReal((a.x.value + b.x.value) / 2 + along * dx), SCReal((a.y.value + b.y.value) / 2 + along * dy));
    // The name takes the curve's colour, whatever the text colour.
    const wxColour kept = dc.GetTextForeground();
    dc.SetTextForeground(pen.GetColour());
    ktDC draw(&dc);
    draw.DrawName(name, ToPixel(view, anchor), &font, pen.GetColour());
    // The device context is the caller's and goes on to other drawing, so its text colour is put
    // back.
    dc.SetTextForeground(kept);
}
