// Long sums are collected by groups of like terms instead of one sort of all
// terms when that gives the same list. Random long sums of like and unlike
// terms (exact, real and symbolic coefficients, numbers, nested sums,
// cancelling terms, two variables of one name) give the same text, the same
// value bits and the same variables with the grouping on and off.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/TermDecomposer.h"

using namespace nodetest;

namespace {

constexpr std::uint64_t kSeed = 190221;
constexpr int kSums = 600;

bool SameBits(SCReal a, SCReal b) { return a.kind == b.kind && std::memcmp(&a.value, &b.value, sizeof(double)) == 0; }


struct Variables {
    SymScalar x = Var("x", 0.7);
    SymScalar xAgain = Var("x", -2.5);  // another variable of the same name
    SymScalar y = Var("y", 1.3);
    SymScalar w = Var("w", 0.4);
};

// The terms of one random sum, built (not simplified) from the seed.
std::vector<SymScalar> RandomTerms(std::mt19937_64& rng, const Variables& v)
{
    const SymScalar atoms[4] = {v.x, v.xAgain, v.y, v.w};
    // Few shapes make many like terms; the unlike-heavy sums use many.
    const int shapes = rng() % 5 == 0 ? 200 : 3 + static_cast<int>(rng() % 10);
    const auto coefficient = [&]() -> SymScalar {
        switch (rng() % 12) {
        case 0: return Rat(static_cast<int>(rng() % 9) - 4, 1 + static_cast<int>(rng() % 3));
        case 1: return rng() % 6 == 0 ? Real(static_cast<double>(rng() % 7) / 4.0 - 0.75) : Int(2);
        case 2: return Int(1);
        case 3: return Int(-1);
        case 4: return rng() % 8 == 0 ? v.w : Int(3);  // a symbolic coefficient, now and then
        default: return Int(static_cast<int>(rng() % 9) - 4);
        }
    };
    const auto shape = [&](int k) -> SymScalar {
        const SymScalar& a = atoms[k % 4];
        const SymScalar& b = atoms[(k / 4) % 4];
        switch ((k / 16) % 6) {
        case 0: return a;
        case 1: return SymMultiply(a, b);
        case 2: return SymPower(a, Int(2 + k % 3));
        case 3: return SymSin(a, false);
        case 4: return SymMultiply(SymPower(a, Rat(1, 2)), b);
        default: return SymPower(a, Int(k / 96 + 2));
        }
    };
    const int count = 32 + static_cast<int>(rng() % 200);
    std::vector<SymScalar> terms;
    for (int i = 0; i < count; ++i) {
        const int kind = static_cast<int>(rng() % 20);
        SymScalar term;
        if (kind == 0)
            term = coefficient();  // a number alone (or w)
        else if (kind == 1 && !terms.empty())
            term = SymMultiply(Int(-1), terms[rng() % terms.size()]);  // cancels an earlier one
        else if (kind == 2)
            term = SymAdd(SymMultiply(coefficient(), shape(static_cast<int>(rng() % shapes))), coefficient());
        else if (kind == 3)
            term = shape(static_cast<int>(rng() % shapes));
        else
            term = SymMultiply(coefficient(), shape(static_cast<int>(rng() % shapes)));
        // Half the sums have simplified terms, as when canonical results are added up.
        terms.push_back(rng() % 2 == 0 ? term.Simplify() : term);
    }
    return terms;
}

struct Outcome {
    std::string text;
    SCReal value;
    SCReal valueElsewhere;  // at other values, both x apart
};

Outcome Collect(const std::vector<SymScalar>& terms, const Variables& v, bool fastPaths)
{
    const MarksSwitch paths(fastPaths);
    Outcome outcome;
    try {
        const SymScalar sum = SymScalar(new SumRValue(terms)).Simplify();
        outcome.text = Text(sum);
        outcome.value = sum->GetNumericValue();
        const SymScalar variables[4] = {v.x, v.xAgain, v.y, v.w};
        const SCReal values[4] = {SCReal(0.31), SCReal(5.5), SCReal(-0.9), SCReal(1.7)};
        outcome.valueElsewhere = sum.EvaluateAtMany(variables, values, 4);
    } catch (const AlgebraException&) {
        outcome.text = "(algebra exception)";
    }
    return outcome;
}

}  // namespace

TEST(GroupedCollectionTest, LongSumsGiveTheSameTextsValuesAndVariablesWithAndWithoutGrouping)
{
    std::mt19937_64 rng(kSeed);
    const Variables v;
    int merged = 0;
    for (int s = 0; s < kSums; ++s) {
        const std::vector<SymScalar> terms = RandomTerms(rng, v);
        const Outcome plain = Collect(terms, v, false);
        const Outcome grouped = Collect(terms, v, true);
        ASSERT_EQ(plain.text, grouped.text) << "seed " << kSeed << ", sum " << s;
        ASSERT_TRUE(SameBits(plain.value, grouped.value)) << "seed " << kSeed << ", sum " << s;
        ASSERT_TRUE(SameBits(plain.valueElsewhere, grouped.valueElsewhere)) << "seed " << kSeed << ", sum " << s;
        merged += plain.text.size() < 40 * terms.size() ? 1 : 0;
    }
    EXPECT_GT(merged, kSums / 2);  // most sums collect to far fewer terms
}

// The grouping must not merge like terms the sort would keep apart, nor keep
// apart those it would merge: a term unlike both sits between x and its
// multiples when they are placed around it.
TEST(GroupedCollectionTest, TermsBetweenLikeTermsKeepTheOrderOfTheSort)
{
    const Variables v;
    std::vector<SymScalar> terms;
    for (int i = 0; i < 40; ++i) {
        switch (i % 5) {
        case 0: terms.push_back(v.x); break;
        case 1: terms.push_back(SymMultiply(v.x, v.w).Simplify()); break;
        case 2: terms.push_back(SymMultiply(Int(3), v.x).Simplify()); break;
        case 3: terms.push_back(SymMultiply(Rat(1, 2), v.xAgain).Simplify()); break;
        default: terms.push_back(SymMultiply(Int(-2), SymMultiply(v.w, v.x)).Simplify()); break;
        }
    }
    const Outcome plain = Collect(terms, v, false);
    const Outcome grouped = Collect(terms, v, true);
    EXPECT_EQ(plain.text, grouped.text);
    EXPECT_TRUE(SameBits(plain.valueElsewhere, grouped.valueElsewhere));
}

// The like hash may only tell terms apart that are not alike: over random
// canonical terms and their multiples, every alike pair has equal hashes
// (and enough unlike pairs differ for the hash to be worth reading).
TEST(GroupedCollectionTest, AlikeCanonicalTermsHaveEqualLikeHashes)
{
    std::mt19937_64 rng(kSeed + 1);
    const Variables v;
    const SymScalar atoms[4] = {v.x, v.xAgain, v.y, v.w};
    std::vector<SymScalar> pool;
    const auto random = [&](auto& self, int depth) -> SymScalar {
        switch (rng() % (depth > 2 ? 4 : 12)) {
        case 0: case 1: case 2: case 3: return atoms[rng() % 4];
        case 4: case 5: return SymMultiply(self(self, depth + 1), self(self, depth + 1));
        case 6: return SymPower(self(self, depth + 1), Int(static_cast<int>(rng() % 5) - 2));
        case 7: return SymSin(self(self, depth + 1), rng() % 4 == 0);
        case 8: return SymMultiply(Rat(static_cast<int>(rng() % 7) - 3, 2), self(self, depth + 1));
        case 9: return SymAdd(self(self, depth + 1), self(self, depth + 1));
        case 10: return SymMultiply(Real(0.5), self(self, depth + 1));
        default: return SymPower(self(self, depth + 1), Rat(1, 2));
        }
    };
    while (pool.size() < 1500) {
        try {
            const SymScalar term = random(random, 0).Simplify();
            pool.push_back(term);
            pool.push_back(SymMultiply(Int(static_cast<int>(rng() % 9) - 4), term).Simplify());
        } catch (const AlgebraException&) {
        }
    }
    const NumberTimesExpressionDecomposer decomposer;
    int alike = 0;
    int toldApart = 0;
    int unlike = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        for (std::size_t j = i + 1; j < pool.size(); j += 1 + rng() % 7) {
            const bool like = decomposer.AreLike(pool[i], pool[j]);
            const bool sameHash =
                NumberTimesExpressionDecomposer::LikeHash(pool[i]) == NumberTimesExpressionDecomposer::LikeHash(pool[j]);
            if (like) {
                ++alike;
                ASSERT_TRUE(sameHash) << Text(pool[i]) << " and " << Text(pool[j]);
            } else {
                ++unlike;
                toldApart += sameHash ? 0 : 1;
            }
        }
    }
    EXPECT_GT(alike, 1000);
    EXPECT_GT(toldApart, unlike * 9 / 10);
}

// Likewise for factors: alike factors of a product (one base with numeric
// exponents, or equal) have equal like keys wherever both have one.
TEST(GroupedCollectionTest, AlikeCanonicalFactorsHaveEqualLikeKeys)
{
    std::mt19937_64 rng(kSeed + 2);
    const Variables v;
    const SymScalar atoms[5] = {v.x, v.xAgain, v.y, v.w, Int(2)};
    std::vector<SymScalar> pool;
    const auto random = [&](auto& self, int depth) -> SymScalar {
        switch (rng() % (depth > 2 ? 5 : 11)) {
        case 0: case 1: case 2: case 3: case 4: return atoms[rng() % 5];
        case 5: return SymAdd(self(self, depth + 1), self(self, depth + 1));
        case 6: return SymPower(self(self, depth + 1), Int(static_cast<int>(rng() % 5) - 2));
        case 7: return SymPower(self(self, depth + 1), Rat(static_cast<int>(rng() % 5) - 2, 3));
        case 8: return SymPower(self(self, depth + 1), self(self, depth + 1));
        case 9: return SymSin(self(self, depth + 1), false);
        default: return SymMultiply(self(self, depth + 1), self(self, depth + 1));
        }
    };
    while (pool.size() < 1500) {
        try {
            const SymScalar factor = random(random, 0).Simplify();
            if (factor.GetTypeId() == NodeType::Product)
                continue;
            pool.push_back(factor);
            pool.push_back(SymPower(factor, Int(static_cast<int>(rng() % 4) + 2)).Simplify());
        } catch (const AlgebraException&) {
        }
    }
    const NumericPowerDecomposer decomposer;
    int alike = 0;
    int keyed = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        for (std::size_t j = i + 1; j < pool.size(); j += 1 + rng() % 7) {
            const std::uint32_t mine = decomposer.LikeKey(pool[i]);
            const std::uint32_t theirs = decomposer.LikeKey(pool[j]);
            if (mine == 0 || theirs == 0)
                continue;
            ++keyed;
            if (decomposer.AreLike(pool[i], pool[j]) || decomposer.AreLike(pool[j], pool[i])) {
                ++alike;
                ASSERT_EQ(mine, theirs) << Text(pool[i]) << " and " << Text(pool[j]);
            }
        }
    }
    EXPECT_GT(alike, 500);
    EXPECT_GT(keyed, 50000);
}
