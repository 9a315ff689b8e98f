// Numbers in the content MathML the program writes, read by a reader that is
// not ours: a small reader of the MathML rules for "cn" (integers, reals
// with e-notation, rationals with <sep/>) and "apply" over Python's standard
// XML parser. Every document must read there, and in our own reader, as the
// value the expression has. Our reader also goes on reading the
// parenthesised negative numbers that older files hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../ExternalTools.h"
#include "mathlayout/ContentMathMLReader.h"
#include "symbolic/core/WideString.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The other reader: "cn" by its type, "ci" from the values given, and the
// arithmetic of "apply"; anything else, or a number text MathML does not
// allow, is an error. One document a line on standard input.
const char* const kReader = R"(import re, sys, xml.etree.ElementTree as ET
values = {'x': 0.7, 'y': -1.3}
REAL = re.compile(r'^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$')
INTEGER = re.compile(r'^[+-]?\d+$')
def local(tag): return tag.split('}')[-1]
def integer(text):
    text = text.strip()
    if not INTEGER.match(text): raise ValueError('not an integer: ' + repr(text))
    return int(text)
def real(text):
    text = text.strip()
    if not REAL.match(text): raise ValueError('not a real: ' + repr(text))
    return float(text)
def number(e):
    kind = e.get('type', 'real')
    parts = [e.text or ''] + [(c.tail or '') for c in e if local(c.tag) == 'sep']
    if kind == 'integer' and len(parts) == 1: return integer(parts[0])
    if kind == 'real' and len(parts) == 1: return real(parts[0])
    if kind == 'rational' and len(parts) == 2: return integer(parts[0]) / integer(parts[1])
    if kind == 'e-notation' and len(parts) == 2: return real(parts[0]) * 10.0 ** integer(parts[1])
    raise ValueError('cn of type ' + kind)
def value(e):
    tag = local(e.tag)
    if tag == 'math':
        (child,) = list(e)
        return value(child)
    if tag == 'cn': return number(e)
    if tag == 'ci': return values[(e.text or '').strip()]
    if tag != 'apply': raise ValueError('element ' + tag)
    op, *args = list(e)
    op = local(op.tag)
    v = [value(a) for a in args]
    if op == 'plus': return sum(v)
    if op == 'times':
        p = 1.0
        for a in v: p *= a
        return p
    if op == 'minus': return -v[0] if len(v) == 1 else v[0] - v[1]
    if op == 'divide': return v[0] / v[1]
    if op == 'power': return v[0] ** v[1]
    if op == 'root': return v[-1] ** 0.5
    raise ValueError('operator ' + op)
for line in sys.stdin:
    try: print('V %.17g' % value(ET.fromstring(line)))
    except Exception as error: print('E', error)
)";

struct Row {
    std::string text;  // in our own syntax
    SymScalar scalar;
};

std::vector<Row> Rows()
{
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.7));
    const SymScalar y = SymScalar::ConstructVariableText(u"y", SCReal(-1.3));
    const auto parsed = [&](const std::string& text) {
        AlgebraParser parser;
        SymScalar s = parser.Parse(Wide(text), false).AsSymScalar();
        EXPECT_EQ(parser.GetLastErrorCode(), 0) << text;
        for (const SymScalar& v : {x, y})
            s = s.SubstituteVariable(v, v, true);
        return Row{text, s};
    };
    const auto number = [](const std::string& text, const SymScalar& s) { return Row{text, s}; };
    return {
        number("-1", SymScalar::ConstructInt(-1)),
        number("-17", SymScalar::ConstructInt(-17)),
        number("0", SymScalar::ConstructInt(0)),
        number("-2.5", SymScalar::ConstructReal(SCReal(-2.5))),
        number("2.5e-10", SymScalar::ConstructReal(SCReal(2.5e-10))),
        number("-3.25e20", SymScalar::ConstructReal(SCReal(-3.25e20))),
        number("-3/2", SymScalar(RVRational::ConstructFromInts(-3, 2))),
        number("7/3", SymScalar(RVRational::ConstructFromInts(7, 3))),
        parsed("-x"),
        parsed("x - 3"),
        parsed("-2.5*x*y"),
        parsed("x^(-1)"),
        parsed("y^(-2) - 3/2*x"),
        parsed("(-2)^3*x - 1/y"),
        parsed("x*(-7/3) + y*(-0.25)"),
        parsed("sqrt(x) - 1"),
    };
}

std::u16string ContentMathML(const SymScalar& s)
{
    // As figure files keep expressions: with the variables' values.
    LayoutOptions options;
    options.writeVariableValues = true;
    return SymExpression(s).GetObject()->ToMathML(false, true, options);
}

double ValueOf(SymScalar s)
{
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

}  // namespace

TEST(ContentMathMLNumbersTest, EveryNumberFormReadsInAnotherReaderAndInOursAsItsValue)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    const std::vector<Row> rows = Rows();
    char pattern[] = "/tmp/pl_cnumbers_XXXXXX";
    const std::string dir = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    std::ofstream(dir + "/reader.py") << kReader;
    {
        std::ofstream documents(dir + "/documents.txt");
        for (const Row& row : rows) {
            std::string document = Utf8(ContentMathML(row.scalar));
            for (char& c : document)
                if (c == '\n' || c == '\r')
                    c = ' ';
            documents << document << "\n";
        }
    }
    const std::string output = RunCommand("python3 " + dir + "/reader.py < " + dir + "/documents.txt 2>&1");
    std::istringstream lines(output);
    std::string line;
    std::size_t i = 0;
    for (; i < rows.size() && std::getline(lines, line); ++i) {
        const Row& row = rows[i];
        const std::u16string document = ContentMathML(row.scalar);
        SCOPED_TRACE(row.text + ": " + Utf8(document));
        const double want = ValueOf(row.scalar);
        ASSERT_EQ(line.rfind("V ", 0), 0u) << line;
        const double other = std::strtod(line.c_str() + 2, nullptr);
        EXPECT_NEAR(other, want, 1e-12 * std::max(1.0, std::fabs(want)));
        // No sign inside parentheses: MathML numbers carry their sign.
        EXPECT_EQ(Utf8(document).find("(-"), std::string::npos);
        SymExpression back;
        ASSERT_TRUE(ParseContentMathML(back, document, false));
        EXPECT_NEAR(ValueOf(back.GetObject()->AsSymScalar()), want, 1e-12 * std::max(1.0, std::fabs(want)));
    }
    EXPECT_EQ(i, rows.size()) << output;
}

// Files written before hold the sign in parentheses; they read as before.
TEST(ContentMathMLNumbersTest, ParenthesisedNegativeNumbersOfOlderFilesStillRead)
{
    const struct {
        const char16_t* document;
        double value;
    } cases[] = {
        {u"<math><cn type = 'integer'>(-1)</cn></math>", -1.0},
        {u"<math><cn type = 'real'>(-2.5)</cn></math>", -2.5},
        {u"<math><cn type = 'rational'>(-3)<sep/>2</cn></math>", -1.5},
        {u"<math><apply><times/><cn type = 'integer'>(-4)</cn><cn type = 'real'>(-0.5)</cn></apply></math>", 2.0},
    };
    for (const auto& c : cases) {
        SymExpression back;
        ASSERT_TRUE(ParseContentMathML(back, c.document, false)) << Utf8(c.document);
        EXPECT_DOUBLE_EQ(ValueOf(back.GetObject()->AsSymScalar()), c.value) << Utf8(c.document);
    }
}
