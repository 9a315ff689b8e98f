// The variable and function containers: ranges, steps and texts, function
// definitions in X, the engine round trips, bad input, and random edits kept
// in agreement with the real engine facade.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>

#include "TestSeed.h"
#include "document/vxDoc.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

SymScalar Real(double x) { return SymScalar::ConstructReal(SCReal(x)); }

SymScalar Parse(const std::u16string& text)
{
    AlgebraParser parser;
    const SymExpression e = parser.Parse(text, false);
    EXPECT_EQ(parser.GetLastErrorCode(), 0) << "parse failed";
    return e.AsSymScalar();
}

// A distance between two new points valued by a new variable at their
// distance; the variable's name.
std::u16string AddVariableDistance(vxDoc& doc, double x0, double y0, double x1, double y1, SCGObject* edge = nullptr,
                                   SCGObject* ends = nullptr)
{
    FigureEngine& f = *doc.GetFigureEngine();
    const SCGObject a = f.AddPoint(x0, y0), b = f.AddPoint(x1, y1);
    if (ends != nullptr)
        ends[0] = a, ends[1] = b;
    const SCName name = f.NewObjectName(0, false);
    const SymScalar value = SymScalar::ConstructVariable(name, f.MeasureDistanceValue(a, b));
    const SCGObject made = doc.AddDistance(a, b, value);
    EXPECT_TRUE(made.Get() != nullptr);
    if (edge != nullptr)
        *edge = made;
    f.ResolveConstraints();
    return name.GetText();
}

TEST(Variables, RangesStepsAndTexts)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        SCReal x;
        double made[2];    // the constructor's range
        double synced[2];  // a variable first seen in the engine
    };
    const Case cases[] = {
        {SCReal(3.0), {0, 6}, {1.5, 6}},
        {SCReal(-3.0), {-6, 0}, {-6, -1.5}},
        {SCReal(0.0), {0, 1}, {0, 1}},
        // Values that are not finite give the range of 0, never an infinite one.
        {SCReal(inf), {0, 1}, {0, 1}},
        {SCReal(nan), {0, 1}, {0, 1}},
        {SCReal::ConstructFromKind(SCReal::PlusInfinity), {0, 1}, {0, 1}},
        {SCReal::ConstructFromKind(SCReal::MinusInfinity), {0, 1}, {0, 1}},
        {SCReal::ConstructFromKind(SCReal::Indeterminate), {0, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        const vxVariable v(SCName::ConstructText(u"a"), SymScalar::ConstructReal(c.x), true);
        EXPECT_EQ(v.minimum.value, c.made[0]) << c.x.value;
        EXPECT_EQ(v.maximum.value, c.made[1]) << c.x.value;
        SCReal low, high;
        vxEngineVariableRange(c.x, low, high);
        EXPECT_EQ(low.value, c.synced[0]) << c.x.value;
        EXPECT_EQ(high.value, c.synced[1]) << c.x.value;
        EXPECT_EQ(v.animationMode, 0);
        EXPECT_EQ(v.stepsDivisor, 4);
        EXPECT_FALSE(v.stale);
    }

    vxVariable v(SCName::ConstructText(u"a"), Real(3.0), false);
    EXPECT_DOUBLE_EQ(v.GetStep(), 0.0015);
    v.stepsDivisor = 0;
    EXPECT_EQ(v.GetStep(), 0.0);
    v.stepsDivisor = -2;
    EXPECT_EQ(v.GetStep(), 0.0);
    EXPECT_EQ(v.GetFlagText(), u"-");
    v.flag = true;
    EXPECT_EQ(v.GetFlagText(), u"+");
    // Bounds are formatted like the value: eight decimal places built in,
    // significant figures when the style says so.
    EXPECT_EQ(v.GetMaximumText(), u"6.00000000");
    v.style.SetPrecisionType(0);
    EXPECT_EQ(v.GetMaximumText(), u"6");
    v.value = Real(1.0 / 3.0);
    v.style.SetDecimalDigits(4);
    EXPECT_EQ(v.GetValueText(), u"0.3333");
}

TEST(Variables, AbsentNamesNeverInsertAndTheSharedEmptyEntryIsReadOnly)
{
    vxVariableContainer variables;
    vxFunctionContainer functions;
    vxVariable out;
    EXPECT_FALSE(variables.LookupVariable(u"a", out));
    vxFunctionVariable f;
    EXPECT_FALSE(functions.LookupFunction(u"f", f));
    const vxVariable& empty = variables.GetVariable(u"a");
    EXPECT_EQ(&empty, &variables.GetVariable(u"b"));
    static_assert(std::is_const_v<std::remove_reference_t<decltype(variables.GetVariable(u"a"))>>);
    EXPECT_TRUE(functions.GetFunction(u"f").GetValueText().empty());
    EXPECT_TRUE(variables.entries.empty());
    EXPECT_TRUE(functions.entries.empty());
    variables.FindOrInsert(u"a").value = Real(2.0);
    EXPECT_EQ(variables.entries.size(), 1u);
    EXPECT_TRUE(variables.LookupVariable(u"a", out));
    EXPECT_EQ(out.value.GetValue().value, 2.0);

    // Without a document every operation that needs one does nothing.
    EXPECT_FALSE(variables.ApplyOne(u"a"));
    variables.ApplyAll();
    variables.SyncFromEngine();
    EXPECT_FALSE(variables.Refresh());
    EXPECT_EQ(variables.entries.size(), 1u);
    std::u16string message;
    EXPECT_FALSE(functions.Define(u"f", u"x+1", message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(functions.ApplyOne(u"f"));
    EXPECT_TRUE(functions.entries.empty());
    vxFunctionVariable loose(SCName::ConstructText(u"g"), SymScalar());
    EXPECT_FALSE(loose.SetDefinition(Parse(u"x+1"), nullptr));
    EXPECT_NE(loose.value.GetTypeId(), NodeType::FunctionApplication);

    // A copy takes the text, the document and every entry.
    variables.text = u"panel";
    const vxVariableContainer copy = variables;
    EXPECT_EQ(copy.text, u"panel");
    EXPECT_EQ(copy.entries.size(), 1u);
}

TEST(Variables, SynchronisedFromTheEngineAndDroppedWhenItDropsThem)
{
    vxDoc doc;
    SCGObject edge, other, ends[2];
    const std::u16string a = AddVariableDistance(doc, 0, 0, 3, 0, &edge, ends);
    const std::u16string b = AddVariableDistance(doc, 0, 5, 0, 2, &other);
    ASSERT_EQ(doc.GetVariables().entries.size(), 2u);
    const vxVariable& va = doc.GetVariables().GetVariable(a);
    EXPECT_NEAR(va.value.GetValue().value, 3.0, 1e-9);
    EXPECT_NEAR(va.minimum.value, 1.5, 1e-9);
    EXPECT_NEAR(va.maximum.value, 6.0, 1e-9);

    // An edit handed to the engine comes back from it; the range stays.
    vxVariable& entry = doc.GetVariables().FindOrInsert(a);
    entry.value = Real(4.0);
    entry.flag = true;
    ASSERT_TRUE(doc.GetVariables().ApplyOne(a));
    EXPECT_NEAR(doc.GetFigureEngine()->MeasureDistanceValue(ends[0], ends[1]).value, 4.0,
                1e-9);
    SymVariableArray engine;
    doc.GetEngineVariables(engine);
    for (std::int32_t i = 0; i < engine.GetCount(); ++i)
        if (engine.GetName(i).GetText() == a) {
            EXPECT_NEAR(engine.GetElement(i).GetValue().value, 4.0, 1e-12);
            EXPECT_EQ(engine.GetFlag(i), 1);
        }
    EXPECT_NEAR(doc.GetVariables().GetVariable(a).maximum.value, 6.0, 1e-9);
    EXPECT_FALSE(doc.GetVariables().ApplyOne(u"absent"));
    EXPECT_EQ(doc.GetVariables().entries.count(u"absent"), 0u);

    // The engine drops b's distance: the next re-solve removes its entry.
    ASSERT_TRUE(doc.GetFigureEngine()->RemoveObject(other, nullptr, true));
    doc.GetFigureEngine()->ResolveConstraints();
    EXPECT_EQ(doc.GetVariables().entries.count(b), 0u);
    EXPECT_EQ(doc.GetVariables().entries.count(a), 1u);

    // The variables of an expression that have entries.
    vxValue value;
    value.SetExpressionSimple(SymExpression(SymAdd(SymScalar::ConstructVariableText(a, SCReal(1.0)), Parse(u"z"))));
    std::map<std::u16string, vxVariable> used;
    doc.GetVariablesOfExpression(used, value);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used.begin()->first, a);
}

TEST(Variables, FunctionDefinitionsInXAndTheirNewParameters)
{
    vxDoc doc;
    FigureEngine& f = *doc.GetFigureEngine();
    // A distance of 1 + f(2) makes f a function of the figure.
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(3.0, 0.0);
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    const SymFunction fn = SymGenericFunction::ConstructNamed(SCName::ConstructText(u"f"),
                                                              SymFunctionBody::ConstructParts(t, t), true);
    SymScalar value = SymAdd(Real(1.0), FunctionApplication::Construct(fn, Real(2.0)));
    value.ReevaluateNumeric();
    ASSERT_TRUE(doc.AddDistance(A, B, value).Get() != nullptr);
    f.ResolveConstraints();
    vxFunctionContainer& functions = doc.GetFunctions();
    functions.SyncFromEngine();
    ASSERT_EQ(functions.entries.count(u"f"), 1u);
    EXPECT_EQ(functions.GetFunction(u"f").GetValueText(), u"X");

    // Written in x, stored and shown in X.
    vxFunctionVariable g(SCName::ConstructText(u"g"), SymScalar());
    ASSERT_TRUE(g.SetDefinition(Parse(u"sin(x)+a"), &doc));
    EXPECT_EQ(g.value.GetTypeId(), NodeType::FunctionApplication);
    const std::u16string shown = g.GetValueText();
    EXPECT_NE(shown.find(u"X"), std::u16string::npos) << std::string(shown.begin(), shown.end());
    EXPECT_EQ(shown.find(u"x"), std::u16string::npos) << std::string(shown.begin(), shown.end());

    // f(X) = X + c: c is new and starts at 0.7. The user sets c to 2; then
    // f(X) = X + c + b keeps c's value and starts b at 0.7.
    std::u16string message;
    ASSERT_TRUE(functions.Define(u"f", u"x+c", message)) << std::string(message.begin(), message.end());
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 1 + 2 + 0.7, 1e-9);
    vxEngineFunctionArray engine;
    doc.GetEngineFunctions(engine);
    ASSERT_EQ(engine.size(), 1u);
    SymScalar body = engine[0].second->GetDefinition()->ApplyToArgument(Real(0.0));
    OrderedSymScalarList symbols;
    body.CollectVariables(symbols);
    ASSERT_EQ(symbols.GetCount(), 1);
    SymScalar c = *symbols.ItemAt(0);
    ASSERT_EQ(c.ToLinearText(), u"c");
    EXPECT_NEAR(c.GetValue().value, 0.7, 1e-12);
    c.SetNumericValue(SCReal(2.0));
    ASSERT_TRUE(functions.Define(u"f", u"x+c+b", message));
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 1 + 2 + 2 + 0.7, 1e-9);
    EXPECT_NE(functions.GetFunction(u"f").GetValueText().find(u"b"), std::u16string::npos);

    // The containers as a file leaves them, handed over together: the
    // function's entry and a variable's value and flag reach the engine.
    const std::u16string d = AddVariableDistance(doc, 5, 5, 5, 7);
    ASSERT_TRUE(functions.FindOrInsert(u"f").SetDefinition(Parse(u"3*x"), &doc));
    doc.GetVariables().FindOrInsert(d).value = Real(4.5);
    doc.GetVariables().FindOrInsert(d).flag = true;
    doc.Modify(false);
    doc.HandVariablesToEngine();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NEAR(f.MeasureDistanceValue(A, B).value, 1 + 6, 1e-9);
    EXPECT_NEAR(doc.GetVariables().GetVariable(d).value.GetValue().value, 4.5, 1e-12);
    EXPECT_TRUE(doc.GetVariables().GetVariable(d).flag);

    // A definition that does not parse is refused with the parser's word;
    // neither container changes.
    const std::u16string before = functions.GetFunction(u"f").GetValueText();
    const auto variablesBefore = doc.GetVariables().entries.size();
    for (const char16_t* bad : {u"x+", u"", u"(x", u"x $ 2"}) {
        message.clear();
        EXPECT_FALSE(functions.Define(u"f", bad, message));
        EXPECT_FALSE(message.empty());
        EXPECT_FALSE(functions.Define(u"h", bad, message));
    }
    EXPECT_EQ(functions.GetFunction(u"f").GetValueText(), before);
    EXPECT_EQ(functions.entries.count(u"h"), 0u);
    EXPECT_EQ(doc.GetVariables().entries.size(), variablesBefore);
}

// Random creation, edits (one at a time and all together), synchronisation
// and deletion of variables against the real engine: after every ApplyAll and
// SyncFromEngine the container holds every engine variable with the engine's
// value and flag, and each entry keeps the range it was first given.
TEST(Variables, RandomEditsKeepContainerAndEngineAgreeing)
{
    const unsigned seed = TestSeed(531030u);
    std::printf("Variables.RandomEditsKeepContainerAndEngineAgreeing seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0), length(0.5, 8.0);
    for (int run = 0; run < 6; ++run) {
        vxDoc doc;
        vxVariableContainer& variables = doc.GetVariables();
        std::map<std::u16string, SCGObject> edges;
        std::map<std::u16string, std::pair<double, double>> ranges;
        auto check = [&](const char* after, int step) {
            SymVariableArray engine;
            doc.GetEngineVariables(engine);
            for (std::int32_t i = 0; i < engine.GetCount(); ++i) {
                const std::u16string name = engine.GetName(i).GetText();
                const auto it = variables.entries.find(name);
                ASSERT_NE(it, variables.entries.end()) << after << " step " << step;
                EXPECT_EQ(it->second.value.GetValue().value, engine.GetElement(i).GetValue().value)
                    << after << " step " << step;
                EXPECT_EQ(it->second.flag, engine.GetFlag(i) != 0) << after << " step " << step;
                if (!ranges.count(name))
                    ranges[name] = {it->second.minimum.value, it->second.maximum.value};
                EXPECT_EQ(it->second.minimum.value, ranges[name].first) << after << " step " << step;
                EXPECT_EQ(it->second.maximum.value, ranges[name].second) << after << " step " << step;
            }
        };
        for (int step = 0; step < 40; ++step) {
            const int op = edges.empty() ? 0 : static_cast<int>(rng() % 5);
            if (op == 0) {
                SCGObject edge;
                const std::u16string name =
                    AddVariableDistance(doc, coordinate(rng), coordinate(rng), coordinate(rng), coordinate(rng), &edge);
                edges[name] = edge;
                const vxVariable& made = variables.GetVariable(name);
                SCReal low, high;
                vxEngineVariableRange(made.value.GetValue(), low, high);
                EXPECT_EQ(made.minimum.value, low.value);
                EXPECT_EQ(made.maximum.value, high.value);
            } else if (op == 1 || op == 2) {
                // Edit some entries, then hand one or all of them over.
                auto it = std::next(edges.begin(), static_cast<long>(rng() % edges.size()));
                vxVariable& entry = variables.FindOrInsert(it->first);
                entry.value = Real(length(rng));
                entry.flag = rng() % 2 == 0;
                const double wanted = entry.value.GetValue().value;
                const bool fixed = entry.flag;
                if (op == 1) {
                    EXPECT_TRUE(variables.ApplyOne(it->first));
                } else {
                    variables.ApplyAll();
                    check("ApplyAll", step);
                }
                if (fixed) {
                    EXPECT_NEAR(variables.GetVariable(it->first).value.GetValue().value, wanted, 1e-9);
                }
            } else if (op == 3) {
                variables.SyncFromEngine();
                check("SyncFromEngine", step);
            } else {
                auto it = std::next(edges.begin(), static_cast<long>(rng() % edges.size()));
                doc.GetFigureEngine()->RemoveObject(it->second, nullptr, true);
                doc.GetFigureEngine()->ResolveConstraints();
                variables.Refresh();
                edges.erase(it);
                check("Refresh", step);
                // Refresh leaves exactly the engine's names.
                SymVariableArray engine;
                doc.GetEngineVariables(engine);
                EXPECT_EQ(variables.entries.size(), static_cast<std::size_t>(engine.GetCount()));
            }
        }
    }
}

} // namespace
