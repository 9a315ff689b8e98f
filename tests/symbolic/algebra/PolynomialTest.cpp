// Polynomials and coefficient lists: construction, values, products,
// differences and roots.
#include "symbolic/algebra/Polynomial.h"

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/SymScalarList.h"

using namespace algebratest;

namespace {

// Builds polynomials and bare coefficient lists and reads back their powers, coefficients, content
// factors and roots. A polynomial is a list of terms by decreasing power times one content factor,
// so checks on List and checks on ToExpression look at different things. Copies share their list
// until MakeUnique separates them. The values given to x and y matter where two expressions are
// compared by value.
struct PolynomialTest : ::testing::Test {
    SymScalar x = Var("x", 0.7);
    SymScalar y = Var("y", -1.3);
};

}  // namespace

TEST_F(PolynomialTest, RationalCoefficientsMoveIntoTheContentFactor)
{
    // x^2/2 + x/3 = (1/6) (3 x^2 + 2 x)
    const SymScalar e = Add(Div(Pow(x, 2), Int(2)), Div(x, Int(3))).Simplify();
    const Polynomial p = Polynomial::ConstructFromExpression(e, x);
    ASSERT_EQ(p.List().GetCount(), 2);
    EXPECT_EQ(p.Degree(), 2);
    EXPECT_TRUE(SameExpression(p.List().CoefficientOf(2), Int(3)));
    EXPECT_TRUE(SameExpression(p.List().CoefficientOf(1), Int(2)));
    EXPECT_TRUE(SameExpression(p.GetContentFactor(), Rat(1, 6)));
    // GetCoefficient includes the content factor, 3 * 1/6 = 1/2, whereas CoefficientOf on the list
    // reads the bare 3.
    EXPECT_TRUE(SameExpression(p.GetCoefficient(2), Rat(1, 2)));
    EXPECT_TRUE(SameExpression(p.ToExpression(), e));
}

TEST_F(PolynomialTest, SymbolicCoefficientsCollectByPower)
{
    // y x^2 + 3 x^2 + x y^2 + 5  ->  (y + 3) x^2 + y^2 x + 5
    const SymScalar e = Add(Add(Add(Mul(y, Pow(x, 2)), Mul(Int(3), Pow(x, 2))), Mul(x, Pow(y, 2))), Int(5));
    const Polynomial p = Polynomial::ConstructFromExpression(e.Simplify(), x);
    EXPECT_EQ(p.Degree(), 2);
    EXPECT_TRUE(SameExpression(p.List().CoefficientOf(2), Add(y, Int(3))));
    EXPECT_TRUE(SameExpression(p.List().CoefficientOf(1), Pow(y, 2)));
    EXPECT_TRUE(SameExpression(p.List().CoefficientOf(0), Int(5)));
    // The collected form is grouped differently from e, so values are compared: at x = 0.7, y =
    // -1.3 both give 0.833 + 1.183 + 5 = 7.016.
    EXPECT_TRUE(SameValue(p.ToExpression(), e));
}

TEST_F(PolynomialTest, ZeroGivesOneZeroTermAndNoRoots)
{
    const Polynomial p = Polynomial::ConstructFromExpression(Int(0), x);
    // Zero isn't an empty list here, so a test for the zero polynomial must look at the
    // coefficient as well as at IsEmpty.
    ASSERT_EQ(p.List().GetCount(), 1);
    EXPECT_EQ(p.List().GetTerms().front().power, 0);
    EXPECT_TRUE(p.List().GetTerms().front().coefficient.IsZero());
    SymScalarList roots;
    EXPECT_FALSE(p.Roots(roots));
    EXPECT_EQ(roots.GetCount(), 0);
}

TEST(CoefficientListTest, AddTermKeepsPowersDecreasingAndMerges)
{
    CoefficientList list;
    list.AddTerm(Int(1), 2);
    list.AddTerm(Int(5), 7);
    list.AddTerm(Int(3), 0);
    // Power 2 is already present, so the coefficients add up to 1 + 4 = 5 and the count stays at
    // 3.
    list.AddTerm(Int(4), 2);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetTerms()[0].power, 7);
    EXPECT_EQ(list.GetTerms()[1].power, 2);
    EXPECT_EQ(list.GetTerms()[2].power, 0);
    EXPECT_TRUE(SameExpression(list.CoefficientOf(2), Int(5)));
    EXPECT_TRUE(list.CoefficientOf(1).IsZero());
    // gcd(7, 2, 0) = 1: a constant term doesn't affect the result.
    EXPECT_EQ(list.PowerGcd(), 1);
}

TEST(CoefficientListTest, EmptyListReadsAsZero)
{
    CoefficientList list;
    EXPECT_TRUE(list.LeadingCoefficient().IsZero());
    EXPECT_TRUE(list.CoefficientOf(3).IsZero());
    // An empty list and a constant both report degree 0, so only IsEmpty tells them apart. The
    // power gcd of 0 must not be used as a divisor.
    EXPECT_EQ(list.Degree(), 0);
    EXPECT_EQ(list.PowerGcd(), 0);
}

TEST(CoefficientListTest, NormaliseRemovesCancelledTerms)
{
    CoefficientList list;
    list.AddTerm(Int(2), 3);
    list.AddTerm(Int(-2), 3);
    list.AddTerm(Int(1), 1);
    list.AddTerm(Int(-1), 1);
    // Both pairs add up to 0. The list is inspected only after this call, which may leave no zero
    // term behind, or Degree would still report 3.
    list.Normalise();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Degree(), 0);
}

TEST(CoefficientListTest, PowerGcdOfEvenPowers)
{
    CoefficientList list;
    list.AddTerm(Int(1), 6);
    list.AddTerm(Int(1), 4);
    list.AddTerm(Int(1), 0);
    // With gcd 2 the list can be read in y = x^2, as y^3 + y^2 + 1.
    EXPECT_EQ(list.PowerGcd(), 2);
}

TEST(CoefficientListTest, ShiftBeyondSixteenBitsThrows)
{
    CoefficientList list;
    list.AddTerm(Int(1), 65000);
    // 65000 + 1000 = 66000 exceeds 65535. In 16 bits it would wrap to 464 and silently change the
    // polynomial, hence the exception.
    EXPECT_THROW(list.ShiftPowers(1000), AlgebraException);
}

TEST_F(PolynomialTest, CopiesShareUntilMadeUnique)
{
    const Polynomial p = Polynomial::ConstructFromExpression(Add(Pow(x, 2), Int(1)).Simplify(), x);
    Polynomial copy = p;
    EXPECT_TRUE(copy.SharesListWith(p));
    // Has to come before any change: while the list is shared, multiplying the copy's coefficients
    // would change p too.
    copy.MakeUnique();
    copy.MultiplyCoefficients(Int(3));
    copy.List().Normalise();
    EXPECT_TRUE(SameExpression(p.List().CoefficientOf(2), Int(1)));
    EXPECT_TRUE(SameExpression(copy.List().CoefficientOf(2), Int(3)));

    Polynomial holder = p;
    holder.Assign(p);  // already sharing: nothing changes
    EXPECT_TRUE(holder.SharesListWith(p));
}

TEST_F(PolynomialTest, ProductAndDifference)
{
    const Polynomial a = Polynomial::ConstructFromExpression(Add(x, Int(1)), x);
    const Polynomial b = Polynomial::ConstructFromExpression(Sub(x, Int(1)), x);
    const Polynomial product = Polynomial::ConstructProduct(a, b);
    EXPECT_TRUE(SameExpression(product.ToExpression(), Sub(Pow(x, 2), Int(1))));

    const Polynomial half = Polynomial::ConstructFromExpression(Div(Pow(x, 2), Int(2)), x);
    const Polynomial third = Polynomial::ConstructFromExpression(Div(x, Int(3)), x);
    // The fractions 1/2 and 1/3 belong to the content factors, so subtracting the bare lists would
    // give x^2 - x. The contents must be brought together first.
    const Polynomial difference = Polynomial::ConstructDifference(half, third);
    EXPECT_TRUE(SameExpression(difference.ToExpression(), Sub(Div(Pow(x, 2), Int(2)), Div(x, Int(3)))));
    // The operands keep their lists.
    EXPECT_TRUE(SameExpression(half.ToExpression(), Div(Pow(x, 2), Int(2))));
}

TEST_F(PolynomialTest, RootsOfDegreesOneAndTwo)
{
    SymScalarList linear;
    ASSERT_TRUE(Polynomial::ConstructFromExpression(Add(Mul(Int(2), x), Int(3)), x).Roots(linear));
    ASSERT_EQ(linear.GetCount(), 1);
    EXPECT_TRUE(SameExpression(*linear.FrontItem(), Rat(-3, 2)));

    // x^2 - 5x + 6 = (x - 2)(x - 3)
    SymScalarList quadratic;
    ASSERT_TRUE(Polynomial::ConstructFromExpression(Add(Sub(Pow(x, 2), Mul(Int(5), x)), Int(6)), x).Roots(quadratic));
    ASSERT_EQ(quadratic.GetCount(), 2);
    // The root with the positive square root comes first: (5 + 1)/2 = 3, then (5 - 1)/2 = 2.
    EXPECT_TRUE(SameExpression(*quadratic.FrontItem(), Int(3)));
    EXPECT_TRUE(SameExpression(*quadratic.BackItem(), Int(2)));

    SymScalarList cubic;
    // Degree 3 is refused with the list left empty, even though x^3 + x = x (x^2 + 1) would
    // factor.
    EXPECT_FALSE(Polynomial::ConstructFromExpression(Add(Pow(x, 3), x), x).Roots(cubic));
    EXPECT_EQ(cubic.GetCount(), 0);
}

TEST_F(PolynomialTest, NegativeDiscriminantStillGivesTwoRoots)
{
    SymScalarList roots;
    ASSERT_TRUE(Polynomial::ConstructFromExpression(Add(Pow(x, 2), Int(1)), x).Roots(roots));
    // The discriminant is -4 and Roots still succeeds, so a caller that wants real roots only has
    // to check for them itself.
    EXPECT_EQ(roots.GetCount(), 2);
}

TEST_F(PolynomialTest, RootsReducingPowers)
{
    // x^3: y = x^3 has the root 0, so 0^(1/3).
    SymScalarList cube;
    ASSERT_TRUE(Polynomial::ConstructFromExpression(Pow(x, 3), x).RootsReducingPowers(cube));
    ASSERT_EQ(cube.GetCount(), 1);
    EXPECT_TRUE(SameExpression(*cube.FrontItem(), SymPower(Int(0), Rat(1, 3))));

    // x^4 - 5x^2 + 4: y^2 - 5y + 4 has roots 4 and 1, so +-2 and +-1.
    SymScalarList quartic;
    const SymScalar e = Add(Sub(Pow(x, 4), Mul(Int(5), Pow(x, 2))), Int(4));
    ASSERT_TRUE(Polynomial::ConstructFromExpression(e, x).RootsReducingPowers(quartic));
    ASSERT_EQ(quartic.GetCount(), 4);
    // An even power gcd gives two roots in x for each root in y, positive one first: (5 + 3)/2 = 4
    // gives 2 and -2, then (5 - 3)/2 = 1 gives 1 and -1.
    const int expected[] = {2, -2, 1, -1};
    int i = 0;
    for (const SymScalar* root : quartic)
        EXPECT_TRUE(SameExpression(*root, Int(expected[i++])));
}

TEST_F(PolynomialTest, PowerShifts)
{
    const Polynomial p = Polynomial::ConstructFromExpression(Add(Pow(x, 5), Pow(x, 2)), x);
    // The lowest power, 2, is taken off every term: x^5 becomes x^3 and x^2 becomes 1.
    EXPECT_TRUE(SameExpression(p.WithoutLowestPower().ToExpression(), Add(Pow(x, 3), Int(1))));
    EXPECT_TRUE(SameExpression(p.ShiftedBy(1).ToExpression(), Add(Pow(x, 6), Pow(x, 3))));
    // Both shifts return new polynomials, so p must still read as before.
    EXPECT_TRUE(SameExpression(p.ToExpression(), Add(Pow(x, 5), Pow(x, 2))));
}
