// Small discs copied from kept pictures against the same discs drawn by the
// graphics context: the same pixels (within the rounding of one
// compositing step) over a coloured background, for every pen and brush a
// picture is kept for, drawn one after another so that a picture kept for
// another pen, brush or radius would show; the same bounding box; and the
// copy refused where it could look different.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include <wx/dcmemory.h>

#include "DrawingTestSupport.h"
#include "drawing/dc/ktKeptDiscs.h"
#include "toolkit/wxGCDCEx.h"

namespace {

constexpr int kSide = 120;

struct Disc {
    int x, y, r;
    wxPen pen;
    wxBrush brush;
};

// A background that is not white: blends show in every channel.
void PaintBackground(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxColour(230, 240, 200)));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(40, 120, 200, 150)));
    dc.DrawRectangle(10, 10, 50, 90);
}

// The discs drawn on a fresh picture, copied (kept) or by the graphics
// context, after `prepare` set the DC up; how many copies were drawn.
wxImage Draw(const std::vector<Disc>& discs, bool kept, int& copies,
             const std::function<void(wxGCDCEx&)>& prepare = {})
{
    wxBitmap bitmap(kSide, kSide, 24);
    copies = 0;
    {
        wxMemoryDC memory(bitmap);
        wxGCDCEx graphics(memory);
        if (prepare)
            prepare(graphics);
        PaintBackground(graphics);
        for (const Disc& d : discs) {
            graphics.SetPen(d.pen);
            graphics.SetBrush(d.brush);
            if (kept && DrawKeptDisc(graphics, d.x, d.y, d.r))
                ++copies;
            else
                graphics.DrawEllipse(d.x - d.r, d.y - d.r, 2 * d.r, 2 * d.r);
        }
    }
    return bitmap.ConvertToImage();
}

int LargestDifference(const wxImage& a, const wxImage& b)
{
    int worst = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight() * 3; ++i)
        worst = std::max(worst, std::abs(p[i] - q[i]));
    return worst;
}

TEST(KeptDiscs, CopiesShowWhatTheGraphicsContextDraws)
{
    const wxColour red(200, 20, 20), blue(20, 40, 210), seeThrough(0, 150, 0, 90);
    // Each row its own picture; the rows share radii and colours in turn,
    // so that a picture found by too little of its key would be wrong.
    const std::vector<Disc> discs = {
        {30, 30, 4, wxPen(red, 2), wxBrush(red)},
        {50, 30, 4, wxPen(blue, 2), wxBrush(blue)},
        {70, 30, 4, wxPen(red, 1), wxBrush(red)},
        {90, 30, 5, wxPen(red, 2), wxBrush(red)},
        {30, 60, 4, wxPen(red, 2), wxBrush(blue)},
        {50, 60, 4, wxPen(red, 2), *wxTRANSPARENT_BRUSH},
        {70, 60, 4, *wxTRANSPARENT_PEN, wxBrush(red)},
        {90, 60, 6, wxPen(seeThrough, 3), wxBrush(seeThrough)},
        {30, 90, 1, wxPen(blue, 1), wxBrush(blue)},
        {50, 90, kKeptDiscMaxRadius, wxPen(blue, 2), wxBrush(red)},
        // The first again, elsewhere: its kept picture.
        {100, 100, 4, wxPen(red, 2), wxBrush(red)},
    };
    int copies = 0, none = 0;
    const wxImage drawn = Draw(discs, false, none);
    const wxImage copied = Draw(discs, true, copies);
    DrawingCanvas::Save(drawn, "kept_discs_drawn");
    DrawingCanvas::Save(copied, "kept_discs_copied");
    EXPECT_EQ(copies, static_cast<int>(discs.size()));
    EXPECT_LE(LargestDifference(drawn, copied), 3);
    EXPECT_GE(CountKeptDiscs(), 10);
}

TEST(KeptDiscs, ShiftedDeviceOriginAndBoundingBox)
{
    const std::vector<Disc> discs = {{40, 50, 5, wxPen(*wxBLACK, 2), wxBrush(*wxRED)}};
    auto shift = [](wxGCDCEx& dc) { dc.SetDeviceOrigin(7, -3); };
    int copies = 0, none = 0;
    EXPECT_LE(LargestDifference(Draw(discs, false, none, shift), Draw(discs, true, copies, shift)), 3);
    EXPECT_EQ(copies, 1);

    wxBitmap bitmap(kSide, kSide, 24);
    wxMemoryDC memory(bitmap);
    wxGCDCEx graphics(memory);
    graphics.SetPen(wxPen(*wxBLACK, 2));
    graphics.SetBrush(*wxRED_BRUSH);
    graphics.ResetBoundingBox();
    graphics.DrawEllipse(35, 45, 10, 10);
    const wxRect plain(wxPoint(graphics.MinX(), graphics.MinY()), wxPoint(graphics.MaxX(), graphics.MaxY()));
    graphics.ResetBoundingBox();
    ASSERT_TRUE(DrawKeptDisc(graphics, 40, 50, 5));
    EXPECT_EQ(wxRect(wxPoint(graphics.MinX(), graphics.MinY()), wxPoint(graphics.MaxX(), graphics.MaxY())), plain);
}

TEST(KeptDiscs, RefusedWhereACopyCouldLookDifferent)
{
    wxBitmap bitmap(kSide, kSide, 24);
    wxMemoryDC memory(bitmap);
    {
        // Not a graphics DC.
        memory.SetPen(*wxBLACK_PEN);
        memory.SetBrush(*wxRED_BRUSH);
        EXPECT_FALSE(DrawKeptDisc(memory, 40, 40, 4));
    }
    struct Case {
        std::string name;
        std::function<void(wxGCDCEx&)> prepare;
        int r;
    };
    wxBitmap other(10, 10, 24);
    wxMemoryDC target(other);
    const std::vector<Case> cases = {
        {"radius 0", [](wxGCDCEx&) {}, 0},
        {"radius above the largest", [](wxGCDCEx&) {}, kKeptDiscMaxRadius + 1},
        {"scaled", [](wxGCDCEx& dc) { dc.SetUserScale(2, 2); }, 4},
        {"fractional origin", [](wxGCDCEx& dc) { dc.SetUserScale(1.5, 1.5); }, 4},
        {"mirrored", [](wxGCDCEx& dc) { dc.SetAxisOrientation(true, true); }, 4},
        {"dashed pen", [](wxGCDCEx& dc) { dc.SetPen(wxPen(*wxBLACK, 2, wxPENSTYLE_SHORT_DASH)); }, 4},
        {"hatched brush", [](wxGCDCEx& dc) { dc.SetBrush(wxBrush(*wxRED, wxBRUSHSTYLE_CROSS_HATCH)); }, 4},
        {"logical function", [](wxGCDCEx& dc) { dc.SetLogicalFunction(wxXOR); }, 4},
        {"no antialiasing", [](wxGCDCEx& dc) { dc.GetGraphicsContext()->SetAntialiasMode(wxANTIALIAS_NONE); }, 4},
        {"other composition",
         [](wxGCDCEx& dc) { dc.GetGraphicsContext()->SetCompositionMode(wxCOMPOSITION_SOURCE); }, 4},
        {"target DC", [&](wxGCDCEx& dc) { dc.SetTargetDC(&target); }, 4},
    };
    for (const Case& c : cases) {
        wxGCDCEx graphics(memory);
        graphics.SetPen(wxPen(*wxBLACK, 2));
        graphics.SetBrush(*wxRED_BRUSH);
        c.prepare(graphics);
        EXPECT_FALSE(DrawKeptDisc(graphics, 40, 40, c.r)) << c.name;
    }
}

TEST(KeptDiscs, ManyPensKeepTheCountBoundedAndThePicturesRight)
{
    std::vector<Disc> discs;
    for (int i = 0; i < kKeptDiscLimit + 10; ++i)
        discs.push_back({10 + (i % 10) * 11, 10 + (i / 10) * 14, 3 + i % 3,
                         wxPen(wxColour(3 * i, 200 - 2 * i, 90), 1 + i % 2), wxBrush(wxColour(250 - 3 * i, i, 40))});
    int copies = 0, none = 0;
    EXPECT_LE(LargestDifference(Draw(discs, false, none), Draw(discs, true, copies)), 3);
    EXPECT_EQ(copies, static_cast<int>(discs.size()));
    EXPECT_LE(CountKeptDiscs(), kKeptDiscLimit);
}

// The drawing context copies only when its owner asks (the canvas's screen
// paint); the shapes it records are the same either way.
TEST(KeptDiscs, ContextCopiesOnlyWhenAskedAndRecordsTheSame)
{
    std::vector<wxRect> boxes;
    std::vector<wxImage> pictures;
    for (const bool kept : {false, true}) {
        DrawingCanvas canvas;
        canvas.DC().keptDiscs = kept;
        canvas.DC().SetPen(wxPen(*wxBLACK, 2));
        canvas.DC().SetBrush(*wxRED_BRUSH);
        const int before = CountKeptDiscs();
        const Shapes shapes = Recorded(canvas.DC(), [&] { canvas.DC().DrawCircle(50, 60, 7); });
        ASSERT_EQ(shapes.size(), 1u) << kept;
        boxes.push_back(shapes[0]->GetBoundingRect());
        pictures.push_back(canvas.Picture());
        if (!kept)
            EXPECT_EQ(CountKeptDiscs(), before);
    }
    EXPECT_EQ(boxes[0], boxes[1]);
    EXPECT_LT(Grey(pictures[1], 50, 60), 200);
    EXPECT_LE(LargestDifference(pictures[0], pictures[1]), 3);
}

}  // namespace
