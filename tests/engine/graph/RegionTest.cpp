// Region tests of points, lines, segments, vectors and circles: worked cases,
// and random shapes against a sampled reference.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "engine/graph/Vertices.h"
#include "numeric/s_region.h"

namespace {

// The corners may come in any order: the random test passes four unsorted draws and then reads
// xmin to xmax as ordered bounds, so the sorting is left to ConstructFromPoints.
s_region Box(double x0, double y0, double x1, double y1)
{
    return s_region::ConstructFromPoints(s_vector(x0, y0), s_vector(x1, y1));
}

// A segment (or vector) with its two end points kept alive alongside.
struct Segment {
    // Declared before seg, so that they are destroyed after it.
    RefHandle<gpoint> s, e;
    RefHandle<gsegment> seg;
    Segment(double x0, double y0, double x1, double y1, bool vector = false)
        : s(new gpoint(s_vector(x0, y0))), e(new gpoint(s_vector(x1, y1)))
    {
        // Both branches are wrapped in the base handle because a conditional expression needs one
        // common type.
        seg = vector ? RefHandle<gsegment>(new gvector(s.Get(), e.Get()))
                     : RefHandle<gsegment>(new gsegment(s.Get(), e.Get()));
    }
};

// The normal is the direction from the first point to the second turned left by 90 degrees, so the
// two points must differ. For (2, -5) and (2, 5) it is (-10, 0) and the constant is 20, which
// gives x = 2.
s_line LineThrough(double x0, double y0, double x1, double y1)
{
    s_line l(s_vector(y0 - y1, x1 - x0), SCReal(0.0));
    // Computed from the normal as the constructor left it, not from the arguments, so that the
    // equation is zero at the first point whatever scale the normal has.
    l.constant = SCReal(-(l.normal.x.value * x0 + l.normal.y.value * y0));
    return l;
}

TEST(RegionTest, WorkedCasesOfEachKind)
{
    const s_region r = Box(0, 0, 2, 1);
    enum Flags { Shown, NotDefined, Bit15Clear };
    // Returns the object's address so that the check can follow in the same expression; the
    // temporary handle passed in lives until that expression ends.
    auto apply = [](gobject& o, Flags f) {
        if (f == NotDefined)
            o.SetShapeFlag(ShapeFlag::defined, false);
        if (f == Bit15Clear)
            o.SetShapeFlag(ShapeFlag::bit15, false);
        return &o;
    };
    struct Case {
        const char* what;
        RefHandle<gobject> object;
        bool meets;
    };
    // Holds the end points of every segment made here until the test ends. When the vector grows
    // only handles move, so the objects already in the table stay where they are.
    std::vector<Segment> keep;
    auto seg = [&keep](double x0, double y0, double x1, double y1, bool vector = false) {
        keep.emplace_back(x0, y0, x1, y1, vector);
        return RefHandle<gobject>(keep.back().seg.Get());
    };
    auto pt = [](double x, double y) { return RefHandle<gobject>(new gpoint(s_vector(x, y))); };
    auto line = [](double x0, double y0, double x1, double y1) {
        return RefHandle<gobject>(new gline(LineThrough(x0, y0, x1, y1)));
    };
    auto circle = [](double x, double y, double radius) {
        return RefHandle<gobject>(new gbasic_circle(s_circle(s_vector(x, y), SCReal(radius))));
    };
    // The region is closed: a corner, an edge and a tangent point all count as meeting. The line
    // past a corner is x - y = 3, while x - y is at most 2 in the box. A circle counts as its
    // curve, not its disc: the box's corners lie about 1.12 from (1, 0.5), well within radius 10,
    // so nothing meets.
    const Case cases[] = {
        {"point inside", pt(1, 0.5), true},
        {"point on a corner", pt(2, 1), true},
        {"point right of the box", pt(3, 0.5), false},
        {"line across", line(-5, 0.5, 5, 0.5), true},
        {"line along an edge", line(2, -5, 2, 5), true},
        {"line above", line(-5, 2, 5, 2), false},
        {"line past a corner", line(3, 0, 2, -1), false},
        {"segment across a corner", seg(-1, -1, 3, 3), true},
        {"segment wholly inside", seg(0.5, 0.5, 1, 0.5), true},
        {"vector wholly inside", seg(0.5, 0.5, 1, 0.5, true), true},
        {"segment left of the box", seg(-1, 0.5, -0.5, 0.5), false},
        {"segment whose line crosses the box", seg(3, 3, 4, 4), false},
        {"small circle inside", circle(1, 0.5, 0.2), true},
        {"circle around the box", circle(1, 0.5, 10), false},
        {"circle through the box", circle(1, -0.5, 1), true},
        {"circle touching an edge", circle(3, 0.5, 1), true},
        {"circle above", circle(1, 3, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.object->IntersectsRegion(r), c.meets) << c.what;
    // Points, lines and segments meet nothing unless defined and shown
    // (bit 15); circles have no such precondition.
    for (Flags f : {NotDefined, Bit15Clear}) {
        // Each shape here met the box in the table above, so a changed answer can come only from
        // the cleared flag.
        EXPECT_FALSE(apply(*pt(1, 0.5), f)->IntersectsRegion(r));
        EXPECT_FALSE(apply(*line(-5, 0.5, 5, 0.5), f)->IntersectsRegion(r));
        EXPECT_FALSE(apply(*seg(0.5, 0.5, 1, 0.5), f)->IntersectsRegion(r));
        EXPECT_TRUE(apply(*circle(1, -0.5, 1), f)->IntersectsRegion(r));
    }
}

TEST(RegionTest, BoundingRegions)
{
    struct Case {
        const char* what;
        RefHandle<gobject> object;
        bool has;
        double xmin, ymin, xmax, ymax;
    };
    // The first segment runs towards smaller x and the vector towards smaller y, so copying start
    // and end in order would give the wrong bounds.
    Segment s(3, 1, -1, 2), v(0, 0, 1, -1, true);
    const Case cases[] = {
        {"circle", RefHandle<gobject>(new gbasic_circle(s_circle(s_vector(1, 2), SCReal(3.0)))), true, -2, -1, 4, 5},
        {"point", RefHandle<gobject>(new gpoint(s_vector(1.5, -2))), true, 1.5, -2, 1.5, -2},
        {"segment", RefHandle<gobject>(s.seg.Get()), true, -1, 1, 3, 2},
        {"vector", RefHandle<gobject>(v.seg.Get()), true, 0, -1, 1, 0},
        {"line", RefHandle<gobject>(new gline(LineThrough(0, 0, 1, 1))), false, 7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        // Filled with 7s, which no bounded case expects, to show that an object without bounds
        // leaves the region untouched.
        s_region r = Box(7, 7, 7, 7);
        EXPECT_EQ(c.object->GetBoundingRegion(r), c.has) << c.what;
        EXPECT_DOUBLE_EQ(r.xmin.value, c.xmin) << c.what;
        EXPECT_DOUBLE_EQ(r.ymin.value, c.ymin) << c.what;
        EXPECT_DOUBLE_EQ(r.xmax.value, c.xmax) << c.what;
        EXPECT_DOUBLE_EQ(r.ymax.value, c.ymax) << c.what;
    }
}

// Samples of a curve a step apart (arc length): a sample inside the region
// proves that the curve meets it; no sample within one step of the region
// proves that it does not. Cases between the two are skipped.
struct SampledAnswer {
    // A sample inside the region sets the first flag; a sample inside the grown region clears the
    // second.
    bool proven_meets = false;
    bool proven_misses = true;
};

// The callable maps 0 to 1 onto the curve and must run at constant speed, since the step is taken
// as length / kSamples.
template <class PointAt>
SampledAnswer Sample(const s_region& r, PointAt at, double length)
{
    constexpr int kSamples = 4000;
    const double step = length / kSamples;
    // Any point of the curve is within half a step of some sample, so a curve that meets the
    // region must leave a sample in the grown one. The other half absorbs rounding.
    const s_region grown = Box(r.xmin.value - step, r.ymin.value - step, r.xmax.value + step, r.ymax.value + step);
    SampledAnswer a;
    for (int i = 0; i <= kSamples; ++i) {
        const s_vector p = at(static_cast<double>(i) / kSamples);
        a.proven_meets = a.proven_meets || r.Contains(p);
        a.proven_misses = a.proven_misses && !grown.Contains(p);
    }
    return a;
}

TEST(RegionTest, RandomShapesAgreeWithSampling)
{
    constexpr unsigned kSeed = 29143;
    std::mt19937 rng(kSeed);
    std::uniform_real_distribution<double> u(-3.0, 3.0), radius(0.1, 3.0);
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const s_region r = Box(u(rng), u(rng), u(rng), u(rng));
        const double x0 = u(rng), y0 = u(rng), x1 = u(rng), y1 = u(rng), rr = radius(rng);
        Segment s(x0, y0, x1, y1);
        const double len = std::hypot(x1 - x0, y1 - y0);
        const gline line(LineThrough(x0, y0, x1, y1));
        const gbasic_circle circle(s_circle(s_vector(x0, y0), SCReal(rr)));
        // The line's samples: its part within 20 of the foot from the origin,
        // which covers every region drawn here.
        const s_point foot = line.PointAt(SCReal(0.0));
        // Taken as a unit vector: t from 0 to 1 then covers -20 to 20 along the line, matching the
        // length of 40 passed below, with samples 0.01 apart.
        const s_vector dir = line.DirectionVector();
        struct Shape {
            const gobject* object;
            SampledAnswer answer;
        } shapes[] = {
            {s.seg.Get(), Sample(r, [&](double t) { return s_vector(x0 + t * (x1 - x0), y0 + t * (y1 - y0)); }, len)},
            {&line, Sample(r, [&](double t) { return s_vector(foot + SCReal(40.0 * t - 20.0) * dir); }, 40.0)},
            {&circle, Sample(r,
                             [&](double t) {
                                 const double a = 2 * std::numbers::pi * t;
                                 return s_vector(x0 + rr * std::cos(a), y0 + rr * std::sin(a));
                             },
                             2 * std::numbers::pi * rr)},
        };
        for (const Shape& sh : shapes) {
            // Both flags cannot be true, since the grown region contains the region itself; equal
            // flags therefore mean that neither answer is proven.
            if (sh.answer.proven_meets == sh.answer.proven_misses)
                continue;  // too close to call (or a segment of length 0 near the box)
            ++checked;
            EXPECT_EQ(sh.object->IntersectsRegion(r), sh.answer.proven_meets)
                << "seed " << kSeed << " trial " << trial << " type " << sh.object->GetTypeId();
        }
    }
    // At most 900 checks are possible, three shapes in each of 300 trials; this keeps the test
    // from passing by skipping most of them.
    EXPECT_GT(checked, 600);
}

}  // namespace
