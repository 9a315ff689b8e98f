// The angle engine and its steps: worked values, step formulas, symbolic
// failures inside steps, and seeded random figures whose every angle vertex
// must agree with the numeric figure modulo pi.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "AddToEngine.h"
#include "engine/graph/AngleEngine.h"
#include "engine/graph/AngleSteps.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"
#include "symbolic/core/AlgebraException.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Distance of x from a multiple of period.
double OffPeriod(double x, double period)
{
    double r = std::fmod(x, period);
    if (r < 0)
        r += period;
    return std::min(r, period - r);
}

gline* LineThrough(constraint_engine& g, gpoint* a, gpoint* b)
{
    const s_vector d = b->as_point() - a->as_point();
    s_vector n(-d.y.value, d.x.value);
    n.Normalize();
    auto* l = Add<gline>(g, s_line(n, s_vector::Dot(n, a->as_point())));
    Add<gincidence>(g, a, l);
    Add<gincidence>(g, b, l);
    return l;
}

// Every angle vertex's exact value agrees with its numeric direction.
void ExpectVerticesAgree(const angle_constraint_engine& ae, unsigned seed)
{
    for (const SCGObject& o : ae.objects.Items()) {
        const int t = o->GetTypeId();
        if (t != AEType::Line && t != AEType::Segment)
            continue;
        const auto* v = static_cast<const AEVertex*>(o.Get());
        const double actual = s_vector::GetAngle(v->as_vector()).value;
        EXPECT_LT(OffPeriod(v->value.GetValue().value - actual, kPi), 1e-9) << "seed " << seed << " type " << t;
    }
}

}  // namespace

TEST(AngleEngineTest, WorkedValues)
{
    // Two free lines measure false.
    {
        constraint_engine g;
        auto* l1 = Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(0.0)));
        auto* l2 = Add<gline>(g, s_line(s_vector(0.6, 0.8), SCReal(1.0)));
        angle_constraint_engine ae(nullptr);
        ae.Build(g);
        SymScalar out;
        EXPECT_FALSE(ae.Measure(l1, l2, out));
        EXPECT_EQ(ae.fresh_parameters.size(), 2u);
    }
    // Two lines with the same given direction measure a multiple of pi.
    {
        constraint_engine g;
        auto* l1 = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
        auto* l2 = Add<gline>(g, s_line(s_vector(0.0, -1.0), SCReal(2.0)));
        const SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(0.0));
        Add<SymDirection>(g, l1, FlaggedSymScalar(a, 0), false);
        Add<SymDirection>(g, l2, FlaggedSymScalar(a, 0), false);
        angle_constraint_engine ae(nullptr);
        ae.Build(g);
        SymScalar out;
        ASSERT_TRUE(ae.Measure(l1, l2, out));
        EXPECT_LT(OffPeriod(out.GetValue().value, kPi), 1e-12);
        EXPECT_FALSE(out.Contains(a, false));
    }
    // An object that is not line-like has no angle vertex.
    {
        constraint_engine g;
        auto* p = Add<gpoint>(g, s_vector(0.0, 0.0));
        auto* l = Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(0.0)));
        angle_constraint_engine ae(nullptr);
        ae.Build(g);
        SymScalar out;
        EXPECT_FALSE(ae.Measure(p, l, out));
    }
}

TEST(AngleEngineTest, GivenAngleFixesTheSecondLine)
{
    // One line with a given direction and a given angle to a second line.
    constraint_engine g;
    auto* l1 = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    const double th = 0.7;
    auto* l2 = Add<gline>(g, s_line(s_vector(-std::sin(th), std::cos(th)), SCReal(0.0)));
    Add<SymDirection>(g, l1, FlaggedSymScalar(SymScalar::ConstructInt(0), 0), false);
    auto* angle = Add<SymAngle>(g, l1, l2, FlaggedSymScalar(SymScalar::ConstructReal(SCReal(th)), 0), 1, 1);
    angle->quadrant = gangle::orientation;
    angle_constraint_engine ae(nullptr);
    ae.Build(g);
    SymScalar out;
    ASSERT_TRUE(ae.Measure(l1, l2, out));
    EXPECT_NEAR(out.GetValue().value, th, 1e-12);
    ExpectVerticesAgree(ae, 0);
}

TEST(AngleEngineTest, AssignLineAngleTurnsAndWraps)
{
    struct Case {
        double dir, t, expected;
    } cases[] = {
        {0.3, 0.3, 0.3},                      // agrees: kept
        {0.3 + kPi, 0.3, 0.3 + kPi},          // against: turned by pi
        {2 * kPi - 0.5, -0.5, 2 * kPi - 0.5}, // -0.5 wraps up
        {0.2, 0.2 + 4 * kPi, 0.2},            // wraps down
    };
    constraint_engine g;
    auto* p = Add<gpoint>(g, s_vector(0.0, 0.0));
    for (const Case& c : cases) {
        auto* q = new gpoint(s_vector(std::cos(c.dir), std::sin(c.dir)));
        SCGObject keep(q);
        AESegment s(nullptr, nullptr, p, q);
        AssignLineAngle(s, SymScalar::ConstructReal(SCReal(c.t)));
        EXPECT_NEAR(s.value.GetValue().value, c.expected, 1e-12) << c.dir << " " << c.t;
    }
}

namespace {
// A step whose symbolic arithmetic fails.
class FailingStep : public AEStep {
public:
    using AEStep::AEStep;

protected:
    void ComputeAngle() override { throw AlgebraException(1); }
};
}  // namespace

TEST(AngleEngineTest, SymbolicFailureInAStepLeavesTheAngleUnknown)
{
    constraint_engine g;
    auto* l = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    SymbolicVariableManager m;
    std::vector<SymScalar> fresh;
    SCGObject v(new AELine(&m, &fresh, l));
    FailingStep step(&m, static_cast<AEVertex*>(v.Get()));
    EXPECT_NO_THROW(step.Compute());
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_TRUE(static_cast<AEVertex*>(v.Get())->value.Contains(fresh[0], false));
}

TEST(AngleEngineTest, RandomCircleFiguresAgreeWithTheNumericLines)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0.0, 2 * kPi), r(0.5, 3.0), c(-2.0, 2.0);
        constraint_engine g;
        auto* centre = Add<gpoint>(g, s_vector(c(rng), c(rng)));
        const double radius = r(rng);
        auto at = [&](double a) {
            return s_vector(centre->as_point().x.value + radius * std::cos(a),
                            centre->as_point().y.value + radius * std::sin(a));
        };
        auto* rim = Add<gpoint>(g, at(u(rng)));
        auto* circle = Add<gcircle>(g, centre, rim);
        const int k = 3 + static_cast<int>(seed % 3);
        std::vector<gpoint*> pts;
        for (int i = 0; i < k; ++i) {
            pts.push_back(Add<gpoint>(g, at(u(rng))));
            Add<gincidence>(g, pts.back(), circle);
        }
        std::vector<gline*> lines;
        for (int i = 0; i + 1 < k; ++i)
            lines.push_back(LineThrough(g, pts[i], pts[i + 1]));
        // A direction on the first line, with its own angle.
        const s_vector d0 = lines[0]->as_vector();
        Add<SymDirection>(g, lines[0], FlaggedSymScalar(SymScalar::ConstructReal(s_vector::GetAngle(d0)), 0), false);
        angle_constraint_engine ae(nullptr);
        ae.Build(g);
        SymScalar out;
        const bool fixed = ae.Measure(lines[0], lines.back(), out);
        ExpectVerticesAgree(ae, seed);
        if (fixed) {
            const double expected = s_vector::GetAngle(lines.back()->as_line().normal).value -
                                    s_vector::GetAngle(lines[0]->as_line().normal).value;
            EXPECT_LT(OffPeriod(out.GetValue().value - expected, kPi), 1e-9) << "seed " << seed;
        }
    }
}
