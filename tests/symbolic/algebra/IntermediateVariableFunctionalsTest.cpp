// Intermediate-variable functionals and passes: what each replaces, shared
// definitions rewritten once for every holder, values kept, cycles refused.
#include "symbolic/algebra/IntermediateVariableFunctionals.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/algebra/IntermediateVariablePasses.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

using namespace algebratest;

// The variable's own value 0.0 differs from the definitions used below, so a value taken from the
// variable would show up in the value checks. In the first test u = x with x = 2 has to count as
// 2, not 0.
SymScalar IV(const char* name, const SymScalar& definition, int tag = 0)
{
    return SymScalar(new RVIntermediateVariable(Var(name, 0.0), definition, tag));
}

// The reference leads to the node itself and not to a copy, so a definition changed through it is
// seen by every expression holding the intermediate. The argument must be an intermediate
// variable, as the cast does not check.
RVIntermediateVariable& Node(const SymScalar& iv) { return static_cast<RVIntermediateVariable&>(*iv); }

bool HoldsIntermediates(const SymScalar& x) { return x.ContainsNodeType(NodeType::IntermediateVariable); }

// Counts Morph calls; the expression is returned simplified.
class CountingMorpher : public ExpressionMorpher {
public:
    SymScalar Morph(const SymScalar& x) const override
    {
        ++calls;
        return x.Simplify();
    }
    // Mutable because Morph is const and the passes take the morpher by const reference.
    mutable int calls = 0;
};

TEST(IntermediateVariableTest, TrivialIntermediatesAreSubstituted)
{
    const SymScalar x = Var("x", 2.0);
    const SymScalar trivial = IV("u", x);
    const SymScalar kept = IV("w", Add(x, Int(1)));
    // This is (u + w) * u. Replacing u by x gives (x + w) * x, and both are (2 + 3) * 2 = 10.
    const SymScalar e = Mul(Add(trivial, kept), trivial);
    const SymScalar s = SubstituteTrivialIntermediates(e);
    SymScalarList left;
    s.CollectIntermediateVariables(left);
    // The count is asserted first because the next line dereferences the start of the list.
    ASSERT_EQ(left.GetCount(), 1);
    EXPECT_EQ((*left.begin())->GetNode(), kept.GetNode());
    EXPECT_TRUE(SameValue(s, e));
}

TEST(IntermediateVariableTest, MergingIdenticalDefinitionsKeepsTheFirst)
{
    const SymScalar x = Var("x", 2.0), y = Var("y", 3.0);
    // The factors are given in opposite order, and both products are simplified beforehand so that
    // the two definitions can match.
    const SymScalar first = IV("u", Mul(x, y).Simplify());
    const SymScalar second = IV("w", Mul(y, x).Simplify());
    const SymScalar e = Add(Mul(first, second), second);
    const SymScalar s = MergeIdenticalIntermediates(e);
    SymScalarList left;
    s.CollectIntermediateVariables(left);
    ASSERT_EQ(left.GetCount(), 1);
    EXPECT_EQ((*left.begin())->GetNode(), first.GetNode());
    // Merging also works on the intermediate that is dropped: it now points to the same definition
    // node as the first, so expressions still holding it share that definition.
    EXPECT_EQ(Node(second).GetDefinition().GetNode(), Node(first).GetDefinition().GetNode());
    EXPECT_TRUE(SameValue(s, e));
}

TEST(IntermediateVariableTest, CreatorTagsFromOneHundredBlockTagBasedSubstitution)
{
    const SymScalar x = Var("x", 2.0);
    // 100 and 99 lie on the two sides of the limit: the first is protected from substitution and
    // the second is not.
    const SymScalar high = IV("h", Add(x, Int(1)), 100);
    const SymScalar low = IV("l", Add(x, Int(2)), 99);
    const SymScalar e = Mul(high, low);

    SymScalar s = e;
    // The functional rewrites the expression it visits. A unique copy keeps e intact, which is
    // needed because e is used again for each of the other substitutions.
    s.MakeUnique();
    SubstituteIVFunctional all;
    all.Visit(s);
    // Only the intermediate tagged 99 was replaced, so the one with tag 100 is not counted either.
    EXPECT_EQ(all.GetCount(), 1);
    EXPECT_TRUE(s.Contains(high, false));
    EXPECT_FALSE(s.Contains(low, false));

    const SymScalar t = SubstituteAllIntermediates(e);
    EXPECT_TRUE(t.Contains(high, false));
    EXPECT_FALSE(t.Contains(low, false));

    // List-, size- and target-based substitution ignore the tag.
    SymScalarList list;
    list.AppendCopy(high);
    SymScalar u = e;
    u.MakeUnique();
    SubstituteIVListFunctional listed(list);
    listed.Visit(u);
    EXPECT_FALSE(u.Contains(high, false));
    // Both definitions have three nodes and so fall under the size limit of 10. The tag of 100
    // does not hold the first one back here.
    const SymScalar v = InlineIntermediates(e, CountingMorpher(), 10, 0);
    EXPECT_FALSE(HoldsIntermediates(v));
}

TEST(IntermediateVariableTest, NonRecursiveSubstitutionLeavesDefinitions)
{
    const SymScalar x = Var("x", 2.0);
    const SymScalar inner = IV("i", Add(x, Int(1)));
    const SymScalar outer = IV("o", Mul(inner, x));
    SymScalar s = Add(outer, x);
    s.MakeUnique();
    NonRecursiveSubstituteIVFunctional top;
    top.Visit(s);
    // The outer intermediate is replaced by inner * x, and the pass does not go on into what it
    // has just inserted. That leaves one replacement and the inner intermediate in place.
    EXPECT_EQ(top.GetCount(), 1);
    EXPECT_TRUE(s.Contains(inner, false));
    EXPECT_FALSE(s.Contains(outer, false));
}

TEST(IntermediateVariableTest, UsesAreCountedPerOccurrenceAndDefinitionsOnce)
{
    const SymScalar x = Var("x", 2.0);
    const SymScalar v = IV("v", Add(x, Int(1)));
    // One shared node holding v three times, used by two parents (a sine:
    // the builders would flatten a shared sum into its parent sum).
    const SymScalar shared = SymSin(Add(Add(v, Pow(v, 2)), Mul(v, x)), false);
    const SymScalar w = IV("w", Mul(v, Int(5)));
    SymScalar e = Add(Mul(shared, Var("y", 1.0)), Add(shared, Add(w, w)));
    IVUseCountFunctional uses;
    uses.Visit(e);
    // The sine node has two parents but is walked once, and w's definition is walked once although
    // w occurs twice: 3 + 1 = 4. Following every path would give 2 * 3 + 2 * 1 = 8.
    EXPECT_EQ(uses.GetUses(v), 4);  // three in the shared node, one in w's definition
    EXPECT_EQ(uses.GetUses(w), 2);
    SymScalar smallest, cheapest;
    int size = 0, cost = 0;
    ASSERT_TRUE(uses.FindCheapest(smallest, size, cheapest, cost));
    EXPECT_EQ(smallest.GetNode(), v.GetNode());
    EXPECT_EQ(size, Node(v).GetDefinition().NodeCount());
    IVUseCountFunctional none;
    SymScalar plain = x;
    none.Visit(plain);
    // Without any intermediate there is no candidate, which is reported by the return value.
    EXPECT_FALSE(none.FindCheapest(smallest, size, cheapest, cost));
}

TEST(IntermediateVariableTest, InliningWithZeroLimitsChangesNothing)
{
    const SymScalar x = Var("x", 2.0);
    const SymScalar e = Add(IV("a", Add(x, Int(1))), IV("b", Pow(x, 3)));
    // A size limit of 0 admits no definition, as even x + 1 has three nodes, and a cost limit of 0
    // admits none by cost.
    const SymScalar s = InlineIntermediates(e, CountingMorpher(), 0, 0);
    EXPECT_TRUE(s.Equals(e));
    EXPECT_TRUE(HoldsIntermediates(s));
}

TEST(IntermediateVariableTest, InliningTakesTheSmallestThenTheCheapest)
{
    const SymScalar x = Var("x", 2.0), y = Var("y", 3.0);
    const SymScalar small = IV("s", Add(x, Int(1)));                          // 3 nodes
    const SymScalar big = IV("b", Add(Mul(x, y), Add(Pow(x, 3), Pow(y, 3)))); // many nodes, used once
    const SymScalar e = Add(Mul(small, big), small);
    const CountingMorpher morpher;
    // The size limit of 4 lets in the definition with 3 nodes but not the large one, and the cost
    // limit of 0 keeps the large one from being taken as the cheapest.
    const SymScalar s = InlineIntermediates(e, morpher, 4, 0);
    EXPECT_FALSE(s.Contains(small, false));
    EXPECT_TRUE(s.Contains(big, false));
    // Now the cost limit admits the large definition as well. The value stays 3 * 41 + 3 = 126,
    // with 41 = 6 + 8 + 27.
    const SymScalar t = InlineIntermediates(e, morpher, 4, 1000);
    EXPECT_FALSE(HoldsIntermediates(t));
    EXPECT_TRUE(SameValue(t, e));
}

TEST(IntermediateVariableTest, SharedDefinitionIsMorphedOnceForEveryHolder)
{
    const SymScalar x = Var("x", 2.0);
    const SymScalar v = IV("v", Add(Mul(x, Int(2)), Mul(Int(3), x)));
    const SymScalar holderA = Mul(v, Var("p", 1.5));
    const SymScalar holderB = Add(IV("w", Add(v, Int(1))), v);
    const SymScalar e = Add(holderA, Add(holderB, v));
    CountingMorpher morpher;
    SymScalar s = e;
    // This separates s from e, but the intermediates remain shared nodes. The checks on v's
    // definition and on holderA depend on that.
    s.MakeUnique();
    SimplifyIVFunctional simplify(morpher);
    simplify.Visit(s);
    // v is written four times in these expressions, once of them inside w's definition, yet its
    // definition must be morphed only once.
    EXPECT_EQ(morpher.calls, 2);  // v and w, once each
    // Every other expression holding v sees the rewritten definition.
    EXPECT_TRUE(Node(v).GetDefinition().Equals(Mul(Int(5), x).Simplify()));
    // holderA was built before the pass and still gets the new definition: 5x is 10 at x = 2, and
    // 10 * 1.5 = 15.
    EXPECT_TRUE(SameValue(holderA, Mul(Mul(Int(10), Var("p", 1.5)), Int(1))));
}

TEST(IntermediateVariableTest, SubstituteIntoMorpherInlinesTooSimpleIntermediatesInsideDefinitions)
{
    const SymScalar x = Var("x", 2.0);
    const SymScalar inner = IV("i", Add(x, Int(1)));
    const SymScalar outer = IV("o", Mul(inner, Int(2)));
    const SymScalar e = Add(outer, Pow(x, 2));
    const CountingMorpher morpher;
    // The whole expression (5 nodes) is not below the limit: only outer's
    // definition (3 nodes, holding an intermediate) is rewritten.
    const SymScalar s = SubstituteIntoMorpher(morpher, 4).Morph(e);
    EXPECT_TRUE(s.Contains(outer, false));
    // The result still refers to outer, whose shared definition has become (x + 1) * 2. Its value
    // 6 plus x^2 = 4 gives 10 before and after.
    EXPECT_FALSE(Node(outer).GetDefinition().Contains(inner, false));
    EXPECT_TRUE(SameValue(s, e));
}

TEST(IntermediateVariableTest, ListsRenamingAndMarks)
{
    const SymScalar x = Var("x", 2.0), y = Var("y", 3.0);
    const SymScalar inner = IV("i", Add(x, Int(1)));
    const SymScalar outer = IV("o", Mul(inner, y));
    const SymScalar e = Add(outer, Mul(inner, x));

    SymScalarList intermediates;
    e.CollectIntermediateVariables(intermediates);
    // The inner intermediate is reached directly and through outer's definition but is listed
    // once.
    EXPECT_EQ(intermediates.GetCount(), 2);
    SymScalarList variables;
    e.CollectVariablesDeep(variables, false);
    EXPECT_EQ(variables.GetCount(), 2);
    SymScalarList both;
    e.CollectVariablesDeep(both, true);
    // With the flag set, the two intermediates are counted along with x and y.
    EXPECT_EQ(both.GetCount(), 4);

    // No unique copy is made here, because the renaming is meant to reach the shared
    // intermediates.
    SymScalar copy = e;
    AppendToJavaIVNameFunctional rename(u"_dt");
    rename.Visit(copy);
    // The suffix is added once per intermediate, although the inner one is reached by two paths;
    // otherwise the name would end in _dt_dt.
    EXPECT_EQ(Text(Node(inner).GetVariable()), "i_dt");
    EXPECT_EQ(Text(Node(outer).GetVariable()), "o_dt");

    x->SetDependencyMark(DependencyMark::Depends);
    ClearDependenciesAndCorrespondinIVFunctional clear;
    clear.Visit(copy);
    // The mark sits on the shared node of x, so clearing it by way of the expression is visible
    // here.
    EXPECT_EQ(x->GetDependencyMark(), DependencyMark::Unset);

    // Only outer's definition contains y, so outer is replaced by inner * y. The inner definition
    // x + 1 has no y, and that intermediate stays.
    const SymScalar containing = e.SubstituteIntermediatesContaining(y);
    EXPECT_FALSE(containing.Contains(outer, false));
    EXPECT_TRUE(containing.Contains(inner, false));
}

TEST(IntermediateVariableTest, ADefinitionThatWouldContainItselfIsRefused)
{
    const SymScalar x = Var("x", 2.0);
    const SymScalar u = IV("u", Add(x, Int(1)));
    const SymScalar w = IV("w", Mul(u, Int(2)));
    // The new definition would lead from u to w and from w's definition back to u. Walking such a
    // loop would never end, so the change is refused and the old definition stays in force.
    EXPECT_FALSE(SetDefinitionWithoutCycle(Node(u), Add(w, Int(1))));
    EXPECT_FALSE(SetDefinitionWithoutCycle(Node(u), u));
    EXPECT_TRUE(SameExpression(Node(u).GetDefinition(), Add(x, Int(1))));
    // A definition that does not lead back to u is still accepted, so the refusals above are not
    // blanket ones.
    EXPECT_TRUE(SetDefinitionWithoutCycle(Node(u), Add(x, Int(3))));
    // Through a variable's binding as well.
    const SymScalar bound = Var("b", 0.0);
    bound->Bind(Mul(u, Int(3)));
    // The new definition does not show u itself, but b is bound to 3u, so the search has to follow
    // bindings to find the cycle.
    EXPECT_FALSE(SetDefinitionWithoutCycle(Node(u), Add(bound, Int(1))));
    bound->Unbind();
}

// Random expressions over x and y with shared intermediate variables; every
// pass keeps the numeric value.
class RandomIntermediates {
public:
    explicit RandomIntermediates(unsigned seed) : random_(seed) {}

    SymScalar Make(int depth)
    {
        // At depth 0 or below only the two variables and a small integer can be drawn, which ends
        // the recursion.
        std::uniform_int_distribution<int> pick(0, depth <= 0 ? 2 : 7);
        switch (pick(random_)) {
        case 0: return x_;
        case 1: return y_;
        case 2: return Int(std::uniform_int_distribution<int>(1, 4)(random_));
        case 3: return Add(Make(depth - 1), Make(depth - 1));
        case 4: return Mul(Make(depth - 1), Make(depth - 1));
        case 5: return Pow(Make(depth - 1), 2);
        case 6: return Intermediate(depth);
        default: {
            // Reuse an intermediate made earlier, so that it is shared.
            if (made_.empty())
                return Intermediate(depth);
            // The empty case has to be handled first, since size() - 1 would wrap around to a huge
            // index.
            return made_[std::uniform_int_distribution<std::size_t>(0, made_.size() - 1)(random_)];
        }
        }
    }

private:
    SymScalar Intermediate(int depth)
    {
        const std::string name = "q" + std::to_string(made_.size());
        // About one intermediate in five gets the tag 100, so the passes meet both substitutable
        // and protected ones.
        const int tag = std::uniform_int_distribution<int>(0, 4)(random_) == 0 ? 100 : 0;
        // The definition is finished before the new intermediate enters the list. It can therefore
        // refer only to intermediates completed earlier, and no cycle can arise.
        made_.push_back(IV(name.c_str(), Make(depth - 1), tag));
        return made_.back();
    }

    std::mt19937 random_;
    SymScalar x_ = Var("x", 0.7);
    SymScalar y_ = Var("y", -1.3);
    // The list lives as long as the generator, so later rounds can reuse intermediates whose
    // definitions earlier passes have already rewritten.
    std::vector<SymScalar> made_;
};

TEST(IntermediateVariableTest, RandomPassesKeepTheValue)
{
    const unsigned seed = 91357;
    RandomIntermediates make(seed);
    const QuickSimplifyMorpher quick;
    for (int round = 0; round < 40; ++round) {
        const SymScalar e = Add(make.Make(4), make.Make(3));
        // The value has to be taken before any pass runs, because the passes may rewrite
        // definitions that e shares.
        const double before = Value(e);
        // A braced list is evaluated from left to right, so each pass works on the shared
        // definitions as the previous ones left them. The index printed on failure is the position
        // in this list, starting at 0.
        const SymScalar results[] = {SubstituteTrivialIntermediates(e), MergeIdenticalIntermediates(e),
                                     SubstituteAllIntermediates(e), InlineIntermediates(e, quick, 6, 20),
                                     SubstituteIntoMorpher(quick, 8).Morph(e), e.SubstituteIntermediates()};
        for (std::size_t k = 0; k < std::size(results); ++k) {
            EXPECT_NEAR(Value(results[k]), before, 1e-9 * (1 + std::abs(before)))
                << "seed " << seed << " round " << round << " pass " << k << ": " << Text(e);
        }
        // The original expression still has its value: shared definitions
        // were rewritten into equal ones.
        EXPECT_NEAR(Value(e), before, 1e-9 * (1 + std::abs(before))) << "seed " << seed << " round " << round;
    }
}

}  // namespace
