// The comparison workloads a–d on the symbolic core, under the names and with
// the checks the side-by-side comparison with the peers expects (BM_a_expand,
// BM_b_nary, BM_b_incr, BM_b_lazy, BM_c_gcd/4 and /8, BM_d_eval, BM_d_eval1,
// BM_d_build), and four rows of this project only: BM_d_eval_plain (d_eval
// with EvaluateAtMany's compiled route off), BM_d_eval_compiled (d through
// an explicit CompiledEvaluation), BM_d_compile (compiling d) and BM_d_floor
// (the hand-written function).
//
// a  (x + y + z + 1)^8 expanded: SymPower of the simplified base, Expand().
//    Check: 165 terms; E(1, 1, 1) = 65536.
// b  1,000 terms (i mod 7 + 1) x^(1 + i mod 2) y^(1 + i mod 3) collected:
//    b-nary one n-ary sum and one Simplify(); b-incr s = SymAdd(s, t).Simplify()
//    every step; b-lazy SymAdd every step, one Simplify() at the end.
//    Check: the six collected terms.
// c  gcd of P = A*C and Q = B*C expanded, A, B, C dense in x, y of total
//    degree m (the argument). Check: G = +-C.
// d  the shared recipe (203 operations) built with the builders, evaluated at
//    10^5 points through EvaluateAtMany (d_eval) and EvaluateAt (d_eval1);
//    d_build times building it. Check: the sum against the double floor.
// A failed check stops the program with "CHECK FAILED".

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Workloads.h"
#include "symbolic/nodes/CompiledEvaluation.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/SumRValue.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "CHECK FAILED: %s\n", what.c_str());
    std::exit(2);
}

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Var(const char16_t* name, double value) { return SymScalar::ConstructVariableText(name, SCReal(value)); }

bool IsZeroExpression(const SymScalar& e) {
    SymScalar copy = e;
    return copy.Expand().IsZero();
}

// The integer value of an expression that simplifies to a small integer, else
// a sentinel.
long IntegerValueOf(const SymScalar& e) {
    const SymScalar s = e.Simplify();
    if (s.GetTypeId() != NodeType::Integer) return -999999;
    return std::lround(s.GetValue().value);
}

// ---------------------------------------------------------------- a: expand
void BM_a_expand(benchmark::State& st) {
    const SymScalar x = Var(u"x", 0.5), y = Var(u"y", 1.5), z = Var(u"z", -0.25);
    const SymScalar base = SymAdd(SymAdd(SymAdd(x, y), z), Int(1)).Simplify();
    SymScalar r;
    for (auto _ : st) {
        SymScalar p = SymPower(base, Int(8));
        r = p.Expand();
        benchmark::DoNotOptimize(r.GetNode());
    }
    if (r.GetTypeId() != NodeType::Sum || r->GetOperandCount() != 165) fail("a: 165 terms");
    SymScalar at1 = r.SubstituteVariable(x, Int(1), false);
    at1 = at1.SubstituteVariable(y, Int(1), false);
    at1 = at1.SubstituteVariable(z, Int(1), false);
    if (IntegerValueOf(at1) != 65536) fail("a: E(1,1,1) = 65536");
    st.counters["terms"] = r->GetOperandCount();
}

// ---------------------------------------------------------------- b: collect
SymScalar b_term(int i, const SymScalar& x, const SymScalar& y) {
    return SymMultiply(SymMultiply(Int(anchors::b_coef(i)), SymPower(x, Int(anchors::b_xpow(i)))),
                       SymPower(y, Int(anchors::b_ypow(i))));
}

void b_check(const SymScalar& s, const SymScalar& x, const SymScalar& y) {
    const auto mono = [&](int c, int i, int j) { return SymMultiply(SymMultiply(Int(c), SymPower(x, Int(i))), SymPower(y, Int(j))); };
    SymScalar want = Int(0);
    const int table[6][3] = {{670, 1, 1}, {659, 1, 2}, {668, 1, 3}, {667, 2, 1}, {669, 2, 2}, {664, 2, 3}};
    for (const auto& t : table) want = SymAdd(want, mono(t[0], t[1], t[2]));
    if (s.GetTypeId() != NodeType::Sum || s->GetOperandCount() != 6 || !IsZeroExpression(SymSubtract(s, want)))
        fail("b: collected sum");
}

void BM_b_nary(benchmark::State& st) {
    const SymScalar x = Var(u"x", 0.5), y = Var(u"y", 1.5);
    SymScalar s;
    for (auto _ : st) {
        std::vector<SymScalar> v;
        v.reserve(anchors::kBTerms);
        for (int i = 0; i < anchors::kBTerms; ++i) v.push_back(b_term(i, x, y));
        const SymScalar sum(new SumRValue(std::move(v)));
        s = sum.Simplify();
        benchmark::DoNotOptimize(s.GetNode());
    }
    b_check(s, x, y);
    st.counters["terms"] = s->GetOperandCount();
}

void BM_b_incr(benchmark::State& st) {
    const SymScalar x = Var(u"x", 0.5), y = Var(u"y", 1.5);
    SymScalar s;
    for (auto _ : st) {
        s = Int(0);
        for (int i = 0; i < anchors::kBTerms; ++i) s = SymAdd(s, b_term(i, x, y)).Simplify();
        benchmark::DoNotOptimize(s.GetNode());
    }
    b_check(s, x, y);
    st.counters["terms"] = s->GetOperandCount();
}

void BM_b_lazy(benchmark::State& st) {
    const SymScalar x = Var(u"x", 0.5), y = Var(u"y", 1.5);
    SymScalar s;
    for (auto _ : st) {
        s = Int(0);
        for (int i = 0; i < anchors::kBTerms; ++i) s = SymAdd(s, b_term(i, x, y));
        s = s.Simplify();
        benchmark::DoNotOptimize(s.GetNode());
    }
    b_check(s, x, y);
    st.counters["terms"] = s->GetOperandCount();
}

// ---------------------------------------------------------------- c: gcd
SymScalar dense(int m, std::uint32_t seed, const SymScalar& x, const SymScalar& y) {
    anchors::Lcg g(seed);
    std::vector<SymScalar> terms;
    for (int d = 0; d <= m; ++d)
        for (int i = 0; i <= d; ++i)
            terms.push_back(SymMultiply(SymMultiply(Int(g.coef()), SymPower(x, Int(i))), SymPower(y, Int(d - i))));
    return SymScalar(new SumRValue(std::move(terms))).Simplify();
}

void BM_c_gcd(benchmark::State& st) {
    const int m = static_cast<int>(st.range(0));
    const SymScalar x = Var(u"x", 0.3), y = Var(u"y", 0.7);
    const SymScalar A = dense(m, 1, x, y), B = dense(m, 2, x, y), C = dense(m, 3, x, y);
    SymScalar AC = SymMultiply(A, C), BC = SymMultiply(B, C);
    const SymScalar P = AC.Expand(), Q = BC.Expand();
    if (P->GetOperandCount() != (2 * m + 1) * (2 * m + 2) / 2 || Q->GetOperandCount() != (2 * m + 1) * (2 * m + 2) / 2)
        fail("c: P, Q dense");
    SymScalar g;
    for (auto _ : st) {
        g = P.PolynomialGCD(Q);
        benchmark::DoNotOptimize(g.GetNode());
    }
    if (!IsZeroExpression(SymSubtract(g, C)) && !IsZeroExpression(SymAdd(g, C))) fail("c: gcd = +-C");
    st.counters["deg"] = 2.0 * m;
    st.counters["terms_P"] = P->GetOperandCount();
}

// c44: gcd of P (44 terms) and Q (24 terms) in x, y, z, degree 4 in x, with
// the common factor C of total degree 6 (8 terms):
//   C = -x^2 z + 2 x y^4 + 7 y^6 - 3 y^5 z - 8 y^2 z^4 - 8 y z^5 + 9 z^6 - 4 z^2
//   P = (-7 x^2 y + 8 x^2 z + 6 x^2 + 5 x y^2 + 5 y^3 + 6 y) C,  Q = (x^2 + x y - y^2) C
// Check: G = +-C.
void BM_c_gcd_44_24(benchmark::State& st) {
    const SymScalar x = Var(u"x", 0.3), y = Var(u"y", 0.7), z = Var(u"z", -0.4);
    const auto m = [&](int c, int i, int j, int k) {
        return SymMultiply(SymMultiply(SymMultiply(Int(c), SymPower(x, Int(i))), SymPower(y, Int(j))), SymPower(z, Int(k)));
    };
    const auto sum = [](std::vector<SymScalar> terms) { return SymScalar(new SumRValue(std::move(terms))).Simplify(); };
    const SymScalar C = sum({m(-1, 2, 0, 1), m(2, 1, 4, 0), m(7, 0, 6, 0), m(-3, 0, 5, 1), m(-8, 0, 2, 4), m(-8, 0, 1, 5),
                             m(9, 0, 0, 6), m(-4, 0, 0, 2)});
    const SymScalar A = sum({m(-7, 2, 1, 0), m(8, 2, 0, 1), m(6, 2, 0, 0), m(5, 1, 2, 0), m(5, 0, 3, 0), m(6, 0, 1, 0)});
    const SymScalar B = sum({m(1, 2, 0, 0), m(1, 1, 1, 0), m(-1, 0, 2, 0)});
    SymScalar AC = SymMultiply(A, C), BC = SymMultiply(B, C);
    const SymScalar P = AC.Expand(), Q = BC.Expand();
    if (P->GetOperandCount() != 44 || Q->GetOperandCount() != 24) fail("c44: P, Q of 44 and 24 terms");
    SymScalar g;
    for (auto _ : st) {
        g = P.PolynomialGCD(Q);
        benchmark::DoNotOptimize(g.GetNode());
    }
    if (!IsZeroExpression(SymSubtract(g, C)) && !IsZeroExpression(SymAdd(g, C))) fail("c44: gcd = +-C");
}

// ---------------------------------------------------------------- d: eval
// The recipe's value type over the project's builders.
std::map<double, SymScalar>* g_consts = nullptr;

struct PS {
    SymScalar s;
    PS() = default;
    PS(SymScalar v) : s(std::move(v)) {}
    explicit PS(double c) {
        auto it = g_consts->find(c);
        if (it == g_consts->end()) it = g_consts->emplace(c, Int(static_cast<int>(c))).first;
        s = it->second;
    }
};
PS operator+(const PS& l, const PS& r) { return SymAdd(l.s, r.s); }
PS operator-(const PS& l, const PS& r) { return SymSubtract(l.s, r.s); }
PS operator*(const PS& l, const PS& r) { return SymMultiply(l.s, r.s); }
PS sin(const PS& u) { return SymSin(u.s, false); }
PS cos(const PS& u) { return SymCos(u.s, false); }
PS sqrt(const PS& u) { return SymSqrt(u.s); }

SymScalar build_f(const SymScalar& a, const SymScalar& t) {
    std::map<double, SymScalar> consts;
    g_consts = &consts;
    PS r = anchors::d_recipe<PS>(PS(a), PS(t));
    g_consts = nullptr;
    return r.s;
}

// DAG and written-out tree node counts of the project's expression.
struct Counts {
    long dag = 0;
    long tree = 0;
};

class OperandCollector : public SymScalarFunctional {
public:
    std::vector<RValue*> kids;
    void Visit(SymScalar& h) override { kids.push_back(h.GetNode()); }
    void Apply(SymScalar&) override {}
};

Counts count_nodes(const SymScalar& e) {
    std::unordered_map<RValue*, long> tree;
    std::function<long(RValue*)> walk = [&](RValue* n) -> long {
        auto it = tree.find(n);
        if (it != tree.end()) return it->second;
        OperandCollector c;
        n->ApplyFunctionalToOperands(c);
        long s = 1;
        for (RValue* k : c.kids) s += walk(k);
        tree[n] = s;
        return s;
    };
    Counts c;
    c.tree = walk(e.GetNode());
    c.dag = static_cast<long>(tree.size());
    return c;
}

__attribute__((noinline)) double d_floor(double a, double t) { return anchors::d_recipe<double>(a, t); }

double floor_sum() {
    static const double s = [] {
        double acc = 0;
        for (long k = 0; k < anchors::kDEvals; ++k) acc += d_floor(anchors::kDa, anchors::d_t(k));
        return acc;
    }();
    return s;
}

void set_d_counters(benchmark::State& st, const SymScalar& f) {
    const Counts c = count_nodes(f);
    st.counters["evals_per_iter"] = anchors::kDEvals;
    st.counters["dag_nodes"] = static_cast<double>(c.dag);
    st.counters["tree_nodes"] = static_cast<double>(c.tree);
}

void d_check_sum(double sum, const char* what) {
    const double ref = floor_sum();
    if (!(std::fabs(sum - ref) <= 1e-9 * std::fabs(ref))) {
        std::fprintf(stderr, "%s: sum %.17g, floor %.17g\n", what, sum, ref);
        fail(std::string("d: ") + what + " sum differs from the floor");
    }
}

// d through EvaluateAtMany, with its compiled route on (as callers get it)
// or off (node by node).
void RunEvaluateAtMany(benchmark::State& st, bool automatic, const char* what) {
    const SymScalar a = Var(u"a", anchors::kDa), t = Var(u"t", 0.0);
    const SymScalar f = build_f(a, t);
    const SymScalar vars[2] = {a, t};
    CompiledEvaluation::SetAutomaticEnabled(automatic);
    {
        const SCReal v[2] = {SCReal(1.3), SCReal(0.7)};
        const SCReal got = f.EvaluateAtMany(vars, v, 2);
        if (got.kind != SCReal::Finite || std::fabs(got.value - d_floor(1.3, 0.7)) > 1e-12)
            fail("d: f(1.3, 0.7)");
    }
    double sum = 0;
    for (auto _ : st) {
        SCReal v[2] = {SCReal(anchors::kDa), SCReal(0.0)};
        sum = 0;
        for (long k = 0; k < anchors::kDEvals; ++k) {
            v[1] = SCReal(anchors::d_t(k));
            sum += f.EvaluateAtMany(vars, v, 2).value;
        }
        benchmark::DoNotOptimize(sum);
    }
    CompiledEvaluation::SetAutomaticEnabled(true);
    d_check_sum(sum, what);
    set_d_counters(st, f);
    st.counters["sum"] = sum;
}

void BM_d_eval(benchmark::State& st) { RunEvaluateAtMany(st, true, "EvaluateAtMany"); }

void BM_d_eval1(benchmark::State& st) {
    const SymScalar a = Var(u"a", anchors::kDa), t = Var(u"t", 0.0);
    const SymScalar f = build_f(a, t);
    double sum = 0;
    for (auto _ : st) {
        sum = 0;
        for (long k = 0; k < anchors::kDEvals; ++k) sum += f.EvaluateAt(t, SCReal(anchors::d_t(k))).value;
        benchmark::DoNotOptimize(sum);
    }
    d_check_sum(sum, "EvaluateAt");
    set_d_counters(st, f);
    st.counters["sum"] = sum;
}

void BM_d_eval_plain(benchmark::State& st) { RunEvaluateAtMany(st, false, "EvaluateAtMany node by node"); }

// d through the compiled evaluation (flattened once, untimed); each value
// must equal EvaluateAtMany's bit for bit.
void BM_d_eval_compiled(benchmark::State& st) {
    const SymScalar a = Var(u"a", anchors::kDa), t = Var(u"t", 0.0);
    const SymScalar f = build_f(a, t);
    const SymScalar vars[2] = {a, t};
    CompiledEvaluation compiled(f, vars);
    // EvaluateAtMany node by node, not through its own compiled route.
    CompiledEvaluation::SetAutomaticEnabled(false);
    for (long k = 0; k < 1000; ++k) {
        const SCReal v[2] = {SCReal(anchors::kDa), SCReal(anchors::d_t(k))};
        const SCReal plain = f.EvaluateAtMany(vars, v, 2);
        const SCReal fast = compiled.Evaluate(v);
        if (plain.kind != fast.kind || std::memcmp(&plain.value, &fast.value, sizeof(double)) != 0)
            fail("d: compiled value differs from EvaluateAtMany");
    }
    CompiledEvaluation::SetAutomaticEnabled(true);
    double sum = 0;
    for (auto _ : st) {
        SCReal v[2] = {SCReal(anchors::kDa), SCReal(0.0)};
        sum = 0;
        for (long k = 0; k < anchors::kDEvals; ++k) {
            v[1] = SCReal(anchors::d_t(k));
            sum += compiled.Evaluate(v).value;
        }
        benchmark::DoNotOptimize(sum);
    }
    d_check_sum(sum, "compiled");
    set_d_counters(st, f);
    st.counters["operations"] = compiled.GetOperationCount();
    st.counters["sum"] = sum;
}

// The hand-written double function of d, for the ratio within one run.
// Compiling d once (what the second EvaluateAtMany with the same
// variables pays).
void BM_d_compile(benchmark::State& st) {
    const SymScalar a = Var(u"a", anchors::kDa), t = Var(u"t", 0.0);
    const SymScalar f = build_f(a, t);
    const SymScalar vars[2] = {a, t};
    for (auto _ : st) {
        CompiledEvaluation compiled(f, vars);
        benchmark::DoNotOptimize(compiled.GetOperationCount());
    }
}

void BM_d_floor(benchmark::State& st) {
    double sum = 0;
    for (auto _ : st) {
        sum = 0;
        for (long k = 0; k < anchors::kDEvals; ++k) sum += d_floor(anchors::kDa, anchors::d_t(k));
        benchmark::DoNotOptimize(sum);
    }
    d_check_sum(sum, "floor");
}

void BM_d_build(benchmark::State& st) {
    const SymScalar a = Var(u"a", anchors::kDa), t = Var(u"t", 0.0);
    for (auto _ : st) {
        SymScalar f = build_f(a, t);
        benchmark::DoNotOptimize(f.GetNode());
    }
}

}  // namespace

BENCHMARK(BM_a_expand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_b_nary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_b_incr)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_b_lazy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_c_gcd)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_c_gcd_44_24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_d_eval)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_d_eval1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_d_build)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_d_eval_plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_d_eval_compiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_d_compile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_d_floor)->Unit(benchmark::kMillisecond);

