// A function or variable that only a graph uses: the document's tables
// hold it, a saved file and a copy carry its definition, range and lock, and
// a new definition moves the graph.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include <wx/dataobj.h>

#include "DeclaredFunction.h"
#include "FigureTestSupport.h"
#include "TestSeed.h"
#include "engine/symobjects/SymGFunction.h"
#include "items/vxFunction.h"

namespace {

SymScalar Var(const char16_t* name, double value = 0.0) { return SymScalar::ConstructVariableText(name, SCReal(value)); }

// y = c x^2 + f(x) and nothing else: no constraint mentions c or f.
vxItemShared AddGraph(vxDoc& doc)
{
    // The record's kind is left at its default, and GraphOf relies on the result being a
    // vxCartesianFunction. At this point f is only applied, not defined; Figure defines it later,
    // once the graph is in the document.
    vxDoc::FunctionRecord record;
    const SymScalar x = Var(u"x");
    record.first = record.third = x;
    record.second =
        SymAdd(SymMultiply(Var(u"c", 2.0), SymPower(x, SymScalar::ConstructInt(2))), ApplyDeclaredFunction(u"f", x));
    return doc.AddFunction(record).lock();
}

// Call this after each change and before reading a table or a curve point. Constraints are
// resolved first, and both tables are refreshed after that.
void Settle(vxDoc& doc)
{
    doc.GetFigureEngine()->ResolveConstraints();
    doc.GetVariables().Refresh();
    doc.GetFunctions().Refresh();
}

// Gives null unless the document holds exactly one Cartesian graph whose engine object is a
// SymGFunction. A load or paste that lost the graph or made it twice therefore fails the caller's
// assertion instead of testing an arbitrary one.
const SymGFunction* GraphOf(vxDoc& doc)
{
    const auto graphs = ItemsOf<vxCartesianFunction>(doc);
    if (graphs.size() != 1)
        return nullptr;
    return dynamic_cast<const SymGFunction*>(graphs[0]->GetEngineObject().Get());
}

// The graph's points against y(u) at random u.
void ExpectGraphFollows(vxDoc& doc, const std::function<double(double)>& y, const char* what)
{
    // A fatal assertion in a helper leaves the helper alone; the calling test goes on with its
    // next statement.
    const SymGFunction* graph = GraphOf(doc);
    ASSERT_NE(graph, nullptr) << what;
    // The seed is printed and repeated in the failure messages, so a failure can be tied to the
    // points that were drawn.
    const unsigned seed = TestSeed(70);
    std::printf("%s: seed %u\n", what, seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> at(-3.0, 3.0);
    for (int i = 0; i < 20; ++i) {
        const double u = at(random);
        const s_point p = graph->PointAt(SCReal(u));
        // A Cartesian graph has x itself as its parameter, so the point at u must have x = u.
        EXPECT_NEAR(p.x.value, u, 1e-9) << what << " seed " << seed;
        // The tolerance grows with the size of the expected value: for y = 46, as Expected gives
        // at u = 3, it is 4.6e-8, while below 1 it stays at 1e-9.
        EXPECT_NEAR(p.y.value, y(u), 1e-9 * std::max(1.0, std::fabs(y(u)))) << what << " u " << u << " seed " << seed;
        // The form a drag solves in follows the definitions too.
        const SCReal w = graph->GetWorkingExpression().EvaluateAt(graph->GetVariable(), SCReal(u));
        EXPECT_NEAR(w.value, y(u), 1e-9 * std::max(1.0, std::fabs(y(u)))) << what << " working form, u " << u;
    }
}

// The table's definition of f against g at random X.
void ExpectDefinition(vxDoc& doc, const std::function<double(double)>& g, const char* what)
{
    // The body is compared by value, not by text, so a differently ordered but equal expression
    // passes. The definition is typed in x but read back in X: with Cubic, X = -2.5 must give
    // -15.625 + 1 = -14.625.
    vxFunctionVariable f;
    ASSERT_TRUE(doc.GetFunctions().LookupFunction(u"f", f)) << what;
    SymScalar body;
    ASSERT_TRUE(f.GetBodyAtX(body)) << what;
    const SymScalar X = Var(u"X");
    for (double u : {-2.5, -0.75, 0.3, 1.9}) {
        // By name: the body's X is the figure's node, not this one.
        SymScalar at = body.SubstituteVariable(X, SymScalar::ConstructReal(SCReal(u)), false);
        // The number is recomputed after the substitution, before GetValue reads it.
        at.ReevaluateNumeric();
        EXPECT_NEAR(at.GetValue().value, g(u), 1e-9) << what << " X " << u;
    }
}

// The value 2 comes from the graph's expression, the range and the lock from Figure's edit of the
// table entry. Checking them together shows whether both sources survived.
void ExpectVariableC(vxDoc& doc, const char* what)
{
    vxVariable c;
    ASSERT_TRUE(doc.GetVariables().LookupVariable(u"c", c)) << what;
    EXPECT_NEAR(c.value.GetValue().value, 2.0, 1e-12) << what;
    EXPECT_DOUBLE_EQ(c.minimum.value, -3.0) << what;
    EXPECT_DOUBLE_EQ(c.maximum.value, 7.0) << what;
    EXPECT_TRUE(c.flag) << what;
}

// The graph with f(x) = x^3 + 1 and c locked in -3 .. 7.
struct Figure {
    vxDoc doc;
    vxItemShared graph;

    // The graph comes first, so that f and c are in use before they are defined or edited.
    // Non-fatal expectations are used because googletest's fatal ones cannot return from a
    // constructor.
    Figure()
    {
        graph = AddGraph(doc);
        EXPECT_TRUE(graph);
        Settle(doc);
        std::u16string message;
        EXPECT_TRUE(doc.GetFunctions().Define(u"f", u"x^3+1", message)) << Narrow(message);
        Settle(doc);
        // The entry is edited in place through the reference, then ApplyOne is called for it. The
        // value is left alone, so it must still be 2 afterwards.
        vxVariable& c = doc.GetVariables().FindOrInsert(u"c");
        c.minimum = SCReal(-3.0);
        c.maximum = SCReal(7.0);
        c.flag = true;
        EXPECT_TRUE(doc.GetVariables().ApplyOne(u"c"));
        Settle(doc);
    }
};

double Cubic(double u) { return u * u * u + 1.0; }
// The 2 is the value of c: at u = 2 this is 8 + 9 = 17.
double Expected(double u) { return 2.0 * u * u + Cubic(u); }

} // namespace

TEST(CurveOnlyNames, TheTablesHoldWhatOnlyAGraphUses)
{
    Figure f;
    ExpectVariableC(f.doc, "figure");
    ExpectDefinition(f.doc, Cubic, "figure");
    ExpectGraphFollows(f.doc, Expected, "figure");
}

// Polar graphs and parametric curves too: a parameter only the curve uses
// and a function only it applies get their entries, and keep them through
// save and load.
TEST(CurveOnlyNames, EveryCurveKindsOwnNamesHaveEntries)
{
    // The same t serves as the parameter of both cases. The polar one is r = k + g(cos t), the
    // parametric one (k cos t, g(sin t)).
    const SymScalar t = Var(u"t");
    struct Case {
        const char* what;
        int kind;
        SymScalar first, second, third;
    } cases[] = {
        {"polar", 1, t, SymAdd(Var(u"k", 2.0), ApplyDeclaredFunction(u"g", SymCos(t, false))), SymScalar()},
        {"parametric", 2, SymMultiply(Var(u"k", 2.0), SymCos(t, false)), ApplyDeclaredFunction(u"g", SymSin(t, false)), t},
    };
    for (const Case& c : cases) {
        vxDoc doc;
        vxDoc::FunctionRecord record;
        record.kind = c.kind;
        // The polar case passes an empty third scalar; the parametric case puts its parameter
        // there.
        record.first = c.first, record.second = c.second, record.third = c.third;
        record.start = SCReal(0.0), record.end = SCReal(6.0);
        ASSERT_FALSE(doc.AddFunction(record).expired()) << c.what;
        Settle(doc);
        std::string bytes;
        ASSERT_TRUE(vxDocIO::WriteFileText(doc, bytes)) << c.what;
        vxDoc loaded;
        ASSERT_TRUE(vxDocIO::ReadText(loaded, Utf16(bytes))) << c.what;
        Settle(loaded);
        for (vxDoc* d : {&doc, &loaded}) {
            vxVariable k;
            ASSERT_TRUE(d->GetVariables().LookupVariable(u"k", k)) << c.what;
            EXPECT_NEAR(k.value.GetValue().value, 2.0, 1e-12) << c.what;
            // No definition is ever given to g, so just the presence of its entry is checked, not
            // a body.
            EXPECT_EQ(d->GetFunctions().entries.count(u"g"), 1u) << c.what;
            EXPECT_EQ(d->GetVariables().entries.count(u"t"), 0u) << c.what << ": the parameter is no variable";
        }
    }
}

TEST(CurveOnlyNames, SaveAndLoadKeepTheGraphsFunctionAndVariable)
{
    Figure f;
    std::string bytes;
    ASSERT_TRUE(vxDocIO::WriteFileText(f.doc, bytes));
    const std::u16string text = Utf16(bytes);
    EXPECT_NE(text.find(u"<function_variable "), std::u16string::npos);
    // Nothing is defined or edited in the loaded document, so its f, range and lock can come from
    // the text alone.
    vxDoc loaded;
    ASSERT_TRUE(vxDocIO::ReadText(loaded, text));
    Settle(loaded);
    ExpectVariableC(loaded, "loaded");
    ExpectDefinition(loaded, Cubic, "loaded");
    ExpectGraphFollows(loaded, Expected, "loaded");
}

TEST(CurveOnlyNames, ACopyOfTheGraphCarriesItsFunctionAndVariable)
{
    Figure f;
    // Just the graph is selected; f and c have to come along because its expression uses them.
    f.doc.SetItemsSelected({f.graph}, true, true);
    f.doc.SelectionChanged();
    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(f.doc, data));
    vxDoc empty;
    vxDoc other;
    // The second target holds a point but no graph, so GraphOf still finds exactly one after the
    // paste. Both targets are filled from the same clipboard data.
    Point(other, 0, 20);
    for (vxDoc* into : {&empty, &other}) {
        const char* what = into == &empty ? "pasted into an empty document" : "pasted beside a point";
        wxString message;
        ASSERT_TRUE(vxDocIO::PasteFromClipboard(*into, data, message, true)) << message.utf8_string();
        Settle(*into);
        ExpectVariableC(*into, what);
        ExpectDefinition(*into, Cubic, what);
        ExpectGraphFollows(*into, Expected, what);
    }
}

TEST(CurveOnlyNames, ANewDefinitionMovesTheGraph)
{
    Figure f;
    std::u16string message;
    ASSERT_TRUE(f.doc.GetFunctions().Define(u"f", u"2*sin(x)-x", message)) << Narrow(message);
    Settle(f.doc);
    auto g = [](double u) { return 2.0 * std::sin(u) - u; };
    ExpectDefinition(f.doc, g, "redefined");
    // Only f is redefined, so the term 2 u^2 from c stays and the sum becomes 2 u^2 + 2 sin u - u.
    ExpectGraphFollows(f.doc, [&](double u) { return 2.0 * u * u + g(u); }, "redefined");
}

// A graph whose expression is not in the order the reader builds, typed
// or given by an equation, gives back the same figure text after undo and
// redo.
TEST(CurveOnlyNames, AGraphsTextSurvivesUndoAndRedo)
{
    // Five texts in two ways give ten runs, each with a new document and its own trace label.
    for (bool byEquation : {false, true})
        for (const char16_t* typed : {u"3*x", u"x*3", u"2+x", u"3*x+2*c", u"x^2*5+x*c+1"}) {
            SCOPED_TRACE(Narrow(typed) + (byEquation ? " by an equation" : " typed"));
            vxDoc doc;
            vxItemShared graph;
            // The steps share graph by reference: the second one fills it and the third one uses
            // it, so their order matters.
            std::vector<std::pair<std::string, std::function<void()>>> steps = {
                {"point", [&] { Point(doc, 1, 1); }},
                {"graph", [&] {
                     vxDoc::FunctionRecord record;
                     record.first = record.third = Var(u"x");
                     // For the equation runs the graph starts as y = x and gets the typed text
                     // from the next step; otherwise the parsed text is the graph's expression
                     // from the start.
                     record.second = byEquation ? Var(u"x") : vxValue::ConstructFromText(typed, 0).GetExpression(0).AsSymScalar();
                     graph = doc.AddFunction(record).lock();
                     ASSERT_TRUE(graph);
                 }},
                {"equation", [&] {
                     // In the typed runs this step leaves the document unchanged.
                     if (!byEquation)
                         return;
                     vxValue value = vxValue::ConstructFromText(typed, 0);
                     ASSERT_FALSE(doc.AddFunctionEquationConstraint(graph, value, 0).expired());
                 }},
                {"second point", [&] { Point(doc, 2, 1); }},
            };
            ExpectStepsUndoAndRedoToTheirSnapshots(doc, steps);
        }
}
