// The printed page and the printing commands: the three render modes drawn
// onto memory contexts at printer and preview scales, the page setup
// command's answer, a real print through GTK's print-to-file read back by
// Ghostscript, and the print preview's printouts and redrawing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/print.h>

#include "../FigureViewSupport.h"
#include "ExportTestSupport.h"
#include "GtkPrintDriver.h"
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
        // GTK's print-to-file printer, chosen in the settings the dialog starts from.
        ASSERT_TRUE(ChoosePrintToFile(v.Doc().GetPageSetupData().GetPrintData(), pdf));
        const PrintDialogAnswer answer;
        wxCommandEvent event;
        v.View().OnPrint(event);
        ASSERT_TRUE(answer.Answered()) << "GTK offered no print-to-file printer";
        // The file printer writes as the events run.
        std::string bytes;
        for (int i = 0; i < 250 && bytes.find("%%EOF") == std::string::npos; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(20);
            bytes = ReadBytes(pdf);
        }
        ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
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
