// Every curve's implicit equation vanishes on the curve: at 20 points of its
// parametric form, for curves of random coefficients (values of the user's)
// of each kind: graphs, polynomial, rational and trigonometric parametric
// curves, polar graphs, circles, conics, loci and envelopes of lines and of
// circles, polynomial or trigonometric in their parameter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/graph/Edges.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGDraggableCurves.h"
#include "engine/symobjects/SymGFunction.h"
#include "engine/symobjects/SymGLoci.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "numeric/ConicPlacement.h"
#include "symbolic/algebra/EvaluatingMorphers.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The equation as one expression that vanishes on the curve: an
// implicitize(...) node carried out, an equation's two sides subtracted.
SymScalar ZeroForm(SymScalar e)
{
    // This step comes before the next because carrying out the node may itself yield an equation,
    // whose sides are then subtracted below. If the morpher can't eliminate the parameter, the
    // node comes back as Implicitize, passes through the second test untouched and is returned as
    // it is; the test looks for exactly that.
    if (e.GetTypeId() == NodeType::Implicitize)
        e = PerformImplicitizationMorpher(0).Morph(e);
    // For example, Y = X^2 becomes Y - X^2. An expression of any other type is taken to vanish on
    // the curve already.
    if (e.GetTypeId() == NodeType::Equal)
        e = SymSubtract(e->GetFirstOperand(), e->GetSecondOperand());
    return e;
}

double At(const SymScalar& e, double x, double y) { return ValueAt(e, {{u"X", x}, {u"Y", y}}); }

struct CurveImplicitEquationTest : ::testing::Test {
    // Coefficients and sample parameters come from one generator, so a draw added or removed
    // anywhere shifts all the later ones for the same seed.
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    // A value of the user's, away from zero by at least lo.
    SymScalar Value(double lo, double hi) { return s.UserValue(Uniform(lo, hi) * (Uniform(0, 1) < 0.5 ? 1 : -1)); }
    template <class T>
    T* Add(T* o)
    {
        // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void. The
        // pointer is returned even when the engine refuses the object.
        EXPECT_TRUE(s.engine.AddObject(o));
        return o;
    }
    SymGPoint* Point(const SymVector& at)
    {
        auto* p = Add(new SymGPoint(s.Context(), SymPoint(at.GetX(), at.GetY())));
        // No solving plan runs in this test, so the point is marked by hand as known and as having
        // its exact position.
        p->SetFlag(PlanFlag::known, true);
        p->SetFlag(PlanFlag::symbolic_done, true);
        return p;
    }
    // The locus step run over the dependency edge from the traced object.
    void Trace(SymGAbstractLocus* curve)
    {
        // The edge must exist before the step, which is built on it.
        auto* dependency = Add(new gdependency(curve->GetTraced(), curve));
        SymConstructLocus step(s.Context(), curve, dependency);
        step.Prepare();
        step.Compute();
        // The curve's flag, unlike those of the points, has to be set by the step itself.
        EXPECT_TRUE(curve->Has(PlanFlag::symbolic_done));
    }

    // Declared before rng because members are initialised in order of declaration and rng reads
    // it.
    unsigned seed = TestSeed(4417u);
    std::mt19937 rng{seed};
    SymbolicEngine s;
};

// A curve with the parameter range to sample, in the curve's own unit: degrees for a polar graph
// in degrees. The range may be narrower than the curve's.
struct Row {
    std::string what;
    const SymGCurve* curve;
    double start, end;
};

}  // namespace

// Each round builds one row per curve and then checks all its rows. The fixture's engine is shared
// by the three rounds, so objects of earlier rounds stay in it while the rows start afresh.
TEST_F(CurveImplicitEquationTest, VanishesAtPointsOfTheParametricForm)
{
    std::printf("curve implicit equations seed %u\n", seed);
    const SymScalar X = Var(u"X", 0.0), t = Var(u"t", 0.0), theta = Var(u"\u03B8", 0.0);
    for (int round = 0; round < 3; ++round) {
        std::vector<Row> rows;
        // y = a x^3 + b x + c / (1 + x^2) over X.
        const SymScalar a = Value(0.1, 1), b = Value(0.1, 2), c = Value(0.1, 3);
        rows.push_back({"function graph",
                        Add(new SymGFunction(s.Context(),
                                             SymAdd(SymAdd(SymMultiply(a, SymPower(X, Int(3))), SymMultiply(b, X)),
                                                    SymDivide(c, SymAdd(Int(1), SymMultiply(X, X)))),
                                             X)),
                        -2, 2});
        // Polynomial, rational and trigonometric parametric forms.
        const SymScalar p = Value(0.1, 2), q = Value(0.5, 2), r = Value(0.5, 2), w = Value(0.1, 1);
        // Here x = p + q t^2 and y = r t + w t^3. With m = (x - p) / q = t^2, eliminating t gives
        // y^2 = m (r + w m)^2.
        rows.push_back({"cubic parametric curve",
                        Add(new SymGParametricCurve(s.Context(), SymAdd(p, SymMultiply(q, SymMultiply(t, t))),
                                                    SymAdd(SymMultiply(r, t), SymMultiply(w, SymPower(t, Int(3)))), t,
                                                    SCReal(-2), SCReal(2))),
                        -2, 2});
        const SymScalar den = SymAdd(Int(1), SymMultiply(t, t));
        // The rational form of the ellipse (x / q)^2 + ((y - p) / r)^2 = 1. At t = 3, x is -0.8 q;
        // the point (-q, p) is only a limit and isn't reached.
        rows.push_back({"rational parametric curve",
                        Add(new SymGDraggableParametricCurve(
                            s.Context(), SymDivide(SymMultiply(q, SymSubtract(Int(1), SymMultiply(t, t))), den),
                            SymAdd(p, SymDivide(SymMultiply(r, SymMultiply(Int(2), t)), den)), t, SCReal(-3),
                            SCReal(3))),
                        -3, 3});
        // With m = (x - p) / q = cos t, sin 2t = 2 sin t cos t gives (y / r)^2 = 4 m^2 (1 - m^2).
        rows.push_back({"trigonometric parametric curve",
                        Add(new SymGParametricCurve(s.Context(), SymAdd(p, SymMultiply(q, SymCos(t, false))),
                                                    SymMultiply(r, SymSin(SymMultiply(Int(2), t), false)), t,
                                                    SCReal(0), SCReal(2 * kPi))),
                        0, 2 * kPi});
        for (const bool degrees : {false, true}) {
            // A full turn in either unit. The same flag goes to the cosine and to the graph, which
            // must agree on the unit of theta.
            const double end = degrees ? 360.0 : 2 * kPi;
            rows.push_back({degrees ? "polar graph in degrees" : "polar graph",
                            Add(new SymGPolarFunction(s.Context(), SymAdd(q, SymMultiply(w, SymCos(theta, degrees))),
                                                      theta, SCReal(0), SCReal(end), degrees)),
                            0, end});
        }
        // A circle, an ellipse and a hyperbola.
        auto* circle = Add(new SymGCircle(s.Context(), Point(SymVector(p, r)), Point(SymVector(SymAdd(p, q), r))));
        // The second point is |q| away from (p, r), so the circle set here agrees with the two
        // points.
        circle->SetFromCircle(SymCircle::ConstructCenterRadius(SymPoint(p, r), q));
        rows.push_back({"circle", circle, 0, 2 * kPi});
        for (const int kind : {s_ellipse::Ellipse, s_ellipse::Hyperbola}) {
            // The point's height of 1.7 is above both foci, which stay within -1 and 1, so it
            // can't lie on the segment between them, where the ellipse would collapse.
            const s_ellipse drawn = ConicFromFociAndPoint(s_point(-1.0, Uniform(-1, 1)), s_point(1.5, Uniform(-1, 1)),
                                                          s_point(Uniform(-0.5, 0.5), 1.7), kind);
            SCReal k[6];
            drawn.GetCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
            auto* conic = Add(new SymGCentralConic(s.Context(), Point(SymVector(Int(-1), Int(0))),
                                                   Point(SymVector(Int(1), Int(0))), Point(SymVector(Int(0), Int(1))),
                                                   kind));
            // The numeric conic only supplies values: each of the six coefficients becomes a
            // user's value of its own. The three points given to the constructor don't match this
            // conic; its shape comes from SetSymEllipse.
            SymEllipse exact = SymEllipse::ConstructCoefficients(s.Context(), s.UserValue(k[0].value),
                                                                 s.UserValue(k[1].value), s.UserValue(k[2].value),
                                                                 s.UserValue(k[3].value), s.UserValue(k[4].value),
                                                                 s.UserValue(k[5].value));
            exact.SetConicType(kind);
            conic->SetSymEllipse(exact);
            rows.push_back({kind == s_ellipse::Ellipse ? "ellipse" : "hyperbola", conic, 0.1, 2 * kPi - 0.1});
        }
        // A locus and an envelope, computed by their step.
        const SymScalar u = s.UserValue(0.3);
        // The traced point runs along the parabola y = r ((x - p) / q)^2. The same u drives the
        // locus and all the envelopes of the round.
        SymGPoint* traced = Point(SymVector(SymAdd(p, SymMultiply(q, u)), SymMultiply(r, SymMultiply(u, u))));
        auto* locus = Add(new SymGLocus(s.Context(), traced, u, SCReal(-2), SCReal(2)));
        Trace(locus);
        rows.push_back({"locus", locus, -2, 2});
        // The lines have unit normal (cos u, sin u) and distance |q| from the origin, so they are
        // the tangents of the circle x^2 + y^2 = q^2, which is their envelope.
        auto* line = Add(new SymGLine(s.Context(), SymLine::ConstructNormalOffset(SymVector(SymCos(u, false), SymSin(u, false)),
                                                                                  SymNegate(q))));
        line->SetFlag(PlanFlag::known, true);
        line->SetFlag(PlanFlag::symbolic_done, true);
        auto* envelope = Add(new SymGEnvelope(s.Context(), line, u, SCReal(0), SCReal(6)));
        Trace(envelope);
        rows.push_back({"envelope", envelope, 0.1, 6});
        // Circles of radius w + u / 4 about (p + q u, r u).
        auto* family = Add(new SymGCircle(s.Context(), Point(SymVector(Int(0), Int(0))), Point(SymVector(Int(1), Int(0)))));
        // The radius is w^2 + u / 4, at least 0.01 + 0.025 on the range of u. It grows at rate 1/4
        // while the centre moves at sqrt(q^2 + r^2), at least 0.7; circles growing faster than
        // their centre moves would have no real envelope.
        family->SetFromCircle(SymCircle::ConstructCenterRadius(
            SymPoint(SymAdd(p, SymMultiply(q, u)), SymMultiply(r, u)), SymAdd(SymMultiply(w, w), SymDivide(u, Int(4)))));
        family->SetFlag(PlanFlag::known, true);
        family->SetFlag(PlanFlag::symbolic_done, true);
        auto* circles = Add(new SymGCircleEnvelope(s.Context(), family, u, SCReal(0.1), SCReal(2), 1));
        Trace(circles);
        rows.push_back({"circle envelope", circles, 0.1, 2});
        // Circles of radius w^2 + 1 + cos(u) / 4 about (p + q cos u, r sin u),
        // and of the constant radius w about (q cos u, r sin u).
        auto* turning = Add(new SymGCircle(s.Context(), Point(SymVector(Int(0), Int(0))), Point(SymVector(Int(1), Int(0)))));
        // The radius stays between 0.76 and 2.25, and changes at a rate of at most 1/4 while the
        // centre's speed is at least 0.5, so both branches are real throughout.
        turning->SetFromCircle(SymCircle::ConstructCenterRadius(
            SymPoint(SymAdd(p, SymMultiply(q, SymCos(u, false))), SymMultiply(r, SymSin(u, false))),
            SymAdd(SymAdd(SymMultiply(w, w), Int(1)), SymDivide(SymCos(u, false), Int(4)))));
        turning->SetFlag(PlanFlag::known, true);
        turning->SetFlag(PlanFlag::symbolic_done, true);
        for (const int branch : {1, -1}) {
            auto* around = Add(new SymGCircleEnvelope(s.Context(), turning, u, SCReal(0.1), SCReal(6), branch));
            Trace(around);
            rows.push_back({"trigonometric circle envelope", around, 0.1, 6});
        }
        auto* swinging = Add(new SymGCircle(s.Context(), Point(SymVector(Int(0), Int(0))), Point(SymVector(Int(1), Int(0)))));
        // The radius doesn't depend on u, so its derivative is zero. The envelope runs parallel to
        // the ellipse of the centres, at distance |w|.
        swinging->SetFromCircle(SymCircle::ConstructCenterRadius(
            SymPoint(SymMultiply(q, SymCos(u, false)), SymMultiply(r, SymSin(u, false))), w));
        swinging->SetFlag(PlanFlag::known, true);
        swinging->SetFlag(PlanFlag::symbolic_done, true);
        auto* swept = Add(new SymGCircleEnvelope(s.Context(), swinging, u, SCReal(0.1), SCReal(6), 1));
        Trace(swept);
        rows.push_back({"trigonometric circle envelope of a constant radius", swept, 0.1, 6});

        for (const Row& row : rows) {
            SCOPED_TRACE(row.what + ", round " + std::to_string(round) + ", seed " + std::to_string(seed));
            SymScalar equation;
            // Fatal, so a curve without an equation ends the whole test, including the remaining
            // rows and rounds.
            ASSERT_TRUE(row.curve->ImplicitEquation(equation, false));
            const SymScalar f = ZeroForm(equation);
            ASSERT_NE(f.GetTypeId(), NodeType::Implicitize) << "no equation found";
            double off = 0.0;
            for (int i = 0; i < 20; ++i) {
                const s_vector pt = row.curve->PointAt(Real(Uniform(row.start, row.end))).ToNumericVector();
                const double x = pt.x.value, y = pt.y.value;
                // An equation may be multiplied by any constant, so its residual is measured
                // against its size at a nearby shifted point. If that is 1e6, a residual of about
                // 1e-3 passes; the added 1 keeps the division sound when it is near zero.
                const double scale = 1.0 + std::fabs(At(f, x + 0.5, y - 0.25));
                // The largest value is kept because a shifted point can happen to fall on the
                // curve too. An expression that is zero everywhere would pass every check below,
                // but leaves this at 0 and fails after the loop.
                off = std::fmax(off, std::fabs(At(f, x + 0.5, y - 0.25)));
                EXPECT_NEAR(At(f, x, y) / scale, 0.0, 1e-9) << "at (" << x << ", " << y << "): " << Utf8(f.ToLinearText());
            }
            // Not an equation that holds everywhere.
            EXPECT_GT(off, 1e-6) << Utf8(f.ToLinearText());
        }
    }
}
