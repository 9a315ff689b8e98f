// Symbolic functions: sharing, application, names, derivative cache,
// default shapes, binary form, and the refusal of recursive definitions.
#include <cmath>

#include <gtest/gtest.h>

#include "symbolic/core/SCBufObject.h"
#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/RValueFactory.h"

namespace {

SymScalar Var(const char* name, double value = 0.0)
{
    return SymScalar::ConstructVariableText(WideFromText(name), SCReal(value));
}

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// The generic function f whose definition is the body in x.
SymFunction Generic(const char* name, const SymScalar& body, const SymScalar& x)
{
    // The definition given here is not counted: GetDefinitionCount stays 0 until SetDefinition has
    // accepted one.
    return SymGenericFunction::ConstructNamed(SCName::ConstructText(WideFromText(name)),
                                              SymFunctionBody::ConstructParts(body, x), true);
}

// The bump and wave shapes written out with the constants of the shapes.
double Bump(int n, double X)
{
    // w, hy, cx and cy are fixed numbers, so the formula matches the shapes made below for x from
    // -6 to 6 and y from 0 to 5, whose centre is (0, 2.5). A test with other ranges needs other
    // constants. For n = 0, t is 0 and s is -2, hence a = 0 and b = 2.5.
    const double t = 1.2 * n, s = 0.7 * n - 2, w = 3.0, hy = 2.5, cx = 0.0, cy = 2.5;
    const double a = (std::cos(t) - 1) * w + cx, b = std::sin(t) * hy + cy, k = 0.5 / std::sqrt(w);
    const double u = std::cos(2 * t - 1), v = std::sin(2 * s - 1) * hy;
    // Odd n turns the bump upside down; the linear part u * X + v is not affected by this sign.
    const double sigma = n % 2 != 0 ? -1.0 : 1.0;
    return sigma * ((X - a) * (X - a) / 4 + b) * std::exp(-(X * k) * (X * k)) + u * X + v;
}

double Wave(int n, double X)
{
    const double t = 1.2 * n, s = 0.7 * n - 2, w = 3.0, hy = 2.5, cy = 2.5;
    // The amplitude a stays between 1.25 and 2.5, and b between 1/3 and 1, so no n flattens the
    // wave to a constant.
    const double a = (0.25 * std::cos(t) + 0.75) * hy, b = (std::sin(s) + 2) / w, c = s;
    const double d = std::sin(s) * hy + cy;
    return a * std::sin(b * X + c) + d;
}

SymFunction RoundTrip(const SymFunction& f)
{
    SCMemWriteFile writer;
    f.Write(writer);
    writer.BeginWritingPass();
    f.Write(writer);
    // The reader is given a plain pointer into the buffer, so this handle keeps the buffer alive
    // while it reads.
    const RefHandle<SCBufObject> buffer = writer.GetBuffer();
    RValueFactory factory;
    // Reading starts 8 bytes into the data, and the size is cut by the same 8 so that the end
    // stays in place.
    SCMemReadFile reader(factory, buffer->GetData() + 8, static_cast<std::size_t>(buffer->GetSize() - 8));
    // The table is allocated before Read, with one entry more than the writer's object counter.
    reader.AllocateTable(writer.GetObjectCounter() + 1);
    SymFunction back;
    back.Read(reader);
    EXPECT_FALSE(reader.HasFailed());
    return back;
}

}  // namespace

TEST(SymFunctionTest, LastHandleDeletesTheFunction)
{
    SymFunction first = SymFunctionBody::ConstructParts(Var("x"), Var("x"));
    // f is a plain pointer and does not count as an owner. The count is therefore 2 only while
    // second lives, and 1 again after its block. Moving hands over the ownership and leaves first
    // null.
    SymBaseFunction* f = first.Get();
    {
        SymFunction second = first;
        EXPECT_EQ(f->GetRefCount(), 2);
    }
    EXPECT_EQ(f->GetRefCount(), 1);
    SymFunction moved = std::move(first);
    EXPECT_TRUE(first.IsNull());
    EXPECT_EQ(moved.Get(), f);
}

TEST(SymFunctionTest, BodyFunctionSubstitutesAndOthersBuildApplications)
{
    const SymScalar x = Var("x");
    const SymFunction square = SymFunctionBody::ConstructParts(SymPower(x, Int(2)), x);
    const SymScalar applied = square->ApplyToArgument(Int(3));
    // The comparison is with an unsimplified 3^2, not with 9, because ApplyToArgument only puts
    // the argument in place of x.
    EXPECT_EQ(applied.ToLinearText(), SymPower(Int(3), Int(2)).ToLinearText()) << "not yet simplified";
    EXPECT_EQ(square->EvaluateAt(SCReal(3.0)).value, 9.0);

    const SymFunction f = Generic("f", SymPower(x, Int(2)), x);
    for (const SymFunction& g : {f, f->Derivative()}) {
        const SymScalar node = g->ApplyToArgument(Int(3));
        ASSERT_EQ(node.GetTypeId(), NodeType::FunctionApplication);
        EXPECT_EQ(static_cast<const FunctionApplication&>(*node).GetFunction().Get(), g.Get());
    }
}

TEST(SymFunctionTest, DerivativeNamesAndCodeNames)
{
    const SymScalar x = Var("x");
    const SymFunction f = Generic("f", x, x);
    const SymFunction f1 = f->Derivative();
    const SymFunction f2 = f1->Derivative();
    EXPECT_EQ(f1->GetName().GetText(), u"f'");
    EXPECT_EQ(f2->GetName().GetText(), u"f''");
    EXPECT_EQ(f1->GetCodeName(), u"D_f");
    EXPECT_EQ(f2->GetCodeName(), u"D_D_f");
    EXPECT_EQ(f1->GetDisplayName(), u"D(f)");
    EXPECT_EQ(f->ToContentMathML(), u"<fn><ci>f</ci></fn>");
    EXPECT_EQ(f1->ToContentMathML(), u"<apply><diff/><fn><ci>f</ci></fn></apply>");
}

TEST(SymFunctionTest, RedefinitionRenewsTheDerivativeOnNextUse)
{
    const SymScalar x = Var("x");
    const SymFunction f = Generic("f", SymPower(x, Int(2)), x);
    const SymFunction f1 = f->Derivative();
    // This evaluation uses the derivative 2x, 6 at 3, before the definition changes. f1 is not
    // fetched again afterwards, so the same handle must follow the new x^3: 3 * 9 = 27, and its
    // own derivative 6x gives 18.
    EXPECT_NEAR(f1->EvaluateAt(SCReal(3.0)).value, 6.0, 1e-12);
    ASSERT_EQ(f->SetDefinition(SymFunctionBody::ConstructParts(SymPower(x, Int(3)), x)), 1);
    EXPECT_EQ(f->GetDefinitionCount(), 1) << "made defined, then defined once";
    EXPECT_NEAR(f1->EvaluateAt(SCReal(3.0)).value, 27.0, 1e-12);
    EXPECT_NEAR(f1->Derivative()->EvaluateAt(SCReal(3.0)).value, 18.0, 1e-12);
}

TEST(SymFunctionTest, FunctionsCompareByKindThenByTheirOwnOrder)
{
    const SymScalar x = Var("x");
    const SymFunction f = Generic("f", x, x);
    const SymFunction g = Generic("g", x, x);
    const SymFunction body = SymFunctionBody::ConstructParts(x, x);
    // Compare returns 2 when the left function comes first, 1 when it comes second, and 0 for
    // equal ones such as a clone.
    EXPECT_EQ(f->Compare(*g.Get()), 2);
    EXPECT_EQ(g->Compare(*f.Get()), 1);
    EXPECT_EQ(f->Compare(*f->Clone().Get()), 0);
    EXPECT_EQ(body->Compare(*f.Get()), 2) << "kind 1 before kind 3";
    EXPECT_EQ(f->Derivative()->Compare(*g->Derivative().Get()), 2);
}

TEST(SymFunctionTest, DefaultShapesFollowTheirFormulas)
{
    // Both even and odd numbers are needed, since the sign of the bump depends on them.
    for (int n : {0, 1, 2, 5}) {
        const SymFunction bump = MakeDefaultBumpShape(u"f", n, -6.0, 6.0, 0.0, 5.0);
        const SymFunction wave = MakeDefaultWaveShape(u"f", n, -6.0, 6.0, 0.0, 5.0);
        for (double X : {-4.0, 0.0, 0.7, 3.0}) {
            EXPECT_NEAR(bump->EvaluateAt(SCReal(X)).value, Bump(n, X), 1e-12) << n << " " << X;
            EXPECT_NEAR(wave->EvaluateAt(SCReal(X)).value, Wave(n, X), 1e-12) << n << " " << X;
        }
    }
    // The parameters are variables named f_a, f_b, ...
    const SymFunction bump = MakeDefaultBumpShape(u"f", 0, -6.0, 6.0, 0.0, 5.0);
    const std::u16string text = static_cast<const SymFunctionBody&>(*bump.Get()).GetBody().ToLinearText();
    EXPECT_NE(text.find(u"f_k"), std::u16string::npos) << wide_string_detail::ToUtf8(text);
}

TEST(SymFunctionTest, GenericFunctionRoundTripKeepsNameDefinitionAndFlag)
{
    const SymScalar x = Var("x");
    const SymFunction f = Generic("f", SymPower(x, Int(2)), x);
    // These settings differ from those expected after reading (shape 0, x from -6, y up to 5),
    // which shows that the binary form does not carry them over.
    static_cast<SymGenericFunction*>(f.Get())->SetShapeSettings(GenericShapeSettings{2, -1.0, 1.0, -2.0, 2.0});
    const SymFunction back = RoundTrip(f);
    ASSERT_EQ(back->GetKind(), SymBaseFunction::GenericKind);
    const auto& g = static_cast<const SymGenericFunction&>(*back.Get());
    EXPECT_EQ(g.GetName().GetText(), u"f");
    EXPECT_TRUE(g.IsDefined());
    EXPECT_EQ(g.EvaluateAt(SCReal(3.0)).value, 9.0);
    EXPECT_EQ(g.GetShapeSettings().shapeNumber, 0);
    EXPECT_EQ(g.GetShapeSettings().xLow.value, -6.0);
    EXPECT_EQ(g.GetShapeSettings().yHigh.value, 5.0);

    const SymFunction d = RoundTrip(f->Derivative());
    ASSERT_EQ(d->GetKind(), SymBaseFunction::DerivativeKind);
    EXPECT_NEAR(d->EvaluateAt(SCReal(3.0)).value, 6.0, 1e-12) << "the cache is rebuilt on reading";
}

TEST(SymFunctionTest, DefinitionApplyingTheFunctionItselfIsRefused)
{
    const SymScalar x = Var("x");
    const SymFunction f = Generic("f", x, x);
    // f(x) = f(x - 1) + 1, with f written as a second function of that name
    // (as parsing makes it), and f(x) = f'(x).
    const SymFunction otherF = Generic("f", x, x);
    // otherF is a separate function object, so the refusal has to go by name; comparing pointers
    // would miss this recursion.
    const SymScalar recursive = SymAdd(otherF->ApplyToArgument(SymSubtract(x, Int(1))), Int(1));
    const SymScalar throughDerivative = f->Derivative()->ApplyToArgument(x);
    for (const SymScalar& body : {recursive, throughDerivative}) {
        EXPECT_EQ(f->SetDefinition(SymFunctionBody::ConstructParts(body, x)), 0);
        EXPECT_EQ(f->GetDefinitionCount(), 0);
        EXPECT_EQ(f->EvaluateAt(SCReal(2.0)).value, 2.0) << "the old definition stays";
    }
    // The function itself and its own derivative are also refused when passed directly, without a
    // body that applies them.
    EXPECT_EQ(f->SetDefinition(f), 0);
    EXPECT_EQ(f->SetDefinition(f->Derivative()), 0);
}

TEST(SymFunctionTest, FunctionsDefinedByEachOtherStopInsteadOfRecursing)
{
    const SymScalar x = Var("x");
    const SymFunction f = Generic("f", x, x);
    const SymFunction g = Generic("g", x, x);
    ASSERT_EQ(f->SetDefinition(SymFunctionBody::ConstructParts(g->ApplyToArgument(x), x)), 1);
    // This is accepted although it closes a cycle, because the body applies f and not g itself.
    // Evaluation then has to notice the loop: f asks g, g asks f again, and the result is
    // indeterminate instead of endless recursion.
    ASSERT_EQ(g->SetDefinition(SymFunctionBody::ConstructParts(f->ApplyToArgument(x), x)), 1);
    EXPECT_EQ(f->EvaluateAt(SCReal(1.0)).kind, SCReal::Indeterminate);
    const SymFunction f1 = f->Derivative();
    EXPECT_EQ(f1->EvaluateAt(SCReal(1.0)).kind, SCReal::Indeterminate);
    // Break the cycle so that the functions can be freed.
    g->SetDefinition(SymFunctionBody::ConstructParts(x, x));
}
