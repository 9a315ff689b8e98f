// Plot and table boxes in the document: renames reach every box, and
// removing the items behind results takes them out of plots and tables and
// removes an emptied plot box but never a table box.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>


#include "DocOpsTestSupport.h"

namespace {

using standin::Add;
using standin::AddPlot;

TEST(PlotBoxes, KeepTheirDataInThePlot)
{
    const auto data = PlotDataOf({u"d_1"}, u"t");
    vxPlotBox box(wxRect2DDouble(0, 0, 10, 10), data, wxSize(10, 10));
    EXPECT_EQ(box.GetDisplayKind(), 30);
    EXPECT_EQ(box.GetTypeName(), "plot");
    EXPECT_EQ(box.GetPlotData(), data);
    const auto other = PlotDataOf({u"a", u"b"});
    box.SetPlotData(other);
    EXPECT_EQ(box.GetPlotData(), other);
    box.SetPlotData(nullptr);
    EXPECT_EQ(box.GetPlotData(), other);
}

std::vector<std::u16string> Names(const std::vector<vxResult>& results)
{
    std::vector<std::u16string> names;
    for (const vxResult& result : results)
        names.push_back(result.GetName().GetText());
    return names;
}

TEST(PlotAndTableBoxes, DeletingTheOnlyMeasurementOfAPlotRemovesItInTheSameStepAndATableKeepsItsBox)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4), c = ops::AddPoint(doc, 1, 1);
    const auto only = standin::AddDistanceMeasure(doc, a, b);
    const auto other = standin::AddDistanceMeasure(doc, a, c);
    const std::u16string name = only->GetOutputName().GetText(), otherName = other->GetOutputName().GetText();
    ASSERT_FALSE(name.empty());
    const auto lone = AddPlot(doc, {name});
    const auto shared = AddPlot(doc, {name, otherName});
    auto tableData = std::make_shared<vxTableData>();
    tableData->results = PlotDataOf({name})->results;
    const auto table = Add<vxTableBox>(doc, "Add Table", wxRect2DDouble(0, 0, 10, 10), tableData);
    const int entries = ops::History(doc).GetCount();

    standin::SelectOnly(doc, {only});
    doc.DeleteSelection();
    EXPECT_FALSE(standin::InDocument(doc, only));
    EXPECT_FALSE(standin::InDocument(doc, lone));
    EXPECT_TRUE(standin::InDocument(doc, shared));
    EXPECT_EQ(Names(shared->GetPlotData()->results), std::vector<std::u16string>{otherName});
    // The table loses the column, not the box; the shared plot stays unselected.
    EXPECT_TRUE(standin::InDocument(doc, table));
    EXPECT_TRUE(Names(table->GetTableData()->results).empty());
    EXPECT_FALSE(shared->IsSelected());
    EXPECT_EQ(ops::History(doc).GetCount(), entries + 1);

    // Renaming reaches every box that shows the name.
    doc.RenameResultInPlotsAndTables(otherName, u"w");
    EXPECT_EQ(Names(shared->GetPlotData()->results), std::vector<std::u16string>{u"w"});
}

// Random measurements shown in random plot and table boxes, renamed and
// removed at random: every box holds what a model of names predicts (a
// removed result leaves plots and tables), and a plot box goes exactly when
// it lost its last result.
TEST(PlotAndTableBoxes, BoxesFollowRenamesAndRemovalsAsAModelPredicts)
{
    const unsigned seed = std::random_device()();
    std::printf("plot and table boxes seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
        vxDoc doc;
        std::vector<vxItemShared> points;
        for (int i = 0; i < 5; ++i)
            points.push_back(ops::AddPoint(doc, static_cast<double>(rng() % 50), static_cast<double>(rng() % 50)));
        std::vector<std::shared_ptr<vxItem>> measures;
        std::map<vxItem*, std::u16string> outputOf;
        for (int i = 0; i < 6; ++i) {
            const auto m = standin::AddDistanceMeasure(doc, points[rng() % 5], points[rng() % 5]);
            measures.push_back(m);
            outputOf[m.get()] = m->GetOutputName().GetText();
        }
        struct Modelled {
            vxItemShared box;
            bool plot;
            std::vector<std::u16string> names;
        };
        std::vector<Modelled> boxes;
        for (int i = 0; i < 6; ++i) {
            std::vector<std::u16string> names;
            for (const auto& m : measures)
                if (rng() % 3 == 0)
                    names.push_back(outputOf[m.get()]);
            if (names.empty())
                names.push_back(outputOf[measures[rng() % measures.size()].get()]);
            if (rng() % 2 == 0) {
                boxes.push_back({AddPlot(doc, names), true, names});
            } else {
                auto data = std::make_shared<vxTableData>();
                data->results = PlotDataOf(names)->results;
                boxes.push_back({Add<vxTableBox>(doc, "Add Table", wxRect2DDouble(0, 0, 9, 9), data), false, names});
            }
        }
        int fresh = 0;
        for (int step = 0; step < 12 && !measures.empty(); ++step) {
            if (rng() % 2 == 0) {
                // A rename of a name some box may show.
                const std::u16string from = outputOf[measures[rng() % measures.size()].get()];
                // Names as the figure writes them (an output name's text).
                const std::u16string to =
                    SCName::ConstructText(u"r_" + std::u16string(1, static_cast<char16_t>(u'a' + fresh++))).GetText();
                doc.RenameResultInPlotsAndTables(from, to);
                for (Modelled& m : boxes)
                    std::replace(m.names.begin(), m.names.end(), from, to);
            } else {
                const std::size_t pick = rng() % measures.size();
                const vxItemShared gone = measures[pick];
                measures.erase(measures.begin() + static_cast<long>(pick));
                const std::u16string name = outputOf[gone.get()];
                standin::SelectOnly(doc, {gone});
                doc.DeleteSelection();
                std::vector<Modelled> kept;
                for (Modelled& m : boxes) {
                    const std::size_t before = m.names.size();
                    std::erase(m.names, name);
                    if (m.plot && before != 0 && m.names.empty())
                        continue;
                    kept.push_back(m);
                }
                // Boxes the model dropped left the document.
                for (const Modelled& m : boxes) {
                    const bool modelKeeps = std::any_of(kept.begin(), kept.end(),
                                                        [&](const Modelled& k) { return k.box == m.box; });
                    EXPECT_EQ(standin::InDocument(doc, m.box), modelKeeps) << "step " << step;
                }
                boxes = kept;
            }
            for (const Modelled& m : boxes) {
                ASSERT_TRUE(standin::InDocument(doc, m.box)) << "step " << step;
                const auto results = m.plot ? std::dynamic_pointer_cast<vxPlotBox>(m.box)->GetPlotData()->results
                                            : std::dynamic_pointer_cast<vxTableBox>(m.box)->GetTableData()->results;
                EXPECT_EQ(Names(results), m.names) << "step " << step;
            }
        }
    }
}

} // namespace
