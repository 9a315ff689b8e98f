// Programs built from the points' own texts and the runtime library, run
// by the real tools: a page in chromium (its pixels read by ImageMagick, a
// handle dragged with real mouse events), a Lua program on the recording
// host under Lua 5.1, and a Java applet compiled by javac and painted by a
// harness. The labels hold quotes, backslashes, line feeds and
// "</script>": every tool must accept the program and show the label as
// written. A missing tool fails the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AppletRunSupport.h"
#include "AppletTestSupport.h"
#include "applets/AppletGeometryObjectList.h"
#include "applets/AppletGeometryPoint.h"
#include "applets/AppletText.h"

namespace {

// Both folders end in a slash, so file names are appended directly. The two macros are joined to
// the text beside them by the preprocessor's rule for adjacent literals, so each must expand to a
// string literal.
const std::string kRuntime = PL_SOURCE_ROOT "/res/";
const std::string kTools = PL_APPLETS_TEST_DIR "/runtime/";
const std::u16string kLabel = u"say \"hi\" \\ back\nslash </script> end";

// Two points: JGOB0 at (a, b), blue, dragged by the page's one handle;
// JGOB1 red, labelled, at (c, safePow(-8, 1/3) + 2.5).
struct TwoPoints {
    AppletGeometryObjectList list;
    AppletGeometryPoint* dragged;
    AppletGeometryPoint* labelled;
    // The 0.0 given to each variable is only a starting value: the JavaScript and Lua texts below
    // assign a, b and c themselves and compute JGOB1Y without using d. Those texts also spell out
    // JGOB0 and JGOB1, so the points must be added in this order.
    TwoPoints()
    {
        auto var = [](const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); };
        dragged = new SymScalarAppletGeometryPoint(var(u"a"), var(u"b"));
        dragged->lineBlue = 255;
        dragged->size = SCReal(3.0);
        dragged->draggable = true;
        labelled = new SymScalarAppletGeometryPoint(var(u"c"), var(u"d"));
        labelled->lineRed = 255;
        labelled->size = SCReal(3.0);
        labelled->label = kLabel;
        labelled->showLabel = true;
        list.Add(dragged);
        list.Add(labelled);
    }
};

// Wraps the code the points write for themselves in hand-written declarations and function shells.
// The result does not run alone: safePow, doFullUpdate, commonGlobal and others come from
// common.js, which the callers append.
std::string JavaScriptProgram(const TwoPoints& figure)
{
    // With a = 1, b = 2 and c = -1 the points start at (1, 2) and (-1, 0.5), as the cube root of
    // -8 is -2 and -2 + 2.5 = 0.5. Plain Math.pow gives NaN for a negative base with a fractional
    // exponent, so the second point also tests safePow. updateInputs copies the handle into a and
    // b only while handle 0 is being dragged; updateOutputs copies them back.
    CodeBuffer b;
    for (const char16_t* line :
         {u"var FIXED_ASPECT_RATIO = 1;", u"var FIXED_BOUNDS = 0.0;", u"var BACKGROUND_COLOR = \"#ffffff\";",
          u"// Internal inputs", u"var a = 1;", u"var b = 2;", u"var c = -1;", u"  ", u"// Internal outputs",
          u"var JGOB0X = 0;", u"var JGOB0Y = 0;", u"var JGOB1X = 0;", u"var JGOB1Y = 0;", u"  ",
          u"var dragHandlesList = new Array(", u"new Circle(a, b, 6.000000)", u");", u"function updateInputs()",
          u"{", u"if (commonGlobal.currentDraggable == 0) {",
          u"a = dragHandlesList[0].x; b = dragHandlesList[0].y; ", u"}", u"}", u" ", u"function updateOutputs()",
          u"{", u"dragHandlesList[0].x = a; dragHandlesList[0].y = b; ", u"}", u" ", u"function recalcGeometry()",
          u"{", u"    JGOB0X = a;", u"    JGOB0Y = b;", u"    JGOB1X = c;",
          u"    JGOB1Y = safePow(-8, 1 / 3) + 2.5;", u"}", u" ", u"function computeGeometry( )", u"{",
          u"recalcGeometry();"})
        b.AppendLine(line);
    // The loop above ends inside computeGeometry, right after its call of recalcGeometry, so the
    // points' statements become the rest of that body and the next line closes it.
    figure.list.JavaScriptCompute(b);
    b.AppendLine(u"}");
    b.AppendLine(u"function setMinBounds(wrld)");
    b.AppendLine(u"{");
    figure.list.JavaScriptBounds(b);
    b.AppendLine(u"}");
    b.AppendLine(u"function drawShapes(TranMat, InvTranMat, wrld, ctx)");
    b.AppendLine(u"{");
    for (const AppletGeometryObject* o : figure.list) {
        b.AppendLine(u"// Draw " + o->identifier);
        // The name passed here must be that of drawShapes' last parameter, as the drawing
        // statements refer to it.
        o->JavaScriptDraw(b, u"ctx");
    }
    b.AppendLine(u"}");
    b.AppendLine(u"function init()");
    b.AppendLine(u"{");
    b.AppendLine(u"doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, "
                 u"commonGlobal.context, commonGlobal.world2Screen, commonGlobal.screen2World);");
    b.AppendLine(u"}");
    return Utf8(b.text);
}

// The recording script stands before the program, so fillText is already wrapped when anything is
// drawn; it passes its arguments on to the plain method, so the label still reaches the pixels.
// The program goes into the script element unescaped and relies on the point's own code to break
// up the label's closing tag.
std::string Page(const std::string& program)
{
    return "<!DOCTYPE html>\n<html>\n<head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>\n<title>Demo</title>\n"
           // Records what the canvas is asked to write, for reading back.
           "<script type=\"text/javascript\">window.writtenTexts = [];\n"
           "var plainFillText = CanvasRenderingContext2D.prototype.fillText;\n"
           "CanvasRenderingContext2D.prototype.fillText = function (t, x, y) { window.writtenTexts.push(t); "
           "return plainFillText.apply(this, arguments); };</script>\n"
           "<script type=\"text/javascript\">\n" +
           program + ReadFileText(kRuntime + "common.js") +
           "</script>\n</head>\n<body onload=\"load()\">\n<div id=\"qvCanvas\">\n"
           "<canvas id=\"display\" width=\"400\" height=\"300\" tabindex=\"1\" onkeypress=\"onKeyPressCanvas(event)\" "
           "onkeydown=\"onKeyDownCanvas(event)\" onkeyup=\"onKeyUpCanvas(event)\" "
           "onmousedown=\"onMouseDownCanvas(event)\" onmousemove=\"onMouseMoveCanvas(event)\" "
           "onmouseup=\"onMouseUpCanvas(event)\">\nThis document requires an HTML5-compliant browser.\n</canvas>\n"
           "</div>\n</body>\n</html>\n";
}

// The numbers of a JSON array text "[1,2,...]" of the driver's results.
std::vector<double> Numbers(const std::string& json)
{
    std::vector<double> numbers;
    // Reading starts at the first "[[", which skips digits in any text before it, or at the front
    // when there is none. It does not stop at the closing bracket: later numbers in the output are
    // collected too, so callers use only the leading four.
    const std::string::size_type start = json.find("[[");
    std::string::size_type at = start == std::string::npos ? 0 : start;
    // The limit also guarantees an end: at a minus sign with no number behind it strtod consumes
    // nothing and returns 0, so the position would not advance.
    while (at < json.size() && numbers.size() < 64) {
        at = json.find_first_of("-0123456789", at);
        if (at == std::string::npos)
            break;
        char* end = nullptr;
        numbers.push_back(std::strtod(json.c_str() + at, &end));
        at = static_cast<std::string::size_type>(end - json.c_str());
    }
    return numbers;
}

TEST(AppletRun, PageInChromiumDrawsThePointsAndDragsTheHandle)
{
    RequireTool("node");
    RequireTool("chromium");
    RequireTool("convert");
    TwoPoints figure;
    const std::string dir = MakeTempDir();
    const std::string program = JavaScriptProgram(figure);
    WriteFileText(dir + "/page.html", Page(program));
    // The same script as in the page, in a file of its own, because node --check parses JavaScript
    // and not HTML. It only checks the syntax, so the missing document and canvas do not matter.
    WriteFileText(dir + "/program.js", program + ReadFileText(kRuntime + "common.js"));
    EXPECT_EQ(std::system(("node --check '" + dir + "/program.js'").c_str()), 0);

    // Where the runtime's transform puts the two points, in page pixels.
    const std::string where =
        "(function(){var r=document.getElementById('display').getBoundingClientRect();"
        "var p=commonGlobal.world2Screen.apply(JGOB0X,JGOB0Y);var q=commonGlobal.world2Screen.apply(JGOB1X,JGOB1Y);"
        "return [[Math.round(r.left+p.x),Math.round(r.top+p.y),Math.round(r.left+q.x),Math.round(r.top+q.y)]];})()";
    // The expression holds single quotes only, so it fits into a JSON string unescaped. Its nested
    // array puts the "[[" into the output that Numbers looks for.
    WriteFileText(dir + "/first.json", "[{\"eval\": \"" + where + "\"}, {\"screenshot\": \"" + dir +
                                           "/before.png\"}, {\"eval\": \"JSON.stringify(window.writtenTexts)\"}]");
    const std::string first = RunCommand("node '" + kTools + "page_driver.js' '" + dir + "/page.html' '" + dir +
                                         "/first.json'");
    ASSERT_NE(first.find("\"errors\":[]"), std::string::npos) << first;
    const std::vector<double> at = Numbers(first);
    // In order: x and y of JGOB0, then x and y of JGOB1. The size check must end the test before
    // the elements are used.
    ASSERT_GE(at.size(), 4u) << first;
    EXPECT_EQ(PixelAt(dir + "/before.png", int(at[0]), int(at[1])), "0,0,255") << first;
    EXPECT_EQ(PixelAt(dir + "/before.png", int(at[2]), int(at[3])), "255,0,0") << first;
    // The label reached the canvas as written.
    std::string labelJson = "say \\\\\\\"hi\\\\\\\" \\\\\\\\ back\\\\nslash </script> end";
    // The text is escaped as JSON twice, by JSON.stringify in the page and again by the driver's
    // own output. A quote becomes \" and then \\\", a backslash ends as four, and the line feed as
    // \\n.
    EXPECT_NE(first.find(labelJson), std::string::npos) << first;

    // Press on the handle, move in steps, release 60 pixels left, 40 down.
    const int x0 = int(at[0]), y0 = int(at[1]), x1 = x0 - 60, y1 = y0 + 40;
    // Each step ends in a comma, so another step must follow it in the list; the closing eval and
    // screenshot do.
    auto mouse = [](const char* type, int x, int y) {
        return std::string("{\"mouse\": \"") + type + "\", \"x\": " + std::to_string(x) + ", \"y\": " +
               std::to_string(y) + "}, ";
    };
    // The last move stops 20 pixels right of the release point and 10 above it, so the checks
    // below pass only if the release position counts too.
    WriteFileText(dir + "/drag.json", "[" + mouse("mousePressed", x0, y0) + mouse("mouseMoved", x0 - 20, y0 + 10) +
                                          mouse("mouseMoved", x0 - 40, y0 + 30) + mouse("mouseReleased", x1, y1) +
                                          "{\"eval\": \"" + where + "\"}, {\"screenshot\": \"" + dir +
                                          "/after.png\"}]");
    // A second run of the driver on the same page file: the press uses the place the first run
    // reported for the handle, so the page must start with the same layout and values.
    const std::string second =
        RunCommand("node '" + kTools + "page_driver.js' '" + dir + "/page.html' '" + dir + "/drag.json'");
    ASSERT_NE(second.find("\"errors\":[]"), std::string::npos) << second;
    const std::vector<double> moved = Numbers(second.substr(second.find("[[")));
    ASSERT_GE(moved.size(), 4u) << second;
    // Both the press position and the reported one are rounded to whole pixels, hence the
    // tolerance of one.
    EXPECT_NEAR(moved[0], x1, 1) << second;
    EXPECT_NEAR(moved[1], y1, 1) << second;
    EXPECT_EQ(PixelAt(dir + "/after.png", x1, y1), "0,0,255");
    // White is the page's background colour: the old dot must be gone, which shows that the canvas
    // was redrawn and not just drawn over.
    EXPECT_EQ(PixelAt(dir + "/after.png", x0, y0), "255,255,255");
    // The red point is looked up at its newly reported place, so the check holds even if the
    // redraw changed the transform.
    EXPECT_EQ(PixelAt(dir + "/after.png", int(moved[2]), int(moved[3])), "255,0,0");
}

TEST(AppletRun, LuaProgramOnTheHostShowsTheLabelAsWritten)
{
    RequireTool("lua5.1");
    RequireTool("luac5.1");
    TwoPoints figure;
    CodeBuffer b;
    // Here the handle's onMove does the work itself: it places the control, maps the screen
    // position back to figure units, stores it in a and b and then calls onDragHandleMove. That is
    // why updateInputs and updateOutputs can be empty.
    for (const char16_t* line : {u"FIXED_ASPECT_RATIO = 1", u"FIXED_BOUNDS = 0.0",
                                 u"BACKGROUND_COLOR = {255, 255, 255}", u"a = 1", u"b = 2", u"c = -1",
                                 u"JGOB0X = 0", u"JGOB0Y = 0", u"JGOB1X = 0", u"JGOB1Y = 0",
                                 u"function addControls()", u"    controlArray = {",
                                 u"        { x = a, y = b, type = \"dragHandle\"",
                                 u"        ,onMove = function(control,sx,sy)", u"            control:setPos(sx,sy)",
                                 u"            local p  = transformCoord(commonGlobal.screen2World, sx,sy)",
                                 u"            a = p.x", u"            b = p.y", u"            onDragHandleMove()",
                                 u"        end", u"        }", u"    }", u"end",
                                 u"function updateInputs()", u"end", u"function updateOutputs()", u"end",
                                 u"function recalcGeometry()", u"    JGOB0X = a", u"    JGOB0Y = b",
                                 u"    JGOB1X = c", u"    JGOB1Y = safePow(-8, 1 / 3) + 2.5", u"end",
                                 u"function computeGeometry( )", u"    recalcGeometry();"})
        b.AppendLine(line);
    // The level is raised while the points write statements inside a function and set back to 0
    // before the closing end.
    b.level = 1;
    figure.list.LuaCompute(b);
    b.level = 0;
    b.AppendLine(u"end");
    b.AppendLine(u"function setMinBounds(wrld)");
    b.level = 1;
    figure.list.LuaBounds(b);
    b.level = 0;
    b.AppendLine(u"end");
    b.AppendLine(u"function drawShapes(TranMat, InvTranMat, wrld, ctx)");
    b.level = 1;
    for (const AppletGeometryObject* o : figure.list) {
        b.AppendLine(u"-- Draw " + o->identifier);
        o->LuaDraw(b, u"ctx");
    }
    b.level = 0;
    b.AppendLine(u"end");
    b.AppendLine(u"function init()");
    b.AppendLine(u"    doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, "
                 u"commonGlobal.context, commonGlobal.world2Screen, commonGlobal.screen2World);");
    b.AppendLine(u"end");
    const std::string dir = MakeTempDir();
    // The runtime may follow the program because Lua looks up globals such as safePow when a
    // function is called, not when it is defined.
    WriteFileText(dir + "/program.lua", Utf8(b.text) + ReadFileText(kRuntime + "common.lua"));
    // With -p luac only parses and writes no output file. A syntax error ends the test here,
    // before the host tries to load the program.
    ASSERT_EQ(std::system(("luac5.1 -p '" + dir + "/program.lua'").c_str()), 0);
    // The host runs the program and prints the texts and dots drawn.
    WriteFileText(dir + "/run.lua",
                  "dofile('" + dir + "/program.lua')\ndofile('" + kTools + "lua_host.lua')\n"
                  "local surface = LuaHost.start(400, 300)\n"
                  "for _, call in ipairs(surface.calls) do\n"
                  "  if call[1] == 'drawText' then io.write('TEXT[', call[4], ']\\n') end\n"
                  "  if call[1] == 'fillCircle' then io.write(string.format('DOT %.1f %.1f %.1f\\n', call[2], "
                  "call[3], call[4])) end\n"
                  "end\n"
                  "local p = transformCoord(commonGlobal.world2Screen, JGOB1X, JGOB1Y)\n"
                  "io.write(string.format('JGOB1 %.1f %.1f\\n', p.x, p.y))\n"
                  // The handle dragged to (100, 50): the dragged point is drawn there.
                  "surface.calls = {}\nLuaHost.drag(1, 100, 50)\n"
                  "for _, call in ipairs(surface.calls) do\n"
                  "  if call[1] == 'fillCircle' then io.write(string.format('MOVED %.1f %.1f\\n', call[2], "
                  "call[3])) end\n"
                  "end\n");
    // Calls are cleared before the drag, so MOVED lines come from the redraw alone. Lua's error
    // messages are merged into the output and appear in the failure text.
    const std::string out = RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
    // The label's line feed is printed raw, so this match spans two lines of output.
    EXPECT_NE(out.find("TEXT[" + Utf8(kLabel) + "]"), std::string::npos) << out;
    // The runtime's dot sits where its transform puts the point.
    const std::string::size_type at = out.find("JGOB1 ");
    ASSERT_NE(at, std::string::npos) << out;
    // Skips the six characters of "JGOB1 " and takes the rest of the line. With the marker at 40
    // and the line feed at 57 the length is 57 - 40 - 6 = 11, as in "120.0 200.5".
    const std::string position = out.substr(at + 6, out.find('\n', at) - at - 6);
    // Both positions were printed with one decimal, so they can be compared as text. The 3.0 is
    // the point's size, used here as a radius in screen units.
    EXPECT_NE(out.find("DOT " + position + " 3.0"), std::string::npos) << out;
    // The drop goes from screen to figure units and back, and must return to the same place to one
    // decimal.
    EXPECT_NE(out.find("MOVED 100.0 50.0"), std::string::npos) << out;
}

TEST(AppletRun, JavaAppletCompilesAndItsHarnessPaintsAndDrags)
{
    RequireTool("javac");
    RequireTool("java");
    // The harness is started with java.awt.headless=false, so AWT needs a display to open its
    // windows on.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the harness needs a display (xvfb-run)";
    TwoPoints figure;
    // Java points draw their size as a radius in figure units: keep them
    // small enough not to cover each other.
    figure.dragged->size = SCReal(0.1);
    // Sizes must be set before JavaDraw and JavaBounds, which turn the points into code.
    figure.labelled->size = SCReal(0.1);
    CodeBuffer draw;
    figure.list.JavaDraw(u"DemoGraphics", draw);
    CodeBuffer bounds;
    figure.list.JavaBounds(u"DemoBB", bounds);
    std::string source = ReadFileText(PL_APPLETS_TEST_DIR "/java/Demo.java.in");
    // Replaces the first occurrence only. A key that is not in the template makes string::replace
    // throw std::out_of_range, which fails the test.
    auto replace = [&](const std::string& key, const std::string& with) {
        source.replace(source.find(key), key.size(), with);
    };
    replace("@DRAW@\n", Utf8(draw.text));
    replace("@BOUNDS@\n", Utf8(bounds.text));
    replace("@LABEL@", Utf8(EscapeStringLiteral(kLabel, AppletLanguage::Java)));
    const std::string dir = MakeTempDir();
    // Template and runtime become one Java source file, in which the language allows imports only
    // before the first class.
    WriteFileText(dir + "/Demo.java", source + ReadFileText(kRuntime + "Utility.j") +
                                          ReadFileText(kRuntime + "RealCanv.j"));
    // A JDK without java.applet gets the stand-in patched into java.desktop.
    std::string standinFailure;
    const std::string patch = JavaAppletPatchOption(dir, standinFailure);
    ASSERT_EQ(standinFailure, "");
    // The exit status is echoed into the text because the check reads the command's output; the
    // semicolon prints it after a failure as well.
    const std::string compile = RunCommand("cd '" + dir + "' && javac" + patch +
                                           " -nowarn -Xlint:none -Xlint:-removal -d . "
                                           "Demo.java '" PL_APPLETS_TEST_DIR "/java/AppletHarness.java' 2>&1; "
                                           "echo exit=$?");
    ASSERT_NE(compile.find("exit=0"), std::string::npos) << compile;
    const std::string run = RunCommand("cd '" + dir + "' && java" + patch +
                                       " -Djava.awt.headless=false -cp . AppletHarness Demo shot 2>&1; echo exit=$?");
    EXPECT_NE(run.find("exit=0"), std::string::npos) << run;
    // safePow takes the cube root of -8: -2 + t.
    EXPECT_NE(run.find("JGOB1X=0.0"), std::string::npos) << run;
}

}  // namespace
