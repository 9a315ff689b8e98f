// Function graphs: the curve part, the numeric services, images.
#include "engine/symobjects/SymGFunction.h"

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/StepChoice.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Transformations.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symgeom/SymParametricCurveOperations.h"
#include "engine/symobjects/SymGDraggableCurves.h"
#include "numeric/LinePlacement.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/FunctionApplication.h"

namespace {

// The fixed chord of the numeric tangent, not relative to the range.
constexpr double kTangentStep = 0.00001;
// The range a rotated or reflected graph without a range of its own gets.
constexpr double kDefaultImageRange = 10.0;

// No point satisfies 0x + 0y + 1 = 0, so this value stands for no line at all; TangentAt passes it
// along with its two points.
s_line DegenerateLine() { return s_line::ConstructFromCoefficients(SCReal(0.0), SCReal(0.0), SCReal(1.0)); }

// The third column of the matrix is the translation part. For a dilation by k about q it already
// holds (1 - k)q, the shift ScaledShiftedExpression expects.
SymVector Shift(const SymTransform& t) { return SymVector(t.GetMatrixCell(0, 2), t.GetMatrixCell(1, 2)); }

}  // namespace

// Rewrites h in place: an application of f to an operand becomes f's definition applied to the
// same operand. WorkingForm runs it over a whole tree.
void ReplaceGenericFunctionsFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::FunctionApplication)
        return;
    const auto& application = static_cast<const FunctionApplication&>(*h);
    const SymFunction& f = application.GetFunction();
    if (f.IsNull())
        return;
    // A function without a definition, or one that is its own definition, stays as it is.
    const SymFunction replacement = f->GetDefinition();
    if (replacement.IsNull() || replacement.Get() == f.Get())
        return;
    h = FunctionApplication::Construct(replacement, application.Operand());
}

SymScalar WorkingForm(const SymScalar& f)
{
    // The visit overwrites nodes in place, so the tree is made unique first; the caller goes on
    // using f as it was entered.
    SymScalar w = f;
    w.MakeUnique();
    // Visit, not ApplyFunctional: a graph of f(x) alone has the application
    // at its root, which ApplyFunctional never hands to the functional.
    ReplaceGenericFunctionsFunctional replace;
    replace.Visit(w);
    return w.Simplify();
}

std::vector<SymScalar> VariablesExcept(std::initializer_list<SymScalar> expressions, const SymScalar& parameter)
{
    // One set for all expressions lists a variable shared by x(t) and y(t) only once.
    OrderedSymScalarSet set;
    for (const SymScalar& e : expressions)
        e.CollectVariablesExcept(set, parameter);
    std::vector<SymScalar> list;
    for (const SymScalar* v : set)
        list.push_back(*v);
    return list;
}

SymScalar NewFixedVariable(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

// ---- SymGFunction --------------------------------------------------------------

SymGFunction::SymGFunction(SolvingContext* context, const SymScalar& f, const SymScalar& x, SCReal start, SCReal end)
    : SymGAbstractParametricCurve(context, start, end)
{
    SetDefinition(x, f);
}

// Equal ends stand for a graph without a range of its own.
SymGFunction::SymGFunction(SolvingContext* context, const SymScalar& f, const SymScalar& x)
    : SymGFunction(context, f, x, SCReal(0.0), SCReal(0.0))
{
}

void SymGFunction::SetExpression(const SymScalar& f) { SetDefinition(variable_, f); }

// Everything that may fail on a tree too large is computed before anything
// is replaced, so that a failed definition leaves the graph as it was.
void SymGFunction::SetDefinition(const SymScalar& x, const SymScalar& f)
{
    // The free variables come from the working form, so those inside a function's definition count
    // too, while expression_ keeps f as entered.
    SymScalar working = WorkingForm(f);
    std::vector<SymScalar> variables = VariablesExcept({working}, x);
    // Update passes variable_ and expression_ themselves, so x and f may refer to the members
    // assigned here.
    variable_ = x;
    expression_ = f;
    working_ = std::move(working);
    SetFreeVariables(std::move(variables));
}

// Reads the function definitions again, since working_ holds them already expanded.
void SymGFunction::Update() { SetDefinition(variable_, expression_); }

SymScalar SymGFunction::At(const SymScalar& a) const
{
    return expression_.SubstituteVariable(variable_, a, false);
}

// Moving y = f(x) by (a, b) gives y = f(x - a) + b: x^2 moved by (3, 1) becomes (x - 3)^2 + 1.
SymScalar SymGFunction::TranslatedExpression(const SymVector& v) const
{
    const SymScalar a = SymSubtract(variable_, v.GetX()).Simplify();
    return SymAdd(At(a), v.GetY());
}

// The image of y = f(x) under p -> k p + s is y = k f((x - sx) / k) + sy, so k must not be zero.
// With f = x^2, k = 2 and s = (1, 0) the point (2, 4) goes to (5, 8), and 2((5 - 1) / 2)^2 is 8.
SymScalar SymGFunction::ScaledShiftedExpression(const SymVector& s, const SymScalar& k) const
{
    const SymScalar a = SymDivide(SymSubtract(variable_, s.GetX()), k).Simplify();
    return SymAdd(SymMultiply(k, At(a)), s.GetY()).Simplify();
}

// A dilation about q is a scaling about the origin followed by the shift (1 - k)q: k = 2 and q =
// (3, 1) give the shift (-3, -1).
SymScalar SymGFunction::DilatedExpression(const SymVector& q, const SymScalar& k) const
{
    const SymScalar oneMinusK = SymSubtract(SymScalar::ConstructInt(1), k);
    return ScaledShiftedExpression(SymVector(SymMultiply(oneMinusK, q.GetX()), SymMultiply(oneMinusK, q.GetY())), k);
}

std::pair<SCReal, SCReal> SymGFunction::TransformRange(const transform& t) const
{
    // The ends are mapped as points of the x axis, which is enough because translations and
    // dilations never mix y into x.
    const SCReal a = TransformPoint(t, s_vector(start_, SCReal(0.0))).x;
    const SCReal b = TransformPoint(t, s_vector(end_, SCReal(0.0))).x;
    // A negative factor reverses the ends: the range 1 to 3 dilated by -2 about the origin comes
    // back as -6 to -2.
    return SCRealLess(b, a) ? std::pair{b, a} : std::pair{a, b};
}

// The range follows the map the expression was given, so that the image is
// drawn and searched over the image of the source's range.
void SymGFunction::TranslateInto(SymGFunction& image, const SymVector& v, bool inverse) const
{
    const SymVector by = inverse ? SymVector(SymNegate(v.GetX()), SymNegate(v.GetY())) : v;
    image.SetExpression(TranslatedExpression(by));
    const auto [start, end] = TransformRange(TranslationTransform(by.ToNumericVector()));
    image.SetParameterRange(start, end);
}

void SymGFunction::DilateInto(SymGFunction& image, const SymVector& q, const SymScalar& k, bool inverse) const
{
    // The inverse dilation keeps its centre and takes the reciprocal factor; expression and range
    // must both use this same factor.
    const SymScalar factor = inverse ? SymReciprocal(k) : k;
    image.SetExpression(DilatedExpression(q, factor));
    const auto [start, end] = TransformRange(DilationAboutPoint(factor.GetValue(), q.ToNumericVector()));
    image.SetParameterRange(start, end);
}

void SymGFunction::TransformInto(SymGParametricCurve& image, const SymTransform& t, bool inverse) const
{
    // The graph is written as x = T, y = f(T) before mapping. T remains the source's x, so the
    // range carries over unmapped.
    const SymScalar tv = NewFixedVariable(u"T");
    const SymParametricCurve k(tv, At(tv).Simplify(), tv);
    image.SetSymCurve(SymParametricCurves::TransformedBy(k, inverse ? t.Inverse() : t));
    if (SCRealNotEqual(start_, end_))
        image.SetParameterRange(start_, end_);
}

bool SymGFunction::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    // A single open equation is met by the function-equation step when the open edge is an
    // equation.
    const gobject* e[1] = {nullptr};
    if (open_equations == 1 && OpenEdges(e, 1) >= 1 && e[0]->GetConstructionKindCode() == GKind::Equation)
        return step_choice::Make<SymConstructFunctionEquation>(out, make, CurveContext(), step_choice::G(this),
                                                               step_choice::G(e[0]));
    // Only translations and dilations keep a graph a graph: an image tied by
    // any other map has no step.
    if (const auto* list = IncidentEdges())
        for (const SCGObject& edge : *list)
            if (edge->IsActive() && edge->GetTypeId() == GType::Image &&
                !static_cast<const gimage*>(edge.Get())->source) {
                // One active edge tying this graph as an image to another kind of map is enough to
                // refuse.
                const int map = static_cast<const gimage*>(edge.Get())->end1->GetTypeId();
                if (map != GType::Translation && map != GType::Dilation)
                    return false;
            }
    // A graph image, or a graph that keeps its expression.
    return ImageOrKeptStep(out, make);
}

s_point SymGFunction::PointAt(SCReal u) const { return s_point(u, expression_.EvaluateAt(variable_, u)); }

s_point SymGFunction::ProjectPoint(const s_vector& p, SCReal* t) const
{
    // The point straight above or below p is taken, not the nearest one: (2, 10) on x^2 gives (2,
    // 4) with t = 2. The range is not checked here; the base's search runs only where f has no
    // finite value.
    const s_point vertical = PointAt(p.x);
    if (IsFiniteNumber(vertical.x) && IsFiniteNumber(vertical.y)) {
        if (t != nullptr)
            *t = p.x;
        return vertical;
    }
    return SymGAbstractParametricCurve::ProjectPoint(p, t);
}

s_line SymGFunction::TangentAt(const s_vector&, SCReal u) const
{
    // The tangent is a short chord to the right of u, so its slope is approximate: x^2 at 1 gives
    // about 2.00001.
    const s_point a = PointAt(u);
    const s_point b = PointAt(u + SCReal(kTangentStep));
    return LineThroughPoints(s_vector(a.x, a.y), s_vector(b.x, b.y), DegenerateLine());
}

gobject* SymGFunction::MakeImageInEngine(constraint_engine& engine, gtransform& t,
                                         TransformedObjectCreationHandler* handler)
{
    // An image already known for this map is reused instead of building a second one.
    if (gobject* found = engine.FindImage(&t, this))
        return found;
    const SymTransform map = ExactMapOf(t);
    const transform numeric = map.ToNumericTransform();
    gobject* image = nullptr;
    if (t.GetTypeId() == GType::Translation || t.GetTypeId() == GType::Dilation) {
        // The top left cell of a dilation's matrix is its factor, and Shift already includes the
        // centre, so DilatedExpression is not needed.
        const SymScalar f = t.GetTypeId() == GType::Translation ? TranslatedExpression(Shift(map))
                                                                 : ScaledShiftedExpression(Shift(map), map.GetMatrixCell(0, 0));
        const auto [start, end] = TransformRange(numeric);
        image = new SymGFunction(CurveContext(), f, variable_, start, end);
    } else {
        // A rotated or reflected graph may have several y for one x, so the image becomes a
        // parametric curve.
        const SymScalar tv = NewFixedVariable(u"T");
        const SymParametricCurve k =
            SymParametricCurves::TransformedBy(SymParametricCurve(tv, At(tv).Simplify(), tv), map);
        const bool proper = HasProperRange();
        image = new SymGDraggableParametricCurve(CurveContext(), k.xExpression, k.yExpression, tv,
                                                 proper ? start_ : SCReal(-kDefaultImageRange),
                                                 proper ? end_ : SCReal(kDefaultImageRange));
    }
    return FinishImage(engine, t, this, SCGObject(image), 2, handler);
}

SymVector SymGFunction::PointAt(const SymScalar& t) const { return SymVector(t, At(t)); }

SymLine SymGFunction::TangentLineAt(const SymScalar& t) const
{
    // The line through (t, f(t)) with slope m has the normal (m, -1): x^2 at 3 gives the normal
    // (6, -1) through (3, 9), thus 6x - y - 9 = 0.
    const SymScalar slope = expression_.Derivative(variable_).SubstituteVariable(variable_, t, false);
    return SymLine::ConstructNormalPoint(SymVector(slope, SymScalar::ConstructInt(-1)), PointAt(t));
}

bool SymGFunction::ImplicitEquation(SymScalar& out, bool symbolic) const
{
    SymScalar x, y;
    PreparedExpressions(x, y, symbolic);
    // The equation is Y = f(x), with a fresh node for Y so that it cannot be mistaken for a
    // variable of the expression.
    out = SymScalar(new EqualRValue(NewFixedVariable(u"Y"), y, false, true)).Simplify();
    return true;
}

SymScalar SymGFunction::Residual(SCReal x, SCReal y) const
{
    // What remains depends on the free variables and is zero when the graph passes through (x, y):
    // a x^2 at (2, 8) leaves 4a - 8, zero at a = 2.
    return SymSubtract(working_.SubstituteVariable(variable_, SymScalar::ConstructReal(x), false),
                       SymScalar::ConstructReal(y));
}
