// The polynomial-level operations of SymScalar: common factors, contents,
// common variables, exact quotients, gcds, square-free factoring and
// factoring, and the small predicates written on them.
#include "symbolic/nodes/SymScalar.h"

#include <vector>

#include "symbolic/algebra/MultiPolynomial.h"
#include "symbolic/algebra/Polynomial.h"
#include "symbolic/algebra/PolynomialOperations.h"
#include "symbolic/nodes/PolynomialAlgebraHook.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/TreeDepthGuard.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SymScalar UniqueCopy(const SymScalar& x)
{
    SymScalar s = x;
    s.MakeUnique();
    return s;
}

bool IsOneOrMinusOne(const SymScalar& x) { return x.IsOne() || x->IsMinusOne(); }


// Polynomials with integer coefficients where a sum is involved: the gcd in
// the ring of their atoms. The common factors of the nodes serve monomials,
// fractions and negative powers, whose common factors are not polynomial gcds.
bool IntegerPolynomialGcd(const SymScalar& a, const SymScalar& b, SymScalar& g)
{
    if (!a.ContainsNodeType(NodeType::Sum) && !b.ContainsNodeType(NodeType::Sum))
        return false;
    MultiPolynomialRing ring;
    if (!ring.AddAtomsOf(a) || !ring.AddAtomsOf(b))
        return false;
    ring.Freeze();
    if (ring.HasNegativePowerAtom() || a->DenominatorLcm().IsOne() == false || b->DenominatorLcm().IsOne() == false)
        return false;
    return MultiPolynomialAlgebra::Gcd(a, b, g, nullptr, nullptr);
}

// For a polynomial built of integers, rationals, free variables, sums,
// products and positive whole powers below 2^16 only: its variables (what
// CollectPolynomialVariables gives: by name, the first node met in the walk
// of the polynomial ring's GatherAtoms), and true. Such a tree holds no
// indeterminate, so the two answers ContainsNodeType and the general walk
// give are known without them. False for anything else, and for a tree
// nested so deep that those walks would stop on their depth limit: the
// caller then asks them.
class PlainPolynomialScan {
public:
    explicit PlainPolynomialScan(OrderedSymScalarSet& variables)
        : variables_(variables), depthLeft_(kMaxTreeWalkDepth - TreeDepthGuard::Depth() - 4)
    {
    }
    bool Scan(const SymScalar& handle, int depth)
    {
        if (depth >= depthLeft_)
            return false;
        const RValue& node = *handle;
        switch (node.GetTypeId()) {
        // Numbers the polynomial ring takes (see GatherAtoms).
        case NodeType::Integer:
            return node.IsNumber() && !static_cast<const RVInteger&>(node).GetValue().IsSpecial();
        case NodeType::Rational: {
            const RVRational& r = static_cast<const RVRational&>(node);
            return node.IsNumber() && !r.GetNumerator().IsSpecial() && !r.GetDenominator().IsSpecial() &&
                   !r.GetDenominator().IsZero();
        }
        case NodeType::Variable:
            return Variable(handle);
        case NodeType::Sum:
        case NodeType::Product:
            for (const SymScalar& operand : static_cast<const NaryRValue&>(node).Operands()) {
                if (!Scan(operand, depth + 1))
                    return false;
            }
            return true;
        case NodeType::Power: {
            const PowerRValue& power = static_cast<const PowerRValue&>(node);
            // The exponent a positive whole number below 2^16 (one digit): a
            // leaf of the walks.
            if (power.Exponent().GetTypeId() != NodeType::Integer || !power.IsPolynomialComposite() ||
                static_cast<const RVInteger&>(*power.Exponent()).GetValue().GetCount() != 1)
                return false;
            const SymScalar& base = power.Base();
            // x^k: the base alone, without another level.
            if (base.GetTypeId() == NodeType::Variable)
                return depth + 1 < depthLeft_ && Variable(base);
            return Scan(base, depth + 1);
        }
        default:
            return false;
        }
    }

private:
    // The handle met first is kept, as gathering the ring's atoms keeps it
    // (with the value it holds).
    bool Variable(const SymScalar& handle)
    {
        const RValue* node = handle.GetNode();
        // A variable recurs as the same node in every term: checked once.
        for (const RValue* known : seen_) {
            if (known == node)
                return true;
        }
        const RVVariable& v = static_cast<const RVVariable&>(*node);
        // The walks read a free variable's definition too: the 0 it holds.
        if (v.IsBound() || v.IsNumber() || v.Definition().GetTypeId() != NodeType::Integer)
            return false;
        seen_.push_back(node);
        variables_.InsertUnique(handle);
        return true;
    }

    OrderedSymScalarSet& variables_;
    const int depthLeft_;
    std::vector<const RValue*> seen_;
};

bool PlainPolynomialVariables(const SymScalar& e, OrderedSymScalarSet& variables)
{
    PlainPolynomialScan scan(variables);
    return scan.Scan(e, 0);
}

}  // namespace

SymScalar SymGCD(const SymScalar& a, const SymScalar& b)
{
    if (a.IsOne() || b.IsOne())
        return Int(1);
    SymScalar g;
    if (IntegerPolynomialGcd(a, b, g))
        return g;
    const SymScalar first = UniqueCopy(a);
    SymScalar second = UniqueCopy(b);
    SymScalar common = Int(0);
    first->SplitCommonFactor(second, common, true);
    return common.Simplify();
}

SymScalar SymScalar::ExtractContent(const SymScalar& x)
{
    Polynomial p = Polynomial::ConstructFromExpression(*this, x);
    if (p.List().IsEmpty())
        return Int(0);
    const SymScalar content = p.RemoveContent();
    // The rational factor taken out by construction belongs to the content.
    const SymScalar factor = p.TakeContent();
    *this = p.ToExpression();
    return SymMultiply(content, factor).Simplify();
}

SymScalar SymScalar::FirstCommonPolynomialVariable(const SymScalar& b) const
{
    OrderedSymScalarSet mine;
    OrderedSymScalarSet theirs;
    CollectPolynomialVariables(mine);
    b.CollectPolynomialVariables(theirs);
    return mine.FirstCommon(theirs);
}

SymScalar SymScalar::ChooseCommonVariable(const SymScalar& b) const
{
    OrderedSymScalarSet mine;
    OrderedSymScalarSet theirs;
    OrderedSymScalarSet common;
    CollectPolynomialVariables(mine);
    b.CollectPolynomialVariables(theirs);
    mine.Intersect(theirs, common);
    if (common.IsEmpty())
        return SymScalar(new RVError());
    // Least total degree; the first in canonical order on ties.
    const SymScalar* best = nullptr;
    int bestDegree = 0;
    for (const SymScalar* v : common) {
        const int degree = node_->Degree(*v) + b->Degree(*v);
        if (best == nullptr || degree < bestDegree) {
            best = v;
            bestDegree = degree;
        }
    }
    return *best;
}

SymScalar SymScalar::PolynomialQuotient(const SymScalar& b) const
{
    if (b->IsNumber())
        return SymDivide(*this, b).Simplify();
    const SymScalar v = ChooseCommonVariable(b);
    // Nothing in common: the quotient is the plain fraction.
    if (v.GetTypeId() == NodeType::Error)
        return SymDivide(*this, b).Simplify();
    SymScalar quotient;
    bool exact = false;
    if (!MultiPolynomialAlgebra::Quotient(*this, b, quotient, exact)) {
        const Polynomial p = Polynomial::ConstructFromExpression(*this, v);
        const Polynomial q = Polynomial::ConstructFromExpression(b, v);
        bool remainderLeft = false;
        quotient = p.Divide(q, remainderLeft).ToExpression();
        exact = !remainderLeft;
        if (exact)
            quotient = quotient.Expand();
    }
    // A remainder is never dropped: an inexact division keeps the fraction.
    if (!exact)
        return SymDivide(*this, b).Simplify();
    return quotient;
}

bool PolynomialQuotientIfExact(const SymScalar& a, const SymScalar& b, SymScalar& quotient)
{
    if (b->IsNumber()) {
        if (b.IsZero())
            return false;
        quotient = SymDivide(a, b).Simplify();
        return true;
    }
    bool exact = false;
    SymScalar q;
    if (MultiPolynomialAlgebra::Quotient(a, b, q, exact)) {
        if (exact)
            quotient = q;
        return exact;
    }
    const SymScalar v = a.ChooseCommonVariable(b);
    if (v.GetTypeId() == NodeType::Error)
        return false;
    const Polynomial p = Polynomial::ConstructFromExpression(a, v);
    const Polynomial d = Polynomial::ConstructFromExpression(b, v);
    bool remainderLeft = false;
    q = p.Divide(d, remainderLeft).ToExpression();
    if (remainderLeft)
        return false;
    // The coefficient arithmetic may leave a quotient that does not
    // multiply back: check it.
    SymScalar check = SymSubtract(a, SymMultiply(q, b));
    if (!check.Expand().IsZero())
        return false;
    quotient = q.Expand();
    return true;
}

SymScalar SymScalar::PolynomialGCD(const SymScalar& b) const
{
    OrderedSymScalarSet mine;
    OrderedSymScalarSet theirs;
    const bool plain = PlainPolynomialVariables(*this, mine) && PlainPolynomialVariables(b, theirs);
    // The ring's atoms, as gathering them would give: each name once, the
    // first operand's node where both have it.
    std::vector<SymScalar> atoms;
    if (plain) {
        if (mine.FirstCommon(theirs).GetTypeId() == NodeType::Error)
            return Int(1);
        for (const SymScalar* v : mine)
            atoms.push_back(*v);
        for (const SymScalar* v : theirs) {
            bool known = false;
            for (const SymScalar* w : mine)
                known = known || SymScalar::CompareCanonically(*w, *v) == 0;
            if (!known)
                atoms.push_back(*v);
        }
    } else {
        if (ContainsNodeType(NodeType::Indeterminate) || b.ContainsNodeType(NodeType::Indeterminate))
            return Int(1);
        if (FirstCommonPolynomialVariable(b).GetTypeId() == NodeType::Error)
            return Int(1);
    }
    // The polynomial type reads the operands without changing them.
    SymScalar g;
    if (MultiPolynomialAlgebra::Gcd(*this, b, g, nullptr, nullptr, plain ? &atoms : nullptr))
        return g;
    const SymScalar first = UniqueCopy(*this);
    const SymScalar second = UniqueCopy(b);
    const SymScalar v = first.ChooseCommonVariable(second);
    Polynomial p = Polynomial::ConstructFromExpression(first, v);
    const Polynomial q = Polynomial::ConstructFromExpression(second, v);
    g = p.Gcd(q).ToExpression();
    // The coefficient-list gcd is kept only when it divides both.
    SymScalar unused;
    if (!PolynomialQuotientIfExact(first, g, unused) || !PolynomialQuotientIfExact(second, g, unused))
        return Int(1);
    return g;
}

bool SplitByPolynomialGcd(const SymScalar& a, const SymScalar& b, SymScalar& g, SymScalar& aOverG, SymScalar& bOverG)
{
    if (a.ContainsNodeType(NodeType::Indeterminate) || b.ContainsNodeType(NodeType::Indeterminate))
        return false;
    return MultiPolynomialAlgebra::Gcd(a, b, g, &aOverG, &bOverG);
}

SymScalar SymScalar::SquareFreeFactor(const SymScalar& x) const
{
    if (GetTypeId() != NodeType::Sum)
        return *this;
    SymScalar factored;
    if (MultiPolynomialAlgebra::SquareFreeFactor(*this, factored))
        return factored;
    const SymScalar d = node_->DerivativeWithRespectTo(x).Simplify();
    SymScalar p = SymGCD(*this, d);
    if (p.IsOne())
        return *this;
    SymScalar c = PolynomialQuotient(p);
    SymScalar b = Int(1);
    int k = 1;
    // Each round takes out one multiplicity, so the degree bounds the rounds.
    const int cap = node_->Degree(x) + 1;
    for (int round = 0; round < cap && !p.IsOne(); ++round) {
        if (p->IsMinusOne())
            break;
        const SymScalar s = SymGCD(c, p);
        const SymScalar q = c.PolynomialQuotient(s);
        if (!q.IsOne())
            b = SymMultiply(b, SymPower(q, Int(k)));
        ++k;
        c = s;
        p = p.PolynomialQuotient(s);
    }
    return SymMultiply(SymMultiply(b, p), SymPower(c, Int(k)));
}

SymScalar SymScalar::Factor(bool polynomialMode, bool contentDone) const
{
    if (GetTypeId() != NodeType::Sum)
        return *this;
    if (!polynomialMode) {
        SymScalar numerator;
        SymScalar denominator;
        node_->SplitNumeratorDenominator(numerator, denominator, true);
        return SymDivide(numerator.Factor(true, false), denominator.Factor(true, false)).Simplify();
    }
    OrderedSymScalarSet variables;
    CollectPolynomialVariables(variables);
    if (variables.IsEmpty())
        return *this;
    // Content and square-free parts over all the variables at once.
    SymScalar factored;
    if (MultiPolynomialAlgebra::SquareFreeFactor(*this, factored))
        return factored;
    SymScalar v = *variables.BackItem();
    SymScalar c = UniqueCopy(*this);
    const int bodyTag = c.MakeInert();
    const int variableTag = v.MakeInert();
    SymScalar content = c.ExtractContent(v);
    SymScalar r = c.SquareFreeFactor(v);
    if (!content.IsOne()) {
        if (!contentDone)
            content = content.Factor(true, true);
        r = SymMultiply(r, content);
    }
    r.RemoveInert(bodyTag);
    r.RemoveInert(variableTag);
    return r.Simplify();
}

SymScalar SymScalar::FactorOutTermGCD() const
{
    if (GetTypeId() != NodeType::Sum)
        return *this;
    const auto& terms = static_cast<const NaryRValue&>(*node_).Operands();
    SymScalar g = terms.front();
    for (std::size_t i = 1; i < terms.size() && !g.IsOne(); ++i) {
        const SymScalar first = UniqueCopy(g);
        SymScalar other = UniqueCopy(terms[i]);
        SymScalar common = Int(0);
        first->SplitCommonFactor(other, common, false);
        g = common;
    }
    if (IsOneOrMinusOne(g))
        return *this;
    // a g + b g -> (a + b) g
    return SymMultiply(SymDivide(*this, g)->Expand(), g).Simplify();
}

bool SymScalar::IsOfDegreeIn(const SymScalar& x, std::uint16_t n) const
{
    OrderedSymScalarSet parts;
    CollectPolynomialVariablesContaining(parts, x);
    return parts.GetCount() == 1 && parts.FrontItem()->Equals(x) && node_->Degree(x) == n;
}

bool SymScalar::IsLinearIn(const SymScalar& x) const { return IsOfDegreeIn(x, 1); }

bool SymScalar::IsRootOfNegative() const
{
    if (GetTypeId() != NodeType::Power)
        return false;
    const SymScalar e = node_->GetSecondOperand();
    return (e->IsOneHalf() || e->IsMinusOneHalf()) && SCRealLess(node_->GetFirstOperand().GetValue(), SCReal(0.0));
}

SymScalar SymScalar::QuotientToTan() const
{
    SymScalar numerator;
    SymScalar denominator;
    node_->SplitNumeratorDenominator(numerator, denominator, false);
    bool negate = false;
    if (numerator->NumericCoefficient()->IsMinusOne()) {
        numerator = numerator->WithoutLastOperand();
        negate = true;
    }
    const int n = numerator.GetTypeId();
    const int d = denominator.GetTypeId();
    const bool sameArgument =
        (n == NodeType::Sin || n == NodeType::Cos) && (d == NodeType::Sin || d == NodeType::Cos) &&
        numerator->GetFirstOperand().Equals(denominator->GetFirstOperand());
    SymScalar u;
    if (sameArgument && n == NodeType::Sin && d == NodeType::Cos)
        u = numerator->GetFirstOperand();  // sin u / cos u -> tan u
    else if (sameArgument && n == NodeType::Cos && d == NodeType::Sin)
        u = SymSubtract(SymDivide(SymPi(), Int(2)), numerator->GetFirstOperand());  // cot u -> tan(pi/2 - u)
    else
        return *this;
    if (negate)
        u = SymNegate(u);
    return SymTan(u, false);
}

SymScalar SymScalar::SnapAngleToQuarterTurn()
{
    const SCReal twoPi(2.0 * SCReal::Pi);
    SCReal s = value_;
    // Each loop moves s by one turn toward [0, 2 pi]; the value is finite and
    // bounded, so a turn count cap is enough to end a non-finite one.
    constexpr int kMaxTurns = 1 << 20;
    for (int i = 0; i < kMaxTurns && SCRealLess(s, SCReal(0.0)); ++i)
        s = SCRealAdd(s, twoPi);
    for (int i = 0; i < kMaxTurns && SCRealGreater(s, twoPi); ++i)
        s = SCRealSubtract(s, twoPi);
    const SCReal q(0.7853981633974483);
    SymScalar result = Int(0);
    if (SCRealLess(s, SCRealMultiply(q, SCReal(7.0)))) {
        if (SCRealGreater(s, SCRealMultiply(q, SCReal(5.0))))
            result = SymDivide(SymMultiply(Int(3), SymPi()), Int(2));
        else if (SCRealGreater(s, SCRealMultiply(q, SCReal(3.0))))
            result = SymPi();
        else if (SCRealGreater(s, q))
            result = SymDivide(SymPi(), Int(2));
    }
    node_->Bind(result);
    return result;
}

// ---------------------------------------------------------------------------
// Registration with the nodes, which call these while simplifying (a gcd
// node, the common factor of two sums) but may not link this library.

namespace {

constexpr PolynomialAlgebraHook kPolynomialAlgebra{
    &SymGCD,
    [](const SymScalar& a, const SymScalar& b) { return a.FirstCommonPolynomialVariable(b); },
    [](const SymScalar& a, const SymScalar& b) { return a.PolynomialGCD(b); },
    [](const SymScalar& a, const SymScalar& b) { return a.PolynomialQuotient(b); },
    &PolynomialQuotientIfExact,
    &SplitByPolynomialGcd,
    &MultiPolynomialAlgebra::Expand,
};

const bool kPolynomialAlgebraRegistered = [] {
    SetPolynomialAlgebraHook(&kPolynomialAlgebra);
    return true;
}();

}  // namespace

// Named in the library's link options (--undefined), so that every program
// linking the library keeps this file, and with it the registration above,
// even when it calls none of these functions itself.
extern "C" const bool pl_polynomial_algebra_registered = kPolynomialAlgebraRegistered;
