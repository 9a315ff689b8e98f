#pragma once
// A closed region bounded by a chain of pieces between vertices, built from
// selected points joined in a cycle; it measures its area and perimeter.
// Joining here is by lines and segments only.
#include <functional>

#include "engine/graph/gobject.h"

namespace GType {
constexpr int PolygonSegment = 36;
}

// One boundary piece from a start vertex to an end vertex; never planned.
class gpolygon_segment : public gobject {
public:
    gpolygon_segment(gobject* s, gobject* e) : start(s), end(e) {}
    int GetTypeId() const override { return GType::PolygonSegment; }
    // 0.5 (xE - xS)(yS + yE).
    SCReal AreaTerm() const;
    SCReal Length() const;
    void Reverse() { std::swap(start, end); }
    SCGObject start, end;
};

class gcurvilinear_polygon : public gobject {
public:
    int GetTypeId() const override { return GType::CurvilinearPolygon; }
    bool IsDefined() const override;
    virtual SCGObject NewSegment(gobject* s, gobject* e) const { return SCGObject(new gpolygon_segment(s, e)); }
    void VisitCorners(const std::function<void(gobject*)>& visitor) const;
    SCReal Area() const;
    SCReal Perimeter() const;
    gob_list pieces;
};

// The first segment joining p and q, either way round.
gobject* FindSegmentJoining(const gobject* p, const gobject* q);
// A line or segment through both points.
gobject* FindJoiningLine(const gobject* p, const gobject* q);

// The selected points of list, more than two, joined into a cycle (three
// are taken as they are); with create the polygon gets its pieces.
bool BuildFromPoints(const gob_list& list, gcurvilinear_polygon& polygon, bool create);
