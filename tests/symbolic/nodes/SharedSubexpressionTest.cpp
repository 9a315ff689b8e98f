// Expressions are graphs whose sub-expressions are shared by several
// parents: an evaluation with a variable's value computes each shared node
// once, so a graph of n nodes that stands for a tree of 2^n costs n.
#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/TreeFunctionals.h"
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

namespace {

// Nodes of the tree written out with every intermediate variable replaced
// by its definition, for graphs of variables, sums and products.
long long SubstitutedTreeNodes(const SymScalar& x)
{
    switch (x.GetTypeId()) {
    case NodeType::IntermediateVariable:
        return SubstitutedTreeNodes(static_cast<const RVIntermediateVariable&>(*x).GetDefinition());
    case NodeType::Sum:
    case NodeType::Product:
        return 1 + SubstitutedTreeNodes(x->GetFirstOperand()) + SubstitutedTreeNodes(x->GetSecondOperand());
    default:
        return 1;
    }
}

std::int32_t OneEach(int) { return 1; }

// t(i + 1) stands for t(i) + t(i) * y.
SymScalar Chained(SymScalar t, int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        const SymScalar d(new SumRValue(t, SymScalar(new ProductRValue(t, Var("y", 2.0)))));
        std::u16string name = u"t";
        for (const char c : std::to_string(i))
            name += static_cast<char16_t>(c);
        t = SymScalar(new RVIntermediateVariable(name, d));
    }
    return t;
}

// A chain of intermediate variables, each used twice by the next: weighed
// with the definitions written in, the graph weighs the substituted tree; a
// walk asked to stop over a limit answers over it without walking the rest.
TEST(SharedSubexpressionTest, WeighingWithDefinitionsWrittenInCountsTheSubstitutedTree)
{
    const SymScalar t = Chained(Var("x", 0.5), 0, 12);
    EXPECT_EQ(SharedTreeWeight(t, {OneEach, 0, true}), SubstitutedTreeNodes(t));
    // Kept, each definition counts once: five nodes each, the variable too.
    EXPECT_LE(SharedTreeWeight(t, {OneEach, 0, false}), 12 * 6 + 1);

    const SymScalar deep = Chained(t, 12, 60);
    EXPECT_EQ(SharedTreeWeight(deep, {OneEach, 0, true}), INT32_MAX);
    EXPECT_GT(SharedTreeWeight(deep, {OneEach, 0, true, 1000}), 1000);
}

} // namespace
