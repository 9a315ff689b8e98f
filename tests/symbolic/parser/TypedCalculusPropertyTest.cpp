// Random typed expressions with long rationals, integrals and sums with
// parameters, two-argument arctangents and roots of quotients: every
// treatment, simplified at one point, has the unsimplified value at that
// point and at others (negative values, other quadrants), within 1e-9
// relative. Where the unsimplified expression has no finite value the
// simplified one may have one: simplification extends domains
// ((x^(1/3))^3 -> x, an integral over [c, c] in a denominator). The seed
// is printed.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "TypedCalculusTestSupport.h"

using namespace typedcalculus;

namespace {

constexpr unsigned kSeed = 20261218;
constexpr int kExpressions = 150;
constexpr int kPointsPerExpression = 4;
constexpr double kRelativeTolerance = 1e-9;
// Digits of the numerators and denominators of the random rationals. Their
// quotients stay between 1/10 and 10, but the parts go far beyond the range
// of doubles, and so do the powers of them that simplified roots of
// quotients split into: those evaluate in scaled form.
constexpr int kRationalDigits = 400;

class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : rng_(seed) {}

    // An expression in a, b and c.
    std::string Make(int depth)
    {
        if (depth <= 0)
            return Leaf();
        // Roots are rarer than the rest: most roots of random quotients have
        // no value somewhere.
        switch (Pick(12)) {
        case 0:
            return Leaf();
        case 9:
        case 10:
        case 11:
        case 1:
            return "(" + Make(depth - 1) + (Pick(2) == 0 ? "+" : "-") + Make(depth - 1) + ")";
        case 2:
            return "(" + Make(depth - 1) + "*" + Make(depth - 1) + ")";
        case 3:
            return "(" + Make(depth - 1) + ")^" + std::to_string(2 + Pick(2));
        case 4:
            return Integral(depth - 1);
        case 5:
            return Sum(depth - 1);
        case 6:
            return "arctan(" + Make(depth - 1) + "," + Make(depth - 1) + ")";
        case 7:
            return "(" + Make(depth - 1) + "/" + Make(depth - 1) + ")^(1/3)";
        default:
            return "sqrt(" + Make(depth - 1) + "/" + Make(depth - 1) + ")";
        }
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string Digits(int n)
    {
        std::string s(1, static_cast<char>('1' + Pick(9)));
        for (int i = 1; i < n; ++i)
            s += static_cast<char>('0' + Pick(10));
        return s;
    }

    std::string Leaf()
    {
        switch (Pick(5)) {
        case 0:
            return "a";
        case 1:
            return "b";
        case 2:
            return "c";
        case 3:
            return std::to_string(Pick(7) - 3);
        default: {
            const int n = 1 + Pick(kRationalDigits);
            return std::string(Pick(2) == 0 ? "(-" : "(") + Digits(n) + "/" + Digits(n) + ")";
        }
        }
    }

    // A cubic in the bound t with parameter coefficients: Simpson's rule
    // integrates it exactly, so the unsimplified value is the exact one.
    std::string Integral(int depth)
    {
        return "integrate(" + Make(depth) + "*t^3+" + Make(depth) + "*t^2+" + Leaf() + "*t+" + Leaf() + ",t," +
               Make(depth) + "," + Make(depth) + ")";
    }

    std::string Sum(int depth)
    {
        return "sum(" + Make(depth) + "*k^2+" + Leaf() + "*k,k=" + std::to_string(Pick(3) - 1) + "," +
               std::to_string(2 + Pick(3)) + ")";
    }

    std::mt19937 rng_;
};

Values RandomPoint(std::mt19937& rng)
{
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    return Values{{u"a", value(rng)}, {u"b", value(rng)}, {u"c", value(rng)}};
}

}  // namespace

TEST(TypedCalculusPropertyTest, EveryTreatmentKeepsTheValueEverywhere)
{
    std::printf("typed calculus property seed %u, rationals of up to %d digits\n", kSeed, kRationalDigits);
    RandomTexts texts(kSeed);
    std::mt19937 rng(kSeed);
    AlgebraParser parser;
    int compared = 0;
    int undefined = 0;
    for (int i = 0; i < kExpressions; ++i) {
        const std::string text = texts.Make(3);
        const std::u16string wide = WideFromText(text.c_str());
        const Values at = RandomPoint(rng);
        std::vector<Values> points{at};
        // The same point mirrored (other quadrants), and fresh ones.
        points.push_back(Values{{u"a", -at.at(u"a")}, {u"b", at.at(u"b")}, {u"c", -at.at(u"c")}});
        while (points.size() < kPointsPerExpression)
            points.push_back(RandomPoint(rng));
        const SymScalar typed = Treated(parser, wide, Treatment::AsTyped, at);
        ASSERT_NE(typed.GetNode(), nullptr) << text;
        for (const Treatment t : kTreatments) {
            if (t == Treatment::AsTyped)
                continue;
            const SymScalar treated = Treated(parser, wide, t, at);
            ASSERT_NE(treated.GetNode(), nullptr) << text;
            for (const Values& p : points) {
                const double expected = ValueAt(typed, p);
                if (!std::isfinite(expected)) {
                    ++undefined;
                    continue;
                }
                const double actual = ValueAt(treated, p);
                ++compared;
                EXPECT_TRUE(SameValue(actual, expected, kRelativeTolerance))
                    << "seed " << kSeed << ", expression " << i << " " << Name(t) << ": " << text << " -> "
                    << Text(treated) << " = " << actual << ", unsimplified " << expected << " at a = "
                    << p.at(u"a") << ", b = " << p.at(u"b") << ", c = " << p.at(u"c");
            }
        }
    }
    std::printf("values compared %d, without an unsimplified value %d\n", compared, undefined);
    EXPECT_GT(compared, kExpressions * kPointsPerExpression);
}
