// Expansion of sin(u) and cos(u) by the shape of u: the addition theorems
// for sums, fixed multiple-angle formulas for n*x with 1 <= n <= 6.
#pragma once

#include <cstdint>

#include "symbolic/nodes/SymScalar.h"

// Input domain: any argument. Results are new, unsimplified expressions; the
// caller simplifies. Multiples outside 1..6 give the plain function of n*x.
// Nothing here fails. Expanders are stack objects made for one call.
class TrigExpander {
public:
    virtual ~TrigExpander() = default;
    // The function of n*x, for a 16-bit n.
    virtual SymScalar ExpandMultiple(const SymScalar& x, std::int16_t n) const = 0;
    // The function of a + b.
    virtual SymScalar ExpandSum(const SymScalar& a, const SymScalar& b) const = 0;
    // The function of any other argument.
    virtual SymScalar ExpandPlain(const SymScalar& x) const = 0;
};

class SinTrigExpander : public TrigExpander {
public:
    SymScalar ExpandMultiple(const SymScalar& x, std::int16_t n) const override;
    SymScalar ExpandSum(const SymScalar& a, const SymScalar& b) const override;
    SymScalar ExpandPlain(const SymScalar& x) const override;
};

class CosTrigExpander : public TrigExpander {
public:
    SymScalar ExpandMultiple(const SymScalar& x, std::int16_t n) const override;
    SymScalar ExpandSum(const SymScalar& a, const SymScalar& b) const override;
    SymScalar ExpandPlain(const SymScalar& x) const override;
};

// Chooses the expander operation by the argument's shape: a sum hands over
// its last term and the sum of the others; a product whose numeric
// coefficient (its last factor) fits 16 signed bits hands over the rest and
// the coefficient, made non-negative by negating the rest; anything else is
// plain.
SymScalar DispatchByShape(const SymScalar& argument, const TrigExpander& expander);
