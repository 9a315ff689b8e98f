// The variable manager: fresh parameters named from its generators and
// valued at the drawing, intermediate variables, the gauge, and names that
// stay the same pass after pass.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "TestSeed.h"
#include "SymbolicTestSupport.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/Edges.h"
#include "symbolic/algebra/NameGenerator.h"

namespace {

using Manager = FigureVariableManager;

std::u16string Sub(const char16_t* stem, int k)
{
    return SCName::ConstructSubscript(stem, std::u16string(1, static_cast<char16_t>(u'0' + k))).GetText();
}

// Whether the expression holds a variable of that name.
bool HoldsName(const SymScalar& e, const std::u16string& name)
{
    OrderedSymScalarList variables;
    e.CollectVariables(variables);
    for (const SymScalar* v : variables)
        if (NameOf(*v) == name)
            return true;
    return false;
}

TEST(VariableManagerTest, FreePointsOfAPass)
{
    SymbolicEngine s;
    Manager& m = s.Manager();
    auto* a = Add(s, s_vector(1.0, 2.0));
    auto* b = Add(s, s_vector(4.0, 6.0));
    auto* c = Add(s, s_vector(1.0 + 5e-9, 2.0));

    m.PlaceFreePoint(a);
    EXPECT_EQ(NameOf(a->GetSymPoint().GetX()), Sub(u"u", 0));
    EXPECT_EQ(NameOf(a->GetSymPoint().GetY()), Sub(u"v", 0));
    EXPECT_TRUE(a->Has(PlanFlag::parameter_mark));

    // The second: anchor + (d cos θ, d sin θ), with d0 and θ0 valued at the drawing.
    m.PlaceFreePoint(b);
    const SymPoint pb = b->GetSymPoint();
    EXPECT_TRUE(Near(pb.GetX().GetValue().value, 4.0));
    EXPECT_TRUE(Near(pb.GetY().GetValue().value, 6.0));
    for (const SymScalar& coordinate : {pb.GetX(), pb.GetY()}) {
        EXPECT_TRUE(HoldsName(coordinate, Sub(u"d", 0)));
        EXPECT_TRUE(HoldsName(coordinate, Sub(u"\u03B8", 0)));
    }
    SymScalar reference;
    ASSERT_TRUE(m.GetReferenceAngle(reference));
    EXPECT_EQ(NameOf(reference), Sub(u"\u03B8", 0));
    EXPECT_TRUE(Near(reference.GetValue().value, std::atan2(4.0, 3.0)));

    // On the anchor within 1e-8: its own pair.
    m.PlaceFreePoint(c);
    EXPECT_EQ(NameOf(c->GetSymPoint().GetX()), Sub(u"u", 1));
    EXPECT_EQ(NameOf(c->GetSymPoint().GetY()), Sub(u"v", 1));

    // Relations recorded: coordinates of a and c, direction and distance a to b.
    std::vector<int> kinds;
    for (const SCGObject& r : m.GetKnownRelations().Items())
        kinds.push_back(r->GetTypeId());
    EXPECT_EQ(kinds, (std::vector<int>{GType::Coordinates, GType::DirectionBetweenPoints, GType::Distance,
                                        GType::Coordinates}));
}

TEST(VariableManagerTest, FreshParametersAndIntermediates)
{
    SymbolicEngine s;
    Manager& m = s.Manager();

    // 1 passes through without using a name; a + b becomes d0.
    const SymScalar one = m.IntermediateDistance(Int(1), 0);
    EXPECT_TRUE(one.IsOne());
    EXPECT_FALSE(m.HasAddedVariables());
    const SymScalar a = Var(u"a", 2.0), b = Var(u"b", 3.5);
    const SymScalar sum = SymAdd(a, b);
    const SymScalar d = m.IntermediateDistance(sum, 1);
    ASSERT_EQ(d.GetTypeId(), NodeType::IntermediateVariable);
    const auto* node = static_cast<const RVIntermediateVariable*>(d.GetNode());
    EXPECT_EQ(NameOf(d), Sub(u"d", 0));
    EXPECT_TRUE(node->GetDefinition().Equals(sum));
    EXPECT_EQ(node->GetCreatorFlag(), 1);
    EXPECT_DOUBLE_EQ(d.GetValue().value, 5.5);
    EXPECT_TRUE(m.HasAddedVariables());

    const SymScalar r = m.NewRadius(SCReal(3.0));
    EXPECT_EQ(NameOf(r), Sub(u"r", 0));
    EXPECT_DOUBLE_EQ(r.GetValue().value, 3.0);
    EXPECT_DOUBLE_EQ(r->GetNumericValue().value, 3.0);
    EXPECT_EQ(r->GetStoredSignCode(), SignCode::Positive);

    // x, then ξ, then x0.
    EXPECT_EQ(NameOf(m.NewVariable(SCReal(1.0))), u"x");
    EXPECT_EQ(NameOf(m.NewVariable(SCReal(1.0))), u"\u03BE");
    EXPECT_EQ(NameOf(m.NewVariable(SCReal(1.0))), Sub(u"x", 0));

    // A free line: unit polar normal at a fresh angle, offset c0 of the unit line.
    const SymLine line = m.NewLineVariables(s_line(s_vector(0.0, -2.0), SCReal(4.0)));
    EXPECT_EQ(line.GetNormal().GetRepresentation().GetKind(), SymVectorRepresentation::Polar);
    EXPECT_EQ(NameOf(line.GetOffset()), Sub(u"c", 0));
    EXPECT_DOUBLE_EQ(line.GetOffset().GetValue().value, 2.0);
    EXPECT_TRUE(Near(line.GetNormal().GetAngle().GetValue().value, 1.5 * SCReal::Pi));

    // Six φ at the conic's coefficients, in their order.
    const s_ellipse conic = s_ellipse::ConstructFromCoefficients(1.0, 4.0, 0.5, -1.0, 2.0, -9.0);
    const SymEllipse e = m.NewConicVariables(s.Context(), conic);
    const std::vector<SymScalar> coefficients = {e.GetCoefficientA(), e.GetCoefficientB(), e.GetCoefficientC(),
                                                 e.GetCoefficientD(), e.GetCoefficientE(), e.GetCoefficientF()};
    const double values[] = {1.0, 4.0, 0.5, -1.0, 2.0, -9.0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(NameOf(coefficients[i]), Sub(u"\u03C6", i));
        EXPECT_DOUBLE_EQ(coefficients[i].GetValue().value, values[i]);
    }
}

TEST(VariableManagerTest, GeneratorsSkipTheUsersNames)
{
    SymbolicEngine s;
    s.user->names.insert(Sub(u"d", 0));
    s.user->names.insert(u"x");
    EXPECT_EQ(NameOf(s.Manager().NewDistance(SCReal(1.0))), Sub(u"d", 1));
    EXPECT_EQ(NameOf(s.Manager().NewVariable(SCReal(1.0))), u"\u03BE");
}

// Two free points: the anchor a and b at a fresh distance and angle.
struct GaugeTest : ::testing::Test {
    GaugeTest()
    {
        m.PlaceFreePoint(a);
        m.PlaceFreePoint(b);
    }
    bool IsBound(const SymScalar& x) const { return static_cast<const RVVariable*>(x.GetNode())->IsBound(); }

    SymbolicEngine s;
    Manager& m = s.Manager();
    PartPoint* a = Add(s, s_vector(1.0, 2.0));
    PartPoint* b = Add(s, s_vector(5.0, 2.0));
    SymScalar theta0() const { return *m.GetAngleVariables().ItemAt(0); }
};

TEST_F(GaugeTest, BindsTheAnchorAndOneReferenceAngle)
{
    const SymScalar theta1 = m.NewAngle(SCReal(0.3));

    // Two fresh angles in the result: no reference angle, only the anchor bound.
    m.SetReferenceAngleFrom(SymAdd(theta0(), theta1));
    SymScalar reference;
    EXPECT_FALSE(m.GetReferenceAngle(reference));
    EXPECT_DOUBLE_EQ(a->GetSymPoint().GetX()->GetNumericValue().value, 0.0);
    EXPECT_DOUBLE_EQ(a->GetSymPoint().GetY()->GetNumericValue().value, 0.0);
    EXPECT_FALSE(IsBound(theta0()));
    EXPECT_FALSE(IsBound(theta1));
    m.ReleasePending();
    EXPECT_DOUBLE_EQ(a->GetSymPoint().GetX()->GetNumericValue().value, 1.0);

    // One: it becomes the reference angle and snaps to its quarter turn.
    theta1->SetNumericValue(SCReal(1.4));
    m.SetReferenceAngleFrom(SymMultiply(Int(2), theta1));
    ASSERT_TRUE(m.GetReferenceAngle(reference));
    EXPECT_EQ(NameOf(reference), NameOf(theta1));
    EXPECT_DOUBLE_EQ(theta1->GetNumericValue().value, SCReal::HalfPi);
    m.ReleasePending();
    EXPECT_DOUBLE_EQ(theta1->GetNumericValue().value, 1.4);
}

TEST_F(GaugeTest, PositionConstraintsKeepItFree)
{
    const SymScalar theta = theta0();
    EXPECT_TRUE(s.engine.AddObject(new gcoordinates(a, s_vector(1.0, 2.0))));
    EXPECT_EQ(m.CountPositionConstraints(), 1);

    // One: the anchor stays free, the reference angle still snaps.
    theta->SetNumericValue(SCReal(0.2));
    m.SetReferenceAngleFrom(theta);
    EXPECT_DOUBLE_EQ(a->GetSymPoint().GetX()->GetNumericValue().value, 1.0);
    EXPECT_DOUBLE_EQ(theta->GetNumericValue().value, 0.0);
    m.ReleasePending();
    EXPECT_DOUBLE_EQ(theta->GetNumericValue().value, 0.2);

    // Two: the angle stays free as well.
    EXPECT_TRUE(s.engine.AddObject(new gcoordinates(b, s_vector(5.0, 2.0))));
    m.SetReferenceAngleFrom(theta);
    EXPECT_DOUBLE_EQ(theta->GetNumericValue().value, 0.2);
}

TEST_F(GaugeTest, AxisLinesAndDirectionsCount)
{
    auto* axis = new PartLine(s.Context(), SymLine::ConstructABC(Int(0), Int(1), Int(0), false));
    ASSERT_TRUE(s.engine.AddObject(axis));
    ASSERT_TRUE(s.engine.AddObject(new SymLineEquation(axis, axis->GetSymLine(), Int(0), true)));
    int count = 0;
    gobject* lines[2] = {nullptr, nullptr};
    m.FindAxisLines(count, lines);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(lines[0], axis);
    EXPECT_EQ(m.CountPositionConstraints(), 0);
    EXPECT_FALSE(m.HasAxisConstraint());

    // A point on the axis line fixes position; a direction fixes the angle.
    ASSERT_TRUE(s.engine.AddObject(new gincidence(b, axis)));
    EXPECT_EQ(m.CountPositionConstraints(), 1);
    EXPECT_TRUE(m.HasAxisConstraint());
    SymPoint anchor;
    EXPECT_FALSE(m.GetAnchorPoint(anchor));
    SymScalar reference;
    EXPECT_TRUE(m.GetReferenceAngle(reference));
    ASSERT_TRUE(s.engine.AddObject(new gdirection(axis, s_vector(1.0, 0.0), false)));
    EXPECT_EQ(m.CountAxisConstraints(), 1);
    EXPECT_FALSE(m.GetReferenceAngle(reference));
}

TEST(VariableManagerTest, ResetStartsThePassAgain)
{
    SymbolicEngine s;
    Manager& m = s.Manager();
    auto* a = Add(s, s_vector(1.0, 2.0));
    m.PlaceFreePoint(a);
    m.IntermediatePhi(Var(u"a", 2.0), 0);
    m.Reset();
    EXPECT_FALSE(m.HasAddedVariables());
    EXPECT_TRUE(m.GetKnownRelations().Empty());
    EXPECT_TRUE(m.GetNotifier().GetStored().Empty());
    EXPECT_EQ(m.GetAngleVariables().GetCount(), 0);
    SymPoint anchor;
    EXPECT_FALSE(m.GetAnchorPoint(anchor));
    // The names come again from subscript 0.
    EXPECT_EQ(NameOf(m.IntermediatePhi(Var(u"a", 2.0), 0)), Sub(u"\u03C6", 0));
    m.PlaceFreePoint(a);
    EXPECT_EQ(NameOf(a->GetSymPoint().GetX()), Sub(u"u", 0));

    // With nothing added since, a reset leaves the counters where they are.
    m.Reset();
    auto& d = static_cast<SubscriptNameGenerator&>(m.GetGenerator(Manager::D));
    d.NewName();
    ASSERT_EQ(d.GetCounter(), 1);
    m.Reset();
    EXPECT_EQ(d.GetCounter(), 1);
}

// A random figure re-solved by the planner: each pass draws the same names
// in the same order, none twice.
TEST(VariableManagerTest, NamesAreStableOverReSolves)
{
    const unsigned seed = TestSeed(900461u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-10.0, 10.0);

    SymbolicEngine s;
    Manager& m = s.Manager();
    std::vector<PartPoint*> points;
    const int count = 2 + static_cast<int>(rng() % 5);
    for (int i = 0; i < count; ++i)
        points.push_back(Add(s, s_vector(coordinate(rng), coordinate(rng))));
    const int conics = static_cast<int>(rng() % 2), lines = static_cast<int>(rng() % 3);

    std::vector<std::u16string> first;
    for (int pass = 0; pass < 100; ++pass) {
        // A drag between passes moves the points; the planner's pass resets.
        for (PartPoint* p : points)
            p->SetKnownPosition(s_vector::Sum(p->as_point(), s_vector(0.01 * coordinate(rng), 0.0)));
        ASSERT_EQ(s.engine.Update(), 0);

        std::vector<std::u16string> drawn;
        for (PartPoint* p : points) {
            m.PlaceFreePoint(p);
            OrderedSymScalarList variables;
            p->GetSymPoint().GetX().CollectVariables(variables);
            p->GetSymPoint().GetY().CollectVariables(variables);
            for (const SymScalar* v : variables)
                drawn.push_back(NameOf(*v));
        }
        for (int i = 0; i < conics; ++i) {
            const SymEllipse e = m.NewConicVariables(s.Context(), s_ellipse());
            drawn.push_back(NameOf(e.GetCoefficientA()));
            drawn.push_back(NameOf(e.GetCoefficientF()));
        }
        for (int i = 0; i < lines; ++i)
            drawn.push_back(NameOf(m.NewLineVariables(s_line(s_vector(1.0, coordinate(rng)), SCReal(1.0))).GetOffset()));
        drawn.push_back(NameOf(m.IntermediateDistance(SymAdd(points[0]->GetSymPoint().GetX(), Int(2)), 1)));
        drawn.push_back(NameOf(m.IntermediateAngle(SymMultiply(Int(3), points[0]->GetSymPoint().GetY()), 1)));

        if (pass == 0) {
            first = drawn;
            // Unique within the pass (a later point repeats the anchor's u0 and v0).
            std::multiset<std::u16string> fresh(drawn.begin(), drawn.end());
            for (const std::u16string& name : fresh)
                if (name != Sub(u"u", 0) && name != Sub(u"v", 0)) {
                    EXPECT_EQ(fresh.count(name), 1u) << Utf8(name);
                }
        } else {
            ASSERT_EQ(drawn, first) << "pass " << pass;
        }
    }
}

// A pass that draws only conic coefficients and intermediates still starts
// again at subscript 0.
TEST(VariableManagerTest, APassOfConicsAndIntermediatesIsReset)
{
    SymbolicEngine s;
    Manager& m = s.Manager();
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_EQ(s.engine.Update(), 0);
        EXPECT_EQ(NameOf(m.NewConicVariables(s.Context(), s_ellipse()).GetCoefficientA()), Sub(u"\u03C6", 0));
        EXPECT_EQ(NameOf(m.IntermediateDistance(Var(u"a", 1.5), 0)), Sub(u"d", 0));
    }
}

}  // namespace
