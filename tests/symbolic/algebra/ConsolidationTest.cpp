// Consolidation of variables and functions by name: one shared instance per
// name, definitions handed to the engine's functions, default bodies.
#include "symbolic/algebra/ConsolidationFunctionals.h"

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/algebra/SymScalarLookupMap.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

using namespace algebratest;

// Every call builds a new instance, even for a name used before. The tests rely on this to get
// equal names with different pointers.
SymFunction Generic(const char* name, const SymFunction& definition = SymFunction(), bool defined = false)
{
    return SymGenericFunction::ConstructNamed(SCName::ConstructText(WideFromText(name)), definition, defined);
}

// The cast is unchecked: the argument must be a function application, and it must outlive the
// returned reference.
const SymFunction& FunctionOf(const SymScalar& application)
{
    return static_cast<const FunctionApplication&>(*application).GetFunction();
}

TEST(ConsolidationTest, VariablesShareTheFirstInstanceOfEachName)
{
    // The two x nodes are separate objects with the same name, as if they came from two separately
    // built expressions.
    const SymScalar x1 = Var("x", 1.0), x2 = Var("x", 1.0), y = Var("y", 2.0);
    SymScalar e = Add(x1, Mul(x2, y));
    SymScalarLookupMap map;
    VariableConsolidationFunctional consolidate(map);
    consolidate.Visit(e);
    EXPECT_EQ(map.GetCount(), 2);
    bool found = false;
    EXPECT_EQ(map.Find(u"x", found).GetNode(), x1.GetNode());
    EXPECT_TRUE(found);
    // found is still true from the lookup before, so this also checks that a failed lookup sets it
    // back to false.
    map.Find(u"z", found);
    EXPECT_FALSE(found);
    // Both x handles now hold the first node.
    x1.GetNode()->SetNumericValue(SCReal(10.0));
    // Only x1 was changed, so 30 proves the sharing; a separate second x would still be 1 and give
    // 10 + 1 * 2 = 12.
    EXPECT_DOUBLE_EQ(Value(e), 10.0 + 10.0 * 2.0);
    // Adding a known name is refused and leaves the stored node in place, so handles already
    // pointing to it stay shared.
    EXPECT_FALSE(map.Add(Var("x", 5.0)));
    EXPECT_EQ(map.Find(u"x", found).GetNode(), x1.GetNode());
}

// The sign moves from the incoming variable to the shared one only when the shared one has none. a
// starts without a sign and becomes Positive, while b keeps Negative although the incoming b says
// Positive.
TEST(ConsolidationTest, SharedVariableLearnsAnUnknownSignOnly)
{
    SymScalarLookupMap map;
    const SymScalar unknown = Var("a", 1.0);
    const SymScalar known = Var("b", 1.0);
    known->SetSignCode(SignCode::Negative);
    map.Add(unknown);
    map.Add(known);
    const SymScalar incomingA = Var("a", 1.0), incomingB = Var("b", 1.0);
    incomingA->SetSignCode(SignCode::Positive);
    incomingB->SetSignCode(SignCode::Positive);
    SymScalar e = Add(incomingA, incomingB);
    VariableConsolidationFunctional consolidate(map);
    consolidate.Visit(e);
    EXPECT_EQ(unknown->GetStoredSignCode(), SignCode::Positive);
    EXPECT_EQ(known->GetStoredSignCode(), SignCode::Negative);
}

TEST(ConsolidationTest, VariablesInsideSharedDefinitionsAreReachedOnce)
{
    const SymScalar engineX = Var("x", 1.0);
    SymScalarLookupMap map;
    map.Add(engineX);
    // The definition of d holds an x node of its own, apart from the x used directly in e. The
    // same intermediate node then appears twice in e, so the visitor meets that definition by two
    // paths.
    const SymScalar iv(new RVIntermediateVariable(Var("d", 0.0), Pow(Var("x", 1.0), 2), 0));
    SymScalar e = Add(iv, Mul(iv, Var("x", 1.0)));
    VariableConsolidationFunctional consolidate(map);
    consolidate.Visit(e);
    SymScalarList deep;
    e.CollectVariablesDeep(deep, false);
    // The deep collection also looks into definitions. A single entry that is the engine's node
    // shows that the x inside the definition was replaced as well as the one outside.
    ASSERT_EQ(deep.GetCount(), 1);
    EXPECT_EQ((*deep.begin())->GetNode(), engineX.GetNode());
}

TEST(ConsolidationTest, ApplicationsCallTheEnginesFunction)
{
    SymFunctionLookupMap map;
    const SymFunction engineF = Generic("f");
    ASSERT_TRUE(map.Add(engineF));
    const SymScalar x = Var("x", 1.0);
    // Both functions are new instances: this f shares only its name with engineF, and g is not in
    // the map yet.
    SymScalar e = Add(FunctionApplication::Construct(Generic("f"), x), FunctionApplication::Construct(Generic("g"), x));
    FunctionConsolidationFunctional consolidate(map);
    consolidate.Visit(e);
    EXPECT_EQ(map.GetCount(), 2);  // g was unknown and is added
    bool found = false;
    // The map keeps its own f; the expression is what gets changed.
    EXPECT_EQ(map.Find(u"f", found).Get(), engineF.Get());
    const SymFunction g = map.Find(u"g", found);
    ASSERT_TRUE(found);
    // Every application now calls the map's instances.
    for (const SymScalar& operand : static_cast<const NaryRValue&>(*e).Operands()) {
        // Accepts either function for each operand, because the order of the operands in the sum
        // is not part of what is tested.
        const SymBaseFunction* called = FunctionOf(operand).Get();
        EXPECT_TRUE(called == engineF.Get() || called == g.Get());
    }
}

TEST(ConsolidationTest, DerivativesConsolidateTheirFunction)
{
    SymFunctionLookupMap map;
    const SymFunction engineF = Generic("f");
    map.Add(engineF);
    // The derivative wraps a second f, so consolidating has to reach through it to the function
    // inside.
    const SymFunction derivative = SymDerivativeFunction::ConstructOf(Generic("f"));
    const SymFunction consolidated = derivative->Consolidate(map);
    // The kind is asserted first because the cast in the next check is valid only for a
    // derivative.
    ASSERT_EQ(consolidated->GetKind(), SymBaseFunction::DerivativeKind);
    EXPECT_EQ(static_cast<const SymDerivativeFunction&>(*consolidated.Get()).GetFunction().Get(), engineF.Get());
    const SymFunction body = SymFunctionBody::ConstructParts(Var("t", 0.0), Var("t", 0.0));
    // A function body has no name to look up and comes back as the same object.
    EXPECT_EQ(body->Consolidate(map).Get(), body.Get());
}

TEST(ConsolidationTest, DefinitionsReachOnlyFunctionsTheEngineKnows)
{
    SymFunctionLookupMap map;
    const SymFunction engineF = Generic("f");
    map.Add(engineF);
    // Read after the map took f, since adding an undefined function already gives it a default
    // body. The check below therefore counts relative to this value.
    const std::int32_t before = engineF->GetDefinitionCount();
    const SymScalar t = Var("t", 0.0);
    const SymFunction body = SymFunctionBody::ConstructParts(Pow(t, 2), t);
    SymScalar definition(new FunctionDefinition(FunctionApplication::Construct(Generic("f", body, true), t), Pow(t, 2)));
    FunctionDefinitionConsolidationFunctional consolidate(map);
    consolidate.Visit(definition);
    EXPECT_EQ(engineF->GetDefinitionCount(), before + 1);
    // The engine's f must hold the very same body object, not merely an equal one.
    EXPECT_EQ(engineF->GetDefinition().Get(), body.Get());

    SymScalar unknown(new FunctionDefinition(FunctionApplication::Construct(Generic("h", body, true), t), Pow(t, 2)));
    consolidate.Visit(unknown);
    // h is not added. This differs from FunctionConsolidationFunctional, which adds functions the
    // map does not know.
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(ConsolidationTest, AddingGivesAnUndefinedFunctionItsDefaultBodyOnce)
{
    SymFunctionLookupMap map;
    // Takes index 0, so that f gets index 1 and a default shape that depends on the index can be
    // told from the first one.
    map.Add(Generic("a"));
    const SymFunction f = Generic("f");
    ASSERT_TRUE(map.Add(f));
    const auto& generic = static_cast<const SymGenericFunction&>(*f.Get());
    EXPECT_TRUE(generic.IsDefined());
    // The default bump for index 1 (one function already in the map).
    const SymFunction expected = MakeDefaultBumpShape(u"f", 1, -6.0, 6.0, 0.0, 5.0);
    // The two bodies are separate objects, so they are compared by their value at a point and not
    // by pointer.
    EXPECT_DOUBLE_EQ(f->EvaluateAt(SCReal(0.5)).value, expected->EvaluateAt(SCReal(0.5)).value);

    const SymFunction again = Generic("f");
    EXPECT_FALSE(map.Add(again));
    bool found = false;
    EXPECT_EQ(map.Find(u"f", found).Get(), f.Get());

    SymFunction wave = Generic("w");
    GenericShapeSettings shape;
    // Selects the wave instead of the bump. It has to be set before Add, because that is when the
    // default body is made. The index is 2, for a and f; the refused second f does not count.
    shape.shapeNumber = 2;
    static_cast<SymGenericFunction&>(*wave.Get()).SetShapeSettings(shape);
    map.Add(wave);
    const SymFunction expectedWave = MakeDefaultWaveShape(u"w", 2, -6.0, 6.0, 0.0, 5.0);
    EXPECT_DOUBLE_EQ(wave->EvaluateAt(SCReal(0.5)).value, expectedWave->EvaluateAt(SCReal(0.5)).value);
}

}  // namespace
