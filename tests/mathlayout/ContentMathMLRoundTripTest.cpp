// Expression -> content MathML -> expression, for every node kind and every
// kind of name: the value read back has the same numeric value and, once
// simplified, the same text in the program's own syntax.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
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

std::u16string SimplifiedText(const SymExpression& e)
{
    return e.IsEmpty() ? u"" : e.GetObject()->SimplifiedExpression().ToText(15);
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
