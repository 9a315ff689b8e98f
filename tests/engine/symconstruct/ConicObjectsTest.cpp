// The conic and curve parts: the casts that find them; the conic part's
// points at parameters and parameters of points, tangents, equations,
// images; the conic construction choice; the free conic.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <typeinfo>
#include <vector>

#include "ConicTestSupport.h"
#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/ConicEquationEdge.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Transformations.h"
#include "engine/symconstruct/FreeObjectSteps.h"
#include "engine/symconstruct/ImageConic.h"
#include "engine/symobjects/SymTransformations.h"
#include "engine/symconstruct/SymConicSteps.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "engine/symgeom/SymDistances.h"
#include "numeric/ConicPlacement.h"
#include "numeric/NumericTolerances.h"

namespace {

constexpr double kPi = std::numbers::pi;

double Value(const SymScalar& x) { return x.GetValue().value; }

// Centre (cx, cy), first semi-axis a at angle theta, second semi-axis b.
SymEllipse Central(SolvingContext* k, double cx, double cy, double a, double b, double theta, int type)
{
    const SymPoint m(Real(cx), Real(cy));
    const SymPoint v(Real(cx + a * std::cos(theta)), Real(cy + a * std::sin(theta)));
    return SymEllipse::ConstructGeometry(k, m, v, Real(type == SymEllipse::Hyperbola ? -b * b : b * b), type);
}

// Vertex (vx, vy), focal distance p, axis at angle theta.
SymEllipse Parabola(SolvingContext* k, double vx, double vy, double p, double theta)
{
    return SymEllipse::ConstructParabola(k, SymPoint(Real(vx + p * std::cos(theta)), Real(vy + p * std::sin(theta))),
                                         SymPoint(Real(vx), Real(vy)));
}

// The equation's value at (x, y) over the size of its terms there.
double RelativeResidual(const SymGBasicEllipse& part, double x, double y)
{
    SymScalar A, C, B, D, E, F;
    part.ImplicitCoefficients(A, C, B, D, E, F);
    const double terms[] = {Value(A) * x * x, Value(C) * y * y, 2 * Value(B) * x * y, 2 * Value(D) * x,
                            2 * Value(E) * y, Value(F)};
    double sum = 0, size = 0;
    for (double t : terms) {
        sum += t;
        size = std::fmax(size, std::fabs(t));
    }
    return std::fabs(sum) / std::fmax(size, 1e-300);
}

// A conic of the kind (2 a parabola from its vertex and focus, the first
// two points) over three new free points, added to e's figure; null when
// the figure refuses an object.
SymGCentralConic* AddConic(SymbolicEngine& e, int kind, const double (&at)[3][2])
{
    SymGPoint* p[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = new SymGPoint(e.Context(), SymPoint(Real(at[i][0]), Real(at[i][1])));
        if (!e.engine.AddObject(p[i]))
            return nullptr;
    }
    auto* conic = kind == 2 ? new SymGCentralConic(e.Context(), p[0], p[1])
                            : new SymGCentralConic(e.Context(), p[0], p[1], p[2], kind);
    return e.engine.AddObject(conic) ? conic : nullptr;
}

struct ConicObjectsTest : ::testing::Test {
    SymGPoint* Point(double x, double y)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(x), Real(y)));
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    SymbolicEngine s;
};

TEST_F(ConicObjectsTest, CastsFindThePartsTheirClassesCarry)
{
    auto* conic = new SymGCentralConic(s.Context(), Point(-1, 0), Point(1, 0), Point(0, 1), 0);
    ASSERT_TRUE(s.engine.AddObject(conic));
    auto* circle = new SymGCircle(s.Context(), Point(0, 0), Point(2, 0));
    ASSERT_TRUE(s.engine.AddObject(circle));
    const SymScalar t = Var(u"t", 0.0);
    SCGObject curve(new SymGParametricCurve(s.Context(), t, SymMultiply(t, t), t, SCReal(-1.0), SCReal(1.0)));

    struct Row {
        gobject* object;
        bool conicPart, curvePart;
        int partTypeId;
        gobject* owner;
    } rows[] = {
        {conic, true, true, GType::CentralConic, conic},
        // The circle's curve part keeps the base answer, which no object has.
        {circle, false, true, SymGCurve::kNoOwnerTypeId, nullptr},
        {curve.Get(), false, true, 25, curve.Get()},
        {Point(3, 3), false, false, 0, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.object->GetTypeId());
        EXPECT_EQ(AsSymGBasicEllipse(r.object) != nullptr, r.conicPart);
        const SymGCurve* part = AsSymGCurve(r.object);
        ASSERT_EQ(part != nullptr, r.curvePart);
        if (part == nullptr)
            continue;
        EXPECT_EQ(part->GetTypeId(), r.partTypeId);
        EXPECT_EQ(CurveOwner(part), r.owner);
    }
    EXPECT_EQ(circle->GetTypeId(), GType::Circle);
    EXPECT_EQ(AsSymGBasicEllipse(static_cast<const gobject*>(conic)), static_cast<const SymGBasicEllipse*>(conic));
}

TEST_F(ConicObjectsTest, ParameterOfPointWorkedValues)
{
    SymGBasicEllipse part(s.Context());
    const double a = 3, b = 2, theta = 0.3;
    part.SetSymEllipse(Central(s.Context(), 1, 2, a, b, theta, SymEllipse::Ellipse));
    auto at = [&](double u, double v) {
        return SymPoint(Real(1 + u * std::cos(theta) - v * std::sin(theta)),
                        Real(2 + u * std::sin(theta) + v * std::cos(theta)));
    };
    struct Row {
        const char* what;
        SymPoint p;
        double lo, hi;
    } rows[] = {
        {"first axis end", at(a, 0), 0, 0},
        {"opposite end", at(-a, 0), kPi, kPi},
        {"below the axis", at(a * std::cos(4.0), b * std::sin(4.0)), 4.0, 4.0},
        {"just below the first axis end", at(a * std::cos(-1e-3), b * std::sin(-1e-3)), 2 * kPi - 1e-3, 2 * kPi - 1e-3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const double t = Value(part.ParameterOfPoint(r.p));
        EXPECT_GE(t, r.lo - 1e-12);
        EXPECT_LE(t, r.hi + 1e-12);
        EXPECT_GE(t, 0.0);
        EXPECT_LT(t, 2 * kPi);
    }

    // A hyperbola's parameter is returned as it comes, negative too.
    part.SetSymEllipse(Central(s.Context(), 0, 0, 2, 1, 0.0, SymEllipse::Hyperbola));
    const SymVector q = part.PointAt(Real(-0.5));
    EXPECT_NEAR(Value(part.ParameterOfPoint(SymPoint(q))), -0.5, 1e-12);

    // A parabola's vertex has parameter 0.
    part.SetSymEllipse(Parabola(s.Context(), 2, -1, 0.5, 1.1));
    EXPECT_NEAR(Value(part.ParameterOfPoint(SymPoint(Real(2), Real(-1)))), 0.0, 1e-15);
}

// Random conics of each kind at several scales and far from the origin: the
// point at t lies on the equation, its parameter is t again, and the
// tangent there runs along the curve (a finite difference of the points).
TEST_F(ConicObjectsTest, PointsParametersAndTangentsAgreeOnRandomConics)
{
    const unsigned seed = TestSeed(105108u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), size(0.2, 1.0), angle(0.0, 2 * kPi);
    SymGBasicEllipse part(s.Context());
    for (double scale : {1e-3, 1.0, 1e3}) {
        for (double away : {0.0, 1e4}) {
            for (int type : {0, 1, 2}) {
                for (int round = 0; round < 8; ++round) {
                    const double cx = scale * unit(rng) + away * scale, cy = scale * unit(rng);
                    const double a = scale * size(rng), b = scale * size(rng), theta = angle(rng);
                    part.SetSymEllipse(type == 2 ? Parabola(s.Context(), cx, cy, a, theta)
                                                 : Central(s.Context(), cx, cy, a, b, theta, type));
                    // Hyperbola parameters on both branches (odd rounds: the left one).
                    const double t = type == 0   ? angle(rng)
                                     : type == 1 ? 1.4 * unit(rng) + (round % 2) * kPi
                                                 : 2 * unit(rng);
                    SCOPED_TRACE(testing::Message() << "type " << type << " scale " << scale << " t " << t);
                    const SymVector p = part.PointAt(Real(t));
                    const double x = Value(p.GetX()), y = Value(p.GetY());
                    // Far from the origin the equation's terms cancel over about 1e8.
                    EXPECT_LT(RelativeResidual(part, x, y), away > 0 ? 1e-6 : 1e-11);
                    // The arctangent gives a left-branch parameter less a full turn.
                    const double back = Value(part.ParameterOfPoint(SymPoint(p)));
                    EXPECT_NEAR(type == 1 && back < t - kPi ? back + 2 * kPi : back, t, 1e-7);
                    const double h = 1e-6;
                    const SymVector q = part.PointAt(Real(t + h));
                    const double dx = Value(q.GetX()) - x, dy = Value(q.GetY()) - y;
                    const SymLine tangent = part.TangentLineAtPoint(p);
                    const double nx = Value(tangent.GetNormalX()), ny = Value(tangent.GetNormalY());
                    EXPECT_LT(std::fabs(nx * dx + ny * dy), 1e-4 * std::hypot(nx, ny) * std::hypot(dx, dy));
                    EXPECT_NEAR(Value(SymLineSignedDistance(p, tangent)), 0.0, 1e-9 * (scale + away * scale));
                }
            }
        }
    }
}

// A point placed on a drawn conic keeps its numeric parameter as its exact
// one, so the exact point at t must be the drawn conic's point at t.
TEST_F(ConicObjectsTest, ConicPointsAreTheNumericConicsPointsPerKind)
{
    struct Case {
        const char* name;
        SymEllipse conic;
        std::vector<double> ts;
    };
    const Case cases[] = {
        {"ellipse", Central(s.Context(), -2, 5, 4, 1.5, 2.2, SymEllipse::Ellipse), {0.0, 0.7, 2.0, 3.5, 6.0}},
        {"hyperbola", Central(s.Context(), 1, -3, 2, 0.8, 0.9, SymEllipse::Hyperbola), {0.0, 0.7, -1.2, 2.5, 4.0}},
        {"parabola", Parabola(s.Context(), 3, 1, 0.7, -0.6), {0.0, 0.5, -1.5, 2.0, 4.0}},
    };
    SymGBasicEllipse part(s.Context());
    for (const Case& c : cases) {
        part.SetSymEllipse(c.conic);
        s_ellipse drawn;
        part.GetSymEllipse().ToNumericEllipse(drawn);
        for (double t : c.ts) {
            SCOPED_TRACE(testing::Message() << c.name << " t " << t);
            int status = 0;
            const s_point n = drawn.PointAt(SCReal(t), status);
            const SymVector p = part.PointAt(Real(t));
            EXPECT_NEAR(Value(p.GetX()), n.x.value, 1e-9);
            EXPECT_NEAR(Value(p.GetY()), n.y.value, 1e-9);
        }
    }
}

// A point dropped on a planned conic of each kind (foci either way round,
// points on both branches and both sides of the axis) and taken free on the
// curve: its exact point at the fresh parameter is the point the drawing
// placed. The same for a point animated along the conic.
TEST_F(ConicObjectsTest, PointOnAPlannedConicIsExactWhereItIsDrawn)
{
    struct Row {
        const char* what;
        int kind;
        double p[3][2];
        double dropped[2];
    } rows[] = {
        {"ellipse", 0, {{-2, 0.5}, {2, -0.5}, {0, 3}}, {1.0, 2.5}},
        {"ellipse, foci swapped", 0, {{2, -0.5}, {-2, 0.5}, {0, 3}}, {-2.5, -1.0}},
        {"hyperbola, right branch", 1, {{-2, 0}, {2, 1}, {3, 1}}, {3.5, -1.0}},
        {"hyperbola, left branch", 1, {{-2, 0}, {2, 1}, {3, 1}}, {-3.0, 2.0}},
        {"hyperbola, foci swapped", 1, {{2, 1}, {-2, 0}, {3, 1}}, {-3.0, -2.0}},
        {"parabola", 2, {{1, 1}, {1.5, 2}, {1.5, 2}}, {3.0, 1.5}},
        {"parabola, other side", 2, {{1, 1}, {0.2, 0.4}, {0.2, 0.4}}, {-1.0, 2.0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SymbolicEngine e;
        SymGCentralConic* conic = AddConic(e, r.kind, r.p);
        ASSERT_NE(conic, nullptr);
        e.engine.Update();
        // Every placement code an on-curve edge carries puts the point at
        // the projection with that point's parameter.
        for (int code = 124; code <= 128; ++code) {
            SCOPED_TRACE(code);
            auto* q = new SymGPoint(e.Context(), SymPoint(Real(r.dropped[0]), Real(r.dropped[1])));
            ASSERT_TRUE(e.engine.AddObject(q));
            // The planned conic known, the point follows it on the curve.
            auto* on = new gon_curve(q, conic);
            on->projection_mode = code;
            ASSERT_TRUE(e.engine.AddObject(on));
            SymConstructPOnCurve step(e.Context(), q, on);
            step.Prepare();
            step.Compute();
            ASSERT_TRUE(q->Has(PlanFlag::symbolic_done));
            // Where the numeric step alone puts it: the projection of the
            // dropped point.
            SCReal t(0.0);
            s_point drawn;
            ASSERT_TRUE(CurveProjectPoint(conic, s_vector(SCReal(r.dropped[0]), SCReal(r.dropped[1])), &t, &drawn));
            EXPECT_NEAR(q->as_point().x.value, drawn.x.value, 1e-9);
            EXPECT_NEAR(q->as_point().y.value, drawn.y.value, 1e-9);
            const SymPoint exact = q->GetSymPoint();
            EXPECT_NEAR(Value(exact.GetX()), drawn.x.value, 1e-9);
            EXPECT_NEAR(Value(exact.GetY()), drawn.y.value, 1e-9);
            // And the drawn point is on the drawn conic.
            EXPECT_LT(RelativeResidual(*conic, drawn.x.value, drawn.y.value), 1e-9);
        }

        // A point animated along the conic: its exact point at the edge's
        // parameter is the drawn conic's point there.
        const double t0 = 0.8;
        auto* moving = new SymGPoint(e.Context(), SymPoint(Real(0.0), Real(0.0)));
        ASSERT_TRUE(e.engine.AddObject(moving));
        auto* animation = new SymAnimation(moving, conic, Real(t0));
        ASSERT_TRUE(e.engine.AddObject(animation));
        animation->SetParameter(SCReal(t0));
        SymConstructPAnimation animate(e.Context(), moving, animation);
        animate.Prepare();
        animate.Compute();
        ASSERT_TRUE(moving->Has(PlanFlag::symbolic_done));
        s_point along;
        ASSERT_TRUE(CurvePointAt(conic, SCReal(t0), &along));
        EXPECT_NEAR(Value(moving->GetSymPoint().GetX()), along.x.value, 1e-9);
        EXPECT_NEAR(Value(moving->GetSymPoint().GetY()), along.y.value, 1e-9);
    }
}

TEST_F(ConicObjectsTest, TangentNormalOnTheUnitCircleIsThePoint)
{
    SymGBasicEllipse part(s.Context());
    part.SetSymEllipse(SymEllipse::ConstructCoefficients(s.Context(), Int(1), Int(1), Int(0), Int(0), Int(0), Int(-1)));
    const SymScalar u = Var(u"u", 0.6), v = Var(u"v", 0.8);
    const SymLine tangent = part.TangentLineAtPoint(SymVector(u, v));
    EXPECT_TRUE(tangent.GetNormalX().Simplify().Equals(u));
    EXPECT_TRUE(tangent.GetNormalY().Simplify().Equals(v));
}

TEST_F(ConicObjectsTest, ImplicitEquationHoldsTheFigureVariablesOnlyWhenSymbolic)
{
    SymGBasicEllipse part(s.Context());
    const SymScalar r = Var(u"r", 2.0);
    part.SetSymEllipse(SymEllipse::ConstructCoefficients(s.Context(), Int(1), Int(3), Int(0), Int(0), Int(0),
                                                         SymNegate(SymMultiply(r, r))));
    for (bool symbolic : {true, false}) {
        SymScalar equation;
        ASSERT_TRUE(part.ImplicitEquation(equation, symbolic));
        OrderedSymScalarList variables;
        equation.CollectVariables(variables);
        bool hasR = false;
        for (const SymScalar* x : variables) {
            const std::u16string name = NameOf(*x);
            hasR = hasR || name == u"r";
            EXPECT_TRUE(name == u"X" || name == u"Y" || (symbolic && name == u"r")) << Utf8(name);
        }
        EXPECT_EQ(hasR, symbolic);
    }
}

TEST_F(ConicObjectsTest, DegenerateConicsGiveValuesNotCrashes)
{
    SymGBasicEllipse part(s.Context());
    // Coinciding centre and axis end: a conic of no size.
    part.SetSymEllipse(Central(s.Context(), 1, 1, 0, 0, 0, SymEllipse::Ellipse));
    const SymVector p = part.PointAt(Real(1.0));
    (void)part.ParameterOfPoint(SymPoint(Real(1), Real(1)));
    (void)part.TangentLineAtPoint(p);
    part.SetSymEllipse(Parabola(s.Context(), 0, 0, 0, 0));
    // No focal distance: the parameter divides by zero.
    EXPECT_FALSE(IsFiniteNumber(part.ParameterOfPoint(SymPoint(Real(1), Real(0.5))).GetValue()));
    // A conic from coinciding foci and collinear points, planned.
    auto* f = Point(2, 2);
    auto* conic = new SymGCentralConic(s.Context(), f, f, Point(2, 2), 0);
    ASSERT_TRUE(s.engine.AddObject(conic));
    s.engine.Update();
    (void)conic->PointAt(Real(0.5));
}

TEST_F(ConicObjectsTest, VertexOperations)
{
    const SymScalar w = Var(u"w", 1.0);
    auto* f1 = new SymGPoint(s.Context(), SymPoint(w, Int(0)));
    ASSERT_TRUE(s.engine.AddObject(f1));
    auto* conic = new SymGCentralConic(s.Context(), f1, Point(-1, 0), Point(0, 2), 0);
    ASSERT_TRUE(s.engine.AddObject(conic));
    s_vector at[3];
    ASSERT_TRUE(conic->EvaluateAt(w, SCReal(3.0), at));
    EXPECT_EQ(at[0].x.value, 3.0);
    EXPECT_EQ(at[1].x.value, -1.0);
    EXPECT_EQ(at[2].y.value, 2.0);
    EXPECT_FALSE(conic->EvaluateAt(w, SCReal::ConstructFromKind(SCReal::PlusInfinity), at));
    auto* parabola = new SymGCentralConic(s.Context(), Point(0, 0), Point(0, 1));
    ASSERT_TRUE(s.engine.AddObject(parabola));
    ASSERT_TRUE(parabola->EvaluateAt(w, SCReal(3.0), at));
    EXPECT_EQ(at[1].y.value, 1.0);
    EXPECT_EQ(at[2].x.value, 0.0);
    EXPECT_EQ(at[2].y.value, 0.0);

    // The held conic's cached values follow the drawn conic.
    conic->SyncNumericValues();
    s_ellipse held;
    conic->GetSymEllipse().ToNumericEllipse(held);
    EXPECT_TRUE(held.EqualsWithin(conic->GetEllipse(), SCReal(1e-9)));

    // Images of a symbolic conic are symbolic conics of its kind.
    auto* t = new gtransform();
    transform shift;
    shift.matrix[0][2] = SCReal(3.0);
    shift.inverse[0][2] = SCReal(-3.0);
    t->SetTransform(shift);
    ASSERT_TRUE(s.engine.AddObject(t));
    for (SymGCentralConic* c : {conic, parabola}) {
        auto* image = dynamic_cast<SymGCentralConic*>(c->MakeImageInEngine(s.engine, *t, nullptr));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->conic_type, c->conic_type);
        EXPECT_NE(AsSymGBasicEllipse(static_cast<gobject*>(image)), nullptr);
    }
}

// ---- the construction choice ------------------------------------------------------

// A central conic that brings no edges of its own: the test gives it its edges.
class BareConic : public SymGCentralConic {
public:
    using SymGCentralConic::SymGCentralConic;
    void AttachToEngine(constraint_engine&) override {}
};

TEST_F(ConicObjectsTest, ConstructionChoiceTable)
{
    enum Edge { OnCurve, Focus, FocusAtFirstPoint, Image, Equation };
    struct Row {
        const char* what;
        std::vector<Edge> edges;
        int kind;
        const std::type_info* step;  // null: none
    } rows[] = {
        {"one on-curve edge", {OnCurve}, 0, &typeid(SymConstructCentralConicOncurve)},
        {"an image edge passed over", {Image, OnCurve}, 0, &typeid(SymConstructCentralConicOncurve)},
        {"two on-curve edges", {OnCurve, OnCurve}, 0, &typeid(SymConstructCentralConicOncurve2)},
        {"one focus", {Focus}, 1, &typeid(SymConstructCentralConicFocus)},
        {"three on-curve edges", {OnCurve, OnCurve, OnCurve}, 0, &typeid(SymConstructCentralConicOncurve3)},
        {"on-curve and focus", {OnCurve, Focus}, 0, &typeid(SymConstructCentralConicOncurveFocus)},
        {"on-curve and focus at the same point", {OnCurve, FocusAtFirstPoint}, 0, nullptr},
        {"two foci", {Focus, Focus}, 1, &typeid(SymConstructCentralConicFocusFocus)},
        {"four on-curve edges", {OnCurve, OnCurve, OnCurve, OnCurve}, 0, &typeid(SymConstructCentralConicOncurve4)},
        {"on-curve and two foci", {OnCurve, Focus, Focus}, 0, &typeid(SymConstructCentralConicOncurveFocusFocus)},
        {"a parabola's on-curve and two foci", {OnCurve, Focus, Focus}, 2, nullptr},
        // Points alone place no parabola: its vertex and focus do.
        {"a parabola's two on-curve edges", {OnCurve, OnCurve}, 2, nullptr},
        {"a parabola's three on-curve edges", {OnCurve, OnCurve, OnCurve}, 2, nullptr},
        {"a parabola's four on-curve edges", {OnCurve, OnCurve, OnCurve, OnCurve}, 2, nullptr},
        {"a parabola's on-curve edge and focus", {OnCurve, Focus}, 2, &typeid(SymConstructCentralConicOncurveFocus)},
        {"a parabola's vertex and focus", {Focus, Focus}, 2, &typeid(SymConstructCentralConicFocusFocus)},
        {"five on-curve edges", {OnCurve, OnCurve, OnCurve, OnCurve, OnCurve}, 0,
         &typeid(SymConstructCentralConicOncurve5)},
        {"an equation", {Equation}, 0, &typeid(SymConstructConicEquation)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SymbolicEngine e;
        auto point = [&e](double x, double y) {
            auto* p = new SymGPoint(e.Context(), SymPoint(Real(x), Real(y)));
            EXPECT_TRUE(e.engine.AddObject(p));
            return p;
        };
        auto* conic = r.kind == 2 ? new BareConic(e.Context(), point(0, 0), point(1, 0))
                                  : new BareConic(e.Context(), point(-2, 0), point(2, 0), point(0, 1), r.kind);
        conic->SetSymEllipse(r.kind == 2 ? Parabola(e.Context(), 0, 0, 1, 0)
                                         : Central(e.Context(), 0, 0, 3, 1, 0, r.kind));
        ASSERT_TRUE(e.engine.AddObject(conic));
        gobject* first = nullptr;
        for (std::size_t i = 0; i < r.edges.size(); ++i) {
            gobject* p = point(static_cast<double>(i), 5.0);
            switch (r.edges[i]) {
            case OnCurve:
                ASSERT_TRUE(e.engine.AddObject(new gon_curve(p, conic)));
                first = first ? first : p;
                break;
            case Focus:
                ASSERT_TRUE(e.engine.AddObject(new gconic_focus(p, conic, static_cast<int>(i % 2))));
                break;
            case FocusAtFirstPoint:
                ASSERT_TRUE(e.engine.AddObject(new gconic_focus(first, conic, 0)));
                break;
            case Image: {
                auto* t = new gtransform();
                ASSERT_TRUE(e.engine.AddObject(t));
                auto* source = new BareConic(e.Context(), point(5, 0), point(7, 0), point(6, 1), 0);
                ASSERT_TRUE(e.engine.AddObject(source));
                e.engine.AddImageEdges(t, source, conic, 2);
                break;
            }
            case Equation:
                ASSERT_TRUE(e.engine.AddObject(new gellipse_equation(conic, conic->GetEllipse())));
                break;
            }
        }
        conic->SumOpenEquations();
        std::unique_ptr<construction> step;
        const bool found = conic->GetConstruction(&step, true);
        EXPECT_EQ(found, r.step != nullptr) << "count " << conic->open_equations;
        EXPECT_EQ(conic->GetConstruction(nullptr, false), found);
        if (r.step != nullptr && step != nullptr) {
            EXPECT_EQ(typeid(*step), *r.step) << typeid(*step).name();
        }
    }
}

// Conics over free points planned by the real planner, with sound and
// degenerate points (coinciding foci, collinear points): each gets its
// symbolic foci step, and planning, drawing and the curve operations end.
TEST_F(ConicObjectsTest, PlannedConicsTakeTheirSymbolicStepsWhateverThePoints)
{
    struct Row {
        const char* what;
        int kind;
        double p[3][2];
        const std::type_info* step;
    } rows[] = {
        {"ellipse", 0, {{-2, 0}, {2, 0}, {0, 3}}, &typeid(SymConstructCentralConicOncurveFocusFocus)},
        {"hyperbola", 1, {{-2, 0}, {2, 0}, {3, 1}}, &typeid(SymConstructCentralConicOncurveFocusFocus)},
        {"parabola", 2, {{0, 0}, {0, 1}, {0, 1}}, &typeid(SymConstructCentralConicFocusFocus)},
        {"coinciding foci", 0, {{1, 1}, {1, 1}, {3, 1}}, &typeid(SymConstructCentralConicOncurveFocusFocus)},
        {"collinear points", 1, {{0, 0}, {2, 0}, {5, 0}}, &typeid(SymConstructCentralConicOncurveFocusFocus)},
        {"parabola of no size", 2, {{1, 1}, {1, 1}, {1, 1}}, &typeid(SymConstructCentralConicFocusFocus)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SymbolicEngine e;
        SymGCentralConic* conic = AddConic(e, r.kind, r.p);
        ASSERT_NE(conic, nullptr);
        e.engine.Update();
        bool chosen = false;
        for (std::size_t i = 0; i < e.engine.constructions->Size(); ++i) {
            construction* step = e.engine.constructions->At(i);
            if (step->GetTarget().Get() == conic)
                chosen = typeid(*step) == *r.step;
        }
        EXPECT_TRUE(chosen);
        (void)conic->PointAt(SCReal(0.5));
        (void)conic->ParameterOfPoint(SymPoint(Real(0.5), Real(0.5)));
        (void)conic->TangentLineAtPoint(conic->PointAt(Real(0.5)));
    }
}

TEST_F(ConicObjectsTest, FreeConicTakesFreshCoefficientsUnlessOnlyFixed)
{
    struct Row {
        std::uint16_t hold;
        bool fresh;
    } rows[] = {{0, true}, {HoldFlag::held, true}, {HoldFlag::fixed, false}};
    for (const Row& r : rows) {
        SymbolicEngine e;
        auto point = [&e](double x, double y) { return new SymGPoint(e.Context(), SymPoint(Real(x), Real(y))); };
        SCGObject conic(new SymGCentralConic(e.Context(), point(-2, 1), point(2, 1), point(0, 3), 0));
        auto* c = static_cast<SymGCentralConic*>(conic.Get());
        c->SetHold(HoldFlag::held | HoldFlag::fixed, false);
        c->SetHold(r.hold, true);
        c->SumOpenEquations();
        std::unique_ptr<construction> step;
        ASSERT_TRUE(c->GetConstruction(&step, true));
        ASSERT_EQ(dynamic_cast<SymNullConicConstruction*>(step.get()) != nullptr, r.fresh);
        if (!r.fresh) {
            EXPECT_EQ(dynamic_cast<SymConstruction*>(step.get()), nullptr);
            continue;
        }
        step->Prepare();
        step->Compute();
        EXPECT_TRUE(c->Has(PlanFlag::symbolic_done));
        SymScalar k[6];
        c->ImplicitCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
        const s_ellipse& drawn = c->GetEllipse();
        const SCReal numeric[6] = {drawn.a, drawn.b, drawn.c, drawn.d, drawn.e, drawn.f};
        std::set<std::u16string> names;
        for (int i = 0; i < 6; ++i) {
            names.insert(NameOf(k[i]));
            EXPECT_EQ(NameOf(k[i]).substr(0, 1), u"φ");
            EXPECT_DOUBLE_EQ(Value(k[i]), numeric[i].value);
        }
        EXPECT_EQ(names.size(), 6u);
    }
}

// ---- images -------------------------------------------------------------------

// The two conics agree up to a common factor of their equations.
void ExpectSameConic(const SymEllipse& a, const SymEllipse& b)
{
    SymScalar x[6], y[6];
    a.GetRawCoefficients(x[0], x[1], x[2], x[3], x[4], x[5]);
    b.GetRawCoefficients(y[0], y[1], y[2], y[3], y[4], y[5]);
    double nx = 0, ny = 0, dot = 0;
    for (int i = 0; i < 6; ++i) {
        nx += Value(x[i]) * Value(x[i]);
        ny += Value(y[i]) * Value(y[i]);
        dot += Value(x[i]) * Value(y[i]);
    }
    EXPECT_NEAR(std::fabs(dot) / std::sqrt(nx * ny), 1.0, 1e-12);
}

TEST_F(ConicObjectsTest, ImageConicMapsTheSolvedSourceOnly)
{
    const SymScalar angle = Var(u"a", 0.7);
    auto* t = new SymGRotation(s.Context(), SymVector(Int(1), Int(2)), angle);
    t->UpdateSymTransform();
    const SymTransform rotation = t->GetSymTransform();
    ASSERT_TRUE(s.engine.AddObject(t));
    auto* source = new SymGCentralConic(s.Context(), Point(-2, 1), Point(2, 1), Point(0, 3), 0);
    auto* image = new SymGCentralConic(s.Context(), Point(5, 5), Point(6, 6), Point(7, 5), 0);
    ASSERT_TRUE(s.engine.AddObject(source));
    ASSERT_TRUE(s.engine.AddObject(image));
    source->SetSymEllipse(Central(s.Context(), 0, 1, 3, 1, 0.4, SymEllipse::Ellipse));
    s.engine.AddImageEdges(t, source, image, 2);
    gobject* toImage = nullptr;
    gobject* toSource = nullptr;
    for (const gobject* e : {static_cast<const gobject*>(image), static_cast<const gobject*>(source)}) {
        const gobject* open[6] = {};
        const int n = e->OpenEdges(open, 6);
        for (int i = 0; i < n && i < 6; ++i)
            if (open[i]->GetTypeId() == GType::Image)
                (e == image ? toImage : toSource) = const_cast<gobject*>(open[i]);
    }
    ASSERT_NE(toImage, nullptr);
    ASSERT_NE(toSource, nullptr);

    SymEllipse out = SymEllipse::ConstructDefault(s.Context());
    EXPECT_FALSE(ImageConic(toImage, out)) << "a source not solved yet";
    EXPECT_FALSE(ImageConic(nullptr, out));
    source->SetFlag(PlanFlag::symbolic_done, true);
    ASSERT_TRUE(ImageConic(toImage, out));
    SymEllipse expected = source->GetSymEllipse();
    expected.TransformBy(rotation);
    ExpectSameConic(out, expected);
    // The same map from the object's own operation.
    source->TransformInto(*image, rotation, nullptr);
    ExpectSameConic(image->GetSymEllipse(), expected);

    // Seen from the source the image is mapped back: the forward map of the
    // result is the image again.
    image->SetFlag(PlanFlag::symbolic_done, true);
    image->SetSymEllipse(expected);
    SymEllipse back = SymEllipse::ConstructDefault(s.Context());
    ASSERT_TRUE(ImageConic(toSource, back));
    ExpectSameConic(back, source->GetSymEllipse());
    back.TransformBy(rotation);
    ExpectSameConic(back, expected);
}

}  // namespace


// A conic mapped by a transformation in variables: the mapped points of the
// source lie on the image whatever the variables' values, for every kind.
TEST_F(ConicObjectsTest, MappedConicHoldsTheMappedPointsForAnyValues)
{
    const SymScalar vx = Var(u"vx", 1.5), vy = Var(u"vy", -0.5), fx = Var(u"fx", 2.0), fy = Var(u"fy", 0.7);
    const SymScalar px = Var(u"px", 0.3), py = Var(u"py", 2.5), angle = Var(u"w", 0.9);
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        auto* source = new SymGCentralConic(s.Context(), Point(0, 0), Point(1, 0), Point(0, 1), kind);
        ASSERT_TRUE(s.engine.AddObject(source));
        source->SetSymEllipse(kind == 2 ? SymEllipse::ConstructParabola(s.Context(), SymPoint(fx, fy), SymPoint(vx, vy))
                                        : static_cast<SymbolicContext*>(s.Context())->CentralConicFromFoci(
                                              SymPoint(vx, vy), SymPoint(fx, fy),
                                              SymVector::Difference(SymPoint(fx, fy), SymPoint(vx, vy)).GetLength(),
                                              kind == 0 ? Real(2.0) : Real(0.4), kind));
        auto* t = new SymGRotation(s.Context(), SymVector(px, py), angle);
        ASSERT_TRUE(s.engine.AddObject(t));
        t->UpdateSymTransform();
        SymEllipse image = source->GetSymEllipse();
        image.TransformBy(t->GetSymTransform());
        std::map<std::u16string, double> values;
        for (const SymScalar& v : {vx, vy, fx, fy, px, py, angle})
            CollectValues(v, values);
        std::mt19937 rng(11u + static_cast<unsigned>(kind));
        std::uniform_real_distribution<double> move(-0.3, 0.3);
        for (int round = 0; round < 4; ++round) {
            std::map<std::u16string, double> moved = values;
            if (round > 0)
                for (auto& [name, v] : moved)
                    v += move(rng);
            for (const int u : {-4, 3, 9}) {
                const SymVector p = source->PointAt(Real(u / 10.0));
                const SymTransform m = t->GetSymTransform();
                const auto row = [&](int r) {
                    return SymAdd(SymAdd(SymMultiply(m.GetMatrixCell(r, 0), p.GetX()),
                                         SymMultiply(m.GetMatrixCell(r, 1), p.GetY())),
                                  m.GetMatrixCell(r, 2));
                };
                EXPECT_LT(conic_test::MovedResidual(image, SymVector(row(0), row(1)), moved), 1e-9) << "round " << round << ", " << u;
            }
        }
    }
}

// A parabola given by coefficients whose axis lies near a coordinate axis
// (xy coefficient near 0): its point at a parameter stays on its equation
// when the variables move the axis across that coordinate axis.
TEST_F(ConicObjectsTest, ParabolaByCoefficientsKeepsItsPointsAcrossAnAxisDirection)
{
    const SymScalar vx = Var(u"vx", 1.0), vy = Var(u"vy", 2.0), fx = Var(u"fx", 1.001), fy = Var(u"fy", 2.5);
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "axis near the y axis" : "axis near the x axis");
        const SymPoint vertex(vx, vy);
        const SymPoint focus = vertical ? SymPoint(fx, fy) : SymPoint(fy, fx);
        const SymEllipse drawn = SymEllipse::ConstructParabola(s.Context(), focus, vertex);
        auto* held = new SymGCentralConic(s.Context(), Point(0, 0), Point(1, 0), Point(0, 1), 2);
        ASSERT_TRUE(s.engine.AddObject(held));
        held->SetSymEllipse(SymEllipse::ConstructCoefficients(
            s.Context(), drawn.GetCoefficientA(), drawn.GetCoefficientB(), drawn.GetCoefficientC(),
            drawn.GetCoefficientD(), drawn.GetCoefficientE(), drawn.GetCoefficientF()));
        ASSERT_EQ(held->GetSymEllipse().GetConicType(), SymEllipse::Parabola);
        std::map<std::u16string, double> values;
        for (const SymScalar& v : {vx, vy, fx, fy})
            CollectValues(v, values);
        for (const double tilt : {0.0, -0.01, 0.02, -0.2}) {
            std::map<std::u16string, double> moved = values;
            moved[u"fx"] += tilt;
            for (const double u : {-0.8, 0.3, 1.1})
                EXPECT_LT(conic_test::MovedResidual(held->GetSymEllipse(), held->PointAt(Real(u)), moved), 1e-9)
                    << "tilt " << tilt << ", parameter " << u;
        }
    }
}
