/*
 * Fills a 7 x 5 bitmap with one colour and reads it back as a wxImage, whose pixels can be asked
 * one by one; unequal sides and channels make a swap of either show.
 */
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

#include "toolkit/wxImageEx.h"

TEST(FillBitmapTest, EveryPixelTakesTheColourAndTheSizeStays)
{
    wxBitmap bitmap(7, 5, 24);
    FillBitmapWithColour(bitmap, wxColour(12, 200, 99));
    EXPECT_EQ(bitmap.GetWidth(), 7);
    EXPECT_EQ(bitmap.GetHeight(), 5);
    EXPECT_EQ(bitmap.GetDepth(), 24);
    const wxImage image = bitmap.ConvertToImage();
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y) {
            ASSERT_EQ(image.GetRed(x, y), 12);
            ASSERT_EQ(image.GetGreen(x, y), 200);
            ASSERT_EQ(image.GetBlue(x, y), 99);
        }
}
