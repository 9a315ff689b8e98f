// Expression items on the real document and engine: what evaluation
// substitutes (measurements, other expressions, variables when numeric),
// self-references and cycles, following names through other expressions,
// and the property checks of the update order and the values against a
// direct evaluation of each formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DocOpsTestSupport.h"
#include "items/ValueItemTestSupport.h"
#include "items/vxEquation.h"
#include "items/vxLineSegment.h"
#include "toolkit/WxText.h"

namespace {

using standin::Add;

std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A measurement of the distance a-b under the name, symbolic or real.
std::shared_ptr<vxDistanceMeasure> Distance(vxDoc& doc, const vxItemShared& a, const vxItemShared& b,
                                            const std::u16string& name, int mode)
{
    return Add<vxDistanceMeasure>(doc, "Add Distance", doc.GetResultManager(), doc.GetBackgroundEvaluateHandler(),
                                  LoggedExpression::Named(name), a, b, mode);
}

std::shared_ptr<vxExpression> Expression(vxDoc& doc, const std::u16string& text, const std::u16string& name,
                                         const vxValue* initial = nullptr)
{
    const vxResultSettings settings = LoggedExpression::Named(name);
    return std::dynamic_pointer_cast<vxExpression>(
        doc.AddExpression(s_point(0, 0), MUIStringHandleFromText(text), 0, initial, &settings, nullptr).lock());
}

vxResult ResultOf(const vxItem& item)
{
    vxResult r;
    item.GetResult(r);
    return r;
}

std::u16string TextOf(const vxValue& v) { return v.GetExpression(0).ToText(15); }

void AddVariable(vxDoc& doc, const std::u16string& name, double value)
{
    vxVariable& entry = doc.GetVariables().FindOrInsert(name);
    entry.name = SCName::ConstructText(name);
    entry.value = SymScalar::ConstructReal(SCReal(value));
}

// Points at (0, 0), (3, 4), (6, 8): distances 5 (d, symbolic) and 10 (r, real).
struct Measured {
    vxDoc doc;
    std::shared_ptr<vxDistanceMeasure> d, r;
    Measured()
    {
        const vxItemShared a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 3, 4), c = ops::AddPoint(doc, 6, 8);
        d = Distance(doc, a, b, u"d", 0);
        r = Distance(doc, a, c, u"r", 1);
        AddVariable(doc, u"v", 7);
        for (const auto& m : {d, r})
            doc.UpdateSymbolicResultOfItem(m, false);
    }
    void Update() { doc.UpdateExpressionsInDependencyOrder(false); }
};

TEST(ExpressionEvaluation, NamesAreReplacedByResultsAndVariablesOnlyInNumericEvaluation)
{
    struct Case {
        const char* what;
        const char16_t* text;
        bool numeric;
        double value;  // NAN: a free name is left
        std::set<std::u16string> referenced;
    };
    const Case cases[] = {
        {"a symbolic measurement", u"2*d+1", false, 11, {u"d"}},
        {"a variable stays a name in symbolic evaluation", u"d+v", false, NAN, {u"d", u"v"}},
        {"one real result makes it numeric, with variables", u"d+r+v", true, 22, {u"d", u"r", u"v"}},
        {"an unknown name stays free", u"q+1", false, NAN, {u"q"}},
        {"a number alone", u"3", false, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Measured f;
        const auto e = Expression(f.doc, c.text, u"E");
        f.Update();
        EXPECT_TRUE(e->IsEvaluated());
        EXPECT_EQ(e->IsNumeric(), c.numeric);
        // Also the engine's names inside the substituted values.
        for (const std::u16string& name : c.referenced)
            EXPECT_EQ(e->GetReferencedNames().count(name), 1u);
        const vxResult r = ResultOf(*e);
        EXPECT_EQ(r.settings.spareFlag, !c.numeric);  // the symbolic flag
        if (std::isnan(c.value)) {
            EXPECT_NE(TextOf(r.first).find(c.referenced.rbegin()->c_str()), std::u16string::npos) << "kept free";
        } else {
            EXPECT_NEAR(ExactNumber(r.first), c.value, 1e-9);
        }
        if (c.numeric) {
            EXPECT_EQ(r.status, vxResultComplete);
            // Numeric expressions go again at every figure motion.
            EXPECT_TRUE(e->NeedsEvaluation());
        }
    }
}

TEST(ExpressionEvaluation, SelfReferencesAndCyclesKeepResultsAndShowTheCycle)
{
    Measured f;
    const vxValue before = RealValue(4);
    const auto self = Expression(f.doc, u"S+1", u"S", &before);
    const auto a = Expression(f.doc, u"B+1", u"A");
    const auto b = Expression(f.doc, u"A*2", u"B");
    const auto c = Expression(f.doc, u"A+d", u"C");
    const auto free = Expression(f.doc, u"d+1", u"F");
    f.Update();
    // The own name stops the evaluation: the result stays, unevaluated.
    EXPECT_FALSE(self->IsEvaluated());
    EXPECT_NEAR(ExactNumber(ResultOf(*self).first), 4, 1e-12);
    // On a cycle, or using one: flagged and shown as such.
    for (const auto& e : {self, a, b, c}) {
        EXPECT_TRUE(e->IsCircular()) << standin::NameOf(e);
        EXPECT_EQ(ResultOf(*e).text, u"Circular Reference");
    }
    EXPECT_FALSE(free->IsCircular());
    EXPECT_TRUE(ResultOf(*free).text.empty());
    EXPECT_NEAR(ExactNumber(ResultOf(*free).first), 6, 1e-9);
    // Mended: the cycle is gone at the next update, and with it the mark.
    a->SetExpression(SymExpression(SymScalar::ConstructInt(2)));
    f.Update();
    for (const auto& e : {a, b, c})
        EXPECT_FALSE(e->IsCircular()) << standin::NameOf(e);
    EXPECT_NEAR(ExactNumber(ResultOf(*b).first), 4, 1e-9);
}

TEST(ExpressionEvaluation, ResultsThatReintroduceEachOthersNamesEnd)
{
    // B and C were stored with values naming each other: substituting them
    // into A could go on for ever; each name is substituted once.
    Measured f;
    const vxValue namesC = vxValue::ConstructFromText(u"C+1", 0), namesB = vxValue::ConstructFromText(u"B*2", 0);
    const auto b = Expression(f.doc, u"1", u"B", &namesC);
    const auto c = Expression(f.doc, u"1", u"C", &namesB);
    const auto a = Expression(f.doc, u"B+d", u"A");
    ASSERT_TRUE(a->Evaluate(&f.doc, f.doc.GetFigureEngine()));
    EXPECT_TRUE(a->IsEvaluated());
    for (const char16_t* name : {u"B", u"C", u"d"})
        EXPECT_EQ(a->GetReferencedNames().count(name), 1u);
    EXPECT_FALSE(a->IsCircular());
}

TEST(ExpressionEvaluation, DependsOnFollowsUsedExpressionsOnlyWithADocument)
{
    Measured f;
    const auto a = Expression(f.doc, u"B+1", u"A");
    const auto b = Expression(f.doc, u"C+1", u"B");
    const auto c = Expression(f.doc, u"d", u"C");
    // Not evaluated yet: depends on nothing.
    EXPECT_FALSE(a->DependsOn(nullptr, u"B"));
    f.Update();
    struct Case {
        const char16_t* name;
        bool direct, transitive;
    } cases[] = {{u"B", true, true}, {u"C", false, true}, {u"d", false, true}, {u"A", false, false},
                 {u"zz", false, false}};
    for (const Case& k : cases) {
        EXPECT_EQ(a->DependsOn(nullptr, k.name), k.direct) << std::string(k.name, k.name + 1);
        EXPECT_EQ(a->DependsOn(&f.doc, k.name), k.transitive) << std::string(k.name, k.name + 1);
    }
    // Through a cycle of evaluated expressions the search ends.
    c->SetExpression(SymExpression(SymScalar::ConstructVariableText(u"B", SCReal(0.0))));
    c->Evaluate(&f.doc, f.doc.GetFigureEngine());
    EXPECT_FALSE(a->DependsOn(&f.doc, u"zz"));
    EXPECT_TRUE(a->DependsOn(&f.doc, u"B"));
}

TEST(ExpressionEvaluation, TypedTextIsShownAsParsedAndAFailedParseIsKept)
{
    vxDoc doc;
    const auto ok = Expression(doc, u"2*(x+1)", u"E");
    EXPECT_FALSE(ok->GetText().empty());
    EXPECT_TRUE(ok->GetExpression().HasExpression());
    const auto bad = Expression(doc, u"2*(+", u"F");
    EXPECT_EQ(bad->GetText(), u"2*(+");  // what the user typed stays shown
    EXPECT_FALSE(bad->GetExpression().HasExpression());
    doc.UpdateExpressionsInDependencyOrder(false);
    EXPECT_FALSE(ResultOf(*bad).first.HasExpression());
    // Real mode shows the typed value itself, complete.
    const auto real = std::dynamic_pointer_cast<vxExpression>(
        doc.AddExpression(s_point(0, 0), MUIStringHandleFromText(u"5/2"), 1, nullptr, nullptr, nullptr).lock());
    const vxResult r = ResultOf(*real);
    EXPECT_EQ(r.status, vxResultComplete);
    EXPECT_NEAR(ExactNumber(r.first), 2.5, 1e-12);
    EXPECT_NEAR(real->GetRealValue().value, 2.5, 1e-12);
}

// The first result of an empty document is named like any later one: the
// engine that hands out names is made when the first name is asked for.
TEST(ExpressionEvaluation, TheFirstResultOfAnEmptyDocumentGetsAName)
{
    vxDoc doc;
    ASSERT_FALSE(doc.HasFigureEngine());
    const auto first = Expression(doc, u"1/3+5", u"");
    const auto second = Expression(doc, u"2*x", u"");
    EXPECT_FALSE(first->GetOutputName().GetText().empty());
    EXPECT_FALSE(second->GetOutputName().GetText().empty());
    EXPECT_NE(first->GetOutputName().GetText(), second->GetOutputName().GetText());
}

// ---- the property checks ----

// A random set of expressions E0..En-1 over the measurements m0..m2
// (symbolic), r (real) and the variables v0, v1 (names the engine's own
// variables, such as d[1] for "d1", do not take); each formula is a sum of
// terms coefficient * operand, evaluated here with doubles as the reference.
struct Formula {
    std::vector<std::pair<int, std::string>> terms;  // coefficient, operand name
    std::string Text() const
    {
        std::string text;
        for (const auto& [k, name] : terms)
            text += (text.empty() ? "" : "+") + std::to_string(k) + "*" + name;
        return text.empty() ? "1" : text;
    }
};

struct RandomSet {
    std::map<std::string, double> known;  // measurements and variables
    std::vector<Formula> formulas;
};

RandomSet MakeSet(std::mt19937& rng, int n, bool cyclic)
{
    RandomSet set;
    auto pick = [&](int k) { return static_cast<int>(rng() % static_cast<unsigned>(k)); };
    for (int i = 0; i < n; ++i) {
        Formula f;
        const int terms = pick(4);
        bool real = false;
        for (int t = 0; t < terms; ++t) {
            const int k = 1 + pick(5);
            const int kind = pick(4);
            if (kind == 0 && i > 0) {
                // Uses: an earlier expression, or any one in a cyclic set.
                f.terms.push_back({k, "E" + std::to_string(cyclic ? pick(n) : i - 1 - pick(std::min(i, 10)))});
            } else if (kind == 1) {
                f.terms.push_back({k, "r"});
                real = true;
            } else if (kind == 2 && real) {
                f.terms.push_back({k, "v" + std::to_string(pick(2))});
            } else {
                f.terms.push_back({k, "m" + std::to_string(pick(3))});
            }
        }
        set.formulas.push_back(f);
    }
    return set;
}

// Names on or downstream of a cycle of the set.
std::set<std::string> CircularNames(const RandomSet& set)
{
    const int n = static_cast<int>(set.formulas.size());
    std::set<std::string> circular;
    std::function<bool(int, std::set<int>&)> reachesCycle = [&](int i, std::set<int>& path) {
        if (path.count(i) != 0)
            return true;
        path.insert(i);
        for (const auto& [k, name] : set.formulas[static_cast<std::size_t>(i)].terms)
            if (name[0] == 'E' && reachesCycle(std::stoi(name.substr(1)), path))
                return true;
        path.erase(i);
        return false;
    };
    for (int i = 0; i < n; ++i) {
        std::set<int> path;
        if (reachesCycle(i, path))
            circular.insert("E" + std::to_string(i));
    }
    return circular;
}

double Reference(const RandomSet& set, const std::map<std::string, double>& values, int i)
{
    const Formula& f = set.formulas[static_cast<std::size_t>(i)];
    if (f.terms.empty())
        return 1;
    double sum = 0;
    for (const auto& [k, name] : f.terms)
        sum += k * (name[0] == 'E' ? Reference(set, values, std::stoi(name.substr(1))) : values.at(name));
    return sum;
}

void CheckRandomSets(bool cyclic, unsigned defaultSeed, int trials)
{
    const unsigned seed = TestSeed(defaultSeed);
    std::printf("%s expression sets seed %u\n", cyclic ? "cyclic" : "acyclic", seed);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        vxDoc doc;
        std::map<std::string, double> values;
        const vxItemShared o = ops::AddPoint(doc, 0, 0);
        for (int i = 0; i < 3; ++i) {
            // Distinct points: two at one place share their engine names.
            const double x = 1 + 3 * i + static_cast<double>(rng() % 3), y = static_cast<double>(rng() % 5);
            const auto m = Distance(doc, o, ops::AddPoint(doc, x, y), U("m" + std::to_string(i)), 0);
            doc.UpdateSymbolicResultOfItem(m, false);
            values["m" + std::to_string(i)] = std::hypot(x, y);
        }
        const auto r = Distance(doc, o, ops::AddPoint(doc, 2, 3), u"r", 1);
        values["r"] = std::hypot(2.0, 3.0);
        for (int i = 0; i < 2; ++i) {
            values["v" + std::to_string(i)] = 0.5 + static_cast<double>(rng() % 9);
            AddVariable(doc, U("v" + std::to_string(i)), values["v" + std::to_string(i)]);
        }
        const int n = 1 + static_cast<int>(rng() % 30);
        const RandomSet set = MakeSet(rng, n, cyclic);
        // Made in a shuffled order, so that walk order tells nothing.
        std::vector<int> creation(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            creation[static_cast<std::size_t>(i)] = i;
        std::shuffle(creation.begin(), creation.end(), rng);
        std::map<int, std::shared_ptr<LoggedExpression>> made;
        for (const int i : creation)
            made[i] = Add<LoggedExpression>(doc, "Add Expression", doc,
                                            U(set.formulas[static_cast<std::size_t>(i)].Text()),
                                            U("E" + std::to_string(i)));
        LoggedExpression::UpdateSerial() = 0;
        // The whole update (measurements first) and the expressions' own.
        if (cyclic)
            doc.UpdateExpressionsInDependencyOrder(false);
        else
            doc.UpdateSymbolicResults(false);
        const std::set<std::string> circular = CircularNames(set);
        for (const auto& [i, e] : made) {
            const std::string name = "E" + std::to_string(i);
            SCOPED_TRACE(name + " = " + set.formulas[static_cast<std::size_t>(i)].Text());
            EXPECT_EQ(e->IsCircular(), circular.count(name) != 0);
            if (circular.count(name) != 0)
                continue;
            // After everything it uses, and equal to the formula.
            for (const auto& [k, used] : set.formulas[static_cast<std::size_t>(i)].terms)
                if (used[0] == 'E')
                    EXPECT_GT(e->updatedAs, made[std::stoi(used.substr(1))]->updatedAs) << used;
            const double expected = Reference(set, values, i);
            const double actual = ExactNumber(ResultOf(*e).first);
            EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected)));
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(ExpressionProperty, AcyclicSetsUpdateAfterWhatTheyUseAndAgreeWithTheirFormulas)
{
    CheckRandomSets(false, 6601, 25);
}

TEST(ExpressionProperty, CyclicSetsEndAndFlagExactlyTheExpressionsOnOrBehindACycle)
{
    CheckRandomSets(true, 6602, 25);
}

} // namespace

namespace {

TEST(ExpressionUndo, ExpressionsAndAnnotationsComeBackWhereTheyWereLeft)
{
    Measured f;
    const auto e = Expression(f.doc, u"2*d+1", u"E");
    // A typed value with more digits than its shown text keeps.
    const auto precise = Expression(f.doc, u"0.12345678901234567*d", u"P");
    const auto note = f.doc.AddAnnotationExpression(s_point(7, 8), MUIStringHandleFromText(u"x^2")).lock();
    // In a fixed order: a read makes items pass by pass, so their priority
    // order after an undo need not be the order they were made in.
    auto state = [&] {
        std::vector<std::u16string> parts;
        for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items())
            if (auto* a = dynamic_cast<vxExpressionAnnotation*>(item.get())) {
                const auto* x = dynamic_cast<vxExpression*>(item.get());
                parts.push_back(a->GetText() + u"@" + U(std::to_string(a->GetStoredPosition().x.value)) + u"," +
                                U(std::to_string(a->GetStoredPosition().y.value)) + u" anchored " +
                                (a->GetPlacement().IsAnchored() ? u"1 " : u"0 ") +
                                (x ? x->GetOutputName().GetText() + u" mode " + U(std::to_string(x->GetValueType()))
                                   : u"") +
                                u";");
            }
        std::sort(parts.begin(), parts.end());
        std::u16string s;
        for (const std::u16string& part : parts)
            s += part;
        return s;
    };
    const std::u16string before = state();
    {
        vxDocUndo undo(&f.doc, "Move");
        e->MoveByInView(s_vector(1.5, -2), 1, false);
        note->MoveByInView(s_vector(-3, 0.25), 1, false);
        std::dynamic_pointer_cast<vxExpressionAnnotation>(note)->SetAnchor(s_point(4, 5));
        undo.Commit();
    }
    const std::u16string after = state();
    ASSERT_NE(before, after);
    ASSERT_TRUE(ops::History(f.doc).Undo());
    EXPECT_EQ(state(), before);
    ASSERT_TRUE(ops::History(f.doc).Redo());
    EXPECT_EQ(state(), after);
    // The expressions read back evaluate as before, to the last digit.
    f.Update();
    for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items())
        if (auto* x = dynamic_cast<vxExpression*>(item.get()))
            EXPECT_DOUBLE_EQ(ExactNumber(ResultOf(*x).first),
                             x->GetOutputName().GetText() == u"E" ? 11 : 0.12345678901234567 * 5);
}

} // namespace

namespace {

TEST(ExpressionMotion, NumericChainsFollowAFigureMotionWhateverTheirCreationOrder)
{
    vxDoc doc;
    const vxItemShared o = ops::AddPoint(doc, 0, 0), p = ops::AddPoint(doc, 3, 4);
    Distance(doc, o, p, u"r", 1);
    // Made last to first: walk order is the reverse of the order of use.
    const auto e2 = Expression(doc, u"E1*2", u"E2");
    const auto e1 = Expression(doc, u"E0+1", u"E1");
    const auto e0 = Expression(doc, u"r", u"E0");
    doc.UpdateExpressionsInDependencyOrder(false);
    EXPECT_NEAR(ExactNumber(ResultOf(*e2).first), 12, 1e-9);
    ASSERT_TRUE(e2->IsNumeric());
    EXPECT_EQ(e2->GetSubstitutionCount(), 1);
    EXPECT_EQ(e2->GetPassCount(), 2);  // the second finds nothing more
    doc.SetItemsSelected({p}, true, true);
    doc.SelectionChanged();
    ASSERT_TRUE(doc.GetFigureEngine()->DragSelection(SCReal(3), SCReal(4)));
    doc.UpdateNumericResults();
    EXPECT_NEAR(ExactNumber(ResultOf(*e0).first), 10, 1e-9);
    EXPECT_NEAR(ExactNumber(ResultOf(*e1).first), 11, 1e-9);
    EXPECT_NEAR(ExactNumber(ResultOf(*e2).first), 22, 1e-9);
}

// The drag's numeric updates reach every item that follows the figure, those
// made or removed between two of its steps too: each then holds what a fresh
// evaluation of it gives.
TEST(ExpressionMotion, ItemsMadeOrRemovedDuringADragFollowItsNextStep)
{
    vxDoc doc;
    const vxItemShared o = ops::AddPoint(doc, 0, 0), p = ops::AddPoint(doc, 3, 4);
    const vxItemShared side = standin::AddSegmentItem(doc, o, p);
    Distance(doc, o, p, u"r", 1);
    doc.SetItemsSelected({p}, true, true);
    doc.SelectionChanged();
    auto drag = [&doc, &p](double dx, double dy) {
        const s_point from = p->GetEngineObject()->as_point();
        const s_point to(from.x.value + dx, from.y.value + dy);
        doc.DragSelection(from, to, from, to);
    };
    auto distance = [&] {
        return doc.GetFigureEngine()->MeasureDistanceValue(o->GetEngineObject(), p->GetEngineObject()).value;
    };
    // Steps of a figure that has nothing to evaluate again; then an
    // expression and a real equation join it.
    drag(1, 0.5);
    drag(0.25, -1);
    const auto e = Expression(doc, u"r*2", u"E");
    doc.UpdateExpressionsInDependencyOrder(false);
    ASSERT_TRUE(e->IsNumeric());
    const auto equation = std::dynamic_pointer_cast<vxEquationMeasure>(
        doc.AddEquationMeasure(side, vxEquation::kImplicit, 1, nullptr, nullptr, false).lock());
    ASSERT_TRUE(equation);
    auto equationText = [&] { return TextOf(ResultOf(*equation).first); };
    const std::u16string before = equationText();
    drag(-0.5, 0.75);
    EXPECT_NEAR(ExactNumber(ResultOf(*e).first), 2 * distance(), 1e-9);
    EXPECT_NE(equationText(), before);
    const std::u16string dragged = equationText();
    equation->UpdateRealEquation(doc);
    EXPECT_EQ(equationText(), dragged);
    // Removed between steps: the next ones leave it, and the rest follow.
    const vxItemWeak gone = e;
    standin::SelectOnly(doc, {e});
    doc.DeleteSelection();
    ASSERT_TRUE(gone.expired() || !standin::InDocument(doc, gone));
    doc.SetItemsSelected({p}, true, true);
    doc.SelectionChanged();
    drag(0.5, 0.5);
    const std::u16string last = equationText();
    EXPECT_NE(last, dragged);
    equation->UpdateRealEquation(doc);
    EXPECT_EQ(equationText(), last);
}

} // namespace
