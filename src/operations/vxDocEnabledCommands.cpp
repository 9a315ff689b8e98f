// The enabled-command mask of the drawing view: one bit per command (several
// commands share a bit where they need the same selection), set when the
// current selection suits the command and the figure does not already hold
// what it would add. Computed on the first request after a selection
// change; the view reads it for every command it manages.
#include <set>

#include "document/vxDocEquivalence.h"
#include "document/vxSelectionType.h"
#include "engine/graph/Vertices.h"
#include "items/vxMultiConstraintBase.h"

namespace {

using T = vxSelectionType;

// The command bits that are set on every computation that reaches the tests.
constexpr int kAlwaysBits[] = {2, 6, 25, 30, 31, 33, 35, 42, 44, 51, 53};

// The items that carry a congruence mark and those that carry a parallel mark.
class AnnotationParentsVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxCongruenceAnnotation& a, const vxItemWeak&) override { Note(congruence, a); }
    void Visit(vxParallelAnnotation& a, const vxItemWeak&) override { Note(parallel, a); }
    std::set<const vxItem*> congruence, parallel;

private:
    // Keeps the item the mark names as its second object. A mark whose item is gone is skipped, so
    // neither set ever holds null, and Unmarked relies on that.
    static void Note(std::set<const vxItem*>& into, vxMarkAnnotation& a)
    {
        if (const vxItemShared marked = a.GetSecondObject().lock())
            into.insert(marked.get());
    }
};

// Null answers false, so callers may pass an object that was never filled in. IsIncidenceBlocked
// uses this test as its filter on both sides.
bool StraightOrCircle(const SCGObject& o)
{
    if (o.Get() == nullptr)
        return false;
    const int t = o->GetTypeId();
    return t == GType::Line || t == GType::Segment || t == 12 || t == GType::Vector || t == GType::Circle;
}

bool Straight(const SCGObject& o)
{
    return o.Get() != nullptr && StraightOrCircle(o) && o->GetTypeId() != GType::Circle;
}

// A circle's centre never lies on it: the engine refuses that incidence, so
// the command is not offered for it.
bool IsCentreOf(const SCGObject& point, const SCGObject& object)
{
    // The cast gives null for a null object and for anything but a circle, and the answer is then
    // false. The centre is compared by identity, so another point that merely lies at the same
    // place does not count.
    const auto* circle = object.Get() != nullptr ? dynamic_cast<const gcircle*>(object.Get()) : nullptr;
    return circle != nullptr && circle->centre.Get() == point.Get();
}

// Nor does a circle touch a line through its own centre (a segment from
// it, or a line the centre is put on): only a circle shrunk to that centre
// would, and the engine answers such a tangency as a conflict.
bool RunsThroughCentreOf(const SCGObject& line, const SCGObject& object)
{
    // Only the second argument is looked at as a circle, so a caller that does not know which of
    // its two objects is the circle has to ask twice, with the arguments swapped.
    const auto* circle = object.Get() != nullptr ? dynamic_cast<const gcircle*>(object.Get()) : nullptr;
    const gobject* centre = circle != nullptr ? circle->centre.Get() : nullptr;
    if (centre == nullptr || line.Get() == nullptr)
        return false;
    // A segment holds its end points as fields, so they are compared directly; points put on the
    // line are found through the centre's edges below.
    if (const auto* segment = dynamic_cast<const gsegment*>(line.Get()))
        if (segment->start.Get() == centre || segment->end.Get() == centre)
            return true;
    // The edge list may be null. The type has to be tested before the static_cast, and an inactive
    // incidence does not count.
    if (const auto* edges = centre->IncidentEdges())
        for (const SCGObject& e : *edges)
            if (e->IsActive() && e->GetTypeId() == GType::Incidence && static_cast<const edge*>(e.Get())->end2 == line.Get())
                return true;
    return false;
}

// Gathers the mask for one selection. Build reads the selected objects into the members, then each
// group of tests adds its bits; bits are only ever added, so a builder serves a single Build.
class MaskBuilder {
public:
    // Dereferences the figure's engine, so the caller must have made sure that there is one, as
    // ComputeEnabledCommands does.
    explicit MaskBuilder(vxDoc& doc) : doc_(doc), f_(*doc.GetFigureEngine()) {}

    std::uint64_t Build()
    {
        // With an empty selection type the answer is 0: even the bits of kAlwaysBits stay off.
        const vxSelectionType type = doc_.GetSelectionType();
        if (type.codes.empty())
            return 0;
        // These calls must come before the groups, which use the objects only after testing the
        // matching flag.
        one_ = doc_.GetSelectedObject(single_);
        pair_ = doc_.GetSelectedObjectPair(first_, second_);
        pointAndOther_ = doc_.GetSelectedPointObjectAndOther(point_, other_);
        Angles(type);
        Measures(type);
        Relations(type);
        Constructions(type);
        for (int bit : kAlwaysBits)
            Set(bit);
        return mask_;
    }

private:
    // The shifted one is 64 bits wide because bits go up to 56, beyond an int. Set({4, 0}) on an
    // empty mask gives 0x11.
    void Set(int bit) { mask_ |= std::uint64_t{1} << bit; }
    void Set(std::initializer_list<int> bits)
    {
        for (int bit : bits)
            Set(bit);
    }

    // No live item of the kind's equivalence search.
    template <class Visitor>
    bool NoneFound(Visitor visitor)
    {
        // The walk fills the visitor, so the result can be read only after it.
        doc_.WalkItems(visitor, 0);
        return visitor.GetFoundEquivalentItem().expired();
    }

    void Angles(const vxSelectionType& type)
    {
        if (T::IsTwoLines(type))
            Set(1);
        if (T::IsTwoLines(type) && pair_) {
            vxDoc::FindEquivalentAngleVisitor angles(&doc_, first_, second_);
            doc_.WalkItems(angles, 0);
            // The bits are withheld only when all four quadrants are used: a mask of 0x7 still
            // leaves one free. Bit 3 needs more, namely that the engine knows no angle between the
            // two lines.
            if (angles.GetUsedQuadrantMask() != 0xF) {
                Set({4, 0});
                if (f_.HasNoAngle(first_, second_))
                    Set(3);
            }
        }
    }

    // In each test the selection's kind and the object flag come before the search, so the items
    // are walked only for a selection that suits. Where a further bit depends on the engine, it is
    // asked last.
    void Measures(const vxSelectionType& type)
    {
        if (T::CanAddArcDistance(type) && one_ && NoneFound(vxDoc::FindEquivalentArcDistanceVisitor(&doc_, single_)))
            Set({21, 19});
        if (T::CanAddArea(type) && one_ && NoneFound(vxDoc::FindEquivalentAreaVisitor(&doc_, single_)))
            Set(5);
        if (T::IsSingleCircle(type) && one_ && NoneFound(vxDoc::FindEquivalentCircleRadiusVisitor(&doc_, single_))) {
            Set({9, 7});
            if (f_.HasNoRadius(single_))
                Set(8);
        }
        if (T::IsSinglePoint(type) && one_ && NoneFound(vxDoc::FindEquivalentCoordinateVisitor(&doc_, single_))) {
            Set({14, 12});
            if (f_.HasNoCoordinates(single_))
                Set(13);
        }
        if (T::IsSingleLine(type) && one_ && NoneFound(vxDoc::FindEquivalentDirectionVisitor(&doc_, single_))) {
            Set({18, 16});
            if (f_.HasNoDirection(single_))
                Set(17);
        }
        if (T::CanAddDistance(type) && pair_ && NoneFound(vxDoc::FindEquivalentDistanceVisitor(&doc_, first_, second_))) {
            if (T::IsPointAndStraightOrTwoPoints(type))
                Set(21);
            Set(19);
            // Two straight objects must also have no angle known between them; for a point and a
            // line that question is skipped.
            const bool lines = Straight(first_) && Straight(second_);
            if (f_.CanAddDistance(first_, second_) && (!lines || f_.HasNoAngle(first_, second_)))
                Set(20);
        }
        // No search is made here, because an equivalent equation depends on a kind that the
        // selection does not tell. AddEquationMeasure makes that search itself.
        if (T::CanAddEquationMeasure(type) && one_) {
            Set(24);
            if (T::CanAddEquationConstraint(type) && f_.HasNoEquation(single_))
                Set(23);
        }
        if (T::CanAddPerimeter(type) && one_ && NoneFound(vxDoc::FindEquivalentPerimeterVisitor(&doc_, single_)))
            Set(39);
        if (T::IsSingleVector(type) && one_ && NoneFound(vxDoc::FindEquivalentVectorVisitor(&doc_, single_))) {
            Set({56, 54});
            if (single_->GetTypeId() == GType::Vector)
                if (const auto* v = dynamic_cast<const gsegment*>(single_.Get()))
                    if (f_.HasNoVectorDifference(SCGObject(v->start), SCGObject(v->end)))
                        Set(55);
        }
    }

    // Whether the selected items (one, the pair or the triple) carry none of
    // the marks of the set.
    bool Unmarked(const std::set<const vxItem*>& marked)
    {
        // An expired item locks to null, which is never in the set, so it counts as unmarked.
        auto carries = [&](const vxItemWeak& w) { return marked.count(w.lock().get()) != 0; };
        vxItemWeak a, b, c;
        // The first selection shape that fits decides, and one marked item is enough to answer
        // false. Any other selection counts as unmarked.
        if (doc_.GetSelectedItem(a))
            return !carries(a);
        if (doc_.GetSelectedPair(a, b))
            return !carries(a) && !carries(b);
        if (doc_.GetSelectedTriple(a, b, c))
            return !carries(a) && !carries(b) && !carries(c);
        return true;
    }

    void Relations(const vxSelectionType& type)
    {
        if (T::CanAddCongruenceConstraint(type))
            Set(11);
        const bool congruence = T::CanAddCongruenceAnnotation(type), parallel = T::CanAddParallelAnnotation(type);
        // One walk fills both sets, and it is skipped when the selection suits neither mark.
        if (congruence || parallel) {
            AnnotationParentsVisitor parents;
            doc_.WalkItems(parents, 0);
            if (congruence && Unmarked(parents.congruence))
                Set(10);
            if (parallel && Unmarked(parents.parallel))
                Set(37);
        }
        // The tests that need only the two objects stand before those that walk the figure's
        // items.
        if (T::CanAddIncidence(type) && pointAndOther_ && !IsCentreOf(point_, other_) &&
            !doc_.IsIncidenceBlocked(point_, other_) &&
            NoneFound(vxDoc::FindEquivalentIncidenceVisitor(&doc_, point_, other_)) &&
            f_.HasNoDistanceLike(point_, other_))
            Set(27);
        if (T::CanAddParallelConstraint(type)) {
            SCGObject a, b, c;
            if (pair_) {
                if (f_.HasNoAngle(first_, second_))
                    Set(38);
            } else if (doc_.GetSelectedObjectTriple(a, b, c)) {
                // All three pairs must be free: a known angle between b and c alone keeps bit 38
                // off.
                if (f_.HasNoAngle(a, b) && f_.HasNoAngle(b, c) && f_.HasNoAngle(a, c))
                    Set(38);
            }
        }
        if (T::IsTwoLines(type) && pair_ &&
            NoneFound(vxDoc::FindEquivalentPerpendicularVisitor(&doc_, first_, second_)) &&
            f_.HasNoAngle(first_, second_))
            Set(40);
        if (T::CanAddPointProportional(type) && pointAndOther_ &&
            NoneFound(vxDoc::FindEquivalentPointProportionalVisitor(&doc_, point_, other_)) &&
            f_.CanAnimatePointOnCurve(point_, other_))
            Set(45);
        // Asked both ways round, since either object may be the circle.
        if (T::CanAddTangencyConstraint(type) && pair_ && !RunsThroughCentreOf(first_, second_) &&
            !RunsThroughCentreOf(second_, first_) &&
            NoneFound(vxDoc::FindEquivalentTangencyVisitor(&doc_, first_, second_)) &&
            f_.HasNoDistanceLike(first_, second_))
            Set(49);
    }

    void Constructions(const vxSelectionType& type)
    {
        if (T::CanTransform(type))
            Set({15, 47, 48, 52});
        if (T::CanAddEnvelope(type))
            Set(22);
        // The selection type is taken again: the walks above may have
        // changed what the selection list holds.
        const vxSelectionType again = doc_.GetSelectionType();
        if (T::CanAddIntersection(again) && pair_ && doc_.CanAddIntersection(first_, second_))
            Set(28);
        if (T::CanAddLocus(type))
            Set(32);
        if (T::IsTwoPoints(type))
            Set({34, 41});
        if (T::IsPointAndStraight(type))
            Set({36, 43});
        // The selection type is not consulted here; one success among the three is enough.
        if (f_.CanMakePolygon(0) || f_.CanMakePolygon(1) || f_.CanMakePolygon(2))
            Set(46);
        if (T::CanAddTangentToCurve(type))
            Set(50);
    }

    vxDoc& doc_;
    FigureEngine& f_;
    std::uint64_t mask_ = 0;
    // While a flag is false, the objects that belong to it below must not be used.
    bool one_ = false, pair_ = false, pointAndOther_ = false;
    SCGObject single_, first_, second_, point_, other_;
};

} // namespace

std::uint64_t vxDoc::GetEnabledCommands()
{
    // The mask is kept between requests, so a change that affects it shows only once
    // commandStateStale_ is set.
    if (commandStateStale_)
        ComputeEnabledCommands();
    return enabledCommands_;
}

void vxDoc::ComputeEnabledCommands()
{
    // Cleared first, so that a document without an engine answers 0 and not its previous mask.
    enabledCommands_ = 0;
    if (GetFigureEngine() != nullptr)
        enabledCommands_ = MaskBuilder(*this).Build();
    commandStateStale_ = false;
}

// Blocked when the point already lies on another line or circle with which the object can make no
// intersection. If the point is on L and CanAddIntersection refuses M with L, putting the point on
// M is blocked.
bool vxDoc::IsIncidenceBlocked(const SCGObject& point, const SCGObject& object)
{
    if (!StraightOrCircle(object))
        return false;
    FindLinesOrCirclesIncidentVisitor incident(point);
    WalkItems(incident, 0);
    // The object itself may be among those listed and is passed over, so it cannot block its own
    // incidence here.
    for (const SCGObject& listed : incident.GetObjects())
        if (listed.Get() != object.Get() && StraightOrCircle(listed) && !CanAddIntersection(object, listed))
            return true;
    return false;
}
