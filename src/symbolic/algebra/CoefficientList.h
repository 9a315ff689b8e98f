// Coefficient lists: the terms (power, symbolic coefficient) of polynomials,
// bivariate polynomials and prime factorisations, held through a shared,
// copy-on-write handle.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "symbolic/nodes/SymScalar.h"

// One term: a non-negative power (16 bits) and its coefficient.
struct CoefficientTerm {
    std::uint16_t power = 0;
    SymScalar coefficient;
};

// The terms of one list. Lists filled with AddTerm keep their powers strictly
// decreasing from the first term to the last, so the first term gives the
// degree and the last the lowest power present; AppendTerm keeps the order
// it is given (factor lists). Zero coefficients may stay until Normalise.
//
// Every change happens in place: owners make their handle unique first
// (SCoefficientList::MakeUnique). One thread at a time.
// Failure: ShiftPowers throws AlgebraException for a power outside 16 bits;
// Normalise and DivideCoefficients let AlgebraException (expansion beyond the
// operand cap) and AlgebraCancel::Exception pass.
class CoefficientList {
public:
    using Terms = std::vector<CoefficientTerm>;

    // Inserts in decreasing order of power; a term of that power already
    // present gets the coefficient added (SymScalar::AddAssign) instead.
    void AddTerm(const SymScalar& coefficient, std::uint16_t power);
    // At the tail, without ordering or merging.
    void AppendTerm(const SymScalar& coefficient, std::uint16_t power);
    // Removes every term.
    void DeleteAll() { terms_.clear(); }

    // The raw coefficient of that power; the integer 0 when absent.
    SymScalar CoefficientOf(std::uint16_t power) const;
    // The first term's coefficient; 0 when empty.
    SymScalar LeadingCoefficient() const;
    // The first term's power; 0 when empty.
    std::uint16_t Degree() const { return terms_.empty() ? 0 : terms_.front().power; }
    // The last term's power; 0 when empty.
    std::uint16_t LowestPower() const { return terms_.empty() ? 0 : terms_.back().power; }

    // Adds n to every power. Throws AlgebraException when a power would leave
    // 0..65535 (the callers' powers are expected to stay inside).
    void ShiftPowers(int n);
    // Divides every power by n (integer division); nothing for n = 0.
    void DividePowers(std::uint16_t n);
    // coefficient := SymMultiply(coefficient, s) for every term.
    void MultiplyCoefficients(const SymScalar& s);
    // coefficient := exact quotient of coefficient by s for every term.
    void DivideCoefficients(const SymScalar& s);
    // Every coefficient simplified and expanded; terms that come out zero are
    // removed.
    void Normalise();
    // AddTerm of the negated coefficient of each term of other, then Normalise.
    void Subtract(const CoefficientList& other);
    // Greatest common divisor of the positive powers (first term's power when
    // it is 0 or 1).
    std::uint16_t PowerGcd() const;

    std::int32_t GetCount() const noexcept { return static_cast<std::int32_t>(terms_.size()); }
    bool IsEmpty() const noexcept { return terms_.empty(); }
    const Terms& GetTerms() const noexcept { return terms_; }
    Terms::const_iterator begin() const noexcept { return terms_.begin(); }
    Terms::const_iterator end() const noexcept { return terms_.end(); }

private:
    Terms terms_;
};

// Walks the terms from first to last.
class CoefficientListIterator {
public:
    explicit CoefficientListIterator(const CoefficientList& list) : list_(&list) {}
    virtual ~CoefficientListIterator() = default;
    // The next term; null after the last.
    virtual const CoefficientTerm* Next();
    // Restarts at the first term; null when empty.
    virtual const CoefficientTerm* First();

private:
    const CoefficientList* list_;
    std::size_t position_ = 0;
};

// Handle sharing one CoefficientList. Copies share the list (the use count is
// the number of handles); MakeUnique gives this handle a private copy before
// an in-place change. The handle is never empty: Release leaves it on a new
// empty list.
class SCoefficientList {
public:
    SCoefficientList();
    SCoefficientList(const SCoefficientList& other) = default;
    SCoefficientList& operator=(const SCoefficientList& other) = default;
    virtual ~SCoefficientList() = default;

    // Shares the other handle's list, dropping this one's.
    void Share(const SCoefficientList& other) { list_ = other.list_; }
    // Drops this handle's share of its list (the last share deletes it).
    void Release();
    // A private copy whose terms went through AddTerm (ordered and merged).
    void MakeUnique();
    // A private copy with the terms in the same order.
    void MakeUniqueInOrder();

    CoefficientList& List() noexcept { return *list_; }
    const CoefficientList& List() const noexcept { return *list_; }
    long GetUseCount() const noexcept { return list_.use_count(); }
    bool SharesListWith(const SCoefficientList& other) const noexcept { return list_ == other.list_; }

private:
    std::shared_ptr<CoefficientList> list_;
};
