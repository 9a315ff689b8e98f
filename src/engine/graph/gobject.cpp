// The graph object base, numeric shapes, object lists and the walks over them.
#include "engine/graph/gobject.h"

#include <algorithm>

#include "engine/graph/Construction.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"
#include "engine/graph/gobjectVisitor.h"
#include "numeric/LinePlacement.h"

namespace {
constexpr double kShapeTolerance = 1e-8;

// The test is strict: values exactly 1e-8 apart are not near.
bool Near(SCReal a, SCReal b) { return SCRealLess(SCRealAbs(SCRealSubtract(a, b)), SCReal(kShapeTolerance)); }
}

// ---- NumericShape ----------------------------------------------------------

void NumericShape::Set(const s_circle& c)
{
    kind = CircleKind;
    v[0] = c.center.x;
    v[1] = c.center.y;
    v[2] = c.radius;
}

void NumericShape::Set(const s_point& p)
{
    kind = PointKind;
    v[0] = p.x;
    // v[2] keeps whatever an earlier kind left there; Equals and TransformBy do not read it for a
    // point.
    v[1] = p.y;
}

void NumericShape::Set(const s_line& l)
{
    kind = LineKind;
    v[0] = l.normal.x;
    v[1] = l.normal.y;
    v[2] = l.constant;
}

void NumericShape::Set(const s_vector& w)
{
    kind = VectorKind;
    v[0] = w.x;
    v[1] = w.y;
    v[2] = SCReal(0.0);
}

void NumericShape::SetPosition(const s_vector& p)
{
    v[0] = p.x;
    v[1] = p.y;
}

// The values are compared as stored, without normalising. A line with normal (1, 0) and constant 2
// therefore differs from one with normal (-1, 0) and constant -2, although both describe the same
// set of points.
bool NumericShape::Equals(const NumericShape& o) const
{
    if (kind != o.kind)
        return false;
    switch (kind) {
    case CircleKind:
    case LineKind:
        return Near(v[2], o.v[2]) && Near(v[0], o.v[0]) && Near(v[1], o.v[1]);
    case PointKind:
    case VectorKind:
        return Near(v[0], o.v[0]) && Near(v[1], o.v[1]);
    default:
        return false;
    }
}

void NumericShape::TransformBy(const transform& t)
{
    switch (kind) {
    case PointKind:
        SetPosition(TransformPoint(t, s_vector(v[0], v[1])));
        break;
    case LineKind:
        // All three values are replaced together, because a line's constant only has meaning with
        // its own normal.
        Set(TransformLine(t, s_line(s_vector(v[0], v[1]), v[2])));
        break;
    case CircleKind:
        SetPosition(TransformPoint(t, s_vector(v[0], v[1])));
        // SetPosition moved the centre only, so the radius is scaled on its own: radius 3 under
        // scale 2 becomes 6.
        v[2] = SCRealMultiply(v[2], t.GetScale());
        break;
    case VectorKind:
        SetPosition(TransformVector(t, s_vector(v[0], v[1])));
        break;
    default:
        break;
    }
}

// ---- gobject ---------------------------------------------------------------

gobject::gobject()
{
    plan_flags = PlanFlag::known;
    // This must follow the assignment above, which overwrites the whole word; SetEquations then
    // merges the count into bits 2-5. The edge constructor later replaces this 2 by 1.
    SetEquations(2);
    shape_flags = ShapeFlag::defined | (1u << 6) | (1u << 15);
}

gobject::~gobject() = default;

// Only the low four bits of n are kept, so the usable range is 0 to 15 and 16 would be stored as
// 0. The other flags survive: with known set, a count of 2 gives 1 | (2 << 2) = 9.
void gobject::SetEquations(int n)
{
    plan_flags = static_cast<std::uint16_t>((plan_flags & ~PlanFlag::equations_mask) |
                                            ((static_cast<unsigned>(n) & 0xFu) << PlanFlag::equations_shift));
}

bool gobject::GetConstruction(std::unique_ptr<construction>*, bool) const { return false; }

// Clears what one planning run leaves behind; known, the equation count and the removal and orphan
// marks stay. The sum is taken afresh here, and gob_list::SetConsumed then lowers it as edges are
// used up.
void gobject::ResetPlanState()
{
    plan_flags &= static_cast<std::uint16_t>(
        ~(PlanFlag::planned | PlanFlag::queued | PlanFlag::parameter_mark | PlanFlag::dropped));
    SumOpenEquations();
}

// Planned edges are counted too, so the result is the full total of the active edges, not what
// remains in the middle of a plan. Two active one-equation edges on a held vertex give 1 + 1 + 2 =
// 4, which FreedomHint still answers with 1; a third makes 5 and turns the answer to -1.
void gobject::SumOpenEquations()
{
    int sum = 0;
    if (incident_edges)
        for (const SCGObject& e : incident_edges->Items())
            if (e->IsActive())
                sum += e->Equations();
    // An object both held and fixed still gets 2, not 4.
    if (IsHeldOrFixed())
        sum += 2;
    open_equations = sum;
}

void gobject::AddIncidentEdge(gobject* e)
{
    if (!incident_edges)
        incident_edges = std::make_unique<sorted_by_ce_type_gob_list>();
    incident_edges->Insert(e);
}

void gobject::RemoveIncidentEdge(gobject* e)
{
    if (incident_edges)
        incident_edges->Remove(e);
}

// Answers the whole list, with removed and switched-off edges in it, so callers filter with
// IsActive. The result is null until a first edge is added, but an empty vector once the last one
// is removed; both cases need handling.
const std::vector<SCGObject>* gobject::IncidentEdges() const
{
    return incident_edges ? &incident_edges->Items() : nullptr;
}

// The answer may exceed max, so read no more than max entries of out. With four open edges and max
// 2, out[0] and out[1] are filled and the answer is 4.
int gobject::OpenEdges(const gobject** out, int max) const
{
    int n = 0;
    if (!incident_edges)
        return 0;
    for (const SCGObject& e : incident_edges->Items()) {
        if (!e->IsActive() || e->Has(PlanFlag::planned))
            continue;
        if (n < max)
            out[n] = e.Get();
        ++n;
    }
    return n;
}

// The list is sorted by kind code, so among several edges to other the one with the lowest code is
// found. A null other matches an edge that has a single end.
gobject* gobject::FindEdgeTo(const gobject* other) const
{
    if (incident_edges)
        for (const SCGObject& e : incident_edges->Items())
            if (e->IsActive() && e->IsEdge() && static_cast<const edge*>(e.Get())->GetOtherEnd(this) == other)
                return e.Get();
    return nullptr;
}

bool gobject::IsJoinedTo(const gobject* other) const { return FindEdgeTo(other) != nullptr; }

bool gobject::IsOpenlyJoinedTo(const gobject* other) const
{
    if (incident_edges)
        for (const SCGObject& e : incident_edges->Items())
            if (e->IsActive() && e->IsEdge() && !e->Has(PlanFlag::planned) &&
                static_cast<const edge*>(e.Get())->GetOtherEnd(this) == other)
                return true;
    return false;
}

gobject* gobject::FindEdgeOfType(const gobject* other, int type) const
{
    if (incident_edges)
        for (const SCGObject& e : incident_edges->Items())
            if (e->IsActive() && e->IsEdge() && e->GetTypeId() == type &&
                static_cast<const edge*>(e.Get())->GetOtherEnd(this) == other)
                return e.Get();
    return nullptr;
}

gobject* gobject::FindNeighbourOfType(int type) const
{
    if (incident_edges)
        for (const SCGObject& e : incident_edges->Items())
            if (e->IsActive() && e->IsEdge()) {
                gobject* o = static_cast<const edge*>(e.Get())->GetOtherEnd(this);
                // An edge with one end has no other end, hence the null test.
                if (o && o->GetTypeId() == type)
                    return o;
            }
    return nullptr;
}

// Two lines count as doubly related when a zero angle joins them directly, or when at least two
// incidence edges of this line lead to objects that are also incident to other. Points P and Q
// lying on both lines give shared = 2.
bool gobject::HasTwoLineRelations(const gobject* other) const
{
    if (!IsLineLike() || !other || !other->IsLineLike() || !incident_edges)
        return false;
    bool anyActive = false;
    int shared = 0;
    for (const SCGObject& e : incident_edges->Items()) {
        if (!e->IsActive() || !e->IsEdge())
            continue;
        anyActive = true;
        const edge* ed = static_cast<const edge*>(e.Get());
        gobject* o = ed->GetOtherEnd(this);
        // The type id is tested first because the cast to gangle is valid only for that type.
        if (e->GetTypeId() == GType::Angle && o == other && static_cast<const gangle*>(ed)->IsZeroAngle())
            return true;
        if (e->GetTypeId() == GType::Incidence && o && o->IsIncidentTo(other))
            ++shared;
    }
    return anyActive && shared >= 2;
}

gobject* gobject::AdoptReplica(const SCGObject& copy, gob_list& list)
{
    if (!copy)
        return nullptr;
    // The flag words are copied whole, so the equation count and any marks go along and replace
    // what the copy's constructor set.
    copy->plan_flags = plan_flags;
    copy->life_state = life_state;
    copy->shape_flags = shape_flags;
    copy->hold_flags = hold_flags;
    // The list takes a counted handle; replica is a plain pointer and stays valid only while
    // something such as that list keeps the copy alive.
    list.Append(copy.Get());
    replica = copy.Get();
    return replica;
}

// An object already marked answers false, which lets repeated passes over a list come to an end
// once no new mark is taken.
bool gobject::TakeRemovalMarkFrom(std::initializer_list<const gobject*> objects)
{
    if (Has(PlanFlag::removal_mark))
        return false;
    for (const gobject* o : objects)
        if (o && o->Has(PlanFlag::removal_mark)) {
            SetFlag(PlanFlag::removal_mark, true);
            return true;
        }
    return false;
}

// ---- edge ------------------------------------------------------------------

edge::edge(gobject* a, gobject* b) : end1(a), end2(b) { SetEquations(1); }

// The first end is required; a missing second end does not count against the edge.
bool edge::IsDefined() const { return end1 && end1->IsDefined() && (!end2 || end2->IsDefined()); }

bool edge::PropagateRemovalMark() { return TakeRemovalMarkFrom({end1, end2}); }

void edge::PropagateSelection()
{
    if (end1 && end1->IsSelectedOrByEnds() && (!end2 || end2->IsSelectedOrByEnds()))
        SetShapeFlag(ShapeFlag::selected_by_ends, true);
}

// An edge that stays rescues its ends from becoming orphans. This has to happen after the orphan
// marks are set and before ApplyRemovalMarks turns them into removals.
void edge::KeepEnds()
{
    if (Has(PlanFlag::removal_mark))
        return;
    if (end1)
        end1->SetFlag(PlanFlag::orphan_mark, false);
    if (end2)
        end2->SetFlag(PlanFlag::orphan_mark, false);
}

void edge::Detach()
{
    // Keep this edge alive while it leaves the lists that hold it.
    SCGObject self(this);
    // When both ends are the same object, the second removal finds nothing, which matches the
    // single entry made by AttachToEnds.
    if (end1)
        end1->RemoveIncidentEdge(this);
    if (end2)
        end2->RemoveIncidentEdge(this);
}

void edge::AttachToEnds()
{
    if (end1)
        end1->AddIncidentEdge(this);
    // An edge from an object to itself is entered once; a second entry would make SumOpenEquations
    // count its equations twice.
    if (end2 && end2 != end1)
        end2->AddIncidentEdge(this);
}

gobject* edge::ReplicateInto(gob_list& copy)
{
    // Edges that share a vertex reach it repeatedly, and the remembered replica makes them all
    // meet in the same copy. It must be cleared before another copy is made, or the old one is
    // answered.
    if (replica)
        return replica;
    gobject* a = end1 ? end1->ReplicateInto(copy) : nullptr;
    gobject* b = end2 ? end2->ReplicateInto(copy) : nullptr;
    // An end that is not copied leaves the edge without a copy.
    if (!a || (end2 && !b))
        return nullptr;
    return AdoptReplica(NewLike(a, b), copy);
}

void edge::ResetPlanState()
{
    plan_flags &= static_cast<std::uint16_t>(
        ~(PlanFlag::planned | PlanFlag::queued | PlanFlag::parameter_mark | PlanFlag::dropped));
}

// ---- lists -----------------------------------------------------------------

void gob_list::Append(gobject* obj)
{
    if (obj)
        items_.emplace_back(obj);
}

void gob_list::Prepend(gobject* obj)
{
    if (obj)
        items_.insert(items_.begin(), SCGObject(obj));
}

// Removes the first match only. The erased handle may have been the last one, so obj may be gone
// after the call.
bool gob_list::Remove(const gobject* obj)
{
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (it->Get() == obj) {
            items_.erase(it);
            return true;
        }
    return false;
}

bool gob_list::PopFront(SCGObject* out)
{
    if (items_.empty())
        return false;
    *out = items_.front();
    // Erasing the front shifts all remaining handles; plan_queue stores its elements in reverse to
    // avoid this cost.
    items_.erase(items_.begin());
    return true;
}

// The previous contents of other are replaced, and both lists then refer to the same objects.
void gob_list::CopyTo(gob_list& other) const { other.items_ = items_; }

// Removed objects take no position, but switched-off ones do. In a list of A (removed), B, C the
// index of C is 1, and A itself answers -1.
int gob_list::IndexOfActive(const gobject* obj) const
{
    int i = 0;
    for (const SCGObject& o : items_) {
        if (o->IsRemoved())
            continue;
        if (o.Get() == obj)
            return i;
        ++i;
    }
    return -1;
}

// The planned bit is not consulted first, so switching the same list on twice would subtract
// twice; calls should come in on/off pairs. With open_equations 3 and two one-equation edges, on
// gives 1 and off brings back 3.
void gob_list::SetConsumed(gobject& v, bool on)
{
    for (const SCGObject& o : items_) {
        if (!o->IsEdge())
            continue;
        o->SetFlag(PlanFlag::planned, on);
        v.open_equations += on ? -o->Equations() : o->Equations();
    }
}

void sorted_by_ce_type_gob_list::Insert(gobject* obj)
{
    if (!obj)
        return;
    const int code = obj->GetKindCode();
    // Stopping at an equal code puts the newcomer ahead of its equals: 25 inserted into 11, 25, 26
    // lands at index 1.
    auto it = std::find_if(items_.begin(), items_.end(),
                           [code](const SCGObject& o) { return o->GetKindCode() >= code; });
    items_.insert(it, SCGObject(obj));
}

void plan_queue::Prepend(gobject* obj)
{
    // The end of the vector is the front of the queue.
    if (obj)
        back_to_front_.emplace_back(obj);
}

void plan_queue::Insert(gobject* obj)
{
    if (!obj)
        return;
    // Before the first (from the front) whose code is greater or equal.
    const int code = obj->GetKindCode();
    // The search starts at the queue's front, the vector's end. For a queue 11, 14, 14, stored as
    // 14, 14, 11, a new 14 passes the 11, stops at the first 14 and is stored at index 2, so it
    // comes out right after the 11.
    std::size_t j = back_to_front_.size();
    while (j > 0 && back_to_front_[j - 1]->GetKindCode() < code)
        --j;
    back_to_front_.insert(back_to_front_.begin() + static_cast<std::ptrdiff_t>(j), SCGObject(obj));
}

bool plan_queue::PopFront(SCGObject* out)
{
    if (back_to_front_.empty())
        return false;
    *out = std::move(back_to_front_.back());
    back_to_front_.pop_back();
    return true;
}

// ---- walks -----------------------------------------------------------------
// The removal walks also visit switched-off objects, so that a constraint
// the user turned off still goes with the objects it joins.

namespace {
bool Live(const SCGObject& o) { return !o->IsRemoved(); }
}

void ClearRemovalMarks(gob_list& list)
{
    for (const SCGObject& o : list.Items())
        if (Live(o)) {
            o->SetFlag(PlanFlag::removal_mark, false);
            o->SetFlag(PlanFlag::orphan_mark, false);
        }
}

void SetSelected(gob_list& list, bool on)
{
    for (const SCGObject& o : list.Items())
        if (Live(o))
            o->SetShapeFlag(ShapeFlag::selected, on);
}

// One pass may not carry a mark all the way, since an object visited earlier can depend on one
// marked later. The answer tells whether anything changed, so a full spread means repeating until
// it is false.
bool AnyPropagateRemovalMark(gob_list& list)
{
    bool any = false;
    for (const SCGObject& o : list.Items())
        if (Live(o))
            any = o->PropagateRemovalMark() || any;
    return any;
}

bool AnyPropagateOrphanMark(gob_list& list)
{
    bool any = false;
    for (const SCGObject& o : list.Items())
        if (Live(o))
            any = o->PropagateOrphanMark() || any;
    return any;
}

void KeepAllEnds(gob_list& list)
{
    for (const SCGObject& o : list.Items())
        if (Live(o))
            o->KeepEnds();
}

void DetachAll(gob_list& list)
{
    for (const SCGObject& o : list.Items())
        if (Live(o))
            o->Detach();
}

void ApplyPlacementTransformToAll(gob_list& list, const transform& t)
{
    // The edges first: a length takes its measure times the scale, measured
    // before its ends move (after, it would be scaled twice).
    for (const SCGObject& o : list.Items())
        if (o->IsActive() && o->IsEdge())
            o->ApplyPlacementTransform(t);
    for (const SCGObject& o : list.Items())
        if (o->IsActive() && !o->IsEdge())
            o->ApplyPlacementTransform(t);
}

// Removal here is only a change of state; the objects stay in the list. Orphans are turned into
// marked objects first, so the single test below covers both.
void ApplyRemovalMarks(gob_list& list)
{
    for (const SCGObject& o : list.Items()) {
        if (!Live(o))
            continue;
        if (o->Has(PlanFlag::orphan_mark)) {
            o->SetFlag(PlanFlag::orphan_mark, false);
            o->SetFlag(PlanFlag::removal_mark, true);
        }
        if (o->Has(PlanFlag::removal_mark))
            o->life_state = LifeState::Removed;
    }
}

// Everything but a switched-off object becomes Settled, a Removed one included, so removed objects
// have to be taken out of the list beforehand.
void SettleAll(gob_list& list)
{
    for (const SCGObject& o : list.Items()) {
        o->KeepPreviousShape();
        if (o->life_state != LifeState::SwitchedOff)
            o->life_state = LifeState::Settled;
    }
}

// Finds the groups of segments linked by chains of congruences: each congruence starts with its
// own number, the smaller number spreads across shared segments, and the surviving numbers are
// then closed up to 1, 2, 3 and so on. Segments in no congruence keep 0.
void NumberCongruenceClasses(gob_list& list)
{
    std::vector<gsegment*> segments;
    std::vector<gcongruence4*> congruences;
    for (const SCGObject& o : list.Items()) {
        if (!o->IsActive())
            continue;
        const int t = o->GetTypeId();
        if (t == GType::Segment || t == GType::Vector)
            segments.push_back(static_cast<gsegment*>(o.Get()));
        else if (t == GType::Congruence4)
            congruences.push_back(static_cast<gcongruence4*>(o.Get()));
    }
    for (gsegment* s : segments)
        s->congruence_class = 0;
    int next = 1;
    // A later congruence overwrites the number of a shared segment. For (A,B), (C,D), (B,C) this
    // leaves A=1, B=3, C=3, D=2; the first round below gives A=B=C=1 and D=2, the second brings D
    // to 1, and the third sees no change.
    for (gcongruence4* k : congruences) {
        k->segments[0]->congruence_class = next;
        k->segments[1]->congruence_class = next;
        ++next;
    }
    // The smallest number travels one congruence per round at least, so
    // one round per congruence (and one to see nothing change) suffices.
    const std::size_t maxRounds = congruences.size() + 1;
    for (std::size_t round = 0; round < maxRounds; ++round) {
        bool changed = false;
        for (gcongruence4* k : congruences) {
            int& a = k->segments[0]->congruence_class;
            int& b = k->segments[1]->congruence_class;
            if (a != b) {
                a = b = std::min(a, b);
                changed = true;
            }
        }
        if (!changed)
            break;
    }
    // Merging leaves gaps. If classes 1 and 3 survive, used is {1, 3}, and the position plus one
    // renumbers 3 to 2.
    std::vector<int> used;
    for (gsegment* s : segments)
        if (s->congruence_class > 0)
            used.push_back(s->congruence_class);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (gsegment* s : segments)
        if (s->congruence_class > 0)
            s->congruence_class =
                static_cast<int>(std::lower_bound(used.begin(), used.end(), s->congruence_class) - used.begin()) + 1;
}

// Only the first match is replaced, in its place. In a list sorted by kind code the replacement
// needs a code that fits there, as nothing is sorted again. The answered handle keeps the old
// object alive until the caller lets it go.
SCGObject gob_list::ReplaceElement(const gobject* old, gobject* replacement)
{
    for (SCGObject& cell : items_)
        if (cell.Get() == old) {
            SCGObject was = cell;
            cell = SCGObject(replacement);
            return was;
        }
    return SCGObject();
}

void gobject::Accept(gobjectVisitor& visitor) { visitor.Visit(*this); }
