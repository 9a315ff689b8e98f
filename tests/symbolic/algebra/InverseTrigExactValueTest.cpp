// Exact values of arcsin, arccos, arctan and the two-argument arctangent,
// and the tables of arguments with square roots.
#include "symbolic/nodes/SymScalarLookup.h"

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"

using namespace algebratest;

namespace {

// The result stays exact: PiTimes(5, 12) is 5 pi/12, and a negative n gives a negative angle.
SymScalar PiTimes(int n, int d) { return Div(Mul(Int(n), SymPi()), Int(d)); }
SymScalar Sqrt(int n) { return SymSqrt(Int(n)); }

}  // namespace

TEST(SymScalarLookupTest, TablesMatchTheirKeys)
{
    struct Case {
        // Only a pointer is kept, so the tables must be declared before the cases and outlive
        // them.
        const SymScalarLookup* table;
        SymScalar argument;
        SymScalar value;
    };
    const ASinSymScalarLookup asin;
    const ACosSymScalarLookup acos;
    const ATanSymScalarLookup atan;
    const Case cases[] = {
        {&asin, Div(Sqrt(3), Int(2)), PiTimes(1, 3)},
        {&acos, Div(Sqrt(3), Int(2)), PiTimes(1, 6)},
        {&asin, Div(Int(1), Sqrt(2)), PiTimes(1, 4)},
        {&acos, Div(Int(1), Sqrt(2)), PiTimes(1, 4)},
        {&atan, Sub(Int(2), Sqrt(3)), PiTimes(1, 12)},
        {&atan, Add(Int(2), Sqrt(3)), PiTimes(5, 12)},
        {&atan, Sqrt(3), PiTimes(1, 3)},
        {&atan, Div(Int(1), Sqrt(3)), PiTimes(1, 6)},
    };
    for (const Case& c : cases) {
        SymScalar value;
        // The lookup matches expressions, not numbers, so the argument is simplified first to
        // bring it into the form of the table's keys.
        ASSERT_TRUE(c.table->Find(c.argument.Simplify(), value)) << Text(c.argument);
        EXPECT_TRUE(SameExpression(value, c.value)) << Text(c.argument);
    }
}

TEST(SymScalarLookupTest, NegativeAndOtherArgumentsMatchNothing)
{
    // The 7 is a marker: a lookup that fails must not write to its output.
    SymScalar value = Int(7);
    // The table has no negative keys. The minus sign is dealt with in SymASin, which the next test
    // shows with arcsin(-1/sqrt(2)) = -pi/4.
    EXPECT_FALSE(ASinSymScalarLookup().Find(SymNegate(Div(Int(1), Sqrt(2))).Simplify(), value));
    EXPECT_FALSE(ATanSymScalarLookup().Find(Sqrt(5), value));
    EXPECT_TRUE(SameExpression(value, Int(7)));  // untouched
}

TEST(InverseTrigExactValueTest, SpecialArguments)
{
    struct Case {
        SymScalar expression;
        SymScalar value;
    };
    // The builders return the exact value by themselves, without a call to Simplify. For negative
    // arguments the two functions differ: arcsin(-1/2) is -pi/6, while arccos(-1/2) is pi - pi/3 =
    // 2 pi/3.
    const Case cases[] = {
        {SymASin(Rat(-1, 2)), SymNegate(PiTimes(1, 6))},
        {SymACos(Rat(-1, 2)), PiTimes(2, 3)},
        {SymASin(Int(1)), PiTimes(1, 2)},
        {SymACos(Int(0)), PiTimes(1, 2)},
        {SymATan(Int(1)), PiTimes(1, 4)},
        {SymASin(Div(Sqrt(3), Int(2))), PiTimes(1, 3)},
        {SymACos(Div(Sqrt(3), Int(2))), PiTimes(1, 6)},
        {SymASin(SymNegate(Div(Int(1), Sqrt(2)))), SymNegate(PiTimes(1, 4))},
        {SymATan(Sub(Int(2), Sqrt(3))), PiTimes(1, 12)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameExpression(c.expression, c.value)) << Text(c.expression);
}

TEST(InverseTrigExactValueTest, TwoArgumentArctangentIntoOrdinaryArctangent)
{
    // y is known positive, x's sign is not known.
    const SymScalar y = SymExp(Var("y", 0.0));
    // An exponential is positive whatever its argument, but a plain variable tells nothing about
    // its sign. Its small numeric value must not decide which form is chosen.
    const SymScalar x = Var("x", 1e-9);
    struct Case {
        SymScalar atan2;
        SymScalar rewritten;
    };
    // The first two cases need the shift by pi because the quotient loses the quadrant: arctan(-1)
    // is -pi/4, while the point (-1, 1) lies at 3 pi/4.
    const Case cases[] = {
        // atan2(1, -1) -> arctan(-1) + pi
        {SymATan2(Int(1), Int(-1)), Add(SymATan(Int(-1)), SymPi())},
        // atan2(-1, -1) -> arctan(1) - pi
        {SymATan2(Int(-1), Int(-1)), Sub(SymATan(Int(1)), SymPi())},
        {SymATan2(Int(3), Int(4)), SymATan(Rat(3, 4))},
        // y > 0, x of either sign: pi/2 - arctan(x/y)
        {SymATan2(y, x), Sub(PiTimes(1, 2), SymATan(Div(x, y)))},
        // y < 0: -pi/2 - arctan(x/y)
        {SymATan2(SymNegate(y), x), Sub(PiTimes(-1, 2), SymATan(Div(x, SymNegate(y))))},
        // signs not known: the two-argument form stays
        {SymATan2(x, Var("v", -1.0)), SymATan2(x, Var("v", -1.0))},
    };
    for (const Case& c : cases) {
        // The node's own DoSimplify is called because this is the step that rewrites into the
        // ordinary arctangent, which Simplify does not do for atan2(3, 4).
        const SymScalar done = c.atan2->DoSimplify();
        EXPECT_TRUE(SameExpression(done, c.rewritten)) << Text(c.atan2) << " gave " << Text(done);
        // The numeric comparison is independent of the expected forms above, so an expectation
        // that is off by pi would be noticed as well.
        EXPECT_TRUE(SameValue(done, c.atan2)) << Text(c.atan2);
    }
    // Exact simplification keeps atan2(3, 4) and resolves atan2(y, 0) for
    // y known positive.
    EXPECT_EQ(SymATan2(Int(3), Int(4)).Simplify().GetTypeId(), NodeType::ATan2);
    // The quotient y/0 does not exist, so this case rests on the sign of y alone: a positive y on
    // the vertical axis gives pi/2.
    EXPECT_TRUE(SameExpression(SymATan2(y, Int(0)), PiTimes(1, 2)));
}
