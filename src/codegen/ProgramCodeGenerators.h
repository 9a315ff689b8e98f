// The Java family (Java, JavaScript, ActionScript), Visual Basic and VBA, and Lua.
#pragma once

#include "codegen/CCodeGenerator.h"

// Writes generated procedures and functions in several languages by overriding the pieces of
// CCodeGenerator whose spelling differs from C. The base calls reach the most derived override, so
// a piece that a class leaves alone comes out in its parent's form. JavaScript and ActionScript
// build on the Java class and VBA on the Visual Basic one, while Visual Basic and Lua start from
// C. The applet classes change how their language's procedures open and close. Most writers work
// on a CodeBuffer passed in by the caller; the name, text and operator methods return strings that
// go into expressions.
class JavaCodeGenerator : public CCodeGenerator {
public:
    // JavaScript and ActionScript do not override this, so syntax that differs among the three has
    // to go through virtual writers such as WriteArrayProcedureName.
    int WriteVectorProcedure(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer) override;
    void WriteParameters(const SymScalarList& inputs, const SymScalarList& outputs, CodeBuffer& buffer) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    void WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast) override;
    // Java passes numbers by value, so a called method cannot change the caller's double. An array
    // is passed as a reference, and values stored in its elements are seen by the caller.
    void WriteArrayOutParameter(std::u16string_view name, CodeBuffer& buffer) override;
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void WriteArrayProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const override;
    // Java needs no forward declaration, because a method can be called from anywhere in its
    // class. Unlike the other writers, this one is given no CodeBuffer.
    void WritePrototype(std::u16string_view name, std::u16string_view parameterText) const override;
    std::u16string PiText() const override;
    std::u16string Atan2Name() const override;
    std::u16string PowName() const override;
    std::u16string AbsName() const override;
    std::u16string UnaryFunctionName(const UnaryRValue& node) const override;
    // These three answers and UnaryFunctionName have to agree: a function reported as available
    // needs a name there. JavaScript and ActionScript inherit all three.
    bool HasInverseHyperbolic() const override { return false; }
    bool HasHyperbolic() const override { return false; }
    bool HasInverseTrig() const override { return true; }

    // The two result lines into the array, then the closing brace.
    void WriteArrayResults(std::u16string_view arrayName, const SymScalar& x, const SymScalar& y,
                           CodeBuffer& buffer);

    // 1 in the applet classes: the procedure works on the applet's variables.
    std::uint8_t appletMembers = 0;

protected:
    // JavaScript and ActionScript each replace this value; JavaAppletCodeGenerator keeps Java's.
    IdentifierFamily Family() const override { return IdentifierFamily::Java; }
};

// Takes the constants, function names and availability answers from Java and replaces what carries
// a type in Java: headings, parameters and declarations. JavaScript parameters and variables are
// written without types.
class JavaScriptCodeGenerator : public JavaCodeGenerator {
public:
    void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteArrayProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow) override;
    void WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast) override;
    void WriteArrayOutParameter(std::u16string_view name, CodeBuffer& buffer) override;
    // Outside strict mode, assigning to an undeclared JavaScript name creates a global, so a
    // skipped declaration can let generated functions share a variable by accident.
    void DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const override;
    void DeclareWithValue(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const override;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::JavaScript; }
};

// JavaScript for the applet writers' function inputs: bare function names,
// which the page defines, and every function written directly.
class JavaScriptNoMathCodeGenerator : public JavaScriptCodeGenerator {
public:
    std::u16string Atan2Name() const override { return u"atan2"; }
    std::u16string PowName() const override { return u"pow"; }
    std::u16string AbsName() const override { return u"abs"; }
    // Has to cover the hyperbolic functions and their inverses as well, since this class answers
    // true for both groups below while its parent answers false. PiText is not overridden, so pi
    // is still written in Java's form.
    std::u16string UnaryFunctionName(const UnaryRValue& node) const override;
    bool HasInverseHyperbolic() const override { return true; }
    bool HasHyperbolic() const override { return true; }
};

// The applet writers' recalculation procedures: no parameter list, the
// figure's variables are the applet's own, and every result is assigned.
class JavaAppletCodeGenerator : public JavaCodeGenerator {
public:
    // Set in the constructor body because appletMembers belongs to the base class, and a derived
    // class cannot name a base's field in its initializer list. The base has already set it to 0
    // by then.
    JavaAppletCodeGenerator() { appletMembers = 1; }
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    // JavaCodeGenerator has no method of this name, so a caller needs the applet type itself. The
    // JavaScript and Lua applet classes repeat the signature without a common applet base; a
    // change here has to be made in all three.
    void CloseParameterLine(const SymScalarList& inputs, const SymScalarList& outputs, CodeBuffer& buffer);
};

// Derives from the JavaScript class rather than from JavaAppletCodeGenerator, so that it keeps the
// untyped headings and declarations. The price is that the flag, the tail and CloseParameterLine
// are declared a second time.
class JavaScriptAppletCodeGenerator : public JavaScriptCodeGenerator {
public:
    JavaScriptAppletCodeGenerator() { appletMembers = 1; }
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    void CloseParameterLine(const SymScalarList& inputs, const SymScalarList& outputs, CodeBuffer& buffer);
};

// Derives from Java, not JavaScript, so a change to the JavaScript overrides does not reach it. It
// also replaces the three body openings, two of which the Java class leaves to C.
class ActionScriptCodeGenerator : public JavaCodeGenerator {
public:
    void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteArrayProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow) override;
    void WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast) override;
    void WriteArrayOutParameter(std::u16string_view name, CodeBuffer& buffer) override;
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                           CodeBuffer& buffer) override;
    void BeginArrayProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                                 CodeBuffer& buffer) override;
    void DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const override;
    void DeclareWithValue(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const override;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::ActionScript; }
};

// Replaces statements and operators as well as names, since Visual Basic shares little punctuation
// with C: blocks end with keywords instead of braces.
class VBCodeGenerator : public CCodeGenerator {
public:
    void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow) override;
    void WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast) override;
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                           CodeBuffer& buffer) override;
    // A Visual Basic statement ends with its line, not with a semicolon, so a line break inside a
    // long expression can cut the statement in two.
    void WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    // Visual Basic can pass a parameter by reference and then uses its plain name in the body,
    // where C needs a star to reach the value behind a pointer.
    std::u16string OutParameterName(std::u16string_view name) const override;
    void WriteAssignment(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const override;
    // A Visual Basic For loop includes its last value: 1 To 3 runs three times. In C the condition
    // decides, so a bound taken from a "less than" loop must be lowered by one.
    void BeginLoop(std::u16string_view variable, std::u16string_view first, std::u16string_view last,
                   std::u16string_view step, CodeBuffer& buffer) const override;
    void EndLoop(std::u16string_view variable, CodeBuffer& buffer) const override;
    void BeginIf(std::u16string_view condition, CodeBuffer& buffer) const override;
    void WriteElse(CodeBuffer& buffer) const override;
    void EndIf(CodeBuffer& buffer) const override;
    void DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const override;
    void DeclareWithValue(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const override;
    // The name is passed along with the value because Visual Basic can return a result by
    // assigning to the function's own name.
    void WriteReturn(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const override;
    void WritePrototype(std::u16string_view name, std::u16string_view parameterText) const override;
    std::u16string PiText() const override;
    std::u16string OrOperator() const override;
    // Visual Basic's And and Or evaluate both sides, where C's operators stop early. A test such
    // as x <> 0 And 1 / x > 2 still divides by x when x is 0.
    std::u16string AndOperator() const override;
    std::u16string NotOperator() const override;
    // A single = both assigns and compares in Visual Basic; C's == is not valid there.
    std::u16string EqualityOperator() const override;
    std::u16string Atan2Name() const override;
    std::u16string PowName() const override;
    std::u16string AbsName() const override;
    std::u16string ConditionalText(std::u16string_view condition, std::u16string_view value) const override;
    std::u16string UnaryFunctionName(const UnaryRValue& node) const override;
    // IIf is an ordinary function and evaluates all its arguments: IIf(x = 0, 0, 1 / x) still
    // performs the division when x is 0.
    std::u16string IfZeroText(std::u16string_view value, std::u16string_view ifZero,
                              std::u16string_view otherwise) const override;
    std::u16string SignumText(std::u16string_view value) const override;
    std::u16string PiecewiseText(const PiecewiseRValue& node) const override;
    // True converts to -1 in Visual Basic, not to 1 as in C, so a condition used directly as a
    // factor would flip the sign.
    std::u16string TruthNumberText(std::u16string_view condition) const override;
    bool HasInverseHyperbolic() const override { return false; }

protected:
    // Visual Basic ignores case in names: r and R are one variable, though they are two in C, Java
    // and Lua.
    IdentifierFamily Family() const override { return IdentifierFamily::VisualBasic; }
};

// Keeps Visual Basic's statements and replaces the mathematics. With the inherited answer for
// inverse hyperbolics, all three availability answers are false here.
class VBACodeGenerator : public VBCodeGenerator {
public:
    std::u16string PiText() const override;
    std::u16string Atan2Name() const override;
    std::u16string PowName() const override;
    std::u16string AbsName() const override;
    std::u16string UnaryFunctionName(const UnaryRValue& node) const override;
    // VBA's Atn takes a single ratio and so loses the quadrant: y = 1, x = 1 and y = -1, x = -1
    // both give 1, though the angles are 45 and -135 degrees. The order is y first, as in C.
    std::u16string Atan2Text(std::u16string_view y, std::u16string_view x) const override;
    // VBA's ^ binds tighter than a leading minus: -2 ^ 2 is -4, while (-2) ^ 2 is 4. A negative
    // base therefore needs parentheses.
    std::u16string PowerText(std::u16string_view base, std::u16string_view exponent) const override;
    bool HasHyperbolic() const override { return false; }
    bool HasInverseTrig() const override { return false; }
};

// Starts from C and does not override the three availability answers or PiecewiseText, so a change
// to those in the base also changes Lua output.
class LuaCodeGenerator : public CCodeGenerator {
public:
    void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow) override;
    void WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast) override;
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                           CodeBuffer& buffer) override;
    void WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    // Lua passes numbers by value but lets a function return several, as in "return x, y", so
    // results need no output parameters.
    bool HasOutputParameters() const override { return false; }
    std::u16string OutParameterName(std::u16string_view name) const override;
    void WriteAssignment(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const override;
    void BeginLoop(std::u16string_view variable, std::u16string_view first, std::u16string_view last,
                   std::u16string_view step, CodeBuffer& buffer) const override;
    void EndLoop(std::u16string_view variable, CodeBuffer& buffer) const override;
    void BeginIf(std::u16string_view condition, CodeBuffer& buffer) const override;
    void WriteElse(CodeBuffer& buffer) const override;
    void EndIf(CodeBuffer& buffer) const override;
    // A Lua variable is global unless declared local, so an undeclared intermediate would outlive
    // its function and could overwrite another's.
    void DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const override;
    void DeclareWithValue(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const override;
    // Lua accepts return only as the last statement of a block, so nothing but the block's end may
    // follow it.
    void WriteReturn(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const override;
    void WritePrototype(std::u16string_view name, std::u16string_view parameterText) const override;
    std::u16string PiText() const override;
    std::u16string OrOperator() const override;
    std::u16string AndOperator() const override;
    std::u16string NotOperator() const override;
    std::u16string EqualityOperator() const override;
    std::u16string Atan2Name() const override;
    std::u16string PowName() const override;
    std::u16string AbsName() const override;
    std::u16string ConditionalText(std::u16string_view condition, std::u16string_view value) const override;
    std::u16string UnaryFunctionName(const UnaryRValue& node) const override;
    // In Lua only nil and false count as false. The number 0 counts as true, so a test for zero
    // has to be a written comparison.
    std::u16string IfZeroText(std::u16string_view value, std::u16string_view ifZero,
                              std::u16string_view otherwise) const override;
    std::u16string SignumText(std::u16string_view value) const override;
    // A Lua comparison gives a boolean, and arithmetic on a boolean raises an error, so a
    // condition cannot serve as a number as it does in C.
    std::u16string TruthNumberText(std::u16string_view condition) const override;

    // 1: the math library's names ("math.abs"); 0: the bare names.
    std::uint8_t mathLibrary = 1;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::Lua; }
};

// The Lua class has no appletMembers flag, so the applet form comes from overriding the parameter,
// body and tail writers. mathLibrary stays at 1 unless the owner changes it.
class LuaAppletCodeGenerator : public LuaCodeGenerator {
public:
    void WriteParameters(const SymScalarList& inputs, const SymScalarList& outputs, CodeBuffer& buffer) override;
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    void CloseParameterLine(const SymScalarList& inputs, const SymScalarList& outputs, CodeBuffer& buffer);
};
