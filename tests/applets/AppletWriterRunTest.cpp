// The writers' programs run by the real tools, on hand-built figures whose
// coordinates are expressions in free and intermediate variables. The
// oracle is the engine's own numeric value of each expression. The page
// (head, program, common.js, tail) in headless chromium: no console error,
// every coordinate variable equal to the oracle, each point's colour where
// the page's transform puts it, a hostile title and label shown as typed
// and never run. node runs the program against a recording canvas, Lua 5.1
// on the recording host. The empty model's programs are accepted too. A
// missing tool fails the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "AppletFigures.h"
#include "AppletRunSupport.h"
#include "AppletTestSupport.h"
#include "applets/AppletSupportCode.h"
#include "applets/AppletWriter.h"

namespace {

const std::string kTools = PL_APPLETS_TEST_DIR "/runtime/";
const std::u16string kTitle = u"T </title><script>window.injected=1</script> \"q\" \\ back\nslash";
const std::u16string kLabel = u"L </script><script>window.injected=2</script> \"q\" \\ \n end";

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

std::string PageText(AppletModel& model)
{
    JavaScriptAppletWriter writer(model, u"Demo", true, true);
    CodeBuffer program, head, tail;
    EXPECT_TRUE(writer.WriteProgram(program, head, tail, nullptr));
    std::u16string page = head.text + program.text;
    EXPECT_TRUE(AppendJavaScriptSupportCode(page));
    return Utf8(page + tail.text);
}

std::string ProgramWithRuntime(AppletModel& model)
{
    JavaScriptAppletWriter writer(model, u"Demo", true, true);
    CodeBuffer program, head, tail;
    EXPECT_TRUE(writer.WriteProgram(program, head, tail, nullptr));
    std::u16string text = program.text;
    EXPECT_TRUE(AppendJavaScriptSupportCode(text));
    return Utf8(text);
}

std::string LuaWithRuntime(AppletModel& model)
{
    LuaAppletWriter writer(model, u"Demo", true);
    CodeBuffer buffer;
    EXPECT_TRUE(writer.WriteProgram(buffer));
    std::u16string file = buffer.text, clipboard = buffer.text;
    EXPECT_TRUE(AppendLuaSupportCode(file, clipboard));
    EXPECT_EQ(file, clipboard);
    return Utf8(file);
}

TEST(AppletWriterRun, PageInChromiumComputesDrawsAndShowsTextsAsTyped)
{
    RequireTool("node");
    RequireTool("chromium");
    RequireTool("convert");
    const SourceResources resources;
    ParabolaAndCircleFigure figure;
    figure.model->title = kTitle;
    figure.model->headerText = u"<em id=\"hdr\">header</em>";
    figure.p->label = kLabel;
    figure.p->showLabel = true;
    const std::string dir = MakeTempDir();
    WriteFileText(dir + "/page.html", PageText(*figure.model));

    std::string names;
    for (const ExpectedCoordinate& c : figure.expected)
        names += (names.empty() ? "" : ",") + c.name;
    // The title with its white space collapsed, as document.title reads it.
    std::string collapsed;
    for (const char c : Utf8(kTitle))
        collapsed += (c == '\n') ? ' ' : c;
    const std::string where =
        "(function(){var r=document.getElementById('display').getBoundingClientRect();"
        "var p=commonGlobal.world2Screen.apply(JGOB0X,JGOB0Y);var q=commonGlobal.world2Screen.apply(JGOB1X,JGOB1Y);"
        "return [Math.round(r.left+p.x),Math.round(r.top+p.y),Math.round(r.left+q.x),Math.round(r.top+q.y)];})()";
    const std::string steps =
        "[{\"eval\": " + JsonString("[" + names + "]") + "}, {\"eval\": \"typeof window.injected\"}, " +
        "{\"eval\": " + JsonString("document.title === " + JsonString(collapsed)) + "}, " +
        "{\"eval\": " + JsonString("document.querySelector('h1').textContent === " + JsonString(Utf8(kTitle))) +
        "}, {\"eval\": \"document.getElementById('hdr').textContent\"}, {\"eval\": " + JsonString(where) + "}, " +
        "{\"screenshot\": \"" + dir + "/page.png\"}]";
    WriteFileText(dir + "/steps.json", steps);
    const std::vector<std::string> lines = DriverLines(dir + "/page.html", dir + "/steps.json");
    ASSERT_GE(lines.size(), 7u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
    const std::vector<double> values = LineNumbers(lines[1]);
    ASSERT_EQ(values.size(), figure.expected.size()) << lines[1];
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], figure.expected[i].value, 1e-12) << figure.expected[i].name;
    EXPECT_EQ(lines[2], "\"undefined\"");
    EXPECT_EQ(lines[3], "true");
    EXPECT_EQ(lines[4], "true");
    EXPECT_EQ(lines[5], "\"header\"");
    const std::vector<double> at = LineNumbers(lines[6]);
    ASSERT_EQ(at.size(), 4u) << lines[6];
    EXPECT_EQ(PixelAt(dir + "/page.png", int(at[0]), int(at[1])), "0,0,255");
    EXPECT_EQ(PixelAt(dir + "/page.png", int(at[2]), int(at[3])), "255,0,0");
}

TEST(AppletWriterRun, ScriptRunsUnderNodeWithTheSameValues)
{
    RequireTool("node");
    const SourceResources resources;
    ParabolaAndCircleFigure figure;
    const std::string dir = MakeTempDir();
    WriteFileText(dir + "/program.js", ProgramWithRuntime(*figure.model));
    ASSERT_EQ(std::system(("node --check '" + dir + "/program.js'").c_str()), 0);
    std::string names;
    for (const ExpectedCoordinate& c : figure.expected)
        names += " " + c.name;
    const std::string out = RunCommand("node '" + kTools + "record_program.js' '" + dir + "/program.js'" + names +
                                       " | python3 -c 'import json, sys\nd = json.loads(sys.stdin.read())\n"
                                       "print(\" \".join(repr(float(v)) for v in d[\"values\"].values()), "
                                       "d[\"calls\"])' 2>&1");
    const std::vector<double> values = LineNumbers(out);
    ASSERT_EQ(values.size(), figure.expected.size() + 1) << out;
    for (std::size_t i = 0; i < figure.expected.size(); ++i)
        EXPECT_NEAR(values[i], figure.expected[i].value, 1e-12) << figure.expected[i].name;
    // The two points were drawn.
    EXPECT_GT(values.back(), 2) << out;
}

TEST(AppletWriterRun, LuaRunsOnTheHostWithTheSameValues)
{
    RequireTool("lua5.1");
    RequireTool("luac5.1");
    const SourceResources resources;
    ParabolaAndCircleFigure figure;
    const std::string dir = MakeTempDir();
    WriteFileText(dir + "/program.lua", LuaWithRuntime(*figure.model));
    ASSERT_EQ(std::system(("luac5.1 -p '" + dir + "/program.lua'").c_str()), 0);
    std::string script = "dofile('" + dir + "/program.lua')\ndofile('" + kTools + "lua_host.lua')\n" +
                         "local surface = LuaHost.start(400, 300)\n";
    for (const ExpectedCoordinate& c : figure.expected)
        script += "io.write(string.format('%.17g ', " + c.name + "))\n";
    script += "local dots = 0\nfor _, call in ipairs(surface.calls) do\n"
              "  if call[1] == 'fillCircle' then dots = dots + 1 end\nend\nio.write(dots, '\\n')\n";
    WriteFileText(dir + "/run.lua", script);
    const std::string out = RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
    const std::vector<double> values = LineNumbers(out);
    ASSERT_EQ(values.size(), figure.expected.size() + 1) << out;
    for (std::size_t i = 0; i < figure.expected.size(); ++i)
        EXPECT_NEAR(values[i], figure.expected[i].value, 1e-12) << figure.expected[i].name;
    EXPECT_EQ(values.back(), 2) << out;
}

TEST(AppletWriterRun, EmptyModelProgramsAreAccepted)
{
    RequireTool("node");
    RequireTool("chromium");
    RequireTool("luac5.1");
    const SourceResources resources;
    AppletModel model;
    model.width = 300;
    model.height = 200;
    const std::string dir = MakeTempDir();
    WriteFileText(dir + "/program.js", ProgramWithRuntime(model));
    EXPECT_EQ(std::system(("node --check '" + dir + "/program.js'").c_str()), 0);
    WriteFileText(dir + "/program.lua", LuaWithRuntime(model));
    EXPECT_EQ(std::system(("luac5.1 -p '" + dir + "/program.lua'").c_str()), 0);
    WriteFileText(dir + "/page.html", PageText(model));
    WriteFileText(dir + "/steps.json", "[{\"eval\": \"document.getElementById('display').width\"}]");
    const std::vector<std::string> lines = DriverLines(dir + "/page.html", dir + "/steps.json");
    ASSERT_GE(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
    EXPECT_EQ(lines[1], "300");
}

}  // namespace
