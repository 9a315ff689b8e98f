#pragma once
// A closed region bounded by a chain of pieces between vertices, built from
// selected points joined in a cycle or from selected segments, vectors and
// curve approximations chained end to end; it measures its area and
// perimeter. The numeric pieces are all straight: arcs and n-gon sides are
// measured by their chords.
#include <functional>
#include <vector>

#include "engine/graph/gobject.h"

namespace GType {
constexpr int PolygonSegment = 36;
}

// One boundary piece from a start vertex to an end vertex; never planned.
class gpolygon_segment : public gobject {
public:
    gpolygon_segment(gobject* s, gobject* e) : start(s), end(e) {}
    int GetTypeId() const override { return GType::PolygonSegment; }
    // 0.5 (xE - xS)(yS + yE); a curved piece answers its own.
    virtual SCReal AreaTerm() const;
    virtual SCReal Length() const;
    void Reverse() { std::swap(start, end); }
    // v is an end, or the segment joining the ends is v or has v on it.
    bool IsOnObject(const gobject* v) const;
    // The end (start tested first) that is also an end of other; null when none.
    gobject* SharedEnd(const gpolygon_segment& other) const;
    // The end not shared with other when exactly one end is shared; else null.
    gobject* OtherEnd(const gpolygon_segment& other) const;
    bool SameEnds(const gpolygon_segment& other) const;
    SCGObject start, end;
};

class gcurvilinear_polygon : public gobject {
public:
    int GetTypeId() const override { return GType::CurvilinearPolygon; }
    bool IsDefined() const override;
    bool IsOnObject(const gobject* v) const;
    // Piece factories; the numeric polygon answers a plain piece from all
    // three, a symbolic one makes arc and n-gon pieces.
    virtual SCGObject NewSegment(gobject* s, gobject* e) const { return SCGObject(new gpolygon_segment(s, e)); }
    virtual SCGObject NewApproximationSegment(gobject* s, gobject* e, gobject*) const { return NewSegment(s, e); }
    virtual SCGObject NewNgonSegment(gobject* s, gobject* e, gobject*) const { return NewSegment(s, e); }
    // An arc piece when a curve approximation joins a and b (one bounding a
    // region only with allow_boundary), else an n-gon piece when an n-gon
    // does, else a plain piece.
    SCGObject MakePiece(gobject* a, gobject* b, bool allow_boundary) const;
    // Pieces from each point to the next and from the last to the first.
    void AddPiecesFromPoints(const std::vector<gobject*>& points);
    void VisitCorners(const std::function<void(gobject*)>& visitor) const;
    SCReal Area() const;
    SCReal Perimeter() const;
    // The pieces whose ends both lie on one exact curve portion.
    int CountCurvedSegments() const;
    gob_list pieces;

protected:
    // Fills the empty polygon image with a piece from NewSegment between the
    // images of each active piece's ends (the corners' images announced
    // first), then adds and announces it; null when a corner has no image.
    gobject* MakeImageFromCorners(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler,
                                  const SCGObject& image);
};

// The first segment joining p and q, either way round.
gobject* FindSegmentJoining(const gobject* p, const gobject* q);
// A line or segment through both points, also through the ends of a
// midpoint relation one of them is the midpoint of.
gobject* FindJoiningLine(const gobject* p, const gobject* q);
// A curve approximation both points are sample points of, at neighbouring
// samples, or one that bounds a region.
gobject* FindCommonApproximation(const gobject* p, const gobject* q);
// The first n-gon p is a corner of, when it is also the first of q.
gobject* FindCommonNgon(const gobject* p, const gobject* q);
gobject* FindJoiningObject(const gobject* p, const gobject* q);

// The selected points of list, more than two, joined into a cycle (three
// are taken as they are); with create the polygon gets its pieces.
bool BuildFromPoints(const gob_list& list, gcurvilinear_polygon& polygon, bool create);
// The selected segments, vectors and region-bounding curve approximations
// of list chained end to end into one closed boundary; close_with_segment
// lets a missing last side be added. With create the polygon gets them.
bool BuildFromCurves(const gob_list& list, gcurvilinear_polygon& polygon, bool create, bool close_with_segment);
