// Quadratic roots, radii of circles touching three touching circles, and
// the line of a linear system against a quadric. Branches are decided by
// the cached values only; chosen intermediate results are named through the
// manager so that the expressions stay small.
#include <utility>

#include "engine/symconstruct/SymbolicContext.h"
#include "symbolic/nodes/IfZeroRValue.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SCReal AbsValue(const SymScalar& x) { return SCRealAbs(x.GetValue()); }

bool Below(const SymScalar& x, double bound) { return SCRealLess(AbsValue(x), SCReal(bound)); }

// Exchanges columns i and j of A (rows 1..n-1) and the rows and columns i
// and j of Q (indices 1..n+1).
void ExchangeColumns(int n, SymbolicContext::SymRows& A, SymbolicContext::SymRows& Q, int i, int j)
{
    // Rows keep their places, so the right-hand side b needs no matching exchange. Q must change
    // in both rows and columns, or its form would no longer describe the renumbered unknowns.
    for (int r = 1; r <= n - 1; ++r)
        std::swap(A[r][i], A[r][j]);
    std::swap(Q[i], Q[j]);
    for (int r = 1; r <= n + 1; ++r)
        std::swap(Q[r][i], Q[r][j]);
}

}  // namespace

// Returns how many roots were written, without testing the sign of the discriminant. With touch
// set, the paths that return one root after the zero test on a leave t2 as the caller had it.
int SymbolicContext::QuadraticRoots(const SymScalar& a, const SymScalar& b, const SymScalar& c, SymScalar& t1,
                                    SymScalar& t2, bool touch)
{
    // Without a square term the equation is b.t + c = 0, and both outputs get its root. When b is
    // zero as well, the root is set to 0 and the count is still 1.
    if (a.IsZero()) {
        t1 = b.IsZero() ? Int(0) : SymDivide(SymNegate(c), b);
        t2 = t1;
        return 1;
    }
    bool nearLinear = false;
    SymScalar linear;
    // Here a is not recognised as zero but its cached value is tiny, so the quadratic formula
    // would divide by almost nothing. A touching case settles for the linear root; otherwise that
    // root is kept for the end of the method.
    if (Below(a, 1e-8)) {
        if (touch) {
            t1 = SymDivide(SymNegate(c), b);
            return 1;
        }
        nearLinear = true;
        linear = SymDivide(SymNegate(c), b);
    }
    // For a = 1, b = -5, c = 6, h is 1/2 and the discriminant is 1, giving t1 = 3 and t2 = 2. With
    // a negative a, h is negative too and t1 becomes the smaller root.
    const SymScalar h = SymDivide(Int(1), SymMultiply(Int(2), a));
    const SymScalar disc = SymSubtract(SymMultiply(b, b), SymMultiply(SymMultiply(Int(4), a), c));
    // At a touching position the discriminant should vanish, and rounding may leave it slightly
    // negative. Taking the double root -b / 2a avoids the square root altogether.
    if (touch && Below(disc, 1e-8)) {
        t1 = SymMultiply(SymNegate(b), h);
        return 1;
    }
    const SymScalar s = IntermediatePhi(SymSqrt(disc));
    t1 = SymMultiply(SymAdd(SymNegate(b), s), h);
    t2 = SymMultiply(SymSubtract(SymNegate(b), s), h);
    if (nearLinear) {
        // Both forms go into the expression, together with the coefficient a that decides between
        // them, instead of fixing the choice by the present cached value.
        t1 = SymScalar(new IfZeroRValue(a, linear, t1));
        t2 = SymScalar(new IfZeroRValue(a, linear, t2));
    }
    return 2;
}

void SymbolicContext::TouchingRadiusInner(const SymScalar& r1, const SymScalar& r2, const SymScalar& r3,
                                          SymScalar& r)
{
    // Works on curvatures, the reciprocals of the radii: the small circle in the gap has k1 + k2 +
    // k3 + 2s. Three radii of 1 give s = 1.732 and r = 1 / 6.464 = 0.155.
    const SymScalar k1 = SymReciprocal(r1), k2 = SymReciprocal(r2), k3 = SymReciprocal(r3);
    const SymScalar s =
        IntermediatePhi(SymSqrt(SymAdd(SymAdd(SymMultiply(k1, k2), SymMultiply(k1, k3)), SymMultiply(k2, k3))));
    r = IntermediatePhi(SymReciprocal(SymAdd(SymAdd(SymAdd(k1, k2), k3), SymMultiply(Int(2), s))));
}

void SymbolicContext::TouchingRadiusOuter(const SymScalar& r1, const SymScalar& r2, const SymScalar& r3,
                                          SymScalar& r)
{
    const SymScalar k1 = SymReciprocal(r1), k2 = SymReciprocal(r2), k3 = SymReciprocal(r3);
    const SymScalar s =
        IntermediatePhi(SymSqrt(SymAdd(SymAdd(SymMultiply(k1, k2), SymMultiply(k1, k3)), SymMultiply(k2, k3))));
    // The circle around the three has curvature 2s - (k1 + k2 + k3), so r is positive only while
    // 2s exceeds the sum. Three radii of 1 give 1 / 0.464 = 2.155.
    const SymScalar minusSum = SymSubtract(SymSubtract(SymNegate(k1), k2), k3);
    r = IntermediatePhi(SymReciprocal(SymAdd(minusSum, SymMultiply(Int(2), s))));
}

int SymbolicContext::TouchingRadiusEnclosed(const SymScalar& r1, const SymScalar& r2, const SymScalar& r3,
                                            SymScalar& r4, SymScalar& r5)
{
    const SymScalar k1 = SymReciprocal(r1), k2 = SymReciprocal(r2), k3 = SymReciprocal(r3);
    // The first circle encloses the other two, so its curvature enters with a minus sign. Radii 6,
    // 2 and 3 give s = 1/6 and a base of 2/3, hence r4 = 1 and r5 = 3.
    const SymScalar s = IntermediatePhi(
        SymSqrt(SymAdd(SymSubtract(SymNegate(SymMultiply(k1, k2)), SymMultiply(k1, k3)), SymMultiply(k2, k3))));
    const SymScalar base = SymAdd(SymAdd(SymNegate(k1), k2), k3);
    const SymScalar twice = SymMultiply(Int(2), s);
    r4 = IntermediatePhi(SymReciprocal(SymAdd(base, twice)));
    r5 = IntermediatePhi(SymReciprocal(SymSubtract(base, twice)));
    // A negative r5 is no usable circle and lowers the count to 1, but r5 has been written all the
    // same.
    return SCRealLess(r5.GetValue(), SCReal(0.0)) ? 1 : 2;
}

// Solves n - 1 linear equations in n unknowns together with one quadric. Indices start at 1, and
// index n + 1 of Q stands for the constant term. A, b and Q are changed in place, so callers must
// not expect their old contents afterwards.
int SymbolicContext::LinearQuadricIntersection(int n, SymRows& A, std::vector<SymScalar>& b, SymRows& Q,
                                               std::vector<SymScalar>& S1, std::vector<SymScalar>& S2,
                                               std::int32_t& status)
{
    status = 0;
    std::vector<std::pair<int, int>> exchanges;
    // Elimination stops before the last equation, whose pivot is chosen separately below. For n =
    // 2 the loop does not run at all.
    for (int i = 1; i <= n - 2 && status == 0; ++i) {
        int pr = i, pc = i;
        SCReal best(0.0);
        for (int r = i; r <= n - 1; ++r)
            for (int c = r; c <= n; ++c)
                if (SCRealGreater(AbsValue(A[r][c]), best)) {
                    best = AbsValue(A[r][c]);
                    pr = r;
                    pc = c;
                }
        if (SCRealLess(best, SCReal(1e-12)))
            status = 1;
        // Exchanging columns renumbers the unknowns. The exchange is logged so that the solutions
        // can be put back in the caller's order.
        if (pc != i) {
            ExchangeColumns(n, A, Q, pc, i);
            exchanges.emplace_back(pc, i);
        }
        // Columns left of i hold leftovers of earlier steps. They are not cleared, and nothing
        // reads them again, so the swap can start at i.
        for (int c = i; c <= n; ++c)
            std::swap(A[pr][c], A[i][c]);
        std::swap(b[pr], b[i]);
        // Column i keeps its values throughout this step, since the update of A below starts at
        // column i + 1; b and the factors f therefore both see the same pivot column.
        for (int k = i + 1; k <= n - 1; ++k)
            b[k] = SymSubtract(b[k], SymDivide(SymMultiply(A[k][i], b[i]), A[i][i]));
        for (int j = i + 1; j <= n; ++j) {
            const SymScalar f = IntermediatePhi(SymDivide(A[i][j], A[i][i]));
            for (int k = i + 1; k <= n - 1; ++k)
                A[k][j] = SymSubtract(A[k][j], SymMultiply(A[k][i], f));
        }
    }
    // The larger of the last equation's two entries becomes its pivot; the
    // other unknown is left free.
    if (status == 0 && SCRealLess(AbsValue(A[n - 1][n - 1]), AbsValue(A[n - 1][n]))) {
        ExchangeColumns(n, A, Q, n - 1, n);
        exchanges.emplace_back(n - 1, n);
    }
    // The solutions of the linear part are written as X + t.Y, with t the free unknown n. Entry n
    // + 1 is the homogeneous 1, so it is 1 in X and 0 in Y.
    std::vector<SymScalar> X(n + 2, Int(0)), Y(n + 2, Int(0));
    Y[n] = Int(1);
    X[n + 1] = Int(1);
    for (int r = n - 1; r >= 1; --r) {
        // A vanishing pivot only sets the status here. The loop runs to its end, and the return
        // comes after it, before S1 and S2 are touched.
        if (Below(A[r][r], 1e-12))
            status = 1;
        SymScalar y = Int(0);
        SymScalar x = SymDivide(b[r], A[r][r]);
        for (int j = r + 1; j <= n; ++j) {
            y = SymSubtract(y, SymDivide(SymMultiply(A[r][j], Y[j]), A[r][r]));
            x = SymSubtract(x, SymDivide(SymMultiply(A[r][j], X[j]), A[r][r]));
        }
        X[r] = IntermediatePhi(x);
        Y[r] = IntermediatePhi(y);
    }
    if (status == 1)
        return 0;
    // Putting X + t.Y into the quadric gives q2.t² + q1.t + q0. The full matrix is summed, so a
    // mixed coefficient has to be split over Q[i][j] and Q[j][i], not entered whole in both.
    SymScalar q2 = Int(0), q1 = Int(0), q0 = Int(0);
    for (int i = 1; i <= n + 1; ++i)
        for (int j = 1; j <= n + 1; ++j) {
            q2 = SymAdd(q2, SymMultiply(SymMultiply(Q[i][j], Y[i]), Y[j]));
            q1 = SymAdd(q1, SymMultiply(Q[i][j], SymAdd(SymMultiply(Y[i], X[j]), SymMultiply(Y[j], X[i]))));
            q0 = SymAdd(q0, SymMultiply(SymMultiply(Q[i][j], X[i]), X[j]));
        }
    SymScalar t1, t2;
    // With touch false, t1 and t2 are written on every path, so both solution vectors can be
    // filled even when the count is 1.
    const int count = QuadraticRoots(q2, q1, q0, t1, t2, false);
    S1.assign(n + 2, Int(0));
    S2.assign(n + 2, Int(0));
    S1[n] = t1;
    S2[n] = t2;
    for (std::vector<SymScalar>* S : {&S1, &S2}) {
        // Goes upwards through the triangular rows, since unknown r depends on those numbered
        // above it.
        for (int r = n - 1; r >= 1; --r) {
            SymScalar sum = Int(0);
            for (int j = r + 1; j <= n; ++j)
                sum = SymAdd(sum, SymMultiply(A[r][j], (*S)[j]));
            const SymScalar s = IntermediatePhi(sum);
            (*S)[r] = SymDivide(SymSubtract(b[r], s), A[r][r]);
        }
        // The exchanges must be undone last first, because a later one may have moved an entry
        // that an earlier one had already moved.
        for (auto it = exchanges.rbegin(); it != exchanges.rend(); ++it)
            std::swap((*S)[it->first], (*S)[it->second]);
    }
    return count;
}

int SymbolicContext::SolvePolynomialSystem(const std::vector<SymScalar>& input, int mode, std::int32_t& status,
                                           std::vector<SymScalar>& solutions)
{
    solutions.clear();
    // Expects nine quadric entries row by row, the two line coefficients and the right-hand side.
    // Entries 1,0,0, 0,1,0, 0,0,-25 with 1, 0, 3 mean x² + y² = 25 and x = 3, and the solutions
    // become 3, 4, 3, -4.
    if (mode != SolverMode::ConicAndLine || input.size() < 12) {
        status = 1;
        return 0;
    }
    const int n = 2;
    SymRows A(n, std::vector<SymScalar>(n + 1));
    A[1][1] = input[9];
    A[1][2] = input[10];
    std::vector<SymScalar> b(n + 1);
    b[1] = input[11];
    SymRows Q(n + 2, std::vector<SymScalar>(n + 2));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Q[i + 1][j + 1] = input[3 * i + j];
    std::vector<SymScalar> S1, S2;
    const int count = LinearQuadricIntersection(n, A, b, Q, S1, S2, status);
    if (status != 0)
        return 0;
    // Both points are stored even when the count is 1; they are then the same point twice. On
    // failure the list stays empty.
    solutions = {S1[1], S1[2], S2[1], S2[2]};
    return count;
}
