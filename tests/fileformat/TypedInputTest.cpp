// What a user types into a small figure through the operations the editing
// windows call (typed values, variable values, function definitions,
// expressions, renames): each input is either refused, with its reason and
// the figure text exactly as before and no step, or taken whole: the
// constraints hold measured from the coordinates, save -> open -> save gives
// the same text, and undo and redo give back the texts before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "../TestSeed.h"
#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "ValueElementsTestSupport.h"
#include "engine/graph/gobject.h"
#include "items/vxCircle.h"
#include "items/vxCircleRadius.h"
#include "items/vxDistance.h"
#include "document/vxKindVisitor.h"
#include "items/vxExpression.h"

namespace {

using valuefig::Settle;
using valuefig::ItemsOf;
using valuefig::Text;

vxItemShared AddCircle(vxDoc& doc, double x, double y, double r)
{
    const vxItemShared centre = figsteps::Point(doc, x, y), rim = figsteps::Point(doc, x + r, y);
    vxDocUndo undo(&doc, "Add Circle");
    const vxItemShared circle = doc.AddItem(std::make_shared<vxCircle>(
        doc.GetFigureEngine()->AddCircle(centre->GetEngineObject(), rim->GetEngineObject())));
    undo.Commit();
    return circle;
}

vxItemShared AddExpression(vxDoc& doc, double y, const char16_t* text)
{
    return doc.AddExpression(s_point(5, y), MUIStringHandleFromText(text), 0, nullptr, nullptr, nullptr).lock();
}

// A triangle ABC with the distances AB = 5 and AC = 7 and the angle 2
// between AB and BC, a circle of radius r, a circle held by its equation,
// the user function f(x) = x^2 + 1 and the expressions 1/3+5, r*2 and f(2);
// every part added in a step of its own, as the windows add them.
struct Figure {
    vxDoc doc;
    vxItemShared A, B, C, ab, bc, dAB, dAC, angle, circle, radius, held, equation, third, doubled, applied;
    std::vector<std::ptrdiff_t> places;

    Figure()
    {
        A = figsteps::Point(doc, 0, 0), B = figsteps::Point(doc, 5, 0), C = figsteps::Point(doc, 6, 3.5);
        ab = figsteps::Segment(doc, A, B), bc = figsteps::Segment(doc, B, C);
        figsteps::Segment(doc, C, A);
        dAB = doc.AddDistanceConstraint(A, B, Text(u"5")).lock();
        dAC = doc.AddDistanceConstraint(A, C, Text(u"7")).lock();
        angle = doc.AddAngleConstraint(ktAngleQuadrant(true, false), ab, bc, Text(u"2")).lock();
        circle = AddCircle(doc, 20, 0, 2);
        radius = doc.AddCircleRadiusConstraint(circle, Text(u"r")).lock();
        held = AddCircle(doc, 10, 1, 2);
        equation = doc.AddEquationConstraint(held, 1, Text(u"(x-10)^2+(y-1)^2=4")).lock();
        std::u16string message;
        EXPECT_TRUE(doc.GetFunctions().Define(u"f", u"x^2+1", message)) << Narrow(message);
        third = AddExpression(doc, 6, u"1/3+5");
        doubled = AddExpression(doc, 8, u"r*2");
        applied = AddExpression(doc, 10, u"f(2)");
        for (const vxItemShared& item : {dAB, dAC, angle, radius, equation, third, doubled, applied})
            EXPECT_TRUE(item);
        EXPECT_TRUE(Settle(doc));
        const auto& all = doc.GetItemSet()->priority.Items();
        for (vxItemShared* member : Members())
            places.push_back(std::find(all.begin(), all.end(), *member) - all.begin());
    }
    std::vector<vxItemShared*> Members()
    {
        return {&A, &B, &C, &ab, &bc, &dAB, &dAC, &angle, &circle, &radius, &held, &equation, &third, &doubled,
                &applied};
    }
    // Undo, redo and a refusal after a trial read the figure back: the items
    // are new ones, in the same places.
    void Refind()
    {
        const auto& all = doc.GetItemSet()->priority.Items();
        const std::vector<vxItemShared*> members = Members();
        for (std::size_t i = 0; i < members.size(); ++i)
            *members[i] = places[i] < static_cast<std::ptrdiff_t>(all.size()) ? all[places[i]] : vxItemShared();
    }
    std::u16string NameOf(const vxItemShared& item)
    {
        return dynamic_cast<vxItemSymbolicResult&>(*item).GetOutputNameText();
    }
};

std::string Snapshot(vxDoc& doc) { return WithoutRequestIds(SnapshotText(doc)); }

std::u16string SavedText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    return Utf16(bytes);
}

// A value node's number written without a decimal point, as one with it.
std::string WithDecimalValues(const std::string& text)
{
    static const std::regex whole(R"re(variable-value = "(-?[0-9]+)")re");
    return std::regex_replace(text, whole, "variable-value = \"$1.0\"");
}

// A solve may move a point (and a variable the figure sets) by 1e-10;
// another branch moves it by far more.
void ExpectSameFigure(const std::string& actual, const std::string& expected, const std::string& where)
{
    ExpectNearlySameText(WithDecimalValues(actual), WithDecimalValues(expected), where, 1e-7);
}

double Number(const vxValue& value)
{
    return value.HasExpression() && value.GetExpression(0).GetKind() == SymExpressionKind::Scalar
               ? value.GetExpression(0).AsSymScalar().GetValue().value
               : std::nan("");
}

// Every distance and radius constraint measured from the coordinates
// against the value the engine holds for it, and every other constraint as
// the engine measures it.
void ExpectConstraintsHold(vxDoc& doc, const std::string& where)
{
    for (const auto& d : ItemsOf<vxDistanceConstraint>(doc)) {
        const auto* e = dynamic_cast<const edge*>(d->GetEngineObject().Get());
        ASSERT_TRUE(e != nullptr && e->end1 != nullptr && e->end2 != nullptr) << where;
        const s_point p = e->end1->as_point(), q = e->end2->as_point();
        EXPECT_NEAR(std::hypot(p.x.value - q.x.value, p.y.value - q.y.value), e->GetConstraintValue().value, 1e-6)
            << where;
    }
    for (const auto& r : ItemsOf<vxCircleRadiusConstraint>(doc)) {
        const auto* e = dynamic_cast<const edge*>(r->GetEngineObject().Get());
        ASSERT_TRUE(e != nullptr && e->end1 != nullptr) << where;
        EXPECT_NEAR(e->end1->as_circle().radius.value, e->GetConstraintValue().value, 1e-6) << where;
    }
    EXPECT_FALSE(doc.DidLastSolveFail()) << where;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        EXPECT_TRUE(!o->IsActive() || o->IsSatisfied(SCReal(1e-6))) << where << ": object " << Narrow(o->GetName());
    });
}

// Runs one input on the figure (the edit answers whether it was taken) and
// checks that it was taken whole or refused cleanly. Answers whether it was
// taken.
bool ExpectWholeOrRefused(Figure& f, const std::function<bool()>& edit, const std::string& what, bool reopens = true)
{
    const std::string before = Snapshot(f.doc);
    const int steps = CommandHistory(f.doc).GetCount();
    const bool taken = edit();
    EXPECT_TRUE(Settle(f.doc)) << what;
    const std::string after = Snapshot(f.doc);
    if (!taken) {
        EXPECT_FALSE(f.doc.GetLastEditMessage().empty()) << what << ": refused without a reason";
        // A refusal after a trial reads the recorded figure back, which is
        // solved again: its points may move in the last digits.
        ExpectSameFigure(after, before, what + ": refused but changed");
        f.Refind();
        EXPECT_EQ(CommandHistory(f.doc).GetCount(), steps) << what << ": refused but left a step";
        return false;
    }
    EXPECT_NE(after, before) << what << ": taken but changed nothing";
    EXPECT_EQ(CommandHistory(f.doc).GetCount(), steps + 1) << what << ": not one step";
    ExpectConstraintsHold(f.doc, what);

    // Save, open, save: the same figure on the same branch.
    if (reopens) {
        const std::u16string saved = SavedText(f.doc);
        vxDoc opened;
        EXPECT_TRUE(vxDocIO::ReadText(opened, saved)) << what;
        EXPECT_TRUE(Settle(opened)) << what;
        ExpectSameFigure(WithoutRequestIds(SavedText(opened)), WithoutRequestIds(saved), what + ": save, open, save");
    }

    // Undo gives back the text before, redo the text after.
    EXPECT_TRUE(CommandHistory(f.doc).Undo()) << what;
    EXPECT_TRUE(Settle(f.doc)) << what;
    ExpectSameFigure(Snapshot(f.doc), before, what + ": undo");
    EXPECT_TRUE(CommandHistory(f.doc).Redo()) << what;
    EXPECT_TRUE(Settle(f.doc)) << what;
    ExpectSameFigure(Snapshot(f.doc), after, what + ": redo");
    f.Refind();
    return true;
}

// A typed text as the in-place edit hands it over; taken when no reason
// for a refusal is left.
bool Type(vxDoc& doc, const vxItemShared& item, const std::u16string& text)
{
    doc.SetItemText(item, text, true);
    return doc.GetLastEditMessage().empty();
}

} // namespace

// The issue's rows: each input on a fresh figure, whole or refused, with what
// each row adds to that.
TEST(TypedInput, EachReportedInputIsTakenWholeOrRefusedCleanly)
{
    struct Row {
        const char* what;
        bool taken;
        std::function<void(Figure&)> prepare;  // before the input, not checked
        std::function<bool(Figure&)> edit;
        std::function<void(Figure&)> then;  // what else holds afterwards
    };
    auto define = [](const char16_t* name, const char16_t* body) {
        return [name, body](Figure& f) {
            std::u16string message;
            return f.doc.GetFunctions().Define(name, body, message);
        };
    };
    auto lockR = [](Figure& f) {
        f.doc.GetVariables().FindOrInsert(u"r").flag = true;
        f.doc.GetVariables().ApplyOne(u"r");
        vxDocUndo undo(&f.doc, "Lock Variable");
        undo.Commit();
    };
    auto setR = [](const char16_t* text) {
        return [text](Figure& f) {
            std::u16string message;
            return f.doc.GetVariables().SetValue(u"r", text, message);
        };
    };
    // f(2) from the stored definition.
    auto fAt2 = [](vxDoc& doc) {
        SymScalar b;
        EXPECT_TRUE(doc.GetFunctions().GetFunction(u"f").GetBodyAtX(b));
        return b.SubstituteVariable(SymScalar::ConstructVariableText(u"X", SCReal(0.0)),
                                    SymScalar::ConstructReal(SCReal(2.0)), true)
            .GetValue()
            .value;
    };
    const Row rows[] = {
        // 1. A definition is part of the figure: in the snapshot, the file
        // and the history.
        {"f redefined as x^3", true, nullptr, define(u"f", u"x^3"),
         [&](Figure& f) {
             EXPECT_NE(SavedText(f.doc).find(u"function_variable Name=\"f\""), std::u16string::npos);
             EXPECT_NEAR(fAt2(f.doc), 8.0, 1e-12);
             ASSERT_TRUE(CommandHistory(f.doc).Undo());
             EXPECT_NEAR(fAt2(f.doc), 5.0, 1e-12) << "undo takes the definition back";
             ASSERT_TRUE(CommandHistory(f.doc).Redo());
             EXPECT_NEAR(fAt2(f.doc), 8.0, 1e-12) << "redo restores it";
             vxDoc opened;
             ASSERT_TRUE(vxDocIO::ReadText(opened, SavedText(f.doc)));
             EXPECT_NEAR(fAt2(opened), 8.0, 1e-12) << "a saved figure keeps it";
         }},
        {"g defined as sin(x)+1", true, nullptr, define(u"g", u"sin(x)+1"), nullptr},
        {"f defined through itself", false, nullptr, define(u"f", u"f(x)+1"), nullptr},
        {"f defined through g, which applies f", false,
         [](Figure& f) {
             std::u16string message;
             EXPECT_TRUE(f.doc.GetFunctions().Define(u"g", u"2*f(x)", message)) << Narrow(message);
         },
         define(u"f", u"g(x)-1"), nullptr},
        {"sin defined", false, nullptr, define(u"sin", u"x"), nullptr},
        {"r defined as a function", false, nullptr, define(u"r", u"x"), nullptr},
        {"f defined as no expression", false, nullptr, define(u"f", u"x^"), nullptr},
        // 3. Values the triangle cannot meet.
        {"AB typed 0", false, nullptr, [](Figure& f) { return Type(f.doc, f.dAB, u"0"); }, nullptr},
        {"AB typed -4", false, nullptr, [](Figure& f) { return Type(f.doc, f.dAB, u"-4"); }, nullptr},
        {"AB typed 1e308", false, nullptr, [](Figure& f) { return Type(f.doc, f.dAB, u"1e308"); }, nullptr},
        {"AB typed 6", true, nullptr, [](Figure& f) { return Type(f.doc, f.dAB, u"6"); }, nullptr},
        // 4. Variable values that are not finite, on a locked r.
        {"r set to 1/0", false, lockR, setR(u"1/0"), nullptr},
        {"r set to 10^10^10", false, lockR, setR(u"10^10^10"), nullptr},
        // r is the radius of a circle: a value the radius cannot take.
        {"r set to -4", false, lockR, setR(u"-4"), nullptr},
        {"r set to 1e308", false, lockR, setR(u"1e308"), nullptr},
        {"r set to 1e200", false, lockR, setR(u"1e200"), nullptr},
        {"r set to 0", true, lockR, setR(u"0"), nullptr},
        {"r set to 3", true, lockR, setR(u"3"),
         [](Figure& f) {
             EXPECT_NEAR(f.doc.GetVariables().GetVariable(u"r").value.GetValue().value, 3.0, 1e-12);
             EXPECT_NEAR(f.circle->GetEngineObject()->as_circle().radius.value, 3.0, 1e-9);
         }},
        // A typed expression reopens showing what it showed.
        {"f(2) typed 3/2", true, nullptr, [](Figure& f) { return Type(f.doc, f.applied, u"3/2"); }, nullptr},
        {"f(2) typed pi/3", true, nullptr, [](Figure& f) { return Type(f.doc, f.applied, u"pi/3"); }, nullptr},
        // 6. Edits that change nothing record no step.
        {"r not locked set to 5", false, nullptr, setR(u"5"), nullptr},
        {"f defined as it is", false, nullptr, define(u"f", u"x^2+1"), nullptr},
        {"an expression typed with its own name", false, nullptr,
         [](Figure& f) { return Type(f.doc, f.doubled, f.NameOf(f.doubled) + u"+1"); }, nullptr},
        {"an expression typed through another one's name", false,
         [](Figure& f) { EXPECT_TRUE(Type(f.doc, f.third, f.NameOf(f.doubled) + u"/2")); },
         [](Figure& f) { return Type(f.doc, f.doubled, f.NameOf(f.third) + u"+1"); }, nullptr},
    };
    for (const Row& row : rows) {
        Figure f;
        if (row.prepare) {
            row.prepare(f);
            EXPECT_TRUE(Settle(f.doc));
        }
        const bool taken = ExpectWholeOrRefused(f, [&] { return row.edit(f); }, row.what);
        EXPECT_EQ(taken, row.taken) << row.what << ": " << Narrow(f.doc.GetLastEditMessage());
        if (row.then && taken == row.taken)
            row.then(f);
    }
}

// The value of the distance AB typed as f(1)+2 follows f: a new definition
// solves the figure once, with AB = f(1) + 2; the figure read back (saved,
// or from the history) is the same figure, although the file defines f only
// after the distance.
// An expression typed with the user's f is worked out with f as defined
// (x^2 + 1), not with the stand-in shape the parser gives an unknown name;
// the figure read back shows the same number.
TEST(TypedInput, AnExpressionTypedWithAUserFunctionUsesItsDefinition)
{
    const struct {
        const char16_t* text;
        double value;
    } rows[] = {{u"f(1)+2", 4.0}, {u"f(3)", 10.0}, {u"2*f(f(1))", 10.0}};
    for (const auto& row : rows) {
        Figure f;
        ASSERT_TRUE(ExpectWholeOrRefused(f, [&] { return Type(f.doc, f.applied, row.text); }, Narrow(row.text)));
        auto& typed = dynamic_cast<vxExpression&>(*f.applied);
        EXPECT_NEAR(typed.GetRealValue().value, row.value, 1e-12) << Narrow(row.text);
        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, SavedText(f.doc)));
        ASSERT_TRUE(Settle(opened));
        double reopened = NAN;
        vxWalkKind<vxExpression>(opened, [&](const vxItemWeak& weak) {
            auto& e = dynamic_cast<vxExpression&>(*weak.lock());
            if (e.GetOutputNameText() == typed.GetOutputNameText())
                reopened = e.GetRealValue().value;
        });
        EXPECT_NEAR(reopened, row.value, 1e-12) << Narrow(row.text) << " read back";
    }
}

// An expression that applies f follows each new definition of f, in one
// step with it, also when a constraint applies f too.
TEST(TypedInput, AnExpressionFollowsARedefinedFunction)
{
    for (const bool constrained : {false, true}) {
        Figure f;
        if (constrained)
            ASSERT_TRUE(Type(f.doc, f.dAB, u"f(1)+2"));
        ASSERT_TRUE(Settle(f.doc));
        auto applied = [&] {
            f.Refind();
            return dynamic_cast<vxExpression&>(*f.applied).GetRealValue().value;
        };
        EXPECT_NEAR(applied(), 5.0, 1e-12) << "f(2) with f(x) = x^2 + 1";
        for (const auto& [body, value] : {std::pair{u"x^3", 8.0}, std::pair{u"x/2+3", 4.0}}) {
            std::u16string message;
            ASSERT_TRUE(ExpectWholeOrRefused(f, [&] { return f.doc.GetFunctions().Define(u"f", body, message); },
                                             "f redefined as " + Narrow(body)));
            EXPECT_NEAR(applied(), value, 1e-12) << Narrow(body) << (constrained ? " (constrained)" : "");
        }
        ASSERT_TRUE(CommandHistory(f.doc).Undo());
        ASSERT_TRUE(Settle(f.doc));
        EXPECT_NEAR(applied(), 8.0, 1e-12) << "undo";
    }
}

TEST(TypedInput, ARedefinedFunctionMovesTheConstraintThatUsesIt)
{
    Figure f;
    ASSERT_TRUE(ExpectWholeOrRefused(f, [&] { return Type(f.doc, f.dAB, u"f(1)+2"); }, "AB typed f(1)+2"));
    auto ab = [&] {
        const s_point a = f.A->GetEngineObject()->as_point(), b = f.B->GetEngineObject()->as_point();
        return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value);
    };
    EXPECT_NEAR(ab(), 4.0, 1e-9);
    int solves = 0;
    std::u16string message;
    ASSERT_TRUE(ExpectWholeOrRefused(f,
                                     [&] {
                                         const int before = f.doc.GetNumericUpdateCount();
                                         const bool taken = f.doc.GetFunctions().Define(u"f", u"x^3", message);
                                         solves = f.doc.GetNumericUpdateCount() - before;
                                         return taken;
                                     },
                                     "f redefined as x^3"));
    EXPECT_EQ(solves, 1);
    EXPECT_NEAR(ab(), 3.0, 1e-9);
}

// Renames: each either changes the figure or answers false with its reason.
TEST(TypedInput, EveryRenameChangesTheFigureOrSaysWhyNot)
{
    Figure f;
    ASSERT_TRUE(ExpectWholeOrRefused(f, [&] { return f.doc.SetOutputName(f.third, u"a", 1, false); }, "1/3+5 to a"));
    ASSERT_TRUE(ExpectWholeOrRefused(f, [&] { return f.doc.SetOutputName(f.doubled, u"b", 1, false); }, "r*2 to b"));
    EXPECT_EQ(f.NameOf(f.third), u"a");
    EXPECT_EQ(f.NameOf(f.doubled), u"b");
    const struct {
        const char* what;
        std::function<bool()> rename;
    } refused[] = {
        {"a result to a taken result name", [&] { return f.doc.SetOutputName(f.applied, u"a", 1, false); }},
        {"a result to its own name", [&] { return f.doc.SetOutputName(f.applied, f.NameOf(f.applied), 1, false); }},
        {"a result to a function's name", [&] { return f.doc.SetOutputName(f.applied, u"f", 1, false); }},
        {"a result to a variable's name", [&] { return f.doc.SetOutputName(f.applied, u"r", 1, false); }},
        {"a result to a constant", [&] { return f.doc.SetOutputName(f.applied, u"pi", 1, false); }},
        {"a result to nothing", [&] { return f.doc.SetOutputName(f.applied, u"", 1, false); }},
        {"a result to no name", [&] { return f.doc.SetOutputName(f.applied, u"1+", 1, false); }},
        {"a point to another point's name", [&] { return f.doc.RenameObject(f.B->GetEngineObject(), u"A", false); }},
        {"a point to a function's name", [&] { return f.doc.RenameObject(f.B->GetEngineObject(), u"f", false); }},
        {"a point to a variable's name", [&] { return f.doc.RenameObject(f.B->GetEngineObject(), u"r", false); }},
        {"a point to nothing", [&] { return f.doc.RenameObject(f.B->GetEngineObject(), u"", false); }},
        // A figure file keeps no name for a constraint: the next open or
        // undo would lose it.
        {"a distance constraint", [&] { return f.doc.RenameObject(f.dAB->GetEngineObject(), u"d", false); }},
        {"an angle constraint", [&] { return f.doc.RenameObject(f.angle->GetEngineObject(), u"w", false); }},
        {"a radius constraint", [&] { return f.doc.RenameObject(f.radius->GetEngineObject(), u"s", false); }},
        {"a distance constraint as an item", [&] { return f.doc.SetOutputName(f.dAC, u"d", 1, false); }},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(ExpectWholeOrRefused(f, r.rename, r.what)) << r.what;
    EXPECT_TRUE(ExpectWholeOrRefused(f, [&] { return f.doc.RenameObject(f.B->GetEngineObject(), u"Q", false); },
                                     "B to Q"));
}


// Functions defined in a cycle, on a figure that knows none of them yet: a
// definition that would apply itself, also through another function, has
// no value anywhere and is refused with the reason, figure and history as
// they were; what is taken keeps applying the other function by name (g(x)
// = h(x) follows h), reads back the same from the file, and every
// expression applying it is evaluated to an end.
TEST(TypedInput, FunctionsDefinedInACycleAreRefusedAndTheRestReadsBackTheSame)
{
    using Definition = std::pair<const char16_t*, const char16_t*>;
    const struct {
        std::vector<Definition> taken;
        Definition refused;
    } rows[] = {
        {{}, {u"f", u"f(x)"}},
        {{}, {u"f", u"f(f(x))"}},
        {{{u"g", u"h(x)"}}, {u"h", u"g(x)+1"}},
        {{{u"g", u"f(x)*2"}}, {u"f", u"g(x)"}},
        // A defined h redefined through g, which applies h.
        {{{u"g", u"h(x)+1"}, {u"h", u"3*x"}}, {u"h", u"g(x)*x"}},
    };
    for (const auto& row : rows) {
        const std::string what = Narrow(row.refused.first) + "(x) = " + Narrow(row.refused.second);
        vxDoc doc;
        figsteps::Point(doc, 1, 2);
        std::u16string message;
        for (const auto& [name, body] : row.taken)
            ASSERT_TRUE(doc.GetFunctions().Define(name, body, message)) << what << ": " << Narrow(message);
        // What was taken applies the functions it names, by name.
        for (const auto& [name, body] : row.taken) {
            SymScalar stored;
            ASSERT_TRUE(doc.GetFunctions().GetFunction(name).GetBodyAtX(stored));
            EXPECT_NE(stored.ToLinearText().find(u"("), std::u16string::npos) << what;
            EXPECT_EQ(stored.ToLinearText().find(u"_"), std::u16string::npos)
                << what << ": " << Narrow(name) << " holds a made-up shape: " << Narrow(stored.ToLinearText());
        }
        const std::string before = Snapshot(doc);
        const int steps = CommandHistory(doc).GetCount();
        EXPECT_FALSE(doc.GetFunctions().Define(row.refused.first, row.refused.second, message)) << what;
        EXPECT_NE(message.find(u"cannot use"), std::u16string::npos) << what << ": " << Narrow(message);
        EXPECT_EQ(Snapshot(doc), before) << what;
        EXPECT_EQ(CommandHistory(doc).GetCount(), steps) << what;

        // Expressions applying every name come to an end.
        for (const char16_t* name : {u"f", u"g", u"h", u"k"})
            AddExpression(doc, 3, (std::u16string(name) + u"(2)").c_str());
        ASSERT_TRUE(Settle(doc)) << what;
        const std::u16string saved = SavedText(doc);
        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, saved)) << what;
        ASSERT_TRUE(Settle(opened)) << what;
        // (A typed expression's stored tree keeps the numbers its parts last
        // had, which a read works out with the functions it knows by then.)
        static const std::regex typedTree(R"re(<symscalar name="typed"[^>]*>[0-9a-f\s]*</symscalar>)re");
        auto withoutTypedTrees = [](const std::u16string& text) {
            return std::regex_replace(WithoutRequestIds(text), typedTree, "<typed/>");
        };
        EXPECT_EQ(withoutTypedTrees(SavedText(opened)), withoutTypedTrees(saved)) << what << ": save, open, save";
        for (const auto& [name, entry] : doc.GetFunctions().entries)
            EXPECT_EQ(Narrow(opened.GetFunctions().GetFunction(name).GetValueText()), Narrow(entry.GetValueText()))
                << what << ": " << Narrow(name);
    }
}

// A hostile file whose functions apply each other opens, and applying them
// comes to an end: each body reads with the functions read before it.
TEST(TypedInput, AFileOfFunctionsApplyingEachOtherOpensAndEvaluates)
{
    vxDoc doc;
    figsteps::Point(doc, 1, 2);
    std::u16string message;
    ASSERT_TRUE(doc.GetFunctions().Define(u"f", u"g(x)+1", message)) << Narrow(message);
    ASSERT_TRUE(doc.GetFunctions().Define(u"g", u"2*x", message)) << Narrow(message);
    std::string text = Narrow(SavedText(doc));
    // g's body applies f: a cycle no definition typed could make.
    const std::size_t g = text.find("<symscalar name=\"g\"");
    ASSERT_NE(g, std::string::npos);
    const std::size_t math = text.find("<math>", g), end = text.find("</math>", math);
    text.replace(math, end - math,
                 "<math><apply><times/><cn type = 'integer'>2</cn><apply><fn><ci>f</ci></fn><ci variable-value = "
                 "\"0.0\">X</ci></apply></apply>");
    vxDoc opened;
    ASSERT_TRUE(vxDocIO::ReadText(opened, ToU16String(wxString::FromUTF8(text))));
    AddExpression(opened, 3, u"f(2)");
    AddExpression(opened, 5, u"g(2)");
    EXPECT_TRUE(Settle(opened));
}


// Random inputs of every class a user can type, good and hostile, each on a
// fresh figure: taken whole or refused cleanly (seed printed; PL_TEST_SEED
// replaces it).
TEST(TypedInput, RandomInputsAreTakenWholeOrRefusedCleanly)
{
    const unsigned seed = TestSeed(8106u);
    std::printf("TypedInput seed %u\n", seed);
    std::mt19937 rng(seed);
    auto pick = [&](const std::vector<std::u16string>& pool) { return pool[rng() % pool.size()]; };
    const std::u16string nested = std::u16string(300, u'(') + u"1" + std::u16string(300, u')');
    const std::u16string longName(10000, u'n');
    const std::vector<std::u16string> values = {
        u"6", u"5.5", u"3/2", u"sqrt(30)", u"r+4", u"f(1)+2", u"pi/3", u"2", u"-0", u"0", u"-4", u"-3", u"1e308",
        u"1e-300", u"1/0", u"nan", u"inf", u"10^10^10", u"2^(2^40)", nested, u"", u"1+", u"((", u"x^", u"sin(",
        u"\u00e9", u"\u03c0", std::u16string(10000, u'9'), u"(1, 2)"};
    const std::vector<std::u16string> names = {u"a",   u"b",  u"Q",     u"z9", u"sin",      u"pi",       u"f",
                                               u"r",   u"A",  u"",      longName, u"\u00e9", u"\u03c0", u"1+",
                                               u"x y", u"g", u"z[0]"};
    const std::vector<std::u16string> bodies = {u"x^2", u"sin(x)+1", u"x+c",  u"f(x)+1",   u"g(x)*2", u"x^10^10^10",
                                                u"",    u"((",       nested,  u"1/0",      u"nan",    u"x^2+1"};
    const std::vector<std::u16string> equations = {u"(x-10)^2+(y-1)^2=9", u"(x-11)^2+(y-1)^2=4", u"x^2+y^2=-1",
                                                   u"x+y=1", u"", u"((", u"x^2+y^2=1e308"};
    const char* const kClasses[] = {"constraint value", "radius", "equation",      "variable value", "definition",
                                    "expression",       "object name", "result name", "variable name"};
    int taken = 0, refused = 0;
    for (int trial = 0; trial < 27; ++trial) {
        Figure f;
        const int kind = trial % 9;
        std::u16string text;
        std::function<bool()> edit;
        const std::vector<vxItemShared> constraints = {f.dAB, f.dAC, f.angle};
        const std::vector<vxItemShared> expressions = {f.third, f.doubled, f.applied};
        const std::vector<vxItemShared> points = {f.A, f.B, f.C};
        switch (kind) {
        case 0: {
            const vxItemShared item = constraints[rng() % constraints.size()];
            text = pick(values);
            edit = [&f, item, text] { return Type(f.doc, item, text); };
            break;
        }
        case 1:
            text = pick(values);
            edit = [&f, text] { return Type(f.doc, f.radius, text); };
            break;
        case 2:
            text = pick(equations);
            edit = [&f, text] { return Type(f.doc, f.equation, text); };
            break;
        case 3: {
            if (rng() % 2 == 0) {
                f.doc.GetVariables().FindOrInsert(u"r").flag = true;
                f.doc.GetVariables().ApplyOne(u"r");
                vxDocUndo undo(&f.doc, "Lock Variable");
                undo.Commit();
                Settle(f.doc);
            }
            text = pick(values);
            edit = [&f, text] {
                std::u16string message;
                return f.doc.GetVariables().SetValue(u"r", text, message);
            };
            break;
        }
        case 4: {
            const std::u16string name = rng() % 2 ? std::u16string(u"f") : pick(names);
            text = name + u" := " + pick(bodies);
            const std::u16string body = text.substr(name.size() + 4);
            edit = [&f, name, body] {
                std::u16string message;
                return f.doc.GetFunctions().Define(name, body, message);
            };
            break;
        }
        case 5: {
            const vxItemShared item = expressions[rng() % expressions.size()];
            const vxItemShared other = expressions[rng() % expressions.size()];
            text = rng() % 2 ? pick(values) : f.NameOf(other) + u"*2";
            edit = [&f, item, text] { return Type(f.doc, item, text); };
            break;
        }
        case 6: {
            const vxItemShared item = points[rng() % points.size()];
            text = pick(names);
            edit = [&f, item, text] { return f.doc.RenameObject(item->GetEngineObject(), text, false); };
            break;
        }
        case 7: {
            const vxItemShared item = expressions[rng() % expressions.size()];
            text = pick(names);
            edit = [&f, item, text] { return f.doc.SetOutputName(item, text, 1, false); };
            break;
        }
        default: {
            const std::u16string name = pick(names);
            text = name + u" = " + pick(values);
            const std::u16string value = text.substr(name.size() + 3);
            edit = [&f, name, value] {
                std::u16string message;
                return f.doc.GetVariables().SetValue(name, value, message);
            };
            break;
        }
        }
        const std::string what = std::string(kClasses[kind]) + " \"" + Narrow(text.substr(0, 40)) + "\" (trial " +
                                 std::to_string(trial) + ")";
        (ExpectWholeOrRefused(f, edit, what) ? taken : refused) += 1;
    }
    std::printf("TypedInput %d taken, %d refused\n", taken, refused);
    EXPECT_GT(taken, 5);
    EXPECT_GT(refused, 5);
}
