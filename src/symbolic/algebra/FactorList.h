// Prime factorisation of an integer by the small primes, and the radical
// form of its rational powers.
#pragma once

#include <cstdint>

#include "symbolic/algebra/CoefficientList.h"
#include "symbolic/core/SCBigInteger.h"

// Each term is one prime factor: the power field holds the multiplicity and
// the coefficient the prime as an integer node, in increasing order of the
// prime. Only the first kSmallPrimeCount primes (2 to 541) are tried: a rest
// that none of them divides stays as one last term of multiplicity 1 (a
// prime above 541 or a product of such primes). 1 gives the single term 1,
// 0 the single term 0.
class FactorList : public SCoefficientList {
public:
    static constexpr int kSmallPrimeCount = 100;

    FactorList() = default;
    static FactorList ConstructFromInteger(const SCBigInteger& n);

    // The factorisation of n appended to this (empty) list.
    void Factor(const SCBigInteger& n);
    // n^(a/b) as a product of prime powers: 12 and 1/2 give 2 * 3^(1/2).
    // b must not be 0 (then the result is the integer 1).
    SymScalar RationalPower(std::uint16_t a, std::uint16_t b) const;

    // Divides m by small prime number i as often as it goes, appending the
    // prime with its multiplicity when it divided. True when m is now below
    // that prime squared (m is 1 or a prime) or below the prime itself.
    bool DivideOutPrime(SCBigInteger& m, int i);
};

// The i-th prime (0-based) of the table of small primes, 0 <= i < 100.
std::uint16_t SmallPrime(int i);
