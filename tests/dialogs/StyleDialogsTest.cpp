// The display-properties dialog and the settings dialog as a user meets
// them: opened by the view's commands on a real figure, edited in their
// grids, answered by clicks (wxUIActionSimulator), the figure's pixels read
// back, the defaults read through a fresh settings store on the same file.
#include <wx/filename.h>
#include <wx/stattext.h>

#include "StyleEditorsTestSupport.h"
#include "dialogs/vxDisplayPropertiesDialog.h"
#include "dialogs/vxDisplayPropertiesGrid.h"
#include "dialogs/vxSettingsDialog.h"
#include "items/vxViewTransform.h"

namespace {

using Style = vxDisplayProperties;

// Every value a row of kind reads, and the override bits.
std::string KindDump(const vxDisplayProperties& s, int kind)
{
    std::string out;
    // A row is read through the first of its int, bool and colour getters that is set, and adds
    // its bit, an equals sign and the value: a width of 5 gives the bit's number followed by "=5".
    // A row with none of the three leaves the value blank.
    for (const vxDisplayPropertyRow& row : DisplayPropertyRows()) {
        out += std::to_string(row.bit) + "=";
        if (row.getInt != nullptr)
            out += std::to_string((s.*row.getInt)(kind));
        else if (row.getBool != nullptr)
            out += std::to_string((s.*row.getBool)(kind));
        else if (row.getColour != nullptr)
            out += (s.*row.getColour)(kind).GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
        out += " ";
    }
    // Of the font only point size and weight enter the dump, so a change of face alone would not
    // show. The override string after it has one digit per property bit, from bit 0 up. Two styles
    // that read the same values still differ here if one overrides what the other takes from the
    // defaults.
    const wxFont font = s.GetTextFont(kind);
    out += "font " + std::to_string(font.GetPointSize()) + " " + std::to_string(font.GetWeight()) + " overrides ";
    for (int bit = 0; bit < Style::kPropertyBitCount; ++bit)
        out += s.HasAnyOf(vxPropertyBit(bit)) ? "1" : "0";
    return out;
}

// The name comes first, then nine fields run together without separators, so the text is good for
// comparing two records but not for reading a single field out of it. A new field in the record
// has to be added here, or the tests will not notice it changing.
std::string SettingsDump(const vxResultSettings& r)
{
    return ToWxString(r.name.GetText()).ToStdString() + " " + std::to_string(r.diagram) + std::to_string(r.output) +
           std::to_string(r.output_if_too_big) + std::to_string(r.showName) + std::to_string(r.intermediate) +
           std::to_string(r.system) + std::to_string(r.assumptions) + std::to_string(r.substitute) +
           std::to_string(r.tooBig);
}

// Gives null when the grid has no such row. Tests rely on that both to make sure a row exists and
// to show that one is absent.
wxPGProperty* Row(vxDisplayPropertiesGrid& grid, int kind, int bit)
{
    return grid.GetPropertyByName(vxDisplayPropertiesGrid::RowName(kind, vxPropertyBit(bit)));
}

// Each test gets its own figure and simulated user, since the framework builds a new fixture
// object per test. The settings store that the last test swaps out and back belongs to the base
// class.
class StyleDialogs : public StyleEditorsTest {
protected:
    StyleFigure f;
    User user;
};

// ---- the display-properties dialog ----

TEST_F(StyleDialogs, PropertiesDialogShowsAWideLabelColumnAndGivesBackWhatItWasGivenWithoutEdits)
{
    const struct {
        const char* name;
        vxItemShared item;
    } cases[] = {{"point", f.a}, {"measurement", f.distance}, {"axis", f.axis}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int kind = c.item->GetDisplayKind();
        // Starts from the defaults because GetResultSettings may answer false for an item without
        // a result. The dialog still needs a record then, and the mask of 0 goes with it in place
        // of 0x7F.
        vxResultSettings settings = vxResultSettings::ConstructDefault();
        const bool hasResult = c.item->GetResultSettings(settings);
        const vxDisplayProperties& style = c.item->GetDisplayProperties();
        vxDisplayPropertiesDialog dialog(f.harness.frame, style, kind, ApplicableDisplayProperties(*c.item), settings,
                                         hasResult ? 0x7F : 0);
        int splitter = 0;
        DriveModal<vxDisplayPropertiesDialog> drive({[&](vxDisplayPropertiesDialog& d) {
            // Read while the dialog is up and before the click on OK, then checked once ShowModal
            // has returned.
            splitter = d.GetGrid()->GetSplitterPosition();
            SaveDialogPicture(d, std::string("display_properties_") + c.name);
            user.Click(ButtonOf(d, wxID_OK));
        }});
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_GE(splitter, vxDisplayPropertiesDialog::kMinimumLabelWidth);
        EXPECT_EQ(KindDump(dialog.GetDisplayProperties(), kind), KindDump(style, kind));
        EXPECT_EQ(SettingsDump(dialog.GetResultSettings()), SettingsDump(settings));
        // Pressing OK without edits must not turn values taken from the defaults into overrides of
        // the item's own.
        EXPECT_EQ(dialog.GetDisplayProperties().HasAnyOf(kAllDisplayProperties), style.HasAnyOf(kAllDisplayProperties));
    }
}

TEST_F(StyleDialogs, PropertiesDialogChangesOnlyTheNameFlagWhenOnlyShowNameChanged)
{
    vxResultSettings settings;
    ASSERT_TRUE(f.distance->GetResultSettings(settings));
    settings.output = false;
    settings.diagram = true;
    vxDisplayPropertiesDialog dialog(f.harness.frame, f.distance->GetDisplayProperties(), 4,
                                     ApplicableDisplayProperties(*f.distance), settings, 0x7F);
    DriveModal<vxDisplayPropertiesDialog> drive({[&](vxDisplayPropertiesDialog& d) {
        // The result options are rows under kind 17, although the dialog was opened for kind 4.
        // Bit 35 is the row that sets showName.
        wxPGProperty* name = Row(*d.GetGrid(), 17, 35);
        ASSERT_NE(name, nullptr);
        d.GetGrid()->ChangePropertyValue(name, wxVariant(!settings.ShowsName()));
        user.Click(ButtonOf(d, wxID_OK));
    }});
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    // A copy with only showName changed, so comparing the whole dump also catches any other field
    // the dialog might have altered, such as the output and diagram flags set above. The new value
    // is the negation of ShowsName(), not of the raw field, because that is what the row was
    // given.
    vxResultSettings expected = settings;
    expected.showName = !settings.ShowsName();
    EXPECT_EQ(SettingsDump(dialog.GetResultSettings()), SettingsDump(expected));
    // Guards the comparison above: if the edit had left the record as it was, equality alone would
    // prove nothing.
    EXPECT_NE(SettingsDump(dialog.GetResultSettings()), SettingsDump(settings));
}

TEST_F(StyleDialogs, PropertiesDialogCancelAndTheCloseBoxAnswerCancel)
{
    for (const bool closeBox : {false, true}) {
        vxDisplayPropertiesDialog dialog(f.harness.frame, f.a->GetDisplayProperties(), 0,
                                         ApplicableDisplayProperties(*f.a), vxResultSettings(), 0);
        DriveModal<vxDisplayPropertiesDialog> drive({[&](vxDisplayPropertiesDialog& d) {
            // Close() sends the same close event as the title bar's box, which wxDialog by default
            // treats as Cancel.
            if (closeBox)
                d.Close();
            else
                user.Click(ButtonOf(d, wxID_CANCEL));
        }});
        // 5101 is the value of wxID_CANCEL.
        EXPECT_EQ(dialog.ShowModal(), 5101) << (closeBox ? "close box" : "Cancel");
    }
}

// ---- the view's Properties command ----

bool Near(const wxImage& image, int x, int y, const wxColour& colour, int tolerance)
{
    // The callers scan around a point and may step over the edge, where wxImage must not be asked
    // for a pixel. Outside counts as no match.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    // Each channel is judged by itself. With pure red and a tolerance of 60, the pixel (200, 50,
    // 50) matches, being off by 55, 50 and 50, while (190, 0, 0) does not, its red being off by
    // 65.
    return std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance;
}

// The pixels of the colour on a column through the point.
int ThicknessAt(const wxImage& image, const wxPoint& at, const wxColour& colour)
{
    int count = 0;
    // Looks at 12 pixels either way, at most 25 rows, cut off at the image's edges: for a point at
    // y = 5 the rows are 0 to 17. This measures thickness only for a line that crosses the column,
    // so an upright line has to be counted along a row instead.
    for (int y = std::max(0, at.y - 12); y <= std::min(image.GetHeight() - 1, at.y + 12); ++y)
        count += Near(image, at.x, y, colour, 60) ? 1 : 0;
    return count;
}

TEST_F(StyleDialogs, PropertiesCommandGivesEachItemOnlyTheChangedRowsAndKeepsItsOwnValues)
{
    // Changes a copy of the item's style and sets it back inside f.Record. Both calls come before
    // the steps are counted, so they do not enter the count the command is checked against.
    const auto colour = [&](const vxItemShared& item, const wxColour& c) {
        f.Record([&] {
            vxDisplayProperties style = item->GetDisplayProperties();
            style.SetLineColour(c);
            item->SetDisplayProperties(style);
        });
    };
    colour(f.segment, *wxRED);
    colour(f.other, *wxBLUE);
    vxViewTransform* transform = f.view->GetTransform();
    ASSERT_NE(transform, nullptr);
    // Each world point is turned into pixels once and used in both the picture before and the one
    // after, so the view must not be scrolled or zoomed between them.
    const wxPoint onSegment = transform->WorldToDevice(s_point(2.5, 0)), onOther = transform->WorldToDevice(s_point(0, 2));
    const wxPoint onOtherRow(onOther.x, onOther.y);
    // Taken before anything is selected. The selection is cleared again before the second picture,
    // so marks of the selection cannot pass for thicker lines.
    const wxImage before = ReadBackCanvas(f.view->GetCanvas());
    SelectInOrder(*f.doc, {f.segment, f.other});
    const int steps = StepCount(*f.doc);
    DriveModal<vxDisplayPropertiesDialog> drive({[&](vxDisplayPropertiesDialog& d) {
        // Only the width is edited. The dialog holds a full style with a single line colour, so
        // writing all of it to both lines would give them the same colour.
        d.GetGrid()->ChangePropertyValue(Row(*d.GetGrid(), 1, Style::kLineWidthBit), wxVariant(5L));
        user.Click(ButtonOf(d, wxID_OK));
    }});
    wxCommandEvent properties = Command("EDIT_PROPERTIES");
    f.view->ProcessEvent(properties);
    EXPECT_TRUE(drive.Done());
    // Two items change, but the command must make one step of it.
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Set Properties");
    EXPECT_EQ(f.segment->GetDisplayProperties().GetLineColour(1), *wxRED);
    EXPECT_EQ(f.other->GetDisplayProperties().GetLineColour(1), *wxBLUE);
    for (const vxItemShared& s : {f.segment, f.other})
        EXPECT_EQ(s->GetDisplayProperties().GetLineWidth(1), 5);
    EXPECT_EQ(f.circle->GetDisplayProperties().GetLineWidth(29), 2) << "not selected";

    // Clearing the selection and drawing again both have to come before the canvas is read, or the
    // picture would not match the one taken earlier.
    SelectOnly(*f.doc, {});
    f.Draw();
    const wxImage after = ReadBackCanvas(f.view->GetCanvas());
    SaveScreenshot(after, PL_VIEW_PICTURE_DIR "/properties_thicker_lines");
    // Compared with the earlier picture and not with 5, as blended edge pixels may fall in or out
    // of the tolerance.
    EXPECT_GT(ThicknessAt(after, onSegment, *wxRED), ThicknessAt(before, onSegment, *wxRED));
    // The other line runs up and down: its thickness is across a row.
    int wideBefore = 0, wideAfter = 0;
    // Needs no cutting off at the edges, because Near answers false outside the image.
    for (int x = onOther.x - 12; x <= onOther.x + 12; ++x) {
        wideBefore += Near(before, x, onOther.y, *wxBLUE, 60) ? 1 : 0;
        wideAfter += Near(after, x, onOther.y, *wxBLUE, 60) ? 1 : 0;
    }
    EXPECT_GT(wideAfter, wideBefore);
    EXPECT_EQ(ThicknessAt(after, onSegment, *wxBLUE), 0) << "no colour taken from the other line";
}

TEST_F(StyleDialogs, PropertiesCommandKeepsEachMeasurementsOwnOutputName)
{
    const vxItemShared second = f.doc->AddDistanceMeasure(f.a, f.d, 0, nullptr, nullptr, false).lock();
    ASSERT_TRUE(second);
    vxResultSettings one, two;
    ASSERT_TRUE(f.distance->GetResultSettings(one));
    ASSERT_TRUE(second->GetResultSettings(two));
    one.name = SCName::ConstructText(u"first");
    two.name = SCName::ConstructText(u"second");
    // Gives the two measurements different names before they are selected together.
    f.Record([&] {
        f.distance->SetResultSettings(one);
        second->SetResultSettings(two);
    });
    // Read back from the items, so the names expected later are the ones the items really keep.
    ASSERT_TRUE(f.distance->GetResultSettings(one));
    ASSERT_TRUE(second->GetResultSettings(two));
    // Without two different names, one copied over the other would go unnoticed.
    ASSERT_NE(ToWxString(one.name.GetText()), ToWxString(two.name.GetText()));
    SelectInOrder(*f.doc, {f.distance, second});
    DriveModal<vxDisplayPropertiesDialog> drive({[&](vxDisplayPropertiesDialog& d) {
        // Bit 32 under kind 17 is the assumptions row. The new value is the opposite of the first
        // measurement's.
        d.GetGrid()->ChangePropertyValue(Row(*d.GetGrid(), 17, 32), wxVariant(!one.assumptions));
        user.Click(ButtonOf(d, wxID_OK));
    }});
    wxCommandEvent properties = Command("EDIT_PROPERTIES");
    f.view->ProcessEvent(properties);
    vxResultSettings oneAfter, twoAfter;
    ASSERT_TRUE(f.distance->GetResultSettings(oneAfter));
    ASSERT_TRUE(second->GetResultSettings(twoAfter));
    // The settings record carries the name along with the flags, so writing the dialog's whole
    // record to both measurements would give them one name. Only the edited row may go across.
    EXPECT_EQ(ToWxString(oneAfter.name.GetText()), ToWxString(one.name.GetText()));
    EXPECT_EQ(ToWxString(twoAfter.name.GetText()), ToWxString(two.name.GetText()));
    EXPECT_EQ(oneAfter.assumptions, !one.assumptions);
    // The second measurement takes the value set in the dialog, whatever its own was before, and
    // not the negation of its own.
    EXPECT_EQ(twoAfter.assumptions, !one.assumptions);
}

}  // namespace

namespace {

// ---- the settings dialog ----

// Every kind's defaults.
std::vector<std::string> AllDefaults()
{
    std::vector<std::string> dumps;
    // A style with no overrides reads the default of whichever kind it is asked for, so dumping it
    // dumps the defaults. The place in the list is the kind's number.
    const vxDisplayProperties none;
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        dumps.push_back(KindDump(none, kind));
    return dumps;
}

// The kinds whose defaults differ between the two.
std::vector<int> ChangedKinds(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::vector<int> kinds;
    // Both lists must have an entry for every kind, as those from AllDefaults do. The result is in
    // rising order, which is why the cases can compare it directly with a list such as 26, 27, 28.
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        if (a[kind] != b[kind])
            kinds.push_back(kind);
    return kinds;
}

TEST_F(StyleDialogs, SettingsOpenOnSelectionWithFivePagesThatLookRight)
{
    vxSettingsDialog dialog(f.harness.frame);
    EXPECT_EQ(dialog.GetPageCount(), 5);
    // Checked first because the next line reads the entry's label through this pointer.
    ASSERT_NE(dialog.GetColumn()->GetSelected(), nullptr);
    EXPECT_EQ(dialog.GetColumn()->GetSelected()->GetItemLabel(), "Selection");
    EXPECT_EQ(dialog.GetHeadline()->GetLabel(), "Selection properties");
    // someKind is a kind whose own entry must be found on that page's grid, under a name made from
    // its number.
    const struct {
        const char* title;
        const char* headline;
        vxSettingsDialog::Page page;
        int someKind;
    } pages[] = {{"Selection", "Selection properties", vxSettingsDialog::kSelectionPage, 7},
                 {"Geometry", "Geometry properties", vxSettingsDialog::kGeometryPage, 26},
                 {"Text & Pictures", "Text and picture properties", vxSettingsDialog::kTextPicturesPage, 22},
                 {"Math", "Math properties", vxSettingsDialog::kMathPage, 4},
                 {"Grid, Axis, Page", "Grid, axis and page properties", vxSettingsDialog::kGridAxisPage, 11}};
    // Shown without ShowModal, so the test keeps control while it turns the pages. It has to be
    // shown at all because IsShownOnScreen is true only if every parent window is visible too.
    dialog.Show();
    for (const auto& p : pages) {
        SCOPED_TRACE(p.title);
        dialog.SelectPageByName(p.title);
        EXPECT_EQ(dialog.GetHeadline()->GetLabel(), p.headline);
        EXPECT_TRUE(dialog.GetGrid(p.page)->IsShownOnScreen());
        EXPECT_NE(dialog.GetGrid(p.page)->GetPropertyByName(ToWxString(FormatKindNumber(p.someKind))), nullptr);
        SaveDialogPicture(dialog, std::string("settings_") + std::to_string(static_cast<int>(p.page)));
    }
    // The Math page's output options.
    for (int bit : {32, 33, 34, 35, 39, 40})
        EXPECT_NE(Row(*dialog.GetGrid(vxSettingsDialog::kMathPage), 17, bit), nullptr) << bit;
    // Bit 36 must have no row among the options, and a missing row is a null pointer.
    EXPECT_EQ(Row(*dialog.GetGrid(vxSettingsDialog::kMathPage), 17, 36), nullptr);
    // Every page's icon was found and drawn in its place.
    for (int i = 0; i < 5; ++i) {
        // The entries have the window ids 6000 to 6004, in page order. The cast gives null if the
        // id belongs to another sort of window.
        auto* entry = dynamic_cast<wxOutBarItem*>(dialog.FindWindow(6000 + i));
        ASSERT_NE(entry, nullptr);
        entry->RedrawNow();
        User::Settle(2);
        const wxImage shown = ReadBackWindow(entry);
        int coloured = 0;
        // Counts the pixels in a box of 44 by 44, x from 30 to 73 and y from 4 to 47, that have at
        // least one channel below 200. A light background such as (230, 230, 230) does not count,
        // while (230, 230, 150) does. An entry without its icon would leave the box nearly plain,
        // so more than 40 are asked for.
        for (int y = 4; y < 48 && y < shown.GetHeight(); ++y)
            for (int x = 30; x < 74 && x < shown.GetWidth(); ++x)
                coloured += shown.GetRed(x, y) < 200 || shown.GetGreen(x, y) < 200 || shown.GetBlue(x, y) < 200;
        EXPECT_GT(coloured, 40) << "icon of entry " << i;
    }
    dialog.Hide();
}

TEST_F(StyleDialogs, SettingsApplyTouchesOnlyTheChangedRowsOfEachKind)
{
    // An edit names the page, the kind, the bit and the new value. changedKinds lists every kind
    // whose defaults may differ afterwards, and check is left empty where that list says enough.
    const struct {
        const char* name;
        std::vector<std::tuple<vxSettingsDialog::Page, int, int, long>> edits;  // page, kind, bit, value
        std::vector<int> changedKinds;
        std::function<void()> check;
    } cases[] = {
        // A conic row sets the defaults of all three conics.
        {"conic", {{vxSettingsDialog::kGeometryPage, 26, Style::kLineWidthBit, 5}}, {26, 27, 28}, {}},
        // Two kinds on one page: each gets its own row only.
        {"line and circle",
         {{vxSettingsDialog::kGeometryPage, 1, Style::kLineWidthBit, 5},
          {vxSettingsDialog::kGeometryPage, 29, Style::kLineStyleBit, 101}},
         {1, 29},
         [] {
             // Each kind only its own row: the circle keeps its line width, the line its style.
             const vxDisplayProperties none;
             EXPECT_EQ(none.GetLineWidth(29), 2);
             EXPECT_EQ(none.GetLineStyle(29), 101);
             EXPECT_EQ(none.GetLineWidth(1), 5);
             EXPECT_EQ(none.GetLineStyle(1), 100);
         }},
        {"selection", {{vxSettingsDialog::kSelectionPage, 7, Style::kLineWidthBit, 4}}, {7}, {}},
        {"output only", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back what the case before applied, so each case is measured from the same
        // defaults.
        ResetKindDefaults();
        const std::vector<std::string> before = AllDefaults();
        // A copy, so it still has the earlier values once Apply has changed the defaults.
        const vxResultSettings results = vxResultSettings::GetDefaults();
        vxSettingsDialog dialog(f.harness.frame);
        for (const auto& [page, kind, bit, value] : c.edits)
            dialog.GetGrid(page)->ChangePropertyValue(Row(*dialog.GetGrid(page), kind, bit), wxVariant(value));
        // The case without edits changes the assumptions row on the Math page instead. That row
        // belongs to the result settings and not to a kind's style, hence its empty list of
        // changed kinds.
        const bool outputOnly = c.edits.empty();
        if (outputOnly)
            dialog.GetGrid(vxSettingsDialog::kMathPage)
                ->ChangePropertyValue(Row(*dialog.GetGrid(vxSettingsDialog::kMathPage), 17, 32),
                                      wxVariant(!results.assumptions));
        // Applied directly, without showing the dialog or clicking OK.
        dialog.Apply();
        EXPECT_EQ(ChangedKinds(before, AllDefaults()), c.changedKinds);
        EXPECT_EQ(vxResultSettings::GetDefaults().assumptions, outputOnly ? !results.assumptions : results.assumptions);
        EXPECT_FALSE(dialog.LineEquationStyleChanged());
        // Calling an empty std::function throws, so the cases without a check are passed over.
        if (c.check)
            c.check();
    }
}

TEST_F(StyleDialogs, OnlyTheMeasurementsLineEquationRowCountsAsALineEquationChange)
{
    const struct {
        int kind;
        int bit;
        long value;
        bool counts;
    } cases[] = {{4, Style::kLineEquationStyleBit, 1, true},
                 {4, Style::kLineWidthBit, 3, false},
                 {16, Style::kDecimalDigitsBit, 3, false}};
    for (const auto& c : cases) {
        // A new dialog for each case, so an edit that counted in one case cannot make the next one
        // count too.
        vxSettingsDialog dialog(f.harness.frame);
        vxDisplayPropertiesGrid& grid = *dialog.GetGrid(vxSettingsDialog::kMathPage);
        wxPGProperty* row = Row(grid, c.kind, c.bit);
        ASSERT_NE(row, nullptr) << c.kind << " " << c.bit;
        // Makes sure the edit is a real change: where the row already has the case's value, one
        // less is set. A row at 3 with a case value of 3 gets 2.
        const long value = row->GetValue().GetLong() == c.value ? c.value - 1 : c.value;
        grid.ChangePropertyValue(row, wxVariant(value));
        // Asked without Apply: the edit in the grid is enough to make the answer true.
        EXPECT_EQ(dialog.LineEquationStyleChanged(), c.counts) << c.kind << " " << c.bit;
    }
}

TEST_F(StyleDialogs, SettingsCancelChangesNothingAndOkPersistsForTheNextRun)
{
    const wxString file = wxFileName::CreateTempFileName("pl_settings");
    // With only the local-file flag and this file's name, the store reads and writes the temporary
    // file and no system-wide settings.
    auto* fileStore = new wxFileConfig(wxString(), wxString(), file, wxString(), wxCONFIG_USE_LOCAL_FILE);
    // SetSettingsStore returns the store it replaces. That one is not deleted here, because the
    // fixture's store pointer still owns it and it is put back later.
    SetSettingsStore(fileStore);
    ResetKindDefaults();
    const std::vector<std::string> before = AllDefaults();
    const std::string results = SettingsDump(vxResultSettings::GetDefaults());
    const int level = GetResultWeightLevel();
    // The same edits serve both rounds and only the button differs, so what remains after OK but
    // not after Cancel is due to the answer alone.
    const auto edit = [&](vxSettingsDialog& d, bool ok) {
        vxDisplayPropertiesGrid& geometry = *d.GetGrid(vxSettingsDialog::kGeometryPage);
        geometry.ChangePropertyValue(Row(geometry, 0, Style::kPointSizeBit), wxVariant(5L));
        vxDisplayPropertiesGrid& math = *d.GetGrid(vxSettingsDialog::kMathPage);
        math.ChangePropertyValue(Row(math, 17, 32), wxVariant(true));
        user.Click(ButtonOf(d, ok ? wxID_OK : wxID_CANCEL));
    };
    {
        // The braces end this driver's life before the next one is set up for the second dialog.
        DriveModal<vxSettingsDialog> drive({[&](vxSettingsDialog& d) { edit(d, false); }});
        wxCommandEvent settings = Command("EDIT_SETTINGS");
        f.view->ProcessEvent(settings);
        EXPECT_TRUE(drive.Done());
    }
    // The point size and the assumptions row were both edited before Cancel, so kind defaults and
    // result settings are each checked, and the weight level with them.
    EXPECT_EQ(AllDefaults(), before);
    EXPECT_EQ(SettingsDump(vxResultSettings::GetDefaults()), results);
    EXPECT_EQ(GetResultWeightLevel(), level);
    {
        DriveModal<vxSettingsDialog> drive({[&](vxSettingsDialog& d) { edit(d, true); }});
        wxCommandEvent settings = Command("EDIT_SETTINGS");
        f.view->ProcessEvent(settings);
        EXPECT_TRUE(drive.Done());
    }
    // The assumptions row was changed as well, but it is no kind's style, so only the point's kind
    // 0 is listed.
    EXPECT_EQ(ChangedKinds(before, AllDefaults()), std::vector<int>{0});
    EXPECT_EQ(vxDisplayProperties().GetPointSize(0), 5);
    // A fresh run: a new store on the same file, the defaults read anew.
    delete SetSettingsStore(store.get());
    // The values in memory have to go too, or the 5 would still be there and reading it would say
    // nothing about the file. The file store was deleted just before, and wxFileConfig writes out
    // pending changes when it is destroyed.
    ResetKindDefaults();
    vxResultSettings::ResetDefaultsForTesting();
    // Shows that the reset worked, so the 5 found further down can only have come from the file.
    EXPECT_NE(vxDisplayProperties().GetPointSize(0), 5);
    auto* again = new wxFileConfig(wxString(), wxString(), file, wxString(), wxCONFIG_USE_LOCAL_FILE);
    // The new store must be in place before LoadKindDefaults, which reads from the current one.
    SetSettingsStore(again);
    LoadKindDefaults();
    EXPECT_EQ(vxDisplayProperties().GetPointSize(0), 5);
    EXPECT_TRUE(vxResultSettings::GetDefaults().assumptions);
    // A point added after loading has no size of its own and so takes the stored default.
    const vxItemShared point = f.Point(7, 7);
    EXPECT_EQ(point->GetDisplayProperties().GetPointSize(0), 5);
    // Puts the fixture's store back and deletes the file store before the file is removed. The
    // other way round, a store with pending changes could write the file anew as it is destroyed.
    delete SetSettingsStore(store.get());
    wxRemoveFile(file);
}

}  // namespace
