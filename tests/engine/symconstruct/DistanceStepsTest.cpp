// The steps that place a point or a circle's centre by one or two distance
// conditions: each exact value evaluates to the twin's placement on the
// same inputs, in both branches and with the two conditions swapped; a
// step whose twin finds no real solution stores nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "TestSeed.h"
#include "StepInputsSupport.h"
#include "SymbolicTestSupport.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

// The output solved, its exact point where the twin drew it and where it
// was drawn before.
void ExpectSolvedAt(SymGPoint* out, const s_vector& drawn, const std::string& what)
{
    ASSERT_TRUE(out->Has(PlanFlag::known)) << what;
    EXPECT_TRUE(out->Has(PlanFlag::symbolic_done)) << what;
    const s_vector exact = out->GetSymPoint().ToNumericVector();
    const s_vector twin = out->as_point();
    EXPECT_TRUE(Near(exact.x.value, twin.x.value) && Near(exact.y.value, twin.y.value))
        << what << ": exact (" << exact.x.value << ", " << exact.y.value << ") twin (" << twin.x.value << ", "
        << twin.y.value << ")";
    EXPECT_NEAR(twin.x.value, drawn.x.value, 1e-7) << what;
    EXPECT_NEAR(twin.y.value, drawn.y.value, 1e-7) << what;
}

}  // namespace

// Two conditions of every kind pair (points, circles, lines; distances and
// incidences), the output drawn on either side, the conditions in either
// order.
TEST(DistanceStepsTest, TwoConditionStepsAgreeWithTheirTwins)
{
    const unsigned seed = TestSeed(790024u);
    std::printf("two-condition steps seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-8.0, 8.0), size(0.5, 4.0), turn(0.0, 6.283185307179586);
    int branches[2] = {0, 0};
    enum Kind { PointKind, CircleKind, LineKind, LineIncidence, CircleIncidence };
    const Kind kinds[] = {PointKind, CircleKind, LineKind, LineIncidence, CircleIncidence};
    for (int trial = 0; trial < 40; ++trial) {
        for (Kind k1 : kinds) {
            for (Kind k2 : kinds) {
                for (bool swapped : {false, true}) {
                    StepInputs in;
                    const s_vector p(coord(rng), coord(rng));
                    auto condition = [&](Kind k, gobject* out, gobject*& edgeOut, s_vector& gradient) {
                        // A condition that holds at p; gradient: how it grows there.
                        const s_vector q(coord(rng), coord(rng));
                        const double a = turn(rng);
                        switch (k) {
                        case PointKind: {
                            SymGPoint* n = in.Point(q);
                            edgeOut = in.Distance(n, out, Dist(p, q));
                            gradient = p - q;
                            return static_cast<gobject*>(n);
                        }
                        case CircleKind:
                        case CircleIncidence: {
                            const double r = k == CircleIncidence ? Dist(p, q) : size(rng);
                            SymGCircle* n = in.Circle(q, r);
                            edgeOut = k == CircleIncidence ? in.Incidence(out, n)
                                                           : in.Distance(n, out, std::fabs(Dist(p, q) - r));
                            gradient = p - q;
                            return static_cast<gobject*>(n);
                        }
                        default: {
                            const double c = -(p.x.value * std::cos(a) + p.y.value * std::sin(a)) +
                                             (k == LineIncidence ? 0.0 : size(rng) * (trial % 2 ? 1 : -1));
                            SymGLine* n = in.Line(a, c);
                            edgeOut = k == LineIncidence ? in.Incidence(out, n)
                                                         : in.Distance(n, out, std::fabs(SignedFromLine(p, a, c)));
                            gradient = s_vector(std::cos(a), std::sin(a));
                            return static_cast<gobject*>(n);
                        }
                        }
                    };
                    SymGPoint* out = in.Output(p);
                    gobject *e1 = nullptr, *e2 = nullptr;
                    s_vector g1, g2;
                    condition(k1, out, e1, g1);
                    condition(k2, out, e2, g2);
                    // Conditions crossing at a usable angle only: elsewhere
                    // the twin itself is not asked to place the point.
                    const double cross = g1.x.value * g2.y.value - g1.y.value * g2.x.value;
                    if (cross * cross < 0.2 * s_vector::Dot(g1, g1).value * s_vector::Dot(g2, g2).value)
                        continue;
                    if (swapped)
                        std::swap(e1, e2);
                    out->SetFlag(PlanFlag::known, false);
                    SymConstructCDD step(in.s.Context(), out, e1, e2, nullptr);
                    step.Prepare();
                    ASSERT_TRUE(step.InputsKnown());
                    ++branches[step.branch > 0 ? 1 : 0];
                    step.Compute();
                    ExpectSolvedAt(out, p,
                                   "kinds " + std::to_string(k1) + "," + std::to_string(k2) + (swapped ? " swapped" : "") +
                                       " trial " + std::to_string(trial));
                }
            }
        }
    }
    EXPECT_GT(branches[0], 50);
    EXPECT_GT(branches[1], 50);
}

// Two circles that touch, and a point on both: the touching point.
TEST(DistanceStepsTest, TouchingCirclesMeetAtTheirTouchingPoint)
{
    for (bool inside : {false, true}) {
        for (bool swapped : {false, true}) {
            StepInputs in;
            SymGCircle* big = in.Circle(s_vector(1.0, 2.0), 5.0);
            const s_vector smallCentre = inside ? s_vector(1.0 + 0.6 * 3.0, 2.0 + 0.8 * 3.0)
                                                : s_vector(1.0 + 0.6 * 7.0, 2.0 + 0.8 * 7.0);
            SymGCircle* small = in.Circle(smallCentre, 2.0);
            in.Placed(new SymTangency(big, small));
            const s_vector touch(1.0 + 0.6 * 5.0, 2.0 + 0.8 * 5.0);
            SymGPoint* out = in.Output(touch);
            gobject* e1 = in.Incidence(out, big);
            gobject* e2 = in.Incidence(out, small);
            if (swapped)
                std::swap(e1, e2);
            SymConstructCDD step(in.s.Context(), out, e1, e2, nullptr);
            step.Prepare();
            step.Compute();
            ExpectSolvedAt(out, touch, inside ? "inside" : "outside");
            // No root: the touching point is the centre plus the radius along
            // the unit vector between the centres.
            EXPECT_EQ(out->GetSymPoint().GetX().ToLinearText().find(u"sqrt"), std::u16string::npos);
        }
    }
}

// One condition: a point at a distance from a point, on a circle, on a
// line, at a distance from a line: one fresh parameter at the drawn value.
TEST(DistanceStepsTest, OneConditionStepTakesOneFreshParameter)
{
    const unsigned seed = TestSeed(322818u);
    std::printf("one-condition step seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-8.0, 8.0), turn(0.0, 6.283185307179586);
    for (int trial = 0; trial < 60; ++trial) {
        for (int kind = 0; kind < 4; ++kind) {
            StepInputs in;
            const s_vector p(coord(rng), coord(rng)), q(coord(rng), coord(rng));
            const double a = turn(rng), c = coord(rng);
            SymGPoint* out = in.Output(p);
            gobject* e = nullptr;
            switch (kind) {
            case 0: e = in.Distance(in.Point(q), out, Dist(p, q)); break;
            case 1: e = in.Incidence(out, in.Circle(q, Dist(p, q))); break;
            case 2: e = in.Incidence(out, in.Line(a, -(p.x.value * std::cos(a) + p.y.value * std::sin(a)))); break;
            default: e = in.Distance(in.Line(a, c), out, std::fabs(SignedFromLine(p, a, c))); break;
            }
            out->SetFlag(PlanFlag::known, false);
            SymConstructCD step(in.s.Context(), out, e);
            step.Prepare();
            step.Compute();
            ExpectSolvedAt(out, p, "kind " + std::to_string(kind) + " trial " + std::to_string(trial));
            OrderedSymScalarList vars;
            out->GetSymPoint().GetX().CollectVariables(vars);
            out->GetSymPoint().GetY().CollectVariables(vars);
            int fresh = 0;
            for (int i = 0; i < vars.GetCount(); ++i)
                fresh += NameOf(*vars.ItemAt(i)).rfind(u"w", 0) == 0 ? 0 : 1;
            EXPECT_EQ(fresh, 1) << "kind " << kind;
        }
    }
}

// Circles apart: the twin finds no point, the step retracts, and the output
// keeps no value and no solved flag; nothing is recorded.
TEST(DistanceStepsTest, NoRealSolutionRetracts)
{
    StepInputs in;
    SymGPoint* a = in.Point(s_vector(0.0, 0.0));
    SymGPoint* b = in.Point(s_vector(10.0, 0.0));
    SymGPoint* out = in.Output(s_vector(5.0, 1.0));
    gobject* e1 = in.Distance(a, out, 2.0);
    gobject* e2 = in.Distance(b, out, 3.0);
    out->SetFlag(PlanFlag::known, false);
    const std::u16string before = out->GetSymPoint().GetX().ToLinearText();
    for (bool radius : {false, true}) {
        std::unique_ptr<construction> step;
        if (radius)
            step = std::make_unique<SymConstructCDDRadius>(in.s.Context(), out, e1, e2, in.Placed(new gradius(out, SCReal(1.0))));
        else
            step = std::make_unique<SymConstructCDD>(in.s.Context(), out, e1, e2, nullptr);
        step->Prepare();
        step->Compute();
        step->AfterCompute();
        EXPECT_FALSE(out->Has(PlanFlag::known));
        EXPECT_FALSE(out->Has(PlanFlag::symbolic_done));
        EXPECT_EQ(out->GetSymPoint().GetX().ToLinearText(), before);
        EXPECT_TRUE(in.s.Manager().GetKnownRelations().Empty());
    }
}

// A circle at two conditions (a distance from a point, a tangent line, a
// touching circle) with a free radius, or with a radius edge (at two
// conditions or at one): the exact centre and radius where the twin draws
// them, in either order.
TEST(DistanceStepsTest, CircleStepsAgreeWithTheirTwins)
{
    const unsigned seed = TestSeed(790580u);
    std::printf("circle steps seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-8.0, 8.0), size(0.5, 3.0), turn(0.0, 6.283185307179586);
    int compared = 0;
    for (int trial = 0; trial < 60; ++trial) {
        for (int kinds = 0; kinds < 6; ++kinds) {
            for (bool swapped : {false, true}) {
                StepInputs in;
                const s_vector m(coord(rng), coord(rng));
                const double r0 = size(rng);
                SymGPoint* centre = in.Point(m);
                SymGPoint* rim = in.Point(s_vector::Sum(m, s_vector(r0, 0.0)));
                auto* out = new SymGCircle(in.s.Context(), centre, rim);
                ASSERT_TRUE(in.s.engine.AddObject(out));
                out->SetShapeFlag(ShapeFlag::fixed_radius, false);
                auto condition = [&](int kind, s_vector& gradient) -> gobject* {
                    const double a = turn(rng);
                    const s_vector u(std::cos(a), std::sin(a));
                    if (kind == 0) {
                        // A point outside at a distance from the rim.
                        const double gap = size(rng);
                        const s_vector q = s_vector::Sum(m, s_vector((r0 + gap) * u.x.value, (r0 + gap) * u.y.value));
                        gradient = u;
                        return in.Distance(in.Point(q), out, gap);
                    }
                    if (kind == 1) {
                        // A tangent line on the far side of u.
                        const double c = -(m.x.value * u.x.value + m.y.value * u.y.value) - r0;
                        gradient = u;
                        return in.Placed(new SymTangency(out, in.Line(a, c)));
                    }
                    // A circle touching from outside.
                    const double r = size(rng);
                    const s_vector q = s_vector::Sum(m, s_vector((r0 + r) * u.x.value, (r0 + r) * u.y.value));
                    gradient = u;
                    return in.Placed(new SymTangency(out, in.Circle(q, r)));
                };
                s_vector g1, g2;
                gobject* e1 = condition(kinds % 3, g1);
                gobject* e2 = condition(kinds / 2 % 3, g2);
                const double cross = g1.x.value * g2.y.value - g1.y.value * g2.x.value;
                if (cross * cross < 0.2)
                    continue;
                if (swapped)
                    std::swap(e1, e2);
                out->SetFlag(PlanFlag::known, false);
                // In turn: the free radius; the radius given by an edge, with
                // both conditions and with the first only.
                const int variant = trial % 3;
                gobject* radius = variant == 0 ? nullptr : in.Placed(new gradius(out, SCReal(r0)));
                std::unique_ptr<construction> step;
                if (variant == 0)
                    step = std::make_unique<SymConstructCDDFreeRadius>(in.s.Context(), out, e1, e2);
                else if (variant == 1)
                    step = std::make_unique<SymConstructCDDRadius>(in.s.Context(), out, e1, e2, radius);
                else
                    step = std::make_unique<SymConstructCDRadius>(in.s.Context(), out, e1, radius);
                step->Prepare();
                ASSERT_TRUE(step->InputsKnown());
                step->Compute();
                const std::string what = "variant " + std::to_string(variant) + " kinds " + std::to_string(kinds) +
                                         (swapped ? " swapped" : "");
                ASSERT_TRUE(out->Has(PlanFlag::known)) << what;
                EXPECT_TRUE(out->Has(PlanFlag::symbolic_done)) << what;
                const s_circle twin = out->as_circle();
                const s_vector exact = out->GetSymPoint().ToNumericVector();
                EXPECT_TRUE(Near(exact.x.value, twin.center.x.value) && Near(exact.y.value, twin.center.y.value))
                    << what << ": exact (" << exact.x.value << ", " << exact.y.value << ") twin ("
                    << twin.center.x.value << ", " << twin.center.y.value << ")";
                EXPECT_TRUE(Near(out->GetSymRadius().GetValue().value, twin.radius.value)) << what;
                EXPECT_NEAR(twin.radius.value, r0, 1e-7) << what;
                if (variant < 2)
                    EXPECT_NEAR(twin.center.x.value, m.x.value, 1e-7) << what;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 200);
}

// The one-condition step draws its output at the exact point only over an
// object solved in this pass: over a stale exact value (here a circle whose
// exact radius is not its drawn one) the twin's placement stays.
TEST(DistanceStepsTest, OneConditionStepKeepsTheTwinsPlacementOverAStaleValue)
{
    for (bool solved : {true, false}) {
        StepInputs in;
        SymGCircle* circle = in.Circle(s_vector(0.0, 0.0), 2.0);
        circle->SetFlag(PlanFlag::symbolic_done, solved);
        // Drawn with radius 2; the exact radius says 2 only when solved.
        if (!solved)
            circle->SetSize(Int(3), 1);
        SymGPoint* out = in.Output(s_vector(0.0, 2.0));
        gobject* e = in.Incidence(out, circle);
        out->SetFlag(PlanFlag::known, false);
        SymConstructCD step(in.s.Context(), out, e);
        step.Prepare();
        step.Compute();
        ASSERT_TRUE(out->Has(PlanFlag::known));
        EXPECT_NEAR(out->as_point().y.value, 2.0, 1e-12) << solved;
        EXPECT_NEAR(out->GetSymPoint().ToNumericVector().y.value, solved ? 2.0 : 3.0, 1e-12) << solved;
    }
}

// A circle of free size placed at one condition (through a point, or
// touching a line) with a fresh angle and a fresh radius: the distance the
// condition asks for is in that fresh radius, so the condition holds
// whatever the variables, not only at the drawn values.
TEST(DistanceStepsTest, FreeSizedCircleAtOneConditionHoldsItInItsFreshRadius)
{
    for (int kind = 0; kind < 2; ++kind) {
        StepInputs in;
        const s_vector m(1.0, 2.0);
        const double r0 = 3.0, a = 0.7;
        auto* out = new SymGCircle(in.s.Context(), in.Point(m), in.Point(s_vector::Sum(m, s_vector(r0, 0.0))));
        ASSERT_TRUE(in.s.engine.AddObject(out));
        out->SetShapeFlag(ShapeFlag::fixed_radius, false);
        const s_vector u(std::cos(a), std::sin(a));
        const s_vector foot = s_vector::Sum(m, s_vector(r0 * u.x.value, r0 * u.y.value));
        SymGPoint* q = kind == 0 ? in.Point(foot) : nullptr;
        SymGLine* l = kind == 1 ? in.Line(a, -(foot.x.value * u.x.value + foot.y.value * u.y.value)) : nullptr;
        gobject* e = kind == 0 ? in.Incidence(q, out) : in.Placed(new SymTangency(out, l));
        out->SetFlag(PlanFlag::known, false);
        SymConstructCD step(in.s.Context(), out, e);
        step.Prepare();
        step.Compute();
        ASSERT_TRUE(out->Has(PlanFlag::symbolic_done)) << kind;
        const SymVector c = out->GetSymPoint();
        const SymScalar rho = out->GetSymRadius();
        SymScalar residual;
        if (kind == 0) {
            const SymVector d = SymVector::Difference(c, q->GetSymPoint());
            residual = SymSubtract(SymVector::Dot(d, d), SymMultiply(rho, rho));
        } else {
            const SymLine line = l->GetSymLine();
            const SymScalar h = SymAdd(SymVector::Dot(line.GetNormal(), c), line.GetOffset());
            residual = SymSubtract(SymMultiply(h, h), SymMultiply(SymMultiply(rho, rho), line.GetNormal().GetLengthSquared()));
        }
        std::map<std::u16string, double> values;
        CollectValues(residual, values);
        EXPECT_NEAR(ValueAt(residual, values), 0.0, 1e-9) << kind;
        // Each variable moved by its own amount.
        double by = 1.0;
        for (auto& [name, v] : values)
            v = v * (by += 0.03) + 0.01;
        EXPECT_NEAR(ValueAt(residual, values), 0.0, 1e-9) << kind;
    }
}
