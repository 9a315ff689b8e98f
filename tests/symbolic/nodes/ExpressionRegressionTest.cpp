// Reproductions of wrong results, crashes and runaway work in the expression
// nodes, each kept as the case that protects the repaired behaviour.
#include <pthread.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NodeTestSupport.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymVariableArray.h"
#include "symbolic/nodes/TreeDepthGuard.h"

using namespace nodetest;

namespace {

double ValueAt(const SymScalar& e, const SymScalar& x, double v) { return e.EvaluateAt(x, SCReal(v)).value; }

// f <- f*f + x, n times: a tree of n levels whose every level is shared twice.
SymScalar SharedTower(const SymScalar& x, int n)
{
    SymScalar f = x;
    for (int i = 0; i < n; ++i)
        f = SymAdd(SymMultiply(f, f), x);
    return f;
}

// Sums and products nested alternately, n levels, each with a fresh leaf.
SymScalar AlternatingNest(const SymScalar& x, int n)
{
    SymScalar e = x;
    for (int i = 0; i < n; ++i)
        e = i % 2 == 0 ? SymAdd(e, Int(i + 1)) : SymMultiply(e, x);
    return e;
}

// Reports cancellation from the given poll on.
class CancelAfter : public AlgebraCancel {
public:
    explicit CancelAfter(int polls) : left_(polls) {}
    bool IsCancelled() override { return --left_ < 0; }

private:
    int left_;
};

class CancelHookScope {
public:
    explicit CancelHookScope(int polls) { AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new CancelAfter(polls))); }
    ~CancelHookScope() { AlgebraCancel::ClearCurrent(); }
};

}  // namespace

TEST(ExpressionRegressionTest, RedefinedIntermediateDifferentiatesTheNewDefinition)
{
    const SymScalar x = Var("x", 2.0);
    auto* node = new RVIntermediateVariable(u"u", SymPower(x, Int(2)));
    const SymScalar u(node);
    const SymScalar e = SymMultiply(Int(3), u);
    EXPECT_DOUBLE_EQ(ValueAt(e.Derivative(x), x, 2.0), 12.0);
    node->SetDefinition(SymPower(x, Int(3)));
    EXPECT_DOUBLE_EQ(ValueAt(e.Derivative(x), x, 2.0), 36.0);
}

TEST(ExpressionRegressionTest, DerivativeOfAnIntegralFollowsTheIntegrandsVariables)
{
    const SymScalar t = Var("t", 2.0);
    const SymScalar x = Var("x");
    SymScalar y = Var("y", 3.0);
    // d/dt integral_0^t x*y dx = t*y
    const SymScalar plain = SymScalar(new IntegralRValue(SymMultiply(x, y), x, Int(0), t)).Derivative(t);
    EXPECT_DOUBLE_EQ(ValueAt(plain, t, 2.0), 6.0);
    y.SetNumericValue(SCReal(5.0));
    EXPECT_DOUBLE_EQ(ValueAt(plain, t, 2.0), 10.0) << "y changed after the derivative was taken";

    // d/dt integral_t^(t^2) u dx with u = x*y an intermediate: 2t*u(t^2) - u(t);
    // each bound needs its own substitution of the intermediate.
    y.SetNumericValue(SCReal(1.0));
    const SymScalar u(new RVIntermediateVariable(u"u", SymMultiply(x, y)));
    const SymScalar bounds = SymScalar(new IntegralRValue(u, x, t, SymPower(t, Int(2)))).Derivative(t);
    EXPECT_DOUBLE_EQ(ValueAt(bounds, t, 2.0), 2 * 2.0 * 4.0 - 2.0);
}

TEST(ExpressionRegressionTest, AssumptionListsKeepAssumptionsOfOneKindOnDifferentExpressions)
{
    const SymScalar x = Var("x");
    const SymScalar y = Var("y");
    OrderedSymScalarList list;
    list.InsertUnique(SymScalar(new RVAssumption(x, RVAssumption::Positive)));
    list.InsertUnique(SymScalar(new RVAssumption(y, RVAssumption::Positive)));
    list.InsertUnique(SymScalar(new RVAssumption(x, RVAssumption::Positive)));
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(ExpressionRegressionTest, UnsimplifiedGcdPrintsAsGcdInEveryTarget)
{
    const SymScalar x = Var("x");
    const SymScalar g(new GCDRValue(SymSubtract(SymPower(x, Int(2)), Int(1)), SymSubtract(x, Int(1))));
    const std::vector<std::pair<std::string, std::u16string>> texts = {
        {"own", g->ToOwnText(15)},           {"Mathematica", g->ToMathematicaText(15)},
        {"Java", g->ToJavaText(0)},          {"C", g->ToCText()},
        {"C#", g->ToCSharpText()},           {"Visual Basic", g->ToVisualBasicText(0)},
        {"Maple", g->ToMapleText(15)},       {"MuPAD", g->ToMuPADText(15)},
        {"Derive", g->ToDeriveText(15)},     {"Maxima", g->ToMaximaText(15)},
        {"Nspire", g->ToNspireText(15)},
    };
    for (const auto& [target, text] : texts) {
        const std::string s = Narrow(text);
        EXPECT_EQ(s.rfind("gcd(", 0), 0u) << target << ": " << s;
        EXPECT_EQ(s.back(), ')') << target << ": " << s;
        EXPECT_NE(s.find(", "), std::string::npos) << target << ": " << s;
    }
    EXPECT_EQ(Text(g), "gcd(" + Text(g->GetFirstOperand()) + ", " + Text(g->GetSecondOperand()) + ")");
}

TEST(ExpressionRegressionTest, SharedSubtreesSimplifyOncePerPassWithTheSameResult)
{
    const SymScalar x = Var("x", 0.5);
    // The unshared copy walks every path; the shared tower must give the
    // identical text and value.
    const SymScalar small = SharedTower(x, 5);
    const SymScalar unshared = small->CopyTree();
    const SymScalar a = small.Simplify();
    const SymScalar b = unshared.Simplify();
    EXPECT_EQ(Text(a), Text(b));
    EXPECT_DOUBLE_EQ(ValueAt(a, x, 0.5), ValueAt(small, x, 0.5));
    // 2^40 paths: this ends only if each shared level is simplified once.
    const SymScalar deep = SharedTower(x, 40).Simplify();
    EXPECT_EQ(deep.GetTypeId(), NodeType::Sum);
}

TEST(ExpressionRegressionTest, SimplifyPollsTheCancellationHook)
{
    const SymScalar x = Var("x");
    const SymScalar e = SharedTower(x, 30);
    const CancelHookScope hook(50);
    EXPECT_THROW(e.Simplify(), AlgebraCancel::Exception);
}

TEST(ExpressionRegressionTest, TreesTooDeepForTheWalksFailCleanlyInsteadOfOverflowing)
{
    const SymScalar x = Var("x", 0.5);
    const SymScalar deep = AlternatingNest(x, 20000);
    const SymScalar twin = AlternatingNest(x, 20000);
    const std::vector<std::pair<std::string, std::function<void()>>> walks = {
        {"simplify", [&] { (void)deep.Simplify(); }},
        {"text", [&] { (void)deep.ToLinearText(15); }},
        {"derivative", [&] { (void)deep.Derivative(x); }},
        {"substitute", [&] { (void)deep.SubstituteVariable(x, Int(1), true); }},
        {"node count", [&] { (void)deep.NodeCount(); }},
        {"Maple text", [&] { (void)deep->ToMapleText(15); }},
        {"C text", [&] { (void)deep->ToCText(); }},
        {"content MathML", [&] { (void)deep->ToContentMathML({}); }},
        {"layout", [&] { (void)deep.CreateLayout(LayoutOptions{}); }},
        {"canonical comparison", [&] { (void)SymScalar::CompareCanonically(deep, twin); }},
    };
    for (const auto& [name, walk] : walks) {
        try {
            walk();
            ADD_FAILURE() << name << " did not throw";
        } catch (const AlgebraException& e) {
            EXPECT_EQ(e.GetCode(), kTreeTooDeepCode) << name;
        }
        EXPECT_EQ(TreeDepthGuard::Depth(), 0) << name << " left levels open";
    }
    // Evaluation, which drawing and dragging call, gives no value instead.
    EXPECT_TRUE(deep.EvaluateAt(x, SCReal(0.25)).IsIndeterminate());
    EXPECT_EQ(TreeDepthGuard::Depth(), 0);
    // The variable's own value survives the failed evaluation.
    EXPECT_DOUBLE_EQ(ValueAt(x, x, 0.75), 0.75);
}

TEST(ExpressionRegressionTest, TreesJustBelowTheCapWalkOnASmallThreadStack)
{
    // The cap is meant to hold on the smallest stack a thread of the program
    // gets (1 MB): walk a tree just below it on such a thread.
    const SymScalar x = Var("x", 0.5);
    const SymScalar shallow = AlternatingNest(x, kMaxTreeWalkDepth - 20);
    struct Outcome {
        const SymScalar* e;
        const SymScalar* x;
        bool simplified = false, differentiated = false, printed = false, evaluated = false;
    } outcome{&shallow, &x};
    const auto run = [](void* data) -> void* {
        auto& o = *static_cast<Outcome*>(data);
        o.simplified = !o.e->Simplify().IsNull();
        o.differentiated = !o.e->Derivative(*o.x).IsNull();
        o.printed = !o.e->ToLinearText(15).empty();
        o.evaluated = o.e->EvaluateAt(*o.x, SCReal(0.25)).kind == SCReal::Finite;
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Sanitizer builds are unoptimized and pad every frame: the same walk
    // needs several times the stack there.
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t kStack = std::size_t{8} << 20;
#else
    constexpr std::size_t kStack = std::size_t{1} << 20;
#endif
    pthread_attr_setstacksize(&attributes, kStack);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &outcome), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(outcome.simplified);
    EXPECT_TRUE(outcome.differentiated);
    EXPECT_TRUE(outcome.printed);
    EXPECT_TRUE(outcome.evaluated);
}

TEST(ExpressionRegressionTest, ReleasingAVeryDeepTreeDoesNotRecurse)
{
    const SymScalar x = Var("x");
    const int references = x->GetRefCount();
    {
        const SymScalar deep = AlternatingNest(x, 400000);
        EXPECT_EQ(deep.GetTypeId(), NodeType::Product);
    }
    // A unary chain as deep, released through one handle.
    {
        SymScalar chain = x;
        for (int i = 0; i < 400000; ++i)
            chain = SymScalar(new SinRValue(chain, false));
        chain = Int(0);
    }
    EXPECT_EQ(x->GetRefCount(), references) << "every node of both trees was released";
}

TEST(ExpressionRegressionTest, EvaluateWithVariablesGivesTheNamedVariablesTheirValues)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar y = Var("y", 1.0);
    SymScalar e = SymAdd(SymMultiply(x, Int(10)), y);
    SymVariableArray values;
    values.Append(SCName::ConstructText(u"x"), SymScalar::ConstructReal(SCReal(2.0)), 0);
    values.Append(SCName::ConstructText(u"x"), SymScalar::ConstructReal(SCReal(3.0)), 0);
    values.Append(SCName::ConstructText(u"z"), SymScalar::ConstructReal(SCReal(9.0)), 0);
    const SymScalar result = e.EvaluateWithVariables(values);
    EXPECT_DOUBLE_EQ(result.GetValue().value, 31.0) << "the later x wins; y keeps its value";
    EXPECT_DOUBLE_EQ(x->GetNumericValue().value, 3.0);

    // The same walk through the value interface.
    const SymExpression value(e);
    OrderedSymScalarList found;
    value.GetObject()->CollectVariables(found);
    EXPECT_EQ(found.GetCount(), 2);
    const SymScalar degrees = SymSin(x, true);
    const auto radians = SymExpression(degrees).GetObject()->ToRadianTrigs();
    // x is 3 now: sin of 3 degrees.
    EXPECT_NEAR(radians->AsSymScalar().GetValue().value, std::sin(3.0 * 3.14159265358979323846 / 180.0), 1e-12);
}
