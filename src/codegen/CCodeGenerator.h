// The programming-language generators: C, C++ and C#, the numeric helper
// functions that all programming languages share (sums, integrals, user
// functions), and the bases of the Java, Visual Basic and Lua families.
#pragma once

#include <cstdint>

#include "codegen/Identifiers.h"
#include "symbolic/nodes/CodeGenerator.h"

class SymFunction;

class CCodeGenerator : public CodeGenerator {
public:
    // --- statement operations the helper functions are written with ---
    virtual std::u16string OutParameterName(std::u16string_view name) const;
    virtual void WriteAssignment(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const;
    virtual std::u16string CallText(std::u16string_view name, const SymScalarList& arguments) const;
    virtual void BeginLoop(std::u16string_view variable, std::u16string_view first, std::u16string_view last,
                           std::u16string_view step, CodeBuffer& buffer) const;
    virtual void EndLoop(std::u16string_view variable, CodeBuffer& buffer) const;
    virtual void BeginIf(std::u16string_view condition, CodeBuffer& buffer) const;
    virtual void WriteElse(CodeBuffer& buffer) const;
    virtual void EndIf(CodeBuffer& buffer) const;
    virtual void DeclareWithValue(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const;
    virtual void DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const;
    virtual void WritePrototype(std::u16string_view name, std::u16string_view parameterText) const;
    virtual void WriteReturn(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const;

    // --- helper functions ---
    std::u16string NewHelperName() const;
    // True when it wrote a definition now; keepFreeVariables leaves the
    // function's other free variables as free names.
    bool DefineFunction(const SymFunction& function, bool keepFreeVariables) const;
    bool IsFunctionDefined(std::u16string_view name) const;
    void RegisterFunction(const SymScalar& application) const;

    // --- CodeGenerator ---
    void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow) override;
    void WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast) override;
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                           CodeBuffer& buffer) override;
    void DeclareVariable(const SymScalar& variable, CodeBuffer& buffer) override;
    void DeclareIntermediate(const SymScalar& intermediate, CodeBuffer& buffer) override;
    void WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    void WriteReturnScalar(std::u16string_view name, const SymScalar& scalar, CodeBuffer& buffer) override;
    void WriteReturnVector(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer) override;
    std::u16string ExpressionText(const SymScalar& scalar) override;
    bool HasOutputParameters() const override { return true; }

    std::u16string AbsName() const override;
    std::u16string SumText(const RValue& node) const override;
    std::u16string IntegralText(const RValue& node) const override;
    std::u16string FunctionCallText(const RValue& node) const override;
    std::u16string IdentifierText(std::u16string_view name) const override;

    // Set while a helper function is written.
    mutable std::uint8_t nested = 0;

protected:
    // The generator text of a node's variable (a name made legal here).
    std::u16string NameOf(const SymScalar& node) const;
    // The defining statement: variable, assignment sign, definition.
    std::u16string StatementText(const SymScalar& intermediate) const;
    // Which reserved words apply.
    virtual IdentifierFamily Family() const { return IdentifierFamily::C; }
    // A current value for a declaration: 8 digits; never a word such as
    // "infinity" that the language does not know.
    static std::u16string DeclaredValueText(const SymScalar& variable);

private:
    void WriteSumHelper(std::u16string_view helper, const SymScalarList& parameters, const SymScalar& index,
                        std::u16string_view first, std::u16string_view last) const;
    void WriteIntegralHelper(std::u16string_view helper, const SymScalarList& parameters, const SymScalar& variable,
                             const SymScalar& lower, const SymScalar& upper) const;
    bool WriteDerivativeFunction(const SymFunction& derivative, CodeBuffer& buffer) const;
    void WriteDerivativeHelper(std::u16string_view name, std::u16string_view function, std::u16string_view variable,
                               CodeBuffer& buffer) const;
    // The generator that writes helpers: the same object, for the framing
    // operations are not const.
    CCodeGenerator& Self() const { return const_cast<CCodeGenerator&>(*this); }
};

class CppCodeGenerator : public CCodeGenerator {
public:
    std::u16string OutParameterName(std::u16string_view name) const override;
    void WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast) override;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::Cpp; }
};

class CSharpCodeGenerator : public CCodeGenerator {
public:
    std::u16string OutParameterName(std::u16string_view name) const override;
    void WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    void DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const override;
    void WritePrototype(std::u16string_view name, std::u16string_view parameterText) const override;
    std::u16string PiText() const override;
    std::u16string Atan2Name() const override;
    std::u16string PowName() const override;
    std::u16string AbsName() const override;
    std::u16string UnaryFunctionName(const UnaryRValue& node) const override;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::CSharp; }
};
