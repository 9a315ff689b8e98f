// Worked examples of the mechanics objects and the questions of the system.
#include <gtest/gtest.h>

#include "MechanicsFixtures.h"

namespace {

TEST(MechanicsMotion, MotorOnCrankAngleMovesTheEndAtSpeedTimesLength)
{
    Crank c(2.0, 0.7);
    MechanicsSystem s(c.f);
    s.AddMechanicsObject(std::make_shared<Motor>(c.direction, Num(3.0), Num(0.0)));
    SymPair v, a;
    ASSERT_TRUE(s.PointMotion(c.B, v, a));
    EXPECT_NEAR(Value(v[0]), -3.0 * 2.0 * std::sin(0.7), 1e-9);
    EXPECT_NEAR(Value(v[1]), 3.0 * 2.0 * std::cos(0.7), 1e-9);
    EXPECT_NEAR(Value(a[0]), -9.0 * 2.0 * std::cos(0.7), 1e-9);
    EXPECT_NEAR(Value(a[1]), -9.0 * 2.0 * std::sin(0.7), 1e-9);
}

}  // namespace
