// Roots, fractions and scripts: measuring, drawing and text forms.
#include "symbolic/layout/MUIScripts.h"

#include "symbolic/layout/MUIAligner.h"
#include "symbolic/layout/MathDisplaySystem.h"

// --- square root ---

void MUISqrt::Measure(std::int32_t level) {
    MUIObject::Measure(level);
    child_->Measure(level);
    // A reference, so the offsets assigned below go into the radicand's box. They must be set
    // after the child's Measure, which resets them to 0.
    MUIMetrics& content = child_->Metrics();
    // A display that gives no radical layout leaves the bare content size.
    int contentX = 0;
    int contentY = 0;
    int width = content.width;
    int height = content.height;
    CurrentMathDisplay().GetRadicalLayout(level, content.width, content.height, contentX, contentY, width, height);
    contentXOffset_ = contentX;
    contentYOffset_ = contentY;
    content.xOffset = contentX;
    content.yOffset = contentY;
    metrics_.width = width;
    metrics_.height = height;
    // The root aligns with its neighbours on the radicand's axis, moved down with the content:
    // axis 10 and a content offset of 3 give 13.
    metrics_.axis = content.axis + contentY;
}

// Uses the size from the last Measure, which must have run first at the same level. The radicand
// is handed the root's origin and adds its own offsets itself.
void MUISqrt::Draw(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    CurrentMathDisplay().DrawRadical(level, x, y, metrics_.width, metrics_.height);
    child_->Draw(level, x, y);
}

std::u16string MUISqrt::ToLinearText() const { return u"sqrt(" + child_->ToLinearText() + u")"; }
std::u16string MUISqrt::ToPresentationMathML() const {
    return u"<msqrt>" + child_->ToPresentationMathML() + u"</msqrt>";
}
std::u16string MUISqrt::ToTeX() const { return u"\\sqrt{" + child_->ToTeX() + u"}"; }

// --- fraction ---

// Numerator centred over denominator, the axis in the middle of the gap,
// an overhang on both sides.
void MUIDivide::Measure(std::int32_t level) {
    MUIObject::Measure(level);
    first_->Measure(level);
    second_->Measure(level);
    MUIMetrics& numerator = first_->Metrics();
    MUIMetrics& denominator = second_->Metrics();
    MathDisplaySystem& display = CurrentMathDisplay();
    CenterHorizontally(numerator, denominator, metrics_);
    ColumnAligner(display.GetFractionGap(level)).Align(numerator, denominator, metrics_);
    const std::int32_t overhang = display.GetFractionOverhang(level);
    // Both parts move by the same amount, so they stay centred, and the width grows on both sides:
    // with an overhang of 2, a width of 20 becomes 24. It has to follow the centring, since it
    // adds to the offsets already there.
    numerator.xOffset += overhang;
    denominator.xOffset += overhang;
    metrics_.width += 2 * overhang;
}

void MUIDivide::Draw(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    first_->Draw(level, x, y);
    second_->Draw(level, x, y);
    // By now x and y are absolute, and the width includes the overhang, so the bar reaches past
    // the wider part on both sides.
    CurrentMathDisplay().DrawFractionBar(level, x, x + metrics_.width, y + metrics_.axis);
}

// Each part gets its own parentheses, so that a sum keeps its grouping: a+b over c is written
// (a+b)/(c).
std::u16string MUIDivide::ToLinearText() const {
    return u"(" + first_->ToLinearText() + u")/(" + second_->ToLinearText() + u")";
}
// The element takes its two children by place, numerator first. A row counts as one child because
// it wraps itself in mrow.
std::u16string MUIDivide::ToPresentationMathML() const {
    return u"<mfrac>" + first_->ToPresentationMathML() + second_->ToPresentationMathML() + u"</mfrac>";
}
// \dfrac comes from amsmath, so whatever typesets this text has to support it.
std::u16string MUIDivide::ToTeX() const {
    return u"\\dfrac{" + first_->ToTeX() + u"}{" + second_->ToTeX() + u"}";
}

// --- scripts ---

void MUISuperscript::Measure(std::int32_t level) {
    MUIObject::Measure(level);
    first_->Measure(level);
    // The script is measured one level deeper, and Position and Draw must pass the same level or
    // the stored sizes would not match what is drawn.
    second_->Measure(level + 1);
    RowAligner(0).Align(first_->Metrics(), second_->Metrics(), metrics_);
    // Runs on the box that the row alignment has just filled in, and takes the shift for the
    // base's level, not the script's.
    SuperscriptAligner(CurrentMathDisplay().GetScriptShift(level)).Align(first_->Metrics(), second_->Metrics(),
                                                                          metrics_);
}

// Replaces the generic two-child version, which would give the script the base's level.
void MUISuperscript::Position(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    first_->Position(level, x, y);
    second_->Position(level + 1, x, y);
}

void MUISuperscript::Draw(std::int32_t level, std::int32_t x, std::int32_t y) {
    StorePosition(level, x, y);
    first_->Draw(level, x, y);
    second_->Draw(level + 1, x, y);
}

// The parentheses keep a longer script together, as in x^(n+1).
std::u16string MUISuperscript::ToLinearText() const {
    return first_->ToLinearText() + u"^(" + second_->ToLinearText() + u")";
}
std::u16string MUISuperscript::ToPresentationMathML() const {
    return u"<msup> " + first_->ToPresentationMathML() + second_->ToPresentationMathML() + u"</msup>";
}
// Without the braces TeX would raise just the first token: x^{10}, not x^10.
std::u16string MUISuperscript::ToTeX() const { return first_->ToTeX() + u"^{" + second_->ToTeX() + u"}"; }

// Measuring is where the lowered script differs: Position and Draw are inherited and simply follow
// the offsets set here.
void MUISubscript::Measure(std::int32_t level) {
    MUIObject::Measure(level);
    first_->Measure(level);
    second_->Measure(level + 1);
    RowAligner(0).Align(first_->Metrics(), second_->Metrics(), metrics_);
    SubscriptAligner(CurrentMathDisplay().GetScriptShift(level)).Align(first_->Metrics(), second_->Metrics(),
                                                                        metrics_);
}

// Brackets mark an index, which keeps a[1] distinct from the power a^(1).
std::u16string MUISubscript::ToLinearText() const {
    return first_->ToLinearText() + u"[" + second_->ToLinearText() + u"]";
}
std::u16string MUISubscript::ToPresentationMathML() const {
    return u"<msub> " + first_->ToPresentationMathML() + second_->ToPresentationMathML() + u"</msub>";
}
std::u16string MUISubscript::ToTeX() const { return first_->ToTeX() + u"_{" + second_->ToTeX() + u"}"; }
