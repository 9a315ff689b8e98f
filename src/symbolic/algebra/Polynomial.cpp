// Polynomials: construction from expressions, products, differences, values
// and the roots of degrees 1 and 2.
#include "symbolic/algebra/Polynomial.h"

#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/TermDecomposer.h"

namespace {

SymScalar IntegerNode(const SCBigInteger& n) { return SymScalar(new RVInteger(n)); }

SymScalar Reciprocal(const SCBigInteger& n) { return RVRational::MakeReduced(SCBigInteger::ConstructFromInt(1), n); }

// Adds one collected term to the list as (coefficient, power of x).
void AddCollectedTerm(CoefficientList& list, const SymScalar& term, const CollectDecomposer& decomposer)
{
    SymScalar t = term;
    if (t.GetTypeId() == NodeType::Product) {
        // The power of x must be the last factor; sort a private copy.
        t = t->CopyTree();
        t->SortOperandsBy(decomposer.GetComparison());
    }
    std::uint16_t power = 0;
    const SymScalar coefficient = decomposer.CoefficientAndDegree(t, power);
    list.AddTerm(coefficient, power);
}

}  // namespace

Polynomial::Polynomial() : variable_(SymScalar::ConstructInt(0)), content_(SymScalar::ConstructInt(1)) {}

Polynomial Polynomial::ConstructInVariable(const SymScalar& variable)
{
    Polynomial p;
    p.variable_ = variable;
    p.content_ = SymScalar::ConstructInt(1);
    return p;
}

Polynomial Polynomial::ConstructFromExpression(const SymScalar& expression, const SymScalar& variable)
{
    Polynomial p = ConstructInVariable(variable);
    SymScalar e = expression;
    e = e.Expand();
    const SCBigInteger lcm = e->DenominatorLcm();
    // An lcm too large to hold leaves the fractions where they are.
    if (!lcm.IsOne() && !lcm.IsSpecial() && !lcm.IsZero()) {
        // Clear the fractions of the numeric coefficients into the content.
        e = SymMultiply(e, IntegerNode(lcm)).Simplify();
        e = e.Expand();
        p.content_ = Reciprocal(lcm);
    }
    const SymScalar collected = e->CollectIn(variable);
    const CollectDecomposer decomposer(variable);
    if (collected.GetTypeId() == NodeType::Sum) {
        for (const SymScalar& term : static_cast<const NaryRValue&>(*collected).Operands())
            AddCollectedTerm(p.List(), term, decomposer);
    } else {
        AddCollectedTerm(p.List(), collected, decomposer);
    }
    return p;
}

void Polynomial::Assign(const Polynomial& other)
{
    if (SharesListWith(other))
        return;
    Share(other);
    variable_ = other.variable_;
    content_ = other.content_;
}

Polynomial Polynomial::ConstructProduct(const Polynomial& a, const Polynomial& b)
{
    Polynomial r = ConstructInVariable(a.variable_);
    for (const CoefficientTerm& u : a.List()) {
        for (const CoefficientTerm& w : b.List()) {
            const int power = u.power + w.power;
            // Powers are 16 bits; a product beyond them cannot be held.
            if (power > 0xFFFF)
                throw AlgebraException(1);
            r.List().AddTerm(SymMultiply(u.coefficient, w.coefficient), static_cast<std::uint16_t>(power));
        }
    }
    r.List().Normalise();
    if (a.content_.IsOne())
        r.content_ = b.content_;
    else if (b.content_.IsOne())
        r.content_ = a.content_;
    else
        r.content_ = SymMultiply(a.content_, b.content_).Simplify();
    return r;
}

SymScalar Polynomial::BringToCommonContent(Polynomial& other)
{
    const SCBigInteger da = content_->DenominatorLcm();
    const SCBigInteger db = other.content_->DenominatorLcm();
    const SCBigInteger lcm = SCBigLcm(db, da);
    MultiplyCoefficients(IntegerNode(SCBigDivide(lcm, da)));
    other.MultiplyCoefficients(IntegerNode(SCBigDivide(lcm, db)));
    return Reciprocal(lcm);
}

Polynomial Polynomial::ConstructDifference(const Polynomial& a, const Polynomial& b)
{
    Polynomial result = a;
    result.MakeUnique();
    Polynomial bCopy = b;
    bCopy.MakeUnique();
    const SymScalar common = result.BringToCommonContent(bCopy);
    result.List().Subtract(bCopy.List());
    result.content_ = common;
    return result;
}

SymScalar Polynomial::GetCoefficient(std::uint16_t power) const
{
    SymScalar c = List().CoefficientOf(power);
    if (content_.IsOne())
        return c;
    return SymMultiply(c, content_)->Expand().Simplify();
}

SymScalar Polynomial::TakeContent()
{
    SymScalar c = content_;
    content_ = SymScalar::ConstructInt(1);
    return c;
}

SymScalar Polynomial::SumAt(const SymScalar& value) const
{
    SymScalar sum = SymScalar::ConstructInt(0);
    for (const CoefficientTerm& t : List()) {
        if (t.power == 0)
            sum.AddAssign(t.coefficient);
        else if (t.power == 1)
            sum.AddAssign(SymMultiply(t.coefficient, value));
        else
            sum.AddAssign(SymMultiply(t.coefficient, SymPower(value, SymScalar::ConstructInt(t.power))));
    }
    return sum;
}

SymScalar Polynomial::ValueAt(const SymScalar& value) const
{
    SymScalar s = SumAt(value);
    if (!content_.IsOne())
        s = SymMultiply(s, content_)->Expand();
    return s.Simplify();
}

Polynomial Polynomial::ShiftedBy(int n) const
{
    Polynomial r = *this;
    r.MakeUnique();
    r.List().ShiftPowers(n);
    return r;
}

Polynomial Polynomial::WithPowersDividedBy(std::uint16_t n) const
{
    Polynomial r = *this;
    r.MakeUniqueInOrder();
    r.List().DividePowers(n);
    return r;
}

Polynomial Polynomial::WithoutLowestPower() const
{
    const std::uint16_t m = List().LowestPower();
    return m != 0 ? ShiftedBy(-static_cast<int>(m)) : *this;
}

bool Polynomial::Roots(SymScalarList& roots) const
{
    const CoefficientList& list = List();
    const SymScalar two = SymScalar::ConstructInt(2);
    switch (Degree()) {
    case 1:
        // a1 x + a0 = 0  ->  x = -a0 / a1
        roots.AppendCopy(SymDivide(SymNegate(list.CoefficientOf(0)), list.CoefficientOf(1)));
        return true;
    case 2: {
        // x = (-a1 +- sqrt(a1^2 - 4 a2 a0)) / (2 a2)
        const SymScalar a2 = list.CoefficientOf(2);
        const SymScalar a1 = list.CoefficientOf(1);
        const SymScalar a0 = list.CoefficientOf(0);
        const SymScalar g = SymSqrt(
            SymSubtract(SymMultiply(a1, a1), SymMultiply(SymMultiply(SymScalar::ConstructInt(4), a2), a0)));
        const SymScalar denominator = SymMultiply(two, a2);
        roots.AppendCopy(SymDivide(SymAdd(SymNegate(a1), g), denominator));
        roots.AppendCopy(SymDivide(SymSubtract(SymNegate(a1), g), denominator));
        return true;
    }
    default:
        return false;
    }
}

bool Polynomial::RootsReducingPowers(SymScalarList& roots) const
{
    const std::uint16_t k = List().PowerGcd();
    if (k < 2)
        return Roots(roots);
    SymScalarList reduced;
    if (!WithPowersDividedBy(k).Roots(reduced))
        return false;
    const SymScalar exponent = SymDivide(SymScalar::ConstructInt(1), SymScalar::ConstructInt(k));
    for (const SymScalar* y : reduced) {
        const SymScalar root = SymPower(*y, exponent);
        roots.AppendCopy(root);
        if (k % 2 == 0)
            roots.AppendCopy(SymNegate(root));
    }
    return true;
}
