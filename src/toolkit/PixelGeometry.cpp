// Rectangle and arc geometry in device pixels.
#include "toolkit/PixelGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "numeric/s_circle.h"

namespace {

// Answers hit tests and computes extents for pixel rectangles, real rectangles and arcs, building
// the larger tests from small predicates. A pixel rectangle ends at x + width - 1, hence the many
// additions and subtractions of 1. An arc is reduced to a radius, taken from its start point, and
// two angles, which are compared as counter-clockwise offsets from the start. Elliptical arcs are
// scaled vertically into circular ones and go through the same arc code. No state is kept between
// calls.
constexpr double kTwoPi = 2.0 * M_PI;

int Trunc(double v) { return static_cast<int>(v); }

bool RectContainsPixel(const wxRect& rect, int px, int py)
{
    return RectColumnContains(rect, px) && RectRowContains(rect, py);
}

// Whether any pixel of a lies in b.
bool RectsMeet(const wxRect& a, const wxRect& b)
{
    // The comparisons are strict because x + width is one past the last pixel: a rectangle at 0 of
    // width 10 does not meet one starting at 10.
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width &&
           b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// One crossing of an edge line: inside the edge's extent and the sweep.
bool CrossingOnArc(int x, int y, const wxRect& rect, bool horizontal, const wxPoint& m, double a1, double a2)
{
    // Just the coordinate along the edge needs checking; the other one is the edge's own line.
    const bool onEdge = horizontal ? RectColumnContains(rect, x) : RectRowContains(rect, y);
    return onEdge && PointInArcSweep(wxPoint(x, y), m, a1, a2);
}

bool HorizontalEdgeMeetsArc(const wxRect& rect, int lineY, const wxPoint& m, double r, double a1, double a2)
{
    int x1 = 0;
    int x2 = 0;
    // Both crossings are tried, since one may fall outside the edge or the sweep while the other
    // counts. A line that misses the circle ends the test before x1 and x2 are used.
    return HorizontalLineCircle(m, r, lineY, x1, x2) &&
           (CrossingOnArc(x1, lineY, rect, true, m, a1, a2) || CrossingOnArc(x2, lineY, rect, true, m, a1, a2));
}

bool VerticalEdgeMeetsArc(const wxRect& rect, int lineX, const wxPoint& m, double r, double a1, double a2)
{
    int y1 = 0;
    int y2 = 0;
    return VerticalLineCircle(m, r, lineX, y1, y2) &&
           (CrossingOnArc(lineX, y1, rect, false, m, a1, a2) || CrossingOnArc(lineX, y2, rect, false, m, a1, a2));
}

}  // namespace

wxRect2DDouble Rect2DFromCorners(const wxRealPoint& p, const wxRealPoint& q)
{
    // Corners may come in any order. From (5, 0) and (2, 4) the width is first -3; it is then
    // negated and the left side moved to 2.
    wxRect2DDouble rect(p.x, p.y, q.x - p.x, q.y - p.y);
    if (rect.m_width < 0) {
        rect.m_width = -rect.m_width;
        rect.m_x = q.x;
    }
    if (rect.m_height < 0) {
        rect.m_height = -rect.m_height;
        rect.m_y = q.y;
    }
    return rect;
}

bool RealRectSameCells(const wxRect2DDouble& a, const wxRect2DDouble& b, double cellSize)
{
    // Truncation is towards zero, so with a cell size of 10 the values 12 and 19 share a cell, 20
    // does not, and -5 and 5 also share one. Width and height are compared by cell as well, not
    // the far edges.
    const auto cell = [cellSize](double v) { return std::trunc(v / cellSize); };
    return cell(a.m_x) == cell(b.m_x) && cell(a.m_y) == cell(b.m_y) && cell(a.m_width) == cell(b.m_width) &&
           cell(a.m_height) == cell(b.m_height);
}

wxRect2DDouble RealRectUnion(const wxRect2DDouble& a, const wxRect2DDouble& b)
{
    // Empty rectangles are not skipped: one of size 0 still pulls the union out to its position.
    const double x = std::min(a.m_x, b.m_x);
    const double y = std::min(a.m_y, b.m_y);
    const double right = std::max(a.m_x + a.m_width, b.m_x + b.m_width);
    const double bottom = std::max(a.m_y + a.m_height, b.m_y + b.m_height);
    return wxRect2DDouble(x, y, right - x, bottom - y);
}

void RealRectUnionInPlace(wxRect2DDouble& a, const wxRect2DDouble& b) { a = RealRectUnion(a, b); }

bool RealRectContains(const wxRect2DDouble& rect, double px, double py)
{
    // Left and top sides belong to the rectangle, right and bottom sides do not, so one of width 0
    // contains nothing.
    return px >= rect.m_x && py >= rect.m_y && py - rect.m_y < rect.m_height && px - rect.m_x < rect.m_width;
}

void RealRectExtendToPoint(wxRect2DDouble& rect, double px, double py)
{
    if (px < rect.m_x) {
        // The size must grow before the origin moves, as it needs the old origin. With x 10 and
        // width 5, a point at 7 gives width 8 and x 7, and the right side stays at 15.
        rect.m_width += rect.m_x - px;
        rect.m_x = px;
    } else if (px > rect.m_x + rect.m_width) {
        // The point becomes the right side itself, which RealRectContains does not count as
        // inside.
        rect.m_width = px - rect.m_x;
    }
    if (py < rect.m_y) {
        rect.m_height += rect.m_y - py;
        rect.m_y = py;
    } else if (py > rect.m_y + rect.m_height) {
        rect.m_height = py - rect.m_y;
    }
}

wxRealPoint RealRectCentre(const wxRect2DDouble& rect)
{
    return wxRealPoint(std::trunc((rect.m_x + (rect.m_x + rect.m_width)) * 0.5),
                       std::trunc((rect.m_y + (rect.m_y + rect.m_height)) * 0.5));
}

void RealRectScaleAboutCentre(wxRect2DDouble& rect, double factor)
{
    const double width = rect.m_width * factor;
    // Half the lost width goes to the left side, and this must happen while m_width still holds
    // the old value: x 10, width 20 and factor 0.5 give x 15, width 10.
    rect.m_x += (rect.m_width - width) * 0.5;
    rect.m_width = width;
    const double height = rect.m_height * factor;
    rect.m_y += (rect.m_height - height) * 0.5;
    rect.m_height = height;
}

wxRect InflatedRect(const wxRect& rect, int margin)
{
    if (margin >= 0)
        return wxRect(rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin);
    // The minimum is the total taken from a dimension, halved to get the amount per side. For 10
    // by 4 and margin -3 it is min(6, 10, 4) / 2 = 2, leaving 6 by 0, so no size turns negative.
    const int shrink = std::min({-2 * margin, rect.width, rect.height}) / 2;
    return wxRect(rect.x + shrink, rect.y + shrink, rect.width - 2 * shrink, rect.height - 2 * shrink);
}

void RectExtendToPoint(wxRect& rect, int px, int py)
{
    // Without this case an empty box at the origin would stretch from the origin to the point. A
    // rectangle with just one side of 0 is not treated as empty.
    if (rect.width == 0 && rect.height == 0) {
        rect = wxRect(px, py, 1, 1);
        return;
    }
    if (px < rect.x) {
        // Uses the old x to keep the right side in place, so it has to come before the move.
        rect.width = rect.x + rect.width - px;
        rect.x = px;
    } else if (px > rect.x + rect.width - 1) {
        // The added 1 takes in the point's own pixel: x 10 and a point at 20 give width 11.
        rect.width = px - rect.x + 1;
    }
    if (py < rect.y) {
        rect.height = rect.y + rect.height - py;
        rect.y = py;
    } else if (py > rect.y + rect.height - 1) {
        rect.height = py - rect.y + 1;
    }
}

void BoundingBoxAddRect(wxRect& box, const wxRect& r)
{
    // With a side of 0 the last pixel computed below would lie before the first and widen the box
    // wrongly.
    if (r.width == 0 || r.height == 0)
        return;
    RectExtendToPoint(box, r.x, r.y);
    RectExtendToPoint(box, r.x + r.width - 1, r.y + r.height - 1);
}

wxRect RectScale(const wxRect& rect, double fx, double fy)
{
    // Position and size are truncated separately, so the far side can differ from the scaled one:
    // x 3 and width 3 at 1.5 give 4 and 4, ending at 8 although 6 scales to 9.
    return wxRect(Trunc(rect.x * fx), Trunc(rect.y * fy), Trunc(rect.width * fx), Trunc(rect.height * fy));
}

wxRect RectScaleAboutCentre(const wxRect& rect, double fx, double fy)
{
    const double width = rect.width * fx;
    const double height = rect.height * fy;
    // Stays in real numbers until here, so truncation happens once per value: x 10 and width 10 at
    // 0.5 give 12.5, stored as 12, and width 5.
    return wxRect(Trunc((rect.width - width) * 0.5 + rect.x), Trunc((rect.height - height) * 0.5 + rect.y),
                  Trunc(width), Trunc(height));
}

int RectDiagonal(const wxRect& rect)
{
    // The casts come before the products so that large sides cannot overflow an int.
    return Trunc(std::sqrt(static_cast<double>(rect.width) * rect.width + static_cast<double>(rect.height) * rect.height));
}

wxPoint RectCentre(const wxRect& rect)
{
    // The midpoint of the first and last pixel: an even width picks the earlier of the two middle
    // pixels at non-negative coordinates, so x 0 and width 4 give 1.
    return wxPoint((2 * rect.x + rect.width - 1) / 2, (2 * rect.y + rect.height - 1) / 2);
}

s_region RectToRegion(const wxRect& rect)
{
    return s_region::ConstructFromBounds(rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1);
}

bool RectContainsRect(const wxRect& rect, const wxRect& r)
{
    // Two opposite corners are enough, because both rectangles are parallel to the axes.
    return RectContainsPixel(rect, r.x, r.y) && RectContainsPixel(rect, r.x + r.width - 1, r.y + r.height - 1);
}

bool RectColumnContains(const wxRect& rect, int px) { return rect.x <= px && px <= rect.x + rect.width - 1; }

bool RectRowContains(const wxRect& rect, int py) { return rect.y <= py && py <= rect.y + rect.height - 1; }

wxRect InflatedRectFromPoints(const wxPoint& p, const wxPoint& q, int margin)
{
    // The added 1 counts both end pixels, so equal points still give a 1 by 1 rectangle and a
    // horizontal or vertical segment gets a box that can meet others.
    const wxRect covering(std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x) + 1, std::abs(q.y - p.y) + 1);
    return InflatedRect(covering, margin);
}

wxRect InflatedCircleSquare(int cx, int cy, int r, int margin)
{
    // Limiting the margin to -r keeps the side from going negative: r 5 and margin -8 give a
    // square of size 0 at the centre.
    const int d = std::max(margin, -r);
    return wxRect(cx - r - d, cy - r - d, 2 * r + 2 * d, 2 * r + 2 * d);
}

bool RectIntersectsSegment(const wxRect& rect, const wxPoint& p, const wxPoint& q)
{
    if (RectContainsPixel(rect, p.x, p.y) || RectContainsPixel(rect, q.x, q.y))
        return true;
    // A cheap rejection by covering boxes before the exact region test, which alone can tell
    // whether a slanted segment cuts past a corner.
    if (!RectsMeet(rect, InflatedRectFromPoints(p, q, 0)))
        return false;
    return RectToRegion(rect).IntersectsSegment(s_vector(p.x, p.y), s_vector(q.x, q.y));
}

bool RectNearPoint(const wxRect& rect, int px, int py, int r)
{
    const wxRect square(px - r, py - r, 2 * r, 2 * r);
    if (square.width > 0 && RectContainsRect(rect, square))
        return true;
    if (!RectsMeet(rect, square))
        return false;
    // The nearest pixel is then straight across from the point or is the point itself, and the
    // overlap with the square already shows it is within r.
    if (RectColumnContains(rect, px) || RectRowContains(rect, py))
        return true;
    // The point is now outside both the columns and the rows, so the nearest pixel is a corner.
    // For pixels 0 to 9 and the point (12, 13) that is (9, 9) at distance 5.
    const int cornerX = px < rect.x ? rect.x : rect.x + rect.width - 1;
    const int cornerY = py < rect.y ? rect.y : rect.y + rect.height - 1;
    return PointDistance(wxPoint(px, py), wxPoint(cornerX, cornerY)) <= r;
}

bool RectIntersectsCircle(const wxRect& rect, int cx, int cy, int r)
{
    return RectToRegion(rect).IntersectsCircle(s_circle::FromCenterRadius(cx, cy, r));
}

double NormaliseAngle(double a)
{
    // fmod keeps the sign of its argument, so -pi/2 stays negative and needs a full turn added to
    // become 3pi/2.
    double n = std::fmod(a, kTwoPi);
    if (n < 0)
        n += kTwoPi;
    // A tiny negative angle plus a full turn can round to exactly a full turn; returning 0 keeps
    // the result below 2pi.
    return n >= kTwoPi ? 0.0 : n;
}

// Measuring both angles from a1 handles sweeps across angle 0: from 3pi/2 to pi/2 the sweep is pi,
// and angle 0 has offset pi/2, so it is inside. Both ends count.
bool AngleInSweep(double a, double a1, double a2) { return NormaliseAngle(a2 - a1) >= NormaliseAngle(a - a1); }

bool PointAngle(const wxPoint& p, const wxPoint& m, double& angle)
{
    // The centre has no direction. `angle` is left untouched, so callers that ignore the result
    // must initialise it.
    if (p == m)
        return false;
    // Integer differences: no negative zero to turn pi into -pi.
    angle = std::atan2(static_cast<double>(m.y - p.y), static_cast<double>(p.x - m.x));
    return true;
}

double PointDistance(const wxPoint& p, const wxPoint& q)
{
    const double dx = p.x - q.x;
    const double dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool PointInArcSweep(const wxPoint& p, const wxPoint& m, double a1, double a2)
{
    double a = 0;
    return PointAngle(p, m, a) && AngleInSweep(a, a1, a2);
}

bool HorizontalLineCircle(const wxPoint& m, double r, int lineY, int& x1, int& x2)
{
    const double d = m.y - lineY;
    if (r < std::abs(d))
        return false;
    const int s = Trunc(std::sqrt(r * r - d * d) + 0.5);
    x1 = m.x + s;
    x2 = m.x - s;
    return true;
}

bool VerticalLineCircle(const wxPoint& m, double r, int lineX, int& y1, int& y2)
{
    const double d = m.x - lineX;
    if (r < std::abs(d))
        return false;
    const int s = Trunc(std::sqrt(r * r - d * d) + 0.5);
    // Device y grows downwards, so y1 is the lower crossing on screen and y2 the upper.
    y1 = m.y + s;
    y2 = m.y - s;
    return true;
}

bool ArcIntersectsRect(const wxRect& rect, const wxPoint& p1, const wxPoint& p2, const wxPoint& m)
{
    // Needed for an arc lying wholly inside, which crosses no edge. Past this point both ends are
    // outside, so the arc can meet the rectangle only through an edge.
    if (RectContainsPixel(rect, p1.x, p1.y) || RectContainsPixel(rect, p2.x, p2.y))
        return true;
    // p1 alone sets the radius; p2 contributes just the direction where the arc ends.
    const double r = PointDistance(p1, m);
    double a1 = 0;
    double a2 = 0;
    if (!PointAngle(p1, m, a1) || !PointAngle(p2, m, a2))
        return false;
    return HorizontalEdgeMeetsArc(rect, rect.y, m, r, a1, a2) ||
           HorizontalEdgeMeetsArc(rect, rect.y + rect.height - 1, m, r, a1, a2) ||
           VerticalEdgeMeetsArc(rect, rect.x, m, r, a1, a2) ||
           VerticalEdgeMeetsArc(rect, rect.x + rect.width - 1, m, r, a1, a2);
}

namespace {

// Which axis directions (angles 0, pi/2, pi, 3pi/2) the counter-clockwise
// sweep from a1 to a2 passes; `strict` leaves out a direction at either end.
std::array<bool, 4> SweepAxes(double a1, double a2, bool strict)
{
    std::array<bool, 4> axes{};
    const double sweep = NormaliseAngle(a2 - a1);
    for (int k = 0; k < 4; ++k) {
        // The offset runs counter-clockwise from a1. For a sweep from pi/4 to pi, direction pi/2
        // has offset pi/4 and is passed; direction pi has an offset equal to the sweep and counts
        // only when not strict.
        const double offset = NormaliseAngle(k * M_PI / 2 - a1);
        axes[k] = strict ? (offset > 0 && offset < sweep) : offset <= sweep;
    }
    return axes;
}

// The four points where a circle around m of radius r meets the axes, in
// the order of SweepAxes.
std::array<wxPoint, 4> AxisPoints(const wxPoint& m, int r)
{
    // The second point has the smaller y, because angle pi/2 points up on screen.
    return {wxPoint(m.x + r, m.y), wxPoint(m.x, m.y - r), wxPoint(m.x - r, m.y), wxPoint(m.x, m.y + r)};
}

}  // namespace

wxRect ArcBoundingBox(const wxPoint& p1, const wxPoint& p2, const wxPoint& m)
{
    wxRect box = InflatedRectFromPoints(p1, p2, 0);
    double a1 = 0;
    double a2 = 0;
    if (!PointAngle(p1, m, a1) || !PointAngle(p2, m, a2))
        return box;
    // The ends alone miss any bulge between them. From (3, -4) to (-3, -4) around (0, 0) the arc
    // passes pi/2, so the point (0, -5) grows the box from one row to two.
    const std::array<bool, 4> axes = SweepAxes(a1, a2, false);
    const std::array<wxPoint, 4> points = AxisPoints(m, Trunc(PointDistance(p1, m)));
    for (int k = 0; k < 4; ++k)
        if (axes[k])
            RectExtendToPoint(box, points[k].x, points[k].y);
    return box;
}

std::pair<wxPoint, wxPoint> ArcExtentCorners(const wxPoint& p1, const wxPoint& p2, const wxPoint& m)
{
    double a1 = 0;
    double a2 = 0;
    PointAngle(p1, m, a1);  // a point on the centre counts as angle 0
    PointAngle(p2, m, a2);
    wxPoint low(std::min(p1.x, p2.x), std::max(p1.y, p2.y));   // smallest x, lowest on screen
    wxPoint high(std::max(p1.x, p2.x), std::min(p1.y, p2.y));  // largest x, highest on screen
    // Equal ends draw the whole circle, so the extent is the whole circle.
    const std::array<bool, 4> axes = p1 == p2 ? std::array<bool, 4>{true, true, true, true} : SweepAxes(a1, a2, true);
    const std::array<wxPoint, 4> points = AxisPoints(m, Trunc(PointDistance(p1, m)));
    // The sweep is strict here, so an end lying on an axis keeps its own coordinate and is not
    // replaced by the truncated radius. These lines assign without comparing, unlike the growth in
    // ArcBoundingBox.
    if (axes[0])
        high.x = points[0].x;
    if (axes[1])
        high.y = points[1].y;
    if (axes[2])
        low.x = points[2].x;
    if (axes[3])
        low.y = points[3].y;
    return {low, high};
}

wxRect InflatedArcBoundingBox(const wxPoint& p1, const wxPoint& p2, const wxPoint& m, int margin)
{
    return InflatedRect(ArcBoundingBox(p1, p2, m), margin);
}

int RoundToPixel(double v)
{
    // NaN is the one value unequal to itself. It must be caught first, since clamping would let it
    // through to the int cast.
    if (!(v == v))
        return 0;
    const double rounded = v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
    // Clamped while still a double, so the cast receives a value an int can hold.
    return static_cast<int>(std::clamp(rounded, -static_cast<double>(kPixelLimit), static_cast<double>(kPixelLimit)));
}

namespace {

// The vertical scaling that turns an ellipse into the circle of its width.
struct EllipseToCircle {
    // Width over height: a 20 by 10 ellipse has ratio 2 and becomes a circle of radius 10.
    double ratio;
    int MapY(int y) const { return RoundToPixel(y * ratio); }
    int UnmapY(int y) const { return RoundToPixel(y / ratio); }
    wxPoint Map(const wxPoint& p) const { return wxPoint(p.x, MapY(p.y)); }
    // Maps the first and the last row, so the rows in between follow.
    wxRect MapRows(const wxRect& r, bool inverse) const
    {
        const int top = inverse ? UnmapY(r.y) : MapY(r.y);
        // Maps the last row, not the height: rows 2 to 5 at ratio 2 become 4 to 10, a height of 7.
        const int bottom = inverse ? UnmapY(r.y + r.height - 1) : MapY(r.y + r.height - 1);
        return wxRect(r.x, top, r.width, bottom - top + 1);
    }
    wxPoint Centre(const wxRect& e) const
    {
        // Scales the real centre before rounding: y 1 and height 5 at ratio 2 give 7, while
        // rounding 3.5 first would give 8.
        return wxPoint(RoundToPixel(e.x + e.width / 2.0), RoundToPixel((e.y + e.height / 2.0) * ratio));
    }
};

}  // namespace

wxRect EllipticalArcBounds(const wxPoint& p1, const wxPoint& p2, const wxRect& ellipse)
{
    // The ratio below divides by the height.
    if (ellipse.height == 0)
        return wxRect();
    const EllipseToCircle map{static_cast<double>(ellipse.width) / ellipse.height};
    // The box is found in circle space and only its rows are mapped back, since the scaling leaves
    // x unchanged.
    return map.MapRows(ArcBoundingBox(map.Map(p1), map.Map(p2), map.Centre(ellipse)), true);
}

bool EllipticalArcMeetsRect(const wxPoint& p1, const wxPoint& p2, const wxRect& ellipse, const wxRect& query)
{
    if (ellipse.height == 0)
        return false;
    const EllipseToCircle map{static_cast<double>(ellipse.width) / ellipse.height};
    // The query is moved into circle space instead, so the yes or no answer needs no mapping back.
    return ArcIntersectsRect(map.MapRows(query, false), map.Map(p1), map.Map(p2), map.Centre(ellipse));
}
