// The antidifference rules of the closed-form sums: for f(a k + b) with a
// and b free of the index k, an F(k) with F(k+1) - F(k) = f(a k + b). One
// small object per evaluation, then dropped; results are built with the
// arithmetic builders, not simplified.
#pragma once

#include <vector>

#include "symbolic/nodes/SymScalar.h"

class TranscendentalIndefiniteSumGenerator {
public:
    virtual ~TranscendentalIndefiniteSumGenerator() = default;
    // F(k).
    virtual SymScalar Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const = 0;
    // f(b).
    virtual SymScalar Apply(const SymScalar& b) const = 0;
    // What Antidifference divides by: the rule holds only where none of
    // these is 0.
    virtual std::vector<SymScalar> Denominators(const SymScalar& a) const = 0;
};

class CosIndefiniteSumGenerator : public TranscendentalIndefiniteSumGenerator {
public:
    SymScalar Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const override;
    SymScalar Apply(const SymScalar& b) const override;
    // sin(a), cos(a) - 1
    std::vector<SymScalar> Denominators(const SymScalar& a) const override;
};

class SinIndefiniteSumGenerator : public TranscendentalIndefiniteSumGenerator {
public:
    SymScalar Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const override;
    SymScalar Apply(const SymScalar& b) const override;
    // sin(a), cos(a) - 1
    std::vector<SymScalar> Denominators(const SymScalar& a) const override;
};

class CoshIndefiniteSumGenerator : public TranscendentalIndefiniteSumGenerator {
public:
    SymScalar Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const override;
    SymScalar Apply(const SymScalar& b) const override;
    // 2 sinh(2a) - 4 sinh(a)
    std::vector<SymScalar> Denominators(const SymScalar& a) const override;
};

class SinhIndefiniteSumGenerator : public TranscendentalIndefiniteSumGenerator {
public:
    SymScalar Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const override;
    SymScalar Apply(const SymScalar& b) const override;
    // 2 sinh(2a) - 4 sinh(a)
    std::vector<SymScalar> Denominators(const SymScalar& a) const override;
};

class ExpIndefiniteSumGenerator : public TranscendentalIndefiniteSumGenerator {
public:
    SymScalar Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const override;
    SymScalar Apply(const SymScalar& b) const override;
    // exp(a) - 1
    std::vector<SymScalar> Denominators(const SymScalar& a) const override;
};

// c^(a k + b) for a base c free of k.
class PowerIndefiniteSumGenerator : public TranscendentalIndefiniteSumGenerator {
public:
    explicit PowerIndefiniteSumGenerator(const SymScalar& base) : base_(base) {}
    SymScalar Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const override;
    SymScalar Apply(const SymScalar& b) const override;
    // c^a - 1
    std::vector<SymScalar> Denominators(const SymScalar& a) const override;

private:
    SymScalar base_;
};
