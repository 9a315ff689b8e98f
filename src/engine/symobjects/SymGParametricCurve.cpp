// Parametric curve objects: numeric services, the curve part, images.
#include "engine/symobjects/SymGParametricCurve.h"

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/StepChoice.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Transformations.h"
#include "engine/symconstruct/ImageConic.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symgeom/SymParametricCurveOperations.h"
#include "numeric/LinePlacement.h"
#include "numeric/MinFinder.h"
#include "symbolic/algebra/ExpressionMorpher.h"
#include "symbolic/algebra/IntermediateVariableFunctionals.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "symbolic/nodes/SolveRValue.h"

namespace {

// The relative width of the nearest-point search's tolerance and of the
// numeric tangent's chord, as parts of the parameter range.
constexpr double kSearchTolerance = 0.0005;
// With a range of 0 to 10 the chord spans 0.01 in the parameter, while the nearest-point search
// stops at a tolerance of 0.005.
constexpr double kTangentChord = 0.001;

// The coefficients 0, 0, 1 describe 0x + 0y + 1 = 0, which no point satisfies, so the result
// stands for "no tangent" without needing a separate flag.
s_line DegenerateLine() { return s_line::ConstructFromCoefficients(SCReal(0.0), SCReal(0.0), SCReal(1.0)); }

SymScalar Real(SCReal x) { return SymScalar::ConstructReal(x); }

}  // namespace

SymTransform ExactMapOf(const gtransform& t)
{
    SymTransform exact;
    // The exact form is returned only when the read succeeds; otherwise the local is dropped and
    // the map is rebuilt from numbers below.
    if (ReadSymTransform(t, exact))
        return exact;
    const transform& m = t.current;
    // Row i of the upper left 2x2 block, the linear part of the map; the third column is the shift
    // and is read separately. The bottom row is not used.
    auto row = [](const SCRealMatrix3& a, int i) { return SymVector(Real(a[i][0]), Real(a[i][1])); };
    auto shift = [](const SCRealMatrix3& a) { return SymVector(Real(a[0][2]), Real(a[1][2])); };
    // The stored numeric inverse is passed along with the matrix, so nothing is inverted here. The
    // two must belong to the same state of the transformation.
    return SymTransform::ConstructFromVectors(row(m.matrix, 0), row(m.matrix, 1), shift(m.matrix),
                                              row(m.inverse, 0), row(m.inverse, 1), shift(m.inverse));
}

// ---- DistanceFromParametricCurveFunction -----------------------------------------

DistanceFromParametricCurveFunction::DistanceFromParametricCurveFunction(const SymPoint& curvePoint,
                                                                         const SymScalar& parameter,
                                                                         const s_point& target)
    : curvePoint_(curvePoint), parameter_(parameter), target_(target),
      x_(std::make_shared<CompiledEvaluation>(curvePoint.GetX(), std::span<const SymScalar>(&parameter_, 1))),
      y_(std::make_shared<CompiledEvaluation>(curvePoint.GetY(), std::span<const SymScalar>(&parameter_, 1)))
{
}

SCReal DistanceFromParametricCurveFunction::Evaluate(SCReal u)
{
    const SCReal x = x_->Evaluate(&u);
    // A non-finite x is returned at once, so y is not evaluated and no distance is formed from an
    // unusable coordinate.
    if (!IsFiniteNumber(x))
        return x;
    const SCReal y = y_->Evaluate(&u);
    if (!IsFiniteNumber(y))
        return y;
    return PointDistance(s_vector(x, y), s_vector(target_.x, target_.y));
}

std::unique_ptr<SCFunction> DistanceFromParametricCurveFunction::Clone() const
{
    // The copy has its own target and expressions but shares the compiled forms through their
    // shared pointers, so cloning compiles nothing again.
    return std::make_unique<DistanceFromParametricCurveFunction>(*this);
}

// ---- SymGAbstractParametricCurve --------------------------------------------------

SymGAbstractParametricCurve::SymGAbstractParametricCurve(SolvingContext* context, SCReal start, SCReal end)
    : SymGCurve(context), start_(start), end_(end)
{
    SetShapeFlag(ShapeFlag::defined, true);
}

void SymGAbstractParametricCurve::SetParameterRange(SCReal start, SCReal end)
{
    start_ = start;
    end_ = end;
}

bool SymGAbstractParametricCurve::ImageOrKeptStep(std::unique_ptr<construction>* out, bool make) const
{
    gobject* self = step_choice::G(this);
    ImageStepInputs in;
    // With no open equations the source is found through the image edge already used; otherwise it
    // must come from the edge still open.
    if (open_equations == 0) {
        // The edge from the transformation to this curve as its image.
        if (const auto* list = IncidentEdges())
            for (const SCGObject& e : *list) {
                const auto* image = e->GetTypeId() == GType::Image ? static_cast<const gimage*>(e.Get()) : nullptr;
                // The edge must be active, be the one on the image side of its pair, and have its
                // partner, since the partner leads to the source curve. The transformation is this
                // edge's first end, and the source is the partner's other end.
                if (image != nullptr && e->IsActive() && !image->source && image->paired != nullptr) {
                    in.transformation = image->end1;
                    in.other = image->paired->GetOtherEnd(in.transformation);
                }
            }
        // No such edge means the curve is not an image, so its expressions stand and the step does
        // nothing.
        if (in.other == nullptr)
            return step_choice::Make<null_construction>(out, make, self);
    } else {
        const gobject* e[1] = {nullptr};
        // The only open case accepted is an image edge with exactly two open equations, read in
        // the forward direction. A rule that would map this curve back from its image is refused,
        // and false tells the caller there is no step.
        if (open_equations != 2 || OpenEdges(e, 1) < 1 || e[0]->GetConstructionKindCode() != GKind::Image ||
            !ReadImageRule(e[0], 1, in) || in.inverse != 0)
            return false;
    }
    return step_choice::Make<SymConstructTransformationImage>(out, make, CurveContext(), in.transformation, in.other,
                                                              self, 0);
}

bool SymGAbstractParametricCurve::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    return ImageOrKeptStep(out, make);
}

s_point SymGAbstractParametricCurve::ProjectPoint(const s_vector& p, SCReal* t) const
{
    // The start of the range is also the answer when the search fails or returns a non-finite
    // parameter, so u has a value on every path.
    SCReal u = start_;
    // An empty or reversed range has no interior to search.
    if (SCRealLess(start_, end_)) {
        DistanceFromParametricCurveFunction distance(SymPoint(GetSymX(), GetSymY()), GetSymParameter(), s_point(p));
        const SCReal tolerance = SCRealMultiply(SCRealSubtract(end_, start_), SCReal(kSearchTolerance));
        GoldenSectionMinFinder finder(&distance, start_, end_, -1, tolerance);
        SCReal fx;
        SCReal best;
        if (finder.FindGlobalOptimum(best, fx) != 0 && IsFiniteNumber(best))
            u = best;
    }
    if (t != nullptr)
        *t = u;
    // The point is evaluated at the same u that was handed out, so the returned point and
    // parameter agree.
    return PointAt(u);
}

s_point SymGAbstractParametricCurve::NearestPoint(const s_vector& p) const
{
    SCReal u(0.0);
    return ProjectPoint(p, &u);
}

s_line SymGAbstractParametricCurve::TangentAt(const s_vector&, SCReal) const { return DegenerateLine(); }

SymLine SymGAbstractParametricCurve::TangentLineAtPoint(const SymVector& p) const
{
    // The exact point is reduced to numbers for the search, and only the parameter found goes back
    // into the symbolic tangent, as a real number.
    SCReal u(0.0);
    ProjectPoint(p.ToNumericVector(), &u);
    return TangentLineAt(Real(u));
}

SymScalar WithVariablesAtValuesExcept(const SymScalar& e, const SymScalar& kept)
{
    SymScalar copy = e;
    // The copy must be deep before the two functionals run, because they change the tree in place
    // and would otherwise alter the curve's own expressions. The refresh comes before the
    // replacement so that the numbers put in are current. With a = 3, a t + 1 becomes 3 t + 1 when
    // t is kept.
    copy.DeepCopy();
    SCRealReevaluateFunctional refresh;
    refresh.Visit(copy);
    SCReplaceVariablesExceptFunctional numbers(kept);
    copy.ApplyFunctional(numbers);
    return copy;
}

void SymGAbstractParametricCurve::PreparedExpressions(SymScalar& x, SymScalar& y, bool symbolic) const
{
    x = GetSymX();
    y = GetSymY();
    if (symbolic) {
        // The caller may go on to change x and y, so they are detached from the curve's handles
        // here; variables stay as variables.
        x.MakeUnique();
        y.MakeUnique();
        return;
    }
    x = WithVariablesAtValuesExcept(x, GetSymParameter());
    y = WithVariablesAtValuesExcept(y, GetSymParameter());
}

void SymGAbstractParametricCurve::VisitValueExpressions(ValueExpressionCollector& c) const
{
    c.Add(GetSymX());
    c.Add(GetSymY());
}

bool SymGAbstractParametricCurve::ParametricEquations(SymScalar& x, SymScalar& y, bool symbolic) const
{
    PreparedExpressions(x, y, symbolic);
    if (symbolic)
        return true;
    // In the numeric form, intermediate variables are substituted away first and the result
    // simplified after, so the simplifier sees the full expression. The symbolic form returns
    // above untouched by this.
    for (SymScalar* e : {&x, &y}) {
        NullMorpher keep;
        SimplifyAndSubstituteIVFunctional substitute(keep);
        e->ApplyFunctional(substitute);
        *e = e->Simplify();
    }
    return true;
}

// ---- SymGParametricCurve ----------------------------------------------------------

SymGParametricCurve::SymGParametricCurve(SolvingContext* context, const SymScalar& x, const SymScalar& y,
                                         const SymScalar& t, SCReal start, SCReal end)
    : SymGAbstractParametricCurve(context, start, end), curve_(x, y, t)
{
}

SymGParametricCurve::SymGParametricCurve(SolvingContext* context, const SymScalar& t, SCReal start, SCReal end)
    : SymGParametricCurve(context, SymScalar::ConstructInt(0), SymScalar::ConstructInt(0), t, start, end)
{
}

s_point SymGParametricCurve::PointAt(SCReal t) const
{
    return s_point(curve_.xExpression.EvaluateAt(curve_.parameter, t),
                   curve_.yExpression.EvaluateAt(curve_.parameter, t));
}

s_line SymGParametricCurve::TangentAt(const s_vector&, SCReal t) const
{
    // The step follows the whole range, not t: over 0 to 10, t = 2 joins the points at 2 and 2.01.
    // At the end of the range the second point lies just beyond it.
    const SCReal h = SCRealMultiply(SCRealSubtract(end_, start_), SCReal(kTangentChord));
    const s_point a = PointAt(t);
    const s_point b = PointAt(SCRealAdd(t, h));
    return LineThroughPoints(s_vector(a.x, a.y), s_vector(b.x, b.y), DegenerateLine());
}

SymVector SymGParametricCurve::PointAt(const SymScalar& t) const { return SymParametricCurves::PointAt(curve_, t); }

SymLine SymGParametricCurve::TangentLineAt(const SymScalar& t) const
{
    return SymParametricCurves::TangentAt(curve_, t);
}

bool SymGParametricCurve::ImplicitEquation(SymScalar& out, bool symbolic) const
{
    SymScalar x, y;
    PreparedExpressions(x, y, symbolic);
    // The parameter survives the preparation in both forms, so the node can still refer to it in x
    // and y. The equation is held as an unevaluated node.
    out = SymScalar(new ImplicitizeRValue(x, y, curve_.parameter));
    return true;
}

void SymGParametricCurve::TransformCurveInto(SymGParametricCurve& image, const SymTransform& t, bool inverse) const
{
    image.curve_ = SymParametricCurves::TransformedBy(curve_, inverse ? t.Inverse() : t);
    // The map moves points and leaves the parameter alone, so equal parameters on the two curves
    // give corresponding points and the range carries over unchanged.
    image.SetParameterRange(start_, end_);
}

gobject* SymGParametricCurve::MakeImageInEngine(constraint_engine& engine, gtransform& t,
                                                 TransformedObjectCreationHandler* handler)
{
    // An image already made under the same transformation is reused, so asking twice does not add
    // a second curve.
    if (gobject* found = engine.FindImage(&t, this))
        return found;
    // The new expressions are fixed from the map as it is now; a later change of the
    // transformation reaches the image through its construction step.
    const SymParametricCurve k = SymParametricCurves::TransformedBy(curve_, ExactMapOf(t));
    auto* image = new SymGParametricCurve(CurveContext(), k.xExpression, k.yExpression, curve_.parameter, start_, end_);
    return FinishImage(engine, t, this, SCGObject(image), 2, handler);
}
