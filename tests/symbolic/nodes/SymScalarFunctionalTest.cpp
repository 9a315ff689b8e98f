#include "symbolic/nodes/SymScalarFunctional.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/simplify.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"

using namespace nodetest;

namespace {

SymScalar Sum(const SymScalar& a, const SymScalar& b) { return SymScalar(new SumRValue(a, b)); }
SymScalar Product(const SymScalar& a, const SymScalar& b) { return SymScalar(new ProductRValue(a, b)); }

// Records the text of every handle it applies to, in order. Numbers are
// left out: every unbound variable hands its (zero) binding to the walk.
template <class Base>
class Recorder : public Base {
public:
    void Apply(SymScalar& h) override
    {
        if (!h->IsNumber())
            applied.push_back(Text(h));
    }
    // Overrides the hook where the base has one.
    void OnRevisit(SymScalar& h) { revisited.push_back(Text(h)); }
    std::vector<std::string> applied;
    std::vector<std::string> revisited;
};

// Counts visits of shared node s: x + s where s = y * z appears twice.
SymScalar TreeWithSharedNode()
{
    const SymScalar s = Product(Var("y"), Var("z"));
    return Sum(Sum(Var("x"), s), s);
}

}  // namespace

TEST(SymScalarFunctionalTest, SharedNodeIsVisitedTwiceByRecursingAndOnceByConservativeWalk)
{
    SymScalar tree = TreeWithSharedNode();
    Recorder<RecurseFirstSymScalarFunctional> plain;
    plain.Visit(tree);
    EXPECT_EQ(std::count(plain.applied.begin(), plain.applied.end(), "(y*z)"), 2);
    EXPECT_EQ(plain.applied.back(), "((x+(y*z))+(y*z))");

    Recorder<ConservativeRecurseFirstSymScalarFunctional> conservative;
    conservative.Visit(tree);
    EXPECT_EQ(std::count(conservative.applied.begin(), conservative.applied.end(), "(y*z)"), 1);
    EXPECT_EQ(conservative.revisited, std::vector<std::string>{"(y*z)"});
}

TEST(SymScalarFunctionalTest, ConservativeWalkLeavesCachedValuesStale)
{
    const SymScalar x = Var("x", 1.0);
    int evaluations = 0;
    SymScalar f = Counting(x, &evaluations);
    evaluations = 0;
    f.EvaluateAt(x, SCReal(1.0));
    ASSERT_EQ(evaluations, 1);
    // Change the variable's own value behind the cache, then walk.
    x->SetNumericValue(SCReal(5.0));
    Recorder<ConservativeRecurseFirstSymScalarFunctional> walk;
    walk.Visit(f);
    // The walk marked f visited, but its value must still be recomputed.
    f->RefreshCachedValue();
    EXPECT_EQ(evaluations, 2);
    EXPECT_EQ(f->GetCachedValue().value, 6.0);
}

TEST(SymScalarFunctionalTest, IntermediateDefinitionsAreEnteredOnlyOnRequest)
{
    const SymScalar inner(new RVIntermediateVariable(u"v", Var("b")));
    const SymScalar outer(new RVIntermediateVariable(u"u", Sum(Var("a"), inner)));
    SymScalar tree = Product(outer, Var("c"));

    Recorder<RecurseFirstSymScalarFunctional> shallow;
    shallow.Visit(tree);
    EXPECT_EQ(shallow.applied, (std::vector<std::string>{"u", "c", "(u*c)"}));

    struct Deep : Recorder<OnceIntoEachIVRecurseFirstSymScalarFunctional> {
        bool DescendIntoIVDefinitions() const override { return true; }
    } deep;
    deep.Visit(tree);
    for (const char* seen : {"a", "b", "v", "u", "c"})
        EXPECT_NE(std::find(deep.applied.begin(), deep.applied.end(), seen), deep.applied.end()) << seen;
}

TEST(SymScalarFunctionalTest, SearchStopsAtFirstHit)
{
    struct FindSum : OrSymScalarFunctional {
        bool Test(SymScalar& h) override
        {
            ++tested;
            return h.GetTypeId() == NodeType::Sum;
        }
        int tested = 0;
    };
    SymScalar tree = TreeWithSharedNode();
    FindSum atRoot;
    atRoot.Visit(tree);
    EXPECT_TRUE(atRoot.IsFound());
    EXPECT_EQ(atRoot.tested, 1);

    SymScalar noSum = Product(Var("a"), Var("b"));
    FindSum none;
    none.Visit(noSum);
    EXPECT_FALSE(none.IsFound());
    // The product, a, b and the zero binding under each variable.
    EXPECT_EQ(none.tested, 5);
}

TEST(SymScalarFunctionalTest, ShouldVisitFalseAtRootAppliesNothing)
{
    struct Refuse : Recorder<RecurseFirstSymScalarFunctional> {
        bool ShouldVisit(SymScalar&) override { return false; }
    } refuse;
    SymScalar tree = TreeWithSharedNode();
    refuse.Visit(tree);
    EXPECT_TRUE(refuse.applied.empty());
}

TEST(SymScalarFunctionalTest, RewritesReplaceOperandsInPlace)
{
    // Every variable named y becomes 7.
    struct ReplaceY : RecurseLastSymScalarFunctional {
        void Apply(SymScalar& h) override
        {
            if (h.GetTypeId() == NodeType::Variable && Text(h) == "y")
                h = Int(7);
        }
    } replace;
    SymScalar tree = Sum(Var("x"), Product(Var("y"), Var("y")));
    tree.MakeUnique();
    replace.Visit(tree);
    EXPECT_EQ(Text(tree), "(x+(7*7))");
}

TEST(SymScalarFunctionalTest, PolynomialWalksStopBelowOtherNodes)
{
    SymScalar tree = Sum(Var("x"), Counting(Sum(Var("y"), Var("z"))));
    Recorder<PolyRecurseFirstSymScalarFunctional> poly;
    poly.Visit(tree);
    EXPECT_EQ(poly.applied, (std::vector<std::string>{"x", "f((y+z))", "(x+f((y+z)))"}));

    Recorder<NonPolyRecurseFirstSymScalarFunctional> nonPoly;
    nonPoly.Visit(tree);
    // The function's direct operand gets the action; the root does not.
    EXPECT_EQ(nonPoly.applied, (std::vector<std::string>{"(y+z)"}));
}
