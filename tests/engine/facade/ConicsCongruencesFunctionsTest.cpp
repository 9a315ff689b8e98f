// Worked examples of the facade's conics, congruences and function graphs:
// the parabola asked for by a repeated point, a congruent copy that the
// solved figure keeps, the default value of a fresh parameter and the
// equation that places a graph, points on curves, and a locus traced by its
// point.
#include <gtest/gtest.h>

#include <cmath>

#include "FacadeTestSupport.h"
#include "engine/graph/ConicVertices.h"
#include "engine/symobjects/SymGFunction.h"
#include "engine/symobjects/SymGLoci.h"

TEST(FacadeConics, KindsAndNames)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(-1.0, 0.0), B = f.AddPoint(1.0, 0.0), C = f.AddPoint(0.0, 1.0);
    struct Case {
        const char* what;
        SCGObject conic;
        const char* name;
        bool parabola;
    } cases[] = {
        {"ellipse", f.AddCentralConic(A, B, C, 0), "u0", false},
        {"hyperbola", f.AddCentralConic(A, B, f.AddPoint(3.0, 1.0), 1), "u1", false},
        {"repeated first point: a parabola", f.AddCentralConic(A, B, A, 0), "u2", true},
        {"repeated second point: a parabola", f.AddCentralConic(A, B, B, 1), "u3", true},
        {"parabola", f.AddParabola(C, B), "u4", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f.IsLive(c.conic)) << c.what;
        EXPECT_EQ(c.conic->GetTypeId(), GType::CentralConic) << c.what;
        EXPECT_EQ(Utf8(c.conic->GetName()), c.name) << c.what;
        EXPECT_EQ(static_cast<gcentral_conic*>(c.conic.Get())->IsParabola(), c.parabola) << c.what;
    }
    EXPECT_EQ(f.ResolveConstraints(), 0);
    // Refused: a kind that is none, the same focus twice, a segment.
    const SCGObject s = f.AddSegment(B, C);
    const std::size_t before = f.objects.Size();
    EXPECT_FALSE(f.AddCentralConic(A, B, C, 2).Get());
    EXPECT_FALSE(f.AddCentralConic(A, A, C, 0).Get());
    EXPECT_FALSE(f.AddParabola(A, s).Get());
    EXPECT_EQ(f.objects.Size(), before);
}

TEST(FacadeCongruences, TheCopyKeepsTheLength)
{
    struct Case {
        const char* what;
        bool shared;
    } cases[] = {{"segments with a common end", true}, {"separate segments", false}};
    for (const Case& c : cases) {
        FigureEngine f;
        const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(3.0, 4.0), D = f.AddPoint(-2.0, 7.0);
        const SCGObject first = f.AddSegment(A, B);
        const SCGObject second = c.shared ? f.AddSegment(A, D) : f.AddSegment(D, f.AddPoint(6.0, 6.0));
        const SCGObject k = f.AddCongruence(first, second);
        ASSERT_TRUE(f.IsLive(k)) << c.what;
        EXPECT_EQ(k->GetTypeId(), c.shared ? GType::Congruence3 : GType::Congruence4) << c.what;
        ASSERT_EQ(f.ResolveConstraints(), 0) << c.what;
        const auto length = [](const SCGObject& s) {
            const s_vector v = s->as_vector();
            return std::hypot(v.x.value, v.y.value);
        };
        EXPECT_NEAR(length(second), length(first), 1e-9) << c.what;
        EXPECT_FALSE(f.AddCongruence(first, first).Get()) << c.what;
        EXPECT_FALSE(f.AddCongruence(first, A).Get()) << c.what;
    }
}

TEST(FacadeFunctionGraphs, FreshParametersStartAtOne)
{
    FigureEngine f;
    const SymScalar x = NamedVariable(SCName::ConstructText(u"x"), 0.0);
    const SymScalar k = NamedVariable(SCName::ConstructText(u"k"), 0.0);
    const SymScalar m = NamedVariable(SCName::ConstructText(u"m"), 2.5);
    // k x^2 + m x
    const SymScalar e = SymAdd(SymMultiply(k, SymMultiply(x, x)), SymMultiply(m, x));
    const SCGObject graph = f.AddFunction(e, x);
    ASSERT_TRUE(f.IsLive(graph));
    EXPECT_EQ(graph->GetTypeId(), GType::FunctionGraph);
    bool ok = false;
    const SCGObject equation = f.AddFunctionEquation(graph, e, x, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(f.ResolveConstraints(), 0);
    // y(2) = 4 k + 2 m with k = 1.
    EXPECT_NEAR(static_cast<SymGFunction*>(graph.Get())->PointAt(SCReal(2.0)).y.value, 9.0, 1e-12);
    const auto now = [](SymScalar v) {
        v.ReevaluateNumeric();
        return v.GetValue().value;
    };
    EXPECT_EQ(now(k), 1.0);
    EXPECT_EQ(now(m), 2.5);
    // The curve's own variable keeps its value.
    EXPECT_EQ(now(x), 0.0);
    const SCGObject ranged = f.AddFunctionWithRange(SymMultiply(m, x), x, SCReal(-2.0), SCReal(3.0));
    ASSERT_TRUE(f.IsLive(ranged));
    EXPECT_FALSE(f.AddFunctionEquation(equation, e, x, ok).Get());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(f.AddFunctionEquation(ranged, e, Num(1.0), ok).Get());
    EXPECT_FALSE(f.AddFunction(e, Num(1.0)).Get());
    EXPECT_FALSE(f.AddFunctionWithRange(e, x, SCReal(NAN), SCReal(1.0)).Get());
}

TEST(FacadeCurveIncidences, PointsOnCurvesTakeTheirEdgeKind)
{
    FigureEngine f;
    const SCGObject F1 = f.AddPoint(-2.0, 0.0), F2 = f.AddPoint(2.0, 0.0), P = f.AddPoint(0.0, 3.0);
    const SCGObject ellipse = f.AddCentralConic(F1, F2, P, 0);
    const SymScalar x = NamedVariable(SCName::ConstructText(u"x"), 0.0);
    const SCGObject graph = f.AddFunction(SymMultiply(x, x), x);
    bool ok = false;
    f.AddFunctionEquation(graph, SymMultiply(x, x), x, ok);
    ASSERT_TRUE(ok);
    const SCGObject circle = f.AddCircle(F1, P);
    struct Case {
        const char* what;
        SCGObject curve;
        int type;
    } cases[] = {
        {"ellipse", ellipse, GTypeCurve::OnCurve},
        {"function graph", graph, GTypeCurve::OnCurve},
        {"circle", circle, GType::Incidence},
    };
    for (const Case& c : cases) {
        const SCGObject Q = f.AddPoint(0.5, 0.7);
        // Curve first: the point still comes first.
        const SCGObject e = f.AddIncidence(c.curve, Q, ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(e->GetTypeId(), c.type) << c.what;
        EXPECT_EQ(static_cast<edge*>(e.Get())->end1, Q.Get()) << c.what;
        // A second incidence of the same pair is refused.
        EXPECT_FALSE(f.AddIncidence(Q, c.curve, ok).Get()) << c.what;
        EXPECT_FALSE(ok) << c.what;
        ASSERT_EQ(f.ResolveConstraints(), 0) << c.what;
        if (c.curve.Get() == graph.Get()) {
            const s_point q = Q->as_point();
            EXPECT_NEAR(q.y.value, q.x.value * q.x.value, 1e-9) << c.what;
        }
    }
}

TEST(FacadeLoci, ALocusTracesItsPointAndRefusesIt)
{
    FigureEngine f;
    const SymScalar t = NamedVariable(SCName::ConstructText(u"t"), 0.5);
    const SCGObject P = f.AddPoint(0.5, 0.25);
    bool ok = false;
    // P = (t, t^2 - 1)
    f.AddCoordinates(P, t, SymSubtract(SymMultiply(t, t), Num(1.0)), ok);
    ASSERT_TRUE(ok);
    const SCGObject locus = f.AddLocus(P, t, SCReal(-2.0), SCReal(2.0));
    ASSERT_TRUE(f.IsLive(locus));
    EXPECT_EQ(locus->GetTypeId(), GTypeLocus::Locus);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    auto* curve = static_cast<SymGLocus*>(locus.Get());
    for (double u : {-1.5, 0.0, 1.25}) {
        const s_point p = curve->PointAt(SCReal(u));
        EXPECT_NEAR(p.x.value, u, 1e-9) << u;
        EXPECT_NEAR(p.y.value, u * u - 1.0, 1e-9) << u;
    }
    // The traced point is not placed on its own locus.
    EXPECT_FALSE(f.AddIncidence(P, locus, ok).Get());
    EXPECT_FALSE(ok);
    // Refused: a segment traced as a point, a number as the parameter, a
    // circle envelope of a point or of no branch.
    const SCGObject Q = f.AddPoint(3.0, 0.0), s = f.AddSegment(P, Q), c = f.AddCircle(Q, P);
    EXPECT_FALSE(f.AddLocus(s, t, SCReal(0.0), SCReal(1.0)).Get());
    EXPECT_FALSE(f.AddLocus(P, Num(1.0), SCReal(0.0), SCReal(1.0)).Get());
    EXPECT_FALSE(f.AddLocus(P, t, SCReal(0.0), SCReal(INFINITY)).Get());
    EXPECT_FALSE(f.AddCircleEnvelope(P, t, 0, SCReal(0.0), SCReal(1.0)).Get());
    EXPECT_FALSE(f.AddCircleEnvelope(c, t, -1, SCReal(0.0), SCReal(1.0)).Get());
    EXPECT_FALSE(f.AddEnvelope(c, t, SCReal(0.0), SCReal(1.0)).Get());
    EXPECT_TRUE(f.IsLive(f.AddEnvelope(s, t, SCReal(0.0), SCReal(1.0))));
    EXPECT_TRUE(f.IsLive(f.AddCircleEnvelope(c, t, 1, SCReal(0.0), SCReal(1.0))));
}

TEST(FacadeCurveTangents, TheLineTouchesTheGraphAtThePoint)
{
    FigureEngine f;
    const SymScalar x = NamedVariable(SCName::ConstructText(u"x"), 0.0);
    const SCGObject graph = f.AddFunction(SymMultiply(x, x), x);
    bool ok = false;
    f.AddFunctionEquation(graph, SymMultiply(x, x), x, ok);
    ASSERT_TRUE(ok);
    const SCGObject P = f.AddPoint(0.8, 0.7);
    f.AddIncidence(P, graph, ok);
    ASSERT_TRUE(ok);
    const SCGObject line = f.AddLine(Num(0.0), Num(1.0), Num(0.0));
    const SCGObject tangent = f.AddCurveTangent(graph, P, line);
    ASSERT_TRUE(f.IsLive(tangent));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const s_point p = P->as_point();
    const s_line l = line->as_line();
    EXPECT_NEAR(p.y.value, p.x.value * p.x.value, 1e-9);
    // Through P with slope 2 x.
    EXPECT_NEAR(l.normal.x.value * p.x.value + l.normal.y.value * p.y.value + l.constant.value, 0.0, 1e-9);
    EXPECT_NEAR(-l.normal.x.value / l.normal.y.value, 2.0 * p.x.value, 1e-9);
    // Refused: a segment as the curve, a curve as the line.
    EXPECT_FALSE(f.AddCurveTangent(line, P, line).Get());
    EXPECT_FALSE(f.AddCurveTangent(graph, P, graph).Get());
}

TEST(FacadeConics, AnEquationPlacesTheConic)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(-1.0, 0.0), B = f.AddPoint(1.0, 0.0), C = f.AddPoint(0.0, 1.0);
    const SCGObject ellipse = f.AddCentralConic(A, B, C, 0);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const SymScalar x = NamedVariable(SCName::ConstructText(u"x"), 0.0), y = NamedVariable(SCName::ConstructText(u"y"), 0.0);
    // x^2 / 4 + y^2 = 1
    const SymScalar equation = SymSubtract(SymAdd(SymDivide(SymMultiply(x, x), Num(4.0)), SymMultiply(y, y)), Num(1.0));
    EXPECT_TRUE(f.IsConicEquation(equation));
    EXPECT_FALSE(f.IsConicEquation(SymMultiply(SymMultiply(x, x), x)));
    bool ok = false;
    const std::size_t before = f.objects.Size();
    EXPECT_FALSE(f.AddConicEquation(A, equation, ok).Get());
    EXPECT_FALSE(f.AddConicEquation(ellipse, SymMultiply(SymMultiply(x, x), y), ok).Get());
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.objects.Size(), before);
    const SCGObject e = f.AddConicEquation(ellipse, equation, ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(f.IsLive(e));
    EXPECT_FALSE(f.HasNoEquation(ellipse));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // Its points satisfy the equation: the ends of the axes among them.
    const auto* k = static_cast<gcentral_conic*>(ellipse.Get());
    for (double u : {0.0, 0.9, 2.2, 4.0}) {
        const s_point p = k->PointAt(SCReal(u));
        EXPECT_NEAR(p.x.value * p.x.value / 4 + p.y.value * p.y.value, 1.0, 1e-9) << u;
    }
}

TEST(FacadeFunctionGraphs, ParametricAndPolarCurves)
{
    FigureEngine f;
    const SymScalar t = NamedVariable(SCName::ConstructText(u"t"), 0.0);
    const SymScalar a = NamedVariable(SCName::ConstructText(u"a"), 0.0);
    const SymScalar b = NamedVariable(SCName::ConstructText(u"b"), 3.0);
    const auto now = [](SymScalar v) {
        v.ReevaluateNumeric();
        return v.GetValue().value;
    };
    const SCGObject curve = f.AddParametricCurve(SymMultiply(a, t), SymMultiply(b, SymMultiply(t, t)), t,
                                                 SCReal(-1.0), SCReal(1.0));
    ASSERT_TRUE(f.IsLive(curve));
    EXPECT_EQ(curve->GetTypeId(), GType::DraggableParametricCurve);
    EXPECT_EQ(now(a), 1.0);
    EXPECT_EQ(now(b), 3.0);
    EXPECT_EQ(now(t), 0.0);
    const SymScalar c = NamedVariable(SCName::ConstructText(u"c"), 0.0);
    const SCGObject polar = f.AddPolarFunction(SymAdd(c, t), t, SCReal(0.0), SCReal(6.0));
    ASSERT_TRUE(f.IsLive(polar));
    EXPECT_EQ(polar->GetTypeId(), GType::PolarFunctionGraph);
    EXPECT_EQ(now(c), 1.0);
    EXPECT_FALSE(f.AddParametricCurve(t, t, Num(1.0), SCReal(0.0), SCReal(1.0)).Get());
    EXPECT_FALSE(f.AddPolarFunction(t, t, SCReal(NAN), SCReal(1.0)).Get());
}

namespace {

class CollectedImages : public TransformedObjectCreationHandler {
public:
    void ImageCreated(gobject*, gobject* image, int) override { images.push_back(image); }
    std::vector<gobject*> images;
};

}  // namespace

// A point tied to a function graph (with or without its equation), to a
// rotated graph, a polar graph or a parametric curve plans, and sits on the
// curve where the numeric projection put it, its exact point the drawing.
TEST(FacadeCurveIncidences, APointOnACurveIsPlacedExactlyOnIt)
{
    constexpr double kTurn = 0.5;
    enum Kind { Plain, WithEquation, Rotated, Polar, Parametric };
    struct Case {
        const char* what;
        Kind kind;
    } cases[] = {{"graph without an equation", Plain},
                 {"graph with its equation", WithEquation},
                 {"rotated graph", Rotated},
                 {"polar graph", Polar},
                 {"parametric curve", Parametric}};
    // On y = x^2 about (1, 1) turned by kTurn; r = 1 + cos(t) / 5; (t, t^3 - t).
    const auto residual = [](Kind kind, double x, double y) {
        if (kind == Rotated) {
            const double dx = x - 1.0, dy = y - 1.0, c = std::cos(-kTurn), s = std::sin(-kTurn);
            x = 1.0 + c * dx - s * dy;
            y = 1.0 + s * dx + c * dy;
        }
        if (kind == Polar)
            return std::hypot(x, y) - (1.0 + 0.2 * std::cos(std::atan2(y, x)));
        if (kind == Parametric)
            return y - (x * x * x - x);
        return y - x * x;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FigureEngine f;
        const SymScalar x = NamedVariable(SCName::ConstructText(u"x"), 0.0);
        bool ok = false;
        SCGObject curve;
        if (c.kind == Polar) {
            curve = f.AddPolarFunction(SymAdd(Num(1.0), SymMultiply(Num(0.2), SymCos(x, false))), x, SCReal(-3.0),
                                       SCReal(3.0));
        } else if (c.kind == Parametric) {
            curve = f.AddParametricCurve(x, SymSubtract(SymMultiply(x, SymMultiply(x, x)), x), x, SCReal(-2.0),
                                         SCReal(2.0));
        } else {
            curve = f.AddFunction(SymMultiply(x, x), x);
            if (c.kind == WithEquation) {
                f.AddFunctionEquation(curve, SymMultiply(x, x), x, ok);
                ASSERT_TRUE(ok);
            }
        }
        ASSERT_TRUE(f.IsLive(curve));
        if (c.kind == Rotated) {
            const SCGObject t = f.AddRotation(f.AddPoint(1.0, 1.0), Num(kTurn));
            ASSERT_EQ(f.ResolveConstraints(), 0);
            ASSERT_TRUE(f.MarkObject(curve));
            CollectedImages made;
            ASSERT_TRUE(f.ApplyTransformation(t, &made));
            f.ClearMarks();
            ASSERT_EQ(made.images.size(), 1u);
            curve = SCGObject(made.images[0]);
        }
        const SCGObject P = f.AddPoint(0.8, 0.7);
        ASSERT_TRUE(f.IsLive(f.AddIncidence(P, curve, ok)));
        ASSERT_EQ(f.ResolveConstraints(), 0);
        const s_point p = P->as_point();
        EXPECT_NEAR(residual(c.kind, p.x.value, p.y.value), 0.0, 1e-9);
        // Not at some other point of the curve: near where it was drawn.
        EXPECT_LT(std::hypot(p.x.value - 0.8, p.y.value - 0.7), 0.5);
        if (c.kind == Plain || c.kind == WithEquation) {
            EXPECT_NEAR(p.x.value, 0.8, 1e-12);
        }
        ASSERT_TRUE(P->Has(PlanFlag::symbolic_done));
        const s_vector exact = P->AsSymBasicGeomObj()->GetSymPoint().ToNumericVector();
        EXPECT_NEAR(exact.x.value, p.x.value, 1e-9);
        EXPECT_NEAR(exact.y.value, p.y.value, 1e-9);
    }
}

// The exact tangent's normal points the way the drawn line's does, however
// the line was drawn before: steps reading the line take their sides from
// the drawing (a point on the tangent at a distance from another once took
// the far root).
TEST(FacadeCurveTangents, TheExactTangentKeepsTheDrawnSide)
{
    for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        FigureEngine f;
        const SymScalar x = NamedVariable(SCName::ConstructText(u"x"), 0.0);
        const SCGObject graph = f.AddFunction(SymMultiply(x, x), x);
        bool ok = false;
        const SCGObject P = f.AddPoint(1.0, 1.0);
        f.AddIncidence(P, graph, ok);
        ASSERT_TRUE(ok);
        // Near the tangent y = 2 x - 1, its normal up or down.
        const SCGObject line = f.AddLine(Num(-2.0 * side), Num(side), Num(side));
        ASSERT_TRUE(f.IsLive(f.AddCurveTangent(graph, P, line)));
        ASSERT_EQ(f.ResolveConstraints(), 0);
        const s_line drawn = line->as_line();
        const s_line exact = line->AsSymBasicGeomObj()->GetSymLine().ToNumericLine();
        const double k = exact.normal.Length().value / drawn.normal.Length().value;
        EXPECT_NEAR(exact.normal.x.value, k * drawn.normal.x.value, 1e-9);
        EXPECT_NEAR(exact.normal.y.value, k * drawn.normal.y.value, 1e-9);
        EXPECT_NEAR(exact.constant.value, k * drawn.constant.value, 1e-9);
    }
}

// A line made tangent to a conic touches it, checked by the focal property
// rather than the conic's own equation: the mirror image of one focus in a
// tangent of an ellipse or hyperbola lies 2a from the other focus, and that
// of a parabola's focus lies on its directrix. Through a point outside, and
// a free line keeping its drawn direction; through a point inside there is
// no tangent and the line is left unplaced.
TEST(FacadeConicTangents, ALineMadeTangentToAConicTouchesIt)
{
    struct Case {
        const char* what;
        int kind;  // 0 ellipse, 1 hyperbola, 2 parabola (vertex, focus)
        s_vector first, second, through;
        bool withPoint;
        s_vector point;
        bool placed;
    } cases[] = {
        {"ellipse, point outside", 0, {-3, 0}, {3, 0}, {0, 4}, true, {8, 8}, true},
        {"ellipse, free line", 0, {-3, 0}, {3, 0}, {0, 4}, false, {0, 0}, true},
        {"ellipse, point inside", 0, {-3, 0}, {3, 0}, {0, 4}, true, {3, 1.6}, false},
        {"hyperbola, point outside", 1, {-3, 0}, {3, 0}, {2, 0}, true, {0, 8}, true},
        {"parabola, point outside", 2, {-3, 0}, {3, 0}, {0, 0}, true, {-8, 8}, true},
    };
    auto distance = [](const s_vector& a, const s_vector& b) { return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FigureEngine f;
        const SCGObject A = f.AddPoint(c.first.x.value, c.first.y.value);
        const SCGObject B = f.AddPoint(c.second.x.value, c.second.y.value);
        const SCGObject conic = c.kind == 2 ? f.AddParabola(A, B)
                                            : f.AddCentralConic(A, B, f.AddPoint(c.through.x.value, c.through.y.value), c.kind);
        ASSERT_TRUE(f.IsLive(conic));
        // Drawn as x - y = 0, slope 1.
        const SCGObject line = f.AddLine(SymScalar::ConstructInt(1), SymScalar::ConstructInt(-1), SymScalar::ConstructInt(0));
        bool ok = false;
        if (c.withPoint) {
            f.AddIncidence(f.AddPoint(c.point.x.value, c.point.y.value), line, ok);
            ASSERT_TRUE(ok);
        }
        f.AddTangency(line, conic, ok);
        ASSERT_TRUE(ok);
        f.ResolveConstraints();
        EXPECT_EQ(line->IsDefined(), c.placed);
        if (!c.placed)
            continue;
        const s_line l = line->as_line();
        const double n = std::hypot(l.normal.x.value, l.normal.y.value);
        ASSERT_GT(n, 0.0);
        const double nx = l.normal.x.value / n, ny = l.normal.y.value / n, k = l.constant.value / n;
        if (c.withPoint)
            EXPECT_NEAR(nx * c.point.x.value + ny * c.point.y.value + k, 0.0, 1e-9);
        else
            EXPECT_NEAR(std::fabs(nx + ny), 0.0, 1e-9) << "the drawn direction is kept";
        // The mirror image of the second point (a focus) in the line.
        const double side = nx * c.second.x.value + ny * c.second.y.value + k;
        const s_vector mirror(c.second.x.value - 2 * side * nx, c.second.y.value - 2 * side * ny);
        if (c.kind == 2) {
            // The directrix: through 2V - F, across the axis F - V.
            const s_vector axis(c.second.x.value - c.first.x.value, c.second.y.value - c.first.y.value);
            const s_vector d(2 * c.first.x.value - c.second.x.value, 2 * c.first.y.value - c.second.y.value);
            EXPECT_NEAR((mirror.x.value - d.x.value) * axis.x.value + (mirror.y.value - d.y.value) * axis.y.value, 0.0, 1e-9);
        } else {
            const double twoA = std::fabs(distance(c.through, c.first) + (c.kind == 0 ? 1 : -1) * distance(c.through, c.second));
            EXPECT_NEAR(distance(mirror, c.first), twoA, 1e-9);
        }
    }
}
