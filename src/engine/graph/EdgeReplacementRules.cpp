// Edge replacement rules: pattern matching by backtracking over incident
// edges, and the seven rules with their derived constraints.
#include "engine/graph/EdgeReplacementRules.h"

#include <cmath>

#include "symbolic/core/AlgebraException.h"

#include "engine/graph/Edges.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kRightAngleTolerance = 1e-8;
// A derived angle sum above this is brought back by one turn.
constexpr double kAngleSumLimit = 6.0;

// Unchecked cast; callers test IsEdge first or pass pattern objects that were built as edges.
edge* E(gobject* g) { return static_cast<edge*>(g); }

// Accepts null because an edge may lack one of its ends.
bool Paired(const gobject* pattern) { return pattern && pattern->partner != nullptr; }

// The exact value of a value edge: its expression, or its number when the
// edge is purely numeric.
SymScalar SymbolicValueOf(const gobject* e)
{
    if (const auto* s = dynamic_cast<const SymEdge*>(e))
        return s->GetSymbolicValue();
    // A plain number carries no expression, so it enters the derived constraint as a real
    // constant.
    return SymScalar::ConstructReal(static_cast<const edge*>(e)->GetConstraintValue());
}

// The angle seen from vertex towards the other line, in [0, 2pi].
SymScalar OrientedAngle(const gobject* angleEdge, const gobject* from)
{
    if (const auto* s = dynamic_cast<const SymAngle*>(angleEdge))
        return s->OrientedValue(from);
    // For a numeric angle the quadrant bits are applied by hand: same_sense adds pi, and the
    // orientation bit, toggled when looking from end2, decides the sign. A value of pi/3 with
    // orientation set reads as 1.047 from end1, and from end2 as -1.047 + 6.283 = 5.236.
    const auto* g = static_cast<const gangle*>(angleEdge);
    SymScalar a = SymScalar::ConstructReal(g->value);
    if (g->quadrant & gangle::same_sense)
        a = SymAdd(a, SymPi());
    bool e = (g->quadrant & gangle::orientation) != 0;
    if (from == g->end2)
        e = !e;
    if (!e)
        a = SymNegate(a);
    const SymScalar twoPi = SymMultiply(SymScalar::ConstructInt(2), SymPi());
    // The cap guarantees that both loops end whatever the value is. Values of exactly 0 or 2pi are
    // left alone, as both comparisons are strict.
    constexpr int kMaxTurns = 8;
    for (int i = 0; i < kMaxTurns && a.GetValue() < SCReal(0.0); ++i)
        a = SymAdd(a, twoPi);
    for (int i = 0; i < kMaxTurns && a.GetValue() > SCReal(kTwoPi); ++i)
        a = SymSubtract(a, twoPi);
    return a;
}

// An angle edge whose exact value is the given multiple of pi/2.
bool IsExactly(const gobject* angleEdge, int quarterTurns)
{
    // A purely numeric angle never qualifies, however close its number is, since nothing about it
    // can be proved.
    const auto* s = dynamic_cast<const SymAngle*>(angleEdge);
    if (!s)
        return false;
    const SymScalar v = s->GetSymbolicValue();
    const double target = quarterTurns * kTwoPi / 4.0;
    // Cheap numeric filter before the symbolic work; for three quarter turns the target is 4.712.
    // Written as a negated comparison, it also rejects a NaN.
    if (!(std::fabs(v.GetValue().value - target) < kRightAngleTolerance))
        return false;
    const SymScalar ref =
        SymDivide(SymMultiply(SymScalar::ConstructInt(quarterTurns), SymPi()), SymScalar::ConstructInt(2));
    SymScalar d = SymSubtract(v, ref);
    // Closeness is not proof, so the difference from the exact multiple is expanded and must
    // vanish. If the algebra gives up, the angle counts as not exact, which costs a derivation but
    // never yields a false one.
    try {
        d.MakeUnique();
        d = d.Expand();
    } catch (const AlgebraException&) {
        return false;
    }
    return d.IsZero();
}

bool AtRightAngle(const gobject* a, const gobject* b)
{
    // Depending on the stored direction, perpendicular lines may carry pi/2 or 3pi/2, so both are
    // accepted.
    const gobject* e = a->FindEdgeOfType(b, GType::Angle);
    return e && (IsExactly(e, 1) || IsExactly(e, 3));
}
}  // namespace

bool IsRectangle(const gobject* l1, const gobject* l2, const gobject* l3, const gobject* l4)
{
    if (!l1 || !l2 || !l3 || !l4)
        return false;
    // Three right angles round the cycle force the fourth: if l1 is perpendicular to l2, l2 to l3
    // and l3 to l4, then l4 is perpendicular to l1. Requiring all four would miss figures where
    // the last angle is merely implied.
    const int n = AtRightAngle(l1, l2) + AtRightAngle(l2, l3) + AtRightAngle(l3, l4) + AtRightAngle(l4, l1);
    return n >= 3;
}

// ---- the rule base ---------------------------------------------------------------

edge_replacement_rule::edge_replacement_rule() = default;

edge_replacement_rule::~edge_replacement_rule()
{
    pattern_engine.Clear();
}

// Partner links live on the objects themselves and a failed attempt leaves the key pairing behind,
// so graph and pattern are both wiped before the next attempt. A stale link would make an object
// look already taken.
void edge_replacement_rule::ClearPartners(constraint_engine& engine)
{
    for (const SCGObject& o : engine.objects.Items())
        o->partner = nullptr;
    for (const SCGObject& o : pattern_engine.objects.Items())
        o->partner = nullptr;
    for (const SCGObject& o : pattern_objects)
        o->partner = nullptr;
}

// The candidate must be an edge, as its ends are read after the compatibility test. On success the
// key edge stays planned and its derived replacement is in the graph; on failure the counters and
// flags are as before.
bool edge_replacement_rule::TryApply(constraint_engine& engine, gobject* candidate)
{
    if (!candidate->IsCompatible(*key_edge))
        return false;
    engine_ = &engine;
    edge* k = E(key_edge.Get());
    edge* c = E(candidate);
    // The key edge may lie either way round in the graph, so the second call swaps the candidate's
    // ends. Either call, when it returns true, has already consumed the key edge, hence the undo
    // below if no replacement can be inserted.
    if (!MatchWithEnds(engine, candidate, k->end1, k->end2, c->end1, c->end2) &&
        !MatchWithEnds(engine, candidate, k->end1, k->end2, c->end2, c->end1))
        return false;
    if (InsertDerivedEdge(engine))
        return true;
    UndoKeyEdge(engine);
    return false;
}

bool edge_replacement_rule::MatchWithEnds(constraint_engine& engine, gobject* candidate, gobject* r, gobject* s,
                                          gobject* x, gobject* y)
{
    if (!x || !y || !r || !s || !x->IsCompatible(*r) || !y->IsCompatible(*s))
        return false;
    ClearPartners(engine);
    // The key edge and both its ends are paired up front, which gives MatchRest fixed points from
    // which to grow the match.
    key_edge->partner = candidate;
    candidate->partner = key_edge.Get();
    r->partner = x;
    x->partner = r;
    s->partner = y;
    y->partner = s;
    if (!MatchRest(0) || !CheckMatch())
        return false;
    matched_key_ = candidate;
    // Consuming must come before ReleaseKeyEnds, which asks whether an end can be constructed now
    // that the key edge no longer weighs on it.
    ConsumeKeyEdge(engine);
    if (!ReleaseKeyEnds()) {
        UndoKeyEdge(engine);
        return false;
    }
    return true;
}

// Quick necessary test before pairing: pattern ends already paired must reappear at g, and g needs
// enough unpaired ends for the rest. If the pattern's line is paired but its point is free, an
// incidence on that line is refused once its own point is taken. Whether the free ends fit by type
// is left to TryPair.
bool edge_replacement_rule::CanMatch(const gobject* g, const gobject* e) const
{
    if (!g->IsCompatible(*e))
        return false;
    const edge* ge = static_cast<const edge*>(g);
    const edge* pe = static_cast<const edge*>(e);
    int freeG = 0, freeE = 0;
    for (const gobject* end : {pe->end1, pe->end2}) {
        if (!end)
            continue;
        if (end->partner) {
            if (end->partner != ge->end1 && end->partner != ge->end2)
                return false;
        } else {
            ++freeE;
        }
    }
    for (const gobject* end : {ge->end1, ge->end2})
        if (end && !end->partner)
            ++freeG;
    return freeG >= freeE;
}

// Pairs the edges first and then any free ends, recording in newly only those ends paired here. On
// failure the partial pairing stays in place, and the caller must pass the same list to Unpair.
bool edge_replacement_rule::TryPair(gobject* e, gobject* g, std::vector<gobject*>& newly)
{
    e->partner = g;
    g->partner = e;
    edge* pe = E(e);
    edge* ge = E(g);
    for (gobject* end : {pe->end1, pe->end2}) {
        if (!end || end->partner)
            continue;
        gobject* pick = nullptr;
        if (ge->end1 && !ge->end1->partner && ge->end1->IsCompatible(*end))
            pick = ge->end1;
        else if (ge->end2 && !ge->end2->partner && ge->end2->IsCompatible(*end))
            pick = ge->end2;
        if (!pick)
            return false;
        end->partner = pick;
        pick->partner = end;
        newly.push_back(end);
    }
    return true;
}

// Ends paired at an outer level are absent from newly and keep their partners, which is what makes
// the backtracking correct.
void edge_replacement_rule::Unpair(gobject* e, gobject* g, const std::vector<gobject*>& newly)
{
    e->partner = nullptr;
    g->partner = nullptr;
    for (gobject* p : newly) {
        // The graph side is cleared first, because it can be reached only through the link that
        // the next statement removes.
        if (p->partner)
            p->partner->partner = nullptr;
        p->partner = nullptr;
    }
}

bool edge_replacement_rule::MatchRest(int depth)
{
    // Each level pairs one more pattern edge, so the depth never exceeds
    // the pattern's size.
    if (depth > static_cast<int>(pattern_objects.size()))
        return false;
    // The unpaired pattern edge with the most paired ends goes next, as it has the fewest possible
    // counterparts. Starting best at -1 lets an edge with no paired end be chosen too.
    gobject* chosen = nullptr;
    int best = -1;
    for (const SCGObject& o : pattern_objects) {
        if (!o->IsEdge() || o->partner)
            continue;
        const edge* pe = E(o.Get());
        const int n = Paired(pe->end1) + Paired(pe->end2);
        if (n > best) {
            best = n;
            chosen = o.Get();
        }
    }
    // No unpaired edge is left, so the pattern is complete and every pattern edge has a partner
    // that MakeDerivedEdge can use.
    if (!chosen)
        return true;
    edge* pe = E(chosen);
    std::vector<SCGObject> candidates;
    // With one end fixed, only edges at that end's partner can fit, so the search stays local; the
    // whole graph is scanned just for a pattern edge with no paired end.
    if (Paired(pe->end1) || Paired(pe->end2)) {
        const gobject* from = Paired(pe->end1) ? pe->end1->partner : pe->end2->partner;
        if (from->incident_edges)
            candidates = from->incident_edges->Items();
    } else {
        candidates = engine_->objects.Items();
    }
    for (const SCGObject& c : candidates) {
        gobject* g = c.Get();
        // Removed or switched-off constraints give no consequences.
        if (!g->IsEdge() || !g->IsActive() || g->partner || chosen->partner || !CanMatch(g, chosen))
            continue;
        std::vector<gobject*> newly;
        // If TryPair fails, the recursion is skipped, and Unpair then clears the partial pairing
        // just as it does after a dead end deeper down.
        if (TryPair(chosen, g, newly) && MatchRest(depth + 1))
            return true;
        Unpair(chosen, g, newly);
    }
    return false;
}

// Marks the key edge as used and takes its equations off both ends, as though the constraint were
// gone. The released marks are reset here so that a later undo reverts only what this attempt
// releases.
void edge_replacement_rule::ConsumeKeyEdge(constraint_engine&)
{
    edge* g = E(matched_key_);
    g->SetFlag(PlanFlag::planned, true);
    const int q = g->Equations();
    if (g->end1)
        g->end1->open_equations -= q;
    if (g->end2)
        g->end2->open_equations -= q;
    released1 = released2 = 0;
    AfterConsume();
}

// Exact mirror of ConsumeKeyEdge and ReleaseKeyEnds; any change to the counting there has to be
// repeated here, or open_equations drifts with every failed attempt.
void edge_replacement_rule::UndoKeyEdge(constraint_engine&)
{
    edge* g = E(matched_key_);
    if (!g)
        return;
    g->SetFlag(PlanFlag::planned, false);
    const int q = g->Equations();
    if (g->end1)
        g->end1->open_equations += q;
    if (g->end2)
        g->end2->open_equations += q;
    // The ends are looked up through the pattern, so the partners must still stand when this runs;
    // ClearPartners may only follow it.
    gobject* ends[2] = {Matched(E(key_edge.Get())->end1), Matched(E(key_edge.Get())->end2)};
    std::uint8_t* rel[2] = {&released1, &released2};
    for (int i = 0; i < 2; ++i)
        if (*rel[i] && ends[i]) {
            ends[i]->SetHold(HoldFlag::held, true);
            ends[i]->open_equations += 2;
            *rel[i] = 0;
        }
}

bool edge_replacement_rule::ReleaseKeyEnds()
{
    bool any = false;
    gobject* ends[2] = {Matched(E(key_edge.Get())->end1), Matched(E(key_edge.Get())->end2)};
    std::uint8_t* rel[2] = {&released1, &released2};
    for (int i = 0; i < 2; ++i) {
        gobject* v = ends[i];
        // An end belonging to the derived pair is about to receive the new edge, so it is not the
        // figure to be freed. In the collinear rule the key joins P and B and the pair is A and B,
        // which leaves only P to be tested.
        if (!v || v == Matched(pair1) || v == Matched(pair2))
            continue;
        // A hold is counted as two open equations, so lifting it takes two off and restoring it
        // adds two back.
        if (v->IsHeld()) {
            v->SetHold(HoldFlag::held, false);
            v->open_equations -= 2;
            *rel[i] = 1;
        }
        // The replacement is worthwhile only if some key end can now be constructed; an end that
        // still cannot gets its hold back at once.
        if (v->GetConstruction(nullptr, false)) {
            any = true;
        } else if (*rel[i]) {
            v->SetHold(HoldFlag::held, true);
            v->open_equations += 2;
            *rel[i] = 0;
        }
    }
    return any;
}

bool edge_replacement_rule::InsertDerivedEdge(constraint_engine& engine)
{
    // Cleared first so that a rule which makes nothing is not credited with the edge of an earlier
    // attempt.
    derived_edge = SCGObject();
    if (!MakeDerivedEdge())
        return false;
    // A rule may succeed without a replacement edge; consuming the key edge is then its whole
    // effect.
    if (!derived_edge)
        return true;
    // A derived edge that duplicates one the graph has is refused: the
    // attempt fails rather than leave an unplaced figure behind.
    if (!engine.AddObject(derived_edge.Get(), true))
        return false;
    edge* d = E(derived_edge.Get());
    // The derived edge is marked temporary, and its equations are added to its ends, balancing
    // what ConsumeKeyEdge took off the key edge's ends.
    d->temporary = 1;
    const int q = d->Equations();
    if (d->end1)
        d->end1->open_equations += q;
    if (d->end2)
        d->end2->open_equations += q;
    return true;
}

bool edge_replacement_rule::CheckMatch()
{
    if (!pair1 || !pair2)
        return true;
    const gobject* a = Matched(pair1);
    const gobject* b = Matched(pair2);
    // Both figures must still be unplanned for a new constraint between them to be of use, and
    // figures already joined are left alone.
    return a && b && !a->Has(PlanFlag::planned) && !b->Has(PlanFlag::planned) && !a->IsJoinedTo(b);
}

// ---- 1: centre-to-rim distance --------------------------------------------------

replace_dist_between_center_and_circumference_point::replace_dist_between_center_and_circumference_point()
{
    k_ = Pattern(new gbasic_circle(s_circle(s_point(0.0, 0.0), SCReal(1.0))));
    auto* p1 = Pattern(new gpoint());
    auto* p2 = Pattern(new gpoint());
    distance_ = Pattern(new gdistance(p1, p2, SCReal(0.0)));
    Pattern(new gconcentric(p1, k_));
    Pattern(new gincidence(p2, k_));
    SetKey(distance_);
    // Only one figure is named, because the replacement is a radius on the circle alone. The base
    // CheckMatch would accept any match in that case, which is why this rule replaces it.
    SetPair(k_, nullptr);
}

bool replace_dist_between_center_and_circumference_point::CheckMatch()
{
    const gobject* k = Matched(k_);
    if (!k || k->Has(PlanFlag::planned))
        return false;
    // A circle of fixed radius (a basic circle) already has its radius: a
    // second value from the distance would over-determine it, not derive it.
    if (k->HasShape(ShapeFlag::fixed_radius))
        return false;
    // An active radius edge already determines the circle, so a second one would over-determine it
    // in the same way.
    if (const auto* list = k->IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->IsActive() && e->GetTypeId() == GType::Radius)
                return false;
    return true;
}

bool replace_dist_between_center_and_circumference_point::MakeDerivedEdge()
{
    const auto* d = static_cast<const gdistance*>(Matched(distance_));
    derived_edge = SCGObject(new gradius(Matched(k_), d->value));
    return true;
}

bool sym_replace_dist_between_center_and_circumference_point::MakeDerivedEdge()
{
    const gobject* d = Matched(distance_);
    // Keeps the distance as an expression: a centre-to-rim distance of a + 1 becomes the radius a
    // + 1, with its number alongside.
    const SymScalar v = SymbolicValueOf(d);
    derived_edge = SCGObject(new SymRadius(Matched(k_), v, v.GetValue()));
    return true;
}

// ---- 2: point-like circle on a line ------------------------------------------------

c_concentric_incidentl_rule::c_concentric_incidentl_rule()
{
    k_ = Pattern(new gbasic_circle());
    auto* p = Pattern(new gpoint());
    auto* l = Pattern(new gline());
    SetKey(Pattern(new gincidence(k_, l)));
    Pattern(new gconcentric(k_, p));
    // The pair is the centre point and the line, so the circle is the end of the key edge that has
    // to become constructible.
    SetPair(p, l);
}

bool c_concentric_incidentl_rule::CheckMatch()
{
    const gobject* k = Matched(k_);
    // On top of the base test of the pair, the circle must have a fixed radius.
    return edge_replacement_rule::CheckMatch() && k && k->HasShape(ShapeFlag::fixed_radius);
}

bool c_concentric_incidentl_rule::MakeDerivedEdge()
{
    derived_edge = SCGObject(new SymIncidence(Matched(pair1), Matched(pair2)));
    return true;
}

// ---- 3: collinear distances ------------------------------------------------------

p_dp_dp_online_replacement_rule::p_dp_dp_online_replacement_rule()
{
    a_ = Pattern(new gpoint());
    p_ = Pattern(new gpoint());
    b_ = Pattern(new gpoint());
    auto* l = Pattern(new gline());
    Pattern(new gincidence(a_, l));
    Pattern(new gincidence(p_, l));
    Pattern(new gincidence(b_, l));
    ap_ = Pattern(new gdistance(a_, p_, SCReal(0.0)));
    pb_ = Pattern(new gdistance(p_, b_, SCReal(0.0)));
    // The key is PB and the pair is A and B, so P drops out and a direct distance AB takes its
    // place.
    SetKey(pb_);
    SetPair(a_, b_);
}

bool p_dp_dp_online_replacement_rule::MakeDerivedEdge()
{
    const SymScalar a = SymbolicValueOf(Matched(ap_));
    const SymScalar b = SymbolicValueOf(Matched(pb_));
    const s_point A = Matched(a_)->as_point();
    const s_point P = Matched(p_)->as_point();
    const s_point B = Matched(b_)->as_point();
    SymScalar v;
    // The current positions choose the sign, while the value stays exact. On a number line with A
    // = 0: P = 3, B = 5 gives 3 + 2 = 5; P = 5, B = 3 gives 5 - 2 = 3; P = -2, B = 3 gives 5 - 2 =
    // 3 through the last branch.
    if (s_vector::Dot(P - A, B - P) > SCReal(0.0))
        v = SymAdd(a, b);
    else if (s_vector::Dot(B - A, P - A) > SCReal(0.0))
        v = SymSubtract(a, b);
    else
        v = SymSubtract(b, a);
    derived_edge = SCGObject(new SymDistance(Matched(a_), Matched(b_), v, v.GetValue(), false));
    return true;
}

// ---- 4: angle sum ----------------------------------------------------------------

line_angle_angle_replacement_rule::line_angle_angle_replacement_rule()
{
    l0_ = Pattern(new gline());
    l1_ = Pattern(new gline());
    l2_ = Pattern(new gline());
    a01_ = Pattern(new gangle(l0_, l1_, SCReal(0.0), 1, 1));
    a02_ = Pattern(new gangle(l0_, l2_, SCReal(0.0), 1, 1));
    // The angle between l0 and l2 is consumed, so l0 is the line to be freed, and l1 and l2 get a
    // direct angle.
    SetKey(a02_);
    SetPair(l1_, l2_);
}

bool line_angle_angle_replacement_rule::CheckMatch()
{
    // A planned angle has already been used in the construction, and deriving from it would count
    // the same constraint twice.
    return edge_replacement_rule::CheckMatch() && !Matched(a01_)->Has(PlanFlag::planned) &&
           !Matched(a02_)->Has(PlanFlag::planned);
}

bool line_angle_angle_replacement_rule::MakeDerivedEdge()
{
    // Read from l1 to l0 and then from l0 to l2, the two angles add up to the turn from l1 to l2.
    // 1.0 + 1.5 stays 2.5, while 5.0 + 2.0 = 7.0 loses a turn and becomes about 0.717.
    const SymScalar a = OrientedAngle(Matched(a01_), Matched(l1_));
    const SymScalar b = OrientedAngle(Matched(a02_), Matched(l0_));
    SymScalar v = SymAdd(a, b);
    if (v.GetValue() > SCReal(kAngleSumLimit))
        v = SymSubtract(v, SymMultiply(SymScalar::ConstructInt(2), SymPi()));
    auto* d = new SymAngle(Matched(l1_), Matched(l2_), FlaggedSymScalar(v, 0));
    // Orientation alone means that the value is read from the first line, l1, with no half turn
    // added, which matches how the sum was formed.
    d->quadrant = gangle::orientation;
    derived_edge = SCGObject(d);
    return true;
}

// ---- 5: rectangle ----------------------------------------------------------------

rectangle_side_length_replacement_rule::rectangle_side_length_replacement_rule()
{
    gobject* p[4];
    for (auto& q : p)
        q = Pattern(new gpoint());
    for (auto& l : l_)
        l = Pattern(new gline());
    // Corner i joins lines i-1 and i (L4 before L1 at P1).
    Pattern(new gincidence(p[0], l_[3]));
    Pattern(new gincidence(p[0], l_[0]));
    Pattern(new gincidence(p[1], l_[0]));
    Pattern(new gincidence(p[1], l_[1]));
    Pattern(new gincidence(p[2], l_[1]));
    Pattern(new gincidence(p[2], l_[2]));
    Pattern(new gincidence(p[3], l_[2]));
    Pattern(new gincidence(p[3], l_[3]));
    d12_ = Pattern(new gdistance(p[0], p[1], SCReal(0.0)));
    SetKey(d12_);
    // The side opposite P1P2 runs between the third and fourth corners, and it receives the same
    // length.
    p3_ = p[2];
    p4_ = p[3];
    SetPair(p3_, p4_);
}

bool rectangle_side_length_replacement_rule::CheckMatch()
{
    // The pattern holds incidences and one distance only; the right angles are checked here, after
    // the cheaper base test, since proving them takes symbolic expansion.
    return edge_replacement_rule::CheckMatch() &&
           IsRectangle(Matched(l_[0]), Matched(l_[1]), Matched(l_[2]), Matched(l_[3]));
}

bool rectangle_side_length_replacement_rule::MakeDerivedEdge()
{
    const SymScalar v = SymbolicValueOf(Matched(d12_));
    derived_edge = SCGObject(new SymDistance(Matched(p3_), Matched(p4_), v, v.GetValue(), false));
    return true;
}

// ---- 6: a line through two adjacent n-gon corners ------------------------------

l_through_two_ngon_points_rule::l_through_two_ngon_points_rule()
{
    l_ = Pattern(new gline());
    auto* a = Pattern(new gpoint());
    auto* b = Pattern(new gpoint());
    // The pattern n-gon's own defining points stay outside the pattern.
    g_ = Pattern(new gngon(new gpoint(), new gpoint(), 3));
    // The key is the incidence of the first corner, so that corner is the end to be freed, while
    // the line gets tied to the n-gon itself.
    SetKey(Pattern(new gincidence(a, l_)));
    Pattern(new gincidence(b, l_));
    ca_ = Pattern(new gngon_point(a, g_, 0));
    cb_ = Pattern(new gngon_point(b, g_, 1));
    SetPair(l_, g_);
}

bool l_through_two_ngon_points_rule::CheckMatch()
{
    if (!edge_replacement_rule::CheckMatch())
        return false;
    const auto* a = static_cast<const gngon_point*>(Matched(ca_));
    const auto* b = static_cast<const gngon_point*>(Matched(cb_));
    // The indices come from the matched corner edges, not from the 0 and 1 in the pattern, and may
    // be in either order: corners 2 and 3 pass, corners 1 and 3 do not.
    return std::abs(a->index - b->index) == 1;
}

bool l_through_two_ngon_points_rule::MakeDerivedEdge()
{
    const auto* a = static_cast<const gngon_point*>(Matched(ca_));
    const auto* b = static_cast<const gngon_point*>(Matched(cb_));
    // Both corner indices go into the new edge, so it records which side of the n-gon the line
    // carries.
    derived_edge = SCGObject(new gngon_side(Matched(l_), Matched(g_), a->index, b->index));
    return true;
}

// ---- 7: two lines through the same two points ----------------------------------

angle_to_same_line_replacement_rule::angle_to_same_line_replacement_rule()
{
    auto* p = Pattern(new gpoint());
    auto* q = Pattern(new gpoint());
    l1_ = Pattern(new gline());
    l2_ = Pattern(new gline());
    m_ = Pattern(new gline());
    Pattern(new gincidence(p, l1_));
    Pattern(new gincidence(p, l2_));
    Pattern(new gincidence(q, l1_));
    Pattern(new gincidence(q, l2_));
    angle_ = Pattern(new gangle(m_, l1_, SCReal(0.0), 1, 1));
    SetKey(angle_);
    // Both lines pass through the same two points and thus coincide, so an angle given to l1 can
    // be carried by l2, which frees l1.
    SetPair(l2_, m_);
}

bool angle_to_same_line_replacement_rule::MakeDerivedEdge()
{
    // The angle is read from l1 towards m, the same sense in which the new edge runs from l2 to m.
    const SymScalar v = OrientedAngle(Matched(angle_), Matched(l1_));
    auto* d = new SymAngle(Matched(l2_), Matched(m_), FlaggedSymScalar(v, 0));
    const s_line a = Matched(l1_)->as_line();
    const s_line b = Matched(l2_)->as_line();
    // Coinciding lines may still point opposite ways, which shows in their normals. The same_sense
    // bit then adds the half turn: 1.0 from l1 to m becomes 1.0 + pi, about 4.14, from l2 to m.
    const bool opposite = s_vector::Dot(a.GetNormal(), b.GetNormal()) < SCReal(0.0);
    d->quadrant = gangle::orientation | (opposite ? gangle::same_sense : 0);
    derived_edge = SCGObject(d);
    return true;
}

// ---- the replacer ------------------------------------------------------------------

SymbolicEdgeReplacer::SymbolicEdgeReplacer() : rules(new std::unique_ptr<edge_replacement_rule>[7])
{
    // The index is the priority: ApplyRules tries the rules in this order on each edge and stops
    // at the first that succeeds.
    rules[0] = std::make_unique<sym_replace_dist_between_center_and_circumference_point>();
    rules[1] = std::make_unique<c_concentric_incidentl_rule>();
    rules[2] = std::make_unique<p_dp_dp_online_replacement_rule>();
    rules[3] = std::make_unique<line_angle_angle_replacement_rule>();
    rules[4] = std::make_unique<rectangle_side_length_replacement_rule>();
    rules[5] = std::make_unique<l_through_two_ngon_points_rule>();
    rules[6] = std::make_unique<angle_to_same_line_replacement_rule>();
}

bool SymbolicEdgeReplacer::ApplyRules(constraint_engine& engine)
{
    // The walk covers the objects there were when it began: an attempt only
    // appends (a derived edge) and the walk ends at the first success, so
    // indexing the live list, re-read after every attempt, sees them all
    // without copying it on every planning pass.
    const std::size_t initial = engine.objects.Size();
    for (std::size_t k = 0; k < initial; ++k) {
        // The list is indexed afresh on each pass because adding a derived edge may reallocate it,
        // which would invalidate an iterator or reference kept across attempts.
        gobject* o = engine.objects.Items()[k].Get();
        // Planned edges are skipped because they are already used, whether by the construction or
        // as the key of an earlier replacement.
        if (!o->IsActive() || !o->IsEdge() || o->Has(PlanFlag::planned))
            continue;
        for (int i = 0; i < count; ++i)
            if (rules[i]->TryApply(engine, o))
                return o->Has(PlanFlag::planned);
    }
    return false;
}
