// Polynomial division, gcds and bivariate polynomials, with randomized
// checks of the division identity and of the gcd.
#include "symbolic/algebra/BivariatePolynomial.h"
#include "symbolic/algebra/Polynomial.h"

#include <random>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/core/AlgebraCancel.h"

using namespace algebratest;

namespace {

// Divides polynomials in x and checks quotient, remainder flag and gcd, first on fixed cases and
// then through identities on seeded random operands. P simplifies an expression and collects it by
// powers of the fixture's x, so y ends up in the coefficients. Results mostly go back through
// ToExpression to be compared as expressions. The random tests multiply back or divide the
// operands by the gcd, so they need no expected polynomials. The last tests cover the two-variable
// form, where one index stands for a pair of powers.
struct PolynomialDivisionTest : ::testing::Test {
    SymScalar x = Var("x", 0.37);
    SymScalar y = Var("y", 1.9);

    Polynomial P(const SymScalar& e) const { return Polynomial::ConstructFromExpression(e.Simplify(), x); }
};

// A polynomial in x with small random integer coefficients and the given
// degree (its leading coefficient is not 0).
SymScalar RandomPolynomial(std::mt19937& random, const SymScalar& x, int degree, bool monic)
{
    std::uniform_int_distribution<int> coefficient(-4, 4);
    SymScalar sum = Int(0);
    for (int power = 0; power <= degree; ++power) {
        int c = coefficient(random);
        // The top coefficient replaces a drawn 0 by 3, otherwise the sum would have a lower degree
        // than asked for. A monic polynomial drops the drawn number but still draws it.
        if (power == degree)
            c = monic ? 1 : (c == 0 ? 3 : c);
        sum = Add(sum, Mul(Int(c), Pow(x, power)));
    }
    return sum.Simplify();
}

}  // namespace

TEST_F(PolynomialDivisionTest, LongDivisionTable)
{
    struct Case {
        SymScalar dividend;
        SymScalar divisor;
        SymScalar quotient;
        bool remainderLeft;
    };
    // In the second row x^2 + 1 = (x + 1)(x - 1) + 2, so the quotient matches the first row and
    // only the flag tells them apart. In the third the divisor has the higher degree: the quotient
    // is 0 and the whole dividend is left over.
    const Case cases[] = {
        {Sub(Pow(x, 2), Int(1)), Sub(x, Int(1)), Add(x, Int(1)), false},
        {Add(Pow(x, 2), Int(1)), Sub(x, Int(1)), Add(x, Int(1)), true},
        {Add(x, Int(1)), Add(Pow(x, 2), Int(1)), Int(0), true},
        // (x^3 y - y) / (x - 1) = x^2 y + x y + y
        {Sub(Mul(Pow(x, 3), y), y), Sub(x, Int(1)), Add(Add(Mul(Pow(x, 2), y), Mul(x, y)), y), false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so a Divide that didn't write it would fail
        // the check.
        bool remainderLeft = !c.remainderLeft;
        const Polynomial q = P(c.dividend).Divide(P(c.divisor), remainderLeft);
        EXPECT_TRUE(SameExpression(q.ToExpression(), c.quotient)) << Text(c.dividend) << " / " << Text(c.divisor);
        EXPECT_EQ(remainderLeft, c.remainderLeft) << Text(c.dividend) << " / " << Text(c.divisor);
    }
}

TEST_F(PolynomialDivisionTest, EmptyDividendLeavesNoRemainder)
{
    bool remainderLeft = true;
    // This dividend has no terms at all, unlike a polynomial built from the expression 0, which
    // holds one zero term.
    const Polynomial q = Polynomial::ConstructInVariable(x).Divide(P(Add(Pow(x, 2), Int(1))), remainderLeft);
    EXPECT_FALSE(remainderLeft);
    EXPECT_TRUE(q.List().IsEmpty());
}

TEST_F(PolynomialDivisionTest, DivisionStopsWhenTheLeadingTermDoesNotCancel)
{
    // y^2 x / ((y + 1) x + 1): the leading coefficients leave a remainder in
    // y, so t (y + 1) is not y^2 and the degree in x does not drop; the
    // division stops there with the flag instead of going on.
    bool remainderLeft = false;
    const Polynomial q = P(Mul(Pow(y, 2), x)).Divide(P(Add(Mul(Add(y, Int(1)), x), Int(1))), remainderLeft);
    EXPECT_TRUE(remainderLeft);
    // The one term was produced before the stop, so with the flag set the quotient is partial and
    // must not be taken as exact.
    EXPECT_EQ(q.List().GetCount(), 1);
}

TEST_F(PolynomialDivisionTest, DivisionByTheZeroPolynomialStops)
{
    bool remainderLeft = false;
    // The divisor has no leading term to divide by. The call has to come back with the flag set
    // instead of throwing or looping, and the quotient isn't looked at.
    P(Add(x, Int(1))).Divide(Polynomial::ConstructInVariable(x), remainderLeft);
    EXPECT_TRUE(remainderLeft);
}

TEST_F(PolynomialDivisionTest, QuotientCarriesTheContentRatio)
{
    // (x^2/2 - 1/2) / (x - 1): the list x + 1 with content factor 1/2.
    bool remainderLeft = true;
    const Polynomial q = P(Sub(Div(Pow(x, 2), Int(2)), Rat(1, 2))).Divide(P(Sub(x, Int(1))), remainderLeft);
    EXPECT_FALSE(remainderLeft);
    // The list is read without the content: 1/2 (x + 1)(x - 1) gives the dividend back, while code
    // that read the list alone would lose the 1/2.
    EXPECT_TRUE(SameExpression(q.List().CoefficientOf(1), Int(1)));
    EXPECT_TRUE(SameExpression(q.List().CoefficientOf(0), Int(1)));
    EXPECT_TRUE(SameExpression(q.GetContentFactor(), Rat(1, 2)));
}

TEST_F(PolynomialDivisionTest, PseudoDivisionBelowTheDivisorDegreeLeavesTheDividend)
{
    Polynomial remainder = Polynomial::ConstructInVariable(x);
    const Polynomial a = P(Add(x, Int(2)));
    // Degree 1 is below the divisor's degree 2, so no step is taken: the quotient has no terms and
    // x + 2 arrives whole in the remainder argument.
    const Polynomial q = a.PseudoDivide(P(Add(Pow(x, 2), Int(1))), remainder);
    EXPECT_TRUE(q.List().IsEmpty());
    EXPECT_TRUE(SameExpression(remainder.ToExpression(), Add(x, Int(2))));
}

TEST_F(PolynomialDivisionTest, GcdTable)
{
    struct Case {
        SymScalar a;
        SymScalar b;
        SymScalar gcd;
    };
    const Case cases[] = {
        {Sub(Pow(x, 2), Int(1)), Add(Add(Pow(x, 2), Mul(Int(2), x)), Int(1)), Add(x, Int(1))},
        {Add(Pow(x, 2), Int(1)), Sub(x, Int(1)), Int(1)},
        // 2 (x + 1) from the primitive gcd x + 1 and the common content 2.
        {Add(Mul(Int(2), x), Int(2)), Add(Mul(Int(4), x), Int(4)), Add(Mul(Int(2), x), Int(2))},
        // A gcd that comes out with a negative leading coefficient is negated.
        {Sub(Int(1), Pow(x, 2)), Sub(Int(1), x), Sub(x, Int(1))},
        // Symbolic coefficients: (x + y)(x - 1) and (x + y)(x + 2).
        {Mul(Add(x, y), Sub(x, Int(1))), Mul(Add(x, y), Add(x, Int(2))), Add(x, y)},
    };
    for (const Case& c : cases) {
        Polynomial a = P(c.a);
        const Polynomial g = a.Gcd(P(c.b));
        EXPECT_TRUE(SameExpression(g.ToExpression(), c.gcd)) << "gcd(" << Text(c.a) << ", " << Text(c.b) << ")";
    }
}

TEST_F(PolynomialDivisionTest, GcdOfContentsTwoAndFourIsTwo)
{
    Polynomial a = P(Add(Mul(Int(2), x), Int(2)));
    const Polynomial g = a.Gcd(P(Add(Mul(Int(4), x), Int(4))));
    // The content 2 shared by 2 and 4 must sit in the list, as 2x + 2 with factor 1. Comparing
    // ToExpression, as the table does, can't tell this from x + 1 with factor 2.
    ASSERT_EQ(g.List().GetCount(), 2);
    EXPECT_TRUE(SameExpression(g.List().CoefficientOf(1), Int(2)));
    EXPECT_TRUE(SameExpression(g.List().CoefficientOf(0), Int(2)));
    EXPECT_TRUE(g.GetContentFactor().IsOne());
}

TEST_F(PolynomialDivisionTest, CancellationStopsTheDivision)
{
    class AlwaysCancel : public AlgebraCancel {
    public:
        bool IsCancelled() override { return true; }
    };
    // Removes the hook however the test ends.
    struct HookGuard {
        // SetCurrent is static, so the hook would outlive this test and cancel later ones if the
        // destructor didn't clear it.
        HookGuard() { AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new AlwaysCancel)); }
        ~HookGuard() { AlgebraCancel::ClearCurrent(); }
    };
    const Polynomial a = P(Sub(Pow(x, 2), Int(1)));
    const Polynomial d = P(Sub(x, Int(1)));
    bool remainderLeft = false;
    // Installed only after a and d are built, so just the two calls under test run with the hook.
    const HookGuard guard;
    EXPECT_THROW(a.Divide(d, remainderLeft), AlgebraCancel::Exception);
    // Gcd is called on a non-const polynomial, here a copy, while Divide runs on the const a.
    Polynomial copy = a;
    EXPECT_THROW(copy.Gcd(d), AlgebraCancel::Exception);
}

TEST_F(PolynomialDivisionTest, RandomQuotientTimesDivisorPlusRemainderIsTheDividend)
{
    const unsigned seed = 20261217;
    std::printf("division seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> degree(0, 5);
    for (int round = 0; round < 25; ++round) {
        // Dividends have degree 1 to 6 and divisors 1 to 3 (a drawn 5 gives 5 % 3 + 1 = 3), so
        // some divisors exceed their dividend. A monic divisor keeps the quotient's coefficients
        // whole numbers.
        const SymScalar a = RandomPolynomial(random, x, degree(random) + 1, false);
        const SymScalar d = RandomPolynomial(random, x, degree(random) % 3 + 1, true);
        bool remainderLeft = false;
        const Polynomial q = P(a).Divide(P(d), remainderLeft);
        // r = a - q d must be of lower degree than d (0 when none was left).
        const Polynomial r = Polynomial::ConstructDifference(P(a), Polynomial::ConstructProduct(q, P(d)));
        // r is computed from q, so this sum checks that product, difference and conversion agree.
        // It is the degree bound on r that ties q to the right quotient.
        const SymScalar rebuilt = Add(Mul(q.ToExpression(), d), r.ToExpression());
        EXPECT_TRUE(SameExpanded(rebuilt, a)) << "seed " << seed << " round " << round;
        EXPECT_TRUE(r.List().IsEmpty() || r.Degree() < P(d).Degree()) << Text(a) << " / " << Text(d);
        EXPECT_EQ(remainderLeft, !r.List().IsEmpty()) << Text(a) << " / " << Text(d);
    }
}

TEST_F(PolynomialDivisionTest, RandomGcdDividesBothOperands)
{
    const unsigned seed = 7031;
    std::printf("gcd seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> degree(1, 3);
    for (int round = 0; round < 15; ++round) {
        const SymScalar common = RandomPolynomial(random, x, degree(random), false);
        const SymScalar a = Mul(common, RandomPolynomial(random, x, degree(random), false)).Simplify();
        const SymScalar b = Mul(common, RandomPolynomial(random, x, degree(random), false)).Simplify();
        Polynomial pa = P(a);
        const Polynomial g = pa.Gcd(P(b));
        // Must hold before the divisions below, because dividing by an empty polynomial sets the
        // remainder flag.
        ASSERT_FALSE(g.List().IsEmpty());
        // Not an equality: the two random cofactors may share a factor of their own, which raises
        // the gcd's degree above that of common.
        EXPECT_GE(g.Degree(), P(common).Degree()) << "gcd(" << Text(a) << ", " << Text(b) << ")";
        for (const SymScalar& operand : {a, b}) {
            bool remainderLeft = true;
            P(operand).Divide(g, remainderLeft);
            EXPECT_FALSE(remainderLeft) << Text(g.ToExpression()) << " does not divide " << Text(operand);
        }
    }
}

TEST_F(PolynomialDivisionTest, RandomBivariateGcdDividesBothOperands)
{
    const unsigned seed = 515;
    std::printf("bivariate gcd seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> small(-3, 3);
    // c0 + c1 x + c2 y + c3 x y with c1 != 0
    const auto randomLinear = [&] {
        // Replacing 0 by 2 keeps the coefficient of x, c1 + c3 y, from vanishing, so each factor
        // really contains x.
        const int c1 = small(random);
        return Add(Add(Add(Int(small(random)), Mul(Int(c1 == 0 ? 2 : c1), x)), Mul(Int(small(random)), y)),
                   Mul(Int(small(random)), Mul(x, y)))
            .Simplify();
    };
    for (int round = 0; round < 6; ++round) {
        const SymScalar common = randomLinear();
        SymScalar a = Mul(common, randomLinear());
        SymScalar b = Mul(common, Mul(randomLinear(), randomLinear()));
        // Multiplied out, the operands no longer show the shared factor as a factor, so the gcd
        // has to be computed.
        a = a.Expand();
        b = b.Expand();
        const SymScalar g = a.PolynomialGCD(b);
        for (const SymScalar& operand : {a, b}) {
            const SymScalar q = operand.PolynomialQuotient(g);
            EXPECT_TRUE(SameExpanded(Mul(q, g), operand)) << Text(g) << " does not divide " << Text(operand);
        }
        // The common factor divides the gcd.
        const SymScalar r = g.PolynomialQuotient(common);
        // The gcd may be larger than common or differ by a constant, so divisibility is tested
        // instead of equality.
        EXPECT_TRUE(SameExpanded(Mul(r, common), g)) << Text(common) << " does not divide " << Text(g);
    }
}

TEST(BivariatePolynomialTest, PairIndexRoundTrip)
{
    // Pairs are numbered by total degree d = i + j and then by j, as d (d + 1) / 2 + j: (3, 2) has
    // d = 5 and gives 15 + 2 = 17.
    const int pairs[][3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {2, 0, 3}, {1, 1, 4}, {0, 2, 5}, {3, 2, 17}};
    for (const auto& p : pairs) {
        EXPECT_EQ(BivariatePolynomial::PairIndex(p[0], p[1]), p[2]);
        int i = -1;
        int j = -1;
        BivariatePolynomial::UnpairIndex(p[2], i, j);
        EXPECT_EQ(i, p[0]);
        EXPECT_EQ(j, p[1]);
    }
    // 400 * 401 / 2 = 80200 is more than 16 bits can hold, and the answer is -1 instead of an
    // index.
    EXPECT_EQ(BivariatePolynomial::PairIndex(400, 0), -1);
}

TEST(BivariatePolynomialTest, TermsByPairIndex)
{
    const SymScalar x = Var("x", 0.5);
    const SymScalar y = Var("y", 2.5);
    // x y + y^2: (index 5, 1) and (index 4, 1)
    const SymScalar e = Add(Mul(x, y), Pow(y, 2)).Simplify();
    const BivariatePolynomial b = BivariatePolynomial::ConstructFromExpression(e, x, y);
    ASSERT_EQ(b.List().GetCount(), 2);
    // The terms stand by decreasing index. Both have total degree 2, and the power of y decides: 3
    // + 2 = 5 for y^2, 3 + 1 = 4 for x y. Passing y as the first variable would reverse them.
    EXPECT_EQ(b.List().GetTerms()[0].power, 5);
    EXPECT_EQ(b.List().GetTerms()[1].power, 4);
    EXPECT_TRUE(b.List().GetTerms()[0].coefficient.IsOne());
    EXPECT_TRUE(SameExpression(b.ToExpression(), e));
}
