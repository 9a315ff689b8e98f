/*
 * Checks the conversion between UTF-16 text and wxString in both directions, including lone
 * surrogates.
 */
#include <gtest/gtest.h>

#include "toolkit/WxText.h"

TEST(WxTextTest, SurrogatePairsBecomeOneCharacterAndBack)
{
    const std::u16string text = u"a\u00e9\u20ac\U0001D49C z";
    const wxString converted = ToWxString(text);
    // The seven UTF-16 units give six characters, because the surrogate pair becomes one.
    ASSERT_EQ(converted.length(), 6u);
    EXPECT_EQ(static_cast<wxUint32>(converted[3].GetValue()), 0x1D49Cu);
    EXPECT_EQ(ToU16String(converted), text);
}

TEST(WxTextTest, LoneSurrogatesBecomeTheReplacementCharacter)
{
    const std::u16string text = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    EXPECT_EQ(ToU16String(ToWxString(text)), (std::u16string{u'a', 0xFFFD, u'b', 0xFFFD}));
}
