/*
 * Writes fonts into a settings store and reads them back, or removes or spoils a stored entry to
 * see how reading copes. The key passed to WriteFontSettings and ReadFontSettings is a prefix: an
 * attribute has its own entry under it, such as Label.Weight. The fixture is built anew for each
 * test, so no entry outlives the test that wrote it.
 */
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/font.h>

#include "toolkit/SettingsStore.h"

namespace {

// A store in memory only.
class FontSettingsTest : public testing::Test {
protected:
    // Style 0 asks for neither a local nor a global file, so the user's own settings stay
    // untouched.
    wxFileConfig store_{wxString(), wxString(), wxString(), wxString(), 0};
};

}  // namespace

TEST_F(FontSettingsTest, AFontRoundTripsThroughItsSevenEntries)
{
    wxFont written(wxFontInfo(13).Family(wxFONTFAMILY_ROMAN).Italic().Bold().Underlined());
    ASSERT_TRUE(WriteFontSettings(&store_, "/Settings/Label", written));
    EXPECT_EQ(store_.ReadLong("/Settings/Label.Weight", 0), 92);
    EXPECT_EQ(store_.ReadLong("/Settings/Label.Style", 0), static_cast<long>(wxFONTSTYLE_ITALIC));
    EXPECT_TRUE(store_.ReadBool("/Settings/Label.Underlined", false));
    // Starts upright, at 8 points and normal weight, so an attribute that was not read back would
    // show.
    wxFont read(wxFontInfo(8));
    ASSERT_TRUE(ReadFontSettings(&store_, "/Settings/Label", &read));
    EXPECT_TRUE(read.IsOk());
    EXPECT_EQ(read.GetPointSize(), 13);
    EXPECT_EQ(read.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(read.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(read.GetUnderlined());
}

TEST_F(FontSettingsTest, WeightsAreStoredAsTheirLegacyCodes)
{
    const std::pair<wxFontWeight, long> cases[] = {
        {wxFONTWEIGHT_NORMAL, 90}, {wxFONTWEIGHT_LIGHT, 91}, {wxFONTWEIGHT_BOLD, 92}};
    for (const auto& [weight, code] : cases) {
        wxFont font(wxFontInfo(10));
        font.SetWeight(weight);
        ASSERT_TRUE(WriteFontSettings(&store_, "/Settings/F", font));
        EXPECT_EQ(store_.ReadLong("/Settings/F.Weight", 0), code);
        wxFont read(wxFontInfo(10));
        ASSERT_TRUE(ReadFontSettings(&store_, "/Settings/F", &read));
        EXPECT_EQ(read.GetWeight(), weight);
    }
}

TEST_F(FontSettingsTest, AMissingWeightStopsTheReadingAfterTheStyle)
{
    store_.Write("/Settings/G.PointSize", 17L);
    store_.Write("/Settings/G.Family", static_cast<long>(wxFONTFAMILY_TELETYPE));
    store_.Write("/Settings/G.Style", static_cast<long>(wxFONTSTYLE_ITALIC));
    store_.Write("/Settings/G.Underlined", true);
    store_.Write("/Settings/G.Encoding", static_cast<long>(wxFONTENCODING_DEFAULT));
    // Differs from the stored entries in size, family and style, which tells what was read from
    // what was left alone.
    wxFont font(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Light());
    EXPECT_FALSE(ReadFontSettings(&store_, "/Settings/G", &font));
    EXPECT_EQ(font.GetPointSize(), 17);
    EXPECT_EQ(font.GetFamily(), wxFONTFAMILY_TELETYPE);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_LIGHT);
    // Stored as true, yet not applied: reading ends at the missing weight instead of passing over
    // it, so a false result can come with a font already changed in part.
    EXPECT_FALSE(font.GetUnderlined());
    EXPECT_FALSE(ReadFontSettings(&store_, "/Settings/G", nullptr));
}

TEST_F(FontSettingsTest, AnUninstalledFaceLeavesTheFontUsable)
{
    wxFont font(wxFontInfo(11));
    ASSERT_TRUE(WriteFontSettings(&store_, "/Settings/H", font));
    // Replaces the face name after the whole font is stored, so the other entries stay valid.
    store_.Write("/Settings/H.FaceName", wxString("No Such Face 0xC0FFEE"));
    wxFont read(wxFontInfo(11));
    EXPECT_TRUE(ReadFontSettings(&store_, "/Settings/H", &read));
    EXPECT_TRUE(read.IsOk());
}
