#pragma once

// What the distance, arc length and radius image tests share: a document
// with the figure's points at hand, one image per kind as the view keeps
// them, the label put exactly where a case wants it, and the recorded
// dimension read back as segments, arcs and arrowheads.

#include <memory>
#include <vector>

#include <wx/geometry.h>

#include "CurveImageSupport.h"
#include "DrawingTestSupport.h"
#include "ImageTestSupport.h"
#include "ValueLabelTestSupport.h"
#include "drawing/images/vxArcDistanceImage.h"
#include "drawing/images/vxCircleRadiusImage.h"
#include "drawing/images/vxDistanceImage.h"
#include "drawing/shapes/ktShapeSet.h"

// One image per kind of the three families; the base image for the rest.
class DimensionImages {
public:
    vxItemImage& For(const vxItem& item);

    vxDistanceMeasureImage distanceMeasure{2};
    vxDistanceConstraintImage distanceConstraint{2};
    vxDistanceAnnotationImage distanceAnnotation{2};
    vxArcDistanceMeasureImage arcMeasure{2};
    vxArcDistanceAnnotationImage arcAnnotation{2};
    vxCircleRadiusMeasureImage radiusMeasure{2};
    vxCircleRadiusConstraintImage radiusConstraint{2};
    vxCircleRadiusAnnotationImage radiusAnnotation{2};

private:
    vxItemImage plain_{2};
};

struct DimensionDoc {
    vxDoc doc;
    DimensionImages images;
    const vxViewTransform view = FigureView();

    vxItemShared Point(double x, double y) { return doc.AddPointAtPosition(s_point(x, y), SCReal(0.0)).lock(); }
    // Real-mode measurements (their value at once), the test font fixed.
    vxItemShared DistanceMeasure(const vxItemShared& a, const vxItemShared& b);
    vxItemShared RadiusMeasure(const vxItemShared& circle);
    vxItemShared ArcMeasure(const vxItemShared& arc);
    // The item drawn alone by its image.
    DrawnAlone Draw(const vxItemShared& item) { return DrawAlone(images.For(*item), item, doc, view); }
    int CharWidth(const vxItemShared& item);
};

// Label centred exactly at the world point (placed from its centre).
void PlaceLabel(const vxItemShared& item, const s_point& world);
void SetHideSymbol(const vxItemShared& item, bool hide);

struct Head {
    wxRealPoint tip, wing1, wing2;
    // Unit direction the head points in.
    wxRealPoint Direction() const;
    double HalfAngleDegrees() const;
    double Length() const;
};
std::vector<Head> Heads(const Shapes& shapes);
std::vector<const ktShapeSet::Segment*> Segments(const Shapes& shapes);
std::vector<const ktShapeSet::Arc*> Arcs(const Shapes& shapes);

double Dist(const wxRealPoint& a, const wxRealPoint& b);
wxRealPoint Device(const vxViewTransform& view, const s_point& world);
// The distance from p to the segment, in pixels.
double ToSegment(const wxRealPoint& p, const wxRealPoint& a, const wxRealPoint& b);
