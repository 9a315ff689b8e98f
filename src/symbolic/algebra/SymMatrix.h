// Matrices of expressions for exact linear algebra by Cramer's rule: a dense
// matrix, and views (a minor, a matrix with one column replaced) that read
// their entries from another matrix without copying.
#pragma once

#include <cstdint>
#include <vector>

#include "symbolic/nodes/SymScalar.h"

class DenseMatrix;

// Indices start at 0. Entries are handed out as copies of handles.
//
// Failure: the determinant expands along the first row and grows as n!, so
// a matrix larger than kMaxDeterminantSize x kMaxDeterminantSize, a
// non-square one, and CramerNumerators with mismatched sizes throw
// AlgebraException (code kMatrixShapeError) instead of computing; the
// expansion polls AlgebraCancel, whose exception passes. Views hold plain
// pointers to their sources and must not outlive them. One thread at a time.
class SymMatrix {
public:
    // The engine's largest systems (the Cramer systems of released
    // mechanics constraints) stay below this size; 9! products would not.
    static constexpr int kMaxDeterminantSize = 8;
    static constexpr std::int32_t kMatrixShapeError = 2;

    SymMatrix(int rows, int columns) : rows_(rows < 0 ? 0 : rows), columns_(columns < 0 ? 0 : columns) {}
    virtual ~SymMatrix() = default;

    // A copy of entry (row, column).
    virtual SymScalar GetEntry(int row, int column) const = 0;
    virtual int GetRowCount() const { return rows_; }
    virtual int GetColumnCount() const { return columns_; }

    // Expansion along the first row down to 2 x 2 minors, unsimplified:
    // 1 x 1 gives its entry, 2 x 2 gives e00 e11 - e01 e10, no rows give 0.
    SymScalar Determinant() const;
    // For this coefficient matrix A and right-hand sides B: X(j, i) := det
    // of A with column j replaced by column i of B, for every column i of B
    // and j of A. No division by det A: the caller divides. X must have A's
    // column count as rows and B's column count as columns, and B as many
    // rows as A.
    void CramerNumerators(const SymMatrix& B, DenseMatrix& X) const;

protected:
    // Copies only as the base of a copyable matrix (DenseMatrix).
    SymMatrix(const SymMatrix&) = default;
    SymMatrix& operator=(const SymMatrix&) = default;

    int rows_;
    int columns_;
};

// Rows x columns entries, row-major, all the integer 0 at construction.
class DenseMatrix : public SymMatrix {
public:
    DenseMatrix(int rows, int columns);

    // Throws AlgebraException for an index outside the matrix.
    SymScalar GetEntry(int row, int column) const override;
    void SetEntry(int row, int column, const SymScalar& value);
    // Every entry := SymMultiply(s, entry).
    void Scale(const SymScalar& s);

private:
    std::size_t Index(int row, int column) const;

    std::vector<SymScalar> entries_;
};

// The source without row r and column k.
class MinorMatrix : public SymMatrix {
public:
    MinorMatrix(const SymMatrix& source, int r, int k);
    SymScalar GetEntry(int row, int column) const override;

private:
    const SymMatrix& source_;
    int removedRow_;
    int removedColumn_;
};

// The source with its column j0 replaced by column k of the other matrix.
class ColumnReplacedMatrix : public SymMatrix {
public:
    ColumnReplacedMatrix(const SymMatrix& source, int j0, const SymMatrix& other, int k);
    SymScalar GetEntry(int row, int column) const override;

private:
    const SymMatrix& source_;
    const SymMatrix& other_;
    int replacedColumn_;
    int otherColumn_;
};
