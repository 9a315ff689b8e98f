// Java, JavaScript, ActionScript, Visual Basic, VBA and Lua text.
#include "codegen/ProgramCodeGenerators.h"

#include <algorithm>

#include "codegen/CodeGenSupport.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/PiecewiseRValue.h"

namespace {

// Makes an owning string from a view, so that views can take part in the chains of "+" below.
std::u16string S(std::u16string_view v) { return std::u16string(v); }

}  // namespace

// ---------------------------------------------------------------------------
// Java

int JavaCodeGenerator::WriteVectorProcedure(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer)
{
    // Java passes numbers by value, so the two coordinates go back through an array parameter
    // named after the procedure: "P" gets the array "P_v".
    const std::u16string n(name);
    SymScalarList results;
    SymScalarList parameters;
    SymScalarList intermediates;
    // Fills the three lists that the head and the statements are written from, so it has to come
    // before any output.
    CollectVectorProcedure(name, vector, false, results, parameters, intermediates);
    WriteArrayProcedureHead(name, n + u"_v", results, parameters, intermediates, buffer);
    // Intermediates are assigned before the results, whose expressions can refer to them, and the
    // array is filled last from finished values.
    WriteStatements(intermediates, buffer);
    WriteStatements(results, buffer);
    // Both items are dereferenced without a test: results must hold at least two entries, x first
    // and y second.
    WriteArrayResults(n + u"_v", *results.FrontItem(), *results.SecondItem(), buffer);
    return 0;
}

// Copies the coordinates into the array and also writes the closing brace, so it has to be the
// last step of a vector procedure.
void JavaCodeGenerator::WriteArrayResults(std::u16string_view arrayName, const SymScalar& x, const SymScalar& y,
                                          CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + S(arrayName) + u"[0] = " + NameOf(x) + u";");
    buffer.AppendLine(StatementIndent + S(arrayName) + u"[1] = " + NameOf(y) + u";");
    buffer.AppendLine(u"}");
}

// Outside applet mode, or for a nested procedure, the normal list is written. An outer applet
// procedure takes no parameters, so just the ")" is added, and not a second time when the name
// line has already been closed.
void JavaCodeGenerator::WriteParameters(const SymScalarList& inputs, const SymScalarList& outputs,
                                        CodeBuffer& buffer)
{
    if (appletMembers == 0 || nested == 1)
        CodeGenerator::WriteParameters(inputs, outputs, buffer);
    else if (!NameLineClosed(inputs, outputs))
        buffer.Append(u")");
}

void JavaCodeGenerator::WriteProcedureTail(std::u16string_view name, const SymScalarList& results,
                                           CodeBuffer& buffer)
{
    // Applet results are not copied to output parameters; the brace alone ends the procedure. This
    // tests for 1 while BeginProcedureBody tests for 0, so the two agree only as long as
    // appletMembers is 0 or 1.
    if (appletMembers == 1)
        buffer.AppendLine(u"}");
    else
        CCodeGenerator::WriteProcedureTail(name, results, buffer);
}

// The name goes through OutParameterName, and the line ends with "," or, for the last one, with
// the ")" that closes the whole list.
void JavaCodeGenerator::WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast)
{
    buffer.AppendLine(parameterIndent + u"double " + OutParameterName(NameOf(node)) + (isLast ? u" )" : u" ,"));
}

// The array is the last parameter, so this line closes the list unconditionally.
void JavaCodeGenerator::WriteArrayOutParameter(std::u16string_view name, CodeBuffer& buffer)
{
    buffer.AppendLine(parameterIndent + u"double[] " + S(name) + u" )");
}

// In applet mode only the intermediates are declared here. The results are left out, so they must
// already be declared where the procedure can see them.
void JavaCodeGenerator::BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                                           CodeBuffer& buffer)
{
    if (appletMembers == 0) {
        CCodeGenerator::BeginProcedureBody(results, intermediates, buffer);
        return;
    }
    buffer.AppendLine(u"{");
    WriteDeclarations(intermediates, buffer);
}

// Without parameters the ")" is written here; otherwise the parenthesis stays open and the last
// parameter closes it.
void JavaCodeGenerator::WriteArrayProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    buffer.AppendLine(u"void " + S(name) + u"(" + (noParameters ? u")" : u""));
}

// The initial 0 matters: the Java compiler refuses a local that is read after being assigned in
// only some of the branches.
void JavaCodeGenerator::DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + u"double " + S(name) + u" = 0;");
}

// Writes nothing, since Java methods need no declaration ahead of their use.
void JavaCodeGenerator::WritePrototype(std::u16string_view, std::u16string_view) const {}
std::u16string JavaCodeGenerator::PiText() const { return u"Math.PI"; }
std::u16string JavaCodeGenerator::Atan2Name() const { return u"Math.atan2"; }
// The applet variant calls a helper named safePow, which the Java word list reserves for that
// reason.
std::u16string JavaCodeGenerator::PowName() const { return appletMembers == 1 ? u"safePow" : u"Math.pow"; }
std::u16string JavaCodeGenerator::AbsName() const { return u"Math.abs"; }
std::u16string JavaCodeGenerator::UnaryFunctionName(const UnaryRValue& node) const { return node.GetJavaName(); }

// ---------------------------------------------------------------------------
// JavaScript

void JavaScriptCodeGenerator::WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    buffer.AppendLine(u"function " + S(name) + u"(" + (noParameters ? u")" : u""));
}

void JavaScriptCodeGenerator::WriteArrayProcedureName(std::u16string_view name, CodeBuffer& buffer,
                                                      bool noParameters)
{
    // JavaScript states no return type, so procedures, array procedures and functions all begin
    // with the same line.
    WriteProcedureName(name, buffer, noParameters);
}

void JavaScriptCodeGenerator::WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    WriteProcedureName(name, buffer, noParameters);
}

void JavaScriptCodeGenerator::WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast,
                                               bool moreFollow)
{
    // The list closes only when this is the last input and no outputs follow. The last input with
    // outputs still to come gets a comma, as do all earlier ones.
    buffer.AppendLine(parameterIndent + NameOf(node) + (!isLast || moreFollow ? u" ," : u" )"));
}

void JavaScriptCodeGenerator::WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast)
{
    // An output is written like an input under the node's own name, without OutParameterName.
    // Passing false for moreFollow lets the last output close the list.
    WriteInParameter(node, buffer, isLast, false);
}

void JavaScriptCodeGenerator::WriteArrayOutParameter(std::u16string_view name, CodeBuffer& buffer)
{
    buffer.AppendLine(parameterIndent + S(name) + u" )");
}

void JavaScriptCodeGenerator::DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const
{
    // Starts at 0 because a bare "var" holds undefined, and arithmetic on undefined gives NaN.
    buffer.AppendLine(StatementIndent + u"var " + S(name) + u" = 0;");
}

void JavaScriptCodeGenerator::DeclareWithValue(std::u16string_view name, std::u16string_view value,
                                               CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + u"var " + S(name) + u" = " + S(value) + u";");
}

// ---------------------------------------------------------------------------
// ActionScript

void ActionScriptCodeGenerator::WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    buffer.AppendLine(u"public function " + S(name) + u"(" + (noParameters ? u")" : u""));
}

void ActionScriptCodeGenerator::WriteArrayProcedureName(std::u16string_view name, CodeBuffer& buffer,
                                                        bool noParameters)
{
    WriteProcedureName(name, buffer, noParameters);
}

void ActionScriptCodeGenerator::WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    WriteProcedureName(name, buffer, noParameters);
}

void ActionScriptCodeGenerator::WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast,
                                                 bool moreFollow)
{
    // The type stands after the name, so a last parameter r gives "r:Number )". The comma follows
    // the same rule as in JavaScript.
    buffer.AppendLine(parameterIndent + NameOf(node) + u":Number" + (!isLast || moreFollow ? u" ," : u" )"));
}

void ActionScriptCodeGenerator::WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast)
{
    WriteInParameter(node, buffer, isLast, false);
}

void ActionScriptCodeGenerator::WriteArrayOutParameter(std::u16string_view name, CodeBuffer& buffer)
{
    // Closes the list in the same text, so no parameter can follow the array.
    buffer.AppendLine(parameterIndent + S(name) + u":Array)");
}

void ActionScriptCodeGenerator::BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                                                   CodeBuffer& buffer)
{
    // The return type belongs between the ")" of the parameters and the "{" of the body, so it is
    // written before the base method opens the body.
    buffer.AppendLine(u":void");
    JavaCodeGenerator::BeginProcedureBody(results, intermediates, buffer);
}

void ActionScriptCodeGenerator::BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                                  CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + u":Number");
    // Calls the C version directly. This class's own BeginProcedureBody would add ":void" after
    // the ":Number" just written.
    CCodeGenerator::BeginProcedureBody(results, intermediates, buffer);
}

void ActionScriptCodeGenerator::BeginArrayProcedureBody(const SymScalarList& results,
                                                        const SymScalarList& intermediates, CodeBuffer& buffer)
{
    // Goes through this class's own method, so that array procedures get the ":void" return type
    // as well.
    BeginProcedureBody(results, intermediates, buffer);
}

void ActionScriptCodeGenerator::DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const
{
    // No starting value is written, unlike in the Java and JavaScript forms, so the generated code
    // has to assign the variable before reading it.
    buffer.AppendLine(StatementIndent + u"var " + S(name) + u":Number;");
}

void ActionScriptCodeGenerator::DeclareWithValue(std::u16string_view name, std::u16string_view value,
                                                 CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + u"var " + S(name) + u":Number = " + S(value) + u";");
}

// ---------------------------------------------------------------------------
// Visual Basic

void VBCodeGenerator::WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    // Uses Append, not AppendLine: a line break normally ends a Visual Basic statement, so the
    // name and all parameters are kept on one line until the body begins.
    buffer.Append(u"Sub " + S(name) + u"(" + (noParameters ? u")" : u""));
}

void VBCodeGenerator::WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    // The return type comes later, from BeginFunctionBody, since it must follow the parameter
    // list.
    buffer.Append(u"Function " + S(name) + u"(" + (noParameters ? u")" : u""));
}

void VBCodeGenerator::WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow)
{
    buffer.Append(u"ByVal " + NameOf(node) + u" As Double " + (!isLast || moreFollow ? u", " : u" )"));
}

void VBCodeGenerator::WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast)
{
    // ByRef lets the procedure write into the caller's variable. For a result x1 the parameter is
    // "ByRef x1_ As Double".
    buffer.Append(u"ByRef " + OutParameterName(NameOf(node)) + u" As Double " + (isLast ? u" )" : u" ,"));
}

void VBCodeGenerator::BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                                         CodeBuffer& buffer)
{
    // Ends the header line that the name and the parameters were appended to; without it the first
    // Dim would land on that line.
    buffer.NewLine();
    WriteDeclarations(results, buffer);
    WriteDeclarations(intermediates, buffer);
}

void VBCodeGenerator::BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                        CodeBuffer& buffer)
{
    // Has to be appended while the header line is still open, because the next call starts with a
    // line break.
    buffer.Append(u" As Double");
    // The qualified name fixes which body is written, even when a derived class overrides
    // BeginProcedureBody.
    VBCodeGenerator::BeginProcedureBody(results, intermediates, buffer);
}

void VBCodeGenerator::WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + StatementText(intermediate));
}

void VBCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results, CodeBuffer& buffer)
{
    // The procedure computes in local variables and hands the values over at the end: for a result
    // x1 this writes "x1_ = x1", where x1_ is the ByRef parameter.
    for (const SymScalar& r : Items(results)) {
        const std::u16string x = NameOf(r);
        buffer.AppendLine(StatementIndent + OutParameterName(x) + u" = " + x);
    }
    buffer.AppendLine(u"End Sub");
}

// The suffix keeps the ByRef parameter apart from the local of the same result, which
// BeginProcedureBody declares in the same procedure.
std::u16string VBCodeGenerator::OutParameterName(std::u16string_view name) const { return S(name) + u"_"; }

void VBCodeGenerator::WriteAssignment(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + S(name) + u" = " + S(value));
}

void VBCodeGenerator::BeginLoop(std::u16string_view variable, std::u16string_view first, std::u16string_view last,
                                std::u16string_view step, CodeBuffer& buffer) const
{
    // The bound after "To" is included in the loop, so last must be the final value wanted and not
    // one past it.
    buffer.AppendLine(u"For " + S(variable) + u" = " + S(first) + u" To " + S(last) + u" Step " + S(step));
    buffer.LevelUp();
}

void VBCodeGenerator::EndLoop(std::u16string_view variable, CodeBuffer& buffer) const
{
    buffer.LevelDown();
    // The variable must be the one given to BeginLoop, since Visual Basic checks the name after
    // "Next" against the open loop.
    buffer.AppendLine(u"Next " + S(variable));
}

// A blank before "Then": "x=0Then" is no valid line.
void VBCodeGenerator::BeginIf(std::u16string_view condition, CodeBuffer& buffer) const
{
    buffer.AppendLine(u"If " + S(condition) + u" Then");
    buffer.LevelUp();
}

void VBCodeGenerator::WriteElse(CodeBuffer& buffer) const
{
    // Steps out so that "Else" lines up with its "If", then in again for the second branch.
    // BeginIf, WriteElse and EndIf together leave the indentation as it was.
    buffer.LevelDown();
    buffer.AppendLine(u"Else");
    buffer.LevelUp();
}

void VBCodeGenerator::EndIf(CodeBuffer& buffer) const
{
    buffer.LevelDown();
    buffer.AppendLine(u"End If");
}

void VBCodeGenerator::DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const
{
    // Visual Basic sets a new Double to 0, so no starting value is needed.
    buffer.AppendLine(StatementIndent + u"Dim " + S(name) + u" As Double");
}

void VBCodeGenerator::DeclareWithValue(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const
{
    // Written as two statements because VBA accepts no initial value in a Dim statement.
    buffer.AppendLine(StatementIndent + u"Dim " + S(name) + u" As Double");
    buffer.AppendLine(StatementIndent + S(name) + u" = " + S(value));
}

void VBCodeGenerator::WriteReturn(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const
{
    // A Visual Basic function returns what was assigned to its own name, so name must be the
    // function's name here, not a variable's.
    buffer.AppendLine(StatementIndent + S(name) + u" = " + S(value));
    buffer.AppendLine(u"End Function");
}

void VBCodeGenerator::WritePrototype(std::u16string_view, std::u16string_view) const {}
std::u16string VBCodeGenerator::PiText() const { return u"Math.Pi"; }
std::u16string VBCodeGenerator::OrOperator() const { return u"Or"; }
std::u16string VBCodeGenerator::AndOperator() const { return u"And"; }
std::u16string VBCodeGenerator::NotOperator() const { return u"Not"; }
// Visual Basic compares with "=".
std::u16string VBCodeGenerator::EqualityOperator() const { return u"="; }
std::u16string VBCodeGenerator::Atan2Name() const { return u"Math.Atan2"; }
std::u16string VBCodeGenerator::PowName() const { return u"Math.Pow"; }
std::u16string VBCodeGenerator::AbsName() const { return u"Math.Abs"; }

std::u16string VBCodeGenerator::ConditionalText(std::u16string_view condition, std::u16string_view value) const
{
    // Leaves the call open after the second comma. Whoever uses this text must add the value for
    // the other case and one ")"; PiecewiseText does both for a whole chain.
    return u"Iif(" + S(condition) + u"," + S(value) + u",";
}

std::u16string VBCodeGenerator::UnaryFunctionName(const UnaryRValue& node) const
{
    // The argument picks the Visual Basic spelling; the VBA generator passes 1 instead.
    return node.GetVisualBasicName(0);
}

std::u16string VBCodeGenerator::IfZeroText(std::u16string_view value, std::u16string_view ifZero,
                                           std::u16string_view otherwise) const
{
    // Values within 1.0e-7 of zero count as zero: 5e-8 selects ifZero, 2e-7 selects otherwise. Iif
    // is an ordinary function call, so both texts are evaluated whichever one is chosen.
    return u"Iif(" + AbsName() + u"(" + S(value) + u")<1.0e-7 , " + S(ifZero) + u" , " + S(otherwise) + u")";
}

std::u16string VBCodeGenerator::TruthNumberText(std::u16string_view condition) const
{
    // The explicit 1 is needed because Visual Basic converts True to -1, which would flip the sign
    // in arithmetic.
    return u"IIf(" + S(condition) + u", 1, 0)";
}

// The sign functions of Visual Basic give 0 at 0; the value's sign is +1 there.
std::u16string VBCodeGenerator::SignumText(std::u16string_view value) const
{
    return u"Iif(" + S(value) + u"<0,-1,1)";
}

// Joins the operand texts into one nested conditional. With two operands, both of type Piece, the
// end is "0" for the case where neither applies, then "))" for the two open conditionals, then ")"
// for the outer parenthesis.
std::u16string VBCodeGenerator::PiecewiseText(const PiecewiseRValue& node) const
{
    std::u16string s = u"(";
    const auto& pieces = node.Operands();
    for (const SymScalar& piece : pieces)
        s += piece->ToGeneratorText(*this);
    // A last operand of another type supplies the remaining case itself; a list ending in a Piece
    // has none, and 0 fills the gap. The empty test protects back(), which needs at least one
    // element.
    if (!pieces.empty() && pieces.back().GetTypeId() == NodeType::Piece)
        s += u"0";
    // Counts just the Piece operands, since each of them leaves one parenthesis open. A final
    // operand of another type opens none.
    const auto count = std::count_if(pieces.begin(), pieces.end(),
                                     [](const SymScalar& p) { return p.GetTypeId() == NodeType::Piece; });
    s.append(static_cast<std::size_t>(count), u')');
    return s + u")";
}

// ---------------------------------------------------------------------------
// VBA

std::u16string VBACodeGenerator::PiText() const { return u"3.1415926535897932"; }
// VBA has no built-in Atan2 or Pow, so the text uses bare names. The Visual Basic word list
// reserves them, which keeps figure names from taking them.
std::u16string VBACodeGenerator::Atan2Name() const { return u"atan2"; }
std::u16string VBACodeGenerator::PowName() const { return u"pow"; }
std::u16string VBACodeGenerator::AbsName() const { return u"abs"; }

std::u16string VBACodeGenerator::UnaryFunctionName(const UnaryRValue& node) const
{
    return node.GetVisualBasicName(1);
}

// VBA has only the one-argument Atn. The quadrant comes from the signs, and
// no branch divides by zero, since Iif evaluates both of its values.
std::u16string VBACodeGenerator::Atan2Text(std::u16string_view y, std::u16string_view x) const
{
    // The operands can be sums, and without parentheses "a+b" would be torn apart by the division
    // in the quotient.
    const std::u16string yy = u"(" + S(y) + u")";
    const std::u16string xx = u"(" + S(x) + u")";
    const std::u16string pi = PiText();
    // For x = 0 the divisor becomes 1. The quotient is then meaningless but harmless, because the
    // branch for x = 0 does not use it.
    const std::u16string atn = u"Atn(" + yy + u"/Iif(" + xx + u"=0,1," + xx + u"))";
    // Traced: y = 1, x = -1 gives Atn(-1) + pi, which is 3pi/4; y = -1, x = -1 gives Atn(1) - pi,
    // which is -3pi/4; y = 2, x = 0 gives pi/2; and y = 0, x = 0 gives 0. Each operand's text is
    // repeated several times, so nested calls grow quickly.
    return u"Iif(" + xx + u">0," + atn + u",Iif(" + xx + u"<0," + atn + u"+Iif(" + yy + u"<0,-" + pi + u"," + pi +
           u"),Iif(" + yy + u">0," + pi + u"/2,Iif(" + yy + u"<0,-" + pi + u"/2,0))))";
}

std::u16string VBACodeGenerator::PowerText(std::u16string_view base, std::u16string_view exponent) const
{
    // The parentheses decide the result for signed operands: -2^2 is -4 in VBA, while (-2)^(2) is
    // 4.
    return u"(" + S(base) + u")" + u"^" + u"(" + S(exponent) + u")";
}

// ---------------------------------------------------------------------------
// Lua

void LuaCodeGenerator::WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    buffer.Append(u"function " + S(name) + u"(" + (noParameters ? u")" : u""));
}

void LuaCodeGenerator::WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    WriteProcedureName(name, buffer, noParameters);
}

void LuaCodeGenerator::WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool)
{
    // The flag for following outputs is ignored, because WriteOutParameter writes nothing in Lua:
    // the last input closes the list.
    buffer.Append(NameOf(node) + (isLast ? u" )" : u", "));
}

// Lua passes numbers by value and lets a function return several of them, so outputs appear in the
// return statement and not among the parameters.
void LuaCodeGenerator::WriteOutParameter(const SymScalar&, CodeBuffer&, bool) {}

void LuaCodeGenerator::BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                                          CodeBuffer& buffer)
{
    // Ends the header line. Declaring both lists as local matters in Lua, where assigning to an
    // undeclared name creates a global.
    buffer.NewLine();
    WriteDeclarations(results, buffer);
    WriteDeclarations(intermediates, buffer);
}

void LuaCodeGenerator::BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                         CodeBuffer& buffer)
{
    // The qualified call keeps the version of a derived class, such as the applet generator's,
    // from being chosen.
    LuaCodeGenerator::BeginProcedureBody(results, intermediates, buffer);
}

void LuaCodeGenerator::WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer)
{
    // The cast is unchecked, so the scalar must be an intermediate variable; WriteResultStatements
    // tests for that before it calls here.
    auto* node = static_cast<RVIntermediateVariable*>(intermediate.GetNode());
    // Replaces the definition inside the node itself, so the simplified form stays after this text
    // is written. It comes before StatementText so that the statement shows the simplified form.
    node->SetDefinition(node->GetDefinition().Simplify());
    buffer.AppendLine(StatementIndent + StatementText(intermediate));
}

void LuaCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results, CodeBuffer& buffer)
{
    // Builds one statement with all results, for example "return x1 , x2". Lua requires return to
    // be the last statement of a block, so "end" follows directly.
    std::u16string s = StatementIndent + u"return ";
    bool first = true;
    for (const SymScalar& r : Items(results)) {
        if (!first)
            s += u" , ";
        first = false;
        s += NameOf(r);
    }
    buffer.AppendLine(s);
    buffer.AppendLine(u"end");
}

std::u16string LuaCodeGenerator::OutParameterName(std::u16string_view name) const { return S(name) + u"_"; }

void LuaCodeGenerator::WriteAssignment(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + S(name) + u" = " + S(value));
}

void LuaCodeGenerator::BeginLoop(std::u16string_view variable, std::u16string_view first, std::u16string_view last,
                                 std::u16string_view step, CodeBuffer& buffer) const
{
    // Lua includes the limit in the loop, and the variable is local to the loop, so its value
    // cannot be read after the "end".
    buffer.AppendLine(u"for " + S(variable) + u" = " + S(first) + u" , " + S(last) + u" , " + S(step) + u" do");
    buffer.LevelUp();
}

void LuaCodeGenerator::EndLoop(std::u16string_view, CodeBuffer& buffer) const
{
    buffer.LevelDown();
    buffer.AppendLine(u"end ");
}

void LuaCodeGenerator::BeginIf(std::u16string_view condition, CodeBuffer& buffer) const
{
    buffer.AppendLine(u"if " + S(condition) + u" then");
    buffer.LevelUp();
}

void LuaCodeGenerator::WriteElse(CodeBuffer& buffer) const
{
    buffer.LevelDown();
    buffer.AppendLine(u"else");
    buffer.LevelUp();
}

void LuaCodeGenerator::EndIf(CodeBuffer& buffer) const
{
    buffer.LevelDown();
    buffer.AppendLine(u"end");
}

void LuaCodeGenerator::DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const
{
    // Without a value the local is nil, and arithmetic on nil is an error, so an assignment has to
    // run before the first use.
    buffer.AppendLine(StatementIndent + u"local " + S(name));
}

void LuaCodeGenerator::DeclareWithValue(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + u"local " + S(name) + u" = " + S(value));
}

// The value goes straight into the return statement; the function name, which the Visual Basic
// form needs, is not used.
void LuaCodeGenerator::WriteReturn(std::u16string_view, std::u16string_view value, CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + u"return " + S(value));
    buffer.AppendLine(u"end");
}

void LuaCodeGenerator::WritePrototype(std::u16string_view, std::u16string_view) const {}
std::u16string LuaCodeGenerator::PiText() const { return u"math.pi"; }
std::u16string LuaCodeGenerator::OrOperator() const { return u"or"; }
std::u16string LuaCodeGenerator::AndOperator() const { return u"and"; }
std::u16string LuaCodeGenerator::NotOperator() const { return u"not"; }
std::u16string LuaCodeGenerator::EqualityOperator() const { return u"=="; }
// When mathLibrary is not 1, the bare names must be defined in the environment the generated
// script runs in. The same switch governs PowName, AbsName and UnaryFunctionName.
std::u16string LuaCodeGenerator::Atan2Name() const { return mathLibrary == 1 ? u"math.atan2" : u"atan2"; }
std::u16string LuaCodeGenerator::PowName() const { return mathLibrary == 1 ? u"math.pow" : u"pow"; }
std::u16string LuaCodeGenerator::AbsName() const { return mathLibrary == 1 ? u"math.abs" : u"abs"; }

std::u16string LuaCodeGenerator::ConditionalText(std::u16string_view condition, std::u16string_view value) const
{
    // Left open after "or" so that the next case can follow. As "and" binds tighter, "c1 and v1 or
    // c2 and v2 or 0" reads as a chain of cases. It works for a value of 0 because Lua treats only
    // nil and false as false.
    return S(condition) + u" and " + S(value) + u" or ";
}

std::u16string LuaCodeGenerator::UnaryFunctionName(const UnaryRValue& node) const
{
    return mathLibrary == 1 ? node.GetLuaName() : node.GetCName();
}

std::u16string LuaCodeGenerator::IfZeroText(std::u16string_view value, std::u16string_view ifZero,
                                            std::u16string_view otherwise) const
{
    // Uses the same 1.0e-7 limit as Visual Basic, but "and" and "or" evaluate just the text that
    // is chosen. The outer parentheses are needed because both operators bind more loosely than
    // arithmetic.
    return u"(" + AbsName() + u"(" + S(value) + u")<1.0e-7 and " + S(ifZero) + u" or " + S(otherwise) + u")";
}

std::u16string LuaCodeGenerator::TruthNumberText(std::u16string_view condition) const
{
    // A Lua comparison gives a boolean, which cannot take part in arithmetic, so it is turned into
    // 1 or 0.
    return u"(" + S(condition) + u" and 1 or 0)";
}

std::u16string LuaCodeGenerator::SignumText(std::u16string_view value) const
{
    // Gives -1 for -3 and 1 for 0, so the result is never 0, as in the Visual Basic form.
    return u"(" + S(value) + u"<0 and -1 or 1" + u")";
}

// ---------------------------------------------------------------------------
// Applet generators

std::u16string JavaScriptNoMathCodeGenerator::UnaryFunctionName(const UnaryRValue& node) const
{
    return node.GetOwnName();
}

namespace {

// One statement per result that is an intermediate variable, then the end line.
void WriteResultStatements(CodeGenerator& generator, const SymScalarList& results, std::u16string_view end,
                           CodeBuffer& buffer)
{
    // Results of other node types get no statement. The call to WriteStatement is virtual, so each
    // language writes its own form.
    for (const SymScalar& r : Items(results))
        if (IsIntermediate(r))
            generator.WriteStatement(r, buffer);
    buffer.AppendLine(S(end));
}

}  // namespace

void JavaAppletCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results,
                                                 CodeBuffer& buffer)
{
    // The results are assigned as ordinary statements at the end of the body; there are no output
    // parameters to copy them to.
    WriteResultStatements(*this, results, u"}", buffer);
}

void JavaAppletCodeGenerator::CloseParameterLine(const SymScalarList&, const SymScalarList&, CodeBuffer& buffer)
{
    // Closes the line whatever the two lists contain.
    buffer.AppendLine(u")");
}

void JavaScriptAppletCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results,
                                                       CodeBuffer& buffer)
{
    WriteResultStatements(*this, results, u"}", buffer);
}

void JavaScriptAppletCodeGenerator::CloseParameterLine(const SymScalarList&, const SymScalarList&,
                                                       CodeBuffer& buffer)
{
    buffer.AppendLine(u")");
}

void LuaAppletCodeGenerator::WriteParameters(const SymScalarList& inputs, const SymScalarList& outputs,
                                             CodeBuffer& buffer)
{
    // The same split as in the Java generator, but without a mode test, since this class is the
    // applet form itself.
    if (nested == 1)
        LuaCodeGenerator::WriteParameters(inputs, outputs, buffer);
    else if (!NameLineClosed(inputs, outputs))
        buffer.Append(u")");
}

// The declarations follow the ")" on its line.
void LuaAppletCodeGenerator::BeginProcedureBody(const SymScalarList&, const SymScalarList& intermediates,
                                                CodeBuffer& buffer)
{
    // The results get no local here, so the statements in the tail assign to whatever variable of
    // that name is visible, or to a global.
    WriteDeclarations(intermediates, buffer);
}

void LuaAppletCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results,
                                                CodeBuffer& buffer)
{
    // Ends with Lua's "end" in place of the brace, and without a return statement, so the values
    // leave the procedure through the assigned variables.
    WriteResultStatements(*this, results, u"end", buffer);
}

void LuaAppletCodeGenerator::CloseParameterLine(const SymScalarList&, const SymScalarList&, CodeBuffer& buffer)
{
    buffer.AppendLine(u")");
}
