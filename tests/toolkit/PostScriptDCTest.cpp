// The PostScript drawing context: exact operator text for the cases that
// matter, text widths against Ghostscript's own metrics, and scenes
// rendered by Ghostscript (no error, fill colours inside shapes, white
// outside, the drawn extent within the written bounding box).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>

#include "toolkit/PostScriptFontMetrics.h"
#include "toolkit/ToolkitTestSupport.h"
#include "toolkit/wxPostScriptDCEx.h"

namespace {

// Collects logged messages instead of showing them.
class RecordingLog : public wxLog {
public:
    // SetActiveTarget returns the target it replaces. wxLog keeps only a raw pointer to the active
    // target, so the destructor has to put the old one back before this object is gone.
    RecordingLog() : m_old(wxLog::SetActiveTarget(this)) {}
    ~RecordingLog() override { wxLog::SetActiveTarget(m_old); }
    std::vector<wxString> messages;

protected:
    // Overriding this step bypasses the formatting and output that would follow it. The level is
    // dropped, so a test sees only the text and the number of messages.
    void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo&) override { messages.push_back(text); }

private:
    wxLog* m_old;
};

constexpr int kPageHeight = 842;  // A4 in points

class PostScriptDCTest : public ::testing::Test {
protected:
    // The metrics folder is set anew for each test because the width test ends by pointing it at a
    // folder that does not exist. The PNG handler goes into a list kept for the whole process,
    // hence the check before adding; wxImage then owns it.
    void SetUp() override
    {
        SetPostScriptMetricsFolder(PL_TEST_AFM_DIR);
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
    }

    std::unique_ptr<wxPostScriptDCEx> Open(const std::string& name, const wxString& message = "test",
                                           wxPrintOrientation orientation = wxPORTRAIT)
    {
        wxPrintData data;
        data.SetFilename(m_folder.File(name));
        data.SetPaperId(wxPAPER_A4);
        data.SetOrientation(orientation);
        auto dc = std::make_unique<wxPostScriptDCEx>(data);
        // An expectation inside a helper only records the failure, so the caller still gets a
        // context when the document could not be opened.
        EXPECT_TRUE(dc->StartDoc(message));
        return dc;
    }

    // The text written after the fixed procedures.
    std::string Body(const std::string& name)
    {
        const std::string text = ReadBytes(m_folder.File(name));
        const std::size_t start = text.find("/sh {rndmvto show} bdef\n\n");
        // The marker is 25 characters long, its two line ends included, so the result begins at
        // the first line drawn by the test. Without the marker the whole text comes back, which
        // lets a failing comparison print it.
        return start == std::string::npos ? text : text.substr(start + 25);
    }

    // Draws a picture of w x h (logical units) and renders it at 72 dpi.
    wxImage Render(const std::string& name, int w, int h, const std::function<void(wxDC&)>& draw,
                   std::string* errors = nullptr)
    {
        const std::string eps = m_folder.File(name + ".eps");
        {
            // PostScript counts y upwards from the page's lower edge while the context counts
            // downwards from the top. The picture therefore lies against the top of the page: a
            // scene of 270 x 160 gets the box 0 682 270 842. With -dEPSCrop the page is cut to
            // that box, and at 72 dpi one pixel is one logical unit, so tests can probe pixels
            // with the coordinates they drew at.
            std::ostringstream message;
            message << "scene\n%%BoundingBox: 0 " << kPageHeight - h << " " << w << " " << kPageHeight;
            auto dc = Open(name + ".eps", message.str());
            draw(*dc);
            // The document is ended and the context destroyed with this block, so the file is
            // complete before Ghostscript opens it.
            dc->EndDoc();
        }
        const std::string png = m_folder.File(name + ".png");
        // The error stream is joined to the output so that the log holds whatever Ghostscript
        // reports, which the check for "Error" below depends on.
        const std::string log = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=png16m -sOutputFile='" +
                                           png + "' '" + eps + "' 2>&1");
        if (errors)
            *errors = log;
        // PL_TEST_KEEP names a folder that keeps the pictures for a look.
        if (const char* keep = std::getenv("PL_TEST_KEEP"))
            RunCommand("cp '" + png + "' '" + eps + "' '" + keep + "/' 2>&1");
        EXPECT_EQ(log.find("Error"), std::string::npos) << name << ": " << log;
        wxImage image;
        // A picture that cannot be loaded gives an invalid image without a log message. Callers
        // that read pixels need a valid one, since the expectation above does not stop the test.
        wxLogNull quiet;
        image.LoadFile(png, wxBITMAP_TYPE_PNG);
        return image;
    }

    TempFolder m_folder;
};

// The comparison is exact, with no tolerance, so probe points have to lie clear of outlines and
// edges.
bool PixelIs(const wxImage& image, int x, int y, unsigned char r, unsigned char g, unsigned char b)
{
    return image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
}

TEST_F(PostScriptDCTest, HeaderTakesTitleAndOnlyCommentLinesFromTheMessage)
{
    {
        // The first line of the message becomes the title, and the later line starting with %% is
        // copied as it stands, ahead of the creator line.
        auto dc = Open("a.eps", "My figure\n%%BoundingBox: 1 2 3 4");
        dc->EndDoc();
    }
    std::istringstream lines(ReadBytes(m_folder.File("a.eps")));
    std::string line;
    std::vector<std::string> header;
    while (std::getline(lines, line) && header.size() < 8)
        header.push_back(line);
    ASSERT_GE(header.size(), 8u);
    EXPECT_EQ(header[0], "%!PS-Adobe-3.0 EPSF-3.0");
    EXPECT_EQ(header[1], "%%Title: My figure");
    EXPECT_EQ(header[2], "%%BoundingBox: 1 2 3 4");
    EXPECT_EQ(header[3], "%%Creator: wxWidgets PostScript renderer");
    EXPECT_EQ(header[5], "%%Orientation: Portrait");
    EXPECT_EQ(header[6], "%%DocumentPaperSizes: A4");
    {
        // Three rules meet here: the tab in the title becomes a space, the second line is dropped
        // because it does not start with %%, and the carriage return at the end of the third is
        // removed. Copied unchanged, the second line would be run as PostScript operators.
        auto dc = Open("b.eps", "Evil\tname\nshowpage erasepage\n%%Pages: 1\r\n");
        dc->EndDoc();
    }
    const std::string text = ReadBytes(m_folder.File("b.eps"));
    EXPECT_NE(text.find("%%Title: Evil name\n%%Pages: 1\n%%Creator"), std::string::npos);
    EXPECT_EQ(text.find("erasepage"), std::string::npos);
}

TEST_F(PostScriptDCTest, PaperSizesNamesAndOrientation)
{
    EXPECT_STREQ(wxPostScriptDCImplEx::PaperName(wxPAPER_QUARTO), "Quarto");
    EXPECT_STREQ(wxPostScriptDCImplEx::PaperName(wxPAPER_LETTER), "Letter");
    // A paper without a name of its own is called A4, and an unknown identifier gets the size of
    // A4 as well.
    EXPECT_STREQ(wxPostScriptDCImplEx::PaperName(wxPAPER_A6), "A4");
    EXPECT_EQ(wxPostScriptDCImplEx::PaperSizePoints(wxPAPER_A4), wxSize(595, 842));
    EXPECT_EQ(wxPostScriptDCImplEx::PaperSizePoints(static_cast<wxPaperSize>(9999)), wxSize(595, 842));
    wxPrintData data;
    data.SetPaperId(wxPAPER_LETTER);
    data.SetOrientation(wxLANDSCAPE);
    wxPostScriptDCEx dc(data);
    // Landscape swaps the sides of Letter, 612 x 792 points. In millimetres 792 points are 279.4
    // and 612 are 215.9, so the expected 279 and 215 show that the fraction is cut off, not
    // rounded. All this is asked before any document is started.
    EXPECT_EQ(dc.GetSize(), wxSize(792, 612));
    EXPECT_EQ(dc.GetSizeMM(), wxSize(279, 215));
    EXPECT_EQ(dc.GetPPI(), wxSize(72, 72));
    dc.SetDeviceOrigin(10, 20);
    EXPECT_EQ(dc.GetDeviceOrigin(), wxPoint(10, 20));
}

TEST_F(PostScriptDCTest, SymbolRunsAndFontRestoration)
{
    {
        auto dc = Open("t.eps");
        dc->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)));
        // Alpha is not in Latin-1, so it is shown as the letter a in the Symbol font, and the rest
        // of the string follows in Helvetica as a run of its own.
        dc->DrawText(wxString::FromUTF8("\xCE\xB1 = 1"), 0, 0);
        dc->DrawText("abc", 0, 20);
        dc->DrawText(wxString::FromUTF8("x\xE2\x89\xA4"), 0, 40);  // ends with a Symbol character
        dc->EndDoc();
    }
    const std::string body = Body("t.eps");
    const std::string font = "/Helvetica reencodeISO def\n/Helvetica findfont\n10.000000 scalefont setfont\n";
    // Each search starts where the previous one matched, so the order is checked too: Symbol is
    // selected, the a is shown, Helvetica is selected again, and only then comes the remaining
    // text.
    const std::size_t alpha = body.find("/Symbol findfont\n10.000000 scalefont setfont\n");
    ASSERT_NE(alpha, std::string::npos) << body;
    const std::size_t a = body.find("moveto\n(a) show\n" + font, alpha);
    ASSERT_NE(a, std::string::npos) << body;
    EXPECT_NE(body.find("moveto\n( = 1) show\n", a), std::string::npos);
    // The plain text is one run, with no font change before it.
    EXPECT_NE(body.find("( = 1) show\n0.00000000 0.00000000 0.00000000 setrgbcolor\n0.000000 814.000000 moveto\n(abc) show\n"),
              std::string::npos)
        << body;
    // x then the Symbol code 163, then the current font again.
    EXPECT_NE(body.find("(\\243) show\n" + font), std::string::npos) << body;
}

// Text goes out in ISO Latin-1 (the fonts' encoding), whatever the locale;
// what Latin-1 cannot hold becomes "?".
TEST_F(PostScriptDCTest, TextIsWrittenInLatin1)
{
    {
        auto dc = Open("latin.eps");
        dc->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)));
        dc->DrawText(wxString::FromUTF8("\xC3\xBC\xC3\x9F (\xE2\x82\xAC) \\"), 0, 0);
        dc->EndDoc();
    }
    // The bytes FC and DF appear as the octal escapes \374 and \337, and the euro sign as a
    // question mark. Parentheses and the backslash get a backslash in front, since they would
    // otherwise end or alter the PostScript string.
    EXPECT_NE(Body("latin.eps").find("(\\374\\337 \\(?\\) \\\\) show\n"), std::string::npos) << Body("latin.eps");
}

TEST_F(PostScriptDCTest, StateLinesOnlyWhenSomethingChanges)
{
    {
        auto dc = Open("s.eps");
        dc->SetPen(wxPen(*wxRED, 1, wxPENSTYLE_SHORT_DASH));
        // Only the colour differs from the pen before, so the dash pattern is not written again,
        // whereas the line width is repeated with each pen.
        dc->SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_SHORT_DASH));
        dc->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_ROMAN)));
        dc->DrawText("t", 0, 0);
        dc->SetPen(wxPen(*wxBLACK, 2));
        dc->EndDoc();
    }
    const std::string body = Body("s.eps");
    // The whole body is compared, so one superfluous line anywhere fails the test. The text is
    // black after a blue pen and needs a colour line; the last pen is black too and finds that
    // colour already set, so only its width and the return to a solid line are written.
    EXPECT_EQ(body,
              "1.000000 setlinewidth\n[4 4] 2 setdash\n1.00000000 0.00000000 0.00000000 setrgbcolor\n"
              "1.000000 setlinewidth\n0.00000000 0.00000000 1.00000000 setrgbcolor\n"
              "/Times-Roman reencodeISO def\n/Times-Roman findfont\n10.000000 scalefont setfont\n"
              "0.00000000 0.00000000 0.00000000 setrgbcolor\n0.000000 834.000000 moveto\n(t) show\n"
              "2.000000 setlinewidth\n[] 0 setdash\n");
}

// A figure laid out in screen pixels asks for its fonts at the screen's
// resolution: a 12 point font is then 16 units high at 96 pixels per inch,
// measured and written alike, so labels keep their size against the lines.
TEST_F(PostScriptDCTest, FontsAreSizedAtTheAskedResolution)
{
    const wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    wxCoord w72 = 0, h72 = 0;
    {
        // Without a call to SetFontResolution one point is one unit, so the 12 point font is 12
        // units high.
        auto dc = Open("points.eps");
        dc->SetFont(font);
        dc->GetTextExtent("Pentaline", &w72, &h72);
        dc->EndDoc();
    }
    wxCoord w96 = 0, h96 = 0;
    {
        auto dc = Open("pixels.eps");
        dc->SetFontResolution(96);
        dc->SetFont(font);
        dc->GetTextExtent("Pentaline", &w96, &h96);
        EXPECT_EQ(dc->GetCharHeight(), 16);
        dc->DrawText("Pentaline", 0, 0);
        dc->EndDoc();
    }
    EXPECT_EQ(h72, 12);
    EXPECT_EQ(h96, 16);
    // The expected ratio is 96 / 72. Both widths are whole numbers, so the scaled one can only be
    // compared with a unit of slack.
    EXPECT_NEAR(w96, w72 * 4.0 / 3.0, 1.0);
    EXPECT_NE(Body("pixels.eps").find("/Helvetica findfont\n16.000000 scalefont setfont\n"), std::string::npos)
        << Body("pixels.eps");
    EXPECT_NE(Body("points.eps").find("/Helvetica findfont\n12.000000 scalefont setfont\n"), std::string::npos);
}

TEST_F(PostScriptDCTest, ArcsAndEllipticArcs)
{
    {
        auto dc = Open("arc.eps");
        // With a transparent brush nothing is filled, so the first path is followed directly by
        // its stroke.
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        // The box from (0, 0) with sides 20 and 10 has its centre at (10, 5), which is 842 - 5 =
        // 837 on the page, and radii of 10 and 5. A sweep from 0 to 360 is written as a full
        // ellipse.
        dc->DrawEllipticArc(0, 0, 20, 10, 0, 360);
        // Negative angles are brought into the range of one turn, so -90 is written as 270.
        dc->DrawEllipticArc(0, 0, 20, 10, -90, 90);
        // An arc whose start and end coincide is a whole circle, written from 0 to 360, not an
        // empty path.
        dc->DrawArc(10, 0, 10, 0, 0, 0);
        // The start lies on the positive x axis and is written as 360. The end has a negative y,
        // which is above the centre in logical coordinates and so at 90 degrees.
        dc->DrawArc(10, 0, 0, -10, 0, 0);
        dc->EndDoc();
    }
    const std::string body = Body("arc.eps");
    EXPECT_NE(body.find("newpath\n10.000000 837.000000 10.000000 5.000000 0 360 ellipse\nstroke\n"), std::string::npos)
        << body;
    EXPECT_NE(body.find("10.000000 837.000000 10.000000 5.000000 270.000000 90.000000 false ellipticarc\n"),
              std::string::npos);
    EXPECT_NE(body.find("0.000000 842.000000 10.000000 10.000000 0.000000 360.000000 ellipse\n"), std::string::npos);
    EXPECT_NE(body.find("0.000000 842.000000 10.000000 10.000000 360.000000 90.000000 ellipse\n"), std::string::npos);
}

TEST_F(PostScriptDCTest, HalfTransparentRedIsBlendedOntoWhite)
{
    wxImage image(2, 1);
    image.SetRGB(0, 0, 255, 0, 0);
    image.SetRGB(1, 0, 10, 20, 30);
    image.InitAlpha();
    // An alpha of 128 leaves 127 parts in 255 of the white ground: red stays at FF while green and
    // blue rise from 0 to 7F. The second pixel is opaque and goes out unchanged as 0A141E.
    image.SetAlpha(0, 0, 128);
    image.SetAlpha(1, 0, 255);
    {
        wxPrintData data;
        data.SetFilename(m_folder.File("bmp.eps"));
        wxPostScriptDCEx dc(data);
        ASSERT_TRUE(dc.StartDoc("x"));
        // DrawImage is called on the implementation object, so the test's own pixels and alpha
        // reach it without passing through a wxBitmap.
        static_cast<wxPostScriptDCImplEx*>(dc.GetImpl())->DrawImage(image, 0, 0);
        dc.EndDoc();
    }
    EXPECT_NE(Body("bmp.eps").find("false 3 colorimage\nFF7F7F0A141E\nend\norigstate restore\n"), std::string::npos);
}

TEST_F(PostScriptDCTest, TextWidthsMatchGhostscript)
{
    std::mt19937 random(PrintedSeed(4242, "text widths"));
    // Pairs a family asked of the context with the PostScript font whose widths serve as the
    // reference.
    struct Font {
        wxFontFamily family;
        const char* name;
    };
    const Font fonts[] = {{wxFONTFAMILY_SWISS, "Helvetica"}, {wxFONTFAMILY_ROMAN, "Times-Roman"},
                          {wxFONTFAMILY_TELETYPE, "Courier"}};
    std::string program;
    std::vector<std::pair<int, wxString>> cases;
    // Parentheses and the backslash are left out because the strings are pasted unescaped into
    // PostScript literals below.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,;:!?+*/=";
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 10; ++k) {
            std::string s;
            const int n = 1 + random() % 20;
            for (int i = 0; i < n; ++i)
                s += letters[random() % letters.size()];
            const int size = 6 + random() % 30;
            // Font index and size share one number: 1012 stands for Times-Roman at 12. Sizes run
            // from 6 to 35, so the remainder by 1000 gives the size and the quotient the font.
            cases.push_back({f * 1000 + size, s});
            // Each case prints one number on a line of its own. Ghostscript is started once for
            // them all, and the loop below reads the results back in the same order.
            program += "/" + std::string(fonts[f].name) + " findfont 1000 scalefont setfont (" + s +
                       ") stringwidth pop == ";
        }
    WriteBytes(m_folder.File("widths.ps"), program);
    const std::string output =
        RunCommand("gs -q -dSAFER -dNODISPLAY -dBATCH -dNOPAUSE '" + m_folder.File("widths.ps") + "' 2>&1");
    std::istringstream widths(output);
    wxPrintData data;
    wxPostScriptDCEx dc(data);
    for (const auto& [key, text] : cases) {
        double reference = -1;
        widths >> reference;
        dc.SetFont(wxFont(wxFontInfo(key % 1000).Family(fonts[key / 1000].family)));
        wxCoord w = 0, h = 0, descent = 0;
        dc.GetTextExtent(text, &w, &h, &descent);
        // Ghostscript gives the width in thousandths at size 1000; the
        // context gives the nearest whole unit.
        EXPECT_EQ(w, std::lround(std::lround(reference) * (key % 1000) / 1000.0))
            << fonts[key / 1000].name << " " << text << "\n" << output;
        EXPECT_EQ(h, key % 1000);
    }
    dc.SetFont(wxFont(wxFontInfo(100).Family(wxFONTFAMILY_SWISS)));
    wxCoord w = 0, h = 0, descent = 0;
    dc.GetTextExtent("x", &w, &h, &descent);
    // At size 100 that is 21.8 units, so the fraction of the descent is dropped, unlike that of
    // the width.
    EXPECT_EQ(descent, 21);  // the bottom of Helvetica's p is at -218
    // The new folder takes effect on a context already in use. Without metrics each character
    // counts as half the font size, so four at size 100 make 200, and the descent is 15 hundredths
    // of the size.
    SetPostScriptMetricsFolder(m_folder.File("no-such-folder"));
    dc.GetTextExtent("abcd", &w, &h, &descent);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(descent, 15);
}

TEST_F(PostScriptDCTest, UnwritablePathFailsAndDrawsNothing)
{
    // Declared before the context, so it outlives it and also takes whatever is logged while the
    // context is destroyed.
    RecordingLog log;
    wxPrintData data;
    data.SetFilename("/nonexistent-folder/out.eps");
    wxPostScriptDCEx dc(data);
    EXPECT_FALSE(dc.StartDoc("x"));
    EXPECT_FALSE(dc.IsOk());
    // Drawing and ending after the failed start have to stay silent: the single message counted
    // below is the one from StartDoc.
    dc.DrawLine(0, 0, 10, 10);
    dc.DrawText("never", 0, 0);
    dc.EndDoc();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Cannot open file for PostScript printing!");
}

TEST_F(PostScriptDCTest, DestroyingTheContextClosesItsOutput)
{
    {
        // EndDoc is left out on purpose. Leaving the block destroys the context, and the lines
        // drawn must be in the file by the time it is read.
        auto dc = Open("open.eps");
        dc->SetPen(*wxBLACK_PEN);
        dc->DrawLine(1, 2, 3, 4);
    }
    EXPECT_NE(ReadBytes(m_folder.File("open.eps")).find("lineto\nstroke\n"), std::string::npos);
}

// A scene of every filled shape: inside each, its fill colour; far from all
// of them, white; Ghostscript's drawn extent inside the written box.
TEST_F(PostScriptDCTest, FilledShapesRenderWithTheirColours)
{
    // The probe point is given in the same coordinates as the drawing and lies inside the fill,
    // away from the one unit wide outline.
    struct Shape {
        const char* name;
        std::function<void(wxDC&)> draw;
        wxPoint inside;
    };
    const std::vector<Shape> shapes = {
        {"rectangle", [](wxDC& dc) { dc.DrawRectangle(10, 10, 60, 40); }, {40, 30}},
        {"rounded", [](wxDC& dc) { dc.DrawRoundedRectangle(100, 10, 60, 40, 8); }, {130, 30}},
        {"ellipse", [](wxDC& dc) { dc.DrawEllipse(190, 10, 60, 40); }, {220, 30}},
        {"polygon", [](wxDC& dc) {
             const wxPoint p[] = {{10, 80}, {70, 80}, {40, 140}};
             dc.DrawPolygon(3, p);
         }, {40, 95}},
        {"arc", [](wxDC& dc) { dc.DrawArc(160, 110, 100, 80, 100, 110); }, {115, 100}},
        {"ellipticarc", [](wxDC& dc) { dc.DrawEllipticArc(190, 80, 60, 60, 0, 90); }, {230, 100}},
    };
    for (const Shape& shape : shapes) {
        const wxImage image = Render(shape.name, 270, 160, [&](wxDC& dc) {
            dc.SetBrush(wxBrush(wxColour(200, 30, 60)));
            dc.SetPen(wxPen(wxColour(0, 0, 160), 1));
            shape.draw(dc);
        });
        ASSERT_TRUE(image.IsOk()) << shape.name;
        EXPECT_TRUE(PixelIs(image, shape.inside.x, shape.inside.y, 200, 30, 60)) << shape.name;
        EXPECT_TRUE(PixelIs(image, 265, 155, 255, 255, 255)) << shape.name;
        EXPECT_TRUE(PixelIs(image, 2, 2, 255, 255, 255)) << shape.name;
        // The bbox device measures what is really painted, outline included, whatever the file's
        // own comment claims. It reads the file that Render left under the shape's name.
        const std::string bbox = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" +
                                            m_folder.File(std::string(shape.name) + ".eps") + "' 2>&1");
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // In a scanf format %% matches one percent sign, so four of them match the two in the
        // output. The match starts at the first character, so any message printed ahead of the box
        // fails here as well.
        ASSERT_EQ(std::sscanf(bbox.c_str(), "%%%%BoundingBox: %d %d %d %d", &x0, &y0, &x1, &y1), 4) << bbox;
        EXPECT_GE(x0, 0);
        EXPECT_GE(y0, kPageHeight - 160);
        EXPECT_LE(x1, 270);
        EXPECT_LE(y1, kPageHeight);
    }
}

TEST_F(PostScriptDCTest, ScenesRenderWithoutError)
{
    const wxImage clipped = Render("clip", 100, 100, [](wxDC& dc) {
        // The region covers 20 to 50 in both directions while the rectangle fills the whole
        // picture, so any blue outside the region would come from a clip that did not hold. The
        // probes lie inside it, beyond its lower right corner, and to its left.
        dc.SetClippingRegion(20, 20, 30, 30);
        dc.SetBrush(*wxBLUE_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, 100, 100);
        dc.DestroyClippingRegion();
    });
    EXPECT_TRUE(PixelIs(clipped, 35, 35, 0, 0, 255));
    EXPECT_TRUE(PixelIs(clipped, 70, 70, 255, 255, 255));
    EXPECT_TRUE(PixelIs(clipped, 10, 35, 255, 255, 255));

    // This scene and the text scene have no pixel checks; they rest on Render's expectation that
    // Ghostscript reports no error.
    Render("pens", 200, 100, [](wxDC& dc) {
        const wxPenStyle styles[] = {wxPENSTYLE_SOLID, wxPENSTYLE_DOT, wxPENSTYLE_LONG_DASH, wxPENSTYLE_SHORT_DASH,
                                     wxPENSTYLE_DOT_DASH, wxPENSTYLE_TRANSPARENT};
        int y = 10;
        for (const wxPenStyle style : styles) {
            dc.SetPen(wxPen(*wxGREEN, 2, style));
            dc.DrawLine(10, y, 190, y);
            y += 10;
        }
        wxPen user(*wxRED, 1, wxPENSTYLE_USER_DASH);
        // wxPen keeps the pointer to the dashes and not a copy, so the array has to exist for as
        // long as the pen is drawn with.
        wxDash dashes[] = {3, 1, 4};
        user.SetDashes(3, dashes);
        dc.SetPen(user);
        const wxPoint p[] = {{10, 80}, {50, 90}, {90, 80}};
        dc.DrawLines(3, p);
        dc.DrawPoint(100, 90);
    });

    Render("text", 300, 150, [](wxDC& dc) {
        dc.SetFont(wxFont(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Bold().Underlined()));
        dc.SetTextForeground(*wxRED);
        // Combines in one underlined string what needs different treatment: Latin-1 letters,
        // characters to escape, and a sign that Latin-1 lacks.
        dc.DrawText(wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F (x) \\ \xE2\x82\xAC"), 10, 10);
        dc.DrawRotatedText("rotated", 100, 120, 30);
        dc.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SCRIPT)));
        dc.DrawText(wxString::FromUTF8("\xCE\xB1\xCE\xB2 \xE2\x89\xA0 \xCE\xA9 \xE2\x88\x9E"), 10, 60);
        dc.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE).Italic()));
        dc.DrawText("mono", 10, 90);
    });

    wxImage picture(8, 6);
    picture.SetRGB(wxRect(0, 0, 8, 6), 0, 128, 0);
    // The picture covers x from 20 to 27 and y from 20 to 25, so (24, 23) is near its middle.
    const wxImage bitmap = Render("bitmap", 50, 50, [&](wxDC& dc) { dc.DrawBitmap(wxBitmap(picture), 20, 20); });
    EXPECT_TRUE(PixelIs(bitmap, 24, 23, 0, 128, 0));
    EXPECT_TRUE(PixelIs(bitmap, 10, 10, 255, 255, 255));

    for (const wxPrintOrientation orientation : {wxPORTRAIT, wxLANDSCAPE}) {
        const std::string name = orientation == wxPORTRAIT ? "portrait.ps" : "landscape.ps";
        {
            auto dc = Open(name, "pages", orientation);
            // The same rectangle is drawn on both pages, so the second also shows that drawing
            // still works after a page has ended.
            for (int page = 0; page < 2; ++page) {
                dc->StartPage();
                dc->SetBrush(*wxRED_BRUSH);
                dc->DrawRectangle(100, 100, 200, 100);
                dc->EndPage();
            }
            dc->EndDoc();
        }
        const std::string log = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + m_folder.File(name) +
                                           "' 2>&1");
        EXPECT_EQ(log.find("Error"), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << name << ": " << log;  // two boxes per page
        // An empty box is what the device reports for a page with nothing painted on it, so a
        // rectangle lost or moved off the page shows up here.
        EXPECT_EQ(log.find("%%BoundingBox: 0 0 0 0"), std::string::npos) << name << ": " << log;
    }
}

}  // namespace

// Text drawn in one call and text drawn a character at a time, each placed
// after the last by the width the context measured (as the formula layout
// does). In one call Ghostscript finds every glyph starting where the one
// before it ended, across font changes; by characters each glyph starts
// at the cell it was given and ends within half a unit of the cell's end
// (the widths are the nearest whole units), so that nothing drifts from
// where the layout put it, however long the text. The middle dot is the font's centred period and the
// hyphen-minus its hyphen, as on the screen; the minus and root signs are
// Symbol's.
TEST_F(PostScriptDCTest, TextStaysInTheCellsItWasMeasuredTo)
{
    // Some literals are split because a hexadecimal escape takes in every hex digit that follows:
    // the letters a and b would otherwise become part of the byte before them.
    const wxString texts[] = {"6.7082039", "<a&b>", wxString::FromUTF8("\xCE\xA9\xC3\xA9\xC3\x9F"),
                              wxString::FromUTF8("\xCE\xB1 = 1 \xE2\x89\xA4 x"),
                              wxString::FromUTF8("-2\xC2\xB7" "a\xE2\x88\x92\xE2\x88\x9A" "b")};
    std::vector<std::vector<double>> cells;  // by characters: where each cell starts, in logical units
    const double scale = 0.74;
    {
        auto dc = Open("runs.eps");
        dc->SetFontResolution(96);  // as the view lays text out: screen pixels
        dc->SetUserScale(scale, scale);
        dc->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)));
        int y = 20;
        for (const wxString& text : texts) {
            dc->DrawText(text, 10, y);
            int x = 10;
            cells.emplace_back();
            for (const wxUniChar c : text) {
                // The width is a whole number of logical units even under the user scale, so x
                // advances by whole units, as the layout's does.
                const wxCoord w = dc->GetTextExtent(wxString(c)).x;
                // Each character adds two entries, start and end, so character k has its cell at 2
                // * k and 2 * k + 1.
                cells.back().push_back(x);
                cells.back().push_back(x + w);
                dc->DrawText(wxString(c), x, y + 30);
                x += w;
            }
            y += 60;
        }
        dc->EndDoc();
    }
    if (const char* keep = std::getenv("PL_TEST_KEEP"))
        RunCommand("cp '" + m_folder.File("runs.eps") + "' '" + keep + "/' 2>&1");
    const std::vector<PlacedGlyph> glyphs = GlyphsOf(m_folder.File("runs.eps"));
    std::size_t count = 0;
    for (const wxString& text : texts)
        count += 2 * text.length();
    // The loops below index the glyphs by position, so a missing or additional glyph has to stop
    // the test here.
    ASSERT_EQ(glyphs.size(), count);
    // The size Ghostscript shows the text at: 10 points at 96 over 72, scaled.
    const double size = std::lround(10 * 96.0 / 72 * scale * 1000) / 1000.0;
    const PostScriptFontMetrics& helvetica = LoadPostScriptMetrics("Helv.afm", false);
    std::size_t i = 0;
    for (std::size_t t = 0; t < std::size(texts); ++t) {
        const wxString& text = texts[t];
        for (int copy = 0; copy < 2; ++copy) {
            const std::string what = text.utf8_string() + (copy == 0 ? " in one call" : " by characters");
            for (std::size_t k = 0; k < text.length(); ++k, ++i) {
                const PlacedGlyph& g = glyphs[i];
                // A code of 0 means that the character belongs to the text font. Otherwise the
                // code is its place in Symbol, and the width has to come from that font's table.
                const unsigned char code = SymbolCodeOf(text[k]);
                const PostScriptFontMetrics& font = code != 0 ? SymbolFontMetrics() : helvetica;
                const int width = font.widths[code != 0 ? code : Latin1CodeOf(text[k])].value_or(0);
                EXPECT_NEAR(g.x1 - g.x0, width * size / 1000, 0.02) << what << ", glyph " << k << " " << g.c;
                EXPECT_EQ(g.font, code != 0 ? "Symbol" : "Helvetica") << what << ", glyph " << k;
                if (copy == 0 && k == 0) {
                    EXPECT_NEAR(g.x0, 10 * scale, 0.02) << what;
                } else if (copy == 0) {
                    EXPECT_NEAR(g.x0, glyphs[i - 1].x1, 0.02) << what << ", glyph " << k << " " << g.c;
                } else {
                    EXPECT_NEAR(g.x0, cells[t][2 * k] * scale, 0.02) << what << ", glyph " << k << " " << g.c;
                    // Half a logical unit is 0.37 on the page at this scale; the 0.02 on top is
                    // the tolerance used throughout for the positions reported.
                    EXPECT_LE(std::abs(g.x1 - cells[t][2 * k + 1] * scale), scale / 2 + 0.02)
                        << what << ", glyph " << k << " " << g.c;
                }
                // Stepping back by k gives the first glyph of the same copy, so the baseline must
                // not move when the font changes.
                EXPECT_NEAR(g.y, glyphs[i - k].y, 0.02) << what << ", glyph " << k;
            }
        }
    }
    // The signs by name: the centred period and the hyphen in Helvetica,
    // Symbol's minus and radical.
    const std::size_t signs = count - 2 * texts[4].length();
    // The positions used below depend on this length: in the copy drawn in one call the hyphen is
    // glyph 0, the middle dot 2, the minus 4 and the root 5.
    ASSERT_EQ(texts[4].length(), 7u);
    EXPECT_EQ(glyphs[signs].c, "-");
    EXPECT_NEAR(glyphs[signs].x1 - glyphs[signs].x0, 333 * size / 1000, 0.02) << "the hyphen, not the minus";
    EXPECT_EQ(glyphs[signs + 2].c, "&#xb7;");
    EXPECT_EQ(glyphs[signs + 4].c, "&#x2212;");
    EXPECT_EQ(glyphs[signs + 5].c, "&#x221a;");
}
