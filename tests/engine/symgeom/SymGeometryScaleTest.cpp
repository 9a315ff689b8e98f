// Exact geometry that must not depend on the size of the figure or on
// whether its numbers are typed in or held in variables: small conics,
// axis-parallel conics given by expressions, internally touching circles,
// signed angles at the ends of their range and the foci of a circle. Each
// figure is checked at several scales, from exact numbers (the simplified
// result is the exact answer) and from variables holding the same values
// (the cached value is the answer, relative to the figure's size).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "SymGeomTestSupport.h"
#include "TestSolvingContext.h"
#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/symgeom/SymEllipse.h"
#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymTransform.h"
#include "numeric/s_ellipse.h"
#include "numeric/transform.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The exact result simplifies to the expected number, or (from variables)
// its value is within 1e-9 of the figure's size of it.
::testing::AssertionResult Is(const SymScalar& s, const SymScalar& expected, double size, bool fromVariables)
{
    const double tolerance = 1e-9 * size;
    if (std::abs(Value(s) - Value(expected)) > tolerance)
        return ::testing::AssertionFailure() << "value " << Value(s) << ", expected " << Value(expected);
    if (fromVariables)
        return ::testing::AssertionSuccess();
    const SymScalar difference = SymSubtract(s, expected).Simplify();
    if (!difference.IsZero() && std::abs(Value(difference)) > 1e-300)
        return ::testing::AssertionFailure() << Utf8(s) << " does not simplify to " << Utf8(expected.Simplify())
                                             << " (difference " << Utf8(difference) << ")";
    return ::testing::AssertionSuccess();
}

struct Scale {
    int exponent;  // the figure's unit is 10^exponent
    int shift;     // and it is moved by shift units along both axes
};

// Far from the origin means a thousand units away: a conic's coefficients
// in doubles fix a figure d units away to about 1e-16 d^2 only, so a conic
// a millionth of its distance across has no geometry left to compare.
const Scale kScales[] = {{-3, 0}, {-1, 0}, {0, 0}, {3, 0}, {0, 1000}, {-3, 1000}};

std::string Describe(const Scale& scale, bool variables)
{
    return "unit 1e" + std::to_string(scale.exponent) + ", shifted by " + std::to_string(scale.shift) +
           (variables ? ", from variables" : ", from exact numbers");
}

// x^2 + 4 y^2 - 2 x - 8 y + 1 = 0: centre (1, 1), semi-axes 2 and 1, in the
// unit L and shifted by h: (x - h)^2 + 4 (y - h)^2 - 2 L (x - h) - 8 L (y - h)
// + L^2 = 0, times k.
std::array<SymScalar, 6> ScaledEllipse(const SymScalar& L, const SymScalar& h, const SymScalar& k)
{
    const SymScalar x0 = SymAdd(L, h);  // the centre (x0, x0)
    const SymScalar c4 = SymNegate(x0);
    const SymScalar c5 = SymMultiply(Int(-4), x0);
    // 5 x0^2 - 4 L^2: the value at the origin.
    const SymScalar c6 = SymSubtract(SymMultiply(Int(5), SymMultiply(x0, x0)), SymMultiply(Int(4), SymMultiply(L, L)));
    return {k, SymMultiply(Int(4), k), Int(0), SymMultiply(c4, k), SymMultiply(c5, k), SymMultiply(c6, k)};
}

SymEllipse FromCoefficients(SolvingContext* context, const std::array<SymScalar, 6>& c)
{
    return SymEllipse::ConstructCoefficients(context, c[0], c[1], c[2], c[3], c[4], c[5]);
}

// Centre (x0, x0), semi-axes 2 L and L along the axes, first axis end at
// x0 +- 2 L, area 2 pi L^2, foci x0 +- sqrt(3) L.
void ExpectAxisParallelEllipse(SymEllipse conic, const SymScalar& L, const SymScalar& x0, bool fromVariables)
{
    const double size = Value(L);
    EXPECT_EQ(conic.GetConicType(), SymEllipse::Ellipse);
    EXPECT_TRUE(Is(conic.GetCenter().GetX(), x0, size, fromVariables));
    EXPECT_TRUE(Is(conic.GetCenter().GetY(), x0, size, fromVariables));
    SymScalar a, b, cosine, sine, area;
    conic.GetSemiAxes(a, b);
    EXPECT_TRUE(Is(a, SymMultiply(Int(2), L), size, fromVariables));
    EXPECT_TRUE(Is(b, L, size, fromVariables));
    conic.GetAxesAndOrientation(a, b, cosine, sine);
    EXPECT_TRUE(Is(a, SymMultiply(Int(2), L), size, fromVariables));
    EXPECT_TRUE(Is(b, L, size, fromVariables));
    EXPECT_NEAR(std::abs(Value(cosine)), 1.0, 1e-9);
    EXPECT_NEAR(Value(sine), 0.0, 1e-9);
    const SymScalar end = SymAdd(x0, SymMultiply(Int(Value(cosine) > 0 ? 2 : -2), L));
    EXPECT_TRUE(Is(conic.GetVertexPoint().GetX(), end, size, fromVariables));
    EXPECT_TRUE(Is(conic.GetVertexPoint().GetY(), x0, size, fromVariables));
    conic.GetArea(area);
    EXPECT_NEAR(Value(area), 2 * kPi * size * size, 1e-9 * 2 * kPi * size * size);
    SymPoint f1, f2;
    conic.GetFociCached(f1, f2);
    const double focal = std::sqrt(3.0) * size;
    EXPECT_NEAR(std::abs(Value(f1.GetX()) - Value(x0)), focal, 1e-9 * size);
    EXPECT_NEAR(Value(f1.GetX()) + Value(f2.GetX()), 2 * Value(x0), 1e-9 * size);
    EXPECT_NEAR(Value(f1.GetY()), Value(x0), 1e-9 * size);
    EXPECT_NEAR(Value(f2.GetY()), Value(x0), 1e-9 * size);
}

}  // namespace

// The conic (1, 4, 0, -1, -4, 1) / 10^7, once read as a point, and the same
// ellipse at other scales, with coefficients of the size a conic through
// five of its points has (about the unit to the eighth power) and of unit
// size.
TEST(SymGeometryScaleTest, SmallAndLargeConicsKeepTheirGeometry)
{
    TestSolvingContext context;
    for (const bool variables : {false, true})
        for (const Scale& scale : kScales)
            for (const int factor : {-7, 8 * scale.exponent, 0}) {
                SCOPED_TRACE(Describe(scale, variables) + ", coefficients times 1e" + std::to_string(factor));
                Numbers numbers(variables);
                const SymScalar L = Ten(scale.exponent);
                const SymScalar h = SymMultiply(Int(scale.shift), L);
                std::array<SymScalar, 6> c = ScaledEllipse(L, h, Ten(factor));
                for (SymScalar& x : c)
                    x = numbers(x);
                ExpectAxisParallelEllipse(FromCoefficients(variables ? &context : nullptr, c), L, SymAdd(L, h),
                                          variables);
            }
}

// The numeric conic's coefficients are brought to the scale of the exact
// ones at every size of those: (1, 1, 0, 0, 0, -1) times 10^n.
TEST(SymGeometryScaleTest, NumericValuesKeepTheScaleOfTheCoefficients)
{
    for (const int exponent : {-24, -9, 0, 9}) {
        SCOPED_TRACE("coefficients times 1e" + std::to_string(exponent));
        const SymScalar k = Ten(exponent);
        SymEllipse conic = FromCoefficients(nullptr, {k, k, Int(0), Int(0), Int(0), SymNegate(k)});
        conic.SetNumericValues(s_ellipse::ConstructFromCoefficients(2.0, 2.0, 0.0, 0.0, 0.0, -2.0), true);
        std::array<SymScalar, 6> c;
        conic.GetRawCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
        const double expected[] = {1, 1, 0, 0, 0, -1};
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(Value(c[i]), expected[i] * Value(k), 1e-15 * Value(k)) << "c" << i + 1;
    }
}

// c3 is zero in value but not the number 0: coefficients in variables, and
// a tilted ellipse turned onto the axes by a similarity built from
// variables.
TEST(SymGeometryScaleTest, AxisParallelConicsGivenByExpressions)
{
    for (const Scale& scale : kScales) {
        SCOPED_TRACE(Describe(scale, true));
        Numbers numbers(true);
        const SymScalar L = Ten(scale.exponent);
        const SymScalar x0 = SymAdd(L, SymMultiply(Int(scale.shift), L));
        std::array<SymScalar, 6> c = ScaledEllipse(L, SymMultiply(Int(scale.shift), L), Int(1));
        for (SymScalar& x : c)
            x = numbers(x);
        const SymEllipse conic = FromCoefficients(nullptr, c);
        ExpectAxisParallelEllipse(conic, L, x0, true);

        // The exact result holds at the other values the variables may take:
        // those of the same ellipse turned about its centre, against the
        // numeric conic of these values.
        std::array<SymScalar, 6> symbols = c;
        quadratic_form form = quadratic_form::ConstructFromCoefficients(
            c[0].GetValue(), c[1].GetValue(), c[2].GetValue(), c[3].GetValue(), c[4].GetValue(), c[5].GetValue());
        form.TransformBy(RotationAboutPoint(SCReal(0.3), s_point(Value(x0), Value(x0))));
        const std::array<SCReal, 6> values = {form.q[0][0], form.q[1][1], form.q[0][1],
                                              form.q[0][2], form.q[1][2], form.q[2][2]};
        const s_ellipse moved = s_ellipse::ConstructFromCoefficients(values[0], values[1], values[2], values[3],
                                                                      values[4], values[5]);
        SymScalar a, b;
        conic.GetSemiAxes(a, b);
        const double size = Value(L);
        const auto at = [&](const SymScalar& s) { return s.EvaluateAtMany(symbols.data(), values.data(), 6).value; };
        EXPECT_NEAR(at(a), 2 * size, 1e-9 * size);
        EXPECT_NEAR(at(b), size, 1e-9 * size);
        EXPECT_NEAR((moved.GetFirstAxisEnd() - moved.GetCenter()).Length().value, 2 * size, 1e-9 * size);
        EXPECT_NEAR(at(conic.GetCenter().GetX()), moved.GetCenter().x.value, 1e-9 * size);
        EXPECT_NEAR(at(conic.GetCenter().GetY()), moved.GetCenter().y.value, 1e-9 * size);
        const s_vector axis = moved.GetFirstAxisEnd() - moved.GetCenter();
        const s_vector mine(at(conic.GetVertexPoint().GetX()) - moved.GetCenter().x.value,
                            at(conic.GetVertexPoint().GetY()) - moved.GetCenter().y.value);
        EXPECT_NEAR(std::abs(s_vector::Cross(axis, mine).value), 0.0, 1e-9 * size * size) << "the same axis";
    }

    // Centre (1, 1), semi-axes 2 and 1, first axis at an angle theta; turned
    // back by theta about the centre and then scaled by k about it.
    for (const double theta : {0.5, -2.0, kPi / 2})
        for (const Scale& scale : kScales) {
            SCOPED_TRACE(Describe(scale, true) + ", tilt " + std::to_string(theta));
            Numbers numbers(true);
            const SymScalar L = Ten(scale.exponent);
            const SymScalar x0 = numbers(SymAdd(L, SymMultiply(Int(scale.shift), L)));
            const SymScalar angle = Var(u"theta", theta);
            const SymScalar k = Var(u"k", 1.5);
            const SymPoint centre(x0, x0);
            const SymVector axis(SymCos(angle, false), SymSin(angle, false));
            const SymPoint vertex(SymVector::Sum(centre, ScalarTimesVector(SymMultiply(Int(2), L), axis)));
            SymEllipse conic =
                SymEllipse::ConstructGeometry(nullptr, centre, vertex, SymMultiply(L, L), SymEllipse::Ellipse);
            conic.TransformBy(
                SymTransform::Compose(MakeSymDilation(k, centre), MakeSymRotation(SymNegate(angle), centre)));
            ExpectAxisParallelEllipse(conic, SymMultiply(k, L), x0, true);
        }
}

// Circles that touch from inside are 0 apart at every scale; a reported
// pair, the same pair the other way round, and a pair touching outside.
TEST(SymGeometryScaleTest, TouchingCirclesAreZeroApart)
{
    struct Pair {
        SymScalar x1, y1, r1, x2, y2, r2;
    };
    const Pair inside{Ratio(-11500, 3), Int(1500), Ratio(16000, 3), Ratio(-88250, 39), Ratio(-29500, 13), Int(1250)};
    const Pair outside{Int(0), Int(0), Int(3), Ratio(12, 5), Ratio(16, 5), Int(1)};
    for (const bool variables : {false, true})
        for (const Scale& scale : kScales)
            for (const Pair& pair : {inside, outside})
                for (const bool swapped : {false, true}) {
                    SCOPED_TRACE(Describe(scale, variables) + (swapped ? ", swapped" : ""));
                    Numbers numbers(variables);
                    const SymScalar unit = Ten(scale.exponent - 3);
                    const SymScalar h = SymMultiply(Int(scale.shift), Ten(scale.exponent));
                    const auto place = [&](const SymScalar& v, bool shifted) {
                        const SymScalar scaled = SymMultiply(v, unit);
                        return numbers(shifted ? SymAdd(scaled, h) : scaled);
                    };
                    const SymCircle c1(place(pair.x1, true), place(pair.y1, true), place(pair.r1, false));
                    const SymCircle c2(place(pair.x2, true), place(pair.y2, true), place(pair.r2, false));
                    const SymScalar gap = swapped ? SymCircleCircleDistance(c2, c1) : SymCircleCircleDistance(c1, c2);
                    EXPECT_TRUE(Is(gap, Int(0), Value(c1.GetRadius()) + Value(c2.GetRadius()), variables));
                }
}

// Signed angles lie in (-pi, pi]: normals once found at 3pi/2 give -pi/2 in
// value and simplified, at every scale of the normals; opposite normals give
// pi.
TEST(SymGeometryScaleTest, SignedAnglesStayInTheirRange)
{
    for (const bool variables : {false, true})
        for (const int exponent : {-3, 0, 3}) {
            SCOPED_TRACE(std::string(variables ? "variables" : "exact") + ", normals times 1e" +
                         std::to_string(exponent));
            Numbers numbers(variables);
            const SymScalar k = Ten(exponent);
            const auto line = [&](const SymScalar& a, const SymScalar& b) {
                return SymLine::ConstructABC(numbers(SymMultiply(a, k)), numbers(SymMultiply(b, k)), Int(0), false);
            };
            const SymLine l1 = line(Int(-1), Ratio(13, 3));
            const SymLine l2 = line(Ratio(104, 9), Ratio(8, 3));
            const SymScalar minusHalfPi = SymDivide(SymNegate(SymPi()), Int(2));
            const SymScalar angle = SymLinesSignedAngle(l1, l2);
            EXPECT_TRUE(Is(angle, minusHalfPi, 1.0, variables));
            EXPECT_NEAR(Value(angle.Simplify()), -kPi / 2, 1e-12);
            EXPECT_TRUE(Is(SymLinesSignedAngle(l2, l1), SymNegate(minusHalfPi), 1.0, variables));

            const SymLine left = line(Int(-1), Int(0));
            const SymLine right = line(Int(1), Int(0));
            for (const SymScalar& opposite : {SymLinesSignedAngle(left, right), SymLinesSignedAngle(right, left)}) {
                EXPECT_GT(Value(opposite), 0.0);
                EXPECT_TRUE(Is(opposite, SymPi(), 1.0, variables));
            }
        }
}

// The foci of a circle coincide at its centre, whether the circle is given
// by its geometry, by coefficients, or turned by a rotation built from
// variables.
TEST(SymGeometryScaleTest, CircleFociCoincide)
{
    TestSolvingContext context;
    for (const bool variables : {false, true})
        for (const Scale& scale : kScales) {
            SCOPED_TRACE(Describe(scale, variables));
            Numbers numbers(variables);
            const SymScalar L = Ten(scale.exponent);
            const SymScalar h = SymMultiply(Int(scale.shift), L);
            const SymScalar cx = numbers(SymAdd(SymMultiply(Int(3), L), h));
            const SymScalar cy = numbers(SymAdd(SymMultiply(Int(-2), L), h));
            const SymScalar r = numbers(SymMultiply(Ratio(7, 3), L));
            const SymPoint centre(cx, cy);
            std::vector<SymEllipse> conics;
            // First axis ends at directions of irrational slope: a^2 - b^2 is
            // a rounding error, whose root put the foci 2.6e-8 r apart.
            for (const SymScalar& angle : {Ratio(2, 7), Int(1)}) {
                const SymVector direction(SymCos(angle, false), SymSin(angle, false));
                const SymPoint onCircle(SymVector::Sum(centre, ScalarTimesVector(r, direction)));
                conics.push_back(SymEllipse::ConstructGeometry(nullptr, centre, onCircle, SymMultiply(r, r),
                                                               SymEllipse::Ellipse));
            }
            conics.push_back(SymCircle(cx, cy, r).ToSymEllipse(variables ? &context : nullptr));
            SymEllipse turned = conics.back();
            turned.TransformBy(MakeSymRotation(Var(u"theta", 0.7), SymPoint(Int(0), Int(0))));
            conics.push_back(turned);
            SymEllipse fromTurnedGeometry = conics.front();
            fromTurnedGeometry.TransformBy(MakeSymRotation(Var(u"phi", -2.2), centre));
            conics.push_back(fromTurnedGeometry);
            for (std::size_t i = 0; i < conics.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "conic " << i);
                SymPoint f1, f2;
                conics[i].GetFociCached(f1, f2);
                const double size = Value(r);
                EXPECT_LE(std::hypot(Value(f1.GetX()) - Value(f2.GetX()), Value(f1.GetY()) - Value(f2.GetY())),
                          1e-12 * size);
                const SymPoint c = conics[i].GetCenter();
                EXPECT_NEAR(Value(f1.GetX()), Value(c.GetX()), 1e-9 * size);
                EXPECT_NEAR(Value(f1.GetY()), Value(c.GetY()), 1e-9 * size);
            }
        }
}
