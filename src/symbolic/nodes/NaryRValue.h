// Family base of the nodes with any number of operands: sums, products,
// lists and piecewise nodes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbolic/core/SymScalar.h"
#include "symbolic/core/SymScalarList.h"
#include "symbolic/nodes/RValue.h"

// Holds the operands in order and implements every operation that treats
// them alike. Operand order is significant: after exact simplification it is
// the canonical order, and it decides text and the place of the numeric
// coefficient. No constructor sorts, flattens or collects.
//
// Ownership: the node owns one handle per operand; operand nodes are shared.
class NaryRValue : public RValue {
public:
    using OperandList = std::vector<SymScalar>;

    const OperandList& Operands() const noexcept { return operands_; }

    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;
    std::u16string ToContentMathML(const ContentMathMLOptions& options) const override;
    // 0 when independent of the variable; else the class over the operands'
    // derivatives (products override it).
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar DerivativeWithRespectTo(const SymScalar& e) const override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const override;
    // The identity value folded with each operand's value, in order.
    SCReal EvaluateWithValues(const SymScalar& variable, SCReal value) const override;
    SymScalar SimplifyOperands() const override;
    void ApplyFunctionalToOperands(SymScalarFunctional& functional) override;
    int CompareOperands(const RValue& other, const SymScalarComparison& comparison) const override;
    SymScalar WithoutLastOperand() const override;
    SymScalar CopyTree() const override;
    SymScalar CopyTreeAndVariables() const override;
    bool IsConstant() const override;
    void MarkDependency(const SymScalar& variable) override;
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
    virtual SymScalar IdentityElement() const;            // the integer 0

    // --- canonical-collection steps ---
    // Splices nested operands of this node's own kind into the list, in
    // place, removing nesting of any depth: (a + (b + (c + d))) gives a, b,
    // c, d. Spliced operands end up at the end of the list.
    void Flatten();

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

protected:
    NaryRValue() = default;
    NaryRValue(const SymScalar& a, const SymScalar& b);
    explicit NaryRValue(OperandList operands);
    // The list's handles copied, in order.
    explicit NaryRValue(const SymScalarList& operands);
    NaryRValue(const NaryRValue&) = default;

    OperandList& MutableOperands() noexcept { return operands_; }

private:
    OperandList operands_;
};

// Sorts expression handles under a comparison the way operand lists are
// sorted: an exchange sort (stable) below 150 elements, a stable merge sort
// from there on.
void SortSymScalars(std::vector<SymScalar>& list, const SymScalarComparison& comparison);
