// Common factors, common denominators and sign split of the terms of a sum.
#include "symbolic/nodes/SumRValue.h"

#include <algorithm>

#include "symbolic/nodes/InertFunctionals.h"
#include "symbolic/nodes/PolynomialAlgebraHook.h"

namespace {

bool IsOneOrZero(const SymScalar& x) { return x.IsOne() || x.IsZero(); }

// The common factor of a and b: private copies split, the factor simplified.
SymScalar CommonFactorOf(const SymScalar& a, const SymScalar& b)
{
    if (a.IsOne() || b.IsOne())
        return SymScalar::ConstructInt(1);
    SymScalar first = a;
    SymScalar second = b;
    first.MakeUnique();
    second.MakeUnique();
    SymScalar common;
    first->SplitCommonFactor(second, common, false);
    return common.Simplify();
}

// term / h for an h that divides term: the quotient as a product, simplified
// (equal factors cancel). A polynomial quotient would also divide by sums
// whose product is not written out.
SymScalar ExactQuotient(const SymScalar& term, const SymScalar& h) { return SymDivide(term, h).Simplify(); }

// (x^2 - 1) against (x^2 + 2x + 1): both divided by their gcd x + 1. The
// non-polynomial parts are wrapped in inert nodes meanwhile, so that they
// count as polynomial variables and the divisions do not simplify inside
// them. The algebra gives the gcd with its exact cofactors. False, with
// nothing changed, when the sums share no polynomial variable, no
// polynomial algebra is registered or it cannot split them.
bool SplitByPolynomialGcd(const SumRValue& sum, SymScalar& other, SymScalar& common, SymScalar& reduced)
{
    const PolynomialAlgebraHook* algebra = GetPolynomialAlgebraHook();
    if (algebra == nullptr || algebra->firstCommonPolynomialVariable(sum.Self(), other).GetTypeId() == NodeType::Error)
        return false;
    const int tag = NextInertTag();
    SymScalar a = sum.CopyTree();
    MakeInertFunctional(tag).Visit(a);
    SymScalar b = other;
    b.MakeUnique();
    MakeInertFunctional(tag).Visit(b);
    SymScalar g;
    SymScalar reducedA;
    SymScalar reducedOther;
    if (!algebra->splitByGcd(a, b, g, reducedA, reducedOther))
        return false;
    if (g.IsZero() || g.IsOne()) {
        common = SymScalar::ConstructInt(1);
        reduced = sum.Self();
        return true;
    }
    RemoveInertFunctional remove(tag);
    remove.Visit(reducedA);
    remove.Visit(reducedOther);
    remove.Visit(g);
    // A numeric gcd leaves c * (sum) / n: multiplied out, the quotients
    // are plain polynomials again.
    other = reducedOther.Expand();
    common = g.Simplify();
    reduced = reducedA.Expand();
    return true;
}

// A factor of every term taken as exact must divide each term: the node
// quotients do not cancel inside a sum factor ((x + x^2) y / x^2), so where
// a sum takes part the algebra checks the division.
// A sum in the polynomial structure of e (itself, a factor, a power's base).
bool HoldsSum(const SymScalar& e)
{
    switch (e.GetTypeId()) {
    case NodeType::Sum:
        return true;
    case NodeType::Product: {
        const auto& factors = static_cast<const NaryRValue&>(*e).Operands();
        return std::any_of(factors.begin(), factors.end(), HoldsSum);
    }
    case NodeType::Power:
        return HoldsSum(e->GetFirstOperand());
    default:
        return false;
    }
}

bool DividesEveryTerm(const NaryRValue::OperandList& terms, const SymScalar& h)
{
    const PolynomialAlgebraHook* algebra = GetPolynomialAlgebraHook();
    if (algebra == nullptr)
        return true;
    const bool hHasSum = HoldsSum(h);
    for (const SymScalar& term : terms) {
        if (!hHasSum && !HoldsSum(term))
            continue;
        SymScalar quotient;
        if (!algebra->exactQuotient(term, h, quotient))
            return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Common factors

// Two sums with a polynomial variable in common share their polynomial gcd;
// sums without one, and sums against other expressions, share the common
// factor of their terms.
SymScalar SumRValue::SplitCommonFactor(SymScalar& other, SymScalar& common, bool flag) const
{
    const int kind = other.GetTypeId();
    // Equal sums share all of themselves, as their polynomial gcd would say.
    if (kind == NodeType::Sum && SymScalar::CompareCanonically(Self(), other) == 0) {
        common = Self();
        other = Integer(1);
        return Integer(1);
    }
    if (kind == NodeType::Sum) {
        SymScalar reduced;
        if (SplitByPolynomialGcd(*this, other, common, reduced))
            return reduced;
    }
    if (kind == NodeType::Product || (kind == NodeType::Power && other->IsPolynomialComposite())) {
        // The product or power answers, with this sum as its in-and-out argument.
        SymScalar self = Self();
        SymScalar reducedOther = other->SplitCommonFactor(self, common, flag);
        other = reducedOther;
        return self;
    }
    return SplitCommonFactorOfTerms(other, common, flag);
}

// 2x + 4y against 6x: the terms share 2, so the result is x + 2y, other
// becomes 3x and the common factor is 2. Non-polynomial parts are wrapped in
// inert nodes meanwhile, so that the quotients do not simplify inside them.
SymScalar SumRValue::SplitCommonFactorOfTerms(SymScalar& other, SymScalar& common, bool flag) const
{
    common = Integer(1);
    const int tag = NextInertTag();
    SymScalar sum = CopyTree();
    MakeInertFunctional(tag).Visit(sum);
    SymScalar b = other;
    b.MakeUnique();
    MakeInertFunctional(tag).Visit(b);

    const OperandList& terms = static_cast<const NaryRValue&>(*sum).Operands();
    if (terms.empty() || sum.GetTypeId() != NodeType::Sum)
        return Self();
    SymScalar h = terms.front();
    for (std::size_t i = 1; i < terms.size() && !h.IsOne(); ++i)
        h = CommonFactorOf(h, terms[i]);
    if (IsOneOrZero(h))
        return Self();
    SymScalar g;
    b = b->SplitCommonFactor(h, g, flag);
    h = g;
    if (IsOneOrZero(h) || !DividesEveryTerm(terms, h))
        return Self();

    OperandList quotients;
    quotients.reserve(terms.size());
    for (const SymScalar& term : terms)
        quotients.push_back(ExactQuotient(term, h));
    SymScalar result(new SumRValue(std::move(quotients)));
    RemoveInertFunctional remove(tag);
    remove.Visit(result);
    remove.Visit(h);
    remove.Visit(b);
    other = b.Simplify();
    common = h.Simplify();
    return result.Simplify();
}

SymScalar SumRValue::TermGcd() const
{
    if (Operands().empty())
        return Integer(0);
    SymScalar factor = Operands().front();
    for (std::size_t i = 1; i < Operands().size() && !factor.IsOne(); ++i) {
        SymScalar part;
        Operands()[i]->SplitCommonFactor(factor, part, false);
        factor = part;
    }
    return factor;
}

// ---------------------------------------------------------------------------
// Common denominators

// n/d + a/e with d = d'g and e = e'g: (n e' + d' a) / (d' e' g).
void SumRValue::ToCommonDenominator(SymScalar& numerator, SymScalar& denominator) const
{
    numerator = Integer(0);
    denominator = Integer(1);
    if (Operands().empty())
        return;
    Operands().front()->ClearDenominators()->SplitNumeratorDenominator(numerator, denominator, false);
    for (std::size_t i = 1; i < Operands().size(); ++i) {
        SymScalar a;
        SymScalar e;
        Operands()[i]->ClearDenominators()->SplitNumeratorDenominator(a, e, false);
        SymScalar g;
        const SymScalar reducedDenominator = denominator->SplitCommonFactor(e, g, false);
        SymScalar combined = SymAdd(SymMultiply(numerator, e), SymMultiply(reducedDenominator, a));
        numerator = combined.Expand();
        denominator = SymMultiply(SymMultiply(reducedDenominator, e), g).Simplify();
    }
}

SymScalar SumRValue::Together() const
{
    SymScalar numerator;
    SymScalar denominator;
    ToCommonDenominator(numerator, denominator);
    numerator = numerator->SimplifyExact();
    if (numerator.GetTypeId() == NodeType::Product)
        numerator = numerator->ClearDenominators();
    denominator = denominator->SimplifyExact();
    if (denominator.GetTypeId() == NodeType::Product)
        denominator = denominator->ClearDenominators();
    return SymDivide(numerator, denominator);
}

void SumRValue::SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool flag) const
{
    if (flag) {
        ToCommonDenominator(numerator, denominator);
        return;
    }
    numerator = Self();
    denominator = Integer(1);
}

SymScalar SumRValue::ClearDenominators() const { return Together()->SimplifyExact(); }

// ---------------------------------------------------------------------------
// Signs

void SumRValue::SplitBySign(SymScalar& positive, SymScalar& negative) const
{
    positive = Integer(0);
    negative = Integer(0);
    for (const SymScalar& term : Operands()) {
        SymScalar absolute;
        if (term->SplitNegativeSign(absolute))
            negative = SymAdd(negative, absolute);
        else
            positive = SymAdd(positive, term);
    }
    positive = positive.Simplify();
    negative = negative.Simplify();
}
