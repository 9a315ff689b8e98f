// The result display commands: the display settings of the selected result,
// each change one undo step, the diagram's size limit, and stopping and
// restarting the background evaluation, on a figure in a real view.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>

#include "DocumentTestEnvironment.h"
#include "ViewCommandsTestSupport.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxResult.h"
#include "items/UndoHarness.h"

#include <wx/utils.h>

namespace {

// A sum of terms whose weight lies above the threshold of level 3 (64) and
// at most that of level 4 (128), as a weight of 100 does.
vxValue HeavyValue()
{
    // The text grows by one term a round and is parsed anew as a whole each time, so the value
    // returned is always that of the complete sum, such as x1+x2*y+x3*y after k = 3.
    std::u16string text = u"x1";
    vxValue value = vxValue::ConstructFromText(text, 0);
    // Ends at the first sum whose size passes 64, so only the last term can carry it beyond the
    // threshold. The bound on k ends the loop even if the size stopped growing; TooBigForDiagram
    // asserts that the size did land in 65 to 128.
    for (int k = 2; k < 200 && value.GetSize() <= 64; ++k) {
        const std::string n = std::to_string(k);
        text += u"+x" + std::u16string(n.begin(), n.end()) + u"*y";
        value = vxValue::ConstructFromText(text, 0);
    }
    return value;
}

// A figure with three points and three distance measures, one for each case the commands tell
// apart: a symbolic result that has a value, a symbolic one without a value, and a real one. The
// members are initialised in the order they are declared, so that order matters: the document
// comes from the harness, the measures need the points, and symbolic needs heavy.
struct ResultFigure {
    // The diagram's size limit is the program's: each figure starts with all of it.
    ResultFigure() { vxDoc::SetMaxDiagramResultWeight(6); }
    // The limit is static and outlives the figure, so a test that moved the level must not pass it
    // on to the next one.
    ~ResultFigure() { vxDoc::SetMaxDiagramResultWeight(6); }

    // Declared first and so destroyed last: the items below are let go while the harness still
    // exists.
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    // FindHeavy recognises the measure by parents named A and B, in that order, so a and b must be
    // the points that carry those names.
    vxItemShared a = doc->AddPointAtPosition(s_point(0.0, 0.0), SCReal(0.0)).lock();
    vxItemShared b = doc->AddPointAtPosition(s_point(3.0, 4.0), SCReal(0.0)).lock();
    vxItemShared c = doc->AddPointAtPosition(s_point(1.0, 4.0), SCReal(0.0)).lock();
    vxValue heavy = HeavyValue();
    // The third argument is the value type: 0 here and for empty, 1 for real. FindHeavy accepts
    // type 0 only, and only with at least one result, which the value passed here provides.
    vxItemShared symbolic = doc->AddDistanceMeasure(a, b, 0, &heavy, nullptr, false).lock();
    vxItemShared empty = doc->AddDistanceMeasure(a, c, 0, nullptr, nullptr, false).lock();
    vxItemShared real = doc->AddDistanceMeasure(b, c, 1, nullptr, nullptr, false).lock();

    // The measurement between A and B as the document has it now (an undo
    // makes new items).
    vxItemShared FindHeavy() const
    {
        // Joins the names of each item's parents in their own order and compares the whole: the
        // measure from a to b gives AB and matches, while the one from a to c gives another
        // string. Parents that are gone or have no engine object add nothing to the name. Returns
        // null when no item fits.
        for (const vxItemShared& item : doc->GetItemSet()->drawOrder.Items()) {
            vxItemWeakList parents;
            item->GetParents(parents);
            std::u16string names;
            for (const vxItemWeak& parent : parents)
                if (const vxItemShared p = parent.lock(); p && p->GetEngineObject().Get())
                    names += p->GetEngineObject()->GetName();
            if (item->GetValueType() == 0 && item->GetResultCount() > 0 && names == u"AB")
                return item;
        }
        return vxItemShared();
    }
    // Its settings, as text.
    std::string SymbolicSettings() const
    {
        // Reads the item found now, not the member symbolic, which may still refer to the item
        // from before an undo. Tests compare the text as a whole, so a change in any of the
        // printed flags shows up.
        vxResultSettings s;
        const vxItemShared item = FindHeavy();
        if (!item || !item->GetResultSettings(s))
            return "none";
        std::ostringstream out;
        out << "diagram " << s.diagram << " output " << s.output << " if too big " << s.output_if_too_big
            << " name " << s.showName << " intermediate " << s.intermediate << " assumptions " << s.assumptions
            << " substitute " << s.substitute;
        return out.str();
    }
    vxResultSettings Settings() const
    {
        // Goes by the current selection, unlike SymbolicSettings, so a test must select the one
        // result it means before asking.
        vxResultSettings s;
        doc->GetSelectionResultSettings(s);
        return s;
    }
};

// The setting commands with their update rules.
struct SettingCommand {
    const char* name;
    CommandHandler run;
    UpdateRule rule;
};
// The order is fixed by ConflictResolutionAndRealResultsDisableWhatTheyMust, whose expected states
// are matched to these rows by index. A row added or moved here needs the same change there.
const SettingCommand kSettingCommands[] = {
    {"CALC_USE_ASSUMPTIONS", &vxDrawView::OnCalcUseAssumptions, &vxDrawView::OnUpdateCalcUseAssumptions},
    {"CALC_USE_IV", &vxDrawView::OnCalcUseIv, &vxDrawView::OnUpdateCalcUseIv},
    {"CALC_SHOW_NAME", &vxDrawView::OnCalcShowName, &vxDrawView::OnUpdateCalcShowName},
    {"CALC_SHOW_IV", &vxDrawView::OnCalcShowIv, &vxDrawView::OnUpdateCalcShowIv},
    {"CALC_SHOW_IN_OUTPUT_WINDOW", &vxDrawView::OnCalcShowInOutputWindow,
     &vxDrawView::OnUpdateCalcShowInOutputWindow},
    {"CALC_SHOW_ON_DIAGRAM", &vxDrawView::OnCalcShowOnDiagram, &vxDrawView::OnUpdateCalcShowOnDiagram},
    {"CALC_TOO_BIG_FOR_DIAGRAM", &vxDrawView::OnCalcTooBigForDiagram, &vxDrawView::OnUpdateCalcTooBigForDiagram},
};

// Calls the handler directly without asking the update rule, so a command can be run while it is
// disabled. The tests use this to check that the handler itself does nothing then.
void RunCommand(vxDrawView& view, CommandHandler handler, const char* name, bool checked)
{
    wxCommandEvent event = Command(name, checked);
    (view.*handler)(event);
}

TEST(ResultSettingCommands, EachChangesItsFlagInOneStepThatUndoTakesBack)
{
    // Here checked is the box state sent with the command, and holds must be false before the
    // command and true after it. CALC_USE_IV works in reverse: checking the box clears substitute.
    const struct {
        const char* name;
        CommandHandler run;
        bool checked;
        std::function<bool(const vxResultSettings&)> holds;
    } cases[] = {
        {"CALC_USE_ASSUMPTIONS", &vxDrawView::OnCalcUseAssumptions, true,
         [](const vxResultSettings& s) { return s.assumptions; }},
        {"CALC_USE_IV", &vxDrawView::OnCalcUseIv, true, [](const vxResultSettings& s) { return !s.substitute; }},
        {"CALC_SHOW_NAME", &vxDrawView::OnCalcShowName, false,
         [](const vxResultSettings& s) { return !s.showName; }},
        {"CALC_SHOW_IV", &vxDrawView::OnCalcShowIv, false,
         [](const vxResultSettings& s) { return !s.intermediate; }},
        {"CALC_SHOW_IN_OUTPUT_WINDOW", &vxDrawView::OnCalcShowInOutputWindow, true,
         [](const vxResultSettings& s) { return s.output && s.output_if_too_big && s.ShowsInOutput(); }},
        {"CALC_SHOW_ON_DIAGRAM", &vxDrawView::OnCalcShowOnDiagram, false,
         [](const vxResultSettings& s) { return !s.diagram && !s.ShowsInDiagram(); }},
    };
    ResultFigure f;
    for (const auto& c : cases) {
        SelectOnly(*f.doc, {f.symbolic});
        const std::string before = f.SymbolicSettings();
        // Without this a command that does nothing could pass, because its flag already had the
        // wanted value.
        ASSERT_FALSE(c.holds(f.Settings())) << c.name << " already";
        const int steps = StepCount(*f.doc);
        RunCommand(*f.view, c.run, c.name, c.checked);
        EXPECT_TRUE(c.holds(f.Settings())) << c.name;
        EXPECT_EQ(StepCount(*f.doc), steps + 1) << c.name;
        EXPECT_EQ(LastStep(*f.doc), "Change Output Settings") << c.name;
        const std::string after = f.SymbolicSettings();
        EXPECT_NE(after, before) << c.name;
        // Undo, redo and undo again: the first two show that the step carries both states, and the
        // last returns the figure to its starting settings, so that the cases don't build on one
        // another.
        ASSERT_TRUE(HistoryOf(*f.doc).Undo());
        EXPECT_EQ(f.SymbolicSettings(), before) << c.name;
        ASSERT_TRUE(HistoryOf(*f.doc).Redo());
        EXPECT_EQ(f.SymbolicSettings(), after) << c.name;
        ASSERT_TRUE(HistoryOf(*f.doc).Undo());
        // The undo made new items, so the old pointer no longer stands for the one in the
        // document; the next round selects through this member.
        f.symbolic = f.FindHeavy();
        ASSERT_TRUE(f.symbolic) << c.name;
    }
}

TEST(ResultSettingCommands, ClosingTheOutputTabTakesTheResultOutOfTheOutputWindow)
{
    ResultFigure f;
    SelectOnly(*f.doc, {f.symbolic});
    RunCommand(*f.view, &vxDrawView::OnCalcShowInOutputWindow, "CALC_SHOW_IN_OUTPUT_WINDOW", true);
    ASSERT_TRUE(f.Settings().ShowsInOutput());
    // While the result shows in the output window the name box is checked but can't be changed.
    EXPECT_FALSE(StateOf(*f.view, &vxDrawView::OnUpdateCalcShowName).enabled) << "the name shows anyway";
    EXPECT_TRUE(StateOf(*f.view, &vxDrawView::OnUpdateCalcShowName).checked);
    const int steps = StepCount(*f.doc);
    RunCommand(*f.view, &vxDrawView::OnCalcCloseOutputTab, "CALC_CLOSE_OUTPUT_TAB", false);
    EXPECT_FALSE(f.Settings().ShowsInOutput());
    EXPECT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Change Output Settings");
    // The pair reads enabled, then checked: the result can be put back into the output window, but
    // isn't there now.
    EXPECT_EQ(StateOf(*f.view, &vxDrawView::OnUpdateCalcShowInOutputWindow), (CommandState{true, false}));
}

TEST(ResultSettingCommands, UsingIntermediateVariablesDecidesWhetherTheyCanBeShown)
{
    ResultFigure f;
    SelectOnly(*f.doc, {f.symbolic});
    RunCommand(*f.view, &vxDrawView::OnCalcUseIv, "CALC_USE_IV", true);
    EXPECT_EQ(StateOf(*f.view, &vxDrawView::OnUpdateCalcUseIv), (CommandState{true, true}));
    // The check must follow the stored flag, whichever value it has; only the enabling is fixed by
    // the use of intermediate variables.
    EXPECT_EQ(StateOf(*f.view, &vxDrawView::OnUpdateCalcShowIv), (CommandState{true, f.Settings().intermediate}));
    // Unchecked: substituted, so there are none to show.
    RunCommand(*f.view, &vxDrawView::OnCalcUseIv, "CALC_USE_IV", false);
    EXPECT_TRUE(f.Settings().substitute);
    EXPECT_EQ(StateOf(*f.view, &vxDrawView::OnUpdateCalcUseIv), (CommandState{true, false}));
    EXPECT_EQ(StateOf(*f.view, &vxDrawView::OnUpdateCalcShowIv), (CommandState{false, false}));
}

TEST(ResultSettingCommands, WithoutResultSettingsAllAreOffAndRecordNothing)
{
    ResultFigure f;
    // Nothing selected, an item that is no result, and two results at once: two count as having no
    // settings, even though each has its own.
    for (const std::vector<vxItemShared>& selection :
         std::vector<std::vector<vxItemShared>>{{}, {f.a}, {f.symbolic, f.empty}}) {
        SelectOnly(*f.doc, selection);
        for (const SettingCommand& c : kSettingCommands) {
            EXPECT_EQ(StateOf(*f.view, c.rule), CommandState()) << c.name << " of " << selection.size();
            const int steps = StepCount(*f.doc);
            // The level is compared as well as the step count, because the size-limit command
            // moves it without recording a step.
            const int level = GetResultWeightLevel();
            for (const bool checked : {true, false})
                RunCommand(*f.view, c.run, c.name, checked);
            EXPECT_EQ(StepCount(*f.doc), steps) << c.name;
            EXPECT_EQ(GetResultWeightLevel(), level) << c.name;
        }
    }
}

TEST(ResultSettingCommands, ConflictResolutionAndRealResultsDisableWhatTheyMust)
{
    ResultFigure f;
    SelectOnly(*f.doc, {f.symbolic});
    // Turned on first so that the unchecked state under the lock below means something: the box
    // would show a check if the tools weren't locked.
    RunCommand(*f.view, &vxDrawView::OnCalcUseAssumptions, "CALC_USE_ASSUMPTIONS", true);
    ASSERT_EQ(StateOf(*f.view, &vxDrawView::OnUpdateCalcUseAssumptions), (CommandState{true, true}));
    f.view->toolsLocked = true;
    std::map<std::string, CommandState> locked;
    for (const SettingCommand& c : kSettingCommands)
        EXPECT_FALSE(StateOf(*f.view, c.rule).enabled) << c.name;
    // The use-assumptions and use-intermediate boxes show no check either.
    EXPECT_FALSE(StateOf(*f.view, &vxDrawView::OnUpdateCalcUseAssumptions).checked);
    // This box keeps its check under the lock and is merely disabled, unlike the one above.
    EXPECT_TRUE(StateOf(*f.view, &vxDrawView::OnUpdateCalcShowOnDiagram).checked);
    f.view->toolsLocked = false;

    // A real result has no simplification to choose.
    SelectOnly(*f.doc, {f.real});
    // One entry for each row of kSettingCommands, in the same order. For a real result only the
    // name, output window and diagram commands stay enabled.
    const std::string expected[] = {"disabled unchecked", "disabled unchecked", "enabled checked",
                                    "disabled unchecked", "enabled unchecked",  "enabled checked",
                                    "disabled unchecked"};
    for (std::size_t i = 0; i < std::size(kSettingCommands); ++i) {
        std::ostringstream seen;
        seen << StateOf(*f.view, kSettingCommands[i].rule);
        EXPECT_EQ(seen.str(), expected[i]) << kSettingCommands[i].name;
    }
}

// ---- the diagram's size limit ----

TEST(TooBigForDiagram, TheLevelMovesToFitTheSelectedResultWithoutAStep)
{
    ResultFigure f;
    // The levels expected below hold only for a weight in this range, so a change in how sizes are
    // counted stops the test here and not at a puzzling level.
    ASSERT_GT(f.heavy.GetSize(), 64);
    ASSERT_LE(f.heavy.GetSize(), 128);
    vxDoc::SetMaxDiagramResultWeight(6);
    const int steps = StepCount(*f.doc);
    SelectOnly(*f.doc, {f.symbolic});
    EXPECT_TRUE(StateOf(*f.view, &vxDrawView::OnUpdateCalcTooBigForDiagram).enabled);
    // Checked asks for a limit the result exceeds: level 3 allows 64, which is less than its
    // weight. Unchecked asks for one it fits: level 4 allows 128, so the level goes up by one and
    // not back to 6.
    RunCommand(*f.view, &vxDrawView::OnCalcTooBigForDiagram, "CALC_TOO_BIG_FOR_DIAGRAM", true);
    EXPECT_EQ(GetResultWeightLevel(), 3);
    RunCommand(*f.view, &vxDrawView::OnCalcTooBigForDiagram, "CALC_TOO_BIG_FOR_DIAGRAM", false);
    EXPECT_EQ(GetResultWeightLevel(), 4);
    // Nothing lies below a weight of 0: the lowest level, and it still fits.
    SelectOnly(*f.doc, {f.empty});
    RunCommand(*f.view, &vxDrawView::OnCalcTooBigForDiagram, "CALC_TOO_BIG_FOR_DIAGRAM", true);
    EXPECT_EQ(GetResultWeightLevel(), 0);
    // The three moves of the level left the history as it was.
    EXPECT_EQ(StepCount(*f.doc), steps);
    vxDoc::SetMaxDiagramResultWeight(6);
}

// ---- background evaluation ----

constexpr std::int32_t kLimitA = 75, kLimitB = 525, kOptions = 256;
// Has to keep a worker busy into a second pass: HoldWorkers counts workers only there, and
// WaitUntilHeld would otherwise never return.
const char16_t* const kWork = u"(x + 1)^3 - (x - 1)^3 + sin(y)^2 + cos(y)^2 + (x^2 - 1)/(x - 1)";

// Holds every worker before its second pass until released.
class HoldWorkers {
public:
    HoldWorkers() { vxBackgroundEvaluate::SetPassHook(&HoldWorkers::Hook, this); }
    ~HoldWorkers()
    {
        // Release comes first so that workers waiting in the hook wake up and leave it; a worker
        // that reaches the hook between the two calls finds released_ set and passes straight
        // through.
        Release();
        vxBackgroundEvaluate::SetPassHook(nullptr, nullptr);
    }
    void WaitUntilHeld(int count)
    {
        std::unique_lock<std::mutex> guard(lock_);
        // Returns at once if enough workers are already held. There is no time limit, so count
        // must not exceed the evaluations that will reach their second pass.
        changed_.wait(guard, [&] { return held_ >= count; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(lock_);
        released_ = true;
        changed_.notify_all();
    }

private:
    static void Hook(void* context, std::int32_t, int pass)
    {
        auto* self = static_cast<HoldWorkers*>(context);
        std::unique_lock<std::mutex> guard(self->lock_);
        // Passes are counted from 0, so 1 is the second. Other passes run on unhindered, as does
        // everything after the release.
        if (pass != 1 || self->released_)
            return;
        ++self->held_;
        self->changed_.notify_all();
        // The wait gives up the lock, which lets further workers enter the hook and lets Release
        // set the flag.
        self->changed_.wait(guard, [&] { return self->released_; });
    }

    std::mutex lock_;
    std::condition_variable changed_;
    int held_ = 0;
    bool released_ = false;
};

// The last status each request reported.
class StatusRecorder : public vxBackgroundEvaluate::Handler {
public:
    void ResultChanged(std::int32_t requestId, std::int32_t status, const vxSerializedValue&) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        // A later report for the same request replaces the earlier one. The requests are kept
        // apart by id, so one recorder can serve several evaluations.
        statuses_[requestId] = status;
        changed_.notify_all();
    }
    std::int32_t WaitFor(std::int32_t requestId)
    {
        std::unique_lock<std::mutex> guard(lock_);
        // Looks at what is stored and not just at the signal, so a report that came before this
        // call isn't missed. Waits without limit if the request never reports.
        changed_.wait(guard, [&] { return statuses_.count(requestId) != 0; });
        return statuses_[requestId];
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::map<std::int32_t, std::int32_t> statuses_;
};

TEST(CalcStop, StopsTheRunningEvaluationsAndNotALaterOne)
{
    ResultFigure f;
    auto recorder = std::make_shared<StatusRecorder>();
    const vxValue work = vxValue::ConstructFromText(kWork, 0);
    vxBackgroundEvaluate first, second, later;
    // The handler is set before any start, so no report can come too early to be recorded.
    for (vxBackgroundEvaluate* e : {&first, &second, &later})
        e->SetHandler(recorder);
    {
        HoldWorkers hold;
        first.Start(work, kLimitA, kLimitB, kOptions);
        second.Start(work, kLimitA, kLimitB, kOptions);
        // Only now are both evaluations known to be under way and unable to finish, which makes
        // the enabled state and the effect of the stop certain.
        hold.WaitUntilHeld(2);
        EXPECT_TRUE(StateOf(*f.view, &vxDrawView::OnUpdateCalcStop).enabled);
        f.view->toolsLocked = true;
        EXPECT_FALSE(StateOf(*f.view, &vxDrawView::OnUpdateCalcStop).enabled);
        f.view->toolsLocked = false;
        wxCommandEvent stop = Command("CALC_STOP");
        // Sent while both workers are held. The end of this block then releases them, and they go
        // on with the stop already requested, hence the partial results below.
        f.view->OnCalcStop(stop);
    }
    EXPECT_EQ(recorder->WaitFor(first.GetRequestId()), vxResultPartial);
    EXPECT_EQ(recorder->WaitFor(second.GetRequestId()), vxResultPartial);
    // Started after the stop and with the hook gone: it must run to its end, which shows that the
    // stop doesn't carry over to new evaluations.
    later.Start(work, kLimitA, kLimitB, kOptions);
    EXPECT_EQ(recorder->WaitFor(later.GetRequestId()), vxResultComplete);
    JoinStoppedEvaluations();
    // A worker reports its complete result just before it ends: wait for
    // the end itself before the command must be off.
    for (int i = 0; i < 2000 && RunningEvaluationCount() > 0; ++i)
        wxMilliSleep(5);
    EXPECT_FALSE(StateOf(*f.view, &vxDrawView::OnUpdateCalcStop).enabled);
}

// Runs CALC_GO and the events until the evaluations it started have reported.
void GoAndWait(ResultFigure& f)
{
    wxCommandEvent go = Command("CALC_GO");
    f.view->OnCalcGo(go);
    // Both conditions must clear: no evaluation running and no result pending in the document.
    // After 500 rounds it gives up silently and leaves it to the caller's expectations to fail.
    for (int i = 0; i < 500 && (RunningEvaluationCount() > 0 || f.doc->NeedsSymbolicUpdate()); ++i)
        ViewHarness::Settle();
}

TEST(CalcGo, OfferedWhileResultsArePendingAndBringsThemUpToDate)
{
    ResultFigure f;
    // Clears what the figure itself left pending, so that the command being enabled further down
    // is due to the new measure alone.
    GoAndWait(f);
    EXPECT_FALSE(StateOf(*f.view, &vxDrawView::OnUpdateCalcGo).enabled);
    const vxItemShared d = f.doc->AddPointAtPosition(s_point(5.0, 5.0), SCReal(0.0)).lock();
    const vxItemShared stale = f.doc->AddDistanceMeasure(f.a, d, 0, nullptr, nullptr, true).lock();
    ASSERT_TRUE(stale);
    ASSERT_TRUE(f.doc->NeedsSymbolicUpdate());
    EXPECT_TRUE(StateOf(*f.view, &vxDrawView::OnUpdateCalcGo).enabled);
    f.view->toolsLocked = true;
    EXPECT_FALSE(StateOf(*f.view, &vxDrawView::OnUpdateCalcGo).enabled);
    f.view->toolsLocked = false;
    GoAndWait(f);
    EXPECT_FALSE(StateOf(*f.view, &vxDrawView::OnUpdateCalcGo).enabled);
    vxResult result;
    stale->GetResult(result);
    EXPECT_EQ(result.status, vxResultComplete);
}

}  // namespace
