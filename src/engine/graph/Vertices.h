#pragma once
// Vertex classes of the constraint graph: points, circles, lines, segments,
// vectors, the relation vertices and the congruence objects, with their
// numeric services (shape setters, evaluation, projection).
#include "engine/graph/gobject.h"

// A geometric object with a numeric shape: the current one, the previous one
// (which the setters fill first and the steps compare with) and the kept one.
class gbasic_geomobj : public gobject {
public:
    NumericShape current, previous, kept;

    int GetShapeKind() const override { return current.kind; }
    void KeepPreviousShape() override;
    void SwapShapes() override;
    void TransformShape(const transform& t) override;
    s_point as_point() const override { return s_point(current.v[0], current.v[1]); }
    s_vector as_vector() const override;
    s_line as_line() const override;
    s_circle as_circle() const override;
    // The current shape becomes the previous one; coordinates replaced
    // (kept when IsAtPlace(p)); defined and known set.
    void SetNumericPoint(const s_vector& p);
    // A point (or line) placed where a figure file or snapshot stored it:
    // until it moves, a solve that finds it within its tolerance of that
    // place keeps the stored numbers, so that a figure opened or redone
    // saves the bytes it was read from. Any other goes where each solve puts
    // it.
    void KeepStoredPlace() { storedPlace_ = true; }
    void LeaveStoredPlace() { storedPlace_ = false; }
    // Whether this is a stored point within the solve's tolerance of p
    // (constraint_engine::kSolvedTolerance, relative to each coordinate's
    // size, at least 1).
    bool IsAtPlace(const s_vector& p) const;
    // The point goes to p unless IsAtPlace(p); one that moves is no longer
    // at its stored place.
    void MoveToUnlessAtPlace(const s_vector& p);
    // Whether this is a stored line within the solve's tolerance of l (its
    // normal and offset compared as a point's coordinates are).
    bool IsAtLine(const s_line& l) const;
    // The line becomes l, normalised, unless IsAtLine: a line read from a
    // figure keeps its stored numbers as a stored point does.
    void SetNumericLine(const s_line& l);
    // The current shape becomes the previous one; the value becomes its
    // fourth value (where a point on a curve keeps its curve parameter).
    void SetShapeParameter(SCReal value);
    // The previous shape read as a line.
    s_line GetPreviousNumericLine() const;
    bool ShapeEquals(const gbasic_geomobj& other) const { return current.Equals(other.current); }
    void CopyShapeFrom(const gbasic_geomobj& other);

private:
    bool storedPlace_ = false;
    bool keptStoredPlace_ = false;
};

// Points and circles: a point is a circle of radius 0.
class gcirc : public gbasic_geomobj {
public:
    int GetConstructionKindCode() const override { return GKind::CircleLike; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // The radius is set (points and basic circles) or free (gcircle).
    bool HasFixedRadius() const { return HasShape(ShapeFlag::fixed_radius); }
    void SetRadiusKeepingPrevious(SCReal r);
    // Whether the two distance-like edges can place this vertex together
    // (their far ends are not tied to each other already).
    bool CanUseTwoDistances(const gobject* e1, const gobject* e2) const;
};

class gpoint : public gcirc {
public:
    gpoint();
    explicit gpoint(const s_vector& p);
    int GetTypeId() const override { return GType::Point; }
    int GetKindCode() const override { return GKind::PointKind; }
    void SetShape(const NumericShape& s) override;
    // The image point starts at the transformed position.
    SCGObject NewImageObject(const gtransform& t) const override;
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler) override;
    gobject* ReplicateInto(gob_list& copy) override;
    // Defined points whose shape-flag bit 15 is set: the region contains them.
    bool IntersectsRegion(const s_region& region) const override;
    bool GetBoundingRegion(s_region& region) const override;
    // Current shape := p (kept where it is when IsAtPlace(p)); defined and
    // known set; previous untouched.
    void SetKnownPosition(const s_vector& p);
    // Current shape := p, kept likewise; previous and marks untouched.
    void SetPoint(const s_vector& p);
    bool IsFixed() const { return IsFixedObject(); }
    bool IsPointOn(const gobject* object) const;
    SCGObject Duplicate() const { return SCGObject(new gpoint(as_point())); }
    SCGObject MakeTransformedPoint(const transform& t) const;

private:
    void PlaceAt(const s_vector& p);
};

class gbasic_circle : public gcirc {
public:
    gbasic_circle();
    explicit gbasic_circle(const s_circle& c);
    int GetTypeId() const override { return GType::BasicCircle; }
    int GetKindCode() const override { return GKind::CircleLike; }
    int GetShapeKind() const override { return HasShape(ShapeFlag::line_like) ? 11 : 5; }
    bool IsCompatible(const gobject& other) const override;
    bool HasValue() const override { return HasShape(ShapeFlag::fixed_radius); }
    bool IsCurveLike() const override { return true; }
    s_point PointAt(SCReal t) const;
    void SetCircle(const s_circle& c);
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler) override;
    gobject* ReplicateInto(gob_list& copy) override;
    // The circle as a curve (not the disc); no precondition.
    bool IntersectsRegion(const s_region& region) const override;
    bool GetBoundingRegion(s_region& region) const override;
};

// A vertex made from two points and tied to them by two edges (a circle by
// its centre and rim, a segment by its ends): it goes when an end goes,
// keeps its ends and edges, is selected with its ends and is copied over
// copies of them. Shape is the kind of vertex it is (gbasic_circle, gline).
template <class Shape>
class two_point_vertex : public Shape {
public:
    void Detach() override;
    bool PropagateRemovalMark() override;
    bool PropagateOrphanMark() override;
    void KeepEnds() override;
    void PropagateSelection() override;
    gobject* ReplicateInto(gob_list& copy) override;
    void ClearReplica() override;
    // A new vertex of this kind between two points.
    virtual SCGObject NewFromEnds(gpoint* first, gpoint* second) const = 0;

protected:
    // The two points, and the two edges in the order they are inserted.
    virtual gpoint* EndPoint(int i) const = 0;
    virtual SCGObject& EndEdge(int i) = 0;
};

// A circle given by a centre point and a rim point, tied to them by a
// concentric and an incidence edge.
class gcircle : public two_point_vertex<gbasic_circle> {
public:
    gcircle(gpoint* centre, gpoint* rim);
    int GetTypeId() const override { return GType::Circle; }
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler) override;
    void AttachToEngine(constraint_engine& engine) override;
    s_point ProjectPoint(const s_vector& p, SCReal* t) const;
    void RederiveFromParts();
    bool IsDefiningPoint(const gobject* o) const { return o != nullptr && o == rim.Get(); }
    static SCGObject NewFromParts(gpoint* centre, gpoint* rim) { return SCGObject(new gcircle(centre, rim)); }
    SCGObject NewFromEnds(gpoint* c, gpoint* r) const override { return NewFromParts(c, r); }
    RefHandle<gpoint> centre, rim;
    SCGObject centre_edge, rim_edge;

protected:
    gpoint* EndPoint(int i) const override { return (i == 0 ? centre : rim).Get(); }
    SCGObject& EndEdge(int i) override { return i == 0 ? rim_edge : centre_edge; }
};

class gline : public gbasic_geomobj {
public:
    gline();
    explicit gline(const s_line& l);
    int GetTypeId() const override { return GType::Line; }
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler) override;
    int GetKindCode() const override { return GKind::LineLike; }
    bool IsCompatible(const gobject& other) const override { return other.GetKindCode() == GKind::LineLike; }
    bool IsLineLike() const override { return true; }
    bool IsCurveLike() const override { return true; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    s_vector as_vector() const override { return DirectionVector(); }
    // The direction of the current line, of unit length.
    s_vector GetNumericDirection() const;
    virtual s_point ProjectOntoLine() const;
    virtual s_line NumericLine() const { return as_line(); }
    virtual s_vector DirectionVector() const;
    virtual s_point PointAt(SCReal t) const;
    virtual s_point ProjectPoint(const s_vector& p, SCReal* t) const;
    bool IsOnObject(const gobject* v) const { return v == this || IsIncidentTo(v); }
    bool IsAxisLine() const;
    SCGObject Duplicate() const { return SCGObject(new gline(as_line())); }
    gobject* ReplicateInto(gob_list& copy) override;
    bool IntersectsRegion(const s_region& region) const override;
    // A point of the line kept while the line turns or moves: the foot of
    // the perpendicular from the reference point.
    s_point AnchorPoint() const { return ProjectOntoLine(); }
    s_point reference_point;
};

class gsegment : public two_point_vertex<gline> {
public:
    gsegment(gpoint* start, gpoint* end);
    int GetTypeId() const override { return GType::Segment; }
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t, TransformedObjectCreationHandler* handler) override;
    bool IsDefined() const override;
    void AttachToEngine(constraint_engine& engine) override;
    s_vector as_vector() const override;
    s_point ProjectOntoLine() const override;
    s_line NumericLine() const override;
    s_vector DirectionVector() const override { return as_vector(); }
    s_point PointAt(SCReal t) const override;
    s_point ProjectPoint(const s_vector& p, SCReal* t) const override;
    void RederiveLine();
    void Reverse();
    // A new segment of this kind (a vector for gvector) between two points.
    SCGObject NewFromEnds(gpoint* s, gpoint* e) const override { return SCGObject(new gsegment(s, e)); }
    // The segment between the two end positions.
    bool IntersectsRegion(const s_region& region) const override;
    bool GetBoundingRegion(s_region& region) const override;
    gpoint* CommonEndpoint(const gsegment& other) const;
    RefHandle<gpoint> start, end;
    SCGObject start_edge, end_edge;
    int congruence_class = 0;

protected:
    gpoint* EndPoint(int i) const override { return (i == 0 ? start : end).Get(); }
    SCGObject& EndEdge(int i) override { return i == 0 ? start_edge : end_edge; }
};

class gvector : public gsegment {
public:
    gvector(gpoint* start, gpoint* end);
    int GetTypeId() const override { return GType::Vector; }
    SCGObject NewFromEnds(gpoint* s, gpoint* e) const override { return SCGObject(new gvector(s, e)); }
};

// The first point incident to object1 that also lies on object2.
gpoint* FindCommonPoint(const gobject* object1, const gobject* object2);

// A vertex over three parts, any of which may be missing (a relation, an
// intersection record): it goes when a part goes, is selected once every
// part is, and is copied over the copies of its parts.
class three_part_vertex : public gobject {
public:
    three_part_vertex(gobject* a, gobject* b, gobject* c);
    bool PropagateRemovalMark() override;
    void PropagateSelection() override;
    void MarkOrphan() override { SetFlag(PlanFlag::removal_mark, true); }
    // A vertex of the same class over the copies of the parts; null when a
    // part that exists is not copied.
    gobject* ReplicateInto(gob_list& copy) override;
    SCGObject parts[3];

protected:
    // A new vertex of this class (with its ratio or signs) over a, b, c.
    virtual SCGObject NewFromParts(gobject* a, gobject* b, gobject* c) const = 0;
};

// A relation among three parts, tied by three dependency edges of weight 2.
// Its construction steps come with the point and derived-line constructions;
// until then it plans no step of its own.
class grelation : public three_part_vertex {
public:
    using three_part_vertex::three_part_vertex;
    int GetKindCode() const override { return GKind::Relation; }
    int GetConstructionKindCode() const override { return 4; }
    void AttachToEngine(constraint_engine& engine) override;
    void Detach() override;
    SCGObject dependency[3];

protected:
    // Which ends each dependency edge joins: (relation, part) unless the
    // part depends on nothing the relation gives (curve tangent inputs).
    virtual bool PartIsFirstEnd(int) const { return false; }
    virtual void MakeMissingParts(constraint_engine&) {}
};

class gmidpoint : public grelation {
public:
    using grelation::grelation;
    int GetTypeId() const override { return GType::Midpoint; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // The line through the ends when p or q is the midpoint (with the polygons).
    gobject* FindLineThroughEnds(const gobject* p, const gobject* q) const;

protected:
    SCGObject NewFromParts(gobject* a, gobject* b, gobject* c) const override
    {
        return SCGObject(new gmidpoint(a, b, c));
    }
};

class gproportionalpoint : public gmidpoint {
public:
    gproportionalpoint(gobject* a, gobject* b, gobject* p, SCReal r) : gmidpoint(a, b, p), ratio(r) {}
    int GetTypeId() const override { return GType::ProportionalPoint; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    SCReal ratio;

protected:
    SCGObject NewFromParts(gobject* a, gobject* b, gobject* c) const override
    {
        return SCGObject(new gproportionalpoint(a, b, c, ratio));
    }
};

class gperpendicular_bisector : public grelation {
public:
    using grelation::grelation;
    int GetTypeId() const override { return GType::PerpendicularBisector; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;

protected:
    SCGObject NewFromParts(gobject* a, gobject* b, gobject* c) const override
    {
        return SCGObject(new gperpendicular_bisector(a, b, c));
    }
    void MakeMissingParts(constraint_engine& engine) override;
};

class gangle_bisector : public grelation {
public:
    gangle_bisector(gobject* l1, gobject* l2, gobject* m, int s1_, int s2_) : grelation(l1, l2, m), s1(s1_), s2(s2_)
    {
    }
    int GetTypeId() const override { return GType::AngleBisector; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    int s1, s2;

protected:
    SCGObject NewFromParts(gobject* a, gobject* b, gobject* c) const override
    {
        return SCGObject(new gangle_bisector(a, b, c, s1, s2));
    }
    void MakeMissingParts(constraint_engine& engine) override;
};

// A record: point X is an intersection of U and V. Never planned.
class gintersection : public three_part_vertex {
public:
    gintersection(gobject* u, gobject* v, gobject* x) : three_part_vertex(u, v, x) {}
    int GetTypeId() const override { return GType::Intersection; }
    int GetKindCode() const override { return GKind::Intersection; }
    gobject* GetPointOf(const gobject* u, const gobject* v) const;
    bool ReplacePart(gobject* old, gobject* replacement);

protected:
    SCGObject NewFromParts(gobject* u, gobject* v, gobject* x) const override
    {
        return SCGObject(new gintersection(u, v, x));
    }
};

// Congruence objects. The graph needs their type id, their segments (for
// the congruence classes) and their partner query, which the symbolic
// figure objects answer. The length-copying steps give them a numeric shape
// (a point or a line) and record the source point.
//
// Attached to an engine, the vertex is joined to the end points of both
// segments by link edges. The planner places it once all links but one are
// consumed: the link left out carries the copied length to its end point.
class gcongruence : public gbasic_geomobj {
public:
    int GetKindCode() const override { return GKind::Congruence; }
    // The congruence partner of v with respect to the vertex being placed,
    // or null.
    virtual gobject* PartnerOf(const gobject* v, const gobject* placed) const;
    // Whether this congruence does not count for the placed vertex.
    virtual bool IgnoredFor(const gobject*) const { return false; }
    // With its fixed count (one link left out), the step of that link.
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // The link edges are released.
    void Detach() override;
    // The step for the link the planner left out (the first consumed one in
    // link order); the symbolic classes make the symbolic steps.
    bool NewConstruction(std::unique_ptr<construction>* out, bool make) const;
    // The end points of reference segment i (0 or 1).
    virtual void ReferencePair(int i, gobject*& a, gobject*& b) const = 0;
    // The point this vertex sits on when it copies the length to the end
    // point placed (null when placed is no end): circles about the two are
    // one circle.
    virtual gobject* AnchorFor(const gobject* placed) const = 0;
    // {a, b} are the ends of the first or of the second reference segment.
    bool IsSegmentPair(const gobject* a, const gobject* b) const;
    // The two segments; null where a class keeps only their points.
    virtual gsegment* GetFirstSegment() const { return nullptr; }
    virtual gsegment* GetSecondSegment() const { return nullptr; }
    // The end a length copied to point is measured from on point's own
    // segment: over four points the other end of that segment; over three,
    // B for O and O for either other end.
    virtual gobject* GetPartnerEnd(const gobject* point) const = 0;
    // The current shape is kept as the previous one; the value becomes
    // its size.
    void SetSize(SCReal value);
    // The shape becomes the point, placed and defined.
    void PlaceAtPoint(const s_vector& p);
    // The copy over the copies of its points or segments, with copies of
    // its links.
    gobject* ReplicateInto(gob_list& copy) override;
    // The link edges in attach order (null until attached).
    SCGObject links[4];
    const gobject* recorded = nullptr;

protected:
    // A new object of this class over the copies (made in copy) of its
    // points or segments; null when one is not copied.
    virtual SCGObject NewCopy(gob_list& copy) const = 0;
    // Makes and inserts the links to the given ends: an incidence for the
    // first when incidentFirst, distances of value 0 for the others.
    void AttachLinks(constraint_engine& engine, std::initializer_list<gobject*> ends, bool incidentFirst);
    virtual SCGObject NewLinkDistance(gobject* end);
    virtual SCGObject NewLinkIncidence(gobject* end);
    // The number of links consumed before the vertex can be placed.
    virtual int LinkCount() const = 0;
    // Index of the first consumed link, -1 when none is.
    int LeftOutLink() const;
    // The length copy: |l1 l2| goes to the length link, the vertex sits at the anchor.
    virtual bool MakeEndpointStep(std::unique_ptr<construction>* out, bool make, gobject* l1, gobject* l2,
                                  gobject* anchor, gobject* length) const;
    // The vertex becomes the perpendicular bisector of a and b.
    virtual bool MakeMidpointStep(std::unique_ptr<construction>* out, bool make, gobject* a, gobject* b) const;
};

// Two segments sharing the end point O: points are O, then B (the first
// segment's other end), then D (the second's).
class gcongruence3 : public gcongruence {
public:
    gcongruence3(gpoint* common, gpoint* a, gpoint* b);
    int GetTypeId() const override { return GType::Congruence3; }
    bool IgnoredFor(const gobject* placed) const override { return recorded == placed; }
    gobject* PartnerOf(const gobject* v, const gobject* placed) const override;
    bool PropagateRemovalMark() override;
    // An incidence from O, then distances from B and from D.
    void AttachToEngine(constraint_engine& engine) override;
    void ReferencePair(int i, gobject*& a, gobject*& b) const override;
    gobject* AnchorFor(const gobject* placed) const override;
    gobject* GetPartnerEnd(const gobject* point) const override;
    // The distance link of B or of D puts it on O; the incidence link of
    // O makes it the perpendicular bisector of B and D.
    void PlaceFromEdge(const gobject* edge) override;
    RefHandle<gpoint> points[3];

protected:
    int LinkCount() const override { return 3; }
    SCGObject NewCopy(gob_list& copy) const override;
};

class gcongruence4 : public gcongruence {
public:
    gcongruence4(gsegment* s1, gsegment* s2);
    int GetTypeId() const override { return GType::Congruence4; }
    gobject* PartnerOf(const gobject* v, const gobject* placed) const override;
    bool PropagateRemovalMark() override;
    // Distances from the first segment's ends, then from the second's.
    void AttachToEngine(constraint_engine& engine) override;
    // Selected by its ends once both segments are selected (either way).
    void PropagateSelection() override;
    void ReferencePair(int i, gobject*& a, gobject*& b) const override;
    gobject* AnchorFor(const gobject* placed) const override;
    gsegment* GetFirstSegment() const override { return segments[0].Get(); }
    gsegment* GetSecondSegment() const override { return segments[1].Get(); }
    gobject* GetPartnerEnd(const gobject* point) const override;
    // The link of an end puts it on the other end of that end's segment.
    void PlaceFromEdge(const gobject* edge) override;
    RefHandle<gsegment> segments[2];

protected:
    int LinkCount() const override { return 4; }
    SCGObject NewCopy(gob_list& copy) const override;
};

// Casts by type id (kinds are told apart by type id, not class identity).
gbasic_geomobj* AsGeom(gobject* g);
const gbasic_geomobj* AsGeom(const gobject* g);
gcirc* AsCirc(gobject* g);
// Shape kinds: circle or point (5, 1, 6), line-shaped (7, 11).
bool IsCircleOrPointShape(const gobject* g);
bool IsLineShape(const gobject* g);
