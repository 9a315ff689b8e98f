// Relations between objects and constructed objects through the document's
// operations: one step under each label, an existing relation answered, the
// constructed objects where plain numeric geometry puts them, intersections
// that add only the points missing, and refused input (expired items,
// unsupported pairs, parallel lines, a constraint the engine refuses) leaving
// no step and the figure as it was. And the right triangle of legs 3 and 4
// with its hypotenuse measured exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include <wx/app.h>
#include <wx/utils.h>

#include "DocOpsTestSupport.h"
#include "document/vxDocItemRemover.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxCircle.h"
#include "items/vxIncidence.h"
#include "items/vxMidpointConstraint.h"
#include "items/vxPerpendicular.h"
#include "numeric/LinePlacement.h"
#include "symbolic/layout/MUIObject.h"

namespace {

using ops::History;
using standin::LastStepName;

vxValue Integer(int n) { return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructInt(n)), 0); }

s_point At(const vxItemShared& point) { return point->GetEngineObject()->as_point(); }
double Dist(const s_point& p, const s_point& q) { return std::hypot(q.x.value - p.x.value, q.y.value - p.y.value); }
// The value of the point in the line's equation over the normal's length:
// its signed distance from the line.
double Off(const s_line& l, const s_point& p)
{
    return (l.normal.x.value * p.x.value + l.normal.y.value * p.y.value + l.constant.value) /
           std::hypot(l.normal.x.value, l.normal.y.value);
}
s_line LineOf(const vxItemShared& item) { return std::dynamic_pointer_cast<vxLine>(item)->GetNumericLine(); }
// The cosine of the angle between two lines' normals.
double Cos(const s_line& a, const s_line& b)
{
    return (a.normal.x.value * b.normal.x.value + a.normal.y.value * b.normal.y.value) /
           (std::hypot(a.normal.x.value, a.normal.y.value) * std::hypot(b.normal.x.value, b.normal.y.value));
}

// Points A (0, 0), B (4, 1), C (1, 3), D (-2, 5); segments AB, BC, CD; the
// circle about A through C; the infinite line y = 2.
struct Figure {
    vxDoc doc;
    vxItemShared a, b, c, d, ab, bc, cd, circle, horizontal;
    Figure()
    {
        a = Point(0, 0), b = Point(4, 1), c = Point(1, 3), d = Point(-2, 5);
        ab = Segment(a, b), bc = Segment(b, c), cd = Segment(c, d);
        circle = ops::AddCircle(doc, a, c);
        horizontal = doc.AddLineInfinite(s_line(s_vector(0, 1), -2), {}).lock();
    }
    vxItemShared Point(double x, double y) { return doc.AddPointAtPosition(s_point(x, y), 0).lock(); }
    vxItemShared Segment(const vxItemShared& p, const vxItemShared& q) { return standin::AddSegmentItem(doc, p, q); }
    int Steps() { return History(doc).GetCount(); }
    int Points()
    {
        int n = 0;
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
            n += dynamic_cast<vxPoint*>(item.get()) != nullptr;
        return n;
    }
};

TEST(RelationOperations, EachRecordsOneStepUnderItsLabelAndTiesTheFigure)
{
    struct Case {
        const char* label;
        std::function<vxItemWeak(Figure&)> run;
        std::function<void(Figure&)> check;
    };
    const Case cases[] = {
        {"Add Incidence", [](Figure& f) { return f.doc.AddIncidence(f.d, f.horizontal); },
         [](Figure& f) { EXPECT_NEAR(Off(LineOf(f.horizontal), At(f.d)), 0, 1e-9); }},
        {"Add Midpoint Constraint", [](Figure& f) { return f.doc.AddMidpointConstraint(f.a, f.b, f.d); },
         [](Figure& f) {
             EXPECT_NEAR(At(f.d).x.value, (At(f.a).x.value + At(f.b).x.value) / 2, 1e-9);
             EXPECT_NEAR(At(f.d).y.value, (At(f.a).y.value + At(f.b).y.value) / 2, 1e-9);
         }},
        {"Add Perpendicular Bisector Constraint",
         [](Figure& f) { return f.doc.AddPerpendicularBisectorConstraint(f.a, f.b, f.horizontal); },
         [](Figure& f) {
             const s_line l = LineOf(f.horizontal);
             EXPECT_NEAR(Off(l, At(f.a)), -Off(l, At(f.b)), 1e-9);
             EXPECT_NEAR(std::fabs(Cos(l, LineOf(f.ab))), 0, 1e-9);
         }},
        {"Add Perpendicular Constraint", [](Figure& f) { return f.doc.AddPerpendicularConstraint(f.ab, f.bc); },
         [](Figure& f) { EXPECT_NEAR(Cos(LineOf(f.ab), LineOf(f.bc)), 0, 1e-9); }},
        {"Add Perpendicular Annotation", [](Figure& f) { return f.doc.AddPerpendicularAnnotation(f.ab, f.cd); },
         [](Figure&) {}},
        {"Add Tangency", [](Figure& f) { return f.doc.AddTangency(f.horizontal, f.circle, vxItemWeak()); },
         [](Figure& f) {
             const vxItemShared circle = f.circle;
             const auto* c = dynamic_cast<vxCircle*>(circle.get());
             EXPECT_NEAR(std::fabs(Off(LineOf(f.horizontal), c->GetCenter())), Dist(c->GetCenter(), c->GetRadiusPoint()),
                         1e-9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Figure f;
        const int steps = f.Steps();
        const vxItemShared made = c.run(f).lock();
        ASSERT_TRUE(made);
        EXPECT_TRUE(standin::InDocument(f.doc, made));
        EXPECT_EQ(f.Steps(), steps + 1);
        EXPECT_EQ(LastStepName(f.doc), c.label);
        c.check(f);
        // Asked again, in the other order where the relation has none: the same item, no step.
        EXPECT_EQ(c.run(f).lock(), made);
        EXPECT_EQ(f.Steps(), steps + 1);
    }
}

TEST(RelationOperations, AnnotationAndConstraintOfOnePairAreOneRelation)
{
    Figure f;
    const vxItemWeak constraint = f.doc.AddPerpendicularConstraint(f.ab, f.bc);
    const vxItemWeak annotation = f.doc.AddPerpendicularAnnotation(f.cd, f.bc);
    ASSERT_FALSE(constraint.expired() || annotation.expired());
    const int steps = f.Steps();
    EXPECT_EQ(f.doc.AddPerpendicularAnnotation(f.bc, f.ab).lock(), constraint.lock());
    EXPECT_EQ(f.doc.AddPerpendicularConstraint(f.bc, f.cd).lock(), annotation.lock());
    EXPECT_EQ(f.Steps(), steps);
}

TEST(RelationOperations, RefusedInputChangesNothing)
{
    Figure f;
    vxItemWeak expired;
    {
        const auto gone = std::make_shared<vxPoint>(f.a->GetEngineObject());
        expired = gone;
    }
    const std::string dump = CanonicalDump(f.doc);
    const int steps = f.Steps();
    struct Case {
        const char* what;
        std::function<vxItemWeak()> run;
    };
    const Case cases[] = {
        {"incidence with an expired item", [&] { return f.doc.AddIncidence(expired, f.ab); }},
        {"perpendicular circle", [&] { return f.doc.AddPerpendicularConstraint(f.circle, f.ab); }},
        {"perpendicular annotation on a point", [&] { return f.doc.AddPerpendicularAnnotation(f.a, f.ab); }},
        {"tangency of two points", [&] { return f.doc.AddTangency(f.a, f.b, vxItemWeak()); }},
        {"midpoint of an expired item", [&] { return f.doc.AddMidpoint(f.a, expired); }},
        {"perpendicular line through a segment", [&] { return f.doc.AddPerpendicularLine(f.ab, f.bc); }},
        {"perpendicular line to a circle", [&] { return f.doc.AddPerpendicularLine(f.circle, f.d); }},
        {"intersection of a circle and a conic", [&] {
             vxDocUndo undo(&f.doc, "Add Conic");
             const SCGObject conic = f.doc.GetFigureEngine()->AddCentralConic(f.a->GetEngineObject(),
                                                                             f.b->GetEngineObject(),
                                                                             f.d->GetEngineObject(), 0);
             const vxItemShared item = f.doc.AddItem(MakeConic(conic));
             const vxItemWeak made = f.doc.AddIntersection(f.circle, item);
             // Only the conic itself, which the outer step does not keep.
             return made;
         }},
        {"intersection of a point and a line", [&] { return f.doc.AddIntersection(f.a, f.horizontal); }},
        {"intersection of a line with itself", [&] { return f.doc.AddIntersection(f.ab, f.ab); }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.run().expired()) << c.what;
        EXPECT_EQ(f.Steps(), steps) << c.what;
        EXPECT_EQ(f.doc.GetUndoDepth(), 0) << c.what;
        EXPECT_EQ(CanonicalDump(f.doc), dump) << c.what;
    }
}

TEST(ConstructedObjects, MidpointBisectorAndPerpendicularLineStandWhereGeometryPutsThem)
{
    Figure f;
    const int points = f.Points();
    const vxItemShared midpoint = f.doc.AddMidpoint(f.a, f.b).lock();
    ASSERT_TRUE(midpoint);
    EXPECT_TRUE(dynamic_cast<vxMidpointConstraint*>(midpoint.get()));
    EXPECT_EQ(LastStepName(f.doc), "Add Midpoint");
    EXPECT_EQ(f.Points(), points + 1);

    const vxItemShared bisector = f.doc.AddPerpendicularBisector(f.b, f.c).lock();
    ASSERT_TRUE(bisector);
    EXPECT_TRUE(dynamic_cast<vxPerpendicularBisectorConstraint*>(bisector.get()));
    EXPECT_EQ(LastStepName(f.doc), "Add Perpendicular Bisector");

    const vxItemShared perpendicular = f.doc.AddPerpendicularLine(f.cd, f.a).lock();
    ASSERT_TRUE(perpendicular);
    EXPECT_TRUE(dynamic_cast<vxPerpendicularConstraint*>(perpendicular.get()));
    EXPECT_EQ(LastStepName(f.doc), "Add Perpendicular Line");

    // The new objects, read from the figure: the point, the two lines.
    vxItemShared point, bisectorLine, perpendicularLine;
    for (const vxItemShared& item : f.doc.GetItemSet()->drawOrder.Items()) {
        if (dynamic_cast<vxPoint*>(item.get()) && item != f.a && item != f.b && item != f.c && item != f.d)
            point = item;
        if (dynamic_cast<vxLineInfinite*>(item.get()) && item != f.horizontal)
            (bisectorLine ? perpendicularLine : bisectorLine) = item;
    }
    ASSERT_TRUE(point && bisectorLine && perpendicularLine);
    EXPECT_NEAR(At(point).x.value, (At(f.a).x.value + At(f.b).x.value) / 2, 1e-9);
    EXPECT_NEAR(At(point).y.value, (At(f.a).y.value + At(f.b).y.value) / 2, 1e-9);
    EXPECT_NEAR(Off(LineOf(bisectorLine), At(f.b)), -Off(LineOf(bisectorLine), At(f.c)), 1e-9);
    EXPECT_NEAR(std::fabs(Cos(LineOf(bisectorLine), LineOf(f.bc))), 0, 1e-9) << "normal along BC";
    EXPECT_NEAR(Off(LineOf(perpendicularLine), At(f.a)), 0, 1e-9);
    EXPECT_NEAR(Cos(LineOf(perpendicularLine), LineOf(f.cd)), 0, 1e-9);
    EXPECT_EQ(f.Points(), points + 1) << "lines bring no points";
}

TEST(ConstructedObjects, AConstructionWhoseConstraintIsRefusedLeavesNothing)
{
    Figure f;
    const std::string dump = CanonicalDump(f.doc);
    const int steps = f.Steps();
    // The midpoint of a point and a line, and the bisector of a point with
    // itself: the engine makes no such relation.
    EXPECT_TRUE(f.doc.AddMidpoint(f.a, f.horizontal).expired());
    EXPECT_TRUE(f.doc.AddPerpendicularBisector(f.a, f.a).expired());
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(CanonicalDump(f.doc), dump);
}

TEST(Intersections, OnlyTheMissingPointsAreMade)
{
    Figure f;
    // The line y = 2 meets the circle about A of radius sqrt(10) at x = ±sqrt(6).
    const double x = std::sqrt(6.0);  // the starting figure's
    const vxItemShared near = f.Point(x + 0.1, 2.1);
    ASSERT_FALSE(f.doc.AddIncidence(near, f.horizontal).expired());
    ASSERT_FALSE(f.doc.AddIncidence(near, f.circle).expired());
    EXPECT_TRUE(f.doc.CanAddIntersection(f.horizontal->GetEngineObject(), f.circle->GetEngineObject()));
    const int points = f.Points(), steps = f.Steps();
    const vxItemShared made = f.doc.AddIntersection(f.horizontal, f.circle).lock();
    ASSERT_TRUE(made);
    EXPECT_EQ(f.Points(), points + 1) << "exactly one point";
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(LastStepName(f.doc), "Add Intersection");
    // Both on both objects, and apart: the new one is the other intersection.
    const auto* circle = dynamic_cast<vxCircle*>(f.circle.get());
    for (const vxItemShared& p : {near, made}) {
        EXPECT_NEAR(Off(LineOf(f.horizontal), At(p)), 0, 1e-9);
        EXPECT_NEAR(Dist(At(p), circle->GetCenter()), Dist(circle->GetRadiusPoint(), circle->GetCenter()), 1e-9);
    }
    EXPECT_GT(Dist(At(near), At(made)), 1) << "the one far from the existing point";
    EXPECT_FALSE(f.doc.CanAddIntersection(f.horizontal->GetEngineObject(), f.circle->GetEngineObject()));
    // Both there: nothing more.
    EXPECT_TRUE(f.doc.AddIntersection(f.circle, f.horizontal).expired());
    EXPECT_EQ(f.Steps(), steps + 1);

    // Two circles: both points, the second made last.
    const vxItemShared e = f.Point(3, 0);
    const auto other = std::dynamic_pointer_cast<vxCircle>(ops::AddCircle(f.doc, e, f.b));
    const int before = f.Points();
    ASSERT_FALSE(f.doc.AddIntersection(f.circle, other).expired());
    EXPECT_EQ(f.Points(), before + 2);
    std::vector<vxItemShared> both;
    for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items())
        if (dynamic_cast<vxPoint*>(item.get()) && item != f.a && item != e && item != f.b && item != f.c &&
            item != f.d && item != near && item != made) {
            both.push_back(item);
            EXPECT_NEAR(Dist(At(item), circle->GetCenter()), Dist(circle->GetRadiusPoint(), circle->GetCenter()), 1e-9);
            EXPECT_NEAR(Dist(At(item), other->GetCenter()), Dist(other->GetRadiusPoint(), other->GetCenter()), 1e-9);
        }
    ASSERT_EQ(both.size(), 2u);
    EXPECT_GT(Dist(At(both[0]), At(both[1])), 1e-3);
}

TEST(Intersections, LinesMeetOnceAndParallelLinesNever)
{
    Figure f;
    const vxItemShared made = f.doc.AddIntersection(f.ab, f.horizontal).lock();
    ASSERT_TRUE(made);
    EXPECT_NEAR(Off(LineOf(f.horizontal), At(made)), 0, 1e-9);
    EXPECT_NEAR(Off(LineOf(f.ab), At(made)), 0, 1e-9);
    EXPECT_FALSE(f.doc.CanAddIntersection(f.ab->GetEngineObject(), f.horizontal->GetEngineObject()));
    // Two lines already meeting in a point of the figure: nothing.
    const int steps = f.Steps();
    EXPECT_TRUE(f.doc.AddIntersection(f.ab, f.bc).expired()) << "B is on both";
    EXPECT_FALSE(f.doc.CanAddIntersection(f.ab->GetEngineObject(), f.bc->GetEngineObject()));
    // Distinct parallel lines: refused, nothing recorded.
    const vxItemShared parallel = f.doc.AddLineInfinite(s_line(s_vector(0, 2), -9), {}).lock();
    const std::string dump = CanonicalDump(f.doc);
    const int now = f.Steps();
    EXPECT_TRUE(f.doc.AddIntersection(f.horizontal, parallel).expired());
    EXPECT_EQ(f.Steps(), now);
    EXPECT_EQ(CanonicalDump(f.doc), dump);
    EXPECT_GT(now, steps);
}

// The right triangle: legs 3 and 4 fixed by distance constraints and a right
// angle; a hypotenuse of 6 conflicts and is taken back inside the step the
// report keeps open, leaving the figure exactly as it was; the measured
// hypotenuse is exactly 5.
TEST(DocumentTriangle, TheHypotenuseIsFiveExactlyAndAConflictIsCancelledWhole)
{
    vxDoc doc;
    doc.SetConstraintReportConsumer(true);
    const vxItemShared a = doc.AddPointAtPosition(s_point(0, 0.2), 0).lock();
    const vxItemShared b = doc.AddPointAtPosition(s_point(2.5, 0), 0).lock();
    const vxItemShared c = doc.AddPointAtPosition(s_point(2.8, 3.6), 0).lock();
    ASSERT_TRUE(a && b && c);
    const vxItemShared ab = standin::AddSegmentItem(doc, a, b), bc = standin::AddSegmentItem(doc, b, c);
    ASSERT_FALSE(doc.AddDistanceConstraint(a, b, Integer(3)).expired());
    ASSERT_FALSE(doc.AddDistanceConstraint(b, c, Integer(4)).expired());
    ASSERT_FALSE(doc.AddPerpendicularConstraint(ab, bc).expired());
    EXPECT_FALSE(doc.TakeConstraintAddedReport());
    EXPECT_NEAR(Dist(At(a), At(c)), 5, 1e-9);
    const std::string triangle = CanonicalDump(doc);
    const int steps = History(doc).GetCount();

    // A - C of 6: over-constrained; the step stays open with the report.
    ASSERT_FALSE(doc.AddDistanceConstraint(a, c, Integer(6)).expired());
    std::shared_ptr<vxDocConstraintAddedReport> report = doc.TakeConstraintAddedReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(doc.GetUndoDepth(), 1);
    {
        vxDocResolveConstraints hold(&doc);
        doc.GetItemRemover()->RemoveItemAndObject(report->item, true);
    }
    report.reset();
    EXPECT_EQ(doc.GetUndoDepth(), 0);
    EXPECT_LE(History(doc).GetCount(), steps + 1);
    EXPECT_EQ(CanonicalDump(doc), triangle);

    const auto measure =
        std::dynamic_pointer_cast<vxDistanceMeasure>(doc.AddDistanceMeasure(a, c, 0, nullptr, nullptr, false).lock());
    ASSERT_TRUE(measure);
    EXPECT_EQ(LastStepName(doc), "Add Distance Measure");
    // The result as the background evaluation simplifies it (the queue
    // pumped until it is complete; the bound only stops a hang).
    measure->MarkStale();
    ASSERT_TRUE(measure->UpdateSymbolicResult(doc));
    vxResult r;
    for (int round = 0; round < 6000; ++round) {
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        measure->GetResult(r);
        if (r.status == vxResultComplete)
            break;
        wxMilliSleep(10);
    }
    ASSERT_EQ(r.status, vxResultComplete);
    const std::u16string text = r.GetLatestValue().GetExpression(0).AsSymScalar().ToLinearText();
    EXPECT_EQ(std::string(text.begin(), text.end()), "5");
}

} // namespace

namespace {

MUIObjectHandle Symbol() { return MUIStringHandleEmpty(); }

vxValue PairValue(double x, double y)
{
    return vxValue::ConstructExpression(
        SymExpression(SymVector(SymScalar::ConstructReal(SCReal(x)), SymScalar::ConstructReal(SCReal(y)))), 0);
}

TEST(CoefficientAndMarkOperations, VectorsAndMarksFollowTheShapes)
{
    Figure f;
    const vxItemShared v = standin::AddMade(
        f.doc, "Add Vector", MakeVector(f.doc.GetFigureEngine()->AddVector(f.c->GetEngineObject(), f.d->GetEngineObject())));
    const int steps = f.Steps();
    const std::string dump = CanonicalDump(f.doc);
    // Refused: a scalar value, a segment for the constraint, a circle for the
    // marks, a segment for the measurement.
    EXPECT_TRUE(f.doc.AddCoefficientConstraint(v, Integer(2)).expired());
    EXPECT_TRUE(f.doc.AddCoefficientConstraint(f.ab, PairValue(1, 1)).expired());
    EXPECT_TRUE(f.doc.AddCoefficientMeasure(f.ab, 0, nullptr, nullptr, false).expired());
    EXPECT_TRUE(f.doc.AddParallelAnnotation(f.circle).expired());
    EXPECT_TRUE(f.doc.AddCongruenceAnnotation(f.circle).expired());
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(CanonicalDump(f.doc), dump);

    struct Case {
        const char* label;
        std::function<vxItemWeak()> run;
    };
    const Case cases[] = {
        {"Add Coefficient Constraint", [&] { return f.doc.AddCoefficientConstraint(v, PairValue(2, -1)); }},
        {"Add Coefficient Annotation", [&] { return f.doc.AddCoefficientAnnotation(f.ab, Symbol()); }},
        {"Add Parallel Annotation", [&] { return f.doc.AddParallelAnnotation(f.bc); }},
        {"Add Congruence Annotation", [&] { return f.doc.AddCongruenceAnnotation(f.cd); }},
    };
    for (const Case& c : cases) {
        const int before = f.Steps();
        const vxItemShared made = c.run().lock();
        ASSERT_TRUE(made) << c.label;
        EXPECT_EQ(f.Steps(), before + 1) << c.label;
        EXPECT_EQ(LastStepName(f.doc), c.label);
        EXPECT_EQ(c.run().lock(), c.label == std::string("Add Coefficient Constraint") ? nullptr : made) << c.label;
    }
    // The constraint fixed the vector's difference of end points.
    EXPECT_NEAR(At(f.d).x.value - At(f.c).x.value, 2, 1e-9);
    EXPECT_NEAR(At(f.d).y.value - At(f.c).y.value, -1, 1e-9);
    // A measurement of the constrained vector is a new item; asked again, the same.
    const vxItemWeak measure = f.doc.AddCoefficientMeasure(v, 0, nullptr, nullptr, false);
    ASSERT_FALSE(measure.expired());
    EXPECT_EQ(LastStepName(f.doc), "Add Coefficient Measure");
    EXPECT_EQ(f.doc.AddCoefficientMeasure(v, 1, nullptr, nullptr, false).lock(), measure.lock());
}

// Random figures: midpoints, perpendicular bisectors, perpendicular lines and
// intersections made through the operations stand where plain numeric
// geometry of the solved figure puts them.
TEST(ConstructedObjects, RandomConstructionsMatchTheirNumericConstructions)
{
    const unsigned seed = TestSeed(3301u);
    std::printf("ConstructedObjects seed %u\n", seed);
    std::mt19937 seeds(seed);
    int checked = 0;
    for (int trial = 0; trial < 10; ++trial) {
        const unsigned trialSeed = seeds();
        SCOPED_TRACE("trial seed " + std::to_string(trialSeed));
        std::mt19937 rng(trialSeed);
        auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
        vxDoc doc;
        std::vector<vxItemShared> points;
        for (int i = 0; i < 5; ++i)
            points.push_back(doc.AddPointAtPosition(s_point(u(-6, 6), u(-6, 6)), 0).lock());
        const vxItemShared s0 = standin::AddSegmentItem(doc, points[0], points[1]),
                           s1 = standin::AddSegmentItem(doc, points[2], points[3]);
        const auto circle = std::dynamic_pointer_cast<vxCircle>(ops::AddCircle(doc, points[4], points[0]));
        auto newPoints = [&](const std::vector<vxItemShared>& before) {
            std::vector<vxItemShared> made;
            for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
                if (dynamic_cast<vxPoint*>(item.get()) &&
                    std::find(before.begin(), before.end(), item) == before.end())
                    made.push_back(item);
            return made;
        };
        auto allPoints = [&] { return newPoints({}); };
        auto onCircle = [&](const vxItemShared& p) {
            return std::fabs(Dist(At(p), circle->GetCenter()) - Dist(circle->GetRadiusPoint(), circle->GetCenter()));
        };
        switch (trial % 5) {
        case 0: {
            const auto before = allPoints();
            ASSERT_FALSE(doc.AddMidpoint(points[1], points[3]).expired());
            const auto made = newPoints(before);
            ASSERT_EQ(made.size(), 1u);
            EXPECT_NEAR(Dist(At(made[0]), At(points[1])), Dist(At(made[0]), At(points[3])), 1e-9);
            EXPECT_NEAR(2 * Dist(At(made[0]), At(points[1])), Dist(At(points[1]), At(points[3])), 1e-9);
            break;
        }
        case 1: {
            ASSERT_FALSE(doc.AddPerpendicularBisector(points[0], points[2]).expired());
            vxItemShared line;
            for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
                if (dynamic_cast<vxLineInfinite*>(item.get()))
                    line = item;
            ASSERT_TRUE(line);
            EXPECT_NEAR(Off(LineOf(line), At(points[0])), -Off(LineOf(line), At(points[2])), 1e-9);
            EXPECT_GT(std::fabs(Off(LineOf(line), At(points[0]))), 1e-6);
            break;
        }
        case 2: {
            ASSERT_FALSE(doc.AddPerpendicularLine(s0, points[4]).expired());
            vxItemShared line;
            for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
                if (dynamic_cast<vxLineInfinite*>(item.get()))
                    line = item;
            ASSERT_TRUE(line);
            EXPECT_NEAR(Off(LineOf(line), At(points[4])), 0, 1e-9);
            EXPECT_NEAR(Cos(LineOf(line), LineOf(s0)), 0, 1e-9);
            break;
        }
        case 3: {
            const auto before = allPoints();
            ASSERT_FALSE(doc.AddIntersection(s0, s1).expired());
            const auto made = newPoints(before);
            ASSERT_EQ(made.size(), 1u);
            int status = 0;
            const s_point numeric = IntersectLines(LineOf(s0), LineOf(s1), &status, s_vector(0, 0));
            EXPECT_NEAR(Dist(At(made[0]), numeric), 0, 1e-9 * std::max(1.0, Dist(numeric, s_point(0, 0))));
            break;
        }
        default: {
            const auto before = allPoints();
            const vxItemWeak made = doc.AddIntersection(s1, circle);
            const auto all = newPoints(before);
            if (made.expired()) {
                EXPECT_TRUE(all.empty());
                continue;
            }
            // Where the line meets the circle both points sit on both; else
            // the engine leaves them unconstructed.
            for (const vxItemShared& p : all)
                if (p->GetEngineObject()->IsDefined()) {
                    EXPECT_NEAR(Off(LineOf(s1), At(p)), 0, 1e-9);
                    EXPECT_NEAR(onCircle(p), 0, 1e-9);
                }
            break;
        }
        }
        ++checked;
        EXPECT_FALSE(doc.TakeConstraintAddedReport());
    }
    EXPECT_GE(checked, 8);
}

} // namespace

namespace {

// A line made tangent to the graph of y = x^2 without a tangent point: a new
// point on the graph near the graph's place, in the same step, where the line
// touches it.
TEST(RelationOperations, ATangentToACurveGetsItsOwnPointInTheSameStep)
{
    vxDoc doc;
    vxDoc::FunctionRecord record;
    record.first = record.third = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    record.second = SymPower(record.first, SymScalar::ConstructInt(2));
    const vxItemShared graph = doc.AddFunction(record).lock();
    ASSERT_TRUE(graph);
    graph->anchor = s_point(1.2, 1.44);
    const vxItemShared line = doc.AddLineInfinite(s_line(s_vector(2, -1), -1), {}).lock();
    ASSERT_TRUE(line);
    const int steps = History(doc).GetCount();
    int points = 0;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        points += dynamic_cast<vxPoint*>(item.get()) != nullptr;
    const auto tangency = std::dynamic_pointer_cast<vxTangency>(doc.AddTangency(line, graph, vxItemWeak()).lock());
    ASSERT_TRUE(tangency);
    EXPECT_EQ(History(doc).GetCount(), steps + 1);
    EXPECT_EQ(LastStepName(doc), "Add Tangency");
    const vxItemShared point = tangency->GetTangentPointItem().lock();
    ASSERT_TRUE(point);
    int after = 0;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        after += dynamic_cast<vxPoint*>(item.get()) != nullptr;
    EXPECT_EQ(after, points + 1);
    // On the graph, on the line, and the line's slope is the graph's there.
    const s_point p = At(point);
    EXPECT_NEAR(p.y.value, p.x.value * p.x.value, 1e-9);
    EXPECT_NEAR(Off(LineOf(line), p), 0, 1e-9);
    const s_line l = LineOf(line);
    EXPECT_NEAR(-l.normal.x.value / l.normal.y.value, 2 * p.x.value, 1e-9);
    EXPECT_LT(Dist(p, s_point(1.2, 1.44)), 1e-6) << "at the graph's place";
}

// A circle cannot touch a line through its own centre, nor a line through
// two of its points: the only "solution" shrinks it to a point, with every
// point on it. Such a tangency (or the incidence that makes it one) is a
// conflict the user is told of, and cancelling it leaves the circle whole.
TEST(RelationOperations, ARelationThatWouldShrinkACircleToAPointIsAConflict)
{
    struct Case {
        const char* what;
        std::function<void(vxDoc&, const vxItemShared& circle, const vxItemShared& centre, const vxItemShared& rim)> prepare, add;
    };
    vxItemShared line, other;
    const Case cases[] = {
        {"a segment from the centre made tangent",
         [&](vxDoc& doc, const vxItemShared&, const vxItemShared& centre, const vxItemShared&) {
             line = ops::AddSegment(doc, centre, ops::AddPoint(doc, 6, 7));
         },
         [&](vxDoc& doc, const vxItemShared& circle, const vxItemShared&, const vxItemShared&) {
             doc.AddTangency(circle, line, {});
         }},
        {"the far end of a tangent segment put on the circle",
         [&](vxDoc& doc, const vxItemShared& circle, const vxItemShared&, const vxItemShared& rim) {
             other = ops::AddPoint(doc, 4, 6);
             line = ops::AddSegment(doc, other, rim);
             ASSERT_FALSE(doc.AddTangency(circle, line, {}).expired());
         },
         [&](vxDoc& doc, const vxItemShared& circle, const vxItemShared&, const vxItemShared&) {
             doc.AddIncidence(other, circle);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxDoc doc;
        const vxItemShared d = ops::AddPoint(doc, 1, 2), a = ops::AddPoint(doc, 4, 2), b = ops::AddPoint(doc, 1, 5);
        const vxItemShared circle = ops::AddCircle(doc, d, a);
        ASSERT_FALSE(doc.AddIncidence(b, circle).expired());
        c.prepare(doc, circle, d, a);
        const std::string before = CanonicalDump(doc);
        doc.SetConstraintReportConsumer(true);
        c.add(doc, circle, d, a);
        std::shared_ptr<vxDocConstraintAddedReport> report = doc.TakeConstraintAddedReport();
        doc.SetConstraintReportConsumer(false);
        ASSERT_TRUE(report);
        report->undo->MarkForRollback();
        report.reset();
        EXPECT_EQ(CanonicalDump(doc), before);
        // The items the document holds now (a rollback may read them afresh).
        const auto circles = standin::AllOf<vxCircle>(doc);
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_NEAR(circles[0]->GetEngineObject()->as_circle().radius.value, 3.0, 1e-9);
    }
}

} // namespace
