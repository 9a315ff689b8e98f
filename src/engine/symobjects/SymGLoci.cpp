// Loci and envelopes: their derivations and their construction choice.
#include "engine/symobjects/SymGLoci.h"

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Edges.h"
#include "engine/graph/StepChoice.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Transformations.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/symgeom/SymParametricCurveOperations.h"
#include "symbolic/algebra/Polynomial.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "symbolic/core/AlgebraException.h"

// The expression t is used twice: the base class takes it as the curve parameter, and
// value_expression keeps it as the quantitative value that MeasureValue reads and SetNumericValue
// moves. The coordinates x(t), y(t) are not derived here; ComputeCurve does that from the traced
// object.
SymGAbstractLocus::SymGAbstractLocus(SolvingContext* context, gobject* traced, const SymScalar& t, SCReal start,
                                     SCReal end)
    : QuantitativeValueOf<SymGParametricCurve>(context, t, start, end), traced_(traced)
{
    value_expression = t;
}

SCReal SymGAbstractLocus::MeasureValue() const
{
    // The expression is re-evaluated before its value is read, so the result follows the current
    // values of its variables and not a number cached earlier.
    SymScalar t = value_expression;
    t.ReevaluateNumeric();
    return t.GetValue();
}

bool SymGAbstractLocus::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    const gobject* e[2] = {nullptr, nullptr};
    const int n = OpenEdges(e, 2);
    // The first open edge must be the dependency that ends at this curve, since the step takes it
    // as its input. e[0] may be read only after n has been checked.
    if (n < 1 || e[0]->GetConstructionKindCode() != GKind::Dependency ||
        static_cast<const edge*>(e[0])->end2 != this)
        return false;
    // Two equations mean the dependency alone; four are accepted only if the second open edge is
    // an image edge. The step is the same in both cases and receives the dependency edge only.
    if (open_equations != 2 && !(open_equations == 4 && n >= 2 && e[1]->GetConstructionKindCode() == GKind::Image))
        return false;
    return step_choice::Make<SymConstructLocus>(out, make, CurveContext(), step_choice::G(this),
                                                step_choice::G(e[0]));
}

bool SymGAbstractLocus::PropagateRemovalMark()
{
    // True is returned only when this call sets the mark, so a pass repeated until nothing changes
    // comes to an end.
    if (Has(PlanFlag::removal_mark) || !traced_ || !traced_->Has(PlanFlag::removal_mark))
        return false;
    SetFlag(PlanFlag::removal_mark, true);
    return true;
}

gobject* SymGAbstractLocus::MakeImageInEngine(constraint_engine& engine, gtransform& t,
                                             TransformedObjectCreationHandler* handler)
{
    if (gobject* found = engine.FindImage(&t, this))
        return found;
    // The traced object's image comes first because the new curve is built over it. If there is no
    // traced object or no image of it, nothing has been created yet and null is returned.
    gobject* tracedImage = traced_ ? traced_->MakeImageInEngine(engine, t, handler) : nullptr;
    if (tracedImage == nullptr)
        return nullptr;
    const bool locus = GetTypeId() == GTypeLocus::Locus;
    // The counted handle owns the new curve until the engine holds it; if FinishImage gives null,
    // the curve goes with the handle.
    SCGObject image(NewOver(tracedImage));
    image->shape_flags = shape_flags;
    gobject* made = FinishImage(engine, t, this, image, locus ? 2 : -1, handler);
    // This edge is the one GetConstruction looks for: a dependency whose second end is the new
    // curve. Without it the image would have no step to compute its coordinates.
    if (made != nullptr)
        engine.InsertObject(new gdependency(tracedImage, made), true);
    return made;
}

SymGAbstractLocus* SymGLocus::NewOver(gobject* traced) const
{
    return new SymGLocus(CurveContext(), traced, GetSymParameter(), start_, end_);
}

SymGAbstractLocus* SymGEnvelope::NewOver(gobject* traced) const
{
    return new SymGEnvelope(CurveContext(), traced, GetSymParameter(), start_, end_);
}

SymGAbstractLocus* SymGCircleEnvelope::NewOver(gobject* traced) const
{
    return new SymGCircleEnvelope(CurveContext(), traced, GetSymParameter(), start_, end_, branch_);
}

// The traced point's exact coordinates already contain t, so they are x(t) and y(t) as they stand:
// a point at (cos t, 2) gives the curve (cos t, 2). If the traced object has no symbolic part, the
// curve keeps what it had.
void SymGLocus::ComputeCurve()
{
    const SymBasicGeomObj* part = ::AsSymBasicGeomObj(traced_.Get());
    if (part == nullptr)
        return;
    const SymPoint p = part->GetSymPoint();
    SetSymCurve(SymParametricCurve(p.GetX(), p.GetY(), GetSymParameter()));
}

namespace {

// d/dt of e with its intermediate variables written out.
SymScalar DerivativeBy(const SymScalar& e, const SymScalar& t) { return e.SubstituteIntermediates().Derivative(t); }

}  // namespace

// A point of the envelope lies on the line and on the line whose coefficients are the derivatives
// by t. For x cos t + y sin t - 1 = 0 the derivative is -x sin t + y cos t = 0, and the two meet
// at (cos t, sin t), the unit circle.
void SymGEnvelope::ComputeCurve()
{
    const SymBasicGeomObj* part = ::AsSymBasicGeomObj(traced_.Get());
    auto* context = dynamic_cast<SymbolicContext*>(CurveContext());
    if (part == nullptr || context == nullptr)
        return;
    const SymScalar t = GetSymParameter();
    const SymLine l = part->GetSymLine();
    // Each coefficient is differentiated with its intermediates written out; a t hidden inside an
    // intermediate variable would otherwise count as a constant.
    const SymLine derivative = SymLine::ConstructABC(DerivativeBy(l.GetNormalX(), t), DerivativeBy(l.GetNormalY(), t),
                                                     DerivativeBy(l.GetOffset(), t), false);
    const SymPoint p = context->LineIntersectionPoint(l, derivative);
    SetSymCurve(SymParametricCurve(p.GetX(), p.GetY(), t));
}

// Differentiating the circle equation by t leaves a line, and the envelope point is where that
// line meets the circle. For centre (t, 0) and radius 1 the line is -2x + 2t = 0, so x = t, and it
// meets the circle at (t, 1) and (t, -1); branch_ picks one.
void SymGCircleEnvelope::ComputeCurve()
{
    const SymBasicGeomObj* part = ::AsSymBasicGeomObj(traced_.Get());
    auto* context = dynamic_cast<SymbolicContext*>(CurveContext());
    if (part == nullptr || context == nullptr)
        return;
    const SymScalar t = GetSymParameter();
    const SymCircle k = part->GetSymCircle();
    SymScalar a, b, h, d, g, c;
    // Only d, g and c are used below. The quadratic coefficients are taken as free of t, so their
    // terms vanish from the derivative and a line remains.
    k.ToSymEllipse(CurveContext()).GetRawCoefficients(a, b, h, d, g, c);
    // The circles of the family meet their neighbours on this line.
    const SymScalar two = SymScalar::ConstructInt(2);
    const SymLine characteristic = SymLine::ConstructABC(SymMultiply(two, DerivativeBy(d, t)),
                                                         SymMultiply(two, DerivativeBy(g, t)), DerivativeBy(c, t), false);
    const SymScalar rPrime = DerivativeBy(k.GetRadius(), t);
    SymScalar f = SymScalar::ConstructInt(0);
    // With a constant radius the characteristic line passes through the centre, so its distance is
    // exactly zero and need not be computed.
    if (!rPrime.IsZero()) {
        f = SymLineSignedDistance(k.GetCenter(), characteristic);
        if (auto* manager = dynamic_cast<FigureVariableManager*>(CurveContext()->GetVariableManager()))
            f = manager->IntermediateDistance(f, 1);
    }
    int failed = 0;
    const SymPoint p = context->LineCircleIntersection(k.GetCenter(), k.GetRadius(), characteristic, f, branch_, failed);
    SetSymCurve(SymParametricCurve(p.GetX(), p.GetY(), t));
}

namespace {

// Whether e, expanded, is a polynomial in t with coefficients free of t.
bool IsPolynomialIn(const SymScalar& e, const SymScalar& t)
{
    // Being built as a polynomial in t is not enough, because a coefficient may still hide t. For
    // t^2 + x t the coefficients 0, x and 1 pass; for t sin t the coefficient sin t fails.
    const Polynomial p = Polynomial::ConstructFromExpression(e, t);
    for (int i = 0; i <= p.Degree(); ++i)
        if (p.GetCoefficient(static_cast<std::uint16_t>(i)).Contains(t, true))
            return false;
    return true;
}

}  // namespace

bool SymGCircleEnvelope::ImplicitEquation(SymScalar& out, bool symbolic) const
{
    const SymBasicGeomObj* part = ::AsSymBasicGeomObj(traced_.Get());
    const SymScalar t = GetSymParameter();
    // Differentiating by t and eliminating it need a plain variable; any other parameter goes
    // straight to the parametric route.
    if (part != nullptr && t.GetTypeId() == NodeType::Variable) {
        const SymCircle k = part->GetSymCircle();
        SymScalar cx = k.GetCenter().GetX(), cy = k.GetCenter().GetY(), r = k.GetRadius();
        for (SymScalar* e : {&cx, &cy, &r}) {
            // The copy is detached first, so that the substitutions below do not reach the traced
            // circle's own expressions.
            e->DeepCopy();
            *e = e->SubstituteIntermediatesContaining(t);
            // In the numeric case the other variables become their current values, but t must stay
            // symbolic because it is eliminated later.
            if (!symbolic)
                *e = WithVariablesAtValuesExcept(*e, t);
        }
        const SymScalar X = SymScalar::ConstructVariableText(u"X", SCReal(1.0));
        const SymScalar Y = SymScalar::ConstructVariableText(u"Y", SCReal(1.0));
        const SymScalar dx = SymSubtract(X, cx), dy = SymSubtract(Y, cy);
        try {
            // For centre (t, 0) and radius 1, F is X^2 - 2Xt + t^2 + Y^2 - 1 and its derivative is
            // 2t - 2X. Eliminating t = X leaves Y^2 - 1, which holds both lines y = 1 and y = -1.
            SymScalar F =
                SymSubtract(SymAdd(SymMultiply(dx, dx), SymMultiply(dy, dy)), SymMultiply(r, r)).Expand();
            SymScalar G = F.Derivative(t).Expand();
            if (IsPolynomialIn(F, t) && IsPolynomialIn(G, t)) {
                out = SymParametricCurves::ReduceImplicitEquation(SymParametricCurves::EliminateParameter(F, G, t), X, Y);
                return true;
            }
            // Trigonometric in t: both in the tangent of t/2, whose numerators
            // vanish where F and dF/dt do.
            SymScalar k = t, kG = t;
            // Both equations must end up in the same new parameter, since one elimination has to
            // remove it from both. A parameter still equal to t means nothing was rewritten, and
            // the polynomial test has already failed for t.
            if (SymParametricCurves::NormalizeCoordinateEquation(F, SymScalar::ConstructInt(0), k) &&
                SymParametricCurves::NormalizeCoordinateEquation(G, SymScalar::ConstructInt(0), kG) && k.Equals(kG) &&
                !k.Equals(t)) {
                out = SymParametricCurves::ReduceImplicitEquation(SymParametricCurves::EliminateParameter(F, G, k), X, Y);
                return true;
            }
        } catch (const AlgebraException&) {
            // Too large to eliminate: the parametric route below.
        }
    }
    return SymGParametricCurve::ImplicitEquation(out, symbolic);
}
