// Sylvester and Bezout rows of two polynomials and the sparse expansion of
// their determinant.
#include "symbolic/algebra/ResultantMatrix.h"

#include <algorithm>

#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/AlgebraException.h"

// ---------------------------------------------------------------------------
// ColumnSigns

ColumnSigns::ColumnSigns(int n) : signs_(static_cast<std::size_t>(std::max(n, 0)))
{
    for (std::size_t k = 0; k < signs_.size(); ++k)
        signs_[k] = k % 2 == 0 ? 1 : -1;
}

// Columns to the left keep their signs, and s ends up as the opposite of the last available one,
// or +1 when there is none. From + - + -, removing column 1 gives + 0 - +.
void ColumnSigns::Remove(int k)
{
    const auto column = static_cast<std::size_t>(k);
    std::int32_t s = 1;
    for (std::size_t j = 0; j < column; ++j) {
        if (signs_[j] != 0)
            s = -signs_[j];
    }
    signs_[column] = 0;
    for (std::size_t j = column + 1; j < signs_.size(); ++j) {
        if (signs_[j] != 0) {
            signs_[j] = s;
            s = -s;
        }
    }
}

// ---------------------------------------------------------------------------
// ResultantMatrix

ResultantMatrix::ResultantMatrix(const Polynomial& P, const Polynomial& Q) : n_(std::max(P.Degree(), Q.Degree()))
{
    rows_.resize(static_cast<std::size_t>(n_));
    if (P.Degree() >= Q.Degree())
        Build(P, Q);
    else
        Build(Q, P);
}

void ResultantMatrix::SetRow(int r, const Polynomial& row)
{
    // Every column index must exist: a term of power n or above has none.
    if (!row.List().IsEmpty() && row.Degree() >= n_)
        throw AlgebraException(kRowOutsideMatrix);
    rows_[static_cast<std::size_t>(r)].Share(row);
}

// The loop leaves i equal to d, so the Bezout rows fill the remaining g rows. With degrees 3 and
// 1, n = 3 and d = 2: rows G and G v, then one Bezout row. Equal degrees leave i at 0 and make
// every row Bezout.
void ResultantMatrix::Build(const Polynomial& F, const Polynomial& G)
{
    const int g = G.Degree();
    const int d = n_ - g;
    // G, G v, ..., G v^(d-1): the Sylvester rows.
    int i = 0;
    if (d != 0) {
        SetRow(0, G);
        for (i = 1; i < d; ++i)
            SetRow(i, G.ShiftedBy(i));
    }
    // H must have degree n like F, or the leading terms in SetBezoutRow would not pair up and
    // cancel.
    const Polynomial H = d != 0 ? G.ShiftedBy(d) : G;
    for (int k = 0; k < n_ - i; ++k)
        SetBezoutRow(F, H, i, k);
}

void ResultantMatrix::SetBezoutRow(const Polynomial& F, const Polynomial& H, int i, int k)
{
    Polynomial A = Polynomial::ConstructInVariable(F.GetVariable());
    Polynomial B = Polynomial::ConstructInVariable(F.GetVariable());
    for (int t = 0; t <= k; ++t) {
        const auto source = static_cast<std::uint16_t>(n_ - k + t);
        A.List().AddTerm(F.GetCoefficient(source), static_cast<std::uint16_t>(t));
        B.List().AddTerm(H.GetCoefficient(source), static_cast<std::uint16_t>(t));
    }
    // In F B - H A the powers n and above cancel once normalised.
    Polynomial R = Polynomial::ConstructDifference(Polynomial::ConstructProduct(F, B), Polynomial::ConstructProduct(H, A));
    // Normalise changes the list in place, so R needs a list of its own first. It must also run
    // before SetRow, whose degree check would otherwise still meet the uncancelled powers.
    R.MakeUnique();
    R.List().Normalise();
    SetRow(i + k, R);
}

SymScalar ResultantMatrix::Determinant() const { return ExpandFromRow(0, ColumnSigns(n_)); }

SymScalar ResultantMatrix::ExpandFromRow(int r, const ColumnSigns& signs) const
{
    // Past the last row the empty product is 1, which also covers n = 0.
    if (r == n_)
        return SymScalar::ConstructInt(1);
    AlgebraCancel::ThrowIfCancelled();
    SymScalar sum = SymScalar::ConstructInt(0);
    for (const CoefficientTerm& term : rows_[static_cast<std::size_t>(r)].List()) {
        // Zero means that a row above already took this column.
        const int sign = signs[term.power];
        if (sign == 0)
            continue;
        // Each term works on its own copy, so that sibling terms still see the column as
        // available. For rows (a, b) and (c, d) this yields a d - b c.
        ColumnSigns rest = signs;
        rest.Remove(term.power);
        const SymScalar signed_ = SymMultiply(SymScalar::ConstructInt(sign), term.coefficient);
        sum = SymAdd(sum, SymMultiply(signed_, ExpandFromRow(r + 1, rest)));
    }
    return sum;
}
