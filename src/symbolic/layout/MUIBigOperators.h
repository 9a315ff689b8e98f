// Sums and integrals: a big sign with limits above and below and a body to
// its right.
#pragma once

#include "symbolic/layout/MUIObject.h"

// Children: upper limit (first), lower limit (second), body (third). The
// limits sit one level deeper than the body.
class MUISummation : public MUITernaryObject {
public:
    MUISummation(const MUIObjectHandle& upper, const MUIObjectHandle& lower, const MUIObjectHandle& body)
        : MUITernaryObject(upper, lower, body) {}

    const MUIObjectHandle& Upper() const noexcept { return first_; }
    const MUIObjectHandle& Lower() const noexcept { return second_; }
    const MUIObjectHandle& Body() const noexcept { return third_; }
    const MUIMetrics& SymbolBox() const noexcept { return symbol_; }

    std::int32_t GetKind() const override { return MUIKind::Summation; }
    void Measure(std::int32_t level) override;
    void Position(std::int32_t level, std::int32_t x, std::int32_t y) override;
    void Draw(std::int32_t level, std::int32_t x, std::int32_t y) override;
    std::u16string ToLinearText() const override;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;

    // The sign's height from the display.
    virtual std::int32_t MeasureSymbol(std::int32_t level) const;
    virtual void DrawSymbol(std::int32_t level, std::int32_t x, std::int32_t y) const;

private:
    MUIMetrics symbol_;
};

class MUIIntegration : public MUISummation {
public:
    MUIIntegration(const MUIObjectHandle& upper, const MUIObjectHandle& lower, const MUIObjectHandle& integrand)
        : MUISummation(upper, lower, integrand) {}

    std::int32_t GetKind() const override { return MUIKind::Integration; }
    // On its own "integrate(" body "," lower "," upper ")"; a row writes an
    // integral together with its "d" string (MUILinearObject).
    std::u16string ToLinearText() const override;
    // With the variable v taken from a following "d" string.
    std::u16string ToLinearTextWithVariable(std::u16string_view variable) const;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;
    std::int32_t MeasureSymbol(std::int32_t level) const override;
    void DrawSymbol(std::int32_t level, std::int32_t x, std::int32_t y) const override;
};
