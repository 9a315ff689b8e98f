// Bitmap export as a user meets it: every file read back by ImageMagick
// (type, size, resolution, JPEG quality, TIFF compression) and compared
// with the screen's picture of the same region; the region's edge cases;
// the live view left exactly as it was; pictures drawn in bands; failures
// reported without touching what was there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "ExportTestSupport.h"
#include "items/vxViewTransform.h"
#include "toolkit/wxImageEx.h"
#include "view/export/vxExportRegionModes.h"
#include "view/export/vxImageExport.h"

namespace {

// The screen shows 96 pixels per inch of paper at zoom 1.
constexpr int kScreenDpi = 96;

int ExpectedPixels(int devicePixels, int dpi)
{
    return static_cast<int>(std::trunc(dpi / double(kScreenDpi) * (devicePixels - 1) + 1 + 1e-6));
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A figure on the canvas, painted once so that the view has its layout.
struct ExportScene {
    ExportScene()
    {
        BuildExportFigure(v.Doc());
        v.Paint();
    }
    // The screen's picture of the rectangle, saved for compare.
    std::string ScreenOf(const wxRect& rect, const std::string& name)
    {
        const std::string path = folder.File(name);
        Crop(v.Paint(), rect).SaveFile(path, wxBITMAP_TYPE_PNG);
        return path;
    }
    FigureView v;
    TempFolder folder;
};

}  // namespace

TEST(ImageExport, EveryTypeMatchesTheScreenAndCarriesItsOptions)
{
    if (!HasTool("identify") || !HasTool("compare"))
        GTEST_SKIP() << "ImageMagick is not installed";
    ExportScene s;
    const wxRect region(60, 40, 420, 330);
    const std::string screen = s.ScreenOf(region, "screen.png");
    struct Case {
        int type;
        const char* magick;
        bool resolution;  // XPM carries none
    };
    const Case cases[] = {{kImageTypeBMP, "BMP3", true},
                          {kImageTypeJPEG, "JPEG", true},
                          {kImageTypeTIFF, "TIFF", true},
                          {kImageTypePNG, "PNG", true},
                          {kImageTypeXPM, "XPM", false}};
    for (const Case& c : cases) {
        const std::string path = s.folder.File(std::string("at96.") + ImageTypeExtension(c.type));
        ASSERT_TRUE(s.v.View().ExportImage(path, kScreenDpi, c.type, nullptr, region)) << c.magick;
        EXPECT_EQ(Identify("%m %wx%h", path), std::string(c.magick) + " 420x330");
        const long differing = DifferingPixels(path, screen);
        EXPECT_GE(differing, 0) << c.magick;
        EXPECT_LT(differing, 420 * 330 / 100) << c.magick;
        if (c.type == kImageTypePNG)
            FigureView::Save(wxImage(path), "export_region_png");

        // At 150 dpi: the printed size, the resolution in the file.
        const std::string fine = s.folder.File(std::string("at150.") + ImageTypeExtension(c.type));
        ASSERT_TRUE(s.v.View().ExportImage(fine, 150, c.type, nullptr, region));
        const std::string size = std::to_string(ExpectedPixels(420, 150)) + "x" + std::to_string(ExpectedPixels(330, 150));
        EXPECT_EQ(Identify("%wx%h", fine), size) << c.magick;
        if (c.resolution) {
            // Formats that count per centimetre hold 150 / 2.54 (BMP in
            // whole pixels per metre, shown rounded).
            const std::string units = Identify("%U", fine);
            const double x = std::atof(Identify("%x", fine).c_str());
            if (units == "PixelsPerCentimeter")
                EXPECT_NEAR(x, 150 / 2.54, 0.1) << c.magick;
            else
                EXPECT_EQ(units + " " + std::to_string(std::lround(x)), "PixelsPerInch 150") << c.magick;
        }
    }
    EXPECT_EQ(Identify("%Q", s.folder.File("at150.jpg")), "100");
    EXPECT_EQ(Identify("%C", s.folder.File("at150.tif")), "None");
}

TEST(ImageExport, ThinAndEmptyRegions)
{
    if (!HasTool("identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    ExportScene s;
    struct Case {
        wxRect region;
        const char* size;
    };
    // A line one pixel wide grows by a pixel on every side; width 0 means
    // the whole canvas.
    const Case cases[] = {{wxRect(100, 100, 1, 50), "3x52"},
                          {wxRect(100, 100, 40, 1), "42x3"},
                          {wxRect(0, 0, 0, 0), "800x600"},
                          {wxRect(10, 10, -5, 30), "800x600"}};
    for (const Case& c : cases) {
        const std::string path = s.folder.File("thin.png");
        ASSERT_TRUE(s.v.View().ExportImage(path, kScreenDpi, kImageTypePNG, nullptr, c.region));
        EXPECT_EQ(Identify("%wx%h", path), c.size) << c.region.x << "," << c.region.width;
    }
}

TEST(ImageExport, VisibleRegionGrowsByItsSizeFrom72Dpi)
{
    const std::pair<int, int> cases[] = {{1, 0}, {71, 0}, {72, 1}, {143, 1}, {144, 2}, {300, 4}, {10000, 138}};
    for (const auto& [dpi, k] : cases)
        EXPECT_EQ(VisibleGrowthFactor(dpi), k) << dpi;
}

// What the user sees, where the view looks, the modes, the selection and
// the picked shapes are all as they were after an export, and the
// selection's highlight is not in the picture.
TEST(ImageExport, LiveViewIsRestoredExactly)
{
    if (!HasTool("compare"))
        GTEST_SKIP() << "ImageMagick is not installed";
    ExportScene s;
    vxDrawView& view = s.v.View();
    vxViewTransform& t = s.v.Transform();
    // Zoomed by 1.25 the screen shows 120 pixels per inch of paper.
    t.Zoom(1.25);
    t.Scroll(s_vector(7.5, -3.25));
    const vxItemShared p = AddPoint(s.v.Doc(), 0, 0);
    const std::string unselected = s.ScreenOf(wxRect(0, 0, 800, 600), "unselected.png");
    s.v.Doc().SetItemsSelected({p}, true, false);
    s.v.Doc().SelectionChanged();
    const wxImage before = ReadBackCanvas(&s.v.Canvas());
    const transform logicalToDevice = t.GetLogicalToDevice(), worldToLogical = t.GetWorldToLogical();
    const s_region visible = t.GetVisibleRegion();
    const vxDrawView::ModeShared mode = view.GetCurrentMode();
    const std::size_t modes = view.GetModeCount(), shapes = view.itemShapeCache.GetCount();

    const std::string path = s.folder.File("restored.png");
    ASSERT_TRUE(view.ExportImage(path, 120, kImageTypePNG, nullptr, wxRect()));
    view.renderBandExtent = 300;
    ASSERT_TRUE(view.ExportImage(s.folder.File("banded.png"), 300, kImageTypePNG, nullptr, wxRect(50, 50, 300, 200)));

    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(t.GetLogicalToDevice().matrix[row][column].value, logicalToDevice.matrix[row][column].value);
            EXPECT_EQ(t.GetWorldToLogical().matrix[row][column].value, worldToLogical.matrix[row][column].value);
        }
    EXPECT_EQ(t.GetVisibleRegion().xmin.value, visible.xmin.value);
    EXPECT_EQ(t.GetVisibleRegion().ymax.value, visible.ymax.value);
    EXPECT_FALSE(view.useOutputTransform);
    EXPECT_EQ(view.GetCurrentMode(), mode);
    EXPECT_EQ(view.GetModeCount(), modes);
    EXPECT_EQ(view.itemShapeCache.GetCount(), shapes);
    EXPECT_TRUE(p->IsSelected());
    const wxImage after = ReadBackCanvas(&s.v.Canvas());
    ASSERT_EQ(after.GetSize(), before.GetSize());
    long changed = 0;
    for (int y = 0; y < before.GetHeight(); ++y)
        for (int x = 0; x < before.GetWidth(); ++x)
            changed += !Near(after, x, y, wxColour(before.GetRed(x, y), before.GetGreen(x, y), before.GetBlue(x, y)), 0);
    EXPECT_EQ(changed, 0) << "the screen changed";
    EXPECT_LT(DifferingPixels(path, unselected), 800 * 600 / 100) << "the picture is the figure without highlight";
}

TEST(ImageExport, BandsGiveTheSamePictureAsOneDrawing)
{
    if (!HasTool("compare"))
        GTEST_SKIP() << "ImageMagick is not installed";
    ExportScene s;
    const wxRect region(40, 30, 700, 520);
    const std::string whole = s.folder.File("whole.png"), banded = s.folder.File("banded.png");
    ASSERT_TRUE(s.v.View().ExportImage(whole, 300, kImageTypePNG, nullptr, region));
    // Bands of at most 900 pixels a side and 900 x 400 pixels: 3 columns
    // and 5 rows of the 2185 x 1622 picture.
    s.v.View().renderBandExtent = 900;
    s.v.View().renderBandPixels = 900 * 400;
    ASSERT_TRUE(s.v.View().ExportImage(banded, 300, kImageTypePNG, nullptr, region));
    EXPECT_EQ(Identify("%wx%h", banded), Identify("%wx%h", whole));
    const long differing = DifferingPixels(whole, banded);
    EXPECT_GE(differing, 0);
    EXPECT_LT(differing, 2185 * 1622 / 1000);
    FigureView::Save(wxImage(banded), "export_banded_300dpi");
}

TEST(ImageExport, PictureOverTheLimitIsRefusedBeforeDrawing)
{
    ExportScene s;
    const std::string path = s.folder.File("huge.png");
    SeenMessage seen;
    bool exported = true;
    // 800 x 600 screen pixels at 10000 dpi: about 83,000 x 62,000 pixels.
    wxTEST_DIALOG(exported = s.v.View().ExportImage(path, 10000, kImageTypePNG, nullptr, wxRect()), Note(seen));
    EXPECT_FALSE(exported);
    EXPECT_EQ(seen.caption, "Export Error");
    EXPECT_TRUE(seen.text.Contains("pixels")) << seen.text;
    EXPECT_TRUE(NamesOf(s.folder.Path()).empty());
    EXPECT_EQ(s.v.View().GetModeCount(), 1u);
}

// A folder the program may not write to: the old file stays as it was and
// no temporary is left behind. (Run as root, the test gives up its rights
// for the export.)
TEST(ImageExport, FailedWriteIsReportedAndLeavesTheOldFile)
{
    ExportScene s;
    const std::string path = s.folder.File("old.png");
    { std::ofstream(path) << "old picture"; }
    ASSERT_EQ(chmod(s.folder.Path().c_str(), 0555), 0);
    const uid_t user = geteuid();
    if (user == 0) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    SeenMessage seen;
    bool exported = true;
    wxTEST_DIALOG(exported = s.v.View().ExportImage(path, kScreenDpi, kImageTypePNG, nullptr, wxRect(0, 0, 50, 50)),
                  Note(seen));
    if (user == 0) {
        ASSERT_EQ(seteuid(0), 0);
    }
    chmod(s.folder.Path().c_str(), 0755);
    EXPECT_FALSE(exported);
    EXPECT_EQ(seen.caption, "Export Error");
    EXPECT_TRUE(seen.text.Contains("old.png")) << seen.text;
    EXPECT_EQ(ReadAll(path), "old picture");
    EXPECT_EQ(NamesOf(s.folder.Path()), std::vector<std::string>{"old.png"});

    // A folder that is not there.
    wxTEST_DIALOG(exported = s.v.View().ExportImage(s.folder.File("none/a.png"), kScreenDpi, kImageTypePNG, nullptr,
                                                    wxRect(0, 0, 50, 50)),
                  Note(seen));
    EXPECT_FALSE(exported);
    EXPECT_EQ(seen.caption, "Export Error");
}

TEST(ImageExport, ClipboardBitmapsOfARegion)
{
    ExportScene s;
    wxDataObjectComposite composite;
    composite.Add(new wxTextDataObject("figure"), true);
    ASSERT_TRUE(s.v.View().ExportImage(wxString(), kScreenDpi, kImageTypeClipboard, &composite, wxRect(10, 20, 64, 48)));
    auto* bitmap = dynamic_cast<wxBitmapDataObject*>(composite.GetObject(wxDF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetBitmap().GetSize(), wxSize(64, 48));
    EXPECT_EQ(composite.GetPreferredFormat(), wxDataFormat(wxDF_UNICODETEXT)) << "the bitmap is not preferred";

    // The copy region puts the rectangle's bitmap on the clipboard.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    auto mode = std::make_shared<vxDrawView::CopyMarqueeMode>(&s.v.View());
    s.v.View().PushMode(mode);
    for (const auto& [type, x, y] : {std::tuple{wxEVT_LEFT_DOWN, 100, 100}, {wxEVT_MOTION, 150, 130},
                                     std::tuple{wxEVT_LEFT_UP, 180, 160}}) {
        wxMouseEvent event(type);
        event.m_x = x, event.m_y = y, event.m_leftDown = type != wxEVT_LEFT_UP;
        s.v.View().OnMouse(event);
    }
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject pasted;
    const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(pasted);
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    EXPECT_EQ(pasted.GetBitmap().GetSize(), wxSize(81, 61));
}

TEST(ImageExport, BmpStoresItsResolutionInWholePixelsPerMetre)
{
    ExportScene s;
    const wxRect region(60, 40, 120, 90);
    // 96 dpi is 3779.53 pixels per metre; the toolkit alone writes 3700.
    const int dpis[] = {72, 96, 150, 300, 600};
    for (const int dpi : dpis) {
        const std::string path = s.folder.File("at" + std::to_string(dpi) + ".bmp");
        ASSERT_TRUE(s.v.View().ExportImage(path, dpi, kImageTypeBMP, nullptr, region)) << dpi;
        const std::string bytes = ReadAll(path);
        ASSERT_GE(bytes.size(), 54u);
        ASSERT_EQ(bytes.substr(0, 2), "BM");
        auto field = [&](std::size_t at) {
            long v = 0;
            for (int i = 3; i >= 0; --i)
                v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
            return v;
        };
        const long expected = std::lround(dpi / 0.0254);
        EXPECT_EQ(field(38), expected) << dpi << " dpi, horizontal";
        EXPECT_EQ(field(42), expected) << dpi << " dpi, vertical";
        // The rest of the file is the toolkit's: it reads back as the picture.
        wxImage back;
        ASSERT_TRUE(back.LoadFile(path, wxBITMAP_TYPE_BMP)) << dpi;
        EXPECT_EQ(back.GetWidth(), ExpectedPixels(120, dpi)) << dpi;
        if (HasTool("identify"))
            EXPECT_NEAR(std::atof(Identify("%x", path).c_str()), dpi / 2.54, 0.01) << dpi;
    }
    EXPECT_EQ(PixelsPerMetre(96, wxIMAGE_RESOLUTION_INCHES), 3780);
    EXPECT_EQ(PixelsPerMetre(38, wxIMAGE_RESOLUTION_CM), 3800);
    EXPECT_EQ(PixelsPerMetre(0, wxIMAGE_RESOLUTION_INCHES), 0);
}
