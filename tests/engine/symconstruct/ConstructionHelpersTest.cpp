// What the symbolic steps share: the signed distance an edge prescribes,
// the shift that makes two circles touch, and the registration of the
// output's solved edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/ConstructionHelpers.h"

namespace {

struct ConstructionHelpersTest : ::testing::Test {
    template <class T>
    T* Keep(T* o)
    {
        keep.emplace_back(o);
        return o;
    }
    PartCircle* Circle(double x, const SymScalar& r)
    {
        return Keep(new PartCircle(s.Context(), SymCircle(Real(x), Int(0), r)));
    }
    PartLine* Line(int c) { return Keep(new PartLine(s.Context(), SymLine::ConstructABC(Int(0), Int(1), Int(c), false))); }
    SymScalar Distance(int v) { return Int(v); }

    SymbolicEngine s;
    std::vector<SCGObject> keep;
};

TEST_F(ConstructionHelpersTest, SignedEdgeValueByBranch)
{
    const FigureVariableManager& m = s.Manager();
    // Radii 2 and 5 touching: 7 outside (branch 0), 3 inside (branch 1), whichever is larger.
    auto* small = Circle(0, Int(2));
    auto* big = Circle(7, Int(5));
    for (gobject* e : {static_cast<gobject*>(Keep(new gtangency(small, big))), static_cast<gobject*>(Keep(new gtangency(big, small)))}) {
        EXPECT_TRUE(SignedEdgeValue(m, e, 0).Simplify().Equals(Int(7)));
        EXPECT_TRUE(SignedEdgeValue(m, e, 1).Simplify().Equals(Int(3)));
    }
    // A point on a circle of radius r: r whichever end the circle is.
    const SymScalar r = Var(u"r", 1.5);
    auto* circle = Circle(0, r);
    auto* point = Keep(new PartPoint(s.Context(), SymPoint(Real(1.5), Int(0))));
    EXPECT_TRUE(SignedEdgeValue(m, Keep(new gincidence(point, circle)), 0).Equals(r));
    EXPECT_TRUE(SignedEdgeValue(m, Keep(new gincidence(circle, point)), 0).Equals(r));
    // Tangent to a line: −r with branch 1; a distance 4 from the line: −(4 + r).
    auto* line = Line(-3);
    EXPECT_TRUE(SignedEdgeValue(m, Keep(new gtangency(circle, line)), 1).Equals(SymNegate(r)));
    EXPECT_TRUE(SignedEdgeValue(m, Keep(new gtangency(line, circle)), 0).Equals(r));
    auto* apart = Keep(new SymDistance(line, circle, Distance(4), SCReal(4.0), true));
    EXPECT_TRUE(SignedEdgeValue(m, apart, 1).Equals(SymNegate(SymAdd(Int(4), r))));
    // Two lines 4 apart: 4 and −4.
    auto* lines = Keep(new SymDistance(Line(1), line, Distance(4), SCReal(4.0), true));
    EXPECT_TRUE(SignedEdgeValue(m, lines, 0).Equals(Int(4)));
    EXPECT_TRUE(SignedEdgeValue(m, lines, 1).Simplify().Equals(Int(-4)));
}

TEST_F(ConstructionHelpersTest, AdjustRadiiForTangency)
{
    // Apart: s = (10 − 2 − 3) / 2.
    SymScalar r1 = Int(2), r2 = Int(3), t = Int(0);
    AdjustRadiiForTangency(Int(10), r1, r2, t, 1, 1);
    EXPECT_DOUBLE_EQ(t.GetValue().value, 2.5);
    EXPECT_DOUBLE_EQ(r1.GetValue().value, 4.5);
    EXPECT_DOUBLE_EQ(r2.GetValue().value, 5.5);
    // The second holds the first: s = (d − r2 + r1) / (k2 − k1), touching inside.
    r1 = Int(1), r2 = Int(10), t = Int(0);
    AdjustRadiiForTangency(Int(2), r1, r2, t, 1, -1);
    EXPECT_DOUBLE_EQ(r2.GetValue().value - r1.GetValue().value, 2.0);
    // Multipliers that cannot move them apart leave them.
    r1 = Int(2), r2 = Int(3), t = Int(0);
    AdjustRadiiForTangency(Int(10), r1, r2, t, 1, -1);
    EXPECT_DOUBLE_EQ(t.GetValue().value, 0.0);
    EXPECT_DOUBLE_EQ(r1.GetValue().value, 2.0);
}

TEST_F(ConstructionHelpersTest, RegisterOutputEdgesTakesSolvedEndsOnly)
{
    FigureVariableManager& m = s.Manager();
    auto* output = Add(s, s_vector(0.0, 0.0));
    auto* solved = Add(s, s_vector(3.0, 0.0));
    auto* unsolved = Add(s, s_vector(0.0, 3.0));
    auto* toSolved = new SymDistance(output, solved, Int(3), SCReal(3.0), true);
    auto* toUnsolved = new SymDistance(output, unsolved, Int(3), SCReal(3.0), true);
    auto* line = new PartLine(s.Context(), SymLine::ConstructABC(Int(0), Int(1), Int(0), false));
    ASSERT_TRUE(s.engine.AddObject(line));
    line->SetFlag(PlanFlag::symbolic_done, true);
    auto* unused = new gincidence(output, line);
    for (gobject* e : {static_cast<gobject*>(toSolved), static_cast<gobject*>(toUnsolved), static_cast<gobject*>(unused)})
        ASSERT_TRUE(s.engine.AddObject(e));
    toSolved->SetFlag(PlanFlag::planned, true);
    toUnsolved->SetFlag(PlanFlag::planned, true);

    // Nothing solved yet: nothing registered.
    RegisterOutputEdges(m, output);
    EXPECT_TRUE(m.GetKnownRelations().Empty());
    // The consumed edge to a solved end is; the unused one never.
    solved->SetFlag(PlanFlag::symbolic_done, true);
    RegisterOutputEdges(m, output);
    ASSERT_EQ(m.GetKnownRelations().Size(), 1u);
    EXPECT_EQ(m.GetKnownRelations().At(0), toSolved);
    EXPECT_TRUE(m.HasAddedVariables());
    EXPECT_EQ(FindIncidentEdge(output, line, GType::Incidence), unused);
    EXPECT_EQ(FindIncidentEdge(output, solved, GType::Distance), toSolved);
    EXPECT_TRUE(IsIncident(line, output));
    EXPECT_FALSE(IsIncident(solved, output));
}

}  // namespace

namespace {

// A solved point on a line with a polar normal: the direction from it to
// the output is the normal angle turned towards the output.
TEST_F(ConstructionHelpersTest, DirectionsAlongAPolarNormal)
{
    FigureVariableManager& m = s.Manager();
    auto* line = new PartLine(s.Context(), m.NewLineVariables(s_line(s_vector(0.0, 1.0), SCReal(0.0))));
    ASSERT_TRUE(s.engine.AddObject(line));
    auto* onLine = Add(s, s_vector(2.0, 0.0));
    auto* other = Add(s, s_vector(5.0, 0.0));
    auto* output = Add(s, s_vector(0.0, 0.0));
    ASSERT_TRUE(s.engine.AddObject(new gincidence(onLine, line)));
    ASSERT_TRUE(s.engine.AddObject(new gincidence(output, line)));
    ASSERT_TRUE(s.engine.AddObject(new gincidence(other, line)));
    onLine->SetFlag(PlanFlag::symbolic_done, true);
    m.Reset();
    RecordIncidentDirections(m, output, line, line->GetSymLine());
    // Only the solved point, not the output, and not the unsolved one.
    ASSERT_EQ(m.GetKnownRelations().Size(), 1u);
    const auto* direction = static_cast<const SymDirectionBetweenPoints*>(m.GetKnownRelations().At(0));
    EXPECT_EQ(direction->end1, onLine);
    EXPECT_EQ(direction->end2, output);
    // The normal is at π/2; from (2, 0) towards (0, 0) is π.
    EXPECT_DOUBLE_EQ(direction->angle.GetValue().value, SCReal::Pi);
    // A Cartesian normal records nothing.
    m.Reset();
    RecordTangentDirection(m, output, onLine, SymLine::ConstructABC(Int(0), Int(1), Int(0), false));
    EXPECT_TRUE(m.GetKnownRelations().Empty());
}


// Whether two edge values are the same answers as simplifying their
// difference does, for the pairs it answers directly (reals, free variables)
// and for those it hands on.
TEST(SameEdgeValueTest, AnswersAsTheSimplifiedDifference)
{
    auto real = [](double v) { return SymScalar::ConstructReal(SCReal(v)); };
    auto reference = [](const SymScalar& a, const SymScalar& b) { return SymSubtract(a, b).Simplify().IsZero(); };
    const double huge = std::numeric_limits<double>::max();
    const SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(2.0));
    const SymScalar b = SymScalar::ConstructVariableText(u"b", SCReal(2.0));
    struct Row {
        SymScalar x, y;
        bool same;
    };
    const std::vector<Row> rows = {
        {real(1.5), real(1.5), true},
        {real(1.5), real(1.5 + 5e-9), true},
        {real(1.5), real(1.5 + 2e-8), false},
        {real(0.0), real(-0.0), true},
        {real(-3.25), real(3.25), false},
        {real(1e15), real(1e15 + 0.125), false},
        {real(huge), real(-huge), false},
        {real(2.0), SymScalar::ConstructInt(2), true},
        {SymDivide(SymScalar::ConstructInt(1), SymScalar::ConstructInt(3)).Simplify(), real(1.0 / 3.0), true},
        {a, a, true},
        {a, b, false},
        {SymAdd(a, b), SymAdd(b, a), true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(SameEdgeValue(r.x, r.y), r.same) << Utf8(r.x.ToLinearText()) << " vs " << Utf8(r.y.ToLinearText());
        EXPECT_EQ(SameEdgeValue(r.x, r.y), reference(r.x, r.y)) << Utf8(r.x.ToLinearText()) << " vs " << Utf8(r.y.ToLinearText());
    }
    // Random reals near one another, at every scale.
    const unsigned seed = TestSeed(80);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 2000; ++i) {
        const double x = unit(gen) * std::pow(10.0, (i % 13) - 6);
        const double y = x + unit(gen) * std::pow(10.0, -(i % 11) - 4);
        EXPECT_EQ(SameEdgeValue(real(x), real(y)), reference(real(x), real(y))) << "seed " << seed << ": " << x << ", " << y;
    }
}

}  // namespace
