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
#include "applets/AppletText.h"
#include "AppletRunSupport.h"
#include "AppletTestSupport.h"
#include "applets/AppletSupportCode.h"
#include "applets/AppletWriter.h"
#include "symbolic/nodes/RVVariable.h"
#include "applets/AppletGeometryPoint.h"
#include "applets/SliderInputScalarUIElement.h"
#include "applets/TextInputUIElements.h"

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

std::vector<double> Numbers(const std::string& line)
{
    std::vector<double> numbers;
    std::istringstream in(line);
    for (double v; in >> v;)
        numbers.push_back(v);
    return numbers;
}

// The page's three texts, the program followed by the runtime.
struct PageParts {
    std::string head, program, tail;
};

PageParts WritePageParts(AppletModel& model)
{
    JavaScriptAppletWriter writer(model, u"Demo", true, true);
    CodeBuffer program, head, tail;
    EXPECT_TRUE(writer.WriteProgram(program, head, tail, nullptr));
    std::u16string text = program.text;
    EXPECT_TRUE(AppendJavaScriptSupportCode(text));
    return {Utf8(head.text), Utf8(text), Utf8(tail.text)};
}

std::string PageText(AppletModel& model)
{
    const PageParts page = WritePageParts(model);
    return page.head + page.program + page.tail;
}

std::string ProgramWithRuntime(AppletModel& model) { return WritePageParts(model).program; }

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

// ---- the controls ----
//
// The controls' figure (AppletFigures.h) with every label hostile. Keys,
// typed texts and timer steps drive each program; the oracle is the
// engine's value of every coordinate and output at the inputs reached: a
// at 7 (70 steps of 0.1 on the page), b at 2 and f as typed, x^2.

const std::u16string kControlLabel = u"say \"hi\" \\ back\nslash </script> end";

void LabelControls(ControlsFigure& figure)
{
    for (UIElement* e : figure.model->inputs)
        e->label = kControlLabel;
    for (UIElement* e : figure.model->outputs)
        e->label = kControlLabel;
}

// The oracle's names and values, the names as a JavaScript array text.
std::string NamesArray(const std::vector<ExpectedCoordinate>& expected)
{
    std::string names;
    for (const ExpectedCoordinate& c : expected)
        names += (names.empty() ? "" : ",") + c.name;
    return "[" + names + "]";
}

void ExpectValues(const std::vector<double>& values, const std::vector<ExpectedCoordinate>& expected,
                  const std::string& where)
{
    ASSERT_EQ(values.size(), expected.size()) << where;
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i].value, 1e-12) << where << ": " << expected[i].name;
}

// JavaScript's toPrecision(5) of a value that needs no exponent.
std::string Precision5(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%#.5g", v);
    return text;
}

// Where a, started at 5 (the slider's place), stands after Go and 50
// steps of the page's timer (0.25 each for 0 to 10 in 4 seconds), by the
// styles' rules: 0 turns at 10.25 and comes back to 3; 1 wraps past 9.75
// to 0 and climbs to 7.5; 2 starts at 0, turns past 10 and is at 8; 3
// starts at 0 and stops at the top after 40 steps, where the update keeps
// the value the steps reached (the slider was not moved by the user). Only
// 3 has stopped.
struct StyleRun {
    std::int32_t style;
    double a;
    const char* aText;
    const char* button;
};
const StyleRun kStyleRuns[] = {
    {0, 3.0, "3.0", "Stop"}, {1, 7.5, "7.5", "Stop"}, {2, 8.0, "8.0", "Stop"}, {3, 10.0, "10.0", "Go"}};

// What the script targets' runs start from: the labelled figure with its
// function box, the oracle at the inputs reached, the runtime files and a
// folder.
struct ControlsRun {
    SourceResources resources;
    ControlsFigure figure{5, 1, u"x^3/10", true};
    const ControlsFigure reached{7, 2, u"x^2", true};
    std::string dir = MakeTempDir();
    ControlsRun() { LabelControls(figure); }
};

TEST(AppletWriterRun, ControlsInChromiumFollowKeysTypingAndTheTimer)
{
    RequireTool("node");
    RequireTool("chromium");
    RequireTool("convert");
    ControlsRun controls;
    ControlsFigure& figure = controls.figure;
    const ControlsFigure& reached = controls.reached;
    const std::string& dir = controls.dir;
    WriteFileText(dir + "/page.html", PageText(*figure.model));
    const std::string names = NamesArray(figure.expected);
    const std::string where =
        "(function(){var r=document.getElementById('display').getBoundingClientRect();"
        "var p=commonGlobal.world2Screen.apply(JGOB0X,JGOB0Y);return [Math.round(r.left+p.x),Math.round(r.top+p.y)];})()";
    const std::string labels = "Array.from(document.querySelectorAll('td')).filter(function(td){return td.textContent === " +
                               JsonString(Utf8(kControlLabel)) + ";}).length";
    const std::string steps =
        "[{\"eval\": " + JsonString(names) + "}, {\"screenshot\": \"" + dir + "/before.png\"}, {\"eval\": " +
        JsonString(labels) + "}, " +
        R"({"focus": "UIa"}, {"press": "Home"}, {"press": "ArrowRight", "repeat": 70}, )"
        R"({"focus": "UIb"}, {"press": "a", "modifiers": 2, "commands": ["selectAll"]}, {"type": "2"}, {"press": "Enter"}, )"
        R"({"focus": "UIFf"}, {"press": "a", "modifiers": 2, "commands": ["selectAll"]}, {"type": "x^2"}, )"
        R"({"press": "Enter"}, {"eval": )" +
        JsonString(names) + "}, {\"eval\": " +
        JsonString("JSON.stringify([textUIOUTd.innerHTML, textUIveca_g.innerHTML, textUIINUIa.innerHTML])") +
        "}, {\"eval\": " + JsonString(where) + "}, {\"screenshot\": \"" + dir + "/after.png\"}]";
    WriteFileText(dir + "/steps.json", steps);
    const std::vector<std::string> lines = DriverLines(dir + "/page.html", dir + "/steps.json");
    ASSERT_EQ(lines.size(), 19u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
    ExpectValues(Numbers(lines[1]), figure.expected, "at load");
    // Every label cell (two controls, the function box, two outputs) as written.
    EXPECT_EQ(lines[3], "5");
    ExpectValues(Numbers(lines[15]), reached.expected, "after the keys");
    const double d = reached.d.GetValue().value, g = reached.g.GetValue().value;
    // The outputs and the slider's value display, as toPrecision(5) writes them.
    const std::string texts = "[" + JsonString(Precision5(d)) + "," +
                              JsonString("(" + Precision5(7) + ", " + Precision5(g) + ")") + "," +
                              JsonString(Precision5(7)) + "]";
    EXPECT_EQ(lines[16], JsonString(texts));
    const std::vector<double> at = Numbers(lines[17]);
    ASSERT_EQ(at.size(), 2u) << lines[17];
    EXPECT_EQ(PixelAt(dir + "/after.png", int(at[0]), int(at[1])), "0,0,255");

    for (const StyleRun& run : kStyleRuns) {
        ControlsFigure animated(5, 1, u"x^3/10", true, run.style);
        const std::string page = dir + "/style" + std::to_string(run.style) + ".html";
        WriteFileText(page, PageText(*animated.model));
        WriteFileText(dir + "/go.json", R"([{"pauseTime": true}, {"click": "UIaButton"}, {"virtualTime": 5050}, )"
                                        R"({"eval": "[a, JGOB0X, JGOB2Y - a * Math.sin(b)]"}, )"
                                        R"({"eval": "buttonUIa.innerHTML"}])");
        const std::vector<std::string> go = DriverLines(page, dir + "/go.json");
        ASSERT_GE(go.size(), 6u) << ::testing::PrintToString(go);
        EXPECT_EQ(go[0].substr(0, 2), "0 ") << go[0];
        const std::vector<double> values = Numbers(go[4]);
        ASSERT_EQ(values.size(), 3u) << go[4];
        EXPECT_EQ(values[0], run.a) << "style " << run.style;
        // The figure followed the animated variable.
        EXPECT_EQ(values[1], run.a) << "style " << run.style;
        EXPECT_NEAR(values[2], 0, 1e-12) << "style " << run.style;
        EXPECT_EQ(go[5], JsonString(run.button)) << "style " << run.style;
    }
}

TEST(AppletWriterRun, ControlsUnderNodeFollowTheSameSteps)
{
    RequireTool("node");
    ControlsRun controls;
    ControlsFigure& figure = controls.figure;
    const ControlsFigure& reached = controls.reached;
    const std::string& dir = controls.dir;
    const PageParts parts = WritePageParts(*figure.model);
    WriteFileText(dir + "/program.js", parts.program);
    WriteFileText(dir + "/tail.html", parts.tail);
    ASSERT_EQ(std::system(("node --check '" + dir + "/program.js'").c_str()), 0);
    const std::string names = NamesArray(figure.expected);
    // The slider runs over 100 steps of its range: 70 is a = 7. A half
    // typed "x^" leaves f as it was.
    WriteFileText(dir + "/steps.json",
                  "[{\"eval\": " + JsonString(names) + "}, " +
                      R"({"set": "UIa", "value": "70"}, {"set": "UIb", "value": "2"}, {"set": "UIFf", "value": "x^2"}, )"
                      R"({"eval": )" + JsonString(names) + "}, " +
                      R"({"set": "UIFf", "value": "x^"}, {"eval": )" + JsonString(names) + "}, " +
                      R"({"eval": "[f(3), textUIOUTd.innerHTML === '9.0000' ? 1 : 0]"}])");
    const std::vector<std::string> lines = NodeControlLines(dir + "/program.js", dir + "/tail.html", dir + "/steps.json");
    ASSERT_GE(lines.size(), 9u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "0 []");
    ExpectValues(Numbers(lines[1]), figure.expected, "at load");
    ExpectValues(Numbers(lines[5]), reached.expected, "after the controls");
    ExpectValues(Numbers(lines[7]), reached.expected, "after a half typed function");
    EXPECT_EQ(lines[8], "9.0 1.0");

    for (const StyleRun& run : kStyleRuns) {
        ControlsFigure animated(5, 1, u"x^3/10", true, run.style);
        const PageParts page = WritePageParts(*animated.model);
        WriteFileText(dir + "/program.js", page.program);
        WriteFileText(dir + "/tail.html", page.tail);
        WriteFileText(dir + "/go.json", R"([{"click": "UIaButton"}, {"ticks": 50}, {"eval": "[a, JGOB0X]"}, )"
                                        R"({"eval": "buttonUIa.innerHTML"}])");
        const std::vector<std::string> go = NodeControlLines(dir + "/program.js", dir + "/tail.html", dir + "/go.json");
        ASSERT_EQ(go.size(), 5u) << ::testing::PrintToString(go);
        EXPECT_EQ(go[0], "0 []");
        EXPECT_EQ(go[3], std::string(run.aText) + " " + run.aText) << "style " << run.style;
        EXPECT_EQ(go[4], JsonString(run.button)) << "style " << run.style;
    }

    // A sweep of 0 seconds is written as one: the step stays finite.
    ControlsFigure instant(5, 1, u"x^3/10", true, 1, 0);
    const PageParts page = WritePageParts(*instant.model);
    WriteFileText(dir + "/program.js", page.program);
    WriteFileText(dir + "/tail.html", page.tail);
    WriteFileText(dir + "/go.json", R"([{"click": "UIaButton"}, {"ticks": 3}, {"eval": "[UIaIntervalDelta, a]"}])");
    const std::vector<std::string> go = NodeControlLines(dir + "/program.js", dir + "/tail.html", dir + "/go.json");
    ASSERT_EQ(go.size(), 4u) << ::testing::PrintToString(go);
    EXPECT_EQ(go[0], "0 []");
    EXPECT_EQ(go[3], "1.0 8.0");
}

TEST(AppletWriterRun, ControlsOnTheLuaHost)
{
    RequireTool("lua5.1");
    RequireTool("luac5.1");
    ControlsRun controls;
    ControlsFigure& figure = controls.figure;
    const ControlsFigure& reached = controls.reached;
    const std::string& dir = controls.dir;
    WriteFileText(dir + "/program.lua", LuaWithRuntime(*figure.model));
    ASSERT_EQ(std::system(("luac5.1 -p '" + dir + "/program.lua'").c_str()), 0);
    std::string values = "io.write(";
    for (const ExpectedCoordinate& c : figure.expected)
        values += "string.format('%.17g ', " + c.name + "), ";
    values += "'\\n')\n";
    const std::string script =
        "dofile('" + dir + "/program.lua')\ndofile('" + kTools + "lua_host.lua')\nLuaHost.start(400, 300)\n" + values +
        "local labelled = 0\nfor _, c in ipairs(controlArray) do\n"
        "  if c.label == [==[" + Utf8(kControlLabel) + "]==] then labelled = labelled + 1 end\nend\n"
        "io.write(labelled, '\\n')\n"
        "controlArray[1].objValue:setText('7')\ncontrolArray[2].objValue:setText('2')\n"
        "controlArray[3].objValue:setText('x^2')\nupdateInputs()\ncomputeGeometry()\nupdateOutputs()\n" + values +
        "io.write(controlArray[4].objValue:getText(), ' ', controlArray[5].objValue:getText(), '\\n')\n"
        // A function text that does not compile leaves f as it was.
        "controlArray[3].objValue:setText('x^')\nlocal ok = pcall(updateInputs)\ncomputeGeometry()\n" + values +
        "io.write(tostring(ok), ' ', f(3), '\\n')\n"
        "for i = 1, 40 do controlArray[1].increment() io.write(a, ' ') end\nio.write('\\n')\n";
    WriteFileText(dir + "/run.lua", script);
    const std::string out = RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
    const std::vector<std::string> lines = SplitLines(out);
    ASSERT_EQ(lines.size(), 7u) << out;
    ExpectValues(Numbers(lines[0]), figure.expected, "at start");
    EXPECT_EQ(lines[1], "5");
    ExpectValues(Numbers(lines[2]), reached.expected, "after setText");
    EXPECT_EQ(lines[3], "9 (7,49)");
    ExpectValues(Numbers(lines[4]), reached.expected, "after a function that does not compile");
    EXPECT_EQ(lines[5], "true 9");
    // From 7 by 0.25, past 9.75 back to 0, then on to 7.
    std::string steps;
    double a = 7;
    for (int i = 0; i < 40; ++i) {
        a += 0.25;
        if (a > 9.75)
            a = 0;
        std::ostringstream v;
        v << a;
        steps += v.str() + " ";
    }
    EXPECT_EQ(lines[6], steps);

    // A sweep of 0 seconds is written as one: the step stays finite.
    ControlsFigure instant(5, 1, u"x^3/10", true, 1, 0);
    WriteFileText(dir + "/instant.lua", LuaWithRuntime(*instant.model));
    WriteFileText(dir + "/run.lua", "dofile('" + dir + "/instant.lua')\ndofile('" + kTools +
                                        "lua_host.lua')\nLuaHost.start(400, 300)\nio.write(UIaIntervalDelta)\n");
    EXPECT_EQ(RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1"), "1");
}

// ---- zero tests ----
//
// The zero-test figure (AppletFigures.h) driven by its slider across both
// values that turn it over: every coordinate equals the engine's at the a
// the program reached, on the page in chromium (real keys) and in Lua on
// the shipped runtime.

// The slider's places, reached from Home by these numbers of steps of 0.1.
const int kZeroTestSteps[] = {0, 20, 15, 15, 27};

TEST(AppletWriterRun, ZeroTestsInsideSumsComputeTheEngineValuesInChromiumAndLua)
{
    RequireTool("node");
    RequireTool("chromium");
    RequireTool("lua5.1");
    const SourceResources resources;
    ZeroTestFigure figure(3.7);
    const std::string dir = MakeTempDir();
    WriteFileText(dir + "/page.html", PageText(*figure.model));
    const std::string values = JsonString("[a," + NamesArray(figure.expected).substr(1));
    std::string steps = "[{\"eval\": " + values + "}, {\"focus\": \"UIa\"}, {\"press\": \"Home\"}";
    for (const int n : kZeroTestSteps) {
        if (n > 0)
            steps += ", {\"press\": \"ArrowRight\", \"repeat\": " + std::to_string(n) + "}";
        steps += ", {\"eval\": " + values + "}";
    }
    WriteFileText(dir + "/steps.json", steps + "]");
    const std::vector<std::string> lines = DriverLines(dir + "/page.html", dir + "/steps.json");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
    std::vector<std::vector<double>> evaluated;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (const std::vector<double> v = Numbers(lines[i]); v.size() == figure.expected.size() + 1)
            evaluated.push_back(v);
    ASSERT_EQ(evaluated.size(), 1 + std::size(kZeroTestSteps)) << ::testing::PrintToString(lines);
    const double places[] = {3.7, 0, 2, 3.5, 5, 7.7};
    for (std::size_t i = 0; i < evaluated.size(); ++i) {
        EXPECT_NEAR(evaluated[i][0], places[i], 1e-9);
        const ZeroTestFigure at(evaluated[i][0]);
        ExpectValues(std::vector<double>(evaluated[i].begin() + 1, evaluated[i].end()), at.expected,
                     "page at a = " + std::to_string(evaluated[i][0]));
    }

    WriteFileText(dir + "/program.lua", LuaWithRuntime(*figure.model));
    std::string script = "dofile('" + dir + "/program.lua')\ndofile('" + kTools +
                         "lua_host.lua')\nLuaHost.start(400, 300)\n"
                         "local function show()\n  io.write(string.format('%.17g ', a))\n";
    for (const ExpectedCoordinate& c : figure.expected)
        script += "  io.write(string.format('%.17g ', " + c.name + "))\n";
    script += "  io.write('\\n')\nend\nshow()\n";
    for (const char* place : {"0", "2", "3.5", "5", "7.7"})
        script += std::string("controlArray[1].objValue:setText('") + place +
                  "')\nupdateInputs()\ncomputeGeometry()\nshow()\n";
    WriteFileText(dir + "/run.lua", script);
    const std::string out = RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
    const std::vector<std::string> luaLines = SplitLines(out);
    ASSERT_EQ(luaLines.size(), std::size(places)) << out;
    for (std::size_t i = 0; i < luaLines.size(); ++i) {
        const std::vector<double> v = Numbers(luaLines[i]);
        ASSERT_EQ(v.size(), figure.expected.size() + 1) << luaLines[i];
        EXPECT_NEAR(v[0], places[i], 1e-12);
        const ZeroTestFigure at(v[0]);
        ExpectValues(std::vector<double>(v.begin() + 1, v.end()), at.expected, "Lua at a = " + luaLines[i]);
    }
}

TEST(AppletWriterRun, ControlsJavaAppletFollowsItsScrollbarAndSteps)
{
    RequireTool("javac");
    RequireTool("java");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the harness needs a display (xvfb-run)";
    const SourceResources resources;
    // The Java export makes no function box: f is the figure's own.
    ControlsFigure figure(5, 1, u"x^3/10", false);
    LabelControls(figure);
    const ControlsFigure reached(7, 2, u"x^3/10", false);
    AppletWriter writer(*figure.model, u"Controls");
    CodeBuffer buffer;
    ASSERT_TRUE(writer.WriteJavaApplet(buffer));
    std::u16string source = buffer.text;
    ASSERT_TRUE(AppendJavaSupportCode(source));
    const std::string dir = MakeTempDir();
    WriteFileText(dir + "/Controls.java", Utf8(source));
    const std::string run = CompileAndRunHarness(dir, "Controls.java", "Controls shot controls");
    ASSERT_NE(run.find("exit=0"), std::string::npos) << run;
    for (const ExpectedCoordinate& c : reached.expected) {
        const std::string::size_type at = run.find("\n" + c.name + "=");
        ASSERT_NE(at, std::string::npos) << c.name << "\n" << run;
        EXPECT_NEAR(std::strtod(run.c_str() + at + c.name.size() + 2, nullptr), c.value, 1e-12) << c.name;
    }
    // DoIncrement: a fortieth of the range per step, past 9.75 back to 0.
    double a = 7;
    for (int i = 1; i <= 40; ++i) {
        a += 0.25;
        if (a > 9.75)
            a = 0;
        std::ostringstream line;
        line << "step " << i << " a=" << a << (a == static_cast<int>(a) ? ".0" : "") << "\n";
        EXPECT_NE(run.find(line.str()), std::string::npos) << line.str() << run;
    }
    // The slider's, the text box's and the output's labels as written.
    std::string shown = Utf8(kControlLabel);
    for (std::string::size_type at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at))
        shown.replace(at, 1, "\\n");
    std::size_t labels = 0;
    for (std::string::size_type at = run.find("label=" + shown + "\n"); at != std::string::npos;
         at = run.find("label=" + shown + "\n", at + 1))
        ++labels;
    EXPECT_EQ(labels, 3u) << run;
}

// ---- sliders at the figure's values ----
//
// A slider for r over 0.5 to 5 (whose page steps, a hundredth of the range,
// do not hold 2 nor 2.123456789), the point (r, 0) and the output 3 r. Each
// program opens with r exactly as declared; the page and the Lua runtime
// move it only when the user moves the slider.

struct SliderFigure {
    SymScalar r;
    SymScalar d;
    AppletModel model;
    explicit SliderFigure(double value) : r(AppletVar(u"r", value))
    {
        d = SymScalar(new RVIntermediateVariable(u"d", SymMultiply(r, SymScalar::ConstructInt(3))));
        auto* p = new SymScalarAppletGeometryPoint(r, SymScalar::ConstructInt(0));
        p->size = SCReal(4.0);
        model.objects.Add(p);
        model.drawingList.Append(p);
        model.inputs.Append(new SliderInputScalarUIElement(r, SCReal(0.5), SCReal(5.0), SCReal(value), 1, 4, 5));
        model.AddScalarOutput(d, u"3r", 5);
    }
};

// The value of the page's slider step nearest the value, moved by steps.
double SliderStep(double value, int steps)
{
    const double position = std::round((value - 0.5) / 4.5 * 100) + steps;
    return 0.5 + 4.5 * position / 100;
}

TEST(AppletWriterRun, SlidersOpenAtTheFigureValuesUntilTheUserMovesThem)
{
    RequireTool("chromium");
    RequireTool("lua5.1");
    const SourceResources resources;
    const std::string dir = MakeTempDir();
    for (const double value : {2.0, 2.123456789}) {
        SliderFigure figure(value);
        const std::string page = dir + "/slider.html";
        const std::string text = PageText(figure.model);
        // The page's text stays as written: the range input carries the
        // rounded start and the step of a hundredth.
        EXPECT_NE(text.find("step=\"0.0450000000\""), std::string::npos);
        WriteFileText(page, text);
        WriteFileText(dir + "/steps.json",
                      R"([{"eval": "[r, JGOB0X, d_OUT0]"}, {"focus": "UIr"}, {"press": "ArrowRight", "repeat": 2}, )"
                      R"({"eval": "[r, JGOB0X, d_OUT0]"}, {"press": "ArrowLeft", "repeat": 2}, )"
                      R"({"eval": "[r, JGOB0X, d_OUT0]"}])");
        const std::vector<std::string> lines = DriverLines(page, dir + "/steps.json");
        ASSERT_EQ(lines.size(), 7u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
        const std::vector<double> opened = Numbers(lines[1]), moved = Numbers(lines[4]), back = Numbers(lines[6]);
        ASSERT_EQ(opened.size(), 3u);
        ASSERT_EQ(moved.size(), 3u);
        ASSERT_EQ(back.size(), 3u);
        EXPECT_EQ(opened[0], value);
        EXPECT_EQ(opened[1], value);
        EXPECT_DOUBLE_EQ(opened[2], 3 * value);
        EXPECT_NEAR(moved[0], SliderStep(value, 2), 1e-12);
        EXPECT_NEAR(moved[1], moved[0], 1e-12);
        EXPECT_NEAR(moved[2], 3 * moved[0], 1e-12);
        // Moved back by the user: the step's value, not the declared one.
        EXPECT_NEAR(back[0], SliderStep(value, 0), 1e-12);

        // Lua: the shipped runtime makes the controls; the host only gives
        // it a surface and the user's events.
        WriteFileText(dir + "/program.lua", LuaWithRuntime(figure.model));
        WriteFileText(dir + "/run.lua",
                      "dofile('" + dir + "/program.lua')\n"
                      + std::string(kLuaQuietSurface) +
                      "local function show() print(string.format('%.17g %.17g %.17g %s %s', r, JGOB0X, d_OUT0,\n"
                      "    controlArray[1].objValue:getText(), controlArray[2].objValue:getText())) end\n"
                      "commonStart(surface, 400, 300)\nshow()\n"
                      "onSliderChange(1, 3)\nshow()\n"
                      "onAnimateButton(1)\nfor i = 1, 4 do onTimer(100) end\nshow()\n"
                      "onTimer(50)\nonAnimateButton(1)\nonTimer(100)\nshow()\n");
        const std::string out = RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
        const std::vector<std::string> lua = SplitLines(out);
        ASSERT_EQ(lua.size(), 4u) << out;
        const std::vector<double> start = Numbers(lua[0]);
        ASSERT_GE(start.size(), 3u) << lua[0];
        EXPECT_EQ(start[0], value) << lua[0];
        EXPECT_EQ(start[1], value) << lua[0];
        EXPECT_DOUBLE_EQ(start[2], 3 * value) << lua[0];
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.5g", 3 * value);
        EXPECT_NE(lua[0].find(std::string(" ") + shown), std::string::npos) << lua[0];
        EXPECT_EQ(lua[1].substr(0, 4), "3 3 ") << lua[1];
        // Four steps of a fortieth of the range, then half a step (a tick of
        // 50 ms), then none once stopped.
        const double step = 4.5 / 40;
        EXPECT_NEAR(Numbers(lua[2])[0], 3 + 4 * step, 1e-12) << lua[2];
        EXPECT_NEAR(Numbers(lua[2])[1], 3 + 4 * step, 1e-12) << lua[2];
        EXPECT_NEAR(Numbers(lua[3])[0], 3 + 4.5 * step, 1e-12) << lua[3];
    }
}

// A number box for r opens with the text "%.5g" cuts (2.1235): the page and
// the Lua program keep r as declared until the user types into the box.
TEST(AppletWriterRun, TextBoxesOpenAtTheFigureValuesUntilTheUserEditsThem)
{
    RequireTool("chromium");
    RequireTool("lua5.1");
    const SourceResources resources;
    const std::string dir = MakeTempDir();
    for (const double value : {2.0, 2.123456789}) {
        SCOPED_TRACE(value);
        SliderFigure figure(value);
        delete figure.model.inputs.RemoveFirst();
        figure.model.inputs.Append(new TextInputScalarUIElement(figure.r, SCReal(value), 5));
        const std::string page = dir + "/box.html";
        const std::string text = PageText(figure.model);
        char written[64];
        std::snprintf(written, sizeof written, "value=\"%.5g\"", value);
        EXPECT_NE(text.find(written), std::string::npos) << "the page's text stays as written";
        WriteFileText(page, text);
        WriteFileText(dir + "/steps.json",
                      R"([{"eval": "[r, JGOB0X, d_OUT0]"}, {"eval": "document.getElementById('UIr').value"}, )"
                      R"({"focus": "UIr"}, {"press": "a", "modifiers": 2, "commands": ["selectAll"]}, )"
                      R"({"type": "1.5"}, {"press": "Enter"}, {"eval": "[r, JGOB0X, d_OUT0]"}, )"
                      R"({"press": "a", "modifiers": 2, "commands": ["selectAll"]}, {"type": "2.1235"}, )"
                      R"({"press": "Enter"}, {"eval": "[r, JGOB0X, d_OUT0]"}])");
        const std::vector<std::string> lines = DriverLines(page, dir + "/steps.json");
        ASSERT_GE(lines.size(), 3u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
        std::vector<std::string> values;
        for (const std::string& line : lines)
            if (Numbers(line).size() == 3)
                values.push_back(line);
        ASSERT_EQ(values.size(), 3u) << ::testing::PrintToString(lines);
        const std::vector<double> opened = Numbers(values[0]), typed = Numbers(values[1]), again = Numbers(values[2]);
        EXPECT_EQ(opened[0], value);
        EXPECT_EQ(opened[1], value);
        EXPECT_DOUBLE_EQ(opened[2], 3 * value);
        EXPECT_EQ(typed[0], 1.5);
        EXPECT_EQ(typed[1], 1.5);
        // Typed by the user: what was typed, even the opening text.
        EXPECT_EQ(again[0], 2.1235);

        WriteFileText(dir + "/program.lua", LuaWithRuntime(figure.model));
        WriteFileText(dir + "/run.lua",
                      "dofile('" + dir + "/program.lua')\n"
                      + std::string(kLuaQuietSurface) +
                      "local function show() print(string.format('%.17g %.17g %.17g', r, JGOB0X, d_OUT0)) end\n"
                      "commonStart(surface, 400, 300)\nshow()\n"
                      "onTextChange(1, '1.5')\nshow()\nonTextChange(1, '2.1235')\nshow()\n");
        const std::string out = RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
        const std::vector<std::string> lua = SplitLines(out);
        ASSERT_EQ(lua.size(), 3u) << out;
        EXPECT_EQ(Numbers(lua[0]), (std::vector<double>{value, value, 3 * value})) << lua[0];
        EXPECT_EQ(Numbers(lua[1])[0], 1.5) << lua[1];
        EXPECT_EQ(Numbers(lua[2])[0], 2.1235) << lua[2];
    }
}

// The Java applet reads its scrollbar once at init: the variable keeps the
// declared value there too.
TEST(AppletWriterRun, JavaSliderOpensAtTheFigureValue)
{
    RequireTool("javac");
    RequireTool("java");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the applet needs a display (xvfb-run)";
    const SourceResources resources;
    const std::string dir = MakeTempDir();
    SliderFigure figure(2.123456789);
    const std::string run = StartJavaApplet(figure.model, dir, "Slider");
    EXPECT_NE(run.find("\nr=2.123456789\n"), std::string::npos) << run;
    EXPECT_NE(run.find("\nJGOB0X=2.123456789\n"), std::string::npos) << run;
}

// A figure without outputs, without controls or without either exports a
// program that runs in every target: the page without a console error, the
// Lua program on the shipped runtime through every kind of event, the Java
// applet compiled and started, the Mathematica module well formed. Labels
// that look like code stay text.
TEST(AppletWriterRun, FiguresWithoutOutputsOrControlsRunInEveryTarget)
{
    RequireTool("chromium");
    RequireTool("lua5.1");
    RequireTool("javac");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the applet needs a display (xvfb-run)";
    const SourceResources resources;
    const std::string dir = MakeTempDir();
    for (const int shape : {0, 1, 2}) {
        SCOPED_TRACE(shape == 0 ? "nothing" : shape == 1 ? "only a slider" : "only an output");
        SliderFigure figure(2);
        // The figure's point stays; the controls go as the case asks.
        if (shape != 1)
            delete figure.model.inputs.RemoveFirst();
        if (shape != 2)
            delete figure.model.outputs.RemoveFirst();
        for (UIElement* e : figure.model.inputs)
            e->label = kControlLabel;
        for (UIElement* e : figure.model.outputs)
            e->label = kControlLabel;
        WriteFileText(dir + "/page.html", PageText(figure.model));
        const std::string labels =
            "Array.from(document.querySelectorAll('td')).filter(function(td){return td.textContent === " +
            JsonString(Utf8(kControlLabel)) + ";}).length";
        WriteFileText(dir + "/steps.json", "[{\"eval\": \"JGOB0X\"}, {\"eval\": " + JsonString(labels) + "}]");
        const std::vector<std::string> lines = DriverLines(dir + "/page.html", dir + "/steps.json");
        ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
        EXPECT_EQ(lines[1], "2");
        EXPECT_EQ(lines[2], shape == 0 ? "0" : "1");

        WriteFileText(dir + "/program.lua", LuaWithRuntime(figure.model));
        WriteFileText(dir + "/run.lua",
                      "dofile('" + dir + "/program.lua')\n"
                      + std::string(kLuaQuietSurface) +
                      "commonStart(surface, 400, 300)\n"
                      "onMouseDownCanvas(200, 150) onMouseMoveCanvas(210, 150) onMouseUpCanvas(210, 150)\n"
                      "onAnimateButton(1) onTimer(100) onSliderChange(1, 3) onTextChange(2, '1')\n"
                      "onKeyDownCanvas() onKeyPressCanvas() onKeyUpCanvas()\n"
                      "local labelled = 0\n"
                      "for _, c in ipairs(controlArray) do\n"
                      "  if c.label == [==[" + Utf8(kControlLabel) + "]==] then labelled = labelled + 1 end\n"
                      "end\n"
                      "print(#controlArray, labelled, r)\n");
        const std::string out = RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
        const std::string count = shape == 0 ? "0\t0" : "1\t1";
        EXPECT_EQ(out, count + (shape == 1 ? "\t3\n" : "\t2\n")) << out;

        const std::string run = StartJavaApplet(figure.model, dir, "Bare");
        EXPECT_NE(run.find("\nJGOB0X=2.0\n"), std::string::npos) << run;

        AppletWriter mathematica(figure.model, u"");
        CodeBuffer module;
        ASSERT_TRUE(mathematica.WriteMathematicaModule(module));
        EXPECT_EQ(MathematicaNestingFault(Utf8(module.text)), "") << Utf8(module.text);
    }
}

}  // namespace
