// The exact halves of the curve-approximation steps: the start and step of
// an approximation from the exact curve parameters of its points, and the
// exact point at an index of a placed approximation.
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGCurveApproximation.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SymScalar TwoPi() { return SymMultiply(SymPi(), Int(2)); }

int IndexOf(const gobject* e) { return static_cast<const gcurve_approximation_point*>(e)->index; }

gobject* PointOf(const gobject* e, const gobject* approximation)
{
    return static_cast<const edge*>(e)->GetOtherEnd(approximation);
}

// The exact parameter of a fixed point on the curve: an animation of it
// the manager knows, the angle of a circle's point, else a fresh parameter
// at its numeric one.
SymScalar FixedParameter(FigureVariableManager& manager, gobject* point, gobject* curve)
{
    SymScalar t;
    if (manager.GetCurveParameter(point, curve, t))
        return t;
    if (const auto* circle = dynamic_cast<const SymGCircle*>(curve))
        return circle->ParameterOfPoint(SymPointOf(point));
    return manager.NewCurveParameter(CurveParameterOf(curve, point));
}

// The turn about a circle's centre from point a on to point b
// counterclockwise, in (0, 2 pi): pi + atan2(-cross, -dot) of the two
// radii. Its one cut is where a and b meet, so that b's parameter read as
// a's plus this turn stays where the drawing has it when the user's values
// move, where two angles each taken in [0, 2 pi) jump by a whole turn as one
// of them crosses the cut.
SymScalar TurnOnCircle(const SymGCircle& circle, gobject* a, gobject* b)
{
    const SymVector centre = circle.GetSymCircle().GetCenter();
    const SymVector ra = SymVector::Difference(SymPointOf(a), centre);
    const SymVector rb = SymVector::Difference(SymPointOf(b), centre);
    return SymAdd(SymPi(), SymATan2(SymNegate(SymVector::Cross(ra, rb)), SymNegate(SymVector::Dot(ra, rb))));
}

SymScalar FreshParameter(FigureVariableManager& manager, gobject* point, gobject* curve)
{
    return manager.NewCurveParameter(CurveParameterOf(curve, point));
}

// (t2 - t1) / (k2 - k1) and t1 - k1 step into the approximation.
void StoreFit(SymGCurveApproximation& a, const SymScalar& k1, const SymScalar& t1, const SymScalar& k2,
              const SymScalar& t2)
{
    const SymScalar step = SymDivide(SymSubtract(t2, t1), SymSubtract(k2, k1));
    a.SetStartAndStep(SymSubtract(t1, SymMultiply(k1, step)), step);
}

}  // namespace

void SymConstructCurveApproximation::Compute()
{
    construct_curve_approximation::Compute();
    auto* a = dynamic_cast<SymGCurveApproximation*>(target.Get());
    FigureVariableManager* manager = FigureManagerOf(*this);
    if (a == nullptr || manager == nullptr || !defined)
        return;
    const gobject* e1 = a->FindOtherSampleEdge(a->count);
    const gobject* e2 = e1 != nullptr ? a->FindOtherSampleEdge(IndexOf(e1)) : nullptr;
    if (e1 == nullptr || e2 == nullptr)
        return;
    gobject* curve = a->source.Get();
    const SymScalar t1 = FreshParameter(*manager, PointOf(e1, a), curve);
    const SymScalar t2 = FreshParameter(*manager, PointOf(e2, a), curve);
    StoreFit(*a, a->WrapIndex(IndexOf(e1)), t1, a->WrapIndex(IndexOf(e2)), t2);
}

void SymConstructCurveApproximationP::Compute()
{
    construct_curve_approximation_p::Compute();
    auto* a = dynamic_cast<SymGCurveApproximation*>(target.Get());
    FigureVariableManager* manager = FigureManagerOf(*this);
    if (a == nullptr || manager == nullptr || !defined)
        return;
    gobject* curve = a->source.Get();
    const SymScalar t = FixedParameter(*manager, p.Get(), curve);
    if (a->closed) {
        // A whole turn shared by the n points; no fresh parameter.
        const SymScalar step = SymDivide(TwoPi(), a->GetCount());
        a->SetStartAndStep(SymSubtract(t, SymMultiply(a->WrapIndex(i), step)), step);
        return;
    }
    const gobject* other = a->FindOtherSampleEdge(i);
    if (other == nullptr)
        return;
    StoreFit(*a, a->WrapIndex(i), t, a->WrapIndex(IndexOf(other)), FreshParameter(*manager, PointOf(other, a), curve));
}

void SymConstructCurveApproximationPP::Compute()
{
    construct_curve_approximation_p_p::Compute();
    auto* a = dynamic_cast<SymGCurveApproximation*>(target.Get());
    FigureVariableManager* manager = FigureManagerOf(*this);
    if (a == nullptr || manager == nullptr || !defined)
        return;
    gobject* curve = a->source.Get();
    int iA = i1, iB = i2;
    const SymScalar kA = a->WrapIndex(iA), kB = a->WrapIndex(iB);
    SymScalar tA = FixedParameter(*manager, p1.Get(), curve);
    SymScalar tB = FixedParameter(*manager, p2.Get(), curve);
    SymScalar known;
    const auto* circle = dynamic_cast<const SymGCircle*>(curve);
    const bool byAngles = circle != nullptr && !manager->GetCurveParameter(p1.Get(), curve, known) &&
                          !manager->GetCurveParameter(p2.Get(), curve, known);
    // On a closed curve the point of the larger index gets the larger
    // parameter: on a circle whose two parameters are angles, it is the
    // other's plus the turn between them.
    if (byAngles && SCRealGreater(kB.GetValue(), kA.GetValue())) {
        tB = SymAdd(tA, TurnOnCircle(*circle, p1.Get(), p2.Get()));
    } else if (byAngles && SCRealGreater(kA.GetValue(), kB.GetValue())) {
        tA = SymAdd(tB, TurnOnCircle(*circle, p2.Get(), p1.Get()));
    } else if (a->SourceIsCircleOrCentralConic()) {
        const SCReal slack(1e-8);
        if (SCRealGreater(kA.GetValue(), kB.GetValue()) && SCRealLess(tA.GetValue(), tB.GetValue() + slack))
            tA = SymAdd(tA, TwoPi());
        else if (SCRealGreater(kB.GetValue(), kA.GetValue()) && SCRealLess(tB.GetValue(), tA.GetValue() + slack))
            tB = SymAdd(tB, TwoPi());
    }
    const SymScalar step = SymDivide(SymSubtract(tB, tA), SymSubtract(kB, kA));
    if (iB == 0) {
        std::swap(tA, tB);
        std::swap(iA, iB);
    } else if (iA != 0) {
        tA = SymSubtract(tA, SymMultiply(kA, step));
    }
    if (iB == 1) {
        a->SetStartAndStep(tA, step);
        a->SetEnd(tB);
        return;
    }
    a->SetStartAndStep(tA, step);
}

void SymConstructCCurveApproximationPoint::Compute()
{
    construct_c_curve_approximation_point::Compute();
    const auto* a = dynamic_cast<const SymGCurveApproximation*>(approximation.Get());
    if (a == nullptr)
        return;
    const int i = IndexOf(edge_.Get());
    if (!a->IsIndexValid(i)) {
        Unmark();
        return;
    }
    // Solved like any placed point, so that what is built on it reads its
    // exact value and not a fresh guess.
    if (IsPlaced(target.Get()))
        StoreSolvedPoint(target.Get(), a->SymCurvePointAt(a->WrapIndex(i)));
}
