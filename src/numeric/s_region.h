#pragma once

// Axis-parallel rectangle in world coordinates: the visible window of a
// view, the bounding box grown over drawn points, the target of hit tests
// and the clip rectangle of sampled graphs.
//
// Nothing enforces xmin <= xmax or ymin <= ymax: the constructors from two
// points and ExtendToPoint keep them ordered, ConstructFromBounds stores
// them as given. Only ExtendToPoint reads state.

#include <cstdint>

#include "numeric/SCReal.h"
#include "numeric/s_geometry.h"
#include "numeric/s_vector.h"

struct s_line;
struct s_circle;
struct s_ellipse;

struct s_region : s_geometry {
    SCReal xmin;
    SCReal xmax;
    SCReal ymax;
    SCReal ymin;
    // 0 while empty (no bounds yet), 1 once it has bounds.
    std::int32_t state = 0;

    // Empty: four finite 0 bounds, state 0.
    s_region() = default;

    static s_region Construct() { return s_region(); }
    static s_region ConstructCopy(const s_region& r) { return r; }
    void Assign(const s_region& r) { *this = r; }
    // The box spanned by two points; state 1.
    static s_region ConstructFromPoints(const s_vector& p, const s_vector& q);
    // x from xr (first, last), y from yr; state 1.
    static s_region ConstructFromRanges(const SCRealPair& xr, const SCRealPair& yr);
    // Stored unsorted; state 1.
    static s_region ConstructFromBounds(SCReal xmin, SCReal ymin, SCReal xmax, SCReal ymax);

    SCRealPair GetXRange() const { return {xmin, xmax}; }
    SCRealPair GetYRange() const { return {ymin, ymax}; }
    s_vector GetTopLeft() const { return s_vector(xmin, ymax); }
    s_vector GetTopRight() const { return s_vector(xmax, ymax); }
    s_vector GetBottomRight() const { return s_vector(xmax, ymin); }
    s_vector GetBottomLeft() const { return s_vector(xmin, ymin); }

    // Grows the region to take in p; an empty region becomes the point.
    void ExtendToPoint(s_vector p);
    // A width (then a height) below 1e-8 becomes 0.1.
    void WidenDegenerate();
    // Bounds included, no tolerance.
    bool Contains(const s_vector& p) const;
    // 8 left of xmin, 4 right of xmax, 2 below ymin, 1 above ymax, each by
    // more than 1e-12; or-ed.
    static int Outcode(const SCReal& x, const SCReal& y, const s_region& region);

    bool IntersectsSegment(const s_vector& p, const s_vector& q) const;
    // Whether the line separates or touches the corners.
    bool IntersectsLine(const s_line& line) const;
    // Whether the circle as a curve (not the disc) meets the region.
    bool IntersectsCircle(const s_circle& circle) const;
    // Whether the conic curve passes through the region (bounds included):
    // the equation vanishes on an edge (tangency within rounding counts), or
    // the conic is an ellipse lying wholly inside. Reads only the zero set,
    // so the equation's sign does not matter; an equation without real
    // points meets nothing. Defined with the conic queries.
    bool IntersectsConic(const s_ellipse& conic) const;
    // False when this region lies wholly beyond one side of other by more
    // than 1e-12.
    bool IntersectsRegion(const s_region& other) const;

    // The part of the infinite line inside the region (see
    // s_segment::ClipToRegion); visible false when there is none.
    s_segment ClipLine(const s_line& line, bool& visible) const;
};
