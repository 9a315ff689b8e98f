/*
 * Checks nodes that choose a value by conditions, through evaluation, text output, simplification,
 * selection and differentiation. A tree is built from pieces that pair a value with a relation,
 * optionally closed by an otherwise piece, and the tests ask which value applies. Simplification
 * decides by relations whose truth is already fixed, such as 1 < 2. Selection uses the current
 * values of the variables and also reports the condition under which its choice holds.
 */
#include "symbolic/nodes/PiecewiseRValue.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

SymScalar Piece(const SymScalar& value, const SymScalar& condition)
{
    return SymScalar(new PieceRValue(value, condition));
}
SymScalar Otherwise(const SymScalar& value) { return SymScalar(new OtherwiseRValue(value)); }
SymScalar Piecewise(std::vector<SymScalar> pieces) { return SymScalar(new PiecewiseRValue(std::move(pieces))); }
// The kind stands between the operands here so that calls read like the relation, while Construct
// takes it last.
SymScalar Relation(const SymScalar& a, int kind, const SymScalar& b) { return InequalityRValue::Construct(a, b, kind); }

}  // namespace

// piecewise({x, x > 0}, {-x, otherwise})
class AbsoluteValuePiecewise : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, and each one uses those above
    // it, so x has to stay first and node last.
    SymScalar x = Var("x", 1.0);
    SymScalar positive = Relation(x, InequalityRValue::Greater, Int(0));
    SymScalar node = Piecewise({Piece(x, positive), Otherwise(SymNegate(x))});
};

TEST_F(AbsoluteValuePiecewise, PicksThePieceItsConditionSelects)
{
    // At -2 the condition x > 0 fails, so the otherwise piece gives -(-2) = 2. At 3 the first
    // piece gives x itself.
    EXPECT_EQ(node.EvaluateAt(x, SCReal(-2.0)).value, 2.0);
    EXPECT_EQ(node.EvaluateAt(x, SCReal(3.0)).value, 3.0);
    EXPECT_EQ(node->EvaluateWithValues(x, SCReal(-4.0)).value, 4.0);
}

TEST_F(AbsoluteValuePiecewise, Texts)
{
    EXPECT_EQ(Text(node), "piecewise({x , x>0},{" + Text(SymNegate(x)) + " , otherwise })");
    // Mathematica has no otherwise keyword, so the last piece is written with the condition True.
    EXPECT_EQ(Narrow(node->ToMathematicaText(15)),
              "Piecewise[{{x , x>0},{" + Narrow(SymNegate(x)->ToMathematicaText(15)) + " , True }}]");
    // Maple takes the condition before the value, and a final value without a condition serves as
    // the otherwise branch.
    EXPECT_EQ(Narrow(node->ToMapleText(15)), "piecewise(x>0 , x," + Narrow(SymNegate(x)->ToMapleText(15)) + ")");
    EXPECT_EQ(Narrow(node->ToMaximaText(15)),
              "(if (x>0) then x else " + Narrow(SymNegate(x)->ToMaximaText(15)) + ")");
    EXPECT_EQ(Narrow(node->ToContentMathML({})).find("<piecewise><piece><ci>x</ci><apply><gt/>"), 0u);
    EXPECT_NE(Narrow(node->ToContentMathML({})).find("</piece><otherwise>"), std::string::npos);
}

TEST(PiecewiseRValueTest, ConditionalProgramTexts)
{
    const SymScalar c1 = Relation(Var("a"), InequalityRValue::Less, Var("b"));
    const SymScalar c2 = Relation(Var("b"), InequalityRValue::Less, Var("c"));
    const SymScalar node = Piecewise({Piece(Var("u"), c1), Piece(Var("v"), c2), Otherwise(Var("w"))});
    // Each further piece nests in the else branch of the one before it, so the order of the pieces
    // decides which value wins when both conditions hold.
    EXPECT_EQ(Narrow(node->ToCText()), "(a<b ? u : b<c ? v : w)");
    EXPECT_EQ(Narrow(node->ToJavaText(0)), "(a<b ? u : b<c ? v : w)");
    EXPECT_EQ(Narrow(node->ToVisualBasicText(0)), "(IIf(a<b , u , IIf(b<c , v , w)))");
    const SymScalar single = Piecewise({Piece(Var("u"), c1)});
    // Without an otherwise piece the conditional expression still needs an else operand, and the
    // program texts write 0 there.
    EXPECT_EQ(Narrow(single->ToCSharpText()), "(a<b ? u : 0)");
    EXPECT_EQ(Narrow(single->ToVisualBasicText(1)), "(IIf(a<b , u , 0))");
}

TEST(PiecewiseRValueTest, NoPieceApplies)
{
    SymScalar x = Var("x", 1.0);
    const SymScalar node = Piecewise({Piece(x, Relation(x, InequalityRValue::Greater, Int(0)))});
    // The two evaluation routes differ when no condition holds: EvaluateAt reports an
    // indeterminate value, while EvaluateWithValues gives a finite 0, in line with the 0 in the
    // program texts.
    EXPECT_EQ(node.EvaluateAt(x, SCReal(-2.0)).kind, SCReal::Indeterminate);
    const SCReal withValues = node->EvaluateWithValues(x, SCReal(-2.0));
    EXPECT_EQ(withValues.kind, SCReal::Finite);
    EXPECT_EQ(withValues.value, 0.0);
    // The outputs start at 7 so that the check after the failed selection can tell that value was
    // not overwritten.
    SymScalar value = Int(7);
    SymScalar condition = Int(7);
    x.SetNumericValue(SCReal(-2.0));
    EXPECT_FALSE(static_cast<const PiecewiseRValue&>(*node).SelectPiece(value, condition));
    EXPECT_TRUE(CanonicallyEqual(value, Int(7)));
}

TEST(PiecewiseRValueTest, SimplificationDecidesByTruthValues)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar truth = Relation(Int(1), InequalityRValue::Less, Int(2));
    const SymScalar falsity = Relation(Int(2), InequalityRValue::Less, Int(1));
    const SymScalar unknown = Relation(x, InequalityRValue::Greater, Int(0));
    const SymScalar a = Var("a");
    const SymScalar b = Var("b");
    const SymScalar w = Var("w");
    EXPECT_TRUE(CanonicallyEqual(Piecewise({Piece(a, truth), Otherwise(w)})->SimplifyExact(), a));
    // False pieces drop out. When none but the otherwise piece is left, its value replaces the
    // whole node.
    EXPECT_TRUE(CanonicallyEqual(Piecewise({Piece(a, falsity), Piece(b, falsity), Otherwise(w)})->SimplifyExact(), w));
    // A true condition after an undecided one still selects its piece.
    EXPECT_TRUE(CanonicallyEqual(Piecewise({Piece(a, unknown), Piece(b, truth)})->SimplifyExact(), b));
    const SymScalar undecided = Piecewise({Piece(a, unknown), Otherwise(w)});
    // With x > 0 undecided nothing can be chosen, and simplification hands back the very same
    // node, not a copy.
    EXPECT_EQ(undecided->SimplifyExact().GetNode(), undecided.GetNode());
    // 0 > 0 is false, so the otherwise piece is chosen, as the value does.
    const SymScalar zeroTest = Piecewise({Piece(a, Relation(Int(0), InequalityRValue::Greater, Int(0))), Otherwise(w)});
    EXPECT_TRUE(CanonicallyEqual(zeroTest->SimplifyExact(), w));
    // A piecewise without pieces has nothing to select and must come through simplification as it
    // is.
    EXPECT_TRUE(CanonicallyEqual(Piecewise({})->SimplifyExact(), Piecewise({})));
}

TEST(PiecewiseRValueTest, SelectPieceReportsTheAssumedCondition)
{
    SymScalar x = Var("x", 5.0);
    const SymScalar c1 = Relation(x, InequalityRValue::Less, Int(0));
    const SymScalar c2 = Relation(x, InequalityRValue::Less, Int(1));
    const SymScalar w = Var("w");
    const SymScalar node = Piecewise({Piece(Var("u1"), c1), Piece(Var("u2"), c2), Otherwise(w)});
    // The stamp is advanced before each selection, the second time after x has been given its new
    // value, so that the conditions are judged for the current x.
    GlobalEvaluationStamp::Advance();
    SymScalar value;
    SymScalar condition;
    ASSERT_TRUE(static_cast<const PiecewiseRValue&>(*node).SelectPiece(value, condition));
    EXPECT_TRUE(CanonicallyEqual(value, w));
    // At x = 5 both x < 0 and x < 1 fail, so the otherwise piece applies. Its condition is the
    // negation of the others joined by or: not (c1 or c2), with the operands in piece order.
    ASSERT_EQ(condition.GetTypeId(), NodeType::LogicalNot);
    const SymScalar either = condition->GetFirstOperand();
    ASSERT_EQ(either.GetTypeId(), NodeType::LogicalOr);
    EXPECT_TRUE(CanonicallyEqual(either->GetFirstOperand(), c1));
    EXPECT_TRUE(CanonicallyEqual(either->GetSecondOperand(), c2));

    x.SetNumericValue(SCReal(0.5));
    GlobalEvaluationStamp::Advance();
    ASSERT_TRUE(static_cast<const PiecewiseRValue&>(*node).SelectPiece(value, condition));
    EXPECT_TRUE(CanonicallyEqual(value, Var("u2")));
    // At x = 0.5 the second piece is the first whose condition holds. The reported condition is c2
    // alone, without the failed c1 added as a negation.
    EXPECT_TRUE(CanonicallyEqual(condition, c2));
}

TEST(PiecewiseRValueTest, DerivativeKeepsConditions)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar condition = Relation(x, InequalityRValue::Greater, Int(0));
    const SymScalar node = Piecewise({Piece(SymPower(x, Int(2)), condition), Otherwise(x)});
    const SymScalar d = Differentiate(node, x);
    ASSERT_EQ(d.GetTypeId(), NodeType::Piecewise);
    const SymScalar piece = d->GetFirstOperand();
    ASSERT_EQ(piece.GetTypeId(), NodeType::Piece);
    // Only the values are differentiated. The derivative's piece shares the condition node of the
    // original, which the pointer comparison shows.
    EXPECT_EQ(piece->GetSecondOperand().GetNode(), condition.GetNode());
    // The pieces x^2 and x become 2x and 1: at 3 the first gives 6, at -3 the otherwise piece
    // gives 1.
    EXPECT_EQ(d.EvaluateAt(x, SCReal(3.0)).value, 6.0);
    EXPECT_EQ(d.EvaluateAt(x, SCReal(-3.0)).value, 1.0);
}
