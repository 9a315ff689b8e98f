// Dragging curves: the root search and its start bracket, the continuation
// along the drag path, the choice of the variable, curves without free
// variables, polar graphs in degrees, and random function, polar and
// parametric curves dragged through points they can reach.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/CurveEquationEdges.h"
#include "engine/symobjects/SymGDraggableCurves.h"
#include "engine/symobjects/SymGFunction.h"

namespace {

struct DraggableCurveTest : ::testing::Test {
    SymGFunction* Graph(const SymScalar& f, double start = -5.0, double end = 5.0)
    {
        auto* g = new SymGFunction(s.Context(), f, x, SCReal(start), SCReal(end));
        EXPECT_TRUE(s.engine.AddObject(g));
        return g;
    }
    SymbolicEngine s;
    SymScalar x = Var(u"x", 0.0);
};

// A draggable part whose solve is scripted: the root is the target's x,
// plus the start value when it accumulates. Counts the solves.
class ScriptedCurve : public SymDraggableCurve {
public:
    explicit ScriptedCurve(bool accumulate) : accumulate_(accumulate)
    {
        SetFreeVariables(std::vector<SymScalar>{Var(u"a", 0.0)});
    }
    SCReal SolveFrom(int, SCReal w, SCReal x, SCReal, int& status) override
    {
        ++solves;
        status = kFound;
        return accumulate_ ? w + x : x;
    }
    int solves = 0;

private:
    bool accumulate_;
};

}  // namespace

// A residual whose derivative at the start value is flat searches [-1, 1]
// as it stands, not a bracket about w: y = a^2 x through (1, 0.25).
TEST_F(DraggableCurveTest, FlatDerivativeSearchesTheUnitBracket)
{
    const SymScalar a = s.UserValue(0.0);
    SymGFunction* g = Graph(SymMultiply(SymMultiply(a, a), x));
    ASSERT_EQ(g->GetFreeVariableCount(), 1);
    struct Row {
        double w, root;
    } rows[] = {
        {0.0, -0.5},  // flat at 0: the first root of [-1, 1]
        {0.1, 0.5},   // from 0.1 past the Newton step: the nearer root
        {0.6, 0.5},
        // From 3 the bracket [0.8125, 3] holds no root: widened, it meets
        // the first root from below.
        {3.0, -0.5},
    };
    for (const Row& r : rows) {
        int status = 0;
        const SCReal v = g->SolveFrom(0, SCReal(r.w), SCReal(1.0), SCReal(0.25), status);
        EXPECT_EQ(status, SymDraggableCurve::kFound) << r.w;
        EXPECT_NEAR(v.value, r.root, 1e-12) << r.w;
    }
    // Fresh solves always start from [-1, 1].
    int status = 0;
    EXPECT_NEAR(g->SolveFresh(0, SCReal(1.0), SCReal(0.25), status).value, -0.5, 1e-12);
    EXPECT_EQ(status, SymDraggableCurve::kFound);
    // The variable itself keeps its value: the drag sets it, not the solve.
    EXPECT_EQ(g->GetFreeVariableValue(0).value, 0.0);
}

// When the root reached in two halves differs from the direct one by more
// than 0.001 the path is halved again, at most four levels deep (31 solves);
// otherwise the direct root stands after the two trial solves.
TEST_F(DraggableCurveTest, DragHalvesThePathAtMostFourLevelsDeep)
{
    struct Row {
        bool accumulate;
        int solves;
        double result;
    } rows[] = {
        {false, 3, 4.0},
        // Each half starts from the value found for the previous half.
        {true, 31, 0.0},
    };
    for (const Row& r : rows) {
        ScriptedCurve c(r.accumulate);
        int status = 0;
        const SCReal v = c.Drag(0, SCReal(1.0), SCReal(0.0), SCReal(0.0), SCReal(4.0), SCReal(0.0), status);
        EXPECT_EQ(c.solves, r.solves) << r.accumulate;
        EXPECT_EQ(status, SymDraggableCurve::kFound);
        if (!r.accumulate)
            EXPECT_EQ(v.value, r.result);
    }
}

// y = a + b x grabbed at x = u: b moves the curve there by |u|, a by 1; a
// variable that does not move it is never chosen.
TEST_F(DraggableCurveTest, ChoosesTheVariableThatMovesTheGrabPointMost)
{
    const SymScalar a = s.UserValue(1.0), b = s.UserValue(2.0);
    SymGFunction* g = Graph(SymAdd(a, SymMultiply(b, x)));
    const int ia = g->FindFreeVariable(a), ib = g->FindFreeVariable(b);
    ASSERT_GE(ia, 0);
    ASSERT_GE(ib, 0);
    SymScalarList none, withoutA, withoutBoth;
    withoutA.AppendCopy(a);
    withoutBoth.AppendCopy(a);
    withoutBoth.AppendCopy(b);
    struct Row {
        double u;
        const SymScalarList* excluded;
        int expected;
    } rows[] = {
        {0.5, &none, ia}, {2.0, &none, ib}, {-3.0, &none, ib}, {0.0, &withoutA, 0}, {2.0, &withoutA, ib},
        {2.0, &withoutBoth, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(g->ChooseVariable(SCReal(r.u), *r.excluded), r.expected) << r.u;
    // At u = 0 only a moves the curve; with a excluded nothing is chosen
    // and the answer is 0 even where that is a.
    EXPECT_EQ(g->FindFreeVariable(Var(u"zz", 0.0)), -1);
}

// A curve without free variables, or an index outside them: every solve
// answers "not found" and the value stays.
TEST_F(DraggableCurveTest, NothingToDragLeavesTheValue)
{
    const SymScalar t = Var(u"t", 0.0), a = s.UserValue(2.0);
    SCGObject fixedGraph(new SymGFunction(s.Context(), SymMultiply(x, x), x));
    SCGObject polar(new SymGPolarFunction(s.Context(), SymAdd(Int(1), SymCos(t, false)), t, SCReal(0.0),
                                          SCReal(6.3), false));
    SCGObject curve(new SymGDraggableParametricCurve(s.Context(), SymCos(t, false), SymSin(t, false), t,
                                                     SCReal(0.0), SCReal(6.3)));
    SCGObject dragged(new SymGFunction(s.Context(), SymMultiply(a, x), x));
    struct Row {
        const char* what;
        gobject* object;
        int index;
    } rows[] = {
        {"graph", fixedGraph.Get(), 0}, {"polar", polar.Get(), 0}, {"parametric", curve.Get(), 0},
        {"graph with a variable, index 1", dragged.Get(), 1}, {"negative index", dragged.Get(), -1},
    };
    for (const Row& r : rows) {
        SymDraggableCurve* c = AsSymDraggableCurve(r.object);
        ASSERT_NE(c, nullptr) << r.what;
        int status = 0;
        EXPECT_EQ(c->Drag(r.index, SCReal(0.75), SCReal(1.0), SCReal(1.0), SCReal(2.0), SCReal(3.0), status).value,
                  0.75)
            << r.what;
        EXPECT_EQ(status, SymDraggableCurve::kNotFound) << r.what;
        status = 0;
        EXPECT_EQ(c->SolveFrom(r.index, SCReal(0.75), SCReal(2.0), SCReal(3.0), status).value, 0.75) << r.what;
        EXPECT_EQ(status, SymDraggableCurve::kNotFound) << r.what;
        status = 0;
        c->SolveFresh(r.index, SCReal(2.0), SCReal(3.0), status);
        EXPECT_EQ(status, SymDraggableCurve::kNotFound) << r.what;
        EXPECT_EQ(c->GetFreeVariableValue(r.index).value, r.index == 0 && r.object == dragged.Get() ? 2.0 : 0.0);
        c->SetFreeVariableValue(r.index, SCReal(9.0));  // ignored
    }
    EXPECT_EQ(AsSymDraggableCurve(dragged.Get())->GetFreeVariableValue(0).value, 2.0);
    EXPECT_EQ(AsSymDraggableCurve(fixedGraph.Get())->ChooseVariable(SCReal(1.0), SymScalarList()), 0);
}

// In degrees the curve is r (cos, sin)(theta pi/180) and r keeps the form it
// was entered in; the radian form is its conversion.
TEST_F(DraggableCurveTest, PolarGraphInDegrees)
{
    const SymScalar t = Var(u"t", 0.0), a = s.UserValue(2.0);
    const SymScalar r = SymAdd(a, SymCos(t, true));
    SCGObject polar(new SymGPolarFunction(s.Context(), r, t, SCReal(0.0), SCReal(360.0), true));
    auto* p = static_cast<SymGPolarFunction*>(polar.Get());
    EXPECT_TRUE(p->GetDegreeForm().Equals(r));
    EXPECT_FALSE(p->GetRadianForm().Equals(r));
    for (double deg : {0.0, 60.0, 90.0, 225.0}) {
        const double rad = deg * M_PI / 180.0, radius = 2.0 + std::cos(rad);
        const s_point pt = p->PointAt(SCReal(deg));
        EXPECT_NEAR(pt.x.value, radius * std::cos(rad), 1e-12) << deg;
        EXPECT_NEAR(pt.y.value, radius * std::sin(rad), 1e-12) << deg;
        // The same function, written with trigonometric functions of radians.
        EXPECT_NEAR(p->GetRadianForm().EvaluateAt(t, SCReal(deg)).value, radius, 1e-12) << deg;
    }
    ASSERT_EQ(p->GetFreeVariableCount(), 1);
    // Dragged through a point at 60 degrees, the curve meets it there.
    const double target = 3.0, rad = M_PI / 3.0;
    int status = 0;
    const SCReal v = p->Drag(0, SCReal(2.0), SCReal(2.5 * std::cos(rad)), SCReal(2.5 * std::sin(rad)),
                             SCReal(target * std::cos(rad)), SCReal(target * std::sin(rad)), status);
    EXPECT_EQ(status, SymDraggableCurve::kFound);
    EXPECT_NEAR(v.value, 2.5, 1e-9);
}

// Random curves dragged through random points they can reach: afterwards
// the curve passes within 1e-9 of the mouse.
TEST_F(DraggableCurveTest, DraggedCurvesMeetTheMouse)
{
    const unsigned seed = TestSeed(4410);
    std::printf("dragged curves seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coefficient(0.5, 2.0), change(-0.4, 0.4), sign(-1.0, 1.0);
    const SymScalar t = Var(u"t", 0.0);
    int reached = 0;
    for (int trial = 0; trial < 30; ++trial) {
        SymScalar v[4];
        for (SymScalar& e : v)
            e = s.UserValue(coefficient(rng));
        SCGObject object;
        double param = 0.0;
        switch (trial % 3) {
        case 0:  // y = a x^2 + b x + c - d
            object = SCGObject(new SymGFunction(
                s.Context(),
                SymSubtract(SymAdd(SymAdd(SymMultiply(v[0], SymMultiply(x, x)), SymMultiply(v[1], x)), v[2]), v[3]), x,
                SCReal(-5.0), SCReal(5.0)));
            param = (0.3 + 1.7 * std::fabs(sign(rng))) * (sign(rng) < 0 ? -1.0 : 1.0);
            break;
        case 1:  // r = a + b cos(c t) - d / 4
            object = SCGObject(new SymGPolarFunction(
                s.Context(),
                SymSubtract(SymAdd(v[0], SymMultiply(v[1], SymCos(SymMultiply(v[2], t), false))),
                            SymDivide(v[3], Int(4))),
                t, SCReal(0.0), SCReal(2.0 * M_PI), false));
            param = 2.0 * M_PI * std::fabs(sign(rng));
            break;
        default:  // (a cos t + c, b sin t + d)
            object = SCGObject(new SymGDraggableParametricCurve(
                s.Context(), SymAdd(SymMultiply(v[0], SymCos(t, false)), v[2]),
                SymAdd(SymMultiply(v[1], SymSin(t, false)), v[3]), t, SCReal(0.0), SCReal(2.0 * M_PI)));
            param = 2.0 * M_PI * std::fabs(sign(rng));
            break;
        }
        auto* curve = dynamic_cast<SymGAbstractParametricCurve*>(object.Get());
        SymDraggableCurve* drag = AsSymDraggableCurve(object.Get());
        ASSERT_EQ(drag->GetFreeVariableCount(), 4);
        const int i = static_cast<int>(rng() % 4);
        const SCReal w = drag->GetFreeVariableValue(i);
        const s_point from = curve->PointAt(SCReal(param));
        drag->SetFreeVariableValue(i, w + SCReal(change(rng)));
        const s_point to = curve->PointAt(SCReal(param));
        drag->SetFreeVariableValue(i, w);
        const std::string what = "trial " + std::to_string(trial) + " variable " + std::to_string(i);
        int status = 0;
        const SCReal found = drag->Drag(i, w, from.x, from.y, to.x, to.y, status);
        // Some changes are not reachable by moving one variable at this
        // grab point (a polar radius through the origin); those report it.
        if (status != SymDraggableCurve::kFound) {
            EXPECT_EQ(found.value, w.value) << what;
            continue;
        }
        drag->SetFreeVariableValue(i, found);
        // The nearest curve point, found by sampling and then golden section.
        auto distance = [&](double u) {
            const s_point p = curve->PointAt(SCReal(u));
            return std::hypot(p.x.value - to.x.value, p.y.value - to.y.value);
        };
        const double lo = curve->GetParameterStart().value, hi = curve->GetParameterEnd().value;
        double nearest = distance(to.x.value);
        if (trial % 3 != 0) {
            // Every sampled local minimum refined: the curve may pass near
            // the mouse more than once.
            constexpr int kSamples = 4000;
            const double h = (hi - lo) / kSamples;
            nearest = distance(lo);
            for (int k = 0; k <= kSamples; ++k) {
                const double u = lo + h * k;
                if (distance(u) > distance(u - h) || distance(u) > distance(u + h))
                    continue;
                double a = u - h, b = u + h;
                for (int n = 0; n < 100; ++n) {
                    const double m1 = a + (b - a) * 0.381966, m2 = a + (b - a) * 0.618034;
                    if (distance(m1) < distance(m2))
                        b = m2;
                    else
                        a = m1;
                }
                nearest = std::min(nearest, distance(0.5 * (a + b)));
            }
        }
        EXPECT_LT(nearest, 1e-9) << what;
        ++reached;
    }
    EXPECT_GE(reached, 20);
}
