// Resultant matrices: column signs, the rows of small cases, and the
// resultant against elimination by substitution at random values.
#include "symbolic/algebra/ResultantMatrix.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/core/AlgebraException.h"

namespace {

using namespace algebratest;

// Builds resultant matrices of two polynomials in one variable and checks their determinants,
// first on small cases and then against an independent integer computation. Rows are polynomials
// whose powers select the columns, and in these cases the size is the larger of the two degrees.
// For the random test the coefficients depend on y: the determinant is formed once with y as a
// symbol, then y is set to integers and each value is compared with the Sylvester determinant of
// the same polynomials at that y.
TEST(ColumnSignsTest, RemoveRenumbersTheAvailableColumns)
{
    ColumnSigns signs(4);
    EXPECT_EQ(signs[0], 1);
    EXPECT_EQ(signs[1], -1);
    // Columns keep their original numbers as indexes. The removed one reads 0, and columns 2 and 3
    // become the second and third available ones, so their signs turn to -1 and 1.
    signs.Remove(1);
    const std::vector<int> expected = {1, 0, -1, 1};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(signs[k], expected[static_cast<std::size_t>(k)]) << "column " << k;
    signs.Remove(0);
    EXPECT_EQ(signs[2], 1);
    EXPECT_EQ(signs[3], -1);
}

TEST(ResultantMatrixTest, LinearPolynomials)
{
    const SymScalar v = Var("v", 0.5);
    const SymScalar a1 = Var("a1", 2.0), a0 = Var("a0", 3.0), b1 = Var("b1", 5.0), b0 = Var("b0", 7.0);
    const Polynomial P = Polynomial::ConstructFromExpression(Add(Mul(a1, v), a0), v);
    const Polynomial Q = Polynomial::ConstructFromExpression(Add(Mul(b1, v), b0), v);
    const ResultantMatrix m(P, Q);
    ASSERT_EQ(m.GetSize(), 1);
    // This is the negative of the Sylvester determinant a1 b0 - a0 b1, so comparisons between the
    // two must allow for a constant factor.
    EXPECT_TRUE(SameExpanded(m.Determinant(), Sub(Mul(a0, b1), Mul(a1, b0))));
}

TEST(ResultantMatrixTest, QuadraticAndLinearGiveOneSylvesterRow)
{
    const SymScalar v = Var("v", 0.5);
    // F = v^2 - 3v + 2 = (v - 1)(v - 2), G = v - 2: a common root.
    const Polynomial F = Polynomial::ConstructFromExpression(Add(Sub(Pow(v, 2), Mul(Int(3), v)), Int(2)), v);
    const Polynomial G = Polynomial::ConstructFromExpression(Sub(v, Int(2)), v);
    const ResultantMatrix m(F, G);
    ASSERT_EQ(m.GetSize(), 2);
    EXPECT_EQ(m.GetRow(0).List().Degree(), 1);  // G itself
    EXPECT_TRUE(m.Determinant().Simplify().IsZero());
    // F(3) = 9 - 9 + 2 = 2, so v - 3 shares no root with F and the determinant can't vanish.
    const Polynomial H = Polynomial::ConstructFromExpression(Sub(v, Int(3)), v);
    EXPECT_FALSE(ResultantMatrix(F, H).Determinant().Simplify().IsZero());
}

TEST(ResultantMatrixTest, DiagonalRowsGiveTheProduct)
{
    const SymScalar v = Var("v", 0.5);
    const SymScalar c0 = Var("c0", 2.0), c1 = Var("c1", 3.0);
    const Polynomial P = Polynomial::ConstructFromExpression(Add(Pow(v, 2), Int(1)), v);
    // Passing P twice only serves to get a matrix of size 2, since both rows are replaced below.
    // Row 0 then has power 0 only and row 1 power 1 only.
    ResultantMatrix m(P, P);
    m.SetRow(0, Polynomial::ConstructFromExpression(c0, v));
    m.SetRow(1, Polynomial::ConstructFromExpression(Mul(c1, v), v));
    EXPECT_TRUE(SameExpression(m.Determinant(), Mul(c0, c1)));
}

TEST(ResultantMatrixTest, RowWithAPowerOutsideTheMatrixThrows)
{
    const SymScalar v = Var("v", 0.5);
    const Polynomial P = Polynomial::ConstructFromExpression(Add(Pow(v, 2), Int(1)), v);
    ResultantMatrix m(P, P);
    // Size 2 has columns for the powers 0 and 1, so v^2 has nowhere to go.
    EXPECT_THROW(m.SetRow(1, Polynomial::ConstructFromExpression(Pow(v, 2), v)), AlgebraException);
}

// Exact determinant (Bareiss) of an integer matrix.
__int128 BareissDeterminant(std::vector<std::vector<__int128>> a)
{
    const std::size_t n = a.size();
    // The divisor of the first step. Later steps divide by the pivot of the step before.
    __int128 previous = 1;
    int sign = 1;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // A zero pivot is exchanged for a non-zero entry further down, which flips the sign. If
        // there is none, the column is zero from row k on and so is the determinant.
        if (a[k][k] == 0) {
            std::size_t swap = k + 1;
            while (swap < n && a[swap][k] == 0)
                ++swap;
            if (swap == n)
                return 0;
            std::swap(a[k], a[swap]);
            sign = -sign;
        }
        // The division leaves no remainder because each new entry is a minor of the input, so
        // integers suffice. For rows (2, 1) and (4, 5) the last entry becomes (5 * 2 - 4 * 1) / 1
        // = 6. Column k isn't cleared, as later steps don't read it.
        for (std::size_t i = k + 1; i < n; ++i)
            for (std::size_t j = k + 1; j < n; ++j)
                a[i][j] = (a[i][j] * a[k][k] - a[i][k] * a[k][j]) / previous;
        // Set only after the loops, which still need the old pivot.
        previous = a[k][k];
    }
    return sign * a[n - 1][n - 1];
}

// The Sylvester resultant of two integer polynomials (coefficients by
// ascending power, leading ones non-zero).
__int128 SylvesterResultant(const std::vector<long long>& p, const std::vector<long long>& q)
{
    // The degrees must add up to at least 1, since the determinant reads the last entry of the
    // matrix. The random test passes degrees 1 to 3.
    const std::size_t m = p.size() - 1, n = q.size() - 1, size = m + n;
    std::vector<std::vector<__int128>> s(size, std::vector<__int128>(size, 0));
    // Shifted copies of p by descending power, n of them, then m of q. For x^2 - 3x + 2 and x - 2
    // the rows are (1, -3, 2), (1, -2, 0), (0, 1, -2), with determinant 4 - 6 + 2 = 0 for the
    // common root 2.
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t k = 0; k <= m; ++k)
            s[r][r + k] = p[m - k];
    for (std::size_t r = 0; r < m; ++r)
        for (std::size_t k = 0; k <= n; ++k)
            s[n + r][r + k] = q[n - k];
    return BareissDeterminant(s);
}

// Coefficients of x^k: c0 + c1 y with small integers; the leading one is a
// non-zero constant, so the degree in x stays at every y.
struct RandomPolynomial {
    std::vector<std::pair<int, int>> terms;  // (c0, c1) by ascending power

    SymScalar Build(const SymScalar& x, const SymScalar& y) const
    {
        SymScalar sum = Int(0);
        for (std::size_t k = 0; k < terms.size(); ++k)
            sum = Add(sum, Mul(Add(Int(terms[k].first), Mul(Int(terms[k].second), y)), Pow(x, static_cast<int>(k))));
        return sum;
    }
    std::vector<long long> At(long long y) const
    {
        std::vector<long long> c;
        for (const auto& [c0, c1] : terms)
            c.push_back(c0 + c1 * y);
        return c;
    }
};

RandomPolynomial MakeRandom(std::mt19937& random, int degree)
{
    std::uniform_int_distribution<int> small(-3, 3);
    std::uniform_int_distribution<int> lead(1, 3);
    RandomPolynomial p;
    for (int k = 0; k < degree; ++k)
        p.terms.emplace_back(small(random), small(random));
    // A non-zero constant term keeps x = 0 from being a root of both.
    if (p.terms.front().first == 0 && p.terms.front().second == 0)
        p.terms.front().first = 1;
    // The zero y part means At can't return a zero leading entry, which SylvesterResultant relies
    // on.
    p.terms.emplace_back(lead(random), 0);
    return p;
}

// The resultant in x as a polynomial in y is a constant multiple of the
// exact Sylvester resultant at every integer y: it vanishes exactly where
// the two have a common root.
TEST(ResultantMatrixTest, RandomResultantsMatchEliminationBySubstitution)
{
    const unsigned seed = 7319;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> degree(1, 3);
    const SymScalar x = Var("x", 0.25), y = Var("y", 0.5);
    for (int round = 0; round < 12; ++round) {
        const RandomPolynomial p = MakeRandom(random, degree(random));
        const RandomPolynomial q = MakeRandom(random, degree(random));
        const Polynomial P = Polynomial::ConstructFromExpression(p.Build(x, y), x);
        const Polynomial Q = Polynomial::ConstructFromExpression(q.Build(x, y), x);
        SymScalar resultant = ResultantMatrix(P, Q).Determinant().Simplify();
        resultant = resultant.Expand();
        double ratio = 0.0;
        bool haveRatio = false;
        for (long long y0 = -4; y0 <= 4; ++y0) {
            const double exact = static_cast<double>(SylvesterResultant(p.At(y0), q.At(y0)));
            const SymScalar at = resultant.SubstituteVariable(y, Int(static_cast<int>(y0)), true).Simplify();
            // The result must be a literal number. If y were left in it, GetValue could still
            // yield a value, but not the one for y0.
            ASSERT_EQ(at.GetTypeId() == NodeType::Integer || at.GetTypeId() == NodeType::Rational, true)
                << "seed " << seed << " round " << round << ": " << Text(at);
            const double value = at.GetValue().value;
            // Compared before the ratio is used, so a zero on one side only is reported even when
            // no ratio is known yet.
            EXPECT_EQ(exact == 0.0, value == 0.0) << "seed " << seed << " round " << round << " y " << y0;
            if (exact == 0.0)
                continue;
            // The first y with a non-zero resultant fixes the constant, sign included, and the
            // other values must then follow it.
            if (!haveRatio) {
                ratio = value / exact;
                haveRatio = true;
            }
            // The relative part covers large resultants and the fixed part very small ones.
            EXPECT_NEAR(value, ratio * exact, 1e-9 * std::abs(value) + 1e-9)
                << "seed " << seed << " round " << round << " y " << y0;
        }
    }
}

// Built to share the root x = 2 at y = 2 only.
TEST(ResultantMatrixTest, VanishesWhereACommonRootAppears)
{
    const SymScalar x = Var("x", 0.25), y = Var("y", 0.5);
    const SymScalar p = Mul(Sub(x, y), Add(x, Int(5)));        // roots y, -5
    const SymScalar q = Add(Sub(Pow(x, 2), Int(4)), Int(0));    // roots 2, -2
    const SymScalar r = ResultantMatrix(Polynomial::ConstructFromExpression(p, x), Polynomial::ConstructFromExpression(q, x))
                            .Determinant()
                            .Simplify()
                            .Expand();
    for (int y0 = -3; y0 <= 3; ++y0) {
        const SymScalar at = r.SubstituteVariable(y, Int(y0), true).Simplify();
        // The determinant is a constant times q(y) q(-5) = 21 (y^2 - 4). It vanishes where the
        // root y of p meets either root of q, at 2 and at -2, while the root -5 meets neither.
        EXPECT_EQ(at.IsZero(), y0 == 2 || y0 == -2) << "y " << y0 << ": " << Text(at);
    }
}

}  // namespace
