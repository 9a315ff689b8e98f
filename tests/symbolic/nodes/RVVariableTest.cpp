/*
 * Checks how variable nodes print, bind, differentiate, substitute and copy, first for plain
 * variables and then for intermediate variables, which pair a name with a definition. Results are
 * compared by printed text, by numeric value, or by node address where sharing matters. Variables
 * built separately under one name count as the same variable in differentiation and substitution,
 * so the tests often pass a fresh node instead of the original.
 */
#include "symbolic/nodes/RVVariable.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/SumRValue.h"

using namespace nodetest;

namespace {

// The cast is unchecked, so the handle must hold a variable node, and the reference must not
// outlive that node.
RVVariable& AsVariable(const SymScalar& x) { return static_cast<RVVariable&>(*x); }

SymScalar Intermediate(const char* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(WideFromText(name), definition));
}

// Reads the name from the wrapped variable. The cast is unchecked, so the argument must be an
// intermediate variable.
std::string NameOf(const SymScalar& iv)
{
    return Text(static_cast<const RVIntermediateVariable&>(*iv).GetVariable());
}

}  // namespace

TEST(RVVariableTest, BoundVariablePrintsBindingOnlyInOwnSyntax)
{
    const SymScalar x = Var("x", 1.0);
    // The bound sum is worth 2 + 3 = 5. Plain text follows the binding, while Mathematica and C
    // text keep the name.
    x->Bind(SymScalar(new SumRValue(Int(2), Var("t", 3.0))));
    EXPECT_EQ(Text(x), "(2+t)");
    EXPECT_EQ(Narrow(x->ToMathematicaText(15)), "x");
    EXPECT_EQ(Narrow(x->ToCText()), "x");
    EXPECT_EQ(x->GetNumericValue().value, 5.0);
    x->Unbind();
    EXPECT_EQ(Text(x), "x");
    // The binding covered the variable's own 1.0 without overwriting it, so unbinding brings it
    // back.
    EXPECT_EQ(x->GetCachedValue().value, 1.0);
}

TEST(RVVariableTest, FixedVariableIgnoresValueIfFree)
{
    const SymScalar x = Var("x", 1.0);
    AsVariable(x).SetFixed(true);
    x->SetNumericValueIfFree(SCReal(4.0));
    EXPECT_EQ(AsVariable(x).GetOwnValue().value, 1.0);
    x->SetNumericValue(SCReal(4.0));
    EXPECT_EQ(AsVariable(x).GetOwnValue().value, 4.0);
}

TEST(RVVariableTest, DerivativesAndMarks)
{
    const SymScalar x = Var("x");
    // Another node with another value: the match goes by name.
    const SymScalar sameX = Var("x", 9.0);
    EXPECT_TRUE(Differentiate(x, sameX).IsOne());
    EXPECT_TRUE(Differentiate(x, Var("y")).IsZero());
    // Once bound, x counts as a constant, even though it is bound to a variable of its own name:
    // the derivative drops from 1 to 0.
    x->Bind(Var("x"));
    EXPECT_TRUE(Differentiate(x, sameX).IsZero());
    EXPECT_EQ(x->GetDependencyMark(), DependencyMark::Independent);
}

TEST(RVVariableTest, SubstitutionReplacesOnlyTheNamedVariable)
{
    const SymScalar x = Var("x");
    EXPECT_EQ(Text(SubstituteIn(x, Var("x"), Int(7))), "7");
    EXPECT_EQ(Text(SubstituteIn(x, Var("y"), Int(7))), "x");
    const SymScalar bound = Var("b");
    bound->Bind(Int(5));
    // The substitution does not concern b, yet the result is the bound 5 and not the name.
    EXPECT_EQ(Text(SubstituteIn(bound, Var("y"), Int(7))), "5");
    EXPECT_EQ(x->EvaluateWithValues(Var("x"), SCReal(2.0)).value, 2.0);
}

TEST(RVVariableTest, ContentMathMLWithAndWithoutValues)
{
    const SymScalar x = Var("x", 2.5);
    ContentMathMLOptions options;
    EXPECT_EQ(Narrow(x->ToContentMathML(options)), "<ci>x</ci>");
    options.writeVariableValues = true;
    EXPECT_EQ(Narrow(x->ToContentMathML(options)), "<ci variable-value = \"2.5\">x</ci>");
}

TEST(RVVariableTest, CopyKeepsNameValueAndRange)
{
    const SymScalar x = Var("x", 2.0);
    x.SetVariableRange(SCReal(-1.0), SCReal(1.0));
    const SymScalar copy = x->CopyTreeAndVariables();
    EXPECT_NE(copy.GetNode(), x.GetNode());
    EXPECT_EQ(Text(copy), "x");
    EXPECT_EQ(copy->GetNumericValue().value, 2.0);
    SCReal low, high;
    EXPECT_TRUE(AsVariable(copy).GetRange(low, high));
    EXPECT_EQ(high.value, 1.0);
    // An ordinary tree copy keeps sharing the variable node; CopyTreeAndVariables above had to
    // make a new one.
    EXPECT_EQ(x->CopyTree().GetNode(), x.GetNode());
}

TEST(RVVariableTest, IntermediatePrintsAsNameAndEvaluatesToDefinition)
{
    const SymScalar x = Var("x", 3.0);
    const SymScalar u = Intermediate("u", SymScalar(new SumRValue(x, Int(1))));
    EXPECT_EQ(Text(u), "u");
    EXPECT_EQ(Narrow(u->ToCText()), "u");
    EXPECT_EQ(Narrow(u->ToMapleText(15)), "u");
    EXPECT_EQ(Narrow(u->ToContentMathML({})), "<ci><ci>u</ci></ci>");
    EXPECT_EQ(u->GetNumericValue().value, 4.0);
    // Evaluation sees through to the definition.
    EXPECT_EQ(u.EvaluateAt(x, SCReal(10.0)).value, 11.0);
}

TEST(RVVariableTest, IntermediateDerivativeIsCachedByName)
{
    const SymScalar x = Var("x", 2.0);
    const SymScalar u = Intermediate("u", SymScalar(new PowerRValue(x, Int(2))));
    const SymScalar first = Differentiate(u, x);
    const SymScalar second = Differentiate(u, x);
    ASSERT_EQ(first.GetTypeId(), NodeType::IntermediateVariable);
    EXPECT_EQ(first.GetNode(), second.GetNode());
    EXPECT_EQ(NameOf(first), "D_u_x");
    // Differentiating by another variable makes another abbreviation.
    const SymScalar byY = Differentiate(SymScalar(new SumRValue(u, Var("y"))), Var("y"));
    // The definition of u has no y, so u contributes 0 and y contributes 1. The sum is left
    // unsimplified.
    EXPECT_EQ(Text(byY), "(0+1)");
}

TEST(RVVariableTest, IntermediateIndependentOfVariableIsKept)
{
    const SymScalar u = Intermediate("u", Var("y"));
    EXPECT_TRUE(Differentiate(u, Var("x")).IsZero());
    // The same node comes back, so an intermediate that the substitution does not touch gets no
    // new name.
    EXPECT_EQ(SubstituteIn(u, Var("x"), Int(1)).GetNode(), u.GetNode());
}

TEST(RVVariableTest, IntermediateSubstitutionRenames)
{
    const SymScalar x = Var("x");
    const SymScalar u = Intermediate("u", SymScalar(new SumRValue(x, Int(1))));
    // Unrelated names get indexed names on successive clearing passes.
    EXPECT_EQ(NameOf(SubstituteIn(u, x, Int(2))), "u_0");
    // A separate substitution call takes the next index, and x + 1 becomes 3 + 1 without being
    // added up.
    const SymScalar again = SubstituteIn(u, x, Int(3));
    EXPECT_EQ(NameOf(again), "u_1");
    EXPECT_EQ(Text(static_cast<const RVIntermediateVariable&>(*again).GetDefinition()), "(3+1)");
    // Within one pass the first substitution is reused.
    SymScalar sum(new SumRValue(u, u));
    // Both operands are the same u. Renaming it once per occurrence would split one shared node
    // into two.
    const SymScalar both = SubstituteIn(sum, x, Int(4));
    EXPECT_EQ(both->GetFirstOperand().GetNode(), both->GetSecondOperand().GetNode());

    // A derivative name follows a variable renamed to another variable.
    const SCName derivativeName(std::make_unique<DerivativeName>(SCName::ConstructText(u"u"), SCName::ConstructText(u"x")));
    const SymScalar du(new RVIntermediateVariable(SymScalar::ConstructVariable(derivativeName, SCReal(0.0)),
                                                  SymScalar(new SumRValue(x, Int(2))), 0));
    ASSERT_EQ(NameOf(du), "D_u_x");
    // Because x is replaced by a variable and not a number, the name can be rebuilt with t and
    // needs no index.
    EXPECT_EQ(NameOf(SubstituteIn(du, x, Var("t"))), "D_u_t");
}
