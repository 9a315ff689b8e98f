// Typed input whose answer was wrong, or wrongly reported as success: each
// row is a reproduction with the right answer, checked through the parser
// with and without simplification. Big exact numbers have their value;
// numeric solving is accurate and invents no root; bad calls are refused
// with a message that says what is wrong; gcd with zero; multiples of pi of
// any size; overflows are infinities; long chains of products, differences
// and quotients are collected, not nested.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "symbolic/core/SCName.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/SymVariableArray.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

std::string Utf8(std::u16string_view text) { return wide_string_detail::ToUtf8(text); }

enum class Mode { Plain, Simplified, Both };

// What a row expects of the value: a finite number within a relative
// tolerance, or a kind of the extended reals.
struct ValueRow {
    const char* text;
    Mode mode;
    int kind;  // SCReal kind
    double value;
    double relative;
};

SCReal ValueOf(const SymScalar& x)
{
    SymScalar copy = x;
    copy.ReevaluateNumeric();
    return copy.GetValue();
}

::testing::AssertionResult HasValue(const SCReal& r, const ValueRow& row)
{
    if (r.kind != row.kind)
        return ::testing::AssertionFailure() << "kind " << r.kind << " value " << r.value;
    if (r.kind != SCReal::Finite)
        return ::testing::AssertionSuccess();
    const double error = std::fabs(r.value - row.value);
    if (std::isfinite(r.value) && error <= row.relative * std::fabs(row.value))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "value " << r.value << " expected " << row.value;
}

const ValueRow kValueRows[] = {
    // Big exact numbers: the quotient of the parts, scaled, not numerator
    // times 1/denominator (both beyond a double); relations on their values.
    {"(1+1/1000)^1000", Mode::Simplified, SCReal::Finite, 2.716923932235892, 1e-14},
    {"10^300", Mode::Both, SCReal::Finite, 1e300, 1e-15},
    {"(2/3)^1000", Mode::Both, SCReal::Finite, 8.1048e-177, 1e-4},
    {"2^5000 > 1", Mode::Both, SCReal::Finite, 1.0, 0.0},
    {"10^400 > 0", Mode::Both, SCReal::Finite, 1.0, 0.0},
    {"10^400 < 0", Mode::Both, SCReal::Finite, 0.0, 0.0},
    {"-(2^5000) >= 0", Mode::Both, SCReal::Finite, 0.0, 0.0},
    {"2^5000", Mode::Both, SCReal::PlusInfinity, 0.0, 0.0},
    {"1/2^5000", Mode::Simplified, SCReal::Finite, 0.0, 0.0},
    // Numeric solving: refined to the precision of doubles; a pole is no root.
    {"solve(x^2-5*x+6=0, x)", Mode::Both, SCReal::Finite, 2.0, 1e-12},
    {"solve(x^3=2, x)", Mode::Both, SCReal::Finite, std::cbrt(2.0), 1e-12},
    {"solve(1/x=0, x)", Mode::Both, SCReal::Indeterminate, 0.0, 0.0},
    {"solve(1/(x-3)=0, x)", Mode::Both, SCReal::Indeterminate, 0.0, 0.0},
    // gcd with zero: every polynomial divides 0.
    {"gcd(0, x) - x", Mode::Simplified, SCReal::Finite, 0.0, 0.0},
    // Multiples of pi of any size: the exact multiple reduced, not its double.
    {"cos(99999999999999999999999*pi)", Mode::Both, SCReal::Finite, -1.0, 0.0},
    {"sin(10^20*pi)", Mode::Both, SCReal::Finite, 0.0, 0.0},
    {"sin(10^300*pi)", Mode::Both, SCReal::Finite, 0.0, 0.0},
    {"cos(10^300*pi + pi/3)", Mode::Simplified, SCReal::Finite, 0.5, 1e-15},
    {"sin(-(10^20+1)*pi/2)", Mode::Simplified, SCReal::Finite, -1.0, 0.0},
    {"sin(x + (10^20+1)*pi) + sin(x)", Mode::Simplified, SCReal::Finite, 0.0, 0.0},
    // Overflows are the infinity they stand for.
    {"exp(1000)", Mode::Both, SCReal::PlusInfinity, 0.0, 0.0},
    {"exp(710)", Mode::Both, SCReal::PlusInfinity, 0.0, 0.0},
    {"cosh(1000)", Mode::Both, SCReal::PlusInfinity, 0.0, 0.0},
    {"sinh(-1000)", Mode::Both, SCReal::MinusInfinity, 0.0, 0.0},
    {"exp(1000) > 10^300", Mode::Both, SCReal::Finite, 1.0, 0.0},
    // The direction of an infinite coordinate is along its axis.
    {"arctan(-sqrt(3/0), -1/10)", Mode::Plain, SCReal::Finite, -1.5707963267948966, 1e-16},
    {"arctan(1, -sqrt(3/0))", Mode::Plain, SCReal::Finite, 3.141592653589793, 1e-16},
    // The origin's direction is pi/2, whatever the signs of its zeros (an
    // integral over an empty interval may come out -0).
    {"arctan(integrate(t^3-2, t, 1, 1), integrate(2*t^2-t, t, 1, 1))^3", Mode::Both, SCReal::Finite,
     3.875784585037477, 1e-15},
};

class TypedInputRegressionTest : public ::testing::Test {
protected:
    SymScalar Parsed(const char* text, bool simplify)
    {
        const SymExpression value = parser_.Parse(WideFromText(text), simplify);
        EXPECT_EQ(parser_.GetLastErrorCode(), 0) << text << ": " << Utf8(parser_.GetLastErrorMessage());
        return value.AsSymScalar();
    }

    AlgebraParser parser_;
};

TEST_F(TypedInputRegressionTest, ValuesAreRight)
{
    for (const ValueRow& row : kValueRows) {
        for (const bool simplify : {false, true}) {
            if ((row.mode == Mode::Plain && simplify) || (row.mode == Mode::Simplified && !simplify))
                continue;
            SCOPED_TRACE(std::string(row.text) + (simplify ? " simplified" : " as typed"));
            EXPECT_TRUE(HasValue(ValueOf(Parsed(row.text, simplify)), row));
        }
    }
}

TEST_F(TypedInputRegressionTest, ExpOverflowQuotientIsNeverAFiniteNaN)
{
    for (const bool simplify : {false, true}) {
        const SCReal r = ValueOf(Parsed("exp(1000)/exp(999)", simplify));
        EXPECT_FALSE(r.kind == SCReal::Finite && !std::isfinite(r.value)) << r.kind << " " << r.value;
    }
}

TEST_F(TypedInputRegressionTest, SolvingAtAParameterValueIsAccurate)
{
    // solve(x^2 = a, x) at a = 10000, searched outwards from the last root 1.
    SymScalar e = Parsed("solve(x^2=a, x)", false);
    SymVariableArray values;
    values.Append(SCName::ConstructText(u"a"), SymScalar::ConstructInt(10000), 0);
    EXPECT_NEAR(e.EvaluateWithVariables(values).GetValue().value, 100.0, 1e-12 * 100.0);
}

TEST_F(TypedInputRegressionTest, GcdWithZeroIsTheOtherOperand)
{
    const struct {
        const char* text;
        const char* simplified;
    } rows[] = {{"gcd(0, x)", "x"}, {"gcd(x, 0)", "x"}, {"gcd(0, 0)", "0"}, {"gcd(x^2-1, 0)", "((-1)+(x)^(2))"}};
    for (const auto& row : rows)
        EXPECT_EQ(Utf8(Parsed(row.text, true).ToLinearText(15)), row.simplified) << row.text;
}

// Wrong argument counts and bound variables that are not variables are bad
// calls (code 13) whose message says what is wrong; they are never read as
// something else (log(8, 2) as log(8), integrate(x^2, 0, 1) as an
// antiderivative in 0).
TEST_F(TypedInputRegressionTest, BadCallsAreRefusedWithAMessageThatSaysWhatIsWrong)
{
    const struct {
        const char* text;
        const char* message;
    } rows[] = {
        {"log(8, 2)", "AlgebraParser0002e: Wrong number of arguments: log takes 1, not 2"},
        {"diff(x^3, x, 2)", "AlgebraParser0002e: Wrong number of arguments: diff takes 2, not 3"},
        {"diff(x^2)", "AlgebraParser0002e: Wrong number of arguments: diff takes 2, not 1"},
        {"gcd(x^2, x, y)", "AlgebraParser0002e: Wrong number of arguments: gcd takes 2, not 3"},
        {"gcd(x)", "AlgebraParser0002e: Wrong number of arguments: gcd takes 2, not 1"},
        {"integrate(x^2, 0, 1)", "AlgebraParser0002e: Wrong number of arguments: integrate takes 2 or 4, not 3"},
        {"arctan(1, 2, 3)", "AlgebraParser0002e: Wrong number of arguments: arctan takes 1 or 2, not 3"},
        {"sin()", "AlgebraParser0002e: Wrong number of arguments: sin() has none"},
        {"sin(x, y)", "AlgebraParser0002e: Wrong number of arguments: sin takes 1, not 2"},
        {"sum(k, k+1=1, 3)", "AlgebraParser0003e: Not a variable: sum cannot bind (k+1)"},
        {"sum(k, 1, 3)", "AlgebraParser0003e: Not an index: the second argument of sum must be index=start"},
        {"integrate(x, sin(x), 0, 1)", "AlgebraParser0003e: Not a variable: integrate cannot bind sin(x)"},
        {"diff(sin(x), sin(x))", "AlgebraParser0003e: Not a variable: diff cannot bind sin(x)"},
        {"solve(x^2=2, 3)", "AlgebraParser0003e: Not a variable: solve cannot bind 3"},
    };
    for (const auto& row : rows) {
        for (const bool simplify : {false, true}) {
            const SymExpression value = parser_.Parse(WideFromText(row.text), simplify);
            EXPECT_EQ(parser_.GetLastErrorCode(), 13) << row.text;
            EXPECT_EQ(Utf8(parser_.GetLastErrorMessage()), row.message) << row.text;
            EXPECT_EQ(value.AsSymScalar().GetTypeId(), NodeType::Error) << row.text;
        }
    }
    // The calls they are near to still build.
    for (const char* fine : {"log(8)", "diff(x^3, x)", "gcd(x^2, x)", "integrate(x^2, x)", "integrate(x^2, x, 0, 1)",
                             "arctan(1, 2)", "sum(k, k=1, 3)", "solve(x^2=2, x)", "diff(x_1^2, x_1)",
                             "integrate(t, t, 0, x[2])"})
        EXPECT_EQ(parser_.Parse(WideFromText(fine), true).AsSymScalar().GetTypeId() == NodeType::Error, false) << fine;
}

std::u16string Chain(std::u16string_view op, int n)
{
    std::u16string text = u"x";
    for (int i = 1; i < n; ++i) {
        text += op;
        text += i % 2 == 0 ? u"x" : u"y";
    }
    return text;
}

// Long chains of products, differences and quotients are collected into one
// sum or product, as sums are: neither refused as too large nor nested so
// deep that their text cannot be printed.
TEST_F(TypedInputRegressionTest, LongChainsAreCollectedIntoOneNode)
{
    constexpr int kFactors = 100000;
    const SymScalar product = parser_.Parse(Chain(u"*", kFactors), false).AsSymScalar();
    ASSERT_EQ(parser_.GetLastErrorCode(), 0);
    ASSERT_EQ(product.GetTypeId(), NodeType::Product);
    EXPECT_EQ(static_cast<const NaryRValue&>(*product).Operands().size(), static_cast<std::size_t>(kFactors));

    const struct {
        const char16_t* op;
        int type;
        const char* simplified;
    } rows[] = {
        {u"-", NodeType::Sum, "((x*(-499))+(y*(-500)))"},
        {u"/", NodeType::Product, "((y)^((-500))*(x)^((-499)))"},
    };
    for (const auto& row : rows) {
        const std::u16string text = Chain(row.op, 1001);
        const SymScalar typed = parser_.Parse(text, false).AsSymScalar();
        ASSERT_EQ(parser_.GetLastErrorCode(), 0) << Utf8(parser_.GetLastErrorMessage());
        EXPECT_EQ(typed.GetTypeId(), row.type);
        EXPECT_GT(typed.ToLinearText(15).size(), 1001u);
        const SymScalar simplified = parser_.Parse(text, true).AsSymScalar();
        ASSERT_EQ(parser_.GetLastErrorCode(), 0) << Utf8(parser_.GetLastErrorMessage());
        EXPECT_EQ(Utf8(simplified.ToLinearText(15)), row.simplified);
    }
}

}  // namespace
