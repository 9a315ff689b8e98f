// Parentheses, absolute-value bars and the piecewise brace.
#include "symbolic/layout/MUIFences.h"

#include "symbolic/layout/MUIAligner.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MathDisplaySystem.h"

// The content, or the delimiter when it is taller, is centred; the axis
// follows the content's axis.
void MUIParentheses::Measure(std::int32_t level) {
    MUIObject::Measure(level);
    child_->Measure(level);
    // A reference, not a copy: the centring and aligning calls below work on the child's own
    // metrics. Draw relies on this, since it hands the child plain x and y and adds offsets only
    // for the delimiters.
    MUIMetrics& content = child_->Metrics();
    // Reset first so that nothing from an earlier Measure, offsets included, carries over. The
    // size must come after the child's Measure because it depends on the content's width and
    // height.
    opening_ = MUIMetrics{};
    MeasureDelimiter(level, content.width, content.height, opening_.width, opening_.height);
    // One MeasureDelimiter call serves both sides. The copy is taken before any centring or
    // aligning, so the two boxes share a size but get their own offsets.
    closing_ = opening_;
    MUIMetrics inner;
    CenterVertically(content, opening_, inner);
    CenterVertically(inner, closing_, metrics_);
    // Works outwards in two steps: opening and content form inner, then inner and closing form the
    // whole. The vertical centring above nests in the same order.
    RowAligner(0).Align(opening_, content, inner);
    if (HasClosingDelimiter()) {
        RowAligner(0).Align(inner, closing_, metrics_);
    } else {
        // Replaces what centring with closing_ put into metrics_, so a fence without a closing
        // side is just as wide as its opening and content and reserves no space on the right.
        metrics_ = inner;
    }
}

void MUIParentheses::Draw(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    // Uses the boxes left by the last Measure, so a tree that changed since must be measured again
    // before it is drawn.
    DrawOpeningDelimiter(level, x + opening_.xOffset, y + opening_.yOffset, opening_.width, opening_.height);
    child_->Draw(level, x, y);
    if (HasClosingDelimiter()) {
        DrawClosingDelimiter(level, x + closing_.xOffset, y + closing_.yOffset, closing_.width, closing_.height);
    }
}

void MUIParentheses::MeasureDelimiter(std::int32_t level, std::int32_t contentWidth, std::int32_t contentHeight,
                                      std::int32_t& width, std::int32_t& height) const {
    CurrentMathDisplay().GetParenthesisLayout(level, contentWidth, contentHeight, width, height);
}

void MUIParentheses::DrawOpeningDelimiter(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width,
                                          std::int32_t height) const {
    CurrentMathDisplay().DrawLeftParenthesis(level, x, y, width, height);
}

void MUIParentheses::DrawClosingDelimiter(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width,
                                          std::int32_t height) const {
    CurrentMathDisplay().DrawRightParenthesis(level, x, y, width, height);
}

std::u16string MUIParentheses::ToLinearText() const { return u"(" + child_->ToLinearText() + u")"; }
std::u16string MUIParentheses::ToPresentationMathML() const {
    return u"<mfenced>" + child_->ToPresentationMathML() + u"</mfenced>";
}
std::u16string MUIParentheses::ToTeX() const { return u"\\left (" + child_->ToTeX() + u"\\right )"; }

// --- absolute value ---

void MUIAbs::MeasureDelimiter(std::int32_t level, std::int32_t contentWidth, std::int32_t contentHeight,
                              std::int32_t& width, std::int32_t& height) const {
    CurrentMathDisplay().GetBarLayout(level, contentWidth, contentHeight, width, height);
}

void MUIAbs::DrawOpeningDelimiter(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height) const {
    // A bar has no width of its own, so it is placed inside its box. The two sides mirror each
    // other under integer division: with width 5 the opening bar is at x + 2 and the closing one
    // at x + 5 - 2 = x + 3, each 2 from the outer edge.
    CurrentMathDisplay().DrawBar(level, x + width / 2, y, height);
}

void MUIAbs::DrawClosingDelimiter(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height) const {
    CurrentMathDisplay().DrawBar(level, x + width - width / 2, y, height);
}

std::u16string MUIAbs::ToLinearText() const { return u"abs(" + child_->ToLinearText() + u")"; }
std::u16string MUIAbs::ToPresentationMathML() const {
    return u"<mfenced open = '|' close = '|'>" + child_->ToPresentationMathML() + u"</mfenced>";
}
// TeX stretches the bars to the content only as a \left and \right pair, so both halves must be
// written.
std::u16string MUIAbs::ToTeX() const { return u"\\left |" + child_->ToTeX() + u"\\right |"; }

// --- piecewise ---

void MUIPiecewise::AddRow() {
    // The kind check is what makes the cast valid. For content of another kind the call does
    // nothing and reports nothing.
    if (child_->GetKind() == MUIKind::Array) {
        auto& grid = static_cast<MUIArray&>(*child_);
        grid.Resize(grid.GetRows() + 1, grid.GetColumns());
    }
}

void MUIPiecewise::MeasureDelimiter(std::int32_t level, std::int32_t contentWidth, std::int32_t contentHeight,
                                    std::int32_t& width, std::int32_t& height) const {
    // Called from the inherited Measure, which also copies this size to the closing box although
    // no closing brace is drawn.
    CurrentMathDisplay().GetBraceLayout(level, contentWidth, contentHeight, width, height);
}

void MUIPiecewise::DrawOpeningDelimiter(std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t width,
                                        std::int32_t height) const {
    CurrentMathDisplay().DrawLeftBrace(level, x, y, width, height);
}

std::u16string MUIPiecewise::ToLinearText() const { return u"piecewise(" + child_->ToLinearText() + u")"; }
// MathML shows bars, as the absolute value does.
// An opening brace and no closing one, as drawn (and unlike an absolute
// value, so that a reader tells the two apart).
std::u16string MUIPiecewise::ToPresentationMathML() const {
    // The empty close attribute has to be written out, because mfenced falls back to a right
    // parenthesis when it is absent.
    return u"<mfenced open = '{' close = ''>" + child_->ToPresentationMathML() + u"</mfenced>";
}
// TeX requires a \right for each \left; the dot is its invisible delimiter, which ends the group
// without drawing anything.
std::u16string MUIPiecewise::ToTeX() const { return u"\\left\\{" + child_->ToTeX() + u"\\right."; }
