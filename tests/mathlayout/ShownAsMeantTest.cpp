// What the program shows and writes means what the expression means: the
// layout's linear text, its presentation MathML read back, its TeX and the
// program text of the code generators, for the forms that used to change
// meaning on the way (the two-argument arctangent, grouped logic, tiny
// numbers).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/CCodeGenerator.h"
#include "codegen/ProgramCodeGenerators.h"
#include "mathlayout/PresentationMathMLReader.h"
#include "symbolic/core/WideString.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }
std::u16string Wide(const std::string& s) { return wide_string_detail::FromUtf8(s); }

LayoutOptions Options()
{
    LayoutOptions options;
    options.digitCount = 15;
    return options;
}

SymExpression Parse(const std::string& text, bool simplify)
{
    AlgebraParser parser;
    SymExpression e = parser.Parse(Wide(text), simplify);
    EXPECT_EQ(parser.GetLastErrorCode(), 0) << text;
    return e;
}

// The value of a condition or number with x, y, z given values.
double ValueAt(const SymScalar& s, double x, double y, double z)
{
    SymScalar v = s;
    const std::pair<const char16_t*, double> values[] = {{u"x", x}, {u"y", y}, {u"z", z}};
    for (const auto& [name, value] : values) {
        const SymScalar named = SymScalar::ConstructVariableText(name, SCReal(value));
        v = v.SubstituteVariable(named, named, true);
    }
    return v.GetValue().value;
}

// The layout's linear text parsed again.
SymScalar LinearTextBack(const SymScalar& s)
{
    const std::string text = Utf8(s.LayoutText(Options()));
    AlgebraParser parser;
    SymExpression back = parser.Parse(Wide(text), false);
    EXPECT_EQ(parser.GetLastErrorCode(), 0) << text;
    return back.AsSymScalar();
}

// The presentation MathML read by the program's reader, its linear text parsed.
SymScalar PresentationBack(const SymScalar& s)
{
    const std::u16string mathml = SymExpression(s).GetObject()->ToMathML(true, false, Options());
    MUIObjectHandle layout;
    EXPECT_TRUE(ParsePresentationMathML(layout, mathml)) << Utf8(mathml);
    AlgebraParser parser;
    SymExpression back = parser.Parse(layout->ToLinearText(), false);
    EXPECT_EQ(parser.GetLastErrorCode(), 0) << Utf8(mathml);
    return back.AsSymScalar();
}

TEST(ShownAsMeantTest, TwoArgumentArctangentKeepsItsQuadrant)
{
    const SymScalar s = Parse("arctan(1, -1)", false).AsSymScalar();
    const double want = 3.0 * std::atan(1.0);
    ASSERT_NEAR(s.GetValue().value, want, 1e-15);
    EXPECT_EQ(Utf8(s.LayoutText(Options())), "arctan(1,-1)");
    EXPECT_NEAR(LinearTextBack(s).GetValue().value, want, 1e-15);
    EXPECT_NEAR(PresentationBack(s).GetValue().value, want, 1e-15);
    EXPECT_EQ(Utf8(SymExpression(s).GetObject()->ToTeX(Options(), 1)), "$arctan(1,-1)$");
}

// Each text, its layout's linear text, and the points where the old,
// unfenced layout had another value.
TEST(ShownAsMeantTest, LogicAndRelationsKeepTheirGrouping)
{
    struct Row {
        const char* text;
        const char* layout;
    };
    const Row rows[] = {
        {"not (x<1 and y<1)", " not (x<1 and y<1)"},
        {"x<0 and (y<0 or z>5)", "x<0 and (y<0 or z>5)"},
        {"not (not x<1)", " not ( not x<1)"},
        {"(x<1 or y<1) and z<1", "(x<1 or y<1) and z<1"},
        {"x<1 or y<1 and z<1", "x<1 or y<1 and z<1"},
        {"not x<1 and y<1", " not x<1 and y<1"},
    };
    const double points[][3] = {{0, 0, 0}, {0, 2, 0}, {2, 0, 9}, {-1, -1, 6}, {2, 2, 2}, {0, 5, 9}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const SymScalar s = Parse(row.text, false).AsSymScalar();
        EXPECT_EQ(Utf8(s.LayoutText(Options())), row.layout);
        const SymScalar linear = LinearTextBack(s);
        const SymScalar presentation = PresentationBack(s);
        for (const auto& p : points) {
            const double want = ValueAt(s, p[0], p[1], p[2]);
            EXPECT_EQ(ValueAt(linear, p[0], p[1], p[2]), want) << p[0] << " " << p[1] << " " << p[2];
            EXPECT_EQ(ValueAt(presentation, p[0], p[1], p[2]), want) << p[0] << " " << p[1] << " " << p[2];
        }
    }
}

// Numbers below 1e-12 are shown, written and read back with their digits.
TEST(ShownAsMeantTest, TinyNumbersKeepTheirDigits)
{
    struct Row {
        const char* text;
        const char* layout;
        const char* mathml;
        const char* tex;
    };
    const Row rows[] = {
        {"1.6e-19", "1.6e-19", "<mn>1.6e-19</mn>", "$1.6e-19$"},
        {"3e-13*x", "3e-13\u00B7x", "<mn>3e-13</mn>", "$3e-13\\cdot x$"},
        {"-2.5e-200+x", "-2.5e-200+x", "<mn>2.5e-200</mn>", "$-2.5e-200+x$"},
        {"1e300*x", "1e+300\u00B7x", "<mn>1e+300</mn>", "$1e+300\\cdot x$"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const SymScalar s = Parse(row.text, true).AsSymScalar();
        const SymExpression e(s);
        EXPECT_EQ(Utf8(s.LayoutText(Options())), row.layout);
        const std::string mathml = Utf8(e.GetObject()->ToMathML(true, false, Options()));
        EXPECT_NE(mathml.find(row.mathml), std::string::npos) << mathml;
        EXPECT_EQ(Utf8(e.GetObject()->ToTeX(Options(), 1)), row.tex);
        const double want = ValueAt(s, 0.75, 0, 0);
        EXPECT_NEAR(ValueAt(LinearTextBack(s), 0.75, 0, 0), want, 1e-14 * std::fabs(want));
        EXPECT_NEAR(ValueAt(PresentationBack(s), 0.75, 0, 0), want, 1e-14 * std::fabs(want));
    }
}

// A real below 1e-8 added or subtracted at the end of a sum is a term of the
// sum the parser reads, not a 0 to leave out.
TEST(ShownAsMeantTest, TinyTermsAtTheEndOfASumAreRead)
{
    struct Row {
        const char* text;
        double atZero;
    };
    const Row rows[] = {{"-4.9e-86+2*y-6.16e-29", -4.9e-86 - 6.16e-29}, {"x+y+3e-9", 3e-9}, {"2e-158*y+x-1e-300", -1e-300}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const SymScalar s = Parse(row.text, false).AsSymScalar();
        EXPECT_NEAR(ValueAt(s, 0, 0, 0), row.atZero, 1e-14 * std::fabs(row.atZero));
        EXPECT_NEAR(ValueAt(LinearTextBack(s), 0, 0, 0), row.atZero, 1e-14 * std::fabs(row.atZero));
    }
}

// A variable's value below 1e-12 is stored (content MathML of figure files)
// and declared (program text) with its digits.
TEST(ShownAsMeantTest, TinyVariableValuesKeepTheirDigits)
{
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(-2.5e-13));
    LayoutOptions options = Options();
    options.writeVariableValues = true;
    const std::string mathml = Utf8(SymExpression(x).GetObject()->ToMathML(false, true, options));
    EXPECT_NE(mathml.find("\"-2.5e-13\""), std::string::npos) << mathml;
    struct Declarations : CCodeGenerator {
        using CCodeGenerator::DeclaredValueText;
    };
    EXPECT_EQ(Utf8(Declarations::DeclaredValueText(x)), "-2.5e-13");
}

// x/2^45 simplified holds the fraction 1/35184372088832; every C-like
// language and Lua must write its value, not 0.0.
TEST(ShownAsMeantTest, ProgramTextOfATinyFractionKeepsItsValue)
{
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(1.0));
    SymScalar s = Parse("x/2^45", true).AsSymScalar();
    s = s.SubstituteVariable(x, x, true);
    std::vector<std::pair<std::string, std::string>> texts;
    const auto write = [&](const char* language, CCodeGenerator&& g) {
        CodeBuffer buffer;
        SymScalarList parameters;
        g.WriteScalarProcedureCollecting(u"f", s, parameters, buffer);
        texts.emplace_back(language, Utf8(buffer.text));
    };
    write("C", CCodeGenerator());
    write("C++", CppCodeGenerator());
    write("C#", CSharpCodeGenerator());
    write("Java", JavaCodeGenerator());
    write("JavaScript", JavaScriptCodeGenerator());
    write("Lua", LuaCodeGenerator());
    for (const auto& [language, text] : texts) {
        SCOPED_TRACE(language + ":\n" + text);
        EXPECT_EQ(text.find("0.0)"), std::string::npos);
        // The one number in the return statement is 2^-45.
        const std::size_t at = text.find("x*");
        ASSERT_NE(at, std::string::npos);
        const double written = std::strtod(text.c_str() + at + 2, nullptr);
        EXPECT_NEAR(written, std::ldexp(1.0, -45), 1e-14 * std::ldexp(1.0, -45));
    }
}

}  // namespace
