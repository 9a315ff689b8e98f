// Points run along the curves drawn from x(t), y(t): function and polar
// graphs, parametric curves, loci, envelopes and circle envelopes. The point
// at a parameter, its exact coordinates and the range a variable parameter
// takes are compared with the curve's own numeric point at random
// parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FacadeTestSupport.h"
#include "TestSeed.h"
#include "engine/facade/FacadeChecks.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

double Now(SymScalar v)
{
    v.ReevaluateNumeric();
    return v.GetValue().value;
}

SymScalar Variable(const char16_t* name, double value) { return NamedVariable(SCName::ConstructText(name), value); }

SymScalar Typed(const char16_t* text)
{
    AlgebraParser parser;
    return parser.Parse(text, false).AsSymScalar();
}

std::pair<double, double> RangeOf(const SymScalar& v)
{
    SCReal lo(0.0), hi(0.0);
    static_cast<const RVVariable*>(v.GetNode())->GetRange(lo, hi);
    return {lo.value, hi.value};
}

const SymGAbstractParametricCurve* Curve(const SCGObject& o)
{
    return dynamic_cast<const SymGAbstractParametricCurve*>(o.Get());
}

// One curve of each kind, in a facade of its own, with the parameter range
// a point running along it takes.
struct CurveCase {
    const char* what;
    std::function<SCGObject(FigureEngine&)> make;
    double start, end;
};

SCGObject GraphOf(FigureEngine& f, const char16_t* y, double start, double end)
{
    const SymScalar x = Variable(u"x", 0.0), e = Typed(y);
    const SCGObject graph = f.AddFunctionWithRange(e, x, SCReal(start), SCReal(end));
    bool ok = false;
    f.AddFunctionEquation(graph, e, x, ok);
    EXPECT_TRUE(ok);
    return graph;
}

// The point traced by a locus, the segment of an envelope, the circle of a
// circle envelope: each tied to the parameter "t" by its coordinates.
SCGObject TracedPoint(FigureEngine& f, const SymScalar& x, const SymScalar& y)
{
    const SCGObject P = f.AddPoint(Now(x), Now(y));
    bool ok = false;
    f.AddCoordinates(P, x, y, ok);
    EXPECT_TRUE(ok);
    return P;
}

std::vector<CurveCase> Cases()
{
    return {
        {"function graph y = x^2/4", [](FigureEngine& f) { return GraphOf(f, u"x^2/4", -3.0, 3.0); }, -3.0, 3.0},
        {"function graph y = sin(x) + x", [](FigureEngine& f) { return GraphOf(f, u"sin(x)+x", 0.5, 4.0); }, 0.5, 4.0},
        {"polar graph r = 2 + cos theta",
         [](FigureEngine& f) {
             const SymScalar theta = Variable(u"theta", 0.0), r = Typed(u"2+cos(theta)");
             const SCGObject polar = f.AddPolarFunction(r, theta, SCReal(0.0), SCReal(6.0));
             bool ok = false;
             f.AddFunctionEquation(polar, r, theta, ok);
             EXPECT_TRUE(ok);
             return polar;
         },
         0.0, 6.0},
        {"polar graph in degrees r = 1 + theta/90",
         [](FigureEngine& f) {
             const SymScalar theta = Variable(u"theta", 0.0), r = Typed(u"1+theta/90");
             const SCGObject polar = f.AddPolarFunction(r, theta, SCReal(0.0), SCReal(300.0), true);
             bool ok = false;
             f.AddFunctionEquation(polar, r, theta, ok);
             EXPECT_TRUE(ok);
             return polar;
         },
         0.0, 300.0},
        {"parametric curve (a cos t, sin 2t)",
         [](FigureEngine& f) {
             const SymScalar t = Variable(u"t", 0.0);
             const SymScalar x = Typed(u"a*cos(t)"), y = Typed(u"sin(2*t)");
             const SCGObject curve = f.AddParametricCurve(x, y, t, SCReal(-1.0), SCReal(2.5));
             bool ok = false;
             f.AddParametricEquations(curve, x, y, t, ok);
             EXPECT_TRUE(ok);
             SetUserValues(f, {{u"a", 1.5}});
             return curve;
         },
         -1.0, 2.5},
        {"locus of (t, t^2 - 1)",
         [](FigureEngine& f) {
             const SymScalar t = Variable(u"t", 0.5);
             const SCGObject P = TracedPoint(f, t, SymSubtract(SymMultiply(t, t), Num(1.0)));
             return f.AddLocus(P, t, SCReal(-2.0), SCReal(2.0));
         },
         -2.0, 2.0},
        {"envelope of the segments from (t, 0) to (0, 1 - t)",
         [](FigureEngine& f) {
             const SymScalar t = Variable(u"t", 0.5);
             const SCGObject A = TracedPoint(f, t, Num(0.0)), B = TracedPoint(f, Num(0.0), SymSubtract(Num(1.0), t));
             return f.AddEnvelope(f.AddSegment(A, B), t, SCReal(0.1), SCReal(0.9));
         },
         0.1, 0.9},
        {"circle envelope of the circles about (t, t/2) through (t, t/2 + 1)",
         [](FigureEngine& f) {
             const SymScalar t = Variable(u"t", 0.5);
             const SymScalar half = SymDivide(t, Num(2.0));
             const SCGObject O = TracedPoint(f, t, half), R = TracedPoint(f, t, SymAdd(half, Num(1.0)));
             return f.AddCircleEnvelope(f.AddCircle(O, R), t, 1, SCReal(-2.0), SCReal(3.0));
         },
         -2.0, 3.0},
    };
}

}  // namespace

// A variable parameter takes the curve's range; at random values in it the
// point, its exact coordinates and the curve's numeric point agree, and the
// animation edge keeps the parameter.
TEST(FacadePointsAlongCurves, EveryCurvePlacesThePointAtItsParameter)
{
    const unsigned seed = TestSeed(14903u);
    std::printf("points along curves seed %u\n", seed);
    std::mt19937 rng(seed);
    for (const CurveCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        FigureEngine f;
        const SCGObject curve = c.make(f);
        ASSERT_TRUE(f.IsLive(curve));
        ASSERT_EQ(f.ResolveConstraints(), 0);
        const SCGObject P = f.AddPoint(0.3, 0.2);
        EXPECT_TRUE(f.CanAnimatePointOnCurve(P, curve));
        const SymScalar u = Variable(u"u", 0.0);
        const SCGObject along = f.AddPointProportional(P, curve, u);
        ASSERT_TRUE(f.IsLive(along));
        EXPECT_EQ(along->GetTypeId(), GType::Animation);
        EXPECT_EQ(RangeOf(u), std::make_pair(c.start, c.end));
        ASSERT_EQ(f.ResolveConstraints(), 0);
        // Inside the range, ends excluded: a locus's ends may be its pole.
        std::uniform_real_distribution<double> in(c.start + 0.01 * (c.end - c.start),
                                                   c.end - 0.01 * (c.end - c.start));
        for (int i = 0; i < 6; ++i) {
            const double value = in(rng);
            SetUserValues(f, {{u"u", value}});
            ASSERT_EQ(f.ResolveConstraints(), 0) << value;
            const s_point want = Curve(curve)->PointAt(SCReal(value));
            ASSERT_TRUE(std::isfinite(want.x.value) && std::isfinite(want.y.value)) << value;
            const s_point p = P->as_point();
            EXPECT_NEAR(p.x.value, want.x.value, 1e-9) << value;
            EXPECT_NEAR(p.y.value, want.y.value, 1e-9) << value;
            SymScalar x, y;
            ASSERT_TRUE(f.MeasureCoordinates(P, x, y)) << value;
            EXPECT_NEAR(Now(x), want.x.value, 1e-9) << value;
            EXPECT_NEAR(Now(y), want.y.value, 1e-9) << value;
            EXPECT_NEAR(static_cast<const ganimation*>(along.Get())->parameter.value, value, 1e-9) << value;
            // Exact in u: at another value the same coordinates give the
            // curve's point there.
            const double other = in(rng);
            const s_point there = Curve(curve)->PointAt(SCReal(other));
            EXPECT_NEAR(Now(x.SubstituteVariable(u, Num(other), true)), there.x.value, 1e-9) << other;
            EXPECT_NEAR(Now(y.SubstituteVariable(u, Num(other), true)), there.y.value, 1e-9) << other;
        }
        // A number as the parameter places the point there as well.
        const double value = in(rng);
        const SCGObject Q = f.AddPoint(-0.4, 0.1);
        const SCGObject fixed = f.AddPointProportional(Q, curve, Num(value));
        ASSERT_TRUE(f.IsLive(fixed));
        ASSERT_EQ(f.ResolveConstraints(), 0);
        const s_point want = Curve(curve)->PointAt(SCReal(value));
        SymScalar x, y;
        ASSERT_TRUE(f.MeasureCoordinates(Q, x, y));
        EXPECT_NEAR(Now(x), want.x.value, 1e-9) << value;
        EXPECT_NEAR(Now(y), want.y.value, 1e-9) << value;
    }
}

namespace {
bool IsFinitePair(SymScalar x, SymScalar y)
{
    x.ReevaluateNumeric();
    y.ReevaluateNumeric();
    return IsFiniteReal(x.GetValue()) && IsFiniteReal(y.GetValue());
}
}  // namespace

// On y = x^2/4 the point at u is (u, u^2/4): its distance from the origin
// and the slope of the tangent at it are exact in u.
TEST(FacadePointsAlongCurves, MeasurementsAtThePointAreExactInTheParameter)
{
    FigureEngine f;
    const SCGObject graph = GraphOf(f, u"x^2/4", -4.0, 4.0);
    const SCGObject O = f.AddPoint(0.0, 0.0), P = f.AddPoint(1.0, 0.5);
    bool ok = false;
    f.AddCoordinates(O, Num(0.0), Num(0.0), ok);
    ASSERT_TRUE(ok);
    const SymScalar u = Variable(u"u", 0.0);
    ASSERT_TRUE(f.IsLive(f.AddPointProportional(P, graph, u)));
    const SCGObject line = f.AddLine(Num(0.0), Num(1.0), Num(0.0));
    ASSERT_TRUE(f.IsLive(f.AddCurveTangent(graph, P, line)));
    SetUserValues(f, {{u"u", 1.0}});
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const SymScalar distance = f.MeasureDistance(O, P), slope = f.MeasureSlope(line);
    for (double v : {-3.5, -1.0, 0.25, 2.0, 3.75}) {
        EXPECT_NEAR(Now(distance.SubstituteVariable(u, Num(v), true)), std::hypot(v, v * v / 4.0), 1e-9) << v;
        EXPECT_NEAR(Now(slope.SubstituteVariable(u, Num(v), true)), v / 2.0, 1e-9) << v;
    }
}

// Where the curve has no point the parameter is refused when it is a
// number; a variable run onto it leaves the point undefined where it stood,
// its exact point not finite, and the next value places it again. Beyond
// the range the point follows the curve's formula.
TEST(FacadePointsAlongCurves, ParametersWhereTheCurveHasNoPoint)
{
    FigureEngine f;
    const SCGObject hyperbola = GraphOf(f, u"1/x", -2.0, 2.0), root = GraphOf(f, u"sqrt(x)", 0.0, 4.0);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const SCGObject P = f.AddPoint(0.3, 0.2);
    const std::size_t before = f.objects.Size();
    bool ok = true;
    struct Refused {
        const char* what;
        SCGObject curve;
        double value;
    } refused[] = {{"the pole of 1/x", hyperbola, 0.0}, {"sqrt of a negative number", root, -1.0}};
    for (const Refused& r : refused) {
        EXPECT_FALSE(f.AddPointProportional(P, r.curve, Num(r.value), ok).Get()) << r.what;
        EXPECT_FALSE(ok) << r.what;
    }
    EXPECT_EQ(f.objects.Size(), before);
    EXPECT_TRUE(P->IsDefined());

    // Beyond the drawn range, on the curve's formula.
    const SCGObject beyond = f.AddPointProportional(P, hyperbola, Num(5.0), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(P->as_point().x.value, 5.0, 1e-12);
    EXPECT_NEAR(P->as_point().y.value, 0.2, 1e-12);
    ASSERT_TRUE(f.RemoveObject(beyond, nullptr, true));

    const SCGObject Q = f.AddPoint(1.0, 1.0), R = f.AddPoint(1.0, 1.0);
    const SymScalar u = Variable(u"u", 0.0);
    ASSERT_TRUE(f.IsLive(f.AddPointProportional(Q, hyperbola, u)));
    ASSERT_TRUE(f.IsLive(f.AddPointProportional(R, root, u)));
    struct Step {
        double value;
        bool onHyperbola, onRoot;
    } steps[] = {{1.0, true, true}, {0.0, false, true}, {-1.0, true, false}, {1.5, true, true}};
    s_point last[2] = {Q->as_point(), R->as_point()};
    for (const Step& s : steps) {
        SCOPED_TRACE("u = " + std::to_string(s.value));
        SetUserValues(f, {{u"u", s.value}});
        ASSERT_EQ(f.ResolveConstraints(), 0);
        const SCGObject points[2] = {Q, R};
        const bool defined[2] = {s.onHyperbola, s.onRoot};
        const SCGObject curves[2] = {hyperbola, root};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(points[i]->IsDefined(), defined[i]) << i;
            SymScalar x, y;
            ASSERT_TRUE(f.MeasureCoordinates(points[i], x, y)) << i;
            EXPECT_EQ(IsFinitePair(x, y), defined[i]) << i;
            const s_point p = points[i]->as_point();
            if (defined[i]) {
                const s_point want = Curve(curves[i])->PointAt(SCReal(s.value));
                EXPECT_NEAR(p.x.value, want.x.value, 1e-12) << i;
                EXPECT_NEAR(p.y.value, want.y.value, 1e-12) << i;
                last[i] = p;
            } else {
                EXPECT_EQ(p.x.value, last[i].x.value) << i;
                EXPECT_EQ(p.y.value, last[i].y.value) << i;
            }
        }
    }
}

// A graph given a pole at the point's parameter: the point is undefined and
// its exact point is that of the new graph there (not finite), never the
// point the old graph gave.
TEST(FacadePointsAlongCurves, ANewDefinitionWithAPoleAtTheParameterLeavesNoOldPoint)
{
    FigureEngine f;
    const SymScalar x = Variable(u"x", 0.0);
    const SCGObject graph =
        f.AddFunctionWithRange(SymDivide(SymMultiply(x, x), Num(4.0)), x, SCReal(-3.0), SCReal(3.0));
    const SCGObject P = f.AddPoint(1.0, 1.0);
    const SymScalar u = Variable(u"u", 0.0);
    ASSERT_TRUE(f.IsLive(f.AddPointProportional(P, graph, u)));
    SetUserValues(f, {{u"u", 1.0}});
    ASSERT_EQ(f.ResolveConstraints(), 0);
    ASSERT_NEAR(P->as_point().y.value, 0.25, 1e-12);
    ASSERT_TRUE(
        f.SetFunctionDefinition(graph, SymDivide(Num(1.0), SymSubtract(x, Num(1.0))), SCReal(-3.0), SCReal(3.0)));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_FALSE(P->IsDefined());
    SymScalar px, py;
    ASSERT_TRUE(f.MeasureCoordinates(P, px, py));
    EXPECT_FALSE(IsFinitePair(px, py)) << Utf8(px.ToLinearText()) << ", " << Utf8(py.ToLinearText());
    SetUserValues(f, {{u"u", 2.0}});
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_TRUE(P->IsDefined());
    EXPECT_NEAR(P->as_point().y.value, 1.0, 1e-12);
    ASSERT_TRUE(f.MeasureCoordinates(P, px, py));
    EXPECT_NEAR(Now(py), 1.0, 1e-12);
}
