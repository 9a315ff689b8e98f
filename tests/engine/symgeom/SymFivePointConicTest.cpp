// Conics through five points of figures from a thousandth of a unit to a
// thousand units across, near the origin and far from it, against the exact
// geometry SymPy gave for them (data/five_point_conics.txt, written by
// data/make_five_point_conics.py). Their coefficients have the size a conic
// through five points really has, about the unit to the eighth power.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SymGeomTestSupport.h"
#include "TestSolvingContext.h"
#include "engine/symgeom/SymEllipse.h"
#include "symbolic/core/SCBigInteger.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        const auto first = part.find_first_not_of(' ');
        const auto last = part.find_last_not_of(' ');
        if (first != std::string::npos)
            parts.push_back(part.substr(first, last - first + 1));
    }
    return parts;
}

SCBigInteger Big(const std::string& digits)
{
    bool ok = false;
    const SCBigInteger n = SCBigInteger::ConstructFromText(std::u16string(digits.begin(), digits.end()), &ok);
    EXPECT_TRUE(ok) << digits;
    return n;
}

// "p/q" or "p" as an exact rational.
SymScalar Rational(const std::string& text)
{
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return SymScalar(RVRational::ConstructFromBigIntegers(Big(text), Big("1")));
    return SymScalar(RVRational::ConstructFromBigIntegers(Big(text.substr(0, slash)), Big(text.substr(slash + 1))));
}

struct Case {
    std::string line;
    SymScalar unit;
    int type = 0;
    std::array<SymScalar, 6> coefficients;
    SymScalar cx, cy, aa, bb;
    std::array<double, 4> foci{};
};

std::vector<Case> ReadCases()
{
    std::ifstream in(std::string(PL_SYMGEOM_TEST_DATA) + "/five_point_conics.txt");
    std::vector<Case> cases;
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = Split(line, '|');
        if (fields.size() != 6)
            continue;
        Case c;
        c.line = line.substr(0, 60);
        c.unit = Rational(fields[0]);
        c.type = std::stoi(fields[1]);
        const std::vector<std::string> k = Split(fields[2], ' ');
        for (std::size_t i = 0; i < 6 && i < k.size(); ++i)
            c.coefficients[i] = Rational(k[i]);
        const std::vector<std::string> centre = Split(fields[3], ' ');
        c.cx = Rational(centre.at(0));
        c.cy = Rational(centre.at(1));
        const std::vector<std::string> squares = Split(fields[4], ' ');
        c.aa = Rational(squares.at(0));
        c.bb = Rational(squares.at(1));
        const std::vector<std::string> foci = Split(fields[5], ' ');
        for (std::size_t i = 0; i < 4; ++i)
            c.foci[i] = std::stod(foci.at(i));
        cases.push_back(c);
    }
    return cases;
}

::testing::AssertionResult SimplifiesTo(const SymScalar& a, const SymScalar& b)
{
    const SymScalar difference = SymSubtract(a, b).Simplify();
    if (difference.IsZero())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Utf8(a.Simplify()) << " is not " << Utf8(b);
}

}  // namespace

TEST(SymFivePointConicTest, ConicsThroughFivePointsKeepTheirGeometryAtEveryScale)
{
    const std::vector<Case> cases = ReadCases();
    ASSERT_GE(cases.size(), 50u);
    TestSolvingContext context;
    for (const Case& c : cases)
        for (const bool variables : {false, true}) {
            SCOPED_TRACE(c.line + (variables ? "..., from variables" : "..., from exact numbers"));
            Numbers numbers(variables);
            std::array<SymScalar, 6> k;
            for (std::size_t i = 0; i < 6; ++i)
                k[i] = numbers(c.coefficients[i]);
            SymEllipse conic = SymEllipse::ConstructCoefficients(variables ? &context : nullptr, k[0], k[1], k[2],
                                                                 k[3], k[4], k[5]);
            // Within 1e-9 of the figure's size: the larger semi-axis, or
            // the parabola's focal distance.
            const double size = std::sqrt(std::max(Value(c.aa), Value(c.bb)));
            EXPECT_EQ(conic.GetConicType(), c.type);
            EXPECT_NEAR(Value(conic.GetCenter().GetX()), Value(c.cx), 1e-9 * size);
            EXPECT_NEAR(Value(conic.GetCenter().GetY()), Value(c.cy), 1e-9 * size);
            if (!variables && c.type != SymEllipse::Parabola) {
                EXPECT_TRUE(SimplifiesTo(conic.GetCenter().GetX(), c.cx));
                EXPECT_TRUE(SimplifiesTo(conic.GetCenter().GetY(), c.cy));
            }
            if (c.type != SymEllipse::Parabola) {
                SymScalar a, b;
                conic.GetSemiAxes(a, b);
                EXPECT_NEAR(Value(a), std::sqrt(Value(c.aa)), 1e-9 * size);
                EXPECT_NEAR(std::abs(Value(b)), std::sqrt(Value(c.bb)), 1e-9 * size);
            }
            SymPoint f1, f2;
            conic.GetFociCached(f1, f2);
            const double x1 = Value(f1.GetX()), y1 = Value(f1.GetY()), x2 = Value(f2.GetX()), y2 = Value(f2.GetY());
            const double straight = std::hypot(x1 - c.foci[0], y1 - c.foci[1]) + std::hypot(x2 - c.foci[2], y2 - c.foci[3]);
            const double crossed = std::hypot(x1 - c.foci[2], y1 - c.foci[3]) + std::hypot(x2 - c.foci[0], y2 - c.foci[1]);
            // The foci's exact forms cancel terms of the order of the squared
            // distance from the origin, so far figures also get 1e-10 of that
            // distance (still rounding, not a wrong branch or formula).
            const double reach = std::max({std::abs(c.foci[0]), std::abs(c.foci[1]), std::abs(c.foci[2]),
                                           std::abs(c.foci[3])});
            EXPECT_LE(std::min(straight, crossed), 2e-9 * size + 1e-10 * reach) << "foci (" << x1 << ", " << y1 << "), (" << x2
                                                                << ", " << y2 << ")";
        }
}
