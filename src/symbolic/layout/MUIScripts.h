// Roots, fractions and scripts.
#pragma once

#include "symbolic/layout/MUIObject.h"

// A square root around its radicand.
class MUISqrt : public MUIUnaryObject {
public:
    explicit MUISqrt(const MUIObjectHandle& radicand) : MUIUnaryObject(radicand) {}

    std::int32_t GetKind() const override { return MUIKind::Sqrt; }
    void Measure(std::int32_t level) override;
    void Draw(std::int32_t level, std::int32_t x, std::int32_t y) override;
    std::u16string ToLinearText() const override;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;

private:
    // Where the radicand sits in the root's box (written by Measure).
    std::int32_t contentXOffset_ = 0;
    std::int32_t contentYOffset_ = 0;
};

// A fraction: numerator (first) over denominator (second), both at the
// fraction's own level.
class MUIDivide : public MUIBinaryObject {
public:
    MUIDivide(const MUIObjectHandle& numerator, const MUIObjectHandle& denominator)
        : MUIBinaryObject(numerator, denominator) {}

    std::int32_t GetKind() const override { return MUIKind::Divide; }
    void Measure(std::int32_t level) override;
    void Draw(std::int32_t level, std::int32_t x, std::int32_t y) override;
    std::u16string ToLinearText() const override;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;
};

// A base (first) with a raised script (second) one level deeper.
class MUISuperscript : public MUIBinaryObject {
public:
    MUISuperscript(const MUIObjectHandle& base, const MUIObjectHandle& script) : MUIBinaryObject(base, script) {}

    std::int32_t GetKind() const override { return MUIKind::Superscript; }
    void Measure(std::int32_t level) override;
    void Position(std::int32_t level, std::int32_t x, std::int32_t y) override;
    void Draw(std::int32_t level, std::int32_t x, std::int32_t y) override;
    std::u16string ToLinearText() const override;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;
};

// The same with a lowered script.
class MUISubscript : public MUISuperscript {
public:
    MUISubscript(const MUIObjectHandle& base, const MUIObjectHandle& script) : MUISuperscript(base, script) {}

    std::int32_t GetKind() const override { return MUIKind::Subscript; }
    void Measure(std::int32_t level) override;
    std::u16string ToLinearText() const override;
    std::u16string ToPresentationMathML() const override;
    std::u16string ToTeX() const override;
};
