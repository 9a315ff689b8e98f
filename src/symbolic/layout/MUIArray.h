// A grid of rows and columns; cells are left-aligned in their column and the
// grid's axis is its first row's axis.
#pragma once

#include <vector>

#include "symbolic/layout/MUIObject.h"

class MUIArray : public MUIObject {
public:
    // Every cell starts as an empty string; negative sizes count as 0.
    MUIArray(std::int32_t rows, std::int32_t columns);
    static RefHandle<MUIArray> Construct(std::int32_t rows, std::int32_t columns);

    std::int32_t GetRows() const noexcept { return rows_; }
    std::int32_t GetColumns() const noexcept { return columns_; }
    // The cell, or an empty string outside the grid.
    MUIObjectHandle GetCell(std::int32_t row, std::int32_t column) const;
    // Ignored outside the grid.
    void SetCell(std::int32_t row, std::int32_t column, const MUIObjectHandle& cell);
    // New size; cells inside both sizes stay where they are, new cells are empty.
    void Resize(std::int32_t rows, std::int32_t columns);

    std::int32_t GetKind() const override { return MUIKind::Array; }
    void Measure(std::int32_t level) override;
    void Position(std::int32_t level, std::int32_t x, std::int32_t y) override;
    void Draw(std::int32_t level, std::int32_t x, std::int32_t y) override;
    std::u16string ToLinearText() const override;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;

private:
    std::u16string RowsLinearText() const;
    std::u16string ColumnLinearText() const;
    MUIObjectHandle& Cell(std::int32_t row, std::int32_t column) { return cells_[Index(row, column)]; }
    std::size_t Index(std::int32_t row, std::int32_t column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    std::int32_t rows_ = 0;
    std::int32_t columns_ = 0;
    std::vector<MUIObjectHandle> cells_;
};
