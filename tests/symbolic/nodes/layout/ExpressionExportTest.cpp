// MathML and TeX export of symbolic values.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "ExpressionTable.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymFunction.h"

namespace {

using namespace layout_table;

// Every UTF-16 unit from 0x80 up turns into '?', so a surrogate pair gives two of them. Tests use
// this to notice characters that were not written as references.
std::string Ascii(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

// The wrapper is needed because ToMathML and ToTeX are called on the object it gives out. A
// temporary wrapper lasts to the end of the full expression, which is enough for chained calls; a
// test that keeps a reference to the object stores the wrapper in a variable first.
SymExpression Value(const SymScalar& e) { return SymExpression(e); }

TEST(ExpressionExportTest, MathMLHalvesAndTheirWrapping) {
    const SymExpression x = Value(Var(u"x"));
    const SymExpressionObject& object = *x.GetObject();
    LayoutOptions options;
    // Both halves are taken from the node and its layout directly, so the expectations below test
    // how they are chosen and wrapped, not how they are spelled.
    const std::string content = Ascii(Var(u"x")->ToContentMathML(ContentMathMLOptions{}));
    const std::string presentation = Ascii(Var(u"x").CreateLayout(options)->ToPresentationMathML());
    // The first flag asks for the presentation half and the second for the content half.
    EXPECT_EQ(Ascii(object.ToMathML(false, true, options)), "<math>" + content + "</math>");
    EXPECT_EQ(Ascii(object.ToMathML(true, false, options)), "<math>" + presentation + "</math>");
    // With both halves the presentation comes first and the content goes into an annotation inside
    // semantics.
    EXPECT_EQ(Ascii(object.ToMathML(true, true, options)),
              "<math><semantics>" + presentation + "<annotation-xml encoding='MathML-Content'>" + content +
                  "</annotation-xml></semantics></math>");
    // With neither half the result is still a complete, empty math element.
    EXPECT_EQ(Ascii(object.ToMathML(false, false, options)), "<math></math>");
    // The options are passed with each call, so the change affects just the output that follows.
    options.writeVariableValues = true;
    EXPECT_NE(Ascii(object.ToMathML(false, true, options)).find("variable-value"), std::string::npos);
}

TEST(ExpressionExportTest, NamedCharactersAreWrittenAsReferences) {
    const SymExpression theta = Value(Var(u"\u03B8"));
    const std::string both = Ascii(theta.GetObject()->ToMathML(true, true, LayoutOptions{}));
    const auto first = both.find("&theta;");
    // This must stop the test on failure: npos + 1 wraps to 0, and the second search would then
    // start again from the beginning.
    ASSERT_NE(first, std::string::npos);
    // The second occurrence shows that the content half uses the reference as well as the
    // presentation half.
    EXPECT_NE(both.find("&theta;", first + 1), std::string::npos);
    // A '?' here would be a non-ASCII character that reached the output as itself.
    EXPECT_EQ(both.find('?'), std::string::npos) << both;
    const std::string product = Ascii(Value(Parse(u"2*x")).GetObject()->ToMathML(true, false, LayoutOptions{}));
    EXPECT_NE(product.find("<mo>&middot;</mo>"), std::string::npos) << product;
}

TEST(ExpressionExportTest, TeXWrappings) {
    const SymExpression square = Value(Parse(u"x^2"));
    const SymExpressionObject& object = *square.GetObject();
    // The second argument picks the wrapping: 1 gives inline dollars, 2 display dollars, 0 math
    // tags and 5 the bare formula.
    EXPECT_EQ(Ascii(object.ToTeX(LayoutOptions{}, 1)), "$x^{2}$");
    EXPECT_EQ(Ascii(object.ToTeX(LayoutOptions{}, 2)), "$$x^{2}$$");
    EXPECT_EQ(Ascii(object.ToTeX(LayoutOptions{}, 0)), "<math>x^{2}</math>");
    EXPECT_EQ(Ascii(object.ToTeX(LayoutOptions{}, 5)), "x^{2}");
    // The sum comes out in canonical order, number first, so x+1 is written 1+x.
    EXPECT_EQ(Ascii(Value(Parse(u"1/(x+1)")).GetObject()->ToTeX(LayoutOptions{}, 5)), "\\dfrac{1}{1+x}");
    EXPECT_EQ(Ascii(Value(Var(u"90\u00B0")).GetObject()->ToTeX(LayoutOptions{}, 5)), "90^{\\circ}");
    EXPECT_EQ(Ascii(Value(Parse(u"2*x")).GetObject()->ToTeX(LayoutOptions{}, 5)), "2\\cdot x");
    const SymExpression empty = Value(SymScalar(new RVError(16)));
    // The error node has no TeX of its own. The empty braces keep the two dollars apart, because
    // $$ side by side would open display math.
    EXPECT_EQ(Ascii(empty.GetObject()->ToTeX(LayoutOptions{}, 1)), "${}$");
    EXPECT_EQ(Ascii(empty.GetObject()->ToTeX(LayoutOptions{}, 5)), "");
}

// Numbers in every output use the decimal point whatever the locale.
TEST(ExpressionExportTest, NumbersAreWrittenInTheCLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, since a later setlocale call may overwrite the string behind the returned
    // pointer.
    const std::string saved = previous != nullptr ? previous : "C";
    // A null result means the locale is not installed and nothing was changed, so the test can
    // leave without restoring.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no decimal-comma locale (de_DE.UTF-8) on this machine";
    }
    // C functions and C++ streams take their locale from different places, so the C++ global
    // locale is switched too.
    std::locale::global(std::locale("de_DE.UTF-8"));
    const SymExpression real = Value(SymScalar::ConstructReal(SCReal(2.5)));
    // Both texts are produced while the comma locale is active and checked after it is gone, so a
    // failed check cannot leave the locale behind for other tests.
    const std::string tex = Ascii(real.GetObject()->ToTeX(LayoutOptions{}, 5));
    const std::string mathml = Ascii(real.GetObject()->ToMathML(true, true, LayoutOptions{}));
    // The order matters: setting a named global C++ locale also resets the C locale, so the saved
    // C locale has to be put back afterwards.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(tex, "2.5");
    EXPECT_NE(mathml.find("<mn>2.5</mn>"), std::string::npos) << mathml;
    EXPECT_EQ(mathml.find("2,5"), std::string::npos) << mathml;
}

std::u16string Content(const SymScalar& e) { return e->ToContentMathML(ContentMathMLOptions{}); }

// Builds the expected definition of one intermediate variable, the variable equated to its
// definition. The cast is unchecked, so the argument has to be an RVIntermediateVariable.
std::u16string EqApply(const SymScalar& intermediate) {
    const auto& v = static_cast<const RVIntermediateVariable&>(*intermediate);
    return u"<apply><eq/>" + Content(v.GetVariable()) + Content(v.GetDefinition()) + u"</apply>";
}

// The content half lists each intermediate variable once after the
// expression, every one after those its definition uses.
TEST(ExpressionExportTest, ContentMathMLAppendsTheDefinitionsOfIntermediateVariables) {
    const ContentMathMLOptions options{};
    const SymScalar plain = Parse(u"x+1");
    // Without intermediate variables the given text comes back untouched and without a list around
    // it. The text passed in is not that of x+1, which shows that it is not generated again.
    EXPECT_EQ(plain.AppendDefinitionsMathML(u"<ci>text</ci>", options), u"<ci>text</ci>");
    EXPECT_EQ(Value(plain).GetObject()->ToMathML(false, true, LayoutOptions{}),
              u"<math>" + Content(plain) + u"</math>");

    const SymScalar h = Node<RVIntermediateVariable>(std::u16string(u"h"), Parse(u"x^2+1"));
    const SymScalar k = Node<RVIntermediateVariable>(std::u16string(u"k"), SymMultiply(h, Var(u"y")));
    // h is met inside k's definition and again on its own: listed once,
    // before k, whichever operand the walk reaches first.
    for (const SymScalar& e : {SymAdd(k, Var(u"z")), SymAdd(k, SymMultiply(h, Var(u"z"))), SymAdd(h, k)}) {
        // In k + z the way to h leads through the definition of k, yet h must be listed, and ahead
        // of k.
        const std::u16string expected = u"<list>" + Content(e) + EqApply(h) + EqApply(k) + u"</list>";
        EXPECT_EQ(e.AppendDefinitionsMathML(Content(e), options), expected) << Ascii(Content(e));
        EXPECT_EQ(Value(e).GetObject()->ToMathML(false, true, LayoutOptions{}), u"<math>" + expected + u"</math>");
    }
    // EqApply uses the same writers as the code under test, so one definition is also compared
    // with literal text.
    EXPECT_EQ(Ascii(EqApply(h)),
              "<apply><eq/><ci>h</ci><apply><plus/><cn type = 'integer'>1</cn><apply><power/><ci>x</ci>"
              "<cn type = 'integer'>2</cn></apply></apply></apply>");
}

// Names come from users and from files: whatever they hold, the content
// MathML stays well-formed (the consumers test gives the same to xmllint).
TEST(ExpressionExportTest, NamesAreEscapedInContentMathML) {
    struct Case {
        SymScalar expression;
        std::u16string content;
    };
    // The function name needs escaping as well, and the last two rows use it directly and inside a
    // derivative.
    const SymFunction f = SymGenericFunction::ConstructNamed(Plain(u"f<&"), SymFunction(), false);
    // In names <, > and & are escaped while quotes stay, as they may in element text. A name typed
    // as &theta; is plain text, so its ampersand is escaped. A control character, 0xFFFE and a
    // lone surrogate have no place in XML and become U+FFFD, one for one.
    const Case cases[] = {
        {Var(u"a<b&c>\"d'"), u"<ci>a&lt;b&amp;c&gt;\"d'</ci>"},
        {Var(u"&theta;"), u"<ci>&amp;theta;</ci>"},
        {Var(std::u16string{u'x', 0x01, 0xFFFE, 0xD800}), u"<ci>x\uFFFD\uFFFD\uFFFD</ci>"},
        {Named(SCName::ConstructSubscript(u"<P", u"&1")), u"<ci><msub><mi>&lt;P</mi><mi>&amp;1</mi></msub></ci>"},
        {Node<RVIntermediateVariable>(std::u16string(u"h<"), Var(u"x")), u"<ci><ci>h&lt;</ci></ci>"},
        {Node<FunctionApplication>(f, Var(u"x")), u"<apply><fn><ci>f&lt;&amp;</ci></fn><ci>x</ci></apply>"},
        {Node<FunctionApplication>(SymDerivativeFunction::ConstructOf(f), Var(u"x")),
         u"<apply><apply><diff/><fn><ci>f&lt;&amp;</ci></fn></apply><ci>x</ci></apply>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Content(c.expression), c.content) << Ascii(c.content);
    }
}

}  // namespace
