// The graphics-context device context drawing into a memory bitmap: the
// bounding box after arcs, ellipses, lines and polygons, and blits through
// a target device context.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "toolkit/wxGCDCEx.h"

namespace {

wxRect BoxOf(const wxDC& dc) { return wxRect(wxPoint(dc.MinX(), dc.MinY()), wxPoint(dc.MaxX(), dc.MaxY())); }

TEST(wxGCDCExTest, BoundingBoxTakesArcExtentsEllipsesAndPoints)
{
    wxBitmap bitmap(100, 100);
    wxMemoryDC memory(bitmap);
    wxGCDCEx dc(memory);
    EXPECT_EQ(dc.SetTargetDC(&memory)->GetTargetDC(), &memory);
    EXPECT_EQ(dc.GetTargetDC(), &memory);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    struct Case {
        wxPoint p1, p2;
        wxRect box;
    };
    const wxPoint c(50, 50);
    const Case arcs[] = {
        {{60, 50}, {50, 40}, wxRect(wxPoint(50, 40), wxPoint(60, 50))},  // quarter from the right to the top
        {{50, 40}, {50, 60}, wxRect(wxPoint(40, 40), wxPoint(50, 60))},  // half through the left
        {{60, 50}, {60, 51}, wxRect(wxPoint(40, 40), wxPoint(60, 60))},  // almost full
        {{60, 50}, {60, 50}, wxRect(wxPoint(40, 40), wxPoint(60, 60))},  // equal ends: the whole circle
    };
    for (const Case& arc : arcs) {
        dc.ResetBoundingBox();
        dc.DrawArc(arc.p1, arc.p2, c);
        EXPECT_EQ(BoxOf(dc), arc.box) << arc.p1.x << "," << arc.p1.y;
    }
    // The toolkit draws equal ends as the whole circle, as the box says.
    {
        wxBitmap white(100, 100);
        wxMemoryDC whiteMemory(white);
        whiteMemory.SetBackground(*wxWHITE_BRUSH);
        whiteMemory.Clear();
        {
            wxGCDCEx circle(whiteMemory);
            circle.SetPen(wxPen(*wxBLACK, 3));
            circle.SetBrush(*wxTRANSPARENT_BRUSH);
            circle.DrawArc(wxPoint(60, 50), wxPoint(60, 50), c);
        }
        whiteMemory.SelectObject(wxNullBitmap);
        const wxImage image = white.ConvertToImage();
        EXPECT_LT(image.GetRed(40, 50), 128) << "left of the circle";
        EXPECT_LT(image.GetRed(50, 60), 128) << "below the circle";
    }
    dc.ResetBoundingBox();
    dc.DrawEllipse(5, 5, 10, 20);
    EXPECT_EQ(BoxOf(dc), wxRect(wxPoint(5, 5), wxPoint(15, 25)));
    dc.ResetBoundingBox();
    const wxPoint points[] = {{1, 2}, {30, 4}, {10, 40}};
    dc.DrawLines(3, points, 5, 6);
    EXPECT_EQ(BoxOf(dc), wxRect(wxPoint(6, 8), wxPoint(35, 46)));
    dc.ResetBoundingBox();
    dc.DrawPolygon(3, points, -1, 0);
    EXPECT_EQ(BoxOf(dc), wxRect(wxPoint(0, 2), wxPoint(29, 40)));
}

TEST(wxGCDCExTest, BlitThroughTargetUsesTheTargetsMapping)
{
    wxBitmap red(5, 5);
    {
        wxMemoryDC source(red);
        source.SetBackground(*wxRED_BRUSH);
        source.Clear();
    }
    wxBitmap canvas(100, 100);
    {
        wxMemoryDC memory(canvas);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        memory.SetDeviceOrigin(20, 10);
        wxMemoryDC source(red);
        wxGCDCEx dc(memory);
        dc.SetTargetDC(&memory);
        dc.SetDeviceOrigin(50, 50);  // the graphics context's own mapping is not used
        EXPECT_TRUE(dc.Blit(0, 0, 5, 5, &source, 0, 0));
    }
    const wxImage image = canvas.ConvertToImage();
    EXPECT_EQ(wxColour(image.GetRed(22, 12), image.GetGreen(22, 12), image.GetBlue(22, 12)), *wxRED);
    EXPECT_EQ(wxColour(image.GetRed(52, 52), image.GetGreen(52, 52), image.GetBlue(52, 52)), *wxWHITE);
    EXPECT_EQ(wxColour(image.GetRed(72, 62), image.GetGreen(72, 62), image.GetBlue(72, 62)), *wxWHITE);
}

}  // namespace

namespace {

// Text drawn through a run of font and colour changes, as the figure's
// labels change them: fonts equal but made apart, sizes apart by half a
// point, a colour change after the font, a font set back.
wxImage DrawTextRun(bool extended)
{
    wxBitmap bitmap(240, 200, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    auto draw = [](wxDC& dc) {
        const wxFont plain(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        const wxFont half(wxFontInfo(10.5).Family(wxFONTFAMILY_SWISS));
        const wxFont big(wxFontInfo(16).Family(wxFONTFAMILY_ROMAN).Italic());
        const struct {
            wxFont font;
            wxColour colour;
        } steps[] = {
            {plain, *wxBLACK},
            {half, *wxBLACK},
            {wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)), *wxRED},
            {big, *wxBLUE},
            {plain, *wxBLUE},
            {big, *wxBLACK},
            {half, *wxRED},
            {plain, *wxBLACK},
        };
        int y = 2;
        for (const auto& step : steps) {
            dc.SetFont(step.font);
            dc.SetTextForeground(step.colour);
            dc.DrawText("Ag 1.5", 4, y);
            // The extent is measured with the font just set.
            const wxSize extent = dc.GetTextExtent("Ag 1.5");
            dc.DrawText("|", 8 + extent.x, y);
            y += 24;
        }
    };
    if (extended) {
        wxGCDCEx dc(memory);
        draw(dc);
    } else {
        wxGCDC dc(memory);
        draw(dc);
    }
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

}  // namespace

// Fonts made once and reused draw the very pixels the toolkit's own graphics
// DC draws with a font made at each change.
TEST(wxGCDCExTest, ReusedFontsDrawAsFontsMadeAtEachChange)
{
    const wxImage expected = DrawTextRun(false);
    const wxImage actual = DrawTextRun(true);
    ASSERT_EQ(expected.GetSize(), actual.GetSize());
    int inked = 0, differing = 0;
    const unsigned char* a = expected.GetData();
    const unsigned char* b = actual.GetData();
    for (int i = 0; i < expected.GetWidth() * expected.GetHeight() * 3; ++i) {
        inked += a[i] != 255;
        differing += a[i] != b[i];
    }
    EXPECT_GT(inked, 500);
    EXPECT_EQ(differing, 0);
}
