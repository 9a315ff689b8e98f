// The program texts of the straight kinds, circles, conics and curves, byte
// for byte, in the four targets: the drawing calls with their colour,
// width, style and separators, the bounds (and the infinite line's second
// walk), the values each kind hands the writers, the conic's and curves'
// function definitions, and what a kind leaves out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppletEngineFigures.h"
#include "AppletTestSupport.h"
#include "applets/AppletGeometryCircle.h"
#include "applets/AppletGeometryConic.h"
#include "applets/AppletGeometryLineSegment.h"
#include "applets/AppletGeometryObjectList.h"
#include "applets/AppletGeometryParametricCurve.h"
#include "applets/AppletModel.h"
#include "codegen/CodeGenSupport.h"
#include "codegen/ProgramCodeGenerators.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// Makes a named variable holding a number. The value defaults to 0 because the texts compared
// below show names such as JGOB0X, not numbers, so most figures can leave it out.
SymScalar Var(const char16_t* name, double value = 0.0)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}

// Gives a heap point whose two coordinates are plain variables. No test deletes the result: each
// passes it straight on to a list's Add, which also settles the name the point is written under.
SymScalarAppletGeometryPoint* NewPoint(const char16_t* x, const char16_t* y)
{
    return new SymScalarAppletGeometryPoint(Var(x), Var(y));
}

// Every text an object writes, one target a field.
struct Texts {
    // The order of these fields is part of the contract with AllTexts, which fills them by
    // position. All are strings, so a field moved here but not there still compiles and puts one
    // target's text under another's name.
    std::string js, jsTrace, lua, luaTrace, java, javaBounds, jsBounds, jsLineBounds, luaBounds, luaLineBounds,
        mathematica, mathematicaLast;
};

// Runs every text writer of one object. The object needs its identifier first, from a list's Add
// or set by hand, since the texts are built from it. The context names ctx, DemoGraphics and
// DemoBB are passed in and come back in the expected strings, which shows that the writers use the
// name they are given.
Texts AllTexts(const AppletGeometryObject& o)
{
    // One buffer for each call, so a writer that should stay silent can be checked against an
    // empty string.
    CodeBuffer js, jsTrace, lua, luaTrace, java, javaBounds, jsBounds, jsLineBounds, luaBounds, luaLineBounds, m, mLast;
    o.JavaScriptDraw(js, u"ctx");
    o.JavaScriptTraceDraw(jsTrace, u"ctx");
    o.LuaDraw(lua, u"ctx");
    o.LuaTraceDraw(luaTrace, u"ctx");
    o.JavaDraw(u"DemoGraphics", java);
    o.JavaBounds(u"DemoBB", javaBounds);
    o.JavaScriptBounds(jsBounds);
    o.JavaScriptLineBounds(jsLineBounds);
    o.LuaBounds(luaBounds);
    o.LuaLineBounds(luaLineBounds);
    // The flag tells whether the primitive is the last of its list: false ends the text with a
    // comma and a newline, true with the newline alone.
    o.MathematicaPrimitive(m, false);
    o.MathematicaPrimitive(mLast, true);
    return {Utf8(js.text),        Utf8(jsTrace.text),      Utf8(lua.text),       Utf8(luaTrace.text),
            Utf8(java.text),      Utf8(javaBounds.text),   Utf8(jsBounds.text),  Utf8(jsLineBounds.text),
            Utf8(luaBounds.text), Utf8(luaLineBounds.text), Utf8(m.text),        Utf8(mLast.text)};
}

// The names of the values an object hands the writers, in order, each
// checked to stand for its definition.
std::vector<std::string> ValueNames(const AppletGeometryObject& o)
{
    SymScalarList values;
    o.CollectValues(values);
    std::vector<std::string> names;
    for (const SymScalar& v : Items(values)) {
        // An intermediate variable prints as its name and not as the expression behind it. The
        // infinite line's third coefficient r + s, for example, is handed over as JGOB1C.
        EXPECT_EQ(v.GetTypeId(), NodeType::IntermediateVariable);
        names.push_back(Utf8(v->ToJavaText(1)));
    }
    return names;
}

// Three objects in a list: two end points and the segment JGOB2 between them.
struct SegmentFigure {
    // The points are held both here and by the segment, so a test can redirect an end, as the
    // dashed case does with f.p, and read the effect in the segment's text.
    AppletGeometryObjectList list;
    AppletGeometryPoint* p = NewPoint(u"a", u"b");
    AppletGeometryPoint* q = NewPoint(u"c", u"d");
    AppletGeometryLineSegment* segment = new AppletGeometryLineSegment;
    SegmentFigure()
    {
        // The order of the three Add calls fixes the numbering: p becomes JGOB0, q JGOB1 and the
        // segment JGOB2. Another order would change the coordinate names in the expected strings.
        list.Add(p);
        list.Add(q);
        segment->start = p;
        segment->end = q;
        // A full red channel is written as #ff0000 in JavaScript, {255, 0, 0} in Lua and 255/255
        // in Mathematica, so one setting exercises each colour format.
        segment->lineRed = 255;
        segment->lineWidth = 2;
        list.Add(segment);
    }
};

TEST(AppletSegmentText, RedSegmentInEveryTarget)
{
    SegmentFigure f;
    const Texts t = AllTexts(*f.segment);
    // The segment writes its end points' names, not coordinates of its own. After the colour come
    // the width 2 and the arrow placement, here 0; the next test sets the placement to 2 and the
    // last number follows it.
    EXPECT_EQ(t.js, "drawLine(TranMat, ctx, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, \"#ff0000\", 2, 0);\n");
    EXPECT_EQ(t.jsTrace, t.js);
    EXPECT_EQ(t.lua, "drawLine(TranMat, ctx, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, {255, 0, 0}, 2, 0, \"smooth\");\n");
    EXPECT_EQ(t.luaTrace, t.lua);
    EXPECT_EQ(t.java, "DemoGraphics.setColor(new Color(255,0,0));\n"
                      "DrawLine(DemoGraphics , JGOB0X , JGOB0Y , JGOB1X , JGOB1Y,2 );\n");
    EXPECT_EQ(t.mathematica, "RGBColor[255/255,0/255,0/255],\nLine[{{JGOB0X , JGOB0Y},{JGOB1X , JGOB1Y }}],\n");
    EXPECT_EQ(t.mathematicaLast, "RGBColor[255/255,0/255,0/255],\nLine[{{JGOB0X , JGOB0Y},{JGOB1X , JGOB1Y }}]\n");
    // A segment extends nothing itself: its end points do.
    EXPECT_EQ(t.javaBounds + t.jsBounds + t.jsLineBounds + t.luaBounds + t.luaLineBounds, "");
    EXPECT_TRUE(ValueNames(*f.segment).empty());
}

TEST(AppletSegmentText, VectorsDashesAndOneEndTwice)
{
    SegmentFigure f;
    f.segment->arrowPlacement = 2;
    // The line style reaches the Lua text alone, as the word "dashed"; the JavaScript call has no
    // place for it and keeps the same form as for a smooth line.
    f.segment->lineStyle = 103;
    // Both ends are now the same point, so JGOB0X and JGOB0Y must appear twice. The segment is
    // written as usual, without a special case for zero length.
    f.segment->end = f.p;
    const Texts t = AllTexts(*f.segment);
    EXPECT_EQ(t.js, "drawLine(TranMat, ctx, JGOB0X, JGOB0Y, JGOB0X, JGOB0Y, \"#ff0000\", 2, 2);\n");
    EXPECT_EQ(t.lua, "drawLine(TranMat, ctx, JGOB0X, JGOB0Y, JGOB0X, JGOB0Y, {255, 0, 0}, 2, 2, \"dashed\");\n");
}

TEST(AppletInfiniteLineText, LineTextsAndItsExtentAfterAllBounds)
{
    AppletGeometryObjectList list;
    auto* before = NewPoint(u"a", u"b");
    // The third coefficient is a sum so that the test can tell a name from an expression: the
    // calls must contain JGOB1C, and r + s must not leak into them.
    auto* line = new SymScalarAppletGeometryInfiniteLine(Var(u"p"), Var(u"q"), SymAdd(Var(u"r"), Var(u"s")));
    auto* after = NewPoint(u"c", u"d");
    // 128 is 80 in hexadecimal, which gives #008000. A channel below 16 needs a leading zero,
    // which the axis test covers with 10 written as 0a.
    line->lineGreen = 128;
    line->lineWidth = 3;
    list.Add(before);
    list.Add(line);
    list.Add(after);
    const Texts t = AllTexts(*line);
    EXPECT_EQ(t.js, "drawInfiniteLine(wrld, TranMat, ctx, JGOB1A, JGOB1B, JGOB1C, \"#008000\", 3);\n");
    EXPECT_EQ(t.lua, "drawInfiniteLine(wrld, TranMat, ctx, JGOB1A, JGOB1B, JGOB1C, {0, 128, 0}, 3, \"smooth\")\n");
    EXPECT_EQ(t.java, "DemoGraphics.setColor(new Color(0,128,0));\n"
                      "DrawInfiniteLine(DemoGraphics , JGOB1A , JGOB1B , JGOB1C);\n");
    EXPECT_EQ(t.mathematica, "RGBColor[0/255,128/255,0/255],\nRed,\n");
    EXPECT_EQ(t.mathematicaLast, "RGBColor[0/255,128/255,0/255],\nRed\n");
    EXPECT_EQ(ValueNames(*line), (std::vector<std::string>{"JGOB1A", "JGOB1B", "JGOB1C"}));

    // The list walks its objects twice. The first walk extends the box by ordinary bounds, the
    // second by infinite lines, whose extension takes the box itself as an argument. In a single
    // walk the line JGOB1 would be handled before JGOB2 had enlarged the box. Each walk writes a
    // heading for every object, even one that adds nothing.
    CodeBuffer js, lua;
    list.JavaScriptBounds(js);
    list.LuaBounds(lua);
    EXPECT_EQ(Utf8(js.text), "// Bounds JGOB0\nwrld.extend(JGOB0X, JGOB0Y);\n// Bounds JGOB1\n"
                             "// Bounds JGOB2\nwrld.extend(JGOB2X, JGOB2Y);\n// ILine Bounds JGOB0\n"
                             "// ILine Bounds JGOB1\niLineExtend(wrld, JGOB1A, JGOB1B, JGOB1C);\n"
                             "// ILine Bounds JGOB2\n");
    EXPECT_EQ(Utf8(lua.text), "-- Bounds JGOB0\nwrld:extend(JGOB0X, JGOB0Y)\n-- Bounds JGOB1\n"
                              "-- Bounds JGOB2\nwrld:extend(JGOB2X, JGOB2Y)\n-- ILine Bounds JGOB0\n"
                              "-- ILine Bounds JGOB1\niLineExtend(wrld, JGOB1A, JGOB1B, JGOB1C)\n"
                              "-- ILine Bounds JGOB2\n");
}

TEST(AppletAxisText, AxesByIndexAndTheirLabelFlag)
{
    // Index 0 gives the coefficients 0, 1, 0 and index 1 gives 1, 0, 0. The four numbers after the
    // line colour are width, index, units and label flag: 2, 0, 3, 1 in the first case and 2, 1,
    // 3, 0 in the second. Indices 2 and -1 lie just outside the two valid ones and must write
    // nothing.
    struct Case {
        int index;
        bool labels;
        std::string js, lua;
    } cases[] = {
        {0, true,
         "drawAxis(wrld, TranMat, InvTranMat, ctx, 0, 1, 0, \"#0a141e\", 2, 0, 3, 1, \"#ff0000\");\n",
         "drawAxis(wrld, TranMat, InvTranMat, ctx, 0, 1, 0, {10, 20, 30}, 2, 0, 3, 1, {255, 0, 0});\n"},
        {1, false,
         "drawAxis(wrld, TranMat, InvTranMat, ctx, 1, 0, 0, \"#0a141e\", 2, 1, 3, 0, \"#ff0000\");\n",
         "drawAxis(wrld, TranMat, InvTranMat, ctx, 1, 0, 0, {10, 20, 30}, 2, 1, 3, 0, {255, 0, 0});\n"},
        {2, true, "", ""},
        {-1, true, "", ""},
    };
    for (const Case& c : cases) {
        AppletGeometryAxis axis;
        // This axis is in no list, so nothing has named it and the identifier is set by hand.
        axis.identifier = u"JGOB3";
        axis.axisIndex = c.index;
        axis.showLabels = c.labels;
        axis.units = 3;
        // Three different channel values reveal a swapped pair, which equal values would hide: 10,
        // 20, 30 must come out as #0a141e.
        axis.lineRed = 10, axis.lineGreen = 20, axis.lineBlue = 30, axis.lineWidth = 2;
        axis.textRed = 255;
        const Texts t = AllTexts(axis);
        EXPECT_EQ(t.js, c.js) << c.index;
        EXPECT_EQ(t.lua, c.lua) << c.index;
        EXPECT_EQ(t.java + t.mathematica + t.jsBounds + t.luaBounds + t.jsLineBounds, "") << c.index;
    }
    // The drawing pass still names the axis that draws nothing.
    AppletModel model;
    // The same axis goes into both the model's objects and its drawing list, yet exactly one
    // heading may come out. With index 2 no drawing call follows it.
    auto* axis = new AppletGeometryAxis;
    axis->axisIndex = 2;
    model.objects.Add(axis);
    model.drawingList.Append(axis);
    CodeBuffer js, lua;
    model.JavaScriptDraw(js);
    model.LuaDraw(lua);
    EXPECT_EQ(Utf8(js.text), "// Draw JGOB0\n");
    EXPECT_EQ(Utf8(lua.text), "-- Draw JGOB0\n");
}

// The circle JGOB4 about (a, b) of radius r in green, width 1.
std::unique_ptr<SymScalarAppletGeometryCircle> GreenCircle()
{
    // The circle is owned by the caller and stands in no list, hence the identifier set by hand
    // below. The fill settings keep their defaults, which mean an outline only.
    auto circle = std::make_unique<SymScalarAppletGeometryCircle>(Var(u"a"), Var(u"b"), Var(u"r"));
    circle->identifier = u"JGOB4";
    circle->lineGreen = 128;
    return circle;
}

TEST(AppletCircleText, OutlinedCircleInEveryTarget)
{
    const auto circle = GreenCircle();
    const Texts t = AllTexts(*circle);
    // JavaScript takes the fill flag, then the colour as three numbers, the opacity and the width.
    // Lua takes the line and fill colours together in one call, so its text carries a fill colour
    // even when the flag is false.
    EXPECT_EQ(t.js, "drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R, false, 0, 128, 0, 1.00, 1);\n");
    EXPECT_EQ(t.jsTrace, t.js);
    EXPECT_EQ(t.lua, "drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R,false, {0, 128, 0}, {0,0,0}, 1, \"smooth\");\n");
    EXPECT_EQ(t.luaTrace, t.lua);
    EXPECT_EQ(t.java, "DemoGraphics.setColor(new Color(0,128,0));\n"
                      "DrawCircle(DemoGraphics , JGOB4X , JGOB4Y , JGOB4R , 0,1);\n");
    EXPECT_EQ(t.mathematica, "RGBColor[0/255,128/255,0/255],\nCircle[{JGOB4X,JGOB4Y},JGOB4R],\n");
    EXPECT_EQ(t.mathematicaLast, "RGBColor[0/255,128/255,0/255],\nCircle[{JGOB4X,JGOB4Y},JGOB4R]\n");
    // Two opposite corners of the enclosing square are enough for the box. With centre (1, 2) and
    // radius 3 they are (-2, -1) and (4, 5).
    EXPECT_EQ(t.javaBounds, "DemoBB.Extend(JGOB4X - JGOB4R , JGOB4Y - JGOB4R);\n"
                            "DemoBB.Extend(JGOB4X + JGOB4R , JGOB4Y + JGOB4R);\n");
    EXPECT_EQ(t.jsBounds, "wrld.extend(JGOB4X - JGOB4R, JGOB4Y - JGOB4R);\nwrld.extend(JGOB4X + JGOB4R, JGOB4Y + JGOB4R);\n");
    EXPECT_EQ(t.luaBounds, "wrld:extend(JGOB4X - JGOB4R, JGOB4Y - JGOB4R)\nwrld:extend(JGOB4X + JGOB4R, JGOB4Y + JGOB4R)\n");
    EXPECT_EQ(ValueNames(*circle), (std::vector<std::string>{"JGOB4X", "JGOB4Y", "JGOB4R"}));
}

TEST(AppletCircleText, FilledCircleFillsFirstAndTracesOnlyItsOutline)
{
    const auto circle = GreenCircle();
    // This style value switches the fill on; the outline tests leave it at its default.
    circle->fillStyle = 100;
    circle->fillRed = 255, circle->fillGreen = 255;
    // Transparency is a percentage and the script wants opacity, so 40 is written as 1 - 40/100 =
    // 0.60. The outline keeps 1.00.
    circle->fillTransparency = 40;
    circle->lineStyle = 101;
    const Texts t = AllTexts(*circle);
    // JavaScript needs two calls, and their order matters: the outline comes second so that the
    // fill does not paint over it. The trace text below is the second call alone.
    EXPECT_EQ(t.js, "drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R, true, 255, 255, 0, 0.60, 1);\n"
                    "drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R, false, 0, 128, 0, 1.00, 1);\n");
    EXPECT_EQ(t.jsTrace, "drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R, false, 0, 128, 0, 1.00, 1);\n");
    EXPECT_EQ(t.lua,
              "drawCircle(TranMat, ctx, JGOB4X, JGOB4Y, JGOB4R,true, {0, 128, 0}, {255, 255, 0}, 1, \"dotted\");\n");
    EXPECT_EQ(t.java, "DemoGraphics.setColor(new Color(0,128,0));\n"
                      "DrawCircle(DemoGraphics , JGOB4X , JGOB4Y , JGOB4R , 1,1);\n");
    // A filled circle changes the primitive from Circle to Disk, while the colour directive stays
    // that of the line.
    EXPECT_EQ(t.mathematicaLast, "RGBColor[0/255,128/255,0/255],\nDisk[{JGOB4X,JGOB4Y},JGOB4R]\n");
}

// The conic JGOB6 of coefficients k1 ... k6, black, width 1.
std::unique_ptr<SymScalarAppletGeometryConic> BlackConic()
{
    // Six different names let the value checks tell the coefficients apart, and their order here
    // is the order of the suffixes A to F.
    auto conic = std::make_unique<SymScalarAppletGeometryConic>(Var(u"k1"), Var(u"k2"), Var(u"k3"), Var(u"k4"),
                                                                Var(u"k5"), Var(u"k6"));
    conic->identifier = u"JGOB6";
    return conic;
}

// Whether the text defines the function of one argument, in either
// target's layout.
bool Defines(const std::string& text, const std::string& function, const std::string& argument)
{
    // Spaces and newlines are dropped before the search, so "function JGOB6X (JGOB6T)" and a
    // header broken over lines both match. Only the header is checked, not the body.
    std::string packed;
    for (const char c : text)
        if (c != ' ' && c != '\n')
            packed += c;
    // The closing bracket belongs to the pattern: a function with a second argument after the
    // first does not match.
    return packed.find("function" + function + "(" + argument + ")") != std::string::npos;
}

// Gives the declarations of one object in the chosen script target. Each call makes its own
// generator, so no state passes from one declaration text to the next.
std::string Declarations(const AppletGeometryObject& o, bool lua)
{
    CodeBuffer b;
    if (lua) {
        LuaCodeGenerator generator;
        o.LuaDeclare(b, generator);
    } else {
        JavaScriptAppletCodeGenerator generator;
        o.JavaScriptDeclare(b, generator);
    }
    return Utf8(b.text);
}

TEST(AppletConicText, ConicDrawsOnlyInTheScriptTargets)
{
    const auto conic = BlackConic();
    const Texts t = AllTexts(*conic);
    EXPECT_EQ(t.js, "drawConic(wrld, TranMat, ctx, JGOB6A, JGOB6B, JGOB6C, JGOB6D, JGOB6E, JGOB6F, \"#000000\", 1);\n");
    EXPECT_EQ(t.jsTrace, t.js);
    EXPECT_EQ(t.lua,
              "drawConic(wrld, TranMat, ctx, JGOB6A, JGOB6B, JGOB6C, JGOB6D, JGOB6E, JGOB6F, {0, 0, 0}, 1, \"smooth\")\n");
    // The conic adds nothing to any bounds, so a box in these programs has to come from other
    // objects.
    EXPECT_EQ(t.java + t.javaBounds + t.jsBounds + t.luaBounds + t.jsLineBounds + t.mathematica + t.mathematicaLast,
              "");
    EXPECT_EQ(ValueNames(*conic),
              (std::vector<std::string>{"JGOB6A", "JGOB6B", "JGOB6C", "JGOB6D", "JGOB6E", "JGOB6F"}));
    // Not a drag path, or a drag path whose source is no conic: no declarations.
    EXPECT_EQ(Declarations(*conic, false) + Declarations(*conic, true), "");
    AppletEngineFigure engine;
    conic->parametric = true;
    conic->source = engine.Point(Var(u"a"), Var(u"b"));
    EXPECT_EQ(Declarations(*conic, false) + Declarations(*conic, true), "");
}

TEST(AppletConicText, DragPathConicDefinesItsPointAsFunctionsOfItsParameter)
{
    AppletEngineFigure engine;
    const SymScalar cx = Var(u"cx", 1.0), cy = Var(u"cy", 0.5);
    const auto conic = BlackConic();
    conic->parametric = true;
    // The centre variable cx occurs in both points, so the generated functions cannot be written
    // without it. The conic's own coefficients k1 to k6 are unrelated to this source; only the
    // source feeds the functions.
    conic->source = engine.Ellipse(SymPoint(cx, cy), SymPoint(SymAdd(cx, SymScalar::ConstructInt(3)), cy),
                                   SymScalar::ConstructInt(2));
    for (const bool lua : {false, true}) {
        const std::string text = Declarations(*conic, lua);
        // The parameter is named after the conic itself, JGOB6T, whereas a curve's functions take
        // the variable the curve was made with.
        EXPECT_TRUE(Defines(text, "JGOB6X", "JGOB6T")) << text;
        EXPECT_TRUE(Defines(text, "JGOB6Y", "JGOB6T")) << text;
        // Finding the name cx shows that the functions follow the variable when it changes,
        // instead of holding its value 1.0 fixed.
        EXPECT_NE(text.find("cx"), std::string::npos) << text;
    }
    EXPECT_EQ(ValueNames(*conic).size(), 6u);
}

// The curve JGOB5 through its point JGOB4 = (cos t, sin t) over 0 to 2 pi.
struct CurveFigure {
    AppletGeometryObjectList list;
    // Must stay declared above point, because members are initialised in declaration order and the
    // point's coordinates are built from t. The curve receives the same variable, so its parameter
    // is the one the point depends on.
    SymScalar t = Var(u"t");
    SymScalarAppletGeometryPoint* point = new SymScalarAppletGeometryPoint(SymCos(t, false), SymSin(t, false));
    SymScalarAppletGeometryParametricCurve* curve;
    // The filler points only shift the numbering. With the default 4 the point is JGOB4 and the
    // curve JGOB5; with 0 they are JGOB0 and JGOB1.
    explicit CurveFigure(int before = 4)
    {
        for (int i = 0; i < before; ++i)
            list.Add(NewPoint(u"a", u"b"));
        curve = new SymScalarAppletGeometryParametricCurve(point, t, 0.0, 6.283185307179586, 150);
        curve->lineRed = 255;
        curve->lineWidth = 2;
        list.Add(point);
        list.Add(curve);
    }
};

TEST(AppletCurveText, CurveDrawsAndBoundsOverItsRange)
{
    CurveFigure f;
    const Texts t = AllTexts(*f.curve);
    // The upper end 6.283185307179586 is written with 15 significant digits, and the lower one as
    // 0.0. The function graph formats whole numbers differently: its end 2.0 becomes 2.
    EXPECT_EQ(t.js, "drawCurve(TranMat, ctx, JGOB5X, JGOB5Y, 0.0, 6.28318530717959, \"#ff0000\", 2);\n");
    EXPECT_EQ(t.jsTrace, t.js);
    EXPECT_EQ(t.lua, "drawCurve(TranMat, ctx, JGOB5X, JGOB5Y, 0.0, 6.28318530717959, {255, 0, 0}, 2, \"smooth\")\n");
    EXPECT_EQ(t.jsBounds, "addCurveBounds(wrld, JGOB5X, JGOB5Y, 0.0, 6.28318530717959);\n");
    EXPECT_EQ(t.luaBounds, "addCurveBounds(wrld, JGOB5X, JGOB5Y, 0.0, 6.28318530717959)\n");
    EXPECT_EQ(t.java + t.javaBounds + t.mathematica + t.mathematicaLast + t.jsLineBounds, "");
    // The curve's coordinates depend on the running parameter, so they are declared as functions
    // and there is no fixed value to hand over.
    EXPECT_TRUE(ValueNames(*f.curve).empty());
    EXPECT_EQ(Utf8(f.curve->GetParameterText()), "t");
    EXPECT_EQ(Utf8(f.curve->GetParameterName()), "t");
    // As a drag path it adds no bounds.
    f.curve->pathOnly = true;
    const Texts path = AllTexts(*f.curve);
    EXPECT_EQ(path.jsBounds + path.luaBounds, "");
    EXPECT_EQ(path.js, t.js);
}

TEST(AppletCurveText, FunctionGraphRangesAndBounds)
{
    struct Case {
        double start, end;
        bool pathOnly;
        std::string js, lua, jsBounds;
    } cases[] = {
        {-1.5, 2.0, false, "drawFunction(wrld, TranMat, ctx, JGOB1Y, -1.5, 2, \"#0000ff\", 1)\n",
         "drawFunction(wrld, TranMat, ctx, JGOB1Y, -1.5, 2, {0, 0, 255}, 1, \"smooth\");\n",
         "addFunctionBounds(wrld, JGOB1Y, -1.5, 2);\n"},
        // A drag path keeps its function bounds.
        {-1.5, 2.0, true, "drawFunction(wrld, TranMat, ctx, JGOB1Y, -1.5, 2, \"#0000ff\", 1)\n",
         "drawFunction(wrld, TranMat, ctx, JGOB1Y, -1.5, 2, {0, 0, 255}, 1, \"smooth\");\n",
         "addFunctionBounds(wrld, JGOB1Y, -1.5, 2);\n"},
        // Made without a range: drawn over 0, 0 even once given one.
        {0.0, 0.0, false, "drawFunction(wrld, TranMat, ctx, JGOB1Y, 0, 0, \"#0000ff\", 1)\n",
         "drawFunction(wrld, TranMat, ctx, JGOB1Y, 0, 0, {0, 0, 255}, 1, \"smooth\");\n",
         "addFunctionBounds(wrld, JGOB1Y, -3, 4.25);\n"},
    };
    for (const Case& c : cases) {
        const SymScalar x = Var(u"x");
        AppletGeometryObjectList list;
        // The point (x, x * x) makes x the parameter itself, so the graph needs a function for its
        // second coordinate only.
        auto* point = new SymScalarAppletGeometryPoint(x, SymMultiply(x, x));
        auto* graph = new SymScalarAppletGeometryFunction(point, x, c.start, c.end, 150);
        graph->lineBlue = 255;
        graph->pathOnly = c.pathOnly;
        // Equal ends mark the case made without a range. The comparison is exact, which is fine
        // for the literal zeros in the table.
        if (c.start == c.end) {
            // The range is set after construction on purpose: the bounds read these two fields
            // when they are written and give -3, 4.25, while the drawing call still says 0, 0.
            graph->startValue = SCReal(-3.0);
            graph->endValue = SCReal(4.25);
        }
        list.Add(point);
        list.Add(graph);
        const Texts t = AllTexts(*graph);
        EXPECT_EQ(t.js, c.js);
        EXPECT_EQ(t.lua, c.lua);
        EXPECT_EQ(t.jsBounds, c.jsBounds);
        // The Lua bounds differ from the JavaScript ones only in the missing semicolon, so the
        // expected text is made by cutting the final ";\n" and putting the newline back.
        EXPECT_EQ(t.luaBounds, c.jsBounds.substr(0, c.jsBounds.size() - 2) + "\n");
        // Only y is a function.
        const std::string declared = Declarations(*graph, false);
        EXPECT_TRUE(Defines(declared, "JGOB1Y", "x")) << declared;
        EXPECT_EQ(declared.find("JGOB1X"), std::string::npos) << declared;
    }
}

TEST(AppletCurveText, UnusedParameterSkipsComputeAndBoundsOnly)
{
    CurveFigure f(0);
    SymScalarList used;
    // The list of used variables holds s but not the curve's parameter t, which is what marks the
    // curve as skippable.
    used.AppendCopy(Var(u"s"));
    f.list.SkipIfNotUsed(used);
    EXPECT_TRUE(f.curve->skipComputeAndBounds);
    CodeBuffer compute, bounds, declare;
    f.list.JavaScriptCompute(compute);
    f.list.JavaScriptBounds(bounds);
    JavaScriptAppletCodeGenerator generator;
    f.list.JavaScriptDeclare(declare, generator);
    // The whole text is searched, so not even a heading for the curve may remain in the compute
    // and bounds parts. The declaration stays, heading included.
    EXPECT_EQ(Utf8(compute.text).find("JGOB1"), std::string::npos);
    EXPECT_EQ(Utf8(bounds.text).find("JGOB1"), std::string::npos);
    EXPECT_NE(Utf8(declare.text).find("// Declare JGOB1\n"), std::string::npos);

    // A second figure starts with its flag untouched, so the false result comes from t being in
    // the list and not from a flag reset by a second call.
    CurveFigure g(0);
    used.AppendCopy(Var(u"t"));
    g.list.SkipIfNotUsed(used);
    EXPECT_FALSE(g.curve->skipComputeAndBounds);
}

TEST(AppletCurveText, SecondCurveRepeatsTheFirstCurvesDefinitions)
{
    CurveFigure f(0);
    // Both curves share one point and one parameter, and the point is listed once, so the curves
    // are JGOB1 and JGOB2.
    auto* second = new SymScalarAppletGeometryParametricCurve(f.point, f.t, 0.0, 1.0, 150);
    f.list.Add(second);
    for (const bool lua : {false, true}) {
        CodeBuffer b;
        if (lua) {
            LuaCodeGenerator generator;
            f.list.LuaDeclare(b, generator);
        } else {
            JavaScriptAppletCodeGenerator generator;
            f.list.JavaScriptDeclare(b, generator);
        }
        const std::string text = Utf8(b.text);
        // Splits the text at the second curve's heading. If the heading were absent, find would
        // give npos and substr would throw, so the test fails instead of searching the wrong part.
        const std::string secondSection = text.substr(text.find(lua ? "-- Declare JGOB2" : "// Declare JGOB2"));
        const std::string firstSection = text.substr(0, text.size() - secondSection.size());
        for (const char* name : {"JGOB1X", "JGOB1Y"}) {
            EXPECT_TRUE(Defines(firstSection, name, "t")) << text;
            EXPECT_TRUE(Defines(secondSection, name, "t")) << text;
        }
        EXPECT_TRUE(Defines(secondSection, "JGOB2X", "t")) << text;
        EXPECT_EQ(firstSection.find("JGOB2X"), std::string::npos) << text;
    }
}

TEST(AppletCurveText, CurveOfAPlainPointDeclaresNothingButStillNamesItsFunctions)
{
    // A point with no symbolic coordinates, unlike the other points here. The curve then has no
    // expressions from which to write function bodies.
    class PlainPoint : public AppletGeometryPoint {};
    AppletGeometryObjectList list;
    auto* point = new PlainPoint;
    auto* curve = new SymScalarAppletGeometryParametricCurve(point, Var(u"t"), 0.0, 1.0, 150);
    list.Add(point);
    list.Add(curve);
    EXPECT_EQ(Declarations(*curve, false) + Declarations(*curve, true), "");
    // The drawing and bounds texts are built from the curve's own identifier, so they come out the
    // same way whatever kind of point it has.
    const Texts t = AllTexts(*curve);
    EXPECT_NE(t.js.find("JGOB1X, JGOB1Y"), std::string::npos);
    EXPECT_NE(t.jsBounds.find("JGOB1X, JGOB1Y"), std::string::npos);
}

}  // namespace
