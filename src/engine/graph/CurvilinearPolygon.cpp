// Curvilinear polygons built from points or from curves, the joining
// queries the builders read from the incidence lists, and the numeric
// measures.
#include "engine/graph/CurvilinearPolygon.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/graph/CurveApproximation.h"
#include "engine/graph/Edges.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Vertices.h"

namespace {
// Declared early because CountCurvedSegments calls it ahead of the definition, which sits with the
// curve-chaining helpers below.
bool IsBoundaryApproximation(const gobject& o);
// Midpoint relations may nest (a midpoint of midpoints); a cycle of them
// must still end.
constexpr int kMaxMidpointDepth = 64;

// The cast is unchecked. It holds because the pieces and chains in these builders are filled from
// the piece factories, so an override of a factory must also return a gpolygon_segment.
gpolygon_segment& Piece(const SCGObject& o) { return static_cast<gpolygon_segment&>(*o); }
}  // namespace

// Signed area between the piece and the x axis; its sign flips with the direction of travel, so
// only the sum round a closed, consistently oriented chain means anything. For corners (0,0),
// (4,0), (0,3) the three terms are 0, -6 and 0, and Area turns the sum into 6.
SCReal gpolygon_segment::AreaTerm() const
{
    const s_point s = start->as_point();
    const s_point e = end->as_point();
    return SCReal(0.5) * (e.x - s.x) * (s.y + e.y);
}

SCReal gpolygon_segment::Length() const { return PointDistance(start->as_point(), end->as_point()); }

bool gpolygon_segment::IsOnObject(const gobject* v) const
{
    if (v == start.Get() || v == end.Get())
        return true;
    // The piece keeps no link to a drawn segment, so the segment is looked up again through the
    // incidence list of the start vertex. Without such a segment only the two ends count as lying
    // on the piece.
    auto* s = static_cast<gsegment*>(FindSegmentJoining(start.Get(), end.Get()));
    return s && s->IsOnObject(v);
}

gobject* gpolygon_segment::SharedEnd(const gpolygon_segment& other) const
{
    for (gobject* e : {start.Get(), end.Get()})
        if (e == other.start.Get() || e == other.end.Get())
            return e;
    return nullptr;
}

gobject* gpolygon_segment::OtherEnd(const gpolygon_segment& other) const
{
    const bool s = start.Get() == other.start.Get() || start.Get() == other.end.Get();
    const bool e = end.Get() == other.start.Get() || end.Get() == other.end.Get();
    // Equal flags mean that either no end or both ends are shared, and in neither case is there a
    // single free end to name.
    if (s == e)
        return nullptr;
    return s ? end.Get() : start.Get();
}

bool gpolygon_segment::SameEnds(const gpolygon_segment& other) const
{
    return (start.Get() == other.start.Get() && end.Get() == other.end.Get()) ||
           (start.Get() == other.end.Get() && end.Get() == other.start.Get());
}

bool gcurvilinear_polygon::IsDefined() const
{
    if (!gobject::IsDefined())
        return false;
    // An empty piece list passes, so a polygon without pieces is as defined as its base object.
    for (const SCGObject& p : pieces.Items())
        if (!p->IsDefined())
            return false;
    return true;
}

bool gcurvilinear_polygon::IsOnObject(const gobject* v) const
{
    for (const SCGObject& p : pieces.Items())
        if (Piece(p).IsOnObject(v))
            return true;
    return false;
}

SCGObject gcurvilinear_polygon::MakePiece(gobject* a, gobject* b, bool allow_boundary) const
{
    // The order of the tests decides the kind of piece: an approximation wins over an n-gon, and
    // an n-gon over a plain segment. A region-bounding approximation refused by allow_boundary
    // falls through to the later tests instead of failing.
    auto* approximation = static_cast<gcurve_approximation*>(FindCommonApproximation(a, b));
    if (approximation && (allow_boundary || !approximation->boundary_piece))
        return NewApproximationSegment(a, b, approximation);
    if (gobject* ngon = FindCommonNgon(a, b))
        return NewNgonSegment(a, b, ngon);
    return NewSegment(a, b);
}

void gcurvilinear_polygon::AddPiecesFromPoints(const std::vector<gobject*>& points)
{
    // The modulo closes the ring: with four points, i = 3 joins points[3] to points[0]. Each piece
    // therefore starts where the one before it ends, which Area and VisitCorners rely on.
    for (std::size_t i = 0; i < points.size(); ++i)
        pieces.Append(MakePiece(points[i], points[(i + 1) % points.size()], true).Get());
}

gobject* gcurvilinear_polygon::MakeImageFromCorners(constraint_engine& engine, gtransform& t,
                                                    TransformedObjectCreationHandler* handler, const SCGObject& image)
{
    auto& polygon = static_cast<gcurvilinear_polygon&>(*image);
    for (const SCGObject& p : pieces.Items()) {
        if (!p->IsActive())
            continue;
        const auto& piece = static_cast<const gpolygon_segment&>(*p);
        gobject* first = PartImage(engine, t, piece.start.Get(), handler);
        gobject* second = PartImage(engine, t, piece.end.Get(), handler);
        // Leaving here skips FinishImage, so an image that lacks a corner is never completed.
        if (first == nullptr || second == nullptr)
            return nullptr;
        SCGObject copy = polygon.NewSegment(first, second);
        // Just the image_copied bit is taken over from the source piece; the other flags stay as
        // NewSegment set them. The cast is needed because the bit operations promote the flags to
        // int.
        copy->shape_flags = static_cast<std::uint16_t>((copy->shape_flags & ~ShapeFlag::image_copied) |
                                                       (p->shape_flags & ShapeFlag::image_copied));
        polygon.pieces.Append(copy.Get());
    }
    return FinishImage(engine, t, this, image, -1, handler);
}

void gcurvilinear_polygon::VisitCorners(const std::function<void(gobject*)>& visitor) const
{
    // Visiting only the start of each piece is enough, because in a closed head-to-tail chain
    // every corner is the start of exactly one piece.
    for (const SCGObject& p : pieces.Items())
        if (p->IsActive())
            visitor(static_cast<gpolygon_segment*>(p.Get())->start.Get());
}

SCReal gcurvilinear_polygon::Area() const
{
    double sum = 0.0;
    for (const SCGObject& p : pieces.Items())
        sum += static_cast<gpolygon_segment*>(p.Get())->AreaTerm().value;
    // The absolute value belongs after the loop: single terms may have opposite signs and must
    // cancel first. It makes the result independent of whether the chain runs clockwise or not.
    return SCReal(std::fabs(sum));
}

SCReal gcurvilinear_polygon::Perimeter() const
{
    double sum = 0.0;
    for (const SCGObject& p : pieces.Items())
        sum += static_cast<gpolygon_segment*>(p.Get())->Length().value;
    return SCReal(std::fabs(sum));
}

int gcurvilinear_polygon::CountCurvedSegments() const
{
    int n = 0;
    for (const SCGObject& p : pieces.Items()) {
        gobject *e1 = nullptr, *e2 = nullptr;
        const gobject *a = Piece(p).start.Get(), *b = Piece(p).end.Get();
        // A corner between two arcs reaches the arc before it first: the
        // ends may share an exact portion that is not the first of each.
        const gobject* shared = FindSharedExactPortion(a, b, &e1, &e2);
        // Second chance for a piece whose ends share no exact portion: a region-bounding
        // approximation common to both ends also makes the piece count as curved.
        if (shared == nullptr)
            if (const gobject* common = FindCommonApproximation(a, b); common && IsBoundaryApproximation(*common))
                shared = common;
        if (shared != nullptr)
            ++n;
    }
    return n;
}

// Only the incidence list of p is searched, so p must not be null, and a segment is found only if
// p has an incidence edge to it. A null result is normal for points that are joined in some other
// way.
gobject* FindSegmentJoining(const gobject* p, const gobject* q)
{
    const auto* list = p->IncidentEdges();
    if (!list)
        return nullptr;
    for (const SCGObject& e : *list) {
        if (e->GetTypeId() != GType::Incidence)
            continue;
        auto* s = dynamic_cast<gsegment*>(static_cast<edge*>(e.Get())->end2);
        // The type test comes on top of the cast so that classes derived from gsegment with
        // another type id are passed over.
        if (!s || s->GetTypeId() != GType::Segment)
            continue;
        if ((s->start.Get() == p && s->end.Get() == q) || (s->start.Get() != p && s->end && s->start.Get() == q))
            return s;
    }
    return nullptr;
}

namespace {
gobject* JoiningLine(const gobject* p, const gobject* q, int depth);

// The line through the relation's ends, when p or q is its midpoint and the
// other point is an end or lies on that line.
gobject* LineThroughEnds(const gmidpoint& m, const gobject* p, const gobject* q, int depth)
{
    // parts[2] is the midpoint and parts[0] and parts[1] are the ends. The depth test here bounds
    // the whole recursion, since JoiningLine calls itself only by way of this function.
    const gobject* mid = m.parts[2].Get();
    if (!mid || (p != mid && q != mid) || depth >= kMaxMidpointDepth)
        return nullptr;
    const gobject* other = p == mid ? q : p;
    // Example: for M the midpoint of A and B, a query for M and A arrives with other = A. The line
    // joining A and B is looked up one level deeper, and it is the answer because A is one of the
    // ends.
    gobject* l = JoiningLine(m.parts[0].Get(), m.parts[1].Get(), depth + 1);
    if (!l)
        return nullptr;
    if (other == m.parts[0].Get() || other == m.parts[1].Get() || other->IsIncidentTo(l))
        return l;
    return nullptr;
}

gobject* JoiningLine(const gobject* p, const gobject* q, int depth)
{
    if (!p || !q)
        return nullptr;
    const auto* list = p->IncidentEdges();
    if (!list)
        return nullptr;
    for (const SCGObject& e : *list) {
        const int type = e->GetTypeId();
        if (type == GType::Incidence) {
            // An incidence edge keeps the point in end1 and the carrier in end2. Finding p on the
            // line is not enough, so q must be incident to the same line before it is returned.
            gobject* l = static_cast<edge*>(e.Get())->end2;
            const int t = l ? l->GetTypeId() : 0;
            if ((t == GType::Line || t == GType::Segment) && q->IsIncidentTo(l))
                return l;
        } else if (type == GType::Dependency) {
            gobject* r = static_cast<edge*>(e.Get())->GetOtherEnd(p);
            // A relation that gives no line does not end the scan: p may be
            // an end of several midpoint relations.
            if (r && r->GetTypeId() == GType::Midpoint)
                if (gobject* l = LineThroughEnds(static_cast<gmidpoint&>(*r), p, q, depth))
                    return l;
        }
    }
    return nullptr;
}

// The sample index of the edge from p to the approximation, normalised.
bool SampleIndex(const gobject* p, const gcurve_approximation& a, int* index)
{
    // The lookup needs a sample-point edge between p and this very approximation; with any other
    // kind of connection the index stays untouched and the caller must not read it.
    auto* e = static_cast<gcurve_approximation_point*>(p->FindEdgeOfType(&a, GTypeApprox::SamplePoint));
    if (!e)
        return false;
    *index = a.NormalizeIndex(e->index);
    return true;
}

// The first n-gon p is a corner of; the centre edge does not count, as
// the centre is on no side.
gobject* FirstNgonOfCorner(const gobject* p)
{
    if (const auto* list = p->IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->GetTypeId() == GTypeNgon::Corner)
                if (gobject* o = static_cast<edge*>(e.Get())->GetOtherEnd(p); o && o->GetTypeId() == GTypeNgon::Ngon)
                    return o;
    return nullptr;
}
}  // namespace

gobject* gmidpoint::FindLineThroughEnds(const gobject* p, const gobject* q) const
{
    // An outside query starts at depth 0 and so has the full nesting allowance.
    return LineThroughEnds(*this, p, q, 0);
}

gobject* FindJoiningLine(const gobject* p, const gobject* q) { return JoiningLine(p, q, 0); }

gobject* FindCommonApproximation(const gobject* p, const gobject* q)
{
    const auto* list = p ? p->IncidentEdges() : nullptr;
    if (!list || !q)
        return nullptr;
    for (const SCGObject& e : *list) {
        if (!e->IsEdge())
            continue;
        gobject* o = static_cast<edge*>(e.Get())->GetOtherEnd(p);
        // Both points have to be joined to the approximation, but the edge may still be of any
        // type here; the sample-point requirement follows further down.
        if (!o || o->GetTypeId() != GTypeApprox::Approximation || !q->IsJoinedTo(o))
            continue;
        const auto& a = static_cast<const gcurve_approximation&>(*o);
        // For a region-bounding approximation the two points need not be neighbours, so the index
        // comparison is skipped.
        if (a.boundary_piece)
            return o;
        int i = 0, j = 0;
        if (e->GetTypeId() != GTypeApprox::SamplePoint || !SampleIndex(p, a, &i) || !SampleIndex(q, a, &j))
            continue;
        // Indices are compared as sample positions: the first and last
        // samples are neighbours only round a closed approximation.
        const int last = a.closed ? a.count - 1 : a.count;
        // With a closed approximation of 8 samples, last is 7, and the indices 0 and 7 are
        // neighbours although they differ by 7. On an open one the same pair is rejected, and only
        // a difference of 1 counts.
        if (std::abs(i - j) == 1 || (a.closed && last > 1 && ((i == 0 && j == last) || (j == 0 && i == last))))
            return o;
    }
    return nullptr;
}

gobject* FindCommonNgon(const gobject* p, const gobject* q)
{
    if (!p || !q)
        return nullptr;
    // Each point is represented by its first n-gon alone, so two corners of one n-gon are not
    // matched here when either of them lists another n-gon earlier.
    gobject* n = FirstNgonOfCorner(p);
    return n && n == FirstNgonOfCorner(q) ? n : nullptr;
}

gobject* FindJoiningObject(const gobject* p, const gobject* q)
{
    // The order matters to callers that use the object returned; BuildFromPoints only asks whether
    // there is one.
    if (gobject* l = FindJoiningLine(p, q))
        return l;
    if (gobject* a = FindCommonApproximation(p, q))
        return a;
    return FindCommonNgon(p, q);
}

bool BuildFromPoints(const gob_list& list, gcurvilinear_polygon& polygon, bool create)
{
    std::vector<gobject*> pts;
    for (const SCGObject& o : list.Items()) {
        if (!o->IsActive() || !o->IsSelected())
            continue;
        // A selected object that is not a point rejects the whole selection, whereas inactive or
        // unselected objects are simply ignored.
        if (o->GetTypeId() != GType::Point)
            return false;
        pts.push_back(o.Get());
    }
    if (pts.size() <= 2)
        return false;
    if (pts.size() > 3) {
        for (std::size_t j = 1; j < pts.size(); ++j) {
            // Positions before j are already in cycle order, and the first remaining point joined
            // to pts[j - 1] is swapped into place j. Given A, C, B, D with joins AB, BC, CD and
            // DA, the first step swaps C and B, and the order becomes A, B, C, D.
            std::size_t k = j;
            while (k < pts.size() && !FindJoiningObject(pts[j - 1], pts[k]))
                ++k;
            if (k == pts.size())
                return false;
            std::swap(pts[j], pts[k]);
        }
        // The loop has tested consecutive points only; the side from the last point back to the
        // first still needs its own join.
        if (!FindJoiningObject(pts.back(), pts.front()))
            return false;
    }
    // Without create the call is a pure test and the polygon stays as it was.
    if (create)
        polygon.AddPiecesFromPoints(pts);
    return true;
}

namespace {
// The arc between the lowest- and highest-index sample points of a
// region-bounding approximation; null when it has fewer than two.
SCGObject ArcPiece(const gcurvilinear_polygon& polygon, gobject* approximation)
{
    gobject *low = nullptr, *high = nullptr;
    int i = 0, j = 0;
    // When both extremes are the same point there is no arc between them, and the empty result
    // tells the callers to give up.
    if (!static_cast<gcurve_approximation*>(approximation)->GetEndSamplePoints(&low, &high, &i, &j) || low == high)
        return SCGObject();
    return polygon.NewApproximationSegment(low, high, approximation);
}

bool IsBoundaryApproximation(const gobject& o)
{
    return o.GetTypeId() == GTypeApprox::Approximation && static_cast<const gcurve_approximation&>(o).boundary_piece;
}

// Orients the chain head to tail and checks that it is one simple closed
// boundary: each piece starts where the one before ends, the last ends
// where the first starts, and no corner repeats.
bool OrientClosedChain(std::vector<SCGObject>& chain, gobject* closing)
{
    // The first piece fixes the direction for all the others, so it must leave from the closing
    // vertex. For (A,B), (C,B), (C,A) with closing A it stays, the second is turned into (B,C),
    // and the third already runs from C back to A.
    if (Piece(chain.front()).end.Get() == closing)
        Piece(chain.front()).Reverse();
    for (std::size_t k = 1; k < chain.size(); ++k) {
        gpolygon_segment& s = Piece(chain[k]);
        if (s.start.Get() != Piece(chain[k - 1]).end.Get())
            s.Reverse();
        // A piece that still does not fit after being turned round shares no end with its
        // predecessor's head, so the chain branches instead of continuing.
        if (s.start.Get() != Piece(chain[k - 1]).end.Get())
            return false;
    }
    if (Piece(chain.back()).end.Get() != Piece(chain.front()).start.Get())
        return false;
    // Comparing starts covers every corner, since each end has just been shown to be the start of
    // the next piece.
    for (std::size_t a = 0; a < chain.size(); ++a)
        for (std::size_t b = a + 1; b < chain.size(); ++b)
            if (Piece(chain[a]).start.Get() == Piece(chain[b]).start.Get())
                return false;
    return true;
}
}  // namespace

bool BuildFromCurves(const gob_list& list, gcurvilinear_polygon& polygon, bool create, bool close_with_segment)
{
    std::vector<gobject*> marked;
    for (const SCGObject& o : list.Items()) {
        if (!o->IsActive() || !o->IsSelected())
            continue;
        const int t = o->GetTypeId();
        if (t == GType::Segment || t == GType::Vector || IsBoundaryApproximation(*o))
            marked.push_back(o.Get());
        else if (t != GType::Point && t != GType::Congruence3 && t != GType::Congruence4 &&
                 o->HasShape(ShapeFlag::bit15))
            return false;
    }
    if (marked.empty())
        return false;
    std::vector<SCGObject> chain;
    if (marked.size() == 1) {
        // One approximation bounds a region with its chord.
        if (!IsBoundaryApproximation(*marked[0]))
            return false;
        SCGObject arc = ArcPiece(polygon, marked[0]);
        if (!arc)
            return false;
        if (create) {
            polygon.pieces.Append(arc.Get());
            // The chord runs from the arc's end back to its start, so the two pieces are already
            // head to tail and need no call to OrientClosedChain.
            polygon.pieces.Append(polygon.NewSegment(Piece(arc).end.Get(), Piece(arc).start.Get()).Get());
        }
        return true;
    }
    for (gobject* o : marked) {
        if (IsBoundaryApproximation(*o)) {
            chain.push_back(ArcPiece(polygon, o));
            if (!chain.back())
                return false;
        } else {
            auto* s = static_cast<gsegment*>(o);
            // Region-bounding arcs are not allowed here: the user picked the straight side, and a
            // chord selected together with its own arc must not turn into a second arc.
            chain.push_back(polygon.MakePiece(s->start.Get(), s->end.Get(), false));
        }
    }
    // Chain end to end; two pieces close only with the same two ends, more
    // pieces never have them.
    for (std::size_t n = 0; n + 1 < chain.size(); ++n) {
        std::size_t k = n + 1;
        for (; k < chain.size(); ++k) {
            const gpolygon_segment& c = Piece(chain[k]);
            // The comparison makes one test serve both cases: with exactly two pieces SameEnds
            // must be true, with more it must be false.
            if (Piece(chain[n]).SharedEnd(c) && c.SameEnds(Piece(chain[n])) == (chain.size() == 2))
                break;
        }
        if (k == chain.size())
            return false;
        std::swap(chain[n + 1], chain[k]);
        // The new piece may touch its direct predecessor and, so that the ring can close,
        // chain[0]. Touching a piece in between would make the boundary cross or branch.
        for (std::size_t m = 1; m + 1 <= n; ++m)
            if (Piece(chain[n + 1]).SharedEnd(Piece(chain[m])))
                return false;
    }
    gobject* closing = Piece(chain.front()).SharedEnd(Piece(chain.back()));
    if (!closing) {
        if (!close_with_segment)
            return false;
        // At least three pieces are present here, because a pair gets past the loop only with the
        // same two ends and so already has a closing vertex. The free ends of the first and last
        // pieces are the gap to be bridged.
        gobject* first = Piece(chain.front()).OtherEnd(Piece(chain[1]));
        gobject* last = Piece(chain.back()).OtherEnd(Piece(chain[chain.size() - 2]));
        if (!first || !last)
            return false;
        chain.push_back(polygon.MakePiece(last, first, false));
        closing = first;
    }
    if (!OrientClosedChain(chain, closing))
        return false;
    // Pieces are appended only after every check has passed, so a refused selection leaves the
    // polygon unchanged.
    if (create)
        for (const SCGObject& p : chain)
            polygon.pieces.Append(p.Get());
    return true;
}
