// Circle and conic items: position, centre and axes, reference point, the
// defining points and the conic's type.
#include "items/vxCircle.h"

#include <cmath>

#include <wx/intl.h>

#include "document/vxItemHandles.h"
#include "engine/graph/ConicVertices.h"
#include "items/vxEngineKinds.h"
#include "numeric/s_ellipse.h"
#include "numeric/transform.h"

namespace {

// The dynamic_cast gives null for whatever is not a gcircle, so every caller tests the result
// before it reads the centre or the rim.
const gcircle* AsEngineCircle(const SCGObject& object)
{
    return dynamic_cast<const gcircle*>(CastToCircleObject(object));
}

// The null test comes first because the type id is read through the handle. The identity checks
// below rely on it: two empty handles would otherwise compare as the same point.
bool IsEnginePoint(const SCGObject& object)
{
    return object.Get() != nullptr && object->GetTypeId() == GType::Point;
}

} // namespace

// ---- circles ----

wxString vxCircle::GetTypeName() const { return wxGetTranslation("circle"); }

bool vxCircle::AttachEngineObject(const SCGObject& object) { return AttachOfType(circle_, object, GType::Circle); }

// The result is a fresh handle on the vertex the engine circle refers to now, or an empty one
// without a circle.
SCGObject vxCircle::GetCentreVertex() const
{
    const gcircle* circle = AsEngineCircle(circle_);
    return circle != nullptr ? SCGObject(circle->centre.Get()) : SCGObject();
}

SCGObject vxCircle::GetRadiusVertex() const
{
    const gcircle* circle = AsEngineCircle(circle_);
    return circle != nullptr ? SCGObject(circle->rim.Get()) : SCGObject();
}

s_point vxCircle::GetCenter() const { return GetVertexPosition(GetCentreVertex()); }

s_point vxCircle::GetRadiusPoint() const { return GetVertexPosition(GetRadiusVertex()); }

bool vxCircle::HasCentreAndRadiusPoint(const SCGObject& a, const SCGObject& b) const
{
    const SCGObject centre = GetCentreVertex(), rim = GetRadiusVertex();
    return centre.Get() != nullptr && rim.Get() != nullptr && IsEnginePoint(a) && IsEnginePoint(b) &&
           centre.Get() == a.Get() && rim.Get() == b.Get();
}

// Reflects the radius point through the centre: centre (2, 1) and radius point (5, 1) give (-1,
// 1). On false, out is left as it was.
bool vxCircle::GetPosition(s_point& out) const
{
    // Both vertices are tested here because GetCenter and GetRadiusPoint answer the origin for an
    // absent vertex, which could not be told from a real point at the origin.
    if (GetCentreVertex().Get() == nullptr || GetRadiusVertex().Get() == nullptr)
        return false;
    const s_point c = GetCenter();
    out = s_point(c + (c - GetRadiusPoint()));
    return true;
}

// The axes stay parallel to x and y wherever the radius point lies; only its distance counts.
// Centre (0, 0) and radius point (3, 4) give r = 5 and the axes (5, 0) and (0, 5).
bool vxCircle::GetCurveFrame(s_vector& centre, s_vector& axis1, s_vector& axis2) const
{
    if (GetCentreVertex().Get() == nullptr || GetRadiusVertex().Get() == nullptr)
        return false;
    centre = GetCenter();
    const SCReal r = (GetRadiusPoint() - GetCenter()).Length();
    axis1 = s_vector(r, 0.0);
    axis2 = s_vector(0.0, r);
    return true;
}

bool vxCircle::GetAnchorPosition(s_point& out) const
{
    // A stored anchor wins before the engine circle is looked at, so this can succeed even when
    // GetPosition would fail.
    if (anchorSet) {
        out = anchor;
        return true;
    }
    return GetPosition(out);
}

// ---- conics ----

const s_ellipse* vxConic::Numeric() const
{
    // The pointer leads into the engine object held by conic_, so it must not be kept beyond a
    // call that attaches another object.
    const gellipse* conic = AsEllipse(conic_.Get());
    return conic != nullptr ? &conic->GetEllipse() : nullptr;
}

// The type id is checked before the static_cast. A conic of another type id can still have a
// numeric value, but it has no parts, so its defining vertices come back empty.
const gcentral_conic* vxConic::Parts() const
{
    return conic_.Get() != nullptr && conic_->GetTypeId() == GType::CentralConic
               ? static_cast<const gcentral_conic*>(conic_.Get())
               : nullptr;
}

// The index is not range checked; the vertex getters pass 0, 1 and 2.
SCGObject vxConic::Part(int index) const
{
    const gcentral_conic* conic = Parts();
    return conic != nullptr ? SCGObject(conic->parts[index].Get()) : SCGObject();
}

wxString vxConic::GetTypeName() const { return wxGetTranslation("conic"); }

bool vxConic::AttachEngineObject(const SCGObject& object)
{
    // A refused object leaves the conic already held in place.
    if (AsEllipse(object.Get()) == nullptr)
        return false;
    conic_ = object;
    return true;
}

int vxConic::GetConicType() const
{
    const s_ellipse* conic = Numeric();
    if (conic == nullptr)
        return kNoConic;
    const int type = conic->type;
    // Folds every value outside the known range into kNoConic, so callers need to handle one "no
    // conic" answer only. This relies on Ellipse being the lowest and Invalid the highest
    // enumerator.
    return type >= s_ellipse::Ellipse && type <= s_ellipse::Invalid ? type : kNoConic;
}

// Reads the type kept on the engine object, where GetConicType reads that of the numeric value. A
// conic without parts keeps no such type, so the numeric one answers for it.
int vxConic::GetStoredConicType() const
{
    const gcentral_conic* conic = Parts();
    if (conic == nullptr)
        return conic_.Get() != nullptr ? GetConicType() : kNoConic;
    return conic->conic_type >= s_ellipse::Ellipse && conic->conic_type <= s_ellipse::Invalid ? conic->conic_type
                                                                                                 : kNoConic;
}

int vxConic::GetDisplayKind() const
{
    switch (GetConicType()) {
    case s_ellipse::Ellipse: return 26;
    case s_ellipse::Hyperbola: return 28;
    case s_ellipse::Parabola: return 27;
    // Line pairs, invalid conics and a missing engine conic all end here.
    default: return 1;
    }
}

SCGObject vxConic::GetVertex1() const { return Part(0); }
SCGObject vxConic::GetVertex2() const { return Part(1); }
SCGObject vxConic::GetVertex3() const { return Part(2); }

s_point vxConic::GetCenter() const
{
    const s_ellipse* conic = Numeric();
    return conic != nullptr ? conic->GetCenter() : s_point(0.0, 0.0);
}

s_point vxConic::GetVertex1Position() const { return GetVertexPosition(GetVertex1()); }

s_point vxConic::GetVertex3Position() const { return GetVertexPosition(GetVertex3()); }

// Compares position by position and by identity, not by location: a conic with vertices P, Q, R
// matches (P, Q, R) but not (Q, P, R). An empty vertex or an argument that is no engine point
// fails the match.
bool vxConic::HasDefiningPoints(const SCGObject& a, const SCGObject& b, const SCGObject& c) const
{
    const int type = GetConicType();
    if (type != s_ellipse::Ellipse && type != s_ellipse::Hyperbola)
        return false;
    const SCGObject v[3] = {GetVertex1(), GetVertex2(), GetVertex3()};
    const SCGObject wanted[3] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        if (v[i].Get() == nullptr || !IsEnginePoint(wanted[i]) || v[i].Get() != wanted[i].Get())
            return false;
    return true;
}

// The arguments run against the vertex order: a is compared with the second vertex and b with the
// first. The third vertex is not looked at.
bool vxConic::HasParabolaPoints(const SCGObject& a, const SCGObject& b) const
{
    const SCGObject first = GetVertex1(), second = GetVertex2();
    return GetConicType() == s_ellipse::Parabola && first.Get() != nullptr && second.Get() != nullptr &&
           IsEnginePoint(a) && IsEnginePoint(b) && second.Get() == a.Get() && first.Get() == b.Get();
}

bool vxConic::GetPosition(s_point& out) const
{
    const s_ellipse* e = Numeric();
    if (e == nullptr)
        return false;
    switch (GetConicType()) {
    case s_ellipse::Ellipse:
    case s_ellipse::Hyperbola:
    case s_ellipse::LinePair: out = e->GetCenter(); return true;
    // The parabola fills out with the point halfway between its first axis end and its centre, yet
    // answers false. A false result therefore does not mean that out is untouched.
    case s_ellipse::Parabola: out = MidpointOfPoints(e->GetFirstAxisEnd(), e->GetCenter()); return false;
    default: return false;
    }
}

bool vxConic::GetCurveFrame(s_vector& centre, s_vector& axis1, s_vector& axis2) const
{
    const s_ellipse* e = Numeric();
    if (e == nullptr)
        return false;
    switch (GetConicType()) {
    case s_ellipse::Ellipse:
    case s_ellipse::Hyperbola:
        centre = e->GetCenter();
        e->GetAxisVectors(axis1, axis2);
        return true;
    case s_ellipse::Parabola:
        centre = e->GetCenter();
        // The second axis runs from the centre to the first axis end. The first is that vector
        // turned a quarter, with the same length: axis2 = (3, 1) gives axis1 = (1, -3).
        axis2 = e->GetFirstAxisEnd() - e->GetCenter();
        axis1 = s_vector(axis2.y, axis2.x.Negated());
        return true;
    case s_ellipse::LinePair:
        centre = e->GetCenter();
        // A line pair gets plain unit vectors, so its frame carries a place but no size or
        // direction.
        axis1 = s_vector(1.0, 0.0);
        axis2 = s_vector(0.0, 1.0);
        return true;
    default: return false;
    }
}

bool vxConic::GetAnchorPosition(s_point& out) const
{
    if (anchorSet) {
        out = anchor;
        return true;
    }
    s_vector centre, axis1, axis2;
    switch (GetConicType()) {
    case s_ellipse::Ellipse:
    case s_ellipse::Hyperbola:
        // The result needs no check: these types are only reported when the numeric conic exists,
        // and then the frame is filled.
        GetCurveFrame(centre, axis1, axis2);
        // One end of the second axis: centre (1, 1) and axis2 (0, 3) give (1, -2).
        out = s_point(centre - axis2);
        return true;
    case s_ellipse::Parabola: out = GetCenter(); return true;
    // As in GetPosition, out is written although the answer is false.
    case s_ellipse::LinePair: out = GetCenter(); return false;
    default: return false;
    }
}

s_region vxConic::GetBoundingRegion() const
{
    const s_ellipse* e = Numeric();
    if (e == nullptr || GetConicType() != s_ellipse::Ellipse)
        return s_region::Construct();
    // The box of the ellipse turned so that its first axis lies along x,
    // turned back: the bound of that turned box.
    const s_point c = e->GetCenter();
    int status = 0;
    // The parameters 0 and pi/2 give the ends of the two axes; taking the centre away leaves the
    // half axes, whose lengths size the box.
    const s_vector first = e->PointAt(SCReal(0.0), status) - c;
    const s_vector second = e->PointAt(SCReal(M_PI / 2), status) - c;
    const SCReal r1 = first.Length(), r2 = second.Length();
    // Centre (1, 2) with half axes 3 and 2 gives the box from (-2, 0) to (4, 4). After the turn
    // the region may be larger than the tightest box: half axes 2 and 1 at 45 degrees reach about
    // 2.12 each way, while the ellipse itself reaches about 1.58.
    const s_region box = s_region::ConstructFromBounds(c.x - r1, c.y - r2, c.x + r1, c.y + r2);
    return TransformRegion(RotationAboutPoint(s_vector::GetAngle(first), c), box);
}
