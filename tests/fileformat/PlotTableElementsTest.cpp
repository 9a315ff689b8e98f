// Plot and table boxes through the figure XML: layers and columns in
// order, only the sizes that differ from the defaults, the styles, and a
// round trip in which the boxes find their variable although the variables
// are read after them.
#include <gtest/gtest.h>

#include <regex>

#include "FigureTestSupport.h"
#include "operations/MechanicsTestSupport.h"
#include "engine/facade/FigureEngine.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "symbolic/nodes/SymScalarList.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxPlotBox.h"
#include "items/vxSpringDamperActuator.h"
#include "items/vxTableBox.h"

namespace {

std::vector<std::string> Elements(const std::u16string& text, const std::string& names)
{
    const std::string narrow = Narrow(text);
    const std::regex element("<(" + names + ")( [^>]*)?(/>|>[\\s\\S]*?</\\1>)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(narrow.begin(), narrow.end(), element); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// A bar with a velocity measure and a pin reaction: three named results to
// plot and tabulate, and a spring whose two variables the boxes use.
struct Figure {
    vxDoc doc;
    std::vector<std::u16string> names;

    Figure()
    {
        const vxItemShared a = Point(doc, 0, 0), b = Point(doc, 2, 0.5);
        const vxItemShared bar = Segment(doc, a, b);
        const vxItemShared motion =
            doc.AddVelocityAccelerationMeasure(bar, 1, nullptr, nullptr, nullptr, nullptr, false).lock();
        const vxItemShared pin = doc.AddPinReactionMeasure(b, bar, 1, nullptr, nullptr, false).lock();
        for (const vxItemShared& item : {motion, pin})
            for (int i = 0; i < item->GetResultCount(); ++i) {
                vxResult r;
                item->GetResultAt(r, i);
                names.push_back(r.name.GetText());
            }
        // A spring between the points: its constant and length are the
        // variables the boxes run over.
        vxSpringDamperActuatorParameters spring;
        spring.InitAll(doc.GetFigureEngine());
        spring.springPresent = true;
        EXPECT_FALSE(doc.AddSpringDamperActuator(a, b, spring).expired());
    }

    vxResult Result(const std::u16string& name) const
    {
        vxResult r;
        r.name = SCName::ConstructText(name);
        return r;
    }

    std::shared_ptr<vxPlotBox> AddPlot(const std::u16string& variable, const std::vector<std::u16string>& layers,
                                       double min, double max)
    {
        auto data = std::make_shared<vxPlotData>();
        data->variable = variable;
        for (const auto& n : layers)
            data->results.push_back(Result(n));
        data->minimum = min, data->maximum = max;
        data->scaleX = 2, data->panY = -3;
        data->boundaryX = 1, data->boundaryY = 2, data->boundaryWidth = 300, data->boundaryHeight = 200;
        auto box = std::make_shared<vxPlotBox>(wxRect2DDouble(10, 20, 300, 200), data, wxSize(300, 200));
        doc.AddItem(box);
        return box;
    }

    std::shared_ptr<vxTableBox> AddTable()
    {
        auto data = std::make_shared<vxTableData>();
        data->variable = u"L";
        for (const auto& n : names)
            data->results.push_back(Result(n));
        data->results.push_back(Result(names[0]));
        data->minimum = -1, data->maximum = 4, data->rows = 10, data->scrollX = 5, data->scrollY = 7;
        data->columnWidths = {{0, 80}, {1, 120}, {2, 80}, {3, 80}};
        data->rowHeights = {{3, 40}};
        auto box = std::make_shared<vxTableBox>(wxRect2DDouble(50, 60, 240, 250), data);
        doc.AddItem(box);
        return box;
    }
};

} // namespace

TEST(PlotTableElements, BoxesRoundTripWithTheirLayersColumnsAndVariables)
{
    Figure f;
    ASSERT_EQ(f.names.size(), 3u);
    f.AddPlot(u"k", f.names, 0, 5);
    f.AddPlot(u"L", {f.names[1]}, -2, 2);
    f.AddTable();
    const std::u16string first = SnapshotText(f.doc);

    const std::vector<std::string> plots = Elements(first, "plot"), tables = Elements(first, "table");
    ASSERT_EQ(plots.size(), 2u);
    ASSERT_EQ(tables.size(), 1u);
    // Three layers in order; no style of its own, no plot_properties.
    std::vector<std::string> layers;
    const std::regex layer(R"re(<plot_layer layer_exp="([^"]*)"/>)re");
    for (auto it = std::sregex_iterator(plots[0].begin(), plots[0].end(), layer); it != std::sregex_iterator(); ++it)
        layers.push_back((*it)[1]);
    EXPECT_EQ(layers, (std::vector<std::string>{Narrow(f.names[0]), Narrow(f.names[1]), Narrow(f.names[2])}));
    EXPECT_EQ(plots[0].find("plot_properties"), std::string::npos);
    // Widths 80, 120, 80, 80: one width; of ten rows only row 3's height.
    EXPECT_EQ(Elements(first, "table_column").size(), 4u);
    const std::vector<std::string> widths = [&] {
        std::vector<std::string> w;
        for (const std::string& c : Elements(first, "table_column"))
            if (c.find("width=") != std::string::npos)
                w.push_back(c);
        return w;
    }();
    ASSERT_EQ(widths.size(), 1u);
    EXPECT_NE(widths[0].find("index=\"1\" width=\"120\""), std::string::npos) << widths[0];
    const std::vector<std::string> rows = Elements(first, "table_row");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("index=\"3\" height=\"40\""), std::string::npos) << rows[0];
    EXPECT_LT(tables[0].find(" max="), tables[0].find(" min="));

    // The variables come after the boxes; read whole, the boxes are made
    // all the same, each with its own variable, range and layers.
    vxDoc target;
    ASSERT_TRUE(vxDocIO::ReadText(target, first));
    EXPECT_EQ(WithoutRequestIds(SnapshotText(target)), WithoutRequestIds(first));
    const auto readPlots = ItemsOf<vxPlotBox>(target);
    ASSERT_EQ(readPlots.size(), 2u);
    const auto p0 = readPlots[0]->GetPlotData(), p1 = readPlots[1]->GetPlotData();
    EXPECT_EQ(Narrow(p0->variable), "k");
    EXPECT_EQ(Narrow(p1->variable), "L");
    EXPECT_EQ(p0->results.size(), 3u);
    ASSERT_EQ(p1->results.size(), 1u);
    EXPECT_EQ(p1->results[0].name.GetText(), f.names[1]);
    EXPECT_EQ(std::tuple(p1->minimum, p1->maximum, p0->scaleX, p0->panY, p0->boundaryWidth),
              std::tuple(-2.0, 2.0, 2.0, -3.0, 300.0));
    const auto table = ItemsOf<vxTableBox>(target);
    ASSERT_EQ(table.size(), 1u);
    const auto t = table[0]->GetTableData();
    EXPECT_EQ(t->results.size(), 4u);
    EXPECT_EQ(t->GetColumnWidth(1), 120);
    EXPECT_EQ(t->GetRowHeight(3), 40);
    EXPECT_EQ(t->GetRowHeight(4), 25);
    EXPECT_EQ(std::tuple(t->rows, t->scrollX, t->scrollY), std::tuple(10, 5, 7));
}

// A plot with a style of its own writes ten layer styles and reads them
// back; a boundary missing a part, show_labels other than 1 and a box
// whose variable the document never gets read as their rules say.
TEST(PlotTableElements, StylesBoundariesAndUnknownVariables)
{
    Figure f;
    const auto plot = f.AddPlot(u"k", {f.names[0]}, 0, 1);
    vxPlotProperties style = vxDisplayProperties().GetPlotProperties(30);
    style.SetLayer(4, wxColour(0x12, 0x34, 0x56), 3, 101);
    style.axesWidth = 2;
    vxDisplayProperties properties = plot->GetDisplayProperties();
    properties.SetPlotProperties(style);
    plot->SetDisplayProperties(properties);
    const auto table = f.AddTable();
    vxTableProperties tableStyle = vxDisplayProperties().GetTableProperties(31);
    tableStyle.showLabels = true;
    vxDisplayProperties tableProperties = table->GetDisplayProperties();
    tableProperties.SetTableProperties(tableStyle);
    table->SetDisplayProperties(tableProperties);
    const std::u16string text = SnapshotText(f.doc);
    EXPECT_EQ(Elements(text, "plot_layer_properties").size(), 10u);
    EXPECT_NE(Narrow(text).find("show_labels=\"1\""), std::string::npos);

    vxDoc target;
    ASSERT_TRUE(vxDocIO::ReadText(target, text));
    ASSERT_EQ(ItemsOf<vxPlotBox>(target).size(), 1u);
    const vxPlotProperties read = ItemsOf<vxPlotBox>(target)[0]->GetPlotData()->style;
    EXPECT_EQ(read.GetLayerColour(4), wxColour(0x12, 0x34, 0x56));
    EXPECT_EQ(read.GetLayerWidth(4), 3);
    EXPECT_EQ(read.GetLayerStyle(4), 101);
    EXPECT_EQ(read.axesWidth, 2);
    EXPECT_TRUE(ItemsOf<vxTableBox>(target)[0]->GetTableData()->style.showLabels);

    // A plot read before anything made its variable is made at the end.
    {
        std::string early = Narrow(text);
        const std::string plotElement = Elements(text, "plot")[0];
        early.erase(early.find(plotElement), plotElement.size());
        const std::size_t body = early.find('>', early.find("<document")) + 1;
        early.insert(body, plotElement);
        vxDoc doc;
        ASSERT_TRUE(vxDocIO::ReadText(doc, ToU16String(wxString::FromUTF8(early))));
        const auto plots = ItemsOf<vxPlotBox>(doc);
        ASSERT_EQ(plots.size(), 1u);
        EXPECT_EQ(plots[0]->GetPlotData()->results.size(), 1u);
        EXPECT_EQ(plots[0]->GetPlotData()->style.GetLayerWidth(4), 3);
    }

    struct Case {
        const char* name;
        std::string from, to;
        int plots, tables;
        double boundaryWidth;
        bool showLabels;
    };
    const std::string narrow = Narrow(text);
    const Case cases[] = {
        {"boundary part missing", " boundary_height=\"200.0\"", "", 1, 1, 0, true},
        {"show_labels 2", "show_labels=\"1\"", "show_labels=\"2\"", 1, 1, 300, false},
        {"unknown variable", "var=\"k\"", "var=\"nowhere\"", 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        std::string changed = narrow;
        const std::size_t at = changed.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.name;
        changed.replace(at, c.from.size(), c.to);
        vxDoc doc;
        ASSERT_TRUE(vxDocIO::ReadText(doc, ToU16String(wxString::FromUTF8(changed)))) << c.name;
        const auto plots = ItemsOf<vxPlotBox>(doc);
        const auto tables = ItemsOf<vxTableBox>(doc);
        ASSERT_EQ(plots.size(), static_cast<std::size_t>(c.plots)) << c.name;
        ASSERT_EQ(tables.size(), static_cast<std::size_t>(c.tables)) << c.name;
        if (!plots.empty())
            EXPECT_EQ(plots[0]->GetPlotData()->boundaryWidth, c.boundaryWidth) << c.name;
        EXPECT_EQ(tables[0]->GetTableData()->style.showLabels, c.showLabels) << c.name;
    }
}

// The plot and table titles: text, colour and font come back; the title
// font is written (before the plain font) only when valid and read only with
// its size, else it is none.
TEST(PlotTableElements, TitlesRoundTripAndATitleFontNeedsItsSize)
{
    Figure f;
    const auto plot = f.AddPlot(u"k", {f.names[0]}, 0, 1);
    vxPlotProperties style = vxDisplayProperties().GetPlotProperties(30);
    style.title = u"v & a";
    style.titleColour = wxColour(0x10, 0x20, 0x30);
    style.titleFont = StandardFont(18);
    vxDisplayProperties properties = plot->GetDisplayProperties();
    properties.SetPlotProperties(style);
    plot->SetDisplayProperties(properties);
    const auto table = f.AddTable();
    vxTableProperties tableStyle = vxDisplayProperties().GetTableProperties(31);
    tableStyle.title = u"<rows>";
    tableStyle.titleFont = wxFont();
    vxDisplayProperties tableProperties = table->GetDisplayProperties();
    tableProperties.SetTableProperties(tableStyle);
    table->SetDisplayProperties(tableProperties);
    const std::u16string text = SnapshotText(f.doc);
    const std::string plotStyle = Elements(text, "plot_properties")[0], tableText = Elements(text, "table_properties")[0];
    EXPECT_TRUE(std::regex_search(plotStyle, std::regex(R"re(axes_width="1" title="v &amp; a" title_color="102030" )re"
                                                        R"re(title_font_size="18" [^>]* size="10")re")))
        << plotStyle;
    EXPECT_NE(tableText.find("title=\"&lt;rows&gt;\" title_color=\"000000\""), std::string::npos) << tableText;
    EXPECT_EQ(tableText.find("title_font_"), std::string::npos) << tableText;

    vxDoc target;
    ASSERT_TRUE(vxDocIO::ReadText(target, text));
    ASSERT_EQ(ItemsOf<vxPlotBox>(target).size(), 1u);
    const vxPlotProperties read = ItemsOf<vxPlotBox>(target)[0]->GetPlotData()->style;
    EXPECT_EQ(read.title, u"v & a");
    EXPECT_EQ(read.titleColour, wxColour(0x10, 0x20, 0x30));
    ASSERT_TRUE(read.titleFont.IsOk());
    EXPECT_EQ(read.titleFont.GetPointSize(), 18);
    const vxTableProperties readTable = ItemsOf<vxTableBox>(target)[0]->GetTableData()->style;
    EXPECT_EQ(readTable.title, u"<rows>");
    EXPECT_FALSE(readTable.titleFont.IsOk());

    // Without its size attribute the plot's title font is none.
    std::string changed = Narrow(text);
    changed = std::regex_replace(changed, std::regex(R"re( title_font_size="18")re"), "");
    vxDoc sizeless;
    ASSERT_TRUE(vxDocIO::ReadText(sizeless, ToU16String(wxString::FromUTF8(changed))));
    ASSERT_EQ(ItemsOf<vxPlotBox>(sizeless).size(), 1u);
    EXPECT_FALSE(ItemsOf<vxPlotBox>(sizeless)[0]->GetPlotData()->style.titleFont.IsOk());
    EXPECT_EQ(ItemsOf<vxPlotBox>(sizeless)[0]->GetPlotData()->style.title, u"v & a");
}

// A table column read from a text holds its result's value with the
// figure's own variables (so that stepping the table's variable reaches
// it), the same expression as the measurement's.
TEST(PlotTableElements, TableColumnsTakeTheFiguresVariables)
{
    vxDoc doc;
    const vxItemShared a = Point(doc, 0, 0), p = Point(doc, 3, 0);
    ASSERT_FALSE(doc.AddCoordinateConstraint(p, vxValue::ConstructExpression(
                                                    SymExpression::MakeVector(
                                                        SymExpression(SymScalar::ConstructVariableText(u"k", SCReal(3.0))),
                                                        SymExpression(Int(0))),
                                                    0))
                     .expired());
    const vxItemShared item = doc.AddDistanceMeasure(a, p, 0, nullptr, nullptr, false).lock();
    const auto measure = std::dynamic_pointer_cast<vxItemSymbolicResult>(item);
    ASSERT_TRUE(measure);
    const vxResult measured = mech::WaitForResult(doc, item);
    ASSERT_EQ(measured.status, vxResultComplete);
    auto data = std::make_shared<vxTableData>();
    data->variable = u"k";
    vxResult column;
    column.name = measure->GetOutputName();
    data->results.push_back(column);
    data->minimum = 1, data->maximum = 4, data->rows = 4;
    doc.AddItem(std::make_shared<vxTableBox>(wxRect2DDouble(50, 60, 240, 250), data));
    const std::u16string text = SnapshotText(doc);

    vxDoc target;
    ASSERT_TRUE(vxDocIO::ReadText(target, text));
    const auto tables = ItemsOf<vxTableBox>(target);
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0]->GetTableData()->results.size(), 1u);
    const SymExpression value = tables[0]->GetTableData()->results[0].GetLatestValue().GetExpression(0);
    ASSERT_EQ(value.GetKind(), SymExpressionKind::Scalar);
    EXPECT_EQ(Narrow(value.ToText(15)), Narrow(measured.GetLatestValue().GetExpression(0).ToText(15)));
    OrderedSymScalarList variables;
    value.AsSymScalar().CollectVariables(variables);
    ASSERT_GE(variables.GetCount(), 1);
    SymScalar k = SymScalar::ConstructVariableText(u"k", SCReal(0.0));
    target.GetFigureEngine()->variableEngine.ConsolidateExpression(k);
    bool found = false;
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        found = found || variables.ItemAt(static_cast<std::size_t>(i))->GetNode() == k.GetNode();
    EXPECT_TRUE(found) << Narrow(value.ToText(15));
}
