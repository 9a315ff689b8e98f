// The quadrature that never samples its ends: integrable singularities at
// an end give their finite integral, divergent ones an infinity, and the
// ends themselves are never evaluated.
#include "numeric/TanhSinhQuadrature.h"

#include <cmath>
#include <cstdio>

#include "FunctionTestSupport.h"

namespace {

struct Case {
    const char* name;
    std::function<SCReal(SCReal)> f;
    double a, b, expected;
    // Doubles end 1e-16 short of an end other than 0, so 1/sqrt(1 - x)
    // loses about 2 sqrt(1e-16) there.
    double tolerance = 1e-9;
};

}  // namespace

TEST(TanhSinhQuadratureTest, IntegrableEndSingularitiesGiveTheirValue)
{
    const Case cases[] = {
        {"log x from 0 to 1", [](SCReal x) { return SCRealLog(x); }, 0.0, 1.0, -1.0},
        {"x^-1/2 from 0 to 1", [](SCReal x) { return SCRealPow(x, SCReal(-0.5)); }, 0.0, 1.0, 2.0},
        {"1/sqrt(x) from 0 to 1", [](SCReal x) { return SCRealDivide(SCReal(1.0), SCRealSqrt(x)); }, 0.0, 1.0, 2.0},
        {"1/sqrt(1-x) from 0 to 1", [](SCReal x) { return SCRealPow(SCRealSubtract(SCReal(1.0), x), SCReal(-0.5)); },
         0.0, 1.0, 2.0, 5e-8},
        {"x^-3/4 from 0 to 1", [](SCReal x) { return SCRealPow(x, SCReal(-0.75)); }, 0.0, 1.0, 4.0},
        {"log x from 1 to 0 (reversed)", [](SCReal x) { return SCRealLog(x); }, 1.0, 0.0, 1.0},
        {"log(x/1000) from 0 to 1000", [](SCReal x) { return SCRealLog(SCRealMultiply(x, SCReal(1e-3))); }, 0.0,
         1000.0, -1000.0},
        {"x^-1/2 from 0 to 0.001", [](SCReal x) { return SCRealPow(x, SCReal(-0.5)); }, 0.0, 1e-3,
         2.0 * std::sqrt(1e-3)},
        {"cos x from 0 to 2 (smooth)", [](SCReal x) { return SCRealCos(x); }, 0.0, 2.0, std::sin(2.0)},
    };
    for (const Case& c : cases) {
        TestFunction f(c.f);
        const SCReal value = TanhSinhIntegral(f, SCReal(c.a), SCReal(c.b));
        ASSERT_EQ(value.kind, SCReal::Finite) << c.name;
        EXPECT_NEAR(value.value, c.expected, c.tolerance * std::max(1.0, std::abs(c.expected))) << c.name;
        EXPECT_LE(f.calls, kTanhSinhSamples) << c.name;
    }
}

TEST(TanhSinhQuadratureTest, DivergentEndsGiveSignedInfinities)
{
    const Case cases[] = {
        {"1/x from 0 to 1", [](SCReal x) { return x.Reciprocal(); }, 0.0, 1.0, INFINITY},
        {"-1/x from 0 to 1", [](SCReal x) { return SCRealMultiply(SCReal(-1.0), x.Reciprocal()); }, 0.0, 1.0,
         -INFINITY},
        {"1/(1-x) from 0 to 1", [](SCReal x) { return SCRealSubtract(SCReal(1.0), x).Reciprocal(); }, 0.0, 1.0,
         INFINITY},
        {"x^-2 from 0 to 1", [](SCReal x) { return SCRealPow(x, SCReal(-2.0)); }, 0.0, 1.0, INFINITY},
    };
    for (const Case& c : cases) {
        TestFunction f(c.f);
        const SCReal value = TanhSinhIntegral(f, SCReal(c.a), SCReal(c.b));
        EXPECT_EQ(value.kind, c.expected > 0 ? SCReal::PlusInfinity : SCReal::MinusInfinity) << c.name;
    }
}

TEST(TanhSinhQuadratureTest, EndsAreNeverSampledAndUndefinedInsideGivesNoValue)
{
    bool sampledAnEnd = false;
    TestFunction guarded([&](SCReal x) {
        sampledAnEnd = sampledAnEnd || x.value == 0.0 || x.value == 2.0;
        return SCRealMultiply(x, x);
    });
    const SCReal value = TanhSinhIntegral(guarded, SCReal(0.0), SCReal(2.0));
    EXPECT_FALSE(sampledAnEnd);
    EXPECT_NEAR(value.value, 8.0 / 3.0, 1e-12);

    TestFunction rootOfNegative([](SCReal x) { return SCRealSqrt(SCRealSubtract(x, SCReal(0.5))); });
    EXPECT_TRUE(TanhSinhIntegral(rootOfNegative, SCReal(0.0), SCReal(1.0)).IsIndeterminate());
    TestFunction one([](SCReal) { return SCReal(1.0); });
    EXPECT_TRUE(TanhSinhIntegral(one, SCReal(0.0), PlusInf()).IsIndeterminate());
    EXPECT_EQ(TanhSinhIntegral(one, SCReal(3.0), SCReal(3.0)).value, 0.0);
}
