// Curves derived from other objects: the locus of a point, the envelope of
// a straight object or of a circle (two branches) while a variable runs over
// a domain; a curve approximation between two parameters of a curve; the
// arc of a circle or conic between two points on it. Each is one step under
// its label; an equivalent locus already in the figure is shown and takes
// the new domain instead. A facade call that makes nothing leaves the step
// uncommitted.
#include <cmath>

#include <wx/intl.h>

#include "operations/vxDocOperationSteps.h"
#include "operations/vxExpressionUtilities.h"
#include "engine/graph/ConicVertices.h"
#include "items/vxArc.h"
#include "items/vxFunction.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"

namespace {

bool IsCircle(const SCGObject& o) { return o.Get() != nullptr && o->GetTypeId() == GType::Circle; }

bool IsPointOrStraight(const SCGObject& o)
{
    if (o.Get() == nullptr)
        return false;
    const int t = o->GetTypeId();
    // 12 is the straight kind the planner keeps beside lines, segments and vectors.
    return t == GType::Point || t == GType::Line || t == GType::Segment || t == 12 || t == GType::Vector;
}

// The variable's range, smaller end first, and the container told.
void SetVariableRange(vxDoc& doc, const SymScalar& x, SCReal start, SCReal end)
{
    const std::u16string name = x.ToLinearText(15);
    auto& entries = doc.GetVariables().entries;
    const auto it = entries.find(name);
    if (it == entries.end())
        return;
    const bool ordered = start.value <= end.value;
    it->second.minimum = ordered ? start : end;
    it->second.maximum = ordered ? end : start;
    doc.GetVariables().ApplyOne(name);
}

// The locus takes the domain in a "Set Curve Parameters" step of its own;
// false (no step) when it has it already or the engine refuses it.
bool SetLocusDomain(vxDoc& doc, vxLocus& locus, const SymScalar& x, SCReal start, SCReal end)
{
    if (locus.GetDomainStart().value == start.value && locus.GetDomainEnd().value == end.value)
        return false;
    vxDocUndo undo(&doc, wxGetTranslation("Set Curve Parameters"));
    if (!doc.GetFigureEngine()->SetFunctionDefinition(locus.GetEngineObject(), x, start, end))
        return false;
    locus.SetDomain(start, end);
    SetVariableRange(doc, x, start, end);
    doc.UpdateAllViews();
    doc.InvalidateCurveCaches();
    doc.Modify(true);
    undo.Commit();
    return true;
}

// The equivalent locus, shown and (when asked) given the domain.
vxItemWeak ShowEquivalentLocus(vxDoc& doc, const vxItemWeak& found, const SymScalar& x, SCReal start, SCReal end,
                               bool update)
{
    doc.SetItemHidden(found, false);
    if (update)
        if (const vxLockedItem<vxLocus> locus(found); locus)
            SetLocusDomain(doc, *locus.item, x, start, end);
    return found;
}

// The point of the curve at the parameter; false when it has none there.
bool PositionAt(const SCGObject& curve, SCReal t, s_point& out)
{
    return curve.Get() != nullptr && CurvePointAt(curve.Get(), t, &out) && std::isfinite(out.x.value) &&
           std::isfinite(out.y.value);
}

// The engine object of the given point, or of a new point on the curve's
// place at the parameter (kept in the figure even when the operation goes
// no further).
vxItemWeak EndPoint(vxDoc& doc, const vxItemWeak& given, const SCGObject& curve, SCReal t)
{
    if (GetWeakItemEngineObject(given).Get() != nullptr)
        return given;
    s_point at;
    if (!PositionAt(curve, t, at))
        return vxItemWeak();
    return doc.AddPointAtPosition(at, SCReal(0.0));
}

} // namespace

vxItemWeak vxDoc::AddLocus(const vxItemWeak& traced, const SymScalar& given, SCReal start, SCReal end, bool setRange)
{
    const vxItemShared item = traced.lock();
    const SCGObject object = item ? item->GetEngineObject() : SCGObject();
    if (object.Get() == nullptr || given.IsNull())
        return vxItemWeak();
    // The curve runs over the figure's variable of that name: over a
    // variable of its own it would trace a single point (the traced point
    // moves with the figure's), and a figure read back would share it anyway.
    SymScalar x = given;
    if (GetFigureEngine()->variableEngineStale)
        GetFigureEngine()->RebuildVariableEngine();
    GetFigureEngine()->variableEngine.ConsolidateExpression(x);
    if (IsCircle(object)) {
        vxDocUndo undo(this, wxGetTranslation("Add Locus"));
        vxDocResolveConstraints hold(this);
        // Both branches there: both take the domain.
        bool update = true;
        for (int kind : {0, 1}) {
            FindEquivalentLocusVisitor search(this, object, x, kind);
            WalkItems(search, 0);
            update = update && !search.GetFoundEquivalentItem().expired();
        }
        const vxItemWeak first = AddCircleEnvelopeBranch(traced, x, 0, start, end, update);
        const vxItemWeak second = AddCircleEnvelopeBranch(traced, x, 1, start, end, update);
        const vxItemWeak result = second.expired() ? first : second;
        if (!result.expired())
            undo.Commit();
        return result;
    }
    if (!IsPointOrStraight(object))
        return vxItemWeak();
    FindEquivalentLocusVisitor search(this, object, x, -1);
    WalkItems(search, 0);
    if (const vxItemWeak found = search.GetFoundEquivalentItem(); !found.expired())
        return ShowEquivalentLocus(*this, found, x, start, end, true);
    vxDocUndo undo(this, wxGetTranslation("Add Locus"));
    vxDocResolveConstraints hold(this);
    FigureEngine& engine = *GetFigureEngine();
    const SCGObject locus = object->GetTypeId() == GType::Point ? engine.AddLocus(object, x, start, end)
                                                                 : engine.AddEnvelope(object, x, start, end);
    if (locus.Get() == nullptr || !GetItemSet())
        return vxItemWeak();
    // Drawn just below what it traces.
    const vxItemShared made = AddItem(std::make_shared<vxLocus>(locus, start, end), traced);
    Modify(true);
    if (setRange)
        SetVariableRange(*this, x, start, end);
    undo.Commit();
    return made;
}

vxItemWeak vxDoc::AddCircleEnvelopeBranch(const vxItemWeak& circle, const SymScalar& x, int locusKind, SCReal start,
                                          SCReal end, bool update)
{
    if (locusKind != 0 && locusKind != 1)
        return vxItemWeak();
    const SCGObject object = GetWeakItemEngineObject(circle);
    if (!IsCircle(object) || x.IsNull())
        return vxItemWeak();
    FindEquivalentLocusVisitor search(this, object, x, locusKind);
    WalkItems(search, 0);
    if (const vxItemWeak found = search.GetFoundEquivalentItem(); !found.expired())
        return ShowEquivalentLocus(*this, found, x, start, end, update);
    vxDocUndo undo(this, wxGetTranslation("Add Locus"));
    vxDocResolveConstraints hold(this);
    const SCGObject branch = GetFigureEngine()->AddCircleEnvelope(object, x, locusKind, start, end);
    if (branch.Get() == nullptr || !GetItemSet())
        return vxItemWeak();
    const auto locus = std::make_shared<vxLocus>(branch, start, end);
    locus->SetBranch(locusKind);
    AddItem(locus);
    Modify(true);
    undo.Commit();
    return locus;
}

vxItemWeak vxDoc::AddCurveApproximation(const vxItemWeak& curve, SCReal start, SCReal end, const SymScalar& count,
                                        const vxItemWeak& startPoint, const vxItemWeak& endPoint)
{
    const SCGObject object = GetWeakItemEngineObject(curve);
    if (object.Get() == nullptr || !GetItemSet())
        return vxItemWeak();
    vxDocUndo undo(this, wxGetTranslation("Add Curve Approximation"));
    vxDocResolveConstraints hold(this);
    const vxItemWeak first = EndPoint(*this, startPoint, object, start);
    const vxItemWeak last = EndPoint(*this, endPoint, object, end);
    const SCGObject a = GetWeakItemEngineObject(first), b = GetWeakItemEngineObject(last);
    if (a.Get() == nullptr || b.Get() == nullptr)
        return vxItemWeak();
    FigureEngine& engine = *GetFigureEngine();
    bool ok = false;
    StartRecordingCreatedItems();
    const SCGObject approximation = engine.AddCurveApproximation(object, count, a, b, ok);
    const vxItemWeakList created = StopRecordingCreatedItems();
    if (approximation.Get() == nullptr || !ok)
        return vxItemWeak();
    bool counted = false;
    const SCGObject countEdge = engine.AddCountConstraint(approximation, count, counted);
    const auto made = std::make_shared<vxCurveApproximation>(approximation, countEdge, count, curve, start, end,
                                                             startPoint, endPoint);
    AddItem(made);
    made->CreateLabelBehavior(made);
    // The vertex list runs from the start point over the inner points the
    // engine made to the end point (an open approximation).
    vxItemWeakList vertices{first}, sides;
    for (const vxItemWeak& c : created) {
        const vxItemShared shared = c.lock();
        if (dynamic_cast<vxPoint*>(shared.get()) != nullptr)
            vertices.push_back(c);
        else if (shared)
            sides.push_back(c);
    }
    if (a.Get() != b.Get())
        vertices.push_back(last);
    made->Vertices() = vertices;
    made->Sides() = sides;
    // The vertex points are drawn above the polyline.
    for (const vxItemWeak& c : created)
        if (dynamic_cast<vxPoint*>(c.lock().get()) != nullptr)
            MoveInDrawOrder(c, 0, 1);
    Modify(true);
    undo.Commit();
    return made;
}

vxItemWeak vxDoc::AddArc(const vxItemWeak& curve, SCReal start, SCReal end, vxItemWeak& startPoint,
                         vxItemWeak& endPoint)
{
    const vxItemShared item = curve.lock();
    const SCGObject object = item ? item->GetEngineObject() : SCGObject();
    if (object.Get() == nullptr || !GetItemSet())
        return vxItemWeak();
    vxDocUndo undo(this, wxGetTranslation("Add Arc"));
    vxDocResolveConstraints hold(this);
    if (startPoint.expired())
        startPoint = EndPoint(*this, startPoint, object, start);
    if (endPoint.expired())
        endPoint = EndPoint(*this, endPoint, object, end);
    const int kind = item->GetDisplayKind();
    const bool visible = item->GetDisplayProperties().GetVisible(kind);
    AddIncidence(startPoint, curve);
    AddIncidence(endPoint, curve);
    // An incidence shows what it ties; a hidden curve stays hidden.
    if (item->GetDisplayProperties().GetVisible(kind) != visible)
        SetItemHidden(curve, !visible);
    const SCGObject a = GetWeakItemEngineObject(startPoint), b = GetWeakItemEngineObject(endPoint);
    if (a.Get() == nullptr || b.Get() == nullptr)
        return vxItemWeak();
    FigureEngine& engine = *GetFigureEngine();
    bool ok = false;
    const SCGObject arc = engine.AddArc(object, ok);
    if (arc.Get() == nullptr || !ok)
        return vxItemWeak();
    engine.AddCurveApproximationPoint(a, arc, 0);
    engine.AddCurveApproximationPoint(b, arc, -1);
    const vxItemShared made = AddItem(std::make_shared<vxArc>(arc, curve, startPoint, endPoint));
    MoveInDrawOrder(startPoint, 0, 1);
    MoveInDrawOrder(endPoint, 0, 1);
    Modify(true);
    undo.Commit();
    return made;
}
