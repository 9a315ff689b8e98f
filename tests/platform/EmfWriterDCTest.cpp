// The metafile writer read back two ways: record by record against the
// format (header, records, handles, a closed file), and by the tools users
// convert metafiles with (emf2svg, librsvg), compared with the same drawing
// on a screen bitmap.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include <wx/dcmemory.h>
#include <wx/dcgraph.h>
#include <wx/image.h>

#include "platform/EmfWriterDC.h"
#include "platform/EmfRecordReader.h"
#include "platform/PictureReadBack.h"
#include "toolkit/ToolkitTestSupport.h"

namespace {

// Runs the drawing on a fresh writer and parses what Close() returns. When Close() gives nothing,
// the reader gets no bytes and reports a missing header, so a test sees it through Error().
EmfRecordReader Draw(int w, int h, const std::function<void(wxDC&)>& draw, double dpi = 96,
                     const wxString& description = wxString())
{
    EmfWriterDC dc(w, h, description, dpi);
    draw(dc);
    std::unique_ptr<EmfMetafile> file = dc.Close();
    return EmfRecordReader(file ? file->GetBytes() : std::vector<unsigned char>());
}

// The drawing records only: object and state records left out.
std::vector<std::uint32_t> DrawingTypes(const EmfRecordReader& r)
{
    std::vector<std::uint32_t> types;
    for (const EmfRecord& record : r.Records())
        switch (record.type) {
        // Clipping records (30 and 75) are not in this list and would count as drawing.
        case 1: case 14: case 18: case 19: case 22: case 24: case 25: case 37: case 39: case 40: case 82: case 95:
            break;
        default:
            types.push_back(record.type);
        }
    return types;
}

// Gives the expected text independently of the writer. Above U+FFFF a character becomes two units:
// U+1D538 less 0x10000 is 0xD538, whose upper bits 0x35 give 0xD835 and lower ten bits 0x138 give
// 0xDD38.
std::u16string Utf16(const wxString& text)
{
    std::u16string out;
    for (const wxUniChar c : text) {
        std::uint32_t v = c.GetValue();
        if (v >= 0x10000) {
            v -= 0x10000;
            out += char16_t(0xD800 + (v >> 10));
            out += char16_t(0xDC00 + (v & 0x3FF));
        } else {
            out += char16_t(v);
        }
    }
    return out;
}

}  // namespace

TEST(EmfWriter, HeaderStatesSizeFrameResolutionAndAClosedFile)
{
    struct Case {
        int w, h;
        double dpi;
    };
    // An ordinary size, the smallest one and a high resolution; the last two also differ from the
    // default 96 dpi, so a writer that ignored dpi would fail.
    for (const Case c : {Case{100, 50, 96}, Case{1, 1, 72}, Case{640, 480, 300}}) {
        const EmfRecordReader r = Draw(c.w, c.h, [](wxDC&) {}, c.dpi, wxString::FromUTF8("Figure \xce\xb1"));
        ASSERT_EQ(r.Error(), "") << c.w << " x " << c.h;
        EXPECT_EQ(r.Bounds().left, 0);
        // The bounds include their last pixel, so a width of 100 gives 99.
        EXPECT_EQ(r.Bounds().right, c.w - 1);
        EXPECT_EQ(r.Bounds().bottom, c.h - 1);
        // The frame in hundredths of a millimetre: the same size at the resolution.
        EXPECT_NEAR(r.Frame().right, c.w * 2540.0 / c.dpi, 0.5);
        EXPECT_NEAR(r.Frame().bottom, c.h * 2540.0 / c.dpi, 0.5);
        EXPECT_NEAR(r.DevicePixelsPerMM() * 25.4, c.dpi, 0.1);
        EXPECT_EQ(r.Description(), u"Figure \u03b1");
    }
    // Closing twice gives nothing the second time; drawing after it adds nothing.
    EmfWriterDC dc(10, 10, wxString());
    // Even a picture without any drawing closes into a metafile.
    ASSERT_NE(dc.Close(), nullptr);
    dc.DrawLine(0, 0, 5, 5);
    EXPECT_EQ(dc.Close(), nullptr);
}

TEST(EmfWriter, ShapesBecomeTheirRecordsInPicturePixels)
{
    const EmfRecordReader r = Draw(200, 100, [](wxDC& dc) {
        // A negative origin, as when a part of a larger drawing is exported: 10 is taken from
        // every x and 20 from every y.
        dc.SetDeviceOrigin(-10, -20);
        dc.DrawLine(15, 25, 45, 65);
        dc.DrawRectangle(20, 30, 40, 10);
        dc.DrawEllipse(20, 30, 40, 10);
        const wxPoint triangle[3] = {wxPoint(10, 20), wxPoint(60, 20), wxPoint(10, 70)};
        dc.DrawPolygon(3, triangle, 0, 0, wxWINDING_RULE);
        dc.DrawRoundedRectangle(20, 30, 40, 10, 3);
        dc.DrawArc(70, 50, 50, 30, 50, 50);
        dc.DrawEllipticArc(20, 30, 40, 20, 0, 90);
        dc.DrawPoint(11, 21);
    });
    ASSERT_EQ(r.Error(), "");
    // In drawing order: polyline, rectangle, ellipse, polygon, rounded rectangle, two pies and a
    // pixel. Both arcs come out as pies because a brush is set by default.
    const std::vector<std::uint32_t> expected = {4, 43, 42, 3, 44, 47, 47, 15};
    EXPECT_EQ(DrawingTypes(r), expected);
    // The device origin moves everything: (15, 25) lands at (5, 5).
    const EmfRecord line = r.OfType(4).at(0);
    // A polyline record has its bounds at 8, the point count at 24 and the points from 28 on.
    EXPECT_EQ(r.U32(line.offset + 24), 2u);
    EXPECT_EQ(r.I32(line.offset + 28), 5);
    EXPECT_EQ(r.I32(line.offset + 32), 5);
    EXPECT_EQ(r.I32(line.offset + 36), 35);
    EXPECT_EQ(r.I32(line.offset + 40), 45);
    const EmfRecord box = r.OfType(43).at(0);
    EXPECT_EQ(r.I32(box.offset + 8), 10);
    EXPECT_EQ(r.I32(box.offset + 12), 10);
    // Right is left plus width, 10 + 40, not the last pixel as in the header's bounds.
    EXPECT_EQ(r.I32(box.offset + 16), 50);
    EXPECT_EQ(r.I32(box.offset + 20), 20);
    // The winding rule is set before the polygon.
    const std::vector<EmfRecord> fill = r.OfType(19);
    // Exactly one: only the polygon needs a fill mode, and the other shapes must not write one.
    ASSERT_EQ(fill.size(), 1u);
    // Mode 2 is WINDING.
    EXPECT_EQ(r.U32(fill[0].offset + 8), 2u);
    // A quarter of the ellipse from three o'clock to twelve: (60, 40) to (40, 30), less the origin.
    const EmfRecord arc = r.OfType(47).at(1);
    EXPECT_EQ(r.I32(arc.offset + 24), 50);
    EXPECT_EQ(r.I32(arc.offset + 28), 20);
    EXPECT_EQ(r.I32(arc.offset + 32), 30);
    EXPECT_EQ(r.I32(arc.offset + 36), 10);
    // Without a brush an arc is no pie.
    const EmfRecordReader outline = Draw(50, 50, [](wxDC& dc) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawEllipticArc(0, 0, 40, 40, 0, 90);
    });
    // Type 45 is the open arc.
    EXPECT_EQ(DrawingTypes(outline), std::vector<std::uint32_t>{45});
}

TEST(EmfWriter, PensBrushesAndFontsAreFreedWhenReplaced)
{
    // Declared outside the drawing because wxPen::SetDashes keeps the pointer and does not copy
    // the array; it has to outlive the pen.
    const wxDash dashes[2] = {3, 1};
    const EmfRecordReader r = Draw(100, 100, [&](wxDC& dc) {
        // Each round differs from the one before in pen colour, brush colour and font size, so
        // none of the three can be reused from the previous round. Without deletion the handle
        // table would grow by about 1500 entries.
        for (int i = 0; i < 500; ++i) {
            dc.SetPen(wxPen(wxColour(i % 256, 0, 0), 1 + i % 3));
            dc.SetBrush(wxBrush(wxColour(0, i % 256, 0)));
            dc.SetFont(wxFont(8 + i % 5, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
            dc.DrawRectangle(i % 90, 0, 5, 5);
            dc.DrawText("a", 0, 0);
        }
        wxPen dashed(*wxBLUE, 2, wxPENSTYLE_USER_DASH);
        dashed.SetDashes(2, dashes);
        dc.SetPen(dashed);
        dc.DrawLine(0, 50, 100, 50);
        // The null pen is a stock object and adds no creation record, yet selecting it must still
        // release the dashed pen.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(*wxRED, wxBRUSHSTYLE_CROSSDIAG_HATCH));
        dc.DrawRectangle(10, 10, 20, 20);
    });
    ASSERT_EQ(r.Error(), "");  // every selected handle lies in the table
    EXPECT_LE(r.Handles(), 5) << "objects are deleted when replaced";
    // 500 pens from the loop and the dashed one.
    EXPECT_EQ(r.OfType(95).size(), 501u);
    // Pens, brushes and fonts created, less the two still selected. With 501 pens, 501 brushes and
    // 500 fonts that makes 1500 deletions; no pen is left over because the last one is the stock
    // null pen.
    EXPECT_EQ(r.OfType(40).size(), r.OfType(95).size() + r.OfType(39).size() + r.OfType(82).size() - 2)
        << "every object but the brush and font selected at the end is deleted";

    // The user dash pattern, in pixels: pen widths times the width.
    const EmfRecord dashed = r.OfType(95).back();
    EXPECT_EQ(r.U32(dashed.offset + 28) & 0xF, 7u);  // PS_USERSTYLE
    EXPECT_EQ(r.U32(dashed.offset + 32), 2u);
    // The number of dash entries, followed by the entries themselves: 3 and 1 times the width of 2
    // give 6 and 2.
    EXPECT_EQ(r.U32(dashed.offset + 48), 2u);
    EXPECT_EQ(r.U32(dashed.offset + 52), 6u);
    EXPECT_EQ(r.U32(dashed.offset + 56), 2u);
    // No pen: the stock null pen; the hatched brush keeps its hatch.
    bool nullPen = false;
    for (const EmfRecord& s : r.OfType(37))
        nullPen = nullPen || r.U32(s.offset + 8) == 0x80000008u;
    EXPECT_TRUE(nullPen);
    const EmfRecord hatched = r.OfType(39).back();
    // Style 2 is a hatched brush and hatch 5 the diagonal cross. The colour keeps red in its
    // lowest byte, so pure red reads 0x0000FF.
    EXPECT_EQ(r.U32(hatched.offset + 12), 2u);
    EXPECT_EQ(r.U32(hatched.offset + 16), 0x0000FFu);
    EXPECT_EQ(r.U32(hatched.offset + 20), 5u);
}

TEST(EmfWriter, TextIsUtf16WithAdvancesAndItsFontHeight)
{
    // Seven characters but eight UTF-16 units, as the last one lies above U+FFFF. It catches a
    // writer that counts characters or UTF-8 bytes.
    const wxString text = wxString::FromUTF8("x\xc2\xb2 \xce\xb1\xce\xb2 \xf0\x9d\x94\xb8");
    const wxFont font(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD);
    wxCoord width = 0;
    const EmfRecordReader r = Draw(300, 100, [&](wxDC& dc) {
        dc.SetFont(font);
        dc.SetTextForeground(wxColour(0, 0, 200));
        // Measured on the writer itself with the font already selected, so the advances below are
        // compared with the width the writer reports.
        dc.GetTextExtent(text, &width, nullptr);
        dc.DrawText(text, 10, 20);
        dc.DrawText("one\ntwo", 10, 50);
        dc.DrawRotatedText("up", 100, 80, 90);
    }, 96);
    ASSERT_EQ(r.Error(), "");
    const std::vector<EmfRecord> texts = r.OfType(84);
    // One for the first text, two for the text with a line break and one for the rotated text.
    ASSERT_EQ(texts.size(), 4u);
    const EmfRecord& first = texts[0];
    EXPECT_EQ(r.Text(first), Utf16(text));
    EXPECT_EQ(r.I32(first.offset + 36), 10);
    EXPECT_EQ(r.I32(first.offset + 40), 20);
    // One advance per UTF-16 unit; together the text's width.
    const std::uint32_t n = r.U32(first.offset + 44), dx = r.U32(first.offset + 72);
    ASSERT_EQ(n, Utf16(text).size());
    std::int64_t sum = 0;
    for (std::uint32_t i = 0; i < n; ++i)
        sum += r.I32(first.offset + dx + 4 * i);
    // One pixel of tolerance, since the advances are whole numbers.
    EXPECT_NEAR(sum, width, 1);
    // Lines go below each other; the rotated text has its own font.
    EXPECT_EQ(r.Text(texts[1]), u"one");
    EXPECT_EQ(r.Text(texts[2]), u"two");
    EXPECT_GT(r.I32(texts[2].offset + 40), r.I32(texts[1].offset + 40) + 10);
    const std::vector<EmfRecord> fonts = r.OfType(82);
    // The three upright lines share one font; only the rotation asks for a second.
    ASSERT_EQ(fonts.size(), 2u);
    // 12 * 96 / 72 = 16. The minus sign means the height of the characters, not of the whole line
    // cell.
    EXPECT_EQ(r.I32(fonts[0].offset + 12), -16);  // 12 points at 96 dpi
    EXPECT_EQ(r.I32(fonts[0].offset + 28), 700);
    EXPECT_EQ(r.Bytes()[fonts[0].offset + 32], 1) << "italic";
    EXPECT_EQ(r.I32(fonts[1].offset + 20), 900);  // a tenth of a degree
    const EmfRecord colour = r.OfType(24).at(0);
    // Blue sits in the third byte: 200 is 0xC8.
    EXPECT_EQ(r.U32(colour.offset + 8), 0xC80000u);
}

TEST(EmfWriter, BitmapsAreBottomUpDibsAndMasksBecomeAlpha)
{
    wxImage image(3, 2);
    image.SetRGB(0, 0, 255, 0, 0);
    image.SetRGB(1, 0, 0, 255, 0);
    image.SetRGB(2, 0, 0, 0, 255);
    // The top row is red, green, blue and the whole bottom row is grey, so swapped rows or swapped
    // colour channels show up in single bytes.
    image.SetRGB(wxRect(0, 1, 3, 1), 9, 9, 9);
    const wxBitmap plain(image);
    wxImage masked = image;
    // The grey becomes the mask colour, which masks exactly the bottom row.
    masked.SetMaskColour(9, 9, 9);
    const wxBitmap withMask(masked);
    wxBitmap source(image);
    const EmfRecordReader r = Draw(50, 50, [&](wxDC& dc) {
        dc.DrawBitmap(plain, 4, 5, false);
        dc.DrawBitmap(withMask, 4, 5, true);
        wxMemoryDC memory(source);
        EXPECT_TRUE(dc.Blit(20, 20, 2, 1, &memory, 1, 0, wxCOPY));
        EXPECT_FALSE(dc.Blit(20, 20, 2, 1, &memory, 1, 0, wxAND)) << "left out, not drawn wrongly";
    });
    ASSERT_EQ(r.Error(), "");
    const std::vector<EmfRecord> dibs = r.OfType(81);
    // The plain bitmap and the copying blit. The masked bitmap goes into a blend record and the
    // refused wxAND blit leaves no record here.
    ASSERT_EQ(dibs.size(), 2u);
    const EmfRecord& d = dibs[0];
    EXPECT_EQ(r.I32(d.offset + 24), 4);  // destination
    EXPECT_EQ(r.I32(d.offset + 28), 5);
    // Both offsets count from the start of the record: first the bitmap header, then the pixels.
    const std::uint32_t bmi = r.U32(d.offset + 48), bits = r.U32(d.offset + 56);
    EXPECT_EQ(r.I32(d.offset + bmi + 4), 3);
    EXPECT_EQ(r.I32(d.offset + bmi + 8), 2);  // positive: bottom-up
    EXPECT_EQ(r.U16(d.offset + bmi + 14), 24);
    // Rows of 12 bytes (9 padded), the image's bottom row first, blue-green-red.
    const auto byte = [&](std::size_t at) { return r.Bytes()[d.offset + bits + at]; };
    EXPECT_EQ(byte(0), 9);
    // Byte 12 starts the second stored row, the top of the image; red is the third byte of its
    // first pixel.
    EXPECT_EQ(byte(12 + 2), 255);  // red of the top-left pixel
    // The third pixel starts at 2 * 3 = 6, and its first byte is blue.
    EXPECT_EQ(byte(12 + 6), 255);  // blue of the top-right pixel
    // The blitted part: two pixels from x = 1 of the top row.
    EXPECT_EQ(r.I32(dibs[1].offset + 32), 0);
    EXPECT_EQ(r.I32(dibs[1].offset + 40), 2);
    EXPECT_EQ(r.I32(dibs[1].offset + 44), 1);
    // The masked bitmap blends: its grey row fully transparent.
    const std::vector<EmfRecord> blends = r.OfType(114);
    ASSERT_EQ(blends.size(), 1u);
    const EmfRecord& b = blends[0];
    const std::uint32_t bbits = r.U32(b.offset + 92);
    // Here a pixel has four bytes with alpha last, so a row of three is 12 bytes without padding,
    // and byte 3 is the alpha of the first pixel.
    EXPECT_EQ(r.Bytes()[b.offset + bbits + 3], 0);        // bottom row: masked
    EXPECT_EQ(r.Bytes()[b.offset + bbits + 12 + 3], 255);  // top row: opaque
}

TEST(EmfWriter, ClippingIntersectsAndResets)
{
    const EmfRecordReader r = Draw(100, 100, [](wxDC& dc) {
        // Shifts x only, so a clip that ignores the origin gives 10 and 40 instead of 5 and 35.
        dc.SetDeviceOrigin(-5, 0);
        dc.SetClippingRegion(10, 10, 30, 20);
        dc.DrawLine(0, 0, 100, 100);
        dc.DestroyClippingRegion();
        dc.SetDeviceClippingRegion(wxRegion(wxRect(1, 2, 3, 4)));
    });
    ASSERT_EQ(r.Error(), "");
    const EmfRecord clip = r.OfType(30).at(0);
    EXPECT_EQ(r.I32(clip.offset + 8), 5);
    // 10 + 30 - 5; the bottom is 10 + 20, as y is not shifted.
    EXPECT_EQ(r.I32(clip.offset + 16), 35);
    EXPECT_EQ(r.I32(clip.offset + 20), 30);
    const std::vector<EmfRecord> regions = r.OfType(75);
    // One from DestroyClippingRegion and one from SetDeviceClippingRegion; SetClippingRegion
    // writes the intersection record (30) instead.
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(r.U32(regions[0].offset + 12), 5u);  // RGN_COPY without data: no clip
    EXPECT_EQ(r.U32(regions[0].offset + 8), 0u);
    EXPECT_EQ(r.U32(regions[1].offset + 12), 1u);  // RGN_AND with one rectangle
    // The number of rectangles in the region data, whose header starts at byte 16 of the record.
    EXPECT_EQ(r.U32(regions[1].offset + 24), 1u);
}

// Lines, shapes, text and a bitmap as the figure draws them.
void DrawScene(wxDC& dc)
{
    // The white ground is painted explicitly, because a new bitmap has no defined contents and
    // both pictures need the same background to be compared.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(*wxBLACK, 3));
    dc.DrawLine(10, 10, 190, 60);
    dc.SetPen(wxPen(*wxBLUE, 2));
    dc.SetBrush(wxBrush(wxColour(255, 0, 0)));
    dc.DrawRectangle(20, 80, 60, 40);
    dc.SetBrush(wxBrush(wxColour(0, 160, 0)));
    dc.DrawEllipse(100, 80, 80, 50);
    const wxPoint triangle[3] = {wxPoint(210, 20), wxPoint(290, 20), wxPoint(250, 110)};
    dc.SetBrush(wxBrush(wxColour(255, 200, 0)));
    dc.DrawPolygon(3, triangle);
    // Without a brush the half ellipse stays an open arc; with one it would become a pie.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawEllipticArc(210, 120, 70, 50, 0, 180);
    wxImage image(30, 20);
    image.SetRGB(wxRect(0, 0, 15, 20), 0, 128, 255);
    image.SetRGB(wxRect(15, 0, 15, 20), 128, 0, 128);
    dc.DrawBitmap(wxBitmap(image), 30, 150, false);
    // A masked picture over the ellipse: the ellipse shows through its hole.
    wxImage ring(24, 24);
    ring.SetRGB(wxRect(0, 0, 24, 24), 200, 0, 200);
    // The hole is 12 pixels wide and starts 6 in. Its colour differs from the ring's, so the mask
    // removes the hole alone.
    ring.SetRGB(wxRect(6, 6, 12, 12), 1, 2, 3);
    ring.SetMaskColour(1, 2, 3);
    // Puts the hole at x 134 to 145 and y 99 to 110, around (140, 105), the centre of the ellipse
    // drawn above.
    dc.DrawBitmap(wxBitmap(ring), 128, 93, true);
    dc.SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText("Ab", 100, 150);
}

TEST(EmfWriter, ConvertersShowWhatTheScreenShows)
{
    // All three tools are needed, so the test is skipped, not failed, on a machine that lacks one.
    if (!readback::Has("emf2svg-conv") || !readback::Has("rsvg-convert") || !readback::Has("compare"))
        GTEST_SKIP() << "emf2svg-conv, rsvg-convert or ImageMagick missing";
    TempFolder folder;
    const int w = 300, h = 200;
    {
        EmfWriterDC dc(w, h, wxString());
        DrawScene(dc);
        const std::unique_ptr<EmfMetafile> file = dc.Close();
        ASSERT_NE(file, nullptr);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the converter reads it.
        std::ofstream(folder.File("scene.emf"), std::ios::binary)
            .write(reinterpret_cast<const char*>(file->GetBytes().data()), file->GetBytes().size());
    }
    wxBitmap bitmap(w, h, 24);
    {
        wxMemoryDC memory(bitmap);
        // Draws with smoothed edges, which is why the comparison below tolerates differences
        // there. The block ends before the bitmap is read: the smooth context goes first, then the
        // memory DC lets go of the bitmap.
        wxGCDC smooth(memory);
        DrawScene(smooth);
    }
    ASSERT_TRUE(bitmap.ConvertToImage().SaveFile(folder.File("screen.png"), wxBITMAP_TYPE_PNG));
    std::string log;
    ASSERT_TRUE(readback::EmfToPng(folder.File("scene.emf"), folder.File("emf.png"), w, h, log)) << log;
    // With PL_TEST_KEEP naming a folder, the metafile and both pictures are copied there before
    // the comparison, so they can be looked at even when it fails. The star stays unquoted for the
    // shell to expand.
    if (const char* keep = std::getenv("PL_TEST_KEEP"))
        RunCommand("cp " + folder.File("*") + " '" + keep + "/'");
    wxImage converted;
    ASSERT_TRUE(converted.LoadFile(folder.File("emf.png"), wxBITMAP_TYPE_PNG));
    // The masked picture's hole shows the ellipse, its ring the picture.
    const auto colourAt = [&](int x, int y) {
        return wxColour(converted.GetRed(x, y), converted.GetGreen(x, y), converted.GetBlue(x, y));
    };
    // Both points lie several pixels inside or about two from the edge of a flat area, so the
    // colours are compared exactly.
    EXPECT_EQ(colourAt(140, 105), wxColour(0, 160, 0));
    EXPECT_EQ(colourAt(130, 95), wxColour(200, 0, 200));
    // Only reported in the message below; the test does not pass or fail by it.
    const long strict = readback::DifferingPixels(folder.File("emf.png"), folder.File("screen.png"), log);
    const long differing = readback::TolerantDifferingPixels(converted, bitmap.ConvertToImage());
    // A negative count would slip under the limit that follows, so it is ruled out first.
    ASSERT_GE(differing, 0);
    // 300 * 200 / 100 = 600, so 599 differing pixels still pass.
    EXPECT_LT(differing, w * h / 100) << "under 1 % of the pixels differ (ImageMagick counts " << strict
                                      << " at 10 % without tolerance for edges)";
}
