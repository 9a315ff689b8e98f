// Measuring, annotating and constraining through the document's operations:
// one step under each label, the existing member of a quantity's triple
// answered instead of a new item, refused input (expired items, the wrong
// items, a value of the wrong shape) leaving no step and the figure as it
// was, and congruent segments and vectors through the manager in one step.
#include <gtest/gtest.h>

#include <functional>

#include "DocOpsTestSupport.h"
#include "operations/vxDocConstraintAddition.h"
#include "engine/graph/Vertices.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxMultiConstraintBase.h"
#include "symbolic/layout/MUIObject.h"

namespace {

using ops::History;
using standin::LastStepName;

// Scalar wraps a real number and Integer an exact integer. The distinction matters to the symbolic
// side, while the numeric checks see just the value.
vxValue Scalar(double x) { return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(x))), 0); }
vxValue Integer(int n) { return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructInt(n)), 0); }
// One expression holding a point, as coordinate constraints take it. The tests for refused input
// also use it as the wrong shape where a scalar is expected.
vxValue PointValue(double x, double y)
{
    return vxValue::ConstructExpression(
        SymExpression(SymPoint(SymScalar::ConstructReal(SCReal(x)), SymScalar::ConstructReal(SCReal(y)))), 0);
}
MUIObjectHandle Symbol() { return MUIStringHandleEmpty(); }

// Points A (0, 0), B (4, 1), C (1, 3), segments AB and BC, the circle about
// A through C, each added by its operation.
struct Figure {
    vxDoc doc;
    vxItemShared a, b, c, ab, bc, circle;
    // The lengths all differ at the start: AB is sqrt(17) = 4.123, BC is sqrt(13) = 3.606, and the
    // radius AC is sqrt(10) = 3.162. Congruence therefore has to move something. Building the
    // figure records steps of its own, so the tests count from Steps() taken afterwards and not
    // from zero.
    Figure()
    {
        a = doc.AddPointAtPosition(s_point(0, 0), 0).lock();
        b = doc.AddPointAtPosition(s_point(4, 1), 0).lock();
        c = doc.AddPointAtPosition(s_point(1, 3), 0).lock();
        ab = Segment(a, b), bc = Segment(b, c);
        circle = ops::AddCircle(doc, a, c);
    }
    vxItemShared Segment(const vxItemShared& p, const vxItemShared& q) { return standin::AddSegmentItem(doc, p, q); }
    // The number of recorded steps. Tests compare it before and after a call to see whether the
    // call was recorded.
    int Steps() { return History(doc).GetCount(); }
    int Items() { return static_cast<int>(doc.GetItemSet()->priority.Items().size()); }
};

// Both sides run along their segments, from start to end.
const ktAngleQuadrant kQuadrant(true, true);

TEST(MeasureOperations, EachOperationRecordsOneStepUnderItsLabelAndMakesItsKind)
{
    // The label does double duty: it is the trace text and the name the recorded step must have.
    struct Case {
        const char* label;
        std::function<vxItemWeak(Figure&)> run;
        std::function<bool(vxItem&)> isKind;
    };
    // Builds a predicate from a typed null pointer. The pointer serves only to deduce T and is
    // never followed; the generic lambda has no other way to be given a type here.
    auto kind = [](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return [](vxItem& item) { return dynamic_cast<T*>(&item) != nullptr; };
    };
    // Direction and slope share one operation and one class, and the argument after the line tells
    // them apart: 1 gives the direction labels, 0 the slope labels. The angle congruence
    // annotation likewise makes the ordinary annotation class under its own label.
    const Case cases[] = {
        {"Add Circle Radius Measure", [](Figure& f) { return f.doc.AddCircleRadiusMeasure(f.circle, 0, nullptr, nullptr, false); },
         kind((vxCircleRadiusMeasure*)nullptr)},
        {"Add Coordinate Measure", [](Figure& f) { return f.doc.AddCoordinateMeasure(f.b, 1, nullptr, nullptr, false); },
         kind((vxCoordinateMeasure*)nullptr)},
        {"Add Direction Measure", [](Figure& f) { return f.doc.AddDirectionMeasure(f.ab, 1, 0, nullptr, nullptr, false); },
         kind((vxDirectionMeasure*)nullptr)},
        {"Add Slope Measure", [](Figure& f) { return f.doc.AddDirectionMeasure(f.bc, 0, 0, nullptr, nullptr, false); },
         kind((vxDirectionMeasure*)nullptr)},
        {"Add Distance Measure", [](Figure& f) { return f.doc.AddDistanceMeasure(f.a, f.b, 0, nullptr, nullptr, false); },
         kind((vxDistanceMeasure*)nullptr)},
        {"Add Angle Measure",
         [](Figure& f) { return f.doc.AddAngleMeasure(kQuadrant, f.ab, f.bc, 0, nullptr, nullptr, false); },
         kind((vxAngleMeasure*)nullptr)},
        {"Add Circle Radius Annotation", [](Figure& f) { return f.doc.AddCircleRadiusAnnotation(f.circle, Symbol()); },
         kind((vxCircleRadiusAnnotation*)nullptr)},
        {"Add Coordinate Annotation", [](Figure& f) { return f.doc.AddCoordinateAnnotation(f.c, Symbol()); },
         kind((vxCoordinateAnnotation*)nullptr)},
        {"Add Direction Annotation", [](Figure& f) { return f.doc.AddDirectionAnnotation(f.ab, 1, Symbol()); },
         kind((vxDirectionAnnotation*)nullptr)},
        {"Add Slope Annotation", [](Figure& f) { return f.doc.AddDirectionAnnotation(f.ab, 0, Symbol()); },
         kind((vxDirectionAnnotation*)nullptr)},
        {"Add Distance Annotation", [](Figure& f) { return f.doc.AddDistanceAnnotation(f.c, f.ab, Symbol()); },
         kind((vxDistanceAnnotation*)nullptr)},
        {"Add Angle Annotation", [](Figure& f) { return f.doc.AddAngleAnnotation(kQuadrant, f.ab, f.bc, Symbol()); },
         kind((vxAngleAnnotation*)nullptr)},
        {"Add Angle Congruence Annotation",
         [](Figure& f) { return f.doc.AddAngleCongruenceAnnotation(kQuadrant, f.ab, f.bc, Symbol()); },
         kind((vxAngleAnnotation*)nullptr)},
        {"Add Circle Radius Constraint", [](Figure& f) { return f.doc.AddCircleRadiusConstraint(f.circle, Integer(2)); },
         kind((vxCircleRadiusConstraint*)nullptr)},
        {"Add Coordinate Constraint", [](Figure& f) { return f.doc.AddCoordinateConstraint(f.c, PointValue(1, 2)); },
         kind((vxCoordinateConstraint*)nullptr)},
        {"Add Direction Constraint", [](Figure& f) { return f.doc.AddDirectionConstraint(f.bc, 1, Scalar(2.0)); },
         kind((vxDirectionConstraint*)nullptr)},
        {"Add Slope Constraint", [](Figure& f) { return f.doc.AddDirectionConstraint(f.bc, 0, Scalar(-1.5)); },
         kind((vxDirectionConstraint*)nullptr)},
        {"Add Distance Constraint", [](Figure& f) { return f.doc.AddDistanceConstraint(f.a, f.b, Integer(5)); },
         kind((vxDistanceConstraint*)nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs a fresh figure. The table measures, annotates and constrains the same
        // quantities, and in a shared document the distance constraint on A and B would be
        // answered with the distance measure made before it.
        Figure f;
        const int steps = f.Steps(), items = f.Items();
        const vxItemShared made = c.run(f).lock();
        ASSERT_TRUE(made);
        EXPECT_TRUE(c.isKind(*made));
        EXPECT_TRUE(standin::InDocument(f.doc, made));
        EXPECT_EQ(f.Steps(), steps + 1);
        EXPECT_EQ(f.Items(), items + 1);
        EXPECT_EQ(LastStepName(f.doc), c.label);
        EXPECT_EQ(f.doc.GetUndoDepth(), 0);
        // No report may be pending: none of these additions over-constrains the figure.
        EXPECT_FALSE(f.doc.TakeConstraintAddedReport());
    }
}

// Asking for any member of a triple where another exists answers that one,
// shown, and records nothing while it is visible.
TEST(MeasureOperations, AnExistingMemberOfTheTripleIsAnsweredAndShown)
{
    Figure f;
    // Four different quantities, each with one member of its triple present: two measures, a
    // constraint and an annotation. The cases below then ask for other members.
    const vxItemWeak measured = f.doc.AddDistanceMeasure(f.a, f.b, 0, nullptr, nullptr, false);
    const vxItemWeak radius = f.doc.AddCircleRadiusMeasure(f.circle, 0, nullptr, nullptr, false);
    const vxItemWeak slope = f.doc.AddDirectionConstraint(f.ab, 0, Scalar(0.25));
    const vxItemWeak angle = f.doc.AddAngleAnnotation(kQuadrant, f.ab, f.bc, Symbol());
    ASSERT_FALSE(measured.expired() || radius.expired() || slope.expired() || angle.expired());
    // The baseline is taken after the four additions, since those do record steps.
    const int steps = f.Steps(), items = f.Items();
    const std::string dump = CanonicalDump(f.doc);
    struct Case {
        const char* what;
        vxItemWeak found;
        vxItemWeak expected;
    };
    // The operations run while this table is being built, in the order written. The loop only
    // compares what they answered, and the counts after it cover all five calls together.
    const Case cases[] = {
        {"re-measured, other order", f.doc.AddDistanceMeasure(f.b, f.a, 1, nullptr, nullptr, false), measured},
        {"distance constraint on measured points", f.doc.AddDistanceConstraint(f.a, f.b, Integer(7)), measured},
        {"radius constraint on a measured circle", f.doc.AddCircleRadiusConstraint(f.circle, Integer(3)), radius},
        {"direction measure of a slope-constrained line", f.doc.AddDirectionMeasure(f.ab, 1, 0, nullptr, nullptr, false), slope},
        {"angle measure, lines exchanged", f.doc.AddAngleMeasure(kQuadrant, f.bc, f.ab, 0, nullptr, nullptr, false), angle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found.lock(), c.expected.lock()) << c.what;
    // The refused values leave no trace either: the 7 and the 3 asked for above must not reach the
    // figure, which the unchanged dump confirms.
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(f.Items(), items);
    EXPECT_EQ(CanonicalDump(f.doc), dump);

    // A hidden one is shown again in a "Show Item" step.
    ASSERT_TRUE(f.doc.SetItemHidden(radius, true));
    const vxItemShared shown = f.doc.AddCircleRadiusMeasure(f.circle, 0, nullptr, nullptr, false).lock();
    // Still the same item, not a new one beside the hidden one. The call has a second effect this
    // time, so the last step carries the name of showing and not of measuring.
    ASSERT_EQ(shown, radius.lock());
    EXPECT_TRUE(shown->GetDisplayProperties().GetVisible(shown->GetDisplayKind()));
    EXPECT_EQ(LastStepName(f.doc), "Show Item");
}

TEST(MeasureOperations, RefusedInputChangesNothingAndRecordsNoStep)
{
    Figure f;
    vxItemWeak expired;
    {
        // The only owner ends with this block, so the weak pointer is expired when the cases use
        // it. The point shares A's engine object but is never added to the document.
        const auto gone = std::make_shared<vxPoint>(f.a->GetEngineObject());
        expired = gone;
    }
    // The counterpart to the expired item: this one stays alive and can be locked, but has no
    // engine object behind it.
    const vxItemShared engineless = std::make_shared<vxLineSegment>(SCGObject());
    const vxValue vector = PointValue(1, 2), noValue;
    const std::string dump = CanonicalDump(f.doc);
    const int steps = f.Steps();
    struct Case {
        const char* what;
        std::function<vxItemWeak()> run;
    };
    // The cases are stored as functions and not as results, so that the step count and undo depth
    // can be checked after each single call.
    const Case cases[] = {
        // Values of the wrong shape, refused before the items are looked at.
        {"distance with a vector", [&] { return f.doc.AddDistanceConstraint(f.a, f.b, vector); }},
        {"distance without a value", [&] { return f.doc.AddDistanceConstraint(f.a, f.b, noValue); }},
        {"radius with a vector", [&] { return f.doc.AddCircleRadiusConstraint(f.circle, vector); }},
        {"direction with a vector", [&] { return f.doc.AddDirectionConstraint(f.ab, 1, vector); }},
        {"slope with a vector", [&] { return f.doc.AddDirectionConstraint(f.ab, 0, vector); }},
        {"coordinates with a scalar", [&] { return f.doc.AddCoordinateConstraint(f.a, Integer(3)); }},
        // Expired, engine-less and unfit items.
        {"distance to an expired point", [&] { return f.doc.AddDistanceConstraint(expired, f.b, Integer(2)); }},
        {"measure of an expired point", [&] { return f.doc.AddDistanceMeasure(f.a, expired, 0, nullptr, nullptr, false); }},
        {"engine-less segment", [&] { return f.doc.AddDirectionMeasure(engineless, 1, 0, nullptr, nullptr, false); }},
        {"radius of a point", [&] { return f.doc.AddCircleRadiusMeasure(f.a, 0, nullptr, nullptr, false); }},
        {"coordinates of a segment", [&] { return f.doc.AddCoordinateAnnotation(f.ab, Symbol()); }},
        {"direction of a circle", [&] { return f.doc.AddDirectionConstraint(f.circle, 1, Scalar(1)); }},
        {"distance from a circle", [&] { return f.doc.AddDistanceMeasure(f.circle, f.a, 0, nullptr, nullptr, false); }},
        {"angle of a point and a line", [&] { return f.doc.AddAngleMeasure(kQuadrant, f.a, f.ab, 0, nullptr, nullptr, false); }},
        {"a point with itself", [&] { return f.doc.AddDistanceConstraint(f.a, f.a, Integer(2)); }},
        {"an unknown direction mode", [&] { return f.doc.AddDirectionConstraint(f.ab, 2, Scalar(1)); }},
        {"a negative radius", [&] { return f.doc.AddCircleRadiusConstraint(f.circle, Integer(-2)); }},
    };
    // One figure serves all cases, which is sound only because every one of them must leave it as
    // it was; the dump after the loop compares the whole document once.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.run().expired()) << c.what;
        EXPECT_EQ(f.Steps(), steps) << c.what;
        EXPECT_EQ(f.doc.GetUndoDepth(), 0) << c.what;
    }
    EXPECT_EQ(CanonicalDump(f.doc), dump);
}

TEST(MeasureOperations, DirectionValuesAreAnglesAndSlopesNever)
{
    Figure f;
    // The same number goes to both constraints, so a difference in the angle flag can come only
    // from the mode, 1 for direction and 0 for slope.
    vxValue given = Scalar(0.5);
    const auto direction =
        std::dynamic_pointer_cast<vxDirectionConstraint>(f.doc.AddDirectionConstraint(f.ab, 1, given).lock());
    const auto slope =
        std::dynamic_pointer_cast<vxDirectionConstraint>(f.doc.AddDirectionConstraint(f.bc, 0, given).lock());
    ASSERT_TRUE(direction && slope);
    EXPECT_TRUE(direction->GetValue().GetIsAngle());
    EXPECT_FALSE(slope->GetValue().GetIsAngle());
    // The degree form of the direction is its radian form converted.
    const vxValue degrees = direction->GetValue();
    // Expression 1 holds degrees where expression 0 holds radians: 0.5 * 180 / pi is about 28.648.
    EXPECT_NEAR(degrees.GetExpression(1).AsSymScalar().GetValue().value, 0.5 * 180 / M_PI, 1e-9);
    // Each is filed just before its line in the draw order.
    const auto& order = f.doc.GetItemSet()->drawOrder.Items();
    // The position is looked up and both it and its successor are checked against the end before
    // the successor is read, since a constraint filed last would have none.
    for (const auto& [constraint, line] : {std::pair<vxItemShared, vxItemShared>{direction, f.ab}, {slope, f.bc}}) {
        const auto at = std::find(order.begin(), order.end(), constraint);
        ASSERT_NE(at, order.end());
        ASSERT_NE(at + 1, order.end());
        EXPECT_EQ(*(at + 1), line);
    }
}

TEST(MeasureOperations, MeasurementArgumentsReachTheItem)
{
    Figure f;
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    // The setting is flipped from its default, so the check below can tell settings that were
    // passed on from defaults that were merely kept.
    settings.showName = !settings.showName;
    const vxValue initial = Integer(17);
    // stale is the argument given to the operation, staleAfter the state expected of the item.
    struct Case {
        const char* what;
        const vxValue* initial;
        bool stale;
        bool staleAfter;
    };
    // A different segment for each case. On one segment the second call would be answered with the
    // first measure, and its arguments would not be tested.
    const vxItemShared segments[] = {f.ab, f.bc, f.Segment(f.a, f.c)};
    // The last case differs from its argument: without an initial value the measure is stale even
    // though false was passed, as there is no result yet to show.
    const Case cases[] = {{"initial value", &initial, false, false},
                          {"initial value marked stale", &initial, true, true},
                          {"no initial value", nullptr, false, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        const auto made = f.doc.AddDirectionMeasure(segments[i], 0, 0, c.initial, &settings, c.stale).lock();
        // The pointer is borrowed from made, which has to stay in scope while measure is used.
        auto* measure = dynamic_cast<vxDirectionMeasure*>(made.get());
        ASSERT_NE(measure, nullptr) << c.what;
        EXPECT_EQ(measure->IsStale(), c.staleAfter) << c.what;
        EXPECT_EQ(measure->GetSymbolicSettings().showName, settings.showName) << c.what;
        EXPECT_EQ(measure->GetMeasurementType(), 0);
    }
    // Real mode is kept and reads the drawn figure.
    const auto real = f.doc.AddDistanceMeasure(f.b, f.c, 1, nullptr, nullptr, false).lock();
    auto* distance = dynamic_cast<vxDistanceMeasure*>(real.get());
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(distance->GetMeasurementType(), 1);
    // B is (4, 1) and C is (1, 3), so the sides are 3 and 2 and the distance is sqrt(13), about
    // 3.606.
    EXPECT_NEAR(distance->ComputeRealValue().value, std::hypot(3.0, 2.0), 1e-9);
}

TEST(MeasureOperations, TheAngleCongruenceAnnotationDrawsNoArrowheads)
{
    Figure f;
    const vxItemShared plain = f.doc.AddAngleAnnotation(kQuadrant, f.ab, f.bc, Symbol()).lock();
    // A different quadrant from the plain annotation. For the same quadrant and lines the existing
    // annotation would be answered, and there would be no second item to compare.
    const vxItemShared congruence =
        f.doc.AddAngleCongruenceAnnotation(ktAngleQuadrant(false, true), f.ab, f.bc, Symbol()).lock();
    ASSERT_TRUE(plain && congruence);
    EXPECT_NE(plain, congruence);
    EXPECT_TRUE(plain->GetDisplayProperties().GetShowArrowheads(plain->GetDisplayKind()));
    EXPECT_FALSE(congruence->GetDisplayProperties().GetShowArrowheads(congruence->GetDisplayKind()));
}

TEST(MeasureOperations, ConstraintsTieTheFigureDown)
{
    Figure f;
    // The constraints are added one after the other and checked only at the end, so each must
    // survive those that follow. Together they put A at (1, -1) and B at (1 + 5 cos 30, -1 + 5 sin
    // 30), about (5.330, 1.5).
    ASSERT_FALSE(f.doc.AddCoordinateConstraint(f.a, PointValue(1, -1)).expired());
    ASSERT_FALSE(f.doc.AddDistanceConstraint(f.a, f.b, Integer(5)).expired());
    ASSERT_FALSE(f.doc.AddDirectionConstraint(f.ab, 1, Scalar(M_PI / 6)).expired());
    ASSERT_FALSE(f.doc.AddCircleRadiusConstraint(f.circle, Integer(2)).expired());
    const s_point a = f.a->GetEngineObject()->as_point(), b = f.b->GetEngineObject()->as_point(),
                  c = f.c->GetEngineObject()->as_point();
    EXPECT_NEAR(a.x.value, 1, 1e-9);
    EXPECT_NEAR(a.y.value, -1, 1e-9);
    EXPECT_NEAR(std::hypot(b.x.value - a.x.value, b.y.value - a.y.value), 5, 1e-9);
    EXPECT_NEAR(std::atan2(b.y.value - a.y.value, b.x.value - a.x.value), M_PI / 6, 1e-9);
    // Only the distance of C from A is checked: the radius fixes how far the rim point lies from
    // the centre, not in which direction.
    EXPECT_NEAR(std::hypot(c.x.value - a.x.value, c.y.value - a.y.value), 2, 1e-9);
}

TEST(CongruenceOperations, ThreeSegmentsAreOneStepAndAnswerTheFirstPairsClass)
{
    Figure f;
    // The third side closes the triangle, so making all three congruent leaves it equilateral.
    const vxItemShared ca = f.Segment(f.c, f.a);
    const int steps = f.Steps();
    // Two pairs are constrained by one call, yet it may record one step only. The item answered is
    // the class that holds the members.
    const vxItemShared made = f.doc.AddCongruenceConstraints(f.ab, f.bc, ca, true).lock();
    ASSERT_TRUE(made);
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Add Congruence Constraint");
    EXPECT_TRUE(made->IsMultiConstraint());
    // An equilateral triangle now.
    auto length = [](const vxItemShared& p, const vxItemShared& q) {
        const s_point a = p->GetEngineObject()->as_point(), b = q->GetEngineObject()->as_point();
        return std::hypot(b.x.value - a.x.value, b.y.value - a.y.value);
    };
    const double ab = length(f.a, f.b);
    EXPECT_NEAR(length(f.b, f.c), ab, 1e-9);
    EXPECT_NEAR(length(f.c, f.a), ab, 1e-9);

    // Already congruent: the manager makes nothing and no step is recorded.
    EXPECT_TRUE(f.doc.AddCongruenceConstraint(f.ab, ca, true).expired());
    EXPECT_EQ(f.Steps(), steps + 1);
    // When the first pair gives nothing the second pair's class is answered.
    const vxItemShared d = f.doc.AddPointAtPosition(s_point(-3, 2), 0).lock();
    const vxItemShared ad = f.Segment(f.a, d);
    // The first pair, AB and BC, is congruent already and yields nothing. The second pair brings
    // AD into the same class, so the answer is the item made before and not a new one.
    const vxItemWeak second = f.doc.AddCongruenceConstraints(f.ab, f.bc, ad, true);
    EXPECT_EQ(second.lock(), made);
    EXPECT_NEAR(length(f.a, d), ab, 1e-9);
}

// Vectors are congruent by their lengths as segments are: apart, head to
// tail (one common end) and beside a segment, in one step that undo takes
// back and redo, through the figure read back, restores.
TEST(CongruenceOperations, VectorsTakeEqualLengthsInOneStep)
{
    // Each case builds its own pair, because the vectors need points that the common figure lacks.
    struct Case {
        const char* what;
        std::function<std::pair<vxItemShared, vxItemShared>(Figure&)> make;
    };
    // Between points no segment joins (a vector there would be that
    // segment): D (-3, 1), E (5, -2).
    const auto vector = [](Figure& f, const vxItemShared& p, const vxItemShared& q) {
        return f.doc.AddVector(p, q).lock();
    };
    const auto point = [](Figure& f, double x, double y) { return f.doc.AddPointAtPosition(s_point(x, y), 0).lock(); };
    const Case cases[] = {
        {"two vectors apart",
         [&](Figure& f) {
             // The lengths start far apart: AC is sqrt(10) = 3.162, and DE, with differences 8 and
             // -3, is sqrt(73) = 8.544.
             const vxItemShared d = point(f, -3, 1), e = point(f, 5, -2);
             return std::pair(vector(f, f.a, f.c), vector(f, d, e));
         }},
        {"head to tail",
         [&](Figure& f) {
             // D is the end of the first vector and the start of the second, so moving it changes
             // both lengths at once. CD starts at sqrt(20) = 4.472.
             const vxItemShared d = point(f, -3, 1), e = point(f, 5, -2);
             return std::pair(vector(f, f.c, d), vector(f, d, e));
         }},
        {"a vector and a segment",
         [&](Figure& f) {
             // The segment is the second of the pair; the test requires the vector type only of
             // the first.
             const vxItemShared d = point(f, -3, 1), e = point(f, 5, -2);
             return std::pair(vector(f, d, e), f.ab);
         }},
    };
    // Vectors are read through gsegment as segments are, so one function measures both. The cast
    // is unchecked and must be given nothing else.
    const auto length = [](const SCGObject& o) {
        const s_vector v = static_cast<const gsegment*>(o.Get())->as_vector();
        return std::hypot(v.x.value, v.y.value);
    };
    // The members of the figure's one congruence class (none without one).
    const auto members = [](Figure& f) {
        std::vector<SCGObject> list;
        for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items())
            if (const auto* cls = dynamic_cast<const vxCongruenceConstraint*>(item.get()))
                cls->GetMemberItems(list, true);
        return list;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Figure f;
        const auto [v, w] = c.make(f);
        ASSERT_TRUE(v && w);
        ASSERT_EQ(v->GetEngineObject()->GetTypeId(), GType::Vector);
        // Makes sure that the lengths really differ beforehand; otherwise the equality checked
        // after the constraint would prove nothing.
        ASSERT_GT(std::abs(length(v->GetEngineObject()) - length(w->GetEngineObject())), 0.1);
        const int steps = f.Steps();
        const vxItemShared made = f.doc.AddCongruenceConstraint(v, w, true).lock();
        ASSERT_TRUE(made);
        EXPECT_EQ(f.Steps(), steps + 1);
        EXPECT_EQ(LastStepName(f.doc), "Add Congruence Constraint");
        EXPECT_NEAR(length(v->GetEngineObject()), length(w->GetEngineObject()), 1e-9);
        EXPECT_EQ(members(f).size(), 2u);
        // The exact lengths the engine builds agree with the drawn ones.
        for (const vxItemShared& member : {v, w}) {
            const auto* s = static_cast<const gsegment*>(member->GetEngineObject().Get());
            const SymScalar exact =
                f.doc.GetFigureEngine()->MeasureDistance(SCGObject(s->start.Get()), SCGObject(s->end.Get()));
            ASSERT_FALSE(exact.IsNull());
            EXPECT_NEAR(exact.GetValue().value, length(w->GetEngineObject()), 1e-9);
        }

        ASSERT_TRUE(History(f.doc).Undo());
        EXPECT_TRUE(members(f).empty());
        ASSERT_TRUE(History(f.doc).Redo());
        // The members are fetched anew after redo, and v and w are not used again, since the
        // restored figure need not hold the same objects.
        const std::vector<SCGObject> back = members(f);
        ASSERT_EQ(back.size(), 2u);
        // Either place may hold the vector: the order of members within the class is not relied
        // on. In the mixed case the other one is the segment.
        EXPECT_TRUE(back[0]->GetTypeId() == GType::Vector || back[1]->GetTypeId() == GType::Vector);
        EXPECT_NEAR(length(back[0]), length(back[1]), 1e-9);
    }
}

TEST(CongruenceOperations, WithoutItemsOrAManagerNothingIsRecorded)
{
    Figure f;
    vxItemWeak expired;
    {
        // A second item on AB's engine object, dropped at the end of the block. The segment itself
        // lives on in the figure, and only this handle to it is expired.
        const auto gone = std::make_shared<vxLineSegment>(f.ab->GetEngineObject());
        expired = gone;
    }
    const int steps = f.Steps();
    // One missing item is enough to refuse a pair, even though the other is valid. The next call
    // has none at all and also passes false as its last argument.
    EXPECT_TRUE(f.doc.AddCongruenceConstraint(f.ab, expired, true).expired());
    EXPECT_TRUE(f.doc.AddCongruenceConstraints(expired, expired, expired, false).expired());
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(f.doc.GetUndoDepth(), 0);
}

} // namespace


#include "items/vxPolygon.h"

namespace {

TEST(CountOperations, AnNgonCountChangesInOneStepAndOnlyWhenItDiffers)
{
    vxDoc doc;
    const vxItemShared centre = doc.AddPointAtPosition(s_point(1, 1), 0).lock();
    const vxItemShared vertex = doc.AddPointAtPosition(s_point(3, 1), 0).lock();
    std::shared_ptr<vxNgon> ngon;
    {
        // The n-gon is put together by hand, in one named step. The step is opened before the
        // hold, so on leaving the block the hold ends first and the step last.
        vxDocUndo undo(&doc, "Add N-gon");
        vxDocResolveConstraints hold(&doc);
        bool ok = false;
        // The engine object has to exist before the item that wraps it. Both are given the count
        // 5, and ok tells whether the engine accepted the definition.
        const SCGObject object = doc.GetFigureEngine()->AddNgon(centre->GetEngineObject(), vertex->GetEngineObject(),
                                                                SymScalar::ConstructInt(5), ok);
        ASSERT_TRUE(ok);
        ngon = std::make_shared<vxNgon>(object, SCGObject(), SymScalar::ConstructInt(5), centre, vertex);
        doc.AddItem(ngon);
        // Commit comes last, after the item is in the document, so that one step covers the engine
        // object and the item together.
        undo.Commit();
    }
    const int steps = History(doc).GetCount();
    EXPECT_TRUE(doc.SetNgonValue(ngon, Integer(6), false));
    EXPECT_EQ(History(doc).GetCount(), steps + 1);
    EXPECT_EQ(LastStepName(doc), "Set N-gon Value");
    // A tolerance of 0 asks for the exact number, as a count must not be merely close.
    EXPECT_NEAR(ngon->GetCount().GetValue().value, 6, 0);

    struct Case {
        const char* what;
        vxValue value;
        bool changes;
    };
    const vxValue infinite = vxValue::ConstructExpression(
        SymExpression(SymScalar::ConstructReal(SCReal::ConstructFromKind(SCReal::PlusInfinity))), 0);
    // n = 6: the same number, written otherwise.
    const vxValue variable = vxValue::ConstructExpression(
        SymExpression(SymScalar::ConstructVariable(SCName::ConstructText(u"n"), SCReal(6.0))), 0);
    // The order matters, because all cases work on the same n-gon. It has 6 sides on entry, the
    // variable takes the place of the integer, its repetition finds itself there already, and 7 is
    // the count at the end.
    const Case cases[] = {
        {"the same count", Integer(6), false},
        {"not finite", infinite, false},
        {"a point", PointValue(6, 6), false},
        {"no value", vxValue(), false},
        {"the same number as a variable", variable, true},
        {"then the same again", variable, false},
        {"seven", Integer(7), true},
    };
    for (const Case& c : cases) {
        // Counted again for each case, as the cases that change the n-gon each add a step.
        const int before = History(doc).GetCount();
        EXPECT_EQ(doc.SetNgonValue(ngon, c.value, true), c.changes) << c.what;
        EXPECT_EQ(History(doc).GetCount(), before + (c.changes ? 1 : 0)) << c.what;
        EXPECT_EQ(doc.GetUndoDepth(), 0) << c.what;
    }
    EXPECT_NEAR(ngon->GetCount().GetValue().value, 7, 0);
    // Not an n-gon, or not in the document: nothing.
    EXPECT_FALSE(doc.SetNgonValue(centre, Integer(4), false));
    // Here the item is in the document but of the wrong kind for the operation: an n-gon is no
    // curve approximation, as the centre point above is no n-gon.
    EXPECT_FALSE(doc.SetCurveApproximationValue(ngon, Integer(4), false));
}

} // namespace
