// The style editors and the display-properties grid on a display: the real
// property grid in a frame, rows edited as a user does (value changes that
// run through the grid's validation and notifications, keys and clicks from
// wxUIActionSimulator), pictures read back from the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/vlbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "TestSeed.h"
#include "dialogs/vxDisplayPropertiesGrid.h"
#include "dialogs/vxDisplayPropertyCatalogue.h"
#include "dialogs/vxStylePropertyEditors.h"
#include "document/vxDisplayDefaults.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "items/vxAngle.h"
#include "items/vxLineInfinite.h"
#include "items/vxPolygon.h"
#include "toolkit/WindowsTestSupport.h"

namespace {

using Style = vxDisplayProperties;

// The kind defaults and the translated label tables, as start-up makes them.
class StyleEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // Runs once before the first test. The label tables must be full by then, because a test
        // below asserts that they are filled before it calls InitLabels itself.
        ResetKindDefaults();
        vxFillStyleProperty::InitLabels();
        vxLineStyleProperty::InitLabels();
        vxLineThicknessProperty::InitLabels();
    }
    void TearDown() override
    {
        // Frees what SetUp made, the labels of all three tables and then the kind defaults.
        // Nothing may build a grid or a style property after this point.
        vxFillStyleProperty::FreeLabels();
        vxLineStyleProperty::FreeLabels();
        vxLineThicknessProperty::FreeLabels();
        FreeKindDefaults();
    }
};
// Registration happens while static objects are initialised, before the test runner starts, and
// the constant exists to make that call run. The test framework owns the environment and deletes
// it, so it must not be deleted here.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new StyleEnvironment);

// The message boxes shown while it lives, each answered with OK.
class MessageBoxes : public wxModalDialogHook {
public:
    // The hook is in force exactly as long as the object lives, so one must exist before the code
    // that may open a message box runs. Otherwise the box would wait for a click that no one
    // makes.
    MessageBoxes() { Register(); }
    ~MessageBoxes() override { Unregister(); }
    std::vector<std::pair<wxString, wxString>> shown;  // caption, message

protected:
    int Enter(wxDialog* dialog) override
    {
        // A return value of wxID_NONE lets the dialog open normally; another value becomes the
        // result of ShowModal and the dialog stays hidden. Dialogs that are not message boxes are
        // therefore let through and would wait for an answer.
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (box == nullptr)
            return wxID_NONE;
        shown.emplace_back(box->GetCaption(), box->GetMessage());
        return wxID_OK;
    }
    // Called only for dialogs that Enter let through, so a message box answered above does not
    // reach it.
    void Exit(wxDialog*) override {}
};

// A shown frame holding one display-properties grid.
struct GridWindow {
    // Both pointers are borrowed from the window tree: the frame is a top-level window that
    // deletes itself through Destroy, and the grid is its child and goes with it.
    wxFrame* frame;
    vxDisplayPropertiesGrid* grid;

    GridWindow()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(40, 40), wxSize(560, 700));
        // Made in two steps: the default constructor gives an object without a window, and Create
        // attaches it to the frame at the size of the client area.
        grid = new vxDisplayPropertiesGrid();
        grid->Create(frame, wxID_ANY, wxDefaultPosition, frame->GetClientSize(), wxPG_DEFAULT_STYLE);
        grid->SetSplitterPosition(260);
        frame->Show();
        Settle(3);
    }
    ~GridWindow()
    {
        // Destroy on a top-level window queues the deletion for idle time instead of doing it
        // here, so events must still run before the next test opens its own frame.
        frame->Destroy();
        Settle(2);
    }
    wxPGProperty* Row(int kind, int bit) const
    {
        // The row's name joins the kind and the property's mask, so kind 2 with bit 1 is found as
        // "02.00000000002". The result is null when the grid has no such row, which callers have
        // to check before they use it.
        return grid->GetPropertyByName(vxDisplayPropertiesGrid::RowName(kind, vxPropertyBit(bit)));
    }
    // The labels of a category's rows, in order.
    std::vector<std::string> Labels(int kind) const
    {
        // A category is named by its kind in two digits, "02" for kind 2. A kind without a
        // category gives an empty list, which equals what ExpectedRows returns for it.
        std::vector<std::string> labels;
        char name[8];
        std::snprintf(name, sizeof name, "%02d", kind);
        const wxPGProperty* category = grid->GetPropertyByName(name);
        if (category == nullptr)
            return labels;
        // Walks the direct children only, so the colour child beneath a font row is not listed as
        // a row of its own.
        for (unsigned int i = 0; i < category->GetChildCount(); ++i)
            labels.push_back(category->Item(i)->GetLabel().ToStdString());
        return labels;
    }
};

// The label of each grid row and its bit, written from the catalogue's property table.
const std::map<std::string, int>& BitOfLabel()
{
    // Several labels may share one bit, since a property can be titled differently from kind to
    // kind: bit 8 is "Point Size" or "Symbol Size", bit 19 is plain or fill transparency. Lookups
    // use at(), which throws for an unknown label, so a label added to ExpectedRows needs an entry
    // here too.
    static const std::map<std::string, int> bits = {
        {"Fill Color", 0}, {"Fill Style", 1}, {"Line Color", 2}, {"Line Style", 3}, {"Line Thickness", 4},
        {"Segment Arrow Heads", 5}, {"Point Color", 7}, {"Point Size", 8}, {"Symbol Size", 8}, {"Font", 10},
        {"Visible", 11}, {"Subdivisions", 12}, {"Angle Mode", 13}, {"Line Equation Style", 14}, {"Pinned", 15},
        {"Intermediate Variable Complexity (2 to 100)", 16}, {"Decimal Digits (0 to 8)", 17},
        {"Angle In Degrees (-359 to 359)", 18}, {"Transparency (0% to 100%)", 19},
        {"Fill Transparency (0% to 100%)", 19}, {"Hide during drag", 20}, {"Smartboard mode", 24},
        {"Tic/Arc Count", 25}, {"Hide Symbol", 26}, {"Hide Expression", 26}, {"Angle Arrow Heads", 27},
        {"Congruence Style", 28}, {"Units", 29}, {"Show Labels", 30}, {"Precision Type", 31},
    };
    return bits;
}

// The rows each kind shows, written from the grid's table of rows per kind.
std::vector<std::string> ExpectedRows(int kind)
{
    const std::vector<std::string> line = {"Line Color", "Line Style", "Line Thickness"};
    // Copies the three line rows and puts the further ones after them. The order counts, because
    // the lists are compared as whole vectors with the rows read from the grid.
    const auto with = [&line](std::vector<std::string> more) {
        std::vector<std::string> rows = line;
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    };
    // Kinds without a case, such as 17, have no rows and must get no category. Kind 33 is written
    // out in full because its line rows do not come first, so the helper above cannot build it.
    switch (kind) {
    case 0: return {"Point Color", "Point Size"};
    case 1: return with({"Segment Arrow Heads"});
    case 2: case 26: case 29: return with({"Fill Color", "Fill Style", "Fill Transparency (0% to 100%)"});
    case 3: case 25: case 34: return with({"Font"});
    case 4: return with({"Font", "Line Equation Style"});
    case 5: case 6: return {"Font", "Pinned"};
    case 7: return with({"Transparency (0% to 100%)", "Smartboard mode"});
    case 8: return {"Font"};
    case 9: case 12: return with({"Visible"});
    case 10: return with({"Subdivisions"});
    case 11: return with({"Font", "Show Labels", "Units", "Subdivisions", "Visible"});
    case 13: case 14: case 15: case 20: return with({"Transparency (0% to 100%)"});
    case 16: return {"Angle Mode", "Intermediate Variable Complexity (2 to 100)", "Precision Type", "Decimal Digits (0 to 8)"};
    case 18: case 19: case 23: case 27: case 28: case 32: return line;
    case 21: return {"Transparency (0% to 100%)", "Hide during drag"};
    case 22: return {"Pinned", "Angle In Degrees (-359 to 359)", "Transparency (0% to 100%)"};
    case 33: return {"Symbol Size", "Line Color", "Line Style", "Line Thickness", "Fill Color", "Fill Style", "Font",
                     "Fill Transparency (0% to 100%)"};
    case 35: return {"Fill Color"};
    default: return {};
    }
}

// Everything a style answers for a kind, one text per property, with its override bit.
std::vector<std::string> Snapshot(const Style& s, int kind)
{
    const auto c = [](const wxColour& colour) { return colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString(); };
    const auto f = [](const wxFont& font) { return font.GetNativeFontInfoDesc().ToStdString(); };
    const auto i = [](long v) { return std::to_string(v); };
    // The position in this list is the property's bit number, which is what lets Differences
    // return bits. The texts "plot" and "table" hold places 22 and 23 so that the smartboard value
    // lands on 24; removing them would shift all that follows.
    std::vector<std::string> v = {
        c(s.GetFillColour(kind)), i(s.GetFillStyle(kind)), c(s.GetLineColour(kind)), i(s.GetLineStyle(kind)),
        i(s.GetLineWidth(kind)), i(s.GetArrowPlacement(kind)), i(s.GetArrowheadStyle(kind)), c(s.GetPointColour(kind)),
        i(s.GetPointSize(kind)), c(s.GetTextColour(kind)), f(s.GetTextFont(kind)), i(s.GetVisible(kind)),
        i(s.GetAxisSubdivisions(kind)), i(s.GetAngleMode(kind)), i(s.GetLineEquationStyle(kind)), i(s.GetPinned(kind)),
        i(s.GetIvComplexity(kind)), i(s.GetDecimalDigits(kind)), i(s.GetAngleDegrees(kind)), i(s.GetTransparency(kind)),
        i(s.GetHideDuringDrag(kind)), i(s.GetPermanent(kind)), "plot", "table", i(s.GetSmartboard(kind)),
        i(s.GetTicCount(kind)), i(s.GetHideSymbol(kind)), i(s.GetShowArrowheads(kind)),
        i(s.GetAngleCongruenceStyle(kind)), i(s.GetAxisUnits(kind)), i(s.GetAxisLabels(kind)),
        i(s.GetPrecisionType(kind)),
    };
    // Marks the values the style itself overrides. A property set to the very value it had by
    // default still changes its text, from "1" to "1 (own)", so a stray override bit is noticed.
    // The bound must match the length of the list above.
    for (int bit = 0; bit < 32; ++bit)
        v[bit] += s.HasAnyOf(vxPropertyBit(bit)) ? " (own)" : "";
    return v;
}

// The indices at which two snapshots differ.
std::set<int> Differences(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // Compares position by position and expects both lists to have the same length, as two results
    // of Snapshot do. The positions returned are bit numbers.
    std::set<int> at;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k])
            at.insert(static_cast<int>(k));
    return at;
}

// A value of the row that differs from its current one, chosen by rng.
wxVariant OtherValue(const vxDisplayPropertyRow& row, wxPGProperty* property, int kind, std::mt19937& rng)
{
    // The caller depends on the result being different, since it expects exactly one changed
    // property. The random branches therefore draw again until the value differs or leave the
    // current one out of the candidates.
    const wxVariant current = property->GetValue();
    switch (row.editor) {
    case vxRowEditor::Colour: {
        wxColour colour;
        do
            colour = wxColour(rng() % 256, rng() % 256, rng() % 256);
        while (colour == property->GetValue().GetAny().As<wxColour>());
        return WXVARIANT(colour);
    }
    case vxRowEditor::YesNo:
        return wxVariant(!current.GetBool());
    // Both ends of the range can be drawn: for -359 to 359 the remainder runs from 0 to 718. The
    // loop ends only if the range holds at least two values.
    case vxRowEditor::WholeNumber: {
        long value;
        do
            value = row.minimum + static_cast<long>(rng() % (row.maximum - row.minimum + 1));
        while (value == current.GetLong());
        return wxVariant(value);
    }
    // The font row has no value to pick here. The caller edits its colour child instead and does
    // not ask for one.
    case vxRowEditor::Font:
        return wxVariant();
    default: {
        // Handles the editors with a list of choices. Values are collected, not positions, because
        // the grid is given the stored code. At least one choice must differ from the current one,
        // or the remainder below would divide by zero.
        const wxPGChoices& choices = property->GetChoices();
        std::vector<long> values;
        for (unsigned int k = 0; k < choices.GetCount(); ++k)
            if (choices.GetValue(k) != current.GetLong())
                values.push_back(choices.GetValue(k));
        (void)kind;
        return wxVariant(values[rng() % values.size()]);
    }
    }
}

// A style with some properties of the kind set to random valid values.
Style RandomStyle(int kind, std::mt19937& rng)
{
    // The result mixes overridden and default properties, so a grid filled from it starts with
    // both sorts of row. The same generator state is carried on from call to call.
    Style style;
    const vxPropertySet set = PropertiesOfKind(kind);
    for (const vxDisplayPropertyRow& row : DisplayPropertyRows()) {
        // About half of the properties offered for the kind are left at their defaults. The coin
        // is tossed only for offered rows, so how many random numbers are used depends on the
        // kind.
        if ((set & row.offeredBy) == 0 || rng() % 2 == 0)
            continue;
        switch (row.editor) {
        case vxRowEditor::Colour: (style.*row.setColour)(wxColour(rng() % 256, rng() % 256, rng() % 256)); break;
        case vxRowEditor::YesNo: (style.*row.setBool)(rng() % 2 == 0); break;
        case vxRowEditor::Font:
            // The font row stands for two properties, so both the font and the text colour are
            // set. Sizes run from 8 to 17 points.
            style.SetTextFont(StandardFont(8 + static_cast<int>(rng() % 10)));
            style.SetTextColour(wxColour(rng() % 256, 0, 0));
            break;
        case vxRowEditor::WholeNumber:
            (style.*row.setInt)(row.minimum + static_cast<int>(rng() % (row.maximum - row.minimum + 1)));
            break;
        case vxRowEditor::List: {
            // The choices are asked for by kind as well as by row, so the value drawn is one that
            // this kind's list offers.
            const auto choices = DisplayPropertyRowChoices(row, kind);
            (style.*row.setInt)(static_cast<std::int32_t>(choices[rng() % choices.size()].value));
            break;
        }
        // Line styles are the codes 100 to 104, the five that the list offers; 106, no line, is
        // left out. A new editor type needs its own case in this switch, or its properties
        // silently stay at their defaults.
        case vxRowEditor::LineStyle: (style.*row.setInt)(100 + static_cast<int>(rng() % 5)); break;
        case vxRowEditor::FillStyle: (style.*row.setInt)(vxFillStyleProperty::kValues[rng() % 8]); break;
        case vxRowEditor::LineThickness: (style.*row.setInt)(1 + static_cast<int>(rng() % 5)); break;
        case vxRowEditor::PointSize: (style.*row.setInt)(1 + static_cast<int>(rng() % 6)); break;
        }
    }
    return style;
}

// A text box on a shown frame, for the validator.
struct TextWindow {
    wxFrame* frame;
    wxTextCtrl* text;
    TextWindow()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "text", wxPoint(40, 40), wxSize(300, 120));
        text = new wxTextCtrl(frame, wxID_ANY);
        // A second field, so that the focus has somewhere else to be. It must be created last,
        // because the focus test finds it as the frame's last child.
        new wxTextCtrl(frame, wxID_ANY, "", wxPoint(0, 50));
        frame->Show();
        // The frame has to be the active window for the focus to move between its fields.
        frame->Raise();
        Settle(3);
    }
    ~TextWindow()
    {
        frame->Destroy();
        Settle(2);
    }
};

}  // namespace

// ---- the integer range validator ----

TEST(IntPropertyValidator, AcceptsEntriesInsideTheRangeAndRewritesThem)
{
    // The bounds may come in either order, as the 100, 0 entries show. Fractions are cut towards
    // zero, so "12.9" becomes 12 and "-12.7" becomes -12. An empty entry counts as 0, which is
    // accepted from 0 to 100 but refused from 1 to 10. "1e30" and "abc" are refused like a number
    // out of range.
    struct Case {
        int a, b;
        const char* entry;
        bool accepted;
        const char* rewritten;
    } cases[] = {
        {0, 100, "12.9", true, "12"},  {0, 100, "", true, "0"},      {1, 10, "", false, ""},
        {100, 0, "0", true, "0"},      {100, 0, "100", true, "100"}, {100, 0, "101", false, "101"},
        {100, 0, "-1", false, "-1"},   {-359, 359, "-12.7", true, "-12"}, {2, 100, "1", false, "1"},
        {0, 100, "1e30", false, "1e30"}, {0, 100, "abc", false, "abc"},
    };
    TextWindow window;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " in " + std::to_string(c.a) + ", " + std::to_string(c.b));
        // Made anew for each case, so the list of boxes starts empty and a box from an earlier
        // case cannot satisfy this one.
        MessageBoxes boxes;
        wxIntPropertyValidator validator(c.a, c.b);
        // wxWidgets stores a clone when a validator is given to a window, so the copy is what is
        // tested: it must carry the range along. Clone hands over ownership, hence the unique_ptr.
        std::unique_ptr<wxIntPropertyValidator> copy(static_cast<wxIntPropertyValidator*>(validator.Clone()));
        // The validator is not attached through SetValidator, so it has to be told which control
        // it reads and rewrites.
        copy->SetWindow(window.text);
        // ChangeValue sends no text event, unlike SetValue, so nothing but the Validate call below
        // reacts to the entry.
        window.text->ChangeValue(c.entry);
        EXPECT_EQ(copy->Validate(window.frame), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(window.text->GetValue(), c.rewritten);
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_FALSE(boxes.shown.empty());
            EXPECT_EQ(boxes.shown.back().first, "Validation conflict");
            EXPECT_EQ(boxes.shown.back().second, "Value out of range");
        }
    }
}

TEST(IntPropertyValidator, ARefusedEntryKeepsTheFocus)
{
    TextWindow window;
    // Answers the box raised for the refused entry; without it Validate would wait on a modal
    // dialog.
    MessageBoxes boxes;
    wxIntPropertyValidator validator(0, 100);
    validator.SetWindow(window.text);
    // The focus is first moved to the other field. If it is on the checked field at the end,
    // Validate must have brought it there.
    window.frame->GetChildren().back()->SetFocus();
    Settle(2);
    window.text->ChangeValue("200");
    EXPECT_FALSE(validator.Validate(window.frame));
    Settle(2);
    EXPECT_EQ(wxWindow::FindFocus(), window.text);
}

// ---- label tables ----

TEST(StyleLabelTables, ASecondInitAddsNoStringsAndFreeEmptiesTheTable)
{
    // The reference stays usable through freeing and refilling below, as each check reads the same
    // table object.
    vxStyleLabelTable& fill = vxFillStyleProperty::Labels();
    ASSERT_TRUE(fill.IsFilled());
    EXPECT_EQ(fill.OwnedCount(), 8u);
    vxFillStyleProperty::InitLabels();
    EXPECT_EQ(fill.OwnedCount(), 8u);
    EXPECT_EQ(wxString(fill.Entries()[1]), "None");
    // Eight labels are followed by a null entry, which ends the array for code that walks it
    // without knowing the count.
    EXPECT_EQ(fill.Entries()[8], nullptr);
    vxLineStyleProperty::InitLabels();
    vxLineThicknessProperty::InitLabels();
    EXPECT_EQ(vxLineStyleProperty::Labels().OwnedCount(), 5u);
    EXPECT_EQ(vxLineThicknessProperty::Labels().OwnedCount(), 5u);

    // Freeing has to reset the filled state as well as the strings, or the next InitLabels would
    // take the table for full and leave it empty.
    vxFillStyleProperty::FreeLabels();
    EXPECT_FALSE(fill.IsFilled());
    EXPECT_EQ(fill.OwnedCount(), 0u);
    // Filled again because the environment does it only once per run, and later tests read these
    // labels.
    vxFillStyleProperty::InitLabels();
    EXPECT_EQ(fill.OwnedCount(), 8u);
}

TEST(StyleLabelTables, EnumeratedPropertiesHoldTheStyleCodes)
{
    // The last constructor argument is the style code, not a position in the list: 113 selects
    // "Forward diagonal hatch". The grid takes ownership of the appended properties.
    GridWindow window;
    auto* fill = window.grid->Append(new vxFillStyleProperty("fill", "fill", 113));
    auto* line = window.grid->Append(new vxLineStyleProperty("line", "line", 104));
    auto* width = window.grid->Append(new vxLineThicknessProperty("width", "width", 3));
    auto* size = window.grid->Append(new vxPointSizeProperty("size", "size", 6));
    EXPECT_EQ(fill->GetValue().GetLong(), 113);
    EXPECT_EQ(fill->GetValueAsString(), "Forward diagonal hatch");
    EXPECT_EQ(line->GetValueAsString(), "Dot dash");
    EXPECT_EQ(width->GetValue().GetLong(), 3);
    EXPECT_EQ(size->GetValueAsString(), "6");
    EXPECT_EQ(fill->GetChoices().GetCount(), 8u);
    EXPECT_EQ(line->GetChoices().GetCount(), 5u) << "no line (106) is not offered";
    // A position of 0 or more asks for the picture size in the open list, and -1 for the one in
    // the closed cell. Width 0 there means that the cell shows its label alone, which the line
    // style picture test checks on the screen.
    EXPECT_EQ(fill->OnMeasureImage(2), wxSize(48, 16));
    EXPECT_EQ(fill->OnMeasureImage(-1), wxSize(0, 16));
    EXPECT_EQ(size->OnMeasureImage(0), wxSize(17, 17));
    EXPECT_EQ(size->OnMeasureImage(-1), wxSize(0, 17));
}

// ---- the font with its colour ----

TEST(FontDataProperty, TheColourChildChangesOnlyTheColour)
{
    GridWindow window;
    wxFontData data;
    const wxFont font = StandardFont(14);
    data.SetInitialFont(font);
    data.SetColour(wxColour(10, 20, 30));
    // Append hands back the property it was given, under its base type, so the cast restores the
    // type it was created with.
    auto* property = static_cast<vxFontDataProperty*>(window.grid->Append(new vxFontDataProperty("Font", "font", data)));
    wxPGProperty* colour = property->GetColourChild();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->GetLabel(), "Colour");

    // ChangePropertyValue runs validation and sends the change event as an edit by the user does.
    // The child's new colour has to reach the parent's font data, which the next lines read back.
    window.grid->ChangePropertyValue(colour, WXVARIANT(wxColour(200, 0, 0)));
    wxFontData read;
    read << property->GetValue();
    EXPECT_EQ(read.GetColour(), wxColour(200, 0, 0));
    EXPECT_EQ(read.GetChosenFont(), font);

    // A plain font keeps the colour; font data set twice still counts as a change.
    property->SetValue(WXVARIANT(StandardFont(9)));
    // Setting a bare wxFont replaces the font part of the stored data: the size becomes 9 while
    // the red from the edit above stays.
    read << property->GetValue();
    EXPECT_EQ(read.GetChosenFont().GetPointSize(), 9);
    EXPECT_EQ(read.GetColour(), wxColour(200, 0, 0));
    wxVariant same;
    same << read;
    // The variant is built from the data just read out, yet it compares as different. Choosing the
    // same font again thus counts as a change instead of being dropped as no edit.
    EXPECT_FALSE(same == property->GetValue());
    wxString text;
    // Font data has no text form, and Write says so by returning false.
    EXPECT_FALSE(same.GetData()->Write(text));
}

TEST(FontDataProperty, AnInvalidColourBecomesBlack)
{
    GridWindow window;
    wxFontData data;
    data.SetInitialFont(StandardFont(10));
    // A default-constructed wxColour holds no valid colour. The property replaces it on
    // construction, so later readers get a colour they can use.
    data.SetColour(wxColour());
    auto* property = static_cast<vxFontDataProperty*>(window.grid->Append(new vxFontDataProperty("Font", "font", data)));
    EXPECT_EQ(property->GetFontData().GetColour(), *wxBLACK);
}

// ---- the catalogue's rows in the grid ----

TEST(DisplayPropertiesGrid, EveryKindShowsItsRowsNamedByKindAndBit)
{
    // All kinds go into one grid, so this also checks that rows of different kinds with the same
    // bit get different names and can be told apart.
    GridWindow window;
    const Style style;
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const std::vector<std::string> expected = ExpectedRows(kind);
        // The return value tells whether the category has at least one row. A false result must
        // also leave no empty heading behind, which is checked below.
        EXPECT_EQ(window.grid->AddKindCategory(style, kind), !expected.empty());
        EXPECT_EQ(window.Labels(kind), expected);
        char category[8];
        std::snprintf(category, sizeof category, "%02d", kind);
        if (expected.empty()) {
            EXPECT_EQ(window.grid->GetPropertyByName(category), nullptr) << "an empty category is dropped";
            continue;
        }
        EXPECT_EQ(window.grid->GetPropertyByName(category)->GetLabel(), vxDisplayPropertiesGrid::GetKindLabel(kind));
        for (const std::string& label : expected) {
            char name[32];
            // Two digits for the kind, a dot and the mask in eleven hex digits: "Fill Style", bit
            // 1, of kind 2 is "02.00000000002". The 64-bit constant is needed because bit 31 does
            // not fit a signed int.
            std::snprintf(name, sizeof name, "%02d.%011llx", kind, 1ULL << BitOfLabel().at(label));
            const wxPGProperty* row = window.grid->GetPropertyByName(name);
            ASSERT_NE(row, nullptr) << name;
            EXPECT_EQ(row->GetLabel(), label);
        }
    }
}

TEST(DisplayPropertiesGrid, ItemsWidenOrNarrowTheirKindsRows)
{
    // Each item names rows that must be there and rows that must not. The items are built by
    // functions, inside the loop, so each lives only as long as the grid that shows it.
    struct Case {
        const char* item;
        std::function<vxItemShared()> make;
        std::vector<std::string> shows, lacks;
    } cases[] = {
        {"axis", [] { return std::make_shared<vxLineAxis>(SCGObject(), 1); }, {"Units", "Show Labels"}, {"Visible"}},
        {"infinite line", [] { return std::make_shared<vxLineInfinite>(SCGObject()); }, {"Line Color"},
         {"Segment Arrow Heads"}},
        {"n-gon",
         [] { return std::make_shared<vxNgon>(SCGObject(), SCGObject(), SymScalar::ConstructInt(5), vxItemWeak(), vxItemWeak()); },
         {"Fill Color", "Fill Style", "Fill Transparency (0% to 100%)"}, {}},
        {"angle annotation",
         [] { return std::make_shared<vxAngleAnnotation>(ktAngleQuadrant(), vxItemWeak(), vxItemWeak(), MUIObjectHandle()); },
         {"Tic/Arc Count", "Congruence Style", "Angle Arrow Heads", "Hide Symbol", "Font"}, {"Decimal Digits (0 to 8)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        GridWindow window;
        const vxItemShared item = c.make();
        const int kind = item->GetDisplayKind();
        // The set worked out for the item itself decides the rows. The axis thus gets "Units" and
        // "Show Labels" but no "Visible", although its kind is passed as well.
        ASSERT_TRUE(window.grid->AddKindCategory(item->GetDisplayProperties(), kind, ApplicableDisplayProperties(*item)));
        const std::vector<std::string> labels = window.Labels(kind);
        for (const std::string& label : c.shows)
            EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
        for (const std::string& label : c.lacks)
            EXPECT_EQ(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
    }
}

TEST(DisplayPropertiesGrid, KindsSharingALabelShowOneCategory)
{
    GridWindow window;
    const Style style;
    // An empty list of kinds is no failure: it returns true and adds nothing.
    EXPECT_TRUE(window.grid->AddKindCategories(style, {}));
    EXPECT_EQ(window.grid->GetRoot()->GetChildCount(), 0u);
    // Kinds 26, 27 and 28 share the label "Conic" and so collapse into one category, which carries
    // the name of the last of them.
    EXPECT_TRUE(window.grid->AddKindCategories(style, {26, 27, 28}));
    ASSERT_EQ(window.grid->GetRoot()->GetChildCount(), 1u);
    EXPECT_EQ(window.grid->GetRoot()->Item(0)->GetName(), "28");
    EXPECT_EQ(window.grid->GetRoot()->Item(0)->GetLabel(), "Conic");

    GridWindow sorted;
    // The result is false because kind 17 has no rows, but the other kinds are added all the same.
    // The categories stand in the order of their labels, not of their numbers: 11, Axes, comes
    // before 0, Point.
    EXPECT_FALSE(sorted.grid->AddKindCategories(style, {11, 0, 17}));
    std::vector<std::string> names;
    for (unsigned int k = 0; k < sorted.grid->GetRoot()->GetChildCount(); ++k)
        names.push_back(sorted.grid->GetRoot()->Item(k)->GetName().ToStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"11", "00"})) << "Axes before Point; Unknown has no row";
}

TEST(DisplayPropertiesGrid, ListRowsStoreTheirValues)
{
    struct Case {
        int kind, bit;
        long chosen;
    } cases[] = {{25, 28, 2}, {25, 28, 0}, {25, 28, 1}, {11, 12, 8}, {16, 17, 1}, {1, 5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bit " + std::to_string(c.bit) + " value " + std::to_string(c.chosen));
        GridWindow window;
        Style style;
        // Bit 28 is not among the rows listed for kind 25, so it is added to the set by hand.
        // ApplyTo below needs the same set, since it skips rows whose bit is missing from it.
        window.grid->AddKindCategory(style, c.kind, PropertiesOfKind(c.kind) | vxPropertyBit(c.bit));
        ASSERT_NE(window.Row(c.kind, c.bit), nullptr);
        window.grid->ChangePropertyValue(window.Row(c.kind, c.bit), wxVariant(c.chosen));
        EXPECT_TRUE(window.grid->ApplyTo(style, c.kind, PropertiesOfKind(c.kind) | vxPropertyBit(c.bit)));
        EXPECT_TRUE(style.HasAnyOf(vxPropertyBit(c.bit)));
        // Used through the row's integer getter, so the cases above must name properties that have
        // one.
        const vxDisplayPropertyRow& row = *FindDisplayPropertyRow(c.bit);
        EXPECT_EQ((style.*row.getInt)(c.kind), c.chosen);
    }
}

// ---- writing back ----

TEST(DisplayPropertiesGrid, ARowSetBackToItsFirstValueIsStillWritten)
{
    GridWindow window;
    Style style;
    const int kind = 1;
    // Read before the grid is filled, to have the default at hand for the way back.
    const std::int32_t first = style.GetLineWidth(kind);
    window.grid->AddKindCategory(style, kind);
    wxPGProperty* width = window.Row(kind, Style::kLineWidthBit);
    window.grid->ChangePropertyValue(width, wxVariant(4L));
    // The row now shows its starting value again, yet it must still count as changed. The grid
    // keeps a mark for each edit and does not compare values, so the width becomes an override
    // equal to the default.
    window.grid->ChangePropertyValue(width, wxVariant(static_cast<long>(first)));
    EXPECT_TRUE(window.grid->IsRowChanged(width));
    EXPECT_FALSE(window.grid->IsRowChanged(window.Row(kind, Style::kLineStyleBit)));
    EXPECT_TRUE(window.grid->ApplyTo(style, kind));
    EXPECT_TRUE(style.HasAnyOf(vxPropertyBit(Style::kLineWidthBit)));
    EXPECT_EQ(style.GetLineWidth(kind), first);
    EXPECT_FALSE(style.HasAnyOf(vxPropertyBit(Style::kLineStyleBit)));
}

TEST(DisplayPropertiesGrid, ASetLackingARowsBitNeverWritesIt)
{
    GridWindow window;
    Style style;
    window.grid->AddKindCategory(style, 2);
    window.grid->ChangePropertyValue(window.Row(2, Style::kFillStyleBit), wxVariant(114L));
    // The line group does not contain the fill style, so the edited row is passed over and the
    // style stays as it was. The mark of the edit survives this, and the last call below still
    // writes 114.
    EXPECT_FALSE(window.grid->ApplyTo(style, 2, Style::kLineGroup));
    EXPECT_FALSE(style.HasAnyOf(vxPropertyBit(Style::kFillStyleBit)));
    EXPECT_FALSE(window.grid->ApplyTo(style, 29)) << "another kind's rows are not this one's";
    EXPECT_TRUE(window.grid->ApplyTo(style, 2));
    EXPECT_EQ(style.GetFillStyle(2), 114);
}

TEST(DisplayPropertiesGrid, TheFontRowWritesFontAndColour)
{
    GridWindow window;
    Style style;
    window.grid->AddKindCategory(style, 8);
    // The font and its colour are one row, found under the font's bit. The cast is needed to reach
    // the colour child.
    auto* font = static_cast<vxFontDataProperty*>(window.Row(8, Style::kTextFontBit));
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(window.grid->ApplyTo(style, 8)) << "nothing edited";
    window.grid->ChangePropertyValue(font->GetColourChild(), WXVARIANT(wxColour(0, 128, 0)));
    EXPECT_TRUE(window.grid->IsRowChanged(font)) << "a child's edit marks its row";
    // The set names only the text colour, but the font row answers to either bit and writes both
    // properties. The font itself keeps its default value and merely becomes an override.
    EXPECT_TRUE(window.grid->ApplyTo(style, 8, vxPropertyBit(Style::kTextColourBit)));
    EXPECT_TRUE(style.HasAnyOf(vxPropertyBit(Style::kTextFontBit)));
    EXPECT_TRUE(style.HasAnyOf(vxPropertyBit(Style::kTextColourBit)));
    EXPECT_EQ(style.GetTextColour(8), wxColour(0, 128, 0));
    EXPECT_EQ(style.GetTextFont(8), Style().GetTextFont(8));
}

TEST(DisplayPropertiesGrid, ValuesTheSettersRefuseLeaveThePropertyAsItWas)
{
    // Each value lies just outside or well outside the range in its row's label: the angle ends at
    // 359, the transparency at 100, and the complexity starts at 2.
    struct Case {
        int kind, bit;
        long value;
    } cases[] = {{22, Style::kAngleDegreesBit, 400}, {2, Style::kTransparencyBit, 101}, {16, Style::kIvComplexityBit, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bit " + std::to_string(c.bit));
        GridWindow window;
        Style style;
        window.grid->AddKindCategory(style, c.kind);
        // The snapshot includes the override marks, so a refused value must neither change the
        // property nor leave its bit set.
        const auto before = Snapshot(style, c.kind);
        // Past the row's validator, as a program could set it.
        window.Row(c.kind, c.bit)->SetValue(wxVariant(c.value));
        // SetValue alone sends no change event. This call makes the edit that may mark the row, so
        // that ApplyTo has something to offer to the setter.
        window.grid->ChangePropertyValue(window.Row(c.kind, c.bit), wxVariant(c.value));
        window.grid->ApplyTo(style, c.kind);
        EXPECT_EQ(Snapshot(style, c.kind), before);
    }
}

// Random kinds and styles: an unedited grid writes nothing, and one edited
// row changes exactly its own property and override bit.
TEST(DisplayPropertiesGrid, OneEditedRowChangesExactlyItsProperty)
{
    const unsigned seed = TestSeed(20261228);
    // Printed so that a failing run can be traced to its seed; the trace text below adds the round
    // and the kind.
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    std::vector<int> kinds;
    // Kinds without rows are left out, as there would be nothing to edit and AddKindCategory would
    // return false.
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        if (!ExpectedRows(kind).empty())
            kinds.push_back(kind);
    for (int round = 0; round < 40; ++round) {
        const int kind = kinds[rng() % kinds.size()];
        const Style style = RandomStyle(kind, rng);
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + " kind " + std::to_string(kind));
        GridWindow window;
        ASSERT_TRUE(window.grid->AddKindCategory(style, kind));
        // A copy of the style that filled the grid. Applying the grid unedited must return false
        // and leave it the same, override marks included.
        Style applied = style;
        EXPECT_FALSE(window.grid->ApplyTo(applied, kind));
        EXPECT_EQ(Snapshot(applied, kind), Snapshot(style, kind));

        const std::vector<std::string> rows = ExpectedRows(kind);
        // The row is picked by label and turned into its bit, which also finds the catalogue row
        // and the place in the snapshot.
        const int bit = BitOfLabel().at(rows[rng() % rows.size()]);
        const vxDisplayPropertyRow& row = *FindDisplayPropertyRow(bit);
        wxPGProperty* property = window.Row(kind, bit);
        // For rows other than the font, the value always differs from the old one, so the
        // property's text changes whether or not it was an override before.
        std::set<int> changed = {bit};
        if (row.editor == vxRowEditor::Font) {
            // The new colour cannot equal one from RandomStyle, which keeps green and blue at 0,
            // so the text colour is sure to differ.
            window.grid->ChangePropertyValue(static_cast<vxFontDataProperty*>(property)->GetColourChild(),
                                             WXVARIANT(wxColour(1, 2, 3)));
            changed = {Style::kTextColourBit};
            // The font's value stays the same, but writing the row makes it an override. The
            // snapshot shows that only if it was not one before; if it was, the colour is the
            // single difference.
            if (!style.HasAnyOf(vxPropertyBit(Style::kTextFontBit)))
                changed.insert(Style::kTextFontBit);
        } else {
            window.grid->ChangePropertyValue(property, OtherValue(row, property, kind, rng));
        }
        EXPECT_TRUE(window.grid->ApplyTo(applied, kind));
        EXPECT_EQ(Differences(Snapshot(applied, kind), Snapshot(style, kind)), changed) << "bit " << bit;
    }
}

// ---- output options ----

TEST(DisplayPropertiesOutput, NoOptionsAddNothing)
{
    GridWindow window;
    EXPECT_FALSE(window.grid->AddOutputOptions(vxResultSettings(), 0));
    EXPECT_EQ(window.grid->GetRoot()->GetChildCount(), 0u);
}

TEST(DisplayPropertiesOutput, DependentRowsEnableAndReadAsTheSettingsSay)
{
    GridWindow window;
    // Chosen so that rows depend on each other from the start: substituting turns intermediate
    // variables off, and with no output and no name shown, "Show Name" can still be edited.
    vxResultSettings settings;
    settings.substitute = true;
    settings.diagram = true;
    settings.output = false;
    settings.tooBig = false;
    settings.showName = false;
    // The nine bits of 0x1ff ask for all nine rows listed below. They share category 17, a number
    // whose kind has no style rows of its own.
    ASSERT_TRUE(window.grid->AddOutputOptions(settings, 0x1ff));
    EXPECT_EQ(window.grid->GetPropertyByName("17")->GetLabel(), "Output");
    // Output rows are numbered from 32, above the style bits 0 to 31, so their names cannot clash
    // with those of style rows.
    const auto row = [&](int bit) { return window.grid->GetPropertyByName(vxDisplayPropertiesGrid::RowName(17, vxPropertyBit(bit))); };
    EXPECT_EQ(window.Labels(17), (std::vector<std::string>{"Use Assumptions", "Use Intermediate Variables",
                                                          "Show Intermediate Variables", "Show Name", "Show On Diagram",
                                                          "Show In Output Window", "Show System Variables",
                                                          "Too Big for Diagram", "Maximum Size Allowed On Diagram"}));
    EXPECT_NE(row(32), nullptr);
    // Bit 32 is 100000000 in hex, nine digits, filled up with zeros to eleven.
    EXPECT_EQ(row(32)->GetName(), "17.00100000000");

    EXPECT_FALSE(row(33)->GetValue().GetBool()) << "substituting means not using intermediate variables";
    EXPECT_FALSE(row(34)->IsEnabled());
    EXPECT_FALSE(row(35)->GetValue().GetBool());
    EXPECT_TRUE(row(35)->IsEnabled());

    // Row 33 shows the opposite of the substitute flag. Turning it on clears the flag and frees
    // row 34, which has a meaning only while intermediate variables are used.
    window.grid->ChangePropertyValue(row(33), wxVariant(true));
    EXPECT_TRUE(row(34)->IsEnabled());
    EXPECT_FALSE(window.grid->GetResultSettings().substitute);

    // The name row reads true and is locked while output goes to the window, although the showName
    // setting passed in is false.
    window.grid->ChangePropertyValue(row(37), wxVariant(true));
    EXPECT_TRUE(row(35)->GetValue().GetBool()) << "shown in the output window, the name shows";
    EXPECT_FALSE(row(35)->IsEnabled());
    window.grid->ChangePropertyValue(row(37), wxVariant(false));

    // Too big for the diagram means not shown on it: row 36 reads false and is locked, even though
    // the diagram flag passed in is true.
    window.grid->ChangePropertyValue(row(38), wxVariant(true));
    EXPECT_FALSE(row(36)->GetValue().GetBool());
    EXPECT_FALSE(row(36)->IsEnabled());
    EXPECT_TRUE(row(35)->GetValue().GetBool());
    // While too big, the output row edits the too-big variant of the flag.
    const bool plainOutput = window.grid->GetResultSettings().output;
    window.grid->ChangePropertyValue(row(37), wxVariant(false));
    EXPECT_FALSE(window.grid->GetResultSettings().output_if_too_big);
    EXPECT_EQ(window.grid->GetResultSettings().output, plainOutput);

    // Only the changed rows are read back.
    vxResultSettings read = settings;
    // Set differently from what the grid was filled with. If ReadOutputOptions copied all rows
    // instead of the changed ones, this would come back false.
    read.assumptions = true;
    EXPECT_TRUE(window.grid->ReadOutputOptions(read));
    EXPECT_TRUE(read.assumptions) << "an unchanged row leaves the passed settings";
    EXPECT_FALSE(read.substitute);
    EXPECT_TRUE(read.tooBig);
    EXPECT_FALSE(read.output_if_too_big) << "the output row edited the too-big variant, as the grid showed";
    EXPECT_EQ(read.output, settings.output);
}

TEST(DisplayPropertiesOutput, TheMaximumSizeIsSetProgramWideAtOnce)
{
    // A known starting level, since the value belongs to the program and not to the grid and may
    // have been left at anything by earlier tests.
    ASSERT_TRUE(SetResultWeightLevelForDialog(2));
    {
        // The inner block destroys the window before the level is read again, which shows that it
        // was stored at the moment of the edit and does not wait for ApplyTo or ReadOutputOptions.
        GridWindow window;
        ASSERT_TRUE(window.grid->AddOutputOptions(vxResultSettings(), vxDisplayPropertiesGrid::kMaximumSizeOnDiagram));
        wxPGProperty* size = window.grid->GetPropertyByName(vxDisplayPropertiesGrid::RowName(17, vxPropertyBit(39)));
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->GetValue().GetLong(), 2);
        EXPECT_EQ(size->GetValueAsString(), "2");
        window.grid->ChangePropertyValue(size, wxVariant(6L));
        EXPECT_EQ(GetResultWeightLevelForDialog(), 6);
        EXPECT_EQ(size->GetValueAsString(), "6 (Large)");
    }
    EXPECT_EQ(GetResultWeightLevelForDialog(), 6) << "kept when the owner goes without OK";
    // Levels 7 and -1 lie outside the range. The setter returns false for them and keeps the level
    // at 6.
    EXPECT_FALSE(SetResultWeightLevelForDialog(7));
    EXPECT_FALSE(SetResultWeightLevelForDialog(-1));
    EXPECT_EQ(GetResultWeightLevelForDialog(), 6);
}

// ---- as a user meets them: lists opened and chosen from by mouse, numbers typed ----

namespace {

struct Hands {
    wxUIActionSimulator simulator;

    void ClickAt(const wxPoint& screen)
    {
        // The simulator sends real input that arrives through the event queue, so the move is
        // given time to take effect before the click follows.
        simulator.MouseMove(screen);
        Settle(2);
        simulator.MouseClick();
        Settle(4);
    }
    // Selects the row and clicks its drop-down button; the open list's combo, or null.
    wxOwnerDrawnComboBox* OpenList(vxDisplayPropertiesGrid* grid, wxPGProperty* row)
    {
        // The grid creates an editor control only for the selected row, so selecting comes first.
        // The returned combo belongs to the grid and is valid only until another row is selected.
        grid->SelectProperty(row, true);
        Settle(3);
        auto* combo = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
        if (combo == nullptr)
            return nullptr;
        const wxRect r = combo->GetScreenRect();
        // Six pixels in from the right edge and at mid-height, where the drop-down button sits.
        ClickAt(wxPoint(r.GetRight() - 6, r.y + r.height / 2));
        return combo->IsPopupShown() ? combo : nullptr;
    }
    // The screen rectangle of item k of an open list.
    static wxRect ItemRect(wxOwnerDrawnComboBox* combo, int k)
    {
        auto* list = dynamic_cast<wxVListBox*>(combo->GetPopupControl()->GetControl());
        if (list == nullptr)
            return wxRect();
        // GetItemRect answers in the list's own coordinates. They are moved to screen coordinates
        // because clicks and captured pictures both use those.
        wxRect r = list->GetItemRect(k);
        r.SetPosition(list->ClientToScreen(r.GetPosition()));
        return r;
    }
    void Choose(wxOwnerDrawnComboBox* combo, int k)
    {
        const wxRect r = ItemRect(combo, k);
        // Clicks near the right end of the item, clear of the picture at its left.
        ClickAt(wxPoint(r.x + r.width - 10, r.y + r.height / 2));
    }
    void TypeInto(vxDisplayPropertiesGrid* grid, wxPGProperty* row, const wxString& text)
    {
        grid->SelectProperty(row, true);
        Settle(3);
        auto* box = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
        // A failed assertion leaves this function only. The caller goes on, and its own checks on
        // the value then fail.
        ASSERT_NE(box, nullptr);
        box->SetFocus();
        // All text is selected so that the typed text replaces the old entry instead of being
        // added to it. Return then commits it through the row's validation.
        box->SelectAll();
        Settle(2);
        simulator.Text(text.utf8_str());
        simulator.Char(WXK_RETURN);
        Settle(4);
    }
};

bool Dark(const wxImage& image, int x, int y)
{
    // All three channels must be below 80, so coloured and mid-grey pixels, such as softened
    // edges, do not count.
    return image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
}

// Runs of dark pixels along row y between x0 and x1 (exclusive).
std::vector<int> DarkRuns(const wxImage& image, int y, int x0, int x1)
{
    // A row of dark, dark, light, dark gives the runs 2 and 1. Light pixels only separate runs and
    // are not counted.
    std::vector<int> runs;
    int run = 0;
    for (int x = x0; x < x1; ++x) {
        if (Dark(image, x, y)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    // A run that reaches the end of the range has no light pixel after it to close it, so it is
    // added here.
    if (run > 0)
        runs.push_back(run);
    return runs;
}

// The row of an item's rectangle holding the most dark pixels near its left.
int DarkestRow(const wxImage& image, const wxRect& item, int width)
{
    // Starting at -1 makes the first row win even if it has no dark pixel, and on a tie the upper
    // row is kept. GetBottom is the last row inside the rectangle, so the loop stops just short of
    // it.
    int best = item.y, most = -1;
    for (int y = item.y; y < item.GetBottom(); ++y) {
        int count = 0;
        for (int x = item.x; x < item.x + width; ++x)
            count += Dark(image, x, y) ? 1 : 0;
        if (count > most) {
            most = count;
            best = y;
        }
    }
    return best;
}

const char* const kPictureDir = PL_STYLE_PICTURE_DIR;

void SavePicture(const wxImage& screen, const wxRect& area, const char* name)
{
    // Creates missing parent folders too, and is content if the folder already exists.
    wxFileName::Mkdir(kPictureDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Callers ask for a margin around what they save, which may reach past the screen. GetSubImage
    // needs a rectangle inside the image, hence the intersection.
    screen.GetSubImage(area.Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight())))
        .SaveFile(wxString(kPictureDir) + "/" + name, wxBITMAP_TYPE_PNG);
}

}  // namespace

TEST(StylePictures, LineStylesShowTheirDashesInTheOpenListOnly)
{
    GridWindow window;
    Hands hands;
    Style style;
    window.grid->AddKindCategory(style, 1);
    wxPGProperty* row = window.Row(1, Style::kLineStyleBit);
    wxOwnerDrawnComboBox* combo = hands.OpenList(window.grid, row);
    ASSERT_NE(combo, nullptr) << "the list opened";
    // One capture taken while the list is open serves for all five items, so the list must not
    // close or scroll before it.
    const wxImage screen = CaptureScreen();
    ASSERT_TRUE(screen.IsOk());
    const wxRect first = Hands::ItemRect(combo, 0);
    SavePicture(screen, wxRect(first.x - 4, first.y - 30, first.width + 8, first.height * 5 + 40), "line_styles.png");

    std::vector<std::vector<int>> runs;
    for (int k = 0; k < 5; ++k) {
        const wxRect item = Hands::ItemRect(combo, k);
        // Inside the picture's frame: the grid's pen outlines it.
        int left = item.x;
        // Three pixels below the item's top the scan meets the picture's frame and not the line in
        // its middle. It gives up after 20 pixels.
        const int y = item.y + 3;
        while (left < item.x + 20 && !Dark(screen, left, y))
            ++left;
        // The picture is 48 pixels wide; leaving out the frame on both sides gives 46. The line is
        // then taken from the row with the most dark pixels, and 45 columns of it are measured.
        const wxRect inside(left + 1, item.y + 2, 46, item.height - 4);
        runs.push_back(DarkRuns(screen, DarkestRow(screen, inside, inside.width), inside.x, inside.GetRight()));
    }
    ASSERT_EQ(runs[0].size(), 1u) << "solid";
    // A solid line fills nearly all of the 45 columns measured; 40 leaves some room for its ends.
    EXPECT_GE(runs[0][0], 40);
    for (int k = 1; k < 5; ++k)
        EXPECT_GE(runs[k].size(), 2u) << "style " << 100 + k << " is dashed";
    const auto longest = [](const std::vector<int>& r) { return *std::max_element(r.begin(), r.end()); };
    const auto shortest = [](const std::vector<int>& r) { return *std::min_element(r.begin(), r.end()); };
    EXPECT_LE(longest(runs[1]), 3) << "dots";
    EXPECT_GT(longest(runs[2]), longest(runs[3])) << "long dashes outrun short ones";
    EXPECT_LT(shortest(runs[4]), longest(runs[4])) << "dot dash mixes dots and dashes";

    // The row stays selected, so the combo still exists after its list closes and can be asked for
    // its cell below.
    combo->HidePopup();
    Settle(3);
    // The closed cell: the label, and no strip picture beside it.
    const wxImage closed = CaptureScreen();
    const wxRect cell = combo->GetScreenRect();
    SavePicture(closed, wxRect(cell.x - 4, cell.y - 4, cell.width + 8, cell.height + 8), "line_style_cell.png");
    // The strokes of the label's letters are short, while a solid line picture would show a run of
    // 40 or more, so a limit of 20 tells them apart.
    for (int y = cell.y; y < cell.GetBottom(); ++y)
        for (int run : DarkRuns(closed, y, cell.x, cell.x + 60))
            EXPECT_LT(run, 20) << "no line picture in the closed cell at row " << y - cell.y;
}

TEST(StylePictures, FillStylesShowHatchesAndNoneIsAnOutline)
{
    GridWindow window;
    Hands hands;
    Style style;
    window.grid->AddKindCategory(style, 2);
    wxOwnerDrawnComboBox* combo = hands.OpenList(window.grid, window.Row(2, Style::kFillStyleBit));
    ASSERT_NE(combo, nullptr) << "the list opened";
    const wxImage screen = CaptureScreen();
    const wxRect first = Hands::ItemRect(combo, 0);
    SavePicture(screen, wxRect(first.x - 4, first.y - 30, first.width + 8, first.height * 8 + 40), "fill_styles.png");

    // Each picture's frame: the dark columns and rows bounding it near the item's left.
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("fill style " + std::to_string(vxFillStyleProperty::kValues[k]));
        const wxRect item = Hands::ItemRect(combo, k);
        const int y = item.y + item.height / 2;
        const std::vector<int> across = DarkRuns(screen, y, item.x, item.x + 60);
        ASSERT_FALSE(across.empty());
        int left = item.x;
        // Cannot run away: the assertion above has established that this row has a dark pixel
        // within the first 60 columns.
        while (!Dark(screen, left, y))
            ++left;
        // The picture is 48 pixels wide, so its right frame stands 47 columns after the left one.
        int right = left + 47;
        int top = y, bottom = y;
        // Follows the left frame line up and down from the middle to find the picture's height,
        // staying inside the item.
        while (top > item.y && Dark(screen, left, top - 1))
            --top;
        while (bottom < item.GetBottom() && Dark(screen, left, bottom + 1))
            ++bottom;
        int dark = 0, light = 0;
        std::set<unsigned long> interior;

        for (int yy = top + 1; yy < bottom; ++yy)
            for (int xx = left + 1; xx < right; ++xx) {
                // Hatch lines come out grey where they fall between pixels.
                (screen.GetRed(xx, yy) < 160 ? dark : light)++;
                // Packs the three channels into one number, so the size of the set is the number
                // of different colours inside the frame. A plain interior gives exactly one.
                interior.insert((screen.GetRed(xx, yy) << 16) | (screen.GetGreen(xx, yy) << 8) | screen.GetBlue(xx, yy));
            }
        EXPECT_GE(bottom - top, 10) << "a framed picture";
        // The positions follow the label table: 0 is solid and 1 is "None", and the remaining six
        // are hatches that must show both dark and light pixels.
        if (k == 0) {
            EXPECT_EQ(light, 0) << "solid";
        } else if (k == 1) {
            EXPECT_EQ(dark, 0) << "none: outline only";
            EXPECT_EQ(interior.size(), 1u) << "a plain interior";
        } else {
            EXPECT_GT(dark, 20) << "hatched";
            EXPECT_GT(light, 20);
        }
    }
    combo->HidePopup();
    Settle(2);
}

TEST(StylePictures, PointSizesShowGrowingDots)
{
    GridWindow window;
    Hands hands;
    Style style;
    window.grid->AddKindCategory(style, 0);
    wxOwnerDrawnComboBox* combo = hands.OpenList(window.grid, window.Row(0, Style::kPointSizeBit));
    ASSERT_NE(combo, nullptr);
    const wxImage screen = CaptureScreen();
    const wxRect first = Hands::ItemRect(combo, 0);
    SavePicture(screen, wxRect(first.x - 4, first.y - 30, first.width + 8, first.height * 6 + 40), "point_sizes.png");
    int previous = 0;
    for (int k = 0; k < 6; ++k) {
        const wxRect item = Hands::ItemRect(combo, k);
        int dark = 0;
        // Counts the dark pixels at the left of the item, where the dot is drawn. Each size must
        // have more than the one before, and the first more than none.
        for (int y = item.y; y < item.GetBottom(); ++y)
            for (int x = item.x; x < item.x + 30; ++x)
                dark += Dark(screen, x, y) ? 1 : 0;
        EXPECT_GT(dark, previous) << "size " << k + 1;
        previous = dark;
    }
    combo->HidePopup();
    Settle(2);
}

TEST(UserEdits, EachEditorTypeEditedByMouseAndKeysIsWrittenBack)
{
    GridWindow window;
    Hands hands;
    // Needed for the whole test, because the entry out of range below raises a box that would
    // otherwise block the simulated typing.
    MessageBoxes boxes;
    Style style;
    const int kind = 22;  // pinned (yes/no), angle (whole number), transparency
    // Three kinds share the grid. Each is written back on its own at the end, which also shows
    // that edits do not leak from one kind to another.
    window.grid->AddKindCategory(style, 2);
    window.grid->AddKindCategory(style, kind);
    window.grid->AddKindCategory(style, 8);

    // A list: the fill style's fifth entry.
    wxOwnerDrawnComboBox* combo = hands.OpenList(window.grid, window.Row(2, Style::kFillStyleBit));
    ASSERT_NE(combo, nullptr);
    // Positions count from 0, so this clicks the sixth line of the list, whose code is 114.
    hands.Choose(combo, 5);
    EXPECT_EQ(window.Row(2, Style::kFillStyleBit)->GetValue().GetLong(), 114);
    // A colour, typed as its triple.
    hands.TypeInto(window.grid, window.Row(2, Style::kFillColourBit), "(10,200,30)");
    // Yes/no.
    wxPGProperty* pinned = window.Row(kind, Style::kPinnedBit);
    const bool wasPinned = pinned->GetValue().GetBool();
    combo = hands.OpenList(window.grid, pinned);
    ASSERT_NE(combo, nullptr);
    // The list holds no at position 0 and yes at position 1, so this picks the opposite of the
    // current value.
    hands.Choose(combo, wasPinned ? 0 : 1);
    EXPECT_NE(pinned->GetValue().GetBool(), wasPinned);
    // A whole number typed, and one out of range refused by the box.
    hands.TypeInto(window.grid, window.Row(kind, Style::kAngleDegreesBit), "45.8");
    EXPECT_EQ(window.Row(kind, Style::kAngleDegreesBit)->GetValue().GetLong(), 45);
    EXPECT_TRUE(boxes.shown.empty());
    hands.TypeInto(window.grid, window.Row(kind, Style::kTransparencyBit), "101");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.front().first, "Validation conflict");
    EXPECT_EQ(window.Row(kind, Style::kTransparencyBit)->GetValue().GetLong(), style.GetTransparency(kind));
    // Passing false drops the editor without validating it. The refused text may still be in it,
    // and checking it again would raise another box.
    window.grid->ClearSelection(false);
    Settle(2);
    // The font's colour child.
    auto* font = static_cast<vxFontDataProperty*>(window.Row(8, Style::kTextFontBit));
    // The colour is a child row and has to be unfolded before it can be selected and typed into.
    window.grid->Expand(font);
    Settle(2);
    hands.TypeInto(window.grid, font->GetColourChild(), "(200,0,100)");

    // Fresh styles with no overrides, so each override bit found afterwards was put there by the
    // grid.
    Style polygon, picture, label;
    EXPECT_TRUE(window.grid->ApplyTo(polygon, 2));
    EXPECT_EQ(polygon.GetFillStyle(2), 114);
    EXPECT_EQ(polygon.GetFillColour(2), wxColour(10, 200, 30));
    EXPECT_FALSE(polygon.HasAnyOf(vxPropertyBit(Style::kLineColourBit)));
    EXPECT_TRUE(window.grid->ApplyTo(picture, kind));
    EXPECT_EQ(picture.GetPinned(kind), !wasPinned);
    EXPECT_EQ(picture.GetAngleDegrees(kind), 45);
    EXPECT_FALSE(picture.HasAnyOf(vxPropertyBit(Style::kTransparencyBit))) << "the refused entry was not taken";
    EXPECT_TRUE(window.grid->ApplyTo(label, 8));
    EXPECT_TRUE(label.HasAnyOf(Style::kTextGroup));
    EXPECT_EQ(label.GetTextColour(8), wxColour(200, 0, 100));
    EXPECT_EQ(label.GetTextFont(8), style.GetTextFont(8));
    const wxImage screen = CaptureScreen();
    SavePicture(screen, window.frame->GetScreenRect(), "edited_grid.png");
}

namespace {

// Answers the font dialog with a fixed button, without showing it.
class FontDialogAnswer : public wxModalDialogHook {
public:
    // The answer is fixed for the hook's lifetime, and registering here means that the next font
    // dialog is already caught.
    explicit FontDialogAnswer(int answer) : answer_(answer) { Register(); }
    ~FontDialogAnswer() override { Unregister(); }
    int asked = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // Returning the answer keeps the dialog from being shown, so its data stays as the caller
        // filled it. With OK, the property therefore receives the very font and colour it passed
        // in.
        if (dynamic_cast<wxFontDialog*>(dialog) == nullptr)
            return wxID_NONE;
        ++asked;
        return answer_;
    }
    void Exit(wxDialog*) override {}

private:
    int answer_;
};

}  // namespace

TEST(UserEdits, TheFontButtonsCancelChangesNothingAndOkTakesFontAndColour)
{
    GridWindow window;
    Hands hands;
    Style style;
    // A colour other than the default, so that finding it again at the end proves that it
    // travelled through the dialog.
    style.SetTextColour(wxColour(0, 0, 200));
    window.grid->AddKindCategory(style, 8);
    wxPGProperty* font = window.Row(8, Style::kTextFontBit);
    const auto clickButton = [&] {
        window.grid->SelectProperty(font, true);
        Settle(3);
        // The button beside the text is the editor's secondary control, and it exists only while
        // the row is selected.
        wxWindow* button = window.grid->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr);
        const wxRect r = button->GetScreenRect();
        hands.ClickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    };
    {
        // The braces end this hook before the next one starts, so that only one answer is in force
        // at a time.
        FontDialogAnswer cancel(wxID_CANCEL);
        clickButton();
        EXPECT_EQ(cancel.asked, 1);
    }
    EXPECT_FALSE(window.grid->IsRowChanged(font));
    Style applied;
    EXPECT_FALSE(window.grid->ApplyTo(applied, 8));
    {
        FontDialogAnswer ok(wxID_OK);
        clickButton();
        EXPECT_EQ(ok.asked, 1);
    }
    // OK counts as an edit even though the font data came back the same, in line with font data
    // comparing as different above.
    EXPECT_TRUE(window.grid->IsRowChanged(font));
    // The style written to started without overrides, so its colour and font can only have come
    // from the row.
    EXPECT_TRUE(window.grid->ApplyTo(applied, 8));
    EXPECT_TRUE(applied.HasAnyOf(vxPropertyBit(Style::kTextFontBit)));
    EXPECT_EQ(applied.GetTextColour(8), wxColour(0, 0, 200)) << "the dialog keeps the colour it was given";
    EXPECT_EQ(applied.GetTextFont(8).GetPointSize(), style.GetTextFont(8).GetPointSize());
}
