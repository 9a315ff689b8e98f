/*
 * Checks polynomial interpolation through given nodes, the nearest-node lookup, and the results
 * for one node and for none.
 */
#include "numeric/SCLagrange.h"

#include "FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

TEST(SCLagrangeTest, InterpolatesParabolaThroughThreePoints)
{
    // The points lie on x^2 + x + 1, which gives 13 at 3 and 1 at -1, both outside the nodes.
    const std::vector<SCReal> xs = {SCReal(0.0), SCReal(1.0), SCReal(2.0)};
    const std::vector<SCReal> ys = {SCReal(1.0), SCReal(3.0), SCReal(7.0)};
    SCLagrange p(xs, ys);
    EXPECT_TRUE(FiniteNear(p.Evaluate(SCReal(3.0)), 13.0, 1e-12));
    EXPECT_TRUE(FiniteNear(p.Evaluate(SCReal(0.0)), 1.0, 1e-12));
    EXPECT_TRUE(FiniteNear(p.Clone()->Evaluate(SCReal(-1.0)), 1.0, 1e-12));
    // The result is an index into the nodes, not a coordinate.
    EXPECT_EQ(p.NearestNode(SCReal(1.4)), 1);
}

TEST(SCLagrangeTest, OneNodeIsConstantAndNoNodeIsIndeterminate)
{
    const std::vector<SCReal> one = {SCReal(5.0)};
    const std::vector<SCReal> value = {SCReal(-2.0)};
    SCLagrange constant(one, value);
    EXPECT_EQ(constant.Evaluate(SCReal(100.0)).value, -2.0);

    SCLagrange empty(std::span<const SCReal>{}, std::span<const SCReal>{});
    EXPECT_TRUE(empty.Evaluate(SCReal(1.0)).IsIndeterminate());
}

}  // namespace
