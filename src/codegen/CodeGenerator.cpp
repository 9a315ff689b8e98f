// The generator base: consolidation, the framing of procedures as a fixed
// order of virtual operations, and the expression operations in their C form.
#include "symbolic/nodes/CodeGenerator.h"

#include <algorithm>

#include "codegen/CodeGenSupport.h"
#include "codegen/Identifiers.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/algebra/ConsolidationFunctionals.h"
#include "symbolic/algebra/IntermediateVariableFunctionals.h"
#include "symbolic/algebra/SymScalarLookupMap.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/PiecewiseRValue.h"

// Turns symbolic scalars, vectors and lists into source text through a fixed order of virtual
// steps: name line, parameters, opening of the body with its declarations, statements, then a
// return or tail. The entry operations first consolidate the expressions into parameters and
// intermediates, and those lists drive each later step. Many framing defaults write nothing or
// forward to a neighbouring operation, so a language overrides only what differs. The expression
// operations return fragments in C form, and nodes receive the generator itself when their text is
// made. The prototypes and definitions members hold text that must stand ahead of the main text,
// so they are joined to it only after that has been written.
CodeGenerator::~CodeGenerator() = default;

// ---------------------------------------------------------------------------
// Entry operations

std::u16string CodeGenerator::ScalarText(std::u16string_view name, const SymScalar& scalar)
{
    // An intermediate variable needs a statement of its own, which a bare expression cannot hold,
    // so such a scalar becomes a whole procedure. Without one, only the expression comes back and
    // name is not used.
    if (scalar.ContainsNodeType(NodeType::IntermediateVariable)) {
        CodeBuffer c;
        WriteScalarProcedure(name, scalar, c);
        // Two steps fix the order: prototypes go before definitions, then both go before the
        // procedure, so each is known where it is called.
        definitions.Prepend(prototypes);
        c.Prepend(definitions);
        return c.text;
    }
    // Built before the two buffers are read, because writing an expression may add helper
    // functions to them. Folded into the sum below, the buffers could be copied too early.
    const std::u16string expression = ExpressionText(scalar);
    return prototypes.text + definitions.text + expression;
}

std::u16string CodeGenerator::VectorText(std::u16string_view name, const SymVector& vector)
{
    CodeBuffer c;
    // One component with an intermediate is enough to put both into a single procedure, where an
    // intermediate they share is defined once. Otherwise two assignments suffice.
    if (vector.GetX().ContainsNodeType(NodeType::IntermediateVariable) ||
        vector.GetY().ContainsNodeType(NodeType::IntermediateVariable))
        WriteVectorProcedure(name, vector, c);
    else
        WriteVectorAssignments(name, vector, c);
    return prototypes.text + definitions.text + c.text;
}

// Sorts the variables of the expressions into plain ones, which become parameters, and
// intermediates, which need statements. Both lists are appended to, not cleared.
int CodeGenerator::ConsolidateVariables(const SymScalarList& expressions, SymScalarList& parameters,
                                        SymScalarList& intermediates)
{
    SymScalarLookupMap map;
    VariableConsolidationFunctional consolidation(map);
    // The caller's expressions are rewritten in place: one name, one node.
    for (const SymScalar* e : expressions)
        consolidation.Visit(*const_cast<SymScalar*>(e));

    SymScalarList collected;
    for (const SymScalar* e : expressions) {
        SymScalar copy = *e;
        DeepVarListFunctional collect(collected, true);
        collect.Visit(copy);
    }
    // Plain variables are held apart because they are sorted before they are handed over.
    // Intermediates keep the order of the walk, which is also the order in which their statements
    // are written later.
    std::vector<SymScalar> plain;
    for (const SymScalar& v : Items(collected)) {
        if (v.IsNull())
            continue;
        if (v->IsPlainVariable()) {
            // A variable that is itself one of the expressions is left out of the parameters, so
            // callers must place it themselves. WriteScalarProcedureCollecting does this for a
            // function that returns just a.
            const bool known = expressions.ContainsEqual(v) ||
                               std::any_of(plain.begin(), plain.end(), [&v](const SymScalar& p) { return p.Equals(v); });
            if (!known)
                plain.push_back(v);
        } else if (!expressions.ContainsEqual(v) && !intermediates.ContainsEqual(v)) {
            // An intermediate that is itself an expression counts as a result and is not listed
            // here, otherwise it would be declared and written twice.
            intermediates.AppendCopy(v);
        }
    }
    // Sorting makes the parameter order depend on the variables and not on where each first occurs
    // in the expressions.
    std::stable_sort(plain.begin(), plain.end(),
                     // The comparison answers 2 when a comes before b (never a negative number).
                     [](const SymScalar& a, const SymScalar& b) { return SymScalar::CompareCanonically(a, b) == 2; });
    // The caller may pass a list that already has entries; these stay in front and are not
    // repeated.
    for (const SymScalar& p : plain)
        if (!parameters.ContainsEqual(p))
            parameters.AppendCopy(p);
    return 0;
}

// Leaves the parameters with the caller, in the order they were written, so that a matching call
// can be built.
int CodeGenerator::WriteScalarProcedureCollecting(std::u16string_view name, const SymScalar& scalar,
                                                  SymScalarList& parameters, CodeBuffer& buffer)
{
    parameterIndent = u"     ";
    SymScalarList results;
    results.AppendCopy(scalar);
    SymScalarList intermediates;
    ConsolidateVariables(results, parameters, intermediates);
    // Read back from the list because consolidation rewrote that element in place; the argument
    // scalar may still hold the unconsolidated form.
    SymScalar s = *results.FrontItem();
    if (s->IsPlainVariable()) {
        // A bare variable is a parameter of its function, not a local that
        // would hide the argument.
        SymScalarList none;
        // Consolidation left this variable out because it is the expression itself. For the scalar
        // a the head gets the parameter a and no results, and the return then names a.
        parameters.AppendCopy(s);
        WriteFunctionHead(name, none, parameters, intermediates, buffer);
    } else {
        WriteFunctionHead(name, results, parameters, intermediates, buffer);
    }
    // Added only after the head is written: the head already declares it as a result and would
    // declare it again as an intermediate. It goes last because its definition may use the others.
    if (IsIntermediate(s))
        intermediates.AppendCopy(s);
    WriteStatements(intermediates, buffer);
    WriteReturnScalar(name, s, buffer);
    return 0;
}

// Passes moreFollow as true for each parameter, since the array output parameter comes after them
// and the last input must not close the list.
void CodeGenerator::WriteOpenParameters(const SymScalarList& list, CodeBuffer& buffer)
{
    const auto items = Items(list);
    for (std::size_t i = 0; i < items.size(); ++i)
        WriteInParameter(items[i], buffer, i + 1 == items.size(), true);
}

int CodeGenerator::WriteListProcedure(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer)
{
    parameterIndent = u" ";
    SymScalarList parameters;
    SymScalarList intermediates;
    ConsolidateVariables(results, parameters, intermediates);
    WriteProcedureHead(name, results, parameters, intermediates, buffer);
    WriteStatements(intermediates, buffer);
    WriteProcedureTail(name, results, buffer);
    // Done after the statements, because writing them may still add helper definitions, which have
    // to stand before the procedure.
    buffer.Prepend(definitions);
    return 0;
}

// Writes a function of exactly one parameter. Other free variables in the body become declared
// locals, or stay undeclared outer names when keepFreeVariables is set.
int CodeGenerator::WriteFunctionOfVariable(std::u16string_view name, const SymScalar& body, const SymScalar& variable,
                                           CodeBuffer& buffer, bool keepFreeVariables)
{
    parameterIndent = u"     ";
    SymScalarList results;
    SymScalarList parameter;
    SymScalarList others;
    SymScalarList intermediates;
    SymScalarList expressions;
    expressions.AppendCopy(body);
    // For f(x) = x consolidation would leave x out of the parameters, as it is the expression
    // itself, so this case builds the list directly.
    if (body.Equals(variable)) {
        parameter.AppendCopy(body);
        WriteFunctionHead(name, results, parameter, intermediates, buffer);
    } else {
        SymScalarList all;
        ConsolidateVariables(expressions, all, intermediates);
        for (const SymScalar& p : Items(all)) {
            // With body a*x and variable x, x becomes the parameter and a goes to others. With
            // keepFreeVariables a goes to neither list and is written as a free name.
            if (p.Equals(variable))
                parameter.AppendCopy(p);
            else if (!keepFreeVariables)
                others.AppendCopy(p);
        }
        // Results are declared as locals by the head. With keepFreeVariables a body that is just
        // a, with parameter x, must not be declared, or the local would hide the outer a.
        for (const SymScalar& e : Items(expressions))
            if (!keepFreeVariables || !e->IsPlainVariable())
                results.AppendCopy(e);
        if (parameter.IsEmpty()) {
            // The function's argument does not occur in its body; it is
            // still the function's parameter.
            parameter.AppendCopy(variable);
        }
        WriteFunctionHead(name, results, parameter, intermediates, buffer);
    }
    // Must follow the head, which opens the body these locals belong to.
    WriteDeclarations(others, buffer);
    const SymScalar s = *expressions.FrontItem();
    // The same order as in WriteScalarProcedureCollecting: declared through the results, then
    // written last as a statement.
    if (IsIntermediate(s))
        intermediates.AppendCopy(s);
    WriteStatements(intermediates, buffer);
    WriteReturnScalar(name, s, buffer);
    return 0;
}

// ---------------------------------------------------------------------------
// Framing operations

std::u16string CodeGenerator::ListText(const SymScalarList& list) const
{
    // The brackets come from virtual operations. A list of a and b gives [a, b] by default, and an
    // empty list gives the brackets alone.
    std::u16string s(1, ListOpenChar());
    bool first = true;
    for (const SymScalar& e : Items(list)) {
        if (!first)
            s += u", ";
        first = false;
        s += e.ToLinearText(15);
    }
    s += ListCloseChar();
    return s;
}

// Wraps each component in a named variable, so that WriteStatements can write it as an assignment:
// name P gives P_x and P_y. The flag chooses between the virtual MakeResultVariable, which a
// language may adapt, and a plain intermediate.
void CodeGenerator::CollectVectorProcedure(std::u16string_view name, const SymVector& vector, bool resultVariables,
                                           SymScalarList& results, SymScalarList& parameters,
                                           SymScalarList& intermediates)
{
    parameterIndent = u"     ";
    const std::u16string n(name);
    const auto variable = [&](std::u16string_view suffix, const SymScalar& component) {
        return resultVariables ? MakeResultVariable(n + std::u16string(suffix), component)
                               : MakeIntermediate(n + std::u16string(suffix), component);
    };
    results.AppendCopy(variable(u"_x", vector.GetX()));
    results.AppendCopy(variable(u"_y", vector.GetY()));
    ConsolidateVariables(results, parameters, intermediates);
}

int CodeGenerator::WriteVectorProcedure(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer)
{
    SymScalarList results;
    SymScalarList parameters;
    SymScalarList intermediates;
    CollectVectorProcedure(name, vector, true, results, parameters, intermediates);
    WriteProcedureHead(name, results, parameters, intermediates, buffer);
    // Intermediates come before the results, because the component assignments may refer to them.
    WriteStatements(intermediates, buffer);
    WriteStatements(results, buffer);
    WriteProcedureTail(name, results, buffer);
    return 0;
}

int CodeGenerator::WriteScalarProcedure(std::u16string_view name, const SymScalar& scalar, CodeBuffer& buffer)
{
    SymScalarList parameters;
    return WriteScalarProcedureCollecting(name, scalar, parameters, buffer);
}

void CodeGenerator::WriteVectorAssignments(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer)
{
    const std::u16string n(name);
    WriteStatement(MakeResultVariable(n + u"_x", vector.GetX()), buffer);
    WriteStatement(MakeResultVariable(n + u"_y", vector.GetY()), buffer);
}

void CodeGenerator::WriteParameters(const SymScalarList& inputs, const SymScalarList& outputs, CodeBuffer& buffer)
{
    const auto in = Items(inputs);
    // isLast counts among the inputs alone; moreFollow tells the language that an output list was
    // given as well, so the last input need not end the parameter list.
    for (std::size_t i = 0; i < in.size(); ++i)
        WriteInParameter(in[i], buffer, i + 1 == in.size(), !outputs.IsEmpty());
    // An output that is also an input is already in the parameter list and would appear twice.
    // Filtering before the loop makes isLast fall on the last output really written.
    std::vector<SymScalar> out;
    for (const SymScalar& o : Items(outputs))
        if (!inputs.ContainsEqual(o))
            out.push_back(o);
    for (std::size_t i = 0; i < out.size(); ++i)
        WriteOutParameter(out[i], buffer, i + 1 == out.size());
}

void CodeGenerator::WriteDeclarations(const SymScalarList& list, CodeBuffer& buffer)
{
    // Compound expressions and null entries have no name to declare and are passed over, so
    // callers may hand in mixed result lists.
    for (const SymScalar& e : Items(list)) {
        if (IsIntermediate(e))
            DeclareIntermediate(e, buffer);
        else if (!e.IsNull() && e->IsPlainVariable())
            DeclareVariable(e, buffer);
    }
}

void CodeGenerator::WriteProcedureHead(std::u16string_view name, const SymScalarList& results,
                                       const SymScalarList& parameters, const SymScalarList& intermediates,
                                       CodeBuffer& buffer)
{
    // The list is closed by its last parameter; with no parameter to write
    // the name line closes it (outputs of the C family are parameters too).
    WriteProcedureName(name, buffer, NameLineClosed(parameters, results));
    WriteParameters(parameters, results, buffer);
    BeginProcedureBody(results, intermediates, buffer);
}

void CodeGenerator::WriteProcedureTail(std::u16string_view, const SymScalarList&, CodeBuffer&) {}

void CodeGenerator::WriteStatements(const SymScalarList& list, CodeBuffer& buffer)
{
    // A statement needs both a name and a definition, which only an intermediate has; other
    // entries are skipped silently.
    for (const SymScalar& e : Items(list))
        if (IsIntermediate(e))
            WriteStatement(e, buffer);
}

std::u16string CodeGenerator::ExpressionText(const SymScalar& scalar) { return scalar.ToLinearText(15); }
void CodeGenerator::DeclareVariable(const SymScalar&, CodeBuffer&) {}
void CodeGenerator::DeclareIntermediate(const SymScalar&, CodeBuffer&) {}
void CodeGenerator::WriteInParameter(const SymScalar&, CodeBuffer&, bool, bool) {}
void CodeGenerator::WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast)
{
    // By default an output is written like an input with nothing after it, so the last one may
    // close the list.
    WriteInParameter(node, buffer, isLast, false);
}
void CodeGenerator::WriteArrayOutParameter(std::u16string_view, CodeBuffer&) {}
void CodeGenerator::WriteProcedureName(std::u16string_view, CodeBuffer&, bool) {}

void CodeGenerator::BeginProcedureBody(const SymScalarList&, const SymScalarList& intermediates, CodeBuffer& buffer)
{
    // Results are not declared here, unlike in BeginFunctionBody, since a procedure may pass them
    // through its parameter list, where a second declaration would clash.
    WriteDeclarations(intermediates, buffer);
}

void CodeGenerator::WriteArrayProcedureHead(std::u16string_view name, std::u16string_view arrayName,
                                            const SymScalarList& results, const SymScalarList& parameters,
                                            const SymScalarList& intermediates, CodeBuffer& buffer)
{
    // The name line always stays open, even with no inputs, because the array parameter follows.
    WriteArrayProcedureName(name, buffer, false);
    WriteOpenParameters(parameters, buffer);
    WriteArrayOutParameter(arrayName, buffer);
    BeginArrayProcedureBody(results, intermediates, buffer);
}

void CodeGenerator::WriteFunctionName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    WriteProcedureName(name, buffer, noParameters);
}

void CodeGenerator::WriteArrayProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters)
{
    WriteProcedureName(name, buffer, noParameters);
}

void CodeGenerator::BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                                      CodeBuffer& buffer)
{
    // A function hands its value back, so a named result has to exist as a local before the
    // statements assign it.
    WriteDeclarations(results, buffer);
    WriteDeclarations(intermediates, buffer);
}

void CodeGenerator::BeginArrayProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                                            CodeBuffer& buffer)
{
    BeginFunctionBody(results, intermediates, buffer);
}

void CodeGenerator::WriteFunctionHead(std::u16string_view name, const SymScalarList& results,
                                      const SymScalarList& parameters, const SymScalarList& intermediates,
                                      CodeBuffer& buffer)
{
    // The name line is closed only if there are no parameters and at most one result; with two or
    // more results it stays open.
    WriteFunctionName(name, buffer, results.GetCount() <= 1 && parameters.IsEmpty());
    // An empty output list makes moreFollow false, so the last input can close the parameter list.
    SymScalarList none;
    WriteParameters(parameters, none, buffer);
    BeginFunctionBody(results, intermediates, buffer);
}

void CodeGenerator::WriteReturnVector(std::u16string_view, const SymVector&, CodeBuffer&) {}
void CodeGenerator::WriteReturnScalar(std::u16string_view, const SymScalar&, CodeBuffer&) {}
bool CodeGenerator::HasOutputParameters() const { return false; }

// ---------------------------------------------------------------------------
// Expression operations

char16_t CodeGenerator::ListOpenChar() const { return u'['; }
char16_t CodeGenerator::ListCloseChar() const { return u']'; }
std::u16string CodeGenerator::ListEndText() const { return u")"; }
std::u16string CodeGenerator::AssignOperator() const { return u"="; }
std::u16string CodeGenerator::PiText() const { return u"3.1415926535897932"; }
std::u16string CodeGenerator::OrOperator() const { return u"||"; }
std::u16string CodeGenerator::AndOperator() const { return u"&&"; }
std::u16string CodeGenerator::NotOperator() const { return u"!"; }
std::u16string CodeGenerator::EqualityOperator() const { return u"=="; }
std::u16string CodeGenerator::Atan2Name() const { return u"atan2"; }
std::u16string CodeGenerator::PowName() const { return u"pow"; }
std::u16string CodeGenerator::AbsName() const { return u"abs"; }

std::u16string CodeGenerator::ConditionalText(std::u16string_view condition, std::u16string_view value) const
{
    // Ends in an open colon on purpose: x>0 with value a gives x>0?a: and the caller must append
    // the next branch or a final value.
    return std::u16string(condition) + u"?" + std::u16string(value) + u":";
}

// Writes a condition that holds when the node's value meets truth: above zero, equal to 1 or equal
// to 0. Each result is parenthesised, so it can be joined to others without regard to precedence.
std::u16string CodeGenerator::ConditionText(const RValue& node, Truth truth) const
{
    std::u16string holds;
    switch (node.GetTypeId()) {
    case NodeType::Equal: {
        const auto& e = static_cast<const EqualRValue&>(node);
        holds = u"(" + e.First()->ToGeneratorText(*this) + EqualityOperator() + e.Second()->ToGeneratorText(*this) +
                u")";
        break;
    }
    case NodeType::Inequality: {
        const auto& e = static_cast<const InequalityRValue&>(node);
        holds = u"(" + e.First()->ToGeneratorText(*this) + e.GetAsciiSymbolText() +
                e.Second()->ToGeneratorText(*this) + u")";
        break;
    }
    case NodeType::LogicalAnd:
    case NodeType::LogicalOr: {
        const auto& c = static_cast<const LogicalConnectiveRValue&>(node);
        const std::u16string word = node.GetTypeId() == NodeType::LogicalAnd ? AndOperator() : OrOperator();
        // Operands are asked for as One, so a plain number beside a relation is compared with 1:
        // a<b and v give ((a<b) && (v==1)).
        holds = u"(" + ConditionText(*c.First(), Truth::One) + u" " + word + u" " +
                ConditionText(*c.Second(), Truth::One) + u")";
        break;
    }
    case NodeType::LogicalNot:
        // A negation holds when its operand is 0, so a plain v gives (v==0). If the caller itself
        // asks for Zero, the return at the end negates once more: (! (v==0)).
        holds = ConditionText(*static_cast<const LogicalNotRValue&>(node).Operand(), Truth::Zero);
        break;
    default: {
        // Any other value: compared as the rule says.
        const std::u16string value = node.ToGeneratorText(*this);
        // These cases return at once, because the comparison already takes truth into account;
        // falling through to the end would negate the Zero case a second time.
        switch (truth) {
        case Truth::Positive:
            return u"(" + value + u">0)";
        case Truth::One:
            return u"(" + value + EqualityOperator() + u"1)";
        case Truth::Zero:
            return u"(" + value + EqualityOperator() + u"0)";
        }
        return value;
    }
    }
    // A relation or connective is worth 1 or 0, so it holds as itself for
    // Positive and One, and negated for Zero.
    return truth == Truth::Zero ? u"(" + NotOperator() + u" " + holds + u")" : holds;
}

std::u16string CodeGenerator::TruthNumberText(std::u16string_view condition) const
{
    // The reverse of ConditionText: a condition becomes a number for use in arithmetic. The values
    // are written as 1.0 and 0.0 so that C does not fall into integer division, where 1/2 is 0.
    return u"(" + std::u16string(condition) + u" ? 1.0 : 0.0)";
}

std::u16string CodeGenerator::UnaryFunctionName(const UnaryRValue& node) const { return node.GetCName(); }

// In parentheses: the conditional binds more loosely than any operator it may stand beside.
std::u16string CodeGenerator::IfZeroText(std::u16string_view value, std::u16string_view ifZero,
                                         std::u16string_view otherwise) const
{
    // Values within 1.0e-7 of zero count as zero. For x, 1 and sin(x)/x this gives (abs(x)<1.0e-7
    // ? 1 : sin(x)/x), and since only the chosen branch is evaluated, the quotient is never
    // computed at x = 0.
    return u"(" + AbsName() + u"(" + std::u16string(value) + u")<1.0e-7 ? " + std::u16string(ifZero) + u" : " +
           std::u16string(otherwise) + u")";
}

bool CodeGenerator::HasInverseHyperbolic() const { return false; }
bool CodeGenerator::HasHyperbolic() const { return true; }
bool CodeGenerator::HasInverseTrig() const { return true; }

std::u16string CodeGenerator::SignumText(std::u16string_view value) const
{
    // Zero counts as positive, so the result is never 0. The value is inserted without parentheses
    // and must bind more tightly than the less-than sign.
    return u"(" + std::u16string(value) + u"<0?-1:1" + u")";
}

// The default for a language without helper functions: sums, integrals and function calls fall
// back to the node's own text. CCodeGenerator overrides all three.
std::u16string CodeGenerator::SumText(const RValue& node) const { return node.ToOwnText(4); }
std::u16string CodeGenerator::IntegralText(const RValue& node) const { return node.ToOwnText(4); }
std::u16string CodeGenerator::FunctionCallText(const RValue& node) const { return node.ToOwnText(4); }

std::u16string CodeGenerator::Atan2Text(std::u16string_view y, std::u16string_view x) const
{
    return Atan2Name() + u"(" + std::u16string(y) + u"," + std::u16string(x) + u")";
}

std::u16string CodeGenerator::PowerText(std::u16string_view base, std::u16string_view exponent) const
{
    return PowName() + u"(" + std::u16string(base) + u"," + std::u16string(exponent) + u")";
}

std::u16string CodeGenerator::PiecewiseText(const PiecewiseRValue& node) const
{
    std::u16string s = u"(";
    const auto& pieces = node.Operands();
    for (const SymScalar& piece : pieces)
        s += piece->ToGeneratorText(*this);
    // When the last operand is a Piece, no default value closes the chain, so 0 is added for the
    // case where no condition holds. Any other last operand is itself that default.
    if (!pieces.empty() && pieces.back().GetTypeId() == NodeType::Piece)
        s += u"0";
    s += u")";
    return s;
}

std::u16string CodeGenerator::IdentifierText(std::u16string_view name) const
{
    return LegalIdentifier(name, IdentifierRulesFor(IdentifierFamily::C));
}

SymScalar CodeGenerator::MakeResultVariable(std::u16string_view name, const SymScalar& definition) const
{
    // An override must still return an intermediate variable, because WriteStatements passes over
    // anything else and the assignment would be lost.
    return MakeIntermediate(name, definition);
}

bool CodeGenerator::NameLineClosed(const SymScalarList& parameters, const SymScalarList& results) const
{
    // With no inputs and two results, a language with output parameters keeps the line open for
    // them; one without closes it at once, as nothing else will be written there.
    return parameters.IsEmpty() && (results.IsEmpty() || !HasOutputParameters());
}
