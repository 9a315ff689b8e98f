// The interaction mode protocol as the view runs it: the defaults of a
// mode, the steps of a mode change, and a mode that pops itself inside its
// own handler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <wx/uiaction.h>

#include "ViewTestSupport.h"
#include "document/vxDoc.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/modes/vxDrawViewMode.h"

namespace {

// Only what every mode must answer.
class BareMode : public vxDrawView::Mode {
public:
    // Any kind but 0 will do here: the Esc test derives from this class and tells it by kind from
    // the selecting mode, whose kind is 0.
    int GetKind() override { return 5; }
};

TEST(ModeProtocol, TheDefaultsSkipAnswerFalseAndShowTheArrow)
{
    BareMode mode;
    struct KeyCase {
        const char* name;
        void (vxDrawView::Mode::*handler)(wxKeyEvent&);
        bool skipped;
    };
    // OnChar is the odd one out: the two key handlers must pass the event on by skipping it, while
    // OnChar leaves the flag as it was.
    const KeyCase keys[] = {
        {"OnKeyDown", &vxDrawView::Mode::OnKeyDown, true},
        {"OnKeyUp", &vxDrawView::Mode::OnKeyUp, true},
        {"OnChar", &vxDrawView::Mode::OnChar, false},
    };
    for (const KeyCase& c : keys) {
        // One event type serves all three handlers because they are called directly through the
        // member pointer and not dispatched. Clearing the skip flag first means that a true
        // afterwards can only come from the handler.
        wxKeyEvent event(wxEVT_CHAR);
        event.Skip(false);
        (mode.*c.handler)(event);
        EXPECT_EQ(event.GetSkipped(), c.skipped) << c.name;
    }
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    undo.Skip(false);
    mode.OnAbortEvent(undo);
    EXPECT_TRUE(undo.GetSkipped()) << "OnAbortEvent";

    struct CommandCase {
        const char* name;
        bool (vxDrawView::Mode::*handler)(wxCommandEvent&);
    };
    const CommandCase commands[] = {{"Delete", &vxDrawView::Mode::Delete},
                                    {"Copy", &vxDrawView::Mode::Copy},
                                    {"Cut", &vxDrawView::Mode::Cut},
                                    {"Paste", &vxDrawView::Mode::Paste}};
    for (const CommandCase& c : commands) {
        wxCommandEvent event(wxEVT_MENU);
        EXPECT_FALSE((mode.*c.handler)(event)) << c.name;
    }
    EXPECT_FALSE(mode.TracksMouse());
    EXPECT_TRUE(mode.GetStatusText().empty());
    // This compares addresses: the default must hand back a reference to the stock arrow itself,
    // and an equal copy would fail.
    EXPECT_EQ(&mode.GetCursor(), wxSTANDARD_CURSOR);
}

// Records the calls the view makes in a mode change, in order.
class RecordingMode : public vxDrawView::Mode {
public:
    RecordingMode(int kind, std::string* log) : kind_(kind), log_(log) {}
    int GetKind() override { return kind_; }
    wxString GetStatusText() override { return wxString::Format("kind %d", kind_); }
    void Activate() override { *log_ += "A" + std::to_string(kind_) + " "; }
    void Deactivate() override { *log_ += "D" + std::to_string(kind_) + " "; }

private:
    int kind_;
    // Not owned. The string has to outlive every call the view may still make to the mode.
    std::string* log_;
};

TEST(ModeProtocol, EachChangeDeactivatesShowsActivatesAndTellsThePanels)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    ASSERT_NE(view, nullptr);
    // The string is declared after the harness and so dies first. The last change in the test
    // leaves one mode of kind 0, so no recording mode stays in the view to write to it.
    std::string log;
    view->SetMode(std::make_shared<RecordingMode>(9, &log));
    EXPECT_EQ(harness.frame->status1, "kind 9");
    // Drops what the first SetMode sent, so the count of four below covers the push and the pop
    // alone.
    harness.frame->panelMessages.clear();
    view->PushMode(std::make_shared<RecordingMode>(20, &log));
    view->PopMode();
    // A9 is the set, D9 A20 the push, D20 A9 the pop. The mode underneath is put to sleep by a
    // push and woken by the pop, not built again.
    EXPECT_EQ(log, "A9 D9 A20 D20 A9 ");
    EXPECT_EQ(harness.frame->status1, "kind 9");
    // Drawing panel, then annotations panel, each told the new kind.
    ASSERT_EQ(harness.frame->panelMessages.size(), 4u);
    EXPECT_EQ(harness.frame->panelMessages[0].first, "wxID_PANEL_DRAWING_AUI");
    EXPECT_EQ(harness.frame->panelMessages[1].first, "wxID_PANEL_ANNOTATIONS_AUI");
    // Each change sends two messages: entries 0 and 1 belong to the push and carry kind 20,
    // entries 2 and 3 to the pop and carry kind 9.
    EXPECT_EQ(harness.frame->panelMessages[0].second.what, 1);
    EXPECT_EQ(harness.frame->panelMessages[0].second.kind, 20);
    EXPECT_EQ(harness.frame->panelMessages[3].second.kind, 9);

    // Choosing the active tool again returns to selecting, after a reset.
    harness.frame->panelMessages.clear();
    // This is a new object with the kind of the current mode, so the view must recognise the
    // active tool by kind and not by pointer.
    view->SetMode(std::make_shared<RecordingMode>(9, &log));
    EXPECT_EQ(view->GetCurrentModeKind(), 0);
    EXPECT_EQ(view->GetModeCount(), 1u);
    ASSERT_GE(harness.frame->panelMessages.size(), 2u);
    // The reset message, with what equal to 0, has to come before the one that announces the new
    // kind. Only a lower bound on the count is asked for above.
    EXPECT_EQ(harness.frame->panelMessages[0].second.what, 0);
}

TEST(ModeProtocol, EveryModeChangeClearsTheModifierState)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    ASSERT_NE(view, nullptr);
    // Sends the key through the canvas's handler chain, so the view sets its flags by its own key
    // handling. The result is asserted before each change; without that the checks for cleared
    // flags could pass because nothing had been set.
    const auto pressAll = [&] {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_SHIFT;
        key.SetShiftDown(true);
        key.SetControlDown(true);
        key.SetAltDown(true);
        view->GetCanvas()->GetEventHandler()->ProcessEvent(key);
        return view->shiftDown && view->controlDown && view->altDown;
    };
    ASSERT_TRUE(pressAll());
    view->PushMode(std::make_shared<BareMode>());
    EXPECT_FALSE(view->shiftDown || view->controlDown || view->altDown) << "push";
    ASSERT_TRUE(pressAll());
    view->PopMode();
    EXPECT_FALSE(view->shiftDown || view->controlDown || view->altDown) << "pop";
    ASSERT_TRUE(pressAll());
    view->SetMode(std::make_shared<BareMode>());
    EXPECT_FALSE(view->shiftDown || view->controlDown || view->altDown) << "set";
}

// Pops itself at the first click and then goes on using its own members.
class SelfPoppingMode : public vxDrawView::Mode {
public:
    explicit SelfPoppingMode(vxDrawView* view) : view_(view) {}
    int GetKind() override { return 35; }
    void OnMouse(wxMouseEvent& event) override
    {
        if (!event.LeftDown())
            return;
        // From here the view's stack no longer holds this mode, yet the next two lines still use
        // clicks_. That works only while the code that dispatches the event keeps a shared pointer
        // of its own until the handler returns.
        view_->PopMode();
        clicks_.push_back(event.GetPosition());
        finished = clicks_.size();
    }
    // Static, so that the test can still read it when the mode object is gone. The test sets it
    // back to 0 before it pushes the mode.
    static inline std::size_t finished = 0;

private:
    vxDrawView* view_;
    std::vector<wxPoint> clicks_;
};

TEST(ModeProtocol, AModeThatPopsItselfInItsHandlerFinishesIt)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    ASSERT_NE(view, nullptr);
    SelfPoppingMode::finished = 0;
    // The test keeps no pointer of its own. If it did, the object would survive the pop in any
    // case and the test would prove nothing about the dispatch.
    view->PushMode(std::make_shared<SelfPoppingMode>(view));
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(30, 40));
    click.SetLeftDown(true);
    view->GetCanvas()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(SelfPoppingMode::finished, 1u);
    EXPECT_EQ(view->GetCurrentModeKind(), 0);
    // The mode does not call Skip, so the flag is set elsewhere in the dispatch, and the canvas's
    // default handling of the click can still follow.
    EXPECT_TRUE(click.GetSkipped());
}

TEST(ModeProtocol, EscCancelsTheModeAndSelects)
{
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());
    ASSERT_NE(view, nullptr);
    struct CancelledMode : BareMode {
        void Cancel() override { cancelled = true; }
        bool cancelled = false;
    };
    // The test holds on to this pointer because the view lets go of the mode on Esc and the
    // cancelled flag is read afterwards.
    auto mode = std::make_shared<CancelledMode>();
    view->SetMode(mode);
    wxKeyEvent esc(wxEVT_KEY_DOWN);
    esc.m_keyCode = WXK_ESCAPE;
    view->GetCanvas()->GetEventHandler()->ProcessEvent(esc);
    EXPECT_TRUE(mode->cancelled);
    EXPECT_EQ(view->GetCurrentModeKind(), 0);
    // A count of 1 shows that the selecting mode took the place of the cancelled one and was not
    // pushed on top of it.
    EXPECT_EQ(view->GetModeCount(), 1u);
}

}  // namespace

namespace {

// Keeps where the left button went down.
class ClickRecordingMode : public vxDrawView::Mode {
public:
    int GetKind() override { return 4; }
    void OnMouse(wxMouseEvent& event) override
    {
        // Motion and button-up events also arrive here; filtering on the press makes one full
        // click add exactly one entry.
        if (event.LeftDown())
            clicks.push_back(event.GetPosition());
    }
    std::vector<wxPoint> clicks;
};

TEST(ModeProtocol, ARealClickReachesTheModeAndSetsTheDocumentsMousePosition)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    view->InitialiseTransform();
    auto mode = std::make_shared<ClickRecordingMode>();
    view->SetMode(mode);
    // Simulated input goes to whatever window lies under the pointer on the screen, so the frame
    // must be in front. It arrives as native events and not during the call, hence the settling
    // after each step.
    harness.frame->Raise();
    harness.Settle();
    const wxPoint target(150, 120);
    wxUIActionSimulator user;
    user.MouseMove(view->GetCanvas()->ClientToScreen(target));
    harness.Settle();
    user.MouseClick();
    harness.Settle();
    ASSERT_EQ(mode->clicks.size(), 1u);
    EXPECT_LE(std::abs(mode->clicks[0].x - target.x), 1);
    EXPECT_LE(std::abs(mode->clicks[0].y - target.y), 1);
    // Built from the position the mode received, not from the target. The pointer may land a pixel
    // off, and this keeps the comparison of doubles free of that error.
    const s_point expected = view->GetTransform()->DeviceToWorld(mode->clicks[0]);
    EXPECT_DOUBLE_EQ(doc->GetMousePosition().x.value, expected.x.value);
    EXPECT_DOUBLE_EQ(doc->GetMousePosition().y.value, expected.y.value);
    EXPECT_TRUE(view->mouseInCanvas);
}

}  // namespace
