// The facade's objects that keep objects of their own or map others: regular
// n-gons with their vertex points and sides, the count upkeep, and the
// rotations, dilations, reflections and translations with their images.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/facade/FacadeChecks.h"
#include "engine/facade/FigureEngine.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/CurveEquationEdges.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Transformations.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGDraggableCurves.h"
#include "engine/symobjects/SymGFunction.h"
#include "engine/symobjects/SymGLoci.h"
#include "engine/symobjects/SymGNgon.h"
#include "engine/symobjects/SymTransformations.h"

namespace {

SymGNgon* AsNgon(gobject* o) { return dynamic_cast<SymGNgon*>(o); }
SymGCurveApproximation* AsApproximation(gobject* o) { return dynamic_cast<SymGCurveApproximation*>(o); }

// Circles, conics and the graphs with an exact curve part; loci have no
// parameter to space points by.
bool IsApproximableCurve(const gobject* o)
{
    if (IsCircleObject(o))
        return true;
    return IsVertexObject(o) && HasSymGCurvePart(o->GetTypeId()) && o->GetTypeId() != GTypeLocus::Locus;
}

}  // namespace

// The image handler the facade hands to the planner: tells the owner's
// handler of each image and lends the facade as the object maker of the
// images' vertex points and sides.
class FigureEngine::ImageMaker : public TransformedObjectCreationHandler, public FigureObjectMaker {
public:
    ImageMaker(FigureEngine& engine, TransformedObjectCreationHandler* owner) : engine_(engine), owner_(owner) {}
    void ImageCreated(gobject* source, gobject* image, int withEdges) override
    {
        if (owner_)
            owner_->ImageCreated(source, image, withEdges);
    }
    SymGPoint* AddPointAt(const SymVector& position) override { return engine_.AddPointAt(position); }
    SymGSegment* AddSegment(SymGPoint* start, SymGPoint* end) override { return engine_.AddSegment(start, end); }
    bool AddEdge(gobject* edge) override { return engine_.AddEdge(edge); }
    void RemoveObject(gobject* object) override { engine_.RemoveObject(object); }
    void ObjectCreated(gobject* object, gobject* owner) override { engine_.ObjectCreated(object, owner); }
    bool HasCreationHandler() const override { return engine_.HasCreationHandler(); }

private:
    FigureEngine& engine_;
    TransformedObjectCreationHandler* owner_;
};

// ---- the object maker --------------------------------------------------------------

bool FigureEngine::AddEdge(gobject* e)
{
    const SCGObject handle(e);
    if (e == nullptr)
        return false;
    RevertTrial();
    if (!AddObject(e))
        return false;
    // The index edge holds one freedom of an approximation's point; the
    // base curve holds the other.
    if (auto* index = dynamic_cast<gcurve_approximation_point*>(e))
        TieToBaseCurve(index->end1, index->end2);
    return true;
}

void FigureEngine::RemoveObject(gobject* object)
{
    if (!IsLive(SCGObject(object)))
        return;
    RevertTrial();
    constraint_engine::RemoveObject(object);
    ResetPlan(false);
    DeleteMarked(objectCreationHandler_.get());
}

void FigureEngine::ObjectCreated(gobject* object, gobject* owner)
{
    if (objectCreationHandler_ && object != nullptr)
        objectCreationHandler_->ObjectCreated(SCGObject(object), SCGObject(owner));
}

// ---- n-gons ------------------------------------------------------------------------

SCGObject FigureEngine::AddNgon(const SCGObject& centre, const SCGObject& vertex, const SymScalar& count, bool& ok)
{
    int n = 0;
    ok = false;
    SymGPoint *c = AsSymPoint(centre.Get()), *v = AsSymPoint(vertex.Get());
    if (!IsLive(centre) || !IsLive(vertex) || c == nullptr || v == nullptr || c == v || !CurveCount(count, n))
        return SCGObject();
    auto* ngon = new SymGNgon(GetSymbolicContext(), c, v, count, SCReal(static_cast<double>(n)));
    const SCGObject handle(ngon);
    // A plain count gives way to the whole count it makes (2.5 to 3, 4.9
    // to 4): the exact vertices divide the turn by the count itself.
    if (ngon->HasPlainCount() && count.GetTypeId() != NodeType::Integer)
        ngon->SetSideCountExpression(SymScalar::ConstructInt(n));
    const SymScalar taken = ngon->GetSideCount();
    // The vertex points are placed at the exact vertices: where those have
    // no value (a centre that is itself a vertex of an n-gon of radius 0),
    // the n-gon would stand without them, so none is made.
    const SymPoint first = ngon->GetVertexPoint(SymScalar::ConstructInt(1));
    if (!IsFiniteScalar(first.GetX()) || !IsFiniteScalar(first.GetY()))
        return SCGObject();
    if (!AdoptNgon(ngon, c))
        return SCGObject();
    InsertObject(new gngon_point(v, ngon, 0));
    // The count edge carries the count the user gave; the upkeep brings the
    // n-gon in line with it when its variables change.
    bool counted = false;
    AdoptValueEdge(new SymCount(ngon, taken, SCReal(static_cast<double>(n))), counted);
    AddNgonVertexPoints(*this, *ngon, 1, n - 1);
    if (ngon->HasPlainCount() && IsLive(AddNgonSide(handle)))
        ngon->SetClosingSideFlag(true);
    variablesChanged = true;
    ok = true;
    return handle;
}

bool FigureEngine::AdoptNgon(SymGNgon* ngon, SymGPoint* centre)
{
    if (variableEngineStale)
        RebuildVariableEngine();
    ngon->BindValueVariables(variableEngine);
    variablesChanged = true;
    UpdateVariables(false);
    RevertTrial();
    if (!AddObject(ngon))
        return false;
    InsertObject(new gngon_center(centre, ngon));
    return true;
}

SCGObject FigureEngine::AddNgonFrom(const SCGObject& centre, const SymScalar& count, const NgonState& state, bool& ok)
{
    int n = 0;
    ok = false;
    SymGPoint *c = AsSymPoint(centre.Get()), *v = AsSymPoint(state.vertex.Get());
    if (!IsLive(centre) || !IsLive(state.vertex) || c == nullptr || v == nullptr || c == v ||
        !CurveCount(count, n) || state.last < 0 || state.last > kMaxCount || state.highestCreated < 0 ||
        state.highestCreated > kMaxCount)
        return SCGObject();
    // The reader ties the stored vertex points, vertex 0 included, and adds
    // the count edge itself.
    auto* ngon = new SymGNgon(GetSymbolicContext(), c, v, count, SCReal(static_cast<double>(n)),
                              state.highestCreated, state.last, state.closingSide);
    const SCGObject handle(ngon);
    if (!AdoptNgon(ngon, c))
        return SCGObject();
    variablesChanged = true;
    ok = true;
    return handle;
}

SCGObject FigureEngine::AddNgonPoint(const SCGObject& point, const SCGObject& ngon, int index)
{
    SymGNgon* g = AsNgon(ngon.Get());
    if (!IsLive(point) || !IsLive(ngon) || !IsPointObject(point.Get()) || g == nullptr || index < 0 ||
        index >= kMaxCount)
        return SCGObject();
    return Adopt(new gngon_point(static_cast<gpoint*>(point.Get()), g, index), 0, false, true);
}

SCGObject FigureEngine::AddNgonSide(const SCGObject& ngon)
{
    SymGNgon* g = AsNgon(ngon.Get());
    if (!IsLive(ngon) || g == nullptr)
        return SCGObject();
    int first = 0, last = 0;
    g->GetIndexRange(first, last);
    auto* a = dynamic_cast<SymGPoint*>(g->FindVertexPointEdge(last));
    auto* b = dynamic_cast<SymGPoint*>(g->FindVertexPointEdge(first));
    if (a == nullptr || b == nullptr || a == b)
        return SCGObject();
    SymGSegment* side = AddSegment(a, b);
    if (side == nullptr)
        return SCGObject();
    ObjectCreated(side, g);
    return SCGObject(side);
}

// ---- curve approximations -------------------------------------------------------

void FigureEngine::TieToBaseCurve(gobject* point, gobject* approximation)
{
    auto* a = dynamic_cast<gcurve_approximation*>(approximation);
    gobject* curve = a != nullptr ? a->source.Get() : nullptr;
    if (curve == nullptr || !IsPointObject(point))
        return;
    if (point->IsIncidentTo(curve) || curve->IsIncidentTo(point) ||
        FindEdgeOfKind(point, curve, GKind::OnCurve) != nullptr)
        return;
    gobject* tie = IsCircleObject(curve) ? static_cast<gobject*>(new SymIncidence(point, curve))
                                         : static_cast<gobject*>(new gon_curve(point, curve));
    const SCGObject handle(tie);
    AddObject(tie);
}

SCGObject FigureEngine::AddCurveApproximationPoint(const SCGObject& point, const SCGObject& approximation, int index)
{
    SymGCurveApproximation* a = AsApproximation(approximation.Get());
    if (!IsLive(point) || !IsLive(approximation) || !IsPointObject(point.Get()) || a == nullptr || index < -1 ||
        index > kMaxCount || (index == -1 && a->closed))
        return SCGObject();
    // An arc has two points, its start and its end: an end given as -1 (the
    // end of an open chain, which would stand for index 2 of the arc's
    // count) is its index 1, so that the arc runs from start to end and not
    // half way.
    if (a->boundary_piece && index == -1)
        index = 1;
    const SCGObject edge(new gcurve_approximation_point(point.Get(), a, index));
    RevertTrial();
    InsertObject(edge.Get());
    TieToBaseCurve(point.Get(), a);
    return edge;
}

void FigureEngine::PlaceApproximation(gobject* approximation, gobject* startEdge, gobject* endEdge)
{
    std::unique_ptr<construction> step;
    if (endEdge == nullptr)
        step = std::make_unique<SymConstructCurveApproximationP>(GetSymbolicContext(), approximation, startEdge);
    else
        step = std::make_unique<SymConstructCurveApproximationPP>(GetSymbolicContext(), approximation, startEdge,
                                                                  endEdge);
    step->Prepare();
    step->Compute();
    step->AfterCompute();
}

SCGObject FigureEngine::AdoptApproximation(gcurve_approximation* a)
{
    const SCGObject handle(a);
    if (variableEngineStale)
        RebuildVariableEngine();
    variablesChanged = true;
    UpdateVariables(false);
    RevertTrial();
    if (!AddObject(a))
        return SCGObject();
    InsertObject(new gdependency(a->source.Get(), a));
    return handle;
}

SCGObject FigureEngine::AddCurveApproximation(const SCGObject& curve, const SymScalar& count, const SCGObject& start,
                                              const SCGObject& end, bool& ok)
{
    int n = 0;
    ok = false;
    if (!IsLive(curve) || !IsLive(start) || !IsLive(end) || !IsApproximableCurve(curve.Get()) ||
        !IsPointObject(start.Get()) || !IsPointObject(end.Get()) || !CurveCount(count, n))
        return SCGObject();
    const bool closed = start.Get() == end.Get();
    auto* a = new SymGCurveApproximation(GetSymbolicContext(), curve.Get(), count, closed, false);
    const SCGObject handle(a);
    // A plain count gives way to the whole count it makes (2.5 to 3): the
    // exact step divides the parameter range by the count itself.
    if (a->HasPlainCount() && count.GetTypeId() != NodeType::Integer)
        a->SetPointCount(SymScalar::ConstructInt(n));
    else
        a->SetNumericCount(SCReal(static_cast<double>(n)));
    const SymScalar taken = a->GetCount();
    if (!IsLive(AdoptApproximation(a)))
        return SCGObject();
    const SCGObject first = AddCurveApproximationPoint(start, handle, 0);
    const SCGObject last = closed ? SCGObject() : AddCurveApproximationPoint(end, handle, -1);
    PlaceApproximation(a, first.Get(), last.Get());
    // The count edge carries the count the user gave; the upkeep brings the
    // points in line with it when its variables change.
    bool counted = false;
    AdoptValueEdge(new SymCount(a, taken, SCReal(static_cast<double>(n))), counted);
    a->SetCreatedRange(0, 0);
    a->AddPoints(*this, a->count - 1);
    if (a->HasPlainCount())
        a->AddClosingSegment(*this);
    variablesChanged = true;
    ok = true;
    return handle;
}

SCGObject FigureEngine::AddCurveApproximationFrom(const SCGObject& curve, const SymScalar& count,
                                                  const CurveApproximationState& state, bool& ok)
{
    ok = false;
    if (!IsLive(curve) || !IsApproximableCurve(curve.Get()) || !IsFiniteScalar(count) || state.last < 0 ||
        state.last > kMaxCount || state.highestCreated < 0 || state.highestCreated > kMaxCount)
        return SCGObject();
    auto* a = new SymGCurveApproximation(GetSymbolicContext(), curve.Get(), count, state.closed, state.exactPortion,
                                         state.highestCreated, state.last, state.closingRemoved);
    const SCGObject handle = AdoptApproximation(a);
    ok = IsLive(handle);
    return handle;
}

SCGObject FigureEngine::AddArc(const SCGObject& curve, bool& ok)
{
    ok = false;
    if (!IsLive(curve) || !(IsCircleObject(curve.Get()) || curve->GetTypeId() == GType::CentralConic))
        return SCGObject();
    auto* arc =
        new SymGCurveApproximation(GetSymbolicContext(), curve.Get(), SymScalar::ConstructInt(2), false, true);
    // Two points, start (index 0) and end (index 1), and nothing between:
    // the count 2 that the approximation would raise to its chains' least.
    arc->SetCount(2);
    // Bound, added and tied to its curve as a locus is to what it traces.
    const SCGObject handle = AdoptLocus(arc, curve.Get());
    ok = IsLive(handle);
    return handle;
}

// ---- the count upkeep --------------------------------------------------------------

bool FigureEngine::UpdateCountedObjects()
{
    struct Due {
        SymGNgon* ngon;
        SymGCurveApproximation* approximation;
        SymScalar count;
    };
    std::vector<Due> due;
    for (const SCGObject& o : objects.Items()) {
        // Run on every resolution, drag steps included: the type test spares
        // a cast for each of the figure's objects.
        auto* edge = o->GetTypeId() == GType::Count ? dynamic_cast<SymCount*>(o.Get()) : nullptr;
        if (edge == nullptr || !o->IsActive())
            continue;
        SymGNgon* ngon = AsNgon(edge->end1);
        SymGCurveApproximation* approximation = AsApproximation(edge->end1);
        if (ngon == nullptr && approximation == nullptr)
            continue;
        const SymScalar count = edge->ValueExpression();
        // Every vertex is a point and a segment of the figure: a count
        // beyond the facade's limit waits for a smaller one.
        const SCReal value = count.GetValue();
        if (!IsFiniteReal(value) || std::floor(value.value) > kMaxCount)
            continue;
        if (ngon != nullptr ? NgonCountChanged(*ngon, count) : ApproximationCountChanged(*approximation, count))
            due.push_back({ngon, approximation, count});
    }
    if (due.empty())
        return false;
    RevertTrial();
    bool changed = false;
    for (const Due& d : due)
        changed = (d.ngon != nullptr ? UpdateCountedNgon(*this, *d.ngon, d.count)
                                     : UpdateCountedApproximation(*this, *d.approximation, d.count)) ||
                  changed;
    if (changed)
        graph_changed = 1;
    return changed;
}

// ---- transformations ---------------------------------------------------------------

SCGObject FigureEngine::AdoptCentralTransform(gobject* centre, gobject* transformation, double defaultValue)
{
    const SCGObject handle(transformation);
    auto* t = static_cast<SymGCentralVertex*>(transformation);
    // A fresh parameter (no definition, value 0) starts at the default.
    SymScalar value = t->ValueExpression();
    if (value.GetTypeId() == NodeType::Variable && value.GetValue().value == 0.0 &&
        !variableEngine.scalars.Has(value.ToLinearText())) {
        value.SetNumericValue(SCReal(defaultValue));
        t->SetNumericValue(SCReal(defaultValue));
    }
    if (variableEngineStale)
        RebuildVariableEngine();
    RevertTrial();
    t->BindValueVariables(variableEngine);
    if (!AddObject(t))
        return SCGObject();
    variablesChanged = true;
    UpdateVariables(false);
    InsertObject(new gtransform_definition(t, centre));
    t->UpdateSymTransform();
    return handle;
}

SCGObject FigureEngine::AddRotation(const SCGObject& centre, const SymScalar& angle)
{
    SymGPoint* c = AsSymPoint(centre.Get());
    if (!IsLive(centre) || c == nullptr || !IsFiniteScalar(angle))
        return SCGObject();
    return AdoptCentralTransform(c, new SymGRotation(GetSymbolicContext(), c->GetSymPoint(), angle), M_PI / 2);
}

SCGObject FigureEngine::AddDilation(const SCGObject& centre, const SymScalar& factor)
{
    SymGPoint* c = AsSymPoint(centre.Get());
    if (!IsLive(centre) || c == nullptr || !IsFiniteScalar(factor))
        return SCGObject();
    return AdoptCentralTransform(c, new SymGDilatation(GetSymbolicContext(), c->GetSymPoint(), factor), 2.0);
}

SCGObject FigureEngine::AdoptDefinedTransform(gobject* transformation, gobject* definedBy)
{
    const SCGObject handle = Adopt(transformation, 0, false);
    if (!IsLive(handle))
        return SCGObject();
    InsertObject(new gtransform_definition(transformation, definedBy));
    return handle;
}

SCGObject FigureEngine::AddReflection(const SCGObject& mirror)
{
    const SymBasicGeomObj* part = IsLive(mirror) && IsStraightObject(mirror.Get()) ? mirror->AsSymBasicGeomObj()
                                                                                  : nullptr;
    if (part == nullptr)
        return SCGObject();
    auto* t = new SymGReflection(GetSymbolicContext(), part->GetSymLine());
    const SCGObject handle = AdoptDefinedTransform(t, mirror.Get());
    if (IsLive(handle))
        t->UpdateSymTransform();
    return handle;
}

SCGObject FigureEngine::AddTranslation(const SCGObject& vector)
{
    auto* v = IsLive(vector) && vector->GetTypeId() == GType::Vector ? dynamic_cast<SymGVector*>(vector.Get())
                                                                     : nullptr;
    if (v == nullptr)
        return SCGObject();
    auto* t = new SymGTranslation(GetSymbolicContext(), v->GetDisplacement());
    // One definition edge, to the vector: edges to its two ends as well
    // would tie the translation's two freedoms six times over, and the
    // planner could place it no more.
    const SCGObject handle = AdoptDefinedTransform(t, v);
    if (IsLive(handle))
        t->RebuildTransform();
    return handle;
}

bool FigureEngine::AddTransformImage(const SCGObject& transformation, const SCGObject& source,
                                     const SCGObject& image)
{
    gtransform* t = IsLive(transformation) ? AsTransform(transformation.Get()) : nullptr;
    if (t == nullptr || !IsLive(source) || !IsLive(image) || !IsVertexObject(source.Get()) ||
        !IsVertexObject(image.Get()) || source.Get() == image.Get() || AsTransform(source.Get()) != nullptr ||
        AsTransform(image.Get()) != nullptr)
        return false;
    RevertTrial();
    AddImageEdges(t, source.Get(), image.Get(), source->GetTypeId() == GType::CentralConic ? 0 : 2);
    return true;
}

bool FigureEngine::ApplyTransformation(const SCGObject& transformation, TransformedObjectCreationHandler* handler)
{
    gtransform* t = IsLive(transformation) ? AsTransform(transformation.Get()) : nullptr;
    if (t == nullptr)
        return false;
    RevertTrial();
    ImageMaker maker(*this, handler);
    MakeImagesOfSelected(t, &maker);
    return true;
}

bool FigureEngine::SetTransformValue(const SCGObject& transformation, const SymScalar& value)
{
    auto* t = IsLive(transformation) ? dynamic_cast<SymGCentralVertex*>(transformation.Get()) : nullptr;
    if (t == nullptr || !IsFiniteScalar(value))
        return false;
    RevertTrial();
    SymScalar old = t->ValueExpression();
    old.ReevaluateNumeric();
    const SCReal kept = old.GetValue();
    // The old value's variables leave the variable engine before the new
    // value comes in.
    t->bound = SCGObject();
    t->SetSymbolicValue(SymScalar::ConstructInt(0));
    t->SetNumericValue(SCReal(0.0));
    UpdateVariables(true);
    // A fresh parameter (no definition, value 0) keeps the amount the map
    // had, so that the figure does not jump.
    SymScalar v = value;
    if (v.GetTypeId() == NodeType::Variable && v.GetValue().value == 0.0 &&
        !variableEngine.scalars.Has(v.ToLinearText()) && IsFiniteReal(kept))
        v.SetNumericValue(kept);
    t->SetSymbolicValue(v);
    t->SetNumericValue(v.GetValue());
    t->UpdateSymTransform();
    t->BindValueVariables(variableEngine);
    variablesChanged = true;
    UpdateVariables(false);
    ResolveConstraints(false);
    return true;
}

// ---- function graphs ---------------------------------------------------------------

SCGObject FigureEngine::AdoptCurve(std::initializer_list<SymScalar> expressions, const SymScalar& own,
                                   const std::function<gobject*()>& make)
{
    if (own.IsNull() || own.GetTypeId() != NodeType::Variable)
        return SCGObject();
    for (const SymScalar& e : expressions)
        if (e.IsNull())
            return SCGObject();
    // A fresh parameter (no definition, value 0) starts at 1, so that a
    // typed k x^2 shows a curve and not the axis. Before the curve is made:
    // it works on its own copy of the expressions.
    for (SymScalar v : VariablesExcept(expressions, own))
        if (v.GetTypeId() == NodeType::Variable && v.GetValue().value == 0.0 &&
            !variableEngine.scalars.Has(v.ToLinearText()))
            v.SetNumericValue(SCReal(1.0));
    SCGObject handle;
    try {
        handle = SCGObject(make());
    } catch (...) {
        // Expressions too large to work with add nothing.
        return SCGObject();
    }
    if (variableEngineStale)
        RebuildVariableEngine();
    RevertTrial();
    handle->BindValueVariables(variableEngine);
    if (!AddObject(handle.Get()))
        return SCGObject();
    variablesChanged = true;
    return handle;
}

SCGObject FigureEngine::AddFunction(const SymScalar& expression, const SymScalar& variable)
{
    return AdoptCurve({expression}, variable,
                      [&] { return new SymGFunction(GetSymbolicContext(), expression, variable); });
}

SCGObject FigureEngine::AddParametricCurve(const SymScalar& x, const SymScalar& y, const SymScalar& t, SCReal start,
                                           SCReal end)
{
    if (!IsFiniteReal(start) || !IsFiniteReal(end))
        return SCGObject();
    return AdoptCurve({x, y}, t, [&] {
        return new SymGDraggableParametricCurve(GetSymbolicContext(), x, y, t, start, end);
    });
}

SCGObject FigureEngine::AddPolarFunction(const SymScalar& r, const SymScalar& theta, SCReal start, SCReal end,
                                         bool degrees)
{
    if (!IsFiniteReal(start) || !IsFiniteReal(end))
        return SCGObject();
    return AdoptCurve({r}, theta, [&] {
        return new SymGPolarFunction(GetSymbolicContext(), r, theta, start, end, degrees);
    });
}

SCGObject FigureEngine::AddFunctionWithRange(const SymScalar& expression, const SymScalar& variable, SCReal start,
                                             SCReal end)
{
    if (!IsFiniteReal(start) || !IsFiniteReal(end))
        return SCGObject();
    const SCGObject handle = AddFunction(expression, variable);
    if (auto* graph = dynamic_cast<SymGFunction*>(handle.Get()))
        graph->SetParameterRange(start, end);
    return handle;
}

namespace {
// The parameter variable the engine's curves and their equation edges use
// in place of the one the user typed.
SymScalar CurveCoordinate(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }
}  // namespace

SymScalar FigureEngine::InCurveCoordinate(const SymScalar& expression, const SymScalar& coordinate)
{
    if (expression.IsNull() || coordinate.IsNull() || coordinate.GetTypeId() != NodeType::Variable)
        return expression;
    const std::u16string name = coordinate.ToLinearText();
    if (name != u"X" && name != u"T")
        return expression;
    return expression.SubstituteVariable(CurveCoordinate(name == u"X" ? u"x" : u"t"), coordinate, true);
}

SCGObject FigureEngine::AddFunctionEquation(const SCGObject& curve, const SymScalar& f, const SymScalar& g, bool& ok)
{
    ok = false;
    auto* graph = IsLive(curve) ? dynamic_cast<SymGFunction*>(curve.Get()) : nullptr;
    auto* polar = IsLive(curve) ? dynamic_cast<SymGPolarFunction*>(curve.Get()) : nullptr;
    if ((graph == nullptr && polar == nullptr) || !IsCurveExpression(f) || g.IsNull() ||
        g.GetTypeId() != NodeType::Variable)
        return SCGObject();
    // A curve follows one equation: a second is refused before the curve
    // takes its definition.
    if (!CanAdd(SCGObject(new SymFunctionEquation(curve.Get(), f, g)).Get()))
        return SCGObject();
    // A graph's variable is the coordinate X, a polar graph's the angle T,
    // whatever the user typed.
    SymScalar own = CurveCoordinate(graph != nullptr ? u"X" : u"T");
    SymScalar ff = f;
    try {
        // The coordinate first: the expressions then share the node the
        // variable engine already holds for it, which the curve evaluates.
        variableEngine.ConsolidateExpression(own);
        ff.MakeUnique();
        ff.ReevaluateNumeric();
        ff = InCurveCoordinate(ff.SubstituteVariable(g, own, true), own);
        variableEngine.ConsolidateExpression(ff);
        if (graph != nullptr)
            graph->SetDefinition(own, ff);
        else
            polar->SetDefinition(own, ff);
    } catch (...) {
        // An expression too large to work with changes nothing.
        return SCGObject();
    }
    return AdoptValueEdge(new SymFunctionEquation(curve.Get(), ff, own), ok);
}

SCGObject FigureEngine::AddParametricEquations(const SCGObject& curve, const SymScalar& x, const SymScalar& y,
                                               const SymScalar& t, bool& ok)
{
    ok = false;
    auto* parametric = IsLive(curve) ? dynamic_cast<SymGDraggableParametricCurve*>(curve.Get()) : nullptr;
    if (parametric == nullptr || !IsCurveExpression(x) || !IsCurveExpression(y) || t.IsNull() ||
        t.GetTypeId() != NodeType::Variable)
        return SCGObject();
    if (!CanAdd(SCGObject(new SymParametricEquations(parametric, x, y, t)).Get()))
        return SCGObject();
    SymScalar T = CurveCoordinate(u"T");
    SymScalar xx = x, yy = y;
    try {
        variableEngine.ConsolidateExpression(T);
        xx.MakeUnique();
        yy.MakeUnique();
        xx = InCurveCoordinate(xx.SubstituteVariable(t, T, true), T);
        yy = InCurveCoordinate(yy.SubstituteVariable(t, T, true), T);
        variableEngine.ConsolidateExpression(xx);
        variableEngine.ConsolidateExpression(yy);
        xx.ReevaluateNumeric();
        yy.ReevaluateNumeric();
        parametric->SetCurve(xx, yy, T);
    } catch (...) {
        return SCGObject();
    }
    return AdoptValueEdge(new SymParametricEquations(parametric, xx, yy, T), ok);
}

bool FigureEngine::SetFunctionDefinition(const SCGObject& function, const SymScalar& expression, SCReal start,
                                         SCReal end)
{
    auto* graph = IsLive(function) ? dynamic_cast<SymGFunction*>(function.Get()) : nullptr;
    auto* locus = IsLive(function) ? dynamic_cast<SymGAbstractLocus*>(function.Get()) : nullptr;
    if ((graph == nullptr && locus == nullptr) || !IsCurveExpression(expression) || !IsFiniteReal(start) ||
        !IsFiniteReal(end) || (locus != nullptr && expression.GetTypeId() != NodeType::Variable))
        return false;
    RevertTrial();
    if (graph != nullptr) {
        try {
            graph->SetExpression(expression);
        } catch (...) {
            // An expression too large to work with changes nothing.
            return false;
        }
        graph->SetParameterRange(start, end);
        graph->BindValueVariables(variableEngine);
    } else {
        // A locus's definition is the variable it is traced over.
        locus->SetSymCurve(SymParametricCurve(locus->GetSymX(), locus->GetSymY(), expression));
        locus->bound = SCGObject();
        locus->SetSymbolicValue(expression);
        locus->SetParameterRange(start, end);
        locus->BindValueVariables(variableEngine);
    }
    graph_changed = 1;
    return true;
}

// ---- loci and envelopes ------------------------------------------------------------

SCGObject FigureEngine::AdoptLocus(gobject* locus, gobject* traced)
{
    const SCGObject handle(locus);
    if (variableEngineStale)
        RebuildVariableEngine();
    locus->BindValueVariables(variableEngine);
    RevertTrial();
    if (!AddObject(locus))
        return SCGObject();
    InsertObject(new gdependency(traced, locus));
    variablesChanged = true;
    return handle;
}

namespace {
bool IsLocusDomain(const SymScalar& t, SCReal start, SCReal end)
{
    return !t.IsNull() && t.GetTypeId() == NodeType::Variable && IsFiniteReal(start) && IsFiniteReal(end);
}
}  // namespace

SCGObject FigureEngine::AddLocus(const SCGObject& traced, const SymScalar& t, SCReal start, SCReal end)
{
    if (!IsLive(traced) || !IsPointObject(traced.Get()) || !IsLocusDomain(t, start, end))
        return SCGObject();
    return AdoptLocus(new SymGLocus(GetSymbolicContext(), traced.Get(), t, start, end), traced.Get());
}

SCGObject FigureEngine::AddEnvelope(const SCGObject& traced, const SymScalar& t, SCReal start, SCReal end)
{
    if (!IsLive(traced) || !IsStraightObject(traced.Get()) || !IsLocusDomain(t, start, end))
        return SCGObject();
    return AdoptLocus(new SymGEnvelope(GetSymbolicContext(), traced.Get(), t, start, end), traced.Get());
}

SCGObject FigureEngine::AddCircleEnvelope(const SCGObject& circle, const SymScalar& t, int branch, SCReal start,
                                          SCReal end)
{
    if (!IsLive(circle) || !IsCircleObject(circle.Get()) || (branch != 0 && branch != 1) ||
        !IsLocusDomain(t, start, end))
        return SCGObject();
    // Branch 1 is the point on the negative side of the characteristic line.
    return AdoptLocus(
        new SymGCircleEnvelope(GetSymbolicContext(), circle.Get(), t, start, end, branch == 1 ? -1 : 1),
        circle.Get());
}
