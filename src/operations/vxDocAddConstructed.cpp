// Adding conics, circles, polygons, regular polygons, segments, vectors,
// angle constraints, traces, tangents and the point tool's points: each one
// step under its label, an equivalent item already in the figure answered
// (shown) instead of a second one.
#include <cmath>

#include <wx/intl.h>

#include "operations/vxDocOperationSteps.h"
#include "operations/vxExpressionUtilities.h"
#include "document/vxLine.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Vertices.h"
#include "items/vxAngle.h"
#include "items/vxCircle.h"
#include "items/vxEnvelope.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"
#include "numeric/LinePlacement.h"
#include "numeric/s_line.h"

namespace {

// An empty handle matches no type, so callers can pass an item's engine object without testing it
// first.
bool IsType(const SCGObject& object, int type) { return object.Get() != nullptr && object->GetTypeId() == type; }

// One step and hold round make(), which answers the engine object or null;
// item(object) makes the item on it.
template <class Make, class Item>
vxItemWeak AddShape(vxDoc& doc, const char* label, Make make, Item item)
{
    // The step opens before the constraint hold, so on every way out, early returns included, the
    // hold ends first and the step last.
    vxDocUndo undo(&doc, wxGetTranslation(label));
    vxDocResolveConstraints hold(&doc);
    const SCGObject object = make(*doc.GetFigureEngine());
    // Returning here skips Commit, so a shape the engine refused leaves no step behind.
    if (object.Get() == nullptr || doc.GetItemSet() == nullptr)
        return vxItemWeak();
    const vxItemShared made = doc.AddItem(item(object));
    doc.Modify(true);
    undo.Commit();
    return made;
}

// Angles below this (radians) count as parallel: numeric lines never meet
// at exactly 0 or pi.
constexpr double kParallelAngle = 1e-9;

// Compares the directions of the normals, so lines facing opposite ways count as parallel too.
// Normals (1, 0) and (0, 1) give cross 1 and dot 0, an angle of pi/2: not parallel. Normals (1, 0)
// and (-2, 0) give cross 0 and dot -2, an angle of pi: parallel. The length of the normals doesn't
// matter to atan2.
bool AreParallel(const s_line& a, const s_line& b)
{
    const double cross = a.normal.x.value * b.normal.y.value - a.normal.y.value * b.normal.x.value;
    const double dot = a.normal.x.value * b.normal.x.value + a.normal.y.value * b.normal.y.value;
    return std::fabs(std::atan2(cross, dot)) < kParallelAngle ||
           std::fabs(std::fabs(std::atan2(cross, dot)) - M_PI) < kParallelAngle;
}

} // namespace

vxItemWeak vxDoc::AddAngleConstraint(const ktAngleQuadrant& quadrant, const vxItemWeak& a, const vxItemWeak& b,
                                     const vxValue& value)
{
    // Works on a copy marked as an angle; the caller's value stays unchanged, and the copy is what
    // the new item keeps.
    vxValue angle = value;
    angle.SetIsAngle(true);
    const SymExpression e = angle.GetExpression(0);
    vxItemWeak found;
    std::vector<vxItemShared> locked;
    // A value that is not a scalar stops here before the items are even looked at, and found is
    // then still empty. When GoesOn stops the operation, found holds whatever it answered.
    if (e.GetKind() != SymExpressionKind::Scalar ||
        !vxDocSteps::GoesOn(
            *this, {a, b}, vxDocSteps::Selection(a, b, vxSelectionType::IsTwoLines),
            [this, &quadrant](const std::vector<vxItemShared>& l) {
                return FindEquivalentAngleVisitor(this, quadrant, l[0]->GetEngineObject(), l[1]->GetEngineObject());
            },
            found, locked))
        return found;
    // The direction signs below need numeric lines, so an item that is not a vxLine ends the
    // operation before a step is opened.
    auto* first = dynamic_cast<vxLine*>(locked[0].get());
    auto* second = dynamic_cast<vxLine*>(locked[1].get());
    if (first == nullptr || second == nullptr)
        return vxItemWeak();
    const SymScalar v = e.AsSymScalar();
    return vxDocSteps::AddRelation(*this, "Add Angle Constraint", [&]() -> vxItemShared {
        int s0 = 0, s1 = 0;
        // The signs come from where the two lines stand now and the chosen quadrant, and the
        // engine needs them to know which of the angles between the lines is meant.
        quadrant.GetDirectionSigns(first->GetNumericLine(), second->GetNumericLine(), s0, s1);
        SetDegreeVariableRange(v);
        bool ok = false;
        const SCGObject edge =
            GetFigureEngine()->AddAngle(locked[0]->GetEngineObject(), locked[1]->GetEngineObject(), v, ok, s0, s1);
        // A null item tells AddRelation that the engine did not take the constraint.
        if (!ok || edge.Get() == nullptr)
            return nullptr;
        return std::make_shared<vxAngleConstraint>(quadrant, edge, locked[0], locked[1], angle);
    });
}

vxItemWeak vxDoc::AddCentralConic(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c, int kind)
{
    // Kind 0 is the ellipse and 1 the hyperbola; another value is refused before anything is
    // searched or changed.
    if (kind != 0 && kind != 1)
        return vxItemWeak();
    vxSelectionType type;
    FindSelectionTypeOfTriple(type, a, b, c);
    vxItemWeak found;
    std::vector<vxItemShared> locked;
    if (!vxDocSteps::GoesOn(
            *this, {a, b, c}, type.Has(16),
            [this, kind](const std::vector<vxItemShared>& l) {
                // The kind takes part in the search together with the three objects, since the
                // same three points can carry an ellipse or a hyperbola.
                return FindEquivalentConicVisitor(this, l[0]->GetEngineObject(), l[1]->GetEngineObject(),
                                                  l[2]->GetEngineObject(), kind);
            },
            found, locked))
        return found;
    return AddShape(
        *this, kind == 0 ? "Add Ellipse" : "Add Hyperbola",
        [&](FigureEngine& engine) {
            // Capturing locked by reference works because AddShape runs this before it returns.
            // The order of the three items is the order the engine gets them in.
            return engine.AddCentralConic(locked[0]->GetEngineObject(), locked[1]->GetEngineObject(),
                                          locked[2]->GetEngineObject(), kind, false);
        },
        [](const SCGObject& o) { return std::make_shared<vxConic>(o); });
}

vxItemWeak vxDoc::AddEllipse(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c)
{
    return AddCentralConic(a, b, c, 0);
}

vxItemWeak vxDoc::AddHyperbola(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c)
{
    return AddCentralConic(a, b, c, 1);
}

vxItemWeak vxDoc::AddParabola(const vxItemWeak& vertex, const vxItemWeak& focus)
{
    vxItemWeak found;
    std::vector<vxItemShared> locked;
    // The order matters: the vertex goes first and the focus second, both in the search and in the
    // engine call below.
    if (!vxDocSteps::GoesOn(*this, {vertex, focus}, vxDocSteps::Selection(vertex, focus, vxSelectionType::IsTwoPoints),
                            vxDocSteps::On2<FindEquivalentConicVisitor>(this), found, locked))
        return found;
    return AddShape(
        *this, "Add Parabola",
        [&](FigureEngine& engine) {
            return engine.AddParabola(locked[0]->GetEngineObject(), locked[1]->GetEngineObject(), false);
        },
        [](const SCGObject& o) { return std::make_shared<vxConic>(o); });
}

vxItemWeak vxDoc::AddCircle(const vxItemWeak& centre, const vxItemWeak& rim)
{
    vxItemWeak found;
    std::vector<vxItemShared> locked;
    if (!vxDocSteps::GoesOn(*this, {centre, rim}, vxDocSteps::Selection(centre, rim, vxSelectionType::IsTwoPoints),
                            vxDocSteps::On2<FindEquivalentCircleVisitor>(this), found, locked))
        return found;
    // Reached when GoesOn found nothing to answer with, so locked holds the centre at 0 and the
    // rim point at 1, and keeps both items alive during the step.
    return AddShape(
        *this, "Add Circle",
        [&](FigureEngine& engine) {
            return engine.AddCircle(locked[0]->GetEngineObject(), locked[1]->GetEngineObject(), false);
        },
        [](const SCGObject& o) { return std::make_shared<vxCircle>(o); });
}

namespace {

// The two items locked when both stand on engine points; found holds the
// segment or vector already on them (either order), shown.
std::vector<vxItemShared> LockPointPair(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b, vxItemWeak& found)
{
    std::vector<vxItemShared> locked = vxDocSteps::Lock({a, b});
    // An empty result means the pair was refused. Callers test it before found, because both cases
    // end with returning found, which is empty here.
    if (locked.empty() || !IsType(locked[0]->GetEngineObject(), GType::Point) ||
        !IsType(locked[1]->GetEngineObject(), GType::Point))
        return {};
    found = doc.FindEquivalentLineSegment(locked[0]->GetEngineObject(), locked[1]->GetEngineObject());
    // This happens before the callers open a step of their own, so showing an existing segment is
    // not part of an "Add" step.
    if (!found.expired())
        doc.SetItemHidden(found, false);
    return locked;
}

} // namespace

vxItemWeak vxDoc::AddVector(const vxItemWeak& start, const vxItemWeak& end)
{
    vxItemWeak found;
    const std::vector<vxItemShared> locked = LockPointPair(*this, start, end, found);
    // Covers two outcomes: a refused pair answers an empty item, an occupied pair the item already
    // there. As either order matches, asking for B to A where A to B exists answers the existing
    // one.
    if (locked.empty() || !found.expired())
        return found;
    return AddShape(
        *this, "Add Vector",
        [&](FigureEngine& engine) {
            return engine.AddVector(locked[0]->GetEngineObject(), locked[1]->GetEngineObject(), false);
        },
        [](const SCGObject& o) { return std::make_shared<vxVector>(o); });
}

vxItemWeak vxDoc::AddLineSegment(const vxItemWeak& a, const vxItemWeak& b)
{
    vxItemWeak found;
    const std::vector<vxItemShared> locked = LockPointPair(*this, a, b, found);
    if (locked.empty() || !found.expired())
        return found;
    // Does not go through AddShape, because AddLineSegmentItem makes the item for the engine
    // segment and the commit depends on whether it succeeded.
    vxDocUndo undo(this, wxGetTranslation("Add Line Segment"));
    vxDocResolveConstraints hold(this);
    const SCGObject segment =
        GetFigureEngine()->AddSegment(locked[0]->GetEngineObject(), locked[1]->GetEngineObject(), false);
    if (segment.Get() == nullptr)
        return vxItemWeak();
    const vxItemWeak made = AddLineSegmentItem(segment, {});
    // A step left open with a change in it would be taken back when it
    // ends; nested in the line tool's own step it records nothing itself.
    if (!made.expired())
        undo.Commit();
    return made;
}

vxItemWeak vxDoc::AddPolygonFromSelection(const vxItemWeakList& items)
{
    vxDocUndo undo(this, wxGetTranslation("Add Polygon"));
    vxDocResolveConstraints hold(this);
    bool ok = false;
    // Selected points bound the polygon in their order; without such points
    // the selected arcs and segments bound it end to end.
    FigureEngine& engine = *GetFigureEngine();
    // The second argument picks the way of building: 0 when the engine says the selected points
    // will do, otherwise 1 for the arcs and segments.
    const SCGObject polygon = engine.MakePolygon(ok, engine.CanMakePolygon(0) ? 0 : 1);
    if (!ok || polygon.Get() == nullptr || GetItemSet() == nullptr)
        return vxItemWeak();
    (void)items;
    const vxItemShared made = AddItem(std::make_shared<vxPolygon>(polygon));
    Modify(true);
    undo.Commit();
    return made;
}

vxItemWeak vxDoc::AddNgon(const vxItemWeak& centre, const vxItemWeak& vertex, const SymScalar& count,
                          const vxItemWeakList& storedPoints)
{
    int n = 0;
    // Only the success of CurveCount matters here; n is not read again, and the engine gets the
    // symbolic count itself, so the count can remain an expression.
    if (count.IsNull() || !FigureEngine::CurveCount(count, n))
        return vxItemWeak();
    const std::vector<vxItemShared> locked = vxDocSteps::Lock({centre, vertex});
    if (locked.empty() || !vxDocSteps::Selection(centre, vertex, vxSelectionType::IsTwoPoints))
        return vxItemWeak();
    // An n-gon already on the two points is answered as it is, hidden or not.
    FindEquivalentNgonVisitor search(this, locked[0]->GetEngineObject(), locked[1]->GetEngineObject());
    WalkItems(search, 0);
    // Unlike most additions here the search does not go through ShowEquivalent, and it runs before
    // the step opens, so an answered n-gon changes nothing.
    if (const vxItemWeak found = search.GetFoundEquivalentItem(); !found.expired())
        return found;
    vxDocUndo undo(this, wxGetTranslation("Add N-gon"));
    vxDocResolveConstraints hold(this);
    FigureEngine& engine = *GetFigureEngine();
    bool ok = false;
    // Recording spans just the engine call, so that the items created during it can be found again
    // and moved in the draw order further down.
    StartRecordingCreatedItems();
    SCGObject ngon;
    if (!storedPoints.empty()) {
        FigureEngine::NgonState state;
        state.vertex = locked[1]->GetEngineObject();
        // Stored points are numbered from 0, so five of them make both highestCreated and last 4.
        // The points themselves are tied to the n-gon later, once its item exists.
        state.highestCreated = static_cast<int>(storedPoints.size()) - 1;
        state.last = state.highestCreated;
        ngon = engine.AddNgonFrom(locked[0]->GetEngineObject(), count, state, ok);
    } else {
        ngon = engine.AddNgon(locked[0]->GetEngineObject(), locked[1]->GetEngineObject(), count, ok);
    }
    // Stopped before the result is tested, so that a failed build does not leave the recording
    // switched on.
    const vxItemWeakList made = StopRecordingCreatedItems();
    if (ngon.Get() == nullptr || !ok || GetItemSet() == nullptr)
        return vxItemWeak();
    bool counted = false;
    const SCGObject countEdge = engine.AddCountConstraint(ngon, count, counted);
    const auto item = std::make_shared<vxNgon>(ngon, countEdge, count, locked[0], locked[1]);
    AddItem(item);
    // The index is the place in the stored list, not a running count: with entry 1 lacking an
    // engine object, the others are still tied as 0 and 2.
    for (std::size_t i = 0; i < storedPoints.size(); ++i)
        if (const SCGObject p = GetWeakItemEngineObject(storedPoints[i]); p.Get() != nullptr)
            engine.AddNgonPoint(p, ngon, static_cast<int>(i));
    // The item is handed its own shared pointer, so it has to be owned by one already, which
    // make_shared above saw to.
    item->CreateLabelBehavior(item);
    // The vertices are drawn over the n-gon.
    for (const vxItemWeak& weak : made)
        if (std::dynamic_pointer_cast<vxPoint>(weak.lock()))
            MoveInDrawOrder(weak, 0, 1);
    Modify(true);
    undo.Commit();
    return item;
}

vxItemWeak vxDoc::AddNgonFromPoints(const vxItemWeak& centre, const vxItemWeak& vertex, const SymScalar& count)
{
    // The empty list selects the branch of AddNgon that builds from the vertex point instead of
    // from a stored state.
    return AddNgon(centre, vertex, count, {});
}

vxItemWeak vxDoc::AddAngleBisector(const vxItemWeak& first, const vxItemWeak& second, const ktAngleQuadrant& quadrant)
{
    // Declared outside the inner block, so it outlasts both the undo step and the constraint hold,
    // which end with that block. The result is returned after that.
    const vxDocSymbolicUpdateHold busy(this);
    vxItemWeak result;
    {
        vxDocUndo undo(this, wxGetTranslation("Add Angle Bisector"));
        vxDocResolveConstraints hold(this);
        const auto l1 = std::dynamic_pointer_cast<vxLine>(first.lock());
        const auto l2 = std::dynamic_pointer_cast<vxLine>(second.lock());
        // Parallel lines keep the default line: the constraint places it.
        s_line bisector;
        if (l1 && l2) {
            const s_line a = l1->GetNumericLine(), b = l2->GetNumericLine();
            int status = 1;
            const s_point meet = IntersectLines(a, b, &status, s_vector(SCReal(0.0), SCReal(0.0)));
            // Both tests are needed: status 0 says a meeting point was computed, while nearly
            // parallel lines could meet so far away that the point is of no use.
            if (status == 0 && !AreParallel(a, b)) {
                int s1 = 1, s2 = 1;
                quadrant.GetDirectionSigns(a, b, s1, s2);
                // The sum of two equally long normals is the normal of a bisector, and the signs
                // choose which of the two. With a the x-axis, normal (0, 1), b the y-axis, normal
                // (1, 0), and both signs 1, the sum is (1, 1), which gives the line y = -x; with
                // s2 = -1 it is (1, -1), giving y = x.
                const double nx = s1 * b.normal.x.value + s2 * a.normal.x.value;
                const double ny = s1 * b.normal.y.value + s2 * a.normal.y.value;
                const double n = std::hypot(nx, ny);
                // Normals that cancel out have no direction to divide by; the default line then
                // stays, as for parallel lines.
                if (n > 0)
                    bisector = s_line::FromNormalAndPoint(s_vector(SCReal(nx / n), SCReal(ny / n)),
                                                          s_vector(meet.x, meet.y));
            }
        }
        const vxItemWeak line = l1 && l2 ? AddLineInfinite(bisector, {}) : vxItemWeak();
        // The line counts as a bisector only with its constraint. If that fails, the line is
        // removed again and the step is not committed.
        if (!line.expired() && !AddAngleBisectorConstraint(first, second, line, quadrant).expired()) {
            result = line;
            undo.Commit();
        } else {
            vxDocSteps::RemoveMadeObject(*this, line);
        }
    }
    return result;
}

vxItemWeak vxDoc::AddTrace(const SymScalar& parameter, SCReal start, SCReal end, SCReal steps,
                           const vxItemWeakList& items, bool setRange)
{
    if (parameter.IsNull())
        return vxItemWeak();
    FindEquivalentEnvelopeVisitor search(this, parameter, items);
    // An equivalent trace is answered before the step opens, and setRange then has no effect on
    // the variable.
    if (const vxItemWeak found = vxDocSteps::ShowEquivalent(*this, search); !found.expired())
        return found;
    vxDocUndo undo(this, wxGetTranslation("Add Trace"));
    vxItemShared made;
    if (GetItemSet() != nullptr) {
        vxItemWeakList alive;
        // Items that have gone since the list was made are left out, so the trace starts with
        // living ones only.
        for (const vxItemWeak& item : items)
            if (!item.expired())
                alive.push_back(item);
        made = AddItem(std::make_shared<vxEnvelope>(parameter, start, end, steps, alive));
        Modify(true);
    }
    if (setRange) {
        const std::u16string name = parameter.ToLinearText(15);
        vxVariable known;
        // Looked up first because FindOrInsert would add an entry for an unknown name. A parameter
        // whose text names no known variable leaves the table alone.
        if (variables_.LookupVariable(name, known)) {
            vxVariable& entry = variables_.FindOrInsert(name);
            // The range is put in ascending order: start 5 and end 2 give minimum 2 and maximum 5.
            // The trace itself keeps 5 and 2 as given.
            entry.minimum = start.value <= end.value ? start : end;
            entry.maximum = start.value <= end.value ? end : start;
            // Runs after both limits are written, so that the new range is applied as a whole.
            variables_.ApplyOne(name);
            Modify(true);
        }
    }
    undo.Commit();
    return made;
}

vxItemWeak vxDoc::AddTraceOfSelection(const SymScalar& parameter, SCReal start, SCReal end, SCReal steps,
                                      bool setRange)
{
    vxItemWeakList items;
    // Without a selection there is nothing to trace, so AddTrace is not called and no step is
    // opened.
    if (!GetSelectedItems(items) || items.empty())
        return vxItemWeak();
    return AddTrace(parameter, start, end, steps, items, setRange);
}

vxItemWeak vxDoc::AddTangentToCurve(const vxItemWeak& point, const vxItemWeak& curve)
{
    const vxDocSymbolicUpdateHold busy(this);
    vxItemWeak result;
    {
        const vxItemShared curveItem = curve.lock();
        vxItemShared pointItem = point.lock();
        vxDocUndo undo(this, wxGetTranslation("Add Tangent to Curve"));
        vxDocResolveConstraints hold(this);
        const SCGObject object = curveItem ? curveItem->GetEngineObject() : SCGObject();
        // Without an engine point to touch at, one is made at the position the curve reports and
        // tied to the curve. A curve that reports no position clears pointItem, which skips all
        // the work below.
        if (object.Get() != nullptr && !IsType(pointItem ? pointItem->GetEngineObject() : SCGObject(), GType::Point)) {
            s_point at;
            if (curveItem->GetPosition(at)) {
                pointItem = AddPointAtPosition(at, SCReal(0.0)).lock();
                if (pointItem)
                    AddIncidence(pointItem, curveItem);
            } else {
                pointItem.reset();
            }
        }
        if (pointItem && object.Get() != nullptr && IsType(pointItem->GetEngineObject(), GType::Point)) {
            const s_point p = pointItem->GetEngineObject()->as_point();
            const s_vector pv(p.x, p.y);
            vxItemWeak line;
            const int type = object->GetTypeId();
            if (type == GType::Circle || type == GType::CentralConic) {
                const s_point c = type == GType::Circle ? object->as_circle().center
                                                       : static_cast<const gellipse&>(*object).conic.center;
                // The line from the centre to the point serves as the normal. On a circle round
                // (0, 0) with the point (3, 4) that is (3, 4), giving 3x + 4y = 25, the exact
                // tangent. On an ellipse it is in general only a starting position, and the
                // tangency constraint has to do the rest.
                const s_vector normal(SCReal(p.x.value - c.x.value), SCReal(p.y.value - c.y.value));
                // A point on the centre gives a zero normal and so no line; the result stays
                // empty.
                if (std::hypot(normal.x.value, normal.y.value) > 0) {
                    line = AddLineInfinite(s_line::FromNormalAndPoint(normal, pv), {});
                    if (!line.expired()) {
                        AddIncidence(pointItem, line);
                        AddTangency(curveItem, line, pointItem);
                    }
                }
            } else if (type == 18 || type == 19 || (type >= 22 && type <= 26)) {
                FindEquivalentIncidenceVisitor search(this, pointItem->GetEngineObject(), object);
                // The point is tied to the curve only if it is not already, as it will be when it
                // was made above.
                if (vxDocSteps::ShowEquivalent(*this, search).expired())
                    AddIncidence(pointItem, curveItem);
                // The line starts horizontal, normal (0, 1), through the point whatever the slope
                // of the curve there; the tangency constraint is what relates it to the curve.
                line = AddLineInfinite(s_line::FromNormalAndPoint(s_vector(SCReal(0.0), SCReal(1.0)), pv), {});
                if (!line.expired())
                    AddTangency(curveItem, line, pointItem);
            }
            // Without a line the step stays uncommitted, so a point made above for the tangent is
            // taken back along with it.
            if (!line.expired()) {
                result = line;
                undo.Commit();
            }
        }
    }
    return result;
}

vxItemWeak vxDoc::AddPointOnObjects(const s_point& position, const SCGObject& a, const SCGObject& b,
                                    SCReal tolerance)
{
    // The point comes first because the incidences need an item to refer to; a, b or both may be
    // empty.
    const vxItemWeak point = AddPointAtPosition(position, tolerance);
    if (point.expired())
        return point;
    auto straightOrCircle = [](const SCGObject& o) {
        return o.Get() != nullptr && (o->IsLineLike() || o->GetTypeId() == GType::Circle);
    };
    // Only with two lines or circles can the point be their intersection, so only then are
    // parallels and points already there looked into.
    if (straightOrCircle(a) && straightOrCircle(b)) {
        vxItemWeak first = FindItemForObject(a, false), second = FindItemForObject(b, false);
        if (a->IsLineLike() && b->IsLineLike() && AreParallel(a->as_line(), b->as_line())) {
            // A point can lie on only one of two parallel lines.
            const bool aBounded = IsType(a, GType::Segment) || IsType(a, GType::Vector);
            const bool bBounded = IsType(b, GType::Segment) || IsType(b, GType::Vector);
            // The unbounded line wins: with a segment as a and an infinite line as b, the point
            // goes on b. In the other combinations it stays on a.
            if (aBounded && !bBounded)
                first = second;
            second.reset();
        }
        if (!first.expired())
            AddIncidence(point, first);
        if (!second.expired())
            AddIncidence(point, second);
        // Counted after the incidences are added, because they are part of what makes two points
        // equivalent. The new point counts itself, hence more than 1 below.
        GetEquivalentPointCountVisitor count(this, GetWeakItemEngineObject(point));
        WalkItems(count, 0);
        // A point already there: the new one goes again, and the user's
        // selection stays as it was.
        if (count.GetCount() > 1) {
            RemoveItemsKeepingSelection({point});
            return vxItemWeak();
        }
        return point;
    }
    // Other pairs, such as a conic and a line or a single object, get an incidence for each object
    // that has an item. The point is kept even if neither has one.
    if (a.Get() != nullptr)
        if (const vxItemWeak item = FindItemForObject(a, false); !item.expired())
            AddIncidence(point, item);
    if (b.Get() != nullptr)
        if (const vxItemWeak item = FindItemForObject(b, false); !item.expired())
            AddIncidence(point, item);
    return point;
}
