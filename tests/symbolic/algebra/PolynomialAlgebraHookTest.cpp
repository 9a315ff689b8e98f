// What the nodes do once the polynomial algebra is linked and registered.
#include <gtest/gtest.h>

#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/PolynomialAlgebraHook.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "AlgebraTestSupport.h"

using namespace algebratest;

namespace {

// Checks what the nodes do with a polynomial algebra hook in place: a gcd node simplifies to a
// plain number, and splitting a common factor works on sums that aren't written as products.
SymScalar RawSum(std::vector<SymScalar> terms) { return SymScalar(new SumRValue(std::move(terms))); }
SymScalar RawPower(const SymScalar& b, const SymScalar& e) { return SymScalar(new PowerRValue(b, e)); }

}  // namespace

TEST(PolynomialAlgebraHookTest, RegisteredBeforeMain) { EXPECT_NE(GetPolynomialAlgebraHook(), nullptr); }

TEST(PolynomialAlgebraHookTest, GcdNodeSimplifiesToTheCommonFactor)
{
    const SymScalar g(new GCDRValue(Int(12), Int(18)));
    EXPECT_TRUE(g.Simplify().Equals(Int(6)));
}

TEST(PolynomialAlgebraHookTest, CommonFactorOfTwoSumsByPolynomialGcd)
{
    const SymScalar x = Var("x", 0.0);
    const SymScalar first = RawSum({RawPower(x, Int(2)), Int(-1)}).Simplify();
    SymScalar second = RawSum({RawPower(x, Int(2)), Mul(Int(2), x), Int(1)}).Simplify();
    SymScalar common;
    // x^2 - 1 and x^2 + 2x + 1 share the factor x + 1. The call returns the first cofactor, x - 1,
    // writes the factor to common and replaces second by its own cofactor, which is why second
    // isn't const.
    const SymScalar reduced = first->SplitCommonFactor(second, common, false);
    EXPECT_TRUE(common.Equals(RawSum({x, Int(1)}).Simplify())) << Text(common);
    EXPECT_TRUE(reduced.Equals(RawSum({x, Int(-1)}).Simplify())) << Text(reduced);
    EXPECT_TRUE(second.Equals(RawSum({x, Int(1)}).Simplify())) << Text(second);
}
