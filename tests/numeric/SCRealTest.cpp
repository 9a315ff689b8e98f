/*
 * Pins down the arithmetic, comparison, elementary functions, angle helpers and text conversion of
 * a number type that pairs a double with a kind: finite, plus or minus infinity, or indeterminate.
 * Small tables drive most tests, and a letter code stands for the expected kind. Binary operations
 * run over each pairing of the four kinds, while other cases sit on either side of a tolerance.
 * Non-finite results are also checked for their fixed stored value, since some comparisons look at
 * that value and not at the kind.
 */
#include "numeric/SCReal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <string>

namespace {

constexpr double Pi = SCReal::Pi;
constexpr double HalfPi = SCReal::HalfPi;
constexpr double TwoPi = SCReal::TwoPi;

const SCReal F = SCReal(3.0);  // a plain finite value
const SCReal PInf = SCReal::ConstructFromKind(SCReal::PlusInfinity);
const SCReal MInf = SCReal::ConstructFromKind(SCReal::MinusInfinity);
const SCReal Ind = SCReal::ConstructFromKind(SCReal::Indeterminate);
// This order gives the rows and columns of the kind tables their meaning, and KindName must keep
// to it. Reordering one without the others makes the tables test the wrong pairs.
const SCReal KindOperand[4] = {F, PInf, MInf, Ind};
const char* const KindName[4] = {"F", "+inf", "-inf", "ind"};

// Kind of an operation's result: 'F', '+', '-', 'I'.
char KindCode(SCReal x)
{
    // Kinds other than the three named ones, indeterminate among them, map to 'I'.
    switch (x.kind) {
    case SCReal::Finite:
        return 'F';
    case SCReal::PlusInfinity:
        return '+';
    case SCReal::MinusInfinity:
        return '-';
    default:
        return 'I';
    }
}

// Non-finite results must carry their canonical stored value: comparisons read it.
void ExpectCanonical(SCReal x)
{
    // Finite results pass without a check, so this can be called on any result.
    if (x.kind == SCReal::PlusInfinity) {
        EXPECT_EQ(x.value, 1.0);
    } else if (x.kind == SCReal::MinusInfinity) {
        EXPECT_EQ(x.value, -1.0);
    } else if (x.kind == SCReal::Indeterminate) {
        EXPECT_EQ(x.value, 0.0);
    }
}

// Rows are the left operand and columns the right one. Each row is a string of four codes, and the
// fifth char holds its terminating zero.
template <typename Op>
void ExpectKindTable(const char* name, Op op, const char (&table)[4][5])
{
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
            const SCReal r = op(KindOperand[a], KindOperand[b]);
            EXPECT_EQ(KindCode(r), table[a][b]) << name << "(" << KindName[a] << ", " << KindName[b] << ")";
            ExpectCanonical(r);
        }
}

// Laid out like the kind table, with 'T' for true; any other letter means false.
template <typename Op>
void ExpectBoolTable(const char* name, Op op, const char (&table)[4][5])
{
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(op(KindOperand[a], KindOperand[b]), table[a][b] == 'T')
                << name << "(" << KindName[a] << ", " << KindName[b] << ")";
}

}  // namespace

TEST(SCRealTest, ConstructionHoldsKindAndCanonicalValue)
{
    EXPECT_EQ(SCReal().kind, SCReal::Finite);
    EXPECT_EQ(SCReal().value, 0.0);
    // Kinds 1, 2 and 3 store 1, -1 and 0, the canonical values for plus infinity, minus infinity
    // and indeterminate.
    EXPECT_EQ(SCReal::ConstructFromKind(1).value, 1.0);
    EXPECT_EQ(SCReal::ConstructFromKind(2).value, -1.0);
    EXPECT_EQ(SCReal::ConstructFromKind(3).value, 0.0);
    EXPECT_EQ(SCReal::ConstructFromInt(-7).value, -7.0);
    EXPECT_TRUE(std::isnan(SCReal::ConstructFromDouble(NAN).value));
    // Construction from a double does not translate IEEE infinities into kinds. A finite kind
    // therefore does not promise that the stored double is finite.
    EXPECT_EQ(SCReal::ConstructFromDouble(INFINITY).kind, SCReal::Finite);
    // Eight bytes hold the double; the kind and any padding fill the other eight.
    static_assert(sizeof(SCReal) == 16);
    const SCRealPair unit = SCRealPair::ConstructUnitInterval();
    EXPECT_TRUE(unit.first == 0.0 && unit.last == 1.0);
}

TEST(SCRealTest, PredicatesFollowKinds)
{
    EXPECT_TRUE(MInf.IsNegative());
    EXPECT_TRUE(SCReal(-1e-300).IsNegative());
    // A NaN compares false with zero, and -0.0 is not less than zero, so neither counts as
    // negative.
    EXPECT_FALSE(SCReal(NAN).IsNegative());
    EXPECT_FALSE(SCReal(-0.0).IsNegative());
    EXPECT_FALSE(Ind.IsNegative());
    EXPECT_TRUE(PInf.IsInfinite() && MInf.IsInfinite() && !Ind.IsInfinite());
    EXPECT_TRUE(Ind.IsIndeterminate());
    EXPECT_TRUE(SCReal(10000000.0).IsBoundedFinite());
    EXPECT_TRUE(SCReal(-10000000.0).IsBoundedFinite());
    EXPECT_FALSE(SCReal(10000001.0).IsBoundedFinite());
    // The bound of 10000000 is inclusive, and a NaN of finite kind passes as well. Code that
    // relies on this predicate still has to allow for NaN.
    EXPECT_TRUE(SCReal(NAN).IsBoundedFinite());
    EXPECT_FALSE(PInf.IsBoundedFinite() || MInf.IsBoundedFinite() || Ind.IsBoundedFinite());
}

TEST(SCRealTest, SignUsesZeroToleranceAndKinds)
{
    EXPECT_EQ(SCRealSign(SCReal(2e-12)), 1);
    // The tolerance itself still counts as zero; a value must exceed 1e-12 in magnitude to have a
    // sign.
    EXPECT_EQ(SCRealSign(SCReal(1e-12)), 0);
    EXPECT_EQ(SCRealSign(SCReal(-2e-12)), -1);
    EXPECT_EQ(SCRealSign(PInf), 1);
    EXPECT_EQ(SCRealSign(MInf), -1);
    // A sign of 0 can mean indeterminate as well as zero, so it does not prove that the value is
    // finite.
    EXPECT_EQ(SCRealSign(Ind), 0);
}

TEST(SCRealTest, AddSubtractMultiplyFollowKindTables)
{
    // Reading the second row: plus infinity plus 3 stays '+', plus infinity plus itself stays '+',
    // and opposite infinities cancel to 'I'. An indeterminate operand makes the whole last row and
    // column 'I'.
    const char add[4][5] = {"F+-I", "++II", "-I-I", "IIII"};
    const char subtract[4][5] = {"F-+I", "+I+I", "--II", "IIII"};
    // The finite operand is 3, so this table covers only a positive factor; zero and negative
    // factors have their own test.
    const char multiply[4][5] = {"F+-I", "++-I", "--+I", "IIII"};
    ExpectKindTable("add", SCRealAdd, add);
    ExpectKindTable("subtract", SCRealSubtract, subtract);
    ExpectKindTable("multiply", SCRealMultiply, multiply);
    // The operators run against the same tables as the named functions, so the two forms cannot
    // drift apart.
    ExpectKindTable("operator+", [](SCReal a, SCReal b) { return a + b; }, add);
    ExpectKindTable("operator-", [](SCReal a, SCReal b) { return a - b; }, subtract);
    ExpectKindTable("operator*", [](SCReal a, SCReal b) { return a * b; }, multiply);
    EXPECT_EQ((F + 2.0).value, 5.0);
    EXPECT_EQ((F - 2.0).value, 1.0);
    EXPECT_EQ((F * 2.0).value, 6.0);
}

TEST(SCRealTest, MultiplyByInfinityUsesZeroToleranceAndSign)
{
    // A factor below 1e-12 in magnitude counts as zero, and zero times infinity is indeterminate:
    // 1e-13 gives 'I' but 2e-12 gives '+'. Larger factors pass on their sign. A NaN is neither
    // near zero nor negative, and the result is '+'.
    struct Case {
        double factor;
        SCReal infinity;
        char expected;
    } const cases[] = {
        {1e-13, PInf, 'I'}, {-1e-13, MInf, 'I'}, {0.0, PInf, 'I'}, {-2.0, PInf, '-'},
        {-2.0, MInf, '+'},  {2.0, MInf, '-'},    {2e-12, PInf, '+'}, {NAN, PInf, '+'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindCode(SCRealMultiply(SCReal(c.factor), c.infinity)), c.expected) << c.factor;
        // Swapping the operands must give the same kind.
        EXPECT_EQ(KindCode(SCRealMultiply(c.infinity, SCReal(c.factor))), c.expected) << c.factor;
    }
}

TEST(SCRealTest, DivisionByTinyGivesSignedInfinity)
{
    // A divisor below the tolerance gives an infinity signed by both operands: 1 / -5e-13 is '-'.
    // The sign bit of a zero does not count, so 1 / -0.0 is '+'. Zero over zero and infinity over
    // infinity have no answer.
    struct Case {
        SCReal a, b;
        char expected;
    } const cases[] = {
        {1.0, 0.0, '+'},  {1.0, -0.0, '+'}, {1.0, -5e-13, '-'}, {-2.0, 0.0, '-'},
        {0.0, 0.0, 'I'},  {PInf, PInf, 'I'}, {1.0, PInf, 'F'},  {Ind, 2.0, 'I'},
        {2.0, Ind, 'I'},  {MInf, 4.0, '-'},
    };
    for (const Case& c : cases) {
        const SCReal r = c.a / c.b;
        EXPECT_EQ(KindCode(r), c.expected) << c.a.value << " / " << c.b.value;
        ExpectCanonical(r);
    }
    EXPECT_EQ((SCReal(1.0) / PInf).value, 0.0);
    EXPECT_EQ(SCReal(4.0).Reciprocal().value, 0.25);
    EXPECT_EQ(SCReal(1e-12).Reciprocal().value, 1e12);  // the tolerance is strict
}

TEST(SCRealTest, NegationAndAbsoluteValue)
{
    const SCReal negZero = SCReal(0.0).Negated();
    // An equality check could not tell the two zeros apart, so the sign bit is read directly.
    EXPECT_FALSE(std::signbit(negZero.value));  // 0 - 0.0 is +0.0
    EXPECT_EQ(KindCode(-PInf), '-');
    EXPECT_EQ(KindCode(-MInf), '+');
    EXPECT_EQ(KindCode(-Ind), 'I');
    EXPECT_EQ(SCRealAbs(SCReal(-2.5)).value, 2.5);
    EXPECT_EQ(KindCode(SCRealAbs(MInf)), '+');
    EXPECT_EQ(KindCode(SCRealAbs(Ind)), 'I');
}

TEST(SCRealTest, InPlaceOperationsFollowTables)
{
    SCReal x = 2.0;
    // The operations change x itself, so the steps build on each other: 2 + 3 = 5, then 5 less
    // infinity is minus infinity, and adding plus infinity to that is indeterminate.
    EXPECT_TRUE(x.AddInPlace(3.0));
    EXPECT_EQ(x.value, 5.0);
    // The return value is true for an infinite operand too, so it does not signal that the result
    // is finite.
    EXPECT_TRUE(x.SubtractInPlace(PInf));
    EXPECT_EQ(KindCode(x), '-');
    x += PInf;
    EXPECT_EQ(KindCode(x), 'I');
    SCReal y = PInf;
    y -= MInf;
    EXPECT_EQ(KindCode(y), '+');
}

TEST(SCRealTest, LessAndLessEqualFollowKindTables)
{
    // The finite operand is 3 on both sides: < false, <= true.
    const char less[4][5] = {"FTFF", "FFFF", "TTFF", "FFFF"};
    // An infinity is less than or equal to itself, but an indeterminate operand makes both
    // orderings false, even against itself. Equality of two indeterminate values is true, so <= is
    // not simply less or equal.
    const char lessEqual[4][5] = {"TTFF", "FTFF", "TTTF", "FFFF"};
    ExpectBoolTable("less", SCRealLess, less);
    ExpectBoolTable("lessEqual", SCRealLessEqual, lessEqual);
    ExpectBoolTable("operator<", [](SCReal a, SCReal b) { return a < b; }, less);
    ExpectBoolTable("operator<=", [](SCReal a, SCReal b) { return a <= b; }, lessEqual);
    // The tables compare 3 only with itself, so the order of different finite values is checked
    // here.
    EXPECT_TRUE(SCReal(2.0) < SCReal(3.0));
    EXPECT_FALSE(SCReal(3.0) < SCReal(2.0));
}

TEST(SCRealTest, GreaterAndNotEqualCompareStoredValuesOnly)
{
    // Infinities compare as +1.0 / -1.0 and indeterminate as 0.0.
    EXPECT_FALSE(SCRealGreater(PInf, 5.0));
    // Less looks at kinds, so 5 is below plus infinity. Greater with the operands swapped compares
    // 1.0 with 5.0 and says no. Swapping an expression from one form to the other can therefore
    // change its result.
    EXPECT_TRUE(SCRealLess(5.0, PInf));
    EXPECT_TRUE(SCRealGreater(PInf, 0.0));
    EXPECT_FALSE(SCRealGreater(MInf, 0.0));
    EXPECT_TRUE(SCRealGreater(0.5, MInf));
    EXPECT_TRUE(SCRealGreaterEqual(PInf, 1.0));
    EXPECT_TRUE(SCRealGreaterEqual(Ind, 0.0));
    // Both store 1.0, so not-equal is false; their kinds differ, so equal is false too. Neither
    // test can stand in for the negation of the other when an operand is not finite.
    EXPECT_FALSE(SCRealNotEqual(1.0, PInf));
    EXPECT_FALSE(SCRealEqual(1.0, PInf));
    EXPECT_FALSE(SCRealNotEqual(0.0, Ind));
    EXPECT_FALSE(SCRealEqual(0.0, Ind));
    EXPECT_TRUE(SCReal(2.0) != SCReal(3.0));
    EXPECT_TRUE(PInf > 0.0 && !(PInf > 5.0));
}

TEST(SCRealTest, EqualityNeedsKindAndValue)
{
    // Unlike NaN, an indeterminate value equals itself, because kind and stored value both match.
    EXPECT_TRUE(SCRealEqual(Ind, Ind));
    EXPECT_TRUE(SCRealEqual(PInf, PInf));
    EXPECT_FALSE(SCRealEqual(PInf, MInf));
    EXPECT_FALSE(SCRealEqual(SCReal(NAN), SCReal(NAN)));
    EXPECT_TRUE(SCReal(2.0) == 2.0);
    // Values are compared as doubles, where the two zeros are equal.
    EXPECT_TRUE(SCRealEqual(SCReal(0.0), SCReal(-0.0)));
}

namespace {

struct UnaryCase {
    const char* name;
    // A plain function pointer lets one table hold functions of the same signature.
    SCReal (*f)(SCReal);
    SCReal x;
    // For codes other than 'F' the value column is only filler.
    char kind;
    double value;  // checked for finite results (NaN: result must be NaN)
};

}  // namespace

TEST(SCRealTest, FunctionsOfOneValue)
{
    // Many rows test the edge of a domain. Square root and logarithm treat -1e-13 as zero, giving
    // 0 and minus infinity. Arc sine and arc cosine accept an excess of 5e-13 beyond 1, but the
    // double nearest 1.000000000001 exceeds 1 by slightly more than 1e-12 and is refused.
    // Exponential overflow starts just below 710, so 710 is already infinite. Tangent poles give
    // plus infinity on either side of zero, while the inverse hyperbolic tangent keeps the sign at
    // -1 and 1.
    const UnaryCase cases[] = {
        {"sqrt", SCRealSqrt, 4.0, 'F', 2.0},
        {"sqrt", SCRealSqrt, -1e-13, 'F', 0.0},
        {"sqrt", SCRealSqrt, -1.0, 'I', 0},
        {"sqrt", SCRealSqrt, PInf, '+', 0},
        {"sqrt", SCRealSqrt, MInf, 'I', 0},
        {"sqrt", SCRealSqrt, Ind, 'I', 0},
        {"log", SCRealLog, 0.0, '-', 0},
        {"log", SCRealLog, -1e-13, '-', 0},
        {"log", SCRealLog, -2.0, 'I', 0},
        {"log", SCRealLog, 1.0, 'F', 0.0},
        {"log", SCRealLog, PInf, '+', 0},
        {"log", SCRealLog, MInf, 'I', 0},
        {"exp", SCRealExp, 0.0, 'F', 1.0},
        {"exp", SCRealExp, 1000.0, '+', 0},  // an overflow is plus infinity, not a finite IEEE infinity
        {"exp", SCRealExp, 710.0, '+', 0},
        {"sinh", SCRealSinh, -1000.0, '-', 0},
        {"cosh", SCRealCosh, 1000.0, '+', 0},
        {"exp", SCRealExp, PInf, '+', 0},
        {"exp", SCRealExp, MInf, 'F', 0.0},
        {"sin", SCRealSin, HalfPi, 'F', 1.0},
        {"sin", SCRealSin, PInf, 'I', 0},
        {"cos", SCRealCos, MInf, 'I', 0},
        {"tan", SCRealTan, HalfPi, '+', 0},
        {"tan", SCRealTan, 3 * HalfPi, '+', 0},
        {"tan", SCRealTan, -HalfPi, '+', 0},
        {"tan", SCRealTan, 0.0, 'F', 0.0},
        {"tan", SCRealTan, Pi / 4, 'F', std::tan(Pi / 4)},
        {"tan", SCRealTan, PInf, 'I', 0},
        {"tan", SCRealTan, Ind, 'I', 0},
        {"asin", SCRealASin, 1.0000000000005, 'F', HalfPi},
        {"asin", SCRealASin, 1.000000000002, 'I', 0},
        {"asin", SCRealASin, 1.000000000001, 'I', 0},
        {"asin", SCRealASin, 0.999999999999, 'F', std::asin(0.999999999999)},
        {"asin", SCRealASin, -1.0, 'F', -HalfPi},
        {"asin", SCRealASin, 0.5, 'F', std::asin(0.5)},
        {"asin", SCRealASin, PInf, 'I', 0},
        {"acos", SCRealACos, -1.0, 'F', Pi},
        {"acos", SCRealACos, 1.0000000000005, 'F', 0.0},
        {"acos", SCRealACos, -1.5, 'I', 0},
        {"acos", SCRealACos, MInf, 'I', 0},
        {"atan", SCRealATan, 1.0, 'F', std::atan(1.0)},
        {"atan", SCRealATan, PInf, 'F', HalfPi},
        {"atan", SCRealATan, MInf, 'F', -HalfPi},
        {"atan", SCRealATan, Ind, 'I', 0},
        {"sinh", SCRealSinh, MInf, '-', 0},
        {"cosh", SCRealCosh, 0.0, 'F', 1.0},
        {"cosh", SCRealCosh, MInf, '+', 0},
        {"tanh", SCRealTanh, 0.0, 'F', 0.0},
        {"tanh", SCRealTanh, PInf, 'F', 1.0},
        {"tanh", SCRealTanh, MInf, 'F', -1.0},
        {"asinh", SCRealASinh, 1.0, 'F', std::asinh(1.0)},
        {"asinh", SCRealASinh, MInf, '-', 0},
        {"acosh", SCRealACosh, 2.0, 'F', std::acosh(2.0)},
        {"acosh", SCRealACosh, 0.5, 'I', 0},
        {"acosh", SCRealACosh, PInf, '+', 0},
        {"acosh", SCRealACosh, MInf, 'I', 0},
        {"atanh", SCRealATanh, 0.5, 'F', std::atanh(0.5)},
        {"atanh", SCRealATanh, 1.0, '+', 0},
        {"atanh", SCRealATanh, -1.0, '-', 0},
        {"atanh", SCRealATanh, 2.0, 'I', 0},
        {"atanh", SCRealATanh, PInf, 'I', 0},
        {"ceil", SCRealCeil, 1.2, 'F', 2.0},
        {"floor", SCRealFloor, -1.2, 'F', -2.0},
        {"floor", SCRealFloor, MInf, '-', 0},
    };
    for (const UnaryCase& c : cases) {
        const SCReal r = c.f(c.x);
        EXPECT_EQ(KindCode(r), c.kind) << c.name << "(" << c.x.value << " kind " << c.x.kind << ")";
        ExpectCanonical(r);
        // The value is compared only when both kinds are finite, so a wrong kind is reported once
        // and not again as a wrong number.
        if (r.kind == SCReal::Finite && c.kind == 'F') {
            EXPECT_DOUBLE_EQ(r.value, c.value) << c.name << "(" << c.x.value << ")";
        }
    }
    // Indeterminate spreads through every function.
    for (const UnaryCase& c : cases)
        EXPECT_EQ(KindCode(c.f(Ind)), 'I') << c.name;
}

TEST(SCRealTest, TangentPoleTestOnlyCatchesValuesAtOrAboveThePole)
{
    // floor(v / (pi/2)) is odd only at or above the pole.
    EXPECT_EQ(KindCode(SCRealTan(HalfPi + 5e-13)), '+');
    // This close to the pole the tangent is about 1 / 5e-13 = 2e12, large but still finite.
    const SCReal below = SCRealTan(HalfPi - 5e-13);
    EXPECT_EQ(KindCode(below), 'F');
    EXPECT_GT(below.value, 1e11);
    // At pi the quotient is 2, which is even, so the pole test does not fire on this zero of the
    // tangent.
    EXPECT_NEAR(SCRealTan(Pi).value, 0.0, 1e-15);
}

TEST(SCRealTest, PowerOfFiniteValues)
{
    // Overflow takes the sign of the true result: (-2)^5001 has an odd exponent and goes to minus
    // infinity, and 0.5^-5000 equals 2^5000. A negative base needs an integer exponent, so
    // (-8)^(1/3) is indeterminate even though a real cube root exists. Zero to the power zero is
    // 1, but zero to the power -1 is indeterminate.
    struct Case {
        double a, b;
        char kind;
        double value;
    } const cases[] = {
        {2.0, 10.0, 'F', 1024.0}, {10.0, 400.0, '+', 0}, {-2.0, 5001.0, '-', 0}, {0.5, -5000.0, '+', 0}, {-8.0, 1.0 / 3.0, 'I', 0}, {0.0, -1.0, 'I', 0},
        {0.0, 2.0, 'F', 0.0},     {-2.0, 3.0, 'F', -8.0}, {4.0, 0.5, 'F', 2.0},      {0.0, 0.0, 'F', 1.0},
    };
    for (const Case& c : cases) {
        const SCReal r = SCRealPow(c.a, c.b);
        EXPECT_EQ(KindCode(r), c.kind) << c.a << "^" << c.b;
        if (c.kind == 'F') {
            EXPECT_EQ(r.value, c.value) << c.a << "^" << c.b;
        }
    }
}

TEST(SCRealTest, PowerWithNonFiniteOperandGivesExtendedRealLimit)
{
    // Results follow the limit of the magnitude. (-0.5)^inf shrinks to 0 whatever its sign, while
    // (-2)^inf grows with alternating sign and has no limit. Minus infinity keeps its sign for the
    // odd power 3, loses it for 2, and is indeterminate for 0.5. An indeterminate base stays so
    // even with exponent 0, where the C function returns 1 for NaN.
    struct Case {
        SCReal a, b;
        char kind;
        double value;
    } const cases[] = {
        {2.0, PInf, '+', 0},   {0.5, PInf, 'F', 0.0}, {2.0, MInf, 'F', 0.0},  {0.5, MInf, '+', 0},
        {2.0, Ind, 'I', 0},    {Ind, 0.0, 'I', 0},    {PInf, 2.0, '+', 0},    {PInf, -1.0, 'F', 0.0},
        {MInf, 3.0, '-', 0},   {MInf, 2.0, '+', 0},   {MInf, 0.5, 'I', 0},    {-2.0, PInf, 'I', 0},
        {-0.5, PInf, 'F', 0.0}, {0.0, MInf, '+', 0},  {PInf, PInf, '+', 0},   {PInf, MInf, 'F', 0.0},
    };
    for (const Case& c : cases) {
        const SCReal r = SCRealPow(c.a, c.b);
        EXPECT_EQ(KindCode(r), c.kind) << KindCode(c.a) << c.a.value << " ^ " << KindCode(c.b) << c.b.value;
        ExpectCanonical(r);
        if (c.kind == 'F') {
            EXPECT_EQ(r.value, c.value);
        }
    }
}

TEST(SCRealTest, ATan2SwitchesArgumentsNearTheVerticalAxis)
{
    // The origin is pi/2 whatever the signs of its zeros.
    for (const double y : {0.0, -0.0})
        for (const double x : {0.0, -0.0})
            EXPECT_DOUBLE_EQ(SCRealATan2(y, x).value, HalfPi) << y << ", " << x;
    // The true angle is only 1e-9 away from -pi/2, well inside the allowed 1e-8.
    EXPECT_NEAR(SCRealATan2(-1.0, 1e-9).value, -HalfPi, 1e-8);
    // Below the axis a tiny negative x stays in the principal range too,
    // next to atan2's own answer for a slightly larger x.
    EXPECT_NEAR(SCRealATan2(-1.0, -1e-9).value, -HalfPi, 1e-8);
    EXPECT_NEAR(SCRealATan2(-1.0, -0.0).value, -HalfPi, 1e-15);
    EXPECT_NEAR(SCRealATan2(-1e-30, -0.0).value, -HalfPi, 1e-15);
    EXPECT_NEAR(SCRealATan2(-1.0, -1e-9).value, std::atan2(-1.0, -1e-9), 1e-15);
    // A negative zero y on the negative x axis is pi, not -pi.
    EXPECT_DOUBLE_EQ(SCRealATan2(-0.0, -1.0).value, Pi);
    // These x values lie within 1e-8 of the vertical axis, on both sides and on it.
    for (double x : {-9.9e-9, -1e-12, 0.0, 1e-12, 9.9e-9})
        for (double y : {-3.0, -1e-3, 1e-3, 3.0}) {
            const double angle = SCRealATan2(y, x).value;
            // The range is open at -pi and closed at pi, so each direction has one angle.
            EXPECT_GT(angle, -Pi) << y << ", " << x;
            EXPECT_LE(angle, Pi) << y << ", " << x;
            // Near the axis the angle is off by about x / y, so the allowance grows as y shrinks:
            // 1e-5 for y = 0.001.
            EXPECT_NEAR(angle, std::atan2(y, x), 1e-8 / std::abs(y)) << y << ", " << x;
        }
    EXPECT_DOUBLE_EQ(SCRealATan2(1.0, 1.0).value, Pi / 4);
    // No direction from an undefined value.
    const SCReal undefined = SCReal::ConstructFromKind(SCReal::Indeterminate);
    EXPECT_TRUE(SCRealATan2(undefined, SCReal(1.0)).IsIndeterminate());
    EXPECT_TRUE(SCRealATan2(SCReal(1.0), undefined).IsIndeterminate());
    // At twice 1e-8 from the axis the result must match the library function.
    EXPECT_DOUBLE_EQ(SCRealATan2(-1.0, -2e-8).value, std::atan2(-1.0, -2e-8));
    // Infinite kinds are directions along the axes, whichever branch: an
    // infinite x never takes the first one.
    const struct {
        SCReal y;
        SCReal x;
        double angle;
    } infinite[] = {
        {SCReal(1.0), PInf, 0.0},          {SCReal(1.0), MInf, Pi},       {SCReal(-1.0), MInf, Pi},
        {PInf, SCReal(-0.1), HalfPi},      {MInf, SCReal(-0.1), -HalfPi}, {MInf, SCReal(1e-9), -HalfPi},
        {MInf, SCReal(-1e-9), -HalfPi}, {MInf, SCReal(-0.0), -HalfPi}, {PInf, SCReal(5.0), HalfPi},
    };
    for (const auto& c : infinite) {
        const SCReal angle = SCRealATan2(c.y, c.x);
        // An infinite operand still gives a finite angle, because only the direction matters;
        // against an infinite y, a finite x such as 5 or -0.1 has no effect.
        EXPECT_EQ(angle.kind, SCReal::Finite);
        EXPECT_DOUBLE_EQ(angle.value, c.angle) << KindCode(c.y) << c.y.value << ", " << KindCode(c.x) << c.x.value;
    }
}

TEST(SCRealTest, NormalizeAngleBringsIntoRange)
{
    // Both ends of each range are kept as they are: 2 pi stays 2 pi in the unsigned form, and -pi
    // stays -pi in the signed one. The last row subtracts 2 pi three times, since the checks are
    // exact and a single subtraction of 6 pi could round differently.
    struct Case {
        double x, unsignedResult, signedResult;
    } const cases[] = {
        {TwoPi, TwoPi, 0.0},
        {-0.5, TwoPi - 0.5, -0.5},
        {-Pi, Pi, -Pi},
        {Pi, Pi, Pi},
        {7.0, 7.0 - TwoPi, 7.0 - TwoPi},
        {3 * TwoPi + 1.0, 3 * TwoPi + 1.0 - TwoPi - TwoPi - TwoPi, 3 * TwoPi + 1.0 - TwoPi - TwoPi - TwoPi},
    };
    for (const Case& c : cases) {
        SCReal u = c.x;
        // The argument is changed in place and also returned, which is why both are checked and
        // the signed form starts from a fresh copy.
        const SCReal ur = SCRealNormalizeAngle(u);
        EXPECT_EQ(u.value, c.unsignedResult) << c.x;
        EXPECT_EQ(ur.value, c.unsignedResult) << c.x;
        SCReal s = c.x;
        SCRealNormalizeAngleSigned(s);
        EXPECT_EQ(s.value, c.signedResult) << c.x;
    }
}

TEST(SCRealTest, NormalizeAngleEndsForHugeAndNonFiniteValues)
{
    // Plain repeated subtraction would not end here. Doubles near 1e17 are 16 apart, so taking
    // away 2 pi cannot step down reliably, and at 1e300 it changes nothing. For -4e9 it would end,
    // but only after more than 600 million steps.
    for (double x : {1e300, -1e300, 1e17, -4e9}) {
        SCReal u = x, s = x;
        SCRealNormalizeAngle(u);
        SCRealNormalizeAngleSigned(s);
        EXPECT_TRUE(u.value >= 0.0 && u.value <= TwoPi) << x;
        EXPECT_TRUE(s.value >= -Pi && s.value <= Pi) << x;
    }
    // There is no angle to reduce to, so these come back unchanged, including IEEE infinities
    // stored with a finite kind.
    for (SCReal x : {PInf, MInf, Ind, SCReal(INFINITY), SCReal(-INFINITY)}) {
        SCReal u = x, s = x;
        SCRealNormalizeAngle(u);
        SCRealNormalizeAngleSigned(s);
        EXPECT_EQ(u.kind, x.kind);
        EXPECT_EQ(u.value, x.value);
        EXPECT_EQ(s.value, x.value);
    }
    SCReal nan = NAN;
    EXPECT_TRUE(std::isnan(SCRealNormalizeAngle(nan).value));
}

TEST(SCRealTest, CompareAnglesAndArcs)
{
    // The result is 0 for the same direction, -2 for opposite directions, and otherwise 1 or -1
    // for a ahead of or behind b by less than half a turn. Whole turns are ignored: 0.1 against 2
    // pi - 0.1 is 0.2 ahead, so 1. A small tolerance applies to the equal and the opposite case,
    // as the gaps of 5e-9 and pi + 1e-9 show.
    struct Case {
        double a, b;
        int expected;
    } const cases[] = {
        {0.1, 0.1 + 5e-9, 0},  {Pi - 0.1, -0.1, -2}, {0.05 - Pi, 0.05, -2}, {0.3, 0.1, 1},
        {0.1, 0.3, -1},        {0.1, TwoPi + 0.1, 0}, {0.1, TwoPi - 0.1, 1}, {0.0, Pi + 1e-9, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareAngles(c.a, c.b), c.expected) << c.a << " vs " << c.b;

    // The ends may come in either order and belong to the arc, which is the shorter way round
    // between them. Ends exactly half a turn apart leave no shorter way, so the answer is false.
    // Whole turns are removed first: 2 pi - 0.1 counts as -0.1 and lies between -0.5 and 0.5.
    struct Arc {
        double angle, end1, end2;
        bool expected;
    } const arcs[] = {
        {0.5, 0.0, 1.0, true}, {0.5, 1.0, 0.0, true}, {1.0, 0.0, 1.0, true},   {0.5, 0.0, Pi, false},
        {2.0, 0.0, 1.0, false}, {0.0, -0.5, 0.5, true}, {TwoPi - 0.1, -0.5, 0.5, true},
    };
    for (const Arc& c : arcs)
        EXPECT_EQ(AngleIsBetween(c.angle, c.end1, c.end2), c.expected) << c.angle << " in " << c.end1 << ".." << c.end2;
}

TEST(SCRealTest, DegreeRadianConversion)
{
    EXPECT_DOUBLE_EQ(SCRealDegreesToRadians(180.0).value, Pi);
    EXPECT_DOUBLE_EQ(SCRealRadiansToDegrees(HalfPi).value, 90.0);
    // Scaling leaves the kind of a non-finite value alone.
    EXPECT_EQ(KindCode(SCRealDegreesToRadians(MInf)), '-');
    EXPECT_EQ(KindCode(SCRealRadiansToDegrees(Ind)), 'I');
}

TEST(SCRealTest, FormatGivesPrintfDigitsAndKindWords)
{
    // The low five bits of the flags give the precision and bit 32 selects fixed notation: 34 is
    // 32 + 2 and prints 2.5 as 2.50. Without that bit the digits are significant ones, as in "%g",
    // and the largest precision is 31. Values as small as 5e-13 print as 0.0, the same text as for
    // either zero.
    struct Case {
        SCReal x;
        int flags;
        const char16_t* expected;
    } const cases[] = {
        {SCReal(1.0) / SCReal(3.0), 15, u"0.333333333333333"},
        {5e-13, 15, u"0.0"},
        {-0.0, 15, u"0.0"},
        {PInf, 15, u"infinity"},
        {MInf, 15, u"-infinity"},
        {Ind, 15, u"indeterminate"},
        {2.5, 34, u"2.50"},
        {2.5, 32, u"2"},  // "%.0f" rounds half to even
        {-1234.5678, 35, u"-1234.568"},
        {1e20, 15, u"1e+20"},
        {1.5e-7, 15, u"1.5e-07"},
        {100.0, 15, u"100"},
        {123456.0, 3, u"1.23e+05"},
        {0.5, 0, u"0.5"},  // precision 0 in "%g" means one digit
        {2.0 / 3.0, 15 | 64 | 128, u"0.666666666666667"},  // high bits ignored
        {1.0 / 7.0, 31, u"0.1428571428571428492126926812489"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.x.Format(c.flags), std::u16string(c.expected)) << c.x.value << " flags " << c.flags;
}

TEST(SCRealTest, ParseReadsLeadingDecimalNumber)
{
    // Reading stops at the first character that cannot continue a decimal number, and text without
    // one gives 0. An exponent mark without digits is dropped, so "3e+" is 3, and "0x10" stops
    // after its leading 0. The words written for non-finite values are not recognised, so an
    // infinity that is formatted and read back becomes a finite 0.
    struct Case {
        const char16_t* text;
        double expected;
    } const cases[] = {
        {u"2.5e3", 2500.0},     {u"  -1.25xyz", -1.25},   {u"+.5", 0.5},       {u"abc", 0.0},
        {u"", 0.0},             {u"infinity", 0.0},       {u"indeterminate", 0.0}, {u"nan", 0.0},
        {u"0x10", 0.0},         {u"3e", 3.0},             {u"3e+", 3.0},       {u"7.", 7.0},
        {u"\t\n42", 42.0},      {u"1e-400", 0.0},         {u"-", 0.0},         {u"1,5", 1.0},
        {u"\x0132.5", 2.5},  // U+0132 reads as its low byte, the digit 2
    };
    for (const Case& c : cases) {
        const SCReal r = SCReal::ConstructFromString(c.text);
        EXPECT_EQ(r.kind, SCReal::Finite);
        EXPECT_EQ(r.value, c.expected) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    }
    // Overflow reads as a finite-kind IEEE infinity, as a C conversion gives.
    EXPECT_EQ(SCReal::ConstructFromString(u"-1e400").value, -INFINITY);
    // A unit whose low byte is 0 ends the text.
    EXPECT_EQ(SCReal::ConstructFromString(u"12\x0100" u"34").value, 12.0);
}

TEST(SCRealTest, ParseRoundTripsFormattedValues)
{
    // A fixed seed makes each run draw the same values, and the failure message repeats it.
    const unsigned seed = 20240611;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-200, 200);
    for (int i = 0; i < 2000; ++i) {
        // Scaling by powers of two from -200 to 200 covers very small and very large magnitudes,
        // not just those near 1.
        const double x = std::ldexp(mantissa(random), exponent(random));
        // Tiny values are written as 0.0 and cannot be read back, so they are left out.
        if (std::fabs(x) < 1e-12)
            continue;
        // 17 significant digits identify every double.
        const std::u16string text = SCReal(x).Format(17);
        EXPECT_EQ(SCReal::ConstructFromString(text).value, x) << "seed " << seed << " value " << x;
        // The usual 15 digits read back within their precision.
        const double back = SCReal::ConstructFromString(SCReal(x).Format(15)).value;
        // Rounding to 15 significant digits changes a value by at most 5e-15 of its size, which
        // fits within this bound.
        EXPECT_NEAR(back, x, std::fabs(x) * 1e-14) << "seed " << seed;
    }
}

TEST(SCRealTest, TextConversionIgnoresProcessLocale)
{
    // A decimal-comma locale must not change files written or read.
    const char* chosen = nullptr;
    // Locale names differ between systems, so several spellings are tried. A failed call returns
    // null and leaves the current locale in place.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            chosen = name;
            break;
        }
    const std::u16string text = SCReal(0.5).Format(15);
    const double back = SCReal::ConstructFromString(u"0.25").value;
    // The locale belongs to the whole process, so it is put back before any check or skip can
    // leave the test; otherwise later tests would run with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    // Without such a locale both results would be right for the wrong reason, so the test reports
    // a skip and not a pass.
    if (!chosen)
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(text, u"0.5");
    EXPECT_EQ(back, 0.25);
}

TEST(SCRealTest, NearlyZeroOnlyForFiniteMagnitudesBelowTheTolerance)
{
    // The tolerance is 1e-8 and excluded; nextafter gives the largest double below it, which still
    // counts. An indeterminate value stores 0.0, so a test of the stored value alone would accept
    // it: the kind has to be checked as well.
    const struct {
        SCReal x;
        bool nearlyZero;
    } cases[] = {
        {SCReal(1e-9), true},
        {SCReal(-1e-9), true},
        {SCReal(0.0), true},
        {SCReal(1e-8), false},
        {SCReal(-1e-8), false},
        {SCReal(std::nextafter(1e-8, 0.0)), true},
        {SCReal::ConstructFromKind(SCReal::PlusInfinity), false},
        {SCReal::ConstructFromKind(SCReal::MinusInfinity), false},
        {SCReal::ConstructFromKind(SCReal::Indeterminate), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNearlyZero(c.x), c.nearlyZero) << c.x.value << " kind " << c.x.kind;
}
