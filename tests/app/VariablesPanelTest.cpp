// The Variables pane in the real frame with a real figure: the lists it
// shows, typed values and limits as undoable steps, the slider, the lock,
// and the animation on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include <wx/cmdproc.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "PanelTestSupport.h"
#include "TestSeed.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "engine/facade/FigureEngine.h"
#include "items/UndoHarness.h"
#include "toolkit/SmallControls.h"
#include "toolkit/WxText.h"

namespace {

// The running program with its Variables pane and a figure holding one
// distance variable between two points.
class VariablesPane : public testing::Test {
protected:
    // The order matters here: the program must be running before the panel can be found, the
    // variable must exist and be listed before its entry is edited, and the set-up step must be
    // committed before Show and Select fill the controls. A fatal assertion ends the set-up and
    // GoogleTest then skips the test body, so tests can use the pointers unchecked.
    void SetUp() override
    {
        run.Start({});
        panel = FramePanel<vxToolPanelVariables>(run.Frame(), "Variables");
        ASSERT_NE(panel, nullptr);
        auto owned = std::make_unique<SteppedClock>();
        // The raw pointer is taken before the move, because afterwards the panel owns the clock
        // and the test can reach it by this pointer alone.
        clock = owned.get();
        panel->SetAnimationClock(std::move(owned));
        doc = dynamic_cast<vxDoc*>(wxDocManager::GetDocumentManager()->GetCurrentDocument());
        ASSERT_NE(doc, nullptr);
        const vxItemShared a = doc->AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
        const vxItemShared b = doc->AddPointAtPosition(s_point(3, 0), SCReal(0.0)).lock();
        ASSERT_TRUE(doc->AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"a", 0)).lock());
        // The name u"a" in the constraint text becomes an entry in the variables at this refresh;
        // the next assertion checks that exactly one exists before its flag is set.
        doc->GetVariables().Refresh();

        ASSERT_EQ(doc->GetVariables().entries.count(name), 1u);
        // Locked, the variable drives the figure (else the figure sets it).
        doc->GetVariables().FindOrInsert(name).flag = true;
        doc->GetVariables().ApplyOne(name);
        // The first step also records the state before it.
        vxDocUndo(doc, "set-up").Commit();
        list = PanelControl<wxListCtrl>(panel, "wxID_PV_LIST");
        functions = PanelControl<wxListCtrl>(panel, "wxID_FUNCTION_LIST");
        value = PanelControl<wxTextCtrl>(panel, "wxID_PVD_VALUE");
        minimum = PanelControl<wxTextCtrl>(panel, "wxID_PVD_VALUE_MIN");
        maximum = PanelControl<wxTextCtrl>(panel, "wxID_PVD_VALUE_MAX");
        slider = PanelControl<wxSlider>(panel, "wxID_PVD_SLIDER");
        ASSERT_TRUE(list && functions && value && minimum && maximum && slider);
        Show();
        Select(name);
    }
    void TearDown() override
    {
        ForgetChanges();
        Settle(1);
    }

    void Show() { EXPECT_EQ(panel->HandleMessage(PanelMessage(2, 0, doc)), 1); }
    // Sends the selection event by hand instead of changing the list's own selection. A row that
    // is not found gives -1 and fails the assertion, which leaves this helper but not the calling
    // test.
    void Select(const std::u16string& row)
    {
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        event.SetEventObject(list);
        event.m_itemIndex = list->FindItem(-1, ToWxString(row));
        ASSERT_GE(event.m_itemIndex, 0);
        list->GetEventHandler()->ProcessEvent(event);
    }
    static void Type(wxTextCtrl* control, const wxString& text)
    {
        // ChangeValue sends no text event, so the panel learns of the new text from the Enter
        // event alone, as one finished entry.
        control->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, control->GetId());
        enter.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(enter);
    }
    void Click(const char* button)
    {
        auto* control = PanelControl<wxBitmapButtonEx>(panel, button);
        ASSERT_NE(control, nullptr) << button;
        wxCommandEvent click(wxEVT_BUTTON, control->GetId());
        // The event is sent straight to the handler and the button itself is not pressed, so a
        // changed button state seen afterwards comes from the panel's handling.
        click.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(click);
    }
    // One idle event after ms milliseconds; whether it asked for more.
    bool Idle(std::int64_t ms)
    {
        // The clock moves before the event goes out, so the panel sees the whole of ms as elapsed
        // in this one step.
        clock->now += ms;
        wxIdleEvent idle;
        panel->GetEventHandler()->ProcessEvent(idle);
        return idle.MoreRequested();
    }
    // The position travels in the event only; the slider's own thumb is not moved. The event type
    // decides whether the panel just follows the value or also records a step.
    void Scroll(wxEventType type, int position)
    {
        wxScrollEvent event(type, slider->GetId(), position);
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
    }
    // Looked up again on each call, so a test reads the entry as the document now has it and not
    // through a reference kept across an undo.
    const vxVariable& Variable() const { return doc->GetVariables().GetVariable(name); }
    double Value() const { return Variable().value.GetValue().value; }
    // Writes the fields directly without the range rules, so callers must pass lo <= v <= hi. It
    // commits a step of its own, which is why tests take their UndoCount after calling it. The
    // final Show brings the controls in line with the new entry.
    void SetRange(double v, double lo, double hi, int mode, int duration)
    {
        vxDocUndo step(doc, "range");
        vxVariable& entry = doc->GetVariables().FindOrInsert(name);
        entry.value = SymScalar::ConstructReal(SCReal(v));
        entry.minimum = SCReal(lo);
        entry.maximum = SCReal(hi);
        entry.animationMode = mode;
        entry.stepsDivisor = duration;
        entry.flag = true;
        doc->GetVariables().ApplyOne(name);
        step.Commit();
        Show();
    }
    // Counts the stored commands, including any that have been undone: wxCommandProcessor keeps
    // those for redo and drops them when a new command arrives. An undo therefore leaves the count
    // as it is, and the next step replaces the undone one.
    std::size_t UndoCount() const { return doc->GetCommandProcessor()->GetCommands().GetCount(); }
    // Names the newest stored command, which after an undo is still the undone one. An empty
    // history gives an empty string.
    wxString LastUndoLabel() const
    {
        const wxList& commands = doc->GetCommandProcessor()->GetCommands();
        return commands.GetCount() ? static_cast<wxCommand*>(commands.GetLast()->GetData())->GetName() : wxString();
    }

    AppRun run;
    vxToolPanelVariables* panel = nullptr;
    // Owned by the panel once SetUp has handed it over; valid as long as the panel keeps this
    // clock.
    SteppedClock* clock = nullptr;
    vxDoc* doc = nullptr;
    const std::u16string name{u"a"};
    wxListCtrl* list = nullptr;
    wxListCtrl* functions = nullptr;
    wxTextCtrl* value = nullptr;
    wxTextCtrl* minimum = nullptr;
    wxTextCtrl* maximum = nullptr;
    wxSlider* slider = nullptr;
};

TEST_F(VariablesPane, ListsTheFigureVariablesWithTheirDetails)
{
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), ToWxString(name));
    EXPECT_EQ(list->GetItemText(0, 1), ToWxString(Variable().GetValueText()));
    EXPECT_EQ(list->GetItemText(0, 2), "+");
    EXPECT_EQ(panel->GetSelectedVariable(), ToWxString(name));
    EXPECT_EQ(doc->GetVariables().text, name);
    EXPECT_EQ(PanelControl<wxStaticText>(panel, "wxID_PVD_NAME")->GetLabel(), ToWxString(name));
    EXPECT_EQ(value->GetValue(), ToWxString(Variable().GetValueText()));
    EXPECT_EQ(minimum->GetValue(), ToWxString(Variable().GetMinimumText()));
    // The value 3 in 1.5..6 lies a third of the way up: 1.5 / 4.5 * 1000 is 333.3, truncated to
    // 333.
    EXPECT_EQ(slider->GetValue(), SliderPosition({3.0, 1.5, 6.0}));
    EXPECT_TRUE(value->IsEnabled());
    // Headers: Name padded to 10, Value to 18, Locked as it is.
    wxListItem column;
    // GetColumn fills in just the parts named in the mask; without the text bit the header
    // comparisons would read an empty string.
    column.SetMask(wxLIST_MASK_TEXT);
    ASSERT_EQ(list->GetColumnCount(), 3);
    list->GetColumn(0, column);
    EXPECT_EQ(column.GetText(), "Name      ");
    list->GetColumn(1, column);
    EXPECT_EQ(column.GetText(), "Value             ");
    list->GetColumn(2, column);
    EXPECT_EQ(column.GetText(), "Locked");
    EXPECT_EQ(functions->GetColumnCount(), 2);
    // Messages 1 and 0 disable and enable the details and the list.
    panel->HandleMessage(PanelMessage(1));
    EXPECT_FALSE(value->IsEnabled());
    EXPECT_FALSE(list->IsEnabled());
    panel->HandleMessage(PanelMessage(0));
    EXPECT_TRUE(value->IsEnabled());
    EXPECT_TRUE(list->IsEnabled());

    // The lock toggles as one step each way and shows in the list.
    const std::size_t before = UndoCount();
    // The button starts on because SetUp set the flag before the details were first shown.
    EXPECT_TRUE(PanelControl<wxBitmapButtonEx>(panel, "wxID_PVD_LOCKED")->on);
    Click("wxID_PVD_LOCKED");
    EXPECT_FALSE(Variable().flag);
    EXPECT_FALSE(PanelControl<wxBitmapButtonEx>(panel, "wxID_PVD_LOCKED")->on);
    EXPECT_EQ(LastUndoLabel(), "Unlock Variable");
    Show();
    EXPECT_EQ(list->GetItemText(0, 2), "-");
    Click("wxID_PVD_LOCKED");
    EXPECT_TRUE(Variable().flag);
    EXPECT_EQ(LastUndoLabel(), "Lock Variable");
    EXPECT_EQ(UndoCount(), before + 2);
    // Beginning and end jump to the limits without a step.
    Click("wxID_PVD_END");
    // The limits are still the 1.5 and 6 that came with the distance of 3, so the end is 6 and the
    // beginning 1.5.
    EXPECT_DOUBLE_EQ(Value(), 6.0);
    Click("wxID_PVD_BEGINNING");
    EXPECT_DOUBLE_EQ(Value(), 1.5);
    EXPECT_EQ(UndoCount(), before + 2);
}

// The cases run in sequence and each starts from the range the one before left, beginning at 3 in
// 1.5..6. They cannot be reordered or removed singly. For example, the minimum 7 meets the range
// 1.5..2 left by the second case: 7 and 2 swap to 2..7, and the value 2 stays inside.
TEST_F(VariablesPane, TypedValuesAndLimitsKeepTheRangeInOrder)
{
    struct Case {
        const char* field;  // v, min, max
        const char* text;
        double value, minimum, maximum;
        const char* label;
    } cases[] = {
        {"v", "8", 8, 1.5, 8, "Set Variable Value"},               // above the maximum: raises it
        {"max", "2", 2, 1.5, 2, "Set Variable Maximum Value"},     // below the value: lowers it
        {"min", "7", 2, 2, 7, "Set Variable Minimum Value"},       // above the maximum: swapped, clamped
        {"v", " 4.5 ", 4.5, 2, 7, "Set Variable Value"},
        {"min", "3", 4.5, 3, 7, "Set Variable Minimum Value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.text);
        const std::size_t before = UndoCount();
        // The second letter tells "min" from "max", as both start with the same one.
        wxTextCtrl* control = c.field[0] == 'v' ? value : c.field[1] == 'i' ? minimum : maximum;
        Type(control, c.text);
        EXPECT_DOUBLE_EQ(Value(), c.value);
        EXPECT_DOUBLE_EQ(Variable().minimum.value, c.minimum);
        EXPECT_DOUBLE_EQ(Variable().maximum.value, c.maximum);
        EXPECT_EQ(UndoCount(), before + 1);
        EXPECT_EQ(LastUndoLabel(), c.label);
        // The value box has to follow edits of the limits too, since these can move the value: the
        // maximum 2 pulls it from 8 down to 2.
        EXPECT_EQ(value->GetValue(), ToWxString(Variable().GetValueText()));
    }
    // The figure follows the typed value.
    doc->GetCommandProcessor()->Undo();
    // The last case raised the minimum from 2 to 3, so one undo gives 2 again. The panel is then
    // shown afresh to match the document.
    EXPECT_DOUBLE_EQ(doc->GetVariables().GetVariable(name).minimum.value, 2.0);
    Show();

    // Bad texts: the validator's message, nothing changed, no step.
    struct Bad {
        const char* text;
        const char* message;
    } bad[] = {{"abc", "Input must be a valid number."},
               {"1+", "Input must be a valid number."},
               {"", "Input must be a valid number."},
               {"2e9", "Input must be between"},
               {"1e-9", "Input must be greater than"}};
    for (wxTextCtrl* control : {value, minimum, maximum})
        for (const Bad& b : bad) {
            SCOPED_TRACE(b.text);
            // The dump of the whole document is compared, so a rejected text that changed
            // something other than this variable would be noticed too.
            const std::string dump = CanonicalDump(*doc);
            const std::size_t before = UndoCount();
            const wxString shown = control->GetValue();
            // Made anew for each text, so the count of shown boxes covers this entry alone.
            AnsweredBoxes boxes;
            Type(control, b.text);
            EXPECT_EQ(boxes.shown, 1);
            EXPECT_TRUE(boxes.message.StartsWith(b.message)) << boxes.message;
            // A rejected number is replaced by the text shown before, unlike a rejected function
            // definition, which stays in its box.
            EXPECT_EQ(control->GetValue(), shown);
            EXPECT_EQ(CanonicalDump(*doc), dump);
            EXPECT_EQ(UndoCount(), before);
        }
    // The same value again changes nothing and asks nothing.
    AnsweredBoxes boxes;
    const std::size_t before = UndoCount();
    Type(value, value->GetValue());
    EXPECT_EQ(boxes.shown, 0);
    EXPECT_EQ(UndoCount(), before);
}

TEST_F(VariablesPane, DraggingTheSliderRecordsOneStepAtTheRelease)
{
    SetRange(2, 1, 5, 0, 4);
    const std::size_t before = UndoCount();
    for (int position : {100, 400, 750}) {
        Scroll(wxEVT_SCROLL_THUMBTRACK, position);
        // On 1..5 the positions 100, 400 and 750 give 1.4, 2.6 and 4. The figure follows each move
        // while the undo count stands still.
        EXPECT_DOUBLE_EQ(Value(), 1 + 4 * position / 1000.0);
        EXPECT_EQ(UndoCount(), before);
    }
    // wxWidgets can send this event in addition to the thumb release for the same drag. If both
    // recorded, one drag would need two undos.
    Scroll(wxEVT_SCROLL_CHANGED, 750);
    EXPECT_EQ(UndoCount(), before);
    Scroll(wxEVT_SCROLL_THUMBRELEASE, 750);
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_EQ(LastUndoLabel(), "Set Variable Value");
    EXPECT_DOUBLE_EQ(Value(), 4.0);
    // One undo takes the whole drag back.
    doc->GetCommandProcessor()->Undo();
    // The step goes back to the value before the first tracked move, 2, and not to the last
    // position but one.
    EXPECT_DOUBLE_EQ(doc->GetVariables().GetVariable(name).value.GetValue().value, 2.0);
    Show();
    // A line step records at once; a scroll from another control is not ours.
    Scroll(wxEVT_SCROLL_LINEDOWN, 260);
    // The undone drag is still in the count until this step replaces it, so the total is again one
    // above the start. Position 260 stands for 1 + 4 * 0.26 = 2.04.
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_NEAR(Value(), 2.04, 1e-12);
    wxScrollEvent foreign(wxEVT_SCROLL_THUMBTRACK, slider->GetId(), 900);
    // The event carries the slider's id but the list as its source, so a check of the id alone
    // would accept it and move the value to 4.6.
    foreign.SetEventObject(list);
    panel->GetEventHandler()->ProcessEvent(foreign);
    EXPECT_NEAR(Value(), 2.04, 1e-12);
}

TEST_F(VariablesPane, AnimationModesOnASteppedClock)
{
    // Range 1..5 over 4 s: 1 per second.
    struct Case {
        int mode;
        // Steps add up within a case. A step that passes a limit is cut there and the excess is
        // lost: in mode 3 the value 4 plus two seconds gives 5, not a reflected 4. Reaching the
        // limit exactly counts as well, so mode 1 goes from 4 to 1 after one second, and mode 0
        // ends on the last millisecond after 4.999.
        std::vector<std::pair<int, double>> steps;  // ms, value after (NaN: stopped and restored)
    } cases[] = {
        {0, {{1000, 2}, {2000, 4}, {999, 4.999}, {1, NAN}}},
        {1, {{3000, 4}, {1000, 1}, {500, 1.5}}},
        {2, {{3000, 4}, {1000, 5}, {2000, 3}, {2000, NAN}}},
        {3, {{4000, 5}, {4000, 1}, {1000, 2}, {2000, 4}, {2000, 5}, {1000, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetRange(3, 1, 5, c.mode, 4);
        const std::string dump = CanonicalDump(*doc);
        const std::size_t before = UndoCount();
        Click("wxID_PVD_PLAY");
        EXPECT_EQ(panel->GetAnimationState(), vxToolPanelVariables::kPlaying);
        EXPECT_DOUBLE_EQ(Value(), 1.0);  // from the minimum
        for (const auto& [ms, expected] : c.steps) {
            const bool more = Idle(ms);
            if (std::isnan(expected)) {
                EXPECT_EQ(panel->GetAnimationState(), vxToolPanelVariables::kStopped);
                // Once the sweep is over the panel must stop asking for idle events, or the
                // program would keep spinning with nothing to animate.
                EXPECT_FALSE(more);
                EXPECT_DOUBLE_EQ(Value(), 3.0);
            } else {
                EXPECT_TRUE(more);
                EXPECT_NEAR(Value(), expected, 1e-9) << ms;
            }
        }
        // Modes 1 and 3 are still playing here and get their 3 back from this click. Modes 0 and 2
        // have already stopped, and a further stop must leave the restored value alone.
        Click("wxID_PVD_STOP");
        EXPECT_DOUBLE_EQ(Value(), 3.0);
        // Playing is a passing display: after the stop neither the document nor the history shows
        // a trace of it.
        EXPECT_EQ(CanonicalDump(*doc), dump);
        EXPECT_EQ(UndoCount(), before);
    }

    // Pause, then play: the paused time does not count.
    SetRange(3, 1, 5, 3, 4);
    Click("wxID_PVD_PLAY");
    Idle(500);
    Click("wxID_PVD_PAUSE");
    EXPECT_EQ(panel->GetAnimationState(), vxToolPanelVariables::kPaused);
    EXPECT_TRUE(PanelControl<wxBitmapButtonEx>(panel, "wxID_PVD_PAUSE")->on);
    EXPECT_FALSE(PanelControl<wxBitmapButtonEx>(panel, "wxID_PVD_PLAY")->on);
    EXPECT_FALSE(Idle(7000));
    EXPECT_DOUBLE_EQ(Value(), 1.5);
    // Moves the clock without an idle event, so play itself must take a new starting time.
    // Otherwise the next 250 ms would count the three seconds too, and the value would not be
    // 1.75.
    clock->now += 3000;
    Click("wxID_PVD_PLAY");
    EXPECT_TRUE(PanelControl<wxBitmapButtonEx>(panel, "wxID_PVD_PLAY")->on);
    Idle(250);
    EXPECT_NEAR(Value(), 1.75, 1e-9);
    // Play while playing pauses; pause while stopped does nothing.
    Click("wxID_PVD_PLAY");
    EXPECT_EQ(panel->GetAnimationState(), vxToolPanelVariables::kPaused);
    // Stopping from the paused state restores the value from before play, 3, not the paused
    // position.
    Click("wxID_PVD_STOP");
    EXPECT_DOUBLE_EQ(Value(), 3.0);
    Click("wxID_PVD_PAUSE");
    EXPECT_EQ(panel->GetAnimationState(), vxToolPanelVariables::kStopped);

    // Duration 0 stands still; equal limits stop mode 0 at once, mode 2 next.
    SetRange(3, 1, 5, 3, 0);
    Click("wxID_PVD_PLAY");
    // With duration 0 the animation counts as playing and keeps asking for idle events, though the
    // value rests at the minimum.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Idle(1000));
    EXPECT_DOUBLE_EQ(Value(), 1.0);
    Click("wxID_PVD_STOP");
    struct Equal {
        // With equal limits the first step is already at the maximum, which ends mode 0. Mode 2
        // turns there and needs a second step to end at the minimum.
        int mode, stepsUntilStop;
    } equal[] = {{0, 1}, {2, 2}};
    for (const Equal& e : equal) {
        SetRange(2.5, 2.5, 2.5, e.mode, 4);
        EXPECT_EQ(slider->GetValue(), 0);
        Click("wxID_PVD_PLAY");
        for (int step = 1; step <= e.stepsUntilStop; ++step) {
            Idle(100);
            EXPECT_DOUBLE_EQ(Value(), 2.5);
            // Compares two truth values: the panel must be stopped at the last step and must not
            // be stopped earlier.
            EXPECT_EQ(panel->GetAnimationState() == vxToolPanelVariables::kStopped, step == e.stepsUntilStop)
                << e.mode << " step " << step;
        }
    }
}

// Where the value should be after t ms of playing, from the distance the
// sweep has travelled; NaN once the sweep is over.
double ReferencePosition(double t, double lo, double hi, int mode, int duration)
{
    const double span = hi - lo;
    // The distance in units of the value: 3000 ms on 1..5 over 4 s is 3. The caller must pass a
    // duration above 0 and hi above lo, as both end up as divisors here or in the remainders
    // below.
    const double travelled = t * span / (duration * 1000.0);
    switch (mode) {
    case 0:
        return travelled >= span ? NAN : lo + travelled;
    case 1:
        return lo + std::fmod(travelled, span);
    case 2:
        // Past the first span the way back is taken off the maximum: with 6 travelled on 1..5 the
        // position is 5 - 2 = 3. After two spans the sweep is over.
        return travelled >= 2 * span ? NAN : travelled < span ? lo + travelled : hi - (travelled - span);
    default: {
        // One round trip is two spans long, so whole round trips drop out: 9 travelled on 1..5
        // leaves 1 of the 8, which is 2 on the way up.
        const double phase = std::fmod(travelled, 2 * span);
        return phase < span ? lo + phase : hi - (phase - span);
    }
    }
}

TEST_F(VariablesPane, RandomPlayPauseAndStopFollowTheElapsedTime)
{
    const unsigned seed = TestSeed(20261228u);
    // The seed is printed so that a failing run can be repeated. The distributions may give other
    // numbers with another standard library, even for the same seed.
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    for (int trial = 0; trial < 8; ++trial) {
        // The span is at least 0.5 and the duration at least 1, which keeps ReferencePosition away
        // from division by zero.
        const double lo = uniform(0.5, 3), hi = lo + uniform(0.5, 5);
        const int mode = pick(0, 3), duration = pick(1, 6);
        const double start = uniform(lo, hi);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " trial " << trial << " mode " << mode << " range "
                                        << lo << ".." << hi << " duration " << duration);
        SetRange(start, lo, hi, mode, duration);
        const std::string dump = CanonicalDump(*doc);
        const double span = hi - lo;
        // 0 is stopped, 1 paused and 2 playing. The numbers must match the panel's own state
        // values, with which they are compared after an action.
        int state = 0;        // as the panel should be
        double played = 0.0;  // ms of playing since play from stopped
        double largestStep = 0.0;
        for (int action = 0; action < 60; ++action) {
            // Of the 20 equally likely rolls, 15 are idle steps, two are play, two are pause and
            // one is stop, so most sweeps get some way before they are interrupted.
            const int roll = pick(0, 19);
            if (roll < 15) {
                const int ms = pick(1, 150);
                if (state == 2)
                    played += ms, largestStep = std::max(largestStep, ms * span / (duration * 1000.0));
                const double before = Value();
                Idle(ms);
                const double v = Value();
                EXPECT_GE(v, lo - 1e-12);
                EXPECT_LE(v, hi + 1e-12);
                if (state != 2) {
                    // Exact equality is meant: when not playing, an idle event must not write the
                    // value at all. The state is still what it was, so the check at the end of the
                    // loop can be skipped.
                    EXPECT_EQ(v, before);
                    continue;
                }
                // Each turn or wrap loses at most one step's overshoot.
                const double turns = std::floor(played * span / (duration * 1000.0) / span);
                // The lost overshoot adds up, so the allowance grows with the spans played. On
                // 1..5 with a largest step of 0.15, two finished spans allow 3 * 0.15 = 0.45 plus
                // one slider step.
                const double tolerance = (turns + 1) * largestStep + span / kSliderSteps;
                const double expected = ReferencePosition(played, lo, hi, mode, duration);
                const bool stopped = panel->GetAnimationState() == vxToolPanelVariables::kStopped;
                if (stopped) {
                    // A stop is right if the reference is over too, or would be within the
                    // tolerance turned back into milliseconds. In modes 1 and 3 the reference
                    // never ends, so a stop there fails.
                    EXPECT_TRUE(std::isnan(expected) ||
                                std::isnan(ReferencePosition(played + tolerance / span * duration * 1000.0, lo, hi,
                                                             mode, duration)))
                        << "stopped early at " << played << " ms";
                    EXPECT_DOUBLE_EQ(v, start);
                    EXPECT_EQ(CanonicalDump(*doc), dump);
                    // The panel stopped by itself, so the model follows; the next play then starts
                    // again from the minimum.
                    state = 0;
                } else if (std::isnan(expected)) {
                    // The panel may lag behind the reference through lost overshoot, but no
                    // further than the tolerance: that much earlier the reference must still have
                    // been running.
                    EXPECT_FALSE(std::isnan(ReferencePosition(played - tolerance / span * duration * 1000.0, lo,
                                                              hi, mode, duration)))
                        << "still playing at " << played << " ms";
                } else {
                    double error = std::fabs(v - expected);
                    // Around the wrap two near positions look far apart. On 1..5 the values 4.9
                    // and 1.1 differ by 3.8, but by just 0.2 across the wrap.
                    if (mode == 1)
                        error = std::min(error, span - error);
                    EXPECT_LE(error, tolerance) << "at " << played << " ms";
                }
            } else if (roll < 17) {
                Click("wxID_PVD_PLAY");
                // Play after a pause goes on from where it was, so the played time and the largest
                // step are reset only when starting from stopped.
                if (state == 0) {
                    played = 0.0;
                    largestStep = 0.0;
                    EXPECT_DOUBLE_EQ(Value(), lo);
                }
                state = state == 2 ? 1 : 2;
            } else if (roll < 19) {
                Click("wxID_PVD_PAUSE");
                // Pause works both ways: it halts a playing animation and resumes a paused one.
                // From stopped it has no effect.
                state = state == 2 ? 1 : state == 1 ? 2 : 0;
            } else {
                Click("wxID_PVD_STOP");
                state = 0;
                EXPECT_DOUBLE_EQ(Value(), start);
                EXPECT_EQ(CanonicalDump(*doc), dump);
            }
            EXPECT_EQ(panel->GetAnimationState(), state);
        }
        // Ends a sweep that may still be running, so the next trial does not set its range in the
        // middle of an animation.
        Click("wxID_PVD_STOP");
        EXPECT_EQ(CanonicalDump(*doc), dump);
    }
}

TEST_F(VariablesPane, ClosingAViewEmptiesTheVariablesButKeepsTheFunctions)
{
    std::u16string why;
    ASSERT_TRUE(doc->GetFunctions().Define(u"f", u"x^2+1", why)) << ToWxString(why);
    Show();
    ASSERT_EQ(functions->GetItemCount(), 1);
    EXPECT_EQ(functions->GetItemText(0, 0), "f");
    EXPECT_EQ(panel->HandleMessage(PanelMessage(3)), 1);
    EXPECT_EQ(list->GetItemCount(), 0);
    // Clearing removes the rows but must keep the headers, as the same list is filled again by a
    // later Show.
    EXPECT_EQ(list->GetColumnCount(), 3);
    EXPECT_EQ(value->GetValue(), "");
    EXPECT_EQ(functions->GetItemCount(), 1);
    // Code 2 without a document does nothing.
    EXPECT_EQ(panel->HandleMessage(PanelMessage(2)), 0);
    EXPECT_EQ(list->GetItemCount(), 0);

    // A typed definition is one step; one that does not parse leaves the text.
    Show();
    wxListEvent event(wxEVT_LIST_ITEM_SELECTED, functions->GetId());
    event.SetEventObject(functions);
    event.m_itemIndex = 0;
    functions->GetEventHandler()->ProcessEvent(event);
    auto* definition = PanelControl<wxTextCtrl>(panel, "wxID_FUNCTION_VALUE");
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(definition->IsEnabled());
    EXPECT_FALSE(definition->GetValue().empty());
    const std::size_t before = UndoCount();
    Type(definition, "3*x");
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_EQ(LastUndoLabel(), "Set Function Value");
    // The box and the list must agree after the edit, whatever form the panel gives the typed
    // text.
    EXPECT_EQ(functions->GetItemText(0, 1), definition->GetValue());
    Type(definition, "3*(");
    EXPECT_EQ(UndoCount(), before + 1);
    // The unfinished text stays in the box for correction, while the history still ends with the
    // good definition.
    EXPECT_EQ(definition->GetValue(), "3*(");
}

TEST_F(VariablesPane, TheVariablesChangedEventReachesThePaneOnlyForTheCurrentDocument)
{
    // Empties the list first, so the single row at the end of the test can only have come from the
    // event.
    panel->HandleMessage(PanelMessage(3));
    wxDocument* other = wxDocManager::GetDocumentManager()->CreateDocument(wxString(), wxDOC_NEW);
    ASSERT_NE(other, nullptr);
    Settle(2);
    // The rest depends on this: if the first figure were still current, its event would rightly
    // fill the list.
    ASSERT_NE(wxDocManager::GetDocumentManager()->GetCurrentDocument(), doc);
    wxCommandEvent changed(vxEVT_ENGINE_VARIABLES_CHANGED);
    changed.SetEventObject(doc);
    run.Frame()->OnVariablesChanged(changed);
    EXPECT_EQ(list->GetItemCount(), 0);
    // The new figure is current: its (empty) list is shown, then the first
    // figure's once it is current again.
    changed.SetEventObject(other);
    run.Frame()->OnVariablesChanged(changed);
    EXPECT_EQ(list->GetItemCount(), 0);
    other->Close();
    // By default a wxDocument deletes itself along with its last view, so other must not be used
    // after this call. The event is given the first figure as its source before it is sent again.
    other->DeleteAllViews();
    Settle(2);
    ASSERT_EQ(wxDocManager::GetDocumentManager()->GetCurrentDocument(), doc);
    changed.SetEventObject(doc);
    run.Frame()->OnVariablesChanged(changed);
    EXPECT_EQ(list->GetItemCount(), 1);
}

TEST_F(VariablesPane, DurationAndModeEditsShowTheirIcons)
{
    auto* duration = PanelControl<wxSpinCtrl>(panel, "wxID_PVD_DURATION");
    auto* durationIcon = PanelControl<wxStaticBitmap>(panel, "wxID_PVD_DURATION_BM");
    ASSERT_TRUE(duration && durationIcon);
    // One icon for each duration from 0 up to the control's maximum, so a duration is its own
    // index. The icons at 15 and 50 used below need a maximum of at least 50.
    ASSERT_EQ(panel->GetDurationIcons().size(), static_cast<std::size_t>(duration->GetMax() + 1));
    ASSERT_EQ(panel->GetModeIcons().size(), 4u);
    for (const wxBitmap& icon : panel->GetModeIcons())
        EXPECT_TRUE(icon.IsOk() && icon.GetMask() != nullptr);
    // The clock face fills clockwise from 12 o'clock: at 15 s the upper
    // right quarter is red, the upper left is not.
    const wxImage quarter = panel->GetDurationIcons()[15].ConvertToImage();
    auto red = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
    };
    EXPECT_TRUE(red(quarter, 14, 10));
    EXPECT_FALSE(red(quarter, 8, 10));
    EXPECT_FALSE(red(quarter, 14, 16));
    // 50 of 60 seconds is 300 degrees, so both lower quarters are filled and the part of the upper
    // left next to 12 o'clock stays free.
    const wxImage most = panel->GetDurationIcons()[50].ConvertToImage();
    EXPECT_TRUE(red(most, 14, 16));
    EXPECT_TRUE(red(most, 8, 16));
    EXPECT_FALSE(red(most, 9, 8));
    // Typed durations are clamped to the control's range; one step each.
    const std::size_t before = UndoCount();
    // SetValue sends no event of its own, so the Enter event that follows is what makes the panel
    // read the 12 and record the step.
    duration->SetValue(12);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, duration->GetId());
    enter.SetEventObject(duration);
    duration->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(Variable().stepsDivisor, 12);
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_EQ(LastUndoLabel(), "Set Animation Duration");
    wxSpinEvent spin(wxEVT_SPIN, XRCID("wxID_PVD_MODE_SPINNER"));
    // The spinner's position is taken as the mode number itself, so 2 selects mode 2.
    spin.SetPosition(2);
    spin.SetEventObject(PanelControl<wxWindow>(panel, "wxID_PVD_MODE_SPINNER"));
    panel->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ(Variable().animationMode, 2);
    EXPECT_EQ(LastUndoLabel(), "Set Animation Mode");
    EXPECT_EQ(UndoCount(), before + 2);
}

// The width is a minimum and not a limit. "Value" gets 13 spaces to reach 18, while the 21
// characters of the long header pass through uncut, so a longer translation stays readable.
TEST(VariablesPaneHeaders, AHeaderLongerThanItsWidthIsNotPadded)
{
    EXPECT_EQ(PaddedColumnHeader("Value", 18), "Value             ");
    EXPECT_EQ(PaddedColumnHeader("Valeur de la variable", 18), "Valeur de la variable");
    EXPECT_EQ(PaddedColumnHeader("Nom", 10), "Nom       ");
}

} // namespace
