// A conic from its equation and a focus of a conic: the exact conic keeps
// the drawn conic's first-axis direction, and the exact focus is the one the
// numeric step picked.
#include <gtest/gtest.h>

#include <cmath>

#include "SymbolicTestSupport.h"
#include "engine/graph/ConicEquationEdge.h"
#include "engine/graph/Edges.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

s_ellipse Central(double cx, double cy, double angle, double a, double b, int type)
{
    const s_point m(cx, cy);
    const s_vector e1(std::cos(angle), std::sin(angle)), e2(-std::sin(angle), std::cos(angle));
    return s_ellipse::ConstructFromAxes(m, s_point(m + SCReal(a) * e1), s_point(m + SCReal(b) * e2), type);
}

s_vector FirstAxis(const s_ellipse& e)
{
    s_vector first, second;
    e.GetAxisVectors(first, second);
    return first;
}

struct ConicEquationStepsTest : ::testing::Test {
    SymGPoint* Point(double x, double y)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(x), Real(y)));
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    SymGCentralConic* Conic(const s_ellipse& drawn)
    {
        auto* k = new SymGCentralConic(s.Context(), Point(-1, 0), Point(1, 0), Point(0, 1), 0);
        EXPECT_TRUE(s.engine.AddObject(k));
        k->SetEllipse(drawn);
        return k;
    }
    // c1 x^2 + c2 y^2 + 2 c3 xy + 2 c4 x + 2 c5 y + c6 with c6 a user value.
    SymEllipse Equation(double c1, double c2, double c4, double c5, double c6)
    {
        return SymEllipse::ConstructCoefficients(s.Context(), Real(c1), Real(c2), Int(0), Real(c4), Real(c5),
                                                 s.UserValue(c6));
    }
    SymbolicEngine s;
};

}  // namespace

// x^2/4 + y^2 = 1 drawn with its first axis along +x or -x, and the shifted
// ellipse about (1, 2): the stored exact conic points the drawn way.
TEST_F(ConicEquationStepsTest, ConicEquationKeepsTheDrawnFirstAxis)
{
    struct Row {
        const char* what;
        double c1, c2, c4, c5, c6;
        double cx, cy, angle;
    } rows[] = {
        {"along +x", 1, 4, 0, 0, -4, 0, 0, 0.0},
        {"along -x", 1, 4, 0, 0, -4, 0, 0, M_PI},
        {"shifted, along -x", 1, 4, -1, -8, 13, 1, 2, M_PI},
        {"shifted, along +x", 1, 4, -1, -8, 13, 1, 2, 0.0},
    };
    for (const Row& r : rows) {
        const s_ellipse drawn = Central(r.cx, r.cy, r.angle, 2.0, 1.0, 0);
        SymGCentralConic* k = Conic(drawn);
        k->SetFlag(PlanFlag::symbolic_done, false);
        SCGObject edge(new SymEllipseEquation(k, Equation(r.c1, r.c2, r.c4, r.c5, r.c6), Int(0)));
        SymConstructConicEquation step(s.Context(), k, static_cast<gellipse_equation*>(edge.Get()));
        step.Prepare();
        step.Compute();
        EXPECT_TRUE(k->Has(PlanFlag::symbolic_done)) << r.what;
        EXPECT_TRUE(k->Has(PlanFlag::known)) << r.what;
        s_ellipse exact;
        k->GetSymEllipse().ToNumericEllipse(exact);
        const s_vector u = FirstAxis(drawn), w = FirstAxis(exact);
        EXPECT_GT(s_vector::Dot(u, w).value, 0.0) << r.what;
        EXPECT_NEAR(exact.GetCenter().x.value, r.cx, 1e-12) << r.what;
        EXPECT_NEAR(exact.GetCenter().y.value, r.cy, 1e-12) << r.what;
        // The drawn conic is the exact one.
        EXPECT_GT(s_vector::Dot(u, FirstAxis(k->GetEllipse())).value, 0.0) << r.what;
        EXPECT_NEAR(k->GetEllipse().GetFirstAxisEnd().x.value, exact.GetFirstAxisEnd().x.value, 1e-12) << r.what;
    }
}

// The focus the numeric step picks (by index) is the exact focus stored.
TEST_F(ConicEquationStepsTest, FocusIsTheOneTheTwinPicked)
{
    struct Row {
        const char* what;
        double c1, c2, c4, c5, c6;
        s_ellipse drawn;
    } rows[] = {
        {"ellipse", 1, 4, 0, 0, -4, Central(0, 0, 0.0, 2, 1, 0)},
        {"shifted ellipse", 1, 4, -1, -8, 13, Central(1, 2, 0.0, 2, 1, 0)},
        {"hyperbola", 1, -1, 0, 0, -1, Central(0, 0, 0.0, 1, 1, 1)},
    };
    for (const Row& r : rows)
        for (const int index : {0, 1}) {
            SymGCentralConic* k = Conic(r.drawn);
            k->SetSymEllipse(Equation(r.c1, r.c2, r.c4, r.c5, r.c6));
            SymGPoint* focus = Point(0.3, 0.1);
            focus->SetFlag(PlanFlag::symbolic_done, false);
            SCGObject edge(new gconic_focus(focus, k, index));
            SymConstructCConicFocus step(s.Context(), focus, edge.Get());
            step.Prepare();
            step.Compute();
            EXPECT_TRUE(focus->Has(PlanFlag::symbolic_done)) << r.what << index;
            const s_vector exact = focus->GetSymPoint().ToNumericVector();
            const s_point drawn = focus->as_point();
            EXPECT_NEAR(exact.x.value, drawn.x.value, 1e-9) << r.what << index;
            EXPECT_NEAR(exact.y.value, drawn.y.value, 1e-9) << r.what << index;
        }
}
