/*
 * Checks how XMLChString converts to and from zero-terminated units, how XmlAttributeMap reads a
 * missing key, and which spellings ParseBool takes as true.
 */
#include "xml/XMLChString.h"

#include <gtest/gtest.h>

#include "xml/vxXMLHandler.h"

TEST(XMLChStringTest, TakesTheUnitsBeforeTheTerminatingZero)
{
    const char16_t units[] = {u'a', u'\u00e9', 0xD83D, 0xDE00, 0, u'z', 0};
    EXPECT_EQ(XMLChString(units), std::u16string(u"a\u00e9\U0001F600"));
    EXPECT_EQ(XMLChString(static_cast<const char16_t*>(nullptr)), u"");
}

TEST(XMLChStringTest, TheZeroTerminatedCopyIsMadeOnceAndOutlivesChanges)
{
    XMLChString s(std::u16string(u"abc"));
    // The first call fixes both the pointer and its content: after the append and the assignment
    // it still reads abc, although the string itself is now x.
    const char16_t* first = s.GetXMLCh();
    EXPECT_EQ(std::u16string(first), u"abc");
    s += u"def";
    s = XMLChString(std::u16string(u"x"));
    EXPECT_EQ(s.GetXMLCh(), first);
    EXPECT_EQ(std::u16string(s.GetXMLCh()), u"abc");
    const XMLChString copy(s);
    EXPECT_EQ(std::u16string(copy.GetXMLCh()), u"x");  // a copy makes its own
    EXPECT_EQ(std::u16string(XMLChString().GetXMLCh()), u"");
}

TEST(XmlAttributeMapTest, AnAbsentAttributeReadsEmptyAndIsThenPresent)
{
    XmlAttributeMap map;
    map.emplace(u"x", u"1");
    EXPECT_EQ(map.Get(u"x"), u"1");
    EXPECT_EQ(map.Get(u"y"), u"");
    // Get inserts the missing key with an empty value, so reading y raises its count from 0 to 1
    // and a read can change the map.
    EXPECT_EQ(map.count(u"y"), 1u);
}

TEST(vxXMLHandlerTest, ParseBoolAcceptsExactlyOneTrueAndT)
{
    const struct {
        const char16_t* text;
        bool value;
    } cases[] = {{u"1", true},  {u"true", true}, {u"t", true},   {u"0", false}, {u"", false},
                 {u"TRUE", false}, {u"T", false}, {u" 1", false}, {u"yes", false}, {u"11", false}};
    for (const auto& c : cases)
        EXPECT_EQ(vxXMLHandler::ParseBool(c.text), c.value) << testing::PrintToString(std::u16string(c.text));
}
