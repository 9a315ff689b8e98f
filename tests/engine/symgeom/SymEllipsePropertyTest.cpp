// Random exact conics against the numeric conics: the same type, centre,
// axes, foci and curve, for conics from coefficients and from geometry.
#include "engine/symgeom/SymEllipse.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/symgeom/TestSolvingContext.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
double Value(const SymScalar& s) { return s.GetValue().value; }

// Used with a factor of one plus the size of the expected value, so it acts as an absolute bound
// near zero and as a relative one for large coordinates.
constexpr double kTolerance = 1e-9;

void ExpectNear(const SymVector& p, const s_point& q, const char* what)
{
    EXPECT_NEAR(Value(p.GetX()), q.x.value, kTolerance * (1.0 + std::abs(q.x.value))) << what;
    EXPECT_NEAR(Value(p.GetY()), q.y.value, kTolerance * (1.0 + std::abs(q.y.value))) << what;
}

double Distance(const s_point& a, const s_point& b) { return std::hypot((a.x - b.x).value, (a.y - b.y).value); }

// The conic's equation at the point, over the size of its terms.
double RelativeResidual(const std::array<double, 6>& c, double x, double y)
{
    // The coefficients come as x^2, y^2, half xy, half x, half y and constant, hence the factors
    // of 2. Dividing by the summed sizes below makes the result independent of the equation's
    // scale.
    const double terms[] = {c[0] * x * x, c[1] * y * y, 2 * c[2] * x * y, 2 * c[3] * x, 2 * c[4] * y, c[5]};
    double sum = 0.0, size = 0.0;
    for (double t : terms) {
        sum += t;
        size += std::abs(t);
    }
    return std::abs(sum) / size;
}

// Type, centre, first axis end, second semi-axis, foci and points of the
// symbolic conic against the numeric conic of the same coefficients.
void CompareWithNumeric(SymEllipse conic, const std::array<double, 6>& c, std::mt19937& random)
{
    const s_ellipse numeric = s_ellipse::ConstructFromCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    // A failed ASSERT leaves this helper but not the calling loop, so the later rounds still run.
    ASSERT_LE(numeric.type, s_ellipse::Parabola);
    EXPECT_EQ(conic.GetConicType(), numeric.type);
    ExpectNear(conic.GetCenter(), numeric.center, "centre");
    // For a parabola these two slots hold other points: the centre is its vertex and the first
    // axis end is its focus.
    ExpectNear(conic.GetVertexPoint(), numeric.first_axis_end, "first axis end");
    // A parabola has no second semi-axis to compare. For a hyperbola the stored square is
    // negative, so the absolute value is taken before the root.
    if (numeric.type != s_ellipse::Parabola) {
        EXPECT_NEAR(std::sqrt(std::abs(Value(conic.GetSecondAxisSquare()))),
                    Distance(numeric.second_axis_end, numeric.center), kTolerance * 10);
    }
    s_point p1, p2;
    numeric.GetFoci(p1, p2);
    SymPoint second, first;
    // The outputs arrive with the second focus first, the reverse of the numeric GetFoci, so the
    // variables are named to match.
    conic.GetFociCached(second, first);
    ExpectNear(first, p1, "first focus");
    ExpectNear(second, p2, "second focus");
    EXPECT_FALSE(conic.IsNegated());
    // The sampled points are tested against the equation itself, so the symbolic and numeric
    // conics need not share a parametrisation.
    std::uniform_real_distribution<double> parameter(-1.2, 1.2);
    for (int i = 0; i < 5; ++i) {
        SymScalar x, y;
        conic.PointAtParameter(SymScalar::ConstructReal(SCReal(parameter(random))), x, y);
        EXPECT_LT(RelativeResidual(c, Value(x), Value(y)), 1e-9) << "point of the curve";
    }
}

std::array<double, 6> Values(const std::array<int, 6>& c)
{
    return {double(c[0]), double(c[1]), double(c[2]), double(c[3]), double(c[4]), double(c[5])};
}

SymEllipse FromIntegers(SolvingContext* context, const std::array<int, 6>& c)
{
    return SymEllipse::ConstructCoefficients(context, Int(c[0]), Int(c[1]), Int(c[2]), Int(c[3]), Int(c[4]),
                                             Int(c[5]));
}

// -det of the conic matrix.
double NegatedDeterminant(const std::array<double, 6>& c)
{
    // Expands the determinant of [[A, C, D], [C, B, E], [D, E, F]] with the sign changed. The unit
    // circle, A = B = 1 and F = -1, gives 1; a value of 0 means the conic is degenerate, such as a
    // pair of lines.
    const double A = c[0], B = c[1], C = c[2], D = c[3], E = c[4], F = c[5];
    return A * E * E + B * D * D + C * C * F - A * B * F - 2 * C * D * E;
}

}  // namespace

TEST(SymEllipsePropertyTest, RandomCoefficientsAgreeWithTheNumericConic)
{
    const unsigned seed = 7131;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coefficient(-6, 6);
    int compared = 0;
    // The loop stops once enough conics pass the filter. The count is checked at the end, so a
    // filter that rejects too many rounds fails the test instead of passing with little compared.
    for (int round = 0; round < 400 && compared < 60; ++round) {
        std::array<int, 6> c;
        for (int& x : c)
            x = coefficient(random);
        const std::array<double, 6> v = Values(c);
        // Positive for ellipses, negative for hyperbolas and zero for parabolas. The inputs are
        // small integers, so the comparison with 0.0 is exact.
        const double d = v[0] * v[1] - v[2] * v[2];
        // Also a whole number here, so a bound of 0.5 separates zero from the rest. For A = B = 1
        // and F = 1 it is -1, and A * delta < 0 marks an ellipse without real points; F = -1 gives
        // 1 and is kept.
        const double delta = NegatedDeterminant(v);
        // Central conics with real points that are not line pairs.
        if (d == 0.0 || std::abs(delta) < 0.5 || (d > 0.0 && v[0] * delta < 0.0))
            continue;
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        TestSolvingContext context;
        // Alternates between a solving context and none, since both ways of building the
        // expressions must describe the same conic.
        CompareWithNumeric(FromIntegers(round % 2 == 0 ? &context : nullptr, c), v, random);
        ++compared;
    }
    EXPECT_GE(compared, 60);
}

TEST(SymEllipsePropertyTest, RandomParabolasAgreeWithTheNumericConic)
{
    const unsigned seed = 7108;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> small(-4, 4);
    int compared = 0;
    for (int round = 0; round < 200 && compared < 40; ++round) {
        // (a x + b y)^2 + 2 d x + 2 e y + f
        const int a = small(random), b = small(random), d = small(random), e = small(random), f = small(random);
        // The determinant of this conic is -(a e - b d)^2. When it is 0 the linear part runs along
        // a x + b y and the equation falls apart into parallel lines: a = 1, b = 0, e = 0 leaves
        // x^2 + 2 d x + f, with no y in it.
        if (a * e - b * d == 0 || (a == 0 && b == 0))
            continue;
        // Negating all six coefficients leaves the curve unchanged, so every third round checks
        // that the result does not depend on the sign of the equation.
        const int sign = round % 3 == 0 ? -1 : 1;
        // The products give c1 c2 - c3^2 = a^2 b^2 - (a b)^2 = 0 exactly, so the conic is a
        // parabola without rounding.
        const std::array<int, 6> c = {sign * a * a, sign * b * b, sign * a * b, sign * d, sign * e, sign * f};
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        TestSolvingContext context;
        CompareWithNumeric(FromIntegers(round % 2 == 0 ? &context : nullptr, c), Values(c), random);
        ++compared;
    }
    EXPECT_GE(compared, 40);
}

TEST(SymEllipsePropertyTest, RandomConicsFromAxesAgreeWithTheNumericConic)
{
    const unsigned seed = 7133;
    std::mt19937 random(seed);
    // Exact unit directions from Pythagorean triples.
    const int triples[][3] = {{3, 4, 5}, {5, 12, 13}, {8, 15, 17}, {1, 0, 1}, {0, 1, 1}, {7, 24, 25}};
    std::uniform_int_distribution<int> pick(0, 5), small(-5, 5), size(1, 6), sign(0, 1), type(0, 2);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        const int* triple = triples[pick(random)];
        const int sx = sign(random) ? 1 : -1, sy = sign(random) ? 1 : -1;
        // For 3, 4, 5 this is (3/5, 4/5), a rational vector of length exactly 1, so no square root
        // enters the input geometry.
        const SymVector u(SymDivide(Int(sx * triple[0]), Int(triple[2])), SymDivide(Int(sy * triple[1]), Int(triple[2])));
        const SymPoint center(Int(small(random)), Int(small(random)));
        const int a = size(random);
        int b = size(random);
        const std::int32_t kind = type(random);
        // Equal semi-axes would make a circle, whose coefficients do not tell where the first axis
        // points, so the rebuilt vertex could not be compared.
        if (kind == SymEllipse::Ellipse && b == a)
            b = a + 1;
        const SymPoint vertex(SymVector::Sum(center, ScalarTimesVector(Int(a), u)));
        // The sign carries the type: b = 2 is stored as 4 for an ellipse and as -4 for a
        // hyperbola.
        const SymScalar secondAxisSquare = Int(kind == SymEllipse::Hyperbola ? -b * b : b * b);
        TestSolvingContext context;
        SymEllipse geometric = SymEllipse::ConstructGeometry(round % 2 == 0 ? &context : nullptr, center, vertex,
                                                             secondAxisSquare, kind);
        // The numeric constructor wants the end of the second axis as a point, so b steps are
        // taken from the centre at a right angle to u.
        const s_point coVertex(center.ToNumericPoint() + SCReal(double(b)) * u.Perpendicular().ToNumericVector());
        const s_ellipse numeric =
            s_ellipse::ConstructFromAxes(center.ToNumericPoint(), vertex.ToNumericPoint(), coVertex, kind);
        // The derived coefficients are the numeric ones up to a factor.
        std::array<SymScalar, 6> raw;
        geometric.GetRawCoefficients(raw[0], raw[1], raw[2], raw[3], raw[4], raw[5]);
        std::array<double, 6> mine;
        for (std::size_t i = 0; i < 6; ++i)
            mine[i] = Value(raw[i]);
        const s_ellipse derived = s_ellipse::ConstructFromCoefficients(mine[0], mine[1], mine[2], mine[3], mine[4], mine[5]);
        // An implicit equation is fixed only up to a factor, so the numeric coefficients are
        // multiplied by this one before the comparison.
        const double k = derived.GetScaleRelativeTo(numeric).value;
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(mine[static_cast<std::size_t>(i)], k * numeric.GetCoefficient(i).value,
                        1e-9 * (1.0 + std::abs(mine[static_cast<std::size_t>(i)])))
                << "c" << i + 1;
        // The foci from the geometry are the numeric foci of the same conic.
        s_point p1, p2;
        numeric.GetFoci(p1, p2);
        SymPoint f1, f2;
        geometric.GetFoci(f1, f2, p1, p2);
        // The foci may come in either order. If f1 matches neither numeric focus the swapped
        // pairing is used, and the checks below then report the mismatch.
        const bool same = std::abs(Value(f1.GetX()) - p1.x.value) + std::abs(Value(f1.GetY()) - p1.y.value) < 1e-9;
        ExpectNear(same ? f1 : f2, p1, "focus");
        ExpectNear(same ? f2 : f1, p2, "other focus");
        // And the conic rebuilt from its coefficients is that conic again.
        CompareWithNumeric(SymEllipse::ConstructCoefficients(geometric.GetContext(), raw[0], raw[1], raw[2], raw[3],
                                                             raw[4], raw[5]),
                           mine, random);
    }
}
