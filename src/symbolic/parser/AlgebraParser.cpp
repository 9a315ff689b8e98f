/*
 * Turns text in the linear syntax into an expression and builds the nodes for calls by name. Parse
 * resets the error state, then ParseValue runs the grammar, treats a suitable top-level equation
 * as a function definition, and simplifies last if asked. Failures go through Fail, which records
 * code and message on the parser and returns an error node. BuildFunctionApplication asks
 * CallRefusal before it builds anything, so the builders work on argument counts that have already
 * been checked.
 */
#include "symbolic/parser/AlgebraParser.h"

#include <optional>
#include <string>
#include <vector>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/core/WideString.h"
#include "symbolic/parser/AlgebraParserActions.h"
#include "symbolic/parser/AlgebraParserValues.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/ExpandRValue.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SolveRValue.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

namespace {

// Text options of the "otherwise" test: 15 significant digits.
constexpr int kConditionTextOptions = 15;

// The arguments of a call: the elements of a list node, or the one scalar.
struct CallArguments {
    std::vector<SymScalar> elements;

    // A list node is opened into its elements and anything else counts as one argument, so the
    // rest of the code need not care how the arguments were passed.
    explicit CallArguments(const SymScalar& arguments)
    {
        if (auto* list = dynamic_cast<const ListRValue*>(arguments.GetNode())) {
            elements = list->Operands();
            isList = true;
        } else {
            elements.push_back(arguments);
        }
    }
    // Element n (1-based); none when the call has fewer.
    std::optional<SymScalar> At(std::size_t n) const
    {
        // The lower bound matters as much as the upper one: for n = 0 the unsigned n - 1 would
        // wrap round to a huge index.
        return n >= 1 && n <= elements.size() ? std::optional<SymScalar>(elements[n - 1]) : std::nullopt;
    }
    // The first argument, or the whole (empty) list.
    SymScalar First(const SymScalar& whole) const { return elements.empty() ? whole : elements.front(); }
    // The second argument, or the integer 0.
    SymScalar Second() const { return elements.size() >= 2 ? elements[1] : SymScalar(); }
    std::size_t Count() const { return elements.size(); }

    // Set only when the constructor opened a list node. It tells a list of one element from a bare
    // scalar, since Count() is 1 for both.
    bool isList = false;
};

SymScalar Node(RValue* node)
{
    return SymScalar(node);
}

// {value, condition} pairs into pieces; "otherwise" as condition makes the
// closing piece. Null when an argument cannot be a piece.
SymScalar BuildPiecewise(const CallArguments& args)
{
    // The null scalar returned here and below ends up as an empty expression in
    // BuildFunctionApplication.
    if (!args.isList || args.Count() < 2) {
        return SymScalar(nullptr);
    }
    NaryRValue::OperandList pieces;
    for (const SymScalar& element : args.elements) {
        auto* pair = dynamic_cast<const ListRValue*>(element.GetNode());
        // An element that is no list, or a list with a single part, is passed over without
        // refusing the whole call; an empty list is refused by the size test further down.
        if (!pair) {
            continue;
        }
        const auto& parts = pair->Operands();
        if (parts.size() == 1) {
            continue;
        }
        // The size is tested before parts[0] is read. The value has to come first: {x, x < 0} can
        // become a piece, while {x < 0, x} is refused because its first part is a condition.
        if (parts.size() != 2 || parts[0]->IsCondition()) {
            return SymScalar(nullptr);
        }
        if (parts[1]->IsCondition()) {
            pieces.push_back(Node(new PieceRValue(parts[0], parts[1])));
        } else if (parts[1].ToLinearText(kConditionTextOptions) == u"otherwise") {
            pieces.push_back(Node(new OtherwiseRValue(parts[0])));
        } else {
            return SymScalar(nullptr);
        }
    }
    return Node(new PiecewiseRValue(std::move(pieces)));
}

// Calls that take elements by position; null when an element is missing.
SymScalar BuildAlgebraCall(AlgebraFunction function, const CallArguments& args, const SymScalar& first)
{
    // Fetched once for all cases; a missing element is nullopt, so a case has to make sure of it,
    // by a test or by the count, before dereferencing.
    auto e1 = args.At(1), e2 = args.At(2), e3 = args.At(3), e4 = args.At(4);
    switch (function) {
        case AlgebraFunction::Expand: return Node(new ExpandRValue(first));
        case AlgebraFunction::Simplify: return Node(new SimplifyRValue(first));
        // Second() gives a value even when the element is missing, so no test is needed here;
        // CallRefusal has already held the call to two arguments.
        case AlgebraFunction::Diff: return Node(new DerivativeRValue(first, args.Second()));
        case AlgebraFunction::Gcd: return e1 && e2 ? Node(new GCDRValue(*e1, *e2)) : SymScalar(nullptr);
        case AlgebraFunction::Implicitize:
            return e1 && e2 && e3 ? Node(new ImplicitizeRValue(*e1, *e2, *e3)) : SymScalar(nullptr);
        case AlgebraFunction::Solve:
            return e1 && e2 ? Node(new SolveRValue(*e1, *e2, SCReal::ConstructFromInt(1))) : SymScalar(nullptr);
        case AlgebraFunction::Piecewise: return BuildPiecewise(args);
        case AlgebraFunction::Integrate:
            if (args.Count() == 2 || args.Count() == 3) {
                return Node(new IndefiniteIntegralRValue(*e1, *e2));
            }
            return args.Count() == 4 ? Node(new IntegralRValue(*e1, *e2, *e3, *e4)) : SymScalar(nullptr);
        case AlgebraFunction::Sum:
            // sum(f, k = a, b): the index and its start are written as an equation.
            if (args.Count() != 3 || (*e2)->GetTypeId() != NodeType::Equal) {
                return SymScalar(nullptr);
            }
            // The equation is taken apart: for sum(k, k = 1, 5) the node receives k, k, 1 and 5.
            return Node(new UnevaluatedSumRValue(*e1, (*e2)->GetFirstOperand(), (*e2)->GetSecondOperand(), *e3));
        default: return SymScalar(nullptr);
    }
}

SymScalar BuildBuiltIn(AlgebraFunction function, const CallArguments& args, const SymScalar& whole)
{
    // An empty list has no front element, so the list node itself then serves as the first
    // argument.
    const SymScalar first = args.First(whole);
    switch (function) {
        case AlgebraFunction::Cos: return SymCos(first, false);
        case AlgebraFunction::Sin: return SymSin(first, false);
        case AlgebraFunction::Tan: return SymTan(first, false);
        case AlgebraFunction::ArcCos: return SymACos(first);
        case AlgebraFunction::ArcSin: return SymASin(first);
        // The count picks the function: one argument gives SymATan, two give SymATan2 with the
        // arguments in the order written.
        case AlgebraFunction::ArcTan: return args.Count() >= 2 ? SymATan2(first, args.Second()) : SymATan(first);
        case AlgebraFunction::Sqrt: return SymSqrt(first);
        case AlgebraFunction::Cosh: return SymCosh(first);
        case AlgebraFunction::Sinh: return SymSinh(first);
        case AlgebraFunction::Tanh: return SymTanh(first);
        case AlgebraFunction::ArcCosh: return SymACosh(first);
        case AlgebraFunction::ArcSinh: return SymASinh(first);
        case AlgebraFunction::ArcTanh: return SymATanh(first);
        case AlgebraFunction::Abs: return SymAbs(first);
        case AlgebraFunction::Signum: return SymSignum(first);
        case AlgebraFunction::Exp: return SymExp(first);
        case AlgebraFunction::Log: return SymLog(first);
        default: return BuildAlgebraCall(function, args, first);
    }
}

// The argument counts a built-in accepts, as a sentence part ("1 or 2");
// empty for the functions that take any count (piecewise).
std::u16string_view AcceptedCounts(AlgebraFunction function)
{
    // Puts into words the rule that AcceptsCount tests, so the two switches must change together;
    // otherwise a refusal would name counts that the test does not use.
    switch (function) {
        case AlgebraFunction::None:
        case AlgebraFunction::Piecewise: return {};
        case AlgebraFunction::ArcTan: return u"1 or 2";
        case AlgebraFunction::Gcd:
        case AlgebraFunction::Diff:
        case AlgebraFunction::Solve: return u"2";
        case AlgebraFunction::Implicitize:
        case AlgebraFunction::Sum: return u"3";
        case AlgebraFunction::Integrate: return u"2 or 4";
        default: return u"1";
    }
}

// A function without a case of its own falls to the default and is held to exactly one argument,
// so a new function with more arguments needs a case here and in AcceptedCounts.
bool AcceptsCount(AlgebraFunction function, std::size_t count)
{
    switch (function) {
        case AlgebraFunction::None:
        case AlgebraFunction::Piecewise: return true;
        case AlgebraFunction::ArcTan: return count == 1 || count == 2;
        case AlgebraFunction::Gcd:
        case AlgebraFunction::Diff:
        case AlgebraFunction::Solve: return count == 2;
        case AlgebraFunction::Implicitize:
        case AlgebraFunction::Sum: return count == 3;
        case AlgebraFunction::Integrate: return count == 2 || count == 4;
        default: return count == 1;
    }
}

// The variable a call binds (differentiation, integration, summation and
// solving variables), when it has one.
std::optional<SymScalar> BoundVariable(AlgebraFunction function, const CallArguments& args)
{
    switch (function) {
        case AlgebraFunction::Diff:
        case AlgebraFunction::Solve:
        // These three carry the variable as their second argument: differentiating x^2 by x gives
        // x here.
        case AlgebraFunction::Integrate: return args.At(2);
        case AlgebraFunction::Sum: {
            const std::optional<SymScalar> start = args.At(2);
            if (!start || (*start)->GetTypeId() != NodeType::Equal) {
                // A second argument that is no equation is handed back as it stands; CallRefusal
                // looks for that case itself and words it as a missing index.
                return start;
            }
            return (*start)->GetFirstOperand();
        }
        default: return std::nullopt;
    }
}

std::u16string CountText(std::size_t count)
{
    return wide_string_detail::FromUtf8(std::to_string(count));
}

}  // namespace

// Gives the message for a call that must not be built, or empty text when there is no objection.
// Unknown names and arguments that are not scalar also give empty text, because
// BuildFunctionApplication decides about those itself.
std::u16string AlgebraParser::CallRefusal(std::u16string_view name, const SymExpression& arguments)
{
    const AlgebraFunction function = AlgebraFunctionNumber(name);
    if (function == AlgebraFunction::None || arguments.GetKind() != SymExpressionKind::Scalar) {
        return {};
    }
    const SymScalar whole = arguments.AsSymScalar();
    const CallArguments args(whole);
    // Counts come first because the checks below rely on them. A Gcd call with three arguments
    // ends in "takes 2, not 3".
    if (!AcceptsCount(function, args.Count())) {
        return u"AlgebraParser0002e: Wrong number of arguments: " + std::u16string(name) + u" takes " +
               std::u16string(AcceptedCounts(function)) + u", not " + CountText(args.Count());
    }
    if (const std::optional<SymScalar> variable = BoundVariable(function, args)) {
        // The count check has passed, so At(2) holds a value. This test has to precede the next
        // one: in sum(k, k, 5) the second argument is a plain variable and would pass as bindable
        // although it gives no start.
        if (function == AlgebraFunction::Sum && (*args.At(2))->GetTypeId() != NodeType::Equal) {
            return u"AlgebraParser0003e: Not an index: the second argument of sum must be index=start";
        }
        // Binding needs a plain variable node, so differentiating by 3 or by x + 1 is refused.
        if (variable->GetTypeId() != NodeType::Variable) {
            return u"AlgebraParser0003e: Not a variable: " + std::u16string(name) + u" cannot bind " +
                   variable->ToLinearText(kConditionTextOptions);
        }
    }
    return {};
}

AlgebraParser::AlgebraParser(bool allowUndefinedFunctions) : allowUndefinedFunctions_(allowUndefinedFunctions) {}

SymExpression AlgebraParser::Parse(std::u16string_view text, bool simplify)
{
    // ParseValue reads the code after ApplyFunctionDefinition to detect a failure; one left over
    // from an earlier text would make a good definition return early, unsimplified.
    lastErrorCode_ = 0;
    lastErrorMessage_.clear();
    // Building or simplifying the value may find it too large (an expansion
    // past the term cap); that is a failure of this text like any other.
    try {
        // Simplification runs after RunAlgebraGrammar has returned, beyond the reach of its catch
        // clauses, so the try has to enclose all of ParseValue.
        return ParseValue(text, simplify);
    } catch (const AlgebraException&) {
        return Fail(ErrorResultTooLarge, u"AlgebraParser0001e: Result too large to compute");
    }
}

SymExpression AlgebraParser::ParseValue(std::u16string_view text, bool simplify)
{
    AlgebraParserActions actions(*this);
    auto outcome = RunAlgebraGrammar(text, tables_, actions);
    if (outcome.code != 0) {
        return Fail(outcome.code, wide_string_detail::FromUtf8(outcome.message));
    }
    // A run that reduced nothing has no value; it becomes an empty expression and is dealt with by
    // the IsEmpty test below.
    SymExpression value = outcome.value ? outcome.value->Expression() : SymExpression();
    // Only an equation that is the whole input can define a function; one nested inside another
    // expression is left alone.
    if (value.GetKind() == SymExpressionKind::Scalar && value.AsSymScalar().GetTypeId() == NodeType::Equal) {
        value = ApplyFunctionDefinition(value);
        // An unchanged equation and a finished definition leave the code at 0. A nonzero code
        // means the value is the error node from Fail, which is returned without simplification.
        if (lastErrorCode_ != 0) {
            return value;
        }
    }
    if (value.IsEmpty()) {
        // This error node is made without Fail, so no message is recorded for it.
        return SymExpression(SymScalar(RVError::ConstructWithCode(0)));
    }
    // Simplifying comes last so that the definition is matched against the equation as it was
    // written.
    return simplify ? value.GetObject()->SimplifiedExpression() : value;
}

// The code is kept twice, on the parser and in the returned error node, so a failure can be
// recognised from either.
SymExpression AlgebraParser::Fail(std::int32_t code, std::u16string message)
{
    lastErrorCode_ = code;
    lastErrorMessage_ = std::move(message);
    return SymExpression(SymScalar(RVError::ConstructWithCode(code)));
}

// f(x) = body with f a generic function and x a variable defines f.
SymExpression AlgebraParser::ApplyFunctionDefinition(const SymExpression& equation)
{
    const SymScalar relation = equation.AsSymScalar();
    const SymScalar head = relation->GetFirstOperand();
    auto* application = dynamic_cast<const FunctionApplication*>(head.GetNode());
    // The null test protects the GetKind call after it. Equations such as y = x + 1 or f(2) = 3
    // fail one of these tests and stay ordinary equations.
    if (!application || application->GetFunction().IsNull() ||
        application->GetFunction()->GetKind() != SymBaseFunction::GenericKind ||
        application->Operand().GetTypeId() != NodeType::Variable) {
        return equation;
    }
    SymScalar argument = application->Operand();
    argument.MakeUnique();
    const SymFunction generic = application->GetFunction();
    // For f(x) = x^2 the body is x^2 with x as its parameter.
    const SymFunction body = SymFunctionBody::ConstructParts(relation->GetSecondOperand(), argument);
    // A body that applies f itself would make f recurse without end.
    if (generic->SetDefinition(body) == 0) {
        return Fail(SSErrorYaccInvalidTable, wide_string_detail::FromUtf8(SSFormatMessage(SSErrorYaccInvalidTable)));
    }
    // SetDefinition has already changed the function at this point; the node only reports it,
    // pairing f and its body, both applied to the same argument.
    return SymExpression(SymScalar(new FunctionDefinition(FunctionApplication::Construct(generic, argument),
                                                          FunctionApplication::Construct(body, argument))));
}

SymExpression AlgebraParser::BuildFunctionApplication(std::u16string_view name, const SymExpression& arguments) const
{
    // Arguments that are not a scalar are handed back untouched, without the name being applied.
    if (arguments.GetKind() != SymExpressionKind::Scalar) {
        return arguments;
    }
    // The message is dropped here; a caller that wants to report it has to call CallRefusal with
    // the same name and arguments.
    if (!CallRefusal(name, arguments).empty()) {
        return SymExpression();
    }
    const SymScalar whole = arguments.AsSymScalar();
    const CallArguments args(whole);
    const AlgebraFunction function = AlgebraFunctionNumber(name);
    if (function == AlgebraFunction::None) {
        // CallRefusal has no message for an unknown name, so with undefined functions switched off
        // the empty expression is the only sign of refusal.
        if (!allowUndefinedFunctions_) {
            return SymExpression();
        }
        const SymFunction shape = MakeDefaultBumpShape(name, 0, SCReal(-6.0), SCReal(6.0), SCReal(0.0), SCReal(5.0));
        const SymFunction generic = SymGenericFunction::ConstructNamed(SCName::ConstructText(name), shape, false);
        return SymExpression(FunctionApplication::Construct(generic, args.First(whole)));
    }
    SymScalar built = BuildBuiltIn(function, args, whole);
    // A null scalar from the builders is turned into the same empty expression as a refused call,
    // so callers have one failure result to test for.
    return built.IsNull() ? SymExpression() : SymExpression(built);
}
