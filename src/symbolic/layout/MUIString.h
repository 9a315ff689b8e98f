// The text leaf of a layout; the empty string is the placeholder of every
// empty slot and the only object for which IsEmpty is true.
#pragma once

#include "symbolic/layout/MUIObject.h"

class MUIString : public MUIObject {
public:
    explicit MUIString(std::u16string text = {}) : text_(std::move(text)) {}

    const std::u16string& GetText() const noexcept { return text_; }

    std::int32_t GetKind() const override { return MUIKind::String; }
    MUIObjectHandle Head(std::int32_t position) const override;
    MUIObjectHandle Tail(std::int32_t position) const override;
    void Measure(std::int32_t level) override;
    void Position(std::int32_t level, std::int32_t x, std::int32_t y) override;
    void Draw(std::int32_t level, std::int32_t x, std::int32_t y) override;
    MUIObjectHandle AppendString(const MUIString& string) const override;
    MUIObjectHandle PrependString(const MUIString& string) const override;
    MUIObjectHandle Parenthesize() const override;
    // The text length.
    std::int32_t GetExtent() const override;
    MUIObjectHandle Concatenate(const MUIObjectHandle& other) const override;
    // The text itself.
    std::u16string ToLinearText() const override;
    // "<mrow>", one token per operator, number and identifier run, "</mrow>".
    std::u16string ToPresentationMathML() const override;
    // Greek letters as TeX commands, characters special to TeX escaped.
    std::u16string ToTeX() const override;
    bool IsEmpty() const override { return text_.empty(); }

private:
    std::u16string text_;
};

// The presentation MathML tokens of a text: "&", "(", ")", "*", "+", "-",
// "/", "<", ">", "|" and U+00B7 are operators ("mo"); a digit starts a
// number of digits and points ("mn"); anything else up to the next operator
// is an identifier ("mi"). Characters are escaped for XML.
std::u16string MathMLTokens(std::u16string_view text);
