// Evaluation at new variable values is the hot loop of drawing and dragging:
// it must not allocate. The test program counts allocations with the shared
// counter.
#include <gtest/gtest.h>

#include <cmath>

#include "symbolic/nodes/CompiledEvaluation.h"
#include "symbolic/nodes/SymScalarFunction.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "AllocationCounter.h"

using namespace nodetest;

// Node by node (the compiled route off) nothing is allocated from the first
// evaluation on; with the route, the expression is compiled at its second
// evaluation and nothing is allocated after that.
TEST(EvaluationAllocationTest, EvaluateAtAllocatesNothing)
{
    if (!AllocationsCounted())
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    const SymScalar x = Var("x", 0.0);
    SymScalar e = x;
    for (int k = 0; k < 20; ++k) {
        const SymScalar u = SymMultiply(e, Real(0.5));
        e = SymAdd(SymMultiply(SymSin(SymAdd(u, Real(0.25)), k % 2 == 0), e), u);
    }
    SymScalarFunction f(e, x);
    long before = AllocationCount();
    // Builders may be served from the node allocator's free lists once an
    // earlier test has warmed them, so the counter is proved on a plain call.
    ::operator delete(::operator new(16));
    ASSERT_GT(AllocationCount(), before);  // the counter sees the heap
    for (const bool route : {false, true}) {
        CompiledEvaluation::SetAutomaticEnabled(route);
        if (route) {
            (void)f.Evaluate(SCReal(-1.0));
            (void)f.Evaluate(SCReal(-2.0));
        }
        before = AllocationCount();
        double sum = 0.0;
        for (int i = 0; i < 1000; ++i)
            sum += f.Evaluate(SCReal(i * 1e-3)).value;
        EXPECT_EQ(AllocationCount(), before) << (route ? "compiled route" : "node by node");
        EXPECT_TRUE(std::isfinite(sum));
    }
    CompiledEvaluation::SetAutomaticEnabled(true);
}

TEST(EvaluationAllocationTest, CompiledEvaluationAllocatesNothing)
{
    if (!AllocationsCounted())
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    const SymScalar x = Var("x", 0.0);
    SymScalar e = x;
    for (int k = 0; k < 20; ++k) {
        const SymScalar u = SymMultiply(e, Real(0.5));
        e = SymAdd(SymMultiply(SymSin(SymAdd(u, Real(0.25)), k % 2 == 0), e), SymSqrt(SymAdd(u, Int(3))));
    }
    CompiledEvaluation compiled(e, std::span<const SymScalar>(&x, 1));
    const long before = AllocationCount();
    double sum = 0.0;
    for (int i = 0; i < 1000; ++i) {
        const SCReal v(i * 1e-3);
        sum += compiled.Evaluate(&v).value;
    }
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_TRUE(std::isfinite(sum));
}
