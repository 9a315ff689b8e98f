#include <gtest/gtest.h>

#include <wx/colour.h>

#include "toolkit/Base64.h"
#include "toolkit/wxImageEx.h"

namespace {

wxImageEx OnePixel(unsigned char r, unsigned char g, unsigned char b)
{
    wxImageEx image(1, 1);
    image.SetRGB(0, 0, r, g, b);
    return image;
}

}  // namespace

TEST(wxImageExTest, ColouringByLuminanceMakesDarkOpaqueAndLightTransparent)
{
    struct Case {
        unsigned char r, g, b, maxAlpha, alpha;
    };
    const Case cases[] = {{0, 0, 0, 255, 255}, {255, 255, 255, 255, 0}, {0, 0, 0, 128, 128}, {100, 150, 200, 255, 115}};
    for (const Case& c : cases) {
        wxImageEx image = OnePixel(c.r, c.g, c.b);
        ASSERT_TRUE(image.ColouriseByLuminance(9, 8, 7, c.maxAlpha));
        EXPECT_EQ(image.GetAlpha(0, 0), c.alpha) << int(c.r) << " max " << int(c.maxAlpha);
        EXPECT_EQ(image.GetRed(0, 0), 9);
        EXPECT_EQ(image.GetGreen(0, 0), 8);
        EXPECT_EQ(image.GetBlue(0, 0), 7);
    }
    wxImageEx empty;
    EXPECT_FALSE(empty.ColouriseByLuminance(0, 0, 0, 255));
}

TEST(wxImageExTest, OneColourBecomesTransparentBlack)
{
    wxImageEx image(2, 1);
    image.SetRGB(0, 0, 10, 20, 30);
    image.SetRGB(1, 0, 10, 20, 31);
    image.SetAlpha();
    image.SetAlpha(1, 0, 7);
    ASSERT_TRUE(image.MakeColourTransparent(10, 20, 30));
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.GetRed(0, 0), 0);
    EXPECT_EQ(image.GetAlpha(1, 0), 255);
    EXPECT_EQ(image.GetBlue(1, 0), 31);
}

TEST(wxImageExTest, BlendingTowardsAColourByWeight)
{
    struct Case {
        unsigned char weight, expected;
    };
    // Old value 200, colour 100.
    const Case cases[] = {{255, 200}, {0, 100}, {128, 150}, {1, 100}};
    for (const Case& c : cases) {
        wxImageEx image = OnePixel(200, 200, 200);
        image.SetAlpha();
        image.SetAlpha(0, 0, 33);
        ASSERT_TRUE(image.BlendTowardsColour(c.weight, wxColour(100, 100, 100)));
        EXPECT_EQ(image.GetRed(0, 0), c.expected) << int(c.weight);
        EXPECT_EQ(image.GetAlpha(0, 0), 33);
    }
    EXPECT_EQ(BlendColours(0, wxColour(1, 2, 3), wxColour(200, 100, 50)), wxColour(200, 100, 50));
    EXPECT_EQ(BlendColours(255, wxColour(1, 2, 3), wxColour(200, 100, 50)), wxColour(1, 2, 3));
    EXPECT_EQ(BlendColours(128, wxColour(0, 0, 0, 10), wxColour(255, 255, 255)).Alpha(), 255);
}

TEST(wxImageExTest, RawDataAsBase64LeavesAlphaOut)
{
    wxImageEx image(2, 1);
    image.SetRGB(0, 0, 'a', 'b', 'c');
    image.SetRGB(1, 0, 'd', 'e', 'f');
    image.SetAlpha();
    wxString text;
    ASSERT_TRUE(image.ToBase64(text));
    EXPECT_EQ(text.length(), 8u);
    EXPECT_EQ(Base64DecodeText(text), "abcdef");
    wxImageEx empty;
    EXPECT_FALSE(empty.ToBase64(text));
}
