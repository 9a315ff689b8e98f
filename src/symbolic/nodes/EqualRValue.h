// Relations: equations and inequalities. They are conditions (IsCondition):
// their numeric value is 1 when they hold and 0 when not, and GetTruthValue
// gives what the algebra can tell of them (unknown, false, true).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbolic/nodes/FixedArityRValue.h"

// left = right. The keep flag is carried through every equation rebuilt
// from this one and through the binary form, and has no other effect here;
// the clear-denominators flag lets ClearDenominators cross-multiply.
class EqualRValue : public BinaryRValue {
public:
    // keep false, clear-denominators true.
    EqualRValue() = default;
    EqualRValue(const SymScalar& left, const SymScalar& right, bool keep = false, bool clearDenominators = true)
        : BinaryRValue(left, right), keep_(keep), clearDenominators_(clearDenominators)
    {
    }
    static SymScalar ConstructSides(const SymScalar& left, const SymScalar& right, bool keep,
                                    bool clearDenominators);

    bool GetKeepFlag() const noexcept { return keep_; }
    bool GetClearDenominatorsFlag() const noexcept { return clearDenominators_; }

    // After the operands: int32 keep flag, int32 clear-denominators flag
    // (each 1 or 0); reading sets a flag when the value read is 1.
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;

    int GetTypeId() const override { return NodeType::Equal; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Equation; }
    bool IsCondition() const override { return true; }
    // left "=" right; "==" for Mathematica and the C-like targets.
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
    // The equation of the two sides' derivatives, flags kept.
    SymScalar Derivative(const SymScalar& variable) const override;
    int GetTruthValue() const override;
    // l = r -> numerator(l) * denominator(r) = numerator(r) * denominator(l),
    // when the clear-denominators flag is set.
    SymScalar ClearDenominators() const override;

    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    // The keep flag, then the clear-denominators flag.
    int CompareOwnFields(const RValue& other, const SymScalarComparison& comparison) const override;
    // 1 when the two values are equal (same kind and value), else 0.
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override;
    std::u16string ContentMathMLName() const override { return u"eq"; }

private:
    bool keep_ = false;
    bool clearDenominators_ = true;
};

// left (kind) right. Kinds: 0 <, 1 <=, 2 >=, 3 >; any other kind states
// nothing (value 0, truth unknown, empty symbols).
class InequalityRValue : public BinaryRValue {
public:
    enum Kind : std::int32_t { Less = 0, LessEqual = 1, GreaterEqual = 2, Greater = 3 };

    InequalityRValue() = default;
    InequalityRValue(const SymScalar& left, const SymScalar& right, std::int32_t kind)
        : BinaryRValue(left, right), kind_(kind)
    {
    }
    static SymScalar Construct(const SymScalar& left, const SymScalar& right, std::int32_t kind);

    std::int32_t GetKind() const noexcept { return kind_; }
    // After the operands: int32 kind.
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;
    // The display symbol of the kind: "<", U+2264, U+2265, ">".
    std::u16string GetSymbolText() const;
    // The ASCII symbol: "<", "<=", ">=", ">".
    std::u16string GetAsciiSymbolText() const;

    int GetTypeId() const override { return NodeType::Inequality; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Inequality; }
    bool IsCondition() const override { return true; }
    // left, the display symbol, right.
    std::u16string MakeOwnText(int options) const override;
    // left, the ASCII symbol, right.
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
    SymScalar Derivative(const SymScalar& variable) const override;
    int GetTruthValue() const override;
    // Cross-multiplies the denominators, kind kept; the direction flips when
    // their product is known negative, and an inequality whose denominators
    // have an unknown sign stays as it is.
    SymScalar ClearDenominators() const override;

    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    // The kinds: x < y and x > y are two relations.
    int CompareOwnFields(const RValue& other, const SymScalarComparison& comparison) const override;
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override;
    // "lt", "leq", "geq", "gt"; empty for other kinds.
    std::u16string ContentMathMLName() const override;

private:
    std::int32_t kind_ = Less;
};

// The kind of a relation's operator text: "<" 0, "<=" or U+2264 1, ">=" or
// U+2265 2, ">" 3; any other text 0.
std::int32_t ParseInequalityKind(std::u16string_view text);
