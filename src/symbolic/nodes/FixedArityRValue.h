// Family bases of the nodes with one to four operands.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/RValue.h"

// What the unary, binary, ternary and quaternary bases share: the operations
// that treat every operand alike. Each concrete class supplies CreateLike and
// EvaluateNumeric of its family.
//
// Ownership: the node owns one handle per operand; operands are shared with
// whoever else holds them.
class FixedArityRValue : public RValue {
    // The direct form of the binary round trip (DeepTreeCopy.cpp).
    friend class DeepTreeCopy;
public:
    // Copy with the marked variable replaced in every operand; the node itself
    // when it does not depend on the variable.
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const override;
    SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const override;
    SymScalar SimplifyOperands() const override;
    SymScalar CopyTree() const override;
    SymScalar CopyTreeAndVariables() const override;
    bool IsConstant() const override;
    void ApplyFunctionalToOperands(SymScalarFunctional& functional) override;
    int CompareOperands(const RValue& other, const SymScalarComparison& comparison) const override;
    void MarkDependency(const SymScalar& variable) override;
    // Binary form: the base fields, then every operand as a SymScalar record
    // (n-ary nodes: int32 count first). Bodies in RValueBinaryForm.cpp.
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;
    // "apply" around the empty element of the class's name and the operands.
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    SymScalar GetFirstOperand() const override;
    SymScalar* GetFirstOperandCell() override;
    int GetOperandCount() const override;

    std::span<const SymScalar> Operands() const
    {
        return const_cast<FixedArityRValue*>(this)->OperandSpan();
    }

protected:
    FixedArityRValue() = default;
    FixedArityRValue(const FixedArityRValue&) = default;

    // Kind and operands.
    std::uint32_t ComputeStructuralHash() const override;

    virtual std::span<SymScalar> OperandSpan() = 0;
    // CreateLikeFrom over f applied to each operand, in order.
    template <class F>
    SymScalar MapOperands(F f) const
    {
        std::vector<SymScalar> mapped;
        mapped.reserve(Operands().size());
        for (const SymScalar& operand : Operands())
            mapped.push_back(f(operand));
        return CreateLikeFrom(mapped);
    }
    // A node of the same class over the given operands.
    virtual SymScalar CreateLikeFrom(std::span<const SymScalar> operands) const = 0;
    // The class's numeric function of the operands' values.
    virtual SCReal EvaluateFrom(std::span<const SCReal> values) const = 0;
    // Element name of the content MathML scheme (empty by default).
    virtual std::u16string ContentMathMLElement() const = 0;
};

// One operand: the elementary functions and the other one-argument nodes.
// Text of every target: the target's name, then "(" operand ")" ("[" "]" for
// Mathematica).
class UnaryRValue : public FixedArityRValue {
public:
    const SymScalar& Operand() const noexcept { return operands_[0]; }

    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;
    std::u16string MakeOwnText(int options) const override;
    // The name, then the operand's layout in parentheses.
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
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

    // A new node of the same class over the operand (extra fields copied).
    virtual SymScalar CreateLike(const SymScalar& operand) const = 0;
    virtual SCReal EvaluateNumeric(SCReal x) const = 0;

    // Names of the text scheme.
    virtual std::u16string GetOwnName() const;            // empty
    virtual std::u16string GetMathematicaName() const;    // own name, first letter upper
    virtual std::u16string GetCSharpName() const;         // "Math." + capitalised C name
    virtual std::u16string GetVisualBasicName(int flag) const;  // capitalised C name, "Math." for flag 0
    virtual std::u16string GetJavaName() const;           // "Math." + own name
    virtual std::u16string GetLuaName() const;            // "math." + own name
    virtual std::u16string GetCName() const;              // own name
    virtual std::u16string GetMapleName() const;          // own name
    virtual std::u16string GetMuPADName() const;          // own name
    virtual std::u16string GetDeriveName() const;         // own name
    virtual std::u16string GetMaximaName() const;         // own name
    virtual std::u16string GetNspireName() const;         // own name
    virtual std::u16string GetContentMathMLName() const;  // empty

protected:
    UnaryRValue();
    explicit UnaryRValue(const SymScalar& operand);
    UnaryRValue(const UnaryRValue&) = default;

    std::span<SymScalar> OperandSpan() override { return operands_; }
    SymScalar CreateLikeFrom(std::span<const SymScalar> operands) const override;
    SCReal EvaluateFrom(std::span<const SCReal> values) const override;
    std::u16string ContentMathMLElement() const override;

private:
    std::array<SymScalar, 1> operands_;
};

// Two operands: the first is the left or base operand, the second the right
// or exponent operand.
class BinaryRValue : public FixedArityRValue {
public:
    const SymScalar& First() const noexcept { return operands_[0]; }
    const SymScalar& Second() const noexcept { return operands_[1]; }

    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;
    SymScalar GetSecondOperand() const override;
    SymScalar* GetSecondOperandCell() override;

    virtual SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const = 0;
    virtual SCReal EvaluateNumeric(SCReal a, SCReal b) const = 0;
    virtual std::u16string ContentMathMLName() const;     // empty

    // A definition written as first operand, operator, second operand, in
    // one target's text (the code generators write assignments with these):
    // Maple, MuPAD, Derive and TI-Nspire " := ", Mathematica " = ", Maxima
    // " : ".
    std::u16string ToMapleAssignment() const;
    std::u16string ToMathematicaAssignment() const;
    std::u16string ToMuPADAssignment() const;
    std::u16string ToDeriveAssignment() const;
    std::u16string ToMaximaAssignment() const;
    std::u16string ToNspireAssignment() const;

protected:
    BinaryRValue();
    BinaryRValue(const SymScalar& a, const SymScalar& b);
    BinaryRValue(const BinaryRValue&) = default;

    std::span<SymScalar> OperandSpan() override { return operands_; }
    SymScalar CreateLikeFrom(std::span<const SymScalar> operands) const override;
    SCReal EvaluateFrom(std::span<const SCReal> values) const override;
    std::u16string ContentMathMLElement() const override;

private:
    std::array<SymScalar, 2> operands_;
};

class TernaryRValue : public FixedArityRValue {
public:
    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;
    SymScalar GetSecondOperand() const override;
    SymScalar GetThirdOperand() const override;
    SymScalar* GetSecondOperandCell() override;

    virtual SymScalar CreateLike(const SymScalar& a, const SymScalar& b, const SymScalar& c) const = 0;
    virtual SCReal EvaluateNumeric(SCReal a, SCReal b, SCReal c) const = 0;
    virtual std::u16string ContentMathMLName() const;     // empty

protected:
    TernaryRValue();
    TernaryRValue(const SymScalar& a, const SymScalar& b, const SymScalar& c);
    TernaryRValue(const TernaryRValue&) = default;

    std::span<SymScalar> OperandSpan() override { return operands_; }
    SymScalar CreateLikeFrom(std::span<const SymScalar> operands) const override;
    SCReal EvaluateFrom(std::span<const SCReal> values) const override;
    std::u16string ContentMathMLElement() const override;

private:
    std::array<SymScalar, 3> operands_;
};

class QuaternaryRValue : public FixedArityRValue {
public:
    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;
    SymScalar GetSecondOperand() const override;
    SymScalar GetThirdOperand() const override;
    SymScalar GetFourthOperand() const override;
    SymScalar* GetSecondOperandCell() override;

    virtual SymScalar CreateLike(const SymScalar& a, const SymScalar& b, const SymScalar& c,
                                 const SymScalar& d) const = 0;
    virtual SCReal EvaluateNumeric(SCReal a, SCReal b, SCReal c, SCReal d) const = 0;
    virtual std::u16string ContentMathMLName() const;     // empty

protected:
    QuaternaryRValue();
    QuaternaryRValue(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& d);
    QuaternaryRValue(const QuaternaryRValue&) = default;

    std::span<SymScalar> OperandSpan() override { return operands_; }
    SymScalar CreateLikeFrom(std::span<const SymScalar> operands) const override;
    SCReal EvaluateFrom(std::span<const SCReal> values) const override;
    std::u16string ContentMathMLElement() const override;

private:
    std::array<SymScalar, 4> operands_;
};
