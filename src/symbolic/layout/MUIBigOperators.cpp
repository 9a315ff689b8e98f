// Sums and integrals: measuring, drawing and text forms.
#include "symbolic/layout/MUIBigOperators.h"

#include <algorithm>

#include "symbolic/layout/MUIAligner.h"
#include "symbolic/layout/MathDisplaySystem.h"

// The upper limit stacked on the sign, the lower limit centred under the
// stack, the body right of the column on the sign's middle line.
void MUISummation::Measure(std::int32_t level) {
    // The limits are measured one level deeper; Position and Draw must use the same levels, or
    // boxes and drawn sizes would disagree.
    MUIObject::Measure(level);
    first_->Measure(level + 1);
    second_->Measure(level + 1);
    third_->Measure(level);
    MUIMetrics& upper = first_->Metrics();
    MUIMetrics& lower = second_->Metrics();
    MUIMetrics& body = third_->Metrics();
    // Sums and integrals take their sign's size from the sum sign.
    symbol_ = MUIMetrics{};
    CurrentMathDisplay().GetSumSignExtent(level, symbol_.width, symbol_.height);

    // The two steps write different fields: centring sets x offsets and width, stacking sets y
    // offsets and height. Together they leave the box of upper limit and sign in metrics_.
    CenterHorizontally(upper, symbol_, metrics_);
    ColumnAligner(0).Align(upper, symbol_, metrics_);
    // Whichever is narrower gets centred. Over a stack 20 wide, a lower limit of 10 moves 5 right;
    // one of 30 moves upper limit and sign 5 right instead and sets the width to 30.
    if (lower.width < metrics_.width) {
        lower.xOffset = (metrics_.width - lower.width) / 2;
    } else {
        const std::int32_t shift = (lower.width - metrics_.width) / 2;
        upper.xOffset += shift;
        symbol_.xOffset += shift;
        metrics_.width = lower.width;
    }
    ColumnAligner(0).Align(metrics_, lower, metrics_);
    // This replaces the axis that the column aligner left. An upper limit 5 high over a sign 16
    // high puts it at 13, the sign's middle, and it must be set before the body is aligned to it.
    metrics_.axis = symbol_.height / 2 + upper.height;
    RowAligner(0).Align(metrics_, body, metrics_);
    AlignOnAxis(metrics_, body, metrics_);

    // A body reaching higher above its axis than the column pushes all down.
    const std::int32_t top = std::min(upper.yOffset, body.yOffset);
    // With the axis at 13 and a body axis of 20, the body starts at -7: everything moves 7 down,
    // and axis and height grow by 7. If the body fits below the column's top, nothing moves.
    symbol_.yOffset -= top;
    upper.yOffset -= top;
    lower.yOffset -= top;
    body.yOffset -= top;
    metrics_.axis -= top;
    metrics_.height -= top;
}

void MUISummation::Position(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    first_->Position(level + 1, x, y);
    second_->Position(level + 1, x, y);
    third_->Position(level, x, y);
}

void MUISummation::Draw(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    first_->Draw(level + 1, x, y);
    second_->Draw(level + 1, x, y);
    // The sign is not a child object, so its offset is added by hand. DrawSymbol is virtual, which
    // lets integrals share this whole method.
    DrawSymbol(level, x + symbol_.xOffset, y + symbol_.yOffset);
    third_->Draw(level, x, y);
}

std::int32_t MUISummation::MeasureSymbol(std::int32_t level) const {
    return CurrentMathDisplay().GetSumSignHeight(level);
}

void MUISummation::DrawSymbol(std::int32_t level, std::int32_t x, std::int32_t y) const {
    CurrentMathDisplay().DrawSumSign(level, x, y);
}

// The text order reverses the child order: body, lower limit, upper limit, as in "sum(k,k=1,n)".
std::u16string MUISummation::ToLinearText() const {
    return u"sum(" + third_->ToLinearText() + u"," + second_->ToLinearText() + u"," + first_->ToLinearText() + u")";
}

// The munderover element expects base, underscript, overscript, so the lower limit must come
// before the upper one.
std::u16string MUISummation::ToPresentationMathML() const {
    return u"<mrow><munderover><mo>&sum;</mo> " + second_->ToPresentationMathML() + first_->ToPresentationMathML() +
           u"</munderover> " + third_->ToPresentationMathML() + u"</mrow>";
}

std::u16string MUISummation::ToTeX() const {
    return u"\\sum_{" + second_->ToTeX() + u"}^{" + first_->ToTeX() + u"}" + third_->ToTeX();
}

// --- integral ---

std::u16string MUIIntegration::ToLinearText() const {
    return u"integrate(" + third_->ToLinearText() + u"," + second_->ToLinearText() + u"," + first_->ToLinearText() +
           u")";
}

// The variable goes between body and limits: body "x^2", variable "x" and limits 0 and 1 give
// "integrate(x^2,x,0,1)".
std::u16string MUIIntegration::ToLinearTextWithVariable(std::u16string_view variable) const {
    return u"integrate(" + third_->ToLinearText() + u"," + std::u16string(variable) + u"," +
           second_->ToLinearText() + u"," + first_->ToLinearText() + u")";
}

std::u16string MUIIntegration::ToPresentationMathML() const {
    return u"<mrow><munderover><mo>&int;</mo>" + second_->ToPresentationMathML() + first_->ToPresentationMathML() +
           u" </munderover> " + third_->ToPresentationMathML() + u"</mrow>";
}

// The \limits command puts the limits below and above the sign, as Measure places them, instead of
// beside it.
std::u16string MUIIntegration::ToTeX() const {
    return u"\\int\\limits_{" + second_->ToTeX() + u"}^{" + first_->ToTeX() + u"}" + third_->ToTeX();
}

std::int32_t MUIIntegration::MeasureSymbol(std::int32_t level) const {
    return CurrentMathDisplay().GetIntegralSignHeight(level);
}

void MUIIntegration::DrawSymbol(std::int32_t level, std::int32_t x, std::int32_t y) const {
    CurrentMathDisplay().DrawIntegralSign(level, x, y);
}
