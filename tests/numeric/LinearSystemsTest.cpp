/*
 * Checks a dense linear solver, a small vector type and a Newton solver against systems with known
 * answers. Matrices and Jacobians are flat arrays stored row after row, and solutions come back in
 * arrays the caller owns. The Newton tests wrap a lambda in LambdaEvaluator, hand its address to
 * NewtonSolver and then read the call count from that same object to bound the work done.
 */
#include "numeric/LinearSystems.h"

#include "numeric/MVEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// a holds n * n entries by rows, so {2, 1, 1, 3} with b {3, 5} means 2x + y = 3 and x + 3y = 5. x
// stays empty when singular is 1.
struct SolveCase {
    const char* name;
    int n;
    std::vector<double> a;
    std::vector<double> b;
    int singular;
    std::vector<double> x;  // expected when not singular
};

TEST(SolveLinearSystemTest, SolvesOrReportsSingular)
{
    const std::vector<SolveCase> cases = {
        {"two by two", 2, {2, 1, 1, 3}, {3, 5}, 0, {0.8, 1.4}},
        {"row exchange", 2, {0, 1, 1, 0}, {2, 3}, 0, {3, 2}},
        {"three by three", 3, {1, 1, 1, 0, 2, 5, 2, 5, -1}, {6, -4, 27}, 0, {5, 3, -2}},
        {"one by one", 1, {4}, {2}, 0, {0.5}},
        {"one by one tiny", 1, {1e-31}, {1}, 1, {}},
        {"zero first column", 2, {0, 1, 0, 2}, {1, 2}, 1, {}},
        // Only the last pivot vanishes: it must be caught as well.
        {"dependent rows", 2, {1, 2, 2, 4}, {1, 2}, 1, {}},
        {"dependent third row", 3, {1, 0, 1, 0, 1, 1, 1, 1, 2}, {1, 2, 3}, 1, {}},
        // Pivots above the pivot tolerance whose reciprocals are infinite:
        // the solution is not finite, so the system is singular.
        {"tiny last pivot", 2, {1, 0, 0, 1e-13}, {1, 1}, 1, {}},
        {"tiny one by one", 1, {1e-13}, {1}, 1, {}},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SCReal> A(c.a.begin(), c.a.end());
        std::vector<SCReal> b(c.b.begin(), c.b.end());
        // The 7.0 is a marker: a singular system must leave x as it was. The flag likewise starts
        // at -1, which no case expects, so the solver has to set it either way.
        std::vector<SCReal> x(static_cast<size_t>(c.n), SCReal(7.0));
        int singular = -1;
        SolveLinearSystem(c.n, A.data(), b.data(), x.data(), &singular, c.n);
        ASSERT_EQ(singular, c.singular);
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(x[i].kind, SCReal::Finite);
            EXPECT_NEAR(x[i].value, c.singular ? 7.0 : c.x[i], 1e-12) << "x" << i;
        }
    }
}

TEST(SolveLinearSystemTest, HonoursRowLengthOfALargerArray)
{
    // A 2x2 system stored in the top-left corner of a 3-wide array.
    std::vector<SCReal> A = {2, 1, 99, 1, 3, 99};
    std::vector<SCReal> b = {3, 5};
    std::vector<SCReal> x(2);
    int singular = -1;
    // The last argument is the row length. With 3 the second row starts at A[3] and reads 1, 3;
    // with 2 it would start at A[2] and take the filler 99 as a coefficient.
    SolveLinearSystem(2, A.data(), b.data(), x.data(), &singular, 3);
    EXPECT_EQ(singular, 0);
    EXPECT_NEAR(x[0].value, 0.8, 1e-12);
    EXPECT_NEAR(x[1].value, 1.4, 1e-12);
}

TEST(NumericVectorTest, ConstructsSubtractsAndMeasures)
{
    const SCReal values[] = {1, -2, 3};
    NumericVector v = NumericVector::ConstructFrom(3, values);
    NumericVector z = NumericVector::Construct(3);
    EXPECT_EQ(z.Count(), 3);
    EXPECT_EQ(z.SumOfAbs(), SCReal(0.0));
    EXPECT_EQ(v.SumOfAbs(), SCReal(6.0));
    v.SubtractInPlace(NumericVector::ConstructFrom(3, values));
    EXPECT_EQ(v.SumOfAbs(), SCReal(0.0));
    EXPECT_EQ(NumericVector::Construct(0).SumOfAbs(), SCReal(0.0));
    SCReal out[3];
    NumericVector::ConstructFrom(3, values).CopyTo(out);
    EXPECT_EQ(out[1], SCReal(-2.0));
}

// An evaluator of a system given by two lambdas, counting its calls.
class LambdaEvaluator : public MVEvaluator {
public:
    using Fn = std::function<void(const SCReal*, SCReal*, SCReal*)>;
    LambdaEvaluator(int n, Fn fn) : n_(n), fn_(std::move(fn)) {}
    int Dimension() const override { return n_; }
    void EvaluateWithJacobian(const SCReal* x, SCReal* values, SCReal* jacobian) override
    {
        // Counted before the function runs, so an evaluation that yields NaN is included.
        ++calls;
        fn_(x, values, jacobian);
    }
    int calls = 0;

private:
    int n_;
    Fn fn_;
};

LambdaEvaluator Square()
{
    return LambdaEvaluator(1, [](const SCReal* x, SCReal* f, SCReal* j) {
        f[0] = x[0] * x[0];
        j[0] = SCReal(2.0) * x[0];
    });
}

TEST(NewtonSolverTest, ConvergesToSquareRootOfTwo)
{
    LambdaEvaluator eval = Square();
    NewtonSolver solver(&eval);
    const SCReal target[] = {2};
    SCReal x[] = {1};
    EXPECT_EQ(solver.Solve(target, x, 50, 1e-12, 1e-12), NewtonSolver::Converged);
    EXPECT_NEAR(x[0].value, std::sqrt(2.0), 1e-12);
    // Newton steps from 1 go to 1.5, 1.41667, 1.4142157 and so on, roughly doubling the correct
    // digits each time, so a count above 8 means the Jacobian is not being used properly.
    EXPECT_LE(eval.calls, 8);
}

TEST(NewtonSolverTest, SolvesATwoDimensionalSystem)
{
    // x^2 + y^2 = 5, x - y = 1 from (3, 1): the root (2, 1).
    LambdaEvaluator eval(2, [](const SCReal* x, SCReal* f, SCReal* j) {
        f[0] = x[0] * x[0] + x[1] * x[1];
        f[1] = x[0] - x[1];
        // Row i holds the derivatives of f[i]: j[0] and j[1] belong to the circle, j[2] and j[3]
        // to the line.
        j[0] = SCReal(2.0) * x[0];
        j[1] = SCReal(2.0) * x[1];
        j[2] = 1.0;
        j[3] = -1.0;
    });
    NewtonSolver solver(&eval);
    const SCReal target[] = {5, 1};
    SCReal x[] = {3, 1};
    // At (3, 1) the values are (10, 2), so the full Newton step solves 6a + 2b = -5, a - b = -1
    // and leads to (2.125, 1.125).
    ASSERT_EQ(solver.Solve(target, x, 10, 1e-8, 1e-8), NewtonSolver::Converged);
    EXPECT_NEAR(x[0].value, 2.0, 1e-8);
    EXPECT_NEAR(x[1].value, 1.0, 1e-8);
}

TEST(NewtonSolverTest, FailuresLeaveTheStartUntouched)
{
    struct Case {
        const char* name;
        LambdaEvaluator::Fn fn;
        double start;
        int maxIterations;
    };
    const std::vector<Case> cases = {
        {"singular Jacobian at the start", [](const SCReal* x, SCReal* f, SCReal* j) {
             f[0] = x[0] * x[0];
             j[0] = SCReal(2.0) * x[0];
         }, 0.0, 50},
        {"too few iterations", [](const SCReal* x, SCReal* f, SCReal* j) {
             f[0] = x[0] * x[0];
             j[0] = SCReal(2.0) * x[0];
         }, 1.0, 2},
        {"no iterations", [](const SCReal* x, SCReal* f, SCReal* j) {
             // With a limit of 0 the call bound below is 0 too, so the solver may not evaluate
             // even once.
             f[0] = x[0] * x[0];
             j[0] = SCReal(2.0) * x[0];
         }, 1.0, 0},
        {"NaN value", [](const SCReal*, SCReal* f, SCReal* j) {
             f[0] = std::nan("");
             j[0] = 1.0;
         }, 1.0, 50},
        {"indeterminate value", [](const SCReal*, SCReal* f, SCReal* j) {
             f[0] = SCReal::ConstructFromKind(SCReal::Indeterminate);
             j[0] = 1.0;
         }, 1.0, 50},
        {"NaN Jacobian", [](const SCReal* x, SCReal* f, SCReal* j) {
             f[0] = x[0];
             j[0] = std::nan("");
         }, 1.0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LambdaEvaluator eval(1, c.fn);
        NewtonSolver solver(&eval);
        const SCReal target[] = {2};
        SCReal x[] = {c.start};
        EXPECT_EQ(solver.Solve(target, x, c.maxIterations, 1e-12, 1e-12), NewtonSolver::Failed);
        EXPECT_EQ(x[0], SCReal(c.start));
        // A NaN ends the iteration at once instead of running to the limit.
        EXPECT_LE(eval.calls, c.maxIterations == 50 ? 1 : c.maxIterations);
    }
}

TEST(NewtonSolverTest, CapsTheIterationCount)
{
    // x^2 = -1 has no real root: the iteration wanders until the cap.
    LambdaEvaluator eval = Square();
    NewtonSolver solver(&eval);
    const SCReal target[] = {-1};
    SCReal x[] = {0.5};
    // From 0.5 the steps go to -0.75, then 0.2917, and never settle. The huge limit shows that the
    // solver's own cap overrides the caller's.
    EXPECT_EQ(solver.Solve(target, x, 1000000, 1e-12, 1e-12), NewtonSolver::Failed);
    EXPECT_LE(eval.calls, NewtonSolver::MaxIterationsCap);
}

}  // namespace
