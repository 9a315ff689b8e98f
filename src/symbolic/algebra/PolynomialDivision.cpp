// Polynomial long division, pseudo-division, the subresultant remainder
// sequence, contents and greatest common divisors.
//
// Every step polls the cancellation hook. The symbolic coefficient arithmetic
// may fail to cancel a leading term (a coefficient that does not simplify to
// zero); the loops then stop instead of going on for ever, since the hook
// never fires on the GUI thread.
#include "symbolic/algebra/Polynomial.h"

#include "symbolic/core/AlgebraCancel.h"

namespace {

SymScalar One() { return SymScalar::ConstructInt(1); }

// Long division lowers the remainder's degree at every step.
int DivisionStepCap(const Polynomial& dividend) { return dividend.Degree() + 2; }

// The subresultant sequence lowers the divisor's degree at every step, so it
// ends within deg A + deg B + 1 steps; the cap only guards that argument.
int SubresultantStepCap(const Polynomial& a, const Polynomial& b) { return a.Degree() + b.Degree() + 2; }

}  // namespace

Polynomial Polynomial::Divide(const Polynomial& divisor, bool& remainderLeft) const
{
    AlgebraCancel::ThrowIfCancelled();
    Polynomial remainder = *this;
    remainder.MakeUnique();
    Polynomial quotient = ConstructInVariable(variable_);
    const SymScalar ratio = SymDivide(content_, divisor.content_).Simplify();
    remainderLeft = false;
    // Each step either lowers the remainder's degree or sets the flag, so
    // there are at most deg A - deg D + 1 steps; the cap only guards that.
    const int stepCap = DivisionStepCap(*this);
    int step = 0;
    for (; step < stepCap && !remainderLeft && !remainder.List().IsEmpty(); ++step)
        remainder.DivisionStep(divisor, quotient, remainderLeft);
    if (step == stepCap && !remainder.List().IsEmpty())
        remainderLeft = true;
    quotient.content_ = ratio;
    return quotient;
}

void Polynomial::DivisionStep(const Polynomial& divisor, Polynomial& quotient, bool& remainderLeft)
{
    AlgebraCancel::ThrowIfCancelled();
    const std::uint16_t a = Degree();
    const std::uint16_t b = divisor.Degree();
    if (a < b) {
        remainderLeft = true;
        return;
    }
    const int shift = a - b;
    const SymScalar t = LeadingCoefficient().PolynomialQuotient(divisor.LeadingCoefficient());
    quotient.List().AddTerm(t, static_cast<std::uint16_t>(shift));
    Polynomial s = divisor.ShiftedBy(shift);
    s.MultiplyCoefficients(t);
    List().Subtract(s.List());
    List().Normalise();
    // The leading term did not cancel: the division cannot go on exactly.
    if (!List().IsEmpty() && Degree() >= a)
        remainderLeft = true;
}

Polynomial Polynomial::PseudoDivide(const Polynomial& divisor, Polynomial& remainder) const
{
    remainder.Assign(*this);
    remainder.MakeUnique();
    Polynomial quotient = ConstructInVariable(variable_);
    const int k = static_cast<int>(remainder.Degree()) - static_cast<int>(divisor.Degree());
    for (int n = k; n >= 0; --n)
        remainder.PseudoDivisionStep(divisor, quotient, n);
    return quotient;
}

void Polynomial::PseudoDivisionStep(const Polynomial& divisor, Polynomial& quotient, int n)
{
    AlgebraCancel::ThrowIfCancelled();
    const bool reaches = Degree() >= divisor.Degree() + n && !List().IsEmpty();
    const SymScalar r = reaches ? LeadingCoefficient() : SymScalar::ConstructInt(0);
    const SymScalar d = divisor.LeadingCoefficient();
    const SymScalar q = n == 0 ? r : SymMultiply(r, SymPower(d, SymScalar::ConstructInt(n)));
    quotient.List().AddTerm(q, static_cast<std::uint16_t>(n));
    Polynomial s = divisor.ShiftedBy(n);
    s.MultiplyCoefficients(r);
    List().MultiplyCoefficients(d);
    List().Subtract(s.List());
    List().Normalise();
}

bool Polynomial::SubresultantStep(Polynomial& other, SymScalar& g, SymScalar& h)
{
    AlgebraCancel::ThrowIfCancelled();
    const int delta = static_cast<int>(Degree()) - static_cast<int>(other.Degree());
    Polynomial r = ConstructInVariable(variable_);
    PseudoDivide(other, r);
    if (r.List().IsEmpty())
        return true;
    // A non-zero constant remainder, or one whose degree did not drop below
    // the divisor's (a leading term that did not cancel): no common factor
    // can be found, the gcd is taken as 1.
    if (r.Degree() == 0 || r.Degree() >= other.Degree()) {
        other = ConstructFromExpression(One(), variable_);
        return true;
    }
    Assign(other);
    const SymScalar t = SymMultiply(g, SymPower(h, SymScalar::ConstructInt(delta))).Simplify();
    r.DivideCoefficients(t);
    g = LeadingCoefficient();
    if (delta == 1) {
        h = g;
    } else if (delta >= 2) {
        const SymScalar hPower = SymPower(h, SymScalar::ConstructInt(delta - 1)).Simplify();
        h = SymPower(g, SymScalar::ConstructInt(delta)).PolynomialQuotient(hPower);
    }
    other.Assign(r);
    List().Normalise();
    other.List().Normalise();
    return false;
}

SymScalar Polynomial::RemoveContent()
{
    const CoefficientList& list = List();
    if (list.IsEmpty())
        return SymScalar::ConstructInt(0);
    SymScalar f = list.GetTerms().front().coefficient;
    for (std::size_t i = 1; i < list.GetTerms().size() && !f.IsOne(); ++i)
        f = SymGCD(f, list.GetTerms()[i].coefficient);
    f = f.Simplify();
    if (!f.IsOne()) {
        List().Normalise();
        List().DivideCoefficients(f);
        List().Normalise();
    }
    return f;
}

Polynomial Polynomial::PrimitiveGcd(Polynomial other) const
{
    if (Degree() < other.Degree())
        return other.PrimitiveGcd(*this);
    Polynomial a = *this;
    a.MakeUnique();
    Polynomial b = other;
    b.MakeUnique();
    SymScalar g = One();
    SymScalar h = One();
    const int cap = SubresultantStepCap(a, b);
    bool finished = false;
    for (int step = 0; step < cap && !finished; ++step)
        finished = a.SubresultantStep(b, g, h);
    if (!finished)
        b = ConstructFromExpression(One(), variable_);
    b.RemoveContent();
    if (b.LeadingCoefficient()->IsKnownNegative()) {
        b.MultiplyCoefficients(SymScalar::ConstructInt(-1));
        b.List().Normalise();
    }
    return b;
}

Polynomial Polynomial::Gcd(Polynomial other)
{
    MakeUnique();
    other.MakeUnique();
    const SymScalar contentA = RemoveContent();
    const SymScalar contentB = other.RemoveContent();
    TakeContent();
    other.TakeContent();
    Polynomial g = PrimitiveGcd(other);
    g.MultiplyCoefficients(SymGCD(contentA, contentB));
    g.List().Normalise();
    g.content_ = One();
    return g;
}
