// AlgebraParser: typed text to expression values, error nodes with the
// runtime's codes, function definitions.
#include "symbolic/parser/AlgebraParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/parser/AlgebraParserValues.h"

#include "symbolic/nodes/SymFunction.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

// Checks what the parser builds from typed text, by comparing it with expressions put together
// from the Sym builders or by looking at node types. ParseScalar is the common path: it parses
// without simplifying, expects success and returns the scalar. Tests of failures call the parser
// directly and read the last error code and message, which the next parse replaces. The last part
// generates random sums, keeping the text and the expected expression in step, and requires both
// to agree in structure, printed form and cached value.
std::string Utf8(std::u16string_view text)
{
    return wide_string_detail::ToUtf8(text);
}

// Each call makes a variable node of its own. It can still be compared with a parsed one, because
// Equals is used rather than the identity of nodes.
SymScalar Var(const char16_t* name)
{
    return SymScalar::ConstructVariableText(name, SCReal::ConstructFromInt(0));
}

SymScalar Int(int n)
{
    return SymScalar::ConstructInt(n);
}

class AlgebraParserTest : public ::testing::Test {
protected:
    SymScalar ParseScalar(std::u16string_view text)
    {
        // The second argument turns simplification off, so the result shows what the grammar and
        // the builders make of the text.
        SymExpression value = parser_.Parse(text, false);
        // These are EXPECT checks because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_EQ(parser_.GetLastErrorCode(), 0) << Utf8(text) << ": " << Utf8(parser_.GetLastErrorMessage());
        EXPECT_EQ(value.GetKind(), SymExpressionKind::Scalar) << Utf8(text);
        return value.AsSymScalar();
    }

    // Reused for all the parses of a test, so its last error is that of the latest call.
    AlgebraParser parser_;
};

TEST_F(AlgebraParserTest, FailuresGiveAnErrorNodeWithTheirCode)
{
    struct Case {
        const char16_t* text;
        int code;
    };
    // The codes fall into three groups: 16 for text the grammar rejects, 13 for calls that are
    // well formed but refused, such as integrate without a variable, and 5 for a character that
    // starts no token.
    const Case cases[] = {
        {u"", 16},        {u"2x", 16},      {u"2^-1", 16},     {u"a=b=d", 16},         {u"f(x", 16},
        {u";", 16},       {u"(1,2)+3", 16}, {u"{1,2}+1", 16},  {u"x[n+1]", 16},        {u"(a,b,c)", 16},
        {u"f()", 13},     {u"sin'(t)", 13}, {u"integrate(x^2)", 13}, {u"sum(k, k, n)", 13}, {u"gcd(x)", 13},
        {u"a\rb", 5},     {u"!", 5},
    };
    for (const Case& c : cases) {
        SymExpression value = parser_.Parse(c.text, false);
        EXPECT_EQ(parser_.GetLastErrorCode(), c.code) << Utf8(c.text);
        EXPECT_FALSE(parser_.GetLastErrorMessage().empty()) << Utf8(c.text);
        // A failed parse still returns a scalar. Its node carries the code, which must match the
        // one the parser reports.
        auto* error = dynamic_cast<const RVError*>(value.AsSymScalar().GetNode());
        ASSERT_NE(error, nullptr) << Utf8(c.text);
        EXPECT_EQ(error->GetCode(), c.code) << Utf8(c.text);
    }
    parser_.Parse(u"!", false);
    EXPECT_EQ(parser_.GetLastErrorMessage(), u"SSLex0105e: Invalid token, Line 1, Offset 1, !");
    // A later success clears the last error.
    parser_.Parse(u"x", false);
    // The parse before this line succeeded after a failure, so a code left over from "!" would
    // show here.
    EXPECT_EQ(parser_.GetLastErrorCode(), 0);
    EXPECT_TRUE(parser_.GetLastErrorMessage().empty());
}

TEST_F(AlgebraParserTest, ArithmeticFollowsPrecedenceAndAssociativity)
{
    SymScalar x = Var(u"x");
    // The power binds first: the result is -(x^2), not (-x)^2.
    EXPECT_TRUE(ParseScalar(u"-x^2").Equals(SymNegate(SymPower(x, Int(2)))));
    EXPECT_TRUE(ParseScalar(u"2*-3").Equals(SymMultiply(Int(2), SymNegate(Int(3)))));
    // Powers group from the right, so this is 2^(3^2) and not (2^3)^2.
    EXPECT_TRUE(ParseScalar(u"2^3^2").Equals(SymPower(Int(2), SymPower(Int(3), Int(2)))));
    // Differences and quotients are collected into one sum or product.
    EXPECT_TRUE(ParseScalar(u"a-b-c").Equals(SymAdd(SymAdd(Var(u"a"), SymNegate(Var(u"b"))), SymNegate(Var(u"c")))));
    // A division multiplies by the power -1 of the divisor, so a/b/c is a * b^-1 * c^-1.
    EXPECT_TRUE(ParseScalar(u"a/b/c").Equals(SymMultiply(SymMultiply(Var(u"a"), SymPower(Var(u"b"), Int(-1))),
                                                         SymPower(Var(u"c"), Int(-1)))));
    // With two arguments arctan becomes the two-argument function, and the order y, x is kept.
    EXPECT_TRUE(ParseScalar(u"arctan(y, x)").Equals(SymATan2(Var(u"y"), x)));
    EXPECT_TRUE(ParseScalar(u"sin\uF005(x)").Equals(SymASin(x)));
    EXPECT_TRUE(ParseScalar(u"\u221A(x)").Equals(SymSqrt(x)));
    // The character for e gives exp(1) rather than a node type of its own.
    EXPECT_TRUE(ParseScalar(u"\uF03F").Equals(SymExp(Int(1))));
}

TEST_F(AlgebraParserTest, NumbersNamesAndSubscripts)
{
    struct Case {
        const char16_t* text;
        int type;
    };
    // The spelling decides the type. A point, an exponent or extra leading zeros make a real,
    // while a plain 0 and the thirty-digit number stay integers. Of the spellings of pi, the one
    // in capitals is an ordinary variable.
    const Case cases[] = {
        {u"0", NodeType::Integer},    {u"0.5", NodeType::Real}, {u".5", NodeType::Real},
        {u"1.", NodeType::Real},      {u"1e3", NodeType::Real}, {u"007", NodeType::Real},
        {u"123456789012345678901234567890", NodeType::Integer},
        {u"pi", NodeType::Pi},        {u"Pi", NodeType::Pi},    {u"\u03C0", NodeType::Pi},
        {u"PI", NodeType::Variable},  {u"x_1", NodeType::Variable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseScalar(c.text).GetTypeId(), c.type) << Utf8(c.text);
    }
    // x_1 and x[1] are one variable, which prints as x_1.
    SymScalar underscore = ParseScalar(u"x_1");
    EXPECT_TRUE(underscore.Equals(ParseScalar(u"x[1]")));
    EXPECT_EQ(underscore.ToLinearText(), u"x_1");
    // A bracketed subscript is the linear text of what is inside.
    SymScalar subscripted = ParseScalar(u"x[12]");
    auto* indexed = dynamic_cast<const RVVariable*>(subscripted.GetNode());
    ASSERT_NE(indexed, nullptr);
    std::u16string name, subscript;
    // Splits the stored name into its two parts; it must report success before the two strings
    // mean anything.
    ASSERT_TRUE(indexed->Name().Get().SplitSubscript(name, subscript));
    EXPECT_EQ(name, u"x");
    EXPECT_EQ(subscript, u"12");
}

TEST_F(AlgebraParserTest, LogicListsAndAlgebraCalls)
{
    SymScalar chain = ParseScalar(u"x < y < z");
    // A chained comparison has no node type of its own: it is the conjunction of x < y and y < z.
    EXPECT_EQ(chain.GetTypeId(), NodeType::LogicalAnd);
    SymScalar mixed = ParseScalar(u"not x = 1 and y > 0");
    ASSERT_EQ(mixed.GetTypeId(), NodeType::LogicalAnd);
    // "not" binds tighter than "and", so it covers only x = 1, and y > 0 remains the second
    // operand as it is.
    EXPECT_EQ(mixed->GetFirstOperand().GetTypeId(), NodeType::LogicalNot);
    EXPECT_EQ(mixed->GetSecondOperand().GetTypeId(), NodeType::Inequality);

    // The scalar is held in a local variable because the pointer taken from it below refers to its
    // node and is only valid while that node lives.
    SymScalar emptyList = ParseScalar(u"{}");
    auto* empty = dynamic_cast<const ListRValue*>(emptyList.GetNode());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Operands().empty());
    SymScalar listed = ParseScalar(u"{x < 1, y}");
    auto* list = dynamic_cast<const ListRValue*>(listed.GetNode());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Operands().size(), 2U);
    // A comparison inside a list stays a condition and is not turned into a number.
    EXPECT_TRUE(list->Operands()[0]->IsCondition());

    struct Case {
        const char16_t* text;
        int type;
    };
    // The number of arguments can choose the node: integrate with two gives an indefinite
    // integral, with four a definite one. g(2) = 4 remains an equation, whereas f(x) = x^2, with a
    // variable as the argument, defines a function.
    const Case calls[] = {
        {u"solve(x^2 = 1, x)", NodeType::Solve},
        {u"integrate(x^2, x)", NodeType::IndefiniteIntegral},
        {u"integrate(x^2, x, 0, 1)", NodeType::Integral},
        {u"sum(k^2, k = 1, n)", NodeType::UnevaluatedSum},
        {u"piecewise({-x, x < 0}, {x, otherwise})", NodeType::Piecewise},
        {u"expand((x+1)^2)", NodeType::Expand},
        {u"gcd(x^2, x)", NodeType::GCD},
        {u"g(2) = 4", NodeType::Equal},
    };
    for (const Case& c : calls) {
        EXPECT_EQ(ParseScalar(c.text).GetTypeId(), c.type) << Utf8(c.text);
    }
    // Each braced pair of value and condition counts as one operand, hence 2 and not 4.
    EXPECT_EQ(ParseScalar(u"piecewise({-x, x < 0}, {x, otherwise})")->GetOperandCount(), 2);
}

TEST_F(AlgebraParserTest, UnknownNamesBecomeGenericFunctionsWhenAllowed)
{
    SymScalar applied = ParseScalar(u"f(x)");
    auto* application = dynamic_cast<const FunctionApplication*>(applied.GetNode());
    ASSERT_NE(application, nullptr);
    // A name the parser does not know is taken as a generic function, not as an error, because
    // parser_ is built with the default setting.
    EXPECT_EQ(application->GetFunction()->GetKind(), SymBaseFunction::GenericKind);
    EXPECT_EQ(application->GetFunction()->GetName().GetText(), u"f");

    SymScalar primed = ParseScalar(u"f'(t)");
    auto* derived = dynamic_cast<const FunctionApplication*>(primed.GetNode());
    ASSERT_NE(derived, nullptr);
    // The prime changes the function, not its argument: the derivative of f is applied to t.
    EXPECT_EQ(derived->GetFunction()->GetKind(), SymBaseFunction::DerivativeKind);
    EXPECT_TRUE(derived->Operand().Equals(Var(u"t")));

    // With false, unknown names are refused with code 13, while built-in functions such as sin
    // still work.
    AlgebraParser strict(false);
    strict.Parse(u"f(x)", false);
    EXPECT_EQ(strict.GetLastErrorCode(), 13);
    strict.Parse(u"sin(x)", false);
    EXPECT_EQ(strict.GetLastErrorCode(), 0);
}

TEST_F(AlgebraParserTest, EquationOfAGenericApplicationDefinesTheFunction)
{
    SymScalar definition = ParseScalar(u"f(x) = x^2");
    // The equation becomes a definition node whose left side is still the application f(x); its
    // function object is where the definition is found.
    ASSERT_EQ(definition.GetTypeId(), NodeType::FunctionDefinition);
    auto* head = dynamic_cast<const FunctionApplication*>(definition->GetFirstOperand().GetNode());
    ASSERT_NE(head, nullptr);
    auto* generic = dynamic_cast<const SymGenericFunction*>(head->GetFunction().Get());
    ASSERT_NE(generic, nullptr);
    // The definition has to be attached to the function itself, so that the function found through
    // the left side already knows its body.
    EXPECT_TRUE(generic->IsDefined());
    EXPECT_EQ(generic->GetDefinition()->GetKind(), SymBaseFunction::BodyKind);

    // A body that applies the function itself is refused.
    parser_.Parse(u"f(x) = f(x-1) + 1", false);
    EXPECT_EQ(parser_.GetLastErrorCode(), 13);
}

// Long operator chains end as values, and algebra that cannot complete while
// simplifying ends as an error node, like every other failure.
TEST_F(AlgebraParserTest, LongChainsAndOversizedResults)
{
    constexpr int kChain = 184;
    const SymScalar x = Var(u"x");
    const SymScalar minusOne = SymNegate(Int(1));
    struct Case {
        const char* what;
        std::u16string text;
        SymScalar expected;
    };
    // All the chains are built first and parsed in one loop at the end, each with an expression
    // made by the same number of builder calls.
    std::vector<Case> cases;
    {
        // x^x^...^x nests to the right.
        std::u16string text = u"x";
        // The text grows at its right end while the expected value is wrapped from the left. After
        // two rounds these are x^x^x and x^(x^x), which are the same expression.
        SymScalar expected = x;
        for (int i = 0; i < kChain; ++i) {
            text += u"^x";
            expected = SymPower(x, expected);
        }
        cases.push_back({"nested carets", text, expected});
    }
    {
        // One negation is expected for each sign; pairs of signs do not cancel, as nothing is
        // simplified here.
        std::u16string text(kChain, u'-');
        SymScalar expected = x;
        for (int i = 0; i < kChain; ++i) {
            expected = SymNegate(expected);
        }
        cases.push_back({"leading minus signs", text + u"x", expected});
    }
    {
        // x^(-1)^(-1)... is x^((-1)^((-1)^...)).
        std::u16string text = u"x";
        // Starts with the innermost exponent, so the first round adds text only. Two rounds give
        // x^(-1)^(-1) and the exponent (-1)^(-1).
        SymScalar exponent = minusOne;
        for (int i = 0; i < kChain; ++i) {
            text += u"^(-1)";
            if (i > 0) {
                exponent = SymPower(minusOne, exponent);
            }
        }
        cases.push_back({"inverse powers", text, SymPower(x, exponent)});
    }
    {
        // x0 + x1 + ... + x1999 is one flat sum. Each "+" adds to the flat sum
        // of the terms before it, whose operands follow the new one, so the
        // terms are x1999, ..., x2, x0, x1.
        constexpr int kTerms = 2000;
        std::u16string text = u"x0";
        NaryRValue::OperandList terms;
        for (int i = 1; i < kTerms; ++i) {
            text += u"+x" + wide_string_detail::FromUtf8(std::to_string(i));
        }
        // Follows the order in which the operands end up. With four terms, x0+x1 gives x0, x1;
        // adding x2 puts it in front, and so does x3, which leaves x3, x2, x0, x1.
        for (int i = kTerms - 1; i >= 2; --i) {
            terms.push_back(Var((u"x" + wide_string_detail::FromUtf8(std::to_string(i))).c_str()));
        }
        terms.push_back(Var(u"x0"));
        terms.push_back(Var(u"x1"));
        // Builds the sum node straight from the list, since adding term by term would only repeat
        // the steps that are being tested.
        cases.push_back({"long sum", text, SymScalar(new SumRValue(std::move(terms)))});
    }
    for (const Case& c : cases) {
        SymExpression value = parser_.Parse(c.text, false);
        EXPECT_EQ(parser_.GetLastErrorCode(), 0) << c.what << ": " << Utf8(parser_.GetLastErrorMessage());
        // Compares only after a success, so a failed chain is reported once, with its message.
        if (parser_.GetLastErrorCode() == 0) {
            EXPECT_TRUE(value.AsSymScalar().Equals(c.expected)) << c.what;
        }
    }

    // Expanding a power of a sum past the term cap.
    SymExpression tooLarge = parser_.Parse(u"expand((a+b+c+d+e)^40)", true);
    // A sum of 5 variables to the power 40 has 135751 different terms when expanded. The limit is
    // reported as an error code on the parser and in the node, not as an exception for the caller.
    EXPECT_EQ(parser_.GetLastErrorCode(), AlgebraParser::ErrorResultTooLarge);
    EXPECT_EQ(parser_.GetLastErrorMessage(), u"AlgebraParser0001e: Result too large to compute");
    auto* error = dynamic_cast<const RVError*>(tooLarge.AsSymScalar().GetNode());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetCode(), AlgebraParser::ErrorResultTooLarge);
    // Without simplification the call is only built.
    EXPECT_EQ(ParseScalar(u"expand((a+b+c+d+e)^40)").GetTypeId(), NodeType::Expand);
}

// Cancellation is the background worker's to catch: the parser lets it pass.
TEST_F(AlgebraParserTest, CancellationPassesThroughToTheCaller)
{
    // Answers yes at the first question, so the work is cancelled wherever it first asks.
    class AlwaysCancel : public AlgebraCancel {
    public:
        bool IsCancelled() override { return true; }
    };
    // Installs the hook for the length of the test. The destructor removes it even if a check
    // fails or an exception passes through, since a hook left in place would cancel the algebra of
    // later tests.
    struct HookGuard {
        HookGuard() { AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new AlwaysCancel)); }
        ~HookGuard() { AlgebraCancel::ClearCurrent(); }
    };
    const HookGuard guard;
    // Simplification is on because the expansion has to run for the hook to be asked; without it
    // the call would only be built.
    EXPECT_THROW(parser_.Parse(u"expand((a+b)^3)", true), AlgebraCancel::Exception);
}

// A chain of "+" and "-" builds exactly what adding and subtracting term by
// term with the builders builds: the same operands in the same order, the same
// nesting and the same cached value. Terms are variables, exact and floating
// numbers (zeros too), negations, products and parenthesised chains.
class SumChainGenerator {
public:
    // The same seed repeats the same chains, so a failure can be reproduced from the numbers in
    // its trace.
    explicit SumChainGenerator(unsigned seed) : random_(seed) {}

    // A chain of up to maxTerms terms: its text and the builders' value.
    std::pair<std::u16string, SymScalar> Chain(int maxTerms, int depth)
    {
        auto [text, value] = Term(depth);
        // The count includes the term already made, so 1 leaves that term alone, without any sign.
        const int terms = Pick(1, maxTerms);
        for (int i = 1; i < terms; ++i) {
            auto [termText, term] = Term(depth);
            // About one joint in three is a difference.
            if (Pick(0, 2) == 0) {
                // A difference joins the sum as the negated term.
                text += u" - " + termText;
                // Uses the form the parser is expected to build: a - b is a + (-b), with no
                // difference node.
                value = SymAdd(value, SymNegate(term));
            } else {
                text += u" + " + termText;
                // Joins from the left, so three terms are added as (a + b) + c, the order in which
                // the parser reduces them.
                value = SymAdd(value, term);
            }
        }
        return {text, value};
    }

private:
    // Both ends are included: Pick(0, 2) can return 0, 1 or 2.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // A number or a variable, or its negation ("-" binds looser than "*", so
    // only these are negated or multiplied without parentheses).
    std::pair<std::u16string, SymScalar> Unary()
    {
        switch (Pick(0, 5)) {
            case 0: return {u"0", SymScalar::ConstructInt(0)};
            // Goes through the conversion from text, so the expected number comes from the same
            // digits that stand in the chain.
            case 1: return {u"0.0", AlgebraRealValue(u"0.0")};
            case 2: return {u"2.5", AlgebraRealValue(u"2.5")};
            case 3: return {u"7", AlgebraIntegerValue(u"7")};
            case 4: {
                // Calls itself for the operand, so signs can pile up as in "--7". Only one choice
                // in six does this, which keeps the runs short.
                auto [text, value] = Unary();
                return {u"-" + text, SymNegate(value)};
            }
            default: {
                // Names are single letters from a to f, so long chains repeat their variables and
                // contain equal terms.
                const std::u16string name(1, static_cast<char16_t>(u'a' + Pick(0, 5)));
                return {name, Var(name.c_str())};
            }
        }
    }

    std::pair<std::u16string, SymScalar> Term(int depth)
    {
        // At depth 0 only the first two cases can be chosen. They never call Chain, and this ends
        // the recursion.
        switch (Pick(0, depth > 0 ? 3 : 1)) {
            case 0: return Unary();
            case 1: {
                auto [a, x] = Unary();
                auto [b, y] = Unary();
                // Each factor keeps its own sign: "-a" and "b" give the text "-a*b" and the
                // product of the negated a with b.
                return {a + u"*" + b, SymMultiply(x, y)};
            }
            case 2: {
                auto [text, value] = Chain(4, depth - 1);
                // The brackets make the sign apply to the whole chain; without them it would reach
                // only the first term.
                return {u"-(" + text + u")", SymNegate(value)};
            }
            default: {
                auto [text, value] = Chain(5, depth - 1);
                // Keeps the inner chain as one operand in the text, as SymAdd receives it as one
                // value.
                return {u"(" + text + u")", value};
            }
        }
    }

    std::mt19937 random_;
};

TEST_F(AlgebraParserTest, SumChainsBuildWhatTheBuildersBuild)
{
    constexpr unsigned kSeed = 1717;
    constexpr int kChains = 400;
    SumChainGenerator generator(kSeed);
    for (int i = 0; i < kChains; ++i) {
        // Chains have up to 12 terms, but the eight whose number is a multiple of 50 may have up
        // to 300, so long sums are covered without slowing the whole run.
        auto [text, expected] = generator.Chain(i % 50 == 0 ? 300 : 12, 2);
        // Adds the seed, the chain number and the text to any failure below, including those
        // inside ParseScalar.
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", chain " + std::to_string(i) + ": " + Utf8(text));
        SymScalar parsed = ParseScalar(text);
        EXPECT_TRUE(parsed.Equals(expected));
        // The printed form also shows the order and nesting of the operands, and gives a readable
        // difference when the trees do not match.
        EXPECT_EQ(Utf8(parsed.ToLinearText()), Utf8(expected.ToLinearText()));
        EXPECT_EQ(parsed.GetValue().kind, expected.GetValue().kind);
        // Compared without a tolerance: both sides should do the same operations in the same
        // order, so even the rounding has to agree.
        EXPECT_EQ(parsed.GetValue().value, expected.GetValue().value);
    }
}

}  // namespace
