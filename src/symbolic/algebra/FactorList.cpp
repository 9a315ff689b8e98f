// Factorisation by trial division with the first hundred primes.
#include "symbolic/algebra/FactorList.h"

#include <array>

#include "symbolic/nodes/RVNumeric.h"

namespace {

constexpr std::array<std::uint16_t, FactorList::kSmallPrimeCount> kSmallPrimes = {
    2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,  61,  67,  71,
    73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 157, 163, 167, 173,
    179, 181, 191, 193, 197, 199, 211, 223, 227, 229, 233, 239, 241, 251, 257, 263, 269, 271, 277, 281,
    283, 293, 307, 311, 313, 317, 331, 337, 347, 349, 353, 359, 367, 373, 379, 383, 389, 397, 401, 409,
    419, 421, 431, 433, 439, 443, 449, 457, 461, 463, 467, 479, 487, 491, 499, 503, 509, 521, 523, 541,
};

// Divisions by one prime: the multiplicity field holds 16 bits. A power of
// the prime left over stays in the unsplit rest, so the product of the
// terms is n all the same.
constexpr std::uint32_t kMaxDivisions = 0xFFFF;

SymScalar IntegerNode(const SCBigInteger& v) { return SymScalar(new RVInteger(v)); }

}  // namespace

std::uint16_t SmallPrime(int i) { return kSmallPrimes.at(static_cast<std::size_t>(i)); }

FactorList FactorList::ConstructFromInteger(const SCBigInteger& n)
{
    FactorList list;
    list.Factor(n);
    return list;
}

void FactorList::Factor(const SCBigInteger& n)
{
    SCBigInteger m = n;
    bool finished = false;
    for (int i = 0; !finished && i < kSmallPrimeCount; ++i)
        finished = DivideOutPrime(m, i);
    if (!m.IsOne() || List().IsEmpty())
        List().AppendTerm(IntegerNode(m), 1);
}

bool FactorList::DivideOutPrime(SCBigInteger& m, int i)
{
    const std::uint16_t prime = SmallPrime(i);
    const auto p = SCBigInteger::ConstructFromInt(prime);
    if (m.Compare(p) == 2)
        return true;
    std::uint16_t multiplicity = 0;
    SCBigInteger quotient;
    SCBigInteger remainder;
    for (std::uint32_t round = 0; round < kMaxDivisions; ++round) {
        m.DivMod(p, quotient, remainder);
        if (!remainder.IsZero())
            break;
        m = quotient;
        ++multiplicity;
    }
    if (multiplicity > 0)
        List().AppendTerm(IntegerNode(p), multiplicity);
    return m.Compare(SCBigMultiply(p, p)) == 2;
}

// p^d contributes p^(a d / b): an integer power when b divides d, else a
// rational one.
SymScalar FactorList::RationalPower(std::uint16_t a, std::uint16_t b) const
{
    SymScalar result = SymScalar::ConstructInt(1);
    if (b == 0)
        return result;
    const auto bigA = SCBigInteger::ConstructFromInt(a);
    const auto bigB = SCBigInteger::ConstructFromInt(b);
    for (const CoefficientTerm& term : List()) {
        const std::uint16_t d = term.power;
        SymScalar exponent;
        if (d % b != 0)
            exponent = RVRational::MakeReduced(SCBigMultiply(bigA, SCBigInteger::ConstructFromInt(d)), bigB);
        else
            exponent = SymScalar::ConstructInt(static_cast<std::int32_t>(a) * (d / b));
        result.MultiplyAssign(SymPower(term.coefficient, exponent));
    }
    if (result.GetTypeId() == NodeType::Product)
        result = result->SimplifyExact();
    return result;
}
