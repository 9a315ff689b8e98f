// Fenced content: parentheses, absolute-value bars and the left brace of a
// piecewise definition.
#pragma once

#include "symbolic/layout/MUIObject.h"

// Wraps one child in delimiters, with the layout steps fixed in the base class and the delimiter
// itself supplied by virtual methods. Measure sizes the child, asks MeasureDelimiter for a
// matching box and stores one box for each side; Draw then reads those boxes, so it must follow
// Measure. The derived fences replace the sizing and drawing hooks and the text forms, and inherit
// Measure and Draw unchanged. HasClosingDelimiter decides in both whether the right side takes
// part.
class MUIParentheses : public MUIUnaryObject {
public:
    explicit MUIParentheses(const MUIObjectHandle& content) : MUIUnaryObject(content) {}

    // Code outside the class casts by this value: VisitChildren reaches the child only for the
    // kinds it lists, so a new fence with its own kind must be added there or edits will not reach
    // its content.
    std::int32_t GetKind() const override { return MUIKind::Parentheses; }
    void Measure(std::int32_t level) override;
    void Draw(std::int32_t level, std::int32_t x, std::int32_t y) override;
    std::u16string ToLinearText() const override;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;

    // The size of one delimiter around content of that size.
    virtual void MeasureDelimiter(std::int32_t level, std::int32_t contentWidth, std::int32_t contentHeight,
                                  std::int32_t& width, std::int32_t& height) const;
    // x and y already include the box's offset, and width and height are the measured ones, so an
    // override draws relative to them without consulting OpeningBox.
    virtual void DrawOpeningDelimiter(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width,
                                      std::int32_t height) const;
    virtual void DrawClosingDelimiter(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width,
                                      std::int32_t height) const;
    // Governs layout and drawing only. The text forms write their closing part themselves, so an
    // override here needs matching ones there.
    virtual bool HasClosingDelimiter() const { return true; }

    const MUIMetrics& OpeningBox() const noexcept { return opening_; }
    // Filled by Measure even when HasClosingDelimiter is false; it then holds a size but is no
    // part of the layout.
    const MUIMetrics& ClosingBox() const noexcept { return closing_; }

private:
    MUIMetrics opening_;
    MUIMetrics closing_;
};

class MUIAbs : public MUIParentheses {
public:
    explicit MUIAbs(const MUIObjectHandle& content) : MUIParentheses(content) {}

    std::int32_t GetKind() const override { return MUIKind::Abs; }
    std::u16string ToLinearText() const override;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;
    void MeasureDelimiter(std::int32_t level, std::int32_t contentWidth, std::int32_t contentHeight,
                          std::int32_t& width, std::int32_t& height) const override;
    void DrawOpeningDelimiter(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height) const override;
    void DrawClosingDelimiter(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height) const override;
};

// A left brace before a grid of values and conditions; no closing delimiter.
class MUIPiecewise : public MUIParentheses {
public:
    // The content need not be a grid; only AddRow depends on that, and it checks.
    explicit MUIPiecewise(const MUIObjectHandle& content) : MUIParentheses(content) {}

    std::int32_t GetKind() const override { return MUIKind::Piecewise; }
    // When the content is a grid, one more row with the same columns.
    void AddRow();
    std::u16string ToLinearText() const override;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;
    void MeasureDelimiter(std::int32_t level, std::int32_t contentWidth, std::int32_t contentHeight,
                          std::int32_t& width, std::int32_t& height) const override;
    void DrawOpeningDelimiter(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height) const override;
    // Also keeps the inherited DrawClosingDelimiter, which would draw a right parenthesis, from
    // being called by Draw.
    bool HasClosingDelimiter() const override { return false; }
};
