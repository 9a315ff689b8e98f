// Tables of exact values of arcsin, arccos and arctan at arguments with
// square roots (1/sqrt 2, sqrt 3/2, 2 - sqrt 3, ...).
#pragma once

#include <vector>

#include "symbolic/nodes/SymScalar.h"

// An argument matches an entry when the sum's exact simplification of
// argument - key gives 0, so any form that simplifies to the stored key is
// found. The argument is expected simplified and not known negative (the
// tables hold no negative keys). Find may throw what expansion and
// simplification throw; no match gives false.
class SymScalarLookup {
public:
    virtual ~SymScalarLookup() = default;

    // value := the value of the first matching entry; false (value untouched)
    // when none matches.
    bool Find(const SymScalar& x, SymScalar& value) const;
    int GetCount() const noexcept { return static_cast<int>(keys_.size()); }

protected:
    explicit SymScalarLookup(int n);
    // keys[i] := expanded -key, values[i] := value simplified.
    void SetEntry(int i, const SymScalar& key, const SymScalar& value);

private:
    std::vector<SymScalar> keys_;
    std::vector<SymScalar> values_;
};

// 1/sqrt 2 -> pi/4, sqrt 3/2 -> pi/3.
class ASinSymScalarLookup : public SymScalarLookup {
public:
    ASinSymScalarLookup();
};

// 1/sqrt 2 -> pi/4, sqrt 3/2 -> pi/6.
class ACosSymScalarLookup : public SymScalarLookup {
public:
    ACosSymScalarLookup();
};

// 1/sqrt 3 -> pi/6, sqrt 3 -> pi/3, 2 - sqrt 3 -> pi/12, 2 + sqrt 3 -> 5 pi/12.
class ATanSymScalarLookup : public SymScalarLookup {
public:
    ATanSymScalarLookup();
};
