// The n-ary product: canonical form, product rule, expansion, numerator and
// denominator, common factors, signs, rational multiples of pi and the
// trigonometric and exponential product formulas.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "symbolic/nodes/NaryRValue.h"

class ReverseCanonicalComparison;

// Canonical form (made by SimplifyExact): the factors in the order of
// ReverseCanonicalComparison, so the numeric coefficient, if any, is the last
// factor; no nested products, no factor 1, no two powers of one base with
// numeric exponents, at least two factors. A product stored as y, x, 2 reads
// 2*x*y. A quotient a/b is the product of a and b^(-1).
//
// Every text target writes "(" f1 "*" f2 ... ")".
class ProductRValue : public NaryRValue {
public:
    ProductRValue() = default;
    ProductRValue(const SymScalar& a, const SymScalar& b) : NaryRValue(a, b) {}
    explicit ProductRValue(OperandList factors) : NaryRValue(std::move(factors)) {}

    // --- construction and numeric value ---
    int GetTypeId() const override { return NodeType::Product; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Product; }
    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;
    SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const override;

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
    // A product with a denominator is written as a division of numerator by
    // denominator; otherwise the "times" element.
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;

    // --- calculus ---
    // The coefficient negated in a new product, dropped when it becomes 1; a
    // product without a number gets the factor -1 last. The negation of a
    // canonical product is canonical: x*(-2) -> x*2, x*(-1) -> x, x*y -> x*y*(-1).
    SymScalar Negated() const override;
    // Product rule: the unsimplified sum over i of the factors with factor i
    // replaced by its derivative, moved to the end of its term.
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar DerivativeWithRespectTo(const SymScalar& e) const override;
    // The sum of the factors' degrees.
    std::uint16_t Degree(const SymScalar& e) const override;

    // --- canonical form ---
    // Flatten, sort by the reverse order, one trailing number, powers of one
    // base merged. 2*x*3 -> x*6; x*x^2 -> x^3; x*x^(-1) -> 1. One factor
    // multiplied into a marked product and short products take shortcuts
    // that give exactly this node or fall back to the general collection.
    SymScalar SimplifyExact() const override;
    // Operands that simplify to themselves are not walked (see
    // IsCanonicalOperand); with a canonical tail only the first factor is.
    SymScalar SimplifyOperands() const override;
    bool HasCanonicalOperands() const override;
    // Marked canonical, or a leaf that simplification gives back as it is
    // and that nothing can change within the marks' epoch: an integer, a
    // rational, pi, an infinity, indeterminate, a free variable. Exactly the
    // operands over which a simplified sum, product or power gets its mark.
    static bool IsCanonicalOperand(const SymScalar& x);
    bool IsExpandable() const override;  // some factor is a sum
    bool IsExpanded() const override;
    bool IsAssociativeOperation() const override { return true; }
    bool IsPolynomialComposite() const override { return true; }
    SymScalar LastFactor() const override { return GetLastOperand(); }
    // The sign of the numeric coefficient (the last factor when it is a
    // number), +1 without one: the sign that Negated turns round.
    std::int16_t GetSignFactor() const override;
    // 0 when some factor's code is 0; 2 for an odd number of negative factors
    // when every other factor is known not 0 (0 when one may be 0: -y^2 is 0
    // at y = 0); else 1.
    std::int32_t GetSignCode() const override;
    // Every factor is known not 0.
    bool IsKnownNonZero() const override;
    void VisitTerms(TermVisitor& visitor) const override;

    // --- coefficient and factors ---
    // The last factor when it is a number, else 1.
    SymScalar NumericCoefficient() const override;
    SymScalar SplitNumericCoefficient(SymScalar& rest) const override;
    // The factors multiplied out one after the other.
    SymScalar Expand() const override;
    SymScalar ExpandFraction() const override;
    // A new product with the factors in collection order (the power of x
    // last); this node keeps its order.
    SymScalar CollectIn(const SymScalar& x) const override;
    SymScalar SplitCommonFactor(SymScalar& other, SymScalar& common, bool flag) const override;
    SCBigInteger DenominatorLcm() const override;
    SCBigInteger IntegerContent() const override;
    void ApplyToIntegers(IntegerCallback& callback) override;
    bool IsCanonicallyOrdered() const override;
    void SortCanonically() override;
    // pi * n -> (n mod 2, 1);  pi * p/q -> (p mod 2q, q), the residue exact for
    // numerators of any size; denominators up to 16383.
    bool AsRationalMultipleOfPi(std::int16_t& residue, std::int16_t& denominator) const override;
    void SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool flag) const override;
    SymScalar ClearDenominators() const override;
    SymScalar CombineTrig() const override;
    SymScalar CombineExp() const override;
    // (-1)*x -> x;  (-3)*x -> 3*x;  3*x -> false.
    bool SplitNegativeSign(SymScalar& value) const override;

    // --- family operations ---
    SCReal CombineNumericValues(SCReal a, SCReal b) const override { return SCRealMultiply(a, b); }
    SymScalar CreateLike(const OperandList& operands) const override;
    SymScalar CreateLikeTaking(OperandList&& operands) const override;
    SymScalar CombineNumbers(const SymScalar& accumulated, const SymScalar& number) const override;
    SymScalar MakeRepeated(const SymScalar& coefficient, const SymScalar& rest) const override;
    std::u16string ContentMathMLOperator() const override { return u"times"; }
    bool IsIdentityNumber(const SymScalar& n) const override { return n.IsOne(); }
    // Only an exact 0 absorbs: a tiny real factor keeps the product.
    bool IsAbsorbingNumber(const SymScalar& n) const override { return n.IsExactZero(); }
    bool NumberGoesFirst() const override { return false; }
    // The signed infinity when the other factors' sign is known and they are
    // known not 0; else the product with the infinity last.
    SymScalar WithInfiniteNumber(const SymScalar& infinity, OperandList&& rest) const override;
    SymScalar IdentityElement() const override;
    // Powers of one base merged through a NumericPowerDecomposer.
    SymScalar CollectLikeOperands(bool& changed) const override;

    // --- own operations ---
    // A copy with factor i removed and its derivative appended at the end.
    SymScalar DifferentiateFactor(std::size_t i, const SymScalar& variable) const;
    SymScalar DifferentiateFactorByExpression(std::size_t i, const SymScalar& e) const;
    // The product of the factors known positive; the others go to rest.
    SymScalar SplitKnownPositiveFactors(SymScalar& rest) const;
    // The product of the factors of known sign, with its sign (+1 or -1);
    // the others go to rest.
    SymScalar SplitFactorsBySign(SymScalar& rest, int& sign) const;
    // Product-to-sum formula of two sines or cosines.
    static SymScalar TrigProductToSum(const SymScalar& first, const SymScalar& second);
    // exp(a) * exp(b) -> exp(a + b); other pairs are multiplied. Simplified.
    static SymScalar MergeExponentials(const SymScalar& first, const SymScalar& second);

    // Products up to this many factors take the short path of SimplifySmall.
    static constexpr std::size_t kSmallProductFactors = 8;
    // This product as the first term of a sum whose other terms, `terms`,
    // are a marked sum's: simplified and merged with its like term, as the
    // sum's simplification merges them (SumRValue::SimplifyOperands), without
    // building the simplified product itself. The merged term (marked), with
    // `at` the index of the term it replaces; null when the short path does
    // not end in that merge, `simplified` then holding the product's
    // simplified form when it was built on the way (null otherwise).
    SymScalar SimplifiedIntoLikeTerm(std::span<const SymScalar> terms, std::size_t& at, SymScalar& simplified) const;

private:
    // The order SimplifySmall gives: the indexes of the factors other than
    // the number in canonical order, the number's index (the factor count
    // for none), and whether that is the factors' own order.
    // Left unset: FindSmallOrder fills it.
    struct SmallOrder {
        std::array<std::size_t, kSmallProductFactors> order;
        std::size_t count;
        std::size_t numberAt;
        bool inPlace;
    };
    // False where SimplifySmall gives null (the order then unset).
    bool FindSmallOrder(const ReverseCanonicalComparison& comparison, SmallOrder& small) const;
    // A new product of the factors in that order.
    SymScalar SmallOrdered(const SmallOrder& small) const;
    // One factor multiplied into a marked canonical product (a canonical
    // tail): the factor placed and merged at its place, numbers combined;
    // null when the outcome reaches further than the factor's neighbours.
    SymScalar MergeIntoCanonicalTail(const ReverseCanonicalComparison& comparison) const;
    SymScalar NumberIntoCanonical(std::span<const SymScalar> canonical, const SymScalar& number,
                                  const ReverseCanonicalComparison& comparison) const;
    // The canonical form of a short flat product with at most one number,
    // which is not 0, 1, infinite or indeterminate, no pi and no like
    // factors (the common product of a few simplified factors): the factors
    // other than the number sorted by insertion, the number last. Null for
    // any other product, which takes the general path.
    SymScalar SimplifySmall(const ReverseCanonicalComparison& comparison) const;
    // The walk shared by CombineTrig and CombineExp: the first two factors of
    // the kind combined by `merge`, the others multiplied in.
    template <class OfKind, class Merge, class Inner>
    SymScalar CombinePair(OfKind ofKind, Merge merge, Inner inner) const;
};
