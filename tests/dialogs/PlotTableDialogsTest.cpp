// The plot and table dialogs as a user meets them: shown modally over a
// real figure, typed into and clicked with wxUIActionSimulator, their
// message boxes answered through a modal-dialog hook; the edit windows
// opened through the boxes' targets with their undo steps; a figure with
// plots and a table saved, reopened and undone. Screenshots of every
// dialog go to the build's picture folder.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/dataobj.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/toolbar.h>

#include "DialogTestSupport.h"
#include "PlotTestSupport.h"
#include "dialogs/vxPlotDialogs.h"
#include "dialogs/vxPlotWindow.h"
#include "dialogs/vxVariablePlot.h"
#include "dialogs/vxTableDialogs.h"
#include "dialogs/vxTableWindow.h"
#include "dialogs/vxStylePropertyEditors.h"
#include "document/vxDocUndo.h"
#include "fileformat/vxDocIO.h"
#include "document/vxVariableContainer.h"
#include "drawing/images/vxPlotBoxImage.h"
#include "items/UndoHarness.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/WxText.h"
#include "view/InputTestSupport.h"
#include "view/core/vxDrawView.h"

namespace {

vxValue ValueOf(const std::u16string& text) { return vxValue::ConstructFromText(text, 0); }

// Only the name is changed from the default settings. That name is what the dialogs list, so tests
// compare strings such as "d1" with the list boxes and with the stored output names.
vxResultSettings Named(const std::u16string& name)
{
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    settings.name = SCName::ConstructText(name);
    return settings;
}

// Variables t (0 to 2), w (1 to 5) and z (nothing depends on it);
// measurements d1 = t^2 + 1, d2 = sqrt(t^2 + t^4), dtw = t*w, dw = w + 1,
// the equation eq: y = t*x, and the expression e1 = 2*t.
// The style editors' labels, as the application makes them at start-up
// (made once; later calls keep them).
void StyleLabels()
{
    // Tests that open the plot properties dialog call this first, because the line style and
    // thickness editors need their labels. The table properties tests do without it.
    vxLineStyleProperty::InitLabels();
    vxLineThicknessProperty::InitLabels();
}

// The figure most of these tests run on. The harness is declared before doc because members are
// initialised in declaration order and doc comes from a call on the harness; swapping the two
// would call NewFigure on an object not yet built.
struct OutputFigure {
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();

    OutputFigure()
    {
        // Loci over the variables make them the engine's, and so the
        // document's.
        const vxItemShared p = doc->AddPointAtPosition(s_point(-3, 1), SCReal(0.0)).lock();
        // z gets a locus like the others although no measurement uses it. That makes it a choice
        // in the dialogs whose measurement list is empty, a case the plot dialog test relies on.
        for (const char16_t* name : {u"t", u"w", u"z"})
            doc->AddLocus(p, SymScalar::ConstructVariableText(name, SCReal(0.0)), SCReal(0.0), SCReal(1.0), true);
        {
            // The three ranges are set inside one undo step, and the block ends that step object
            // before the measurements are added.
            vxDocUndo step(doc, "Set Ranges");
            SetVariable(u"t", 0, 2);
            SetVariable(u"w", 1, 5);
            SetVariable(u"z", 0, 1);
            step.Commit();
        }
        // The order of these calls matters, since the tests expect the lists in the order d1, d2,
        // dtw and expect d1 to be preselected. The last argument is the x position of the first
        // point; steps of three keep the pairs apart, at 0 and 1, 3 and 4, 6 and 7, 9 and 10.
        AddDistance(u"d1", u"t^2 + 1", 0);
        AddDistance(u"d2", u"sqrt(t^2 + t^4)", 3);
        AddDistance(u"dtw", u"t*w", 6);
        AddDistance(u"dw", u"w + 1", 9);
        const vxItemShared line = doc->AddLineInfinite(s_line(s_vector(1, -1), 2), {}).lock();
        // The equation contains t, so the plot dialog lists it under t, while the table dialog
        // leaves equations out. Having it here lets the tests tell the two lists apart.
        const vxValue equation = ValueOf(u"y = t*x");
        const vxResultSettings eq = Named(u"eq");
        doc->AddEquationMeasure(line, 0, 0, &equation, &eq, false);
        const vxValue e1 = ValueOf(u"2*t");
        const vxResultSettings named = Named(u"e1");
        doc->AddExpression(s_point(0, 0), MUIStringHandleFromText(u"1"), 0, &e1, &named, nullptr);
    }
    void SetVariable(const std::u16string& name, double low, double high)
    {
        // The reference is needed: the limits are written into the document's own entry, and a
        // copy would leave the figure's ranges as they were. The dialogs later offer these limits
        // as start and end, for instance 0 for t and 1 for w.
        vxVariable& v = doc->GetVariables().FindOrInsert(name);
        v.minimum = SCReal(low);
        v.maximum = SCReal(high);
    }
    // Measures between two new points, (x, 0) and (x + 1, 2), and hands in the formula as the
    // initial value. The points' real separation is sqrt(5) for each pair, so the different values
    // the tests see come from the formulas. The value and settings are locals passed by address
    // and exist only for the duration of the call.
    void AddDistance(const std::u16string& name, const std::u16string& value, double x)
    {
        const vxItemShared a = doc->AddPointAtPosition(s_point(x, 0), SCReal(0.0)).lock();
        const vxItemShared b = doc->AddPointAtPosition(s_point(x + 1, 2), SCReal(0.0)).lock();
        const vxValue initial = ValueOf(value);
        const vxResultSettings settings = Named(name);
        doc->AddDistanceMeasure(a, b, 0, &initial, &settings, false);
    }
};

// Keeps the order of the list, so comparing the result with an expected vector checks the order of
// the entries as well as their names.
std::vector<wxString> Listed(wxListBox* list)
{
    std::vector<wxString> out;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        out.push_back(list->GetString(i));
    return out;
}

// Asks for all selections at once because the measurement lists allow several. It returns names
// instead of positions, since an entry's position changes when the list is refilled for another
// variable.
std::vector<wxString> Selected(wxListBox* list)
{
    wxArrayInt selections;
    list->GetSelections(selections);
    std::vector<wxString> out;
    for (const int i : selections)
        out.push_back(list->GetString(static_cast<unsigned>(i)));
    return out;
}

// The user picks the variable in the choice.
void ChooseVariable(wxChoice* choice, const wxString& name)
{
    // A missing name is a fatal failure that leaves this helper before an invalid index is
    // selected. The calling test itself goes on.
    ASSERT_NE(choice->FindString(name), wxNOT_FOUND) << name;
    choice->SetSelection(choice->FindString(name));
    // In wxWidgets SetSelection sends no event, so the one a user's pick would cause is built by
    // hand. ProcessEvent runs the handler at once, and the measurement list is up to date when
    // this function returns.
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(choice->GetSelection());
    choice->GetEventHandler()->ProcessEvent(event);
}

// Delivers the command that a menu item or tool with this resource name would send. The handler
// runs inside the call: if it opens a modal dialog, the call returns after that dialog has closed,
// so whatever drives the dialog must be set up beforehand.
void SendCommand(wxWindow& window, const char* name)
{
    wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(name));
    window.GetEventHandler()->ProcessEvent(event);
}

// True when the field has the focus and its whole text is selected, as after a refused entry: for
// "abc" the selection runs from 0 to 3. The last condition rules out an empty field, where start,
// end and last position are all 0 and would otherwise match.
bool IsFocusedAndSelected(wxTextCtrl* field)
{
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    return wxWindow::FindFocus() == field && from == 0 && to == field->GetLastPosition() && to > 0;
}

// Ends a dialog of the class still open after ten seconds (a test that
// waits for a dialog to close fails instead of hanging).
template <class Dialog>
class Watchdog : public wxTimer {
public:
    // A single shot after 10000 milliseconds. It is created before the dialog is shown, and the
    // dialog's own modal loop delivers the timer event, so it can fire while the test is blocked
    // in ShowModal.
    Watchdog() { StartOnce(10000); }
    ~Watchdog() override { Stop(); }
    void Notify() override
    {
        // Looks through the open top-level windows for dialogs of the given class. The IsModal
        // check matters because EndModal may be called only on a dialog that is running modally.
        // Ending with Cancel lets the blocked call return, and the recorded failure still fails
        // the test.
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<Dialog*>(w); d != nullptr && d->IsModal()) {
                ADD_FAILURE() << "the dialog was still open";
                d->EndModal(wxID_CANCEL);
            }
    }
};

// What a plot or table record holds, as text.
std::string RecordDump(const vxPlotData& d)
{
    // Used to compare records as strings. Numbers are written with the stream's default six
    // significant digits, so 0.1234567 and 0.1234568 give the same text; tests that need closer
    // agreement compare the fields themselves.
    std::ostringstream out;
    out << ToWxString(d.variable) << " " << d.minimum << " " << d.maximum << " region " << d.boundaryX << " "
        << d.boundaryY << " " << d.boundaryWidth << " " << d.boundaryHeight << " title " << ToWxString(d.style.title)
        << " axes " << d.style.axesStyle << " " << d.style.axesWidth;
    // All layers are written, whether or not an output uses them, so a style lost from an unused
    // layer shows up too.
    for (int i = 0; i < vxPlotProperties::PlotLayerCount; ++i)
        out << " " << d.style.GetLayerColour(i).GetAsString(wxC2S_HTML_SYNTAX) << "/" << d.style.GetLayerWidth(i);
    for (int i = 0; i < d.GetOutputCount(); ++i)
        out << " " << ToWxString(d.GetOutputName(i));
    return out.str();
}

std::string RecordDump(const vxTableData& d)
{
    std::ostringstream out;
    out << ToWxString(d.variable) << " " << d.minimum << " " << d.maximum << " rows " << d.rows << " scroll "
        << d.scrollX << " " << d.scrollY << " title " << ToWxString(d.style.title) << " labels " << d.style.showLabels
        << " align " << d.style.horizontalAlignment << " " << d.style.verticalAlignment;
    // Writes just the sizes stored in the record. A width of 120 for column 1 appears as "
    // c1=120", and a height of 40 for row 2 as " r2=40"; a record without stored sizes adds
    // nothing.
    for (const auto& [c, w] : d.columnWidths)
        out << " c" << c << "=" << w;
    for (const auto& [r, h] : d.rowHeights)
        out << " r" << r << "=" << h;
    for (int i = 0; i < d.GetOutputCount(); ++i)
        out << " " << ToWxString(d.GetOutputName(i));
    return out.str();
}

// Tests take this count before and after an action and compare the difference. An undone command
// stays in the processor's list so that it can be redone, so Undo does not lower the count.
size_t Steps(vxDoc& doc) { return doc.GetCommandProcessor()->GetCommands().GetCount(); }

// Removes a window's remembered rectangle, four keys such as "PlotEdit.PosX". The settings outlive
// a single test, and without this a window could open with the size an earlier test left behind
// instead of the default 640 by 480. Deleting a key that does not exist does no harm.
void ClearRect(const char* prefix)
{
    wxConfigBase* store = GetSettingsStore(true);
    ASSERT_NE(store, nullptr);
    store->SetPath("/Settings");
    for (const char* key : {".PosX", ".PosY", ".Width", ".Height"})
        store->DeleteEntry(wxString(prefix) + key);
}

}  // namespace

// ---- the plot dialog ----

TEST(PlotSetupDialog, ABackwardsDomainIsExchangedAndAcceptingRefits)
{
    OutputFigure f;
    auto data = std::make_shared<vxPlotData>();
    // Gives the record a region width to lose, so that the check on HasViewRegion below shows that
    // accepting the dialog cleared it. The same is done again before the editing half.
    data->boundaryWidth = 7;
    User user;
    MessageBoxes boxes;
    Watchdog<vxPlotSetupDialog> watchDrive;
    // The steps must be in place before ShowForNew, which blocks until the dialog closes. They run
    // one after another inside the dialog's own event loop, and Done tells afterwards whether all
    // of them were reached.
    DriveModal<vxPlotSetupDialog> drive({
        [&](vxPlotSetupDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Create Plot");
            // Plots list every measurement that depends on the variable,
            // equations too; expressions come last.
            EXPECT_EQ(Listed(d.GetMeasurementList()), (std::vector<wxString>{"d1", "d2", "dtw", "eq", "e1"}));
            EXPECT_EQ(Selected(d.GetMeasurementList()), std::vector<wxString>{"d1"});
            SaveDialogPicture(d, "plot_dialog");
            user.Type(d.GetStartField(), "5");
        },
        [&](vxPlotSetupDialog& d) { user.Type(d.GetEndField(), "1"); },
        [&](vxPlotSetupDialog& d) { user.Click(d.GetOkButton()); },
    });
    vxPlotSetupDialog dialog(f.doc, nullptr, "Create Plot");
    ASSERT_TRUE(dialog.ShowForNew(data));
    EXPECT_TRUE(drive.Done());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(data->variable, u"t");
    // Start was typed as 5 and end as 1. The two are stored exchanged, as 1 to 5, and no message
    // box is shown.
    EXPECT_EQ(data->minimum, 1);
    EXPECT_EQ(data->maximum, 5);
    ASSERT_EQ(data->GetOutputCount(), 1);
    EXPECT_EQ(data->GetOutputName(0), u"d1");
    EXPECT_FALSE(data->HasViewRegion()) << "the plot is fitted again";

    // Editing: the variable is fixed, the plotted entries are selected, and
    // OK with the same entries refits too.
    data->boundaryWidth = 7;
    Watchdog<vxPlotSetupDialog> watchEdit;
    DriveModal<vxPlotSetupDialog> edit({
        [&](vxPlotSetupDialog& d) {
            EXPECT_FALSE(d.GetVariableChoice()->IsEnabled());
            EXPECT_EQ(Selected(d.GetMeasurementList()), std::vector<wxString>{"d1"});
            // The expected text is built with the variable's own number format, so the check does
            // not depend on how many decimals that format shows. The value is the minimum of 1
            // stored by the first half of the test.
            EXPECT_EQ(ToU16String(d.GetStartField()->GetValue()),
                      SCReal(1.0).Format(f.doc->GetVariables().GetVariable(u"t").style.GetNumberFormat(16)));
            user.Click(d.GetOkButton());
        },
    });
    vxPlotSetupDialog editing(f.doc, nullptr, "Edit Plot");
    ASSERT_TRUE(editing.ShowForEdit(data));
    EXPECT_FALSE(data->HasViewRegion());
}

TEST(PlotSetupDialog, ANonNumericStartIsRefusedWithTheStartFocused)
{
    OutputFigure f;
    User user;
    MessageBoxes boxes;
    bool focused = false, open = false;
    Watchdog<vxPlotSetupDialog> watchDrive;
    DriveModal<vxPlotSetupDialog> drive({
        [&](vxPlotSetupDialog& d) { user.Type(d.GetStartField(), "abc"); },
        [&](vxPlotSetupDialog& d) { user.Click(d.GetOkButton()); },
        [&](vxPlotSetupDialog& d) {
            // The refusal has to be observed while the dialog is still open, so the results go
            // into flags that are checked later. The step then cancels the dialog itself, because
            // after a refused OK nothing else would end it and ShowForNew would not return.
            open = d.IsModal();
            focused = IsFocusedAndSelected(d.GetStartField());
            d.EndModal(wxID_CANCEL);
        },
    });
    auto data = std::make_shared<vxPlotData>();
    EXPECT_FALSE(vxPlotSetupDialog(f.doc, nullptr, "Create Plot").ShowForNew(data));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Plot Error");
    EXPECT_EQ(boxes.shown[0].message, "The domain must be numeric.");
    EXPECT_TRUE(open);
    EXPECT_TRUE(focused);
    // The refused values did not reach the record, which still has no outputs.
    EXPECT_EQ(data->GetOutputCount(), 0);
}

TEST(PlotSetupDialog, TheListFollowsTheVariableAndKeepsItsSelection)
{
    OutputFigure f;
    vxPlotSetupDialog d(f.doc, nullptr, "Create Plot");
    // The dialog is built but not shown. Its controls can then be set and read directly, without a
    // modal loop or simulated input.
    ASSERT_TRUE(d.Create());
    wxListBox* list = d.GetMeasurementList();
    ChooseVariable(d.GetVariableChoice(), "z");
    EXPECT_TRUE(Listed(list).empty());
    EXPECT_FALSE(d.GetOkButton()->IsEnabled());
    ChooseVariable(d.GetVariableChoice(), "t");
    EXPECT_TRUE(d.GetOkButton()->IsEnabled());
    // Passing false deselects. From the preselected d1 the selection becomes d2 and dtw, at
    // positions 1 and 2. For w the list is dtw, dw, so dtw is the one name in both lists; it stays
    // selected although it has moved to position 0.
    list->SetSelection(0, false);
    list->SetSelection(1);
    list->SetSelection(2);
    ChooseVariable(d.GetVariableChoice(), "w");
    EXPECT_EQ(Listed(list), (std::vector<wxString>{"dtw", "dw"}));
    EXPECT_EQ(Selected(list), std::vector<wxString>{"dtw"}) << "the still-listed one stays selected";
    // Now dw alone is selected. It does not depend on t, so going back to t leaves nothing to keep
    // and the first entry, d1, is selected instead.
    list->SetSelection(0, false);
    list->SetSelection(1);
    ChooseVariable(d.GetVariableChoice(), "t");
    EXPECT_EQ(Selected(list), std::vector<wxString>{"d1"}) << "none still listed: the first";
    // The start field follows the variable as well: w begins at 1, and after the return to t the
    // field shows t's lower limit of 0.
    EXPECT_EQ(ToU16String(d.GetStartField()->GetValue()),
              SCReal(0.0).Format(f.doc->GetVariables().GetVariable(u"t").style.GetNumberFormat(16)));
}

// ---- the plot properties dialog ----

TEST(PlotPropertiesDialog, BoundsMustRunFromMinToMax)
{
    StyleLabels();
    auto data = PlotOf(u"t", 0, 1);
    // The region runs from 0 to 10 across and from -1 to 1 upwards, given as origin and size for a
    // window of 200 by 100 pixels.
    data->SetViewRegion(wxRect2DDouble(0, -1, 10, 2), 200, 100);
    User user;
    MessageBoxes boxes;
    bool open = false;
    Watchdog<vxPlotPropertiesDialog> watchDrive;
    DriveModal<vxPlotPropertiesDialog> drive({
        [&](vxPlotPropertiesDialog& d) {
            SaveDialogPicture(d, "plot_properties_dialog");
            // MinX is 0, so setting MaxX to 0 makes the two equal. Equal bounds are refused like
            // reversed ones, since the minimum must be less than the maximum.
            d.GetGrid()->SetPropertyValue("MaxX", 0.0);
        },
        [&](vxPlotPropertiesDialog& d) { user.Click(ButtonOf(d, wxID_OK)); },
        [&](vxPlotPropertiesDialog& d) {
            open = d.IsModal();
            d.EndModal(wxID_CANCEL);
        },
    });
    vxPlotPropertiesDialog dialog(nullptr, data, "Properties of plot");
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(open);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Error in bounds");
    EXPECT_EQ(boxes.shown[0].message, "There is an error with the graph bounds.  Please make sure all min values are "
                                      "less than the max values.");
    EXPECT_EQ(data->boundaryWidth, 10) << "Cancel applies nothing";
}

TEST(PlotPropertiesDialog, OneCategoryPerOutputAndOkKeepsWhatWasShown)
{
    StyleLabels();
    struct Case {
        int outputs;
        std::vector<wxString> categories;
    };
    std::vector<wxString> twelve = {"Graph Title", "Axes"};
    // The expected order is the title, the axes, one category for each output as it was added, and
    // the bounds last. Twelve outputs are two more than the record has layer styles for.
    for (int i = 0; i < 12; ++i)
        twelve.push_back(wxString::Format("Graph of m%d", i));
    twelve.push_back("Bounds");
    const Case cases[] = {{0, {"Graph Title", "Axes", "Bounds"}}, {12, twelve}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputs);
        auto data = std::make_shared<vxPlotData>();
        data->variable = u"t";
        for (int i = 0; i < c.outputs; ++i)
            data->AddOutput(Measurement(ToU16String(wxString::Format("m%d", i)), u"t"));
        data->SetViewRegion(wxRect2DDouble(0, -1, 10, 2), 200, 100);
        const vxPlotProperties before = data->style;
        vxPlotPropertiesDialog d(nullptr, data, "Properties");
        std::vector<wxString> categories;
        for (wxPropertyGridIterator it = d.GetGrid()->GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
            categories.push_back((*it)->GetLabel());
        EXPECT_EQ(categories, c.categories);
        if (c.outputs == 12) {
            // Outputs 10 and 11 lie past the stored layers, yet the grid still offers them style
            // and thickness entries, which start at 100 and 2.
            for (const int i : {10, 11}) {
                EXPECT_EQ(d.GetGrid()->GetPropertyValue(wxString::Format("GraphStyle%d", i)).GetLong(), 100);
                EXPECT_EQ(d.GetGrid()->GetPropertyValue(wxString::Format("GraphThickness%d", i)).GetLong(), 2);
            }
            // One edit goes to a layer the record can store and one to a layer it cannot. After
            // ApplyToData layer 0 reads 5, while layer 11 still reads 2.
            d.GetGrid()->SetPropertyValue("GraphThickness11", 5L);
            d.GetGrid()->SetPropertyValue("GraphThickness0", 5L);
        }
        d.ApplyToData();
        EXPECT_TRUE(data->style.title.empty()) << "an empty title stays empty";
        EXPECT_EQ(data->GetDisplayTitle(), c.outputs == 0 ? u"Plot of t" : data->GetDisplayTitle());
        // The grid shows minimum and maximum, the record holds origin and size. Applying untouched
        // bounds must convert back exactly: across, 0 to 10 becomes origin 0 and width 10;
        // upwards, -1 to 1 becomes origin -1 and height 2.
        EXPECT_EQ(data->boundaryX, 0);
        EXPECT_EQ(data->boundaryY, -1);
        EXPECT_EQ(data->boundaryWidth, 10);
        EXPECT_EQ(data->boundaryHeight, 2);
        EXPECT_EQ(data->style.axesStyle, before.axesStyle);
        EXPECT_EQ(data->style.GetAxesColour(), before.GetAxesColour());
        if (c.outputs == 12) {
            EXPECT_EQ(data->style.GetLayerWidth(0), 5);
            EXPECT_EQ(data->style.GetLayerWidth(11), 2) << "layers beyond the tenth are not kept";
            EXPECT_EQ(data->style.GetLayerColour(3), before.GetLayerColour(3));
        }
    }
}

// ---- the plot edit dialog ----

namespace {

// Records the context menu's openings instead of popping it up.
class RecordingPlotEditDialog : public vxPlotEditDialog {
public:
    using vxPlotEditDialog::vxPlotEditDialog;
    int menus = 0;

protected:
    // A real popup menu would wait for a choice and hold up the test that made the simulated right
    // click. Counting the calls shows that the click reached the dialog, and how often.
    void ShowContextMenu(const wxPoint&) override { ++menus; }
};

std::shared_ptr<vxPlotData> RegionPlot()
{
    // Ten units across 200 pixels give a horizontal scale of 20, two units over 100 pixels a
    // vertical scale of 50. The zoom test starts from these numbers.
    auto data = PlotOf(u"sqrt(t^2 + t^4)", 0, 10);
    data->SetViewRegion(wxRect2DDouble(0, -1, 10, 2), 200, 100);
    return data;
}

wxRect2DDouble RegionOf(const vxPlotData& d)
{
    return wxRect2DDouble(d.boundaryX, d.boundaryY, d.boundaryWidth, d.boundaryHeight);
}

}  // namespace

TEST(PlotEditDialog, TheWindowRectangleIsRememberedOnlyWhole)
{
    ClearRect("PlotEdit");
    auto data = RegionPlot();
    {
        vxPlotEditDialog d(nullptr, nullptr, data, RegionOf(*data), 200, 100);
        EXPECT_EQ(d.GetSize(), wxSize(640, 480));
        // Moves the window to (70, 60) and makes it 700 by 520. The block ends the window, and its
        // rectangle must be in the settings by then, because the next window is expected to open
        // with that size.
        d.SetSize(70, 60, 700, 520);
    }
    {
        vxPlotEditDialog d(nullptr, nullptr, data, RegionOf(*data), 200, 100);
        EXPECT_EQ(d.GetSize(), wxSize(700, 520));
    }
    // The second window is gone by now, so it cannot write the key back after this deletion. With
    // PosY missing, the three remaining keys must be ignored together, the stored width and height
    // included.
    GetSettingsStore(false)->DeleteEntry("/Settings/PlotEdit.PosY");
    vxPlotEditDialog d(nullptr, nullptr, data, RegionOf(*data), 200, 100);
    EXPECT_EQ(d.GetSize(), wxSize(640, 480)) << "three of four keys: the default";
}

TEST(PlotEditDialog, ZoomingInTwiceThenOkQuartersTheRegionAboutItsCentre)
{
    ClearRect("PlotEdit");
    auto data = RegionPlot();
    ASSERT_EQ(data->scaleX, 20);
    ASSERT_EQ(data->scaleY, 50);
    User user;
    Watchdog<vxPlotEditDialog> watchDrive;
    DriveModal<vxPlotEditDialog> drive({
        [&](vxPlotEditDialog& d) {
            EXPECT_TRUE(d.IsToolPressed(wxXmlResource::GetXRCID("PE_TRACE_MODE"))) << "it starts tracing";
            // Two commands sent in one step, each of which doubles both scales.
            SendCommand(d, "PE_ZOOM_IN");
            SendCommand(d, "PE_ZOOM_IN");
            EXPECT_TRUE(d.IsToolPressed(wxXmlResource::GetXRCID("PE_TRACE_MODE"))) << "zooming keeps the mode";
        },
        [&](vxPlotEditDialog& d) { user.Click(ButtonOf(d, wxID_OK)); },
    });
    vxPlotEditDialog dialog(nullptr, nullptr, data, RegionOf(*data), 200, 100, wxID_ANY, "plot");
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    // The scale across goes from 20 to 40 to 80, and upwards from 50 to 100 to 200. The 200 by 100
    // pixel window then covers 200 / 80 = 2.5 by 100 / 200 = 0.5 units, still centred on (5, 0).
    EXPECT_DOUBLE_EQ(data->scaleX, 80);
    EXPECT_DOUBLE_EQ(data->scaleY, 200);
    EXPECT_NEAR(data->boundaryWidth, 2.5, 1e-12);
    EXPECT_NEAR(data->boundaryHeight, 0.5, 1e-12);
    EXPECT_NEAR(data->boundaryX + data->boundaryWidth / 2, 5, 1e-12);
    EXPECT_NEAR(data->boundaryY + data->boundaryHeight / 2, 0, 1e-12);
}

TEST(PlotEditDialog, ModesShowOnTheToolBarAndARightClickKeepsPanMode)
{
    ClearRect("PlotEdit");
    auto data = RegionPlot();
    RecordingPlotEditDialog d(nullptr, nullptr, data, RegionOf(*data), 200, 100, wxID_ANY, "plot");
    d.Show();
    User::Settle(6);
    const int pan = wxXmlResource::GetXRCID("PE_PAN_MODE"), trace = wxXmlResource::GetXRCID("PE_TRACE_MODE"),
              box = wxXmlResource::GetXRCID("PE_ZOOM_SELECTION");
    ASSERT_NE(d.GetToolBar(), nullptr);
    // Pan comes last on purpose: the loop leaves the window in pan mode, which is where the right
    // click below has to start.
    const struct {
        const char* command;
        int pressed;
        const char* picture;
    } modes[] = {{"PE_TRACE_MODE", trace, "plot_edit_trace"},
                 {"PE_ZOOM_SELECTION", box, "plot_edit_zoom_box"},
                 {"PE_PAN_MODE", pan, "plot_edit_pan"}};
    for (const auto& m : modes) {
        SendCommand(d, m.command);
        // All three tools are checked after each command, so a tool that stays pressed from the
        // previous mode is noticed as well as one that fails to go down.
        for (const int id : {pan, trace, box})
            EXPECT_EQ(d.IsToolPressed(id), id == m.pressed) << m.command;
        SaveDialogPicture(d, m.picture);
    }
    User user;
    // The simulator works in screen coordinates, so the plot window's screen rectangle is used to
    // find its middle.
    const wxRect r = d.GetPlotWindow()->GetScreenRect();
    user.simulator.MouseMove(r.GetPosition() + wxSize(r.width / 2, r.height / 2));
    User::Settle(2);
    user.simulator.MouseClick(wxMOUSE_BTN_RIGHT);
    User::Settle(4);
    EXPECT_EQ(d.menus, 1);
    // The right click opened the menu without ending pan mode, which is checked on the window's
    // mode object and on the tool bar.
    EXPECT_NE(dynamic_cast<vxPlotPanMode*>(d.GetPlotWindow()->GetMode().get()), nullptr);
    EXPECT_TRUE(d.IsToolPressed(pan));
    ASSERT_NE(d.GetContextMenu(), nullptr);
    EXPECT_EQ(d.GetContextMenu()->GetMenuItemCount(), 7u);
    d.Hide();
}

// The edit window's other commands as a user meets them: Edit Plot opens
// the plot dialog on the record with its variable fixed, tracing shows the
// readout in the coordinate field, and a zoom box returns to tracing.
TEST(PlotEditDialog, EditPlotTheTraceReadoutAndAZoomBoxAsAUserDrivesThem)
{
    ClearRect("PlotEdit");
    OutputFigure f;
    auto data = std::make_shared<vxPlotData>();
    {
        // The dialog is used here without being shown, to fill the record with its default choice:
        // the variable t and the output d1.
        vxPlotSetupDialog chooser(f.doc, nullptr, "Create Plot");
        ASSERT_TRUE(chooser.Create());
        ASSERT_TRUE(chooser.ApplyTo(*data));
    }
    data->SetViewRegion(wxRect2DDouble(-1, -1, 4, 8), 200, 100);
    vxPlotEditDialog d(f.doc, nullptr, data, RegionOf(*data), 200, 100, wxID_ANY, ToWxString(data->GetDisplayTitle()));
    d.Show();
    User::Settle(6);
    User user;
    bool fixed = false;
    Watchdog<vxPlotSetupDialog> watch;
    DriveModal<vxPlotSetupDialog> edit({
        [&](vxPlotSetupDialog& p) {
            // The dialog's state is collected in a flag and checked after it closes: it has the
            // editing title, its variable cannot be changed, and the entry already plotted is
            // selected.
            fixed = p.GetTitle() == "Edit Plot" && !p.GetVariableChoice()->IsEnabled() &&
                    Selected(p.GetMeasurementList()) == std::vector<wxString>{"d1"};
            // Adds the second entry to the selection and leaves d1 selected, so the record ends up
            // with the two outputs d1 and d2 and the window's title names both.
            p.GetMeasurementList()->SetSelection(1);
        },
        [&](vxPlotSetupDialog& p) { user.Click(p.GetOkButton()); },
    });
    SendCommand(d, "PE_EDIT_PLOT");
    EXPECT_TRUE(edit.Done());
    EXPECT_TRUE(fixed);
    ASSERT_EQ(data->GetOutputCount(), 2);
    EXPECT_EQ(d.GetTitle(), "Plot of d1, d2 vs t");
    // The window still holds the same shared record; the plot dialog changed it in place.
    EXPECT_EQ(d.GetPlotData(), data);
    // The first curve is layer 2, as the variables test further down reads it, so a second curve
    // appears as layer 3.
    EXPECT_NE(dynamic_cast<vxVariablePlot*>(d.GetPlotWindow()->GetLayer(3)), nullptr) << "the second curve is drawn";

    // Tracing over the plot: the readout goes into the coordinate field.
    vxPlotWindow* window = d.GetPlotWindow();
    // Forces a paint before the mouse moves, so that tracing runs over curves drawn from the
    // edited record.
    window->Refresh();
    window->Update();
    User::Settle(4);
    const wxPoint origin = window->GetScreenPosition();
    // Five moves, from x = 60 to x = 200 in steps of 35, at half the window's height. The pause
    // after each one lets its motion event be handled before the next.
    for (int x = 60; x <= 200; x += 35) {
        user.simulator.MouseMove(origin + wxPoint(x, window->GetClientSize().y / 2));
        User::Settle(2);
    }
    EXPECT_TRUE(d.GetCoordinateField()->GetValue().StartsWith("(")) << d.GetCoordinateField()->GetValue();

    // A zoom box dragged out zooms and brings tracing back.
    SendCommand(d, "PE_ZOOM_SELECTION");
    const double scaleBefore = window->scaleX;
    user.simulator.MouseMove(origin + wxPoint(80, 60));
    User::Settle(2);
    user.simulator.MouseDown();
    User::Settle(2);
    // Drags from (80, 60) to (180, 140) in four moves, with the button held down. Handling the
    // events between the moves makes the plot see a drag and not a single jump.
    for (int i = 1; i <= 4; ++i) {
        user.simulator.MouseMove(origin + wxPoint(80 + 25 * i, 60 + 20 * i));
        User::Settle(1);
    }
    user.simulator.MouseUp();
    User::Settle(4);
    EXPECT_GT(window->scaleX, scaleBefore);
    EXPECT_TRUE(d.IsToolPressed(wxXmlResource::GetXRCID("PE_TRACE_MODE")));
    EXPECT_FALSE(d.IsToolPressed(wxXmlResource::GetXRCID("PE_ZOOM_SELECTION")));
    EXPECT_NE(dynamic_cast<vxPlotTraceMode*>(window->GetMode().get()), nullptr);
    SaveDialogPicture(d, "plot_edit_two_curves_zoomed");
    d.Hide();
}

// ---- the table properties dialog ----

TEST(TablePropertiesDialog, RowCountsAndBoundsAreCheckedBoundsFirst)
{
    const wxString rows = "The number of rows in a table must be an integer greater than zero and less than 5001.";
    const wxString bounds =
        "There is an error with the table bounds.  Please make sure the min value is less than the max value.";
    // The table's columns are row count, minimum, maximum and the expected message. 5000 is the
    // largest count accepted. The case with 0 rows and bounds 1 to 1 breaks both rules and expects
    // the bounds message, which shows the order of the checks. Equal bounds are refused here,
    // whereas the table dialog accepts them.
    const struct {
        long rows;
        double min, max;
        const char* message;
    } cases[] = {
        {5000, 0, 1, ""}, {5001, 0, 1, "rows"}, {0, 0, 1, "rows"}, {0, 1, 1, "bounds"}, {7, 2, 1, "bounds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        auto data = std::make_shared<vxTableData>();
        data->variable = u"t";
        vxTablePropertiesDialog d(nullptr, data, "Table Properties");
        d.GetGrid()->SetPropertyValue("rows", c.rows);
        d.GetGrid()->SetPropertyValue("min", c.min);
        d.GetGrid()->SetPropertyValue("max", c.max);
        // A new hook for each case, so that the number of recorded boxes starts from zero. It must
        // exist before Validate, which may show a message box and wait for its answer.
        MessageBoxes boxes;
        EXPECT_EQ(d.Validate(), *c.message == 0);
        if (*c.message == 0)
            continue;
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, "Validation Error");
        EXPECT_EQ(boxes.shown[0].message, std::string(c.message) == "rows" ? rows : bounds);
    }
}

TEST(TablePropertiesDialog, OkWritesTheGridIntoTheRecordAndAnEmptyTitleIsGenerated)
{
    auto data = std::make_shared<vxTableData>();
    data->variable = u"t";
    data->rows = 3;
    data->maximum = 2;
    data->AddOutput(Measurement(u"d1", u"t"));
    data->style.title = u"Speeds";
    User user;
    Watchdog<vxTablePropertiesDialog> watchDrive;
    DriveModal<vxTablePropertiesDialog> drive({
        [&](vxTablePropertiesDialog& d) {
            EXPECT_EQ(d.GetGrid()->GetPropertyByName("min")->GetLabel(), "t Min");
            SaveDialogPicture(d, "table_properties_dialog");
            // The record came with the title "Speeds". Emptying it must leave the stored title
            // empty, and GetTitle then makes "Table of d1 vs t" from the output and the variable.
            d.GetGrid()->SetPropertyValue("title", wxString());
            d.GetGrid()->SetPropertyValue("rows", 12L);
            d.GetGrid()->SetPropertyValue("horz", 0L);
            d.GetGrid()->SetPropertyValue("labels", false);
        },
        [&](vxTablePropertiesDialog& d) { user.Click(ButtonOf(d, wxID_OK)); },
    });
    vxTablePropertiesDialog dialog(nullptr, data, "Table Properties");
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(data->rows, 12);
    // The maximum and the vertical alignment were not edited; they must come back from the grid as
    // they went in.
    EXPECT_EQ(data->maximum, 2);
    EXPECT_EQ(data->style.horizontalAlignment, 0);
    EXPECT_EQ(data->style.verticalAlignment, vxTableProperties::kAlignCentre);
    EXPECT_FALSE(data->style.showLabels);
    EXPECT_TRUE(data->style.title.empty());
    EXPECT_EQ(data->GetTitle(), u"Table of d1 vs t");
}

// ---- the table dialog ----

TEST(TableSetupDialog, RangesAndRowCountsAsTyped)
{
    OutputFigure f;
    // For accepted cases the message and the field name are empty, and the minimum and maximum are
    // the values to be stored: 5 to 1 becomes 1 to 5. For refused cases the field name says which
    // entry must have the focus afterwards.
    const struct {
        const char *start, *end, *rows;
        bool accepted;
        double minimum, maximum;
        const char* message;
        const char* focused;
    } cases[] = {
        {"5", "1", "4", true, 1, 5, "", ""},
        {"3", "3", "3", true, 3, 3, "", ""},
        {"0", "1", "5001", false, 0, 0, "The number of rows in a table must be an integer greater than zero and less "
                                         "than 5001.", "TABLE_ROW_COUNT"},
        {"a", "1", "5000", false, 0, 0, "The variable limits must be numeric.", "TABLE_VAR_START"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end + " x " + c.rows);
        User user;
        MessageBoxes boxes;
        bool focused = false;
        Watchdog<vxTableSetupDialog> watchDrive;
        DriveModal<vxTableSetupDialog> drive({
            [&](vxTableSetupDialog& d) {
                EXPECT_EQ(Listed(d.GetMeasurementList()), (std::vector<wxString>{"d1", "d2", "dtw", "e1"}))
                    << "no equation";
                if (*c.focused == 0)
                    SaveDialogPicture(d, "table_dialog");
                user.Type(d.GetStartField(), c.start);
            },
            [&](vxTableSetupDialog& d) { user.Type(d.GetEndField(), c.end); },
            [&](vxTableSetupDialog& d) { user.Type(d.GetRowCountField(), c.rows); },
            [&](vxTableSetupDialog& d) { user.Click(d.GetOkButton()); },
            [&](vxTableSetupDialog& d) {
                // This step is for the refused cases, where the dialog is still open after the
                // click on OK. EndModal is called only while the dialog is modal.
                focused = IsFocusedAndSelected(TextOf(d, c.focused));
                if (d.IsModal())
                    d.EndModal(wxID_CANCEL);
            },
        });
        auto data = std::make_shared<vxTableData>();
        EXPECT_EQ(vxTableSetupDialog(f.doc).CreateTable(data), c.accepted);
        if (!c.accepted) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].caption, "Table Error");
            EXPECT_EQ(boxes.shown[0].message, c.message);
            EXPECT_TRUE(focused);
            EXPECT_EQ(data->GetOutputCount(), 0);
            continue;
        }
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(data->minimum, c.minimum);
        EXPECT_EQ(data->maximum, c.maximum);
        EXPECT_EQ(data->rows, std::atoi(c.rows));
        ASSERT_EQ(data->GetOutputCount(), 1);
        EXPECT_EQ(data->GetOutputName(0), u"d1");
        // The cells of the new table: d1 = t^2 + 1 at every row's value.
        wxFrame frame(nullptr, wxID_ANY, "t");
        vxTableGrid grid(data, &frame);
        for (int r = 0; r < data->rows; ++r) {
            // The rows divide the range evenly, with both ends included. For 1 to 5 in four rows
            // the step is 4 / 3, so d1 runs from 2.000000 in the first row to 26.000000 in the
            // last. For 3 to 3 each row holds x = 3 and d1 = 10. The condition avoids a division
            // by zero for a single row.
            const double x = c.minimum + (data->rows > 1 ? r * (c.maximum - c.minimum) / (data->rows - 1) : 0);
            EXPECT_EQ(grid.GetCellValue(r, 1), wxString::FromCDouble(x * x + 1, 6));
        }
    }
}

TEST(TableSetupDialog, OkWithNothingSelectedAddsNoTable)
{
    OutputFigure f;
    User user;
    Watchdog<vxTableSetupDialog> watchDrive;
    DriveModal<vxTableSetupDialog> drive({
        [&](vxTableSetupDialog& d) {
            user.Type(d.GetRowCountField(), "5");
            d.GetMeasurementList()->DeselectAll();
        },
        [&](vxTableSetupDialog& d) { user.Click(d.GetOkButton()); },
    });
    auto data = std::make_shared<vxTableData>();
    EXPECT_FALSE(vxTableSetupDialog(f.doc).CreateTable(data));
    // The dialog did close on OK, without a refusal. It is the empty selection that makes
    // CreateTable return false and leaves the record without outputs.
    EXPECT_TRUE(drive.Done());
    EXPECT_EQ(data->GetOutputCount(), 0);
}

// ---- the table window ----

TEST(TableEditDialog, CopiesGoToTheClipboardAsTextAndHtml)
{
    ClearRect("TableEdit");
    OutputFigure f;
    auto data = std::make_shared<vxTableData>();
    data->variable = u"t";
    data->rows = 3;
    data->maximum = 2;
    // This record's d1 is t^2, not the figure's t^2 + 1, so for t = 0, 1 and 2 the copied values
    // below are 0, 1 and 4.
    data->AddOutput(Measurement(u"d1", u"t^2"));
    vxTableEditDialog d(f.doc, nullptr, data, wxID_ANY, ToWxString(data->GetTitle()));
    d.Show();
    User::Settle(6);
    SaveDialogPicture(d, "table_window");
    EXPECT_EQ(d.GetSize(), wxSize(640, 480));
    // The copy tools are enabled exactly while cells are selected.
    auto* tools = dynamic_cast<wxToolBar*>(d.GetToolBar());
    ASSERT_NE(tools, nullptr);
    // UpdateWindowUI runs the tools' update handlers at once instead of at the next idle time. The
    // function first sees that both tools are off without a selection, then that both are on with
    // one. It leaves all cells selected, and the copy commands below depend on that.
    const auto copyEnabled = [&] {
        d.GetGrid()->ClearSelection();
        tools->UpdateWindowUI();
        const bool without = tools->GetToolEnabled(wxXmlResource::GetXRCID("TE_COPY")) ||
                             tools->GetToolEnabled(wxXmlResource::GetXRCID("TE_COPY_HTML"));
        d.GetGrid()->SelectAll();
        tools->UpdateWindowUI();
        return !without && tools->GetToolEnabled(wxXmlResource::GetXRCID("TE_COPY")) &&
               tools->GetToolEnabled(wxXmlResource::GetXRCID("TE_COPY_HTML"));
    };
    EXPECT_TRUE(copyEnabled());
    // The clipboard must be opened before reading and closed afterwards, or other users of it stay
    // locked out. If it cannot be opened the result is an empty string, and the comparisons below
    // fail.
    const auto clipboardText = [] {
        wxTextDataObject text;
        if (wxTheClipboard->Open()) {
            wxTheClipboard->GetData(text);
            wxTheClipboard->Close();
        }
        return text.GetText();
    };
    SendCommand(d, "TE_COPY");
    // Columns are separated by tabs and rows by line breaks, with no break after the last row.
    EXPECT_EQ(clipboardText(), "0.000000\t0.000000\n1.000000\t1.000000\n2.000000\t4.000000");
    SendCommand(d, "TE_COPY_HTML");
    // The HTML copy is read back as plain text too, so the markup itself can be searched. The cell
    // looked for is the last one, 2 squared.
    const wxString html = clipboardText();
    EXPECT_TRUE(html.StartsWith("<html>")) << html;
    EXPECT_NE(html.Find("<td align=\"left\" valign=\"center\">4.000000</td>"), wxNOT_FOUND) << html;
    d.Hide();
}

namespace {

class RecordingTableEditDialog : public vxTableEditDialog {
public:
    using vxTableEditDialog::vxTableEditDialog;
    int menus = 0;

protected:
    void ShowContextMenu(const wxPoint&) override { ++menus; }
};

}  // namespace

// A right click on a cell, passed up by the grid, opens the window's menu.
TEST(TableEditDialog, ARightClickOnACellOpensTheContextMenu)
{
    ClearRect("TableEdit");
    auto data = std::make_shared<vxTableData>();
    data->variable = u"t";
    data->rows = 3;
    data->maximum = 2;
    data->AddOutput(Measurement(u"d1", u"t^2"));
    RecordingTableEditDialog d(nullptr, nullptr, data);
    d.Show();
    User::Settle(6);
    const wxRect cell = d.GetGrid()->CellToRect(1, 1);
    User user;
    // The cell's rectangle is relative to the window inside the grid that holds the cells, not to
    // the grid with its labels, so that inner window converts it to screen coordinates. The offset
    // puts the pointer inside the cell and not on its border.
    user.simulator.MouseMove(d.GetGrid()->GetGridWindow()->ClientToScreen(cell.GetPosition() + wxPoint(10, 8)));
    User::Settle(2);
    user.simulator.MouseClick(wxMOUSE_BTN_RIGHT);
    User::Settle(4);
    EXPECT_EQ(d.menus, 1);
    ASSERT_NE(d.GetContextMenu(), nullptr);
    EXPECT_EQ(d.GetContextMenu()->GetMenuItemCount(), 7u);
    d.Hide();
}

TEST(TableEditDialog, PrintPreviewOpensItsFrame)
{
    OutputFigure f;
    auto data = std::make_shared<vxTableData>();
    data->variable = u"t";
    data->rows = 40;
    data->maximum = 2;
    data->AddOutput(Measurement(u"d1", u"t^2"));
    vxTableEditDialog d(f.doc, nullptr, data);
    d.Show();
    User::Settle(4);
    MessageBoxes boxes;
    SendCommand(d, "TE_PRINT_PREVIEW");
    User::Settle(6);
    wxFrame* preview = nullptr;
    // The preview is a frame of its own, not a modal dialog, so it is found among the top-level
    // windows by its class once the event loop has run.
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(w); frame != nullptr && frame->IsShown())
            preview = frame;
    ASSERT_NE(preview, nullptr) << (boxes.shown.empty() ? wxString() : boxes.shown[0].message);
    EXPECT_EQ(preview->GetTitle(), "Table Print Preview");
    SaveDialogPicture(*preview, "table_print_preview");
    // Closing a frame only schedules its deletion. The pause that follows lets the event loop
    // carry it out before the table window goes away.
    preview->Close(true);
    User::Settle(4);
    d.Hide();
}

// The rows dialog from the table window: OK re-ranges the table, Cancel
// still shows the record again, and OK with nothing selected keeps the
// table's columns.
TEST(TableEditDialog, TheRowsDialogReRangesTheTableAndNothingSelectedKeepsIt)
{
    ClearRect("TableEdit");
    OutputFigure f;
    // Fills the record from the table dialog without showing it: the defaults, t and d1, with
    // three rows. The rows dialog opened later must show the same values again.
    const auto setup = [&](vxTableData& data) {
        vxTableSetupDialog chooser(f.doc);
        ASSERT_TRUE(chooser.Init());
        chooser.GetRowCountField()->SetValue("3");
        ASSERT_TRUE(chooser.TransferToData(data));
    };
    enum class Answer { Ok, Cancel, OkWithNothing };
    for (const Answer answer : {Answer::Ok, Answer::Cancel, Answer::OkWithNothing}) {
        SCOPED_TRACE(static_cast<int>(answer));
        auto data = std::make_shared<vxTableData>();
        setup(*data);
        ASSERT_EQ(data->GetOutputName(0), u"d1");
        const std::string before = RecordDump(*data);
        // The window starts with a title that does not fit the record. Finding "Table of d1 vs t"
        // afterwards shows that the command sets the title anew, even when the rows dialog was
        // cancelled.
        vxTableEditDialog d(f.doc, nullptr, data, wxID_ANY, "renamed by hand");
        d.Show();
        User::Settle(4);
        User user;
        bool shownFromRecord = false;
        Watchdog<vxTableSetupDialog> watch;
        // The same four steps run for all three answers. Where there is nothing to type a step
        // does nothing, so Done has the same meaning in each case.
        DriveModal<vxTableSetupDialog> rows({
            [&](vxTableSetupDialog& r) {
                shownFromRecord = r.GetRowCountField()->GetValue() == "3" && !r.GetVariableChoice()->IsEnabled() &&
                                  Selected(r.GetMeasurementList()) == std::vector<wxString>{"d1"};
                if (answer == Answer::OkWithNothing)
                    r.GetMeasurementList()->DeselectAll();
                if (answer == Answer::Ok)
                    user.Type(r.GetRowCountField(), "6");
            },
            [&](vxTableSetupDialog& r) {
                if (answer == Answer::Ok)
                    user.Type(r.GetStartField(), "4");
            },
            [&](vxTableSetupDialog& r) {
                if (answer == Answer::Ok)
                    user.Type(r.GetEndField(), "-1");
            },
            [&](vxTableSetupDialog& r) { user.Click(ButtonOf(r, answer == Answer::Cancel ? wxID_CANCEL : wxID_OK)); },
        });
        SendCommand(d, "TE_EDIT_ROWS");
        EXPECT_TRUE(rows.Done());
        EXPECT_TRUE(shownFromRecord);
        EXPECT_EQ(d.GetTitle(), "Table of d1 vs t") << "the title is the record's again";
        if (answer != Answer::Ok) {
            // Compared as text with the dump taken before the window opened: neither Cancel nor an
            // empty selection may change the record, and the grid keeps its three rows and two
            // columns.
            EXPECT_EQ(RecordDump(*data), before);
            EXPECT_EQ(d.GetGrid()->GetNumberRows(), 3);
            EXPECT_EQ(d.GetGrid()->GetNumberCols(), 2);
        } else {
            EXPECT_EQ(data->rows, 6);
            // Typed as 4 to -1, stored as -1 to 4. Six rows over five units give a step of 1, so
            // row r holds t = -1 + r, and d1 reads 2, 1, 2, 5, 10 and 17.
            EXPECT_EQ(data->minimum, -1);
            EXPECT_EQ(data->maximum, 4);
            ASSERT_EQ(d.GetGrid()->GetNumberRows(), 6);
            for (int r = 0; r < 6; ++r) {
                const double t = -1 + r;
                EXPECT_EQ(d.GetGrid()->GetCellValue(r, 0), wxString::FromCDouble(t, 6));
                EXPECT_EQ(d.GetGrid()->GetCellValue(r, 1), wxString::FromCDouble(t * t + 1, 6));
            }
        }
        d.Hide();
    }
}

// The plot and table tools, enabled by these dialogs: a drag opens the
// real dialog, and its OK adds the box in one step; Cancel adds none.
TEST(BoxTools, TheToolsAddABoxInOneStepThroughTheRealDialogs)
{
    OutputFigure f;
    vxDrawView* view = f.harness.ViewOf(f.doc);
    view->PaintNow();
    ViewHarness::Settle();
    User user;
    // The last number is the height at which the drag starts. The plot is dragged from 330 to 430
    // and the table from 200 to 300, so the two boxes do not overlap.
    const struct {
        const char* tool;
        const char* step;
        int kind;
        int top;
    } tools[] = {{"DRAW_PLOT_MODE", "Add Plot", 33, 330}, {"DRAW_TABLE_MODE", "Add Table", 34, 200}};
    for (const auto& t : tools) {
        // Cancel runs first, so its check that nothing was added sees the figure without this
        // tool's box.
        for (const bool confirm : {false, true}) {
            SCOPED_TRACE(std::string(t.tool) + (confirm ? " OK" : " Cancel"));
            EXPECT_TRUE(AskUpdate(*view, wxXmlResource::GetXRCID(t.tool)).enabled);
            RunMenu(*view, t.tool);
            ASSERT_EQ(view->GetCurrentModeKind(), t.kind);
            const size_t steps = Steps(*f.doc);
            const size_t items = f.doc->GetItemSet()->drawOrder.Items().size();
            const auto press = [&](wxDialog& d) { user.Click(ButtonOf(d, confirm ? wxID_OK : wxID_CANCEL)); };
            // Both dialogs are watched and driven in each pass although a tool opens only one of
            // them. The check after the drag asks the driver that belongs to the tool.
            Watchdog<vxPlotSetupDialog> watchPlot;
            Watchdog<vxTableSetupDialog> watchTable;
            DriveModal<vxPlotSetupDialog> plot({[&](vxPlotSetupDialog& d) { press(d); }});
            DriveModal<vxTableSetupDialog> table({[&](vxTableSetupDialog& d) {
                d.GetRowCountField()->SetValue("4");
                press(d);
            }});
            // Presses, moves and releases the left button on the canvas. The last argument of
            // MouseEvent says whether the button is down, which is false only for the release. By
            // the end of this loop the dialog has been shown and answered.
            for (const auto& [type, at] : std::vector<std::pair<wxEventType, wxPoint>>{
                     {wxEVT_LEFT_DOWN, wxPoint(300, t.top)}, {wxEVT_MOTION, wxPoint(400, t.top + 60)},
                     {wxEVT_LEFT_UP, wxPoint(450, t.top + 100)}}) {
                wxMouseEvent event = MouseEvent(type, at.x, at.y, type != wxEVT_LEFT_UP);
                SendToCanvas(*view->GetCanvas(), event);
            }
            EXPECT_TRUE(t.kind == 33 ? plot.Done() : table.Done());
            EXPECT_EQ(Steps(*f.doc), steps + (confirm ? 1 : 0));
            EXPECT_EQ(f.doc->GetItemSet()->drawOrder.Items().size(), items + (confirm ? 1 : 0));
            if (!confirm) {
                // Leaves the drawing tool after a cancelled dialog, so that the OK pass begins by
                // choosing the tool from selection mode.
                view->SetSelectMode();
                continue;
            }
            EXPECT_EQ(f.doc->GetCommandProcessor()->GetCurrentCommand()->GetName(), t.step);
            // A new item goes to the end of the drawing order, so the last one is the box just
            // made.
            const vxItemShared box = f.doc->GetItemSet()->drawOrder.Items().back();
            if (const auto* p = dynamic_cast<const vxPlotBox*>(box.get())) {
                ASSERT_EQ(p->GetPlotData()->GetOutputCount(), 1);
                EXPECT_EQ(p->GetPlotData()->GetOutputName(0), u"d1");
            } else if (const auto* tb = dynamic_cast<const vxTableBox*>(box.get())) {
                EXPECT_EQ(tb->GetTableData()->rows, 4);
                // Four rows give four lines of text and so three line breaks.
                EXPECT_EQ(tb->GetText().Freq('\n'), 3u);
            } else {
                ADD_FAILURE() << "no box was added";
            }
        }
    }
    view->OnUpdate(nullptr, nullptr);
    ViewHarness::Settle();
    SavePicture(ReadBackCanvas(view->GetCanvas()), "boxes_made_by_the_tools");
}

// ---- the boxes' editors and their undo steps ----

namespace {

// Opens a box's editor in the way the view does, through the target its image type creates, and
// returns how many undo steps that added. Open returns after the edit window has closed, so the
// steps that drive the window must be set up before this call.
template <class Image>
size_t OpenThroughTarget(OutputFigure& f, const vxItemShared& box)
{
    vxDoc* doc = f.doc;
    Image image;
    const size_t before = Steps(*doc);
    vxEditRequestShared request;
    const vxItemTargetShared target = image.CreateTarget(box, wxRect(), 16);
    EXPECT_TRUE(target);
    target->Open(request, doc, *f.harness.ViewOf(doc)->GetTransform());
    return Steps(*doc) - before;
}

// The plot and a table of d1 over t from 0 to 3 in four rows, added in one
// step "Add Boxes"; the table box.
std::shared_ptr<vxTableBox> AddWithTable(OutputFigure& f, const std::shared_ptr<vxPlotBox>& plot)
{
    auto tableData = std::make_shared<vxTableData>();
    tableData->variable = u"t";
    tableData->rows = 4;
    tableData->maximum = 3;
    tableData->AddOutput(Measurement(u"d1", u"t^2 + 1"));
    auto table = std::make_shared<vxTableBox>(wxRect2DDouble(20, 150, 200, 120), tableData);
    // Both boxes go into one step, so in the editor tests the commands recorded after it are the
    // editors' own.
    vxDocUndo step(f.doc, "Add Boxes");
    f.doc->AddItem(plot);
    f.doc->AddItem(table);
    step.Commit();
    return table;
}

}  // namespace

TEST(BoxEditors, OkRecordsOneStepAndCancelNoneLeavingTheRecordAsItWas)
{
    StyleLabels();
    ClearRect("PlotEdit");
    ClearRect("TableEdit");
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        OutputFigure f;
        // Entries named after the figure's own measurement d1, so that the
        // document keeps them.
        auto plotData = RegionPlot();
        plotData->results = {Measurement(u"d1", u"t^2 + 1")};
        auto plot = std::make_shared<vxPlotBox>(wxRect2DDouble(20, 20, 200, 100), plotData, wxSize(200, 100));
        // The plot style is held twice, in the record and in the box's display properties. The two
        // are made equal here, and the title is later checked in both places, since an edit has to
        // reach both.
        vxDisplayProperties plotStyle = plot->GetDisplayProperties();
        plotStyle.SetPlotProperties(plotData->style);
        plot->SetDisplayProperties(plotStyle);
        const std::shared_ptr<vxTableBox> table = AddWithTable(f, plot);
        // A copy by value. The shared record itself may be changed by the editor and could not
        // serve as the earlier state.
        const vxPlotData plotBefore = *plot->GetPlotData();
        // Painted first: the first paint places the labels and anchors the boxes.
        f.harness.ViewOf(f.doc)->PaintNow();
        ViewHarness::Settle();
        const std::string dumpBefore = CanonicalDump(*f.doc);
        // Clears the modified flag after building and painting the figure, so that a flag found
        // set later was caused by an editor.
        f.doc->Modify(false);
        const vxTableData tableBefore = *table->GetTableData();
        User user;

        // The plot: zoomed in, its title set in the properties, then OK or Cancel.
        Watchdog<vxPlotEditDialog> watchPlotdrive;
        DriveModal<vxPlotEditDialog> plotDrive({
            [&](vxPlotEditDialog& d) { SendCommand(d, "PE_ZOOM_IN"); },
            [&](vxPlotEditDialog& d) {
                // The properties dialog runs inside a step of the outer dialog and needs its own
                // watchdog, because the outer one ends only dialogs of the edit window's class.
                // The command below returns after the inner dialog has closed.
                Watchdog<vxPlotPropertiesDialog> watchProperties;
                DriveModal<vxPlotPropertiesDialog> properties({
                    [&](vxPlotPropertiesDialog& p) { p.GetGrid()->SetPropertyValue("GraphTitle", "Motion"); },
                    [&](vxPlotPropertiesDialog& p) { user.Click(ButtonOf(p, wxID_OK)); },
                });
                SendCommand(d, "PE_PROPERTIES");
                EXPECT_TRUE(properties.Done());
                // The window takes over the new title at once, in the Cancel pass too. That gives
                // Cancel something to take back.
                EXPECT_EQ(d.GetTitle(), "Motion");
            },
            [&](vxPlotEditDialog& d) { user.Click(ButtonOf(d, confirm ? wxID_OK : wxID_CANCEL)); },
        });
        EXPECT_EQ(OpenThroughTarget<vxPlotBoxImage>(f, plot), confirm ? 1u : 0u);
        EXPECT_TRUE(plotDrive.Done());
        const std::shared_ptr<vxPlotData> plotAfter = plot->GetPlotData();
        EXPECT_EQ(plotAfter->style.title, confirm ? u"Motion" : u"");
        EXPECT_EQ(plot->GetDisplayProperties().GetPlotProperties(30).title, confirm ? u"Motion" : u"");
        // Zoomed in once: half as wide and high about the same centre on OK,
        // as it was on Cancel.
        const double shrink = confirm ? 0.5 : 1.0;
        EXPECT_NEAR(plotAfter->boundaryWidth, shrink * plotBefore.boundaryWidth, 1e-9);
        EXPECT_NEAR(plotAfter->boundaryHeight, shrink * plotBefore.boundaryHeight, 1e-9);
        EXPECT_NEAR(plotAfter->boundaryX + plotAfter->boundaryWidth / 2,
                    plotBefore.boundaryX + plotBefore.boundaryWidth / 2, 1e-9);

        // The table: restyled through its properties, then OK or Cancel.
        Watchdog<vxTableEditDialog> watchTabledrive;
        DriveModal<vxTableEditDialog> tableDrive({
            [&](vxTableEditDialog& d) {
                Watchdog<vxTablePropertiesDialog> watchProperties;
                DriveModal<vxTablePropertiesDialog> properties({
                    [&](vxTablePropertiesDialog& p) {
                        p.GetGrid()->SetPropertyValue("title", "Values");
                        // The edit window shows nine rows straight away. The box's text follows
                        // only after OK: nine rows give eight line breaks, while the four rows
                        // kept on Cancel give three.
                        p.GetGrid()->SetPropertyValue("rows", 9L);
                    },
                    [&](vxTablePropertiesDialog& p) { user.Click(ButtonOf(p, wxID_OK)); },
                });
                wxCommandEvent e(wxEVT_MENU, d.GetPropertiesCommand());
                d.GetEventHandler()->ProcessEvent(e);
                EXPECT_TRUE(properties.Done());
                EXPECT_EQ(d.GetGrid()->GetNumberRows(), 9);
                EXPECT_EQ(d.GetTitle(), "Values");
            },
            [&](vxTableEditDialog& d) { user.Click(ButtonOf(d, confirm ? wxID_OK : wxID_CANCEL)); },
        });
        EXPECT_EQ(OpenThroughTarget<vxTableBoxImage>(f, table), confirm ? 1u : 0u);
        EXPECT_TRUE(tableDrive.Done());
        EXPECT_EQ(table->GetTableData()->rows, confirm ? 9 : tableBefore.rows);
        EXPECT_EQ(table->GetTableData()->style.title, confirm ? u"Values" : u"");
        EXPECT_EQ(table->GetText().Freq('\n'), confirm ? 8u : 3u);
        if (!confirm) {
            // Cancel must leave no trace in the document: the dump is the same, the modified flag
            // is still clear, and both records read as they did before the edit windows opened.
            EXPECT_EQ(CanonicalDump(*f.doc), dumpBefore);
            EXPECT_FALSE(f.doc->IsModified());
            EXPECT_EQ(RecordDump(*plot->GetPlotData()), RecordDump(plotBefore));
            EXPECT_EQ(RecordDump(*table->GetTableData()), RecordDump(tableBefore));
            continue;
        }
        EXPECT_TRUE(f.doc->IsModified());
        EXPECT_NE(CanonicalDump(*f.doc), dumpBefore);
        EXPECT_EQ(f.doc->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Edit Table");
        // The steps come back in reverse order. After the table's edit is undone, the plot's edit
        // is the current command, which shows that the two editors recorded separate steps.
        ASSERT_TRUE(f.doc->GetCommandProcessor()->Undo());
        EXPECT_EQ(f.doc->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Edit Plot");
        ASSERT_TRUE(f.doc->GetCommandProcessor()->Undo());
        // Undo brings back items anew: they are looked up again.
        for (const vxItemShared& item : f.doc->GetItemSet()->drawOrder.Items()) {
            if (const auto* p = dynamic_cast<const vxPlotBox*>(item.get())) {
                EXPECT_EQ(RecordDump(*p->GetPlotData()), RecordDump(plotBefore));
            }
            if (const auto* t = dynamic_cast<const vxTableBox*>(item.get())) {
                EXPECT_EQ(RecordDump(*t->GetTableData()), RecordDump(tableBefore));
            }
        }
    }
}

// The view's Properties command on selected plot and table boxes: each box
// its own dialog on a copy of its record, OK one step for the lot, Cancel
// none and the walk stops.
TEST(BoxProperties, TheViewsPropertiesCommandRestylesPlotAndTableBoxes)
{
    StyleLabels();
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        OutputFigure f;
        // This record gets no view region, so the bounds in the properties dialog have to come
        // from what the plot shows. The test reads them from the grid instead of expecting fixed
        // numbers.
        auto plotData = std::make_shared<vxPlotData>();
        {
            vxPlotSetupDialog chooser(f.doc, nullptr, "Create Plot");
            ASSERT_TRUE(chooser.Create());
            ASSERT_TRUE(chooser.ApplyTo(*plotData));
        }
        auto plot = std::make_shared<vxPlotBox>(wxRect2DDouble(20, 20, 200, 100), plotData, wxSize(200, 100));
        const std::shared_ptr<vxTableBox> table = AddWithTable(f, plot);
        vxDrawView* view = f.harness.ViewOf(f.doc);
        view->PaintNow();
        ViewHarness::Settle();
        // Two dumps are needed because the selection is part of the dump. This one is compared
        // after Undo, which drops the selection; the one taken after selecting is compared when
        // the dialog was cancelled.
        const std::string unselected = CanonicalDump(*f.doc);
        f.doc->ClearSelection();
        for (const vxItemShared& box : std::vector<vxItemShared>{plot, table})
            f.doc->SetItemsSelected(vxItemWeakList{box}, true, false);
        f.doc->SelectionChanged();
        const std::string before = CanonicalDump(*f.doc);
        const size_t steps = Steps(*f.doc);
        User user;
        double minX = 0, maxX = 0;
        Watchdog<vxPlotPropertiesDialog> watchPlot;
        Watchdog<vxTablePropertiesDialog> watchTable;
        DriveModal<vxPlotPropertiesDialog> plotDrive({
            [&](vxPlotPropertiesDialog& d) {
                EXPECT_EQ(d.GetTitle(), "Properties of Plot of d1 vs t");
                ReadGridNumber(*d.GetGrid(), "MinX", minX);
                ReadGridNumber(*d.GetGrid(), "MaxX", maxX);
                d.GetGrid()->SetPropertyValue("GraphTitle", "Speed");
            },
            [&](vxPlotPropertiesDialog& d) { user.Click(ButtonOf(d, confirm ? wxID_OK : wxID_CANCEL)); },
        });
        // The table's dialog is answered with OK in both passes, but it is reached only when the
        // plot's dialog was accepted. Whether these steps ran therefore tells whether the walk
        // went on.
        DriveModal<vxTablePropertiesDialog> tableDrive({
            [&](vxTablePropertiesDialog& d) {
                EXPECT_EQ(d.GetTitle(), "Properties of Table of d1 vs t");
                d.GetGrid()->SetPropertyValue("rows", 7L);
            },
            [&](vxTablePropertiesDialog& d) { user.Click(ButtonOf(d, wxID_OK)); },
        });
        RunMenu(*view, "EDIT_PROPERTIES");
        EXPECT_TRUE(plotDrive.Done());
        EXPECT_LT(minX, maxX) << "the bounds the plot shows";
        EXPECT_EQ(tableDrive.Done(), confirm) << "Cancel stops the walk";
        if (!confirm) {
            EXPECT_EQ(Steps(*f.doc), steps);
            EXPECT_EQ(CanonicalDump(*f.doc), before);
            continue;
        }
        // Two boxes were changed, but the whole walk counts as one step.
        EXPECT_EQ(Steps(*f.doc), steps + 1);
        EXPECT_EQ(f.doc->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Set Properties");
        EXPECT_EQ(plot->GetPlotData()->style.title, u"Speed");
        EXPECT_EQ(plot->GetDisplayProperties().GetPlotProperties(30).title, u"Speed");
        EXPECT_NEAR(plot->GetPlotData()->boundaryX, minX, 1e-9);
        EXPECT_EQ(table->GetTableData()->rows, 7);
        EXPECT_EQ(table->GetText().Freq('\n'), 6u);
        ASSERT_TRUE(f.doc->GetCommandProcessor()->Undo());
        // The earlier dump was taken after a paint, and painting places labels and anchors boxes.
        // The restored items must be painted as well before the dumps can be compared.
        view->PaintNow();
        ViewHarness::Settle();
        EXPECT_EQ(CanonicalDump(*f.doc), unselected) << "undone (which drops the selection)";
    }
}

// ---- saved, reopened and undone ----

namespace {

// Two plots with all ten layers styled and a styled table with a wide
// column and a tall row, in one step, their entries chosen as the dialogs
// choose them (the first listed for the plots, d1 and d2 for the table).
void AddStyledBoxes(vxDoc* doc)
{
    vxDocUndo step(doc, "Add Boxes");
    for (int i = 0; i < 2; ++i) {
        auto data = std::make_shared<vxPlotData>();
        vxPlotSetupDialog chooser(doc, nullptr, "Create Plot");
        EXPECT_TRUE(chooser.Create());
        // Adds the second entry to the preselected first one, so d1 and d2 become the curves of
        // each plot.
        chooser.GetMeasurementList()->SetSelection(1);
        EXPECT_TRUE(chooser.ApplyTo(*data));
        for (int k = 0; k < vxPlotProperties::PlotLayerCount; ++k)
            data->style.SetLayer(k, wxColour(20 * k, 250 - 20 * k, 7 * k + i), 1 + k % 3, 100 + k % 5);
        // The characters &, < and > here, and the quotation marks in the table's title, must
        // survive being written to the file and read back.
        data->style.title = i == 0 ? u"Plot & <one>" : u"Plot two";
        data->style.axesColour = wxColour(0, 0, 128 + i);
        data->SetViewRegion(wxRect2DDouble(-2, -1.5, 4, 5), 300, 200);
        // The plots stand side by side, from 20 to 100 and from 110 to 190 across.
        auto box = std::make_shared<vxPlotBox>(wxRect2DDouble(20 + 90 * i, 80, 80, 55), data, wxSize(300, 200));
        vxDisplayProperties style = box->GetDisplayProperties();
        style.SetPlotProperties(data->style);
        box->SetDisplayProperties(style);
        doc->AddItem(box);
    }
    auto table = std::make_shared<vxTableData>();
    vxTableSetupDialog chooser(doc);
    EXPECT_TRUE(chooser.Init());
    chooser.GetRowCountField()->SetValue("5");
    chooser.GetMeasurementList()->SetSelection(1);
    EXPECT_TRUE(chooser.TransferToData(*table));
    EXPECT_EQ(table->GetOutputCount(), 2);
    // Sizes are set for just one column and one row; the other columns and rows have none stored
    // in the record.
    table->columnWidths[1] = 120;
    table->rowHeights[2] = 40;
    table->style.title = u"Table \"one\"";
    table->style.showLabels = false;
    auto box = std::make_shared<vxTableBox>(wxRect2DDouble(20, 10, 90, 60), table);
    vxDisplayProperties style = box->GetDisplayProperties();
    style.SetTableProperties(table->style);
    box->SetDisplayProperties(style);
    doc->AddItem(box);
    step.Commit();
}

// Each plot box's curves drawn into a bitmap, the table boxes' cells as
// text, and the records.
struct BoxesSeen {
    // Pixels, records and cell texts are copied out of the document, so a BoxesSeen can still be
    // compared after the boxes have been undone or their document changed.
    std::vector<std::vector<unsigned char>> plotPixels;
    std::vector<std::string> records;
    std::vector<wxString> cells;

    explicit BoxesSeen(vxDoc& doc)
    {
        for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items()) {
            if (auto* plot = dynamic_cast<vxPlotBox*>(item.get())) {
                wxBitmap bitmap(300, 200);
                {
                    // The block ends the memory DC before the bitmap is converted, because a
                    // bitmap must not be read while it is selected into a DC. The background is
                    // cleared first since a new bitmap has undefined contents.
                    wxMemoryDC dc(bitmap);
                    dc.SetBackground(*wxWHITE_BRUSH);
                    dc.Clear();
                    plot->Draw(dc, wxRect(0, 0, 300, 200));
                }
                const wxImage image = bitmap.ConvertToImage();
                // Three bytes for each pixel, so 180000 bytes for a picture of 300 by 200.
                plotPixels.emplace_back(image.GetData(), image.GetData() + 300 * 200 * 3);
                records.push_back(RecordDump(*plot->GetPlotData()));
            }
            if (auto* table = dynamic_cast<vxTableBox*>(item.get())) {
                cells.push_back(table->GetText());
                records.push_back(RecordDump(*table->GetTableData()));
            }
        }
    }
};

void ExpectSameBoxes(const BoxesSeen& a, const BoxesSeen& b)
{
    EXPECT_EQ(a.records, b.records);
    EXPECT_EQ(a.cells, b.cells);
    // A fatal check, because the loop uses one index for both vectors and a different number of
    // plots would read past the end of the shorter one.
    ASSERT_EQ(a.plotPixels.size(), b.plotPixels.size());
    for (std::size_t i = 0; i < a.plotPixels.size(); ++i) {
        EXPECT_TRUE(a.plotPixels[i] == b.plotPixels[i]) << "plot " << i << " draws otherwise";
        if (a.plotPixels[i] != b.plotPixels[i]) {
            // The final true tells wxImage that the pixels are not its own. Without it the image
            // would free memory that belongs to the vector. The pictures are written only when two
            // plots differ, so that they can be looked at side by side.
            wxImage(300, 200, const_cast<unsigned char*>(a.plotPixels[i].data()), true).SaveFile(testing::TempDir() + "i05_plot_a" + std::to_string(i) + ".png", wxBITMAP_TYPE_PNG);
            wxImage(300, 200, const_cast<unsigned char*>(b.plotPixels[i].data()), true).SaveFile(testing::TempDir() + "i05_plot_b" + std::to_string(i) + ".png", wxBITMAP_TYPE_PNG);
        }
    }
}

}  // namespace

TEST(PlotTableRoundTrip, SavedReopenedAndUndoneTheBoxesShowTheSame)
{
    OutputFigure f;
    AddStyledBoxes(f.doc);
    const BoxesSeen before(*f.doc);
    ASSERT_EQ(before.plotPixels.size(), 2u);
    ASSERT_EQ(before.cells.size(), 1u);
    EXPECT_EQ(before.cells[0].Freq('\n'), 4u);

    const std::string path = testing::TempDir() + "i05_plots_and_table.qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(*f.doc, path, error)) << error;
    vxDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const BoxesSeen read(reopened);
    ExpectSameBoxes(before, read);
    EXPECT_EQ(CanonicalDump(reopened), CanonicalDump(*f.doc));

    // A later step undone gives the same figure back.
    const std::string dump = CanonicalDump(reopened);
    {
        // This step is made in the reopened document. The original document's last step therefore
        // stays "Add Boxes", which is what the Undo further down takes back.
        vxDocUndo step(&reopened, "Add Point");
        reopened.AddPointAtPosition(s_point(5, 5), SCReal(0.0));
        step.Commit();
    }
    ASSERT_TRUE(reopened.GetCommandProcessor()->Undo());
    EXPECT_EQ(CanonicalDump(reopened), dump);
    ExpectSameBoxes(before, BoxesSeen(reopened));
    // Undoing the boxes' own step takes them away; redoing brings them back.
    ASSERT_TRUE(f.doc->GetCommandProcessor()->Undo());
    EXPECT_TRUE(BoxesSeen(*f.doc).records.empty());
    ASSERT_TRUE(f.doc->GetCommandProcessor()->Redo());
    ExpectSameBoxes(before, BoxesSeen(*f.doc));
}

// The document hands a plot the values of its variables after each change:
// the curve follows the other variables and still runs over its own.
TEST(PlotVariables, ACurveFollowsTheOtherVariablesAndStillRunsOverItsOwn)
{
    OutputFigure f;
    auto data = std::make_shared<vxPlotData>();
    vxPlotSetupDialog chooser(f.doc, nullptr, "Create Plot");
    ASSERT_TRUE(chooser.Create());
    // Replaces the preselected d1 by the third entry, dtw = t*w, the one listed measurement that
    // uses a second variable next to the plotted t.
    chooser.GetMeasurementList()->SetSelection(0, false);
    chooser.GetMeasurementList()->SetSelection(2);
    ASSERT_TRUE(chooser.ApplyTo(*data));
    ASSERT_EQ(data->GetOutputName(0), u"dtw");
    vxPlotBox box(wxRect2DDouble(0, 0, 50, 30), data, wxSize(300, 200));
    auto* window = dynamic_cast<vxPlotWindow*>(box.GetPlot().get());
    ASSERT_NE(window, nullptr);
    for (const double w : {2.0, -3.0}) {
        SymVariableArray values;
        // t is passed with the value 1 along with w. If the curve took that value for its own
        // variable, it would be constant at w. Instead, for t = 0, 0.5 and 2 it must give 0, 1 and
        // 4 when w is 2, and 0, -1.5 and -6 when w is -3.
        values.Append(SCName::ConstructText(u"t"), SymScalar::ConstructVariableText(u"t", SCReal(1.0)), 0);
        values.Append(SCName::ConstructText(u"w"), SymScalar::ConstructVariableText(u"w", SCReal(w)), 0);
        ASSERT_TRUE(box.UsesVariables(values));
        box.UpdateVariables(values);
        auto* layer = dynamic_cast<vxVariablePlot*>(window->GetLayer(2));
        ASSERT_NE(layer, nullptr);
        for (const double t : {0.0, 0.5, 2.0})
            EXPECT_NEAR(layer->EvaluateAt(t).value, t * w, 1e-12) << "w " << w << " t " << t;
    }
}

// A plot chosen in the dialog, drawn in the figure: its curve lies on the
// image of the measurement's closed form, computed here in doubles.
TEST(PlotVariables, APlotMadeThroughTheDialogDrawsOnItsClosedForm)
{
    OutputFigure f;
    auto data = std::make_shared<vxPlotData>();
    User user;
    Watchdog<vxPlotSetupDialog> watch;
    DriveModal<vxPlotSetupDialog> drive({
        [&](vxPlotSetupDialog& d) {
            // Chooses d2 alone, whose formula is sqrt(t^2 + t^4), and the steps type a domain of
            // -2 to 2.
            d.GetMeasurementList()->SetSelection(0, false);
            d.GetMeasurementList()->SetSelection(1);
            user.Type(d.GetStartField(), "-2");
        },
        [&](vxPlotSetupDialog& d) { user.Type(d.GetEndField(), "2"); },
        [&](vxPlotSetupDialog& d) { user.Click(d.GetOkButton()); },
    });
    ASSERT_TRUE(vxPlotSetupDialog(f.doc, nullptr, "Create Plot").ShowForNew(data));
    ASSERT_EQ(data->GetOutputName(0), u"d2");
    // The curve red and one pixel wide, so it is told from the axes.
    data->style.SetLayer(0, wxColour(255, 0, 0), 1, 100);
    data->SetViewRegion(wxRect2DDouble(-2, -1.5, 4, 5), 300, 200);
    auto box = std::make_shared<vxPlotBox>(wxRect2DDouble(20, 80, 120, 80), data, wxSize(300, 200));
    vxDisplayProperties style = box->GetDisplayProperties();
    style.SetPlotProperties(data->style);
    box->SetDisplayProperties(style);
    {
        vxDocUndo undo(f.doc, "Add Plot");
        f.doc->AddItem(box);
        undo.Commit();
    }
    vxDrawView* view = f.harness.ViewOf(f.doc);
    view->OnUpdate(nullptr, nullptr);
    ViewHarness::Settle();
    const wxImage image = ReadBackCanvas(view->GetCanvas());
    SavePicture(image, "plot_from_dialog_in_figure");
    const wxRect area = box->GetPlotArea();
    // The area must be wide enough to judge a curve in, and it must lie within the canvas picture,
    // because GetSubImage accepts only a rectangle inside the image.
    ASSERT_GT(area.width, 50);
    ASSERT_TRUE(wxRect(0, 0, image.GetWidth(), image.GetHeight()).Contains(area));
    // The view region is 4 wide and 5 high, from -2 to 2 and from -1.5 to 3.5, so its centre is
    // (0, 1). Dividing the area's size by 4 and 5 gives the pixels for one unit in each direction.
    const mpView v{0, 0, area.width, area.height, 0, 1, area.width / 4.0, area.height / 5.0};
    ExpectCurveImage(image.GetSubImage(area), v, kClosedForms[0].f, 1.2);
}
