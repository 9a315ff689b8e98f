// Point, transformation, conic, n-gon and curve-approximation steps: worked
// values, the steps only the symbolic rules make, and seeded random figures
// planned and dragged with every constraint measured independently.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "engine/graph/ConicConstructions.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/CircleSteps.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/Edges.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/PointConstructions.h"
#include "engine/graph/TransformationConstructions.h"
#include "numeric/ConicPlacement.h"

namespace {
constexpr double kPi = std::numbers::pi;

RefHandle<gpoint> Pt(double x, double y) { return RefHandle<gpoint>(new gpoint(s_vector(x, y))); }

void ExpectAt(const gobject* p, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(p->as_point().x.value, x, tol);
    EXPECT_NEAR(p->as_point().y.value, y, tol);
}

// Prepare has to run before Compute. Tests below read known flags and HasSolution after Prepare
// alone, so marking the target and deciding solvability belong to it, while a later Compute on its
// own follows inputs that have moved.
void RunStep(construction& c)
{
    c.Prepare();
    c.Compute();
}

// The conic's equation at p, scaled by its largest coefficient.
double ConicValue(const s_ellipse& k, const s_vector& p)
{
    const double x = p.x.value, y = p.y.value;
    // Any multiple of the six coefficients describes the same curve, so the raw value has no fixed
    // scale. Dividing by the largest one gives the 1e-9 tolerances a meaning: x² + y² - 1 yields 0
    // at (1, 0) and 3 at (2, 0). If all coefficients were zero the result would be NaN, which
    // fails EXPECT_NEAR.
    double m = 0;
    for (int i = 0; i < 6; ++i)
        m = std::max(m, std::abs(k.GetCoefficient(i).value));
    return (k.a.value * x * x + k.b.value * y * y + 2 * k.c.value * x * y + 2 * k.d.value * x + 2 * k.e.value * y +
            k.f.value) /
           m;
}
}

TEST(PointConstructionsTest, WorkedValues)
{
    auto a = Pt(1, 1), b = Pt(0, 0), t = Pt(9, 9);
    // In mode 0 the first point is the midpoint and the second a known end, so the other end is 2
    // * (1, 1) - (0, 0) = (2, 2). The target starts at (9, 9) so that a step doing nothing cannot
    // pass.
    construct_mid_point mid(a.Get(), b.Get(), t.Get(), 0);
    RunStep(mid);
    ExpectAt(t.Get(), 2, 2);

    // All rows rest on P = (1 - r) * A + r * B, solved for the point that mode selects. With r =
    // 0.25, P = 0.25 * 4 = 1, B = (1 - 0.75 * 0) / 0.25 = 4 and A = (1 - 0.25 * 4) / 0.75 = 0.
    // Solving for B divides by r and solving for A by 1 - r, which is why r = 0 and r = 1 have no
    // answer there.
    struct Case {
        double r;
        int mode;
        double ax, ay, bx, by;
        bool placed;
        double x, y;
    } cases[] = {
        {0.25, 2, 0, 0, 4, 0, true, 1, 0},   // P from A, B
        {0.25, 1, 1, 0, 0, 0, true, 4, 0},   // B from P, A
        {0.25, 0, 1, 0, 4, 0, true, 0, 0},   // A from P, B
        {0.0, 1, 1, 0, 0, 0, false, 0, 0},   // placing B with r = 0
        {1.0, 0, 1, 0, 4, 0, false, 0, 0},   // placing A with r = 1
    };
    for (const Case& c : cases) {
        auto p = Pt(c.ax, c.ay), q = Pt(c.bx, c.by), target = Pt(7, 7);
        // The relation lists the target last whatever the mode, so the expected values hold only
        // if the step takes the roles of the points from mode and just the ratio from the
        // relation.
        SCGObject rel(new gproportionalpoint(p.Get(), q.Get(), target.Get(), SCReal(c.r)));
        construct_proportional_point step(p.Get(), q.Get(), target.Get(), rel.Get(), c.mode);
        RunStep(step);
        // A step that cannot divide must leave its target unknown; the position is then not
        // compared, since nothing has been placed.
        EXPECT_EQ(target->Has(PlanFlag::known), c.placed) << c.r << " mode " << c.mode;
        if (c.placed)
            ExpectAt(target.Get(), c.x, c.y);
    }
}

TEST(PointConstructionsTest, CongruenceSteps)
{
    // The length |RQ| = 5 goes to the edge; the congruence sits at S.
    auto r = Pt(0, 0), q = Pt(3, 4), x = Pt(9, 9);
    RefHandle<gcongruence3> k(new gcongruence3(r.Get(), q.Get(), x.Get()));
    SCGObject e(new gdistance(x.Get(), k.Get(), SCReal(1.0)));
    // No engine plans this figure, so the inputs are marked known by hand before the step is
    // prepared.
    for (gobject* o : {r.Get(), q.Get()})
        o->SetFlag(PlanFlag::known, true);
    // The first two points give the length and the third is the anchor where the congruence is
    // put. R serves as both here, so the edge's 1.0 becomes sqrt(9 + 16) = 5 and the congruence
    // lands on (0, 0).
    construct_congruence_endpoint end(r.Get(), q.Get(), r.Get(), e.Get(), k.Get());
    EXPECT_EQ(end.GetTarget().Get(), e.Get());
    // Set to true first, so that the false expected after Prepare can only come from Prepare
    // clearing it.
    end.changed = true;
    end.Prepare();
    EXPECT_FALSE(end.changed);
    EXPECT_NEAR(static_cast<gdistance*>(e.Get())->value.value, 5.0, 1e-15);
    EXPECT_TRUE(e->Has(PlanFlag::known));
    ExpectAt(k.Get(), 0, 0);
    EXPECT_TRUE(k->IsDefined());
    // The anchor is remembered by identity as well as by position, hence the pointer comparison.
    EXPECT_EQ(k->recorded, r.Get());
    // Unmark takes back the marks Prepare made on the edge, on the congruence and on the step
    // itself.
    end.Unmark();
    EXPECT_FALSE(e->Has(PlanFlag::known));
    EXPECT_FALSE(k->IsDefined());
    EXPECT_FALSE(end.defined);

    // The perpendicular bisector of (0, 0) and (2, 0) is x = 1; coinciding
    // points keep the current normal.
    auto a = Pt(0, 0), b = Pt(2, 0);
    construct_congruence_midpoint mid(a.Get(), b.Get(), k.Get());
    mid.Prepare();
    s_line l = k->as_line();
    // The sign of the normal is left open: x = 1 may be stored as (1, 0) with constant -1 or as
    // (-1, 0) with constant 1. Both pass, because only |normal.x| and the sum normal.x + constant
    // are checked.
    EXPECT_NEAR(std::abs(l.normal.x.value), 1.0, 1e-15);
    EXPECT_NEAR((l.normal.x + l.constant).value, 0.0, 1e-15);
    EXPECT_TRUE(k->Has(PlanFlag::known));
    // With both points at the origin their join has no direction to take a normal from. The old
    // normal is copied into n before Compute runs again, so the comparison is against the earlier
    // line and not the object's current state.
    b->SetPoint(s_vector(0.0, 0.0));
    const s_vector n = l.normal;
    mid.Compute();
    EXPECT_NEAR(k->as_line().normal.x.value, n.x.value, 1e-15);
    EXPECT_NEAR(k->as_line().normal.y.value, n.y.value, 1e-15);
}

// The congruence steps come only from the congruence objects' own rules, so
// they are run step by step: a length copied from random points places the
// free end at that distance from the anchor, and the bisector step gives a
// line equidistant from both points and across their join.
TEST(ConstructionsPropertyTest, CongruenceStepsOverRandomPoints)
{
    for (unsigned seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A fixed seed makes a failing figure repeatable on one toolchain. It may differ on
        // another, because the standard fixes neither how the distribution maps the generator's
        // output nor the order in which the two u(rng) arguments are evaluated.
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(-5, 5);
        auto o = Pt(u(rng), u(rng)), d = Pt(u(rng), u(rng)), b = Pt(u(rng), u(rng));
        for (gobject* p : {o.Get(), d.Get(), b.Get()})
            p->SetFlag(PlanFlag::known, true);
        RefHandle<gcongruence3> k(new gcongruence3(o.Get(), b.Get(), d.Get()));
        // The edge starts with length 0, so B can only reach the right distance if the endpoint
        // step has written |OD| into it.
        SCGObject e(new gdistance(b.Get(), k.Get(), SCReal(0.0)));
        construct_congruence_endpoint end(o.Get(), d.Get(), o.Get(), e.Get(), k.Get());
        end.Prepare();
        // This must follow end.Prepare(), which supplies both the length on the edge and the
        // position of the congruence that B is measured from.
        construct_c_d place(b.Get(), e.Get());
        place.Prepare();
        place.Compute();
        ASSERT_TRUE(b->Has(PlanFlag::known));
        const double od = std::hypot((o->as_point().x - d->as_point().x).value, (o->as_point().y - d->as_point().y).value);
        const double ob = std::hypot((o->as_point().x - b->as_point().x).value, (o->as_point().y - b->as_point().y).value);
        EXPECT_NEAR(ob, od, 1e-9);

        // The same congruence object now takes part as a line, where it was a point for the
        // placing step above.
        construct_congruence_midpoint mid(b.Get(), d.Get(), k.Get());
        mid.Prepare();
        const s_line l = k->as_line();
        // Values of equal size and opposite sign put the two points at the same distance on
        // different sides of the line. A line parallel to BD would give equal values with the same
        // sign and fail, unless it ran through both points.
        auto side = [&](const s_vector& p) { return (l.normal.x * p.x + l.normal.y * p.y + l.constant).value; };
        EXPECT_NEAR(side(b->as_point()), -side(d->as_point()), 1e-9);
        EXPECT_NEAR(s_vector::Cross(l.normal, d->as_point() - b->as_point()).value, 0.0, 1e-9);
    }
}

TEST(TransformationConstructionsTest, ReflectionAndImages)
{
    auto p = Pt(2, 3), img = Pt(0, 0);
    // Normal (0, 1) with constant 0 is the line y = 0, so the reflection only changes the sign of
    // y.
    RefHandle<gline> axis(new gline(s_line(s_vector(0.0, 1.0), 0.0)));
    axis->SetFlag(PlanFlag::known, true);
    construct_reflection r(p.Get(), axis.Get(), img.Get());
    RunStep(r);
    ExpectAt(img.Get(), 2, -3);

    // An image under a rotation, and the source placed back by the inverse.
    RefHandle<gcentral_transform> rot(new gcentral_transform(false, SCReal(kPi / 2)));
    // The centre is set before the transform is rebuilt, so that the map turns about (1, 0).
    // Positive angles turn counterclockwise: (2, 0) lies (1, 0) from the centre, a quarter turn
    // makes that (0, 1), and the image is (1, 1).
    rot->SetCentre(s_point(1.0, 0.0));
    rot->RebuildTransform();
    auto src = Pt(2, 0), out = Pt(0, 0);
    construct_transformation_image forward(rot.Get(), src.Get(), out.Get(), 0);
    RunStep(forward);
    ExpectAt(out.Get(), 1, 1);
    construct_transformation_image back(rot.Get(), out.Get(), src.Get(), 1);
    // Moving the source to (5, 5) first ensures that the (2, 0) expected below comes from the
    // inverse map and is not left over from the start.
    src->SetKnownPosition(s_vector(5.0, 5.0));
    RunStep(back);
    ExpectAt(src.Get(), 2, 0);

    // The sign of a line image is taken once and kept.
    RefHandle<gline> l(new gline(s_line(s_vector(1.0, 0.0), -1.0)));
    RefHandle<gline> target(new gline(s_line(s_vector(0.0, -1.0), 0.0)));
    construct_transformation_image li(rot.Get(), l.Get(), target.Get(), 0);
    RunStep(li);
    EXPECT_EQ(li.sign, -1);
    // The target now agrees with the unsigned image, so a sign chosen afresh would be +1. Keeping
    // -1 through a second Prepare and Compute stops the line from flipping its normal between
    // updates.
    target->SetNumericLine(s_line(s_vector(0.0, 1.0), 0.0));
    RunStep(li);
    EXPECT_EQ(li.sign, -1);
    EXPECT_NEAR(target->as_line().normal.y.value, -1.0, 1e-12);
}

TEST(ConicConstructionsTest, Steps)
{
    // Five points of the unit circle.
    const double ang[] = {0.1, 1.2, 2.5, 3.9, 5.1};
    std::vector<RefHandle<gpoint>> pts;
    // The curve starts as a parabola, so the step has to replace its kind as well as its
    // coefficients.
    RefHandle<gellipse> k(new gellipse(ParabolaFromPoints(s_point(0.0, 1.0), s_point(0.0, 0.0))));
    std::vector<gobject*> edges;
    // edges holds bare pointers, so keep owns the relations and has to live as long as the step
    // uses them.
    std::vector<SCGObject> keep;
    for (double a : ang) {
        pts.push_back(Pt(std::cos(a), std::sin(a)));
        keep.push_back(SCGObject(new gon_curve(pts.back().Get(), k.Get())));
        edges.push_back(keep.back().Get());
    }
    construct_central_conic_oncurve5 five(k.Get(), edges);
    RunStep(five);
    // These angles differ from the five given ones, so the check is on the whole curve and not
    // just on the points it was fitted to.
    for (double a : {0.0, 0.7, 2.0, 4.4})
        EXPECT_NEAR(ConicValue(k->conic, s_vector(std::cos(a), std::sin(a))), 0.0, 1e-9) << a;

    // The parabola with focus (0, 1) and vertex (0, 0) refitted through (4, 4).
    struct Case {
        bool focusKnown;
        int which;
        double px, py;
        bool solvable;
        double vx, vy;
    } cases[] = {
        {false, 0, 4, 4, true, 0, 0},  // one point: the vertex keeps the curve through P
        {true, 1, 4, 4, true, 0, 0},   // the focus known: d = 5, t = 3, k = 1
        {true, 0, 0, 3, false, 0, 0},  // the vertex known, P on the axis
    };
    for (const Case& c : cases) {
        RefHandle<gellipse> para(new gellipse(ParabolaFromPoints(s_point(0.0, 1.0), s_point(0.0, 0.0))));
        auto p = Pt(c.px, c.py);
        auto f = c.which == 1 ? Pt(0, 1) : Pt(0, 0);
        SCGObject on(new gon_curve(p.Get(), para.Get()));
        // For a parabola, index 1 stands for the focus and index 0 for the vertex. In the first
        // row this relation is built too, but the step is given only the point on the curve.
        SCGObject fe(new gconic_focus(f.Get(), para.Get(), c.which));
        std::unique_ptr<central_conic_step> step;
        if (c.focusKnown)
            step = std::make_unique<construct_central_conic_oncurve_focus>(para.Get(), std::vector<gobject*>{on.Get(), fe.Get()});
        else
            step = std::make_unique<construct_central_conic_oncurve>(para.Get(), std::vector<gobject*>{on.Get()});
        step->Prepare();
        // Solvability is known once Prepare returns, and Compute is run only for rows that have a
        // solution.
        EXPECT_EQ(step->HasSolution(), c.solvable);
        if (!c.solvable)
            continue;
        step->Compute();
        // For a parabola the center field holds the vertex.
        EXPECT_NEAR(para->conic.center.x.value, c.vx, 1e-9);
        EXPECT_NEAR(para->conic.center.y.value, c.vy, 1e-9);
        EXPECT_NEAR(ConicValue(para->conic, p->as_point()), 0.0, 1e-9);
    }

    // A focus replaces the nearer one.
    RefHandle<gellipse> e(new gellipse(ConicFromFociAndSemiAxis(s_point(-1.0, 0.0), s_point(1.0, 0.0), 1.0, 0)));
    // The new focus is 0.1 from (1, 0) and 1.9 from (-1, 0), so the right one moves and the left
    // one has to stay.
    auto f = Pt(0.9, 0);
    SCGObject fe(new gconic_focus(f.Get(), e.Get(), 0));
    construct_central_conic_focus one(e.Get(), {fe.Get()});
    RunStep(one);
    s_point g1, g2;
    e->conic.GetFoci(g1, g2);
    // The foci are sorted by x because the test does not depend on the order in which GetFoci
    // returns them.
    const double lo = std::min(g1.x.value, g2.x.value), hi = std::max(g1.x.value, g2.x.value);
    EXPECT_NEAR(lo, -1.0, 1e-9);
    EXPECT_NEAR(hi, 0.9, 1e-9);
}

TEST(PolygonConstructionsTest, Steps)
{
    auto z = Pt(0, 0), v0 = Pt(1, 0);
    RefHandle<gngon> sq(new gngon(z.Get(), v0.Get(), 4));
    sq->SetFlag(PlanFlag::known, true);
    auto t = Pt(5, 5);
    // Corners are numbered clockwise from the vertex: a quarter turn takes corner 0 at (1, 0) to
    // corner 1 at (0, -1).
    SCGObject corner(new gngon_point(t.Get(), sq.Get(), 1));
    construct_c_ngon_special_point special(t.Get(), corner.Get());
    RunStep(special);
    ExpectAt(t.Get(), 0, -1);

    // Two corners 0 and 1 give the centre back.
    auto x0 = Pt(1, 0), x1 = Pt(0, -1);
    SCGObject e0(new gngon_point(x0.Get(), sq.Get(), 0)), e1(new gngon_point(x1.Get(), sq.Get(), 1));
    // Moving the centre away forces the step to find it from the corners. Both (0, 0) and (1, -1)
    // would make a square with this side, but only (0, 0) sees corner 1 clockwise from corner 0.
    z->SetPoint(s_vector(7.0, 7.0));
    construct_ngon_p_p pp(sq.Get(), e0.Get(), e1.Get());
    RunStep(pp);
    ExpectAt(z.Get(), 0, 0, 1e-12);
    ExpectAt(v0.Get(), 1, 0, 1e-12);

    // Centre and side x - y = 1 between vertices 0 and 1.
    RefHandle<gline> side(new gline(s_line(s_vector(1.0, -1.0), -1.0)));
    SCGObject ce(new gngon_center(z.Get(), sq.Get())), se(new gngon_side(side.Get(), sq.Get(), 0, 1));
    // Vertex 0 is displaced so that it must be derived from the side. The line is 1 / sqrt(2) from
    // the centre, which gives the radius (1 / sqrt(2)) / cos(45°) = 1, and vertex 0 lies half a
    // step counterclockwise from the foot (0.5, -0.5), at (1, 0).
    v0->SetPoint(s_vector(3.0, 3.0));
    construct_ngon_center_side cs(sq.Get(), ce.Get(), se.Get());
    RunStep(cs);
    ExpectAt(v0.Get(), 1, 0, 1e-12);

    // A hexagon's index -1 is vertex 5; a known corner i lands on its point.
    auto hz = Pt(0, 0), hv = Pt(1, 0);
    RefHandle<gngon> hex(new gngon(hz.Get(), hv.Get(), 6));
    // X is 60 degrees counterclockwise from the centre (2, 0) at distance 1. Five clockwise steps
    // of 60 degrees end in that same direction, so vertex 0 has to be at angle 0, which is (3, 0).
    auto y = Pt(2, 0), x = Pt(2 + std::cos(kPi / 3), std::sin(kPi / 3));
    SCGObject hc(new gngon_center(y.Get(), hex.Get())), hp(new gngon_point(x.Get(), hex.Get(), -1));
    construct_ngon_center_p cp(hex.Get(), hc.Get(), hp.Get());
    RunStep(cp);
    ExpectAt(hv.Get(), 3, 0, 1e-12);
    auto w = Pt(10, 10);
    SCGObject wp(new gngon_point(w.Get(), hex.Get(), 2));
    construct_ngon_p np(hex.Get(), wp.Get());
    RunStep(np);
    ExpectAt(w.Get(), hex->CornerPosition(2).x.value, hex->CornerPosition(2).y.value, 1e-12);
    // One known corner does not determine the size, so the radius of 1 left by the previous step
    // has to survive.
    EXPECT_NEAR(PointDistance(hz->as_point(), hv->as_point()).value, 1.0, 1e-12);

    // Side counts below 3 are raised before any division.
    RefHandle<gngon> bad(new gngon(z.Get(), v0.Get(), 0));
    EXPECT_EQ(bad->n, 3);
    EXPECT_EQ(bad->NormalizeIndex(-1), 2);
    RefHandle<gngon> tri(new gngon(Pt(0, 0).Get(), Pt(1, 0).Get(), 3));
    // With radius 1 the area is n triangles of sin(2π / n) / 2, about 1.299 for n = 3, and the
    // perimeter is n chords of 2 sin(π / n), about 5.196.
    EXPECT_NEAR(tri->Area().value, 3 * 0.5 * std::sin(2 * kPi / 3), 1e-15);
    EXPECT_NEAR(tri->Perimeter().value, 3 * 2 * std::sin(kPi / 3), 1e-15);
}

TEST(CurveApproximationTest, Fits)
{
    auto c = Pt(0, 0), rim = Pt(1, 0);
    RefHandle<gcircle> circle(new gcircle(c.Get(), rim.Get()));
    {
        RefHandle<gcurve_approximation> a(new gcurve_approximation(circle.Get(), 4, false, false));
        // The parameter runs counterclockwise, so the last sample at (0, -1) is taken at 3π/2 and
        // not at -π/2. Index -1 is sample 4 of this open approximation, which makes the step
        // (3π/2) / 4 = 3π/8 and puts sample 2 at 3π/4.
        auto p0 = Pt(1, 0), p4 = Pt(0, -1);
        SCGObject e0(new gcurve_approximation_point(p0.Get(), a.Get(), 0));
        SCGObject e4(new gcurve_approximation_point(p4.Get(), a.Get(), -1));
        construct_curve_approximation_p_p fit(a.Get(), e0.Get(), e4.Get());
        RunStep(fit);
        EXPECT_NEAR(a->delta.value, 3 * kPi / 8, 1e-12);
        EXPECT_NEAR(a->t0.value, 0.0, 1e-12);
        auto s = Pt(9, 9);
        SCGObject es(new gcurve_approximation_point(s.Get(), a.Get(), 2));
        construct_c_curve_approximation_point place(s.Get(), es.Get());
        RunStep(place);
        ExpectAt(s.Get(), std::cos(3 * kPi / 4), std::sin(3 * kPi / 4));
    }
    {
        // A closed approximation spreads its 6 samples over the full turn, so the step is fixed at
        // 2π / 6 and one sample is enough to find the start. Sample 2 at π/2 gives t0 = π/2 - 2π/3
        // = -π/6, which is expected as it is, without reduction to a positive angle.
        RefHandle<gcurve_approximation> a(new gcurve_approximation(circle.Get(), 6, true, false));
        auto p = Pt(0, 1);
        SCGObject e(new gcurve_approximation_point(p.Get(), a.Get(), 2));
        construct_curve_approximation_p one(a.Get(), e.Get());
        RunStep(one);
        EXPECT_NEAR(a->delta.value, kPi / 3, 1e-12);
        EXPECT_NEAR(a->t0.value, kPi / 2 - 2 * kPi / 3, 1e-12);
        EXPECT_EQ(a->NormalizeIndex(-1), 5);
    }
    // A count of 0 is raised to 1. One open interval has the two samples 0 and 1, so index -1 is
    // 1, whereas six closed intervals above end at 5.
    RefHandle<gcurve_approximation> none(new gcurve_approximation(circle.Get(), 0, false, false));
    EXPECT_EQ(none->count, 1);
    EXPECT_EQ(none->NormalizeIndex(-1), 1);
}

// Random figures of midpoints, proportional points and perpendicular
// bisectors over held points, planned and evaluated; every relation is
// measured from the positions, before and after random drags.
TEST(ConstructionsPropertyTest, RelationsHoldUnderDrags)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(-5, 5);
        constraint_engine g;
        std::vector<gpoint*> base;
        for (int i = 0; i < 4; ++i) {
            base.push_back(new gpoint(s_vector(u(rng), u(rng))));
            g.AddObject(base.back());
        }
        struct Rel {
            int kind;
            gobject *a, *b, *c;
            double r;
        };
        std::vector<Rel> rels;
        for (int i = 0; i < 4; ++i) {
            gpoint* a = base[i];
            // The relations go round the four base points, so each base point takes part in two of
            // them and a single drag has to update both.
            gpoint* b = base[(i + 1) % 4];
            const int kind = static_cast<int>(rng() % 3);
            gobject* c;
            if (kind == 2) {
                auto* l = new gline(s_line(s_vector(1.0, 0.0), 0.0));
                g.AddObject(l);
                // Clearing the hold lets the planner place this object. The base points keep
                // theirs, which makes them the inputs of the figure.
                l->SetHold(HoldFlag::held, false);
                c = l;
            } else {
                auto* m = new gpoint(s_vector(u(rng), u(rng)));
                m->SetHold(HoldFlag::held, false);
                g.AddObject(m);
                c = m;
            }
            // Maps [-5, 5) to [0.1, 0.9), with 0 going to 0.5, which keeps the ratio away from 0
            // and 1. It is drawn for all kinds, though only the proportional point uses it.
            const double r = 0.1 + 0.8 * (u(rng) + 5) / 10;
            gobject* rel = kind == 0   ? static_cast<gobject*>(new gmidpoint(a, b, c))
                           : kind == 1 ? static_cast<gobject*>(new gproportionalpoint(a, b, c, SCReal(r)))
                                       : new gperpendicular_bisector(a, b, c);
            g.AddObject(rel);
            rels.push_back({kind, a, b, c, r});
        }
        auto check = [&](const char* when) {
            // All relations are measured after each update, not just those touching the dragged
            // point, so a drag that disturbs an unrelated part is caught too.
            for (const Rel& q : rels) {
                const s_vector a = q.a->as_point(), b = q.b->as_point();
                if (q.kind == 2) {
                    const s_line l = q.c->as_line();
                    const double da = (l.normal.x * a.x + l.normal.y * a.y + l.constant).value;
                    const double db = (l.normal.x * b.x + l.normal.y * b.y + l.constant).value;
                    EXPECT_NEAR(da, -db, 1e-9) << when;
                    EXPECT_NEAR(s_vector::Cross(l.normal, b - a).value, 0.0, 1e-9) << when;
                } else {
                    const double r = q.kind == 0 ? 0.5 : q.r;
                    const s_vector p = q.c->as_point();
                    EXPECT_NEAR(p.x.value, (1 - r) * a.x.value + r * b.x.value, 1e-9) << when;
                    EXPECT_NEAR(p.y.value, (1 - r) * a.y.value + r * b.y.value, 1e-9) << when;
                }
            }
        };
        g.Update();
        check("planned");
        for (int drag = 0; drag < 5; ++drag) {
            // Only base points are dragged, and the drags add up: each starts from the figure the
            // previous one left.
            base[rng() % 4]->SetKnownPosition(s_vector(u(rng), u(rng)));
            g.Update();
            check("dragged");
        }
    }
}
