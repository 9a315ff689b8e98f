// What the window shows, what the file holds and what it opens as agree:
// a function graph computes with its own coordinate whatever case the user
// typed it in, a function defined before its first use is the one used, and
// each figure saves, opens and saves again to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "ValueElementsTestSupport.h"
#include "engine/facade/FigureEngine.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "items/vxEquation.h"
#include "items/vxExpression.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "operations/vxExpressionUtilities.h"
#include "toolkit/SafeFileWrite.h"

namespace {

using valuefig::Settle;

SymScalar Parsed(const char16_t* text)
{
    SymScalar s;
    EXPECT_TRUE(ParseScalarText(ToWxString(text), s, 1)) << Narrow(text);
    return s;
}

std::string Saved(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    return bytes;
}

// A graph as Draw > Function makes it: y = f(X) and r = f(T), or (f, g) of T.
vxItemShared DrawFunction(vxDoc& doc, int kind, const char16_t* first, const char16_t* second = nullptr)
{
    vxDoc::FunctionRecord record;
    record.kind = kind;
    const SymScalar own = SymScalar::ConstructVariableText(kind == 0 ? u"X" : u"T", SCReal(1.0));
    if (kind == 2) {
        record.first = Parsed(first);
        record.second = Parsed(second);
        record.third = own;
        record.start = SCReal(0.0), record.end = SCReal(6.0);
    } else {
        record.first = record.third = own;
        record.second = Parsed(first);
        if (kind == 1)
            record.start = SCReal(0.0), record.end = SCReal(6.0);
    }
    return doc.AddFunction(record).lock();
}

s_point CurveAt(const vxItemShared& graph, double u)
{
    auto* curve = dynamic_cast<SymGAbstractParametricCurve*>(graph->GetEngineObject().Get());
    EXPECT_NE(curve, nullptr);
    return curve ? curve->PointAt(SCReal(u)) : s_point(NAN, NAN);
}

bool HasVariable(vxDoc& doc, const char16_t* name)
{
    return doc.GetFigureEngine()->variableEngine.FindVariableByText(name, nullptr);
}

} // namespace

// Every way a graph is made or its function changed: the curve drawn is the
// one the typed function (in x, or t) describes, no variable x or t is made,
// and the saved file opens as the same figure and saves to the same bytes.
TEST(FigureAgreement, AFunctionGraphsLowerCaseVariableIsItsOwnCoordinate)
{
    struct Case {
        const char* name;
        std::function<vxItemShared(vxDoc&)> build;
        const char16_t* userVariable;
        double u;
        s_point expected;
    };
    auto typedEquation = [](vxDoc& doc, int kind, const char16_t* made, const char16_t* typed) {
        const vxItemShared graph = DrawFunction(doc, kind, made);
        vxValue value = vxValue::ConstructFromText(typed, 0);
        EXPECT_FALSE(doc.AddFunctionEquationConstraint(graph, value, kind).expired());
        return graph;
    };
    const Case cases[] = {
        {"drawn y = x^2/4", [](vxDoc& d) { return DrawFunction(d, 0, u"x^2/4"); }, u"x", 3.0, s_point(3.0, 2.25)},
        {"drawn r = t/2", [](vxDoc& d) { return DrawFunction(d, 1, u"t/2"); }, u"t", 2.0,
         s_point(std::cos(2.0), std::sin(2.0))},
        {"drawn (cos t, 2 sin t)", [](vxDoc& d) { return DrawFunction(d, 2, u"cos(t)", u"2*sin(t)"); }, u"t", 1.0,
         s_point(std::cos(1.0), 2 * std::sin(1.0))},
        {"typed equation x^2/4", [&](vxDoc& d) { return typedEquation(d, 0, u"X", u"x^2/4"); }, u"x", 3.0,
         s_point(3.0, 2.25)},
        {"typed polar equation t/2", [&](vxDoc& d) { return typedEquation(d, 1, u"T", u"t/2"); }, u"t", 2.0,
         s_point(std::cos(2.0), std::sin(2.0))},
        {"equation edited to x^3/9",
         [&](vxDoc& d) {
             const vxItemShared graph = typedEquation(d, 0, u"X", u"X^2/4");
             const auto equations = valuefig::ItemsOf<vxFunctionEquationConstraint>(d);
             EXPECT_EQ(equations.size(), 1u);
             if (!equations.empty()) {
                 EXPECT_TRUE(d.SetFunctionEquationConstraintValue(equations[0], SymExpression(Parsed(u"x^3/9")), true));
             }
             return graph;
         },
         u"x", 3.0, s_point(3.0, 3.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxDoc doc;
        valuefig::Point(doc, 0, 0);
        const vxItemShared graph = c.build(doc);
        ASSERT_TRUE(graph);
        ASSERT_TRUE(Settle(doc));
        const s_point at = CurveAt(graph, c.u);
        EXPECT_NEAR(at.x.value, c.expected.x.value, 1e-12);
        EXPECT_NEAR(at.y.value, c.expected.y.value, 1e-12);
        EXPECT_FALSE(HasVariable(doc, c.userVariable)) << "a variable " << Narrow(c.userVariable) << " was made";
        const std::string first = Saved(doc);
        EXPECT_EQ(first.find("<variable "), std::string::npos) << "the file holds a variable";

        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, Utf16(first)));
        ASSERT_TRUE(Settle(opened));
        const auto graphs = valuefig::ItemsOf<vxFunction>(opened);
        ASSERT_EQ(graphs.size(), 1u);
        const s_point again = CurveAt(graphs[0], c.u);
        EXPECT_NEAR(again.x.value, c.expected.x.value, 1e-12);
        EXPECT_NEAR(again.y.value, c.expected.y.value, 1e-12);
        const std::string second = Saved(opened);
        EXPECT_TRUE(second == first) << "the reopened figure saves differently";
        if (second != first)
            ExpectNearlySameText(Utf16(second), Utf16(first), "the second save", 0.0);
    }
}

namespace {

double Distance(vxDoc& doc)
{
    std::vector<SCGObject> points;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        if (!o->IsRemoved() && o->GetTypeId() == GType::Point)
            points.push_back(o);
    });
    EXPECT_EQ(points.size(), 2u);
    return points.size() == 2 ? doc.GetFigureEngine()->MeasureDistanceValue(points[0], points[1]).value : NAN;
}

} // namespace

// A function defined in the Variables pane before anything applies it, then
// a distance bound to f(3): the distance is the definition's value at 3, in
// the window, in the file as it opens, and in a file that holds the
// definition before the constraint that applies it.
TEST(FigureAgreement, AFunctionDefinedBeforeItsFirstUseIsTheOneUsed)
{
    const struct {
        const char16_t* body;
        double atThree;
    } cases[] = {{u"x^2+1", 10.0}, {u"sqrt(x)+x/2", std::sqrt(3.0) + 1.5}, {u"2^x", 8.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.body));
        vxDoc doc;
        std::u16string message;
        ASSERT_TRUE(doc.GetFunctions().Define(u"f", c.body, message)) << Narrow(message);
        const vxItemShared A = valuefig::Point(doc, 0, 0), B = valuefig::Point(doc, 4, 0);
        ASSERT_FALSE(doc.AddDistanceConstraint(A, B, valuefig::Text(u"f(3)")).expired());
        ASSERT_TRUE(Settle(doc));
        EXPECT_NEAR(Distance(doc), c.atThree, 1e-9);
        const std::u16string saved = Utf16(Saved(doc));

        // As saved (the definitions after the items), and with the
        // definitions first, as another writer may order them.
        std::u16string first = saved;
        const std::size_t from = first.find(u"<variables>"), to = first.find(u"</variables>");
        ASSERT_TRUE(from != std::u16string::npos && to != std::u16string::npos);
        const std::u16string section = first.substr(from, to + 12 - from);
        first.erase(from, section.size());
        first.insert(first.find(u"<point "), section);
        for (const std::u16string& text : {saved, first}) {
            vxDoc opened;
            ASSERT_TRUE(vxDocIO::ReadText(opened, text));
            ASSERT_TRUE(Settle(opened));
            EXPECT_NEAR(Distance(opened), c.atThree, 1e-9);
        }
    }
}

// Points A and B and the expressions 1/3+5, r*2 and f(2); 1/3+5 renamed a,
// then r*2 renamed b: each rename changes the figure, its file and its
// history by one step, or is refused with its reason and changes nothing.
TEST(FigureAgreement, ARenameThatAnswersTrueRenames)
{
    vxDoc doc;
    figsteps::Point(doc, 0, 0);
    figsteps::Point(doc, 5, 0);
    std::vector<std::shared_ptr<vxExpression>> expressions;
    double y = 6;
    for (const char16_t* text : {u"1/3+5", u"r*2", u"f(2)"}) {
        expressions.push_back(std::dynamic_pointer_cast<vxExpression>(
            doc.AddExpression(s_point(5, y += 2), MUIStringHandleFromText(u"0"), 0, nullptr, nullptr, nullptr).lock()));
        ASSERT_TRUE(expressions.back());
        doc.SetItemText(expressions.back(), text, true);
        ASSERT_TRUE(Settle(doc));
    }
    ASSERT_TRUE(Settle(doc));
    const struct {
        std::size_t expression;
        const char16_t* name;
    } steps[] = {{0, u"a"}, {1, u"b"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(Narrow(step.name));
        const std::u16string before = SnapshotText(doc);
        const std::string savedBefore = Saved(doc);
        const int history = CommandHistory(doc).GetCount();
        auto& result = dynamic_cast<vxItemSymbolicResult&>(*expressions[step.expression]);
        const std::u16string old = result.GetOutputNameText();
        const bool taken = doc.SetOutputName(expressions[step.expression], step.name, 1, false);
        ASSERT_TRUE(Settle(doc));
        if (!taken) {
            EXPECT_FALSE(doc.GetLastEditMessage().empty()) << "refused without a reason";
            EXPECT_EQ(CommandHistory(doc).GetCount(), history) << "refused but left a step";
            EXPECT_TRUE(Saved(doc) == savedBefore) << "refused but changed the file";
            continue;
        }
        EXPECT_EQ(result.GetOutputNameText(), step.name);
        EXPECT_EQ(CommandHistory(doc).GetCount(), history + 1);
        EXPECT_NE(SnapshotText(doc), before) << "the undo snapshot did not change";
        const std::u16string file = Utf16(Saved(doc));
        EXPECT_NE(file.find(u"\"" + std::u16string(step.name) + u"\""), std::u16string::npos)
            << "the file does not hold the new name";
        EXPECT_EQ(file.find(u"\"" + old + u"\""), std::u16string::npos) << "the file still holds " << Narrow(old);
        // The step holds the rename: undo gives the old name back, redo
        // the new one and the same file.
        ASSERT_TRUE(CommandHistory(doc).Undo());
        ASSERT_TRUE(Settle(doc));
        EXPECT_EQ(WithoutRequestIds(SnapshotText(doc)), WithoutRequestIds(before)) << "undo";
        ASSERT_TRUE(CommandHistory(doc).Redo());
        ASSERT_TRUE(Settle(doc));
        expressions = valuefig::ItemsOf<vxExpression>(doc);
        ASSERT_EQ(expressions.size(), 3u);
        EXPECT_EQ(dynamic_cast<vxItemSymbolicResult&>(*expressions[step.expression]).GetOutputNameText(), step.name);
        EXPECT_EQ(WithoutRequestIds(Utf16(Saved(doc))), WithoutRequestIds(file)) << "redo";
        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, file));
        ASSERT_TRUE(Settle(opened));
        const auto reopened = valuefig::ItemsOf<vxExpression>(opened);
        ASSERT_EQ(reopened.size(), 3u);
        EXPECT_EQ(dynamic_cast<vxItemSymbolicResult&>(*reopened[step.expression]).GetOutputNameText(), step.name);
    }
}

namespace {

// Figures whose solve lands a point in the last digits of where it was.
struct SolvedFigure {
    const char* name;
    std::function<void(vxDoc&)> build;
};

const SolvedFigure kSolvedFigures[] = {
    {"a corner of an angle held to t",
     [](vxDoc& doc) {
         const vxItemShared A = figsteps::Point(doc, 0, 0), B = figsteps::Point(doc, 4.3, 0.7),
                            C = figsteps::Point(doc, 3.1, 4.9);
         const vxItemShared ab = figsteps::Segment(doc, A, B), bc = figsteps::Segment(doc, B, C);
         doc.AddAngleConstraint(ktAngleQuadrant(true, false), ab, bc, valuefig::Text(u"t"));
     }},
    {"a triangle with two distances and an angle",
     [](vxDoc& doc) {
         const vxItemShared A = figsteps::Point(doc, 0.3, 0.1), B = figsteps::Point(doc, 5, 0.2),
                            C = figsteps::Point(doc, 6, 3.5);
         const vxItemShared ab = figsteps::Segment(doc, A, B), bc = figsteps::Segment(doc, B, C);
         doc.AddDistanceConstraint(A, B, valuefig::Text(u"sqrt(27)"));
         doc.AddDistanceConstraint(A, C, valuefig::Text(u"7/3"));
         doc.AddAngleConstraint(ktAngleQuadrant(true, false), ab, bc, valuefig::Text(u"2"));
     }},
};

} // namespace

// Open -> save gives the bytes it opened, cycle after cycle, and undo ->
// redo the bytes saved before the undo.
TEST(FigureAgreement, OpenAndSaveAndUndoAndRedoGiveTheSameBytes)
{
    for (const SolvedFigure& figure : kSolvedFigures) {
        SCOPED_TRACE(figure.name);
        vxDoc doc;
        figure.build(doc);
        ASSERT_TRUE(Settle(doc));
        const std::string saved = Saved(doc);
        std::string text = saved;
        for (int cycle = 0; cycle < 4; ++cycle) {
            vxDoc opened;
            ASSERT_TRUE(vxDocIO::ReadText(opened, Utf16(text)));
            ASSERT_TRUE(Settle(opened));
            const std::string again = Saved(opened);
            EXPECT_TRUE(again == text) << "cycle " << cycle;
            if (again != text) {
                ExpectNearlySameText(Utf16(again), Utf16(text), "cycle " + std::to_string(cycle), 0.0);
                break;
            }
            text = again;
        }
        for (int cycle = 0; cycle < 3; ++cycle) {
            ASSERT_TRUE(CommandHistory(doc).Undo());
            ASSERT_TRUE(Settle(doc));
            ASSERT_TRUE(CommandHistory(doc).Redo());
            ASSERT_TRUE(Settle(doc));
            const std::string redone = Saved(doc);
            EXPECT_EQ(WithoutRequestIds(Utf16(redone)), WithoutRequestIds(Utf16(saved))) << "redo " << cycle;
        }
    }
}

// What a file holds that no figure could keep or save takes the default the
// file format gives for an unusable value: the file opens, saves, and the
// saved file opens again to the same bytes.
TEST(FigureAgreement, AnUnusableSettingReadsAsItsDefaultAndTheFigureSavesAndOpens)
{
    vxDoc doc;
    const vxItemShared A = figsteps::Point(doc, 0, 0), B = figsteps::Point(doc, 3, 1);
    ASSERT_FALSE(doc.AddDistanceConstraint(A, B, valuefig::Text(u"t")).expired());
    const vxItemShared ab = figsteps::Segment(doc, A, B);
    ASSERT_FALSE(doc.AddDirectionConstraint(ab, 1, valuefig::Text(u"1/2")).expired());
    ASSERT_TRUE(Settle(doc));
    const std::string saved = Narrow(Utf16(Saved(doc)));
    ASSERT_NE(saved.find("<variable name=\"t\""), std::string::npos);
    ASSERT_NE(saved.find("angle_slide=\""), std::string::npos);
    const struct {
        const char* what;
        std::regex from;
        const char* to;
        const char* read;  // what the saved file then holds
    } cases[] = {
        {"min NaN", std::regex(R"re(min="[^"]*")re"), "min=\"NaN\"", "min=\"0.0\""},
        {"max -inf", std::regex(R"re(max="[^"]*")re"), "max=\"-inf\"", "max=\"1.0\""},
        {"min 1e999", std::regex(R"re(min="[^"]*")re"), "min=\"1e999\"", "min=\"0.0\""},
        {"angle_slide 1e308", std::regex(R"re(angle_slide="[^"]*")re"), "angle_slide=\"1e308\"", "angle_slide=\"0.0\""},
        {"angle_slide inf", std::regex(R"re(angle_slide="[^"]*")re"), "angle_slide=\"inf\"", "angle_slide=\"0.0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string hostile = std::regex_replace(saved, c.from, c.to);
        ASSERT_NE(hostile, saved);
        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, ToU16String(wxString::FromUTF8(hostile))))
            << Narrow(ToU16String(opened.GetReadRefusal()));
        ASSERT_TRUE(Settle(opened));
        std::string bytes;
        ASSERT_TRUE(vxDocIO::WriteFileText(opened, bytes)) << Narrow(ToU16String(opened.GetSaveRefusal()));
        const std::string first = Narrow(Utf16(bytes));
        EXPECT_NE(first.find(c.read), std::string::npos);
        vxDoc again;
        ASSERT_TRUE(vxDocIO::ReadText(again, Utf16(bytes))) << Narrow(ToU16String(again.GetReadRefusal()));
        ASSERT_TRUE(Settle(again));
        EXPECT_TRUE(Saved(again) == bytes) << "open -> save";
    }
}

namespace {
// The warnings logged while it lives.
struct CapturedLog : wxLog {
    CapturedLog() : previous(wxLog::SetActiveTarget(this)), level(wxLog::GetLogLevel())
    {
        wxLog::SetLogLevel(wxLOG_Warning);
    }
    ~CapturedLog() override
    {
        wxLog::SetLogLevel(level);
        wxLog::SetActiveTarget(previous);
    }
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override { text += message; }
    wxLog* previous;
    wxLogLevel level;
    wxString text;
};
} // namespace

// An equation whose number no file keeps (10^10^10 is no finite number) is
// refused when typed or added, with the reason, and changes nothing; one
// the figure takes saves, opens with its equation and saves the same bytes.
TEST(FigureAgreement, AnEquationTheFileCannotKeepIsRefusedWhenTyped)
{
    const struct {
        const char16_t* typed;
        bool kept;
    } cases[] = {{u"x^2+y^2=10^10^10", false}, {u"x^2+y^2=1e400", false}, {u"(x-2)^2+y^2=10^2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        for (const bool added : {false, true}) {
            vxDoc doc;
            const vxItemShared held = valuefig::Circle(doc, 10, 1, 2);
            vxItemShared equation;
            if (!added) {
                equation = doc.AddEquationConstraint(held, 1, valuefig::Text(u"(x-10)^2+(y-1)^2=4")).lock();
                ASSERT_TRUE(equation);
            }
            ASSERT_TRUE(Settle(doc));
            const std::string before = Saved(doc);
            const int steps = CommandHistory(doc).GetCount();
            doc.SetLastEditMessage(u"");
            bool taken = false;
            std::u16string reason;
            if (added) {
                // The command says why in a warning.
                CapturedLog log;
                taken = !doc.AddEquationConstraint(held, 1, valuefig::Text(c.typed)).expired();
                reason = ToU16String(log.text);
            } else {
                doc.SetItemText(equation, c.typed, true);
                reason = doc.GetLastEditMessage();
                taken = reason.empty();
            }
            ASSERT_TRUE(Settle(doc));
            EXPECT_EQ(taken, c.kept) << (added ? "added" : "typed");
            if (!taken) {
                EXPECT_NE(reason.find(u"too large"), std::u16string::npos) << Narrow(reason);
                EXPECT_EQ(CommandHistory(doc).GetCount(), steps) << "refused but left a step";
                EXPECT_EQ(WithoutRequestIds(Utf16(Saved(doc))), WithoutRequestIds(Utf16(before)));
                continue;
            }
            const std::string saved = Saved(doc);
            vxDoc opened;
            ASSERT_TRUE(vxDocIO::ReadText(opened, Utf16(saved)));
            ASSERT_TRUE(Settle(opened));
            EXPECT_EQ(valuefig::ItemsOf<vxEquationConstraint>(opened).size(), 1u);
            EXPECT_TRUE(Saved(opened) == saved) << "open -> save";
        }
    }
}

// A save killed part of the way leaves its hidden temporary beside the
// file; the next save of that file removes it (and only what a save could
// have left: a user's own hidden file of such a name stays).
TEST(FigureAgreement, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    const wxString folder = wxFileName::CreateTempFileName("pl-saves");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    auto entries = [&] {
        std::vector<std::string> names;
        wxDir dir(folder);
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
            names.push_back(name.utf8_string());
        std::sort(names.begin(), names.end());
        return names;
    };
    vxDoc doc;
    figsteps::Point(doc, 1, 2);
    // The bytes a save writes: the byte-order mark, then the text.
    std::string text("\xFF\xFE", 2);
    std::string body;
    ASSERT_TRUE(vxDocIO::WriteFileText(doc, body));
    text += body;
    for (const char* file : {"work.xml", "work.pen"}) {
        SCOPED_TRACE(file);
        const wxString target = folder + "/" + file;
        // Two saves killed half way through the bytes.
        for (int writer = 0; writer < 2; ++writer) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                wxString error;
                WriteFileSafely(
                    target,
                    [&](wxOutputStream& out) {
                        out.Write(text.data(), text.size() / 2);
                        out.Sync();
                        raise(SIGKILL);
                        return true;
                    },
                    error);
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));
        }
        std::ofstream(wxString(folder + "/.work123456").utf8_string()) << "mine";
        ASSERT_EQ(entries().size(), 3u + (std::string(file) == "work.pen" ? 1u : 0u));
        if (std::string(file) == "work.xml") {
            EXPECT_TRUE(doc.OnSaveDocument(target));
        } else {
            wxString error;
            EXPECT_TRUE(vxDocIO::SaveDocumentFile(doc, target, error)) << error;
        }
        const std::vector<std::string> expected =
            std::string(file) == "work.xml" ? std::vector<std::string>{".work123456", "work.xml"}
                                            : std::vector<std::string>{".work123456", "work.pen", "work.xml"};
        EXPECT_EQ(entries(), expected);
        vxDoc opened;
        EXPECT_TRUE(vxDocIO::LoadDocument(opened, target, std::string(file) == "work.pen"));
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// A picture whose embedded data is damaged opens with a warning and saves
// back as it was read: the same data and the size the file recorded.
TEST(FigureAgreement, APictureWithDamagedDataSavesAsItWasRead)
{
    vxDoc doc;
    figsteps::Point(doc, 0, 0);
    wxImage image(3, 2);
    image.SetRGB(1, 1, 200, 10, 30);
    ASSERT_FALSE(doc.AddPictureFromImage(image).expired());
    const std::string saved = Narrow(Utf16(Saved(doc)));
    ASSERT_NE(saved.find("source_width=\"3\" source_height=\"2\""), std::string::npos);
    static const std::regex data(R"re((<picture[^>]*>[\s\S]*?<!\[CDATA\[)[^\]]*\]\]>)re");
    ASSERT_TRUE(std::regex_search(saved, data));
    for (const char* damaged : {"iVBORw0KGgoAAAANSUhEUgAAAAMAAAAC", "not picture data", "AAAA"}) {
        SCOPED_TRACE(damaged);
        const std::string hostile = std::regex_replace(saved, data, std::string("$1") + damaged + "]]>");
        vxDoc opened;
        {
            wxLogNull quiet;
            ASSERT_TRUE(vxDocIO::ReadText(opened, ToU16String(wxString::FromUTF8(hostile))));
        }
        const std::string first = Narrow(Utf16(Saved(opened)));
        EXPECT_NE(first.find("source_width=\"3\" source_height=\"2\""), std::string::npos);
        EXPECT_NE(first.find(std::string("<![CDATA[") + damaged + "]]>"), std::string::npos);
        vxDoc again;
        {
            wxLogNull quiet;
            ASSERT_TRUE(vxDocIO::ReadText(again, ToU16String(wxString::FromUTF8(first))));
        }
        EXPECT_EQ(Narrow(Utf16(Saved(again))), first) << "open -> save";
    }
}

// Every kept hostile file that opens saves, its save opens, and open -> save
// of that is a fixed point (derived numbers, the places of a chain's
// vertices and the variables of a file without its section included).
TEST(FigureAgreement, EveryHostileFileThatOpensSavesAndItsSaveIsAFixedPoint)
{
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("pl-hostile-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    int opened = 0, files = 0;
    for (const auto& entry : fs::directory_iterator(PL_FUZZ_INPUTS)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(in)), {});
        ++files;
        if (input.empty())
            continue;
        const bool compressed = (static_cast<unsigned char>(input[0]) & 1) != 0;
        const fs::path path = scratch / (compressed ? "input.qv" : "input.xml");
        std::ofstream(path, std::ios::binary).write(input.data() + 1, static_cast<std::streamsize>(input.size() - 1));
        vxDoc doc;
        bool loaded = false;
        {
            wxLogNull quiet;
            loaded = vxDocIO::LoadDocument(doc, wxString(path.string()), compressed);
        }
        if (!loaded)
            continue;
        ++opened;
        ASSERT_TRUE(Settle(doc));
        std::string saved;
        ASSERT_TRUE(vxDocIO::WriteFileText(doc, saved)) << Narrow(ToU16String(doc.GetSaveRefusal()));
        vxDoc again;
        {
            wxLogNull quiet;
            ASSERT_TRUE(vxDocIO::ReadText(again, Utf16(saved))) << Narrow(ToU16String(again.GetReadRefusal()));
        }
        ASSERT_TRUE(Settle(again));
        // (A file opened from its path takes the file's name as its title.)
        static const std::regex title(R"re(<document name="([^"]*)" id="0" type="([a-z]*)" title="[^"]*")re");
        const std::string first = std::regex_replace(Narrow(Utf16(saved)), title, "<document name=\"$1\" id=\"0\" type=\"$2\" title=\"\"");
        const std::string second = Narrow(Utf16(Saved(again)));
        EXPECT_TRUE(second == first) << "open -> save";
        if (second != first)
            ExpectNearlySameText(second, first, "the second save", 0.0);
    }
    fs::remove_all(scratch);
    std::printf("%d of %d kept hostile files open\n", opened, files);
    EXPECT_GT(opened, 0);
}

namespace {

// The text of a figure with an n-gon, a rotated segment, a polygon and an
// incidence, each step as the windows make it.
std::string RichFigureText()
{
    vxDoc doc;
    const vxItemShared O = figsteps::Point(doc, 0, 0), V = figsteps::Point(doc, 2, 0.5);
    EXPECT_FALSE(doc.AddNgon(O, V, SymScalar::ConstructInt(5), {}).expired());
    const vxItemShared A = figsteps::Point(doc, 4, 1), B = figsteps::Point(doc, 6, 2), C = figsteps::Point(doc, 5, 4);
    const vxItemShared ab = figsteps::Segment(doc, A, B);
    EXPECT_FALSE(doc.AddRotation({ab}, O, valuefig::Text(u"pi/3")).expired());
    EXPECT_FALSE(
        doc.AddPolygonFromVertices({A->GetEngineObject(), B->GetEngineObject(), C->GetEngineObject()}, {}).expired());
    const vxItemShared circle = valuefig::Circle(doc, -4, -3, 1.5);
    const vxItemShared P = figsteps::Point(doc, -2.5, -3);
    doc.AddIncidence(P, circle);
    EXPECT_TRUE(Settle(doc));
    return Narrow(Utf16(Saved(doc)));
}

// Opened, the text's first save opens and saves to the same bytes.
void ExpectFirstSaveIsAFixedPoint(const std::string& text, const std::string& what)
{
    SCOPED_TRACE(what);
    vxDoc doc;
    bool read = false;
    {
        wxLogNull quiet;
        read = vxDocIO::ReadText(doc, ToU16String(wxString::FromUTF8(text)));
    }
    if (!read)
        return;
    ASSERT_TRUE(Settle(doc));
    const std::string first = Saved(doc);
    for (int cycle = 0; cycle < 2; ++cycle) {
        vxDoc again;
        ASSERT_TRUE(vxDocIO::ReadText(again, Utf16(first)));
        ASSERT_TRUE(Settle(again));
        const std::string next = Saved(again);
        EXPECT_TRUE(next == first) << "save " << cycle + 2 << " differs from the first";
        if (next != first) {
            ExpectNearlySameText(Utf16(next), Utf16(first), "cycle", 0.0);
            return;
        }
    }
}

} // namespace

// Files another writer or a damage made: without an element's index, with
// two documents, with an element inside another that holds none. Whatever
// of them opens saves to a file that opens and saves to the same bytes.
TEST(FigureAgreement, TheFirstSaveOfEveryFileThatOpensIsAFixedPoint)
{
    const std::string text = RichFigureText();
    ExpectFirstSaveIsAFixedPoint(text, "as saved");
    const struct {
        const char* what;
        std::regex from;
        const char* to;
    } cases[] = {
        {"an n-gon without its index", std::regex(R"re((<ngon[^>]*?) index="[0-9]+")re"), "$1"},
        {"a rotation without its index", std::regex(R"re((<rotation[^>]*?) index="[0-9]+")re"), "$1"},
        {"no index anywhere", std::regex(R"re( index="[0-9]+")re"), ""},
        {"two documents", std::regex(R"re((<document [\s\S]*</document>))re"), "$1$1"},
    };
    for (const auto& c : cases) {
        const std::string hostile = std::regex_replace(text, c.from, c.to, std::regex_constants::format_first_only);
        EXPECT_NE(hostile, text) << c.what;
        ExpectFirstSaveIsAFixedPoint(hostile, c.what);
    }
    // Two figures in one file are refused, and say so.
    vxDoc doc;
    const std::string two = std::regex_replace(text, std::regex(R"re((<document [\s\S]*</document>))re"), "$1$1");
    EXPECT_FALSE(vxDocIO::ReadText(doc, ToU16String(wxString::FromUTF8(two))));
    EXPECT_NE(doc.GetReadRefusal().Find("more than one figure"), wxNOT_FOUND) << doc.GetReadRefusal();
}

// f defined as q(x) with q defined nowhere, and a value f(2): q takes the
// shape a function the figure does not know starts with. The first save is
// the file a reopened figure writes, and redo gives the saved bytes back,
// whichever comes first, the definition or the value.
TEST(FigureAgreement, AFunctionDefinedWithAnUndefinedOneSavesAsItReadsBack)
{
    for (const bool definedFirst : {true, false}) {
        SCOPED_TRACE(definedFirst ? "defined first" : "value first");
        vxDoc doc;
        figsteps::Point(doc, 0, 0);
        std::u16string message;
        auto define = [&] { ASSERT_TRUE(doc.GetFunctions().Define(u"f", u"q(x)", message)) << Narrow(message); };
        if (definedFirst)
            define();
        const auto value = std::dynamic_pointer_cast<vxExpression>(
            doc.AddExpression(s_point(5, 5), MUIStringHandleFromText(u"0"), 0, nullptr, nullptr, nullptr).lock());
        ASSERT_TRUE(value);
        doc.SetItemText(value, u"f(2)", true);
        if (!definedFirst)
            define();
        ASSERT_TRUE(Settle(doc));
        const std::string saved = Saved(doc);
        std::string text = saved;
        for (int cycle = 0; cycle < 2; ++cycle) {
            vxDoc opened;
            ASSERT_TRUE(vxDocIO::ReadText(opened, Utf16(text)));
            ASSERT_TRUE(Settle(opened));
            // The first save numbers the value's computation in this run;
            // a reopened figure keeps the value it read, with none.
            const std::string again = Saved(opened);
            const bool same = cycle == 0 ? WithoutRequestIds(Utf16(again)) == WithoutRequestIds(Utf16(text))
                                         : again == text;
            EXPECT_TRUE(same) << "open -> save, cycle " << cycle;
            if (!same) {
                ExpectNearlySameText(Utf16(again), Utf16(text), "cycle " + std::to_string(cycle), 0.0);
                break;
            }
            text = again;
        }
        ASSERT_TRUE(CommandHistory(doc).Undo());
        ASSERT_TRUE(Settle(doc));
        ASSERT_TRUE(CommandHistory(doc).Redo());
        ASSERT_TRUE(Settle(doc));
        EXPECT_EQ(WithoutRequestIds(Utf16(Saved(doc))), WithoutRequestIds(Utf16(saved))) << "redo";
    }
}

// A file without its variables section (another writer's, or cut short by
// hand) whose spring and damper run over the variables k, L and c: those
// are the figure's own as soon as it opens, as in the figure saved, and the
// save that lists them opens and saves to the same bytes.
TEST(FigureAgreement, AFileWithoutItsVariablesSectionOpensWithTheVariablesItsValuesUse)
{
    vxDoc source;
    const vxItemShared A = figsteps::Point(source, 0, 0), B = figsteps::Point(source, 3, 0);
    ASSERT_FALSE(source.AddSpringDamperActuator(A, B, figsteps::Parts(source, true, true, false)).expired());
    ASSERT_TRUE(Settle(source));
    const std::string text = Narrow(Utf16(Saved(source)));
    ASSERT_FALSE(source.GetVariables().entries.empty());
    const std::string cut = std::regex_replace(text, std::regex(R"re(<variables>[\s\S]*</variables>)re"), "");
    ASSERT_NE(cut, text);
    vxDoc doc;
    ASSERT_TRUE(vxDocIO::ReadText(doc, ToU16String(wxString::FromUTF8(cut))));
    ASSERT_TRUE(Settle(doc));
    for (const auto& [name, variable] : source.GetVariables().entries) {
        SCOPED_TRACE(Narrow(name));
        ASSERT_EQ(doc.GetVariables().entries.count(name), 1u) << "not the figure's variable";
        EXPECT_EQ(doc.GetVariables().GetVariable(name).value.GetValue().value, variable.value.GetValue().value);
    }
    EXPECT_EQ(Narrow(Utf16(Saved(doc))), text) << "saved as the figure it was cut from";
    ExpectFirstSaveIsAFixedPoint(cut, "without the section");
}
