// Property tests of the canonical order over a pool of expressions of every
// node kind (numbers of every kind, pi, infinities, indeterminate, variables,
// sums, products and powers led by anything, functions in both angle modes,
// relations, logic, inert nodes, piecewise definitions): under both
// comparison objects the order is irreflexive, antisymmetric and transitive
// (a strict weak order), and shuffling the operands of a sum or a product
// gives the same canonical form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/InertRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

constexpr unsigned kPoolSeed = 20260417u;
constexpr int kRandomComposites = 170;
constexpr unsigned kShuffleSeed = 9127u;
constexpr int kShuffleRounds = 400;

SymScalar RealKind(int kind) { return SymScalar(new RVReal(SCReal::ConstructFromKind(kind))); }

// Every kind of leaf, and the numbers in every form.
std::vector<SymScalar> Leaves()
{
    return {Int(-2), Int(0), Int(1), Int(3), Int(100000), Rat(-1, 3), Rat(1, 2), Rat(7, 3),
            Real(-2.5), Real(0.0), Real(1e-9), Real(0.5), Real(2.125), Real(1e300), RealKind(SCReal::PlusInfinity),
            RealKind(SCReal::MinusInfinity), RealKind(SCReal::Indeterminate),
            Real(std::numeric_limits<double>::quiet_NaN()), SymPi(), Infinity(1), Infinity(-1), Indeterminate(),
            Var("x"), Var("y"), Var("z"), SymScalar(new RVError(3)), SymScalar(new RVError(4))};
}

class Pool {
public:
    explicit Pool(unsigned seed) : rng_(seed), nodes_(Leaves()) {}

    std::vector<SymScalar> Build()
    {
        const SymScalar x = Var("x"), y = Var("y");
        // The reproductions: pi, infinity and powers and products led by numbers.
        Add(RawPower(Rat(-1, 3), x));
        Add(RawPower(Int(2), Rat(1, 2)));
        Add(RawPower(SymPi(), Int(2)));
        Add(RawProduct({Int(2), x}));
        Add(RawProduct({SymPi(), x}));
        Add(RawProduct({Infinity(1), y}));
        Add(RawProduct({Indeterminate(), x}));
        Add(RawPower(RawProduct({x, y}), Int(2)));
        Add(RawProduct({RawPower(x, Int(2)), y}));
        // Same operands, different own fields.
        for (bool degrees : {false, true}) {
            Add(SymSin(x, degrees));
            Add(SymCos(x, degrees));
            Add(SymTan(y, degrees));
        }
        for (int kind = InequalityRValue::Less; kind <= InequalityRValue::Greater; ++kind)
            Add(SymScalar(new InequalityRValue(x, y, kind)));
        Add(SymScalar(new EqualRValue(x, y)));
        Add(SymScalar(new EqualRValue(x, y, true)));
        Add(SymScalar(new InertRValue(x, 1)));
        Add(SymScalar(new InertRValue(x, 2)));
        // Families placed by their first operand, led by numbers, pi,
        // infinity and non-numbers alike.
        for (const SymScalar& lead : {x, Int(2), Rat(-1, 3), SymPi(), Infinity(1), SymSin(x, false)}) {
            const SymScalar square = RawPower(lead, Int(2));
            const SymScalar byY = RawProduct({lead, y});
            Add(square);
            Add(RawPower(lead, y));
            Add(byY);
            Add(RawProduct({lead, Int(2)}));
            Add(RawProduct({byY, Var("z")}));
            Add(RawProduct({square, y}));
            Add(RawPower(byY, Int(2)));
            Add(RawProduct({square, lead}));
            Add(RawPower(square, Rat(1, 2)));
        }
        while (static_cast<int>(nodes_.size()) < kRandomComposites + static_cast<int>(Leaves().size()))
            Add(Composite());
        return nodes_;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    const SymScalar& Any() { return nodes_[static_cast<std::size_t>(Pick(static_cast<int>(nodes_.size())))]; }
    void Add(const SymScalar& e) { nodes_.push_back(e); }

    std::vector<SymScalar> Some()
    {
        std::vector<SymScalar> operands;
        const int n = 2 + Pick(2);
        for (int i = 0; i < n; ++i)
            operands.push_back(Any());
        return operands;
    }

    SymScalar Composite()
    {
        switch (Pick(12)) {
        case 0: return RawSum(Some());
        case 1: return RawProduct(Some());
        case 2: return RawPower(Any(), Any());
        case 3: return SymSin(Any(), Pick(2) == 1);
        case 4: return SymCos(Any(), Pick(2) == 1);
        case 5: return Pick(2) == 1 ? SymExp(Any()) : SymLog(Any());
        case 6: return SymScalar(new InequalityRValue(Any(), Any(), Pick(4)));
        case 7: return SymScalar(new EqualRValue(Any(), Any(), Pick(2) == 1));
        case 8: return SymScalar(new InertRValue(Any(), 1 + Pick(2)));
        case 9: return SymScalar(new LogicalAndRValue(Any(), Any()));
        case 10: return SymScalar(new PiecewiseRValue({SymScalar(new PieceRValue(Any(), Any())),
                                                        SymScalar(new OtherwiseRValue(Any()))}));
        default: {
            // A simplified expression: canonical sums and products of every kind.
            try {
                return RawSum(Some()).Simplify();
            } catch (...) {
                return Any();
            }
        }
        }
    }

    std::mt19937 rng_;
    std::vector<SymScalar> nodes_;
};

// Checks the three laws on the matrix of all comparisons; the first failure
// is reported with the expressions involved.
void ExpectStrictWeakOrder(const std::vector<SymScalar>& pool, const SymScalarComparison& comparison)
{
    const std::size_t n = pool.size();
    std::vector<int> r(n * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            r[i * n + j] = comparison.Compare(pool[i], pool[j]);
    const auto at = [&](std::size_t i, std::size_t j) { return r[i * n + j]; };
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_EQ(at(i, i), 0) << "irreflexive: " << Text(pool[i]);
        ASSERT_EQ(comparison.Compare(pool[i], pool[i]->CopyTree()), 0) << "a copy equals: " << Text(pool[i]);
        for (std::size_t j = 0; j < n; ++j)
            ASSERT_EQ(at(i, j), MirrorOrder(at(j, i))) << "antisymmetric: " << Text(pool[i]) << " / " << Text(pool[j]);
    }
    // i before j and j before k: i before k; i ~ j and j ~ k: i ~ k;
    // i before j and j ~ k (or i ~ j and j before k): i before k.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            const int ij = at(i, j);
            if (ij == 1)
                continue;
            for (std::size_t k = 0; k < n; ++k) {
                const int jk = at(j, k);
                if (jk == 1)
                    continue;
                const int expected = (ij == 0 && jk == 0) ? 0 : 2;
                ASSERT_EQ(at(i, k), expected) << "transitive: " << Text(pool[i]) << " / " << Text(pool[j]) << " / "
                                              << Text(pool[k]);
            }
        }
}

}  // namespace

TEST(CanonicalOrderPropertyTest, CanonicalOrderIsAStrictWeakOrderOnEveryKind)
{
    std::cout << "[ seed     ] " << kPoolSeed << std::endl;
    const std::vector<SymScalar> pool = Pool(kPoolSeed).Build();
    ExpectStrictWeakOrder(pool, CanonicalComparison());
}

TEST(CanonicalOrderPropertyTest, FactorOrderIsAStrictWeakOrderOnEveryKind)
{
    std::cout << "[ seed     ] " << kPoolSeed << std::endl;
    const std::vector<SymScalar> pool = Pool(kPoolSeed).Build();
    ExpectStrictWeakOrder(pool, ReverseCanonicalComparison());
}

TEST(CanonicalOrderPropertyTest, OwnFieldsSeparateNodesWithEqualOperands)
{
    const SymScalar x = Var("x"), y = Var("y");
    const CanonicalComparison canonical;
    EXPECT_NE(canonical.Compare(SymSin(x, true), SymSin(x, false)), 0);
    EXPECT_NE(canonical.Compare(SymCos(x, true), SymCos(x, false)), 0);
    EXPECT_NE(canonical.Compare(SymTan(x, true), SymTan(x, false)), 0);
    EXPECT_NE(canonical.Compare(SymScalar(new InequalityRValue(x, y, InequalityRValue::Less)),
                                SymScalar(new InequalityRValue(x, y, InequalityRValue::Greater))),
              0);
    EXPECT_NE(canonical.Compare(SymScalar(new InertRValue(x, 1)), SymScalar(new InertRValue(x, 2))), 0);
    EXPECT_NE(canonical.Compare(Infinity(1), Infinity(-1)), 0);
    EXPECT_NE(canonical.Compare(SymScalar(new RVError(1)), SymScalar(new RVError(2))), 0);
    EXPECT_EQ(canonical.Compare(SymSin(x, true), SymSin(Var("x"), true)), 0);
    // An expression under two lists of assumptions.
    SymScalarList one;
    one.AppendCopy(SymScalar(new RVAssumption(x, RVAssumption::Positive)));
    SymScalarList two = one;
    two.AppendCopy(SymScalar(new RVAssumption(y, RVAssumption::Positive)));
    const SymScalar underOne(new RVExpressionWithAssumptions(x, one));
    const SymScalar underTwo(new RVExpressionWithAssumptions(x, two));
    EXPECT_EQ(canonical.Compare(underOne, underTwo), 2);
    EXPECT_EQ(canonical.Compare(underTwo, underOne), 1);
    EXPECT_EQ(canonical.Compare(underOne, SymScalar(new RVExpressionWithAssumptions(x, one))), 0);
}

// Shuffled operands of raw sums and products over the pool simplify to the
// same text as the unshuffled ones.
TEST(CanonicalOrderPropertyTest, ShuffledOperandsGiveTheSameCanonicalForm)
{
    std::cout << "[ seed     ] " << kShuffleSeed << std::endl;
    std::mt19937 rng(kShuffleSeed);
    const std::vector<SymScalar> pool = Pool(kPoolSeed).Build();
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    for (int round = 0; round < kShuffleRounds; ++round) {
        std::vector<SymScalar> operands;
        const int n = 2 + round % 4;
        for (int i = 0; i < n; ++i)
            operands.push_back(pool[pick(rng)]);
        std::vector<SymScalar> shuffled = operands;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        const bool sum = round % 2 == 0;
        const SymScalar a = sum ? RawSum(operands) : RawProduct(operands);
        const SymScalar b = sum ? RawSum(shuffled) : RawProduct(shuffled);
        std::string ta, tb;
        try {
            ta = Text(a.Simplify());
            tb = Text(b.Simplify());
        } catch (const std::exception&) {
            continue;  // beyond an operand cap: not this test's business
        }
        ASSERT_EQ(ta, tb) << "round " << round << ": " << Text(a) << " and " << Text(b);
    }
}

namespace {

// Both orders through the virtual class-level order, operands and own fields
// of every pair, as documented, without the comparison objects' short cuts
// for nodes of one kind.
class GeneralOrder : public SymScalarComparison {
public:
    explicit GeneralOrder(bool factorOrder) : factorOrder_(factorOrder) {}
    using SymScalarComparison::Compare;
    int Compare(const RValue& a, const RValue& b) const override
    {
        if (&a == &b)
            return 0;
        const int r = a.CompareCanonical(b);
        if (r == 0) {
            const int operands = a.CompareOperands(b, *this);
            return operands != 0 ? operands : a.CompareOwnFields(b, *this);
        }
        const int kindA = a.GetTypeId(), kindB = b.GetTypeId();
        const auto number = [](int kind) { return kind >= NodeType::Integer && kind <= NodeType::Indeterminate; };
        const int equalAs = factorOrder_ ? 1 : 2;
        if (number(kindA) || number(kindB))
            return factorOrder_ ? MirrorOrder(r) : r;
        if (kindB == NodeType::Product)
            return First(a, b, equalAs);
        if (kindB == NodeType::Power)
            return kindA == NodeType::Product ? MirrorOrder(First(b, a, equalAs)) : First(a, b, equalAs);
        if (kindA == NodeType::Product || kindA == NodeType::Power)
            return MirrorOrder(First(b, a, equalAs));
        return factorOrder_ ? MirrorOrder(r) : r;
    }
    std::unique_ptr<SymScalarComparison> Clone() const override { return std::make_unique<GeneralOrder>(*this); }

private:
    int First(const RValue& p, const RValue& q, int equalAs) const
    {
        const SymScalar first = q.GetFirstOperand();
        const int r = Compare(p, *first.GetNode());
        return r == 0 ? equalAs : r;
    }

    bool factorOrder_;
};

}  // namespace

// The comparison objects give the general order on every pair of the pool,
// of unshared copies of it, and of terms like those of a collected sum
// (integer times powers of variables, equal ones built apart).
TEST(CanonicalOrderPropertyTest, ShortCutsGiveTheGeneralOrder)
{
    std::cout << "[ seed     ] " << kPoolSeed << std::endl;
    std::vector<SymScalar> pool = Pool(kPoolSeed).Build();
    const std::size_t built = pool.size();
    for (std::size_t i = 0; i < built; i += 3)
        pool.push_back(pool[i]->CopyTree());
    const SymScalar x = Var("x"), y = Var("y");
    for (int i = 0; i < 60; ++i) {
        const SymScalar term =
            RawProduct({Int(i % 5 - 2), RawPower(x, Int(1 + i % 2)), RawPower(y, Int(1 + i % 3))});
        pool.push_back(i % 4 == 0 ? term : term.Simplify());
    }
    const CanonicalComparison canonical;
    const ReverseCanonicalComparison factor;
    const GeneralOrder generalCanonical(false), generalFactor(true);
    for (const SymScalar& a : pool)
        for (const SymScalar& b : pool) {
            ASSERT_EQ(canonical.Compare(a, b), generalCanonical.Compare(a, b)) << Text(a) << " / " << Text(b);
            ASSERT_EQ(factor.Compare(a, b), generalFactor.Compare(a, b)) << Text(a) << " / " << Text(b);
        }
}
