// Proportional points: the value from the engine edge and the marker
// geometry by the kind of the base object.
#include "items/vxPointProportional.h"

#include <wx/intl.h>

#include "engine/graph/AnimationEdge.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "numeric/LinePlacement.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxEngineKinds.h"
#include "items/vxValueItem.h"

namespace {

// A null handle answers -1, so callers can compare kinds without a null test of their own.
int TypeOf(const SCGObject& o) { return o.Get() != nullptr ? o->GetTypeId() : -1; }

// The kinds read through the parametric curve interface, with a start and an end parameter. Kind
// 18 is left out because callers treat it separately.
bool IsOtherCurve(int type) { return type == 19 || (type >= 22 && type <= 26); }

s_vector UnitNormalOf(const s_line& line) { return UnitOrAlongX(line.GetNormal()); }

// The curve's tangent line at its point nearest p.
s_line TangentNear(const gobject* object, const s_point& p)
{
    const auto* curve = dynamic_cast<const gcurve*>(object);
    if (curve == nullptr)
        return s_line();
    // The projection also yields the parameter of the nearest point, which TangentAt needs
    // together with the point itself.
    SCReal t;
    const s_point q = curve->ProjectPoint(p, &t);
    return curve->TangentAt(q, t);
}

s_point ParameterPoint(const gobject* object, SCReal t)
{
    s_point p(0.0, 0.0);
    CurvePointAt(object, t, &p);
    return p;
}

const s_ellipse* ConicOf(const gobject* object)
{
    const auto* e = dynamic_cast<const gellipse*>(object);
    return e != nullptr ? &e->GetEllipse() : nullptr;
}

} // namespace

vxPointProportional::vxPointProportional(const SCGObject& edge, const vxItemWeak& point, const SCGObject& pointObject,
                                         const SCGObject& baseObject, const vxValue& value)
    : pointObject_(pointObject), baseObject_(baseObject)
{
    SetParent(point, 0);
    // The edge's own value is read first, so that an expression passed in by the caller can
    // replace it below. In the other order the edge's value would win.
    AttachEngineObject(edge);
    if (value.HasExpression())
        value_ = value;
    SetBehavior(std::make_shared<vxPointProportionalAttachment>());
}

wxString vxPointProportional::GetTypeName() const { return wxGetTranslation("point proportional"); }

void vxPointProportional::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxAttachedItem::GetDisplayPropertyMasks(added, kept);
    added |= vxPropertyBit(vxDisplayProperties::kHideSymbolBit);
}

bool vxPointProportional::AttachEngineObject(const SCGObject& object)
{
    const int type = TypeOf(object);
    // Another kind leaves both the edge and the value untouched, yet still answers true, so the
    // answer does not tell whether the object was taken.
    if (type != GType::Animation && type != GType::ProportionalPoint)
        return true;
    edge_ = object;
    if (const auto* edge = dynamic_cast<const QuantitativeSymEdge*>(object.Get()))
        value_ = ScalarValue(edge->ValueExpression(), false);
    return true;
}

bool vxPointProportional::GetPosition(s_point& out) const
{
    // Always answers true: a caller cannot tell a missing point from one at the origin by the
    // return value.
    out = TypeOf(pointObject_) == GType::Point ? pointObject_->as_point() : s_point(0.0, 0.0);
    return true;
}

vxResult vxPointProportional::GetValueResult() const { return vxResult::ConstructValue(value_, vxResultComplete); }

std::u16string vxPointProportional::GetValueText() const { return ValueLinearText(value_); }

bool vxPointProportional::IsBuiltOn(const SCGObject& pointObject, const SCGObject& baseObject) const
{
    // Handles are compared by object identity, not by position, and a null handle matches nothing,
    // not even a null handle of the item.
    return pointObject.Get() != nullptr && baseObject.Get() != nullptr && pointObject.Get() == pointObject_.Get() &&
           baseObject.Get() == baseObject_.Get();
}

void vxPointProportional::SetMarkerSize(SCReal size)
{
    // Without a proportional attachment as its behavior the item ignores the size.
    if (auto* behavior = dynamic_cast<vxPointProportionalAttachment*>(GetBehavior().get()))
        behavior->markerSize = size;
}

s_point vxPointProportional::GetStartPoint() const
{
    // The point where the proportion starts, chosen by kind. A circle starts at its rightmost
    // point: centre (2, 3) with radius 5 gives (7, 3). Lines, kind 18 and central conics use
    // parameter 0, and the other curves their own start parameter. A null base or a kind not
    // listed gives the origin.
    const gobject* base = baseObject_.Get();
    const int type = TypeOf(baseObject_);
    if (type == GType::Circle) {
        const s_circle c = base->as_circle();
        return s_point(c.center.x + c.radius, c.center.y);
    }
    if (type == GType::Segment || type == GType::Vector)
        return static_cast<const gsegment*>(base)->start->as_point();
    if (type == GType::Line || type == 18 || type == GType::CentralConic)
        return ParameterPoint(base, SCReal(0.0));
    if (IsOtherCurve(type))
        if (const auto* curve = dynamic_cast<const SymGAbstractParametricCurve*>(base))
            return static_cast<const gcurve*>(curve)->PointAt(curve->GetParameterStart());
    return s_point(0.0, 0.0);
}

s_point vxPointProportional::GetEndPoint() const
{
    const gobject* base = baseObject_.Get();
    const int type = TypeOf(baseObject_);
    // A full turn ends where it began.
    if (type == GType::Circle)
        return GetStartPoint();
    // An infinite line has no end, so the foot of the perpendicular from the origin stands in for
    // one.
    if (type == GType::Line)
        return ProjectPointOntoLine(s_point(0.0, 0.0), base->as_line());
    if (type == GType::Segment || type == GType::Vector)
        return static_cast<const gsegment*>(base)->end->as_point();
    if (IsOtherCurve(type))
        if (const auto* curve = dynamic_cast<const SymGAbstractParametricCurve*>(base))
            return static_cast<const gcurve*>(curve)->PointAt(curve->GetParameterEnd());
    // For a conic this is the centre, not a point on the curve.
    if (type == GType::CentralConic)
        if (const s_ellipse* conic = ConicOf(base))
            return conic->GetCenter();
    return s_point(0.0, 0.0);
}

s_vector vxPointProportional::GetNormalDirection() const
{
    const gobject* base = baseObject_.Get();
    const int type = TypeOf(baseObject_);
    const s_point start = GetStartPoint();
    // The start point lies directly to the right of the centre, so the normal there is the x axis
    // whatever the radius.
    if (type == GType::Circle)
        return s_vector(1.0, 0.0);
    if (IsStraightObject(base))
        return UnitNormalOf(base->as_line());
    if (type == 18 || IsOtherCurve(type))
        return UnitNormalOf(TangentNear(base, start));
    // A parabola has no centre to measure from, so its direction comes from the tangent at the
    // start point. The other conics use the direction from the centre to the start point.
    if (type == GType::CentralConic)
        if (const s_ellipse* conic = ConicOf(base))
            return conic->type == s_ellipse::Parabola ? UnitNormalOf(TangentNear(base, start))
                                                       : UnitOrAlongX(start - conic->GetCenter());
    return s_vector(0.0, 0.0);
}

s_vector vxPointProportional::GetMarkerDirection() const
{
    const gobject* base = baseObject_.Get();
    const int type = TypeOf(baseObject_);
    s_point p;
    GetPosition(p);
    if (type == GType::Circle)
        return UnitOrAlongX(p - base->as_circle().center);
    if (IsStraightObject(base))
        return UnitNormalOf(base->as_line());
    if (type == 18) {
        const auto* curve = dynamic_cast<const gcurve*>(base);
        // The parameter passed for kind 18 is the point's x coordinate, so no projection onto the
        // curve is needed.
        return curve != nullptr ? UnitNormalOf(curve->TangentAt(p, p.x)) : s_vector(0.0, 0.0);
    }
    // Without an engine point, p is merely the origin, and a tangent near it would say nothing
    // about the marker; the zero vector is returned instead.
    if (IsOtherCurve(type))
        return TypeOf(pointObject_) == GType::Point ? UnitNormalOf(TangentNear(base, p)) : s_vector(0.0, 0.0);
    if (type == GType::CentralConic)
        if (const s_ellipse* conic = ConicOf(base)) {
            s_vector n = UnitNormalOf(TangentNear(base, p));
            if (conic->type == s_ellipse::Parabola)
                return n;
            // A normal may point to either side; this turns it away from the centre. With the
            // centre at the origin, p = (3, 0) and n = (-1, 0), the product is -3 and n becomes
            // (1, 0).
            if (SCRealLess(s_vector::Dot(n, p - conic->GetCenter()), SCReal(0.0)))
                n = s_vector(n.x.Negated(), n.y.Negated());
            // This test runs second and may undo the first: on a hyperbola the marker must not
            // lean towards the start point. On x² - y² = 1 with start (1, 0) and p = (1.25, 0.75),
            // n along (1.25, -0.75) passes the centre test, but its product with p - start =
            // (0.25, 0.75) is negative, so n is turned round. At the start point itself the
            // product is 0 and the first choice stands.
            if (conic->type == s_ellipse::Hyperbola && SCRealLess(s_vector::Dot(n, p - GetStartPoint()), SCReal(0.0)))
                n = s_vector(n.x.Negated(), n.y.Negated());
            return n;
        }
    return s_vector(0.0, 0.0);
}
