// Boxes drawn into the figure (with a display): a table drawn at the view's
// scale is scaled for that draw only and keeps the renderer's alpha on its
// colours; a plot is drawn with the box's scale as its font scale.
#include <gtest/gtest.h>

#include <map>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"

namespace {

// A table grid of the given sizes that records what it looked like when it
// was drawn, and how its batches nested.
class RecordingTable : public vxTable {
public:
    // Holds the sizes that scaling touches in one value, so a single comparison covers fonts,
    // labels, columns and rows together.
    struct Look {
        int labelPoints = 0, cellPoints = 0, rowLabelWidth = 0, columnLabelHeight = 0;
        std::vector<int> widths, heights;
        // The vectors compare by length and then by element, so a lost or added column also counts
        // as a difference.
        bool operator==(const Look&) const = default;
    };

    RecordingTable(std::shared_ptr<vxTableData> tableData, const Look& look) : data(std::move(tableData))
    {
        labelFont = wxFont(wxFontInfo(look.labelPoints));
        cellFont = wxFont(wxFontInfo(look.cellPoints));
        rowLabelWidth = look.rowLabelWidth;
        columnLabelHeight = look.columnLabelHeight;
        widths = look.widths;
        heights = look.heights;
        // Fills entries 0 to 4, since GetColour uses at() and throws for a colour that was never
        // set. Without an explicit alpha a wxColour is opaque, so an alpha of 128 seen later must
        // come from the draw.
        for (int i = 0; i < 5; ++i)
            colours[static_cast<Colour>(i)] = wxColour(10 * i, 20 * i, 30 * i);
    }
    // Reads the live fields, so the same call gives the scaled sizes inside DrawGrid and the
    // restored ones after the draw.
    Look Current() const
    {
        return {labelFont.GetPointSize(), cellFont.GetPointSize(), rowLabelWidth, columnLabelHeight, widths, heights};
    }

    bool UsesVariables(const SymVariableArray& variables) const override
    {
        return vxHasVariableNamed(variables, data->variable);
    }
    void UpdateVariables(const SymVariableArray&) override {}
    void UpdateResult(const vxResult&) override {}
    void RenameResult(const std::u16string& oldName, const std::u16string& newName) override
    {
        // There is no early exit: if two results share the old name, both are renamed.
        for (vxResult& result : data->results)
            if (result.GetName().GetText() == oldName)
                result.name = SCName::ConstructText(newName);
    }
    std::shared_ptr<vxTableData> GetTableData() const override { return data; }
    wxString GetText() const override { return "x\t1\n"; }
    wxColour GetColour(Colour which) const override { return colours.at(which); }
    void SetColour(Colour which, const wxColour& colour) override { colours[which] = colour; }
    wxFont GetLabelFont() const override { return labelFont; }
    void SetLabelFont(const wxFont& font) override { labelFont = font; }
    wxFont GetDefaultCellFont() const override { return cellFont; }
    void SetDefaultCellFont(const wxFont& font) override { cellFont = font; }
    int GetRowLabelWidth() const override { return rowLabelWidth; }
    void SetRowLabelWidth(int width) override { rowLabelWidth = width; }
    int GetColumnLabelHeight() const override { return columnLabelHeight; }
    void SetColumnLabelHeight(int height) override { columnLabelHeight = height; }
    int GetColumnCount() const override { return static_cast<int>(widths.size()); }
    // A negative index turns into a huge std::size_t, so at() throws instead of reading outside
    // the vector.
    int GetColumnWidth(int column) const override { return widths.at(static_cast<std::size_t>(column)); }
    void SetColumnWidth(int column, int width) override { widths.at(static_cast<std::size_t>(column)) = width; }
    int GetRowCount() const override { return static_cast<int>(heights.size()); }
    int GetRowHeight(int row) const override { return heights.at(static_cast<std::size_t>(row)); }
    void SetRowHeight(int row, int height) override { heights.at(static_cast<std::size_t>(row)) = height; }
    // A counter rather than a flag, so nested batches add up and an unmatched BeginBatch leaves it
    // above zero.
    void BeginBatch() override { ++batchDepth; }
    void EndBatch() override { --batchDepth; }
    // Paints nothing. The snapshot has to be taken here, because the scaled sizes are expected to
    // be gone once the box's Draw returns.
    void DrawGrid(wxDC&, const wxRect&) override
    {
        drawn.push_back(Current());
        // Stays set once true, so a later draw outside a batch cannot hide an earlier one inside.
        drawnInBatch = drawnInBatch || batchDepth != 0;
    }

    std::shared_ptr<vxTableData> data;
    wxFont labelFont, cellFont;
    int rowLabelWidth = 0, columnLabelHeight = 0;
    std::vector<int> widths, heights;
    std::map<Colour, wxColour> colours;
    int batchDepth = 0;
    bool drawnInBatch = false;
    std::vector<Look> drawn;
};

// The table maker of these tests, restored afterwards.
struct TableMakerScope {
    explicit TableMakerScope(RecordingTable::Look look)
    {
        // The look is captured by copy, so tables made later do not depend on the lifetime of the
        // constructor's argument.
        vxTable::SetMaker([look](const std::shared_ptr<vxTableData>& data) {
            return std::make_shared<RecordingTable>(data, look);
        });
    }
    // Runs also when an ASSERT returns early from the test, so the maker does not reach the tests
    // that follow.
    ~TableMakerScope() { vxTable::SetMaker(nullptr); }
};

TEST(TableBoxes, DrawnAtAScaleTheGridIsScaledForThatDrawOnly)
{
    const RecordingTable::Look look{10, 9, 41, 23, {50, 61, 7}, {20, 21}};
    struct Case {
        double scale;
        RecordingTable::Look drawn;
    };
    // The odd sizes tell truncation from rounding at 0.5: 9 gives 4.5 and becomes 4, 41 becomes
    // 20, 23 becomes 11 and 7 becomes 3.
    const Case cases[] = {
        {2.0, {20, 18, 82, 46, {100, 122, 14}, {40, 42}}},
        {0.5, {5, 4, 20, 11, {25, 30, 3}, {10, 10}}},  // halves truncated
        {1.0, look},
    };
    // Must be in place before a box is built, as the box's table is cast to RecordingTable below.
    TableMakerScope maker(look);
    wxBitmap bitmap(40, 30);
    wxMemoryDC dc(bitmap);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        vxTableBox box(wxRect2DDouble(0, 0, 100, 50), std::make_shared<vxTableData>());
        EXPECT_EQ(box.GetScale(), 1.0);
        auto& grid = dynamic_cast<RecordingTable&>(*box.GetTable());
        box.SetScale(c.scale);
        box.Draw(dc, wxRect(0, 0, 40, 30), 128);
        ASSERT_EQ(grid.drawn.size(), 1u);
        EXPECT_EQ(grid.drawn[0], c.drawn);
        // The sizes may be changed in a batch, but it has to be closed before the grid is drawn;
        // the depth of 0 then shows that begins and ends balance.
        EXPECT_FALSE(grid.drawnInBatch);
        EXPECT_EQ(grid.batchDepth, 0);
        // Scaling back would not pass: 41 halved is 20, and doubled again only 40. The sizes have
        // to be remembered and put back.
        EXPECT_EQ(grid.Current(), look);
        // The colours keep the alpha given, with their own channels.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(grid.GetColour(static_cast<vxTable::Colour>(i)), wxColour(10 * i, 20 * i, 30 * i, 128));
    }
    vxTableBox box(wxRect2DDouble(0, 0, 1, 1), nullptr);
    EXPECT_EQ(box.GetDisplayKind(), 31);
    EXPECT_EQ(box.GetTypeName(), "table");
    EXPECT_EQ(box.GetText(), "x\t1\n");
}

// A plot that records the font scales it was drawn with.
class ScalesPlot : public vxPlot {
public:
    bool UsesVariables(const SymVariableArray&) const override { return false; }
    void UpdateVariables(const SymVariableArray&) override {}
    void UpdateResult(const vxResult&) override {}
    bool CheckResults() override { return false; }
    void RenameResult(const std::u16string&, const std::u16string&) override {}
    void RemoveResult(const vxResult&) override {}
    std::shared_ptr<vxPlotData> GetPlotData() const override { return data; }
    void SetPlotData(const std::shared_ptr<vxPlotData>& plotData) override { data = plotData; }
    void Draw(wxDC&, const wxRect& area, double fontScale) override
    {
        scales.push_back(fontScale);
        areas.push_back(area);
    }
    std::shared_ptr<vxPlotData> data;
    std::vector<double> scales;
    std::vector<wxRect> areas;
};

TEST(PlotBoxes, AreDrawnWithTheirScaleAsTheFontScale)
{
    vxPlot::SetMaker([](const std::shared_ptr<vxPlotData>& data, const wxSize&) {
        auto plot = std::make_shared<ScalesPlot>();
        plot->data = data;
        return plot;
    });
    vxPlotBox box(wxRect2DDouble(0, 0, 10, 10), std::make_shared<vxPlotData>(), wxSize(10, 10));
    // The box already holds its plot, so the maker can go at once; the bare box further down is
    // built with none set.
    vxPlot::SetMaker(nullptr);
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    // Drawn before SetScale, so the first recorded font scale is the default of 1.0.
    box.Draw(dc, wxRect(0, 0, 10, 10));
    box.SetScale(2.5);
    box.Draw(dc, wxRect(1, 2, 3, 4));
    const auto& plot = dynamic_cast<ScalesPlot&>(*box.GetPlot());
    EXPECT_EQ(plot.scales, (std::vector<double>{1.0, 2.5}));
    EXPECT_EQ(plot.areas.back(), wxRect(1, 2, 3, 4));
    // Without a plot window nothing is drawn.
    vxPlotBox bare(wxRect2DDouble(0, 0, 10, 10), nullptr, wxSize(10, 10));
    bare.Draw(dc, wxRect(0, 0, 10, 10));
    EXPECT_FALSE(bare.GetPlot());
}

} // namespace
