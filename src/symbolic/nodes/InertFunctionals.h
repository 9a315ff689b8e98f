// Inert marks: a functional wraps the parts of an expression that hang off
// its polynomial skeleton in InertRValue nodes carrying a pass number, so
// that quotients and common factors computed meanwhile do not simplify
// inside them; a second functional with the same number removes exactly
// those wrappers afterwards.
#pragma once

#include <cstdint>

#include "symbolic/nodes/SymScalarFunctional.h"

// The next pass number of the inert marks. The counter is per thread (trees
// never cross threads), so two threads never hand out the same number for
// one tree.
std::int32_t NextInertTag() noexcept;

// Wraps each non-polynomial power, real number, absolute value and
// indeterminate met while walking the polynomial skeleton (sums, products,
// positive integer powers); what it wraps is not entered. Rewrites in place:
// callers walk a private copy.
class MakeInertFunctional : public SymScalarFunctional {
public:
    explicit MakeInertFunctional(std::int32_t tag) : tag_(tag) {}
    void Visit(SymScalar& h) override;
    void Apply(SymScalar& h) override;

private:
    std::int32_t tag_;
};

// Replaces each wrapper carrying this tag by its operand, walking the
// polynomial skeleton; wrappers of other passes stay.
class RemoveInertFunctional : public SymScalarFunctional {
public:
    explicit RemoveInertFunctional(std::int32_t tag) : tag_(tag) {}
    void Visit(SymScalar& h) override;
    void Apply(SymScalar& h) override;

private:
    std::int32_t tag_;
};
