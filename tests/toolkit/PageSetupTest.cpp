/*
 * Checks the conversions behind the page setup dialogs without showing one. Page setup data keeps
 * portrait paper and margins in whole millimetres with inch values beside them;
 * FillPlatformPageSetup turns it into a record in thousandths of an inch, and
 * ReadPlatformPageSetup brings such a record back. MetricPageSetupResult covers the metric path,
 * where inches are derived from millimetres. The last two tests cover the choice of units from the
 * settings store and the locale.
 */
#include <gtest/gtest.h>

#include <clocale>

#include <wx/fileconf.h>

#include "platform/MeasurementSystem.h"
#include "platform/PlatformPageSetup.h"
#include "toolkit/PageSetup.h"
#include "toolkit/SettingsStore.h"
#include "ToolkitTestSupport.h"

namespace {

// The orientation goes into the print data only; the margins are given for the sheet as it is
// turned.
wxPageSetupDialogDataEx A4WithMargins(int left, int top, int right, int bottom, wxPrintOrientation orientation)
{
    wxPageSetupDialogDataEx data;
    data.SetPaperSize(wxPAPER_A4);
    data.GetPrintData().SetOrientation(orientation);
    data.SetMarginTopLeft(wxPoint(left, top));
    data.SetMarginBottomRight(wxPoint(right, bottom));
    return data;
}

}  // namespace

TEST(PageSetupTest, ThePrintableRectangleLeavesTheMarginsOfTheOrientedPaper)
{
    const wxPageSetupDialogDataEx portrait = A4WithMargins(10, 20, 30, 40, wxPORTRAIT);
    EXPECT_EQ(portrait.GetOrientedPaperSize(), wxSize(210, 297));
    // Width 210 - 10 - 30 = 170 and height 297 - 20 - 40 = 237.
    EXPECT_EQ(portrait.GetPrintableRect(), wxRect(10, 20, 170, 237));
    const wxPageSetupDialogDataEx landscape = A4WithMargins(10, 20, 30, 40, wxLANDSCAPE);
    EXPECT_EQ(landscape.GetOrientedPaperSize(), wxSize(297, 210));
    // The margins do not turn with the paper: 297 - 10 - 30 = 257 and 210 - 20 - 40 = 150.
    EXPECT_EQ(landscape.GetPrintableRect(), wxRect(10, 20, 257, 150));
}

TEST(PageSetupTest, TheMetricResultHoldsInchesOfTheWholeMillimetres)
{
    wxPageSetupDialogData toolkit;
    toolkit.SetPaperSize(wxPAPER_A4);
    toolkit.SetMarginTopLeft(wxPoint(19, 25));
    toolkit.SetMarginBottomRight(wxPoint(0, 254));
    toolkit.SetMinMarginTopLeft(wxPoint(3, 4));
    const wxPageSetupDialogDataEx result = MetricPageSetupResult(toolkit);
    EXPECT_NEAR(result.GetInchValue(kMarginLeftInches), 0.748031, 1e-6);
    EXPECT_DOUBLE_EQ(result.GetInchValue(kMarginLeftInches), 19 / 25.4);
    EXPECT_DOUBLE_EQ(result.GetInchValue(kMarginTopInches), 25 / 25.4);
    EXPECT_DOUBLE_EQ(result.GetInchValue(kMarginRightInches), 0.0);
    // 254 mm is ten inches, but 25.4 has no exact binary form, hence the tolerance.
    EXPECT_NEAR(result.GetInchValue(kMarginBottomInches), 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(result.GetInchValue(kMinMarginLeftInches), 3 / 25.4);
    EXPECT_DOUBLE_EQ(result.GetInchValue(kMinMarginTopInches), 4 / 25.4);
    EXPECT_EQ(result.GetMarginTopLeft(), wxPoint(19, 25));
}

TEST(PageSetupTest, TransverseAndSmallPapersAreStoredAsTheirPlainSizes)
{
    // Each pair is the chosen paper and the one stored for it; the last two papers map to
    // themselves.
    const std::pair<wxPaperSize, wxPaperSize> cases[] = {{wxPAPER_A4SMALL, wxPAPER_A4},
                                                         {wxPAPER_A5_TRANSVERSE, wxPAPER_A5},
                                                         {wxPAPER_A3_TRANSVERSE, wxPAPER_A3},
                                                         {wxPAPER_LETTER, wxPAPER_LETTER},
                                                         {wxPAPER_A4, wxPAPER_A4}};
    for (const auto& [chosen, stored] : cases) {
        EXPECT_EQ(NormalisedPaperId(chosen), stored);
        wxPageSetupDialogData toolkit;
        toolkit.SetPaperSize(chosen);
        EXPECT_EQ(MetricPageSetupResult(toolkit).GetPaperId(), stored);
    }
    // Pins the numeric values of the enumeration, so a toolkit that numbers its papers differently
    // fails here.
    EXPECT_EQ(static_cast<int>(wxPAPER_A4SMALL), 13);
    EXPECT_EQ(static_cast<int>(wxPAPER_A5_TRANSVERSE), 59);
    EXPECT_EQ(static_cast<int>(wxPAPER_A3_TRANSVERSE), 65);
}

TEST(PageSetupTest, TheInchRecordCarriesThousandthsAndPortraitPaper)
{
    wxPageSetupDialogDataEx data = A4WithMargins(19, 0, 0, 0, wxLANDSCAPE);
    // Set apart from the 19 mm margin, which would give 748 thousandths; the expected 750 shows
    // that the inch value wins.
    data.SetInchValue(kMarginLeftInches, 0.75);
    // 250.9 thousandths must come out as 250, so the conversion truncates.
    data.SetInchValue(kMinMarginBottomInches, 0.2509);
    PlatformPageSetupRecord record;
    FillPlatformPageSetup(data, record);
    // 210 mm is 8267.7 thousandths, cut to 8267. The width stays the portrait one although the
    // orientation is landscape.
    EXPECT_EQ(record.paperWidth, 8267);
    EXPECT_EQ(record.paperHeight, 11692);
    EXPECT_EQ(record.margins[0], 750);
    EXPECT_EQ(record.minMargins[3], 250);
    EXPECT_EQ(record.printData.GetOrientation(), wxLANDSCAPE);
}

TEST(PageSetupTest, ALandscapeLetterFromTheInchDialogIsStoredInPortraitMillimetres)
{
    wxPageSetupDialogDataEx data;
    PlatformPageSetupRecord record;
    record.printData.SetPaperId(wxPAPER_LETTER);
    record.printData.SetOrientation(wxLANDSCAPE);
    // The record describes the turned sheet, so its width is the longer side.
    record.paperWidth = 11000;
    record.paperHeight = 8500;
    record.margins = {750, 1000, 500, 250};
    record.minMargins = {100, 100, 100, 100};
    record.enableHelp = true;
    record.enablePaper = false;
    ReadPlatformPageSetup(record, data);
    // The sides are swapped back to portrait and truncated: 8500 thousandths is 215.9 mm, giving
    // 215, and 11000 is 279.4 mm, giving 279.
    EXPECT_EQ(data.GetPaperSize(), wxSize(215, 279));
    EXPECT_EQ(data.GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(data.GetOrientedPaperSize(), wxSize(279, 215));
    EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(19, 25));
    // 500 thousandths is 12.7 mm and 250 is 6.35 mm, so truncation leaves 12 and 6; the exact
    // values survive in the inches checked below.
    EXPECT_EQ(data.GetMarginBottomRight(), wxPoint(12, 6));
    EXPECT_EQ(data.GetMinMarginTopLeft(), wxPoint(2, 2));
    EXPECT_DOUBLE_EQ(data.GetInchValue(kMarginLeftInches), 0.75);
    EXPECT_DOUBLE_EQ(data.GetInchValue(kMarginBottomInches), 0.25);
    EXPECT_DOUBLE_EQ(data.GetInchValue(kMinMarginRightInches), 0.1);
    // Both flags are the opposite of the record's, so reading a record back leaves the data's own
    // enable flags alone.
    EXPECT_TRUE(data.GetEnablePaper());
    EXPECT_FALSE(data.GetEnableHelp());
    EXPECT_TRUE(data.GetDefaultMinMargins());
}

TEST(PageSetupTest, ThousandthsAndMillimetresConvertAsTheDialogNeeds)
{
    EXPECT_EQ(ThousandthsToWholeMillimetres(750), 19);
    EXPECT_EQ(ThousandthsToWholeMillimetres(8500), 215);
    EXPECT_EQ(ThousandthsToWholeMillimetres(11000), 279);
    // Going from 750 to 19 mm and back loses two thousandths, which is why inches are kept beside
    // the millimetres.
    EXPECT_EQ(MillimetresToThousandths(19), 748);
    EXPECT_EQ(MillimetresToThousandths(25.4), 1000);
}

TEST(PageSetupTest, TheStoresImperialZeroChoosesMetricWhateverTheLocale)
{
    wxFileConfig store(wxString(), wxString(), wxString(), wxString(), 0);  // in memory only
    struct Case {
        const char* imperial;  // null: absent
        bool localeUs;
        bool expected;
    };
    // Only a stored 0 overrides the locale. A stored 1 under a metric locale still gives metric,
    // and text that is no number counts like an absent entry.
    const Case cases[] = {{"0", true, false}, {"1", true, true},  {"1", false, false}, {nullptr, true, true},
                          {nullptr, false, false}, {"abc", true, true}, {"0", false, false}};
    for (const Case& c : cases) {
        // The store is shared by all cases; without this an absent case would read the previous
        // case's value.
        store.DeleteEntry("/Imperial");
        if (c.imperial != nullptr)
            store.Write("/Imperial", wxString(c.imperial));
        EXPECT_EQ(UsesImperialUnits(&store, c.localeUs), c.expected) << (c.imperial ? c.imperial : "absent");
    }
    // With no store at all the locale alone decides.
    EXPECT_EQ(UsesImperialUnits(nullptr, true), true);
}

TEST(PageSetupTest, TheLocaleDecidesTheUnitsOfNewPageSetups)
{
    const std::pair<const char*, bool> locales[] = {{"de_DE.UTF-8", false}, {"en_US.UTF-8", true}};
    for (const auto& [name, us] : locales) {
        // A skip leaves the whole test, so a missing first locale also leaves the second one
        // unchecked.
        if (!LocaleAvailable(name))
            GTEST_SKIP() << name << " is not installed (tools/setup.sh makes it)";
        ScopedEnvironment locale("LC_ALL", std::string(name));
        EXPECT_EQ(UserLocaleUsesUsMeasurement(), us) << name;
        EXPECT_EQ(UsesImperialUnits(), us) << name;
        // The object is constructed under the current locale, because its default paper is chosen
        // at that point.
        EXPECT_EQ(wxPageSetupDialogDataEx().GetPaperId(), us ? wxPAPER_LETTER : wxPAPER_A4) << name;
    }
}
