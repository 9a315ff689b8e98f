// What a user types as a name (a label's text, a result's new name) is
// either one undo step that the snapshot and the file carry, or refused
// with its reason and the figure and history exactly as before.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "ValueElementsTestSupport.h"
#include "document/vxExpressionOrder.h"
#include "document/vxKindVisitor.h"
#include "document/vxDisplayProperties.h"
#include "items/vxEquation.h"
#include "items/vxExpression.h"
#include "items/vxLabel.h"

namespace {

using valuefig::Settle;

std::string Snapshot(vxDoc& doc) { return WithoutRequestIds(SnapshotText(doc)); }

std::u16string SavedText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    return Utf16(bytes);
}

std::string StepName(vxDoc& doc)
{
    const wxCommand* command = CommandHistory(doc).GetCurrentCommand();
    return command != nullptr ? command->GetName().ToStdString(wxConvUTF8) : std::string();
}

std::shared_ptr<vxLabel> LabelOf(vxDoc& doc, const vxItemShared& point)
{
    return std::dynamic_pointer_cast<vxLabel>(doc.FindLabelForPoint(point).lock());
}

// The name of the document's first point, as the engine and its label
// give it.
struct ShownName {
    std::u16string object;
    std::u16string label;
};
ShownName FirstPointName(vxDoc& doc)
{
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (item->GetEngineObject().Get() != nullptr && item->GetEngineObject()->GetTypeId() == GType::Point) {
            const auto label = LabelOf(doc, item);
            return {item->GetEngineObject()->GetName(), label ? ToU16String(label->GetLabelText()) : u""};
        }
    return {};
}

// The expressions as name = value texts, in walk order.
std::vector<std::string> Expressions(vxDoc& doc)
{
    std::vector<std::string> out;
    vxWalkKind<vxExpression>(doc, [&](const vxItemWeak& weak) {
        auto& e = dynamic_cast<vxExpression&>(*weak.lock());
        out.push_back(Narrow(e.GetOutputNameText()) + " = " + Narrow(e.GetExpression().GetExpression(0).ToText(15)));
    });
    return out;
}

vxItemShared AddExpression(vxDoc& doc, double y, const char16_t* text)
{
    return doc.AddExpression(s_point(5, y), MUIStringHandleFromText(text), 0, nullptr, nullptr, nullptr).lock();
}

// The refusal left the figure and the history as they were, and said why.
void ExpectRefusedCleanly(vxDoc& doc, const std::string& before, int steps, const std::string& what)
{
    EXPECT_FALSE(doc.GetLastEditMessage().empty()) << what << ": refused without a reason";
    EXPECT_EQ(Snapshot(doc), before) << what << ": refused but changed";
    EXPECT_EQ(CommandHistory(doc).GetCount(), steps) << what << ": refused but left a step";
}

} // namespace

// Every name typed as point A's label: taken as one "Edit Label" step that
// the file carries and undo takes back everywhere the name shows, or
// refused with the figure unchanged.
TEST(TypedNames, ALabelTypedIsOneStepWhateverTheName)
{
    const struct {
        const char16_t* typed;
        const char16_t* shown;  // the object's name once taken; null when refused
    } rows[] = {
        {u"A_1", u"A[1]"},  {u"A[2]", u"A[2]"}, {u"A'", u"A'"}, {u"\u00c4", u"\u00c4"}, {u"\u70b9", u"\u70b9"},
        {u"a-b", u"a-b"},   {u"P", u"P"},       {u"B", nullptr}, {u"", nullptr},          {u"A", nullptr},
        {u"B_1", u"B[1]"},
    };
    for (const auto& row : rows) {
        const std::string what = "label typed '" + Narrow(row.typed) + "'";
        vxDoc doc;
        const vxItemShared a = doc.AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
        const vxItemShared b = doc.AddPointAtPosition(s_point(3, 1), SCReal(0.0)).lock();
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->GetEngineObject()->GetName(), u"A");
        ASSERT_EQ(b->GetEngineObject()->GetName(), u"B");
        const auto label = LabelOf(doc, a);
        ASSERT_TRUE(label);
        // A B_1 already in the figure: "B_1" and "B[1]" are one name.
        if (row.typed == std::u16string(u"B_1"))
            ASSERT_TRUE(doc.SetItemText(LabelOf(doc, b), u"B[1]", true));
        const std::string before = Snapshot(doc);
        const int steps = CommandHistory(doc).GetCount();
        const bool taken = doc.SetItemText(label, row.typed, true);
        if (row.shown == nullptr || row.typed == std::u16string(u"B_1")) {
            EXPECT_FALSE(taken) << what;
            ExpectRefusedCleanly(doc, before, steps, what);
            continue;
        }
        ASSERT_TRUE(taken) << what << ": " << Narrow(doc.GetLastEditMessage());
        EXPECT_EQ(CommandHistory(doc).GetCount(), steps + 1) << what;
        EXPECT_EQ(StepName(doc), "Edit Label") << what;
        const ShownName now = FirstPointName(doc);
        EXPECT_EQ(now.object, row.shown) << what;
        EXPECT_EQ(now.label, row.shown) << what;
        const std::string after = Snapshot(doc);

        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, SavedText(doc))) << what;
        EXPECT_EQ(FirstPointName(opened).object, row.shown) << what << ": the file carries the name";

        ASSERT_TRUE(CommandHistory(doc).Undo()) << what;
        EXPECT_EQ(Snapshot(doc), before) << what << ": undo";
        EXPECT_EQ(FirstPointName(doc).object, u"A") << what << ": undo";
        EXPECT_EQ(FirstPointName(doc).label, u"A") << what << ": undo";
        ASSERT_TRUE(CommandHistory(doc).Redo()) << what;
        EXPECT_EQ(Snapshot(doc), after) << what << ": redo";
        EXPECT_EQ(FirstPointName(doc).label, row.shown) << what << ": redo";
    }
}

// A rename that would close a cycle of names (a = b + 1 and z = a, z renamed
// to b; an expression renamed to a name it uses) is refused with its
// reason; a rename next to such names is taken and the snapshot, the file
// and the history all carry it.
TEST(TypedNames, ARenameThatClosesACycleOfNamesIsRefused)
{
    vxDoc doc;
    vxItemShared third = AddExpression(doc, 6, u"1/3+5");
    vxItemShared doubled = AddExpression(doc, 8, u"r*2");
    ASSERT_TRUE(Settle(doc));
    ASSERT_TRUE(doc.SetOutputName(third, u"a", 1, false));
    doc.SetItemText(third, u"b+1", true);
    doc.SetItemText(doubled, u"a", true);
    ASSERT_TRUE(Settle(doc));
    const std::string z = Narrow(dynamic_cast<vxExpression&>(*doubled).GetOutputNameText());
    ASSERT_EQ(Expressions(doc), (std::vector<std::string>{"a = (1+b)", z + " = a"}));

    const struct {
        const char* what;
        std::function<bool()> rename;
    } refused[] = {
        {"z renamed to b, which a uses", [&] { return doc.SetOutputName(doubled, u"b", 1, false); }},
        {"a renamed to b, which it uses", [&] { return doc.SetOutputName(third, u"b", 1, false); }},
    };
    for (const auto& row : refused) {
        const std::string before = Snapshot(doc);
        const int steps = CommandHistory(doc).GetCount();
        EXPECT_FALSE(row.rename()) << row.what;
        ASSERT_TRUE(Settle(doc));
        ExpectRefusedCleanly(doc, before, steps, row.what);
    }

    // a renamed to c: z follows, and every copy of the figure says so.
    const std::string before = Snapshot(doc);
    ASSERT_TRUE(doc.SetOutputName(third, u"c", 1, false)) << Narrow(doc.GetLastEditMessage());
    ASSERT_TRUE(Settle(doc));
    const std::vector<std::string> renamed{"c = (1+b)", z + " = c"};
    EXPECT_EQ(Expressions(doc), renamed);
    vxDoc opened;
    ASSERT_TRUE(vxDocIO::ReadText(opened, SavedText(doc)));
    EXPECT_EQ(Expressions(opened), renamed) << "the file";
    const std::string after = Snapshot(doc);
    ASSERT_TRUE(CommandHistory(doc).Undo());
    ASSERT_TRUE(Settle(doc));
    EXPECT_EQ(Snapshot(doc), before);
    ASSERT_TRUE(CommandHistory(doc).Redo());
    ASSERT_TRUE(Settle(doc));
    EXPECT_EQ(Snapshot(doc), after);
    EXPECT_EQ(Expressions(doc), renamed) << "the history";
}

// The implicit equation constraint of a circle and of a segment starts from
// the general equation of the curve's class with fresh coefficients, in
// either line style; its current result is that equation, "= 0" included,
// and typing it back keeps it (no "syntax error"), through save and open.
TEST(TypedNames, AnEquationConstraintStartsFromTheGeneralEquation)
{
    const struct {
        const char* what;
        bool circle;
        int lineStyle;
        std::size_t coefficients;
        std::regex form;  // the equation's linear text
    } rows[] = {
        {"circle", true, 0, 3, std::regex(R"(\(.*\(X\)\^\(2\).*\(Y\)\^\(2\).*\)=0)")},
        {"segment", false, 0, 3, std::regex(R"(\([^^]*\)=0)")},
        {"segment, slope style", false, 1, 2, std::regex(R"(Y=\([^^]*\))")},
    };
    for (const auto& row : rows) {
        ASSERT_NE(vxDisplayProperties::KindDefault(4), nullptr);
        const vxDisplayProperties saved = *vxDisplayProperties::KindDefault(4);
        vxDisplayProperties lines = saved;
        lines.SetLineEquationStyle(row.lineStyle);
        lines.StoreAsKindDefault(4);
        vxDoc doc;
        const vxItemShared p = figsteps::Point(doc, 0, 0), q = figsteps::Point(doc, 2, 1);
        const vxItemShared curve = row.circle ? doc.AddCircle(p, q).lock() : figsteps::Segment(doc, p, q);
        const SymScalar generic = doc.MakeGenericEquation(GetEquationCurveKind(*curve));
        ASSERT_FALSE(generic.IsNull()) << row.what;
        const std::string text = Narrow(generic.ToLinearText());
        EXPECT_TRUE(std::regex_match(text, row.form)) << row.what << ": " << text;
        // X, Y and fresh coefficients with one subscript.
        std::set<std::u16string> names = ExpressionVariableNames(SymExpression(generic));
        EXPECT_EQ(names.erase(u"X") + names.erase(u"Y"), 2u) << row.what << ": " << text;
        EXPECT_EQ(names.size(), row.coefficients) << row.what << ": " << text;
        std::set<std::u16string> subscripts;
        for (const std::u16string& name : names)
            subscripts.insert(name.find(u'[') == std::u16string::npos ? name : name.substr(name.find(u'[')));
        EXPECT_EQ(subscripts.size(), 1u) << row.what << ": " << text;
        for (const std::u16string& name : names)
            EXPECT_FALSE(doc.GetFigureEngine()->variableNameSpaces.Contains(SCName::ConstructText(name)))
                << row.what << ": " << Narrow(name) << " is fresh";
        const auto constraint = std::dynamic_pointer_cast<vxEquationConstraint>(
            doc.AddEquationConstraint(curve, 1, vxValue::ConstructExpression(SymExpression(generic), 0)).lock());
        ASSERT_TRUE(constraint) << row.what << ": " << Narrow(doc.GetLastEditMessage());
        vxResult current;
        constraint->GetResult(current);
        EXPECT_TRUE(current.GetLatestValue().HasExpression()) << row.what << ": the constraint has a value";
        const SymExpression shown = constraint->GetDisplayedEquation().GetLatestValue().GetExpression(0);
        EXPECT_TRUE(IsEquationExpression(shown)) << row.what << ": " << Narrow(shown.ToText(15));
        // What the box holds, typed back with Enter.
        const vxValue typed = vxValue::ConstructFromText(shown.ToText(15), 0);
        ASSERT_TRUE(typed.HasExpression()) << row.what << ": the shown equation reads back";
        EXPECT_TRUE(doc.SetItemValue(constraint, typed, -1, true)) << row.what << ": " << Narrow(doc.GetLastEditMessage());
        const std::string before = Narrow(constraint->GetDisplayedEquation().GetLatestValue().GetExpression(0).ToText(15));
        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, SavedText(doc))) << row.what;
        std::string reopened;
        vxWalkKind<vxEquationConstraint>(opened, [&](const vxItemWeak& weak) {
            reopened = Narrow(std::dynamic_pointer_cast<vxEquationConstraint>(weak.lock())
                                  ->GetDisplayedEquation().GetLatestValue().GetExpression(0).ToText(15));
        });
        EXPECT_EQ(reopened, before) << row.what << ": the file keeps the equation";
        saved.StoreAsKindDefault(4);
    }
}
