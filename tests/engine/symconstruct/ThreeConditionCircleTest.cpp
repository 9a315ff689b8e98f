// The exact circle of three conditions against the numeric step it follows:
// random figures of every mix of points, circles and lines with every kind
// of condition, both choices; and the closed forms of known configurations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>

#include "SymbolicTestSupport.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

constexpr double kPi = std::numbers::pi;

enum class Kind { Point, Circle, Line };
enum class Touch { Outside, Inside };

// A figure of given objects around an output circle, built in one engine.
struct Figure {
    Figure() = default;

    SymScalar Var(double v)
    {
        const std::string t = "g" + std::to_string(names++);
        return SymScalar::ConstructVariableText(std::u16string(t.begin(), t.end()), SCReal(v));
    }
    SymGPoint* Point(const s_vector& p)
    {
        auto* g = new SymGPoint(e.Context(), SymPoint(Var(p.x.value), Var(p.y.value)));
        EXPECT_TRUE(e.engine.AddObject(g));
        g->SetFlag(PlanFlag::known, true);
        return g;
    }
    SymGCircle* Circle(const s_vector& centre, double r)
    {
        SymGPoint* m = Point(centre);
        SymGPoint* rim = Point(s_vector::Sum(centre, s_vector(r, 0.0)));
        auto* c = new SymGCircle(e.Context(), m, rim);
        EXPECT_TRUE(e.engine.AddObject(c));
        c->SetFlag(PlanFlag::known, true);
        return c;
    }
    // The line a x + b y + c = 0 over a unit normal scaled by k.
    SymGLine* Line(const s_vector& n, double c, double k)
    {
        auto* l = new SymGLine(e.Context(), SymLine::ConstructABC(Var(k * n.x.value), Var(k * n.y.value),
                                                                  Var(k * c), false));
        EXPECT_TRUE(e.engine.AddObject(l));
        l->SetFlag(PlanFlag::known, true);
        return l;
    }
    gobject* Edge(gobject* edge)
    {
        EXPECT_TRUE(e.engine.AddObject(edge));
        return edge;
    }

    SymbolicEngine e;
    int names = 0;
};

double Rel(double a, double b, double scale) { return std::fabs(a - b) / std::fmax(1.0, scale); }

// Whether the stored exact circle is the drawn one (the radius up to sign).
::testing::AssertionResult ExactIsDrawn(const gobject* output, double scale)
{
    if (!output->Has(PlanFlag::symbolic_done))
        return ::testing::AssertionFailure() << "not solved";
    const SymCircle exact = AsSymBasicGeomObj(output)->GetSymCircle();
    const s_circle drawn = output->as_circle();
    const double ex = exact.GetCenter().GetX().GetValue().value, ey = exact.GetCenter().GetY().GetValue().value;
    const double er = std::fabs(exact.GetRadius().GetValue().value);
    scale = std::fmax(scale, std::fabs(drawn.radius.value));
    if (Rel(ex, drawn.center.x.value, scale) <= 1e-9 && Rel(ey, drawn.center.y.value, scale) <= 1e-9 &&
        Rel(er, std::fabs(drawn.radius.value), scale) <= 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exact (" << ex << ", " << ey << "; " << er << ") drawn ("
                                         << drawn.center.x.value << ", " << drawn.center.y.value << "; "
                                         << drawn.radius.value << ")";
}

// Random figures: a circle K, and three objects each touching it (a point
// on it, a circle touching it from outside or holding it, a tangent line),
// with the output started near K. Each choice sign gives a circle drawn by
// the numeric step, and the exact one must be it.
TEST(ThreeConditionCircle, ExactCircleIsTheNumericCircleInEveryMix)
{
    const unsigned seed = std::random_device{}();
    std::printf("three-condition twin seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto U = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int compared[4] = {0, 0, 0, 0};
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Figure f;
        const s_vector centre(U(-5, 5), U(-5, 5));
        const double R = U(1, 4);
        const int lineCount = trial % 4;  // 0..3 lines
        gobject* given[3];
        gobject* edges[3];
        SymGPoint* oc = f.Point(s_vector::Sum(centre, s_vector(U(-0.05, 0.05), U(-0.05, 0.05))));
        SymGPoint* orim = f.Point(s_vector::Sum(oc->as_point(), s_vector(R * (1 + U(-0.02, 0.02)), 0.0)));
        auto* out = new SymGCircle(f.e.Context(), oc, orim);
        EXPECT_TRUE(f.e.engine.AddObject(out));
        // Directions spread around K so that no two objects nearly coincide.
        const double start = U(0, 2 * kPi);
        for (int i = 0; i < 3; ++i) {
            const double a = start + i * 2 * kPi / 3 + U(-0.4, 0.4);
            const s_vector u(std::cos(a), std::sin(a));
            if (i < lineCount) {
                const s_vector foot = s_vector::Sum(centre, s_vector(R * u.x.value, R * u.y.value));
                const double sign = U(0, 1) < 0.5 ? 1.0 : -1.0;
                const s_vector n(sign * u.x.value, sign * u.y.value);
                given[i] = f.Line(n, -s_vector::Dot(n, foot).value, U(0.5, 2.0));
                edges[i] = f.Edge(new SymTangency(out, given[i]));
            } else if (U(0, 1) < 0.35) {
                given[i] = f.Point(s_vector::Sum(centre, s_vector(R * u.x.value, R * u.y.value)));
                edges[i] = f.Edge(new SymIncidence(given[i], out));
            } else {
                const bool inside = U(0, 1) < 0.3;
                const double r = inside ? U(R + 0.5, R + 3) : U(0.3, 2.5);
                const double d = inside ? r - R : R + r;
                given[i] = f.Circle(s_vector::Sum(centre, s_vector(d * u.x.value, d * u.y.value)), r);
                edges[i] = f.Edge(new SymTangency(out, given[i]));
            }
        }
        for (int choice : {1, -1}) {
            SCOPED_TRACE("choice " + std::to_string(choice) + " lines " + std::to_string(lineCount));
            f.e.Manager().Reset();
            out->SetFlag(PlanFlag::symbolic_done, false);
            SymConstructCDDD step(f.e.Context(), out, edges[0], edges[1], edges[2]);
            step.branch = choice;
            step.Compute();
            // A circle far larger than the figure is the other root of a
            // nearly linear quadratic: a configuration next to a degenerate
            // one, which both sides round differently.
            if (!IsPlaced(out) || std::fabs(out->as_circle().radius.value) > 1e3)
                continue;
            EXPECT_TRUE(ExactIsDrawn(out, 10.0 + R));
            ++compared[lineCount];
        }
    }
    for (int n = 0; n < 4; ++n) {
        std::printf("lines %d: %d circles compared\n", n, compared[n]);
        EXPECT_GT(compared[n], 50);
    }
}

}  // namespace
