// The angle engine and its steps: worked values, step formulas, symbolic
// failures inside steps, and seeded random figures whose every angle vertex
// must agree with the numeric figure modulo pi.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "AddToEngine.h"
#include "engine/graph/AngleEngine.h"
#include "engine/graph/AngleSteps.h"
#include "engine/graph/Edges.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Vertices.h"
#include "symbolic/core/AlgebraException.h"

namespace {

// Compares the angles that the angle engine derives symbolically with the directions of the
// numeric figure. A test builds a constraint_engine with points, lines and edges, an
// angle_constraint_engine reads it through Build, and Measure then says whether the angle between
// two lines is fixed and gives its value. The helpers before the first test build figures whose
// positions already satisfy their constraints, so nothing has to be resolved and a disagreement
// points to the derivation. Comparisons are mostly modulo pi, because a line has no preferred
// sense. Other tests run single steps on hand-made vertices.
constexpr double kPi = 3.141592653589793;

// Distance of x from a multiple of period.
double OffPeriod(double x, double period)
{
    // fmod keeps the sign of x, so a negative rest is lifted by one period. The smaller of the two
    // distances is then taken, since a value just below a multiple is as close as one just above:
    // -0.1 with period pi becomes 3.04 and then 0.1.
    double r = std::fmod(x, period);
    if (r < 0)
        r += period;
    return std::min(r, period - r);
}

// The line's direction runs from a to b, so swapping the points reverses its normal. The two
// points must differ, because a zero vector cannot be normalised. The incidences are what tells
// the angle engine that the line passes through the points.
gline* LineThrough(constraint_engine& g, gpoint* a, gpoint* b)
{
    const s_vector d = b->as_point() - a->as_point();
    s_vector n(-d.y.value, d.x.value);
    n.Normalize();
    auto* l = Add<gline>(g, s_line(n, s_vector::Dot(n, a->as_point())));
    Add<gincidence>(g, a, l);
    Add<gincidence>(g, b, l);
    return l;
}

// Every angle vertex's exact value agrees with its numeric direction.
void ExpectVerticesAgree(const angle_constraint_engine& ae, unsigned seed)
{
    for (const SCGObject& o : ae.objects.Items()) {
        const int t = o->GetTypeId();
        // Other objects in the engine are not line or segment vertices, and the cast below is
        // valid for these two types alone.
        if (t != AEType::Line && t != AEType::Segment)
            continue;
        const auto* v = static_cast<const AEVertex*>(o.Get());
        const double actual = s_vector::GetAngle(v->as_vector()).value;
        EXPECT_LT(OffPeriod(v->value.GetValue().value - actual, kPi), 1e-9) << "seed " << seed << " type " << t;
    }
}

// A reflection that names its mirror line.
class MirrorReflection : public gtransform {
public:
    // The transform is taken from the mirror line once, here, so the mirror must have its final
    // position before this object is made. The mirror is not owned.
    explicit MirrorReflection(gline* mirror) : mirror_(mirror) { SetTransform(ReflectionTransform(mirror->as_line())); }
    int GetTypeId() const override { return GType::Reflection; }
    gobject* GetMirror() const override { return mirror_; }

private:
    gline* mirror_;
};

// A rotation or dilation that names its centre point.
class CentredTransform : public gcentral_transform {
public:
    CentredTransform(gpoint* centre, bool dilation, double amount) : gcentral_transform(dilation, SCReal(amount)),
                                                                      centre_(centre)
    {
        // The centre has to be set before the transform is rebuilt from it. The amount is a factor
        // for a dilation and a turning angle for a rotation.
        SetCentre(centre->as_point());
        RebuildTransform();
    }
    gobject* GetFixedObject() const override { return centre_; }

private:
    gpoint* centre_;
};

gtranslation* Translation(constraint_engine& g, double x, double y)
{
    auto* t = Add<gtranslation>(g);
    t->SetVector(s_vector(x, y));
    // The transform is derived from the vector, so it has to be rebuilt after the vector is set.
    t->RebuildTransform();
    return t;
}

// The argument p must be a point, because the image is cast to one. With withEdges false the image
// has the right position but nothing in the figure records where it came from.
gpoint* Image(constraint_engine& g, gtransform* t, gobject* p, bool withEdges = true)
{
    return static_cast<gpoint*>(g.GetOrCreateImage(t, p, nullptr, withEdges));
}

gobject* ImageLine(constraint_engine& g, gtransform* t, gline* l, bool withEdges)
{
    if (withEdges)
        return l->MakeImageInEngine(g, *t, nullptr);
    // Without edges this is a plain line at the image's position, which the angle engine must
    // treat as free.
    return Add<gline>(g, TransformLine(t->GetTransform(), l->as_line()));
}

void GiveDirection(constraint_engine& g, gline* l)
{
    // The given direction is the line's own numeric angle, taken as a constant, so the constraint
    // agrees with the figure from the start.
    Add<SymDirection>(g, l, FlaggedSymScalar(SymScalar::ConstructReal(s_vector::GetAngle(l->as_vector())), 0), false);
}

// Normals serve as well as directions here, because the two differ by the same quarter turn on
// each line and it cancels in a difference.
double NormalAngle(const gobject* l) { return s_vector::GetAngle(l->as_line().normal).value; }

// Measures the two lines on a fresh angle engine; when fixed, the value
// must be the numeric angle between them modulo pi.
bool MeasureAgrees(constraint_engine& g, gobject* l1, gobject* l2, const std::string& what, unsigned seed = 0)
{
    angle_constraint_engine ae(nullptr);
    ae.Build(g);
    SymScalar out;
    const bool fixed = ae.Measure(l1, l2, out);
    // The vertices are checked even when the angle is not fixed, so a wrong partial result still
    // fails the test.
    ExpectVerticesAgree(ae, seed);
    if (fixed) {
        // The measured angle runs from l1 to l2, hence l2 minus l1. Whether it had to be fixed is
        // left to the caller, through the returned flag.
        EXPECT_LT(OffPeriod(out.GetValue().value - (NormalAngle(l2) - NormalAngle(l1)), kPi), 1e-9)
            << what << " seed " << seed;
    }
    return fixed;
}

}  // namespace

TEST(AngleEngineTest, WorkedValues)
{
    // Two free lines measure false.
    {
        constraint_engine g;
        auto* l1 = Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(0.0)));
        auto* l2 = Add<gline>(g, s_line(s_vector(0.6, 0.8), SCReal(1.0)));
        angle_constraint_engine ae(nullptr);
        ae.Build(g);
        SymScalar out;
        EXPECT_FALSE(ae.Measure(l1, l2, out));
        // Each free line gets a parameter of its own. The difference still contains both, so no
        // angle can be given.
        EXPECT_EQ(ae.fresh_parameters.size(), 2u);
    }
    // Two lines with the same given direction measure a multiple of pi.
    {
        constraint_engine g;
        auto* l1 = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
        // The normals are opposite, so the directions differ by pi although both lines are given
        // the same angle a. The check therefore accepts a multiple of pi and not just 0.
        auto* l2 = Add<gline>(g, s_line(s_vector(0.0, -1.0), SCReal(2.0)));
        const SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(0.0));
        Add<SymDirection>(g, l1, FlaggedSymScalar(a, 0), false);
        Add<SymDirection>(g, l2, FlaggedSymScalar(a, 0), false);
        angle_constraint_engine ae(nullptr);
        ae.Build(g);
        SymScalar out;
        ASSERT_TRUE(ae.Measure(l1, l2, out));
        EXPECT_LT(OffPeriod(out.GetValue().value, kPi), 1e-12);
        // The unknown a has to cancel in the difference; an answer that still contained it would
        // not be a fixed angle.
        EXPECT_FALSE(out.Contains(a, false));
    }
    // An object that is not line-like has no angle vertex.
    {
        constraint_engine g;
        auto* p = Add<gpoint>(g, s_vector(0.0, 0.0));
        auto* l = Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(0.0)));
        angle_constraint_engine ae(nullptr);
        ae.Build(g);
        SymScalar out;
        // The point is refused even though the line beside it has a vertex: both objects need one.
        EXPECT_FALSE(ae.Measure(p, l, out));
    }
}

TEST(AngleEngineTest, GivenAngleFixesTheSecondLine)
{
    // One line with a given direction and a given angle to a second line.
    constraint_engine g;
    // The normal (0, 1) belongs to direction 0, which matches the direction given below. The
    // second line's normal is turned by 0.7, so the numeric figure already agrees with the given
    // angle.
    auto* l1 = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    const double th = 0.7;
    auto* l2 = Add<gline>(g, s_line(s_vector(-std::sin(th), std::cos(th)), SCReal(0.0)));
    Add<SymDirection>(g, l1, FlaggedSymScalar(SymScalar::ConstructInt(0), 0), false);
    auto* angle = Add<SymAngle>(g, l1, l2, FlaggedSymScalar(SymScalar::ConstructReal(SCReal(th)), 0), 1, 1);
    angle->quadrant = gangle::orientation;
    angle_constraint_engine ae(nullptr);
    ae.Build(g);
    SymScalar out;
    ASSERT_TRUE(ae.Measure(l1, l2, out));
    // Compared with 0.7 itself and not modulo pi, so the sense of the second line is checked as
    // well.
    EXPECT_NEAR(out.GetValue().value, th, 1e-12);
    ExpectVerticesAgree(ae, 0);
}

TEST(AngleEngineTest, AssignLineAngleTurnsAndWraps)
{
    // The segment's numeric direction chooses between the two senses and the result is brought
    // into one turn. For direction 0.3 + pi the value 0.3 gains pi, and 0.2 + 4 pi loses two whole
    // turns.
    struct Case {
        double dir, t, expected;
    } cases[] = {
        {0.3, 0.3, 0.3},                      // agrees: kept
        {0.3 + kPi, 0.3, 0.3 + kPi},          // against: turned by pi
        {2 * kPi - 0.5, -0.5, 2 * kPi - 0.5}, // -0.5 wraps up
        {0.2, 0.2 + 4 * kPi, 0.2},            // wraps down
    };
    constraint_engine g;
    auto* p = Add<gpoint>(g, s_vector(0.0, 0.0));
    for (const Case& c : cases) {
        auto* q = new gpoint(s_vector(std::cos(c.dir), std::sin(c.dir)));
        // The point q is not added to the engine, so this handle keeps it for as long as the
        // segment vertex refers to it.
        SCGObject keep(q);
        AESegment s(nullptr, nullptr, p, q);
        AssignLineAngle(s, SymScalar::ConstructReal(SCReal(c.t)));
        EXPECT_NEAR(s.value.GetValue().value, c.expected, 1e-12) << c.dir << " " << c.t;
    }
}

namespace {
// A step whose symbolic arithmetic fails.
class FailingStep : public AEStep {
public:
    using AEStep::AEStep;

protected:
    // Stands for arithmetic that breaks down in the middle of a step; Compute, which calls this,
    // has to deal with the exception.
    void ComputeAngle() override { throw AlgebraException(1); }
};
}  // namespace

TEST(AngleEngineTest, SymbolicFailureInAStepLeavesTheAngleUnknown)
{
    constraint_engine g;
    auto* l = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    SymbolicVariableManager m;
    std::vector<SymScalar> fresh;
    SCGObject v(new AELine(&m, &fresh, l));
    FailingStep step(&m, static_cast<AEVertex*>(v.Get()));
    // The failure must not leave Compute, or one hard expression would end the whole angle
    // calculation. Instead the vertex gets a new parameter as its value, which is how an unknown
    // angle is represented.
    EXPECT_NO_THROW(step.Compute());
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_TRUE(static_cast<AEVertex*>(v.Get())->value.Contains(fresh[0], false));
}

TEST(AngleEngineTest, RandomCircleFiguresAgreeWithTheNumericLines)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The seed makes a failing figure repeatable, and it is printed with each mismatch.
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0.0, 2 * kPi), r(0.5, 3.0), c(-2.0, 2.0);
        constraint_engine g;
        auto* centre = Add<gpoint>(g, s_vector(c(rng), c(rng)));
        const double radius = r(rng);
        auto at = [&](double a) {
            return s_vector(centre->as_point().x.value + radius * std::cos(a),
                            centre->as_point().y.value + radius * std::sin(a));
        };
        // The rim point and the later points are placed at the same radius, so the incidences
        // below are true of the numbers from the start.
        auto* rim = Add<gpoint>(g, at(u(rng)));
        auto* circle = Add<gcircle>(g, centre, rim);
        // Gives 3, 4 or 5 points on the circle, and so a chain of 2, 3 or 4 lines in which
        // neighbours share a point.
        const int k = 3 + static_cast<int>(seed % 3);
        std::vector<gpoint*> pts;
        for (int i = 0; i < k; ++i) {
            pts.push_back(Add<gpoint>(g, at(u(rng))));
            Add<gincidence>(g, pts.back(), circle);
        }
        std::vector<gline*> lines;
        for (int i = 0; i + 1 < k; ++i)
            lines.push_back(LineThrough(g, pts[i], pts[i + 1]));
        // A direction on the first line, with its own angle.
        const s_vector d0 = lines[0]->as_vector();
        Add<SymDirection>(g, lines[0], FlaggedSymScalar(SymScalar::ConstructReal(s_vector::GetAngle(d0)), 0), false);
        angle_constraint_engine ae(nullptr);
        ae.Build(g);
        SymScalar out;
        const bool fixed = ae.Measure(lines[0], lines.back(), out);
        ExpectVerticesAgree(ae, seed);
        // Whether the angle can be derived depends on the figure, so no seed has to give a fixed
        // one. The vertices are compared in either case.
        if (fixed) {
            const double expected = s_vector::GetAngle(lines.back()->as_line().normal).value -
                                    s_vector::GetAngle(lines[0]->as_line().normal).value;
            EXPECT_LT(OffPeriod(out.GetValue().value - expected, kPi), 1e-9) << "seed " << seed;
        }
    }
}

TEST(AngleEngineTest, CongruencesFixAnglesOnlyWhenTheyCloseTheFigure)
{
    // An isosceles triangle A P Q: legs AP, AQ; directions given on AP and PQ.
    for (bool congruent : {false, true}) {
        constraint_engine g;
        auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
        auto* p = Add<gpoint>(g, s_vector(2.0, 1.0));
        // This is (2, 1) turned by 1.1 about the origin, so AQ is as long as AP, the square root
        // of 5, and the congruence is true of the numbers.
        auto* q = Add<gpoint>(g, s_vector(2.0 * std::cos(1.1) - std::sin(1.1), 2.0 * std::sin(1.1) + std::cos(1.1)));
        gline* ap = LineThrough(g, a, p);
        gline* aq = LineThrough(g, a, q);
        gline* pq = LineThrough(g, p, q);
        GiveDirection(g, ap);
        GiveDirection(g, pq);
        if (congruent)
            Add<gcongruence3>(g, a, p, q);
        // The positions are the same in both rounds. With equal legs the base angles at P and Q
        // are equal, so AQ follows from AP and PQ; without the congruence it must stay unknown,
        // however well the numbers fit.
        EXPECT_EQ(MeasureAgrees(g, ap, aq, "isosceles"), congruent);
    }
    // Congruent segments P1Q1, P2Q2 that are parallel: fixed only when a
    // second congruence pairs the other two sides, not the diagonals.
    enum class Second { None, Sides, Diagonals };
    for (Second second : {Second::None, Second::Sides, Second::Diagonals}) {
        constraint_engine g;
        // P1Q1 and P2Q2 are both (3, 0.5), and P1P2 and Q1Q2 are both (1, 2). One pair of equal
        // segments leaves their angle open; two pairs of opposite sides make a parallelogram.
        auto* p1 = Add<gpoint>(g, s_vector(0.0, 0.0));
        auto* q1 = Add<gpoint>(g, s_vector(3.0, 0.5));
        auto* p2 = Add<gpoint>(g, s_vector(1.0, 2.0));
        auto* q2 = Add<gpoint>(g, s_vector(4.0, 2.5));
        Add<gcongruence4>(g, Add<gsegment>(g, p1, q1), Add<gsegment>(g, p2, q2));
        if (second == Second::Sides)
            Add<gcongruence4>(g, Add<gsegment>(g, q1, q2), Add<gsegment>(g, p2, p1));
        if (second == Second::Diagonals)
            Add<gcongruence4>(g, Add<gsegment>(g, p1, q2), Add<gsegment>(g, q1, p2));
        gline* l1 = LineThrough(g, p1, q1);
        // This line runs from Q2 to P2, against the first one, so the measured angle may be pi
        // where the lines are parallel. The comparison modulo pi takes that up.
        gline* l2 = LineThrough(g, q2, p2);
        EXPECT_EQ(MeasureAgrees(g, l1, l2, "parallelogram"), second == Second::Sides) << static_cast<int>(second);
    }
}

TEST(AngleEngineTest, TransformationsRelateSourcesAndImages)
{
    // Each case builds a figure, with or without the image edges, and names
    // two lines whose angle the transformation fixes.
    using Builder = std::pair<gobject*, gobject*> (*)(constraint_engine&, bool);
    struct Case {
        const char* name;
        Builder build;
    } cases[] = {
        {"translated points",
         [](constraint_engine& g, bool edges) -> std::pair<gobject*, gobject*> {
             // A translation keeps directions, so the line through the images is parallel to PQ.
             auto* t = Translation(g, 1.5, -0.7);
             auto* p = Add<gpoint>(g, s_vector(0.0, 0.0));
             auto* q = Add<gpoint>(g, s_vector(2.0, 1.0));
             gpoint* pi = Image(g, t, p, edges);
             gpoint* qi = Image(g, t, q, edges);
             return {LineThrough(g, p, q), LineThrough(g, pi, qi)};
         }},
        {"points dilated by -2",
         [](constraint_engine& g, bool edges) -> std::pair<gobject*, gobject*> {
             auto* z = Add<gpoint>(g, s_vector(1.0, 1.0));
             // The factor -2 sends P to (3, 3) and Q to (-1, -3). The image line runs along (-4,
             // -6), against the original (2, 3) but parallel to it, which is 0 modulo pi.
             auto* t = Add<CentredTransform>(g, z, true, -2.0);
             auto* p = Add<gpoint>(g, s_vector(0.0, 0.0));
             auto* q = Add<gpoint>(g, s_vector(2.0, 3.0));
             gpoint* pi = Image(g, t, p, edges);
             gpoint* qi = Image(g, t, q, edges);
             return {LineThrough(g, p, q), LineThrough(g, pi, qi)};
         }},
        {"rotated points, images made in reverse order",
         [](constraint_engine& g, bool edges) -> std::pair<gobject*, gobject*> {
             auto* z = Add<gpoint>(g, s_vector(1.0, -1.0));
             auto* t = Add<CentredTransform>(g, z, false, 0.9);
             auto* p = Add<gpoint>(g, s_vector(0.0, 0.0));
             auto* q = Add<gpoint>(g, s_vector(2.0, 3.0));
             // Q's image is made before P's and the image line runs from Q' to P', so the engine
             // has to match each point with its own image and not go by order of creation.
             gpoint* qi = Image(g, t, q, edges);
             gpoint* pi = Image(g, t, p, edges);
             return {LineThrough(g, p, q), LineThrough(g, qi, pi)};
         }},
        {"rotated point about the centre: the radii",
         [](constraint_engine& g, bool edges) -> std::pair<gobject*, gobject*> {
             auto* z = Add<gpoint>(g, s_vector(1.0, -1.0));
             auto* t = Add<CentredTransform>(g, z, false, 2.5);
             auto* p = Add<gpoint>(g, s_vector(-1.0, 0.5));
             gpoint* pi = Image(g, t, p, edges);
             // The centre maps to itself, so one moved point is enough: the two radii enclose the
             // turning angle 2.5, and the reversed second line adds a multiple of pi at most.
             return {LineThrough(g, z, p), LineThrough(g, pi, z)};
         }},
        {"rotated line",
         [](constraint_engine& g, bool edges) -> std::pair<gobject*, gobject*> {
             auto* z = Add<gpoint>(g, s_vector(1.0, -1.0));
             auto* t = Add<CentredTransform>(g, z, false, -0.4);
             auto* l = Add<gline>(g, s_line(s_vector(0.6, 0.8), SCReal(1.0)));
             return {l, ImageLine(g, t, l, edges)};
         }},
        {"reflected point: the mirror is perpendicular to P P'",
         [](constraint_engine& g, bool edges) -> std::pair<gobject*, gobject*> {
             auto* m = Add<gline>(g, s_line(s_vector(0.6, 0.8), SCReal(-1.0)));
             auto* t = Add<MirrorReflection>(g, m);
             auto* p = Add<gpoint>(g, s_vector(3.0, 1.0));
             // The segment from a point to its mirror image runs along the mirror's normal, so the
             // angle is pi/2 whatever direction the mirror has. That is why no direction is given
             // in this case.
             return {m, LineThrough(g, p, Image(g, t, p, edges))};
         }},
        {"reflected points with given mirror and source directions",
         [](constraint_engine& g, bool edges) -> std::pair<gobject*, gobject*> {
             auto* m = Add<gline>(g, s_line(s_vector(0.6, 0.8), SCReal(-1.0)));
             // An image direction is twice the mirror's minus the source's. The difference from
             // the source then still depends on both, so this case has to give both directions.
             GiveDirection(g, m);
             auto* t = Add<MirrorReflection>(g, m);
             auto* p = Add<gpoint>(g, s_vector(3.0, 1.0));
             auto* q = Add<gpoint>(g, s_vector(0.5, 4.0));
             gline* l = LineThrough(g, p, q);
             GiveDirection(g, l);
             gpoint* pi = Image(g, t, p, edges);
             gpoint* qi = Image(g, t, q, edges);
             return {l, LineThrough(g, qi, pi)};
         }},
        {"reflected line with given mirror and source directions",
         [](constraint_engine& g, bool edges) -> std::pair<gobject*, gobject*> {
             auto* m = Add<gline>(g, s_line(s_vector(-0.28, 0.96), SCReal(0.5)));
             GiveDirection(g, m);
             auto* t = Add<MirrorReflection>(g, m);
             // This normal (0.8, -0.6) reflects to (0.352, 0.936) in the mirror with normal
             // (-0.28, 0.96): their product is -0.8, and adding 1.6 times the mirror's normal
             // gives that vector.
             auto* l = Add<gline>(g, s_line(s_vector(0.8, -0.6), SCReal(2.0)));
             GiveDirection(g, l);
             return {l, ImageLine(g, t, l, edges)};
         }},
    };
    for (const Case& c : cases)
        for (bool edges : {false, true}) {
            // A new engine for each build keeps the edges of one figure out of the next.
            constraint_engine g;
            const auto [l1, l2] = c.build(g, edges);
            ASSERT_NE(l2, nullptr) << c.name;
            // The angle must be fixed exactly when the image edges exist. Without them the
            // positions are the same, so the answer can only come from the edges and not from the
            // numbers.
            EXPECT_EQ(MeasureAgrees(g, l1, l2, c.name), edges) << c.name << (edges ? " with" : " without") << " edges";
        }
}

TEST(AngleEngineTest, NgonCornersAreTurnsOfTheFirstCorner)
{
    // Corner k of a pentagon: the radius to it is the radius to corner 0
    // turned by -2 pi k / 5; index 0 (a point at corner 0) adds no angle.
    for (int k : {0, 1, 2, -1, 4}) {
        constraint_engine g;
        auto* z = Add<gpoint>(g, s_vector(0.5, -0.5));
        auto* c0 = Add<gpoint>(g, s_vector(2.0, 1.0));
        auto* n = Add<gngon>(g, z, c0, 5);
        auto* t = Add<gpoint>(g, n->CornerPosition(k));
        Add<gngon_point>(g, t, n, k);
        gline* l0 = LineThrough(g, z, c0);
        gline* lk = LineThrough(g, t, z);
        angle_constraint_engine ae(nullptr);
        ae.Build(g);
        SymScalar out;
        const bool fixed = ae.Measure(l0, lk, out);
        ExpectVerticesAgree(ae, 0);
        // For k = 0 the two lines coincide in the figure, but the corner's edge adds no angle
        // relation, so the angle must remain unknown.
        EXPECT_EQ(fixed, k != 0) << k;
        if (fixed) {
            // Adding 2 pi k / 5 to the expected -2 pi k / 5 must leave a multiple of pi. Indices
            // -1 and 4 name the same corner of the pentagon, and their angles differ by one whole
            // turn.
            EXPECT_LT(OffPeriod(out.GetValue().value + 2 * kPi * k / 5, kPi), 1e-9) << k;
        }
    }
    // Two corners and a third point: sides between corners are chords of
    // isosceles triangles about the centre.
    constraint_engine g;
    auto* z = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* c0 = Add<gpoint>(g, s_vector(1.0, 2.0));
    auto* n = Add<gngon>(g, z, c0, 7);
    gpoint* t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = Add<gpoint>(g, n->CornerPosition(i + 1));
        Add<gngon_point>(g, t[i], n, i + 1);
    }
    gline* r = LineThrough(g, z, c0);
    GiveDirection(g, r);
    // The chord from corner 1 to corner 3 is perpendicular to the radius to corner 2, which lies
    // at -4 pi / 7 from the first radius. The angle is therefore -4 pi / 7 + pi / 2 = -pi / 14
    // modulo pi.
    EXPECT_TRUE(MeasureAgrees(g, r, LineThrough(g, t[0], t[2]), "n-gon side"));
}

TEST(AngleEngineTest, BisectorStepsReflectAndAverage)
{
    // Lines by their normal angles; the bisector is one of the two
    // bisecting lines, its normal possibly reversed; line normals may be
    // reversed too, which the relation's signs must absorb.
    struct Case {
        // Rows with 5.9 and 0.4 have their normals on either side of a full turn, where a plain
        // average of the angles and the middle of the short way between them differ.
        double a1, a2;
        bool otherBisector, flipBisector, flip1;
    } cases[] = {
        {0.3, 1.1, false, false, false}, {0.3, 1.1, true, false, false}, {0.3, 1.1, false, true, false},
        {0.3, 1.1, false, false, true},  {5.9, 0.4, false, false, false}, {5.9, 0.4, true, true, true},
        {2.0, 4.5, false, true, true},   {1.0, 1.0 + kPi / 2, true, false, true},
    };
    SymbolicVariableManager m;
    std::vector<SymScalar> fresh;
    auto lineAt = [](double a) { return SCGObject(new gline(s_line(s_vector(std::cos(a), std::sin(a)), SCReal(0.0)))); };
    for (const Case& c : cases) {
        const double a1 = c.a1 + (c.flip1 ? kPi : 0.0);
        // In the first row b is (0.3 + 1.1) / 2 = 0.7. The other bisector is a quarter turn
        // further on, and a flipped one half a turn.
        const double b = (c.a1 + c.a2) / 2 + (c.otherBisector ? kPi / 2 : 0.0) + (c.flipBisector ? kPi : 0.0);
        SCGObject g1 = lineAt(a1), g2 = lineAt(c.a2), gb = lineAt(b);
        SCGObject v1(new AELine(&m, &fresh, g1.Get())), v2(new AELine(&m, &fresh, g2.Get())),
            vb(new AELine(&m, &fresh, gb.Get()));
        auto* l1 = static_cast<AEVertex*>(v1.Get());
        auto* l2 = static_cast<AEVertex*>(v2.Get());
        auto* bis = static_cast<AEVertex*>(vb.Get());
        // The relation takes its signs from the three numeric lines when it is made, so the lines
        // must already have their final normals.
        SCGObject rel(new AEBisector(&m, &fresh, l1, l2, bis));
        const auto& r = static_cast<const AEBisector&>(*rel);
        // Known values that differ from the vertices' own by whole turns.
        l1->SetValue(SymScalar::ConstructReal(SCReal(a1 - 2 * kPi)));
        l2->SetValue(SymScalar::ConstructReal(SCReal(c.a2 + 2 * kPi)));

        // The bisector's value is wiped first, so that a step that does nothing cannot pass with
        // the value left from before.
        bis->SetValue(SymScalar::ConstructInt(0));
        // Reversing one normal adds pi to its angle and so pi / 2 to the average, which would land
        // on the other bisector. The two signs tell the step which of the two is meant. Whole
        // turns do no harm, because they move the average by pi.
        AEConstructBisectorMidline mid(&m, l1, l2, bis, r.sign_line2_bisector, r.sign_line1_bisector);
        mid.Compute();
        EXPECT_LT(OffPeriod(bis->value.GetValue().value - b, kPi), 1e-12) << c.a1 << " " << c.a2;
        EXPECT_GE(bis->value.GetValue().value, 0.0);
        EXPECT_LE(bis->value.GetValue().value, 2 * kPi);

        bis->SetValue(SymScalar::ConstructReal(SCReal(b + 4 * kPi)));
        l1->SetValue(SymScalar::ConstructInt(0));
        // The end line is the bisector's angle doubled minus the other line's: 2 * 0.7 - 1.1 = 0.3
        // in the first row. The 4 pi added to the bisector drops out modulo pi.
        AEConstructBisectorEndline end1(&m, l2, bis, l1, r.sign_line1_line2, r.sign_line2_bisector);
        end1.Compute();
        EXPECT_LT(OffPeriod(l1->value.GetValue().value - a1, kPi), 1e-12) << c.a1 << " " << c.a2;

        // The first line gets its true angle back before it serves as an input for the opposite
        // step.
        l1->SetValue(SymScalar::ConstructReal(SCReal(a1)));
        l2->SetValue(SymScalar::ConstructInt(0));
        AEConstructBisectorEndline end2(&m, l1, bis, l2, r.sign_line1_line2, r.sign_line1_bisector);
        end2.Compute();
        EXPECT_LT(OffPeriod(l2->value.GetValue().value - c.a2, kPi), 1e-12) << c.a1 << " " << c.a2;
        // AssignLineAngle turns every result to the line's current normal.
        EXPECT_LT(OffPeriod(l2->value.GetValue().value - c.a2, 2 * kPi), 1e-12) << c.a1 << " " << c.a2;
    }
    // Making the vertices and running steps that succeed must not add any unknown.
    EXPECT_TRUE(fresh.empty());
}

TEST(AngleEngineTest, RandomTransformedFiguresAgreeWithTheNumericLines)
{
    // Sources, their images under a reflection, a rotation and a
    // translation, circles through sources and images, an n-gon with
    // corners and sides, an isosceles triangle and a parallelogram given by
    // congruences. Lines through images run either way, so that shared
    // segments run against the transformation's pairs.
    std::size_t fixedCount = 0, total = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> c(-3.0, 3.0), turn(0.3, 2.8);
        constraint_engine g;
        auto pt = [&] { return Add<gpoint>(g, s_vector(c(rng), c(rng))); };
        // Each call draws from the generator, which also places the points, so adding or moving a
        // draw changes the rest of the figure for that seed.
        auto through = [&](gpoint* p, gpoint* q) { return rng() % 2 ? LineThrough(g, p, q) : LineThrough(g, q, p); };
        auto onCircle = [&](gpoint* centre, std::initializer_list<gpoint*> pts) {
            // The rim is the first point mirrored in the centre, so the circle passes through that
            // point. Further points have to be equally far from the centre already.
            auto* rim = Add<gpoint>(g, centre->as_point() + (centre->as_point() - (*pts.begin())->as_point()));
            auto* k = Add<gcircle>(g, centre, rim);
            for (gpoint* p : pts)
                Add<gincidence>(g, p, k);
        };
        gpoint* src[3] = {pt(), pt(), pt()};
        gline* base = through(src[0], src[1]);
        GiveDirection(g, base);
        std::vector<gline*> lines = {base, through(src[1], src[2])};

        const double m = turn(rng);
        auto* mirror = Add<gline>(g, s_line(s_vector(std::cos(m), std::sin(m)), SCReal(c(rng) / 3)));
        // Even seeds leave the mirror's direction open, so reflected lines are tried with a known
        // mirror and with an unknown one.
        if (seed % 2)
            GiveDirection(g, mirror);
        auto* reflection = Add<MirrorReflection>(g, mirror);
        auto* z = pt();
        auto* rotation = Add<CentredTransform>(g, z, false, turn(rng) * (seed % 3 == 0 ? -1 : 1));
        auto* translation = Translation(g, c(rng), c(rng));
        for (gtransform* t : std::initializer_list<gtransform*>{reflection, rotation, translation}) {
            gpoint* img[3];
            // The images are made in another order than their sources, so a wrong pairing by order
            // of creation would show up as a mismatch.
            for (int i : {2, 0, 1})
                img[i] = Image(g, t, src[i]);
            lines.push_back(through(img[0], img[1]));
            lines.push_back(through(img[2], img[1]));
            // The base line is mapped as a whole as well, so its image and the line through the
            // point images have to agree with each other.
            lines.push_back(static_cast<gline*>(base->MakeImageInEngine(g, *t, nullptr)));
            if (t == rotation)
                onCircle(z, {src[0], img[0]});
        }

        // Between 4 and 8 sides. With 3 sides corner 2 and corner -1 would be the same point, and
        // the corners would no longer be distinct.
        const int sides = 4 + static_cast<int>(seed % 5);
        auto* nz = pt();
        auto* n0 = pt();
        auto* ngon = Add<gngon>(g, nz, n0, sides);
        gpoint* corners[3];
        for (int i = 0; i < 3; ++i) {
            // Distinct corners: 1, 2 and -1 (that is, sides - 1).
            const int k = i == 2 ? -1 : i + 1;
            corners[i] = Add<gpoint>(g, ngon->CornerPosition(k));
            Add<gngon_point>(g, corners[i], ngon, k);
        }
        lines.push_back(through(corners[0], corners[1]));
        lines.push_back(through(n0, corners[2]));
        lines.push_back(through(nz, n0));

        // Apex, then two points at the same distance from it.
        auto* apex = pt();
        const s_vector leg(c(rng), c(rng));
        const double t = turn(rng);
        auto* e1 = Add<gpoint>(g, apex->as_point() + leg);
        // This is the same leg turned by t, so both points are equally far from the apex and the
        // congruence below holds for the numbers.
        auto* e2 = Add<gpoint>(g, apex->as_point() + s_vector(std::cos(t) * leg.x.value - std::sin(t) * leg.y.value,
                                                              std::sin(t) * leg.x.value + std::cos(t) * leg.y.value));
        Add<gcongruence3>(g, apex, e1, e2);
        lines.push_back(through(apex, e1));
        lines.push_back(through(e2, apex));
        lines.push_back(through(e1, e2));
        // Parallelogram p1 q1 q2 p2.
        auto* p1 = pt();
        auto* q1 = pt();
        auto* p2 = pt();
        // Adding P1Q1 to P2 closes the parallelogram, so both congruences of opposite sides are
        // true before the engine sees them.
        auto* q2 = Add<gpoint>(g, p2->as_point() + (q1->as_point() - p1->as_point()));
        Add<gcongruence4>(g, Add<gsegment>(g, p1, q1), Add<gsegment>(g, q2, p2));
        Add<gcongruence4>(g, Add<gsegment>(g, p1, p2), Add<gsegment>(g, q2, q1));
        lines.push_back(through(q2, p2));

        for (gline* l : lines)
            fixedCount += MeasureAgrees(g, base, l, "line " + std::to_string(&l - lines.data()), seed) ? 1 : 0;
        // Each seed measures 18 lines: 2 through the sources, 3 for each of the 3 transformations,
        // 3 for the n-gon, 3 for the triangle and 1 for the parallelogram. Over 40 seeds that is
        // 720.
        total += lines.size();
    }
    // A third of the lines are tied to the base line (240 of 720): the
    // check is not vacuous.
    EXPECT_GT(fixedCount * 4, total);
}
