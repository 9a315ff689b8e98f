// Random regular n-gons with plain and variable counts, made as the facade
// makes them and planned by the real planner with the real manager and
// context: every vertex point and the centre are solved and their exact
// values are their numeric places; the n-gon's exact area and perimeter
// equal those of its exact vertices, at the drawn values and with the
// count and every variable moved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <typeinfo>

#include "NgonTestSupport.h"
#include "TestSeed.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symgeom/SymDistances.h"
#include "numeric/LinePlacement.h"

namespace {

using Values = std::map<std::u16string, double>;

// The trapezoid sum over the closed chain: positive for the clockwise run
// of the vertex numbering.
SymScalar ShoelaceArea(const std::vector<SymPoint>& p)
{
    // For the clockwise unit square (0,0), (0,1), (1,1), (1,0) the terms are 0, 2, 0, 0, so the
    // sum 2 is halved to area 1. The reversed run would give -1; callers compare the signed value,
    // so the order of the vertices matters.
    SymScalar sum = Int(0);
    for (std::size_t k = 0; k < p.size(); ++k) {
        const SymPoint& a = p[k];
        const SymPoint& b = p[(k + 1) % p.size()];
        sum = SymAdd(sum, SymMultiply(SymSubtract(b.GetX(), a.GetX()), SymAdd(b.GetY(), a.GetY())));
    }
    return SymDivide(sum, Int(2));
}

SymScalar ChainLength(const std::vector<SymPoint>& p)
{
    // The index wraps round, so the edge from the last point back to the first is counted too; an
    // empty chain gives 0.
    SymScalar sum = Int(0);
    for (std::size_t k = 0; k < p.size(); ++k)
        sum = SymAdd(sum, SymDistanceBetweenPoints(p[k], p[(k + 1) % p.size()]));
    return sum;
}

// The exact line, evaluated afresh, is the drawn one (either normal sense).
void ExpectOnDrawnLine(const SymLine& exact, const s_line& drawn, double scale, const std::string& what)
{
    std::map<std::u16string, double> values;
    for (const SymScalar& e : {exact.GetNormalX(), exact.GetNormalY(), exact.GetOffset()})
        CollectValues(e, values);
    const double a = ValueAt(exact.GetNormalX(), values), b = ValueAt(exact.GetNormalY(), values);
    const double c = ValueAt(exact.GetOffset(), values), length = std::hypot(a, b);
    const double dn = std::hypot(drawn.normal.x.value, drawn.normal.y.value);
    // Both lines are brought to unit normals and the exact one is turned to the drawn side. Exact
    // (0, -2; -6) against drawn (0, 1; 3) has a negative dot product, so sense is -1 and the
    // values compared are 0, 1 and 3.
    const double sense = a * drawn.normal.x.value + b * drawn.normal.y.value < 0 ? -1.0 : 1.0;
    EXPECT_NEAR(sense * a / length, drawn.normal.x.value / dn, 1e-9) << what;
    EXPECT_NEAR(sense * b / length, drawn.normal.y.value / dn, 1e-9) << what;
    EXPECT_NEAR(sense * c / length, drawn.constant.value / dn, 1e-9 * scale) << what;
}

// The tolerance is relative to the larger of scale and |b|, so a coordinate that happens to be
// near zero is not held to an impossible precision: with scale 10, b = 0 allows 1e-8 and b = 1000
// allows 1e-6.
bool NearRelative(double a, double b, double scale) { return std::fabs(a - b) <= 1e-9 * std::fmax(scale, std::fabs(b)); }

}  // namespace

TEST(NgonFiguresTest, PlannedNgonsAreSolvedExactlyAndMeasureAsTheirVertices)
{
    const unsigned seed = TestSeed(10113u);
    // Printed so that a failing run can be traced to the random figures it drew.
    std::printf("n-gon figures seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0), move(-0.01, 0.01);
    std::map<std::string, int> placedBy;
    int figures = 0, variable = 0, withSide = 0, checks = 0, refused = 0, sides = 0;
    // Plain or variable count alternates by trial modulo 2, the size by 3 and the last TestNgon
    // argument by 5. Having no common factor, these meet in all 30 combinations, four times each
    // in 120 trials.
    for (int trial = 0; trial < 120; ++trial) {
        SymbolicEngine s;
        TestObjectMaker maker(s);
        // The draw is below 1, so the cast yields 0 to 6 and n runs from 3 to 9.
        const int n = 3 + static_cast<int>(unit(rng) * 7);
        const bool plain = trial % 2 == 0;
        const SymScalar count = plain ? Int(n) : s.UserValue(n);
        const double scale = trial % 3 == 0 ? 1e-3 : (trial % 3 == 1 ? 1.0 : 1e3);
        // Centre coordinates stay within 5 * scale and the radius below 4.5 * scale, so no vertex
        // coordinate reaches 10 * scale; that product is the size the tolerances below are based
        // on.
        const s_vector c(scale * (10 * unit(rng) - 5), scale * (10 * unit(rng) - 5));
        const double r = scale * (0.5 + 4 * unit(rng)), a = 6.283185307179586 * unit(rng);
        TestNgon g(s, maker, PointAt(c.x.value, c.y.value),
                   PointAt(c.x.value + r * std::cos(a), c.y.value + r * std::sin(a)), count, trial % 5 != 4);
        // Mostly a side of the user's length or held objects; some free.
        const double pick = unit(rng);
        // The thresholds repeat those of the if chain below and must change together with them, or
        // the messages and the printed counts name the wrong variant.
        const char* variant = pick < 0.3    ? "a side given"
                              : pick < 0.5  ? "a held centre"
                              : pick < 0.7  ? "a held centre and last vertex"
                              : pick < 0.85 ? "a held vertex"
                              : pick < 0.95 ? "a held line along a side"
                                            : "free";
        bool sideGiven = false;
        if (pick < 0.3) {
            // Measured from the drawing, so the required distance already holds where the vertices
            // are drawn.
            const double length = PointDistance(g.Vertex(1)->as_point(), g.Vertex(2)->as_point()).value;
            const SymScalar side = s.UserValue(length);
            ASSERT_TRUE(s.engine.AddObject(new SymDistance(g.Vertex(1), g.Vertex(2), side, SCReal(length), true)));
            sideGiven = true;
        } else if (pick < 0.5) {
            g.centre->SetHold(HoldFlag::held, true);
        } else if (pick < 0.7) {
            g.centre->SetHold(HoldFlag::held, true);
            g.Vertex(n - 1)->SetHold(HoldFlag::held, true);
        } else if (pick < 0.85) {
            g.Vertex(n / 2)->SetHold(HoldFlag::held, true);
        } else if (pick < 0.95) {
            // A held line through vertices 1 and 2 and a held centre.
            const s_line l = LineThroughPoints(g.Vertex(1)->as_point(), g.Vertex(2)->as_point(), s_line());
            auto* line = new SymGLine(s.Context(), SymLine::ConstructNormalOffset(
                SymVector(Real(l.normal.x.value), Real(l.normal.y.value)), Real(l.constant.value)));
            line->SetHold(HoldFlag::held, true);
            ASSERT_TRUE(s.engine.AddObject(line));
            ASSERT_TRUE(s.engine.AddObject(new SymIncidence(g.Vertex(1), line)));
            ASSERT_TRUE(s.engine.AddObject(new SymIncidence(g.Vertex(2), line)));
            g.centre->SetHold(HoldFlag::held, true);
        }
        // A figure the engine does not accept is counted and skipped, not failed; the minimum
        // counts at the end keep this from hiding a general breakdown.
        if (s.engine.Update() != 0) {
            ++refused;
            continue;
        }
        ++figures;
        variable += plain ? 0 : 1;
        withSide += sideGiven ? 1 : 0;
        const std::string what = "trial " + std::to_string(trial) + " n " + std::to_string(n) +
                                 (plain ? " plain" : " variable") + ", " + variant;
        for (std::size_t i = 0; i < s.engine.constructions->Size(); ++i) {
            construction* step = s.engine.constructions->At(i);
            // Tallies which step type placed the n-gon under which variant; the tally is only
            // printed, never checked.
            if (step->GetTarget().Get() == g.ngon)
                ++placedBy[std::string(typeid(*step).name()) + ", " + variant];
        }
        // Every placed object is solved; each side lies on its drawn line.
        for (std::size_t i = 0; i < s.engine.constructions->Size(); ++i) {
            construction* step = s.engine.constructions->At(i);
            gobject* out = step->GetTarget().Get();
            EXPECT_TRUE(out->Has(PlanFlag::symbolic_done)) << what << ": " << typeid(*step).name();
            if (auto* side = dynamic_cast<SymGSegment*>(out)) {
                // Segments among the step targets are the n-gon's sides; their offset tolerance
                // grows with the figure, while the unit normals keep a fixed one.
                ExpectOnDrawnLine(side->GetSymLine(), side->as_line(), 10 * scale, what + " side");
                ++sides;
            }
        }
        // Every vertex point and the centre: solved, exactly where drawn.
        std::vector<SymGPoint*> points = {g.centre};
        for (int k = 0; k < n; ++k)
            points.push_back(g.Vertex(k));
        for (SymGPoint* p : points) {
            // A missing vertex point ends the whole test here, before it is dereferenced.
            ASSERT_NE(p, nullptr) << what;
            EXPECT_TRUE(p->Has(PlanFlag::symbolic_done)) << what;
            Values values;
            const SymPoint exact = p->GetSymPoint();
            CollectValues(exact.GetX(), values);
            CollectValues(exact.GetY(), values);
            EXPECT_TRUE(NearRelative(ValueAt(exact.GetX(), values), p->as_point().x.value, 10 * scale)) << what;
            EXPECT_TRUE(NearRelative(ValueAt(exact.GetY(), values), p->as_point().y.value, 10 * scale)) << what;
        }
        for (int k = 0; k < n; ++k)
            EXPECT_LT(PointDistance(g.Vertex(k)->as_point(), g.ngon->CornerPosition(k)).value, 1e-9 * 10 * scale)
                << what << " vertex " << k;
        // Area and perimeter against the exact vertices: the points
        // themselves for a plain count, the vertex formula for a variable
        // one, with the count moved to a neighbouring whole number.
        const SymScalar area = g.ngon->GetSymArea(), perimeter = g.ngon->GetSymPerimeter();
        for (int round = 0; round < 4; ++round) {
            // With a variable count of 5 the rounds use 4, 5, 6 and 7 vertices; with 3 they use 3,
            // 3, 4 and 5, since fewer than three make no polygon. A plain count is part of the
            // expressions and stays n.
            const int m = plain ? n : std::max(3, n + round - 1);
            std::vector<SymPoint> vertices;
            // Only n vertex points exist, while m can reach n + 2, so a variable count has to take
            // its vertices from the formula.
            for (int k = 0; k < m; ++k)
                vertices.push_back(plain ? g.Vertex(k)->GetSymPoint() : g.ngon->GetVertexPoint(Int(k)));
            const SymScalar chainArea = ShoelaceArea(vertices), chainLength = ChainLength(vertices);
            Values values;
            // All four expressions share one map, so a variable moved below has the same value in
            // the n-gon's measure and in the vertex chain it is compared with.
            for (const SymScalar* e : {&area, &perimeter, &chainArea, &chainLength})
                CollectValues(*e, values);
            for (auto& [name, v] : values)
                v *= round == 0 ? 1.0 : 1.0 + move(rng);
            // Must follow the loop above, which moves the count like any other variable by up to
            // one percent and would leave it fractional and out of step with the m vertices in the
            // chain.
            if (!plain)
                values[NameOf(count)] = m;
            const double areaScale = 10 * scale * 10 * scale;
            EXPECT_TRUE(NearRelative(ValueAt(area, values), ValueAt(chainArea, values), areaScale))
                << what << " round " << round << ": " << ValueAt(area, values) << " " << ValueAt(chainArea, values);
            EXPECT_TRUE(NearRelative(ValueAt(perimeter, values), ValueAt(chainLength, values), 10 * scale))
                << what << " round " << round;
            ++checks;
        }
        // The numeric n-gon measures the same.
        EXPECT_TRUE(NearRelative(area.GetValue().value, g.ngon->Area().value, 100 * scale * scale)) << what;
        EXPECT_TRUE(NearRelative(perimeter.GetValue().value, g.ngon->Perimeter().value, 10 * scale)) << what;
    }
    std::printf("n-gon figures %d (variable count %d, a side given %d), refused %d, measure checks %d, sides %d\n",
                figures, variable, withSide, refused, checks, sides);
    for (const auto& [step, times] : placedBy)
        std::printf("  placed by %s: %d\n", step.c_str(), times);
    // At most 19 of the 120 trials may be refused. Sixty have a variable count and about 36 a
    // given side, so the bounds leave room for unlucky draws.
    EXPECT_GT(figures, 100);
    EXPECT_GT(variable, 40);
    EXPECT_GT(withSide, 20);
    EXPECT_GT(sides, 500);
}
