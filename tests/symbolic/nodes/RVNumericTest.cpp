/*
 * Checks number nodes from their printed forms and predicates through exact arithmetic to their
 * double values. The arithmetic tests are tables: a row gives two operands, an operation and the
 * expected node type and text, which Check compares with what Apply returns. The later tests look
 * at numeric values, first of random long rationals against a quotient from big-integer division,
 * then of products whose factors leave the double range. That last test evaluates by three routes
 * and switches a global evaluation setting off while it runs, so it must restore it.
 */
#include "symbolic/nodes/RVNumeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/CompiledEvaluation.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"

using namespace nodetest;

namespace {

// One node with its expected texts: own is compared with Text, c with ToCText and java with
// ToJavaText(0).
struct TextCase {
    const char* label;
    SymScalar node;
    const char* own;
    const char* c;
    const char* java;
};

}  // namespace

TEST(RVNumericTest, TextsForOwnSyntaxCAndJava)
{
    // The own syntax puts negative numbers in parentheses. C and Java get 0.5 for one half,
    // because 1/2 in those languages is an integer division that gives 0. The escaped bytes are
    // the UTF-8 forms of the pi and infinity signs.
    const TextCase cases[] = {
        {"-5", Int(-5), "(-5)", "(-5.0)", "-5"},
        {"7", Int(7), "7", "7.0", "7"},
        {"1/2", Rat(1, 2), "1/2", "0.5", "0.5"},
        {"-1/2", Rat(-1, 2), "(-1/2)", "-0.5", "-0.5"},
        {"2.5", Real(2.5), "2.5", "2.5", "2.5"},
        {"-2.5", Real(-2.5), "(-2.5)", "(-2.5)", "(-2.5)"},
        {"pi", SymPi(), "\xCF\x80", "3.1415926535897932", "Math.PI"},
        {"+inf", Infinity(1), "\xE2\x88\x9E", "\xE2\x88\x9E", "\xE2\x88\x9E"},
        {"indeterminate", Indeterminate(), "indeterminate", "indeterminate", "indeterminate"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Text(c.node), c.own);
        EXPECT_EQ(Narrow(c.node->ToCText()), c.c);
        EXPECT_EQ(Narrow(c.node->ToJavaText(0)), c.java);
    }
}

TEST(RVNumericTest, PiAndInfinityTextsPerSystem)
{
    const SymScalar pi = SymPi();
    EXPECT_EQ(pi.GetValue().value, 3.141592653589793);
    // The argument selects the spelling: 0 gives the library constant, 1 the digits.
    EXPECT_EQ(Narrow(pi->ToVisualBasicText(0)), "Math.PI");
    EXPECT_EQ(Narrow(pi->ToVisualBasicText(1)), "3.1415926535897932");
    EXPECT_EQ(Narrow(pi->ToMathematicaText(15)), "Pi");
    EXPECT_EQ(Narrow(pi->ToMaximaText(15)), "%pi");
    EXPECT_EQ(Narrow(pi->ToNspireText(15)), "pi");
    EXPECT_EQ(Narrow(pi->ToContentMathML({})), "<cn type = 'constant'>&pi;</cn>");

    // Negating an infinity must change both the sign code and the kind of its numeric value, since
    // the two are read separately.
    const SymScalar minusInfinity = Infinity(1)->Negated();
    EXPECT_EQ(minusInfinity->GetSignCode(), SignCode::Negative);
    EXPECT_EQ(minusInfinity->GetNumericValue().kind, SCReal::MinusInfinity);
    EXPECT_EQ(Narrow(minusInfinity->ToMuPADText(15)), "-infinity");
    EXPECT_EQ(Narrow(minusInfinity->ToDeriveText(15)), "-inf");
    EXPECT_EQ(Narrow(Infinity(1)->ToMaximaText(15)), "inf");
}

TEST(RVNumericTest, PredicatesAndTolerances)
{
    EXPECT_TRUE(Rat(1, 2)->IsOneHalf());
    EXPECT_EQ(Rat(1, 2).GetValue().value, 0.5);
    EXPECT_TRUE(Rat(-1, 2)->IsMinusOneHalf());
    EXPECT_FALSE(Rat(-1, 2)->IsOneHalf());
    // IsZero is the tolerant test of computed values; IsExactZero and IsOne
    // are exact, so that no factor, term or base is dropped for being near.
    EXPECT_TRUE(Real(1e-9)->IsZero());
    EXPECT_FALSE(Real(1e-9)->IsExactZero());
    EXPECT_TRUE(Real(0.0)->IsExactZero());
    // Negative zero compares equal to zero, so it counts as exactly zero as well.
    EXPECT_TRUE(Real(-0.0)->IsExactZero());
    EXPECT_TRUE(Int(0)->IsExactZero());
    EXPECT_FALSE(Real(1.00000002)->IsOne());
    EXPECT_FALSE(Real(1.000000001)->IsOne());
    EXPECT_TRUE(Real(1.0)->IsOne());
    EXPECT_TRUE(Int(-1)->IsMinusOne());
    EXPECT_FALSE(Int(1)->IsMinusOne());
    EXPECT_EQ(Int(0)->GetSignCode(), SignCode::Positive);  // zero reports "not negative"
    EXPECT_EQ(Real(-0.5)->GetSignCode(), SignCode::Negative);
    EXPECT_TRUE(Int(3)->IsConstant());
    // Pi is a constant but not a number, so the two predicates cannot stand in for each other.
    EXPECT_TRUE(SymPi()->IsConstant());
    EXPECT_FALSE(SymPi()->IsNumber());
    // Rat reduces its arguments and moves the sign to the numerator: 6/-4 becomes -3/2. When the
    // denominator reduces to 1, as for 4/2, the result is an Integer node, so a caller must check
    // the type before casting to RVRational.
    EXPECT_EQ(Rat(6, -4).GetTypeId(), NodeType::Rational);
    EXPECT_EQ(Text(Rat(6, -4)), "(-3/2)");
    EXPECT_EQ(Rat(4, 2).GetTypeId(), NodeType::Integer);
}

TEST(RVNumericTest, ContentMathML)
{
    ContentMathMLOptions options;
    EXPECT_EQ(Narrow(Rat(-3, 4)->ToContentMathML(options)), "<cn type = 'rational'>-3<sep/>4</cn>");
    // The sign inside the number, as MathML writes it; no parentheses.
    EXPECT_EQ(Narrow(Int(-5)->ToContentMathML(options)), "<cn type = 'integer'>-5</cn>");
    // Digits counts significant digits, not decimals: 2.71828 with three digits gives 2.72.
    options.digits = 3;
    EXPECT_EQ(Narrow(Real(2.71828)->ToContentMathML(options)), "<cn type = 'real'>2.72</cn>");
    EXPECT_EQ(Narrow(Real(-2.71828)->ToContentMathML(options)), "<cn type = 'real'>-2.72</cn>");
    EXPECT_EQ(Narrow(Infinity(1)->ToContentMathML(options)), "<cn type = 'constant'>&infin;</cn>");
}

namespace {

enum class Op { Multiply, Add, Power };

// Type and text are both needed, as either alone is ambiguous: 1.5+1/2 prints as 2, like an
// integer, but must stay a Real node.
struct ArithmeticCase {
    const char* label;
    SymScalar a;
    Op op;
    SymScalar b;
    int type;
    const char* text;
};

// The left operand is the receiver, so swapping a and b in a row tests the other operand's
// implementation. That is why some tables hold a pair in both orders, such as 1/3+1 and 1+1/3.
SymScalar Apply(const ArithmeticCase& c)
{
    switch (c.op) {
    case Op::Multiply:
        return Num(c.a).Multiply(c.b);
    case Op::Add:
        return Num(c.a).Add(c.b);
    case Op::Power:
        return Num(c.a).Power(c.b);
    }
    // Reached only by an Op value outside the enumerators; the switch returns for the three it
    // names.
    return {};
}

// Both checks are EXPECT, so a wrong row reports its type and its text together, under its label,
// and the rows after it still run.
void Check(const ArithmeticCase& c)
{
    SCOPED_TRACE(c.label);
    const SymScalar r = Apply(c);
    EXPECT_EQ(r.GetTypeId(), c.type);
    EXPECT_EQ(Text(r), c.text);
}

constexpr int kInt = NodeType::Integer;
constexpr int kRat = NodeType::Rational;
constexpr int kReal = NodeType::Real;
constexpr int kInf = NodeType::InfiniteNumber;
constexpr int kInd = NodeType::Indeterminate;
constexpr int kPow = NodeType::Power;
constexpr int kProd = NodeType::Product;

}  // namespace

// Exact operands give exact, reduced results, and a result whose denominator becomes 1 turns into
// an integer: 1/2+1/2 gives Integer 1. One real operand makes the result real, even where an exact
// answer exists, as in 2*0.25.
TEST(RVNumericTest, ExactProductsAndSums)
{
    const ArithmeticCase cases[] = {
        {"2*(1/2)", Int(2), Op::Multiply, Rat(1, 2), kInt, "1"},
        {"(1/2)*(2/3)", Rat(1, 2), Op::Multiply, Rat(2, 3), kRat, "1/3"},
        {"6*7", Int(6), Op::Multiply, Int(7), kInt, "42"},
        {"2*0.25", Int(2), Op::Multiply, Real(0.25), kReal, "0.5"},
        {"(1/2)*0.5", Rat(1, 2), Op::Multiply, Real(0.5), kReal, "0.25"},
        {"1/2+1/2", Rat(1, 2), Op::Add, Rat(1, 2), kInt, "1"},
        {"1/3+1", Rat(1, 3), Op::Add, Int(1), kRat, "4/3"},
        {"1+1/3", Int(1), Op::Add, Rat(1, 3), kRat, "4/3"},
        {"65535+1", Int(65535), Op::Add, Int(1), kInt, "65536"},
        {"1.5+1/2", Real(1.5), Op::Add, Rat(1, 2), kReal, "2"},
    };
    for (const ArithmeticCase& c : cases)
        Check(c);
}

// Sums of integers inside and across the one-digit range, against machine
// arithmetic: each result is the integer built directly (same order, same
// hash, same value), a zero result included.
TEST(RVNumericTest, IntegerSumsAcrossTheSmallRangeAreExact)
{
    // The pairs sit on both sides of 32767 and 65536 and include sums that cancel to zero.
    // Operands and sums must fit an int because of the casts below; the last pair adds up to
    // 2147483647, the largest 32-bit int.
    const std::int64_t pairs[][2] = {
        {3, 4},         {-9, 9},        {9, -9},        {-5, 3},         {32767, 0},
        {32767, 1},     {-32767, -1},   {32767, 32767}, {-32767, -32767}, {-32767, 32767},
        {100000, -99999}, {-100000, 32767}, {65535, -65536}, {70000, 70000}, {2000000000, 147483647},
    };
    const CanonicalComparison comparison;
    for (const auto& p : pairs) {
        const std::int64_t want = p[0] + p[1];
        SCOPED_TRACE(std::to_string(p[0]) + " + " + std::to_string(p[1]));
        const SymScalar r = Num(Int(static_cast<int>(p[0]))).Add(Int(static_cast<int>(p[1])));
        const SymScalar direct = Int(static_cast<int>(want));
        ASSERT_EQ(r.GetTypeId(), kInt);
        EXPECT_EQ(Text(r), Text(direct));
        EXPECT_EQ(r.CompareWith(direct, comparison), 0);
        // Equal numbers must hash alike however they were made, or a lookup by hash would miss a
        // sum that equals a directly built integer.
        EXPECT_EQ(r->GetStructuralHash(), direct->GetStructuralHash());
        EXPECT_EQ(r.GetValue().value, static_cast<double>(want));
        EXPECT_EQ(r.IsExactZero(), want == 0);
        EXPECT_EQ(r->IsKnownNegative(), want < 0);
    }
}

// An indeterminate operand makes the result indeterminate. Zero times infinity and the sum of
// opposite infinities are indeterminate too, while a finite addend leaves infinity unchanged and a
// nonzero factor only contributes its sign.
TEST(RVNumericTest, InfiniteAndIndeterminateArithmetic)
{
    const ArithmeticCase cases[] = {
        {"+inf*(-3)", Infinity(1), Op::Multiply, Int(-3), kInf, "(-\xE2\x88\x9E)"},
        {"(-3)*(+inf)", Int(-3), Op::Multiply, Infinity(1), kInf, "(-\xE2\x88\x9E)"},
        {"0*inf", Int(0), Op::Multiply, Infinity(1), kInd, "indeterminate"},
        {"(-1/2)*inf", Rat(-1, 2), Op::Multiply, Infinity(1), kInf, "(-\xE2\x88\x9E)"},
        {"inf*indeterminate", Infinity(1), Op::Multiply, Indeterminate(), kInd, "indeterminate"},
        {"-inf*indeterminate", Infinity(-1), Op::Multiply, Indeterminate(), kInd, "indeterminate"},
        {"2*indeterminate", Int(2), Op::Multiply, Indeterminate(), kInd, "indeterminate"},
        {"0.5*indeterminate", Real(0.5), Op::Multiply, Indeterminate(), kInd, "indeterminate"},
        {"+inf+(-inf)", Infinity(1), Op::Add, Infinity(-1), kInd, "indeterminate"},
        {"inf+5", Infinity(1), Op::Add, Int(5), kInf, "\xE2\x88\x9E"},
        {"inf+indeterminate", Infinity(1), Op::Add, Indeterminate(), kInd, "indeterminate"},
        {"(1/3)+indeterminate", Rat(1, 3), Op::Add, Indeterminate(), kInd, "indeterminate"},
    };
    for (const ArithmeticCase& c : cases)
        Check(c);
}

// A negative exponent inverts the base and reduces: 2^(-2) is 1/4 and (-1/2)^(-1) is the integer
// -2. 0^0 is 1, and zero to a negative power is plus infinity. Some powers are left as Power
// nodes: 2^70000, and an integer base with the real exponent 0.5, although the real base 2.0 is
// evaluated at once.
TEST(RVNumericTest, PowersOfIntegersAndRationals)
{
    const ArithmeticCase cases[] = {
        {"2^(-2)", Int(2), Op::Power, Int(-2), kRat, "1/4"},
        {"(-2)^(-1)", Int(-2), Op::Power, Int(-1), kRat, "(-1/2)"},
        {"(-1)^(-3)", Int(-1), Op::Power, Int(-3), kInt, "(-1)"},
        {"1^(-5)", Int(1), Op::Power, Int(-5), kInt, "1"},
        {"3^4", Int(3), Op::Power, Int(4), kInt, "81"},
        {"0^0", Int(0), Op::Power, Int(0), kInt, "1"},
        {"0^(-1)", Int(0), Op::Power, Int(-1), kInf, "\xE2\x88\x9E"},
        {"0^(-1/2)", Int(0), Op::Power, Rat(-1, 2), kInf, "\xE2\x88\x9E"},
        {"0^3", Int(0), Op::Power, Int(3), kInt, "0"},
        {"(1/2)^(-1)", Rat(1, 2), Op::Power, Int(-1), kInt, "2"},
        {"(-1/2)^(-1)", Rat(-1, 2), Op::Power, Int(-1), kInt, "(-2)"},
        {"(2/3)^2", Rat(2, 3), Op::Power, Int(2), kRat, "4/9"},
        {"2^70000", Int(2), Op::Power, Int(70000), kPow, "(2)^(70000)"},
        {"2^indeterminate", Int(2), Op::Power, Indeterminate(), kInd, "indeterminate"},
        {"2^0.5 unevaluated", Int(2), Op::Power, Real(0.5), kPow, "(2)^(0.5)"},
        {"2.0^(-1)", Real(2.0), Op::Power, Int(-1), kReal, "0.5"},
    };
    for (const ArithmeticCase& c : cases)
        Check(c);
}

// Whole powers move out of the root and the rest stays under it: 2^(5/2) is 2^2 times 2^(1/2),
// printed with the factor 4 last, and 12^(1/2) is 2 times 3^(1/2). A perfect root collapses to an
// integer, as 8^(2/3) = 4. The exponent of -1 is reduced by multiples of 2, since (-1)^2 is 1: 5/2
// and -3/2 both become 1/2, while 3/2 stays.
TEST(RVNumericTest, ExactRootsOfIntegers)
{
    const ArithmeticCase cases[] = {
        {"2^(5/2)", Int(2), Op::Power, Rat(5, 2), kProd, "((2)^(1/2)*4)"},
        {"2^(-1/2)", Int(2), Op::Power, Rat(-1, 2), kProd, "((2)^(1/2)*1/2)"},
        {"12^(1/2)", Int(12), Op::Power, Rat(1, 2), kProd, "((3)^(1/2)*2)"},
        {"8^(2/3)", Int(8), Op::Power, Rat(2, 3), kInt, "4"},
        {"16^(1/4)", Int(16), Op::Power, Rat(1, 4), kInt, "2"},
        {"4^(1/4)", Int(4), Op::Power, Rat(1, 4), kPow, "(2)^(1/2)"},
        {"5^(1/3)", Int(5), Op::Power, Rat(1, 3), kPow, "(5)^(1/3)"},
        {"(-1)^(5/2)", Int(-1), Op::Power, Rat(5, 2), kPow, "((-1))^(1/2)"},
        {"(-1)^(3/2)", Int(-1), Op::Power, Rat(3, 2), kPow, "((-1))^(3/2)"},
        {"(-1)^(-3/2)", Int(-1), Op::Power, Rat(-3, 2), kPow, "((-1))^(1/2)"},
        {"(-4)^(1/2)", Int(-4), Op::Power, Rat(1, 2), kProd, "(((-1))^(1/2)*2)"},
        {"(1/4)^(1/2)", Rat(1, 4), Op::Power, Rat(1, 2), kRat, "1/2"},
        {"(1/2)^(1/2)", Rat(1, 2), Op::Power, Rat(1, 2), kProd, "((2)^(1/2)*1/2)"},
    };
    for (const ArithmeticCase& c : cases)
        Check(c);
}

// With a positive infinite exponent the base decides: 3/2 grows to infinity, 1/2 shrinks to 0, and
// -2 alternates in sign, so it has no limit and is indeterminate. A negative infinite exponent
// swaps growth and decay. An infinite base keeps its sign for odd integer powers and loses it for
// even ones, and inf^0 is 1.
TEST(RVNumericTest, PowersWithInfiniteOperands)
{
    const ArithmeticCase cases[] = {
        {"(-inf)^3", Infinity(-1), Op::Power, Int(3), kInf, "(-\xE2\x88\x9E)"},
        {"(-inf)^2", Infinity(-1), Op::Power, Int(2), kInf, "\xE2\x88\x9E"},
        {"(-inf)^(1/2)", Infinity(-1), Op::Power, Rat(1, 2), kInd, "indeterminate"},
        {"inf^(-2)", Infinity(1), Op::Power, Int(-2), kInt, "0"},
        {"inf^0", Infinity(1), Op::Power, Int(0), kInt, "1"},
        {"inf^indeterminate", Infinity(1), Op::Power, Indeterminate(), kInd, "indeterminate"},
        {"2^(+inf)", Int(2), Op::Power, Infinity(1), kInf, "\xE2\x88\x9E"},
        {"2^(-inf)", Int(2), Op::Power, Infinity(-1), kInt, "0"},
        {"(-2)^(+inf)", Int(-2), Op::Power, Infinity(1), kInd, "indeterminate"},
        {"0^(-inf)", Int(0), Op::Power, Infinity(-1), kInf, "\xE2\x88\x9E"},
        {"(1/2)^(+inf)", Rat(1, 2), Op::Power, Infinity(1), kInt, "0"},
        {"(3/2)^(+inf)", Rat(3, 2), Op::Power, Infinity(1), kInf, "\xE2\x88\x9E"},
        {"(1/2)^(-inf)", Rat(1, 2), Op::Power, Infinity(-1), kInf, "\xE2\x88\x9E"},
    };
    for (const ArithmeticCase& c : cases)
        Check(c);
}

TEST(RVNumericTest, CommonFactorAndNegativeSignOfIntegers)
{
    // SplitCommonFactor works on three values: it returns what is left of the receiver, overwrites
    // other with what is left of it, and puts the common factor in the third. For 12 and 18 that
    // is 2, 3 and 6.
    SymScalar other = Int(18);
    SymScalar common;
    EXPECT_EQ(Text(Int(12)->SplitCommonFactor(other, common, false)), "2");
    EXPECT_EQ(Text(other), "3");
    EXPECT_EQ(Text(common), "6");
    // The previous call changed other, so it is set again. Coprime numbers come back unchanged
    // with the common factor 1.
    other = Int(5);
    EXPECT_EQ(Text(Int(7)->SplitCommonFactor(other, common, false)), "7");
    EXPECT_EQ(Text(other), "5");
    EXPECT_EQ(Text(common), "1");

    // The result says whether a sign was removed, and value is filled in either case: with 3 for
    // -3, and with the node itself for 3 and for the symbol x.
    SymScalar value;
    EXPECT_TRUE(Int(-3)->SplitNegativeSign(value));
    EXPECT_EQ(Text(value), "3");
    EXPECT_FALSE(Int(3)->SplitNegativeSign(value));
    EXPECT_EQ(Text(value), "3");
    EXPECT_FALSE(Var("x")->SplitNegativeSign(value));
    EXPECT_EQ(Text(value), "x");
}

TEST(RVNumericTest, NegationAndSmallParts)
{
    EXPECT_EQ(Text(Rat(3, 4)->Negated()), "(-3/4)");
    EXPECT_EQ(Text(Int(-5)->Negated()), "5");
    EXPECT_EQ(Text(Real(2.5)->Negated()), "(-2.5)");
    // There is no opposite of an indeterminate value, so negation keeps the type.
    EXPECT_EQ(Indeterminate()->Negated().GetTypeId(), NodeType::Indeterminate);
    std::int16_t n = 0, d = 0;
    // The parts must fit 16 signed bits, so 40000 makes the call below return false. The cast
    // refers to a temporary that lives until the end of the statement, so the reference must not
    // be kept.
    EXPECT_TRUE(static_cast<const RVRational&>(*Rat(-7, 2)).GetSmallParts(n, d));
    EXPECT_EQ(n, -7);
    EXPECT_EQ(d, 2);
    EXPECT_FALSE(static_cast<const RVRational&>(*Rat(1, 40000)).GetSmallParts(n, d));
}

// The double rule must agree with the exact table above: 0^0 is 1 and zero to a negative power is
// plus infinity.
TEST(RVNumericTest, PowerValueRuleIsSharedByEveryRoute)
{
    EXPECT_EQ(NodePowerValue(SCReal(0.0), SCReal(-2.0)).kind, SCReal::PlusInfinity);
    EXPECT_EQ(NodePowerValue(SCReal(0.0), SCReal(0.0)).value, 1.0);
    EXPECT_EQ(NodePowerValue(SCReal(0.0), SCReal(3.0)).value, 0.0);
    EXPECT_EQ(NodePowerValue(SCReal(2.0), SCReal(-2.0)).value, 0.25);
}

namespace {

// Digits hold 16 bits with the top one at the last index, so 65536 has two digits and 16 + 1 = 17
// bits. The number needs at least one digit for that index to exist.
std::size_t BitLength(const SCBigInteger& n)
{
    // std::bit_width accepts only unsigned types, hence the cast.
    const auto top = static_cast<unsigned>(n.GetDigit(n.GetCount() - 1));
    return 16 * (n.GetCount() - 1) + static_cast<std::size_t>(std::bit_width(top));
}

SCBigInteger RandomBig(std::mt19937& random, int digits, bool negative)
{
    std::u16string text = negative ? u"-" : u"";
    // The first digit is 1 to 9, so the number has exactly the requested length and is never zero,
    // which makes it usable as a denominator.
    text += static_cast<char16_t>(u'1' + random() % 9);
    for (int i = 1; i < digits; ++i)
        text += static_cast<char16_t>(u'0' + random() % 10);
    return SCBigInteger::ConstructFromText(text);
}

// The quotient by exact integer division: floor(|n| 2^s / d) with at least
// 70 bits, converted and scaled back.
double ReferenceQuotient(const SCBigInteger& n, const SCBigInteger& d)
{
    // The shift makes the scaled numerator at least 70 bits longer than the denominator, so the
    // quotient keeps more than the 53 bits of a double. For 10 bits over 30 bits, s is 90 and the
    // quotient has 70 or 71 bits. A numerator that is long enough already gets no shift.
    const long long s = std::max(0LL, 70 + static_cast<long long>(BitLength(d)) - static_cast<long long>(BitLength(n)));
    SCBigInteger scaled = n;
    // Multiplies by 2^s in steps of 8 bits with a smaller last step: for s = 70, eight factors of
    // 256 and then one of 64.
    for (long long i = 0; i < s; i += 8)
        scaled.MultiplyInPlace(SCBigInteger::ConstructFromInt(i + 8 <= s ? 256 : 1 << (s - i)));
    SCBigInteger q;
    SCBigInteger r;
    scaled.DivMod(d, q, r);
    const SCReal whole = q.ToSCReal();
    // The quotient can overflow a double only when s is 0, as a shifted one has at most 71 bits,
    // so the infinite case has no scaling to undo.
    return whole.kind == SCReal::Finite ? std::ldexp(whole.value, static_cast<int>(-s))
                                        : (whole.kind == SCReal::PlusInfinity ? INFINITY : -INFINITY);
}

}  // namespace

// A rational's value is the quotient of its parts computed with scaling:
// both parts may be far beyond a double while the quotient is not. Checked
// against exact integer division for parts of up to 400 digits.
TEST(RVNumericTest, RationalValueIsTheScaledQuotientOfItsParts)
{
    // The fixed seed lets a failing run be repeated with the same build; SCOPED_TRACE adds the
    // digit counts of the failing pair.
    const unsigned seed = 35002;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    for (int i = 0; i < 300; ++i) {
        const int numeratorDigits = 1 + static_cast<int>(random() % 400);
        const int denominatorDigits = 1 + static_cast<int>(random() % 400);
        const SymScalar x = RVRational::MakeReduced(RandomBig(random, numeratorDigits, random() % 2),
                                                    RandomBig(random, denominatorDigits, false));
        // Reduction can leave an integer, for example over a one-digit denominator, and the cast
        // below would then be wrong.
        if (x.GetTypeId() != NodeType::Rational)
            continue;
        const auto& rational = static_cast<const RVRational&>(*x);
        // The reference uses the parts after reduction, which are the ones the node computes its
        // value from.
        const double expected = ReferenceQuotient(rational.GetNumerator(), rational.GetDenominator());
        const SCReal value = x->GetNumericValue();
        SCOPED_TRACE(std::to_string(numeratorDigits) + " over " + std::to_string(denominatorDigits) + " digits");
        // Up to 400 digits on either side puts quotients past both ends of the double range, so
        // there are three checks: the signed infinity, an absolute bound near zero, and a relative
        // bound elsewhere.
        if (std::isinf(expected)) {
            EXPECT_EQ(value.kind, expected > 0 ? SCReal::PlusInfinity : SCReal::MinusInfinity);
        } else if (std::fabs(expected) < 1e-300) {
            EXPECT_EQ(value.kind, SCReal::Finite);
            // Subnormal doubles, below about 2.2e-308, have lost digits, so a relative bound would
            // be too strict here.
            EXPECT_NEAR(value.value, expected, 1e-300);
        } else {
            EXPECT_EQ(value.kind, SCReal::Finite);
            // Less than two machine epsilons (2.2e-16), so the quotient may be off by a last bit
            // or so but no more.
            EXPECT_NEAR(value.value, expected, 4e-16 * std::fabs(expected));
        }
    }
    // Small parts: the correctly rounded quotient.
    EXPECT_EQ(Rat(1, 3)->GetNumericValue().value, 1.0 / 3.0);
    // Both parts are exact as doubles, so one division rounds once, and the comparison can demand
    // equality.
    EXPECT_EQ(Rat(-22, 7)->GetNumericValue().value, -22.0 / 7.0);
}

namespace {

// Numbers of a product that lost its value to the double range once a
// simplification split roots of long rationals into powers of their parts.
// 885 digits
const char16_t* const kRootNumerator =
    u"8618942113817584584581808786025010338667080807522530508963630702255315060309468422864667848250970599"
    u"0291230903339770856522181283887405353973094417593119547513687859078110555778989804438407719733122043"
    u"2840689124442066713570012154218371743920090557370162747555070407045904383077106823568807307141258290"
    u"1975496608193016485807388150125274359130572391834604502151683624634250493129902599229523781467466977"
    u"3747364429047835299587057292718328759668615788434010136296074979664954926321011520690774476824022862"
    u"3439200929750716281604096001844893726064301270960162191915832546000960615207169758029635347203969756"
    u"7176650110225654738681085282370760559256898456339600019676811946270424178738926702359835923922504822"
    u"2189673490242983248512885345106429341799333961243829529037193282834750640602332464508483671088718350"
    u"7569587701814660492153954667139110773185199107668664522276282429748532990024179290657";
// 884 digits
const char16_t* const kRootDenominator =
    u"1998622198441195963425757520902497129783989094836660228703939312891250684201680572574661719389372899"
    u"5562493609495285352936743633340634589369072769130751645633120779743219105665465554739725926353620102"
    u"2297350400359833853325953965946155268157053593083592711511366852432040044979763711244244385392524259"
    u"3231825596803462022853307223746603183912065668508879061617437278733299283365280034850610857389958189"
    u"5194195790754264366998085780520244889069982786284153393475095401220578538350241767980100033895025102"
    u"6949117502808869940259226475611862137588155737770375028134341585088616957313498632181878295017495833"
    u"8701540464516701340362822149462192280170293565510514478272098853929605094157040730836357060256118450"
    u"8931065955313919224776296793563070682949650275315574473401218151616678466410112025762954076843553991"
    u"774192000008587778531180713645775511594791229038688410178213962309071674511052343141";
// 971 digits
const char16_t* const kSquareRootBase =
    u"2394184560890269426380410971093392010451711138361315093182369622120080938644274982379098494725886909"
    u"9401290471265576741732879050280900384358218855841329530777782653706672050917686968156759075573588852"
    u"8729449878882892977276288945571833072628038461178507890876338574201712190699486931047166059787195493"
    u"0476979933171889532114723375471688841808308074382731477654832727354474921525144196059266764369447223"
    u"4619500971885413658005877476321716977008424408697250243832652527003789200449032320320603428535028021"
    u"7337424050554066876378164060963986442379960389930851198706778052677674322857758020430011619656500821"
    u"6678391031393429274804092140026246013661156297419174033613796160540113515042829226812458027153064531"
    u"6332695018740065782897045962211761059854881808863239799529273973229169604382844662267441662957320518"
    u"3012985347275190459210418363060647476046234529541288631700271888541631108934095225860222142328671052"
    u"98501478181352111691839964863481338876570673180071819944848997984388707";
// 486 digits
const char16_t* const kSquareRootDivisor =
    u"4422027648433728121192702916972850669199019880046870864663090405192124852972276899080130211995582858"
    u"5463821627528005456437493279713429533707772756840307811606706438737870473427911063451672364768679710"
    u"8348672029291109579772263693038148650105138796304847035307216134005603607791260142479590039004665392"
    u"1893193078810278843361237402167732995358251534983027834123122721895333308315109971141655888778419217"
    u"65197331697701196955044645424229999300978831756836001340290782242256345346213997624599";

// The sign is put in front of the digit text, so digits must not carry a sign itself.
SymScalar Big(const std::u16string& digits, bool negative = false)
{
    return BigInt(negative ? u"-" + digits : digits);
}

// Pow, Times and Plus construct the nodes directly and call no Simplify, so factors such as K and
// 1/K reach the evaluation as written.
SymScalar Pow(const SymScalar& base, const SymScalar& exponent) { return SymScalar(new PowerRValue(base, exponent)); }
SymScalar Times(std::vector<SymScalar> factors) { return SymScalar(new ProductRValue(std::move(factors))); }
SymScalar Plus(std::vector<SymScalar> terms) { return SymScalar(new SumRValue(std::move(terms))); }

// Compares the bit patterns of finite values, which tells 0.0 from -0.0 where == would not. For
// the other kinds the stored value is ignored and equal kinds are enough.
bool SameBits(SCReal a, SCReal b)
{
    return a.kind == b.kind && (a.kind != SCReal::Finite || std::bit_cast<std::uint64_t>(a.value) ==
                                                                std::bit_cast<std::uint64_t>(b.value));
}

}  // namespace

// Products and powers whose exact numbers lie beyond the double range (and
// sines and cosines of large exact multiples of pi): the
// numbers are taken as mantissa and binary exponent and the product rounded
// once, so a value in range is right (inf * 0 was no number); a value out of
// range is the infinity or 0 it stands for. Node by node and compiled alike,
// to the bit, and as an integrand is evaluated. Expected values from decimal arithmetic at 60 digits.
TEST(RVNumericTest, ProductsOfNumbersBeyondTheDoubleRangeHaveTheirValue)
{
    // 400 digits: its double is an infinity, its reciprocal's 0.
    const std::u16string k(kRootDenominator, 400);
    // 300 digits: a normal double, but three of them leave the range.
    const std::u16string m(kRootDenominator, 300);
    // The rows share this one variable; the value it is evaluated at comes from the row, not from
    // the 0.5 given here.
    const SymScalar x = Var("x", 0.5);
    const SymScalar third = Rat(1, 3);
    const SymScalar twoThirds = Rat(2, 3);
    // The expected values follow from cancelling by hand: K^(1/3)*K^(2/3)/K is 1, and
    // (K*x+K)^2/K^2 at 0.5 is 1.5^2 = 2.25. M is about 2e299, so M*M alone would overflow. For the
    // angles, (3*10^20+1)/3 is an even integer plus 1/3, giving cos(pi/3) = 0.5; doubles near
    // 10^20 are 16384 apart, so the third would be lost. 7^30 is odd, so its cosine is -1, and x =
    // 2 gives -2.
    const struct {
        const char* label;
        SymScalar node;
        double at;  // the value of x
        int kind;
        // Compared only when kind is Finite; the rows of another kind hold a 0.0 that is not read.
        double value;
    } rows[] = {
        {"K^(1/3)*K^(2/3)/K", Times({Pow(Big(k), third), Pow(Big(k), twoThirds), BigReciprocal(k)}),
         0.5, SCReal::Finite, 1.0},
        {"N^(1/3)*D^(2/3)/D", Times({Pow(Big(kRootNumerator), third), Pow(Big(kRootDenominator), twoThirds),
                                     BigReciprocal(kRootDenominator)}),
         0.5, SCReal::Finite, 3.5067737937195567},
        {"x*N^(1/3)*D^(2/3)/D", Times({x, Pow(Big(kRootNumerator), third), Pow(Big(kRootDenominator), twoThirds),
                                       BigReciprocal(kRootDenominator)}),
         -2.0, SCReal::Finite, -7.013547587439113},
        {"sqrt(N)/D", Times({Pow(Big(kSquareRootBase), Rat(1, 2)), BigReciprocal(kSquareRootDivisor)}), 0.5,
         SCReal::Finite, 0.3499108097516065},
        {"(K*x+K)^2/K^2", Times({Pow(Plus({Times({x, Big(k)}), Big(k)}), Int(2)),
                                 Pow(BigReciprocal(k), Int(2))}),
         0.5, SCReal::Finite, 2.25},
        {"(1/K)^(-1/2)", Pow(BigReciprocal(k), Rat(-1, 2)), 0.5, SCReal::Finite, 4.470595260634982e+199},
        {"x*M*M/M/M (300 digits)", Times({x, Big(m), Big(m), BigReciprocal(m),
                                          BigReciprocal(m)}),
         3.0, SCReal::Finite, 3.0},
        {"0*K/K", Times({x, Big(k), BigReciprocal(k)}), 0.0, SCReal::Finite, 0.0},
        // Out of range the value stays the infinity or the 0 it stands for.
        {"K^(2/3)*K^(2/3)", Times({Pow(Big(k), twoThirds), Pow(Big(k), twoThirds)}), 0.5,
         SCReal::PlusInfinity, 0.0},
        {"x*K^(2/3)*K^(2/3), x < 0", Times({x, Pow(Big(k), twoThirds), Pow(Big(k), twoThirds)}),
         -0.5, SCReal::MinusInfinity, 0.0},
        {"x*(1/K)^2", Times({x, Pow(BigReciprocal(k), Int(2))}), 0.5, SCReal::Finite, 0.0},
        // Large exact multiples of pi reduced from their digits, not from
        // the double of the angle.
        {"sin(-K*pi)", SymScalar(new SinRValue(Times({Big(k, true), SymPi()}))), 0.5, SCReal::Finite, 0.0},
        {"cos((3*10^20+1)/3*pi)",
         SymScalar(new CosRValue(Times({RVRational::MakeReduced(SCBigInteger::ConstructFromText(u"300000000000000000001"),
                                                               SCBigInteger::ConstructFromInt(3)),
                                        SymPi()}))),
         0.5, SCReal::Finite, 0.5},
        {"x*cos(7^30*pi)", Times({x, SymScalar(new CosRValue(Times({Pow(Int(7), Int(30)), SymPi()})))}), 2.0,
         SCReal::Finite, -2.0},
        // A negative base of a fractional power has no real value.
        {"(-K)^(1/3)/K", Times({Pow(Big(k, true), third), BigReciprocal(k)}), 0.5,
         SCReal::Indeterminate, 0.0},
    };
    // Node by node: the automatic compiled route off.
    const bool automatic = CompiledEvaluation::IsAutomaticEnabled();
    // This setting is static, so it affects code outside this test as well. The loop uses EXPECT
    // throughout: a failing ASSERT would return before the old setting is put back and leave it
    // off for later tests.
    CompiledEvaluation::SetAutomaticEnabled(false);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        const SCReal at(row.at);
        const SCReal plain = row.node.EvaluateAtMany(&x, &at, 1);
        // The span lists the variables in the order in which Evaluate expects their values, here
        // one variable and one value.
        CompiledEvaluation compiled(row.node, std::span<const SymScalar>(&x, 1));
        const SCReal fast = compiled.Evaluate(&at);
        // The node-by-node and compiled results must agree to the last bit. The third route is
        // held only to the expected value below.
        EXPECT_TRUE(SameBits(plain, fast)) << plain.value << " compiled " << fast.value;
        // The route of integrands and sums, which leaves no values in the nodes.
        const SCReal withValue = row.node->EvaluateWithValues(x, at);
        for (const SCReal value : {plain, withValue}) {
            EXPECT_EQ(value.kind, row.kind) << value.value;
            if (row.kind == SCReal::Finite) {
                // The bound is relative, so an expected 0 allows no error: sin(-K*pi) and the
                // underflowing x*(1/K)^2 must come out as exactly zero.
                EXPECT_NEAR(value.value, row.value, 2e-15 * std::fabs(row.value));
            }
        }
    }
    CompiledEvaluation::SetAutomaticEnabled(automatic);
}
