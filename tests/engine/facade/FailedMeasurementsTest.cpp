// Measurements that have no value: a computation cancelled half way, and
// arms whose ends coincide, answer indeterminate, exact and numeric alike,
// never a number the user could take for the result; the zeros a figure
// really has stay 0.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "FacadeTestSupport.h"
#include "symbolic/core/AlgebraCancel.h"

namespace {

bool Indeterminate(const SymScalar& s) { return !s.IsNull() && s.GetValue().IsIndeterminate(); }

// Every computation of the calling thread is cancelled while one lives.
class CancelledScope {
public:
    CancelledScope() { AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new Always)); }
    ~CancelledScope() { AlgebraCancel::ClearCurrent(); }

private:
    struct Always : AlgebraCancel {
        bool IsCancelled() override { return true; }
    };
};

// A free triangle A (0, 0), B (4, 0), C (1, 3) with sides AB and AC, its
// polygon, and the circle about A through C.
struct Triangle {
    Triangle()
    {
        A = f.AddPoint(0.0, 0.0), B = f.AddPoint(4.0, 0.0), C = f.AddPoint(1.0, 3.0);
        AB = f.AddSegment(A, B), AC = f.AddSegment(A, C);
        circle = f.AddCircle(A, C);
        bool ok = false;
        polygon = f.AddPolygon({A, B, C}, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(f.ResolveConstraints(), 0);
    }
    FigureEngine f;
    SCGObject A, B, C, AB, AC, circle, polygon;
};

TEST(FailedMeasurements, ACancelledComputationAnswersIndeterminateAndTheNextOneTheValue)
{
    Triangle t;
    FigureEngine& f = t.f;
    struct Case {
        const char* what;
        std::function<SymScalar()> measure;
        double value;
    };
    const Case cases[] = {
        {"distance", [&] { return f.MeasureDistance(t.A, t.B); }, 4.0},
        {"distance from a line", [&] { return f.MeasureDistance(t.C, t.AB); }, 3.0},
        {"angle", [&] { return f.MeasureAngle(t.AB, t.AC); }, std::atan2(3.0, 1.0)},
        {"direction", [&] { return f.MeasureDirection(t.AC); }, std::atan2(3.0, 1.0)},
        {"slope", [&] { return f.MeasureSlope(t.AC); }, 3.0},
        {"radius", [&] { return f.MeasureRadius(t.circle); }, std::sqrt(10.0)},
        {"circumference", [&] { return f.MeasurePerimeter(t.circle); }, 2 * M_PI * std::sqrt(10.0)},
        {"perimeter", [&] { return f.MeasurePerimeter(t.polygon); }, 4.0 + std::sqrt(10.0) + std::sqrt(18.0)},
        {"area", [&] { return f.MeasureArea(t.polygon); }, 6.0},
        {"disc", [&] { return f.MeasureArea(t.circle); }, 10.0 * M_PI},
    };
    for (const Case& c : cases) {
        SymScalar cancelled;
        {
            CancelledScope scope;
            cancelled = c.measure();
        }
        EXPECT_TRUE(Indeterminate(cancelled)) << c.what << ": " << Utf8(cancelled.ToLinearText());
        const SymScalar again = c.measure();
        EXPECT_NEAR(again.GetValue().value, c.value, 1e-9) << c.what;
        EXPECT_FALSE(again.GetValue().IsIndeterminate()) << c.what;
    }

    // Pairs come out whole or not at all: coordinates answer false with
    // both undefined, equations leave what they were given.
    const SymScalar mark = SymScalar::ConstructInt(7);
    SymScalar x = mark, y = mark, equation = mark;
    {
        CancelledScope scope;
        EXPECT_FALSE(f.MeasureCoordinates(t.C, x, y));
        EXPECT_TRUE(Indeterminate(x) && Indeterminate(y));
        x = y = mark;
        EXPECT_FALSE(f.ParametricCurveEquations(t.circle, x, y, true));
        EXPECT_FALSE(f.ImplicitCurveEquation(t.circle, equation, false, true));
    }
    EXPECT_TRUE(x.Equals(mark) && y.Equals(mark) && equation.Equals(mark));
    ASSERT_TRUE(f.MeasureCoordinates(t.C, x, y));
    EXPECT_NEAR(x.GetValue().value, 1.0, 1e-12);
    EXPECT_NEAR(y.GetValue().value, 3.0, 1e-12);
}

// Arms whose ends coincide have no direction: every angle, direction, slope
// and distance from their line is undefined, exactly and numerically,
// whether the figure is free or pinned by exact coordinates. A short arm
// still points somewhere, far from the origin too.
TEST(FailedMeasurements, ArmsWhoseEndsCoincideHaveNoDirectionAndShortOnesDo)
{
    struct Shape {
        const char* what;
        double ax, ay, bx, by;
        bool directed;
    };
    const Shape shapes[] = {
        {"coincident ends", 1.0, 1.0, 1.0, 1.0, false},
        {"coincident ends far out", 3e6, -2e6, 3e6, -2e6, false},
        {"a short arm", 1.0, 1.0, 1.0 + 1e-7, 1.0, true},
        {"a short arm far out", 3e6, -2e6, 3e6 + 1e-3, -2e6, true},
    };
    for (const bool pinned : {false, true})
        for (const Shape& s : shapes) {
            SCOPED_TRACE(std::string(s.what) + (pinned ? ", pinned" : ", free"));
            FigureEngine f;
            const SCGObject A = f.AddPoint(s.ax, s.ay), B = f.AddPoint(s.bx, s.by);
            const SCGObject C = f.AddPoint(s.ax + 3.0, s.ay + 4.0);
            if (pinned) {
                bool ok = false;
                for (const auto& [p, x, y] : {std::tuple{A, s.ax, s.ay}, {B, s.bx, s.by}, {C, s.ax + 3.0, s.ay + 4.0}}) {
                    f.AddCoordinates(p, Num(x), Num(y), ok);
                    ASSERT_TRUE(ok);
                }
            }
            const SCGObject AB = f.AddSegment(A, B), AC = f.AddSegment(A, C), vAB = f.AddVector(A, B);
            ASSERT_EQ(f.ResolveConstraints(), 0);
            const SymScalar exact[] = {f.MeasureAngle(AB, AC), f.MeasureAngle(AC, vAB, 1, -1, true),
                                       f.MeasureDirection(AB), f.MeasureDirection(vAB, true), f.MeasureSlope(AB),
                                       f.MeasureDistance(C, AB)};
            const SCReal numeric[] = {f.MeasureAngleValue(AB, AC), f.MeasureDirectionValue(vAB, true),
                                      f.MeasureDistanceValue(C, AB)};
            // A free figure's angles, directions and slopes keep their
            // formula in its placement, which the next drag gives a value;
            // the distance from a line that is no line has none.
            for (std::size_t i = 0; i < std::size(exact); ++i) {
                const SymScalar& e = exact[i];
                const bool formula = !pinned && i + 1 < std::size(exact);
                if (s.directed || !formula) {
                    EXPECT_EQ(Indeterminate(e), !s.directed) << Utf8(e.ToLinearText());
                } else {
                    OrderedSymScalarSet variables;
                    e.CollectVariables(variables);
                    EXPECT_FALSE(variables.IsEmpty()) << Utf8(e.ToLinearText());
                }
            }
            for (const SCReal& n : numeric)
                EXPECT_EQ(n.IsIndeterminate(), !s.directed) << n.value;
            if (!s.directed)
                continue;
            // The short arm runs along x: its own numbers.
            EXPECT_NEAR(f.MeasureDirection(AB).GetValue().value, 0.0, 1e-6);
            EXPECT_NEAR(f.MeasureAngleValue(AB, AC).value, std::atan2(4.0, 3.0), 1e-6);
            EXPECT_NEAR(f.MeasureDistance(C, AB).GetValue().value, 4.0, 1e-6);
        }
}

// The zeros of degenerate figures are values: coincident points lie 0 apart,
// collinear corners enclose no area, collinear arms meet at 0 and a point on
// a line lies 0 from it.
TEST(FailedMeasurements, TheZerosADegenerateFigureHasStayZero)
{
    for (const bool pinned : {false, true}) {
        SCOPED_TRACE(pinned ? "pinned" : "free");
        FigureEngine f;
        const double at[][2] = {{1.0, 1.0}, {1.0, 1.0}, {3.0, 2.0}, {5.0, 3.0}};
        SCGObject P[4];
        bool ok = false;
        for (int i = 0; i < 4; ++i) {
            P[i] = f.AddPoint(at[i][0], at[i][1]);
            if (pinned)
                f.AddCoordinates(P[i], Num(at[i][0]), Num(at[i][1]), ok);
        }
        const SCGObject AC = f.AddSegment(P[0], P[2]), CD = f.AddSegment(P[2], P[3]);
        const SCGObject flat = f.AddPolygon({P[0], P[2], P[3]}, ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        const SymScalar zeros[] = {f.MeasureDistance(P[0], P[1]), f.MeasureArea(flat), f.MeasureAngle(AC, CD),
                                   f.MeasureDistance(P[3], AC)};
        for (const SymScalar& z : zeros) {
            EXPECT_FALSE(z.GetValue().IsIndeterminate()) << Utf8(z.ToLinearText());
            EXPECT_NEAR(z.GetValue().value, 0.0, 1e-12) << Utf8(z.ToLinearText());
        }
        EXPECT_EQ(f.MeasureDistanceValue(P[0], P[1]).value, 0.0);
        EXPECT_NEAR(f.MeasureAngleValue(AC, CD).value, 0.0, 1e-12);
        EXPECT_FALSE(f.MeasureAngleValue(AC, CD).IsIndeterminate());
    }
}

}  // namespace
