// Function graphs, parametric and polar curves and loci: their graphs, the
// label position searches and the locus's parametric form.
#include "items/vxFunction.h"

#include <cmath>

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "document/vxItemHandles.h"
#include "engine/facade/FigureEngine.h"
#include "engine/symobjects/SymGDraggableCurves.h"
#include "engine/symobjects/SymGLoci.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "items/vxValueItem.h"
#include "numeric/MinFinder.h"
#include "symbolic/nodes/RValue.h"
#include "symbolic/nodes/SymScalarFunction.h"

namespace {

// Null for an object that is not a parametric curve, which the expression getters turn into false.
// The pointer is borrowed from the engine object, so use it while the handle is held and do not
// store it.
const SymGAbstractParametricCurve* AsCurve(const SCGObject& object)
{
    return dynamic_cast<const SymGAbstractParametricCurve*>(CastToCurveObject(object));
}

// Every search works to 0.0005 of the interval it searches.
SCReal ToleranceOf(SCRealPair interval) { return SCReal(0.0005) * (interval.last - interval.first); }

// Values are given to one variable node: every occurrence of the variable
// in the expression must be that node, or the others keep their own value.
SymScalar WithOneNodeOf(const SymScalar& expression, const SymScalar& variable)
{
    // MakeUnique has to come before the swap of variable nodes: the swap then changes a private
    // copy and not nodes shared with the engine's expression.
    SymScalar own = expression;
    own.MakeUnique();
    own.UseVariableInstance(variable);
    return own;
}

// The numeric function of one variable that the graphs and searches sample. The caller owns it,
// and it works on its own copy of the expression.
std::unique_ptr<SCFunction> Of(const SymScalar& expression, const SymScalar& variable)
{
    return SymScalarFunction::Construct(WithOneNodeOf(expression, variable), variable);
}

// This is a weaker test than IsFinitePoint: an infinite value is not NaN, so code that needs a
// point to draw at checks finiteness as well.
bool Undefined(SCReal v) { return v.IsIndeterminate() || std::isnan(v.value); }

// The value at t; when that is undefined, the value 2h after t, then 2h before.
SCReal EvaluateNear(const SymScalar& expression, const SymScalar& t, SCReal at, SCReal h)
{
    const SymScalar e = WithOneNodeOf(expression, t);
    SCReal v = e.EvaluateAt(t, at);
    // For an interval of length 10, h is 0.005 and the retries are at t + 0.01 and then t - 0.01.
    // With h = 0 both retries fall on t itself, so an undefined value stays undefined.
    if (Undefined(v))
        v = e.EvaluateAt(t, at + SCReal(2.0) * h);
    if (Undefined(v))
        v = e.EvaluateAt(t, at - SCReal(2.0) * h);
    return v;
}

bool IsFinitePoint(const s_point& p) { return IsFiniteNumber(p.x) && IsFiniteNumber(p.y); }

// The ends are compared exactly. Equal ends, whatever their value, mean that there is no domain.
bool HasDomain(SCReal start, SCReal end) { return start.value != end.value; }

} // namespace

// ---- vxFunction ----

vxFunction::vxFunction(const SCGObject& object, SCReal start, SCReal end) : start_(start), end_(end), object_(object)
{
}

wxString vxFunction::GetTypeName() const { return wxGetTranslation("function"); }

bool vxFunction::GetAnchorPosition(s_point& out) const
{
    if (!anchorSet)
        return false;
    out = anchor;
    return true;
}

void vxFunction::SetDomain(SCReal start, SCReal end)
{
    // The cached label position is left alone; a caller that wants a new search also calls
    // InvalidatePosition.
    start_ = start;
    end_ = end;
}

SCRealPair vxFunction::GetDomain(const vxCurveViewRanges& view) const
{
    return HasDomain(start_, end_) ? SCRealPair{start_, end_} : view.visible;
}

bool vxFunction::GetVariable(SymScalar& out) const
{
    const SymGAbstractParametricCurve* curve = AsCurve(object_);
    if (curve == nullptr)
        return false;
    out = curve->GetSymParameter();
    return true;
}

bool vxFunction::GetXExpression(SymScalar& out) const
{
    const SymGAbstractParametricCurve* curve = AsCurve(object_);
    if (curve == nullptr)
        return false;
    out = curve->GetSymX();
    return true;
}

bool vxFunction::GetYExpression(SymScalar& out) const
{
    const SymGAbstractParametricCurve* curve = AsCurve(object_);
    if (curve == nullptr)
        return false;
    out = curve->GetSymY();
    return true;
}

bool vxFunction::GetPolarRadiusExpression(SymScalar& out) const
{
    const auto* polar = dynamic_cast<const SymGPolarFunction*>(CastToPolarFunction(object_));
    if (polar == nullptr)
        return false;
    out = polar->IsInDegrees() ? polar->GetDegreeForm() : polar->GetRadianForm();
    return true;
}

bool vxFunction::UsesFunctionApplications() const
{
    SymScalar x, y;
    if (!GetXExpression(x) || !GetYExpression(y) || x.IsNull() || y.IsNull())
        return false;
    return x.ContainsNodeType(NodeType::FunctionApplication) || y.ContainsNodeType(NodeType::FunctionApplication);
}

s_point vxFunction::PointAtNear(SCReal t, SCReal h) const
{
    SymScalar x, y, v;
    // Without an engine curve both coordinates are indeterminate, so the callers' finiteness tests
    // fail and no separate error path is needed.
    if (!GetXExpression(x) || !GetYExpression(y) || !GetVariable(v))
        return s_point(SCReal::ConstructFromKind(SCReal::Indeterminate), SCReal::ConstructFromKind(SCReal::Indeterminate));
    return s_point(EvaluateNear(x, v, t, h), EvaluateNear(y, v, t, h));
}

SCReal vxFunction::DefinedStart(SCRealPair interval) const
{
    SymScalar x, y, t;
    if (!GetXExpression(x) || !GetYExpression(y) || !GetVariable(t))
        return interval.first;
    const SCReal tolerance = ToleranceOf(interval);
    const SCRealPair dx = Of(x, t)->DefinedInterval(interval, tolerance);
    const SCRealPair dy = Of(y, t)->DefinedInterval(interval, tolerance);
    // The later of the two starts counts, because a point needs both coordinates. If x(t) is
    // defined on all of (0, 10) and y(t) = sqrt(t - 3), the result is about 3. Callers step one
    // tolerance further in, since the start itself is found only to that accuracy.
    return IntersectIntervals(dx, dy).first;
}

std::unique_ptr<Graph> vxFunction::ParametricGraphOver(const SymScalar& x, const SymScalar& y, const SymScalar& t,
                                                       SCRealPair interval) const
{
    return std::make_unique<ParametricGraph>(Of(x, t), Of(y, t), interval);
}

bool vxFunction::FindDomainEdgePoint(SCRealPair interval, SCFunction& g, s_point& out) const
{
    const SCReal tolerance = ToleranceOf(interval);
    // For sqrt(x) on (-5, 5) the tolerance is 0.005 and the defined part starts near 0, so the
    // point is taken one tolerance further in, near x = 0.005. The ends are compared exactly
    // below, so this relies on DefinedInterval handing back an unmoved end unchanged.
    const SCRealPair defined = g.DefinedInterval(interval, tolerance);
    // When g is undefined at both ends, neither edge is used: the engine curve projects the origin
    // onto itself, and an undefined projection means that no point is found.
    if (Undefined(g.Evaluate(interval.first)) && Undefined(g.Evaluate(interval.last))) {
        const auto* curve = dynamic_cast<const gcurve*>(CastToCurveObject(object_));
        if (curve == nullptr)
            return false;
        SCReal t;
        const s_point p = curve->ProjectPoint(s_vector(0.0, 0.0), &t);
        if (Undefined(p.x) || Undefined(p.y))
            return false;
        out = p;
        return true;
    }
    // One tolerance inside the defined part: the point there is on the curve.
    if (defined.first.value != interval.first.value)
        out = PointAtNear(defined.first + tolerance, tolerance);
    else if (defined.last.value != interval.last.value)
        out = PointAtNear(defined.last - tolerance, tolerance);
    else
        return false;
    // Reached when one end of the defined part has moved. The lower end is tried first, so the
    // upper one decides only when the lower is unmoved.
    return true;
}

bool vxFunction::FindPointNearestOrigin(s_point& out, const vxCurveViewRanges& view) const
{
    SymScalar x, y, t;
    if (!GetXExpression(x) || !GetYExpression(y) || !GetVariable(t))
        return false;
    const SCRealPair domain = GetDomain(view);
    const SCReal tolerance = ToleranceOf(domain);
    DistanceFromParametricCurveFunction distance(SymPoint(x, y), t, s_point(0.0, 0.0));
    s_point edge;
    // A curve undefined on part of the domain gets its edge point, and no search for the nearest
    // point is run. The assignment also clears the flag when there is no edge point, so a search
    // that fails further down leaves the cached position marked invalid.
    positionValid_ = FindDomainEdgePoint(domain, distance, edge);
    if (positionValid_) {
        position_ = edge;
        out = edge;
        return true;
    }
    SCReal at, value;
    // No interior minimum: a curve with a domain of its own is nearest at the
    // better end (a point outside the domain is not drawn); one without tries
    // the view's further range.
    const int status =
        GoldenSectionMinFinder(&distance, domain.first, domain.last, -1, tolerance).FindGlobalOptimum(at, value);
    // Status 2 is the result that counts as a found minimum. The second search runs just for a
    // curve without a domain of its own, and it overwrites at and value, so the code after this
    // test uses whichever search ran last.
    if (status != 2 && (HasDomain(start_, end_) ? !IsFiniteNumber(value)
                                                : GoldenSectionMinFinder(&distance, view.further.first,
                                                                         view.further.last, -1, tolerance)
                                                          .FindGlobalOptimum(at, value) != 2))
        return false;
    // The search yields a parameter and a distance, not coordinates, so x(t) and y(t) are
    // evaluated again at the parameter found.
    const s_point p = PointAtNear(at, tolerance);
    if (!IsFinitePoint(p))
        return false;
    StorePosition(p);
    out = p;
    return true;
}

bool vxFunction::FindExtremum(s_point&, SCReal, SCReal, bool) { return false; }

bool vxFunction::GetPositionInView(s_point&, const vxCurveViewRanges& view) const
{
    // The ranges are remembered although no position is given, because GetPosition has no view of
    // its own and asks again with the last one.
    Remember(view);
    return false;
}

std::unique_ptr<Graph> vxFunction::CreateGraph(const vxCurveViewRanges& view)
{
    Remember(view);
    SymScalar y, t;
    GetYExpression(y);
    GetVariable(t);
    return std::make_unique<SimpleGraph>(Of(y, t));
}

std::unique_ptr<Graph> vxFunction::CreateGraphForValue(const vxCurveViewRanges& view, const SymScalar& variable,
                                                       SCReal value)
{
    SymScalar x, y, t;
    // A null result tells the caller that there is no graph for this variable. Unlike CreateGraph,
    // this method does not remember the view, so a later GetPosition still uses the earlier
    // ranges.
    if (!IsVariableNode(variable) || !GetXExpression(x) || !GetYExpression(y) || !GetVariable(t))
        return nullptr;
    // The value goes into the local expressions, so the engine's curve keeps its own variable.
    x = WithVariableAt(x, variable, value);
    y = WithVariableAt(y, variable, value);
    // The plain function is drawn without regard to its domain, and a Cartesian one is limited to
    // it when it has one. Polar and parametric curves take the default branch, over the item's
    // domain or else the visible range. Loci have their own override.
    switch (GetFunctionKind()) {
    case 0:
        if (!HasDomain(start_, end_))
            return std::make_unique<SimpleGraph>(Of(y, t));
        // The variable as a function of itself supplies x, so the parametric graph runs from
        // start_ to end_ and stops there.
        return std::make_unique<FunctionAsParametricGraph>(Of(t, t), Of(y, t), SCRealPair{start_, end_});
    case -1:
        return std::make_unique<SimpleGraph>(Of(y, t));
    default:
        return ParametricGraphOver(x, y, t, GetDomain(view));
    }
}

// ---- Cartesian graphs ----

wxString vxCartesianFunction::GetTypeName() const { return wxGetTranslation("cartesian function"); }

std::unique_ptr<Graph> vxCartesianFunction::CreateGraph(const vxCurveViewRanges& view)
{
    Remember(view);
    SymScalar f, x;
    GetYExpression(f);
    GetVariable(x);
    // An item that already has a domain takes the current one from the engine's function graph
    // before drawing. An item without one is not given one here, so it goes on following the view.
    if (HasDomain(start_, end_))
        if (const SymGAbstractParametricCurve* curve = AsCurve(object_);
            curve != nullptr && curve->gcurve::GetTypeId() == GType::FunctionGraph)
            SetDomain(curve->GetParameterStart(), curve->GetParameterEnd());
    // Tested a second time because the refresh above may have set equal ends, which means no
    // domain.
    if (!HasDomain(start_, end_))
        return std::make_unique<SimpleGraph>(Of(f, x));
    return std::make_unique<FunctionAsParametricGraph>(Of(x, x), Of(f, x), SCRealPair{start_, end_});
}

bool vxCartesianFunction::GetPositionInView(s_point& out, const vxCurveViewRanges& view) const
{
    Remember(view);
    SymScalar f, x;
    if (!GetYExpression(f) || !GetVariable(x))
        return false;
    const SCRealPair domain = GetDomain(view);
    const SCReal tolerance = ToleranceOf(domain);
    // Without a domain the cached x is kept and y is computed again, so the label stays on the
    // curve when the formula changes: a label at (2, 4) on x^2 moves to (2, 5) when the function
    // becomes x^2 + 1. A locked valid position is returned as it is, while a locked one that is
    // not valid still leads to a search.
    if (!HasDomain(start_, end_)) {
        if (positionValid_ && !positionLocked_) {
            const SCReal cx = position_.x;
            // The zero stands in so that f is not evaluated at a non-finite x; the next test
            // rejects that x anyway.
            const SCReal cy = IsFiniteNumber(cx) ? EvaluateNear(f, x, cx, tolerance) : SCReal(0.0);
            if (!IsFiniteNumber(cx) || !IsFiniteNumber(cy))
                positionValid_ = false;
            else
                position_ = s_point(cx, cy);
        }
        if (!positionValid_)
            return FindPointNearestOrigin(out, view);
        out = position_;
        return true;
    }
    // With a domain, a lock rules out any search: the caller gets the cached point, or false when
    // there is none.
    if (positionLocked_) {
        if (positionValid_)
            out = position_;
        return positionValid_;
    }
    // The label keeps its x while that lies strictly inside the domain, else it goes to the start.
    // On 1 to 5, a cached x of 3 stays at 3 and a cached 7 becomes 1.
    SCReal at = start_;
    if (positionValid_ && SCRealLess(start_, position_.x) && SCRealLess(position_.x, end_))
        at = position_.x;
    s_point p(x.EvaluateAt(x, at), WithOneNodeOf(f, x).EvaluateAt(x, at));
    // For sqrt(x - 2) on 0 to 10 the start is undefined, so the label goes one tolerance inside
    // the defined part, near x = 2.005.
    if (!IsFinitePoint(p))
        p = PointAtNear(DefinedStart(domain) + tolerance, tolerance);
    if (!IsFinitePoint(p)) {
        positionValid_ = false;
        return false;
    }
    StorePosition(p);
    out = p;
    return true;
}

bool vxCartesianFunction::FindExtremum(s_point& out, SCReal a, SCReal b, bool minimum)
{
    SymScalar f, x;
    if (!GetYExpression(f) || !GetVariable(x))
        return false;
    SymScalarFunction g(f, x);
    // The edge check comes first, so on an interval where f is partly undefined its point is the
    // answer, whichever extremum was asked for.
    if (FindDomainEdgePoint({a, b}, g, out))
        return true;
    SCReal at, value;
    // The sign picks the direction, -1 for a minimum and 1 for a maximum. Any status but 2 returns
    // false and leaves out unchanged.
    if (GoldenSectionMinFinder(&g, a, b, minimum ? -1 : 1, ToleranceOf({a, b})).FindGlobalOptimum(at, value) != 2)
        return false;
    // The parameter of a Cartesian graph is x itself, so the optimum and its value are already the
    // point.
    out = s_point(at, value);
    return true;
}

// ---- parametric and polar curves ----

wxString vxParametricCurve::GetTypeName() const { return wxGetTranslation("parametric curve"); }

std::unique_ptr<Graph> vxParametricCurve::CreateGraph(const vxCurveViewRanges& view)
{
    Remember(view);
    SymScalar x, y, t;
    GetXExpression(x);
    GetYExpression(y);
    GetVariable(t);
    const SCRealPair domain = GetDomain(view);
    const SCReal tolerance = ToleranceOf(domain);
    std::unique_ptr<SCFunction> fx = Of(x, t), fy = Of(y, t);
    // The common interval must be computed before the two functions are moved into the graph. With
    // x(t) defined throughout 0 to 10 and y(t) = sqrt(t - 4), the graph is sampled from about 4 to
    // 10.
    const SCRealPair defined =
        IntersectIntervals(fx->DefinedInterval(domain, tolerance), fy->DefinedInterval(domain, tolerance));
    return std::make_unique<ParametricGraph>(std::move(fx), std::move(fy), defined);
}

bool vxParametricCurve::GetPositionInView(s_point& out, const vxCurveViewRanges& view) const
{
    Remember(view);
    if (positionLocked_) {
        if (positionValid_)
            out = position_;
        return positionValid_;
    }
    const SCRealPair domain = GetDomain(view);
    const SCReal tolerance = ToleranceOf(domain);
    // A step of zero means no nudge: an undefined start goes straight to the fallback, which looks
    // for the beginning of the defined part.
    s_point p = PointAtNear(domain.first, SCReal(0.0));
    if (!IsFinitePoint(p))
        p = PointAtNear(DefinedStart(domain) + tolerance, tolerance);
    if (!IsFinitePoint(p)) {
        positionValid_ = false;
        return false;
    }
    StorePosition(p);
    out = p;
    return true;
}

wxString vxPolarFunction::GetTypeName() const { return wxGetTranslation("polar function"); }

bool vxPolarFunction::GetPositionInView(s_point& out, const vxCurveViewRanges& view) const
{
    Remember(view);
    if (positionLocked_) {
        if (positionValid_)
            out = position_;
        return positionValid_;
    }
    const SCRealPair domain = GetDomain(view);
    // The label sits at the middle of the domain, so a range of 0 to 2 pi puts it at t = pi. It is
    // worked out anew at each call unless locked.
    const s_point p = PointAtNear(SCReal(0.5) * (domain.first + domain.last), SCReal(0.0));
    if (IsFinitePoint(p)) {
        StorePosition(p);
        out = p;
        return true;
    }
    // An undefined middle does not mean an undefined curve, so the search for the point nearest
    // the origin is the second attempt.
    return FindPointNearestOrigin(out, view);
}

// ---- loci ----

wxString vxLocus::GetTypeName() const { return wxGetTranslation("locus"); }

bool vxLocus::AttachEngineObject(const SCGObject& object)
{
    // Just the handle changes. The stored form still belongs to the previous object until
    // UpdateParametricForm runs.
    object_ = object;
    return true;
}

bool vxLocus::IsVisible(const std::shared_ptr<ItemLookup>& lookup, bool showHidden) const
{
    return !degenerate_ && vxLineCacheItem::IsVisible(lookup, showHidden);
}

std::unique_ptr<Graph> vxLocus::CreateGraph(const vxCurveViewRanges& view)
{
    Remember(view);
    SymScalar t;
    // The graph comes from the stored form and not from the engine's expressions, so
    // UpdateParametricForm must have succeeded first; otherwise there is no graph.
    if (!formValid_ || !GetVariable(t))
        return nullptr;
    return ParametricGraphOver(x_, y_, t, GetDomain(view));
}

std::unique_ptr<Graph> vxLocus::CreateGraphForValue(const vxCurveViewRanges& view, const SymScalar& variable,
                                                    SCReal value)
{
    SymScalar t;
    if (!formValid_ || !IsVariableNode(variable) || !GetVariable(t))
        return nullptr;
    return ParametricGraphOver(WithVariableAt(x_, variable, value), WithVariableAt(y_, variable, value), t,
                               GetDomain(view));
}

void vxLocus::UpdateParametricForm(FigureEngine& engine)
{
    SymScalar x, y;
    // On failure the old expressions and the degenerate flag stay as they were, and the cleared
    // formValid_ keeps the graph methods from using them.
    formValid_ = engine.ParametricCurveEquations(object_, x, y, true);
    if (!formValid_)
        return;
    x_ = x;
    y_ = y;
    degenerate_ = false;
    // Both coordinates must lack the parameter: x = 3, y = a + 1 is a single point and is hidden,
    // while x = t, y = 2 is still a curve. Without a parameter to test, the locus counts as not
    // degenerate.
    if (SymScalar t; GetVariable(t) && !t.IsNull())
        degenerate_ = !x.Contains(t, true) && !y.Contains(t, true);
}

void vxLocus::UpdateLocusParametric(vxDoc& doc)
{
    if (FigureEngine* engine = FigureEngineOf(doc))
        UpdateParametricForm(*engine);
}

SCGObject vxLocus::GetTracedObject() const
{
    const auto* locus = dynamic_cast<const SymGAbstractLocus*>(CastToLocusOrEnvelope(object_));
    return locus != nullptr ? SCGObject(locus->GetTraced()) : SCGObject();
}

bool vxLocus::IsEquivalent(const SCGObject& traced, const SymScalar& parameter, int branch) const
{
    const SCGObject own = GetTracedObject();
    SymScalar t;
    // Traced objects are compared by identity, so two distinct but equal points do not match. An
    // empty traced object matches nothing, not even another empty one.
    if (own.Get() == nullptr || own.Get() != traced.Get() || parameter.IsNull() || !GetVariable(t) || t.IsNull())
        return false;
    return t.Equals(parameter) && branch == branch_;
}

void CurveDomainUpdatedNotificationHandler::ObjectNotified(SCGObject curve)
{
    const auto* engineCurve = AsCurve(curve);
    if (engineCurve == nullptr)
        return;
    if (const vxLockedItem<vxFunction> function(doc_.FindItemForObject(curve, false)); function)
        function->SetDomain(engineCurve->GetParameterStart(), engineCurve->GetParameterEnd());
}

bool CanBeTracedAsLocus(const SCGObject& object)
{
    const gobject* o = object.Get();
    return o != nullptr && (o->GetTypeId() == GType::Point || IsStraightObject(o) || o->GetTypeId() == GType::Circle);
}
