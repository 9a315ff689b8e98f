// Family base of the nodes with any number of operands: sums, products,
// lists and piecewise nodes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/RValue.h"

// Holds the operands in order and implements every operation that treats
// them alike. Operand order is significant: after exact simplification it is
// the canonical order, and it decides text and the place of the numeric
// coefficient. No constructor sorts, flattens or collects.
//
// Ownership: the node owns one handle per operand; operand nodes are shared.
class TermDecomposer;

class NaryRValue : public RValue {
    // The direct form of the binary round trip (DeepTreeCopy.cpp).
    friend class DeepTreeCopy;
public:
    using OperandList = std::vector<SymScalar>;
    ~NaryRValue() override;

    const OperandList& Operands() const noexcept { return operands_; }

    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // 0 when independent of the variable; else the class over the operands'
    // derivatives (products override it).
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar DerivativeWithRespectTo(const SymScalar& e) const override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const override;
    // The identity value folded with each operand's value, in order.
    SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const override;
    SymScalar SimplifyOperands() const override;
    void ApplyFunctionalToOperands(SymScalarFunctional& functional) override;
    int CompareOperands(const RValue& other, const SymScalarComparison& comparison) const override;
    SymScalar WithoutLastOperand() const override;
    SymScalar CopyTree() const override;
    SymScalar CopyTreeAndVariables() const override;
    bool IsConstant() const override;
    void MarkDependency(const SymScalar& variable) override;
    // Binary form: the base fields, then every operand as a SymScalar record
    // (n-ary nodes: int32 count first). Bodies in RValueBinaryForm.cpp.
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;
    // Operands by position; the integer 0 when the list is shorter.
    SymScalar GetFirstOperand() const override;
    SymScalar GetSecondOperand() const override;
    SymScalar GetThirdOperand() const override;
    SymScalar GetFourthOperand() const override;
    SymScalar GetLastOperand() const override;
    // Handles inside the list; null when absent.
    SymScalar* GetFirstOperandCell() override;
    SymScalar* GetSecondOperandCell() override;
    SymScalar* GetLastOperandCell() override;
    int GetOperandCount() const override;
    void SortOperandsBy(const SymScalarComparison& comparison) override;

    // --- family operations ---
    // Folds two values with the node's operation; 0.
    virtual SCReal CombineNumericValues(SCReal a, SCReal b) const;
    virtual SymScalar CreateLike(const OperandList& operands) const = 0;
    // Exact combination of two numbers; the node itself.
    virtual SymScalar CombineNumbers(const SymScalar& accumulated, const SymScalar& number) const;
    // The term combined with itself `coefficient` times; the node itself.
    virtual SymScalar MakeRepeated(const SymScalar& coefficient, const SymScalar& rest) const;
    virtual std::u16string ContentMathMLOperator() const;  // empty
    virtual bool IsIdentityNumber(const SymScalar& n) const;   // false
    virtual bool IsAbsorbingNumber(const SymScalar& n) const;  // false
    // A merged numeric operand goes first (true) or last (false); true.
    virtual bool NumberGoesFirst() const;
    // The node of an infinite merged number and the other operands (never
    // empty); the infinity itself.
    virtual SymScalar WithInfiniteNumber(const SymScalar& infinity, OperandList&& rest) const;
    virtual SymScalar IdentityElement() const;            // the integer 0

    // --- canonical-collection steps ---
    // Splices nested operands of this node's own kind into the list, in
    // place, removing nesting of any depth: (a + (b + (c + d))) gives a, b,
    // c, d. Spliced operands end up at the end of the list.
    void Flatten();
    // The numbers folded into one with CombineNumbers, starting from the
    // identity: an absorbing number gives 0, an infinite or indeterminate one
    // gives that number, the identity is dropped; otherwise the number goes
    // first (sums) or last (products), and one operand left stands alone.
    // 2 + x + 3 -> 5 + x;  2*x*3 -> x*6. The node itself is not changed; with
    // at most one operand the result is a copy of it.
    SymScalar CombineNumberOperands() const;
    // Runs of adjacent like operands (the list sorted so that they are
    // adjacent) merged into MakeRepeated(sum of the coefficients, rest of the
    // run's first member), simplified and dropped when zero. changed tells
    // whether a run was merged. No operand left gives 0, one gives it alone.
    SymScalar CollectRuns(const TermDecomposer& decomposer, bool& changed) const;
    // Like operands merged by the class's own decomposer (sums and products);
    // the node itself, unchanged, for the other n-ary classes.
    virtual SymScalar CollectLikeOperands(bool& changed) const;
    // The order that tells like terms of a sum, this node being a product:
    // against a product the operand sequences with the numbers skipped on
    // both sides; a product of one expression and a number is compared
    // through that expression; anything else whole.
    int CompareIgnoringNumbers(const RValue& other, const SymScalarComparison& comparison) const;
    // CompareIgnoringNumbers(p) == 0 for a product p of these factors, in
    // order, this node being a product.
    bool EqualIgnoringNumbers(std::span<const SymScalar* const> factors, const SymScalarComparison& comparison) const;
    // Longest canonical list whose like term FindLikeByKey looks up by the
    // like keys: longer ones are searched by their order, in fewer
    // comparisons than keys.
    static constexpr std::size_t kMaxKeyedLookup = 16;

    // Opening text, the operands' texts joined by the separator, closing text.
    template <class TextOf>
    std::u16string JoinOperandTexts(std::u16string_view open, std::u16string_view separator,
                                    std::u16string_view close, TextOf textOf) const
    {
        std::u16string s(open);
        for (std::size_t i = 0; i < operands_.size(); ++i) {
            if (i > 0)
                s.append(separator);
            s.append(textOf(operands_[i]));
        }
        s.append(close);
        return s;
    }
    // The own-syntax member: each operand's linear text with the options.
    std::u16string JoinOwnTexts(std::u16string_view open, std::u16string_view separator,
                                std::u16string_view close, int options) const;

    // Lexicographic order of two operand sequences under the comparison; a
    // proper prefix comes first.
    static int CompareOperandSequences(const SymScalarComparison& comparison, std::span<const SymScalar> first,
                                       std::span<const SymScalar> second);

    // The operands after the first are, in order, those of a node of this
    // kind that was marked canonical (set by the builder that spliced it in;
    // void with the marks' epoch and with any in-place change).
    void MarkCanonicalTail() noexcept { tailEpoch_ = CanonicalMarks::Epoch(); }
    bool HasCanonicalTail() const noexcept
    {
        return tailEpoch_ == CanonicalMarks::Epoch() && CanonicalMarks::Enabled() && operands_.size() >= 3;
    }
    // Hides RValue's: an in-place change voids the tail's order and the
    // kept like hash too.
    void ClearCanonicalMark() noexcept
    {
        RValue::ClearCanonicalMark();
        tailEpoch_ = 0;
        likeHash_ = 0;
    }
    // A hash of the operands other than numbers, kept for the sums' term
    // decomposer (0: not computed yet; see NumberTimesExpressionDecomposer).
    std::uint32_t GetKeptLikeHash() const noexcept { return likeHash_; }
    void KeepLikeHash(std::uint32_t hash) const noexcept { likeHash_ = hash; }

protected:
    // Kind and operands.
    std::uint32_t ComputeStructuralHash() const override;

    NaryRValue() = default;
    NaryRValue(const SymScalar& a, const SymScalar& b);
    explicit NaryRValue(OperandList operands);
    // The list's handles copied, in order.
    explicit NaryRValue(const SymScalarList& operands);
    NaryRValue(const NaryRValue&) = default;

    OperandList& MutableOperands() noexcept
    {
        ClearCanonicalMark();
        return operands_;
    }
    // CreateLike on a list the caller gives up; sums and products take it
    // over instead of copying it.
    virtual SymScalar CreateLikeTaking(OperandList&& operands) const;

    // The list forms of the collection steps, for the canonical forms that
    // sums and products build on private operand lists (shared nodes are
    // never reordered).
    static void FlattenList(OperandList& list, int kind);
    // The operands flattened (nested operands of this node's kind) and
    // sorted: the node's own list when it is flat and in order already,
    // else `scratch`, filled with the flattened and sorted copy.
    const OperandList& FlatSortedOperands(OperandList& scratch, const SymScalarComparison& comparison) const;
    SymScalar CombineNumberOperandsOf(const OperandList& list) const;
    // True when CombineNumberOperandsOf would give the list unchanged (list
    // of at least two operands).
    bool NumbersInPlace(const OperandList& list) const;
    // CombineNumberOperandsOf on a list the caller gives up: a list left
    // unchanged becomes the new node's own without a copy.
    SymScalar CombineNumberOperandsTaking(OperandList&& list) const;
    // CombineNumberOperandsOf(the operands flattened and sorted); count
    // receives the number of operands after flattening.
    SymScalar CombineFlatSortedOperands(const SymScalarComparison& comparison, std::size_t& count) const;
    OperandList CollectRunsOf(const OperandList& list, const TermDecomposer& decomposer, bool& changed) const;
    // The same, but the merged list is written only when a run was merged
    // (the return value); otherwise `merged` is left alone.
    bool CollectRunsInto(const OperandList& list, const TermDecomposer& decomposer, OperandList& merged) const;
    // The collection of the sorted list `canonical` (a marked canonical
    // node's operands: in order, numbers in place, no like neighbours) with
    // one operand more, which is not a number and not of this kind: the
    // operand goes where the stable sort puts it, and only its neighbours
    // are compared and merged, as the general collection passes would. Null
    // when the outcome reaches further (a merged term that moves, turns
    // into a number or a node of this kind, or has a like neighbour): the
    // caller then takes the general path.
    // A merge the decomposer tells gives a result that is marked.
    SymScalar InsertIntoCanonical(std::span<const SymScalar> canonical, const SymScalar& operand,
                                  const SymScalarComparison& comparison, const TermDecomposer& decomposer) const;
    // The one operand of a short canonical list like `operand`, found by the
    // decomposer's like keys: its index, with known set. known is false (and
    // the index none) when a key is missing, the list is long, or more than
    // one operand is like it; known with no index: none is like it.
    static std::size_t FindLikeByKey(std::span<const SymScalar> canonical, const SymScalar& operand,
                                     const TermDecomposer& decomposer, bool& known);
    SymScalar ReplacedInCanonical(std::span<const SymScalar> canonical, std::size_t at, SymScalar merged) const;
    // A node of this class on the list: the identity for none, the operand
    // alone for one, this very node when the list holds its own operands.
    SymScalar FromOperandList(OperandList&& list) const;
    // The same for a list that stays with the caller (copied only when a new
    // node is made).
    SymScalar FromOperandList(const OperandList& list) const;
    bool HoldsSameOperands(const OperandList& list) const;

private:
    OperandList operands_;
    std::uint32_t tailEpoch_ = 0;
    mutable std::uint32_t likeHash_ = 0;
};

// Sorts expression handles under a comparison, stably (operands that compare
// equal keep their order); a list already in order costs one pass.
void SortSymScalars(std::vector<SymScalar>& list, const SymScalarComparison& comparison);
