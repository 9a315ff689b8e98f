// The canonical marks change speed, never results: random expressions with
// shared sub-trees, simplified nodes fed back into new expressions, sums
// and products grown one operand at a time and variables changed between simplifications
// give the same texts and the same value bits with the marks on and off, and
// the compiled evaluation of every simplified result gives its node-by-node
// value bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/CompiledEvaluation.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/TreeFunctionals.h"

using namespace nodetest;

namespace {

constexpr std::uint64_t kSeed = 190219;
constexpr int kExpressions = 2500;
// A growing sum starts again once it is this large.
constexpr int kMaxAccumulatedNodes = 400;
constexpr int kMaxOperandSize = 40;

std::uint64_t Bits(SCReal v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v.value, sizeof bits);
    return bits ^ (static_cast<std::uint64_t>(v.kind) << 60);
}

bool SameBits(SCReal a, SCReal b) { return a.kind == b.kind && std::memcmp(&a.value, &b.value, sizeof(double)) == 0; }

bool Undefined(const SymScalar& x)
{
    return x.GetTypeId() == NodeType::Indeterminate || x.GetTypeId() == NodeType::InfiniteNumber;
}


// What one run records, in order: texts of the results and bits of their values.
struct Record {
    std::vector<std::string> texts;
    std::vector<std::uint64_t> values;
};

// One run over fresh variables and expressions from the fixed seed; every
// random draw happens whatever the marks do, so both runs see the same input.
Record SimplifyAll(bool marks)
{
    const MarksSwitch marksSwitch(marks);
    Record record;
    const SymScalar x = Var("x", 0.7);
    const SymScalar y = Var("y", -1.3);
    SymScalar z = Var("z", 2.25);
    const SymScalar inputs[2] = {x, y};
    std::mt19937_64 rng(kSeed);
    std::vector<SymScalar> pool{x, y, z, Int(1), Int(2), Rat(1, 2), Int(-3)};
    // The size of each pool entry written out as a tree: an operand larger
    // than kMaxOperandSize is replaced by a leaf, so that the texts of
    // shared sub-trees stay small.
    std::vector<int> sizes(pool.size(), 1);
    const auto pick = [&](int& size) -> SymScalar {
        const std::size_t i = pool.size() - 1 - rng() % std::min<std::size_t>(pool.size(), 10);
        const std::size_t leaf = rng() % 7;
        if (sizes[i] > kMaxOperandSize) {
            size = 1;
            return pool[leaf];
        }
        size = sizes[i];
        return pool[i];
    };
    SymScalar sum = Int(0);
    for (int e = 0; e < kExpressions; ++e) {
        // Shared operands: each new node takes earlier pool entries.
        int sizeA = 0;
        int sizeB = 0;
        const SymScalar a = pick(sizeA);
        const SymScalar b = pick(sizeB);
        const int integerExponent = static_cast<int>(rng() % 7) - 2;
        const int halves = static_cast<int>(rng() % 7) - 3;
        SymScalar f;
        switch (rng() % 12) {
        case 0: case 1: case 2: f = SymAdd(a, b); break;
        case 3: f = SymSubtract(a, b); break;
        case 4: case 5: case 6: f = SymMultiply(a, b); break;
        case 7: f = SymPower(a, Int(integerExponent)); break;
        case 8: f = SymPower(a, Rat(halves, 2)); break;
        case 9: f = SymDivide(a, b); break;
        case 10: f = SymSin(a, false); break;
        default: f = SymAdd(SymMultiply(a, a), b); break;
        }
        const bool feedBack = rng() % 3 == 0;
        const bool changeValue = rng() % 40 == 0;
        const double newValue = static_cast<double>(rng() % 400) / 100.0 - 2.0;
        const double px = static_cast<double>(rng() % 4001) / 512.0 - 3.9;
        const double py = static_cast<double>(rng() % 4001) / 512.0 - 3.9;
        try {
            const SymScalar s = f.Simplify();
            const SymScalar again = s.Simplify();
            if (sum.NodeCount() > kMaxAccumulatedNodes || Undefined(sum))
                sum = Int(0);
            sum = SymAdd(sum, s).Simplify();
            record.texts.push_back(Text(s) + " | " + Text(again) + " | " + Text(sum));
            const SCReal values[2] = {SCReal(px), SCReal(py)};
            for (const SymScalar* result : {&s, static_cast<const SymScalar*>(&sum)}) {
                CompiledEvaluation compiled(*result, inputs);
                const SCReal plain = result->EvaluateAtMany(inputs, values, 2);
                const SCReal fast = compiled.Evaluate(values);
                EXPECT_TRUE(SameBits(plain, fast))
                    << "seed " << kSeed << ", expression " << e << ": " << Text(*result) << " plain " << plain.value
                    << ", compiled " << fast.value;
                record.values.push_back(Bits(plain));
            }
            // Undefined and infinite values would soon take over the pool.
            if (!Undefined(s)) {
                pool.push_back(feedBack ? s : f);
                sizes.push_back(2 * (sizeA + sizeB) + 1);
            }
        } catch (const AlgebraException&) {
            record.texts.push_back("(algebra exception)");
        }
        if (changeValue)
            z.SetNumericValue(SCReal(newValue));
        if (pool.size() > 60) {
            pool.erase(pool.begin() + 7, pool.begin() + 30);
            sizes.erase(sizes.begin() + 7, sizes.begin() + 30);
        }
    }
    return record;
}

// The variables the growth tests draw their terms from, made in this order.
struct GrowthVariables {
    SymScalar x = Var("x", 0.7);
    SymScalar y = Var("y", -1.3);
    SymScalar z = Var("z", 2.25);
    const SymScalar& operator[](std::size_t i) const { return i == 0 ? x : i == 1 ? y : z; }
};

// Sums and products grown one operand at a time from a small set of
// monomials, so that most new operands are like one already there: like
// terms (exact and real coefficients), terms that cancel, numbers, nested
// sums and products, sines and roots. Texts and value bits of every step.
Record GrowOneAtATime(bool marks)
{
    const MarksSwitch marksSwitch(marks);
    Record record;
    const GrowthVariables variables;
    std::mt19937_64 rng(kSeed + 1);
    const auto coefficient = [&]() -> SymScalar {
        switch (rng() % 8) {
        case 0: return Rat(static_cast<int>(rng() % 7) - 3, 2);
        case 1: return Real(static_cast<double>(rng() % 9) / 4.0 - 1.0);
        case 2: return Int(1);
        case 3: return Int(-1);
        default: return Int(static_cast<int>(rng() % 9) - 4);
        }
    };
    const auto monomial = [&]() -> SymScalar {
        SymScalar m = coefficient();
        const int factors = static_cast<int>(rng() % 3);
        for (int k = 0; k < factors; ++k) {
            const SymScalar& v = variables[rng() % 3];
            const int e = static_cast<int>(rng() % 4);
            m = SymMultiply(m, e == 0 ? v : e == 3 ? SymPower(v, Rat(1, 2)) : SymPower(v, Int(e)));
        }
        if (rng() % 12 == 0)
            m = SymMultiply(m, SymSin(variables[rng() % 3], false));
        return m;
    };
    SymScalar sum = Int(0);
    SymScalar product = Int(1);
    std::vector<SymScalar> added;
    for (int step = 0; step < kExpressions; ++step) {
        SymScalar term;
        const int kind = static_cast<int>(rng() % 10);
        if (kind == 0 && !added.empty())
            term = SymMultiply(Int(-1), added[rng() % added.size()]);  // cancels an earlier term
        else if (kind == 1)
            term = coefficient();
        else if (kind == 2)
            term = SymAdd(monomial(), monomial());
        else
            term = monomial();
        const SymScalar factor = rng() % 5 == 0 ? coefficient() : SymPower(variables[rng() % 3], Int(static_cast<int>(rng() % 5) - 2));
        const bool restart = rng() % 60 == 0;
        try {
            const SymScalar simplified = term.Simplify();
            added.push_back(simplified);
            if (added.size() > 20)
                added.erase(added.begin());
            sum = SymAdd(sum, simplified).Simplify();
            product = SymMultiply(product, factor).Simplify();
            record.texts.push_back(Text(sum) + " | " + Text(product));
            record.values.push_back(Bits(sum->GetNumericValue()));
            record.values.push_back(Bits(product->GetNumericValue()));
        } catch (const AlgebraException&) {
            record.texts.push_back("(algebra exception)");
        }
        if (restart || sum.NodeCount() > kMaxAccumulatedNodes || Undefined(sum))
            sum = Int(0);
        if (restart || product.NodeCount() > kMaxAccumulatedNodes / 4 || Undefined(product))
            product = Int(1);
    }
    return record;
}

// How often a product grown by one factor reached simplification with its
// canonical tail noted, and with a number as the new factor.
struct TailCounts {
    int steps = 0;
    int tails = 0;
    int numbers = 0;
};

// Products grown one factor at a time, the factor on either side: like
// powers with integer, rational and symbolic exponents, roots of numbers
// next to their radicands as coefficients (3^(1/2) * 3), numbers of every
// kind (0, 1, -1, rationals, reals, infinities, indeterminate), pi, sines,
// sums and whole products as factors. Each product times a coefficient is
// also added to a sum, so that like product terms merge their numbers.
// Texts and value bits of every step.
Record GrowProducts(bool marks, TailCounts& counts)
{
    const MarksSwitch marksSwitch(marks);
    Record record;
    const GrowthVariables variables;
    const SymScalar &x = variables.x, &y = variables.y, &z = variables.z;
    const SymScalar sums[2] = {SymAdd(x, y).Simplify(), SymAdd(z, Int(1)).Simplify()};
    std::mt19937_64 rng(kSeed + 2);
    const auto number = [&]() -> SymScalar {
        switch (rng() % 16) {
        case 0: return Int(0);
        case 1: case 2: return Int(1);
        case 3: case 4: return Int(-1);
        case 5: return Rat(static_cast<int>(rng() % 7) - 3, 2);
        case 6: return Rat(3, 2);
        case 7: return Rat(2, 3);
        case 8: return rng() % 4 == 0 ? Real(static_cast<double>(rng() % 9) / 4.0 - 1.0) : Int(2);
        case 9: return rng() % 2 == 0 ? Infinity(rng() % 2 == 0 ? 1 : -1) : Int(-2);
        case 10: return rng() % 4 == 0 ? Indeterminate() : Int(3);
        default: return Int(static_cast<int>(rng() % 9) - 4);
        }
    };
    const auto power = [&]() -> SymScalar {
        const SymScalar& v = variables[rng() % 3];
        switch (rng() % 10) {
        case 0: return v;
        case 1: return SymPower(v, Rat(1, 2));
        case 2: return SymPower(v, Rat(static_cast<int>(rng() % 7) - 3, 2));
        case 3: return SymPower(v, variables[rng() % 3]);
        case 4: return SymSqrt(Int(static_cast<int>(rng() % 3) + 2));
        case 5: return SymPower(Rat(3, 2), Rat(1, 2));
        case 6: return SymPower(sums[rng() % 2], Int(static_cast<int>(rng() % 5) - 2));
        case 7: return rng() % 8 != 0 ? SymPi() : SymSin(v, false);
        default: return SymPower(v, Int(static_cast<int>(rng() % 7) - 3));
        }
    };
    SymScalar product = Int(1);
    SymScalar sum = Int(0);
    std::vector<SymScalar> products;
    for (int step = 0; step < kExpressions; ++step) {
        const int kind = static_cast<int>(rng() % 10);
        SymScalar factor;
        if (kind < 3)
            factor = number();
        else if (kind == 3 && !products.empty())
            factor = products[rng() % products.size()];
        else if (kind == 4)
            factor = sums[rng() % 2];
        else
            factor = power();
        const bool simplifyFactor = rng() % 2 == 0;
        const bool left = rng() % 2 == 0;
        const SymScalar coefficient = number();
        const bool restart = rng() % 40 == 0;
        try {
            const SymScalar f = simplifyFactor ? factor.Simplify() : factor;
            const SymScalar built = left ? SymMultiply(f, product) : SymMultiply(product, f);
            ++counts.steps;
            if (built.GetTypeId() == NodeType::Product && static_cast<const NaryRValue&>(*built).HasCanonicalTail()) {
                ++counts.tails;
                counts.numbers += built->GetFirstOperand()->IsNumber() ? 1 : 0;
            }
            product = built.Simplify();
            products.push_back(product);
            if (products.size() > 12)
                products.erase(products.begin());
            sum = SymAdd(sum, SymMultiply(coefficient, product)).Simplify();
            record.texts.push_back(Text(product) + " | " + Text(product.Simplify()) + " | " + Text(sum));
            record.values.push_back(Bits(product->GetNumericValue()));
            record.values.push_back(Bits(sum->GetNumericValue()));
        } catch (const AlgebraException&) {
            record.texts.push_back("(algebra exception)");
        }
        if (restart || product.NodeCount() > kMaxAccumulatedNodes / 12 || Undefined(product) || product.IsExactZero())
            product = Int(1);
        if (restart || sum.NodeCount() > kMaxAccumulatedNodes || Undefined(sum))
            sum = Int(0);
    }
    return record;
}

// Sums grown by terms built as unsimplified short products, the factors in
// any order, from a few monomials so that most terms are like one already
// there: exact, rational and real coefficients (one term's number may be
// absent, 1, or cancel the like term's), like terms that are a bare
// variable or power, like factors, terms also held elsewhere, a term added
// twice. The text of every step; `merged` counts the steps whose term
// merged by the product's own short path.
enum class SumRoute {
    Held,             // the built sum simplified through a handle that keeps it
    GivenUp,          // ... through its only handle, given up
    SimplifiedFirst,  // each term simplified before it is added: the general route
};

Record GrowSumsOfUnsimplifiedTerms(bool marks, SumRoute route, int& merged)
{
    const MarksSwitch marksSwitch(marks);
    Record record;
    const GrowthVariables variables;
    const SymScalar &x = variables.x, &y = variables.y, &z = variables.z;
    std::mt19937_64 rng(kSeed + 3);
    const auto coefficient = [&]() -> SymScalar {
        switch (rng() % 12) {
        case 0: return Rat(static_cast<int>(rng() % 5) - 2, 3);
        case 1: return Real(static_cast<double>(rng() % 5) / 2.0 - 1.0);
        case 2: return Int(1);
        case 3: return Int(0);
        default: return Int(static_cast<int>(rng() % 7) - 3);
        }
    };
    // Five monomials' factors, each a few ways: bare variables, powers with
    // integer and rational exponents, like factors (x * x^2).
    const auto factorsOf = [&](int monomial) -> std::vector<SymScalar> {
        switch (monomial) {
        case 0: return {x};
        case 1: return {SymPower(x, Int(2)), y};
        case 2: return {x, SymPower(y, Rat(1, 2))};
        case 3: return {SymPower(y, Int(3)), SymPower(x, Int(2)), z};
        default: return rng() % 4 == 0 ? std::vector<SymScalar>{x, SymPower(x, Int(2))} : std::vector<SymScalar>{SymPower(x, Int(3))};
        }
    };
    SymScalar sum = Int(0);
    std::vector<SymScalar> held;
    for (int step = 0; step < kExpressions; ++step) {
        std::vector<SymScalar> factors = factorsOf(static_cast<int>(rng() % 5));
        std::shuffle(factors.begin(), factors.end(), rng);
        if (rng() % 6 != 0)
            factors.insert(factors.begin() + static_cast<std::ptrdiff_t>(rng() % (factors.size() + 1)), coefficient());
        if (rng() % 20 == 0)
            factors.push_back(variables[rng() % 3]);
        SymScalar term = factors.empty() ? coefficient() : factors.front();
        for (std::size_t k = 1; k < factors.size(); ++k)
            term = SymMultiply(term, factors[k]);
        if (rng() % 5 == 0)
            held.push_back(term);  // held twice while the sum simplifies
        const bool twice = rng() % 30 == 0;
        const bool restart = rng() % 80 == 0;
        try {
            if (route == SumRoute::SimplifiedFirst)
                term = term.Simplify();
            SymScalar built = twice ? SymAdd(SymAdd(sum, term), term) : SymAdd(sum, term);
            if (built.GetTypeId() == NodeType::Sum && term.GetTypeId() == NodeType::Product) {
                const auto& operands = static_cast<const NaryRValue&>(*built).Operands();
                if (static_cast<const NaryRValue&>(*built).HasCanonicalTail() && operands.front().GetNode() == term.GetNode()) {
                    std::size_t at = 0;
                    SymScalar simplified;
                    const auto tail = std::span<const SymScalar>(operands).subspan(1);
                    merged += static_cast<const ProductRValue&>(*term).SimplifiedIntoLikeTerm(tail, at, simplified).IsNull() ? 0 : 1;
                }
            }
            sum = route == SumRoute::GivenUp ? std::move(built).Simplify() : built.Simplify();
            record.texts.push_back(Text(sum));
        } catch (const AlgebraException&) {
            record.texts.push_back("(algebra exception)");
        }
        if (held.size() > 8)
            held.erase(held.begin());
        if (restart || sum->GetOperandCount() > 12 || Undefined(sum))
            sum = Int(0);
    }
    return record;
}

}  // namespace

TEST(CanonicalMarksTest, ProductsGrownOneFactorAtATimeGiveTheSameTextsAndValueBits)
{
    std::cout << "seed " << kSeed + 2 << "\n";
    TailCounts unmarkedCounts;
    TailCounts markedCounts;
    const Record unmarked = GrowProducts(false, unmarkedCounts);
    const Record marked = GrowProducts(true, markedCounts);
    ASSERT_EQ(unmarked.texts.size(), marked.texts.size());
    for (std::size_t i = 0; i < marked.texts.size(); ++i)
        ASSERT_EQ(unmarked.texts[i], marked.texts[i]) << "seed " << kSeed + 2 << ", step " << i;
    ASSERT_EQ(unmarked.values, marked.values) << "seed " << kSeed + 2;
    std::cout << markedCounts.steps << " steps, " << markedCounts.tails << " onto a canonical product, "
              << markedCounts.numbers << " of them numbers\n";
    // The one-factor merge must be what most steps exercise.
    EXPECT_EQ(unmarkedCounts.tails, 0);
    EXPECT_GT(markedCounts.tails, markedCounts.steps / 2);
    EXPECT_GT(markedCounts.numbers, markedCounts.tails / 5);
}

// Short products built as nodes, unsimplified, cover each case that the
// short path of the exact simplification must leave to the general one
// (like factors, a number like its neighbour, 0, 1, infinities,
// indeterminate, two numbers, pi, a nested product, more than eight
// factors) and those it takes (in order or not): the exact simplification
// gives the same text with the marks on and off.
TEST(CanonicalMarksTest, ShortProductsSimplifyAsTheGeneralPathDoes)
{
    const SymScalar x = Var("x", 0.7);
    const SymScalar y = Var("y", -1.3);
    const SymScalar z = Var("z", 2.25);
    const auto power = [](const SymScalar& b, const SymScalar& e) { return SymScalar(new PowerRValue(b, e)); };
    const auto product = [](std::vector<SymScalar> factors) { return SymScalar(new ProductRValue(std::move(factors))); };
    const SymScalar x2 = power(x, Int(2));
    const SymScalar y3 = power(y, Int(3));
    const SymScalar root = power(Rat(3, 2), Rat(1, 2));
    const std::vector<std::vector<SymScalar>> cases = {
        {y3, Int(5), x2},
        {x2, y3, Int(5)},
        {z, y, x, Rat(-2, 3)},
        {y3, Real(0.5), x},
        {x, power(y, z), power(x, z), SymSin(x, false)},
        {x2, x},
        {x, y, power(x, Int(-2))},
        {power(Int(2), Rat(1, 2)), Int(2)},
        {root, Rat(3, 2)},
        {power(Real(1.5), x), Real(1.5)},
        {x, Int(0)},
        {x, Int(1)},
        {y, Real(1.0)},
        {x, Infinity(1)},
        {x2, Infinity(-1)},
        {y, Indeterminate()},
        {Int(2), x, Int(3)},
        {x, SymPi(), Int(2)},
        {y, product({x, Int(2)})},
        {z, y, x, power(z, Int(2)), power(y, Int(-1)), power(x, Rat(1, 2)), SymSin(z, false), Int(7)},
        {z, y, x, power(z, x), power(y, x), power(x, y), power(x, z), power(y, z), Int(7)},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string texts[2];
        for (const bool on : {false, true}) {
            const MarksSwitch marksSwitch(on);
            texts[on ? 1 : 0] = Text(product(cases[i])->SimplifyExact());
        }
        EXPECT_EQ(texts[0], texts[1]) << "case " << i;
    }
}

TEST(CanonicalMarksTest, SumsAndProductsGrownOneOperandAtATimeGiveTheSameTextsAndValueBits)
{
    std::cout << "seed " << kSeed + 1 << "\n";
    const Record unmarked = GrowOneAtATime(false);
    const Record marked = GrowOneAtATime(true);
    ASSERT_EQ(unmarked.texts.size(), marked.texts.size());
    for (std::size_t i = 0; i < marked.texts.size(); ++i)
        ASSERT_EQ(unmarked.texts[i], marked.texts[i]) << "seed " << kSeed + 1 << ", step " << i;
    ASSERT_EQ(unmarked.values, marked.values) << "seed " << kSeed + 1;
}

// The short path merges as the general route does: the same texts as terms
// simplified before they are added, as with the marks off, and as when the
// sum's own list is handed on.
TEST(CanonicalMarksTest, SumsGrownByUnsimplifiedProductsMergeAsTheGeneralRouteDoes)
{
    std::cout << "seed " << kSeed + 3 << "\n";
    int merged = 0;
    int mergedGivenUp = 0;
    int mergedFirst = 0;
    int mergedUnmarked = 0;
    const Record held = GrowSumsOfUnsimplifiedTerms(true, SumRoute::Held, merged);
    const Record givenUp = GrowSumsOfUnsimplifiedTerms(true, SumRoute::GivenUp, mergedGivenUp);
    const Record general = GrowSumsOfUnsimplifiedTerms(true, SumRoute::SimplifiedFirst, mergedFirst);
    const Record unmarked = GrowSumsOfUnsimplifiedTerms(false, SumRoute::Held, mergedUnmarked);
    EXPECT_GT(merged, kExpressions / 20);  // the short path is what runs
    EXPECT_EQ(mergedGivenUp, merged);
    EXPECT_EQ(mergedFirst + mergedUnmarked, 0);
    for (const Record* other : {&givenUp, &general, &unmarked}) {
        ASSERT_EQ(other->texts.size(), held.texts.size());
        for (std::size_t i = 0; i < held.texts.size(); ++i)
            ASSERT_EQ(other->texts[i], held.texts[i]) << "seed " << kSeed + 3 << ", step " << i;
    }
}

TEST(CanonicalMarksTest, RandomSimplificationsGiveTheSameTextsAndValueBitsWithAndWithoutMarks)
{
    std::cout << "seed " << kSeed << "\n";
    const Record unmarked = SimplifyAll(false);
    const Record marked = SimplifyAll(true);
    ASSERT_EQ(unmarked.texts.size(), marked.texts.size());
    for (std::size_t i = 0; i < marked.texts.size(); ++i)
        ASSERT_EQ(unmarked.texts[i], marked.texts[i]) << "seed " << kSeed << ", expression " << i;
    ASSERT_EQ(unmarked.values, marked.values) << "seed " << kSeed;
    std::size_t failed = 0;
    std::size_t length = 0;
    for (const std::string& text : marked.texts) {
        failed += text == "(algebra exception)" ? 1 : 0;
        length += text.size();
    }
    std::cout << marked.texts.size() << " expressions, " << failed << " algebra exceptions, "
              << length / marked.texts.size() << " characters of text on average\n";
    // Most expressions must simplify, and to more than single leaves.
    EXPECT_LT(failed, marked.texts.size() / 10);
    EXPECT_GT(length / marked.texts.size(), 40u);
}

// A mark never outlives what it relied on: a variable bound after its sum
// was simplified is simplified to its definition again.
TEST(CanonicalMarksTest, BindingAVariableVoidsTheMarksOfSimplifiedTrees)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar y = Var("y", 2.0);
    const SymScalar s = SymAdd(SymMultiply(x, Int(2)), y).Simplify();
    ASSERT_TRUE(s->IsMarkedCanonical());
    EXPECT_EQ(Text(s.Simplify()), Text(s));
    x->Bind(Int(3));
    EXPECT_FALSE(s->IsMarkedCanonical());
    EXPECT_EQ(Text(s.Simplify()), "(6+y)");
    x->Unbind();
    EXPECT_EQ(Text(s.Simplify()), Text(SymAdd(SymMultiply(x, Int(2)), y).Simplify()));
}

// A walk that only reads (counting nodes, listing variables) leaves the marks
// of the nodes it passes, the canonical tail included; one that rewrites
// operands in place clears them.
TEST(CanonicalMarksTest, ReadingWalksKeepTheMarksAndRewritingWalksClearThem)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar y = Var("y", 2.0);
    const SymScalar s = SymAdd(SymMultiply(x, Int(2)), SymPower(y, Int(3))).Simplify();
    ASSERT_TRUE(s->IsMarkedCanonical());
    const SymScalar grown = SymAdd(x, s);
    ASSERT_TRUE(static_cast<const NaryRValue&>(*grown).HasCanonicalTail());
    EXPECT_GT(s.NodeCount(), 0);
    EXPECT_GT(grown.NodeCount(), 0);
    EXPECT_TRUE(s->IsMarkedCanonical());
    EXPECT_TRUE(s->GetSecondOperand()->IsMarkedCanonical());
    EXPECT_TRUE(static_cast<const NaryRValue&>(*grown).HasCanonicalTail());
    SymScalar rewritten = SymAdd(SymMultiply(x, Int(2)), SymPower(y, Int(3))).Simplify();
    ASSERT_TRUE(rewritten->IsMarkedCanonical());
    DegreeTrigsToRadianTrigsFunctional rewrite;
    rewrite.Visit(rewritten);
    EXPECT_FALSE(rewritten->IsMarkedCanonical());
    EXPECT_EQ(Text(rewritten.Simplify()), Text(s));
}

// A free variable to an integer power comes from the builder marked, as
// simplifying it would mark it: it simplifies to itself with its own value,
// a term built on it simplifies as with the marks off, binding the variable
// voids the mark, and the power of a bound variable comes unmarked.
TEST(CanonicalMarksTest, PowersOfFreeVariablesAreBuiltMarked)
{
    const SymScalar x = Var("x", 1.5);
    const SymScalar y = Var("y", -2.0);
    for (const int n : {-3, -1, 2, 7}) {
        const SymScalar p = SymPower(x, Int(n));
        ASSERT_TRUE(p->IsMarkedCanonical()) << n;
        const SymScalar s = p.Simplify();
        EXPECT_EQ(s.GetNode(), p.GetNode()) << n;
        EXPECT_TRUE(SameBits(s.GetValue(), SCReal(std::pow(1.5, n)))) << n;
    }
    EXPECT_FALSE(SymPower(x, Rat(1, 2))->IsMarkedCanonical());
    EXPECT_FALSE(SymPower(SymAdd(x, y), Int(2))->IsMarkedCanonical());
    const auto term = [&] { return SymMultiply(SymMultiply(Int(5), SymPower(y, Int(3))), SymPower(x, Int(2))); };
    const SymScalar marked = term().Simplify();
    std::string unmarkedText;
    SCReal unmarkedValue;
    {
        const MarksSwitch off(false);
        const SymScalar unmarked = term().Simplify();
        unmarkedText = Text(unmarked);
        unmarkedValue = unmarked.GetValue();
    }
    EXPECT_EQ(Text(marked), unmarkedText);
    EXPECT_TRUE(SameBits(marked.GetValue(), unmarkedValue));
    const SymScalar square = SymPower(x, Int(2));
    x->Bind(Int(3));
    EXPECT_FALSE(square->IsMarkedCanonical());
    EXPECT_EQ(Text(square.Simplify()), "9");
    EXPECT_FALSE(SymPower(x, Int(2))->IsMarkedCanonical());
    x->Unbind();
}

// Nodes whose operands come back unchanged go on to their exact step as they
// are: what comes back, the node itself or its canonical form, carries the
// value of the node as built, with the marks on and off.
TEST(CanonicalMarksTest, NodesSimplifiedOverUnchangedOperandsKeepTheirValues)
{
    const SymScalar x = Var("x", 0.75);
    const SymScalar y = Var("y", -1.25);
    const std::vector<SymScalar> nodes = {
        x,
        SymSin(x, false),
        SymPower(SymAdd(x, y), Rat(1, 3)),
        SymMultiply(SymPower(y, Int(2)), x),
        SymMultiply(SymMultiply(Int(4), x), SymPower(y, Int(3))),
        SymAdd(SymMultiply(Int(2), x), SymCos(y, false)),
        SymAdd(SymAdd(x, Int(3)), SymPower(x, Int(2))),
    };
    for (const bool marks : {true, false}) {
        const MarksSwitch marksSwitch(marks);
        for (const SymScalar& node : nodes) {
            const SymScalar s = node.Simplify();
            EXPECT_TRUE(SameBits(s.GetValue(), s->GetNumericValue())) << Text(node) << (marks ? " marked" : "");
            EXPECT_NEAR(s.GetValue().value, node.GetValue().value, 1e-12) << Text(node);
        }
    }
}
