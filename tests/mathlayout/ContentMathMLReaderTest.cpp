// The content MathML reader on its worked values, on the forms only it has
// to care about (big integers, the two-argument arctangent, definitions
// naming each other), and on documents that are not what it expects.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/symgeom/SymVector.h"
#include "mathlayout/ContentMathMLReader.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// Widens one byte at a time with no UTF-8 decoding, so the documents and typed texts passed in
// have to be ASCII. That is why pi is given as an entity in the rows below.
std::u16string Wide(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// Lossy on purpose of comparison only: every character from 128 up becomes a question mark. Minus
// infinity therefore shows as "(-?)" in a row below, and two texts that differ only in such
// characters compare equal.
std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// A failed parse is recorded without stopping, since a function that returns a value cannot use
// ASSERT; the caller then goes on with whatever the expression holds. With simplify left at false
// the result shows the structure that was read, not its canonical form.
SymExpression Read(std::string_view text, bool simplify = false)
{
    SymExpression out;
    EXPECT_TRUE(ParseContentMathML(out, Wide(text), simplify)) << text;
    return out;
}

// Unsimplified reading, for rows whose expected text depends on the structure read from the
// elements.
std::string Text(std::string_view mathml) { return Narrow(Read(mathml).ToText(15)); }

// The own-syntax text of the canonical form of an expression typed by hand.
std::string Canonical(std::string_view typed)
{
    // The typed side is printed through the same ToText(15) call as the side read from MathML, so
    // the two strings can be compared directly.
    AlgebraParser parser;
    return Narrow(parser.Parse(Wide(typed), true).ToText(15));
}

// The counterpart of Canonical: the document is simplified while it is read, so that both sides
// reach canonical form before their texts are compared.
std::string SimplifiedText(std::string_view mathml) { return Narrow(Read(mathml, true).ToText(15)); }

}  // namespace

TEST(ContentMathMLReaderTest, WorkedValues)
{
    struct Row {
        const char* mathml;
        const char* text;
    };
    // Some rows fix choices that are easy to break. A definition in a list does not show in the
    // text of the value, while an equation standing alone stays an equation. The degree of a
    // derivative may stand inside the bound variable or beside it. An annotation wins over the
    // presentation markup, an unknown element before the value is passed over, and a vector of
    // three entries gives its first.
    const Row rows[] = {
        {"<cn>42</cn>", "42"},
        {"<cn type='integer'>(-3)</cn>", "(-3)"},
        {"<cn type='real'>(-1e999)</cn>", "(-?)"},  // minus infinity, not a real node
        {"<ci> x </ci>", "x"},
        {"<ci><msub><mi>x</mi><mi>1</mi></msub></ci>", "x_1"},
        {"<apply><log/><ci>x</ci></apply>", "log(x)"},
        {"<apply><gcd/><ci>x</ci><ci>y</ci></apply>", "gcd(x, y)"},
        {"<apply><Solve/><apply><eq/><ci>x</ci><cn>2</cn></apply><ci>x</ci></apply>", "solve(x=2,x)"},
        {"<apply><ci>f</ci><ci>x</ci></apply>", "f(x)"},
        {"<apply><ci>sin</ci><ci>x</ci></apply>", "sin(x)"},
        {"<apply><apply><diff/><ci>f</ci></apply><ci>x</ci></apply>", "f'(x)"},
        {"<apply><apply><diff/><apply><diff/><fn><ci>g</ci></fn></apply></apply><ci>t</ci></apply>", "g''(t)"},
        {"<apply><partialdiff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar><ci>f</ci></apply>", "f''(x)"},
        {"<apply><partialdiff/><bvar><ci>x</ci></bvar><degree><cn>3</cn></degree><ci>f</ci></apply>", "f'''(x)"},
        {"<apply><partialdiff/><ci>x</ci><ci>f</ci></apply>", "f'(x)"},
        {"<list><ci>x</ci><apply><eq/><msub><mi>k</mi><mi>1</mi></msub><cn>2</cn></apply></list>", "x"},
        {"<apply><eq/><ci>k</ci><cn>2</cn></apply>", "k=2"},
        {"<vector><ci>a</ci><ci>b</ci><ci>c</ci></vector>", "a"},
        {"<math><semantics><mrow><mi>q</mi></mrow><annotation-xml><ci>p</ci></annotation-xml></semantics></math>",
         "p"},
        {"<math><unknown/><cn>5</cn></math>", "5"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Text(row.mathml), row.text) << row.mathml;
}

TEST(ContentMathMLReaderTest, ValuesAndCanonicalForms)
{
    struct Row {
        const char* mathml;
        const char* typed;
    };
    // The expected side is typed and parsed instead of written as finished text, so a change in
    // the canonical order of terms alters both sides alike. Of three operands of minus only the
    // first two count, giving x-y, and a root without a degree is the square root.
    const Row rows[] = {
        {"<cn type='rational'>3<sep/>4</cn>", "3/4"},
        {"<cn type='constant'>&pi;</cn>", "pi"},
        {"<apply><minus/><ci>x</ci></apply>", "-x"},
        {"<apply><minus/><ci>x</ci><ci>y</ci><ci>z</ci></apply>", "x-y"},
        {"<apply><root/><degree><cn>3</cn></degree><ci>x</ci></apply>", "x^(1/3)"},
        {"<apply><root/><ci>x</ci></apply>", "sqrt(x)"},
        {"<apply><diff/><apply><power/><ci>x</ci><cn>3</cn></apply><ci>x</ci></apply>", "3*x^2"},
        {"<apply><diff/><apply><sin/><ci>t</ci></apply><ci>t</ci></apply>", "cos(t)"},
        {"<apply><plus/><exponentiale/><pi/></apply>", "exp(1)+pi"},
        {"<apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit><uplimit><cn>1</cn></uplimit>"
         "<apply><power/><ci>x</ci><cn>2</cn></apply></apply>",
         "integrate(x^2,x,0,1)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SimplifiedText(row.mathml), Canonical(row.typed)) << row.mathml;
}

TEST(ContentMathMLReaderTest, IntegersOfAnySizeReadExactly)
{
    // 39 digits, beyond both a 64-bit integer and the roughly 16 digits a double holds, so a
    // detour through either would change the text.
    const std::string digits = "123456789012345678901234567890123456789";
    EXPECT_EQ(Text("<cn type='integer'>" + digits + "</cn>"), digits);
    EXPECT_EQ(Text("<cn type='integer'>(-" + digits + ")</cn>"), "(-" + digits + ")");
    // The denominator is the numerator with a zero appended, ten times as large. The fraction
    // reduces to 1/10 only if both parts are kept exactly.
    EXPECT_EQ(SimplifiedText("<cn type='rational'>" + digits + "<sep/>" + digits + "0</cn>"), "1/10");
    // A big integer written by the program comes back as itself.
    AlgebraParser parser;
    // 2^200-1 has 61 digits. It is worked out here, then written and read back, and the two texts
    // must agree digit for digit.
    const SymExpression big = parser.Parse(Wide("2^200-1"), true);
    EXPECT_EQ(Narrow(Read(Narrow(big.GetObject()->ToMathML(false, true, LayoutOptions()))).ToText(15)),
              Narrow(big.ToText(15)));
}

TEST(ContentMathMLReaderTest, TwoArgumentArctangentKeepsItsQuadrant)
{
    // A fixed seed keeps the points the same from run to run, and the range on both sides of zero
    // lets them fall in all four quadrants. An arctangent of y/x alone would fail: (1, 1) and (-1,
    // -1) share the quotient 1, but their angles are pi/4 and -3*pi/4.
    std::mt19937 random(25);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
    for (int i = 0; i < 200; ++i) {
        const double yv = coordinate(random);
        const double xv = coordinate(random);
        const SymScalar y = SymScalar::ConstructVariableText(u"y", SCReal(yv));
        const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(xv));
        LayoutOptions options;
        // The expression read back knows only what the document carries, so the values of x and y
        // have to be written into it for the angle to be evaluated again.
        options.writeVariableValues = true;
        const SymExpression angle(SymScalar(new ATan2RValue(y, x)));
        SymScalar back = Read(Narrow(angle.GetObject()->ToMathML(false, true, options))).AsSymScalar();
        // The numeric value has to be worked out anew from the variables before GetValue is
        // compared; the other numeric checks here follow the same order.
        back.ReevaluateNumeric();
        EXPECT_NEAR(back.GetValue().value, std::atan2(yv, xv), 1e-9) << yv << ", " << xv;
    }
}

TEST(ContentMathMLReaderTest, IntermediateVariablesAreLinkedByNameWithoutRings)
{
    // h2 uses h1: linked, h2 = (2*3)^2; unlinked, h2 would be a plain variable.
    const char* chain =
        "<list><apply><plus/><ci>h2</ci><cn>1</cn></apply>"
        "<apply><eq/><ci>h1</ci><apply><times/><ci variable-value='3'>x</ci><cn>2</cn></apply></apply>"
        "<apply><eq/><ci>h2</ci><apply><power/><ci>h1</ci><cn>2</cn></apply></apply></list>";
    // The first list entry is the value and the equations after it are definitions. With x = 3, h1
    // = 3*2 = 6, h2 = 6^2 = 36, and the value is h2 + 1 = 37.
    SymScalar value = Read(chain).AsSymScalar();
    value.ReevaluateNumeric();
    EXPECT_DOUBLE_EQ(value.GetValue().value, 37.0);

    // h1 and h2 define each other: nothing is linked, and every walk ends.
    const char* ring =
        "<list><ci>h1</ci>"
        "<apply><eq/><ci>h1</ci><apply><plus/><ci>h2</ci><cn>1</cn></apply></apply>"
        "<apply><eq/><ci>h2</ci><apply><plus/><ci>h1</ci><cn>1</cn></apply></apply></list>";
    const SymExpression read = Read(ring, true);
    // Has to stop the test on failure, because the lines below take the result as a scalar.
    ASSERT_EQ(read.GetKind(), SymExpressionKind::Scalar);
    // The count itself does not matter; getting one at all shows that walking the tree comes to an
    // end.
    EXPECT_GT(read.AsSymScalar().NodeCount(), 0);
    SymScalarList intermediates;
    read.AsSymScalar().CollectIntermediateVariables(intermediates);
    // One variable is collected, so the walk does not pass from one definition into the other and
    // round again.
    EXPECT_EQ(intermediates.GetCount(), 1);
}

TEST(ContentMathMLReaderTest, VectorsPointsAndAssumptions)
{
    // The element decides the kind: a vector element gives a vector, while a matrix with a single
    // row gives a point, even with the same two entries.
    const SymExpression vector = Read("<vector><ci>a</ci><cn>2</cn></vector>");
    EXPECT_EQ(vector.GetKind(), SymExpressionKind::Vector);
    const SymExpression point = Read("<matrix><matrixrow><ci>a</ci><cn>2</cn></matrixrow></matrix>");
    EXPECT_EQ(point.GetKind(), SymExpressionKind::Point);
    // A point with definitions stays a point.
    const SymScalar h(new RVIntermediateVariable(u"h", SymScalar::ConstructVariableText(u"t", SCReal(1.0))));
    // The first coordinate is an intermediate variable with its own definition, so the written
    // document has more to carry than two coordinates. The reader must still see a point in it.
    const SymExpression withDefinitions(SymPoint(h, SymScalar::ConstructInt(1)));
    const SymExpression back = Read(Narrow(withDefinitions.GetObject()->ToMathML(false, true, LayoutOptions())));
    EXPECT_EQ(back.GetKind(), SymExpressionKind::Point);
    // In a list, a relation such as "greater than" after the value becomes an assumption on it,
    // where an equation would be a definition. The result is one node holding both.
    const SymExpression assumed =
        Read("<list><ci>x</ci><apply><gt/><ci>x</ci><cn>0</cn></apply></list>");
    EXPECT_EQ(assumed.AsSymScalar().GetTypeId(), NodeType::ExpressionWithAssumptions);
}

TEST(ContentMathMLReaderTest, MalformedAndHostileDocuments)
{
    // Starts at 7 so that a refused document can be seen to leave the caller's expression
    // untouched.
    SymExpression out(SymScalar::ConstructInt(7));
    for (const char* bad : {"<apply><plus/>", "<a></b>", "", "<!DOCTYPE m [<!ENTITY e 'x'>]><ci>&e;</ci>",
                            "<ci>&undefined;</ci>"}) {
        EXPECT_FALSE(ParseContentMathML(out, Wide(bad), true)) << bad;
        EXPECT_EQ(Narrow(out.ToText(15)), "7");
    }
    // Nesting past the XML layer's cap fails; just below it reads.
    std::string deep;
    for (int i = 0; i < 2000; ++i)
        deep += "<apply><minus/>";
    deep += "<cn>1</cn>";
    for (int i = 0; i < 2000; ++i)
        deep += "</apply>";
    EXPECT_FALSE(ParseContentMathML(out, Wide(deep), true));
    // 500 negations are an even number, so the signs cancel and simplifying gives 1; one level
    // more or less would give the opposite sign.
    std::string nested = "<math>";
    for (int i = 0; i < 500; ++i)
        nested += "<apply><minus/>";
    nested += "<cn>1</cn>";
    for (int i = 0; i < 500; ++i)
        nested += "</apply>";
    nested += "</math>";
    EXPECT_EQ(Narrow(Read(nested, true).ToText(15)), "1");
    // Operands missing everywhere: every step reads them as 0.
    for (const char* sparse :
         {"<apply><divide/></apply>", "<apply><sum/></apply>", "<apply><int/><ci>x</ci></apply>",
          "<apply><partialdiff/><bvar><ci>x</ci></bvar><degree><cn>1000000000</cn></degree><ci>f</ci></apply>",
          "<list/>", "<apply><eq/></apply>", "<apply><apply/></apply>", "<piecewise/>", "<matrix/>",
          "<cn type='rational'>1<sep/>0</cn>", "<ci variable-value='nonsense'>x</ci>"}) {
        // Only acceptance is checked, not the value. The degree of 1000000000 also has to be
        // handled without that many steps, or the test would not finish in reasonable time.
        EXPECT_TRUE(ParseContentMathML(out, Wide(sparse), true)) << sparse;
    }
}

TEST(ContentMathMLReaderTest, WhatOtherToolsWriteReadsAsMeant)
{
    struct Row {
        const char* mathml;
        const char* typed;
    };
    // The typed side fixes the kind of number as well as its size: "1.5e3" must match the real
    // 1500.0, while "+3" must match the integer 3. A bare function name under a derivative is
    // applied to the bound variable, so sin by x gives cos(x), and the second derivative of x^3 is
    // 6*x.
    const Row rows[] = {
        // A "cn" without a type is a real; an integer text stays exact.
        {"<cn>2.5</cn>", "2.5"},
        {"<cn>1.5e3</cn>", "1500.0"},
        {"<cn>-2.5</cn>", "-2.5"},
        {"<cn> .5 </cn>", "0.5"},
        {"<cn>+3</cn>", "3"},
        {"<cn type='real'>1E-300</cn>", "1e-300"},
        // The logarithm to a base, derivatives by a bound variable.
        {"<apply><log/><logbase><cn>2</cn></logbase><ci>x</ci></apply>", "log(x)/log(2)"},
        {"<apply><log/><logbase><cn>10</cn></logbase><cn>1000</cn></apply>", "log(1000)/log(10)"},
        {"<apply><diff/><bvar><ci>x</ci></bvar><apply><sin/><ci>x</ci></apply></apply>", "cos(x)"},
        {"<apply><diff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar>"
         "<apply><power/><ci>x</ci><cn>3</cn></apply></apply>",
         "6*x"},
        {"<apply><partialdiff/><bvar><ci>x</ci></bvar><apply><sin/><ci>x</ci></apply></apply>", "cos(x)"},
        {"<apply><partialdiff/><bvar><ci>x</ci></bvar><ci>sin</ci></apply>", "cos(x)"},
        {"<apply><apply><diff/><ci>sin</ci></apply><ci>t</ci></apply>", "cos(t)"},
        // Lists of any length; a relation inside a list node is an entry.
        {"<apply><list/></apply>", "{}"},
        {"<list><cn>7</cn></list>", "{7}"},
        {"<apply><list/><apply><list/><cn>7</cn></apply></apply>", "{({7})}"},
        {"<apply><list/><ci>y</ci><apply><lt/><ci>x</ci><cn>1</cn></apply></apply>", "{y, x<1}"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SimplifiedText(row.mathml), Canonical(row.typed)) << row.mathml;

    // A high derivative read as it stands is one derivative node, whose value
    // is that of the derivative worked out (the third of sin is -cos).
    SymScalar third = Read("<apply><diff/><bvar><ci variable-value='0.3'>x</ci><degree><cn>3</cn></degree></bvar>"
                           "<apply><sin/><ci variable-value='0.3'>x</ci></apply></apply>")
                          .AsSymScalar();
    // Holds because Read is called without simplifying; simplified, the derivative would be
    // carried out, as in the rows above.
    EXPECT_EQ(third.GetTypeId(), NodeType::Derivative);
    third.ReevaluateNumeric();
    // The third derivative of sin at 0.3 is -cos(0.3), about -0.955.
    EXPECT_NEAR(third.GetValue().value, -std::cos(0.3), 1e-6);

    // The lists the program writes come back as themselves.
    AlgebraParser parser;
    // The empty list and the list of one entry are the delicate cases: "{1}" must not come back as
    // the plain number 1.
    for (const char* typed : {"{}", "{({7})}", "{y, x<1}", "{1}"}) {
        // Parsed without the canonical step, since Text does not simplify either and the two sides
        // have to match as they stand.
        const SymExpression value = parser.Parse(Wide(typed), false);
        const std::string mathml = Narrow(value.GetObject()->ToMathML(false, true, LayoutOptions()));
        EXPECT_EQ(Text(mathml), Narrow(value.ToText(15))) << typed << ": " << mathml;
    }
}

TEST(ContentMathMLReaderTest, UnreadableDocumentsAreRefusedWithAMessage)
{
    // 1000 nested sines lie between the 500 levels that read and the 2000 that fail in the test
    // above, and this depth must be refused with its own message.
    std::string sines = "<math>";
    for (int i = 0; i < 1000; ++i)
        sines += "<apply><sin/>";
    sines += "<ci>x</ci>";
    for (int i = 0; i < 1000; ++i)
        sines += "</apply>";
    sines += "</math>";
    struct Row {
        std::string mathml;
        const char* message;
    };
    // Each expected message is a fragment. The rows with 400000 digits show that integers are
    // exact only up to a limit, with or without a type, and the sum with "one" in it shows that a
    // bad operand refuses the whole document instead of counting as 0.
    const Row rows[] = {
        {"<cn>abc</cn>", "does not read as a number"},
        {"<cn>1.2.3</cn>", "does not read as a number"},
        {"<cn>1e</cn>", "does not read as a number"},
        {"<cn type='real'>nan</cn>", "does not read as a number"},
        {"<cn type='integer'>2.5</cn>", "is not an integer"},
        {"<cn type='integer'>" + std::string(400000, '7') + "</cn>", "too large"},
        {"<cn>" + std::string(400000, '7') + "</cn>", "too large"},
        {"<cn type='rational'>3<sep/></cn>", "numerator, a separator and a denominator"},
        {"<cn type='rational'>3<sep/>x</cn>", "is not an integer"},
        {"<cn type='constant'>e</cn>", "not known"},
        {"<cn type='e-notation'>1<sep/>3</cn>", "are not read"},
        {"<apply><plus/><ci>x</ci><cn>one</cn></apply>", "does not read as a number"},
        {sines, "nested too deeply"},
        {"<apply><diff/><bvar><apply><sin/><ci>t</ci></apply></bvar><ci>x</ci></apply>", "not a variable"},
    };
    for (const Row& row : rows) {
        // A fresh 7 and an empty message for each row, so nothing left by an earlier row can
        // satisfy the checks.
        SymExpression out(SymScalar::ConstructInt(7));
        std::u16string message;
        // Only the first 60 characters are printed on failure, as some rows are hundreds of
        // thousands of characters long.
        EXPECT_FALSE(ParseContentMathML(out, Wide(row.mathml), true, &message)) << row.mathml.substr(0, 60);
        EXPECT_NE(Narrow(message).find(row.message), std::string::npos) << Narrow(message);
        EXPECT_EQ(Narrow(out.ToText(15)), "7");
    }
    // A document that is not XML keeps the XML layer's message.
    std::u16string message;
    SymExpression out;
    EXPECT_FALSE(ParseContentMathML(out, u"<apply>", true, &message));
    EXPECT_FALSE(message.empty());
    // The same string still holds the message of the failed read just before, so this shows that a
    // successful read clears it.
    EXPECT_TRUE(ParseContentMathML(out, u"<cn>1</cn>", true, &message));
    EXPECT_TRUE(message.empty());
}
