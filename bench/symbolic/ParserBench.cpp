// Speed of the expression parser on typical typed expressions: each
// iteration parses 10,000 of them and the "parses/s" counter reports the rate,
// for recognition alone and for full parses into expression values. A long
// sum at two sizes shows whether parsing stays linear in the length.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <iterator>
#include <string>

#include "symbolic/parser/AlgebraGrammarParser.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

constexpr std::size_t kParsesPerIteration = 10000;

// A mix of what users type: arithmetic, relations, lists, calls, and a few
// texts that fail.
const char16_t* const kTypical[] = {
    u"-x^2",
    u"2*-3",
    u"2^3^2",
    u"(1,2)",
    u"0.5*a + b/2 - 1e3",
    u"sqrt(x^2 + y^2)",
    u"arctan(y, x)",
    u"sin(t)^2 + cos(t)^2",
    u"x < y < z",
    u"not x = 1 and y > 0",
    u"{x < 1, y}",
    u"solve(x^2 = 1, x)",
    u"f(x) = x^2",
    u"f'(t)",
    u"integrate(x^2, x, 0, 1)",
    u"sum(k^2, k = 1, n)",
    u"piecewise({-x, x < 0}, {x, otherwise})",
    u"x_1 + x[2] * \u03c0",
    u"(a + b) * (c - d) / (e + 1)",
    u"123456789012345678901234567890",
    u"2x",
    u"a=b=d",
};

struct NoActions {
    struct Value {};
    Value Reduce(const AlgebraReduction<Value>&) { return {}; }
};

void ReportRate(benchmark::State& state)
{
    state.counters["parses/s"] = benchmark::Counter(static_cast<double>(kParsesPerIteration * state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

// Recognition with tables loaded once.
void BM_RecogniseTypicalExpressions(benchmark::State& state)
{
    const AlgebraGrammarTables tables;
    NoActions actions;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kParsesPerIteration; ++i) {
            auto outcome = RunAlgebraGrammar(kTypical[i % std::size(kTypical)], tables, actions);
            benchmark::DoNotOptimize(outcome.code);
        }
    }
    ReportRate(state);
}
BENCHMARK(BM_RecogniseTypicalExpressions)->Unit(benchmark::kMillisecond);

// Recognition with the tables loaded for every parse, as a parser object
// made for one use does.
void BM_LoadTablesAndRecognise(benchmark::State& state)
{
    NoActions actions;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kParsesPerIteration; ++i) {
            const AlgebraGrammarTables tables;
            auto outcome = RunAlgebraGrammar(kTypical[i % std::size(kTypical)], tables, actions);
            benchmark::DoNotOptimize(outcome.code);
        }
    }
    ReportRate(state);
}
BENCHMARK(BM_LoadTablesAndRecognise)->Unit(benchmark::kMillisecond);

// Full parses into expression values, one parser for all of them.
void BM_ParseTypicalExpressions(benchmark::State& state)
{
    AlgebraParser parser;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kParsesPerIteration; ++i) {
            SymExpression value = parser.Parse(kTypical[i % std::size(kTypical)], false);
            benchmark::DoNotOptimize(value.GetKind());
        }
    }
    ReportRate(state);
}
BENCHMARK(BM_ParseTypicalExpressions)->Unit(benchmark::kMillisecond);

// x0 + x1 + ... with the number of terms as argument; "terms/s" should stay
// about the same from the small size to the large one.
void BM_ParseLongSum(benchmark::State& state)
{
    const auto terms = static_cast<std::size_t>(state.range(0));
    std::u16string text = u"x0";
    for (std::size_t i = 1; i < terms; ++i) {
        for (char c : "+x" + std::to_string(i)) {
            text += static_cast<char16_t>(c);
        }
    }
    AlgebraParser parser;
    for (auto _ : state) {
        SymExpression value = parser.Parse(text, false);
        benchmark::DoNotOptimize(value.GetKind());
    }
    state.counters["terms/s"] =
        benchmark::Counter(static_cast<double>(terms * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseLongSum)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Typed chains that once took seconds or were refused: x*x*...*x with
// 100,000 factors, and x-x1-x2-... with 20,000 terms, parsed as typed and
// with simplification. Goal: each under 1 s, or declined at once as too
// large (the "declined" counter is 1 then).
std::u16string TypedChain(char16_t op, std::size_t terms, bool numbered)
{
    std::u16string text = u"x";
    for (std::size_t i = 1; i < terms; ++i) {
        text += op;
        text += u"x";
        if (numbered) {
            for (char c : std::to_string(i)) {
                text += static_cast<char16_t>(c);
            }
        }
    }
    return text;
}

void ParseChain(benchmark::State& state, const std::u16string& text)
{
    const bool simplify = state.range(0) != 0;
    AlgebraParser parser;
    for (auto _ : state) {
        SymExpression value = parser.Parse(text, simplify);
        benchmark::DoNotOptimize(value.GetKind());
    }
    state.counters["declined"] = parser.GetLastErrorCode() == AlgebraParser::ErrorResultTooLarge ? 1 : 0;
}

void BM_ParseProductOf100000Factors(benchmark::State& state)
{
    ParseChain(state, TypedChain(u'*', 100000, false));
}
BENCHMARK(BM_ParseProductOf100000Factors)->Arg(0)->Arg(1)->ArgName("simplify")->Unit(benchmark::kMillisecond);

void BM_ParseChainOf20000Differences(benchmark::State& state)
{
    ParseChain(state, TypedChain(u'-', 20000, true));
}
BENCHMARK(BM_ParseChainOf20000Differences)->Arg(0)->Arg(1)->ArgName("simplify")->Unit(benchmark::kMillisecond);

}  // namespace
