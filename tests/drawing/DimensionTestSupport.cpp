/*
 * Makes dimensions in a document, chooses the image object that draws each kind, and reads the
 * recorded shapes back as arrowheads, segments and arcs. An item made through DimensionDoc gets
 * the test font at once; its label is then placed, the item drawn by the image that For returns,
 * and the shapes passed to Heads, Segments or Arcs. Heads copies its points, while Segments and
 * Arcs return raw pointers into the shape list, which has to outlive them.
 */
#include "DimensionTestSupport.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "items/vxCircleRadius.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDistance.h"

vxItemImage& DimensionImages::For(const vxItem& item)
{
    // Arc lengths are distances too: asked first.
    if (dynamic_cast<const vxArcDistanceAnnotation*>(&item))
        return arcAnnotation;
    if (dynamic_cast<const vxArcDistance*>(&item))
        return arcMeasure;
    if (dynamic_cast<const vxDistanceConstraint*>(&item))
        return distanceConstraint;
    if (dynamic_cast<const vxDistanceAnnotation*>(&item))
        return distanceAnnotation;
    // Asked after the two narrower distance kinds, so a constraint or annotation that also passes
    // this cast already has its own image.
    if (dynamic_cast<const vxDistance*>(&item))
        return distanceMeasure;
    if (dynamic_cast<const vxCircleRadiusConstraint*>(&item))
        return radiusConstraint;
    if (dynamic_cast<const vxCircleRadiusAnnotation*>(&item))
        return radiusAnnotation;
    if (dynamic_cast<const vxCircleRadius*>(&item))
        return radiusMeasure;
    return plain_;
}

vxItemShared DimensionDoc::DistanceMeasure(const vxItemShared& a, const vxItemShared& b)
{
    vxItemShared m = doc.AddDistanceMeasure(a, b, 1, nullptr, nullptr, false).lock();
    if (m)
        UseTestFont(m);
    return m;
}

vxItemShared DimensionDoc::RadiusMeasure(const vxItemShared& circle)
{
    vxItemShared m = doc.AddCircleRadiusMeasure(circle, 1, nullptr, nullptr, false).lock();
    if (m)
        UseTestFont(m);
    return m;
}

vxItemShared DimensionDoc::ArcMeasure(const vxItemShared& arc)
{
    vxItemShared m = doc.AddArcDistanceMeasure(arc, 1, nullptr, nullptr, false).lock();
    if (m)
        UseTestFont(m);
    return m;
}

int DimensionDoc::CharWidth(const vxItemShared& item)
{
    DrawingCanvas canvas;
    return GetCharWidth(&canvas.DC(), &view, *item);
}

void PlaceLabel(const vxItemShared& item, const s_point& world)
{
    // The reference cast throws std::bad_cast for an item that has no attached label. The mode is
    // set first, so the point that follows is taken as the label's centre.
    auto& attached = dynamic_cast<vxAttachedItem&>(*item);
    attached.SetPlacementMode(vxAttachedItem::kCentreRelative, false);
    attached.SetAttachmentPoint(world, false);
}

void SetHideSymbol(const vxItemShared& item, bool hide)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetHideSymbol(hide);
    item->SetDisplayProperties(style);
}

wxRealPoint Head::Direction() const
{
    // Tip (10, 0) with wings (4, 2) and (4, -2) gives back (4, 0), d = 6 and the direction (1, 0).
    // The wings' midpoint must differ from the tip, or d is zero.
    const wxRealPoint back = wxRealPoint((wing1.x + wing2.x) / 2, (wing1.y + wing2.y) / 2);
    const double d = Dist(tip, back);
    return wxRealPoint((tip.x - back.x) / d, (tip.y - back.y) / d);
}

double Head::HalfAngleDegrees() const
{
    const double a1 = std::atan2(wing1.y - tip.y, wing1.x - tip.x), a2 = std::atan2(wing2.y - tip.y, wing2.x - tip.x);
    double d = std::fabs(a1 - a2);
    // atan2 jumps at the negative x axis: wings at 170 and -170 degrees differ by 340, which this
    // turns into the true 20, a half angle of 10.
    if (d > M_PI)
        d = 2 * M_PI - d;
    return d / 2 * 180 / M_PI;
}

double Head::Length() const { return (Dist(tip, wing1) + Dist(tip, wing2)) / 2; }

std::vector<Head> Heads(const Shapes& shapes)
{
    std::vector<Head> heads;
    // The first vertex is taken as the tip and the next two as the wings; polygons with fewer than
    // three vertices are passed over.
    for (const auto& shape : shapes)
        if (const auto* p = dynamic_cast<const ktShapeSet::SolidPolygon*>(shape.get());
            p != nullptr && p->GetVertices().GetCount() >= 3)
            heads.push_back({p->GetVertices().GetPoint(0), p->GetVertices().GetPoint(1), p->GetVertices().GetPoint(2)});
    return heads;
}

std::vector<const ktShapeSet::Segment*> Segments(const Shapes& shapes)
{
    std::vector<const ktShapeSet::Segment*> out;
    for (const auto& shape : shapes)
        if (const auto* s = dynamic_cast<const ktShapeSet::Segment*>(shape.get()))
            out.push_back(s);
    return out;
}

std::vector<const ktShapeSet::Arc*> Arcs(const Shapes& shapes)
{
    std::vector<const ktShapeSet::Arc*> out;
    for (const auto& shape : shapes)
        if (const auto* a = dynamic_cast<const ktShapeSet::Arc*>(shape.get()))
            out.push_back(a);
    return out;
}

double Dist(const wxRealPoint& a, const wxRealPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

wxRealPoint Device(const vxViewTransform& view, const s_point& world)
{
    const s_point d = view.WorldToDeviceReal(world);
    return wxRealPoint(d.x.value, d.y.value);
}

double ToSegment(const wxRealPoint& p, const wxRealPoint& a, const wxRealPoint& b)
{
    return DistanceToSegment(p.x, p.y, a.x, a.y, b.x, b.y);
}
