// Property tests with fixed, printed seeds: the function nodes evaluate as
// the C library does, every exact simplification keeps the value, and every
// derivative matches a central difference.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <random>
#include <vector>

#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"

using namespace nodetest;

namespace {

using Builder = std::function<SymScalar(const SymScalar&)>;

// Ties a node builder to a C library reference over one interval. The interval must lie where the
// reference is finite: tan stops at 1.5, short of its pole near 1.5708, and log starts at 0.01.
// The derivative test samples the same interval, so bounds that are fine for values must also
// leave room for slopes, as with asin at 0.99 instead of 1.
struct FunctionCase {
    const char* name;
    Builder build;
    double (*reference)(double);
    double low, high;  // sampled domain
};

// Zero counts as positive here, so Signum(0) is 1 and not 0.
double Signum(double v) { return v < 0 ? -1.0 : 1.0; }
double SinDegrees(double v) { return std::sin(v * M_PI / 180); }

const std::vector<FunctionCase>& Functions()
{
    // Built once, on the first call. The references are captureless lambdas because std::sin and
    // its like are overloaded, and a lambda fixes the double version while still converting to a
    // plain function pointer. Both tests that walk this table draw all cases from one engine, so
    // inserting a row changes the sample points of every row after it.
    static const std::vector<FunctionCase> cases = {
        {"log", SymLog, [](double v) { return std::log(v); }, 0.01, 10},
        {"exp", SymExp, [](double v) { return std::exp(v); }, -5, 5},
        {"sin", [](const SymScalar& x) { return SymSin(x, false); }, [](double v) { return std::sin(v); }, -7, 7},
        {"cos", [](const SymScalar& x) { return SymCos(x, false); }, [](double v) { return std::cos(v); }, -7, 7},
        {"tan", [](const SymScalar& x) { return SymTan(x, false); }, [](double v) { return std::tan(v); }, -1.5, 1.5},
        {"sin degrees", [](const SymScalar& x) { return SymSin(x, true); }, SinDegrees, -400, 400},
        {"sinh", SymSinh, [](double v) { return std::sinh(v); }, -4, 4},
        {"cosh", SymCosh, [](double v) { return std::cosh(v); }, -4, 4},
        {"tanh", SymTanh, [](double v) { return std::tanh(v); }, -4, 4},
        {"asin", SymASin, [](double v) { return std::asin(v); }, -0.99, 0.99},
        {"acos", SymACos, [](double v) { return std::acos(v); }, -0.99, 0.99},
        {"atan", SymATan, [](double v) { return std::atan(v); }, -10, 10},
        {"asinh", SymASinh, [](double v) { return std::asinh(v); }, -10, 10},
        {"acosh", SymACosh, [](double v) { return std::acosh(v); }, 1.01, 10},
        {"atanh", SymATanh, [](double v) { return std::atanh(v); }, -0.99, 0.99},
        {"abs", SymAbs, [](double v) { return std::fabs(v); }, -10, 10},
        {"signum", SymSignum, Signum, -10, 10},
        {"sqrt", [](const SymScalar& x) { return SymScalar(new SqrtRValue(x)); }, [](double v) { return std::sqrt(v); }, 0, 10},
    };
    return cases;
}

// The allowed error is absolute near zero and relative for large values: with a tolerance of
// 1e-13, an expected 0 allows 1e-13 and an expected 999 allows 1e-10. A NaN on either side fails,
// because no comparison with it holds.
void ExpectClose(double actual, double expected, double tolerance)
{
    EXPECT_NEAR(actual, expected, tolerance * (1 + std::fabs(expected)));
}

// The engine's number sequence is fixed by the C++ standard, but the mapping done by the
// distributions is not. The same seed can therefore give other sample points with another standard
// library.
std::mt19937 SeededEngine(unsigned seed)
{
    std::cout << "[ seed     ] " << seed << std::endl;
    return std::mt19937(seed);
}

}  // namespace

TEST(ElementaryRandomTest, FunctionNodesMatchTheCLibrary)
{
    std::mt19937 engine = SeededEngine(20240611u);
    // The stored 0 lies outside the domain of log and acosh. It does not matter, since each sample
    // passes its own value for x.
    const SymScalar x = Var("x", 0.0);
    for (const FunctionCase& f : Functions()) {
        SCOPED_TRACE(f.name);
        const SymScalar node = f.build(x);
        std::uniform_real_distribution<double> sample(f.low, f.high);
        for (int i = 0; i < 200; ++i) {
            const double v = sample(engine);
            const SCReal value = node.EvaluateAt(x, SCReal(v));
            // Fatal, because the number beside a kind that is not finite says nothing worth
            // comparing. The sample is printed so that the failure can be repeated by hand.
            ASSERT_EQ(value.kind, SCReal::Finite) << v;
            ExpectClose(value.value, f.reference(v), 1e-13);
        }
    }
    // atan2 needs two variables and so does not fit the table. The square around the origin
    // reaches all four quadrants, where the signs of both arguments decide the result.
    std::uniform_real_distribution<double> plane(-5, 5);
    const SymScalar y = Var("y", 0.0);
    const SymScalar atan2 = SymATan2(y, x);
    for (int i = 0; i < 200; ++i) {
        const SymScalar variables[] = {y, x};
        // Values pair with variables by position, y first. The braces also fix the order of the
        // two draws from left to right, which keeps the sequence repeatable.
        const SCReal values[] = {SCReal(plane(engine)), SCReal(plane(engine))};
        ExpectClose(atan2.EvaluateAtMany(variables, values, 2).value, std::atan2(values[0].value, values[1].value),
                    1e-13);
    }
}

// Random arguments built around the exact rules: rational multiples of pi
// with shifts and signs, differences and negated sums (the symmetry rules),
// real numbers, degree-mode nodes, inverse functions, symmetric arguments.
// The value is kept at negative, zero and positive points, and simplifying
// the result again gives the identical text.
TEST(ElementaryRandomTest, ExactSimplificationKeepsTheValueAndIsIdempotent)
{
    std::mt19937 engine = SeededEngine(77031u);
    const SymScalar x = Var("x", 0.5);
    const SymScalar y = Var("y", 0.25);
    // The mix holds angles with exact values in square roots, such as pi/3 and pi/5, and others
    // without, such as pi/7 and pi/9. The upper bounds of the index distributions here are written
    // by hand and must follow the array sizes: 12 entries, so 0 to 11.
    const int denominators[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13};
    std::uniform_int_distribution<int> pickDenominator(0, 11);
    std::uniform_int_distribution<int> pickCoefficient(-3, 3);
    std::uniform_int_distribution<int> pickKind(0, 17);
    // x is itself the argument of acos and asin in some kinds below, so its samples must stay
    // within -1 and 1.
    std::uniform_real_distribution<double> inside(-0.95, 0.95);
    const SymScalar specials[] = {Int(0), Int(1), Int(-1), Rat(1, 2), Rat(-1, 2), Rat(1, 3), Rat(-3, 7), Real(-0.25),
                                  Real(2.125)};
    std::uniform_int_distribution<int> pickSpecial(0, 8);
    const Builder trig[] = {[](const SymScalar& a) { return SymSin(a, false); },
                            [](const SymScalar& a) { return SymCos(a, false); },
                            [](const SymScalar& a) { return SymTan(a, false); }, SymSinh, SymCosh, SymATan};
    std::uniform_int_distribution<int> pickTrig(0, 5);

    for (int round = 0; round < 600; ++round) {
        const int q = denominators[pickDenominator(engine)];
        // The angle runs from -3 pi to 3 pi, past a full turn on both sides, so that shifts by
        // whole periods are exercised too. With q = 4 and p = 6 it is 3 pi/2, so the fraction need
        // not be drawn in lowest terms.
        const int p = std::uniform_int_distribution<int>(-3 * q, 3 * q)(engine);
        const SymScalar angle = SymMultiply(SymPi(), Rat(p, q));
        // The coefficient can be 0, which makes this a product that vanishes. The separate draw
        // for y in the difference can likewise remove y from it.
        const SymScalar linear = SymMultiply(Int(pickCoefficient(engine)), x);
        const SymScalar special = specials[pickSpecial(engine)];
        // c - x - y and its negation: the arguments of the symmetry rules
        const SymScalar difference = SymSubtract(SymSubtract(special, x), SymMultiply(Int(pickCoefficient(engine)), y));
        SymScalar e;
        switch (pickKind(engine)) {
        case 0: e = SymSin(SymAdd(linear, angle), false); break;
        case 1: e = SymCos(SymAdd(linear, angle), false); break;
        case 2: e = SymSin(angle, false); break;
        case 3: e = SymCos(angle, false); break;
        case 4: e = SymSinh(linear); break;
        case 5: e = SymCosh(linear); break;
        // The coefficient is redrawn only as a coin: 3 of its 7 values are positive and choose the
        // constant, the other 4 choose -x.
        case 6: e = SymATan(pickCoefficient(engine) > 0 ? special : SymNegate(x)); break;
        case 7: e = SymASin(special); break;
        case 8: e = SymACos(pickCoefficient(engine) > 0 ? special : SymNegate(x)); break;
        case 9: e = trig[pickTrig(engine)](difference); break;
        case 10: e = trig[pickTrig(engine)](SymNegate(difference)); break;
        // Both terms must use the same function, hence the index from the round and not from a
        // draw. As 6 is even, the round's parity ties sign to function: sin, tan and cosh are
        // added, cos, sinh and atan subtracted. For sin, the terms f(a) + f(-a) cancel to 0; for
        // cosh they double.
        case 11:
            // f(b - a) + f(a - b) and f(b - a) - f(a - b)
            e = SymAdd(trig[round % 6](difference), SymMultiply(Int(round % 2 == 0 ? 1 : -1),
                                                              trig[round % 6](SymNegate(difference))));
            break;
        case 12: e = SymSin(SymAdd(special, angle), false); break;
        case 13: e = SymCos(SymMultiply(Int(-1), SymAdd(angle, difference)), false); break;
        case 14: e = SymSin(SymAdd(linear, angle), true); break;
        case 15: e = SymCos(SymMultiply(special, SymAdd(x, Int(30 * pickCoefficient(engine)))), true); break;
        case 16: e = SymTan(SymAdd(difference, Int(45)), true); break;
        // Reached only by kind 17. Since 2 and 3 share no factor, the two remainders together
        // reach all six pairs, such as sin(acos(x)), which equals the square root of 1 - x^2.
        default: {
            const Builder outer[] = {[](const SymScalar& a) { return SymSin(a, false); },
                                     [](const SymScalar& a) { return SymCos(a, false); }};
            const Builder inner[] = {SymASin, SymACos, SymATan};
            e = outer[round % 2](inner[round % 3](x));
        }
        }
        const SymScalar s = e.Simplify();
        SCOPED_TRACE(Text(e) + " -> " + Text(s));
        // A second pass that still changes the text means the first stopped before its fixed
        // point, or that two rules undo each other. This check needs no values, so it also covers
        // rounds whose points are all skipped below.
        ASSERT_EQ(Text(s.Simplify()), Text(s));
        const SymScalar variables[] = {x, y};
        for (int i = 0; i < 3; ++i) {
            const SCReal values[] = {SCReal(i == 0 ? 0.0 : inside(engine)), SCReal(inside(engine))};
            const SCReal before = e.EvaluateAtMany(variables, values, 2);
            // Close to a pole a tiny rounding difference in the argument becomes a large one in
            // the value, so the two trees could differ there although both are right.
            if (before.kind != SCReal::Finite || std::fabs(before.value) > 1e6)
                continue;  // a pole of the tangent
            const SCReal after = s.EvaluateAtMany(variables, values, 2);
            ASSERT_EQ(after.kind, SCReal::Finite);
            ExpectClose(after.value, before.value, 1e-12);
        }
    }
}

// Sign, absolute value, roots and infinite multiples of random products of
// factors whose signs are known in part (squares, exp, negative numbers,
// sums of squares, plain variables): the value is kept at points where
// factors are 0, negative and positive, and simplifying again changes
// nothing. Points where the unsimplified tree is undefined are skipped.
TEST(ElementaryRandomTest, SignsAbsoluteValuesAndRootsOfProductsKeepTheValueWhereFactorsAreZero)
{
    std::mt19937 engine = SeededEngine(1217u);
    const SymScalar x = Var("x", 0.5);
    const SymScalar y = Var("y", 0.25);
    // Factors are drawn with repetition, so products like x*x or several negative numbers occur.
    // The last entry, the square root of x, has no real value for negative x and is a source of
    // skipped points.
    const SymScalar pool[] = {x,
                              y,
                              SymPower(x, Int(2)),
                              SymPower(y, Int(2)),
                              SymPower(y, Int(3)),
                              Int(-1),
                              Rat(-3, 2),
                              Int(2),
                              SymPi(),
                              SymExp(x),
                              SymAbs(y),
                              SymAdd(SymPower(x, Int(2)), Int(1)),
                              SymSubtract(Int(-1), SymPower(y, Int(2))),
                              SymAdd(SymPower(x, Int(2)), SymPower(y, Int(2))),
                              SymPower(x, Rat(1, 2))};
    std::uniform_int_distribution<int> pickFactor(0, 14);
    std::uniform_int_distribution<int> pickCount(1, 4);
    std::uniform_int_distribution<int> pickOuter(0, 5);
    // Zero is listed explicitly because a continuous draw would practically never hit it, and the
    // rules under test differ exactly there.
    const double values[] = {0.0, -1.0, 0.5, -2.5};
    std::uniform_int_distribution<int> pickValue(0, 3);
    std::uniform_real_distribution<double> anywhere(-3, 3);
    for (int round = 0; round < 2000; ++round) {
        std::vector<SymScalar> factors;
        for (int n = pickCount(engine); n > 0; --n)
            factors.push_back(pool[pickFactor(engine)]);
        // The node is built directly from the drawn list, so a single factor or repeated factors
        // reach Simplify as they are.
        const SymScalar p(new ProductRValue(std::move(factors)));
        SymScalar e;
        switch (pickOuter(engine)) {
        case 0: e = SymSignum(p); break;
        case 1: e = SymAbs(p); break;
        case 2: e = SymScalar(new PowerRValue(p, Rat(1, 2))); break;
        case 3: e = SymScalar(new PowerRValue(p, Rat(-1, 3))); break;
        case 4: e = SymScalar(new ProductRValue(std::vector<SymScalar>{p, SymScalar(new RVInfiniteNumber(-1))})); break;
        // A power of 0 hangs on the sign of its exponent: for p = 2 it is 0, while a negative p
        // would divide by zero. Dropping a factor from p is therefore only right if its sign, zero
        // included, is known.
        default: e = SymScalar(new PowerRValue(Int(0), p)); break;
        }
        const SymScalar s = e.Simplify();
        SCOPED_TRACE(Text(e) + " -> " + Text(s));
        ASSERT_EQ(Text(s.Simplify()), Text(s));
        const SymScalar variables[] = {x, y};
        for (int i = 0; i < 4; ++i) {
            // Three points come from the short list and hit zeros exactly; the fourth is a general
            // point between -3 and 3.
            const SCReal point[] = {SCReal(i < 3 ? values[pickValue(engine)] : anywhere(engine)),
                                    SCReal(i < 3 ? values[pickValue(engine)] : anywhere(engine))};
            const SCReal before = e.EvaluateAtMany(variables, point, 2);
            // signum of an undefined product is 1 too: such points are skipped
            if (before.kind == SCReal::Indeterminate ||
                p.EvaluateAtMany(variables, point, 2).kind == SCReal::Indeterminate)
                continue;
            const SCReal after = s.EvaluateAtMany(variables, point, 2);
            // The kind must agree even where the result is not finite, so a rewrite may not turn
            // an infinite value into a number. Numbers are compared only for finite results.
            ASSERT_EQ(after.kind, before.kind) << "at x = " << point[0].value << ", y = " << point[1].value;
            if (before.kind == SCReal::Finite)
                ExpectClose(after.value, before.value, 1e-12);
        }
    }
}

TEST(ElementaryRandomTest, DerivativesMatchCentralDifferences)
{
    std::mt19937 engine = SeededEngine(4099u);
    const SymScalar x = Var("x", 0.0);
    // A central difference errs by about h squared from the curve and by about 1e-16/h from
    // rounding. At 1e-6 both stay far below the tolerance of 1e-5 used here.
    constexpr double h = 1e-6;
    for (const FunctionCase& f : Functions()) {
        if (std::string(f.name) == "signum" || std::string(f.name) == "abs")
            continue;  // not differentiable at 0; abs is checked away from it below
        SCOPED_TRACE(f.name);
        const SymScalar node = f.build(x);
        const SymScalar derivative = Differentiate(node, x);
        // The margin keeps v - h and v + h inside the domain. For sqrt it moves the lowest sample
        // from 0, where the slope is infinite, to 0.01, where it is 5.
        std::uniform_real_distribution<double> sample(f.low + 0.01, f.high - 0.01);
        for (int i = 0; i < 50; ++i) {
            const double v = sample(engine);
            const double difference =
                (node.EvaluateAt(x, SCReal(v + h)).value - node.EvaluateAt(x, SCReal(v - h)).value) / (2 * h);
            ExpectClose(derivative.EvaluateAt(x, SCReal(v)).value, difference, 1e-5);
        }
    }
    const SymScalar absolute = Differentiate(SymAbs(x), x);
    // Exact comparison is fair here, since the slope is exactly -1 or 1 on either side of 0.
    EXPECT_EQ(absolute.EvaluateAt(x, SCReal(-2.0)).value, -1.0);
    EXPECT_EQ(absolute.EvaluateAt(x, SCReal(2.0)).value, 1.0);
}
