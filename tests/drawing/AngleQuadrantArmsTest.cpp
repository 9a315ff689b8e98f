// The quadrant of two lines: turn direction, offset angle and setting by
// direction signs, and the arms it chooses on the figure's line items.
#include <gtest/gtest.h>

#include <cmath>

#include "ImageTestSupport.h"
#include "document/vxLine.h"
#include "drawing/dc/ktAngleQuadrantArms.h"

namespace {

// Checks the choice of arms at two levels: first on bare lines built from normal angles, then on
// line items made in a document. A pair of flags goes in, one per line; true keeps that line's own
// direction and false reverses it. The second test reads its expected directions and ends back
// from the same items, so it relies on no coordinates of the figure.
const double kPi = 3.14159265358979323846;

// The angle, in radians, is that of the normal and not of the line's own direction. The second
// argument is zero for both lines, so they differ in angle only.
s_line WithNormalAngle(double angle) { return s_line(s_vector(std::cos(angle), std::sin(angle)), SCReal(0.0)); }

TEST(AngleQuadrantTest, TurnOffsetAndSetFollowTheNormals)
{
    // B's normal at 0.3 rad; A's turned from it by the case's angle.
    const s_line b = WithNormalAngle(0.3);
    struct Case {
        const char* name;
        double turn;
        bool positive;
        bool firstAfterSet, secondAfterSet;  // Set(3, -2)
    } cases[] = {{"equal", 0, true, false, false},
                 {"opposite", kPi, false, true, true},
                 {"+0.5 rad", 0.5, true, false, false},
                 {"-0.5 rad", -0.5, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const s_line a = WithNormalAngle(0.3 + c.turn);
        EXPECT_EQ(ktAngleQuadrant::IsPositiveTurn(a, b), c.positive);
        ktAngleQuadrant q(true, true);
        // q starts as true, true, so the rows that expect false show that Set replaces both flags.
        // The same 3 and -2 give false, false at a turn of 0.5 but true, true at -0.5.
        q.Set(a, b, 3, -2);
        EXPECT_EQ(q.first, c.firstAfterSet);
        EXPECT_EQ(q.second, c.secondAfterSet);
        EXPECT_DOUBLE_EQ(ktAngleQuadrant(true, true).GetOffsetAngle(a, b).value, 0);
        EXPECT_DOUBLE_EQ(ktAngleQuadrant(false, false).GetOffsetAngle(a, b).value, kPi);
    }
}

TEST(AngleQuadrantTest, ArmsRunAlongTheLineItemsWithTheirEnds)
{
    ImageFigure f;
    const vxItemShared ac = f.doc.AddLineSegment(f.a, f.c).lock();
    ASSERT_TRUE(ac);
    MarkLineInfo first, second;
    ASSERT_TRUE(GetArms(ktAngleQuadrant(true, false), f.ab, ac, first, second));
    const auto& ab = dynamic_cast<const vxLine&>(*f.ab);
    const auto& acLine = dynamic_cast<const vxLine&>(*ac);
    EXPECT_DOUBLE_EQ(first.dir.x.value, ab.GetDirection().x.value);
    EXPECT_DOUBLE_EQ(first.dir.y.value, ab.GetDirection().y.value);
    EXPECT_DOUBLE_EQ(second.dir.x.value, -acLine.GetDirection().x.value);
    EXPECT_DOUBLE_EQ(second.dir.y.value, -acLine.GetDirection().y.value);
    s_point p1, p2;
    ASSERT_TRUE(ab.GetPoint1Position(p1) && ab.GetPoint2Position(p2));
    EXPECT_TRUE(first.hasBehind && first.hasAhead);
    EXPECT_DOUBLE_EQ(first.behind.x.value, p1.x.value);
    EXPECT_DOUBLE_EQ(first.ahead.x.value, p2.x.value);
    // From here p1 and p2 hold the ends of ac. Its flag is false, so the arm runs from point 2 to
    // point 1 and the ends swap roles.
    ASSERT_TRUE(acLine.GetPoint1Position(p1) && acLine.GetPoint2Position(p2));
    EXPECT_DOUBLE_EQ(second.behind.y.value, p2.y.value) << "reversed: the second end behind";
    EXPECT_DOUBLE_EQ(second.ahead.y.value, p1.y.value);

    // A missing first item: false, and the second arm is not filled.
    MarkLineInfo untouched;
    // The 7 would be lost if the failing call wrote this arm.
    untouched.dir = s_vector(7, 7);
    EXPECT_FALSE(GetArms(ktAngleQuadrant(true, true), vxItemWeak(), ac, first, untouched));
    EXPECT_DOUBLE_EQ(untouched.dir.x.value, 7);
    EXPECT_FALSE(GetArm(f.a, true, first)) << "a point is no line";
}

}  // namespace
