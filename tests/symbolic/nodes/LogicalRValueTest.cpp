#include "symbolic/nodes/LogicalRValue.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/NodeTestSupport.h"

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

TEST(LogicalRValueTest, TruthValuesCombineThreeValued)
{
    const SymScalar truth = Less(Int(1), Int(2));
    const SymScalar falsity = Less(Int(2), Int(1));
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
    for (const Case& c : cases)
        EXPECT_EQ(c.node->GetTruthValue(), c.truth) << c.label;
}

TEST(LogicalRValueTest, NumericValues)
{
    const SymScalar x = Var("x", 0.0);
    const SymScalar inside = And(Less(Int(0), x), Less(x, Int(1)));
    EXPECT_EQ(inside.EvaluateAt(x, SCReal(0.5)).value, 1.0);
    EXPECT_EQ(inside.EvaluateAt(x, SCReal(1.5)).value, 0.0);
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
    EXPECT_EQ(Text(Not(a)), " not (x<y)");
    EXPECT_EQ(Narrow(And(a, b)->ToCText()), "(x<y) && (y<z)");
    EXPECT_EQ(Narrow(Or(a, b)->ToMathematicaText(15)), "(x<y) || (y<z)");
    EXPECT_EQ(Narrow(Or(a, b)->ToVisualBasicText(0)), "(x<y) Or (y<z)");
    EXPECT_EQ(Narrow(And(a, b)->ToMaximaText(15)), "(x<y) and (y<z)");
    EXPECT_EQ(Narrow(Not(a)->ToMathematicaText(15)), "! (x<y)");
    EXPECT_EQ(Narrow(Not(a)->ToJavaText(0)), "!(x<y)");
    EXPECT_EQ(Narrow(Not(a)->ToVisualBasicText(0)), "Not (x<y)");
    EXPECT_EQ(Narrow(Not(a)->ToMapleText(15)), "not (x<y)");
    EXPECT_EQ(Narrow(And(a, b)->ToContentMathML({})),
              "<apply><and/><apply><lt/><ci>x</ci><ci>y</ci></apply><apply><lt/><ci>y</ci><ci>z</ci></apply></apply>");
    EXPECT_TRUE(And(a, b)->IsCondition());
    EXPECT_TRUE(Not(a)->IsCondition());
}
