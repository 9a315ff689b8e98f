// The value box of a new constraint and a label's text, driven through the
// program's display as a user does: a menu opened over the open box (by its
// Alt key or a click on its title) leaves the box and the constraint as they
// are; every way of ending the edit does what the user asked, in one step of
// the command's name; the implicit equation's box opens with the general
// equation of the curve; a label typed as A_1 is one undo step; an addition
// that cannot hold goes to its resolution and no undo takes it away unrecorded.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "DeskTestSupport.h"
#include "document/vxDocXmlCommand.h"
#include "items/vxCircle.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxLabel.h"
#include "items/UndoHarness.h"
#include "items/vxLineSegment.h"
#include "mathlayout/MUIEditor.h"
#include "toolkit/WxText.h"
#include "view/modes/vxEditModes.h"

// The centre of the menu bar's title of the menu (MenuTitle.cpp).
wxPoint MenuTitleOnScreen(wxMenuBar& bar, size_t index);

namespace {


vxDocXmlCommandProcessor& History(Desk& d) { return *static_cast<vxDocXmlCommandProcessor*>(d.Doc()->GetCommandProcessor()); }

std::string StepName(Desk& d)
{
    const wxCommand* command = History(d).GetCurrentCommand();
    return command != nullptr ? command->GetName().ToStdString() : std::string();
}

std::string UndoMenuLabel(Desk& d)
{
    const wxMenuItem* item = d.Frame().GetMenuBar()->FindItem(wxID_UNDO);
    return item != nullptr ? item->GetItemLabelText().ToStdString() : std::string();
}

vxDrawView::EditMode* OpenEdit(Desk& d) { return dynamic_cast<vxDrawView::EditMode*>(d.View()->GetCurrentMode().get()); }

// What the open box holds, as linear text.
std::string BoxText(Desk& d)
{
    vxDrawView::EditMode* edit = OpenEdit(d);
    MUIEditor* editor = edit != nullptr ? edit->GetEditor() : nullptr;
    return editor != nullptr ? ToWxString(editor->GetRoot()->ToLinearText()).ToStdString(wxConvUTF8) : std::string();
}

// The program's resident memory, in MiB.
long ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096 / (1024 * 1024);
}

int MenuIndex(wxMenuBar& bar, const char* title)
{
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        if (bar.GetMenuLabelText(i) == title)
            return static_cast<int>(i);
    return -1;
}

// A segment drawn across the canvas and the select tool back.
struct Segment {
    wxPoint a, b;
    explicit Segment(Desk& d)
    {
        const wxSize size = d.Canvas()->GetClientSize();
        a = wxPoint(size.x / 4, size.y / 2);
        b = wxPoint(size.x / 2, size.y / 2);
        d.ClickTool("DRAW_LINE_SEGMENT_MODE");
        d.Click(a);
        d.Click(b);
        d.ClickTool("EDIT_SELECT_MODE");
    }
    wxPoint Middle() const { return ::Middle(a, b); }
};

// Opens a menu over the box and closes it again with Esc, by its Alt key
// (Alt+E) or by a click on its title; answers whether the menu opened.
bool OpenAndCloseMenu(Desk& d, bool byMouse)
{
    int opened = 0;
    auto count = [&](wxMenuEvent& e) {
        ++opened;
        e.Skip();
    };
    d.Frame().Bind(wxEVT_MENU_OPEN, count);
    if (byMouse) {
        wxMenuBar& bar = *d.Frame().GetMenuBar();
        d.user.MouseMove(MenuTitleOnScreen(bar, static_cast<size_t>(MenuIndex(bar, "Constrain"))));
        d.Pause(2);
        d.user.MouseClick();
    } else {
        d.user.Char('e', wxMOD_ALT);
    }
    d.Pause(6);
    const bool open = opened > 0;
    d.Key(WXK_ESCAPE);
    d.Pause(4);
    d.Frame().Unbind(wxEVT_MENU_OPEN, count);
    return open;
}

}  // namespace

// Constrain > Distance on a segment opens the value box; two menus opened
// and closed over it leave the box, its typed content and the constraint;
// then each way of ending the edit: Enter, a click outside, another tool and
// a tab switch keep the constraint as one "Add Distance Constraint" step; Esc
// and Undo take it away with the box and leave the history as it was.
TEST(UserEditsFrame, AMenuOverTheValueBoxKeepsItAndTheEditEndsAsTheUserAsks)
{
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    // A second figure, for the tab switch; the first one is shown again.
    d.Key('n', wxMOD_CONTROL);
    wxAuiNotebook* notebook = d.Frame().GetNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    notebook->SetSelection(0);
    d.Pause(4);
    const Segment s(d);
    ASSERT_EQ(d.All<vxLineSegment>().size(), 1u);
    vxDoc* doc = d.Doc();

    const struct {
        const char* ending;
        bool kept;
        std::function<void()> end;
    } rows[] = {
        {"Enter", true, [&] { d.Key(WXK_RETURN); }},
        {"a click outside the box", true, [&] { d.Click(wxPoint(s.b.x + 80, s.b.y - 80)); }},
        {"another tool", true, [&] { d.ClickTool("DRAW_POINT_MODE"); }},
        {"a tab switch", true,
         [&] {
             wxAuiTabCtrl* tabs = nullptr;
             int index = -1;
             ASSERT_TRUE(notebook->FindTab(notebook->GetPage(1), &tabs, &index));
             const wxRect tab = tabs->GetPage(static_cast<size_t>(index)).rect;
             d.user.MouseMove(tabs->ClientToScreen(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2)));
             d.Pause(2);
             d.user.MouseClick();
             d.Pause(6);
             ASSERT_EQ(notebook->GetSelection(), 1);
             notebook->SetSelection(0);
             d.Pause(4);
         }},
        {"Esc", false, [&] { d.Key(WXK_ESCAPE); }},
        {"Undo", false, [&] { d.Key('z', wxMOD_CONTROL); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ending);
        ASSERT_EQ(d.Doc(), doc);
        d.ClickTool("EDIT_SELECT_MODE");
        const int position = History(d).GetCurrentIndex();
        const std::string last = StepName(d);
        d.Click(s.Middle());
        ASSERT_EQ(doc->GetSelectionCount(), 1u);
        ASSERT_TRUE(d.Menu('c', "CONSTRAIN_DISTANCE"));
        ASSERT_EQ(d.View()->GetCurrentModeKind(), 18) << "the value box is open";
        d.Key('7');
        for (const bool byMouse : {false, true}) {
            EXPECT_TRUE(OpenAndCloseMenu(d, byMouse)) << (byMouse ? "a click on the title" : "Alt+E");
            EXPECT_EQ(d.View()->GetCurrentModeKind(), 18) << "the box stays open";
            EXPECT_EQ(d.All<vxDistanceConstraint>().size(), 1u) << "and the constraint with it";
        }
        d.Shot("user_edits_box_after_menus");
        EXPECT_EQ(BoxText(d), "7") << "what was typed stays in the box";
        row.end();
        EXPECT_EQ(d.View()->GetCurrentModeKind() == 18, false) << "the edit ended";
        const auto constraints = d.All<vxDistanceConstraint>();
        if (row.kept) {
            ASSERT_EQ(constraints.size(), 1u);
            EXPECT_EQ(ValueLinearText(constraints[0]->GetValue()), u"7");
            EXPECT_EQ(History(d).GetCurrentIndex(), position + 1) << "one step";
            EXPECT_EQ(History(d).GetCount(), position + 2) << "the last one";
            EXPECT_EQ(StepName(d), "Add Distance Constraint");
            EXPECT_EQ(UndoMenuLabel(d), "Undo Add Distance Constraint");
            // Taken back for the next row, by the user's Undo.
            d.ClickTool("EDIT_SELECT_MODE");
            d.Key('z', wxMOD_CONTROL);
            EXPECT_TRUE(d.All<vxDistanceConstraint>().empty());
        } else {
            EXPECT_TRUE(constraints.empty());
            EXPECT_EQ(History(d).GetCurrentIndex(), position) << "nothing recorded";
            EXPECT_EQ(StepName(d), last);
            EXPECT_EQ(d.All<vxLineSegment>().size(), 1u) << "the step before stays";
        }
    }
}

// Constrain > Implicit Equation on a circle and on a segment opens the box
// with the general equation of the curve with fresh coefficients; Enter
// keeps it without an input error, in one step.
TEST(UserEditsFrame, TheImplicitEquationOpensWithTheGeneralEquationOfTheCurve)
{
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    const wxSize size = d.Canvas()->GetClientSize();
    const wxPoint centre(size.x / 3, size.y / 2), rim(size.x / 3 + 60, size.y / 2);
    d.ClickTool("DRAW_CIRCLE_MODE");
    d.Click(centre);
    d.Click(rim);
    d.ClickTool("EDIT_SELECT_MODE");
    ASSERT_EQ(d.All<vxCircle>().size(), 1u);
    const wxPoint a(size.x * 2 / 3, size.y / 3), b(size.x * 2 / 3 + 80, size.y / 3 + 40);
    d.ClickTool("DRAW_LINE_SEGMENT_MODE");
    d.Click(a);
    d.Click(b);
    d.ClickTool("EDIT_SELECT_MODE");
    ASSERT_EQ(d.All<vxLineSegment>().size(), 1u);

    const struct {
        const char* curve;
        wxPoint at;
        std::regex shown;
    } rows[] = {
        // X² + Y² + c₀X + c₁Y + c₂ = 0 in the canonical order, the three
        // fresh coefficients with one subscript.
        {"circle", wxPoint(centre.x, centre.y - 60),
         std::regex(R"(X\^\(2\)\+Y\^\(2\)\+X·(\w)\[(\d+)\]\+Y·(\w)\[\2\]\+(\w)\[\2\]=0)")},
        // c₀X + c₁Y + c₂ = 0 (the default line style).
        {"segment", ::Middle(a, b), std::regex(R"((\w)\[(\d+)\]\+X·(\w)\[\2\]\+Y·(\w)\[\2\]=0)")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.curve);
        d.Click(row.at);
        ASSERT_EQ(d.Doc()->GetSelectionCount(), 1u);
        const int steps = History(d).GetCount();
        ASSERT_TRUE(d.Menu('c', "CONSTRAIN_EQUATION_IMPLICIT"));
        ASSERT_EQ(d.View()->GetCurrentModeKind(), 18) << "the value box is open";
        const std::string shown = BoxText(d);
        d.Shot(row.curve == std::string("circle") ? "user_edits_circle_equation" : "user_edits_line_equation");
        EXPECT_TRUE(std::regex_match(shown, row.shown)) << "the box shows " << shown;
        // No input error: a message box would be answered, and fail here.
        d.Key(WXK_RETURN);
        EXPECT_NE(d.View()->GetCurrentModeKind(), 18) << "Enter keeps the equation";
        EXPECT_EQ(History(d).GetCount(), steps + 1);
        EXPECT_EQ(StepName(d), "Add Equation Constraint");
        d.Key(WXK_ESCAPE);
    }
}

// A point's label double-clicked and typed A_1: the point is called A[1]
// (A with the subscript 1) in one "Edit Label" step; Undo gives the name
// A back to the point and to its label as drawn, Redo A[1] again.
TEST(UserEditsFrame, ALabelTypedAsASubscriptedNameIsOneUndoStep)
{
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    const wxSize size = d.Canvas()->GetClientSize();
    d.ClickTool("DRAW_POINT_MODE");
    d.Click(wxPoint(size.x / 2, size.y / 2));
    d.ClickTool("EDIT_SELECT_MODE");
    const auto points = d.All<vxPoint>();
    ASSERT_EQ(points.size(), 1u);
    const vxItemShared point = points[0];
    ASSERT_EQ(point->GetEngineObject()->GetName(), u"A");
    const auto labelOf = [&] {
        const auto label = std::dynamic_pointer_cast<vxLabel>(d.Doc()->FindLabelForPoint(d.All<vxPoint>()[0]).lock());
        EXPECT_TRUE(label);
        return label;
    };
    const auto drawnWidth = [&] {
        d.Shot("user_edits_label");
        wxRect rect;
        return d.View()->itemShapeCache.Find(labelOf(), rect) != nullptr ? rect.width : -1;
    };
    const int plainWidth = drawnWidth();
    ASSERT_GT(plainWidth, 0) << "the label is drawn";
    wxRect at;
    ASSERT_NE(d.View()->itemShapeCache.Find(labelOf(), at), nullptr);
    const int position = History(d).GetCurrentIndex();

    d.MoveTo(wxPoint(at.x + at.width / 2, at.y + at.height / 2));
    d.user.MouseDblClick();
    d.Pause(6);
    ASSERT_EQ(d.View()->GetCurrentModeKind(), 16) << "the label's edit is open";
    d.user.Text("A_1");
    d.Pause(4);
    d.Shot("user_edits_label_typed");
    d.Key(WXK_RETURN);
    EXPECT_NE(d.View()->GetCurrentModeKind(), 16);
    EXPECT_EQ(d.All<vxPoint>()[0]->GetEngineObject()->GetName(), u"A[1]");
    EXPECT_EQ(labelOf()->GetLabelText(), "A[1]");
    EXPECT_EQ(History(d).GetCurrentIndex(), position + 1) << "one step";
    EXPECT_EQ(StepName(d), "Edit Label");
    EXPECT_EQ(UndoMenuLabel(d), "Undo Edit Label");
    EXPECT_NE(drawnWidth(), plainWidth) << "the label shows the new name";

    d.Key('z', wxMOD_CONTROL);
    EXPECT_EQ(History(d).GetCurrentIndex(), position);
    EXPECT_EQ(d.All<vxPoint>()[0]->GetEngineObject()->GetName(), u"A");
    EXPECT_EQ(labelOf()->GetLabelText(), "A");
    EXPECT_EQ(drawnWidth(), plainWidth) << "the label shows the old name again";
    d.Key('y', wxMOD_CONTROL);
    EXPECT_EQ(d.All<vxPoint>()[0]->GetEngineObject()->GetName(), u"A[1]");
}

// The reported session, over and over on one figure: a segment drawn, its
// length constrained to 45 as typed, its two ends selected, their distance
// calculated, 45 typed, a midpoint constructed, and every step undone with the
// keys. Once warm, the program's memory stays within 48 MiB of what it was
// after the second round however many rounds follow (measured: it stays
// within a few MiB), so that nothing a round leaves behind is kept.
TEST(UserEditsFrame, ALongSessionOfEditsAndUndoKeepsItsMemoryBounded)
{
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    const wxSize size = d.Canvas()->GetClientSize();
    const wxPoint a(size.x / 3, size.y / 2), b(size.x / 2, size.y / 3);
    const int start = History(d).GetCurrentIndex();
    long warm = 0, peak = 0;
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        d.ClickTool("DRAW_LINE_SEGMENT_MODE");
        d.Click(a);
        d.Click(b);
        d.ClickTool("EDIT_SELECT_MODE");
        ASSERT_EQ(d.All<vxPoint>().size(), 2u);
        const auto selectBoth = [&] {
            d.Click(a);
            d.Click(b, true);
            ASSERT_EQ(d.Doc()->GetSelectionCount(), 2u);
        };
        // A quarter along, clear of the length's label in the middle.
        d.Click(a + (b - a) / 4);
        EXPECT_EQ(d.Doc()->GetSelectionCount(), 1u);
        EXPECT_TRUE(d.Menu('c', "CONSTRAIN_DISTANCE"));
        d.Key('4');
        d.Key('5');
        d.Key(WXK_RETURN);
        EXPECT_EQ(d.All<vxDistanceConstraint>().size(), 1u);
        selectBoth();
        d.Menu('t', "CALC_DISTANCE_SYMBOLIC");
        d.WaitForResults();
        d.Key('4');
        d.Key('5');
        selectBoth();
        d.Menu('u', "CONSTRUCT_MIDPOINT");
        d.WaitForResults();
        d.ClickTool("EDIT_SELECT_MODE");
        for (int i = 0; i < 20 && History(d).GetCurrentIndex() > start; ++i)
            d.Key('z', wxMOD_CONTROL);
        EXPECT_TRUE(d.All<vxPoint>().empty()) << "every step undone";
        d.WaitForResults();
        const long now = ResidentMiB();
        std::printf("round %d: %ld MiB\n", round, now);
        if (round == 1)
            warm = now;
        peak = std::max(peak, now);
    }
    std::printf("memory after the second round %ld MiB, highest %ld MiB\n", warm, peak);
    EXPECT_LE(peak - warm, 48) << "memory grows with every round";
}

// Two parallel segments drawn and selected by clicks, then Construct >
// Angle Bisector from the menu keys: the addition cannot hold, so the
// conflict resolution opens at once; Ctrl+Z there neither records nor takes
// anything away, Esc gives the figure and the history back as they were.
TEST(UserEditsFrame, AnAdditionThatCannotHoldEndsInItsResolutionNotInALostStep)
{
    Desk d;
    const wxSize size = d.Canvas()->GetClientSize();
    const wxPoint a1(size.x / 4, size.y / 3), b1(size.x / 2, size.y / 3);
    const wxPoint a2(size.x / 4, 2 * size.y / 3), b2(size.x / 2, 2 * size.y / 3);
    d.ClickTool("DRAW_LINE_SEGMENT_MODE");
    for (const wxPoint& at : {a1, b1, a2, b2})
        d.Click(at);
    d.ClickTool("EDIT_SELECT_MODE");
    d.Click(::Middle(a1, b1));
    d.Click(::Middle(a2, b2), true);
    ASSERT_EQ(d.Doc()->GetSelectionCount(), 2u);
    const std::string before = CanonicalDump(*d.Doc());
    const int steps = History(d).GetCurrentIndex();
    const std::string undoLabel = UndoMenuLabel(d);
    ASSERT_TRUE(d.Menu('u', "CONSTRUCT_ANGLE_BISECTOR"));
    EXPECT_EQ(d.View()->GetCurrentModeKind(), 21);
    d.Key('z', wxMOD_CONTROL);
    EXPECT_EQ(d.View()->GetCurrentModeKind(), 21);
    EXPECT_EQ(History(d).GetCurrentIndex(), steps);
    EXPECT_EQ(UndoMenuLabel(d), undoLabel);
    d.Key(WXK_ESCAPE);
    EXPECT_EQ(d.View()->GetCurrentModeKind(), 0);
    EXPECT_EQ(CanonicalDump(*d.Doc()), before);
    EXPECT_EQ(History(d).GetCurrentIndex(), steps);
    EXPECT_EQ(d.Doc()->GetUndoDepth(), 0);
    // The segments' own steps are still there to undo.
    d.Key('z', wxMOD_CONTROL);
    EXPECT_EQ(History(d).GetCurrentIndex(), steps - 1);
}
