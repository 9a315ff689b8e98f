// The export settings records: the tables keyed and ordered by name, copies
// independent of their source, the regions and the HTML output forms.
#include <gtest/gtest.h>

#include <vector>

#include "document/vxExportSettings.h"

namespace {

// Returns the keys in the table's own iteration order and checks on the way that each entry is
// filed under its own name, so one comparison by the caller tests both order and keying.
std::vector<std::u16string> Keys(const AppletIOMap& table)
{
    std::vector<std::u16string> keys;
    for (const auto& [key, entry] : table) {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a vector.
        EXPECT_EQ(key, entry.name);
        keys.push_back(key);
    }
    return keys;
}

} // namespace

TEST(ExportSettingsTest, SetInputAndSetOutputReplaceByNameAndKeepNameOrder)
{
    vxAppletSettings s;
    s.SetInput(vxAppletIOEntry(u"b", u"B", 1, true));
    s.SetInput(vxAppletIOEntry(u"a", u"A", 2, false));
    // Z goes in last but must come out first (0x5A against 0x61 for a), so neither insertion order
    // nor a comparison that ignores case would pass.
    s.SetInput(vxAppletIOEntry(u"Z", u"capital", 1, true));
    // Differs from the first b in label, type and index, so finding the new values of all three
    // below shows that the entry was replaced whole and not merged.
    vxAppletIOEntry replaced(u"b", u"second b", 4, false);
    replaced.index = 3;
    s.SetInput(replaced);
    s.SetOutput(vxAppletIOEntry(u"r", u"R", 0, true));
    s.SetOutput(vxAppletIOEntry(u"r", u"R again", 0, false));

    // Ordered by 16-bit units: capitals before small letters.
    EXPECT_EQ(Keys(s.inputs), (std::vector<std::u16string>{u"Z", u"a", u"b"}));
    EXPECT_EQ(s.inputs.at(u"b").label, u"second b");
    EXPECT_EQ(s.inputs.at(u"b").uiType, 4);
    EXPECT_EQ(s.inputs.at(u"b").index, 3);
    ASSERT_EQ(s.outputs.size(), 1u);
    EXPECT_EQ(s.outputs.at(u"r").label, u"R again");
    EXPECT_FALSE(s.outputs.at(u"r").shown);
}

TEST(ExportSettingsTest, NewEntriesAndSettingsHoldTheirDefaults)
{
    const vxAppletIOEntry entry(u"t", u"label", 2, true);
    EXPECT_EQ(entry.index, -1);
    EXPECT_EQ(entry.secondIndex, -1);
    EXPECT_EQ(entry.size.kind, SCReal::Finite);
    EXPECT_EQ(entry.size.value, 0.0);
    EXPECT_FALSE(entry.point || entry.path || entry.pathEnd);

    const vxAppletSettings applet;
    EXPECT_TRUE(applet.autoScale);
    EXPECT_EQ(applet.width, 350);
    EXPECT_EQ(applet.height, 350);
    // State 0 is a region that has not been given bounds; one built by ConstructFromBounds has
    // state 1.
    EXPECT_EQ(applet.worldRegion.state, 0);
    EXPECT_EQ(applet.screenRegion.state, 0);
}

TEST(ExportSettingsTest, ClearEntriesEmptiesTheTablesOnly)
{
    vxAppletSettings s;
    // The fields get values other than the defaults, such as width 640 against 350, so a
    // ClearEntries that reset the whole record would be noticed.
    s.name = "Triangle";
    // The two-argument form takes its first argument as the directory. With one argument, out
    // would be split off as the file name and GetPath would answer /tmp.
    s.outputDirectory = wxFileName("/tmp/out", "");
    s.title = "Page";
    s.header = "Head\nline";
    s.width = 640;
    s.SetInput(vxAppletIOEntry(u"a", u"A", 1, true));
    s.SetOutput(vxAppletIOEntry(u"r", u"R", 0, true));
    s.ClearEntries();
    EXPECT_TRUE(s.inputs.empty());
    EXPECT_TRUE(s.outputs.empty());
    EXPECT_EQ(s.name, "Triangle");
    EXPECT_EQ(s.outputDirectory.GetPath(), "/tmp/out");
    EXPECT_EQ(s.title, "Page");
    EXPECT_EQ(s.header, "Head\nline");
    EXPECT_EQ(s.width, 640);
}

TEST(ExportSettingsTest, CopiesAreIndependentAndSelfAssignmentChangesNothing)
{
    vxAppletSettings source;
    source.name = "A";
    source.styleSheet = wxFileName("/tmp/style.css");
    source.SetRegion(s_region::ConstructFromBounds(SCReal(-1.0), SCReal(-2.0), SCReal(3.0), SCReal(4.0)));
    source.SetInput(vxAppletIOEntry(u"a", u"A", 1, true));

    vxAppletSettings copy;
    copy.Assign(source);
    // One new key and one edit under a key both tables have: the first would show a shared table,
    // the second shared entries.
    copy.SetInput(vxAppletIOEntry(u"b", u"B", 2, true));
    copy.inputs.at(u"a").label = u"changed";
    EXPECT_EQ(source.inputs.size(), 1u);
    EXPECT_EQ(source.inputs.at(u"a").label, u"A");
    EXPECT_EQ(copy.styleSheet.GetFullPath(), "/tmp/style.css");
    EXPECT_EQ(copy.worldRegion.xmax.value, 3.0);

    const vxAppletSettings before = source;
    // An Assign that emptied its tables before reading the source would lose them here. Label and
    // region are compared with literals, so they do not depend on the copy in before.
    source.Assign(source);
    EXPECT_EQ(source.inputs.size(), before.inputs.size());
    EXPECT_EQ(source.inputs.at(u"a").label, u"A");
    EXPECT_EQ(source.name, before.name);
    EXPECT_EQ(source.worldRegion.ymax.value, 4.0);

    vxHtmlSettings html;
    html.outputForms[u"Maple"] = false;
    html.SetOutput(vxAppletIOEntry(u"r", u"R", 0, true));
    vxHtmlSettings htmlCopy(html);
    htmlCopy.outputForms[u"Maple"] = true;
    htmlCopy.outputs.clear();
    EXPECT_FALSE(html.outputForms.at(u"Maple"));
    EXPECT_EQ(html.outputs.size(), 1u);
}

TEST(ExportSettingsTest, SetRegionSetsBothRegionsAndSetScreenRegionOnlyThePixels)
{
    vxAppletSettings s;
    // The bounds go in as xmin, ymin, xmax, ymax; the four values differ, so a swapped pair fails.
    const s_region world = s_region::ConstructFromBounds(SCReal(-5.0), SCReal(-1.0), SCReal(5.0), SCReal(2.5));
    s.SetRegion(world);
    for (const s_region* r : {&s.worldRegion, &s.screenRegion}) {
        EXPECT_EQ(r->state, 1);
        EXPECT_EQ(r->xmin.value, -5.0);
        EXPECT_EQ(r->ymin.value, -1.0);
        EXPECT_EQ(r->xmax.value, 5.0);
        EXPECT_EQ(r->ymax.value, 2.5);
    }
    // Must follow SetRegion, which writes the screen region too and would overwrite the pixel
    // bounds.
    s.SetScreenRegion(s_region::ConstructFromBounds(SCReal(0.0), SCReal(0.0), SCReal(350.0), SCReal(200.0)));
    EXPECT_EQ(s.screenRegion.xmax.value, 350.0);
    EXPECT_EQ(s.worldRegion.xmax.value, 5.0);
}

TEST(ExportSettingsTest, NewHtmlSettingsShowEveryOutputFormInNameOrder)
{
    const vxHtmlSettings html;
    std::vector<std::u16string> forms;
    for (const auto& [form, on] : html.outputForms) {
        EXPECT_TRUE(on) << std::string(form.begin(), form.end());
        forms.push_back(form);
    }
    // Order by 16-bit units again: the capital M inside MathML (0x4D) sorts before the small e
    // (0x65) of the next name, and text comes last because small t (0x74) follows the capitals.
    EXPECT_EQ(forms, (std::vector<std::u16string>{u"Derive", u"Maple", u"MathML", u"Mathematica", u"Maxima",
                                                  u"Mupad", u"TI-Nspire", u"text"}));
    EXPECT_EQ(HtmlOutputFormNames().size(), 8u);
    EXPECT_TRUE(html.title.empty() && html.header.empty() && html.footer.empty());
}
