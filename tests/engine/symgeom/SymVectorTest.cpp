// Vectors and points: construction and copies, geometric questions, signed
// angles, the free arithmetic and the three-dimensional operations.
#include "engine/symgeom/SymVector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

SymScalar Var(const char16_t* name, double value)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// Takes radius first, then angle. The representation is handed over in a unique_ptr, so the vector
// becomes its only owner.
SymVector Polar(const SymScalar& r, const SymScalar& theta)
{
    return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(r, theta));
}

}  // namespace

TEST(SymVectorTest, ConstructorsChooseTheRepresentation)
{
    // 0.36 + 0.64 = 1, so the pair really has length one and fits the Unit representation
    // requested below.
    const SymScalar x = Var(u"x", 0.6);
    const SymScalar y = Var(u"y", 0.8);
    EXPECT_EQ(SymVector::ConstructXY(x, y, false).GetRepresentation().GetKind(), SymVectorRepresentation::Cartesian);
    EXPECT_EQ(SymVector::ConstructXY(x, y, true).GetRepresentation().GetKind(), SymVectorRepresentation::Unit);
    EXPECT_EQ(Polar(x, y).GetRepresentation().GetKind(), SymVectorRepresentation::Polar);
    EXPECT_EQ(SymVector().GetX().ToLinearText(), u"0");
    const SymPoint p = SymPoint::ConstructFromVector(Polar(x, y));
    EXPECT_EQ(p.GetKind(), SymExpressionKind::Point);
    // Making a point from a vector keeps the polar form instead of rewriting it as x and y.
    EXPECT_EQ(p.GetRepresentation().GetKind(), SymVectorRepresentation::Polar);
    EXPECT_EQ(SymPoint::ConstructXY(x, y).GetRepresentation().GetKind(), SymVectorRepresentation::Cartesian);
}

TEST(SymVectorTest, CopiesCloneTheRepresentationAndShareTheNodes)
{
    const SymScalar x = Var(u"x", 1);
    const SymScalar y = Var(u"y", 2);
    const SymVector source(x, y, true);
    SymVector copy = SymVector::ConstructCopy(source);
    // Each vector owns its representation, so the addresses must differ, while the
    // immutable-looking scalars inside are compared by node address below and must be the same
    // ones.
    EXPECT_NE(&copy.GetRepresentation(), &source.GetRepresentation());
    EXPECT_EQ(copy.GetRepresentation().GetKind(), SymVectorRepresentation::Unit);
    EXPECT_EQ(copy.GetX().GetNode(), x.GetNode());
    // Setting new components replaces the Unit representation by a Cartesian one; (5, 6) does not
    // have length one, so the old kind would no longer be true.
    copy.SetXY(Int(5), Int(6));
    EXPECT_EQ(source.GetX().GetNode(), x.GetNode()) << "changing the copy leaves the source";
    EXPECT_EQ(copy.GetRepresentation().GetKind(), SymVectorRepresentation::Cartesian);

    SymVector self = source;
    const SymVector& alias = self;
    // Source and target are one object. An Assign that dropped the old representation before
    // cloning the source would lose the value here.
    self.Assign(alias);
    EXPECT_EQ(self.GetY().GetNode(), y.GetNode()) << "self-assignment keeps the value";
}

TEST(SymVectorTest, ComponentsOutsideZeroAndOneAreTheIntegerZero)
{
    const SymVector v(Var(u"x", 1), Var(u"y", 2));
    EXPECT_EQ(v.GetComponent(0).ToLinearText(), u"x");
    EXPECT_EQ(v.GetComponent(1).ToLinearText(), u"y");
    // The index just past the end, a negative one and a distant one: each gives zero instead of an
    // error.
    for (const int index : {2, -1, 99})
        EXPECT_EQ(v.GetComponent(index).ToLinearText(), u"0") << "index " << index;
}

// Ties keep abs(x); abs(y) wins only when its cached value is greater.
TEST(SymVectorTest, MaxAbsComponentComparesTheCachedValues)
{
    struct Case {
        double x, y;
        const char16_t* expected;
    };
    // The signs are mixed so that comparing the raw values would be noticed. For (1, -4) the raw 1
    // is greater than -4, but 4 is greater than 1, so abs(b) is expected.
    const Case cases[] = {{3, -3, u"abs(a)"}, {1, -4, u"abs(b)"}, {-5, 2, u"abs(a)"}, {0, 0, u"abs(a)"}};
    for (const Case& c : cases) {
        const SymVector v(Var(u"a", c.x), Var(u"b", c.y));
        EXPECT_EQ(v.GetMaxAbsComponent().ToLinearText(), c.expected) << c.x << ", " << c.y;
    }
}

// From angle 3 to angle 1: polar vectors give 1 - 3 + 2pi, Cartesian ones
// the two-argument arctangent, -2.
TEST(SymVectorTest, SignedAngleWorkedValues)
{
    const SymVector u = Polar(Int(1), Int(3));
    const SymVector v = Polar(Int(1), Int(1));
    EXPECT_NEAR(SymVector::SignedAngle(u, v).GetValue().value, 1 - 3 + 2 * kPi, 1e-12);
    EXPECT_NEAR(SymVector::SignedAngle(u, v).GetValue().value, 4.283, 5e-4);
    // The same directions as u and v, but stored as x and y. The angles 3 and 1 are no longer
    // known, and the arctangent gives the short way round, 1 - 3 = -2.
    const SymVector uc(SymScalar::ConstructReal(std::cos(3.0)), SymScalar::ConstructReal(std::sin(3.0)));
    const SymVector vc(SymScalar::ConstructReal(std::cos(1.0)), SymScalar::ConstructReal(std::sin(1.0)));
    EXPECT_NEAR(SymVector::SignedAngle(uc, vc).GetValue().value, -2.0, 1e-12);
    // One polar operand is not enough for the polar rule.
    EXPECT_NEAR(SymVector::SignedAngle(u, vc).GetValue().value, -2.0, 1e-12);

    // The polar result lies in [0, 2pi]: a difference above 2pi comes down.
    struct Case {
        double from, to, expected;
    };
    // The difference 3 - 1 = 2 needs no correction. 8 - 0.5 = 7.5 exceeds a full turn and comes
    // down to about 1.217. 0.25 - 7 = -6.75 is negative and gets one turn added, which gives about
    // -0.467.
    const Case cases[] = {{1, 3, 2}, {0.5, 8, 7.5 - 2 * kPi}, {7, 0.25, 0.25 - 7 + 2 * kPi}};
    for (const Case& c : cases) {
        // The radii 2 and 3 differ on purpose of the check: they must have no influence on the
        // angle.
        const SymScalar angle = SymVector::SignedAngle(Polar(Int(2), Var(u"s", c.from)), Polar(Int(3), Var(u"t", c.to)));
        EXPECT_NEAR(angle.GetValue().value, c.expected, 1e-12) << c.from << " to " << c.to;
    }
}

TEST(SymVectorTest, PositiveAngleAddsTwoPiToANegativeAngle)
{
    // The arctangent of (1, -1) is -pi/4, and adding 2pi gives 1.75pi. The second vector lies at
    // 0.75pi, which is positive already and stays as it is.
    const SymVector down(Int(1), Int(-1));
    EXPECT_NEAR(SymVector::GetPositiveAngle(down).GetValue().value, 1.75 * kPi, 1e-12);
    const SymVector up(Int(-1), Int(1));
    EXPECT_NEAR(SymVector::GetPositiveAngle(up).GetValue().value, 0.75 * kPi, 1e-12);
}

// Two polar vectors at one angle: |a| |b| cos(0), no sines from the
// Cartesian expansion.
TEST(SymVectorTest, DotAndCrossOfPolarVectorsUseTheAngleDifference)
{
    const SymScalar t = Var(u"t", 0.4);
    const SymVector a = Polar(Var(u"r", 2), t);
    const SymVector b = Polar(Var(u"s", 3), t);
    const SymScalar dot = SymVector::Dot(a, b);
    EXPECT_NEAR(dot.GetValue().value, 6.0, 1e-12);
    // The value 6 would also come out of the expansion with cosines and sines. Only the absence of
    // a sine node shows that the angle difference was used.
    EXPECT_FALSE(dot.ContainsNodeType(NodeType::Sin));
    EXPECT_NEAR(SymVector::Cross(a, b).GetValue().value, 0.0, 1e-12);
    // A polar and a Cartesian operand go through x and y.
    const SymVector c(Int(0), Int(1));
    // The second operand is (0, 1), so the dot product picks out the y of a, 2 * sin(0.4), and the
    // cross product its x, 2 * cos(0.4).
    EXPECT_NEAR(SymVector::Dot(a, c).GetValue().value, 2 * std::sin(0.4), 1e-12);
    EXPECT_NEAR(SymVector::Cross(a, c).GetValue().value, 2 * std::cos(0.4), 1e-12);
}

TEST(SymVectorTest, AddingIntoAPolarVectorLeavesItCartesian)
{
    SymVector a = Polar(Int(2), Var(u"t", 0.5));
    SymVector::AddInPlace(a, SymVector(Int(1), Int(1)));
    // The sum is formed from x and y, so the target gives up its radius and angle for good and x
    // becomes 2 * cos(0.5) + 1, about 2.755.
    EXPECT_EQ(a.GetRepresentation().GetKind(), SymVectorRepresentation::Cartesian);
    EXPECT_NEAR(a.GetX().GetValue().value, 2 * std::cos(0.5) + 1, 1e-12);
    SymVector::SubtractInPlace(a, SymVector(Int(1), Int(1)));
    EXPECT_NEAR(a.GetY().GetValue().value, 2 * std::sin(0.5), 1e-12);
}

TEST(SymVectorTest, ScalarProductsPutTheScalarFirst)
{
    const SymScalar k = Var(u"k", 2);
    const SymVector v(Var(u"x", 3), Var(u"y", 5));
    // Equal texts show that the order of the arguments does not matter: both functions build the
    // same product.
    EXPECT_EQ(ScalarTimesVector(k, v).GetX().ToLinearText(), VectorTimesScalar(v, k).GetX().ToLinearText());
    EXPECT_EQ(ScalarTimesVector(k, v).GetY().GetValue().value, 10);
    EXPECT_EQ(VectorDivideScalar(v, k).GetX().GetValue().value, 1.5);
    const SymVector polar = Polar(Int(2), Var(u"t", 1));
    // Scaling goes through x and y even for a polar vector; the radius is not multiplied in place.
    EXPECT_EQ(ScalarTimesVector(k, polar).GetRepresentation().GetKind(), SymVectorRepresentation::Cartesian);
}

TEST(SymVectorTest, UnitNormalIsTheNormalisedPerpendicular)
{
    const SymVector n = SymVector(Var(u"x", 3), Var(u"y", 4)).UnitNormal();
    // The perpendicular of (3, 4) is (-4, 3), and dividing by the length 5 gives (-0.8, 0.6).
    EXPECT_NEAR(n.GetX().GetValue().value, -0.8, 1e-12);
    EXPECT_NEAR(n.GetY().GetValue().value, 0.6, 1e-12);
    const SymVector p = Polar(Var(u"r", 5), Var(u"t", 1)).UnitNormal();
    // The polar form needs no division: the length must be the exact one, not merely a number
    // close to it, and the angle grows by a quarter turn from 1 to 1 + pi/2.
    EXPECT_TRUE(p.GetLength().IsOne());
    EXPECT_NEAR(p.GetAngle().GetValue().value, 1 + kPi / 2, 1e-12);
}

TEST(SymVectorTest, NumericTwinsReadTheCachedValues)
{
    SymScalar x = Var(u"x", 1.5);
    const SymVector v(x, Var(u"y", -2));
    x.SetNumericValue(SCReal(9.0));  // changes the variable, not v's cached values
    EXPECT_EQ(v.ToNumericPoint().x.value, 1.5);
    EXPECT_EQ(v.ToNumericVector().y.value, -2);
}

TEST(SymVector3DTest, ComponentsProductsAndSums)
{
    const SymVector3D a(Int(1), Int(2), Int(3));
    const SymVector3D b(Int(4), Int(-5), Int(6));
    EXPECT_EQ(a.GetZ().ToLinearText(), u"3");
    EXPECT_EQ(a.GetComponent(2).ToLinearText(), u"3");
    // Index 2 is still z here, so the first index that gives zero is 3, one later than for two
    // dimensions.
    EXPECT_EQ(a.GetComponent(3).ToLinearText(), u"0");
    EXPECT_EQ(a.GetComponent(-1).ToLinearText(), u"0");
    // 1*4 + 2*(-5) + 3*6 = 4 - 10 + 18 = 12.
    EXPECT_EQ(SymVector3D::Dot(a, b).GetValue().value, 12);
    // By components: 2*6 - 3*(-5) = 27, 3*4 - 1*6 = 6 and 1*(-5) - 2*4 = -13. The negative entry
    // in b makes a swapped sign or operand order show up.
    const SymVector3D cross = SymVector3D::Cross(a, b);
    EXPECT_EQ(cross.GetX().GetValue().value, 27);
    EXPECT_EQ(cross.GetY().GetValue().value, 6);
    EXPECT_EQ(cross.GetZ().GetValue().value, -13);
    const SymVector3D sum = SymVector3D::Sum(a, b);
    EXPECT_EQ(sum.GetY().GetValue().value, -3);
    const SymVector3D scaled = SymVector3D::ScalarTimes(Int(2), b);
    EXPECT_EQ(scaled.GetZ().GetValue().value, 12);
    // The text also shows that the product is left as it was built and is not reduced to 8.
    EXPECT_EQ(scaled.GetX().ToLinearText(), u"(2*4)") << "k is the first factor";
}
