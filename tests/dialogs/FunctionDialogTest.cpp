// The function dialog as a user meets it: the defaults of each type, typed
// equations and domains, the edit of an existing graph, and a graph made
// from the dialog evaluated against the formula computed here in doubles.
#include <cmath>

#include <wx/choice.h>
#include <wx/stattext.h>

#include "DialogTestSupport.h"
#include "dialogs/vxFunctionDomainDialog.h"
#include "items/UndoHarness.h"
#include "items/vxFunction.h"
#include "toolkit/WxText.h"

namespace {

// The result is null when the control is missing or is not a wxChoice.
wxChoice* TypeChoice(wxWindow& d) { return dynamic_cast<wxChoice*>(d.FindWindow(wxXmlResource::GetXRCID("EDIT_FUNCTION_TYPE"))); }

// The text for a missing label differs from an empty one, so the test that expects an empty second
// label fails if the label is not there at all.
wxString Label(wxWindow& d, const char* name)
{
    auto* label = dynamic_cast<wxStaticText*>(d.FindWindow(wxXmlResource::GetXRCID(name)));
    return label != nullptr ? label->GetLabel() : wxString("(none)");
}

// The index is the type: 0 Cartesian, 1 polar, 2 parametric. SetSelection sends no event by
// itself, so the one a user's choice would cause is made here, carrying the index, to let the
// dialog load the defaults of the type.
void ChooseType(wxWindow& d, int type)
{
    wxChoice* choice = TypeChoice(d);
    choice->SetSelection(type);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(type);
    choice->ProcessWindowEvent(event);
}

// Holds copies of the texts, so they can be compared after the dialog is gone.
struct Fields {
    wxString first, second, start, end, firstLabel, secondLabel;
    bool secondEnabled;
};

Fields Read(wxWindow& d)
{
    // The values fill the members by position. The strings share one type, so swapping two of them
    // here or in the struct would still compile and mix up the fields.
    return {TextOf(d, "EDIT_FUNCTION_EQ1")->GetValue(),  TextOf(d, "EDIT_FUNCTION_EQ2")->GetValue(),
            TextOf(d, "EDIT_FUNCTION_START")->GetValue(), TextOf(d, "EDIT_FUNCTION_END")->GetValue(),
            Label(d, "EDIT_FUNCTION_EQ1_NAME"),         Label(d, "EDIT_FUNCTION_EQ2_NAME"),
            TextOf(d, "EDIT_FUNCTION_EQ2")->IsEnabled()};
}

// The graph of y = X^2 with its function equation, as the function tool
// makes it.
vxItemShared AddGraphWithEquation(vxDoc& doc)
{
    vxDoc::FunctionRecord record;
    record.first = record.third = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
    // The square is built as X times X for the curve, while the equation added below is parsed
    // from the text X^2. The two have to describe the same function.
    record.second = SymMultiply(record.first, record.first);
    const vxItemShared graph = doc.AddFunction(record).lock();
    vxValue typed = vxValue::ConstructFromText(u"X^2", 0);
    // Either failure gives null, so one check of the result in the test covers the graph and its
    // equation.
    if (!graph || !doc.AddFunctionEquationConstraint(graph, typed, 0).lock())
        return nullptr;
    return graph;
}

}  // namespace

TEST(FunctionDialog, EachTypeShowsItsDefaultsWithTheEnginesNextNames)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    Fields cartesian{}, parametric{}, polar{}, back{};
    User user;
    DriveModal<vxFunctionDomainDialog> drive({
        [&](vxFunctionDomainDialog& d) {
            cartesian = Read(d);
            SaveDialogPicture(d, "function_dialog");
            ChooseType(d, 2);
            parametric = Read(d);
            ChooseType(d, 1);
            polar = Read(d);
            // Going back to type 0 last, after types that filled the fields, shows that the second
            // equation is emptied and disabled again and not merely blank from the start.
            ChooseType(d, 0);
            back = Read(d);
        },
        [&](vxFunctionDomainDialog& d) { user.Type(TextOf(d, "EDIT_FUNCTION_EQ1"), "Y=sin(X)"); },
        [&](vxFunctionDomainDialog& d) { user.Click(ButtonOf(d, wxID_OK)); },
    });
    int type = -1;
    SymScalar f, g;
    // The 7.0 is a marker: with the domain left empty the dialog must not write the ends, and both
    // still read 7.0 afterwards.
    SCReal start(7.0), end(7.0);
    ASSERT_TRUE(vxFunctionDomainDialog(doc).RunForNewFunction(&type, &f, &g, &start, &end));
    EXPECT_EQ(cartesian.first, "a*X^2+b");
    EXPECT_EQ(cartesian.firstLabel, "Y=");
    EXPECT_EQ(cartesian.start, "");
    EXPECT_EQ(cartesian.end, "");
    EXPECT_FALSE(cartesian.secondEnabled);
    EXPECT_EQ(cartesian.second, "");
    EXPECT_EQ(parametric.first, "a*T^2");
    EXPECT_EQ(parametric.second, "T+b");
    EXPECT_EQ(parametric.firstLabel, "X=");
    EXPECT_EQ(parametric.secondLabel, "Y=");
    EXPECT_TRUE(parametric.secondEnabled);
    EXPECT_EQ(parametric.start, "-2");
    EXPECT_EQ(parametric.end, "2");
    EXPECT_EQ(polar.first, "a*T+b");
    EXPECT_EQ(polar.firstLabel, "r=");
    EXPECT_EQ(polar.start, "0");
    EXPECT_EQ(polar.end, "6.28");
    EXPECT_FALSE(back.secondEnabled);
    EXPECT_EQ(back.second, "") << "back to Cartesian empties the second equation";
    EXPECT_EQ(back.secondLabel, "");
    // Y=sin(X) is the equation's right-hand side; no domain leaves the ends.
    EXPECT_EQ(type, 0);
    EXPECT_EQ(f.ToLinearText(15), u"sin(X)");
    EXPECT_EQ(start.value, 7.0);
    EXPECT_EQ(end.value, 7.0);
}

TEST(FunctionDialog, BadEquationsAndDomainsKeepTheDialogOpenWithTheirMessage)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    // The first two rows leave the domain empty, so the equation is what gets refused. In the
    // third a start without an end is an error, although leaving both empty is accepted for this
    // type. The fourth has equal ends, which do not count as a domain.
    const struct {
        int type;
        const char* equation;
        const char* start;
        const char* end;
        const char* caption;
        const char* message;
    } cases[] = {
        {0, "2*(", "", "", "Error in equation", "Please enter a valid equation."},
        {0, "X+", "", "", "Error in equation", "Please enter a valid equation."},
        {0, "X^2", "1", "", "Error in <End>", "Please enter a valid number for <End>"},
        {1, "T", "3", "3", "Error in <Start> and <End>", "<Start> must be less than <End>"},
        {2, "T", "q", "1", "Error in <Start>", "Please enter a valid number for <Start>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equation);
        MessageBoxes boxes;
        bool stillOpen = false;
        DriveModal<vxFunctionDomainDialog> drive({[&](vxFunctionDomainDialog& d) {
            // The type comes first, because choosing it replaces the equation and the domain with
            // its defaults and would overwrite what the next lines enter.
            ChooseType(d, c.type);
            TextOf(d, "EDIT_FUNCTION_EQ1")->ChangeValue(c.equation);
            TextOf(d, "EDIT_FUNCTION_START")->ChangeValue(c.start);
            TextOf(d, "EDIT_FUNCTION_END")->ChangeValue(c.end);
            User().Click(ButtonOf(d, wxID_OK));
            stillOpen = d.IsModal();
            // A refused dialog stays modal, so it has to be closed here for RunForNewFunction to
            // return.
            if (stillOpen)
                d.EndModal(wxID_CANCEL);
        }});
        int type;
        SymScalar f, g;
        SCReal start, end;
        EXPECT_FALSE(vxFunctionDomainDialog(doc).RunForNewFunction(&type, &f, &g, &start, &end));
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, c.caption);
        EXPECT_EQ(boxes.shown[0].message, c.message);
    }
}

// The graph the dialog makes is the typed formula: its expression at 200
// points of the typed domain against the same formula in doubles.
TEST(FunctionDialog, AFunctionTypedInEvaluatesAsItsFormula)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    DriveModal<vxFunctionDomainDialog> drive({[&](vxFunctionDomainDialog& d) {
        TextOf(d, "EDIT_FUNCTION_EQ1")->ChangeValue("X^3/7-2*X+cos(X)*exp(-X/3)");
        TextOf(d, "EDIT_FUNCTION_START")->ChangeValue("-3");
        TextOf(d, "EDIT_FUNCTION_END")->ChangeValue("4.5");
        User().Click(ButtonOf(d, wxID_OK));
    }});
    int type = -1;
    SymScalar f, g;
    SCReal start, end;
    ASSERT_TRUE(vxFunctionDomainDialog(doc).RunForNewFunction(&type, &f, &g, &start, &end));
    EXPECT_EQ(type, 0);
    // Compared exactly, since -3 and 4.5 have exact representations as doubles.
    ASSERT_EQ(start.value, -3.0);
    ASSERT_EQ(end.value, 4.5);
    const SymScalar X = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
    // Ties the X inside the parsed formula to the instance that is passed to EvaluateAt below.
    f.UseVariableInstance(X);
    for (int i = 0; i < 200; ++i) {
        // Dividing by 199 puts samples on both ends: i = 0 gives -3 and i = 199 gives -3 + 7.5 =
        // 4.5.
        const double x = -3.0 + 7.5 * i / 199.0;
        const double expected = x * x * x / 7 - 2 * x + std::cos(x) * std::exp(-x / 3);
        EXPECT_NEAR(f.EvaluateAt(X, SCReal(x)).value, expected, 1e-12) << "at " << x;
    }
}

TEST(FunctionDialog, EditingAGraphKeepsItsTypeAndIsOneUndoStep)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    const vxItemShared graph = AddGraphWithEquation(*doc);
    ASSERT_TRUE(graph);
    // Cancel runs before OK on the same graph, so both passes find the square in the field. The
    // other way round, the second pass would open with 3*X+1.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const std::string before = CanonicalDump(*doc);
        const int steps = StepCount(*doc);
        // Starts as true, so the check below fails if the step did not run.
        bool typeEnabled = true;
        wxString shown;
        DriveModal<vxFunctionDomainDialog> drive({[&](vxFunctionDomainDialog& d) {
            typeEnabled = TypeChoice(d)->IsEnabled();
            shown = TextOf(d, "EDIT_FUNCTION_EQ1")->GetValue();
            TextOf(d, "EDIT_FUNCTION_EQ1")->ChangeValue("3*X+1");
            User().Click(ButtonOf(d, ok ? wxID_OK : wxID_CANCEL));
        }});
        bool applied = false;
        EXPECT_EQ(vxFunctionDomainDialog(doc).EditExistingFunction(graph, &applied), ok);
        EXPECT_FALSE(typeEnabled);
        EXPECT_EQ(shown, "(X)^(2)");
        if (!ok) {
            EXPECT_EQ(StepCount(*doc), steps);
            EXPECT_EQ(CanonicalDump(*doc), before);
            continue;
        }
        EXPECT_TRUE(applied);
        ASSERT_EQ(StepCount(*doc), steps + 1);
        EXPECT_EQ(LastStep(*doc), "Edit Function");
        SymScalar y;
        // Read from the item before undo and redo run, because these may put new items in the
        // figure in place of the one held here.
        ASSERT_TRUE(dynamic_cast<vxFunction&>(*graph).GetYExpression(y));
        const SymScalar X = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
        y.UseVariableInstance(X);
        // The new formula gives 3*2+1 = 7 at 2, where the old square would give 4.
        EXPECT_NEAR(y.EvaluateAt(X, SCReal(2.0)).value, 7.0, 1e-12);
        const std::string after = CanonicalDump(*doc);
        ASSERT_TRUE(HistoryOf(*doc).Undo());
        EXPECT_EQ(CanonicalDump(*doc), before);
        ASSERT_TRUE(HistoryOf(*doc).Redo());
        EXPECT_EQ(CanonicalDump(*doc), after);
    }
}

TEST(FunctionDialog, ATransformedCurveKeepsItsEquationsWhateverTheFieldsHold)
{
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    const vxItemShared graph = AddParabolaGraph(*doc, 1, 0);
    ASSERT_TRUE(graph);
    // Marks the curve as transformed before the dialog opens; the disabled fields and the accepted
    // OK below depend on it.
    dynamic_cast<vxFunction&>(*graph).SetTransform(true);
    // Both start as true, so the checks for disabled fields cannot pass unless the step has read
    // them.
    bool firstEnabled = true, secondEnabled = true;
    DriveModal<vxFunctionDomainDialog> drive({[&](vxFunctionDomainDialog& d) {
        firstEnabled = TextOf(d, "EDIT_FUNCTION_EQ1")->IsEnabled();
        secondEnabled = TextOf(d, "EDIT_FUNCTION_EQ2")->IsEnabled();
        User().Click(ButtonOf(d, wxID_OK));
    }});
    MessageBoxes boxes;
    bool applied = false;
    EXPECT_TRUE(vxFunctionDomainDialog(doc).EditExistingFunction(graph, &applied));
    EXPECT_FALSE(firstEnabled);
    EXPECT_FALSE(secondEnabled);
    EXPECT_TRUE(boxes.shown.empty()) << "empty fields of a transformed curve are no error";
}
