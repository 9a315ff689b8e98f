// Applications and definitions of user functions.
#include <cmath>

#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/FunctionApplication.h"

using namespace nodetest;

namespace {

// f(t) = t^2 (named "f") and the body function of t^3 (no name).
struct Functions {
    // Members are initialised in declaration order and both functions below read t, so it has to
    // stay first.
    SymScalar t = Var("t");
    SymFunction f = SymGenericFunction::ConstructNamed(
        SCName::ConstructText(u"f"), SymFunctionBody::ConstructParts(SymPower(t, Int(2)), t), true);
    SymFunction cube = SymFunctionBody::ConstructParts(SymPower(t, Int(3)), t);
};

}  // namespace

TEST(FunctionApplicationTest, PrintsTheFunctionsNameForEveryTarget)
{
    const Functions fn;
    const SymScalar x = Var("x", 3.0);
    const SymScalar fx = FunctionApplication::Construct(fn.f, x);
    EXPECT_EQ(Text(fx), "f(x)");
    EXPECT_EQ(Narrow(fx->ToMathematicaText(15)), "f[x]");
    EXPECT_EQ(Narrow(fx->ToJavaText(0)), "f(x)");
    EXPECT_EQ(Narrow(fx->ToCSharpText()), "f(x)");
    EXPECT_EQ(Narrow(fx->ToMapleText(15)), "f(x)");
    EXPECT_EQ(Narrow(fx->ToContentMathML(ContentMathMLOptions{})), "<apply><fn><ci>f</ci></fn><ci>x</ci></apply>");
    // The derivative is taken of the function before it is applied, so the prime lands on the name
    // and the argument is left alone.
    EXPECT_EQ(Text(FunctionApplication::Construct(fn.f->Derivative(), x)), "f'(x)");
    // A function given by a body alone has no name: its body stands in.
    const SymScalar cubed = FunctionApplication::Construct(fn.cube, x);
    // The expected text is built from x, so this fails if the body keeps its own parameter t
    // instead of taking the argument.
    EXPECT_EQ(Text(cubed), Text(SymPower(x, Int(3))));
    EXPECT_EQ(Narrow(cubed->ToContentMathML(ContentMathMLOptions{})),
              Narrow(SymPower(x, Int(3))->ToContentMathML(ContentMathMLOptions{})));
}

TEST(FunctionApplicationTest, ValueIsTheFunctionsValueAtTheArgument)
{
    const Functions fn;
    const SymScalar x = Var("x", 3.0);
    SymScalar fx = FunctionApplication::Construct(fn.f, SymAdd(x, Int(1)));
    // With x at 3 the argument x + 1 is 4, and f squares it to 16. The next two lines put 2 and 0
    // in for x instead, giving 3^2 = 9 and 1^2 = 1.
    EXPECT_EQ(fx.GetValue().value, 16.0);
    EXPECT_EQ(fx.EvaluateAt(x, SCReal(2.0)).value, 9.0);
    EXPECT_EQ(fx->EvaluateWithValues(x, SCReal(0.0)).value, 1.0);
    EXPECT_EQ(FunctionApplication().GetNumericValue().kind, SCReal::Indeterminate) << "no function";
}

// (f(x^2))' = f'(x^2) * 2x
TEST(FunctionApplicationTest, DerivativeFollowsTheChainRule)
{
    const Functions fn;
    const SymScalar x = Var("x", 1.5);
    const SymScalar d = Differentiate(FunctionApplication::Construct(fn.f, SymPower(x, Int(2))), x).Simplify();
    SymScalar e = d;
    e.ReevaluateNumeric();
    // f(u) = u^2: f'(x^2) * 2x = 2x^2 * 2x = 4x^3
    EXPECT_NEAR(e.GetValue().value, 4 * 1.5 * 1.5 * 1.5, 1e-12);
    // Only the fragment is searched for, so the order in which the product prints its factors does
    // not matter here.
    EXPECT_NE(Text(d).find("f'("), std::string::npos) << Text(d);
    // f(y) does not contain x, so its derivative has to be a plain integer node even without a
    // call to Simplify.
    EXPECT_EQ(Differentiate(FunctionApplication::Construct(fn.f, Var("y")), x).GetTypeId(), NodeType::Integer);
}

TEST(FunctionApplicationTest, OnlyBodyFunctionsSimplifyAway)
{
    const Functions fn;
    const SymScalar x = Var("x", 2.0);
    const SymScalar fx = FunctionApplication::Construct(fn.f, x);
    // Comparing node pointers is stricter than comparing texts: simplifying an application of a
    // named function must hand back the very same node.
    EXPECT_EQ(fx.Simplify().GetNode(), fx.GetNode());
    // The argument x + x shows that the body is simplified after the argument is put in: (x + x)^3
    // has to end up as the canonical form of (2x)^3.
    const SymScalar cubed = FunctionApplication::Construct(fn.cube, SymAdd(x, x)).Simplify();
    EXPECT_TRUE(cubed.Equals(SymPower(SymMultiply(x, Int(2)), Int(3)).Simplify())) << Text(cubed);
}

TEST(FunctionApplicationTest, ApplicationsCompareByTheirFunctions)
{
    const Functions fn;
    const SymFunction g = SymGenericFunction::ConstructNamed(SCName::ConstructText(u"g"), fn.cube, true);
    const SymScalar fx = FunctionApplication::Construct(fn.f, Var("x"));
    const SymScalar fy = FunctionApplication::Construct(fn.f, Var("y"));
    const SymScalar gx = FunctionApplication::Construct(g, Var("x"));
    EXPECT_EQ(fx->CompareCanonical(*fy), 0) << "equal functions leave the order to the arguments";
    // The codes 2 and 1 mirror each other when the operands are swapped, so f and g have a fixed
    // order. Two applications of f give 0 on the nodes, and the last line shows the full
    // comparison then settling x against y.
    EXPECT_EQ(fx->CompareCanonical(*gx), 2);
    EXPECT_EQ(gx->CompareCanonical(*fx), 1);
    EXPECT_EQ(SymScalar::CompareCanonically(fx, fy), 2);
}

TEST(FunctionApplicationTest, DefinitionPrintsHeadAndBody)
{
    const Functions fn;
    const SymScalar head = FunctionApplication::Construct(fn.f, fn.t);
    const SymScalar body = SymPower(fn.t, Int(2));
    const SymScalar definition(new FunctionDefinition(head, body));
    EXPECT_EQ(Text(definition), "f(t) = " + Text(body));
    // The linear text above carries the head "f(t) = ", while the Maple and C texts consist of the
    // body alone.
    EXPECT_EQ(Narrow(definition->ToMapleText(15)), Narrow(body->ToMapleText(15)));
    EXPECT_EQ(Narrow(definition->ToCText()), Narrow(body->ToCText()));
    EXPECT_EQ(definition->GetPrecedence(), Precedence::Default);
}
