// One figure from the drawing to the running applet: built through the
// document's operations in a real view, exported by the export commands
// with their dialogs answered, saved and reopened, and run by headless
// chromium (real key and mouse events), Lua 5.1 and the Java harness. The
// oracle is the same document's engine at the same variable values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/utils.h>

// Before the view's test support, whose AddPoint it would find too.
#include "items/DocumentOperations.h"

#include "AppletDocumentSupport.h"
#include "AppletRunSupport.h"
#include "FigureViewSupport.h"
#include "export/AppletExportTestSupport.h"
#include "export/ExportDialogTestSupport.h"
#include "document/vxItemSymbolicResult.h"
#include "drawing/images/vxResourcePath.h"
#include "fileformat/vxDocIO.h"
#include "view/export/vxAppletGeneratorDialogs.h"
#include "applets/AppletGeometryPoint.h"
#include "applets/vxAppletGeneratorVisitor.h"
#include "items/vxCircle.h"
#include "items/vxPoint.h"

namespace {

const std::string kTools = PL_APPLETS_TEST_DIR "/runtime/";

std::string Text(const wxString& text) { return std::string(text.utf8_str()); }

vxItemShared NamedMeasure(vxDoc& doc, const vxItemWeak& made, const char16_t* name)
{
    const vxItemShared item = made.lock();
    auto* result = dynamic_cast<vxItemSymbolicResult*>(item.get());
    if (result == nullptr)
        return nullptr;
    result->SetOutputNameFromText(name);
    return item;
}

// The fixture: A and B at distance a, the circle about A through B, P on
// it at the proportion t, Q fixed at (u, v), a function graph, the arc of
// the circle from B to P, the filled triangle ABQ, P's trace over t, and the outputs
// |AP| and the point P.
struct Fixture {
    vxDoc& doc;
    vxItemShared a, b, circle, p, q, graph, arc, triangle, trace, distance, coordinates;
    explicit Fixture(vxDoc& d) : doc(d)
    {
        a = AddPoint(doc, 0, 0);
        b = AddPoint(doc, 3, 0);
        AddVariableDistance(doc, a, b, u"a");
        circle = AddCircleThrough(doc, a, b);
        p = AddPoint(doc, 0, 3);
        PlaceProportional(doc, circle, p, u"t");
        q = AddPoint(doc, 1, -2);
        FixCoordinates(doc, q, u"(u, v)");
        vxDoc::FunctionRecord record;
        record.first = record.third = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
        record.second = SymMultiply(SymPower(record.first, SymScalar::ConstructInt(2)),
                                    SymScalar::ConstructReal(SCReal(0.125)));
        record.start = SCReal(-4.0);
        record.end = SCReal(4.0);
        graph = doc.AddFunction(record).lock();
        // From B to P: the arc has no end free to slide along the circle.
        vxItemWeak start = b, end = p;
        arc = doc.AddArc(circle, SCReal(0.0), SCReal(1.5), start, end).lock();
        triangle = doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), q->GetEngineObject()}, {})
                       .lock();
        if (triangle) {
            vxDisplayProperties style = triangle->GetDisplayProperties();
            style.SetFillColour(wxColour(200, 220, 255));
            triangle->SetDisplayProperties(style);
        }
        trace = doc.AddTrace(SymScalar::ConstructVariableText(u"t", SCReal(0.0)), SCReal(0.0), SCReal(1.0),
                             SCReal(5.0), {p}, false)
                    .lock();
        distance = NamedMeasure(doc, doc.AddDistanceMeasure(a, p, 0, nullptr, nullptr, false), u"d");
        coordinates = NamedMeasure(doc, doc.AddCoordinateMeasure(p, 0, nullptr, nullptr, false), u"P");
        // The slider runs from 0 to 10.
        vxVariable& range = doc.GetVariables().FindOrInsert(u"a");
        range.minimum = SCReal(0.0);
        range.maximum = SCReal(10.0);
        // Every variable's range reaches the engine, as reading the figure
        // file does.
        doc.GetVariables().Refresh();
        doc.GetVariables().ApplyAll();
    }
};

}  // namespace

namespace {

// The four exports of the view's figure through the export commands, their
// dialogs answered as a user answers them: a slider for a, t dragged along
// the circle, the handle of (u, v), both outputs.
struct Exports {
    std::string page, lua, java, mathematica;
};

Exports ExportAll(FigureView& view, const wxString& folder)
{
    view.Paint();
    // The rows each dialog has.
    const auto rows = [&](wxPropertyGrid& grid, bool script) {
        const auto set = [&grid](const char* row, const wxString& value) {
            if (grid.GetPropertyByName(row) != nullptr)
                grid.SetPropertyValueString(row, value);
        };
        set("Output Directory", folder);
        set("Applet Name", "Figure");
        if (grid.GetPropertyByName("Auto-scale") != nullptr)
            grid.SetPropertyValue("Auto-scale", true);
        set("a.UI Type", "Slider");
        if (script) {
            set("t.UI Type", "Draggable");
            if (grid.GetPropertyByName("t.Show in Export") != nullptr)
                grid.SetPropertyValue("t.Show in Export", true);
        } else {
            // The Java forms offer every variable: only a is exported, (u, v)
            // being the coordinate constraint's handle.
            for (const char* name : {"t.Show in Export", "u.Show in Export", "v.Show in Export"})
                if (grid.GetPropertyByName(name) != nullptr)
                    grid.SetPropertyValue(name, false);
        }
        set("d.Label", "|AP| =");
    };
    RunExportCommand<vxJavaScriptGeneratorDialog>(view.View(), &vxDrawView::OnExportJavaScript,
                                                  [&](auto& d) { rows(d.GetGrid(), true); });
    RunExportCommand<vxLuaGeneratorDialog>(view.View(), &vxDrawView::OnExportLua,
                                           [&](auto& d) { rows(d.GetGrid(), true); });
    RunExportCommand<vxJavaAppletGeneratorDialog>(view.View(), &vxDrawView::OnExportJavaApplet,
                                                  [&](auto& d) { rows(d.GetGrid(), false); });
    RunExportCommand<vxMathematicaAppletGeneratorDialog>(view.View(), &vxDrawView::OnCopyMathematicaApplet,
                                                         [&](auto& d) { rows(d.GetGrid(), false); });
    Exports out;
    const std::string dir = Text(folder) + "/";
    out.page = ReadAll(dir + "Figure.html");
    out.lua = ReadAll(dir + "Figure.lua");
    out.java = ReadAll(dir + "Figure.java");
    out.mathematica = ClipboardText();
    return out;
}

// The text with every decimal number written to ten significant digits: a
// reopened figure is solved again, and its last digits may differ.
std::string Rounded(const std::string& text)
{
    static const std::regex number("[0-9]+\\.[0-9]+(e[-+]?[0-9]+)?");
    std::string out;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
        out += text.substr(at, std::size_t(it->position()) - at);
        char digits[40];
        std::snprintf(digits, sizeof digits, "%.10g", std::stod(it->str()));
        out += digits;
        at = std::size_t(it->position() + it->length());
    }
    return out + text.substr(at);
}

std::string Quote(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text)
        quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return quoted + "\"";
}

std::string Eval(const std::string& js) { return "{\"eval\": " + Quote(js) + "}"; }

std::string Mouse(const char* type, int x, int y)
{
    return std::string("{\"mouse\": \"") + type + "\", \"x\": " + std::to_string(x) + ", \"y\": " +
           std::to_string(y) + "}";
}

// The page pixel of the figure point (x, y) and, for a pixel, its figure point.
std::string PageWhere(const std::string& x, const std::string& y, int px = -1, int py = -1)
{
    std::string js = "(function(){var r=document.getElementById('display').getBoundingClientRect();"
                     "var p=commonGlobal.world2Screen.apply(" + x + "," + y + ");"
                     "var out=[Math.round(r.left+p.x),Math.round(r.top+p.y)];";
    if (px >= 0)
        js += "var w=commonGlobal.screen2World.apply(" + std::to_string(px) + "-r.left," + std::to_string(py) +
              "-r.top);out.push(w.x,w.y);";
    return js + "return out;})()";
}

// The page's coordinate variables of the model's points and circles, by
// name, with the document items they come from.
struct Coordinate {
    std::string name;
    vxItemShared item;
    int part;  // 0 x, 1 y, 2 radius
};

std::vector<Coordinate> ModelCoordinates(vxDoc& doc)
{
    vxJavaScriptGeneratorVisitor visitor(&doc, doc.GetAppletSettings(), false, u"", false);
    visitor.GenerateScript();
    std::vector<Coordinate> out;
    for (const AppletGeometryObject* object : visitor.model->objects) {
        if (object->source == nullptr)
            continue;
        const vxItemShared item = doc.FindItemForObject(SCGObject(object->source), false).lock();
        const std::string id = Utf8(object->identifier);
        if (std::dynamic_pointer_cast<vxPoint>(item) && dynamic_cast<const AppletGeometryPoint*>(object)) {
            out.push_back({id + "X", item, 0});
            out.push_back({id + "Y", item, 1});
        } else if (std::dynamic_pointer_cast<vxCircle>(item)) {
            out.push_back({id + "X", item, 0});
            out.push_back({id + "Y", item, 1});
            out.push_back({id + "R", item, 2});
        }
    }
    return out;
}

// The engine's value of one coordinate.
double EngineValue(const Coordinate& c)
{
    if (auto point = std::dynamic_pointer_cast<vxPoint>(c.item)) {
        const s_point at = point->GetPosition();
        return (c.part == 0 ? at.x : at.y).value;
    }
    auto circle = std::dynamic_pointer_cast<vxCircle>(c.item);
    const s_point centre = circle->GetCenter(), rim = circle->GetRadiusPoint();
    if (c.part == 2)
        return std::hypot(rim.x.value - centre.x.value, rim.y.value - centre.y.value);
    return (c.part == 0 ? centre.x : centre.y).value;
}

std::string NamesArray(const std::vector<Coordinate>& coordinates)
{
    std::string js = "[";
    for (const Coordinate& c : coordinates)
        js += (js.size() > 1 ? "," : "") + c.name;
    return js + "]";
}

// The engine at the given variable values against the program's numbers.
void ExpectEngineAgrees(vxDoc& doc, const std::vector<Coordinate>& coordinates, const std::vector<double>& values,
                        const std::map<std::u16string, double>& variables, const char* where)
{
    for (const auto& [name, value] : variables)
        ASSERT_TRUE(ops::SetVariableValue(doc, name, value)) << Utf8(name);
    ASSERT_EQ(values.size(), coordinates.size()) << where;
    for (std::size_t i = 0; i < coordinates.size(); ++i)
        EXPECT_NEAR(values[i], EngineValue(coordinates[i]), 1e-9) << coordinates[i].name << " " << where;
}

}  // namespace

void SetItemsSelected(vxDoc& doc, const vxItemWeakList& items)
{
    doc.SetItemsSelected(items, true, true);
    doc.SelectionChanged();
}

// The program's own resources behind the resource lookup while it lives.
struct ProgramResources {
    ProgramResources()
    {
        const wxString res = PL_SOURCE_ROOT "/res/";
        SetResourcePathLookup([res](const wxString& name) { return res + name; });
    }
    ~ProgramResources() { SetResourcePathLookup({}); }
};

// Saved and reopened, the figure exports the same four texts; the
// Mathematica module is the golden file's.
TEST(AppletEndToEnd, TheReopenedFigureExportsTheSameFourTexts)
{
    ConfigScope config;
    const ProgramResources resources;
    TempFolder out, again;
    Exports first;
    const wxString file = out / "figure.pnt";
    {
        FigureView view;
        Fixture f(view.Doc());
        ASSERT_TRUE(f.graph && f.arc && f.triangle && f.trace && f.distance && f.coordinates);
        ASSERT_TRUE(WaitForResults(view.Doc()));
        first = ExportAll(view, out.path);
        wxString error;
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(view.Doc(), file, error)) << Text(error);
    }
    for (const std::string* text : {&first.page, &first.lua, &first.java, &first.mathematica})
        EXPECT_GT(text->size(), 1000u) << (text - &first.page);
    EXPECT_NE(first.java.find("public class Figure extends Applet"), std::string::npos);
    EXPECT_EQ(WithoutCR(first.mathematica), ReadFileText(PL_APPLETS_TEST_DIR "/golden/end_to_end_module.m"));

    const std::unique_ptr<vxDoc> reopened(new vxDoc);
    ASSERT_TRUE(vxDocIO::LoadDocument(*reopened, file, vxDocIO::IsCompressedName(file)));
    FigureView view(reopened.get());
    ASSERT_TRUE(WaitForResults(*reopened));
    const Exports next = ExportAll(view, again.path);
    EXPECT_EQ(Rounded(next.page), Rounded(first.page));
    EXPECT_EQ(Rounded(next.lua), Rounded(first.lua));
    EXPECT_EQ(Rounded(next.java), Rounded(first.java));
    EXPECT_EQ(Rounded(next.mathematica), Rounded(first.mathematica));
}

TEST(AppletEndToEnd, TheExportedFigureRunsInChromiumLuaAndJavaAsTheEngineComputesIt)
{
    RequireTool("node");
    RequireTool("chromium");
    RequireTool("lua5.1");
    ConfigScope config;
    const ProgramResources resources;
    TempFolder out;
    FigureView view;
    vxDoc& doc = view.Doc();
    Fixture f(doc);
    ASSERT_TRUE(f.graph && f.arc && f.triangle && f.trace && f.distance && f.coordinates);
    ASSERT_TRUE(WaitForResults(doc));
    ExportAll(view, out.path);

    // Chromium: the slider to 7 by keys, then P's handle dragged by mouse.
    const std::vector<Coordinate> coordinates = ModelCoordinates(doc);
    ASSERT_GE(coordinates.size(), 10u);
    const std::string page = Text(out / "Figure.html");
    const std::string dir = MakeTempDir();
    const std::string keys =
        R"({"focus": "UIa"}, {"press": "Home"}, {"press": "ArrowRight", "repeat": 70}, )";
    WriteFileText(dir + "/first.json", "[" + keys + Eval(PageWhere("JGOB3X", "JGOB3Y")) + "]");
    const std::vector<std::string> located = DriverLines(page, dir + "/first.json");
    ASSERT_EQ(located.size(), 5u) << ::testing::PrintToString(located);
    ASSERT_EQ(located[0].substr(0, 2), "0 ") << located[0];
    const std::vector<double> at = LineNumbers(located[4]);
    ASSERT_EQ(at.size(), 2u) << located[4];
    const int x0 = int(at[0]), y0 = int(at[1]), x1 = x0 - 60, y1 = y0 + 45;
    std::string steps = "[{\"screenshot\": \"" + dir + "/before.png\"}, " + keys + Mouse("mousePressed", x0, y0);
    for (int i = 1; i <= 10; ++i)
        steps += ", " + Mouse("mouseMoved", x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
    steps += ", " + Mouse("mouseReleased", x1, y1) + ", " + Eval(PageWhere("JGOB0X", "JGOB0Y", x1, y1)) + ", " +
             Eval("[a, t, u, v, d_OUT1]") + ", " + Eval("textUIOUTd_OUT1.innerHTML") + ", " +
             Eval(NamesArray(coordinates)) + ", {\"screenshot\": \"" + dir + "/after.png\"}]";
    WriteFileText(dir + "/drag.json", steps);
    const std::vector<std::string> lines = DriverLines(page, dir + "/drag.json");
    ASSERT_EQ(lines.size(), 22u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
    const std::vector<double> drop = LineNumbers(lines[17]);
    const std::vector<double> inputs = LineNumbers(lines[18]);
    ASSERT_EQ(drop.size(), 4u) << lines[17];
    ASSERT_EQ(inputs.size(), 5u) << lines[18];
    EXPECT_NEAR(inputs[0], 7.0, 1e-9);
    EXPECT_NEAR(inputs[4], 7.0, 1e-9) << "|AP| after the slider and the drag";
    EXPECT_EQ(lines[19], "\"7.0000000\"");
    const std::vector<double> values = LineNumbers(lines[20]);
    std::printf("screenshots in %s\n", dir.c_str());
    // P is the point of the circle about A nearest the drop.
    std::map<std::string, double> named;
    for (std::size_t i = 0; i < coordinates.size() && i < values.size(); ++i)
        named[coordinates[i].name] = values[i];
    const double dx = drop[2] - named["JGOB2X"], dy = drop[3] - named["JGOB2Y"], r = std::hypot(dx, dy);
    EXPECT_NEAR(named["JGOB3X"], named["JGOB2X"] + 7 * dx / r, 1e-9);
    EXPECT_NEAR(named["JGOB3Y"], named["JGOB2Y"] + 7 * dy / r, 1e-9);
    ExpectEngineAgrees(doc, coordinates, values, {{u"a", 7.0}, {u"t", inputs[1]}}, "chromium");

    // node, on the page's program and controls: the slider's input moved to
    // 70 of its 100 steps (a = 7), then P's handle dragged through the
    // runtime's own mouse handlers.
    {
        const std::string text = ReadAll(page);
        const std::size_t open = text.find('>', text.find("<script")) + 1, close = text.find("</script>");
        ASSERT_NE(close, std::string::npos);
        WriteFileText(dir + "/program.js", text.substr(open, close - open));
        WriteFileText(dir + "/tail.html", text.substr(close));
        const std::string drag =
            "(function(){var s=commonGlobal.world2Screen.apply(JGOB3X,JGOB3Y);var x1=s.x-60,y1=s.y+45;"
            "var ev=function(x,y,t,b){return {clientX:x,clientY:y,type:t,buttons:b,preventDefault:function(){}};};"
            "onMouseDownCanvas(ev(s.x,s.y,'mousedown',1));"
            "for(var i=1;i<=10;i++)onMouseMoveCanvas(ev(s.x+(x1-s.x)*i/10,s.y+(y1-s.y)*i/10,'mousemove',1));"
            "onMouseUpCanvas(ev(x1,y1,'mouseup',0));var w=commonGlobal.screen2World.apply(x1,y1);"
            "return [w.x,w.y];})()";
        WriteFileText(dir + "/node.json", "[{\"set\": \"UIa\", \"value\": \"70\"}, " + Eval(drag) + ", " +
                                              Eval("[a, t, u, v, d_OUT1]") + ", " + Eval(NamesArray(coordinates)) +
                                              "]");
        const std::vector<std::string> node =
            NodeControlLines(dir + "/program.js", dir + "/tail.html", dir + "/node.json");
        ASSERT_EQ(node.size(), 5u) << ::testing::PrintToString(node);
        EXPECT_EQ(node[0].substr(0, 2), "0 ") << node[0];
        const std::vector<double> nodeDrop = LineNumbers(node[2]), nodeInputs = LineNumbers(node[3]);
        ASSERT_EQ(nodeDrop.size(), 2u) << node[2];
        ASSERT_EQ(nodeInputs.size(), 5u) << node[3];
        EXPECT_NEAR(nodeInputs[0], 7.0, 1e-12);
        EXPECT_NEAR(nodeInputs[4], 7.0, 1e-9) << "|AP| in node";
        EXPECT_NE(nodeInputs[1], M_PI / 2) << "the drag moved t";
        const std::vector<double> nodeValues = LineNumbers(node[4]);
        ExpectEngineAgrees(doc, coordinates, nodeValues, {{u"a", 7.0}, {u"t", nodeInputs[1]}}, "node");
    }

    // Lua 5.1 on the recording host: the slider's control takes the text
    // "7", then P's handle is dragged by its control's onMove.
    const std::string names = NamesArray(coordinates);
    const std::string lua =
        "dofile('" + Text(out / "Figure.lua") + "')\ndofile('" + kTools + "lua_host.lua')\n"
        "LuaHost.start(400, 400)\n"
        "local slider, handle, output\n"
        "for i, c in ipairs(controlArray) do\n"
        "  if c.type == 'slider' then slider = i end\n"
        "  if c.type == 'output' then output = i end\n"
        "  if handle == nil and c.onMove ~= nil and c.x == JGOB3X and c.y == JGOB3Y then handle = i end\n"
        "end\n"
        "controlArray[slider].objValue:setText('7')\nupdateInputs()\ncomputeGeometry()\nupdateOutputs()\n"
        "local s = transformCoord(commonGlobal.world2Screen, JGOB3X, JGOB3Y)\n"
        "local x1, y1 = s.x - 60, s.y + 45\n"
        "for i = 1, 10 do LuaHost.drag(handle, s.x + (x1 - s.x) * i / 10, s.y + (y1 - s.y) * i / 10) end\n"
        "local w = transformCoord(commonGlobal.screen2World, x1, y1)\n"
        "local function line(list) for i, v in ipairs(list) do io.write(string.format('%.17g ', v)) end io.write('\\n') end\n"
        "line({w.x, w.y})\nline({a, t, u, v, d_OUT1})\nio.write(controlArray[output].objValue:getText(), '\\n')\n"
        "line({" + names.substr(1, names.size() - 2) + "})\n";
    WriteFileText(dir + "/run.lua", lua);
    std::istringstream luaOut(RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1"));
    std::vector<std::string> luaLines;
    for (std::string l; std::getline(luaOut, l);)
        luaLines.push_back(l);
    ASSERT_EQ(luaLines.size(), 4u) << ::testing::PrintToString(luaLines);
    const std::vector<double> luaDrop = LineNumbers(luaLines[0]), luaInputs = LineNumbers(luaLines[1]);
    ASSERT_EQ(luaInputs.size(), 5u) << luaLines[1];
    EXPECT_NEAR(luaInputs[0], 7.0, 1e-12);
    EXPECT_NEAR(luaInputs[4], 7.0, 1e-9) << "|AP| in Lua";
    const std::vector<double> luaValues = LineNumbers(luaLines[3]);
    ASSERT_EQ(luaValues.size(), coordinates.size()) << luaLines[3];
    std::map<std::string, double> luaNamed;
    for (std::size_t i = 0; i < coordinates.size(); ++i)
        luaNamed[coordinates[i].name] = luaValues[i];
    const double lx = luaDrop[0] - luaNamed["JGOB2X"], ly = luaDrop[1] - luaNamed["JGOB2Y"];
    EXPECT_NEAR(luaNamed["JGOB3X"], luaNamed["JGOB2X"] + 7 * lx / std::hypot(lx, ly), 1e-9);
    EXPECT_NEAR(luaNamed["JGOB3Y"], luaNamed["JGOB2Y"] + 7 * ly / std::hypot(lx, ly), 1e-9);
    ExpectEngineAgrees(doc, coordinates, luaValues, {{u"a", 7.0}, {u"t", luaInputs[1]}}, "lua");
    EXPECT_EQ(std::atof(luaLines[2].c_str()), 7.0) << luaLines[2];

    // The Java applet in the harness: its scrollbar for a set to 4 (its
    // range is the engine variable's, widened by half the value: 0 to 4.5),
    // then the free handle of (u, v) dragged by its mouse handlers.
    RequireTool("javac");
    RequireTool("java");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the harness needs a display (xvfb-run)";
    const std::string run =
        CompileAndRunHarness(dir, Text(out / "Figure.java"), "Figure java figure UIa 4 JGOB4 -40 25");
    ASSERT_NE(run.find("exit=0"), std::string::npos) << run;
    std::map<std::string, double> fields;
    std::istringstream in(run);
    for (std::string l; std::getline(in, l);)
        if (const std::size_t eq = l.find('='); eq != std::string::npos && l.find(' ') == std::string::npos)
            fields[l.substr(0, eq)] = std::atof(l.c_str() + eq + 1);
    ASSERT_TRUE(fields.count("a") && fields.count("u") && fields.count("v") && fields.count("t")) << run;
    // The scrollbar keeps whole steps of its own.
    EXPECT_NEAR(fields["a"], 4.0, 1e-3);
    EXPECT_NE(fields["u"], 1.0) << "the handle moved u";
    EXPECT_NE(fields["v"], -2.0) << "the handle moved v";
    EXPECT_NEAR(fields["d_OUT1"], fields["a"], 1e-9) << run;
    std::vector<double> javaValues;
    for (const Coordinate& c : coordinates) {
        ASSERT_EQ(fields.count(c.name), 1u) << c.name << "\n" << run;
        javaValues.push_back(fields[c.name]);
    }
    ExpectEngineAgrees(doc, coordinates, javaValues,
                       {{u"a", fields["a"]}, {u"t", fields["t"]}, {u"u", fields["u"]}, {u"v", fields["v"]}}, "java");
}

// Texts the user typed hold markup, quotes and script; the page shows them
// and runs none of it. Stale rows (a deleted variable's, a name in no
// table, an index past the list) and an empty figure export without error.
TEST(AppletEndToEnd, MarkupAndStaleRowsGivePagesThatRunNoInjectedScript)
{
    RequireTool("node");
    RequireTool("chromium");
    ConfigScope config;
    const ProgramResources resources;
    TempFolder out;
    const std::string dir = MakeTempDir();
    const std::string probe =
        Eval("JSON.stringify([typeof window.injected, document.querySelectorAll('script').length])");
    WriteFileText(dir + "/steps.json", "[" + probe + "]");
    {
        FigureView view;
        vxDoc& doc = view.Doc();
        const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 3, 0), c = AddPoint(doc, 0, 2);
        AddVariableDistance(doc, a, b, u"a");
        const vxItemShared gone = AddVariableDistance(doc, a, c, u"s");
        ASSERT_TRUE(NamedMeasure(doc, doc.AddDistanceMeasure(b, c, 0, nullptr, nullptr, false), u"d"));
        ASSERT_TRUE(WaitForResults(doc));
        SymVariableArray variables;
        doc.GetEngineVariables(variables);
        vxAppletSettings& s = doc.GetAppletSettings();
        s.name = "Marked";
        s.title = "</title><script>window.injected = 1;</script>";
        // The header and footer are the page's own HTML, written by the user.
        s.header = "<b>Bold</b>\\nnext";
        s.footer = "\"'); window.injected = 3; //";
        for (int i = 0; i < variables.GetCount(); ++i) {
            vxAppletIOEntry entry(variables.GetName(i).GetText(), u"<script>window.injected = 4;</script>\"'", 1,
                                  true);
            entry.index = i;
            s.SetInput(entry);
        }
        vxAppletIOEntry stale(u"nowhere", u"x", 2, true);
        stale.index = 40;
        s.SetInput(stale);
        s.SetOutput(vxAppletIOEntry(u"d", u"\");window.injected=5;(\"<img src=x onerror=window.injected=6>", 0,
                                    true));
        s.SetOutput(vxAppletIOEntry(u"missing", u"m", 0, true));
        // The variable s goes with its constraint; its row stays.
        SetItemsSelected(doc, {gone});
        doc.DeleteSelection();
        view.Paint();
        const wxString page = out / "Marked.html";
        ASSERT_TRUE(view.View().WriteJavaScriptApplet(page, page, wxRect(0, 0, 0, 0), 1, "", 1));
        ASSERT_TRUE(view.View().WriteLuaApp(out / "Marked.lua", wxRect(0, 0, 0, 0)));
        EXPECT_FALSE(doc.GetJavaAppletText().empty());
        EXPECT_FALSE(doc.GetMathematicaAppletText().empty());
        const std::vector<std::string> lines = DriverLines(Text(page), dir + "/steps.json");
        ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
        EXPECT_EQ(lines[1], Quote("[\"undefined\",1]")) << "only the program and its runtime run";
        EXPECT_EQ(RunCommand("lua5.1 -e \"dofile('" + Text(out / "Marked.lua") + "') dofile('" + kTools +
                             "lua_host.lua') LuaHost.start(400, 300) io.write('ran')\" 2>&1"),
                  "ran");
    }
    {
        // An empty figure, and one whose only item was deleted: the
        // programs are written and the page loads.
        FigureView view;
        vxDoc& doc = view.Doc();
        SetItemsSelected(doc, {AddPoint(doc, 1, 1)});
        doc.DeleteSelection();
        view.Paint();
        const wxString page = out / "Empty.html";
        ASSERT_TRUE(view.View().WriteJavaScriptApplet(page, page, wxRect(0, 0, 0, 0), 1, "", 1));
        ASSERT_TRUE(view.View().WriteLuaApp(out / "Empty.lua", wxRect(0, 0, 0, 0)));
        EXPECT_TRUE(doc.HasFigureEngine());
        EXPECT_NE(Text(doc.GetJavaAppletText()).find("public class"), std::string::npos);
        EXPECT_NE(Text(doc.GetMathematicaAppletText()).find("DynamicModule"), std::string::npos);
        const std::vector<std::string> lines = DriverLines(Text(page), dir + "/steps.json");
        ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].substr(0, 2), "0 ") << lines[0];
    }
}
