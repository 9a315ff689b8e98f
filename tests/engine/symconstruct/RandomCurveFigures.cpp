// The curve kinds of random figures and what each asks of the exact values:
// every curve's exact point at a few parameters is the test's own formula
// (with the variables moved too) and the drawn curve's point there.
#include <array>
#include <cmath>
#include <numbers>

#include "RandomFigures.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/ConicEquationEdge.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/CurveEquationEdges.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/EquationAnalyser.h"
#include "engine/symobjects/SymGCurveTangent.h"
#include "engine/symobjects/SymGDraggableCurves.h"
#include "engine/symobjects/SymGFunction.h"
#include "engine/symobjects/SymGLoci.h"
#include "engine/symobjects/SymTransformations.h"
#include "numeric/ConicPlacement.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kTries = 50;

using Curve = RandomFigure::Curve;

SymScalar Sq(const SymScalar& x) { return SymMultiply(x, x); }
// x rounded to hundredths, as an exact rational.
SymScalar Exactly(double x) { return SymScalar(RVRational::ConstructFromInts(static_cast<int>(std::lround(x * 100)), 100)); }
double V(const SymScalar& x) { return x.GetValue().value; }
SymScalar DotOf(const SymVector& a, const SymVector& b)
{
    return SymAdd(SymMultiply(a.GetX(), b.GetX()), SymMultiply(a.GetY(), b.GetY()));
}
SymVector Plus(const SymVector& a, const SymVector& b)
{
    return SymVector(SymAdd(a.GetX(), b.GetX()), SymAdd(a.GetY(), b.GetY()));
}
SymVector Times(const SymScalar& k, const SymVector& a)
{
    return SymVector(SymMultiply(k, a.GetX()), SymMultiply(k, a.GetY()));
}
std::vector<FigureCondition> Same(const SymVector& p, const SymVector& q, double scale, const std::string& what,
                                  bool atFigureOnly = false)
{
    return {{SymSubtract(p.GetX(), q.GetX()), scale, what, atFigureOnly},
            {SymSubtract(p.GetY(), q.GetY()), scale, what, atFigureOnly}};
}
void Append(std::vector<FigureCondition>& to, std::vector<FigureCondition> from)
{
    for (FigureCondition& c : from)
        to.push_back(std::move(c));
}
double Length(const s_vector& v) { return std::hypot(v.x.value, v.y.value); }
SymPoint ExactPoint(const gobject* o) { return AsSymBasicGeomObj(o)->GetSymPoint(); }

// The exact curve at three parameters of its range: the formula, and the
// drawn curve there.
std::vector<FigureCondition> CurveIs(const Curve& c, double size, const std::string& what)
{
    const auto* part = dynamic_cast<const SymGCurve*>(c.object);
    const auto* drawn = dynamic_cast<const gcurve*>(c.object);
    std::vector<FigureCondition> out;
    for (const double k : {0.15, 0.5, 0.85}) {
        const SymScalar u = Exactly(c.start + k * (c.end - c.start));
        const SymVector exact = part->PointAt(u);
        Append(out, Same(exact, c.at(u), size, what));
        const s_point d = drawn->PointAt(u.GetValue());
        Append(out, Same(exact, SymVector(Real(d.x.value), Real(d.y.value)), size, what + " as drawn", true));
    }
    return out;
}

void Record(RandomFigure& f, const Curve& c, const std::string& what)
{
    f.curves.push_back(c);
    const double size = f.Size();
    f.Require([c, size, what] { return CurveIs(c, size, what); });
}

// The exact map of a transformation of the figure, read once it is solved.
SymTransform MapOf(const gtransform* t) { return dynamic_cast<const SymGTransform*>(t)->GetSymTransform(); }
SymVector Linear(const SymTransform& m, const SymVector& v)
{
    const auto row = [&](int r) {
        return SymAdd(SymMultiply(m.GetMatrixCell(r, 0), v.GetX()), SymMultiply(m.GetMatrixCell(r, 1), v.GetY()));
    };
    return SymVector(row(0), row(1));
}
SymVector Mapped(const SymTransform& m, const SymVector& p)
{
    return Plus(Linear(m, p), SymVector(m.GetMatrixCell(0, 2), m.GetMatrixCell(1, 2)));
}

}  // namespace

// The figure's transformations with an exact map.
std::vector<gtransform*> SymbolicTransformations(const RandomFigure& f)
{
    std::vector<gtransform*> maps;
    for (const SCGObject& o : f.s.engine.objects.Items())
        if (auto* t = dynamic_cast<gtransform*>(o.Get());
            t != nullptr && dynamic_cast<SymGTransform*>(t) != nullptr)
            maps.push_back(t);
    return maps;
}

namespace {

// The image of the graph under a transformation of the figure: a graph for
// a dilation (its parameter the image's x, the source's x mapped back), a
// draggable parametric curve in the source's parameter for the others.
void AddGraphImage(RandomFigure& f, SymGFunction* graph, const Curve& source)
{
    const std::vector<gtransform*> maps = SymbolicTransformations(f);
    if (maps.empty())
        return;
    gtransform* t = maps[f.rng() % maps.size()];
    auto* image = dynamic_cast<SymGAbstractParametricCurve*>(graph->MakeImageInEngine(f.s.engine, *t, nullptr));
    EXPECT_NE(image, nullptr);
    if (image == nullptr)
        return;
    const bool staysAGraph = dynamic_cast<SymGFunction*>(image) != nullptr;
    // The source parameter of the image's: x mapped back (m^-1 has no y
    // term in x for a dilation), else the same.
    const auto back = [=](const SymScalar& v) {
        if (!staysAGraph)
            return v;
        const SymTransform m = MapOf(t);
        return SymAdd(SymMultiply(m.GetInverseCell(0, 0), v), m.GetInverseCell(0, 2));
    };
    const auto speed = [=](const SymScalar&) { return staysAGraph ? MapOf(t).GetInverseCell(0, 0) : Int(1); };
    const double start = image->GetParameterStart().value, end = image->GetParameterEnd().value;
    f.kinds.push_back(staysAGraph ? "function graph image" : "function graph image as a curve");
    Record(f,
           {image, [=](const SymScalar& v) { return Mapped(MapOf(t), source.at(back(v))); },
            [=](const SymScalar& v) { return Times(speed(v), Linear(MapOf(t), source.velocity(back(v)))); },
            start + 0.1 * (end - start), end - 0.1 * (end - start)},
           "function graph image");
}

// y = a x^2 + b x + c, given as the graph's expression or by a
// function-equation edge in a new "X".
void AddGraph(RandomFigure& f)
{
    const double size = f.Size();
    const SymScalar a = f.UserValue(f.Uniform(0.3, 1.5) / size * (f.Chance(0.5) ? 1 : -1));
    const SymScalar b = f.UserValue(f.Uniform(-1.0, 1.0)), c = f.UserValue(f.Uniform(-0.2, 0.2) * size);
    const bool byEquation = f.Chance(0.5);
    const SymScalar x = Var(byEquation ? u"X" : u"x", 0.0);
    const SymScalar e = SymAdd(SymAdd(SymMultiply(a, Sq(x)), SymMultiply(b, x)), c);
    auto* graph = new SymGFunction(f.s.Context(), e, x, SCReal(-0.5 * size), SCReal(0.5 * size));
    f.Edge(graph);
    if (byEquation)
        f.Edge(new SymFunctionEquation(graph, e, x));
    f.kinds.back() = byEquation ? "function graph by its equation" : "function graph";
    const Curve record{
        graph, [=](const SymScalar& u) { return SymVector(u, SymAdd(SymAdd(SymMultiply(a, Sq(u)), SymMultiply(b, u)), c)); },
        [=](const SymScalar& u) { return SymVector(Int(1), SymAdd(SymMultiply(Int(2), SymMultiply(a, u)), b)); },
        -0.4 * size, 0.4 * size};
    Record(f, record, "function graph");
    if (f.Chance(0.7))
        AddGraphImage(f, graph, record);
}

// x = p + q t, y = r + s t^2 on [-1, 1].
void AddParametric(RandomFigure& f)
{
    const double size = f.Size();
    const SymScalar p = f.UserValue(f.Uniform(-0.2, 0.2) * size), q = f.UserValue(f.Uniform(0.1, 0.3) * size);
    const SymScalar r = f.UserValue(f.Uniform(-0.2, 0.2) * size);
    const SymScalar s = f.UserValue(f.Uniform(0.1, 0.3) * size * (f.Chance(0.5) ? 1 : -1));
    const SymScalar t = Var(u"t", 0.0);
    auto* curve = new SymGDraggableParametricCurve(f.s.Context(), SymAdd(p, SymMultiply(q, t)),
                                                   SymAdd(r, SymMultiply(s, Sq(t))), t, SCReal(-1.0), SCReal(1.0));
    f.Edge(curve);
    f.kinds.back() = "parametric curve";
    Record(f,
           {curve, [=](const SymScalar& u) { return SymVector(SymAdd(p, SymMultiply(q, u)), SymAdd(r, SymMultiply(s, Sq(u)))); },
            [=](const SymScalar& u) { return SymVector(q, SymMultiply(Int(2), SymMultiply(s, u))); }, -1.0, 1.0},
           "parametric curve");
}

// r = a + b cos theta about the origin, theta in radians or degrees.
void AddPolar(RandomFigure& f)
{
    const double size = f.Size();
    const SymScalar a = f.UserValue(f.Uniform(0.15, 0.3) * size), b = f.UserValue(f.Uniform(-0.1, 0.1) * size);
    const bool degrees = f.Chance(0.3);
    const SymScalar theta = Var(u"\u03B8", 0.0);
    // In degrees the user's cosine is one of degrees.
    auto* curve = new SymGPolarFunction(f.s.Context(), SymAdd(a, SymMultiply(b, SymCos(theta, degrees))), theta,
                                        SCReal(0.0), SCReal(degrees ? 360.0 : 2 * kPi), degrees);
    f.Edge(curve);
    f.kinds.back() = degrees ? "polar graph in degrees" : "polar graph";
    const SymScalar toRadians = degrees ? SymDivide(SymPi(), Int(180)) : Int(1);
    const auto at = [=](const SymScalar& u) {
        const SymScalar w = SymMultiply(toRadians, u);
        const SymScalar rho = SymAdd(a, SymMultiply(b, SymCos(w, false)));
        return SymVector(SymMultiply(rho, SymCos(w, false)), SymMultiply(rho, SymSin(w, false)));
    };
    const auto velocity = [=](const SymScalar& u) {
        const SymScalar w = SymMultiply(toRadians, u);
        const SymScalar rho = SymAdd(a, SymMultiply(b, SymCos(w, false)));
        const SymScalar drho = SymNegate(SymMultiply(b, SymSin(w, false)));
        return SymVector(SymSubtract(SymMultiply(drho, SymCos(w, false)), SymMultiply(rho, SymSin(w, false))),
                         SymAdd(SymMultiply(drho, SymSin(w, false)), SymMultiply(rho, SymCos(w, false))));
    };
    const double end = degrees ? 360.0 : 2 * kPi;
    Record(f, {curve, at, velocity, 0.05 * end, 0.95 * end}, "polar graph");
}

// The line through p along d.
s_line LineThrough(const s_point& p, const s_vector& d)
{
    const s_vector n(-d.y.value, d.x.value);
    return s_line(n, SCReal(-(n.x.value * p.x.value + n.y.value * p.y.value)));
}

// A new point at coordinates given in t (a locus's traced point, a circle
// family's centre).
SymGPoint* TracedPoint(RandomFigure& f, const SymVector& at)
{
    SymGPoint* q = f.Point(s_vector(V(at.GetX()), V(at.GetY())));
    f.Edge(new SymCoordinates(q, at));
    const double size = f.Size();
    f.Require([=] { return Same(ExactPoint(q), at, size, "traced point"); });
    return q;
}

// The locus of a point at (p + k t, r + s t^2), t a value of the user's.
void AddLocus(RandomFigure& f)
{
    const double size = f.Size();
    const SymScalar p = f.UserValue(f.Uniform(-0.2, 0.2) * size), k = f.UserValue(f.Uniform(0.1, 0.3) * size);
    const SymScalar r = f.UserValue(f.Uniform(-0.2, 0.2) * size), s = f.UserValue(f.Uniform(-0.3, 0.3) * size);
    const SymScalar t = f.UserValue(f.Uniform(-1.0, 1.0));
    const auto at = [=](const SymScalar& u) { return SymVector(SymAdd(p, SymMultiply(k, u)), SymAdd(r, SymMultiply(s, Sq(u)))); };
    SymGPoint* traced = TracedPoint(f, at(t));
    auto* locus = new SymGLocus(f.s.Context(), traced, t, SCReal(-1.5), SCReal(1.5));
    f.Edge(locus);
    f.Edge(new gdependency(traced, locus));
    f.kinds.back() = "locus";
    Record(f, {locus, at, [=](const SymScalar& u) { return SymVector(k, SymMultiply(Int(2), SymMultiply(s, u))); }, -1.5, 1.5},
           "locus");
}

// The envelope of the lines (x - cx) cos t + (y - cy) sin t = R given by
// their equation: the circle about (cx, cy) of radius R.
void AddEnvelope(RandomFigure& f)
{
    const double size = f.Size();
    const SymScalar cx = f.UserValue(f.Uniform(-0.2, 0.2) * size), cy = f.UserValue(f.Uniform(-0.2, 0.2) * size);
    const SymScalar R = f.UserValue(f.Uniform(0.1, 0.3) * size), t = f.UserValue(f.Uniform(0.0, 2 * kPi));
    const SymVector n(SymCos(t, false), SymSin(t, false));
    const SymLine exact = SymLine::ConstructNormalOffset(n, SymNegate(SymAdd(R, DotOf(n, SymVector(cx, cy)))));
    SymGLine* line = f.Line(exact.ToNumericLine());
    f.Edge(new SymLineEquation(line, exact, Int(0), false));
    auto* envelope = new SymGEnvelope(f.s.Context(), line, t, SCReal(0.0), SCReal(6.0));
    f.Edge(envelope);
    f.Edge(new gdependency(line, envelope));
    f.kinds.back() = "envelope";
    Record(f,
           {envelope, [=](const SymScalar& u) { return Plus(SymVector(cx, cy), Times(R, SymVector(SymCos(u, false), SymSin(u, false)))); },
            [=](const SymScalar& u) { return Times(R, SymVector(SymNegate(SymSin(u, false)), SymCos(u, false))); }, 0.0, 6.0},
           "envelope");
}

// The envelope of circles of radius R about (p + k t, r): either branch
// lies on the circle at t and on its characteristic line.
void AddCircleEnvelope(RandomFigure& f)
{
    const double size = f.Size();
    const SymScalar p = f.UserValue(f.Uniform(-0.2, 0.2) * size), k = f.UserValue(f.Uniform(0.1, 0.3) * size);
    const SymScalar r = f.UserValue(f.Uniform(-0.2, 0.2) * size), R = f.UserValue(f.Uniform(0.05, 0.15) * size);
    const SymScalar t = f.UserValue(f.Uniform(-1.0, 1.0));
    const auto centre = [=](const SymScalar& u) { return SymVector(SymAdd(p, SymMultiply(k, u)), r); };
    SymGPoint* m = TracedPoint(f, centre(t));
    SymGPoint* rim = f.Point(s_vector(V(centre(t).GetX()), V(r) + V(R)));
    SymGCircle* circle = f.Circle(m, rim);
    f.Edge(new SymRadius(circle, R, R.GetValue()));
    const int branch = f.Chance(0.5) ? 1 : -1;
    auto* envelope = new SymGCircleEnvelope(f.s.Context(), circle, t, SCReal(-1.0), SCReal(1.0), branch);
    f.Edge(envelope);
    f.Edge(new gdependency(circle, envelope));
    f.kinds.back() = "circle envelope";
    f.Require([=] {
        std::vector<FigureCondition> out;
        for (const double u : {-0.7, 0.1, 0.6}) {
            const SymScalar w = Exactly(u);
            const SymVector e = static_cast<const SymGCurve*>(envelope)->PointAt(w);
            const SymVector d(SymSubtract(e.GetX(), centre(w).GetX()), SymSubtract(e.GetY(), centre(w).GetY()));
            out.push_back({SymSubtract(DotOf(d, d), Sq(R)), size * size, "circle envelope on its circle"});
            out.push_back({DotOf(d, SymVector(k, Int(0))), size * size, "circle envelope on the characteristic"});
        }
        return out;
    });
}


// x^2 + y^2 + D x + E y + F = 0 about a new centre, through a new rim point.
bool AddCircleByEquation(RandomFigure& f)
{
    s_vector m;
    if (!f.FreePosition(m))
        return false;
    const double radius = f.Uniform(0.05, 0.2) * f.Size();
    const double angle = f.Uniform(0, 2 * kPi);
    const s_vector rim(m.x.value + radius * std::cos(angle), m.y.value + radius * std::sin(angle));
    if (!f.FarFromPoints(rim))
        return false;
    const double mx = m.x.value, my = m.y.value;
    const SymScalar D = f.UserValue(-2 * mx), E = f.UserValue(-2 * my), F = f.UserValue(mx * mx + my * my - radius * radius);
    const EquationAnalyser analyser(f.s.Context());
    const SymScalar X = analyser.GetX(), Y = analyser.GetY();
    const SymScalar e = SymAdd(SymAdd(SymAdd(Sq(X), Sq(Y)), SymAdd(SymMultiply(D, X), SymMultiply(E, Y))), F);
    SymCircle read;
    EXPECT_TRUE(analyser.AsCircle(e, read));
    SymGCircle* circle = f.Circle(f.Point(m), f.Point(rim));
    f.Edge(new SymCircleEquation(circle, read, e));
    f.kinds.back() = "circle by its equation";
    const double size = f.Size();
    f.Require([=] {
        const SymCircle c = AsSymBasicGeomObj(circle)->GetSymCircle();
        const SymScalar half = SymScalar(RVRational::ConstructFromInts(-1, 2));
        std::vector<FigureCondition> out = Same(c.GetCenter(), SymVector(SymMultiply(half, D), SymMultiply(half, E)), size, "equation circle centre");
        const SymScalar r2 = SymSubtract(SymAdd(Sq(SymMultiply(half, D)), Sq(SymMultiply(half, E))), F);
        out.push_back({SymSubtract(Sq(c.GetRadius()), r2), size * size, "equation circle radius"});
        return out;
    });
    return true;
}

// a x + b y + c = 0 with a, b, c of the user's.
bool AddLineByEquation(RandomFigure& f)
{
    s_vector p;
    if (!f.FreePosition(p))
        return false;
    const double angle = f.Uniform(0, kPi), k = f.Uniform(0.5, 2.0) * (f.Chance(0.5) ? 1 : -1);
    const double a = k * std::cos(angle), b = k * std::sin(angle), c = -(a * p.x.value + b * p.y.value);
    const SymScalar va = f.UserValue(a), vb = f.UserValue(b), vc = f.UserValue(c);
    const EquationAnalyser analyser(f.s.Context());
    const SymScalar e = SymAdd(SymAdd(SymMultiply(va, analyser.GetX()), SymMultiply(vb, analyser.GetY())), vc);
    SymLine read;
    EXPECT_TRUE(analyser.AsLine(e, read));
    SymGLine* line = f.Line(s_line(s_vector(a, b), SCReal(c)));
    f.Edge(new SymLineEquation(line, read, e, false));
    f.kinds.back() = "line by its equation";
    const double size = f.Size();
    f.Require([=] {
        // (nx, ny, offset) a multiple of (a, b, c).
        const SymLine l = AsSymBasicGeomObj(line)->GetSymLine();
        const double n = std::hypot(V(l.GetNormalX()), V(l.GetNormalY())) * std::fabs(k);
        const auto minor = [](const SymScalar& p, const SymScalar& q, const SymScalar& r, const SymScalar& s) {
            return SymSubtract(SymMultiply(p, q), SymMultiply(r, s));
        };
        return std::vector<FigureCondition>{
            {minor(l.GetNormalX(), vb, l.GetNormalY(), va), n, "equation line direction"},
            {minor(l.GetNormalX(), vc, l.GetOffset(), va), n * size, "equation line offset"},
            {minor(l.GetNormalY(), vc, l.GetOffset(), vb), n * size, "equation line offset"}};
    });
    return true;
}

// An ellipse or hyperbola on new foci and point, fixed by its six
// coefficients as values of the user's.
bool AddConicByEquation(RandomFigure& f)
{
    const int kind = f.Chance(0.5) ? s_ellipse::Ellipse : s_ellipse::Hyperbola;
    s_vector g1, g2, on;
    bool found = false;
    for (int i = 0; i < kTries && !found; ++i) {
        if (!f.FreePosition(g1) || !f.FreePosition(on))
            return false;
        const double d = f.Uniform(3 * f.Gap(), 0.35 * f.Size()), turn = f.Uniform(0, 2 * kPi);
        g2 = s_vector(g1.x.value + d * std::cos(turn), g1.y.value + d * std::sin(turn));
        const double d1 = std::hypot(on.x.value - g1.x.value, on.y.value - g1.y.value);
        const double d2 = std::hypot(on.x.value - g2.x.value, on.y.value - g2.y.value);
        // The point off the foci's line and (a hyperbola) their bisector.
        const double across = std::fabs((g2.x.value - g1.x.value) * (on.y.value - g1.y.value) -
                                        (g2.y.value - g1.y.value) * (on.x.value - g1.x.value)) / d;
        found = f.FarFromPoints(g2) && across > 3 * f.Gap() && d1 + d2 < 3 * d &&
                (kind == s_ellipse::Ellipse || std::fabs(d1 - d2) > 3 * f.Gap());
    }
    if (!found)
        return false;
    const s_ellipse drawn = ConicFromFociAndPoint(s_point(g1), s_point(g2), s_point(on), kind);
    SCReal c[6];
    drawn.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    const double scale = f.Uniform(0.5, 2.0) / std::fabs(c[0].value);
    std::array<SymScalar, 6> v;
    for (int i = 0; i < 6; ++i)
        v[i] = f.UserValue(c[i].value * scale);
    const EquationAnalyser analyser(f.s.Context());
    const SymScalar X = analyser.GetX(), Y = analyser.GetY(), two = Int(2);
    const SymScalar e = SymAdd(
        SymAdd(SymAdd(SymMultiply(v[0], Sq(X)), SymMultiply(v[1], Sq(Y))), SymMultiply(two, SymMultiply(v[2], SymMultiply(X, Y)))),
        SymAdd(SymAdd(SymMultiply(two, SymMultiply(v[3], X)), SymMultiply(two, SymMultiply(v[4], Y))), v[5]));
    SymEllipse read;
    if (!analyser.AsConic(e, read))
        return false;
    auto* k = new SymGCentralConic(f.s.Context(), f.Point(g1), f.Point(g2), f.Point(on), kind);
    read.SetConicType(kind);
    f.Edge(k);
    f.Edge(new SymEllipseEquation(k, read, e));
    k->SetSymEllipse(read);
    f.conics.push_back(k);
    f.conicShapes.push_back(drawn);
    f.kinds.back() = "conic by its equation";
    const double size = f.Size();
    f.Require([=] {
        const SymEllipse x = k->GetSymEllipse();
        const std::array<SymScalar, 6> exact = {x.GetCoefficientA(), x.GetCoefficientB(), x.GetCoefficientC(),
                                                x.GetCoefficientD(), x.GetCoefficientE(), x.GetCoefficientF()};
        std::vector<FigureCondition> out;
        // Each coefficient over the first, the exact conic's and the user's;
        // the terms in x and the constant weigh by the figure's size.
        for (int i = 1; i < 6; ++i) {
            const double weight = i < 3 ? 1.0 : i < 5 ? size : size * size;
            out.push_back({SymSubtract(SymMultiply(exact[i], v[0]), SymMultiply(exact[0], v[i])),
                           std::fabs(V(exact[0]) * V(v[0])) * weight,
                           "equation conic"});
        }
        return out;
    });
    return true;
}

}  // namespace

bool AddCurve(RandomFigure& f)
{
    switch (f.rng() % 3) {
    case 0: AddGraph(f); break;
    case 1: AddParametric(f); break;
    default: AddPolar(f); break;
    }
    return true;
}

// A point on a curve of the figure at its own curve parameter, and now and
// then the curve's tangent there.
bool AddPointOnCurve(RandomFigure& f)
{
    // Curves come late: without one, a curve first.
    if (f.curves.empty()) {
        AddCurve(f);
        f.kinds.push_back("point on a curve");
    }
    const Curve c = f.curves[f.rng() % f.curves.size()];
    const auto* drawn = dynamic_cast<const gcurve*>(c.object);
    for (int i = 0; i < kTries; ++i) {
        const double u = f.Uniform(c.start, c.end);
        const s_point p = drawn->PointAt(SCReal(u));
        const s_point ahead = drawn->PointAt(SCReal(u + 1e-6));
        const s_vector d((ahead.x.value - p.x.value) * 1e6, (ahead.y.value - p.y.value) * 1e6);
        if (!f.FarFromPoints(p) || Length(d) < 1e-3 || std::fabs(p.x.value) > f.Size() || std::fabs(p.y.value) > f.Size())
            continue;
        SymGPoint* q = f.Point(p);
        f.Edge(new gon_curve(q, c.object));
        const double size = f.Size();
        f.Require([=] {
            const SymScalar at = AsSymBasicGeomObj(q)->GetCurveParameter();
            return Same(ExactPoint(q), c.at(at), size, "point on a curve");
        });
        if (!f.Chance(0.4))
            return true;
        SymGLine* line = f.Line(LineThrough(p, d));
        f.Edge(new SymGCurveTangent(f.s.Context(), c.object, q, line));
        f.kinds.back() = "curve tangent";
        f.Require([=] {
            const SymLine l = AsSymBasicGeomObj(line)->GetSymLine();
            const SymScalar at = AsSymBasicGeomObj(q)->GetCurveParameter();
            const SymVector v = c.velocity(at);
            const double n = std::hypot(V(l.GetNormalX()), V(l.GetNormalY()));
            return std::vector<FigureCondition>{
                {SymAdd(DotOf(l.GetNormal(), ExactPoint(q)), l.GetOffset()), n * size, "tangent through its point"},
                {DotOf(l.GetNormal(), v), n * std::hypot(V(v.GetX()), V(v.GetY())), "tangent along the curve"}};
        });
        return true;
    }
    return false;
}

bool AddLocusOrEnvelope(RandomFigure& f)
{
    switch (f.rng() % 3) {
    case 0: AddLocus(f); break;
    case 1: AddEnvelope(f); break;
    default: AddCircleEnvelope(f); break;
    }
    return true;
}

// A circle, a line or a conic fixed by an equation in values of the user's,
// read by the equation analyser as a typed equation is.
bool AddByEquation(RandomFigure& f)
{
    switch (f.rng() % 3) {
    case 0: return AddCircleByEquation(f);
    case 1: return AddLineByEquation(f);
    default: return AddConicByEquation(f);
    }
}
