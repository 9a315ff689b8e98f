// The presentation MathML reader: worked values, layout -> presentation
// MathML -> layout for every node kind's layout, and documents with missing
// children.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "../symbolic/nodes/layout/ExpressionTable.h"
#include "mathlayout/PresentationMathMLReader.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MUIScripts.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// Widens char by char, so the argument must be ASCII. The documents below therefore write special
// characters as entities, such as &int; and &af;.
std::u16string Wide(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// Characters outside ASCII become '?', one for each UTF-16 unit, so a comparison of narrowed texts
// cannot tell two such characters apart.
std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// parse the caller still gets the handle as the parser left it, and the message shows the
// document.
MUIObjectHandle Read(std::string_view text)
{
    MUIObjectHandle out;
    EXPECT_TRUE(ParsePresentationMathML(out, Wide(text))) << text;
    return out;
}

}  // namespace

TEST(PresentationMathMLReaderTest, WorkedValues)
{
    struct Row {
        const char* mathml;
        // The kind is checked as well as the text, since different trees can write the same linear
        // text.
        std::int32_t kind;
        const char* text;
    };
    // Tokens side by side merge into one string, but tokens wrapped in rows of their own stay a
    // Row; a row with a single child is read as that child. For a sum or an integral, the sibling
    // after the munderover becomes the body, hence "sum(k,k=1,n)". A product sign without a body
    // gives empty text, and so does a document whose root is not math: the parse still succeeds.
    const Row rows[] = {
        // A run of tokens is the one string that writes them.
        {"<math><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow></math>", MUIKind::String, "x+1"},
        {"<math><mrow><mrow><mi>x</mi></mrow><mrow><mo>+</mo></mrow></mrow></math>", MUIKind::Row, "x+"},
        {"<math><mi>x</mi></math>", MUIKind::String, "x"},
        {"<math><mrow><mi>x</mi></mrow></math>", MUIKind::String, "x"},
        {"<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>", MUIKind::Divide, "(a)/(b)"},
        {"<math><msup><mi>x</mi><mn>2</mn></msup></math>", MUIKind::Superscript, "x^(2)"},
        {"<math><msub><mi>x</mi><mn>1</mn></msub></math>", MUIKind::Subscript, "x[1]"},
        {"<math><mfenced><mi>x</mi></mfenced></math>", MUIKind::Parentheses, "(x)"},
        {"<math><mfenced open='|' close='|'><mi>x</mi></mfenced></math>", MUIKind::Abs, "abs(x)"},
        {"<math><mrow><munderover><mo>&sum;</mo><mi>k=1</mi><mi>n</mi></munderover><mi>k</mi></mrow></math>",
         MUIKind::Summation, "sum(k,k=1,n)"},
        {"<math><mrow><munderover><mo>&int;</mo><mn>0</mn><mn>1</mn></munderover><mi>x</mi></mrow></math>",
         MUIKind::Integration, "integrate(x,0,1)"},
        {"<math><mrow><munderover><mo>&prod;</mo><mn>0</mn><mn>1</mn></munderover></mrow></math>",
         MUIKind::String, ""},
        {"<math><mi></mi></math>", MUIKind::String, ""},
        {"<mi>x</mi>", MUIKind::String, ""},
    };
    for (const Row& row : rows) {
        const MUIObjectHandle read = Read(row.mathml);
        EXPECT_EQ(read->GetKind(), row.kind) << row.mathml;
        EXPECT_EQ(Narrow(read->ToLinearText()), row.text) << row.mathml;
    }
    const MUIObjectHandle grid =
        Read("<math><mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr>"
             "<mtr><mtd><mi>c</mi></mtd></mtr></mtable></math>");
    // The kind is asserted first because the cast to MUIArray is unchecked.
    ASSERT_EQ(grid->GetKind(), MUIKind::Array);
    const auto& cells = static_cast<const MUIArray&>(*grid);
    EXPECT_EQ(cells.GetRows(), 3);
    EXPECT_EQ(cells.GetColumns(), 1);
    // Rows and columns count from zero, so (2, 0) is the third row.
    EXPECT_EQ(Narrow(cells.GetCell(2, 0)->ToLinearText()), "c");
}

TEST(PresentationMathMLReaderTest, LayoutsOfEveryNodeKindReadBackToTheSameText)
{
    for (const auto& entry : layout_table::AllNodeKinds()) {
        // Each expression is tried with and without definitions, because the option is passed to
        // both the layout and the MathML writer.
        for (const bool definitions : {false, true}) {
            LayoutOptions options;
            options.withDefinitions = definitions;
            // The layout is built directly from the expression, and the MathML is written with the
            // same options. Reading the MathML back must give a layout with the same linear text.
            const MUIObjectHandle layout = SymExpression(entry.expression).GetObject()->CreateLayout(options);
            const std::u16string mathml = SymExpression(entry.expression).GetObject()->ToMathML(true, false, options);
            SCOPED_TRACE(entry.name + ": " + Narrow(mathml));
            // The MathML passes through Narrow on its way to the reader, so it has to arrive there
            // as ASCII; a character outside it would be read as '?'.
            EXPECT_EQ(Narrow(Read(Narrow(mathml))->ToLinearText()), Narrow(layout->ToLinearText()));
        }
    }
    // Tables with several columns (a piecewise) and nested tables.
    RefHandle<MUIArray> inner = MUIArray::Construct(2, 1);
    inner->SetCell(0, 0, MUIStringHandleFromText(u"p"));
    inner->SetCell(1, 0, MUIStringHandleFromText(u"q"));
    // The outer table pairs 1 with the nested two-row table and 0 with r. The reader must keep the
    // inner rows apart from the outer ones.
    RefHandle<MUIArray> outer = MUIArray::Construct(2, 2);
    outer->SetCell(0, 0, MUIStringHandleFromText(u"1"));
    outer->SetCell(0, 1, MUIObjectHandle(inner));
    outer->SetCell(1, 0, MUIStringHandleFromText(u"0"));
    outer->SetCell(1, 1, MUIStringHandleFromText(u"r"));
    const MUIObjectHandle piecewise(new MUIPiecewise(MUIObjectHandle(outer)));
    // ToPresentationMathML writes the markup without the math element, so it is added here; the
    // reader gives empty text for a document without it.
    const MUIObjectHandle back = Read("<math>" + Narrow(piecewise->ToPresentationMathML()) + "</math>");
    EXPECT_EQ(back->GetKind(), MUIKind::Piecewise);
    EXPECT_EQ(Narrow(back->ToLinearText()), Narrow(piecewise->ToLinearText()));
}

TEST(PresentationMathMLReaderTest, MissingChildrenAndMalformedText)
{
    // Each of these is well-formed XML with children missing or out of place. Read expects the
    // parse to succeed for all of them.
    for (const char* sparse :
         {"<math><mfrac><mi>a</mi></mfrac></math>", "<math><msqrt/></math>", "<math></math>",
          "<math><munderover><mo>&int;</mo></munderover></math>", "<math><mtable><mtr/><mtr/></mtable></math>",
          "<math><mtr><mi>a</mi></mtr></math>", "<math><msub/><msup/><mfenced/></math>",
          "<math><mrow><mtable><mtr><mtd><mi>a</mi><mi>b</mi></mtd></mtr></mtable></mrow></math>"}) {
        const MUIObjectHandle read = Read(sparse);
        // Asks the result for its extent so that the object is really used and not just returned.
        EXPECT_GE(read->GetExtent(), 0) << sparse;
    }
    // The only child of a fraction is taken as the denominator, and the numerator is left empty.
    EXPECT_EQ(Narrow(Read("<math><mfrac><mi>a</mi></mfrac></math>")->ToLinearText()), "()/(a)");
    // The handle starts with a known text, so the last check can show that a failed parse does not
    // touch the output. The first document has a tag that is not closed; the second is refused
    // because of its document type declaration.
    MUIObjectHandle out = MUIStringHandleFromText(u"kept");
    EXPECT_FALSE(ParsePresentationMathML(out, u"<math><mi>x</math>"));
    EXPECT_FALSE(ParsePresentationMathML(out, u"<!DOCTYPE math SYSTEM 'file:///etc/passwd'><math/>"));
    EXPECT_EQ(Narrow(out->ToLinearText()), "kept");
}

namespace {

// The canonical own-syntax text of a linear text, so that layouts are
// compared by what they mean.
std::string Meaning(const std::u16string& linear)
{
    // Parsing and printing again removes differences in spelling: "(a,b)" and "(a, b)" give the
    // same text. A parse error is reported here, but the function still returns a text.
    AlgebraParser parser;
    const SymExpression value = parser.Parse(linear, true);
    EXPECT_EQ(parser.GetLastErrorCode(), 0) << Narrow(linear);
    return Narrow(value.ToText(15));
}

// Whether two linear texts have the same value at random points (each
// variable of either at a value in [0.5, 3.5]); the texts on failure.
::testing::AssertionResult SameValue(const std::u16string& read, const std::u16string& typed, std::mt19937& random)
{
    AlgebraParser parser;
    const SymScalar a = parser.Parse(read, true).AsSymScalar();
    if (parser.GetLastErrorCode() != 0)
        return ::testing::AssertionFailure() << Narrow(read) << " does not parse";
    const SymScalar b = parser.Parse(typed, true).AsSymScalar();
    // Variables are collected from both sides into one list, so a variable that only one side has
    // is given a value too.
    OrderedSymScalarList variables;
    a.CollectVariables(variables);
    b.CollectVariables(variables);
    // Starting at 0.5 keeps denominators such as x and c+2 away from zero: 1/x is at most 2.
    std::uniform_real_distribution<double> anywhere(0.5, 3.5);
    for (int round = 0; round < 5; ++round) {
        // Each round starts again from the parsed forms. Substitution replaces the variables, so a
        // and b themselves must keep theirs for the next round.
        SymScalar x = a, y = b;
        for (std::int32_t i = 0; i < variables.GetCount(); ++i) {
            const SymScalar v = *variables.ItemAt(static_cast<std::size_t>(i));
            // Drawn once and put into both sides, since the values can only be compared at the
            // same point.
            const SymScalar at = SymScalar::ConstructReal(SCReal(anywhere(random)));
            x = x.SubstituteVariable(v, at, true);
            y = y.SubstituteVariable(v, at, true);
        }
        x.MakeUnique();
        y.MakeUnique();
        x.ReevaluateNumeric();
        y.ReevaluateNumeric();
        const double got = x.GetValue().value, want = y.GetValue().value;
        // The tolerance is absolute near zero and relative for large values: 1e-9 when want is 0
        // and 1e-7 when it is 99. The comparison is negated so that a NaN in got counts as a
        // failure, because no comparison with NaN is true. A want that is not finite fails as
        // well.
        if (!std::isfinite(want) || !(std::fabs(got - want) <= 1e-9 * (1 + std::fabs(want))))
            return ::testing::AssertionFailure()
                   << Narrow(read) << " = " << got << " where " << Narrow(typed) << " = " << want;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(PresentationMathMLReaderTest, WhatOtherToolsWriteMeansWhatItShows)
{
    struct Row {
        const char* mathml;
        const char* typed;
    };
    // A comma in a number is read by its place: "1,5" is a decimal comma, while "1,000,000" groups
    // digits. The function application sign turns into call parentheses, and the invisible times
    // into a product. In the semantics row the annotation says x[1]+1, so getting x+1 shows that
    // the presentation branch was the one read.
    const Row rows[] = {
        {"<math><mfenced><mi>a</mi><mi>b</mi></mfenced></math>", "(a, b)"},
        {"<math><msubsup><mi>x</mi><mn>1</mn><mn>2</mn></msubsup></math>", "x[1]^2"},
        {"<math><mn>1,5</mn></math>", "1.5"},
        {"<math><mn>1,000,000</mn></math>", "1000000"},
        {"<math><mi>sin</mi><mo>&ApplyFunction;</mo><mi>x</mi></math>", "sin(x)"},
        {"<math><mrow><mi>cos</mi><mo>&af;</mo><mfenced><mi>y</mi></mfenced></mrow></math>", "cos(y)"},
        {"<math><mrow><mn>2</mn><mo>&InvisibleTimes;</mo><mi>x</mi></mrow></math>", "2*x"},
        {"<math><mn>3</mn><mo>&it;</mo><mi>y</mi></math>", "3*y"},
        {"<math><mi>a</mi><mo>+</mo><mi>b</mi></math>", "a+b"},
        {"<math><semantics><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow><annotation-xml encoding='MathML-Content'>"
         "<apply><plus/><ci><msub><mi>x</mi><mi>1</mi></msub></ci><cn>1</cn></apply></annotation-xml></semantics></math>",
         "x+1"},
    };
    for (const Row& row : rows) {
        const MUIObjectHandle read = Read(row.mathml);
        // Compared by meaning, since the reader may write more parentheses or other spacing than
        // the typed form.
        EXPECT_EQ(Meaning(read->ToLinearText()), Meaning(Wide(row.typed))) << row.mathml;
    }
    // Separators other than the comma; the last one repeats.
    EXPECT_EQ(Narrow(Read("<math><mfenced separators=' ; , '><mi>a</mi><mi>b</mi><mi>c</mi><mi>d</mi></mfenced></math>")
                         ->ToLinearText()),
              "(a;b,c,d)");
}

// Elements that hold a row of children without an "mrow" (an inferred row),
// as other tools write them: each is read as one row where a row is one
// operand (a radical, a fraction's part, an exponent, a table cell).
TEST(PresentationMathMLReaderTest, InferredRowsReadAsOneRow)
{
    struct Row {
        const char* mathml;
        const char* typed;
    };
    // If the grouping were lost, (x+1)^2 would turn into x+1^2, which at x = 2 is 3 and not 9. The
    // row expecting "x+1" checks the opposite: there the exponent belongs to the 1 alone. The last
    // row is a sum for k from 1 to 2+1 of k+x, that is (1+2+3)+3*x = 3*x+6.
    const Row rows[] = {
        {"<math><msqrt><mi>x</mi><mo>+</mo><mn>1</mn></msqrt></math>", "sqrt(x+1)"},
        {"<math><msqrt><mfrac><mn>1</mn><mi>x</mi></mfrac><mo>+</mo><mn>1</mn></msqrt></math>", "sqrt(1/x+1)"},
        {"<math><mfrac><mn>1</mn><mstyle mathcolor='red'><mi>x</mi><mo>+</mo><mn>1</mn></mstyle></mfrac></math>",
         "1/(x+1)"},
        {"<math><mfrac><merror><mi>a</mi><mo>+</mo><mi>b</mi></merror><mi>c</mi></mfrac></math>", "(a+b)/c"},
        {"<math><msqrt><mpadded width='+1em'><mi>x</mi><mo>-</mo><mn>2</mn></mpadded></msqrt></math>",
         "sqrt(x-2)"},
        {"<math><msup><mi>y</mi><mphantom><mn>2</mn><mo>+</mo><mi>a</mi></mphantom></msup></math>", "y^(2+a)"},
        {"<math><msup><mn>2</mn><menclose notation='box'><mi>a</mi><mo>-</mo><mi>b</mi></menclose></msup></math>",
         "2^(a-b)"},
        {"<math><mstyle displaystyle='true'><mi>a</mi><mo>+</mo><mi>b</mi></mstyle></math>", "a+b"},
        {"<math><mfrac><mstyle><mi>a</mi><mo>+</mo><mi>b</mi></mstyle><merror><mi>c</mi><mo>+</mo><mn>2</mn></merror></mfrac></math>",
         "(a+b)/(c+2)"},
        // A row (explicit or inferred) as a script's base, a fraction's
        // part, a root's radicand or index is one operand.
        {"<math><msup><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow><mn>2</mn></msup></math>", "(x+1)^2"},
        {"<math><msup><mrow><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow></mrow><mn>2</mn></msup></math>", "(x+1)^2"},
        {"<math><msup><mstyle><mi>x</mi><mo>-</mo><mn>1</mn></mstyle><mn>3</mn></msup></math>", "(x-1)^3"},
        {"<math><msup><mstyle><mrow><mi>x</mi><mo>-</mo><mn>1</mn></mrow></mstyle><mn>3</mn></msup></math>",
         "(x-1)^3"},
        {"<math><mn>2</mn><mo>*</mo><msup><mrow><mi>a</mi><mo>&it;</mo><mi>b</mi></mrow><mn>2</mn></msup></math>",
         "2*(a*b)^2"},
        {"<math><msup><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow><mrow><mi>y</mi><mo>-</mo><mn>1</mn></mrow></msup>"
         "</math>",
         "(x+1)^(y-1)"},
        {"<math><mrow><mi>x</mi><mo>+</mo><msup><mn>1</mn><mn>2</mn></msup></mrow></math>", "x+1"},
        {"<math><mfrac><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow><mrow><mi>c</mi><mo>+</mo><mi>d</mi></mrow></mfrac>"
         "<mo>+</mo><mn>1</mn></math>",
         "(a+b)/(c+d)+1"},
        {"<math><mroot><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow><mn>3</mn></mroot></math>", "(x+1)^(1/3)"},
        {"<math><mroot><mi>x</mi><mrow><mi>n</mi><mo>+</mo><mn>1</mn></mrow></mroot><mo>-</mo><mn>1</mn></math>",
         "x^(1/(n+1))-1"},
        {"<math><msup><mover><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow><mo>&#xAF;</mo></mover><mn>2</mn></msup>"
         "</math>",
         "(a+b)^2"},
        {"<math><munder><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow><mo>_</mo></munder><mo>*</mo><mn>2</mn></math>",
         "(x+1)*2"},
        {"<math><mrow><munderover><mo>&sum;</mo><mrow><mi>k</mi><mo>=</mo><mn>1</mn></mrow><mrow><mn>2</mn><mo>+</mo>"
         "<mn>1</mn></mrow></munderover><mrow><mi>k</mi><mo>+</mo><mi>x</mi></mrow></mrow></math>",
         "3*x+6"},
    };
    // One generator serves all rows, so adding or removing a row changes the points at which later
    // rows are tested.
    std::mt19937 random(5111);
    for (const Row& row : rows) {
        const MUIObjectHandle read = Read(row.mathml);
        // Compared by value and not by text, because the two sides can be written differently: a
        // cube root against a power of 1/3, or a sum against its closed form.
        EXPECT_TRUE(SameValue(read->ToLinearText(), Wide(row.typed), random)) << row.mathml;
    }
    // Sub- and superscripts of a row: the row in parentheses, as the base.
    for (const char* mathml :
         {"<math><msub><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow><mn>1</mn></msub></math>",
          "<math><msubsup><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow><mn>1</mn><mn>2</mn></msubsup></math>"}) {
        const MUIObjectHandle read = Read(mathml);
        // Both kinds have two children, which the cast below depends on.
        ASSERT_TRUE(read->GetKind() == MUIKind::Subscript || read->GetKind() == MUIKind::Superscript) << mathml;
        // A plain pointer into the tree, valid only while read holds it.
        const MUIObject* base = static_cast<const MUIBinaryObject&>(*read).First().Get();
        // With both scripts the result is a superscript whose base is the subscript, so one more
        // step down reaches the row itself.
        if (read->GetKind() == MUIKind::Superscript)
            base = static_cast<const MUIBinaryObject&>(*base).First().Get();
        EXPECT_EQ(base->GetKind(), MUIKind::Parentheses) << mathml << " read as " << Narrow(read->ToLinearText());
    }
    // A cell of several children is one cell: a one-cell table stays 1 x 1.
    const MUIObjectHandle grid = Read(
        "<math><mtable><mtr><mtd><mi>x</mi><mo>+</mo><mn>1</mn></mtd><mtd></mtd></mtr>"
        "<mtr><mtd><mn>2</mn></mtd><mtd><mi>y</mi><mo>-</mo><mn>3</mn></mtd></mtr></mtable></math>");
    ASSERT_EQ(grid->GetKind(), MUIKind::Array);
    const auto& cells = static_cast<const MUIArray&>(*grid);
    EXPECT_EQ(cells.GetRows(), 2);
    // The empty cell in the first row still counts as a column.
    EXPECT_EQ(cells.GetColumns(), 2);
    // Cells with operators are compared by meaning; the empty cell is compared as text, because it
    // has nothing to parse.
    EXPECT_EQ(Meaning(cells.GetCell(0, 0)->ToLinearText()), Meaning(u"x+1"));
    EXPECT_EQ(Narrow(cells.GetCell(0, 1)->ToLinearText()), "");
    EXPECT_EQ(Meaning(cells.GetCell(1, 1)->ToLinearText()), Meaning(u"y-3"));
    const MUIObjectHandle single = Read("<math><mtable><mtr><mtd><mi>x</mi><mo>+</mo><mn>1</mn></mtd></mtr></mtable></math>");
    ASSERT_EQ(single->GetKind(), MUIKind::Array);
    // The three tokens in the cell must not spread over three columns or rows.
    EXPECT_EQ(static_cast<const MUIArray&>(*single).GetRows(), 1);
    EXPECT_EQ(static_cast<const MUIArray&>(*single).GetColumns(), 1);
}

TEST(PresentationMathMLReaderTest, LongRowsKeepEveryTokenInOrder)
{
    // Half the tokens are x and half are plus signs, so the loops below run 100000 times. At this
    // length, work that grows with the square of the row or recursion from one sibling to the next
    // would be felt.
    constexpr int kTokens = 200000;
    std::string mathml = "<math><mrow>";
    for (int i = 0; i < kTokens / 2; ++i)
        mathml += "<mi>x</mi><mo>+</mo>";
    mathml += "</mrow></math>";
    // The tokens are the one string that writes them, in order.
    const MUIObjectHandle read = Read(mathml);
    // All the tokens end up in a single string object, not in a row of 200000 children.
    ASSERT_EQ(read->GetKind(), MUIKind::String);
    std::string expected;
    for (int i = 0; i < kTokens / 2; ++i)
        expected += "x+";
    EXPECT_EQ(Narrow(read->ToLinearText()), expected);
    // Rows of their own stay rows, each token in its place.
    mathml = "<math><mrow>";
    // Here each token sits in its own mrow, which stops the merging seen above.
    for (int i = 0; i < kTokens / 2; ++i)
        mathml += "<mrow><mi>x</mi></mrow><mrow><mo>+</mo></mrow>";
    mathml += "</mrow></math>";
    const MUIObjectHandle rows = Read(mathml);
    ASSERT_EQ(rows->GetKind(), MUIKind::Row);
    const auto& children = static_cast<const MUILinearObject&>(*rows).Children();
    // One child for each inner row: none merged, dropped or added. The first and last texts then
    // show that the order was kept at both ends.
    ASSERT_EQ(children.size(), static_cast<std::size_t>(kTokens));
    EXPECT_EQ(Narrow(children.front()->ToLinearText()), "x");
    EXPECT_EQ(Narrow(children.back()->ToLinearText()), "+");
}

TEST(PresentationMathMLReaderTest, InvisibleOperatorsReadBackAsTheyWereRead)
{
    // These put the operator where it has no operand on one or both sides, inside the text of an
    // identifier, or twice in a row.
    for (const char* mathml :
         {"<math><msup><mo>&af;</mo><mn>2</mn></msup></math>", "<math><mrow><mo>&af;</mo></mrow></math>",
          "<math><mi>a&af;b&it;c</mi></math>", "<math><mrow><mi>f</mi><mo>&af;</mo></mrow></math>",
          "<math><mi>f</mi><mo>&af;</mo><mo>&af;</mo><mi>x</mi></math>"}) {
        const MUIObjectHandle read = Read(mathml);
        MUIObjectHandle again;
        // The markup is passed on in UTF-16, without Narrow, so any character outside ASCII
        // reaches the second read unchanged.
        ASSERT_TRUE(ParsePresentationMathML(again, u"<math>" + read->ToPresentationMathML() + u"</math>"));
        // Compared as UTF-16, where a difference between two non-ASCII characters still shows.
        EXPECT_EQ(read->ToLinearText(), again->ToLinearText()) << mathml;
        // U+2061 is the function application character. It belongs to the markup and must not leak
        // into the linear text, even where there is no argument to apply the function to.
        EXPECT_EQ(read->ToLinearText().find(u'\u2061'), std::u16string::npos) << mathml;
    }
}
