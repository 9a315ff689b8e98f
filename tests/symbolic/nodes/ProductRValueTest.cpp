/*
 * Checks product nodes: how simplification merges and orders factors, how signs and infinite
 * coefficients are judged, and how products are written, differentiated, expanded and split. Many
 * tests simplify a raw product first, because the expected texts depend on the stored order, with
 * the numeric coefficient last. The splitting methods return one part and hand the other back
 * through reference parameters. Sign results depend on what the variables' nodes currently know,
 * so the tests change that knowledge between queries.
 */
#include "symbolic/nodes/ProductRValue.h"

#include <cmath>

#include <gtest/gtest.h>

#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

// One row of a simplification table. The stored texts are compared as a list, so the order of the
// operands counts as well as their values.
struct OperandsCase {
    const char* name;
    SymScalar input;
    std::vector<std::string> stored;
};

}  // namespace

TEST(ProductRValueTest, SimplifyStoresFactorsInReverseOrderWithTheNumberLast)
{
    const SymScalar x = Var("x"), y = Var("y"), a = Var("a"), b = Var("b");
    // Numbers gather into one coefficient: 2 * x * 3 stores x and 6, and 1/2 * 2 = 1 disappears.
    // Powers of one base merge when their exponents are numbers, so x * x^2 becomes x^3, but x^a
    // and x^b stay apart. A number is not pulled into a power of itself: 2^(1/2) * 2 keeps both
    // factors.
    const OperandsCase cases[] = {
        {"coefficient last", RawProduct({Int(2), x, Int(3)}), {"x", "6"}},
        {"zero absorbs", RawProduct({Int(0), x}), {"0"}},
        {"coefficient one dropped", RawProduct({Rat(1, 2), Int(2), x}), {"x"}},
        {"equal bases merge", RawProduct({x, y, x}), {"y", "(x)^(2)"}},
        {"reciprocal cancels", RawProduct({x, RawPower(x, Int(-1))}), {"1"}},
        {"roots merge", RawProduct({RawPower(x, Rat(1, 2)), RawPower(x, Rat(1, 2))}), {"x"}},
        {"exponents add", RawProduct({x, RawPower(x, Int(2))}), {"(x)^(3)"}},
        {"symbolic exponents stay", RawProduct({RawPower(x, a), RawPower(x, b)}), {"(x)^(b)", "(x)^(a)"}},
        {"integer not merged into a power", RawProduct({RawPower(Int(2), Rat(1, 2)), Int(2)}), {"(2)^(1/2)", "2"}},
        {"nested products flatten", RawProduct({y, RawProduct({Int(2), RawProduct({x, Int(3)})})}), {"y", "x", "6"}},
    };
    for (const OperandsCase& c : cases)
        EXPECT_EQ(OperandTexts(c.input.Simplify()), c.stored) << c.name;
}

TEST(ProductRValueTest, InfiniteOrIndeterminateCoefficientDecides)
{
    const SymScalar x = Var("x");
    // The other factors decide the sign only when it is known and not 0.
    const SymScalar minusInfinity = RawProduct({SymExp(x), Int(-3), Infinity(1)}).Simplify();
    ASSERT_EQ(minusInfinity.GetTypeId(), NodeType::InfiniteNumber);
    EXPECT_FALSE(static_cast<const RVInfiniteNumber&>(*minusInfinity).IsPlus());
    // x may be negative or 0, so neither sign of infinity would be right and the product is kept.
    // At x = -2 it is (-2)(-3) times infinity, which is plus infinity.
    const SymScalar kept = RawProduct({x, Int(-3), Infinity(1)}).Simplify();
    ASSERT_EQ(kept.GetTypeId(), NodeType::Product) << Text(kept);
    EXPECT_EQ(Text(kept.Simplify()), Text(kept));
    EXPECT_EQ(kept.EvaluateAt(x, SCReal(-2.0)).kind, SCReal::PlusInfinity);
    EXPECT_EQ(RawProduct({x, Indeterminate()}).Simplify().GetTypeId(), NodeType::Indeterminate);
    // Zero absorbs ordinary factors, but zero times infinity has no value, so the result is
    // indeterminate and not 0.
    EXPECT_EQ(RawProduct({Int(0), Infinity(1), x}).Simplify().GetTypeId(), NodeType::Indeterminate);
}

// Expansion simplifies products exactly before their factors are simplified:
// merged powers of zero must keep the product zero.
TEST(ProductRValueTest, MergedZeroFactorKeepsTheProductZero)
{
    const SymScalar x = Var("x", 0.7);
    const SymScalar root = RawPower(Int(0), Rat(1, 2));
    // The two roots merge to 0^(1/2 + 1/2) = 0. That zero appears only through the merge and still
    // has to absorb x.
    EXPECT_TRUE(RawProduct({root, x, root})->SimplifyExact().IsZero());
    const SymScalar square = RawPower(RawSum({x, root}), Int(2));
    SymScalar copy = square;
    // (x + 0^(1/2))^2 expands into x^2 plus terms that contain the root of 0, and those have to
    // vanish.
    EXPECT_TRUE(CanonicallyEqual(copy.Expand(), RawPower(x, Int(2))));
}

TEST(ProductRValueTest, SimplifyingTwiceChangesNothing)
{
    const SymScalar x = Var("x"), y = Var("y");
    // The two equal roots can merge into x*y itself, which brings a second x next to the loose
    // one. A single Simplify has to carry this through, or the next call would still find work.
    const SymScalar once =
        RawProduct({RawPower(RawProduct({x, y}), Rat(1, 2)), x, RawPower(RawProduct({x, y}), Rat(1, 2))}).Simplify();
    EXPECT_TRUE(CanonicallyEqual(once.Simplify(), once));
    // Once simplified, a further call returns the same node, so repeated simplification creates no
    // new trees.
    EXPECT_EQ(once.Simplify().GetNode(), once.Simplify().Simplify().GetNode());
}

TEST(ProductRValueTest, EveryTextTargetJoinsWithStar)
{
    const SymScalar x = Var("x");
    // The factors go in as 2, x and are written in stored order, so the coefficient comes last.
    // The C text writes the integer as 2.0, which keeps the arithmetic in floating point.
    const SymScalar product = RawProduct({Int(2), x}).Simplify();
    EXPECT_EQ(Text(product), "(x*2)");
    EXPECT_EQ(Narrow(product->ToMapleText(15)), "(x*2)");
    EXPECT_EQ(Narrow(product->ToCText()), "(x*2.0)");
}

TEST(ProductRValueTest, ContentMathMLWritesAFractionForADenominator)
{
    const SymScalar x = Var("x"), y = Var("y");
    // The factor y^(-1) goes below the line as plain y. Without such a factor the product is
    // written with times.
    const SymScalar quotient = RawProduct({x, RawPower(y, Int(-1))}).Simplify();
    EXPECT_EQ(Narrow(quotient->ToContentMathML({})), "<apply><divide/><ci>x</ci><ci>y</ci></apply>");
    const SymScalar product = RawProduct({x, y}).Simplify();
    EXPECT_EQ(Narrow(product->ToContentMathML({})), "<apply><times/><ci>y</ci><ci>x</ci></apply>");
}

TEST(ProductRValueTest, ProductRuleAppendsEachDerivativeLast)
{
    const SymScalar x = Var("x"), y = Var("y"), z = Var("z");
    const SymScalar product = RawProduct({x, y, z}).Simplify();
    ASSERT_EQ(OperandTexts(product), (std::vector<std::string>{"z", "y", "x"}));
    // With the stored order z, y, x, each term leaves out one factor and appends its derivative at
    // the end. The zero terms remain visible because the result is not simplified.
    EXPECT_EQ(Text(Differentiate(product, x)), "((y*x*0)+(z*x*0)+(z*y*1))");
    // When no factor depends on x, the result is 0 itself and not a sum of zero products.
    EXPECT_TRUE(Differentiate(RawProduct({y, z}), x).IsZero());
    EXPECT_EQ(Text(Differentiate(RawProduct({x}), x)), "1");
}

TEST(ProductRValueTest, SplitNegativeSign)
{
    const SymScalar x = Var("x");
    SymScalar value;
    // The coefficient -1 vanishes with its sign, while -3 leaves 3 behind. A positive coefficient
    // has no sign to split off, and the call returns false.
    EXPECT_TRUE(RawProduct({x, Int(-1)}).Simplify()->SplitNegativeSign(value));
    EXPECT_EQ(Text(value), "x");
    EXPECT_TRUE(RawProduct({x, Int(-3)}).Simplify()->SplitNegativeSign(value));
    EXPECT_EQ(Text(value), "(x*3)");
    EXPECT_FALSE(RawProduct({x, Int(3)}).Simplify()->SplitNegativeSign(value));
    EXPECT_EQ(Text(value), "(x*3)");
}

TEST(ProductRValueTest, SignCodeCountsNegativeFactors)
{
    // The product is built once and shares the node of x, so each sign code set on x below shows
    // up the next time the product is asked.
    SymScalar x = Var("x");
    const SymScalar product = RawProduct({x, Int(-2)});
    EXPECT_EQ(product->GetSignCode(), SignCode::Unknown);
    // Negative means strictly so: x >= 0 may be 0, and so may -2 x.
    x->SetSignCode(SignCode::Positive);
    EXPECT_EQ(product->GetSignCode(), SignCode::Unknown);
    // -2 and -1 are both strictly negative and cancel, which leaves the sign of x >= 0.
    EXPECT_EQ(RawProduct({x, Int(-2), Int(-1)})->GetSignCode(), SignCode::Positive);
    // This code excludes zero, so -2x is now strictly negative and can be reported as such.
    x->SetSignCode(SignCode::BetweenZeroAndPi);
    EXPECT_EQ(product->GetSignCode(), SignCode::Negative);
    EXPECT_EQ(RawProduct({SymExp(Var("y")), Int(-2)})->GetSignCode(), SignCode::Negative);
}

TEST(ProductRValueTest, RationalMultiplesOfPi)
{
    struct Case {
        SymScalar k;
        bool ok;
        // The factor of pi is reduced modulo 2, a full turn, to a residue that is not negative:
        // 7/2 - 2 = 3/2, -1/2 + 2 = 3/2, and -4 becomes 0/1.
        int residue, denominator;
    } const cases[] = {
        {Rat(7, 2), true, 3, 2}, {Rat(-1, 2), true, 3, 2}, {Rat(3, 2), true, 3, 2},
        {Int(5), true, 1, 1},    {Int(-4), true, 0, 1},    {Var("x"), false, 0, 0},
    };
    for (const Case& c : cases) {
        std::int16_t residue = -1, denominator = -1;
        const SymScalar product = RawProduct({SymPi(), c.k}).Simplify();
        EXPECT_EQ(product->AsRationalMultipleOfPi(residue, denominator), c.ok) << Text(product);
        // The residue and denominator are compared only after success, so the zeros in the row for
        // x are placeholders.
        if (c.ok) {
            EXPECT_EQ(residue, c.residue) << Text(product);
            EXPECT_EQ(denominator, c.denominator) << Text(product);
        }
    }
}

TEST(ProductRValueTest, SplitsFactorsByWhatIsKnownOfTheirSign)
{
    SymScalar x = Var("x"), y = Var("y");
    y->SetSignCode(SignCode::Positive);
    const SymScalar product = RawProduct({Int(-6), x, y}).Simplify();
    const auto& node = static_cast<const ProductRValue&>(*product);
    SymScalar rest;
    int sign = 0;
    // The factors whose sign is known, -6 and y >= 0, are returned together with their joint sign
    // -1, and x goes to rest.
    EXPECT_TRUE(CanonicallyEqual(node.SplitFactorsBySign(rest, sign), RawProduct({Int(-6), y}).Simplify()));
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(Text(rest), "x");
    // This split takes out just the factors known not to be negative, so -6 stays in rest with x.
    EXPECT_EQ(Text(node.SplitKnownPositiveFactors(rest)), "y");
    EXPECT_TRUE(CanonicallyEqual(rest, RawProduct({Int(-6), x}).Simplify()));
}

TEST(ProductRValueTest, CommonFactorFactorByFactor)
{
    const SymScalar x = Var("x"), y = Var("y");
    SymScalar other = RawProduct({Int(4), y, x}).Simplify();
    SymScalar common;
    // 6x and 4xy share 2 and x. That leaves 3 on this side, and other is reduced in place to 2y.
    const SymScalar reduced = RawProduct({Int(6), x}).Simplify()->SplitCommonFactor(other, common, false);
    EXPECT_EQ(Text(reduced), "3");
    EXPECT_EQ(Text(other), "(y*2)");
    EXPECT_EQ(Text(common), "(x*2)");
}

TEST(ProductRValueTest, ExpandMultipliesOutEveryFactor)
{
    const SymScalar a = Var("a", 1.5), b = Var("b", -0.5), c = Var("c", 2.0);
    const SymScalar product = RawProduct({RawSum({a, b}), RawSum({a, c}), Int(3)});
    const SymScalar expanded = product->Expand();
    EXPECT_TRUE(expanded->IsExpanded());
    // 3(a + b)(a + c) gives 3a^2 + 3ac + 3ab + 3bc, four terms that cannot be collected further.
    // With the values above both forms come to 3 * 1 * 3.5 = 10.5.
    EXPECT_EQ(expanded->GetOperandCount(), 4);
    EXPECT_NEAR(expanded->GetNumericValue().value, product->GetNumericValue().value, 1e-12);
}

TEST(ProductRValueTest, NumeratorAndDenominator)
{
    const SymScalar x = Var("x"), y = Var("y");
    const SymScalar quotient = RawProduct({Int(2), x, RawPower(y, Int(-2))}).Simplify();
    SymScalar numerator, denominator;
    // y^(-2) moves to the denominator with its exponent turned positive, and the remaining factors
    // form the numerator in stored order.
    quotient->SplitNumeratorDenominator(numerator, denominator, false);
    EXPECT_EQ(Text(numerator), "(x*2)");
    EXPECT_EQ(Text(denominator), "(y)^(2)");
}
