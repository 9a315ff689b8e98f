// Symbolic matrices: first-row determinant expansion and Cramer numerators.
#include "symbolic/algebra/SymMatrix.h"

#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/AlgebraException.h"

namespace {

// Expands determinants recursively through views: each step wraps the current matrix in a minor
// that stores no entries, so a lookup deep in the expansion passes through every enclosing view to
// reach its source. Cramer numerators take the same path, starting from a view with one column
// swapped. Shapes are checked before any entry is read, and the products and sums are returned
// unsimplified.
[[noreturn]] void ThrowShapeError() { throw AlgebraException(SymMatrix::kMatrixShapeError); }

}  // namespace

SymScalar SymMatrix::Determinant() const
{
    const int n = GetRowCount();
    if (n != GetColumnCount() || n > kMaxDeterminantSize)
        ThrowShapeError();
    // Polled on every recursive call, so a long expansion can stop between minors.
    AlgebraCancel::ThrowIfCancelled();
    if (n == 0)
        return SymScalar::ConstructInt(0);
    if (n == 1)
        return GetEntry(0, 0);
    if (n == 2)
        return SymSubtract(SymMultiply(GetEntry(0, 0), GetEntry(1, 1)), SymMultiply(GetEntry(0, 1), GetEntry(1, 0)));
    SymScalar sum = SymScalar::ConstructInt(0);
    for (int i = 0; i < n; ++i) {
        // The view refers to this matrix and lives for one pass of the loop; the term keeps only
        // handles to entries, so it may outlast the view.
        const MinorMatrix minor(*this, 0, i);
        SymScalar term = SymMultiply(GetEntry(0, i), minor.Determinant());
        // Cofactor signs alternate along the first row: for n = 3 the sum is e00 M0 - e01 M1 + e02
        // M2.
        if (i % 2 == 1)
            term = SymNegate(term);
        sum.AddAssign(term);
    }
    return sum;
}

void SymMatrix::CramerNumerators(const SymMatrix& B, DenseMatrix& X) const
{
    // X must be a different object from this matrix and from B, because the views still read both
    // while X is being filled.
    if (B.GetRowCount() != GetRowCount() || X.GetRowCount() != GetColumnCount() ||
        X.GetColumnCount() != B.GetColumnCount())
        ThrowShapeError();
    for (int i = 0; i < B.GetColumnCount(); ++i) {
        for (int j = 0; j < GetColumnCount(); ++j)
            X.SetEntry(j, i, ColumnReplacedMatrix(*this, j, B, i).Determinant());
    }
}

// ---------------------------------------------------------------------------
// DenseMatrix

DenseMatrix::DenseMatrix(int rows, int columns)
    : SymMatrix(rows, columns),
      entries_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), SymScalar::ConstructInt(0))
{
}

std::size_t DenseMatrix::Index(int row, int column) const
{
    // Both indices need their own test: in a 2 x 3 matrix (0, 3) would otherwise land on offset 3,
    // which is entry (1, 0).
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        ThrowShapeError();
    return static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
}

SymScalar DenseMatrix::GetEntry(int row, int column) const { return entries_[Index(row, column)]; }

void DenseMatrix::SetEntry(int row, int column, const SymScalar& value) { entries_[Index(row, column)] = value; }

void DenseMatrix::Scale(const SymScalar& s)
{
    for (SymScalar& entry : entries_)
        entry = SymMultiply(s, entry);
}

// ---------------------------------------------------------------------------
// Views

MinorMatrix::MinorMatrix(const SymMatrix& source, int r, int k)
    : SymMatrix(source.GetRowCount() - 1, source.GetColumnCount() - 1), source_(source), removedRow_(r),
      removedColumn_(k)
{
}

SymScalar MinorMatrix::GetEntry(int row, int column) const
{
    // Indices at or past the removed one shift by one: with column 1 removed, columns 0, 1, 2 read
    // source columns 0, 2, 3.
    return source_.GetEntry(row >= removedRow_ ? row + 1 : row, column >= removedColumn_ ? column + 1 : column);
}

ColumnReplacedMatrix::ColumnReplacedMatrix(const SymMatrix& source, int j0, const SymMatrix& other, int k)
    : SymMatrix(source.GetRowCount(), source.GetColumnCount()), source_(source), other_(other), replacedColumn_(j0),
      otherColumn_(k)
{
}

SymScalar ColumnReplacedMatrix::GetEntry(int row, int column) const
{
    return column == replacedColumn_ ? other_.GetEntry(row, otherColumn_) : source_.GetEntry(row, column);
}
