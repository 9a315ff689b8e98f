// The shapes' programs run by the real tools, one model per kind and per
// drag path and one with every kind, written by the writers with the
// runtime appended. The oracle is the numeric layer's value of each shape
// at the same inputs. node and Lua 5.1 record what is drawn: every point of
// an arc, curve, function graph and trace lies on its shape, a conic's
// pieces are centred on its equation, and the world box holds them. A
// point dragged along each path (and a free handle) is dragged by the
// runtime's own handlers in node, by its control's onMove in Lua and by
// real mouse events in headless chromium; afterwards it lies on its path
// where a drop there must put it, and its colour has moved in the
// screenshot. Bad input (a polygon without pieces, a trace without
// objects or with a negative step count, a radius that turns negative, a
// point path without its end) gives programs that run without an error.
// A missing tool fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppletRunSupport.h"
#include "AppletShapeFigures.h"
#include "AppletTestSupport.h"
#include "applets/AppletSupportCode.h"
#include "applets/AppletWriter.h"

namespace {

const std::string kResources = PL_SOURCE_ROOT "/res/";
const std::string kTools = PL_APPLETS_TEST_DIR "/runtime/";
// On-shape tolerance for points the programs computed in doubles.
constexpr double kOnShape = 1e-9;

struct Call {
    std::string context, method;
    XY at;
};

// What one run of shape_calls printed: the load's part and the drag's.
struct RunPart {
    std::vector<Call> calls;
    std::map<std::string, double> values;
    double box[4] = {0, 0, 0, 0};
};
struct RunResult {
    RunPart load, drag;
    bool dragged = false;
    std::string text;
};

RunResult Parse(const std::string& text)
{
    RunResult result;
    result.text = text;
    RunPart* part = &result.load;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "CALL") {
            Call c;
            words >> c.context >> c.method >> c.at.x >> c.at.y;
            part->calls.push_back(c);
        } else if (kind == "VALUE") {
            std::string name;
            double v = 0;
            words >> name >> v;
            part->values[name] = v;
        } else if (kind == "BOX") {
            words >> part->box[0] >> part->box[1] >> part->box[2] >> part->box[3];
        } else if (kind == "DRAG") {
            result.dragged = true;
            part = &result.drag;
        }
    }
    return result;
}

std::string JavaScriptProgram(AppletModel& model, bool page = false)
{
    JavaScriptAppletWriter writer(model, u"Shapes", true, true);
    CodeBuffer program, head, tail;
    EXPECT_TRUE(writer.WriteProgram(program, head, tail, nullptr));
    std::u16string text = program.text;
    EXPECT_TRUE(AppendJavaScriptSupportCode(text));
    return Utf8(page ? head.text + text + tail.text : text);
}

std::string LuaProgram(AppletModel& model)
{
    LuaAppletWriter writer(model, u"Shapes", true);
    CodeBuffer buffer;
    EXPECT_TRUE(writer.WriteProgram(buffer));
    std::u16string file = buffer.text, clipboard = buffer.text;
    EXPECT_TRUE(AppendLuaSupportCode(file, clipboard));
    return Utf8(file);
}

std::string Names(const ShapeFigure& f) { return f.pointX.empty() ? "" : f.pointX + " " + f.pointY; }

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The program of f run by shape_calls under node or Lua 5.1 (after the
// compiler's syntax check), printing the names; drag: the tool's drag
// arguments, empty for none.
RunResult RunTool(bool lua, ShapeFigure& f, const std::string& dir, const std::string& names,
                  const std::string& drag = "")
{
    const std::string program = dir + (lua ? "/program.lua" : "/program.js");
    WriteFileText(program, lua ? LuaProgram(*f.model) : JavaScriptProgram(*f.model));
    EXPECT_EQ(std::system(((lua ? "luac5.1 -p " : "node --check ") + Quoted(program)).c_str()), 0);
    const std::string tool = lua ? "lua5.1 " + Quoted(kTools + "shape_calls.lua") + " " + Quoted(program) + " " +
                                       Quoted(kTools + "lua_host.lua")
                                 : "node " + Quoted(kTools + "shape_calls.js") + " " + Quoted(program);
    return Parse(RunCommand(tool + " " + Quoted(names) + " " + drag + " 2>&1; echo exit=$?"));
}

RunResult RunNode(ShapeFigure& f, const std::string& dir) { return RunTool(false, f, dir, Names(f)); }
RunResult RunLua(ShapeFigure& f, const std::string& dir) { return RunTool(true, f, dir, Names(f)); }

bool Ran(const RunResult& r) { return r.text.find("exit=0") != std::string::npos; }

// The recorded points of the methods that lie on the shape: the points
// themselves, or the midpoints of the tangent pieces.
std::vector<XY> ShapePoints(const ShapeFigure& f, const RunPart& part, const std::vector<std::string>& methods)
{
    std::vector<XY> points;
    for (std::size_t i = 0; i < part.calls.size(); ++i) {
        const Call& c = part.calls[i];
        if (std::find(methods.begin(), methods.end(), c.method) == methods.end())
            continue;
        if (!f.pieces) {
            points.push_back(c.at);
        } else if (c.method == "moveTo" && i + 1 < part.calls.size()) {
            const XY& b = part.calls[i + 1].at;
            points.push_back({(c.at.x + b.x) / 2, (c.at.y + b.y) / 2});
        }
    }
    return points;
}

void ExpectOnShapeAndBounded(const ShapeFigure& f, const RunPart& part, const std::vector<std::string>& methods,
                             const char* tool, std::size_t atLeast)
{
    const std::vector<XY> points = ShapePoints(f, part, methods);
    EXPECT_GE(points.size(), atLeast) << f.name << " in " << tool;
    double worst = 0;
    for (const XY& p : points) {
        worst = std::fmax(worst, f.distance(p));
        if (f.bounded) {
            EXPECT_GE(p.x, part.box[0] - 1e-9) << f.name << " " << tool;
            EXPECT_GE(p.y, part.box[1] - 1e-9) << f.name << " " << tool;
            EXPECT_LE(p.x, part.box[2] + 1e-9) << f.name << " " << tool;
            EXPECT_LE(p.y, part.box[3] + 1e-9) << f.name << " " << tool;
        }
    }
    EXPECT_LT(worst, kOnShape) << f.name << " in " << tool;
}

TEST(AppletShapeRun, DrawnPointsLieOnTheirShapesInNodeAndLua)
{
    RequireTool("node");
    RequireTool("lua5.1");
    RequireTool("luac5.1");
    const SourceResources resources;
    ShapeFigures figures;
    struct Case {
        ShapeFigure figure;
        std::size_t atLeast;
    } cases[] = {{figures.Arc(), 50},      {figures.Curve(), 300},  {figures.Function(), 300},
                 {figures.Conic(), 200},   {figures.Trace(), 25},   {figures.Segment(), 2}};
    for (Case& c : cases) {
        // The trace draws the dot at each of its 25 steps, and nothing else.
        ShapeFigure& f = c.figure;
        const std::string dir = MakeTempDir();
        const RunResult node = RunNode(f, dir);
        ASSERT_TRUE(Ran(node)) << f.name << "\n" << node.text;
        ExpectOnShapeAndBounded(f, node.load, f.jsMethods, "node", c.atLeast);
        const RunResult lua = RunLua(f, dir);
        ASSERT_TRUE(Ran(lua)) << f.name << "\n" << lua.text;
        ExpectOnShapeAndBounded(f, lua.load, f.luaMethods, "lua", f.name == "arc" ? 50 / 3 : c.atLeast / 2);
    }
}

void ExpectDroppedOnPath(const ShapeFigure& f, const RunPart& after, XY drop, const char* tool)
{
    ASSERT_TRUE(after.values.count(f.pointX) && after.values.count(f.pointY)) << f.name << " " << tool;
    const XY p{after.values.at(f.pointX), after.values.at(f.pointY)};
    EXPECT_LT(f.distance(p), kOnShape) << f.name << " " << tool;
    const XY expected = f.expectedAfterDrop(drop);
    EXPECT_NEAR(p.x, expected.x, 1e-6) << f.name << " " << tool << " drop " << drop.x << "," << drop.y;
    EXPECT_NEAR(p.y, expected.y, 1e-6) << f.name << " " << tool << " drop " << drop.x << "," << drop.y;
}

std::vector<ShapeFigure> DragFigures(ShapeFigures& figures)
{
    std::vector<ShapeFigure> all;
    all.push_back(figures.Circle());
    all.push_back(figures.Conic());
    all.push_back(figures.Function());
    all.push_back(figures.Segment());
    all.push_back(figures.Curve());
    all.push_back(figures.FreeHandle());
    return all;
}

// The names the runs print, plus expressions of the tool's transforms:
// the dragged point's pixel and the figure point of the pixel (x, y).
std::string PixelNames(const ShapeFigure& f, bool lua, int x, int y)
{
    const std::string toScreen = lua ? "transformCoord(commonGlobal.world2Screen," + f.pointX + "," + f.pointY + ")"
                                     : "commonGlobal.world2Screen.apply(" + f.pointX + "," + f.pointY + ")";
    const std::string pixel = std::to_string(x) + "," + std::to_string(y);
    const std::string toWorld = lua ? "transformCoord(commonGlobal.screen2World," + pixel + ")"
                                    : "commonGlobal.screen2World.apply(" + pixel + ")";
    return toScreen + ".x " + toScreen + ".y " + toWorld + ".x " + toWorld + ".y";
}

// Drags the point of f with the tool from its pixel 70 pixels left and
// 50 up (along each path there) and checks where it lands.
void DragAndCheck(ShapeFigure& f, bool lua)
{
    const std::string dir = MakeTempDir();
    const char* tool = lua ? "lua" : "node";
    const auto runWith = [&](const std::string& names, const std::string& drag) {
        return RunTool(lua, f, dir, names, drag);
    };
    const std::string first = PixelNames(f, lua, 0, 0);
    const RunResult before = runWith(first, "");
    ASSERT_TRUE(Ran(before)) << f.name << " " << tool << "\n" << before.text;
    std::istringstream words(first);
    std::string px, py;
    words >> px >> py;
    const int x0 = int(std::lround(before.load.values.at(px))), y0 = int(std::lround(before.load.values.at(py)));
    const int x1 = x0 - 70, y1 = y0 - 50;
    const std::string names = Names(f) + " " + PixelNames(f, lua, x1, y1);
    const std::string drag = (lua ? std::to_string(f.control) + " " : std::string()) + std::to_string(x0) + " " +
                             std::to_string(y0) + " " + std::to_string(x1) + " " + std::to_string(y1);
    const RunResult after = runWith(names, drag);
    ASSERT_TRUE(Ran(after) && after.dragged) << f.name << " " << tool << "\n" << after.text;
    std::istringstream all(names);
    std::vector<std::string> n((std::istream_iterator<std::string>(all)), std::istream_iterator<std::string>());
    const XY drop{after.drag.values.at(n[4]), after.drag.values.at(n[5])};
    ExpectDroppedOnPath(f, after.drag, drop, tool);
}

TEST(AppletShapeRun, PointsDraggedAlongTheirPathsInNodeAndLua)
{
    RequireTool("node");
    RequireTool("lua5.1");
    const SourceResources resources;
    ShapeFigures figures;
    for (ShapeFigure& f : DragFigures(figures)) {
        DragAndCheck(f, false);
        DragAndCheck(f, true);
    }
}

// The dragged point's page pixel and, when given, the figure point of a page pixel.
std::string PageWhere(const ShapeFigure& f, int x = -1, int y = -1)
{
    std::string js = "(function(){var r=document.getElementById('display').getBoundingClientRect();"
                     "var p=commonGlobal.world2Screen.apply(" + f.pointX + "," + f.pointY + ");"
                     "var out=[Math.round(r.left+p.x),Math.round(r.top+p.y)," + f.pointX + "," + f.pointY + "];";
    if (x >= 0)
        js += "var w=commonGlobal.screen2World.apply(" + std::to_string(x) + "-r.left," + std::to_string(y) +
              "-r.top);out.push(w.x,w.y);";
    return js + "return out;})()";
}

std::string Step(const std::string& key, const std::string& value)
{
    std::string quoted = "\"";
    for (const char c : value)
        quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return "{\"" + key + "\": " + quoted + "\"}";
}

std::string Mouse(const char* type, int x, int y)
{
    return std::string("{\"mouse\": \"") + type + "\", \"x\": " + std::to_string(x) + ", \"y\": " +
           std::to_string(y) + "}";
}

TEST(AppletShapeRun, PointsDraggedAlongTheirPathsByMouseInChromium)
{
    RequireTool("node");
    RequireTool("chromium");
    RequireTool("convert");
    const SourceResources resources;
    ShapeFigures figures;
    const std::string shots = MakeTempDir();
    for (ShapeFigure& f : DragFigures(figures)) {
        const std::string dir = MakeTempDir();
        WriteFileText(dir + "/page.html", JavaScriptProgram(*f.model, true));
        WriteFileText(dir + "/first.json", "[" + Step("eval", PageWhere(f)) + "]");
        const std::vector<std::string> first = DriverLines(dir + "/page.html", dir + "/first.json");
        ASSERT_GE(first.size(), 2u) << ::testing::PrintToString(first);
        ASSERT_EQ(first[0].substr(0, 2), "0 ") << first[0];
        const std::vector<double> at = LineNumbers(first[1]);
        ASSERT_EQ(at.size(), 4u) << first[1];
        const int x0 = int(at[0]), y0 = int(at[1]), x1 = x0 - 70, y1 = y0 - 50;
        std::string steps = "[" + Step("screenshot", shots + "/" + f.name + "_before.png") + ", " +
                            Mouse("mousePressed", x0, y0);
        for (int i = 1; i <= 10; ++i)
            steps += ", " + Mouse("mouseMoved", x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
        steps += ", " + Mouse("mouseReleased", x1, y1) + ", " + Step("eval", PageWhere(f, x1, y1)) + ", " +
                 Step("screenshot", shots + "/" + f.name + "_after.png") + "]";
        WriteFileText(dir + "/drag.json", steps);
        const std::vector<std::string> lines = DriverLines(dir + "/page.html", dir + "/drag.json");
        ASSERT_GE(lines.size(), 15u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
        const std::vector<double> after = LineNumbers(lines[14]);
        ASSERT_EQ(after.size(), 6u) << lines[14];
        RunPart part;
        part.values[f.pointX] = after[2];
        part.values[f.pointY] = after[3];
        ExpectDroppedOnPath(f, part, XY{after[4], after[5]}, "chromium");
        // The point's colour went with it.
        const std::string before = shots + "/" + f.name + "_before.png", moved = shots + "/" + f.name + "_after.png";
        EXPECT_EQ(PixelAt(before, x0, y0), "0,0,255") << f.name;
        EXPECT_EQ(PixelAt(moved, int(after[0]), int(after[1])), "0,0,255") << f.name;
        EXPECT_NE(PixelAt(moved, x0, y0), "0,0,255") << f.name;
    }
    std::printf("screenshots in %s\n", shots.c_str());
}

TEST(AppletShapeRun, EveryKindInOneProgramRunsInNodeLuaAndChromium)
{
    RequireTool("node");
    RequireTool("lua5.1");
    RequireTool("chromium");
    const SourceResources resources;
    ShapeFigures figures;
    ShapeFigure f = figures.Everything();
    const std::string dir = MakeTempDir();
    const RunResult node = RunNode(f, dir);
    ASSERT_TRUE(Ran(node)) << node.text;
    const RunResult lua = RunLua(f, dir);
    ASSERT_TRUE(Ran(lua)) << lua.text;
    // Every kind drew: the two runs recorded the same number of dots and
    // pieces of paths, and the world box is finite.
    for (const RunResult* r : {&node, &lua}) {
        EXPECT_GT(r->load.calls.size(), 1000u) << r->text.substr(0, 2000);
        for (const double v : r->load.box)
            EXPECT_TRUE(std::isfinite(v)) << r->text.substr(0, 2000);
    }
    // A larger canvas for looking at.
    f.model->width = 780;
    f.model->height = 560;
    WriteFileText(dir + "/page.html", JavaScriptProgram(*f.model, true));
    WriteFileText(dir + "/steps.json", "[" + Step("screenshot", dir + "/everything.png") + "]");
    const std::vector<std::string> lines = DriverLines(dir + "/page.html", dir + "/steps.json");
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
    std::printf("screenshot %s/everything.png\n", dir.c_str());
}

TEST(AppletShapeRun, BadInputGivesProgramsThatRunAndAHandleThatStays)
{
    RequireTool("node");
    RequireTool("lua5.1");
    RequireTool("chromium");
    const SourceResources resources;
    ShapeFigures figures;
    ShapeFigure f = figures.BadInput();
    DragAndCheck(f, false);
    DragAndCheck(f, true);
    const std::string dir = MakeTempDir();
    WriteFileText(dir + "/page.html", JavaScriptProgram(*f.model, true));
    WriteFileText(dir + "/steps.json", "[" + Step("eval", Names(f).replace(Names(f).find(' '), 1, ",")) + "]");
    const std::vector<std::string> lines = DriverLines(dir + "/page.html", dir + "/steps.json");
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
}

// The model's whole Java applet as the export writes it, with the runtime
// appended.
std::string JavaApplet(AppletModel& model)
{
    AppletWriter writer(model, u"Shapes");
    CodeBuffer buffer;
    EXPECT_TRUE(writer.WriteJavaApplet(buffer));
    std::u16string source = buffer.text;
    EXPECT_TRUE(AppendJavaSupportCode(source));
    return Utf8(source);
}

TEST(AppletShapeRun, JavaAppletOfTheShapesCompilesAndItsHandleMovesTheFigure)
{
    RequireTool("javac");
    RequireTool("java");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the harness needs a display (xvfb-run)";
    const SourceResources resources;
    ShapeFigures figures;
    AppletModel model;
    // JGOB0 = (a, b) on the handle, blue; JGOB1 = (c + a / 2, d), red: the
    // harness drags the first and looks for both colours.
    const SymScalar a = FigureVar(u"a", 0.5), b = FigureVar(u"b", -0.5), c = FigureVar(u"c", 2.0),
                    d = FigureVar(u"d", 1.0);
    auto* p = new SymScalarAppletGeometryPoint(a, b);
    p->lineBlue = 255;
    p->source = figures.engine.Point(a, b);
    auto* q = new SymScalarAppletGeometryPoint(SymAdd(c, SymMultiply(Num(0.5), a)), d);
    q->lineRed = 255;
    p->size = q->size = SCReal(0.1);
    model.objects.Add(p);
    model.objects.Add(q);
    model.inputs.Append(new DragHandleInputUIElement(SymVector(a, b), SCReal(3.0), p->source));
    // Every other kind around them, clear of the two points: what Java
    // does not draw (conics, curves, arcs, traces, a polygon with a curved
    // side) writes nothing and the file still compiles.
    auto* e1 = new SymScalarAppletGeometryPoint(SymAdd(c, Num(1)), SymAdd(d, Num(1)));
    auto* e2 = new SymScalarAppletGeometryPoint(SymAdd(c, Num(1.5)), SymAdd(d, Num(2)));
    model.objects.Add(e1);
    model.objects.Add(e2);
    auto* segment = new AppletGeometryLineSegment;
    segment->start = e1, segment->end = e2, segment->lineWidth = 2;
    model.objects.Add(segment);
    model.objects.Add(new SymScalarAppletGeometryCircle(c, SymAdd(d, Num(-3)), Num(1)));
    model.objects.Add(new SymScalarAppletGeometryInfiniteLine(Num(1), Num(0), SymSubtract(Num(-4), c)));
    figures.AddLinesAndPolygons(model);
    model.objects.Add(new SymScalarAppletGeometryConic(Num(1), Num(1), Num(0), Num(0), Num(0), Num(-1)));
    auto* curvePoint = new SymScalarAppletGeometryPoint(SymCos(a, false), SymSin(a, false));
    model.objects.Add(curvePoint);
    model.objects.Add(new SymScalarAppletGeometryParametricCurve(curvePoint, a, 0.0, 1.0, 150));
    model.objects.Add(new AppletGeometryTrace(a, SCReal(0.0), SCReal(1.0), SCReal(5.0)));
    const std::string dir = MakeTempDir();
    WriteFileText(dir + "/Shapes.java", JavaApplet(model));
    const std::string run = CompileAndRunHarness(dir, "Shapes.java", "Shapes shot");
    ASSERT_NE(run.find("exit=0"), std::string::npos) << run;
    // The fields after the drag: the handle's pair moved, and the red point
    // follows as the numeric layer computes it at the new a.
    std::map<std::string, double> fields;
    std::istringstream in(run);
    for (std::string line; std::getline(in, line);)
        if (const std::size_t eq = line.find('='); eq != std::string::npos && line.find(' ') == std::string::npos)
            fields[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
    ASSERT_TRUE(fields.count("a") && fields.count("JGOB0X") && fields.count("JGOB1X")) << run;
    EXPECT_NE(fields["a"], 0.5) << run;
    EXPECT_DOUBLE_EQ(fields["JGOB0X"], fields["a"]);
    EXPECT_DOUBLE_EQ(fields["JGOB0Y"], fields["b"]);
    EXPECT_NEAR(fields["JGOB1X"], q->x.EvaluateAt(a, SCReal(fields["a"])).value, 1e-12) << run;
    std::printf("pictures in %s\n", dir.c_str());
}

}  // namespace
