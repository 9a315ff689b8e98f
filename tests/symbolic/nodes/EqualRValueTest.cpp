/*
 * Pins down how equations and inequalities behave as expression nodes: what can be decided about
 * them, what number they evaluate to, how they print, and how they are rewritten and copied. Truth
 * has three states and is judged from the operands' structure and signs, while the numeric value
 * is 1 or 0 at the variables' current values. Relations travel as general handles, so reading a
 * kind or flag takes an unchecked static_cast; where a rewrite could change the node type, several
 * tests assert the type first.
 */
#include "symbolic/nodes/EqualRValue.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

// The two flags are the keep flag, off, and the clear-denominators flag, on, which are also the
// defaults of the node.
SymScalar Eq(const SymScalar& l, const SymScalar& r) { return EqualRValue::ConstructSides(l, r, false, true); }
// The kind is a plain int so that tests can pass a value such as 7 that names no relation.
SymScalar Ineq(const SymScalar& l, int kind, const SymScalar& r) { return InequalityRValue::Construct(l, r, kind); }

constexpr int kUnknown = TruthValue::Unknown;
constexpr int kFalse = TruthValue::False;
constexpr int kTrue = TruthValue::True;

}  // namespace

TEST(EqualRValueTest, TruthValues)
{
    // Both variables hold 1, yet x = y is expected to be unknown: a stored value is no proof for
    // every value.
    const SymScalar x = Var("x", 1.0);
    const SymScalar y = Var("y", 1.0);
    struct Case {
        const char* label;
        SymScalar relation;
        int truth;
    };
    // A decimal close to an exact number gives no verdict. pi differs from 3.14 by about 0.0016,
    // enough to call them unequal, but from 3.14159265 by only about 4e-9, which leaves both the
    // equation and the inequality unknown.
    const Case cases[] = {
        {"x = x", Eq(x, x), kTrue},
        {"1 = 2", Eq(Int(1), Int(2)), kFalse},
        {"x = y", Eq(x, y), kUnknown},
        {"pi = 3.14", Eq(SymPi(), Real(3.14)), kFalse},
        {"pi = 3.14159265", Eq(SymPi(), Real(3.14159265)), kUnknown},
        // Zero is decided before the sign code, which is "not negative" for 0.
        {"0 = 0", Eq(Int(0), Int(0)), kTrue},
        {"0 > 0", Ineq(Int(0), InequalityRValue::Greater, Int(0)), kFalse},
        {"0 < 0", Ineq(Int(0), InequalityRValue::Less, Int(0)), kFalse},
        {"0 <= 0", Ineq(Int(0), InequalityRValue::LessEqual, Int(0)), kTrue},
        {"0 >= 0", Ineq(Int(0), InequalityRValue::GreaterEqual, Int(0)), kTrue},
        {"2 < 3", Ineq(Int(2), InequalityRValue::Less, Int(3)), kTrue},
        {"3 < 2", Ineq(Int(3), InequalityRValue::Less, Int(2)), kFalse},
        {"3 >= 2", Ineq(Int(3), InequalityRValue::GreaterEqual, Int(2)), kTrue},
        {"pi > 3", Ineq(SymPi(), InequalityRValue::Greater, Int(3)), kTrue},
        {"pi <= 3", Ineq(SymPi(), InequalityRValue::LessEqual, Int(3)), kFalse},
        {"x <= x", Ineq(x, InequalityRValue::LessEqual, x), kTrue},
        {"x >= x", Ineq(x, InequalityRValue::GreaterEqual, x), kTrue},
        {"x < x", Ineq(x, InequalityRValue::Less, x), kUnknown},
        {"x < y", Ineq(x, InequalityRValue::Less, y), kUnknown},
        {"pi < 3.14159265", Ineq(SymPi(), InequalityRValue::Less, Real(3.14159265)), kUnknown},
        {"kind 7", Ineq(Int(2), 7, Int(3)), kUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.relation->GetTruthValue(), c.truth) << c.label;
}

TEST(EqualRValueTest, NumericValues)
{
    EXPECT_EQ(Ineq(Int(2), InequalityRValue::Less, Int(3)).GetValue().value, 1.0);
    EXPECT_EQ(Ineq(Int(3), InequalityRValue::Less, Int(2)).GetValue().value, 0.0);
    EXPECT_EQ(Ineq(Int(3), InequalityRValue::GreaterEqual, Int(3)).GetValue().value, 1.0);
    // The numeric value has no third state, so a relation of unknown kind counts as 0.
    EXPECT_EQ(Ineq(Int(2), 7, Int(3)).GetValue().value, 0.0);
    EXPECT_EQ(Eq(Int(4), Int(4)).GetValue().value, 1.0);
    EXPECT_EQ(Eq(Int(4), Int(5)).GetValue().value, 0.0);
    // Re-evaluated at new variable values.
    const SymScalar x = Var("x", 0.0);
    const SymScalar positive = Ineq(x, InequalityRValue::Greater, Int(0));
    EXPECT_EQ(positive.EvaluateAt(x, SCReal(2.0)).value, 1.0);
    EXPECT_EQ(positive.EvaluateAt(x, SCReal(-2.0)).value, 0.0);
}

TEST(EqualRValueTest, Texts)
{
    const SymScalar x = Var("x");
    const SymScalar y = Var("y");
    const SymScalar equation = Eq(x, y);
    EXPECT_EQ(Text(equation), "x=y");
    EXPECT_EQ(Narrow(equation->ToMathematicaText(15)), "x==y");
    EXPECT_EQ(Narrow(equation->ToCText()), "x==y");
    EXPECT_EQ(Narrow(equation->ToMapleText(15)), "x=y");
    EXPECT_EQ(Narrow(equation->ToVisualBasicText(0)), "x=y");
    const SymScalar lessEqual = Ineq(x, InequalityRValue::LessEqual, y);
    EXPECT_EQ(lessEqual.ToLinearText(), u"x\u2264y");
    EXPECT_EQ(Narrow(lessEqual->ToCText()), "x<=y");
    EXPECT_EQ(Ineq(x, InequalityRValue::GreaterEqual, y).ToLinearText(), u"x\u2265y");
    EXPECT_EQ(Narrow(lessEqual->ToContentMathML({})), "<apply><leq/><ci>x</ci><ci>y</ci></apply>");
    // A kind outside the known range yields empty symbols and no failure.
    const SymScalar odd = Ineq(x, 7, y);
    EXPECT_EQ(static_cast<const InequalityRValue&>(*odd).GetSymbolText(), u"");
    EXPECT_EQ(static_cast<const InequalityRValue&>(*odd).GetAsciiSymbolText(), u"");
}

TEST(EqualRValueTest, ParseInequalityKind)
{
    struct Case {
        std::u16string text;
        int kind;
    };
    // Text that is not recognised, the empty string included, gives 0, the same result as "<". The
    // caller cannot tell the two apart from the number alone.
    const Case cases[] = {{u"<", 0}, {u"<=", 1}, {u"\u2264", 1}, {u">=", 2}, {u"\u2265", 2},
                          {u">", 3}, {u"=<", 0}, {u"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseInequalityKind(c.text), c.kind) << Narrow(c.text);
}

TEST(EqualRValueTest, ClearingDenominators)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar y = Var("y", 2.0);
    // x/2 = y/3 -> 3*x = 2*y
    const SymScalar cleared = Eq(SymDivide(x, Int(2)), SymDivide(y, Int(3)))->ClearDenominators();
    // Both sides are multiplied by 6, the common multiple of 2 and 3. The operands are compared
    // canonically, so the order of factors does not matter.
    ASSERT_EQ(cleared.GetTypeId(), NodeType::Equal);
    EXPECT_TRUE(CanonicallyEqual(cleared->GetFirstOperand(), SymMultiply(Int(3), x).Simplify()));
    EXPECT_TRUE(CanonicallyEqual(cleared->GetSecondOperand(), SymMultiply(Int(2), y).Simplify()));
    // Without the flag the equation stays as it is.
    const SymScalar kept = EqualRValue::ConstructSides(SymDivide(x, Int(2)), y, true, false);
    // Comparing node pointers shows that the very same node comes back, not an equal copy.
    EXPECT_EQ(kept->ClearDenominators().GetNode(), kept.GetNode());
    // The keep flag is carried along.
    const SymScalar flagged = EqualRValue::ConstructSides(SymDivide(x, Int(2)), y, true, true);
    EXPECT_TRUE(static_cast<const EqualRValue&>(*flagged->ClearDenominators()).GetKeepFlag());
    const EqualRValue defaults;
    EXPECT_FALSE(defaults.GetKeepFlag());
    EXPECT_TRUE(defaults.GetClearDenominatorsFlag());
}

TEST(EqualRValueTest, InequalityCrossMultipliesOnlyByKnownSigns)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar y = Var("y", 2.0);
    // x/2 < y/3 -> 3*x < 2*y
    const SymScalar cleared =
        Ineq(SymDivide(x, Int(2)), InequalityRValue::Less, SymDivide(y, Int(3)))->ClearDenominators();
    ASSERT_EQ(cleared.GetTypeId(), NodeType::Inequality);
    // The multiplier is positive, so the direction stays.
    EXPECT_EQ(static_cast<const InequalityRValue&>(*cleared).GetKind(), InequalityRValue::Less);
    EXPECT_TRUE(CanonicallyEqual(cleared->GetFirstOperand(), SymMultiply(Int(3), x).Simplify()));
    // 1/x < 1 with x of unknown sign stays: 1 < x would be wrong for x < 0.
    const SymScalar reciprocal = Ineq(SymDivide(Int(1), x), InequalityRValue::Less, Int(1));
    // x holds 1.0, but only a sign known for the variable itself would allow the multiplication,
    // not its present value.
    EXPECT_EQ(reciprocal->ClearDenominators().GetNode(), reciprocal.GetNode());
    // With x known negative the direction flips: 1 > x.
    SymScalar negative = Var("n", -1.0);
    // The sign code is what permits the step below; the stored -1 merely agrees with it. It must
    // be set before the denominators are cleared.
    negative->SetSignCode(SignCode::Negative);
    const SymScalar flipped =
        Ineq(SymDivide(Int(1), negative), InequalityRValue::Less, Int(1))->ClearDenominators();
    ASSERT_EQ(flipped.GetTypeId(), NodeType::Inequality);
    EXPECT_EQ(static_cast<const InequalityRValue&>(*flipped).GetKind(), InequalityRValue::Greater);
    EXPECT_TRUE(CanonicallyEqual(flipped->GetSecondOperand(), negative));
}

TEST(EqualRValueTest, DerivativeRelatesTheDerivatives)
{
    const SymScalar x = Var("x", 1.0);
    // Each side is differentiated and the kind kept: x^2 > x becomes 2x > 1.
    const SymScalar d = Differentiate(Ineq(SymPower(x, Int(2)), InequalityRValue::Greater, x), x);
    ASSERT_EQ(d.GetTypeId(), NodeType::Inequality);
    EXPECT_EQ(static_cast<const InequalityRValue&>(*d).GetKind(), InequalityRValue::Greater);
    EXPECT_TRUE(CanonicallyEqual(d->GetSecondOperand(), Int(1)));
}

TEST(EqualRValueTest, BinaryFormKeepsFlagsAndKind)
{
    const SymScalar x = Var("x", 1.0);
    // Both flags are the opposite of their defaults, so a copy that dropped either one would be
    // noticed.
    SymScalar equation = EqualRValue::ConstructSides(x, Int(2), true, false);
    // The copy replaces the node held by this handle, so the handle cannot be const and the
    // reference below must be taken afterwards.
    ASSERT_TRUE(equation.DeepCopy());
    const auto& copied = static_cast<const EqualRValue&>(*equation);
    EXPECT_TRUE(copied.GetKeepFlag());
    EXPECT_FALSE(copied.GetClearDenominatorsFlag());
    EXPECT_EQ(Text(equation), "x=2");

    SymScalar inequality = Ineq(x, InequalityRValue::GreaterEqual, Int(2));
    ASSERT_TRUE(inequality.DeepCopy());
    EXPECT_EQ(static_cast<const InequalityRValue&>(*inequality).GetKind(), InequalityRValue::GreaterEqual);
}
