/*
 * Checks sums of symbolic terms by what their operations return: text, node type, sign code, and
 * the parts that come from splitting, collecting and multiplying out. Tests build raw sums with
 * the support helpers, which do not simplify, and then call Simplify or the node method under
 * test. Comparing text fixes the order of the terms as well as their value, and comparing node
 * pointers shows that an operation handed back its input. No state passes from one test to
 * another.
 */
#include "symbolic/nodes/SumRValue.h"

#include <gtest/gtest.h>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

struct TextCase {
    const char* name;
    SymScalar input;
    const char* expected;
};

}  // namespace

// Plain numbers move to the front, coefficients to the end of their product, and a sum left with
// one term becomes that term. For example, 3 + x - 3 has number part 0, which is dropped, leaving
// x; x + y + x counts x twice and gives x*2 + y.
TEST(SumRValueTest, SimplifyGivesTheCanonicalForm)
{
    const SymScalar x = Var("x"), y = Var("y");
    const SymScalar a = Var("a"), b = Var("b"), c = Var("c"), d = Var("d");
    const TextCase cases[] = {
        {"numbers cancel", RawSum({Int(3), x, Int(-3)}), "x"},
        {"numbers only", RawSum({Int(2), Int(3)}), "5"},
        {"like terms merge", RawSum({x, y, x}), "((x*2)+y)"},
        {"number first", RawSum({Int(2), x, Int(3)}), "(5+x)"},
        {"coefficients add", RawSum({x, RawProduct({Int(2), x})}), "(x*3)"},
        {"complete cancellation", RawSum({x, RawProduct({x, Int(-1)})}), "0"},
        {"zero dropped", RawSum({x, Int(0)}), "x"},
        {"nesting of any depth", RawSum({d, RawSum({c, RawSum({b, a})})}), "(a+b+c+d)"},
        {"term before its powers", RawSum({y, RawPower(x, Int(2)), x}), "(x+(x)^(2)+y)"},
        {"rational coefficients", RawSum({RawProduct({Rat(1, 2), x}), RawProduct({Rat(1, 2), x})}), "x"},
    };
    // This c is a table row and hides the variable c above.
    for (const TextCase& c : cases)
        EXPECT_EQ(Text(c.input.Simplify()), c.expected) << c.name;
}

TEST(SumRValueTest, InfiniteOrIndeterminateTermDecidesTheSum)
{
    const SymScalar x = Var("x");
    EXPECT_EQ(RawSum({x, Infinity(1)}).Simplify().GetTypeId(), NodeType::InfiniteNumber);
    EXPECT_EQ(RawSum({x, Indeterminate(), Int(1)}).Simplify().GetTypeId(), NodeType::Indeterminate);
    // Infinities of opposite sign have no defined sum, so the answer is indeterminate and not x.
    EXPECT_EQ(RawSum({Infinity(1), x, Infinity(-1)}).Simplify().GetTypeId(), NodeType::Indeterminate);
}

TEST(SumRValueTest, SimplifyingTwiceChangesNothingAndKeepsTheNode)
{
    const SymScalar x = Var("x"), y = Var("y");
    const SymScalar once = RawSum({y, Int(4), RawProduct({Int(3), x}), x, Int(-1)}).Simplify();
    const SymScalar twice = once.Simplify();
    // Equal text would not be enough: the second call must return the very same node, so a
    // canonical sum is recognised and not rebuilt.
    EXPECT_EQ(twice.GetNode(), once.GetNode());
    EXPECT_EQ(Text(once), "(3+(x*4)+y)");
}

TEST(SumRValueTest, EveryTextTargetJoinsWithPlusWithoutSpaces)
{
    const SymScalar x = Var("x");
    const SymScalar sum = RawSum({x, Int(1)}).Simplify();
    EXPECT_EQ(Text(sum), "(1+x)");
    EXPECT_EQ(Narrow(sum->ToMathematicaText(15)), "(1+x)");
    EXPECT_EQ(Narrow(sum->ToMapleText(15)), "(1+x)");
    EXPECT_EQ(Narrow(sum->ToJavaText(0)), "(1+x)");
    EXPECT_EQ(Narrow(sum->ToCText()), "(1.0+x)");
    EXPECT_EQ(Narrow(sum->ToContentMathML({})), "<apply><plus/><cn type = 'integer'>1</cn><ci>x</ci></apply>");
}

TEST(SumRValueTest, NegatedNegatesEachTermWithoutSimplifying)
{
    const SymScalar x = Var("x"), y = Var("y");
    const SymScalar negated = RawSum({x, y})->Negated();
    EXPECT_EQ(Text(negated), "((x*(-1))+(y*(-1)))");
}

TEST(SumRValueTest, SignCodeOfTheTerms)
{
    SymScalar x = Var("x");
    // An even power of a real x cannot be negative, so adding 1 gives a positive sum although the
    // sign of x is unknown.
    EXPECT_EQ(RawSum({Int(1), RawPower(x, Int(2))})->GetSignCode(), SignCode::Positive);
    EXPECT_EQ(RawSum({Int(1), RawProduct({x, Int(-1)})})->GetSignCode(), SignCode::Unknown);
    EXPECT_EQ(RawSum({Int(-1), Int(-2)})->GetSignCode(), SignCode::Negative);
    // A sum without terms reports Positive, so this code alone does not prove a value above zero.
    EXPECT_EQ(RawSum({})->GetSignCode(), SignCode::Positive);
}

TEST(SumRValueTest, IntegerContentAndDenominatorLcm)
{
    const SymScalar x = Var("x"), y = Var("y");
    // The plain number counts along with the coefficients: gcd(4, 6) = 2.
    const SymScalar content = RawSum({RawProduct({x, Int(4)}), Int(6)}).Simplify();
    EXPECT_EQ(content->IntegerContent().ToDecimalText(), u"2");
    // Denominators 2 and 3 give 6, the factor that turns the coefficients into the integers 3 and
    // 2.
    const SymScalar fractions = RawSum({RawProduct({x, Rat(1, 2)}), RawProduct({y, Rat(1, 3)})}).Simplify();
    EXPECT_EQ(fractions->DenominatorLcm().ToDecimalText(), u"6");
}

// The kind encodes the removed multiple of pi in quarter turns modulo 4: remainder 0 gives kind 1,
// remainder 1 gives 3, remainder 2 gives 2 and remainder 3 gives 4. Kind 0 means nothing was
// removed. For example, 5 pi is 10 quarter turns, remainder 2, hence kind 2; -pi/2 is -1,
// remainder 3, hence kind 4.
TEST(SumRValueTest, ExtractPiShiftRemovesQuarterTurns)
{
    const SymScalar x = Var("x");
    const auto piTimes = [](const SymScalar& k) { return RawProduct({SymPi(), k}).Simplify(); };
    struct Case {
        SymScalar term;
        int kind;
    } const cases[] = {{piTimes(Rat(1, 2)), 3}, {piTimes(Int(5)), 2}, {piTimes(Int(4)), 1},
                       {piTimes(Rat(-1, 2)), 4}, {SymPi(), 2}};
    for (const Case& c : cases) {
        // -1 is none of the codes, so a call that leaves kind unset fails the check.
        int kind = -1;
        const SymScalar rest = RawSum({x, c.term}).Simplify()->ExtractPiShift(kind);
        EXPECT_EQ(kind, c.kind) << Text(c.term);
        EXPECT_EQ(Text(rest), "x") << Text(c.term);
    }
    int kind = -1;
    // Pi/3 is not a whole number of quarter turns, so the same node comes back and kind becomes 0.
    const SymScalar third = RawSum({x, piTimes(Rat(1, 3))}).Simplify();
    EXPECT_EQ(third->ExtractPiShift(kind).GetNode(), third.GetNode());
    EXPECT_EQ(kind, 0);
    // An uncollected sum: the quarter turns of its terms add up (pi + pi/2).
    const SymScalar uncollected = RawSum({x, SymPi(), piTimes(Rat(1, 2))});
    EXPECT_EQ(Text(uncollected->ExtractPiShift(kind)), "x");
    EXPECT_EQ(kind, 4);
    // Together these are 4 quarter turns, a full turn: kind 1 and not 0, because terms were still
    // removed.
    EXPECT_EQ(Text(RawSum({x, piTimes(Rat(3, 2)), piTimes(Rat(1, 2))})->ExtractPiShift(kind)), "x");
    EXPECT_EQ(kind, 1);
}

TEST(SumRValueTest, MultiplyOutDistributesTermByTerm)
{
    const SymScalar a = Var("a"), b = Var("b"), c = Var("c"), d = Var("d");
    const SymScalar left = RawSum({a, b}), right = RawSum({c, d});
    const SymScalar product = left->MultiplyOut(right);
    const SymScalar expected = RawSum({RawProduct({a, c}), RawProduct({a, d}), RawProduct({b, c}), RawProduct({b, d})});
    EXPECT_TRUE(CanonicallyEqual(product, expected.Simplify()));
    // (a + b)(a - b) -> a^2 - b^2
    const SymScalar difference = RawSum({a, RawProduct({b, Int(-1)})});
    const SymScalar squares = RawSum({RawPower(a, Int(2)), RawProduct({RawPower(b, Int(2)), Int(-1)})});
    // The cross terms a*(-b) and b*a must cancel, so two of the four products remain.
    EXPECT_TRUE(CanonicallyEqual(left->MultiplyOut(difference), squares.Simplify()));
}

TEST(SumRValueTest, DistributionBeyondTheOperandCapThrows)
{
    std::vector<SymScalar> first, second;
    // Distinct names keep the products from merging, so the number of terms is exactly the product
    // of the two sizes.
    for (int i = 0; i < 150; ++i) {
        first.push_back(Var(("p" + std::to_string(i)).c_str()));
        second.push_back(Var(("q" + std::to_string(i)).c_str()));
    }
    const SymScalar left = RawSum(first), right = RawSum(second);
    EXPECT_THROW(left->MultiplyOut(right), AlgebraException);
    // 150 * 100 terms stay below the cap.
    second.resize(100);
    EXPECT_EQ(left->MultiplyOut(RawSum(second))->GetOperandCount(), 15000);
}

TEST(SumRValueTest, CollectInMergesTermsOfOnePower)
{
    const SymScalar a = Var("a"), b = Var("b"), c = Var("c"), x = Var("x");
    const SymScalar x2 = RawPower(x, Int(2));
    const SymScalar sum = RawSum({RawProduct({a, x2}), RawProduct({b, x}), RawProduct({c, x2})}).Simplify();
    const SymScalar collected = sum->CollectIn(x);
    // (a + c) x^2 + b x, in collection order: the lower power first.
    EXPECT_EQ(OperandTexts(collected), (std::vector<std::string>{"(b*x)", "((a+c)*(x)^(2))"}));
    // The canonical sum keeps its own order.
    EXPECT_TRUE(sum->IsCanonicallyOrdered());
}

TEST(SumRValueTest, CommonFactorOfTheTermsWithAProduct)
{
    const SymScalar x = Var("x"), y = Var("y");
    const SymScalar sum = RawSum({RawProduct({Int(2), x}), RawProduct({Int(4), y})}).Simplify();
    SymScalar other = RawProduct({Int(6), x}).Simplify();
    SymScalar common;
    // The first argument is both input and output: other goes in as 6x and comes out as 3x, while
    // common receives the shared factor. gcd(2, 4, 6) = 2 is taken out; x is not, since the term
    // 4y lacks it.
    const SymScalar reduced = sum->SplitCommonFactor(other, common, false);
    EXPECT_EQ(Text(reduced), "(x+(y*2))");
    EXPECT_EQ(Text(other), "(x*3)");
    EXPECT_EQ(Text(common), "2");
    // Nothing shared: everything stays.
    SymScalar z = Var("z");
    // common still holds 2 from the call above, so the check below shows that it is overwritten
    // even when nothing is shared.
    const SymScalar unchanged = sum->SplitCommonFactor(z, common, false);
    EXPECT_EQ(unchanged.GetNode(), sum.GetNode());
    EXPECT_TRUE(common.IsOne());
}

// Two sums share no factor of their terms here; their polynomial gcd (x + 1)
// is found only by the polynomial route.
TEST(SumRValueTest, CommonFactorOfTwoSumsByTheirTerms)
{
    const SymScalar x = Var("x"), y = Var("y"), z = Var("z");
    const SymScalar first = RawSum({RawProduct({Int(2), x}), RawProduct({Int(2), y})}).Simplify();
    SymScalar second = RawSum({RawProduct({Int(4), x}), RawProduct({Int(4), z})}).Simplify();
    SymScalar common;
    // The coefficients 2, 2, 4 and 4 share only 2, so the second sum keeps a 2 in both its terms.
    const SymScalar reduced = first->SplitCommonFactor(second, common, false);
    EXPECT_EQ(Text(reduced), "(x+y)");
    EXPECT_EQ(Text(second), "((x*2)+(z*2))");
    EXPECT_EQ(Text(common), "2");
}

TEST(SumRValueTest, TwoSumsShareOnlyTheirTermsFactorWithoutPolynomialAlgebra)
{
    // This program links no polynomial algebra: x^2 - 1 and x^2 + 2x + 1
    // share no common factor of their terms, so nothing is split.
    const SymScalar x = Var("x");
    const SymScalar first = RawSum({RawPower(x, Int(2)), Int(-1)}).Simplify();
    const SymScalar original = RawSum({RawPower(x, Int(2)), RawProduct({Int(2), x}), Int(1)}).Simplify();
    SymScalar second = original;
    SymScalar common;
    const SymScalar reduced = first->SplitCommonFactor(second, common, false);
    EXPECT_TRUE(common.IsOne());
    EXPECT_TRUE(CanonicallyEqual(reduced, first));
    EXPECT_TRUE(CanonicallyEqual(second, original));
}

TEST(SumRValueTest, CommonDenominatorOfTheTerms)
{
    // The values serve the numeric check below: 1/2 + 1/3 = 5/6, the same as (2 + 3) / (2 * 3).
    const SymScalar x = Var("x", 2.0), y = Var("y", 3.0);
    // 1/x + 1/y -> (x + y) / (x y)
    const SymScalar sum = RawSum({RawPower(x, Int(-1)), RawPower(y, Int(-1))}).Simplify();
    SymScalar numerator, denominator;
    sum->SplitNumeratorDenominator(numerator, denominator, true);
    EXPECT_TRUE(CanonicallyEqual(numerator, RawSum({x, y}).Simplify()));
    EXPECT_TRUE(CanonicallyEqual(denominator, RawProduct({x, y}).Simplify()));
    const SymScalar together = sum->ClearDenominators();
    EXPECT_NEAR(together->GetNumericValue().value, 1.0 / 2 + 1.0 / 3, 1e-12);
    // Without the flag the sum is its own numerator.
    sum->SplitNumeratorDenominator(numerator, denominator, false);
    // Both outputs still held the results of the first call, so they must be overwritten here.
    EXPECT_EQ(numerator.GetNode(), sum.GetNode());
    EXPECT_TRUE(denominator.IsOne());
}

TEST(SumRValueTest, SplitBySignSeparatesNegativeTerms)
{
    const SymScalar x = Var("x"), y = Var("y");
    const SymScalar sum = RawSum({x, RawProduct({y, Int(-3)}), Int(-2)}).Simplify();
    SymScalar positive, negative;
    // The cast holds because three unlike terms keep the simplified result a sum. The negative
    // part comes back with its signs turned: x - 3y - 2 gives x and 2 + 3y, so the sum equals
    // positive minus negative.
    static_cast<const SumRValue&>(*sum).SplitBySign(positive, negative);
    EXPECT_EQ(Text(positive), "x");
    EXPECT_EQ(Text(negative), "(2+(y*3))");
}
