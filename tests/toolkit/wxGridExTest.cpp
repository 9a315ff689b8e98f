// The program's grid: selection as text and HTML (checked by xmllint and by
// reading the clipboard back), strip pagination, and printed pages written
// through the PostScript context and rendered by Ghostscript.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include "toolkit/PostScriptFontMetrics.h"
#include "toolkit/ToolkitTestSupport.h"
#include "toolkit/wxGridEx.h"
#include "toolkit/wxPostScriptDCEx.h"
#include "toolkit/wxPrintPreviewEx.h"

namespace {

class wxGridExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "grid");
        m_grid = new wxGridEx(m_frame, wxID_ANY);
    }
    void TearDown() override { m_frame->Destroy(); }

    void Fill(int rows, int cols)
    {
        m_grid->CreateGrid(rows, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                m_grid->SetCellValue(r, c, wxString::Format("c%dr%d", c, r));
    }

    wxFrame* m_frame = nullptr;
    wxGridEx* m_grid = nullptr;
};

wxString ClipboardText()
{
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

TEST_F(wxGridExTest, SelectionAsTextHasOneLinePerRowWithSelectedCells)
{
    Fill(2, 3);
    m_grid->SelectBlock(0, 1, 0, 1);
    m_grid->SelectBlock(1, 2, 1, 2, true);
    EXPECT_EQ(m_grid->GetSelectionAsText(false), "c1r0\nc2r1");
    EXPECT_EQ(m_grid->GetSelectionAsText(true), "c0r0\tc1r0\tc2r0\nc0r1\tc1r1\tc2r1");
    m_grid->CopySelectionToClipboard();
    EXPECT_EQ(ClipboardText(), "c1r0\nc2r1");
}

TEST_F(wxGridExTest, SelectionAsHtmlIsEscapedAndAccepted)
{
    Fill(2, 3);
    m_grid->SetColLabelValue(1, "");
    m_grid->SetColLabelValue(2, "x<y & \"z\"");
    m_grid->SetCellValue(1, 2, "</td><script>");
    EXPECT_EQ(m_grid->GetSelectionAsHtml(), "");
    m_grid->SelectBlock(1, 2, 1, 2);
    const wxString html = m_grid->GetSelectionAsHtml();
    EXPECT_EQ(html,
              "<html>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\">\n<tr>\n"
              "<th align=\"center\" valign=\"bottom\">A</th>\n"
              "<th align=\"center\" valign=\"bottom\">&nbsp;</th>\n"
              "<th align=\"center\" valign=\"bottom\">x&lt;y &amp; &quot;z&quot;</th>\n</tr>\n"
              "<tr>\n<td align=\"left\" valign=\"center\">&lt;/td&gt;&lt;script&gt;</td>\n</tr>\n"
              "</table>\n</body>\n</html>\n");
    m_grid->CopySelectionAsHtmlToClipboard();
    const wxString copied = ClipboardText();
    EXPECT_EQ(copied, html);
    TempFolder folder;
    WriteBytes(folder.File("t.html"), std::string(copied.utf8_str()));
    EXPECT_EQ(RunCommand("xmllint --html --noout '" + folder.File("t.html") + "' 2>&1; echo $?"), "0\n");
}

TEST(wxGridPrintoutStripsTest, StripsBreakBeforeTheItemThatFillsThePage)
{
    struct Case {
        int label;
        std::vector<int> sizes;
        int page;
        std::vector<int> breaks;
    };
    const Case cases[] = {
        {50, std::vector<int>(10, 100), 460, {0, 4, 8}},
        {50, std::vector<int>(10, 100), 450, {0, 3, 6, 9}},  // exactly full is not below the page
        {50, {100, 500, 100}, 300, {0, 1, 2}},              // too wide alone: a strip of its own
        {50, {500}, 300, {0}},
        {50, {100, 100, 400, 400}, 300, {0, 2, 3}},
        {50, {}, 300, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxGridPrintout::StripBreaks(c.label, c.sizes, c.page), c.breaks) << c.page;
}

TEST_F(wxGridExTest, PagesRunAcrossColumnStripsFirst)
{
    SetPostScriptMetricsFolder(PL_TEST_AFM_DIR);
    Fill(10, 10);
    m_grid->SetRowLabelSize(50);
    m_grid->SetColLabelSize(30);
    for (int i = 0; i < 10; ++i) {
        m_grid->SetColSize(i, 100);
        m_grid->SetRowSize(i, 100);
    }
    TempFolder folder;
    auto printPage = [&](int page) {
        const std::string file = folder.File("page" + std::to_string(page) + ".ps");
        wxPrintData data;
        data.SetFilename(file);
        data.SetPaperId(wxPAPER_A4);
        wxPostScriptDCEx dc(data);
        wxGridPrintout printout(m_grid, "wxGridPrintout");
        printout.SetDC(&dc);
        printout.SetPPIScreen(72, 72);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(dc.GetSize().x, dc.GetSize().y);
        printout.OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        EXPECT_EQ(printout.ColumnBreaks(), (std::vector<int>{0, 4, 8}));
        EXPECT_EQ(printout.RowBreaks(), (std::vector<int>{0, 7}));
        EXPECT_EQ(maxPage, 6);
        EXPECT_TRUE(dc.StartDoc("grid"));
        dc.StartPage();
        EXPECT_TRUE(printout.PrintPage(dc, page));
        dc.EndPage();
        dc.EndDoc();
        const std::string log = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + file + "' 2>&1");
        EXPECT_EQ(log.find("Error"), std::string::npos) << log;
        // PL_TEST_KEEP names a folder that keeps the pages for a look.
        if (const char* keep = std::getenv("PL_TEST_KEEP"))
            RunCommand("cp '" + file + "' '" + keep + "/' 2>&1");
        return ReadBytes(file);
    };
    const std::string page2 = printPage(2);
    for (const char* shown : {"(E ) show", "(H ) show", "(c4r0 ) show", "(c7r6 ) show", "(1 ) show"})
        EXPECT_NE(page2.find(shown), std::string::npos) << shown;
    for (const char* hidden : {"(D ) show", "(I ) show", "(c4r7 ", "(c3r0 "})
        EXPECT_EQ(page2.find(hidden), std::string::npos) << hidden;
    const std::string page4 = printPage(4);
    for (const char* shown : {"(A ) show", "(D ) show", "(8 ) show", "(10 ) show", "(c0r7 ) show", "(c3r9 ) show"})
        EXPECT_NE(page4.find(shown), std::string::npos) << shown;
    for (const char* hidden : {"(E ) show", "(7 ) show", "(c0r6 "})
        EXPECT_EQ(page4.find(hidden), std::string::npos) << hidden;
}

TEST_F(wxGridExTest, TextBoxWrapsAtBlanksKeepingEmptyLines)
{
    Fill(1, 1);
    wxClientDC dc(m_grid);
    const int w = dc.GetTextExtent("word ").x;
    const std::vector<wxString> pieces = WrapGridText(dc, "word word\n\nword\r\n", w + 1);
    EXPECT_EQ(pieces, (std::vector<wxString>{"word ", "word ", "", "word "}));
    EXPECT_EQ(WrapGridText(dc, "enormousword", 5), (std::vector<wxString>{"", "enormousword "}));
}

TEST_F(wxGridExTest, GridAreaDrawsLabelsAndCells)
{
    Fill(3, 3);
    m_frame->SetClientSize(400, 300);
    m_grid->SetCellBackgroundColour(0, 0, *wxRED);
    wxBitmap bitmap(300, 200);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        m_grid->DrawGridArea(dc, wxRect(0, 0, 300, 200));
    }
    const wxImage image = bitmap.ConvertToImage();
    const int x = m_grid->GetRowLabelSize() + 5;
    const int y = m_grid->GetColLabelSize() + 3;
    EXPECT_EQ(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), *wxRED);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    EXPECT_EQ(wxColour(image.GetRed(3, y + 30), image.GetGreen(3, y + 30), image.GetBlue(3, y + 30)), face);
    // The first column's heading and the first row's label are drawn too.
    const auto hasText = [&](const wxRect& r) {
        for (int py = r.y; py < r.GetBottom(); ++py)
            for (int px = r.x; px < r.GetRight(); ++px)
                if (image.GetRed(px, py) < 100 && image.GetGreen(px, py) < 100)
                    return true;
        return false;
    };
    const int labelWidth = m_grid->GetRowLabelSize(), labelHeight = m_grid->GetColLabelSize();
    EXPECT_TRUE(hasText(wxRect(labelWidth + 3, 3, m_grid->GetColSize(0) - 6, labelHeight - 6)));
    EXPECT_TRUE(hasText(wxRect(3, labelHeight + 3, labelWidth - 6, m_grid->GetRowSize(0) - 6)));
}

}  // namespace

namespace {

class CountingView : public PrintPreviewViewHook {
public:
    void SetRecomputeFlag() override { ++flagged; }
    int flagged = 0;
};

// The preview of a printout tells its view to recompute after every zoom
// change and when it goes away.
TEST_F(wxGridExTest, PrintPreviewFlagsItsViewOnZoomAndDestruction)
{
    Fill(3, 3);
    CountingView view;
    wxPrintData data;
    auto* preview = new wxPrintPreviewEx(new wxGridPrintout(m_grid, "a"), new wxGridPrintout(m_grid, "b"), &data, &view);
    const int before = view.flagged;
    preview->SetZoom(150);
    EXPECT_EQ(view.flagged, before + 1);
    EXPECT_EQ(preview->GetZoom(), 150);
    delete preview;
    EXPECT_EQ(view.flagged, before + 2);
}

}  // namespace
