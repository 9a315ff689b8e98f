/*
 * Exercises the and, or and not nodes over relations, first for their truth values and numeric
 * worth and then for the text they give to other languages. The four small builders make the
 * trees, and the tests then ask a node for one result at a time and compare it with a literal. The
 * text tests turn on position: a relation or connective used as a condition keeps its bare text,
 * while one used as a number is wrapped in the target system's conditional. Operand lists are
 * moved into their nodes, so a list is spent once its node exists.
 */
#include "symbolic/nodes/LogicalRValue.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"

using namespace nodetest;

namespace {

SymScalar And(const SymScalar& a, const SymScalar& b) { return SymScalar(new LogicalAndRValue(a, b)); }
SymScalar Or(const SymScalar& a, const SymScalar& b) { return SymScalar(new LogicalOrRValue(a, b)); }
SymScalar Not(const SymScalar& a) { return SymScalar(new LogicalNotRValue(a)); }

SymScalar Less(const SymScalar& a, const SymScalar& b)
{
    return InequalityRValue::Construct(a, b, InequalityRValue::Less);
}

}  // namespace

// A false operand settles an and, and a true one settles an or, even when the other side is
// unknown; otherwise the unknown carries through, also through not.
TEST(LogicalRValueTest, TruthValuesCombineThreeValued)
{
    const SymScalar truth = Less(Int(1), Int(2));
    const SymScalar falsity = Less(Int(2), Int(1));
    // Both variables hold the default value 0, where 0<0 would be false. The rows below still
    // expect Unknown, so the truth value must not be read from the variables' current values.
    const SymScalar unknown = Less(Var("x"), Var("y"));
    struct Case {
        const char* label;
        SymScalar node;
        int truth;
    };
    const Case cases[] = {
        {"true and true", And(truth, truth), TruthValue::True},
        {"true and unknown", And(truth, unknown), TruthValue::Unknown},
        {"false and unknown", And(falsity, unknown), TruthValue::False},
        {"unknown and false", And(unknown, falsity), TruthValue::False},
        {"true or unknown", Or(truth, unknown), TruthValue::True},
        {"false or unknown", Or(falsity, unknown), TruthValue::Unknown},
        {"false or false", Or(falsity, falsity), TruthValue::False},
        {"not true", Not(truth), TruthValue::False},
        {"not false", Not(falsity), TruthValue::True},
        {"not unknown", Not(unknown), TruthValue::Unknown},
    };
    // The label is streamed because the loop shares one assertion, and it tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.node->GetTruthValue(), c.truth) << c.label;
}

TEST(LogicalRValueTest, NumericValues)
{
    const SymScalar x = Var("x", 0.0);
    // The open interval from 0 to 1. At 0.5 both relations hold and the and is worth 1; at 1.5 the
    // second fails and it is worth 0. These are exact values, so they are compared without a
    // tolerance.
    const SymScalar inside = And(Less(Int(0), x), Less(x, Int(1)));
    EXPECT_EQ(inside.EvaluateAt(x, SCReal(0.5)).value, 1.0);
    EXPECT_EQ(inside.EvaluateAt(x, SCReal(1.5)).value, 0.0);
    // The two relations never hold together, so one true side must be enough: at 1.5 only 1<x
    // holds and the or is worth 1.
    const SymScalar outside = Or(Less(x, Int(0)), Less(Int(1), x));
    EXPECT_EQ(outside.EvaluateAt(x, SCReal(1.5)).value, 1.0);
    EXPECT_EQ(outside.EvaluateAt(x, SCReal(0.5)).value, 0.0);
    EXPECT_EQ(Not(inside).EvaluateAt(x, SCReal(1.5)).value, 1.0);
    EXPECT_EQ(Not(inside).EvaluateAt(x, SCReal(0.5)).value, 0.0);
}

TEST(LogicalRValueTest, TextsParenthesiseEveryOperand)
{
    const SymScalar a = Less(Var("x"), Var("y"));
    const SymScalar b = Less(Var("y"), Var("z"));
    EXPECT_EQ(Text(And(a, b)), "(x<y) and (y<z)");
    EXPECT_EQ(Text(Or(a, b)), "(x<y) or (y<z)");
    // The linear text of not begins with a space, unlike the other forms checked below, and the
    // comparison is exact.
    EXPECT_EQ(Text(Not(a)), " not (x<y)");
    EXPECT_EQ(Narrow(And(a, b)->ToCText()), "(x<y) && (y<z)");
    EXPECT_EQ(Narrow(Or(a, b)->ToMathematicaText(15)), "(x<y) || (y<z)");
    EXPECT_EQ(Narrow(Or(a, b)->ToVisualBasicText(0)), "(x<y) Or (y<z)");
    EXPECT_EQ(Narrow(And(a, b)->ToMaximaText(15)), "(x<y) and (y<z)");
    EXPECT_EQ(Narrow(Not(a)->ToMathematicaText(15)), "! (x<y)");
    EXPECT_EQ(Narrow(Not(a)->ToJavaText(0)), "!(x<y)");
    EXPECT_EQ(Narrow(Not(a)->ToVisualBasicText(0)), "Not (x<y)");
    EXPECT_EQ(Narrow(Not(a)->ToMapleText(15)), "not (x<y)");
    // MathML needs no parentheses, since the nested apply elements carry the grouping.
    EXPECT_EQ(Narrow(And(a, b)->ToContentMathML({})),
              "<apply><and/><apply><lt/><ci>x</ci><ci>y</ci></apply><apply><lt/><ci>y</ci><ci>z</ci></apply></apply>");
    EXPECT_TRUE(And(a, b)->IsCondition());
    EXPECT_TRUE(Not(a)->IsCondition());
}

// Inside arithmetic a relation or connective is worth 1 or 0; each algebra
// system gets its own conditional there, while a relation standing alone
// (an equation, a piece's condition) keeps its text. Known answers of the
// systems with no tool here; Maxima is also run by the program text trees.
TEST(LogicalRValueTest, AlgebraSystemsWriteARelationInsideArithmeticAsTheirConditional)
{
    const SymScalar x = Var("x", 0.0);
    const SymScalar y = Var("y", 1.0);
    const SymScalar less = Less(x, y);
    // Equality is spelled differently by target: == for Mathematica, equal(x, 1) for Maxima and a
    // plain = for the other four.
    const SymScalar equal(new EqualRValue(x, Int(1)));
    NaryRValue::OperandList terms{x, less};
    NaryRValue::OperandList factors{Int(2), equal};
    // A piece takes its value first and its condition second. Here the value is x<y and the
    // condition x=1, so one piece holds a relation in both roles.
    NaryRValue::OperandList pieces{SymScalar(new PieceRValue(less, equal)), SymScalar(new OtherwiseRValue(y))};
    struct Case {
        const char* label;
        SymScalar node;
        const char* mathematica;
        const char* maple;
        const char* mupad;
        const char* derive;
        const char* maxima;
        const char* nspire;
    };
    // Only the outermost relation or connective in an arithmetic place becomes a conditional. In
    // the exponent row the whole and is wrapped once, while x<y and the negated equation inside it
    // stay bare, being conditions already. Maxima's conditional brings its own parentheses, which
    // is why they appear doubled in that exponent and in the sine's argument.
    const Case cases[] = {
        {"relation standing alone", less,
         "x<y", "x<y", "x<y", "x<y", "x<y", "x<y"},
        {"relation in a sum", SymScalar(new SumRValue(std::move(terms))),
         "(x+If[x<y, 1, 0])", "(x+piecewise(x<y, 1, 0))", "(x+piecewise([x<y, 1], [Otherwise, 0]))",
         "(x+IF(x<y, 1, 0))", "(x+(if (x<y) then 1 else 0))", "(x+when(x<y,1,0))"},
        {"equation in a product", SymScalar(new ProductRValue(std::move(factors))),
         "(2*If[x==1, 1, 0])", "(2*piecewise(x=1, 1, 0))", "(2*piecewise([x=1, 1], [Otherwise, 0]))",
         "(2*IF(x=1, 1, 0))", "(2*(if equal(x, 1) then 1 else 0))", "(2*when(x=1,1,0))"},
        {"connective as an exponent", SymScalar(new PowerRValue(y, And(less, Not(equal)))),
         "(y)^(If[(x<y) && (! (x==1)), 1, 0])", "(y)^(piecewise((x<y) and (not (x=1)), 1, 0))",
         "(y)^(piecewise([(x<y) and (not (x=1)), 1], [Otherwise, 0]))", "(y)^(IF((x<y) and (not (x=1)), 1, 0))",
         "(y)^((if ((x<y) and (not equal(x, 1))) then 1 else 0))", "(y)^(when((x<y) and (not (x=1)),1,0))"},
        {"connective as an argument", SymSin(Or(less, equal), false),
         "Sin[If[(x<y) || (x==1), 1, 0]]", "sin(piecewise((x<y) or (x=1), 1, 0))",
         "sin(piecewise([(x<y) or (x=1), 1], [Otherwise, 0]))", "sin(IF((x<y) or (x=1), 1, 0))",
         "sin((if ((x<y) or equal(x, 1)) then 1 else 0))", "sin(when((x<y) or (x=1),1,0))"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Narrow(c.node->ToMathematicaText(15)), c.mathematica) << c.label;
        EXPECT_EQ(Narrow(c.node->ToMapleText(15)), c.maple) << c.label;
        EXPECT_EQ(Narrow(c.node->ToMuPADText(15)), c.mupad) << c.label;
        EXPECT_EQ(Narrow(c.node->ToDeriveText(15)), c.derive) << c.label;
        EXPECT_EQ(Narrow(c.node->ToMaximaText(15)), c.maxima) << c.label;
        EXPECT_EQ(Narrow(c.node->ToNspireText(15)), c.nspire) << c.label;
    }
    // A piece's value is arithmetic, its condition is not.
    const SymScalar piecewise(new PiecewiseRValue(std::move(pieces)));
    // Mathematica writes the value before the condition and gives the otherwise branch the
    // condition True. The value x<y is wrapped in If, but the condition x==1 is not.
    EXPECT_EQ(Narrow(piecewise->ToMathematicaText(15)), "Piecewise[{{If[x<y, 1, 0] , x==1},{y , True }}]");
    // Maple puts the condition first and leaves the otherwise value as a last argument with no
    // condition.
    EXPECT_EQ(Narrow(piecewise->ToMapleText(15)), "piecewise(x=1 , piecewise(x<y, 1, 0),y)");
    EXPECT_EQ(Narrow(piecewise->ToMaximaText(15)), "(if equal(x, 1) then (if (x<y) then 1 else 0) else y)");
}

// MuPAD's piecewise takes [condition, value] lists and Otherwise; Derive
// and TI-Nspire nest their two-way conditionals. Where no piece applies the
// value is 0, as the engine gives it.
TEST(LogicalRValueTest, PiecewiseTextsOfMuPADDeriveAndNspireAreTheirOwnConditionals)
{
    const SymScalar x = Var("x", 0.0);
    const SymScalar y = Var("y", 1.0);
    const SymScalar less = Less(x, y);
    const SymScalar equal(new EqualRValue(x, Int(1)));
    // The order of the pieces matters, as they are written out in sequence. The second has a
    // relation as its value, so its text must contain a conditional inside a conditional.
    NaryRValue::OperandList withOtherwise{SymScalar(new PieceRValue(x, less)), SymScalar(new PieceRValue(less, equal)),
                                          SymScalar(new OtherwiseRValue(y))};
    // With no otherwise branch, the texts below must supply the closing 0 themselves.
    NaryRValue::OperandList piecesOnly{SymScalar(new PieceRValue(x, less))};
    const SymScalar full(new PiecewiseRValue(std::move(withOtherwise)));
    const SymScalar partial(new PiecewiseRValue(std::move(piecesOnly)));
    EXPECT_EQ(Narrow(full->ToMuPADText(15)),
              "piecewise([x<y, x], [x=1, piecewise([x<y, 1], [Otherwise, 0])], [Otherwise, y])");
    EXPECT_EQ(Narrow(partial->ToMuPADText(15)), "piecewise([x<y, x], [Otherwise, 0])");
    // Each further piece goes into the else place of the one before: x if x<y, else the worth of
    // x<y if x=1, else y. The innermost IF(x<y, 1, 0) is the second piece's value, not another
    // piece.
    EXPECT_EQ(Narrow(full->ToDeriveText(15)), "IF(x<y, x, IF(x=1, IF(x<y, 1, 0), y))");
    EXPECT_EQ(Narrow(partial->ToDeriveText(15)), "IF(x<y, x, 0)");
    // The spacing tells two writers apart: pieces are joined with a comma and a space, while a
    // relation turned into a number gives when(x<y,1,0) without spaces.
    EXPECT_EQ(Narrow(full->ToNspireText(15)), "when(x<y, x, when(x=1, when(x<y,1,0), y))");
    EXPECT_EQ(Narrow(partial->ToNspireText(15)), "when(x<y, x, 0)");
}
