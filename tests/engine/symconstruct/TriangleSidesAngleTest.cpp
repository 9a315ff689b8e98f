// A triangle given two sides and the angle between them, planned by the
// real engine: the area and the third side of its exact corners are the
// closed forms of the user's values, near the figure and whatever the
// fresh placement parameters are.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "TestSeed.h"
#include "LinePointTestSupport.h"
#include "SymbolicTestSupport.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

TEST(TriangleSidesAngle, AreaAndThirdSideAreTheClosedFormsNearTheFigure)
{
    const unsigned seed = TestSeed(604211u);
    std::printf("triangle seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> move(-0.01, 0.01);

    SymbolicEngine e;
    const double a0 = 3.0, b0 = 2.0, t0 = 0.9;
    const SymScalar a = e.UserValue(a0), b = e.UserValue(b0), theta = e.UserValue(t0);
    // Drawn as given: C at (1, 1), A along the x axis, B at the angle.
    auto point = [&](double x, double y) {
        auto* p = new SymGPoint(e.Context(), SymPoint(Real(x), Real(y)));
        EXPECT_TRUE(e.engine.AddObject(p));
        return p;
    };
    SymGPoint* C = point(1.0, 1.0);
    SymGPoint* A = point(1.0 + a0, 1.0);
    SymGPoint* B = point(1.0 + b0 * std::cos(t0), 1.0 + b0 * std::sin(t0));
    auto* CA = new SymGSegment(e.Context(), C, A);
    auto* CB = new SymGSegment(e.Context(), C, B);
    ASSERT_TRUE(e.engine.AddObject(CA));
    ASSERT_TRUE(e.engine.AddObject(CB));
    ASSERT_TRUE(e.engine.AddObject(new SymDistance(C, A, a, SCReal(a0), true)));
    ASSERT_TRUE(e.engine.AddObject(new SymDistance(C, B, b, SCReal(b0), true)));
    ASSERT_TRUE(e.engine.AddObject(new SymAngle(CA, CB, FlaggedSymScalar(theta, 0))));
    ASSERT_EQ(e.engine.Update(), 0);
    for (const gobject* o : {static_cast<const gobject*>(A), static_cast<const gobject*>(B),
                             static_cast<const gobject*>(C), static_cast<const gobject*>(CA),
                             static_cast<const gobject*>(CB)}) {
        ASSERT_TRUE(IsPlaced(o));
        EXPECT_TRUE(MatchesDrawing(o));
    }

    const SymPoint pa = AsSymBasicGeomObj(A)->GetSymPoint(), pb = AsSymBasicGeomObj(B)->GetSymPoint(),
                   pc = AsSymBasicGeomObj(C)->GetSymPoint();
    const SymScalar ux = SymSubtract(pa.GetX(), pc.GetX()), uy = SymSubtract(pa.GetY(), pc.GetY());
    const SymScalar vx = SymSubtract(pb.GetX(), pc.GetX()), vy = SymSubtract(pb.GetY(), pc.GetY());
    const SymScalar twiceArea = SymSubtract(SymMultiply(ux, vy), SymMultiply(uy, vx));
    const SymScalar dx = SymSubtract(pa.GetX(), pb.GetX()), dy = SymSubtract(pa.GetY(), pb.GetY());
    const SymScalar third = SymAdd(SymMultiply(dx, dx), SymMultiply(dy, dy));

    // The user's three values first, then the parameters the manager made
    // up to place the figure (its position and turn).
    std::vector<SymScalar> variables = {a, b, theta};
    std::vector<std::u16string> gauge;
    for (const SymScalar* x : {&twiceArea, &third}) {
        SymScalarList found;
        x->CollectVariablesDeep(found, false);
        for (const SymScalar* v : found) {
            const std::u16string name = NameOf(*v);
            bool seen = e.user->names.count(name) != 0;
            for (const std::u16string& g : gauge)
                seen = seen || g == name;
            if (!seen) {
                gauge.push_back(name);
                variables.push_back(*v);
            }
        }
    }
    std::printf("%zu fresh parameters\n", gauge.size());
    EXPECT_GE(gauge.size(), 1u) << "the figure floats: its placement is a free parameter";

    std::vector<SCReal> values;
    for (const SymScalar& v : variables)
        values.push_back(v.GetValue());
    for (int trial = 0; trial <= 40; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        auto at = [&](const SymScalar& x) {
            return x.EvaluateAtMany(variables.data(), values.data(), static_cast<int>(variables.size())).value;
        };
        const double va = values[0].value, vb = values[1].value, vt = values[2].value;
        EXPECT_NEAR(0.5 * std::fabs(at(twiceArea)), 0.5 * va * vb * std::sin(vt), 1e-10);
        EXPECT_NEAR(at(third), va * va + vb * vb - 2 * va * vb * std::cos(vt), 1e-10);
        // The first 20 trials move only the user's values; the rest move
        // the placement parameters as well, by up to 1 % and 0.5.
        for (std::size_t i = 0; i < variables.size(); ++i) {
            const double base = variables[i].GetValue().value;
            values[i] = i < 3 ? SCReal(base * (1.0 + move(rng)))
                              : SCReal(trial < 20 ? base : base * (1.0 + move(rng)) + 50.0 * move(rng));
        }
    }
}

}  // namespace
