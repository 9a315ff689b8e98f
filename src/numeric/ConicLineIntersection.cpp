// Intersection of a conic with a line through a small dense solver: the
// linear equations are eliminated with complete pivoting, their solution
// line X0 + tau X1 is substituted into the quadratic form, and the quadratic
// in tau is solved.
#include "numeric/ConicLineIntersection.h"

#include <utility>

#include "numeric/NumericTolerances.h"
#include "numeric/TangentCircles.h"
#include "numeric/transform.h"

namespace {

struct ColumnExchange {
    int first = 0;
    int second = 0;
};

// The linear system after elimination: upper triangular in its first m
// columns, with the column exchanges that brought the pivots there.
struct EliminatedSystem {
    int unknowns = 0;
    ConstraintRows rows{};
    ConstraintRightSides rhs{};
    ConstraintFormMatrix form{};
    std::array<ColumnExchange, kMaxConstrainedUnknowns> exchanges{};
    int exchangeCount = 0;
};

void ExchangeColumns(EliminatedSystem& sys, int j, int k)
{
    for (auto& row : sys.rows)
        std::swap(row[j], row[k]);
    // The form follows the unknowns, so it keeps describing the same equation.
    std::swap(sys.form[j], sys.form[k]);
    for (auto& row : sys.form)
        std::swap(row[j], row[k]);
    sys.exchanges[sys.exchangeCount++] = {j, k};
}

// Gaussian elimination with complete pivoting; false for a singular pivot
// (below 1e-12, or not a number).
bool Eliminate(EliminatedSystem& sys)
{
    const int m = sys.unknowns - 1;
    for (int k = 0; k < m; ++k) {
        int pivotRow = k;
        int pivotColumn = k;
        SCReal best = SCRealAbs(sys.rows[k][k]);
        for (int i = k; i < m; ++i) {
            for (int j = k; j < sys.unknowns; ++j) {
                const SCReal size = SCRealAbs(sys.rows[i][j]);
                if (SCRealGreater(size, best)) {
                    best = size;
                    pivotRow = i;
                    pivotColumn = j;
                }
            }
        }
        if (!SCRealGreaterEqual(best, SCReal(kNumericZero)))
            return false;
        std::swap(sys.rows[k], sys.rows[pivotRow]);
        std::swap(sys.rhs[k], sys.rhs[pivotRow]);
        if (pivotColumn != k)
            ExchangeColumns(sys, k, pivotColumn);
        for (int i = k + 1; i < m; ++i) {
            const SCReal factor = sys.rows[i][k] * sys.rows[k][k].Reciprocal();
            for (int j = k; j < sys.unknowns; ++j)
                sys.rows[i][j] -= factor * sys.rows[k][j];
            sys.rhs[i] -= factor * sys.rhs[k];
        }
    }
    return true;
}

// The point of the solution line whose free (last) unknown is tau; weight is
// the constant coordinate (1 for a point, 0 for the direction).
ConstraintSolution BackSubstitute(const EliminatedSystem& sys, SCReal tau, SCReal weight)
{
    const int n = sys.unknowns;
    ConstraintSolution x{};
    x[n - 1] = tau;
    x[n] = weight;
    for (int i = n - 2; i >= 0; --i) {
        SCReal sum = weight * sys.rhs[i];
        for (int j = i + 1; j < n; ++j)
            sum -= sys.rows[i][j] * x[j];
        x[i] = sum * sys.rows[i][i].Reciprocal();
    }
    return x;
}

// u^T M v over the unknowns and the constant coordinate.
SCReal FormProduct(const EliminatedSystem& sys, const ConstraintSolution& u, const ConstraintSolution& v)
{
    SCReal sum;
    for (int i = 0; i <= sys.unknowns; ++i)
        for (int j = 0; j <= sys.unknowns; ++j)
            sum += u[i] * sys.form[i][j] * v[j];
    return sum;
}

// Sum of |u_i M_ij v_j|: the size of the terms FormProduct adds, which
// bounds its rounding error however much the terms cancel.
SCReal FormProductMagnitude(const EliminatedSystem& sys, const ConstraintSolution& u, const ConstraintSolution& v)
{
    SCReal sum;
    for (int i = 0; i <= sys.unknowns; ++i)
        for (int j = 0; j <= sys.unknowns; ++j)
            sum += SCRealAbs(u[i] * sys.form[i][j] * v[j]);
    return sum;
}

// Roots of alpha tau^2 + beta tau + gamma. A discriminant within rounding of
// zero, judged against the size of the terms that formed it (not against
// beta, which vanishes when the touching point has tau 0), is one touching
// point.
int SolveTauQuadratic(const EliminatedSystem& sys, const ConstraintSolution& base,
                      const ConstraintSolution& direction, SCReal& tau1, SCReal& tau2)
{
    const SCReal alpha = FormProduct(sys, direction, direction);
    const SCReal beta = SCReal(2.0) * FormProduct(sys, base, direction);
    const SCReal gamma = FormProduct(sys, base, base);
    if (SCRealGreater(SCRealAbs(alpha), kNumericZero)) {
        const SCReal four(4.0);
        const SCReal betaSize = SCReal(2.0) * FormProductMagnitude(sys, base, direction);
        const SCReal termSize = betaSize * betaSize + four * SCRealAbs(alpha) * FormProductMagnitude(sys, base, base);
        const SCReal D = beta * beta - four * alpha * gamma;
        if (SCRealLessEqual(SCRealAbs(D), SCReal(kNumericZero) * termSize)) {
            tau1 = beta.Negated() * (SCReal(2.0) * alpha).Reciprocal();
            return 1;
        }
    }
    return SolveQuadratic(alpha, beta, gamma, &tau1, &tau2);
}

// Puts the unknowns back in their original order.
void UndoExchanges(const EliminatedSystem& sys, ConstraintSolution& x)
{
    for (int i = sys.exchangeCount - 1; i >= 0; --i)
        std::swap(x[sys.exchanges[i].first], x[sys.exchanges[i].second]);
}

}  // namespace

int SolveQuadraticWithLinearConstraints(int n, const ConstraintRows& rows, const ConstraintRightSides& rhs,
                                        const ConstraintFormMatrix& form, ConstraintSolution& first,
                                        ConstraintSolution& second, int* status)
{
    SetStatus(status, 0);
    if (n < 1 || n > kMaxConstrainedUnknowns) {
        SetStatus(status, 1);
        return 0;
    }
    EliminatedSystem sys;
    sys.unknowns = n;
    sys.rows = rows;
    sys.rhs = rhs;
    sys.form = form;
    if (!Eliminate(sys)) {
        SetStatus(status, 1);
        return 0;
    }

    const ConstraintSolution base = BackSubstitute(sys, SCReal(0.0), SCReal(1.0));
    const ConstraintSolution direction = BackSubstitute(sys, SCReal(1.0), SCReal(0.0));
    SCReal tau1, tau2;
    int count = SolveTauQuadratic(sys, base, direction, tau1, tau2);
    // A double root is one touching point, whatever the discriminant test said.
    if (count == 2 && SCRealEqual(tau1, tau2))
        count = 1;
    if (count >= 1) {
        first = BackSubstitute(sys, tau1, SCReal(1.0));
        UndoExchanges(sys, first);
    }
    if (count >= 2) {
        second = BackSubstitute(sys, tau2, SCReal(1.0));
        UndoExchanges(sys, second);
    }
    return count;
}

int IntersectConicWithLine(const quadratic_form& Q, SCReal a, SCReal b, SCReal c, s_vector* first,
                           s_vector* second, int* status)
{
    ConstraintRows rows{};
    ConstraintRightSides rhs{};
    ConstraintFormMatrix form{};
    rows[0][0] = a;
    rows[0][1] = b;
    rhs[0] = c.Negated();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            form[i][j] = Q.q[i][j];

    ConstraintSolution x1{}, x2{};
    int localStatus = 0;
    const int count = SolveQuadraticWithLinearConstraints(2, rows, rhs, form, x1, x2, &localStatus);
    SetStatus(status, localStatus);
    if (localStatus != 0)
        return count;
    if (count >= 1 && first)
        *first = s_vector(x1[0], x1[1]);
    if (count >= 2 && second)
        *second = s_vector(x2[0], x2[1]);
    return count;
}
