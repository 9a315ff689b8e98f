// Free points, circles and lines: the step the planner gets for them, and
// the fresh parameters they take at their numeric shape.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "SymbolicTestSupport.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FreeObjectSteps.h"
#include "engine/symconstruct/SymPartCasts.h"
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

// Random figures of free and fixed points, lines and segments planned by
// the real planner: free objects hold fresh values equal to their numeric
// shapes, two fresh parameters per free step.
TEST_F(FreeObjectsTest, PlannedFreeFiguresMatchTheirNumericShapes)
{
    const unsigned seed = std::random_device{}();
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
        if (count >= 2)
            ASSERT_TRUE(e.engine.AddObject(new SymGSegment(e.Context(), points[0], points[1])));
        ASSERT_EQ(e.engine.Update(), 0);

        int freeParameters = 0;
        for (std::size_t i = 0; i < e.engine.constructions->Size(); ++i) {
            construction* step = e.engine.constructions->At(i);
            if (dynamic_cast<SymConstruction*>(step) != nullptr)
                freeParameters += step->FreeChoiceCount();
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
