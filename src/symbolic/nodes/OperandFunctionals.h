// The functionals that sums, products and powers apply to their own
// operands: distribution of a factor, powers of factors, counts of
// trigonometric and exponential factors, expansion, and the combination of
// trigonometric and exponential terms.
#pragma once

#include "symbolic/nodes/SymScalarFunctional.h"

// h := factor * h multiplied out (a sum times a sum term by term). Visits the
// handle only; sums hand it their terms.
class DistributeFunctional : public SymScalarFunctional {
public:
    explicit DistributeFunctional(SymScalar factor) : factor_(std::move(factor)) {}
    void Apply(SymScalar& h) override;

private:
    SymScalar factor_;
};

// h := (h^exponent) simplified exactly. Visits the handle only; products hand
// it their factors, so (2 x y)^3 becomes 8 x^3 y^3.
class PowerFunctional : public SymScalarFunctional {
public:
    explicit PowerFunctional(SymScalar exponent) : exponent_(std::move(exponent)) {}
    void Apply(SymScalar& h) override;

private:
    SymScalar exponent_;
};

// Counts the visited handles that hold a sine or cosine. Visits the handle
// only; it never changes anything.
class CountTrigsFunctional : public SymScalarFunctional {
public:
    bool KeepsTrees() const override { return true; }
    void Apply(SymScalar& h) override;
    int GetCount() const noexcept { return count_; }

private:
    int count_ = 0;
};

// Counts the visited handles that hold an exponential.
class CountExpsFunctional : public SymScalarFunctional {
public:
    bool KeepsTrees() const override { return true; }
    void Apply(SymScalar& h) override;
    int GetCount() const noexcept { return count_; }

private:
    int count_ = 0;
};

// Through the polynomial skeleton, operands first: h := its node's Expand.
// Rewrites in place: callers walk a private copy.
class ExpandFunctional : public PolyRecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// Through the polynomial skeleton: h := CombineTrig of h's Expand.
class TrigCombineFunctional : public PolyRecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// Through the polynomial skeleton: h := CombineExp of h's Expand.
class ExpCombineFunctional : public PolyRecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};
