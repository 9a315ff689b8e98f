// Constructed objects: a free point or line made at a provisional place and
// tied down by constraints, so that the engine moves it to its exact place
// when the figure is solved (midpoints, perpendicular bisectors,
// perpendicular and parallel lines, intersection points). Each is one undo step; when the
// constraints cannot all be made, the free object leaves again with
// everything it brought and nothing is recorded.
#include <cmath>
#include <optional>
#include <vector>

#include <wx/intl.h>

#include "operations/vxDocOperationSteps.h"
#include "document/vxItemHandles.h"
#include "document/vxLine.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Vertices.h"
#include "items/vxCircle.h"
#include "items/vxPoint.h"
#include "numeric/LinePlacement.h"
#include "numeric/PointPlacement.h"

using vxDocSteps::RemoveMadeObject;

namespace {

// The free object made, tied by tie (answering the operation's result); the
// step commits only when the result is there.
template <class Make, class Tie>
vxItemWeak Construct(vxDoc& doc, const wxString& label, Make make, Tie tie)
{
    vxDocSymbolicUpdateHold busy(&doc);
    vxDocUndo undo(&doc, wxGetTranslation(label));
    vxDocResolveConstraints hold(&doc);
    const vxItemWeak free = make();
    if (free.expired())
        return vxItemWeak();
    const vxItemWeak result = tie(free);
    if (result.expired()) {
        RemoveMadeObject(doc, free);
        return vxItemWeak();
    }
    undo.Commit();
    return result;
}

bool HasObject(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    return shared && shared->GetEngineObject().Get() != nullptr;
}

double Length(const s_point& a, const s_point& b) { return std::hypot(b.x.value - a.x.value, b.y.value - a.y.value); }

// 0 circle, 1 straight object, 2 conic, -1 anything else.
int ShapeOf(const vxItemShared& item)
{
    if (dynamic_cast<vxCircle*>(item.get()) != nullptr)
        return 0;
    if (dynamic_cast<vxLine*>(item.get()) != nullptr)
        return 1;
    if (dynamic_cast<vxConic*>(item.get()) != nullptr)
        return 2;
    return -1;
}

bool IsStraight(const SCGObject& o)
{
    const int t = o->GetTypeId();
    return t == GType::Line || t == GType::Segment || t == GType::Vector;
}

} // namespace

vxItemWeak vxDoc::AddMidpoint(const vxItemWeak& a, const vxItemWeak& b)
{
    if (!HasObject(a) || !HasObject(b))
        return vxItemWeak();
    // Made where it belongs: a point left at the origin lets the solve move
    // the two points to it instead.
    const s_point pa = GetVertexPosition(a.lock()->GetEngineObject()), pb = GetVertexPosition(b.lock()->GetEngineObject());
    const s_point middle((pa.x + pb.x) / SCReal(2.0), (pa.y + pb.y) / SCReal(2.0));
    return Construct(
        *this, "Add Midpoint", [&] { return AddPointAtPosition(middle, 0); },
        [&](const vxItemWeak& point) { return AddMidpointConstraint(a, b, point); });
}

vxItemWeak vxDoc::AddPerpendicularBisector(const vxItemWeak& a, const vxItemWeak& b)
{
    if (!HasObject(a) || !HasObject(b))
        return vxItemWeak();
    return Construct(
        *this, "Add Perpendicular Bisector", [&] { return AddLineInfinite(s_line(s_vector(1.0, 0.0), 0.0), {}); },
        [&](const vxItemWeak& line) { return AddPerpendicularBisectorConstraint(a, b, line); });
}

namespace {

// The line through the point with the unit normal of the line's normal (a
// parallel) or of its direction (a perpendicular); none unless the items
// are a line and a point with engine objects and the line has a direction.
std::optional<s_line> LineThrough(const vxItemWeak& line, const vxItemWeak& point, bool perpendicular)
{
    const auto l = std::dynamic_pointer_cast<vxLine>(line.lock());
    const auto p = std::dynamic_pointer_cast<vxPoint>(point.lock());
    if (!l || !p || !HasObject(l) || !HasObject(p))
        return std::nullopt;
    const s_point at = p->GetEngineObject()->as_point();
    const s_vector given = l->GetNumericLine().normal;
    const double nx = perpendicular ? given.y.value : given.x.value;
    const double ny = perpendicular ? -given.x.value : given.y.value;
    const double length = std::hypot(nx, ny);
    if (!(length > 0))
        return std::nullopt;
    const s_vector unit(SCReal(nx / length), SCReal(ny / length));
    return s_line(unit, SCReal(-(unit.x.value * at.x.value + unit.y.value * at.y.value)));
}

} // namespace

vxItemWeak vxDoc::AddPerpendicularLine(const vxItemWeak& line, const vxItemWeak& point)
{
    const std::optional<s_line> through = LineThrough(line, point, true);
    if (!through)
        return vxItemWeak();
    return Construct(
        *this, "Add Perpendicular Line", [&] { return AddLineInfinite(*through, {}); },
        [&](const vxItemWeak& made) -> vxItemWeak {
            if (AddIncidence(point, made).expired())
                return vxItemWeak();
            const vxItemWeak constraint = AddPerpendicularConstraint(line, made);
            SetItemHidden(constraint, false);
            return constraint;
        });
}

vxItemWeak vxDoc::AddParallelLine(const vxItemWeak& line, const vxItemWeak& point)
{
    const std::optional<s_line> through = LineThrough(line, point, false);
    if (!through)
        return vxItemWeak();
    return Construct(
        *this, "Add Parallel Line", [&] { return AddLineInfinite(*through, {}); },
        [&](const vxItemWeak& made) -> vxItemWeak {
            if (AddIncidence(point, made).expired() || AddParallelConstraint(line, made, true).expired())
                return vxItemWeak();
            return made;
        });
}

// ---- intersections ----

namespace {

// A point at the place tied to both objects; nothing is left when either
// incidence cannot be made.
vxItemWeak MakeIntersectionPoint(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b, const s_point& at)
{
    const vxItemWeak point = doc.AddPointAtPosition(at, 0);
    if (point.expired())
        return vxItemWeak();
    if (doc.AddIncidence(point, a).expired() || doc.AddIncidence(point, b).expired()) {
        RemoveMadeObject(doc, point);
        return vxItemWeak();
    }
    return point;
}

} // namespace

vxItemWeak vxDoc::AddIntersectionPoints(const vxItemWeak& a, const vxItemWeak& b, const s_point& first,
                                        const s_point& second)
{
    const vxItemShared ia = a.lock(), ib = b.lock();
    if (!ia || !ib)
        return vxItemWeak();
    FindEquivalentIntersectionVisitor search(ia->GetEngineObject(), ib->GetEngineObject());
    WalkItems(search, 0);
    const std::vector<SCGObject> found = search.GetPoints();
    std::vector<s_point> wanted;
    if (found.empty()) {
        wanted = {first, second};
    } else if (found.size() == 1) {
        // The point there stands for the nearer candidate (the first on a tie).
        const s_point there = found.front()->as_point();
        wanted = {Length(there, first) < Length(there, second) ? second : first};
    }
    std::vector<vxItemWeak> made;
    for (const s_point& at : wanted) {
        made.push_back(MakeIntersectionPoint(*this, a, b, at));
        if (made.back().expired()) {
            for (const vxItemWeak& point : made)
                RemoveMadeObject(*this, point);
            return vxItemWeak();
        }
    }
    return made.empty() ? vxItemWeak() : made.back();
}

vxItemWeak vxDoc::AddIntersection(const vxItemWeak& a, const vxItemWeak& b)
{
    vxItemShared ia = a.lock(), ib = b.lock();
    if (!ia || !ib || ia == ib || !HasObject(ia) || !HasObject(ib))
        return vxItemWeak();
    int sa = ShapeOf(ia), sb = ShapeOf(ib);
    // The circle first with a line or another circle, the conic first with a line.
    if ((sa == 1 && (sb == 0 || sb == 2)))
        std::swap(ia, ib), std::swap(sa, sb);
    vxDocSymbolicUpdateHold busy(this);
    vxDocUndo undo(this, _("Add Intersection"));
    vxDocResolveConstraints hold(this);
    vxItemWeak result;
    int status = 0;
    if (sa == 0 && (sb == 0 || sb == 1)) {
        const auto circle = std::static_pointer_cast<vxCircle>(ia);
        const s_point c = circle->GetCenter();
        const SCReal r(Length(c, circle->GetRadiusPoint()));
        s_point p1, p2;
        if (sb == 0) {
            const auto other = std::static_pointer_cast<vxCircle>(ib);
            const s_point d = other->GetCenter();
            const SCReal q(Length(d, other->GetRadiusPoint()));
            p1 = IntersectCircles(c, r, d, q, -1, &status, c);
            p2 = IntersectCircles(c, r, d, q, +1, &status, c);
        } else {
            const s_line line = std::static_pointer_cast<vxLine>(ib)->GetNumericLine();
            p1 = IntersectCircleLine(c, r, line, -1, &status);
            p2 = IntersectCircleLine(c, r, line, +1, &status);
        }
        result = AddIntersectionPoints(ia, ib, p1, p2);
    } else if (sa == 2 && sb == 1) {
        // Starting places only: the incidences put the points on the conic.
        const auto conic = std::static_pointer_cast<vxConic>(ia);
        const s_point c = conic->GetCenter();
        const SCReal r(Length(c, conic->GetVertex3Position()));
        const s_line line = std::static_pointer_cast<vxLine>(ib)->GetNumericLine();
        result = AddIntersectionPoints(ia, ib, IntersectCircleLine(c, r, line, -1, &status),
                                       IntersectCircleLine(c, r, line, +1, &status));
    } else if (sa == 1 && sb == 1) {
        result = IntersectLineLine(ia, ib);
    }
    if (!result.expired())
        undo.Commit();
    return result;
}

vxItemWeak vxDoc::IntersectLineLine(const vxItemWeak& a, const vxItemWeak& b)
{
    const auto la = std::dynamic_pointer_cast<vxLine>(a.lock()), lb = std::dynamic_pointer_cast<vxLine>(b.lock());
    if (!la || !lb)
        return vxItemWeak();
    FindEquivalentIntersectionVisitor search(la->GetEngineObject(), lb->GetEngineObject());
    WalkItems(search, 0);
    if (!search.GetPoints().empty())
        return vxItemWeak();
    int status = 0;
    const s_point at = IntersectLines(la->GetNumericLine(), lb->GetNumericLine(), &status, s_vector(0.0, 0.0));
    // Distinct parallel lines never meet: nothing is made.
    if (status != 0)
        return vxItemWeak();
    return MakeIntersectionPoint(*this, a, b, at);
}

bool vxDoc::CanAddIntersection(const SCGObject& a, const SCGObject& b)
{
    if (a.Get() == nullptr || b.Get() == nullptr)
        return false;
    auto isCircle = [](const SCGObject& o) { return o->GetTypeId() == GType::Circle; };
    auto isCentralConic = [](const SCGObject& o) {
        const auto* conic = dynamic_cast<const gcentral_conic*>(o.Get());
        return conic != nullptr && conic->conic_type != 2;
    };
    int most = 0;
    if (IsStraight(a) && IsStraight(b))
        most = 1;
    else if ((isCircle(a) && (isCircle(b) || IsStraight(b))) || (isCircle(b) && IsStraight(a)))
        most = 2;
    else if ((isCentralConic(a) && IsStraight(b)) || (isCentralConic(b) && IsStraight(a)))
        most = 2;
    if (most == 0)
        return false;
    FindEquivalentIntersectionVisitor search(a, b);
    WalkItems(search, 0);
    return static_cast<int>(search.GetPoints().size()) < most;
}
