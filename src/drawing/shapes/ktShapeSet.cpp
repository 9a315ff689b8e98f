// Recorded shapes: their extents, hit tests and drawing again.
#include "drawing/shapes/ktShapeSet.h"

#include <cmath>

#include <wx/brush.h>
#include <wx/pen.h>

#include "drawing/dc/ktDC.h"
#include "toolkit/PixelGeometry.h"

namespace {

// A query rectangle or a bounds grown by a shape's pen width.
wxRect Grown(const wxRect& rect, int width) { return InflatedRect(rect, width); }

void SelectOutlinePen(ktDC& dc, const wxColour& colour, int width, int extra)
{
    // The extra goes on both sides of the line: width 1 with extra 3 gives a pen of 7.
    dc.SetPen(wxPen(colour, width + 2 * extra, wxPENSTYLE_SOLID));
}

// Dropping the fraction first leaves nothing to round, so 2.7 gives 2 and -2.7 gives -2.
int Trunc(double v) { return RoundToPixel(std::trunc(v)); }

}  // namespace

// ---- Filled rectangle ----------------------------------------------------

bool ktShapeSet::SolidRect::Intersects(const wxRect& query, bool) const { return query.Intersects(m_rect); }

void ktShapeSet::SolidRect::Draw(ktDC& dc, wxColour colour, int extra) const
{
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    // Without extra width the rectangle is drawn through ktDC at its own size; otherwise it grows
    // by extra, which is also the radius of the rounded corners.
    if (extra <= 0) {
        dc.DrawDeviceRectangle(m_rect, true);
        return;
    }
    // A rounded highlight straight on the toolkit context, never recorded;
    // a recording-only pass paints nothing.
    if (dc.enabled)
        dc.GetDC()->DrawRoundedRectangle(Grown(m_rect, extra), extra);
}

// ---- Segment -------------------------------------------------------------

wxRect ktShapeSet::Segment::GetBoundingRect() const { return InflatedRectFromPoints(m_p1, m_p2, m_width); }

bool ktShapeSet::Segment::Intersects(const wxRect& query, bool) const
{
    // The segment is tested as a line without thickness; growing the query by the pen width
    // instead lets a query that touches only the edge of a thick line hit.
    return RectIntersectsSegment(Grown(query, m_width), m_p1, m_p2);
}

void ktShapeSet::Segment::Draw(ktDC& dc, wxColour colour, int extra) const
{
    SelectOutlinePen(dc, colour, m_width, extra);
    dc.DrawLine(m_p1, m_p2);
}

void ktShapeSet::EndPointShape::Move(int dx, int dy)
{
    m_p1 += wxPoint(dx, dy);
    m_p2 += wxPoint(dx, dy);
}

// ---- Circles -------------------------------------------------------------

wxRect ktShapeSet::Circle::GetBoundingRect() const
{
    return InflatedCircleSquare(m_centre.x, m_centre.y, m_radius, m_width);
}

bool ktShapeSet::Circle::Intersects(const wxRect& query, bool) const
{
    return RectIntersectsCircle(Grown(query, m_width), m_centre.x, m_centre.y, m_radius);
}

void ktShapeSet::Circle::Draw(ktDC& dc, wxColour colour, int extra) const
{
    SelectOutlinePen(dc, colour, m_width, extra);
    // Keeps a brush left in the context from filling the inside.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawCircle(m_centre, m_radius);
}

bool ktShapeSet::SolidCircle::Intersects(const wxRect& query, bool outlineOnly) const
{
    // The outline test is that of the plain circle; the area test takes the whole disk, so a query
    // lying inside it hits.
    if (outlineOnly)
        return Circle::Intersects(query, true);
    return DiskMeetsRect(Grown(query, m_width), m_centre.x, m_centre.y, m_radius);
}

void ktShapeSet::SolidCircle::Draw(ktDC& dc, wxColour colour, int extra) const
{
    SelectOutlinePen(dc, colour, m_width, extra);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawCircle(m_centre, m_radius);
    dc.SetBrush(wxNullBrush);
}

// ---- Arcs ----------------------------------------------------------------

int ktShapeSet::Arc::FullRadius() const { return Trunc(PointDistance(m_p1, m_centre)); }

wxRect ktShapeSet::Arc::GetBoundingRect() const
{
    // A full circle is measured from its centre and FullRadius, the truncated distance from the
    // first end to the centre: an end 2 across and 2 down from the centre gives 2.83 and so 2.
    // Intersects splits the cases the same way, and the two have to agree for bounds and hits to
    // match.
    if (IsFullCircle())
        return InflatedCircleSquare(m_centre.x, m_centre.y, FullRadius(), m_width);
    return InflatedArcBoundingBox(m_p1, m_p2, m_centre, m_width);
}

bool ktShapeSet::Arc::Intersects(const wxRect& query, bool) const
{
    const wxRect grown = Grown(query, m_width);
    if (IsFullCircle())
        return RectIntersectsCircle(grown, m_centre.x, m_centre.y, FullRadius());
    return ArcIntersectsRect(grown, m_p1, m_p2, m_centre);
}

void ktShapeSet::Arc::Draw(ktDC& dc, wxColour colour, int extra) const
{
    SelectOutlinePen(dc, colour, m_width, extra);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawArc(m_p1.x, m_p1.y, m_p2.x, m_p2.y, m_centre.x, m_centre.y);
}

void ktShapeSet::Arc::Move(int dx, int dy)
{
    // The ends and the centre have to move together, because the radius is worked out from their
    // distance.
    EndPointShape::Move(dx, dy);
    m_centre += wxPoint(dx, dy);
}

wxRect ktShapeSet::EllipticalArc::GetBoundingRect() const
{
    return Grown(EllipticalArcBounds(m_p1, m_p2, m_box), m_width);
}

bool ktShapeSet::EllipticalArc::Intersects(const wxRect& query, bool) const
{
    return EllipticalArcMeetsRect(m_p1, m_p2, m_box, query);
}

void ktShapeSet::EllipticalArc::Draw(ktDC& dc, wxColour colour, int extra) const
{
    SelectOutlinePen(dc, colour, m_width, extra);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Drawing uses the stored angles, while the bounds and the hit test use the end points, so
    // both have to describe the same arc.
    dc.DrawEllipticArc(m_box.GetPosition(), m_box.GetSize(), m_startAngle, m_endAngle, true);
}

void ktShapeSet::EllipticalArc::Move(int dx, int dy)
{
    EndPointShape::Move(dx, dy);
    // The box moves with the ends; the angles stay, since a shift does not change them.
    m_box.Offset(dx, dy);
}

// ---- Polygons ------------------------------------------------------------

ktShapeSet::Polygon::Polygon(std::size_t count, const wxPoint* points, int dx, int dy, int width)
    : m_width(width), m_openCount(static_cast<unsigned>(count))
{
    // The points and the closing copy of the first.
    m_vertices.Reserve(count + 1);
    // The offset is added in double, where the sum of two ints cannot overflow.
    for (std::size_t i = 0; i < count; ++i)
        m_vertices.AddPoint(wxRealPoint(static_cast<double>(points[i].x) + dx, static_cast<double>(points[i].y) + dy));
    // m_vertices holds the closing copy from here on, while m_openCount keeps the number of points
    // given.
    m_vertices.Close();
    const wxRect2DDouble extent = m_vertices.GetBoundingBox();
    // Turns an extent into whole pixels with both ends counted: start 10 and size 20 give origin
    // 10 and length 30 - 10 + 1 = 21. A size of 0 is taken as 1, so start 10 gives length 2 and a
    // flat or single-point polygon still has bounds that a query can meet.
    const auto span = [](double start, double size, int& origin, int& length) {
        origin = Trunc(start);
        length = Trunc(start + (size != 0 ? size : 1)) - origin + 1;
    };
    span(extent.m_x, extent.m_width, m_bounds.x, m_bounds.width);
    span(extent.m_y, extent.m_height, m_bounds.y, m_bounds.height);
}

// The count decides whether the closing point is included; it must not exceed the number of stored
// vertices, since the loop does not check.
std::vector<wxPoint> ktShapeSet::Polygon::TruncatedVertices(unsigned count) const
{
    std::vector<wxPoint> points;
    points.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const wxRealPoint& v = m_vertices.GetPoint(i);
        points.emplace_back(Trunc(v.x), Trunc(v.y));
    }
    return points;
}

bool ktShapeSet::Polygon::OutlineIntersects(const wxRect& query) const
{
    const unsigned count = GetPointCount();
    // The bounds rule out a distant query before any vertex is copied, and fewer than two points
    // make no segment.
    if (!query.Intersects(m_bounds) || count <= 1)
        return false;
    // The same truncated points as in Draw, so hits are tested on the line as drawn. Four points
    // give three segments.
    const std::vector<wxPoint> points = TruncatedVertices(count);
    for (unsigned i = 1; i < count; ++i)
        if (RectIntersectsSegment(query, points[i - 1], points[i]))
            return true;
    return false;
}

bool ktShapeSet::Polygon::Intersects(const wxRect& query, bool) const { return OutlineIntersects(query); }

void ktShapeSet::Polygon::Draw(ktDC& dc, wxColour colour, int extra) const
{
    SelectOutlinePen(dc, colour, m_width, extra);
    const std::vector<wxPoint> points = TruncatedVertices(GetPointCount());
    dc.DrawLines(static_cast<int>(points.size()), points.data());
}

void ktShapeSet::Polygon::Move(int dx, int dy)
{
    wxRealPolygon moved;
    // Builds the polygon anew with the closing copy included, so Close is not needed again. The
    // bounds only shift, which spares working them out from the vertices.
    for (std::size_t i = 0; i < m_vertices.GetCount(); ++i)
        moved.AddPoint(m_vertices.GetPoint(i) + wxRealPoint(dx, dy));
    m_vertices = moved;
    m_bounds.Offset(dx, dy);
}

bool ktShapeSet::SolidPolygon::Intersects(const wxRect& query, bool outlineOnly) const
{
    // A single point has no area; its made-up one-pixel bounds hold nothing.
    if (outlineOnly || !query.Intersects(m_bounds) || GetPointCount() <= 1)
        return OutlineIntersects(query);
    // The last pixel column inside the query: x 10 and width 5 give 14.
    const int right = query.x + query.width - 1;
    const int bottom = query.y + query.height - 1;
    const wxPoint corners[] = {{query.x, query.y}, {right, query.y}, {right, bottom}, {query.x, bottom}};
    // A query lying wholly inside the polygon crosses no edge, so its corners are what finds it.
    for (const wxPoint& c : corners)
        if (m_vertices.Contains(c.x, c.y))
            return true;
    // What remains is a polygon wholly inside the query, or edges that cross the query between its
    // corners.
    return RectContainsRect(query, m_bounds) || OutlineIntersects(query);
}

void ktShapeSet::SolidPolygon::Draw(ktDC& dc, wxColour colour, int extra) const
{
    SelectOutlinePen(dc, colour, m_width, extra);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    // All stored vertices go in, closing copy included. Under the even-odd rule, areas enclosed
    // twice stay unpainted.
    const std::vector<wxPoint> points = TruncatedVertices(static_cast<unsigned>(m_vertices.GetCount()));
    dc.DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, true, wxODDEVEN_RULE);
    dc.SetBrush(wxNullBrush);
}

// ---- The set -------------------------------------------------------------

namespace {

std::vector<wxPoint> ListPoints(const wxPointList& list)
{
    // Copies the points out of the nodes in list order; each node must hold a point, since it is
    // dereferenced unchecked.
    std::vector<wxPoint> points;
    for (const wxPoint* p : list)
        points.push_back(*p);
    return points;
}

}  // namespace

void ktShapeSet::AddSolidRect(const wxRect& rect) { m_shapes.push_back(std::make_shared<SolidRect>(rect)); }

void ktShapeSet::AddSegment(int x1, int y1, int x2, int y2, int width)
{
    m_shapes.push_back(std::make_shared<Segment>(x1, y1, x2, y2, width));
}

void ktShapeSet::AddCircle(int cx, int cy, int r, int width)
{
    m_shapes.push_back(std::make_shared<Circle>(cx, cy, r, width));
}

void ktShapeSet::AddSolidCircle(int cx, int cy, int r, int width)
{
    m_shapes.push_back(std::make_shared<SolidCircle>(cx, cy, r, width));
}

void ktShapeSet::AddArc(int x1, int y1, int x2, int y2, int xc, int yc, int width)
{
    m_shapes.push_back(std::make_shared<Arc>(x1, y1, x2, y2, xc, yc, width));
}

void ktShapeSet::AddEllipticalArc(int x, int y, int w, int h, int x1, int y1, int x2, int y2, double startAngle,
                                  double endAngle, int width)
{
    m_shapes.push_back(std::make_shared<EllipticalArc>(wxRect(x, y, w, h), wxPoint(x1, y1), wxPoint(x2, y2),
                                                       startAngle, endAngle, width));
}

void ktShapeSet::AddPolygon(std::size_t count, const wxPoint* points, int dx, int dy, int width)
{
    m_shapes.push_back(std::make_shared<Polygon>(count, points, dx, dy, width));
}

void ktShapeSet::AddPolygon(const wxPointList& points, int dx, int dy, int width)
{
    // The temporary array is enough, because the Polygon constructor copies the points into its
    // own vertices.
    const std::vector<wxPoint> copy = ListPoints(points);
    AddPolygon(copy.size(), copy.data(), dx, dy, width);
}

void ktShapeSet::AddPolyLine(std::size_t count, const wxPoint* points, int dx, int dy, int width)
{
    m_shapes.push_back(std::make_shared<PolyLine>(count, points, dx, dy, width));
}

void ktShapeSet::AddPolyLine(const wxPointList& points, int dx, int dy, int width)
{
    const std::vector<wxPoint> copy = ListPoints(points);
    AddPolyLine(copy.size(), copy.data(), dx, dy, width);
}

void ktShapeSet::AddSolidPolygon(std::size_t count, const wxPoint* points, int dx, int dy, int width)
{
    m_shapes.push_back(std::make_shared<SolidPolygon>(count, points, dx, dy, width));
}

void ktShapeSet::AddSolidPolygon(const wxPointList& points, int dx, int dy, int width)
{
    const std::vector<wxPoint> copy = ListPoints(points);
    AddSolidPolygon(copy.size(), copy.data(), dx, dy, width);
}

wxRect ktShapeSet::GetBoundingRect() const
{
    wxRect box(0, 0, 0, 0);
    for (const auto& shape : m_shapes)
        if (shape)
            BoundingBoxAddRect(box, shape->GetBoundingRect());
    return box;
}

bool ktShapeSet::Intersects(const wxRect& query, bool outlineOnly) const
{
    for (const auto& shape : m_shapes)
        if (shape && shape->Intersects(query, outlineOnly))
            return true;
    return false;
}

void ktShapeSet::Draw(ktDC& dc, wxColour colour, int extra) const
{
    // Recorded order, so later shapes cover earlier ones as in the first drawing.
    for (const auto& shape : m_shapes)
        if (shape)
            shape->Draw(dc, colour, extra);
}

void ktShapeSet::Move(int dx, int dy)
{
    // Changes the shape objects themselves, not copies, so each set holding the same shapes moves
    // along; moving two such sets shifts the shapes twice.
    for (const auto& shape : m_shapes)
        if (shape)
            shape->Move(dx, dy);
}
