// Typed calculus and simplification as users meet it: bound variables of
// integrals and sums, derivatives of them, integrals improper at an end,
// and rules that hold only for some values of the variables. Each row is
// simplified at one set of values and evaluated at another (a figure
// dragged after its result was simplified), under every treatment.
#include <cmath>
#include <numbers>

#include "TypedCalculusTestSupport.h"

using namespace typedcalculus;

namespace {

struct Row {
    const char16_t* text;
    Values simplifiedAt;
    Values evaluatedAt;
    double expected;
    // The unsimplified integrals take Simpson's rule with 40 intervals.
    double tolerance = 1e-9;
};

void CheckRows(const Row* rows, std::size_t count)
{
    AlgebraParser parser;
    for (std::size_t i = 0; i < count; ++i) {
        const Row& row = rows[i];
        for (const Treatment t : kTreatments) {
            const SymScalar e = Treated(parser, row.text, t, row.simplifiedAt);
            ASSERT_NE(e.GetNode(), nullptr) << Utf8(row.text);
            const double value = ValueAt(e, row.evaluatedAt);
            EXPECT_TRUE(SameValue(value, row.expected, row.tolerance))
                << Utf8(row.text) << " " << Name(t) << ": " << Text(e) << " = " << value << ", not " << row.expected;
        }
    }
}

constexpr double kPi = std::numbers::pi;

}  // namespace

TEST(TypedCalculusTest, SubstitutionLeavesBoundVariablesAlone)
{
    struct Case {
        const char16_t* text;
        const char16_t* variable;
        const char16_t* value;
        Values at;  // where the result is evaluated
        double expected;
    };
    const Case cases[] = {
        {u"x*integrate(x^2, x, 0, 1)", u"x", u"2", {}, 2.0 / 3.0},
        {u"x+sum(x^2, x=1, 3)", u"x", u"10", {}, 24.0},
        {u"integrate(t*x, t, 0, x)", u"x", u"2", {}, 4.0},
        // The indefinite integral's value runs from 0 to x.
        {u"integrate(x^2, x)", u"x", u"3", {}, 9.0},
        // A value holding the bound variable does not capture it.
        {u"integrate(a*t, t, 0, 1)", u"a", u"t", {{u"t", 3.0}}, 1.5},
        {u"sum(a*k, k=1, 3)", u"a", u"k^2", {{u"k", 2.0}}, 24.0},
        {u"integrate(a*t*t_1, t, 0, 1)", u"a", u"t", {{u"t", 3.0}, {u"t_1", 2.0}}, 3.0},
    };
    AlgebraParser parser;
    for (const Case& c : cases) {
        const SymScalar e = parser.Parse(c.text, false).AsSymScalar();
        const SymScalar variable = parser.Parse(c.variable, false).AsSymScalar();
        const SymScalar value = parser.Parse(c.value, false).AsSymScalar();
        const SymScalar substituted = e.SubstituteVariable(variable, value, false);
        EXPECT_NEAR(ValueAt(substituted, c.at), c.expected, 1e-9) << Utf8(c.text) << ": " << Text(substituted);
        const SymScalar simplified = GetMorpherHook()->substituteAndSimplify(substituted);
        EXPECT_NEAR(ValueAt(simplified, c.at), c.expected, 1e-9) << Utf8(c.text) << ": " << Text(simplified);
    }
}

TEST(TypedCalculusTest, DerivativesOfIntegralsAndSumsFollowLeibniz)
{
    const double sinRow = std::cos(1.0) + std::sin(1.0) - 1.0;  // the integral of t cos(t) from 0 to 1
    const Row rows[] = {
        {u"diff(integrate(x*t, t, 0, 1), x)", {{u"x", 1.0}}, {{u"x", 3.0}}, 0.5, 1e-7},
        {u"diff(integrate(x*t, t, 0, x), x)", {{u"x", 1.0}}, {{u"x", 2.0}}, 6.0, 1e-7},
        {u"diff(integrate(x*t, t, 0, x), x)", {{u"x", 1.0}}, {{u"x", -3.0}}, 13.5, 1e-7},
        {u"diff(integrate(sin(x*t), t, 0, 1), x)", {{u"x", 1.0}}, {{u"x", 1.0}}, sinRow, 1e-7},
        {u"diff(sum(k^2, k=1, 3), k)", {{u"k", 2.0}}, {{u"k", 5.0}}, 0.0},
        {u"diff(sum(k*x^2, k=1, 3), x)", {{u"x", 1.0}}, {{u"x", 2.0}}, 24.0, 1e-7},
        // By the bound variable itself only the limits count.
        {u"diff(integrate(x^2, x, 0, 1), x)", {{u"x", 1.0}}, {{u"x", 2.0}}, 0.0},
    };
    CheckRows(rows, std::size(rows));
}

TEST(TypedCalculusTest, IntegralsImproperAtAnEndHaveTheirValue)
{
    const Row rows[] = {
        {u"integrate(log(x), x, 0, 1)", {}, {}, -1.0},
        {u"integrate(1/sqrt(x), x, 0, 1)", {}, {}, 2.0},
        {u"integrate(x^(-1/2), x, 0, 4)", {}, {}, 4.0},
        {u"integrate(log(x), x, 1, 0)", {}, {}, 1.0},
        {u"integrate(x*log(x), x, 0, 1)", {}, {}, -0.25},
    };
    CheckRows(rows, std::size(rows));
    // The exact value is a number, not the integral node.
    AlgebraParser parser;
    for (const char16_t* text : {u"integrate(log(x), x, 0, 1)", u"integrate(1/sqrt(x), x, 0, 1)"}) {
        const SymScalar e = Treated(parser, text, Treatment::FullSimplification, {});
        EXPECT_FALSE(e.ContainsNodeType(NodeType::Integral)) << Utf8(text) << ": " << Text(e);
    }
    // A divergent one has no finite value.
    const SymScalar divergent = Treated(parser, u"integrate(1/x, x, 0, 1)", Treatment::FullSimplification, {});
    EXPECT_TRUE(std::isinf(ValueAt(divergent, {}))) << Text(divergent);
}

TEST(TypedCalculusTest, RulesThatHoldOnlyAtTheCurrentValuesAreNotApplied)
{
    const Row rows[] = {
        // Measured in the first quadrant, dragged across the y axis.
        {u"arctan(y, x)", {{u"x", 1.0}, {u"y", 1.0}}, {{u"x", -1.0}, {u"y", 1.0}}, 3.0 * kPi / 4.0},
        {u"arctan(y, x)", {{u"x", -1.0}, {u"y", 1.0}}, {{u"x", -1.0}, {u"y", -1.0}}, -3.0 * kPi / 4.0},
        {u"arctan(y, 0)", {{u"y", 2.0}}, {{u"y", -2.0}}, -kPi / 2.0},
        {u"arctan(y, x)*2", {{u"x", 1e-9}, {u"y", 1.0}}, {{u"x", -1.0}, {u"y", -1.0}}, -3.0 * kPi / 2.0},
        // Simplified with positive limits, evaluated with negative ones.
        {u"integrate(1/x, x, a, b)", {{u"a", 1.0}, {u"b", 2.0}}, {{u"a", -1.0}, {u"b", -2.0}}, std::log(2.0), 1e-6},
        // At a = 0 the integral is 0, though (1 - cos(a pi))/a has no value.
        {u"integrate(sin(a*x), x, 0, pi)", {{u"a", 1.0}}, {{u"a", 0.0}}, 0.0, 1e-7},
        {u"integrate(sin(a*x), x, 0, pi)", {{u"a", 1.0}}, {{u"a", 0.5}}, 2.0, 1e-7},
        {u"integrate(exp(a*x), x, 0, 1)", {{u"a", 2.0}}, {{u"a", 0.0}}, 1.0, 1e-7},
        // Roots of quotients split only over factors of known sign.
        {u"(a/b)^(1/3)*5", {{u"a", 1.0}, {u"b", 8.0}}, {{u"a", -1.0}, {u"b", -8.0}}, 2.5},
        {u"(a/b)^(1/3)*5", {{u"a", -1.0}, {u"b", -8.0}}, {{u"a", -1.0}, {u"b", -8.0}}, 2.5},
        {u"sqrt(a/b)*3", {{u"a", 1.0}, {u"b", 8.0}}, {{u"a", -1.0}, {u"b", -8.0}}, 3.0 / std::sqrt(8.0)},
        {u"sqrt(a/b)*3", {{u"a", -1.0}, {u"b", -8.0}}, {{u"a", -1.0}, {u"b", -8.0}}, 3.0 / std::sqrt(8.0)},
    };
    CheckRows(rows, std::size(rows));
}

TEST(TypedCalculusTest, KnownSignsStillGiveTheSimpleForms)
{
    AlgebraParser parser;
    struct Case {
        const char16_t* text;
        int absentType;  // the node the simple form no longer holds
        double (*expected)(double a, double b, double x, double y);
    };
    const Case cases[] = {
        {u"integrate(1/x, x, exp(a), exp(b))", NodeType::Integral,
         [](double a, double b, double, double) { return b - a; }},
        {u"integrate(1/x, x, 1, exp(b))", NodeType::Integral, [](double, double b, double, double) { return b; }},
        {u"arctan(exp(y), x)", NodeType::ATan2,
         [](double, double, double x, double y) { return std::atan2(std::exp(y), x); }},
        {u"arctan(y, exp(x))", NodeType::ATan2,
         [](double, double, double x, double y) { return std::atan2(y, std::exp(x)); }},
    };
    const Values at{{u"a", 0.5}, {u"b", 2.0}, {u"x", -1.0}, {u"y", 0.3}};
    for (const Case& c : cases) {
        const SymScalar e = Treated(parser, c.text, Treatment::FullSimplification, at);
        EXPECT_FALSE(e.ContainsNodeType(c.absentType)) << Utf8(c.text) << ": " << Text(e);
        for (const double v : {-2.0, 0.7, 3.0}) {
            const Values moved{{u"a", v}, {u"b", 1.5 * v}, {u"x", -v}, {u"y", v}};
            EXPECT_TRUE(SameValue(ValueAt(e, moved), c.expected(v, 1.5 * v, -v, v), 1e-12))
                << Utf8(c.text) << " at " << v;
        }
    }
}
