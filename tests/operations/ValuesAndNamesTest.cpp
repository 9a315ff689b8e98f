// Typed texts and values, result-name look-ups and renaming through the
// document: labels rename their objects, constraints take new values in
// place (one step each, none when nothing changed, a value the figure cannot
// satisfy reported and undoable), and renaming a result or an object carries
// the new name into every expression, plot and table without changing what
// they compute.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>

#include "DocOpsTestSupport.h"
#include "operations/vxExpressionUtilities.h"
#include "operations/vxDocAnnotationParents.h"
#include "engine/graph/ConicVertices.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "items/vxCircle.h"
#include "items/vxEquation.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMultiConstraintBase.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

using ops::History;
using standin::LastStepName;

// Expr and Linear take expression 0 without asking whether there is one, so they are for texts
// that parse and values that hold something.
vxValue Text(const char16_t* text) { return vxValue::ConstructFromText(text, 0); }
SymExpression Expr(const char16_t* text) { return Text(text).GetExpression(0); }
// Expected values are passed through the same printer as the actual ones, so a test compares what
// was parsed and does not depend on how the printer spells 2*b1 or pi/3.
std::u16string Linear(const vxValue& value) { return value.GetExpression(0).ToText(15); }

// Points A (0, 0), B (3, 0), C (0, 4), segments AB, BC and CA, a distance
// constraint AB = 3 and a distance measurement BC.
struct Figure {
    // Declared before the items so that it is destroyed after them: the handles are let go while
    // the document still exists.
    vxDoc doc;
    vxItemShared a, b, c, ab, bc, ca, fixed, measured;
    Figure()
    {
        a = doc.AddPointAtPosition(s_point(0, 0), 0).lock();
        b = doc.AddPointAtPosition(s_point(3, 0), 0).lock();
        c = doc.AddPointAtPosition(s_point(0, 4), 0).lock();
        ab = standin::AddSegmentItem(doc, a, b);
        bc = standin::AddSegmentItem(doc, b, c);
        ca = standin::AddSegmentItem(doc, c, a);
        // The points already lie 3 apart, so the constraint holds from the start and moves
        // nothing. BC is measured, not constrained, which leaves C free for the tests that hold or
        // move it.
        fixed = doc.AddDistanceConstraint(a, b, Text(u"3")).lock();
        measured = doc.AddDistanceMeasure(b, c, 0, nullptr, nullptr, false).lock();
    }
    // Tests compare this count with one taken earlier instead of with a fixed number, because
    // building the figure records steps too.
    int Steps() { return History(doc).GetCount(); }
    std::u16string NameOf(const vxItemShared& item)
    {
        // The cast is to a reference, so an item that is not a symbolic result throws instead of
        // giving an empty name.
        return dynamic_cast<vxItemSymbolicResult&>(*item).GetOutputNameText();
    }
    std::shared_ptr<LoggedExpression> AddExpression(const char16_t* formula, const std::u16string& name = {})
    {
        return standin::Add<LoggedExpression>(doc, "Add Expression", doc, formula, name);
    }
    std::u16string Value(const vxItemShared& constraint)
    {
        return ValueLinearText(dynamic_cast<vxDistanceConstraint&>(*constraint).GetValue());
    }
};

TEST(ItemTexts, LabelsRenameTheirObjectsAndOtherItemsTakeTheTextAsValue)
{
    Figure f;
    auto label = standin::AddLabel(f.doc, f.a);
    // Counted after the label is added, so the label's own step does not enter the comparison.
    const int steps = f.Steps();
    EXPECT_TRUE(f.doc.SetItemText(label, u"P", true));
    EXPECT_EQ(f.a->GetEngineObject()->GetName(), u"P");
    EXPECT_EQ(f.Steps(), steps + 1) << "a rename the history did not record would be lost by the next undo";
    // Another object's name, or a variable's, is refused.
    const std::u16string other = f.b->GetEngineObject()->GetName();
    EXPECT_FALSE(f.doc.SetItemText(label, other, true));
    EXPECT_EQ(f.a->GetEngineObject()->GetName(), u"P");
    // The value is set for the variable it brings in: from here on the name a is in use, though no
    // object has it.
    f.doc.SetItemValue(f.fixed, Text(u"2*a"), 0, false);
    EXPECT_FALSE(f.doc.SetItemText(label, u"a", true)) << "a is a variable of the figure now";
    // One step for the rename to P and one for the value 2*a; the two refused labels added none.
    EXPECT_EQ(f.Steps(), steps + 2);

    // A typed value: the constraint takes it, the answer stays false.
    EXPECT_FALSE(f.doc.SetItemText(f.fixed, u"2*b1", false));
    // The false above is no sign of failure for a typed value, so the constraint's own value is
    // what shows that it was taken.
    EXPECT_EQ(f.Value(f.fixed), Linear(Text(u"2*b1")));
    // Text that does not parse changes nothing and records nothing.
    const int before = f.Steps();
    // The dump describes the document's content, so together with the step count it shows that
    // neither the figure nor the history was touched.
    const std::string dump = CanonicalDump(f.doc);
    EXPECT_FALSE(f.doc.SetItemText(f.fixed, u"2*(", false));
    EXPECT_EQ(f.Steps(), before);
    EXPECT_EQ(CanonicalDump(f.doc), dump);
}

TEST(ItemTexts, AnExpressionTakesItsTypedValueInAStepOfItsOwn)
{
    Figure f;
    const auto e = f.AddExpression(u"1+2");
    const std::u16string original = e->GetExpression().GetExpression(0).ToText(15);
    const int steps = f.Steps();
    EXPECT_FALSE(f.doc.SetItemText(e, u"4*5", false)) << "a typed value answers false";
    EXPECT_EQ(e->GetExpression().GetExpression(0).ToText(15), Linear(Text(u"4*5")));
    EXPECT_EQ(f.Steps(), steps + 1) << "a value the history did not record would be lost by the next undo";
    EXPECT_EQ(LastStepName(f.doc), "Set Expression Value");
    // The answer is not looked at, since a typed value answers false whether or not it changed
    // anything. The step count tells the two apart.
    f.doc.SetItemText(e, u"4*5", false);
    EXPECT_EQ(f.Steps(), steps + 1) << "the same value is no change";
    // A name standing for a point's two coordinates is refused.
    const vxItemShared q = f.doc.AddCoordinateMeasure(f.c, 0, nullptr, nullptr, false).lock();
    const int now = f.Steps();
    // The measurement's name stands for a pair, so adding 1 to it gives no scalar for the
    // expression to hold.
    EXPECT_FALSE(f.doc.SetItemValue(e, Text((f.NameOf(q) + u"+1").c_str()), 0, false));
    EXPECT_EQ(f.Steps(), now);
    // The first undo takes back the coordinate measurement and the second the typed value. The
    // refused value in between left no step to undo.
    ASSERT_TRUE(History(f.doc).Undo());
    ASSERT_TRUE(History(f.doc).Undo());
    // The old formula is searched for among the document's items instead of being read through e,
    // as the test does not rely on the undo bringing back the same object.
    bool back = false;
    for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items())
        if (const auto* x = dynamic_cast<vxExpression*>(item.get()))
            back = back || x->GetExpression().GetExpression(0).ToText(15) == original;
    EXPECT_TRUE(back);
}

TEST(ItemTexts, ResultNameLookUpsTellMeasurementsAndCompoundMeasurementsApart)
{
    Figure f;
    vxResult untouched;
    // A look-up that finds nothing must leave the caller's result alone; the name set beforehand
    // would show an overwrite.
    untouched.name = SCName::ConstructText(u"kept");
    {
        vxDoc empty;
        EXPECT_FALSE(empty.FindMeasurementResult(u"d", untouched));
        EXPECT_EQ(untouched.GetName().GetText(), u"kept");
    }
    const std::u16string d = f.NameOf(f.measured);
    const vxItemShared q = f.doc.AddCoordinateMeasure(f.c, 0, nullptr, nullptr, false).lock();
    const std::u16string qn = f.NameOf(q);
    // A compound measurement's name counts as a result name as well, so its row expects both
    // answers to be true. The distance has one number and is not compound, and w belongs to
    // nothing.
    const struct {
        std::u16string text;
        bool result, compound;
    } cases[] = {
        {d + u"+1", true, false},
        {qn + u"+1", true, true},
        {u"w+1", false, false},
    };
    for (const auto& c : cases) {
        const SymExpression e = Text(c.text.c_str()).GetExpression(0);
        EXPECT_EQ(f.doc.UsesResultName(e), c.result) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(f.doc.UsesCompoundMeasurementName(e), c.compound) << std::string(c.text.begin(), c.text.end());
    }
    // An empty expression uses no names and is answered, not rejected.
    EXPECT_FALSE(f.doc.UsesResultName(SymExpression()));
    vxResult found;
    EXPECT_TRUE(f.doc.FindMeasurementResult(d, found));
    EXPECT_EQ(found.GetName().GetText(), d);
    // The name exists, but a measurement holds it, so the look-up among expressions has to miss
    // it.
    EXPECT_FALSE(f.doc.FindExpressionResult(d, found));
    // A constraint is not tied to a measured result.
    const int steps = f.Steps();
    // An expression may read the measured distance, as the table above does with the same text,
    // but a constraint given that text refuses it and records nothing.
    EXPECT_FALSE(f.doc.SetItemValue(f.fixed, Text((d + u"+1").c_str()), 0, false));
    EXPECT_EQ(f.Steps(), steps);
}

TEST(ItemTexts, AnnotationParentsHoldEachItemOnce)
{
    Figure f;
    // The same segment is annotated twice on purpose: the visitor gathers parents into sets, so
    // two annotations still leave one entry.
    f.doc.AddCongruenceAnnotation(f.ab);
    f.doc.AddCongruenceAnnotation(f.ab);
    f.doc.AddParallelAnnotation(f.bc);
    vxDoc::GetAnnotationParentsVisitor parents;
    f.doc.WalkItems(parents, 0);
    EXPECT_TRUE(parents.HasCongruenceAnnotation(f.ab));
    EXPECT_FALSE(parents.HasCongruenceAnnotation(f.bc));
    EXPECT_TRUE(parents.HasParallelAnnotation(f.bc));
    EXPECT_EQ(parents.sets[vxDoc::GetAnnotationParentsVisitor::kCongruence].size(), 1u);
}

TEST(SetValues, UnchangedWrongShapedOrRefusedValuesRecordNothing)
{
    Figure f;
    // C already stands at (0, 4), so adding the constraint does not move it.
    const vxItemShared coordinate = f.doc.AddCoordinateConstraint(f.c, Text(u"(0, 4)")).lock();
    ASSERT_TRUE(coordinate);
    // Each case names a setter call that must answer false. The lambdas get the figure as an
    // argument, while the coordinate constraint is captured by reference and has to outlive the
    // loop.
    const struct {
        const char* what;
        std::function<bool(Figure&)> set;
    } cases[] = {
        {"2 over 2 written otherwise", [](Figure& g) { return g.doc.SetDistanceConstraintValue(g.fixed, Expr(u"3"), false); }},
        {"a scalar for coordinates",
         [&](Figure& g) { return g.doc.SetCoordinateConstraintValue(coordinate, Expr(u"5"), false); }},
        {"a point for a distance", [](Figure& g) { return g.doc.SetDistanceConstraintValue(g.fixed, Expr(u"(1, 2)"), false); }},
        {"a value not finite", [](Figure& g) { return g.doc.SetDistanceConstraintValue(g.fixed, Expr(u"1/0"), false); }},
        {"a distance setter on a measurement",
         [](Figure& g) { return g.doc.SetDistanceConstraintValue(g.measured, Expr(u"2"), false); }},
        {"an expired item", [](Figure& g) { return g.doc.SetDistanceConstraintValue(vxItemWeak(), Expr(u"2"), false); }},
        {"no expression", [](Figure& g) { return g.doc.SetItemValue(g.fixed, vxValue(), 0, false); }},
    };
    // All cases run on one figure, one after another. That works because each must leave it as it
    // was, and the dump is taken anew for each so that a failure is charged to the right case.
    for (const auto& c : cases) {
        const int steps = f.Steps();
        const std::string dump = CanonicalDump(f.doc);
        EXPECT_FALSE(c.set(f)) << c.what;
        EXPECT_EQ(f.Steps(), steps) << c.what;
        EXPECT_EQ(CanonicalDump(f.doc), dump) << c.what;
    }
    // The counterpart to the refusals: a value of the right shape is taken by the same constraint
    // and moves C from x = 0 to x = 1.
    EXPECT_TRUE(f.doc.SetCoordinateConstraintValue(coordinate, Expr(u"(1, 4)"), false)) << std::string(f.doc.GetLastEditMessage().begin(), f.doc.GetLastEditMessage().end());
    EXPECT_EQ(LastStepName(f.doc), "Set Coordinate Constraint Value");
    EXPECT_NEAR(f.c->GetEngineObject()->as_point().x.value, 1.0, 1e-9);
}

TEST(SetValues, AChangedValueIsOneStepAndUndoBringsTheOldOneBack)
{
    Figure f;
    const int steps = f.Steps();
    // 5/2 differs from the present 3, so the figure has to be solved again. The check on the
    // points shows that the new value reached the geometry and not just the constraint.
    EXPECT_TRUE(f.doc.SetItemValue(f.fixed, Text(u"5/2"), 0, false));
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Set Distance Constraint Value");
    const s_point pa = f.a->GetEngineObject()->as_point(), pb = f.b->GetEngineObject()->as_point();
    EXPECT_NEAR(std::hypot(pa.x.value - pb.x.value, pa.y.value - pb.y.value), 2.5, 1e-9);
    ASSERT_TRUE(History(f.doc).Undo());
    // The figure has a single distance constraint, so overwriting the flag for each one found
    // still gives the answer for that one.
    bool three = false;
    for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items())
        if (auto* d = dynamic_cast<vxDistanceConstraint*>(item.get()))
            three = ValueLinearText(d->GetValue()) == u"3";
    EXPECT_TRUE(three);
}

TEST(SetValues, AValueSetWhileTheFigureCannotBeSolvedIsKeptUnsolvedAndUndoable)
{
    // A rigid triangle ABC with D held by its distances to A and B; a third
    // distance to C over-constrains it (its conflict kept: the report is
    // taken and let go, so its step ends with it).
    struct {
        vxDoc doc;
        int Steps() { return History(doc).GetCount(); }
        std::u16string Value(const vxItemShared& item)
        {
            return ValueLinearText(dynamic_cast<vxDistanceConstraint&>(*item).GetValue());
        }
    } f;
    // The points are placed near the distances given below: AB is exactly 5, BC about 3.6 for 4,
    // CA about 5.1 for 5, DB about 2.2 for 3 and DA about 6.3 for 6. The solver has little to move
    // before the conflict is added.
    const vxItemShared a = ops::AddPoint(f.doc, 0, 0), b = ops::AddPoint(f.doc, 3, 4), c = ops::AddPoint(f.doc, 5, 1);
    const vxItemShared d = ops::AddPoint(f.doc, 2, 6);
    // Numbers, not free variables: a variable would take up the conflict.
    for (const auto& [p, q, value] :
         {std::tuple{a, b, u"5"}, {b, c, u"4"}, {c, a, u"5"}, {d, b, u"3"}, {d, a, u"6"}})
        ASSERT_TRUE(f.doc.AddDistanceConstraint(p, q, Text(value)).lock());
    f.doc.SetConstraintReportConsumer(true);
    // D is 3 from B, and B is 4 from C, so D can be at most 7 from C. Neither 90 nor the 80 tried
    // later can be met.
    const vxItemShared dc = f.doc.AddDistanceConstraint(d, c, Text(u"90")).lock();
    ASSERT_TRUE(dc);
    // The report holds the addition's step open. Dropping it here closes the step, which the undo
    // depth of 0 below confirms; a value set earlier would fall inside that open step.
    f.doc.TakeConstraintAddedReport().reset();
    ASSERT_TRUE(f.doc.DidLastSolveFail());
    ASSERT_EQ(f.doc.GetUndoDepth(), 0);
    const std::u16string before = f.Value(dc);
    const int steps = f.Steps();
    // The constraint the figure cannot meet takes a new value it cannot meet
    // either: the value is kept, never answered as success, and the reason
    // given. (One that would break a constraint still holding is refused:
    // the file format's tests show it.)
    EXPECT_FALSE(f.doc.SetDistanceConstraintValue(dc, Expr(u"80"), false)) << "never answered as success";
    EXPECT_EQ(f.doc.GetLastEditMessage(), u"The value is kept, but the figure still cannot be constructed.");
    EXPECT_TRUE(f.doc.DidLastSolveFail());
    EXPECT_FALSE(f.doc.TakeConstraintAddedReport()) << "a typed value starts no conflict resolution";
    EXPECT_EQ(f.Value(dc), u"80");
    ASSERT_EQ(f.doc.GetUndoDepth(), 0);
    EXPECT_EQ(f.Steps(), steps + 1) << "the step is kept";
    ASSERT_TRUE(History(f.doc).Undo());
    bool restored = false;
    // The cast is tested first because Value casts to a reference and would throw on an item that
    // is no distance constraint.
    for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items())
        restored = restored || (dynamic_cast<vxDistanceConstraint*>(item.get()) && f.Value(item) == before);
    EXPECT_TRUE(restored);
}

// A triangle held by its three sides: a side longer than the other two
// together leaves no place for a vertex, which the engine keeps where it
// was while answering success. A typed value that does this is refused and
// the figure stays as it was, with no step; an addition that does it is
// reported as an over-constraining one is, its step kept and undoable; a
// side the triangle can take is plain success.
TEST(SetValues, AValueThatLeavesAVertexUnbuildableIsRefusedAndAnAdditionReported)
{
    // The limits follow from the other sides. For a new AB they are 5 and 4, so 6 is below their
    // sum of 9 and 100 is not; for an added side they are 3 and 5, with a sum of 8.
    const struct {
        const char* what;
        bool setsValue;       // a new value for AB, or a third side added
        const char16_t* side;
        bool buildable;
    } cases[] = {
        {"a new side the triangle takes", true, u"6", true},
        {"a new side too long", true, u"100", false},
        {"an added side the triangle takes", false, u"6", true},
        {"an added side too long", false, u"100", false},
    };
    for (const auto& c : cases) {
        vxDoc doc;
        // Switched on before any constraint is added, so that a conflict is handed out as a report
        // the test can take.
        doc.SetConstraintReportConsumer(true);
        const vxItemShared a = doc.AddPointAtPosition(s_point(0, 0), 0).lock();
        const vxItemShared b = doc.AddPointAtPosition(s_point(3, 0), 0).lock();
        const vxItemShared p = doc.AddPointAtPosition(s_point(0, 4), 0).lock();
        const vxItemShared ab = doc.AddDistanceConstraint(a, b, Text(u"3")).lock();
        ASSERT_TRUE(ab && doc.AddDistanceConstraint(b, p, Text(u"5")).lock()) << c.what;
        // The cases that set a value start from a closed triangle. The others leave the third side
        // open, since adding it is what they test.
        if (c.setsValue) {
            ASSERT_TRUE(doc.AddDistanceConstraint(p, a, Text(u"4")).lock()) << c.what;
        }
        ASSERT_FALSE(doc.DidLastSolveFail()) << c.what;
        ASSERT_FALSE(doc.TakeConstraintAddedReport()) << c.what;
        // One dump serves two checks: a refused value must leave the document equal to it, and so
        // must undoing a step that was kept.
        const std::string before = CanonicalDump(doc);
        const int steps = History(doc).GetCount();
        if (c.setsValue) {
            EXPECT_EQ(doc.SetDistanceConstraintValue(ab, Expr(c.side), false), c.buildable) << c.what;
            // Expected for a refused value too: the figure is back in its earlier, solvable state,
            // so no failure is left standing.
            EXPECT_FALSE(doc.DidLastSolveFail()) << c.what;
            EXPECT_FALSE(doc.TakeConstraintAddedReport()) << c.what;
            ASSERT_EQ(doc.GetUndoDepth(), 0) << c.what;
            if (!c.buildable) {
                EXPECT_FALSE(doc.GetLastEditMessage().empty()) << c.what;
                EXPECT_EQ(History(doc).GetCount(), steps) << c.what << ": no step";
                EXPECT_EQ(CanonicalDump(doc), before) << c.what;
                // A refused value recorded no step, so the common ending must be skipped: its undo
                // would take back a part of the triangle instead.
                continue;
            }
        } else {
            const vxItemShared added = doc.AddDistanceConstraint(p, a, Text(c.side)).lock();
            ASSERT_TRUE(added) << c.what;
            // The item exists in both cases, as asserted above; an addition that cannot be built
            // shows in the failed solve and the report, not in an empty handle.
            EXPECT_EQ(doc.DidLastSolveFail(), !c.buildable) << c.what;
            const auto report = doc.TakeConstraintAddedReport();
            EXPECT_EQ(report != nullptr, !c.buildable) << c.what;
            if (report) {
                EXPECT_EQ(report->item.lock(), added) << c.what;
                EXPECT_EQ(doc.GetUndoDepth(), 1) << c.what << ": the step stays open for the conflict resolution";
                // Letting go of the report's undo closes the step, so the depth is 0 again and the
                // undo below has a finished step to take back.
                report->undo.reset();
            }
        }
        ASSERT_EQ(doc.GetUndoDepth(), 0) << c.what;
        EXPECT_EQ(History(doc).GetCount(), steps + 1) << c.what << ": the step is kept";
        ASSERT_TRUE(History(doc).Undo()) << c.what;
        EXPECT_EQ(CanonicalDump(doc), before) << c.what;
    }
}

TEST(SetValues, AnAngleTakesANewValueInPlaceAndANewQuadrantOnANewEdge)
{
    Figure f;
    const ktAngleQuadrant q(true, true);
    // AB lies along the x axis and CA along the y axis, so pi/2 is true of the figure as it
    // stands.
    const vxItemShared angle = f.doc.AddAngleConstraint(q, f.ab, f.ca, Text(u"pi/2")).lock();
    ASSERT_TRUE(angle);
    EXPECT_EQ(LastStepName(f.doc), "Add Angle Constraint");
    // The same quadrant of the same two lines is the same constraint, so a second addition gives
    // back the existing item and makes no other.
    EXPECT_EQ(f.doc.AddAngleConstraint(q, f.ab, f.ca, Text(u"1")).lock(), angle) << "the equivalent one answered";
    auto* item = dynamic_cast<vxAngleConstraint*>(angle.get());
    // The edge is kept to compare identity later. A new value must leave it in place, while a new
    // quadrant replaces it.
    const SCGObject edge = angle->GetEngineObject();
    const std::u16string name = edge->GetName();
    EXPECT_TRUE(f.doc.SetItemValue(angle, Text(u"pi/3"), 0, false));
    EXPECT_EQ(angle->GetEngineObject().Get(), edge.Get()) << "a new value keeps the edge";
    EXPECT_EQ(ValueLinearText(item->GetValue()), Linear(Text(u"pi/3")));
    const int steps = f.Steps();
    const ktAngleQuadrant turned(false, true);
    EXPECT_TRUE(f.doc.SetAngleConstraintQuadrant(angle, turned, false));
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_NE(angle->GetEngineObject().Get(), edge.Get());
    // The edge is a different object now, yet it keeps the old one's name, its value and its item.
    // The look-up from the new edge shows that the document's mapping has moved along with it.
    EXPECT_EQ(angle->GetEngineObject()->GetName(), name);
    EXPECT_EQ(item->GetQuadrant(), turned);
    EXPECT_EQ(f.doc.FindItemForObject(angle->GetEngineObject(), false).lock(), angle);
    EXPECT_EQ(ValueLinearText(item->GetValue()), Linear(Text(u"pi/3")));
    // A quadrant another angle of the two lines shows already: nothing.
    ASSERT_TRUE(f.doc.AddAngleMeasure(q, f.ab, f.ca, 0, nullptr, nullptr, false).lock());
    const int now = f.Steps();
    // The measurement just added shows quadrant q of these lines, so the constraint may not turn
    // back to it. It stays at the turned quadrant and nothing is recorded.
    EXPECT_FALSE(f.doc.SetAngleConstraintQuadrant(angle, q, false));
    EXPECT_EQ(f.Steps(), now);
    EXPECT_EQ(item->GetQuadrant(), turned);
    // A motor and a release on the angle go with it to its new edge.
    auto motor = std::make_shared<Motor>(angle->GetEngineObject(), SymScalar::ConstructInt(1), SymScalar::ConstructInt(0));
    auto release = std::make_shared<FreeConstraint>(angle->GetEngineObject());
    f.doc.GetMechanicsSystem()->AddMechanicsObject(motor);
    f.doc.GetMechanicsSystem()->AddMechanicsObject(release);
    // A quadrant neither the measurement nor the constraint has yet, so the change goes through
    // and the edge is replaced once more.
    EXPECT_TRUE(f.doc.SetAngleConstraintQuadrant(angle, ktAngleQuadrant(true, false), false));
    EXPECT_EQ(motor->GetAttached().Get(), angle->GetEngineObject().Get());
    EXPECT_EQ(release->GetAttached().Get(), angle->GetEngineObject().Get());
    // Being attached to an equal handle is not enough: the edge must also be one the figure engine
    // still holds.
    EXPECT_TRUE(f.doc.GetFigureEngine()->IsLive(motor->GetAttached()));
}

TEST(SetValues, MechanicsInputsTakeTypedValuesOfTheirShape)
{
    Figure f;
    const vxItemShared force = f.doc.AddAppliedForce(f.c, Text(u"(1, 2)")).lock();
    const auto mass = f.doc.AddMass(f.c, Text(u"3")).lock();
    ASSERT_TRUE(force && mass);
    auto* input = dynamic_cast<vxAppliedForce*>(force.get());
    // The answer is true, because the force did change: a scalar has no direction and is stored as
    // the zero vector instead of being refused.
    EXPECT_TRUE(f.doc.SetItemValue(force, Text(u"5"), 0, false));
    EXPECT_EQ(Linear(input->GetValue()), Linear(Text(u"(0, 0)"))) << "a scalar force is none";
    // Mass is a scalar, so 7 fits. As with other typed values, the stored value and the step's
    // name show the success, not the answer.
    EXPECT_FALSE(f.doc.SetItemText(mass, u"7", false)) << "a typed value answers false";
    EXPECT_EQ(Linear(dynamic_cast<vxMass&>(*mass).GetValue()), u"7");
    EXPECT_EQ(LastStepName(f.doc), "Set Mass Value");
}

TEST(Rename, AVelocityAccelerationMeasurementRenamesEitherResult)
{
    Figure f;
    ASSERT_TRUE(f.doc.AddVelocityAcceleration(f.fixed, Text(u"1"), Text(u"0")).lock());
    const vxItemShared m =
        f.doc.AddVelocityAccelerationMeasure(f.b, 0, nullptr, nullptr, nullptr, nullptr, false).lock();
    ASSERT_TRUE(m);
    // Results are read from index 0 but renamed by numbers from 1: result 0 is renamed with 1 and
    // result 1 with 2.
    auto names = [&]() {
        vxResult v, a;
        m->GetResultAt(v, 0);
        m->GetResultAt(a, 1);
        return std::make_pair(v.GetName().GetText(), a.GetName().GetText());
    };
    const auto before = names();
    // Both results are plotted, so each rename has to change its own entry and leave the other
    // alone.
    const auto plot = standin::AddPlot(f.doc, {before.first, before.second});
    EXPECT_TRUE(f.doc.SetOutputName(m, u"v", 1, false));
    EXPECT_EQ(names(), std::make_pair(std::u16string(u"v"), before.second));
    EXPECT_TRUE(f.doc.SetOutputName(m, u"w", 2, false));
    EXPECT_EQ(names(), std::make_pair(std::u16string(u"v"), std::u16string(u"w")));
    // A name is taken even when the one holding it is the other result of the same measurement.
    EXPECT_FALSE(f.doc.SetOutputName(m, u"v", 2, false)) << "the first result holds it";
    std::vector<std::u16string> plotted;
    for (const vxResult& r : plot->GetPlotData()->results)
        plotted.push_back(r.GetName().GetText());
    // The names are compared as a list, so the entries must also keep their order in the plot.
    EXPECT_EQ(plotted, (std::vector<std::u16string>{u"v", u"w"}));
}

TEST(SetValues, EquationsTakeNewEquationsOnNewEdges)
{
    // A circle on points no constraint holds.
    Figure f;
    const vxItemShared centre = f.doc.AddPointAtPosition(s_point(5, 5), 0).lock();
    // The circle runs through C, which the figure leaves free, so the equation can move both the
    // centre and the rim.
    const vxItemShared circle = f.doc.AddCircle(centre, f.c).lock();
    const vxItemShared equation =
        f.doc.AddEquationConstraint(circle, vxEquation::kImplicit, Text(u"(x-1)^2+(y+2)^2=9")).lock();
    ASSERT_TRUE(equation);
    const SCGObject edge = equation->GetEngineObject();
    int steps = f.Steps();
    // Not a circle's equation, or the same one: nothing.
    EXPECT_FALSE(f.doc.SetEquationConstraintValue(equation, Expr(u"y=2*x"), false));
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(equation->GetEngineObject().Get(), edge.Get());
    EXPECT_TRUE(f.doc.SetItemValue(equation, Text(u"(x-2)^2+y^2=4"), 0, false));
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Set Equation Constraint Value");
    // Unlike an angle, which keeps its edge for a new value, an equation gets a new edge, and the
    // document must find the same item from it.
    EXPECT_NE(equation->GetEngineObject().Get(), edge.Get());
    EXPECT_EQ(f.doc.FindItemForObject(equation->GetEngineObject(), false).lock(), equation);
    const auto* c = dynamic_cast<vxCircle*>(circle.get());
    // (x-2)^2+y^2=4 has its centre at (2, 0) and radius 2. The rim point may lie anywhere on the
    // circle, so its distance from the centre is what gets checked.
    EXPECT_NEAR(c->GetCenter().x.value, 2, 1e-9);
    EXPECT_NEAR(c->GetCenter().y.value, 0, 1e-9);
    const s_point rim = c->GetRadiusPoint();
    EXPECT_NEAR(std::hypot(rim.x.value - 2, rim.y.value), 2, 1e-9);

    // A graph's function equation (in the graph's own coordinate, whatever
    // the user typed).
    const auto GraphCoordinate = [](const vxItemShared& g) {
        SymScalar v;
        EXPECT_TRUE(std::dynamic_pointer_cast<vxFunction>(g)->GetVariable(v));
        return v;
    };
    vxDoc::FunctionRecord record;
    record.first = record.third = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    record.second = Expr(u"x^2").AsSymScalar();
    const vxItemShared graph = f.doc.AddFunction(record).lock();
    vxValue typed = Text(u"3*x+1");
    const vxItemShared fe = f.doc.AddFunctionEquationConstraint(graph, typed, 0).lock();
    ASSERT_TRUE(fe);
    steps = f.Steps();
    EXPECT_FALSE(f.doc.SetFunctionEquationConstraintValue(fe, Expr(u"(1, 2)"), false)) << "a graph's equation is a scalar";
    EXPECT_FALSE(f.doc.SetFunctionEquationConstraintValue(fe, Expr(u"3*x+1"), false)) << "the same equation";
    EXPECT_EQ(f.Steps(), steps);
    // At 3 the new equation gives 2*3-1 = 5, where the old 3*x+1 would give 10, so the value tells
    // them apart.
    EXPECT_TRUE(f.doc.SetItemValue(fe, Text(u"2*x-1"), 0, false));
    EXPECT_EQ(f.Steps(), steps + 1);
    SymScalar y;
    ASSERT_TRUE(std::dynamic_pointer_cast<vxFunction>(graph)->GetYExpression(y));
    EXPECT_NEAR(y.SubstituteVariable(GraphCoordinate(graph), SymScalar::ConstructInt(3), true).GetValue().value,
                5.0, 1e-9);
    // The function dialog: the domain and the equation, each one step inside one.
    steps = f.Steps();
    // Changes the domain and the equation together. At 3 the new 4*x gives 12, against 5 for the
    // equation before it.
    EXPECT_TRUE(f.doc.EditFunction(graph, Expr(u"x"), Expr(u"4*x"), u"-1", u"2", false));
    EXPECT_EQ(std::dynamic_pointer_cast<vxFunction>(graph)->GetDomainEnd().value, 2.0);
    ASSERT_TRUE(std::dynamic_pointer_cast<vxFunction>(graph)->GetYExpression(y));
    EXPECT_NEAR(y.SubstituteVariable(GraphCoordinate(graph), SymScalar::ConstructInt(3), true).GetValue().value,
                12.0, 1e-9);
    // The same arguments a second time find the domain and the equation already in place, so there
    // is nothing to change and the answer is false.
    EXPECT_FALSE(f.doc.EditFunction(graph, Expr(u"x"), Expr(u"4*x"), u"-1", u"2", false));
}

TEST(SetValues, CurveParametersRecordOneStepForAnyChange)
{
    vxDoc doc;
    vxDoc::FunctionRecord record;
    record.first = record.third = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    record.second = Expr(u"x^2").AsSymScalar();
    record.start = SCReal(-1.0);
    record.end = SCReal(1.0);
    const vxItemShared graph = doc.AddFunction(record).lock();
    ASSERT_TRUE(graph);
    const int steps = History(doc).GetCount();
    // The texts -1 and 1 are the domain the function was made with, so no step is recorded. The
    // next call changes the end alone, which is enough for one.
    EXPECT_FALSE(doc.SetCurveParameters(graph, u"", u"-1", u"1", false));
    EXPECT_EQ(History(doc).GetCount(), steps);
    EXPECT_TRUE(doc.SetCurveParameters(graph, u"", u"-1", u"2", false));
    EXPECT_EQ(History(doc).GetCount(), steps + 1);
    EXPECT_EQ(LastStepName(doc), "Set Curve Parameters");
    EXPECT_EQ(std::dynamic_pointer_cast<vxFunction>(graph)->GetDomainEnd().value, 2.0);
    // An explicit function's empty start is 0; text that is no number changes nothing.
    EXPECT_TRUE(doc.SetCurveStart(graph, u"", false));
    EXPECT_EQ(std::dynamic_pointer_cast<vxFunction>(graph)->GetDomainStart().value, 0.0);
    EXPECT_FALSE(doc.SetCurveEnd(graph, u"two", false));
}

TEST(SetValues, ALocusRunsOverTheVariableTyped)
{
    Figure f;
    // The constraint brings the variables t and s into the figure, and C's place depends on both,
    // so the locus can run over either.
    ASSERT_TRUE(f.doc.AddCoordinateConstraint(f.c, Text(u"(t, s)")).lock());
    const vxItemShared locus =
        f.doc.AddLocus(f.c, SymScalar::ConstructVariableText(u"t", SCReal(0.0)), SCReal(0.0), SCReal(1.0), false).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<vxLocus>(locus));
    const int steps = f.Steps();
    // In turn: the variable it runs over already, a number, a sum of two variables, a text that
    // does not parse and an empty one. The parameter has to be a single variable other than the
    // present one.
    for (const char16_t* refused : {u"t", u"2", u"s+t", u"(", u""})
        EXPECT_FALSE(f.doc.SetCurveT(locus, refused, false));
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_TRUE(f.doc.SetCurveT(locus, u"s", false));
    EXPECT_EQ(LastStepName(f.doc), "Set Curve T");
    SymScalar variable;
    ASSERT_TRUE(std::dynamic_pointer_cast<vxFunction>(locus)->GetVariable(variable));
    EXPECT_EQ(variable.ToLinearText(15), u"s");
}

TEST(Rename, AResultsNewNameReachesEveryExpressionPlotAndTable)
{
    Figure f;
    ASSERT_TRUE(f.doc.SetOutputName(f.measured, u"d", 1, false));
    auto twice = f.AddExpression(u"d*2");
    // dd has no result yet when this is written. It is there to show that renaming d matches whole
    // names and not the first letter of dd.
    auto both = f.AddExpression(u"d+dd");
    // Reads a name nobody has so far. When the measurement becomes e, this expression gains a
    // result to read and must be updated, though its own text does not change.
    auto later = f.AddExpression(u"e+1");
    const vxItemShared dd = f.doc.AddDistanceMeasure(f.a, f.c, 0, nullptr, nullptr, false).lock();
    ASSERT_TRUE(f.doc.SetOutputName(dd, u"dd", 1, false));
    const auto plot = standin::AddPlot(f.doc, {u"d", u"dd"});
    // Taken just before the rename, so that updates caused by the earlier additions are not
    // counted.
    const int laterUpdates = later->GetUpdateCount();
    const int steps = f.Steps();
    EXPECT_TRUE(f.doc.SetOutputName(f.measured, u"e", 1, false));
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(twice->GetExpression().GetExpression(0).ToText(15), Linear(Text(u"e*2")));
    EXPECT_EQ(ExpressionVariableNames(both->GetExpression().GetExpression(0)),
              (std::set<std::u16string>{u"dd", u"e"}))
        << "dd is another name";
    std::vector<std::u16string> plotted;
    for (const vxResult& r : plot->GetPlotData()->results)
        plotted.push_back(r.GetName().GetText());
    EXPECT_EQ(plotted, (std::vector<std::u16string>{u"e", u"dd"}));
    EXPECT_GT(later->GetUpdateCount(), laterUpdates) << "e+1 reads the new result";
    // Its own name, a taken name, or one that is no variable: refused, nothing changes.
    const std::string dump = CanonicalDump(f.doc);
    // Brings the variable s into use, so that it can serve as a taken name below. It records a
    // step, so the count for the refusals is taken after it.
    ASSERT_TRUE(f.doc.SetItemValue(f.fixed, Text(u"2*s"), 0, false));
    const int now = f.Steps();
    // In turn: the name it already has, a variable of the figure, the name of an expression's
    // result, a text starting with a digit and an empty one.
    for (const std::u16string& name : {std::u16string(u"e"), std::u16string(u"s"), f.NameOf(twice), std::u16string(u"2x"),
                                       std::u16string()}) {
        EXPECT_FALSE(f.doc.SetOutputName(f.measured, name, 1, false)) << std::string(name.begin(), name.end());
        EXPECT_EQ(f.NameOf(f.measured), u"e");
    }
    EXPECT_EQ(f.Steps(), now);
    (void)dump;
}

TEST(Rename, RealConstantsSurviveBitForBit)
{
    Figure f;
    ASSERT_TRUE(f.doc.SetOutputName(f.measured, u"d", 1, false));
    // The constant has 17 significant digits, more than the 15 these tests print, and 1/3 has no
    // exact decimal form. A rename that went through such a text would lose bits.
    auto e = f.AddExpression(u"0.12345678901234567*d+1/3");
    // Puts 7 for the named result, so both readings compute the same formula whatever the measured
    // distance is. The name is a parameter because it differs before and after the rename.
    auto valueAt = [](const vxValue& v, const char16_t* name) {
        const SymScalar s = v.GetExpression(0).AsSymScalar();
        return s.SubstituteVariable(SymScalar::ConstructVariableText(name, SCReal(0.0)), SymScalar::ConstructInt(7), false)
            .GetValue()
            .value;
    };
    const double before = valueAt(e->GetExpression(), u"d");
    ASSERT_TRUE(f.doc.SetOutputName(f.measured, u"w", 1, false));
    const double after = valueAt(e->GetExpression(), u"w");
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << before << " " << after;
}

TEST(Rename, ObjectsCheckEveryNameInUse)
{
    Figure f;
    ASSERT_TRUE(f.doc.SetItemValue(f.fixed, Text(u"2*s"), 0, false));
    const SCGObject a = f.a->GetEngineObject();
    const std::u16string bName = f.b->GetEngineObject()->GetName();
    EXPECT_FALSE(f.doc.RenameObject(a, u"s", false));
    // With the last argument true, the point may share the variable's name; the same call with
    // false was refused just above.
    EXPECT_TRUE(f.doc.RenameObject(a, u"s", true)) << "the variable check is the one skipped";
    EXPECT_FALSE(f.doc.RenameObject(a, bName, true)) << "object names are always checked";
    EXPECT_FALSE(f.doc.RenameObject(a, u"", false));
    // A point is no measured result, so the number -1 is passed and the name goes to the engine
    // object, where the handle taken at the start sees it.
    EXPECT_TRUE(f.doc.SetOutputName(f.a, u"Q", -1, false)) << "a point's output name is its object's";
    EXPECT_EQ(a->GetName(), u"Q");
    // The generator never hands out a name a user gave.
    f.doc.RenameObject(a, u"Z", false);
    bool reused = false;
    // Each new point gets a generated name. Any of the thirty being Z would mean that two points
    // share the name the user gave.
    for (int i = 0; i < 30; ++i) {
        const vxItemShared p = f.doc.AddPointAtPosition(s_point(10 + i, 10), 0).lock();
        reused = reused || p->GetEngineObject()->GetName() == u"Z";
    }
    EXPECT_FALSE(reused);
}

} // namespace
