// Casts to the symbolic parts, and the choices among several symbolic
// values made by looking at the numeric figure.
#include <gtest/gtest.h>

#include <cmath>

#include "SymbolicTestSupport.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymPartCasts.h"

namespace {

struct SolutionChoiceTest : ::testing::Test {
    PartPoint* Point(double x, double y)
    {
        auto* p = new PartPoint(s.Context(), SymPoint(Real(x), Real(y)));
        keep.emplace_back(p);
        return p;
    }
    PartCircle* Circle(double x, double y, const SymScalar& r)
    {
        auto* c = new PartCircle(s.Context(), SymCircle(Real(x), Real(y), r));
        keep.emplace_back(c);
        return c;
    }
    PartLine* Line(int a, int b, int c)
    {
        auto* l = new PartLine(s.Context(), SymLine::ConstructABC(Int(a), Int(b), Int(c), false));
        keep.emplace_back(l);
        return l;
    }
    template <class E>
    E* Edge(E* e)
    {
        keep.emplace_back(e);
        return e;
    }
    double Value(const SymScalar& x) { return x.GetValue().value; }

    SymbolicEngine s;
    std::vector<SCGObject> keep;
};

TEST_F(SolutionChoiceTest, CastsFollowTheTypeId)
{
    EXPECT_NE(AsSymBasicGeomObj(static_cast<gobject*>(Point(0, 0))), nullptr);
    EXPECT_NE(AsSymBasicGeomObj(static_cast<gobject*>(Circle(0, 0, Int(1)))), nullptr);
    EXPECT_NE(AsSymBasicGeomObj(static_cast<gobject*>(Line(0, 1, 0))), nullptr);
    // An object of a type with the part but a class without it answers none.
    SCGObject plain(new gpoint(s_vector(1.0, 1.0)));
    EXPECT_EQ(AsSymBasicGeomObj(plain.Get()), nullptr);
    EXPECT_EQ(AsSymBasicGeomObj(static_cast<gobject*>(nullptr)), nullptr);
    // Conics and function graphs have other parts; type id 3 is a conic.
    EXPECT_FALSE(HasSymBasicGeomObjPart(GType::Ellipse));
    EXPECT_FALSE(HasSymBasicGeomObjPart(18));
    EXPECT_TRUE(HasSymGBasicEllipsePart(3));
    EXPECT_TRUE(HasSymGCurvePart(3));
    EXPECT_TRUE(HasSymGCurvePart(GType::Circle));
    EXPECT_TRUE(HasSymGTransformPart(GType::Rotation));
    EXPECT_FALSE(HasSymGTransformPart(GType::Image));
}

TEST_F(SolutionChoiceTest, FixQuadrant)
{
    FigureVariableManager& m = s.Manager();
    PartPoint* f = Point(1, 1);
    const SymScalar zero = Var(u"a", 0.0);
    // Above: π/2; below: 3π/2 (a − π/2 would be below 0).
    EXPECT_DOUBLE_EQ(Value(m.FixQuadrant(f, Point(1, 3), zero)), SCReal::HalfPi);
    EXPECT_DOUBLE_EQ(Value(m.FixQuadrant(f, Point(1, -3), zero)), 3 * SCReal::HalfPi);
    // a = 7π/4 towards π/4: a − 3π/2 = π/4 (a + π/2 would pass 2π).
    const SymScalar a = SymDivide(SymMultiply(Int(7), SymPi()), Int(4));
    const SymScalar towards = m.FixQuadrant(f, Point(3, 3), a);
    EXPECT_DOUBLE_EQ(Value(towards), SCReal::Pi / 4);
    EXPECT_TRUE(towards.Contains(SymPi(), true));
    // Both other branches.
    const SymScalar b = Var(u"b", 2.0);
    const double plus = 2.0 + SCReal::HalfPi, minus = 2.0 - SCReal::HalfPi;
    EXPECT_DOUBLE_EQ(Value(m.FixQuadrant(f, Point(1 + std::cos(plus), 1 + std::sin(plus)), b)), plus);
    EXPECT_DOUBLE_EQ(Value(m.FixQuadrant(f, Point(1 + std::cos(minus), 1 + std::sin(minus)), b)), minus);
}

TEST_F(SolutionChoiceTest, DistanceFromEdgeByTheDrawing)
{
    FigureVariableManager& m = s.Manager();
    // Radii 2 and 5 touching from outside: 7; the small one inside: 3.
    PartCircle* big = Circle(0, 0, Int(5));
    auto* outside = Edge(new gtangency(Circle(7, 0, Int(2)), big));
    auto* inside = Edge(new gtangency(Circle(3, 0, Int(2)), big));
    EXPECT_TRUE(m.DistanceFromEdge(outside).Simplify().Equals(Int(7)));
    EXPECT_TRUE(m.DistanceFromEdge(inside).Simplify().Equals(Int(3)));

    // A circle of radius r on the negative side of a line: −r; positive: r.
    const SymScalar r = Var(u"r", 1.0);
    PartLine* line = Line(0, 1, 0);
    EXPECT_TRUE(m.DistanceFromEdge(Edge(new gtangency(Circle(0, -1, r), line))).Equals(SymNegate(r)));
    EXPECT_TRUE(m.DistanceFromEdge(Edge(new gtangency(line, Circle(0, 1, r)))).Equals(r));

    // A distance to a circle's rim through an incidence: value + radius.
    auto* onRim = Edge(new SymDistance(Point(9, 0), big, Int(4), SCReal(4.0), true));
    EXPECT_TRUE(m.DistanceFromEdge(onRim).Equals(Int(4)));
    EXPECT_TRUE(m.DistanceFromEdge(Edge(new gincidence(Point(5, 0), big))).Equals(Int(5)));
}

TEST_F(SolutionChoiceTest, KnownDistanceTakesTheSideOfTheLine)
{
    FigureVariableManager& m = s.Manager();
    PartLine* line = Line(0, 1, 0);
    PartPoint* below = Point(2, -4);
    PartPoint* above = Point(2, 4);
    m.AddPendingDistance(below, line, Int(4));
    m.AddPendingDistance(above, line, Int(4));
    SymScalar d;
    ASSERT_TRUE(m.GetKnownDistance(below, line, d));
    EXPECT_TRUE(d.Equals(Int(-4)));
    ASSERT_TRUE(m.GetKnownDistance(above, line, d));
    EXPECT_TRUE(d.Equals(Int(4)));
    EXPECT_FALSE(m.GetKnownDistance(Point(0, 1), line, d));

    // Unknown and not yet solved: an intermediate signed distance, not recorded.
    bool found = true;
    PartPoint* free = Point(1, -3);
    const SymScalar built = m.GetDistanceFromLine(d, free, line, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(built.GetTypeId(), NodeType::IntermediateVariable);
    EXPECT_DOUBLE_EQ(Value(built), -3.0);
    EXPECT_FALSE(m.GetKnownDistance(free, line, d));
    // Both solved in this pass: recorded, found the next time.
    free->SetFlag(PlanFlag::symbolic_done, true);
    line->SetFlag(PlanFlag::symbolic_done, true);
    m.GetDistanceFromLine(d, free, line, found);
    EXPECT_TRUE(m.GetKnownDistance(free, line, d));
    EXPECT_DOUBLE_EQ(Value(d), -3.0);
}

TEST_F(SolutionChoiceTest, EdgeValuesAndDirections)
{
    FigureVariableManager& m = s.Manager();
    const SymScalar t = Var(u"t", 0.5);
    PartLine* line = Line(0, 1, 0);
    auto* reversed = Edge(new SymDirection(line, FlaggedSymScalar(t, 0), true));
    const SymVector v = m.GetEdgeDirection(reversed);
    EXPECT_TRUE(Near(v.GetX().GetValue().value, std::cos(0.5 + SCReal::Pi)));
    EXPECT_TRUE(Near(v.GetY().GetValue().value, std::sin(0.5 + SCReal::Pi)));
    EXPECT_TRUE(m.GetEdgeValue(reversed).Equals(t));
    const SymScalar slope = Var(u"s", 2.0);
    const SymVector bySlope = m.GetEdgeDirection(Edge(new SymDirection(line, slope, s_vector(1.0, 2.0))));
    EXPECT_TRUE(bySlope.GetX().IsOne());
    EXPECT_TRUE(bySlope.GetY().Equals(slope));
    // Other edges: 0 and (0, 0).
    auto* incidence = Edge(new gincidence(Point(0, 0), line));
    EXPECT_TRUE(m.GetEdgeValue(incidence).IsExactZero());
    EXPECT_TRUE(m.GetEdgeDirection(incidence).GetX().IsExactZero());
}

}  // namespace
