// Random figures of points, segments, circles, polygons and angles, exported as an
// HTML page and a Lua program with a slider for a variable and a drag
// handle for a point, run by headless chromium (real key and mouse events)
// and by lua5.1 on the shipped runtime with a host that only delivers
// events. After every input the programs' variables are read back, and
// each output must equal the document's own measurement at those values:
// before any input, with the handle dragged to both sides of the figure
// (the figure turns over), and with the slider at its ends and in between.
// A figure of a line meeting a hyperbola and of tangents, whose exported
// formulas hold zero tests, is driven the same way.
#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "AppletDocumentSupport.h"
#include "AppletRunSupport.h"
#include "AppletTestSupport.h"
#include "TestSeed.h"
#include "applets/UIElement.h"
#include "applets/vxAppletGeneratorVisitor.h"
#include "document/vxItemSymbolicResult.h"
#include "document/vxDisplayProperties.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "items/DocumentOperations.h"
#include "items/vxPoint.h"

namespace {

// The index of the document's engine variable of that name; -1 when none.
std::int32_t VariableIndex(vxDoc& doc, const char16_t* name)
{
    SymVariableArray variables;
    doc.GetEngineVariables(variables);
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        if (variables.GetName(i)->ToMapleText(false) == name)
            return i;
    return -1;
}

// The handle that drags the point fixed at (u, v).
vxAppletIOEntry PointHandle(vxDoc& doc, const vxItemShared& point)
{
    vxAppletIOEntry handle(u"u", u"", 3, true);
    handle.index = VariableIndex(doc, u"u");
    handle.secondIndex = VariableIndex(doc, u"v");
    handle.size = SCReal(3.0);
    handle.point = point->GetEngineObject();
    return handle;
}

// Each output's value as the document measures it at these values of its
// variables, as the export writes it (angles in the display's unit).
std::vector<double> MeasuredAt(vxDoc& doc, const std::vector<std::u16string>& outputs,
                               std::initializer_list<std::pair<const char16_t*, double>> at)
{
    for (const auto& [name, value] : at)
        EXPECT_TRUE(ops::SetVariableValue(doc, name, value));
    doc.UpdateSymbolicResults(true);
    EXPECT_TRUE(WaitForResults(doc));
    vxDoc::ResultMap found, expressions;
    doc.GetMeasurementsAndExpressions(found, expressions);
    std::vector<double> values;
    for (const std::u16string& name : outputs) {
        const auto result = found.find(name);
        if (result == found.end()) {
            ADD_FAILURE() << "no result " << Utf8(name);
            values.push_back(std::nan(""));
            continue;
        }
        const vxValue latest = result->second.GetLatestValue();
        double value = latest.GetExpression(0).AsSymScalar().GetValue().value;
        if (latest.GetIsAngle() && GetDefaultAngleMode() == 1)
            value *= 180.0 / M_PI;
        values.push_back(value);
    }
    return values;
}

// A figure: A = (0, 0), B = (a, 1) with a on a slider from -4 to 4, Q =
// (u, v) on a handle, two fixed points C and D, P dragged along the circle
// about A through C (at the proportion t), and random objects with one
// measurement each.
struct RandomFigure {
    vxDoc doc;
    std::vector<vxItemShared> points;
    vxItemShared q, p, circle;
    double t0 = 0;
    std::vector<std::u16string> outputs;
    vxAppletSettings settings;
    std::string description;

    explicit RandomFigure(std::mt19937& random)
    {
        std::uniform_int_distribution<int> coordinate(-4, 4);
        const auto fixed = [&](const std::u16string& at) {
            const vxItemShared p = ops::AddPoint(doc, 0, 0);
            doc.AddCoordinateConstraint(p, vxValue::ConstructFromText(at, 0));
            points.push_back(p);
            return p;
        };
        fixed(u"(0, 0)");
        fixed(u"(a, 1)");
        q = fixed(u"(u, v)");
        for (int i = 0; i < 2; ++i) {
            int x = coordinate(random), y = coordinate(random);
            if (x == 0 && y == 0)
                y = 3;
            fixed(u"(" + Wide(std::to_string(x)) + u", " + Wide(std::to_string(y)) + u")");
            description += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
        }
        circle = ops::AddCircle(doc, points[0], points[3]);
        p = ops::AddPoint(doc, 1, 1);
        doc.AddPointProportionality(circle, p, vxValue::ConstructFromText(u"t", 0));
        points.push_back(p);
        doc.GetVariables().Refresh();
        for (const auto& [name, value] : {std::pair{u"a", 3.0}, {u"u", 1.0}, {u"v", 2.0}})
            ops::SetVariableValue(doc, name, value);
        SymScalar t;
        doc.GetFigureEngine()->variableEngine.FindVariableByText(u"t", &t);
        t0 = t.GetValue().value;
        vxVariable& range = doc.GetVariables().FindOrInsert(u"a");
        range.minimum = SCReal(-4.0);
        range.maximum = SCReal(4.0);
        doc.GetVariables().Refresh();
        doc.GetVariables().ApplyAll();

        std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
        const auto two = [&](std::size_t& i, std::size_t& j) {
            i = pick(random);
            do
                j = pick(random);
            while (j == i);
        };
        std::uniform_int_distribution<int> kind(0, 6);
        std::vector<const vxItemSymbolicResult*> named;
        for (int n = 0; n < 5; ++n) {
            std::size_t i, j;
            two(i, j);
            vxItemWeak made;
            switch (kind(random)) {
            case 0:
                made = doc.AddDistanceMeasure(points[i], points[j], 0, nullptr, nullptr, false);
                description += "|P" + std::to_string(i) + "P" + std::to_string(j) + "| ";
                break;
            case 1: {
                // A point's distance from a segment through two others.
                std::size_t k = pick(random);
                while (k == i || k == j)
                    k = pick(random);
                const vxItemShared segment = ops::AddSegment(doc, points[i], points[j]);
                made = doc.AddDistanceMeasure(points[k], segment, 0, nullptr, nullptr, false);
                description += "d(P" + std::to_string(k) + ",P" + std::to_string(i) + "P" + std::to_string(j) + ") ";
                break;
            }
            case 2:
            case 3: {
                const vxItemShared circle = ops::AddCircle(doc, points[i], points[j]);
                made = kind(random) % 2 == 0 ? doc.AddAreaMeasure(circle, 0, nullptr, nullptr, false)
                                             : doc.AddCircleRadiusMeasure(circle, 0, nullptr, nullptr, false);
                description += "circle(P" + std::to_string(i) + ",P" + std::to_string(j) + ") ";
                break;
            }
            case 4:
            case 5: {
                std::vector<SCGObject> vertices;
                std::vector<std::size_t> order = {0, 1, 2, 3, 4, 5};
                std::shuffle(order.begin(), order.end(), random);
                const std::size_t count = 3 + random() % 2;
                for (std::size_t m = 0; m < count; ++m)
                    vertices.push_back(points[order[m]]->GetEngineObject());
                const vxItemShared polygon = doc.AddPolygonFromVertices(vertices, {}).lock();
                if (!polygon)
                    continue;
                made = (n % 2 == 0) ? doc.AddAreaMeasure(polygon, 0, nullptr, nullptr, false)
                                    : doc.AddPerimeterMeasure(polygon, 0, nullptr, nullptr, false);
                description += "polygon" + std::to_string(count) + " ";
                break;
            }
            default: {
                // The angle at a point between its segments to two others,
                // in one of its four corners. P5 opens on P3, so a segment
                // between them has no direction until P5 moves.
                std::size_t k = pick(random);
                while (k == i || k == j)
                    k = pick(random);
                const vxItemShared first = ops::AddSegment(doc, points[i], points[j]);
                const vxItemShared second = ops::AddSegment(doc, points[i], points[k]);
                ktAngleQuadrant quadrant;
                quadrant.SetIndex(static_cast<int>(random() % 4));
                made = doc.AddAngleMeasure(quadrant, first, second, 0, nullptr, nullptr, false);
                description += "angle" + std::to_string(quadrant.first + 2 * quadrant.second) + "(P" + std::to_string(i) +
                               "P" + std::to_string(j) + ",P" + std::to_string(i) + "P" + std::to_string(k) + ") ";
                break;
            }
            }
            // The same measurement asked again is the one already named.
            auto* result = dynamic_cast<vxItemSymbolicResult*>(made.lock().get());
            if (result == nullptr || std::find(named.begin(), named.end(), result) != named.end())
                continue;
            named.push_back(result);
            const std::u16string name = u"m" + Wide(std::to_string(outputs.size()));
            if (!result->SetOutputNameFromText(name))
                continue;
            outputs.push_back(name);
            settings.SetOutput(vxAppletIOEntry(name, name, 0, true));
        }

        vxAppletIOEntry slider(u"a", u"a", 1, true);
        slider.index = VariableIndex(doc, u"a");
        settings.SetInput(slider);
        settings.SetInput(PointHandle(doc, q));
        vxAppletIOEntry along(u"t", u"", 4, true);
        along.index = VariableIndex(doc, u"t");
        along.size = SCReal(3.0);
        along.point = p->GetEngineObject();
        along.path = circle->GetEngineObject();
        settings.SetInput(along);
    }

    std::vector<double> Measured(double a, double u, double v, double t)
    {
        return MeasuredAt(doc, outputs, {{u"a", a}, {u"u", u}, {u"v", v}, {u"t", t}});
    }
};

// The programs' names of the outputs, in the figure's order.
std::vector<std::string> OutputNames(const AppletModel& model)
{
    std::vector<std::string> names;
    for (const UIElement* element : model.outputs)
        if (const auto* scalar = dynamic_cast<const ScalarUIElement*>(element))
            names.push_back(Utf8(scalar->GetVariableName()));
    return names;
}

// Each line "a u v t outputs..." against the document at its a, u, v and t.
void ExpectLinesMeasured(RandomFigure& figure, const std::vector<std::string>& lines, const std::string& where)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<double> got = LineNumbers(lines[i]);
        ASSERT_EQ(got.size(), 4 + figure.outputs.size()) << where << " line " << i << ": " << lines[i];
        const std::vector<double> want = figure.Measured(got[0], got[1], got[2], got[3]);
        for (std::size_t k = 0; k < want.size(); ++k)
            EXPECT_NEAR(got[4 + k], want[k], 1e-9 * std::fmax(1.0, std::fabs(want[k])))
                << where << " step " << i << " output m" << k << " at a=" << got[0] << " u=" << got[1]
                << " v=" << got[2] << " t=" << got[3] << "; figure " << figure.description;
    }
}

std::string Join(const std::vector<std::string>& names, const std::string& separator)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : separator) + n;
    return out;
}

std::string MouseStep(const char* type, long x, long y)
{
    return std::string("{\"mouse\": \"") + type + "\", \"x\": " + std::to_string(x) + ", \"y\": " +
           std::to_string(y) + "}, ";
}

// The page's transform as it opens (a drag keeps the view): the canvas's
// left and top, the world-to-screen scales and offsets, its width and
// height; empty (with a failure) when the page does not answer.
std::vector<double> OpenedView(const std::string& pageFile, const std::string& dir)
{
    WriteFileText(dir + "/view.json",
                  R"js([{"eval": "(function(){var r=document.getElementById('display').getBoundingClientRect();)js"
                  R"js(var t=commonGlobal.world2Screen;return [r.left,r.top,t.a,t.d,t.e,t.f,r.width,r.height];})()"}])js");
    const std::vector<std::string> view = DriverLines(pageFile, dir + "/view.json");
    if (view.size() != 2u) {
        ADD_FAILURE() << ::testing::PrintToString(view);
        return {};
    }
    std::vector<double> t = LineNumbers(view[1]);
    if (t.size() != 8u) {
        ADD_FAILURE() << view[1];
        return {};
    }
    return t;
}

// The pixel of a figure point in the opened view, kept inside the canvas
// by the margin (a fraction of its size).
std::pair<long, long> ViewPixel(const std::vector<double>& t, double x, double y, double margin)
{
    const double px = std::clamp(t[2] * x + t[4], margin * t[6], (1 - margin) * t[6]);
    const double py = std::clamp(t[3] * y + t[5], margin * t[7], (1 - margin) * t[7]);
    return {std::lround(t[0] + px), std::lround(t[1] + py)};
}

// A press, four moves on the way and a release from one pixel to the
// other, then the evaluation of the values.
std::string DragSteps(std::pair<long, long> from, std::pair<long, long> to, const std::string& values)
{
    const auto [sx, sy] = from;
    const auto [ex, ey] = to;
    std::string steps = MouseStep("mousePressed", sx, sy);
    for (int i = 1; i <= 4; ++i)
        steps += MouseStep("mouseMoved", sx + (ex - sx) * i / 4, sy + (ey - sy) * i / 4);
    return steps + MouseStep("mouseReleased", ex, ey) + "{\"eval\": \"" + values + "\"}, ";
}

// Lua on the quiet surface: show() prints the values in order; drag(x, y,
// which) drags the handle controlArray[which or handle] to the figure
// point through the canvas's mouse events and shows.
std::string LuaShowAndDrag(const std::string& values)
{
    return std::string(kLuaQuietSurface) +
           "local function show()\n"
           "  local out = {}\n"
           "  for _, v in ipairs({" + values + "}) do\n"
           "    out[#out + 1] = string.format('%.17g', v)\n"
           "  end\n"
           "  print(table.concat(out, ' '))\n"
           "end\n"
           "local slider, handle, along\n"
           "local function drag(x, y, which)\n"
           "  local h = controlArray[which or handle]\n"
           "  local from = commonGlobal.world2Screen:apply(h.x, h.y)\n"
           "  local to = commonGlobal.world2Screen:apply(x, y)\n"
           "  onMouseDownCanvas(from.x, from.y)\n"
           "  onMouseMoveCanvas((from.x + to.x) / 2, (from.y + to.y) / 2)\n"
           "  onMouseUpCanvas(to.x, to.y)\n"
           "  show()\n"
           "end\n";
}

}  // namespace

TEST(AppletProperty, EveryOutputOfThePageAndTheLuaProgramIsTheDocumentsMeasurement)
{
    RequireTool("chromium");
    RequireTool("lua5.1");
    const unsigned seed = TestSeed(20261230);
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    const SourceResources resources;
    const std::string dir = MakeTempDir();
    // Where the handle goes: below and above the figure, both in figure units.
    const double places[][2] = {{1.08, -0.6114}, {-2.5, 3.25}};
    for (int figureIndex = 0; figureIndex < 3; ++figureIndex) {
        RandomFigure figure(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + " figure " + std::to_string(figureIndex) + ": " +
                     figure.description);
        ASSERT_FALSE(figure.outputs.empty());
        ASSERT_TRUE(WaitForResults(figure.doc));
        figure.Measured(3, 1, 2, figure.t0);
        const s_point start = std::static_pointer_cast<vxPoint>(figure.p)->GetPosition();

        vxJavaScriptGeneratorVisitor page(&figure.doc, figure.settings, false, u"", false);
        page.GenerateScript();
        ASSERT_EQ(page.model->inputs.GetCount(), 3);
        std::u16string program = page.programText;
        ASSERT_TRUE(AppendJavaScriptSupportCode(program));
        const std::string pageFile = dir + "/figure" + std::to_string(figureIndex) + ".html";
        WriteFileText(pageFile, Utf8(page.pageHead) + Utf8(program) + Utf8(page.pageTail));
        const std::string values = "[a,u,v,t," + Join(OutputNames(*page.model), ",") + "]";

        const std::vector<double> t = OpenedView(pageFile, dir);
        ASSERT_FALSE(t.empty());
        // The pixel of a figure point, kept inside the canvas (whose view
        // holds A with a margin, so its bottom rows lie below AB's line y = 0
        // near A and its top rows above).
        const auto pixel = [&](double x, double y) { return ViewPixel(t, x, y, 0.05); };
        std::string steps = "[{\"eval\": \"" + values + "\"}, ";
        std::pair<long, long> from = pixel(1, 2);
        for (const auto& place : places) {
            const std::pair<long, long> to = pixel(place[0], place[1]);
            steps += DragSteps(from, to, values);
            from = to;
        }
        // P from where it opened to the other side of its circle.
        steps += DragSteps(pixel(start.x.value, start.y.value), pixel(-start.x.value, -start.y.value), values);
        steps += R"({"focus": "UIa"}, {"press": "Home"}, {"eval": ")" + values + R"("}, {"press": "End"}, {"eval": ")" +
                 values + R"("}, {"press": "ArrowLeft", "repeat": 37}, {"eval": ")" + values + "\"}]";
        WriteFileText(dir + "/steps.json", steps);
        const std::vector<std::string> driven = DriverLines(pageFile, dir + "/steps.json");
        ASSERT_FALSE(driven.empty());
        EXPECT_EQ(driven[0].substr(0, 2), "0 ") << driven[0];
        // The error line, then the evaluated lists (the other steps print
        // their names).
        std::vector<std::string> lines = {driven[0]};
        for (std::size_t i = 1; i < driven.size(); ++i)
            if (LineNumbers(driven[i]).size() >= 3)
                lines.push_back(driven[i]);
        ASSERT_EQ(lines.size(), 8u) << ::testing::PrintToString(driven);
        // Before input the page holds the figure's values; the handle moved
        // and the slider reached its ends.
        const std::vector<double> opened = LineNumbers(lines[1]);
        ASSERT_GE(opened.size(), 4u);
        EXPECT_EQ(opened[0], 3);
        EXPECT_EQ(opened[1], 1);
        EXPECT_EQ(opened[2], 2);
        EXPECT_NEAR(opened[3], figure.t0, 1e-14);
        EXPECT_LT(LineNumbers(lines[2])[2], 0) << lines[2];
        EXPECT_GT(LineNumbers(lines[3])[2], 0) << lines[3];
        EXPECT_GT(std::fabs(LineNumbers(lines[4])[3] - figure.t0), 0.1) << lines[4];
        EXPECT_EQ(LineNumbers(lines[5])[0], -4);
        EXPECT_EQ(LineNumbers(lines[6])[0], 4);
        lines.erase(lines.begin());
        ExpectLinesMeasured(figure, lines, "page");

        // Lua: the shipped runtime on a host that delivers events only,
        // exported at the figure's values.
        figure.Measured(3, 1, 2, figure.t0);
        vxLuaGeneratorVisitor lua(&figure.doc, figure.settings);
        lua.GenerateScript();
        std::u16string luaText = lua.programText, ignored;
        ASSERT_TRUE(AppendLuaSupportCode(luaText, ignored));
        WriteFileText(dir + "/figure.lua", Utf8(luaText));
        std::string run = "dofile('" + dir + "/figure.lua')\n"
                          + LuaShowAndDrag("a, u, v, t, " + Join(OutputNames(*lua.model), ", ")) +
                          "commonStart(surface, 400, 300)\n"
                          "for i, c in ipairs(controlArray) do\n"
                          "  if c.type == 'slider' then slider = i\n"
                          "  elseif c.type == 'dragHandle' and c.x == u and c.y == v then handle = i\n"
                          "  elseif c.type == 'dragHandle' then along = i end\n"
                          "end\n"
                          "show()\n";
        for (const auto& place : places)
            run += "drag(" + std::to_string(place[0]) + ", " + std::to_string(place[1]) + ")\n";
        run += "drag(" + std::to_string(-start.x.value) + ", " + std::to_string(-start.y.value) + ", along)\n";
        run += "onSliderChange(slider, -4)\nshow()\nonSliderChange(slider, 4)\nshow()\n"
               "onSliderChange(slider, 1.37)\nshow()\n";
        WriteFileText(dir + "/run.lua", run);
        const std::string out = RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
        const std::vector<std::string> luaLines = SplitLines(out);
        ASSERT_EQ(luaLines.size(), 7u) << out;
        const std::vector<double> luaOpened = LineNumbers(luaLines[0]);
        ASSERT_GE(luaOpened.size(), 3u) << luaLines[0];
        EXPECT_EQ(luaOpened[0], 3);
        EXPECT_NEAR(LineNumbers(luaLines[1])[2], places[0][1], 1e-9) << luaLines[1];
        EXPECT_NEAR(LineNumbers(luaLines[2])[2], places[1][1], 1e-9) << luaLines[2];
        EXPECT_GT(std::fabs(LineNumbers(luaLines[3])[3] - figure.t0), 0.1) << luaLines[3];
        EXPECT_EQ(LineNumbers(luaLines[6])[0], 1.37);
        ExpectLinesMeasured(figure, luaLines, "lua");
    }
}

namespace {

// A figure built by the document's operations whose exported formulas hold
// zero tests: the hyperbola with foci (-5, 0), (5, 0) through (3, 0)
// (asymptotes of slope ±4/3), the line through R = (6, 1) inside its right
// branch and Q = (u, v) on a handle, the two points X and Y where that
// line meets the hyperbola, the tangent to the hyperbola at X, and the
// tangent from Q to the ellipse with foci (-1, -3), (1, -3) through
// (0, -2). The engine writes a zero test only where its number is nearly
// zero when the result is derived: here the leading coefficient of the
// line's meeting with the hyperbola, for Q starts at (9, 5), where the
// line runs parallel to an asymptote. (An ellipse's meeting and tangents,
// and a line through two points away from that place, are derived without
// one.) As Q turns the line past an asymptote's direction, one meeting
// point passes through infinity from one branch to the other.
struct ZeroTestDocumentFigure {
    vxDoc doc;
    vxItemShared q, line, x, y, tangent, ellipseTangent;
    std::vector<std::u16string> outputs;
    vxAppletSettings settings;

    ZeroTestDocumentFigure()
    {
        const auto fixed = [&](const std::u16string& at) {
            const vxItemShared p = ops::AddPoint(doc, 0, 0);
            doc.AddCoordinateConstraint(p, vxValue::ConstructFromText(at, 0));
            return p;
        };
        const vxItemShared f1 = fixed(u"(-5, 0)"), f2 = fixed(u"(5, 0)"), c = fixed(u"(3, 0)");
        const vxItemShared e1 = fixed(u"(-1, -3)"), e2 = fixed(u"(1, -3)"), e3 = fixed(u"(0, -2)");
        q = fixed(u"(u, v)");
        const vxItemShared r = fixed(u"(6, 1)");
        doc.GetVariables().Refresh();
        for (const auto& [name, value] : {std::pair{u"u", 9.0}, {u"v", 5.0}})
            ops::SetVariableValue(doc, name, value);
        doc.GetVariables().ApplyAll();
        const vxItemShared hyperbola = doc.AddHyperbola(f1, f2, c).lock();
        const vxItemShared ellipse = doc.AddEllipse(e1, e2, e3).lock();
        line = ops::AddSegment(doc, q, r);
        std::vector<const vxItem*> before;
        for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
            before.push_back(item.get());
        doc.AddIntersection(hyperbola, line);
        for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
            if (std::dynamic_pointer_cast<vxPoint>(item) &&
                std::find(before.begin(), before.end(), item.get()) == before.end())
                (x ? y : x) = item;
        if (!hyperbola || !ellipse || !line || !x || !y)
            return;
        tangent = doc.AddTangentToCurve(x, hyperbola).lock();
        ellipseTangent = doc.AddTangentToCurve(q, ellipse).lock();
        if (!tangent || !ellipseTangent)
            return;
        const vxItemWeak made[] = {
            doc.AddDistanceMeasure(x, y, 0, nullptr, nullptr, false),
            doc.AddDistanceMeasure(q, x, 0, nullptr, nullptr, false),
            doc.AddDistanceMeasure(f1, y, 0, nullptr, nullptr, false),
            doc.AddDistanceMeasure(f2, tangent, 0, nullptr, nullptr, false),
            doc.AddDistanceMeasure(r, tangent, 0, nullptr, nullptr, false),
            doc.AddDistanceMeasure(e1, ellipseTangent, 0, nullptr, nullptr, false),
        };
        for (const vxItemWeak& m : made) {
            auto* result = dynamic_cast<vxItemSymbolicResult*>(m.lock().get());
            const std::u16string name = u"m" + Wide(std::to_string(outputs.size()));
            if (result == nullptr || !result->SetOutputNameFromText(name))
                continue;
            outputs.push_back(name);
            settings.SetOutput(vxAppletIOEntry(name, name, 0, true));
        }
        settings.SetInput(PointHandle(doc, q));
    }

    std::vector<double> Measured(double u, double v) { return MeasuredAt(doc, outputs, {{u"u", u}, {u"v", v}}); }
};

// Each line "u v outputs..." against the document at its u and v.
void ExpectZeroTestLines(ZeroTestDocumentFigure& figure, const std::vector<std::string>& lines,
                         const std::string& where)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<double> got = LineNumbers(lines[i]);
        ASSERT_EQ(got.size(), 2 + figure.outputs.size()) << where << " line " << i << ": " << lines[i];
        const std::vector<double> want = figure.Measured(got[0], got[1]);
        for (std::size_t k = 0; k < want.size(); ++k)
            EXPECT_NEAR(got[2 + k], want[k], 1e-9 * std::fmax(1.0, std::fabs(want[k])))
                << where << " step " << i << " output m" << k << " at u=" << got[0] << " v=" << got[1];
    }
}

// The side of the asymptote's direction (slope 4/3) through R that Q lies on.
int Side(const std::string& line)
{
    const std::vector<double> at = LineNumbers(line);
    return at.size() >= 2 && 4 * (at[0] - 6) - 3 * (at[1] - 1) > 0 ? 1 : -1;
}

}  // namespace

TEST(AppletProperty, ZeroTestsOfConicMeetingsComputeTheDocumentsMeasurementsOnThePageAndInLua)
{
    RequireTool("chromium");
    RequireTool("lua5.1");
    const SourceResources resources;
    const std::string dir = MakeTempDir();
    ZeroTestDocumentFigure figure;
    ASSERT_TRUE(figure.x && figure.y && figure.tangent && figure.ellipseTangent) << "a construction was refused";
    ASSERT_EQ(figure.outputs.size(), 6u);
    ASSERT_TRUE(WaitForResults(figure.doc));
    figure.Measured(9, 5);
    // Q's five places, on alternate sides of the asymptote's direction
    // (the line turns over between each two), then past the vertical.
    const double places[][2] = {{9.5, 5.5}, {8.5, 5.5}, {9.75, 5.5}, {7.5, 4.5}, {4.0, 4.0}};

    vxJavaScriptGeneratorVisitor page(&figure.doc, figure.settings, false, u"", false);
    page.GenerateScript();
    ASSERT_EQ(page.model->inputs.GetCount(), 1);
    std::u16string program = page.programText;
    EXPECT_NE(Utf8(program).find("<1.0e-7 ?"), std::string::npos) << "the page's formulas hold no zero test";
    ASSERT_TRUE(AppendJavaScriptSupportCode(program));
    const std::string pageFile = dir + "/figure.html";
    WriteFileText(pageFile, Utf8(page.pageHead) + Utf8(program) + Utf8(page.pageTail));
    const std::string values = "[u,v," + Join(OutputNames(*page.model), ",") + "]";
    const std::vector<double> t = OpenedView(pageFile, dir);
    ASSERT_FALSE(t.empty());
    std::string steps = "[{\"eval\": \"" + values + "\"}, ";
    std::pair<long, long> from = ViewPixel(t, 9, 5, 0.02);
    for (const auto& place : places) {
        const std::pair<long, long> to = ViewPixel(t, place[0], place[1], 0.02);
        steps += DragSteps(from, to, values);
        from = to;
    }
    steps.resize(steps.size() - 2);
    WriteFileText(dir + "/steps.json", steps + "]");
    const std::vector<std::string> driven = DriverLines(pageFile, dir + "/steps.json");
    ASSERT_FALSE(driven.empty());
    EXPECT_EQ(driven[0].substr(0, 2), "0 ") << driven[0];
    std::vector<std::string> lines;
    for (std::size_t i = 1; i < driven.size(); ++i)
        if (LineNumbers(driven[i]).size() >= 2)
            lines.push_back(driven[i]);
    ASSERT_EQ(lines.size(), 1 + std::size(places)) << ::testing::PrintToString(driven);
    EXPECT_EQ(LineNumbers(lines[0])[0], 9);
    EXPECT_EQ(LineNumbers(lines[0])[1], 5);
    // The drags took Q to both sides of the asymptote's direction, in turn.
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_NE(Side(lines[i]), Side(lines[i - 1])) << lines[i - 1] << " / " << lines[i];
    // Where the figure was exported (the first line) the line runs along
    // the asymptote and both meeting points stand on its one finite meeting.
    ExpectZeroTestLines(figure, lines, "page");

    figure.Measured(9, 5);
    vxLuaGeneratorVisitor lua(&figure.doc, figure.settings);
    lua.GenerateScript();
    std::u16string luaText = lua.programText, ignored;
    EXPECT_NE(Utf8(luaText).find("<1.0e-7"), std::string::npos) << "the Lua formulas hold no zero test";
    ASSERT_TRUE(AppendLuaSupportCode(luaText, ignored));
    WriteFileText(dir + "/figure.lua", Utf8(luaText));
    std::string run = "dofile('" + dir + "/figure.lua')\n" +
                      LuaShowAndDrag("u, v, " + Join(OutputNames(*lua.model), ", ")) +
                      "commonStart(surface, 400, 300)\nhandle = 1\nshow()\n";
    for (const auto& place : places)
        run += "drag(" + std::to_string(place[0]) + ", " + std::to_string(place[1]) + ")\n";
    WriteFileText(dir + "/run.lua", run);
    const std::string out = RunCommand("lua5.1 '" + dir + "/run.lua' 2>&1");
    const std::vector<std::string> luaLines = SplitLines(out);
    ASSERT_EQ(luaLines.size(), 1 + std::size(places)) << out;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const std::vector<double> at = LineNumbers(luaLines[i + 1]);
        ASSERT_GE(at.size(), 2u) << luaLines[i + 1];
        EXPECT_NEAR(at[0], places[i][0], 1e-9) << luaLines[i + 1];
        EXPECT_NEAR(at[1], places[i][1], 1e-9) << luaLines[i + 1];
    }
    ExpectZeroTestLines(figure, luaLines, "lua");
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
