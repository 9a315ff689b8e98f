// The three vector representations: what each answers, which class each
// producer yields, the polar angle rules and the numeric value setters.
#include "engine/symgeom/SymBaseVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The variable stays symbolic but carries a drawing value, so a test can run the algebra on names
// and still compare GetValue() with a plain double.
SymScalar Var(const char16_t* name, double value)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}

SymScalar Real(double v) { return SymScalar::ConstructReal(SCReal(v)); }

// The meaning of the pair depends on the kind: x and y for Cartesian and Unit, length and angle
// for Polar. Any other kind falls back to Cartesian. The pair is passed on as given, so a Unit
// vector may hold components that are not of unit length.
std::unique_ptr<SymBaseVector> Make(int kind, const SymScalar& a, const SymScalar& b)
{
    switch (kind) {
        case SymVectorRepresentation::Unit: return std::make_unique<SymUnitVector>(a, b);
        case SymVectorRepresentation::Polar: return std::make_unique<SymPolarVector>(a, b);
        default: return std::make_unique<SymCartesianVector>(a, b);
    }
}

}  // namespace

// Values of every question against the vector each stored pair stands for.
TEST(SymBaseVectorTest, EachRepresentationAnswersForTheVectorItStandsFor)
{
    struct Case {
        int kind;
        double a, b;                      // stored pair
        double x, y, length, squared, angle;
    };
    const double s = std::sqrt(0.5);
    // The last polar row uses an angle above pi on purpose: the stored 4.0 must come back as it
    // is, not wrapped to 4 - 2 pi (about -2.28) as atan2 of its x and y would give.
    const Case cases[] = {
        {SymVectorRepresentation::Cartesian, 3, 4, 3, 4, 5, 25, std::atan2(4.0, 3.0)},
        {SymVectorRepresentation::Cartesian, -1, -1, -1, -1, std::sqrt(2.0), 2, std::atan2(-1.0, -1.0)},
        {SymVectorRepresentation::Unit, s, -s, s, -s, 1, 1, -kPi / 4},
        // a unit vector's length is 1 whatever its components hold
        {SymVectorRepresentation::Unit, 3, 4, 3, 4, 1, 1, std::atan2(4.0, 3.0)},
        {SymVectorRepresentation::Polar, 2, kPi / 3, 1, std::sqrt(3.0), 2, 4, kPi / 3},
        {SymVectorRepresentation::Polar, 0.5, 4.0, 0.5 * std::cos(4.0), 0.5 * std::sin(4.0), 0.5, 0.25, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " pair " << c.a << ", " << c.b);
        const auto v = Make(c.kind, Var(u"a", c.a), Var(u"b", c.b));
        EXPECT_EQ(v->GetKind(), c.kind);
        EXPECT_NEAR(v->GetX().GetValue().value, c.x, 1e-12);
        EXPECT_NEAR(v->GetY().GetValue().value, c.y, 1e-12);
        EXPECT_NEAR(v->GetLength().GetValue().value, c.length, 1e-12);
        EXPECT_NEAR(v->GetLengthSquared().GetValue().value, c.squared, 1e-12);
        EXPECT_NEAR(v->GetAngle().GetValue().value, c.angle, 1e-12);
        // Stronger than the numeric checks above: the length must be the symbolic constant one,
        // not an expression that merely evaluates near 1.
        if (c.kind == SymVectorRepresentation::Unit) {
            EXPECT_TRUE(v->GetLength().IsOne());
            EXPECT_TRUE(v->GetLengthSquared().IsOne());
        }
        // Turned a quarter and negated, the same vector in every class.
        const SymVector perpendicular = v->Perpendicular();
        // The quarter turn is counterclockwise, (x, y) to (-y, x), so (3, 4) becomes (-4, 3).
        EXPECT_NEAR(perpendicular.GetX().GetValue().value, -c.y, 1e-12);
        EXPECT_NEAR(perpendicular.GetY().GetValue().value, c.x, 1e-12);
        const SymVector negated = v->Negated();
        EXPECT_NEAR(negated.GetX().GetValue().value, -c.x, 1e-12);
        EXPECT_NEAR(negated.GetY().GetValue().value, -c.y, 1e-12);
        // Polar stays polar because only its angle changes. A Unit vector comes back as Cartesian,
        // so the result no longer answers 1 for its length by its class alone.
        const int made = c.kind == SymVectorRepresentation::Polar ? SymVectorRepresentation::Polar
                                                                   : SymVectorRepresentation::Cartesian;
        EXPECT_EQ(perpendicular.GetRepresentation().GetKind(), made);
        EXPECT_EQ(negated.GetRepresentation().GetKind(), made);
        EXPECT_EQ(v->Clone()->GetKind(), c.kind);
        SymScalar first, second;
        // Starts at a value that is none of the kinds, so the check below proves that the call
        // wrote it.
        std::int32_t kind = -1;
        EXPECT_EQ(v->GetComponents(first, second, kind), c.kind);
        EXPECT_EQ(kind, c.kind);
        // The stored scalars come back, not x and y: the polar pair (2, pi/3) is returned as such,
        // not as (1, sqrt 3).
        EXPECT_NEAR(first.GetValue().value, c.a, 1e-12);
        EXPECT_NEAR(second.GetValue().value, c.b, 1e-12);
    }
}

TEST(SymBaseVectorTest, NormalizeKeepsTheClass)
{
    const SymScalar a = Var(u"a", 3);
    const SymScalar b = Var(u"b", 4);
    SymCartesianVector cartesian(a, b);
    cartesian.Normalize();
    EXPECT_EQ(cartesian.GetKind(), SymVectorRepresentation::Cartesian);
    EXPECT_NEAR(cartesian.GetX().GetValue().value, 0.6, 1e-12);
    EXPECT_NEAR(cartesian.GetY().GetValue().value, 0.8, 1e-12);

    SymUnitVector unit(a, b);
    unit.Normalize();
    // Comparing nodes rather than values shows that the very same expression is still held, not an
    // equal copy rebuilt by a division.
    EXPECT_EQ(unit.GetX().GetNode(), a.GetNode()) << "a unit vector's components stay untouched";
    EXPECT_EQ(unit.GetY().GetNode(), b.GetNode());

    // Here b serves as the angle, 4 radians; only the length 7 is replaced by one.
    SymPolarVector polar(Var(u"r", 7), b);
    polar.Normalize();
    EXPECT_TRUE(polar.GetLength().IsOne());
    EXPECT_EQ(polar.GetAngle().GetNode(), b.GetNode());
}

TEST(SymBaseVectorTest, RotationTurnsEveryClassInPlace)
{
    const SymScalar angle = Var(u"t", 0.7);
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        const auto v = Make(kind, Var(u"a", 2), Var(u"b", 1));
        // Read before the turn, since Rotate changes v itself. The pair (2, 1) means x = 2 for two
        // kinds, but x = 2 cos 1, about 1.08, for the polar one.
        const double x = v->GetX().GetValue().value;
        const double y = v->GetY().GetValue().value;
        v->Rotate(angle);
        EXPECT_EQ(v->GetKind(), kind);
        EXPECT_NEAR(v->GetX().GetValue().value, x * std::cos(0.7) - y * std::sin(0.7), 1e-12);
        EXPECT_NEAR(v->GetY().GetValue().value, x * std::sin(0.7) + y * std::cos(0.7), 1e-12);
    }
}

// theta = pi is not greater than pi: it gives 2pi; above pi, theta - pi.
TEST(SymBaseVectorTest, PolarNegationKeepsTheAngleNearZeroToTwoPi)
{
    struct Case {
        double theta, expected;
    };
    const Case cases[] = {{kPi, 2 * kPi}, {kPi + 0.5, 0.5}, {1.0, 1.0 + kPi}, {0.0, kPi}};
    for (const Case& c : cases) {
        const SymPolarVector v(Var(u"r", 2), Var(u"t", c.theta));
        const SymVector negated = v.Negated();
        EXPECT_NEAR(negated.GetAngle().GetValue().value, c.expected, 1e-12) << "theta " << c.theta;
    }
    // The same boundary with the symbolic constant pi instead of a variable that holds its double.
    const SymPolarVector exactPi(Var(u"r", 2), SymPi());
    EXPECT_NEAR(exactPi.Negated().GetAngle().GetValue().value, 2 * kPi, 1e-12);
    const SymVector perpendicular = SymPolarVector(Var(u"r", 2), Var(u"t", 1.0)).Perpendicular();
    EXPECT_NEAR(perpendicular.GetAngle().GetValue().value, 1.0 + kPi / 2, 1e-12);
}

TEST(SymBaseVectorTest, SetNumericValuesFillTheCachedValues)
{
    const SymScalar x = Var(u"x", 0);
    const SymScalar y = Var(u"y", 0);
    SymCartesianVector cartesian(x, y);
    cartesian.SetNumericValues(SCReal(3.0), SCReal(-4.0));
    EXPECT_EQ(cartesian.GetX().GetValue().value, 3.0);
    EXPECT_EQ(cartesian.GetY().GetValue().value, -4.0);

    SymPolarVector polar(Real(1), Real(1));
    // The setter takes x and y even for a polar vector and converts them: (0, -2) gives length 2
    // and angle 3 pi / 2, not the -pi / 2 of atan2.
    polar.SetNumericValues(SCReal(0.0), SCReal(-2.0));
    EXPECT_EQ(polar.GetLength().GetValue().value, 2.0);
    EXPECT_NEAR(polar.GetAngle().GetValue().value, 1.5 * kPi, 1e-15);
    // The zero vector: length 0 and the numeric angle of the zero vector.
    polar.SetNumericValues(SCReal(0.0), SCReal(0.0));
    EXPECT_EQ(polar.GetLength().GetValue().value, 0.0);
    EXPECT_EQ(polar.GetAngle().GetValue().value, s_vector::GetAngle(s_vector()).value);
}

TEST(SymBaseVectorTest, SimplifyAndSubstituteRewriteBothStoredScalars)
{
    const SymScalar a = Var(u"a", 2);
    for (const int kind : {0, 1, 2}) {
        // With a replaced by 5, a + a folds to 10 and 3a to 15; the old value 2 would have given 4
        // and 6.
        const auto v = Make(kind, SymAdd(a, a), SymMultiply(a, SymScalar::ConstructInt(3)));
        v->Substitute(a, SymScalar::ConstructInt(5), true);
        v->Simplify();
        SymScalar first, second;
        std::int32_t k = 0;
        // Reads the stored pair, because GetX and GetY of the polar kind would bring in the cosine
        // and sine of the second scalar.
        v->GetComponents(first, second, k);
        EXPECT_EQ(first.ToLinearText(), u"10") << "kind " << kind;
        EXPECT_EQ(second.ToLinearText(), u"15") << "kind " << kind;
    }
}
