// The select tool, the drag of the selection and the grid mode on a real
// canvas: mouse and key events built as the toolkit builds them and sent
// through the canvas's own handler, idle events sent explicitly, the
// selection, positions and undo history read back from the document.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <set>

#include <wx/app.h>
#include <wx/cmdproc.h>

#include "items/UndoHarness.h"
// After the harness: its operations are declared before the view support's.
#include "FigureViewSupport.h"
#include "InputTestSupport.h"
#include "drawing/images/vxItemImage.h"
#include "TestSeed.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "items/vxPoint.h"
#include "numeric/LinePlacement.h"
#include "items/vxViewTransform.h"
#include "view/modes/vxDragGridMode.h"
#include "view/modes/vxDragMode.h"
#include "view/modes/vxSelectMode.h"

namespace {

// Bits, so they can be combined with | and tested one by one in Mouse and Key.
enum Mods { kNone = 0, kCtrl = 1, kShift = 2 };

// A figure view driven as a user drives it.
class Driver {
public:
    Driver()
    {
        v.View().SetSelectMode();
        v.Paint();
    }

    wxPoint At(double x, double y) { return v.Transform().WorldToDevice(s_point(x, y)); }
    // Null when another mode is current, for instance during a drag. The pointer does not own the
    // mode, so fetch it again after a mode change.
    vxDrawView::SelectMode* Select() { return dynamic_cast<vxDrawView::SelectMode*>(v.View().GetCurrentMode().get()); }

    bool Mouse(wxEventType type, const wxPoint& p, int mods = kNone, bool left = false, bool right = false)
    {
        // left and right give the buttons held as the event arrives. Press and Move pass left as
        // true, which makes a motion a drag; Release passes neither, as the button is already up.
        wxMouseEvent event = MouseEvent(type, p.x, p.y, left, right);
        event.SetControlDown((mods & kCtrl) != 0);
        event.SetShiftDown((mods & kShift) != 0);
        return SendToCanvas(v.Canvas(), event);
    }
    void Press(const wxPoint& p, int mods = kNone) { Mouse(wxEVT_LEFT_DOWN, p, mods, true); }
    void Move(const wxPoint& p, int mods = kNone) { Mouse(wxEVT_MOTION, p, mods, true); }
    void Release(const wxPoint& p, int mods = kNone) { Mouse(wxEVT_LEFT_UP, p, mods); }
    void Click(const wxPoint& p, int mods = kNone)
    {
        Press(p, mods);
        Release(p, mods);
    }
    // The queued events (the drag hand-over's motion), then one idle event.
    void Idle()
    {
        // Queued events go first: the motion handed over when a drag begins has to reach the new
        // mode before the idle event that applies it.
        wxTheApp->ProcessPendingEvents();
        wxIdleEvent idle;
        SendToCanvas(v.Canvas(), idle);
    }
    bool Key(wxEventType type, int code, int mods = kNone)
    {
        wxKeyEvent event = KeyEvent(type, code, (mods & kCtrl) != 0);
        event.SetShiftDown((mods & kShift) != 0);
        SendToCanvas(v.Canvas(), event);
        // True means the handler skipped the event, so it passes on to others; false means the key
        // was consumed.
        return event.GetSkipped();
    }

    // Selected as a command selects: the document's list follows.
    void Choose(std::initializer_list<vxItemShared> items)
    {
        v.Doc().SetItemsSelected(vxItemWeakList(items.begin(), items.end()), true, true);
        v.Doc().SelectionChanged();
    }
    // A set, so comparisons do not depend on the order of selection. An item that no longer exists
    // would show up as a null entry and fail the comparison.
    std::set<vxItemShared> Selected()
    {
        vxItemWeakList items;
        v.Doc().GetSelection(items);
        std::set<vxItemShared> out;
        for (const vxItemWeak& item : items)
            out.insert(item.lock());
        return out;
    }
    // Counts the processor's whole list. Undo steps back within that list without shortening it,
    // so this tells how many steps were recorded, not how many are in effect.
    std::size_t UndoCount() { return v.Doc().GetCommandProcessor()->GetCommands().GetCount(); }
    wxString UndoLabel() { return v.Doc().GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'); }
    // The cast is unchecked: pass nothing but point items.
    static s_point Where(const vxItemShared& point) { return static_cast<vxPoint&>(*point).GetPosition(); }
    // Null if the main frame is not the test's own, so tests assert it before they read status2.
    TestMainFrame* Frame() { return dynamic_cast<TestMainFrame*>(GetMainFrame()); }

    FigureView v;
};

// Empty space, well away from every item of the fixtures.
const double kEmptyX = -6, kEmptyY = 4;

}  // namespace

// ---- clicks ----

TEST(SelectModeClicks, TheClickRulesOfPlainShiftCtrlAndSmartboardClicks)
{
    struct Case {
        const char* what;
        bool smartboard;
        bool startWithB;  // B selected before the click
        int target;       // 0 empty space, 1 A, 2 B
        int mods;
        bool aAfter, bAfter;
    };
    const Case cases[] = {
        {"a plain click selects only the item", false, true, 1, kNone, true, false},
        {"a plain click on empty space clears", false, true, 0, kNone, false, false},
        {"Ctrl on empty space keeps", false, true, 0, kCtrl, false, true},
        {"Shift on empty space keeps", false, true, 0, kShift, false, true},
        {"Shift adds", false, true, 1, kShift, true, true},
        {"Ctrl adds", false, true, 1, kCtrl, true, true},
        {"Ctrl deselects a selected item", false, true, 2, kCtrl, false, false},
        {"Shift on a selected item changes nothing", false, true, 2, kShift, false, true},
        {"smartboard: a plain click adds", true, true, 1, kNone, true, true},
        {"smartboard: a plain click toggles off", true, true, 2, kNone, false, false},
        {"smartboard: empty space keeps", true, true, 0, kNone, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own view and select mode, so neither the selection nor the smartboard
        // flag leaks into the next row.
        Driver d;
        const vxItemShared a = AddPoint(d.v.Doc(), -2, 0), b = AddPoint(d.v.Doc(), 2, 0);
        // Painted after the points are added, so that they are on the canvas when the click looks
        // for an item.
        d.v.Paint();
        d.Select()->smartboard = c.smartboard;
        if (c.startWithB)
            d.Choose({b});
        const wxPoint where = c.target == 1 ? d.At(-2, 0) : c.target == 2 ? d.At(2, 0) : d.At(kEmptyX, kEmptyY);
        d.Click(where, c.mods);
        EXPECT_EQ(a->IsSelected(), c.aAfter);
        EXPECT_EQ(b->IsSelected(), c.bAfter);
        EXPECT_EQ(d.v.View().GetCurrentModeKind(), 0);
    }
}

TEST(SelectModeClicks, PickPositionsFollowTheClickExceptWhenCtrlDeselects)
{
    Driver d;
    const vxItemShared a = AddPoint(d.v.Doc(), 1, 1);
    d.v.Paint();
    // One pixel beside the centre, so that the stored anchor can be told from the point's own
    // position.
    const wxPoint first = d.At(1, 1) + wxPoint(1, 0);
    d.Click(first);
    ASSERT_TRUE(a->IsSelected());
    ASSERT_TRUE(a->anchorSet);
    const s_point picked = a->anchor;
    EXPECT_NEAR(picked.x.value, d.v.Transform().DeviceToWorld(first).x.value, 1e-12);
    // Deselected by Ctrl one pixel further: the earlier pick position stays.
    d.Click(d.At(1, 1) + wxPoint(-1, 0), kCtrl);
    EXPECT_FALSE(a->IsSelected());
    // Compared exactly, not within a tolerance: the second click lies two pixels to the left, and
    // the anchor must not have been written again at all.
    EXPECT_EQ(a->anchor.x.value, picked.x.value);
    EXPECT_EQ(a->anchor.y.value, picked.y.value);
}

TEST(SelectModeClicks, AMoveOfTwoPixelsIsStillAClickAndLeavesTheStatusLine)
{
    Driver d;
    const vxItemShared a = AddPoint(d.v.Doc(), 0, 0), b = AddPoint(d.v.Doc(), 3, 0);
    d.v.Paint();
    // With b selected beforehand, the final selection {a} shows that the gesture was treated as a
    // plain click, which replaces the selection.
    d.Choose({b});
    const std::size_t steps = d.UndoCount();
    const wxPoint p = d.At(0, 0);
    d.Press(p);
    ASSERT_NE(d.Frame(), nullptr);
    // A marker text: had the small motion started a drag, coordinates would have replaced it.
    d.Frame()->status2 = "untouched";
    // 2.9 pixels truncate to 2.
    d.Move(p + wxPoint(2, 2));
    EXPECT_EQ(d.Frame()->status2, "untouched");
    EXPECT_EQ(d.v.View().GetCurrentModeKind(), 0);
    d.Release(p + wxPoint(2, 2));
    EXPECT_EQ(d.Selected(), (std::set<vxItemShared>{a}));
    EXPECT_EQ(d.UndoCount(), steps) << "a click records no step";
}

TEST(SelectModeClicks, CtrlDoubleClickTogglesAndAPlainOneOpensWhileMouseEventsAreSwallowed)
{
    Driver d;
    const vxItemShared a = AddPoint(d.v.Doc(), 0, 0), b = AddPoint(d.v.Doc(), 3, 0);
    d.v.Paint();
    d.Choose({a, b});
    // Sent alone, without the press and release that come before it in real use, so the toggle
    // seen here is the double click's own.
    d.Mouse(wxEVT_LEFT_DCLICK, d.At(0, 0), kCtrl);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());

    // The editor's opening sends a click on empty space, which would clear
    // the selection were it not swallowed; the edit mode then covers the
    // select mode.
    const auto saved = vxDrawView::editModeMaker;
    int made = 0;
    // Stands in for the real editor and captures made and d by reference, so it has to be taken
    // out again before this test ends.
    vxDrawView::editModeMaker = [&](vxDrawView*, const std::shared_ptr<vxEditRequest>&, bool) {
        ++made;
        // Runs while the double click is still being handled, so the select mode is entered a
        // second time from within its own handler.
        d.Click(d.At(kEmptyX, kEmptyY));
        // The number is the kind the probe reports; it is read back at the end to show that the
        // probe became the current mode.
        return std::make_shared<ProbeMode>(18);
    };
    const vxItemShared label = d.v.Doc().FindLabelForPoint(b).lock();
    ASSERT_TRUE(label);
    // The shape cache is looked up next, so the view is painted once more to have the label's
    // present shape in it.
    d.v.Paint();
    wxRect bounds;
    ASSERT_TRUE(d.v.View().itemShapeCache.Find(label) != nullptr);
    bounds = d.v.View().itemShapeCache.Find(label)->GetBounds();
    d.Mouse(wxEVT_LEFT_DCLICK, wxPoint(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2));
    // The maker is static and shared by all views; left in place, it would call into this test's
    // dead locals later on.
    vxDrawView::editModeMaker = saved;
    // One double click opens one editor, even with another click arriving halfway.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(b->IsSelected()) << "the click during the opening reached the select mode";
    EXPECT_EQ(d.v.View().GetCurrentModeKind(), 18);
}

// ---- the rubber band ----

TEST(SelectModeMarquee, TouchingWithoutCtrlInsideWithCtrlAndTheBandDrawn)
{
    Driver d;
    vxDoc& doc = d.v.Doc();
    const vxItemShared p = AddPoint(doc, 0, 0);
    // A long segment that the band touches but does not hold.
    const vxItemShared s = doc.AddLineSegment(AddPoint(doc, -5, -1), AddPoint(doc, 5, -1)).lock();
    // Lies outside the band and is selected first, so it shows whether starting a band clears the
    // old selection.
    const vxItemShared far = AddPoint(doc, 6, 3);
    d.v.Paint();
    d.Choose({far});
    // The band spans x from -1 to 1 and y from 1 down to -1.5. The point at the origin is wholly
    // inside; the segment at y = -1 runs from -5 to 5, so it crosses the band with both ends
    // outside.
    const wxPoint start = d.At(-1, 1), end = d.At(1, -1.5);
    d.Press(start);
    // About 14 pixels, well past the limit for a click, so the band starts here and the next
    // motion only stretches it.
    d.Move(start + wxPoint(10, 10));
    d.Move(end);
    EXPECT_TRUE(p->IsSelected());
    EXPECT_TRUE(s->IsSelected()) << "touched";
    EXPECT_FALSE(far->IsSelected()) << "a band clears first";
    ASSERT_TRUE(d.Select()->marqueeActive);

    // The band on the screen: its left edge is dark, the inside is not.
    wxImage picture = d.v.Paint();
    FigureView::Save(picture, "select_marquee");
    // Device y grows downwards, so the smaller of the two values is the upper edge, whichever
    // corner the drag began at.
    const int left = std::min(start.x, end.x), top = std::min(start.y, end.y);
    int darkOnEdge = 0;
    // Looks at 28 pixels of the left edge. More than 5 dark ones will do, as the line is dashed
    // and where its gaps fall is not fixed.
    for (int y = top + 2; y < top + 30; ++y)
        darkOnEdge += Near(picture, left, y, *wxBLACK, 80) ? 1 : 0;
    EXPECT_GT(darkOnEdge, 5) << "the dashed rubber band";
    EXPECT_FALSE(Near(picture, left + 8, top + 8, *wxBLACK, 80));

    // Ctrl pressed during the drag: only shapes wholly inside count.
    d.Key(wxEVT_KEY_DOWN, WXK_CONTROL, kCtrl);
    // The pointer has not moved since the last check: the key event by itself must test the band
    // again, and releasing the key must bring the segment back.
    EXPECT_TRUE(p->IsSelected());
    EXPECT_FALSE(s->IsSelected());
    d.Key(wxEVT_KEY_UP, WXK_CONTROL);
    EXPECT_TRUE(s->IsSelected());
    d.Release(end);
    EXPECT_FALSE(d.Select()->marqueeActive);
    EXPECT_TRUE(p->IsSelected() && s->IsSelected());
    picture = d.v.Paint();
    EXPECT_FALSE(Near(picture, left, top + 10, *wxBLACK, 80)) << "the band is gone after the release";
}

TEST(SelectModeMarquee, SmartboardAddsAndAZeroSizeBandTestsOnePixel)
{
    Driver d;
    const vxItemShared a = AddPoint(d.v.Doc(), 0, 0), b = AddPoint(d.v.Doc(), 4, 0);
    d.v.Paint();
    // The mode is driven directly here: the two corners are set as a drag would leave them and the
    // selection step is called by itself.
    vxDrawView::SelectMode* mode = d.Select();
    // A band of one pixel on the point's centre.
    mode->marqueeAnchor = mode->marqueeEnd = d.At(0, 0);
    mode->SelectInMarquee(mode->marqueeEnd.x, mode->marqueeEnd.y, 4);
    EXPECT_TRUE(a->IsSelected());
    // A pixel of empty space selects nothing.
    mode->marqueeAnchor = mode->marqueeEnd = d.At(kEmptyX, kEmptyY);
    mode->SelectInMarquee(mode->marqueeEnd.x, mode->marqueeEnd.y, 4);
    // The point picked by the call before is gone too, so an empty band also clears.
    EXPECT_TRUE(d.Selected().empty());

    d.Choose({a});
    mode->smartboard = true;
    // This band covers x from 3 to 5 and so holds b alone; a can stay selected only if the old
    // selection is kept.
    const wxPoint start = d.At(3, 1);
    d.Press(start);
    d.Move(d.At(5, -1));
    d.Release(d.At(5, -1));
    EXPECT_TRUE(a->IsSelected()) << "smartboard keeps";
    EXPECT_TRUE(b->IsSelected());
}

// ---- dragging and nudging ----

TEST(SelectModeDrag, AnUnselectedItemReplacesTheSelectionAndTheCrossingEventIsTheFirstMotion)
{
    Driver d;
    const vxItemShared a = AddPoint(d.v.Doc(), 0, 0), b = AddPoint(d.v.Doc(), 3, 0);
    d.v.Paint();
    // b is selected but not under the pointer, so dragging a has to drop b from the selection
    // before anything moves.
    d.Choose({b});
    const s_point bBefore = Driver::Where(b);
    const wxPoint p = d.At(0, 0);
    d.Press(p);
    // Three pixels, the first whole distance beyond the two that still count as a click. The mode
    // and the selection change at once; the point itself moves at the idle event.
    d.Move(p + wxPoint(3, 0));
    EXPECT_EQ(d.v.View().GetCurrentModeKind(), 1);
    EXPECT_EQ(d.Selected(), (std::set<vxItemShared>{a}));
    d.Idle();
    // The motion that crossed the threshold was not lost.
    const wxPoint moved = d.v.Transform().WorldToDevice(Driver::Where(a));
    // The full three pixels, counted from the press and not from where the drag was recognised.
    EXPECT_EQ(moved, p + wxPoint(3, 0));
    d.Release(p + wxPoint(3, 0));
    EXPECT_EQ(d.v.View().GetCurrentModeKind(), 0) << "the release returns to the select mode";
    EXPECT_EQ(Driver::Where(b).x.value, bBefore.x.value);
    EXPECT_EQ(d.UndoLabel(), "&Undo Drag");
}

TEST(SelectModeDrag, MotionsBetweenIdleEventsMoveOnceByTheTotalAndOneOfSeveralMovesAll)
{
    Driver d;
    vxDoc& doc = d.v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 3, 0);
    d.v.Paint();
    d.Choose({a, b});
    const std::string before = CanonicalDump(doc);
    const std::size_t steps = d.UndoCount();
    const wxPoint pa = d.At(0, 0), pb = d.At(3, 0);
    d.Press(pa);
    d.Move(pa + wxPoint(4, 0));
    d.Idle();
    // Read after the first move is done, so the counts below belong to the later motions alone.
    const int solves = doc.GetNumericUpdateCount();
    d.Move(pa + wxPoint(10, 2));
    d.Move(pa + wxPoint(20, 5));
    d.Move(pa + wxPoint(30, -6));
    EXPECT_EQ(doc.GetNumericUpdateCount(), solves) << "motions only record";
    d.Idle();
    EXPECT_EQ(doc.GetNumericUpdateCount(), solves + 1);
    // Each motion holds the total from the press, not an addition: (10, 2), (20, 5) and (30, -6)
    // end at (30, -6), not at their sum (60, 1).
    EXPECT_EQ(d.v.Transform().WorldToDevice(Driver::Where(a)), pa + wxPoint(30, -6));
    EXPECT_EQ(d.v.Transform().WorldToDevice(Driver::Where(b)), pb + wxPoint(30, -6));
    d.Idle();
    EXPECT_EQ(doc.GetNumericUpdateCount(), solves + 1) << "no movement, no move";
    d.Release(pa + wxPoint(30, -6));
    EXPECT_EQ(d.UndoCount(), steps + 1) << "the whole drag is one step";
    doc.GetCommandProcessor()->Undo();
    // The dump covers the document as text, so a single Undo is shown to bring back both points
    // and not just the one under the pointer.
    EXPECT_EQ(CanonicalDump(doc), before);
}

TEST(SelectModeDrag, DraggingOnePointShowsItsCoordinatesAndReleaseAppliesTheLastMotion)
{
    Driver d;
    const vxItemShared a = AddPoint(d.v.Doc(), 1, 1);
    d.v.Paint();
    const wxPoint p = d.At(1, 1);
    d.Press(p);
    d.Move(p + wxPoint(48, 0));
    d.Idle();
    ASSERT_NE(d.Frame(), nullptr);
    // 48 pixels are one world unit in this view, so the point goes from (1, 1) to (2, 1).
    EXPECT_EQ(d.Frame()->status2, "(2,1)");
    // Released before an idle event came: the point still ends there.
    d.Move(p + wxPoint(96, 48));
    // 96 pixels right are two units and 48 down are one, as world y points up: (1, 1) becomes (3,
    // 0). No idle event follows the last motion, so the release itself has to apply it.
    d.Release(p + wxPoint(96, 48));
    EXPECT_NEAR(Driver::Where(a).x.value, 3.0, 1e-9);
    EXPECT_NEAR(Driver::Where(a).y.value, 0.0, 1e-9);
}

TEST(SelectModeDrag, DragsToTheEndsOfTheDeviceRangeStayFinite)
{
    Driver d;
    const vxItemShared a = AddPoint(d.v.Doc(), 0, 0);
    d.v.Paint();
    d.Choose({a});
    // From a start with positive coordinates, the distance to INT_MIN no longer fits in an int, so
    // these cases also exercise the arithmetic on the difference and not just large positions.
    for (const wxPoint far : {wxPoint(INT_MAX, INT_MIN), wxPoint(INT_MIN, INT_MAX), wxPoint(INT_MAX, INT_MAX)}) {
        // Built and called directly, without becoming the view's current mode, so no events or
        // thresholds come between the two positions and the move.
        vxDrawView::DragMode drag(&d.v.View(), d.At(0, 0));
        drag.DoDrag(d.At(0, 0), far);
        const s_point where = Driver::Where(a);
        EXPECT_TRUE(std::isfinite(where.x.value) && std::isfinite(where.y.value)) << far.x << " " << far.y;
        // Back to a sane place for the next case.
        d.Choose({a});
    }
}

TEST(SelectModeNudge, ArrowKeysMoveByTheirStepInOneUndoStep)
{
    struct Case {
        const char* what;
        int key;
        int mods;
        // Device pixels for one key press; y grows downwards, so Up is (0, -1).
        wxPoint perPress;
    };
    const Case cases[] = {
        {"Right with Shift", WXK_RIGHT, kShift, wxPoint(5, 0)},
        {"Right with Ctrl", WXK_RIGHT, kCtrl, wxPoint(2, 0)},
        {"Right alone", WXK_RIGHT, kNone, wxPoint(1, 0)},
        {"Up alone", WXK_UP, kNone, wxPoint(0, -1)},
        {"keypad Left with Shift", WXK_NUMPAD_LEFT, kShift, wxPoint(-5, 0)},
        {"keypad Down", WXK_NUMPAD_DOWN, kNone, wxPoint(0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver d;
        const vxItemShared a = AddPoint(d.v.Doc(), 0, 0);
        d.v.Paint();
        d.Choose({a});
        const std::size_t steps = d.UndoCount();
        const wxPoint start = d.At(0, 0);
        // Three presses with no release between them, as a held key repeats. They share one undo
        // step, which the key's release closes.
        for (int repeat = 0; repeat < 3; ++repeat)
            EXPECT_FALSE(d.Key(wxEVT_KEY_DOWN, c.key, c.mods));
        d.Key(wxEVT_KEY_UP, c.key, c.mods);
        // The moves add up exactly: Right with Shift gives 3 * 5 = 15 pixels.
        EXPECT_EQ(d.v.Transform().WorldToDevice(Driver::Where(a)), start + c.perPress * 3);
        EXPECT_EQ(d.UndoCount(), steps + 1);
        EXPECT_EQ(d.UndoLabel(), "&Undo Drag Selection");
    }
}

TEST(SelectModeNudge, AnArrowWithNothingSelectedIsConsumedAndRecordsNothingOtherKeysPassOn)
{
    Driver d;
    AddPoint(d.v.Doc(), 0, 0);
    d.v.Paint();
    const std::size_t steps = d.UndoCount();
    // False although there is nothing to move: the arrow is consumed regardless of the selection.
    EXPECT_FALSE(d.Key(wxEVT_KEY_DOWN, WXK_LEFT));
    EXPECT_FALSE(d.Key(wxEVT_KEY_DOWN, WXK_NUMPAD_UP));
    // No step was opened by the press, so the release has nothing to close and passes on.
    EXPECT_TRUE(d.Key(wxEVT_KEY_UP, WXK_LEFT));
    EXPECT_EQ(d.UndoCount(), steps);
    EXPECT_TRUE(d.Key(wxEVT_KEY_DOWN, 'A'));
}

TEST(SelectModeNudge, WithoutATransformNothingMovesAndNoEmptyStepIsRecorded)
{
    Driver d;
    const vxItemShared a = AddPoint(d.v.Doc(), 0, 0);
    d.v.Paint();
    d.Choose({a});
    const std::size_t steps = d.UndoCount();
    const s_point before = Driver::Where(a);
    {
        // A second view of the figure that was never shown: no canvas, so
        // no transform.
        vxDrawView bare;
        bare.SetDocument(&d.v.Doc());
        ASSERT_EQ(bare.GetTransform(), nullptr);
        // The events go straight to the mode's methods, as this view has no canvas to send them
        // through.
        vxDrawView::SelectMode select(&bare);
        wxKeyEvent down = KeyEvent(wxEVT_KEY_DOWN, WXK_RIGHT);
        select.OnKeyDown(down);
        EXPECT_FALSE(down.GetSkipped()) << "the arrow is still the select tool's";
        // The key's release would normally record the step; with no movement made, it must leave
        // the history as it was.
        wxKeyEvent up = KeyEvent(wxEVT_KEY_UP, WXK_RIGHT);
        select.OnKeyUp(up);
    }
    EXPECT_EQ(Driver::Where(a).x.value, before.x.value);
    EXPECT_EQ(d.UndoCount(), steps) << "a step that moved nothing is not an undo entry";
}

// ---- the grid mode ----

TEST(DragGrid, RightDragsMoveTheFigureInOneStepPanWithCtrlAndAClickPassesOn)
{
    struct Case {
        const char* what;
        int mods;
        bool moves;
    };
    for (const Case c : {Case{"plain right drag moves the figure", kNone, true},
                         Case{"Ctrl right drag pans", kCtrl, false}}) {
        SCOPED_TRACE(c.what);
        // The view decides by the keyboard's state when the drag starts.
        static bool ctrlHeld;
        // Assigned anew for each case, because a static is initialised just once. Being static
        // also lets the lambda below read it without a capture.
        ctrlHeld = (c.mods & kCtrl) != 0;
        const auto savedReader = vxDrawView::keyStateReader;
        // Replaces the real keyboard, which a synthetic mouse event does not change. The modifiers
        // set in the events and this reader have to agree.
        vxDrawView::keyStateReader = [](wxKeyCode key) { return key == WXK_CONTROL && ctrlHeld; };
        Driver d;
        AddPoint(d.v.Doc(), 0, 0);
        d.v.Paint();
        const std::size_t steps = d.UndoCount();
        const s_point originBefore = d.v.Transform().GetOriginPosition();
        const wxPoint deviceBefore = d.At(0, 0);
        const wxPoint p(100, 100);
        d.Mouse(wxEVT_RIGHT_DOWN, p, c.mods, false, true);
        d.Mouse(wxEVT_MOTION, p + wxPoint(5, 0), c.mods, false, true);
        // The two cases lead to different modes: 3 when the figure is moved, 30 when the view is
        // panned.
        EXPECT_EQ(d.v.View().GetCurrentModeKind(), c.moves ? 3 : 30);
        EXPECT_EQ(d.At(0, 0), deviceBefore) << "the first motion only records";
        d.Mouse(wxEVT_MOTION, p + wxPoint(25, 10), c.mods, false, true);
        // The drag is measured from the first motion, not from the press: (25, 10) - (5, 0) = (20,
        // 10).
        EXPECT_EQ(d.At(0, 0), deviceBefore + wxPoint(20, 10));
        d.Mouse(wxEVT_RIGHT_UP, p + wxPoint(25, 10), c.mods);
        EXPECT_EQ(d.v.View().GetCurrentModeKind(), 0);
        // On the screen both cases look the same; the origin on the page tells them apart, since a
        // pan leaves it alone.
        const s_point originAfter = d.v.Transform().GetOriginPosition();
        EXPECT_EQ(originAfter.x.value != originBefore.x.value, c.moves) << "moving changes the page position";
        EXPECT_EQ(d.UndoCount(), steps + (c.moves ? 1 : 0));
        if (c.moves) {
            EXPECT_EQ(d.UndoLabel(), "&Undo Move Geometry");
        }
        // The reader is shared by all views, so the real one is put back at the end of each case.
        vxDrawView::keyStateReader = savedReader;
    }

    // A right click that did not move goes on to the toolkit (the menu).
    Driver d;
    // Does nothing in place of showing a menu, which would wait for the user and hold up the test.
    d.v.View().popupMenu = [](wxWindow*, wxMenu&, const wxPoint&) {};
    int menus = 0;
    // Counts the event and skips it, so the view's own handling still runs.
    d.v.View().Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent& e) {
        ++menus;
        e.Skip();
    });
    // Press and release at one place with no motion between: the grid mode must let the release
    // through for the context menu event to arise.
    d.Mouse(wxEVT_RIGHT_DOWN, wxPoint(50, 50), kNone, false, true);
    d.Mouse(wxEVT_RIGHT_UP, wxPoint(50, 50));
    EXPECT_EQ(menus, 1);
}

TEST(DragGrid, CtrlDuringAMoveEndsTheStepAndPansReleasingItOpensANewStep)
{
    Driver d;
    AddPoint(d.v.Doc(), 0, 0);
    d.v.Paint();
    // Kept in a variable so that pan can be read while the keys change it.
    auto grid = std::make_shared<vxDrawView::DragGridMode>(&d.v.View(), false, true);
    d.v.View().SetMode(grid);
    const std::size_t steps = d.UndoCount();
    const wxPoint p(200, 200);
    d.Press(p);
    // A motion at the place of the press, which just sets the starting point; the next one does
    // the moving.
    d.Move(p);
    d.Move(p + wxPoint(10, 0));
    const s_point afterMove = d.v.Transform().GetOriginPosition();
    // Ctrl: the move step ends, and panning goes on from the next motion.
    d.Key(wxEVT_KEY_DOWN, WXK_CONTROL, kCtrl);
    EXPECT_TRUE(grid->pan);
    // Counted before the button is released: the key alone closes the step of the first move.
    EXPECT_EQ(d.UndoCount(), steps + 1);
    d.Move(p + wxPoint(20, 0), kCtrl);
    d.Move(p + wxPoint(30, 0), kCtrl);
    // Compared exactly, as a pan must not touch the page origin at all.
    EXPECT_EQ(d.v.Transform().GetOriginPosition().x.value, afterMove.x.value) << "a pan moves no figure";
    d.Key(wxEVT_KEY_UP, WXK_CONTROL);
    EXPECT_FALSE(grid->pan);
    // Two motions again after the switch, because the first may do no more than set a new start;
    // the step must not be empty or it would not be recorded.
    d.Move(p + wxPoint(40, 0));
    d.Move(p + wxPoint(50, 0));
    d.Release(p + wxPoint(50, 0));
    EXPECT_EQ(d.UndoCount(), steps + 2) << "the moves before and after the pan are two steps";
    EXPECT_EQ(d.UndoLabel(), "&Undo Move Geometry");
}

// ---- property: constraints hold through drags, undo restores exactly ----

namespace {

// Wraps a plain number as the expression value that the constraint calls take.
vxValue RealValue(double v) { return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(v))), 0); }

// World coordinates as a vector, for the arithmetic below; not to be confused with Driver::At,
// which gives device pixels.
s_vector At(const vxItemShared& point) { return Driver::Where(point); }

}  // namespace

// Builds random figures with known relations and drags random points. After each drag the
// relations are measured from the positions themselves, not asked of the document, and undo has to
// bring back the dump.
TEST(SelectModeDragProperty, RandomDragsKeepEveryConstraintAndUndoRestoresTheFigure)
{
    const unsigned seed = TestSeed(20261228);
    // Printed, and repeated in the trace, so that a failing run can be repeated with the same
    // figures and drags.
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-4, 4);
    std::uniform_int_distribution<int> shift(-40, 40);
    int moved = 0;
    for (int figure = 0; figure < 4; ++figure) {
        SCOPED_TRACE("figure " + std::to_string(figure) + " of seed " + std::to_string(seed));
        Driver d;
        vxDoc& doc = d.v.Doc();
        std::vector<vxItemShared> points;
        for (int i = 0; i < 5; ++i)
            points.push_back(AddPoint(doc, coordinate(random), coordinate(random)));
        // Each relation measured on the placed positions, as numbers.
        std::vector<std::function<double()>> residuals;
        // The functions stored in residuals capture this figure's locals by reference and read
        // them at each call, so they give the present state but must not outlive the loop body.
        const auto distance = [](const s_vector& p, const s_vector& q) { return std::hypot((p - q).x.value, (p - q).y.value); };
        // |P0 P1| fixed, P2 on the line P0 P1 (on its segment), the angle of
        // P3 P4 to P0 P1 fixed.
        const vxItemShared s01 = doc.AddLineSegment(points[0], points[1]).lock();
        const vxItemShared s34 = doc.AddLineSegment(points[3], points[4]).lock();
        ASSERT_TRUE(s01 && s34);
        // Taken from the random placement, so the constraint asks for a length the segment already
        // has and the figure starts out solved.
        const double d01 = distance(At(points[0]), At(points[1]));
        ASSERT_TRUE(doc.AddDistanceConstraint(points[0], points[1], RealValue(d01)).lock());
        ASSERT_TRUE(doc.AddIncidence(points[2], s01).lock());
        // Computed from the present positions at each call, so it follows the points as they are
        // dragged.
        const auto line = [&](int a, int b) { return LineThroughPoints(At(points[a]), At(points[b]), s_line()); };
        // Measured after the distance and incidence are added, in case they shifted a point, so
        // that the angle asked for is the one the figure has now.
        const double angle = AngleBetweenLines(line(0, 1), line(3, 4)).value;
        ASSERT_TRUE(doc.AddAngleConstraint(ktAngleQuadrant(true, true), s01, s34, RealValue(angle)).lock());
        // d01 is captured by copy as the fixed target, while the points are read anew through the
        // reference.
        residuals.push_back([&, d01] { return distance(At(points[0]), At(points[1])) - d01; });
        // The value of the line's equation at the point is zero exactly when the point lies on the
        // line.
        residuals.push_back([&] { return LineEquationValue(At(points[2]), line(0, 1)).value; });
        const double angleNow = AngleBetweenLines(line(0, 1), line(3, 4)).value;
        // The sine treats a difference of half a turn as zero, so the same two lines still pass if
        // one is reported in the opposite direction.
        residuals.push_back([&, angleNow] { return std::sin(AngleBetweenLines(line(0, 1), line(3, 4)).value - angleNow); });
        // Checked before any drag, so a later failure can be blamed on the dragging and not on how
        // the figure was built.
        for (const auto& r : residuals)
            ASSERT_NEAR(r(), 0.0, 1e-9) << "the figure as built";
        d.v.Paint();

        for (int drag = 0; drag < 4; ++drag) {
            const vxItemShared point = points[random() % points.size()];
            // Nothing stays selected from the drag before, so the press takes one item along and
            // not a group. The dump is taken after this.
            doc.ClearSelection();
            doc.SelectionChanged();
            const std::string before = CanonicalDump(doc);
            const wxPoint start = d.At(At(point).x.value, At(point).y.value);
            const wxPoint end = start + wxPoint(shift(random), shift(random));
            d.Press(start);
            // Three pixels are enough to begin a drag even when the random end happens to lie on
            // the start.
            d.Move(start + wxPoint(0, 3));
            d.Idle();
            d.Move(end);
            d.Idle();
            d.Release(end);
            EXPECT_EQ(d.v.View().GetCurrentModeKind(), 0);
            for (std::size_t i = 0; i < residuals.size(); ++i)
                EXPECT_NEAR(residuals[i](), 0.0, 1e-9) << "relation " << i << " after drag " << drag;
            // A drag may change nothing, for instance when the constraints hold the point. It then
            // leaves no step of its own, and Undo would take back an earlier one, so undo is tried
            // only after a change.
            if (CanonicalDump(doc) != before) {
                ++moved;
                doc.GetCommandProcessor()->Undo();
                // Label places follow their lines when drawn, as before.
                d.v.Paint();
                EXPECT_EQ(CanonicalDump(doc), before) << "undo of drag " << drag;
                // Applies the drag again, so the next one starts from a figure that has already
                // been moved and errors could build up.
                doc.GetCommandProcessor()->Redo();
            }
            // The next press has to find the points where they are now, so the canvas is painted
            // after each drag.
            d.v.Paint();
        }
    }
    // Four figures with four drags make 16. At least half must have changed something, or the
    // checks above would pass without having tested a movement.
    EXPECT_GE(moved, 8) << "most drags moved something";
}
