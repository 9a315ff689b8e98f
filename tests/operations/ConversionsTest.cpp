// Converting constraints and measurements into each other, relaxing items,
// and turning measurements between real and symbolic: what is kept (parents,
// quadrant, form, style, name, placement), one step under each label, kinds
// without a counterpart refused with no step, and a replacement whose new
// item cannot be made leaving the old one exactly as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DocOpsTestSupport.h"
#include "MechanicsTestSupport.h"
#include "operations/vxDocConstraintAddition.h"
#include "engine/graph/SymbolicEdges.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxEquation.h"
#include "items/vxPolygon.h"

namespace {

using ops::History;
using standin::LastStepName;

// Builds a value that consists of a single named variable carrying its current number, so a
// constraint given Variable(u"a", 4.0) has the length a with a = 4.
vxValue Variable(const char16_t* name, double value)
{
    return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructVariableText(name, SCReal(value))), 0);
}

// Reads the name out of the item's result. The tests use it for measurements, where the name is
// part of the result and not of the value.
std::u16string ResultName(const vxItemShared& item)
{
    vxResult r;
    item->GetResult(r);
    return r.name.GetText();
}

// Prints the latest value as linear text. For a constraint whose value is a lone variable, that
// text is the variable's name, which is how the naming tests learn what name a new constraint was
// given.
std::u16string ValueText(const vxItemShared& item)
{
    vxResult r;
    item->GetResult(r);
    return ValueLinearText(r.GetLatestValue());
}

// Points A (0, 0), B (4, 1), C (1, 3), D (5, 4); segments AB, BC, CD and DA;
// the circle about A through C; the triangle ABC.
struct Figure {
    // Declared before the items so that it is destroyed after them: members go in reverse order,
    // and the shared pointers below are released while the document still exists.
    vxDoc doc;
    // Strong pointers, so an item can still be compared and looked up after the document has
    // dropped it. The triangle stays null until AddTriangle is called.
    vxItemShared a, b, c, d, ab, bc, cd, da, circle, triangle;
    // Places the points first because the segments and the circle take them as parents. The
    // results are locked at once, as the document hands out weak pointers. AB runs 4 across and 1
    // up, so its drawn length is sqrt(17), about 4.123.
    Figure()
    {
        a = doc.AddPointAtPosition(s_point(0, 0), 0).lock();
        b = doc.AddPointAtPosition(s_point(4, 1), 0).lock();
        c = doc.AddPointAtPosition(s_point(1, 3), 0).lock();
        d = doc.AddPointAtPosition(s_point(5, 4), 0).lock();
        ab = standin::AddSegmentItem(doc, a, b), bc = standin::AddSegmentItem(doc, b, c);
        cd = standin::AddSegmentItem(doc, c, d), da = standin::AddSegmentItem(doc, d, a);
        circle = ops::AddCircle(doc, a, c);
    }
    // The undo snapshots do not carry polygons yet: only where asked for.
    void AddTriangle()
    {
        triangle =
            doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {}).lock();
    }
    // Number of recorded history steps. Tests read it after their set-up and compare again after
    // the action, so set-up steps do not count.
    int Steps() { return History(doc).GetCount(); }
    template <class Item>
    std::vector<std::shared_ptr<Item>> All()
    {
        return standin::AllOf<Item>(doc);
    }
    // Counts the active distances held by the engine, not the document's items. This shows whether
    // a conversion also took the constraint out of the figure, which a look at the item list alone
    // would miss. A measurement adds nothing to this count.
    int EngineDistances()
    {
        int n = 0;
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            if (o->IsActive() && o->GetTypeId() == GType::Distance)
                ++n;
        });
        return n;
    }
};

// The two flags differ on purpose of comparison: if a conversion exchanged them or set both alike,
// the checks on first and second would fail.
const ktAngleQuadrant kQuadrant(true, false);

} // namespace

TEST(ConstraintToMeasurement, TheDistanceConstraintABecomesAMeasurementNamedAWithItsStyle)
{
    Figure f;
    // The variable is named a with the value 4, close to the drawn length of about 4.123. The
    // measurement made later is expected to take its name from this variable.
    const vxItemShared constraint = f.doc.AddDistanceConstraint(f.a, f.b, Variable(u"a", 4.0)).lock();
    ASSERT_TRUE(constraint);
    // The colour is changed on a copy and written back through SetStyle. A colour chosen here, and
    // not one that a new item starts with, makes the later check prove that the style was carried
    // over.
    vxDisplayProperties style = constraint->GetDisplayProperties();
    style.SetTextColour(wxColour(10, 200, 30));
    ASSERT_TRUE(ops::SetStyle(f.doc, constraint, style));
    ASSERT_EQ(f.EngineDistances(), 1);
    // Read after the constraint and its style have been recorded, so the expected increase of one
    // belongs to the conversion alone.
    const int steps = f.Steps();

    ASSERT_TRUE(f.doc.ConvertConstraintToMeasurement(constraint));
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Convert Constraint to Measurement");
    // The local pointer keeps the object alive, so the question is whether the document still
    // lists it, not whether it still exists.
    EXPECT_FALSE(standin::InDocument(f.doc, constraint));
    EXPECT_EQ(f.EngineDistances(), 0);  // the figure no longer holds it
    const auto measures = f.All<vxDistanceMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    const auto& m = measures[0];
    // Parents are compared by identity and in order: A stays the first end and B the second.
    EXPECT_EQ(m->GetParent(0).lock(), f.a);
    EXPECT_EQ(m->GetParent(1).lock(), f.b);
    EXPECT_EQ(ResultName(m), u"a");
    // The settings decide where the result shows: in the diagram together with its name, as the
    // constraint's label did, but not in the output.
    vxResultSettings settings;
    ASSERT_TRUE(m->GetResultSettings(settings));
    EXPECT_TRUE(settings.diagram);
    EXPECT_TRUE(settings.showName);
    EXPECT_FALSE(settings.output);
    EXPECT_EQ(m->GetDisplayProperties().GetTextColour(m->GetDisplayKind()), wxColour(10, 200, 30));
    // Value type 0 is the symbolic form and 1 the real one, as the real and symbolic tests further
    // down show by converting between them.
    EXPECT_EQ(m->GetValueType(), 0);
}

// Takes a dump before the conversion, checks the constraint that replaces the measurement, then
// undoes once and compares dumps. Equal dumps mean the single step covers both the removal and the
// addition.
TEST(MeasurementToConstraint, AMeasurementBecomesAConstraintOnTheNextFreeNameAndOneUndoBringsItBack)
{
    Figure f;
    const vxItemShared m = f.doc.AddDistanceMeasure(f.a, f.b, 0, nullptr, nullptr, false).lock();
    ASSERT_TRUE(m);
    const std::string before = CanonicalDump(f.doc);
    const int steps = f.Steps();
    ASSERT_TRUE(f.doc.ConvertMeasurementToConstraint(m));
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Convert Measurement to Constraint");
    EXPECT_FALSE(standin::InDocument(f.doc, m));
    const auto constraints = f.All<vxDistanceConstraint>();
    ASSERT_EQ(constraints.size(), 1u);
    const std::u16string name = ValueText(constraints[0]);
    // Either of the first two letters is accepted, so the test does not depend on whether another
    // item of the figure has already claimed a.
    EXPECT_TRUE(name == u"a" || name == u"b") << std::string(name.begin(), name.end());
    // A runs to B by (4, 1), so the length is sqrt(16 + 1) = sqrt(17). If the new variable started
    // from another number, the constraint would pull the points to that length instead.
    EXPECT_EQ(f.EngineDistances(), 1);
    // The figure is where it was: the new variable takes the measured length.
    EXPECT_NEAR(constraints[0]->ComputeRealValue().value, std::sqrt(17.0), 1e-9);
    ASSERT_TRUE(History(f.doc).Undo());
    EXPECT_EQ(CanonicalDump(f.doc), before);
    // The measurement is counted by type and not compared with m, because undo may bring it back
    // as a different object.
    EXPECT_EQ(f.All<vxDistanceMeasure>().size(), 1u);
}

// Runs two conversions on one figure: an angle, whose quadrant must survive, and a slope, which
// goes to a constraint and back again so that the name can be followed in both directions.
TEST(MeasurementToConstraint, AnAngleKeepsItsQuadrantAndASlopeTakesASlopeName)
{
    Figure f;
    const vxItemShared angle = f.doc.AddAngleMeasure(kQuadrant, f.ab, f.bc, 0, nullptr, nullptr, false).lock();
    ASSERT_TRUE(angle);
    ASSERT_TRUE(f.doc.ConvertMeasurementToConstraint(angle));
    const auto angles = f.All<vxAngleConstraint>();
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_EQ(angles[0]->GetQuadrant().first, kQuadrant.first);
    EXPECT_EQ(angles[0]->GetQuadrant().second, kQuadrant.second);
    EXPECT_EQ(angles[0]->GetParent(0).lock(), f.ab);

    // The two numbers are the direction mode and the value type: mode 0 is the slope, type 0 the
    // symbolic form. The checks on kSlope below rest on the first of them.
    const vxItemShared slope = f.doc.AddDirectionMeasure(f.cd, 0, 0, nullptr, nullptr, false).lock();
    ASSERT_TRUE(slope);
    ASSERT_TRUE(f.doc.ConvertMeasurementToConstraint(slope));
    const auto directions = f.All<vxDirectionConstraint>();
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(directions[0]->GetDirectionKind(), vxDirection::kSlope);
    const std::u16string name = ValueText(directions[0]);
    // Guards the index below and also demands more than a bare m: the slope name is m followed by
    // something that tells it apart.
    ASSERT_GT(name.size(), 1u);
    EXPECT_EQ(name[0], u'm') << std::string(name.begin(), name.end());
    // And back: a slope measurement named after the slope variable.
    ASSERT_TRUE(f.doc.ConvertConstraintToMeasurement(directions[0]));
    const auto measures = f.All<vxDirectionMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(measures[0]->GetDirectionKind(), vxDirection::kSlope);
    // The variable's linear text is passed through SCName before comparing, since a result name is
    // stored as an SCName and its text may be written differently from the linear form.
    EXPECT_EQ(ResultName(measures[0]), SCName::ConstructText(name).GetText());
}

// Gathers items for which a conversion must answer false, then runs the refusals one after another
// on the same document. Sharing one baseline works because a refusal may change nothing; a case
// that did would also upset the cases after it.
TEST(Conversions, KindsWithoutACounterpartAreRefusedWithNoStep)
{
    Figure f;
    f.AddTriangle();
    const vxItemShared area = f.doc.AddAreaMeasure(f.triangle, 0, nullptr, nullptr, false).lock();
    const vxItemShared perimeter = f.doc.AddPerimeterMeasure(f.circle, 0, nullptr, nullptr, false).lock();
    const vxItemShared parametric = f.doc.AddEquationMeasure(f.ab, vxEquation::kParametric, 0, nullptr, nullptr, false).lock();
    // The value type 1 makes this measurement real. Its kind does have a constraint counterpart,
    // so the refusal is due to the form alone.
    const vxItemShared real = f.doc.AddDistanceMeasure(f.c, f.d, 1, nullptr, nullptr, false).lock();
    // AB and CD are not parallel; a line through C parallel to AB is.
    const vxItemShared e = f.doc.AddPointAtPosition(s_point(5, 4), 0).lock();
    // As drawn, this segment goes from (1, 3) to (9, 4) with slope 1/8, while AB has slope 1/4.
    // The engine constraint added next is what makes the two parallel, not the chosen coordinates.
    const vxItemShared ce = standin::AddSegmentItem(f.doc, f.c, f.doc.AddPointAtPosition(s_point(9, 4), 0).lock());
    vxItemShared parallelDistance;
    {
        // The engine is changed directly here, so the change is wrapped in a step of its own. The
        // block commits and closes it before the next addition and before the baseline is taken.
        vxDocUndo undo(&f.doc, "Setup");
        bool ok = false;
        f.doc.GetFigureEngine()->AddParallelConstraint(f.ab->GetEngineObject(), ce->GetEngineObject(), ok);
        undo.Commit();
    }
    // A distance between two segments rather than two points. It is a distance constraint like the
    // others, yet it has no measurement to turn into.
    parallelDistance = f.doc.AddDistanceConstraint(f.ab, ce, Variable(u"h", 3.0)).lock();
    ASSERT_TRUE(area && perimeter && parametric && real && parallelDistance);
    // Taken once all items exist. The dump catches changes to the content, the step count catches
    // a step recorded without visible change.
    const std::string before = CanonicalDump(f.doc);
    const int steps = f.Steps();
    // Pairs a label for the failure trace with the conversion to try. The callables capture by
    // reference, so they must run while the items above are in scope.
    struct Case {
        const char* what;
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"area to constraint", [&] { return f.doc.ConvertMeasurementToConstraint(area); }},
        {"perimeter to constraint", [&] { return f.doc.ConvertMeasurementToConstraint(perimeter); }},
        {"parametric equation to constraint", [&] { return f.doc.ConvertMeasurementToConstraint(parametric); }},
        {"real distance to constraint", [&] { return f.doc.ConvertMeasurementToConstraint(real); }},
        {"measurement to measurement", [&] { return f.doc.ConvertConstraintToMeasurement(real); }},
        {"point to constraint", [&] { return f.doc.ConvertMeasurementToConstraint(e); }},
        {"point to measurement", [&] { return f.doc.ConvertConstraintToMeasurement(e); }},
        {"expired item", [&] { return f.doc.ConvertConstraintToMeasurement(vxItemWeak()); }},
        {"distance of parallel lines to measurement",
         [&] { return f.doc.ConvertConstraintToMeasurement(parallelDistance); }},
    };
    // Checks three things per case: the answer is false, no step was added, and the dump is the
    // same as before the attempt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.run());
        EXPECT_EQ(f.Steps(), steps);
        EXPECT_EQ(CanonicalDump(f.doc), before);
    }
}

// A measurement of a point's distance from itself (as a damaged file may
// hold) has no constraint the engine takes: the measurement stays exactly as
// it was and nothing is recorded.
TEST(Conversions, AConstraintTheEngineRefusesLeavesTheMeasurementExactlyAsItWas)
{
    Figure f;
    // The settings name the result q and send it to the output, so that a measurement rebuilt with
    // default settings would be told apart by its name.
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    settings.name = SCName::ConstructText(u"q");
    settings.output = true;
    // Builds the item directly with A as both parents, instead of going through
    // AddDistanceMeasure. The measured length is 0, and a constraint between a point and itself is
    // what the engine turns down.
    const vxItemShared m = standin::Add<vxDistanceMeasure>(f.doc, "Add Distance Measure", f.doc.GetResultManager(),
                                                           f.doc.GetBackgroundEvaluateHandler(), settings, f.a, f.a, 0);
    ASSERT_TRUE(m);
    vxDisplayProperties style = m->GetDisplayProperties();
    style.SetTextColour(wxColour(1, 2, 3));
    ASSERT_TRUE(ops::SetStyle(f.doc, m, style));
    const std::string before = CanonicalDump(f.doc);
    // Both the number of steps and the current position are kept: the count alone would not show
    // that the history had been left standing at another step.
    const int steps = f.Steps(), position = History(f.doc).GetCurrentIndex();
    EXPECT_FALSE(f.doc.ConvertMeasurementToConstraint(m));
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(History(f.doc).GetCurrentIndex(), position);
    // A depth of 0 means that no undo step is left open. One left open by the failed attempt would
    // swallow the next edit of the document.
    EXPECT_EQ(f.doc.GetUndoDepth(), 0);
    EXPECT_EQ(CanonicalDump(f.doc), before);
    // The measurement is looked up again instead of using m, so the test holds whether the old
    // object stayed or an equal one was put back.
    const auto measures = f.All<vxDistanceMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(ResultName(measures[0]), u"q");
    // (The other result settings come back as the undo snapshots carry them.)
    EXPECT_EQ(measures[0]->GetDisplayProperties().GetTextColour(measures[0]->GetDisplayKind()), wxColour(1, 2, 3));
    // The removal was rolled back and the half-made constraint must be gone too, otherwise the
    // document would hold both.
    EXPECT_TRUE(f.All<vxDistanceConstraint>().empty());
}

// Relaxes two kinds of item in turn. A label has no measurement to leave behind, so the item count
// must not change; a constraint is replaced by a measurement that takes its variable's name.
TEST(Relaxing, ALabelGoesAndNothingIsAddedAConstraintMakesWayForItsMeasurement)
{
    Figure f;
    const vxItemShared label = f.doc.FindLabelForPoint(f.a).lock();
    ASSERT_TRUE(label);
    // Counted before relaxing. The same number afterwards shows both that nothing was added and
    // that the label is still in the item set.
    const int items = static_cast<int>(f.doc.GetItemSet()->priority.Items().size());
    f.doc.RelaxItem(label);
    EXPECT_EQ(LastStepName(f.doc), "Relax item");
    // The remover hides a label rather than removing it.
    EXPECT_FALSE(label->GetDisplayProperties().GetVisible(label->GetDisplayKind()));
    EXPECT_EQ(static_cast<int>(f.doc.GetItemSet()->priority.Items().size()), items);

    // C and D are free of other distances here, so the constraint can be met. Its variable k is
    // the name looked for on the measurement.
    const vxItemShared constraint = f.doc.AddDistanceConstraint(f.c, f.d, Variable(u"k", 5.0)).lock();
    ASSERT_TRUE(constraint);
    f.doc.RelaxItem(constraint);
    EXPECT_FALSE(standin::InDocument(f.doc, constraint));
    const auto measures = f.All<vxDistanceMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(ResultName(measures[0]), u"k");
}

// A triangle held by three distances, a fourth point held to two corners: a
// third distance from it over-constrains the figure. The conflict resolution
// relaxes two constraints inside the addition's open step.
TEST(Relaxing, RelaxingTwoConstraintsFromTheConflictLeavesOneStepWithTheConflictingAddition)
{
    vxDoc doc;
    // Drawn near the lengths imposed below, not exactly at them: BC is about 6.4 and becomes 5, CA
    // is about 5.4 and becomes 5.
    const vxItemShared a = doc.AddPointAtPosition(s_point(0, 0), 0).lock();
    const vxItemShared b = doc.AddPointAtPosition(s_point(6, 0), 0).lock();
    const vxItemShared c = doc.AddPointAtPosition(s_point(2, 5), 0).lock();
    const vxItemShared d = doc.AddPointAtPosition(s_point(2, 6), 0).lock();
    // Uses whole constants instead of variables. A variable could be changed to meet a conflict, a
    // constant cannot, so the lengths below truly hold the figure.
    auto fix = [&](const vxItemShared& p, const vxItemShared& q, int value) {
        return doc.AddDistanceConstraint(p, q, vxValue::ConstructExpression(SymExpression(SymScalar::ConstructInt(value)), 0)).lock();
    };
    fix(a, b, 6), fix(b, c, 5), fix(c, a, 5);
    // With AB = 6 and both other sides 5, C sits 4 above the middle of AB, and D with two
    // distances of 6 sits about 5.2 above or below it. DC is then settled at about 1.2 or 9.2.
    const vxItemShared da = fix(d, a, 6), db = fix(d, b, 6);
    ASSERT_TRUE(da && db);
    // Must come before the conflicting addition: with a consumer announced, the addition leaves a
    // report that can be taken below.
    doc.SetConstraintReportConsumer(true);
    const int steps = History(doc).GetCount();
    // 90 cannot be met, since DC is at most DA + AC = 6 + 5 = 11. Once DA and DB are relaxed, D is
    // free to move that far away. The addition still returns its item despite the conflict.
    const vxItemShared dc = fix(d, c, 90);
    ASSERT_TRUE(dc);
    std::shared_ptr<vxDocConstraintAddedReport> report = doc.TakeConstraintAddedReport();
    ASSERT_TRUE(report);
    // The addition's undo step is still open while the report is held, so what is done now joins
    // that step.
    EXPECT_EQ(doc.GetUndoDepth(), 1);
    doc.RelaxItems({da, db});
    // The count has not moved yet: neither the addition nor the two relaxations have been recorded
    // while the step is open.
    EXPECT_EQ(History(doc).GetCount(), steps);
    // Letting go of the report closes the step. Until then the depth stays at 1, so a report kept
    // too long would hold the step open.
    report.reset();
    EXPECT_EQ(doc.GetUndoDepth(), 0);
    EXPECT_EQ(History(doc).GetCount(), steps + 1);
    // The step carries the label of the addition that opened it, not that of the relaxations
    // nested inside.
    EXPECT_EQ(LastStepName(doc), "Add Distance Constraint");
    EXPECT_FALSE(standin::InDocument(doc, da));
    EXPECT_FALSE(standin::InDocument(doc, db));
    EXPECT_TRUE(standin::InDocument(doc, dc));
    int measures = 0;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        measures += dynamic_cast<vxDistanceMeasure*>(item.get()) != nullptr;
    // One measurement for each relaxed constraint, DA and DB; the constraint DC stays as it is.
    EXPECT_EQ(measures, 2);
}

// ---- real and symbolic ----

TEST(RealAndSymbolic, TheDistanceDKeepsNameStylePlacementAndTheStepsAreLabelled)
{
    Figure f;
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    settings.name = SCName::ConstructText(u"d");
    settings.output = true;
    const vxItemShared m = f.doc.AddDistanceMeasure(f.a, f.b, 0, nullptr, &settings, false).lock();
    ASSERT_TRUE(m);
    vxDisplayProperties style = m->GetDisplayProperties();
    style.SetTextColour(wxColour(200, 20, 20));
    ASSERT_TRUE(ops::SetStyle(f.doc, m, style));
    // Moves the label away from its starting place, so that a replacement which simply took the
    // default place would be noticed.
    ops::MoveLabel(f.doc, m, s_point(3, -3));
    // The position is read back after the move instead of assuming (3, -3), so the comparison
    // holds even if the move adjusts the point it is given.
    s_point at;
    static_cast<vxAttachedItem*>(m.get())->GetAttachmentPoint(at, false);
    const std::string symbolic = CanonicalDump(f.doc);

    f.doc.ConvertMeasurement(m);
    EXPECT_EQ(LastStepName(f.doc), "Convert to Real");
    EXPECT_EQ(f.doc.GetUndoDepth(), 0);
    auto measures = f.All<vxDistanceMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    // A copy of the pointer: the vector is filled anew after the second conversion, while this
    // item is still needed as the argument of that conversion.
    const auto real = measures[0];
    // The conversion makes a new item in place of the old one; it does not switch the value type
    // of m. Code that holds on to the old pointer therefore holds an item no longer in use.
    EXPECT_NE(real, m);
    EXPECT_EQ(real->GetValueType(), 1);
    EXPECT_EQ(ResultName(real), u"d");
    EXPECT_EQ(real->GetParent(0).lock(), f.a);
    EXPECT_EQ(real->GetParent(1).lock(), f.b);
    vxResultSettings kept;
    ASSERT_TRUE(real->GetResultSettings(kept));
    EXPECT_TRUE(kept.output);
    EXPECT_EQ(real->GetDisplayProperties().GetTextColour(real->GetDisplayKind()), wxColour(200, 20, 20));
    s_point now;
    real->GetAttachmentPoint(now, false);
    EXPECT_NEAR(now.x.value, at.x.value, 1e-9);
    EXPECT_NEAR(now.y.value, at.y.value, 1e-9);

    f.doc.ConvertMeasurement(real);
    EXPECT_EQ(LastStepName(f.doc), "Convert to Symbolic");
    measures = f.All<vxDistanceMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(measures[0]->GetValueType(), 0);
    EXPECT_EQ(ResultName(measures[0]), u"d");
    // Both undone, one step each: the symbolic measurement of the start.
    ASSERT_TRUE(History(f.doc).Undo());
    ASSERT_TRUE(History(f.doc).Undo());
    EXPECT_EQ(CanonicalDump(f.doc), symbolic);
}

// Converts four kinds in sequence, each looked up by its type afterwards. The triangle is needed
// for the area; no undo is used here.
TEST(RealAndSymbolic, QuadrantAndSlopeFormAreKeptAndOnlyShapeMeasuresUpdateTheirResultWhenReal)
{
    Figure f;
    f.AddTriangle();
    f.doc.ConvertMeasurement(f.doc.AddAngleMeasure(kQuadrant, f.ab, f.cd, 0, nullptr, nullptr, false));
    const auto angles = f.All<vxAngleMeasure>();
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_EQ(angles[0]->GetValueType(), 1);
    EXPECT_EQ(angles[0]->GetQuadrant().first, kQuadrant.first);
    EXPECT_EQ(angles[0]->GetQuadrant().second, kQuadrant.second);

    // Mode 0 and type 1: this slope starts out real, so the same call turns it to symbolic and the
    // expected type is 0, unlike the other three.
    f.doc.ConvertMeasurement(f.doc.AddDirectionMeasure(f.bc, 0, 1, nullptr, nullptr, false));
    const auto slopes = f.All<vxDirectionMeasure>();
    ASSERT_EQ(slopes.size(), 1u);
    EXPECT_EQ(slopes[0]->GetValueType(), 0);
    EXPECT_EQ(slopes[0]->GetDirectionKind(), vxDirection::kSlope);

    f.doc.ConvertMeasurement(f.doc.AddAreaMeasure(f.triangle, 0, nullptr, nullptr, false));
    f.doc.ConvertMeasurement(f.doc.AddCircleRadiusMeasure(f.circle, 0, nullptr, nullptr, false));
    const auto areas = f.All<vxAreaMeasure>();
    const auto radii = f.All<vxCircleRadiusMeasure>();
    ASSERT_EQ(areas.size(), 1u);
    ASSERT_EQ(radii.size(), 1u);
    EXPECT_EQ(areas[0]->GetValueType(), 1);
    EXPECT_EQ(radii[0]->GetValueType(), 1);
    // Both measurements are real by now, yet only the area has updated its result, once; the
    // radius stays at 0.
    EXPECT_EQ(areas[0]->GetUpdateCount(), 1);
    EXPECT_EQ(radii[0]->GetUpdateCount(), 0);
}

// Passes a point, a segment, a circle, a constraint and an empty pointer to the conversion. It
// returns nothing, so the step count and the dump are what show that it did nothing.
TEST(RealAndSymbolic, OtherItemsAreLeftAloneWithNoStep)
{
    Figure f;
    const vxItemShared constraint = f.doc.AddDistanceConstraint(f.a, f.b, Variable(u"a", 4.0)).lock();
    const std::string before = CanonicalDump(f.doc);
    const int steps = f.Steps();
    for (const vxItemShared& item : {f.a, f.ab, f.circle, constraint, vxItemShared()}) {
        f.doc.ConvertMeasurement(item);
        EXPECT_EQ(f.Steps(), steps);
        EXPECT_EQ(CanonicalDump(f.doc), before);
    }
}

// Converting any distance constraint of a random figure to a measurement and
// back keeps every value: the points stay, the measurement shows the
// constraint's length, and the new constraint's variable takes it.
TEST(ConversionsProperty, ConstraintToMeasurementAndBackKeepsEveryValue)
{
    // The seed is printed so that a failing run can be traced to the figures it drew.
    const unsigned seed = TestSeed(5801);
    std::printf("ConstraintToMeasurementAndBackKeepsEveryValue seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-8, 8);
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        vxDoc doc;
        std::vector<vxItemShared> points;
        for (int i = 0; i < 5; ++i)
            points.push_back(doc.AddPointAtPosition(s_point(coordinate(rng), coordinate(rng)), 0).lock());
        // A chain of distances with whole values near the drawn lengths.
        std::vector<vxItemShared> constraints;
        // Five points give four links, P0P1 to P3P4. An open chain has no closed loop, so any
        // positive lengths can be met together and no addition conflicts with an earlier one.
        for (int i = 0; i + 1 < 5; ++i) {
            // Rounds the current distance to a whole number, at least 1: 3.4 gives 3, while 0.2
            // would round to 0 and is raised to 1, so no link asks for length zero. Points moved
            // by earlier links are measured where they now are.
            const double length = std::max(1.0, std::round(PointDistance(points[i]->GetEngineObject()->as_point(),
                                                                         points[i + 1]->GetEngineObject()->as_point())
                                                               .value));
            constraints.push_back(doc.AddDistanceConstraint(points[i], points[i + 1],
                                                            vxValue::ConstructExpression(SymExpression(SymScalar::ConstructInt(static_cast<int>(length))), 0))
                                      .lock());
            ASSERT_TRUE(constraints.back());
        }
        // Reads the points from the engine at each call, so the same helper gives the state before
        // and after the conversions.
        auto positions = [&] {
            std::vector<s_point> at;
            for (const auto& p : points)
                at.push_back(p->GetEngineObject()->as_point());
            return at;
        };
        // Taken after the whole chain is in place, because adding the links moves the points.
        const std::vector<s_point> before = positions();
        const vxItemShared chosen = constraints[rng() % constraints.size()];
        // The static cast relies on the list holding distance constraints and nothing else.
        const double length = static_cast<vxDistanceConstraint*>(chosen.get())->ComputeRealValue().value;
        ASSERT_TRUE(doc.ConvertConstraintToMeasurement(chosen));
        // The document was given no other measurement, so the single distance measurement found is
        // the one the conversion made.
        vxItemShared measure;
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
            if (dynamic_cast<vxDistanceMeasure*>(item.get()))
                measure = item;
        ASSERT_TRUE(measure);
        EXPECT_NEAR(static_cast<vxDistanceMeasure*>(measure.get())->ComputeRealValue().value, length, 1e-9);
        ASSERT_TRUE(doc.ConvertMeasurementToConstraint(measure));
        const std::vector<s_point> after = positions();
        // Neither dropping the constraint nor adding it again may move a point: the new constraint
        // starts from the measured length, which is the one the figure already has.
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].x.value, before[i].x.value, 1e-9) << i;
            EXPECT_NEAR(after[i].y.value, before[i].y.value, 1e-9) << i;
        }
        // The new constraint is the one not in the original list. That list still owns the
        // converted constraint, so its address cannot be reused by the new item and confuse the
        // search.
        vxItemShared back;
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
            if (auto* c = dynamic_cast<vxDistanceConstraint*>(item.get());
                c && std::find(constraints.begin(), constraints.end(), item) == constraints.end())
                back = item;
        ASSERT_TRUE(back);
        EXPECT_NEAR(static_cast<vxDistanceConstraint*>(back.get())->ComputeRealValue().value, length, 1e-9);
        // The new variable holds the length in the engine.
        SymExpression value;
        // The value must be a lone scalar, because its linear text is used below as a variable
        // name to search for.
        back->GetValueExpression(value);
        ASSERT_EQ(value.GetKind(), SymExpressionKind::Scalar);
        SymVariableArray variables;
        doc.GetEngineVariables(variables);
        // Without this flag a name missing from the engine would pass unnoticed, since the length
        // check inside the loop would simply not run.
        bool found = false;
        for (std::int32_t i = 0; i < variables.GetCount(); ++i)
            if (variables.GetName(i).GetText() == value.AsSymScalar().ToLinearText()) {
                found = true;
                EXPECT_NEAR(variables.GetElement(i).GetValue().value, length, 1e-9);
            }
        EXPECT_TRUE(found);
    }
}

// The mechanics measurements turn between real and symbolic too; a
// resultant acceleration's release goes with the old measurement and comes
// with the new one, so the model holds one release whatever the turns.
TEST(RealAndSymbolic, MechanicsMeasurementsTurnAndAResultantAccelerationKeepsOneRelease)
{
    mech::Figure f;
    const mech::Figure::Bar b = f.AddBar(f.origin, 2.0, 0.5);
    f.doc.AddMass(b.end, mech::Scalar(1.0));
    // Counts the free constraints in the mechanics model. These are the releases, seen from the
    // model and not from the measurement items that own them.
    auto releases = [&] {
        int n = 0;
        for (const auto& m : f.doc.GetMechanicsSystem()->GetMechanicsObjects())
            n += m->GetTypeId() == MechanicsObject::kFreeConstraint ? 1 : 0;
        return n;
    };
    const int before = releases();
    // Held weakly: the measurements go when the document lets them go.
    const vxItemWeak made[] = {
        f.doc.AddResultantAcceleration(b.direction, 0, nullptr, nullptr, false),
        f.doc.AddReactionForceMeasure(b.distance, 0, nullptr, nullptr, false),
        f.doc.AddPinReactionMeasure(b.end, b.bar, 0, nullptr, nullptr, false),
    };
    // Three measurements were added but only one release: the reaction force and the pin reaction
    // bring none.
    EXPECT_EQ(releases(), before + 1);
    // The measurements start symbolic, so three turns read real, symbolic, real.
    const char* labels[] = {"Convert to Real", "Convert to Symbolic", "Convert to Real"};
    for (std::size_t kind = 0; kind < 3; ++kind) {
        ASSERT_FALSE(made[kind].expired()) << kind;
        vxItemWeak current = made[kind];
        const std::u16string name = ResultName(current.lock());
        // The replacement is recognised by class and name. The type information outlives the
        // object, so the reference stays valid after the old measurement is gone.
        const std::type_info& cls = typeid(*current.lock());
        for (int turn = 0; turn < 3; ++turn) {
            SCOPED_TRACE(std::to_string(kind) + " turn " + std::to_string(turn));
            // Read before the conversion, since the item no longer exists afterwards.
            const int type = current.lock()->GetValueType();
            f.doc.ConvertMeasurement(current);
            EXPECT_EQ(LastStepName(f.doc), labels[turn]);
            // Stricter than being out of the document: the old measurement must be destroyed. That
            // is why the test locks it only for the length of a statement.
            EXPECT_TRUE(current.expired());
            vxItemShared next;
            for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items())
                if (typeid(*item) == cls && ResultName(item) == name)
                    next = item;
            ASSERT_TRUE(next);
            // The type flips: 0 becomes 1 and 1 becomes 0.
            EXPECT_EQ(next->GetValueType(), 1 - type);
            // Only the weak pointer goes on to the next turn. A strong one kept across it would
            // hold the item alive and fail the expiry check.
            current = next;
            next.reset();
            // Checked after each turn of all three kinds: two would mean the old release was left
            // behind, none that the new one was not made.
            EXPECT_EQ(releases(), before + 1);
        }
    }
}

// The measurement a constraint valued a becomes takes the name a unless
// another item still uses a: a coordinate constraint, an equation or a
// graph counts as much as another distance.
TEST(ConstraintToMeasurement, ANameStillUsedElsewhereIsNotTakenOver)
{
    auto text = [](const char16_t* t) { return vxValue::ConstructFromText(t, 0); };
    // A label, an action that brings a second use of a into the figure, and whether the
    // measurement may then still claim that name. The first case adds nothing and serves as the
    // counterpart to the others.
    struct Case {
        const char* what;
        std::function<bool(Figure&)> alsoUse;
        bool keepsName;
    } cases[] = {
        {"nothing else", [](Figure&) { return true; }, true},
        {"a coordinate constraint",
         [&](Figure& f) { return !f.doc.AddCoordinateConstraint(f.d, text(u"(a,3)")).expired(); }, false},
        {"a circle equation",
         [&](Figure& f) {
             // Here a is buried inside an expression instead of standing alone as the value, so
             // the search for other uses has to look into the equation. With a = 4 the right side
             // is 21.
             return !f.doc.AddEquationConstraint(f.circle, vxEquation::kImplicit, text(u"x^2+y^2=a^2+5")).expired();
         },
         false},
        {"a graph",
         [](Figure& f) {
             vxDoc::FunctionRecord record;
             const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
             record.first = record.third = x;
             // The graph's expression is a times x, so a appears as a factor next to the graph's
             // own variable.
             record.second = SymMultiply(SymScalar::ConstructVariableText(u"a", SCReal(4.0)), x);
             return !f.doc.AddFunction(record).expired();
         },
         false},
    };
    for (const Case& c : cases) {
        Figure f;
        const vxItemShared constraint = f.doc.AddDistanceConstraint(f.a, f.b, Variable(u"a", 4.0)).lock();
        ASSERT_TRUE(constraint) << c.what;
        ASSERT_TRUE(c.alsoUse(f)) << c.what;
        // Settles the figure with the additional item before the conversion, so that the
        // conversion starts from a resolved state.
        f.doc.GetFigureEngine()->ResolveConstraints();
        ASSERT_TRUE(f.doc.ConvertConstraintToMeasurement(constraint)) << c.what;
        const auto measures = f.All<vxDistanceMeasure>();
        ASSERT_EQ(measures.size(), 1u) << c.what;
        vxResultSettings settings;
        ASSERT_TRUE(measures[0]->GetResultSettings(settings)) << c.what;
        // The flag records whether the requested name is to be held on to. It must be true only
        // when nothing else in the figure uses a.
        EXPECT_EQ(settings.keepRequestedName, c.keepsName) << c.what;
    }
}

// The items' conversion queries (what the context menu offers) answer true
// exactly when the document's conversion then succeeds, for every value
// item kind in both its forms.
TEST(Conversions, EachQueryAnswersExactlyWhetherItsConversionSucceeds)
{
    using Maker = std::function<vxItemShared(Figure&)>;
    // A constraint made the way the user makes it from a measurement.
    auto constraintFrom = [](Maker measurement) {
        // The inner maker is captured by value, because the returned lambda is kept in the table
        // after this call has ended.
        return [measurement](Figure& f) -> vxItemShared {
            const vxItemShared m = measurement(f);
            if (!m || !f.doc.ConvertMeasurementToConstraint(m))
                return nullptr;
            // The new constraint is the one item the conversion left that is a constraint.
            for (const vxItemShared& item : standin::AllOf<vxItem>(f.doc))
                if (item->IsDimensionConstraint())
                    return item;
            return nullptr;
        };
    };
    auto distance = [](int type) {
        return [type](Figure& f) { return f.doc.AddDistanceMeasure(f.a, f.b, type, nullptr, nullptr, false).lock(); };
    };
    auto angle = [](int type) {
        return [type](Figure& f) {
            return f.doc.AddAngleMeasure(kQuadrant, f.ab, f.bc, type, nullptr, nullptr, false).lock();
        };
    };
    auto radius = [](int type) {
        return [type](Figure& f) { return f.doc.AddCircleRadiusMeasure(f.circle, type, nullptr, nullptr, false).lock(); };
    };
    auto coordinate = [](int type) {
        return [type](Figure& f) { return f.doc.AddCoordinateMeasure(f.c, type, nullptr, nullptr, false).lock(); };
    };
    auto direction = [](int mode, int type) {
        return [mode, type](Figure& f) {
            return f.doc.AddDirectionMeasure(f.cd, mode, type, nullptr, nullptr, false).lock();
        };
    };
    auto equation = [](int kind, int type) {
        return [kind, type](Figure& f) {
            return f.doc.AddEquationMeasure(f.ab, kind, type, nullptr, nullptr, false).lock();
        };
    };
    auto coefficient = [](int type) {
        return [type](Figure& f) {
            // The vector runs from (-2, 1) to (-1, 4), so its components are 1 and 3: different
            // and not zero.
            const vxItemShared from = f.doc.AddPointAtPosition(s_point(-2, 1), 0).lock();
            const vxItemShared to = f.doc.AddPointAtPosition(s_point(-1, 4), 0).lock();
            const vxItemShared vector = f.doc.AddVector(from, to).lock();
            return vector ? f.doc.AddCoefficientMeasure(vector, type, nullptr, nullptr, false).lock() : nullptr;
        };
    };
    auto area = [](int type) {
        return [type](Figure& f) {
            // The triangle is made only for the area cases. The other makers leave the figure
            // without a polygon.
            f.AddTriangle();
            return f.doc.AddAreaMeasure(f.triangle, type, nullptr, nullptr, false).lock();
        };
    };
    auto perimeter = [](int type) {
        return [type](Figure& f) { return f.doc.AddPerimeterMeasure(f.circle, type, nullptr, nullptr, false).lock(); };
    };
    struct Case {
        const char* what;
        Maker make;
    };
    const Case cases[] = {
        {"symbolic distance", distance(0)},
        {"real distance", distance(1)},
        {"symbolic angle", angle(0)},
        {"real angle", angle(1)},
        {"symbolic radius", radius(0)},
        {"real radius", radius(1)},
        {"symbolic coordinates", coordinate(0)},
        {"real coordinates", coordinate(1)},
        {"symbolic direction", direction(1, 0)},
        {"real slope", direction(0, 1)},
        {"symbolic implicit equation", equation(vxEquation::kImplicit, 0)},
        {"real implicit equation", equation(vxEquation::kImplicit, 1)},
        {"symbolic parametric equation", equation(vxEquation::kParametric, 0)},
        {"symbolic vector coefficients", coefficient(0)},
        {"real vector coefficients", coefficient(1)},
        {"symbolic area", area(0)},
        {"real area", area(1)},
        {"symbolic perimeter", perimeter(0)},
        {"distance constraint", constraintFrom(distance(0))},
        {"angle constraint", constraintFrom(angle(0))},
        {"radius constraint", constraintFrom(radius(0))},
        {"coordinate constraint", constraintFrom(coordinate(0))},
        {"slope constraint", constraintFrom(direction(0, 0))},
        {"equation constraint", constraintFrom(equation(vxEquation::kImplicit, 0))},
        {"coefficient constraint", constraintFrom(coefficient(0))},
        {"point", [](Figure& f) { return f.a; }},
        {"segment", [](Figure& f) { return f.ab; }},
    };
    using Query = bool (vxItem::*)() const;
    // Ties a query on the item to the action on the document that it speaks for, so that the loop
    // can compare the two answers.
    struct Conversion {
        const char* what;
        Query query;
        std::function<bool(Figure&, const vxItemShared&)> run;
    };
    // The real and symbolic conversion reports nothing: a new step tells.
    auto switchForm = [](Figure& f, const vxItemShared& item) {
        // A recorded step stands for success, which relies on a refused conversion recording none.
        const int steps = f.Steps();
        f.doc.ConvertMeasurement(item);
        return f.Steps() > steps;
    };
    const Conversion conversions[] = {
        {"to constraint", &vxItem::CanConvertToConstraint,
         [](Figure& f, const vxItemShared& item) { return f.doc.ConvertMeasurementToConstraint(item); }},
        {"to measurement", &vxItem::CanConvertToMeasurement,
         [](Figure& f, const vxItemShared& item) { return f.doc.ConvertConstraintToMeasurement(item); }},
        {"to real", &vxItem::CanConvertToReal, switchForm},
        {"to symbolic", &vxItem::CanConvertToSymbolic, switchForm},
    };
    int offered = 0;
    for (const Case& c : cases)
        for (const Conversion& conversion : conversions) {
            SCOPED_TRACE(std::string(c.what) + " " + conversion.what);
            // A new figure for every pair of item and conversion, since a successful conversion
            // removes the item it was given.
            Figure f;
            const vxItemShared item = c.make(f);
            ASSERT_TRUE(item);
            // Asked before the conversion runs; afterwards the item may no longer be in the
            // document.
            const bool query = ((*item).*(conversion.query))();
            // Real and symbolic share one conversion: only the query of the
            // item's own direction must match it.
            const bool otherDirection = (conversion.query == &vxItem::CanConvertToReal && item->IsRealValued()) ||
                                        (conversion.query == &vxItem::CanConvertToSymbolic && !item->IsRealValued());
            // Take a real distance and the query for real: it must say no, yet running the shared
            // conversion would succeed by turning the item symbolic. Comparing the two would fail
            // for no reason, so the query is checked alone.
            if (otherDirection) {
                EXPECT_FALSE(query);
                continue;
            }
            // Adds 1 for each query that answered yes.
            offered += query;
            EXPECT_EQ(conversion.run(f, item), query);
        }
    // The table exercises both answers of every query.
    EXPECT_GT(offered, 20);
}
