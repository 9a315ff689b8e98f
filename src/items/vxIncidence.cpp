// Incidence and tangency constraints.
#include "items/vxIncidence.h"

#include <wx/intl.h>

#include "document/vxItemHandles.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/PointConstructions.h"
#include "engine/graph/Vertices.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGCurve.h"
#include "items/vxEngineKinds.h"
#include "numeric/LinePlacement.h"

namespace {

SCGObject Handle(gobject* g) { return SCGObject(g); }

bool IsPoint(const SCGObject& o) { return o.Get() != nullptr && o->GetTypeId() == GType::Point; }

// The unit-normal copy of the line.
s_line Normalized(s_line line)
{
    line.Normalize();
    return line;
}

// The line through p and q; normal (1, 0) when they coincide.
s_line LineThrough(const s_point& p, const s_point& q)
{
    // Turning the direction by 90 degrees gives the normal: p (0, 0) and q (3, 4) give d (3, 4),
    // normal (-4, 3) and, at unit length, (-0.8, 0.6). Only an exactly zero distance counts as
    // coincident, as it leaves no direction to turn.
    const s_vector d = s_vector::Difference(q, p);
    if (d.Length().value == 0.0)
        return s_line::FromNormalAndPoint(s_vector(1.0, 0.0), p);
    return Normalized(s_line::FromNormalAndPoint(s_vector(-d.y.value, d.x.value), p));
}

// The touching point of a conic and its tangent line: for an ellipse or a
// hyperbola the line through the second focus and the first one's mirror
// image meets the tangent there; for a parabola the parallel to the axis
// through the focus's mirror image.
s_point ConicContact(const s_ellipse& conic, const s_line& tangent)
{
    s_point f1, f2;
    conic.GetFoci(f1, f2);
    int status = 0;
    if (conic.type == s_ellipse::Parabola) {
        // Here f2 is taken as the focus and f1 as another point of the axis. For y = x²/4 with
        // focus (0, 1) and tangent y = x - 1, the mirror image is (2, -1), and the vertical
        // through it meets the tangent at (2, 1).
        const s_point image = ReflectPointInLine(f2, tangent);
        const s_vector axis = s_vector::Difference(f2, f1);
        const s_line parallel = LineThrough(image, s_point(image.x + axis.x, image.y + axis.y));
        return IntersectLines(tangent, parallel, &status, image);
    }
    // With foci (-4, 0) and (4, 0) and the tangent y = 3, the first focus mirrors to (-4, 6); the
    // line from there to (4, 0) crosses the tangent at (0, 3), the touching point.
    const s_point image = ReflectPointInLine(f1, tangent);
    return IntersectLines(tangent, LineThrough(image, f2), &status, f2);
}

// These are engine type ids as GetTypeId returns them; 20 and 21 are left out.
// vxIncidence::GetTangentLine deals with 22 to 24 before it asks this, whereas vxTempIncidence and
// GetContactPoint rely on the whole set.
bool IsCurveType(int type) { return type == 18 || type == 19 || (type >= 22 && type <= 26); }

} // namespace

// ---- incidence ----

vxIncidence::vxIncidence(const SCGObject& edge, std::shared_ptr<vxItem::ItemLookup> lookup)
    : edge_(edge), lookup_(std::move(lookup))
{
}

wxString vxIncidence::GetTypeName() const { return wxGetTranslation("incidence"); }

// Gives the ends in the order the edge stores them, which does not tell which one is the point;
// GetPointVertex and GetObjectVertex sort that out. On false both outputs are left as they were.
bool vxIncidence::GetEnds(SCGObject& first, SCGObject& second) const
{
    const edge* e = AsEdge(edge_.Get());
    if (e == nullptr || (e->GetTypeId() != GType::Incidence && e->GetTypeId() != GTypeCurve::OnCurve))
        return false;
    first = Handle(e->end1);
    second = Handle(e->end2);
    return true;
}

// When both ends are points, the first is taken.
SCGObject vxIncidence::GetPointVertex() const
{
    SCGObject a, b;
    if (!GetEnds(a, b))
        return SCGObject();
    return IsPoint(a) ? a : IsPoint(b) ? b : SCGObject();
}

// The counterpart of GetPointVertex: for a circle and a point it is the circle, whichever end it
// is. Two points give an empty handle, and with no point at all the first end is returned.
SCGObject vxIncidence::GetObjectVertex() const
{
    SCGObject a, b;
    if (!GetEnds(a, b))
        return SCGObject();
    if (IsPoint(a))
        return IsPoint(b) ? SCGObject() : b;
    return a;
}

void vxIncidence::GetParents(vxItemWeakList& parents) const
{
    parents.clear();
    SCGObject a, b;
    if (!GetEnds(a, b))
        return;
    // Both places are filled even when a handle is empty or there is no lookup, so index 0 stays
    // the point and index 1 the object.
    for (const SCGObject& o : {GetPointVertex(), GetObjectVertex()})
        parents.push_back(lookup_ && o.Get() != nullptr ? lookup_->Lookup(o) : vxItemWeak());
}

bool vxIncidence::IsBetween(const SCGObject& a, const SCGObject& b) const
{
    SCGObject p, q;
    // The null test must precede the type test, which dereferences the edge. Only a plain
    // incidence counts here: an OnCurve edge gives false although GetEnds accepts it.
    if (edge_.Get() == nullptr || edge_->GetTypeId() != GType::Incidence || !GetEnds(p, q))
        return false;
    return IsSameObjectPair(p, q, a, b);
}

bool vxIncidence::GetPointPosition(s_point& position, SCReal& parameter) const
{
    const SCGObject point = GetPointVertex();
    // Casting a null vertex gives null, so this one test covers both a missing point and one of
    // another class.
    const auto* shape = dynamic_cast<const gbasic_geomobj*>(point.Get());
    if (shape == nullptr)
        return false;
    position = point->as_point();
    // The fourth stored value serves as the point's parameter on its curve; GetTangentLine passes
    // it on to the curve classes.
    parameter = shape->current.v[3];
    return true;
}

// Each kind of object has its own source for the tangent, and out is written only when the result
// is true. A type that no branch handles gives false.
bool vxIncidence::GetTangentLine(s_line& out) const
{
    s_point p;
    SCReal t;
    const SCGObject object = GetObjectVertex();
    if (!GetPointPosition(p, t) || object.Get() == nullptr)
        return false;
    const int type = object->GetTypeId();
    // A straight object is its own tangent, wherever the point lies on it.
    if (CastToStraightObject(object) != nullptr) {
        out = object->as_line();
        return true;
    }
    if (type == GType::Circle) {
        // The radius direction is the tangent's normal: centre (1, 1) and point (4, 5) give n (3,
        // 4), so the line passes through (4, 5) with normal (0.6, 0.8). The circle's radius is not
        // used. A point practically at the centre has no such direction and gives false.
        const s_vector n = s_vector::Difference(p, object->as_circle().center);
        if (n.Length().value < 1e-8)
            return false;
        out = Normalized(s_line::FromNormalAndPoint(n, p));
        return true;
    }
    if (type >= 22 && type <= 24) {
        const auto* curve = dynamic_cast<const gcurve*>(object.Get());
        if (curve == nullptr)
            return false;
        out = curve->TangentAt(p, t);
        return true;
    }
    // Types 22 to 24 have returned above, so this branch serves the remaining curve types. It
    // evaluates by parameter alone, without the point's position.
    if (IsCurveType(type)) {
        const SymGCurve* curve = AsSymGCurve(object.Get());
        if (curve == nullptr)
            return false;
        out = Normalized(curve->TangentLineAt(SymScalar::ConstructReal(t)).ToNumericLine());
        return true;
    }
    if (type == GType::CentralConic) {
        const auto* conic = dynamic_cast<const gcurve*>(object.Get());
        if (conic == nullptr)
            return false;
        out = Normalized(conic->TangentAt(p, t));
        return true;
    }
    return false;
}

bool vxTempIncidence::GetTangentLine(s_line& out) const
{
    const SCGObject object = GetObjectVertex();
    // For curve types the stored line_ is the answer in place of a tangent computed from the
    // curve. The point must still be available, though its position and parameter go unused; other
    // objects take the base class's way.
    if (object.Get() != nullptr && IsCurveType(object->GetTypeId())) {
        s_point p;
        SCReal t;
        if (!GetPointPosition(p, t))
            return false;
        out = line_;
        return true;
    }
    return vxIncidence::GetTangentLine(out);
}

// ---- tangency ----

vxTangency::vxTangency(const SCGObject& edge, const vxItemWeak& tangentPoint,
                       std::shared_ptr<vxItem::ItemLookup> lookup)
    : edge_(edge), tangentPoint_(tangentPoint), lookup_(std::move(lookup))
{
    style_.SetLineStyle(vxDisplayProperties::kStyleLongDash);
    style_.SetLineWidth(1);
}

wxString vxTangency::GetTypeName() const { return wxGetTranslation("tangency"); }

// The queries below go through this filter, so an edge_ holding any other type behaves like an
// empty one. The pointer is borrowed from edge_ and must not be kept beyond it.
gobject* vxTangency::GetTangencyEdge() const
{
    gobject* e = edge_.Get();
    if (e == nullptr)
        return nullptr;
    const int type = e->GetTypeId();
    return type == GType::Tangency || type == GTypeRelation::CurveTangent || type == GTypeCurve::EllipseTangency
               ? e
               : nullptr;
}

SCGObject vxTangency::GetFirstObject() const
{
    gobject* e = GetTangencyEdge();
    if (e == nullptr)
        return SCGObject();
    // A tangency comes in two shapes: a relation of three parts, with the objects outside and the
    // tangent point in the middle, or an edge with just two ends.
    if (const auto* relation = dynamic_cast<const three_part_vertex*>(e))
        return relation->parts[0];
    const edge* asEdge = AsEdge(e);
    return asEdge ? Handle(asEdge->end1) : SCGObject();
}

SCGObject vxTangency::GetSecondObject() const
{
    gobject* e = GetTangencyEdge();
    if (e == nullptr)
        return SCGObject();
    if (const auto* relation = dynamic_cast<const three_part_vertex*>(e))
        return relation->parts[2];
    // The two-ended shape has no tangent point of its own; for it GetCurveTangentPoint returns an
    // empty handle.
    const edge* asEdge = AsEdge(e);
    return asEdge ? Handle(asEdge->end2) : SCGObject();
}

SCGObject vxTangency::GetCurveTangentPoint() const
{
    gobject* e = GetTangencyEdge();
    const auto* relation = dynamic_cast<const three_part_vertex*>(e);
    // The cast of a null e is null, so testing relation first also keeps GetTypeId from being
    // called on a null pointer.
    if (relation == nullptr || e->GetTypeId() != GTypeRelation::CurveTangent)
        return SCGObject();
    return relation->parts[1];
}

void vxTangency::GetParents(vxItemWeakList& parents) const
{
    parents.clear();
    if (GetTangencyEdge() == nullptr)
        return;
    // Two entries in the order first, second; an object that cannot be looked up leaves an empty
    // entry, so the positions hold.
    for (const SCGObject& o : {GetFirstObject(), GetSecondObject()})
        parents.push_back(lookup_ && o.Get() != nullptr ? lookup_->Lookup(o) : vxItemWeak());
}

bool vxTangency::IsBetween(const SCGObject& a, const SCGObject& b) const
{
    return GetTangencyEdge() != nullptr && IsSameObjectPair(GetFirstObject(), GetSecondObject(), a, b);
}

void vxTangency::GetContactPoint(s_point& out) const
{
    vxTangencyGeometry geometry;
    // A computed contact takes precedence; the stored tangent point is consulted only for pairs
    // that GetTangencyGeometry does not handle.
    if (GetTangencyGeometry(geometry)) {
        out = geometry.point;
        return;
    }
    // The origin stands for "no contact found", and the caller gets no other sign of it.
    out = s_point(0.0, 0.0);
    if (GetTangencyEdge() == nullptr)
        return;
    const SCGObject first = GetFirstObject(), second = GetSecondObject();
    if (first.Get() == nullptr || second.Get() == nullptr)
        return;
    if (IsCurveType(first->GetTypeId()) || IsCurveType(second->GetTypeId())) {
        const SCGObject point = GetCurveTangentPoint();
        if (point.Get() != nullptr)
            out = point->as_point();
    }
}

// Handles circle with circle, and a circle or central conic with a straight object, the latter two
// in either order. Any other pair gives false and leaves out untouched.
bool vxTangency::GetTangencyGeometry(vxTangencyGeometry& out) const
{
    if (GetTangencyEdge() == nullptr)
        return false;
    const SCGObject first = GetFirstObject(), second = GetSecondObject();
    if (first.Get() == nullptr || second.Get() == nullptr)
        return false;
    const int t1 = first->GetTypeId(), t2 = second->GetTypeId();
    const bool straight1 = CastToStraightObject(first) != nullptr, straight2 = CastToStraightObject(second) != nullptr;
    // The tangent through the point, the normal there, and the centre.
    const auto fill = [&out](const s_line& tangent, const s_point& point, const s_point& centre) {
        out.tangent = Normalized(tangent);
        out.point = point;
        out.normal = Normalized(s_line::FromNormalAndPoint(out.tangent.GetNormal().UnitNormal(), point));
        out.reference1 = centre;
        out.reference2 = point;
        return true;
    };
    if (t1 == GType::Circle && t2 == GType::Circle) {
        const s_circle c1 = first->as_circle(), c2 = second->as_circle();
        // The larger circle is the reference (ties: the second).
        const bool firstIsReference = c1.radius.value > c2.radius.value;
        const s_circle& reference = firstIsReference ? c1 : c2;
        const s_circle& other = firstIsReference ? c2 : c1;
        s_vector d = s_vector::Difference(other.center, reference.center);
        const double length = std::hypot(d.x.value, d.y.value);
        // Concentric circles have no direction between their centres, so the x axis is taken in
        // place of a division by nearly zero.
        d = length < 1e-12 ? s_vector(1.0, 0.0) : s_vector(d.x.value / length, d.y.value / length);
        const s_point point(reference.center.x.value + reference.radius.value * d.x.value,
                            reference.center.y.value + reference.radius.value * d.y.value);
        return fill(s_line::FromNormalAndPoint(d, point), point, reference.center);
    }
    if ((t1 == GType::Circle && straight2) || (straight1 && t2 == GType::Circle)) {
        const SCGObject& circle = t1 == GType::Circle ? first : second;
        const s_line line = Normalized((t1 == GType::Circle ? second : first)->as_line());
        const s_point centre = circle->as_circle().center;
        // The contact is the foot of the perpendicular from the centre, without using the radius:
        // centre (2, 3) and the line y = 0 give (2, 0).
        return fill(line, ProjectPointOntoLine(centre, line), centre);
    }
    if ((t1 == GType::CentralConic && straight2) || (straight1 && t2 == GType::CentralConic)) {
        const auto* conic = dynamic_cast<const gellipse*>((t1 == GType::CentralConic ? first : second).Get());
        const s_line line = Normalized((t1 == GType::CentralConic ? second : first)->as_line());
        // A central conic that is not a gellipse offers no foci to construct the contact from.
        if (conic == nullptr)
            return false;
        const s_ellipse ellipse = conic->GetEllipse();
        return fill(line, ConicContact(ellipse, line), ellipse.center);
    }
    return false;
}
