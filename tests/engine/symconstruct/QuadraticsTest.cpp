// Quadratic roots, touching-triple radii and the line-quadric elimination
// of the symbolic context: worked values, the near-degenerate branches, and
// the elimination against points of the line checked on the quadric.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "TestSeed.h"
#include "SymbolicTestSupport.h"
#include "engine/symconstruct/SymbolicContext.h"

namespace {

double V(const SymScalar& x) { return x.GetValue().value; }

using Rows = SymbolicContext::SymRows;

TEST(QuadraticRoots, ExactAndNearlyVanishingLeadingTerms)
{
    SymbolicContext context(nullptr);
    SymScalar t1, t2;
    // a and b exactly 0: both roots 0, one root.
    EXPECT_EQ(context.QuadraticRoots(Int(0), Int(0), Var(u"c", 3.0), t1, t2, false), 1);
    EXPECT_TRUE(t1.IsZero());
    EXPECT_TRUE(t2.IsZero());
    // a exactly 0: the linear root in both.
    const SymScalar b = Var(u"b", 2.0), c = Var(u"c", 3.0);
    EXPECT_EQ(context.QuadraticRoots(Int(0), b, c, t1, t2, false), 1);
    EXPECT_DOUBLE_EQ(V(t1), -1.5);
    EXPECT_DOUBLE_EQ(V(t2), -1.5);
    // a of value 1e-9: two roots that fall back to -c/b where a is 0.
    const SymScalar a = Var(u"a", 1e-9);
    EXPECT_EQ(context.QuadraticRoots(a, b, c, t1, t2, false), 2);
    for (const SymScalar& t : {t1, t2}) {
        const SymScalar atZero = t.SubstituteVariable(a, Int(0), true);
        EXPECT_NEAR(V(atZero), -1.5, 1e-12);
    }
    // The root near -c/b satisfies the equation at a's value.
    const double r = std::fabs(V(t1) + 1.5) < std::fabs(V(t2) + 1.5) ? V(t1) : V(t2);
    EXPECT_NEAR(1e-9 * r * r + 2.0 * r + 3.0, 0.0, 1e-6);
    // With the touch flag the single root -c/b.
    EXPECT_EQ(context.QuadraticRoots(a, b, c, t1, t2, true), 1);
    EXPECT_DOUBLE_EQ(V(t1), -1.5);
}

TEST(QuadraticRoots, TouchingDiscriminantGivesTheDoubleRoot)
{
    SymbolicContext context(nullptr);
    SymScalar t1, t2 = Int(7);
    // t^2 - 2t + (1 - 2.5e-10): discriminant 1e-9.
    const SymScalar a = Var(u"a", 1.0), b = Var(u"b", -2.0), c = Var(u"c", 1.0 - 2.5e-10);
    EXPECT_EQ(context.QuadraticRoots(a, b, c, t1, t2, true), 1);
    EXPECT_DOUBLE_EQ(V(t1), 1.0);
    EXPECT_DOUBLE_EQ(V(t2), 7.0);
    // Without it two roots (+sqrt first).
    EXPECT_EQ(context.QuadraticRoots(a, b, c, t1, t2, false), 2);
    EXPECT_GT(V(t1), V(t2));
    EXPECT_NEAR(V(t1) + V(t2), 2.0, 1e-12);
}

TEST(TouchingRadius, ThreeUnitCirclesAndTheEnclosedCount)
{
    SymbolicContext context(nullptr);
    const SymScalar one = Var(u"r", 1.0);
    SymScalar inner, outer;
    context.TouchingRadiusInner(one, one, one, inner);
    context.TouchingRadiusOuter(one, one, one, outer);
    EXPECT_NEAR(V(inner), 1.0 / (3.0 + 2.0 * std::sqrt(3.0)), 1e-15);
    EXPECT_NEAR(V(outer), 1.0 / (-3.0 + 2.0 * std::sqrt(3.0)), 1e-14);
    // Both follow from Descartes' relation (k1+k2+k3+k4)^2 = 2 sum k^2.
    for (double k4 : {1.0 / V(inner), -1.0 / V(outer)})
        EXPECT_NEAR(std::pow(3.0 + k4, 2), 2.0 * (3.0 + k4 * k4), 1e-10);

    // Two unit circles inside one of radius 2: two equal candidates.
    SymScalar r4, r5;
    EXPECT_EQ(context.TouchingRadiusEnclosed(Var(u"R", 2.0), one, one, r4, r5), 2);
    EXPECT_NEAR(V(r4), 2.0 / 3.0, 1e-14);
    EXPECT_NEAR(V(r5), 2.0 / 3.0, 1e-14);
    // A second candidate below 0 counts one.
    EXPECT_EQ(context.TouchingRadiusEnclosed(Var(u"R", -1.0), one, one, r4, r5), 1);
    EXPECT_LT(V(r5), 0.0);
    EXPECT_GT(V(r4), 0.0);
}

// The unit circle x^2 + y^2 - 1 = 0 as a quadric matrix.
Rows UnitCircle()
{
    Rows Q(4, std::vector<SymScalar>(4, Int(0)));
    Q[1][1] = Int(1);
    Q[2][2] = Int(1);
    Q[3][3] = Int(-1);
    return Q;
}

// The line a1 x + a2 y = k against the unit circle.
int AgainstUnitCircle(double a1, double a2, double k, std::vector<SymScalar>& S1, std::vector<SymScalar>& S2,
                      std::int32_t& status)
{
    SymbolicContext context(nullptr);
    Rows A(2, std::vector<SymScalar>(3));
    A[1][1] = Var(u"p", a1);
    A[1][2] = Var(u"q", a2);
    std::vector<SymScalar> b(2);
    b[1] = Var(u"k", k);
    Rows Q = UnitCircle();
    return context.LinearQuadricIntersection(2, A, b, Q, S1, S2, status);
}

TEST(LinearQuadricIntersection, SolvesForTheLargerCoefficient)
{
    struct Row {
        double a1, a2, k;
        bool xFree;  // y solved from the equation
    } rows[] = {{0.3, 0.8, 0.2, true}, {0.8, 0.3, 0.2, false}, {0.5, 0.5, 0.1, false}, {-0.5, 0.5, 0.1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.a1);
        std::vector<SymScalar> S1, S2;
        std::int32_t status = 7;
        ASSERT_EQ(AgainstUnitCircle(row.a1, row.a2, row.k, S1, S2, status), 2);
        EXPECT_EQ(status, 0);
        for (const auto* S : {&S1, &S2}) {
            const double x = V((*S)[1]), y = V((*S)[2]);
            EXPECT_NEAR(row.a1 * x + row.a2 * y, row.k, 1e-12);
            EXPECT_NEAR(x * x + y * y, 1.0, 1e-12);
        }
        EXPECT_GT(std::fabs(V(S1[1]) - V(S2[1])), 1e-3);
        // The free unknown is the one the roots were taken in: it carries
        // the square root directly, the other follows from the equation,
        // so the solved one is a quotient by its coefficient.
        const SymScalar solved = row.xFree ? S1[2] : S1[1];
        EXPECT_EQ(solved.GetTypeId(), SymDivide(Var(u"s", 1.0), Var(u"t", 2.0)).GetTypeId());
    }
}

TEST(LinearQuadricIntersection, VanishingCoefficientsLeaveTheOutputsUnwritten)
{
    std::vector<SymScalar> S1, S2;
    std::int32_t status = 0;
    EXPECT_EQ(AgainstUnitCircle(1e-13, -5e-13, 1.0, S1, S2, status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(S1.empty());
    EXPECT_TRUE(S2.empty());
}

TEST(LinearQuadricIntersection, TouchingLineStillGivesTwoRoots)
{
    std::vector<SymScalar> S1, S2;
    std::int32_t status = 0;
    EXPECT_EQ(AgainstUnitCircle(0.0, 1.0, 1.0, S1, S2, status), 2);
    EXPECT_NEAR(V(S1[1]), V(S2[1]), 1e-12);
    EXPECT_NEAR(V(S1[2]), 1.0, 1e-12);
}

// Random planes in four unknowns against a random quadric: every row and
// the quadric hold at both roots, whatever pivots were taken.
TEST(LinearQuadricIntersection, RandomSystemsInFourUnknowns)
{
    const unsigned seed = TestSeed(477388u);
    std::printf("LinearQuadricIntersection seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    SymbolicContext context(nullptr);
    int solved = 0;
    for (int trial = 0; trial < 200; ++trial) {
        for (int n = 2; n <= 4; ++n) {
            double a[5][6] = {}, q[6][6] = {}, k[5] = {};
            Rows A(n, std::vector<SymScalar>(n + 1));
            std::vector<SymScalar> b(n);
            Rows Q(n + 2, std::vector<SymScalar>(n + 2));
            int names = 0;
            auto var = [&](double v) {
                const std::string t = "z" + std::to_string(names++);
                return SymScalar::ConstructVariableText(std::u16string(t.begin(), t.end()), SCReal(v));
            };
            for (int r = 1; r <= n - 1; ++r) {
                for (int c = 1; c <= n; ++c)
                    A[r][c] = var(a[r][c] = u(rng));
                b[r] = var(k[r] = u(rng));
            }
            for (int i = 1; i <= n + 1; ++i)
                for (int j = i; j <= n + 1; ++j)
                    q[i][j] = q[j][i] = (i == j && i <= n) ? 1.0 + u(rng) * 0.5 : 0.3 * u(rng);
            q[n + 1][n + 1] = -2.0;
            for (int i = 1; i <= n + 1; ++i)
                for (int j = 1; j <= n + 1; ++j)
                    Q[i][j] = var(q[i][j]);
            std::vector<SymScalar> S1, S2;
            std::int32_t status = 0;
            const int count = context.LinearQuadricIntersection(n, A, b, Q, S1, S2, status);
            ASSERT_EQ(count, 2);
            for (const auto* S : {&S1, &S2}) {
                double x[6] = {};
                bool real = true;
                for (int i = 1; i <= n; ++i) {
                    x[i] = V((*S)[i]);
                    real = real && (*S)[i].GetValue().kind == SCReal::Finite;
                }
                x[n + 1] = 1.0;
                if (!real)
                    continue;  // a complex pair
                double scale = 1.0;
                for (int i = 1; i <= n; ++i)
                    scale = std::fmax(scale, std::fabs(x[i]));
                for (int r = 1; r <= n - 1; ++r) {
                    double s = 0.0;
                    for (int c = 1; c <= n; ++c)
                        s += a[r][c] * x[c];
                    EXPECT_NEAR(s, k[r], 1e-8 * scale) << "n " << n;
                }
                double value = 0.0;
                for (int i = 1; i <= n + 1; ++i)
                    for (int j = 1; j <= n + 1; ++j)
                        value += q[i][j] * x[i] * x[j];
                EXPECT_NEAR(value, 0.0, 1e-7 * scale * scale) << "n " << n;
                ++solved;
            }
        }
    }
    EXPECT_GT(solved, 100);
}

}  // namespace
