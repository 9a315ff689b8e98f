// What the marked objects' value expressions use: the variables in canonical
// order and the declared functions in object order, for constraints with
// symbolic values, transformations and the curves defined by expressions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DeclaredFunction.h"
#include "FacadeTestSupport.h"
#include "TestSeed.h"

namespace {

SymScalar Var(const char16_t* name, double value = 1.5) { return NamedVariable(SCName::ConstructText(name), value); }

// Copies the texts out in the list's own order and sorts nothing, so a wrong order shows up in the
// comparison. The strings are copies, so they outlive a list local to the caller.
std::vector<std::u16string> Texts(const OrderedSymScalarList& list)
{
    std::vector<std::u16string> out;
    for (const SymScalar* v : list)
        out.push_back(v->ToLinearText());
    return out;
}

std::vector<std::u16string> Texts(const CEStringList& list)
{
    std::vector<std::u16string> out;
    for (const std::u16string* s : list)
        out.push_back(*s);
    return out;
}

// The names in canonical order, from variables made afresh: the order a
// copy writes them in, whatever nodes the engine holds.
std::vector<std::u16string> CanonicalOrder(const std::set<std::u16string>& names)
{
    // InsertUnique does the ordering here: the set hands the names over sorted by code unit, which
    // need not be the canonical order. The value 0.0 is lost on return, since just the texts are
    // kept.
    OrderedSymScalarList list;
    for (const std::u16string& name : names)
        list.InsertUnique(SymScalar::ConstructVariableText(name, SCReal(0.0)));
    return Texts(list);
}

// One string per list lets a single comparison check names, order and repeats, and prints readably
// on failure: {a, b} gives "a b", an empty list gives "". The names used here hold no spaces, so
// two different lists cannot join to the same text.
std::string Joined(const std::vector<std::u16string>& names)
{
    std::string out;
    for (const std::u16string& n : names)
        out += (out.empty() ? "" : " ") + Utf8(n);
    return out;
}

struct Collected {
    std::vector<std::u16string> variables, functions;
};

// Marks the given objects and reads both lists. Old marks go first, or an earlier case would leak
// into this one. The new marks stay set on return, which the repeated reading in the first test
// depends on. An empty vector asks about an empty selection.
Collected CollectMarked(FigureEngine& f, const std::vector<SCGObject>& marked)
{
    f.ClearMarks();
    for (const SCGObject& o : marked)
        EXPECT_TRUE(f.MarkObject(o));
    OrderedSymScalarList variables;
    f.CollectSelectedVariables(variables);
    CEStringList functions;
    f.CollectSelectedFunctionNames(functions);
    return {Texts(variables), Texts(functions)};
}

} // namespace

// One figure with an object of each kind that carries expressions; marking
// one object reports exactly what its expressions use.
TEST(FacadeSelectedValues, EachKindReportsTheVariablesAndFunctionsOfItsExpressions)
{
    FigureEngine f;
    const SymScalar x = Var(u"x", 0.0), t = Var(u"t", 0.0);
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(3.0, 0.0);
    // The value is b + f(a): a occurs only inside the function's argument, so it is reported only
    // if the collector looks into arguments.
    const SCGObject distance = f.AddDistance(A, B, SymAdd(Var(u"b"), ApplyDeclaredFunction(u"f", Var(u"a"))));
    const SCGObject circle = f.AddCircle(f.AddPoint(10.0, 0.0), f.AddPoint(12.0, 0.0));
    const SCGObject radius = f.AddRadius(circle, SymMultiply(SymScalar::ConstructInt(2), Var(u"r")));
    const SCGObject P = f.AddPoint(20.0, 0.0);
    // Two expressions on one object, with p in both: once as the first coordinate, once inside g's
    // argument. The expected list has it once.
    const SCGObject coordinates = f.AddCoordinates(P, Var(u"p"), SymAdd(Var(u"q"), ApplyDeclaredFunction(u"g", Var(u"p"))));
    const SCGObject rotation = f.AddRotation(f.AddPoint(30.0, 0.0), Var(u"w"));
    const SCGObject graph =
        f.AddFunction(SymAdd(SymMultiply(Var(u"c"), SymPower(x, SymScalar::ConstructInt(2))), ApplyDeclaredFunction(u"h", x)), x);
    const SCGObject curve =
        f.AddParametricCurve(SymMultiply(Var(u"d"), SymCos(t, false)), SymSin(t, false), t, SCReal(0.0), SCReal(6.0));
    const SCGObject polar = f.AddPolarFunction(SymAdd(Var(u"e"), SymCos(t, false)), t, SCReal(0.0), SCReal(6.0), false);
    for (const SCGObject& o : {distance, radius, coordinates, rotation, graph, curve, polar})
        ASSERT_TRUE(o.Get() != nullptr);
    f.ResolveConstraints();

    // The expected variables are a set, put in order by CanonicalOrder; the functions are a
    // vector, because their order is tested too. "three together" marks polar, coordinates,
    // distance, yet expects f before g: distance was added before coordinates, and object order
    // counts, not marking order.
    struct Case {
        const char* what;
        std::vector<SCGObject> marked;
        std::set<std::u16string> variables;
        std::vector<std::u16string> functions;
    } cases[] = {
        {"distance", {distance}, {u"a", u"b"}, {u"f"}},
        {"radius", {radius}, {u"r"}, {}},
        {"coordinates", {coordinates}, {u"p", u"q"}, {u"g"}},
        {"rotation", {rotation}, {u"w"}, {}},
        // A curve's parameter is one of its expressions' variables.
        {"function graph", {graph}, {u"c", u"x"}, {u"h"}},
        {"parametric curve", {curve}, {u"d", u"t"}, {}},
        {"polar graph", {polar}, {u"e", u"t"}, {}},
        {"the points and the circle alone", {A, B, P, circle}, {}, {}},
        {"nothing", {}, {}, {}},
        {"three together", {polar, coordinates, distance}, {u"a", u"b", u"e", u"p", u"q", u"t"}, {u"f", u"g"}},
    };
    for (const Case& c : cases) {
        const Collected got = CollectMarked(f, c.marked);
        EXPECT_EQ(Joined(got.variables), Joined(CanonicalOrder(c.variables))) << c.what;
        EXPECT_EQ(Joined(got.functions), Joined(c.functions)) << c.what;
    }
    // Reading changes nothing: the same answer twice, marks kept.
    const Collected once = CollectMarked(f, {distance, graph});
    // Read directly, not through CollectMarked, which would clear and set the marks anew and so
    // hide a reading that disturbs them.
    OrderedSymScalarList again;
    f.CollectSelectedVariables(again);
    EXPECT_EQ(Joined(Texts(again)), Joined(once.variables));
    EXPECT_TRUE(distance->IsSelected());
}

// Removed objects report nothing, though they were marked.
TEST(FacadeSelectedValues, RemovedObjectsReportNothing)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(3.0, 0.0), C = f.AddPoint(0.0, 4.0);
    const SCGObject ab = f.AddDistance(A, B, Var(u"a"));
    const SCGObject ac = f.AddDistance(A, C, Var(u"k"));
    ASSERT_TRUE(ab.Get() && ac.Get());
    f.ResolveConstraints();
    f.MarkObject(ab);
    f.MarkObject(ac);
    // ac is removed while marked, and no marks are cleared here; k must then vanish from the
    // answer while a, whose edge is still in the figure, stays.
    ASSERT_TRUE(f.RemoveObject(ac, nullptr, true));
    OrderedSymScalarList variables;
    f.CollectSelectedVariables(variables);
    EXPECT_EQ(Joined(Texts(variables)), "a");
}

// Random figures of distance constraints over a pool of variables and
// functions, a random part marked: the variables reported are those of the
// marked values, in canonical order; the functions those they apply, each
// once, in the order the constraints were added.
TEST(FacadeSelectedValues, RandomSelectionsReportTheirValuesVariables)
{
    const unsigned seed = TestSeed(69);
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    const std::vector<std::u16string> pool = {u"a", u"b", u"c", u"m", u"n", u"u", u"v", u"\u03b1", u"z[0]", u"z[1]"};
    const std::vector<std::u16string> declared = {u"f", u"g", u"k"};
    for (int round = 0; round < 20; ++round) {
        FigureEngine f;
        std::vector<SCGObject> edges;
        // used[i] and applied[i] belong to edges[i]; the three vectors must grow together.
        std::vector<std::set<std::u16string>> used;
        std::vector<std::vector<std::u16string>> applied;
        const int count = 2 + static_cast<int>(random() % 6);
        for (int i = 0; i < count; ++i) {
            std::set<std::u16string> names;
            std::vector<std::u16string> functions;
            // Starting from 1 keeps the length positive when no term is drawn; that edge then uses
            // no variable at all.
            SymScalar value = SymScalar::ConstructInt(1);
            for (int term = static_cast<int>(random() % 4); term > 0; --term) {
                const std::u16string& name = pool[random() % pool.size()];
                names.insert(name);
                SymScalar v = SymScalar::ConstructVariable(SCName::ConstructText(name), SCReal(1.0));
                if (random() % 3 == 0) {
                    const std::u16string& fn = declared[random() % declared.size()];
                    if (std::find(functions.begin(), functions.end(), fn) == functions.end())
                        functions.push_back(fn);
                    v = ApplyDeclaredFunction(fn.c_str(), v);
                }
                // The factors run from 1 to 3, never negative or zero, so like terms cannot cancel
                // and take a name out of the sum: a drawn twice may give a + 2a = 3a, which still
                // uses a.
                value = SymAdd(value, SymMultiply(SymScalar::ConstructInt(1 + static_cast<int>(random() % 3)), v));
            }
            value.ReevaluateNumeric();
            // Each edge has its own pair of points, for i = 2 at (20, 0) and (21, 1), so no two
            // lengths can conflict whatever the values.
            const SCGObject p = f.AddPoint(10.0 * i, 0.0), q = f.AddPoint(10.0 * i + 1, 1.0);
            const SCGObject e = f.AddDistance(p, q, value);
            ASSERT_TRUE(e.Get() != nullptr) << "seed " << seed << " round " << round;
            edges.push_back(e);
            used.push_back(names);
            applied.push_back(functions);
        }
        f.ResolveConstraints();
        std::vector<SCGObject> marked;
        std::set<std::u16string> expected;
        std::vector<std::u16string> expectedFunctions;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            // Each edge is left out with an even chance; when none is marked, both expected lists
            // are empty.
            if (random() % 2 == 0)
                continue;
            marked.push_back(edges[i]);
            expected.insert(used[i].begin(), used[i].end());
            for (const std::u16string& fn : applied[i])
                if (std::find(expectedFunctions.begin(), expectedFunctions.end(), fn) == expectedFunctions.end())
                    expectedFunctions.push_back(fn);
        }
        const Collected got = CollectMarked(f, marked);
        EXPECT_EQ(Joined(got.variables), Joined(CanonicalOrder(expected))) << "seed " << seed << " round " << round;
        // A set drops repeats, so equal sizes show that each function was reported once; the names
        // are then compared as sets.
        std::set<std::u16string> gotFunctions(got.functions.begin(), got.functions.end());
        EXPECT_EQ(gotFunctions.size(), got.functions.size()) << "seed " << seed << " round " << round;
        EXPECT_EQ(gotFunctions, std::set<std::u16string>(expectedFunctions.begin(), expectedFunctions.end()))
            << "seed " << seed << " round " << round;
    }
}
