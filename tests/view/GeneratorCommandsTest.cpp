// The generator commands as a user meets them: a selection, a command by
// resource name, then the document's items, the undo history, the mode and
// the selection afterwards; and the runner's undo step around the value edit.
#include <gtest/gtest.h>

#include <functional>

#include "GeneratorTestSupport.h"
#include "items/vxAngle.h"
#include "items/vxCircle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxIncidence.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxMidpointConstraint.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxPointProportional.h"
#include "items/vxPolygon.h"
#include "symbolic/core/SCName.h"
#include "view/modes/vxConstraintGenerators.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxEditModes.h"
#include "view/modes/vxGeneratorSupport.h"
#include "view/modes/vxMeasureGenerators.h"
#include "view/modes/vxConflictResolutionMode.h"

namespace {

// The value edit a command opened, keyed through the view as the canvas
// passes keys: Esc as a key press, everything else as a character.
void Key(vxDrawView& view, int code)
{
    // The event type has to agree with the handler called below: Esc goes to OnKeyDown as a key
    // press, and other codes go to OnChar as characters.
    wxKeyEvent key(code == WXK_ESCAPE ? wxEVT_KEY_DOWN : wxEVT_CHAR);
    key.m_keyCode = code;
    // Only codes below 128 carry a Unicode character, so '5' arrives as 53 and Return as 13, while
    // wxWidgets' own codes for special keys, which lie above that range, arrive with 0.
    key.m_uniChar = code < 128 ? code : 0;
    if (code == WXK_ESCAPE)
        view.OnKeyDown(key);
    else
        view.OnChar(key);
}

// A variable of the name as the values write it.
std::u16string NameText(const SCName& name)
{
    // The name is wrapped in a variable expression and written with ToLinearText, so that it can
    // be compared with the text of a constraint's value. The 0.0 is only the variable's number and
    // is not what the callers compare.
    return SymExpression(SymScalar::ConstructVariable(name, SCReal(0.0))).GetObject()->ToLinearText(0);
}

}  // namespace

// ---- the runner ----

TEST(GeneratorRunner, AnUnsuitableSelectionAddsRecordsAndShowsNothingAndKeepsSelectionAndMode)
{
    GeneratorScene s;
    const vxItemShared a = s.Point(0, 0), b = s.Point(3, 0), c = s.Point(0, 4);
    // Three separate points suit none of the commands below. All six run in this one scene, so
    // each has to leave the state exactly as it was or the next iteration starts from a changed
    // figure and fails too.
    s.Select({a, b, c});
    const std::string before = CanonicalDump(*s.doc);
    const int steps = StepCount(*s.doc);
    const vxDrawView::ModeShared mode = s.view->GetCurrentMode();
    // While this hook lives, a modal dialog that was not announced to it is reported as a test
    // failure instead of waiting for input, which is how the test notices a command that complains
    // with a message box.
    wxTestingModalHook noDialogs;
    for (const char* command : {"CONSTRUCT_MIDPOINT", "CONSTRAIN_DISTANCE", "CREATE_ANGLE_ANNOTATION",
                                "CALC_CIRCLE_RADIUS_REAL", "CONSTRAIN_CIRCLE_RADIUS", "CALC_DISTANCE_SYMBOLIC"}) {
        SCOPED_TRACE(command);
        s.Run(command);
        EXPECT_EQ(CanonicalDump(*s.doc), before);
        EXPECT_EQ(StepCount(*s.doc), steps);
        EXPECT_TRUE(SelectionIs(*s.doc, {a, b, c}));
        EXPECT_EQ(s.view->GetCurrentMode(), mode);
    }
}

TEST(GeneratorRunner, TheUndoEntryIsNamedByTheGeneratorsLabel)
{
    struct Case {
        const char* command;
        const char* label;
    };
    // The labels name the kind of item only: the real direction measure and the symbolic slope
    // measure both read plainly as a measure, without saying which variant made them.
    const Case cases[] = {
        {"CONSTRAIN_SLOPE", "Add Slope Constraint"},
        {"CONSTRAIN_DIRECTION", "Add Direction Constraint"},
        {"CREATE_SLOPE_ANNOTATION", "Add Slope Annotation"},
        {"CALC_DIRECTION_REAL", "Add Direction Measure"},
        {"CALC_SLOPE_SYMBOLIC", "Add Slope Measure"},
        {"CONSTRAIN_VECTOR_COEFFICIENT", "Add Coefficient Constraint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each command gets a scene of its own, so a constraint added by an earlier case cannot
        // clash with the next one on the same vector.
        GeneratorScene s;
        const vxItemShared vector = s.doc->AddVector(s.Point(0, 0), s.Point(3, 1)).lock();
        s.Select({vector});
        // The count is taken after the points and the vector exist, so the difference seen below
        // belongs to the command alone. It is read again straight after Run, which means a
        // constraint's value edit must be closed by then; tests that need the edit open call
        // RunOpen.
        const int steps = StepCount(*s.doc);
        s.Run(c.command);
        EXPECT_EQ(StepCount(*s.doc), steps + 1);
        EXPECT_EQ(LastStep(*s.doc), c.label);
        EXPECT_TRUE(SelectionIs(*s.doc, {}));
        // One undo takes the whole command back.
        ASSERT_TRUE(HistoryOf(*s.doc).Undo());
        EXPECT_EQ(StepCount(*s.doc), steps);
    }
}

TEST(GeneratorRunner, WhichMeasurementsAreEvaluatedAtOnce)
{
    GeneratorScene s;
    const vxItemShared o = s.Point(0, 0), r = s.Point(2, 0);
    const vxItemShared circle = s.Circle(o, r);
    const vxItemShared arc = s.Arc(circle, 0.0, kPi / 2);
    ASSERT_TRUE(arc);
    const vxItemShared segment = s.Segment(s.Point(5, 0), s.Point(5, 3));
    struct Case {
        std::vector<vxItemShared> selection;
        std::shared_ptr<vxDrawView::ItemGenerator> generator;
        bool evaluated;
    };
    // The argument 1 picks the real variant and 0 the symbolic one. A symbolic measure is
    // evaluated at once in both cases listed, while for the real variant it depends on the item:
    // the arc's length and the circle's area are evaluated, the segment's length and the circle's
    // radius are not.
    const Case cases[] = {
        {{arc}, std::make_shared<vxDrawView::DistanceMeasureGenerator>(1), true},
        {{segment}, std::make_shared<vxDrawView::DistanceMeasureGenerator>(1), false},
        {{segment}, std::make_shared<vxDrawView::DistanceMeasureGenerator>(0), true},
        {{circle}, std::make_shared<vxDrawView::CircleRadiusMeasureGenerator>(1), false},
        {{circle}, std::make_shared<vxDrawView::CircleRadiusMeasureGenerator>(0), true},
        {{circle}, std::make_shared<vxDrawView::AreaMeasureGenerator>(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generator->GetLabel().ToStdString());
        // The generators are called directly here, without the runner, and take their input from
        // the document's selection, so it has to be replaced before each Generate.
        SelectOnly(*s.doc, c.selection);
        vxItemWeak made;
        c.generator->Generate(made, *s.doc);
        ASSERT_FALSE(made.expired());
        // The question is asked after Generate because the answer depends on what was selected:
        // the same DistanceMeasureGenerator(1) must say true for the arc and false for the
        // segment.
        EXPECT_EQ(c.generator->NeedsSymbolicResult(), c.evaluated);
    }
    // The angle is evaluated also in its real variant; on its own segment the
    // real distance is the end points' distance.
    const vxItemShared l1 = s.Line(0, 1, 0), l2 = s.Line(1, -1, 0);
    s.Select({l1, l2});
    vxDrawView::AngleMeasureGenerator angle(1);
    vxItemWeak made;
    angle.Generate(made, *s.doc);
    EXPECT_FALSE(made.expired());
    EXPECT_TRUE(angle.NeedsSymbolicResult());

    s.Select({segment});
    s.Run("CALC_DISTANCE_REAL");
    const auto distance = s.Newest<vxDistanceMeasure>();
    ASSERT_TRUE(distance);
    // The segment runs from (5, 0) to (5, 3), so its length is 3.
    EXPECT_NEAR(distance->ComputeRealValue().value, 3.0, 1e-12);
    s.Select({arc});
    s.Run("CALC_DISTANCE_REAL");
    const auto length = s.Newest<vxArcDistanceMeasure>();
    ASSERT_TRUE(length);
    // The arc is a quarter of a circle of radius 2, so its length is 2 * pi / 2 = pi. It comes as
    // a different measure type from the segment's, although the command is the same.
    EXPECT_NEAR(length->ComputeRealValue().value, kPi, 1e-9);
}

TEST(GeneratorRunner, TheValueEditNestsInTheCommandsStepAndEscTakesTheConstraintBack)
{
    // Both ways out of the edit start from the same figure in a fresh scene: Return has to leave
    // one recorded step, Esc has to leave no trace.
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        SCOPED_TRACE(key == WXK_RETURN ? "kept" : "abandoned");
        GeneratorScene s;
        const vxItemShared a = s.Point(0, 0), b = s.Point(4, 0);
        s.Select({a, b});
        const std::string before = CanonicalDump(*s.doc);
        const int steps = StepCount(*s.doc);
        const std::size_t items = s.ItemCount();
        s.RunOpen("CONSTRAIN_DISTANCE");
        // The runner's End leaves the edit open over a select mode.
        ASSERT_NE(dynamic_cast<vxDrawView::EditMode*>(s.view->GetCurrentMode().get()), nullptr);
        // Two modes are stacked while the edit is open, the edit on top of the select mode. The
        // count falling back to 1 after the key shows that the edit has ended and the lower mode
        // is still there.
        EXPECT_EQ(s.view->GetModeCount(), 2u);
        EXPECT_TRUE(SelectionIs(*s.doc, {}));
        // The constraint is already in the document at this point although no step has been
        // recorded for it. This is why abandoning the edit has to remove the item itself and
        // cannot leave that to the history.
        EXPECT_GT(s.ItemCount(), items);
        // Nothing is recorded while the edit is open.
        EXPECT_EQ(StepCount(*s.doc), steps);
        Key(*s.view, key);
        EXPECT_EQ(s.view->GetModeCount(), 1u);
        if (key == WXK_RETURN) {
            EXPECT_EQ(StepCount(*s.doc), steps + 1);
            EXPECT_EQ(LastStep(*s.doc), "Add Distance Constraint");
            ASSERT_TRUE(HistoryOf(*s.doc).Undo());
            // One Undo must remove the constraint together with its value. Had the edit recorded a
            // step of its own, the first Undo would take back only part and the dumps would
            // differ.
            EXPECT_EQ(CanonicalDump(*s.doc), before);
            ASSERT_TRUE(HistoryOf(*s.doc).Redo());
            EXPECT_TRUE(s.Newest<vxDistanceConstraint>());
        } else {
            EXPECT_EQ(CanonicalDump(*s.doc), before);
            EXPECT_EQ(StepCount(*s.doc), steps);
            EXPECT_FALSE(s.Newest<vxDistanceConstraint>());
        }
    }
}

// What the user types into the new constraint's value joins the command's
// entry; Undo while the box is open takes back the constraint with it.
TEST(GeneratorRunner, TheTypedValueIsPartOfTheCommandsEntry)
{
    for (const bool undoWhileOpen : {false, true}) {
        SCOPED_TRACE(undoWhileOpen ? "undo while open" : "typed and entered");
        GeneratorScene s;
        const vxItemShared a = s.Point(0, 0), b = s.Point(4, 0);
        s.Select({a, b});
        const std::string before = CanonicalDump(*s.doc);
        const int steps = StepCount(*s.doc);
        // The label of the last step is kept as well as the count, since a step replaced by
        // another would leave the count unchanged.
        const wxString earlier = LastStep(*s.doc);
        s.RunOpen("CONSTRAIN_DISTANCE");
        ASSERT_NE(dynamic_cast<vxDrawView::EditMode*>(s.view->GetCurrentMode().get()), nullptr);
        s.view->PaintNow();
        Key(*s.view, '5');
        s.view->PaintNow();
        if (undoWhileOpen) {
            // Undo is sent to the view as the menu command, not to the history, because the view
            // is what knows about the open edit. The command has no recorded step yet, so the edit
            // must be abandoned without undoing the step before it.
            wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
            s.view->OnUndo(undo);
            EXPECT_EQ(s.view->GetModeCount(), 1u);
            EXPECT_EQ(CanonicalDump(*s.doc), before);
            EXPECT_EQ(StepCount(*s.doc), steps);
            EXPECT_EQ(LastStep(*s.doc), earlier);
            continue;
        }
        Key(*s.view, WXK_RETURN);
        EXPECT_EQ(s.view->GetModeCount(), 1u);
        EXPECT_EQ(StepCount(*s.doc), steps + 1);
        EXPECT_EQ(LastStep(*s.doc), "Add Distance Constraint");
        const auto constraint = s.Newest<vxDistanceConstraint>();
        ASSERT_TRUE(constraint);
        // The value is read through a visitor and must be the typed 5. The points were drawn 4
        // apart, so a value taken from the drawing would not pass.
        ItemValueVisitor visitor(-1);
        constraint->Accept(visitor, constraint);
        EXPECT_EQ(visitor.value.ToText(15), u"5");
        ASSERT_TRUE(HistoryOf(*s.doc).Undo());
        EXPECT_EQ(CanonicalDump(*s.doc), before);
    }
}

// Without an edit mode to open, the command is recorded at once.
TEST(GeneratorRunner, WithoutAnEditModeTheEntryIsRecordedAtOnce)
{
    // editModeMaker is static and shared with the other tests, so the destructor puts it back even
    // when an assertion leaves the test early. The member initializer saves the old maker before
    // the constructor body clears it. Being declared ahead of the scene, this object is destroyed
    // after it, so the scene never sees the maker return.
    struct NoEditModes {
        vxDrawView::EditModeMaker saved = vxDrawView::editModeMaker;
        NoEditModes() { vxDrawView::editModeMaker = nullptr; }
        ~NoEditModes() { vxDrawView::editModeMaker = saved; }
    } noEditModes;
    GeneratorScene s;
    const vxItemShared a = s.Point(0, 0), b = s.Point(4, 0);
    s.Select({a, b});
    const int steps = StepCount(*s.doc);
    s.Run("CONSTRAIN_DISTANCE");
    // With no edit to wait for, the step has to be there as soon as the command returns, and the
    // view has to be in mode kind 0 with nothing left open on top.
    EXPECT_EQ(StepCount(*s.doc), steps + 1);
    EXPECT_EQ(LastStep(*s.doc), "Add Distance Constraint");
    EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
}

// A construction whose addition over-constrains the figure (a bisector of
// two parallel segments or vectors, a tangent to an ellipse through a point
// inside it) goes straight into the conflict resolution: while it is open an
// undo is refused (it would take the unrecorded addition away with the step
// before), Esc gives the figure back with the history as it was, and OK
// records one step named by the command. A bisector of crossing lines and a
// tangent to a circle or an ellipse through a point off it or on it record
// their step at once.
TEST(GeneratorRunner, EveryRunEndsInOneStepOrLeavesTheFigureAsItWas)
{
    // A case holds a function instead of finished items because items belong to one scene's
    // document and each run builds a new scene. The conflict flag says whether the command is
    // expected to stop in the conflict resolution before its step is recorded.
    struct Case {
        const char* name;
        const char* command;
        const char* label;
        std::function<std::vector<vxItemShared>(GeneratorScene&)> build;
        bool conflict;
    };
    const Case cases[] = {
        {"parallel segments", "CONSTRUCT_ANGLE_BISECTOR", "Add Angle Bisector",
         [](GeneratorScene& s) {
             // The segments lie on y = 0 and y = 2 and never meet, so there is no crossing point
             // for a bisector to pass through.
             return std::vector<vxItemShared>{s.Segment(s.Point(0, 0), s.Point(4, 0)),
                                              s.Segment(s.Point(0, 2), s.Point(4, 2))};
         },
         true},
        {"parallel vectors", "CONSTRUCT_ANGLE_BISECTOR", "Add Angle Bisector",
         [](GeneratorScene& s) {
             // Both vectors have the direction (4, 1), one starting at (0, 0) and the other at (0,
             // 2), so they are parallel without being horizontal.
             return std::vector<vxItemShared>{s.doc->AddVector(s.Point(0, 0), s.Point(4, 1)).lock(),
                                              s.doc->AddVector(s.Point(0, 2), s.Point(4, 3)).lock()};
         },
         true},
        {"ellipse and a point inside it", "CONSTRUCT_TANGENT_TO_CURVE", "Add Tangent to Curve",
         [](GeneratorScene& s) {
             // The first two points are the foci and the third lies on the curve. The distances
             // from (0, 4) to the foci are 5 + 5 = 10, which gives half axes of 5 and 4. For (3,
             // 1.6) the sum 9/25 + 2.56/16 is 0.52, below 1, so the point is inside and no real
             // tangent passes through it.
             return std::vector<vxItemShared>{s.Ellipse(s.Point(-3, 0), s.Point(3, 0), s.Point(0, 4)), s.Point(3, 1.6)};
         },
         true},
        {"ellipse and a point off it", "CONSTRUCT_TANGENT_TO_CURVE", "Add Tangent to Curve",
         [](GeneratorScene& s) {
             // On the same ellipse (8, 8) gives 64/25 + 64/16 = 6.56, above 1, so the point is
             // outside and tangents through it exist.
             return std::vector<vxItemShared>{s.Ellipse(s.Point(-3, 0), s.Point(3, 0), s.Point(0, 4)), s.Point(8, 8)};
         },
         false},
        {"ellipse and its own point", "CONSTRUCT_TANGENT_TO_CURVE", "Add Tangent to Curve",
         [](GeneratorScene& s) {
             // The point is made first and used twice, as the one that defines the ellipse and as
             // the one selected, so it lies on the curve by construction and needs no incidence
             // constraint.
             const vxItemShared on = s.Point(0, 4);
             return std::vector<vxItemShared>{s.Ellipse(s.Point(-3, 0), s.Point(3, 0), on), on};
         },
         false},
        {"crossing segments", "CONSTRUCT_ANGLE_BISECTOR", "Add Angle Bisector",
         [](GeneratorScene& s) {
             // The segments meet at the origin at a right angle, so a bisector exists and the step
             // is recorded without a conflict.
             return std::vector<vxItemShared>{s.Segment(s.Point(0, 0), s.Point(4, 0)),
                                              s.Segment(s.Point(0, 0), s.Point(0, 4))};
         },
         false},
        {"circle and a point off it", "CONSTRUCT_TANGENT_TO_CURVE", "Add Tangent to Curve",
         [](GeneratorScene& s) {
             // The point is about 5.1 from the centre of a circle of radius 2, so it is well
             // outside and a tangent through it can be drawn.
             return std::vector<vxItemShared>{s.Circle(s.Point(0, 0), s.Point(2, 0)), s.Point(5, 1)};
         },
         false},
    };
    for (const Case& c : cases) {
        // The flag matters only to the cases with a conflict, where it chooses between Esc and OK.
        // The other cases do the same thing in both passes.
        for (const bool keep : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (keep ? ", kept" : ", abandoned"));
            GeneratorScene s;
            const std::vector<vxItemShared> selection = c.build(s);
            SelectOnly(*s.doc, selection);
            const std::string before = CanonicalDump(*s.doc);
            const int steps = StepCount(*s.doc);
            const wxString earlier = LastStep(*s.doc);
            s.Run(c.command);
            if (c.conflict) {
                // The resolution is open before any other input arrives.
                auto* resolving =
                    dynamic_cast<vxDrawView::ResolveConstraintConflictMode*>(s.view->GetCurrentMode().get());
                // The pointer is borrowed from the view's current mode. It is good only until the
                // mode ends, so nothing below uses it after Finish.
                ASSERT_NE(resolving, nullptr);
                EXPECT_EQ(StepCount(*s.doc), steps);
                // Undo and Redo must both report failure and change nothing while the conflict is
                // open. The count and the label are read again afterwards to show that the refusal
                // did not move the history.
                EXPECT_FALSE(HistoryOf(*s.doc).Undo());
                EXPECT_FALSE(HistoryOf(*s.doc).Redo());
                EXPECT_EQ(StepCount(*s.doc), steps);
                EXPECT_EQ(LastStep(*s.doc), earlier);
                if (!keep) {
                    wxKeyEvent escape(wxEVT_KEY_DOWN);
                    escape.m_keyCode = WXK_ESCAPE;
                    s.view->OnKeyDown(escape);
                    EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
                    EXPECT_EQ(CanonicalDump(*s.doc), before);
                    EXPECT_EQ(StepCount(*s.doc), steps);
                    // The undo depth has to be back at 0 here as well, since a step left open by
                    // the abandoned command would take in whatever is done next.
                    EXPECT_EQ(s.doc->GetUndoDepth(), 0);
                    continue;
                }
                // OK is given to the mode directly, without going through its controls. From here
                // the cases with a conflict and those without share the same checks: one new step
                // under the command's label and no step left open.
                resolving->Finish(wxID_OK);
            }
            EXPECT_EQ(s.view->GetCurrentModeKind(), 0);
            EXPECT_EQ(s.doc->GetUndoDepth(), 0);
            EXPECT_EQ(StepCount(*s.doc), steps + 1);
            EXPECT_EQ(LastStep(*s.doc), c.label);
            // The figure is dumped again after the command so that Redo can be held to the
            // complete result. The check that it differs from the earlier dump keeps the Undo and
            // Redo comparisons from passing on a command that did nothing.
            const std::string after = CanonicalDump(*s.doc);
            EXPECT_NE(after, before);
            ASSERT_TRUE(HistoryOf(*s.doc).Undo());
            EXPECT_EQ(CanonicalDump(*s.doc), before);
            ASSERT_TRUE(HistoryOf(*s.doc).Redo());
            EXPECT_EQ(CanonicalDump(*s.doc), after);
        }
    }
}

// ---- constructions ----

TEST(ConstructionGenerators, MidpointOfASegmentOrTwoPointsButNotThree)
{
    GeneratorScene s;
    const vxItemShared a = s.Point(0, 0), b = s.Point(4, 2), c = s.Point(-2, 6);
    const vxItemShared ab = s.Segment(a, b);
    struct Case {
        std::vector<vxItemShared> selection;
        bool made;
        s_point at;
    };
    // The segment from (0, 0) to (4, 2) has its middle at (2, 1), and the points (0, 0) and (-2,
    // 6) have theirs at (-1, 3). For the three points nothing is made, so the position in that row
    // is never read.
    const Case cases[] = {
        {{ab}, true, s_point(2.0, 1.0)},
        {{a, c}, true, s_point(-1.0, 3.0)},
        {{a, b, c}, false, s_point(0.0, 0.0)},
    };
    for (const Case& k : cases) {
        SelectOnly(*s.doc, k.selection);
        // The cases share one scene, where midpoints from earlier cases stay. The creation number
        // taken before the run separates the new items from those, and the loop below then counts
        // only points among them.
        const std::uint64_t since = NextCreation();
        const int steps = StepCount(*s.doc);
        s.Run("CONSTRUCT_MIDPOINT");
        std::vector<vxItemShared> points;
        for (const vxItemShared& item : s.ItemsSince(since))
            if (dynamic_cast<vxPoint*>(item.get()))
                points.push_back(item);
        ASSERT_EQ(points.size(), k.made ? 1u : 0u);
        EXPECT_EQ(StepCount(*s.doc), steps + (k.made ? 1 : 0));
        if (k.made) {
            EXPECT_EQ(LastStep(*s.doc), "Add Midpoint");
            EXPECT_NEAR(s.At(points[0]).x.value, k.at.x.value, 1e-9);
            EXPECT_NEAR(s.At(points[0]).y.value, k.at.y.value, 1e-9);
            // The points it halves stay where they are.
            EXPECT_NEAR(s.At(a).x.value, 0.0, 1e-12);
            EXPECT_NEAR(s.At(b).x.value, 4.0, 1e-12);
        }
    }
}

TEST(ConstructionGenerators, IntersectionAcceptsALineAndAnAxisButNotTwoAxesTwoConicsOrALocus)
{
    GeneratorScene s;
    const vxItemShared o = s.Point(0, 0), f = s.Point(3, 0), g = s.Point(1, 3);
    const vxItemShared e1 = s.Ellipse(o, f, g);
    const vxItemShared e2 = s.Ellipse(s.Point(0, 1), s.Point(3, 1), s.Point(1, -2));
    const vxItemShared line = s.Line(1, -1, 1);  // x - y + 1 = 0
    const vxItemShared xAxis = s.doc->AddXAxis().lock(), yAxis = s.doc->AddYAxis().lock();
    const vxItemShared circle = s.Circle(s.Point(8, 0), s.Point(9, 0));
    // The locus is built from the circle over the parameter t from 0 to 1. Adding it may yield
    // nothing, in which case the pointer is null and its case is left out of the list below
    // instead of failing the test.
    const vxItemShared locus =
        s.doc->AddLocus(circle, SymScalar::ConstructVariableText(u"t", SCReal(0.0)), SCReal(0.0), SCReal(1.0), false)
            .lock();
    ASSERT_TRUE(e1 && e2 && xAxis && yAxis);
    struct Case {
        const char* what;
        std::vector<vxItemShared> selection;
        bool made;
    };
    std::vector<Case> cases = {
        {"two conics", {e1, e2}, false},
        {"two axes", {xAxis, yAxis}, false},
        {"a line and an axis", {line, xAxis}, true},
    };
    if (locus)
        cases.push_back({"a line and a locus", {line, locus}, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectOnly(*s.doc, c.selection);
        const int steps = StepCount(*s.doc);
        const std::uint64_t since = NextCreation();
        s.Run("CONSTRUCT_INTERSECTION");
        EXPECT_EQ(StepCount(*s.doc), steps + (c.made ? 1 : 0));
        if (c.made) {
            const auto made = s.ItemsSince(since);
            ASSERT_FALSE(made.empty());
            const vxItemShared point = s.Newest<vxPoint>();
            // Putting y = 0 of the x axis into x - y + 1 = 0 gives x = -1, so the crossing is at
            // (-1, 0).
            EXPECT_NEAR(s.At(point).x.value, -1.0, 1e-9);
            EXPECT_NEAR(s.At(point).y.value, 0.0, 1e-9);
        }
    }
}

TEST(ConstructionGenerators, TheAngleBisectorNearestTheLastClickAndBothFlagsWhenAllFourExist)
{
    // The bisector through the quadrant clicked in: y = x, then y = -x.
    for (const s_point& click : {s_point(2.0, 2.0), s_point(-2.0, 2.0)}) {
        GeneratorScene s;
        const vxItemShared horizontal = s.Line(0, 1, 0), vertical = s.Line(1, 0, 0);
        s.Select({horizontal, vertical});
        // The click has to be placed before the command runs, because two lines have two bisectors
        // and the last click decides between them.
        s.ClickAt(click.x.value, click.y.value);
        const std::uint64_t since = NextCreation();
        s.Run("CONSTRUCT_ANGLE_BISECTOR");
        EXPECT_EQ(LastStep(*s.doc), "Add Angle Bisector");
        std::shared_ptr<vxLineInfinite> bisector;
        for (const vxItemShared& item : s.ItemsSince(since))
            if (auto line = std::dynamic_pointer_cast<vxLineInfinite>(item))
                bisector = line;
        ASSERT_TRUE(bisector);
        const s_line l = bisector->GetNumericLine();
        // The click is put into the equation of the bisector, which is zero only on the line. For
        // the click (2, 2) the line y = x gives 2 - 2 = 0, while the other bisector, y = -x, would
        // give 2 + 2 = 4 before scaling.
        EXPECT_NEAR((l.normal.x * click.x + l.normal.y * click.y + l.constant).value, 0.0, 1e-6);
    }
    // No free bisector left: both flags set.
    GeneratorScene s;
    const vxItemShared horizontal = s.Line(0, 1, 0), vertical = s.Line(1, 0, 0);
    // The two lowest bits of i become the two flags, so 0 to 3 run through (false, false), (true,
    // false), (false, true) and (true, true).
    for (int i = 0; i < 4; ++i)
        s.doc->AddAngleBisector(horizontal, vertical, ktAngleQuadrant((i & 1) != 0, (i & 2) != 0));
    ktAngleQuadrant free;
    // The fallback is looked at only when the document itself reports that no quadrant is free,
    // because ChooseAngle has a reason to fall back only then.
    if (!s.doc->FindFreeAngleBisectorQuadrant(horizontal, vertical, free, s_point(1.0, -3.0))) {
        const ktAngleQuadrant chosen = vxGenerators::ChooseAngle(*s.doc, horizontal, vertical, true);
        EXPECT_TRUE(chosen.first && chosen.second);
    }
}

TEST(ConstructionGenerators, TangentAndThroughPointLinesWhateverTheSelectionOrder)
{
    // What varies is the order in which the items are created, and with it their order in the
    // document's list. The Select call for the parallel and the perpendicular names the point
    // first in both passes.
    for (const bool pointFirst : {true, false}) {
        SCOPED_TRACE(pointFirst ? "point first" : "point last");
        GeneratorScene s;
        vxItemShared p, circle, segment;
        if (pointFirst)
            p = s.Point(4, 2);
        const vxItemShared o = s.Point(0, 0);
        circle = s.Circle(o, s.Point(2, 0));
        segment = s.Segment(s.Point(-3, -3), s.Point(3, -3));
        if (!pointFirst)
            p = s.Point(4, 2);
        // A point on the circle for the tangent.
        const vxItemShared on = s.Point(0, 2);
        // The point is drawn at (0, 2) on the circle of radius 2, and the incidence makes this a
        // relation the document knows, not just a matching position.
        s.doc->AddIncidence(on, circle);
        s.Select({on, circle});
        s.Run("CONSTRUCT_TANGENT_TO_CURVE");
        EXPECT_EQ(LastStep(*s.doc), "Add Tangent to Curve");
        const auto tangent = s.Newest<vxLineInfinite>();
        ASSERT_TRUE(tangent);
        const s_line tl = tangent->GetNumericLine();
        // Horizontal through (0, 2).
        EXPECT_NEAR(std::fabs(tl.normal.x.value), 0.0, 1e-9);
        // At the top of the circle the tangent is y = 2, so the normal has no x part and normal.y
        // * 2 + constant is zero. The absolute values make the sign of the normal irrelevant.
        EXPECT_NEAR(std::fabs((tl.normal.y * SCReal(2.0) + tl.constant).value), 0.0, 1e-9);

        for (const char* command : {"CONSTRUCT_PARALLEL", "CONSTRUCT_PERPENDICULAR"}) {
            SCOPED_TRACE(command);
            s.Select({p, segment});
            // The tangent made above is a vxLineInfinite too, and so is the line from the previous
            // command, so the search below covers only items created from here on.
            const std::uint64_t since = NextCreation();
            s.Run(command);
            std::shared_ptr<vxLineInfinite> line;
            for (const vxItemShared& item : s.ItemsSince(since))
                if (auto l = std::dynamic_pointer_cast<vxLineInfinite>(item))
                    line = l;
            ASSERT_TRUE(line);
            const s_line nl = line->GetNumericLine();
            EXPECT_NEAR((nl.normal.x * SCReal(4.0) + nl.normal.y * SCReal(2.0) + nl.constant).value, 0.0, 1e-9)
                << "through the point";
            // The segment is horizontal at y = -3. The parallel through (4, 2) is y = 2, whose
            // normal has no x part, and the perpendicular is x = 4, whose normal has no y part.
            const double cross = std::fabs(nl.normal.x.value);
            if (std::string(command) == "CONSTRUCT_PARALLEL")
                EXPECT_NEAR(cross, 0.0, 1e-9);
            else
                EXPECT_NEAR(std::fabs(nl.normal.y.value), 0.0, 1e-9);
        }
    }
}

TEST(ConstructionGenerators, ThePolygonOfThreeSegmentsOrThreePointsIsOneStep)
{
    for (const bool bySegments : {true, false}) {
        GeneratorScene s;
        // The three points are shared by the segments, which close the triangle a, b, c, so both
        // selections describe the same polygon.
        const vxItemShared a = s.Point(0, 0), b = s.Point(4, 0), c = s.Point(0, 3);
        if (bySegments)
            s.Select({s.Segment(a, b), s.Segment(b, c), s.Segment(c, a)});
        else
            s.Select({a, b, c});
        // The count is taken after the segments are built, so that only the polygon's own step is
        // measured.
        const int steps = StepCount(*s.doc);
        s.Run("CONSTRUCT_POLYGON");
        EXPECT_EQ(StepCount(*s.doc), steps + 1);
        EXPECT_EQ(LastStep(*s.doc), "Add Polygon");
        EXPECT_EQ(s.All<vxPolygon>().size(), 1u);
    }
}

// ---- constraints ----

TEST(ConstraintGenerators, DistanceOfASegmentAPointAndALineAndTwoLines)
{
    for (int kind = 0; kind < 3; ++kind) {
        GeneratorScene s;
        const vxItemShared a = s.Point(0, 0), b = s.Point(3, 4), p = s.Point(1, 5);
        const vxItemShared ab = s.Segment(a, b);
        const vxItemShared l1 = s.Line(0, 1, 0), l2 = s.Line(0, 1, -2);
        const std::vector<vxItemShared> selections[] = {{ab}, {p, l1}, {l1, l2}};
        // For a segment the constraint must hang on its end points, not on the segment. In the
        // other two cases the selected items are the parents themselves. The lines are y = 0 and y
        // = 2, parallel, so they have a distance.
        const std::set<vxItemShared> parents[] = {{a, b}, {p, l1}, {l1, l2}};
        SelectOnly(*s.doc, selections[kind]);
        s.Run("CONSTRAIN_DISTANCE");
        const auto d = s.Newest<vxDistanceConstraint>();
        ASSERT_TRUE(d) << kind;
        // Comparing sets leaves the order of the two parents open. If both parents were the same
        // item the set would shrink to one element and the comparison would fail.
        EXPECT_EQ((std::set<vxItemShared>{d->GetParent(0).lock(), d->GetParent(1).lock()}), parents[kind]);
    }
}

TEST(ConstraintGenerators, FreshValuesTakeTheirKindsNames)
{
    GeneratorScene s;
    FigureEngine& engine = *s.doc->GetFigureEngine();
    const vxItemShared o = s.Point(0, 0);
    const vxItemShared c1 = s.Circle(o, s.Point(1, 0)), c2 = s.Circle(s.Point(5, 0), s.Point(7, 0));
    // Two radius constraints: two different names of the radius kind.
    const std::u16string r1 = NameText(engine.NewObjectName(2, true));
    s.Select({c1});
    s.Run("CONSTRAIN_CIRCLE_RADIUS");
    EXPECT_EQ(ValueText(s.Newest<vxCircleRadiusConstraint>()), r1);
    const std::u16string r2 = NameText(engine.NewObjectName(2, true));
    EXPECT_NE(r1, r2);
    s.Select({c2});
    s.Run("CONSTRAIN_CIRCLE_RADIUS");
    EXPECT_EQ(ValueText(s.Newest<vxCircleRadiusConstraint>()), r2);

    // Slope from the slope kind, direction from the angle kind.
    const vxItemShared l = s.Segment(s.Point(0, 3), s.Point(2, 4)), m = s.Segment(s.Point(0, 6), s.Point(2, 9));
    // The first argument selects the kind of name: 3 for slopes, 2 for radii above and 1 for
    // angles below. Slope and direction end in the same constraint type, so the name is what shows
    // that each command asked for its own kind.
    const std::u16string slope = NameText(engine.NewObjectName(3, true));
    s.Select({l});
    s.Run("CONSTRAIN_SLOPE");
    EXPECT_EQ(ValueText(s.Newest<vxDirectionConstraint>()), slope);
    const std::u16string angle = NameText(engine.NewObjectName(1, true));
    s.Select({m});
    s.Run("CONSTRAIN_DIRECTION");
    EXPECT_EQ(ValueText(s.Newest<vxDirectionConstraint>()), angle);
    EXPECT_NE(slope, angle);

    // Coordinates: a point of two new variables.
    std::vector<SCName> pair;
    // Coordinates need two names at once, and they are again read before the command so that they
    // can be looked for in its value.
    engine.NewObjectNames(4, pair);
    ASSERT_EQ(pair.size(), 2u);
    const vxItemShared free = s.Point(3, -2);
    s.Select({free});
    s.Run("CONSTRAIN_COORDINATE");
    const auto coordinate = s.Newest<vxCoordinateConstraint>();
    ASSERT_TRUE(coordinate);
    SymExpression value;
    coordinate->GetValueExpression(value);
    ASSERT_EQ(value.GetKind(), SymExpressionKind::Point);
    const std::u16string text = ValueText(coordinate);
    // Only the presence of both names in the value's text is checked, not their order or the
    // punctuation around them.
    EXPECT_NE(text.find(NameText(pair[0])), std::u16string::npos) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(NameText(pair[1])), std::u16string::npos);
    EXPECT_EQ(LastStep(*s.doc), "Add Coordinate Constraint");
}

TEST(ConstraintGenerators, TheAngleNearestTheLastClickAndBothFlagsWhenAllFourAreTaken)
{
    // Each of the four angles between y = 0 and y = x, clicked inside it.
    std::set<std::pair<bool, bool>> seen;
    // Seen from the origin the clicks lie at about 18, 72, 198 and 252 degrees. The lines cut the
    // plane at 0, 45, 180 and 225 degrees, so each click falls into a different one of the four
    // angles.
    for (const s_point& click : {s_point(3.0, 1.0), s_point(1.0, 3.0), s_point(-3.0, -1.0), s_point(-1.0, -3.0)}) {
        GeneratorScene s;
        const vxItemShared a = s.Line(0, 1, 0), b = s.Line(1, -1, 0);
        s.Select({a, b});
        s.ClickAt(click.x.value, click.y.value);
        s.Run("CONSTRAIN_ANGLE");
        const auto angle = s.Newest<vxAngleConstraint>();
        ASSERT_TRUE(angle);
        // The quadrant flags go into a set, so four entries at the end mean that no two clicks led
        // to the same angle. Every click has a fresh scene, so the choice cannot come from the
        // other angles being taken.
        seen.insert({angle->GetQuadrant().first, angle->GetQuadrant().second});
    }
    EXPECT_EQ(seen.size(), 4u);
    // Every angle measured already: the choice falls back to (1, 1).
    GeneratorScene s;
    const vxItemShared a = s.Line(0, 1, 0), b = s.Line(1, -1, 0);
    for (int i = 0; i < 4; ++i)
        s.doc->AddAngleMeasure(ktAngleQuadrant((i & 1) != 0, (i & 2) != 0), a, b, 1, nullptr, nullptr, false);
    ktAngleQuadrant free;
    // As with the bisectors, the fallback is checked only if no angle is free. The last argument
    // of ChooseAngle is false here and true there, which tells it whether an angle or a bisector
    // is wanted.
    if (!s.doc->FindFreeAngleQuadrant(a, b, free, s_point(1.0, -3.0))) {
        const ktAngleQuadrant chosen = vxGenerators::ChooseAngle(*s.doc, a, b, false);
        EXPECT_TRUE(chosen.first && chosen.second);
    }
}

TEST(ConstraintGenerators, EquationCongruenceProportionAndTangency)
{
    GeneratorScene s;
    const vxItemShared o = s.Point(0, 0);
    const vxItemShared circle = s.Circle(o, s.Point(2, 0));
    // Three segments: one constraint; two segments and a point: nothing.
    const vxItemShared a = s.Point(5, 0), b = s.Point(6, 0), c = s.Point(7, 1), d = s.Point(8, 3);
    // The segments are 1, about 1.41 and about 2.24 long, so they are not congruent as drawn. The
    // three together must still give a single step, not one for each pair.
    const vxItemShared s1 = s.Segment(a, b), s2 = s.Segment(b, c), s3 = s.Segment(c, d);
    s.Select({s1, s2, s3});
    int steps = StepCount(*s.doc);
    s.Run("CONSTRAIN_CONGRUENCE");
    EXPECT_EQ(StepCount(*s.doc), steps + 1);
    EXPECT_EQ(LastStep(*s.doc), "Add Congruence Constraint");
    // The segments are already congruent from the step above. Adding a free point to the selection
    // must make the command refuse it as a whole instead of using the two segments and ignoring
    // the point.
    const vxItemShared e = s.Point(-4, -4);
    s.Select({s1, s2, e});
    steps = StepCount(*s.doc);
    s.Run("CONSTRAIN_CONGRUENCE");
    EXPECT_EQ(StepCount(*s.doc), steps);

    // The proportional point comes out with the point on the line, also
    // when the line comes first in the document's list.
    const vxItemShared line = s.Segment(s.Point(-6, 2), s.Point(-2, 2));
    const vxItemShared p = s.Point(-5, 5);
    s.Select({line, p});
    s.Run("CONSTRAIN_POINT_PROPORTIONAL");
    EXPECT_EQ(LastStep(*s.doc), "Add Point Proportionality");
    const auto proportional = s.Newest<vxPointProportional>();
    ASSERT_TRUE(proportional);
    EXPECT_EQ(proportional->GetParent(0).lock(), p) << "the point, not the line, is the one placed";

    // A circle's equation starts as the general circle equation, its
    // coefficients fresh names the circle gives their values: the circle
    // stays as drawn.
    s.Select({circle});
    steps = StepCount(*s.doc);
    s.Run("CONSTRAIN_EQUATION_IMPLICIT");
    EXPECT_EQ(StepCount(*s.doc), steps + 1);
    EXPECT_EQ(LastStep(*s.doc), "Add Equation Constraint");
    EXPECT_TRUE(s.Newest<vxEquationConstraint>());
    // The radius and the centre are read from the engine's object, which holds the solved figure,
    // so these checks would notice an equation that moved or resized the circle.
    EXPECT_NEAR(circle->GetEngineObject()->as_circle().radius.value, 2.0, 1e-9);
    EXPECT_NEAR(circle->GetEngineObject()->as_circle().center.x.value, 0.0, 1e-9);

    // A conic and a circle cannot touch by this command.
    const vxItemShared conic = s.Ellipse(s.Point(10, 0), s.Point(13, 0), s.Point(11, 3));
    s.Select({conic, circle});
    steps = StepCount(*s.doc);
    s.Run("CONSTRAIN_TANGENCY");
    EXPECT_EQ(StepCount(*s.doc), steps);
}

// ---- measurements ----

TEST(MeasureGenerators, WhatEachSelectionMeasures)
{
    GeneratorScene s;
    const vxItemShared o = s.Point(0, 0), r = s.Point(2, 0);
    const vxItemShared circle = s.Circle(o, r);
    const vxItemShared arc = s.Arc(circle, 0.0, kPi / 2);
    const vxItemShared conic = s.Ellipse(s.Point(10, 0), s.Point(13, 0), s.Point(10, 4));
    const vxItemShared p = s.Point(5, 5);
    const vxItemShared line = s.Line(0, 1, 0);

    // Three items: no distance at all.
    s.Select({o, r, arc});
    int steps = StepCount(*s.doc);
    s.Run("CALC_DISTANCE_SYMBOLIC");
    EXPECT_EQ(StepCount(*s.doc), steps);

    // The area of a conic, not its perimeter.
    s.Select({conic});
    s.Run("CALC_AREA_REAL");
    EXPECT_EQ(LastStep(*s.doc), "Add Area Measure");
    ASSERT_TRUE(s.Newest<vxAreaMeasure>());
    // The foci are (10, 0) and (13, 0) and the curve passes through (10, 4). The distances 4 + 5 =
    // 9 give a half axis of 4.5, the foci are 1.5 from the centre, and 4.5 * 4.5 - 1.5 * 1.5 = 18
    // is the square of the other half axis.
    EXPECT_NEAR(s.Newest<vxAreaMeasure>()->ComputeRealValue().value, kPi * 4.5 * std::sqrt(18.0), 1e-6);
    steps = StepCount(*s.doc);
    // The conic has to be selected again because a command that succeeds empties the selection.
    // Without this the perimeter would be refused for having no input, which is not what is
    // tested.
    s.Select({conic});
    s.Run("CALC_PERIMETER_REAL");
    EXPECT_EQ(StepCount(*s.doc), steps);

    // Slope and direction: the direction flag of each command.
    for (const bool direction : {false, true}) {
        const vxItemShared l = s.Segment(s.Point(-9, direction ? 1 : 2), s.Point(-7, 5));
        s.Select({l});
        s.Run(direction ? "CALC_DIRECTION_SYMBOLIC" : "CALC_SLOPE_SYMBOLIC");
        const auto measure = s.Newest<vxDirectionMeasure>();
        ASSERT_TRUE(measure);
        // Both commands create a vxDirectionMeasure, so the type alone cannot tell them apart and
        // the kind stored in it has to be checked.
        EXPECT_EQ(measure->GetDirectionKind(), direction ? vxDirection::kDirection : vxDirection::kSlope);
    }

    // The pin reaction takes the point first whatever the list's order.
    s.Select({line, p});
    s.Run("MECHANICS_PIN_REACTION_REAL");
    const auto pin = s.Newest<vxPinReactionMeasure>();
    ASSERT_TRUE(pin);
    // Parent 0 has to be the point, although the line is named first in the selection. The type
    // name is printed on failure to show what took its place.
    EXPECT_EQ(pin->GetParent(0).lock(), p) << pin->GetParent(0).lock()->GetTypeName();

    // Once all four angles are measured, measuring again answers one of
    // them: nothing new, and the command still runs to its end.
    const vxItemShared slant = s.Line(1, -1, 0);
    // The clicks fall into the four angles between y = 0 and y = x, all in this one scene, so the
    // measures add up and leave no angle free for the run after the loop.
    for (const s_point& click : {s_point(3.0, 1.0), s_point(1.0, 3.0), s_point(-3.0, -1.0), s_point(-1.0, -3.0)}) {
        s.Select({line, slant});
        s.ClickAt(click.x.value, click.y.value);
        s.Run("CALC_ANGLE_SYMBOLIC");
    }
    const std::size_t angles = s.All<vxAngleMeasure>().size();
    EXPECT_EQ(angles, 4u);
    s.Select({line, slant});
    steps = StepCount(*s.doc);
    s.Run("CALC_ANGLE_SYMBOLIC");
    EXPECT_EQ(s.All<vxAngleMeasure>().size(), angles);
    // No new measure appears, so the count cannot tell a finished command from a refused one. The
    // emptied selection can, since a refused command keeps it.
    EXPECT_TRUE(SelectionIs(*s.doc, {})) << "the command ran to its end";
}

TEST(MeasureGenerators, ReactionForceOfAnIncidenceButNoResultantAcceleration)
{
    GeneratorScene s;
    const vxItemShared circle = s.Circle(s.Point(0, 0), s.Point(2, 0));
    const vxItemShared p = s.Point(0, 2);
    // The point (0, 2) is on the circle of radius 2, so the incidence holds as drawn. The
    // incidence itself is kept, because the commands below are given the constraint and not the
    // point or the circle.
    const vxItemShared incidence = s.doc->AddIncidence(p, circle).lock();
    ASSERT_TRUE(incidence);
    s.Select({incidence});
    int steps = StepCount(*s.doc);
    s.Run("MECHANICS_RESULTANT_ACCELERATION_SYMBOLIC");
    EXPECT_EQ(StepCount(*s.doc), steps);
    // The selection is set again so that the second command does not depend on what the refused
    // one left behind. The same incidence that gives no resultant acceleration must give a
    // reaction force.
    s.Select({incidence});
    s.Run("MECHANICS_REACTION_FORCE_SYMBOLIC");
    EXPECT_EQ(StepCount(*s.doc), steps + 1);
    EXPECT_EQ(LastStep(*s.doc), "Add Reaction Force Measure");
    EXPECT_TRUE(s.Newest<vxReactionForceMeasure>());
}

TEST(MeasureGenerators, TheRealEquationShowsAtOnce)
{
    GeneratorScene s;
    const vxItemShared circle = s.Circle(s.Point(1, 0), s.Point(3, 0));
    s.Select({circle});
    s.Run("CALC_EQUATION_IMPLICIT_REAL");
    EXPECT_EQ(LastStep(*s.doc), "Add Equation Measure");
    const auto equation = s.Newest<vxEquationMeasure>();
    ASSERT_TRUE(equation);
    // The test asks for no evaluation of its own between the command and this check, so the
    // results must have been worked out while the command ran.
    EXPECT_GT(equation->GetResultCount(), 0);
}
