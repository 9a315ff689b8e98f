// The facade's variable values, function definitions and dragging: changes
// of a solved figure that add and remove nothing. A drag moves the numeric
// shapes and runs in a trial of the planner, which the next structural
// change reverts. Also the control points that reshape draggable curves,
// and the passing of a curve's domain to its images.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/facade/FacadeChecks.h"
#include "engine/facade/FigureEngine.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/CurveEquationEdges.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Transformations.h"
#include "engine/symobjects/SymGFunction.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "engine/symobjects/SymGParametricCurve.h"

namespace {

bool IsMarkedOrDragged(const gobject* o) { return o->IsSelectedOrByEnds(); }

// A coordinates edge of the point that fixes both coordinates.
bool IsHeldByCoordinates(const gobject* point)
{
    if (const auto* edges = point->IncidentEdges())
        for (const SCGObject& e : *edges)
            if (e->IsActive() && e->GetTypeId() == GType::Coordinates &&
                static_cast<const gcoordinates*>(e.Get())->AllComponentsFixed())
                return true;
    return false;
}

}  // namespace

bool FigureEngine::HoldsValuesAt(const SymVariableArray& variables) const
{
    std::vector<SymScalar> names;
    std::vector<SCReal> values;
    for (std::int32_t i = 0; i < variables.GetCount(); ++i) {
        names.push_back(variables.GetElement(i));
        values.push_back(variables.GetElement(i).GetValue());
    }
    for (const SCGObject& o : objects.Items()) {
        if (!o->IsActive() || !o->IsQuantitative())
            continue;
        const auto* q = dynamic_cast<const QuantitativeSymEdge*>(o.Get());
        if (q == nullptr || q->value_expression.IsNull())
            continue;
        const SCReal at = q->value_expression.EvaluateAtMany(names.data(), values.data(), static_cast<int>(names.size()));
        // A value that is no number at all is the edge's own business (it
        // keeps its old number); a number the edge would not take (a length
        // the coordinates cannot hold, a negative radius) is refused.
        if (at.kind == SCReal::Finite && !o->TakesValue(at))
            return false;
    }
    return true;
}

bool FigureEngine::SetVariableValues(const SymVariableArray& variables, bool resolve)
{
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        if (!IsFiniteScalar(variables.GetElement(i)))
            return false;
    if (!HoldsValuesAt(variables)) {
        // The caller may have set the shared variables already: they take
        // the values the figure holds again.
        for (std::int32_t i = 0; i < variables.GetCount(); ++i)
            for (const SCGObject& o : variableEngine.objects.Items())
                if (gvariable* v = AsVariable(o.Get()); v && v->value.GetNode() == variables.GetElement(i).GetNode())
                    v->value.SetNumericValue(v->numeric_value);
        return false;
    }
    RevertTrial();
    const bool structural = variableEngine.ApplyVariables(variables);
    variableEngine.graph_changed = 1;
    variableEngine.Solve();
    for (const SCGObject& o : objects.Items())
        if (o->IsActive())
            o->UpdateFromVariables();
    if (structural) {
        variablesChanged = true;
        variableEngineStale = true;
    }
    // Planned afresh: a step of the old plan may have no solution at the
    // new values (a chord longer than the new diameter) where another
    // order, moving other points, has one.
    if (resolve)
        ResolveConstraints(false);
    NoteVariablesChanged(1);
    return true;
}

void FigureEngine::SetFunctions(const std::vector<SymScalar>& definitions)
{
    RevertTrial();
    for (const SymScalar& d : definitions)
        variableEngine.RegisterFunctionDefinition(d);
    variablesChanged = true;
    // Every value that applies a function computes with its new body.
    SCRealReevaluateFunctional reevaluate;
    ApplyToObjects(reevaluate, true);
    RefreshFunctionUses();
    ResolveConstraints(true);
    NoteVariablesChanged(2);
}

void FigureEngine::RefreshFunctionUses()
{
    for (const SCGObject& o : objects.Items())
        if (o->IsActive())
            o->RefreshFunctionUses(variableEngine);
}

bool FigureEngine::SetVariablesAndFunctions(const SymVariableArray& variables,
                                            const std::vector<SymScalar>& definitions, bool resolve)
{
    // Checked before anything changes: a value that is not finite refuses
    // the whole request.
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        if (!IsFiniteScalar(variables.GetElement(i)))
            return false;
    RevertTrial();
    for (const SymScalar& d : definitions)
        variableEngine.RegisterFunctionDefinition(d);
    // A figure being read gets its definitions here: a curve that applies
    // one works with it from now on.
    RefreshFunctionUses();
    // Values the figure takes are solved with the new definitions by their
    // own re-plan; refused ones leave only the definitions to solve with.
    if (resolve && !HoldsValuesAt(variables))
        ResolveConstraints(true);
    return SetVariableValues(variables, resolve);
}

void FigureEngine::RefreshAfterDrag(gobject* object)
{
    if (object == nullptr)
        return;
    object->PushMeasuredValue(variableEngine);
    if (const auto* edges = object->IncidentEdges()) {
        for (const SCGObject& e : *edges) {
            if (!e->IsActive())
                continue;
            const int t = e->GetTypeId();
            if (t == GType::Image || t == GType::Dependency)
                if (gobject* other = AsEdge(e.Get())->GetOtherEnd(object))
                    other->PushMeasuredValue(variableEngine);
            e->PushMeasuredValue(variableEngine);
        }
    }
    variablesChanged = true;
}

bool FigureEngine::DragSelection(SCReal x, SCReal y)
{
    if (!IsFiniteReal(x) || !IsFiniteReal(y))
        return false;
    const s_vector v(x, y);
    const transform shift = TranslationTransform(v);
    std::vector<gobject*> dragged;
    for (const SCGObject& o : objects.Items())
        if (o->IsActive() && IsMarkedOrDragged(o.Get()))
            dragged.push_back(o.Get());

    bool moved = false;
    for (gobject* o : dragged) {
        if (o->IsFixedObject())
            continue;
        const int t = o->GetTypeId();
        if (t == GType::Point) {
            // A point its coordinates hold stays unless something moved.
            if (IsHeldByCoordinates(o) && !moved)
                continue;
            if (auto* p = dynamic_cast<SymGPoint*>(o))
                p->MoveBy(v);
            else
                static_cast<gpoint*>(o)->SetPoint(s_vector::Sum(o->as_point(), v));
            moved = true;
        } else if (IsCircleObject(o) || IsStraightObject(o)) {
            // They follow their defining points.
            moved = true;
        } else if (o->IsEdge()) {
            if (!moved)
                continue;
        } else {
            o->TransformShape(shift);
            moved = true;
        }
        o->PushMeasuredValue(variableEngine);
        if (moved)
            RefreshAfterDrag(o);
    }

    if (moved) {
        for (const SCGObject& o : objects.Items()) {
            if (!o->IsActive())
                continue;
            const int t = o->GetTypeId();
            if (t == GType::Segment || t == GType::Vector) {
                auto* s = static_cast<gsegment*>(o.Get());
                if (IsMarkedOrDragged(s->start.Get()) || IsMarkedOrDragged(s->end.Get())) {
                    s->RederiveLine();
                    RefreshAfterDrag(s);
                }
            } else if (t == GType::Circle) {
                auto* c = static_cast<gcircle*>(o.Get());
                if (IsMarkedOrDragged(c->centre.Get()) || IsMarkedOrDragged(c->rim.Get())) {
                    c->RederiveFromParts();
                    RefreshAfterDrag(c);
                }
            }
        }
    }

    BeginTrial();
    for (gobject* o : dragged)
        ReinsertAsHeld(o);
    return moved;
}

bool FigureEngine::MoveLineTo(const SCGObject& line, const s_line& target)
{
    if (!IsLive(line) || line->GetTypeId() != GType::Line || !IsFiniteReal(target.normal.x) ||
        !IsFiniteReal(target.normal.y) || !IsFiniteReal(target.constant) ||
        std::hypot(target.normal.x.value, target.normal.y.value) < 1e-12)
        return false;
    auto* l = static_cast<gline*>(line.Get());
    s_line to = target;
    // The line keeps its orientation.
    if (s_vector::Dot(l->as_line().normal, to.normal).value < 0.0)
        to = s_line(s_vector(SCReal(-to.normal.x.value), SCReal(-to.normal.y.value)), SCReal(-to.constant.value));
    BeginTrial();
    ReinsertAsHeld(l);
    if (auto* s = dynamic_cast<SymGLine*>(l))
        s->SetNumericLine(to);
    else
        l->SetNumericLine(to);
    ReinsertAsHeld(l);
    RefreshAfterDrag(l);
    return true;
}

bool FigureEngine::SetLineParameters(const SCGObject& line, SCReal first, SCReal second, const s_line& target)
{
    if (!IsLive(line) || line->GetTypeId() != GType::Line || !IsFiniteReal(first) || !IsFiniteReal(second))
        return false;
    auto* l = static_cast<gline*>(line.Get());
    const s_point kept = l->reference_point;
    l->reference_point = s_point(first, second);
    if (!MoveLineTo(line, target)) {
        l->reference_point = kept;
        return false;
    }
    return true;
}

int FigureEngine::DraggableCurvePointCount(const SCGObject& object) const
{
    // Each control point holds the curve through it by one free variable.
    const SymDraggableCurve* part = IsLive(object) ? DraggableCurveOf(object.Get()) : nullptr;
    return part != nullptr ? part->GetFreeVariableCount() : 0;
}

// ---- curve domains -------------------------------------------------------------------

namespace {

// The objects with a parameter domain: graphs, polar graphs, parametric
// curves, loci and envelopes.
SymGAbstractParametricCurve* DomainOf(gobject* o) { return dynamic_cast<SymGAbstractParametricCurve*>(o); }

bool IsParametricKind(const gobject* o)
{
    return o->GetTypeId() == GTypeCurve::ParametricCurve || o->GetTypeId() == GType::DraggableParametricCurve;
}

}  // namespace

void FigureEngine::PropagateCurveDomain(const SCGObject& curve, SCGObjectNotificationHandler* handler,
                                        const SCGObject& origin)
{
    if (!IsLive(curve) || DomainOf(curve.Get()) == nullptr)
        return;
    std::vector<const gobject*> reached{curve.Get()};
    if (origin.Get() != nullptr)
        reached.push_back(origin.Get());
    PropagateDomainFrom(curve.Get(), handler, reached);
}

void FigureEngine::PropagateDomainFrom(gobject* curve, SCGObjectNotificationHandler* handler,
                                       std::vector<const gobject*>& reached)
{
    const SymGAbstractParametricCurve* from = DomainOf(curve);
    const SCReal start = from->GetParameterStart(), end = from->GetParameterEnd();
    // A copy: telling the handler may change the lists.
    std::vector<SCGObject> edges;
    if (const auto* list = curve->IncidentEdges())
        edges = *list;
    for (const SCGObject& e : edges) {
        auto* g = e->GetTypeId() == GType::Image ? static_cast<gimage*>(e.Get()) : nullptr;
        gtransform* t = g != nullptr && g->IsActive() ? AsTransform(g->end1) : nullptr;
        gobject* r = t != nullptr && g->paired != nullptr ? g->paired->end2 : nullptr;
        // Every object once: the origin, and any ring of images, stop here.
        if (r == nullptr || r == curve || !IsLive(SCGObject(r)) ||
            std::find(reached.begin(), reached.end(), r) != reached.end())
            continue;
        SymGAbstractParametricCurve* to = DomainOf(r);
        if (to == nullptr)
            continue;
        reached.push_back(r);
        if (start.value != end.value || !IsParametricKind(r)) {
            to->SetParameterRange(start, end);
            // A graph stays a graph under a translation or dilation: its
            // domain is the source's, mapped.
            auto* graph = dynamic_cast<SymGFunction*>(r);
            if (graph != nullptr && (t->GetTypeId() == GType::Translation || t->GetTypeId() == GType::Dilation)) {
                const transform map = g->source ? t->current : t->current.Inverse();
                const auto [a, b] = graph->TransformRange(map);
                graph->SetParameterRange(a, b);
            }
        } else {
            to->SetParameterRange(SCReal(-10.0), SCReal(10.0));
        }
        if (handler != nullptr) {
            handler->ObjectNotified(SCGObject(r));
            PropagateDomainFrom(r, handler, reached);
        }
    }
}

// ---- control points of draggable curves ------------------------------------------------

namespace {

// The image of a transformation follows its source: it is not reshaped by
// hand.
bool IsTransformImage(const gobject* o)
{
    if (const auto* edges = o->IncidentEdges())
        for (const SCGObject& e : *edges)
            if (e->IsActive() && e->GetTypeId() == GType::Image && !static_cast<const gimage*>(e.Get())->source)
                return true;
    return false;
}

bool IsFinitePoint(const s_point& p) { return IsFiniteReal(p.x) && IsFiniteReal(p.y); }

}  // namespace

FigureEngine::CurveControls* FigureEngine::ControlsOf(const gobject* curve)
{
    // Curves removed since keep no control points.
    controls_.erase(std::remove_if(controls_.begin(), controls_.end(),
                                   [this](const CurveControls& c) { return !IsLive(c.curve); }),
                    controls_.end());
    for (CurveControls& c : controls_)
        if (c.curve.Get() == curve)
            return &c;
    return nullptr;
}

SymScalar FigureEngine::AddCurveControlPoint(const SCGObject& object, const s_point& position,
                                             const std::vector<SymScalar>& points)
{
    const SymScalar none = SymScalar::ConstructInt(0);
    SymDraggableCurve* part = IsLive(object) ? AsSymDraggableCurve(object.Get()) : nullptr;
    auto* curve = dynamic_cast<gcurve*>(object.Get());
    if (part == nullptr || curve == nullptr || IsTransformImage(object.Get()) || !IsFinitePoint(position) ||
        static_cast<int>(points.size()) >= part->GetFreeVariableCount())
        return none;
    SCReal t(0.0);
    curve->ProjectPoint(s_vector(position.x, position.y), &t);
    const s_point on = curve->PointAt(t);
    if (!IsFiniteReal(t) || !IsFinitePoint(on))
        return none;
    CurveControls* controls = ControlsOf(object.Get());
    if (controls == nullptr) {
        controls_.push_back({object, {}});
        controls = &controls_.back();
    }
    // Each control point holds the curve by a variable of its own, the one
    // that moves the curve most there.
    SymScalarList taken;
    for (const CurveControlPoint& c : controls->points)
        if (c.variable >= 0)
            taken.AppendCopy(part->GetFreeVariable(c.variable));
    int variable = part->ChooseVariable(t, taken);
    if (variable >= part->GetFreeVariableCount() || taken.ContainsEqual(part->GetFreeVariable(variable)))
        variable = -1;
    controls->points.push_back({t, on, variable});
    RefitCurve(*part, controls->points);
    RefreshAfterDrag(object.Get());
    return SymScalar::ConstructReal(t);
}

bool FigureEngine::MoveCurveControlPoint(const SCGObject& object, const SymScalar& value, const s_point& position)
{
    SymDraggableCurve* part = IsLive(object) ? AsSymDraggableCurve(object.Get()) : nullptr;
    CurveControls* controls = part != nullptr ? ControlsOf(object.Get()) : nullptr;
    if (controls == nullptr || !IsFiniteScalar(value) || !IsFinitePoint(position))
        return false;
    for (CurveControlPoint& c : controls->points) {
        if (c.parameter.value != value.GetValue().value)
            continue;
        if (c.variable >= 0) {
            // Along the path from the old place, so that the curve stays on
            // the branch the user holds.
            int status = SymDraggableCurve::kNotFound;
            const SCReal moved = part->Drag(c.variable, part->Value(c.variable), c.position.x, c.position.y,
                                            position.x, position.y, status);
            if (status == SymDraggableCurve::kFound)
                part->SetFreeVariableValue(c.variable, moved);
        }
        c.position = position;
        RefitCurve(*part, controls->points);
        RefreshAfterDrag(object.Get());
        return true;
    }
    return false;
}

void FigureEngine::RefitCurve(SymDraggableCurve& part, const std::vector<CurveControlPoint>& points)
{
    // Each point solves for its own variable in turn; a few rounds settle
    // curves whose variables act on each other (y = k x^2 + m held at two
    // places).
    for (int round = 0; round < 8; ++round)
        for (const CurveControlPoint& c : points) {
            if (c.variable < 0)
                continue;
            int status = SymDraggableCurve::kNotFound;
            const SCReal v = part.SolveFrom(c.variable, part.Value(c.variable), c.position.x, c.position.y, status);
            if (status == SymDraggableCurve::kFound && IsFiniteReal(v))
                part.SetFreeVariableValue(c.variable, v);
        }
}
