// The exact halves of the steps that derive a point, or a line defined by
// points, from other points and lines: midpoints, proportional points,
// bisectors, mirror images, vector offsets and points on curves. Their
// values are plain combinations of the inputs; only a point on a curve
// draws a fresh parameter. A numeric step that fails leaves no exact value
// and the output unsolved.
#include <cmath>

#include "engine/graph/AnimationEdge.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymTransform.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGParametricCurve.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

bool IsFinite(SCReal x) { return x.kind == SCReal::Finite; }

// The proportion of a proportional-point relation: its exact value when it
// has one, else its number.
SymScalar RatioOf(const gobject* relation)
{
    if (const auto* exact = dynamic_cast<const QuantitativeSymEdge*>(relation))
        return exact->ValueExpression();
    if (const auto* numeric = dynamic_cast<const gproportionalpoint*>(relation))
        return SymScalar::ConstructReal(numeric->ratio);
    return Int(0);
}

// The common end of two segments when it is solved already.
bool SolvedCommonEnd(const gobject* l1, const gobject* l2, SymPoint& at)
{
    if (l1->GetTypeId() != GType::Segment || l2->GetTypeId() != GType::Segment)
        return false;
    const auto* s1 = static_cast<const gsegment*>(l1);
    const auto* s2 = static_cast<const gsegment*>(l2);
    for (const gobject* end : {s1->start.Get(), s1->end.Get()})
        if (end != nullptr && (end == s2->start.Get() || end == s2->end.Get()) &&
            end->Has(PlanFlag::symbolic_done)) {
            at = SymPointOf(end);
            return true;
        }
    return false;
}

// The symbolic point of the curve object at t; false when the curve holds
// no exact point-line-circle value to read it from and is no parametric
// curve (whose numeric and exact parameters are the same).
bool CurvePointAt(const gobject* curve, const SymScalar& t, SymPoint& at)
{
    if (const SymBasicGeomObj* part = AsSymBasicGeomObj(curve)) {
        at = part->SymPointAt(t);
        return true;
    }
    if (const auto* parametric = dynamic_cast<const SymGAbstractParametricCurve*>(curve)) {
        at = SymPoint(parametric->PointAt(t));
        return true;
    }
    // The conic part's parameter is the drawn conic's for all three kinds,
    // so the numeric step's parameter places the exact point where it drew.
    if (const SymGBasicEllipse* conic = AsSymGBasicEllipse(curve)) {
        at = SymPoint(conic->PointAt(t));
        return true;
    }
    return false;
}

// The curves CurvePointAt gives an exact point on.
bool HasExactPoints(const gobject* curve)
{
    return AsSymBasicGeomObj(curve) != nullptr || dynamic_cast<const SymGAbstractParametricCurve*>(curve) != nullptr ||
           AsSymGBasicEllipse(curve) != nullptr;
}

bool IsFinitePoint(const SymVector& p) { return IsFinite(p.GetX().GetValue()) && IsFinite(p.GetY().GetValue()); }

}  // namespace

void SymConstructMidpoint::Compute()
{
    construct_mid_point::Compute();
    gobject* output = target.Get();
    if (!IsPlaced(output))
        return;
    const SymPoint x = SymPointOf(a.Get()), y = SymPointOf(b.Get());
    if (mode != 0)
        StoreSolvedPoint(output, SymVector::Sum(VectorDivideScalar(x, Int(2)), VectorDivideScalar(y, Int(2))));
    else
        StoreSolvedPoint(output, SymVector::Difference(ScalarTimesVector(Int(2), x), y));
}

void SymConstructProportionalpoint::Compute()
{
    construct_proportional_point::Compute();
    gobject* output = target.Get();
    if (!IsPlaced(output))
        return;
    const SymPoint x = SymPointOf(a.Get()), y = SymPointOf(b.Get());
    const SymScalar t = RatioOf(relation.Get());
    const SymScalar one = Int(1);
    switch (own_mode) {
    case 2:
        StoreSolvedPoint(output, SymVector::Sum(ScalarTimesVector(SymSubtract(one, t), x), ScalarTimesVector(t, y)));
        return;
    case 1: {
        // The second end from the point and the first: undefined for t = 0.
        if (t.IsZero()) {
            Unmark();
            return;
        }
        const SymScalar h = SymDivide(one, t);
        StoreSolvedPoint(output, SymVector::Difference(ScalarTimesVector(h, x),
                                                       ScalarTimesVector(SymMultiply(SymSubtract(one, t), h), y)));
        return;
    }
    case 0: {
        // The first end from the point and the second: undefined for t = 1.
        if (t.IsOne()) {
            Unmark();
            return;
        }
        const SymScalar h = SymDivide(one, SymSubtract(one, t));
        StoreSolvedPoint(output,
                         SymVector::Difference(ScalarTimesVector(h, x), ScalarTimesVector(SymMultiply(t, h), y)));
        return;
    }
    default:
        StoreSolvedPoint(output, SymPoint(Int(0), Int(0)));
        return;
    }
}

void SymConstructPerpendicularBisector::Compute()
{
    construct_perpendicular_bisector::Compute();
    SymbolicContext* context = SymbolicContextOf(*this);
    gobject* output = target.Get();
    if (!IsPlaced(output) || context == nullptr)
        return;
    StoreSolvedLine(output, context->PerpendicularBisectorLine(SymPointOf(a.Get()), SymPointOf(b.Get())));
}

void SymConstructCongruenceEndpoint::Prepare()
{
    ResetManagerOf(*this);
    construct_congruence_endpoint::Compute();
    changed = false;
}

void SymConstructCongruenceEndpoint::Compute()
{
    construct_congruence_endpoint::Compute();
    FigureVariableManager* manager = FigureManagerOf(*this);
    auto* vertex = dynamic_cast<gcongruence*>(congruence.Get());
    if (!IsPlaced(vertex) || manager == nullptr)
        return;
    bool found = false;
    const SymScalar length = manager->GetDistanceBetween(r.Get(), q.Get(), found);
    if (found) {
        // The copied segment now has that length too.
        gobject* a = nullptr;
        gobject* b = nullptr;
        vertex->ReferencePair(0, a, b);
        if ((a == r.Get() && b == q.Get()) || (a == q.Get() && b == r.Get()))
            vertex->ReferencePair(1, a, b);
        manager->AddPendingDistance(a, b, length);
    }
    if (auto* exact = dynamic_cast<QuantitativeSymEdge*>(this->length.Get())) {
        exact->SetSymbolicValue(length);
        exact->SetNumericValue(length.GetValue());
    }
    // The graph's links read as no distance: the length link is known here.
    if (edge* link = found ? AsEdge(this->length.Get()) : nullptr)
        manager->AddPendingDistance(link->end1, link->end2, length);
    const SymPoint at = SymPointOf(s.Get());
    vertex->SetNumericPoint(at.ToNumericVector());
    vertex->SetShapeParameter(SCReal(0.0));
    StoreSolvedPoint(vertex, at);
}

void SymConstructCongruenceMidpoint::Compute()
{
    construct_congruence_midpoint::Compute();
    SymbolicContext* context = SymbolicContextOf(*this);
    gobject* output = target.Get();
    if (!IsPlaced(output) || context == nullptr)
        return;
    StoreSolvedLine(output, context->PerpendicularBisectorLine(SymPointOf(a.Get()), SymPointOf(b.Get())));
}

void SymConstructReflection::Compute()
{
    construct_reflection::Compute();
    gobject* output = target.Get();
    if (!IsPlaced(output))
        return;
    const SymTransform mirror = MakeSymReflection(SymLineOf(this->mirror.Get()), GetManager());
    const int kind = source->GetShapeKind();
    if (kind == GType::Point) {
        StoreSolvedPoint(output, mirror.ApplyToPoint(SymPointOf(source.Get())));
    } else if (kind == GType::Line || kind == GType::Segment) {
        SymLine image = mirror.ApplyToLine(SymLineOf(source.Get()));
        if (sign == -1)
            image = SymLine::ConstructABC(SymNegate(image.GetNormalX()), SymNegate(image.GetNormalY()),
                                          SymNegate(image.GetOffset()), false);
        StoreSolvedLine(output, image);
    }
}

void SymConstructAngleBisectorMidLine::Compute()
{
    construct_angle_bisector_mid_line::Compute();
    SymbolicContext* context = SymbolicContextOf(*this);
    gobject* output = target.Get();
    if (!IsPlaced(output) || context == nullptr)
        return;
    SymPoint common(Int(0), Int(0));
    const bool known = SolvedCommonEnd(l1.Get(), l2.Get(), common);
    SymLine line = context->AngleBisectorLine(SymLineOf(l1.Get()), s1, SymLineOf(l2.Get()), s2, common, known);
    if (k < 0)
        line = SymLine::ConstructABC(SymNegate(line.GetNormalX()), SymNegate(line.GetNormalY()),
                                     SymNegate(line.GetOffset()), false);
    StoreSolvedLine(output, line);
}

void SymConstructPVectorDifference::Compute()
{
    construct_p_vector_difference::Compute();
    FigureVariableManager* manager = FigureManagerOf(*this);
    gobject* output = target.Get();
    if (!IsPlaced(output) || manager == nullptr)
        return;
    SymVector v = manager->GetEdgeDirection(edge_.Get());
    if (reversed)
        v = v.Negated();
    SymVector p = SymPointOf(far.Get());
    SymVector::AddInPlace(p, v);
    StoreSolvedPoint(output, p);
}

void SymConstructPAnimation::Compute()
{
    construct_p_animation::Compute();
    gobject* output = target.Get();
    if (!IsPlaced(curve.Get()))
        return;
    const auto* animation = dynamic_cast<const SymAnimation*>(edge_.Get());
    const SymScalar t =
        animation != nullptr ? animation->GetParameter() : SymScalar::ConstructReal(edge_->GetValue());
    SymPoint p;
    if (!CurvePointAt(curve.Get(), t, p))
        return;
    // Where the curve has no point at t (a pole of a graph) the numeric step
    // left the point undefined: its exact point is still the curve's there,
    // not the one an earlier pass or an earlier curve gave, but it is not
    // solved.
    if (!IsPlaced(output)) {
        if (SymBasicGeomObj* part = AsSymBasicGeomObj(output))
            part->SetFromPoint(p);
        return;
    }
    StoreSolvedPoint(output, p);
    // The drawing follows the exact point while it has finite values.
    if (!IsFinite(t.GetValue()) || !IsFinitePoint(p))
        return;
    if (auto* g = AsGeom(output)) {
        g->SetNumericPoint(p.ToNumericVector());
        g->current.v[3] = t.GetValue();
    }
}

void SymConstructPOnCurve::Compute()
{
    construct_p_on_curve::Compute();
    FigureVariableManager* manager = FigureManagerOf(*this);
    gobject* output = target.Get();
    auto* g = AsGeom(output);
    if (!IsPlaced(curve.Get()) || !IsPlaced(output) || manager == nullptr || g == nullptr)
        return;
    SymBasicGeomObj* part = AsSymBasicGeomObj(output);
    if (part == nullptr || !HasExactPoints(curve.Get()))
        return;
    // A fresh parameter on every pass, valued where the numeric step left it.
    const SymScalar t = manager->NewCurveParameter(g->current.v[3]);
    if (manager->GetNotifier().IsInteresting(t))
        manager->GetNotifier().Animation(output, curve.Get(), t);
    SymPoint p;
    CurvePointAt(curve.Get(), t, p);
    StoreSolvedPoint(output, p);
    part->SetCurveParameter(t);
    if (IsFinitePoint(p) && IsFinite(t.GetValue()) && output->GetTypeId() == GType::Point)
        static_cast<gpoint*>(output)->SetPoint(p.ToNumericVector());
}
