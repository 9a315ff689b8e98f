/*
 * Checks the one-operand function nodes, and a few wrapper nodes, from their printed names to
 * their algebra. A table drives the name checks for every target language, and separate cases
 * compare whole texts, because a target may print a rewritten form instead of the name. Further
 * tests cover exact simplification, derivatives, degree mode and the data that CreateLike must
 * carry over. Values are cached in the handles, so trees obtained by rewriting or differentiation
 * are mostly reevaluated before their value is compared. Most tests build their own variables, and
 * the only shared data is the constant name table.
 */
#include "symbolic/nodes/ElementaryFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "symbolic/nodes/ExpandRValue.h"
#include "symbolic/nodes/InertRValue.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/RVScalarPlusCount.h"
#include "symbolic/nodes/SumProductTestSupport.h"
#include "symbolic/nodes/UMinusRValue.h"

using namespace nodetest;

namespace {

// The cast is unchecked: the handle must hold a node derived from UnaryRValue. The returned
// reference owns nothing, so the handle has to outlive its use.
const UnaryRValue& AsUnary(const SymScalar& x) { return static_cast<const UnaryRValue&>(*x); }

// The function's name in every target, as the name operations give it.
// "form" rows (a target that lacks the function) are checked by their texts.
struct NameRow {
    // A std::function lets a row hold either a plain builder such as SymLog or a lambda that fixes
    // the degree flag, as the sine, cosine and tangent rows do.
    std::function<SymScalar(const SymScalar&)> build;
    // Also the expected Maple name, which has no column of its own.
    const char16_t* own;
    const char16_t* mathematica;
    const char16_t* c;
    const char16_t* java;
    const char16_t* csharp;
    // Expected from GetVisualBasicName(0); the next column is for mode 1, where arctan for
    // instance becomes "Atn".
    const char16_t* vb;
    const char16_t* vba;
    const char16_t* lua;
    const char16_t* maxima;
    const char16_t* nspire;
    // Serves for the Derive name as well; the test compares both operations with this column.
    const char16_t* mupad;
    const char16_t* mathml;
};

// Rows are filled by position and the names all have one type, so two swapped columns would still
// compile; keep the order of the fields. A name here need not appear in the output: the Java name
// of sinh is "Math.sinh", yet its Java text is written with exponentials.
const NameRow kNameRows[] = {
    {SymLog, u"log", u"Log", u"log", u"Math.log", u"Math.Log", u"Math.Log", u"Log", u"math.log", u"log", u"log", u"ln", u"log"},
    {SymExp, u"exp", u"Exp", u"exp", u"Math.exp", u"Math.Exp", u"Math.Exp", u"Exp", u"math.exp", u"exp", u"exp", u"exp", u"exp"},
    {[](const SymScalar& x) { return SymSin(x, false); }, u"sin", u"Sin", u"sin", u"Math.sin", u"Math.Sin", u"Math.Sin", u"Sin", u"math.sin", u"sin", u"sin", u"sin", u"sin"},
    {[](const SymScalar& x) { return SymCos(x, false); }, u"cos", u"Cos", u"cos", u"Math.cos", u"Math.Cos", u"Math.Cos", u"Cos", u"math.cos", u"cos", u"cos", u"cos", u"cos"},
    {[](const SymScalar& x) { return SymTan(x, false); }, u"tan", u"Tan", u"tan", u"Math.tan", u"Math.Tan", u"Math.Tan", u"Tan", u"math.tan", u"tan", u"tan", u"tan", u"tan"},
    {SymSinh, u"sinh", u"Sinh", u"sinh", u"Math.sinh", u"Math.Sinh", u"Math.Sinh", u"Sinh", u"math.sinh", u"sinh", u"sinh", u"sinh", u"sinh"},
    {SymCosh, u"cosh", u"Cosh", u"cosh", u"Math.cosh", u"Math.Cosh", u"Math.Cosh", u"Cosh", u"math.cosh", u"cosh", u"cosh", u"cosh", u"cosh"},
    {SymTanh, u"tanh", u"Tanh", u"tanh", u"Math.tanh", u"Math.Tanh", u"Math.Tanh", u"Tanh", u"math.tanh", u"tanh", u"tanh", u"tanh", u"tanh"},
    {SymASin, u"arcsin", u"ArcSin", u"asin", u"Math.asin", u"Math.Asin", u"Math.Asin", u"Asin", u"math.asin", u"asin", u"sin\uF005", u"arcsin", u"arcsin"},
    {SymACos, u"arccos", u"ArcCos", u"acos", u"Math.acos", u"Math.Acos", u"Math.Acos", u"Acos", u"math.acos", u"acos", u"cos\uF005", u"arccos", u"arccos"},
    {SymATan, u"arctan", u"ArcTan", u"atan", u"Math.atan", u"Math.Atan", u"Math.atan", u"Atn", u"math.atan", u"atan", u"tan\uF005", u"arctan", u"arctan"},
    {SymASinh, u"arcsinh", u"ArcSinh", u"arcsinh", u"Math.arcsinh", u"Math.Arcsinh", u"Math.Arcsinh", u"Arcsinh", u"", u"asinh", u"sinh\uF005", u"arcsinh", u"arcsinh"},
    {SymACosh, u"arccosh", u"ArcCosh", u"arccosh", u"Math.arccosh", u"Math.Arccosh", u"Math.Arccosh", u"Arccosh", u"", u"acosh", u"cosh\uF005", u"arccosh", u"arccosh"},
    {SymATanh, u"arctanh", u"ArcTanh", u"arctanh", u"Math.arctanh", u"Math.Arctanh", u"Math.Arctanh", u"Arctanh", u"", u"atanh", u"tanh\uF005", u"arctanh", u"arctanh"},
    {SymAbs, u"abs", u"Abs", u"fabs", u"Math.abs", u"Math.Abs", u"Math.Abs", u"Abs", u"math.abs", u"abs", u"abs", u"abs", u"abs"},
    {SymSignum, u"signum", u"Sign", u"signum", u"Math.signum", u"Math.Signum", u"Math.Signum", u"Signum", u"", u"signum", u"signum", u"sign", u"signum"},
};

}  // namespace

TEST(ElementaryFunctionsTest, NamesPerTarget)
{
    // Names do not depend on the value, so one argument serves all rows, even arccosh, which has
    // no real value at 0.5.
    const SymScalar x = Var("x", 0.5);
    for (const NameRow& row : kNameRows) {
        const SymScalar f = row.build(x);
        const UnaryRValue& node = AsUnary(f);
        // The expectations below do not say which row they belong to; the trace adds the
        // function's own name to a failure.
        SCOPED_TRACE(Narrow(row.own));
        EXPECT_EQ(node.GetOwnName(), row.own);
        EXPECT_EQ(node.GetMathematicaName(), row.mathematica);
        EXPECT_EQ(node.GetCName(), row.c);
        EXPECT_EQ(node.GetJavaName(), row.java);
        EXPECT_EQ(node.GetCSharpName(), row.csharp);
        EXPECT_EQ(node.GetVisualBasicName(0), row.vb);
        EXPECT_EQ(node.GetVisualBasicName(1), row.vba);
        EXPECT_EQ(node.GetLuaName(), row.lua);
        EXPECT_EQ(node.GetMaximaName(), row.maxima);
        EXPECT_EQ(node.GetNspireName(), row.nspire);
        EXPECT_EQ(node.GetMuPADName(), row.mupad);
        EXPECT_EQ(node.GetDeriveName(), row.mupad);
        EXPECT_EQ(node.GetMapleName(), std::u16string(row.own));
        EXPECT_EQ(node.GetContentMathMLName(), row.mathml);
        // A function call binds as tightly as an atom, so it needs no parentheses inside a larger
        // expression.
        EXPECT_EQ(node.GetPrecedence(), Precedence::Atom);
    }
}

TEST(ElementaryFunctionsTest, TextsFollowTheNameScheme)
{
    const SymScalar x = Var("x", 0.5);
    EXPECT_EQ(Narrow(SymASin(x)->ToMathematicaText(15)), "ArcSin[x]");
    EXPECT_EQ(Narrow(SymASinh(x)->ToMathematicaText(15)), "ArcSinh[x]");
    // Compared in UTF-16, since the suffix of the inverse functions lies outside ASCII.
    EXPECT_EQ(SymACos(x)->ToNspireText(15), u"cos\uF005(x)");
    EXPECT_EQ(Narrow(SymATan(x)->ToVisualBasicText(1)), "Atn(x)");
    EXPECT_EQ(Narrow(SymATan(x)->ToVisualBasicText(0)), "Math.atan(x)");
    EXPECT_EQ(Narrow(SymSinh(x)->ToCText()), "sinh(x)");
    // The conditional has no case for zero: x = 0 yields 1, which agrees with the value of
    // signum(0) checked in the simplification test.
    EXPECT_EQ(Narrow(SymSignum(x)->ToCText()), "(x<0?-1:1)");
    EXPECT_EQ(Narrow(SymSignum(x)->ToJavaText(0)), "(x<0?-1:1)");
    // The text does not come from the name table, where the mode 1 name is "Signum".
    EXPECT_EQ(Narrow(SymSignum(x)->ToVisualBasicText(1)), "sgn(x)");
    EXPECT_EQ(Narrow(SymLog(x)->ToMuPADText(15)), "ln(x)");
    EXPECT_EQ(Narrow(SymSin(x, false)->ToContentMathML({})), "<apply><sin/><ci>x</ci></apply>");
    EXPECT_EQ(Narrow(SymScalar(new SqrtRValue(x))->ToContentMathML({})), "<apply><root/><ci>x</ci></apply>");
    // The root prints as a power in the node's own text, although its MathML above uses the root
    // element.
    EXPECT_EQ(Text(SymScalar(new SqrtRValue(x))), "(x)^(1/2)");
    EXPECT_EQ(Text(SymScalar(new UMinusRValue(x))), "-(x)");
    EXPECT_EQ(Narrow(SymScalar(new UMinusRValue(x))->ToMathematicaText(15)), "-(x)");
}

// A target without the function writes the rewritten form in parentheses;
// each form must have the function's value.
TEST(ElementaryFunctionsTest, RewrittenFormsReplaceMissingFunctions)
{
    // 0.375 lies inside (-1, 1), where arcsin, arccos and arctanh all have real values.
    const SymScalar x = Var("x", 0.375);
    struct FormCase {
        // Supplies the reference value, while the form below is built from this same node.
        SymScalar node;
        std::function<SymScalar(const SymScalar&)> form;
        // Produced when the table is built, each row choosing a target and mode that lack the
        // function.
        std::u16string text;
        const char* mustContain;
    };
    // The arccosh row takes its node at 1.5 because the function is real only from 1 upwards. Its
    // text comes from the x at 0.375, which is harmless as the text does not depend on the value.
    const FormCase cases[] = {
        {SymSinh(x), [](const SymScalar& n) { return static_cast<const SinhRValue&>(*n).EquivalentForm(); }, SymSinh(x)->ToJavaText(0), "Math.exp("},
        {SymCosh(x), [](const SymScalar& n) { return static_cast<const CoshRValue&>(*n).EquivalentForm(); }, SymCosh(x)->ToVisualBasicText(1), "Exp("},
        {SymTanh(x), [](const SymScalar& n) { return static_cast<const TanhRValue&>(*n).EquivalentForm(); }, SymTanh(x)->ToJavaText(0), "Math.exp("},
        {SymASin(x), [](const SymScalar& n) { return static_cast<const ASinRValue&>(*n).EquivalentForm(); }, SymASin(x)->ToVisualBasicText(1), "Atn("},
        {SymACos(x), [](const SymScalar& n) { return static_cast<const ACosRValue&>(*n).EquivalentForm(); }, SymACos(x)->ToVisualBasicText(1), "Atn("},
        {SymASinh(x), [](const SymScalar& n) { return static_cast<const ASinhRValue&>(*n).EquivalentForm(); }, SymASinh(x)->ToCText(), "log("},
        {SymACosh(Var("x", 1.5)), [](const SymScalar& n) { return static_cast<const ACoshRValue&>(*n).EquivalentForm(); }, SymACosh(x)->ToCSharpText(), "Math.Log("},
        {SymATanh(x), [](const SymScalar& n) { return static_cast<const ATanhRValue&>(*n).EquivalentForm(); }, SymATanh(x)->ToVisualBasicText(0), "Log("},
    };
    for (const FormCase& c : cases) {
        const std::string text = Narrow(c.text);
        SCOPED_TRACE(text);
        // The outer parentheses keep the rewritten form together when it stands inside a larger
        // expression.
        EXPECT_EQ(text.front(), '(');
        EXPECT_EQ(text.back(), ')');
        EXPECT_NE(text.find(c.mustContain), std::string::npos);
        // The text is only searched, not evaluated; the value is checked on the tree of the
        // equivalent form. For sinh(0.375) both sides must give about 0.38385.
        SymScalar form = c.form(c.node);
        form.ReevaluateNumeric();
        EXPECT_NEAR(form.GetValue().value, c.node.GetValue().value, 1e-12);
    }
    // Rewriting depends on the mode, not just on the language: mode 0 has arcsin and sinh, which
    // mode 1 lacks. Arctanh is rewritten even in mode 0, as the last row above shows.
    EXPECT_EQ(Narrow(SymASin(x)->ToVisualBasicText(0)), "Math.Asin(x)");
    EXPECT_EQ(Narrow(SymSinh(x)->ToVisualBasicText(0)), "Math.Sinh(x)");
}

TEST(ElementaryFunctionsTest, ExactSimplificationRules)
{
    const SymScalar x = Var("x", 0.7);
    const SymScalar y = Var("y", 0.3);
    SymScalar negative = Var("n", -2.0);
    // The simplifier goes by this stored sign code, not by the value. That is why abs(n) becomes
    // -n, while abs(x) stays as it is although x currently holds 0.7.
    negative->SetSignCode(SignCode::Negative);
    // Both arguments are simplified first so that they are in the form the parity rules meet:
    // sinh(-2x) turns into -sinh(2x), and cosh(-2x) into cosh(2x).
    const SymScalar twoX = SymMultiply(Int(2), x).Simplify();
    const SymScalar minusTwoX = SymMultiply(Int(-2), x).Simplify();
    struct Case {
        SymScalar expression;
        SymScalar expected;
    };
    // The inverse pairs cancel on the tree alone: cosh(arccosh(y)) gives y even though y holds
    // 0.3, where arccosh is not real. Rows that expect their own expression check that no rule
    // fires without a known sign.
    const Case cases[] = {
        {SymLog(Int(1)), Int(0)},
        {SymLog(SymExp(y)), y},
        {SymExp(Int(0)), Int(1)},
        {SymExp(SymLog(y)), y},
        {SymSinh(Int(0)), Int(0)},
        {SymCosh(Int(0)), Int(1)},
        {SymSinh(SymASinh(y)), y},
        {SymCosh(SymACosh(y)), y},
        {SymSinh(minusTwoX), SymNegate(SymSinh(twoX)).Simplify()},
        {SymCosh(minusTwoX), SymCosh(twoX)},
        {SymAbs(negative), SymNegate(negative).Simplify()},
        {SymAbs(Int(-3)), Int(3)},
        {SymAbs(x), SymAbs(x)},
        {SymSignum(Int(5)), Int(1)},
        {SymSignum(negative), Int(-1)},
        {SymSignum(x), SymSignum(x)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(CanonicallyEqual(c.expression.Simplify(), c.expected)) << Text(c.expression);
    // log(0) stays a logarithm whose value is minus infinity.
    const SymScalar logZero = SymLog(Int(0)).Simplify();
    EXPECT_EQ(logZero.GetTypeId(), NodeType::Log);
    EXPECT_EQ(logZero->GetNumericValue().kind, SCReal::MinusInfinity);
    // Zero counts as positive for this function.
    EXPECT_EQ(SymSignum(Int(0)).GetValue().value, 1.0);
}

TEST(ElementaryFunctionsTest, DerivativesHaveTheChainRuleShape)
{
    const SymScalar x = Var("x", 0.6);
    const SymScalar square = SymPower(x, Int(2));
    // d/dx sin(x^2) = 2x * cos(x^2), a product of the two derivatives
    const SymScalar d = Differentiate(SymSin(square, false), x);
    // The type is checked before any simplification, so it is the differentiation itself that must
    // deliver a product.
    EXPECT_EQ(d.GetTypeId(), NodeType::Product);
    // Both sides are simplified so that the grouping of the factors does not matter.
    EXPECT_TRUE(CanonicallyEqual(d.Simplify(),
                                 SymMultiply(SymMultiply(Int(2), x), SymCos(square, false)).Simplify()));
    // A node that does not depend on the variable differentiates to 0.
    EXPECT_TRUE(Differentiate(SymCosh(Var("y")), x).IsZero());
    // d/dx signum(x) = 0
    EXPECT_TRUE(Differentiate(SymSignum(x), x).IsZero());
}

TEST(ElementaryFunctionsTest, DegreeModeTrigonometry)
{
    const SymScalar a = Var("a", 30.0);
    const SymScalar sine = SymSin(a, true);
    EXPECT_NEAR(sine.GetValue().value, 0.5, 1e-15);
    // The same argument without the flag means 30 radians, about -0.988, so a lost flag could not
    // go unnoticed.
    EXPECT_NEAR(SymSin(a, false).GetValue().value, std::sin(30.0), 1e-15);
    EXPECT_NEAR(SymSin(Real(90.0), true).GetValue().value, 1.0, 1e-15);
    // The derivative is taken of the radian form: a radian cosine times pi/180.
    SymScalar d = Differentiate(sine, a);
    // The expected value is cos(pi/6) * pi/180, about 0.8660 * 0.01745 = 0.01511.
    d.ReevaluateNumeric();
    EXPECT_NEAR(d.GetValue().value, std::cos(M_PI / 6) * M_PI / 180, 1e-15);
    // The sine of the floating-point 30 in degrees is the floating-point 0.5.
    const SymScalar s = SymSin(Real(30.0), true).Simplify();
    ASSERT_EQ(s.GetTypeId(), NodeType::Real);
    EXPECT_NEAR(s.GetValue().value, 0.5, 1e-15);
    // A degree-mode node of an exact argument keeps itself and its value.
    const SymScalar kept = SymSin(Int(30), true).Simplify();
    // Must be an ASSERT: the unchecked cast below is valid only for a sine node.
    ASSERT_EQ(kept.GetTypeId(), NodeType::Sin);
    EXPECT_TRUE(static_cast<const SinRValue&>(*kept).IsDegrees());
    EXPECT_NEAR(kept->GetNumericValue().value, 0.5, 1e-15);
    // CreateLike keeps the flag; the radian form clears it and keeps the value.
    const SymScalar cosine = SymCos(a, true);
    // The new argument differs from the old one, so the flag can only have come from the node that
    // CreateLike was called on.
    EXPECT_TRUE(static_cast<const CosRValue&>(*AsUnary(cosine).CreateLike(Var("b", 60.0))).IsDegrees());
    SymScalar radians = cosine->ToRadianTrig();
    ASSERT_EQ(radians.GetTypeId(), NodeType::Cos);
    EXPECT_FALSE(static_cast<const CosRValue&>(*radians).IsDegrees());
    // The radian form is evaluated afresh, so the comparison tests the converted argument: 30
    // degrees become pi/6, with a cosine of about 0.8660.
    radians.ReevaluateNumeric();
    EXPECT_NEAR(radians.GetValue().value, cosine.GetValue().value, 1e-15);
    // An inverse function's degree form multiplies the node by a factor.
    SymScalar degrees = SymATan(Var("t", 1.0))->ToDegreeTrig();
    degrees.ReevaluateNumeric();
    EXPECT_NEAR(degrees.GetValue().value, std::atan(1.0) * M_PI / 180, 1e-15);
}

TEST(ElementaryFunctionsTest, WrapperNodesStandForTheirOperand)
{
    const SymScalar x = Var("x", 2.5);
    const SymScalar inert(new InertRValue(x, 7));
    EXPECT_EQ(inert.GetValue().value, 2.5);
    // The wrapper leaves no trace in the output.
    EXPECT_EQ(inert->ToContentMathML({}), x->ToContentMathML({}));
    // CreateLike must hand on the tag as well as wrap the new operand; a rebuilt node would
    // otherwise lose it. The count below follows the same rule.
    EXPECT_EQ(static_cast<const InertRValue&>(*AsUnary(inert).CreateLike(x)).GetTag(), 7);

    const SymScalar counted(new RVScalarPlusCount(x, 3));
    EXPECT_EQ(Text(counted), "x");
    EXPECT_EQ(static_cast<const RVScalarPlusCount&>(*AsUnary(counted).CreateLike(x)).GetCount(), 3);

    const SymScalar minus(new UMinusRValue(x));
    EXPECT_EQ(minus.GetValue().value, -2.5);
    // Negating a minus node returns the operand's own node, so no double minus builds up.
    EXPECT_EQ(minus->Negated().GetNode(), x.GetNode());
    EXPECT_EQ(Differentiate(minus, x).GetValue().value, -1.0);

    // Simplifying the wrapper carries out the simplification of its operand: x + x comes out as
    // 2x.
    EXPECT_TRUE(CanonicallyEqual(SymScalar(new SimplifyRValue(SymAdd(x, x))).Simplify(),
                                 SymMultiply(Int(2), x).Simplify()));
}

TEST(ElementaryFunctionsTest, GcdNodeValueTextAndStaysWithoutPolynomialAlgebra)
{
    const SymScalar g(new GCDRValue(Int(12), Int(18)));
    EXPECT_EQ(g.GetValue().value, 1.0);
    // Both operands are printed as given, in order and without cancelling a common factor.
    EXPECT_EQ(Text(g), "gcd(12, 18)");
    EXPECT_EQ(Narrow(g->ToContentMathML({})),
              "<apply><gcd/><cn type = 'integer'>12</cn><cn type = 'integer'>18</cn></apply>");
    // This program links no polynomial algebra: the node stays as it is.
    EXPECT_EQ(g.Simplify().GetTypeId(), NodeType::GCD);
}
