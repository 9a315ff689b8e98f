// Antiderivatives: the rule catalogue's known answers, what stays
// unevaluated, and every antiderivative found differentiated back.
#include <cstdio>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "CalculusTestSupport.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymFunction.h"

using namespace calculustest;

namespace {

// F' = f at sample points, by central differences; points where either side
// is not finite are skipped. Returns the number of points compared.
int ExpectDifferentiatesBack(const SymScalar& antiderivative, const SymScalar& f, const SymScalar& x,
                             const std::vector<double>& points, const std::string& context)
{
    // Counts only the points really compared, so a caller can tell a passing check from one where
    // every point was skipped.
    int compared = 0;
    for (double v : points) {
        // The step grows with |v| but never drops below 1e-5: v = 0.25 uses 1e-5, v = 71 uses
        // 7.1e-4. A fixed tiny step at large v would lose the difference in rounding.
        const double h = 1e-5 * std::max(1.0, std::abs(v));
        const double slope = (At(antiderivative, x, v + h) - At(antiderivative, x, v - h)) / (2 * h);
        const double expected = At(f, x, v);
        // At returns NaN outside the real domain, and NaN on either side of v makes the slope NaN.
        // Without the skip such a point would fail EXPECT_NEAR, for example next to the end of a
        // logarithm's domain.
        if (!std::isfinite(slope) || !std::isfinite(expected))
            continue;
        ++compared;
        // The tolerance is relative for large values and falls back to about 1e-5 near 0, which
        // leaves room for the error of the central difference itself.
        EXPECT_NEAR(slope, expected, 1e-5 * (1.0 + std::abs(expected)))
            << context << ": d/dx " << Text(antiderivative) << " at x = " << v << " is not " << Text(f);
    }
    return compared;
}

// Searches the whole tree, so a partial result with an integral left in one term also counts as
// unevaluated. Tests that need the integral to remain whole compare GetTypeId at the root instead.
bool IsUnevaluated(const SymScalar& result) { return result.ContainsNodeType(NodeType::IndefiniteIntegral); }

}  // namespace

// Results are compared numerically and only up to a constant, so a rule may return another form of
// the same antiderivative without breaking the test.
TEST(AntiderivativeTest, KnownAntiderivatives)
{
    const SymScalar x = Var("x", 0.3);
    const SymScalar y = Var("y", 1.5);
    const SymScalar e2x = SymExp(Mul(Int(2), x));
    const SymScalar quadratic = Add(Pow(x, 2), Int(1));
    struct Case {
        SymScalar integrand;
        SymScalar expected;  // up to a constant
        // The samples are center - 0.15, + 0.1 and + 0.35. The default gives 0.2, 0.45 and 0.7,
        // inside (-1, 1) for asin and acos and positive for log x. The 1/(x^2 - 1) case moves to
        // 1.5 because log(2x - 2) is real only above 1.
        double center = 0.35;  // where both are real
    };
    // The divisors come from the chain rule or from solving for the integral: (2x + 1)^2 gives (2x
    // + 1)^3 / 6 because 3 * 2 = 6, and e^(2x) sin(3x) gets 13 = 2^2 + 3^2. The y cases check that
    // another variable is treated as a constant.
    const Case cases[] = {
        {Int(3), Mul(Int(3), x)},
        {Cos(Int(5)), Mul(Cos(Int(5)), x)},
        {y, Mul(y, x)},
        {x, Div(Pow(x, 2), Int(2))},
        {Pow(x, 3), Div(Pow(x, 4), Int(4))},
        {Pow(x, -1), SymLog(x)},
        {Pow(Add(Mul(Int(2), x), Int(1)), 2), Div(Pow(Add(Mul(Int(2), x), Int(1)), 3), Int(6))},
        {Sin(Add(Mul(Int(3), x), Int(1))), Div(Cos(Add(Mul(Int(3), x), Int(1))), Int(-3))},
        {Mul(Pow(x, 2), SymExp(x)), Mul(SymExp(x), Add(Sub(Pow(x, 2), Mul(Int(2), x)), Int(2)))},
        {Mul(Mul(e2x, Sin(Mul(Int(3), x))), Int(1)),
         Div(Mul(e2x, Sub(Mul(Int(2), Sin(Mul(Int(3), x))), Mul(Int(3), Cos(Mul(Int(3), x))))), Int(13))},
        {SymPower(Int(2), x), Div(SymPower(Int(2), x), SymLog(Int(2)))},
        {Pow(quadratic, -1), SymATan(x)},
        {Pow(Sub(Pow(x, 2), Int(1)), -1),
         Div(Sub(SymLog(Sub(Mul(Int(2), x), Int(2))), SymLog(Add(Mul(Int(2), x), Int(2)))), Int(2)), 1.5},
        {PowQ(Sub(Int(1), Pow(x, 2)), -1, 2), SymASin(x)},
        {PowQ(quadratic, -1, 2), SymLog(Add(Sqrt(quadratic), x))},
        {Mul(x, Sqrt(quadratic)), Div(PowQ(quadratic, 3, 2), Int(3))},
        {Pow(Add(Add(Pow(x, 2), Mul(Int(2), x)), Int(1)), -1), Div(Int(-1), Add(x, Int(1)))},
        {SymLog(x), Sub(Mul(x, SymLog(x)), x)},
        {SymTan(x, false), SymNegate(SymLog(Cos(x)))},
        {SymSinh(Mul(y, x)), Div(SymCosh(Mul(y, x)), y)},
        {SymCosh(x), SymSinh(x)},
        {SymATan(x), Sub(Mul(x, SymATan(x)), Div(SymLog(quadratic), Int(2)))},
        {SymASin(x), Add(Mul(x, SymASin(x)), Sqrt(Sub(Int(1), Pow(x, 2))))},
        {SymACos(x), Sub(Mul(x, SymACos(x)), Sqrt(Sub(Int(1), Pow(x, 2))))},
        {Mul(y, SymExp(Add(x, y))), Mul(y, SymExp(Add(x, y)))},
    };
    for (const Case& c : cases) {
        const SymScalar result = Antiderivative(c.integrand, x);
        // ASSERT ends the whole test at the first integrand left unevaluated, so the cases after
        // it are not tried in that run.
        ASSERT_FALSE(IsUnevaluated(result)) << Text(c.integrand) << " gave " << Text(result);
        // Same up to a constant: the difference is the same at two points.
        const SymScalar difference = Sub(result, c.expected);
        // If the result is the expected form plus C, the difference is C at every sample and the
        // comparison with the center cancels it. A NaN at any sample fails, so a new case needs a
        // center where both forms are real.
        for (double offset : {-0.15, 0.1, 0.35})
            EXPECT_NEAR(At(difference, x, c.center + offset), At(difference, x, c.center), 1e-9)
                << Text(c.integrand) << " gave " << Text(result) << ", expected " << Text(c.expected);
    }
}

// Pins the highest power the repeated integration by parts accepts: the fifth must close
// completely and the sixth must be left alone.
TEST(AntiderivativeTest, PowersOfXTimesExpIntegrateUpToTheFifthAndNotTheSixth)
{
    const SymScalar x = Var("x", 0.3);
    const SymScalar fifth = Mul(Pow(x, 5), SymExp(x));
    const SymScalar result = Antiderivative(fifth, x);
    ASSERT_FALSE(IsUnevaluated(result)) << Text(result);
    // Each step by parts multiplies by the next lower power and flips the sign: 5, 5*4 = 20, 20*3
    // = 60, 60*2 = 120, 120*1 = 120, giving x^5 - 5x^4 + 20x^3 - 60x^2 + 120x - 120.
    const SymScalar expected =
        Mul(SymExp(x), Add(Sub(Add(Sub(Add(Sub(Pow(x, 5), Mul(Int(5), Pow(x, 4))), Mul(Int(20), Pow(x, 3))),
                                       Mul(Int(60), Pow(x, 2))),
                                   Mul(Int(120), x)),
                               Int(120)),
                           Int(0)));
    EXPECT_TRUE(SameExpanded(result, expected));

    // Simplified up front because Indefinite simplifies its integrand too; the Equals check below
    // compares against that form.
    const SymScalar sixth = Mul(Pow(x, 6), SymExp(x)).Simplify();
    const SymScalar stays = Antiderivative(sixth, x);
    // The root itself must be the integral. Checking only that one is contained would also accept
    // a few steps by parts followed by a leftover integral.
    ASSERT_EQ(stays.GetTypeId(), NodeType::IndefiniteIntegral) << "the whole integral stays: " << Text(stays);
    EXPECT_TRUE(stays->GetFirstOperand().Equals(sixth));
}

TEST(AntiderivativeTest, IntegrandsNoRuleCoversStayUnevaluated)
{
    const SymScalar x = Var("x", 0.3);
    // The list records the limits of the rules, not of mathematics. e^(x^2) has no elementary
    // antiderivative, but tanh x has one, log(cosh x), and so do 1/(x^2 + 1)^2 and asinh x. A new
    // rule that covers one of these means moving it to the known answers.
    const SymScalar cases[] = {
        SymTanh(x),
        SymSinh(Pow(x, 2)),
        SymExp(Pow(x, 2)),
        SymPower(x, x),
        Pow(Add(Pow(x, 2), Int(1)), -2),
        Mul(Mul(x, Sin(x)), SymExp(x)),
        Sqrt(Add(Add(Pow(x, 2), Mul(Int(2), x)), Int(1))),
        SymASinh(x),
    };
    for (const SymScalar& f : cases)
        EXPECT_TRUE(IsUnevaluated(Antiderivative(f, x))) << Text(f) << " gave " << Text(Antiderivative(f, x));
}

// In a sum each term is integrated by itself, so one term without a rule does not hold back the
// others.
TEST(AntiderivativeTest, PartialResultsKeepTheUnintegratedTerms)
{
    const SymScalar x = Var("x", 0.3);
    const SymScalar result = Antiderivative(Add(x, SymTanh(x)), x);
    EXPECT_TRUE(IsUnevaluated(result)) << Text(result);
    // Subtracting the same integral node must cancel the leftover term and leave exactly x^2/2.
    EXPECT_TRUE(SameExpression(Sub(result, Indefinite(SymTanh(x), x)), Div(Pow(x, 2), Int(2))));
}

TEST(AntiderivativeTest, AnglesInDegreesIntegrateAsRadians)
{
    const SymScalar x = Var("x", 30.0);
    // The true flag selects degrees, where the derivative of sine carries a factor pi/180. The
    // antiderivative of sin(2x) is therefore -(90/pi) cos(2x); dropping the factor would put the
    // slope off by about 57 times.
    const SymScalar f = SymSin(Mul(Int(2), x), true);
    const SymScalar result = Antiderivative(f, x);
    ASSERT_FALSE(IsUnevaluated(result)) << Text(result);
    // Requiring 3 makes sure that none of the points was skipped as not finite.
    EXPECT_EQ(ExpectDifferentiatesBack(result, f, x, {10.0, 33.0, 71.0}, "degrees"), 3);
}

// Goes through Expand on the node instead of Integrate, the other way in which an integral gets
// evaluated.
TEST(AntiderivativeTest, ExpandingAnIntegralOfASumIntegratesEachTerm)
{
    const SymScalar x = Var("x", 0.3);
    SymScalar node = Indefinite(Add(x, Sin(x)), x);
    const SymScalar expanded = node->Expand().Simplify();
    EXPECT_TRUE(SameExpression(expanded, Sub(Div(Pow(x, 2), Int(2)), Cos(x)))) << Text(expanded);
}

// Random integrands from the shapes the rules cover (and some they do not):
// every antiderivative found, whole or partial, differentiates back.
TEST(AntiderivativeTest, EveryAntiderivativeFoundDifferentiatesBack)
{
    // A fixed seed makes a failure repeatable with the same toolchain. The standard leaves both
    // the distributions' algorithm and the order of draws inside nested call arguments open, so
    // another compiler or library may produce other integrands.
    const unsigned seed = 2201;
    std::printf("antiderivative seed %u\n", seed);
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Leaves out 0, which would turn the linear argument into a constant and the quadratic into a
    // linear expression.
    auto nonzero = [&]() { return Int(pick(0, 1) == 0 ? pick(-3, -1) : pick(1, 3)); };
    std::uniform_real_distribution<double> parameter(-2.0, 2.0);
    int found = 0;
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        const SymScalar x = Var("x", 0.25);
        const SymScalar y = Var("y", parameter(random));
        const SymScalar c = pick(0, 2) == 0 ? y : nonzero();
        const SymScalar linear = Add(Mul(nonzero(), x), pick(0, 1) == 0 ? Int(pick(-2, 2)) : y);
        const SymScalar quadratic = Add(Add(Mul(nonzero(), Pow(x, 2)), Mul(Int(pick(-3, 3)), x)), Int(pick(-3, 3)));
        // All shapes are built every round although at most two are used, and each draws from the
        // same generator. Adding, removing or reordering a shape therefore changes the integrands
        // of all later rounds and may shift the totals checked at the end.
        const SymScalar shapes[] = {
            Pow(x, pick(1, 4)),
            Pow(linear, pick(-3, 3)),
            Sin(linear), Cos(linear), SymTan(linear, false), SymExp(linear), SymLog(linear),
            SymSinh(linear), SymCosh(linear), SymATan(linear), SymASin(Div(x, Int(3))), SymACos(Div(x, Int(3))),
            SymPower(Int(pick(2, 5)), linear),
            Mul(Pow(x, pick(1, 3)), SymExp(linear)),
            Mul(x, Sin(linear)), Mul(Pow(x, 2), Cos(linear)),
            Mul(SymExp(linear), Sin(Mul(nonzero(), x))), Mul(SymExp(Mul(nonzero(), x)), Cos(linear)),
            Pow(quadratic, -1), PowQ(quadratic, 1, 2), PowQ(quadratic, -1, 2),
            Mul(x, PowQ(quadratic, 1, 2)), Mul(x, PowQ(quadratic, -1, 2)),
            Mul(x, SymLog(x)), SymTanh(x),
        };
        constexpr int shapeCount = sizeof(shapes) / sizeof(shapes[0]);
        SymScalar f = Mul(c, shapes[pick(0, shapeCount - 1)]);
        // Half of the rounds get a second term. Such sums are what can produce partial results,
        // when only one of the two shapes has a rule.
        if (pick(0, 1) == 0)
            f = Add(f, Mul(nonzero(), shapes[pick(0, shapeCount - 1)]));
        f = f.Simplify();
        const SymScalar result = Antiderivative(f, x);
        // An integral left whole would differentiate back to f trivially, so it is neither checked
        // nor counted as found.
        if (result.GetTypeId() == NodeType::IndefiniteIntegral)
            continue;
        ++found;
        // A partial result differentiates back up to its integral nodes,
        // whose derivative by x is their integrand.
        const SymScalar derivative = result.Derivative(x);
        std::vector<double> points;
        for (int i = 0; i < 6; ++i)
            points.push_back(std::uniform_real_distribution<double>(-3.0, 3.0)(random));
        const std::string context = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
        // Partial results are compared through the symbolic derivative, which has no differencing
        // error and so allows 1e-7. Complete ones go through central differences, which check them
        // without relying on Derivative.
        if (IsUnevaluated(result)) {
            for (double v : points) {
                const double a = At(derivative, x, v);
                const double b = At(f, x, v);
                if (!std::isfinite(a) || !std::isfinite(b))
                    continue;
                ++compared;
                EXPECT_NEAR(a, b, 1e-7 * (1.0 + std::abs(b))) << context << ": " << Text(result);
            }
        } else {
            compared += ExpectDifferentiatesBack(result, f, x, points, context);
        }
    }
    std::printf("antiderivatives found %d, points compared %d\n", found, compared);
    // Without these floors the test would pass if the rules found nothing or every point were
    // skipped. There are 300 rounds and up to 6 points for each result found.
    EXPECT_GT(found, 200);
    EXPECT_GT(compared, 800);
}

TEST(AntiderivativeTest, TheDerivativeOfAUserFunctionIntegratesToTheFunction)
{
    const SymScalar x = Var("x", 0.3);
    // g has a name but an empty definition, so the integration has nothing to work with except the
    // link between g' and g.
    const SymFunction g = SymGenericFunction::ConstructNamed(SCName::ConstructText(u"g"), SymFunction(), false);
    const SymScalar derivative = FunctionApplication::Construct(SymDerivativeFunction::ConstructOf(g), x);
    EXPECT_TRUE(SameExpression(Antiderivative(derivative, x), FunctionApplication::Construct(g, x)));
    // g(x) itself has no known antiderivative and must stay, which shows that the rule responds to
    // the derivative and not to any application.
    EXPECT_TRUE(IsUnevaluated(Antiderivative(FunctionApplication::Construct(g, x), x)));
}

TEST(AntiderivativeTest, IntegrationAndSummationStopWhenCancelled)
{
    class AlwaysCancel : public AlgebraCancel {
    public:
        // Cancels at the very first poll, so the test needs no timing or second thread.
        bool IsCancelled() override { return true; }
    };
    // Removes the hook however the test ends.
    struct HookGuard {
        HookGuard() { AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new AlwaysCancel)); }
        ~HookGuard() { AlgebraCancel::ClearCurrent(); }
    };
    const SymScalar x = Var("x", 0.3);
    const SymScalar n = Var("n", 30.0);
    const SymScalar f = Mul(Pow(x, 3), SymExp(x));
    // Installed only after the expressions are built, because from here on any algebra that polls
    // the hook throws.
    const HookGuard guard;
    // The exception has to reach the caller from all three entry points; being turned into an
    // unevaluated node would look like a normal answer.
    EXPECT_THROW(Antiderivative(f, x), AlgebraCancel::Exception);
    EXPECT_THROW(ExactIntegral(f, x, Int(0), Int(1)), AlgebraCancel::Exception);
    EXPECT_THROW(ClosedForm(Pow(x, 3), x, Int(1), n), AlgebraCancel::Exception);
}
