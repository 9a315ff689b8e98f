// The pictures of the drawing, of a region and of the selection on the real
// clipboard, read back as another program reads them (xclip), checked with
// ImageMagick and, for the metafile, emf2svg and librsvg against the screen;
// and the gallery's pictures of the figure (EPS through Ghostscript, EMF
// through the record reader, the visible area's bitmap through identify).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include <unistd.h>

#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include "ExportTestSupport.h"
#include "drawing/dc/ktDC.h"
#include "items/vxResizeableBox.h"
#include "items/vxViewTransform.h"
#include "platform/EmfRecordReader.h"
#include "platform/PictureReadBack.h"
#include "toolkit/PageSetup.h"
#include "toolkit/PostScriptFontMetrics.h"
#include "toolkit/wxPostScriptDCEx.h"
#include "view/core/vxClipboardPictures.h"
#include "view/export/vxExportRegionModes.h"
#include "view/export/vxImageExport.h"
#include "view/export/vxVectorExport.h"
#include "view/modes/vxSelectMode.h"

namespace {

// What another program gets for the clipboard target, written to path:
// xclip runs beside the test, whose event loop answers it meanwhile.
std::string ReadClipboardTarget(const std::string& target, const std::string& path)
{
    const std::string done = path + ".done";
    std::remove(path.c_str());
    std::remove(done.c_str());
    const std::string command = "(timeout 10 xclip -o -selection clipboard -t " + target + " > '" + path +
                                "' 2>/dev/null; touch '" + done + "') &";
    if (std::system(command.c_str()) != 0)
        return std::string();
    for (int waited = 0; waited < 10000 && !wxFileExists(done); waited += 10) {
        wxYield();
        wxMilliSleep(10);
    }
    return ReadBytes(path);
}

wxImage LoadPng(const std::string& path)
{
    wxLogNull quiet;
    wxImage image;
    image.LoadFile(path, wxBITMAP_TYPE_PNG);
    return image;
}

// Pixels near the colour (every channel within 60).
long CountNear(const wxImage& image, const wxColour& colour)
{
    long n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::abs(image.GetRed(x, y) - colour.Red()) < 60 && std::abs(image.GetGreen(x, y) - colour.Green()) < 60 &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) < 60)
                ++n;
    return n;
}

// PL_TEST_KEEP names a folder that keeps the pictures to look at.
void Keep(const ExportFolder& folder)
{
    if (const char* keep = std::getenv("PL_TEST_KEEP"))
        readback::Run("cp " + folder.Path() + "/* '" + keep + "/'");
}

const wxColour kRed(220, 0, 0), kBlue(0, 0, 220), kGreen(0, 150, 0);

class ClipboardPictures : public testing::Test {
protected:
    void SetUp() override
    {
        if (!HasTool("xclip") || !HasTool("compare"))
            GTEST_SKIP() << "xclip and ImageMagick are needed";
        wxTheClipboard->Clear();
        BuildExportFigure(v.Doc());
        Repaint();
    }

    // The frame lays the canvas out once events run (which reading the
    // clipboard lets them do): the screen is read after that.
    void Repaint()
    {
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        v.Paint();
        screen = v.Paint();
    }

    // The clipboard's PNG and metafile as another program reads them, both
    // checked against the screen's rectangle r: the bitmap of r's size, the
    // metafile of metafileSize (r's unless given), and the same pixels
    // within ImageMagick's 10 % fuzz.
    void ExpectClipboardShows(const wxRect& r, const std::string& what, wxSize metafileSize = wxSize())
    {
        if (metafileSize == wxSize())
            metafileSize = r.GetSize();
        const std::string targets = ReadClipboardTarget("TARGETS", folder.File("targets"));
        EXPECT_NE(targets.find("image/png"), std::string::npos) << what << ": " << targets;
        EXPECT_NE(targets.find("image/emf"), std::string::npos) << what << ": " << targets;
        const std::string reference = folder.File("reference.png");
        ASSERT_TRUE(screen.GetSubImage(r).SaveFile(reference, wxBITMAP_TYPE_PNG));
        const long pixels = long(r.width) * r.height;

        const std::string png = folder.File("clipboard.png");
        ASSERT_FALSE(ReadClipboardTarget("image/png", png).empty()) << what;
        EXPECT_EQ(Identify("%wx%h", png), std::to_string(r.width) + "x" + std::to_string(r.height)) << what;
        const long differing = DifferingPixels(png, reference);
        EXPECT_GE(differing, 0) << what;
        EXPECT_LT(differing, pixels / 100) << what << ": the bitmap is the screen's";

        const std::string emf = folder.File("clipboard.emf");
        const std::string bytes = ReadClipboardTarget("image/emf", emf);
        const EmfRecordReader reader(std::vector<unsigned char>(bytes.begin(), bytes.end()));
        ASSERT_EQ(reader.Error(), "") << what;
        EXPECT_EQ(reader.Bounds().right, metafileSize.x - 1) << what;
        EXPECT_EQ(reader.Bounds().bottom, metafileSize.y - 1) << what;
        std::string log;
        const std::string rendered = folder.File("emf.png");
        ASSERT_TRUE(readback::EmfToPng(emf, rendered, metafileSize.x, metafileSize.y, log)) << what << ": " << log;
        // The converters draw thin strokes a pixel aside: the tolerant measure
        // of the vector exports, then ImageMagick's on the same pair.
        const wxImage picture = LoadPng(rendered).GetSubImage(wxRect(r.GetSize()));
        ASSERT_TRUE(picture.SaveFile(rendered, wxBITMAP_TYPE_PNG));
        const long tolerant = readback::TolerantDifferingPixels(picture, screen.GetSubImage(r), 1);
        EXPECT_GE(tolerant, 0) << what;
        EXPECT_LT(tolerant, pixels / 100) << what << ": the metafile draws what the screen shows";
        const long strict = DifferingPixels(rendered, reference);
        EXPECT_GE(strict, 0) << what;
        EXPECT_LT(strict, pixels * 3 / 100) << what;
        Keep(folder);
    }

    FigureView v;
    wxImage screen;
    ExportFolder folder;
};

}  // namespace

// ---- the whole drawing and a region ----------------------------------------------------------

TEST_F(ClipboardPictures, CopyDrawingAndACopyOfNothingSelectedOfferTheCanvasAsPngAndMetafile)
{
    // Through the view's command table, as the menu sends them.
    for (const auto& [what, id] : {std::pair{"EDIT_COPY_DRAWING", XRCID("EDIT_COPY_DRAWING")}, std::pair{"copy", int(wxID_COPY)}}) {
        wxTheClipboard->Clear();
        v.Doc().ClearSelection();
        Repaint();
        wxCommandEvent event(wxEVT_MENU, id);
        ASSERT_TRUE(v.View().ProcessEvent(event)) << what;
        // The metafile has the window's full size, the bitmap the client area's.
        ExpectClipboardShows(wxRect(v.Canvas().GetClientSize()), what, v.Canvas().GetSize());
    }
}

TEST_F(ClipboardPictures, TheCopyRegionModePutsTheRegionsPicturesAndLeaves)
{
    v.View().PushMode(std::make_shared<vxDrawView::CopyMarqueeMode>(&v.View()));
    const std::size_t depth = v.View().GetModeCount();
    const wxRect r(120, 80, 430, 310);
    for (const auto& [type, x, y] : {std::tuple{wxEVT_LEFT_DOWN, r.x, r.y}, std::tuple{wxEVT_MOTION, 300, 200},
                                     std::tuple{wxEVT_LEFT_UP, r.GetRight(), r.GetBottom()}}) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = type != wxEVT_LEFT_UP;
        v.View().OnMouse(event);
    }
    EXPECT_EQ(v.View().GetModeCount(), depth - 1);
    EXPECT_EQ(v.View().GetCurrentModeKind(), 0);
    // The region's lines are not part of the picture.
    ExpectClipboardShows(r, "region");
}

TEST_F(ClipboardPictures, ARegionPartlyOffTheCanvasOrEmptyGivesNoBrokenPicture)
{
    wxDataObjectComposite empty;
    v.View().AddRegionPictures(wxRect(10, 10, 0, 40), &empty);
    EXPECT_EQ(empty.GetFormatCount(), 0u);
    // Without a composite nothing happens at all.
    v.View().AddRegionPictures(wxRect(0, 0, 50, 50), nullptr);
    v.View().AddCanvasPictures(nullptr);
    v.View().AddSelectionPictures(nullptr);
    wxDataObjectComposite both;
    v.View().AddRegionPictures(wxRect(700, 500, 200, 200), &both);
    EXPECT_TRUE(both.IsSupported(MakeMetafileDataFormat()));
    EXPECT_TRUE(both.IsSupported(wxDF_BITMAP));
    EXPECT_EQ(both.GetPreferredFormat(), MakeMetafileDataFormat());
}

// ---- the selection ---------------------------------------------------------------------------

TEST_F(ClipboardPictures, ASelectionCopyShowsOnlyTheSelectionOverItsExtentAndATenth)
{
    vxDoc& doc = v.Doc();
    // The red segment and its two points.
    vxItemShared segment;
    for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
        if (item->GetDisplayProperties().GetLineColour(item->GetDisplayKind()) == kRed)
            segment = item;
    ASSERT_TRUE(segment);
    const vxDrawView::ModeShared tool = v.View().GetCurrentMode();
    for (const bool modified : {true, false}) {
        wxTheClipboard->Clear();
        doc.ClearSelection();
        segment->SetSelected(true);
        doc.SelectionChanged();
        screen = v.Paint();
        const wxRect extent = v.View().GetSelectionDeviceExtent();
        ASSERT_GT(extent.width, 20);
        doc.Modify(modified);
        const std::size_t depth = v.View().GetModeCount();
        wxCommandEvent copy(wxEVT_MENU);
        v.View().OnCopy(copy);
        // The stack, the flag and the selection are as they were.
        EXPECT_EQ(v.View().GetModeCount(), depth);
        EXPECT_EQ(v.View().GetCurrentMode(), tool);
        EXPECT_EQ(doc.IsModified(), modified);
        EXPECT_FALSE(v.View().selectedOnly);
        EXPECT_EQ(doc.GetSelectionCount(), 1u);

        const std::string png = folder.File("selection.png");
        ASSERT_FALSE(ReadClipboardTarget("image/png", png).empty());
        const int w = int(extent.width * 1.1), h = int(extent.height * 1.1);
        EXPECT_EQ(Identify("%wx%h", png), std::to_string(w) + "x" + std::to_string(h));
        // The blue segment and the green circle cross that rectangle on the
        // screen; in the picture only the selected segment is drawn.
        const wxImage picture = LoadPng(png);
        ASSERT_TRUE(picture.IsOk());
        const wxRect region(extent.x - (w - extent.width) / 2, extent.y - (h - extent.height) / 2, w, h);
        const wxImage onScreen = screen.GetSubImage(region.Intersect(wxRect(screen.GetSize())));
        EXPECT_GT(CountNear(onScreen, kBlue), 20) << "the figure puts another item in the rectangle";
        EXPECT_EQ(CountNear(picture, kBlue), 0);
        EXPECT_EQ(CountNear(picture, kGreen), 0);
        EXPECT_GT(picture.GetWidth() * picture.GetHeight() - CountNear(picture, *wxWHITE), 50) << "the segment";
        const std::string emf = folder.File("selection.emf");
        const std::string bytes = ReadClipboardTarget("image/emf", emf);
        const EmfRecordReader reader(std::vector<unsigned char>(bytes.begin(), bytes.end()));
        ASSERT_EQ(reader.Error(), "");
        EXPECT_EQ(reader.Bounds().right, w - 1);
        Keep(folder);
    }
}

TEST_F(ClipboardPictures, BoxHandlesStayOffTheSelectionPictureAndTheBoxKeepsThem)
{
    vxDoc& doc = v.Doc();
    const auto box = std::dynamic_pointer_cast<vxResizeableBox>(doc.AddText(wxRect2DDouble(80, 120, 60, 30)).lock());
    ASSERT_TRUE(box);
    doc.ClearSelection();
    box->SetSelected(true);
    doc.SelectionChanged();
    screen = v.Paint();
    const wxRect device = v.Transform().LogicalRectToDevice(box->GetRect(&v.Transform()));
    const wxRect extent = v.View().GetSelectionDeviceExtent();
    const int w = int(extent.width * 1.1), h = int(extent.height * 1.1);
    const wxPoint origin(extent.x - (w - extent.width) / 2, extent.y - (h - extent.height) / 2);
    // The handles at the corners are black on the screen.
    const wxPoint corners[] = {{device.GetRight(), device.y}, {device.x, device.GetBottom()}};
    for (const wxPoint& p : corners)
        ASSERT_TRUE(NearAround(screen, p.x, p.y, *wxBLACK, 1)) << p.x << ", " << p.y;
    wxCommandEvent copy(wxEVT_MENU);
    v.View().OnCopy(copy);
    EXPECT_TRUE(box->IsFrameShown()) << "the box's handles come back";
    EXPECT_TRUE(box->IsSelected());
    // Neither the bitmap nor the metafile shows them.
    const std::string png = folder.File("box.png"), emf = folder.File("box.emf"), rendered = folder.File("box_emf.png");
    ASSERT_FALSE(ReadClipboardTarget("image/png", png).empty());
    ASSERT_FALSE(ReadClipboardTarget("image/emf", emf).empty());
    std::string log;
    ASSERT_TRUE(readback::EmfToPng(emf, rendered, w, h, log)) << log;
    for (const std::string& file : {png, rendered}) {
        const wxImage picture = LoadPng(file);
        ASSERT_TRUE(picture.IsOk()) << file;
        for (const wxPoint& p : corners) {
            const wxPoint at = p - origin;
            ASSERT_TRUE(wxRect(picture.GetSize()).Contains(at)) << at.x << ", " << at.y;
            EXPECT_FALSE(NearAround(picture, at.x, at.y, *wxBLACK, 1)) << file << ": a handle at " << at.x << ", " << at.y;
        }
    }
    Keep(folder);
    // The screen draws them again.
    EXPECT_TRUE(NearAround(v.Paint(), corners[0].x, corners[0].y, *wxBLACK, 1));
}

namespace {

// The select mode, counting what the view tells it after a copy.
class CountingSelectMode : public vxDrawView::SelectMode {
public:
    using SelectMode::SelectMode;
    void OnSelectionCleared() override
    {
        ++cleared;
        SelectMode::OnSelectionCleared();
    }
    int cleared = 0;
};

}  // namespace

TEST_F(ClipboardPictures, ASelectModeThatMarkedSystemVariablesIsToldTheSelectionWentAfterTheCopy)
{
    auto counting = std::make_shared<CountingSelectMode>(&v.View());
    v.View().PopAllModes();
    v.View().PushMode(counting);
    const vxItemShared point = AddPoint(v.Doc(), 1, 1);
    v.Paint();
    // Covered while the selection is pictured, the select mode drops its
    // highlights either way; only one that marked system variables is told.
    for (const bool marked : {false, true}) {
        v.Doc().ClearSelection();
        point->SetSelected(true);
        v.Doc().SelectionChanged();
        point->highlight = 3;
        counting->variablesDrawn = marked;
        counting->cleared = 0;
        wxDataObjectComposite composite;
        v.View().AddSelectionPictures(&composite);
        EXPECT_GT(composite.GetFormatCount(), 0u);
        EXPECT_EQ(v.View().GetCurrentMode().get(), counting.get());
        EXPECT_EQ(counting->cleared, marked ? 1 : 0) << marked;
        EXPECT_EQ(point->highlight, -1) << marked;
    }
}

namespace {

// A tool whose overlay covers the canvas in magenta.
class CoveringMode : public vxDrawView::Mode {
public:
    int GetKind() override { return 1; }
    void DrawOverlay(ktDC& dc, vxViewTransform&) override
    {
        if (wxDC* target = dc.GetDC()) {
            target->SetBrush(wxBrush(wxColour(255, 0, 255)));
            target->SetPen(*wxTRANSPARENT_PEN);
            target->DrawRectangle(0, 0, 2000, 2000);
        }
    }
};

}  // namespace

TEST_F(ClipboardPictures, NoModeOverlayReachesTheSelectionOrCanvasPictures)
{
    const auto tool = std::make_shared<CoveringMode>();
    v.View().PushMode(tool);
    const wxColour magenta(255, 0, 255);
    ASSERT_GT(CountNear(v.Paint(), magenta), 1000) << "the overlay is on the screen";
    for (const bool withSelection : {true, false}) {
        v.Doc().ClearSelection();
        if (withSelection)
            v.Doc().SelectAll();
        v.Paint();
        wxTheClipboard->Clear();
        wxCommandEvent copy(wxEVT_MENU);
        v.View().OnCopy(copy);
        EXPECT_EQ(v.View().GetCurrentMode(), tool);
        const std::string png = folder.File("overlay.png"), emf = folder.File("overlay.emf");
        ASSERT_FALSE(ReadClipboardTarget("image/png", png).empty());
        ASSERT_FALSE(ReadClipboardTarget("image/emf", emf).empty());
        const wxImage bitmap = LoadPng(png);
        std::string log;
        ASSERT_TRUE(readback::EmfToPng(emf, folder.File("overlay_emf.png"), bitmap.GetWidth(), bitmap.GetHeight(), log))
            << log;
        for (const std::string& file : {png, folder.File("overlay_emf.png")}) {
            const wxImage picture = LoadPng(file);
            ASSERT_TRUE(picture.IsOk()) << file;
            EXPECT_EQ(CountNear(picture, magenta), 0) << file << (withSelection ? ", selection" : ", canvas");
            EXPECT_GT(CountNear(picture, kRed), 20) << file;
        }
    }
    v.View().PopMode();
}

// ---- the gallery's pictures of the figure ---------------------------------------------------

class GalleryPictures : public testing::Test {
protected:
    void SetUp() override
    {
        SetPostScriptMetricsFolder(PL_TEST_AFM_DIR);
        BuildExportFigure(v.Doc());
        v.Paint();
        screen = v.Paint();
    }
    FigureView v;
    wxImage screen;
    ExportFolder folder;
};

TEST_F(GalleryPictures, TheVisibleAreaImageHasTheSizeItsResolutionGives)
{
    if (!HasTool("identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    struct Case {
        int width, height;
        double zoom;
    };
    for (const Case& c : {Case{688, 585, 1}, Case{688, 585, 2.5}, Case{300, 900, 1}, Case{1200, 200, 0.5}}) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " at zoom " +
                                 std::to_string(c.zoom);
        v.Transform().Zoom(c.zoom);
        v.Paint();
        // The visible area in millimetres, between the window's corner
        // pixels, and the resolution that brings it within the size.
        const wxRect window = v.Canvas().GetRect();
        const s_point a = v.Transform().DeviceToLogical(window.GetTopLeft());
        const s_point b = v.Transform().DeviceToLogical(window.GetBottomRight());
        const int dpi = int(std::min(c.width * 25.4 / (b.x.value - a.x.value), c.height * 25.4 / (b.y.value - a.y.value)));
        const wxSize client = v.Canvas().GetClientSize();
        const double mmWidth = client.x / std::fabs(v.Transform().GetLogicalToDevice().GetScale().value);
        const std::string path = folder.File("visible.png");
        ASSERT_TRUE(v.View().ExportVisibleAreaImage(path, c.width, c.height, kImageTypePNG)) << what;
        const std::string size = Identify("%w %h", path);
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(size.c_str(), "%d %d", &w, &h), 2) << size;
        // The whole client area at that resolution, about the size asked for.
        EXPECT_NEAR(w, dpi / 25.4 * mmWidth, 2.0) << what;
        EXPECT_NEAR(double(w) / h, double(client.x) / client.y, 0.02) << what;
        EXPECT_LE(w, c.width + 3) << what;
        EXPECT_LE(h, c.height + 3) << what;
        // One dot per inch more would not fit: the size is met in one direction.
        EXPECT_TRUE(w > c.width * dpi / (dpi + 1.0) - 2 || h > c.height * dpi / (dpi + 1.0) - 2) << what << ": " << size;
        v.Transform().Zoom(1 / c.zoom);
    }
}

TEST_F(GalleryPictures, TheFiguresEpsAndMetafileCoverItsExportRectangleAndReadBack)
{
    const wxRect r = v.View().GetFigureExportRect();
    ASSERT_NE(r, wxRect(v.Canvas().GetClientSize())) << "the figure does not fill the canvas";

    const std::string emf = folder.File("figure.emf");
    ASSERT_TRUE(v.View().ExportFigureEMF(emf));
    const std::string bytes = ReadBytes(emf);
    const EmfRecordReader reader(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    ASSERT_EQ(reader.Error(), "");
    EXPECT_EQ(reader.Bounds().right, r.width - 1);
    EXPECT_EQ(reader.Bounds().bottom, r.height - 1);
    std::string log;
    ASSERT_TRUE(readback::EmfToPng(emf, folder.File("figure_emf.png"), r.width, r.height, log)) << log;
    const wxRect onCanvas = r.Intersect(wxRect(screen.GetSize()));
    const wxImage picture = LoadPng(folder.File("figure_emf.png"));
    ASSERT_TRUE(picture.IsOk());
    const wxImage part = picture.GetSubImage(wxRect(onCanvas.GetTopLeft() - r.GetTopLeft(), onCanvas.GetSize()));
    const long differing = readback::TolerantDifferingPixels(part, screen.GetSubImage(onCanvas), 1);
    EXPECT_GE(differing, 0);
    EXPECT_LT(differing, onCanvas.width * onCanvas.height / 100);

    const std::string eps = folder.File("figure.eps");
    ASSERT_TRUE(v.View().ExportFigureEPS(eps));
    const std::string text = ReadBytes(eps);
    ASSERT_EQ(text.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    const wxPageSetupDialogDataEx setup;
    const wxSize device = wxPostScriptDCImplEx::PaperSizePoints(setup.GetPrintData().GetPaperId());
    const EpsBoundingBox box =
        ComputeEpsBoundingBox(device, setup.GetPaperSize(), setup.GetPaperSize(), v.Canvas().GetClientSize(), r);
    const std::string expected =
        "%%BoundingBox: " + std::to_string(box.x0) + " " + std::to_string(box.y0) + " " + std::to_string(box.x1) +
        " " + std::to_string(box.y1) + "\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text.substr(0, 200);
    if (HasTool("gs")) {
        const std::string drawn = readback::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + readback::Quote(eps));
        EXPECT_EQ(drawn.find("Error"), std::string::npos) << drawn;
        EXPECT_NE(drawn.find("%%BoundingBox:"), std::string::npos) << drawn;
    }
}

TEST(GalleryPicturesOfNoSize, AVisibleAreaImageOfNoSizeWritesNothing)
{
    FigureView v;
    BuildExportFigure(v.Doc());
    v.Paint();
    TempFolder folder;
    const std::string path = folder.File("none.png");
    EXPECT_FALSE(v.View().ExportVisibleAreaImage(path, 0, 585, kImageTypePNG));
    EXPECT_FALSE(wxFileExists(path));
}
