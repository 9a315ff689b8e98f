#pragma once

// Pixel geometry shared by hit tests and extents: integer device rectangles
// (wxRect: x, y, width, height, covering the pixels x to x + width - 1),
// real rectangles (wxRect2DDouble) and circular arcs. Angles are radians,
// counter-clockwise with y pointing up: the angle of a device point P around
// a centre M is atan2(-(P.y - M.y), P.x - M.x), and a sweep from a1 to a2
// runs counter-clockwise. Exact tests on regions and circles go to the
// numeric geometry. Pure functions, any thread.

#include <utility>

#include <wx/gdicmn.h>
#include <wx/geometry.h>

#include "numeric/s_region.h"

// Real rectangles.
wxRect2DDouble Rect2DFromCorners(const wxRealPoint& p, const wxRealPoint& q);
bool RealRectSameCells(const wxRect2DDouble& a, const wxRect2DDouble& b, double cellSize);
wxRect2DDouble RealRectUnion(const wxRect2DDouble& a, const wxRect2DDouble& b);
void RealRectUnionInPlace(wxRect2DDouble& a, const wxRect2DDouble& b);
bool RealRectContains(const wxRect2DDouble& rect, double px, double py);
void RealRectExtendToPoint(wxRect2DDouble& rect, double px, double py);
// Truncated to whole numbers.
wxRealPoint RealRectCentre(const wxRect2DDouble& rect);
void RealRectScaleAboutCentre(wxRect2DDouble& rect, double factor);

// Integer rectangles.
// Inflated by margin on every side; a negative margin shrinks by at most
// half the smaller side.
wxRect InflatedRect(const wxRect& rect, int margin);
// An empty (0 by 0) rectangle becomes the pixel; otherwise grows to take it in.
void RectExtendToPoint(wxRect& rect, int px, int py);
// Grows `box` by r's first and last pixel; nothing for an empty r.
void BoundingBoxAddRect(wxRect& box, const wxRect& r);
wxRect RectScale(const wxRect& rect, double fx, double fy);
wxRect RectScaleAboutCentre(const wxRect& rect, double fx, double fy);
int RectDiagonal(const wxRect& rect);
wxPoint RectCentre(const wxRect& rect);
// The region from the first to the last pixel.
s_region RectToRegion(const wxRect& rect);
bool RectContainsRect(const wxRect& rect, const wxRect& r);
bool RectColumnContains(const wxRect& rect, int px);
bool RectRowContains(const wxRect& rect, int py);
// The rectangle covering both points, inflated by margin on every side; a
// negative margin shrinks by at most half the smaller side.
wxRect InflatedRectFromPoints(const wxPoint& p, const wxPoint& q, int margin);
// The square around a circle, inflated by margin (shrunk at most to the centre).
wxRect InflatedCircleSquare(int cx, int cy, int r, int margin);
bool RectIntersectsSegment(const wxRect& rect, const wxPoint& p, const wxPoint& q);
// Whether a pixel of rect lies within distance r of (px, py).
bool RectNearPoint(const wxRect& rect, int px, int py, int r);
// Whether the circle (the curve, not the disc) meets the rectangle.
bool RectIntersectsCircle(const wxRect& rect, int cx, int cy, int r);
// Whether the disc of radius r around (cx, cy) meets the rectangle.
inline bool DiskMeetsRect(const wxRect& rect, int cx, int cy, int r) { return RectNearPoint(rect, cx, cy, r); }

// A real to a whole pixel, halves away from zero. Saturates at
// +-kPixelLimit, and a NaN gives 0, so that no real reaches an int
// conversion it overflows; the limit leaves room for sums and differences
// of two coordinates in an int.
inline constexpr int kPixelLimit = 1 << 29;
int RoundToPixel(double v);

// Angles and arcs (circle through P1 around M, counter-clockwise from P1 to P2).
double NormaliseAngle(double a);
bool AngleInSweep(double a, double a1, double a2);
// False when p equals m.
bool PointAngle(const wxPoint& p, const wxPoint& m, double& angle);
double PointDistance(const wxPoint& p, const wxPoint& q);
bool PointInArcSweep(const wxPoint& p, const wxPoint& m, double a1, double a2);
// The two crossings (rounded) of the circle with a horizontal line: x1 right
// of the centre, x2 left; false when the line misses the circle.
bool HorizontalLineCircle(const wxPoint& m, double r, int lineY, int& x1, int& x2);
bool VerticalLineCircle(const wxPoint& m, double r, int lineX, int& y1, int& y2);
bool ArcIntersectsRect(const wxRect& rect, const wxPoint& p1, const wxPoint& p2, const wxPoint& m);
wxRect ArcBoundingBox(const wxPoint& p1, const wxPoint& p2, const wxPoint& m);
// The extent of the arc as two corners, (smallest x, largest y) and
// (largest x, smallest y): its end points, widened to radius r (the start's
// distance, truncated) in each axis direction the arc passes strictly
// between its ends. Equal ends are drawn as the whole circle and give its
// square.
std::pair<wxPoint, wxPoint> ArcExtentCorners(const wxPoint& p1, const wxPoint& p2, const wxPoint& m);
wxRect InflatedArcBoundingBox(const wxPoint& p1, const wxPoint& p2, const wxPoint& m, int margin);

// Arcs of the axis-parallel ellipse inside `ellipse`, from p1 to p2 as
// ArcBoundingBox and ArcIntersectsRect take a circle's: vertical
// coordinates are scaled by width / height, which makes the ellipse the
// circle of radius width / 2 about its centre, and mapped back (rounded).
// An ellipse of height 0 has the empty box and meets nothing.
wxRect EllipticalArcBounds(const wxPoint& p1, const wxPoint& p2, const wxRect& ellipse);
bool EllipticalArcMeetsRect(const wxPoint& p1, const wxPoint& p2, const wxRect& ellipse, const wxRect& query);
