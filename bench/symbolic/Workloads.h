// Workloads.h — the definitions of the comparison workloads a–d shared with
// the peer benchmarks (LCG, the terms of b, the points and recipe of d), so
// that this project and its peers time exactly the same work.
#pragma once

#include <cmath>
#include <cstdint>

namespace anchors {

// LCG(seed): s0 = seed; s(n+1) = (1103515245 * s(n) + 12345) mod 2^31;
// out = s(n+1) >> 16, in 0..32767.
struct Lcg {
    std::uint32_t s;
    explicit Lcg(std::uint32_t seed) : s(seed) {}
    std::uint32_t next() {
        s = (1103515245u * s + 12345u) & 0x7fffffffu;  // mod 2^31 (2^31 divides 2^32)
        return s >> 16;
    }
    // Uniform over -9..-1, 1..9 (never 0).
    int coef() {
        int r = static_cast<int>(next() % 18u);
        return r < 9 ? r - 9 : r - 8;
    }
    // Uniform in [0, 1).
    double unif() { return next() / 32768.0; }
};

// Workload b: term i of the sum, as (coefficient, power of x, power of y).
constexpr int kBTerms = 1000;
inline int b_coef(int i) { return i % 7 + 1; }
inline int b_xpow(int i) { return 1 + i % 2; }
inline int b_ypow(int i) { return 1 + i % 3; }

// Workload d: evaluation points.
constexpr int kDEvals = 100000;
constexpr double kDa = 1.3;
inline double d_t(long k) { return static_cast<double>(k) / 10000.0; }

// Workload d: the expression recipe. T needs +, -, * and sin, cos, sqrt
// found by ordinary or argument-dependent lookup, and T(double) for the two
// constants 1 and 2. Every named value is computed once and then shared:
// 199 operations plus the 4 leaves a, t, 1, 2 make 203 DAG nodes.
template <class T>
T d_recipe(const T& a, const T& t) {
    using std::cos;
    using std::sin;
    using std::sqrt;
    T q[10];
    q[0] = a * t;                          // 1 op
    q[1] = sin(t);                         // 1
    q[2] = cos(t);                         // 1
    q[3] = sqrt(a * a + t * t);            // 4
    q[4] = cos(q[0]);                      // 1
    q[5] = sin(q[0] + a);                  // 2
    q[6] = q[1] * q[2] + q[3];             // 2
    q[7] = sqrt(T(1) + q[4] * q[4]);       // 3
    q[8] = q[5] * q[6] - q[7];             // 2
    q[9] = sin(q[3] + q[6]);               // 2   (pool: 19 ops)
    T acc = q[0];
    for (int k = 0; k < 45; ++k) {         // rounds: 15*3 + 15*4 + 15*5 = 180 ops
        const T& pi = q[k % 10];
        const T& pj = q[(3 * k + 1) % 10];
        const T& pm = q[(7 * k + 3) % 10];
        switch (k % 3) {
            case 0: acc = sin(acc) * pi + pj; break;
            case 1: acc = cos(acc + pi) * pj + pm; break;
            default: acc = sqrt(T(2) + sin(acc)) * pi - pj; break;
        }
    }
    return acc;
}

}  // namespace anchors
