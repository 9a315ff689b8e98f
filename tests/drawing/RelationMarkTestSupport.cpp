/*
 * Builds small figures in a document, chooses the image that draws each relation item, and reads
 * recorded shapes and inked pixels back in a form that tests can compare. The MarkFigure helpers
 * add geometry through the document and return the locked items, and MarkImages::For then maps an
 * item to an image by its dynamic type. DrawFigureLines puts the plain geometry on the canvas in
 * light grey, and the query functions work on the recorders filled while the marks are drawn.
 * FixedMarkFont changes default fonts that are not tied to one document, so it has to stay alive
 * for as long as the drawing needs them.
 */
#include "RelationMarkTestSupport.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "document/vxLine.h"
#include "items/vxCircle.h"
#include "items/vxIncidence.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxPerpendicular.h"
#include "numeric/LinePlacement.h"

namespace {
// saved_ is indexed in step with this array, and both loops below run to a literal 2, so another
// kind means changing all of them.
constexpr int kMarkKinds[2] = {3, 25};
}

FixedMarkFont::FixedMarkFont()
{
    const wxFont font(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Sans");
    for (int i = 0; i < 2; ++i) {
        // A default-constructed vxDisplayProperties is used to read the current default. This must
        // come before the next line, which overwrites it.
        saved_[i] = vxDisplayProperties().GetTextFont(kMarkKinds[i]);
        vxDisplayProperties::SetDefaultTextFont(font, kMarkKinds[i]);
    }
}

// Puts back what the constructor found. Nested objects must therefore end in reverse order, as
// scopes do, or an outer font would be restored too early.
FixedMarkFont::~FixedMarkFont()
{
    for (int i = 0; i < 2; ++i)
        vxDisplayProperties::SetDefaultTextFont(saved_[i], kMarkKinds[i]);
}

vxItemShared MarkFigure::Point(double x, double y) { return doc.AddPointAtPosition(s_point(x, y), SCReal(0.0)).lock(); }

vxItemShared MarkFigure::Segment(double x1, double y1, double x2, double y2)
{
    return doc.AddLineSegment(Point(x1, y1), Point(x2, y2)).lock();
}

vxItemShared MarkFigure::Vector(double x1, double y1, double x2, double y2)
{
    return doc.AddVector(Point(x1, y1), Point(x2, y2)).lock();
}

// Passes a numeric line to the document and, unlike Segment, makes no points through Point.
vxItemShared MarkFigure::Line(double x1, double y1, double x2, double y2)
{
    return doc.AddLineInfinite(LineThroughPoints(s_point(x1, y1), s_point(x2, y2), s_line()), {}).lock();
}

// The radius is set by a second point to the right of the centre: Circle(10, 2, 2) makes points at
// (10, 2) and (12, 2).
vxItemShared MarkFigure::Circle(double cx, double cy, double r)
{
    return doc.AddCircle(Point(cx, cy), Point(cx + r, cy)).lock();
}

// The first matching cast wins, so a class derived from another one listed here has to be tested
// before its base. Items without a mark get plain_, which DrawMarks recognises and skips. The
// reference points into this object and is valid only while it lives.
vxItemImage& MarkImages::For(const vxItem& item)
{
    if (dynamic_cast<const vxCongruenceAnnotation*>(&item))
        return congruenceAnnotation_;
    if (dynamic_cast<const vxCongruenceConstraint*>(&item))
        return congruenceConstraint_;
    if (dynamic_cast<const vxParallelAnnotation*>(&item))
        return parallelAnnotation_;
    if (dynamic_cast<const vxParallelConstraint*>(&item))
        return parallelConstraint_;
    if (dynamic_cast<const vxPerpendicularAnnotation*>(&item))
        return perpendicularAnnotation_;
    if (dynamic_cast<const vxPerpendicularConstraint*>(&item))
        return perpendicular_;
    if (dynamic_cast<const vxTangency*>(&item))
        return tangency_;
    return plain_;
}

std::set<int> PickedParts(const ktShapeRecorder& recorder, const vxItemImage& image, const vxItemWeak& item,
                          const wxRect& mouse)
{
    std::set<int> hits;
    for (const int key : recorder.GetPartKeys()) {
        if (key < 0)
            continue;  // -1 asks every part at once
        // A fresh copy for each key, so one part's pen width does not widen the search for the
        // next. Inflate grows every side: with a width of 2, a 4 by 4 square becomes 8 by 8.
        wxRect query = mouse;
        int width = 0;
        if (image.GetPenStyle(item, key, &width, nullptr))
            query.Inflate(width);
        if (recorder.Intersects(query, key))
            hits.insert(key);
    }
    return hits;
}

wxRect MouseAt(const wxPoint& p) { return wxRect(p.x - 2, p.y - 2, 4, 4); }

void DrawFigureLines(ktDC& dc, const vxViewTransform& view, vxDoc& doc)
{
    dc.SetPen(wxPen(wxColour(190, 190, 190), 1));
    // Keeps circles hollow, so they do not paint over what is already on the canvas.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const vxItemShared& item : DocumentItems(doc)) {
        if (!item->IsVisible(doc.GetItemLookup(), false))
            continue;
        if (const auto* line = dynamic_cast<const vxLine*>(item.get())) {
            s_point p, q;
            if (line->GetPoint1Position(p) && line->GetPoint2Position(q)) {
                dc.DrawSegment(view.WorldToDeviceReal(p), view.WorldToDeviceReal(q));
            } else {
                // Far enough along the line to leave the picture.
                const s_line l = line->GetNumericLine();
                const s_point foot = l.GetFootFromOrigin();
                // The unit normal of the line's normal points along the line. For the line y = 0
                // the foot is the origin, and the drawn ends lie at x = -1000 and x = 1000.
                const s_vector along = SCReal(1000.0) * l.GetNormal().UnitNormal();
                dc.DrawSegment(view.WorldToDeviceReal(s_point(foot - along)),
                               view.WorldToDeviceReal(s_point(foot + along)));
            }
        } else if (const auto* circle = dynamic_cast<const vxCircle*>(item.get())) {
            const s_point c = circle->GetCenter(), r = circle->GetRadiusPoint();
            dc.DrawRealCircle(view.WorldToDeviceReal(c), view.WorldLengthToPixels((r - c).Length()));
        }
    }
}

// A part that was never recorded gives an empty list, and shapes other than segments are passed
// over.
std::vector<std::pair<wxPoint, wxPoint>> RecordedSegments(const ktShapeRecorder& recorder, int part)
{
    std::vector<std::pair<wxPoint, wxPoint>> segments;
    if (const ktShapeSet* set = recorder.GetPart(part))
        for (const auto& shape : set->GetShapes())
            if (const auto* s = dynamic_cast<const ktShapeSet::Segment*>(shape.get()))
                segments.emplace_back(s->GetStart(), s->GetEnd());
    return segments;
}

// Returns the inked pixels that no recorded shape accounts for. Shapes count by their bounding
// rectangles, enlarged by grow on every side, so ink anywhere in the box of a slanted segment is
// taken as covered. With no recorders, all the ink is returned.
std::vector<wxPoint> InkOutsideRecorded(const wxImage& picture, const std::vector<ktShapeRecorder>& recorders,
                                        int grow)
{
    std::vector<wxPoint> outside;
    std::vector<wxRect> rects;
    for (const ktShapeRecorder& recorder : recorders)
        for (const int key : recorder.GetPartKeys())
            if (const ktShapeSet* set = recorder.GetPart(key))
                for (const auto& shape : set->GetShapes()) {
                    wxRect r = shape->GetBoundingRect();
                    r.Inflate(grow);
                    rects.push_back(r);
                }
    for (const wxPoint& p : InkedPixels(picture)) {
        bool inside = false;
        for (const wxRect& r : rects)
            inside = inside || r.Contains(p);
        if (!inside)
            outside.push_back(p);
    }
    return outside;
}

// An end of 0 means the first point and any other value the second. If the line has no such point,
// the test is marked as failed but still runs on; an item that is not a vxLine makes the cast
// throw.
s_point DeviceEnd(const vxViewTransform& view, const vxItemShared& line, int end)
{
    s_point p;
    const auto& item = dynamic_cast<const vxLine&>(*line);
    EXPECT_TRUE(end == 0 ? item.GetPoint1Position(p) : item.GetPoint2Position(p));
    return view.WorldToDeviceReal(p);
}

wxRealPoint Middle(const DeviceSegment& s)
{
    // Dividing by 2.0 keeps half pixels: ends at x = 3 and x = 4 give 3.5.
    return wxRealPoint((s.first.x + s.second.x) / 2.0, (s.first.y + s.second.y) / 2.0);
}

double SegmentLength(const DeviceSegment& s) { return std::hypot(s.second.x - s.first.x, s.second.y - s.first.y); }
