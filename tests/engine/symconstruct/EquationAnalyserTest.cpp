// Typed equations recognised as lines, circles and conics: the worked
// equations, equations the analyser must refuse, and random typed curves
// whose objects satisfy the typed equation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/symobjects/EquationAnalyser.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/EqualRValue.h"

namespace {

// Builds equations as symbolic trees over the analyser's own X and Y and checks what AsLine,
// AsCircle and AsConic make of them. The first test runs a table of fixed equations through all
// three, then picks rows by index to compare exact coefficients. The second draws equations from a
// seeded generator, samples numeric points from the object returned, and puts them back into the
// zero form of the typed equation. Each test works on one Fixture, which owns the engine and the
// analyser.
SymScalar Eq(const SymScalar& left, const SymScalar& right) { return SymScalar(new EqualRValue(left, right)); }
SymScalar Sq(const SymScalar& x) { return SymPower(x, Int(2)); }
SymScalar Mul(const SymScalar& a, const SymScalar& b) { return SymMultiply(a, b); }
SymScalar Add(const SymScalar& a, const SymScalar& b) { return SymAdd(a, b); }

double V(const SymScalar& s) { return s.GetValue().value; }

// The expression at (x, y).
double At(const EquationAnalyser& q, const SymScalar& e, double x, double y)
{
    // Variables and values are paired by position, so both arrays must keep the order X, Y.
    SymScalar vars[2] = {q.GetX(), q.GetY()};
    SCReal values[2] = {SCReal(x), SCReal(y)};
    return e.EvaluateAtMany(vars, values, 2).value;
}

struct Fixture {
    Fixture() : q(e.Context()), X(q.GetX()), Y(q.GetY()) {}
    // Members are initialised in declaration order: q needs e's context, and X and Y come from q,
    // so this order must stay.
    SymbolicEngine e;
    EquationAnalyser q;
    SymScalar X, Y;
};

TEST(EquationAnalyserTest, WorkedEquations)
{
    Fixture f;
    const SymScalar &X = f.X, &Y = f.Y;
    // Bit flags, because one equation can be several kinds: a line is also accepted as a conic
    // without square terms, giving 1 | 4 = 5.
    enum Kind { LineKind = 1, CircleKind = 2, ConicKind = 4 };
    struct Case {
        const char* what;
        SymScalar equation;
        int kinds;
    } cases[] = {
        {"2x = 4 - y", Eq(Mul(Int(2), X), SymSubtract(Int(4), Y)), LineKind | ConicKind},
        {"xy = 1", Eq(Mul(X, Y), Int(1)), ConicKind},
        {"x^2 + y^2 = 4", Eq(Add(Sq(X), Sq(Y)), Int(4)), CircleKind | ConicKind},
        {"2x^2 + 2y^2 = 8", Eq(Add(Mul(Int(2), Sq(X)), Mul(Int(2), Sq(Y))), Int(8)), CircleKind | ConicKind},
        {"x^3 + y = 0", Eq(Add(SymPower(X, Int(3)), Y), Int(0)), 0},
        {"0 = 5", Eq(Int(0), Int(5)), 0},
        // A coefficient holding a coordinate makes no line or conic.
        {"sin x + y = 0", Eq(Add(SymSin(X, false), Y), Int(0)), 0},
        {"y/x = 1", Eq(SymDivide(Y, X), Int(1)), 0},
        // No square terms: a line, never a circle.
        {"x + y = 0", Eq(Add(X, Y), Int(0)), LineKind | ConicKind},
        // Too large to expand: refused, nothing made.
        {"(x + y)^30000 = 1", Eq(SymPower(Add(X, Y), Int(30000)), Int(1)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 7s are markers. After a refusal the offset and radius are read again and must still
        // be 7, so a failed call may not touch its output.
        SymLine line = SymLine::ConstructABC(Int(7), Int(7), Int(7), false);
        SymCircle circle = SymCircle::ConstructCenterRadius(SymVector(Int(7), Int(7)), Int(7));
        SymEllipse conic = SymEllipse::ConstructDefault(f.e.Context());
        EXPECT_EQ(f.q.AsLine(c.equation, line), (c.kinds & LineKind) != 0);
        EXPECT_EQ(f.q.AsCircle(c.equation, circle), (c.kinds & CircleKind) != 0);
        EXPECT_EQ(f.q.AsConic(c.equation, conic), (c.kinds & ConicKind) != 0);
        if (!(c.kinds & LineKind))
            EXPECT_EQ(V(line.GetOffset()), 7.0);
        if (!(c.kinds & CircleKind))
            EXPECT_EQ(V(circle.GetRadius()), 7.0);
    }

    // 2X + Y - 4 = 0.
    SymLine line;
    // The checks from here on address the table by position (rows 0, 1, 2, 3 and 9), so a new row
    // belongs at the end.
    ASSERT_TRUE(f.q.AsLine(cases[0].equation, line));
    EXPECT_EQ(V(line.GetNormalX()), 2.0);
    EXPECT_EQ(V(line.GetNormalY()), 1.0);
    // The sign shows that the zero form is left minus right: 2x - (4 - y) has constant -4, while
    // right minus left would give +4.
    EXPECT_EQ(V(line.GetOffset()), -4.0);

    // XY = 1: B/2 = 1/2 in the xy slot.
    SymEllipse conic = SymEllipse::ConstructDefault(f.e.Context());
    ASSERT_TRUE(f.q.AsConic(cases[1].equation, conic));
    SymScalar c[6];
    conic.GetRawCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    // Slot order is x^2, y^2, xy, x, y, constant. The three middle terms are stored halved, the
    // constant is not.
    const double expected[6] = {0, 0, 0.5, 0, 0, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(V(c[i]), expected[i]) << "coefficient " << i;
    SymScalar A, C, B, D, E, F;
    ASSERT_TRUE(f.q.QuadraticCoefficients(f.q.ToZeroForm(cases[1].equation), A, C, B, D, E, F));
    // The same xy term read straight from the equation is the full 1, twice what the conic stores.
    // The two square coefficients come before it in the argument list.
    EXPECT_EQ(V(B), 1.0);

    // Both circle equations: D = E = 0, F = -4, radius 2 about the origin.
    for (int i : {2, 3}) {
        SymCircle circle;
        ASSERT_TRUE(f.q.AsCircle(cases[i].equation, circle));
        EXPECT_EQ(V(circle.GetCoefficientD()), 0.0);
        EXPECT_EQ(V(circle.GetCoefficientE()), 0.0);
        // For 2x^2 + 2y^2 = 8 this holds only if the common factor is divided out: -8 / 2 = -4.
        EXPECT_EQ(V(circle.GetCoefficientF()), -4.0);
        EXPECT_NEAR(V(circle.GetRadius()), 2.0, 1e-15);
        EXPECT_NEAR(V(circle.GetCenter().GetX()), 0.0, 1e-15);
    }
    // The refused equation is one whose expansion gives up.
    SymScalar large = f.q.ToZeroForm(cases[9].equation);
    EXPECT_THROW(large.Expand(), AlgebraException);
    SymScalar s[6];
    // The exception from expanding must not escape the coefficient readers; they report it as
    // false.
    EXPECT_FALSE(f.q.LinearCoefficients(f.q.ToZeroForm(cases[9].equation), s[0], s[1], s[2]));
    EXPECT_FALSE(f.q.QuadraticCoefficients(f.q.ToZeroForm(cases[9].equation), s[0], s[1], s[2], s[3], s[4], s[5]));

    // Not an equation: the expression itself is its zero form.
    SymScalar a, b, k;
    EXPECT_TRUE(f.q.LinearCoefficients(f.q.ToZeroForm(Add(X, Int(3))), a, b, k));
    EXPECT_EQ(V(k), 3.0);
}

// Random lines, circles and conics typed in several shapes, with integer
// and variable coefficients: each is recognised, and the object built
// satisfies the typed equation at 20 of its points.
TEST(EquationAnalyserTest, RandomTypedCurvesAreRecognisedAndSatisfied)
{
    const unsigned seed = TestSeed(60217u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> small(-6, 6);
    std::uniform_real_distribution<double> unit(0, 1);
    Fixture f;
    const SymScalar &X = f.X, &Y = f.Y;
    // One draw in four is a user value from 0.5 to 3.5, which cannot be zero and so ignores the
    // flag. The rest are integers from -6 to 6, redrawn while zero if nonzero is asked for.
    auto coefficient = [&](bool nonzero) {
        if (rng() % 4 == 0)
            return f.e.UserValue(0.5 + 3 * unit(rng));
        int n = small(rng);
        while (nonzero && n == 0)
            n = small(rng);
        return Int(n);
    };
    // Scale an equation's two sides, and move a term across.
    auto typed = [&](const SymScalar& zero, const SymScalar& term) {
        const SymScalar k = Int(1 + static_cast<int>(rng() % 3));
        return Eq(Mul(k, SymSubtract(zero, term)), SymNegate(Mul(k, term)));
    };
    int lines = 0, circles = 0, conics = 0;
    for (int round = 0; round < 90; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int kind = round % 3;
        if (kind == 0) {
            // Only a must be nonzero: that alone keeps the equation a line when b is 0.
            const SymScalar a = coefficient(true), b = coefficient(false), c = coefficient(false);
            const SymScalar zero = Add(Add(Mul(a, X), Mul(b, Y)), c);
            const SymScalar equation = typed(zero, Mul(b, Y));
            SymLine line;
            ASSERT_TRUE(f.q.AsLine(equation, line));
            const s_line l = line.ToNumericLine();
            const s_vector n = l.normal;
            const double len2 = (n.x * n.x + n.y * n.y).value;
            for (int i = 0; i < 20; ++i) {
                const double t = 20 * unit(rng) - 10;
                // Starts at the foot of the perpendicular from the origin, -n c / |n|^2, and moves
                // t along (-n.y, n.x). Dividing by len2 allows a normal of any length: for 2x + y
                // - 4 the foot is (1.6, 0.8).
                const double x = -n.x.value * l.constant.value / len2 - n.y.value * t;
                const double y = -n.y.value * l.constant.value / len2 + n.x.value * t;
                EXPECT_NEAR(At(f.q, f.q.ToZeroForm(equation), x, y), 0.0, 1e-9 * (1 + std::abs(t)) * 10);
            }
            ++lines;
        } else if (kind == 1) {
            // k((X - p)^2 + (Y - q)^2 - r^2) typed as a sum of squares.
            const SymScalar p = coefficient(false), qq = coefficient(false), r = coefficient(true);
            const SymScalar zero = SymSubtract(Add(Sq(SymSubtract(X, p)), Sq(SymSubtract(Y, qq))), Sq(r));
            const SymScalar equation = typed(zero, Sq(SymSubtract(Y, qq)));
            SymCircle circle;
            ASSERT_TRUE(f.q.AsCircle(equation, circle));
            const s_circle c = circle.ToNumericCircle();
            // r may be negative, but the equation holds only its square, so the radius is compared
            // with |r|.
            EXPECT_NEAR(c.radius.value, std::abs(V(r)), 1e-12);
            for (int i = 0; i < 20; ++i) {
                const double t = 2 * M_PI * unit(rng);
                const double x = c.center.x.value + c.radius.value * std::cos(t);
                const double y = c.center.y.value + c.radius.value * std::sin(t);
                EXPECT_NEAR(At(f.q, f.q.ToZeroForm(equation), x, y), 0.0, 1e-9 * (1 + x * x + y * y));
            }
            ++circles;
        } else {
            SymScalar k[6];
            for (SymScalar& s : k)
                s = coefficient(false);
            // Drawn again as nonzero, so an x^2 term is present and AsLine has to refuse the
            // equation below.
            k[0] = coefficient(true);
            const SymScalar zero = Add(Add(Add(Mul(k[0], Sq(X)), Mul(k[1], Mul(X, Y))), Add(Mul(k[2], Sq(Y)), Mul(k[3], X))),
                                       Add(Mul(k[4], Y), k[5]));
            const SymScalar equation = typed(zero, Mul(k[1], Mul(X, Y)));
            SymEllipse conic = SymEllipse::ConstructDefault(f.e.Context());
            ASSERT_TRUE(f.q.AsConic(equation, conic));
            SymLine notALine;
            EXPECT_EQ(f.q.AsLine(equation, notALine), k[0].IsZero());
            // Points of the object: for x, the roots y of its own equation
            // a x^2 + 2h x y + b y^2 + 2g x + 2f y + c = 0.
            SymScalar c[6];
            conic.GetRawCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
            const double a = V(c[0]), b = V(c[1]), h = V(c[2]), g = V(c[3]), ff = V(c[4]), cc = V(c[5]);
            int points = 0;
            // The cap on trials ends the loop for conics with few or no real points, such as x^2 +
            // y^2 + 1 = 0.
            for (int trial = 0; trial < 400 && points < 20; ++trial) {
                const double x = 20 * unit(rng) - 10;
                // With x fixed, the conic is a quadratic in y: b y^2 + 2(h x + f) y + (a x^2 + 2 g
                // x + c).
                const double qa = b, qb = 2 * (h * x + ff), qc = a * x * x + 2 * g * x + cc;
                double y;
                // Without a y^2 term the root is linear. For x^2 + xy - 1 at x = 2, qb = 2 and qc
                // = 3 give y = -1.5. If qb vanishes too, this x fixes no y and is skipped.
                if (std::abs(qa) < 1e-12) {
                    if (std::abs(qb) < 1e-12)
                        continue;
                    y = -qc / qb;
                } else {
                    const double disc = qb * qb - 4 * qa * qc;
                    if (disc < 0)
                        continue;
                    // The parity of the trial alternates between the two roots, so both branches
                    // get sampled.
                    y = (-qb + (trial % 2 ? 1 : -1) * std::sqrt(disc)) / (2 * qa);
                }
                // The terms cancel at a point of the curve, so rounding error follows their
                // absolute sizes, not their sum. The tolerance grows with that total.
                const double scale = 1 + std::abs(a * x * x) + std::abs(b * y * y) + std::abs(2 * h * x * y) +
                                     std::abs(cc) + std::abs(2 * g * x) + std::abs(2 * ff * y);
                EXPECT_NEAR(At(f.q, f.q.ToZeroForm(equation), x, y), 0.0, 1e-9 * 3 * scale);
                ++points;
            }
            if (points == 20)
                ++conics;
        }
    }
    std::printf("%d lines, %d circles, %d conics checked at 20 points\n", lines, circles, conics);
    // Only conics that reached 20 points are counted. Of the 30 conic rounds at least 16 must do
    // so, or the test could pass having checked hardly any points.
    EXPECT_GT(conics, 15);
}

}  // namespace
