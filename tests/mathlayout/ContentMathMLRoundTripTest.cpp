// Expression -> content MathML -> expression, for every node kind and every
// kind of name: the value read back has the same numeric value and, once
// simplified, the same text in the program's own syntax.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>

#include "../symbolic/nodes/layout/ExpressionTable.h"
#include "engine/symgeom/SymVector.h"
#include "mathlayout/ContentMathMLReader.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/SymExpression.h"

namespace {

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// As figure files keep expressions: with the values of the variables.
std::u16string ContentMathML(const SymExpression& e)
{
    LayoutOptions options;
    options.writeVariableValues = true;
    return e.GetObject()->ToMathML(false, true, options);
}

SymExpression ReadBack(const SymExpression& e)
{
    SymExpression back;
    EXPECT_TRUE(ParseContentMathML(back, ContentMathML(e), false));
    return back;
}

bool SameNumber(SCReal a, SCReal b)
{
    if (a.kind != SCReal::Finite || b.kind != SCReal::Finite)
        return a.kind == b.kind;
    return std::abs(a.value - b.value) <= 1e-9 * (1.0 + std::abs(a.value));
}

// Forms the writer rewrites on purpose (legacy and temporary nodes), with the
// text, in the own syntax, of what it writes instead.
const std::map<std::string, std::u16string>& Rewritten()
{
    static const std::map<std::string, std::u16string> table = {
        {"difference", u"x-y"},         {"divide node", u"x/y"},       {"binary sum", u"x+y"},
        {"binary product", u"x*y"},     {"unary minus", u"-x"},        {"evaluate at", u"4"},
        {"delayed derivative", u"2*x"}, {"inert", u"x"},               {"either-or", u"x"},
        {"assumption", u"x-y>0"},       {"degree trigonometry", u"sin(x*pi/180)"},
    };
    return table;
}

// Entries whose table value mixes variables of one name with different
// values (the parsed parts have 0, the table's variables 0.5), so only the
// text is compared.
bool CompareValue(const std::string& name)
{
    return name != "either-or" && name != "evaluate at" && name != "delayed derivative";
}

}  // namespace

TEST(ContentMathMLRoundTripTest, EveryNodeKindAndNameKindReadsBackToTheSameValueAndText)
{
    for (const auto& entry : layout_table::AllNodeKinds()) {
        if (entry.name == "error")
            continue;  // an error node has no content MathML
        SCOPED_TRACE(entry.name + ": " + Narrow(ContentMathML(SymExpression(entry.expression))));
        const SymExpression original(entry.expression);
        const SymExpression back = ReadBack(original);
        ASSERT_EQ(back.GetKind(), SymExpressionKind::Scalar);
        SymScalar a = original.GetObject()->SimplifiedExpression().AsSymScalar();
        SymScalar b = back.GetObject()->SimplifiedExpression().AsSymScalar();
        if (const auto found = Rewritten().find(entry.name); found != Rewritten().end()) {
            AlgebraParser parser;
            EXPECT_EQ(Narrow(b.ToLinearText(15)), Narrow(parser.Parse(found->second, true).ToText(15)));
        } else {
            EXPECT_EQ(Narrow(b.ToLinearText(15)), Narrow(a.ToLinearText(15)));
        }
        a.ReevaluateNumeric();
        b.ReevaluateNumeric();
        if (CompareValue(entry.name)) {
            EXPECT_TRUE(SameNumber(a.GetValue(), b.GetValue())) << a.GetValue().value << " vs " << b.GetValue().value;
        }
    }
}

namespace {

// A random expression over x and y built with the builders; leaves are the
// variables and small integers, inner nodes the arithmetic and elementary
// functions (the two-argument arctangent among them).
SymScalar RandomExpression(std::mt19937& random, const SymScalar& x, const SymScalar& y, int depth)
{
    std::uniform_int_distribution<int> pick(0, depth <= 0 ? 2 : 14);
    const int kind = pick(random);
    auto sub = [&] { return RandomExpression(random, x, y, depth - 1); };
    switch (kind) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return SymScalar::ConstructInt(std::uniform_int_distribution<int>(-9, 9)(random));
    case 3:
        return SymAdd(sub(), sub());
    case 4:
        return SymSubtract(sub(), sub());
    case 5:
        return SymMultiply(sub(), sub());
    case 6:
        return SymDivide(sub(), SymAdd(SymMultiply(sub(), sub()), SymScalar::ConstructInt(7)));
    case 7:
        return SymPower(sub(), SymScalar::ConstructInt(std::uniform_int_distribution<int>(-2, 3)(random)));
    case 8:
        return SymSin(sub(), false);
    case 9:
        return SymCos(sub(), std::uniform_int_distribution<int>(0, 1)(random) == 1);
    case 10:
        return SymScalar(new ATan2RValue(sub(), sub()));
    case 11:
        return SymNegate(sub());
    case 12:
        return SymSqrt(SymAdd(SymMultiply(sub(), sub()), SymScalar::ConstructInt(1)));
    case 13:
        return SymLog(SymAdd(SymMultiply(sub(), sub()), SymScalar::ConstructInt(2)));
    default:
        return SymAbs(sub());
    }
}

}  // namespace

TEST(ContentMathMLRoundTripTest, RandomExpressionsKeepTheirValues)
{
    std::mt19937 random(110);
    std::uniform_int_distribution<int> eighths(-40, 40);
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(eighths(random) / 8.0));
        const SymScalar y = SymScalar::ConstructVariableText(u"y", SCReal(eighths(random) / 8.0));
        SymScalar expression = RandomExpression(random, x, y, 4);
        expression.ReevaluateNumeric();
        const SCReal expected = expression.GetValue();
        if (expected.kind != SCReal::Finite || std::abs(expected.value) > 1e6)
            continue;
        const std::u16string mathml = ContentMathML(SymExpression(expression));
        SCOPED_TRACE(Narrow(mathml));
        for (const bool simplify : {false, true}) {
            SymExpression back;
            ASSERT_TRUE(ParseContentMathML(back, mathml, simplify));
            SymScalar value = back.AsSymScalar();
            value.ReevaluateNumeric();
            EXPECT_NEAR(value.GetValue().value, expected.value, 1e-7 * (1.0 + std::abs(expected.value)))
                << "simplified: " << simplify;
        }
        ++compared;
    }
    EXPECT_GT(compared, 200);
}
