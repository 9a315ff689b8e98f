// Named character references and TeX commands.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "symbolic/layout/MathCharacterTables.h"

namespace {

TEST(MathCharacterTablesTest, TablesHoldTheHtml401EntitySets) {
    EXPECT_EQ(MathMLEntityTableSize(), 252u);
    // The reader's table is three entries smaller. References such as &lt; and &amp; are not in
    // it, because replacing them before parsing would turn escaped text into markup.
    EXPECT_EQ(EntityReaderTableSize(), 249u);
    EXPECT_EQ(TexCommandTableSize(), 55u);
}

TEST(MathCharacterTablesTest, ReferencesAreReplacedBeforeParsing) {
    // Names are case-sensitive, so &PI; stays. Unknown names and a reference without its semicolon
    // are left untouched as well.
    std::u16string text = u"2&pi;r &PI; &lt;&amp;&quot; &sum;&int;&euro;&nosuch; &amp";
    ReplaceEntityReferences(text);
    EXPECT_EQ(text, u"2\u03C0r &PI; &lt;&amp;\" \u2211\u222B\u20AC&nosuch; &amp");
    EXPECT_EQ(EntityCodeOf(u"&int;"), u'\u222B');
    EXPECT_EQ(EntityCodeOf(u"&sum;"), u'\u2211');
    // Zero means that the reader does not know the reference.
    EXPECT_EQ(EntityCodeOf(u"&amp;"), u'\0');
}

TEST(MathCharacterTablesTest, WritingNamesEveryCharacterThatHasAName) {
    // The quote, ampersand and angle brackets have names too but are written unchanged, as is a
    // character without a name.
    EXPECT_EQ(ToMathMLEntityText(u"\u03B8x\u2212\u00A0\"&<>\u4E00"), u"&theta;x&minus;&nbsp;\"&<>\u4E00");
    EXPECT_EQ(ToMathMLEntityText(u""), u"");
    // Both halves of a surrogate pair must pass through unchanged, or the character would be
    // broken.
    EXPECT_EQ(ToMathMLEntityText(u"\xD835\xDC65"), u"\xD835\xDC65");
}

TEST(MathCharacterTablesTest, TexCommandsCompileAndNeverJoinALetter) {
    struct Case {
        const char16_t* text;
        const char* tex;
    };
    // A TeX command name runs on through following letters, so a blank ends it: without one, \cdot
    // b would read as \cdotb. Greek capitals that look Latin become the Latin letter.
    const Case cases[] = {
        {u"90\u00B0", "90^{\\circ}"},
        {u"a\u00B7b", "a\\cdot b"},
        {u"\u03C2", "\\varsigma "},
        {u"\u03BF", "o"},
        {u"\u0391\u0392\u0395\u0396\u0397\u0399\u039A\u039C\u039D\u039F\u03A1\u03A4\u03A7", "ABEZHIKMNOPTX"},
        {u"\u0393\u03A3\u03A9", "\\Gamma \\Sigma \\Omega "},
        {u"\u2260\u2261\u2264\u2265", "\\ne \\equiv \\le \\ge "},
        {u"\u2211x", "\u2211x"},
        {u"abc", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Narrow(ToTexCommandText(c.text)), c.tex);
    }
}

}  // namespace

// A text of many "&" without any ";" is one pass, not one search to the end
// of the text per "&" (a million of them would take hours that way).
TEST(MathCharacterTablesTest, ReferenceReplacementIsLinearInTheText)
{
    std::u16string text(1000000, u'&');
    text += u"&pi;";
    ReplaceEntityReferences(text);
    // The last reference shrinks to one character and the million ampersands stay, giving 1000001.
    ASSERT_EQ(text.size(), 1000001u);
    EXPECT_EQ(text.back(), u'\u03C0');
}
