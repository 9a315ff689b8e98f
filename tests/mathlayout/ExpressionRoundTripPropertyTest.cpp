// Random expressions (arithmetic with numbers from 1e-300 to 1e300, the
// elementary functions, both arctangents, relations and logic) through every
// text the program writes, each read or run by its consumer:
//   - the layout's linear text, parsed again;
//   - content MathML, read by the content reader;
//   - presentation MathML, checked by xmllint and read by the presentation
//     reader, whose layout's linear text is parsed again;
//   - TeX, compiled by pdflatex;
//   - C (gcc) and JavaScript (node) program text, run.
// Every value read back or computed must be the expression's own value at
// the same point (relative 1e-9, widened only by the rounding error the
// generator can prove). The seed is printed; set PL_ROUNDTRIP_SEED to replay.
// Missing tools skip their part.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TestSeed.h"
#include "../ExternalTools.h"
#include "codegen/CCodeGenerator.h"
#include "codegen/ProgramCodeGenerators.h"
#include "mathlayout/ContentMathMLReader.h"
#include "mathlayout/PresentationMathMLReader.h"
#include "symbolic/core/WideString.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }
std::u16string Wide(const std::string& s) { return wide_string_detail::FromUtf8(s); }


// A missing or unreadable file yields an empty string, so a lost tool log only shortens a failure
// message.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The directory may already exist and keeps the files of earlier runs. The tests that share it
// write under different file names, so one doesn't overwrite another's input or log.
fs::path WorkDir()
{
    const fs::path dir = fs::path(PL_ROUNDTRIP_WORK_DIR);
    fs::create_directories(dir);
    return dir;
}

// Texts meant to be read back carry 15 significant digits, as figure files do.
LayoutOptions Options()
{
    LayoutOptions options;
    options.digitCount = 15;
    options.writeVariableValues = true;
    return options;
}

// Texts of 15 digits lose about 1e-15 of a number, so this leaves some six orders of magnitude for
// that loss to grow through an expression.
constexpr double kRelative = 1e-9;
// Below this a value is in the range where C and the nodes may round to 0
// or to a subnormal differently.
constexpr double kUnderflow = 1e-280;

// A generated expression: its node (with valued variables x and y), its
// value as the generator computes it and a bound on the rounding error of
// that value (for sums that cancel); a condition also knows whether one of
// its relations is too close to call.
struct Generated {
    // The variables inside carry their values, so GetValue() works on the node without a
    // substitution.
    SymScalar node;
    double value = 0;
    // Absolute, not relative: after a cancellation the value may be tiny while the error keeps the
    // size of the operands' errors. Infinity marks a value about which nothing can be promised;
    // Cases drops such expressions.
    double error = 0;
    // For a condition the value is exactly 0 or 1 and the error stays 0.
    bool condition = false;
    bool tie = false;
    // Holds a number of any size: two such are never multiplied, since the
    // nodes fold a product's numbers in their own order, and an order whose
    // partial product is subnormal loses digits (a numeric matter, not one
    // of the texts under test).
    bool wide = false;
};

// Draws an expression by recursive descent and computes its value alongside in plain doubles, so
// that Cases has a second opinion on the node's own value. Tame makes function arguments and
// divisors, Wide adds numbers of any size, and Relation and Condition put comparisons and logic on
// top. The draws come from one stream, so adding, removing or reordering a draw changes what a
// given seed produces.
class Generator {
public:
    Generator(std::uint64_t seed, double x, double y)
        : rng_(seed), xv_(x), yv_(y), x_(SymScalar::ConstructVariableText(u"x", SCReal(x))),
          y_(SymScalar::ConstructVariableText(u"y", SCReal(y)))
    {
    }

    // Six draws in ten give a number, the other four a condition.
    Generated Top()
    {
        return Uniform(0, 9) < 6 ? Wide(3) : Condition(2);
    }

private:
    // Both ends are included, so Uniform(0, 2) has three outcomes.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }

    // The error is a few times the rounding unit of a double (about 1.1e-16 relative); for the
    // value 0 it is 0.
    static Generated Leaf(SymScalar node, double value) { return {std::move(node), value, std::fabs(value) * 1e-15}; }

    // A number of any size from 1e-300 to 1e300, with 1 to 15 digits.
    Generated WideNumber()
    {
        // The number is printed with that many digits and read back, so the value is one that a
        // 15-digit text can carry. With 3 digits, 4.5678e12 prints as 4.57e+12 and becomes
        // 4.57e12.
        const int digits = Uniform(1, 15);
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", digits - 1, (Uniform(0, 1) ? -1 : 1) * Real(1, 10) *
                                                                   std::pow(10.0, Uniform(-300, 299)));
        const double v = std::strtod(text, nullptr);
        Generated g = Leaf(SymScalar::ConstructReal(SCReal(v)), v);
        g.wide = true;
        return g;
    }

    Generated SmallNumber()
    {
        // Whole numbers, fractions and decimals of three places, so that the writers meet each
        // form of number.
        switch (Uniform(0, 2)) {
        case 0: {
            const int n = Uniform(-9, 9);
            return Leaf(SymScalar::ConstructInt(n), n);
        }
        case 1: {
            const int p = Uniform(-20, 20);
            // Starts at 2, so the divisor is never 0; the fraction may still be 0 or whole, as 0/5
            // or 6/3.
            const int q = Uniform(2, 13);
            return Leaf(SymDivide(SymScalar::ConstructInt(p), SymScalar::ConstructInt(q)), double(p) / q);
        }
        default: {
            // Rounded to thousandths: 3.14159 becomes 3142 / 1000 = 3.142.
            const double v = std::round(Real(-10, 10) * 1000) / 1000;
            return Leaf(SymScalar::ConstructReal(SCReal(v)), v);
        }
        }
    }

    // Arguments of the functions: variables and small numbers, so that no
    // function sees an argument whose last digits decide its value.
    Generated Tame(int depth)
    {
        // Depth 0 ends the recursion, and one draw in four ends it earlier. A leaf is a number one
        // time in three, otherwise x or y with equal chance.
        if (depth == 0 || Uniform(0, 3) == 0)
            return Uniform(0, 2) == 0 ? SmallNumber() : (Uniform(0, 1) ? Leaf(x_, xv_) : Leaf(y_, yv_));
        const Generated a = Tame(depth - 1);
        switch (Uniform(0, 9)) {
        case 0:
            return Function(SymSin(a.node, false), std::sin(a.value));
        case 1:
            return Function(SymCos(a.node, false), std::cos(a.value));
        case 2:
            return Function(SymATan(a.node), std::atan(a.value));
        case 3: {
            const Generated b = Tame(depth - 1);
            return Function(SymATan2(a.node, b.node), std::atan2(a.value, b.value));
        }
        case 4:
            // The sine keeps the exponent between -1 and 1, so nested exponentials can't overflow;
            // the result lies between 1/e and e.
            return Function(SymExp(SymSin(a.node, false)), std::exp(std::sin(a.value)));
        case 5: {
            // The square plus 1 is at least 1, so the logarithm is defined for any operand, 0 and
            // negative ones included: for -3 it is log(10).
            const SymScalar square = SymAdd(SymPower(a.node, SymScalar::ConstructInt(2)), SymScalar::ConstructInt(1));
            return Function(SymLog(square), std::log(a.value * a.value + 1));
        }
        case 6: {
            // The radicand is at least 2, which keeps the root real and away from 0, where its
            // slope is unbounded.
            const SymScalar square = SymAdd(SymPower(a.node, SymScalar::ConstructInt(2)), SymScalar::ConstructInt(2));
            return Function(SymSqrt(square), std::sqrt(a.value * a.value + 2));
        }
        case 7:
            return Function(SymAbs(a.node), std::fabs(a.value));
        case 8: {
            const Generated b = Tame(depth - 1);
            return Combine(a, b, Uniform(0, 2));
        }
        default:
            return Function(SymNegate(a.node), -a.value);
        }
    }

    // A flat bound that doesn't look at the operand's error. It suits the moderate operands that
    // Tame makes; a function of a Wide operand has to carry that operand's error itself, as the
    // arctangent cases in Wide do.
    static Generated Function(SymScalar node, double value)
    {
        return {std::move(node), value, 1e-13 * (1 + std::fabs(value))};
    }

    // A divisor well away from 0.
    Generated Divisor()
    {
        // A value of 0.04 is refused, one of 0.06 with a small error is taken. After 20 refusals
        // the constant 7 serves, so the search ends whatever the stream yields.
        for (int i = 0; i < 20; ++i) {
            Generated d = Tame(2);
            if (std::fabs(d.value) > 0.05 && d.error < 1e-6 * std::fabs(d.value))
                return d;
        }
        return Leaf(SymScalar::ConstructInt(7), 7);
    }

    // a + b, a - b, a * b, with the error bounds of those operations.
    static Generated Combine(const Generated& a, const Generated& b, int operation)
    {
        // Absolute errors add up in sums and differences. For 1e10 + (-9999999999) the operands
        // have errors of about 1e-5, so the result 1 gets an error of about 2e-5, far above its
        // own rounding.
        switch (operation) {
        case 0: {
            const double v = a.value + b.value;
            return {SymAdd(a.node, b.node), v, a.error + b.error + std::fabs(v) * 1e-15, false, false, a.wide || b.wide};
        }
        case 1: {
            const double v = a.value - b.value;
            return {SymSubtract(a.node, b.node), v, a.error + b.error + std::fabs(v) * 1e-15, false, false,
                    a.wide || b.wide};
        }
        default: {
            // Two wide operands are added instead of multiplied, which keeps the rule stated at
            // Generated::wide. The second call takes the sum branch, so it goes no deeper.
            if (a.wide && b.wide)
                return Combine(a, b, 0);
            // To first order a product's error is each operand's error scaled by the size of the
            // other operand, plus the rounding of the result.
            const double v = a.value * b.value;
            return {SymMultiply(a.node, b.node), v,
                    a.error * std::fabs(b.value) + b.error * std::fabs(a.value) + std::fabs(v) * 1e-15, false, false,
                    a.wide || b.wide};
        }
        }
    }

    // Numbers of any size in sums, products, quotients, small powers and
    // both arctangents.
    Generated Wide(int depth)
    {
        // Of the leaves, a quarter are bare wide numbers, a quarter tame expressions and half a
        // wide number times a tame one. Tame results are never marked wide, so that last product
        // is really multiplied.
        if (depth == 0 || Uniform(0, 4) == 0) {
            switch (Uniform(0, 3)) {
            case 0:
                return WideNumber();
            case 1:
                return Tame(2);
            default:
                return Combine(WideNumber(), Tame(1), 2);
            }
        }
        const Generated a = Wide(depth - 1);
        switch (Uniform(0, 7)) {
        case 0:
        case 1:
        case 2:
            return Combine(a, Wide(depth - 1), Uniform(0, 2));
        case 3: {
            // The divisor's relative error passes to the quotient. With 10 (error 1e-14) over 2
            // (error 2e-15) the value is 5 and the bound 5e-15 + 5 * (1e-15 + 1e-15) = 1.5e-14.
            // Divisors are tame, so only the numerator decides whether the result is wide.
            const Generated d = Divisor();
            const double v = a.value / d.value;
            return {SymDivide(a.node, d.node), v,
                    a.error / std::fabs(d.value) + std::fabs(v) * (d.error / std::fabs(d.value) + 1e-15), false, false,
                    a.wide};
        }
        case 4: {
            // The operand's error is scaled by the derivative n * a^(n-1). Squaring 1e200
            // overflows, which makes both the value and the bound infinite, and Cases then drops
            // the expression.
            const int n = Uniform(2, 3);
            const double v = std::pow(a.value, n);
            return {SymPower(a.node, SymScalar::ConstructInt(n)), v,
                    n * std::fabs(std::pow(a.value, n - 1)) * a.error + std::fabs(v) * 1e-15, false, false, a.wide};
        }
        case 5: {
            // Relative error of y/x bounds the angle's error.
            const Generated b = Wide(depth - 1);
            // An error in either coordinate turns the angle by at most about error / r: for 3 and
            // 4 with errors of 1e-15 it is 2e-15 / 5. At the origin there is no direction to
            // bound, hence the infinite error. The angle itself is small, so the result isn't
            // marked wide.
            const double r = std::hypot(a.value, b.value);
            return {SymATan2(a.node, b.node), std::atan2(a.value, b.value),
                    r > 0 ? (a.error + b.error) / r + 1e-15 : INFINITY};
        }
        case 6:
            // The slope of the arctangent is at most 1, so the operand's error passes through
            // without growing.
            return {SymATan(a.node), std::atan(a.value), a.error + 1e-15};
        default:
            return {SymNegate(a.node), -a.value, a.error, false, false, a.wide};
        }
    }

    Generated Relation()
    {
        const Generated a = Wide(2);
        const Generated b = Wide(2);
        const int kind = Uniform(0, 4);
        // Written as a negated "greater than" so that an infinite or NaN difference or error also
        // counts as a tie. Equal values are a tie too, so the two sides of an equation that Cases
        // keeps differ.
        const bool tie = !(std::fabs(a.value - b.value) > 1e4 * (a.error + b.error) + kUnderflow);
        SymScalar node;
        double v = 0;
        if (kind == 4) {
            node = SymScalar(new EqualRValue(a.node, b.node, true));
            v = a.value == b.value;
        } else {
            node = SymScalar(new InequalityRValue(a.node, b.node, kind));
            // Indexed by the same number that InequalityRValue receives: 0 is <, 1 is <=, 2 is >=
            // and 3 is >. The order here has to match that numbering.
            const bool values[] = {a.value < b.value, a.value <= b.value, a.value >= b.value, a.value > b.value};
            v = values[kind];
        }
        return {node, v, 0, true, tie};
    }

    // One draw in three stops early with a plain relation; from depth 2 there are at most four
    // relations. A tie in either operand marks the whole condition, even where the other operand
    // alone would decide it, as in "false and tie".
    Generated Condition(int depth)
    {
        if (depth == 0 || Uniform(0, 2) == 0)
            return Relation();
        const Generated a = Condition(depth - 1);
        switch (Uniform(0, 2)) {
        case 0: {
            const Generated b = Condition(depth - 1);
            return {SymScalar(new LogicalAndRValue(a.node, b.node)), double(a.value != 0 && b.value != 0), 0, true,
                    a.tie || b.tie};
        }
        case 1: {
            const Generated b = Condition(depth - 1);
            return {SymScalar(new LogicalOrRValue(a.node, b.node)), double(a.value != 0 || b.value != 0), 0, true,
                    a.tie || b.tie};
        }
        default:
            return {SymScalar(new LogicalNotRValue(a.node)), double(a.value == 0), 0, true, a.tie};
        }
    }

    std::mt19937_64 rng_;
    double xv_;
    double yv_;
    SymScalar x_;
    SymScalar y_;
};

// Carries all that is needed to judge a result and to name the expression that failed. The
// generator's own value serves only to admit the case; results are compared with the node's value
// in want.
struct Case {
    // Seeds this case's Generator only. PL_ROUNDTRIP_SEED takes the base seed printed at the start
    // of the run, since x and y come from a separate stream seeded with that.
    std::uint64_t seed;
    double x;
    double y;
    Generated generated;
    double want;      // the node's own value
    double tolerance;
};

bool Close(const Case& c, double got)
{
    // Truth values have to match exactly, with no tolerance.
    if (c.generated.condition)
        return got == c.want;
    // With want = 3e-290 a result of 0 passes here; the relative test below would refuse it.
    if (std::fabs(c.want) < kUnderflow && std::fabs(got) < kUnderflow)
        return true;
    // A NaN result makes the comparison false and so counts as wrong.
    return std::fabs(got - c.want) <= c.tolerance;
}

// The value of a read-back expression with x and y given the case's values.
double ValueAt(const SymScalar& s, const Case& c)
{
    // Each variable is replaced by one of the same name that holds the case's value, so the result
    // doesn't hang on whether the text carried the values along.
    SymScalar v = s;
    for (const auto& [name, value] : {std::pair{u"x", c.x}, std::pair{u"y", c.y}}) {
        const SymScalar named = SymScalar::ConstructVariableText(name, SCReal(value));
        v = v.SubstituteVariable(named, named, true);
    }
    return v.GetValue().value;
}

std::uint64_t BaseSeed()
{
    const char* fixed = std::getenv("PL_ROUNDTRIP_SEED");
    // Text that isn't a number reads as 0, which then is the seed.
    return fixed != nullptr ? std::strtoull(fixed, nullptr, 10) : TestSeed(496347u);
}

// The cases: expressions whose value is finite and whose generator's value
// agrees with the node's (else the generator's error bound says nothing).
std::vector<Case> Cases(std::uint64_t base, int count)
{
    std::vector<Case> cases;
    std::mt19937_64 points(base);
    // Rejected draws are replaced, but after 20 * count tries the list is returned as it is,
    // possibly shorter than asked for.
    for (int i = 0; cases.size() < static_cast<std::size_t>(count) && i < 20 * count; ++i) {
        Case c;
        // The point and the seed depend on the base and on i alone, not on how many earlier draws
        // were rejected. Unsigned arithmetic wraps, so a large base does no harm.
        c.seed = base + 1000003ull * i;
        // Six decimals, so that the 15 digits of the texts carry the point in full.
        c.x = std::round(std::uniform_real_distribution<double>(-3, 3)(points) * 1e6) / 1e6;
        c.y = std::round(std::uniform_real_distribution<double>(-3, 3)(points) * 1e6) / 1e6;
        Generator g(c.seed, c.x, c.y);
        c.generated = g.Top();
        const SCReal value = c.generated.node.GetValue();
        if (value.kind != SCReal::Finite || !std::isfinite(value.value) || c.generated.tie)
            continue;
        c.want = value.value;
        // The proven error is widened by 1e4, since the programs and readers may order their
        // operations differently. An error of 5e-15 at the value 5 gives 5e-11, so the relative
        // 5e-9 decides; an error of 2e-5 at the value 1 gives a tolerance of 0.2.
        const double bound = c.generated.condition ? 0 : 1e4 * c.generated.error;
        if (!std::isfinite(bound))
            continue;
        c.tolerance = std::max(kRelative * std::fabs(c.want), bound);
        // Close reads want and tolerance, so both have to be set before this check.
        if (!Close(c, c.generated.value))
            continue;
        cases.push_back(std::move(c));
    }
    return cases;
}

std::string Describe(const Case& c)
{
    std::ostringstream s;
    // 17 significant digits identify a double uniquely, so the point in the message is the exact
    // one.
    s.precision(17);
    s << "seed " << c.seed << " at x=" << c.x << ", y=" << c.y << ": " << Utf8(c.generated.node.ToLinearText())
      << " = " << c.want;
    return s.str();
}

// The cases are made once and shared by all tests of the suite, so the texts are compared on the
// same expressions; the tests only read them.
class ExpressionRoundTripPropertyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        base_ = BaseSeed();
        std::cout << "seed " << base_ << " (PL_ROUNDTRIP_SEED=" << base_ << " replays)\n";
        cases_ = Cases(base_, 300);
        std::cout << cases_.size() << " cases\n";
    }
    // The nodes go before the program's own statics do.
    static void TearDownTestSuite() { cases_.clear(); }
    static std::uint64_t base_;
    static std::vector<Case> cases_;
};

std::uint64_t ExpressionRoundTripPropertyTest::base_ = 0;
std::vector<Case> ExpressionRoundTripPropertyTest::cases_;

// The other tests loop over the cases and would pass on an empty list without checking a thing;
// this one makes a shortage visible.
TEST_F(ExpressionRoundTripPropertyTest, EnoughCasesAreMade)
{
    EXPECT_GE(cases_.size(), 250u) << "seed " << base_;
}

TEST_F(ExpressionRoundTripPropertyTest, LayoutLinearTextReadsBackAsTheSameValue)
{
    for (const Case& c : cases_) {
        const std::string text = Utf8(c.generated.node.LayoutText(Options()));
        AlgebraParser parser;
        const SymExpression back = parser.Parse(Wide(text), false);
        // A text that doesn't parse ends the test, whereas a wrong value below is recorded and the
        // loop goes on to the next case.
        ASSERT_EQ(parser.GetLastErrorCode(), 0) << Describe(c) << "\n" << text;
        const double got = ValueAt(back.AsSymScalar(), c);
        EXPECT_TRUE(Close(c, got)) << Describe(c) << "\nlayout text " << text << " gives " << got;
    }
}

TEST_F(ExpressionRoundTripPropertyTest, ContentMathMLReadsBackAsTheSameValue)
{
    for (const Case& c : cases_) {
        // The two flags ask for presentation and content markup; here only content, in the
        // presentation test only the other.
        const std::u16string mathml = SymExpression(c.generated.node).GetObject()->ToMathML(false, true, Options());
        SymExpression back;
        ASSERT_TRUE(ParseContentMathML(back, mathml, false)) << Describe(c) << "\n" << Utf8(mathml);
        const double got = ValueAt(back.AsSymScalar(), c);
        EXPECT_TRUE(Close(c, got)) << Describe(c) << "\n" << Utf8(mathml) << "\ngives " << got;
    }
}

const std::string kEntitySetDir = std::string(PL_ENTITY_SETS_DIR) + "/REC-xhtml-modularization-20100729/";

TEST_F(ExpressionRoundTripPropertyTest, PresentationMathMLIsValidXmlAndReadsBackAsTheSameValue)
{
    // Gathers the markup of all cases, so that xmllint runs once over one document instead of once
    // per case.
    std::ostringstream document;
    for (const Case& c : cases_) {
        const std::u16string mathml = SymExpression(c.generated.node).GetObject()->ToMathML(true, false, Options());
        document << Utf8(mathml) << "\n";
        MUIObjectHandle layout;
        ASSERT_TRUE(ParsePresentationMathML(layout, mathml)) << Describe(c) << "\n" << Utf8(mathml);
        const std::u16string text = layout->ToLinearText();
        AlgebraParser parser;
        const SymExpression back = parser.Parse(text, false);
        ASSERT_EQ(parser.GetLastErrorCode(), 0) << Describe(c) << "\n" << Utf8(mathml) << "\nread as " << Utf8(text);
        const double got = ValueAt(back.AsSymScalar(), c);
        EXPECT_TRUE(Close(c, got)) << Describe(c) << "\n" << Utf8(mathml) << "\nread as " << Utf8(text) << " gives "
                                   << got;
    }
    // Placed after the loop so that reading back is checked even where xmllint is missing;
    // failures recorded by then still fail the test.
    if (!HasTool("xmllint") || !fs::exists(kEntitySetDir + "xhtml-lat1.ent"))
        GTEST_SKIP() << "xmllint or the HTML entity sets (libxml2-utils, w3c-sgml-lib) are not installed";
    const fs::path dir = WorkDir();
    std::ofstream xml(dir / "presentation.xml", std::ios::binary);
    // XML itself predefines just five entities. The HTML sets are pasted into the document's own
    // DTD, so named characters resolve without loading another file.
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE formulas [\n";
    for (const char* set : {"xhtml-lat1.ent", "xhtml-symbol.ent", "xhtml-special.ent"})
        xml << ReadFile(kEntitySetDir + set) << "\n";
    xml << "]>\n<formulas>\n" << document.str() << "</formulas>\n";
    // Flushes the file; otherwise xmllint could read a truncated document.
    xml.close();
    const int status =
        std::system(("cd '" + dir.string() + "' && xmllint --noout presentation.xml >xmllint.out 2>&1").c_str());
    EXPECT_EQ(status, 0) << "seed " << base_ << ": xmllint refused " << (dir / "presentation.xml") << ":\n"
                         << ReadFile(dir / "xmllint.out");
}

TEST_F(ExpressionRoundTripPropertyTest, TeXCompilesWithPdfLaTeX)
{
    if (!HasTool("pdflatex"))
        GTEST_SKIP() << "pdflatex is not installed (Debian package texlive-latex-base)";
    const fs::path dir = WorkDir();
    std::ofstream tex(dir / "formulas.tex", std::ios::binary);
    tex << "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n";
    // The seed goes in as a TeX comment above its formula, so the line pdflatex complains about
    // leads back to the case.
    for (const Case& c : cases_)
        tex << "% seed " << c.seed << "\n" << Utf8(SymExpression(c.generated.node).GetObject()->ToTeX(Options(), 2))
            << "\n";
    tex << "\\end{document}\n";
    tex.close();
    // Nonstop mode keeps pdflatex from waiting for input at an error, and halting on the first
    // error gives the nonzero status tested below.
    const int status = std::system(("cd '" + dir.string() +
                                    "' && pdflatex -interaction=nonstopmode -halt-on-error formulas.tex >pdflatex.out 2>&1")
                                       .c_str());
    EXPECT_EQ(status, 0) << "seed " << base_ << ": pdflatex refused " << (dir / "formulas.tex") << ":\n"
                         << ReadFile(dir / "pdflatex.out");
}

// One function per case, called with the case's values; the output lines
// "V i value" in order.
template <class Generator>
std::string ProgramFunctions(const std::vector<Case>& cases,
                             const std::function<std::string(int, const std::string&)>& print, std::string& calls)
{
    // Generator here is the template argument, a code generator, and hides the expression
    // generator above.
    std::string functions;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Generator g;
        // The functions end up in one program but come from separate generators, so their counters
        // start ten apart: function 3 starts at 30.
        g.helperCount = 10 * static_cast<int>(i);
        CodeBuffer buffer;
        SymScalarList parameters;
        const std::string name = "f" + std::to_string(i);
        g.WriteScalarProcedureCollecting(Wide(name), cases[i].generated.node, parameters, buffer);
        // Prototypes and helper definitions go before the function that uses them.
        functions += Utf8(g.prototypes.text + g.definitions.text + buffer.text) + "\n";
        std::string arguments;
        // The list is filled by the call above and holds the variables the function takes, so the
        // arguments are matched by name, not by position. The expressions contain no variables but
        // x and y.
        for (const SymScalar* p : parameters) {
            const std::string parameter = Utf8(p->ToLinearText());
            std::ostringstream value;
            value.precision(17);
            value << (parameter == "x" ? cases[i].x : cases[i].y);
            arguments += (arguments.empty() ? "" : ", ") + value.str();
        }
        calls += print(static_cast<int>(i), name + "(" + arguments + ")");
    }
    return functions;
}

// Lines that don't have the form "V i value", such as compiler warnings, are passed over.
void ExpectProgramValues(const std::vector<Case>& cases, const std::string& output, const char* language)
{
    std::map<int, double> got;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        int index = 0;
        char rest[128] = {0};
        // The value is taken as a word and converted by strtod, which also understands "nan" and
        // "Infinity"; Close then refuses them. The width 127 leaves room for the terminator.
        if (std::sscanf(line.c_str(), "V %d %127s", &index, rest) == 2)
            got[index] = std::strtod(rest, nullptr);
    }
    // A program that failed to compile or stopped midway prints too few lines; its output, which
    // includes the error messages, is then shown up to 4000 characters.
    ASSERT_EQ(got.size(), cases.size()) << language << " printed:\n" << output.substr(0, 4000);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(Close(cases[i], got[static_cast<int>(i)]))
            << language << ", function f" << i << ": " << Describe(cases[i]) << "\ngives " << got[static_cast<int>(i)];
}

TEST_F(ExpressionRoundTripPropertyTest, CProgramComputesTheValues)
{
    if (!HasTool("gcc"))
        GTEST_SKIP() << "gcc is not installed";
    std::string calls;
    const std::string functions = ProgramFunctions<CCodeGenerator>(
        cases_, [](int i, const std::string& call) { return "  printf(\"V " + std::to_string(i) + " %.17g\\n\", (double)(" + call + "));\n"; },
        calls);
    const fs::path dir = WorkDir();
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // gcc reads it.
    std::ofstream(dir / "values.c") << "#include <math.h>\n#include <stdio.h>\n" << functions
                                    << "int main(void) {\n" << calls << "  return 0;\n}\n";
    const std::string output = RunCommand("cd '" + dir.string() + "' && gcc -o values values.c -lm 2>&1 && ./values");
    ExpectProgramValues(cases_, output, "C");
}

TEST_F(ExpressionRoundTripPropertyTest, JavaScriptProgramComputesTheValues)
{
    if (!HasTool("node"))
        GTEST_SKIP() << "Node.js is not installed";
    std::string calls;
    const std::string functions = ProgramFunctions<JavaScriptCodeGenerator>(
        cases_,
        [](int i, const std::string& call) {
            // Number() turns the true or false of a condition into 1 or 0, the form in which the
            // cases hold truth values.
            return "console.log('V " + std::to_string(i) + " ' + Number(" + call + ").toPrecision(17));\n";
        },
        calls);
    const fs::path dir = WorkDir();
    // Strict mode turns an assignment to an undeclared variable into an error, so a generated
    // function that forgets a declaration fails here.
    std::ofstream(dir / "values.js") << "'use strict';\n" << functions << calls;
    ExpectProgramValues(cases_, RunCommand("node '" + (dir / "values.js").string() + "' 2>&1"), "JavaScript");
}

}  // namespace
