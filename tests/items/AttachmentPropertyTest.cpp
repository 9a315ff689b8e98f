// Property checks of the attachment behaviours on random figures at scales
// from 1e-2 to 1e4: a point stored and read back with the same flag is the
// same point; after random drags every item answers the engine's numeric
// values and every label keeps its offset in its parent's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "ItemFigure.h"
#include "TestSeed.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Vertices.h"
#include "items/vxTwoPointAttachment.h"

namespace {

// One engine feeds all the draws of a test, so the seed and the order of the calls together fix
// the figures. An added, removed or moved draw changes everything drawn after it, even with the
// same seed.
struct Random {
    explicit Random(unsigned seed) : rng(seed) {}
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }
    // The point lies within 10 scales of centre on each axis: with scale 0.01 and centre (5, 5), x
    // runs from 4.9 to 5.1.
    s_point Point(double scale, const s_vector& centre)
    {
        return s_point(centre + s_vector(Uniform(-10, 10) * scale, Uniform(-10, 10) * scale));
    }
    std::mt19937 rng;
};

// The line through p with the direction at angle t, as a x + b y + c = 0.
std::shared_ptr<vxLineInfinite> LineThrough(ItemFigure& fig, const s_point& p, double t)
{
    // (a, b) is the unit normal of the direction (cos t, sin t), and the constant term makes p
    // satisfy the equation. For t = 0 and p = (2, 3) this gives 0 x + 1 y - 3 = 0, the horizontal
    // line through p.
    const double a = -std::sin(t), b = std::cos(t);
    return fig.Line(a, b, -(a * p.x.value + b * p.y.value));
}

// Each trial builds one figure with the parents for every case. Each case then gets a fresh item
// and behaviour, stores a random point and reads it back without moving the figure in between.
TEST(AttachmentProperty, APointStoredIsThePointRead)
{
    const unsigned seed = TestSeed(6113u);
    std::printf("AttachmentProperty.APointStoredIsThePointRead seed %u\n", seed);
    Random r(seed);
    for (int trial = 0; trial < 60; ++trial) {
        // The exponent is drawn evenly, not the scale, so each power of ten between 0.01 and 10000
        // gets an equal share of the trials. An even draw of the scale itself would hardly give a
        // small figure.
        const double scale = std::pow(10.0, r.Uniform(-2, 4));
        // The centre may lie 1000 scales from the origin on each axis while the figure's points
        // spread over about 20. Coordinates are then large against their differences, which is
        // where rounding in the frames would show.
        const s_vector centre(r.Uniform(-1e3, 1e3) * scale, r.Uniform(-1e3, 1e3) * scale);
        ItemFigure fig;
        const s_point pa = r.Point(scale, centre), pb = r.Point(scale, centre), pc = r.Point(scale, centre),
                      pd = r.Point(scale, centre);
        const auto a = fig.Point(pa.x.value, pa.y.value);
        const auto b = fig.Point(pb.x.value, pb.y.value), c = fig.Point(pc.x.value, pc.y.value);
        const auto d = fig.Point(pd.x.value, pd.y.value);
        // Half a turn is enough, as a line has the same equation up to sign after a turn by pi.
        const auto line1 = LineThrough(fig, r.Point(scale, centre), r.Uniform(0, M_PI));
        const auto line2 = LineThrough(fig, r.Point(scale, centre), r.Uniform(0, M_PI));
        const auto circle = fig.Circle(a, b);
        // These three points are placed by rule, not drawn, so the conic keeps its shape from
        // trial to trial and only its place and scale change. f2 stands one scale higher than f1,
        // which keeps the line between them off the horizontal.
        const auto f1 = fig.Point(centre.x.value - 3 * scale, centre.y.value);
        const auto f2 = fig.Point(centre.x.value + 3 * scale, centre.y.value + scale);
        const auto on = fig.Point(centre.x.value, centre.y.value + 4 * scale);
        const auto ellipse = fig.Conic(f1, f2, on, 0);
        // A null parent1 means a behaviour with a single parent. make builds a new behaviour for
        // each use, so no stored parameters pass from one case to the next.
        struct Case {
            std::string name;
            vxItemShared parent0, parent1;
            std::function<vxAttachedItemBehaviorShared()> make;
        };
        // vxPointLineAttachment appears twice because it has to work with the point and the line
        // in either order.
        const std::vector<Case> cases = {
            {"two-point", a, b, [] { return std::make_shared<vxTwoPointAttachment>(); }},
            {"point-line", c, line1, [] { return std::make_shared<vxPointLineAttachment>(); }},
            {"line-point", line2, d, [] { return std::make_shared<vxPointLineAttachment>(); }},
            {"line-line", line1, line2, [] { return std::make_shared<vxLineLineAttachment>(); }},
            {"three-point circle", circle, nullptr, [] { return std::make_shared<vxThreePointAttachment>(); }},
            {"three-point ellipse", ellipse, nullptr, [] { return std::make_shared<vxThreePointAttachment>(); }},
            {"centre-radius", circle, nullptr, [] { return std::make_shared<vxCircleCenterRadiusAttachment>(); }},
            {"point", c, nullptr, [] { return std::make_shared<vxPointAttachment>(); }},
            {"point body", d, nullptr, [] { return std::make_shared<vxPointBodyAttachment>(); }},
            {"curve circle", circle, nullptr, [] { return std::make_shared<vxCurveAttachment>(); }},
            {"curve line", line1, nullptr, [] { return std::make_shared<vxCurveAttachment>(); }},
            {"curve ellipse", ellipse, nullptr, [] { return std::make_shared<vxCurveAttachment>(); }},
        };
        for (const Case& k : cases) {
            TestAttachedItem item;
            // Parent 0 goes in first: setting index 0 cuts the list to one entry, so the other
            // order would lose parent 1.
            item.SetParent(k.parent0, 0);
            if (k.parent1)
                item.SetParent(k.parent1, 1);
            item.SetBehavior(k.make());
            // Mode and size are fixed before the point is stored. Both enter the conversion
            // between point and parameters, and changing either between the store and the read
            // would move the point.
            item.SetPlacementMode(r.rng() % 2 == 0 ? 0 : 1, false);
            item.size = s_vector(r.Uniform(0, 3) * scale, r.Uniform(0, 3) * scale);
            // The same flag goes to the store and the read. In edge-relative mode a different flag
            // would shift the result by half the label's extent.
            const bool ignore = r.rng() % 2 == 0;
            const s_point p = r.Point(scale, centre);
            item.SetAttachmentPoint(p, ignore);
            s_point back;
            item.GetAttachmentPoint(back, ignore);
            // The tolerance grows with the distance from the origin, since rounding does. For p =
            // (300, 400) and scale 1 it is 1e-9 * 500 = 5e-7; near the origin the floor of 10
            // scales gives 1e-8.
            const double tolerance = 1e-9 * std::max(std::hypot(p.x.value, p.y.value), 10 * scale);
            EXPECT_TRUE(Near(back, p, tolerance))
                << k.name << " trial " << trial << " scale " << scale << ": " << Text(p) << " read " << Text(back);
        }
    }
}

// The frame of two points read from the engine alone.
void ExpectedTwoPoint(const SCGObject& a, const SCGObject& b, const vxTwoPointAttachment& k, s_point& out)
{
    // The point is the midpoint, plus along times the unit vector u from p to q, plus x times u
    // turned a quarter left. For (0, 0) and (4, 0) with side 1, across 1 and along 0 it is (2, 1).
    // The two points must differ, and the label's size is left out, so it matches centre-relative
    // placement alone.
    const s_point p = a->as_point(), q = b->as_point();
    const double dx = q.x.value - p.x.value, dy = q.y.value - p.y.value, n = std::hypot(dx, dy);
    const double ux = dx / n, uy = dy / n, x = k.side == 1 ? k.across.value : -k.across.value;
    out = s_point((p.x.value + q.x.value) / 2 + k.along.value * ux - x * uy,
                  (p.y.value + q.y.value) / 2 + k.along.value * uy + x * ux);
}

// The figure is built once per trial and its eight drags add up. After each drag every item is
// checked again, so one that missed an update is caught even if it was not the one dragged.
TEST(AttachmentProperty, ItemsFollowRandomDrags)
{
    const unsigned seed = TestSeed(7331u);
    std::printf("AttachmentProperty.ItemsFollowRandomDrags seed %u\n", seed);
    Random r(seed);
    for (int trial = 0; trial < 12; ++trial) {
        const double scale = std::pow(10.0, r.Uniform(-2, 4));
        const s_vector centre(r.Uniform(-100, 100) * scale, r.Uniform(-100, 100) * scale);
        ItemFigure fig;
        std::vector<std::shared_ptr<vxPoint>> points;
        std::vector<std::shared_ptr<vxLabel>> labels;
        std::vector<s_vector> offsets;
        for (int i = 0; i < 6; ++i) {
            const s_point p = r.Point(scale, centre);
            points.push_back(fig.Point(p.x.value, p.y.value));
            // The offsets are also kept here, apart from the labels, so the later check does not
            // rely on what a label has stored.
            offsets.emplace_back(r.Uniform(-1, 1) * scale, r.Uniform(-1, 1) * scale);
            labels.push_back(fig.Label(points.back(), offsets.back()));
        }
        // The items share points on purpose: point 1 ends both segments, and point 4 belongs to
        // the vector and the circle. One drag then has to reach several items.
        const auto s01 = fig.Segment(points[0], points[1]), s12 = fig.Segment(points[1], points[2]);
        const auto v34 = fig.Vector(points[3], points[4]);
        const auto circle = fig.Circle(points[4], points[5]);
        auto distance = std::make_shared<TestAttachedItem>();
        distance->SetParent(points[0], 0);
        distance->SetParent(points[2], 1);
        auto frame = std::make_shared<vxTwoPointAttachment>();
        // frame is kept so that the expected point can be worked out from the parameters the item
        // really holds.
        distance->SetBehavior(frame);
        // Mode 0 leaves out the label's size, as ExpectedTwoPoint does.
        distance->SetPlacementMode(0, false);
        distance->SetAttachmentPoint(r.Point(scale, centre), false);
        for (int drag = 0; drag < 8; ++drag) {
            const auto& moved = points[r.rng() % points.size()];
            fig.Drag(moved, r.Uniform(-5, 5) * scale, r.Uniform(-5, 5) * scale);
            // Points start within 10 scales of the centre on each axis and eight drags add at most
            // 40, so they end within 50 on each axis, about 71 in all. The 100 scales cover that.
            const double tolerance = 1e-9 * (std::hypot(centre.x.value, centre.y.value) + 100 * scale);
            SCOPED_TRACE("trial " + std::to_string(trial) + " drag " + std::to_string(drag));
            for (std::size_t i = 0; i < points.size(); ++i) {
                const s_point engine = points[i]->GetEngineObject()->as_point();
                // With tolerance 0 the item must hand on the engine's own numbers, not a
                // recomputed value close to them.
                EXPECT_TRUE(Near(points[i]->GetPosition(), engine, 0.0));
                s_point label;
                labels[i]->GetAttachmentPoint(label, false);
                EXPECT_TRUE(Near(label, s_point(engine + offsets[i]), tolerance)) << Text(label);
            }
            // The vector is checked as a segment too; the casts give the list a single element
            // type.
            for (const auto& segment : {std::static_pointer_cast<vxLineSegment>(s01),
                                        std::static_pointer_cast<vxLineSegment>(s12),
                                        std::static_pointer_cast<vxLineSegment>(v34)}) {
                const auto* g = static_cast<const gsegment*>(segment->GetEngineObject().Get());
                s_point p1, p2, position;
                // The checks below read p1 and p2, so a failure here ends the test instead of
                // comparing unset points.
                ASSERT_TRUE(segment->GetPoint1Position(p1) && segment->GetPoint2Position(p2));
                EXPECT_TRUE(Near(p1, g->start->as_point(), 0.0) && Near(p2, g->end->as_point(), 0.0));
                const s_line line = segment->GetNumericLine();
                EXPECT_NEAR(LineEquationValue(p1, line).value, 0.0, tolerance);
                EXPECT_NEAR(LineEquationValue(p2, line).value, 0.0, tolerance);
                ASSERT_TRUE(segment->GetPosition(position));
                EXPECT_TRUE(Near(position, MidpointOfPoints(p1, p2), tolerance));
            }
            s_vector c, axis1, axis2;
            ASSERT_TRUE(circle->GetCurveFrame(c, axis1, axis2));
            const double radius =
                fig.f.MeasureDistanceValue(points[4]->GetEngineObject(), points[5]->GetEngineObject()).value;
            EXPECT_TRUE(Near(c, points[4]->GetEngineObject()->as_point(), 0.0));
            // The first axis lies along x and the second along y, each as long as the radius, so
            // one component of each is compared.
            EXPECT_NEAR(axis1.x.value, radius, tolerance);
            EXPECT_NEAR(axis2.y.value, radius, tolerance);
            s_point expected, read;
            // A drag of point 0 or 2 turns and shifts the frame, while along and across stay
            // lengths within it.
            ExpectedTwoPoint(points[0]->GetEngineObject(), points[2]->GetEngineObject(), *frame, expected);
            distance->GetAttachmentPoint(read, false);
            EXPECT_TRUE(Near(read, expected, tolerance)) << Text(read) << " " << Text(expected);
        }
    }
}

} // namespace
