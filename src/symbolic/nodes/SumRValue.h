// The n-ary sum: canonical form, distribution, collection by powers of an
// expression, common factors and common denominators of the terms.
#pragma once

#include <cstdint>

#include "symbolic/nodes/NaryRValue.h"

// Canonical form (made by SimplifyExact): the terms in the order of
// CanonicalComparison, at most one number and it first, no nested sums, no
// two like terms (equal up to a numeric coefficient), no zero term, at least
// two terms. The builders leave order and like terms alone.
//
// Every text target writes "(" t1 "+" t2 ... ")": no spaces, no special
// treatment of negative terms.
class SumRValue : public NaryRValue {
public:
    SumRValue() = default;
    SumRValue(const SymScalar& a, const SymScalar& b) : NaryRValue(a, b) {}
    explicit SumRValue(OperandList terms) : NaryRValue(std::move(terms)) {}

    // --- construction and numeric value ---
    int GetTypeId() const override { return NodeType::Sum; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Sum; }
    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;

    // --- per-target text ---
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;

    // --- calculus and canonical form ---
    // The terms' negations, in order; not simplified. Each negated term is
    // canonical (its coefficient negated), so the negation of a canonical
    // sum needs only sorting, and its first term has the opposite sign factor.
    SymScalar Negated() const override;
    // The largest of the terms' degrees (0 for an empty sum).
    std::uint16_t Degree(const SymScalar& e) const override;
    // Flatten, sort, merge the numbers into one leading number, merge like
    // terms; repeated while terms merge. 3 + x + (-3) -> x; x - x -> 0.
    SymScalar SimplifyExact() const override;
    SymScalar SimplifyOperands() const override;
    // Simplify for a sum that its one handle gives up (SymScalar::Simplify
    // on an expiring handle): a term merged into the canonical tail takes
    // the sum's own list over instead of a copy.
    SymScalar SimplifyGivenUp();
    bool IsExpanded() const override;
    bool IsAssociativeOperation() const override { return true; }
    bool IsPolynomialComposite() const override { return true; }
    std::int16_t GetSignFactor() const override;  // the first term's
    // 1 for an empty sum or all terms 1; 2 for all terms 2; else 0.
    std::int32_t GetSignCode() const override;
    // All terms negative, or all known not negative and one known not 0.
    bool IsKnownNonZero() const override;
    void VisitTerms(TermVisitor& visitor) const override;

    // --- algebra ---
    // (a + b) * c -> a*c + b*c, simplified. Throws AlgebraException when the
    // distributed sum would have more than 20000 terms.
    SymScalar MultiplyOut(const SymScalar& other) const override;
    // Terms with the same power of x merged: a*x^2 + b*x + c*x^2 with x gives
    // (a + c)*x^2 + b*x. The result is in collection order, not canonical;
    // the nodes of this sum are not reordered.
    SymScalar CollectIn(const SymScalar& x) const override;
    // This sum divided by the factor it shares with other; other is divided
    // too, and the factor written to common. Two sums take the route of the
    // terms' common factor (no polynomial gcd is tried).
    SymScalar SplitCommonFactor(SymScalar& other, SymScalar& common, bool flag) const override;
    SCBigInteger DenominatorLcm() const override;
    SCBigInteger IntegerContent() const override;
    void ApplyToIntegers(IntegerCallback& callback) override;
    bool IsCanonicallyOrdered() const override;
    void SortCanonically() override;
    // The sum over one common denominator, as a quotient.
    SymScalar Together() const override;
    // With the flag: over a common denominator; otherwise the sum over 1.
    void SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool flag) const override;
    SymScalar ClearDenominators() const override;
    // The sum without its multiples of pi/2: kind 1 an even multiple of pi,
    // 2 an odd one, 3 pi/2 and 4 3pi/2 modulo 2pi (several such terms add
    // up); 0 and the sum itself when there is none.
    SymScalar ExtractPiShift(int& kind) const override;
    // Trigonometric (exponential) terms combined, then simplified.
    SymScalar CombineTrig() const override;
    SymScalar CombineExp() const override;

    // --- family operations ---
    SCReal CombineNumericValues(SCReal a, SCReal b) const override { return SCRealAdd(a, b); }
    SymScalar CreateLike(const OperandList& operands) const override;
    SymScalar CreateLikeTaking(OperandList&& operands) const override;
    SymScalar CombineNumbers(const SymScalar& accumulated, const SymScalar& number) const override;
    SymScalar MakeRepeated(const SymScalar& coefficient, const SymScalar& rest) const override;
    std::u16string ContentMathMLOperator() const override { return u"plus"; }
    // Only an exact 0 is dropped: x + 1e-9 keeps its term.
    bool IsIdentityNumber(const SymScalar& n) const override { return n.IsExactZero(); }
    bool NumberGoesFirst() const override { return true; }
    SymScalar IdentityElement() const override;
    // Like terms merged through a NumberTimesExpressionDecomposer.
    SymScalar CollectLikeOperands(bool& changed) const override;

    // --- own operations ---
    // The common factor of all terms.
    SymScalar TermGcd() const;
    // Numerator and denominator of the sum brought over one denominator.
    void ToCommonDenominator(SymScalar& numerator, SymScalar& denominator) const;
    // positive - negative equals the sum: terms known negative go, negated,
    // to the negative part; both parts simplified.
    void SplitBySign(SymScalar& positive, SymScalar& negative) const;
    // The common factor of the terms and other: the sum divided by it, other
    // divided by it, the factor to common.
    SymScalar SplitCommonFactorOfTerms(SymScalar& other, SymScalar& common, bool flag) const;

private:
    // The first pass of SimplifyExact for a long sum whose like terms can be
    // put together without sorting every term (SumRValueGrouping.cpp).
    // False when it does not apply; else either `result` is the node the
    // pass ends with (nothing merged), or `result` is null and `merged`
    // holds the list the run collection gives. count receives the number of
    // terms after flattening.
    bool CollectFirstPassByGroups(const SymScalarComparison& comparison, SymScalar& result, OperandList& merged,
                                  std::size_t& count) const;
    // The flattened terms times the terms of another sum, multiplied out.
    static SymScalar MultiplyOutSum(const OperandList& terms, const SumRValue& other);
};
