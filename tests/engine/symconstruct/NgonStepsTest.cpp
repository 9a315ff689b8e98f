// The exact n-gon steps: the worked configurations, and every step on
// random n-gons (plain and variable counts, every index sign, at several
// scales) evaluating to what its numeric twin placed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "NgonTestSupport.h"
#include "TestSeed.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymStepFrame.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A true regular n-gon: centre, circumradius, angle of vertex 0.
struct TrueNgon {
    // The true position is plain numbers only; no exact variables are made from it here. The steps
    // under test are measured against these numbers, so nothing in this struct may read a value
    // that a step has placed.
    s_vector centre;
    double r, a;
    int n;
    // Vertex k at the angle of vertex 0 less 2 pi k / n.
    s_vector Vertex(int k) const
    {
        // Indices run clockwise, and any sign or size is accepted because cosine and sine repeat
        // after a full turn. In a hexagon, k = -1 gives a + 60 degrees, the same vertex as k = 5.
        const double t = a - kTwoPi * k / n;
        return s_vector(centre.x.value + r * std::cos(t), centre.y.value + r * std::sin(t));
    }
};

// An n-gon whose centre and vertex 0 stand elsewhere until a step places
// them, and input objects whose exact values are the user's variables.
struct StepFigure {
    // A test builds this figure, asks it for the edges that serve as inputs, hands them to a step
    // and then reads centre and corner back. The points have to be in the engine before the n-gon
    // that refers to them, and the count has to exist before the n-gon is made from it.
    StepFigure(const TrueNgon& truth, bool plainCount) : truth(truth)
    {
        // A plain count is an exact integer, while the other form is a user variable that merely
        // has that value, so the exact results must carry it as an unknown.
        count = plainCount ? Int(truth.n) : s.UserValue(truth.n);
        // The two offsets differ on purpose. Relative to the centre the corner starts at (-0.4,
        // 0.6), a radius of about 0.72, so the n-gon is neither collapsed to a point at the start
        // nor already where the step should put it.
        centre = Point(s_vector(truth.centre.x.value + 0.3, truth.centre.y.value - 0.2));
        corner = Point(s_vector(truth.centre.x.value - 0.1, truth.centre.y.value + 0.4));
        ngon = new SymGNgon(s.Context(), centre, corner, count, count.GetValue());
        EXPECT_TRUE(s.engine.AddObject(ngon));
        s.Manager().Reset();
    }
    // The point gets two new variables, one for each coordinate, and is marked known before it is
    // added. RunStep asserts that a step's inputs are known.
    SymGPoint* Point(const s_vector& at)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(s.UserValue(at.x.value), s.UserValue(at.y.value)));
        p->SetFlag(PlanFlag::known, true);
        // EXPECT is used rather than ASSERT because a fatal assertion returns without a value,
        // which a function returning a pointer cannot do.
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    gobject* Edge(gobject* e)
    {
        EXPECT_TRUE(s.engine.AddObject(e));
        return e;
    }
    // The index goes into the edge with its sign unchanged, while the point stands at the wrapped
    // position. For n = 5 and k = -1 the point lies on vertex 4, but the step still has to deal
    // with the index -1.
    gobject* VertexEdge(int k) { return Edge(new gngon_point(Point(truth.Vertex(k)), ngon, k)); }
    // The point moves there, its exact value new variables of the user's.
    void MoveTo(SymGPoint* p, const s_vector& at)
    {
        // Both representations have to move together. ExpectExactAt compares the exact value with
        // the numeric one, so changing only one of them would make a correct step look wrong.
        p->SetNumericPoint(at);
        static_cast<SymBasicGeomObj*>(p)->SetFromPoint(SymPoint(s.UserValue(at.x.value), s.UserValue(at.y.value)));
    }
    gobject* CentreEdge()
    {
        // Only the centre moves to its true place; the corner keeps its offset start until the
        // step sets it.
        MoveTo(centre, truth.centre);
        return Edge(new gngon_center(centre, ngon));
    }
    // The line through vertices a and b (normal and offset the user's).
    gobject* SideEdge(int a, int b, bool flipNormal)
    {
        const s_vector p = truth.Vertex(a), q = truth.Vertex(b);
        // The normal is the side's direction turned by a quarter turn and is left unnormalised, so
        // its length is the distance between the two vertices. Swapping a and b reverses it, just
        // as flipNormal does.
        double nx = -(q.y.value - p.y.value), ny = q.x.value - p.x.value;
        if (flipNormal) {
            nx = -nx;
            ny = -ny;
        }
        // The offset is taken after the flip so that the line stays the same. For p = (1, 1) and q
        // = (3, 1) the normal is (0, 2) and c = -2, which is 2y - 2 = 0; flipped, it is (0, -2)
        // with c = 2.
        const double c = -(nx * p.x.value + ny * p.y.value);
        auto* line = new SymGLine(s.Context(), SymLine::ConstructNormalOffset(
                                                   SymVector(s.UserValue(nx), s.UserValue(ny)), s.UserValue(c)));
        line->SetFlag(PlanFlag::known, true);
        EXPECT_TRUE(s.engine.AddObject(line));
        return Edge(new gngon_side(line, ngon, a, b));
    }

    // Declared first, so it is built before the other members and destroyed after them. The exact
    // count below refers to a variable made by this engine.
    SymbolicEngine s;
    TrueNgon truth;
    SymScalar count;
    SymGPoint* centre;
    SymGPoint* corner;
    SymGNgon* ngon;
};

// The exact point, evaluated afresh at the variables' values, against the
// numeric point: relative 1e-9 of the figure's scale.
void ExpectExactAt(const SymPoint& exact, const s_vector& numeric, double scale, const std::string& what)
{
    // Both coordinates fill one map, so a variable that occurs in x and in y is evaluated at a
    // single value.
    std::map<std::u16string, double> values;
    CollectValues(exact.GetX(), values);
    CollectValues(exact.GetY(), values);
    const double x = ValueAt(exact.GetX(), values), y = ValueAt(exact.GetY(), values);
    EXPECT_NEAR(x, numeric.x.value, 1e-9 * scale) << what;
    EXPECT_NEAR(y, numeric.y.value, 1e-9 * scale) << what;
}

// Runs the step as an evaluation pass does.
void RunStep(construction& step)
{
    step.Prepare();
    ASSERT_TRUE(step.InputsKnown());
    step.Compute();
    step.AfterCompute();
}

// The exact centre and vertex 0 of the n-gon are what the numeric step
// placed, and stand at the true n-gon's.
void ExpectPlaced(StepFigure& f, double scale, const std::string& what)
{
    EXPECT_TRUE(f.ngon->Has(PlanFlag::symbolic_done)) << what;
    ExpectExactAt(f.centre->GetSymPoint(), f.centre->as_point(), scale, what + " centre");
    ExpectExactAt(f.corner->GetSymPoint(), f.corner->as_point(), scale, what + " vertex 0");
}

}  // namespace

TEST(NgonStepsTest, TwoVertexPointsGiveTheCentreWhateverTheirOrder)
{
    // The pairs cover opposite vertices (4 and 1 of a hexagon, in both orders), a negative index
    // (-1 is vertex 4 of a pentagon), vertex 0 as an input, and neighbours written with mixed
    // signs (7 and -2 of an octagon are vertices 7 and 6).
    struct Row {
        int n, ia, ib;
    } rows[] = {{6, 4, 1}, {6, 1, 4}, {5, 3, 1}, {5, -1, 1}, {4, 0, 1}, {8, 7, -2}};
    for (const Row& r : rows) {
        const TrueNgon truth{s_vector(1.5, -2.0), 3.0, 0.7, r.n};
        StepFigure f(truth, true);
        SymConstructNgonPP step(f.s.Context(), f.ngon, f.VertexEdge(r.ia), f.VertexEdge(r.ib));
        RunStep(step);
        const std::string what = std::to_string(r.n) + "-gon, " + std::to_string(r.ia) + " and " + std::to_string(r.ib);
        ExpectPlaced(f, 10.0, what);
        EXPECT_NEAR(PointDistance(f.centre->as_point(), truth.centre).value, 0.0, 1e-12) << what;
        EXPECT_NEAR(PointDistance(f.corner->as_point(), truth.Vertex(0)).value, 0.0, 1e-12) << what;
    }
}

// Small whole coordinates let the exact answer be compared as an expression, not just as a number.
// A clockwise quarter turn about the origin takes vertex 0 at (0, 1) to vertex 1 at (1, 0), so the
// centre has to move from (3, 3) to (0, 0) while vertex 0 keeps its place.
TEST(NgonStepsTest, SquareFromTwoVerticesHasItsCentreAtTheOrigin)
{
    SymbolicEngine s;
    auto* centre = new SymGPoint(s.Context(), PointAt(3, 3));
    auto* corner = new SymGPoint(s.Context(), PointAt(0, 1));
    auto* b = new SymGPoint(s.Context(), PointAt(1, 0));
    auto* g = new SymGNgon(s.Context(), centre, corner, Int(4), SCReal(4.0));
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (gobject* o : {static_cast<gobject*>(centre), static_cast<gobject*>(corner), static_cast<gobject*>(b),
                       static_cast<gobject*>(g)}) {
        o->SetFlag(PlanFlag::known, true);
        ASSERT_TRUE(s.engine.AddObject(o));
    }
    auto* ea = new gngon_point(corner, g, 0);
    auto* eb = new gngon_point(b, g, 1);
    ASSERT_TRUE(s.engine.AddObject(ea));
    ASSERT_TRUE(s.engine.AddObject(eb));
    SymConstructNgonPP step(s.Context(), g, ea, eb);
    RunStep(step);
    EXPECT_TRUE(centre->GetSymPoint().GetX().Simplify().Equals(Int(0)))
        << Utf8(centre->GetSymPoint().GetX().Simplify().ToLinearText());
    EXPECT_TRUE(centre->GetSymPoint().GetY().Simplify().Equals(Int(0)))
        << Utf8(centre->GetSymPoint().GetY().Simplify().ToLinearText());
    EXPECT_NEAR(centre->as_point().x.value, 0.0, 1e-15);
    EXPECT_NEAR(corner->GetSymPoint().GetX().GetValue().value, 0.0, 1e-15);
    EXPECT_NEAR(corner->GetSymPoint().GetY().GetValue().value, 1.0, 1e-15);
}

// For index 0 no turn about the centre is needed. The coordinates are compared without Simplify,
// so a vertex 0 stored as a rotation by a zero angle would have to reduce by itself to pass.
TEST(NgonStepsTest, CentreAndVertexZeroStoresTheVertexItself)
{
    const TrueNgon truth{s_vector(-1.0, 2.0), 2.0, 0.3, 7};
    StepFigure f(truth, false);
    gobject* centreEdge = f.CentreEdge();
    gobject* vertexEdge = f.VertexEdge(0);
    SymConstructNgonCenterP step(f.s.Context(), f.ngon, centreEdge, vertexEdge);
    RunStep(step);
    // The edge's end1 is the input point that VertexEdge made, a different object from the n-gon's
    // own corner.
    const SymPoint q = SymPointOf(AsEdge(vertexEdge)->end1);
    EXPECT_TRUE(f.corner->GetSymPoint().GetX().Equals(q.GetX()));
    EXPECT_TRUE(f.corner->GetSymPoint().GetY().Equals(q.GetY()));
    ExpectPlaced(f, 10.0, "index 0");
}

TEST(NgonStepsTest, CentreAndSideFindVertexZeroFromEitherIndexOrder)
{
    // The rows take a side next to vertex 0 on each hand and one away from it (2 and 3). Swapped
    // indices and flipped normals change the signs the step sees, though the line itself stays the
    // same.
    struct Row {
        int a, b;
        bool flip;
    } rows[] = {{-1, 0, false}, {0, -1, false}, {0, 1, false}, {1, 0, true}, {2, 3, false}, {3, 2, true}, {-1, 0, true}};
    for (const Row& r : rows) {
        for (bool plain : {true, false}) {
            const TrueNgon truth{s_vector(0.5, 0.25), 2.5, 1.1, 6};
            StepFigure f(truth, plain);
            gobject* centreEdge = f.CentreEdge();
            SymConstructNgonCenterSide step(f.s.Context(), f.ngon, centreEdge, f.SideEdge(r.a, r.b, r.flip));
            RunStep(step);
            const std::string what = "side " + std::to_string(r.a) + ", " + std::to_string(r.b) +
                                     (r.flip ? " flipped" : "") + (plain ? " plain" : " variable");
            ExpectPlaced(f, 10.0, what);
            EXPECT_NEAR(PointDistance(f.corner->as_point(), truth.Vertex(0)).value, 0.0, 1e-12) << what;
            // The circumradius is known, and not negative on either side.
            SymScalar radius;
            // The signed distance from the centre to the line changes sign with the normal.
            // Comparing with +2.5 makes a radius that inherited that sign fail.
            ASSERT_TRUE(f.s.Manager().GetKnownDistance(f.corner, f.centre, radius)) << what;
            EXPECT_NEAR(radius.GetValue().value, truth.r, 1e-12) << what;
        }
    }
}

// Lowering the variable n from 6 to 4 keeps points 4 and 5 in the figure but makes 3 the last
// index. The step then has to place points 1 and 3 and leave 4 and 5 unplaced.
TEST(NgonStepsTest, VertexPointBeyondTheIndexRangeIsNotPlaced)
{
    SymbolicEngine s;
    TestObjectMaker maker(s);
    TestNgon g(s, maker, PointAt(0, 0), PointAt(2, 1), Var(u"n", 6.0));
    ASSERT_TRUE(UpdateCountedNgon(maker, *g.ngon, Var(u"n", 4.0)));
    g.ngon->SetFlag(PlanFlag::known, true);
    for (int k : {1, 3, 4, 5}) {
        SymGPoint* p = g.Vertex(k);
        // Set by hand before the step, so that the check below shows Compute clearing it for
        // indices 4 and 5.
        p->SetFlag(PlanFlag::known, true);
        SymConstructCNgonSpecialPoint step(s.Context(), p, p->FindEdgeOfType(g.ngon, GTypeNgon::Corner));
        step.Prepare();
        ASSERT_TRUE(step.InputsKnown());
        step.Compute();
        EXPECT_EQ(p->Has(PlanFlag::known), k <= 3) << k;
        EXPECT_EQ(p->Has(PlanFlag::symbolic_done), k <= 3) << k;
    }
    // With the skip flag nothing at all happens.
    SymGPoint* p = g.Vertex(5);
    // The loop left this point not known, so the flag is set again; it can then show that the
    // skipped step leaves it alone.
    p->SetFlag(PlanFlag::known, true);
    SymConstructCNgonSpecialPoint skipped(s.Context(), p, p->FindEdgeOfType(g.ngon, GTypeNgon::Corner), 1);
    skipped.Prepare();
    skipped.Compute();
    EXPECT_TRUE(p->Has(PlanFlag::known));
}

// Every step on random n-gons: the exact values evaluate to the numeric
// twin's placement.
TEST(NgonStepsTest, EveryStepEvaluatesToItsNumericTwin)
{
    const unsigned seed = TestSeed(116116u);
    std::printf("n-gon steps seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double scales[] = {1e-3, 1.0, 1e3};
    int runs[7] = {0, 0, 0, 0, 0, 0, 0};
    // The kind changes every third trial and the scale on each, so every kind meets all three
    // scales within 18 trials. Of the 700 trials kinds 0 to 4 get 117 each and kind 5 gets 115.
    for (int trial = 0; trial < 700; ++trial) {
        const double scale = scales[trial % 3];
        // Every seventh trial puts the centre near x = 10000, where neighbouring doubles are about
        // 2e-12 apart and small n-gons lose digits to cancellation.
        const double far = trial % 7 == 0 ? 1e4 : 0.0;
        // The draw is below 1, so n runs from 3 to 9.
        const int n = 3 + static_cast<int>(unit(rng) * 7);
        const TrueNgon truth{s_vector(far + scale * (10 * unit(rng) - 5), scale * (10 * unit(rng) - 5)),
                             scale * (0.5 + 4 * unit(rng)), kTwoPi * unit(rng), n};
        // The tolerance follows the larger of the figure's size and its distance from the origin.
        // At scale 0.001 near the origin the size is 0.01, but with the far offset it is 10000.
        const double size = std::fmax(scale * 10, far);
        const bool plain = unit(rng) < 0.5;
        const int kind = static_cast<int>((trial / 3) % 6);
        StepFigure f(truth, plain);
        // Gives whole numbers from -(n - 1) to n - 1; for n = 5 that is -4 to 4, so nearly every
        // vertex can turn up under two indices.
        const auto index = [&] { return static_cast<int>(unit(rng) * (2 * n - 1)) - (n - 1); };
        const std::string what = "trial " + std::to_string(trial) + " kind " + std::to_string(kind) + " n " +
                                 std::to_string(n) + (plain ? " plain" : " variable");
        // Declared after the figure, so the step is destroyed before the engine and objects it was
        // built from.
        std::unique_ptr<construction> step;
        switch (kind) {
        case 0: {
            gobject* centreEdge = f.CentreEdge();
            step = std::make_unique<SymConstructNgonCenterP>(f.s.Context(), f.ngon, centreEdge, f.VertexEdge(index()));
            break;
        }
        case 1: {
            int i = index(), j = index();
            // Two indices a multiple of n apart name the same vertex and do not fix the n-gon.
            // With n = 5, i = -1 and j = 4 differ by 5, so j is drawn again.
            while ((j - i) % n == 0)
                j = index();
            step = std::make_unique<SymConstructNgonPP>(f.s.Context(), f.ngon, f.VertexEdge(i), f.VertexEdge(j));
            break;
        }
        case 2: {
            // The side runs from a to a + 1 with a from -1 to n - 2. The value -1 gives the
            // closing side, written as -1 and 0.
            const int a = static_cast<int>(unit(rng) * (n - 1)) - (unit(rng) < 0.2 ? 1 : 0);
            const bool swap = unit(rng) < 0.5;
            gobject* centreEdge = f.CentreEdge();
            step = std::make_unique<SymConstructNgonCenterSide>(
                f.s.Context(), f.ngon, centreEdge, f.SideEdge(swap ? a + 1 : a, swap ? a : a + 1, unit(rng) < 0.5));
            break;
        }
        case 3:
            step = std::make_unique<SymConstructNgonCenter>(f.s.Context(), f.ngon, f.CentreEdge());
            break;
        case 4: {
            // Vertex 0 itself, another vertex point, or one a whole turn off.
            const double pick = unit(rng);
            gobject* e = nullptr;
            // About three in ten runs use the n-gon's own corner as the input, one in ten uses
            // index n or -n, which is vertex 0 under another number, and the rest use a random
            // index.
            if (pick < 0.3) {
                f.MoveTo(f.corner, truth.Vertex(0));
                e = f.Edge(new gngon_point(f.corner, f.ngon, 0));
            } else {
                e = f.VertexEdge(pick < 0.4 ? (unit(rng) < 0.5 ? n : -n) : index());
            }
            step = std::make_unique<SymConstructNgonP>(f.s.Context(), f.ngon, e);
            break;
        }
        default: {
            // A vertex point placed from the n-gon, placed first by its centre and vertex 0.
            SymConstructNgonCenterP place(f.s.Context(), f.ngon, f.CentreEdge(), f.VertexEdge(0));
            // The n-gon is an input of the next step, so it has to be placed first and then marked
            // known.
            RunStep(place);
            f.ngon->SetFlag(PlanFlag::known, true);
            // The index drawn below can be as high as n - 1, so the created range is raised to
            // cover it where it falls short.
            if (f.ngon->GetHighestCreatedIndex() < n - 1)
                f.ngon->SetCreatedRange(n - 1, n - 1);
            // The point starts at the origin, so standing on vertex k afterwards is the work of
            // the step.
            SymGPoint* p = f.Point(s_vector(0.0, 0.0));
            const int k = std::abs(index());
            step = std::make_unique<SymConstructCNgonSpecialPoint>(f.s.Context(), p, f.Edge(new gngon_point(p, f.ngon, k)));
            RunStep(*step);
            EXPECT_TRUE(p->Has(PlanFlag::symbolic_done)) << what;
            ExpectExactAt(p->GetSymPoint(), p->as_point(), size, what + " vertex point");
            EXPECT_NEAR(PointDistance(p->as_point(), truth.Vertex(k)).value, 0.0, 1e-9 * size) << what;
            ++runs[5];
            // Leaves the switch and goes on with the next trial. A break would run the same step
            // again below and count the trial twice.
            continue;
        }
        }
        RunStep(*step);
        ExpectPlaced(f, size, what);
        ++runs[kind];
        if (kind == 3)
            continue;
        // The numeric twins keep the n-gon's shape: the true one, moved
        // only where a single vertex point leaves it free.
        const double r = PointDistance(f.centre->as_point(), f.corner->as_point()).value;
        // A centre with a vertex, two vertices, or a centre with a side fix the radius, so it must
        // be the true one. One vertex alone does not.
        if (kind != 4)
            EXPECT_NEAR(r, truth.r, 1e-9 * size) << what;
    }
    std::printf("centre and vertex %d, two vertices %d, centre and side %d, centre %d, one vertex %d, "
                "vertex point %d\n",
                runs[0], runs[1], runs[2], runs[3], runs[4], runs[5]);
}
