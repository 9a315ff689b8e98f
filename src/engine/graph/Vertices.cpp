// Vertex classes: shapes, parts and internal edges, numeric services.
#include "engine/graph/Vertices.h"

#include <algorithm>
#include <cmath>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Edges.h"
#include "engine/graph/PointConstructions.h"
#include "engine/graph/StepChoice.h"
#include "engine/graph/Transformations.h"
#include "numeric/LinePlacement.h"
#include "numeric/s_region.h"

// ---- casts -----------------------------------------------------------------

gbasic_geomobj* AsGeom(gobject* g)
{
    if (!g)
        return nullptr;
    // The test goes by type id, not by base class: a congruence also stores a shape, yet gives
    // null here.
    switch (g->GetTypeId()) {
    case GType::Point:
    case GType::BasicCircle:
    case GType::Circle:
    case GType::Line:
    case GType::Segment:
    case GType::Vector:
        return static_cast<gbasic_geomobj*>(g);
    default:
        return nullptr;
    }
}

const gbasic_geomobj* AsGeom(const gobject* g) { return AsGeom(const_cast<gobject*>(g)); }

gcirc* AsCirc(gobject* g)
{
    if (!g)
        return nullptr;
    const int t = g->GetTypeId();
    // Points count as circles here, in line with as_circle, which gives a point the radius 0.
    return (t == GType::Point || t == GType::BasicCircle || t == GType::Circle) ? static_cast<gcirc*>(g) : nullptr;
}

bool IsCircleOrPointShape(const gobject* g)
{
    const int k = g->GetShapeKind();
    return k == 5 || k == 1 || k == 6;
}

bool IsLineShape(const gobject* g)
{
    const int k = g->GetShapeKind();
    return k == 7 || k == 11;
}

// ---- gbasic_geomobj ----------------------------------------------------------

namespace {
// A computed place within the solve's own tolerance of the current one is
// where the point already is: the last bits of a solve would otherwise move
// it each time a figure is read or redone, and a file saved again would
// differ.
constexpr double kSamePlace = constraint_engine::kSolvedTolerance;

bool SameCoordinate(SCReal now, SCReal computed)
{
    // The tolerance is absolute up to size 1 and relative beyond: at coordinate 1000 a difference
    // of 1000 times kSamePlace still counts as the same. Values that are not finite never match.
    return now.kind == SCReal::Finite && computed.kind == SCReal::Finite &&
           std::fabs(now.value - computed.value) <= kSamePlace * std::max(1.0, std::fabs(now.value));
}
}  // namespace

bool gbasic_geomobj::IsAtPlace(const s_vector& p) const
{
    // Protection applies only while the place is marked as stored; without the mark even an equal
    // position is written again.
    return storedPlace_ && current.kind == NumericShape::PointKind && SameCoordinate(current.v[0], p.x) &&
           SameCoordinate(current.v[1], p.y);
}

void gbasic_geomobj::MoveToUnlessAtPlace(const s_vector& p)
{
    if (IsAtPlace(p))
        return;
    // A real move ends the stored status, so later computed positions are written exactly.
    storedPlace_ = false;
    current.SetPosition(p);
}

void gbasic_geomobj::KeepPreviousShape()
{
    kept = current;
    // The stored mark has to travel with the shape, or a restored position would lose its
    // protection or gain one it never had.
    keptStoredPlace_ = storedPlace_;
    saved_shape_flags = (static_cast<std::uint32_t>(hold_flags) << 16) | shape_flags;
}

void gbasic_geomobj::SwapShapes()
{
    std::swap(current, kept);
    std::swap(storedPlace_, keptStoredPlace_);
    // The live flags are packed, hold flags in the upper half, before the kept ones replace them.
    // Hold 3 with shape 0x21 packs to 0x00030021. Two calls in a row cancel out.
    const std::uint32_t flags = (static_cast<std::uint32_t>(hold_flags) << 16) | shape_flags;
    shape_flags = static_cast<std::uint16_t>(saved_shape_flags & 0xFFFFu);
    hold_flags = static_cast<std::uint16_t>(saved_shape_flags >> 16);
    saved_shape_flags = flags;
}

void gbasic_geomobj::TransformShape(const transform& t)
{
    // The mark is dropped whatever the map is, even for one that leaves the shape in place.
    storedPlace_ = false;
    previous = current;
    current.TransformBy(t);
}

s_vector gbasic_geomobj::as_vector() const
{
    if (current.kind == NumericShape::VectorKind || current.kind == NumericShape::PointKind)
        return s_vector(current.v[0], current.v[1]);
    // Shapes that are neither vectors nor points yield the unit vector (0, 1), so callers get a
    // usable direction instead of an error.
    return s_vector(0.0, 1.0);
}

s_line gbasic_geomobj::as_line() const
{
    // The three stored numbers mean a line only for this kind; for another kind the default line
    // is returned.
    if (current.kind == NumericShape::LineKind)
        return s_line(s_vector(current.v[0], current.v[1]), current.v[2]);
    return s_line();
}

void gbasic_geomobj::SetShapeParameter(SCReal value)
{
    // The old shape is saved whole, so the earlier parameter can still be read from previous.
    previous = current;
    current.v[3] = value;
}

s_line gbasic_geomobj::GetPreviousNumericLine() const
{
    // The kind of the previous shape is not tested: the caller must know that it was a line.
    return s_line(s_vector(previous.v[0], previous.v[1]), previous.v[2]);
}

s_circle gbasic_geomobj::as_circle() const
{
    if (current.kind == NumericShape::CircleKind)
        return s_circle(s_vector(current.v[0], current.v[1]), current.v[2]);
    // A point acts as a circle of radius 0, which lets circle code accept points.
    if (current.kind == NumericShape::PointKind)
        return s_circle(s_vector(current.v[0], current.v[1]), SCReal(0.0));
    return s_circle();
}

void gbasic_geomobj::SetNumericPoint(const s_vector& p)
{
    // Saved even if the point then stays where it is, so previous reflects the state before this
    // call and not before the last real move.
    previous = current;
    MoveToUnlessAtPlace(p);
    SetShapeFlag(ShapeFlag::defined, true);
    SetFlag(PlanFlag::known, true);
}

bool gbasic_geomobj::IsAtLine(const s_line& l) const
{
    return storedPlace_ && current.kind == NumericShape::LineKind && SameCoordinate(current.v[0], l.normal.x) &&
           SameCoordinate(current.v[1], l.normal.y) && SameCoordinate(current.v[2], l.constant);
}

void gbasic_geomobj::SetNumericLine(const s_line& l)
{
    previous = current;
    s_line n = l;
    // Normalizing comes before the comparison; otherwise the same line written with scaled
    // coefficients would look moved.
    n.Normalize();
    if (!IsAtLine(n)) {
        storedPlace_ = false;
        current.Set(n);
    }
    SetShapeFlag(ShapeFlag::defined, true);
    SetFlag(PlanFlag::known, true);
}

void gbasic_geomobj::CopyShapeFrom(const gbasic_geomobj& other)
{
    // The numbers are taken over but not the flags: whether this object is defined or known does
    // not change.
    storedPlace_ = false;
    previous = current;
    current = other.current;
}

void gcirc::SetRadiusKeepingPrevious(SCReal r)
{
    previous = current;
    // The centre in the first two slots stays, and no flag is touched.
    current.v[2] = r;
}

// ---- gpoint ------------------------------------------------------------------

gpoint::gpoint() : gpoint(s_vector(0.0, 0.0)) {}

gpoint::gpoint(const s_vector& p)
{
    // All three states start as the same point, so reading previous or kept before the first move
    // gives a real position.
    current.Set(s_point(p));
    previous = current;
    kept = current;
    shape_flags |= ShapeFlag::bit5 | ShapeFlag::bit12;
    // This clears bits 13 and 14: the mask is 0x6000 and its 16-bit complement 0x9FFF. The cast is
    // needed because ~ works on int.
    shape_flags &= static_cast<std::uint16_t>(~((1u << 13) | (1u << 14)));
    // A new point starts out held. The assignment replaces the whole hold word instead of adding
    // bits to it.
    hold_flags = HoldFlag::held | HoldFlag::holdable;
}

void gpoint::SetShape(const NumericShape& s)
{
    previous = current;
    // Only the first two numbers are read, so the caller must pass a shape that keeps its position
    // there. The defined and known flags are left alone.
    MoveToUnlessAtPlace(s_vector(s.v[0], s.v[1]));
}

void gpoint::PlaceAt(const s_vector& p)
{
    // The kind has to be set first, because IsAtPlace accepts nothing but a point. Unlike
    // SetNumericPoint, this does not save the previous shape.
    current.kind = NumericShape::PointKind;
    MoveToUnlessAtPlace(p);
}

void gpoint::SetKnownPosition(const s_vector& p)
{
    // Compared with SetPoint, the position also counts as defined and known afterwards.
    PlaceAt(p);
    SetShapeFlag(ShapeFlag::defined, true);
    SetFlag(PlanFlag::known, true);
}

void gpoint::SetPoint(const s_vector& p) { PlaceAt(p); }

SCGObject gpoint::MakeTransformedPoint(const transform& t) const
{
    return SCGObject(new gpoint(TransformPoint(t, as_point())));
}

SCGObject gpoint::NewImageObject(const gtransform& t) const { return MakeTransformedPoint(t.GetTransform()); }

gobject* gpoint::ReplicateInto(gob_list& copy)
{
    // A point shared by several shapes is copied once; later requests get the same copy, so the
    // copied shapes stay connected.
    if (replica)
        return replica;
    SCGObject p = Duplicate();
    p->name = name;
    return AdoptReplica(p, copy);
}

namespace {
// The precondition of the region tests of points, lines and segments.
bool ShownForRegionTests(const gobject& o)
{
    return o.HasShape(ShapeFlag::defined) && o.HasShape(ShapeFlag::bit15);
}
}

bool gpoint::IntersectsRegion(const s_region& region) const
{
    return ShownForRegionTests(*this) && region.Contains(as_point());
}

bool gpoint::GetBoundingRegion(s_region& region) const
{
    // Both corners are the point itself, which gives a region without extent.
    region = s_region::ConstructFromPoints(as_point(), as_point());
    return true;
}

bool gpoint::IsPointOn(const gobject* object) const
{
    // Membership is read from active incidence edges, not from coordinates: a point that merely
    // happens to lie on the line does not count.
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->IsActive() && e->GetTypeId() == GType::Incidence && static_cast<const edge*>(e.Get())->end2 == object)
                return true;
    return false;
}

gpoint* FindCommonPoint(const gobject* object1, const gobject* object2)
{
    // The search runs over the incidences of the first object and asks each point about the
    // second. For two segments that share an end it finds that end; with several common points the
    // first in the list wins.
    if (const auto* list = object1->IncidentEdges())
        for (const SCGObject& e : *list) {
            if (!e->IsActive() || e->GetTypeId() != GType::Incidence)
                continue;
            gobject* p = static_cast<const edge*>(e.Get())->end1;
            if (p && p->GetTypeId() == GType::Point && static_cast<gpoint*>(p)->IsPointOn(object2))
                return static_cast<gpoint*>(p);
        }
    return nullptr;
}

// ---- circles -----------------------------------------------------------------

gbasic_circle::gbasic_circle() : gbasic_circle(s_circle()) {}

gbasic_circle::gbasic_circle(const s_circle& c)
{
    current.Set(c);
    previous = current;
    kept = current;
}

bool gbasic_circle::IsCompatible(const gobject& other) const
{
    return other.GetTypeId() == GType::BasicCircle || other.GetTypeId() == GType::Circle;
}

s_point gbasic_circle::PointAt(SCReal t) const
{
    const s_circle c = as_circle();
    const SCReal r = GetRadius();
    // The parameter is the angle in radians from the positive x direction. With centre (1, 2) and
    // radius 3, t = 0 gives (4, 2).
    return s_point(c.center + s_vector(SCRealMultiply(r, std::cos(t.value)), SCRealMultiply(r, std::sin(t.value))));
}

void gbasic_circle::SetCircle(const s_circle& c)
{
    previous = current;
    current.Set(c);
    SetShapeFlag(ShapeFlag::defined, true);
    SetFlag(PlanFlag::known, true);
}

gobject* gbasic_circle::ReplicateInto(gob_list& copy)
{
    if (replica)
        return replica;
    // The copy is built from the numbers alone and has no link to the objects that determined this
    // circle.
    return AdoptReplica(SCGObject(new gbasic_circle(as_circle())), copy);
}

bool gbasic_circle::IntersectsRegion(const s_region& region) const { return region.IntersectsCircle(as_circle()); }

bool gbasic_circle::GetBoundingRegion(s_region& region) const
{
    const s_circle c = as_circle();
    const s_vector r(c.radius, c.radius);
    // Opposite corners lie one radius away on both axes: centre (1, 2) with radius 3 gives (-2,
    // -1) and (4, 5).
    region = s_region::ConstructFromPoints(c.center - r, c.center + r);
    return true;
}

gcircle::gcircle(gpoint* c, gpoint* r) : centre(c), rim(r)
{
    // The radius follows from the distance between centre and rim point, so it must not be treated
    // as fixed.
    SetShapeFlag(ShapeFlag::fixed_radius, false);
    const s_point o = c->as_point();
    current.Set(s_circle(o, PointDistance(o, r->as_point())));
    previous = current;
    kept = current;
}

void gcircle::AttachToEngine(constraint_engine& engine)
{
    // The two points play different parts: the rim point is tied by incidence, the centre by a
    // concentric edge. Both handles are filled before either edge is inserted.
    rim_edge = SCGObject(new gincidence(rim.Get(), this));
    centre_edge = SCGObject(new gconcentric(centre.Get(), this));
    engine.InsertObject(rim_edge.Get());
    engine.InsertObject(centre_edge.Get());
}

s_point gcircle::ProjectPoint(const s_vector& p, SCReal* t) const
{
    const s_point o = centre->as_point();
    // The point is moved along its ray from the centre. With centre (0, 0), radius 5 and p = (6,
    // 8), the unit vector is (0.6, 0.8) and the result (3, 4).
    s_vector u = p - o;
    u.Normalize();
    SCReal a = s_vector::GetAngle(u);
    // The parameter is the angle that PointAt expects, so it leads back to the projected point.
    if (t)
        *t = a;
    return s_point(o + GetRadius() * u);
}

void gcircle::RederiveFromParts()
{
    // This moves the centre and sets the defined and known flags. The radius is replaced
    // separately below.
    SetNumericPoint(centre->as_point());
    // Overwrites what SetNumericPoint saved: previous now has the new centre with the old radius.
    previous = current;
    current.v[2] = PointDistance(centre->as_point(), rim->as_point());
}

// ---- lines -------------------------------------------------------------------

// The line y = 0.
gline::gline() : gline(s_line(s_vector(SCReal(0.0), SCReal(1.0)), SCReal(0.0))) {}

gline::gline(const s_line& l)
{
    s_line n = l;
    // Later formulas use the normal as a unit vector, PointAt and ProjectPoint among them, so the
    // stored line has to be normalized.
    n.Normalize();
    current.Set(n);
    previous = current;
    kept = current;
}

s_point gline::ProjectOntoLine() const { return ProjectPointOntoLine(reference_point, as_line()); }

s_vector gline::DirectionVector() const
{
    const s_line l = as_line();
    // The direction is the normal turned clockwise by a right angle: for the normal (0, 1) it is
    // (1, 0).
    return s_vector(l.normal.y, l.normal.x.Negated());
}

s_vector gline::GetNumericDirection() const
{
    const s_vector d = DirectionVector();
    const SCReal length = d.Length();
    return s_vector(SCRealDivide(d.x, length), SCRealDivide(d.y, length));
}

s_point gline::PointAt(SCReal t) const
{
    const s_line l = as_line();
    const SCReal c = l.constant;
    // The start is the foot of the perpendicular from the origin, -c times the normal, and t runs
    // along the direction. For normal (0, 1) and constant -2, t = 3 gives (3, 2).
    return s_point(SCRealAdd(SCRealMultiply(c.Negated(), l.normal.x), SCRealMultiply(t, l.normal.y)),
                   SCRealSubtract(SCRealMultiply(c.Negated(), l.normal.y), SCRealMultiply(t, l.normal.x)));
}

s_point gline::ProjectPoint(const s_vector& p, SCReal* t) const
{
    const s_line l = as_line();
    const s_vector d(l.normal.y, l.normal.x.Negated());
    // The same parameter as in PointAt: on y = 0 the point (3, 5) gives t = 3 and the foot (3, 0).
    // This needs a unit normal.
    const SCReal tt = s_vector::Dot(d, p);
    if (t)
        *t = tt;
    return s_point(l.GetFootFromOrigin() + tt * d);
}

bool gline::IsAxisLine() const { return false; }

gobject* gline::ReplicateInto(gob_list& copy)
{
    if (replica)
        return replica;
    return AdoptReplica(Duplicate(), copy);
}

bool gline::IntersectsRegion(const s_region& region) const
{
    // A line without the required flags meets no region, whatever its numbers are.
    return ShownForRegionTests(*this) && region.IntersectsLine(as_line());
}

gsegment::gsegment(gpoint* s, gpoint* e) : start(s), end(e)
{
    current.Set(LineThroughPoints(s->as_point(), e->as_point(), s_line()));
    previous = current;
    kept = current;
}

bool gsegment::IsDefined() const { return HasShape(ShapeFlag::defined) && end->IsDefined(); }

void gsegment::AttachToEngine(constraint_engine& engine)
{
    start_edge = SCGObject(new gincidence(start.Get(), this));
    // Each end gets its own incidence edge, kept in the matching handle; Reverse relies on that
    // match.
    end_edge = SCGObject(new gincidence(end.Get(), this));
    engine.InsertObject(start_edge.Get());
    engine.InsertObject(end_edge.Get());
}

// Read from the end points, so it has the segment's length and sense, which the stored line does
// not give.
s_vector gsegment::as_vector() const { return end->as_point() - start->as_point(); }

s_point gsegment::ProjectOntoLine() const { return InterpolatePoints(start->as_point(), end->as_point(), 0.5); }

s_line gsegment::NumericLine() const { return LineThroughPoints(start->as_point(), end->as_point(), as_line()); }

s_point gsegment::PointAt(SCReal t) const
{
    const s_point s = start->as_point(), e = end->as_point();
    // The weights are 1 - t for the start and t for the end: from (0, 0) to (4, 2), t = 0.25 gives
    // (1, 0.5). Values outside 0 to 1 go past the ends.
    const SCReal u = SCRealSubtract(SCReal(1.0), t);
    return s_point(u * s + t * e);
}

s_point gsegment::ProjectPoint(const s_vector& p, SCReal* t) const
{
    // The foot comes from the stored line but the parameter from the end points, so RederiveLine
    // must have run after the ends moved for the two to agree.
    const s_point foot = ProjectPointOntoLine(p, as_line());
    const s_point s = start->as_point();
    const s_vector D = end->as_point() - s;
    const s_vector G = foot - s;
    const SCReal dd = s_vector::Dot(D, D);
    // The foot is not limited to the segment: from (0, 0) to (4, 0) the point (6, 3) has D·G = 24
    // and dd = 16, so t = 1.5. A squared length below 1e-8 gives t = 0 and avoids the division.
    if (t)
        *t = SCRealLess(SCRealAbs(dd), SCReal(1e-8)) ? SCReal(0.0) : SCRealDivide(s_vector::Dot(D, G), dd);
    return foot;
}

void gsegment::RederiveLine()
{
    // SetNumericLine also saves the previous line and leaves a stored line untouched when the new
    // one matches it.
    SetNumericLine(LineThroughPoints(start->as_point(), end->as_point(), s_line()));
}

void gsegment::Reverse()
{
    std::swap(start, end);
    // The edges change places with the points, so start_edge still belongs to start.
    std::swap(start_edge, end_edge);
}

gpoint* gsegment::CommonEndpoint(const gsegment& other) const
{
    // If the segments share both ends, this segment's start is returned.
    if (start == other.start || start == other.end)
        return start.Get();
    if (end == other.start || end == other.end)
        return end.Get();
    return nullptr;
}

bool gsegment::IntersectsRegion(const s_region& region) const
{
    return ShownForRegionTests(*this) && region.IntersectsSegment(start->as_point(), end->as_point());
}

bool gsegment::GetBoundingRegion(s_region& region) const
{
    region = s_region::ConstructFromPoints(start->as_point(), end->as_point());
    return true;
}

gvector::gvector(gpoint* s, gpoint* e) : gsegment(s, e) { shape_flags |= ShapeFlag::bit5; }

namespace {
bool GiveOrphan(gobject* o)
{
    // Returns true only for a newly given mark, so a repeated pass over the same objects reports
    // no change.
    if (!o || o->Has(PlanFlag::orphan_mark))
        return false;
    o->SetFlag(PlanFlag::orphan_mark, true);
    return true;
}
}

// ---- two-point vertices -------------------------------------------------------

template <class Shape>
void two_point_vertex<Shape>::Detach()
{
    // Only the edge handles are given up; the vertex still knows its end points.
    EndEdge(0) = SCGObject();
    EndEdge(1) = SCGObject();
}

template <class Shape>
bool two_point_vertex<Shape>::PropagateRemovalMark()
{
    return this->TakeRemovalMarkFrom({EndPoint(0), EndPoint(1)});
}

template <class Shape>
bool two_point_vertex<Shape>::PropagateOrphanMark()
{
    if (!this->Has(PlanFlag::removal_mark))
        return false;
    // Both calls run before the results are combined. Writing them directly in the || would skip
    // the second end whenever the first was newly marked.
    const bool a = GiveOrphan(EndPoint(0));
    const bool b = GiveOrphan(EndPoint(1));
    return a || b;
}

template <class Shape>
void two_point_vertex<Shape>::KeepEnds()
{
    // A surviving shape takes the orphan mark back from its ends. If one side of a triangle is
    // removed, both its corners are marked, and the two remaining sides clear them. This has to
    // follow PropagateOrphanMark, which would set the marks again.
    if (this->Has(PlanFlag::removal_mark))
        return;
    EndPoint(0)->SetFlag(PlanFlag::orphan_mark, false);
    EndPoint(1)->SetFlag(PlanFlag::orphan_mark, false);
    for (int i = 0; i < 2; ++i)
        if (EndEdge(i))
            EndEdge(i)->SetFlag(PlanFlag::orphan_mark, false);
}

template <class Shape>
void two_point_vertex<Shape>::PropagateSelection()
{
    // The shape counts as selected through its ends only when both are; one selected end changes
    // nothing.
    if (EndPoint(0)->IsSelectedOrByEnds() && EndPoint(1)->IsSelectedOrByEnds())
        this->SetShapeFlag(ShapeFlag::selected_by_ends, true);
}

template <class Shape>
gobject* two_point_vertex<Shape>::ReplicateInto(gob_list& copy)
{
    if (this->replica)
        return this->replica;
    // The ends come first because the new shape is built on their copies. An end already copied
    // for a neighbouring shape is reused.
    auto* a = static_cast<gpoint*>(EndPoint(0)->ReplicateInto(copy));
    auto* b = static_cast<gpoint*>(EndPoint(1)->ReplicateInto(copy));
    return this->AdoptReplica(NewFromEnds(a, b), copy);
}

template <class Shape>
void two_point_vertex<Shape>::ClearReplica()
{
    // Replicas must be forgotten before the next copy, or ReplicateInto would hand out objects of
    // the last one. The ends are included because copying the shape gave them replicas too.
    this->replica = nullptr;
    EndPoint(0)->ClearReplica();
    EndPoint(1)->ClearReplica();
}

// The member templates are defined in this source file, so the two shapes that use them have to be
// instantiated here.
template class two_point_vertex<gbasic_circle>;
template class two_point_vertex<gline>;

// ---- relation vertices -------------------------------------------------------

three_part_vertex::three_part_vertex(gobject* a, gobject* b, gobject* c)
{
    parts[0] = SCGObject(a);
    parts[1] = SCGObject(b);
    parts[2] = SCGObject(c);
}

bool three_part_vertex::PropagateRemovalMark()
{
    return TakeRemovalMarkFrom({parts[0].Get(), parts[1].Get(), parts[2].Get()});
}

void three_part_vertex::PropagateSelection()
{
    // One missing or unselected part is enough to leave the relation unselected.
    for (const SCGObject& p : parts)
        if (!p || !p->IsSelectedOrByEnds())
            return;
    SetShapeFlag(ShapeFlag::selected_by_ends, true);
}

gobject* three_part_vertex::ReplicateInto(gob_list& copy)
{
    if (replica)
        return replica;
    gobject* p[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = parts[i] ? parts[i]->ReplicateInto(copy) : nullptr;
        // An empty part stays empty in the copy, but a part that fails to copy stops the whole
        // relation. Parts copied before that remain in the list.
        if (parts[i] && !p[i])
            return nullptr;
    }
    return AdoptReplica(NewFromParts(p[0], p[1], p[2]), copy);
}

void grelation::AttachToEngine(constraint_engine& engine)
{
    // The missing part has to exist before the loop, which makes an edge for all three.
    MakeMissingParts(engine);
    for (int i = 0; i < 3; ++i) {
        gobject* part = parts[i].Get();
        // The order of the ends depends on the part: PartIsFirstEnd decides whether it comes first
        // or the relation does.
        dependency[i] = PartIsFirstEnd(i) ? SCGObject(new gdependency(part, this))
                                          : SCGObject(new gdependency(this, part));
        engine.InsertObject(dependency[i].Get());
    }
}

void grelation::Detach()
{
    for (SCGObject& d : dependency)
        d = SCGObject();
}

void gperpendicular_bisector::MakeMissingParts(constraint_engine& engine)
{
    // A line supplied by the caller is kept; one is computed only for an empty slot.
    if (parts[2])
        return;
    const s_line l = PerpendicularBisector(parts[0]->as_point(), parts[1]->as_point(), s_line());
    parts[2] = SCGObject(new gline(l));
    // The new line joins the engine here, before AttachToEngine inserts the edge that leads to it.
    engine.AddObject(parts[2].Get());
}

void gangle_bisector::MakeMissingParts(constraint_engine& engine)
{
    if (parts[2])
        return;
    // The bisector starts from where the two lines lie now.
    const s_line l = AngleBisectorLine(parts[0]->as_line(), s1, parts[1]->as_line(), s2);
    parts[2] = SCGObject(new gline(l));
    engine.AddObject(parts[2].Get());
}

gobject* gintersection::GetPointOf(const gobject* u, const gobject* v) const
{
    // The two objects may be named in either order; null means that this intersection belongs to
    // another pair.
    if ((parts[0].Get() == u && parts[1].Get() == v) || (parts[0].Get() == v && parts[1].Get() == u))
        return parts[2].Get();
    return nullptr;
}

bool gintersection::ReplacePart(gobject* old, gobject* replacement)
{
    bool any = false;
    // Every slot that holds the old object is changed. Only the part handles are touched, so
    // existing dependency edges keep their ends.
    for (SCGObject& p : parts)
        if (p.Get() == old) {
            p = SCGObject(replacement);
            any = true;
        }
    return any;
}

// ---- congruences -------------------------------------------------------------

gobject* gcongruence::PartnerOf(const gobject*, const gobject*) const { return nullptr; }

bool gcongruence::IsSegmentPair(const gobject* a, const gobject* b) const
{
    // Both reference pairs are tried, and the order of the two ends does not matter.
    for (int i = 0; i < 2; ++i) {
        gobject* p = nullptr;
        gobject* q = nullptr;
        ReferencePair(i, p, q);
        if ((a == p && b == q) || (a == q && b == p))
            return true;
    }
    return false;
}

void gcongruence::SetSize(SCReal value)
{
    previous = current;
    // The size shares its slot with a circle's radius; the other numbers stay.
    current.v[2] = value;
}

void gcongruence::PlaceAtPoint(const s_vector& p)
{
    // The shape becomes a point whatever it was before, and previous is not updated.
    current.Set(s_point(p.x, p.y));
    SetShapeFlag(ShapeFlag::defined, true);
    SetFlag(PlanFlag::known, true);
}

void gcongruence::Detach()
{
    for (SCGObject& l : links)
        l = SCGObject();
}

void gcongruence::AttachLinks(constraint_engine& engine, std::initializer_list<gobject*> ends, bool incidentFirst)
{
    int i = 0;
    for (gobject* end : ends) {
        // The position in the list becomes the link's index, on which LeftOutLink, PlaceFromEdge
        // and NewConstruction rely. The first end gets an incidence if asked for; the others get
        // distances that start at 0.
        links[i] = (i == 0 && incidentFirst) ? NewLinkIncidence(end) : NewLinkDistance(end);
        engine.InsertObject(links[i].Get());
        ++i;
    }
}

SCGObject gcongruence::NewLinkDistance(gobject* end) { return SCGObject(new gdistance(end, this, SCReal(0.0))); }

SCGObject gcongruence::NewLinkIncidence(gobject* end) { return SCGObject(new gincidence(end, this)); }

gobject* gcongruence::ReplicateInto(gob_list& copy)
{
    if (replica)
        return replica;
    // The copy is registered before its links are copied: a link ends on this vertex, and its own
    // copying must find the replica instead of starting another.
    gobject* r = AdoptReplica(NewCopy(copy), copy);
    if (r == nullptr)
        return nullptr;
    auto* k = static_cast<gcongruence*>(r);
    for (int i = 0; i < LinkCount(); ++i)
        if (links[i])
            k->links[i] = SCGObject(links[i]->ReplicateInto(copy));
    return r;
}

SCGObject gcongruence3::NewCopy(gob_list& copy) const
{
    gpoint* p[3];
    // If one point yields no copy, the empty handle makes ReplicateInto give up as well.
    for (int i = 0; i < 3; ++i)
        if (!(p[i] = static_cast<gpoint*>(points[i]->ReplicateInto(copy))))
            return SCGObject();
    return SCGObject(new gcongruence3(p[0], p[1], p[2]));
}

SCGObject gcongruence4::NewCopy(gob_list& copy) const
{
    auto* a = static_cast<gsegment*>(segments[0]->ReplicateInto(copy));
    auto* b = static_cast<gsegment*>(segments[1]->ReplicateInto(copy));
    return a && b ? SCGObject(new gcongruence4(a, b)) : SCGObject();
}

int gcongruence::LeftOutLink() const
{
    // The link planned already belongs to the end that is still to be placed. With none planned
    // the result is -1, and NewConstruction then assumes the last link.
    for (int i = 0; i < LinkCount(); ++i)
        if (links[i] && links[i]->Has(PlanFlag::planned))
            return i;
    return -1;
}

// A step exists when all links but one are open: two of three for a common point, three of four
// for two segments.
bool gcongruence::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    // Without its links (not attached, or detached) it has no step.
    if (open_equations != LinkCount() - 1 || !links[LinkCount() - 1])
        return false;
    return NewConstruction(out, make);
}

bool gcongruence::NewConstruction(std::unique_ptr<construction>* out, bool make) const
{
    const int left = LeftOutLink();
    if (GetTypeId() == GType::Congruence3) {
        const auto& k = static_cast<const gcongruence3&>(*this);
        gobject* o = k.points[0].Get();
        // With the common point left out, its distances to the other two points must be equal,
        // which calls for the midpoint step.
        if (left == 0)
            return MakeMidpointStep(out, make, k.points[1].Get(), k.points[2].Get());
        // The distance from the common point to the third point is carried over to the second,
        // with the common point as anchor.
        if (left == 1)
            return MakeEndpointStep(out, make, o, k.points[2].Get(), o, links[1].Get());
        // Also reached when no link is planned yet, so the third point is placed by default.
        return MakeEndpointStep(out, make, o, k.points[1].Get(), o, links[2].Get());
    }
    // The other segment gives the length; the left-out end's partner on its
    // own segment is the anchor.
    const int link = left < 0 ? 3 : left;
    gobject* a = nullptr;
    gobject* b = nullptr;
    gobject* own1 = nullptr;
    gobject* own2 = nullptr;
    ReferencePair(link < 2 ? 1 : 0, a, b);
    ReferencePair(link < 2 ? 0 : 1, own1, own2);
    return MakeEndpointStep(out, make, a, b, link % 2 == 0 ? own2 : own1, links[link].Get());
}

bool gcongruence::MakeEndpointStep(std::unique_ptr<construction>* out, bool make, gobject* l1, gobject* l2,
                                   gobject* anchor, gobject* length) const
{
    return step_choice::Make<construct_congruence_endpoint>(out, make, l1, l2, anchor, length,
                                                            step_choice::G(this));
}

bool gcongruence::MakeMidpointStep(std::unique_ptr<construction>* out, bool make, gobject* a, gobject* b) const
{
    return step_choice::Make<construct_congruence_midpoint>(out, make, a, b, step_choice::G(this));
}

gcongruence3::gcongruence3(gpoint* common, gpoint* a, gpoint* b)
{
    points[0] = RefHandle<gpoint>(common);
    points[1] = RefHandle<gpoint>(a);
    points[2] = RefHandle<gpoint>(b);
}

// |common a| = |common b|: seen from the common point, a and b are partners.
gobject* gcongruence3::PartnerOf(const gobject* v, const gobject* placed) const
{
    if (placed == points[1].Get() && v == points[0].Get())
        return points[0].Get();
    if (v == points[1].Get())
        return points[2].Get();
    if (v == points[2].Get())
        return points[1].Get();
    return nullptr;
}

void gcongruence3::AttachToEngine(constraint_engine& engine)
{
    // The common point is tied by incidence, because the vertex normally sits on it; the other two
    // are tied by distances.
    AttachLinks(engine, {points[0].Get(), points[1].Get(), points[2].Get()}, true);
}

void gcongruence3::ReferencePair(int i, gobject*& a, gobject*& b) const
{
    // Both pairs start at the common point, so they are the two equal distances.
    a = points[0].Get();
    b = points[i == 0 ? 1 : 2].Get();
}

// Either copy puts the vertex on the common point.
gobject* gcongruence3::AnchorFor(const gobject* placed) const
{
    return placed == points[1].Get() || placed == points[2].Get() ? points[0].Get() : nullptr;
}

gobject* gcongruence3::GetPartnerEnd(const gobject* point) const
{
    return point == points[0].Get() ? points[1].Get() : points[0].Get();
}

void gcongruence3::PlaceFromEdge(const gobject* edge)
{
    // A null edge must be turned away first, since it would compare equal to an empty link.
    if (edge == nullptr)
        return;
    // For either outer point the vertex moves to the common point, from which that distance is
    // measured. For the common point it becomes the perpendicular bisector of the outer two, the
    // line of equal distances.
    if (edge == links[1].Get() || edge == links[2].Get())
        PlaceAtPoint(points[0]->as_point());
    else if (edge == links[0].Get())
        SetNumericLine(PerpendicularBisector(points[1]->as_point(), points[2]->as_point(), as_line()));
}

bool gcongruence3::PropagateRemovalMark()
{
    return TakeRemovalMarkFrom({points[0].Get(), points[1].Get(), points[2].Get()});
}

gcongruence4::gcongruence4(gsegment* s1, gsegment* s2)
{
    segments[0] = RefHandle<gsegment>(s1);
    segments[1] = RefHandle<gsegment>(s2);
}

// The end of the other segment that corresponds to v.
gobject* gcongruence4::PartnerOf(const gobject* v, const gobject*) const
{
    // Starts correspond to starts and ends to ends. For a point shared by both segments the first
    // segment answers.
    for (int i = 0; i < 2; ++i) {
        const gsegment& s = *segments[i];
        const gsegment& o = *segments[1 - i];
        if (v == s.start.Get())
            return o.start.Get();
        if (v == s.end.Get())
            return o.end.Get();
    }
    return nullptr;
}

gobject* gcongruence4::GetPartnerEnd(const gobject* point) const
{
    // Stays within one segment, unlike PartnerOf, which crosses to the other.
    for (const RefHandle<gsegment>& s : segments) {
        if (point == s->start.Get())
            return s->end.Get();
        if (point == s->end.Get())
            return s->start.Get();
    }
    return nullptr;
}

void gcongruence4::PlaceFromEdge(const gobject* edge)
{
    // The null test stands in the loop condition for the same reason as in the three-point case:
    // an empty link would match.
    for (int i = 0; i < 4 && edge != nullptr; ++i) {
        if (edge != links[i].Get())
            continue;
        // Half the index gives the segment and its parity the end. For link 3 that is the end of
        // the second segment, so the vertex moves to that segment's start.
        const gsegment& s = *segments[i / 2];
        PlaceAtPoint((i % 2 == 0 ? s.end : s.start)->as_point());
        return;
    }
}

void gcongruence4::AttachToEngine(constraint_engine& engine)
{
    // This order of start and end, segment by segment, is what makes the index arithmetic in
    // PlaceFromEdge and NewConstruction valid. All four links are distances.
    AttachLinks(engine,
                {segments[0]->start.Get(), segments[0]->end.Get(), segments[1]->start.Get(), segments[1]->end.Get()},
                false);
}

void gcongruence4::PropagateSelection()
{
    // Selection is judged by the segments, not by their four end points.
    if (segments[0]->IsSelectedOrByEnds() && segments[1]->IsSelectedOrByEnds())
        SetShapeFlag(ShapeFlag::selected_by_ends, true);
}

void gcongruence4::ReferencePair(int i, gobject*& a, gobject*& b) const
{
    a = segments[i]->start.Get();
    b = segments[i]->end.Get();
}

// The vertex sits on the other end of the placed end's own segment.
gobject* gcongruence4::AnchorFor(const gobject* placed) const { return GetPartnerEnd(placed); }

// The mark is taken from the two segments alone; their end points are not asked directly.
bool gcongruence4::PropagateRemovalMark() { return TakeRemovalMarkFrom({segments[0].Get(), segments[1].Get()}); }
