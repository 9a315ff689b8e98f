/*
 * Builds axis-aligned boxes, tests points, segments, lines, circles and other boxes against them,
 * and clips lines and segments to them. Clipping is driven by outcodes: ClipLine cuts an infinite
 * line at two opposite edge lines and hands the piece to ClipToRegion, which moves outside ends
 * onto one edge per pass and recomputes their codes after each move. The tests and the clipping
 * read the four bounds without looking at state, so the bounds must be set, with minimum not above
 * maximum, before they are used.
 */
#include "numeric/s_region.h"

#include <array>
#include <cmath>

#include "numeric/NumericTolerances.h"
#include "numeric/s_circle.h"
#include "numeric/s_line.h"

// Region tests and clipping. Clipping never lets a non-finite coordinate
// through as visible: the drawing layer turns clipped ends into device
// pixels, and a NaN or overflowing coordinate there is undefined behaviour.

namespace {

constexpr double kEdgeTolerance = SCReal::ZeroTolerance;  // outcodes, IntersectsRegion
constexpr double kDegenerateSize = 1e-8;                  // WidenDegenerate
constexpr double kWidenedSize = 0.1;
constexpr double kTinySpan = SCReal::ZeroTolerance;       // clipping: no slope
constexpr int kClipPasses = 5;                            // one edge per pass, then a last test

// Each edge has its own bit, so codes combine (left and above is 9) and a nonzero AND of two codes
// means both ends lie beyond the same edge.
enum Outcodes { kLeft = 8, kRight = 4, kBelow = 2, kAbove = 1 };

SCReal Larger(SCReal a, SCReal b) { return SCRealGreater(b, a) ? b : a; }
SCReal Smaller(SCReal a, SCReal b) { return SCRealLess(b, a) ? b : a; }

// (1 - t) v1 + t v2, without forming v2 - v1 (which may overflow).
SCReal Blend(SCReal v1, SCReal v2, SCReal t)
{
    return SCRealAdd(SCRealMultiply(SCRealSubtract(SCReal(1.0), t), v1), SCRealMultiply(t, v2));
}

// The coordinate v on the line through (u1, v1) and (u2, v2) where u = e;
// the moving end keeps its own v when u2 - u1 vanishes (no slope to follow).
SCReal FollowLine(SCReal e, SCReal u1, SCReal v1, SCReal u2, SCReal v2, SCReal own)
{
    const SCReal du = SCRealSubtract(u2, u1);
    if (IsFiniteNumber(du)) {
        if (!SCRealGreater(SCRealAbs(du), kTinySpan))
            return own;
        const SCReal t = SCRealMultiply(SCRealSubtract(e, u1), du.Reciprocal());
        const SCReal v = SCRealAdd(v1, SCRealMultiply(SCRealSubtract(v2, v1), t));
        // Two finite ends can still be too far apart for v2 - v1; Blend weights each end
        // separately and gives the same point.
        return IsFiniteNumber(v) ? v : Blend(v1, v2, t);
    }
    // u2 - u1 overflowed: the same line in halved coordinates has a slope.
    const SCReal half(0.5);
    // Halving cancels out of the quotient, so t is unchanged: u from -1.5e308 to 1.5e308 spans too
    // much for a double, but its halves differ by only 1.5e308.
    const SCReal halfDu = SCRealSubtract(SCRealMultiply(half, u2), SCRealMultiply(half, u1));
    if (!IsFiniteNumber(halfDu))
        return own;
    return Blend(v1, v2,
                 SCRealMultiply(SCRealSubtract(SCRealMultiply(half, e), SCRealMultiply(half, u1)), halfDu.Reciprocal()));
}

struct ClipState {
    SCReal x1, y1, x2, y2;
    int c1, c2;
};

// Moves the end whose code has the edge's bit onto that edge.
void ClipAgainstEdge(ClipState& s, int bit, const s_region& r)
{
    // At most one end carries the bit here, because ClipToRegion stops before this call when the
    // two codes share one.
    const bool first = (s.c1 & bit) != 0;
    if (!first && (s.c2 & bit) == 0)
        return;
    SCReal& x = first ? s.x1 : s.x2;
    SCReal& y = first ? s.y1 : s.y2;
    if (bit == kLeft || bit == kRight) {
        const SCReal e = bit == kLeft ? r.xmin : r.xmax;
        // The order matters: x refers to s.x1 or s.x2, so setting it to e first would destroy the
        // slope that FollowLine reads.
        y = FollowLine(e, s.x1, s.y1, s.x2, s.y2, y);
        x = e;
    } else {
        const SCReal e = bit == kBelow ? r.ymin : r.ymax;
        x = FollowLine(e, s.y1, s.x1, s.y2, s.x2, x);
        y = e;
    }
    (first ? s.c1 : s.c2) = s_region::Outcode(x, y, r);
}

}  // namespace

s_region s_region::ConstructFromPoints(const s_vector& p, const s_vector& q)
{
    s_region r;
    // Each coordinate is sorted on its own, so p and q may be any two opposite corners: (5, 1) and
    // (2, 7) give x from 2 to 5 and y from 1 to 7.
    const bool pLeft = SCRealLessEqual(p.x, q.x);
    r.xmin = pLeft ? p.x : q.x;
    r.xmax = pLeft ? q.x : p.x;
    const bool pTop = SCRealGreaterEqual(p.y, q.y);
    r.ymax = pTop ? p.y : q.y;
    r.ymin = pTop ? q.y : p.y;
    r.state = 1;
    return r;
}

s_region s_region::ConstructFromRanges(const SCRealPair& xr, const SCRealPair& yr)
{
    return ConstructFromBounds(xr.first, yr.first, xr.last, yr.last);
}

// The bounds are stored as passed, without sorting; if xmin exceeded xmax, Contains would reject
// every finite point.
s_region s_region::ConstructFromBounds(SCReal xmin, SCReal ymin, SCReal xmax, SCReal ymax)
{
    s_region r;
    r.xmin = xmin;
    r.xmax = xmax;
    r.ymax = ymax;
    r.ymin = ymin;
    r.state = 1;
    return r;
}

void s_region::ExtendToPoint(s_vector p)
{
    // The first point replaces the bounds outright, so whatever they held before does not stretch
    // the box.
    if (state == 0) {
        xmin = xmax = p.x;
        ymax = ymin = p.y;
        state = 1;
        return;
    }
    if (SCRealLess(p.x, xmin))
        xmin = p.x;
    if (SCRealGreater(p.x, xmax))
        xmax = p.x;
    if (SCRealGreater(p.y, ymax))
        ymax = p.y;
    if (SCRealLess(p.y, ymin))
        ymin = p.y;
}

// Each axis is treated separately and only the upper bound moves: x from 3 to 3 becomes 3 to 3.1,
// while a y range of normal size stays.
void s_region::WidenDegenerate()
{
    if (SCRealLess(SCRealAbs(SCRealSubtract(xmax, xmin)), kDegenerateSize))
        xmax = SCRealAdd(xmin, kWidenedSize);
    if (SCRealLess(SCRealAbs(SCRealSubtract(ymax, ymin)), kDegenerateSize))
        ymax = SCRealAdd(ymin, kWidenedSize);
}

// Points on the border count as inside, and unlike in Outcode no tolerance is added to the bounds.
bool s_region::Contains(const s_vector& p) const
{
    return !(SCRealLess(p.x, xmin) || SCRealGreater(p.x, xmax) || SCRealGreater(p.y, ymax) || SCRealLess(p.y, ymin));
}

// The tolerance lets an end that clipping has just put on an edge lose that edge's bit, even if
// its coordinate is off by a rounding error.
int s_region::Outcode(const SCReal& x, const SCReal& y, const s_region& region)
{
    int code = 0;
    if (SCRealLess(x, SCRealSubtract(region.xmin, kEdgeTolerance)))
        code |= kLeft;
    if (SCRealGreater(x, SCRealAdd(region.xmax, kEdgeTolerance)))
        code |= kRight;
    if (SCRealLess(y, SCRealSubtract(region.ymin, kEdgeTolerance)))
        code |= kBelow;
    if (SCRealGreater(y, SCRealAdd(region.ymax, kEdgeTolerance)))
        code |= kAbove;
    return code;
}

bool s_region::IntersectsSegment(const s_vector& p, const s_vector& q) const
{
    // A segment with an end inside may cross no edge at all, so the ends are checked first; the
    // edge tests then catch a segment that passes right through.
    if (Contains(p) || Contains(q))
        return true;
    const s_vector tl = GetTopLeft(), tr = GetTopRight(), br = GetBottomRight(), bl = GetBottomLeft();
    return SegmentsIntersect(p, q, tr, tl) != 0 || SegmentsIntersect(p, q, br, tr) != 0 ||
           SegmentsIntersect(p, q, bl, br) != 0 || SegmentsIntersect(p, q, tl, bl) != 0;
}

bool s_region::IntersectsLine(const s_line& line) const
{
    const std::array<s_vector, 4> corners = {GetTopLeft(), GetBottomRight(), GetTopRight(), GetBottomLeft()};
    // The line misses the box only if all four corners lie strictly on one side; a corner exactly
    // on the line has sign 0 and counts as a hit.
    const int first = SCRealSign(LineEquationValue(corners[0], line));
    if (first == 0)
        return true;
    for (std::size_t i = 1; i < corners.size(); ++i)
        if (SCRealSign(LineEquationValue(corners[i], line)) != first)
            return true;
    return false;
}

bool s_region::IntersectsCircle(const s_circle& circle) const
{
    const s_vector m = circle.center;
    const SCReal r = circle.radius;
    const std::array<s_vector, 4> corners = {GetTopLeft(), GetTopRight(), GetBottomRight(), GetBottomLeft()};
    // Counts the corners on or outside the circle. The test concerns the curve, not the disc: in a
    // box from 0 to 10 with centre (5, 5), corners are about 7.07 away, so radius 8 gives far = 0
    // and false, radius 3 gives far = 4 and true.
    int far = 0;
    SCReal farthest = PointDistance(m, corners[0]);
    for (const s_vector& c : corners) {
        const SCReal d = PointDistance(m, c);
        if (SCRealGreaterEqual(d, r))
            ++far;
        farthest = Larger(farthest, d);
    }
    // Centre inside: the curve passes through unless the disc holds the region.
    if (Contains(m))
        return far > 0;
    // With all corners inside the disc the whole box is too, since a disc is convex, and the curve
    // cannot reach it.
    if (far == 0)
        return false;
    if (far < 4)
        return true;
    // All corners outside the disc: the curve may still cross an edge.
    SCReal nearestEdge = DistanceToSegment(m, corners[0], corners[1]);
    // Centre (-2, 5) with radius 3 against a box from 0 to 10 has every corner outside, yet the
    // left edge is only 2 away, so the curve crosses it.
    for (std::size_t i = 1; i < corners.size(); ++i)
        nearestEdge = Smaller(nearestEdge, DistanceToSegment(m, corners[i], corners[(i + 1) % corners.size()]));
    return SCRealGreaterEqual(farthest, r) && SCRealLessEqual(nearestEdge, r);
}

// Boxes are apart only when a gap on one axis exceeds the tolerance, so boxes that merely touch
// intersect.
bool s_region::IntersectsRegion(const s_region& other) const
{
    if (SCRealGreater(xmin, SCRealAdd(other.xmax, kEdgeTolerance)))
        return false;
    if (SCRealLess(xmax, SCRealSubtract(other.xmin, kEdgeTolerance)))
        return false;
    if (SCRealLess(ymax, SCRealSubtract(other.ymin, kEdgeTolerance)))
        return false;
    return !SCRealGreater(ymin, SCRealAdd(other.ymax, kEdgeTolerance));
}

s_segment s_region::ClipLine(const s_line& line, bool& visible) const
{
    const SCReal a = line.normal.x, b = line.normal.y, k = line.constant;
    s_point p, q;
    // Dividing by the larger coefficient keeps the cut points from running far off; a vertical
    // line, where b is 0, must take this branch.
    if (SCRealGreater(SCRealAbs(a), SCRealAbs(b))) {
        // Steep: cut the top and bottom edge lines.
        const SCReal inv = a.Reciprocal();
        p = s_point(SCRealMultiply(SCRealAdd(SCRealMultiply(b, ymax), k).Negated(), inv), ymax);
        q = s_point(SCRealMultiply(SCRealAdd(SCRealMultiply(b, ymin), k).Negated(), inv), ymin);
    } else {
        const SCReal inv = b.Reciprocal();
        p = s_point(xmin, SCRealMultiply(SCRealAdd(SCRealMultiply(a, xmin), k).Negated(), inv));
        q = s_point(xmax, SCRealMultiply(SCRealAdd(SCRealMultiply(a, xmax), k).Negated(), inv));
    }
    // The cuts may still lie outside on the other axis: x - y + 5 = 0 on a box from 0 to 10 gives
    // (0, 5) and (10, 15), and clipping moves the second to (5, 10).
    return s_segment::ConstructFromPoints(p, q).ClipToRegion(*this, visible);
}

s_segment s_segment::ClipToRegion(const s_region& region, bool& visible) const
{
    visible = false;
    if (!IsFiniteNumber(start.x) || !IsFiniteNumber(start.y) || !IsFiniteNumber(end.x) || !IsFiniteNumber(end.y))
        return *this;
    ClipState s{start.x, start.y, end.x, end.y, 0, 0};
    s.c1 = s_region::Outcode(s.x1, s.y1, region);
    s.c2 = s_region::Outcode(s.x2, s.y2, region);
    // Left and right come first; the later passes then pick x between two ends already in range,
    // so one pass per edge is enough.
    static constexpr int kEdgeOfPass[4] = {kLeft, kRight, kBelow, kAbove};
    for (int pass = 0; pass < kClipPasses; ++pass) {
        // Retested on every pass because a move can reveal a miss: on a box from 0 to 10, (-5, 8)
        // to (5, 18) first moves to (0, 13), and then both ends are above.
        if ((s.c1 & s.c2) != 0)
            break;
        if (s.c1 == 0 && s.c2 == 0) {
            visible = IsFiniteNumber(s.x1) && IsFiniteNumber(s.y1) && IsFiniteNumber(s.x2) && IsFiniteNumber(s.y2);
            break;
        }
        // The fifth pass moves nothing; it only judges the result of the cut at the top edge.
        if (pass < 4)
            ClipAgainstEdge(s, kEdgeOfPass[pass], region);
    }
    // When visible is false these are just the coordinates the passes left behind, so the flag
    // must be checked before the segment is used.
    return s_segment::ConstructFromCoordinates(s.x1, s.y1, s.x2, s.y2);
}
