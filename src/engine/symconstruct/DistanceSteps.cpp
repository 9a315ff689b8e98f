// The exact values of the steps that place a point, or a circle's centre,
// by one or two distance conditions. Each runs its numeric twin first and
// leaves an output the twin did not place untouched; an output counts as
// solved only once its value is stored. Every choice between solutions
// follows the branch the twin took, so the exact point is the drawn one.
#include "engine/graph/EdgeSides.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/Vertices.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"

namespace {

bool IsRound(const gobject* o)
{
    const int kind = o != nullptr ? o->GetShapeKind() : 0;
    return kind == GType::Circle || kind == GType::Point;
}

bool IsIncidence(const SCGObject& e) { return e && e->GetTypeId() == GType::Incidence; }

SymLine LineOf(const SCGObject& o) { return AsSymBasicGeomObj(o.Get())->GetSymLine(); }
SymPoint CentreOf(const SCGObject& o) { return AsSymBasicGeomObj(o.Get())->GetSymPoint(); }

bool Placed(const gobject* output) { return output->Has(PlanFlag::known) && output->IsDefined(); }

// What a step needs to store its value: the context, its manager and the
// output's part, with both neighbours carrying parts.
struct StepParts {
    SymbolicContext* context = nullptr;
    FigureVariableManager* manager = nullptr;
    SymBasicGeomObj* part = nullptr;
};

StepParts PartsOf(SymConstruction& step, gobject* output, std::initializer_list<const SCGObject*> inputs)
{
    StepParts p;
    p.context = dynamic_cast<SymbolicContext*>(step.GetContext());
    p.manager = FigureManagerOf(step);
    p.part = AsSymBasicGeomObj(output);
    for (const SCGObject* o : inputs)
        if (!*o || AsSymBasicGeomObj(o->Get()) == nullptr)
            p.part = nullptr;
    if (p.context == nullptr || p.manager == nullptr)
        p.part = nullptr;
    return p;
}

}  // namespace

namespace {

// The point at the step's two conditions. The two-distance step puts a
// point with an incidence on the object itself and knows touching points
// (exact); the free-radius step may shift the distances of a line and a
// circle first (adjust, given the circle's distance from the line).
template <class Adjust>
int PlaceAtTwoConditions(construct_c_d_d& step, SymbolicContext& context, FigureVariableManager& manager,
                         SymScalar s1, SymScalar s2, bool exact, Adjust adjust, SymPoint& point)
{
    const SCGObject &n1 = step.neighbour1, &n2 = step.neighbour2;
    const bool round1 = IsRound(n1.Get());
    const bool round2 = IsRound(n2.Get());
    const bool on1 = exact && IsIncidence(step.edge1);
    const bool on2 = exact && IsIncidence(step.edge2);
    const int branch = step.branch;
    int failed = 0;
    bool found = false;
    SymScalar f;
    if (!round1 && !round2) {
        point = on1 && on2 ? context.LineIntersectionPoint(LineOf(n1), LineOf(n2))
                           : context.PointAtDistancesFromLines(LineOf(n1), s1, LineOf(n2), s2);
    } else if (!round1) {
        manager.GetDistanceFromLine(f, n2.Get(), n1.Get(), found);
        adjust(f, s2, s1);
        point = on1 ? context.LineCircleIntersection(CentreOf(n2), s2, LineOf(n1), f, branch, failed)
                    : context.LineOffsetCircleIntersection(CentreOf(n2), s2, LineOf(n1), s1, f, branch, failed);
    } else if (!round2) {
        manager.GetDistanceFromLine(f, n1.Get(), n2.Get(), found);
        point = on2 ? context.LineCircleIntersection(CentreOf(n1), s1, LineOf(n2), f, -branch, failed)
                    : context.LineOffsetCircleIntersection(CentreOf(n1), s1, LineOf(n2), s2, f, -branch, failed);
    } else if (exact && IsTangencyPoint(n1.Get(), n2.Get(), step.GetTarget().Get())) {
        point = SymbolicContext::TouchingPointOfCircles(AsSymBasicGeomObj(n1.Get())->GetSymCircle(),
                                                        AsSymBasicGeomObj(n2.Get())->GetSymCircle());
    } else {
        const SymScalar d = manager.GetDistanceBetween(n2.Get(), n1.Get(), found);
        // The position the twin placed: coinciding circles take their fresh
        // angle there, so the exact point is the drawn one.
        point = context.CircleCircleIntersection(CentreOf(n1), s1, CentreOf(n2), s2, d, -branch, failed,
                                                 step.GetTarget()->as_circle().center);
    }
    return failed;
}

}  // namespace

int SymConstructCDD::ComputePoint(SymPoint& point)
{
    FigureVariableManager& manager = *FigureManagerOf(*this);
    return PlaceAtTwoConditions(
        *this, *dynamic_cast<SymbolicContext*>(GetContext()), manager, SignedEdgeValue(manager, edge1.Get(), side1),
        SignedEdgeValue(manager, edge2.Get(), side2), true, [](const SymScalar&, SymScalar&, SymScalar&) {}, point);
}

void SymConstructCDD::Compute()
{
    construct_c_d_d::Compute();
    gobject* output = target.Get();
    const StepParts p = PartsOf(*this, output, {&neighbour1, &neighbour2});
    if (!Placed(output) || p.part == nullptr)
        return;
    SymPoint point;
    if (ComputePoint(point) != 0) {
        Unmark();
        return;
    }
    p.manager->IntermediateVector(point, 0);
    p.part->SetCenter(point);
    output->SetFlag(PlanFlag::symbolic_done, true);
    RecordDistanceStepDirections(*p.manager, output, edge1.Get(), neighbour1.Get(), edge2.Get(), neighbour2.Get());
}

int SymConstructCDDFreeRadius::ComputeCentre(SymPoint& point, SymScalar& radius)
{
    FigureVariableManager& manager = *FigureManagerOf(*this);
    const int o1 = RadiusSlope(*static_cast<const edge*>(edge1.Get()), *target, side1);
    const int o2 = RadiusSlope(*static_cast<const edge*>(edge2.Get()), *target, side2);
    // A line first and a circle second: the radii shift so that the two
    // loci touch when they would miss each other.
    auto adjust = [&](const SymScalar& f, SymScalar& circleSide, SymScalar& lineSide) {
        AdjustRadiiForTangency(f, circleSide, lineSide, radius, o2, -(side1 * o1));
    };
    return PlaceAtTwoConditions(*this, *dynamic_cast<SymbolicContext*>(GetContext()), manager,
                                SignedEdgeValue(manager, edge1.Get(), side1),
                                SignedEdgeValue(manager, edge2.Get(), side2), false, adjust, point);
}

void SymConstructCDDFreeRadius::Compute()
{
    construct_c_d_d_free_radius::Compute();
    gobject* output = target.Get();
    const StepParts p = PartsOf(*this, output, {&neighbour1, &neighbour2});
    if (!Placed(output) || p.part == nullptr)
        return;
    SymScalar rho = p.manager->NewRadius(output->GetRadius());
    // Stored first, so that the distances the edges prescribe hold it.
    p.part->SetSize(rho, 1);
    if (p.manager->GetNotifier().IsInteresting(rho))
        p.manager->GetNotifier().Radius(output, rho);
    SymPoint point;
    if (ComputeCentre(point, rho) != 0) {
        Unmark();
        return;
    }
    p.part->SetCenter(point);
    p.part->SetSize(rho, 1);
    output->SetFlag(PlanFlag::symbolic_done, true);
}

void SymConstructCD::Compute()
{
    construct_c_d::Compute();
    gobject* output = target.Get();
    const StepParts p = PartsOf(*this, output, {&neighbour});
    if (!Placed(output) || p.part == nullptr)
        return;
    FigureVariableManager& manager = *p.manager;
    // A circle of free size takes its fresh radius first: the distance an
    // incidence or a tangency on it prescribes is in that radius, not in the
    // value the circle held before (at first its drawn size).
    const bool freeSize = output->GetTypeId() != GType::Point && !output->HasShape(ShapeFlag::fixed_radius);
    SymScalar rho;
    if (freeSize) {
        rho = manager.NewRadius(output->GetRadius());
        p.part->SetSize(rho, 1);
        if (manager.GetNotifier().IsInteresting(rho))
            manager.GetNotifier().Radius(output, rho);
    }
    const SymScalar s = SignedEdgeValue(manager, edge_.Get(), side);
    const s_vector numeric = output->as_circle().center;
    SymPoint point;
    if (IsRound(neighbour.Get())) {
        SymScalar t;
        point = p.context->PointOnCircleFreeAngle(CentreOf(neighbour), s, numeric, t);
        gobject* from = neighbour.Get();
        if (from->GetTypeId() != GType::Point)
            if (auto* circle = dynamic_cast<gcircle*>(from))
                from = circle->centre.Get();
        if (from != nullptr) {
            manager.AddPendingDirection(from, output, t);
            if (neighbour->GetTypeId() == GType::Point)
                manager.GetNotifier().DirectionBetweenPointsIfInteresting(from, output, t);
            else if (manager.GetNotifier().IsInteresting(t))
                manager.GetNotifier().DirectionBetweenPoints(from, output, t);
        }
    } else if (IsIncidence(edge_)) {
        point = p.context->PointOnLineFreeParameter(LineOf(neighbour), numeric);
    } else {
        point = p.context->PointAtDistanceFromLineFreeParameter(LineOf(neighbour), s, numeric);
    }
    if (freeSize) {
        p.part->SetCenter(point);
        p.part->SetSize(rho, 1);
        output->SetFlag(PlanFlag::symbolic_done, true);
    } else {
        StoreSolvedCentre(manager, output, point);
    }
    // The exact point, evaluated, is where the output is drawn; but only
    // over an object solved in this pass, whose exact value is its drawn
    // one: a stale value would move the output off its condition.
    const s_vector exact = point.ToNumericVector();
    if (neighbour->Has(PlanFlag::symbolic_done) && exact.x.kind == SCReal::Finite && exact.y.kind == SCReal::Finite)
        PlaceCentre(s_point(exact));
}
