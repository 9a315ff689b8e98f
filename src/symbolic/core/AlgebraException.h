// The exception of algebra that cannot complete: an expansion whose result
// would exceed the operand cap, or polynomial arithmetic beyond its limits.
#pragma once

#include <cstdint>
#include <exception>

// Thrown by value. Only the simplification strategies catch it (a candidate
// that fails is dropped and the expression kept); everything else lets it
// end the computation. The code is 0 for an expansion that grew too large.
class AlgebraException : public std::exception {
public:
    explicit AlgebraException(std::int32_t code = 0) noexcept : code_(code) {}

    std::int32_t GetCode() const noexcept { return code_; }
    const char* what() const noexcept override { return "algebra: result too large"; }

private:
    std::int32_t code_;
};

// The operand cap of an expanded sum: an expansion whose top node has more
// operands than this throws AlgebraException.
inline constexpr int kMaxExpandedOperands = 20000;
