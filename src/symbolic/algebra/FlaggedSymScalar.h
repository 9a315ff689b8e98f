// An angle value with two flags: the angle meant is its supplement, and the
// value is in degrees.
#pragma once

#include <cstdint>

#include "symbolic/nodes/SymScalar.h"

// A plain value type; copies copy the handle and the flags.
class FlaggedSymScalar {
public:
    static constexpr std::uint8_t Supplement = 1;  // the angle is pi - value
    static constexpr std::uint8_t Degrees = 2;     // the value is in degrees

    FlaggedSymScalar() = default;
    FlaggedSymScalar(SymScalar value, std::uint8_t flags) : value_(std::move(value)), flags_(flags) {}

    const SymScalar& GetValue() const noexcept { return value_; }
    std::uint8_t GetFlags() const noexcept { return flags_; }

    // The cached value in radians, supplemented when flagged.
    SCReal NumericAngle() const;
    // value * pi / 180 when in degrees, else the value.
    SymScalar InRadians() const;
    // InRadians, supplemented when flagged.
    SymScalar Angle() const;

private:
    SymScalar value_;
    std::uint8_t flags_ = 0;
};
