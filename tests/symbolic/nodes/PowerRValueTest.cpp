/*
 * Checks power nodes from simplification and sign knowledge through text output to
 * differentiation, expansion and splitting. Most tests build an unsimplified power with RawPower,
 * run one operation and compare the result canonically, as text or by node identity. Many cases
 * mark the border where a familiar rule for powers would change the domain or the sign of the
 * expression, so that the power has to stay as it is. Very large exponents are likewise kept apart
 * from those that are worked out.
 */
#include "symbolic/nodes/PowerRValue.h"

#include <cmath>

#include <gtest/gtest.h>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

// One row of a simplification table. The name appears in the failure message, since the loop over
// the rows shares a single assertion.
struct PowerCase {
    const char* name;
    SymScalar input;
    SymScalar expected;  // compared canonically
};

}  // namespace

TEST(PowerRValueTest, ZeroAndOneAndNumbers)
{
    const SymScalar x = Var("x");
    // 0^0 counts as 1, while 0 to a positive power is 0. Numeric bases are worked out exactly:
    // 2^(-2) becomes the rational 1/4 and not 0.25.
    const PowerCase cases[] = {
        {"0^3", RawPower(Int(0), Int(3)), Int(0)},
        {"0^0", RawPower(Int(0), Int(0)), Int(1)},
        {"1^x", RawPower(Int(1), x), Int(1)},
        {"x^0", RawPower(x, Int(0)), Int(1)},
        {"x^1", RawPower(x, Int(1)), x},
        {"2^(-2)", RawPower(Int(2), Int(-2)), Rat(1, 4)},
        {"(2/3)^2", RawPower(Rat(2, 3), Int(2)), Rat(4, 9)},
    };
    for (const PowerCase& c : cases)
        EXPECT_TRUE(CanonicallyEqual(c.input.Simplify(), c.expected)) << c.name;
}

TEST(PowerRValueTest, ZeroToANegativePowerIsPlusInfinityOnEveryRoute)
{
    // Simplification, the node's own numeric value and the value cached by SymPower are separate
    // computations, so each is checked to give plus infinity for 0^(-2).
    const SymScalar simplified = RawPower(Int(0), Int(-2)).Simplify();
    ASSERT_EQ(simplified.GetTypeId(), NodeType::InfiniteNumber);
    EXPECT_TRUE(static_cast<const RVInfiniteNumber&>(*simplified).IsPlus());
    // The node's numeric value, the builder's cached value.
    EXPECT_EQ(RawPower(Int(0), Int(-2))->GetNumericValue().kind, SCReal::PlusInfinity);
    EXPECT_EQ(SymPower(Int(0), Int(-2)).GetValue().kind, SCReal::PlusInfinity);
    EXPECT_EQ(RawPower(Int(0), Int(0))->GetNumericValue().value, 1.0);
}

TEST(PowerRValueTest, IndeterminateOperandGivesIndeterminate)
{
    const SymScalar x = Var("x");
    // An indeterminate operand takes precedence over the shortcuts u^0 = 1 and 1^u = 1, which
    // would otherwise hide it behind a plain 1.
    EXPECT_EQ(RawPower(Indeterminate(), Int(0)).Simplify().GetTypeId(), NodeType::Indeterminate);
    EXPECT_EQ(RawPower(Int(1), Indeterminate()).Simplify().GetTypeId(), NodeType::Indeterminate);
    EXPECT_EQ(RawPower(x, Indeterminate()).Simplify().GetTypeId(), NodeType::Indeterminate);
}

TEST(PowerRValueTest, LargeExponentStaysUnevaluated)
{
    // 2^70000 would be an integer of more than 21000 decimal digits, so the power is kept
    // symbolic.
    const SymScalar big = RawPower(Int(2), Int(70000)).Simplify();
    ASSERT_EQ(big.GetTypeId(), NodeType::Power);
    EXPECT_EQ(Text(big), "(2)^(70000)");
}

TEST(PowerRValueTest, PowersOfPowersAndProducts)
{
    SymScalar x = Var("x");
    const SymScalar y = Var("y");
    // Exponents multiply when the merged power is defined where the nested one is: (x^(-1))^(1/2)
    // and x^(-1/2) both need x > 0. An integer exponent is spread over the factors of a product,
    // so (2x)^3 gives 8 and x^3. For a root this needs a factor of known sign, such as exp(y), and
    // the root of x^2 then becomes |x|.
    const PowerCase cases[] = {
        {"(x^2)^3", RawPower(RawPower(x, Int(2)), Int(3)), RawPower(x, Int(6))},
        // x^(1/2) has no value where x < 0, x has: x only when x is known not negative
        {"(x^(1/2))^2", RawPower(RawPower(x, Rat(1, 2)), Int(2)), RawPower(RawPower(x, Rat(1, 2)), Int(2))},
        {"(x^(-1))^(1/2)", RawPower(RawPower(x, Int(-1)), Rat(1, 2)), RawPower(x, Rat(-1, 2))},
        {"(2x)^3", RawPower(RawProduct({Int(2), x}), Int(3)), RawProduct({RawPower(x, Int(3)), Int(8)})},
        {"(2xy)^3", RawPower(RawProduct({Int(2), x, y}), Int(3)),
         RawProduct({RawPower(y, Int(3)), RawPower(x, Int(3)), Int(8)})},
        // y may be negative where x is 0: |x| y^(1/2) would be undefined there
        {"(x^2 y)^(1/2)", RawPower(RawProduct({RawPower(x, Int(2)), y}), Rat(1, 2)),
         RawPower(RawProduct({y, RawPower(x, Int(2))}), Rat(1, 2))},
        {"(x^2 exp(y))^(1/2)", RawPower(RawProduct({RawPower(x, Int(2)), SymExp(y)}), Rat(1, 2)),
         RawProduct({SymAbs(x), RawPower(SymExp(y), Rat(1, 2))}).Simplify()},
    };
    for (const PowerCase& c : cases)
        EXPECT_TRUE(CanonicallyEqual(c.input.Simplify(), c.expected)) << c.name;
}

TEST(PowerRValueTest, RootsOfSquaresAndAbsoluteValues)
{
    const SymScalar x = Var("x");
    // The root of x^2 is |x| and not x, since x may be negative: for x = -3 the root of 9 is 3.
    const SymScalar root = RawPower(RawPower(x, Int(2)), Rat(1, 2)).Simplify();
    ASSERT_EQ(root.GetTypeId(), NodeType::Fabs);
    EXPECT_EQ(root->GetFirstOperand().GetNode(), x.GetNode());
    // An even exponent makes the absolute value redundant. An odd one does not, because |x|^3 and
    // x^3 differ in sign for negative x.
    EXPECT_TRUE(CanonicallyEqual(RawPower(SymAbs(x), Int(2)).Simplify(), RawPower(x, Int(2))));
    EXPECT_EQ(RawPower(SymAbs(x), Int(3)).Simplify().GetTypeId(), NodeType::Power);
}

TEST(PowerRValueTest, PowersThatStayUnchanged)
{
    const SymScalar x = Var("x");
    // None of these may be rewritten: a root of a root, a root of -2x, where splitting off
    // (-2)^(1/2) would leave a factor without a real value, and a power with a symbolic exponent.
    const SymScalar cases[] = {
        RawPower(RawPower(x, Rat(1, 3)), Rat(1, 2)),
        RawPower(RawProduct({Int(-2), x}), Rat(1, 2)),
        RawPower(x, Var("n")),
    };
    for (const SymScalar& c : cases) {
        // Node identity is the stricter check here: simplification that finds nothing to do must
        // return the node itself and not an equal copy.
        const SymScalar simplified = c->SimplifyExact();
        EXPECT_EQ(simplified.GetNode(), c.GetNode()) << Text(c);
    }
}

TEST(PowerRValueTest, SignCode)
{
    SymScalar x = Var("x");
    // Positive does not exclude zero, since x^2 is 0 at x = 0. Nothing is known of x yet, so the
    // even exponent and the square root decide alone, while the cube root stays unknown.
    EXPECT_EQ(RawPower(x, Int(2))->GetSignCode(), SignCode::Positive);
    EXPECT_EQ(RawPower(x, Rat(1, 2))->GetSignCode(), SignCode::Positive);
    EXPECT_EQ(RawPower(x, Rat(1, 3))->GetSignCode(), SignCode::Unknown);
    // The sign is set on the node that the powers built below share. With x negative, the odd
    // exponent 3 keeps the sign and the even exponent -2 removes it.
    x->SetSignCode(SignCode::Negative);
    EXPECT_EQ(RawPower(x, Int(3))->GetSignCode(), SignCode::Negative);
    EXPECT_EQ(RawPower(x, Int(-2))->GetSignCode(), SignCode::Positive);
}

TEST(PowerRValueTest, Texts)
{
    const SymScalar x = Var("x");
    const SymScalar square = RawPower(x, Int(2));
    EXPECT_EQ(Text(square), "(x)^(2)");
    EXPECT_EQ(Narrow(square->ToCText()), "pow(x,2.0)");
    EXPECT_EQ(Narrow(square->ToCSharpText()), "Math.Pow(x,2.0)");
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // text starts with this prefix.
    EXPECT_EQ(Narrow(square->ToJavaText(0)).rfind("Math.pow(x,", 0), 0u);
    EXPECT_EQ(Narrow(square->ToJavaText(1)).rfind("safePow(", 0), 0u);
    EXPECT_EQ(Narrow(square->ToMathematicaText(15)), "(x)^(2)");
}

TEST(PowerRValueTest, ContentMathMLOfReciprocalsAndRoots)
{
    const SymScalar x = Var("x");
    // Negative exponents are written as a fraction with numerator 1: x^(-1) as 1 over x, x^(-2) as
    // 1 over x^2. The exponent 1/2 becomes a root element without a degree, which MathML reads as
    // the square root.
    EXPECT_EQ(Narrow(RawPower(x, Int(-1))->ToContentMathML({})),
              "<apply><divide/><cn type = 'integer'>1</cn><ci>x</ci></apply>");
    EXPECT_EQ(Narrow(RawPower(x, Rat(1, 2))->ToContentMathML({})), "<apply><root/><ci>x</ci></apply>");
    EXPECT_EQ(Narrow(RawPower(x, Int(2))->ToContentMathML({})),
              "<apply><power/><ci>x</ci><cn type = 'integer'>2</cn></apply>");
    EXPECT_EQ(Narrow(RawPower(x, Int(-2))->ToContentMathML({})),
              "<apply><divide/><cn type = 'integer'>1</cn><apply><power/><ci>x</ci><cn type = "
              "'integer'>2</cn></apply></apply>");
}

TEST(PowerRValueTest, PowerRuleValues)
{
    // The cases cover x in the base, in the exponent, in both and in neither. For x^x the expected
    // value is x^x (ln x + 1), and a^2 does not depend on x, so its derivative is 0.
    const SymScalar x = Var("x", 1.7), a = Var("a", 0.3);
    struct Case {
        SymScalar power;
        double expected;
    } const cases[] = {
        {RawPower(x, Int(3)), 3 * 1.7 * 1.7},
        {RawPower(Int(2), x), std::pow(2.0, 1.7) * std::log(2.0)},
        {RawPower(x, x), std::pow(1.7, 1.7) * (std::log(1.7) + 1)},
        {RawPower(a, Int(2)), 0.0},
    };
    for (const Case& c : cases) {
        SymScalar derivative = Differentiate(c.power, x);
        // The derivative's numeric value is recomputed from the values of x and a before it is
        // read.
        derivative.ReevaluateNumeric();
        EXPECT_NEAR(derivative.GetValue().value, c.expected, 1e-9) << Text(c.power);
    }
}

TEST(PowerRValueTest, ExpandPowersOfSumsAndProducts)
{
    const SymScalar a = Var("a"), b = Var("b");
    const SymScalar square = RawPower(RawSum({a, b}), Int(2))->Expand();
    const SymScalar expected =
        RawSum({RawPower(a, Int(2)), RawProduct({Int(2), a, b}), RawPower(b, Int(2))}).Simplify();
    EXPECT_TRUE(CanonicallyEqual(square, expected));
    const SymScalar huge = RawPower(RawSum({a, b}), Int(70000));
    // Exponents fall into three ranges: 2 is multiplied out, 70000 returns the same node
    // untouched, and 30000 is attempted but ends in an AlgebraException. Callers of Expand must be
    // ready for the exception.
    EXPECT_EQ(huge->Expand().GetNode(), huge.GetNode());
    EXPECT_THROW(RawPower(RawSum({a, b}), Int(30000))->Expand(), AlgebraException);
    EXPECT_EQ(Text(RawPower(RawProduct({a, b}), Int(2))->Expand().Simplify()), "((b)^(2)*(a)^(2))");
}

TEST(PowerRValueTest, CommonFactorCopyByCopy)
{
    const SymScalar x = Var("x"), y = Var("y");
    SymScalar other = RawProduct({x, y}).Simplify();
    SymScalar common;
    // SplitCommonFactor returns what is left of its own node and changes other in place. From x^3
    // and x*y one copy of x is taken out, which leaves x^2 here and y there.
    const SymScalar reduced = RawPower(x, Int(3))->SplitCommonFactor(other, common, false);
    EXPECT_EQ(Text(reduced), "(x)^(2)");
    EXPECT_EQ(Text(other), "y");
    EXPECT_EQ(Text(common), "x");
    // Equal exponents: (4x)^(1/2) against (6y)^(1/2) share 2^(1/2).
    SymScalar root = RawPower(RawProduct({Int(6), y}).Simplify(), Rat(1, 2));
    const SymScalar left = RawPower(RawProduct({Int(4), x}).Simplify(), Rat(1, 2));
    // The bases 4x and 6y share the factor 2. Under the equal exponent 1/2 it comes out as 2^(1/2)
    // and leaves roots of 2x and 3y.
    const SymScalar rest = left->SplitCommonFactor(root, common, false);
    EXPECT_TRUE(CanonicallyEqual(common.Simplify(), RawPower(Int(2), Rat(1, 2)).Simplify()));
    // The rest times the common factor must give back the original value, whatever form the rest
    // takes.
    EXPECT_NEAR(rest->GetNumericValue().value * common->GetNumericValue().value,
                left->GetNumericValue().value, 1e-12);
}

TEST(PowerRValueTest, NumeratorAndDenominatorOfNegativePowers)
{
    const SymScalar x = Var("x"), y = Var("y");
    SymScalar numerator, denominator;
    // A negative exponent moves the base below the line, and the numerator is then an explicit 1.
    RawPower(x, Int(-1))->SplitNumeratorDenominator(numerator, denominator, false);
    EXPECT_EQ(Text(numerator), "1");
    EXPECT_EQ(Text(denominator), "x");
    const SymScalar fraction = RawProduct({x, RawPower(y, Int(-1))}).Simplify();
    // Both output handles are reused and replaced. (x/y)^(-2) turns the fraction over, which gives
    // y^2 over x^2.
    RawPower(fraction, Int(-2))->SplitNumeratorDenominator(numerator, denominator, false);
    EXPECT_EQ(Text(numerator), "(y)^(2)");
    EXPECT_EQ(Text(denominator), "(x)^(2)");
}
