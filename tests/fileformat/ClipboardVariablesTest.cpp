// The variables a copy carries: those the selection uses that the
// document's tables hold, in canonical order, with their ranges and locks,
// and what a paste of them does in another document.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include <wx/dataobj.h>

#include "DeclaredFunction.h"
#include "FileFormatTestSupport.h"
#include "ValueElementsTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxExpressionOrder.h"
#include "fileformat/vxDocIO.h"
#include "symbolic/nodes/SymScalarList.h"
#include "toolkit/WxText.h"

namespace {

using valuefig::Circle;
using valuefig::Point;
using valuefig::Text;

// Distances valued a + b (A, B) and z_1 (C, D), a circle of radius r, the
// graph y = c x^2 + f(x), a distance 1 + g(2) + f(1) and one valued c.
// The tables take what the constraints use: the engine's variables and
// functions come from its constraints' values, not from curves.
struct Figure {
    vxDoc doc;
    vxItemShared A, B, distance, C, D, other, circle, radius, graph, P, Q, fixed, R, S, byC;

    Figure()
    {
        A = Point(doc, 0, 0), B = Point(doc, 3, 0);
        distance = doc.AddDistanceConstraint(A, B, Text(u"b+a")).lock();
        C = Point(doc, 0, 5), D = Point(doc, 2, 5);
        other = doc.AddDistanceConstraint(C, D, Text(u"z_1")).lock();
        circle = Circle(doc, 10, 0, 2);
        radius = doc.AddCircleRadiusConstraint(circle, Text(u"r")).lock();
        vxDoc::FunctionRecord record;
        const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
        record.first = record.third = x;
        record.second =
            SymAdd(SymMultiply(SymScalar::ConstructVariableText(u"c", SCReal(1.0)), SymPower(x, SymScalar::ConstructInt(2))),
                   ApplyDeclaredFunction(u"f", x));
        graph = doc.AddFunction(record).lock();
        P = Point(doc, 0, 9), Q = Point(doc, 4, 9);
        const SymScalar applied = SymAdd(SymScalar::ConstructInt(1), SymAdd(ApplyDeclaredFunction(u"g", SymScalar::ConstructInt(2)),
                                                                           ApplyDeclaredFunction(u"f", SymScalar::ConstructInt(1))));
        fixed = doc.AddDistanceConstraint(P, Q, vxValue::ConstructExpression(SymExpression(applied), 0)).lock();
        R = Point(doc, 0, 12), S = Point(doc, 1, 12);
        byC = doc.AddDistanceConstraint(R, S, Text(u"c")).lock();
        for (const vxItemShared& item : {distance, other, radius, graph, fixed, byC})
            EXPECT_TRUE(item);
        doc.GetFigureEngine()->ResolveConstraints();
        doc.GetVariables().Refresh();
        doc.GetFunctions().Refresh();
        // Settings of the user's that only the table holds.
        int i = 0;
        for (auto& [name, v] : doc.GetVariables().entries) {
            ++i;
            v.minimum = SCReal(-1.0 * i);
            v.maximum = SCReal(10.0 + i);
            v.flag = i % 2 == 1;
            v.animationMode = i % 4;
            v.stepsDivisor = 10 + i;
        }
    }
};

std::string Copied(vxDoc& doc)
{
    wxCustomDataObject data(wxDataFormat("XML"));
    EXPECT_TRUE(vxDocIO::CopyToClipboard(doc, data));
    const std::string bytes(static_cast<const char*>(data.GetData()), data.GetSize());
    return std::string(ToWxString(Utf16(bytes, 0)).utf8_str());
}

// The names of the elements of the clipboard's variables section, in order.
std::vector<std::string> Names(const std::string& text, const char* element, const char* attribute)
{
    const std::size_t start = text.find("<!--*** variables ***-->");
    const std::size_t end = text.find("</variables>\n</variables>", start);
    EXPECT_NE(start, std::string::npos);
    const std::string section = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> out;
    const std::regex pattern(std::string("<") + element + " " + attribute + "=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), pattern); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : " ") + n;
    return out;
}

// The names in canonical order, from variables made afresh.
std::string CanonicalOrder(const std::set<std::u16string>& names)
{
    OrderedSymScalarList list;
    for (const std::u16string& name : names)
        list.InsertUnique(SymScalar::ConstructVariableText(name, SCReal(0.0)));
    std::vector<std::string> out;
    for (const SymScalar* v : list)
        out.push_back(std::string(ToWxString(VariableNameText(*v)).utf8_str()));
    return Joined(out);
}

void Select(vxDoc& doc, const vxItemWeakList& items)
{
    doc.SetItemsSelected(items, true, true);
    doc.SelectionChanged();
}

} // namespace

// The figure's tables hold every variable its values use.
TEST(ClipboardVariables, TheFiguresTablesHoldItsVariablesAndFunctions)
{
    Figure f;
    std::set<std::u16string> variables, functions;
    for (const auto& [name, v] : f.doc.GetVariables().entries)
        variables.insert(name);
    for (const auto& [name, fn] : f.doc.GetFunctions().entries)
        functions.insert(name);
    EXPECT_EQ(variables, (std::set<std::u16string>{u"a", u"b", u"c", u"r", u"z[1]"}));
    EXPECT_EQ(functions, (std::set<std::u16string>{u"f", u"g"}));
}

// A copy of a selection writes exactly the entries its objects use, the
// variables in canonical order; the selection stays as it was.
TEST(ClipboardVariables, ACopyWritesWhatTheSelectionUses)
{
    Figure f;
    struct Case {
        const char* what;
        vxItemWeakList selected;
        std::set<std::u16string> variables;
        const char* functions;
    } cases[] = {
        {"distance with its points", {f.A, f.B, f.distance}, {u"a", u"b"}, ""},
        {"graph", {f.graph}, {u"c"}, "f"},
        {"radius and circle", {f.circle, f.radius}, {u"r"}, ""},
        {"points and circle only", {f.A, f.B, f.circle}, {}, ""},
        {"functions without variables", {f.fixed}, {}, "f g"},
        {"the constraint valued c", {f.byC}, {u"c"}, ""},
        {"several", {f.graph, f.other, f.distance, f.fixed}, {u"a", u"b", u"c", u"z[1]"}, "f g"},
    };
    for (const Case& c : cases) {
        Select(f.doc, c.selected);
        const std::string text = Copied(f.doc);
        EXPECT_EQ(Joined(Names(text, "variable", "name")), CanonicalOrder(c.variables)) << c.what;
        const std::vector<std::string> functions = Names(text, "function_variable", "Name");
        EXPECT_EQ(std::set<std::string>(functions.begin(), functions.end()).size(), functions.size()) << c.what;
        std::set<std::string> sorted(functions.begin(), functions.end());
        EXPECT_EQ(Joined(std::vector<std::string>(sorted.begin(), sorted.end())), c.functions) << c.what;
        // The clipboard form: the nested table and the function wrapper.
        EXPECT_NE(text.find("<!--*** function variables ***-->"), std::string::npos) << c.what;
        EXPECT_EQ(f.doc.GetSelectionCount(), c.selected.size()) << c.what;
        for (const vxItemWeak& item : c.selected)
            EXPECT_TRUE(item.lock()->IsSelected()) << c.what;
    }
}

// A variable or function the selection uses is written only when the
// document's table has an entry of that name.
TEST(ClipboardVariables, NamesWithoutEntryAreSkipped)
{
    Figure f;
    f.doc.GetVariables().entries.erase(u"b");
    f.doc.GetFunctions().entries.erase(u"f");
    Select(f.doc, {f.A, f.B, f.distance, f.graph});
    const std::string text = Copied(f.doc);
    EXPECT_EQ(Joined(Names(text, "variable", "name")), CanonicalOrder({u"a", u"c"}));
    EXPECT_TRUE(Names(text, "function_variable", "Name").empty());
}

// With nothing selected a copy takes the whole figure and every entry.
TEST(ClipboardVariables, ACopyOfTheWholeFigureTakesEveryEntry)
{
    Figure f;
    f.doc.ClearSelection();
    f.doc.SelectionChanged();
    const std::string text = Copied(f.doc);
    EXPECT_EQ(Joined(Names(text, "variable", "name")), "a b c r z[1]");
    EXPECT_EQ(Joined(Names(text, "function_variable", "Name")), "f g");
}

// A paste brings the copied variables with their ranges, locks and
// animation settings: into an empty document, and merged into one with
// geometry, whose own variables keep their settings.
TEST(ClipboardVariables, APasteBringsTheCopiedVariablesSettings)
{
    Figure f;
    Select(f.doc, {f.A, f.B, f.distance, f.graph, f.P, f.Q, f.fixed, f.R, f.S, f.byC});
    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(f.doc, data));

    vxDoc empty;
    vxDoc target;
    const vxItemShared p = Point(target, 0, 20), q = Point(target, 5, 20);
    ASSERT_FALSE(target.AddDistanceConstraint(p, q, Text(u"w")).expired());
    target.GetFigureEngine()->ResolveConstraints();
    target.GetVariables().Refresh();
    vxVariable& own = target.GetVariables().entries.at(u"w");
    own.minimum = SCReal(-77.0);
    own.maximum = SCReal(77.0);
    own.flag = true;
    ASSERT_TRUE(target.GetVariables().ApplyOne(u"w"));
    const vxVariable ownBefore = target.GetVariables().entries.at(u"w");

    for (vxDoc* into : {&empty, &target}) {
        wxString message;
        ASSERT_TRUE(vxDocIO::PasteFromClipboard(*into, data, message, true)) << message.utf8_string();
        const auto& entries = into->GetVariables().entries;
        for (const char16_t* name : {u"a", u"b", u"c"}) {
            ASSERT_EQ(entries.count(name), 1u) << (into == &empty ? "empty " : "target ") << char(name[0]);
            const vxVariable& got = entries.at(name);
            const vxVariable& sent = f.doc.GetVariables().entries.at(name);
            EXPECT_DOUBLE_EQ(got.minimum.value, sent.minimum.value);
            EXPECT_DOUBLE_EQ(got.maximum.value, sent.maximum.value);
            EXPECT_EQ(got.flag, sent.flag);
            EXPECT_EQ(got.animationMode, sent.animationMode);
            EXPECT_EQ(got.stepsDivisor, sent.stepsDivisor);
        }
        EXPECT_EQ(entries.count(u"r"), 0u);
        EXPECT_EQ(entries.count(u"z[1]"), 0u);
        EXPECT_EQ(into->GetFunctions().entries.count(u"f"), 1u);
        EXPECT_EQ(into->GetFunctions().entries.count(u"g"), 1u);
    }
    const vxVariable& kept = target.GetVariables().entries.at(u"w");
    EXPECT_DOUBLE_EQ(kept.minimum.value, ownBefore.minimum.value);
    EXPECT_DOUBLE_EQ(kept.maximum.value, ownBefore.maximum.value);
    EXPECT_TRUE(kept.flag);
}
