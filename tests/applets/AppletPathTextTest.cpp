// The program texts of arcs, polygons and traces, byte for byte: the arc's
// sampling loops in JavaScript and Lua (a third of the samples), its point
// shared with an exported curve or made anew, the polygon's outline with
// straight and curved sides, and the trace's stepping loop. Curvilinear
// polygons in Java and Mathematica, polygons without pieces, traces without
// objects and negative step counts write no broken text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "AppletEngineFigures.h"
#include "AppletShapeFigures.h"
#include "AppletTestSupport.h"
#include "applets/AppletGeometryArc.h"
#include "applets/AppletGeometryCircle.h"
#include "applets/AppletGeometryObjectList.h"
#include "applets/AppletGeometryParametricCurve.h"
#include "applets/AppletGeometryPolygon.h"
#include "applets/AppletGeometryTrace.h"
#include "applets/AppletWriter.h"
#include "codegen/CodeGenSupport.h"
#include "codegen/ProgramCodeGenerators.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// Checks the program text written for arcs, polygons and traces by building a small object list,
// running one writer into an empty buffer and comparing the result with literal text. An object's
// JGOB number is its position in the list it was added to, so the order of the Add calls in the
// fixtures fixes the names in the expected strings. Arcs and arc sides put themselves and, where
// needed, a point into that list, which shifts the numbers after them. The last test instead
// writes a whole Mathematica module and compares it with a golden file.
SymScalar Var(const char16_t* name, double value = 0.0)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}

// Points made here carry the same coordinate texts a and b, so expected strings can tell them
// apart only by their JGOB names.
SymScalarAppletGeometryPoint* NewPoint() { return new SymScalarAppletGeometryPoint(Var(u"a"), Var(u"b")); }

// A circle of the figure about (cx, cy) through (cx + 2, cy), its arc from
// s0 to s1, and an object list holding six objects before the arc.
struct CircleArcFigure {
    // Members are initialised in the order they are declared: the circle's initialiser uses the
    // engine and the centre, and the arc's uses the circle, so reordering these fields would read
    // members not yet constructed.
    AppletEngineFigure engine;
    SymScalar cx = Var(u"cx", 1.0), cy = Var(u"cy", 0.5);
    // With the default values the centre is (1, 0.5) and the point on the circle is (3, 0.5),
    // which gives radius 2.
    SymGCircle* circle =
        engine.Circle(engine.Point(cx, cy), engine.Point(SymAdd(cx, SymScalar::ConstructInt(2)), cy));
    SymGCurveApproximation* figureArc = engine.Arc(circle, Var(u"s0", 0.2), Var(u"s1", 2.5));
    AppletGeometryObjectList list;
    // The count of points put in first sets the arc's name: with 6 the next arc becomes JGOB6 and
    // its point JGOB7, with 0 they become JGOB0 and JGOB1.
    explicit CircleArcFigure(int before = 6)
    {
        for (int i = 0; i < before; ++i)
            list.Add(NewPoint());
    }
};

// Each call starts from an empty buffer, so a comparison sees only what its own callback wrote.
// When a callback makes several calls their texts run together, and an expected empty string then
// shows that none of them wrote anything.
std::string Written(const std::function<void(CodeBuffer&)>& write)
{
    CodeBuffer b;
    write(b);
    return Utf8(b.text);
}

TEST(AppletArcText, CircleArcSamplesInJavaScript)
{
    CircleArcFigure f;
    // The constructor adds the arc to the list and then a point for it, since no exported object
    // matches the circle. That is why the count goes from 6 to 8 with no Add call here.
    auto* arc = new SymScalarAppletGeometryArc(*f.figureArc, f.list, 150);
    // These two values come back in the stroke line of the draw text as "#ff0000" and 2.
    arc->lineRed = 255, arc->lineWidth = 2;
    ASSERT_EQ(f.list.GetCount(), 8);
    EXPECT_EQ(Utf8(arc->identifier), "JGOB6");
    EXPECT_EQ(Utf8(arc->point->identifier), "JGOB7");
    EXPECT_EQ(f.list.ItemAt(7), arc->point);
    JavaScriptAppletCodeGenerator generator;
    EXPECT_EQ(Written([&](CodeBuffer& b) { arc->JavaScriptDeclare(b, generator); }),
              "var JGOB6_points = new Array();\n");
    // The loop runs i from 0 to 149 and lerp's range ends at 150-1, so the last sample falls on
    // the end value T_1. T is shared by the whole generated program, so it is saved first and
    // restored after the loop, and the second recalcGeometry brings the geometry back to the
    // restored T.
    EXPECT_EQ(Written([&](CodeBuffer& b) { arc->JavaScriptCompute(b); }),
              "var JGOB6T_0 = JGOB6T0;\n"
              "var JGOB6T_1 = JGOB6T1;\n"
              "var JGOB6T_init = T;\n"
              "for (var JGOB6T_i = 0; JGOB6T_i < 150; ++JGOB6T_i)\n"
              "{\n"
              "T = lerp(0, 150-1, JGOB6T_0, JGOB6T_1, JGOB6T_i);\n"
              "recalcGeometry();\n"
              "JGOB6_points[JGOB6T_i] = new Point(JGOB7X, JGOB7Y);\n"
              "}\n"
              "T = JGOB6T_init;\n"
              "recalcGeometry();\n");
    // The bounds are taken from the sampled array, so in the generated program the compute loop
    // has to fill it before this loop reads it.
    EXPECT_EQ(Written([&](CodeBuffer& b) { arc->JavaScriptBounds(b); }),
              "for (var JGOB6_i = 0; JGOB6_i < 150; ++JGOB6_i)\n{\n"
              "wrld.extend(JGOB6_points[JGOB6_i].x, JGOB6_points[JGOB6_i].y);\n}\n");
    EXPECT_EQ(Written([&](CodeBuffer& b) { arc->JavaScriptDraw(b, u"ctx"); }),
              "submitBeginPath(ctx);\nsubmitMoveTo(TranMat, ctx, JGOB6_points[0]);\n"
              "submitPolyLine(TranMat, ctx, JGOB6_points);\nsubmitStroke(ctx, \"#ff0000\", 2);\n");
    // The false argument asks for the samples in reverse order, which a polygon needs when it runs
    // along an arc backwards. The context name is passed through, here aux instead of ctx.
    EXPECT_EQ(Written([&](CodeBuffer& b) { arc->JavaScriptPolyLine(b, false, u"aux"); }),
              "submitPolyLineReverse(TranMat, aux, JGOB6_points);\n");
    // The start and end values, then the new point's coordinates in T.
    SymScalarList values;
    // The values are collected in list order, so the arc's own pair comes directly before the pair
    // of the point behind it. Searching for the four names as one run checks both their presence
    // and their order.
    f.list.CollectValues(values);
    std::string names;
    for (const SymScalar& v : Items(values))
        names += Utf8(v->ToJavaText(1)) + " ";
    EXPECT_NE(names.find("JGOB6T0 JGOB6T1 JGOB7X JGOB7Y"), std::string::npos) << names;
    // Nothing in Java or Mathematica, filled or not.
    arc->fillStyle = 100;
    EXPECT_EQ(Written([&](CodeBuffer& b) {
                  arc->JavaDraw(u"g", b);
                  arc->JavaBounds(u"bb", b);
                  arc->MathematicaPrimitive(b, true);
              }),
              "");
}

TEST(AppletArcText, CircleArcSamplesAThirdInLua)
{
    CircleArcFigure f;
    // This arc keeps its default stroke, hence {0, 0, 0} and width 1 in the draw text below.
    auto* arc = new SymScalarAppletGeometryArc(*f.figureArc, f.list, 150);
    LuaCodeGenerator generator;
    EXPECT_EQ(Written([&](CodeBuffer& b) { arc->LuaDeclare(b, generator); }), "local JGOB6_points = {}\n");
    // 150 samples become 50 in Lua. Lua tables start at 1, so both the loop and lerp run from 1 to
    // 50, and no "-1" is needed for the last sample to reach T_1.
    EXPECT_EQ(Written([&](CodeBuffer& b) { arc->LuaCompute(b); }),
              "local JGOB6T_0 = JGOB6T0;\n"
              "local JGOB6T_1 = JGOB6T1;\n"
              "local JGOB6T_init = T;\n"
              "for JGOB6T_i = 1, 50 do\n"
              "    T = lerp(1, 50, JGOB6T_0, JGOB6T_1, JGOB6T_i)\n"
              "    recalcGeometry();\n"
              "    JGOB6_points[JGOB6T_i] = Point(JGOB7X, JGOB7Y);\n"
              "end\n"
              "T = JGOB6T_init;\n"
              "recalcGeometry();\n");
    EXPECT_EQ(Written([&](CodeBuffer& b) { arc->LuaBounds(b); }),
              "for JGOB6_i = 1, 50 do\n    wrld:extend(JGOB6_points[JGOB6_i].x, JGOB6_points[JGOB6_i].y);\nend\n");
    // Unlike the JavaScript text, the stroke style is submitted before the path is begun, and the
    // path moves to element 1 instead of 0.
    EXPECT_EQ(Written([&](CodeBuffer& b) { arc->LuaDraw(b, u"ctx"); }),
              "ctx:submitStroke({0, 0, 0}, 1, \"smooth\")\nctx:submitBeginPath()\n"
              "ctx:submitMoveTo(TranMat, JGOB6_points[1])\nctx:submitPolyLine(TranMat,JGOB6_points)\n");
    EXPECT_EQ(Written([&](CodeBuffer& b) { arc->LuaPolyLine(b, false, u"ctx"); }),
              "ctx:submitPolyLineReverse(TranMat,JGOB6_points)\n");
    // A few samples: the Lua loops run over a third, truncated.
    for (const auto& [samples, third] : {std::pair{2, "0"}, std::pair{4, "1"}, std::pair{5, "1"}}) {
        // A new figure for each count keeps the arc's name at JGOB6; a second arc in the same list
        // would be JGOB8 and the searches would miss it.
        CircleArcFigure g;
        auto* small = new SymScalarAppletGeometryArc(*g.figureArc, g.list, samples);
        const std::string compute = Written([&](CodeBuffer& b) { small->LuaCompute(b); });
        // The loop's limit and lerp's upper end must be the same third, or the samples would stop
        // short of the end value. For 2 samples the third is 0, and a Lua loop from 1 to 0 runs no
        // pass.
        EXPECT_NE(compute.find(std::string("for JGOB6T_i = 1, ") + third + " do"), std::string::npos) << compute;
        EXPECT_NE(compute.find(std::string("lerp(1, ") + third + ", "), std::string::npos) << compute;
    }
}

TEST(AppletArcText, ArcOnAnExportedCurveSharesItsPoint)
{
    AppletEngineFigure engine;
    const SymScalar u = Var(u"u", 0.3);
    SymGParametricCurve* figureCurve =
        engine.Curve(SymMultiply(u, u), SymSin(u, false), u, -1.0, 2.0);
    SymGCurveApproximation* figureArc = engine.Arc(figureCurve, Var(u"s0"), Var(u"s1"));

    AppletGeometryObjectList list;
    // Four points take JGOB0 to JGOB3, so the curve's point becomes JGOB4, the curve JGOB5 and the
    // arc JGOB6.
    for (int i = 0; i < 4; ++i)
        list.Add(NewPoint());
    auto* point = new SymScalarAppletGeometryPoint(figureCurve->GetSymX(), figureCurve->GetSymY());
    auto* curve = new SymScalarAppletGeometryParametricCurve(point, u, -1.0, 2.0, 150);
    // The source ties the exported curve to the figure's curve, the same one the arc was built on.
    curve->source = figureCurve;
    list.Add(point);
    list.Add(curve);
    auto* arc = new SymScalarAppletGeometryArc(*figureArc, list, 150);
    EXPECT_EQ(Utf8(arc->identifier), "JGOB6");
    // Only the arc was added, 6 + 1 = 7; a point of its own would have made it 8.
    EXPECT_EQ(list.GetCount(), 7);
    EXPECT_EQ(arc->point, point);
    const std::string compute = Written([&](CodeBuffer& b) { arc->JavaScriptCompute(b); });
    // The loop steps the curve's own parameter u rather than T, because the shared point JGOB4 is
    // written in u and would not move with T.
    EXPECT_NE(compute.find("var JGOB6T_init = u;\n"), std::string::npos) << compute;
    EXPECT_NE(compute.find("u = lerp(0, 150-1, JGOB6T_0, JGOB6T_1, JGOB6T_i);\n"), std::string::npos) << compute;
    EXPECT_NE(compute.find("JGOB6_points[JGOB6T_i] = new Point(JGOB4X, JGOB4Y);\n"), std::string::npos) << compute;

    // The same curve not exported: the arc makes its point in u.
    AppletGeometryObjectList alone;
    // With an empty list there is no point to share, so the arc adds itself and a new point, which
    // makes 2 objects.
    auto* own = new SymScalarAppletGeometryArc(*figureArc, alone, 150);
    ASSERT_EQ(alone.GetCount(), 2);
    EXPECT_EQ(Utf8(own->parameterName), "u");
    // The arc holds its point through a more general type, and the y expression is reached only
    // after the cast to the symbolic point.
    auto* made = dynamic_cast<SymScalarAppletGeometryPoint*>(own->point);
    ASSERT_NE(made, nullptr);
    // Evaluating at 0.7 shows that y still depends on u: sin(0.7) is about 0.644, while a value
    // frozen at u = 0.3 would give about 0.296.
    EXPECT_NEAR(made->y.EvaluateAt(u, SCReal(0.7)).value, std::sin(0.7), 1e-15);
}

// Vertices JGOB1 to JGOB4 and the polygon JGOB9.
struct SquareFigure {
    AppletGeometryObjectList list;
    AppletGeometryPolygon* polygon = new AppletGeometryPolygon;
    SquareFigure()
    {
        // This point is no vertex; it takes JGOB0 so that the vertices start at JGOB1.
        list.Add(NewPoint());
        for (int i = 0; i < 4; ++i) {
            auto* p = NewPoint();
            list.Add(p);
            // The polygon gets the same pointer as the list, so its text uses the name the point
            // has in the list.
            polygon->AddVertex(p);
        }
        // Four more points take JGOB5 to JGOB8 and leave JGOB9 for the polygon.
        for (int i = 0; i < 4; ++i)
            list.Add(NewPoint());
        list.Add(polygon);
    }
};

TEST(AppletPolygonText, SquareInEveryTarget)
{
    SquareFigure f;
    EXPECT_EQ(Utf8(f.polygon->identifier), "JGOB9");
    // Java copies the vertices into two arrays of its own and passes them with their count, 4. The
    // last argument is the fill flag, 0 here and 1 for a filled polygon.
    EXPECT_EQ(Written([&](CodeBuffer& b) { f.polygon->JavaDraw(u"g", b); }),
              "g.setColor(new Color(0,0,0));\n"
              "double[] JGOB9X = new double[4];\ndouble[] JGOB9Y = new double[4];\n"
              "JGOB9X[0] = JGOB1X;\nJGOB9Y[0] = JGOB1Y;\nJGOB9X[1] = JGOB2X;\nJGOB9Y[1] = JGOB2Y;\n"
              "JGOB9X[2] = JGOB3X;\nJGOB9Y[2] = JGOB3Y;\nJGOB9X[3] = JGOB4X;\nJGOB9Y[3] = JGOB4Y;\n"
              "DrawPolygon(g , JGOB9X , JGOB9Y , 4 , 0 );\n");
    const std::string polygon = "Polygon[{{JGOB1X,JGOB1Y},{JGOB2X,JGOB2Y},{JGOB3X,JGOB3Y},{JGOB4X,JGOB4Y}}]";
    // The flag marks the last primitive of a list: true ends without a comma, false adds one for
    // the item that follows.
    EXPECT_EQ(Written([&](CodeBuffer& b) { f.polygon->MathematicaPrimitive(b, true); }),
              "RGBColor[0/255,0/255,0/255],\n" + polygon + "\n");
    EXPECT_EQ(Written([&](CodeBuffer& b) { f.polygon->MathematicaPrimitive(b, false); }),
              "RGBColor[0/255,0/255,0/255],\n" + polygon + ",\n");
    // The path moves to the first vertex, then draws a line to each of the four vertices and one
    // back to the first. Four vertices therefore give five submitLineTo lines, the first of them
    // of zero length.
    EXPECT_EQ(Written([&](CodeBuffer& b) { f.polygon->JavaScriptDraw(b, u"ctx"); }),
              "submitBeginPath(ctx);\n"
              "submitMoveTo(TranMat, ctx, new Point(JGOB1X, JGOB1Y));\n"
              "submitLineTo(TranMat, ctx, new Point(JGOB1X, JGOB1Y));\n"
              "submitLineTo(TranMat, ctx, new Point(JGOB2X, JGOB2Y));\n"
              "submitLineTo(TranMat, ctx, new Point(JGOB3X, JGOB3Y));\n"
              "submitLineTo(TranMat, ctx, new Point(JGOB4X, JGOB4Y));\n"
              "submitLineTo(TranMat, ctx, new Point(JGOB1X, JGOB1Y));\n"
              "submitStroke(ctx, \"#000000\", 1);\n");
    EXPECT_EQ(Written([&](CodeBuffer& b) { f.polygon->LuaDraw(b, u"ctx"); }),
              "ctx:submitStroke( {0, 0, 0}, 1, \"smooth\")\n"
              "ctx:submitBeginPath()\n"
              "ctx:submitMoveTo(TranMat, Point(JGOB1X, JGOB1Y))\n"
              "ctx:submitLineTo(TranMat, Point(JGOB1X, JGOB1Y))\n"
              "ctx:submitLineTo(TranMat, Point(JGOB2X, JGOB2Y))\n"
              "ctx:submitLineTo(TranMat, Point(JGOB3X, JGOB3Y))\n"
              "ctx:submitLineTo(TranMat, Point(JGOB4X, JGOB4Y))\n"
              "ctx:submitLineTo(TranMat, Point(JGOB1X, JGOB1Y))\n"
              "ctx:clearFill()\n");
    // A polygon bounds and computes nothing of its own.
    EXPECT_EQ(Written([&](CodeBuffer& b) {
                  f.polygon->JavaScriptBounds(b);
                  f.polygon->LuaBounds(b);
                  f.polygon->JavaBounds(u"bb", b);
              }),
              "");
}

TEST(AppletPolygonText, FilledSquareFillsInEachTargetsWay)
{
    SquareFigure f;
    f.polygon->fillStyle = 100;
    f.polygon->fillRed = 10, f.polygon->fillGreen = 20, f.polygon->fillBlue = 30;
    // The transparency is a percentage, and JavaScript receives the opacity 1 - 25/100 = 0.75. The
    // Lua fill line below carries only the colour.
    f.polygon->fillTransparency = 25;
    const std::string js = Written([&](CodeBuffer& b) { f.polygon->JavaScriptDraw(b, u"ctx"); });
    // The fill comes after the outline is closed and before the stroke, so the stroke is drawn
    // over the filled area.
    EXPECT_NE(js.find("submitLineTo(TranMat, ctx, new Point(JGOB1X, JGOB1Y));\n"
                      "submitFill(ctx, 10, 20, 30, 0.75);\nsubmitStroke(ctx, \"#000000\", 1);\n"),
              std::string::npos)
        << js;
    const std::string lua = Written([&](CodeBuffer& b) { f.polygon->LuaDraw(b, u"ctx"); });
    // In Lua the styles precede the path, so the text up to submitBeginPath holds both the fill
    // and the stroke line.
    EXPECT_EQ(lua.substr(0, lua.find("ctx:submitBeginPath")),
              "ctx:submitFill( {10, 20, 30})\nctx:submitStroke( {0, 0, 0}, 1, \"smooth\")\n");
    // The final clearFill line is 16 characters long, newline included.
    EXPECT_EQ(lua.substr(lua.size() - 16), "ctx:clearFill()\n");
    EXPECT_NE(Written([&](CodeBuffer& b) { f.polygon->JavaDraw(u"g", b); }).find("DrawPolygon(g , JGOB9X , JGOB9Y , 4 , 1 );"),
              std::string::npos);
}

TEST(AppletPolygonText, CurvedSidesAreTheArcsPolylines)
{
    CircleArcFigure f(0);
    auto* polygon = new AppletGeometryPolygon;
    // AddArcSide puts an arc and its point into the list by itself, whereas the corner has to be
    // added by hand. Adding the corner between the two arc sides is what gives it JGOB2.
    polygon->AddArcSide(f.list, *f.figureArc, true);
    auto* corner = NewPoint();
    f.list.Add(corner);
    polygon->AddVertex(corner);
    // The same figure arc run backwards gets an exported arc and point of its own, JGOB3 and
    // JGOB4, rather than reusing JGOB0.
    polygon->AddArcSide(f.list, *f.figureArc, false);
    f.list.Add(polygon);
    // Arc JGOB0 and its point JGOB1, the corner JGOB2, arc JGOB3 and point JGOB4.
    ASSERT_EQ(Utf8(polygon->identifier), "JGOB5");
    // A polygon that begins with an arc writes no submitMoveTo, and no closing line is added at
    // the end either. The first side runs forwards, the second uses the reverse call.
    EXPECT_EQ(Written([&](CodeBuffer& b) { polygon->JavaScriptDraw(b, u"ctx"); }),
              "submitBeginPath(ctx);\n"
              "submitPolyLine(TranMat, ctx, JGOB0_points);\n"
              "submitLineTo(TranMat, ctx, new Point(JGOB2X, JGOB2Y));\n"
              "submitPolyLineReverse(TranMat, ctx, JGOB3_points);\n"
              "submitStroke(ctx, \"#000000\", 1);\n");
    EXPECT_EQ(Written([&](CodeBuffer& b) { polygon->LuaDraw(b, u"ctx"); }),
              "ctx:submitStroke( {0, 0, 0}, 1, \"smooth\")\n"
              "ctx:submitBeginPath()\n"
              "ctx:submitPolyLine(TranMat,JGOB0_points)\n"
              "ctx:submitLineTo(TranMat, Point(JGOB2X, JGOB2Y))\n"
              "ctx:submitPolyLineReverse(TranMat,JGOB3_points)\n"
              "ctx:clearFill()\n");
    // Java and Mathematica have no arcs: the polygon writes nothing there,
    // and the list's Mathematica pass stays a well-formed list.
    EXPECT_EQ(Written([&](CodeBuffer& b) {
                  polygon->JavaDraw(u"g", b);
                  polygon->MathematicaPrimitive(b, true);
                  polygon->MathematicaPrimitive(b, false);
              }),
              "");
    // The points in the list may write Java text of their own, so only the absence of DrawPolygon
    // is checked here.
    EXPECT_EQ(Written([&](CodeBuffer& b) { f.list.JavaDraw(u"g", b); }).find("DrawPolygon"), std::string::npos);
}

TEST(AppletPolygonText, PolygonWithoutPiecesWritesNothing)
{
    AppletGeometryPolygon polygon;
    // This polygon is never added to a list, so its name has to be set by hand.
    polygon.identifier = u"JGOB0";
    // A fill is requested so that the empty result also covers the fill lines, not just the
    // outline.
    polygon.fillStyle = 100;
    EXPECT_EQ(Written([&](CodeBuffer& b) {
                  polygon.JavaDraw(u"g", b);
                  polygon.JavaScriptDraw(b, u"ctx");
                  polygon.LuaDraw(b, u"ctx");
                  polygon.MathematicaPrimitive(b, true);
                  polygon.JavaScriptTraceDraw(b, u"ctx");
                  polygon.LuaTraceDraw(b, u"ctx");
              }),
              "");
}

// The trace JGOB12 of t from 0 to 1 in the given steps over one point.
struct TraceFigure {
    AppletGeometryObjectList list;
    AppletGeometryTrace* trace;
    AppletGeometryPoint* traced = NewPoint();
    // The traced point is created by its member initialiser before this body runs and takes JGOB0.
    // It stays in the list even when withObject is false; only the trace is then left without an
    // object.
    explicit TraceFigure(double steps, bool withObject = true)
    {
        list.Add(traced);
        // Eleven more points take JGOB1 to JGOB11, so the trace becomes JGOB12.
        for (int i = 1; i < 12; ++i)
            list.Add(NewPoint());
        trace = new AppletGeometryTrace(Var(u"t"), SCReal(0.0), SCReal(1.0), SCReal(steps));
        if (withObject)
            trace->AddTracedObject(traced);
        list.Add(trace);
    }
};

TEST(AppletTraceText, TraceStepsItsVariableInJavaScriptAndLua)
{
    TraceFigure f(50);
    EXPECT_EQ(Utf8(f.trace->identifier), "JGOB12");
    // The points are drawn into an auxiliary context, which is then drawn onto the page once as a
    // whole. The saved value and the loop counter are named after the traced variable, t_init and
    // t_i, and t is restored and the geometry computed again before the result is shown.
    EXPECT_EQ(Written([&](CodeBuffer& b) { f.trace->JavaScriptDraw(b, u"ctx"); }),
              "var JGOB12_auxCtx = submitCreateAux(ctx, 1.000000);\n"
              "var t_init = t;\n"
              "for (var t_i = 0; t_i < 50; ++t_i)\n"
              "{\n"
              "t = lerp(0, 50-1, 0.0, 1, t_i);\n"
              "computeGeometry();\n"
              "drawPoint(TranMat, JGOB12_auxCtx, JGOB0X, JGOB0Y, 0.000000, \"#000000\", false);\n"
              "}\n"
              "t = t_init;\n"
              "computeGeometry();\n"
              "submitDrawAux(ctx, JGOB12_auxCtx, 1.000000);\n");
    f.trace->fillTransparency = 25;
    // The trace takes all 50 steps in Lua, not a third as an arc does. A transparency of 25
    // becomes the opacity 0.75 of the whole auxiliary context, while the points inside it are
    // still drawn with 1.000000.
    EXPECT_EQ(Written([&](CodeBuffer& b) { f.trace->LuaDraw(b, u"ctx"); }),
              "local JGOB12_auxCtx = ctx:createAuxiliaryContext()\n"
              "local t_init = t;\n"
              "for t_i = 1, 50 do\n"
              "    t = lerp(1, 50 , 0.0, 1, t_i)\n"
              "    computeGeometry()\n"
              "    drawPoint(TranMat, JGOB12_auxCtx, JGOB0X, JGOB0Y, 1.000000,{0, 0, 0}, false)\n"
              "end\n"
              "t = t_init;\n"
              "computeGeometry()\n"
              "ctx:drawAuxiliaryContext(JGOB12_auxCtx, 0.750000)\n");
    EXPECT_EQ(Written([&](CodeBuffer& b) {
                  f.trace->JavaDraw(u"g", b);
                  f.trace->MathematicaPrimitive(b, true);
                  f.trace->JavaScriptBounds(b);
              }),
              "");
}

TEST(AppletTraceText, StepCountsTruncateAndAnEmptyTraceStillLoops)
{
    struct Case {
        // The count is cut toward zero, so 49.9 gives 49 and -3.7 gives -3. 1e300 does not fit an
        // integer and is written as 0. With -3 or 0 the generated loops run no pass in either
        // language.
        double steps;
        bool withObject;
        const char* js;
        const char* lua;
    } cases[] = {
        {49.9, true, "for (var t_i = 0; t_i < 49; ++t_i)", "for t_i = 1, 49 do"},
        {-3.7, true, "for (var t_i = 0; t_i < -3; ++t_i)", "for t_i = 1, -3 do"},
        {1e300, true, "for (var t_i = 0; t_i < 0; ++t_i)", "for t_i = 1, 0 do"},
        {50, false, "for (var t_i = 0; t_i < 50; ++t_i)", "for t_i = 1, 50 do"},
    };
    for (const Case& c : cases) {
        TraceFigure f(c.steps, c.withObject);
        const std::string js = Written([&](CodeBuffer& b) { f.trace->JavaScriptDraw(b, u"ctx"); });
        const std::string lua = Written([&](CodeBuffer& b) { f.trace->LuaDraw(b, u"ctx"); });
        EXPECT_NE(js.find(c.js), std::string::npos) << js;
        EXPECT_NE(lua.find(c.lua), std::string::npos) << lua;
        // The restoring lines must follow the loop in all four cases, so that t and the geometry
        // end as they began even if the loop runs no pass.
        EXPECT_NE(js.find("t = t_init;\ncomputeGeometry();\nsubmitDrawAux(ctx, JGOB12_auxCtx, 1.000000);\n"),
                  std::string::npos)
            << js;
        // The comparison works both ways: a trace with an object must write drawPoint, and one
        // without must not.
        EXPECT_EQ(js.find("drawPoint") != std::string::npos, c.withObject) << js;
    }
}

// Every kind in one Mathematica module: only points, segments, lines,
// circles and straight polygons draw; the free handle is a Locator; the
// lists stay well formed.
TEST(AppletShapeModule, EveryKindInTheMathematicaModule)
{
    ShapeFigures figures;
    ShapeFigure f = figures.Everything();
    AppletWriter writer(*f.model, u"");
    CodeBuffer buffer;
    ASSERT_TRUE(writer.WriteMathematicaModule(buffer));
    const std::string text = Utf8(buffer.text);
    // An empty string means the nesting is sound. Checking it before the golden file reports
    // broken nesting separately from a mere difference in the text.
    EXPECT_EQ(MathematicaNestingFault(text), "") << text;
    ExpectMatchesGolden("shapes_module.m", text);
}

}  // namespace
