// Free points, circles and lines: the step the planner gets for them, and
// the fresh parameters they take at their numeric shape.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <random>
#include <set>

#include "TestSeed.h"
#include "SymbolicTestSupport.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Transformations.h"
#include "engine/symconstruct/FreeObjectSteps.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

struct FreeObjectsTest : ::testing::Test {
    SymGPoint* Point(double x, double y)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(x), Real(y)));
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    // The step the vertex gets after the planner's reset of its count.
    std::unique_ptr<construction> StepOf(gobject* v)
    {
        v->SumOpenEquations();
        std::unique_ptr<construction> step;
        if (!v->GetConstruction(&step, true))
            return nullptr;
        return step;
    }
    SymbolicEngine s;
};

TEST_F(FreeObjectsTest, ChoiceOfTheFreeSteps)
{
    // Free (held), no edge in play: count 2, fresh parameters.
    SymGPoint* free = Point(1, 2);
    auto step = StepOf(free);
    EXPECT_EQ(free->open_equations, 2);
    EXPECT_NE(dynamic_cast<SymNullPointConstruction*>(step.get()), nullptr);
    // One more one-degree edge: count 3, no step.
    SymGPoint* other = Point(5, 2);
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(free, other, Int(4), SCReal(4.0), true)));
    EXPECT_EQ(StepOf(free), nullptr);
    EXPECT_EQ(free->open_equations, 3);
    // Fixed only: the plain step, which keeps the stored value.
    SymGPoint* fixed = Point(7, 7);
    fixed->SetHold(HoldFlag::held, false);
    fixed->SetHold(HoldFlag::fixed, true);
    step = StepOf(fixed);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(dynamic_cast<SymConstruction*>(step.get()), nullptr);
    // A free line likewise.
    auto* line = new SymGLine(s.Context(), SymLine::ConstructABC(Int(1), Int(1), Int(-3), false));
    ASSERT_TRUE(s.engine.AddObject(line));
    EXPECT_NE(dynamic_cast<SymNullLineConstruction*>(StepOf(line).get()), nullptr);
}

TEST_F(FreeObjectsTest, FreeCircleTakesARadiusUnlessItsSizeIsGiven)
{
    FigureVariableManager& m = s.Manager();
    for (const bool sizeGiven : {true, false}) {
        const SymScalar r = Var(u"R", 2.0);
        SCGObject circle(new PartCircle(s.Context(), SymCircle(Real(1.0), Real(3.0), r)));
        circle->SetShapeFlag(ShapeFlag::fixed_radius, sizeGiven);
        SymNullPointConstruction step(s.Context(), circle.Get());
        step.Prepare();
        step.Compute();
        const auto* part = static_cast<PartCircle*>(circle.Get());
        EXPECT_EQ(NameOf(part->GetSymPoint().GetX()).substr(0, 1), u"u");
        EXPECT_DOUBLE_EQ(part->GetSymPoint().GetY().GetValue().value, 3.0);
        if (sizeGiven) {
            EXPECT_TRUE(part->GetSymRadius().Equals(r));
        } else {
            EXPECT_EQ(NameOf(part->GetSymRadius()).substr(0, 1), u"r");
            EXPECT_DOUBLE_EQ(part->GetSymRadius().GetValue().value, 2.0);
        }
        EXPECT_TRUE(circle->Has(PlanFlag::symbolic_done));
        m.Reset();
    }
}

// Random figures of free and fixed points, lines, segments and circles
// planned by the real planner: every step is symbolic but the plain step of
// a fixed object; free objects hold fresh values equal to their numeric
// shapes, two fresh parameters per free step.
TEST_F(FreeObjectsTest, PlannedFreeFiguresMatchTheirNumericShapes)
{
    const unsigned seed = TestSeed(700241u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-10.0, 10.0);
    for (int round = 0; round < 20; ++round) {
        SymbolicEngine e;
        std::vector<SymGPoint*> points;
        std::vector<SymGLine*> lines;
        const int count = 1 + static_cast<int>(rng() % 6);
        for (int i = 0; i < count; ++i) {
            auto* p = new SymGPoint(e.Context(), SymPoint(Real(coordinate(rng)), Real(coordinate(rng))));
            if (rng() % 4 == 0) {
                p->SetHold(HoldFlag::held, false);
                p->SetHold(HoldFlag::fixed, true);
            }
            ASSERT_TRUE(e.engine.AddObject(p));
            points.push_back(p);
        }
        for (int i = static_cast<int>(rng() % 3); i > 0; --i) {
            auto* l = new SymGLine(e.Context(), SymLine::ConstructABC(Real(coordinate(rng)), Real(coordinate(rng)),
                                                                      Real(coordinate(rng)), false));
            ASSERT_TRUE(e.engine.AddObject(l));
            lines.push_back(l);
        }
        SymGCircle* circle = nullptr;
        if (count >= 2) {
            ASSERT_TRUE(e.engine.AddObject(new SymGSegment(e.Context(), points[0], points[1])));
            if (rng() % 2 == 0) {
                circle = new SymGCircle(e.Context(), points[0], points[1]);
                ASSERT_TRUE(e.engine.AddObject(circle));
            }
        }
        ASSERT_EQ(e.engine.Update(), 0);

        int freeParameters = 0;
        for (std::size_t i = 0; i < e.engine.constructions->Size(); ++i) {
            construction* step = e.engine.constructions->At(i);
            if (dynamic_cast<SymConstruction*>(step) != nullptr)
                freeParameters += step->FreeChoiceCount();
            else
                EXPECT_TRUE(step->GetTarget()->IsFixedObject()) << typeid(*step).name();
        }
        std::set<std::u16string> fresh;
        auto collect = [&fresh](const SymScalar& x) {
            OrderedSymScalarList variables;
            x.CollectVariables(variables);
            for (const SymScalar* v : variables)
                fresh.insert(NameOf(*v));
        };
        for (SymGPoint* p : points) {
            const SymPoint exact = p->GetSymPoint();
            EXPECT_TRUE(Near(exact.GetX().GetValue().value, p->as_point().x.value));
            EXPECT_TRUE(Near(exact.GetY().GetValue().value, p->as_point().y.value));
            EXPECT_EQ(p->Has(PlanFlag::symbolic_done), !p->IsFixedObject());
            collect(exact.GetX());
            collect(exact.GetY());
        }
        for (SymGLine* l : lines) {
            EXPECT_TRUE(l->Has(PlanFlag::symbolic_done));
            const s_line exact = l->GetSymLine().ToNumericLine();
            const s_line drawn = l->as_line();
            EXPECT_TRUE(Near(exact.normal.x.value, drawn.normal.x.value));
            EXPECT_TRUE(Near(exact.normal.y.value, drawn.normal.y.value));
            EXPECT_TRUE(Near(exact.constant.value, drawn.constant.value));
            collect(l->GetSymLine().GetNormal().GetAngle());
            collect(l->GetSymLine().GetOffset());
        }
        if (circle != nullptr) {
            // Placed about its centre through its rim point: solved, with the
            // drawn circle as its exact value.
            EXPECT_TRUE(circle->Has(PlanFlag::symbolic_done));
            EXPECT_TRUE(Near(circle->GetSymRadius().GetValue().value, circle->as_circle().radius.value));
            EXPECT_TRUE(Near(circle->GetSymPoint().GetX().GetValue().value, circle->as_circle().center.x.value));
            EXPECT_TRUE(Near(circle->GetSymPoint().GetY().GetValue().value, circle->as_circle().center.y.value));
        }
        EXPECT_EQ(static_cast<int>(fresh.size()), freeParameters);
    }
}

TEST_F(FreeObjectsTest, SegmentsAndVectors)
{
    auto* p = Point(1, 2);
    auto* q = Point(4, 6);
    auto* segment = new SymGSegment(s.Context(), Point(0, 0), Point(2, 0));
    ASSERT_TRUE(s.engine.AddObject(segment));
    // A segment from (0, 0) to (2, 0) lies on y = 0.
    const s_line carrier = segment->GetSymLine().ToNumericLine();
    EXPECT_NEAR(carrier.normal.x.value, 0.0, 1e-12);
    EXPECT_NEAR(carrier.constant.value, 0.0, 1e-12);
    EXPECT_EQ(segment->GetValueType(), SymBasicGeomObj::LineValue);
    // A vector from (1, 2) to (4, 6) is (3, 4), and holds a line until its step stores a vector.
    auto* vector = new SymGVector(s.Context(), p, q);
    ASSERT_TRUE(s.engine.AddObject(vector));
    const SymVector d = vector->GetDisplacement();
    EXPECT_DOUBLE_EQ(d.GetX().GetValue().value, 3.0);
    EXPECT_DOUBLE_EQ(d.GetY().GetValue().value, 4.0);
    EXPECT_EQ(vector->GetValueType(), SymBasicGeomObj::LineValue);
    EXPECT_EQ(vector->GetTypeId(), GType::Vector);
    EXPECT_NE(AsSymBasicGeomObj(static_cast<gobject*>(vector)), nullptr);
}

}  // namespace

namespace {

TEST_F(FreeObjectsTest, CircleObjects)
{
    auto* m = Point(0, 0);
    auto* rim = Point(3, 4);
    auto* circle = new SymGCircle(s.Context(), m, rim);
    ASSERT_TRUE(s.engine.AddObject(circle));
    // Its first value: radius |rim − centre| = 5, value type 5, kind 0.
    EXPECT_TRUE(circle->GetSymRadius().Simplify().Equals(Real(5.0)) || circle->GetSymRadius().Simplify().Equals(Int(5)));
    EXPECT_DOUBLE_EQ(circle->GetSymRadius().GetValue().value, 5.0);
    EXPECT_EQ(circle->GetValueType(), SymBasicGeomObj::CircleValue);
    EXPECT_EQ(circle->GetKind(), 0);
    // Attached through a symbolic incidence of the rim point and a concentric edge.
    EXPECT_NE(dynamic_cast<SymIncidence*>(circle->rim_edge.Get()), nullptr);
    EXPECT_EQ(circle->centre_edge->GetTypeId(), GType::Concentric);

    // The parameter of M + (0, −r) is 3π/2, not −π/2.
    const SymScalar t = circle->ParameterOfPoint(SymPoint(Int(0), Int(-5)));
    EXPECT_DOUBLE_EQ(t.GetValue().value, 3 * SCReal::HalfPi);
    // With a negative radius (a circle through points turning clockwise)
    // the point at t is centre + r (cos t, sin t) all the same: (0, -5) is
    // at pi/2, (3, 4) at pi plus the angle of (3, 4).
    circle->SetFromCircle(SymCircle(Int(0), Int(0), Int(-5)));
    EXPECT_DOUBLE_EQ(circle->ParameterOfPoint(SymPoint(Int(0), Int(-5))).GetValue().value, SCReal::HalfPi);
    EXPECT_DOUBLE_EQ(circle->ParameterOfPoint(SymPoint(Int(3), Int(4))).GetValue().value,
                     std::numbers::pi + std::atan2(4.0, 3.0));
    circle->SetFromCircle(SymCircle(Int(0), Int(0), Int(5)));
    // The tangent at P has the normal P − M, not a unit vector.
    const SymLine tangent = circle->TangentLineAtPoint(SymPoint(Int(3), Int(4)));
    EXPECT_DOUBLE_EQ(tangent.GetNormalX().GetValue().value, 3.0);
    EXPECT_DOUBLE_EQ(tangent.GetNormalY().GetValue().value, 4.0);
    EXPECT_DOUBLE_EQ(tangent.GetOffset().GetValue().value, -25.0);
    // Parametric equations in T.
    SymScalar x, y;
    circle->ParametricEquations(x, y);
    OrderedSymScalarList variables;
    x.CollectVariables(variables);
    bool hasT = false;
    for (const SymScalar* v : variables)
        hasT = hasT || NameOf(*v) == u"T";
    EXPECT_TRUE(hasT);
    // The implicit equation vanishes on the rim and not at the centre.
    SymScalar implicit;
    ASSERT_TRUE(circle->ImplicitEquation(implicit));
    OrderedSymScalarList inEquation;
    implicit.CollectVariables(inEquation);
    SymScalar xy[2];
    for (const SymScalar* v : inEquation)
        xy[NameOf(*v) == u"Y" ? 1 : 0] = *v;
    auto valueAt = [&](double x, double y) {
        const SCReal values[2] = {SCReal(x), SCReal(y)};
        return implicit.EvaluateAtMany(xy, values, 2).value;
    };
    EXPECT_NEAR(valueAt(3.0, 4.0), 0.0, 1e-9);
    EXPECT_NEAR(valueAt(-5.0, 0.0), 0.0, 1e-9);
    EXPECT_NEAR(valueAt(0.0, 0.0), -25.0, 1e-9);
    // A given size without variables is constant; a free one is not.
    EXPECT_FALSE(circle->HasConstantRadius());
    circle->SetShapeFlag(ShapeFlag::fixed_radius, true);
    EXPECT_TRUE(circle->HasConstantRadius());
}

// A circle over two free points, planned by the real planner: placed by the
// symbolic twin of its concentric-and-distance step, its exact value still
// the one made from its points, which agrees with the drawing.
TEST_F(FreeObjectsTest, PlannedCircleOverTwoPoints)
{
    auto* m = Point(1, 1);
    auto* rim = Point(4, 5);
    auto* circle = new SymGCircle(s.Context(), m, rim);
    ASSERT_TRUE(s.engine.AddObject(circle));
    ASSERT_EQ(s.engine.Update(), 0);
    bool placed = false;
    for (std::size_t i = 0; i < s.engine.constructions->Size(); ++i) {
        construction* step = s.engine.constructions->At(i);
        if (step->GetTarget().Get() == circle)
            placed = dynamic_cast<SymConstructCConcentricD*>(step) != nullptr;
    }
    EXPECT_TRUE(placed);
    EXPECT_TRUE(circle->Has(PlanFlag::symbolic_done));
    EXPECT_NEAR(circle->GetSymPoint().GetX().GetValue().value, circle->as_circle().center.x.value, 1e-9);
    EXPECT_NEAR(circle->GetSymRadius().GetValue().value, circle->as_circle().radius.value, 1e-9);
}

}  // namespace

namespace {

// Both faces of an object follow a move, a transformation and a take-over.
TEST_F(FreeObjectsTest, VertexOperationsKeepBothFaces)
{
    const SymScalar a = Var(u"a", 2.0);
    auto* p = new SymGPoint(s.Context(), SymPoint(a, Int(1)));
    SCGObject keepP(p);
    p->MoveBy(s_vector(0.5, -1.0));
    EXPECT_DOUBLE_EQ(p->as_point().x.value, 2.5);
    EXPECT_DOUBLE_EQ(p->GetSymPoint().GetX().GetValue().value, 2.5);
    EXPECT_TRUE(p->GetSymPoint().GetX().Equals(a));  // the expression stays

    // A rotation by π/2 about the origin, exact and numeric alike.
    const SymTransform quarter = MakeSymRotation(SymDivide(SymPi(), Int(2)), SymVector(Int(0), Int(0)));
    auto* q = new SymGPoint(s.Context(), SymPoint(Int(3), Int(1)));
    SCGObject keepQ(q);
    q->ApplyTransform(quarter);
    EXPECT_NEAR(q->as_point().x.value, -1.0, 1e-12);
    EXPECT_NEAR(q->GetSymPoint().GetX().GetValue().value, -1.0, 1e-12);
    EXPECT_NEAR(q->GetSymPoint().GetY().GetValue().value, 3.0, 1e-12);

    auto* circle = new SymGCircle(s.Context(), new SymGPoint(s.Context(), SymPoint(Int(1), Int(0))),
                                  new SymGPoint(s.Context(), SymPoint(Int(3), Int(0))));
    SCGObject keepCircle(circle);
    circle->ApplyTransform(MakeSymDilation(Int(3), SymVector(Int(0), Int(0))));
    EXPECT_NEAR(circle->as_circle().radius.value, 6.0, 1e-12);
    EXPECT_NEAR(circle->GetSymRadius().GetValue().value, 6.0, 1e-12);
    EXPECT_EQ(circle->GetKind(), 1);

    auto* line = new SymGLine(s.Context(), SymLine::ConstructABC(Int(0), Int(1), Int(-2), false));
    SCGObject keepLine(line);
    line->ApplyTransform(MakeSymTranslation(SymVector(Int(0), Int(3))));
    EXPECT_NEAR(LineEquationValue(s_vector(7.0, 5.0), line->as_line()).value, 0.0, 1e-12);
    EXPECT_NEAR(LineEquationValue(s_vector(7.0, 5.0), line->GetSymLine().ToNumericLine()).value, 0.0, 1e-12);

    // Take-over: the other's shape and value, this one's shape kept as previous.
    q->TakeOverShape(*p);
    EXPECT_DOUBLE_EQ(q->as_point().x.value, 2.5);
    EXPECT_NEAR(q->previous.v[0].value, -1.0, 1e-12);
    EXPECT_TRUE(q->GetSymPoint().GetX().Equals(a));
}

TEST_F(FreeObjectsTest, MovedLinesAndEvaluation)
{
    // A line with a polar normal: its cached length and angle follow the numeric line.
    FigureVariableManager& m = s.Manager();
    auto* line = new SymGLine(s.Context(), m.NewLineVariables(s_line(s_vector(0.0, 1.0), SCReal(-1.0))));
    SCGObject keep(line);
    line->SetNumericLine(s_line(s_vector(1.0, 0.0), SCReal(-4.0)));
    EXPECT_DOUBLE_EQ(line->GetSymVector().GetAngle().GetValue().value, 0.0);
    EXPECT_DOUBLE_EQ(line->GetSymRadius().GetValue().value, -4.0);
    EXPECT_DOUBLE_EQ(line->as_line().constant.value, -4.0);

    // Evaluating at another value of one variable, without re-solving.
    const SymScalar a = Var(u"a", 1.0);
    auto* p = new SymGPoint(s.Context(), SymPoint(SymMultiply(Int(2), a), Int(5)));
    SCGObject keepP(p);
    s_vector at;
    EXPECT_TRUE(p->EvaluateAt(a, SCReal(3.0), at));
    EXPECT_DOUBLE_EQ(at.x.value, 6.0);
    EXPECT_DOUBLE_EQ(p->GetSymPoint().GetX().GetValue().value, 2.0);
    auto* q = new SymGPoint(s.Context(), SymPoint(SymDivide(Int(1), SymSubtract(a, Int(1))), Int(0)));
    SCGObject keepQ(q);
    EXPECT_FALSE(q->EvaluateAt(a, SCReal(1.0), at));
    s_line l;
    EXPECT_TRUE(line->EvaluateAt(a, SCReal(3.0), l));
}

}  // namespace

namespace {

// A circle with a free centre and a radius edge: fresh centre, the edge's
// exact value as radius, numerically too; a radius without a finite value
// retracts it.
TEST_F(FreeObjectsTest, CircleOfGivenRadius)
{
    const SymScalar rho = Var(u"\u03C1", 2.5);
    for (const bool finite : {true, false}) {
        SCGObject circle(new PartCircle(s.Context(), SymCircle(Real(1.0), Real(2.0), Int(1))));
        SCGObject radius(new SymRadius(circle.Get(), finite ? rho : SymDivide(Int(1), Int(0)), SCReal(2.5)));
        SymConstructCRadius step(s.Context(), circle.Get(), radius.Get());
        step.Prepare();
        step.Compute();
        const auto* part = static_cast<PartCircle*>(circle.Get());
        if (finite) {
            EXPECT_TRUE(part->GetSymRadius().Equals(rho));
            EXPECT_EQ(part->GetKind(), 1);
            EXPECT_DOUBLE_EQ(circle->as_circle().radius.value, 2.5);
            EXPECT_EQ(NameOf(part->GetSymPoint().GetX()).substr(0, 1), u"u");
            EXPECT_TRUE(circle->Has(PlanFlag::symbolic_done));
            EXPECT_TRUE(circle->Has(PlanFlag::known));
        } else {
            EXPECT_FALSE(circle->Has(PlanFlag::symbolic_done));
            EXPECT_FALSE(circle->Has(PlanFlag::known));
        }
        s.Manager().Reset();
    }
}

TEST_F(FreeObjectsTest, RadiusRowsOfTheChoice)
{
    auto* m = Point(0, 0);
    auto* p = Point(3, 0);
    p->SetHold(HoldFlag::held, false);
    ASSERT_TRUE(s.engine.AddObject(new SymRadius(p, Int(1), SCReal(1.0))));
    auto step = StepOf(p);
    EXPECT_NE(dynamic_cast<SymConstructCRadius*>(step.get()), nullptr);
    ASSERT_TRUE(s.engine.AddObject(new SymDistance(m, p, Int(3), SCReal(3.0), true)));
    step = StepOf(p);
    EXPECT_NE(dynamic_cast<SymConstructCDRadius*>(step.get()), nullptr);
}

}  // namespace

namespace {

// Images under a transformation are symbolic objects of the same classes at
// the numeric images, their exact values agreeing with them; segments,
// vectors and circles stand over the images of their points.
TEST_F(FreeObjectsTest, ImagesAreSymbolicObjects)
{
    auto* turn = new gtransform;
    turn->SetTransform(RotationAboutPoint(SCReal(SCReal::HalfPi), s_point(1.0, 0.0)));
    ASSERT_TRUE(s.engine.AddObject(turn));
    SymGPoint* a = Point(3, 0);
    SymGPoint* b = Point(3, 2);
    auto* line = new SymGLine(s.Context(), SymLine::ConstructABC(Int(1), Int(1), Int(-4), false));
    auto* segment = new SymGSegment(s.Context(), a, b);
    auto* vector = new SymGVector(s.Context(), a, b);
    auto* circle = new SymGCircle(s.Context(), a, b);
    for (gobject* o : std::initializer_list<gobject*>{line, segment, vector, circle})
        ASSERT_TRUE(s.engine.AddObject(o));

    // (x, y) -> (1 - y, x - 1)
    auto* a2 = dynamic_cast<SymGPoint*>(a->MakeImageInEngine(s.engine, *turn, nullptr));
    ASSERT_NE(a2, nullptr);
    EXPECT_NEAR(a2->as_point().x.value, 1.0, 1e-12);
    EXPECT_NEAR(a2->as_point().y.value, 2.0, 1e-12);
    EXPECT_NEAR(a2->GetSymPoint().GetX().GetValue().value, 1.0, 1e-12);
    EXPECT_NEAR(a2->GetSymPoint().GetY().GetValue().value, 2.0, 1e-12);

    auto* line2 = dynamic_cast<SymGLine*>(line->MakeImageInEngine(s.engine, *turn, nullptr));
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(line->MakeImageInEngine(s.engine, *turn, nullptr), line2);
    // x + y = 4 turns into the line through (1, 3) and (-1, 1): y = x + 2.
    const s_line exact = line2->GetSymLine().ToNumericLine();
    for (const s_line& l : {exact, line2->as_line()})
        for (const s_point& p : {s_point(1.0, 3.0), s_point(-1.0, 1.0)})
            EXPECT_NEAR(s_vector::Dot(l.normal, p).value + l.constant.value, 0.0, 1e-12);

    auto* segment2 = dynamic_cast<SymGSegment*>(segment->MakeImageInEngine(s.engine, *turn, nullptr));
    auto* vector2 = dynamic_cast<SymGVector*>(vector->MakeImageInEngine(s.engine, *turn, nullptr));
    auto* circle2 = dynamic_cast<SymGCircle*>(circle->MakeImageInEngine(s.engine, *turn, nullptr));
    ASSERT_NE(segment2, nullptr);
    ASSERT_NE(vector2, nullptr);
    ASSERT_NE(circle2, nullptr);
    gobject* b2 = s.engine.FindImage(turn, b);
    EXPECT_EQ(segment2->start.Get(), a2);
    EXPECT_EQ(segment2->end.Get(), b2);
    EXPECT_EQ(vector2->start.Get(), a2);
    EXPECT_EQ(circle2->centre.Get(), a2);
    EXPECT_EQ(circle2->rim.Get(), b2);
    EXPECT_NEAR(circle2->GetSymRadius().GetValue().value, 2.0, 1e-12);
}

}  // namespace
