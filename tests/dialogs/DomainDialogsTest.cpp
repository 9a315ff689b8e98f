// The locus and envelope dialogs as a user meets them: shown modally on a
// real figure, typed into and clicked with wxUIActionSimulator, their
// message boxes answered through a modal-dialog hook; the entry rules
// against a small model of them; edits and their undo steps.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <regex>

#include <wx/choice.h>
#include <wx/config.h>

#include "DialogTestSupport.h"
#include "dialogs/vxCurveParameterDialogs.h"
#include "document/vxDocUndo.h"
#include "document/vxVariableContainer.h"
#include "items/UndoHarness.h"
#include "items/vxEnvelope.h"
#include "items/vxFunction.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/WxText.h"

namespace {

SymScalar Variable(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

// A figure with a locus over t and an envelope over t, and the variables
// the dialogs offer: t from 0 to 2, s from 1 to 5, flat with both ends 3.
struct CurveFigure {
    // Members are initialized in the order they are declared, and each later one uses those above
    // it: the harness makes the document, the document makes the points, and the locus and
    // envelope need p. Moving a line up would read a member before it is set.
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxItemShared p = doc->AddPointAtPosition(s_point(1, 1), SCReal(0.0)).lock();
    vxItemShared q = doc->AddPointAtPosition(s_point(4, 1), SCReal(0.0)).lock();
    // This locus starts at 0.0, the value the undo test expects back once its typed start of 0.25
    // is undone.
    vxItemShared locus = doc->AddLocus(p, Variable(u"t"), SCReal(0.0), SCReal(1.0), true).lock();
    // The last three numbers are start 0, end 2 and 4 steps. The variable test expects the dialog
    // to open with these values, so changing them here changes what it must show.
    vxItemShared envelope = doc->AddTrace(Variable(u"t"), SCReal(0.0), SCReal(2.0), SCReal(4.0), {p}, false).lock();

    CurveFigure()
    {
        // Loci over s and flat make them the engine's variables too.
        doc->AddLocus(q, Variable(u"s"), SCReal(1.0), SCReal(5.0), true);
        // The locus itself gets the ordinary domain 0 to 1. It is the variable's own range that
        // SetRange below turns into 3 to 3, so a test that finds no range for flat is looking at
        // the variable and not at this locus.
        doc->AddLocus(q, Variable(u"flat"), SCReal(0.0), SCReal(1.0), true);
        // The three ranges go into the history as one committed step, so a new figure already has
        // undo steps behind it. Tests therefore compare step counts with a count taken beforehand,
        // not with zero.
        vxDocUndo step(doc, "Set Ranges");
        SetRange(u"t", 0, 2);
        SetRange(u"s", 1, 5);
        SetRange(u"flat", 3, 3);
        step.Commit();
    }
    // Writes both ends as given, without comparing them, which is what lets flat have the same
    // minimum and maximum. The entry is bound by reference so that the assignments reach the
    // document's variable and not a local copy.
    void SetRange(const std::u16string& name, double low, double high)
    {
        vxVariable& v = doc->GetVariables().FindOrInsert(name);
        v.minimum = SCReal(low);
        v.maximum = SCReal(high);
    }
};

// A dialog built from its resource over the figure, never shown: its
// checks run as OK runs them.
template <class Dialog>
struct Loaded {
    // A null item loads the dialog for a new curve, a given one for editing that curve. The result
    // of Init is kept in ok for the test to assert, because gtest's ASSERT macros return from the
    // enclosing function and cannot be used in a constructor.
    explicit Loaded(vxDoc* doc, const vxItemShared& item = nullptr) : dialog(doc) { ok = dialog.Init(item); }
    Dialog dialog;
    bool ok = false;
};

// The start of the figure's envelope, or of its first locus (undo brings
// back new items: they are looked up each time).
double TypedStart(vxDoc& doc, bool envelope)
{
    // The first match in drawing order wins. The figure also holds loci over s and flat, so for a
    // locus this relies on the one over t being met before them.
    for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items()) {
        if (const auto* e = dynamic_cast<const vxEnvelope*>(item.get()); e != nullptr && envelope) {
            SymScalar t;
            SCReal start, end, steps;
            e->GetTraceParameters(t, start, end, steps);
            return start.value;
        }
        if (const auto* l = dynamic_cast<const vxLocus*>(item.get()); l != nullptr && !envelope)
            return l->GetDomainStart().value;
    }
    // No case types or expects this value, so a curve that is gone from the figure fails the
    // comparison instead of passing as a start of 0.
    return -99;
}

}  // namespace

TEST(IsNearlyZeroInDialogs, AFlatVariableHasNoRange)
{
    CurveFigure f;
    vxLocusDomainDialog dialog(f.doc);
    // The marker text shows whether a refused variable touches the outputs: after the call for
    // flat, start must still read as it does here, while the call for s has to overwrite both.
    std::u16string start = u"kept", end = u"kept";
    EXPECT_FALSE(dialog.GetVariableRange(u"flat", &start, &end));
    EXPECT_EQ(start, u"kept");
    EXPECT_TRUE(dialog.GetVariableRange(u"s", &start, &end));
    EXPECT_EQ(start, u"1");
    EXPECT_EQ(end, u"5");
    EXPECT_FALSE(dialog.GetVariableRange(u"nothing", &start, &end));
}

// The typed domain of a new locus: each pair refused with its message (or
// accepted), clicked through OK as a user does.
TEST(LocusDialog, TypedDomainsAreCheckedWhenOkIsClicked)
{
    CurveFigure f;
    // The pair 1 and 1 is the edge of the order rule: equal ends are refused. In the second row
    // both texts are bad but one message is expected, for the start, so the start is judged first.
    // In the third, t is a variable's name and still no number. The last row is accepted, with 2e1
    // read as 20.
    const struct {
        const char* start;
        const char* end;
        const char* caption;  // empty: accepted
        const char* message;
        const char* focused;
    } cases[] = {
        {"1", "1", "Error in <Start> and <End>", "<Start> must be less than <End>", "EDIT_LOCUS_END_VALUE"},
        {"x", "also bad", "Error in <Start>", "Please enter a valid number for <Start>", "EDIT_LOCUS_START_VALUE"},
        {"0", "t", "Error in <End>", "Please enter a valid number for <End>", "EDIT_LOCUS_END_VALUE"},
        {"-1.5", "2e1", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
        // The recorder has to exist before the dialog runs, or a refusal's message box would not
        // be answered. A fresh one for each case starts with an empty list, so the count of one
        // below belongs to this case.
        MessageBoxes boxes;
        User user;
        wxString focused;
        bool stillOpen = false;
        // These steps are handed over here but act once RunForNew below shows the dialog modally.
        // They capture locals by reference, so those locals are declared first and outlive the
        // run.
        DriveModal<vxLocusDomainDialog> drive({
            [&](vxLocusDomainDialog& d) { user.Type(TextOf(d, "EDIT_LOCUS_START_VALUE"), c.start); },
            [&](vxLocusDomainDialog& d) { user.Type(TextOf(d, "EDIT_LOCUS_END_VALUE"), c.end); },
            [&](vxLocusDomainDialog& d) { user.Click(ButtonOf(d, wxID_OK)); },
            [&](vxLocusDomainDialog& d) {
                // Read before EndModal below, which ends the modal state this flag is meant to
                // report.
                stillOpen = d.IsModal();
                wxWindow* now = wxWindow::FindFocus();
                for (const char* name : {"EDIT_LOCUS_START_VALUE", "EDIT_LOCUS_END_VALUE"})
                    if (now != nullptr && now == TextOf(d, name))
                        focused = name;
                // A refused entry leaves the dialog modal, and RunForNew would not return until
                // something closed it. Cancel ends it without accepting the entry, so accepted
                // stays false.
                if (d.IsModal())
                    d.EndModal(wxID_CANCEL);
            },
        });
        SymScalar variable;
        SCReal start, end;
        const bool accepted = vxLocusDomainDialog(f.doc).RunForNew(&variable, &start, &end);
        if (*c.caption == 0) {
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_DOUBLE_EQ(start.value, std::strtod(c.start, nullptr));
            EXPECT_DOUBLE_EQ(end.value, std::strtod(c.end, nullptr));
            // No step chose a variable, so the dialog must supply one by itself.
            EXPECT_FALSE(variable.IsNull());
            continue;
        }
        // Checked after the accepted case has left the loop body: there the click on OK closes the
        // dialog, and the last step may have no dialog left to run on.
        EXPECT_TRUE(drive.Done());
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(stillOpen) << "a refused entry keeps the dialog open";
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, c.caption);
        EXPECT_EQ(boxes.shown[0].message, c.message);
        EXPECT_EQ(focused, c.focused);
    }
}

// The entry rules against a model of them: a number is a decimal with an
// optional exponent (blanks around allowed), or a quotient of two such; a
// value must be finite and the start below the end; anything else fails.
TEST(DomainDialog, GeneratedEntriesAreJudgedAsTheModelPredicts)
{
    CurveFigure f;
    // One dialog serves all the rounds below. That works because both boxes are overwritten in
    // each round, so no text is carried over from the round before.
    Loaded<vxLocusDomainDialog> loaded(f.doc);
    ASSERT_TRUE(loaded.ok);
    vxLocusDomainDialog& d = loaded.dialog;
    auto* startBox = TextOf(d, "EDIT_LOCUS_START_VALUE");
    auto* endBox = TextOf(d, "EDIT_LOCUS_END_VALUE");

    // regex_match must consume the whole text, so 2x, 1..2 and 1e are no numbers although they
    // begin like one. The second alternative admits .5, which has no digit before the point.
    const std::regex decimal(R"(\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*)");
    // Takes unsigned whole numbers on both sides, which covers the quotients among the pieces:
    // 1/0, 1/4, 9/3 and 3/2.
    const std::regex quotient(R"(\s*(\d+)\s*/\s*(\d+)\s*)");
    // The model: the value of a text, or none when it is no number.
    auto model = [&](const std::string& text) -> std::optional<double> {
        std::smatch m;
        // strtod turns 1e400 into infinity, which the finiteness rule then refuses; std::stod
        // would throw out_of_range instead. It also skips the leading blank of " 7 " and stops at
        // the trailing one.
        if (std::regex_match(text, decimal))
            return std::strtod(text.c_str(), nullptr);
        // The division is done in doubles, so 1/0 gives infinity and not an error: a number by its
        // form, refused later for its value.
        if (std::regex_match(text, m, quotient))
            return std::stod(m[1]) / std::stod(m[2]);
        return std::nullopt;
    };
    // The fixed seed repeats the same pairs from run to run with a given standard library. The
    // distribution's mapping is left to the library, so another one may draw different pairs, and
    // the counters at the end check that the rules were still met.
    std::mt19937 rng(118);
    const std::vector<std::string> pieces = {"0",   "1",    "2.5", "-3",  "1e3", "4E-2", " 7 ", "1/0",
                                             "1/4", "9/3",  "1e400", "-1e400", "abc", "", " ",  "2x",
                                             "1..2", ".5",  "+6",  "1e",  "t",   "3/2"};
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    int refusedStart = 0, refusedEnd = 0, refusedValues = 0, refusedOrder = 0, accepted = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string a = pieces[pick(rng)], b = pieces[pick(rng)];
        SCOPED_TRACE("'" + a + "' .. '" + b + "'");
        // ChangeValue sends no text event, unlike SetValue, so the check below is what judges the
        // entry.
        startBox->ChangeValue(wxString::FromUTF8(a));
        endBox->ChangeValue(wxString::FromUTF8(b));
        MessageBoxes boxes;
        SCReal start, end;
        const bool ok = d.ValidateDomain(&start, &end, true);
        const auto va = model(a), vb = model(b);
        std::string expected;
        // The order of the branches is part of the rule, since one message is expected per
        // refusal. With abc and t both are bad and the start is named; with -1e400 and 1 the order
        // is right, yet the infinite start is refused first. The comma keeps text and counter in
        // one statement, so the branches need no braces.
        if (!va)
            expected = "Please enter a valid number for <Start>", ++refusedStart;
        else if (!vb)
            expected = "Please enter a valid number for <End>", ++refusedEnd;
        else if (!std::isfinite(*va) || !std::isfinite(*vb))
            expected = "<Start> and <End> must be valid values.", ++refusedValues;
        else if (!(*va < *vb))
            expected = "<Start> must be less than <End>", ++refusedOrder;
        else
            ++accepted;
        if (expected.empty()) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(boxes.shown.empty());
            // The tolerance is relative: 1e-9 for 1e3, and nothing at all for 0, which must come
            // back exactly.
            EXPECT_NEAR(start.value, *va, 1e-12 * std::fabs(*va));
            EXPECT_NEAR(end.value, *vb, 1e-12 * std::fabs(*vb));
        } else {
            EXPECT_FALSE(ok);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, expected);
        }
    }
    // Every rule was met.
    EXPECT_GT(refusedStart, 0);
    EXPECT_GT(refusedEnd, 0);
    EXPECT_GT(refusedValues, 0);
    EXPECT_GT(refusedOrder, 0);
    EXPECT_GT(accepted, 0);
}

TEST(EnvelopeDialog, StepCountsMustBeWholeNumbersFromOneTo200)
{
    CurveFigure f;
    Loaded<vxEnvelopeDomainDialog> loaded(f.doc);
    ASSERT_TRUE(loaded.ok);
    auto* steps = TextOf(loaded.dialog, "EDIT_ENVELOPE_STEP_COUNT");
    // 0 and 201 lie just outside the range, 1 and 200 on its ends. 2.5 is inside but not whole.
    // 400/2 is accepted because the quotient counts as 200, although 400 alone would be too large.
    // Start and end stay as loaded, so the step count decides the result.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"0", false}, {"201", false}, {"2.5", false}, {"-1", false}, {"n", false},
                 {"1", true},  {"200", true},  {"50", true},   {"400/2", true}};
    for (const auto& c : cases) {
        steps->ChangeValue(c.text);
        MessageBoxes boxes;
        SCReal start, end, count;
        SymScalar variable;
        EXPECT_EQ(loaded.dialog.GetParameters(&start, &end, &count, &variable, true), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_TRUE(boxes.shown.empty()) << c.text;
            EXPECT_DOUBLE_EQ(count.value, std::strtod(c.text, nullptr) / (c.text[3] == '/' ? 2 : 1)) << c.text;
        } else {
            // ASSERT and not EXPECT, because the next lines index the first box.
            ASSERT_EQ(boxes.shown.size(), 1u) << c.text;
            EXPECT_EQ(boxes.shown[0].caption, "Error in <Step Count>");
            EXPECT_EQ(boxes.shown[0].message, "<Step Count> must be an integer value between 1 and 200.");
        }
    }
}

TEST(CurveParameterDialogs, ChoosingAVariableTakesItsRangeUnlessItHasNone)
{
    CurveFigure f;
    Loaded<vxEnvelopeDomainDialog> loaded(f.doc, f.envelope);
    ASSERT_TRUE(loaded.ok);
    vxEnvelopeDomainDialog& d = loaded.dialog;
    auto* choice = dynamic_cast<wxChoice*>(d.FindWindow(wxXmlResource::GetXRCID("EDIT_ENVELOPE_PARAMETRIC_VARIABLE")));
    ASSERT_NE(choice, nullptr);
    auto* start = TextOf(d, "EDIT_ENVELOPE_START_VALUE");
    auto* end = TextOf(d, "EDIT_ENVELOPE_END_VALUE");
    auto* steps = TextOf(d, "EDIT_ENVELOPE_STEP_COUNT");
    // The envelope's own values first, its variable chosen.
    EXPECT_EQ(choice->GetStringSelection(), "t");
    // A zero is shown with a decimal, as 0.0, while the other whole numbers appear without one, as
    // 2 and 4.
    EXPECT_EQ(start->GetValue(), "0.0");
    EXPECT_EQ(end->GetValue(), "2");
    EXPECT_EQ(steps->GetValue(), "4");
    // Selecting a string from code sends no event in wxWidgets, so the dialog would not notice the
    // change. The event a user's choice would send is built and processed here by hand.
    auto choose = [&](const char* name) {
        choice->SetStringSelection(name);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        choice->ProcessWindowEvent(event);
    };
    choose("s");
    EXPECT_EQ(start->GetValue(), "1");
    EXPECT_EQ(end->GetValue(), "5");
    EXPECT_EQ(steps->GetValue(), "4") << "the envelope's own step count stays";
    // The boxes still hold the 1 and 5 taken from s, so they show whether flat wrote anything.
    choose("flat");
    EXPECT_EQ(start->GetValue(), "1") << "a variable without a range leaves the boxes";
    EXPECT_EQ(end->GetValue(), "5");
    choose("t");
    EXPECT_EQ(start->GetValue(), "0.0") << "back to the envelope's own range";
    EXPECT_EQ(end->GetValue(), "2");
}

// OK on an edit is one step with the operation's label, Cancel none; undo
// and redo give back the figures before and after.
TEST(CurveParameterDialogs, EditsAreOneUndoStepAndUnchangedOnesNone)
{
    const struct {
        const char* what;
        bool envelope;
        const char* start;  // null: nothing typed
        const char* label;
    } cases[] = {
        {"locus", false, "0.25", "Set Curve Parameters"},
        {"envelope", true, "0.5", "Set Trace Parameters"},
        {"envelope unchanged", true, nullptr, nullptr},
    };
    for (const bool ok : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ok ? " OK" : " Cancel"));
            CurveFigure f;
            // Starts from a cleared flag, so that IsModified below tells about the edit and not
            // about the building of the figure.
            f.doc->Modify(false);
            const std::string before = CanonicalDump(*f.doc);
            const int steps = StepCount(*f.doc);
            User user;
            const char* box = c.envelope ? "EDIT_ENVELOPE_START_VALUE" : "EDIT_LOCUS_START_VALUE";
            // The steps take the base class wxDialog, so one list serves both dialogs. Each branch
            // below copies it into the step type of its own dialog.
            std::vector<std::function<void(wxDialog&)>> actions;
            if (c.start != nullptr)
                actions.push_back([&](wxDialog& d) { user.Type(TextOf(d, box), c.start); });
            actions.push_back([&](wxDialog& d) { user.Click(ButtonOf(d, ok ? wxID_OK : wxID_CANCEL)); });
            bool applied = false;
            if (c.envelope) {
                std::vector<DriveModal<vxEnvelopeDomainDialog>::Step> s(actions.begin(), actions.end());
                DriveModal<vxEnvelopeDomainDialog> drive(s);
                applied = vxEnvelopeDomainDialog(f.doc).EditExisting(f.envelope);
            } else {
                std::vector<DriveModal<vxLocusDomainDialog>::Step> s(actions.begin(), actions.end());
                DriveModal<vxLocusDomainDialog> drive(s);
                applied = vxLocusDomainDialog(f.doc).EditExisting(f.locus);
            }
            // The result tells that OK was pressed, not that something changed: the unchanged
            // envelope returns true on OK and still adds no step.
            EXPECT_EQ(applied, ok);
            if (!ok || c.label == nullptr) {
                EXPECT_EQ(StepCount(*f.doc), steps);
                EXPECT_FALSE(f.doc->IsModified());
                EXPECT_EQ(CanonicalDump(*f.doc), before);
                continue;
            }
            ASSERT_EQ(StepCount(*f.doc), steps + 1);
            EXPECT_EQ(LastStep(*f.doc), c.label);
            EXPECT_TRUE(f.doc->IsModified());
            // The figure's dump and the curve's typed start (the dump
            // does not show an envelope's range).
            const std::string after = CanonicalDump(*f.doc);
            EXPECT_DOUBLE_EQ(TypedStart(*f.doc, c.envelope), std::strtod(c.start, nullptr));
            ASSERT_TRUE(HistoryOf(*f.doc).Undo());
            EXPECT_EQ(CanonicalDump(*f.doc), before);
            // Both curves were built with a start of 0.0, so one expected value fits either.
            EXPECT_DOUBLE_EQ(TypedStart(*f.doc, c.envelope), 0.0);
            ASSERT_TRUE(HistoryOf(*f.doc).Redo());
            EXPECT_EQ(CanonicalDump(*f.doc), after);
            EXPECT_DOUBLE_EQ(TypedStart(*f.doc, c.envelope), std::strtod(c.start, nullptr));
        }
}

TEST(CurveParameterDialogs, TheVariableUsedIsRememberedInTheSettingsStore)
{
    CurveFigure f;
    wxConfigBase* store = GetSettingsStore(true);
    ASSERT_NE(store, nullptr);
    User user;
    DriveModal<vxLocusDomainDialog> drive({[&](vxLocusDomainDialog& d) {
        auto* choice = dynamic_cast<wxChoice*>(d.FindWindow(wxXmlResource::GetXRCID("EDIT_LOCUS_PARAMETRIC_VARIABLE")));
        choice->SetStringSelection("s");
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        // Processing the event inside the step fills in the range of s before OK is clicked.
        // Nothing is typed, so the 1 and 5 expected below can come from the variable alone.
        choice->ProcessWindowEvent(event);
        SaveDialogPicture(d, "locus_dialog");
        user.Click(ButtonOf(d, wxID_OK));
    }});
    SymScalar variable;
    SCReal start, end;
    ASSERT_TRUE(vxLocusDomainDialog(f.doc).RunForNew(&variable, &start, &end));
    EXPECT_EQ(variable.ToLinearText(15), u"s");
    EXPECT_DOUBLE_EQ(start.value, 1.0);
    EXPECT_DOUBLE_EQ(end.value, 5.0);
    EXPECT_EQ(store->Read("/Settings/LocusEdit.DefaultLocusVariable", wxString()), "s");
    EXPECT_EQ(vxLocusDomainDialog::GetDefaultVariable(), u"s");
    // The next new locus starts from it.
    Loaded<vxLocusDomainDialog> next(f.doc);
    ASSERT_TRUE(next.ok);
    auto* choice = dynamic_cast<wxChoice*>(next.dialog.FindWindow(wxXmlResource::GetXRCID("EDIT_LOCUS_PARAMETRIC_VARIABLE")));
    EXPECT_EQ(choice->GetStringSelection(), "s");
}
