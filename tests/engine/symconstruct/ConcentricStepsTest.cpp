// The steps that place a circle about another object's centre (with a free
// radius, a radius edge or a distance condition), a circle with a free
// centre and a radius edge, a point at given coordinates and a circle from
// its equation: worked values, and the exact circle where the numeric twin
// draws it on random inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "TestSeed.h"
#include "StepInputsSupport.h"
#include "SymbolicTestSupport.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/Edges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// An unplaced output circle drawn about m with radius r, its size free.
SymGCircle* OutputCircle(StepInputs& in, const s_vector& m, double r)
{
    auto* out = new SymGCircle(in.s.Context(), in.Point(m), in.Point(s_vector::Sum(m, s_vector(r, 0.0))));
    EXPECT_TRUE(in.s.engine.AddObject(out));
    out->SetShapeFlag(ShapeFlag::fixed_radius, false);
    out->SetFlag(PlanFlag::known, false);
    out->SetFlag(PlanFlag::symbolic_done, false);
    return out;
}

// The output solved, its exact circle the one the twin drew.
void ExpectCircleAsDrawn(SymGCircle* out, const std::string& what)
{
    ASSERT_TRUE(out->Has(PlanFlag::known)) << what;
    EXPECT_TRUE(out->Has(PlanFlag::symbolic_done)) << what;
    const s_circle twin = out->as_circle();
    const s_vector exact = out->GetSymPoint().ToNumericVector();
    EXPECT_TRUE(Near(exact.x.value, twin.center.x.value) && Near(exact.y.value, twin.center.y.value))
        << what << ": exact (" << exact.x.value << ", " << exact.y.value << ") twin (" << twin.center.x.value
        << ", " << twin.center.y.value << ")";
    EXPECT_TRUE(Near(out->GetSymRadius().GetValue().value, twin.radius.value))
        << what << ": exact radius " << out->GetSymRadius().GetValue().value << " twin " << twin.radius.value;
}

bool Mentions(const SymScalar& e, const SymScalar& variable)
{
    SymScalarList list;
    e.CollectVariablesDeep(list, false);
    for (int i = 0; i < list.GetCount(); ++i)
        if (NameOf(*list.ItemAt(i)) == NameOf(variable))
            return true;
    return false;
}

template <class Step, class... Args>
void RunStep(Args... args)
{
    Step step(args...);
    step.Prepare();
    ASSERT_TRUE(step.InputsKnown());
    step.Compute();
}

}  // namespace

// Worked values: the radius by each case of the condition.
TEST(ConcentricStepsTest, RadiusByTheCaseOfTheCondition)
{
    struct Row {
        const char* what;
        int kind;  // 0 tangent line, 1 line through an incidence, 2 circle around, 3 circle apart
        double lineOffset;
        double expected;
    };
    const Row rows[] = {
        // K at (1, 2): the line y = -1 lies 3 below, y = 5 lies 3 above.
        {"tangent line below", 0, 1.0, 3.0},
        {"tangent line above", 0, -5.0, 3.0},
        {"line by incidence", 1, -5.0, 3.0},
        // K 3 from the centre of a circle of radius 10, 2 inside its rim:
        // X = 10 - 2 = 8 < 10 and H = 3 < 10, so H + X.
        {"inside a larger circle", 2, 0.0, 11.0},
        // K 5 from a unit circle, 1 apart from its rim: X = 2, k = 1.
        {"apart from a circle", 3, 0.0, 3.0},
    };
    for (const Row& row : rows) {
        StepInputs in;
        SymGPoint* k = in.Point(row.kind == 2 ? s_vector(3.0, 0.0) : s_vector(1.0, 2.0));
        SymGCircle* out = nullptr;
        gobject* e = nullptr;
        if (row.kind < 2) {
            SymGLine* line = in.Line(1.5707963267948966, row.lineOffset);
            out = OutputCircle(in, s_vector(1.0, 2.0), 3.0);
            e = row.kind == 0 ? in.Placed(new SymTangency(out, line)) : in.Incidence(out, line);
        } else if (row.kind == 2) {
            SymGCircle* b = in.Circle(s_vector(0.0, 0.0), 10.0);
            out = OutputCircle(in, s_vector(3.0, 0.0), 5.0);
            e = in.Distance(b, out, 2.0);
        } else {
            SymGCircle* b = in.Circle(s_vector(6.0, 2.0), 1.0);
            out = OutputCircle(in, s_vector(1.0, 2.0), 3.0);
            e = in.Distance(b, out, 1.0);
        }
        gobject* c = in.Placed(new gconcentric(k, out));
        SymConstructCConcentricD step(in.s.Context(), out, c, e);
        step.Prepare();
        step.Compute();
        ASSERT_TRUE(out->Has(PlanFlag::symbolic_done)) << row.what;
        EXPECT_NEAR(out->GetSymRadius().GetValue().value, row.expected, 1e-12) << row.what;
        EXPECT_TRUE(out->GetSymPoint().GetX().Equals(k->GetSymPoint().GetX())) << row.what;
        EXPECT_TRUE(out->GetSymPoint().GetY().Equals(k->GetSymPoint().GetY())) << row.what;
        if (row.kind != 1) {
            EXPECT_NEAR(out->as_circle().radius.value, row.expected, 1e-12) << row.what;
        }
    }
}

// A partner that is neither circle nor point: the step retracts and the
// output keeps no value and no flag.
TEST(ConcentricStepsTest, PartnerThatIsNotRoundRetracts)
{
    StepInputs in;
    SymGLine* k = in.Line(0.3, 1.0);
    SymGPoint* b = in.Point(s_vector(4.0, 4.0));
    SymGCircle* out = OutputCircle(in, s_vector(0.0, 0.0), 2.0);
    const std::u16string before = out->GetSymRadius().ToLinearText();
    gobject* c = in.Placed(new gconcentric(k, out));
    SymConstructCConcentricD step(in.s.Context(), out, c, in.Distance(b, out, 1.0));
    step.Prepare();
    step.Compute();
    EXPECT_FALSE(out->Has(PlanFlag::known));
    EXPECT_FALSE(out->Has(PlanFlag::symbolic_done));
    EXPECT_EQ(out->GetSymRadius().ToLinearText(), before);
}

// Random partners and conditions of every case: the exact circle is where
// the twin draws it; a known distance of the partner from the line is used
// as it is.
TEST(ConcentricStepsTest, DistanceConditionAgreesWithTheTwin)
{
    const unsigned seed = TestSeed(712151u);
    std::printf("concentric with a distance seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-8.0, 8.0), size(0.5, 3.0), unit(0.1, 0.9),
        turn(0.0, 6.283185307179586);
    enum Case {
        PointApart,
        PointOn,
        CircleApart,
        CircleAround,
        CircleInside,
        CircleTouching,
        LineApart,
        LineTouching,
        LineKnown,
        Cases
    };
    int compared[Cases] = {};
    for (int trial = 0; trial < 40; ++trial) {
        for (int c = 0; c < Cases; ++c) {
            StepInputs in;
            const s_vector m(coord(rng), coord(rng));
            const double r0 = size(rng), a = turn(rng);
            const s_vector u(std::cos(a), std::sin(a));
            auto at = [&](double d) { return s_vector::Sum(m, s_vector(d * u.x.value, d * u.y.value)); };
            gobject* k = trial % 2 ? static_cast<gobject*>(in.Point(m)) : in.Circle(m, size(rng));
            SymGCircle* out = OutputCircle(in, m, r0);
            gobject* e = nullptr;
            SymScalar known;
            SymGPoint* onCircle = nullptr;
            switch (c) {
            case PointApart: {
                const double gap = size(rng);
                e = in.Distance(in.Point(at(r0 + gap)), out, gap);
                break;
            }
            case PointOn: {
                onCircle = in.Point(at(r0));
                e = in.Incidence(onCircle, out);
                break;
            }
            case CircleApart: {
                const double rb = size(rng), gap = size(rng);
                e = in.Distance(in.Circle(at(r0 + rb + gap), rb), out, gap);
                break;
            }
            case CircleAround: {
                // The partner's centre inside a larger circle: H + X.
                const double h = size(rng), rb = h + r0 + size(rng);
                e = in.Distance(in.Circle(at(h), rb), out, rb - r0 - h);
                break;
            }
            case CircleInside: {
                // A small circle inside the output, off its centre.
                const double rb = 0.2 * r0, h = rb + unit(rng) * (r0 - 2.0 * rb);
                e = in.Distance(in.Circle(at(h), rb), out, r0 - h - rb);
                break;
            }
            case CircleTouching: {
                const double rb = size(rng);
                e = in.Placed(new SymTangency(in.Circle(at(r0 + rb), rb), out));
                break;
            }
            default: {
                // A line with normal u at r0 (+ gap) from m, either side.
                const double gap = c == LineTouching ? 0.0 : size(rng);
                const double side = trial % 4 < 2 ? 1.0 : -1.0;
                const double offset = -(m.x.value * u.x.value + m.y.value * u.y.value) + side * (r0 + gap);
                SymGLine* line = in.Line(a, offset);
                e = c == LineTouching ? in.Placed(new SymTangency(out, line)) : in.Distance(line, out, gap);
                if (c == LineKnown) {
                    known = in.Value(side * (r0 + gap));
                    in.s.Manager().AddKnownRelation(new SymDistance(k, line, known, SCReal(side * (r0 + gap)), true));
                }
                break;
            }
            }
            gobject* conc = in.Placed(new gconcentric(k, out));
            SymConstructCConcentricD step(in.s.Context(), out, conc, e);
            step.Prepare();
            ASSERT_TRUE(step.InputsKnown());
            step.Compute();
            const std::string what = "case " + std::to_string(c) + " trial " + std::to_string(trial);
            ExpectCircleAsDrawn(out, what);
            if (c != CircleAround && c != CircleInside) {
                EXPECT_NEAR(out->as_circle().radius.value, r0, 1e-7) << what;
            }
            if (onCircle != nullptr) {
                // The direction from the centre to the point is recorded.
                SymScalar angle;
                ASSERT_TRUE(in.s.Manager().GetKnownDirection(k, onCircle, angle)) << what;
                EXPECT_NEAR(std::cos(angle.GetValue().value), u.x.value, 1e-9) << what;
                EXPECT_NEAR(std::sin(angle.GetValue().value), u.y.value, 1e-9) << what;
            }
            if (onCircle != nullptr) {
                // The direction from the centre to the point is recorded.
                SymScalar angle;
                ASSERT_TRUE(in.s.Manager().GetKnownDirection(k, onCircle, angle)) << what;
                EXPECT_NEAR(std::cos(angle.GetValue().value), u.x.value, 1e-9) << what;
                EXPECT_NEAR(std::sin(angle.GetValue().value), u.y.value, 1e-9) << what;
            }
            if (c == LineKnown) {
                EXPECT_TRUE(Mentions(out->GetSymRadius(), known)) << what;
            }
            ++compared[c];
        }
    }
    for (int c = 0; c < Cases; ++c)
        EXPECT_EQ(compared[c], 40) << "case " << c;
}

// About a partner with a free radius, a given size, a radius edge; a free
// centre with a radius edge: the partner's exact centre and the edge's
// exact radius, as drawn.
TEST(ConcentricStepsTest, ConcentricAndRadiusSteps)
{
    const unsigned seed = TestSeed(713149u);
    std::printf("concentric and radius steps seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-8.0, 8.0), size(0.5, 3.0);
    for (int trial = 0; trial < 20; ++trial) {
        for (int variant = 0; variant < 4; ++variant) {
            StepInputs in;
            const s_vector m(coord(rng), coord(rng));
            const double r0 = size(rng), given = size(rng);
            SymGCircle* k = in.Circle(m, size(rng));
            SymGCircle* out = OutputCircle(in, s_vector(coord(rng), coord(rng)), r0);
            const SymScalar value = in.Value(given);
            gobject* radius = in.Placed(new SymRadius(out, value, SCReal(given)));
            gobject* conc = in.Placed(new gconcentric(k, out));
            const std::string what = "variant " + std::to_string(variant) + " trial " + std::to_string(trial);
            if (variant == 0) {
                RunStep<SymConstructCConcentric>(in.s.Context(), static_cast<gobject*>(out), conc);
            } else if (variant == 1) {
                // A size taken as given keeps its exact radius.
                out->SetShapeFlag(ShapeFlag::fixed_radius, true);
                out->SetSize(value, 1);
                out->SetRadiusKeepingPrevious(SCReal(given));
                RunStep<SymConstructCConcentric>(in.s.Context(), static_cast<gobject*>(out), conc);
            } else if (variant == 2) {
                RunStep<SymConstructCConcentricRadius>(in.s.Context(), static_cast<gobject*>(out), conc, radius);
            } else {
                RunStep<SymConstructCRadius>(in.s.Context(), static_cast<gobject*>(out), radius);
            }
            ExpectCircleAsDrawn(out, what);
            if (variant < 3) {
                EXPECT_TRUE(out->GetSymPoint().GetX().Equals(k->GetSymPoint().GetX())) << what;
                EXPECT_TRUE(out->GetSymPoint().GetY().Equals(k->GetSymPoint().GetY())) << what;
            }
            if (variant == 0) {
                // A fresh radius at the drawn value.
                EXPECT_FALSE(Mentions(out->GetSymRadius(), value)) << what;
                EXPECT_NEAR(out->GetSymRadius().GetValue().value, r0, 1e-12) << what;
            } else {
                EXPECT_TRUE(out->GetSymRadius().Equals(value)) << what;
            }
        }
    }
}

// A radius edge without a finite number: nothing is placed or solved.
TEST(ConcentricStepsTest, RadiusWithoutFiniteValueRetracts)
{
    for (bool concentric : {true, false}) {
        StepInputs in;
        SymGCircle* k = in.Circle(s_vector(1.0, 1.0), 2.0);
        SymGCircle* out = OutputCircle(in, s_vector(0.0, 0.0), 1.0);
        const SymScalar bad = SymDivide(Int(1), Int(0));
        gobject* radius = in.Placed(new SymRadius(out, bad, SCReal(1.0)));
        gobject* conc = in.Placed(new gconcentric(k, out));
        if (concentric)
            RunStep<SymConstructCConcentricRadius>(in.s.Context(), static_cast<gobject*>(out), conc, radius);
        else
            RunStep<SymConstructCRadius>(in.s.Context(), static_cast<gobject*>(out), radius);
        EXPECT_FALSE(out->Has(PlanFlag::known)) << concentric;
        EXPECT_FALSE(out->Has(PlanFlag::symbolic_done)) << concentric;
    }
}

// Coordinates and circle equations: their exact values, exact or numeric
// edges alike; coordinates that are not finite leave the point unsolved.
TEST(ConcentricStepsTest, CoordinatesAndEquations)
{
    StepInputs in;
    const SymScalar x = in.Value(2.5), y = in.Value(-1.0), r = in.Value(4.0);
    SymGPoint* p = in.Output(s_vector(0.0, 0.0));
    auto* exact = new SymCoordinates(p, SymVector(x, y));
    in.Placed(exact);
    RunStep<SymConstructCCoordinates>(in.s.Context(), static_cast<gpoint*>(p), static_cast<gcoordinates*>(exact));
    ASSERT_TRUE(p->Has(PlanFlag::symbolic_done));
    EXPECT_TRUE(p->GetSymPoint().GetX().Equals(x));
    EXPECT_TRUE(p->GetSymPoint().GetY().Equals(y));
    EXPECT_DOUBLE_EQ(p->as_point().x.value, 2.5);

    SymGPoint* q = in.Output(s_vector(0.0, 0.0));
    auto* numeric = new gcoordinates(q, s_vector(3.0, 7.0));
    in.Placed(numeric);
    RunStep<SymConstructCCoordinates>(in.s.Context(), static_cast<gpoint*>(q), numeric);
    ASSERT_TRUE(q->Has(PlanFlag::symbolic_done));
    EXPECT_DOUBLE_EQ(q->GetSymPoint().ToNumericVector().y.value, 7.0);

    SymGPoint* nowhere = in.Output(s_vector(0.0, 0.0));
    auto* infinite = new gcoordinates(nowhere, s_vector(SCReal(std::nan("")), 7.0));
    in.Placed(infinite);
    RunStep<SymConstructCCoordinates>(in.s.Context(), static_cast<gpoint*>(nowhere), infinite);
    EXPECT_FALSE(nowhere->Has(PlanFlag::symbolic_done));

    SymGCircle* out = OutputCircle(in, s_vector(0.0, 0.0), 1.0);
    const SymCircle circle = SymCircle::ConstructCenterRadius(SymPoint(x, y), r);
    auto* equation = new SymCircleEquation(out, circle, Int(0));
    in.Placed(equation);
    RunStep<SymConstructCEquation>(in.s.Context(), static_cast<gbasic_circle*>(out),
                               static_cast<gcircle_equation*>(equation));
    ExpectCircleAsDrawn(out, "equation");
    EXPECT_TRUE(out->GetSymRadius().Equals(r));
    EXPECT_TRUE(out->GetSymPoint().GetX().Equals(x));
}
