// Symbolic matrices (determinants, Cramer numerators) and the multivariate
// evaluator with its Jacobian, solved by the numeric Newton solver.
#include "symbolic/algebra/SymMatrix.h"

#include <random>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "numeric/LinearSystems.h"
#include "symbolic/algebra/SymScalarMVEvaluator.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

using namespace algebratest;

// The column count comes from the first row, so there must be at least one row and no later row
// may be longer than the first. {{6}, {8}} gives a 2 by 1 column.
DenseMatrix FromInts(const std::vector<std::vector<int>>& rows)
{
    DenseMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            m.SetEntry(static_cast<int>(i), static_cast<int>(j), Int(rows[i][j]));
    }
    return m;
}

// Exact determinant of a small integer matrix by permutation expansion.
long long ReferenceDeterminant(const std::vector<std::vector<int>>& a)
{
    const int n = static_cast<int>(a.size());
    std::vector<int> p(static_cast<std::size_t>(n));
    // Starts from the sorted order, which std::next_permutation needs to visit all n! orders
    // before it returns false.
    for (int i = 0; i < n; ++i)
        p[static_cast<std::size_t>(i)] = i;
    long long sum = 0;
    do {
        long long term = 1;
        int inversions = 0;
        for (int i = 0; i < n; ++i) {
            // Takes one entry from each row i, at column p[i], while the inner loop counts the
            // pairs that stand out of order. An odd count makes the term negative: for {{1, 2},
            // {3, 4}} the order 0, 1 adds 1 * 4 and the order 1, 0 subtracts 2 * 3, giving -2.
            term *= a[static_cast<std::size_t>(i)][static_cast<std::size_t>(p[static_cast<std::size_t>(i)])];
            for (int j = i + 1; j < n; ++j)
                inversions += p[static_cast<std::size_t>(i)] > p[static_cast<std::size_t>(j)] ? 1 : 0;
        }
        sum += inversions % 2 == 0 ? term : -term;
    } while (std::next_permutation(p.begin(), p.end()));
    return sum;
}

TEST(SymMatrixTest, DeterminantsOfSmallMatrices)
{
    const SymScalar p = Var("p", 2.0), q = Var("q", 3.0), r = Var("r", 5.0), t = Var("t", 7.0);
    DenseMatrix one(1, 1);
    one.SetEntry(0, 0, p);
    EXPECT_TRUE(SameExpression(one.Determinant(), p));
    DenseMatrix two(2, 2);
    two.SetEntry(0, 0, p);
    two.SetEntry(0, 1, q);
    two.SetEntry(1, 0, r);
    two.SetEntry(1, 1, t);
    EXPECT_TRUE(SameExpression(two.Determinant(), Sub(Mul(p, t), Mul(q, r))));
    EXPECT_TRUE(SameExpression(FromInts({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}).Determinant(), Int(1)));
    // A matrix without rows yields zero here, not the 1 of the usual empty-product convention.
    EXPECT_TRUE(DenseMatrix(0, 0).Determinant().IsZero());
}

TEST(SymMatrixTest, RandomIntegerDeterminantsMatchPermutationExpansion)
{
    // The fixed seed makes a failure repeatable with the same standard library. Another library
    // may map the generator's output to other entries, so the message also prints the size.
    const unsigned seed = 20240611;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> entry(-5, 5);
    for (int n = 1; n <= 6; ++n) {
        std::vector<std::vector<int>> a(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n)));
        for (auto& row : a)
            for (int& e : row)
                e = entry(random);
        const SymScalar det = FromInts(a).Determinant().Simplify();
        // Exact comparison of doubles is sound here: at n = 6 the sum has 720 terms of at most 5^6
        // = 15625 each, so it stays within 11250000, far below 2^53.
        EXPECT_EQ(det.GetValue().value, static_cast<double>(ReferenceDeterminant(a))) << "seed " << seed << " n " << n;
    }
}

TEST(SymMatrixTest, ViewsReadTheirSource)
{
    const DenseMatrix m = FromInts({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Row 1 and column 1 are left out, counted from zero. Indices past the gap shift by one, so
    // minor entry (1, 0) is source entry (2, 0), which is 7.
    const MinorMatrix minor(m, 1, 1);
    ASSERT_EQ(minor.GetRowCount(), 2);
    EXPECT_TRUE(SameExpression(minor.GetEntry(0, 0), Int(1)));
    EXPECT_TRUE(SameExpression(minor.GetEntry(0, 1), Int(3)));
    EXPECT_TRUE(SameExpression(minor.GetEntry(1, 0), Int(7)));
    EXPECT_TRUE(SameExpression(minor.GetEntry(1, 1), Int(9)));
    // Column 0 put into column 2: two equal columns.
    DenseMatrix symbolic(3, 3);
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "k"};
    for (int i = 0; i < 9; ++i)
        symbolic.SetEntry(i / 3, i % 3, Var(names[i], i + 1.0));
    // The source matrix also supplies the replacement column, so the view has to read both without
    // changing either.
    const ColumnReplacedMatrix twice(symbolic, 2, symbolic, 0);
    // The entries are nine different symbols, so zero can only come from terms cancelling
    // symbolically, not from a lucky choice of numbers. Expanding first brings equal products
    // together.
    EXPECT_TRUE(twice.Determinant().Expand().IsZero());
}

TEST(SymMatrixTest, CramerNumeratorsBeforeDivision)
{
    // The system is 2u = 6, 4v = 8 with determinant 8. Putting b into column 0 gives 6 * 4 - 0 * 8
    // = 24, and into column 1 gives 2 * 8 - 6 * 0 = 16. The division by 8 is left to the caller.
    const DenseMatrix a = FromInts({{2, 0}, {0, 4}});
    const DenseMatrix b = FromInts({{6}, {8}});
    DenseMatrix x(2, 1);
    a.CramerNumerators(b, x);
    EXPECT_TRUE(SameExpression(x.GetEntry(0, 0), Int(24)));
    EXPECT_TRUE(SameExpression(x.GetEntry(1, 0), Int(16)));
    x.Scale(Rat(1, 8));
    EXPECT_TRUE(SameExpression(x.GetEntry(0, 0), Int(3)));
}

TEST(SymMatrixTest, ShapeErrorsThrowInsteadOfReadingOutside)
{
    const DenseMatrix a = FromInts({{2, 0}, {0, 4}});
    const DenseMatrix b = FromInts({{6}, {8}});
    // The result needs one row for each unknown and one column for each column of b, here 2 by 1.
    // Each wrong matrix below breaks just one of these conditions.
    DenseMatrix wrongRows(3, 1);
    EXPECT_THROW(a.CramerNumerators(b, wrongRows), AlgebraException);
    DenseMatrix wrongColumns(2, 2);
    EXPECT_THROW(a.CramerNumerators(b, wrongColumns), AlgebraException);
    const DenseMatrix shortB = FromInts({{6}});
    DenseMatrix x(2, 1);
    EXPECT_THROW(a.CramerNumerators(shortB, x), AlgebraException);
    EXPECT_THROW(a.GetEntry(2, 0), AlgebraException);
    EXPECT_THROW(DenseMatrix(2, 3).Determinant(), AlgebraException);
    // The limit itself is still accepted and the next size is refused, so both sides of the
    // boundary are pinned.
    const int limit = SymMatrix::kMaxDeterminantSize;
    EXPECT_NO_THROW(DenseMatrix(limit, limit).Determinant());
    EXPECT_THROW(DenseMatrix(limit + 1, limit + 1).Determinant(), AlgebraException);
}

TEST(SymScalarMVEvaluatorTest, JacobianUsesTheFirstExpressions)
{
    const SymScalar x = Var("x", 1.0), y = Var("y", 2.0);
    SymScalarList expressions;
    expressions.AppendCopy(Mul(x, y));
    expressions.AppendCopy(Add(x, y));
    // A third expression for two variables. It must be ignored, because the system is cut to as
    // many expressions as there are variables.
    expressions.AppendCopy(Sub(x, y));
    SymScalarList variables;
    variables.AppendCopy(x);
    variables.AppendCopy(y);
    const SymScalarMVEvaluator evaluator(expressions, variables);
    ASSERT_EQ(evaluator.Dimension(), 2);
    EXPECT_EQ(evaluator.GetExpressionCount(), 2);
    // The row selects the expression and the column the variable: entry (0, 0) is the derivative
    // of xy by x, which is y.
    EXPECT_TRUE(SameExpression(evaluator.GetJacobianEntry(0, 0), y));
    EXPECT_TRUE(SameExpression(evaluator.GetJacobianEntry(0, 1), x));
    EXPECT_TRUE(SameExpression(evaluator.GetJacobianEntry(1, 0), Int(1)));
    EXPECT_TRUE(SameExpression(evaluator.GetJacobianEntry(1, 1), Int(1)));
    // These values differ from the 1 and 2 bound to the variables, so the results show that the
    // passed point is used: 3 * 5 = 15 and 3 + 5 = 8.
    const SCReal point[2] = {SCReal(3.0), SCReal(5.0)};
    SCReal values[2];
    SCReal jacobian[4];
    evaluator.Evaluate(point, values, jacobian);
    EXPECT_DOUBLE_EQ(values[0].value, 15.0);
    EXPECT_DOUBLE_EQ(values[1].value, 8.0);
    // The Jacobian is stored row by row, so index 1 is the derivative of xy by y, which is x = 3,
    // and index 2 opens the row of x + y.
    EXPECT_DOUBLE_EQ(jacobian[0].value, 5.0);
    EXPECT_DOUBLE_EQ(jacobian[1].value, 3.0);
    EXPECT_DOUBLE_EQ(jacobian[2].value, 1.0);
}

TEST(SymScalarMVEvaluatorTest, NewtonSolverReachesTheTargetValues)
{
    const SymScalar x = Var("x", 0.0), y = Var("y", 0.0);
    SymScalarList expressions;
    expressions.AppendCopy(Mul(x, y));
    expressions.AppendCopy(Add(Pow(x, 2), y));
    SymScalarList variables;
    variables.AppendCopy(x);
    variables.AppendCopy(y);
    SymScalarMVEvaluator evaluator(expressions, variables);
    NewtonSolver solver(&evaluator);
    const SCReal target[2] = {SCReal(6.0), SCReal(7.0)};  // x = 2, y = 3
    // Serves as both start and result. The system also has the solutions (1, 6) and (-3, -2), so
    // the start must stay close to (2, 3) for the checks below to hold.
    SCReal guess[2] = {SCReal(1.7), SCReal(3.4)};
    ASSERT_EQ(solver.Solve(target, guess, 50, SCReal(1e-12), SCReal(1e-14)), NewtonSolver::Converged);
    EXPECT_NEAR(guess[0].value, 2.0, 1e-9);
    EXPECT_NEAR(guess[1].value, 3.0, 1e-9);
}

}  // namespace
