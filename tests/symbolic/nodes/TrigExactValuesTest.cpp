/*
 * Simplifies sines, cosines and tangents and checks the result in two ways: by structure, with
 * CanonicallyEqual or the node type, and by number, through ValueOf against the unsimplified
 * expression or the standard library. Arguments are mostly rational multiples of pi built by
 * PiTimes, which hands over a canonical p/q so that the trigonometric node sees a reduced
 * fraction. Where a closed form exists the node must disappear; for a plain variable or a
 * denominator such as 7 it must stay. The tangent test leans on the other two functions, since it
 * compares its result with the simplified quotient of sine and cosine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

// p/q * pi in canonical form.
SymScalar PiTimes(int p, int q) { return SymMultiply(SymPi(), Rat(p, q)).Simplify(); }

// The handle is taken by value so that const expressions can be passed. The number is recomputed
// before it is read, so the result does not depend on an earlier evaluation.
double ValueOf(SymScalar e)
{
    e.ReevaluateNumeric();
    return e.GetValue().value;
}

// The flag false means radians: Sin(Real(0.25)) is compared with std::sin(0.25) below. Simplify is
// left to the caller, so a test can hold the raw node beside its simplified form.
SymScalar Sin(const SymScalar& x) { return SymSin(x, false); }
SymScalar Cos(const SymScalar& x) { return SymCos(x, false); }

}  // namespace

TEST(TrigExactValuesTest, WorkedValues)
{
    // The value of y lies between -1 and 1, so asin y and acos y are real numbers. For y = 0.3,
    // sin(acos y) is sqrt(1 - 0.09), about 0.954.
    const SymScalar x = Var("x", 0.4);
    const SymScalar y = Var("y", 0.3);
    const SymScalar half = Rat(1, 2);
    const SymScalar minusHalf = Rat(-1, 2);
    struct Case {
        const char* label;
        SymScalar expression;
        SymScalar expected;
    };
    // Shifts by a multiple of pi/2 move between sine and cosine or flip the sign. In cos(x + 5pi)
    // the five half turns are odd in number, which leaves -cos(x), while the full turn in sin(x +
    // 2pi) leaves sin(x) unchanged.
    const Case cases[] = {
        {"sin(pi/6)", Sin(PiTimes(1, 6)), half},
        {"cos(pi/3)", Cos(PiTimes(1, 3)), half},
        {"sin(pi/3)", Sin(PiTimes(1, 3)), SymDivide(SymSqrt(Int(3)), Int(2)).Simplify()},
        {"sin(7pi/6)", Sin(PiTimes(7, 6)), minusHalf},
        {"cos(5pi/4)", Cos(PiTimes(5, 4)), SymDivide(SymNegate(SymSqrt(Int(2))), Int(2)).Simplify()},
        {"sin(-pi/6)", Sin(PiTimes(-1, 6)), minusHalf},
        {"sin(pi)", Sin(SymPi()), Int(0)},
        {"cos(pi)", Cos(SymPi()), Int(-1)},
        {"sin(x + pi)", Sin(SymAdd(x, SymPi())), SymNegate(Sin(x)).Simplify()},
        {"cos(x + pi/2)", Cos(SymAdd(x, PiTimes(1, 2))), SymNegate(Sin(x)).Simplify()},
        {"sin(x + 3pi/2)", Sin(SymAdd(x, PiTimes(3, 2))), SymNegate(Cos(x)).Simplify()},
        {"sin(x + 2pi)", Sin(SymAdd(x, PiTimes(2, 1))), Sin(x)},
        {"cos(x + 5pi)", Cos(SymAdd(x, PiTimes(5, 1))), SymNegate(Cos(x)).Simplify()},
        {"sin(-x)", Sin(SymNegate(x)), SymNegate(Sin(x)).Simplify()},
        {"cos(-x)", Cos(SymNegate(x)), Cos(x)},
        {"sin(asin y)", Sin(SymASin(y)), y},
        {"cos(acos y)", Cos(SymACos(y)), y},
        {"sin(acos y)", Sin(SymACos(y)), SymSqrt(SymSubtract(Int(1), SymPower(y, Int(2)))).Simplify()},
        {"cos(atan y)", Cos(SymATan(y)), SymDivide(Int(1), SymSqrt(SymAdd(Int(1), SymPower(y, Int(2))))).Simplify()},
        {"sin(0)", Sin(Int(0)), Int(0)},
        {"cos(0)", Cos(Int(0)), Int(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SymScalar s = c.expression.Simplify();
        EXPECT_TRUE(CanonicallyEqual(s, c.expected));
        // The simplified form is measured against the original expression, so a wrong entry in the
        // expected column cannot hide a wrong rewrite. The tolerance is needed because sin(pi) in
        // floating point is a tiny number and not zero.
        EXPECT_NEAR(ValueOf(s), ValueOf(c.expression), 1e-12);
    }
    // The type check tells the exact fraction 1/2 from a Real node holding 0.5.
    EXPECT_EQ(Sin(PiTimes(1, 6)).Simplify().GetTypeId(), NodeType::Rational);
}

TEST(TrigExactValuesTest, DenominatorWithoutClosedFormKeepsTheNode)
{
    // sin(pi/7) stays, its argument rebuilt as (1/7)*pi
    const SymScalar s = Sin(SymDivide(SymPi(), Int(7))).Simplify();
    // Stops the test here if the sine is gone, because the next line reads the operand of that
    // node.
    ASSERT_EQ(s.GetTypeId(), NodeType::Sin);
    EXPECT_TRUE(CanonicallyEqual(s->GetFirstOperand(), PiTimes(1, 7)));
    EXPECT_NEAR(ValueOf(s), std::sin(M_PI / 7), 1e-15);
    // -pi/7 is taken modulo 2pi: sin(13pi/7)
    const SymScalar t = Sin(PiTimes(-1, 7)).Simplify();
    // 13/7 is 2 - 1/7, so the two angles differ by a full turn and have the same sine.
    EXPECT_NEAR(ValueOf(t), std::sin(-M_PI / 7), 1e-15);
}

TEST(TrigExactValuesTest, FloatingPointArgumentsGiveNumbers)
{
    // An inexact argument has no closed form to keep, so the node gives way to a plain Real.
    const SymScalar s = Sin(Real(0.25)).Simplify();
    ASSERT_EQ(s.GetTypeId(), NodeType::Real);
    EXPECT_DOUBLE_EQ(s.GetValue().value, std::sin(0.25));
    const SymScalar c = Cos(Real(0.25)).Simplify();
    ASSERT_EQ(c.GetTypeId(), NodeType::Real);
    EXPECT_DOUBLE_EQ(c.GetValue().value, std::cos(0.25));
}

// Every row of the closed-form table: the value is exact and no sine or
// cosine node is left.
TEST(TrigExactValuesTest, EveryTableRowMatchesTheNumericValue)
{
    const int denominators[] = {1, 2, 3, 4, 5, 6, 8, 10, 12};
    int rows = 0;
    for (int q : denominators) {
        // Covers one full turn, from 0 up to but not including 2pi.
        for (int p = 0; p < 2 * q; ++p) {
            // Reduced fractions only, so no angle is counted twice. gcd(0, q) is q, hence the
            // angle 0 comes up for q = 1 alone.
            if (std::gcd(p, q) != 1)
                continue;
            SCOPED_TRACE(std::to_string(p) + "pi/" + std::to_string(q));
            const SymScalar argument = PiTimes(p, q);
            const SymScalar s = Sin(argument).Simplify();
            const SymScalar c = Cos(argument).Simplify();
            EXPECT_NE(s.GetTypeId(), NodeType::Sin);
            EXPECT_NE(c.GetTypeId(), NodeType::Cos);
            EXPECT_NEAR(ValueOf(s), std::sin(p * M_PI / q), 1e-14);
            EXPECT_NEAR(ValueOf(c), std::cos(p * M_PI / q), 1e-14);
            ++rows;
        }
    }
    // Each q gives two rows for every number up to q that is coprime to it: 2+2+4+4+8+4+8+8+8 =
    // 48. The count shows that the loops did not skip rows silently.
    EXPECT_EQ(rows, 48);
}

// The tangent is exact where sine and cosine are: tan(3pi/4) was left as a
// node worth -0.9999999999999998. At the poles the node stays.
TEST(TrigExactValuesTest, TangentIsExactWhereSineAndCosineAre)
{
    const int denominators[] = {1, 3, 4, 5, 6, 8, 10, 12};
    for (const int q : denominators) {
        // Runs from -2pi to 2pi, so negative angles are reduced too.
        for (int p = -2 * q; p <= 2 * q; ++p) {
            if (std::gcd(p, q) != 1 && p != 0)
                continue;
            SCOPED_TRACE(testing::Message() << "tan(" << p << "pi/" << q << ")");
            const SymScalar tangent = SymTan(PiTimes(p, q), false).Simplify();
            const bool pole = (2 * p) % (2 * q) != 0 && (2 * p) % q == 0;  // an odd multiple of pi/2
            if (pole) {
                EXPECT_EQ(tangent.GetTypeId(), NodeType::Tan);
                continue;
            }
            EXPECT_TRUE(tangent->IsConstant());
            EXPECT_NE(tangent.GetTypeId(), NodeType::Tan);
            // The tolerance grows with the tangent: at 5pi/12 the value is about 3.73, which
            // allows about 4.7e-12.
            EXPECT_NEAR(ValueOf(tangent), std::tan(M_PI * p / q), 1e-12 * (1 + std::fabs(std::tan(M_PI * p / q))));
            // At 3pi/4 the quotient is sqrt(2)/2 over -sqrt(2)/2, which must come out as the same
            // -1 that the tangent gives.
            const SymScalar quotient = SymDivide(Sin(PiTimes(p, q)), Cos(PiTimes(p, q))).Simplify();
            EXPECT_TRUE(CanonicallyEqual(tangent, quotient)) << Text(tangent) << " vs " << Text(quotient);
        }
    }
    // The loop compares two results of the simplifier with each other; these lines tie it to
    // values written by hand.
    EXPECT_TRUE(CanonicallyEqual(SymTan(PiTimes(3, 4), false).Simplify(), Int(-1)));
    EXPECT_TRUE(CanonicallyEqual(SymTan(PiTimes(1, 3), false).Simplify(), SymSqrt(Int(3)).Simplify()));
    const SymScalar x = Var("x", 0.4);
    EXPECT_EQ(SymTan(x, false).Simplify().GetTypeId(), NodeType::Tan);
    EXPECT_TRUE(CanonicallyEqual(SymTan(Int(0), false).Simplify(), Int(0)));
}
