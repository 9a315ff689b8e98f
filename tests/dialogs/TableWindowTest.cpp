// The table grid against closed forms computed here in doubles, its edge
// rows and special cells, its copies checked by real tools (xmllint reads
// the HTML, the text splits back into the cells), and the table box drawn
// in the figure against its own table window, compared by ImageMagick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/tokenzr.h>

#include "PlotTestSupport.h"
#include "dialogs/vxTableWindow.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "operations/vxExpressionUtilities.h"
#include "items/vxTableBox.h"
#include "toolkit/WxText.h"
#include "view/ViewCommandsTestSupport.h"
#include "view/ViewTestSupport.h"
#include "view/core/vxDrawView.h"

namespace {

// Builds small tables of a variable and its measurements, shows them in a real grid window and
// compares the cell texts with values worked out independently. Most tests follow one path:
// TableOf fills a shared vxTableData, GridWindow puts a vxTableGrid over it in a shown frame, and
// the cells are then read back as text. The later tests send the grid's copied HTML and text
// through other parsers, and compare pictures of a table box in a figure with the same table in a
// window. The table and the grid share one data object, so a test can change the record and hand
// it over again.
std::shared_ptr<vxTableData> TableOf(std::initializer_list<std::pair<std::u16string, std::u16string>> columns,
                                     double start, double end, int rows)
{
    auto data = std::make_shared<vxTableData>();
    data->variable = u"t";
    data->minimum = start;
    data->maximum = end;
    data->rows = rows;
    for (const auto& [name, text] : columns)
        data->AddOutput(Measurement(name, text));
    return data;
}

// The frame is made on the heap and ended with Destroy, as wxWidgets top-level windows need. The
// grid is its child and goes with it, so nothing here deletes the grid.
struct GridWindow {
    explicit GridWindow(const std::shared_ptr<vxTableData>& data)
        : frame(new wxFrame(nullptr, wxID_ANY, "table", wxPoint(30, 30), wxSize(500, 400))),
          grid(new vxTableGrid(data, frame))
    {
        frame->Show();
    }
    ~GridWindow() { frame->Destroy(); }
    // Members are initialised in the order they are declared, so frame must stay above grid, whose
    // constructor takes the frame as its parent.
    wxFrame* frame;
    vxTableGrid* grid;
};

std::string Cell(const vxTableGrid& grid, int r, int c) { return grid.GetCellValue(r, c).ToStdString(); }

// Writes a number with six decimals, the form the cells are expected to have: 0.5 becomes
// "0.500000". The buffer is ample for the values used here; snprintf would cut a longer text off
// at 63 characters.
std::string Fixed(double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", x);
    return text;
}

}  // namespace

TEST(TableGrid, EveryCellIsTheClosedFormAtItsRowsValue)
{
    // The seed is new on each run and goes into the trace below, so a failing table can be built
    // again from the message.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> bound(-3, 3);
    for (const int rows : {2, 7, 31}) {
        // The two bounds are drawn independently, so start may lie above end and the rows then run
        // downwards.
        double start = bound(random), end = bound(random);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", rows " << rows << ", " << start << " to " << end);
        auto data = TableOf({}, start, end, rows);
        for (const ClosedForm& form : kClosedForms)
            data->AddOutput(Measurement(ToU16String(wxString(form.what)), form.text));
        GridWindow w(data);
        ASSERT_EQ(w.grid->GetNumberRows(), rows);
        ASSERT_EQ(w.grid->GetNumberCols(), 4);
        EXPECT_EQ(w.grid->GetColLabelValue(0), "t");
        EXPECT_EQ(w.grid->GetColLabelValue(2), "angle");
        for (int r = 0; r < rows; ++r) {
            // The rows divide the range evenly with both ends included: 7 rows from -3 to 3 give a
            // step of 1, and row 2 stands at -3 + 2 * 6 / 6 = -1. The divisor is never zero
            // because the smallest row count here is 2.
            const double x = start + r * (end - start) / (rows - 1);
            EXPECT_EQ(Cell(*w.grid, r, 0), Fixed(x));
            // Column 0 holds the variable, so closed form c is found in column c + 1.
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(Cell(*w.grid, r, c + 1), Fixed(kClosedForms[c].f(x))) << kClosedForms[c].what << " row " << r;
        }
    }
}

TEST(TableGrid, CellsFollowTheVariablesHandedOver)
{
    // t*s + s at s = 2, then s = -0.5.
    auto data = TableOf({{u"m", u"t*s + s"}}, 0, 4, 5);
    GridWindow w(data);
    for (const double s : {2.0, -0.5}) {
        SymVariableArray values;
        values.Append(SCName::ConstructText(u"s"), SymScalar::ConstructVariableText(u"s", SCReal(s)), 0);
        // The table's own variable is handed over too, with the value 1. The rows must still use
        // their own t: if this 1 replaced it, every cell would be 2s, which is 4 at s = 2.
        values.Append(SCName::ConstructText(u"t"), SymScalar::ConstructVariableText(u"t", SCReal(1.0)), 0);
        ASSERT_TRUE(w.grid->UsesVariable(values));
        // The range 0 to 4 in 5 rows makes t equal to the row number. Row 3 therefore reads 3 * 2
        // + 2 = 8 for s = 2, and 3 * -0.5 - 0.5 = -2 for s = -0.5.
        w.grid->UpdateVariableValues(values);
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(Cell(*w.grid, r, 1), Fixed(r * s + s)) << "s " << s << " row " << r;
    }
    // Neither a variable that the measurement does not mention nor an empty array counts as used.
    SymVariableArray other;
    other.Append(SCName::ConstructText(u"q"), SymScalar::ConstructVariableText(u"q", SCReal(1.0)), 0);
    EXPECT_FALSE(w.grid->UsesVariable(other));
    EXPECT_FALSE(w.grid->UsesVariable(SymVariableArray()));
}

TEST(TableGrid, AFullTableRefillsWithOneEvaluationPerCell)
{
    auto data = TableOf({{u"a", u"sqrt(t^2 + t^4)"}, {u"b", u"arctan(t)"}}, -1, 1, 5000);
    GridWindow w(data);
    const std::int64_t before = w.grid->GetEvaluationCount();
    // Two measurement columns of 5000 rows, filled twice, make 20000. The variable's column adds
    // nothing to the count, and one more fill during construction would change this number.
    EXPECT_EQ(before, 2 * 5000 * 2) << "filled once in construction and once by the style";
    w.grid->Refill();
    EXPECT_EQ(w.grid->GetEvaluationCount() - before, 2 * 5000);
    // The last row must land on the end of the range: -1 + 4999 * 2 / 4999 = 1.
    EXPECT_EQ(Cell(*w.grid, 4999, 0), "1.000000");
}

TEST(TableGrid, EdgeRowsAndSpecialCells)
{
    struct Case {
        const char* what;
        std::u16string text;
        double start, end;
        int rows;
        std::vector<std::string> column0, column1;
    };
    // The infinity sign is outside ASCII, so this test converts both sides as UTF-8 explicitly
    // instead of using Cell, whose conversion depends on the locale.
    const std::string infinity = wxString(wxUniChar(0x221E)).ToStdString(wxConvUTF8);
    // In the poles case the step is 2 / 2 = 1, so the middle row is t = 0 and 1/t shows the
    // infinity sign there. With a single row there is no interval to divide by, and the row stands
    // at the start, 2.5, whatever the end is.
    const Case cases[] = {
        {"one row at the start, step 0", u"t", 2.5, 9, 1, {"2.500000"}, {"2.500000"}},
        {"no rows", u"t", 0, 1, 0, {}, {}},
        {"six decimals", u"t/2", 0, 1, 2, {"0.000000", "1.000000"}, {"0.000000", "0.500000"}},
        {"start equal to end", u"t^2", 3, 3, 3, {"3.000000", "3.000000", "3.000000"},
         {"9.000000", "9.000000", "9.000000"}},
        {"poles", u"1/t", -1, 1, 3, {"-1.000000", "0.000000", "1.000000"}, {"-1.000000", infinity, "1.000000"}},
        {"negative pole", u"-1/t^2", 0, 1, 2, {"0.000000", "1.000000"}, {"-" + infinity, "-1.000000"}},
        {"undefined", u"sqrt(t)", -1, 1, 2, {"-1.000000", "1.000000"}, {"Indeterminate", "1.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridWindow w(TableOf({{u"m", c.text}}, c.start, c.end, c.rows));
        // The row count is asserted before the loop, which indexes the expected columns by row.
        ASSERT_EQ(w.grid->GetNumberRows(), c.rows);
        EXPECT_EQ(w.grid->GetNumberCols(), 2);
        EXPECT_EQ(w.grid->GetColLabelValue(1), "m");
        for (int r = 0; r < c.rows; ++r) {
            EXPECT_EQ(w.grid->GetCellValue(r, 0).ToStdString(wxConvUTF8), c.column0[r]);
            EXPECT_EQ(w.grid->GetCellValue(r, 1).ToStdString(wxConvUTF8), c.column1[r]);
        }
    }
    // A point is no scalar: its column has a heading and empty cells, and
    // without a scalar column the variable's column stays empty too.
    auto data = TableOf({}, 0, 1, 3);
    // The measurement is first built from a plain "0" to get a complete result with a name; only
    // its value is then replaced by the point (1, 2).
    vxResult point = Measurement(u"p", u"0");
    point.first = vxValue::ConstructExpression(
        MakePointExpression(SymExpression(SymScalar::ConstructInt(1)), SymExpression(SymScalar::ConstructInt(2))), 0);
    data->AddOutput(point);
    GridWindow w(data);
    EXPECT_EQ(w.grid->GetColLabelValue(1), "p");
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(w.grid->GetCellValue(r, 0), "");
        EXPECT_EQ(w.grid->GetCellValue(r, 1), "");
    }
}

TEST(TableGrid, RowLabelsFollowTheRowCountsDigitsOrAreHidden)
{
    auto few = TableOf({{u"m", u"t"}}, 0, 1, 5);
    auto many = TableOf({{u"m", u"t"}}, 0, 1, 5000);
    GridWindow a(few), b(many);
    EXPECT_GT(a.grid->GetRowLabelSize(), 0);
    EXPECT_GT(b.grid->GetRowLabelSize(), a.grid->GetRowLabelSize());
    int expected = 0;
    const wxFont font = b.grid->GetLabelFont();
    // The width is measured with the label font passed explicitly, since the grid's own font may
    // differ. The text is the largest row number with a space on either side.
    b.grid->GetTextExtent(" 5000 ", &expected, nullptr, nullptr, nullptr, &font);
    EXPECT_EQ(b.grid->GetRowLabelSize(), expected);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    // This changes the record that the grid already shows; SetData hands it over again before the
    // label width is read.
    many->style.showLabels = false;
    b.grid->SetData(many);
    EXPECT_EQ(b.grid->GetRowLabelSize(), 0);
}

TEST(TableData, TitlesAreGeneratedUnlessTheStyleHasOne)
{
    auto data = TableOf({{u"d1", u"t"}, {u"d2", u"t"}}, 0, 1, 2);
    EXPECT_EQ(data->GetTitle(), u"Table of d1, d2 vs t");
    data->style.title = u"Speeds";
    EXPECT_EQ(data->GetTitle(), u"Speeds");
    // With no outputs the title names the variable alone, without the "vs" part.
    EXPECT_EQ(TableOf({}, 0, 1, 2)->GetTitle(), u"Table of t");
    // Reset empties the entries and the sizes; the variable and the style stay.
    data->columnWidths[1] = 99;
    data->Reset();
    EXPECT_EQ(data->GetOutputCount(), 0);
    EXPECT_TRUE(data->columnWidths.empty());
    EXPECT_EQ(data->rows, 0);
    EXPECT_EQ(data->variable, u"t");
    EXPECT_EQ(data->GetTitle(), u"Speeds");
}

// ---- the copies, read by outside tools ----

TEST(TableCopies, HtmlIsAcceptedByXmllintAndTextSplitsBackIntoTheCells)
{
    // The names contain characters that have a meaning in HTML, so a heading written without
    // escaping would break the markup or lose text.
    auto data = TableOf({{u"a<b", u"t"}, {u"c&\"d'", u"t^2"}}, 0, 2, 3);
    GridWindow w(data);
    // Both copies below are taken from the selection, so everything must be selected first.
    w.grid->SelectAll();
    const wxString html = w.grid->GetSelectionAsHtml();
    const std::string path = testing::TempDir() + "table_copy.html";
    std::ofstream(path) << html.ToStdString(wxConvUTF8);
    EXPECT_EQ(std::system(("xmllint --html --noout " + path).c_str()), 0) << html;
    // xmllint's own reading of the cells gives them back.
    const std::string cells = testing::TempDir() + "table_cells.txt";
    // The query collects the text of the data and heading cells. Its output is still serialised
    // markup, which is why the names below are expected with &lt; and &amp; but with plain quotes.
    ASSERT_EQ(std::system(("xmllint --html --xpath '//td/text()|//th/text()' " + path + " > " + cells).c_str()), 0);
    std::ifstream in(cells);
    const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* expected : {"t", "a&lt;b", "c&amp;\"d'", "2.000000", "4.000000"})
        EXPECT_NE(read.find(expected), std::string::npos) << expected << " in " << read;

    // The argument false leaves the heading line out, so 3 rows give 3 lines. The tokenizer keeps
    // empty tokens, so a stray newline at the end would show up as a fourth line.
    const wxArrayString lines = wxStringTokenize(w.grid->GetSelectionAsText(false), "\n", wxTOKEN_RET_EMPTY_ALL);
    ASSERT_EQ(lines.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        // Tabs separate the cells; the last line reads 2.000000, 2.000000 and 4.000000, for t, t
        // and t^2 at t = 2.
        const wxArrayString fields = wxStringTokenize(lines[r], "\t", wxTOKEN_RET_EMPTY_ALL);
        ASSERT_EQ(fields.size(), 3u);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(fields[c], w.grid->GetCellValue(r, c));
    }
}

// ---- in the figure ----

TEST(TableBoxInTheFigure, DrawsTheSameCellsAsItsTableWindow)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    // The first row is t = 0, where 1/t is infinite, so the picture comparison covers a special
    // cell as well as plain numbers.
    auto data = TableOf({{u"a", u"t^2"}, {u"b", u"1/t"}}, 0, 2, 4);
    const wxRect2DDouble rect(20, 80, 75, 40);
    auto box = std::make_shared<vxTableBox>(rect, data);
    // The box must hold the same grid class as the window, or comparing the two pictures pixel by
    // pixel would mean nothing.
    ASSERT_NE(dynamic_cast<vxTableGrid*>(box->GetTable().get()), nullptr);
    {
        vxDocUndo undo(doc, "Add Table");
        doc->AddItem(box);
        undo.Commit();
    }
    vxDrawView* view = harness.ViewOf(doc);
    // At device scale 1 the box draws the grid at its own sizes and fonts.
    view->GetTransform()->SetZoomState({SCReal(1.0), s_vector()});
    ASSERT_DOUBLE_EQ(view->GetTransform()->GetDeviceScale().value, 1.0);
    view->OnUpdate(nullptr, nullptr);
    ViewHarness::Settle();
    const wxImage figure = ReadBackCanvas(view->GetCanvas());
    SavePicture(figure, "table_box_in_figure");
    // The box's contents stand 2 pixels inside its rectangle.
    wxRect area = view->GetTransform()->LogicalRectToDevice(rect);
    area.Deflate(2);
    ASSERT_GT(area.width, 100);
    ASSERT_TRUE(wxRect(0, 0, figure.GetWidth(), figure.GetHeight()).Contains(area))
        << area.x << " " << area.y << " " << area.width << " " << area.height;

    // A table window of the record, of the same size, as the screen shows it.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "table", wxPoint(40, 40), wxDefaultSize);
    auto* grid = new vxTableGrid(data, frame);
    // A frame with one child stretches it over its client area, so this gives the grid the size of
    // the box's contents.
    frame->SetClientSize(area.GetSize());
    frame->Show();
    ViewHarness::Settle();
    // The pixels are read while the frame is still shown; Destroy comes after.
    const wxImage window = ReadBackWindow(grid);
    SavePicture(window, "table_window_grid");
    frame->Destroy();

    // ImageMagick counts the differing pixels; the best of the offsets
    // around the computed place counts (rounding of the box's rectangle).
    const std::string dir = testing::TempDir() + "table_box_compare/";
    std::filesystem::create_directories(dir);
    // Two pixels are left off each side, which gives room to shift the crop. Offsets from -2 to 2
    // start it 0 to 4 pixels into the area, so it stays within the area already checked to lie
    // inside the figure.
    const wxSize inner = area.GetSize() - wxSize(4, 4);
    window.GetSubImage(wxRect(wxPoint(2, 2), inner)).SaveFile(dir + "window.png", wxBITMAP_TYPE_PNG);
    double best = -1;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const wxRect r(area.GetPosition() + wxPoint(2 + dx, 2 + dy), inner);
            figure.GetSubImage(r).SaveFile(dir + "box.png", wxBITMAP_TYPE_PNG);
            const std::string count = dir + "count.txt";
            // ImageMagick prints the metric on the error stream, hence the redirection of stream
            // 2, and null: discards the difference image. The fuzz lets slightly different colours
            // count as equal. The exit status is not used, as compare also returns nonzero for
            // images that merely differ.
            std::system(("compare -metric AE -fuzz 15% " + dir + "box.png " + dir + "window.png null: 2> " + count)
                            .c_str());
            std::ifstream in(count);
            double ae = -1;
            // A count that cannot be read is skipped, and best stays -1 if none could be read,
            // which the assertion below reports.
            if (in >> ae && (best < 0 || ae < best))
                best = ae;
        }
    ASSERT_GE(best, 0) << "ImageMagick compared nothing";
    // The limit is a share of the area: a crop of 20000 pixels may differ in fewer than 200.
    EXPECT_LT(best / (inner.x * inner.y), 0.01) << best << " differing pixels";
}
