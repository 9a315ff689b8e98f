// A point fixed on y = x^2/4 at the parameter t, exported with a slider for
// t: the page in headless chromium (the slider moved by keys), the Lua
// program on the shipped runtime and the Java applet in its harness put the
// point where the program puts it at five slider values; so do the
// Mathematica module's coordinates.
#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppletDocumentSupport.h"
#include "AppletRunSupport.h"
#include "AppletTestSupport.h"
#include "applets/AppletGeometryObject.h"
#include "applets/AppletModel.h"
#include "applets/vxAppletGeneratorVisitor.h"
#include "items/DocumentOperations.h"
#include "items/vxPoint.h"

namespace {

// y = x^2/4 over [-4, 4] with its equation, P on it at t, t on a slider.
struct GraphFigure {
    vxDoc doc;
    vxItemShared graph, p;
    vxAppletSettings settings;

    GraphFigure()
    {
        vxDoc::FunctionRecord record;
        record.first = record.third = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
        record.second = vxValue::ConstructFromText(u"x^2/4", 0).GetExpression(0).AsSymScalar();
        record.start = SCReal(-4.0), record.end = SCReal(4.0);
        graph = doc.AddFunction(record).lock();
        vxValue equation = vxValue::ConstructFromText(u"x^2/4", 0);
        EXPECT_FALSE(doc.AddFunctionEquationConstraint(graph, equation, 0).expired());
        p = ops::AddPoint(doc, 1, 3);
        EXPECT_FALSE(doc.AddPointProportionality(graph, p, vxValue::ConstructFromText(u"t", 0)).expired());
        doc.GetVariables().Refresh();
        EXPECT_TRUE(ops::SetVariableValue(doc, u"t", 1.0));
        doc.GetVariables().Refresh();
        doc.GetVariables().ApplyAll();
        SymVariableArray variables;
        doc.GetEngineVariables(variables);
        vxAppletIOEntry slider(u"t", u"t", 1, true);
        for (std::int32_t i = 0; i < variables.GetCount(); ++i)
            if (variables.GetName(i)->ToMapleText(false) == u"t")
                slider.index = i;
        settings.SetInput(slider);
        settings.name = "Along";
    }

    // P as the program places it with t at the value.
    s_point At(double t)
    {
        EXPECT_TRUE(ops::SetVariableValue(doc, u"t", t));
        doc.GetFigureEngine()->ResolveConstraints();
        return std::static_pointer_cast<vxPoint>(p)->GetPosition();
    }

    // The program's name of P's coordinates (X and Y follow it).
    std::string PointName(const AppletModel& model) const
    {
        for (const AppletGeometryObject* object : model.objects)
            if (object->source == p->GetEngineObject().Get())
                return Utf8(object->identifier);
        return "";
    }
};

// Each line "t x y" against the program's P at that t and the graph.
void ExpectOnTheGraph(GraphFigure& figure, const std::vector<std::vector<double>>& lines, const std::string& where)
{
    for (const std::vector<double>& line : lines) {
        ASSERT_EQ(line.size(), 3u) << where;
        const s_point want = figure.At(line[0]);
        EXPECT_NEAR(line[1], want.x.value, 1e-9) << where << " at t = " << line[0];
        EXPECT_NEAR(line[2], want.y.value, 1e-9) << where << " at t = " << line[0];
        EXPECT_NEAR(line[2], line[0] * line[0] / 4.0, 1e-9) << where << " at t = " << line[0];
    }
}

}  // namespace

TEST(AppletPointAlongGraph, ThePageLuaAndJavaPutThePointWhereTheProgramDoes)
{
    RequireTool("chromium");
    RequireTool("lua5.1");
    const SourceResources resources;
    const std::string dir = MakeTempDir();
    std::printf("files in %s\n", dir.c_str());
    GraphFigure figure;

    // The page: the slider to its start, three steps along it and its end.
    vxJavaScriptGeneratorVisitor page(&figure.doc, figure.settings, false, u"", false);
    page.GenerateScript();
    ASSERT_NE(page.model, nullptr);
    const std::string name = figure.PointName(*page.model);
    ASSERT_FALSE(name.empty());
    std::u16string program = page.programText;
    ASSERT_TRUE(AppendJavaScriptSupportCode(program));
    const std::string pageFile = dir + "/along.html";
    WriteFileText(pageFile, Utf8(page.pageHead) + Utf8(program) + Utf8(page.pageTail));
    const std::string values = R"({"eval": "[t, )" + name + "X, " + name + R"(Y]"})";
    const std::string steps = "[{\"focus\": \"UIt\"}, {\"press\": \"Home\"}, " + values +
                              ", {\"press\": \"ArrowRight\", \"repeat\": 20}, " + values +
                              ", {\"press\": \"ArrowRight\", \"repeat\": 35}, " + values +
                              ", {\"press\": \"ArrowRight\", \"repeat\": 30}, " + values + ", {\"screenshot\": \"" +
                              dir + "/page.png\"}, {\"press\": \"End\"}, " + values + "]";
    WriteFileText(dir + "/steps.json", steps);
    const std::vector<std::string> driven = DriverLines(pageFile, dir + "/steps.json");
    ASSERT_FALSE(driven.empty());
    EXPECT_EQ(driven[0].substr(0, 2), "0 ") << driven[0];
    std::vector<std::vector<double>> pageLines;
    for (std::size_t i = 1; i < driven.size(); ++i)
        if (LineNumbers(driven[i]).size() == 3)
            pageLines.push_back(LineNumbers(driven[i]));
    ASSERT_EQ(pageLines.size(), 5u) << ::testing::PrintToString(driven);
    EXPECT_EQ(pageLines.front()[0], -4.0);
    EXPECT_EQ(pageLines.back()[0], 4.0);
    for (std::size_t i = 1; i < pageLines.size(); ++i)
        EXPECT_GT(pageLines[i][0], pageLines[i - 1][0]) << "the slider moved t";
    ExpectOnTheGraph(figure, pageLines, "page");

    // Lua on the shipped runtime, exported at t = 1.
    figure.At(1.0);
    vxLuaGeneratorVisitor lua(&figure.doc, figure.settings);
    lua.GenerateScript();
    std::u16string luaText = lua.programText, ignored;
    ASSERT_TRUE(AppendLuaSupportCode(luaText, ignored));
    WriteFileText(dir + "/along.lua", Utf8(luaText));
    const std::string luaName = figure.PointName(*lua.model);
    std::string run = "dofile('" + dir + "/along.lua')\n" + std::string(kLuaQuietSurface) +
                      "commonStart(surface, 400, 300)\n"
                      "local slider\n"
                      "for i, c in ipairs(controlArray) do if c.type == 'slider' then slider = i end end\n"
                      "for _, v in ipairs({-3.5, -1.25, 0, 2.2, 3.9}) do\n"
                      "  onSliderChange(slider, v)\n"
                      "  print(string.format('%.17g %.17g %.17g', t, " + luaName + "X, " + luaName + "Y))\n"
                      "end\n";
    WriteFileText(dir + "/run.lua", run);
    const std::string out = RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
    std::vector<std::vector<double>> luaLines;
    for (const std::string& line : SplitLines(out))
        luaLines.push_back(LineNumbers(line));
    ASSERT_EQ(luaLines.size(), 5u) << out;
    EXPECT_EQ(luaLines[1][0], -1.25);
    ExpectOnTheGraph(figure, luaLines, "lua");

    // The Mathematica module (no kernel here): P's two dynamic coordinates,
    // read back as expressions in t, at five values of its slider over [-4, 4].
    {
        vxAppletGeneratorVisitor module(&figure.doc, figure.settings, 1);
        module.Generate();
        const std::string text = Utf8(module.programText);
        WriteFileText(dir + "/along.m", text);
        const std::string moduleName = figure.PointName(*module.model);
        EXPECT_NE(text.find("Slider[Dynamic[t],{-4,4}]"), std::string::npos) << text;
        std::vector<SymScalar> coordinates;
        for (const char* axis : {"X", "Y"}) {
            const std::string key = moduleName + axis + " =Dynamic@ ";
            const std::size_t at = text.find(key);
            ASSERT_NE(at, std::string::npos) << key << "\n" << text;
            const std::size_t from = at + key.size(), to = text.find(';', from);
            const std::string e = text.substr(from, to - from);
            coordinates.push_back(vxValue::ConstructFromText(std::u16string(e.begin(), e.end()), 0)
                                      .GetExpression(0)
                                      .AsSymScalar());
            ASSERT_FALSE(coordinates.back().IsNull()) << e;
        }
        std::vector<std::vector<double>> moduleLines;
        const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
        for (double v : {-4.0, -1.5, 0.5, 2.25, 4.0}) {
            std::vector<double> line{v};
            for (const SymScalar& c : coordinates) {
                SymScalar at = c.SubstituteVariable(t, SymScalar::ConstructReal(SCReal(v)), true);
                at.ReevaluateNumeric();
                line.push_back(at.GetValue().value);
            }
            moduleLines.push_back(line);
        }
        ExpectOnTheGraph(figure, moduleLines, "mathematica");
    }
    // The Java applet in its harness, its scrollbar for t set to each value.
    RequireTool("javac");
    RequireTool("java");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the harness needs a display (xvfb-run)";
    figure.At(1.0);
    vxAppletGeneratorVisitor java(&figure.doc, figure.settings, 0);
    java.Generate();
    std::u16string javaText = java.programText;
    ASSERT_TRUE(AppendJavaSupportCode(javaText));
    WriteFileText(dir + "/Along.java", Utf8(javaText));
    const std::string javaName = figure.PointName(*java.model);
    std::vector<std::vector<double>> javaLines;
    for (const char* value : {"-3", "-0.5", "0.75", "2", "3.5"}) {
        const std::string shown =
            CompileAndRunHarness(dir, dir + "/Along.java", std::string("Along java figure UIt ") + value + " " + javaName + " 0 0");
        ASSERT_NE(shown.find("exit=0"), std::string::npos) << shown;
        std::map<std::string, double> fields;
        std::istringstream in(shown);
        for (std::string l; std::getline(in, l);)
            if (const std::size_t eq = l.find('='); eq != std::string::npos && l.find(' ') == std::string::npos)
                fields[l.substr(0, eq)] = std::atof(l.c_str() + eq + 1);
        ASSERT_TRUE(fields.count("t") && fields.count(javaName + "X") && fields.count(javaName + "Y")) << shown;
        javaLines.push_back({fields["t"], fields[javaName + "X"], fields[javaName + "Y"]});
    }
    // The scrollbar keeps whole steps of its own: the values differ a little
    // from those asked, and the point is checked at the applet's own t.
    ExpectOnTheGraph(figure, javaLines, "java");
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxLog::SetLogLevel(wxLOG_Error);
    return RUN_ALL_TESTS();
}
