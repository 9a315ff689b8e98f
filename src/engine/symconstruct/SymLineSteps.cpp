// The exact halves of the line steps. Each runs its numeric step, which
// places the line and records the branch, side and orientation it chose;
// the exact line is then built from the exact inputs so that it is the
// drawn line with the drawn orientation, and stored. A numeric step that
// fails leaves no exact value and the line unsolved; a wrong input kind
// takes the line back.
#include <memory>
#include <optional>

#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymBaseVector.h"
#include "numeric/NumericTolerances.h"

namespace {

// What an exact line step works with once its twin has placed the output:
// nothing when the output is unplaced or the step has no manager or context.
struct PlacedStep {
    FigureVariableManager* manager;
    SymbolicContext* context;
    gobject* output;
};

std::optional<PlacedStep> PlacedWithServices(const SymConstruction& step, gobject* output)
{
    // The manager first: a numeric-only pass has none, and then the
    // context is not looked for.
    FigureVariableManager* manager = FigureManagerOf(step);
    if (manager == nullptr || !IsPlaced(output))
        return std::nullopt;
    SymbolicContext* context = SymbolicContextOf(step);
    if (context == nullptr)
        return std::nullopt;
    return PlacedStep{manager, context, output};
}

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

bool IsIncidence(const SCGObject& e) { return e && e->GetTypeId() == GType::Incidence; }

// The line through point a of circle b touching b: normal from b's centre
// to a (of length 1 along a known direction between them), the centre on
// the non-positive side of the drawn line. False when the line does not
// touch b or a does not lie on b.
bool TangentAtCirclePoint(FigureVariableManager& manager, gobject* output, gobject* a, gobject* b, SymLine& line)
{
    if (b->GetShapeKind() != GType::Circle || FindIncidentEdge(output, b, GType::Tangency) == nullptr)
        return false;
    if (FindIncidentEdge(a, b, GType::Incidence) == nullptr && FindIncidentEdge(b, a, GType::Incidence) == nullptr)
        return false;
    const SymPoint pa = SymPointOf(a);
    auto* circle = dynamic_cast<gcircle*>(b);
    gobject* centre = circle != nullptr ? circle->centre.Get() : nullptr;
    SymScalar t;
    SymVector n = centre != nullptr && manager.GetKnownDirection(centre, a, t)
                      ? SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(1), t))
                      : SymVector::Difference(pa, SymPointOf(b));
    SymScalar c = SymNegate(SymVector::Dot(n, pa));
    if (SCRealGreater(LineEquationValue(b->as_circle().center, output->as_line()), SCReal(0.0))) {
        n = n.Negated();
        c = SymNegate(c);
    }
    line = SymLine::ConstructNormalOffset(n, c);
    return true;
}

// Whether the numeric step found the two centres coinciding and kept the
// drawn line's direction: the same tests, on the same values, as it made.
bool CentresCoincide(gobject* first, gobject* second, SCReal d1, SCReal d2)
{
    const s_vector D = second->as_circle().center - first->as_circle().center;
    if (IsBelow(d1, kNumericZero) && IsBelow(d2, kNumericZero))
        return SCRealLess(D.MaxAbsCoordinate(), kNumericZero);
    return IsBelow(s_vector::Dot(D, D), kNumericZero);
}

// The exact line through two separate centres held by two incidences
// (whose signed distances, the number 0, are not built), stored into the
// output.
void StoreLineThroughBoth(FigureVariableManager& manager, SymbolicContext& context, gobject* output, int branch,
                          gobject* first, gobject* second, const SymPoint& p1, const SymPoint& p2)
{
    // A known direction gives a line through both the angle of its normal,
    // unless both points have known coordinates: their difference says it.
    // Asked whatever the edges, as the lookup records what it derives.
    SymScalar distance, angle;
    const bool known = manager.GetKnownDistance(first, second, distance);
    bool usable = manager.GetKnownDirection(first, second, angle);
    if (usable) {
        SymVector c1, c2;
        usable = !(manager.GetCoordinates(first, c1) && manager.GetCoordinates(second, c2));
    }
    const SymLine line = context.LineThroughTwoPoints(p1, p2, branch, distance, known, angle, usable);
    // A line already through both points keeps its value, in the drawn
    // sense.
    const std::optional<SymLine> existing = manager.FindLineThrough(first, second);
    if (!existing)
        StoreSolvedLine(output, line);
    else if (SCRealGreater(s_vector::Dot(line.ToNumericLine().normal, existing->ToNumericLine().normal), SCReal(0.0)))
        StoreSolvedLine(output, *existing);
    else
        StoreSolvedLine(output, existing->Reversed());
}

}  // namespace

void SymConstructLDD::Compute()
{
    construct_l_d_d::Compute();
    const auto placed = PlacedWithServices(*this, target.Get());
    if (!placed)
        return;
    const auto [manager, context, output] = *placed;
    gobject* first = neighbour1.Get();
    gobject* second = neighbour2.Get();
    if (!IsCircleOrPoint(first) || !IsCircleOrPoint(second)) {
        Unmark();
        return;
    }
    const SymPoint p1 = SymPointOf(first), p2 = SymPointOf(second);
    // Two incidences at coinciding centres go the general way below.
    if (IsIncidence(edge1) && IsIncidence(edge2) && !CentresCoincide(first, second, SCReal(0.0), SCReal(0.0))) {
        StoreLineThroughBoth(*manager, *context, output, branch, first, second, p1, p2);
        return;
    }
    const SymScalar d1 = SignedEdgeValue(*manager, edge1.Get(), side1);
    const SymScalar d2 = SignedEdgeValue(*manager, edge2.Get(), side2);
    // Coinciding centres (a point found twice, say) fix no direction: the
    // line keeps the drawn one as a free angle, as a line from one condition
    // does. Their exact difference is zero, so no normal comes from it, and
    // a direction or line looked up between them would not be the drawn one.
    if (CentresCoincide(first, second, d1.GetValue(), d2.GetValue())) {
        const s_line drawn = output->as_line();
        StoreSolvedLine(output, IsBelow(d1.GetValue(), kNumericZero) && IsBelow(d2.GetValue(), kNumericZero)
                                    ? context->LineThroughPointFreeAngle(p1, d1, drawn)
                                    : context->LineAtDistanceFreeAngle(p1, d1, drawn));
        return;
    }
    // Asked whatever the edges, as the lookup records what it derives.
    SymScalar angle;
    manager->GetKnownDirection(first, second, angle);
    SymLine line;
    if (!(IsIncidence(edge1) && edge2->GetTypeId() == GType::Tangency &&
          TangentAtCirclePoint(*manager, output, first, second, line)) &&
        !(edge1->GetTypeId() == GType::Tangency && IsIncidence(edge2) &&
          TangentAtCirclePoint(*manager, output, second, first, line))) {
        int flag = 0;
        line = context->LineFromTwoSignedDistances(p1, d1, p2, d2, branch, flag);
    }
    StoreSolvedLine(output, line);
}

void SymConstructLD::Compute()
{
    construct_l_d::Compute();
    const auto placed = PlacedWithServices(*this, target.Get());
    if (!placed)
        return;
    const auto [manager, context, output] = *placed;
    const SymScalar d = SignedEdgeValue(*manager, edge_.Get(), side);
    gobject* other = neighbour.Get();
    SymLine line;
    if (IsCircleOrPoint(other)) {
        const SymPoint p = SymPointOf(other);
        line = IsIncidence(edge_) ? context->LineThroughPointFreeAngle(p, d, output->as_line())
                                  : context->LineAtDistanceFreeAngle(p, d, output->as_line());
    } else if (IsLineOrSegmentShape(other)) {
        line = SymbolicContext::ParallelLineAtDistance(SymLineOf(other), d);
    } else {
        Unmark();
        return;
    }
    StoreSolvedLine(output, line);
}

void SymConstructLParallelD::Compute()
{
    construct_l_parallel_d::Compute();
    FigureVariableManager* manager = FigureManagerOf(*this);
    gobject* output = target.Get();
    if (!IsPlaced(output) || manager == nullptr)
        return;
    SymScalar s = manager->GetEdgeValue(edge_.Get());
    if (side == -1)
        s = SymNegate(s);
    SymLine line = SymbolicContext::ParallelLineAtDistance(SymLineOf(reference.Get()), s);
    if (!orientation)
        line = line.Reversed();
    StoreSolvedLine(output, line);
}

void SymConstructLAD::Compute()
{
    construct_l_a_d::Compute();
    const auto placed = PlacedWithServices(*this, target.Get());
    if (!placed)
        return;
    const auto [manager, context, output] = *placed;
    const SymScalar d = SignedEdgeValue(*manager, distance_edge.Get(), side);
    const SymScalar a = TurnOfAngleEdge(*manager, angle_edge, flip == 0);
    gobject* given = reference.Get();
    gobject* other = neighbour.Get();
    if (!IsLineOrSegmentShape(given) || !IsCircleOrPoint(other)) {
        Unmark();
        return;
    }
    const SymLine l = SymLineOf(given);
    const SymPoint p = SymPointOf(other);
    if (!IsIncidence(distance_edge)) {
        StoreSolvedLine(output, context->LineAtAngleAndDistance(l, a, p, d));
        return;
    }
    // Through an end of a segment whose other end is solved at a known
    // distance: that end's distance from the new line is r sin(angle).
    if (given->GetTypeId() == GType::Segment) {
        const auto* segment = static_cast<const gsegment*>(given);
        gobject* h = segment->start.Get() == other ? segment->end.Get()
                     : segment->end.Get() == other ? segment->start.Get()
                                                   : nullptr;
        SymScalar r;
        if (h != nullptr && h->Has(PlanFlag::symbolic_done) && manager->GetKnownDistance(other, h, r)) {
            SymScalar s = SymMultiply(r, SymSin(manager->GetEdgeValue(angle_edge.Get()), false));
            const double v = LineEquationValue(h->as_point(), output->as_line()).value;
            const double cached = s.GetValue().value;
            if ((cached < 0.0 && v > 0.0) || (cached > 0.0 && v < 0.0))
                s = SymNegate(s);
            manager->AddPendingDistance(h, output, s);
        }
    }
    StoreSolvedLine(output, SymbolicContext::LineAtAngleThroughPoint(l, a, p));
}

void SymConstructLA::Compute()
{
    construct_l_a::Compute();
    const auto placed = PlacedWithServices(*this, target.Get());
    if (!placed)
        return;
    const auto [manager, context, output] = *placed;
    const SymScalar a = TurnOfAngleEdge(*manager, angle_edge, flip != 0);
    const SymBasicGeomObj* part = AsSymBasicGeomObj(output);
    if (!IsLineOrSegmentShape(reference.Get()) || part == nullptr ||
        part->GetValueType() != SymBasicGeomObj::LineValue) {
        Unmark();
        return;
    }
    StoreSolvedLine(output, context->LineAtAngleFreeOffset(SymLineOf(reference.Get()), SymNegate(a),
                                                           output->as_line().constant));
}

void SymConstructLDirD::Compute()
{
    construct_l_dir_d::Compute();
    const auto placed = PlacedWithServices(*this, target.Get());
    if (!placed)
        return;
    const auto [manager, context, output] = *placed;
    const SymScalar d = SignedEdgeValue(*manager, distance_edge.Get(), side);
    const SymVector v = ScalarTimesVector(Int(orientation), manager->GetEdgeDirection(direction_edge.Get()));
    if (!IsCircleOrPoint(neighbour.Get())) {
        Unmark();
        return;
    }
    StoreSolvedLine(output, context->LineWithDirectionAndDistance(v, SymPointOf(neighbour.Get()), d));
}

void SymConstructLDir::Compute()
{
    construct_l_dir::Compute();
    const auto placed = PlacedWithServices(*this, target.Get());
    if (!placed)
        return;
    const auto [manager, context, output] = *placed;
    const SymVector v = ScalarTimesVector(Int(orientation), manager->GetEdgeDirection(direction_edge.Get()));
    StoreSolvedLine(output, context->LineWithDirectionFreeOffset(v, output->as_line().constant));
}

void SymConstructLEquation::Compute()
{
    construct_l_equation::Compute();
    gobject* output = GetTarget().Get();
    if (!IsPlaced(output))
        return;
    SymLine line;
    if (const auto* equation = dynamic_cast<const SymLineEquation*>(equation_edge.Get())) {
        line = equation->symline;
    } else {
        // A numeric equation still prescribes its numbers.
        const s_line l = equation_edge->as_line();
        line = SymLine::ConstructABC(SymScalar::ConstructReal(l.normal.x), SymScalar::ConstructReal(l.normal.y),
                                     SymScalar::ConstructReal(l.constant), false);
    }
    if (flip)
        line = SymLine::ConstructABC(SymNegate(line.GetNormalX()), SymNegate(line.GetNormalY()),
                                     SymNegate(line.GetOffset()), false);
    StoreSolvedLine(output, line);
}
