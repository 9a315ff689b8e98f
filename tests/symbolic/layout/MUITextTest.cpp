// Linear text, presentation MathML and TeX of layouts.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIBigOperators.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MUIScripts.h"

namespace {

// Layouts are built through a function pointer, so none is made before the test runs. A null
// expected text means that this form is not checked for the case.
struct TextCase {
    const char* name;
    MUIObjectHandle (*make)();
    const char* linear;
    const char* mathml;
    const char* tex;
};

const TextCase kCases[] = {
    {"number and identifier", [] { return Text(u"2x+1"); }, "2x+1",
     "<mrow><mn>2</mn><mi>x</mi><mo>+</mo><mn>1</mn></mrow>", "2x+1"},
    {"digits inside an identifier", [] { return Text(u"x2"); }, "x2", "<mrow><mi>x2</mi></mrow>", "x2"},
    {"decimal number", [] { return Text(u"3.14a"); }, "3.14a", "<mrow><mn>3.14</mn><mi>a</mi></mrow>", "3.14a"},
    {"escaped operators", [] { return Text(u"a<b&c>d"); }, "a<b&c>d",
     "<mrow><mi>a</mi><mo>&lt;</mo><mi>b</mi><mo>&amp;</mo><mi>c</mi><mo>&gt;</mo><mi>d</mi></mrow>",
     "a<b\\&c>d"},
    {"asterisk", [] { return Text(u"a*b"); }, "a*b", "<mrow><mi>a</mi><mo>*</mo><mi>b</mi></mrow>", "a*b"},
    {"empty formula", [] { return MUIStringHandleEmpty(); }, "", "<mrow><mi></mi></mrow>", ""},
    {"fraction", [] { return Make<MUIDivide>(Text(u"1"), Text(u"x+1")); }, "(1)/(x+1)",
     "<mfrac><mrow><mn>1</mn></mrow><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow></mfrac>", "\\dfrac{1}{x+1}"},
    {"superscript", [] { return Make<MUISuperscript>(Text(u"x"), Text(u"2")); }, "x^(2)",
     "<msup> <mrow><mi>x</mi></mrow><mrow><mn>2</mn></mrow></msup>", "x^{2}"},
    {"subscript", [] { return Make<MUISubscript>(Text(u"a"), Text(u"1")); }, "a[1]",
     "<msub> <mrow><mi>a</mi></mrow><mrow><mn>1</mn></mrow></msub>", "a_{1}"},
    {"root", [] { return Make<MUISqrt>(Text(u"2")); }, "sqrt(2)", "<msqrt><mrow><mn>2</mn></mrow></msqrt>",
     "\\sqrt{2}"},
    {"parentheses", [] { return Make<MUIParentheses>(Text(u"x")); }, "(x)",
     "<mfenced><mrow><mi>x</mi></mrow></mfenced>", "\\left (x\\right )"},
    {"absolute value", [] { return Make<MUIAbs>(Text(u"x")); }, "abs(x)",
     "<mfenced open = '|' close = '|'><mrow><mi>x</mi></mrow></mfenced>", "\\left |x\\right |"},
    {"sum", [] { return Make<MUISummation>(Text(u"n"), Text(u"k=1"), Text(u"k")); }, "sum(k,k=1,n)",
     "<mrow><munderover><mo>&sum;</mo> <mrow><mi>k=1</mi></mrow><mrow><mi>n</mi></mrow></munderover> "
     "<mrow><mi>k</mi></mrow></mrow>",
     "\\sum_{k=1}^{n}k"},
    {"lone integral", [] { return Make<MUIIntegration>(Text(u"1"), Text(u"0"), Text(u"x")); },
     "integrate(x,0,1)",
     "<mrow><munderover><mo>&int;</mo><mrow><mn>0</mn></mrow><mrow><mn>1</mn></mrow> </munderover> "
     "<mrow><mi>x</mi></mrow></mrow>",
     "\\int\\limits_{0}^{1}x"},
    {"integral with its variable",
     [] { return Make<MUIIntegration>(Text(u"1"), Text(u"0"), Text(u"x")).Concatenate(Text(u"dx")); },
     "integrate(x,x,0,1)", nullptr, "\\int\\limits_{0}^{1}xdx"},
    {"row", [] { return Text(u"a").Concatenate(Make<MUIDivide>(Text(u"1"), Text(u"2"))); }, "a(1)/(2)",
     "<mrow> <mrow><mi>a</mi></mrow><mfrac><mrow><mn>1</mn></mrow><mrow><mn>2</mn></mrow></mfrac></mrow>",
     "a\\dfrac{1}{2}"},
    {"Greek letter followed by a letter", [] { return Text(u"\u03B1b"); }, "\u03B1b",
     "<mrow><mi>\u03B1b</mi></mrow>", "\\alpha b"},
    {"Latin-looking capital", [] { return Text(u"\u0391\u03BF"); }, "\u0391\u03BF",
     "<mrow><mi>\u0391\u03BF</mi></mrow>", "Ao"},
    {"final sigma", [] { return Text(u"\u03C2"); }, "\u03C2", "<mrow><mi>\u03C2</mi></mrow>", "\\varsigma "},
    {"characters special to TeX", [] { return Text(u"a%b#c_d{e}\\f^g$h~i"); }, "a%b#c_d{e}\\f^g$h~i",
     nullptr, "a\\%b\\#c\\_d\\{e\\}\\backslash f\\hat{}g\\$h\\sim i"},
    {"characters XML forbids", [] { return Text(std::u16string(u"a\u0001b\uFFFEc") + char16_t(0xD800)); },
     nullptr, "<mrow><mi>a\uFFFDb\uFFFDc\uFFFD</mi></mrow>", nullptr},
};

TEST(MUITextTest, EachClassWritesItsPieces) {
    for (const TextCase& c : kCases) {
        // The cases share the checks below, so the name is needed to tell which one failed.
        SCOPED_TRACE(c.name);
        const MUIObjectHandle layout = c.make();
        if (c.linear != nullptr) {
            EXPECT_EQ(Narrow(layout->ToLinearText()), c.linear);
        }
        if (c.mathml != nullptr) {
            EXPECT_EQ(Narrow(layout->ToPresentationMathML()), c.mathml);
        }
        if (c.tex != nullptr) {
            EXPECT_EQ(Narrow(layout->ToTeX()), c.tex);
        }
    }
}

// Cells are filled row by row: with 3 columns the fifth cell has i = 4 and goes to row 4 / 3 = 1,
// column 4 % 3 = 1. A shorter list leaves the remaining cells empty. The column count must not be
// 0 when there are cells, since it is the divisor.
MUIObjectHandle Grid(std::int32_t rows, std::int32_t columns, std::initializer_list<const char16_t*> cells) {
    RefHandle<MUIArray> grid = MUIArray::Construct(rows, columns);
    std::int32_t i = 0;
    for (const char16_t* cell : cells) {
        grid->SetCell(i / columns, i % columns, Text(cell));
        ++i;
    }
    return grid;
}

TEST(MUITextTest, GridsWriteRowsAndColumns) {
    EXPECT_EQ(Narrow(Grid(2, 2, {u"p", u"q", u"r", u"s"})->ToLinearText()), "{p,q},{r,s}");
    // An empty cell before a filled one keeps its comma, so that b is still read as the second
    // column.
    EXPECT_EQ(Narrow(Grid(1, 2, {u"", u"b"})->ToLinearText()), "{,b}");
    // A row whose cells are both empty is left out, and so is the empty cell after c.
    EXPECT_EQ(Narrow(Grid(3, 2, {u"a", u"b", u"", u"", u"c", u""})->ToLinearText()), "{a,b},{c}");
    // A single column is written without braces, and its empty first cell still leaves a comma.
    EXPECT_EQ(Narrow(Grid(2, 1, {u"", u"b"})->ToLinearText()), ",b");
    // The cell " |x" ends the list: neither it nor the c after it is written.
    EXPECT_EQ(Narrow(Grid(4, 1, {u"a", u"b", u" |x", u"c"})->ToLinearText()), "a,b");
    EXPECT_EQ(Narrow(Make<MUIPiecewise>(Grid(2, 2, {u"1", u"x>0", u"0", u"otherwise"}))->ToLinearText()),
              "piecewise({1,x>0},{0,otherwise})");
    const MUIObjectHandle grid = Grid(2, 3, {u"a", u"b", u"c", u"d", u"e", u"f"});
    // The column specification has one l per column, here three. The double backslash stands
    // between rows and not after the last one.
    EXPECT_EQ(Narrow(grid->ToTeX()), "\\begin{array}{lll}a & b & c\\\\d & e & f\\end{array}");
    EXPECT_EQ(Narrow(Grid(1, 2, {u"a", u"b"})->ToPresentationMathML()),
              "<mtable><mtr><mtd><mrow><mi>a</mi></mrow></mtd><mtd><mrow><mi>b</mi></mrow></mtd></mtr></mtable>");
    // TeX requires a \right for every \left, so the missing closing brace is written as the empty
    // delimiter "\right.".
    EXPECT_EQ(Narrow(Make<MUIPiecewise>(Grid(1, 1, {u"a"}))->ToTeX()),
              "\\left\\{\\begin{array}{l}a\\end{array}\\right.");
}

// An integral that is not followed by its "d" string keeps its own form in
// the row's text instead of vanishing.
TEST(MUITextTest, AnIntegralWithoutVariableIsNotLost) {
    // In a row, the linear text of an integral depends on what follows it. Here that is nothing,
    // or +1, which is no variable, so the form with three arguments is used. Both rows share the
    // same integral object, and writing one does not affect the other.
    const MUIObjectHandle integral = Make<MUIIntegration>(Text(u"1"), Text(u"0"), Text(u"x"));
    EXPECT_EQ(Narrow(Text(u"2").Concatenate(integral)->ToLinearText()), "2integrate(x,0,1)");
    EXPECT_EQ(Narrow(integral.Concatenate(Text(u"+1"))->ToLinearText()), "integrate(x,0,1)+1");
}

}  // namespace
