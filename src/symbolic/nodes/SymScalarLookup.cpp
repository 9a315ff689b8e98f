// Exact-value tables of the inverse trigonometric functions.
#include "symbolic/nodes/SymScalarLookup.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar PiOver(int k) { return SymDivide(SymPi(), Int(k)); }
SymScalar OneOverSqrt(int n) { return SymDivide(Int(1), SymSqrt(Int(n))); }
SymScalar SqrtThreeOverTwo() { return SymDivide(SymSqrt(Int(3)), Int(2)); }

}  // namespace

// Both tables get their full size here, and SetEntry throws std::out_of_range for an index outside
// it. Find reads every slot, so a derived constructor fills all n.
SymScalarLookup::SymScalarLookup(int n) : keys_(static_cast<std::size_t>(n)), values_(static_cast<std::size_t>(n)) {}

void SymScalarLookup::SetEntry(int i, const SymScalar& key, const SymScalar& value)
{
    // Negated once here so that Find only has to add: for 1/sqrt 2 the sum is 1/sqrt 2 - 1/sqrt 2
    // = 0.
    keys_.at(static_cast<std::size_t>(i)) = SymNegate(key).Expand();
    // Stored simplified, so that an exact simplification can hand it out.
    values_.at(static_cast<std::size_t>(i)) = value.Simplify();
}

bool SymScalarLookup::Find(const SymScalar& x, SymScalar& value) const
{
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const SymScalar d = SymAdd(x, keys_[i]);
        // The test is exact, without a tolerance: 0.7071 does not match 1/sqrt 2.
        if (d->SimplifyExact().IsZero()) {
            value = values_[i];
            return true;
        }
    }
    return false;
}

ASinSymScalarLookup::ASinSymScalarLookup() : SymScalarLookup(2)
{
    SetEntry(0, OneOverSqrt(2), PiOver(4));
    SetEntry(1, SqrtThreeOverTwo(), PiOver(3));
}

// Same keys as the arcsine table, but sqrt 3/2 is the cosine of pi/6 and the sine of pi/3.
ACosSymScalarLookup::ACosSymScalarLookup() : SymScalarLookup(2)
{
    SetEntry(0, OneOverSqrt(2), PiOver(4));
    SetEntry(1, SqrtThreeOverTwo(), PiOver(6));
}

ATanSymScalarLookup::ATanSymScalarLookup() : SymScalarLookup(4)
{
    SetEntry(0, OneOverSqrt(3), PiOver(6));
    SetEntry(1, SymSqrt(Int(3)), PiOver(3));
    SetEntry(2, SymSubtract(Int(2), SymSqrt(Int(3))), PiOver(12));
    // The last two keys are reciprocals, (2 - sqrt 3)(2 + sqrt 3) = 1, so their values add up to
    // pi/2: pi/12 + 5 pi/12.
    SetEntry(3, SymAdd(Int(2), SymSqrt(Int(3))), SymDivide(SymMultiply(Int(5), SymPi()), Int(12)));
}
