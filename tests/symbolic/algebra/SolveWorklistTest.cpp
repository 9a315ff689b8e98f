// The exact solver of solve nodes: candidates found by factoring, polynomial
// roots and inversion, and the choice of the candidate that is the root the
// node shows.
#include "symbolic/algebra/SolveWorklist.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/algebra/EvaluatingMorphers.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/SolveRValue.h"

using namespace algebratest;

namespace {

SymScalar Equation(const SymScalar& l, const SymScalar& r) { return EqualRValue::ConstructSides(l, r, false, true); }

SymScalar Solve(const SymScalar& equation, const SymScalar& x, double lastRoot)
{
    return SymScalar(new SolveRValue(equation, x, SCReal(lastRoot)));
}

struct SolveCase {
    const char* name;
    std::function<SymScalar(const SymScalar& x)> equation;
    double lastRoot;
    // The exact root expected; null when the node must stay a solve node.
    std::function<SymScalar()> expected;
};

std::vector<SolveCase> Cases()
{
    return {
        {"x^2 - 2 = 0 near 1.41 gives sqrt 2", [](const SymScalar& x) { return Equation(Sub(Pow(x, 2), Int(2)), Int(0)); },
         1.41, [] { return SymSqrt(Int(2)); }},
        {"x^2 = 2 near -1.3 gives -sqrt 2", [](const SymScalar& x) { return Equation(Pow(x, 2), Int(2)); }, -1.3,
         [] { return SymNegate(SymSqrt(Int(2))); }},
        {"x^4 - 5x^2 + 4 near -2.1 gives -2",
         [](const SymScalar& x) { return Add(Sub(Pow(x, 4), Mul(Int(5), Pow(x, 2))), Int(4)); }, -2.1,
         [] { return Int(-2); }},
        {"x (x - 3) = 0 near 2.9 gives 3", [](const SymScalar& x) { return Equation(Mul(x, Sub(x, Int(3))), Int(0)); },
         2.9, [] { return Int(3); }},
        {"x (x - 3) = 0 near 0.2 gives 0", [](const SymScalar& x) { return Equation(Mul(x, Sub(x, Int(3))), Int(0)); },
         0.2, [] { return Int(0); }},
        {"(x - 1)/(x + 2) = 0 gives 1",
         [](const SymScalar& x) { return Equation(Div(Sub(x, Int(1)), Add(x, Int(2))), Int(0)); }, 0.7,
         [] { return Int(1); }},
        {"e^x = 5 gives log 5", [](const SymScalar& x) { return Equation(SymExp(x), Int(5)); }, 1.5,
         [] { return SymLog(Int(5)); }},
        {"sin x = 1/2 near 0.5236 gives pi/6", [](const SymScalar& x) { return Equation(SymSin(x, false), Rat(1, 2)); },
         0.5236, [] { return Div(SymPi(), Int(6)); }},
        {"log(2x + 1) = 1 gives (e - 1)/2",
         [](const SymScalar& x) { return Equation(SymLog(Add(Mul(Int(2), x), Int(1))), Int(1)); }, 0.8,
         [] { return Div(Sub(SymExp(Int(1)), Int(1)), Int(2)); }},
        // Only principal values are candidates: the root 5 pi / 6 the node
        // shows is not among them, so none may replace it.
        {"sin x = 1/2 near 2.6 stays", [](const SymScalar& x) { return Equation(SymSin(x, false), Rat(1, 2)); }, 2.6,
         nullptr},
        {"x^3 + x + 1 = 0 stays", [](const SymScalar& x) { return Add(Add(Pow(x, 3), x), Int(1)); }, -0.7, nullptr},
        {"x + sin x = 1 stays", [](const SymScalar& x) { return Equation(Add(x, SymSin(x, false)), Int(1)); }, 0.5,
         nullptr},
        // Complex candidates have no finite value; no real root either.
        {"x^2 + 1 = 0 stays", [](const SymScalar& x) { return Equation(Add(Pow(x, 2), Int(1)), Int(0)); }, 1.0,
         nullptr},
        // The nearest candidate is 1, but the node shows the root 2.
        {"(x - 1)(x - 2)(x^3 + x + 7) far from both stays",
         [](const SymScalar& x) {
             return Mul(Mul(Sub(x, Int(1)), Sub(x, Int(3))), Add(Add(Pow(x, 3), x), Int(7)));
         },
         -1.6, nullptr},
    };
}

TEST(SolveWorklistTest, ChoosesTheExactRootTheNodeShows)
{
    for (const SolveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const SymScalar x = Var("x", 0.0);
        const SymScalar solve = Solve(c.equation(x), x, c.lastRoot);
        const SymScalar result = PerformSolveMorpher().Morph(solve);
        if (c.expected) {
            EXPECT_TRUE(SameExpression(result, c.expected()));
        } else {
            ASSERT_EQ(result.GetTypeId(), NodeType::Solve) << Text(result);
            // The kept node goes on from the last root (the numeric solve
            // may have moved it to the root it found), not from 1.
            const double kept = static_cast<const SolveRValue&>(*result).GetLastRoot().value;
            const SCReal numeric = NumericSolveRoot(c.equation(x), x, SCReal(c.lastRoot), 0);
            EXPECT_TRUE(kept == c.lastRoot || std::abs(kept - numeric.value) < 1e-3) << kept;
        }
    }
}

TEST(SolveWorklistTest, RootsInOtherVariablesFollowTheirValues)
{
    // x^2 = a with a = 3: the root near 1.7 is sqrt(a).
    const SymScalar x = Var("x", 0.0);
    const SymScalar a = Var("a", 3.0);
    const SymScalar result = PerformSolveMorpher().Morph(Solve(Equation(Pow(x, 2), a), x, 1.7)).Simplify();
    EXPECT_TRUE(SameExpression(result, SymSqrt(a)));
}

TEST(SolveWorklistTest, CandidatesComeInTheOrderOfTheRoots)
{
    // Powers reduce by 2: y^2 - 5y + 4 has the roots 4 then 1, each giving
    // +-sqrt(y).
    const SymScalar x = Var("x", 0.0);
    SolveWorklist worklist(Add(Sub(Pow(x, 4), Mul(Int(5), Pow(x, 2))), Int(4)), x);
    worklist.Run();
    std::vector<double> values;
    for (const SymScalar* c : worklist.GetList(SolveWorklist::kCandidates))
        values.push_back(Value(*c));
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 2.0, 1e-12);
    EXPECT_NEAR(values[1], -2.0, 1e-12);
    EXPECT_NEAR(values[2], 1.0, 1e-12);
    EXPECT_NEAR(values[3], -1.0, 1e-12);
}

TEST(SolveWorklistTest, NumericRootIsRefinedToFullPrecision)
{
    const SymScalar x = Var("x", 0.0);
    const SCReal root = NumericSolveRoot(Equation(Pow(x, 2), Int(2)), x, SCReal(1.0), 0);
    EXPECT_NEAR(root.value, std::sqrt(2.0), 1e-14);
    const SCReal none = NumericSolveRoot(Equation(Add(Pow(x, 2), Int(1)), Int(0)), x, SCReal(1.0), 0);
    EXPECT_TRUE(none.IsIndeterminate());
}

TEST(SolveWorklistTest, NodeValueIsTheRootNearItsLastRoot)
{
    // solve(x^2 = 2, x) from the last root 1: about 1.41421, which becomes
    // the last root.
    const SymScalar x = Var("x", 0.0);
    const SymScalar solve = Solve(Equation(Pow(x, 2), Int(2)), x, 1.0);
    EXPECT_NEAR(solve->GetNumericValue().value, 1.41421, 1e-4);
    EXPECT_NEAR(static_cast<const SolveRValue&>(*solve).GetLastRoot().value, 1.41421, 1e-4);
}

}  // namespace
