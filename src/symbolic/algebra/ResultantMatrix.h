// The resultant of two polynomials in one variable, up to a constant factor,
// as the determinant of a square matrix of coefficient rows: Sylvester rows
// (shifts of the lower-degree polynomial) for the difference of the degrees,
// then Bezout rows. Used to eliminate a curve's parameter.
#pragma once

#include <cstdint>
#include <vector>

#include "symbolic/algebra/Polynomial.h"

// The columns still available during the expansion, each with the sign its
// cofactor takes: +1, -1, +1 ... from left to right over the available
// columns, 0 for a used one.
class ColumnSigns {
public:
    // +1, -1, +1 ... over n columns.
    explicit ColumnSigns(int n);

    // Marks column k used and renumbers the signs of the columns after it.
    void Remove(int k);
    int operator[](int k) const { return signs_[static_cast<std::size_t>(k)]; }
    int GetCount() const noexcept { return static_cast<int>(signs_.size()); }

private:
    std::vector<std::int32_t> signs_;
};

// Input domain: two polynomials in the same variable, the caller's of
// degree at least 1 (n = 0 gives the determinant 1). The determinant is
// exponential in n and left unsimplified; the caller simplifies and expands.
//
// Failure: a Bezout row whose top coefficients do not simplify to zero
// would hold a power of n or more, which has no column: building the
// matrix then throws AlgebraException (code kRowOutsideMatrix) instead of
// indexing outside it. Expansion limits and cancellation pass through.
// Rows share coefficient lists with the polynomials that produced them.
// One thread at a time.
class ResultantMatrix {
public:
    static constexpr std::int32_t kRowOutsideMatrix = 3;

    // n := the larger degree; rows built from F, the polynomial of higher
    // degree (P when equal), and G, the other.
    ResultantMatrix(const Polynomial& P, const Polynomial& Q);

    int GetSize() const noexcept { return n_; }
    const SCoefficientList& GetRow(int r) const { return rows_[static_cast<std::size_t>(r)]; }
    // Row r shares the polynomial's coefficient list (its content factor,
    // a non-zero rational, is dropped: a row scaled by a constant).
    void SetRow(int r, const Polynomial& row);

    // Laplace expansion along each row in turn, over the non-zero entries.
    SymScalar Determinant() const;
    SymScalar ExpandFromRow(int r, const ColumnSigns& signs) const;

private:
    void Build(const Polynomial& F, const Polynomial& G);
    // Row i + k := F * B - H * A, A and B the top k + 1 coefficients of F
    // and H moved down to the powers 0 ... k.
    void SetBezoutRow(const Polynomial& F, const Polynomial& H, int i, int k);

    std::vector<SCoefficientList> rows_;
    int n_ = 0;
};
