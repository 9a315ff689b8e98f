/*
 * Picks and runs the steps that give the angle engine's vertices their exact angles. The
 * GetConstruction methods choose a step from the number of open equations and from the single open
 * edge or the part already planned. A step that has a Prepare needs it run first: it reads numeric
 * vectors to settle a sign or half turn, which ComputeAngle then applies in exact arithmetic. The
 * vertices a step reads must already hold their values, and an algebra failure ends in a fresh
 * parameter, so later steps still find one.
 */
#include "engine/graph/AngleSteps.h"

#include <cmath>

#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symgeom/SymBaseVector.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/core/AlgebraException.h"

namespace {

AEVertex* Vertex(const SCGObject& o) { return static_cast<AEVertex*>(o.Get()); }
AESegment* Segment(const SCGObject& o) { return static_cast<AESegment*>(o.Get()); }

SymScalar HalfPi() { return SymDivide(SymPi(), SymScalar::ConstructInt(2)); }
SymScalar TwoPi() { return SymMultiply(SymScalar::ConstructInt(2), SymPi()); }

// The value, plus pi when the flip is -1.
SymScalar Flipped(const SymScalar& v, int flip) { return flip == -1 ? SymAdd(v, SymPi()) : v; }

// Which edge comes back is definite only when exactly one is open, so callers test open_equations
// first. The result stays null if OpenEdges writes none.
const edge* FirstOpenEdge(const gobject& v)
{
    const gobject* e = nullptr;
    v.OpenEdges(&e, 1);
    return static_cast<const edge*>(e);
}

// At most this many turns by 2pi bring a value into [0, 2pi]; a value that
// needs more is left where it is.
constexpr int kMaxTurns = 64;

}  // namespace

// ---- choice of step ----------------------------------------------------------------

bool AEVertex::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    auto* self = const_cast<AEVertex*>(this);
    if (open_equations == 0) {
        if (make)
            *out = std::make_unique<AENullConstruction>(manager, self);
        return true;
    }
    if (open_equations != 1)
        return false;
    const edge* e = FirstOpenEdge(*this);
    if (!e)
        return false;
    auto* me = const_cast<edge*>(e);
    switch (e->GetConstructionKindCode()) {
    case GKind::Angle:
        // ComputeAngle later downcasts this edge without a check, so an edge of this kind that is
        // not a SymAngle is refused here.
        if (!dynamic_cast<const SymAngle*>(e))
            return false;
        if (make)
            *out = std::make_unique<AEConstructFromAngle>(manager, self, me);
        return true;
    case GKind::Direction:
        if (!dynamic_cast<const SymDirection*>(e))
            return false;
        if (make)
            *out = std::make_unique<AEConstructFromDirection>(manager, self, me);
        return true;
    case AEType::SameDirectionKind:
        if (make)
            *out = std::make_unique<AEConstructFromSameDirection>(manager, self, me);
        return true;
    default:
        return false;
    }
}

namespace {

// The one part a relation computes: its own step keeps that value.
bool TakesNullStep(const gobject& v)
{
    // Such a part has one open dependency edge that ends at it. AEVertex::GetConstruction has no
    // case for that kind and would refuse the part, while an AENullConstruction would overwrite
    // the relation's result with a fresh parameter.
    if (v.open_equations != 1)
        return false;
    const edge* e = FirstOpenEdge(v);
    return e && e->GetConstructionKindCode() == GKind::Dependency && e->end2 == &v;
}

}  // namespace

bool AELine::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (TakesNullStep(*this)) {
        if (make)
            *out = std::make_unique<null_construction>(const_cast<AELine*>(this));
        return true;
    }
    return AEVertex::GetConstruction(out, make);
}

bool AESegment::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (TakesNullStep(*this)) {
        if (make)
            *out = std::make_unique<null_construction>(const_cast<AESegment*>(this));
        return true;
    }
    return AEVertex::GetConstruction(out, make);
}

bool AEIsosceles::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    // The unsigned cast turns a negative count into a huge one, so -1 is refused along with 3 and
    // above.
    if (static_cast<std::uint32_t>(open_equations) > 2)
        return false;
    if (make) {
        // The leg already planned becomes the target and the other two parts its sources; with
        // neither leg planned, the base is computed.
        if (Leg1()->Has(PlanFlag::planned))
            *out = std::make_unique<AEConstructIsoscelesSide>(manager, Leg2(), Base(), Leg1());
        else if (Leg2()->Has(PlanFlag::planned))
            *out = std::make_unique<AEConstructIsoscelesSide>(manager, Leg1(), Base(), Leg2());
        else
            *out = std::make_unique<AEConstructIsoscelesBase>(manager, Leg1(), Leg2(), Base());
    }
    return true;
}

bool AEBisector::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (static_cast<std::uint32_t>(open_equations) > 2)
        return false;
    if (make) {
        auto* line1 = static_cast<AEVertex*>(Part(0));
        auto* line2 = static_cast<AEVertex*>(Part(1));
        auto* bisector = static_cast<AEVertex*>(Part(2));
        if (line1->Has(PlanFlag::planned))
            *out = std::make_unique<AEConstructBisectorEndline>(manager, line2, bisector, line1, sign_line1_line2,
                                                                sign_line2_bisector);
        else if (line2->Has(PlanFlag::planned))
            *out = std::make_unique<AEConstructBisectorEndline>(manager, line1, bisector, line2, sign_line1_line2,
                                                                sign_line1_bisector);
        else
            *out = std::make_unique<AEConstructBisectorMidline>(manager, line1, line2, bisector, sign_line2_bisector,
                                                                sign_line1_bisector);
    }
    return true;
}

// ---- steps -------------------------------------------------------------------------

void AEStep::Compute()
{
    // Only algebra failures are absorbed here; any other exception passes through to the caller.
    try {
        ComputeAngle();
    } catch (const AlgebraException&) {
        AssignFreshParameter();
    }
}

void AEStep::AssignFreshParameter()
{
    AEVertex* t = Target();
    // The parameter starts at the angle the target has in the figure now, so later numeric tests,
    // such as those in AssignLineAngle, work on a value that matches the drawing.
    const SCReal alpha = s_vector::GetAngle(t->as_vector());
    SymScalar p = GetManager()->NewAngleParameter(alpha);
    t->SetValue(p);
    if (t->fresh_parameters)
        t->fresh_parameters->push_back(p);
}

void AssignLineAngle(AEVertex& vertex, const SymScalar& t)
{
    // A line fixes t only modulo pi, so the numeric direction decides the half turn. With t = -0.5
    // and a vertex pointing near 2.64, the dot product is negative and the value becomes pi - 0.5,
    // about 2.64. If the vertex points near -0.5, the last loop adds 2pi instead, giving about
    // 5.78. Doubles only choose the turns; the stored value is built from symbolic terms.
    const s_vector d = vertex.as_vector();
    const double x = t.GetValue().value;
    const s_vector u(std::cos(x), std::sin(x));
    SymScalar value = t;
    if (SCRealLess(s_vector::Dot(d, u), SCReal(0.0)))
        value = x < 0 ? SymAdd(t, SymPi()) : SymSubtract(t, SymPi());
    for (int i = 0; i < kMaxTurns && SCRealGreater(value.GetValue(), SCReal(6.283185307179586)); ++i)
        value = SymSubtract(value, TwoPi());
    for (int i = 0; i < kMaxTurns && SCRealLess(value.GetValue(), SCReal(0.0)); ++i)
        value = SymAdd(value, TwoPi());
    vertex.SetValue(value);
}

AEConstructFromAngle::AEConstructFromAngle(SymbolicVariableManager* m, AEVertex* t, gobject* angleEdge)
    : AEStep(m, t), angle_edge(angleEdge), source(static_cast<edge*>(angleEdge)->GetOtherEnd(t))
{
}

void AEConstructFromAngle::Prepare()
{
    const auto* e = static_cast<const SymAngle*>(angle_edge.Get());
    // With the orientation bit set, adding the edge's angle leads from end1 to end2. A target at
    // end1 runs the relation backwards, hence the inversion.
    sense = (e->quadrant & gangle::orientation) ? 1 : 0;
    if (target.Get() == e->end1)
        sense = 1 - sense;
}

void AEConstructFromAngle::ComputeAngle()
{
    const auto* e = static_cast<const SymAngle*>(angle_edge.Get());
    SymScalar t = e->GetSymbolicValue();
    // The half turn comes before the negation: an edge angle of pi/3 with same_sense set and sense
    // 0 gives the source's value minus 4pi/3.
    if (e->quadrant & gangle::same_sense)
        t = SymAdd(t, SymPi());
    if (sense == 0)
        t = SymNegate(t);
    Target()->SetValue(SymAdd(t, Vertex(source)->value));
}

void AEConstructFromDirection::Prepare()
{
    // The target is compared with the edge's normal because ComputeAngle also takes the angle of a
    // perpendicular.
    const s_vector n = direction_edge->as_vector().UnitNormal();
    sign = SCRealGreater(s_vector::Dot(n, target->as_vector()), SCReal(0.0)) ? 1 : -1;
}

void AEConstructFromDirection::ComputeAngle()
{
    const auto* e = static_cast<const SymDirection*>(direction_edge.Get());
    SymVector v = e->IsSlopeMode()
                      ? SymVector::ConstructXY(SymScalar::ConstructInt(1), e->GetSymbolicValue(), false)
                      : SymVector::ConstructAdopt(
                            std::make_unique<SymPolarVector>(SymScalar::ConstructInt(1), e->GetSymbolicValue()));
    if (e->reversed)
        v = v.Negated();
    SymScalar t = v.Perpendicular().GetAngle();
    if (sign <= 0)
        t = SymAdd(t, SymPi());
    Target()->SetValue(t);
}

AEConstructFromSameDirection::AEConstructFromSameDirection(SymbolicVariableManager* m, AEVertex* t,
                                                           gobject* sameDirection)
    : AEStep(m, t),
      perpendicular(static_cast<AESameDirection*>(sameDirection)->relation_kind == 1 ? 1 : 0),
      source(static_cast<edge*>(sameDirection)->GetOtherEnd(t))
{
}

void AEConstructFromSameDirection::Prepare()
{
    s_vector d = source->as_vector();
    if (perpendicular)
        d = d.UnitNormal();
    opposite = SCRealLess(s_vector::Dot(d, target->as_vector()), SCReal(0.0)) ? 1 : 0;
}

void AEConstructFromSameDirection::ComputeAngle()
{
    SymScalar t = Vertex(source)->value;
    // For a source at 0.3 the result is 0.3 + pi/2, about 1.87, or with opposite set 0.3 - pi/2,
    // about -1.27, which is stored without being brought into [0, 2pi].
    if (perpendicular)
        t = opposite ? SymSubtract(t, HalfPi()) : SymAdd(t, HalfPi());
    else if (opposite)
        t = SymAdd(t, SymPi());
    Target()->SetValue(t);
}

void AEConstructBisectorMidline::ComputeAngle()
{
    // Only the parity of the flips matters. Angles 0.2 and 0.6 give 0.4; one flip, on either line,
    // gives 0.4 + pi/2, the other bisector, and two give 0.4 + pi, the same line. AssignLineAngle
    // can undo a half turn but not a quarter turn.
    const SymScalar a = Flipped(Vertex(first)->value, first_flip);
    const SymScalar b = Flipped(Vertex(second)->value, second_flip);
    AssignLineAngle(*Target(), SymDivide(SymAdd(a, b), SymScalar::ConstructInt(2)));
}

void AEConstructBisectorEndline::ComputeAngle()
{
    // Solves a + b = 2m for the other line: 0.2 and a bisector at 0.4 give 0.6. The flips shift
    // this by whole multiples of pi, which AssignLineAngle settles.
    const SymScalar a = Flipped(Vertex(source)->value, source_flip);
    const SymScalar m = Flipped(Vertex(bisector)->value, bisector_flip);
    AssignLineAngle(*Target(), SymSubtract(SymMultiply(SymScalar::ConstructInt(2), m), a));
}

void AEConstructIsoscelesBase::ComputeAngle()
{
    // Both legs are read outward from the apex, since reversing one would move the half-sum by a
    // quarter turn. Rays at 0 and pi/2 put the axis at pi/4 and the base, perpendicular to it, at
    // 3pi/4.
    gobject* apex = Segment(leg1)->CommonPoint(*Segment(leg2));
    const SymScalar a1 = Segment(leg1)->RayAngle(apex);
    const SymScalar a2 = Segment(leg2)->RayAngle(apex);
    AssignLineAngle(*Target(), SymAdd(SymDivide(SymAdd(a1, a2), SymScalar::ConstructInt(2)), HalfPi()));
}

void AEConstructIsoscelesSide::ComputeAngle()
{
    // Equal base angles make the wanted leg parallel to the other leg mirrored in the base. From
    // their common end, a base at 0 and a leg at pi/3 give -pi/3, which AssignLineAngle turns to
    // 2pi/3 or 5pi/3 to suit the vertex.
    gobject* end = Segment(other_leg)->CommonPoint(*Segment(base));
    const SymScalar b = Segment(other_leg)->RayAngle(end);
    const SymScalar s = Segment(base)->RayAngle(end);
    AssignLineAngle(*Target(), SymSubtract(SymMultiply(SymScalar::ConstructInt(2), s), b));
}
