// Helpers shared by the symbolic construction steps.
#include "engine/symconstruct/ConstructionHelpers.h"

#include "engine/graph/EngineServices.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/Vertices.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/IncidentEdgeWalk.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symgeom/SymBaseVector.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"

#include <cmath>
#include <utility>

namespace {

// A point counts as round too, so points and circles share the centre distance formulas; code that
// needs a real circle tests the shape kind again.
bool IsCircleLike(const gobject* o)
{
    const int kind = o != nullptr ? o->GetShapeKind() : 0;
    return kind == GType::Circle || kind == GType::Point;
}

bool IsLineLike(const gobject* o)
{
    const int kind = o != nullptr ? o->GetShapeKind() : 0;
    return kind == GType::Line || kind == GType::Segment;
}

SymScalar RadiusOf(const gobject* o)
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(o);
    // An object without a symbolic part contributes radius 0, so the distance formulas fall back
    // to their remaining terms.
    return part != nullptr ? part->GetSymRadius() : SymScalar::ConstructInt(0);
}

SymScalar NegatedIf(bool negate, const SymScalar& x) { return negate ? SymNegate(x) : x; }

// r1 + r2, or the larger minus the smaller by their cached values.
SymScalar TouchingDistance(const SymScalar& r1, const SymScalar& r2, int branch)
{
    // Radii 5 and 2 give 7 for branch 0 and 3 for branch 1.
    if (branch < 1)
        return SymAdd(r1, r2);
    // The cached values decide the order once, while the expression is built. The expression holds
    // no comparison, so it keeps this order if the radii change later.
    return SCRealGreater(r2.GetValue(), r1.GetValue()) ? SymSubtract(r2, r1) : SymSubtract(r1, r2);
}

}  // namespace

FigureVariableManager* FigureManagerOf(const SymConstruction& step)
{
    // The cast gives null when the step's manager is of another type, so callers must test the
    // result.
    return dynamic_cast<FigureVariableManager*>(step.GetManager());
}

void RegisterStepOutput(const SymConstruction& step, const SCGObject& output)
{
    if (FigureVariableManager* manager = FigureManagerOf(step))
        RegisterOutputEdges(*manager, output.Get());
}

void RegisterOutputEdges(FigureVariableManager& manager, gobject* output)
{
    const SCGObject keep(output);
    for (const SCGObject& e : ActiveIncidentEdges(output)) {
        if (!e->Has(PlanFlag::planned))
            continue;
        const gobject* other = static_cast<const edge*>(e.Get())->GetOtherEnd(output);
        // An edge to an unsolved object is left alone here. It passes the same test when that
        // object is registered as an output, provided this one carries symbolic_done by then.
        if (other == nullptr || other->Has(PlanFlag::symbolic_done))
            manager.AddKnownRelation(e.Get());
    }
}

SymScalar SignedEdgeValue(const FigureVariableManager& manager, const gobject* e, int branch)
{
    // A null or non-edge object ends here with 0, so the distance functions below can dereference
    // e without a test of their own.
    const edge* asEdge = AsEdge(e);
    if (asEdge == nullptr)
        return SymScalar::ConstructInt(0);
    const gobject* q = asEdge->end1;
    const gobject* r = asEdge->end2;
    if (IsCircleLike(q) && IsCircleLike(r))
        return CentreCentreDistance(manager, e, q, r, branch);
    if (IsCircleLike(q) && IsLineLike(r))
        return CentreLineDistance(manager, e, q, r, branch);
    // The ends are swapped in the call because CentreLineDistance takes the radius from its centre
    // argument.
    if (IsLineLike(q) && IsCircleLike(r))
        return CentreLineDistance(manager, e, r, q, branch);
    // Between two lines every nonzero branch negates, while CentreLineDistance negates only for a
    // positive one: branch -1 changes the sign here but not there.
    if (IsLineLike(q) && IsLineLike(r))
        return NegatedIf(branch != 0, manager.GetEdgeValue(e));
    return SymScalar::ConstructInt(0);
}

SymScalar CentreLineDistance(const FigureVariableManager& manager, const gobject* e, const gobject* centre,
                             const gobject*, int branch)
{
    const SymScalar v = manager.GetEdgeValue(e);
    switch (e->GetTypeId()) {
    case GType::Tangency:
        return NegatedIf(branch > 0, RadiusOf(centre));
    case GType::Distance:
        // With value 3 and radius 2 this gives 5 for branch 0 and -5 for branch 1.
        return NegatedIf(branch > 0, SymAdd(v, RadiusOf(centre)));
    default:
        // The branch has no influence here: the edge's value keeps its own sign.
        return v;
    }
}

SymScalar CentreCentreDistance(const FigureVariableManager& manager, const gobject* e, const gobject* first,
                               const gobject* second, int branch)
{
    const SymScalar r1 = RadiusOf(first);
    const SymScalar r2 = RadiusOf(second);
    switch (e->GetTypeId()) {
    case GType::Incidence:
        // Either end may be the circle, so its radius is picked by shape and not by position.
        return first->GetShapeKind() == GType::Circle ? r1 : r2;
    case GType::Tangency:
        return TouchingDistance(r1, r2, branch);
    // Radii 5 and 2 with value 1 give 7 + 1 = 8 apart and 3 - 1 = 2 nested.
    case GType::Distance:
        // Nested (branch 1 or more): the distance is kept inside the larger
        // one, so it shortens the centres' distance; apart it lengthens it.
        return branch < 1 ? SymAdd(TouchingDistance(r1, r2, branch), manager.GetEdgeValue(e))
                          : SymSubtract(TouchingDistance(r1, r2, branch), manager.GetEdgeValue(e));
    default:
        return SymScalar::ConstructInt(0);
    }
}

gobject* FindIncidentEdge(const gobject* vertex, const gobject* other, int typeId)
{
    const std::vector<SCGObject>* edges = vertex != nullptr ? vertex->IncidentEdges() : nullptr;
    if (edges == nullptr)
        return nullptr;
    // The AsEdge test has to come before GetOtherEnd, which is called on its result. The pointer
    // returned is not owned by the caller; the vertex's edge list holds it.
    for (const SCGObject& e : *edges)
        if (e->IsActive() && e->GetTypeId() == typeId && AsEdge(e.Get()) != nullptr &&
            AsEdge(e.Get())->GetOtherEnd(vertex) == other)
            return e.Get();
    return nullptr;
}

bool IsIncident(const gobject* vertex, const gobject* other)
{
    return FindIncidentEdge(vertex, other, GType::Incidence) != nullptr;
}

bool IsTangencyPoint(const gobject* first, const gobject* second, const gobject* point)
{
    // The tangency edge is looked up in the list of the first curve, the two incidences in the
    // list of the point.
    return FindIncidentEdge(first, second, GType::Tangency) != nullptr && IsIncident(point, first) &&
           IsIncident(point, second);
}

namespace {

bool HasPolarNormal(const SymLine& line)
{
    return line.GetNormal().GetRepresentation().GetKind() == SymVectorRepresentation::Polar;
}

}  // namespace

void RecordTangentDirection(FigureVariableManager& manager, gobject* output, gobject* s, const SymLine& line)
{
    // The polar test guards GetAngle below, and an unsolved s is skipped because a direction is
    // recorded only from a solved point.
    if (s == nullptr || !s->Has(PlanFlag::symbolic_done) || !HasPolarNormal(line))
        return;
    // A normal and its opposite describe the same line, so the raw angle may point away from the
    // output; it is fixed before being recorded.
    const SymScalar angle = manager.FixQuadrant(s, output, line.GetNormal().GetAngle());
    manager.AddPendingDirection(s, output, angle);
}

void RecordIncidentDirections(FigureVariableManager& manager, gobject* output, const gobject* v,
                              const SymLine& line)
{
    if (v == nullptr || v->IncidentEdges() == nullptr || !HasPolarNormal(line))
        return;
    for (const SCGObject& e : ActiveIncidentEdges(v)) {
        if (e->GetTypeId() != GType::Incidence)
            continue;
        gobject* s = static_cast<const edge*>(e.Get())->GetOtherEnd(v);
        // The output is itself incident with v once its edge is active, and a direction from it to
        // itself would mean nothing.
        if (s != output)
            RecordTangentDirection(manager, output, s, line);
    }
}

void AdjustRadiiForTangency(SymScalar d, SymScalar& r1, SymScalar& r2, SymScalar& t, int k1, int k2)
{
    SymScalar s = SymScalar::ConstructInt(0);
    // Taken before r1 and r2 change, since both the test and the quotient below need the original
    // sum.
    const SymScalar apart = SymAdd(r1, r2);
    // For d = 10, r1 = 3, r2 = 4, k1 = 1 and k2 = 0, s is (10 - 7) / 1 = 3; r1 becomes 6, and 6 +
    // 4 = 10.
    if (SCRealGreater(d.GetValue(), apart.GetValue())) {
        // When the multipliers cancel, one radius grows as the other shrinks. Their sum is fixed,
        // no s closes the gap, and s stays 0.
        if (k1 + k2 != 0)
            s = SymDivide(SymSubtract(d, apart), SymScalar::ConstructInt(k1 + k2));
    } else if (SCRealGreater(r2.GetValue(), SymAdd(d, r1).GetValue())) {
        // For d = 2, r1 = 3, r2 = 9, k1 = 1 and k2 = 0, s is (2 - 9 + 3) / (0 - 1) = 4; r1 becomes
        // 7, and 9 - 7 = 2. Equal multipliers keep the difference of the radii fixed, so s stays
        // 0.
        if (k2 != k1)
            s = SymDivide(SymAdd(SymSubtract(d, r2), r1), SymScalar::ConstructInt(k2 - k1));
    }
    // Circles that already overlap or touch reach this point with s = 0 and keep their values.
    r1 = SymAdd(r1, SymMultiply(SymScalar::ConstructInt(k1), s));
    r2 = SymAdd(r2, SymMultiply(SymScalar::ConstructInt(k2), s));
    t = SymAdd(t, s);
}

namespace {

gobject* CentrePointOf(gobject* circle)
{
    auto* c = dynamic_cast<gcircle*>(circle);
    return c != nullptr ? c->centre.Get() : nullptr;
}

bool IsIncidenceEdge(const gobject* e) { return e != nullptr && e->GetTypeId() == GType::Incidence; }

}  // namespace

void RecordDistanceStepDirections(FigureVariableManager& manager, gobject* output, gobject* edge1,
                                  gobject* first, gobject* edge2, gobject* second)
{
    const bool round1 = IsCircleLike(first);
    const bool round2 = IsCircleLike(second);
    if (!round1 && !round2) {
        // Only an edge of incidence puts the output on the line itself. At a nonzero distance the
        // line's normal would say nothing about the points lying on it.
        for (auto [e, o] : {std::pair(edge1, first), std::pair(edge2, second)})
            if (IsIncidenceEdge(e))
                if (const SymBasicGeomObj* part = AsSymBasicGeomObj(o))
                    RecordIncidentDirections(manager, output, o, part->GetSymLine());
        if (IsIncidenceEdge(edge1) && IsIncidenceEdge(edge2))
            for (gobject* o : {first, second})
                if (o != nullptr && o->GetTypeId() == GType::Congruence3)
                    manager.EnsureCongruenceDirections(o);
    } else if (round1 != round2) {
        // Sorts the two conditions by shape, keeping each edge with its own object, so the rest
        // need not care which was given first.
        gobject* line = round1 ? second : first;
        gobject* circle = round1 ? first : second;
        gobject* lineEdge = round1 ? edge2 : edge1;
        gobject* circleEdge = round1 ? edge1 : edge2;
        // A round object may also be a point, which has no centre to start a direction from.
        const bool onCircle = IsIncidenceEdge(circleEdge) && circle->GetShapeKind() == GType::Circle;
        if (IsIncidenceEdge(lineEdge) && onCircle)
            manager.RecordTangencyDirections(output, circle, line);
        // Covers a circle given second; one given first is handled after the chain, so it is not
        // asked for twice.
        if (!round1 && onCircle)
            manager.EnsureDirection(CentrePointOf(circle), output);
    }
    if (round1 && IsIncidenceEdge(edge1) && first->GetShapeKind() == GType::Circle)
        manager.EnsureDirection(CentrePointOf(first), output);
}

namespace {

bool IsFreeVariable(const SymScalar& e)
{
    // The cast is valid only after the type test. Bound variables are excluded because different
    // names could then still have equal values.
    return e.GetTypeId() == NodeType::Variable && !static_cast<const RVVariable&>(*e).IsBound();
}

bool IsFiniteReal(const SymScalar& e)
{
    if (e.GetTypeId() != NodeType::Real)
        return false;
    const SCReal v = static_cast<const RVReal&>(*e).GetValue();
    // Infinite and undefined values are kept out of the shortcut, since their difference is no
    // usable number.
    return v.kind == SCReal::Finite && std::isfinite(v.value);
}

}  // namespace

// Asked edge after edge by the walks that derive directions, so the common
// pairs are answered without building and simplifying their difference: two free variables (the
// user's distances, most often) differ by zero exactly when they are the same
// name; two finite reals simplify to the real of their difference, which is
// zero within 1e-8.
bool SameEdgeValue(const SymScalar& a, const SymScalar& b)
{
    if (IsFreeVariable(a) && IsFreeVariable(b))
        return SymScalar::CompareCanonically(a, b) == 0;
    // 3 and 3.000000001 count as the same value, 3 and 3.000001 do not.
    if (IsFiniteReal(a) && IsFiniteReal(b))
        return SCRealLess(SCRealAbs(SCRealSubtract(a.GetValue(), b.GetValue())), SCReal(1e-8));
    // Mixed pairs, such as a variable against a number, and compound expressions take this slower
    // path.
    return SymSubtract(a, b).Simplify().IsZero();
}
