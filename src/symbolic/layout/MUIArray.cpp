// Grids: cells, resizing, measuring, drawing and text forms.
#include "symbolic/layout/MUIArray.h"

#include <algorithm>

#include "symbolic/layout/MUIAligner.h"
#include "symbolic/layout/MathDisplaySystem.h"

// The cell count, rows times columns, comes from Index, which reads columns_; so cells_ has to be
// initialised after both sizes, as the declaration order ensures.
MUIArray::MUIArray(std::int32_t rows, std::int32_t columns)
    : rows_(std::max(rows, 0)), columns_(std::max(columns, 0)), cells_(Index(rows_, 0)) {}

RefHandle<MUIArray> MUIArray::Construct(std::int32_t rows, std::int32_t columns) {
    return RefHandle<MUIArray>(new MUIArray(rows, columns));
}

MUIObjectHandle MUIArray::GetCell(std::int32_t row, std::int32_t column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        return MUIStringHandleEmpty();
    }
    return cells_[Index(row, column)];
}

void MUIArray::SetCell(std::int32_t row, std::int32_t column, const MUIObjectHandle& cell) {
    if (row >= 0 && row < rows_ && column >= 0 && column < columns_) {
        Cell(row, column) = cell;
    }
}

// Cells are copied by row and column because a new column count changes their index: cell (1, 0)
// is entry 2 of a 2 by 2 grid but entry 3 of a 2 by 3 grid. The temporary grid also clamps
// negative sizes.
void MUIArray::Resize(std::int32_t rows, std::int32_t columns) {
    MUIArray resized(rows, columns);
    const std::int32_t keptRows = std::min(rows_, resized.rows_);
    const std::int32_t keptColumns = std::min(columns_, resized.columns_);
    for (std::int32_t r = 0; r < keptRows; ++r) {
        for (std::int32_t c = 0; c < keptColumns; ++c) {
            resized.Cell(r, c) = Cell(r, c);
        }
    }
    rows_ = resized.rows_;
    columns_ = resized.columns_;
    cells_ = std::move(resized.cells_);
}

// Rows top to bottom, each on its first cell's axis; columns left to right,
// each as wide as its widest cell; cells left-aligned.
void MUIArray::Measure(std::int32_t level) {
    // Every cell is measured before any is placed, since the alignment below reads their sizes and
    // adds to their offsets.
    MUIObject::Measure(level);
    metrics_.width = metrics_.height = metrics_.axis = 0;
    for (MUIObjectHandle& cell : cells_) {
        cell->Measure(level);
    }
    // Without this return an empty grid would read a cell that does not exist, and taking off the
    // last gap would make its size negative.
    if (rows_ == 0 || columns_ == 0) {
        return;
    }
    MathDisplaySystem& display = CurrentMathDisplay();
    const std::int32_t rowGap = display.GetArrayRowGap(level);
    std::int32_t top = 0;
    for (std::int32_t r = 0; r < rows_; ++r) {
        // A copy, so that growing the row's box leaves the first cell's own box alone. AlignOnAxis
        // keeps the axis of its first argument, hence the whole row follows the first cell.
        MUIMetrics accumulated = Cell(r, 0)->Metrics();
        for (std::int32_t c = 1; c < columns_; ++c) {
            AlignOnAxis(accumulated, Cell(r, c)->Metrics(), accumulated);
        }
        // Zero or negative: how far the row's tallest rise goes above the first cell's top. At -3
        // every cell moves 3 down, and the row's height and axis grow by 3, which makes the
        // highest cell start exactly at the row's top.
        std::int32_t highest = 0;
        for (std::int32_t c = 0; c < columns_; ++c) {
            highest = std::min(highest, Cell(r, c)->Metrics().yOffset);
        }
        for (std::int32_t c = 0; c < columns_; ++c) {
            Cell(r, c)->Metrics().yOffset += top - highest;
        }
        if (r == 0) {
            metrics_.axis = accumulated.axis - highest;
        }
        top += accumulated.height - highest + rowGap;
    }
    // Each row added a gap after itself, so the one below the last row is taken off again; the
    // columns do the same with their width.
    metrics_.height = top - rowGap;

    const std::int32_t columnGap = display.GetArrayColumnGap(level);
    std::int32_t left = 0;
    for (std::int32_t c = 0; c < columns_; ++c) {
        std::int32_t widest = 0;
        for (std::int32_t r = 0; r < rows_; ++r) {
            MUIMetrics& box = Cell(r, c)->Metrics();
            // The column's left edge is added before the width is known, because cells are
            // left-aligned: widths 10 and 6 with gap 4 both start at left, and the next column
            // starts 14 further on.
            box.xOffset += left;
            widest = std::max(widest, box.width);
        }
        left += widest + columnGap;
    }
    metrics_.width = left - columnGap;
}

// Cells get the grid's own level here and in Draw, the same one they were measured with.
void MUIArray::Position(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    for (MUIObjectHandle& cell : cells_) {
        cell->Position(level, x, y);
    }
}

void MUIArray::Draw(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    for (MUIObjectHandle& cell : cells_) {
        cell->Draw(level, x, y);
    }
}

// A grid of one column, even a single cell, is written without braces; all others get one brace
// group per row.
std::u16string MUIArray::ToLinearText() const { return columns_ == 1 ? ColumnLinearText() : RowsLinearText(); }

// "{p,q},{r,s}": one brace group per row with a non-empty cell; a comma that
// belongs to a later row or cell is written even when what precedes it was
// empty.
std::u16string MUIArray::RowsLinearText() const {
    std::u16string out;
    for (std::int32_t r = 0; r < rows_; ++r) {
        std::u16string row = r > 0 ? u",{" : u"{";
        bool written = false;
        for (std::int32_t c = 0; c < columns_; ++c) {
            // Empty cells leave no placeholder: "p", "", "r" gives "{p,r}", while "", "q" gives
            // "{,q}" because the comma depends on the column index alone.
            const std::u16string text = cells_[Index(r, c)]->ToLinearText();
            if (text.empty()) {
                continue;
            }
            if (c > 0) {
                row += u",";
            }
            row += text;
            written = true;
        }
        if (written) {
            out += row + u"}";
        }
    }
    return out;
}

// A column vector: the non-empty cells top to bottom; a cell with "|" as its
// second character ends the text there.
std::u16string MUIArray::ColumnLinearText() const {
    std::u16string out;
    for (std::int32_t r = 0; r < rows_; ++r) {
        const std::u16string text = cells_[Index(r, 0)]->ToLinearText();
        if (text.empty()) {
            continue;
        }
        // The cell with the bar is dropped together with all cells below it. A cell holding just
        // "|" is too short for the test and is written as usual.
        if (text.size() > 1 && text[1] == u'|') {
            break;
        }
        if (r > 0) {
            out += u",";
        }
        out += text;
    }
    return out;
}

std::u16string MUIArray::ToPresentationMathML() const {
    std::u16string out = u"<mtable>";
    for (std::int32_t r = 0; r < rows_; ++r) {
        out += u"<mtr>";
        for (std::int32_t c = 0; c < columns_; ++c) {
            // Empty cells still get their mtd, which keeps the same number of columns in each row.
            out += u"<mtd>" + cells_[Index(r, c)]->ToPresentationMathML() + u"</mtd>";
        }
        out += u"</mtr>";
    }
    return out + u"</mtable>";
}

// One "l" per column matches the left alignment of Measure, so three columns give "{lll}". Row
// breaks stand only between rows, never after the last.
std::u16string MUIArray::ToTeX() const {
    std::u16string out = u"\\begin{array}{" + std::u16string(static_cast<std::size_t>(columns_), u'l') + u"}";
    for (std::int32_t r = 0; r < rows_; ++r) {
        if (r > 0) {
            out += u"\\\\";
        }
        for (std::int32_t c = 0; c < columns_; ++c) {
            if (c > 0) {
                out += u" & ";
            }
            out += cells_[Index(r, c)]->ToTeX();
        }
    }
    return out + u"\\end{array}";
}
