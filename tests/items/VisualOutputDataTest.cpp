// The records of what plots and tables show: their entry operations, the
// plot record's view region and title, and its reset.
#include <gtest/gtest.h>

#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"

namespace {

// The name goes through SCName, so what GetOutputName gives back is the engine's form of it. The
// default text serves tests that care about names alone.
vxResult Named(const std::u16string& name, const std::u16string& text = u"1")
{
    vxResult r = vxResult::ConstructValue(vxValue::ConstructFromText(text, 0), vxResultComplete);
    r.name = SCName::ConstructText(name);
    r.text = text;
    return r;
}

std::vector<std::u16string> Names(const vxVisualOutputData& data)
{
    std::vector<std::u16string> names;
    for (int i = 0; i < data.GetOutputCount(); ++i)
        names.push_back(data.GetOutputName(i));
    return names;
}

TEST(VisualOutputData, RemovalTakesTheFirstOfASharedNameAndUpdateOverwritesBoth)
{
    vxTableData data;
    data.AddOutput(Named(u"a", u"1"));
    data.AddOutput(Named(u"b", u"2"));
    data.AddOutput(Named(u"a", u"3"));
    // Entries may share a name, and an update writes to all of them: both "a" entries become 7 and
    // "b" stays 2. Removal by name takes one entry per call, and an unknown name removes nothing.
    data.UpdateOutput(Named(u"a", u"7"));
    EXPECT_EQ(data.GetOutput(0).text, u"7");
    EXPECT_EQ(data.GetOutput(2).text, u"7");
    EXPECT_EQ(data.GetOutput(1).text, u"2");

    data.RemoveOutput(Named(u"a"));
    EXPECT_EQ(Names(data), (std::vector<std::u16string>{u"b", u"a"}));
    data.RemoveOutput(Named(u"zz"));
    EXPECT_EQ(data.GetOutputCount(), 2);
}

TEST(VisualOutputData, IndicesOutsideTheEntriesChangeAndGiveNothing)
{
    vxPlotData data;
    data.AddOutput(Named(u"a", u"t^2"));
    data.AddOutput(Named(u"b", u"[1, 2]"));
    // Below the range, exactly the count, and far above it. Reading such an index gives empty
    // answers, with request id -1 marking the result as no real entry.
    for (const int i : {-1, 2, 100}) {
        data.RemoveOutputAt(i);
        EXPECT_EQ(data.GetOutputCount(), 2) << i;
        EXPECT_TRUE(data.GetOutputName(i).empty()) << i;
        EXPECT_TRUE(data.GetOutputValue(i).IsEmpty()) << i;
        EXPECT_FALSE(data.GetOutputScalar(i).has_value()) << i;
        EXPECT_EQ(data.GetOutput(i).requestId, -1) << i;
    }
    EXPECT_TRUE(data.GetOutputScalar(0).has_value());
    // A vector is no scalar.
    EXPECT_FALSE(data.GetOutputScalar(1).has_value());
    EXPECT_TRUE(data.HasOutputNamed(u"b"));
    EXPECT_FALSE(data.HasOutputNamed(u"B"));
    data.RemoveOutputAt(0);
    EXPECT_EQ(Names(data), std::vector<std::u16string>{u"b"});
}

TEST(VisualOutputData, RenamesEveryEntryOfTheNameAndKeepsTheRest)
{
    vxPlotData data;
    data.AddOutput(Named(u"a", u"1"));
    data.AddOutput(Named(u"a", u"2"));
    data.AddOutput(Named(u"c", u"3"));
    data.RenameOutputs(u"a", u"d_1");
    // The expected names are built with SCName as well, because the new name is stored in its
    // normalised form and might differ from the plain "d_1".
    EXPECT_EQ(Names(data), (std::vector<std::u16string>{SCName::ConstructText(u"d_1").GetText(),
                                                        SCName::ConstructText(u"d_1").GetText(), u"c"}));
    EXPECT_EQ(data.GetOutput(1).text, u"2");
}

TEST(PlotData, ViewRegionGivesScalesAndCentreAndComesBack)
{
    vxPlotData data;
    // The region is x, y, width and height, shown on 200 by 100 pixels. The scales are 200 / 10 =
    // 20 and 100 / 2 = 50, and the centre is (0 + 5, -1 + 1) = (5, 0). GetViewRegion reverses this
    // for the same pixel size.
    data.SetViewRegion(wxRect2DDouble(0, -1, 10, 2), 200, 100);
    EXPECT_DOUBLE_EQ(data.scaleX, 20);
    EXPECT_DOUBLE_EQ(data.scaleY, 50);
    EXPECT_DOUBLE_EQ(data.panX, 5);
    EXPECT_DOUBLE_EQ(data.panY, 0);
    const wxRect2DDouble back = data.GetViewRegion(200, 100);
    EXPECT_DOUBLE_EQ(back.m_x, 0);
    EXPECT_DOUBLE_EQ(back.m_y, -1);
    EXPECT_DOUBLE_EQ(back.m_width, 10);
    EXPECT_DOUBLE_EQ(back.m_height, 2);

    // A degenerate region is stored but moves no scale and no centre.
    for (const wxRect2DDouble& flat : {wxRect2DDouble(3, 3, 0, 5), wxRect2DDouble(3, 3, 5, 0)}) {
        data.SetViewRegion(flat, 200, 100);
        EXPECT_DOUBLE_EQ(data.scaleX, 20);
        EXPECT_DOUBLE_EQ(data.scaleY, 50);
        EXPECT_DOUBLE_EQ(data.panX, 5);
        EXPECT_DOUBLE_EQ(data.panY, 0);
    }
}

TEST(PlotData, TitlesNameTheMeasurementsAndTheVariable)
{
    vxPlotData data;
    // The title has three sources: an explicit one wins, then the output names with the variable,
    // and with no outputs the variable alone.
    data.variable = u"t";
    EXPECT_EQ(data.GetDisplayTitle(), u"Plot of t");
    data.AddOutput(Named(u"d1"));
    data.AddOutput(Named(u"d2"));
    EXPECT_EQ(data.GetDisplayTitle(), u"Plot of d1, d2 vs t");
    data.style.title = u"Mine";
    EXPECT_EQ(data.GetDisplayTitle(), u"Mine");
}

TEST(PlotData, ResetGivesTheDefaultDomainAndAnUnfittedRegion)
{
    vxPlotData data;
    data.AddOutput(Named(u"a"));
    data.minimum = -3;
    data.maximum = 4;
    data.SetViewRegion(wxRect2DDouble(0, -1, 10, 2), 200, 100);
    data.style.title = u"x";
    vxVisualOutputData& base = data;
    // Called through the base on purpose. The reset must be virtual, otherwise the entries would
    // go but the domain, view and style of the plot would stay.
    base.Reset();
    EXPECT_EQ(data.GetOutputCount(), 0);
    EXPECT_EQ(data.minimum, 0);
    EXPECT_EQ(data.maximum, 10);
    EXPECT_FALSE(data.HasViewRegion());
    EXPECT_EQ(data.scaleX, 1);
    EXPECT_EQ(data.scaleY, 1);
    EXPECT_EQ(data.panX, 0);
    EXPECT_TRUE(data.style.title.empty());
    EXPECT_EQ(data.style, vxDisplayProperties().GetPlotProperties(30));
}

}  // namespace
