// The equivalence rules, one visitor per kind of item, and the finders.
#include "document/vxDocEquivalence.h"

#include <algorithm>

#include "document/vxItemAngleQuadrant.h"
#include "document/vxItemHandles.h"
#include "document/vxItemTrace.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymGLoci.h"
#include "numeric/NumericTolerances.h"

namespace {

// An empty reference matches nothing, not even a null pointer, so an item with a missing parent or
// part can never pass for a search with an empty argument.
bool Is(const SCGObject& x, const gobject* y) { return x.Get() != nullptr && x.Get() == y; }
bool Is(const SCGObject& x, const SCGObject& y) { return Is(x, y.Get()); }

// Both pairs must match in one of the two orders. With the same object given twice, both ends have
// to be that object.
bool EitherOrder(const gobject* x1, const gobject* x2, const SCGObject& a, const SCGObject& b)
{
    return (Is(a, x1) && Is(b, x2)) || (Is(a, x2) && Is(b, x1));
}

// The engine object of the item's parent at the index (empty when none).
const gobject* ParentObject(const vxItem& item, std::size_t index)
{
    // The result is a bare pointer that holds no reference. The visitors only compare it for
    // identity and do not read through it.
    vxItemWeakList parents;
    item.GetParents(parents);
    if (index >= parents.size())
        return nullptr;
    // A parent that has already gone gives null, just as an index past the end does, so callers
    // need one test for both.
    const vxItemShared parent = parents[index].lock();
    return parent ? parent->GetEngineObject().Get() : nullptr;
}

// Numbers the four quadrants 0 to 3 for use as bit positions in a mask: (true, false) gives 1,
// (false, true) gives 2 and (true, true) gives 3.
int QuadrantBit(const ktAngleQuadrant& q) { return (q.first ? 1 : 0) + (q.second ? 2 : 0); }
// Restates a quadrant for the same two lines named in the other order.
ktAngleQuadrant Exchanged(const ktAngleQuadrant& q) { return ktAngleQuadrant(q.second, q.first); }
// Turns both directions round, which gives the vertically opposite angle: (true, false) becomes
// (false, true).
ktAngleQuadrant Opposite(const ktAngleQuadrant& q) { return ktAngleQuadrant(!q.first, !q.second); }
bool SameQuadrant(const ktAngleQuadrant& p, const ktAngleQuadrant& q)
{
    return p.first == q.first && p.second == q.second;
}

// The item's angle quadrant relative to (line 1, line 2) when its two lines
// (x1, x2) are those two in either order; false otherwise.
bool RelativeQuadrant(const vxItemShared& item, const gobject* x1, const gobject* x2, const SCGObject& line1,
                      const SCGObject& line2, ktAngleQuadrant& quadrant)
{
    const auto* angle = dynamic_cast<const vxItemAngleQuadrant*>(item.get());
    // The output quadrant is left untouched on failure, so callers must test the result before
    // they read it.
    if (angle == nullptr || !EitherOrder(x1, x2, line1, line2))
        return false;
    quadrant = angle->GetQuadrant();
    // The flags follow the item's own line order. If the item was made on (L2, L1) with (true,
    // false) and the search names (L1, L2), the quadrant becomes (false, true), and angles made in
    // either order can be compared directly.
    if (!Is(line1, x1))
        quadrant = Exchanged(quadrant);
    return true;
}

// The three parts of a relation, or the two ends of an edge.
bool GetParts(const gobject* object, const gobject* parts[3])
{
    // The parts array is written only on success. Callers clear it first and give up on false.
    if (const auto* relation = dynamic_cast<const three_part_vertex*>(object)) {
        for (int i = 0; i < 3; ++i)
            parts[i] = relation->parts[i].Get();
        return true;
    }
    if (const auto* e = dynamic_cast<const edge*>(object)) {
        // An edge has no third part, so null goes there, and a search that names a third object
        // cannot match a plain edge.
        parts[0] = e->end1, parts[1] = e->end2, parts[2] = nullptr;
        return true;
    }
    return false;
}

} // namespace

// ---- distances ----

vxDoc::FindEquivalentDistanceVisitor::FindEquivalentDistanceVisitor(vxDoc* doc, const SCGObject& a,
                                                                   const SCGObject& b)
    : vxEquivalenceVisitor(doc), a_(a), b_(b)
{
}

// The two objects are compared with the engine objects of the item's first two parents, in either
// order. The distance's value takes no part, so a distance of 5 between two points is equivalent
// to one of 7 between them.
void vxDoc::FindEquivalentDistanceVisitor::Test(const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item)
        return;
    if (EitherOrder(ParentObject(*item, 0), ParentObject(*item, 1), a_, b_))
        Found(self);
}

// ---- angles ----

vxDoc::FindEquivalentAngleVisitor::FindEquivalentAngleVisitor(vxDoc* doc, const ktAngleQuadrant& quadrant,
                                                             const SCGObject& line1, const SCGObject& line2)
    : vxEquivalenceVisitor(doc), collecting_(false), quadrant_(quadrant), line1_(line1), line2_(line2)
{
}

// This form takes no quadrant: it gathers the quadrants in use between the two lines into mask_.
// Test does not read quadrant_ while collecting_ is set.
vxDoc::FindEquivalentAngleVisitor::FindEquivalentAngleVisitor(vxDoc* doc, const SCGObject& line1,
                                                             const SCGObject& line2)
    : vxEquivalenceVisitor(doc), collecting_(true), line1_(line1), line2_(line2)
{
    lastMatch_ = true;
}

void vxDoc::FindEquivalentAngleVisitor::Test(const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item)
        return;
    ktAngleQuadrant quadrant;
    // The lines come from the item's parents here, whereas the bisector rule below reads them from
    // the engine relation.
    if (!RelativeQuadrant(item, ParentObject(*item, 0), ParentObject(*item, 1), line1_, line2_, quadrant))
        return;
    if (collecting_) {
        // Each angle found sets the bit of its quadrant. Angles in (false, false) and (true, true)
        // set bits 0 and 3, which makes the mask 1 + 8 = 9.
        mask_ |= 1 << QuadrantBit(quadrant);
        Found(self);
    } else if (SameQuadrant(quadrant, quadrant_)) {
        Found(self);
    }
}

// Looks for a bisector of one given quadrant between a and b. The last object is matched against
// the relation's third part and may be empty to accept any.
vxDoc::FindEquivalentAngleBisectorConstraintVisitor::FindEquivalentAngleBisectorConstraintVisitor(
    vxDoc* doc, const SCGObject& a, const SCGObject& b, const ktAngleQuadrant& quadrant, const SCGObject& d)
    : vxEquivalenceVisitor(doc), collecting_(false), quadrant_(quadrant), a_(a), b_(b), d_(d)
{
}

// The collecting form: it records in mask_ which quadrants already have a bisector, again with an
// optional third object.
vxDoc::FindEquivalentAngleBisectorConstraintVisitor::FindEquivalentAngleBisectorConstraintVisitor(
    vxDoc* doc, const SCGObject& a, const SCGObject& b, const SCGObject& d)
    : vxEquivalenceVisitor(doc), collecting_(true), a_(a), b_(b), d_(d)
{
    lastMatch_ = true;
}

void vxDoc::FindEquivalentAngleBisectorConstraintVisitor::Visit(vxAngleBisectorConstraint&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item)
        return;
    // The local reference keeps the engine object alive while the parts, which are bare pointers,
    // are compared.
    const SCGObject object = item->GetEngineObject();
    const gobject* parts[3] = {};
    // The null test has to come first, since the type is read through the object.
    if (object.Get() == nullptr || object->GetTypeId() != GType::AngleBisector || !GetParts(object.Get(), parts))
        return;
    // The third part has a fixed role and is compared on its own, never exchanged with the two
    // lines.
    if (d_.Get() != nullptr && !Is(d_, parts[2]))
        return;
    ktAngleQuadrant quadrant;
    if (!RelativeQuadrant(item, parts[0], parts[1], a_, b_, quadrant))
        return;
    if (collecting_) {
        // One line bisects an angle and the angle vertically opposite, so both bits are set:
        // (true, false) gives bit 1, its opposite bit 2, and the mask gains 6. The search for a
        // single quadrant below accepts the opposite for the same reason.
        mask_ |= (1 << QuadrantBit(quadrant)) | (1 << QuadrantBit(Opposite(quadrant)));
        Found(self);
    } else if (SameQuadrant(quadrant, quadrant_) || SameQuadrant(quadrant, Opposite(quadrant_))) {
        Found(self);
    }
}

// ---- first-parent rules ----

void vxFirstParentEquivalenceVisitor::Test(const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item)
        return;
    // Only the parent at index 0 counts. An item that has the object as a later parent is not
    // equivalent under this rule.
    if (Is(object_, ParentObject(*item, 0)))
        Found(self);
}

// ---- rules on engine edges and relations ----

void vxEngineEdgeEquivalenceVisitor::Test(const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item)
        return;
    // Held in a local so that the bare pointers in parts stay valid until the comparison is done.
    const SCGObject object = item->GetEngineObject();
    const gobject* parts[3] = {};
    // A tangency to a conic is the engine's conic tangency edge.
    const int type = object.Get() == nullptr ? 0
                     : object->GetTypeId() == GTypeCurve::EllipseTangency ? static_cast<int>(GType::Tangency)
                                                                          : object->GetTypeId();
    // A missing object is refused explicitly and not left to the type comparison, because the type
    // computed for it is 0 and type_ is whatever number the derived rule passed in.
    if (object.Get() == nullptr || type != type_ || !GetParts(object.Get(), parts))
        return;
    // The first two parts may be in either order, the third must be in its place. With an empty d_
    // the third part is ignored, which is how the two-object rules share this test with the
    // three-object ones.
    if (EitherOrder(parts[0], parts[1], a_, b_) && (d_.Get() == nullptr || Is(d_, parts[2])))
        Found(self);
}

// Plain incidence items go through the inherited engine-edge test; circles need the separate Visit
// below, because a circle can carry an incidence in its own rim edge.
vxDoc::FindEquivalentIncidenceVisitor::FindEquivalentIncidenceVisitor(vxDoc* doc, const SCGObject& a,
                                                                     const SCGObject& b)
    : vxEngineEdgeEquivalenceVisitor(doc, GType::Incidence, a, b)
{
}

void vxDoc::FindEquivalentIncidenceVisitor::Visit(vxCircle&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item)
        return;
    const auto* circle = dynamic_cast<const gcircle*>(item->GetEngineObject().Get());
    // Every step may come up empty: the item may have no circle object, and the circle may have no
    // rim edge or one of another class. Each case ends in a null pointer and no match.
    const auto* through = circle ? dynamic_cast<const edge*>(circle->rim_edge.Get()) : nullptr;
    // The rim edge's type is checked because the cast alone would also let through other kinds of
    // edge, such as a tangency, between the same two objects.
    if (through != nullptr && through->GetTypeId() == GType::Incidence &&
        EitherOrder(through->end1, through->end2, a_, b_))
        Found(self);
}

// The ends a and b may be exchanged; d is compared with the relation's third part only.
vxDoc::FindEquivalentMidpointConstraintVisitor::FindEquivalentMidpointConstraintVisitor(vxDoc* doc,
                                                                                       const SCGObject& a,
                                                                                       const SCGObject& b,
                                                                                       const SCGObject& d)
    : vxEngineEdgeEquivalenceVisitor(doc, GType::Midpoint, a, b, d)
{
}

// The arguments have the same roles as in the midpoint rule, and only the engine type differs.
vxDoc::FindEquivalentPerpendicularBisectorConstraintVisitor::FindEquivalentPerpendicularBisectorConstraintVisitor(
    vxDoc* doc, const SCGObject& a, const SCGObject& b, const SCGObject& d)
    : vxEngineEdgeEquivalenceVisitor(doc, GType::PerpendicularBisector, a, b, d)
{
}

// No third object is passed, so only the two ends decide. The type test maps an ellipse tangency
// to this type as well, so tangencies to circles and conics are found by one search.
vxDoc::FindEquivalentTangencyVisitor::FindEquivalentTangencyVisitor(vxDoc* doc, const SCGObject& a,
                                                                   const SCGObject& b)
    : vxEngineEdgeEquivalenceVisitor(doc, GType::Tangency, a, b)
{
}

// The engine type searched for is the angle edge. Perpendicular annotations do not go through that
// test but through the Visit below.
vxDoc::FindEquivalentPerpendicularVisitor::FindEquivalentPerpendicularVisitor(vxDoc* doc, const SCGObject& a,
                                                                             const SCGObject& b)
    : vxEngineEdgeEquivalenceVisitor(doc, GType::Angle, a, b)
{
}

// An annotation is judged by its parents' engine objects, not by an engine edge of its own, so it
// is found whatever its own engine object is.
void vxDoc::FindEquivalentPerpendicularVisitor::Visit(vxPerpendicularAnnotation&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item)
        return;
    if (EitherOrder(ParentObject(*item, 0), ParentObject(*item, 1), a_, b_))
        Found(self);
}

// ---- groups, marks and equations ----

void vxMemberEquivalenceVisitor::Test(const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item || object_.Get() == nullptr)
        return;
    const auto* searched = dynamic_cast<const gsegment*>(object_.Get());
    // The type is checked besides the class: a gsegment with another type number is treated like
    // any other object and compared by identity.
    const bool segment = searched != nullptr && object_->GetTypeId() == GType::Segment;
    // With segmentsOnly_ set, a search for anything but a segment finds nothing, even if that very
    // object is a member.
    if (segmentsOnly_ && !segment)
        return;
    vxItemWeakList members;
    item->GetParents(members);
    for (const vxItemWeak& weak : members) {
        const vxItemShared member = weak.lock();
        const SCGObject object = member ? member->GetEngineObject() : SCGObject();
        const auto* found = dynamic_cast<const gsegment*>(object.Get());
        // Segments match by their end points in either order, so a separate segment object drawn
        // from Q to P counts as the member P to Q. Other objects must be the same engine object.
        const bool match = segment ? found != nullptr && object->GetTypeId() == GType::Segment &&
                                         EitherOrder(found->start.Get(), found->end.Get(),
                                                     SCGObject(searched->start.Get()), SCGObject(searched->end.Get()))
                                   : Is(object_, object);
        // Returning at the first matching member reports the item once, even if several members
        // match.
        if (match) {
            Found(self);
            return;
        }
    }
}

void vxDoc::FindEquivalentEquationVisitor::Test(const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    // Casting an empty pointer gives null, so the test of equation below also covers an item that
    // has gone.
    const auto* equation = dynamic_cast<const vxEquationKindSource*>(item.get());
    if (Done() || equation == nullptr || equation->GetEquationKind() != kind_)
        return;
    // The kind has matched by now, so two equations of different kinds on one object are not
    // equivalent.
    if (Is(object_, ParentObject(*item, 0)))
        Found(self);
}

// ---- segments, vectors and circles ----

vxDoc::FindEquivalentLineSegmentVisitor::FindEquivalentLineSegmentVisitor(vxDoc* doc, const SCGObject& a,
                                                                         const SCGObject& b)
    : vxEquivalenceVisitor(doc), a_(a), b_(b)
{
}

// The caller's type number tells apart the kinds of object that share the gsegment class.
// Direction is ignored: a segment from Q to P answers a search for P and Q.
void vxDoc::FindEquivalentLineSegmentVisitor::Test(const vxItemWeak& self, int type)
{
    const vxItemShared item = self.lock();
    if (Done() || !item || a_.Get() == nullptr || b_.Get() == nullptr)
        return;
    // Ends that are not points end the search for this item before its engine object is fetched.
    if (a_->GetTypeId() != GType::Point || b_->GetTypeId() != GType::Point)
        return;
    const SCGObject object = item->GetEngineObject();
    const auto* segment = dynamic_cast<const gsegment*>(object.Get());
    if (segment != nullptr && object->GetTypeId() == type &&
        EitherOrder(segment->start.Get(), segment->end.Get(), a_, b_))
        Found(self);
}

vxDoc::FindEquivalentCircleVisitor::FindEquivalentCircleVisitor(vxDoc* doc, const SCGObject& centre,
                                                               const SCGObject& point)
    : vxEquivalenceVisitor(doc), centre_(centre), point_(point)
{
}

void vxDoc::FindEquivalentCircleVisitor::Visit(vxCircle&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item)
        return;
    const SCGObject object = item->GetEngineObject();
    const auto* circle = dynamic_cast<const gcircle*>(object.Get());
    // Centre and rim point have different roles, so the order matters here: the circle about P
    // through Q is not the circle about Q through P. A circle with no rim point cannot match,
    // since an empty rim equals nothing.
    if (circle != nullptr && object->GetTypeId() == GType::Circle && Is(centre_, circle->centre.Get()) &&
        Is(point_, circle->rim.Get()))
        Found(self);
}

// The type tells apart conics built on the same three points, and the points are matched by
// position.
vxDoc::FindEquivalentConicVisitor::FindEquivalentConicVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b,
                                                             const SCGObject& d, int conicType)
    : vxEquivalenceVisitor(doc), a_(a), b_(b), d_(d), conicType_(conicType)
{
}

// A parabola is given by two objects. d_ stays empty, and Visit leaves it out for this type.
vxDoc::FindEquivalentConicVisitor::FindEquivalentConicVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b)
    : vxEquivalenceVisitor(doc), a_(a), b_(b), conicType_(s_ellipse::Parabola)
{
}

void vxDoc::FindEquivalentConicVisitor::Visit(vxConic&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item)
        return;
    const bool parabola = conicType_ == s_ellipse::Parabola;
    // For a parabola a_ stands in for the third object, so the empty d_ does not make the check
    // fail. For the other types all three must be present and be points.
    for (const SCGObject* searched : {&a_, &b_, parabola ? &a_ : &d_})
        if (searched->Get() == nullptr || (*searched)->GetTypeId() != GType::Point)
            return;
    const auto* conic = dynamic_cast<const gcentral_conic*>(item->GetEngineObject().Get());
    if (conic == nullptr || conic->GetTypeId() != GType::CentralConic || conic->conic_type != conicType_)
        return;
    // Parts are compared place by place: a conic with its first two parts given the other way
    // round is not reported.
    if (Is(a_, conic->parts[0].Get()) && Is(b_, conic->parts[1].Get()) &&
        (parabola || Is(d_, conic->parts[2].Get())))
        Found(self);
}

vxDoc::FindEquivalentNgonVisitor::FindEquivalentNgonVisitor(vxDoc* doc, const SCGObject& centre,
                                                           const SCGObject& vertex)
    : vxEquivalenceVisitor(doc), centre_(centre), vertex_(vertex)
{
}

void vxDoc::FindEquivalentNgonVisitor::Visit(vxNgon&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item || centre_.Get() == nullptr || vertex_.Get() == nullptr)
        return;
    if (centre_->GetTypeId() != GType::Point || vertex_->GetTypeId() != GType::Point)
        return;
    const auto* ngon = dynamic_cast<const gngon*>(item->GetEngineObject().Get());
    // Centre and corner alone decide; the number of sides is not compared.
    if (ngon != nullptr && Is(centre_, ngon->centre.Get()) && Is(vertex_, ngon->corner.Get()))
        Found(self);
}

// ---- arc lengths, loci, envelopes, proportional points ----

void vxDoc::FindEquivalentArcDistanceVisitor::Test(const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item || arc_.Get() == nullptr)
        return;
    vxItemWeakList parents;
    item->GetParents(parents);
    for (const vxItemWeak& weak : parents)
        if (const vxItemShared parent = weak.lock(); parent && Is(arc_, parent->GetEngineObject())) {
            // The arc may be any of the parents, whatever its index. The return that follows stops
            // a second matching parent from reporting the item again.
            Found(self);
            return;
        }
}

namespace {

// -1 for a locus of a point or an envelope of lines; 0 and 1 the two
// branches of a circle's envelope (the engine's +1 and -1 sides).
int LocusKindOf(const SymGAbstractLocus& locus)
{
    if (const auto* circles = dynamic_cast<const SymGCircleEnvelope*>(&locus))
        return circles->GetBranch() == 1 ? 0 : 1;
    return -1;
}

} // namespace

void vxDoc::FindEquivalentLocusVisitor::Visit(vxLocus&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    // A null parameter matches no locus, and the test keeps it out of the Equals call below.
    if (Done() || !item || parameter_.IsNull())
        return;
    const auto* locus = dynamic_cast<const SymGAbstractLocus*>(CastToLocusOrEnvelope(item->GetEngineObject()));
    // The traced object must be the same engine object, while the parameter is compared by Equals,
    // so separately built but equal expressions still match.
    if (locus == nullptr || !Is(traced_, locus->GetTraced()) || !locus->GetSymParameter().Equals(parameter_))
        return;
    // A circle's envelope has two branches, and finding the other one is noted in otherKind_
    // without counting as a match. With kind_ 0, a locus of kind 1 equals 1 - 0 and sets the flag;
    // with kind_ -1 the flag is never touched.
    const int kind = LocusKindOf(*locus);
    if (kind == kind_)
        Found(self);
    else if ((kind_ == 0 || kind_ == 1) && kind == 1 - kind_)
        otherKind_ = true;
}

// The parameter is turned into text once, because Visit compares it with the parameter text that
// the trace item provides.
vxDoc::FindEquivalentEnvelopeVisitor::FindEquivalentEnvelopeVisitor(vxDoc* doc, const SymScalar& parameter,
                                                                   const vxItemWeakList& items)
    : vxEquivalenceVisitor(doc), parameterText_(parameter.IsNull() ? std::u16string() : parameter.ToLinearText(15)),
      items_(items)
{
}

void vxDoc::FindEquivalentEnvelopeVisitor::Visit(vxEnvelope&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    const auto* trace = dynamic_cast<const vxItemTrace*>(item.get());
    if (Done() || trace == nullptr || trace->GetTraceParameterText() != parameterText_)
        return;
    const vxItemWeakList& traced = trace->GetTracedItems();
    // Equal sizes together with the loop below make the two lists the same set in any order,
    // provided that no item is repeated.
    if (traced.size() != items_.size())
        return;
    for (const vxItemWeak& wanted : items_) {
        const vxItemShared w = wanted.lock();
        // A wanted item that has gone must be refused first: its empty pointer would otherwise
        // equal that of a traced item that has also gone.
        if (!w || std::none_of(traced.begin(), traced.end(), [&](const vxItemWeak& t) { return t.lock() == w; }))
            return;
    }
    Found(self);
}

void vxDoc::FindEquivalentPointProportionalVisitor::Visit(vxPointProportional&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (Done() || !item || a_.Get() == nullptr || b_.Get() == nullptr)
        return;
    const gobject* edge = item->GetEngineObject().Get();
    if (edge == nullptr)
        return;
    // A point run along a curve: the animation edge joins the two in order.
    if (edge->GetTypeId() == GType::Animation) {
        // The type number has just been checked, and the static cast depends on it.
        const auto* animation = static_cast<const ganimation*>(edge);
        if (Is(a_, animation->end1) && Is(b_, animation->end2))
            Found(self);
        // An animation edge is settled here whether it matched or not, and must not go on to be
        // read as a three-part relation.
        return;
    }
    // A point on a segment: the relation's ends are the segment's, its third
    // part the point.
    const auto* segment = dynamic_cast<const gsegment*>(b_.Get());
    // Beyond this point b_ is known to be a segment object, which makes its ends readable below.
    if (edge->GetTypeId() != GType::ProportionalPoint || segment == nullptr)
        return;
    const auto* relation = static_cast<const three_part_vertex*>(edge);
    // The segment's start must be the relation's first part and its end the second. Unlike the
    // distance rule, the reverse order is not accepted.
    if (Is(a_, relation->parts[2]) && Is(SCGObject(segment->start.Get()), relation->parts[0]) &&
        Is(SCGObject(segment->end.Get()), relation->parts[1]))
        Found(self);
}

// ---- axes ----

int GetAxisKind(const vxItem& axis)
{
    // Gives 0 for an axis nearer the horizontal and 1 for one nearer the vertical. A horizontal
    // line has the normal (0, 1), and 0 < 1 gives 0; a line at exactly 45 degrees has equal parts
    // and gives 1.
    const s_vector normal = GetVertexLine(axis.GetEngineObject()).GetNormal();
    return SCRealAbs(normal.x).value < SCRealAbs(normal.y).value ? 0 : 1;
}

vxDoc::FindEquivalentAxisVisitor::FindEquivalentAxisVisitor(int axisKind)
    : vxEquivalenceVisitor(nullptr), axisKind_(axisKind)
{
    lastMatch_ = true;
}

void vxDoc::FindEquivalentAxisVisitor::Visit(vxLineAxis&, const vxItemWeak& self)
{
    // There is no early exit here, so Found is called for every axis of the wanted kind that is
    // visited.
    if (const vxItemShared axis = self.lock(); axis && GetAxisKind(*axis) == axisKind_)
        Found(self);
}

// ---- finders ----

vxDoc::FindEquivalentHiddenPointVisitor::FindEquivalentHiddenPointVisitor(const s_point& position, SCReal tolerance)
    : vxEquivalenceVisitor(nullptr), position_(position), tolerance_(tolerance)
{
    lastMatch_ = true;
}

void vxDoc::FindEquivalentHiddenPointVisitor::Visit(vxPoint&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    s_point at;
    // Visible points are passed over, and so are those that cannot give a position; at holds a
    // usable value only after GetPosition has succeeded.
    if (!item || item->GetDisplayProperties().GetVisible(item->GetDisplayKind()) || !item->GetPosition(at))
        return;
    // The tolerance applies to each coordinate separately, so the area is a square and not a disc:
    // with tolerance 1, offsets of 0.9 and 0.9 match although the distance is about 1.27.
    if (SCRealLess(SCRealAbs(at.x - position_.x), tolerance_) && SCRealLess(SCRealAbs(at.y - position_.y), tolerance_))
        Found(self);
}

vxDoc::GetEquivalentPointCountVisitor::GetEquivalentPointCountVisitor(vxDoc* doc, const SCGObject& point)
    : vxEquivalenceVisitor(doc), point_(point)
{
}

// Counts in count_ and never calls Found. The searched point's own item is not left out, so it
// adds one if it is visited.
void vxDoc::GetEquivalentPointCountVisitor::Visit(vxPoint&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    if (!item || point_.Get() == nullptr)
        return;
    const SCGObject object = item->GetEngineObject();
    if (object.Get() == nullptr)
        return;
    const s_point p = object->as_point(), q = point_->as_point();
    // Coincidence is judged to the geometry's zero, scaled to the size of the
    // coordinates: an exact comparison misses points placed by different
    // constructions, an absolute one is meaningless far from the origin.
    // (Max-norm on the coordinates: a length under 1e-6 reads as 0.)
    const double scale = std::max({1.0, std::abs(q.x.value), std::abs(q.y.value)});
    if (IsBelow(p.x - q.x, kNumericZero * scale) && IsBelow(p.y - q.y, kNumericZero * scale))
        ++count_;
}

vxDoc::FindEquivalentIntersectionVisitor::FindEquivalentIntersectionVisitor(const SCGObject& a, const SCGObject& b)
    : vxEquivalenceVisitor(nullptr)
{
    // When both objects are the same, a_ and b_ stay empty, Pair then matches neither, and the
    // search ends with no points.
    if (a.Get() != b.Get()) {
        a_ = a;
        b_ = b;
    }
}

// Takes one fact, that the point lies on the object, and collects the points known to lie on both
// a_ and b_. Facts may arrive in any order and more than once.
void vxDoc::FindEquivalentIntersectionVisitor::Pair(const SCGObject& point, const SCGObject& object)
{
    if (point.Get() == nullptr || object.Get() == nullptr)
        return;
    auto has = [](const std::vector<const gobject*>& set, const gobject* o) {
        return std::find(set.begin(), set.end(), o) != set.end();
    };
    auto enter = [&](std::vector<const gobject*>& mine, const std::vector<const gobject*>& other) {
        // If P is first paired with a_, it goes into withA_. When P is later paired with b_, it is
        // found there and becomes a result.
        if (has(other, point.Get())) {
            const auto same = [&](const SCGObject& p) { return p.Get() == point.Get(); };
            // Several items can state the same fact, so a point already among the results is not
            // added again.
            if (std::none_of(points_.begin(), points_.end(), same))
                points_.push_back(point);
        } else if (!has(mine, point.Get())) {
            mine.push_back(point.Get());
        }
    };
    if (Is(a_, object))
        enter(withA_, withB_);
    else if (Is(b_, object))
        enter(withB_, withA_);
}

void vxDoc::FindEquivalentIntersectionVisitor::Visit(vxIncidence&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    const auto* incidence = item ? dynamic_cast<const edge*>(item->GetEngineObject().Get()) : nullptr;
    // A point lies on a curve by an incidence or by a point-on-curve edge.
    if (incidence == nullptr ||
        (incidence->GetTypeId() != GType::Incidence && incidence->GetTypeId() != GTypeCurve::OnCurve))
        return;
    // The point may be at either end of the edge. If both ends are points, the first is taken as
    // the point and the second as the object, which matters only if the search names a point.
    if (incidence->end1 != nullptr && incidence->end1->GetTypeId() == GType::Point)
        Pair(SCGObject(incidence->end1), SCGObject(incidence->end2));
    else if (incidence->end2 != nullptr && incidence->end2->GetTypeId() == GType::Point)
        Pair(SCGObject(incidence->end2), SCGObject(incidence->end1));
}

void vxDoc::FindEquivalentIntersectionVisitor::Visit(vxCircle&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    const SCGObject object = item ? item->GetEngineObject() : SCGObject();
    // The rim point lies on its circle by construction, so it is entered without an incidence
    // item. Pair ignores the call when the circle has none.
    if (const auto* circle = dynamic_cast<const gcircle*>(object.Get()))
        Pair(SCGObject(circle->rim.Get()), object);
}

void vxDoc::FindEquivalentIntersectionVisitor::VisitEnds(const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    const SCGObject object = item ? item->GetEngineObject() : SCGObject();
    if (const auto* segment = dynamic_cast<const gsegment*>(object.Get())) {
        // Both ends lie on the segment by construction. Two segments that share an end point are
        // thus found to meet there with no incidence item at all.
        Pair(SCGObject(segment->start.Get()), object);
        Pair(SCGObject(segment->end.Get()), object);
    }
}

vxDoc::FindLinesOrCirclesIncidentVisitor::FindLinesOrCirclesIncidentVisitor(const SCGObject& point)
    : vxEquivalenceVisitor(nullptr), point_(point)
{
}

void vxDoc::FindLinesOrCirclesIncidentVisitor::Visit(vxIncidence&, const vxItemWeak& self)
{
    const vxItemShared item = self.lock();
    const auto* incidence = item ? dynamic_cast<const edge*>(item->GetEngineObject().Get()) : nullptr;
    // Only plain incidences count here; a point-on-curve edge, which the intersection search
    // accepts, is passed over.
    if (incidence == nullptr || incidence->GetTypeId() != GType::Incidence || point_.Get() == nullptr)
        return;
    // Takes the end opposite the searched point, or null when the point is at neither end.
    const gobject* other = incidence->end1 == point_.Get()   ? incidence->end2
                           : incidence->end2 == point_.Get() ? incidence->end1
                                                             : nullptr;
    if (other == nullptr)
        return;
    switch (other->GetTypeId()) {
    case GType::Line: case GType::Segment: case 12: case GType::Vector: case GType::Circle:
        // The reference type takes a non-const pointer, hence the cast. Nothing removes repeats,
        // so two incidence items between the point and one line list that line twice.
        objects_.push_back(SCGObject(const_cast<gobject*>(other)));
        break;
    default: break;
    }
}

// ---- the document's forms ----

vxItemWeak vxDoc::FindEquivalentLineSegment(const SCGObject& a, const SCGObject& b)
{
    FindEquivalentLineSegmentVisitor visitor(this, a, b);
    // The visitor gathers its result during the walk, so it can be asked only afterwards.
    WalkItems(visitor, 0);
    return visitor.GetFoundEquivalentItem();
}

bool vxDoc::HasEquivalentAngle(const vxItemWeak& angle, const ktAngleQuadrant& quadrant)
{
    const vxItemShared item = angle.lock();
    if (!item)
        return false;
    vxItemWeakList parents;
    item->GetParents(parents);
    // An angle needs both its lines; with fewer than two parents there is nothing to compare, and
    // the answer is false.
    if (parents.size() < 2)
        return false;
    const vxItemShared first = parents[0].lock(), second = parents[1].lock();
    if (!first || !second)
        return false;
    // The quadrant is read relative to the first two parents in their order, so the caller must
    // give it in that order. Nothing leaves the angle itself out: it counts as a match if the walk
    // reaches it and its own quadrant is the one asked for.
    FindEquivalentAngleVisitor visitor(this, quadrant, first->GetEngineObject(), second->GetEngineObject());
    WalkItems(visitor, 0);
    return visitor.HasFound();
}
