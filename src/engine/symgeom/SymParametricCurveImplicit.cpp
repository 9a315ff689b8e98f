// Implicitisation of parametric curves: each coordinate equation is brought
// to num(k) - den(k) V = 0 in one kernel k (t, or the tangent of the half
// angle that replaces its sines and cosines), and k is eliminated by a
// resultant; a coordinate linear in t is solved for t instead.
#include "engine/symgeom/SymParametricCurveOperations.h"

#include "symbolic/algebra/ExpressionMorpher.h"
#include "symbolic/algebra/Polynomial.h"
#include "symbolic/algebra/PowerRewriteFunctionals.h"
#include "symbolic/algebra/ResultantMatrix.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/SymScalarList.h"

namespace SymParametricCurves {

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// Gives the caller a node of its own, for the steps that work on a node directly or change a
// scalar in place, such as Together, ExtractContent and the root rewriting.
SymScalar UniqueCopy(const SymScalar& x)
{
    SymScalar s = x;
    s.MakeUnique();
    return s;
}

// e over one denominator, split into its two parts.
void SplitOverCommonDenominator(const SymScalar& e, SymScalar& numerator, SymScalar& denominator)
{
    const SymScalar together = UniqueCopy(e)->Together().Simplify();
    together.SplitNumeratorDenominator(numerator, denominator);
}

void CollectKernels(const SymScalar& numerator, const SymScalar& denominator, const SymScalar& t,
                    OrderedSymScalarSet& kernels)
{
    // Clearing first lets one set be reused: after a rewrite of the fraction, kernels of the
    // earlier form must not be counted with the new ones.
    kernels.DeleteAll();
    numerator.CollectPolynomialVariablesContaining(kernels, t);
    denominator.CollectPolynomialVariablesContaining(kernels, t);
}

bool HoldsTrigonometricKernel(const OrderedSymScalarSet& kernels)
{
    // One match is enough. Kernels of other types do not start the half-angle rewriting.
    for (int type : {NodeType::Sin, NodeType::Cos, NodeType::Cosh, NodeType::Sinh})
        for (std::int32_t i = 0; i < kernels.GetCount(); ++i)
            if (kernels.ItemAt(static_cast<std::size_t>(i))->GetTypeId() == type)
                return true;
    return false;
}

// The base of a power, anything else itself.
SymScalar WithoutExponent(const SymScalar& s)
{
    // (X + Y)^3 gives X + Y.
    return s.GetTypeId() == NodeType::Power ? s->GetFirstOperand() : s;
}

}  // namespace

// ---------------------------------------------------------------------------
// building blocks

bool ScanForRadicals(const OrderedSymScalarList& list)
{
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        const SymScalar& s = *list.ItemAt(static_cast<std::size_t>(i));
        if ((s.GetTypeId() == NodeType::Power && s.IsEvenRoot()) || s.GetTypeId() == NodeType::Fabs)
            return true;
    }
    return false;
}

SymScalar TanHalfAngleRationalize(SymScalar e, const SymScalar& t)
{
    // Multiple angles are opened first, so that sin(2 t) reaches the substitution as functions of
    // t itself. With u = tan(t/2), cos(t) then becomes (1 - u^2) / (1 + u^2), and the last step
    // puts the expanded terms over one denominator again.
    e = e.TrigExpand();
    e = e.SubstituteTanHalfAngle(t);
    e = e.Simplify();
    e = e.Expand();
    return UniqueCopy(e)->Together();
}

SymScalar EliminateParameter(SymScalar e1, SymScalar e2, SymScalar t)
{
    const Polynomial p1 = Polynomial::ConstructFromExpression(e1, t).WithoutLowestPower();
    const Polynomial p2 = Polynomial::ConstructFromExpression(e2, t).WithoutLowestPower();
    // The limit applies after the lowest power is divided out: t^10 - t^3 counts as degree 7 and
    // passes. The test stands before the determinant because the row expansion grows factorially,
    // with 40320 products already at degree 8.
    if (p1.Degree() > kMaxEliminationDegree || p2.Degree() > kMaxEliminationDegree)
        throw AlgebraException();
    SymScalar r = ResultantMatrix(p1, p2).Determinant().Simplify();
    return r.Expand();
}

bool SolveLinearParameter(SymScalar X, SymScalar x, SymScalar Y, SymScalar y, SymScalar t, SymScalar& output)
{
    x.MakeUnique();
    y.MakeUnique();
    const Polynomial p = Polynomial::ConstructFromExpression(x, t);
    // The empty list is tested before the degree is asked for. A constant coordinate is refused
    // too, since it does not determine t.
    if (p.List().IsEmpty() || p.Degree() != 1)
        return false;
    const SymScalar c1 = p.GetCoefficient(1);
    const SymScalar c0 = p.GetCoefficient(0);
    // A coefficient can still hold t inside a function, as in t + sin(t). Solving would then leave
    // t on the right-hand side of the result.
    if (c1.Contains(t, true) || c0.Contains(t, true))
        return false;
    // For x = 2 t + 1 and y = t^2, t0 is (X - 1) / 2 and the output is Y = ((X - 1) / 2)^2, up to
    // simplification.
    const SymScalar t0 = SymDivide(SymSubtract(X, c0), c1);
    const SymScalar value = y.SubstituteVariable(t, t0, true).Simplify();
    output = SymScalar(new EqualRValue(Y, value), SCReal(0.0));
    return true;
}

SymScalar ReduceImplicitEquation(const SymScalar& e, const SymScalar& X, const SymScalar& Y)
{
    SymScalar r = e;
    SymScalar primitive = UniqueCopy(e);
    // ExtractContent changes primitive in place and returns what it took out with respect to X.
    // Content free of Y is a constant factor, such as the 2 in 2 X - 2 Y, and is dropped. Content
    // with Y in it is part of the curve, so r stays the whole expression.
    const SymScalar content = primitive.ExtractContent(X);
    if (!content.Contains(Y, true))
        r = primitive;
    // An equation such as Y - 3 has no X, so the factoring falls back to Y.
    r = r.SquareFreeFactor(r.Contains(X, true) ? X : Y);
    // (f)^k -> f;  c f1^k1 f2 ... -> f1 f2 ...  (constant factors dropped)
    if (r.GetTypeId() == NodeType::Power)
        return r->GetFirstOperand();
    if (r.GetTypeId() != NodeType::Product)
        return r;
    // Of 3 (X - Y)^2 (X + 1) the product keeps (X - Y)(X + 1): the 3 holds neither variable, and
    // the exponent does not change where the factor vanishes.
    SymScalar product = Int(1);
    for (const SymScalar& factor : static_cast<const NaryRValue&>(*r).Operands())
        if (factor.Contains(X, true) || factor.Contains(Y, true))
            product = SymMultiply(product, WithoutExponent(factor));
    return product;
}

// ---------------------------------------------------------------------------
// implicitisation

bool NormalizeCoordinateEquation(SymScalar& e, SymScalar V, SymScalar& k)
{
    try {
        SymScalar numerator, denominator;
        SplitOverCommonDenominator(e, numerator, denominator);
        OrderedSymScalarSet kernels;
        CollectKernels(numerator, denominator, k, kernels);
        if (HoldsTrigonometricKernel(kernels)) {
            numerator = TanHalfAngleRationalize(numerator, k);
            denominator = TanHalfAngleRationalize(denominator, k);
            // Numerator and denominator were rationalised separately and may each be a fraction by
            // now. Their quotient is split again so that both are free of inner denominators, and
            // the kernels are collected afresh from the result.
            SplitOverCommonDenominator(SymDivide(numerator, denominator).Simplify(), numerator, denominator);
            CollectKernels(numerator, denominator, k, kernels);
        }
        if (ScanForRadicals(kernels)) {
            // V = n / d with n or d under an even root: V^2 d^2 = n^2.
            const SymScalar two = Int(2);
            // All three parts are squared together, V included, so that the final subtraction
            // matches. For V = sqrt(t) the fraction becomes t / 1 and the equation t - V^2 = 0,
            // which holds for either sign of V.
            numerator = SymPower(numerator, two);
            denominator = SymPower(denominator, two);
            V = SymPower(V, two);
            SymScalar squared = UniqueCopy(SymDivide(numerator, denominator));
            // The curve lies where its roots have values: sqrt(t)^2 is t there.
            PowersOfRootsFunctional().Visit(squared);
            squared = squared.Simplify();
            SplitOverCommonDenominator(squared.Expand(), numerator, denominator);
            CollectKernels(numerator, denominator, k, kernels);
        }
        // Two kernels, such as t beside exp(t), would be two unknowns, while the resultant
        // eliminates one.
        if (kernels.GetCount() > 1)
            return false;
        // A coordinate without any kernel is constant; k then keeps the parameter it came in with.
        if (kernels.GetCount() == 1)
            kernels.PopFirstInto(k);
        // e is assigned after everything that can fail, so a false result leaves the caller's
        // expression as it was.
        e = SymSubtract(numerator, SymMultiply(denominator, V)).Simplify();
        return true;
    } catch (const AlgebraException&) {
        return false;
    }
}

bool Implicitize(SymParametricCurve& curve, SymScalar& output)
{
    AlgebraCancel::ThrowIfCancelled();
    const SymScalar X = SymScalar::ConstructVariableText(u"X", SCReal(1.0));
    const SymScalar Y = SymScalar::ConstructVariableText(u"Y", SCReal(1.0));
    const SymScalar t = curve.parameter;
    SymScalar x = UniqueCopy(curve.xExpression).SubstituteIntermediatesContaining(t);
    SymScalar y = UniqueCopy(curve.yExpression).SubstituteIntermediatesContaining(t);
    // sin^2 and cosh^2 are rewritten in the other function of the pair.
    const ExpandAndSinSquaredRemovalMorpher expand(NodeType::Sin, NodeType::Cosh);
    x = expand.Morph(x);
    y = expand.Morph(y);
    // The normalisation below turns x and y into left-hand sides of equations. The linear route
    // needs the plain coordinate expressions, so they are kept aside here.
    const SymScalar ex = UniqueCopy(x);
    const SymScalar ey = UniqueCopy(y);
    SymScalar kx = t;
    SymScalar ky = t;
    // Both equations must end in the same kernel, or there is no common unknown to eliminate. For
    // x = cos(t), y = sin(t) and u = tan(t/2) they are 1 - u^2 - (1 + u^2) X and 2 u - (1 + u^2)
    // Y. Their resultant is 4 (X^2 + Y^2 - 1) up to sign, and the reduction drops the constant.
    if (NormalizeCoordinateEquation(x, X, kx) && NormalizeCoordinateEquation(y, Y, ky) && kx.Equals(ky)) {
        output = ReduceImplicitEquation(EliminateParameter(x, y, kx), X, Y);
        return true;
    }
    // The first attempt solves y for t and gives an equation for X; the second exchanges the
    // roles. With x = t + exp(t) and y = 2 t, the first yields X = Y/2 + exp(Y/2).
    return SolveLinearParameter(Y, ey, X, ex, t, output) || SolveLinearParameter(X, ex, Y, ey, t, output);
}

}  // namespace SymParametricCurves
