#pragma once

// What the tests of the relation marks (congruence, parallel, perpendicular,
// tangency) share: a figure built through the real document, the marks'
// images in a table as the view holds them, the item font fixed to DejaVu
// Sans 10 pt for the marks' kinds, the view's pick, and the lines of the
// figure drawn in grey under the marks for the pictures.

#include <set>
#include <vector>

#include "DrawingTestSupport.h"
#include "ImageTestSupport.h"
#include "document/vxDoc.h"
#include "drawing/images/vxCongruenceImage.h"
#include "drawing/images/vxParallelImage.h"
#include "drawing/images/vxPerpendicularImage.h"

// The item font of the marks' display kinds (3 constraints, 25 annotations)
// is DejaVu Sans 10 pt while it lives.
class FixedMarkFont {
public:
    FixedMarkFont();
    ~FixedMarkFont();

private:
    wxFont saved_[2];
};

struct MarkFigure {
    FixedMarkFont font;
    vxDoc doc;
    vxItemShared Point(double x, double y);
    vxItemShared Segment(double x1, double y1, double x2, double y2);
    vxItemShared Vector(double x1, double y1, double x2, double y2);
    // The line through the two points (not kept).
    vxItemShared Line(double x1, double y1, double x2, double y2);
    vxItemShared Circle(double cx, double cy, double r);
};

class MarkImages {
public:
    vxItemImage& For(const vxItem& item);

private:
    vxCongruenceAnnotationImage congruenceAnnotation_{2};
    vxCongruenceConstraintImage congruenceConstraint_{2};
    vxParallelAnnotationImage parallelAnnotation_{2};
    vxParallelConstraintImage parallelConstraint_{2};
    vxPerpendicularImage perpendicular_{2};
    vxPerpendicularAnnotationImage perpendicularAnnotation_{2};
    vxTangencyImage tangency_{2};
    vxItemImage plain_{2};
};

// The parts the view's pick finds with the mouse rectangle: each part's
// rectangle widened by its highlight pen.
std::set<int> PickedParts(const ktShapeRecorder& recorder, const vxItemImage& image, const vxItemWeak& item,
                          const wxRect& mouse);
// A 4 x 4 mouse rectangle centred on the point.
wxRect MouseAt(const wxPoint& p);

// The segments, lines and circles of the document in light grey.
void DrawFigureLines(ktDC& dc, const vxViewTransform& view, vxDoc& doc);

// The recorded segments of a part as device end points.
std::vector<std::pair<wxPoint, wxPoint>> RecordedSegments(const ktShapeRecorder& recorder, int part);

// The inked pixels of the picture outside every recorded rectangle of the
// recorders, each grown by grow pixels.
std::vector<wxPoint> InkOutsideRecorded(const wxImage& picture, const std::vector<ktShapeRecorder>& recorders,
                                        int grow);

using DeviceSegment = std::pair<wxPoint, wxPoint>;
// The device position of a line item's first (0) or second (1) end.
s_point DeviceEnd(const vxViewTransform& view, const vxItemShared& line, int end);
wxRealPoint Middle(const DeviceSegment& s);
double SegmentLength(const DeviceSegment& s);
