/*
 * Checks the builder functions for expressions, such as SymAdd, SymPower and SymSin, and the
 * handle they return. A handle holds a reference-counted node together with its own cached value,
 * so the tests compare three things separately: node identity, text or operand order, and value.
 * The later tests evaluate an expression at other variable values and then confirm that the
 * variable and the cached value are as before. The last ones cover reference counts, un-sharing of
 * nodes and variable naming.
 */
#include "symbolic/nodes/SymScalar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "symbolic/nodes/SymScalarFunction.h"
#include "symbolic/nodes/NodeConstruction.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/SinRValue.h"

using namespace nodetest;

namespace {

// Lists the operands in stored order, which the flattening tests rely on. The accessors reach four
// operands and every index from 3 up reads the fourth, so use this only on nodes with at most
// four.
std::vector<std::string> OperandTexts(const SymScalar& x)
{
    std::vector<std::string> texts;
    for (int i = 0; i < x->GetOperandCount(); ++i) {
        SymScalar operand = i == 0 ? x->GetFirstOperand()
            : i == 1             ? x->GetSecondOperand()
            : i == 2             ? x->GetThirdOperand()
                                 : x->GetFourthOperand();
        texts.push_back(Text(operand));
    }
    return texts;
}

}  // namespace

TEST(SymScalarTest, ShortcutsReturnTheOtherHandleUnchanged)
{
    SymScalar b = Var("b", 3.0);
    // The node's own value stays 3, so a 42 in the result can only have come from the handle that
    // was passed in.
    b.SetCachedValue(SCReal(42.0));  // a snapshot differing from the node
    for (const SymScalar& r : {SymAdd(Int(0), b), SymAdd(b, Int(0)), SymSubtract(b, Int(0)),
                               SymMultiply(Int(1), b), SymMultiply(b, Int(1)), SymDivide(b, Int(1)),
                               SymPower(b, Int(1))}) {
        // The same node means that no sum, product or power was built around b.
        EXPECT_EQ(r.GetNode(), b.GetNode());
        EXPECT_EQ(r.GetValue().value, 42.0);
    }
}

TEST(SymScalarTest, ZeroAndOneShortcuts)
{
    const SymScalar infinite = Infinity(1);
    // The zero factor decides the result before the infinite one counts, so this is the integer 0
    // and not an indeterminate value.
    const SymScalar product = SymMultiply(Int(0), infinite);
    EXPECT_EQ(product.GetTypeId(), NodeType::Integer);
    EXPECT_TRUE(product.IsZero());
    EXPECT_EQ(product.GetValue().value, 0.0);
    // The first case is 0 to the power 0, which the builder defines as 1; a zero exponent wins
    // over a zero base.
    for (const SymScalar& a : {Int(0), Var("a", 2.0)}) {
        const SymScalar p = SymPower(a, Int(0));
        EXPECT_TRUE(p.IsOne());
        EXPECT_EQ(p.GetValue().value, 1.0);
    }
    // No zero shortcut for the dividend.
    EXPECT_EQ(SymDivide(Int(0), Var("b", 2.0)).GetTypeId(), NodeType::Product);
    // With no node for negation, 0 - b becomes b times -1, so b = 2 gives -2.
    const SymScalar negated = SymSubtract(Int(0), Var("b", 2.0));
    EXPECT_EQ(Text(negated), "(b*(-1))");
    EXPECT_EQ(negated.GetValue().value, -2.0);
}

TEST(SymScalarTest, SumsAndProductsAreFlattenedNotSorted)
{
    const SymScalar B = Var("B"), C = Var("C"), D = Var("D"), E = Var("E"), x = Var("x");
    // A lone term added to a sum goes in front of that sum's operands, so (B+C)+x is stored as x,
    // B, C. Two sums are joined left before right.
    EXPECT_EQ(OperandTexts(SymAdd(SymAdd(B, C), x)), (std::vector<std::string>{"x", "B", "C"}));
    EXPECT_EQ(OperandTexts(SymAdd(SymAdd(B, C), SymAdd(D, E))), (std::vector<std::string>{"B", "C", "D", "E"}));
    EXPECT_EQ(OperandTexts(SymMultiply(x, SymMultiply(B, C))), (std::vector<std::string>{"x", "B", "C"}));
    // A difference is a two-operand sum whose first operand is the given sum.
    const SymScalar difference = SymSubtract(SymAdd(B, C), x);
    // Subtraction does not flatten: B+C stays one operand, and the second operand stands for the
    // subtracted x.
    EXPECT_EQ(difference->GetOperandCount(), 2);
    EXPECT_EQ(Text(difference->GetFirstOperand()), "(B+C)");
}

TEST(SymScalarTest, BuildersCacheValuesFromOperands)
{
    const SymScalar a = Var("a", 90.0);
    // The flag selects degrees: 90 degrees gives exactly 1, while the same 90 taken as radians
    // gives std::sin(90.0) further down.
    const SymScalar sine = SymSin(a, true);
    EXPECT_EQ(sine.GetTypeId(), NodeType::Sin);
    EXPECT_TRUE(static_cast<const SinRValue&>(*sine).IsDegrees());
    EXPECT_EQ(sine.GetValue().value, 1.0);
    // Re-evaluation agrees with the builder.
    EXPECT_EQ(sine.EvaluateAt(a, SCReal(90.0)).value, 1.0);
    EXPECT_NEAR(SymSin(a, false).GetValue().value, std::sin(90.0), 1e-15);

    // Zero counts as positive here, so the sign function yields 1 or -1 in these cases and not 0.
    EXPECT_EQ(SymSignum(Int(0)).GetValue().value, 1.0);
    EXPECT_EQ(SymSignum(Int(-3)).GetValue().value, -1.0);
    EXPECT_EQ(SymAdd(Int(2), Var("y", 3.0)).GetValue().value, 5.0);
    EXPECT_EQ(SymDivide(Int(1), Var("y", 4.0)).GetValue().value, 0.25);
    EXPECT_EQ(SymSqrt(Var("y", 9.0)).GetValue().value, 3.0);
    // A square root is stored as a power whose second operand is the exponent one half.
    EXPECT_TRUE(SymSqrt(Var("y"))->GetSecondOperand()->IsOneHalf());
    EXPECT_EQ(SymPi().GetValue().value, SCReal::Pi);
    // 0 to a negative power is plus infinity, in the builder as in the node.
    const SymScalar pole = SymPower(Var("y", 0.0), Int(-2));
    // The handle's value comes from the builder and the node's from its own evaluation, so both
    // are checked to keep the two in agreement.
    EXPECT_EQ(pole.GetValue().kind, SCReal::PlusInfinity);
    EXPECT_EQ(pole->GetNumericValue().kind, SCReal::PlusInfinity);
}

TEST(SymScalarTest, FunctionBuildersMakeTheirNodeWithItsValue)
{
    // The logarithm of 1 is 0 in every base, so this fixes the node type and value but says
    // nothing about the base.
    const SymScalar l = SymLog(Var("y", 1.0));
    EXPECT_EQ(l.GetTypeId(), NodeType::Log);
    EXPECT_EQ(l.GetValue().value, 0.0);
}

// A direction of exactly 0 folds at once, so that products, sums and roots
// built on it fold too; a zero that is only near 0 does not.
TEST(SymScalarTest, TrigonometricBuildersFoldAnExactZero)
{
    for (const bool degrees : {false, true}) {
        EXPECT_EQ(Text(SymSin(Int(0), degrees)), "0");
        EXPECT_EQ(Text(SymCos(Int(0), degrees)), "1");
        EXPECT_EQ(Text(SymTan(Int(0), degrees)), "0");
        EXPECT_EQ(SymSin(SymScalar::ConstructReal(SCReal(1e-30)), degrees).GetTypeId(), NodeType::Sin);
        // Folding depends on the node being an exact number, not on its current value: a variable
        // bound to 0 may be given another value later, so its cosine must stay.
        EXPECT_EQ(SymCos(Var("y", 0.0), degrees).GetTypeId(), NodeType::Cos);
    }
    const SymScalar r = Var("r", 2.0);
    // The folds chain: r*1 + r*0 becomes r + 0, and the shortcuts for one and zero then leave
    // plain r.
    EXPECT_EQ(Text(SymAdd(SymMultiply(r, SymCos(Int(0), false)), SymMultiply(r, SymSin(Int(0), false)))), "r");
}

TEST(SymScalarTest, DegreeConversions)
{
    const SymScalar r = SymDegreesToRadians(Var("d", 180.0));
    EXPECT_NEAR(r.GetValue().value, SCReal::Pi, 1e-15);
    EXPECT_NEAR(SymRadiansToDegrees(SymPi()).GetValue().value, 180.0, 1e-12);
}

TEST(SymScalarTest, EvaluateAtRecomputesOnlyStaleNodesAndRestoresState)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar y = Var("y", 10.0);
    int evaluations = 0;
    // The counting function returns its argument plus 1, so e is (x+1)*(x+1) + y, with one node
    // used as both factors.
    const SymScalar shared = Counting(x, &evaluations);
    const SymScalar e = SymAdd(SymMultiply(shared, shared), y);
    // Drops any evaluations made while building e, so that only those caused by EvaluateAt are
    // counted.
    evaluations = 0;
    EXPECT_EQ(e.EvaluateAt(x, SCReal(2.0)).value, 3.0 * 3.0 + 10.0);
    // One evaluation serves both factors, because the second use finds the value already computed
    // for x = 2. A new x makes it stale again, hence exactly one more below.
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(e.EvaluateAt(x, SCReal(3.0)).value, 4.0 * 4.0 + 10.0);
    EXPECT_EQ(evaluations, 2);
    // The variable's own value and the handle's cached value are unchanged.
    EXPECT_EQ(static_cast<const RVVariable&>(*x).GetOwnValue().value, 1.0);
    // With x = 1 and y = 10 this is 2*2 + 10 = 14, the value from construction.
    EXPECT_EQ(e.GetValue().value, 2.0 * 2.0 + 10.0);
    const SymScalar vars[] = {x, y};
    const SCReal values[] = {SCReal(0.0), SCReal(1.0)};
    // Variables and values pair up by index: x = 0 and y = 1 give 1*1 + 1 = 2.
    EXPECT_EQ(e.EvaluateAtMany(vars, values, 2).value, 2.0);
    SymScalar copy = e;
    // Recomputing from the variables gives 14 only if both EvaluateAt and EvaluateAtMany put x
    // back to 1 and y back to 10.
    copy.ReevaluateNumeric();
    EXPECT_EQ(copy.GetValue().value, 14.0);
}

TEST(SymScalarTest, EvaluateAtNonVariableIsIndeterminate)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar e = SymAdd(x, Int(1));
    // The integer 3 is no variable, so nothing can be bound to it; the result is marked
    // indeterminate and e keeps its value 2.
    EXPECT_EQ(e.EvaluateAt(Int(3), SCReal(5.0)).kind, SCReal::Indeterminate);
    EXPECT_EQ(e.GetValue().value, 2.0);
    SymScalarFunction f(e, x);
    EXPECT_EQ(f.Evaluate(SCReal(4.0)).value, 5.0);
    // The clone keeps both the expression and its variable: -1 + 1 = 0.
    const auto clone = f.Clone();
    EXPECT_EQ(clone->Evaluate(SCReal(-1.0)).value, 0.0);
    SymScalarFunction notAFunction(e, SymPi());
    EXPECT_EQ(notAFunction.Evaluate(SCReal(4.0)).kind, SCReal::Indeterminate);
}

TEST(SymScalarTest, AssignmentKeepsCountsRight)
{
    SymScalar a = Var("a", 1.0);
    // A raw pointer takes no reference, so it can watch the count without changing it.
    RValue* node = a.GetNode();
    EXPECT_EQ(node->GetRefCount(), 1);
    const SymScalar& self = a;
    // Self-assignment must not release the only reference before taking it again, or the node
    // would be destroyed.
    a = self;
    EXPECT_EQ(node->GetRefCount(), 1);
    {
        SymScalar b = a;
        EXPECT_EQ(node->GetRefCount(), 2);
        // Pointing b at another node gives up its reference at once, not at the end of the scope.
        b = Int(3);
        EXPECT_EQ(node->GetRefCount(), 1);
    }
    // Assigning an operand of the node the handle holds is safe.
    SymScalar s = SymAdd(Var("p", 1.0), Var("q", 2.0));
    // The sum is held by s alone and keeps p alive, so the assignment must take its reference to p
    // before it releases the sum.
    s = s->GetFirstOperand();
    EXPECT_EQ(Text(s), "p");
}

TEST(SymScalarTest, MakeUniqueCopiesOperatorNodesAndSharesLeaves)
{
    const SymScalar x = Var("x", 1.0);
    SymScalar e = SymAdd(x, Int(1));
    // A second handle makes the sum node shared, which gives MakeUnique something to copy.
    const SymScalar original = e;
    e.MakeUnique();
    EXPECT_NE(e.GetNode(), original.GetNode());
    // The variable leaf stays shared, so both expressions still follow the same x.
    EXPECT_EQ(e->GetFirstOperand().GetNode(), x.GetNode());
    EXPECT_EQ(e.GetValue().value, original.GetValue().value);
}

TEST(SymScalarTest, VariableConstructionAndRange)
{
    const SymScalar x = SymScalar::ConstructVariableText(u"x[1]", SCReal(2.0));
    EXPECT_EQ(Text(x), "x_1");
    // The return value is the type of the handle's node, which tells a caller whether it was a
    // variable: a number answers with Integer.
    EXPECT_EQ(x.SetVariableRange(SCReal(0.0), SCReal(1.0)), NodeType::Variable);
    EXPECT_EQ(Int(3).SetVariableRange(SCReal(0.0), SCReal(1.0)), NodeType::Integer);
    // These two cases place the tolerance between 1e-9 and 1e-7.
    EXPECT_TRUE(IsNearZero(Real(1e-9)));
    EXPECT_FALSE(IsNearZero(Real(1e-7)));
}
