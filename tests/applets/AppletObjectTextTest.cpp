// The program texts of the applet geometry objects and of their list,
// byte for byte: the shared colour and style words, points in the four
// targets, and the passes of the object list (identifiers, comments,
// skipped objects, the two bounds walks, the last Mathematica primitive).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AppletTestSupport.h"
#include "applets/AppletGeometryObjectList.h"
#include "applets/AppletGeometryPoint.h"
#include "codegen/ProgramCodeGenerators.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// A kind that writes one line per operation, naming it, so that passes
// show which operations they called in what order.
class MarkerObject : public AppletGeometryObject {
public:
    // The draw markers write only the context they receive, while the bounds markers add the
    // identifier. That lets the pass tests tell which object wrote a bounds line.
    void JavaScriptDraw(CodeBuffer& b, const std::u16string& cx) const override { b.AppendLine(u"jsdraw " + cx); }
    void LuaDraw(CodeBuffer& b, const std::u16string& cx) const override { b.AppendLine(u"luadraw " + cx); }
    void JavaScriptDeclare(CodeBuffer& b, CCodeGenerator&) const override { b.AppendLine(u"declare"); }
    void JavaScriptCompute(CodeBuffer& b) const override { b.AppendLine(u"compute"); }
    void JavaScriptBounds(CodeBuffer& b) const override { b.AppendLine(u"bounds " + identifier); }
    void JavaScriptLineBounds(CodeBuffer& b) const override { b.AppendLine(u"lines " + identifier); }
    void LuaDeclare(CodeBuffer& b, CCodeGenerator&) const override { b.AppendLine(u"declare"); }
    void LuaCompute(CodeBuffer& b) const override { b.AppendLine(u"compute"); }
    void LuaBounds(CodeBuffer& b) const override { b.AppendLine(u"bounds " + identifier); }
    void LuaLineBounds(CodeBuffer& b) const override { b.AppendLine(u"lines " + identifier); }
    void MathematicaPrimitive(CodeBuffer& b, bool isLast) const override
    {
        // Turns the flag into text, so the list test can read from the output which object was
        // told it comes last.
        b.AppendLine(identifier + (isLast ? u" last" : u" not last"));
    }
};

SymScalar Var(const char16_t* name, double value) { return SymScalar::ConstructVariableText(name, SCReal(value)); }

// A point JGOB<n> of size 3 in blue, at (a, b).
SymScalarAppletGeometryPoint* BluePoint()
{
    // Returns a raw pointer that the caller must place: the tests here either wrap it in a
    // unique_ptr or pass it to a list's Add. Only the blue component is set; the expected texts
    // rely on red and green staying 0, as in #0000ff.
    auto* point = new SymScalarAppletGeometryPoint(Var(u"a", 1.0), Var(u"b", 2.0));
    point->lineBlue = 255;
    point->size = SCReal(3.0);
    return point;
}

// Draws one object into a fresh buffer at the default indent level, so the returned text starts at
// column zero and holds nothing from earlier calls. With trace set it takes the trace drawing
// instead of the plain one.
std::string JavaScriptDrawText(const AppletGeometryObject& o, bool trace = false)
{
    CodeBuffer b;
    trace ? o.JavaScriptTraceDraw(b, u"ctx") : o.JavaScriptDraw(b, u"ctx");
    return Utf8(b.text);
}

std::string LuaDrawText(const AppletGeometryObject& o, bool trace = false)
{
    CodeBuffer b;
    trace ? o.LuaTraceDraw(b, u"ctx") : o.LuaDraw(b, u"ctx");
    return Utf8(b.text);
}

TEST(AppletGeometryObjectText, DefaultObjectIsBlackSolidAndUnfilled)
{
    MarkerObject object;
    CodeBuffer java;
    object.JavaColour(u"DemoGraphics", java);
    // Red, green and blue are 0 without being assigned, which is what lets other tests set single
    // components and still know the whole colour.
    EXPECT_EQ(Utf8(java.text), "DemoGraphics.setColor(new Color(0,0,0));\n");
    CodeBuffer mathematica;
    object.MathematicaColour(mathematica);
    EXPECT_EQ(Utf8(mathematica.text), "RGBColor[0/255,0/255,0/255],\n");
    EXPECT_FALSE(object.HasFill());
    EXPECT_EQ(object.lineWidth, 1);
    // The style word comes with its own double quotes, ready to be placed in program text as a
    // string literal.
    EXPECT_EQ(Utf8(object.GetLineStyleText()), "\"smooth\"");
}

TEST(AppletGeometryObjectText, LineStyleWordsAndFillStyles)
{
    // 102 to 105 share one word, 101 is the only dotted style in the table, and 106 and 107 give
    // the same word as 100.
    const std::vector<std::pair<int, std::string>> styles = {
        {100, "\"smooth\""}, {101, "\"dotted\""}, {102, "\"dashed\""}, {103, "\"dashed\""},
        {104, "\"dashed\""}, {105, "\"dashed\""}, {106, "\"smooth\""}, {107, "\"smooth\""}};
    MarkerObject object;
    for (const auto& [style, word] : styles) {
        object.lineStyle = style;
        EXPECT_EQ(Utf8(object.GetLineStyleText()), word) << style;
    }
    // Zero and negative values count as filled too: among the values tried, only 106 means no
    // fill. Code that wants an unfilled object must therefore set 106 and not clear the field to
    // 0.
    for (int fill : {100, 101, 105, 107, 0, -1}) {
        object.fillStyle = fill;
        EXPECT_TRUE(object.HasFill()) << fill;
    }
    object.fillStyle = 106;
    EXPECT_FALSE(object.HasFill());
}

TEST(AppletGeometryObjectText, ColourWords)
{
    // Each hex component takes two digits, so 0 becomes 00 and 16 becomes 10.
    EXPECT_EQ(Utf8(FormatHexColour(255, 0, 16)), "#ff0010");
    EXPECT_EQ(Utf8(FormatLuaColour(255, 0, 16)), "{255, 0, 16}");
    // The last argument is a percentage of transparency, written as opacity with two decimals: 25
    // gives 1 - 25/100 = 0.75, 100 gives 0.00 and 0 gives 1.00.
    EXPECT_EQ(Utf8(FormatRgbaColour(10, 20, 30, 25)), "10, 20, 30, 0.75");
    EXPECT_EQ(Utf8(FormatRgbaColour(1, 2, 3, 100)), "1, 2, 3, 0.00");
    EXPECT_EQ(Utf8(FormatRgbaColour(1, 2, 3, 0)), "1, 2, 3, 1.00");
}

TEST(AppletGeometryObjectText, TraceDrawingsAreTheDrawingsWhereNotOverridden)
{
    MarkerObject object;
    // MarkerObject overrides neither trace method, so both calls end in its ordinary draw markers.
    EXPECT_EQ(JavaScriptDrawText(object, true), JavaScriptDrawText(object));
    EXPECT_EQ(LuaDrawText(object, true), LuaDrawText(object));
    CodeBuffer aux;
    // The context name must pass through the default trace drawing unchanged, since a trace may
    // draw on a context other than ctx.
    object.JavaScriptTraceDraw(aux, u"JGOB12_auxCtx");
    EXPECT_EQ(Utf8(aux.text), "jsdraw JGOB12_auxCtx\n");
}

TEST(AppletPointText, BluePointInEveryTarget)
{
    std::unique_ptr<SymScalarAppletGeometryPoint> point(BluePoint());
    // Set by hand because this point joins no list, where Add would assign it. The coordinate
    // names in the program text are built from it: JGOB0 gives JGOB0X and JGOB0Y.
    point->identifier = u"JGOB0";
    // The same size of 3 appears as 3.300000 in JavaScript, 1.000000 in Lua and 3.000000 in Java,
    // so a change to one target's size must not leak into the others.
    EXPECT_EQ(JavaScriptDrawText(*point), "drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 3.300000, \"#0000ff\", false);\n");
    EXPECT_EQ(LuaDrawText(*point), "drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 1.000000, {0, 0, 255}, false)\n");
    CodeBuffer java;
    point->JavaDraw(u"DemoGraphics", java);
    EXPECT_EQ(Utf8(java.text), "DemoGraphics.setColor(new Color(0,0,255));\n"
                               "DrawDot(DemoGraphics , JGOB0X , JGOB0Y , 3.000000);\n");
    CodeBuffer bounds;
    // Three targets write to one buffer in turn, which shows their syntax side by side: the Java
    // box name is passed in, while JavaScript and Lua use the fixed name wrld, Lua with a colon
    // call and no semicolon.
    point->JavaBounds(u"DemoBB", bounds);
    point->JavaScriptBounds(bounds);
    point->LuaBounds(bounds);
    EXPECT_EQ(Utf8(bounds.text), "DemoBB.Extend(JGOB0X , JGOB0Y);\nwrld.extend(JGOB0X, JGOB0Y);\n"
                                 "wrld:extend(JGOB0X, JGOB0Y)\n");
}

TEST(AppletPointText, DraggableOnlyOutsideTraces)
{
    std::unique_ptr<SymScalarAppletGeometryPoint> point(BluePoint());
    point->identifier = u"JGOB0";
    point->draggable = true;
    EXPECT_EQ(JavaScriptDrawText(*point), "drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 3.300000, \"#0000ff\", true);\n");
    EXPECT_EQ(LuaDrawText(*point), "drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 1.000000, {0, 0, 255}, true)\n");
    // The point is still draggable here; the trace drawing writes false whatever the flag says.
    EXPECT_EQ(JavaScriptDrawText(*point, true),
              "drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 3.300000, \"#0000ff\", false);\n");
    // The trace text has no blank between the size and the colour table, whereas the plain Lua
    // drawing has one. The comparison is exact, so sharing one format string between the two would
    // break it.
    EXPECT_EQ(LuaDrawText(*point, true), "drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 1.000000,{0, 0, 255}, false)\n");
}

TEST(AppletPointText, LabelColourTakesMissingComponentsFromTheLine)
{
    std::unique_ptr<SymScalarAppletGeometryPoint> point(BluePoint());
    point->identifier = u"JGOB4";
    point->lineRed = 10;
    point->lineGreen = 20;
    point->lineBlue = 30;
    point->label = u"P";
    point->showLabel = true;
    // Only green is given for the label. Red and blue fall back to the line's 10 and 30, so the
    // label is (10, 128, 30), or #0a801e, while the dot keeps (10, 20, 30), or #0a141e.
    point->labelGreen = 128;
    // Java: the label before the dot; JavaScript and Lua: after it.
    CodeBuffer java;
    point->JavaDraw(u"g", java);
    // Java sets the colour as a separate statement that holds for what follows, so the label and
    // the dot each need their own setColor. JavaScript and Lua pass the colour as an argument.
    EXPECT_EQ(Utf8(java.text), "g.setColor(new Color(10,128,30));\n"
                               "DrawString(g , JGOB4X , JGOB4Y , \"P\");\n"
                               "g.setColor(new Color(10,20,30));\n"
                               "DrawDot(g , JGOB4X , JGOB4Y , 3.000000);\n");
    EXPECT_EQ(JavaScriptDrawText(*point),
              "drawPoint(TranMat, ctx, JGOB4X, JGOB4Y, 3.300000, \"#0a141e\", false);\n"
              "drawString(wrld, TranMat, ctx, JGOB4X , JGOB4Y , \"P\", 3.300000, \"#0a801e\");\n");
    EXPECT_EQ(LuaDrawText(*point), "drawPoint(TranMat, ctx, JGOB4X, JGOB4Y, 1.000000, {10, 20, 30}, false)\n"
                                   "drawString(wrld, TranMat, ctx, JGOB4X , JGOB4Y , \"P\", 1.000000, {10, 128, 30})\n");
    // Traces draw the dot only.
    EXPECT_EQ(JavaScriptDrawText(*point, true),
              "drawPoint(TranMat, ctx, JGOB4X, JGOB4Y, 3.300000, \"#0a141e\", false);\n");
}

TEST(AppletPointText, LabelsAreEscapedForTheirStringLiteral)
{
    std::unique_ptr<SymScalarAppletGeometryPoint> point(BluePoint());
    point->identifier = u"JGOB0";
    point->showLabel = true;
    // Covers a quote, a backslash, a line break and a closing script tag in one label. Left raw,
    // the first three would end or corrupt a string literal, and the last would end an HTML script
    // element holding the program.
    point->label = u"a\"b\\c\nd</script>";
    CodeBuffer java;
    point->JavaDraw(u"g", java);
    EXPECT_NE(Utf8(java.text).find("\"a\\\"b\\\\c\\nd</script>\""), std::string::npos) << Utf8(java.text);
    // Only JavaScript turns </ into <\/. The string keeps its value when run, but an HTML parser
    // no longer sees a closing tag. Java, Lua and Mathematica leave the tag as it is.
    EXPECT_NE(JavaScriptDrawText(*point).find("\"a\\\"b\\\\c\\nd<\\/script>\""), std::string::npos);
    EXPECT_NE(LuaDrawText(*point).find("\"a\\\"b\\\\c\\nd</script>\""), std::string::npos);
    CodeBuffer mathematica;
    // With its label shown, the point becomes a Text primitive in place of Point, not in addition
    // to it.
    point->MathematicaPrimitive(mathematica, true);
    EXPECT_EQ(Utf8(mathematica.text), "RGBColor[0/255,0/255,255/255],\n"
                                      "Text[\"a\\\"b\\\\c\\nd</script>\" , {JGOB0X,JGOB0Y},{1,1}]\n");
    // A label with nothing to escape must come through unchanged, between its quotes.
    point->label = u"A1";
    EXPECT_NE(JavaScriptDrawText(*point).find(", \"A1\", "), std::string::npos);
}

TEST(AppletPointText, MathematicaPointOrTextAndTheLastComma)
{
    std::unique_ptr<SymScalarAppletGeometryPoint> point(BluePoint());
    point->identifier = u"JGOB1";
    CodeBuffer b;
    point->MathematicaPrimitive(b, false);
    // The flag decides only the comma after the primitive itself. The colour line keeps its comma
    // either way, because a primitive always follows it.
    point->MathematicaPrimitive(b, true);
    EXPECT_EQ(Utf8(b.text), "RGBColor[0/255,0/255,255/255],\nPoint[{JGOB1X , JGOB1Y}],\n"
                            "RGBColor[0/255,0/255,255/255],\nPoint[{JGOB1X , JGOB1Y}]\n");
}

TEST(AppletPointText, CollectsItsTwoCoordinatesAsNamedDefinitions)
{
    const SymScalar x = Var(u"a", 1.0);
    const SymScalar y = Var(u"b", 2.0);
    SymScalarAppletGeometryPoint point(x, y);
    point.identifier = u"JGOB7";
    SymScalarList values;
    point.CollectValues(values);
    // Stops the test on a wrong count, because the loop below indexes the two expected entries
    // without a bounds check.
    ASSERT_EQ(values.GetCount(), 2);
    const std::vector<std::pair<std::string, SymScalar>> expected = {{"JGOB7X", x}, {"JGOB7Y", y}};
    int i = 0;
    for (const SymScalar* value : values) {
        // Must be an ASSERT: the static_cast below is valid only if the node really is an
        // intermediate variable.
        ASSERT_EQ(value->GetTypeId(), NodeType::IntermediateVariable);
        const auto* node = static_cast<const RVIntermediateVariable*>(value->GetNode());
        EXPECT_EQ(Utf8(node->GetVariable()->ToJavaText(1)), expected[i].first);
        // The definition has to be the coordinate given to the constructor, so the generated name
        // JGOB7X stands for a and JGOB7Y for b.
        EXPECT_TRUE(node->GetDefinition().Equals(expected[i].second));
        ++i;
    }
}

TEST(AppletGeometryObjectList, IdentifiersFollowTheOrderOfAddition)
{
    AppletGeometryObjectList list;
    std::vector<AppletGeometryObject*> added;
    // Eleven objects take the numbering past one digit, up to JGOB10. The raw pointers are kept
    // only to read the identifiers that Add assigns.
    for (int i = 0; i < 11; ++i) {
        added.push_back(new MarkerObject);
        list.Add(added.back());
    }
    EXPECT_EQ(Utf8(added[0]->identifier), "JGOB0");
    EXPECT_EQ(Utf8(added[10]->identifier), "JGOB10");
    EXPECT_EQ(list.GetCount(), 11);
}

TEST(AppletGeometryObjectList, EmptyListWritesNothing)
{
    AppletGeometryObjectList list;
    JavaScriptAppletCodeGenerator generator;
    CodeBuffer b;
    SymScalarList values;
    // All passes share one buffer and one value list, so a single stray heading, comma or value
    // from any of them fails the two checks at the end.
    list.JavaBounds(u"BB", b);
    list.JavaDraw(u"g", b);
    list.JavaDeclare(b);
    list.JavaCompute(b);
    list.JavaScriptDeclare(b, generator);
    list.JavaScriptCompute(b);
    list.JavaScriptBounds(b);
    list.LuaDeclare(b, generator);
    list.LuaCompute(b);
    list.LuaBounds(b);
    list.SkipIfNotUsed(values);
    list.MathematicaGraphics(b);
    list.MathematicaAfterGraphics(b);
    list.MathematicaSetup(b);
    list.MathematicaVariables(b);
    list.CollectValues(values);
    EXPECT_EQ(Utf8(b.text), "");
    EXPECT_EQ(values.GetCount(), 0);
}

TEST(AppletGeometryObjectList, PassesOfThreeObjectsOneSkipped)
{
    AppletGeometryObjectList list;
    for (int i = 0; i < 3; ++i)
        list.Add(new MarkerObject);
    // The flag removes the middle object from the compute pass and both bounds walks, headings
    // included. It is still declared, and it still appears among the Mathematica primitives.
    list.ItemAt(1)->skipComputeAndBounds = true;
    JavaScriptAppletCodeGenerator generator;
    CodeBuffer js;
    list.JavaScriptDeclare(js, generator);
    list.JavaScriptCompute(js);
    list.JavaScriptBounds(js);
    // The plain bounds of the whole list come before the first line bounds, giving JGOB0, JGOB2,
    // then JGOB0, JGOB2 again. Merging the two walks into one loop would interleave them and fail
    // here.
    EXPECT_EQ(Utf8(js.text), "// Declare JGOB0\ndeclare\n// Declare JGOB1\ndeclare\n// Declare JGOB2\ndeclare\n"
                             "// Compute JGOB0\ncompute\n// Compute JGOB2\ncompute\n"
                             "// Bounds JGOB0\nbounds JGOB0\n// Bounds JGOB2\nbounds JGOB2\n"
                             "// ILine Bounds JGOB0\nlines JGOB0\n// ILine Bounds JGOB2\nlines JGOB2\n");
    CodeBuffer lua;
    // One level indents by four spaces, and it must apply to the list's headings as well as to the
    // objects' own lines.
    lua.level = 1;
    // The JavaScript generator can serve here because MarkerObject ignores the argument.
    list.LuaDeclare(lua, generator);
    list.LuaCompute(lua);
    list.LuaBounds(lua);
    EXPECT_EQ(Utf8(lua.text),
              "    -- Declare JGOB0\n    declare\n    -- Declare JGOB1\n    declare\n    -- Declare JGOB2\n    declare\n"
              "    -- Compute JGOB0\n    compute\n    -- Compute JGOB2\n    compute\n"
              "    -- Bounds JGOB0\n    bounds JGOB0\n    -- Bounds JGOB2\n    bounds JGOB2\n"
              "    -- ILine Bounds JGOB0\n    lines JGOB0\n    -- ILine Bounds JGOB2\n    lines JGOB2\n");
    CodeBuffer mathematica;
    list.MathematicaGraphics(mathematica);
    EXPECT_EQ(Utf8(mathematica.text), "JGOB0 not last\nJGOB1 not last\nJGOB2 last\n");
}

TEST(AppletGeometryObjectList, FindsBySourceAndMarksOnlyPoints)
{
    // Figure objects are compared by identity only: any distinct addresses serve.
    int figureObjects[3] = {};
    auto figure = [&](int i) { return reinterpret_cast<gobject*>(&figureObjects[i]); };
    AppletGeometryObjectList list;
    auto* circleLike = new MarkerObject;
    circleLike->source = figure(0);
    auto* point = BluePoint();
    point->source = figure(1);
    list.Add(circleLike);
    list.Add(point);
    EXPECT_EQ(list.FindBySource(figure(1)), point);
    EXPECT_EQ(list.FindBySource(figure(2)), nullptr);
    // The one handle that matches a point comes last. The walk therefore has to pass over a source
    // that belongs to another kind of object, and over a handle that matches nothing, without
    // stopping.
    list.MarkDraggablePoints({figure(0), figure(2), figure(1)});
    EXPECT_TRUE(point->draggable);
    // A handle of no figure object leaves a point without a source alone.
    auto* unsourced = BluePoint();
    list.Add(unsourced);
    // The point's source was never set, so a plain comparison of sources could pair it with the
    // null handle; null must count as no match.
    list.MarkDraggablePoints({nullptr});
    EXPECT_FALSE(unsourced->draggable);
}

// The passes over two points (one labelled, one dragged) written to golden
// files for each target, also under a comma-decimal locale.
std::string AllTargetsText()
{
    AppletGeometryObjectList list;
    auto* first = BluePoint();
    first->label = u"A";
    first->showLabel = true;
    // Gives the first label the colour (200, 0, 255), with green and blue taken from the line, so
    // label and dot differ in the golden text.
    first->labelRed = 200;
    list.Add(first);
    auto* second = BluePoint();
    second->size = SCReal(4.5);
    second->lineRed = 255;
    second->draggable = true;
    list.Add(second);
    JavaScriptAppletCodeGenerator generator;
    CodeBuffer b;
    b.AppendLine(u"== Java");
    list.JavaBounds(u"DemoBB", b);
    list.JavaDraw(u"DemoGraphics", b);
    b.AppendLine(u"== JavaScript");
    list.JavaScriptDeclare(b, generator);
    list.JavaScriptCompute(b);
    list.JavaScriptBounds(b);
    // Drawing is called on each object directly, so the loop writes its own headings, unlike the
    // declare, compute and bounds passes, where the list writes them.
    for (const AppletGeometryObject* o : list) {
        b.AppendLine(u"// Draw " + o->identifier);
        o->JavaScriptDraw(b, u"ctx");
    }
    b.AppendLine(u"== Lua");
    b.level = 1;
    list.LuaBounds(b);
    for (const AppletGeometryObject* o : list) {
        b.AppendLine(u"-- Draw " + o->identifier);
        o->LuaDraw(b, u"ctx");
    }
    // Back to the outer level; otherwise the Mathematica part would carry the Lua indentation into
    // the golden text.
    b.level = 0;
    b.AppendLine(u"== Mathematica");
    list.MathematicaGraphics(b);
    return Utf8(b.text);
}

TEST(AppletGeometryObjectList, GoldenTextsOfTwoPoints)
{
    ExpectMatchesGolden("two_points.txt", AllTargetsText());
}

TEST(AppletGeometryObjectList, GoldenTextsUnderACommaDecimalLocale)
{
    // Has to exist before any number is formatted, and to live until the texts are built.
    CommaDecimalLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    char plain[16];
    // Checks that the C library really writes 3.3 with a comma now. Without this, the comparison
    // below could pass without testing the locale at all.
    std::snprintf(plain, sizeof plain, "%f", 3.3);
    ASSERT_EQ(std::string(plain), "3,300000") << "the locale must write decimal commas for the test to mean anything";
    // Compares with the same golden file as the plain test, so sizes such as 4.5 must keep their
    // decimal point whatever the locale.
    ExpectMatchesGolden("two_points.txt", AllTargetsText());
}

}  // namespace
