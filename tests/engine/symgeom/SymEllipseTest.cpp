// Symbolic conics: the worked values of the coefficient algebra, the
// parabola, the geometry and foci from coefficients and the canonical frame.
#include "engine/symgeom/SymEllipse.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/TestSolvingContext.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
// Both parts are narrowed to 16 bits, so they must lie within -32768 to 32767; a larger value
// would be changed by the cast.
SymScalar Ratio(int p, int q) { return SymScalar(RVRational::ConstructFromInts(static_cast<std::int16_t>(p), static_cast<std::int16_t>(q))); }
double Value(const SymScalar& s) { return s.GetValue().value; }
std::string Utf8(const SymScalar& s) { return wide_string_detail::ToUtf8(s.ToLinearText()); }

// a - b simplifies to 0.
::testing::AssertionResult ExactlyEqual(const SymScalar& a, const SymScalar& b)
{
    // Equality is decided by simplification, not by value: two expressions that agree numerically
    // still fail when their difference does not reduce to zero.
    const SymScalar difference = SymSubtract(a, b).Simplify();
    if (difference.IsZero())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Utf8(a) << " is not " << Utf8(b) << " (difference "
                                         << Utf8(difference) << ")";
}

::testing::AssertionResult PointIs(const SymVector& p, const SymScalar& x, const SymScalar& y)
{
    ::testing::AssertionResult rx = ExactlyEqual(p.GetX(), x);
    // Streaming onto the failed result appends the coordinate's name and keeps the text of the
    // inner comparison.
    if (!rx)
        return rx << " in x";
    ::testing::AssertionResult ry = ExactlyEqual(p.GetY(), y);
    if (!ry)
        return ry << " in y";
    return ::testing::AssertionSuccess();
}

// Returns the coefficients in the order x^2, y^2, half xy, half x, half y, constant, which the
// expected arrays in these tests share.
std::array<SymScalar, 6> Raw(const SymEllipse& conic)
{
    std::array<SymScalar, 6> c;
    conic.GetRawCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    return c;
}

// The stored coefficients are k times the expected ones for one k.
::testing::AssertionResult ProportionalTo(const SymEllipse& conic, const std::array<double, 6>& expected)
{
    const std::array<SymScalar, 6> c = Raw(conic);
    double k = 0.0;
    // The scale comes from the first expected coefficient that is not zero, which avoids a
    // division by zero. It may be negative, since a negated equation describes the same conic.
    for (std::size_t i = 0; i < 6 && k == 0.0; ++i)
        if (expected[i] != 0.0)
            k = Value(c[i]) / expected[i];
    // Written as a negated comparison so that a NaN scale is refused as well. A scale near zero
    // would let a conic with vanishing coefficients match anything.
    if (!(std::abs(k) > 1e-12))
        return ::testing::AssertionFailure() << "no scale";
    // The zeros of the expected array are checked too, so an unwanted term such as a stray xy
    // coefficient is caught.
    for (std::size_t i = 0; i < 6; ++i)
        if (std::abs(Value(c[i]) - k * expected[i]) > 1e-12 * (1.0 + std::abs(k)))
            return ::testing::AssertionFailure() << "c" << i + 1 << " = " << Utf8(c[i]) << " (" << Value(c[i])
                                                 << "), expected " << k * expected[i];
    return ::testing::AssertionSuccess();
}

SymEllipse FromCoefficients(SolvingContext* context, const std::array<SymScalar, 6>& c)
{
    return SymEllipse::ConstructCoefficients(context, c[0], c[1], c[2], c[3], c[4], c[5]);
}

// Builds without a solving context, so the coefficients stay plain integers and the results can be
// compared exactly.
SymEllipse FromIntegers(const std::array<int, 6>& c)
{
    return FromCoefficients(nullptr, {Int(c[0]), Int(c[1]), Int(c[2]), Int(c[3]), Int(c[4]), Int(c[5])});
}

}  // namespace

// ---------------------------------------------------------------------------
// coefficient algebra

TEST(SymEllipseCoefficientTest, InvariantsOfTheUnitCircle)
{
    const SymEllipse unit = FromIntegers({1, 1, 0, 0, 0, -1});
    // The value is -det, and the matrix diag(1, 1, -1) has determinant -1.
    EXPECT_TRUE(ExactlyEqual(unit.GetNegatedDeterminant(), Int(1)));
    // B - A, since A is not greater than B; no root.
    EXPECT_TRUE(ExactlyEqual(unit.GetDiscriminantRoot(), Int(0)));
    // This cofactor is A B - C^2, the quantity whose sign separates ellipses from hyperbolas; here
    // it is 1*1 - 0.
    EXPECT_TRUE(ExactlyEqual(unit.GetCofactor33(), Int(1)));
    // With C, D and E all zero the result must already be an Integer node, before any call to
    // Simplify.
    EXPECT_EQ(unit.GetCofactor12().GetTypeId(), NodeType::Integer);
    EXPECT_TRUE(unit.GetCofactor12().IsZero());
    // B F - E^2 and A F - D^2 both come to 1 * (-1) - 0 = -1.
    EXPECT_TRUE(ExactlyEqual(unit.GetCofactor11(), Int(-1)));
    EXPECT_TRUE(ExactlyEqual(unit.GetCofactor22(), Int(-1)));
}

TEST(SymEllipseCoefficientTest, CofactorsAreTheAdjugate)
{
    // M adj(M) = det(M) I for a general matrix, checked on the values.
    const SymEllipse conic = FromIntegers({3, -2, 5, 7, -11, 13});
    const double A = 3, B = -2, C = 5, D = 7, E = -11, F = 13;
    const double M[3][3] = {{A, C, D}, {C, B, E}, {D, E, F}};
    const double m11 = Value(conic.GetCofactor11()), m22 = Value(conic.GetCofactor22());
    const double m12 = Value(conic.GetCofactor12()), m13 = Value(conic.GetCofactor13());
    const double m23 = Value(conic.GetCofactor23()), m33 = Value(conic.GetCofactor33());
    // The conic matrix is symmetric, so its adjugate is too and three off-diagonal cofactors fill
    // six places.
    const double adj[3][3] = {{m11, m12, m13}, {m12, m22, m23}, {m13, m23, m33}};
    // The method returns -det, here 1438, so the sign is turned back to get det = -1438 for the
    // diagonal.
    const double det = -Value(conic.GetNegatedDeterminant());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
                sum += M[i][k] * adj[k][j];
            EXPECT_NEAR(sum, i == j ? det : 0.0, 1e-9) << i << " " << j;
        }
    // For these coefficients the root is sqrt(4*25 + 5*5) = sqrt(125). It is the difference of the
    // eigenvalues of the quadratic part [[A, C], [C, B]].
    EXPECT_NEAR(Value(conic.GetDiscriminantRoot()), std::sqrt(4 * C * C + (A - B) * (A - B)), 1e-12);
}

TEST(SymEllipseCoefficientTest, EquationsAndConsolidation)
{
    const SymScalar X = SymScalar::ConstructVariableText(u"X", SCReal(1.0));
    const SymScalar Y = SymScalar::ConstructVariableText(u"Y", SCReal(1.0));
    const SymCircle circle(Int(1), Int(0), Int(1));
    // For centre (1, 0) and radius 1, (X - 1)^2 + Y^2 - 1 loses its constant and leaves X^2 + Y^2
    // - 2X.
    const SymScalar expected = SymSubtract(SymAdd(SymMultiply(X, X), SymMultiply(Y, Y)), SymMultiply(Int(2), X));
    EXPECT_TRUE(ExactlyEqual(circle.GetEquation(), expected));

    const SymEllipse conic = FromIntegers({1, 4, 0, 0, 0, -4});
    const SymScalar equation = conic.GetEquation();
    // The circle hands back the left side alone, while the conic returns an Equal node with zero
    // on the right. The assertion comes first because the operands are read next.
    ASSERT_EQ(equation.GetTypeId(), NodeType::Equal);
    EXPECT_TRUE(equation->GetSecondOperand().IsZero());
    EXPECT_TRUE(ExactlyEqual(equation->GetFirstOperand(),
                             SymSubtract(SymAdd(SymMultiply(X, X), SymMultiply(Int(4), SymMultiply(Y, Y))), Int(4))));

    const SymScalar e = SymAdd(X, Int(3));
    // Without a context nothing is replaced: the very same node comes back, which is why the
    // pointers are compared.
    EXPECT_EQ(conic.Consolidate(e).GetNode(), e.GetNode());
    TestSolvingContext context;
    const SymEllipse withContext = FromCoefficients(&context, {Int(1), Int(4), Int(0), Int(0), Int(0), Int(-4)});
    EXPECT_EQ(withContext.GetManager(), &context.manager);
    // With a context the sum X + 3 is replaced by an intermediate variable, while a bare integer
    // is passed through unchanged.
    EXPECT_EQ(withContext.Consolidate(e).GetTypeId(), NodeType::IntermediateVariable);
    EXPECT_EQ(withContext.Consolidate(Int(1)).GetTypeId(), NodeType::Integer);
}

// ---------------------------------------------------------------------------
// parabolas

struct ParabolaCase {
    const char* name;
    // The xy, x and y entries are half the factors in the name: the -y of "x^2 - y" is stored as
    // -1/2.
    std::array<SymScalar, 6> coefficients;
    std::array<SymScalar, 2> vertex;
    std::array<SymScalar, 2> focus;
};

TEST(SymEllipseParabolaTest, VertexAndFocusFromCoefficients)
{
    // In the first four cases the squared variable equals the other one, so 4p = 1 puts the focus
    // 1/4 from the vertex. In the last, (1/8, 3/8) satisfies (x + y)^2 = 2x with 1/4 on both
    // sides, and vertex and focus both lie on the axis x + y = 1/2.
    const ParabolaCase cases[] = {
        {"x^2 - y", {Int(1), Int(0), Int(0), Int(0), Ratio(-1, 2), Int(0)}, {Int(0), Int(0)}, {Int(0), Ratio(1, 4)}},
        {"y^2 - x", {Int(0), Int(1), Int(0), Ratio(-1, 2), Int(0), Int(0)}, {Int(0), Int(0)}, {Ratio(1, 4), Int(0)}},
        {"-x^2 + y", {Int(-1), Int(0), Int(0), Int(0), Ratio(1, 2), Int(0)}, {Int(0), Int(0)}, {Int(0), Ratio(1, 4)}},
        // No x^2 term: the sign is normalised by the y^2 coefficient.
        {"-y^2 + x", {Int(0), Int(-1), Int(0), Ratio(1, 2), Int(0), Int(0)}, {Int(0), Int(0)}, {Ratio(1, 4), Int(0)}},
        {"-(x + y)^2 + 2x", {Int(-1), Int(-1), Int(-1), Int(1), Int(0), Int(0)}, {Ratio(1, 8), Ratio(3, 8)},
         {Ratio(1, 4), Ratio(1, 4)}},
    };
    for (const ParabolaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Classified from the coefficients (the parabola routine), and the
        // foci from the coefficients (the cofactor routine) agree.
        SymEllipse conic = FromCoefficients(nullptr, c.coefficients);
        EXPECT_EQ(conic.GetConicType(), SymEllipse::Parabola);
        // Asking for the type leaves the conic defined by its coefficients; the derived points do
        // not take over as its definition.
        EXPECT_FALSE(conic.IsGeometryDefined());
        // A parabola has no centre, so this slot holds its vertex and the vertex slot holds its
        // focus. Code that reads either point must look at the conic type first.
        EXPECT_TRUE(PointIs(conic.GetCenter(), c.vertex[0], c.vertex[1]));
        EXPECT_TRUE(PointIs(conic.GetVertexPoint(), c.focus[0], c.focus[1]));
        SymPoint vertex, focus;
        // The first output is the focus and the second the vertex, matching the second-focus-first
        // order used for central conics.
        conic.GetFociCached(focus, vertex);
        EXPECT_TRUE(PointIs(vertex, c.vertex[0], c.vertex[1]));
        EXPECT_TRUE(PointIs(focus, c.focus[0], c.focus[1]));
        // Three of the cases start with a negative leading coefficient, yet the conic must not
        // report itself as negated.
        EXPECT_FALSE(conic.IsNegated());
        // With a solving context the axis and the vertex tangent meet there too.
        TestSolvingContext context;
        const SymEllipse solved = FromCoefficients(&context, c.coefficients);
        // With a context the coordinates may be stand-alone variables instead of exact fractions,
        // so the values are compared here and not the expressions.
        EXPECT_NEAR(Value(solved.GetCenter().GetX()), Value(c.vertex[0]), 1e-15);
        EXPECT_NEAR(Value(solved.GetVertexPoint().GetY()), Value(c.focus[1]), 1e-15);
    }
}

TEST(SymEllipseParabolaTest, NegativeSecondCoefficientIsRefused)
{
    SymEllipse conic;
    // With c1 = 1, c2 = -1 and c3 = 0 the product c1 c2 - c3^2 is -1, which no parabola has. The
    // routine returns false and must leave the geometry alone, so the points below are still those
    // of the default conic.
    EXPECT_FALSE(conic.ParabolaGeometryFromCoefficients(Int(1), Int(-1), Int(0), Int(0), Int(1), Int(0)));
    EXPECT_TRUE(PointIs(conic.GetCenter(), Int(0), Int(0)));
    EXPECT_TRUE(PointIs(conic.GetVertexPoint(), Int(1), Int(0)));
}

TEST(SymEllipseParabolaTest, CoVertexAndNumericValues)
{
    SymEllipse unit;
    // The default vertex (1, 0) turned by a quarter about the centre, at the length of the second
    // semi-axis.
    EXPECT_TRUE(PointIs(unit.GetCoVertex(), Int(0), Int(1)));

    // The ratio is taken at c1: 2x^2 + 2y^2 - 2 stores (1, 1, 0, 0, 0, -1).
    SymEllipse conic = FromIntegers({1, 1, 0, 0, 0, -1});
    // With true the numeric values are rescaled to the stored equation: c1 goes from 2 to 1, a
    // factor of 1/2, which takes the constant from -2 to -1.
    conic.SetNumericValues(s_ellipse::ConstructFromCoefficients(2.0, 2.0, 0.0, 0.0, 0.0, -2.0), true);
    const std::array<double, 6> expected = {1, 1, 0, 0, 0, -1};
    const std::array<SymScalar, 6> c = Raw(conic);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(Value(c[i]), expected[i]) << i;
    // With false the values are taken as they come, so c1 becomes 2. The second axis square stays
    // 1, since the scale of the equation does not change the curve.
    conic.SetNumericValues(s_ellipse::ConstructFromCoefficients(2.0, 2.0, 0.0, 0.0, 0.0, -2.0), false);
    EXPECT_DOUBLE_EQ(Value(Raw(conic)[0]), 2.0);
    EXPECT_DOUBLE_EQ(Value(conic.GetSecondAxisSquare()), 1.0);

    s_ellipse numeric;
    SymEllipse::ConstructGeometry(nullptr, SymPoint(Int(1), Int(2)), SymPoint(Int(4), Int(2)), Int(-4),
                                  SymEllipse::Hyperbola)
        .ToNumericEllipse(numeric);
    EXPECT_EQ(numeric.type, s_ellipse::Hyperbola);
    // The vertex keeps its place at (4, 2). The second square -4 means a semi-axis of 2, so the
    // co-vertex is (1, 2 + 2) = (1, 4).
    EXPECT_DOUBLE_EQ(numeric.GetFirstAxisEnd().x.value, 4.0);
    EXPECT_DOUBLE_EQ(numeric.GetCoVertex().y.value, 4.0);
}

// ---------------------------------------------------------------------------
// geometry and foci from coefficients

TEST(SymEllipseGeometryTest, CentralConicsFromCoefficients)
{
    const SymScalar root3 = SymSqrt(Int(3)), root2 = SymSqrt(Int(2));
    {
        // x^2 + 4y^2 = 4 is x^2/4 + y^2 = 1, with semi-axes 2 and 1 and foci at distance sqrt(4 -
        // 1) = sqrt(3) from the centre.
        SymEllipse ellipse = FromIntegers({1, 4, 0, 0, 0, -4});
        EXPECT_EQ(ellipse.GetConicType(), SymEllipse::Ellipse);
        EXPECT_TRUE(PointIs(ellipse.GetCenter(), Int(0), Int(0)));
        EXPECT_TRUE(PointIs(ellipse.GetVertexPoint(), Int(2), Int(0)));
        EXPECT_TRUE(ExactlyEqual(ellipse.GetSecondAxisSquare(), Int(1)));
        SymPoint a, b;
        ellipse.GetFociCached(a, b);
        // The second argument receives the first focus, here the one on the negative side.
        EXPECT_TRUE(PointIs(b, SymNegate(root3), Int(0)));
        EXPECT_TRUE(PointIs(a, root3, Int(0)));
        // The same foci from the geometry.
        SymEllipse geometric = SymEllipse::ConstructGeometry(nullptr, SymPoint(Int(0), Int(0)),
                                                             SymPoint(Int(2), Int(0)), Int(1), SymEllipse::Ellipse);
        EXPECT_TRUE(ProportionalTo(geometric, {1, 4, 0, 0, 0, -4}));
        geometric.GetFociCached(a, b);
        EXPECT_TRUE(PointIs(b, SymNegate(root3), Int(0)));
        EXPECT_TRUE(PointIs(a, root3, Int(0)));
        // Flipping moves the vertex of a conic given by coefficients to the opposite end of its
        // axis. A conic given by geometry already has its vertex fixed, so there the toggle has no
        // effect.
        ellipse.ToggleFlipped();
        EXPECT_TRUE(PointIs(ellipse.GetVertexPoint(), Int(-2), Int(0)));
        geometric.ToggleFlipped();
        EXPECT_FALSE(geometric.IsFlipped());
    }
    {
        SymEllipse hyperbola = FromIntegers({1, -1, 0, 0, 0, -1});
        EXPECT_EQ(hyperbola.GetConicType(), SymEllipse::Hyperbola);
        EXPECT_TRUE(PointIs(hyperbola.GetVertexPoint(), Int(1), Int(0)));
        // For x^2 - y^2 = 1 both semi-axes have length 1; the minus sign is what marks the second
        // one as belonging to a hyperbola.
        EXPECT_TRUE(ExactlyEqual(hyperbola.GetSecondAxisSquare(), Int(-1)));
        SymPoint a, b;
        hyperbola.GetFociCached(a, b);
        EXPECT_NEAR(std::abs(Value(a.GetX())), std::sqrt(2.0), 1e-15);
        // Product -2 and sum 0 fix the pair as sqrt(2) and -sqrt(2) exactly, without settling
        // which focus comes first.
        EXPECT_TRUE(ExactlyEqual(SymMultiply(a.GetX(), b.GetX()), Int(-2)));
        EXPECT_TRUE(ExactlyEqual(SymAdd(a.GetX(), b.GetX()), Int(0)));
        EXPECT_FALSE(hyperbola.IsNegated());
        (void)root2;
    }
    {
        // The same ellipse with the equation negated.
        SymEllipse negated = FromIntegers({-1, -4, 0, 0, 0, 4});
        // The sign of the equation must not leak into the geometry, so the vertex and the axis
        // square equal those of the positive form.
        EXPECT_TRUE(PointIs(negated.GetVertexPoint(), Int(2), Int(0)));
        EXPECT_TRUE(ExactlyEqual(negated.GetSecondAxisSquare(), Int(1)));
    }
    {
        // Major axis vertical: the axes are exchanged.
        SymEllipse upright = FromIntegers({4, 1, 0, 0, 0, -4});
        // 4x^2 + y^2 = 4 reaches 2 along y and 1 along x. The vertex belongs to the longer axis,
        // so it is (0, 2) and the second square is 1.
        EXPECT_TRUE(PointIs(upright.GetVertexPoint(), Int(0), Int(2)));
        EXPECT_TRUE(ExactlyEqual(upright.GetSecondAxisSquare(), Int(1)));
    }
}

TEST(SymEllipseGeometryTest, ParabolaTestDoesNotDependOnScale)
{
    // x^2/10000 + y^2/10000 = 1: c1 c2 - c3^2 = 1e-8, but a circle.
    const SymScalar k = Ratio(1, 10000);
    const SymEllipse big = FromCoefficients(nullptr, {k, k, Int(0), Int(0), Int(0), Int(-1)});
    // Classification has to weigh c1 c2 - c3^2 against the size of the coefficients; a fixed small
    // threshold would take this circle for a parabola.
    EXPECT_EQ(big.GetConicType(), SymEllipse::Ellipse);
    // The radius is 100 and any axis of a circle will do, so the sum accepts both (100, 0) and (0,
    // 100).
    EXPECT_NEAR(Value(big.GetVertexPoint().GetX()) + Value(big.GetVertexPoint().GetY()), 100.0, 1e-9);
    // And a parabola stays one at every scale.
    const SymEllipse scaled = FromCoefficients(nullptr, {Int(1000), Int(0), Int(0), Int(0), Int(-500), Int(0)});
    EXPECT_EQ(scaled.GetConicType(), SymEllipse::Parabola);
}

TEST(SymEllipseGeometryTest, RotatedEllipseFociMatchTheNumericFoci)
{
    // Semi-axes 2 and 1, major axis at 30 degrees, centre (1, -1).
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    // The vertex lies (sqrt(3), 1) from the centre, a length of 2 at 30 degrees, and is written
    // with an exact root so that the coefficients carry no rounding.
    const SymEllipse geometric = SymEllipse::ConstructGeometry(
        nullptr, SymPoint(Int(1), Int(-1)),
        SymPoint(SymAdd(Int(1), SymSqrt(Int(3))), SymAdd(Int(-1), Int(1))), Int(1), SymEllipse::Ellipse);
    const std::array<SymScalar, 6> raw = Raw(geometric);
    // The same coefficients are solved without a context and then with one, and both results must
    // meet the same numeric foci.
    for (SolvingContext* context : {static_cast<SolvingContext*>(nullptr), static_cast<SolvingContext*>(new TestSolvingContext)}) {
        SymEllipse conic = FromCoefficients(context, raw);
        EXPECT_EQ(conic.GetConicType(), SymEllipse::Ellipse);
        SymPoint a, b;
        conic.GetFociCached(a, b);
        s_point p1, p2;
        s_ellipse numeric;
        conic.ToNumericEllipse(numeric);
        numeric.GetFoci(p1, p2);
        // GetFociCached answers the second focus first.
        EXPECT_NEAR(Value(b.GetX()), p1.x.value, 1e-12);
        EXPECT_NEAR(Value(b.GetY()), p1.y.value, 1e-12);
        EXPECT_NEAR(Value(a.GetX()), p2.x.value, 1e-12);
        EXPECT_NEAR(Value(a.GetY()), p2.y.value, 1e-12);
        // A second check that does not go through the numeric conic: the foci lie sqrt(4 - 1) from
        // the centre along the 30 degree axis, so the offsets are sqrt(3) cos 30 = 1.5 and sqrt(3)
        // sin 30, about 0.866.
        const double r = std::sqrt(3.0);
        EXPECT_NEAR(std::abs(Value(a.GetX()) - 1.0), r * c, 1e-12);
        EXPECT_NEAR(std::abs(Value(a.GetY()) + 1.0), r * s, 1e-12);
        delete context;
    }
}

// The exact foci follow the coefficients when the axes turn through the
// coordinate directions (the xy coefficient changes sign): two square roots
// alone would keep the figure's pairing of signs and land the foci mirrored.
TEST(SymEllipseGeometryTest, FociFollowTheXyCoefficientThroughZero)
{
    // With 4 the conic is an ellipse and with -4 a hyperbola, so both kinds of axes pass through
    // the coordinate directions.
    for (const int b : {4, -4}) {
        // The xy coefficient stays a variable, so the focus expressions depend on it and can be
        // evaluated again after its value changes.
        SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.2));
        SymEllipse conic = FromCoefficients(nullptr, {Int(1), Int(b), t, Int(0), Int(0), Int(-4)});
        SymPoint a, c;
        // The foci are derived once, while t is 0.2. The loop below changes just the value of t,
        // so it tests these same expressions and not freshly built ones.
        conic.GetFociCached(a, c);
        for (const double value : {0.2, 0.05, -0.05, -0.2}) {
            // Writes into the variable's node, which the focus expressions refer to. Their stored
            // values are out of date until the functional has visited them.
            static_cast<RVVariable*>(t.GetNode())->SetNumericValue(SCReal(value));
            SCRealReevaluateFunctional reevaluate;
            // Laid out as x and y of one focus, then x and y of the other, so a focus starts at
            // index 0 or 2.
            SymScalar coordinates[4] = {a.GetX(), a.GetY(), c.GetX(), c.GetY()};
            for (SymScalar& x : coordinates)
                reevaluate.Visit(x);
            s_point p1, p2;
            s_ellipse::ConstructFromCoefficients(SCReal(1.0), SCReal(b), SCReal(value), SCReal(0.0), SCReal(0.0),
                                                 SCReal(-4.0))
                .GetFoci(p1, p2);
            // Either order: the foci as a pair.
            const auto near = [&](const s_point& p, int i) {
                return std::abs(Value(coordinates[i]) - p.x.value) < 1e-12 &&
                       std::abs(Value(coordinates[i + 1]) - p.y.value) < 1e-12;
            };
            // Both coordinates of a focus must match the same numeric point. Mirrored foci have
            // the right absolute values but a wrong sign, and fail here in either order.
            EXPECT_TRUE((near(p1, 0) && near(p2, 2)) || (near(p2, 0) && near(p1, 2)))
                << "b " << b << ", xy coefficient " << value << ": (" << Value(coordinates[0]) << ", "
                << Value(coordinates[1]) << ") and (" << Value(coordinates[2]) << ", " << Value(coordinates[3])
                << "), numeric (" << p1.x.value << ", " << p1.y.value << ") and (" << p2.x.value << ", "
                << p2.y.value << ")";
        }
    }
}

TEST(SymEllipseGeometryTest, SetConicTypeKeepsTheSameType)
{
    SymEllipse ellipse = FromIntegers({1, 4, 0, 0, 0, -4});
    SymPoint a, b;
    // Fills the cache first; otherwise the checks on AreFociCached would say nothing about what
    // SetConicType does.
    ellipse.GetFociCached(a, b);
    ellipse.SetConicType(SymEllipse::Ellipse);
    // Setting the type the conic already has must not throw away the foci, while a real change
    // must, because they were computed for the other type.
    EXPECT_TRUE(ellipse.AreFociCached());
    ellipse.SetConicType(SymEllipse::Hyperbola);
    EXPECT_FALSE(ellipse.AreFociCached());
    EXPECT_EQ(ellipse.GetConicType(), SymEllipse::Hyperbola);
}

// ---------------------------------------------------------------------------
// semi-axes, area, canonical frame

TEST(SymEllipseFrameTest, DefaultConicIsTheUnitCircle)
{
    const SymEllipse unit = SymEllipse::ConstructDefault(nullptr);
    // Unlike conics made from coefficients, the default one starts from its centre and vertex, and
    // its coefficients are derived on request.
    EXPECT_TRUE(unit.IsGeometryDefined());
    EXPECT_TRUE(ProportionalTo(unit, {1, 1, 0, 0, 0, -1}));
    SymScalar a, b, area;
    unit.GetSemiAxes(a, b);
    EXPECT_TRUE(ExactlyEqual(a, Int(1)));
    EXPECT_TRUE(ExactlyEqual(b, Int(1)));
    unit.GetArea(area);
    // pi * a * b with both semi-axes 1 leaves the symbol itself, so the result is exact and not a
    // decimal.
    EXPECT_TRUE(ExactlyEqual(area, SymPi()));
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.7));
    SymScalar x, y;
    unit.PointAtParameter(t, x, y);
    // The parameter is a variable, so this proves the identity x = cos t, y = sin t for the
    // expressions and not just at t = 0.7.
    EXPECT_TRUE(ExactlyEqual(x, SymCos(t, false)));
    EXPECT_TRUE(ExactlyEqual(y, SymSin(t, false)));
}

TEST(SymEllipseFrameTest, HyperbolaSemiAxesAndVertex)
{
    const SymEllipse hyperbola = SymEllipse::ConstructGeometry(nullptr, SymPoint(Int(0), Int(0)),
                                                               SymPoint(Int(3), Int(0)), Int(-4), SymEllipse::Hyperbola);
    SymScalar a, b, co, si;
    hyperbola.GetSemiAxes(a, b);
    // GetSemiAxes keeps the hyperbola's sign on the second semi-axis, so the square -4 gives -2.
    // GetAxesAndOrientation returns the plain length 2 for the same conic.
    EXPECT_TRUE(ExactlyEqual(b, Int(-2)));
    hyperbola.GetAxesAndOrientation(a, b, co, si);
    EXPECT_TRUE(ExactlyEqual(a, Int(3)));
    EXPECT_TRUE(ExactlyEqual(b, Int(2)));
    // Cosine and sine of the first axis: the vertex lies at (3, 0) from the centre, and dividing
    // by 3 gives the direction (1, 0).
    EXPECT_TRUE(ExactlyEqual(co, Int(1)));
    EXPECT_TRUE(ExactlyEqual(si, Int(0)));
    // x^2/9 - y^2/4 = 1 multiplied by 36 gives 4x^2 - 9y^2 - 36 = 0.
    EXPECT_TRUE(ProportionalTo(hyperbola, {4, -9, 0, 0, 0, -36}));
    SymScalar x, y;
    // Parameter 0 gives the stored vertex, so the curve starts on the branch that contains it.
    hyperbola.PointAtParameter(Int(0), x, y);
    EXPECT_TRUE(ExactlyEqual(x, Int(3)));
    EXPECT_TRUE(ExactlyEqual(y, Int(0)));
}

struct FrameCase {
    const char* name;
    // Centre x and y, then vertex x and y. For a parabola the first pair is its vertex and the
    // second its focus.
    std::array<int, 4> centerAndVertex;
    // Positive for an ellipse; the parabola cases pass 0, as they have no second axis.
    int secondAxisSquare;
    std::int32_t type;
    // Compared up to a common factor, so any multiple of the equation will do. The xy, x and y
    // entries are halved.
    std::array<double, 6> coefficients;
};

TEST(SymEllipseFrameTest, CoefficientsFromGeometry)
{
    // The circle is (x - 2)^2 + (y - 3)^2 = 1, with constant 4 + 9 - 1 = 12. The shifted parabola
    // has its focus 1 above its vertex, so (x - 1)^2 = 4(y - 2), which expands to x^2 - 2x - 4y +
    // 9 and stores -1, -2 and 9.
    const FrameCase cases[] = {
        {"upright ellipse", {0, 0, 0, 2}, 1, SymEllipse::Ellipse, {4, 1, 0, 0, 0, -4}},
        {"circle (2, 3) radius 1", {2, 3, 3, 3}, 1, SymEllipse::Ellipse, {1, 1, 0, -2, -3, 12}},
        {"parabola opening up", {0, 0, 0, 1}, 0, SymEllipse::Parabola, {1, 0, 0, 0, -2, 0}},
        {"parabola opening down", {0, 0, 0, -1}, 0, SymEllipse::Parabola, {1, 0, 0, 0, 2, 0}},
        {"shifted parabola", {1, 2, 1, 3}, 0, SymEllipse::Parabola, {1, 0, 0, -1, -2, 9}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& g = c.centerAndVertex;
        const SymEllipse conic =
            SymEllipse::ConstructGeometry(nullptr, SymPoint(Int(g[0]), Int(g[1])), SymPoint(Int(g[2]), Int(g[3])),
                                          Int(c.secondAxisSquare), c.type);
        EXPECT_TRUE(ProportionalTo(conic, c.coefficients));
    }
    // The parabola's point at t is (2t, t^2), and the one at 0 of the
    // upright ellipse is its vertex.
    const SymEllipse parabola =
        SymEllipse::ConstructParabola(nullptr, SymPoint(Int(0), Int(1)), SymPoint(Int(0), Int(0)));
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.3));
    SymScalar x, y;
    parabola.PointAtParameter(t, x, y);
    // ConstructParabola takes the focus (0, 1) before the vertex (0, 0), the reverse of
    // ConstructGeometry. The curve is x^2 = 4y, and (2t)^2 = 4t^2 confirms the point for every t.
    EXPECT_TRUE(ExactlyEqual(x, SymMultiply(Int(2), t)));
    EXPECT_TRUE(ExactlyEqual(y, SymMultiply(t, t)));
    const SymEllipse upright = SymEllipse::ConstructGeometry(nullptr, SymPoint(Int(0), Int(0)),
                                                             SymPoint(Int(0), Int(2)), Int(1), SymEllipse::Ellipse);
    upright.PointAtParameter(Int(0), x, y);
    EXPECT_TRUE(ExactlyEqual(x, Int(0)));
    // The parameter is measured from the conic's own first axis and not from the x axis, so 0
    // lands on (0, 2).
    EXPECT_TRUE(ExactlyEqual(y, Int(2)));
}

TEST(SymEllipseFrameTest, TranslatedConicIsDefinedByCoefficients)
{
    SymEllipse ellipse = SymEllipse::ConstructGeometry(nullptr, SymPoint(Int(0), Int(0)), SymPoint(Int(2), Int(0)),
                                                       Int(1), SymEllipse::Ellipse);
    ellipse.TransformBy(MakeSymTranslation(SymVector(Int(1), Int(0))));
    // A transformation switches the definition over to the coefficients. Centre and vertex are
    // worked out from them afterwards, so they must come back as the old points moved by (1, 0).
    EXPECT_FALSE(ellipse.IsGeometryDefined());
    EXPECT_EQ(ellipse.GetConicType(), SymEllipse::Ellipse);
    EXPECT_TRUE(PointIs(ellipse.GetCenter(), Int(1), Int(0)));
    EXPECT_TRUE(PointIs(ellipse.GetVertexPoint(), Int(3), Int(0)));
    // (x - 1)^2 + 4y^2 = 4 expands to x^2 + 4y^2 - 2x - 3, so the halved x entry is -1 and the
    // constant 1 - 4 = -3.
    EXPECT_TRUE(ProportionalTo(ellipse, {1, 4, 0, -1, 0, -3}));

    const SymCircle circle(Int(2), Int(3), Int(1));
    const SymEllipse fromCircle = circle.ToSymEllipse(nullptr);
    // A circle has no type of its own among conics: it becomes an ellipse with equal semi-axes,
    // and its equation keeps the constant 4 + 9 - 1 = 12.
    EXPECT_EQ(fromCircle.GetConicType(), SymEllipse::Ellipse);
    EXPECT_TRUE(PointIs(fromCircle.GetCenter(), Int(2), Int(3)));
    EXPECT_TRUE(ProportionalTo(fromCircle, {1, 1, 0, -2, -3, 12}));
}
