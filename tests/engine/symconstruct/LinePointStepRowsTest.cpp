// The exact line and point steps one at a time: their worked values, each
// branch against the numeric step, the steps whose numeric step fails
// (no value, not solved), and the relation vertices' choice of step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "LinePointTestSupport.h"
#include "SymbolicTestSupport.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGRelationPoints.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "numeric/LinePlacement.h"
#include "numeric/transform.h"

namespace {

constexpr double kPi = std::numbers::pi;

SCReal NotANumber() { return SCReal::ConstructFromKind(SCReal::Indeterminate); }

struct StepRowsTest : ::testing::Test {
    SymGPoint* Point(double x, double y)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Var(Name(), x), Var(Name(), y)));
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    SymGLine* Line(double a, double b, double c)
    {
        auto* l = new SymGLine(s.Context(), SymLine::ConstructABC(Var(Name(), a), Var(Name(), b), Var(Name(), c), false));
        EXPECT_TRUE(s.engine.AddObject(l));
        return l;
    }
    template <class E>
    E* Edge(E* e)
    {
        EXPECT_TRUE(s.engine.AddObject(e));
        return e;
    }
    const char16_t* Name()
    {
        names.push_back(u"q" + std::u16string(1, static_cast<char16_t>(u'a' + names.size() % 26)) +
                        std::u16string(1, static_cast<char16_t>(u'a' + names.size() / 26)));
        return names.back().c_str();
    }
    // The step's numeric and exact halves, as the planner runs them.
    static void Run(construction& step)
    {
        step.Prepare();
        step.Compute();
    }
    // The line through (1, 2) and (4, 6), drawn with the normal along the
    // perpendicular of b - a for sense 1, solved from its two incidences.
    SymGLine* SolvedThrough(gobject* a, gobject* b, int sense)
    {
        SymGLine* out = Line(-0.8 * sense, 0.6 * sense, -0.4 * sense);
        SymConstructLDD step(s.Context(), out, Edge(new SymIncidence(a, out)), Edge(new SymIncidence(b, out)));
        Run(step);
        EXPECT_EQ(step.branch, sense);
        return out;
    }
    static SymLine ExactLine(const gobject* o) { return AsSymBasicGeomObj(o)->GetSymLine(); }
    static SymPoint ExactPoint(const gobject* o) { return AsSymBasicGeomObj(o)->GetSymPoint(); }
    static ::testing::AssertionResult Solved(const gobject* o) { return MatchesDrawing(o); }

    SymbolicEngine s;
    std::vector<std::u16string> names;
};

// ---- lines ----

TEST_F(StepRowsTest, ParallelAtADistanceInEachSideAndOrientation)
{
    for (const int side : {1, -1})
        for (const int orientation : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "side " << side << " orientation " << orientation);
            SymGLine* given = Line(0.6, 0.8, -2.0);
            // The new line starts on the chosen side, with the chosen sense.
            SymGLine* out = Line(0.6 * orientation, 0.8 * orientation, (-2.0 - 3.0 * side) * orientation);
            auto* d = Edge(new SymDistance(given, out, Var(Name(), 1.5), SCReal(1.5), true));
            SymConstructLParallelD step(s.Context(), out, d);
            Run(step);
            EXPECT_EQ(step.side, side);
            EXPECT_EQ(step.orientation, orientation == 1);
            EXPECT_TRUE(Solved(out));
            // Orientation flag 0 negates the line; side -1 negates the distance.
            const SymLine l = ExactLine(out);
            EXPECT_NEAR(l.GetNormalX().GetValue().value, 0.6 * orientation, 1e-12);
            EXPECT_NEAR(l.GetOffset().GetValue().value, (-2.0 - 1.5 * side) * orientation, 1e-12);
        }
}

TEST_F(StepRowsTest, LineFromItsEquationKeepsTheDrawnSense)
{
    for (const int sense : {1, -1}) {
        SymGLine* out = Line(0.0, sense, 1.0);
        const SymLine equation = SymLine::ConstructABC(Var(Name(), 0.0), Var(Name(), 2.0), Var(Name(), -6.0), false);
        auto* e = Edge(new SymLineEquation(out, equation, Int(0), false));
        SymConstructLEquation step(s.Context(), out, e);
        Run(step);
        EXPECT_EQ(step.flip, sense == -1);
        EXPECT_TRUE(Solved(out));
        EXPECT_NEAR(ExactLine(out).GetNormalY().GetValue().value, 2.0 * sense, 1e-12);
    }
}

TEST_F(StepRowsTest, TangentAtAPointOfACircleTakesTheRadiusAsNormal)
{
    for (const bool direction : {false, true})
        for (const int sense : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "direction " << direction << " sense " << sense);
            s.Manager().Reset();
            SymGPoint* centre = Point(1.0, 1.0);
            SymGPoint* rim = Point(4.0, 5.0);
            auto* circle = new SymGCircle(s.Context(), centre, rim);
            ASSERT_TRUE(s.engine.AddObject(circle));
            SymGPoint* at = Point(4.0, 5.0);
            Edge(new SymIncidence(at, circle));
            if (direction)
                s.Manager().AddPendingDirection(centre, at, Var(Name(), std::atan2(4.0, 3.0)));
            // The tangent at (4, 5): normal (3, 4); drawn with either sense.
            SymGLine* out = Line(0.6 * sense, 0.8 * sense, -6.4 * sense);
            auto* through = Edge(new SymIncidence(at, out));
            auto* touching = Edge(new SymTangency(circle, out));
            SymConstructLDD step(s.Context(), out, through, touching);
            Run(step);
            EXPECT_TRUE(Solved(out));
            // n = P - M, unnormalised, or of length 1 along the known
            // direction from the centre; the centre on the non-positive
            // side, reversed when the drawn line has it on the other.
            const SymLine l = ExactLine(out);
            const double scale = direction ? 0.2 : 1.0;
            EXPECT_NEAR(l.GetNormalX().GetValue().value, 3.0 * sense * scale, 1e-9);
            EXPECT_NEAR(l.GetNormalY().GetValue().value, 4.0 * sense * scale, 1e-9);
            EXPECT_EQ(l.GetNormal().GetRepresentation().GetKind() == SymVectorRepresentation::Polar, direction);
            EXPECT_NEAR(LineEquationValue(s_vector(1.0, 1.0), l.ToNumericLine()).value, -5.0 * sense, 1e-9);
        }
}

TEST_F(StepRowsTest, LineThroughTwoPointsUsesTheirKnownDistance)
{
    SymGPoint* a = Point(1.0, 2.0);
    SymGPoint* b = Point(4.0, 6.0);
    const SymScalar five = Var(Name(), 5.0);
    Edge(new SymDistance(a, b, five, SCReal(5.0), true));
    for (const int sense : {1, -1}) {
        SymGLine* out = SolvedThrough(a, b, sense);
        EXPECT_TRUE(Solved(out));
        EXPECT_EQ(ExactLine(out).GetNormal().GetRepresentation().GetKind(), SymVectorRepresentation::Unit);
    }
}

// Through two points the normal comes from what is known between them: a
// known direction gives it its angle, a known distance alone scales the
// points' difference to length 1, neither leaves that difference as it is;
// each in both senses. Coordinates known at both points make the direction
// unnecessary: their difference is used.
TEST_F(StepRowsTest, LineThroughTwoPointsTakesItsNormalFromWhatIsKnown)
{
    enum Known { Direction, DirectionAndCoordinates, Distance, Neither };
    const double t = std::atan2(4.0, 3.0);
    for (const Known known : {Direction, DirectionAndCoordinates, Distance, Neither})
        for (const int sense : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "known " << known << " sense " << sense);
            s.Manager().Reset();
            SymGPoint* a = Point(1.0, 2.0);
            SymGPoint* b = Point(4.0, 6.0);
            const SymScalar angle = Var(Name(), t);
            if (known == Direction || known == DirectionAndCoordinates)
                s.Manager().AddPendingDirection(a, b, angle);
            if (known == DirectionAndCoordinates) {
                Edge(new SymCoordinates(a, ExactPoint(a)));
                Edge(new SymCoordinates(b, ExactPoint(b)));
            }
            if (known == Distance)
                Edge(new SymDistance(a, b, Var(Name(), 5.0), SCReal(5.0), true));
            SymGLine* out = SolvedThrough(a, b, sense);
            ASSERT_TRUE(Solved(out));
            const SymVector n = ExactLine(out).GetNormal();
            // Perpendicular of b - a (of a - b for the other sense), scaled
            // to length 1 where anything beyond the points is known.
            const double scale = known == Neither || known == DirectionAndCoordinates ? 1.0 : 0.2;
            EXPECT_NEAR(n.GetX().GetValue().value, -4.0 * sense * scale, 1e-12);
            EXPECT_NEAR(n.GetY().GetValue().value, 3.0 * sense * scale, 1e-12);
            EXPECT_EQ(n.GetRepresentation().GetKind() == SymVectorRepresentation::Unit, known == Distance);
            // Only the usable direction's angle moves the normal.
            const double turned = n.GetX().EvaluateAt(angle, SCReal(0.3)).value;
            EXPECT_NEAR(turned, known == Direction ? -std::sin(0.3) * sense : -4.0 * sense * scale, 1e-12);
        }
}

// Two points already joined by a line in the known relations: that line's
// value is reused, reversed when the drawn line points the other way.
TEST_F(StepRowsTest, LineThroughTwoPointsReusesAKnownLineThroughThem)
{
    for (const int sense : {1, -1}) {
        s.Manager().Reset();
        SymGPoint* a = Point(1.0, 2.0);
        SymGPoint* b = Point(4.0, 6.0);
        SymGLine* known = Line(-4.0, 3.0, -2.0);
        s.Manager().AddPendingIntersection(a, b, known);
        SymGLine* out = SolvedThrough(a, b, sense);
        ASSERT_TRUE(Solved(out)) << sense;
        const SymLine expected = sense == 1 ? ExactLine(known) : ExactLine(known).Reversed();
        EXPECT_TRUE(ExactLine(out).GetOffset().Equals(expected.GetOffset())) << sense;
        EXPECT_TRUE(ExactLine(out).GetNormalX().Equals(expected.GetNormalX())) << sense;
    }
}

// Two points with the same exact value (a point found twice over) fix no
// direction: the line through both, or equally far from both, keeps the
// drawn direction, and its exact value is that line, not the zero line of
// their vanishing difference; a known line through them is not reused.
TEST_F(StepRowsTest, LineFromTwoCoincidingPointsKeepsTheDrawnDirection)
{
    for (const bool through : {true, false}) {
        SCOPED_TRACE(through ? "through both" : "equally far from both");
        s.Manager().Reset();
        SymGPoint* a = Point(1.0, 2.0);
        auto* b = new SymGPoint(s.Context(), ExactPoint(a));
        ASSERT_TRUE(s.engine.AddObject(b));
        s.Manager().AddPendingIntersection(a, b, Line(1.0, 0.0, -1.0));
        SymGLine* out = Line(0.6, 0.8, -4.2);
        const SymScalar d = Var(Name(), 1.5);
        const auto edge = [&](gobject* p) -> gobject* {
            if (through)
                return Edge(new SymIncidence(p, out));
            return Edge(new SymDistance(p, out, d, SCReal(1.5), true));
        };
        gobject* e1 = edge(a);
        gobject* e2 = edge(b);
        SymConstructLDD step(s.Context(), out, e1, e2);
        Run(step);
        ASSERT_TRUE(Solved(out));
        const SymLine l = ExactLine(out);
        EXPECT_NEAR(l.GetNormalX().GetValue().value / l.GetNormalY().GetValue().value, 0.75, 1e-12);
        // Through (or at d from) b with a's coordinates moved: an identity.
        const SymScalar atB = SymLineSignedDistance(ExactPoint(b), l);
        const SymScalar ax = ExactPoint(a).GetX();
        for (const double x : {1.0, 7.5})
            EXPECT_NEAR(std::fabs(atB.EvaluateAt(ax, SCReal(x)).value), through ? 0.0 : 1.5, 1e-9) << x;
    }
}

// A step whose numeric step fails leaves no value and the line unsolved.
TEST_F(StepRowsTest, FailedNumericStepsLeaveNoValue)
{
    auto check = [this](gobject* out, construction& step, const char* what) {
        SCOPED_TRACE(what);
        const SymLine before = ExactLine(out);
        out->SetFlag(PlanFlag::symbolic_done, false);
        Run(step);
        EXPECT_FALSE(out->Has(PlanFlag::known));
        EXPECT_FALSE(out->Has(PlanFlag::symbolic_done));
        EXPECT_TRUE(ExactLine(out).GetOffset().Equals(before.GetOffset()));
    };
    SymGPoint* a = Point(0.0, 0.0);
    SymGPoint* b = Point(1.0, 0.0);
    SymGLine* given = Line(0.0, 1.0, 0.0);
    {  // two distances with no common tangent
        SymGLine* out = Line(0.0, 1.0, 5.0);
        auto* d1 = Edge(new SymDistance(a, out, Var(Name(), 4.0), SCReal(4.0), true));
        auto* d2 = Edge(new SymDistance(b, out, Var(Name(), 0.5), SCReal(0.5), true));
        SymConstructLDD step(s.Context(), out, d1, d2);
        // The sides put the line across: no line has these values.
        step.Prepare();
        step.side1 = -1;
        step.side2 = 1;
        step.Compute();
        EXPECT_FALSE(out->Has(PlanFlag::symbolic_done));
    }
    {  // an angle without a number
        SymGLine* out = Line(1.0, 0.0, 2.0);
        auto* angle = Edge(new SymAngle(given, out, FlaggedSymScalar(Var(Name(), 0.5), 0)));
        angle->value = NotANumber();
        SymConstructLA step(s.Context(), out, angle);
        check(out, step, "angle");
    }
    {  // a direction without a number, alone and with a distance
        SymGLine* out = Line(1.0, 0.0, 2.0);
        auto* direction = Edge(new SymDirection(out, FlaggedSymScalar(Var(Name(), 0.5), 0), false));
        direction->direction = s_vector(NotANumber(), NotANumber());
        SymConstructLDir step(s.Context(), out, direction);
        check(out, step, "direction");
        SymGLine* out2 = Line(1.0, 0.0, 2.0);
        auto* direction2 = Edge(new SymDirection(out2, FlaggedSymScalar(Var(Name(), 0.5), 0), false));
        auto* distance = Edge(new SymDistance(a, out2, Var(Name(), 1.0), SCReal(1.0), true));
        distance->value = NotANumber();
        SymConstructLDirD step2(s.Context(), out2, direction2, distance);
        check(out2, step2, "direction and distance");
    }
    {  // an equation without numbers
        SymGLine* out = Line(1.0, 0.0, 2.0);
        // The equation step tests the numbers themselves.
        auto* e = Edge(new SymLineEquation(out, SymLine::ConstructABC(Int(1), Int(0), Int(0), false), Int(0), false));
        e->line = s_line(s_vector(SCReal(std::nan("")), SCReal(0.0)), SCReal(0.0));
        SymConstructLEquation step(s.Context(), out, e);
        check(out, step, "equation");
    }
}

// ---- points and derived lines ----

TEST_F(StepRowsTest, MidpointShapes)
{
    SymGPoint* x = Point(2.0, 4.0);
    SymGPoint* y = Point(6.0, -2.0);
    SymGPoint* out = Point(0.0, 0.0);
    SymConstructMidpoint mid(s.Context(), x, y, out, 1);
    Run(mid);
    EXPECT_TRUE(Solved(out));
    const SymVector half = SymVector::Sum(VectorDivideScalar(ExactPoint(x), Int(2)), VectorDivideScalar(ExactPoint(y), Int(2)));
    EXPECT_TRUE(ExactPoint(out).GetX().Equals(half.GetX()));
    EXPECT_FALSE(ExactPoint(out).GetX().Equals(
        SymDivide(SymAdd(ExactPoint(x).GetX(), ExactPoint(y).GetX()), Int(2))));
    SymGPoint* end = Point(0.0, 0.0);
    SymConstructMidpoint other(s.Context(), x, y, end, 0);
    Run(other);
    EXPECT_TRUE(Solved(end));
    EXPECT_TRUE(ExactPoint(end).GetY().Equals(
        SymVector::Difference(ScalarTimesVector(Int(2), ExactPoint(x)), ExactPoint(y)).GetY()));
}

TEST_F(StepRowsTest, ProportionalPointInEachMode)
{
    SymGPoint* a = Point(2.0, 4.0);
    SymGPoint* b = Point(6.0, -2.0);
    for (const double t : {0.5, 0.3, -0.7}) {
        SymGPoint* p = Point(0.0, 0.0);
        auto* relation = new SymGProportionalpoint(s.Context(), a, b, p, Var(Name(), t), SCReal(t));
        ASSERT_TRUE(s.engine.AddObject(relation));
        SymConstructProportionalpoint forward(s.Context(), a, b, p, relation, 2);
        Run(forward);
        EXPECT_TRUE(Solved(p));
        if (t == 0.5) {
            EXPECT_NEAR(p->as_point().x.value, 4.0, 1e-12);
            EXPECT_NEAR(ExactPoint(p).GetY().GetValue().value, 1.0, 1e-12);
        }
        // Back from the point: the second end, then the first.
        SymGPoint* second = Point(0.0, 0.0);
        SymConstructProportionalpoint toSecond(s.Context(), p, a, second, relation, 1);
        Run(toSecond);
        EXPECT_TRUE(Solved(second));
        EXPECT_NEAR(second->as_point().x.value, 6.0, 1e-9);
        SymGPoint* first = Point(0.0, 0.0);
        SymConstructProportionalpoint toFirst(s.Context(), p, b, first, relation, 0);
        Run(toFirst);
        EXPECT_TRUE(Solved(first));
        EXPECT_NEAR(first->as_point().y.value, 4.0, 1e-9);
    }
    // t exactly 0 in mode 1, and 1 in mode 0: taken back, not solved.
    for (const int mode : {1, 0}) {
        SymGPoint* p = Point(2.0, 4.0);
        const int t = mode == 1 ? 0 : 1;
        auto* relation = new SymGProportionalpoint(s.Context(), a, b, p, Int(t), SCReal(static_cast<double>(t)));
        ASSERT_TRUE(s.engine.AddObject(relation));
        SymGPoint* out = Point(0.0, 0.0);
        SymConstructProportionalpoint step(s.Context(), p, mode == 1 ? a : b, out, relation, mode);
        Run(step);
        EXPECT_FALSE(out->Has(PlanFlag::known)) << mode;
        EXPECT_FALSE(out->Has(PlanFlag::symbolic_done)) << mode;
    }
}

TEST_F(StepRowsTest, ReflectionsOfPointsAndLinesInBothSenses)
{
    SymGLine* mirror = Line(0.6, 0.8, -1.0);
    SymGPoint* p = Point(3.0, -1.0);
    SymGPoint* image = Point(0.0, 0.0);
    SymConstructReflection ofPoint(s.Context(), p, mirror, image);
    Run(ofPoint);
    EXPECT_TRUE(Solved(image));
    const s_point expected = ReflectPointInLine(s_vector(3.0, -1.0), mirror->as_line());
    EXPECT_NEAR(image->as_point().x.value, expected.x.value, 1e-12);
    SymGLine* source = Line(1.0, 0.0, -2.0);
    for (const int sense : {1, -1}) {
        // The image of x = 2 in the mirror, drawn with either sense.
        s_line drawn = TransformLine(ReflectionTransform(mirror->as_line()), source->as_line());
        if (sense == -1)
            drawn = drawn.Flipped();
        SymGLine* out = Line(drawn.normal.x.value, drawn.normal.y.value, drawn.constant.value);
        SymConstructReflection ofLine(s.Context(), source, mirror, out);
        Run(ofLine);
        EXPECT_EQ(ofLine.sign, sense);
        EXPECT_TRUE(Solved(out));
        const SymLine plain = MakeSymReflection(ExactLine(mirror)).ApplyToLine(ExactLine(source));
        EXPECT_NEAR(ExactLine(out).GetOffset().GetValue().value, sense * plain.GetOffset().GetValue().value, 1e-12);
    }
}

TEST_F(StepRowsTest, AngleBisectorOfSegmentsThroughTheirSolvedCommonEnd)
{
    SymGPoint* v = Point(1.0, 1.0);
    auto* s1 = new SymGSegment(s.Context(), v, Point(5.0, 2.0));
    auto* s2 = new SymGSegment(s.Context(), v, Point(2.0, 6.0));
    ASSERT_TRUE(s.engine.AddObject(s1));
    ASSERT_TRUE(s.engine.AddObject(s2));
    v->SetFlag(PlanFlag::symbolic_done, true);
    SymGLine* out = Line(1.0, 0.0, 0.0);
    SymConstructAngleBisectorMidLine step(s.Context(), s1, s2, 1, -1, out);
    Run(step);
    EXPECT_TRUE(Solved(out));
    // Through v as an identity: no meeting-point formula.
    const SymLine l = ExactLine(out);
    const SymScalar atV = SymAdd(SymVector::Dot(l.GetNormal(), ExactPoint(v)), l.GetOffset());
    EXPECT_NEAR(atV.GetValue().value, 0.0, 1e-12);
    const SymScalar vx = ExactPoint(v).GetX();
    EXPECT_NEAR(atV.EvaluateAt(vx, SCReal(9.0)).value, 0.0, 1e-9);
    // Lines without a solved common end meet where the formula says.
    v->SetFlag(PlanFlag::symbolic_done, false);
    SymGLine* other = Line(1.0, 0.0, 0.0);
    SymConstructAngleBisectorMidLine meet(s.Context(), s1, s2, 1, 1, other);
    Run(meet);
    EXPECT_TRUE(Solved(other));
    EXPECT_NEAR(LineEquationValue(s_vector(1.0, 1.0), ExactLine(other).ToNumericLine()).value, 0.0, 1e-9);
}

TEST_F(StepRowsTest, PointFromAVectorDifferenceAndPerpendicularBisector)
{
    SymGPoint* start = Point(1.0, 2.0);
    const SymVector v(Var(Name(), 3.0), Var(Name(), -1.0));
    for (const bool reversed : {false, true}) {
        SymGPoint* out = Point(0.0, 0.0);
        auto* e = reversed ? Edge(new SymVectorDifference(out, start, v)) : Edge(new SymVectorDifference(start, out, v));
        SymConstructPVectorDifference step(s.Context(), out, e);
        Run(step);
        EXPECT_TRUE(Solved(out));
        // The edge's vector runs from its first end to its second, as the
        // edge measures it: the solved point satisfies the edge.
        EXPECT_NEAR(out->as_point().x.value, reversed ? -2.0 : 4.0, 1e-12);
        EXPECT_TRUE(e->IsSatisfied(SCReal(1e-9)));
    }
    SymGLine* bisector = Line(1.0, 0.0, 0.0);
    SymConstructPerpendicularBisector step(s.Context(), start, Point(5.0, 2.0), bisector);
    Run(step);
    EXPECT_TRUE(Solved(bisector));
    EXPECT_NEAR(ExactLine(bisector).GetNormalX().GetValue().value, 4.0, 1e-12);
}

TEST_F(StepRowsTest, PointsOnCurvesDrawAFreshParameterEachPass)
{
    SymGPoint* centre = Point(1.0, 1.0);
    auto* circle = new SymGCircle(s.Context(), centre, Point(4.0, 5.0));
    ASSERT_TRUE(s.engine.AddObject(circle));
    SymGPoint* p = Point(6.0, 1.0);
    auto* on = Edge(new gon_curve(p, circle));
    SymConstructPOnCurve step(s.Context(), p, on);
    FigureVariableManager& m = s.Manager();
    const std::size_t reports = m.GetNotifier().GetStored().Size();
    Run(step);
    EXPECT_TRUE(Solved(p));
    const SymScalar first = AsSymBasicGeomObj(p)->GetCurveParameter();
    Run(step);
    const SymScalar second = AsSymBasicGeomObj(p)->GetCurveParameter();
    EXPECT_NE(NameOf(first), NameOf(second));
    EXPECT_EQ(NameOf(second).substr(0, 1), u"φ");
    EXPECT_TRUE(Solved(p));
    EXPECT_EQ(m.GetNotifier().GetStored().Size(), reports + 2);
    // An undetermined curve: nothing stored, no parameter drawn.
    circle->SetFlag(PlanFlag::known, false);
    p->SetFlag(PlanFlag::symbolic_done, false);
    Run(step);
    EXPECT_FALSE(p->Has(PlanFlag::symbolic_done));
    EXPECT_TRUE(AsSymBasicGeomObj(p)->GetCurveParameter().Equals(second));
}

TEST_F(StepRowsTest, AnimatedPointFollowsItsParameterWhileItIsFinite)
{
    SymGPoint* centre = Point(1.0, 1.0);
    auto* circle = new SymGCircle(s.Context(), centre, Point(4.0, 5.0));
    ASSERT_TRUE(s.engine.AddObject(circle));
    SymGPoint* p = Point(6.0, 1.0);
    const SymScalar t = Var(Name(), 0.5);
    auto* animation = Edge(new SymAnimation(p, circle, t));
    animation->SetParameter(SCReal(0.5));
    SymConstructPAnimation step(s.Context(), p, animation);
    Run(step);
    EXPECT_TRUE(Solved(p));
    EXPECT_NEAR(p->as_point().x.value, 1.0 + 5.0 * std::cos(0.5), 1e-9);
    // A parameter whose exact value is not finite: stored, not moved.
    animation->SetSymbolicValue(SymScalar::ConstructReal(NotANumber()));
    const s_point before = p->as_point();
    Run(step);
    EXPECT_TRUE(p->Has(PlanFlag::symbolic_done));
    EXPECT_NE(ExactPoint(p).GetX().GetValue().kind, SCReal::Finite);
    EXPECT_DOUBLE_EQ(p->as_point().x.value, before.x.value);
}

// ---- relation vertices ----

TEST_F(StepRowsTest, NumericProportionOfThePoints)
{
    SymGPoint* a = Point(0.0, 0.0);
    SymGPoint* b = Point(4.0, 0.0);
    SymGProportionalpoint r(s.Context(), a, b, Point(1.0, 3.0), Var(Name(), 0.1), SCReal(0.1));
    EXPECT_DOUBLE_EQ(r.MeasureValue().value, 0.25);
    SymGProportionalpoint same(s.Context(), a, Point(0.0, 0.0), Point(1.0, 3.0), Var(Name(), 0.1), SCReal(0.1));
    EXPECT_DOUBLE_EQ(same.MeasureValue().value, 0.0);
    // Setting the value sets the exact proportion's number and the vertex's.
    r.SetNumericValue(SCReal(0.75));
    EXPECT_DOUBLE_EQ(r.ratio.value, 0.75);
    EXPECT_DOUBLE_EQ(r.ValueExpression().GetValue().value, 0.75);
}

TEST_F(StepRowsTest, RelationVerticesChooseTheStepOfTheSetAsideObject)
{
    SymGPoint* a = Point(0.0, 0.0);
    SymGPoint* b = Point(4.0, 2.0);
    SymGPoint* m = Point(2.0, 1.0);
    auto* mid = new SymGMidpoint(s.Context(), a, b, m);
    ASSERT_TRUE(s.engine.AddObject(mid));
    mid->open_equations = 3;
    EXPECT_FALSE(mid->GetConstruction(nullptr, false));
    mid->open_equations = 4;
    EXPECT_TRUE(mid->GetConstruction(nullptr, false));
    struct Row {
        int setAside;
        gobject* computed;
    };
    for (const Row& row : {Row{2, m}, Row{1, b}, Row{0, a}}) {
        for (SCGObject& d : mid->dependency)
            d->SetFlag(PlanFlag::planned, false);
        mid->dependency[row.setAside]->SetFlag(PlanFlag::planned, true);
        std::unique_ptr<construction> step;
        ASSERT_TRUE(mid->GetConstruction(&step, true));
        auto* made = dynamic_cast<SymConstructMidpoint*>(step.get());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetTarget().Get(), row.computed);
        EXPECT_EQ(made->mode, row.setAside == 2 ? 1 : 0);
    }
    // A bisector given its line makes none, but its three dependency edges.
    SymGLine* given = Line(1.0, 0.0, -2.0);
    const std::size_t before = s.engine.objects.Size();
    auto* bisector = new SymGPerpendicularBisector(s.Context(), a, b, given);
    ASSERT_TRUE(s.engine.AddObject(bisector));
    EXPECT_EQ(bisector->parts[2].Get(), given);
    EXPECT_EQ(s.engine.objects.Size(), before + 4);
    for (const SCGObject& d : bisector->dependency)
        EXPECT_TRUE(d);
    bisector->open_equations = 4;
    bisector->dependency[1]->SetFlag(PlanFlag::planned, true);
    std::unique_ptr<construction> mirror;
    ASSERT_TRUE(bisector->GetConstruction(&mirror, true));
    EXPECT_NE(dynamic_cast<SymConstructReflection*>(mirror.get()), nullptr);
    EXPECT_EQ(mirror->GetTarget().Get(), b);
    // An angle bisector attached without a line holds the numeric bisector
    // as real numbers until the planner places it.
    SymGLine* l1 = Line(0.0, 1.0, -1.0);
    SymGLine* l2 = Line(1.0, 0.0, -3.0);
    auto* angle = new SymGAngleBisector(s.Context(), l1, l2, nullptr, 1, -1);
    ASSERT_TRUE(s.engine.AddObject(angle));
    const gobject* made = angle->parts[2].Get();
    ASSERT_NE(made, nullptr);
    const s_line numeric = AngleBisectorLine(l1->as_line(), 1, l2->as_line(), -1);
    const SymLine exact = ExactLine(made);
    EXPECT_FALSE(exact.GetNormalX().ContainsNodeType(NodeType::Variable));
    EXPECT_DOUBLE_EQ(exact.GetNormalX().GetValue().value, numeric.normal.x.value);
    EXPECT_DOUBLE_EQ(exact.GetOffset().GetValue().value, numeric.constant.value);
}

}  // namespace

namespace {

// A line through an end of a segment at an angle to it: the other end,
// solved and at a known distance r, lies r sin(angle) from the new line,
// signed by its side, and the manager learns that distance.
TEST_F(StepRowsTest, LineThroughASegmentEndRecordsTheOtherEndsDistance)
{
    for (const int sense : {1, -1}) {
        SymGPoint* h = Point(0.0, 0.0);
        SymGPoint* p = Point(4.0, 0.0);
        auto* segment = new SymGSegment(s.Context(), h, p);
        ASSERT_TRUE(s.engine.AddObject(segment));
        Edge(new SymDistance(h, p, Var(Name(), 4.0), SCReal(4.0), true));
        h->SetFlag(PlanFlag::symbolic_done, true);
        // Drawn through p at 0.5 to the segment, with either sense.
        const s_line drawn = RotatedLineThroughPoint(segment->as_line(), SCReal(0.5 * sense), s_vector(4.0, 0.0));
        SymGLine* out = Line(drawn.normal.x.value, drawn.normal.y.value, drawn.constant.value);
        auto* angle = Edge(new SymAngle(segment, out, FlaggedSymScalar(Var(Name(), 0.5), 0)));
        auto* through = Edge(new SymIncidence(p, out));
        SymConstructLAD step(s.Context(), out, angle, through);
        Run(step);
        ASSERT_TRUE(Solved(out));
        const double side = LineEquationValue(s_vector(0.0, 0.0), out->as_line()).value;
        bool found = false;
        for (const SCGObject& r : s.Manager().GetKnownRelations().Items()) {
            const auto* d = dynamic_cast<const SymDistance*>(r.Get());
            if (d == nullptr || d->end1 != h || d->end2 != out)
                continue;
            found = true;
            const double value = d->GetSymbolicValue().GetValue().value;
            EXPECT_NEAR(std::fabs(value), 4.0 * std::sin(0.5), 1e-12);
            EXPECT_GT(value * side, 0.0);
        }
        EXPECT_TRUE(found) << sense;
    }
}

}  // namespace
