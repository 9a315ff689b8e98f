// The code generator family as the expression nodes see it. A node's
// generator text (RValue::ToGeneratorText) asks the generator for the
// pieces that differ between targets: operator words, function names, the
// forms of powers, signs, conditionals and arctangents, and the helper
// functions that stand for sums, integrals and user functions.
//
// Only the declaration lives here, so that the nodes can call the virtual
// operations; every member is defined by the code generator library
// (src/codegen), which sits above the geometric values it also writes.
// Nothing in the nodes constructs a generator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbolic/nodes/SymScalarList.h"

class RValue;
class UnaryRValue;
class PiecewiseRValue;
class SymVector;

// The text one generator run appends to.
class CodeBuffer {
public:
    std::u16string indentUnit = u"    ";
    int level = 0;
    std::u16string text;

    // level copies of the indent unit, the line, one line feed.
    void AppendLine(std::u16string_view line)
    {
        for (int i = 0; i < level; ++i)
            text += indentUnit;
        text += line;
        text += u'\n';
    }
    void Append(std::u16string_view s) { text += s; }
    void NewLine() { text += u'\n'; }
    // This text becomes the other's text followed by this one.
    void Prepend(const CodeBuffer& other) { text = other.text + text; }
    void LevelUp() { ++level; }
    void LevelDown()
    {
        if (level > 0)
            --level;
    }
};

// Statement lines of every generator begin with it (besides the buffer's level).
inline const std::u16string StatementIndent = u"    ";

class CodeGenerator {
public:
    CodeGenerator() = default;
    CodeGenerator(const CodeGenerator&) = delete;
    CodeGenerator& operator=(const CodeGenerator&) = delete;
    virtual ~CodeGenerator();

    // --- entry operations ---
    // Text of a scalar result for the programming languages: its expression,
    // or a function of that name when it holds intermediate variables, with
    // the prototypes and helper definitions in front.
    std::u16string ScalarText(std::u16string_view name, const SymScalar& scalar);
    // Text of a vector or point: a procedure when a component holds an
    // intermediate variable, else two assignments; helpers in front.
    std::u16string VectorText(std::u16string_view name, const SymVector& vector);
    int WriteListProcedure(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer);
    int WriteFunctionOfVariable(std::u16string_view name, const SymScalar& body, const SymScalar& variable,
                                CodeBuffer& buffer, bool keepFreeVariables);
    // Shares one node per name across the expressions, then lists the free
    // plain variables (canonical order) and the intermediate variables
    // (definitions before uses). Always 0.
    int ConsolidateVariables(const SymScalarList& expressions, SymScalarList& parameters,
                             SymScalarList& intermediates);
    // The start of a vector procedure: the components as variables named
    // name_x and name_y (result variables, or plain intermediates), then
    // their parameters and intermediates consolidated.
    void CollectVectorProcedure(std::u16string_view name, const SymVector& vector, bool resultVariables,
                                SymScalarList& results, SymScalarList& parameters, SymScalarList& intermediates);
    int WriteScalarProcedureCollecting(std::u16string_view name, const SymScalar& scalar, SymScalarList& parameters,
                                       CodeBuffer& buffer);
    void WriteOpenParameters(const SymScalarList& list, CodeBuffer& buffer);

    // --- framing operations ---
    virtual std::u16string ListText(const SymScalarList& list) const;
    virtual int WriteVectorProcedure(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer);
    virtual int WriteScalarProcedure(std::u16string_view name, const SymScalar& scalar, CodeBuffer& buffer);
    virtual void WriteVectorAssignments(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer);
    virtual void WriteParameters(const SymScalarList& inputs, const SymScalarList& outputs, CodeBuffer& buffer);
    virtual void WriteDeclarations(const SymScalarList& list, CodeBuffer& buffer);
    virtual void WriteProcedureHead(std::u16string_view name, const SymScalarList& results,
                                    const SymScalarList& parameters, const SymScalarList& intermediates,
                                    CodeBuffer& buffer);
    virtual void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer);
    virtual void WriteStatements(const SymScalarList& list, CodeBuffer& buffer);
    // The defining statement of one intermediate variable.
    virtual void WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer) = 0;
    virtual std::u16string ExpressionText(const SymScalar& scalar);
    virtual void DeclareVariable(const SymScalar& variable, CodeBuffer& buffer);
    virtual void DeclareIntermediate(const SymScalar& intermediate, CodeBuffer& buffer);
    virtual void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow);
    virtual void WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast);
    virtual void WriteArrayOutParameter(std::u16string_view name, CodeBuffer& buffer);
    virtual void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters);
    virtual void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                                    CodeBuffer& buffer);
    virtual void WriteArrayProcedureHead(std::u16string_view name, std::u16string_view arrayName,
                                         const SymScalarList& results, const SymScalarList& parameters,
                                         const SymScalarList& intermediates, CodeBuffer& buffer);
    virtual void WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters);
    virtual void WriteArrayProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters);
    virtual void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                   CodeBuffer& buffer);
    virtual void BeginArrayProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                                         CodeBuffer& buffer);
    virtual void WriteFunctionHead(std::u16string_view name, const SymScalarList& results,
                                   const SymScalarList& parameters, const SymScalarList& intermediates,
                                   CodeBuffer& buffer);
    virtual void WriteReturnVector(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer);
    virtual void WriteReturnScalar(std::u16string_view name, const SymScalar& scalar, CodeBuffer& buffer);
    // True where a procedure hands its results back through output parameters,
    // which then close its parameter list.
    virtual bool HasOutputParameters() const;

    // --- expression operations (the nodes call these) ---
    virtual char16_t ListOpenChar() const;
    virtual char16_t ListCloseChar() const;
    virtual std::u16string ListEndText() const;
    virtual std::u16string AssignOperator() const;
    virtual std::u16string PiText() const;
    virtual std::u16string OrOperator() const;
    virtual std::u16string AndOperator() const;
    virtual std::u16string NotOperator() const;
    // The equality test of an equation node ("==", "=" in Visual Basic).
    virtual std::u16string EqualityOperator() const;
    virtual std::u16string Atan2Name() const;
    virtual std::u16string PowName() const;
    virtual std::u16string AbsName() const;
    // One link of a conditional chain, left open for the next.
    virtual std::u16string ConditionalText(std::u16string_view condition, std::u16string_view value) const;
    // When an operand holds as a condition: a piece's condition above 0,
    // an operand of "and" and "or" at 1, the operand of "not" at 0 (the
    // engine's own rules).
    enum class Truth { Positive, One, Zero };
    // The node as a truth value of the target: a relation or connective
    // written directly (negated for Zero), any other value compared with
    // 0 or 1 as the rule says. Always in parentheses.
    virtual std::u16string ConditionText(const RValue& node, Truth truth) const;
    // A truth value as the number 1 or 0, as relations and connectives are
    // worth inside arithmetic; in parentheses.
    virtual std::u16string TruthNumberText(std::u16string_view condition) const;
    virtual std::u16string UnaryFunctionName(const UnaryRValue& node) const;
    virtual std::u16string IfZeroText(std::u16string_view value, std::u16string_view ifZero,
                                      std::u16string_view otherwise) const;
    virtual bool HasInverseHyperbolic() const;
    virtual bool HasHyperbolic() const;
    virtual bool HasInverseTrig() const;
    virtual std::u16string SignumText(std::u16string_view value) const;
    // The node is an unevaluated sum, a definite integral, a function application.
    virtual std::u16string SumText(const RValue& node) const;
    virtual std::u16string IntegralText(const RValue& node) const;
    virtual std::u16string FunctionCallText(const RValue& node) const;
    // y first, x second, as the arctangent node holds them.
    virtual std::u16string Atan2Text(std::u16string_view y, std::u16string_view x) const;
    virtual std::u16string PowerText(std::u16string_view base, std::u16string_view exponent) const;
    virtual std::u16string PiecewiseText(const PiecewiseRValue& node) const;
    // A name from outside (figure files) made valid for the target: kept when
    // it is a legal identifier and no reserved word, else renamed.
    virtual std::u16string IdentifierText(std::u16string_view name) const;
    // The intermediate variable a vector's component is assigned to, named
    // name (the procedure's name and "_x" or "_y").
    virtual SymScalar MakeResultVariable(std::u16string_view name, const SymScalar& definition) const;
    // Whether WriteProcedureHead's name line already closed the parameter
    // list (nothing to write in it), so that no second ")" follows.
    bool NameLineClosed(const SymScalarList& parameters, const SymScalarList& results) const;

    // --- fields ---
    std::u16string parameterIndent;
    // Run state: the expression operations are const for the nodes, yet
    // they write helper functions as they go.
    mutable SymScalarList functions;
    mutable CodeBuffer definitions;
    mutable CodeBuffer prototypes;
    mutable int helperCount = 0;
    int digits = 15;
};
