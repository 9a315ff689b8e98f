// Canonical sums: expanding (x + y + z + 1)^8 into its canonical sum of 165
// terms, simplifying a sum of 1,000 like terms (k*x*y for k = 1..1000) into
// one term, and a sum of 1,000 distinct terms built in one step and one term
// at a time (each step collected), where no term merges and every new term
// must find its place.
#include <benchmark/benchmark.h>

#include <vector>

#include "symbolic/nodes/SymScalar.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"

namespace {

constexpr int kExpansionExponent = 8;
constexpr int kLikeTerms = 1000;

SymScalar Variable(const char* name, double value)
{
    return SymScalar::ConstructVariableText(WideFromText(name), SCReal(value));
}

void BM_ExpandPowerOfSum(benchmark::State& state)
{
    const SymScalar x = Variable("x", 0.5), y = Variable("y", 1.5), z = Variable("z", -0.25);
    const SymScalar sum(new SumRValue({x, y, z, SymScalar::ConstructInt(1)}));
    const SymScalar power(new PowerRValue(sum, SymScalar::ConstructInt(kExpansionExponent)));
    int terms = 0;
    for (auto _ : state) {
        SymScalar copy = power;
        const SymScalar expanded = copy.Expand();
        terms = expanded->GetOperandCount();
        benchmark::DoNotOptimize(expanded.GetNode());
    }
    state.counters["terms"] = terms;
}
BENCHMARK(BM_ExpandPowerOfSum)->Unit(benchmark::kMillisecond);

void BM_SimplifySumOfLikeTerms(benchmark::State& state)
{
    const SymScalar x = Variable("x", 0.5), y = Variable("y", 1.5);
    std::vector<SymScalar> terms;
    terms.reserve(kLikeTerms);
    // Alternating placement of the coefficient, so that sorting has work.
    for (int k = 1; k <= kLikeTerms; ++k) {
        const SymScalar c = SymScalar::ConstructInt(k);
        terms.push_back(SymScalar(new ProductRValue(k % 2 == 0 ? std::vector<SymScalar>{c, x, y}
                                                               : std::vector<SymScalar>{y, c, x})));
    }
    const SymScalar sum(new SumRValue(std::move(terms)));
    for (auto _ : state) {
        const SymScalar simplified = sum.Simplify();
        benchmark::DoNotOptimize(simplified.GetNode());
    }
}
BENCHMARK(BM_SimplifySumOfLikeTerms)->Unit(benchmark::kMicrosecond);

// (i mod 7 + 1) x^(1 + i mod 40) y^(1 + i / 40): 1,000 distinct monomials.
SymScalar DistinctTerm(int i, const SymScalar& x, const SymScalar& y)
{
    return SymMultiply(SymMultiply(SymScalar::ConstructInt(i % 7 + 1), SymPower(x, SymScalar::ConstructInt(1 + i % 40))),
                       SymPower(y, SymScalar::ConstructInt(1 + i / 40)));
}

void CheckDistinct(benchmark::State& state, const SymScalar& s)
{
    if (s->GetOperandCount() != kLikeTerms)
        state.SkipWithError("the distinct terms did not stay apart");
    state.counters["terms"] = s->GetOperandCount();
}

void BM_SumOfDistinctTermsNary(benchmark::State& state)
{
    const SymScalar x = Variable("x", 0.5), y = Variable("y", 1.5);
    SymScalar s;
    for (auto _ : state) {
        std::vector<SymScalar> terms;
        terms.reserve(kLikeTerms);
        for (int i = 0; i < kLikeTerms; ++i)
            terms.push_back(DistinctTerm(i, x, y));
        s = SymScalar(new SumRValue(std::move(terms))).Simplify();
        benchmark::DoNotOptimize(s.GetNode());
    }
    CheckDistinct(state, s);
}
BENCHMARK(BM_SumOfDistinctTermsNary)->Unit(benchmark::kMicrosecond);

void BM_SumOfDistinctTermsIncremental(benchmark::State& state)
{
    const SymScalar x = Variable("x", 0.5), y = Variable("y", 1.5);
    SymScalar s;
    for (auto _ : state) {
        s = SymScalar::ConstructInt(0);
        for (int i = 0; i < kLikeTerms; ++i)
            s = SymAdd(s, DistinctTerm(i, x, y)).Simplify();
        benchmark::DoNotOptimize(s.GetNode());
    }
    CheckDistinct(state, s);
}
BENCHMARK(BM_SumOfDistinctTermsIncremental)->Unit(benchmark::kMicrosecond);

}  // namespace
