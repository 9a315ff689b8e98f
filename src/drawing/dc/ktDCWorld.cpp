// Real-valued device drawing: every figure is culled against, or clipped
// to, the cull region in reals before a coordinate becomes a pixel, so a
// line through a far point or a huge circle never overflows an int.
#include "drawing/dc/ktDC.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <wx/brush.h>
#include <wx/pen.h>

#include "numeric/NumericTolerances.h"
#include "numeric/s_circle.h"
#include "toolkit/PixelGeometry.h"

namespace {

// Arcs closer than this (degrees) are drawn as their chord.
constexpr double kShortestArcDegrees = 0.05;
// The vertex count of an ellipse drawn as a polygon.
constexpr int kEllipseVertices = 180;
// Circles beyond this radius or centre distance are too large for the
// toolkit's arcs (its graphics back end works in a fixed-point range) and
// are drawn as their visible arcs, sampled.
constexpr double kLargestToolkitCircle = 1 << 21;
// How far a sampled arc may leave the true circle, in pixels, and the most
// samples one visible arc takes.
constexpr double kArcSampleSagitta = 0.25;
constexpr int kMostArcSamples = 4096;

bool IsFinitePoint(const s_vector& p) { return IsFiniteNumber(p.x) && IsFiniteNumber(p.y); }

double D(const SCReal& v) { return v.value; }

// Counter-clockwise on the screen (y down), in [0, 2pi).
double ScreenAngle(const s_point& p, double mx, double my)
{
    return NormaliseAngle(std::atan2(-(D(p.y) - my), D(p.x) - mx));
}

s_point OnCircle(double mx, double my, double r, double angle)
{
    return s_point(mx + r * std::cos(angle), my - r * std::sin(angle));
}

// The points of the circle from p counter-clockwise to q, at most
// kArcSampleSagitta off the curve.
std::vector<s_point> SampleArc(double mx, double my, double r, const s_point& p, const s_point& q)
{
    const double a1 = ScreenAngle(p, mx, my);
    const double sweep = NormaliseAngle(ScreenAngle(q, mx, my) - a1);
    // The chord of angle t is kArcSampleSagitta off the arc for t = 2 sqrt(2 s / r)
    // (small angles; the circles sampled are huge).
    const double steps = sweep / (2.0 * std::sqrt(2.0 * kArcSampleSagitta / r));
    const int count = steps >= kMostArcSamples ? kMostArcSamples : (steps > 1 ? static_cast<int>(std::ceil(steps)) : 1);
    std::vector<s_point> points{p};
    for (int i = 1; i < count; ++i)
        points.push_back(OnCircle(mx, my, r, a1 + sweep * i / count));
    points.push_back(q);
    return points;
}

struct VisibleArcs {
    // Some edge line of the region cuts the circle in two different points.
    bool cut = false;
    // Entry and exit of each arc inside the region, counter-clockwise.
    std::vector<std::pair<s_point, s_point>> arcs;
};

// The arcs of the circle inside the region, between the points where the
// circle crosses the region's edge lines within the region.
VisibleArcs FindVisibleArcs(const s_region& region, double mx, double my, double r)
{
    VisibleArcs result;
    std::vector<s_point> cuts;
    const auto crossLine = [&](bool vertical, double e) {
        const double d = e - (vertical ? mx : my);
        if (!(std::abs(d) <= r))
            return;
        // As a product, so that far circles do not overflow the squares.
        const double h = std::sqrt((r - d) * (r + d));
        if (!std::isfinite(h))
            return;
        if (h > 0)
            result.cut = true;
        for (const double s : {h, -h}) {
            const s_point p = vertical ? s_point(e, my + s) : s_point(mx + s, e);
            if (region.Contains(RoundPoint(p)))
                cuts.push_back(p);
        }
    };
    crossLine(true, D(region.xmin));
    crossLine(true, D(region.xmax));
    crossLine(false, D(region.ymin));
    crossLine(false, D(region.ymax));
    std::sort(cuts.begin(), cuts.end(), [&](const s_point& a, const s_point& b) {
        return ScreenAngle(a, mx, my) < ScreenAngle(b, mx, my);
    });
    for (std::size_t i = 0; cuts.size() > 1 && i < cuts.size(); ++i) {
        const s_point& p = cuts[i];
        const s_point& q = cuts[(i + 1) % cuts.size()];
        const double a1 = ScreenAngle(p, mx, my);
        const double sweep = NormaliseAngle(ScreenAngle(q, mx, my) - a1);
        if (sweep > 0 && region.Contains(OnCircle(mx, my, r, a1 + sweep / 2)))
            result.arcs.emplace_back(p, q);
    }
    return result;
}

bool FitsToolkitCircle(double mx, double my, double r)
{
    return r <= kLargestToolkitCircle && std::abs(mx) <= kLargestToolkitCircle &&
           std::abs(my) <= kLargestToolkitCircle;
}

std::vector<wxPoint> DevicePoints(const std::vector<s_point>& points)
{
    std::vector<wxPoint> device;
    device.reserve(points.size());
    for (const s_point& p : points)
        device.push_back(ToDevicePoint(p));
    return device;
}

double Dot(const s_vector& n, double x, double y) { return D(n.x) * x + D(n.y) * y; }

bool Inside(const s_point& v, const s_point& corner, const s_vector& normal)
{
    return Dot(normal, D(v.x) - D(corner.x), D(v.y) - D(corner.y)) >= 0;
}

// Where the edge line meets the line through p and q, as a blend of the two
// so that no difference of far coordinates is formed.
s_point SegmentEdgeIntersection(const s_point& p, const s_point& q, const s_point& corner, const s_vector& normal)
{
    const double fp = Dot(normal, D(p.x) - D(corner.x), D(p.y) - D(corner.y));
    const double fq = Dot(normal, D(q.x) - D(corner.x), D(q.y) - D(corner.y));
    const double t = fp / (fp - fq);
    return s_point((1 - t) * D(p.x) + t * D(q.x), (1 - t) * D(p.y) + t * D(q.y));
}

// The four edges of the region, each a corner and the normal into the
// region, in clipping order: bottom, top, left, right.
std::vector<std::pair<s_point, s_vector>> ClipEdges(const s_region& r)
{
    return {{s_point(r.xmin, r.ymax), s_vector(0, -1)},
            {s_point(r.xmin, r.ymin), s_vector(0, 1)},
            {s_point(r.xmin, r.ymin), s_vector(1, 0)},
            {s_point(r.xmax, r.ymin), s_vector(-1, 0)}};
}

}  // namespace

std::vector<s_point> ktDC::ClipPolygonToEdge(const std::vector<s_point>& polygon, const s_point& corner,
                                             const s_vector& normal)
{
    std::vector<s_point> clipped;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const s_point& q = polygon[i];
        const s_point& p = polygon[i == 0 ? polygon.size() - 1 : i - 1];
        const bool qIn = Inside(q, corner, normal);
        if (qIn != Inside(p, corner, normal))
            clipped.push_back(SegmentEdgeIntersection(p, q, corner, normal));
        if (qIn)
            clipped.push_back(q);
    }
    return clipped;
}

std::vector<std::vector<s_point>> ktDC::ClipPolylinesToEdge(const std::vector<std::vector<s_point>>& pieces,
                                                            const s_point& corner, const s_vector& normal)
{
    std::vector<std::vector<s_point>> result;
    for (const std::vector<s_point>& piece : pieces) {
        std::vector<s_point> run;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const bool in = Inside(piece[i], corner, normal);
            if (i > 0 && in != Inside(piece[i - 1], corner, normal))
                run.push_back(SegmentEdgeIntersection(piece[i - 1], piece[i], corner, normal));
            if (in) {
                run.push_back(piece[i]);
            } else if (!run.empty()) {
                result.push_back(std::move(run));
                run.clear();
            }
        }
        if (!run.empty())
            result.push_back(std::move(run));
    }
    return result;
}

void ktDC::DrawSegment(const s_point& a, const s_point& b)
{
    // Region tests take a NaN for inside; such an end draws nothing.
    if (!IsFinitePoint(a) || !IsFinitePoint(b))
        return;
    s_region r;
    GetCullRegion(r);
    if (r.Contains(a) && r.Contains(b)) {
        DrawLine(ToDevicePoint(a), ToDevicePoint(b));
        return;
    }
    if (!r.IntersectsSegment(a, b))
        return;
    bool visible = false;
    const s_segment clipped = s_segment(a, b).ClipToRegion(r, visible);
    if (visible)
        DrawLine(ToDevicePoint(clipped.start), ToDevicePoint(clipped.end));
}

void ktDC::DrawRealCircle(const s_point& centre, SCReal radius)
{
    if (!IsFinitePoint(centre) || !IsFiniteNumber(radius) || radius.IsNegative())
        return;
    s_region r;
    GetCullRegion(r);
    if (!r.IntersectsCircle(s_circle::FromCenterRadius(centre.x, centre.y, radius)))
        return;
    const double mx = D(centre.x), my = D(centre.y), rr = D(radius);
    if (FitsToolkitCircle(mx, my, rr)) {
        DrawCircle(ToDevicePoint(centre), static_cast<int>(rr));
        return;
    }
    for (const auto& [p, q] : FindVisibleArcs(r, mx, my, rr).arcs)
        DrawRealPolyline(SampleArc(mx, my, rr, p, q));
}

void ktDC::DrawRealEllipse(const s_point& topLeft, const s_vector& size)
{
    if (!IsFinitePoint(topLeft) || !IsFinitePoint(size))
        return;
    s_region r;
    GetCullRegion(r);
    const double w = D(size.x), h = D(size.y);
    const double mx = D(topLeft.x) + w / 2, my = D(topLeft.y) + h / 2;
    const s_point touching[] = {{mx + w / 2, my}, {mx - w / 2, my}, {mx, my + h / 2}, {mx, my - h / 2}};
    if (std::all_of(std::begin(touching), std::end(touching), [&](const s_point& p) { return r.Contains(p); })) {
        const wxPoint corner = ToDevicePoint(topLeft);
        const wxPoint extent = ToDevicePoint(size);
        DrawEllipse(corner, wxSize(extent.x, extent.y));
        RecordEllipse(wxRect(corner, wxSize(extent.x, extent.y)));
        return;
    }
    std::vector<s_point> polygon;
    for (int k = 0; k < kEllipseVertices; ++k) {
        const double a = 2.0 * k * M_PI / 180.0;
        polygon.emplace_back(mx + w / 2 * std::cos(a), my + h / 2 * std::sin(a));
    }
    const bool filled = !BrushIsTransparent();
    // An ellipse proper (a circle in a view with unequal axis scales) is its
    // own clipped polygon, outline and fill.
    if (std::abs(w - h) > 1e-9 * std::max(std::abs(w), std::abs(h))) {
        DrawRealPolygon(kEllipseVertices, polygon.data(), 0, 0, filled);
        return;
    }
    const VisibleArcs visible = FindVisibleArcs(r, mx, my, w / 2);
    if (!visible.cut)
        return;
    const wxPen pen = m_dc->GetPen();
    SetPen(*wxTRANSPARENT_PEN);
    DrawRealPolygon(kEllipseVertices, polygon.data(), 0, 0, filled);
    SetPen(pen);
    SetBrush(*wxTRANSPARENT_BRUSH);
    if (FitsToolkitCircle(mx, my, w / 2)) {
        const wxPoint corner = ToDevicePoint(topLeft);
        const wxPoint extent = ToDevicePoint(size);
        for (const auto& [p, q] : visible.arcs)
            DrawArcSpan(corner, wxSize(extent.x, extent.y), s_point(mx, my), p, q, false);
        return;
    }
    // Too large for the toolkit: sampled, and like the arcs not recorded.
    const bool recording = recorder.IsRecording();
    recorder.SetRecording(false);
    for (const auto& [p, q] : visible.arcs)
        DrawRealPolyline(SampleArc(mx, my, w / 2, p, q));
    recorder.SetRecording(recording);
}

void ktDC::DrawArcSpan(const wxPoint& corner, const wxSize& size, const s_point& centre, const s_point& p,
                       const s_point& q, bool record)
{
    // Angles with y downward turned into the toolkit's counter-clockwise ones.
    const double a1 = 360.0 - D(s_vector::GetAngle(p - centre)) * 180.0 / M_PI;
    double a2 = 360.0 - D(s_vector::GetAngle(q - centre)) * 180.0 / M_PI;
    if (std::abs(a1 - a2) < kShortestArcDegrees) {
        DrawSegment(p, q);
        return;
    }
    if (a2 < a1)
        a2 += 360.0;
    DrawEllipticArc(corner, size, a1, a2, record);
}

void ktDC::DrawRealArc(const s_point& start, const s_point& end, const s_point& centre)
{
    if (!IsFinitePoint(start) || !IsFinitePoint(end) || !IsFinitePoint(centre))
        return;
    const wxPoint p = ToDevicePoint(start), q = ToDevicePoint(end), m = ToDevicePoint(centre);
    DrawArc(p.x, p.y, q.x, q.y, m.x, m.y);
}

void ktDC::DrawRealPolygon(int n, const s_point points[], int dx, int dy, bool filled, wxPolygonFillMode rule)
{
    if (n < 3 || !std::all_of(points, points + n, IsFinitePoint))
        return;
    s_region r;
    GetCullRegion(r);
    std::vector<s_point> polygon(points, points + n);
    if (!std::all_of(polygon.begin(), polygon.end(), [&](const s_point& p) { return r.Contains(p); }))
        for (const auto& [corner, normal] : ClipEdges(r))
            polygon = ClipPolygonToEdge(polygon, corner, normal);
    if (polygon.size() < 3)
        return;
    const std::vector<wxPoint> device = DevicePoints(polygon);
    DrawPolygon(static_cast<int>(device.size()), device.data(), dx, dy, filled, rule);
}

void ktDC::DrawRealPolyline(const std::vector<s_point>& points)
{
    // A point that is not a number breaks the line; the runs between are drawn.
    std::vector<std::vector<s_point>> pieces(1);
    for (const s_point& p : points) {
        if (IsFinitePoint(p))
            pieces.back().push_back(p);
        else if (!pieces.back().empty())
            pieces.emplace_back();
    }
    s_region r;
    GetCullRegion(r);
    for (const auto& [corner, normal] : ClipEdges(r))
        pieces = ClipPolylinesToEdge(pieces, corner, normal);
    for (const std::vector<s_point>& piece : pieces) {
        const std::vector<wxPoint> device = DevicePoints(piece);
        DrawLines(static_cast<int>(device.size()), device.data(), 0, 0);
    }
}

void ktDC::DrawRealText(const wxString& text, const s_point& topLeft)
{
    if (!IsFinitePoint(topLeft))
        return;
    const wxSize size = GetDeviceTextExtent(text);
    s_region r;
    GetCullRegion(r);
    const s_region box =
        s_region::ConstructFromPoints(topLeft, s_point(D(topLeft.x) + size.x, D(topLeft.y) + size.y));
    if (!box.IntersectsRegion(r))
        return;
    const wxPoint q = ToDevicePoint(topLeft);
    DrawDeviceText(text, q.x, q.y);
}

bool ktDC::DrawArrow(const s_point& from, const s_point& to, int headStyle)
{
    const int w = GetCharWidth();
    return DrawSizedArrow(from, to, headStyle, w, (3 * w) / 2);
}

bool ktDC::DrawSizedArrow(const s_point& from, const s_point& to, int headStyle, int halfWidth, int length)
{
    if (!IsFinitePoint(from) || !IsFinitePoint(to))
        return false;
    const s_vector d = from - to;
    if (std::ceil(D(d.Length())) < length)
        return false;
    DrawSegment(from, to);
    const s_vector n = d.Normalized();
    const s_vector u(n.y.Negated(), n.x);
    const s_point back(to + SCReal(length) * n);
    const s_point a(back + SCReal(halfWidth) * u);
    const s_point b(back - SCReal(halfWidth) * u);
    // The head's box (each pixel box one wide) tested in reals, before any
    // rounding.
    s_region head = s_region::ConstructFromPoints(a, to);
    head.ExtendToPoint(b);
    head.xmax = SCRealAdd(head.xmax, 1.0);
    head.ymax = SCRealAdd(head.ymax, 1.0);
    s_region r;
    GetCullRegion(r);
    if (!head.IntersectsRegion(r))
        return false;
    if (headStyle == 0) {
        DrawSegment(to, a);
        DrawSegment(to, b);
    } else if (headStyle == 1) {
        const wxPoint triangle[] = {ToDevicePoint(to), ToDevicePoint(a), ToDevicePoint(b)};
        DrawPolygon(3, triangle, 0, 0, true, wxODDEVEN_RULE);
    }
    return true;
}

namespace {

// The wings of a head at the tip, length l back along direction, turned by
// +-halfAngle degrees.
std::pair<s_vector, s_vector> WingOffsets(const s_vector& direction, double halfAngle, int length)
{
    const double r = halfAngle * 2.0 * M_PI / 360.0;
    const double kx = -D(direction.x), ky = -D(direction.y);
    const auto turned = [&](double a) {
        return s_vector(length * (kx * std::cos(a) - ky * std::sin(a)), length * (kx * std::sin(a) + ky * std::cos(a)));
    };
    return {turned(r), turned(-r)};
}

}  // namespace

void ktDC::DrawArrowHead(const s_point& tip, const s_vector& direction, double halfAngle, int length, int headStyle)
{
    if (!IsFinitePoint(tip) || !IsFinitePoint(direction))
        return;
    const auto [o1, o2] = WingOffsets(direction, halfAngle, length);
    const s_point w1(tip + o1), w2(tip + o2);
    if (headStyle == 0) {
        DrawSegment(tip, w1);
        DrawSegment(tip, w2);
        return;
    }
    if (headStyle != 1)
        return;
    // Drawn only when the triangle's box meets the cull region.
    s_region head = s_region::ConstructFromPoints(tip, w1);
    head.ExtendToPoint(w2);
    s_region r;
    GetCullRegion(r);
    if (!head.IntersectsRegion(r))
        return;
    const wxPoint triangle[] = {ToDevicePoint(tip), ToDevicePoint(w1), ToDevicePoint(w2)};
    DrawPolygon(3, triangle, 0, 0, true, wxODDEVEN_RULE);
}

void ktDC::DrawArrowHeadAt(const wxPoint& tip, const s_vector& direction, double halfAngle, int length,
                           int headStyle)
{
    if (!IsFinitePoint(direction))
        return;
    const auto [o1, o2] = WingOffsets(direction, halfAngle, length);
    // Truncated offsets, added without leaving the pixel range.
    const auto wing = [&](const s_vector& o) {
        return wxPoint(RoundToPixel(tip.x + std::trunc(D(o.x))), RoundToPixel(tip.y + std::trunc(D(o.y))));
    };
    const wxPoint w1 = wing(o1), w2 = wing(o2);
    if (headStyle == 0) {
        DrawLine(tip, w1);
        DrawLine(tip, w2);
    } else if (headStyle == 1) {
        const wxPoint triangle[] = {tip, w1, w2};
        DrawPolygon(3, triangle, 0, 0, true, wxODDEVEN_RULE);
    }
}

std::vector<s_point> SampleBezier(const std::vector<s_point>& controlPoints, int count)
{
    if (count <= 0 || controlPoints.size() <= 2)
        return {};
    std::vector<s_point> points{controlPoints.front()};
    for (int i = 1; i <= count; ++i)
        points.push_back(BezierPoint(controlPoints, static_cast<double>(i) / count));
    return points;
}

s_point BezierPoint(const std::vector<s_point>& controlPoints, double t)
{
    if (controlPoints.empty())
        return s_point();
    std::vector<s_point> p = controlPoints;
    for (std::size_t k = p.size() - 1; k >= 1; --k)
        for (std::size_t j = 0; j < k; ++j)
            p[j] = s_point((1 - t) * D(p[j].x) + t * D(p[j + 1].x), (1 - t) * D(p[j].y) + t * D(p[j + 1].y));
    return p.front();
}

void ktDC::FillBezier(const std::vector<s_point>& controlPoints, int count)
{
    const std::vector<s_point> points = SampleBezier(controlPoints, count);
    DrawRealPolygon(static_cast<int>(points.size()), points.data(), 0, 0, true, wxODDEVEN_RULE);
}
