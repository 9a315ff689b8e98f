// Maple, MuPAD, Derive, Maxima, TI-Nspire and Mathematica procedures.
#include "codegen/AlgebraCodeGenerators.h"

#include <memory>

#include "codegen/CodeGenSupport.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

// Makes an owning string, because operator+ does not join a u16string with a u16string_view.
std::u16string S(std::u16string_view v) { return std::u16string(v); }

// The digit count of real numbers in the systems' texts. (A smaller option
// word would print reals with fewer significant digits.)
constexpr int kAlgebraTextOptions = kDefaultTextOptions;

}  // namespace

// ---------------------------------------------------------------------------
// Common

std::u16string AlgebraCodeGenerator::ExpressionText(const SymScalar& scalar) { return SystemText(scalar, 1); }

// Only the last parameter is flagged, since in several systems it also closes the header. An empty
// input list writes nothing here, which is why WriteProcedureName is told about missing parameters
// and closes the header itself where the system needs that.
void AlgebraCodeGenerator::WriteParameters(const SymScalarList& inputs, const SymScalarList& outputs,
                                           CodeBuffer& buffer)
{
    const auto in = Items(inputs);
    for (std::size_t i = 0; i < in.size(); ++i)
        WriteInParameter(in[i], buffer, i + 1 == in.size(), !outputs.IsEmpty());
}

// Names a result so that it can be assigned and listed like any other intermediate. The name is
// first made legal for the target system's family, and the variable takes the definition's current
// value, so both evaluate to the same number.
SymScalar AlgebraCodeGenerator::MakeResultVariable(std::u16string_view name, const SymScalar& definition) const
{
    const std::u16string legal = LegalIdentifier(name, IdentifierRulesFor(Family()));
    const SymScalar variable = SymScalar::ConstructVariable(
        SCName::ConstructFromAbstractName(std::make_unique<StringName>(legal)), definition.GetValue());
    return SymScalar(new RVIntermediateVariable(variable, definition, 0));
}

// Writes no terminator, because the systems differ: semicolon, comma or a line break. The caller's
// sign brings its own spaces, so x defined as a with the sign " := " gives "x := a".
std::u16string AlgebraCodeGenerator::Statement(const SymScalar& intermediate, std::u16string_view sign) const
{
    return T(VariableOf(intermediate)) + S(sign) + T(DefinitionOf(intermediate));
}

// Writes the components' expressions in square brackets, so 3 and 4 give "[3,4]". Mathematica
// replaces this with braces.
std::u16string AlgebraCodeGenerator::VectorListText(const SymVector& vector) const
{
    return u"[" + T(vector.GetX()) + u"," + T(vector.GetY()) + u"]";
}

// Lists the variables' names and not their definitions, so the statements assigning them must come
// earlier in the text. Results x and y give "x, y" between the system's list characters; no
// results give just the two characters.
std::u16string AlgebraCodeGenerator::ResultList(const SymScalarList& results) const
{
    std::u16string s(1, ListOpenChar());
    bool first = true;
    for (const SymScalar& r : Items(results)) {
        if (!first)
            s += u", ";
        first = false;
        s += T(VariableOf(r));
    }
    s += ListCloseChar();
    return s;
}

// ---------------------------------------------------------------------------
// Maple and MuPAD

std::u16string MapleCodeGenerator::SystemText(const SymScalar& node, int) const
{
    return node->ToMapleText(kAlgebraTextOptions);
}

// With parameters the parenthesis stays open for WriteInParameter to close after the last one;
// without any, it has to be closed here. An empty name gives an anonymous proc.
void MapleCodeGenerator::WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    buffer.AppendLine((name.empty() ? u"proc(" : S(name) + u" := proc(") + (noParameters ? u")" : u""));
}

void MapleCodeGenerator::WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool)
{
    buffer.Append(T(node) + (isLast ? u" )" : u", "));
}

// One declaration spread over several lines: only the first carries "local" and only the last ends
// in a semicolon. For a and b the lines are "local a," and "b;". An empty list writes nothing, so
// no bare "local" appears.
void MapleCodeGenerator::WriteDeclarations(const SymScalarList& list, CodeBuffer& buffer)
{
    const auto items = Items(list);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::u16string separator = i + 1 < items.size() ? u"," : u";";
        const std::u16string name = T(VariableOf(items[i]));
        buffer.AppendLine(StatementIndent + (i == 0 ? u"local " : u"") + name + separator);
    }
}

void MapleCodeGenerator::BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                           CodeBuffer& buffer)
{
    BeginProcedureBody(results, intermediates, buffer);
}

void MapleCodeGenerator::WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + Statement(intermediate, u" := ") + u";");
}

// A Maple procedure returns the last expression it evaluates, so the list must stay the final line
// before the end text.
void MapleCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + ResultList(results) + u";");
    buffer.AppendLine(EndText());
}

// Writes the expression itself where the procedure tail lists variable names, so a single result
// needs no assignment of its own.
void MapleCodeGenerator::WriteReturnScalar(std::u16string_view, const SymScalar& scalar, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + T(scalar) + u";");
    buffer.AppendLine(EndText());
}

void MapleCodeGenerator::WriteReturnVector(std::u16string_view, const SymVector& vector, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + VectorListText(vector) + u";");
    buffer.AppendLine(EndText());
}

std::u16string MupadCodeGenerator::SystemText(const SymScalar& node, int) const
{
    return node->ToMuPADText(kAlgebraTextOptions);
}

// MuPAD expects the local declarations between the proc header and "begin", so the order of these
// two calls matters.
void MupadCodeGenerator::BeginProcedureBody(const SymScalarList&, const SymScalarList& intermediates,
                                            CodeBuffer& buffer)
{
    WriteDeclarations(intermediates, buffer);
    buffer.AppendLine(u"begin ");
}

void MupadCodeGenerator::BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                           CodeBuffer& buffer)
{
    // The qualified name calls this class's version directly, without virtual dispatch, so a
    // subclass that changes the procedure body does not change this one.
    MupadCodeGenerator::BeginProcedureBody(results, intermediates, buffer);
}

// ---------------------------------------------------------------------------
// Derive

std::u16string DeriveCodeGenerator::SystemText(const SymScalar& node, int) const
{
    return node->ToDeriveText(kAlgebraTextOptions);
}

// The parenthesis is left open even without parameters, because the local variables are written
// into the same list before BeginProcedureBody closes it.
void DeriveCodeGenerator::WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool)
{
    buffer.AppendLine(name.empty() ? u"Func(" : S(name) + u"(");
}

// The last parameter gets no closing parenthesis, since the locals may still follow.
void DeriveCodeGenerator::WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool)
{
    buffer.Append(T(node) + (isLast ? u"" : u", "));
}

// Derive's locals are extra parameters with the default 0, which is why the first line starts with
// a comma that continues the input list. For a and b the lines are ", a := 0," and " b := 0"; the
// last has no separator because the closing parenthesis comes next.
void DeriveCodeGenerator::WriteDeclarations(const SymScalarList& list, CodeBuffer& buffer)
{
    const auto items = Items(list);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::u16string name = T(VariableOf(items[i]));
        const std::u16string separator = i + 1 < items.size() ? u"," : u"";
        if (i == 0)
            buffer.AppendLine(StatementIndent + u", " + name + u" := 0" + separator);
        else
            buffer.AppendLine(u" " + name + u" := 0" + separator);
    }
}

void DeriveCodeGenerator::BeginProcedureBody(const SymScalarList&, const SymScalarList& intermediates,
                                             CodeBuffer& buffer)
{
    WriteDeclarations(intermediates, buffer);
    // Closes the parameter list, so it must come after the locals, and opens the Prog( whose
    // arguments are the statements.
    buffer.Append(u") := Prog(" + StatementIndent);
}

void DeriveCodeGenerator::BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                            CodeBuffer& buffer)
{
    DeriveCodeGenerator::BeginProcedureBody(results, intermediates, buffer);
}

// Statements are arguments of Prog, hence the comma. It can follow the last statement as well,
// because a RETURN argument comes after it.
void DeriveCodeGenerator::WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + Statement(intermediate, u" := ") + u", ");
}

// The procedure returns its list and closes the "Prog(" its body opened.
void DeriveCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + u"RETURN " + ResultList(results) + u")");
}

// The final parenthesis ends Prog(, so nothing more may be written to the body after this.
void DeriveCodeGenerator::WriteReturnScalar(std::u16string_view, const SymScalar& scalar, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + u"RETURN " + T(scalar) + u")");
}

void DeriveCodeGenerator::WriteReturnVector(std::u16string_view, const SymVector& vector, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + u"RETURN " + VectorListText(vector) + u")");
}

// ---------------------------------------------------------------------------
// Maxima

std::u16string MaximaCodeGenerator::SystemText(const SymScalar& node, int) const
{
    return node->ToMaximaText(kAlgebraTextOptions);
}

// Without parameters the whole header, up to the parenthesis that opens the body, is written here;
// otherwise the last parameter writes that part. Exactly one of the two must do it, or the closing
// parenthesis of the tail has no single partner.
void MaximaCodeGenerator::WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    buffer.AppendLine((name.empty() ? u"proc(" : S(name) + u"(") + (noParameters ? u") := (" : u""));
}

// The last parameter both ends the list and opens the body: a and b give "a, b ) := ( ".
void MaximaCodeGenerator::WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool)
{
    buffer.Append(T(node) + (isLast ? u" ) := ( " : u", "));
}

// Nothing is declared: a Maxima variable comes into being when a statement first assigns it.
void MaximaCodeGenerator::WriteDeclarations(const SymScalarList&, CodeBuffer&) {}

void MaximaCodeGenerator::BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                            CodeBuffer& buffer)
{
    BeginProcedureBody(results, intermediates, buffer);
}

// In Maxima the colon assigns, while ":=" defines functions. The body is a parenthesised sequence,
// so its expressions are separated by commas.
void MaximaCodeGenerator::WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + Statement(intermediate, u" : ") + u",");
}

void MaximaCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results, CodeBuffer& buffer)
{
    // No comma follows, because this is the last expression of the sequence and therefore its
    // value.
    buffer.AppendLine(StatementIndent + ResultList(results));
    buffer.AppendLine(u")");
}

void MaximaCodeGenerator::WriteReturnScalar(std::u16string_view, const SymScalar& scalar, CodeBuffer& buffer)
{
    // As the sequence's last expression this is the function's return value, so it too goes
    // without a comma.
    buffer.AppendLine(StatementIndent + T(scalar));
    buffer.AppendLine(u")");
}

void MaximaCodeGenerator::WriteReturnVector(std::u16string_view, const SymVector& vector, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + VectorListText(vector));
    buffer.AppendLine(u")");
}

// ---------------------------------------------------------------------------
// TI-Nspire

std::u16string NSpireCodeGenerator::SystemText(const SymScalar& node, int) const
{
    return node->ToNspireText(kAlgebraTextOptions);
}

void NSpireCodeGenerator::WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool)
{
    // Append keeps the header on one line with its parameters and the text that BeginProcedureBody
    // or BeginFunctionBody adds, as in "define f(a, b) = Func".
    buffer.Append(name.empty() ? u"define function(" : u"define " + S(name) + u"(");
}

// The closing parenthesis is left to the body's opening text, which also covers a function without
// parameters.
void NSpireCodeGenerator::WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool)
{
    buffer.Append(T(node) + (isLast ? u"" : u", "));
}

void NSpireCodeGenerator::WriteDeclarations(const SymScalarList& list, CodeBuffer& buffer)
{
    const auto items = Items(list);
    // Avoids a "Local" without names, and the first item is read without a test below.
    if (items.empty())
        return;
    // Two texts grow side by side, the declaration and the zero assignments, because all names
    // must be declared before the first is set. For a and b they are ":Local a,b" and ":a := 0"
    // followed by ":b := 0".
    std::u16string locals = u":Local " + T(VariableOf(items[0]));
    std::u16string zeros = u":" + T(VariableOf(items[0])) + u" := 0";
    for (std::size_t i = 1; i < items.size(); ++i) {
        locals += u"," + T(VariableOf(items[i]));
        // The line break is put inside the text, since all the assignments go to the buffer in a
        // single AppendLine.
        zeros += u"\r\n:" + T(VariableOf(items[i])) + u" := 0";
    }
    buffer.AppendLine(locals);
    buffer.AppendLine(zeros);
}

void NSpireCodeGenerator::BeginProcedureBody(const SymScalarList&, const SymScalarList& intermediates,
                                             CodeBuffer& buffer)
{
    // Prgm must be matched by the EndPrgm of WriteProcedureTail; the function body opens with Func
    // and its return writers end with EndFunc. Mixing the two paths would leave the block
    // unbalanced.
    buffer.Append(u") = Prgm");
    buffer.NewLine();
    WriteDeclarations(intermediates, buffer);
}

void NSpireCodeGenerator::BeginFunctionBody(const SymScalarList&, const SymScalarList& intermediates,
                                            CodeBuffer& buffer)
{
    // A value is returned through RETURN here, so the block is a Func, and the parameter list is
    // closed at the same time.
    buffer.Append(u") = Func");
    buffer.NewLine();
    WriteDeclarations(intermediates, buffer);
}

// Each line of the body starts with a colon, the calculator's statement separator, so no
// terminator is needed.
void NSpireCodeGenerator::WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer)
{
    buffer.AppendLine(u":" + Statement(intermediate, u" := ") + u" ");
}

void NSpireCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results, CodeBuffer& buffer)
{
    buffer.AppendLine(u":" + ResultList(results) + u";");
    // Append leaves the text without a final line break, as the function endings below do.
    buffer.Append(u":EndPrgm");
}

void NSpireCodeGenerator::WriteReturnScalar(std::u16string_view, const SymScalar& scalar, CodeBuffer& buffer)
{
    buffer.AppendLine(u":RETURN " + T(scalar));
    buffer.Append(u":EndFunc");
}

void NSpireCodeGenerator::WriteReturnVector(std::u16string_view, const SymVector& vector, CodeBuffer& buffer)
{
    buffer.AppendLine(u":RETURN " + VectorListText(vector));
    buffer.Append(u":EndFunc");
}

// ---------------------------------------------------------------------------
// Mathematica

std::u16string MathematicaCodeGenerator::SystemText(const SymScalar& node, int) const
{
    return node->ToMathematicaText(kAlgebraTextOptions);
}

// Lists are written in braces in Mathematica, where square brackets enclose function arguments.
std::u16string MathematicaCodeGenerator::VectorListText(const SymVector& vector) const
{
    return u"{" + T(vector.GetX()) + u"," + T(vector.GetY()) + u"}";
}

// An empty name writes no header at all, leaving a bare Module expression. Without parameters the
// bracket is closed and the delayed definition begun here.
void MathematicaCodeGenerator::WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    if (!name.empty())
        buffer.AppendLine(S(name) + u"[" + (noParameters ? u"]:=" : u""));
}

void MathematicaCodeGenerator::WriteParameters(const SymScalarList&, const SymScalarList&, CodeBuffer&) {}

// The underscore makes the parameter a pattern that matches any argument; the body uses the name
// without it. So a and b give "a_, b_]:=".
void MathematicaCodeGenerator::WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool)
{
    buffer.Append(T(node) + u"_" + (isLast ? u"]:=" : u", "));
}

// Opens Module and its list of local variables. The list is closed by the last variable, as in "a,
// b},", so the empty case needs its own closing text below.
void MathematicaCodeGenerator::BeginProcedureBody(const SymScalarList&, const SymScalarList& intermediates,
                                                  CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + u"Module[ {");
    const auto items = Items(intermediates);
    for (std::size_t i = 0; i < items.size(); ++i)
        WriteModuleVariable(items[i], buffer, i + 1 == items.size());
    if (items.empty())
        buffer.Append(u"},");
}

void MathematicaCodeGenerator::BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                                 CodeBuffer& buffer)
{
    MathematicaCodeGenerator::BeginProcedureBody(results, intermediates, buffer);
}

// Declares the name alone, without a starting value; the dynamic module's version adds one.
void MathematicaCodeGenerator::WriteModuleVariable(const SymScalar& node, CodeBuffer& buffer, bool isLast)
{
    buffer.Append(T(VariableOf(node)) + (isLast ? u"}," : u", "));
}

void MathematicaCodeGenerator::WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + Statement(intermediate, u" = ") + u";");
}

void MathematicaCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results,
                                                  CodeBuffer& buffer)
{
    // No semicolon, since a Mathematica sequence ending in one returns Null; the list has to be
    // Module's value.
    buffer.AppendLine(StatementIndent + ResultList(results));
    // Closes the bracket that BeginProcedureBody opened with Module.
    buffer.AppendLine(moduleIndent + u"]");
}

void MathematicaCodeGenerator::WriteReturnScalar(std::u16string_view, const SymScalar& scalar, CodeBuffer& buffer)
{
    // Left without a semicolon for the same reason as the procedure's list: it is the value that
    // Module returns.
    buffer.AppendLine(StatementIndent + T(scalar));
    buffer.AppendLine(moduleIndent + u"]");
}

void MathematicaCodeGenerator::WriteReturnVector(std::u16string_view, const SymVector& vector, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + VectorListText(vector));
    buffer.AppendLine(moduleIndent + u"]");
}

// Inputs become module variables with starting values instead of arguments. None is marked last,
// because the intermediates and results follow in the same list.
void MathematicaDynamicModuleCodeGenerator::WriteParameters(const SymScalarList& inputs, const SymScalarList&,
                                                            CodeBuffer& buffer)
{
    for (const SymScalar& p : Items(inputs))
        WriteModuleVariable(p, buffer, false);
}

void MathematicaDynamicModuleCodeGenerator::WriteModuleVariable(const SymScalar& node, CodeBuffer& buffer,
                                                                bool isLast)
{
    const SCReal v = node.GetValue();
    // A value the system cannot read starts the variable at 0.
    const bool finite = !v.IsInfinite() && !v.IsIndeterminate() && v.value == v.value;
    buffer.Append(T(VariableOf(node)) + u"=" + (finite ? v.Format(15) : u"0.0") + (isLast ? u"}," : u", "));
}

// Continues the variable list begun by WriteParameters, so it must run after it. Intermediates
// come first and never close the list; the last result does, so there has to be at least one
// result.
void MathematicaDynamicModuleCodeGenerator::BeginProcedureBody(const SymScalarList& results,
                                                               const SymScalarList& intermediates,
                                                               CodeBuffer& buffer)
{
    for (const SymScalar& i : Items(intermediates))
        WriteOutParameter(i, buffer, false);
    const auto r = Items(results);
    for (std::size_t k = 0; k < r.size(); ++k)
        WriteOutParameter(r[k], buffer, k + 1 == r.size());
}

// Intermediates and results get no starting value, unlike the inputs, because their statements
// assign them.
void MathematicaDynamicModuleCodeGenerator::WriteOutParameter(const SymScalar& node, CodeBuffer& buffer,
                                                              bool isLast)
{
    buffer.Append(T(VariableOf(node)) + (isLast ? u"}," : u", "));
}

void MathematicaDynamicModuleCodeGenerator::WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer)
{
    const std::u16string statement = Statement(intermediate, u" = ");
    // The first '=' is the assignment sign, since only the variable's name stands before it; later
    // ones inside the definition stay untouched. With "x = a" the cut falls after the sign and the
    // line becomes "x =Dynamic@ a;".
    const auto at = statement.find(u'=');
    buffer.AppendLine(StatementIndent + statement.substr(0, at + 1) + u"Dynamic@" + statement.substr(at + 1) + u";");
}

void MathematicaDynamicModuleCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results,
                                                               CodeBuffer& buffer)
{
    // Results are assigned here instead of being listed. One that is not an intermediate has no
    // definition to write, so it is passed over.
    for (const SymScalar& r : Items(results))
        if (IsIntermediate(r))
            WriteStatement(r, buffer);
}
