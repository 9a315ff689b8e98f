// The benchmark's mixed strip of triangles from symbolic objects, planned
// with its exact pass: the size of the exact values does not grow with the
// strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "SymbolicTestSupport.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

// The benchmark's mixed strip (distances, and angles for odd triangles)
// from symbolic objects: the largest stored exact value (point coordinates
// and the sides' line coefficients), intermediates counted as leaves, does
// not grow with the strip's length.
int LargestCoordinate(int n)
{
    SymbolicEngine e;
    std::vector<SymGPoint*> p;
    std::vector<SymGSegment*> sides;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-0.1, 0.1);
    for (int i = 0; i < n; ++i) {
        auto* q = new SymGPoint(e.Context(), SymPoint(Real(0.5 * i + jitter(rng)), Real(0.9 * (i % 2) + jitter(rng))));
        EXPECT_TRUE(e.engine.AddObject(q));
        p.push_back(q);
    }
    p[0]->SetHold(HoldFlag::fixed, true);
    p[0]->SetHold(HoldFlag::held, false);
    int names = 0;
    auto name = [&names](const char* stem) {
        const std::string t = stem + std::to_string(names++);
        return std::u16string(t.begin(), t.end());
    };
    auto dist = [&](int a, int b) {
        const double d = PointDistance(p[a]->as_point(), p[b]->as_point()).value;
        EXPECT_TRUE(e.engine.AddObject(
            new SymDistance(p[a], p[b], SymScalar::ConstructVariableText(name("d"), SCReal(d)), SCReal(d), true)));
    };
    for (int i = 0; i + 1 < n; ++i) {
        dist(i, i + 1);
        sides.push_back(new SymGSegment(e.Context(), p[i], p[i + 1]));
        EXPECT_TRUE(e.engine.AddObject(sides.back()));
    }
    for (int i = 0; i + 2 < n; ++i) {
        if (i % 2 == 0) {
            dist(i, i + 2);
        } else {
            gangle probe(sides[i], sides[i + 1], SCReal(0.0));
            const SymScalar a = SymScalar::ConstructVariableText(name("a"), probe.MeasureAngle());
            EXPECT_TRUE(e.engine.AddObject(new SymAngle(sides[i], sides[i + 1], FlaggedSymScalar(a, 0))));
        }
    }
    EXPECT_EQ(e.engine.Update(), 0);
    int largest = 0, solved = 0;
    for (SymGPoint* q : p) {
        if (!q->Has(PlanFlag::symbolic_done))
            continue;
        ++solved;
        const SymPoint v = AsSymBasicGeomObj(q)->GetSymPoint();
        largest = std::max({largest, v.GetX().NodeCount(), v.GetY().NodeCount()});
    }
    EXPECT_GT(solved, n - 3);
    // The sides' lines are stored values too.
    for (SymGSegment* side : sides) {
        if (!side->Has(PlanFlag::symbolic_done))
            continue;
        const SymLine l = AsSymBasicGeomObj(side)->GetSymLine();
        largest = std::max({largest, l.GetNormalX().NodeCount(), l.GetNormalY().NodeCount(), l.GetOffset().NodeCount()});
    }
    return largest;
}

TEST(SymbolicStrip, LargestExpressionDoesNotGrowWithTheStrip)
{
    const int at30 = LargestCoordinate(30), at100 = LargestCoordinate(100);
    std::printf("largest stored expression: %d nodes at 30, %d at 100\n", at30, at100);
    EXPECT_EQ(at30, at100);
}

}  // namespace
