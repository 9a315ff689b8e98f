// The curve part's base answers.
#include "engine/symobjects/SymGCurve.h"

#include "engine/graph/gobject.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymPartCasts.h"

namespace {

// Supplies the default answers of a curve, built on the one operation each curve must provide,
// PointAt. A tangent request for a point object is reduced to a parameter, then to a position, and
// ends in TangentLineAtPoint, so a curve that overrides only that last method gets the others and
// the offset curve's normal from it.
FigureVariableManager* ManagerOf(SolvingContext* context)
{
    return context == nullptr ? nullptr : dynamic_cast<FigureVariableManager*>(context->GetVariableManager());
}

}  // namespace

SymLine SymGCurve::TangentLineAtCurvePoint(gobject* point) const
{
    SymScalar t;
    FigureVariableManager* manager = ManagerOf(curveContext_);
    gobject* owner = CurveOwner(this);
    // The null tests come before GetCurveParameter, and t is used from it only when the call
    // reports success.
    const bool known = manager != nullptr && point != nullptr && owner != nullptr &&
                       manager->GetCurveParameter(point, owner, t);
    if (!known) {
        const SymBasicGeomObj* part = point != nullptr ? point->AsSymBasicGeomObj() : nullptr;
        // A point without a symbolic part, or no point at all, is treated as lying at parameter 0.
        t = part != nullptr ? part->GetCurveParameter() : SymScalar::ConstructInt(0);
    }
    return TangentLineAt(t);
}

SymLine SymGCurve::TangentLineAt(const SymScalar& t) const { return TangentLineAtPoint(SymPoint(PointAt(t))); }

SymLine SymGCurve::TangentLineAtPoint(const SymVector&) const { return SymLine::ConstructDefault(); }

SymParametricCurve SymGCurve::OffsetCurve(const SymScalar& t, const SymScalar& d) const
{
    FigureVariableManager* manager = ManagerOf(curveContext_);
    SymVector n = TangentLineAt(t).GetNormal();
    SymVector p = PointAt(t);
    if (manager != nullptr) {
        // The normal is held in intermediates, simplified, and held again:
        // the offset curve repeats it in both coordinates.
        manager->IntermediateVector(n, 0);
        // Simplify works on each coordinate separately and yields new expressions, hence the
        // second holding.
        n = SymVector(n.GetX().Simplify(), n.GetY().Simplify());
        manager->IntermediateVector(n, 0);
        manager->IntermediateVector(p, 0);
    }
    const SymVector q = SymVector::Sum(p, ScalarTimesVector(d, n));
    return SymParametricCurve(q.GetX(), q.GetY(), t);
}

bool SymGCurve::ParametricEquations(SymScalar&, SymScalar&, bool) const { return false; }

bool SymGCurve::ImplicitEquation(SymScalar&, bool) const { return false; }
