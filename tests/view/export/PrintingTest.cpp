// The printed page and the printing commands: the three render modes drawn
// onto memory contexts at printer and preview scales, the page setup
// command's answer, a real print through GTK's print-to-file read back by
// Ghostscript, and the print preview's printouts and redrawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/print.h>

#include "../FigureViewSupport.h"
#include "ExportTestSupport.h"
#include "GtkPrintDriver.h"
#include "items/vxViewTransform.h"
#include "platform/PictureReadBack.h"
#include "view/export/vxDrawViewPrintout.h"

namespace {

const wxColour kRed(220, 0, 0);

// A thick red segment through the paper's centre, optionally with a
// see-through triangle.
void BuildFigure(vxDoc& doc, bool seeThrough)
{
    const vxItemShared a = AddPoint(doc, -6, 1), b = AddPoint(doc, 6, 1);
    const vxItemShared ab = doc.AddLineSegment(a, b).lock();
    vxDisplayProperties style = ab->GetDisplayProperties();
    style.SetLineColour(kRed);
    style.SetLineWidth(3);
    ab->SetDisplayProperties(style);
    const vxItemShared p = AddPoint(doc, -2, -2), q = AddPoint(doc, 2, -2), r = AddPoint(doc, 0, -4);
    const vxItemShared triangle =
        doc.AddPolygonFromVertices({p->GetEngineObject(), q->GetEngineObject(), r->GetEngineObject()}, {}).lock();
    vxDisplayProperties fill = triangle->GetDisplayProperties();
    fill.SetTransparency(seeThrough ? 50 : 0);
    fill.SetFillStyle(wxBRUSHSTYLE_SOLID);
    fill.SetFillColour(wxColour(0, 0, 230));
    triangle->SetDisplayProperties(fill);
}

// The printout's page set up as the toolkit sets it: A4 at the given printer
// resolution, drawn into a memory context of the given size.
wxImage PrintPage(vxDrawView::Printout& printout, int printerPpi, wxSize dcSize)
{
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(printerPpi, printerPpi);
    printout.SetPageSizeMM(210, 297);
    printout.SetPageSizePixels(static_cast<int>(std::lround(210 / 25.4 * printerPpi)),
                               static_cast<int>(std::lround(297 / 25.4 * printerPpi)));
    wxBitmap bitmap(dcSize.x, dcSize.y, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        printout.SetDC(&memory);
        EXPECT_TRUE(printout.OnPrintPage(1));
        printout.SetDC(nullptr);
    }
    return bitmap.ConvertToImage();
}

// The rows holding red pixels at the page's middle column.
int RedRowAboveCentre(const wxImage& page)
{
    const int x = page.GetWidth() / 2;
    for (int y = 0; y < page.GetHeight(); ++y)
        if (Near(page, x, y, kRed, 80))
            return page.GetHeight() / 2 - y;
    return -1;
}

// Runs the block with the process in a fresh folder.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// Runs the view's print command on GTK's print-to-file printer (chosen in
// the settings the dialog starts from, at that printer resolution unless
// 0) and reads the PDF it writes as the events run.
void PrintToFile(FigureView& v, const std::string& pdf, int dpi, std::string& bytes)
{
    ASSERT_TRUE(ChoosePrintToFile(v.Doc().GetPageSetupData().GetPrintData(), pdf, dpi));
    const PrintDialogAnswer answer;
    wxCommandEvent event;
    v.View().OnPrint(event);
    ASSERT_TRUE(answer.Answered()) << "GTK offered no print-to-file printer";
    bytes.clear();
    for (int i = 0; i < 250 && bytes.find("%%EOF") == std::string::npos; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
        bytes = ReadBytes(pdf);
    }
    ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
}

}  // namespace

TEST(Printout, EachModeDrawsThePageAtTheRatioOfTheResolutions)
{
    FigureView v;
    BuildFigure(v.Doc(), true);
    v.Paint();
    ExportFolder folder;
    const InFolder here(folder.Path());
    struct Case {
        int mode, printerPpi;
        wxSize dc;
        int rowAboveCentre;  // world y = 1 at the paper's centre column
    };
    const Case cases[] = {
        // Printing: the context is the page; 96 over 96 keeps screen pixels.
        {2, 96, {794, 1123}, 48},
        {1, 96, {794, 1123}, 48},
        // A printer of twice the resolution: twice the pixels.
        {2, 192, {1587, 2245}, 96},
        {1, 192, {1587, 2245}, 96},
        // The preview: a context a quarter of the page's width shrinks it.
        {0, 192, {397, 561}, 24},
    };
    wxImage reference;
    for (const Case& c : cases) {
        vxDrawView::Printout printout(&v.View(), "t", c.mode);
        const wxImage page = PrintPage(printout, c.printerPpi, c.dc);
        const std::string name = "mode " + std::to_string(c.mode) + " at " + std::to_string(c.printerPpi);
        FigureView::Save(page, "printout_" + std::to_string(c.mode) + "_" + std::to_string(c.printerPpi));
        EXPECT_NEAR(RedRowAboveCentre(page), c.rowAboveCentre + 1, 3) << name;
        if (c.printerPpi == 96 && c.mode == 2) {
            reference = page;
        } else if (c.printerPpi == 96) {
            EXPECT_LT(readback::TolerantDifferingPixels(page, reference), page.GetWidth() * page.GetHeight() / 100)
                << name << ": through the bitmap the page looks the same";
        }
    }
    // Nothing but the page is written: no picture in the current folder.
    EXPECT_TRUE(NamesOf(folder.Path()).empty());
    // One page; without a context the page stays blank and printing goes on.
    vxDrawView::Printout printout(&v.View(), "t", 1);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_TRUE(printout.OnPrintPage(1));
    vxDrawView::Printout orphan(nullptr, "t", 2);
    wxBitmap bitmap(10, 10);
    wxMemoryDC memory(bitmap);
    orphan.SetDC(&memory);
    EXPECT_TRUE(orphan.OnPrintPage(1));
}

// The grid printed at twice the screen's resolution keeps the screen's
// lines: as many grid lines cross a row of the page per world unit as
// cross a row of the screen.
TEST(Printout, TheGridPrintsWithTheScreensLines)
{
    FigureView v;
    v.View().gridStyle.SetVisible(true);
    v.Doc().AddAxes();
    v.Doc().HideAxes(true);
    const wxImage screen = v.Paint();
    const auto crossings = [](const wxImage& image, int y, int from, int to) {
        int count = 0;
        bool inLine = false;
        for (int x = from; x < to; ++x) {
            const bool grid = image.GetRed(x, y) < 245 || image.GetBlue(x, y) < 245;
            count += grid && !inLine;
            inLine = grid;
        }
        return count;
    };
    // Rows a little off the world's axes, over the same world length.
    const int span = screen.GetWidth() * 3 / 4;
    ASSERT_GT(span, 100);
    const int onScreen = crossings(screen, screen.GetHeight() / 2 + 7, screen.GetWidth() / 8, screen.GetWidth() / 8 + span);
    ASSERT_GT(onScreen, 10) << "the screen shows the grid";
    vxDrawView::Printout printout(&v.View(), "t", 2);
    const wxImage page = PrintPage(printout, 192, {1587, 2245});
    FigureView::Save(page, "printout_grid_192");
    const int onPage = crossings(page, page.GetHeight() / 2 + 14, page.GetWidth() / 2 - span, page.GetWidth() / 2 + span);
    EXPECT_NEAR(onPage, onScreen, 2);
}

TEST(Printout, TheViewMakesItWithTheFileNameAndTheMode)
{
    FigureView v;
    v.Doc().SetFilename("/some/where/figure.pen");
    for (const auto& [asked, made] : {std::pair{-1, 2}, {0, 0}, {1, 1}, {2, 2}}) {
        std::unique_ptr<wxPrintout> printout(v.View().CreatePrintout(asked));
        auto* ours = dynamic_cast<vxDrawView::Printout*>(printout.get());
        ASSERT_NE(ours, nullptr);
        EXPECT_EQ(ours->GetRenderMode(), made) << asked;
        EXPECT_EQ(ours->GetTitle(), "/some/where/figure.pen");
        EXPECT_EQ(ours->GetView(), &v.View());
    }
}

TEST(PrintingCommands, PageSetupStoresOnlyWhatOKConfirms)
{
    FigureView v;
    for (const bool modified : {false, true}) {
        v.Doc().Modify(modified);
        v.Doc().GetPageSetupData().SetMarginTopLeft(wxPoint(7, 9));
        ScriptedDialogs dialogs;
        dialogs.Button(wxID_CANCEL);
        wxCommandEvent event;
        v.View().OnPrintSetup(event);
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(v.Doc().IsModified(), modified) << "a cancelled page setup changes nothing";
    }
    v.Doc().Modify(false);
    ScriptedDialogs dialogs;
    dialogs.Button(wxID_OK);
    wxCommandEvent event;
    v.View().OnPrintSetup(event);
    EXPECT_TRUE(v.Doc().IsModified());
    EXPECT_EQ(v.Doc().GetPageSetupData().GetMarginTopLeft(), wxPoint(7, 9));
    // No document: nothing is asked.
    vxDrawView alone;
    ScriptedDialogs none;
    alone.OnPrintSetup(event);
    alone.OnPrint(event);
    alone.OnPrintPreview(event);
    EXPECT_TRUE(none.shown.empty());
}

TEST(PrintingCommands, ACancelledPrintSaysNothing)
{
    FigureView v;
    BuildFigure(v.Doc(), false);
    ScriptedDialogs dialogs;
    dialogs.Button(wxID_CANCEL);
    wxCommandEvent event;
    v.View().OnPrint(event);
    ASSERT_EQ(dialogs.shown.size(), 1u) << "the print dialog only";
    EXPECT_NE(dialogs.shown[0].kind, "message");
}

TEST(PrintingCommands, PrintingToAFileGivesThePageGhostscriptShows)
{
    if (!readback::Has("gs"))
        GTEST_SKIP() << "Ghostscript missing";
    for (const bool seeThrough : {false, true}) {
        FigureView v;
        BuildFigure(v.Doc(), seeThrough);
        v.Paint();
        ExportFolder folder;
        const std::string pdf = folder.File("page.pdf");
        std::string bytes;
        ASSERT_NO_FATAL_FAILURE(PrintToFile(v, pdf, 0, bytes));
        if (const char* keep = std::getenv("PL_TEST_KEEP"))
            readback::Run("cp " + readback::Quote(pdf) + " '" + keep + "/'");
        // Transparency prints the page as one picture, otherwise as shapes.
        EXPECT_EQ(std::regex_search(bytes, std::regex("/Subtype\\s*/Image")), seeThrough);
        const std::string png = folder.File("page.png");
        const std::string log = readback::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r96 -o " +
                                              readback::Quote(png) + " " + readback::Quote(pdf));
        EXPECT_EQ(log.find("Error"), std::string::npos) << log;
        wxLogNull quiet;
        wxImage printed(png, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(printed.IsOk()) << log;
        FigureView::Save(printed, seeThrough ? "printed_transparent" : "printed_plain");
        // The same page drawn by the printout at the same resolution.
        vxDrawView::Printout printout(&v.View(), "t", 2);
        const wxImage page = PrintPage(printout, 96, printed.GetSize());
        EXPECT_NEAR(RedRowAboveCentre(printed), RedRowAboveCentre(page), 3);
        EXPECT_LT(readback::TolerantDifferingPixels(printed, page, 2), page.GetWidth() * page.GetHeight() / 100);
    }
}

namespace {

const wxColour kMarker(230, 0, 0), kCross(0, 0, 230);

// Points in red on crosses of thin blue segments through them (the
// segments' ends hidden), so that the page shows where each point is
// without the marker's own drawing.
std::vector<wxRealPoint> BuildMarkedPoints(vxDoc& doc)
{
    const std::vector<wxRealPoint> at = {{-5.3, 2.1}, {-1.17, -3.4}, {0.0, 0.0}, {2.71, 1.33}, {6.02, -2.55}};
    for (const wxRealPoint& p : at) {
        const double d = 1.2;
        const wxRealPoint ends[4] = {{p.x - d, p.y}, {p.x + d, p.y}, {p.x, p.y - d}, {p.x, p.y + d}};
        vxItemShared e[4];
        for (int i = 0; i < 4; ++i) {
            e[i] = AddPoint(doc, ends[i].x, ends[i].y);
            vxDisplayProperties hidden = e[i]->GetDisplayProperties();
            hidden.SetVisible(false);
            e[i]->SetDisplayProperties(hidden);
        }
        for (int i = 0; i < 4; i += 2) {
            const vxItemShared segment = doc.AddLineSegment(e[i], e[i + 1]).lock();
            vxDisplayProperties line = segment->GetDisplayProperties();
            line.SetLineColour(kCross);
            line.SetLineWidth(3);
            segment->SetDisplayProperties(line);
        }
        // Drawn after the segments, over them.
        const vxItemShared point = AddPoint(doc, p.x, p.y);
        vxDisplayProperties style = point->GetDisplayProperties();
        style.SetPointColour(kMarker);
        point->SetDisplayProperties(style);
    }
    return at;
}

// How much of a colour a pixel holds (0 to 1), by its distance from white
// towards the colour.
double Share(const wxImage& image, int x, int y, const wxColour& colour)
{
    const double r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
    const bool redWanted = colour.Red() > colour.Blue();
    const double want = redWanted ? r - std::max(g, b) : b - std::max(r, g);
    return std::clamp(want / 230.0, 0.0, 1.0);
}

struct Blob {
    double x = 0, y = 0, weight = 0;
};

// The weighted centre of the colour's pixels in a box.
Blob CentreOf(const wxImage& image, const wxRect& box, const wxColour& colour)
{
    Blob blob;
    for (int y = std::max(0, box.y); y < std::min(image.GetHeight(), box.GetBottom() + 1); ++y)
        for (int x = std::max(0, box.x); x < std::min(image.GetWidth(), box.GetRight() + 1); ++x) {
            const double w = Share(image, x, y, colour);
            blob.x += w * x;
            blob.y += w * y;
            blob.weight += w;
        }
    if (blob.weight > 0) {
        blob.x /= blob.weight;
        blob.y /= blob.weight;
    }
    return blob;
}

// Each red blob of the page (found by flooding from its pixels), with its centre.
std::vector<Blob> MarkersOf(const wxImage& image)
{
    std::vector<Blob> found;
    std::vector<char> seen(static_cast<std::size_t>(image.GetWidth()) * image.GetHeight(), 0);
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (seen[y * image.GetWidth() + x] || Share(image, x, y, kMarker) < 0.5)
                continue;
            wxRect box(x, y, 1, 1);
            std::vector<wxPoint> stack{{x, y}};
            seen[y * image.GetWidth() + x] = 1;
            while (!stack.empty()) {
                const wxPoint p = stack.back();
                stack.pop_back();
                box.Union(wxRect(p, wxSize(1, 1)));
                for (const wxPoint d : {wxPoint(1, 0), wxPoint(-1, 0), wxPoint(0, 1), wxPoint(0, -1)}) {
                    const wxPoint q = p + d;
                    if (q.x < 0 || q.y < 0 || q.x >= image.GetWidth() || q.y >= image.GetHeight() ||
                        seen[q.y * image.GetWidth() + q.x] || Share(image, q.x, q.y, kMarker) < 0.5)
                        continue;
                    seen[q.y * image.GetWidth() + q.x] = 1;
                    stack.push_back(q);
                }
            }
            box.Inflate(3);
            found.push_back(CentreOf(image, box, kMarker));
        }
    return found;
}

}  // namespace

// A figure without transparency printed through GTK's print-to-file
// printer at several printer resolutions (GTK's own, then others set as
// printing begins, as a printer offering them would), the PDF rendered by
// pdftoppm at 300 dpi: every point's marker and the two segments through it
// lie within a pixel of where the figure's world coordinates put them on
// the page, and the marker is centred on the segments' crossing.
TEST(PrintingCommands, PrintedMarkersLandOnTheirPoints)
{
    if (!readback::Has("pdftoppm"))
        GTEST_SKIP() << "pdftoppm missing";
    constexpr double kRenderDpi = 300;
    for (const int dpi : {0, 150, 300, 600, 1200}) {
        FigureView v;
        const std::vector<wxRealPoint> points = BuildMarkedPoints(v.Doc());
        v.Paint();
        // The page is the paper (A4 on both sides, so not shifted), its
        // corner the printed page's corner: a world point's exact place in
        // the rendered page, in pixel units (pixel i covers [i, i + 1)).
        ASSERT_EQ(v.Doc().GetPageSetupData().GetOrientedPaperSize(), wxSize(210, 297));
        std::vector<wxRealPoint> exact;
        for (const wxRealPoint& p : points) {
            const s_point mm = v.Transform().WorldToLogical(s_point(p.x, p.y));
            exact.emplace_back(mm.x.value * kRenderDpi / 25.4, mm.y.value * kRenderDpi / 25.4);
        }
        ExportFolder folder;
        const std::string pdf = folder.File("page.pdf");
        std::string bytes;
        ASSERT_NO_FATAL_FAILURE(PrintToFile(v, pdf, dpi, bytes));
        const std::string log = readback::Run("pdftoppm -r 300 -png -singlefile " + readback::Quote(pdf) + " " +
                                              readback::Quote(folder.File("page")));
        wxLogNull quiet;
        wxImage page(folder.File("page.png"), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(page.IsOk()) << log;
        if (const char* keep = std::getenv("PL_TEST_KEEP"))
            readback::Run("cp " + readback::Quote(folder.File("page.png")) + " '" + std::string(keep) +
                          "/printed_markers_" + std::to_string(dpi) + ".png'");
        const std::vector<Blob> markers = MarkersOf(page);
        ASSERT_EQ(markers.size(), points.size()) << "at " << dpi << " dpi";
        double worstMarker = 0, worstLine = 0;
        for (const Blob& m : markers) {
            // The blob's centre as a position on the page.
            const double mx = m.x + 0.5, my = m.y + 0.5;
            const auto nearest = std::min_element(exact.begin(), exact.end(), [&](const auto& a, const auto& b) {
                return std::hypot(a.x - mx, a.y - my) < std::hypot(b.x - mx, b.y - my);
            });
            const std::string where = std::to_string(dpi) + " dpi, the point at " + std::to_string(nearest->x) +
                                      ", " + std::to_string(nearest->y);
            // The crossing: the horizontal segment's centre row left and
            // right of the marker, the vertical one's column above and below.
            const int reach = 40, away = 18;
            const Blob left = CentreOf(page, wxRect(int(m.x) - reach, int(m.y) - 8, reach - away, 17), kCross);
            const Blob right = CentreOf(page, wxRect(int(m.x) + away, int(m.y) - 8, reach - away, 17), kCross);
            const Blob above = CentreOf(page, wxRect(int(m.x) - 8, int(m.y) - reach, 17, reach - away), kCross);
            const Blob below = CentreOf(page, wxRect(int(m.x) - 8, int(m.y) + away, 17, reach - away), kCross);
            ASSERT_GT(left.weight * right.weight * above.weight * below.weight, 0) << "no cross around " << where;
            const double crossY = (left.y + right.y) / 2 + 0.5, crossX = (above.x + below.x) / 2 + 0.5;
            EXPECT_NEAR(mx, nearest->x, 1.0) << where << ": the marker";
            EXPECT_NEAR(my, nearest->y, 1.0) << where << ": the marker";
            EXPECT_NEAR(crossX, nearest->x, 1.0) << where << ": the vertical segment";
            EXPECT_NEAR(crossY, nearest->y, 1.0) << where << ": the horizontal segment";
            EXPECT_NEAR(mx, crossX, 1.0) << where;
            EXPECT_NEAR(my, crossY, 1.0) << where;
            worstMarker = std::max({worstMarker, std::abs(mx - nearest->x), std::abs(my - nearest->y)});
            worstLine = std::max({worstLine, std::abs(crossX - nearest->x), std::abs(crossY - nearest->y)});
        }
        std::printf("printed at %d dpi: markers within %.2f px, lines within %.2f px of the exact places at 300 dpi\n",
                    dpi, worstMarker, worstLine);
    }
}

TEST(PrintingCommands, ThePreviewShowsModeZeroPrintsInThePrintModeAndRedrawsTheGrid)
{
    for (const bool seeThrough : {false, true}) {
        FigureView v;
        BuildFigure(v.Doc(), seeThrough);
        v.Paint();
        wxCommandEvent event;
        v.View().OnPrintPreview(event);
        wxPreviewFrame* frame = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* f = dynamic_cast<wxPreviewFrame*>(window))
                frame = f;
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetTitle(), "Print Preview");
        EXPECT_EQ(frame->GetParent(), &v.Canvas());
        wxPrintPreviewBase* preview = nullptr;
        for (wxWindow* child : frame->GetChildren())
            if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
                preview = bar->GetPrintPreview();
        ASSERT_NE(preview, nullptr);
        auto* shown = dynamic_cast<vxDrawView::Printout*>(preview->GetPrintout());
        auto* printing = dynamic_cast<vxDrawView::Printout*>(preview->GetPrintoutForPrinting());
        ASSERT_TRUE(shown && printing);
        EXPECT_EQ(shown->GetRenderMode(), 0);
        EXPECT_EQ(printing->GetRenderMode(), seeThrough ? 1 : 2);
        // The preview window as the user sees it: the page with the figure on it.
        const wxImage window = ReadBackWindow(frame);
        FigureView::Save(window, seeThrough ? "preview_transparent" : "preview_plain");
        int red = 0;
        for (int y = 0; y < window.GetHeight(); ++y)
            for (int x = 0; x < window.GetWidth(); ++x)
                red += Near(window, x, y, kRed, 80);
        EXPECT_GT(red, 20) << "the segment shows on the previewed page";
        // Zooming in the preview, and closing it, make the next paint render the grid tile again.
        v.View().gridTileStale = false;
        preview->SetZoom(150);
        EXPECT_TRUE(v.View().gridTileStale);
        v.View().gridTileStale = false;
        frame->Destroy();
        wxTheApp->ProcessIdle();
        EXPECT_TRUE(v.View().gridTileStale);
    }
}
