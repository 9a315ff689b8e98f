// The view's commands that open a dialog: the program settings, and the
// domain of a locus, envelope or function graph or the parameters of a
// spring-damper-actuator. The dialogs are scripted behind their
// interfaces (the real ones belong to the layer above), and the
// figure is compared through its canonical dump and its undo history.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/fileconf.h>

#include "DocumentTestEnvironment.h"
#include "ViewCommandsTestSupport.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxResult.h"
#include "drawing/math/vxImageBuffer.h"
#include "items/UndoHarness.h"
#include "items/vxEnvelope.h"
#include "items/vxSpringDamperActuator.h"
#include "items/vxText.h"
#include "toolkit/SettingsStore.h"
#include "view/core/vxCanvas.h"
#include "ScriptedStyleDialogs.h"
#include "ScriptedParameterDialog.h"
#include "view/modes/vxDomainDialogs.h"
#include "view/modes/vxSelectMode.h"
#include "view/modes/vxDrawViewMode.h"

namespace {

// ---- program settings ----

// A figure in a view with a settings store of its own; the program-wide
// defaults and the diagram size level are put back afterwards.
class SettingsCommand : public testing::Test {
protected:
    // The members are already built when this runs, so the figure and its view exist before the
    // test's store is put in place. The previous store and level are kept for TearDown.
    void SetUp() override
    {
        previousStore_ = SetSettingsStore(store.get());
        previousLevel_ = GetResultWeightLevel();
    }
    // This runs before the members are destroyed, so the program no longer points at the store
    // when it goes. The level and the defaults are put back first, while the test's store is still
    // in place.
    void TearDown() override
    {
        vxDoc::SetMaxDiagramResultWeight(previousLevel_);
        ResetKindDefaults();
        SetSettingsStore(previousStore_);
    }
    void Run()
    {
        // The event is processed at once, so a scripted dialog must exist before Run is called,
        // and its results can be read as soon as Run returns.
        wxCommandEvent event = Command("EDIT_SETTINGS");
        view->ProcessEvent(event);
    }
    // A text box, of its own font or on the text defaults.
    vxItemShared AddText(const wxString& words, const wxFont* own)
    {
        // The document hands out a weak pointer. Locking it gives the test a reference of its own.
        const vxItemShared item = doc->AddText(wxRect2DDouble(0, 0, 40, 10)).lock();
        auto& text = dynamic_cast<vxText&>(*item);
        text.SetText("<html><p>" + words + "</p></html>");
        // Without a font of its own the style is applied with no font set, and that makes the text
        // follow the program's defaults.
        vxDisplayProperties style;
        if (own != nullptr)
            style.SetTextFont(*own);
        text.SetDisplayProperties(style);
        return item;
    }

    std::unique_ptr<wxFileConfig> store =
        std::make_unique<wxFileConfig>(wxString(), wxString(), wxString(), wxString(), 0);
    // The two pointers below are initialized through the harness, so it must stay declared before
    // them.
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);

private:
    wxConfigBase* previousStore_ = nullptr;
    int previousLevel_ = 6;
};

// The two fonts differ in size, 23 and 9 points, so the point size in a text's markup tells which
// of them it uses.
const wxFont kTitleFont(23, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD);
const wxFont kOwnFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);

TEST_F(SettingsCommand, CancelChangesNothing)
{
    const vxItemShared text = AddText("words", nullptr);
    // Queued work is run first, so that the counts taken below do not move because of earlier
    // steps.
    harness.Settle();
    const std::string before = CanonicalDump(*doc);
    const int steps = StepCount(*doc), level = GetResultWeightLevel();
    const std::size_t posted = harness.frame->variablesChanged.size();
    const int syncs = harness.frame->angleModeSyncs;
    // The change is scripted but must not run on Cancel. If it did, the default font would become
    // the 23-point one, which is checked below.
    ScriptedSettingsDialog dialog(wxID_CANCEL, [] { vxDisplayProperties::SetDefaultTextFont(kTitleFont, 6); });
    Run();
    // Run the queue again, so that a message posted late would still be counted.
    harness.Settle();
    EXPECT_EQ(dialog.made, 1);
    EXPECT_EQ(dialog.applied, 0);
    // The dialog was given the current level to show, even though nothing came of it.
    EXPECT_EQ(dialog.levelSeen, level);
    EXPECT_EQ(dialog.parent, view->GetCanvas());
    EXPECT_EQ(CanonicalDump(*doc), before);
    EXPECT_EQ(StepCount(*doc), steps);
    EXPECT_EQ(GetResultWeightLevel(), level);
    EXPECT_NE(vxDisplayProperties().GetTextFont(6), kTitleFont);
    EXPECT_EQ(harness.frame->variablesChanged.size(), posted);
    EXPECT_EQ(harness.frame->angleModeSyncs, syncs);
}

TEST_F(SettingsCommand, OkReachesTheDefaultsTheFrameTheSelectModeAndTheTextsButRecordsNoStep)
{
    // The history has begun.
    ASSERT_TRUE(doc->AddPointAtPosition(s_point(1, 1), SCReal(0.0)).lock());
    const vxItemShared plain = AddText("plain", nullptr), styled = AddText("styled", &kOwnFont);
    harness.Settle();
    // The cast must succeed because the test later reads the smartboard flag of this active mode.
    auto* select = dynamic_cast<vxDrawView::SelectMode*>(view->GetCurrentMode().get());
    ASSERT_NE(select, nullptr);
    const bool smartboard = select->smartboard;
    const int steps = StepCount(*doc);
    const std::size_t posted = harness.frame->variablesChanged.size();
    const int syncs = harness.frame->angleModeSyncs;
    // Cleared by hand, so that a true value afterwards can only come from the command.
    view->gridTileStale = false;
    // Each value differs from the present one or is recognizable later: 1 minus the angle mode
    // switches between 0 and 1, and the smartboard flag is inverted.
    ScriptedSettingsDialog dialog(wxID_OK, [&] {
        vxDisplayProperties::SetDefaultTextFont(kTitleFont, 6);
        vxDisplayProperties::SetDefaultTextColour(*wxRED, 6);
        vxDisplayProperties::SetDefaultSmartboard(!smartboard, 7);
        SetDefaultAngleMode(1 - GetDefaultAngleMode());
        SetResultWeightLevelForDialog(2);
    });
    Run();
    EXPECT_EQ(dialog.applied, 1);
    EXPECT_TRUE(view->gridTileStale);
    EXPECT_EQ(harness.frame->angleModeSyncs, syncs + 1);
    // The new defaults hold, and went into the store.
    const vxDisplayProperties defaults;
    EXPECT_EQ(defaults.GetTextFont(6), kTitleFont);
    EXPECT_EQ(defaults.GetTextColour(6), *wxRED);
    // The select mode holds a copy of the flag, so the command has to renew it in the active mode
    // besides changing the default.
    EXPECT_EQ(select->smartboard, !smartboard);
    EXPECT_EQ(GetResultWeightLevel(), 2);
    // A text on the defaults follows them; one with its own font keeps it.
    const wxString plainText = dynamic_cast<vxText&>(*plain).GetText();
    const wxString styledText = dynamic_cast<vxText&>(*styled).GetText();
    // The default font is written into the text's markup, where it appears as its point size.
    EXPECT_NE(plainText.Find("fontpointsize=\"23\""), wxNOT_FOUND) << plainText;
    EXPECT_NE(styledText.Find("fontpointsize=\"9\""), wxNOT_FOUND) << styledText;
    EXPECT_EQ(styledText.Find("fontpointsize=\"23\""), wxNOT_FOUND) << styledText;
    // The variables panel hears of it once the queue runs, not at once.
    EXPECT_EQ(harness.frame->variablesChanged.size(), posted);
    harness.Settle();
    // Several settings changed together, yet the panel gets one message.
    ASSERT_EQ(harness.frame->variablesChanged.size(), posted + 1);
    EXPECT_EQ(harness.frame->variablesChanged.back(), 1);
    // The count is unchanged although a text was rewritten: a change of settings cannot be undone
    // as a step of the figure.
    EXPECT_EQ(StepCount(*doc), steps);
}

// Only the difference between the two runs is tested, since the command may cause updates of its
// own. The changed style must add exactly one.
TEST_F(SettingsCommand, ResultsAreUpdatedOnlyWhenTheLineEquationStyleChanged)
{
    const vxItemShared a = doc->AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
    const vxItemShared b = doc->AddPointAtPosition(s_point(3, 1), SCReal(0.0)).lock();
    ASSERT_TRUE(doc->AddDistanceMeasure(a, b, 0, nullptr, nullptr, false).lock());
    harness.Settle();
    std::vector<int> updates;
    for (const bool change : {false, true}) {
        const int before = doc->GetNumericUpdateCount();
        // No setting is scripted. The last argument alone tells the command that the line equation
        // style changed.
        ScriptedSettingsDialog dialog(wxID_OK, nullptr, change);
        Run();
        updates.push_back(doc->GetNumericUpdateCount() - before);
    }
    EXPECT_EQ(updates[1], updates[0] + 1);
}

// A drawing tool on top of the select mode.
class DrawingTool : public vxDrawView::Mode {
public:
    // A mode that is not a SelectMode is all the test needs to cover the select mode.
    int GetKind() override { return 3; }
};

TEST_F(SettingsCommand, AnotherToolKeepsTheSelectModesFlag)
{
    // The select mode is held here, because it lies below the tool and is no longer the current
    // mode when its flag is read.
    const auto select = std::dynamic_pointer_cast<vxDrawView::SelectMode>(view->GetCurrentMode());
    ASSERT_TRUE(select);
    const bool smartboard = select->smartboard;
    view->PushMode(std::make_shared<DrawingTool>());
    ScriptedSettingsDialog dialog(wxID_OK, [&] { vxDisplayProperties::SetDefaultSmartboard(!smartboard, 7); });
    Run();
    // The default changes but the covered mode keeps its old flag: the command renews it only when
    // the select mode is the active one.
    EXPECT_EQ(select->smartboard, smartboard);
    EXPECT_EQ(vxDisplayProperties().GetSmartboard(7), !smartboard);
}

// ---- curve domains ----

// What the scripted domain dialogs were asked and how they answer.
struct Script {
    // The two answers are set apart from each other, so a test can ask for OK without a change and
    // for Cancel with one.
    bool ok = true;
    bool changed = true;
    std::vector<std::string> calls;
    vxItemShared item;
};

// The common part of the three dialogs: each one forwards its edit call to Answer with its own
// text. The script is held by reference and must outlive the dialog.
template <class Base>
class ScriptedDomainDialog : public Base {
public:
    ScriptedDomainDialog(vxDoc* doc, Script& script) : doc_(doc), script_(script) {}

protected:
    // Notes the call; on OK, changes the item in a step of its own (a new
    // line colour stands for the domain, which the dump does not show).
    bool Answer(const char* call, const vxItemShared& item)
    {
        // Noted before the answer is looked at, so a cancelled dialog still shows that it was
        // opened and for which item.
        script_.calls.emplace_back(call);
        script_.item = item;
        if (!script_.ok)
            return false;
        // The step is opened only after the Cancel exit, so Cancel leaves no trace in the history.
        // It bears the name of the call, which the tests find again as the last step.
        vxDocUndo step(doc_, call);
        vxDisplayProperties style = item->GetDisplayProperties();
        style.SetLineColour(wxColour(12, 34, 56));
        item->SetDisplayProperties(style);
        doc_->Modify(true);
        // Committed after the item has changed, so that the step contains the new style.
        step.Commit();
        return true;
    }
    vxDoc* doc_;
    Script& script_;
};

class ScriptedLocusDialog : public ScriptedDomainDialog<vxLocusDialog> {
public:
    using ScriptedDomainDialog::ScriptedDomainDialog;
    // The variant that fills in separate values answers as if cancelled. The tests here go through
    // EditLocus.
    bool Run(SymScalar&, SCReal&, SCReal&) override { return false; }
    bool EditLocus(const vxItemShared& locus) override { return Answer("Edit Locus", locus); }
};

class ScriptedEnvelopeDialog : public ScriptedDomainDialog<vxEnvelopeDialog> {
public:
    using ScriptedDomainDialog::ScriptedDomainDialog;
    bool Run(SymScalar&, SCReal&, SCReal&, SCReal&) override { return false; }
    // The step of an envelope is named after its trace parameters and does not follow the "Edit
    // ..." pattern of the other two.
    bool EditEnvelope(const vxItemShared& envelope) override { return Answer("Set Trace Parameters", envelope); }
};

class ScriptedFunctionDialog : public ScriptedDomainDialog<vxFunctionDialog> {
public:
    using ScriptedDomainDialog::ScriptedDomainDialog;
    bool Run(int&, SymScalar&, SymScalar&, SCReal&, SCReal&) override { return false; }
    bool EditFunction(const vxItemShared& function, bool& changed) override
    {
        // Set before Answer and tied to OK, so a cancelled dialog does not report a change even
        // when the script asks for one.
        changed = script_.ok && script_.changed;
        return Answer("Edit Function", function);
    }
};

// A variable of the given name with the value 0.
SymScalar Variable(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

// Installs the scripted dialogs for its lifetime.
class ScriptedDialogs {
public:
    // SetMaker returns the maker it replaces, which is kept for the destructor. The makers hold
    // the script by reference, so it must be declared before this object.
    explicit ScriptedDialogs(Script& script)
    {
        locus_ = vxLocusDialog::SetMaker(
            [&script](vxDoc* doc) { return std::make_unique<ScriptedLocusDialog>(doc, script); });
        envelope_ = vxEnvelopeDialog::SetMaker(
            [&script](vxDoc* doc) { return std::make_unique<ScriptedEnvelopeDialog>(doc, script); });
        function_ = vxFunctionDialog::SetMaker(
            [&script](vxDoc* doc) { return std::make_unique<ScriptedFunctionDialog>(doc, script); });
    }
    // Puts the earlier makers back, so that the next test or loop pass finds the state from
    // before.
    ~ScriptedDialogs()
    {
        vxLocusDialog::SetMaker(locus_);
        vxEnvelopeDialog::SetMaker(envelope_);
        vxFunctionDialog::SetMaker(function_);
    }
    // A copy would put the makers back a second time, possibly over ones installed later.
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

private:
    vxLocusDialog::Maker locus_;
    vxEnvelopeDialog::Maker envelope_;
    vxFunctionDialog::Maker function_;
};

// A figure with one item of each kind the command edits, and others.
struct CurveFigure {
    // The members are initialized from top to bottom and build on each other: the locus and the
    // envelope need p, and AddSpring reads doc, p and q. Moving one above what it uses would read
    // an uninitialized member.
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    vxItemShared p = doc->AddPointAtPosition(s_point(1, 1), SCReal(0.0)).lock();
    vxItemShared q = doc->AddPointAtPosition(s_point(4, 1), SCReal(0.0)).lock();
    vxItemShared graph = AddParabolaGraph(*doc, 1, 0);
    vxItemShared other = AddParabolaGraph(*doc, 2, 1);
    vxItemShared locus = doc->AddLocus(p, Variable(u"t"), SCReal(0.0), SCReal(1.0), true).lock();
    vxItemShared envelope = doc->AddTrace(Variable(u"t"), SCReal(0.0), SCReal(2.0), SCReal(4.0), {p}, false).lock();
    vxItemShared element = AddSpring();

    vxItemShared AddSpring()
    {
        vxSpringDamperActuatorParameters record;
        // Only the spring is set up; the parameter test expects the other two parts to be absent.
        record.InitSpring(doc->GetFigureEngine(), true);
        return doc->AddSpringDamperActuator(p, q, record).lock();
    }
    // The rule as the command table asks it.
    bool Enabled()
    {
        wxUpdateUIEvent event(XRCID("EDIT_CURVE_DOMAIN"));
        view->ProcessEvent(event);
        // The first condition is true only if a handler answered the request. A command without a
        // handler is therefore not taken for enabled.
        return event.GetSetEnabled() && event.GetEnabled();
    }
    void Edit()
    {
        wxCommandEvent event = Command("EDIT_CURVE_DOMAIN");
        view->ProcessEvent(event);
    }
};

// A curve needs both a single selection and an installed dialog, whereas the spring is enabled in
// either case. The table gives the expected answer without and with the dialogs.
TEST(CurveDomain, EnabledForOneCurveWhoseDialogIsThereOrOneSpringDamperActuator)
{
    CurveFigure f;
    ASSERT_TRUE(f.locus && f.envelope && f.element && f.graph);
    const struct {
        const char* what;
        std::vector<vxItemShared> selection;
        bool withoutDialogs, withDialogs;
    } cases[] = {
        {"nothing", {}, false, false},
        {"a point", {f.p}, false, false},
        {"a function graph", {f.graph}, false, true},
        {"a locus", {f.locus}, false, true},
        {"an envelope", {f.envelope}, false, true},
        {"a spring", {f.element}, true, true},
        {"two graphs", {f.graph, f.other}, false, false},
        {"a graph and a point", {f.graph, f.p}, false, false},
    };
    Script script;
    for (const bool installed : {false, true}) {
        // Filled in the second pass only. The end of that pass removes the dialogs again, and the
        // check after the loop depends on it.
        std::unique_ptr<ScriptedDialogs> dialogs;
        if (installed)
            dialogs = std::make_unique<ScriptedDialogs>(script);
        for (const auto& c : cases) {
            SelectOnly(*f.doc, c.selection);
            EXPECT_EQ(f.Enabled(), installed ? c.withDialogs : c.withoutDialogs)
                << c.what << (installed ? " with dialogs" : " without dialogs");
        }
    }
    // Tool locking leaves the rule alone.
    SelectOnly(*f.doc, {f.element});
    // Set by hand and reset below, as only its effect on the rule matters here.
    f.view->toolsLocked = true;
    EXPECT_TRUE(f.Enabled());
    f.view->toolsLocked = false;
    // Without dialogs the command does nothing for a curve.
    SelectOnly(*f.doc, {f.graph});
    const int steps = StepCount(*f.doc);
    f.Edit();
    // The command is sent directly although the rule disables it, so it must cope by itself with a
    // dialog that is not there.
    EXPECT_EQ(StepCount(*f.doc), steps);
}

TEST(CurveDomain, EachCurveGoesToItsDialogAndOkIsTheDialogsOneStep)
{
    const struct {
        const char* what;
        // A pointer to member, because each case builds its own figure and the item does not exist
        // yet when the table is made.
        vxItemShared CurveFigure::*item;
        const char* call;
    } cases[] = {
        // A locus is a function graph too: the locus dialog wins.
        {"locus", &CurveFigure::locus, "Edit Locus"},
        {"envelope", &CurveFigure::envelope, "Set Trace Parameters"},
        {"function", &CurveFigure::graph, "Edit Function"},
    };
    for (const bool ok : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ok ? " OK" : " Cancel"));
            // A new figure for each of the six runs, so no step or style of one run reaches the
            // next.
            CurveFigure f;
            const vxItemShared item = f.*c.item;
            ASSERT_TRUE(item);
            Script script;
            script.ok = ok;
            ScriptedDialogs dialogs(script);
            SelectOnly(*f.doc, {item});
            const std::string before = CanonicalDump(*f.doc);
            const int steps = StepCount(*f.doc);
            f.Edit();
            // The whole list is compared, so a second dialog opened for the same item would fail
            // too. That matters for the locus, which could also go to the function dialog.
            EXPECT_EQ(script.calls, std::vector<std::string>{c.call});
            EXPECT_EQ(script.item, item);
            if (!ok) {
                EXPECT_EQ(StepCount(*f.doc), steps);
                EXPECT_EQ(CanonicalDump(*f.doc), before);
                continue;
            }
            // The dialog records its own step. A further step made by the command would give steps
            // + 2.
            ASSERT_EQ(StepCount(*f.doc), steps + 1);
            EXPECT_EQ(LastStep(*f.doc), c.call);
            const std::string after = CanonicalDump(*f.doc);
            // The dumps must differ, or the comparisons after undo and redo would prove nothing.
            EXPECT_NE(after, before);
            f.doc->GetCommandProcessor()->Undo();
            EXPECT_EQ(CanonicalDump(*f.doc), before);
            f.doc->GetCommandProcessor()->Redo();
            EXPECT_EQ(CanonicalDump(*f.doc), after);
        }
    }
}

// Traces are dropped only when the function dialog was accepted and also reports a change. Each of
// the two conditions is missing once in the table.
TEST(CurveDomain, AChangedFunctionDropsEveryCachedTrace)
{
    CurveFigure f;
    vxEnvelopeBufferSet& traces = *f.view->GetCanvas()->GetEnvelopeBuffers();
    const struct {
        bool ok, changed;
        bool dropped;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        // The second case leaves its buffer in the set. Storing for the same envelope again
        // replaces it, so the count is 1 at the start of each case.
        traces.Store(f.envelope, std::make_shared<vxImageBuffer>());
        ASSERT_EQ(traces.GetCount(), 1u);
        Script script;
        script.ok = c.ok;
        script.changed = c.changed;
        ScriptedDialogs dialogs(script);
        // The graph is edited, not the envelope that owns the buffer. The trace must go all the
        // same.
        SelectOnly(*f.doc, {f.graph});
        f.Edit();
        EXPECT_EQ(traces.GetCount(), c.dropped ? 0u : 1u) << c.ok << c.changed;
    }
}

// ---- spring-damper-actuator parameters ----

TEST(CurveDomain, ASpringDamperActuatorShowsItsPartsAndTakesWhatWasEntered)
{
    CurveFigure f;
    ASSERT_TRUE(f.element);
    auto& element = dynamic_cast<vxSpringDamperActuator&>(*f.element);
    vxSpringDamperActuatorParameters current;
    // The values before any dialog, to compare with what the dialog shows and with what is kept
    // afterwards.
    element.GetParameters(current);
    SelectOnly(*f.doc, {f.element});

    // Cancel: the dialog showed the spring as it is, and nothing changes.
    const std::string before = CanonicalDump(*f.doc);
    const int steps = StepCount(*f.doc);
    vxSpringDamperActuatorParameters shown;
    wxCommandEvent event = Command("EDIT_CURVE_DOMAIN");
    {
        // The block ends this scripted dialog before the next one is made, so what it was shown is
        // copied out first.
        ScriptedParameterDialog dialog(false);
        f.view->ProcessEvent(event);
        EXPECT_EQ(dialog.title, "Spring-Damper-Actuator Parameters");
        shown = dialog.shown;
    }
    // Only the spring is present, just as CurveFigure built the element.
    EXPECT_TRUE(shown.springPresent);
    EXPECT_FALSE(shown.damperPresent);
    EXPECT_FALSE(shown.actuatorPresent);
    EXPECT_EQ(shown.springConstant.ToLinearText(), current.springConstant.ToLinearText());
    EXPECT_EQ(shown.springLength.ToLinearText(), current.springLength.ToLinearText());
    // The absent parts come with fresh defaults to switch on.
    ASSERT_FALSE(shown.damperCoefficient.IsNull());
    EXPECT_DOUBLE_EQ(shown.damperCoefficient.GetValue().value, 1.0);
    EXPECT_EQ(StepCount(*f.doc), steps);
    EXPECT_EQ(CanonicalDump(*f.doc), before);

    // OK with a damper added and another spring constant: exactly those.
    vxSpringDamperActuatorParameters entered = shown;
    // The entry starts from what was shown, so only the constant and the damper's presence differ.
    // The damper keeps the default coefficient of 1.
    entered.springConstant = SymScalar::ConstructInt(5);
    entered.damperPresent = true;
    {
        ScriptedParameterDialog dialog(true, entered);
        f.view->ProcessEvent(event);
    }
    // Two values changed, but they make a single step.
    ASSERT_EQ(StepCount(*f.doc), steps + 1);
    EXPECT_EQ(LastStep(*f.doc), "Set Spring-Damper-Actuator Values");
    vxSpringDamperActuatorParameters now;
    element.GetParameters(now);
    EXPECT_TRUE(now.springPresent && now.damperPresent);
    EXPECT_FALSE(now.actuatorPresent);
    EXPECT_DOUBLE_EQ(now.springConstant.GetValue().value, 5.0);
    // The length was not touched and must come back as the same text, not only as an equal number.
    EXPECT_EQ(now.springLength.ToLinearText(), current.springLength.ToLinearText());
    EXPECT_EQ(now.damperCoefficient.ToLinearText(), entered.damperCoefficient.ToLinearText());
    const std::string after = CanonicalDump(*f.doc);
    // One undo takes back the new constant and the damper together, and one redo restores both.
    f.doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(CanonicalDump(*f.doc), before);
    f.doc->GetCommandProcessor()->Redo();
    EXPECT_EQ(CanonicalDump(*f.doc), after);
}

}  // namespace
