// Nodes of user functions: the application of a function to an argument,
// and a definition f(x) = body.
#pragma once

#include <string>

#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/FixedArityRValue.h"

// f(a): a shared function applied to one argument. The node keeps its own
// handle on the function, so a function defined once is shared by all its
// applications. Its value is the function's value at the argument's value;
// every target prints the function's name and the argument (Mathematica with
// brackets), except that a function given only by a body (which has no name)
// prints as its body applied to the argument.
class FunctionApplication : public UnaryRValue {
public:
    // Empty function; used by the reading factory.
    FunctionApplication() = default;
    FunctionApplication(const SymFunction& function, const SymScalar& argument);
    // The node of f applied to a, its value cached.
    static SymScalar Construct(const SymFunction& function, const SymScalar& argument);

    // A copy of the handle of the applied function.
    const SymFunction& GetFunction() const noexcept { return function_; }
    // Replaces the applied function in place (consolidation of functions).
    void SetFunction(const SymFunction& function) { function_ = function; }

    int GetTypeId() const override { return NodeType::FunctionApplication; }
    std::u16string MakeOwnText(int options) const override;
    // The function's name and the argument in parentheses; a body-only
    // function lays out its applied body, as its text does.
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
    // "apply" around the function's MathML and the argument's.
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // f(a)' = f'(a) * a'
    SymScalar Derivative(const SymScalar& variable) const override;
    // A function given by a body: the body applied to the argument,
    // simplified. Named and derivative functions stay applications.
    SymScalar SimplifyExact() const override;
    // Against another application: the order of the two functions (0 leaves
    // the operands to the comparison object); otherwise the class order.
    int CompareCanonical(const RValue& other) const override;
    SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const override;

    SymScalar CreateLike(const SymScalar& operand) const override;
    // The function's value at x; indeterminate without a function.
    SCReal EvaluateNumeric(SCReal x) const override;
    // Every name operation gives the function's name; Maple its Maple text.
    std::u16string GetOwnName() const override;
    std::u16string GetMathematicaName() const override { return GetOwnName(); }
    std::u16string GetCSharpName() const override { return GetOwnName(); }
    std::u16string GetVisualBasicName(int) const override { return GetOwnName(); }
    std::u16string GetJavaName() const override { return GetOwnName(); }
    std::u16string GetLuaName() const override { return GetOwnName(); }
    std::u16string GetMapleName() const override;

    // The function's fields follow the argument.
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;

private:
    // The body applied to the argument when the function is given by a body
    // alone; null otherwise.
    SymScalar AppliedBody() const;

    SymFunction function_;
};

// head = body, as typed when the user defines a function: the head is the
// function applied to its parameter. Its value is the head's; every target
// but the own syntax prints the body alone.
class FunctionDefinition : public BinaryRValue {
public:
    FunctionDefinition() = default;
    FunctionDefinition(const SymScalar& head, const SymScalar& body) : BinaryRValue(head, body) {}

    const SymScalar& Head() const noexcept { return First(); }
    const SymScalar& Body() const noexcept { return Second(); }

    int GetTypeId() const override { return NodeType::FunctionDefinition; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    // head " = " body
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
    // The derivative of the head.
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& head, const SymScalar& body) const override;
    SCReal EvaluateNumeric(SCReal head, SCReal) const override { return head; }
    std::u16string ContentMathMLName() const override { return u"eq"; }
};
