// Nodes that name quantities: variables, and intermediate variables that
// abbreviate a repeated sub-expression.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/RValue.h"

// A named unknown with a numeric value of its own. Two variable nodes are the
// same variable when their names are equal. While bound, the variable stands
// for its definition in evaluation, own-syntax text and calculus (where it
// counts as independent of everything).
//
// The own value is changed in place by the evaluation of expressions at new
// variable values; that is the reason variable nodes are never shared
// between threads.
class RVVariable : public RValue {
    // The direct form of the binary round trip (DeepTreeCopy.cpp).
    friend class DeepTreeCopy;
public:
    // Used by the reading factory: fixed clear, own value kept.
    RVVariable();
    RVVariable(const SCName& name, SCReal value);
    // All fields, sign code and dependency mark included; the definition is shared.
    RVVariable(const RVVariable& other);

    const SCName& Name() const noexcept { return name_; }
    SCName GetName() const { return name_; }
    bool IsBound() const noexcept { return bound_; }
    const SymScalar& Definition() const noexcept { return definition_; }
    SCReal GetOwnValue() const noexcept { return ownValue_; }
    bool IsFixed() const noexcept { return fixed_; }
    void SetFixed(bool fixed) noexcept { fixed_ = fixed; }
    // While clear, recomputing an unbound variable keeps its cached value
    // (numeric evaluation at new values clears it for the variable it sets).
    bool HasOwnValue() const noexcept { return hasOwnValue_; }
    void SetHasOwnValue(bool has) noexcept { hasOwnValue_ = has; }
    // Names equal.
    bool IsSameVariable(const RVVariable& other) const { return name_.Equals(other.name_); }
    // False when no range was given; else the two ends.
    bool GetRange(SCReal& minimum, SCReal& maximum) const;
    void SetRange(SCReal minimum, SCReal maximum);

    int GetTypeId() const override { return NodeType::Variable; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Atom; }
    // Bound: the definition's value; else the own value.
    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;
    // Marks are voided: see CanonicalMarks.
    void SetNumericValue(SCReal v) override
    {
        CanonicalMarks::Invalidate();
        ownValue_ = v;
    }
    void SetNumericValueIfFree(SCReal v) override;
    // Bound: the definition's own text; else the name's.
    std::u16string MakeOwnText(int options) const override;
    // The other targets always print the name (flat identifiers).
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
    // "<ci", the value attribute when asked for, ">", the name, "</ci>".
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const override;
    SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const override;
    SymScalar SimplifyExact() const override;
    bool IsZero() const override;
    bool IsExactZero() const override;
    bool AsRationalMultipleOfPi(std::int16_t& residue, std::int16_t& denominator) const override;
    // bound := true, definition := the expression simplified.
    void Bind(const SymScalar& definition) override;
    void Unbind() override;
    void ApplyFunctionalToOperands(SymScalarFunctional& functional) override;
    // Against another variable: the order of the names.
    int CompareCanonical(const RValue& other) const override;
    bool IsVariableOrIntermediate() const override { return true; }
    bool IsPlainVariable() const override { return true; }
    bool IsPositivePowerOf(const SymScalar& x) const override;
    // A new variable with the same name and value.
    SymScalar CopyTreeAndVariables() const override;
    void MarkDependency(const SymScalar& variable) override;
    // Binary form: the base fields, then int32 bound flag, the binding as a SymScalar record, the name, int32 kind
    // and float64 of the own value (RValueBinaryForm.cpp).
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;

protected:
    // Kind and name: the comparison orders variables by name.
    std::uint32_t ComputeStructuralHash() const override;

private:
    // x holds a plain variable of this variable's name.
    bool IsNamedBy(const SymScalar& x) const;

    SCName name_;
    bool bound_ = false;
    SymScalar definition_;
    SCReal ownValue_;
    bool fixed_ = false;
    bool hasOwnValue_ = true;
    SCReal rangeMinimum_;
    SCReal rangeMaximum_;
    bool rangeSet_ = false;
};

// A named abbreviation u for a sub-expression d. It prints as u everywhere,
// while evaluation and calculus see through it to d, with caches so that a
// definition shared by many places is differentiated, substituted and
// evaluated once.
//
// Intermediate variables stay shared under SymScalar::MakeUnique: a rewrite
// of one reaches every expression that holds it. Its caches (derivatives by
// name, the substitution of the current pass) live as long as the node.
class RVIntermediateVariable : public RValue {
    // The direct form of the binary round trip (DeepTreeCopy.cpp).
    friend class DeepTreeCopy;
public:
    RVIntermediateVariable();
    // variable: a handle holding an RVVariable that gives the name.
    RVIntermediateVariable(const SymScalar& variable, const SymScalar& definition, std::int32_t creatorFlag);
    // The variable made from the text, with the definition's value.
    RVIntermediateVariable(std::u16string_view nameText, const SymScalar& definition);

    const SymScalar& GetVariable() const noexcept { return variable_; }
    const SymScalar& GetDefinition() const noexcept { return definition_; }
    void SetVariable(const SymScalar& variable) { variable_ = variable; }
    // A new definition makes every derivative and substitution cached from
    // the old one wrong, so both caches are dropped (also when the cell is
    // handed out for writing).
    void SetDefinition(const SymScalar& definition)
    {
        definition_ = definition;
        ClearDerivedCaches();
    }
    SymScalar* GetVariableCell() noexcept { return &variable_; }
    SymScalar* GetDefinitionCell()
    {
        ClearDerivedCaches();
        return &definition_;
    }
    std::int32_t GetCreatorFlag() const noexcept { return creatorFlag_; }
    // Forgets the substitution of the last pass (the clearing walk calls it).
    void ClearSubstitutionCache() const;

    int GetTypeId() const override { return NodeType::IntermediateVariable; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    // The definition line: the variable, "=", the definition.
    MUIObjectHandle CreateDefinitionLayout(const LayoutOptions& options) const;
    int GetPrecedence() const override { return Precedence::Atom; }
    // The definition's cached value.
    SCReal GetNumericValue() const override { return definition_.GetValue(); }
    void UpdateCachedValue() override;
    // Every target prints the name.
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
    // "<ci>" the variable's content MathML "</ci>".
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // A new abbreviation named by the derivative name, cached by name.
    SymScalar Derivative(const SymScalar& variable) const override;
    // A renamed copy over the substituted definition, cached for the pass.
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const override;
    SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const override;
    bool IsEvenRoot() const override { return definition_.IsEvenRoot(); }
    // Enters the definition only for functionals that ask for it.
    void ApplyFunctionalToOperands(SymScalarFunctional& functional) override;
    // Against another intermediate: the order of the two variables.
    int CompareCanonical(const RValue& other) const override;
    bool IsVariableOrIntermediate() const override { return true; }
    // New intermediate over independent copies of the variable and definition.
    SymScalar CopyTreeAndVariables() const override;
    void MarkDependency(const SymScalar& variable) override;
    // Binary form: the base fields, then int32 creator flag, the variable and the definition
    // as SymScalar records (RValueBinaryForm.cpp).
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;

private:
    SCName NameForSubstitution(const SymScalar& variable, const SymScalar& value) const;
    void ClearDerivedCaches()
    {
        derivativeCache_.clear();
        ClearSubstitutionCache();
    }

    SymScalar variable_;
    SymScalar definition_;
    // Intermediates made for derivatives of this one, found by name.
    mutable std::vector<SymScalar> derivativeCache_;
    mutable std::int32_t renameCount_ = 0;
    mutable SymScalar substitutionResult_;
    mutable bool substitutionCached_ = false;
    std::int32_t creatorFlag_ = 0;
};
