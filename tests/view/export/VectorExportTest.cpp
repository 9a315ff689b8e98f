// The EPS, EMF and SVG exports of a figure on a real canvas, each read back
// by the programs that open it (Ghostscript, emf2svg and librsvg, xmllint)
// and compared with the canvas as the screen shows it; the commands' boxes
// and dialogs; and failing writes that must leave nothing broken behind.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <wx/filename.h>
#include <wx/log.h>

#include "../FigureViewSupport.h"
#include "ExportTestSupport.h"
#include "platform/EmfRecordReader.h"
#include "platform/PictureReadBack.h"
#include "toolkit/PostScriptFontMetrics.h"
#include "toolkit/wxPostScriptDCEx.h"
#include "view/export/vxImageExport.h"
#include "view/export/vxVectorExport.h"

namespace {

void SetStyle(const vxItemShared& item, const wxColour& colour, int width, int transparency = -1)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetLineColour(colour);
    style.SetLineWidth(width);
    if (transparency >= 0)
        style.SetTransparency(transparency);
    item->SetDisplayProperties(style);
}

// Lines, a circle and a filled triangle across the middle of the canvas.
void BuildFigure(vxDoc& doc, int transparency = 0)
{
    const vxItemShared a = AddPoint(doc, -5, -3), b = AddPoint(doc, 4, 3);
    SetStyle(doc.AddLineSegment(a, b).lock(), wxColour(220, 0, 0), 3);
    const vxItemShared c = AddPoint(doc, 1, -1), rim = AddPoint(doc, 3.5, -1);
    SetStyle(doc.AddCircle(c, rim).lock(), wxColour(0, 0, 200), 2, 0);
    const vxItemShared p = AddPoint(doc, -4, 1), q = AddPoint(doc, -1, 1), r = AddPoint(doc, -2.5, 3.5);
    const vxItemShared triangle =
        doc.AddPolygonFromVertices({p->GetEngineObject(), q->GetEngineObject(), r->GetEngineObject()}, {}).lock();
    SetStyle(triangle, wxColour(0, 140, 0), 2, transparency);
    // A plain fill: the converters draw hatches as a solid colour.
    vxDisplayProperties style = triangle->GetDisplayProperties();
    style.SetFillStyle(wxBRUSHSTYLE_SOLID);
    style.SetFillColour(wxColour(255, 200, 120));
    triangle->SetDisplayProperties(style);
}

// The four numbers after the first "%%BoundingBox: " of a text.
std::array<int, 4> BoxIn(const std::string& text)
{
    std::array<int, 4> box{-1, -1, -1, -1};
    const std::size_t at = text.find("%%BoundingBox: ");
    if (at != std::string::npos) {
        std::istringstream numbers(text.substr(at + 15));
        numbers >> box[0] >> box[1] >> box[2] >> box[3];
    }
    return box;
}

wxImage Load(const std::string& path)
{
    wxLogNull quiet;
    wxImage image;
    image.LoadFile(path, wxBITMAP_TYPE_PNG);
    return image;
}

void Keep(const ExportFolder& folder)
{
    if (const char* keep = std::getenv("PL_TEST_KEEP"))
        readback::Run("cp " + folder.Path() + "/* '" + keep + "/'");
}

// The picture matches the screen's region within the tolerant metric: at
// most `percent` of the pixels differ.
void ExpectLikeScreen(const wxImage& picture, const wxImage& screen, const char* what, int radius = 1,
                      int percent = 1)
{
    ASSERT_TRUE(picture.IsOk()) << what;
    if (const char* keep = std::getenv("PL_TEST_KEEP")) {
        picture.SaveFile(wxString(keep) + "/" + what + "_picture.png", wxBITMAP_TYPE_PNG);
        screen.SaveFile(wxString(keep) + "/" + what + "_screen.png", wxBITMAP_TYPE_PNG);
    }
    const long differing = readback::TolerantDifferingPixels(picture, screen, radius);
    ASSERT_GE(differing, 0) << what << ": sizes " << picture.GetWidth() << " x " << picture.GetHeight() << " and "
                            << screen.GetWidth() << " x " << screen.GetHeight();
    EXPECT_LT(differing, screen.GetWidth() * screen.GetHeight() * percent / 100)
        << what << ": under " << percent << " % differ";
}

// The box of a region of the view's canvas on the default paper.
EpsBoundingBox DefaultPaperBox(FigureView& v, const wxRect& r)
{
    const wxPageSetupDialogDataEx setup;
    const wxSize device = wxPostScriptDCImplEx::PaperSizePoints(setup.GetPrintData().GetPaperId());
    return ComputeEpsBoundingBox(device, setup.GetPaperSize(), setup.GetPaperSize(), v.Canvas().GetClientSize(), r);
}

// Ghostscript's picture of the file at 72 / s dots per inch, where a canvas
// pixel is a pixel again.
void RenderAtCanvasScale(const std::string& eps, const std::string& png, const EpsBoundingBox& box)
{
    readback::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -dGraphicsAlphaBits=4 -dTextAlphaBits=4 -sDEVICE=png16m -r" +
                  std::to_string(72 / box.scale) + " -o " + readback::Quote(png) + " " + readback::Quote(eps));
}

class VectorExport : public testing::Test {
protected:
    void SetUp() override
    {
        SetPostScriptMetricsFolder(PL_TEST_AFM_DIR);
        BuildFigure(v.Doc());
        v.Paint();
        screen = v.Paint();
    }

    FigureView v;
    wxImage screen;
    ExportFolder folder;
};

}  // namespace

TEST(EpsBox, TheCanvasIsFittedOntoThePaper)
{
    struct Case {
        const char* paper;
        wxSize device, deviceMM, paperMM, canvas;
        wxRect region;
    };
    const Case cases[] = {
        // The region of the examples: 100 x 50 at the top-left of 800 x 600 on A4.
        {"A4", {595, 842}, {210, 297}, {210, 297}, {800, 600}, {0, 0, 100, 50}},
        {"A4, tall canvas", {595, 842}, {210, 297}, {210, 297}, {300, 900}, {10, 20, 30, 40}},
        {"Letter", {612, 792}, {215, 279}, {216, 279}, {800, 600}, {799, 599, 1, 1}},
    };
    for (const Case& c : cases) {
        const EpsBoundingBox box = ComputeEpsBoundingBox(c.device, c.deviceMM, c.paperMM, c.canvas, c.region);
        ASSERT_TRUE(box.valid) << c.paper;
        const double s = std::min(double(c.device.y) / c.deviceMM.y * c.paperMM.y / c.canvas.y,
                                  double(c.device.x) / c.deviceMM.x * c.paperMM.x / c.canvas.x);
        EXPECT_DOUBLE_EQ(box.scale, s) << c.paper;
        EXPECT_EQ(box.x0, int(s * c.region.x)) << c.paper;
        EXPECT_EQ(box.x1 - box.x0 + 1, int(s * c.region.width)) << c.paper;
        EXPECT_EQ(box.y1 - box.y0 + 1, int(s * c.region.height)) << c.paper;
        // The region's bottom row measured up from the page's bottom.
        EXPECT_EQ(box.y0, int(c.device.y - (c.region.GetBottom()) * s)) << c.paper;
    }
    EXPECT_EQ(ComputeEpsBoundingBox({595, 842}, {210, 297}, {210, 297}, {800, 600}, {0, 0, 100, 50}).x0, 0);
    EXPECT_FALSE(ComputeEpsBoundingBox({595, 842}, {0, 0}, {210, 297}, {800, 600}, {0, 0, 1, 1}).valid);
}

TEST_F(VectorExport, EpsHasItsBoxAfterTheTitleAndGhostscriptShowsTheRegion)
{
    const wxRect r(200, 150, 400, 300);
    const std::string eps = folder.File("region.eps");
    ASSERT_TRUE(v.View().ExportEPS(eps, r));
    const std::string text = ReadBytes(eps);
    ASSERT_EQ(text.rfind("%!PS-Adobe-3.0 EPSF-3.0\n%%Title: Pentaline EPS Exported File...\n%%BoundingBox: ", 0), 0u)
        << text.substr(0, 200);
    // The box as worked out for this canvas on the default paper.
    const wxPageSetupDialogDataEx setup;
    wxPrintData data = setup.GetPrintData();
    const wxSize device = wxPostScriptDCImplEx::PaperSizePoints(data.GetPaperId());
    const EpsBoundingBox box = ComputeEpsBoundingBox(device, setup.GetPaperSize(), setup.GetPaperSize(),
                                                     v.Canvas().GetClientSize(), r);
    const auto [x0, y0, x1, y1] = BoxIn(text);
    EXPECT_EQ(x0, box.x0);
    EXPECT_EQ(y1, box.y1);
    // The example region: 100 x 50 at the top-left of the 800 x 600 canvas.
    ASSERT_EQ(v.Canvas().GetClientSize(), wxSize(800, 600));
    const std::string corner = folder.File("corner.eps");
    ASSERT_TRUE(v.View().ExportEPS(corner, wxRect(0, 0, 100, 50)));
    const auto [cx0, cy0, cx1, cy1] = BoxIn(ReadBytes(corner));
    EXPECT_EQ(cx0, 0);
    EXPECT_EQ(cy1 - cy0 + 1, int(50 * box.scale));
    // Ghostscript draws it without complaint, and inside the box.
    const std::string bbox =
        readback::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + readback::Quote(eps));
    EXPECT_EQ(bbox.find("Error"), std::string::npos) << bbox;
    const auto [bx0, by0, bx1, by1] = BoxIn(bbox);
    EXPECT_GE(bx0, x0 - 1);
    EXPECT_GE(by0, y0 - 1);
    EXPECT_LE(bx1, x1 + 2);
    EXPECT_LE(by1, y1 + 2);
    EXPECT_GT(bx1 - bx0, (x1 - x0) / 2) << "the figure fills the region";
    // At 72 / s dots per inch a canvas pixel is a pixel again.
    const std::string png = folder.File("eps.png");
    const std::string log = readback::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -dGraphicsAlphaBits=4 -dTextAlphaBits=4 -sDEVICE=png16m -r" +
                                          std::to_string(72 / box.scale) + " -o " + readback::Quote(png) + " " +
                                          readback::Quote(eps));
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    Keep(folder);
    wxImage picture = Load(png);
    ASSERT_TRUE(picture.IsOk()) << log;
    const wxSize common(std::min(picture.GetWidth(), r.width), std::min(picture.GetHeight(), r.height));
    EXPECT_LE(std::abs(picture.GetWidth() - r.width), 2);
    // The labels keep their screen size (fonts sized at the screen's
    // resolution), but Ghostscript's strokes cover every pixel they touch
    // and its glyphs are not the screen's: a looser measure.
    ExpectLikeScreen(picture.GetSubImage(wxRect(common)), screen.GetSubImage(wxRect(r.GetTopLeft(), common)),
                     "EPS", 2, 2);
}

TEST_F(VectorExport, EmfHasTheRegionsSizeAndConvertsToWhatTheScreenShows)
{
    const wxRect r(150, 100, 420, 330);
    const std::string emf = folder.File("region.emf");
    ASSERT_TRUE(v.View().ExportEMF(emf, r));
    const std::string bytes = ReadBytes(emf);
    const EmfRecordReader reader(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    ASSERT_EQ(reader.Error(), "");
    EXPECT_EQ(reader.Bounds().right, r.width - 1);
    EXPECT_EQ(reader.Bounds().bottom, r.height - 1);
    EXPECT_FALSE(reader.OfType(4).empty()) << "the segment and the polygon outline";
    EXPECT_FALSE(reader.OfType(3).empty()) << "the filled triangle";
    std::string log;
    ASSERT_TRUE(readback::EmfToPng(emf, folder.File("emf.png"), r.width, r.height, log)) << log;
    Keep(folder);
    ExpectLikeScreen(Load(folder.File("emf.png")), screen.GetSubImage(r), "EMF");
}

TEST_F(VectorExport, SvgHasTheCanvasSizeIsValidXmlAndRendersLikeTheScreen)
{
    const std::string svg = folder.File("canvas.svg");
    ASSERT_TRUE(v.View().ExportSVG(svg));
    const std::string lint = readback::Run("xmllint --noout " + readback::Quote(svg));
    EXPECT_EQ(lint, "") << lint;
    const wxSize size = v.Canvas().GetClientSize();
    EXPECT_NE(ReadBytes(svg).find("viewBox=\"0 0 " + std::to_string(size.x) + " " + std::to_string(size.y) + "\""),
              std::string::npos);
    // Its title is the figure's name (read by xmllint, not by our writer).
    std::string title = readback::Run("xmllint --xpath \"string(//*[local-name()='title'])\" " +
                                      readback::Quote(svg));
    while (!title.empty() && (title.back() == '\n' || title.back() == ' '))
        title.pop_back();
    EXPECT_EQ(title, std::string(v.View().GetDoc()->GetUserReadableName().utf8_str())) << "the SVG's title";
    EXPECT_NE(title, "");
    const std::string png = folder.File("svg.png");
    const std::string log = readback::Run("rsvg-convert -b white -w " + std::to_string(size.x) + " -h " +
                                          std::to_string(size.y) + " -o " + readback::Quote(png) + " " +
                                          readback::Quote(svg));
    Keep(folder);
    ExpectLikeScreen(Load(png), screen, "SVG");
}

TEST(VectorExportCommands, WarnOfTransparencyAskForAFileAndStartTheRegion)
{
    ExportFolder folder;
    struct Case {
        const char* name;
        int transparency;
        int warningAnswer;
        const char* path;
        bool regionStarted;
    };
    const Case cases[] = {
        {"opaque: straight to the file dialog", 0, wxID_OK, "a.eps", true},
        {"see-through, OK", 40, wxID_OK, "b.eps", true},
        {"see-through, Cancel", 40, wxID_CANCEL, "c.eps", false},
        {"file dialog cancelled", 0, wxID_OK, "", false},
    };
    for (const bool eps : {true, false})
        for (const Case& c : cases) {
            FigureView view;
            BuildFigure(view.Doc(), c.transparency);
            view.Paint();
            const std::string path = c.path[0] ? folder.File(std::string(eps ? "eps_" : "emf_") + c.path) : "";
            ScriptedDialogs dialogs;
            dialogs.Button(c.warningAnswer).Path(path);
            wxCommandEvent event;
            const std::size_t modes = view.View().GetModeCount();
            if (eps)
                view.View().OnExportEPS(event);
            else
                view.View().OnExportEMF(event);
            const std::string name = std::string(eps ? "EPS, " : "EMF, ") + c.name;
            const bool warned = c.transparency > 0;
            if (warned) {
                EXPECT_EQ(dialogs.shown[0].caption, "Export Warning") << name;
                EXPECT_NE(dialogs.shown[0].message.Find(eps ? "exported to EPS." : "exported to EMF."), wxNOT_FOUND);
                EXPECT_TRUE(dialogs.shown[0].style & wxCANCEL) << name;
            }
            const bool askedForFile = !warned || c.warningAnswer == wxID_OK;
            ASSERT_EQ(dialogs.shown.size(), (warned ? 1u : 0u) + (askedForFile ? 1u : 0u))
                << name << ": first " << dialogs.shown[0].kind << " " << dialogs.shown[0].caption << " "
                << dialogs.shown[0].message;
            if (askedForFile) {
                const auto& file = dialogs.shown.back();
                EXPECT_EQ(file.title, eps ? "Export EPS file" : "Export EMF file") << name;
                EXPECT_EQ(file.wildcard, eps ? "EPS files (*.eps)|*.eps" : "Windows metafiles (*.emf)|*.emf");
                EXPECT_TRUE(file.style & wxFD_OVERWRITE_PROMPT) << name;
            }
            EXPECT_EQ(view.View().GetModeCount(), modes + (c.regionStarted ? 1 : 0)) << name;
            if (!c.regionStarted)
                continue;
            EXPECT_EQ(view.View().GetCurrentModeKind(), 35) << name;
            // The region drawn: press, drag, release; the mode writes once and goes.
            auto mouse = [&](wxEventType type, int x, int y) {
                wxMouseEvent m(type);
                m.SetPosition(wxPoint(x, y));
                m.m_leftDown = type != wxEVT_LEFT_UP;
                view.View().GetCurrentMode()->OnMouse(m);
            };
            mouse(wxEVT_LEFT_DOWN, 300, 200);
            mouse(wxEVT_MOTION, 350, 260);
            mouse(wxEVT_LEFT_UP, 400, 280);
            EXPECT_EQ(view.View().GetModeCount(), modes) << name;
            const std::string written = ReadBytes(path);
            ASSERT_GE(written.size(), 4u) << name;
            if (eps)
                EXPECT_EQ(written.rfind("%!PS", 0), 0u) << name;
            else
                EXPECT_EQ(written.substr(0, 4), std::string("\x01\0\0\0", 4)) << name;
        }
    // The SVG goes straight to the file, without a warning or a region.
    FigureView view;
    BuildFigure(view.Doc(), 40);
    view.Paint();
    ScriptedDialogs dialogs;
    dialogs.Path(folder.File("whole.svg"));
    wxCommandEvent event;
    view.View().OnExportSVG(event);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Export SVG file");
    EXPECT_EQ(dialogs.shown[0].wildcard, "SVG files (*.svg)|*.svg");
    EXPECT_EQ(view.View().GetCurrentModeKind(), 0);
    EXPECT_NE(ReadBytes(folder.File("whole.svg")).find("<svg"), std::string::npos);
}

TEST_F(VectorExport, AFailedWriteSaysExportErrorAndLeavesTheOldFileAndNoTemporary)
{
    // A folder we cannot write into; as root, whose rights no folder stops,
    // a target that is itself a folder fails the same last step.
    const std::string locked = folder.File("locked");
    std::filesystem::create_directory(locked);
    {
        std::ofstream(locked + "/old.eps") << "old";
        std::ofstream(locked + "/old.emf") << "old";
        std::ofstream(locked + "/old.svg") << "old";
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool readOnly = access(locked.c_str(), W_OK) != 0;
    if (!readOnly)
        for (const char* name : {"taken.eps", "taken.emf", "taken.svg"})
            std::filesystem::create_directory(locked + "/" + name);
    const std::string stem = locked + (readOnly ? "/old" : "/taken");
    const wxRect r(100, 100, 200, 150);
    struct Case {
        const char* what;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"EPS", [&] { return v.View().ExportEPS(stem + ".eps", r); }},
        {"EMF", [&] { return v.View().ExportEMF(stem + ".emf", r); }},
        {"SVG", [&] { return v.View().ExportSVG(stem + ".svg"); }},
    };
    const std::vector<std::string> before = NamesOf(locked);
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.Button(wxID_OK);
        EXPECT_FALSE(c.write()) << c.what;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.shown[0].caption, "Export Error") << c.what;
        EXPECT_TRUE(dialogs.shown[0].style & wxICON_ERROR) << c.what;
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_EQ(NamesOf(locked), before) << "no temporary left";
    for (const char* name : {"old.eps", "old.emf", "old.svg"})
        EXPECT_EQ(ReadBytes(locked + "/" + name), "old") << name;
}

// A measured distance as the formula layout draws it, a character at a
// time: in the EPS file Ghostscript finds each glyph of the number within
// half a canvas pixel of where the one before it ended (each starts where
// the layout put it, by widths in whole pixels), each as wide as
// Helvetica's metrics say, and the picture still shows what the screen
// shows.
TEST(EpsText, TheDigitsOfAMeasurementFollowEachOther)
{
    SetPostScriptMetricsFolder(PL_TEST_AFM_DIR);
    FigureView v;
    const vxItemShared a = AddPoint(v.Doc(), 0, 0), b = AddPoint(v.Doc(), 6, 3);
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    ASSERT_TRUE(v.Doc().AddDistanceMeasure(a, b, 1, nullptr, &settings, true).lock());
    v.Paint();
    const wxImage screen = v.Paint();
    ExportFolder folder;
    const std::string eps = folder.File("distance.eps");
    const wxRect r(0, 0, 800, 600);
    ASSERT_TRUE(v.View().ExportEPS(eps, r));
    const EpsBoundingBox box = DefaultPaperBox(v, r);
    const std::vector<PlacedGlyph> glyphs = GlyphsOf(eps);
    const std::string number = "6.7082039";
    std::size_t first = 0;
    for (; first + number.size() <= glyphs.size(); ++first) {
        std::string run;
        for (std::size_t k = 0; k < number.size(); ++k)
            run += glyphs[first + k].c;
        if (run == number)
            break;
    }
    ASSERT_LE(first + number.size(), glyphs.size()) << "the number is not in the file";
    const PostScriptFontMetrics& helvetica = LoadPostScriptMetrics("Helv.afm", false);
    for (std::size_t k = 0; k < number.size(); ++k) {
        const PlacedGlyph& g = glyphs[first + k];
        EXPECT_EQ(g.font, "Helvetica");
        EXPECT_NEAR(g.x1 - g.x0, *helvetica.widths[static_cast<unsigned char>(number[k])] * g.size / 1000, 0.02)
            << "glyph " << k;
        if (k > 0) {
            EXPECT_NEAR(g.x0, glyphs[first + k - 1].x1, box.scale / 2 + 0.02) << "glyph " << k;
            EXPECT_NEAR(g.y, glyphs[first + k - 1].y, 0.02) << "glyph " << k;
        }
    }
    const std::string png = folder.File("distance.png");
    RenderAtCanvasScale(eps, png, box);
    Keep(folder);
    wxImage picture = Load(png);
    ASSERT_TRUE(picture.IsOk());
    FigureView::Save(picture, "eps_distance");
    const wxSize common(std::min(picture.GetWidth(), r.width), std::min(picture.GetHeight(), r.height));
    ExpectLikeScreen(picture.GetSubImage(wxRect(common)), screen.GetSubImage(wxRect(common)), "EPS distance", 2, 1);
}

namespace {

// Starts the symbolic results and waits (30 s at most) for each item's.
bool WaitForResults(vxDoc& doc, const std::vector<vxItemShared>& items)
{
    doc.UpdateSymbolicResults(false);
    for (const vxItemShared& item : items) {
        vxResult result;
        for (int i = 0; i < 3000; ++i) {
            item->GetResult(result);
            if (result.status == vxResultComplete)
                break;
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(10);
        }
        if (result.status != vxResultComplete)
            return false;
    }
    return true;
}

}  // namespace

// Exact results of every kind: the triangle AB = 8, BC = a, CA = 6 and the
// angle between AB and CA (roots, powers and a product in a quotient inside
// arctan), C's coordinates, the triangle's area and the distance from C to
// a point at a distance theta from A (a Greek name under a root), in the
// font design the EPS file draws with. Ghostscript finds every glyph in the
// cell the layout gave it: no two glyphs on overlapping lines share more
// than half a pixel (a script over its base, a digit in the one before it),
// the product dot is the centred period and the hyphen-minus the hyphen, as
// the screen shows them; and the picture it draws is the PNG export's.
TEST(EpsText, FormulasOfEveryResultKindKeepTheirGlyphsInTheirPlaces)
{
    SetPostScriptMetricsFolder(PL_TEST_AFM_DIR);
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, -4, -2), b = AddPoint(doc, 4, -2), c = AddPoint(doc, 1, 3),
                       d = AddPoint(doc, -7, 4);
    const vxItemShared ab = doc.AddLineSegment(a, b).lock(), bc = doc.AddLineSegment(b, c).lock(),
                       ca = doc.AddLineSegment(c, a).lock();
    ASSERT_TRUE(ab && bc && ca);
    ASSERT_TRUE(doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"8", 0)).lock());
    ASSERT_TRUE(AddVariableDistance(doc, b, c, u"a"));
    ASSERT_TRUE(doc.AddDistanceConstraint(c, a, vxValue::ConstructFromText(u"6", 0)).lock());
    ASSERT_TRUE(AddVariableDistance(doc, a, d, u"\u03B8"));
    const vxItemShared triangle =
        doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {}).lock();
    ASSERT_TRUE(triangle);
    // A plain fill: Ghostscript is given hatches as a solid colour.
    vxDisplayProperties fill = triangle->GetDisplayProperties();
    fill.SetFillStyle(wxBRUSHSTYLE_SOLID);
    fill.SetFillColour(wxColour(255, 230, 200));
    triangle->SetDisplayProperties(fill);
    const std::vector<vxItemShared> results = {
        doc.AddAngleMeasure(ktAngleQuadrant(true, true), ab, ca, 0, nullptr, nullptr, false).lock(),
        doc.AddCoordinateMeasure(c, 0, nullptr, nullptr, false).lock(),
        doc.AddAreaMeasure(triangle, 0, nullptr, nullptr, false).lock(),
        doc.AddDistanceMeasure(c, d, 0, nullptr, nullptr, false).lock()};
    for (const vxItemShared& item : results)
        ASSERT_TRUE(item);
    // Nimbus Sans on the screen is the design of the file's Helvetica.
    const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).FaceName("Nimbus Sans"));
    for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items()) {
        vxDisplayProperties style = item->GetDisplayProperties();
        style.SetTextFont(font);
        item->SetDisplayProperties(style);
    }
    ASSERT_TRUE(WaitForResults(doc, results));
    v.Paint();
    v.Paint();
    ExportFolder folder;
    const wxRect r(0, 0, 800, 600);
    const std::string eps = folder.File("formulas.eps"), png = folder.File("formulas.png");
    ASSERT_TRUE(v.View().ExportImage(png, 96, kImageTypePNG, nullptr, r));
    ASSERT_TRUE(v.View().ExportEPS(eps, r));
    const EpsBoundingBox box = DefaultPaperBox(v, r);

    const std::vector<PlacedGlyph> glyphs = GlyphsOf(eps);
    std::string text;
    for (const PlacedGlyph& g : glyphs)
        text += g.c;
    for (const char* piece : {"arctan", "784+200", "cos", "sin"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
    // A logical unit (a canvas pixel) in points.
    const double unit = box.scale;
    int dots = 0, hyphens = 0;
    // The results' own glyphs, after the labels of the points and lengths
    // (which the figure may place over them).
    std::size_t first = 0;
    while (first < glyphs.size() && glyphs[first].c != "z")
        ++first;
    for (std::size_t i = first; i < glyphs.size(); ++i) {
        const PlacedGlyph& g = glyphs[i];
        dots += g.c == "&#xb7;" && g.font == "Helvetica";
        hyphens += (g.c == "-" || g.c == "&#xad;") && g.font == "Helvetica";
        EXPECT_NE(g.c, "&#x2022;") << "a bullet at glyph " << i << " of " << text;
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            const PlacedGlyph& h = glyphs[j];
            // Letters and digits stand between the baseline and 0.72 of the size.
            const double top = std::max(g.y - 0.72 * g.size, h.y - 0.72 * h.size);
            const double bottom = std::min(g.y, h.y);
            const double shared = std::min(g.x1, h.x1) - std::max(g.x0, h.x0);
            if (bottom - top > 0.1 && g.x1 > g.x0 && h.x1 > h.x0)
                EXPECT_LE(shared, unit / 2 + 0.02)
                    << "\"" << g.c << "\" and \"" << h.c << "\" (glyphs " << i << " and " << j << " of " << text << ")";
        }
    }
    EXPECT_EQ(dots, 4) << text;
    EXPECT_GE(hyphens, 5) << text;

    const std::string drawn = folder.File("formulas_eps.png");
    RenderAtCanvasScale(eps, drawn, box);
    Keep(folder);
    const wxImage picture = Load(drawn), exported = Load(png);
    ASSERT_TRUE(picture.IsOk() && exported.IsOk());
    FigureView::Save(picture, "eps_formulas");
    const wxSize common(std::min(picture.GetWidth(), r.width), std::min(picture.GetHeight(), r.height));
    ExpectLikeScreen(picture.GetSubImage(wxRect(common)), exported.GetSubImage(wxRect(common)), "EPS formulas", 2, 2);
}
