// Function graphs: their images under translations, dilations and other
// maps, their implicit equation, and the function-equation step that
// defines a graph, a polar graph or a parametric curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <typeinfo>

#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/CurveEquationEdges.h"
#include "engine/graph/Transformations.h"
#include "engine/symconstruct/ImageConic.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/symobjects/SymGDraggableCurves.h"
#include "engine/symobjects/SymGCurveTangent.h"
#include "engine/symobjects/SymGFunction.h"
#include "engine/symobjects/SymGLoci.h"
#include "engine/symobjects/SymTransformations.h"
#include "engine/graph/Edges.h"
#include <vector>
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymFunction.h"

namespace {

// A transformation vertex of the given type holding an exact map.
class TestMap : public gtransform, public SymGTransform {
public:
    TestMap(int type, const SymTransform& map) : SymGTransform(nullptr), type_(type)
    {
        transform_ = map;
        SetTransform(map.ToNumericTransform());
    }
    int GetTypeId() const override { return type_; }

private:
    int type_;
};

double At(const SymScalar& e, const SymScalar& x, double v) { return e.EvaluateAt(x, SCReal(v)).value; }

struct FunctionGraphTest : ::testing::Test {
    // y = a x^2 + sin x on [1, 3], a a user variable valued 2.
    SymGFunction* Graph(double start = 1.0, double end = 3.0)
    {
        auto* g = new SymGFunction(s.Context(), SymAdd(SymMultiply(a, SymMultiply(x, x)), SymSin(x, false)), x,
                                   SCReal(start), SCReal(end));
        EXPECT_TRUE(s.engine.AddObject(g));
        return g;
    }
    TestMap* Map(int type, const SymTransform& m)
    {
        auto* t = new TestMap(type, m);
        EXPECT_TRUE(s.engine.AddObject(t));
        return t;
    }
    double F(double v) { return 2.0 * v * v + std::sin(v); }

    SymbolicEngine s;
    SymScalar x = Var(u"x", 0.0);
    SymScalar a = s.UserValue(2.0);
};

}  // namespace

// The image of y = f(x) under the translation by (p, q) is y = f(x - p) + q
// over the range shifted by p; a dilation maps (x, y) to c + k ((x, y) - c)
// and a negative factor reverses the range.
// A graph of the user's function alone, y = f(x), works with f's definition
// as a graph that applies f inside a sum does: its value and its variables
// are the definition's.
TEST_F(FunctionGraphTest, AUserFunctionAppliedAloneWorksWithItsDefinition)
{
    const SymScalar t = Var(u"t", 0.0), b = s.UserValue(3.0);
    const SymFunction f = SymGenericFunction::ConstructNamed(
        SCName::ConstructText(u"f"), SymFunctionBody::ConstructParts(SymMultiply(b, SymMultiply(t, t)), t), true);
    const SymScalar alone = FunctionApplication::Construct(f, x);
    for (const SymScalar& e : {alone, SymAdd(alone, SymScalar::ConstructInt(1))}) {
        auto* g = new SymGFunction(s.Context(), e, x, SCReal(1.0), SCReal(3.0));
        ASSERT_TRUE(s.engine.AddObject(g));
        const SymScalar& working = g->GetWorkingExpression();
        const auto Narrow = [](const std::u16string& text) { return std::string(text.begin(), text.end()); };
        EXPECT_TRUE(working.Contains(b, true)) << Narrow(working.ToLinearText(0));
        EXPECT_NEAR(At(SymSubtract(working, e), x, 2.0), 0.0, 1e-12) << Narrow(working.ToLinearText(0));
    }
}

TEST_F(FunctionGraphTest, TranslationsAndDilationsKeepAGraph)
{
    const SymScalar p = s.UserValue(1.5), q = s.UserValue(-2.0), k = s.UserValue(-2.0);
    const SymVector c(Int(1), Int(1));
    using Expected = double (*)(double);
    struct Row {
        const char* what;
        int type;
        SymTransform map;
        double start, end;
        Expected expected;
    };
    const Row rows[] = {
        {"translation", GType::Translation, MakeSymTranslation(SymVector(p, q)), 2.5, 4.5,
         [](double v) { return 2.0 * (v - 1.5) * (v - 1.5) + std::sin(v - 1.5) - 2.0; }},
        // x -> 1 - 2 (x - 1): 1 -> 1, 3 -> -3.
        {"dilation by -2", GType::Dilation, MakeSymDilation(k, c), -3.0, 1.0,
         [](double v) {
             const double u = 1.0 + (v - 1.0) / -2.0;
             return 1.0 - 2.0 * (2.0 * u * u + std::sin(u) - 1.0);
         }},
    };
    for (const Row& r : rows) {
        SymGFunction* g = Graph();
        TestMap* map = Map(r.type, r.map);
        gobject* image = g->MakeImageInEngine(s.engine, *map, nullptr);
        auto* h = dynamic_cast<SymGFunction*>(image);
        ASSERT_NE(h, nullptr) << r.what;
        EXPECT_EQ(h->GetParameterStart().value, r.start) << r.what;
        EXPECT_EQ(h->GetParameterEnd().value, r.end) << r.what;
        for (double v : {-2.0, 0.25, 1.0, 3.5})
            EXPECT_NEAR(At(h->GetExpression(), x, v), r.expected(v), 1e-9) << r.what << " at " << v;
        // The image still drags by the user's a, and by the map's variables.
        EXPECT_GE(h->FindFreeVariable(a), 0) << r.what;
        EXPECT_GE(h->FindFreeVariable(r.type == GType::Translation ? p : k), 0) << r.what;
        // Asked again, the same image.
        EXPECT_EQ(g->MakeImageInEngine(s.engine, *map, nullptr), image) << r.what;
    }
}

// The step's operations: the image written into an existing graph, forwards
// and backwards; backwards the range moves with the expression.
TEST_F(FunctionGraphTest, TranslateAndDilateIntoFollowTheInverseFlag)
{
    SymGFunction* g = Graph();
    SCGObject image(new SymGFunction(s.Context(), Int(0), x));
    auto* h = static_cast<SymGFunction*>(image.Get());
    const SymVector v(Real(1.5), Real(-2.0));
    struct Row {
        bool dilate, inverse;
        double start, end;
        double shift, scale;  // image x = shift + scale * source x, likewise y about the same centre
    } rows[] = {
        {false, false, 2.5, 4.5, 0, 1},
        {false, true, -0.5, 1.5, 0, 1},
        {true, false, -3.0, 1.0, 0, -2},
        {true, true, 0.0, 1.0, 0, -0.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.dilate) + std::to_string(r.inverse));
        if (r.dilate)
            g->DilateInto(*h, SymVector(Int(1), Int(1)), Int(-2), r.inverse);
        else
            g->TranslateInto(*h, v, r.inverse);
        EXPECT_NEAR(h->GetParameterStart().value, r.start, 1e-12);
        EXPECT_NEAR(h->GetParameterEnd().value, r.end, 1e-12);
        // The image of the source point at u lies on the image graph.
        for (double u : {1.0, 2.2, 3.0}) {
            double ix, iy;
            if (r.dilate) {
                ix = 1.0 + r.scale * (u - 1.0);
                iy = 1.0 + r.scale * (F(u) - 1.0);
            } else {
                const double sgn = r.inverse ? -1.0 : 1.0;
                ix = u + sgn * 1.5;
                iy = F(u) - sgn * 2.0;
            }
            EXPECT_NEAR(At(h->GetExpression(), x, ix), iy, 1e-9) << u;
        }
    }
}

// Any other map makes a draggable parametric curve in a new "T", on the
// source's range or, without one, on -10 to 10.
TEST_F(FunctionGraphTest, OtherImagesAreDraggableParametricCurvesInT)
{
    const SymScalar turn = s.UserValue(0.7);
    for (const bool ranged : {true, false}) {
        SymGFunction* g = ranged ? Graph() : Graph(0.0, 0.0);
        gobject* image = g->MakeImageInEngine(s.engine, *Map(GType::Rotation, MakeSymRotationByAngle(turn)), nullptr);
        auto* c = dynamic_cast<SymGDraggableParametricCurve*>(image);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetTypeId(), 26);
        EXPECT_EQ(NameOf(c->GetSymParameter()), u"T");
        EXPECT_FALSE(c->GetSymParameter().GetNode() == x.GetNode());
        EXPECT_EQ(c->GetParameterStart().value, ranged ? 1.0 : -10.0);
        EXPECT_EQ(c->GetParameterEnd().value, ranged ? 3.0 : 10.0);
        const double co = std::cos(0.7), si = std::sin(0.7);
        for (double u : {-1.0, 0.5, 2.0}) {
            const s_point pt = c->PointAt(SCReal(u));
            EXPECT_NEAR(pt.x.value, co * u - si * F(u), 1e-9);
            EXPECT_NEAR(pt.y.value, si * u + co * F(u), 1e-9);
        }
        EXPECT_GE(c->FindFreeVariable(turn), 0);
        EXPECT_GE(c->FindFreeVariable(a), 0);
    }
}

// "Y" = f: the left side a new variable "Y" of value 0, whatever the graph's
// own names; with the symbolic flag clear, f holds no variable but x.
TEST_F(FunctionGraphTest, ImplicitEquationIsANewYEqualToF)
{
    const SymScalar userY = s.UserValue(5.0);
    SCGObject graph(new SymGFunction(s.Context(), SymAdd(SymMultiply(a, x), userY), x));
    auto* g = static_cast<SymGFunction*>(graph.Get());
    for (const bool symbolic : {true, false}) {
        SymScalar e;
        ASSERT_TRUE(g->ImplicitEquation(e, symbolic));
        ASSERT_EQ(e.GetTypeId(), NodeType::Equal);
        const auto& eq = static_cast<const EqualRValue&>(*e);
        const SymScalar& left = eq.Operands()[0];
        const SymScalar& right = eq.Operands()[1];
        EXPECT_EQ(NameOf(left), u"Y");
        EXPECT_EQ(left.GetValue().value, 0.0);
        EXPECT_FALSE(left.GetNode() == userY.GetNode());
        OrderedSymScalarSet others;
        right.CollectVariablesExcept(others, x);
        EXPECT_EQ(others.GetCount(), symbolic ? 2 : 0);
        // It holds at 20 points of the graph (the numeric form is a copy
        // with its own x).
        OrderedSymScalarList variables;
        right.CollectVariables(variables);
        SymScalar ownX = x;
        for (const SymScalar* v : variables)
            if (NameOf(*v) == u"x")
                ownX = *v;
        const unsigned seed = TestSeed(4401);
        std::printf("implicit equation seed %u\n", seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(-5.0, 5.0);
        for (int i = 0; i < 20; ++i) {
            const double v = u(rng);
            EXPECT_NEAR(At(right, ownX, v), 2.0 * v + 5.0, 1e-9) << symbolic;
        }
    }
}

// Numeric services: the vertical projection, the fixed-chord tangent, and
// the search when f is not finite under the point.
TEST_F(FunctionGraphTest, NumericProjectionAndTangent)
{
    SCGObject graph(new SymGFunction(s.Context(), SymSqrt(x), x, SCReal(0.0), SCReal(4.0)));
    auto* g = static_cast<SymGFunction*>(graph.Get());
    SCReal t(0.0);
    s_point p = g->ProjectPoint(s_vector(SCReal(2.25), SCReal(7.0)), &t);
    EXPECT_EQ(t.value, 2.25);
    EXPECT_EQ(p.y.value, 1.5);
    // Left of the domain the vertical projection is undefined: the nearest
    // point of the range is the origin.
    p = g->ProjectPoint(s_vector(SCReal(-1.0), SCReal(0.0)), &t);
    EXPECT_NEAR(p.x.value, 0.0, 1e-3);
    EXPECT_NEAR(p.y.value, 0.0, 0.05);
    const s_line tangent = g->TangentAt(s_vector(), SCReal(4.0));
    // Slope 1/4 at x = 4: the normal is perpendicular to (1, 1/4).
    EXPECT_NEAR(tangent.normal.x.value * 1.0 + tangent.normal.y.value * 0.25, 0.0, 1e-5);
    const SymLine exact = g->TangentLineAt(Int(4));
    const s_vector n = exact.GetNormal().ToNumericVector();
    EXPECT_NEAR(n.x.value * 1.0 + n.y.value * 0.25, 0.0, 1e-12);
}

// The step takes the equation's definition into a function graph, a polar
// graph or a draggable parametric curve and solves it; any other output is
// left unplaced and unsolved.
TEST_F(FunctionGraphTest, FunctionEquationStepDefinesCurvesAndNothingElse)
{
    const SymScalar b = s.UserValue(3.0), t = Var(u"t", 0.0);
    SymGFunction* g = Graph();
    SCGObject polar(new SymGPolarFunction(s.Context(), Int(1), t, SCReal(0.0), SCReal(6.3), false));
    SCGObject curve(new SymGDraggableParametricCurve(s.Context(), t, t, t, SCReal(0.0), SCReal(1.0)));
    auto* point = new SymGPoint(s.Context(), SymPoint(Real(1.0), Real(2.0)));
    ASSERT_TRUE(s.engine.AddObject(point));
    SCGObject onGraph(new SymFunctionEquation(g, SymAdd(SymMultiply(b, x), Int(1)), x));
    SCGObject onPolar(new SymFunctionEquation(polar.Get(), SymAdd(b, SymCos(t, false)), t));
    SCGObject onCurve(new SymParametricEquations(curve.Get(), SymMultiply(b, SymCos(t, false)), SymSin(t, false), t));
    SCGObject onPoint(new SymFunctionEquation(point, SymMultiply(b, x), x));
    struct Row {
        const char* what;
        gobject* output;
        gobject* edge;
        bool defined;
    } rows[] = {
        {"graph", g, onGraph.Get(), true},
        {"polar", polar.Get(), onPolar.Get(), true},
        {"parametric", curve.Get(), onCurve.Get(), true},
        {"point", point, onPoint.Get(), false},
        {"graph with a parametric edge", g, onCurve.Get(), false},
    };
    for (const Row& r : rows) {
        r.output->SetFlag(PlanFlag::symbolic_done, false);
        r.output->SetFlag(PlanFlag::known, true);
        SymConstructFunctionEquation step(s.Context(), r.output, r.edge);
        step.Prepare();
        step.Compute();
        EXPECT_EQ(r.output->Has(PlanFlag::symbolic_done), r.defined) << r.what;
        EXPECT_EQ(r.output->Has(PlanFlag::known), r.defined) << r.what;
    }
    EXPECT_NEAR(g->PointAt(SCReal(2.0)).y.value, 7.0, 1e-12);
    EXPECT_GE(g->FindFreeVariable(b), 0);
    EXPECT_LT(g->FindFreeVariable(a), 0);
    auto* pg = static_cast<SymGPolarFunction*>(polar.Get());
    EXPECT_NEAR(pg->PointAt(SCReal(0.0)).x.value, 4.0, 1e-12);
    EXPECT_EQ(pg->GetFreeVariableCount(), 1);
    auto* pc = static_cast<SymGDraggableParametricCurve*>(curve.Get());
    EXPECT_NEAR(pc->PointAt(SCReal(0.0)).x.value, 3.0, 1e-12);
    EXPECT_EQ(pc->GetFreeVariableCount(), 1);
}

// Planned whole: a curve, a point on it and the line touching it there.
// The point and the tangent are exact and equal to their numeric shapes;
// a graph defined by its equation is solved by the planner too.
TEST_F(FunctionGraphTest, PlannedTangentOfACurveIsExact)
{
    const SymScalar t = Var(u"t", 0.0), b = s.UserValue(0.5);
    struct Row {
        const char* what;
        gobject* curve;
        double px, py;
    };
    auto* parametric = new SymGDraggableParametricCurve(s.Context(), SymAdd(t, b), SymMultiply(a, SymMultiply(t, t)),
                                                        t, SCReal(-3.0), SCReal(3.0));
    ASSERT_TRUE(s.engine.AddObject(parametric));
    SymGFunction* graph = Graph(-4.0, 4.0);
    ASSERT_TRUE(s.engine.AddObject(new SymFunctionEquation(graph, graph->GetExpression(), x)));
    const Row rows[] = {
        {"parametric curve", parametric, 1.6, 2.0},
        {"function graph from its equation", graph, 0.8, 1.0},
    };
    std::vector<std::pair<SymGLine*, SymGPoint*>> made;
    for (const Row& r : rows) {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(r.px), Real(r.py)));
        ASSERT_TRUE(s.engine.AddObject(p));
        ASSERT_TRUE(s.engine.AddObject(new gon_curve(p, r.curve)));
        auto* line = new SymGLine(s.Context(), SymLine::ConstructNormalOffset(SymVector(Int(0), Int(1)), Int(0)));
        ASSERT_TRUE(s.engine.AddObject(line));
        s.engine.InsertObject(new SymGCurveTangent(s.Context(), r.curve, p, line));
        made.emplace_back(line, p);
    }
    ASSERT_EQ(s.engine.Update(), 0);
    EXPECT_TRUE(graph->Has(PlanFlag::symbolic_done));
    for (std::size_t i = 0; i < made.size(); ++i) {
        const char* what = rows[i].what;
        SymGLine* line = made[i].first;
        SymGPoint* p = made[i].second;
        ASSERT_TRUE(p->Has(PlanFlag::symbolic_done)) << what;
        ASSERT_TRUE(line->Has(PlanFlag::symbolic_done)) << what;
        const s_vector exactPoint = p->GetSymPoint().ToNumericVector();
        EXPECT_NEAR(exactPoint.x.value, p->as_point().x.value, 1e-9) << what;
        EXPECT_NEAR(exactPoint.y.value, p->as_point().y.value, 1e-9) << what;
        // The exact line passes through the point along the curve.
        const SymLine exact = line->GetSymLine();
        const s_vector n = exact.GetNormal().ToNumericVector();
        const double c = exact.GetOffset().GetValue().value;
        EXPECT_NEAR(n.x.value * exactPoint.x.value + n.y.value * exactPoint.y.value + c, 0.0, 1e-9) << what;
        SCReal u(0.0);
        auto* curve = dynamic_cast<gcurve*>(rows[i].curve);
        curve->ProjectPoint(p->as_point(), &u);
        const s_point ahead = curve->PointAt(u + SCReal(1e-6)), behind = curve->PointAt(u - SCReal(1e-6));
        const double dx = ahead.x.value - behind.x.value, dy = ahead.y.value - behind.y.value;
        EXPECT_NEAR((n.x.value * dx + n.y.value * dy) / std::hypot(n.x.value, n.y.value) / std::hypot(dx, dy), 0.0,
                    1e-6)
            << what;
    }
}

// A point gets a point-on-curve edge on the curves that have a class, and on
// a locus only when it does not drive it.
TEST_F(FunctionGraphTest, WhichCurvesTakeAPointOnCurveEdge)
{
    struct Shape : gobject {
        explicit Shape(int id) : id(id) {}
        int GetTypeId() const override { return id; }
        int id;
    };
    auto* p = new SymGPoint(s.Context(), SymPoint(Real(0.0), Real(0.0)));
    ASSERT_TRUE(s.engine.AddObject(p));
    struct Row {
        int type;
        bool edge;
    } rows[] = {{2, true},   {17, false}, {18, true},  {19, true},  {20, false}, {21, false}, {22, true},
                {23, true},  {24, true},  {25, true},  {26, true},  {27, true},  {5, false},  {7, false}};
    for (const Row& r : rows) {
        SCGObject curve(new Shape(r.type));
        EXPECT_EQ(TakesPointOnCurveEdge(s.engine, p, curve.Get()), r.edge) << r.type;
    }
    // The point a locus traces drives it: no edge.
    auto* locus = new Shape(22);
    ASSERT_TRUE(s.engine.AddObject(locus));
    ASSERT_TRUE(s.engine.AddObject(new gdependency(p, locus)));
    EXPECT_FALSE(TakesPointOnCurveEdge(s.engine, p, locus));
    auto* other = new SymGPoint(s.Context(), SymPoint(Real(1.0), Real(0.0)));
    ASSERT_TRUE(s.engine.AddObject(other));
    EXPECT_TRUE(TakesPointOnCurveEdge(s.engine, other, locus));
    // The placement code survives a rebuilt edge.
    gon_curve on(p, locus);
    on.projection_mode = 126;
    EXPECT_EQ(static_cast<gon_curve*>(on.NewLike(other, locus).Get())->projection_mode, 126);
}

// A definition too large to work with (nested deeper than any walk may go)
// throws and leaves each curve as it was; the step leaves the curve unplaced.
TEST_F(FunctionGraphTest, DefinitionTooLargeLeavesTheCurveUnchanged)
{
    const SymScalar t = Var(u"t", 0.0);
    SymScalar deep = x;
    for (int i = 0; i < 1500; ++i)
        deep = SymSin(deep, false);
    SymGFunction* g = Graph();
    SCGObject polar(new SymGPolarFunction(s.Context(), SymAdd(a, SymCos(t, false)), t, SCReal(0.0), SCReal(6.3),
                                          false));
    SCGObject curve(new SymGDraggableParametricCurve(s.Context(), SymMultiply(a, t), t, t, SCReal(0.0), SCReal(1.0)));
    auto* p = static_cast<SymGPolarFunction*>(polar.Get());
    auto* c = static_cast<SymGDraggableParametricCurve*>(curve.Get());
    EXPECT_THROW(g->SetDefinition(x, deep), AlgebraException);
    EXPECT_THROW(p->SetDefinition(t, SymAdd(deep, a)), AlgebraException);
    EXPECT_THROW(c->SetCurve(deep, t, t), AlgebraException);
    EXPECT_NEAR(g->PointAt(SCReal(1.0)).y.value, F(1.0), 1e-12);
    EXPECT_EQ(g->GetFreeVariableCount(), 1);
    EXPECT_NEAR(p->PointAt(SCReal(0.0)).x.value, 3.0, 1e-12);
    EXPECT_EQ(p->GetFreeVariableCount(), 1);
    EXPECT_NEAR(c->PointAt(SCReal(0.5)).x.value, 1.0, 1e-12);
    EXPECT_EQ(c->GetFreeVariableCount(), 1);

    // Through the step: the edge's a replaced by the deep expression.
    SCGObject edge(new SymFunctionEquation(g, SymMultiply(a, x), x));
    static_cast<SymFunctionEquation*>(edge.Get())->SetComponent(0, deep);
    g->SetFlag(PlanFlag::known, true);
    g->SetFlag(PlanFlag::symbolic_done, false);
    SymConstructFunctionEquation step(s.Context(), g, edge.Get());
    step.Prepare();
    step.Compute();
    EXPECT_FALSE(g->Has(PlanFlag::known));
    EXPECT_FALSE(g->Has(PlanFlag::symbolic_done));
    EXPECT_NEAR(g->PointAt(SCReal(1.0)).y.value, F(1.0), 1e-12);
}

// The image of a locus traces the image of its point, in the same parameter
// and range; a locus image is tied by image edges, an envelope image not.
TEST_F(FunctionGraphTest, ImagesOfLociTraceTheImages)
{
    const SymScalar t = Var(u"t", 0.0);
    auto* p = new SymGPoint(s.Context(), SymPoint(Real(1.0), Real(2.0)));
    ASSERT_TRUE(s.engine.AddObject(p));
    auto* line = new SymGLine(s.Context(), SymLine::ConstructNormalOffset(SymVector(Int(1), Int(0)), Int(-1)));
    ASSERT_TRUE(s.engine.AddObject(line));
    auto* locus = new SymGLocus(s.Context(), p, t, SCReal(-1.0), SCReal(2.0));
    auto* envelope = new SymGEnvelope(s.Context(), line, t, SCReal(0.0), SCReal(3.0));
    ASSERT_TRUE(s.engine.AddObject(locus));
    ASSERT_TRUE(s.engine.AddObject(envelope));
    TestMap* map = Map(GType::Translation, MakeSymTranslation(SymVector(Int(3), Int(0))));
    for (SymGAbstractLocus* source : {static_cast<SymGAbstractLocus*>(locus), static_cast<SymGAbstractLocus*>(envelope)}) {
        auto* image = dynamic_cast<SymGAbstractLocus*>(source->MakeImageInEngine(s.engine, *map, nullptr));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetTypeId(), source->GetTypeId());
        EXPECT_EQ(image->GetTraced(), s.engine.FindImage(map, source->GetTraced()));
        EXPECT_NE(image->GetTraced(), source->GetTraced());
        EXPECT_TRUE(image->GetSymParameter().GetNode() == t.GetNode());
        EXPECT_EQ(image->GetParameterStart().value, source->GetParameterStart().value);
        EXPECT_EQ(image->GetParameterEnd().value, source->GetParameterEnd().value);
        EXPECT_NE(s.engine.FindEdgeOfKind(image->GetTraced(), image, GKind::Dependency), nullptr);
        EXPECT_EQ(s.engine.FindImage(map, source) == image, source == locus);
    }
}

// Planned through the image step: a translated graph is the graph moved by
// the translation's own vector (its points' variables, no matrix), a
// dilated one is read from the centre and factor.
TEST_F(FunctionGraphTest, ImageStepMapsGraphsByTheirTransformation)
{
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "translation" : "dilation");
        SymbolicEngine e;
        const SymScalar xv = Var(u"x", 0.0);
        const SymScalar av = e.UserValue(2.0);
        auto* g = new SymGFunction(e.Context(), SymAdd(SymMultiply(av, SymMultiply(xv, xv)), SymSin(xv, false)), xv,
                                   SCReal(1.0), SCReal(3.0));
        ASSERT_TRUE(e.engine.AddObject(g));
        auto* p = new SymGPoint(e.Context(), SymPoint(Real(1.0), Real(2.0)));
        auto* q = new SymGPoint(e.Context(), SymPoint(Real(4.0), Real(3.0)));
        ASSERT_TRUE(e.engine.AddObject(p));
        ASSERT_TRUE(e.engine.AddObject(q));
        gtransform* t = nullptr;
        gobject* by = nullptr;
        if (kind == 0) {
            auto* v = new SymGVector(e.Context(), p, q);
            ASSERT_TRUE(e.engine.AddObject(v));
            t = new SymGTranslation(e.Context(), v->GetDisplacement());
            by = v;
        } else {
            t = new SymGDilatation(e.Context(), p->GetSymPoint(), e.UserValue(-1.5));
            by = p;
        }
        ASSERT_TRUE(e.engine.AddObject(t));
        ASSERT_TRUE(e.engine.AddObject(new gtransform_definition(t, by)));
        gobject* image = g->MakeImageInEngine(e.engine, *t, nullptr);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(e.engine.Update(), 0);
        // The step places whichever graph the plan leaves open, the image or,
        // mapping back, its source; the two agree either way.
        ASSERT_TRUE(image->Has(PlanFlag::symbolic_done) || g->Has(PlanFlag::symbolic_done));
        auto source = [&](double u) {
            return s_point(SCReal(u), g->GetExpression().EvaluateAt(g->GetVariable(), SCReal(u)));
        };
        const transform& m = t->GetTransform();
        {
            auto* h = dynamic_cast<SymGFunction*>(image);
            ASSERT_NE(h, nullptr);
            for (double u : {0.5, 1.25, 2.0, 2.75}) {
                const s_point drawn = TransformPoint(m, source(u));
                const double y = h->GetExpression().EvaluateAt(h->GetVariable(), drawn.x).value;
                EXPECT_NEAR(y, drawn.y.value, 1e-9) << u;
            }
            if (kind == 0 && image->Has(PlanFlag::symbolic_done)) {
                // The vector's own coordinates, not a matrix of the map.
                SymScalarList vars;
                h->GetExpression().CollectVariablesDeep(vars, false);
                EXPECT_GE(vars.GetCount(), 3);
            }
        }
    }
}

// A graph's image is made with the map as it stands then (a dilation about a
// point not yet solved holds its numbers): the source was once mapped back
// from that image, never placed, which overwrote the user's graph with
// frozen numbers. The source keeps its expression and the image follows the
// solved map, with or without a point on the source.
TEST_F(FunctionGraphTest, AGraphIsNeverMappedBackFromItsImage)
{
    for (const bool pointOnSource : {false, true}) {
        SCOPED_TRACE(pointOnSource);
        SymbolicEngine e;
        auto* centre = new SymGPoint(e.Context(), SymPoint(Real(1.0), Real(2.0)));
        centre->SetHold(HoldFlag::held, false);
        ASSERT_TRUE(e.engine.AddObject(centre));
        const SymScalar k = e.UserValue(-1.5);
        auto* t = new SymGDilatation(e.Context(), centre->GetSymPoint(), k);
        ASSERT_TRUE(e.engine.AddObject(t));
        ASSERT_TRUE(e.engine.AddObject(new gtransform_definition(t, centre)));
        const SymScalar xv = Var(u"x", 0.0), av = e.UserValue(0.5);
        const SymScalar f = SymAdd(SymMultiply(av, SymMultiply(xv, xv)), xv);
        auto* g = new SymGFunction(e.Context(), f, xv, SCReal(-3.0), SCReal(3.0));
        ASSERT_TRUE(e.engine.AddObject(g));
        auto* image = dynamic_cast<SymGFunction*>(g->MakeImageInEngine(e.engine, *t, nullptr));
        ASSERT_NE(image, nullptr);
        if (pointOnSource) {
            auto* p = new SymGPoint(e.Context(), SymPoint(Real(1.0), Real(1.5)));
            ASSERT_TRUE(e.engine.AddObject(p));
            ASSERT_TRUE(e.engine.AddObject(new gon_curve(p, g)));
        }
        ASSERT_EQ(e.engine.Update(), 0);
        e.Manager().ReleasePending();
        EXPECT_TRUE(g->GetExpression().Equals(f)) << Utf8(g->GetExpression().ToLinearText());
        // The image follows the factor when it moves.
        const SymPoint c = centre->GetSymPoint();
        const auto now = [](SymScalar v) {
            v.ReevaluateNumeric();
            return v.GetValue().value;
        };
        const auto mapped = [&](double u) {
            const double kv = now(k), cx = now(c.GetX()), cy = now(c.GetY());
            const double x = cx + kv * (u - cx), y = cy + kv * (0.5 * u * u + u - cy);
            return std::pair{x, y};
        };
        for (const double factor : {-1.5, 2.0}) {
            SymScalar(k).SetNumericValue(SCReal(factor));
            SCRealReevaluateFunctional reevaluate;
            SymScalar h = image->GetExpression();
            reevaluate.Visit(h);
            for (const double u : {-1.0, 0.5, 2.0}) {
                const auto [x, y] = mapped(u);
                EXPECT_NEAR(h.EvaluateAt(image->GetVariable(), SCReal(x)).value, y, 1e-9) << factor << " " << u;
            }
        }
    }
}
