// The spring-damper-actuator dialog: what its grid shows of a record, the
// record it gives back after OK, the refusal of texts that do not parse,
// and the view's edit through it as one undo step.
#include <wx/propgrid/propgrid.h>

#include "DialogTestSupport.h"
#include "dialogs/vxSpringDamperActuatorDialog.h"
#include "items/UndoHarness.h"
#include "items/vxSpringDamperActuator.h"
#include "symbolic/parser/AlgebraParser.h"
#include "toolkit/WxText.h"

namespace {

// The fields are built in the order they are declared, and each leans on an earlier one: the
// harness makes the document, and the document gives the view and the two points. Moving a field
// up would use one that is not yet built. The points lie 3 apart on the x axis and serve as the
// ends of the spring that the undo test adds.
struct SpringFigure {
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);
    vxItemShared p = doc->AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
    vxItemShared q = doc->AddPointAtPosition(s_point(3, 0), SCReal(0.0)).lock();

    // The spring's expressions, the other parts' empty.
    vxSpringDamperActuatorParameters SpringOnly()
    {
        vxSpringDamperActuatorParameters record;
        record.InitSpring(doc->GetFigureEngine(), true);
        // The cast gives the null pointer the type RValue*, so the constructor taking that pointer
        // is the one chosen. The one empty expression then fills the damper's single slot and all
        // three of the actuator's.
        const SymScalar empty(static_cast<RValue*>(nullptr));
        record.SetDamper(empty, false);
        record.SetActuator(empty, empty, empty, false);
        return record;
    }
};

wxString Text(wxPropertyGrid* grid, const char* name) { return grid->GetPropertyValueAsString(name); }

}  // namespace

TEST(SpringDamperActuatorDialog, AbsentPartsShowDisabledAndOkKeepsThePresence)
{
    SpringFigure f;
    // Kept unchanged through the test: the grid is compared with it before OK, and the returned
    // record after.
    const vxSpringDamperActuatorParameters record = f.SpringOnly();
    vxSpringDamperActuatorDialog dialog(nullptr, record, "Spring-Damper-Actuator Parameters");
    wxPropertyGrid* grid = dialog.GetGrid();
    EXPECT_TRUE(grid->GetPropertyValueAsBool("SPRING_ENABLED"));
    EXPECT_FALSE(grid->GetPropertyValueAsBool("DAMPER_ENABLED"));
    EXPECT_FALSE(grid->GetPropertyValueAsBool("ACTUATOR_ENABLED"));
    // The expected text is made with the same ToLinearText(15) that the returned record is
    // compared by, so the test holds for whatever expressions InitSpring chooses and needs no
    // literal.
    EXPECT_EQ(Text(grid, "SPRING_LENGTH"), wxString(ToWxString(record.springLength.ToLinearText(15))));
    EXPECT_EQ(Text(grid, "SPRING_CONSTANT"), wxString(ToWxString(record.springConstant.ToLinearText(15))));
    for (const char* name : {"DAMPER_DAMPING", "ACTUATOR_FORCE", "ACTUATOR_DISTANCE", "ACTUATOR_VELOCITY"})
        EXPECT_EQ(Text(grid, name), "") << name;
    // The labels a user reads.
    EXPECT_EQ(grid->GetPropertyByName("SPRING_LENGTH")->GetLabel(), "Natural Length");
    EXPECT_EQ(grid->GetPropertyByName("ACTUATOR_FORCE")->GetLabel(), "Actuator Force");

    User user;
    // The step has to be handed over before ShowModal, which does not return until the dialog
    // ends. It is the click on OK inside the step that ends it.
    DriveModal<vxSpringDamperActuatorDialog> drive({[&](vxSpringDamperActuatorDialog& d) {
        SaveDialogPicture(d, "spring_damper_actuator_dialog");
        user.Click(ButtonOf(d, wxID_OK));
    }});
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    vxSpringDamperActuatorParameters back;
    dialog.GetParameters(back);
    EXPECT_TRUE(back.springPresent);
    EXPECT_FALSE(back.damperPresent);
    EXPECT_FALSE(back.actuatorPresent);
    EXPECT_EQ(back.springLength.ToLinearText(15), record.springLength.ToLinearText(15));
    EXPECT_EQ(back.springConstant.ToLinearText(15), record.springConstant.ToLinearText(15));
    // A default-constructed record supplies the expected value of a part that is off, so the test
    // need not know what that value looks like as text.
    const vxSpringDamperActuatorParameters absent;
    EXPECT_EQ(back.damperCoefficient.ToLinearText(15), absent.damperCoefficient.ToLinearText(15));
}

TEST(SpringDamperActuatorDialog, WhatIsEnabledDecidesWhatComesBack)
{
    SpringFigure f;
    // The flags go into the three ENABLED rows and are also the presence expected back. The force
    // text is typed in but not compared.
    const struct {
        const char* what;
        bool spring, damper, actuator;
        const char* length;
        const char* force;
    } cases[] = {
        {"spring switched off with its texts filled", false, false, false, "7", ""},
        {"damper and actuator on, actuator texts empty", true, true, true, "2*k+1", ""},
        {"all on", true, true, true, "L", "F*2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case starts again from the spring-only record, so switches and
        // texts of one case cannot leak into the next.
        vxSpringDamperActuatorDialog dialog(nullptr, f.SpringOnly(), "Parameters");
        wxPropertyGrid* grid = dialog.GetGrid();
        grid->ChangePropertyValue("SPRING_ENABLED", c.spring);
        grid->ChangePropertyValue("DAMPER_ENABLED", c.damper);
        grid->ChangePropertyValue("ACTUATOR_ENABLED", c.actuator);
        // The text is set whether or not the spring is on. In the first case "7" is typed while
        // the spring is off, and the length that comes back must be the default record's, not 7.
        grid->ChangePropertyValue("SPRING_LENGTH", wxString(c.length));
        grid->ChangePropertyValue("DAMPER_DAMPING", wxString("d"));
        grid->ChangePropertyValue("ACTUATOR_FORCE", wxString(c.force));
        vxSpringDamperActuatorParameters back;
        // The dialog is not shown in this test. GetParameters reads the grid as it stands, without
        // the check that a click on OK makes.
        dialog.GetParameters(back);
        EXPECT_EQ(back.springPresent, c.spring);
        EXPECT_EQ(back.damperPresent, c.damper);
        EXPECT_EQ(back.actuatorPresent, c.actuator);
        const vxSpringDamperActuatorParameters absent;
        if (!c.spring) {
            EXPECT_EQ(back.springLength.ToLinearText(15), absent.springLength.ToLinearText(15));
            EXPECT_EQ(back.springConstant.ToLinearText(15), absent.springConstant.ToLinearText(15));
        } else {
            // The expected value goes through the parser as well, since "2*k+1" may be written
            // differently once it has been parsed and turned back into linear text.
            EXPECT_EQ(back.springLength.ToLinearText(15), AlgebraParser().Parse(ToU16String(c.length), false).AsSymScalar().ToLinearText(15));
        }
        // No case types a distance, so that row still has the empty text of the spring-only
        // record, even where everything is on and the force is "F*2".
        if (c.actuator) {
            // An empty text is what the parser makes of it.
            const SymScalar empty = AlgebraParser().Parse(u"", false).AsSymScalar();
            EXPECT_EQ(back.actuatorDistance.ToLinearText(15), empty.ToLinearText(15));
        }
    }
}

// A typed text that does not parse is refused on OK with the field named,
// and the dialog stays open; an empty one is no error.
TEST(SpringDamperActuatorDialog, OkRefusesTextsThatDoNotParse)
{
    SpringFigure f;
    const struct {
        const char* property;
        const char* text;
        const char* caption;  // empty: accepted
    } cases[] = {
        {"SPRING_LENGTH", "2*(", "Error in Natural Length"},
        {"SPRING_CONSTANT", "3+*4", "Error in Spring Constant"},
        {"DAMPER_DAMPING", ")", "Error in Damping Coefficient"},
        {"ACTUATOR_VELOCITY", "v$", "Error in Velocity"},
        {"ACTUATOR_FORCE", "", ""},
        {"SPRING_LENGTH", "L+1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " '" + c.text + "'");
        vxSpringDamperActuatorParameters record;
        record.InitAll(f.doc->GetFigureEngine());
        // With all three parts on, the row each case changes belongs to an enabled part. The other
        // rows keep what InitAll gave them, so a refusal can be put down to the one text typed.
        record.springPresent = record.damperPresent = record.actuatorPresent = true;
        vxSpringDamperActuatorDialog dialog(nullptr, record, "Parameters");
        dialog.GetGrid()->ChangePropertyValue(c.property, wxString(c.text));
        // Has to be in place before ShowModal, because a refusal is reported while the dialog is
        // still up.
        MessageBoxes boxes;
        bool stillOpen = false;
        User user;
        DriveModal<vxSpringDamperActuatorDialog> drive({[&](vxSpringDamperActuatorDialog& d) {
            user.Click(ButtonOf(d, wxID_OK));
            // Read directly after the click. After a refusal OK has not ended the dialog, so the
            // step must do so itself, or ShowModal would never return.
            stillOpen = d.IsModal();
            if (stillOpen)
                d.EndModal(wxID_CANCEL);
        }});
        const int answer = dialog.ShowModal();
        if (*c.caption == 0) {
            EXPECT_EQ(answer, wxID_OK);
            EXPECT_TRUE(boxes.shown.empty());
            continue;
        }
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(answer, wxID_CANCEL);
        // Must stop the test on failure, as the next line reads the first entry.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, c.caption);
        // A refusal also leaves the offending row selected in the grid.
        EXPECT_EQ(dialog.GetGrid()->GetSelection(), dialog.GetGrid()->GetPropertyByName(c.property));
    }
}

// The view's edit of a spring through the real dialog: OK is one step with
// the operation's label, Cancel none; undo and redo give back the figures.
TEST(SpringDamperActuatorDialog, TheViewsEditIsOneUndoStep)
{
    SpringFigure f;
    const vxItemShared spring = f.doc->AddSpringDamperActuator(f.p, f.q, f.SpringOnly()).lock();
    ASSERT_TRUE(spring);
    // Cancel goes first because it leaves the figure as it was, so the OK round starts from the
    // same spring.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        SelectOnly(*f.doc, {spring});
        const std::string before = CanonicalDump(*f.doc);
        const int steps = StepCount(*f.doc);
        User user;
        DriveModal<vxSpringDamperActuatorDialog> drive({[&](vxSpringDamperActuatorDialog& d) {
            // Both rounds make the same edits, so the Cancel round shows that real changes are
            // dropped and not merely that nothing was typed.
            d.GetGrid()->ChangePropertyValue("SPRING_CONSTANT", wxString("5"));
            d.GetGrid()->ChangePropertyValue("DAMPER_ENABLED", true);
            user.Click(ButtonOf(d, ok ? wxID_OK : wxID_CANCEL));
        }});
        wxCommandEvent event = Command("EDIT_CURVE_DOMAIN");
        f.view->ProcessEvent(event);
        // ProcessEvent runs the command to its end, modal dialog included. If the command had
        // opened no dialog, the step would not have run and this would fail.
        EXPECT_TRUE(drive.Done());
        if (!ok) {
            EXPECT_EQ(StepCount(*f.doc), steps);
            EXPECT_EQ(CanonicalDump(*f.doc), before);
            continue;
        }
        // Must hold before Undo is called: without a step of its own for the edit, Undo would take
        // back something earlier, such as the adding of the spring.
        ASSERT_EQ(StepCount(*f.doc), steps + 1);
        EXPECT_EQ(LastStep(*f.doc), "Set Spring-Damper-Actuator Values");
        const std::string after = CanonicalDump(*f.doc);
        EXPECT_NE(after, before);
        ASSERT_TRUE(HistoryOf(*f.doc).Undo());
        EXPECT_EQ(CanonicalDump(*f.doc), before);
        ASSERT_TRUE(HistoryOf(*f.doc).Redo());
        EXPECT_EQ(CanonicalDump(*f.doc), after);
    }
}
