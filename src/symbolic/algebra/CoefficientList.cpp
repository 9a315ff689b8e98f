// Coefficient lists and their shared handle.
#include "symbolic/algebra/CoefficientList.h"

#include <algorithm>
#include <numeric>

#include "symbolic/core/AlgebraException.h"

void CoefficientList::AddTerm(const SymScalar& coefficient, std::uint16_t power)
{
    // Terms run from the highest power down: find the first term not above.
    auto at = std::find_if(terms_.begin(), terms_.end(),
                           [power](const CoefficientTerm& t) { return t.power <= power; });
    // Keeping powers distinct starts here: the search stops at the first power not above the new
    // one, so an equal power can only be at this position.
    if (at != terms_.end() && at->power == power) {
        at->coefficient.AddAssign(coefficient);
        return;
    }
    // With powers 5, 3, 0, a new 4 goes in before 3; a power below the last leaves at == end(),
    // where insert appends.
    terms_.insert(at, CoefficientTerm{power, coefficient});
}

void CoefficientList::AppendTerm(const SymScalar& coefficient, std::uint16_t power)
{
    terms_.push_back(CoefficientTerm{power, coefficient});
}

SymScalar CoefficientList::CoefficientOf(std::uint16_t power) const
{
    for (const CoefficientTerm& t : terms_) {
        if (t.power == power)
            return t.coefficient;
        // The early stop relies on decreasing powers; in a list filled by AppendTerm in another
        // order, a matching term further back is not reached and the result is 0.
        if (t.power < power)
            break;
    }
    return SymScalar::ConstructInt(0);
}

SymScalar CoefficientList::LeadingCoefficient() const
{
    return terms_.empty() ? SymScalar::ConstructInt(0) : terms_.front().coefficient;
}

void CoefficientList::ShiftPowers(int n)
{
    // All powers are checked before one is changed, so a throw leaves the list as it was: powers 3
    // and 1 with n = -2 throw at 1 while 3 is still 3.
    for (const CoefficientTerm& t : terms_) {
        const int shifted = t.power + n;
        if (shifted < 0 || shifted > 0xFFFF)
            throw AlgebraException(1);
    }
    for (CoefficientTerm& t : terms_)
        t.power = static_cast<std::uint16_t>(t.power + n);
}

void CoefficientList::DividePowers(std::uint16_t n)
{
    // PowerGcd gives 0 for an empty list or a lone constant term, so its result can be passed in
    // directly.
    if (n == 0)
        return;
    // Powers stay distinct when n divides them all; otherwise 5 and 4 divided by 2 both become 2
    // and are not merged.
    for (CoefficientTerm& t : terms_)
        t.power = static_cast<std::uint16_t>(t.power / n);
}

void CoefficientList::MultiplyCoefficients(const SymScalar& s)
{
    for (CoefficientTerm& t : terms_)
        t.coefficient = SymMultiply(t.coefficient, s);
}

void CoefficientList::DivideCoefficients(const SymScalar& s)
{
    for (CoefficientTerm& t : terms_)
        t.coefficient = t.coefficient.PolynomialQuotient(s);
}

void CoefficientList::Normalise()
{
    Terms kept;
    kept.reserve(terms_.size());
    for (CoefficientTerm& t : terms_) {
        SymScalar c = t.coefficient;
        c.MakeUnique();
        c = c.Simplify();
        c = c.Expand();
        if (!c.IsZero())
            kept.push_back(CoefficientTerm{t.power, c});
    }
    // Replacing the terms only after the loop keeps the old list in place if Simplify or Expand
    // throws.
    terms_ = std::move(kept);
}

void CoefficientList::Subtract(const CoefficientList& other)
{
    for (const CoefficientTerm& t : other.terms_)
        AddTerm(SymNegate(t.coefficient), t.power);
    // Terms that cancel are still present as sums after AddTerm; dropping them here lets Degree()
    // fall to the highest power left.
    Normalise();
}

std::uint16_t CoefficientList::PowerGcd() const
{
    if (terms_.empty())
        return 0;
    unsigned g = terms_.front().power;
    if (g <= 1)
        return static_cast<std::uint16_t>(g);
    for (std::size_t i = 1; i < terms_.size(); ++i) {
        if (terms_[i].power == 0)
            continue;
        // Powers 6, 4, 0 give 2, and DividePowers(2) then turns them into 3, 2, 0.
        g = std::gcd(g, static_cast<unsigned>(terms_[i].power));
        if (g == 1)
            return 1;
    }
    return static_cast<std::uint16_t>(g);
}

// ---------------------------------------------------------------------------

const CoefficientTerm* CoefficientListIterator::First()
{
    position_ = 0;
    return Next();
}

const CoefficientTerm* CoefficientListIterator::Next()
{
    const auto& terms = list_->GetTerms();
    if (position_ >= terms.size())
        return nullptr;
    // The pointer refers into the list's own vector, so adding or removing terms can invalidate
    // it.
    return &terms[position_++];
}

// ---------------------------------------------------------------------------

SCoefficientList::SCoefficientList() : list_(std::make_shared<CoefficientList>()) {}

void SCoefficientList::Release() { list_ = std::make_shared<CoefficientList>(); }

void SCoefficientList::MakeUnique()
{
    auto fresh = std::make_shared<CoefficientList>();
    for (const CoefficientTerm& t : *list_)
        fresh->AddTerm(t.coefficient, t.power);
    list_ = std::move(fresh);
}

void SCoefficientList::MakeUniqueInOrder()
{
    // Going through AddTerm instead would merge factors of equal power: coefficients 2 and 3, both
    // with power 1, would become a single 5.
    list_ = std::make_shared<CoefficientList>(*list_);
}
