// The mode stack's dispatch of the canvas's input: tools chosen and chosen
// again, Escape, the right-button drag and its context menu, a drag begun
// outside the canvas, the wheel, the zoom keys, the Backspace fall-backs,
// the symbol and cursor commands, idle time, conflicts and the commit of an
// in-place edit before saving or closing. Events are built as the toolkit
// builds them and go through the canvas's own handler.
#include <gtest/gtest.h>

#include <memory>

#include "FigureViewSupport.h"
#include "InputTestSupport.h"
#include "document/vxDoc.h"
#include "items/vxViewTransform.h"
#include "view/core/SymbolCharacterTable.h"
#include "view/modes/vxDragGridMode.h"
#include "view/modes/vxSelectMode.h"

namespace {

// Each row runs `first` and then `again` on one shared view. Repeating the running tool's command
// ends in kind 0, even for EDIT_SELECT_MODE itself, while a different command ends in its own
// kind: DRAW_ELLIPSE_MODE followed by DRAW_HYPERBOLA_MODE gives 11.
TEST(ToolChoice, ChoosingTheActiveToolSelectsAndEachChoiceResetsThenAnnouncesToBothPanels)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    TestMainFrame* frame = dynamic_cast<TestMainFrame*>(GetMainFrame());
    ASSERT_NE(frame, nullptr);
    struct Case {
        const char* first;
        const char* again;
        int kindAfter;
    };
    const Case cases[] = {
        {"DRAW_POINT_MODE", "DRAW_POINT_MODE", 0},
        {"EDIT_SELECT_MODE", "EDIT_SELECT_MODE", 0},
        {"DRAW_CIRCLE_MODE", "DRAW_CIRCLE_MODE", 0},
        {"DRAW_ELLIPSE_MODE", "DRAW_HYPERBOLA_MODE", 11},
        {"DRAW_EXPRESSION_MODE", "DRAW_EXPRESSION_ANNOTATION_MODE", 25},
    };
    for (const Case& c : cases) {
        RunMenu(view, c.first);
        // Holding the old mode keeps its memory in use, so a new mode cannot get the same address
        // and the later inequality really proves a fresh object.
        const vxDrawView::ModeShared before = view.GetCurrentMode();
        // Cleared after the first choice, so that only the messages of the second one are counted.
        frame->panelMessages.clear();
        RunMenu(view, c.again);
        EXPECT_EQ(view.GetCurrentModeKind(), c.kindAfter) << c.first << " then " << c.again;
        EXPECT_EQ(view.GetModeCount(), 1u) << c.again;
        EXPECT_NE(view.GetCurrentMode(), before) << "a fresh mode: " << c.again;
        // An assertion, since the checks below index messages 0 to 3.
        ASSERT_EQ(frame->panelMessages.size(), 4u) << c.again;
        const char* panes[] = {"wxID_PANEL_DRAWING_AUI", "wxID_PANEL_ANNOTATIONS_AUI"};
        // The order is by round, then by pane: messages 0 and 1 carry `what` 0 to the drawing and
        // the annotations pane, 2 and 3 carry `what` 1 to the same two in the same order.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(frame->panelMessages[i].first, panes[i % 2]) << c.again << " message " << i;
            EXPECT_EQ(frame->panelMessages[i].second.what, i < 2 ? 0 : 1) << c.again << " message " << i;
        }
        // The kind is compared in the second round only. It is the kind after the switch, so 0
        // when a tool was chosen twice.
        EXPECT_EQ(frame->panelMessages[2].second.kind, c.kindAfter);
        EXPECT_EQ(frame->panelMessages[3].second.kind, c.kindAfter);
    }
}

// Escape is sent with two modes stacked. Only the top one may be cancelled, yet both must be gone
// afterwards, whatever kind the top one reports.
TEST(Escape, CancelsTheModeInAnyModeAndLeavesExactlyOneSelectMode)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    for (int kind : {0, 1, 2, 3, 4, 15, 21, 30, 35}) {
        auto bottom = std::make_shared<ProbeMode>(4);
        auto top = std::make_shared<ProbeMode>(kind);
        view.SetMode(bottom);
        view.PushMode(top);
        wxKeyEvent escape = KeyEvent(wxEVT_KEY_DOWN, WXK_ESCAPE);
        SendToCanvas(figure.Canvas(), escape);
        EXPECT_EQ(top->cancels, 1) << kind;
        EXPECT_EQ(bottom->cancels, 0) << kind;
        EXPECT_EQ(view.GetModeCount(), 1u) << kind;
        // A plain pop would also leave one mode, the bottom one of kind 4. Kind 0 is what shows
        // that the whole stack was replaced.
        EXPECT_EQ(view.GetCurrentModeKind(), 0) << kind;
        // A probe can report kind 0 as well, as in the first pass of the loop, so the type is
        // checked besides the number.
        EXPECT_NE(dynamic_cast<vxDrawView::SelectMode*>(view.GetCurrentMode().get()), nullptr) << kind;
    }
}

// A right drag over the tool: one drag-grid mode for the whole drag, the
// figure moved by the drag, no menu after it; a click raises the menu once.
TEST(RightDrag, PushesOneDragModeMovesTheFigureAndRaisesNoMenu)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    auto tool = std::make_shared<ProbeMode>(4);
    view.SetMode(tool);
    int menus = 0;
    // A bound handler is tried before the static event table, and this one does not skip, so it
    // counts the menu requests and also uses them up.
    view.Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++menus; });
    vxViewTransform& transform = figure.Transform();
    // The pan is measured by where world (0, 0) lands on the device before and after the drag.
    const wxPoint originBefore = transform.WorldToDevice(s_point(0.0, 0.0));

    wxMouseEvent down = MouseEvent(wxEVT_RIGHT_DOWN, 100, 100, false, true);
    SendToCanvas(figure.Canvas(), down);
    // The toolkit raises its menu on the press: dropped.
    wxContextMenuEvent early(wxEVT_CONTEXT_MENU, figure.Canvas().GetId(), wxPoint(100, 100));
    SendToCanvas(figure.Canvas(), early);
    // The pushed mode is kept as a shared pointer, so it can be compared by identity at each later
    // step and stays valid even once it has been popped.
    const vxDrawView::ModeShared pushed = [&] {
        wxMouseEvent first = MouseEvent(wxEVT_MOTION, 105, 102, false, true);
        SendToCanvas(figure.Canvas(), first);
        return view.GetCurrentMode();
    }();
    // Stops the test if another mode was pushed, because the static cast below relies on this
    // type.
    ASSERT_NE(dynamic_cast<vxDrawView::DragGridMode*>(pushed.get()), nullptr);
    EXPECT_EQ(view.GetModeCount(), 2u);
    // The flag must be unset for a drag-grid mode that the right button pushed over another tool.
    EXPECT_FALSE(static_cast<vxDrawView::DragGridMode*>(pushed.get())->tool);
    // The motions go to (115, 107), (125, 112), (135, 117) and (145, 122). A mode pushed again on
    // each motion would show as another pointer or a greater count.
    for (int step = 1; step <= 4; ++step) {
        wxMouseEvent motion = MouseEvent(wxEVT_MOTION, 105 + 10 * step, 102 + 5 * step, false, true);
        SendToCanvas(figure.Canvas(), motion);
        EXPECT_EQ(view.GetCurrentMode(), pushed) << "one mode for the whole drag, step " << step;
        EXPECT_EQ(view.GetModeCount(), 2u);
    }
    // The release comes at the place of the last motion, so it adds nothing to the distance moved.
    wxMouseEvent up = MouseEvent(wxEVT_RIGHT_UP, 145, 122);
    const bool handled = SendToCanvas(figure.Canvas(), up);
    EXPECT_TRUE(handled) << "the release of a drag that moved is consumed";
    EXPECT_TRUE(view.rightDragActive == false);
    // The same tool object is active again, not a new one of its kind.
    EXPECT_EQ(view.GetCurrentMode(), tool);
    EXPECT_EQ(menus, 0);
    // The tool saw the press and the release, nothing of the drag.
    EXPECT_EQ(tool->mouse, (std::vector<wxEventType>{wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}));
    // The first motion only records where the drag starts: moved by (40, 20).
    const wxPoint originAfter = transform.WorldToDevice(s_point(0.0, 0.0));
    // Four motions of (10, 5) make (40, 20). Counting from the press at (100, 100) would give (45,
    // 22), which the tolerance of one pixel for whole device coordinates still tells apart.
    EXPECT_NEAR(originAfter.x - originBefore.x, 40, 1);
    EXPECT_NEAR(originAfter.y - originBefore.y, 20, 1);

    // A click: nothing pushed, one menu after the release.
    tool->mouse.clear();
    // This press follows a finished drag on the same view, so it also shows that nothing of that
    // drag is left to suppress the menu.
    wxMouseEvent clickDown = MouseEvent(wxEVT_RIGHT_DOWN, 200, 200, false, true);
    SendToCanvas(figure.Canvas(), clickDown);
    wxContextMenuEvent duringPress(wxEVT_CONTEXT_MENU, figure.Canvas().GetId(), wxPoint(200, 200));
    SendToCanvas(figure.Canvas(), duringPress);
    // Still 0 while the button is down: the request sent during the press did not get through, so
    // the one counted next comes with the release.
    EXPECT_EQ(menus, 0);
    wxMouseEvent clickUp = MouseEvent(wxEVT_RIGHT_UP, 200, 200);
    SendToCanvas(figure.Canvas(), clickUp);
    EXPECT_EQ(view.GetModeCount(), 1u);
    EXPECT_EQ(menus, 1);
    // The menu key (no press under way) reaches the menu at once.
    wxContextMenuEvent key(wxEVT_CONTEXT_MENU, figure.Canvas().GetId(), wxDefaultPosition);
    SendToCanvas(figure.Canvas(), key);
    // The count runs on from the click: one menu then, one more for the key.
    EXPECT_EQ(menus, 2);
}

// Two drags on one view. The first moves the figure and is cut short by leaving the canvas, the
// second stops after its first motion, and the menu count tells how each release was treated.
TEST(RightDrag, EndsWhenTheMouseLeavesAndADragThatMovedNothingStillGivesTheMenu)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    int menus = 0;
    view.Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++menus; });
    wxMouseEvent down = MouseEvent(wxEVT_RIGHT_DOWN, 50, 50, false, true);
    SendToCanvas(figure.Canvas(), down);
    // The motion to 60 fixes the start and those to 70 and 80 move the figure, so this drag counts
    // as one that moved.
    for (int x : {60, 70, 80}) {
        wxMouseEvent motion = MouseEvent(wxEVT_MOTION, x, 50, false, true);
        SendToCanvas(figure.Canvas(), motion);
    }
    ASSERT_EQ(view.GetModeCount(), 2u);
    // The right button is still reported down here, so it is the leaving itself that ends the drag
    // and not a missing button.
    wxMouseEvent leave = MouseEvent(wxEVT_LEAVE_WINDOW, 80, -1, false, true);
    SendToCanvas(figure.Canvas(), leave);
    EXPECT_EQ(view.GetModeCount(), 1u);
    EXPECT_FALSE(view.rightDragActive);
    EXPECT_FALSE(view.mouseInCanvas);
    // The release after a drag that moved raises no menu, wherever it ends.
    wxMouseEvent up = MouseEvent(wxEVT_RIGHT_UP, 80, -1);
    SendToCanvas(figure.Canvas(), up);
    // Popping the drag mode on leaving must not lose the fact that the figure moved, or this late
    // release would raise a menu.
    EXPECT_EQ(menus, 0);

    // One motion only starts a drag: nothing moved, so the menu follows.
    wxMouseEvent down2 = MouseEvent(wxEVT_RIGHT_DOWN, 50, 50, false, true);
    SendToCanvas(figure.Canvas(), down2);
    wxMouseEvent motion = MouseEvent(wxEVT_MOTION, 52, 50, false, true);
    SendToCanvas(figure.Canvas(), motion);
    EXPECT_EQ(view.GetModeCount(), 2u);
    wxMouseEvent up2 = MouseEvent(wxEVT_RIGHT_UP, 52, 50);
    // The release is reported unhandled here, whereas the release of a drag that moved is
    // consumed. The menu count then goes from 0 to 1.
    EXPECT_FALSE(SendToCanvas(figure.Canvas(), up2));
    EXPECT_EQ(view.GetModeCount(), 1u);
    EXPECT_EQ(menus, 1);
}

// A button pressed elsewhere and carried into the canvas is no gesture for the tool. A mode of
// kind 2 covers the tool from the entry to the release.
TEST(DragFromOutside, TheToolSeesNothingUntilTheButtonIsReleased)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    auto tool = std::make_shared<ProbeMode>(5);
    view.SetMode(tool);
    // The left button is already down on entry, which is what marks the drag as begun outside.
    wxMouseEvent enter = MouseEvent(wxEVT_ENTER_WINDOW, 0, 10, true);
    SendToCanvas(figure.Canvas(), enter);
    EXPECT_TRUE(view.mouseInCanvas);
    ASSERT_EQ(view.GetCurrentModeKind(), 2);
    // The entry itself still reaches the tool. Its list therefore holds one event from here on,
    // and the later checks expect a size of 1, not 0.
    EXPECT_EQ(tool->mouse, (std::vector<wxEventType>{wxEVT_ENTER_WINDOW}));
    for (int x : {10, 20, 30}) {
        wxMouseEvent motion = MouseEvent(wxEVT_MOTION, x, 10, true);
        SendToCanvas(figure.Canvas(), motion);
    }
    EXPECT_EQ(tool->mouse.size(), 1u);
    EXPECT_EQ(view.GetCurrentModeKind(), 2);
    wxMouseEvent release = MouseEvent(wxEVT_LEFT_UP, 30, 10);
    SendToCanvas(figure.Canvas(), release);
    // The release takes the covering mode away and is not passed on, so the tool does not get a
    // button-up without its button-down.
    EXPECT_EQ(view.GetCurrentMode(), tool);
    EXPECT_EQ(tool->mouse.size(), 1u) << "the release only pops the mode";
    // Entering without a button pushes nothing.
    wxMouseEvent plain = MouseEvent(wxEVT_ENTER_WINDOW, 0, 10);
    SendToCanvas(figure.Canvas(), plain);
    EXPECT_EQ(view.GetCurrentMode(), tool);
}

// Each turn of the wheel must run exactly one zoom command, although the active mode is handed the
// event twice.
TEST(Wheel, EachNotchZoomsOnceAndReachesTheModeTwice)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    auto tool = std::make_shared<ProbeMode>(23);
    view.SetMode(tool);
    // Both directions are counted, so a notch that ran the wrong command, or both, shows in the
    // total.
    CommandCounter zooms(view, {"VIEW_BUTTON_ZOOM_IN", "VIEW_BUTTON_ZOOM_OUT"});
    struct Notch {
        int rotation;
        const char* command;
    };
    // Only the positive rotation zooms in. A rotation of 0 falls on the zoom-out side together
    // with the negative one.
    for (const Notch& n : {Notch{120, "VIEW_BUTTON_ZOOM_IN"}, Notch{-120, "VIEW_BUTTON_ZOOM_OUT"},
                           Notch{0, "VIEW_BUTTON_ZOOM_OUT"}}) {
        zooms.Clear();
        tool->mouse.clear();
        wxMouseEvent wheel = MouseEvent(wxEVT_MOUSEWHEEL, 300, 200);
        wheel.m_wheelRotation = n.rotation;
        // With a delta of 120, a rotation of 120 or -120 is one whole notch.
        wheel.m_wheelDelta = 120;
        EXPECT_TRUE(SendToCanvas(figure.Canvas(), wheel)) << "the notch is used up, not scrolled as well";
        EXPECT_EQ(zooms[n.command], 1) << n.rotation;
        EXPECT_EQ(zooms.Total(), 1) << n.rotation;
        // The list is compared exactly: a dispatch that gave the mode the event once, or three
        // times, fails here.
        EXPECT_EQ(tool->mouse, (std::vector<wxEventType>{wxEVT_MOUSEWHEEL, wxEVT_MOUSEWHEEL})) << n.rotation;
    }
}

TEST(ZoomKeys, CtrlZoomsAltScalesAndAPlainPlusGoesToTheMode)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    auto tool = std::make_shared<ProbeMode>(23);
    view.SetMode(tool);
    CommandCounter commands(view, {"VIEW_ZOOM_IN", "VIEW_ZOOM_OUT", "GEOMETRY_SCALE_UP", "GEOMETRY_SCALE_DOWN"});
    struct Case {
        int key;
        bool ctrl, alt;
        const char* command;  // null: the mode's
    };
    // Alt is decisive: with both modifiers '+' scales up and does not zoom. The last row shows
    // that Ctrl alone does not take a key away from the mode.
    const Case cases[] = {
        {'+', true, false, "VIEW_ZOOM_IN"},      {'+', false, true, "GEOMETRY_SCALE_UP"},
        {'+', true, true, "GEOMETRY_SCALE_UP"},  {'+', false, false, nullptr},
        {'-', true, false, "VIEW_ZOOM_OUT"},     {'-', false, true, "GEOMETRY_SCALE_DOWN"},
        {'-', true, true, "GEOMETRY_SCALE_DOWN"}, {'-', false, false, nullptr},
        {'a', true, false, nullptr},
    };
    for (const Case& c : cases) {
        commands.Clear();
        tool->keysDown.clear();
        wxKeyEvent key = KeyEvent(wxEVT_KEY_DOWN, c.key, c.ctrl, c.alt);
        SendToCanvas(figure.Canvas(), key);
        // A label for failure messages, such as "+ ctrl alt".
        const std::string what = std::string(1, static_cast<char>(c.key)) + (c.ctrl ? " ctrl" : "") + (c.alt ? " alt" : "");
        if (c.command != nullptr) {
            EXPECT_EQ(commands[c.command], 1) << what;
            EXPECT_EQ(commands.Total(), 1) << what;
            // A key that became a command must not reach the mode too, or one press would act
            // twice.
            EXPECT_TRUE(tool->keysDown.empty()) << what;
        } else {
            EXPECT_EQ(commands.Total(), 0) << what;
            EXPECT_EQ(tool->keysDown, std::vector<int>{c.key}) << what;
        }
        // The view's modifier flags follow each key press, whether a command or the mode took it.
        // The rows switch them on and off, so a stale flag would show.
        EXPECT_EQ(view.controlDown, c.ctrl) << what;
        EXPECT_EQ(view.altDown, c.alt) << what;
    }
    // GTK reports '+' typed with Shift on the '=' key as '=', the key symbol
    // typed being '+'.
    commands.Clear();
    wxKeyEvent shifted = KeyEvent(wxEVT_KEY_DOWN, '=', true);
    shifted.SetShiftDown(true);
    // The key code stays '='. Only the raw code tells this press from a plain '=', which the
    // second event below sends.
    shifted.m_rawCode = '+';
    SendToCanvas(figure.Canvas(), shifted);
    EXPECT_EQ(commands["VIEW_ZOOM_IN"], 1);
    wxKeyEvent equals = KeyEvent(wxEVT_KEY_DOWN, '=', true);
    equals.m_rawCode = '=';
    SendToCanvas(figure.Canvas(), equals);
    // The counter was not cleared between the two events, so a total of 1 means that the second
    // one added nothing.
    EXPECT_EQ(commands.Total(), 1) << "Ctrl and '=' is no zoom";
}

// The mode gets the character first, and the view acts only on what the mode skips. The same five
// keys are sent to a mode that skips them and to one that does not.
TEST(CharacterFallBacks, BackspaceDeletesCtrlBackspaceHidesOnlyWhenTheModeLeavesThem)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    CommandCounter commands(view, {"EDIT_DELETE", "VIEW_HIDE"});
    struct Case {
        int key;
        bool ctrl;
        const char* command;
    };
    // Delete acts like Backspace without Ctrl. A letter and Return have no fall-back, so they run
    // nothing even in the select mode.
    const Case cases[] = {{WXK_BACK, false, "EDIT_DELETE"}, {WXK_BACK, true, "VIEW_HIDE"},
                          {WXK_DELETE, false, "EDIT_DELETE"}, {'x', false, nullptr}, {WXK_RETURN, false, nullptr}};
    // The select mode leaves them to the view; a mode that takes the
    // character leaves nothing to do.
    for (bool selecting : {true, false}) {
        // The probe is built to consume characters: its OnChar does not call Skip, so the event
        // ends there.
        if (selecting)
            view.SetMode(std::make_shared<vxDrawView::SelectMode>(&view));
        else
            view.SetMode(std::make_shared<ProbeMode>(15, true));
        for (const Case& c : cases) {
            commands.Clear();
            wxKeyEvent key = KeyEvent(wxEVT_CHAR, c.key, c.ctrl);
            SendToCanvas(figure.Canvas(), key);
            if (selecting && c.command != nullptr) {
                EXPECT_EQ(commands[c.command], 1) << c.key << " ctrl " << c.ctrl;
                EXPECT_EQ(commands.Total(), 1) << c.key;
            } else {
                // This covers both a key without a fall-back and any key the probe has used up.
                EXPECT_EQ(commands.Total(), 0) << c.key << " selecting " << selecting;
            }
        }
    }
}

TEST(ModeCommands, SymbolsCursorKeysAndOperationsReachTheActiveMode)
{
    // Two command names stand for one character, so the triangle and the capital delta must look
    // up alike.
    EXPECT_EQ(SymbolCharacterTable::Get(wxXmlResource::GetXRCID("SYMBOL_TRIANGLE")),
              SymbolCharacterTable::Get(wxXmlResource::GetXRCID("SYMBOL_UC_DELTA")));
    // The last row is a command that is no symbol: the table answers 0 for it.
    const std::pair<const char*, char16_t> symbols[] = {
        {"SYMBOL_UC_DELTA", u'\u0394'}, {"SYMBOL_LC_ALPHA", u'\u03B1'}, {"SYMBOL_LC_PHI", u'\u03C6'},
        {"SYMBOL_UC_OMICRON", u'\u039F'}, {"SYMBOL_GT", u'>'}, {"SYMBOL_LT_EQUAL", u'\u2264'},
        {"SYMBOL_NOT_PARALLEL", u'\u2226'}, {"SYMBOL_RIGHT_ANGLE", u'\u221F'}, {"EDIT_DELETE", u'\0'}};
    // Both sides are compared as int, so a mismatch is printed as two numbers.
    for (const auto& [name, character] : symbols)
        EXPECT_EQ(static_cast<int>(SymbolCharacterTable::Get(wxXmlResource::GetXRCID(name))),
                  static_cast<int>(character))
            << name;

    FigureView figure;
    vxDrawView& view = figure.View();
    auto tool = std::make_shared<ProbeMode>(18);
    view.SetMode(tool);
    RunMenu(view, "SYMBOL_TRIANGLE");
    RunMenu(view, "SYMBOL_UC_DELTA");
    RunMenu(view, "SYMBOL_LC_PI");
    // The symbols arrive through OnChar. The probe notes the key code, or the Unicode key when the
    // code is 0, so either field may carry the character.
    EXPECT_EQ(tool->chars, (std::vector<int>{0x394, 0x394, 0x3C0}));
    tool->chars.clear();
    // The probe adds a shift flag for each character, so the three symbols left entries here that
    // must go before the cursor keys are compared.
    tool->shifted.clear();
    RunMenu(view, "CURSOR_LEFT_SHIFT");
    RunMenu(view, "CURSOR_UP");
    RunMenu(view, "CURSOR_DOWN_SHIFT");
    RunMenu(view, "CURSOR_RIGHT");
    EXPECT_EQ(tool->chars, (std::vector<int>{WXK_LEFT, WXK_UP, WXK_DOWN, WXK_RIGHT}));
    // The flags run in step with the key codes above: left and down came from the _SHIFT commands.
    EXPECT_EQ(tool->shifted, (std::vector<bool>{true, false, true, false}));
    RunMenu(view, "OPERATION_SQRT");
    // An operation arrives through OnCommand with its resource id, not as a character.
    EXPECT_EQ(tool->commands, std::vector<int>{wxXmlResource::GetXRCID("OPERATION_SQRT")});
}

TEST(Idle, TheActiveModeGetsIdleTimeAndTheViewAsksForNoMore)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    // The two points lie 5 apart and the distance between them is a variable, so the idle passes
    // run on a figure that is not empty.
    const vxItemShared a = AddPoint(figure.Doc(), 0, 0);
    const vxItemShared b = AddPoint(figure.Doc(), 3, 4);
    AddVariableDistance(figure.Doc(), a, b, u"d");
    auto tool = std::make_shared<ProbeMode>(23);
    view.SetMode(tool);
    for (int pass = 0; pass < 2; ++pass) {
        // A new event for each pass, since the request for more idle time is kept in the event.
        wxIdleEvent idle;
        SendToCanvas(figure.Canvas(), idle);
        // A view that asked for more on each pass would keep the event loop spinning without end.
        EXPECT_FALSE(idle.MoreRequested()) << "pass " << pass;
    }
    EXPECT_EQ(tool->idles, 2);
}

TEST(Conflicts, OneConflictModeAtATimeAndTheToolsUnlockWhenItEnds)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    TestMainFrame* frame = dynamic_cast<TestMainFrame*>(GetMainFrame());
    auto record = std::make_shared<vxDocConstraintAddedReport>();
    view.EnterConflictResolution(record);
    EXPECT_TRUE(view.toolsLocked);
    EXPECT_TRUE(view.resolvingConflict);
    EXPECT_EQ(view.GetCurrentModeKind(), 21);
    EXPECT_EQ(view.GetModeCount(), 2u);
    // A different record object, so it is the conflict already under way that stops a second mode,
    // not the sameness of the record.
    view.EnterConflictResolution(std::make_shared<vxDocConstraintAddedReport>());
    EXPECT_EQ(view.GetModeCount(), 2u) << "not stacked a second time";
    // Null during a conflict leaves the stack as it is too.
    view.EnterConflictResolution(nullptr);
    EXPECT_EQ(view.GetModeCount(), 2u);
    wxKeyEvent escape = KeyEvent(wxEVT_KEY_DOWN, WXK_ESCAPE);
    SendToCanvas(figure.Canvas(), escape);
    EXPECT_FALSE(view.toolsLocked);
    EXPECT_FALSE(view.resolvingConflict);
    EXPECT_EQ(view.GetCurrentModeKind(), 0);
    ASSERT_NE(frame, nullptr);
    // The frame heard one lock and one unlock. The two refused entries in between added no call.
    EXPECT_EQ(frame->lockCalls, (std::vector<bool>{true, false}));
}

TEST(InPlaceEdits, SaveSaveAsAndClosePopTheEditFirstAndGoOnToTheDocumentManager)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    // An edit of each kind is popped (it commits as it leaves); the output
    // name edit (38) and a tool stay.
    struct Case {
        int kind;
        bool popped;
    };
    const Case cases[] = {{15, true}, {16, true}, {18, true}, {19, true}, {38, false}, {4, false}};
    // Save too, on a document that has a file and is saved: the typed value
    // goes into the file.
    figure.Doc().SetFilename("/tmp/saved-figure.pen");
    figure.Doc().Modify(false);
    // Four commands by six kinds, each pair starting from a fresh stack.
    for (int command : {wxID_SAVE, wxID_SAVEAS, wxID_CLOSE, wxID_CLOSE_ALL})
        for (const Case& c : cases) {
            // The select mode below makes a pop visible as kind 0, while an edit that stays shows
            // its own kind.
            view.SetMode(std::make_shared<vxDrawView::SelectMode>(&view));
            auto edit = std::make_shared<ProbeMode>(c.kind);
            view.PushMode(edit);
            wxCommandEvent event(wxEVT_MENU, command);
            // The view pops the edit and still reports the event as unhandled. If it claimed the
            // event, the save or close itself would not follow.
            EXPECT_FALSE(view.ProcessEvent(event)) << "left to the document manager: " << command;
            // The test holds its own pointer to the probe, so the counter can be read after the
            // pop. One deactivation means that the edit left once and not twice.
            EXPECT_EQ(edit->deactivations, c.popped ? 1 : 0) << command << " kind " << c.kind;
            EXPECT_EQ(view.GetCurrentModeKind(), c.popped ? 0 : c.kind) << command << " kind " << c.kind;
        }
}

// Replaces itself from inside its own handlers and goes on using its members.
class ReplacingMode : public vxDrawView::Mode {
public:
    // The view is kept as a plain pointer, which is enough because the figure in the test outlives
    // the mode.
    explicit ReplacingMode(vxDrawView* view) : view_(view) {}
    int GetKind() override { return 23; }
    void OnKeyDown(wxKeyEvent& event) override
    {
        // This drops the view's hold on the very object whose method is running. The next lines
        // use its members, so the caller must keep a reference until the handler returns.
        view_->SetMode(std::make_shared<ProbeMode>(4));
        keys_.push_back(event.GetKeyCode());
        finished = keys_.size();
    }
    void OnChar(wxKeyEvent& event) override
    {
        // The same hazard by way of a pop. The Skip at the end then lets the event go on in the
        // view after this mode has left the stack.
        view_->PopMode();
        keys_.push_back(event.GetKeyCode());
        finished = keys_.size();
        event.Skip();
    }
    // Static, because the mode is destroyed before the test reads the result.
    static inline std::size_t finished = 0;

private:
    vxDrawView* view_;
    std::vector<int> keys_;
};

TEST(Dispatch, AModeReplacedInsideItsOwnHandlerFinishesIt)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR}) {
        ReplacingMode::finished = 0;
        // A weak pointer watches the mode without keeping it alive.
        std::weak_ptr<vxDrawView::Mode> watched;
        {
            // The local pointer ends with this block and leaves the ownership to the view.
            // Otherwise the test itself would keep the mode alive and hide a missing reference in
            // the dispatch.
            auto mode = std::make_shared<ReplacingMode>(&view);
            watched = mode;
            view.SetMode(mode);
        }
        wxKeyEvent key = KeyEvent(type, 'q');
        SendToCanvas(figure.Canvas(), key);
        // Each pass uses a new mode, so one handled key gives a size of 1. A 0 would mean that the
        // handler did not run to its end.
        EXPECT_EQ(ReplacingMode::finished, 1u) << type;
        EXPECT_TRUE(watched.expired()) << "released once its handler returned";
        EXPECT_NE(view.GetCurrentModeKind(), 23);
    }
}

}  // namespace
