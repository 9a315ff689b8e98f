// Worked examples of the facade's arcs and their lengths, n-gons restored
// from stored state, the equations of polar graphs and parametric curves,
// the control points a draggable curve takes, and points placed on objects
// at a parameter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FacadeTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/Transformations.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGDraggableCurves.h"
#include "engine/symobjects/SymGFunction.h"
#include "engine/symobjects/SymGLoci.h"
#include "engine/symobjects/SymGNgon.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

double Angle(const s_point& c, const s_point& p) { return std::atan2((p.y - c.y).value, (p.x - c.x).value); }

// The counter-clockwise turn from angle a to angle b, in (0, 2 pi].
double TurnBetween(double a, double b)
{
    double d = std::remainder(b - a, 2.0 * M_PI);
    return d <= 0.0 ? d + 2.0 * M_PI : d;
}

double Now(SymScalar v)
{
    v.ReevaluateNumeric();
    return v.GetValue().value;
}

SymScalar Variable(const char16_t* name, double value) { return NamedVariable(SCName::ConstructText(name), value); }

}  // namespace

// Arcs made as the document makes them (both ends tied to the circle, the
// arc, then its ends at indices 0 and 1): two points and no more, placed by
// the solve at their exact start and step, and measured along the circle.
// The lengths are compared with the radius times the counter-clockwise turn
// read off the placed points.
TEST(FacadeArcs, RandomArcsHaveTheirLengthAlongTheCircle)
{
    const unsigned seed = TestSeed(77141u);
    std::printf("random arcs seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0), radius(0.5, 4.0), angle(-M_PI, M_PI),
        span(0.1, 6.1);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RecordedFacade r;
        FigureEngine& f = r.f;
        const double cx = coordinate(rng), cy = coordinate(rng), rr = radius(rng), a = angle(rng);
        const double b = a + span(rng);
        const SCGObject O = f.AddPoint(cx, cy), R = f.AddPoint(cx + rr, cy);
        const SCGObject circle = f.AddCircle(O, R);
        const SCGObject P = f.AddPoint(cx + rr * std::cos(a), cy + rr * std::sin(a));
        const SCGObject Q = f.AddPoint(cx + rr * std::cos(b), cy + rr * std::sin(b));
        bool ok = false;
        f.AddIncidence(P, circle, ok);
        ASSERT_TRUE(ok);
        f.AddIncidence(Q, circle, ok);
        ASSERT_TRUE(ok);
        const SCGObject arc = f.AddArc(circle, ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(f.IsLive(f.AddCurveApproximationPoint(P, arc, 0)));
        ASSERT_TRUE(f.IsLive(f.AddCurveApproximationPoint(Q, arc, 1)));
        ASSERT_EQ(f.ResolveConstraints(), 0);
        auto* g = static_cast<SymGCurveApproximation*>(arc.Get());
        EXPECT_EQ(g->count, 2);
        EXPECT_EQ(Now(g->GetCount()), 2.0);
        EXPECT_TRUE(r.record.created.empty());

        const s_point c = O->as_point(), p = P->as_point(), q = Q->as_point();
        const double radiusNow = std::hypot((R->as_point().x - c.x).value, (R->as_point().y - c.y).value);
        const double turn = TurnBetween(Angle(c, p), Angle(c, q));
        // The exact start is P's angle (up to whole turns), the exact step
        // the turn to Q.
        EXPECT_NEAR(std::remainder(Now(g->GetStart()) - Angle(c, p), 2.0 * M_PI), 0.0, 1e-9);
        EXPECT_NEAR(Now(g->GetStep()), turn, 1e-9);
        const SymScalar length = f.MeasureArcLength(arc);
        EXPECT_NEAR(Now(length), radiusNow * turn, 1e-9);
        EXPECT_NEAR(f.MeasureArcLengthValue(arc).value, radiusNow * turn, 1e-9);
    }
}

TEST(FacadeArcs, OnlyArcsHaveAnArcLengthAndItFollowsTheRadius)
{
    FigureEngine f;
    const SCGObject O = f.AddPoint(0.0, 0.0), R = f.AddPoint(2.0, 0.0);
    const SCGObject circle = f.AddCircle(O, R);
    const SymScalar a = Variable(u"a", 2.0);
    bool ok = false;
    f.AddDistance(O, R, a, ok);
    ASSERT_TRUE(ok);
    const SCGObject P = f.AddPoint(0.0, 2.0), Q = f.AddPoint(-2.0, 0.0);
    const SCGObject arc = f.AddArc(circle, ok);
    f.AddCurveApproximationPoint(P, arc, 0);
    f.AddCurveApproximationPoint(Q, arc, 1);
    // A chain of chords between the same points has a perimeter, not an
    // arc length, however many points it has.
    const SCGObject chain = f.AddCurveApproximation(circle, Num(6.0), P, Q, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const double turn = TurnBetween(Angle(O->as_point(), P->as_point()), Angle(O->as_point(), Q->as_point()));
    EXPECT_NEAR(Now(f.MeasureArcLength(arc)), 2.0 * turn, 1e-9);
    // The exact length is in the radius a: a new value of a gives the
    // length of the solved figure.
    SetUserValues(f, {{u"a", 3.0}});
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const double turnNow = TurnBetween(Angle(O->as_point(), P->as_point()), Angle(O->as_point(), Q->as_point()));
    EXPECT_NEAR(Now(f.MeasureArcLength(arc)), 3.0 * turnNow, 1e-9);
    // An end given as the end of an open chain (-1) is the arc's end too.
    const SCGObject same = f.AddArc(circle, ok);
    f.AddCurveApproximationPoint(P, same, 0);
    f.AddCurveApproximationPoint(Q, same, -1);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(Now(f.MeasureArcLength(same)), Now(f.MeasureArcLength(arc)), 1e-9);
    for (const SCGObject& o : {chain, circle, P, SCGObject()}) {
        EXPECT_EQ(Now(f.MeasureArcLength(o)), 0.0);
        EXPECT_EQ(f.MeasureArcLengthValue(o).value, 0.0);
    }
}

// An n-gon restored from stored state over stored vertex points is the
// n-gon first made: the same vertices, area and count upkeep; restoring adds
// the n-gon and its centre edge and nothing else.
TEST(FacadeNgons, RestoredNgonMatchesTheOneFirstMade)
{
    FigureEngine first;
    const SCGObject C1 = first.AddPoint(1.0, -1.0), V1 = first.AddPoint(3.0, 0.5);
    bool ok = false;
    const SCGObject made = first.AddNgon(C1, V1, Num(5.0), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(first.ResolveConstraints(), 0);
    auto* g1 = static_cast<SymGNgon*>(made.Get());

    RecordedFacade r;
    FigureEngine& f = r.f;
    const SCGObject C = f.AddPoint(1.0, -1.0);
    std::vector<SCGObject> stored;
    for (int i = 0; i < 5; ++i) {
        const s_point p = g1->FindVertexPointEdge(i)->as_point();
        stored.push_back(f.AddPoint(p.x.value, p.y.value));
    }
    FigureEngine::NgonState state;
    state.vertex = stored[0];
    state.highestCreated = 4;
    state.last = 4;
    state.closingSide = true;
    const std::size_t before = f.objects.Size();
    const SCGObject restored = f.AddNgonFrom(C, Num(5.0), state, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(f.objects.Size(), before + 2);
    EXPECT_TRUE(r.record.created.empty());
    auto* g = static_cast<SymGNgon*>(restored.Get());
    EXPECT_EQ(g->GetHighestCreatedIndex(), 4);
    EXPECT_TRUE(g->HasClosingSide());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(f.IsLive(f.AddNgonPoint(stored[i], restored, i))) << i;
    const SCGObject count = f.AddCountConstraint(restored, Num(5.0), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    for (int i = 0; i < 5; ++i) {
        const s_point p = stored[i]->as_point(), q = g1->FindVertexPointEdge(i)->as_point();
        EXPECT_NEAR(p.x.value, q.x.value, 1e-9) << i;
        EXPECT_NEAR(p.y.value, q.y.value, 1e-9) << i;
    }
    EXPECT_NEAR(Now(f.MeasureArea(restored)), Now(first.MeasureArea(made)), 1e-9);
    EXPECT_NEAR(f.MeasureAreaValue(restored).value, g1->Area().value, 1e-9);

    // Refused, the graph unchanged: no vertex, a vertex at the centre, a
    // count that is not finite, a state out of range.
    const std::size_t now = f.objects.Size();
    FigureEngine::NgonState bad = state;
    bad.vertex = SCGObject();
    EXPECT_FALSE(f.AddNgonFrom(C, Num(5.0), bad, ok).Get());
    EXPECT_FALSE(ok);
    bad.vertex = C;
    EXPECT_FALSE(f.AddNgonFrom(C, Num(5.0), bad, ok).Get());
    EXPECT_FALSE(f.AddNgonFrom(C, Num(NAN), state, ok).Get());
    bad = state;
    bad.last = -1;
    EXPECT_FALSE(f.AddNgonFrom(C, Num(5.0), bad, ok).Get());
    EXPECT_FALSE(f.AddNgonFrom(count, Num(5.0), state, ok).Get());
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.objects.Size(), now);
}

// The count constraint of an n-gon or approximation made by the facade is
// the count edge it already carries: a new count reshapes the object.
TEST(FacadeNgons, CountConstraintTakesTheCountEdgeTheObjectCarries)
{
    RecordedFacade r;
    FigureEngine& f = r.f;
    const SCGObject C = f.AddPoint(0.0, 0.0), V = f.AddPoint(2.0, 0.0);
    bool ok = false;
    const SCGObject ngon = f.AddNgon(C, V, Num(4.0), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const std::size_t before = f.objects.Size();
    const SCGObject count = f.AddCountConstraint(ngon, Num(6.0), ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(dynamic_cast<SymCount*>(count.Get()), nullptr);
    EXPECT_EQ(f.objects.Size(), before);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    auto* g = static_cast<SymGNgon*>(ngon.Get());
    EXPECT_EQ(g->n, 6);
    // Six sides of the circumradius 2: the regular hexagon's area.
    EXPECT_NEAR(Now(f.MeasureArea(ngon)), 6.0 * std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(Now(f.MeasurePerimeter(ngon)), 12.0, 1e-9);
    // Only n-gons and approximations are counted.
    EXPECT_FALSE(f.AddCountConstraint(V, Num(6.0), ok).Get());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(f.AddCountConstraint(ngon, Num(INFINITY), ok).Get());
    EXPECT_FALSE(ok);
}

// A polar graph takes r(theta) from its equation, a parametric curve
// (x(t), y(t)) from its equations; the solved curves pass through the
// points the expressions give at random parameters.
TEST(FacadeCurveEquations, PolarAndParametricCurvesFollowTheirEquations)
{
    const unsigned seed = TestSeed(20417u);
    std::printf("curve equations seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> parameter(-3.0, 3.0);
    FigureEngine f;
    const SymScalar t = Variable(u"t", 0.0), a = Variable(u"a", 0.0), b = Variable(u"b", 0.0);
    const SymScalar c = Variable(u"c", 0.0);
    const SCGObject polar = f.AddPolarFunction(SymAdd(c, t), t, SCReal(0.0), SCReal(6.0));
    const SCGObject curve = f.AddParametricCurve(t, t, t, SCReal(-3.0), SCReal(3.0));
    ASSERT_TRUE(f.IsLive(polar));
    ASSERT_TRUE(f.IsLive(curve));
    bool ok = false;
    // r = 2 + cos theta; x = a cos t, y = b sin t, a and b then valued by
    // the user.
    f.AddFunctionEquation(polar, SymAdd(Num(2.0), SymCos(t, false)), t, ok);
    ASSERT_TRUE(ok);
    f.AddParametricEquations(curve, SymMultiply(a, SymCos(t, false)), SymMultiply(b, SymSin(t, false)), t, ok);
    ASSERT_TRUE(ok);
    SetUserValues(f, {{u"a", 1.75}, {u"b", -0.625}});
    ASSERT_EQ(f.ResolveConstraints(), 0);
    auto* p = static_cast<SymGPolarFunction*>(polar.Get());
    auto* q = static_cast<SymGDraggableParametricCurve*>(curve.Get());
    const double av = Now(a), bv = Now(b);
    for (int i = 0; i < 10; ++i) {
        const double u = parameter(rng);
        const s_point pp = p->PointAt(SCReal(u)), qq = q->PointAt(SCReal(u));
        const double rho = 2.0 + std::cos(u);
        EXPECT_NEAR(pp.x.value, rho * std::cos(u), 1e-9) << u;
        EXPECT_NEAR(pp.y.value, rho * std::sin(u), 1e-9) << u;
        EXPECT_NEAR(qq.x.value, av * std::cos(u), 1e-9) << u;
        EXPECT_NEAR(qq.y.value, bv * std::sin(u), 1e-9) << u;
    }
    EXPECT_NEAR(av, 1.75, 1e-12);
    EXPECT_NEAR(bv, -0.625, 1e-12);
    // Measured, each curve gives its own parametric equations in T, with
    // a and b kept (symbolic) or at their values. (The numeric form once
    // read a and b as the 0 their handles held when the equations were
    // typed, so a cos t came back as 0.)
    for (const bool symbolic : {true, false}) {
        SymScalar px, py, qx, qy;
        ASSERT_TRUE(f.ParametricCurveEquations(polar, px, py, symbolic));
        ASSERT_TRUE(f.ParametricCurveEquations(curve, qx, qy, symbolic));
        const SymScalar T = Variable(u"T", 0.0);
        for (int i = 0; i < 5; ++i) {
            const double u = parameter(rng);
            const auto at = [&](const SymScalar& e) { return Now(e.SubstituteVariable(T, Num(u), true)); };
            EXPECT_NEAR(at(px), (2.0 + std::cos(u)) * std::cos(u), 1e-9) << symbolic;
            EXPECT_NEAR(at(py), (2.0 + std::cos(u)) * std::sin(u), 1e-9) << symbolic;
            EXPECT_NEAR(at(qx), av * std::cos(u), 1e-9) << symbolic;
            EXPECT_NEAR(at(qy), bv * std::sin(u), 1e-9) << symbolic;
        }
    }
    // The equation edges are the curves' equations.
    EXPECT_FALSE(f.HasNoEquation(polar));
    EXPECT_FALSE(f.HasNoEquation(curve));

    // Refused, the graph unchanged: parametric equations of a polar graph,
    // a parameter that is no variable, a null curve; a polar equation of a
    // parametric curve.
    const std::size_t before = f.objects.Size();
    struct Case {
        const char* what;
        SCGObject edge;
    } refused[] = {
        {"parametric equations of a polar graph", f.AddParametricEquations(polar, t, t, t, ok)},
        {"a parameter that is a number", f.AddParametricEquations(curve, t, t, Num(1.0), ok)},
        {"a null curve", f.AddParametricEquations(SCGObject(), t, t, t, ok)},
        {"an expression that is not a number", f.AddParametricEquations(curve, Num(NAN), t, t, ok)},
        {"a polar radius that is not a number", f.AddFunctionEquation(polar, Num(INFINITY), t, ok)},
        {"a function equation of a parametric curve", f.AddFunctionEquation(curve, t, t, ok)},
        // Each already follows its equations: a second leaves it as it is.
        {"a second polar equation", f.AddFunctionEquation(polar, SymMultiply(Num(3.0), t), t, ok)},
        {"second parametric equations", f.AddParametricEquations(curve, t, SymMultiply(t, t), t, ok)},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(c.edge.Get()) << c.what;
    EXPECT_EQ(f.objects.Size(), before);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    for (const double u : {-1.0, 0.5, 2.0}) {
        const s_point pp = p->PointAt(SCReal(u)), qq = q->PointAt(SCReal(u));
        EXPECT_NEAR(pp.x.value, (2.0 + std::cos(u)) * std::cos(u), 1e-9) << u;
        EXPECT_NEAR(qq.y.value, bv * std::sin(u), 1e-9) << u;
    }
}

TEST(FacadeCurveEquations, DraggableCurvesTakeOneControlPointPerFreeVariable)
{
    FigureEngine f;
    const SymScalar x = Variable(u"x", 0.0), k = Variable(u"k", 0.0), m = Variable(u"m", 0.0);
    const SCGObject graph = f.AddFunction(SymAdd(SymMultiply(k, SymMultiply(x, x)), m), x);
    const SCGObject plain = f.AddFunction(SymMultiply(x, x), x);
    const SCGObject polar = f.AddPolarFunction(SymMultiply(k, x), x, SCReal(0.0), SCReal(6.0));
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(1.0, 0.0);
    const SCGObject circle = f.AddCircle(A, B);
    struct Case {
        const char* what;
        SCGObject object;
        int count;
    } cases[] = {
        {"k x^2 + m", graph, 2}, {"x^2", plain, 0},      {"polar k theta", polar, 1},
        {"a circle", circle, 0}, {"a point", A, 0},      {"null", SCGObject(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.DraggableCurvePointCount(c.object), c.count) << c.what;
}

// Points placed on objects at a parameter: on a segment a proportional
// point, on a circle, line or conic a point running along it; a variable
// parameter takes the object's range.
TEST(FacadePointsAtParameters, PointsSitWhereTheirParameterPutsThem)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(1.0, 1.0), B = f.AddPoint(5.0, 3.0), O = f.AddPoint(-2.0, 0.0),
                    R = f.AddPoint(1.0, 0.0);
    const SCGObject segment = f.AddSegment(A, B), circle = f.AddCircle(O, R);
    const SCGObject F1 = f.AddPoint(-1.0, 4.0), F2 = f.AddPoint(1.0, 4.0), E = f.AddPoint(0.0, 6.0);
    const SCGObject ellipse = f.AddCentralConic(F1, F2, E, 0), parabola = f.AddParabola(F1, E);
    const SymScalar s = Variable(u"s", 0.25), t = Variable(u"t", 0.0), u = Variable(u"u", 0.0);
    bool ok = false;
    const SCGObject P = f.AddPoint(2.0, 3.0), Q = f.AddPoint(0.0, 2.0), S = f.AddPoint(0.0, 8.0),
                    T = f.AddPoint(3.0, 3.0);
    const SCGObject onSegment = f.AddPointProportional(P, segment, s, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(onSegment->GetTypeId(), GType::ProportionalPoint);
    const SCGObject onCircle = f.AddPointProportional(Q, circle, Num(M_PI / 3.0), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(onCircle->GetTypeId(), GType::Animation);
    const SCGObject onEllipse = f.AddPointProportional(S, ellipse, t);
    ASSERT_TRUE(f.IsLive(onEllipse));
    const SCGObject onParabola = f.AddPointProportional(T, parabola, u);
    ASSERT_TRUE(f.IsLive(onParabola));
    ASSERT_EQ(f.ResolveConstraints(), 0);

    // (1 - s) A + s B with s the share of P's projection onto AB, 2/5, which
    // the bound variable takes whatever value it came with (the planner may
    // place any one of the three from the other two), and the circle's point
    // at pi/3.
    EXPECT_NEAR(Now(s), 0.4, 1e-12);
    const s_point a = A->as_point(), b = B->as_point(), p = P->as_point();
    EXPECT_NEAR(p.x.value, 0.6 * a.x.value + 0.4 * b.x.value, 1e-9);
    EXPECT_NEAR(p.y.value, 0.6 * a.y.value + 0.4 * b.y.value, 1e-9);
    const s_point o = O->as_point(), q = Q->as_point();
    const double rr = std::hypot((R->as_point().x - o.x).value, (R->as_point().y - o.y).value);
    EXPECT_NEAR(q.x.value, o.x.value + rr * std::cos(M_PI / 3.0), 1e-9);
    EXPECT_NEAR(q.y.value, o.y.value + rr * std::sin(M_PI / 3.0), 1e-9);
    // Their exact coordinates are where they stand.
    for (const SCGObject& point : {P, Q}) {
        SymScalar x, y;
        ASSERT_TRUE(f.MeasureCoordinates(point, x, y));
        EXPECT_NEAR(Now(x), point->as_point().x.value, 1e-9);
        EXPECT_NEAR(Now(y), point->as_point().y.value, 1e-9);
    }
    // The point on the ellipse lies on it: distances to the foci sum to
    // the major axis through E.
    const auto dist = [](const s_point& a, const s_point& b) { return std::hypot((a.x - b.x).value, (a.y - b.y).value); };
    const s_point sp = S->as_point(), e = E->as_point(), f1 = F1->as_point(), f2 = F2->as_point();
    EXPECT_NEAR(dist(sp, f1) + dist(sp, f2), dist(e, f1) + dist(e, f2), 1e-9);
    // Its area: pi a b with a = sqrt 5 (half the sum) and b = 2.
    EXPECT_NEAR(Now(f.MeasureArea(ellipse)), M_PI * std::sqrt(5.0) * 2.0, 1e-9);

    // The ranges the variable parameters take.
    const auto range = [](const SymScalar& v) {
        SCReal lo(0.0), hi(0.0);
        static_cast<const RVVariable*>(v.GetNode())->GetRange(lo, hi);
        return std::make_pair(lo.value, hi.value);
    };
    EXPECT_EQ(range(s), std::make_pair(0.0, 1.0));
    EXPECT_EQ(range(t), std::make_pair(0.0, 2.0 * M_PI));
    EXPECT_EQ(range(u), std::make_pair(0.0, 1.0));

    // A new parameter value moves the point along.
    ASSERT_TRUE(f.SetConstraintValue(onCircle, Num(M_PI)));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const s_point oo = O->as_point();
    const double r2 = std::hypot((R->as_point().x - oo.x).value, (R->as_point().y - oo.y).value);
    EXPECT_NEAR(Q->as_point().x.value, oo.x.value - r2, 1e-9);
    EXPECT_NEAR(Q->as_point().y.value, oo.y.value, 1e-9);
}

TEST(FacadePointsAtParameters, RefusedPlacesChangeNothing)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(1.0, 1.0), B = f.AddPoint(5.0, 3.0), P = f.AddPoint(0.0, 0.0);
    const SCGObject segment = f.AddSegment(A, B), circle = f.AddCircle(A, B);
    const SymScalar x = Variable(u"x", 0.0);
    const SCGObject graph = f.AddFunction(SymMultiply(x, x), x);
    bool polygonOk = false;
    const SCGObject polygon = f.AddPolygon({A, B, P}, polygonOk);
    ASSERT_TRUE(polygonOk);
    // Whether a point could run along: asked, nothing added.
    const std::size_t before = f.objects.Size();
    EXPECT_TRUE(f.CanAnimatePointOnCurve(P, circle));
    EXPECT_TRUE(f.CanAnimatePointOnCurve(P, segment));
    EXPECT_TRUE(f.CanAnimatePointOnCurve(P, graph));
    EXPECT_FALSE(f.CanAnimatePointOnCurve(P, polygon));
    EXPECT_FALSE(f.CanAnimatePointOnCurve(circle, P));
    EXPECT_FALSE(f.CanAnimatePointOnCurve(SCGObject(), circle));
    EXPECT_EQ(f.objects.Size(), before);

    bool ok = true;
    struct Case {
        const char* what;
        SCGObject edge;
    } cases[] = {
        {"an end of its segment", f.AddProportionalPoint(A, A, B, Num(0.5), ok)},
        {"the other end", f.AddPointProportional(B, segment, Num(0.5), ok)},
        {"a polygon", f.AddPointProportional(P, polygon, Num(0.5), ok)},
        {"a segment as the point", f.AddPointProportional(segment, circle, Num(0.5), ok)},
        {"a parameter that is not a number", f.AddPointProportional(P, circle, Num(NAN), ok)},
        {"a null object", f.AddPointProportional(P, SCGObject(), Num(0.5), ok)},
        {"the accepted-only form, null", f.AddPointProportional(P, SCGObject(), Num(0.5))},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.edge.Get()) << c.what;
        EXPECT_FALSE(ok) << c.what;
    }
    EXPECT_EQ(f.objects.Size(), before);
    // A function graph takes the point at its parameter: (1/2, 1/4) on y = x^2.
    const SCGObject onGraph = f.AddPointProportional(P, graph, Num(0.5), ok);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(f.IsLive(onGraph));
    EXPECT_EQ(onGraph->GetTypeId(), GType::Animation);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(P->as_point().x.value, 0.5, 1e-12);
    EXPECT_NEAR(P->as_point().y.value, 0.25, 1e-12);
}

namespace {

SymScalar Typed(const char16_t* text)
{
    AlgebraParser parser;
    return parser.Parse(text, false).AsSymScalar();
}

class ImageRecord : public TransformedObjectCreationHandler {
public:
    void ImageCreated(gobject*, gobject* image, int) override { images.emplace_back(image); }
    std::vector<SCGObject> images;
};

// The image of the marked object under the transformation.
SCGObject ImageOf(FigureEngine& f, const SCGObject& object, const SCGObject& transformation)
{
    f.ClearMarks();
    f.MarkObject(object);
    ImageRecord record;
    f.ApplyTransformation(transformation, &record);
    f.ClearMarks();
    return record.images.empty() ? SCGObject() : record.images.front();
}

std::pair<double, double> Domain(const SCGObject& curve)
{
    const auto* c = dynamic_cast<const SymGAbstractParametricCurve*>(curve.Get());
    return c != nullptr ? std::make_pair(c->GetParameterStart().value, c->GetParameterEnd().value)
                        : std::make_pair(double(NAN), double(NAN));
}

}  // namespace

// A rotation or dilation given a new amount moves the images with it; a
// fresh parameter as the amount keeps the amount the map had.
TEST(FacadeTransformValues, NewAmountsMoveTheImages)
{
    FigureEngine f;
    const SCGObject C = f.AddPoint(1.0, 1.0), P = f.AddPoint(3.0, 1.0);
    const SCGObject rotation = f.AddRotation(C, Variable(u"\u03b1", 0.0));
    const SCGObject dilation = f.AddDilation(C, Num(2.0));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const SCGObject turned = ImageOf(f, P, rotation), scaled = ImageOf(f, P, dilation);
    ASSERT_TRUE(f.IsLive(turned));
    ASSERT_TRUE(f.IsLive(scaled));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    struct Case {
        const char* what;
        SCGObject transformation;
        SymScalar value;
        SCGObject image;
        double x, y;  // P = C + (2, 0) mapped
    } cases[] = {
        {"rotation by pi/3", rotation, Num(M_PI / 3.0), turned, 1.0 + 2.0 * std::cos(M_PI / 3.0),
         1.0 + 2.0 * std::sin(M_PI / 3.0)},
        {"rotation by a fresh parameter keeps pi/3", rotation, Variable(u"\u03b2", 0.0), turned,
         1.0 + 2.0 * std::cos(M_PI / 3.0), 1.0 + 2.0 * std::sin(M_PI / 3.0)},
        {"dilation by 3", dilation, Num(3.0), scaled, 7.0, 1.0},
        {"dilation by -1/2", dilation, Num(-0.5), scaled, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f.SetTransformValue(c.transformation, c.value)) << c.what;
        // Solved again by the setter itself.
        const s_point p = P->as_point(), q = c.image->as_point(), o = C->as_point();
        EXPECT_NEAR(p.x.value, 3.0, 1e-9) << c.what;
        EXPECT_NEAR(o.x.value, 1.0, 1e-9) << c.what;
        EXPECT_NEAR(q.x.value, c.x, 1e-9) << c.what;
        EXPECT_NEAR(q.y.value, c.y, 1e-9) << c.what;
        SymScalar x, y;
        ASSERT_TRUE(f.MeasureCoordinates(c.image, x, y)) << c.what;
        EXPECT_NEAR(Now(x), c.x, 1e-9) << c.what;
        EXPECT_NEAR(Now(y), c.y, 1e-9) << c.what;
    }
    const SCGObject translation = f.AddTranslation(f.AddVector(C, P));
    const std::size_t before = f.objects.Size();
    EXPECT_FALSE(f.SetTransformValue(P, Num(1.0)));
    EXPECT_FALSE(f.SetTransformValue(rotation, Num(NAN)));
    EXPECT_FALSE(f.SetTransformValue(SCGObject(), Num(1.0)));
    EXPECT_FALSE(f.SetTransformValue(translation, Num(1.0)));
    EXPECT_EQ(f.objects.Size(), before);
}

// A graph's domain passes along its images: a translated graph takes the
// translated domain, and so on down a chain of images when a handler asks
// for it; a parametric image of a curve with an empty domain gets [-10, 10].
TEST(FacadeCurveDomains, DomainsPassToTheImages)
{
    FigureEngine f;
    FacadeRecord record;
    RecordingCreationHandler told(record);
    const SymScalar x = Variable(u"x", 0.0);
    const SCGObject graph = f.AddFunctionWithRange(SymMultiply(x, x), x, SCReal(-5.0), SCReal(5.0));
    bool ok = false;
    // A graph is placed by its equation.
    f.AddFunctionEquation(graph, SymMultiply(x, x), x, ok);
    ASSERT_TRUE(ok);
    const SCGObject right = f.AddTranslation(f.AddVector(f.AddPoint(0.0, 0.0), f.AddPoint(1.0, 0.0)));
    const SCGObject up = f.AddTranslation(f.AddVector(f.AddPoint(0.0, 0.0), f.AddPoint(0.0, 4.0)));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const SCGObject once = ImageOf(f, graph, right);
    ASSERT_TRUE(f.IsLive(once));
    const SCGObject twice = ImageOf(f, once, right);
    ASSERT_TRUE(f.IsLive(twice));
    const SCGObject lifted = ImageOf(f, graph, up);
    ASSERT_TRUE(f.IsLive(lifted));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // The graph is given [0, 2]; without a handler only its own images
    // follow.
    ASSERT_TRUE(f.SetFunctionDefinition(graph, SymMultiply(x, x), SCReal(0.0), SCReal(2.0)));
    f.PropagateCurveDomain(graph, nullptr, SCGObject());
    EXPECT_EQ(Domain(once), std::make_pair(1.0, 3.0));
    EXPECT_EQ(Domain(lifted), std::make_pair(0.0, 2.0));
    EXPECT_EQ(Domain(twice), std::make_pair(-3.0, 7.0));
    // With a handler the images of images follow, each told once; the
    // origin is left alone.
    f.PropagateCurveDomain(graph, &told, lifted);
    EXPECT_EQ(Domain(twice), std::make_pair(2.0, 4.0));
    EXPECT_EQ(Domain(lifted), std::make_pair(0.0, 2.0));
    EXPECT_EQ(record.notified.size(), 2u);
    // From an image back to its source: the inverse map.
    ASSERT_TRUE(f.SetFunctionDefinition(twice, SymMultiply(x, x), SCReal(10.0), SCReal(12.0)));
    f.PropagateCurveDomain(twice, &told, SCGObject());
    EXPECT_EQ(Domain(once), std::make_pair(9.0, 11.0));
    EXPECT_EQ(Domain(graph), std::make_pair(8.0, 10.0));
    // ... and on from the source to its other image, told as well.
    EXPECT_EQ(Domain(lifted), std::make_pair(8.0, 10.0));
    EXPECT_EQ(record.notified.size(), 5u);

    // A parametric curve with an empty domain, turned: its image runs over
    // [-10, 10].
    const SymScalar t = Variable(u"t", 0.0);
    const SCGObject curve = f.AddParametricCurve(t, SymMultiply(t, t), t, SCReal(1.0), SCReal(1.0));
    const SCGObject turn = f.AddRotation(f.AddPoint(0.0, 0.0), Num(M_PI / 2.0));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const SCGObject turned = ImageOf(f, curve, turn);
    ASSERT_TRUE(f.IsLive(turned));
    f.PropagateCurveDomain(curve, nullptr, SCGObject());
    EXPECT_EQ(Domain(turned), std::make_pair(-10.0, 10.0));
    // Objects without a domain pass nothing on.
    f.PropagateCurveDomain(turn, &told, SCGObject());
    f.PropagateCurveDomain(SCGObject(), &told, SCGObject());
    EXPECT_EQ(record.notified.size(), 5u);
}

TEST(FacadeCurveDomains, FunctionDefinitionsReplaceTheExpression)
{
    FigureEngine f;
    const SymScalar x = Variable(u"x", 0.0);
    const SCGObject graph = f.AddFunction(SymMultiply(x, x), x);
    ASSERT_TRUE(f.SetFunctionDefinition(graph, SymAdd(SymMultiply(Num(3.0), x), Num(1.0)), SCReal(-1.0), SCReal(4.0)));
    auto* g = static_cast<SymGFunction*>(graph.Get());
    EXPECT_NEAR(g->PointAt(SCReal(2.0)).y.value, 7.0, 1e-12);
    EXPECT_EQ(Domain(graph), std::make_pair(-1.0, 4.0));
    EXPECT_FALSE(f.SetFunctionDefinition(graph, Num(NAN), SCReal(0.0), SCReal(1.0)));
    EXPECT_FALSE(f.SetFunctionDefinition(graph, x, SCReal(0.0), SCReal(INFINITY)));
    EXPECT_FALSE(f.SetFunctionDefinition(f.AddPoint(0.0, 0.0), x, SCReal(0.0), SCReal(1.0)));
    EXPECT_NEAR(g->PointAt(SCReal(2.0)).y.value, 7.0, 1e-12);
    EXPECT_EQ(Domain(graph), std::make_pair(-1.0, 4.0));

    FigureEngine h;  // a graph without its equation does not plan
    // A locus is traced over a new variable (the document's way of renaming
    // the parameter of a trace): its curve and its value follow.
    const SymScalar s = Variable(u"s", 0.5), u = Variable(u"u", 0.5);
    const SCGObject O = h.AddPoint(0.0, 0.0), R = h.AddPoint(2.0, 0.0);
    const SCGObject circle = h.AddCircle(O, R);
    const SCGObject P = h.AddPoint(0.0, 2.0);
    h.AddPointProportional(P, circle, s);
    bool ok = false;
    const SCGObject traced = h.AddLocus(P, s, SCReal(0.0), SCReal(1.0));
    ASSERT_TRUE(h.IsLive(traced));
    ASSERT_TRUE(h.SetFunctionDefinition(traced, u, SCReal(0.0), SCReal(3.0)));
    EXPECT_EQ(Domain(traced), std::make_pair(0.0, 3.0));
    EXPECT_EQ(Utf8(static_cast<SymGAbstractLocus*>(traced.Get())->GetSymParameter().ToLinearText()), "u");
    EXPECT_FALSE(h.SetFunctionDefinition(traced, SymAdd(u, Num(1.0)), SCReal(0.0), SCReal(3.0)));
    EXPECT_EQ(h.ResolveConstraints(), 0);
    // Traced over s again, the solved locus runs round the circle.
    ASSERT_TRUE(h.SetFunctionDefinition(traced, s, SCReal(0.0), SCReal(1.0)));
    ASSERT_EQ(h.ResolveConstraints(), 0);
    const s_point on = static_cast<SymGAbstractLocus*>(traced.Get())->PointAt(SCReal(1.0));
    EXPECT_NEAR(on.x.value, 2.0 * std::cos(1.0), 1e-9);
    EXPECT_NEAR(on.y.value, 2.0 * std::sin(1.0), 1e-9);
    (void)ok;
}

// The incidences tying a point to lines typed as y = m x + b go; those to
// lines typed otherwise stay, and so does the user's selection.
TEST(FacadeEquationIncidences, OnlyIncidencesToSlopeFormLinesGo)
{
    RecordedFacade r;
    FigureEngine& f = r.f;
    const SCGObject sloped = f.AddLine(Num(1.0), Num(-1.0), Num(0.0)), plain = f.AddLine(Num(1.0), Num(1.0), Num(-2.0));
    bool ok = false;
    f.AddLineEquation(sloped, Typed(u"y=2*x+1"), ok, true);
    ASSERT_TRUE(ok);
    f.AddLineEquation(plain, Typed(u"x+y=2"), ok, false);
    ASSERT_TRUE(ok);
    const SCGObject P = f.AddPoint(0.5, 1.0), Q = f.AddPoint(3.0, 3.0);
    const SCGObject onSloped = f.AddIncidence(P, sloped), onPlain = f.AddIncidence(P, plain);
    ASSERT_TRUE(f.IsLive(onSloped));
    ASSERT_TRUE(f.IsLive(onPlain));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    f.MarkObject(Q);
    EXPECT_FALSE(f.RemoveEquationIncidences(Q, &r.notifier));
    EXPECT_TRUE(f.RemoveEquationIncidences(P, &r.notifier));
    EXPECT_FALSE(f.IsLive(onSloped));
    EXPECT_TRUE(f.IsLive(onPlain));
    EXPECT_EQ(r.record.notified.size(), 1u);
    EXPECT_TRUE(f.IsLive(Q));
    EXPECT_TRUE(Q->IsSelected());
    EXPECT_FALSE(f.RemoveEquationIncidences(P, &r.notifier));
    EXPECT_FALSE(f.RemoveEquationIncidences(SCGObject(), &r.notifier));
    EXPECT_EQ(f.ResolveConstraints(), 0);
}

namespace {

// f(t) := body, for the user function f.
SymScalar Definition(const SymScalar& body, const SymScalar& t)
{
    const SymFunction parts = SymFunctionBody::ConstructParts(body, t);
    const SymFunction f = SymGenericFunction::ConstructNamed(SCName::ConstructText(u"f"), parts, true);
    return SymScalar(new FunctionDefinition(FunctionApplication::Construct(f, t), body));
}

}  // namespace

// A distance of 1 + f(2): new definitions of f give the figure new values,
// the variable-change handler told that the engine was rebuilt.
TEST(FacadeUserFunctions, NewDefinitionsReachTheValuesThatApplyThem)
{
    RecordedFacade r;
    FigureEngine& f = r.f;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(3.0, 0.0);
    // f(t) = t to begin with.
    const SymScalar t = Variable(u"t", 0.0);
    const SymFunction fn = SymGenericFunction::ConstructNamed(SCName::ConstructText(u"f"),
                                                              SymFunctionBody::ConstructParts(t, t), true);
    SymScalar value = SymAdd(Num(1.0), FunctionApplication::Construct(fn, Num(2.0)));
    value.ReevaluateNumeric();
    bool ok = false;
    f.AddDistance(A, B, value, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 3.0, 1e-9);
    r.record.variableCodes.clear();
    f.SetFunctions({Definition(SymMultiply(t, t), t)});
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 5.0, 1e-9);
    EXPECT_NEAR(Now(f.MeasureDistance(A, B)), 5.0, 1e-9);
    ASSERT_FALSE(r.record.variableCodes.empty());
    EXPECT_EQ(r.record.variableCodes.back(), 2);
    ASSERT_TRUE(f.SetVariablesAndFunctions(SymVariableArray(), {Definition(SymMultiply(t, SymMultiply(t, t)), t)}));
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 9.0, 1e-9);

    // A value that is not finite refuses the whole request.
    SymVariableArray bad;
    bad.Append(SCName::ConstructText(u"t"), Num(NAN), 1);
    EXPECT_FALSE(f.SetVariablesAndFunctions(bad, {Definition(t, t)}));
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 9.0, 1e-9);
}

// On a fresh engine, a definition registered before any use of its function
// is the one the uses compute with: a distance bound to f(3) after
// f(t) = t^2 (or t^3 + 1, through the figure-reading call) is the body's value
// at 3, not the generic function's default.
TEST(FacadeUserFunctions, ADefinitionRegisteredBeforeItsUseIsTheOneUsed)
{
    const SymScalar t = Variable(u"t", 0.0);
    const struct {
        SymScalar body;
        double atThree;
    } cases[] = {{SymMultiply(t, t), 9.0},
                 {SymAdd(SymMultiply(t, SymMultiply(t, t)), Num(1.0)), 28.0},
                 {SymSin(t, false), std::sin(3.0)}};
    for (const bool throughRead : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "read " << throughRead << " expected " << c.atThree);
            FigureEngine f;
            const SymScalar definition = Definition(c.body, t);
            if (throughRead)
                ASSERT_TRUE(f.SetVariablesAndFunctions(SymVariableArray(), {definition}));
            else
                f.SetFunctions({definition});
            // A function object of its own, as a parser or a file makes it.
            const SymFunction use = SymGenericFunction::ConstructNamed(SCName::ConstructText(u"f"), SymFunction(), false);
            SymScalar value = FunctionApplication::Construct(use, Num(3.0));
            // As the document hands every new expression over.
            f.variableEngine.ConsolidateExpression(value);
            value.ReevaluateNumeric();
            const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(1.0, 0.0);
            bool ok = false;
            f.AddDistance(A, B, value, ok);
            ASSERT_TRUE(ok);
            ASSERT_EQ(f.ResolveConstraints(), 0);
            EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, c.atThree, 1e-9);
        }
}

// y = k x^2 + m held at two control points: each holds the curve by its own
// variable (k where x = 2, m where x = 0); moving one keeps the curve
// through the other, and the variables the solve reads follow.
TEST(FacadeControlPoints, TheCurvePassesThroughEveryControlPoint)
{
    FigureEngine f;
    const SymScalar x = Variable(u"x", 0.0), k = Variable(u"k", 0.0), m = Variable(u"m", 0.0);
    const SymScalar e = SymAdd(SymMultiply(k, SymMultiply(x, x)), m);
    const SCGObject graph = f.AddFunction(e, x);
    bool ok = false;
    f.AddFunctionEquation(graph, e, x, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    auto* g = static_cast<SymGFunction*>(graph.Get());
    const auto y = [g](double at) { return g->PointAt(SCReal(at)).y.value; };
    ASSERT_EQ(f.DraggableCurvePointCount(graph), 2);

    // Added where the curve passes below the position (k = m = 1): x = 2.
    const SymScalar first = f.AddCurveControlPoint(graph, s_point(SCReal(2.0), SCReal(5.3)), {});
    EXPECT_EQ(Now(first), 2.0);
    EXPECT_NEAR(y(2.0), 5.0, 1e-9);
    ASSERT_TRUE(f.MoveCurveControlPoint(graph, first, s_point(SCReal(2.0), SCReal(9.0))));
    EXPECT_NEAR(y(2.0), 9.0, 1e-9);
    const SymScalar second = f.AddCurveControlPoint(graph, s_point(SCReal(0.0), SCReal(1.0)), {first});
    EXPECT_EQ(Now(second), 0.0);
    ASSERT_TRUE(f.MoveCurveControlPoint(graph, second, s_point(SCReal(0.0), SCReal(3.0))));
    EXPECT_NEAR(y(0.0), 3.0, 1e-9);
    EXPECT_NEAR(y(2.0), 9.0, 1e-9);
    EXPECT_NEAR(Now(k), 1.5, 1e-9);
    EXPECT_NEAR(Now(m), 3.0, 1e-9);
    // The solved figure keeps the shape.
    ASSERT_EQ(f.ResolveConstraints(), 0);
    EXPECT_NEAR(y(0.0), 3.0, 1e-9);
    EXPECT_NEAR(y(2.0), 9.0, 1e-9);
    // It answers its own implicit equation, in Y and its variables.
    SymScalar equation;
    ASSERT_TRUE(f.ImplicitCurveEquation(graph, equation, false, true));
    const std::string text = Utf8(equation.ToLinearText());
    EXPECT_NE(text.find('Y'), std::string::npos) << text;
    EXPECT_NE(text.find('k'), std::string::npos) << text;

    // Full: no third point. No point of that parameter: nothing moves.
    EXPECT_EQ(Now(f.AddCurveControlPoint(graph, s_point(SCReal(1.0), SCReal(1.0)), {first, second})), 0.0);
    EXPECT_FALSE(f.MoveCurveControlPoint(graph, Num(1.0), s_point(SCReal(1.0), SCReal(0.0))));
    EXPECT_FALSE(f.MoveCurveControlPoint(graph, first, s_point(SCReal(NAN), SCReal(0.0))));
    EXPECT_NEAR(y(2.0), 9.0, 1e-9);

    // A polar graph r = k: held at one point, moved out to radius 3, it is
    // the circle of radius 3.
    const SymScalar theta = Variable(u"\u03b8", 0.0), c = Variable(u"c", 0.0);
    const SCGObject polar = f.AddPolarFunction(c, theta, SCReal(0.0), SCReal(2.0 * M_PI));
    f.AddFunctionEquation(polar, c, theta, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    ASSERT_EQ(f.DraggableCurvePointCount(polar), 1);
    const SymScalar held = f.AddCurveControlPoint(polar, s_point(SCReal(0.0), SCReal(1.2)), {});
    // The nearest point is searched for, not solved: near pi/2.
    EXPECT_NEAR(Now(held), M_PI / 2.0, 1e-2);
    ASSERT_TRUE(f.MoveCurveControlPoint(polar, held, s_point(SCReal(0.0), SCReal(3.0))));
    auto* p = static_cast<SymGPolarFunction*>(polar.Get());
    for (const double a : {0.0, 1.0, 4.0})
        EXPECT_NEAR(std::hypot(p->PointAt(SCReal(a)).x.value, p->PointAt(SCReal(a)).y.value), 3.0, 1e-9) << a;

    // Images follow their sources, other objects have no control points.
    const SCGObject shift = f.AddTranslation(f.AddVector(f.AddPoint(0.0, 0.0), f.AddPoint(1.0, 0.0)));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const SCGObject image = ImageOf(f, graph, shift);
    ASSERT_TRUE(f.IsLive(image));
    EXPECT_EQ(Now(f.AddCurveControlPoint(image, s_point(SCReal(1.0), SCReal(3.0)), {})), 0.0);
    EXPECT_EQ(Now(f.AddCurveControlPoint(shift, s_point(SCReal(1.0), SCReal(3.0)), {})), 0.0);
    EXPECT_EQ(Now(f.AddCurveControlPoint(SCGObject(), s_point(SCReal(1.0), SCReal(3.0)), {})), 0.0);
    EXPECT_FALSE(f.MoveCurveControlPoint(SCGObject(), first, s_point(SCReal(1.0), SCReal(3.0))));
}

// A share given as a fresh variable (value 0, as the constraint command
// gives it) to a point off its segment takes the point's projection, 0.25
// for A = (0, 0), B = (4, 0), P = (1, 3): every object stays defined and P
// sits at the share, numerically and exactly.
TEST(FacadePointsAtParameters, AFreshShareOfAPointOffItsSegmentIsTheProjection)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(4.0, 0.0), P = f.AddPoint(1.0, 3.0);
    const SCGObject segment = f.AddSegment(A, B);
    const SCGObject along = f.AddPointProportional(P, segment, Variable(u"t", 0.0));
    ASSERT_TRUE(f.IsLive(along));
    ASSERT_EQ(f.ResolveConstraints(), 0);
    for (const SCGObject& o : {A, B, P, segment})
        EXPECT_TRUE(o->IsDefined()) << o->GetTypeId();
    SymScalar t;
    ASSERT_TRUE(f.variableEngine.FindVariableByText(u"t", &t));
    const double tv = Now(t);
    EXPECT_NEAR(tv, 0.25, 1e-12);
    const s_point a = A->as_point(), b = B->as_point(), p = P->as_point();
    const double want[2] = {(1.0 - tv) * a.x.value + tv * b.x.value, (1.0 - tv) * a.y.value + tv * b.y.value};
    EXPECT_NEAR(p.x.value, want[0], 1e-9);
    EXPECT_NEAR(p.y.value, want[1], 1e-9);
    SymScalar x, y;
    ASSERT_TRUE(f.MeasureCoordinates(P, x, y));
    EXPECT_NEAR(Now(x), want[0], 1e-9);
    EXPECT_NEAR(Now(y), want[1], 1e-9);
}

// Random circles and segments with a point at a parameter on each (a
// variable round the circle, a number along the segment): the placed point
// and its exact coordinates are where the parameter puts it, before and
// after the parameter takes a new value.
TEST(FacadePointsAtParameters, RandomParametersPlaceThePointsExactly)
{
    const unsigned seed = TestSeed(31337u);
    std::printf("random parameters seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0), radius(0.5, 4.0), turn(0.0, 2.0 * M_PI),
        share(0.05, 0.95);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        FigureEngine f;
        const double cx = coordinate(rng), cy = coordinate(rng), r = radius(rng);
        const SCGObject O = f.AddPoint(cx, cy), R = f.AddPoint(cx + r, cy);
        const SCGObject circle = f.AddCircle(O, R);
        const SCGObject A = f.AddPoint(coordinate(rng), coordinate(rng)), B = f.AddPoint(coordinate(rng), coordinate(rng));
        const SCGObject segment = f.AddSegment(A, B);
        double sv = share(rng);
        const SCGObject P = f.AddPoint(0.0, 0.0), Q = f.AddPoint(1.0, 1.0);
        ASSERT_TRUE(f.IsLive(f.AddPointProportional(P, circle, Variable(u"t", turn(rng)))));
        // The segment's share is a user variable first, then a plain number.
        // A variable bound afresh takes the share the figure shows: that of
        // Q's projection onto AB.
        const s_point a0 = A->as_point(), b0 = B->as_point();
        const double ux = (b0.x - a0.x).value, uy = (b0.y - a0.y).value;
        sv = ((1.0 - a0.x.value) * ux + (1.0 - a0.y.value) * uy) / (ux * ux + uy * uy);
        const SCGObject along = f.AddPointProportional(Q, segment, Variable(u"s", share(rng)));
        ASSERT_TRUE(f.IsLive(along));
        SymScalar t;
        ASSERT_TRUE(f.variableEngine.FindVariableByText(u"t", &t));
        for (int step = 0; step < 3; ++step) {
            if (step == 1) {
                sv = share(rng);
                SetUserValues(f, {{u"t", turn(rng)}, {u"s", sv}});
            } else if (step == 2) {
                sv = share(rng);
                ASSERT_TRUE(f.SetConstraintValue(along, Num(sv)));
            }
            ASSERT_EQ(f.ResolveConstraints(), 0);
            const double tv = Now(t);
            const s_point o = O->as_point(), a = A->as_point(), b = B->as_point();
            const double rr = std::hypot((R->as_point().x - o.x).value, (R->as_point().y - o.y).value);
            const double expected[2][2] = {{o.x.value + rr * std::cos(tv), o.y.value + rr * std::sin(tv)},
                                           {(1.0 - sv) * a.x.value + sv * b.x.value,
                                            (1.0 - sv) * a.y.value + sv * b.y.value}};
            const SCGObject points[2] = {P, Q};
            for (int i = 0; i < 2; ++i) {
                SymScalar x, y;
                ASSERT_TRUE(f.MeasureCoordinates(points[i], x, y));
                EXPECT_NEAR(points[i]->as_point().x.value, expected[i][0], 1e-9) << i << " step " << step;
                EXPECT_NEAR(points[i]->as_point().y.value, expected[i][1], 1e-9) << i << " step " << step;
                EXPECT_NEAR(Now(x), expected[i][0], 1e-9) << i << " step " << step;
                EXPECT_NEAR(Now(y), expected[i][1], 1e-9) << i << " step " << step;
            }
        }
    }
}
