// Expressions are graphs whose sub-expressions are shared by several
// parents: an evaluation with a variable's value computes each shared node
// once, so a graph of n nodes that stands for a tree of 2^n costs n.
#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

using namespace nodetest;

namespace {

// Written out as a tree, the graph below has a million leaves: a walk of the
// tree counts that many evaluations and fails at once.
constexpr int kDepth = 20;

// d(0) = base, d(i + 1) = f(d(i)) + d(i) * (1/2), where f(u) = u + 1 counts
// its evaluations: both terms share d(i).
SymScalar Doubling(const SymScalar& base, int* evaluations)
{
    SymScalar d = base;
    for (int i = 0; i < kDepth; ++i)
        d = SymScalar(new SumRValue(Counting(d, evaluations), SymScalar(new ProductRValue(d, Rat(1, 2)))));
    return d;
}

double DoublingValue(double d)
{
    for (int i = 0; i < kDepth; ++i)
        d = (d + 1.0) + d * 0.5;
    return d;
}

}  // namespace

TEST(SharedSubexpressionTest, EvaluationWithAValueComputesEachSharedNodeOnce)
{
    int evaluations = 0;
    const SymScalar x = Var("x", 0.25);
    const SymScalar d = Doubling(x, &evaluations);
    for (const double at : {-1.0, 0.5, 3.0}) {
        evaluations = 0;
        EXPECT_DOUBLE_EQ(d->EvaluateWithValues(x, SCReal(at)).value, DoublingValue(at)) << at;
        EXPECT_EQ(evaluations, kDepth) << at;
    }
    // Another variable leaves x at its own value.
    evaluations = 0;
    EXPECT_DOUBLE_EQ(d->EvaluateWithValues(Var("y"), SCReal(7.0)).value, DoublingValue(0.25));
    EXPECT_EQ(evaluations, kDepth);
}

// The terms of a sum are evaluated each with its own index value: the values
// found for one term (or outside the sum) are not taken for another.
TEST(SharedSubexpressionTest, TermsOfASumKeepTheirOwnIndexValues)
{
    int evaluations = 0;
    const SymScalar k = Var("k", 0.0), x = Var("x", 0.75);
    const SymScalar terms = Doubling(k, &evaluations);
    const SymScalar sum(new UnevaluatedSumRValue(terms, k, Int(1), Int(3)));
    const SymScalar e(new SumRValue(sum, Doubling(x, &evaluations)));
    const double termSum = DoublingValue(1.0) + DoublingValue(2.0) + DoublingValue(3.0);
    struct Case {
        const SymScalar& variable;
        double value;
        double expected;
    };
    // The index's value reaches only the second part; x's value only the first.
    const Case cases[] = {{k, 2.0, termSum + DoublingValue(0.75)}, {x, 2.0, termSum + DoublingValue(2.0)}};
    for (const Case& c : cases) {
        evaluations = 0;
        EXPECT_DOUBLE_EQ(e->EvaluateWithValues(c.variable, SCReal(c.value)).value, c.expected);
        EXPECT_EQ(evaluations, 4 * kDepth);
    }
}
