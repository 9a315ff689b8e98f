// The command and symbol panes of the main frame as a user meets them: each
// shows its buttons, and every button, clicked through the display over a
// table of selections, is greyed where its menu item is and otherwise does
// what the menu item does (the same figure afterwards, one undo step); the
// symbol buttons are never greyed and type into the open in-place edit; the
// Draw pane's envelope button runs the envelope command. And the selection's
// context menu, opened with a right click, makes the toolkit warn of nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/modalhook.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include "PanelTestSupport.h"
#include "ToolkitWidths.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxDoc.h"
#include "items/DocumentOperations.h"
#include "items/UndoHarness.h"
#include "items/vxViewTransform.h"
#include "mathlayout/MUIEditor.h"
#include "symbolic/core/WideString.h"
#include "view/ViewCommandsTestSupport.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/modes/vxDomainDialogs.h"
#include "view/modes/vxEditModes.h"

namespace {

// The panes' buttons, written out from the command list (not read from the
// resources, so that a lost or misnamed button shows).
const std::vector<std::string> kConstrainButtons = {
    "CONSTRAIN_TANGENCY",  "CONSTRAIN_SLOPE",      "CONSTRAIN_PERPENDICULAR",     "CONSTRAIN_INCIDENCE",
    "CONSTRAIN_DIRECTION", "CONSTRAIN_DISTANCE",   "CONSTRAIN_ANGLE",             "CONSTRAIN_CONGRUENCE",
    "CONSTRAIN_COORDINATE", "CONSTRAIN_CIRCLE_RADIUS", "CONSTRAIN_EQUATION_IMPLICIT", "CONSTRAIN_PARALLEL",
    "CONSTRAIN_POINT_PROPORTIONAL", "CONSTRAIN_VECTOR_COEFFICIENT"};
const std::vector<std::string> kConstructButtons = {
    "CONSTRUCT_ANGLE_BISECTOR", "CONSTRUCT_DILATION",    "CONSTRUCT_INTERSECTION", "CONSTRUCT_MIDPOINT",
    "CONSTRUCT_PARALLEL",       "CONSTRUCT_PERP_BISECTOR", "CONSTRUCT_POLYGON",    "CONSTRUCT_PERPENDICULAR",
    "CONSTRUCT_REFLECTION",     "CONSTRUCT_ROTATION",    "CONSTRUCT_TANGENT_TO_CURVE", "CONSTRUCT_TRANSLATION",
    "CONSTRUCT_AREA_UNDER_ARC"};

std::vector<std::string> CalculateButtons()
{
    std::vector<std::string> names;
    for (const char* quantity : {"ANGLE", "AREA", "CIRCLE_RADIUS", "COORDINATE", "DIRECTION", "DISTANCE",
                                 "EQUATION_IMPLICIT", "EQUATION_PARAMETRIC", "PERIMETER", "SLOPE",
                                 "VECTOR_COEFFICIENT_MEASUREMENT"})
        for (const char* kind : {"_SYMBOLIC", "_REAL"})
            names.push_back(std::string("CALC_") + quantity + kind);
    return names;
}

// Symbol buttons with the character each types.
struct SymbolButton {
    std::string name;
    char16_t character;
};
const char* const kGreek[] = {"ALPHA", "BETA", "GAMMA", "DELTA", "EPSILON", "ZETA", "ETA", "THETA",
                              "IOTA",  "KAPPA", "LAMDA", "MU",  "NU",  "XI",  "OMICRON", "PI",
                              "RHO",   "SIGMA", "TAU", "UPSILON", "PHI", "CHI", "PSI", "OMEGA"};
std::vector<SymbolButton> GreekButtons()
{
    // α to ω in order, with the final sigma (U+03C2) left out.
    std::vector<SymbolButton> buttons;
    char16_t small = u'\u03B1';
    for (const char* letter : kGreek) {
        if (small == u'\u03C2')
            ++small;
        buttons.push_back({std::string("SYMBOL_LC_") + letter, small});
        buttons.push_back({std::string("SYMBOL_UC_") + letter, static_cast<char16_t>(small - 0x20)});
        ++small;
    }
    return buttons;
}
const std::vector<SymbolButton> kAnnotationSymbols = {
    {"SYMBOL_ANGLE", u'\u2220'},      {"SYMBOL_APPROX_EQUAL", u'\u2248'}, {"SYMBOL_CONGRUENT", u'\u2245'},
    {"SYMBOL_DEGREES", u'\u00B0'},    {"SYMBOL_GT", u'>'},                {"SYMBOL_GT_EQUAL", u'\u2265'},
    {"SYMBOL_LT", u'<'},              {"SYMBOL_LT_EQUAL", u'\u2264'},     {"SYMBOL_MEASURED_ANGLE", u'\u2221'},
    {"SYMBOL_NOT_EQUAL", u'\u2260'},  {"SYMBOL_NOT_PARALLEL", u'\u2226'}, {"SYMBOL_PARALLEL", u'\u2225'},
    {"SYMBOL_PLUS_MINUS", u'\u00B1'}, {"SYMBOL_RIGHT_ANGLE", u'\u221F'},  {"SYMBOL_SIMILAR", u'\u223C'},
    {"SYMBOL_TRIANGLE", u'\u0394'}};

std::vector<std::string> NamesOf(const std::vector<SymbolButton>& buttons)
{
    std::vector<std::string> names;
    for (const SymbolButton& b : buttons)
        names.push_back(b.name);
    return names;
}

struct PaneCase {
    const char* pane;
    std::vector<std::string> buttons;
};
std::vector<PaneCase> CommandPanes()
{
    return {{"Constrain (Input)", kConstrainButtons},
            {"Construct", kConstructButtons},
            {"Calculate (Output)", CalculateButtons()}};
}
std::vector<PaneCase> SymbolPanes()
{
    return {{"Symbols", NamesOf(GreekButtons())}, {"Annotation Symbols", NamesOf(kAnnotationSymbols)}};
}

// Every dialog a command raises is cancelled, and counted.
class CancelEveryDialog : public wxModalDialogHook {
public:
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }
    int shown = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++shown;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The running program with a figure of the kinds the commands work on, and a
// user's hands on the display.
class PaneDesk {
public:
    PaneDesk()
    {
        run.Start({});
        run.Frame()->Raise();
        Pause(4);
    }
    ~PaneDesk() { ForgetChanges(); }

    vxFrame& Frame() { return *run.Frame(); }
    vxDrawView* View() { return dynamic_cast<vxDrawView*>(run.App().GetDocManager()->GetCurrentView()); }
    vxDoc& Doc() { return *View()->GetDoc(); }

    void Pause(int rounds = 2)
    {
        for (int i = 0; i < rounds; ++i) {
            Settle(1);
            wxTheApp->ProcessIdle();
        }
    }
    // Only this tool pane is shown, so that a small display holds it whole.
    wxWindow* ShowOnly(const char* paneName)
    {
        wxAuiManagerEx& docking = Frame().GetDockingManager();
        for (const vxToolPaneSpec& pane : kToolPanes)
            docking.GetPane(pane.paneName).Show(std::string(pane.paneName) == paneName);
        docking.Update();
        Pause(4);
        return docking.GetPane(paneName).window;
    }
    awxButton* Button(wxWindow* pane, const std::string& name)
    {
        return dynamic_cast<awxButton*>(pane->FindWindow(wxXmlResource::GetXRCID(name)));
    }
    void Click(wxWindow* window)
    {
        // A pane just shown is laid out a while later on a loaded machine:
        // the button is clicked once its place on the screen holds still.
        wxRect last;
        for (int i = 0, still = 0; i < 200 && still < 3; ++i) {
            const wxRect now(window->GetScreenPosition(), window->GetSize());
            still = window->IsShownOnScreen() && now == last ? still + 1 : 0;
            last = now;
            if (still < 3)
                Pause(1);
        }
        const wxSize size = window->GetSize();
        user.MouseMove(window->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
        Pause(1);
        user.MouseClick();
        Pause(2);
    }
    // The menu bar's item of the command after its menu's update, as when
    // the menu opens.
    bool MenuItemEnabled(int id)
    {
        wxMenu* menu = nullptr;
        wxMenuItem* item = Frame().GetMenuBar()->FindItem(id, &menu);
        if (item == nullptr)
            return false;
        menu->UpdateUI(&Frame());
        return item->IsEnabled();
    }
    // An in-place edit the command opened ends as when the user picks the
    // select tool; a tool it chose gives way to the select tool; the
    // background evaluations report. (A real measurement leaves the
    // document asking for a symbolic update with nothing running, so the
    // running evaluations are what is waited for.)
    int Finish()
    {
        const int kind = View()->GetCurrentModeKind();
        if (kind != 0)
            View()->SetSelectMode();
        for (int i = 0, quiet = 0; i < 1000 && quiet < 3; ++i) {
            Pause(1);
            quiet = RunningEvaluationCount() > 0 ? 0 : quiet + 1;
        }
        return kind;
    }
    void UndoTo(int steps)
    {
        while (StepCount(Doc()) > steps && HistoryOf(Doc()).Undo())
            Pause(1);
    }

    AppRun run;
    wxUIActionSimulator user;
};

// The document's items in its priority order. An undo puts back a copy of
// the figure with new item objects, so items are found again by position.
std::vector<vxItemShared> ItemsOf(vxDoc& doc)
{
    const auto& items = doc.GetItemSet()->priority.Items();
    return std::vector<vxItemShared>(items.begin(), items.end());
}

// Points, segments, a circle with an arc, an ellipse, a line, two vectors
// and a polygon, and the selections the sweep goes through.
class Figure {
public:
    explicit Figure(vxDoc& doc) : doc_(doc)
    {
        const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 4, 0);
        const vxItemShared c = ops::AddPoint(doc, 1, 3), d = ops::AddPoint(doc, 5, 5);
        const vxItemShared ab = ops::AddSegment(doc, a, b), cd = ops::AddSegment(doc, c, d);
        const vxItemShared circle = ops::AddCircle(doc, a, b);
        vxItemWeak start, end;
        const vxItemShared arc = doc.AddArc(circle, SCReal(0.2), SCReal(1.2), start, end).lock();
        const vxItemShared g = ops::AddPoint(doc, 8, 1);
        const vxItemShared ellipse = doc.AddEllipse(ops::AddPoint(doc, 7, 0), ops::AddPoint(doc, 9, 0), g).lock();
        const vxItemShared line = doc.AddLineInfinite(s_line(s_vector(1, 1), SCReal(-9)), {}).lock();
        const vxItemShared v = doc.AddVector(ops::AddPoint(doc, -3, 1), ops::AddPoint(doc, -1, 2)).lock();
        const vxItemShared w = doc.AddVector(ops::AddPoint(doc, -3, -1), ops::AddPoint(doc, 1, 2)).lock();
        std::vector<SCGObject> corners;
        for (const vxItemShared& p :
             {ops::AddPoint(doc, -4, -4), ops::AddPoint(doc, -1, -4), ops::AddPoint(doc, -2, -2)})
            corners.push_back(p->GetEngineObject());
        const vxItemShared polygon = doc.AddPolygonFromVertices(corners, {}).lock();

        named_ = {{"a", a},          {"b", b},       {"c", c},   {"d", d},          {"ab", ab},
                  {"cd", cd},        {"circle", circle}, {"arc", arc}, {"ellipse", ellipse}, {"line", line},
                  {"v", v},          {"w", w},       {"polygon", polygon}};
        const std::vector<vxItemShared> items = ItemsOf(doc);
        for (const auto& [name, item] : named_) {
            const auto at = std::find(items.begin(), items.end(), item);
            whole_ = whole_ && item && at != items.end();
            positions_[name] = static_cast<std::size_t>(at - items.begin());
        }
    }
    bool Whole() const { return whole_; }
    // The item of the name as the document holds it now.
    vxItemShared operator[](const std::string& name) const { return ItemsOf(doc_).at(positions_.at(name)); }

    struct Selection {
        const char* what;
        std::vector<std::string> items;
    };
    static std::vector<Selection> Selections()
    {
        return {{"nothing", {}},
                {"a point", {"a"}},
                {"two points", {"a", "b"}},
                {"three points", {"a", "b", "c"}},
                {"a segment", {"ab"}},
                {"two segments", {"ab", "cd"}},
                {"a segment and a point", {"ab", "c"}},
                {"a circle", {"circle"}},
                {"a circle and a point", {"circle", "c"}},
                {"an arc", {"arc"}},
                {"a line and a circle", {"line", "circle"}},
                {"a vector", {"v"}},
                {"two vectors", {"v", "w"}},
                {"a polygon", {"polygon"}}};
    }
    void Select(const Selection& selection) const
    {
        std::vector<vxItemShared> items;
        for (const std::string& name : selection.items)
            items.push_back((*this)[name]);
        SelectOnly(doc_, items);
    }

private:
    vxDoc& doc_;
    std::map<std::string, vxItemShared> named_;
    std::map<std::string, std::size_t> positions_;
    bool whole_ = true;
};

// What one run of a command left: the figure, the steps it added, the tool
// it chose and the dialogs it raised.
struct Outcome {
    std::string dump;
    int steps = 0;
    int kind = 0;
    int dialogs = 0;
};

}  // namespace

TEST(PaneButtons, EachPaneShowsItsButtonsWithPicturesAndTooltipsAndNoResultDisplayCommands)
{
    PaneDesk desk;
    std::vector<PaneCase> panes = CommandPanes();
    for (PaneCase& pane : SymbolPanes())
        panes.push_back(pane);
    for (const PaneCase& pane : panes) {
        SCOPED_TRACE(pane.pane);
        wxWindow* panel = desk.ShowOnly(pane.pane);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsShownOnScreen());
        std::set<int> ids;
        for (const std::string& name : pane.buttons) {
            SCOPED_TRACE(name);
            awxButton* button = desk.Button(panel, name);
            ASSERT_NE(button, nullptr);
            // Plain buttons: a click sends the command, nothing stays pressed.
            EXPECT_EQ(dynamic_cast<awxCheckButton*>(button), nullptr);
            EXPECT_NE(button->GetDisabledPicture(), nullptr) << "it has a picture";
            ASSERT_NE(button->GetToolTip(), nullptr);
            EXPECT_FALSE(button->GetToolTip()->GetTip().empty());
            EXPECT_TRUE(button->IsShownOnScreen());
            ids.insert(button->GetId());
        }
        // Nothing else on the pane.
        int buttons = 0;
        for (wxWindow* child : panel->GetChildren())
            buttons += dynamic_cast<awxButton*>(child) != nullptr;
        EXPECT_EQ(buttons, static_cast<int>(pane.buttons.size()));
        // The picture shows: more than a few colours on the pane.
        const wxImage shown = WindowPixels(panel);
        ASSERT_TRUE(shown.IsOk());
        std::set<unsigned long> colours;
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
                colours.insert((shown.GetRed(x, y) << 16) | (shown.GetGreen(x, y) << 8) | shown.GetBlue(x, y));
        EXPECT_GT(colours.size(), 20u);
        std::string file = std::string("pane_") + pane.pane + ".png";
        for (char& ch : file)
            if (ch == ' ' || ch == '(' || ch == ')')
                ch = '_';
        KeepPicture(shown, file);
    }
    wxWindow* calculate = desk.ShowOnly("Calculate (Output)");
    for (const char* display : {"CALC_GO", "CALC_STOP", "CALC_USE_ASSUMPTIONS", "CALC_USE_IV", "CALC_SHOW_NAME",
                                "CALC_SHOW_IV", "CALC_SHOW_IN_OUTPUT_WINDOW", "CALC_SHOW_ON_DIAGRAM",
                                "CALC_CLOSE_OUTPUT_TAB", "CALC_TOO_BIG_FOR_DIAGRAM"})
        EXPECT_EQ(desk.Button(calculate, display), nullptr) << display;
}

TEST(PaneButtons, EveryCommandButtonIsGreyedAsItsMenuItemAndOtherwiseDoesWhatTheMenuItemDoes)
{
    PaneDesk desk;
    ASSERT_NE(desk.View(), nullptr);
    const Figure figure(desk.Doc());
    ASSERT_TRUE(figure.Whole());
    CancelEveryDialog dialogs;
    // One run of the command with the selection, through the menu item's
    // command or the button's click.
    const auto runOnce = [&](const Figure::Selection& selection, const std::function<void()>& run) {
        figure.Select(selection);
        desk.Pause(1);
        const int steps = StepCount(desk.Doc());
        const int shown = dialogs.shown;
        run();
        Outcome outcome;
        outcome.kind = desk.Finish();
        outcome.dump = CanonicalDump(desk.Doc());
        outcome.steps = StepCount(desk.Doc()) - steps;
        outcome.dialogs = dialogs.shown - shown;
        desk.UndoTo(steps);
        return outcome;
    };
    int clicked = 0;
    std::set<std::string> neverEnabled;
    std::vector<std::string> idle;
    for (const PaneCase& pane : CommandPanes())
        neverEnabled.insert(pane.buttons.begin(), pane.buttons.end());
    for (const PaneCase& pane : CommandPanes()) {
        wxWindow* panel = desk.ShowOnly(pane.pane);
        ASSERT_NE(panel, nullptr);
        for (const Figure::Selection& selection : figure.Selections()) {
            figure.Select(selection);
            desk.Pause(3);
            const std::string before = CanonicalDump(desk.Doc());
            bool undone = false;
            for (const std::string& name : pane.buttons) {
                SCOPED_TRACE(name + " with " + selection.what);
                awxButton* button = desk.Button(panel, name);
                ASSERT_NE(button, nullptr);
                // (Each run ends undone, which puts back new item objects.)
                if (undone) {
                    figure.Select(selection);
                    desk.Pause(1);
                    undone = false;
                }
                const int id = button->GetId();
                const bool enabled = desk.MenuItemEnabled(id);
                EXPECT_EQ(button->IsButtonEnabled(), enabled) << "the button is greyed as the menu item is";
                if (!enabled)
                    continue;
                neverEnabled.erase(name);
                const Outcome byMenu = runOnce(selection, [&] {
                    wxCommandEvent command(wxEVT_MENU, id);
                    command.SetEventObject(&desk.Frame());
                    desk.Frame().ProcessWindowEvent(command);
                });
                ASSERT_EQ(CanonicalDump(desk.Doc()), before)
                    << "the menu item's run is undone; it added " << byMenu.steps << " steps, chose tool " << byMenu.kind
                    << ", showed " << byMenu.dialogs << " dialogs; history at " << StepCount(desk.Doc()) << " of "
                    << HistoryOf(desk.Doc()).GetCommands().GetCount() << ", last " << LastStep(desk.Doc());
                const Outcome byButton = runOnce(selection, [&] { desk.Click(button); });
                undone = true;
                ASSERT_EQ(CanonicalDump(desk.Doc()), before) << "the button's run is undone";
                ++clicked;
                EXPECT_EQ(byButton.dump, byMenu.dump);
                EXPECT_EQ(byButton.steps, byMenu.steps);
                EXPECT_LE(byButton.steps, 1) << "one undo step";
                EXPECT_EQ(byButton.kind, byMenu.kind);
                EXPECT_EQ(byButton.dialogs, byMenu.dialogs);
                // Whether it did something: an item, a tool or a dialog.
                if (byButton.dump == before && byButton.kind == 0 && byButton.dialogs == 0)
                    idle.push_back(name + " with " + selection.what);
            }
        }
    }
    // Every command found a selection that suits it, but the area under an
    // arc: it takes an arc of a function graph, and the engine makes arcs of
    // circles and conics only (nor does an undo bring back another).
    neverEnabled.erase("CONSTRUCT_AREA_UNDER_ARC");
    EXPECT_TRUE(neverEnabled.empty()) << testing::PrintToString(neverEnabled);
    EXPECT_GT(clicked, 100);
    // A few refuse a selection their rule lets through; the menu item does
    // the same (checked above).
    EXPECT_LE(idle.size(), 3u) << testing::PrintToString(idle);
    // A click on a greyed button does nothing.
    wxWindow* panel = desk.ShowOnly("Constrain (Input)");
    SelectOnly(desk.Doc(), {});
    desk.Pause(3);
    const std::string before = CanonicalDump(desk.Doc());
    const int steps = StepCount(desk.Doc());
    awxButton* distance = desk.Button(panel, "CONSTRAIN_DISTANCE");
    ASSERT_NE(distance, nullptr);
    EXPECT_FALSE(distance->IsButtonEnabled());
    desk.Click(distance);
    EXPECT_EQ(CanonicalDump(desk.Doc()), before);
    EXPECT_EQ(StepCount(desk.Doc()), steps);
}

namespace {

std::u16string EditText(vxDrawView* view)
{
    auto* edit = dynamic_cast<vxDrawView::EditMode*>(view->GetCurrentMode().get());
    return edit != nullptr && edit->GetEditor() != nullptr ? edit->GetEditor()->GetRoot()->ToLinearText()
                                                            : u"<no edit>";
}

}  // namespace

TEST(PaneButtons, SymbolButtonsAreNeverGreyedAndTypeTheirCharacterIntoTheOpenEdit)
{
    PaneDesk desk;
    ASSERT_NE(desk.View(), nullptr);
    const Figure figure(desk.Doc());
    ASSERT_TRUE(figure.Whole());
    const SCGObject distance = ops::AddDistance(desk.Doc(), figure["c"], figure["d"]);
    ASSERT_NE(distance.Get(), nullptr);
    std::vector<SymbolButton> symbols = GreekButtons();
    symbols.insert(symbols.end(), kAnnotationSymbols.begin(), kAnnotationSymbols.end());

    for (const PaneCase& pane : SymbolPanes()) {
        wxWindow* panel = desk.ShowOnly(pane.pane);
        ASSERT_NE(panel, nullptr);
        for (const Figure::Selection& selection : figure.Selections()) {
            figure.Select(selection);
            desk.Pause(3);
            for (const std::string& name : pane.buttons)
                EXPECT_TRUE(desk.Button(panel, name)->IsButtonEnabled()) << name << " with " << selection.what;
        }
        // Nothing selected in the select tool: a symbol goes nowhere.
        SelectOnly(desk.Doc(), {});
        desk.Pause(2);
        const std::string before = CanonicalDump(desk.Doc());
        desk.Click(desk.Button(panel, pane.buttons.front()));
        EXPECT_EQ(desk.View()->GetCurrentModeKind(), 0);
        EXPECT_EQ(CanonicalDump(desk.Doc()), before);
    }

    // One item selected: the first symbol starts its value edit, and every
    // further one is typed into it, in order.
    vxItemShared constraint;
    for (const vxItemShared& item : desk.Doc().GetItemSet()->priority.Items())
        if (item->GetEngineObject() == distance)
            constraint = item;
    ASSERT_TRUE(constraint);
    std::u16string typed;
    const PaneCase* current = nullptr;
    const std::vector<PaneCase> panes = SymbolPanes();
    wxWindow* panel = nullptr;
    bool first = true;
    for (const SymbolButton& symbol : symbols) {
        SCOPED_TRACE(symbol.name);
        const PaneCase* wanted = symbol.name.rfind("SYMBOL_LC_", 0) == 0 || symbol.name.rfind("SYMBOL_UC_", 0) == 0
                                     ? &panes[0]
                                     : &panes[1];
        if (wanted != current) {
            current = wanted;
            panel = desk.ShowOnly(current->pane);
        }
        if (first) {
            SelectOnly(desk.Doc(), {constraint});
            desk.Pause(2);
        }
        desk.Click(desk.Button(panel, symbol.name));
        if (first) {
            ASSERT_NE(dynamic_cast<vxDrawView::EditMode*>(desk.View()->GetCurrentMode().get()), nullptr)
                << "the value edit opened";
            first = false;
        }
        typed += symbol.character;
        // On a loaded machine the click reaches the button some rounds later.
        for (int i = 0; i < 50 && EditText(desk.View()) != typed; ++i)
            desk.Pause(1);
        EXPECT_EQ(wide_string_detail::ToUtf8(EditText(desk.View())), wide_string_detail::ToUtf8(typed));
    }
    KeepPicture(ReadBackCanvas(desk.View()->GetCanvas()), "symbols_typed.png");
    desk.Finish();
}

namespace {

class ScriptEnvelope : public vxEnvelopeDialog {
public:
    explicit ScriptEnvelope(int& shown) : shown_(shown) {}
    bool Run(SymScalar& variable, SCReal& start, SCReal& end, SCReal& steps) override
    {
        ++shown_;
        variable = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
        start = SCReal(0.0);
        end = SCReal(1.0);
        steps = SCReal(5.0);
        return true;
    }
    bool EditEnvelope(const vxItemShared&) override { return false; }

private:
    int& shown_;
};

}  // namespace

TEST(PaneButtons, TheEnvelopeButtonIsAPlainButtonGreyedByTheConstructionRuleAndRunsTheEnvelopeCommand)
{
    PaneDesk desk;
    ASSERT_NE(desk.View(), nullptr);
    const Figure figure(desk.Doc());
    ASSERT_TRUE(figure.Whole());
    int shown = 0;
    const vxEnvelopeDialog::Maker previous =
        vxEnvelopeDialog::SetMaker([&shown](vxDoc*) { return std::make_unique<ScriptEnvelope>(shown); });
    wxWindow* draw = desk.ShowOnly("Draw");
    ASSERT_NE(draw, nullptr);
    awxButton* envelope = desk.Button(draw, "DRAW_ENVELOPE");
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(desk.Button(draw, "DRAW_ENVELOPE_MODE"), nullptr);
    EXPECT_EQ(dynamic_cast<awxCheckButton*>(envelope), nullptr) << "not a tool of the radio group";
    const int id = envelope->GetId();
    std::vector<Figure::Selection> selections = figure.Selections();
    selections.push_back({"an ellipse and a point", {"ellipse", "c"}});
    for (const Figure::Selection& selection : selections) {
        SCOPED_TRACE(selection.what);
        figure.Select(selection);
        desk.Pause(3);
        EXPECT_EQ(envelope->IsButtonEnabled(), desk.MenuItemEnabled(id));
    }
    // A point on an ellipse's plane: the command's selection.
    figure.Select({"", {"ellipse", "c"}});
    desk.Pause(3);
    ASSERT_TRUE(envelope->IsButtonEnabled());
    const std::string before = CanonicalDump(desk.Doc());
    const int steps = StepCount(desk.Doc());
    const vxDrawView::ModeShared mode = desk.View()->GetCurrentMode();
    desk.Click(envelope);
    desk.Finish();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(StepCount(desk.Doc()), steps + 1);
    EXPECT_EQ(LastStep(desk.Doc()), "Add Trace");
    EXPECT_NE(CanonicalDump(desk.Doc()), before);
    const std::string byButton = CanonicalDump(desk.Doc());
    desk.UndoTo(steps);
    figure.Select({"", {"ellipse", "c"}});
    desk.Pause(2);
    wxCommandEvent command(wxEVT_MENU, id);
    desk.Frame().ProcessWindowEvent(command);
    desk.Finish();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(desk.Doc().GetSelectionCount(), 0u);
    EXPECT_EQ(CanonicalDump(desk.Doc()), byButton) << "as the menu item does";
    // The click pressed no tool: the select tool stays shown as active.
    auto* drawing = dynamic_cast<vxToolPanelDrawing*>(draw);
    ASSERT_NE(drawing, nullptr);
    for (awxRadioButton* tool : drawing->GetButtonBox()->GetButtons())
        EXPECT_EQ(tool->checked, tool->GetId() == XRCID("EDIT_SELECT_MODE"));
    vxEnvelopeDialog::SetMaker(previous);
}


// ---- the selection's context menu ----

namespace {

// What the process writes to its standard error meanwhile (where GTK and
// GLib write their warnings).
class StandardErrorCapture {
public:
    StandardErrorCapture() : file_(std::tmpfile())
    {
        std::fflush(stderr);
        saved_ = dup(2);
        if (file_ != nullptr)
            dup2(fileno(file_), 2);
    }
    ~StandardErrorCapture() { Stop(); }
    std::string Stop()
    {
        if (saved_ < 0)
            return text_;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
        if (file_ != nullptr) {
            std::rewind(file_);
            char chunk[4096];
            for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file_)) > 0;)
                text_.append(chunk, n);
            std::fclose(file_);
            file_ = nullptr;
        }
        return text_;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
    std::string text_;
};

// Walks an open pop-up menu with the keys, one key a timer tick: down to
// the entry of each label in turn and into its submenu; at the end `there`
// runs and Esc closes every level.
class MenuWalker {
public:
    MenuWalker(wxWindow& frame, wxUIActionSimulator& user, std::vector<wxString> path, std::function<void()> there)
        : frame_(frame), user_(user), path_(std::move(path)), there_(std::move(there))
    {
        frame_.Bind(wxEVT_MENU_OPEN, &MenuWalker::OnOpen, this);
        frame_.Bind(wxEVT_MENU_HIGHLIGHT, &MenuWalker::OnHighlight, this);
        timer_.Bind(wxEVT_TIMER, &MenuWalker::OnTick, this);
        timer_.Start(120);
    }
    ~MenuWalker()
    {
        timer_.Stop();
        frame_.Unbind(wxEVT_MENU_OPEN, &MenuWalker::OnOpen, this);
        frame_.Unbind(wxEVT_MENU_HIGHLIGHT, &MenuWalker::OnHighlight, this);
    }
    bool Done() const { return !timer_.IsRunning(); }
    bool Arrived() const { return arrived_; }

private:
    void OnOpen(wxMenuEvent& event)
    {
        if (event.GetMenu() != nullptr)
            open_.push_back(event.GetMenu());
        event.Skip();
    }
    void OnHighlight(wxMenuEvent& event)
    {
        highlighted_ = event.GetMenuId();
        event.Skip();
    }
    void OnTick(wxTimerEvent&)
    {
        if (++ticks_ > 120 || closing_ > 0) {
            user_.Char(WXK_ESCAPE);
            if (++closing_ > static_cast<int>(path_.size()) + 2)
                timer_.Stop();
            return;
        }
        if (open_.empty())
            return;
        if (level_ == path_.size()) {
            arrived_ = true;
            there_();
            closing_ = 1;
            return;
        }
        const wxMenuItem* wanted = nullptr;
        for (const wxMenuItem* item : open_.back()->GetMenuItems())
            if (item->GetItemLabelText() == path_[level_])
                wanted = item;
        if (wanted == nullptr) {
            closing_ = 1;
            return;
        }
        if (highlighted_ != wanted->GetId()) {
            user_.Char(WXK_DOWN);
            return;
        }
        ++level_;
        user_.Char(WXK_RIGHT);
    }

    wxWindow& frame_;
    wxUIActionSimulator& user_;
    std::vector<wxString> path_;
    std::function<void()> there_;
    wxTimer timer_;
    std::vector<wxMenu*> open_;
    int highlighted_ = 0;
    std::size_t level_ = 0;
    int ticks_ = 0;
    int closing_ = 0;
    bool arrived_ = false;
};

}  // namespace

TEST(ContextMenus, ARightClickedSelectionShowsItsColourChoicesAndTheToolkitWarnsOfNothing)
{
    PaneDesk desk;
    ASSERT_NE(desk.View(), nullptr);
    const Figure figure(desk.Doc());
    ASSERT_TRUE(figure.Whole());
    desk.ShowOnly("");
    vxCanvas* canvas = desk.View()->GetCanvas();
    struct Case {
        const char* what;
        std::vector<std::string> items;
        s_point at;
        std::vector<wxString> path;  // to a colour submenu
    };
    const Case cases[] = {
        {"a point", {"a"}, s_point(0.0, 0.0), {"Point Properties", "Point Color"}},
        {"a segment", {"ab"}, s_point(2.0, 0.0), {"Line Properties", "Line Color"}},
        {"a circle", {"circle"}, s_point(0.0, -4.0), {"Line Properties", "Line Color"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        figure.Select({c.what, c.items});
        desk.Pause(3);
        const wxPoint device = desk.View()->GetTransform()->WorldToDevice(c.at);
        ASSERT_TRUE(wxRect(canvas->GetClientSize()).Contains(device));
        wxImage colours;
        StandardErrorCapture errors;
        {
            MenuWalker walker(desk.Frame(), desk.user, c.path, [&] {
                wxScreenDC screen;
                wxBitmap shot(screen.GetSize());
                wxMemoryDC memory(shot);
                memory.Blit(0, 0, shot.GetWidth(), shot.GetHeight(), &screen, 0, 0);
                memory.SelectObject(wxNullBitmap);
                colours = shot.ConvertToImage();
            });
            desk.user.MouseMove(canvas->ClientToScreen(device));
            desk.Pause(2);
            desk.user.MouseClick(wxMOUSE_BTN_RIGHT);
            for (int i = 0; i < 300 && !walker.Done(); ++i)
                desk.Pause(1);
            EXPECT_TRUE(walker.Arrived()) << "the colour submenu opened";
        }
        desk.Pause(3);
        const std::string logged = errors.Stop();
        EXPECT_EQ(logged.find("invalid cast"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("Gtk-"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("GLib"), std::string::npos) << logged;
        if (colours.IsOk())
            KeepPicture(colours, std::string("context_colours_") + c.items.front() + ".png");
        EXPECT_EQ(desk.View()->GetCurrentModeKind(), 0);
    }
}


// ---- the Variables pane at the default layout ----

namespace {

// Every control shown inside the window, at any depth.
void ShownControls(wxWindow* window, std::vector<wxWindow*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShownOnScreen())
            continue;
        found.push_back(child);
        ShownControls(child, found);
    }
}

}  // namespace

// At the display's size (the test screen is 1280 x 1024, shorter than the
// panes stacked in one column), with and without a window manager.
TEST(VariablesPaneLayout, AtTheDefaultLayoutEveryPaneAndControlIsWholeTheListShowsItsThreeColumnsAndTheToolkitWarnsOfNothing)
{
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "with a window manager" : "without a window manager");
        std::optional<WindowManager> manager;
        if (managed) {
            manager.emplace();
            if (!manager->Running())
                continue;
        }
        StandardErrorCapture errors;
        AppRun run;
        run.Start({});
        Settle(5);
        const std::string logged = errors.Stop();
        EXPECT_EQ(logged.find("Gtk-"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("GLib"), std::string::npos) << logged;
        // Every shown pane lies whole inside the frame, at its own size.
        // (The client area begins below the menu bar, which the frame's
        // position and client-area origin do not count on this toolkit.)
        const wxRect client(run.Frame()->ClientToScreen(wxPoint(0, 0)), run.Frame()->GetClientSize());
        wxAuiPaneInfoArray& panes = run.Frame()->GetDockingManager().GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i) {
            const wxAuiPaneInfo& pane = panes.Item(i);
            if (!pane.IsShown() || pane.IsToolbar() || pane.name == "FrameNotebook")
                continue;
            SCOPED_TRACE(pane.name);
            EXPECT_TRUE(client.Contains(pane.window->GetScreenRect())) << "inside the frame";
            EXPECT_GE(pane.window->GetSize().y, pane.window->GetBestSize().y) << "its whole height";
        }
        auto* panel = FramePanel<vxToolPanelVariables>(run.Frame(), "Variables");
        ASSERT_NE(panel, nullptr);
        const wxRect pane = panel->GetScreenRect();
        std::vector<wxWindow*> controls;
        ShownControls(panel, controls);
        ASSERT_GE(controls.size(), 15u);
        for (wxWindow* control : controls) {
            SCOPED_TRACE(control->GetName());
            EXPECT_TRUE(pane.Contains(control->GetScreenRect())) << "inside the pane";
            // The toolkit draws a control at least at its own minimum size, past
            // the place it was given when that is smaller.
            int allocated = 0, minimum = 0;
            if (ToolkitWidths(control->GetHandle(), allocated, minimum))
                EXPECT_GE(allocated, minimum) << "its whole width";
            // The lists scroll inside their notebook, which has a height of
            // its own.
            if (control->GetParent() == panel)
                EXPECT_GE(control->GetSize().y, control->GetEffectiveMinSize().y) << "its whole height";
        }
        auto* list = PanelControl<wxListCtrl>(panel, "wxID_PV_LIST");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetColumnCount(), 3);
        int columns = 0;
        for (int column = 0; column < 3; ++column) {
            const int shown = list->GetColumnWidth(column);
            list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
            EXPECT_EQ(shown, list->GetColumnWidth(column)) << "column " << column << " at its autosize width";
            columns += shown;
        }
        EXPECT_LE(columns, list->GetClientSize().x) << "all three columns in sight";
        KeepPicture(WindowPixels(panel), managed ? "variables_pane_managed.png" : "variables_pane.png");
        if (managed)
            KeepPicture(WindowPixels(run.Frame()), "frame_default_layout_managed.png");
    }
}
