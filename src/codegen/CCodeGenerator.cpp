// C, C++ and C# text, and the helper functions of every programming language.
#include "codegen/CCodeGenerator.h"

#include "codegen/CodeGenSupport.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

namespace {

// Makes an owning copy, since the texts below are joined with +, which needs a string on at least
// one side.
std::u16string S(std::u16string_view v) { return std::u16string(v); }

// Sets the flag for the lifetime of the object and restores it afterwards.
class NestedScope {
public:
    // The old value is saved instead of assumed to be 0: when one helper is written while another
    // is in progress, leaving the inner scope must keep the flag set for the outer one. The flag
    // is held by reference and has to outlive the object.
    explicit NestedScope(std::uint8_t& flag) : flag_(flag), saved_(flag) { flag_ = 1; }
    ~NestedScope() { flag_ = saved_; }
    NestedScope(const NestedScope&) = delete;
    NestedScope& operator=(const NestedScope&) = delete;

private:
    std::uint8_t& flag_;
    std::uint8_t saved_;
};

// The elements of the list that differ from x.
SymScalarList Without(const SymScalarList& list, const SymScalar& x)
{
    SymScalarList result;
    for (const SymScalar& e : Items(list))
        if (!e.Equals(x))
            result.AppendCopy(e);
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------
// Statement operations

std::u16string CCodeGenerator::OutParameterName(std::u16string_view name) const { return u"*" + S(name) + u"_"; }

void CCodeGenerator::WriteAssignment(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + S(name) + u" = " + S(value) + u";");
}

// Arguments are joined without spaces, so f with a and b gives "f(a,b)" and an empty list gives
// "f()".
std::u16string CCodeGenerator::CallText(std::u16string_view name, const SymScalarList& arguments) const
{
    std::u16string s = S(name) + u"(";
    bool first = true;
    for (const SymScalar& a : Items(arguments)) {
        if (!first)
            s += u",";
        first = false;
        s += a->ToGeneratorText(*this);
    }
    return s + u")";
}

// The last value is included: from 1 to 20 by 1.0 the body runs 20 times. If first is already
// above last it does not run at all. The level raised here is lowered again by EndLoop, so the two
// must be called in pairs.
void CCodeGenerator::BeginLoop(std::u16string_view variable, std::u16string_view first, std::u16string_view last,
                               std::u16string_view step, CodeBuffer& buffer) const
{
    const std::u16string v(variable);
    buffer.AppendLine(u"for(" + v + u" = " + S(first) + u";" + v + u"<=" + S(last) + u";" + v + u"+= " + S(step) +
                      u")");
    buffer.AppendLine(u"{");
    buffer.LevelUp();
}

void CCodeGenerator::EndLoop(std::u16string_view, CodeBuffer& buffer) const
{
    buffer.LevelDown();
    buffer.AppendLine(u"}");
}

void CCodeGenerator::BeginIf(std::u16string_view condition, CodeBuffer& buffer) const
{
    buffer.AppendLine(u"if (" + S(condition) + u")");
    buffer.AppendLine(u"{");
    buffer.LevelUp();
}

// Closes the first branch and opens the second at the same level, so one EndIf after it is enough
// to balance BeginIf.
void CCodeGenerator::WriteElse(CodeBuffer& buffer) const
{
    buffer.LevelDown();
    buffer.AppendLine(u"}");
    buffer.AppendLine(u"else");
    buffer.AppendLine(u"{");
    buffer.LevelUp();
}

void CCodeGenerator::EndIf(CodeBuffer& buffer) const
{
    buffer.LevelDown();
    buffer.AppendLine(u"}");
}

void CCodeGenerator::DeclareWithValue(std::u16string_view name, std::u16string_view value, CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + u"double " + S(name) + u" = " + S(value) + u";");
}

void CCodeGenerator::DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + u"double " + S(name) + u";");
}

// Writes to the shared prototypes text, not to a buffer, so that declarations stay apart from the
// definitions. The parameter text may be a bare type: "double" gives "double f(double);", which C
// and C++ accept in a declaration.
void CCodeGenerator::WritePrototype(std::u16string_view name, std::u16string_view parameterText) const
{
    prototypes.AppendLine(u"double " + S(name) + u"(" + S(parameterText) + u");");
    prototypes.AppendLine(u"");
}

// Also writes the brace that closes the function, so nothing more may be added to the body after
// it.
void CCodeGenerator::WriteReturn(std::u16string_view, std::u16string_view value, CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + u"return " + S(value) + u";");
    buffer.AppendLine(u"}");
}

// ---------------------------------------------------------------------------
// Framing

std::u16string CCodeGenerator::NameOf(const SymScalar& node) const { return VariableOf(node)->ToGeneratorText(*this); }

// Yields only "name = definition", without indent or semicolon; WriteStatement adds both.
std::u16string CCodeGenerator::StatementText(const SymScalar& intermediate) const
{
    return NameOf(intermediate) + AssignOperator() + DefinitionOf(intermediate)->ToGeneratorText(*this);
}

std::u16string CCodeGenerator::DeclaredValueText(const SymScalar& variable)
{
    const SCReal v = variable.GetValue();
    // The last test fails only for NaN, which is unequal to itself. Infinite, indeterminate and
    // NaN values have no literal in the generated languages, so the variable is declared with 0.0
    // instead.
    const bool finite = !v.IsInfinite() && !v.IsIndeterminate() && v.value == v.value;
    return finite ? RealTextKeepingDigits(v, 8) : u"0.0";
}

// The parenthesis is closed here only when there are no parameters. Otherwise the last parameter
// written closes it, which gives "void f(", "double x ," and "double *y_ )" on successive lines.
void CCodeGenerator::WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    buffer.AppendLine(u"void " + S(name) + u"(" + (noParameters ? u")" : u""));
}

void CCodeGenerator::WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    buffer.AppendLine(u"double " + S(name) + u"(" + (noParameters ? u")" : u""));
}

// The last input still ends in a comma when moreFollow says that output parameters come after it.
// Only an input that is last of all closes the list.
void CCodeGenerator::WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow)
{
    buffer.AppendLine(parameterIndent + u"double " + NameOf(node) + (!isLast || moreFollow ? u" ," : u" )"));
}

void CCodeGenerator::WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast)
{
    buffer.AppendLine(parameterIndent + u"double " + OutParameterName(NameOf(node)) + (isLast ? u" )" : u" ,"));
}

// Results become ordinary locals under their own names, beside the output parameters with the
// trailing underscore. Statements work on the locals, and WriteProcedureTail copies them out.
void CCodeGenerator::BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                                        CodeBuffer& buffer)
{
    buffer.AppendLine(u"{");
    WriteDeclarations(results, buffer);
    WriteDeclarations(intermediates, buffer);
}

void CCodeGenerator::BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                       CodeBuffer& buffer)
{
    // The qualified call bypasses virtual dispatch, so a derived class that overrides
    // BeginProcedureBody does not change how functions open.
    CCodeGenerator::BeginProcedureBody(results, intermediates, buffer);
}

void CCodeGenerator::DeclareVariable(const SymScalar& variable, CodeBuffer& buffer)
{
    DeclareWithValue(variable->ToGeneratorText(*this), DeclaredValueText(variable), buffer);
}

// Declared without a starting value, unlike DeclareVariable, because the intermediate's own
// statement assigns it.
void CCodeGenerator::DeclareIntermediate(const SymScalar& intermediate, CodeBuffer& buffer)
{
    DeclareLocal(NameOf(intermediate), buffer);
}

void CCodeGenerator::WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + StatementText(intermediate) + u";");
}

// Copies each local result to its output parameter. For y in C this is "*y_ = y;": the star in
// OutParameterName declares the pointer in the head and dereferences it here.
void CCodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList& results, CodeBuffer& buffer)
{
    for (const SymScalar& r : Items(results)) {
        const std::u16string x = NameOf(r);
        buffer.AppendLine(StatementIndent + OutParameterName(x) + u" = " + x + u";");
    }
    buffer.AppendLine(u"}");
}

void CCodeGenerator::WriteReturnScalar(std::u16string_view name, const SymScalar& scalar, CodeBuffer& buffer)
{
    WriteReturn(name, scalar->ToGeneratorText(*this), buffer);
}

void CCodeGenerator::WriteReturnVector(std::u16string_view, const SymVector& vector, CodeBuffer& buffer)
{
    buffer.AppendLine(StatementIndent + u"return " + VectorText(u"", vector) + u";");
    buffer.AppendLine(u"}");
}

std::u16string CCodeGenerator::ExpressionText(const SymScalar& scalar) { return scalar->ToGeneratorText(*this); }

// Integer abs would cut the value to an int.
std::u16string CCodeGenerator::AbsName() const { return u"fabs"; }

// Function names pass through here both where they are defined and where they are called, so the
// two spellings agree. Family picks the rules of the target language.
std::u16string CCodeGenerator::IdentifierText(std::u16string_view name) const
{
    return LegalIdentifier(name, IdentifierRulesFor(Family()));
}

// ---------------------------------------------------------------------------
// Helper functions

std::u16string CCodeGenerator::NewHelperName() const
{
    std::u16string name = u"F__f";
    for (char c : std::to_string(helperCount))
        name += static_cast<char16_t>(c);
    ++helperCount;
    return name;
}

// Turns a sum into a call and writes two functions for it, one for the summand and one for the
// loop. With the summand k*a and k from 1 to 3, the result is a call such as F__f0Sum(a), which
// for a = 2 adds 2, 4 and 6 to 12. The node must be an UnevaluatedSumRValue, since the cast is
// unchecked.
std::u16string CCodeGenerator::SumText(const RValue& node) const
{
    const auto& sum = static_cast<const UnevaluatedSumRValue&>(node);
    const NestedScope scope(nested);
    const std::u16string f = NewHelperName();
    // Each helper is written whole into its own buffer, so that the helpers
    // its text needs, finished first, stand before it and never inside it.
    CodeBuffer buffer;
    SymScalarList parameters;
    // Fills parameters with what the summand's function takes. The loop helper and the final call
    // are both built from this list, so this has to run first.
    Self().WriteScalarProcedureCollecting(f, sum.Summand(), parameters, buffer);
    buffer.AppendLine(u"");
    // The bounds are turned into text before the loop helper is written, so that any helper they
    // need is already in definitions ahead of it.
    const std::u16string first = sum.Lower()->ToGeneratorText(*this);
    const std::u16string last = sum.Upper()->ToGeneratorText(*this);
    definitions.Append(buffer.text);
    WriteSumHelper(f, parameters, sum.Index(), first, last);
    return CallText(f + u"Sum", Without(parameters, sum.Index()));
}

// The index is a local of the helper, not a parameter, but has the same text as in the parameter
// list. The inner call therefore picks up the running value. The total starts at 0, which is also
// the result of an empty range.
void CCodeGenerator::WriteSumHelper(std::u16string_view helper, const SymScalarList& parameters,
                                    const SymScalar& index, std::u16string_view first,
                                    std::u16string_view last) const
{
    CodeBuffer buffer;
    const std::u16string r = S(helper) + u"Ret";
    const std::u16string s = S(helper) + u"Sum";
    const std::u16string k = index->ToGeneratorText(*this);
    SymScalarList none;
    Self().WriteFunctionHead(s, none, Without(parameters, index), none, buffer);
    DeclareLocal(k, buffer);
    DeclareLocal(r, buffer);
    buffer.LevelUp();
    WriteAssignment(r, u"0", buffer);
    BeginLoop(k, first, last, u"1.0", buffer);
    WriteAssignment(r, r + u"+" + CallText(helper, parameters), buffer);
    EndLoop(k, buffer);
    buffer.LevelDown();
    WriteReturn(s, r, buffer);
    buffer.AppendLine(u"");
    definitions.Append(buffer.text);
}

// Works like SumText, except that the bounds are passed as arguments and so are evaluated where
// the integral stands, not inside the helper.
std::u16string CCodeGenerator::IntegralText(const RValue& node) const
{
    const auto& integral = static_cast<const IntegralRValue&>(node);
    const NestedScope scope(nested);
    const std::u16string f = NewHelperName();
    CodeBuffer buffer;
    SymScalarList parameters;
    Self().WriteScalarProcedureCollecting(f, integral.Integrand(), parameters, buffer);
    buffer.AppendLine(u"");
    definitions.Append(buffer.text);
    WriteIntegralHelper(f, parameters, integral.Variable(), integral.Lower(), integral.Upper());
    // The order here, remaining parameters, then lower bound, then upper bound, must match the
    // head that WriteIntegralHelper writes.
    SymScalarList arguments = Without(parameters, integral.Variable());
    arguments.AppendCopy(integral.Lower());
    arguments.AppendCopy(integral.Upper());
    return CallText(f + u"Integral", arguments);
}

// Writes Simpson's rule over 40 equal subintervals. The end points get weight 1, the odd nodes 4
// and the even inner nodes 2, and the total is multiplied by a third of the step. From 0 to 4 the
// step is 0.1 and the nodes are 0, 0.1, 0.2 and so on up to 4. With the bounds swapped the step is
// negative, which gives the result its sign.
void CCodeGenerator::WriteIntegralHelper(std::u16string_view helper, const SymScalarList& parameters,
                                         const SymScalar& variable, const SymScalar&, const SymScalar&) const
{
    CodeBuffer buffer;
    // Names derived from the variable's are made from its plain text and
    // then made legal as one name, the same way everywhere they occur.
    const std::u16string raw = variable->ToCText();
    const std::u16string x = variable->ToGeneratorText(*this);
    const std::u16string r = S(helper) + u"Ret";
    const std::u16string g = S(helper) + u"Integral";
    const std::u16string d = S(helper) + u"Delta";
    const std::u16string d2 = d + u"2";
    const std::u16string xi = IdentifierText(raw + u"Iter");
    const SymScalar start = MakePlainVariable(raw + u"_start");
    const SymScalar end = MakePlainVariable(raw + u"_end");
    const std::u16string xs = start->ToGeneratorText(*this);
    const std::u16string xe = end->ToGeneratorText(*this);
    SymScalarList p = Without(parameters, variable);
    p.AppendCopy(start);
    p.AppendCopy(end);
    SymScalarList none;
    Self().WriteFunctionHead(g, none, p, none, buffer);
    DeclareLocal(x, buffer);
    DeclareLocal(d, buffer);
    DeclareLocal(r, buffer);
    DeclareLocal(d2, buffer);
    DeclareLocal(xi, buffer);
    buffer.LevelUp();
    WriteAssignment(r, u"0", buffer);
    // The step comes from the bound parameters: the bound expressions may
    // name the integration variable itself (an integral from 0 to x) or
    // variables the helper does not have.
    WriteAssignment(d, u"(" + xe + u"-" + xs + u")/40.0", buffer);
    // With equal bounds the integral is 0, so the integrand is not evaluated at all.
    BeginIf(d + EqualityOperator() + u"0", buffer);
    WriteAssignment(r, u"0", buffer);
    WriteElse(buffer);
    // This is only the text of the call and it names the integration variable. Each statement that
    // contains it evaluates the integrand at the variable's current value, so every assignment to
    // the variable must come before the matching use.
    const std::u16string c = CallText(helper, parameters);
    WriteAssignment(x, xs, buffer);
    WriteAssignment(r, c, buffer);
    WriteAssignment(d2, d + u"*2", buffer);
    // Counted over the 20 pairs of subintervals: a loop over x itself would
    // stop at once when the upper bound is below the lower one.
    BeginLoop(xi, u"1", u"20", u"1.0", buffer);
    // Odd node of the pair: from 0 to 4, the first pass gives 0.1 and the twentieth 3.9. The next
    // assignment moves one step on to the even node, 0.2 or 4.0.
    WriteAssignment(x, xs + u"+(" + xi + u"*2-1)*" + d, buffer);
    WriteAssignment(r, r + u"+4*" + c, buffer);
    WriteAssignment(x, x + u"+" + d, buffer);
    WriteAssignment(r, r + u"+2*" + c, buffer);
    EndLoop(xi, buffer);
    // The last pass counted the upper bound with weight 2, as it does every even node. Taking the
    // value away once leaves the weight 1 that an end point needs.
    WriteAssignment(x, xe, buffer);
    WriteAssignment(r, r + u"-" + c, buffer);
    WriteAssignment(r, r + u"*" + d + u"/3.0", buffer);
    EndIf(buffer);
    buffer.LevelDown();
    WriteReturn(g, r, buffer);
    buffer.AppendLine(u"");
    definitions.Append(buffer.text);
}

// Makes sure that the function is defined before returning the call. A null function falls back to
// the node's plain C text. The result of DefineFunction is not needed, because the call is the
// same whether the definition is new, already there or not written here.
std::u16string CCodeGenerator::FunctionCallText(const RValue& node) const
{
    const auto& application = static_cast<const FunctionApplication&>(node);
    const SymFunction& function = application.GetFunction();
    if (function.IsNull())
        return node.ToCText();
    const std::u16string name = IdentifierText(function->GetCodeName());
    DefineFunction(function, false);
    SymScalarList arguments;
    arguments.AppendCopy(application.Operand());
    return CallText(name, arguments);
}

// Compares legal names, not function objects, because the legal name is what would clash in the
// generated code. List entries that are not function applications are skipped.
bool CCodeGenerator::IsFunctionDefined(std::u16string_view name) const
{
    for (const SymScalar& a : Items(functions)) {
        if (a.GetTypeId() != NodeType::FunctionApplication)
            continue;
        const SymFunction& f = static_cast<const FunctionApplication*>(a.GetNode())->GetFunction();
        if (!f.IsNull() && IdentifierText(f->GetCodeName()) == name)
            return true;
    }
    return false;
}

// Marks a function as defined without writing anything, so a later DefineFunction for the same
// name returns false and adds no text.
void CCodeGenerator::RegisterFunction(const SymScalar& application) const
{
    if (application.GetTypeId() != NodeType::FunctionApplication)
        return;
    const SymFunction& f = static_cast<const FunctionApplication*>(application.GetNode())->GetFunction();
    if (!f.IsNull() && !IsFunctionDefined(IdentifierText(f->GetCodeName())))
        functions.AppendCopy(application);
}

// Returns true only when a definition was written now. Null functions, names already registered
// and functions that are neither a derivative nor given by a body yield false.
bool CCodeGenerator::DefineFunction(const SymFunction& function, bool keepFreeVariables) const
{
    if (function.IsNull())
        return false;
    const std::u16string name = IdentifierText(function->GetCodeName());
    if (IsFunctionDefined(name))
        return false;
    const SymFunction definition = function->GetDefinition();
    const bool derivative = function->GetKind() == SymBaseFunction::DerivativeKind;
    const bool body = !definition.IsNull() && definition->GetKind() == SymBaseFunction::BodyKind;
    if (!derivative && !body)
        return false;
    // Registered before it is written, so that a function whose body calls
    // itself is defined once instead of without end.
    functions.AppendCopy(FunctionApplication::Construct(function, MakePlainVariable(u"x")));
    WritePrototype(name, u"double");
    const NestedScope scope(nested);
    CodeBuffer buffer;
    if (derivative) {
        WriteDerivativeFunction(function, buffer);
    } else {
        const auto* b = static_cast<const SymFunctionBody*>(definition.Get());
        Self().WriteFunctionOfVariable(name, b->GetBody(), b->GetArgument(), buffer, keepFreeVariables);
        buffer.AppendLine(u"");
    }
    // The new text goes in front of what is already there. If f calls g, g is finished while f is
    // being written, and f then lands before it; the prototype of g lets f call it from there.
    CodeBuffer old;
    old.text = definitions.text;
    definitions.text = buffer.text;
    definitions.Append(old.text);
    return true;
}

// The underlying function is defined first. It may itself be a derivative, in which case this
// recurses and a second derivative becomes the difference quotient of the first one's function.
bool CCodeGenerator::WriteDerivativeFunction(const SymFunction& derivative, CodeBuffer& buffer) const
{
    const auto* d = static_cast<const SymDerivativeFunction*>(derivative.Get());
    const SymFunction& function = d->GetFunction();
    DefineFunction(function, false);
    WriteDerivativeHelper(IdentifierText(derivative->GetCodeName()), IdentifierText(function->GetCodeName()), u"x",
                          buffer);
    return true;
}

// Writes a central difference, (f(x+h) - f(x-h)) / (2h), in three assignments to ret. For f(x) =
// x*x at 3 with h = 0.00001 the difference is 0.00012, and dividing by 0.00002 gives 6.
void CCodeGenerator::WriteDerivativeHelper(std::u16string_view name, std::u16string_view function,
                                           std::u16string_view variable, CodeBuffer& buffer) const
{
    SymScalarList results;
    results.AppendCopy(MakePlainVariable(u"ret", 0.0));
    SymScalarList parameters;
    parameters.AppendCopy(MakePlainVariable(variable, 0.0));
    SymScalarList intermediates;
    intermediates.AppendCopy(MakePlainVariable(u"h", 0.00001));
    Self().WriteFunctionHead(name, results, parameters, intermediates, buffer);
    const std::u16string v(variable);
    WriteAssignment(u"ret", S(function) + u"(" + v + u" + h)", buffer);
    WriteAssignment(u"ret", u"ret - " + S(function) + u"(" + v + u" - h)", buffer);
    WriteAssignment(u"ret", u"ret / (2*h) ", buffer);
    WriteReturn(name, u"ret", buffer);
    buffer.AppendLine(u"");
}

// ---------------------------------------------------------------------------
// C++ and C#

std::u16string CppCodeGenerator::OutParameterName(std::u16string_view name) const { return S(name) + u"_"; }

// The ampersand is written here and not in OutParameterName, because the tail uses that name too
// and must produce "y_ = y;".
void CppCodeGenerator::WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast)
{
    buffer.AppendLine(parameterIndent + u"double &" + OutParameterName(NameOf(node)) + (isLast ? u" )" : u" ,"));
}

std::u16string CSharpCodeGenerator::OutParameterName(std::u16string_view name) const { return S(name) + u"_"; }

void CSharpCodeGenerator::WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast)
{
    buffer.AppendLine(parameterIndent + u"out double " + OutParameterName(NameOf(node)) + (isLast ? u" )" : u" ,"));
}

// The inherited loop is enough: it picks up the C# parameter names through the virtual
// OutParameterName and assigns each out parameter, which C# demands before a method returns.
void CSharpCodeGenerator::WriteProcedureTail(std::u16string_view name, const SymScalarList& results,
                                             CodeBuffer& buffer)
{
    CCodeGenerator::WriteProcedureTail(name, results, buffer);
}

// C# refuses to read a local that it cannot prove assigned, so each one starts at 0.
void CSharpCodeGenerator::DeclareLocal(std::u16string_view name, CodeBuffer& buffer) const
{
    buffer.AppendLine(StatementIndent + u"double " + S(name) + u" = 0;");
}

// Left empty because C# methods can be called ahead of their definition and have no separate
// prototypes.
void CSharpCodeGenerator::WritePrototype(std::u16string_view, std::u16string_view) const {}
std::u16string CSharpCodeGenerator::PiText() const { return u"Math.PI"; }
std::u16string CSharpCodeGenerator::Atan2Name() const { return u"Math.Atan2"; }
std::u16string CSharpCodeGenerator::PowName() const { return u"Math.Pow"; }
// Math.Abs has an overload for double, so the fraction is kept.
std::u16string CSharpCodeGenerator::AbsName() const { return u"Math.Abs"; }
std::u16string CSharpCodeGenerator::UnaryFunctionName(const UnaryRValue& node) const { return node.GetCSharpName(); }
