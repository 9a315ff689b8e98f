// The evaluating morphers of the staged passes.
#include "symbolic/algebra/EvaluatingMorphers.h"

#include "symbolic/algebra/BivariatePolynomial.h"
#include "symbolic/algebra/ImplicitizationHook.h"
#include "symbolic/algebra/Polynomial.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "symbolic/algebra/SolveWorklist.h"
#include "symbolic/algebra/SubstituteAndSimplifyMorphers.h"
#include "symbolic/algebra/SymParametricCurve.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/SolveRValue.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

namespace {

SymScalar UniqueCopy(const SymScalar& x)
{
    SymScalar s = x;
    s.MakeUnique();
    return s;
}

// f with trigonometric and exponential products combined: what the
// integration rules expect.
SymScalar PrepareIntegrand(const SymScalar& f)
{
    SymScalar s = UniqueCopy(f);
    RecursiveTrigCombineFunctional().Visit(s);
    return ExpCombineMorpher().Morph(s.Simplify());
}

SymScalar ClosedFormSum(const SymScalar& sum)
{
    return static_cast<const UnevaluatedSumRValue&>(*sum).EvaluateClosedForm();
}

// e as a polynomial in x whose coefficients are collected polynomials in y,
// keeping the numeric factors that the bivariate form drops (harmless for
// P = 0, but not for a value).
SymScalar CollectedInBoth(const SymScalar& e, const SymScalar& x, const SymScalar& y)
{
    const Polynomial p = Polynomial::ConstructFromExpression(e, x);
    SymScalar sum = SymScalar::ConstructInt(0);
    for (const CoefficientTerm& term : p.List()) {
        SymScalar t = Polynomial::ConstructFromExpression(term.coefficient, y).ValueAt(y);
        if (term.power > 0)
            t = SymMultiply(t, SymPower(x, SymScalar::ConstructInt(term.power)));
        sum.AddAssign(t);
    }
    return SymMultiply(p.GetContentFactor(), sum).Simplify();
}

}  // namespace

SymScalar MorphEveryNode(const SymScalar& s, const ExpressionMorpher& morpher)
{
    SymScalar copy = UniqueCopy(s);
    RecursiveApplyMorpherFunctional(morpher, true).Visit(copy);
    return copy;
}

// ---------------------------------------------------------------------------

SymScalar DoSimplifyMorpher::Morph(const SymScalar& x) const { return x->DoSimplify(); }

bool DoIntegralMorpher::IsApplicable(const SymScalar& x) const
{
    const int type = x.GetTypeId();
    return type == NodeType::Integral || type == NodeType::IndefiniteIntegral || type == NodeType::UnevaluatedSum;
}

SymScalar DoIntegralMorpher::Morph(const SymScalar& x) const
{
    if (!IsApplicable(x))
        return x;
    if (x.GetTypeId() == NodeType::UnevaluatedSum)
        return ClosedFormSum(x);
    if (x.GetTypeId() == NodeType::Integral) {
        const auto& node = static_cast<const IntegralRValue&>(*x);
        const SymScalar prepared(
            new IntegralRValue(PrepareIntegrand(node.Integrand()), node.Variable(), node.Lower(), node.Upper()));
        return static_cast<const IntegralRValue&>(*prepared).EvaluateByAntiderivative();
    }
    const auto& node = static_cast<const IndefiniteIntegralRValue&>(*x);
    const SymScalar prepared(new IndefiniteIntegralRValue(PrepareIntegrand(node.Integrand()), node.Variable()));
    return static_cast<const IndefiniteIntegralRValue&>(*prepared).Integrate(0);
}

bool DoDerivativeMorpher::IsApplicable(const SymScalar& x) const
{
    return x.GetTypeId() == NodeType::DelayedEvaluationDerivative;
}

// diff*(E, V) -> dE/dV   as simplifying diff(E, V) would give
SymScalar DoDerivativeMorpher::Morph(const SymScalar& x) const
{
    if (!IsApplicable(x))
        return x;
    const auto& node = static_cast<const DerivativeRValue&>(*x);
    const SymScalar ordinary(new DerivativeRValue(node.Expression(), node.Variable()));
    const SymScalar result = ordinary->SimplifyExact();
    // An expression that cannot be differentiated keeps the delayed node.
    if (result.GetNode() == ordinary.GetNode())
        return x;
    return result;
}

bool DoEvaluateAtMorpher::IsApplicable(const SymScalar& x) const { return x.GetTypeId() == NodeType::EvaluateAt; }

// f |_{v = a} -> f with v := a
SymScalar DoEvaluateAtMorpher::Morph(const SymScalar& x) const
{
    if (!IsApplicable(x))
        return x;
    const SymScalar at = x->GetSecondOperand();
    if (at.GetTypeId() != NodeType::Equal)
        return x;
    const auto& equation = static_cast<const EqualRValue&>(*at);
    return x->GetFirstOperand().SubstituteVariable(equation.First(), equation.Second(), true);
}

bool EvaluateSumsMorpher::IsApplicable(const SymScalar& x) const { return x.GetTypeId() == NodeType::UnevaluatedSum; }

// sum(a + b, k, l, u) -> sum(a, k, l, u) + sum(b, k, l, u), each in closed form
SymScalar EvaluateSumsMorpher::Morph(const SymScalar& x) const
{
    if (!IsApplicable(x))
        return x;
    const auto& node = static_cast<const UnevaluatedSumRValue&>(*x);
    const auto* terms = dynamic_cast<const NaryRValue*>(node.Summand().GetNode());
    if (node.Summand().GetTypeId() != NodeType::Sum || terms == nullptr)
        return x;
    SymScalar result = SymScalar::ConstructInt(0);
    for (const SymScalar& term : terms->Operands()) {
        const SymScalar sum(new UnevaluatedSumRValue(term, node.Index(), node.Lower(), node.Upper()));
        result = SymAdd(result, ClosedFormSum(sum));
    }
    result = result.Simplify();
    if (result.ContainsNodeType(NodeType::UnevaluatedSum))
        return x;
    return result;
}

bool PerformSolveMorpher::IsApplicable(const SymScalar& x) const { return x.GetTypeId() == NodeType::Solve; }

SymScalar PerformSolveMorpher::Morph(const SymScalar& x) const
{
    if (!IsApplicable(x))
        return x;
    const auto& node = static_cast<const SolveRValue&>(*x);
    SolveWorklist worklist(node.Equation(), node.Variable());
    worklist.Run();
    return worklist.ChooseSolution(node.GetLastRoot(), node.GetSignCode());
}

bool SimplifyEquationMorpher::IsApplicable(const SymScalar& x) const { return x.GetTypeId() == NodeType::Equal; }

// c * f = 0 -> f = 0   for constant c
SymScalar SimplifyEquationMorpher::Morph(const SymScalar& x) const
{
    if (!IsApplicable(x))
        return x;
    const auto& equation = static_cast<const EqualRValue&>(*x);
    if (!equation.Second().IsZero())
        return x;
    const SymScalar cleared = equation.First().RationalSimplify();
    const auto* product = dynamic_cast<const NaryRValue*>(cleared.GetNode());
    if (cleared.GetTypeId() != NodeType::Product || product == nullptr)
        return x;
    SymScalar c = SymScalar::ConstructInt(1);
    for (const SymScalar& factor : product->Operands()) {
        if (!factor->IsConstant())
            c = SymMultiply(c, factor);
    }
    return EqualRValue::ConstructSides(c.Simplify(), SymScalar::ConstructInt(0), false, true);
}

bool PerformImplicitizationMorpher::IsApplicable(const SymScalar& x) const
{
    return x.GetTypeId() == NodeType::Implicitize;
}

SymScalar PerformImplicitizationMorpher::Morph(const SymScalar& x) const
{
    if (!IsApplicable(x))
        return x;
    const ImplicitizeCurveFunction implicitize = GetImplicitizationHook();
    if (implicitize == nullptr)
        return x;
    const FullSubstituteAndSimplifyMorpher full;
    OrderedSymScalarSet assumptions;
    const SymScalar fx = full.SimplifyAtLevel(x->GetFirstOperand(), resolve_, -1).SplitAssumptions(assumptions);
    const SymScalar fy = full.SimplifyAtLevel(x->GetSecondOperand(), resolve_, -1).SplitAssumptions(assumptions);
    SymParametricCurve curve(fx, fy, x->GetThirdOperand());
    SymScalar equation;
    if (!implicitize(curve, equation))
        return x;
    if (assumptions.GetCount() == 0)
        return equation;
    return SymScalar(new RVExpressionWithAssumptions(equation, assumptions));
}

SymScalar BivariatePolynomialMorpher::Morph(const SymScalar& s) const
{
    if (!s.Contains(x_, false) || !s.Contains(y_, false))
        return s;
    if (s.GetTypeId() != NodeType::Equal)
        return CollectedInBoth(s, x_, y_);
    const auto& equation = static_cast<const EqualRValue&>(*s);
    if (!equation.Second().IsZero())
        return s;
    const SymScalar p = BivariatePolynomial::ConstructFromExpression(equation.First(), x_, y_).ToExpression();
    return EqualRValue::ConstructSides(p, SymScalar::ConstructInt(0), equation.GetKeepFlag(), true);
}
