/*
 * Checks helper functions for UTF-16 strings: widening, access by position, editing in place,
 * markup and printf-style formatting. The cases concentrate on the edges, such as null and empty
 * input, positions outside the string, lone surrogates and results of many hundred characters. The
 * last test changes the locale of the whole process for a moment and has to put it back.
 */
#include "symbolic/core/WideString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(WideStringTest, WideFromTextWidensEachByte)
{
    EXPECT_EQ(WideFromText("abc"), u"abc");
    EXPECT_EQ(WideFromText(""), u"");
    EXPECT_EQ(WideFromText(nullptr), u"");
    // With a signed char this byte is negative, and direct widening would give 0xFFE9 instead of
    // 0xE9.
    EXPECT_EQ(WideFromText("\xE9"), std::u16string(1, char16_t(0xE9)));  // bytes are unsigned
    EXPECT_EQ(Concat(u"ab", u"cd"), u"abcd");
    EXPECT_EQ(Concat(u"", u""), u"");
}

TEST(WideStringTest, ClampedAccessAndParts)
{
    const std::u16string abc = u"abc";
    // Positions are clamped to 0 through 2 here, so 7 and 3 both read the last character and -3
    // the first. An empty string has nothing to clamp to and gives the zero character.
    EXPECT_EQ(CharAtClamped(abc, 7), u'c');
    EXPECT_EQ(CharAtClamped(abc, 3), u'c');
    EXPECT_EQ(CharAtClamped(abc, -3), u'a');
    EXPECT_EQ(CharAtClamped(abc, 1), u'b');
    EXPECT_EQ(CharAtClamped(u"", 0), 0);

    // Counts below 0 act as 0 and counts above the length as the length. With n = 1, abc gives a
    // on the left, bc from position 1, and ab after dropping one.
    struct Case {
        int n;
        const char16_t* left;
        const char16_t* midFrom;
        const char16_t* dropLast;
    } const cases[] = {
        {-1, u"", u"abc", u"abc"}, {0, u"", u"abc", u"abc"}, {1, u"a", u"bc", u"ab"},
        {3, u"abc", u"", u""},     {5, u"abc", u"", u""},    {9, u"abc", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Left(abc, c.n), c.left) << c.n;
        EXPECT_EQ(MidFrom(abc, c.n), c.midFrom) << c.n;
        std::u16string dropped = abc;
        DropLast(dropped, c.n);
        EXPECT_EQ(dropped, c.dropLast) << c.n;
    }
}

TEST(WideStringTest, InPlaceEditsAndSearch)
{
    std::u16string s = u"abc";
    SetCharAt(s, 1, u'X');
    // Writing outside the string is ignored, not clamped as reading is, so neither Y nor Z
    // appears.
    SetCharAt(s, -1, u'Y');
    SetCharAt(s, 3, u'Z');
    EXPECT_EQ(s, u"aXc");
    ReverseInPlace(s);
    EXPECT_EQ(s, u"cXa");
    std::u16string empty;
    ReverseInPlace(empty);
    SetCharAt(empty, 0, u'a');
    EXPECT_EQ(empty, u"");
    EXPECT_EQ(IndexOfChar(u"abcb", u'b'), 1);
    EXPECT_EQ(IndexOfChar(u"abc", u'd'), -1);
    EXPECT_EQ(IndexOfChar(u"", u'a'), -1);
}

TEST(WideStringTest, MathMLHelpers)
{
    EXPECT_EQ(MathMLEmptyElement(u"eq"), u"<eq/>");
    EXPECT_EQ(MathMLApply(Concat(MathMLEmptyElement(u"sin"), u"<ci>x</ci>")), u"<apply><sin/><ci>x</ci></apply>");
    // "</>" would make the whole document unreadable.
    EXPECT_EQ(MathMLEmptyElement(u""), u"");
}

TEST(WideStringTest, EscapeXmlTextLeavesNothingXmlRefuses)
{
    struct Case {
        // A string object and not a pointer, because one input begins with a zero character, where
        // a pointer would end the text.
        std::u16string text;
        std::u16string asText;
        std::u16string asAttribute;
    };
    // Text already escaped is escaped again, so &amp; becomes &amp;amp; and callers must pass raw
    // text. Quotes change in attributes alone. Characters that XML forbids become U+FFFD one for
    // one, which keeps the length.
    const Case cases[] = {
        {u"a<b>&c", u"a&lt;b&gt;&amp;c", u"a&lt;b&gt;&amp;c"},
        {u"\"q'", u"\"q'", u"&quot;q&apos;"},
        {u"&amp;", u"&amp;amp;", u"&amp;amp;"},
        {u"\t\n\r", u"\t\n\r", u"\t\n\r"},
        {std::u16string(u"\u0000\u0001\u001F x", 5), u"\uFFFD\uFFFD\uFFFD x", u"\uFFFD\uFFFD\uFFFD x"},
        {u"\uFFFE\uFFFF\uFFFD", u"\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD"},
        // A pair stays; a lone half of either kind, first or last, does not.
        {u"\U0001D465", u"\U0001D465", u"\U0001D465"},
        {std::u16string{0xD835, u'x', 0xDC65}, u"\uFFFDx\uFFFD", u"\uFFFDx\uFFFD"},
        {std::u16string{0xDC65, 0xD835}, u"\uFFFD\uFFFD", u"\uFFFD\uFFFD"},
        {u"\u03B8\u00B0", u"\u03B8\u00B0", u"\u03B8\u00B0"},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeXmlText(c.text), c.asText);
        EXPECT_EQ(EscapeXmlText(c.text, true), c.asAttribute);
    }
}

TEST(WideStringTest, FormatTextReplacesTargetWithPrintfResult)
{
    std::u16string target = u"old text";
    // The conversion %s accepts wide strings, wide literals and narrow text alike. In %05.2f the
    // width of five includes the point, so 3.14 is padded to 03.14.
    FormatText(target, u"%d-%05.2f|%s|%s|%s|%x|%c", 42, 3.14159, std::u16string(u"wide"), u"lit", "narrow", 255, 'q');
    EXPECT_EQ(target, u"42-03.14|wide|lit|narrow|ff|q");
    // The star takes its precision, 15, from the arguments ahead of the value.
    FormatText(target, u"%1.*g", 15, 1.0 / 3.0);
    EXPECT_EQ(target, u"0.333333333333333");
    FormatText(target, u"no arguments %%");
    EXPECT_EQ(target, u"no arguments %");
}

TEST(WideStringTest, FormatTextKeepsNonAsciiText)
{
    // Greek, a symbol outside the basic plane (a surrogate pair) and Latin-1.
    const std::u16string name = u"\u03B1\u03B2 \U0001D465 \u00E9";
    std::u16string target;
    // The format itself also holds a character outside ASCII, so both it and the argument must
    // survive the conversion.
    FormatText(target, u"[%s] \u2264 %d", name, 7);
    EXPECT_EQ(target, u"[\u03B1\u03B2 \U0001D465 \u00E9] \u2264 7");
}

TEST(WideStringTest, FormatTextNeverCutsLongResults)
{
    // Two brackets around 1000 characters make 1002. The width 300 below tests the same with
    // padding: 299 spaces and then the digit.
    const std::u16string longText(1000, u'x');
    std::u16string target;
    FormatText(target, u"<%s>", longText);
    EXPECT_EQ(target.size(), 1002u);
    EXPECT_EQ(target, u"<" + longText + u">");
    FormatText(target, u"%300d", 1);
    EXPECT_EQ(target.size(), 300u);
    EXPECT_EQ(target.back(), u'1');
}

TEST(WideStringTest, FormatTextIgnoresProcessLocale)
{
    const char* chosen = nullptr;
    // Locale names vary between systems, and setlocale returns null for one that is not installed,
    // so the first available name is used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            chosen = name;
            break;
        }
    std::u16string target;
    FormatText(target, u"%.2f %g", 0.5, 1.25);
    // Restored before the skip and the check, since either may leave the test and the setting
    // would carry over to later tests.
    std::setlocale(LC_NUMERIC, "C");
    if (!chosen)
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(target, u"0.50 1.25");
}
