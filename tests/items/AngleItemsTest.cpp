// The angle behaviours (geometry, clearance of the label, quadrants) and the
// angle items (quadrant changes by label drags, lookups, real values, the
// remembered annotation style, the angle bisector), on the real engine;
// with property checks of the placement and of the quadrant chosen by a drag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "TestSeed.h"
#include "ValueItemTestSupport.h"

namespace {

// Lines through (x, y) with directions (dx, dy): a x + b y + c = 0 with
// (b, -a) = (dx, dy).
std::shared_ptr<vxLineInfinite> LineThrough(ItemFigure& fig, double x, double y, double dx, double dy)
{
    // Example: through (1, 1) along (1, 2) this gives -2x + y + 1 = 0, which (1, 1) satisfies and
    // whose (b, -a) is (1, 2) again.
    return fig.Line(-dy, dx, dy * x - dx * y);
}

// In radians from -pi to pi. Differences of two directions can therefore be off by a whole turn
// and are wrapped by the callers that compare sectors.
double Direction(const s_vector& v) { return std::atan2(v.y.value, v.x.value); }

// Two lines crossing at (1, 1), along (1, 0) and (0, 1).
struct Cross {
    // The first line is always the horizontal one; dx2 and dy2 set the direction of the second.
    // Tests that must tell adjacent angles apart pass a slanted one such as (1, 2), since at a
    // right angle all four are equal.
    explicit Cross(ItemFigure& fig, double dx2 = 0.0, double dy2 = 1.0)
        : h(LineThrough(fig, 1, 1, 1, 0)), v(LineThrough(fig, 1, 1, dx2, dy2))
    {
    }
    std::shared_ptr<vxLineInfinite> h, v;
};

// An attached item between two lines, placed by a line-line angle behaviour.
struct AngleLabel {
    AngleLabel(const vxItemShared& first, const vxItemShared& second,
               const ktAngleQuadrant& quadrant = ktAngleQuadrant(true, true))
        : behavior(std::make_shared<vxLineLineAngleAttachment>(quadrant))
    {
        // The slots give the order of the lines: slot 0 belongs to the quadrant's first flag, slot
        // 1 to its second.
        item.SetParent(first, 0);
        item.SetParent(second, 1);
        item.SetBehavior(behavior);
    }
    TestAttachedItem item;
    // The same object the item holds, so a test that sets a field here changes the placement of
    // the item directly.
    std::shared_ptr<vxLineLineAngleAttachment> behavior;
};

// The label of the angle between the lines crossing at (1, 1) along (1, 0)
// and (0, 1).
class AngleAttachment : public ::testing::Test {
protected:
    // The order of these members matters: the lines are made in the figure, the label on the
    // lines, and the references below refer into the label.
    ItemFigure fig;
    Cross c{fig};
    AngleLabel label{c.h, c.v};
    TestAttachedItem& item = label.item;
    std::shared_ptr<vxLineLineAngleAttachment> behavior = label.behavior;
};

// Takes one label through the plain angle, the reflex angle, nearly opposite rays and parallel
// lines, by changing the behaviour's fields and the item's parents in place.
TEST_F(AngleAttachment, LabelOnTheBisectorBeyondTheClearance)
{
    item.SetPlacementMode(vxAttachedItem::kCentreRelative, false);
    vxAngleGeometry g;
    ASSERT_TRUE(behavior->GetAngleGeometry(item, g));
    EXPECT_NEAR(g.bisector.value, M_PI / 4, 1e-12);
    EXPECT_TRUE(Near(g.firstRay, s_vector(1.0, 0.0)) && Near(g.secondRay, s_vector(0.0, 1.0)));
    behavior->distance = SCReal(2.0);
    s_point p;
    item.GetAttachmentPoint(p, false);
    // The point lies 0.0001 further out than the distance set. On the 45 degree bisector that puts
    // the label at about (2.4143, 2.4143).
    const double rho = 2.0 + 0.0001;
    EXPECT_TRUE(Near(p, s_vector(1 + rho * std::cos(M_PI / 4), 1 + rho * std::sin(M_PI / 4)))) << Text(p);
    // The reflex angle puts the label on the other side; offset and
    // distance stay.
    behavior->notReflex = false;
    // Mirrored through the vertex: the label moves from about (2.4143, 2.4143) to (-0.4143,
    // -0.4143).
    item.GetAttachmentPoint(p, false);
    EXPECT_TRUE(Near(p, s_vector(1 - rho * std::cos(M_PI / 4), 1 - rho * std::sin(M_PI / 4)), 1e-12)) << Text(p);
    EXPECT_EQ(behavior->distance.value, 2.0);
    EXPECT_EQ(behavior->angleOffset.value, 0.0);
    // Nearly opposite rays: the bisector still points across.
    ItemFigure fig2;
    // The unit rays (1, 0) and almost (-1, 0.001) nearly cancel, so their sum is very short. The
    // angle is pi - 0.001 and its half pi/2 - 0.0005, which the tolerance of 1e-3 admits.
    Cross flat(fig2, -1.0, 0.001);
    item.SetParent(flat.h, 0);
    item.SetParent(flat.v, 1);
    behavior->notReflex = true;
    ASSERT_TRUE(behavior->GetAngleGeometry(item, g));
    EXPECT_NEAR(g.bisector.value, M_PI / 2, 1e-3);
    // Parallel lines give no geometry and the origin.
    item.SetParent(c.h, 1);
    // Both slots now hold a line along (1, 0), so there is no single vertex to measure from.
    EXPECT_FALSE(behavior->GetAngleGeometry(item, g));
    item.GetAttachmentPoint(p, false);
    EXPECT_TRUE(Near(p, s_vector(0.0, 0.0)));
}

TEST_F(AngleAttachment, ClearanceKeepsTheLabelBoxAndArcOffTheVertex)
{
    item.size = s_vector(2.0, 1.0);
    // The box is 2 by 1, so it reaches 1 sideways, 0.5 up and down, and hypot(1, 0.5), about
    // 1.118, towards its corner. The arc radius is added on top: 0.5 + 0.5 gives 1.0 straight up.
    const double corner = std::atan2(0.5, 1.0), half = std::hypot(1.0, 0.5);
    struct Case {
        double theta, arc, clearance;
    } cases[] = {{0.0, 0.0, 1.0},           {M_PI / 2, 0.0, 0.5},       {M_PI, 0.0, 1.0},
                 {-M_PI / 2, 0.0, 0.5},     {0.0, 0.5, 1.5},            {M_PI / 2, 0.5, 1.0},
                 {corner, 0.5, half + 0.5}, {corner, 0.0, half}};
    for (const Case& t : cases) {
        // The offset counts from the bisector, which is at pi/4 here. To put the label straight
        // up, theta = pi/2, the offset has to be pi/4.
        behavior->angleOffset = SCReal(t.theta - M_PI / 4);
        // At distance 0 the label sits exactly at its clearance, so its distance from the vertex
        // can be read off as the clearance itself.
        behavior->distance = SCReal(0.0);
        behavior->arcRadius = SCReal(t.arc);
        s_point p;
        item.GetAttachmentPoint(p, false);
        EXPECT_NEAR(std::hypot(p.x.value - 1, p.y.value - 1), t.clearance, 1e-12) << t.theta << " " << t.arc;
        // Placing the label there again gives distance 0.
        item.SetAttachmentPoint(p, false);
        EXPECT_NEAR(behavior->distance.value, 0.0, 1e-12);
    }
}

// The third argument of SetQuadrant decides what stays: with true the label keeps its place and
// the offset is adapted, with false the offset of 0.1 stays and the label follows the new
// bisector.
TEST(AngleAttachmentQuadrant, ChangesKeepTheLabelDirectionOnlyWhenAsked)
{
    ItemFigure fig;
    Cross c(fig, 1.0, 2.0);
    AngleLabel label(c.h, c.v);
    TestAttachedItem& item = label.item;
    const auto behavior = label.behavior;
    vxAngleGeometry g;
    // Worked out once, for the quadrant (true, true). It stays valid in the loop because the
    // quadrant is set back to that value before both calls of SetQuadrant.
    ASSERT_TRUE(behavior->GetAngleGeometry(item, g));
    const ktAngleQuadrant quadrants[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const ktAngleQuadrant& q : quadrants) {
        behavior->quadrant = ktAngleQuadrant(true, true);
        behavior->angleOffset = SCReal(0.1);
        behavior->distance = SCReal(1.0);
        s_point before, after;
        item.GetAttachmentPoint(before, true);
        behavior->SetQuadrant(g, q, true);
        EXPECT_EQ(behavior->quadrant, q);
        item.GetAttachmentPoint(after, true);
        EXPECT_TRUE(Near(before, after, 1e-9)) << Text(before) << " " << Text(after);
        behavior->quadrant = ktAngleQuadrant(true, true);
        behavior->angleOffset = SCReal(0.1);
        behavior->SetQuadrant(g, q, false);
        EXPECT_EQ(behavior->quadrant, q);
        EXPECT_EQ(behavior->angleOffset.value, 0.1);
    }
}

// The direction of the label is measured from the segment's own position, which moves with the
// drag and has to be read again after it.
TEST(LineAngleAttachment, DirectionLabelsKeepTheirSideAsTheLineSwingsAndScale)
{
    ItemFigure fig;
    auto a = fig.Point(0, 0), b = fig.Point(1, 1);
    auto segment = fig.Segment(a, b);
    TestAttachedItem item;
    item.SetParent(segment, 0);
    auto behavior = std::make_shared<vxLineAngleAttachment>(1);
    item.SetBehavior(behavior);
    item.SetPlacementMode(vxAttachedItem::kCentreRelative, false);
    const double phi = 0.3;
    behavior->angleOffset = SCReal(phi);
    behavior->distance = SCReal(1.0);
    s_point vertex;
    ASSERT_TRUE(segment->GetPosition(vertex));
    s_point p;
    item.GetAttachmentPoint(p, false);
    EXPECT_NEAR(Direction(p - vertex), phi, 1e-12);
    ASSERT_TRUE(fig.Drag(b, -2.0, 0.0));  // direction (-1, 1)
    ASSERT_TRUE(segment->GetPosition(vertex));
    item.GetAttachmentPoint(p, false);
    // The segment swings from 45 to 135 degrees. The label at 0.3 from the right-hand horizontal
    // ends at 0.3 from the left-hand one, and so stays between the line and the horizontal.
    EXPECT_NEAR(Direction(p - vertex), M_PI - phi, 1e-12);
    // Set to something other than 0 first, as a zero offset would look the same whether it was
    // scaled or not.
    behavior->offsetAlongLine = SCReal(1.0);
    behavior->Scale(SCReal(2.0));
    EXPECT_EQ(behavior->distance.value, 2.0);
    EXPECT_EQ(behavior->offsetAlongLine.value, 2.0);
}

// A negative distance means the label is on the far side of the vertex. It is allowed between
// MoveBy and EndMove and becomes 0 after the move has ended.
TEST_F(AngleAttachment, ADragMayCrossTheVertexAndIsClampedAtItsEnd)
{
    item.SetPlacementMode(vxAttachedItem::kCentreRelative, false);
    behavior->distance = SCReal(1.0);
    behavior->MoveBy(item, s_vector(-2.0, -2.0));
    behavior->distance = SCReal(-0.5);
    s_point p;
    item.GetAttachmentPoint(p, false);
    EXPECT_EQ(behavior->distance.value, -0.5) << "not clamped during the drag";
    behavior->EndMove(item);
    // The distance is read after EndMove and another placement; the test does not settle which of
    // the two does the clamping.
    item.GetAttachmentPoint(p, false);
    EXPECT_EQ(behavior->distance.value, 0.0);
}

// ---- angle items ----

struct AngleFigure : ValueFigure {
    // Passing *this to the member is fine here: the base that makes the lines is complete before
    // the member is built.
    AngleFigure() : c(*this, 1.0, 2.0) {}
    Cross c;
};

// A drag goes through three stages: MoveFromTo turns the label, OnAttachmentEvent turns its place
// into a pending quadrant, and ApplyPendingQuadrant takes that over. The value must be computed
// again afterwards.
TEST(AngleItems, DraggingTheLabelAcrossALineMovesTheMeasurementToTheAdjacentAngle)
{
    AngleFigure fig;
    auto m = fig.Measure<vxAngleMeasure>(ktAngleQuadrant(true, true), fig.c.h, fig.c.v, 0);
    ASSERT_TRUE(m->UpdateSymbolicAngle(fig.f));
    // Between the directions (1, 0) and (1, 2) the angle is atan2(2, 1), about 1.107 or 63.4
    // degrees.
    const double narrow = ExactNumber(fig.WaitForResult(*m).GetLatestValue());
    EXPECT_NEAR(narrow, std::atan2(2.0, 1.0), 1e-12);
    s_point label;
    m->GetAttachmentPoint(label, true);
    const s_point vertex(1.0, 1.0);
    // Inside the same sector: no new quadrant.
    m->SetLabelSelected(true);
    // Direction atan2(0.5, 1), about 26.6 degrees, and so inside the sector from 0 to 63.4.
    const s_point inside(vertex + s_vector(1.0, 0.5));
    m->MoveFromTo(label, inside, 1);
    m->OnAttachmentEvent(1);
    ktAngleQuadrant pending;
    EXPECT_FALSE(m->GetPendingQuadrant(pending));
    // Across the horizontal line, just below it.
    m->SetLabelSelected(true);
    // About 5.7 degrees below the horizontal line: a small step over the line is enough to change
    // the sector.
    m->MoveFromTo(label, s_point(vertex + s_vector(1.0, -0.1)), 1);
    // During the drag the label carries a rotation. The event puts it back to zero and ends the
    // selection, so the label has to be selected again before another drag.
    EXPECT_NE(m->GetLabelRotation().value, 0.0);
    m->OnAttachmentEvent(1);
    EXPECT_EQ(m->GetLabelRotation().value, 0.0);
    EXPECT_FALSE(m->IsLabelSelected());
    ASSERT_TRUE(m->GetPendingQuadrant(pending));
    EXPECT_EQ(m->GetQuadrant(), ktAngleQuadrant(true, true)) << "applied only at the drag's end";
    m->ApplyPendingQuadrant(true);
    EXPECT_FALSE(m->GetPendingQuadrant(pending));
    EXPECT_EQ(m->GetQuadrant(), pending);
    // The exact value still belongs to the old quadrant; it changes from 63.4 to 116.6 degrees
    // once it has been computed again.
    EXPECT_TRUE(m->NeedsRecompute());
    ASSERT_TRUE(m->UpdateSymbolicAngle(fig.f));
    const double wide = ExactNumber(fig.WaitForResult(*m).GetLatestValue());
    EXPECT_NEAR(wide, M_PI - narrow, 1e-12);
    EXPECT_NEAR(m->GetRealValue().value, wide, 1e-12);
    // The label's new sector holds the point it was dropped at.
    vxAngleSides sides;
    ASSERT_TRUE(m->GetAngleSides(sides, 0));
    const double start = Direction(sides.first);
    // Both directions are counted from the first arm into a whole turn, so the comparison holds
    // across the jump of atan2 at pi. The label is 110.9 degrees from the first arm, the second
    // arm 116.6.
    EXPECT_LE(IntoWholeTurn(Direction(s_vector(1.0, -0.1)) - start), IntoWholeTurn(Direction(sides.second) - start));
}

// The dragged measurement proposes the quadrant under its label without regard to others. Whoever
// ends the drag must ask the other angles between the same lines and refuse a quadrant already
// taken.
TEST(AngleItems, TwoAnglesBetweenTheSameLinesNeverShareAQuadrant)
{
    AngleFigure fig;
    auto first = fig.Measure<vxAngleMeasure>(ktAngleQuadrant(true, true), fig.c.h, fig.c.v, 1);
    auto second = fig.Measure<vxAngleMeasure>(ktAngleQuadrant(false, true), fig.c.h, fig.c.v, 1);
    s_point label;
    second->GetAttachmentPoint(label, true);
    const s_point vertex(1.0, 1.0);
    // The second label is dragged into the first's sector.
    second->SetLabelSelected(true);
    second->MoveFromTo(label, s_point(vertex + s_vector(1.0, 0.5)), 1);
    second->OnAttachmentEvent(1);
    ktAngleQuadrant pending;
    ASSERT_TRUE(second->GetPendingQuadrant(pending));
    EXPECT_EQ(pending, first->GetQuadrant());
    // As the document's end of a drag applies it.
    const SCGObject a = fig.c.h->GetEngineObject(), b = fig.c.v->GetEngineObject();
    // The first measurement has this quadrant, so false is passed: the pending quadrant is dropped
    // and the second keeps its old one.
    second->ApplyPendingQuadrant(!first->HasQuadrantBetween(pending, a, b));
    EXPECT_EQ(second->GetQuadrant(), ktAngleQuadrant(false, true));
    EXPECT_FALSE(second->GetPendingQuadrant(pending));
}

TEST(AngleItems, QuadrantLookupsFollowTheOrderOfTheLines)
{
    AngleFigure fig;
    // This line also runs through (1, 1), where the other two cross. A lookup with it must fail
    // all the same, because the angle was not made between these two lines.
    auto third = LineThrough(fig, 0, 0, 1, 1);
    const SCGObject a = fig.c.h->GetEngineObject(), b = fig.c.v->GetEngineObject(), c = third->GetEngineObject();
    const ktAngleQuadrant quadrants[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const ktAngleQuadrant& q : quadrants) {
        vxAngleAnnotation angle(q, fig.c.h, fig.c.v, MUIObjectHandle());
        const ktAngleQuadrant ab = angle.GetQuadrantFor(a, b), ba = angle.GetQuadrantFor(b, a);
        EXPECT_EQ(ab, q);
        // With the lines swapped the flags swap too: (true, false) is reported as (false, true).
        // The two mixed quadrants are the ones that would expose a forgotten swap.
        EXPECT_EQ(ba, ktAngleQuadrant(q.second, q.first));
        EXPECT_TRUE(angle.HasQuadrantBetween(q, a, b));
        EXPECT_TRUE(angle.HasQuadrantBetween(ba, b, a));
        EXPECT_FALSE(angle.HasQuadrantBetween(ktAngleQuadrant(!q.first, q.second), a, b));
        EXPECT_FALSE(angle.HasQuadrantBetween(q, a, c));
        EXPECT_TRUE(angle.LinesIntersect());
    }
}

TEST(AngleItems, RealModeAnglesLieInAWholeTurnAndAreMarkedAsAngles)
{
    // The seed is printed so that a failing run can be repeated with the same lines.
    const unsigned seed = TestSeed(6201u);
    std::printf("real angles seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> turn(0.0, 2 * M_PI);
    ValueFigure fig;
    for (int i = 0; i < 40; ++i) {
        const double t1 = turn(rng), t2 = turn(rng);
        auto l1 = LineThrough(fig, 0.3, -0.2, std::cos(t1), std::sin(t1));
        auto l2 = LineThrough(fig, 0.3, -0.2, std::cos(t2), std::sin(t2));
        for (bool reflex : {false, true}) {
            // The remainders run through all four quadrants within the first four rounds: (true,
            // true), (false, false), (true, false), (false, true).
            auto m = fig.Measure<vxAngleMeasure>(ktAngleQuadrant(i % 2 == 0, i % 3 == 0), l1, l2, 1);
            m->SetNotReflex(!reflex);
            const double x = m->GetRealValue().value;
            // The range is half open: 0 is allowed, 2 pi is not.
            EXPECT_TRUE(x >= 0.0 && x < 2 * M_PI) << x;
            vxResult r;
            m->GetResult(r);
            EXPECT_TRUE(r.GetLatestValue().GetIsAngle());
        }
    }
}

TEST(AngleItems, NewAnnotationsTakeTheStyleLastGivenToOne)
{
    // The remembered style outlives the annotations and is shared between tests. It is reset here
    // for known defaults and again at the end, so that later tests don't inherit three tics.
    vxAngleAnnotation::ResetRememberedStyleForTesting();
    ValueFigure fig;
    Cross c(fig);
    const int kind = 25;
    vxAngleAnnotation first(ktAngleQuadrant(true, true), c.h, c.v, MUIObjectHandle());
    EXPECT_EQ(first.GetDisplayProperties().GetTicCount(kind), 1);
    EXPECT_EQ(first.GetDisplayProperties().GetAngleCongruenceStyle(kind), 0);
    EXPECT_TRUE(first.GetDisplayProperties().GetShowArrowheads(kind));
    vxDisplayProperties style;
    // All three values differ from the defaults checked above, so each of them shows that the
    // second annotation took it over.
    style.SetTicCount(3);
    style.SetAngleCongruenceStyle(2);
    style.SetShowArrowheads(false);
    // Giving a style to one annotation is what fills the memory; the second must be created after
    // this line to get it.
    first.PrepareStyle(style);
    vxAngleAnnotation second(ktAngleQuadrant(true, true), c.h, c.v, MUIObjectHandle());
    EXPECT_EQ(second.GetDisplayProperties().GetTicCount(kind), 3);
    EXPECT_EQ(second.GetDisplayProperties().GetAngleCongruenceStyle(kind), 2);
    EXPECT_FALSE(second.GetDisplayProperties().GetShowArrowheads(kind));
    std::uint64_t added = 0, kept = 0;
    second.GetDisplayPropertyMasks(added, kept);
    EXPECT_TRUE((added & vxPropertyBit(vxDisplayProperties::kTicCountBit)) != 0);
    EXPECT_TRUE((added & vxPropertyBit(vxDisplayProperties::kAngleCongruenceStyleBit)) != 0);
    vxAngleAnnotation::ResetRememberedStyleForTesting();
}

// The constraint is built from the engine's object and a lookup alone, so the quadrant it reports
// has to be derived from what the engine stored.
TEST(AngleItems, ABisectorHasItsQuadrantAndTheVerticallyOppositeOne)
{
    ValueFigure fig;
    Cross c(fig, 1.0, 2.0);
    auto bisector = LineThrough(fig, 1, 1, 1, 1);
    const SCGObject a = c.h->GetEngineObject(), b = c.v->GetEngineObject();
    const ktAngleQuadrant own(true, false);
    int s1 = 0, s2 = 0;
    // Turns the quadrant into the pair of signs by which the engine tells the sectors of the two
    // lines apart.
    own.GetDirectionSigns(c.h->GetNumericLine(), c.v->GetNumericLine(), s1, s2);
    const SCGObject object = fig.f.AddAngleBisector(a, b, bisector->GetEngineObject(), s1, s2);
    ASSERT_TRUE(object.Get() != nullptr);
    // Finds the item that belongs to an engine object by comparing pointers, and gives an empty
    // reference when there is none.
    struct TableLookup : vxItem::ItemLookup {
        vxItemWeak Lookup(SCGObject o) override
        {
            for (const vxItemShared& i : items)
                if (i->GetEngineObject().Get() == o.Get())
                    return i;
            return vxItemWeak();
        }
        std::vector<vxItemShared> items;
    };
    auto lookup = std::make_shared<TableLookup>();
    lookup->items = {c.h, c.v, bisector};
    vxAngleBisectorConstraint constraint(object, lookup);
    EXPECT_EQ(constraint.GetQuadrant(), own);
    const ktAngleQuadrant quadrants[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const ktAngleQuadrant& q : quadrants) {
        // A bisector runs on through the vertex, so it also halves the opposite sector, where both
        // flags are turned over. Here (true, false) and (false, true) fit, the two equal pairs do
        // not.
        const bool expected = q == own || q == ktAngleQuadrant(!own.first, !own.second);
        EXPECT_EQ(constraint.HasQuadrantBetween(a, b, q, SCGObject()), expected);
        // The lines are swapped but q is not. The expectation still holds, because swapping the
        // flags turns (true, false) into (false, true), which is the other quadrant that fits.
        EXPECT_EQ(constraint.HasQuadrantBetween(b, a, q, bisector->GetEngineObject()), expected);
    }
    // The bisector is not one of the two lines it halves between, so asking with it must fail even
    // for the right quadrant.
    EXPECT_FALSE(constraint.HasQuadrantBetween(a, bisector->GetEngineObject(), own, SCGObject()));
    vxItemWeakList parents;
    constraint.GetParents(parents);
    ASSERT_EQ(parents.size(), 3u);
    EXPECT_EQ(parents[2].lock(), bisector);
    EXPECT_EQ(constraint.GetConstraintClass(), 1);
}

// Tells two kinds of change apart: a drag that alters the size of the angle, and one that moves a
// line to the other side of its partner, so that the exact value has to be computed for other
// sides.
TEST(AngleItems, AMeasurementIsRecomputedWhenItsLinesTurnOver)
{
    ValueFigure fig;
    auto o = fig.Point(0, 0), a = fig.Point(2, 0), b = fig.Point(1, 1);
    auto s = fig.Segment(o, a), t = fig.Segment(o, b);
    auto m = fig.Measure<vxAngleMeasure>(ktAngleQuadrant(true, true), s, t, 0);
    ASSERT_TRUE(m->UpdateSymbolicAngle(fig.f));
    EXPECT_NEAR(ExactNumber(fig.WaitForResult(*m).GetLatestValue()), M_PI / 4, 1e-12);
    EXPECT_FALSE(m->NeedsRecompute());
    // Moves b from (1, 1) to (1.5, 1). The angle shrinks from 45 to about 33.7 degrees, but b
    // stays above the first line.
    ASSERT_TRUE(fig.Drag(b, 0.5, 0.0));
    EXPECT_FALSE(m->SidesChanged()) << "the same side";
    ASSERT_TRUE(fig.Drag(b, 0.0, -2.0));  // b below the first line now
    EXPECT_TRUE(m->SidesChanged());
    EXPECT_TRUE(m->NeedsRecompute());
    ASSERT_TRUE(m->UpdateSymbolicAngle(fig.f));
    const double expected = m->GetRealValue().value;
    EXPECT_NEAR(ExactNumber(fig.WaitForResult(*m).GetLatestValue()), expected, 1e-12);
    // Computing the angle again also records the new sides, so the change is not reported twice.
    EXPECT_FALSE(m->SidesChanged());
}

// A quadrant, the signs handed to the engine and the value of the angle must describe the same
// sector. The test builds matching sets for all four quadrants and then turns one flag over.
TEST(AngleItems, ConstraintsMadeForTheirQuadrantMatchTheEnginesOrientation)
{
    ValueFigure fig;
    Cross c(fig, 1.0, 2.0);
    const ktAngleQuadrant quadrants[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const ktAngleQuadrant& q : quadrants) {
        int r = 0, s = 0;
        q.GetDirectionSigns(c.h->GetNumericLine(), c.v->GetNumericLine(), r, s);
        // Made for its real value alone, so that the engine is given the size the angle already
        // has in this quadrant.
        vxAngleMeasure probe(nullptr, nullptr, vxResultSettings(), q, c.h, c.v, 1);
        const SCGObject e = fig.f.AddAngle(c.h->GetEngineObject(), c.v->GetEngineObject(),
                                           Num(probe.GetRealValue().value), r, s);
        ASSERT_TRUE(e.Get() != nullptr);
        vxAngleConstraint constraint(q, e, c.h, c.v);
        EXPECT_TRUE(constraint.MatchesEngineOrientation()) << q.first << q.second;
        vxAngleConstraint other(ktAngleQuadrant(!q.first, q.second), e, c.h, c.v);
        EXPECT_FALSE(other.MatchesEngineOrientation()) << q.first << q.second;
        EXPECT_TRUE(constraint.GetValue().GetIsAngle());
        // Removed before the next round, so that angles for different quadrants of the same two
        // lines do not pile up in the engine.
        fig.f.RemoveObject(e, nullptr, false);
    }
    // Without an engine object there is nothing to match, and the answer is false.
    EXPECT_FALSE(vxAngleConstraint(ktAngleQuadrant(true, true), SCGObject(), c.h, c.v).MatchesEngineOrientation());
}

TEST(AngleItems, LabelAnglesAndTheSidesOfADragInProgress)
{
    ValueFigure fig;
    Cross c(fig);  // at (1, 1) along (1, 0) and (0, 1)
    const ktAngleQuadrant q(true, true);
    // Inside the sector the angle is the direction from the vertex: (3, 1.5) is (2, 0.5) away and
    // gives atan2(0.5, 2). The last two points lie in the neighbouring sectors, where the expected
    // angles are beyond pi.
    struct Case {
        double x, y, angle;
    } cases[] = {{2, 2, M_PI / 4}, {3, 1.5, std::atan2(0.5, 2)}, {2, 0, M_PI / 4 + M_PI}, {0, 2, 3 * M_PI / 4 + M_PI}};
    for (const Case& t : cases)
        EXPECT_NEAR(vxAngle::LabelAngleAt(*c.h, *c.v, q, s_point(t.x, t.y)).value, t.angle, 1e-12) << t.x << " " << t.y;
    auto m = fig.Measure<vxAngleMeasure>(q, c.h, c.v, 1);
    m->SetLabelSelected(true);
    s_point label;
    m->GetAttachmentPoint(label, true);
    // About 80 degrees, and so still short of the second line at 90: the label turns far, but not
    // into another quadrant.
    const double swept = 1.4;  // the direction the label is swept to
    m->MoveFromTo(label, s_point(1.0 + 2 * std::cos(swept), 1.0 + 2 * std::sin(swept)), 1);
    vxAngleSides now, turned, chosen;
    // The second argument selects which sides are meant during a drag: 0 the present ones, 1 those
    // turned along with the label, 2 those of the quadrant the label's place would choose.
    ASSERT_TRUE(m->GetAngleSides(now, 0));
    ASSERT_TRUE(m->GetAngleSides(turned, 1));
    ASSERT_TRUE(m->GetAngleSides(chosen, 2));
    EXPECT_TRUE(Near(now.first, s_vector(1.0, 0.0)) && Near(now.second, s_vector(0.0, 1.0)));
    // The turned sides keep the opening of pi/2 and have the label in their middle, so they lie
    // pi/4 to either side of 1.4, at about 0.615 and 2.185.
    EXPECT_NEAR(Direction(turned.first), swept - M_PI / 4, 1e-12);
    EXPECT_NEAR(Direction(turned.second), swept + M_PI / 4, 1e-12);
    // Still in the first quadrant: nothing changes.
    EXPECT_TRUE(Near(chosen.first, now.first) && Near(chosen.second, now.second));
    SCReal radius;
    ASSERT_TRUE(m->GetLabelRadius(radius));
    // The label was moved to a point 2 away from the vertex, and the radius follows it there.
    EXPECT_NEAR(radius.value, 2.0, 1e-12);
}

// ---- property checks ----

TEST(AngleAttachmentProperty, PlacedLabelsComeBackAndDragsChooseTheSectorOfTheLabel)
{
    const unsigned seed = TestSeed(6202u);
    std::printf("angle placement seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> turn(0.0, 2 * M_PI), spot(-3.0, 3.0), far(0.5, 5.0), size(0.0, 1.0);
    int checked = 0;
    for (int i = 0; i < 200; ++i) {
        ItemFigure fig;
        const double t1 = turn(rng), t2 = turn(rng);
        // Leaves out lines within about 2.9 degrees of parallel, whose crossing is poorly
        // determined. About 3 in 100 random pairs are skipped this way.
        if (std::fabs(std::sin(t1 - t2)) < 0.05)
            continue;
        const double x = spot(rng), y = spot(rng);
        auto l1 = LineThrough(fig, x, y, std::cos(t1), std::sin(t1));
        auto l2 = LineThrough(fig, x, y, std::cos(t2), std::sin(t2));
        AngleLabel label(l1, l2, ktAngleQuadrant((rng() & 1) != 0, (rng() & 2) != 0));
        TestAttachedItem& item = label.item;
        const auto behavior = label.behavior;
        item.size = s_vector(size(rng), size(rng));
        behavior->arcRadius = SCReal(size(rng));
        // A label well outside its clearance, in any direction.
        const double theta = turn(rng), rho = 2.5 + far(rng);
        const s_point p(x + rho * std::cos(theta), y + rho * std::sin(theta));
        item.SetAttachmentPoint(p, false);
        s_point back;
        item.GetAttachmentPoint(back, false);
        ASSERT_TRUE(Near(back, p, 1e-9)) << i << " " << Text(p) << " " << Text(back);
        // A copy that goes in as the offset from the old bisector and is used below as the offset
        // from the new one. The behaviour keeps its own value until both are replaced together.
        SCReal offset = behavior->angleOffset;
        const ktAngleQuadrant chosen = ChooseQuadrantForOffset(item, offset);
        s_vector d1, d2;
        chosen.GetOrderedArms(l1->GetNumericLine(), l2->GetNumericLine(), d1, d2);
        const double from = Direction(d1);
        // The small allowance admits a label that lies on the second arm itself, where rounding
        // could go either way.
        EXPECT_LE(IntoWholeTurn(theta - from), IntoWholeTurn(Direction(d2) - from) + 1e-9) << i;
        // Taking the quadrant keeps the label's direction.
        vxAngleGeometry g;
        ASSERT_TRUE(behavior->GetAngleGeometry(item, g));
        behavior->angleOffset = offset;
        behavior->quadrant = chosen;
        // The bisector depends on the quadrant, so the geometry has to be worked out again before
        // the new offset is added to it.
        ASSERT_TRUE(behavior->GetAngleGeometry(item, g));
        // The sum and theta may differ by whole turns while meaning the same direction, hence the
        // wrapping before the comparison.
        EXPECT_NEAR(std::fabs(IntoSignedTurn(g.bisector.value + offset.value - theta)), 0.0, 1e-9) << i;
        ++checked;
    }
    // Guards against a run that passes because nearly all rounds were skipped.
    EXPECT_GT(checked, 150);
}

} // namespace
