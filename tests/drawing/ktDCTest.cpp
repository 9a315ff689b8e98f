// The drawing context: recording, the clip stack, the clip and cull boxes,
// disabled passes and what each integer drawing operation records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <wx/font.h>

#include "DrawingTestSupport.h"
#include "ResidentMemory.h"
#include "drawing/dc/RasterText.h"

namespace {

// Reads the clip that the toolkit applies, not the context's own stack, so a test notices when the
// two disagree.
wxRect ToolkitClip(ktDC& dc)
{
    wxCoord x, y, w, h;
    dc.GetDC()->GetClippingBox(&x, &y, &w, &h);
    return wxRect(x, y, w, h);
}

// Recording is counted: each stop returns the number of starts still open, and a stop with none
// open returns 0 without going below it. The outermost start chooses the part, so the inner key 7
// is ignored and the line is filed under 3.
TEST(ktDCTest, NestedRecordingStartsAndStopsTheRecorderOnce)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    EXPECT_EQ(dc.StopRecording(), 0) << "nothing to stop";
    dc.StartRecording(3);
    dc.StartRecording(7);
    EXPECT_EQ(dc.recorder.GetCurrentPart(), 3);
    dc.DrawLine(0, 0, 10, 10);
    EXPECT_EQ(dc.StopRecording(), 1);
    // The inner stop must not end the outer recording, or an operation that records inside another
    // would cut off the rest of it.
    EXPECT_TRUE(dc.recorder.IsRecording());
    EXPECT_EQ(dc.StopRecording(), 0);
    EXPECT_FALSE(dc.recorder.IsRecording());
    EXPECT_EQ(dc.GetRecorder().GetPartKeys(), (std::set<int>{3}));
}

TEST(ktDCTest, ClipAndCullBoxesComeFromTheVisibleRectangle)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    // A width of zero is enough to count as no visible rectangle, even with a height of 500. The
    // clip box is then a very large one instead of an empty one, which would hide everything.
    dc.visibleRect = wxRect(0, 0, 0, 500);
    EXPECT_EQ(dc.GetClipBox(), wxRect(-100, -100, 100000, 100000));
    dc.visibleRect = wxRect(0, 0, 800, 600);
    EXPECT_EQ(dc.GetClipBox(), wxRect(0, 0, 800, 600));
    EXPECT_EQ(dc.GetCullBox(), wxRect(-50, -50, 900, 700));
    s_region region;
    dc.GetCullRegion(region);
    EXPECT_EQ(region.xmin.value, -50);
    EXPECT_EQ(region.ymin.value, -50);
    // The region's maxima are the last pixels inside, not one past them: -50 + 900 - 1 is 849.
    EXPECT_EQ(region.xmax.value, 849);
    EXPECT_EQ(region.ymax.value, 649);
}

TEST(ktDCTest, PoppingAClipLeavesTheIntersectionOfTheOthers)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    dc.PushClip(10, 10, 300, 300);
    dc.PushClip(wxRect(100, 50, 400, 100));
    dc.PushClip(120, 60, 10, 10);
    EXPECT_EQ(ToolkitClip(dc), wxRect(120, 60, 10, 10));
    // The toolkit can narrow a clipping region but not widen it, so going back a level means
    // dropping the region and applying the remaining rectangles again.
    dc.PopClip();
    // The first two clips share columns 100 to 309 and rows 50 to 149, which is 210 by 100.
    EXPECT_EQ(ToolkitClip(dc), wxRect(100, 50, 210, 100));
    EXPECT_EQ(dc.GetClipStack().size(), 2U);
    // What is drawn now is cut to the intersection.
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawDeviceRectangle(wxRect(0, 0, 800, 600), false);
    // Destroying the region empties the stack as well. Otherwise a later pop would bring back
    // clips that the caller had given up.
    dc.DestroyClippingRegion();
    EXPECT_TRUE(dc.GetClipStack().empty());
    dc.PopClip();  // empty stack: nothing
    const wxImage picture = canvas.Picture();
    EXPECT_LT(Grey(picture, 200, 100), 128);
    // Column 320 lies past the first clip's last column, 309, and row 160 in the next check lies
    // below the second clip's last row, 149. Each of the two clips is thus shown to have cut the
    // rectangle.
    EXPECT_GT(Grey(picture, 320, 100), 128);
    EXPECT_GT(Grey(picture, 200, 160), 128);
}

// A recording-only pass: the bitmap stays white, the shapes are filed, and
// pens, fonts and text measuring still act on the toolkit context.
TEST(ktDCTest, DisabledContextRecordsWithoutPainting)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    dc.enabled = false;
    const wxFont large(wxFontInfo(30).Family(wxFONTFAMILY_SWISS));
    // Measured before the large font is set, so the comparison below proves that the font reached
    // the toolkit although painting is off.
    const int smallWidth = dc.GetCharWidth();
    dc.SetFont(large);
    EXPECT_EQ(dc.GetDC()->GetFont(), large);
    EXPECT_GT(dc.GetCharWidth(), smallWidth);
    dc.SetPen(wxPen(*wxBLACK, 5));
    EXPECT_EQ(dc.GetDC()->GetPen().GetWidth(), 5);
    dc.SetBrush(*wxBLACK_BRUSH);
    const wxPoint tri[] = {{300, 300}, {400, 300}, {350, 400}};
    const Shapes shapes = Recorded(dc, [&] {
        dc.DrawLine(10, 10, 200, 10);
        dc.DrawPolygon(3, tri, 0, 0, true);
        dc.DrawDeviceText("Text", 50, 50);
        dc.DrawDeviceRectangle(wxRect(500, 500, 50, 50), true);
        dc.DrawCircle(600, 100, 30);
        dc.Clear();
        dc.DrawLabel("Label", wxNullBitmap, wxRect(0, 100, 100, 20));
        // Success is reported even though no pixel is copied, so a caller cannot mistake a
        // recording pass for a failed copy.
        EXPECT_TRUE(dc.Blit(0, 0, 10, 10, dc.GetDC(), 0, 0));
    });
    // Eight calls leave six shapes: the line, the polygon, the text, the rectangle, the circle and
    // the copied area. Clearing and the label add none, which fixes the indices used below.
    EXPECT_EQ(shapes.size(), 6U);
    ASSERT_NE(As<ktShapeSet::Segment>(shapes), nullptr);
    EXPECT_EQ(As<ktShapeSet::Segment>(shapes)->GetWidth(), 5);
    EXPECT_NE(As<ktShapeSet::SolidPolygon>(shapes, 1), nullptr);
    ASSERT_NE(As<ktShapeSet::SolidRect>(shapes, 2), nullptr);
    wxCoord w = 0, h = 0;
    // Measured with the large font that is still set, as it was when the text was recorded.
    dc.GetDC()->GetTextExtent("Text", &w, &h);
    EXPECT_EQ(As<ktShapeSet::SolidRect>(shapes, 2)->GetRect(), wxRect(50, 50, w, h));
    EXPECT_NE(As<ktShapeSet::SolidCircle>(shapes, 4), nullptr);
    EXPECT_EQ(As<ktShapeSet::SolidRect>(shapes, 5)->GetRect(), wxRect(0, 0, 10, 10));
    EXPECT_TRUE(InkedPixels(canvas.Picture()).empty());
}

// A text line without a background goes straight to the graphics context,
// with or without the canvas's caches; it must paint and extend the
// bounding box as the toolkit's own DrawText does.
TEST(ktDCTest, TextsDrawnStraightMatchTheToolkitsDrawText)
{
    struct Case {
        wxString text;
        int backgroundMode;
        int points;
    };
    // The cases cover a character outside ASCII, a line break, a solid background and an empty
    // string, besides plain text. Each of them could take a different path and must still match
    // the toolkit.
    const Case cases[] = {
        {"Text", wxBRUSHSTYLE_TRANSPARENT, 12}, {L"z\u2080 = 1.5", wxBRUSHSTYLE_TRANSPARENT, 17},
        {"AB\nCD", wxBRUSHSTYLE_TRANSPARENT, 12}, {"Solid", wxBRUSHSTYLE_SOLID, 14},
        {"", wxBRUSHSTYLE_TRANSPARENT, 12},
    };
    for (const Case& c : cases) {
        // Both canvases get the same font, colours and background mode, so a difference in the
        // result can come from the drawing call alone.
        DrawingCanvas own, toolkit;
        wxRect boxes[2];
        int i = 0;
        for (DrawingCanvas* canvas : {&own, &toolkit}) {
            ktDC& dc = canvas->DC();
            dc.SetFont(wxFont(wxFontInfo(c.points).FaceName("DejaVu Sans")));
            dc.SetTextForeground(wxColour(20, 90, 160));
            dc.SetTextBackground(wxColour(250, 220, 0));
            dc.SetBackgroundMode(c.backgroundMode);
            // Starts the bounding box afresh, so that it covers this text and nothing drawn
            // earlier.
            dc.GetDC()->ResetBoundingBox();
            if (canvas == &own)
                dc.DrawDeviceText(c.text, 37, 41);
            else
                dc.GetDC()->DrawText(c.text, 37, 41);
            wxDC& target = *dc.GetDC();
            boxes[i++] = wxRect(wxPoint(target.MinX(), target.MinY()), wxPoint(target.MaxX(), target.MaxY()));
        }
        const std::string what = c.text.ToStdString();
        EXPECT_EQ(boxes[0], boxes[1]) << what;
        const wxImage a = own.Picture(), b = toolkit.Picture();
        // Compares the pictures byte by byte, with three colour bytes to a pixel. Even a slight
        // difference in the smoothing of an edge fails here, unlike in the test for large text.
        EXPECT_EQ(0, std::memcmp(a.GetData(), b.GetData(), 3u * a.GetWidth() * a.GetHeight())) << what;
    }
}

namespace {

// The smallest rectangle holding the inked pixels.
wxRect InkBox(const wxImage& picture)
{
    // Stays empty when the picture has no ink. The caller rules that out before it compares edges,
    // since an empty box has no meaningful ones.
    wxRect box;
    for (const wxPoint& p : InkedPixels(picture))
        box = box.IsEmpty() ? wxRect(p, wxSize(1, 1)) : box.Union(wxRect(p, wxSize(1, 1)));
    return box;
}

}  // namespace

// Text taller than glyph pictures should be is filled as outlines: it lands
// where the toolkit's own glyphs do (within a pixel or two, an outline's
// edge is smoothed a little differently), lines, underline and all, and
// extends the bounding box as the toolkit does.
TEST(ktDCTest, LargeTextIsFilledAsOutlinesWhereTheToolkitDrawsIt)
{
    struct Case {
        wxString text;
        int pixels;
        bool underlined;
        wxPoint at;
    };
    // Two cases start left of or above the canvas, so the outlines also have to be placed
    // correctly when part of the text is cut off.
    const Case cases[] = {
        {"Ag", 150, false, {37, 41}},
        {L"z\u2080 = 1.5", 200, false, {-60, 100}},
        {"AB\nCD", 180, false, {20, 10}},
        {"Under", 140, true, {10, 200}},
        {"W", 900, false, {-100, -200}},
    };
    for (const Case& c : cases) {
        const std::string what = c.text.ToStdString() + " at " + std::to_string(c.pixels) + " px";
        DrawingCanvas own, toolkit;
        wxRect boxes[2];
        int i = 0;
        for (DrawingCanvas* canvas : {&own, &toolkit}) {
            ktDC& dc = canvas->DC();
            // The size is given as a height in pixels, not in points, so the text is equally tall
            // whatever the screen's resolution.
            wxFont font(wxFontInfo(wxSize(0, c.pixels)).FaceName("DejaVu Sans").Underlined(c.underlined));
            dc.SetFont(font);
            dc.SetTextForeground(wxColour(20, 90, 160));
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            dc.GetDC()->ResetBoundingBox();
            if (canvas == &own)
                dc.DrawDeviceText(c.text, c.at.x, c.at.y);
            else
                dc.GetDC()->DrawText(c.text, c.at.x, c.at.y);
            wxDC& target = *dc.GetDC();
            boxes[i++] = wxRect(wxPoint(target.MinX(), target.MinY()), wxPoint(target.MaxX(), target.MaxY()));
        }
        EXPECT_EQ(boxes[0], boxes[1]) << what;
        // Guards the test itself: below this height the text would not be filled as outlines, and
        // the comparison would pass without touching the code it is meant for.
        ASSERT_GT(boxes[0].height, kOutlinedTextHeight) << what << ": large enough to be filled as outlines";
        const wxImage a = own.Picture(), b = toolkit.Picture();
        DrawingCanvas::Save(a, "large_text_outlines_" + std::to_string(&c - cases));
        const wxRect inkA = InkBox(a), inkB = InkBox(b);
        ASSERT_FALSE(inkB.IsEmpty()) << what;
        EXPECT_LE(std::abs(inkA.x - inkB.x), 2) << what;
        EXPECT_LE(std::abs(inkA.y - inkB.y), 2) << what;
        EXPECT_LE(std::abs(inkA.GetRight() - inkB.GetRight()), 2) << what;
        EXPECT_LE(std::abs(inkA.GetBottom() - inkB.GetBottom()), 2) << what;
        // Pixels inked in one and blank in the other: only along the edges.
        int differ = 0, inked = 0;
        for (int k = 0; k < a.GetWidth() * a.GetHeight(); ++k) {
            // The first byte of a pixel is its red value. The text colour has a red of 20 and the
            // blank picture is white, so 128 separates them. The blue of 160 would not fall below
            // that limit.
            const bool inA = a.GetData()[3 * k] < 128, inB = b.GetData()[3 * k] < 128;
            inked += inB;
            differ += inA != inB;
        }
        // Allows two percent of the toolkit's ink plus 20 pixels: with 10000 inked pixels, fewer
        // than 220 may differ. The fixed part keeps small amounts of ink from making the limit too
        // strict.
        EXPECT_LT(differ, inked / 50 + 20) << what << ": " << differ << " of " << inked << " pixels differ";
    }
}

// Text of many large sizes, as a label or a value at each step of a zoom
// far in, keeps no glyph pictures: Cairo kept one per glyph and size (here
// past 800 MiB). Text nothing of which shows is not drawn, nor text taller
// than a screen shows readably.
TEST(ktDCTest, LargeTextOfManySizesKeepsNoGlyphPictures)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    // Taken after the canvas exists, so its own bitmap does not count towards the growth.
    const long before = ResidentMiB();
    // The sizes run from 1500 to 4951 points and none repeats, so a cache keyed by size could
    // never reuse an entry and would grow with every step.
    for (int i = 0; i < 120; ++i) {
        dc.SetFont(wxFont(wxFontInfo(1500 + 29 * i).FaceName("DejaVu Sans")));
        dc.DrawDeviceText(L"AB\u2080", -200 - i, -150);
    }
    const long grown = ResidentMiB() - before;
    EXPECT_LT(grown, 64) << "resident memory grew by " << grown << " MiB";
    const wxImage picture = canvas.Picture();
    // Without this check the memory limit could be met by drawing nothing at all.
    EXPECT_FALSE(InkedPixels(picture).empty()) << "the visible parts of the glyphs are drawn";

    // Below the canvas: nothing drawn, the bounding box still extended.
    DrawingCanvas below;
    ktDC& again = below.DC();
    again.SetFont(wxFont(wxFontInfo(3000).FaceName("DejaVu Sans")));
    again.GetDC()->ResetBoundingBox();
    again.DrawDeviceText("AB", 10, DrawingCanvas::kHeight + 5);
    // Code that reads the bounding box relies on it covering text that was skipped, just as if the
    // toolkit had drawn it.
    EXPECT_GE(again.GetDC()->MaxY(), DrawingCanvas::kHeight + 5);
    // Taller than any screen shows readably, over the whole canvas: the
    // same.
    again.SetFont(wxFont(wxFontInfo(wxSize(0, kLargestDrawnTextHeight + 200)).FaceName("DejaVu Sans")));
    again.GetDC()->ResetBoundingBox();
    // This text covers the canvas, so its place gives no reason to skip it. What keeps it from
    // being painted is its height, 200 above the limit.
    again.DrawDeviceText("W", -400, -2000);
    EXPECT_GT(again.GetDC()->MaxY(), DrawingCanvas::kHeight);
    // One look at the picture covers both texts, as they were drawn on the same canvas.
    EXPECT_TRUE(InkedPixels(below.Picture()).empty());
}

// Goes through the operations twice, first with a black brush and then with a transparent one,
// since the brush decides whether some of them record a solid shape, an outline or nothing.
TEST(ktDCTest, IntegerOperationsRecordTheirShapes)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    dc.SetPen(wxPen(*wxBLACK, 2));
    const wxPoint one[] = {{5, 5}};
    const wxPoint three[] = {{5, 5}, {50, 5}, {50, 50}};

    dc.SetBrush(*wxBLACK_BRUSH);
    // The same arc is recorded further down, once the brush is transparent. With a filling brush
    // it leaves no shape.
    EXPECT_TRUE(Recorded(dc, [&] { dc.DrawArc(60, 50, 50, 40, 50, 50); }).empty()) << "a filled arc";
    EXPECT_NE(As<ktShapeSet::SolidCircle>(Recorded(dc, [&] { dc.DrawCircle(50, 50, 10); })), nullptr);
    EXPECT_TRUE(Recorded(dc, [&] { dc.DrawLines(1, one); }).empty()) << "one point";
    // A negative size extends left and up from the corner. The recorded rectangle is turned round
    // to a positive size: 10 - 4 is 6 and 10 - 6 is 4.
    Shapes rect = Recorded(dc, [&] { dc.DrawDeviceRectangle(wxRect(10, 10, -4, -6), true); });
    ASSERT_NE(As<ktShapeSet::SolidRect>(rect), nullptr);
    EXPECT_EQ(As<ktShapeSet::SolidRect>(rect)->GetRect(), wxRect(6, 4, 4, 6));
    // The last argument decides whether a device rectangle is recorded. Rounded rectangles and
    // ellipses have no such argument, and the calls below leave no shape.
    EXPECT_TRUE(Recorded(dc, [&] { dc.DrawDeviceRectangle(wxRect(10, 10, 4, 6), false); }).empty());
    EXPECT_TRUE(Recorded(dc, [&] { dc.DrawRoundedRectangle(wxRect(10, 10, 4, 6), 2); }).empty());
    EXPECT_TRUE(Recorded(dc, [&] { dc.DrawEllipse(wxPoint(10, 10), wxSize(4, 6)); }).empty());
    EXPECT_TRUE(Recorded(dc, [&] {
                    dc.DrawEllipticArc(wxPoint(10, 10), wxSize(40, 40), 0, 90, true);
                }).empty()) << "a filled elliptic arc";

    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const Shapes arc = Recorded(dc, [&] { dc.DrawArc(60, 50, 50, 40, 50, 50); });
    ASSERT_NE(As<ktShapeSet::Arc>(arc), nullptr);
    EXPECT_EQ(As<ktShapeSet::Arc>(arc)->GetWidth(), 2);
    const Shapes circle = Recorded(dc, [&] { dc.DrawCircle(wxPoint(50, 50), 10); });
    ASSERT_NE(As<ktShapeSet::Circle>(circle), nullptr);
    // Checked along with the line above, so that a filled circle cannot pass for an outline.
    EXPECT_EQ(As<ktShapeSet::SolidCircle>(circle), nullptr);
    const Shapes lines = Recorded(dc, [&] { dc.DrawLines(3, three, 100, 0); });
    ASSERT_NE(As<ktShapeSet::PolyLine>(lines), nullptr);
    // The points span 5 to 50, which is 46 pixels with both ends counted, and the offset moves x
    // by 100 and leaves y alone.
    EXPECT_EQ(As<ktShapeSet::PolyLine>(lines)->GetBoundingRect(), wxRect(105, 5, 46, 46));
    EXPECT_NE(As<ktShapeSet::Polygon>(Recorded(dc, [&] { dc.DrawPolygon(3, three, 0, 0, false); })), nullptr);
    // The list forms record the same shapes, offsets included.
    wxPointList list;
    // The list holds pointers and does not delete them by default. Its contents are handed over to
    // it further down, after the drawing, so that its destructor frees the points.
    for (const wxPoint& p : three)
        list.Append(new wxPoint(p));
    const Shapes fromList = Recorded(dc, [&] {
        dc.DrawPolygon(list, 0, 10, true);
        dc.DrawLines(list, 100, 0);
    });
    list.DeleteContents(true);
    ASSERT_NE(As<ktShapeSet::SolidPolygon>(fromList), nullptr);
    EXPECT_EQ(fromList[0]->GetBoundingRect(), wxRect(5, 15, 46, 46));
    ASSERT_NE(As<ktShapeSet::PolyLine>(fromList, 1), nullptr);
    EXPECT_EQ(fromList[1]->GetBoundingRect(), wxRect(105, 5, 46, 46));
    // An elliptic arc: its ends on the circle of the box's width, turned
    // counter-clockwise on the screen.
    const Shapes elliptic = Recorded(dc, [&] { dc.DrawEllipticArc(wxPoint(100, 100), wxSize(100, 60), 0, 90, true); });
    const auto* e = As<ktShapeSet::EllipticalArc>(elliptic);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetStart(), wxPoint(200, 130));
    // The box's centre is (150, 130) and half its width is 50, so a quarter turn ends at y 130 -
    // 50 = 80. That is above the box, whose top is at 100, because the ends lie on the circle and
    // not on the flattened ellipse.
    EXPECT_EQ(e->GetEnd(), wxPoint(150, 80));
    EXPECT_EQ(e->GetBox(), wxRect(100, 100, 100, 60));
    dc.recorder.Start(0);
    // Drawing an ellipse records nothing, so it is filed by a separate call, here between an
    // explicit start and stop of the recorder.
    dc.RecordEllipse(wxRect(10, 20, 31, 10));
    dc.recorder.Stop();
    const ktShapeRecorder recorded = dc.GetRecorder();
    const auto* ellipse = As<ktShapeSet::Circle>(recorded.GetPart(0)->GetShapes());
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->GetCentre(), wxPoint(25, 24));
    // The recorded circle takes its radius from the width alone, 31 / 2 = 15, and ignores the
    // height of 10. The centre is the middle pixel of each side, so y is (20 + 29) / 2 = 24.
    EXPECT_EQ(ellipse->GetRadius(), 15);
    wxBitmap bitmap(7, 9);
    const Shapes drawn = Recorded(dc, [&] { dc.DrawBitmap(bitmap, wxPoint(3, 4), false); });
    // A bitmap is recorded as a solid rectangle of its own size at the place where it is drawn.
    EXPECT_EQ(As<ktShapeSet::SolidRect>(drawn)->GetRect(), wxRect(3, 4, 7, 9));
}

TEST(ktDCTest, AttachmentAndOwnership)
{
    ktDC dc;
    EXPECT_FALSE(dc.IsOk());
    wxBitmap bitmap(10, 10);
    auto owned = std::make_shared<wxMemoryDC>(bitmap);
    // A weak pointer watches the owned context without keeping it alive, so it can tell when the
    // last owner lets go.
    std::weak_ptr<wxMemoryDC> watch = owned;
    dc.SetOwnedDC(owned);
    // Drops the test's own reference. From here on the drawing context is the one owner left, and
    // the checks below show whether it really holds on.
    owned.reset();
    EXPECT_TRUE(dc.IsOk());
    EXPECT_FALSE(watch.expired()) << "the context keeps the owned context alive";
    wxMemoryDC other(bitmap);
    // A context set this way is borrowed through a plain pointer. Setting it must also release the
    // one owned before, or that would live on unused until the drawing context itself goes.
    dc.SetDC(&other);
    EXPECT_TRUE(watch.expired()) << "a new context releases the owned one";
    EXPECT_EQ(dc.GetDC(), &other);
}

}  // namespace
