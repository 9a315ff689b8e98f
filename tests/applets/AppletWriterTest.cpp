// The applet model and the program writers: the canvas size, the passes
// the writers call, the preparation step and the declaration line, the
// HTML page, Lua and Mathematica texts (byte-exact lines and golden
// files), the facade's entry points and the runtime support appenders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppletFigures.h"
#include "AppletTestSupport.h"
#include "applets/AppletSupportCode.h"
#include "applets/AppletText.h"
#include "applets/AppletWriter.h"
#include "applets/DragHandleInputUIElement.h"
#include "engine/facade/FigureEngine.h"

namespace {

// ---- helpers ----

struct PageTexts {
    // The writer's UTF-16 buffers are converted to UTF-8 here, so the tests can search them with
    // plain string literals and print them when a check fails.
    std::string program, head, tail;
};

// Runs one page program with the applet name fixed to "Demo". A refused write is recorded by
// EXPECT_TRUE without stopping the test, so the caller still gets whatever the three buffers hold.
PageTexts WritePage(AppletModel& model, bool fixedAspect = true, bool credit = true, const std::u16string& style = u"",
                    bool inlineStyle = false)
{
    JavaScriptAppletWriter writer(model, u"Demo", fixedAspect, credit);
    writer.styleText = style;
    writer.inlineStyle = inlineStyle;
    CodeBuffer program, head, tail;
    EXPECT_TRUE(writer.WriteProgram(program, head, tail, nullptr));
    return {Utf8(program.text), Utf8(head.text), Utf8(tail.text)};
}

// Besides returning the text, this checks that the buffer's level is back at 0, so a block that
// raises the indentation and does not lower it again fails in each test that writes Lua.
std::string WriteLua(AppletModel& model, bool fixedAspect = true)
{
    LuaAppletWriter writer(model, u"Demo", fixedAspect);
    CodeBuffer buffer;
    EXPECT_TRUE(writer.WriteProgram(buffer));
    EXPECT_EQ(buffer.level, 0);
    return Utf8(buffer.text);
}

std::string WriteJava(AppletModel& model, const std::u16string& name = u"Demo")
{
    AppletWriter writer(model, name);
    CodeBuffer buffer;
    EXPECT_TRUE(writer.WriteJavaApplet(buffer));
    EXPECT_EQ(buffer.level, 0);
    return Utf8(buffer.text);
}

std::string WriteMathematica(AppletModel& model)
{
    AppletWriter writer(model, u"");
    CodeBuffer buffer;
    EXPECT_TRUE(writer.WriteMathematicaModule(buffer));
    return Utf8(buffer.text);
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// The lines between the line `from` and the next line `to` (both excluded).
std::string Between(const std::string& text, const std::string& from, const std::string& to)
{
    // Only the end of the `from` line is anchored, so `from` may also be the tail of a longer
    // line. A missing line gives a marker text instead of an exception, and the failing comparison
    // then prints which line was not found.
    const std::size_t start = text.find(from + "\n");
    if (start == std::string::npos)
        return "<missing " + from + ">";
    const std::size_t body = start + from.size() + 1;
    // The search starts at the newline that ends the `from` line, so an empty body is found too.
    // In "f\n}\n" with "f" and "}", body is 2 and the search from 1 gives end 1, so the length is
    // 1 + 1 - 2 = 0. `to` has to be a whole line, which keeps an indented closing brace from
    // ending the body early.
    const std::size_t end = text.find("\n" + to + "\n", body - 1);
    return end == std::string::npos ? "<unclosed>" : text.substr(body, end + 1 - body);
}

// An input that writes a local-variable entry of the Mathematica module,
// as the dragged points do; none of the controls here does.
class DeclaringInput : public InputScalarUIElement {
public:
    using InputScalarUIElement::InputScalarUIElement;
    // Returning true reports that an entry was written, and the module test below expects a comma
    // before whatever follows it. The entry's text carries the variable's name, so it can be told
    // from the plain declaration a=0.7.
    bool MathematicaDeclare(CodeBuffer& b, bool) const override
    {
        b.AppendLine(u"slider" + GetVariableName());
        return true;
    }
};

// The slider of a variable from 0 to 1, animated in a loop for 4 seconds.
UIElement* Slider(const SymScalar& v)
{
    // The start value is the variable's current value, so a slider on the figure's a starts at 0.7
    // and agrees with the value the program declares for a.
    return new SliderInputScalarUIElement(v, SCReal(0.0), SCReal(1.0), v.GetValue(), 1, 4, 5);
}

// ---- the model ----

TEST(AppletModelTest, CanvasTakesTheProportionsOfFixedBounds)
{
    struct Case {
        double boundsWidth, boundsHeight;
        int requestedWidth, requestedHeight;
        int width, height;
    };
    // The larger canvas of the right proportions that fits in the request is expected. Bounds of
    // 10 by 5 in 400 by 400 keep the width and halve the height; square bounds in 400 by 300 are
    // limited by the height and give 300 by 300. For 1 by 3 the width is 400 / 3 = 133.3, hence
    // 134.
    const Case cases[] = {
        {10, 5, 400, 400, 400, 200},
        {5, 10, 400, 400, 200, 400},
        // A y extent below 1e-8 counts as square.
        {10, 1e-9, 400, 300, 300, 300},
        {3, 3, 400, 300, 300, 300},
        // Rounded up to the next whole pixel.
        {1, 3, 400, 400, 134, 400},
    };
    for (const Case& c : cases) {
        AppletModel model;
        model.width = c.requestedWidth;
        model.height = c.requestedHeight;
        // The lower corner lies at (-1, 2) rather than at the origin, so a size worked out from
        // the corner coordinates instead of the extents would give wrong proportions.
        const s_region bounds = s_region::ConstructFromBounds(-1, 2, -1 + c.boundsWidth, 2 + c.boundsHeight);
        model.SetWorldBounds(bounds);
        model.SetScreenBounds(bounds);
        EXPECT_EQ(model.GetCanvasWidth(), c.width) << c.boundsWidth << " x " << c.boundsHeight;
        EXPECT_EQ(model.GetCanvasHeight(), c.height) << c.boundsWidth << " x " << c.boundsHeight;
    }
    // While the bounds follow the figure the request stands.
    AppletModel following;
    following.width = 410;
    following.height = 290;
    // The field is assigned directly here, without SetWorldBounds, so the bounds do not become
    // fixed. If their 10 to 1 proportions were applied, the height would drop from 290 to about
    // 41.
    following.worldBounds = s_region::ConstructFromBounds(0, 0, 10, 1);
    EXPECT_EQ(following.GetCanvasWidth(), 410);
    EXPECT_EQ(following.GetCanvasHeight(), 290);
}

TEST(AppletModelTest, OutputValuesAreScalarsAndVectorComponentsInOrder)
{
    AppletModel model;
    SymScalarList none;
    model.CollectOutputValues(none);
    EXPECT_EQ(none.GetCount(), 0);

    const SymScalar a = AppletVar(u"a", 1), b = AppletVar(u"b", 2), c = AppletVar(u"c", 3), d = AppletVar(u"d", 4);
    model.outputs.Append(new OutputVectorUIElement(SymVector(a, b)));
    model.outputs.Append(new OutputScalarUIElement(c));
    // A drag handle placed among the outputs has to deliver its two components just as the vector
    // output does, in its place in the list.
    model.outputs.Append(new DragHandleInputUIElement(SymVector(d, a), SCReal(3.0), nullptr));
    SymScalarList values;
    model.CollectOutputValues(values);
    std::vector<std::u16string> names;
    for (const SymScalar* v : values)
        names.push_back((*v)->ToJavaText(1));
    // The variable a appears twice, once from the first vector and once from the handle.
    // Collecting keeps repeats; it is the writer's preparation step that drops them.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"a"}));
}

TEST(AppletModelTest, DrawPassesWalkTheDrawingListOnly)
{
    ParabolaAndCircleFigure figure;
    AppletModel& model = *figure.model;
    SCList<AppletGeometryObject> reordered;
    // Only the drawing list is emptied; the figure still has its two objects. The passes then have
    // to write nothing, which shows that they take their objects from this list and from nowhere
    // else.
    model.drawingList.RemoveAll();
    CodeBuffer none;
    model.JavaScriptDraw(none);
    model.LuaDraw(none);
    EXPECT_EQ(none.text, u"");
    // The objects go back in the opposite order, so the text for JGOB1 has to come before that for
    // JGOB0. The order of the list decides the order of drawing, not the numbers in the names.
    model.drawingList.Append(figure.q);
    model.drawingList.Append(figure.p);
    CodeBuffer js, lua;
    model.JavaScriptDraw(js);
    model.LuaDraw(lua);
    EXPECT_LT(js.text.find(u"// Draw JGOB1"), js.text.find(u"// Draw JGOB0"));
    EXPECT_LT(lua.text.find(u"-- Draw JGOB1"), lua.text.find(u"-- Draw JGOB0"));
}

// ---- preparation and declarations ----

TEST(AppletWriterTest, DeclarationLineValueTexts)
{
    struct Case {
        SCReal value;
        const char* text;
    };
    // Values that are not finite numbers are written as "0", while tiny finite ones of either sign
    // become "0.0" with no minus sign. One third shows the precision of 15 digits, and the last
    // case shows that a large value is written without an exponent.
    const Case cases[] = {
        {SCReal::ConstructFromKind(SCReal::Indeterminate), "0"},
        {SCReal::ConstructFromKind(SCReal::PlusInfinity), "0"},
        {SCReal::ConstructFromKind(SCReal::MinusInfinity), "0"},
        {SCReal(1e-13), "0.0"},
        {SCReal(-1e-13), "0.0"},
        {SCReal(2.5), "2.5"},
        {SCReal(1.0 / 3.0), "0.333333333333333"},
        {SCReal(-12345678.25), "-12345678.25"},
    };
    // The texts never follow the interface language's decimal comma.
    CommaDecimalLocale comma;
    for (const Case& c : cases) {
        const SymScalar v = SymScalar::ConstructVariableText(u"v", c.value);
        // The number is the same in all three forms and only the frame around it changes: 2.5
        // gives "var v = 2.5;", "public double v = 2.5;" and "v = 2.5", the Lua line having no
        // semicolon.
        EXPECT_EQ(Utf8(AppletDeclarationLine(v, AppletDeclarationForm::JavaScript)), "var v = " + std::string(c.text) + ";");
        EXPECT_EQ(Utf8(AppletDeclarationLine(v, AppletDeclarationForm::Java)),
                  "public double v = " + std::string(c.text) + ";");
        EXPECT_EQ(Utf8(AppletDeclarationLine(v, AppletDeclarationForm::Lua)), "v = " + std::string(c.text));
    }
}

TEST(AppletWriterTest, PreparationDeclaresInputsOnceAndOutputsLastFirst)
{
    ParabolaAndCircleFigure figure;
    AppletModel& model = *figure.model;
    // With a = 0.7 and t = 0.4 the shared value s is 1.1 and r is 0.16. Those are the numbers
    // expected in the declarations further down.
    const SymScalar shared(new RVIntermediateVariable(u"s", SymAdd(figure.a, figure.t)));
    const SymScalar r(new RVIntermediateVariable(u"r", SymMultiply(figure.t, figure.t)));
    // The slider's own variable shown as an output, then r, then s twice.
    model.outputs.Append(new OutputScalarUIElement(figure.a));
    model.outputs.Append(new OutputScalarUIElement(r));
    model.outputs.Append(new OutputScalarUIElement(shared));
    model.outputs.Append(new OutputScalarUIElement(shared));
    AppletWriter writer(model, u"");
    // The two lists read below are filled by this call, so the test stops here if it fails.
    ASSERT_TRUE(writer.Prepare());
    std::vector<std::string> inputs, computed;
    for (const SymScalar* v : writer.internalInputs)
        inputs.push_back(Utf8((*v)->ToJavaText(1)));
    for (const SymScalar* v : writer.computedValues)
        computed.push_back(Utf8((*v)->ToJavaText(1)));
    // No input element is appended in this test, yet a and t are listed, because the figure's
    // expressions depend on them. Showing a as an output as well does not add it a second time.
    EXPECT_EQ(inputs, (std::vector<std::string>{"a", "t"}));
    // The figure's coordinates come first, then the outputs from last to first. The outputs a, r,
    // s, s are taken as s, s again, r and a; the repeated s is dropped, and a is left out because
    // it is already an input, so s and r remain.
    EXPECT_EQ(computed, (std::vector<std::string>{"JGOB0X", "JGOB0Y", "JGOB1X", "JGOB1Y", "s", "r"}));

    // The program declares a once, with its value, among the inputs, and
    // computes s once.
    const PageTexts page = WritePage(model);
    EXPECT_EQ(Count(page.program, "var a = "), 1u) << page.program;
    EXPECT_NE(page.program.find("// Internal inputs\nvar a = 0.7;\nvar t = 0.4;\n  \n"), std::string::npos);
    // The sum 0.7 + 0.4 and the product 0.4 * 0.4 are not exact in binary floating point. Rounding
    // to 15 digits gives the short texts 1.1 and 0.16.
    EXPECT_NE(page.program.find("var JGOB1Y = 0.717356090899523;\nvar s = 1.1;\nvar r = 0.16;\n  \n"),
              std::string::npos)
        << page.program;
    // The four leading spaces pick out the assignment in the computing code, as opposed to the
    // declaration "var s = ". Two outputs share s, but it may be computed only once.
    EXPECT_EQ(Count(page.program, "    s="), 1u) << page.program;
    const std::string lua = WriteLua(model);
    // The newlines on both sides make this a whole line, so a longer name that ends in a is not
    // counted.
    EXPECT_EQ(Count(lua, "\na = 0.7\n"), 1u) << lua;
}

// ---- the HTML page ----

TEST(JavaScriptWriterTest, EmptyModelPageAndProgram)
{
    AppletModel model;
    model.width = 400;
    model.height = 300;
    const PageTexts page = WritePage(model);
    ExpectMatchesGolden("empty_page_head.txt", page.head);
    ExpectMatchesGolden("empty_page_program.txt", page.program);
    ExpectMatchesGolden("empty_page_tail.txt", page.tail);
    // Without handles the array is still opened and closed, so the script stays valid and code
    // that reads the list finds an empty one.
    EXPECT_NE(page.program.find("\nvar dragHandlesList = new Array(\n);\n"), std::string::npos);
    // The opening brace stands on its own line after the function's name and so belongs to the
    // returned body. "{\n" therefore means that the function is there and has no statements.
    EXPECT_EQ(Between(page.program, "function updateInputs()", "}"), "{\n");
    EXPECT_EQ(Between(page.program, "function updateOutputs()", "}"), "{\n");
    EXPECT_NE(page.tail.find("\n<table>\n</table><br/>\n"), std::string::npos);
}

TEST(JavaScriptWriterTest, FixedBoundsColourAndCanvas)
{
    ParabolaAndCircleFigure figure;
    AppletModel& model = *figure.model;
    // Each component is expected as two lower-case hexadecimal digits with a leading zero where
    // needed: 0, 128 and 255 become 00, 80 and ff.
    model.backgroundRed = 0;
    model.backgroundGreen = 128;
    model.backgroundBlue = 255;
    model.SetWorldBounds(s_region::ConstructFromBounds(-1.5, -2, 3.25, 0.5));
    model.SetScreenBounds(s_region::ConstructFromBounds(0, 0, 399, 299));
    const PageTexts page = WritePage(model, false, false);
    // The bounds are passed on as two opposite corners, first the smallest x with the largest y,
    // then the largest x with the smallest y. From (-1.5, -2) to (3.25, 0.5) this gives (-1.5,
    // 0.5) and (3.25, -2), each with six decimals.
    EXPECT_EQ(Between(page.program, "function setMinBounds(wrld)", "}"),
              "{\nwrld.extend(-1.500000, 0.500000);\nwrld.extend(3.250000, -2.000000);\n");
    EXPECT_NE(page.program.find("var FIXED_ASPECT_RATIO = 0.0;\nvar FIXED_BOUNDS = 1;\n"
                                "var BACKGROUND_COLOR = \"#0080ff\";\n"),
              std::string::npos);
    // The canvas is as wide in the style block as in the canvas element.
    const std::string width = std::to_string(model.GetCanvasWidth());
    const std::string height = std::to_string(model.GetCanvasHeight());
    EXPECT_NE(page.head.find("#qvInputOutput { width:" + width + "px; }"), std::string::npos) << page.head;
    EXPECT_NE(page.tail.find("<canvas id=\"display\" width=\"" + width + "\" height=\"" + height + "\""),
              std::string::npos);
    // Without the credit the footer holds only the footer text.
    EXPECT_NE(page.tail.find("<div id=\"qvFooter\">\n<div></div>\n</div>\n</div>\n</body>"), std::string::npos)
        << page.tail;
    EXPECT_EQ(page.tail.find("qvCredit"), std::string::npos);
}

TEST(JavaScriptWriterTest, StyleSheetReferenceAndPageTexts)
{
    // This is the end of the page's own style block. The user's styles have to follow it directly,
    // because in CSS the later of two equally specific rules wins, and a style sheet placed before
    // the block could not override it.
    const std::string styleEnd =
        ".qvInputButton { text-align: center; width: 4em; }\n</style>\n";
    struct Case {
        std::u16string style;
        bool inlineStyle;
        std::string reference;
    };
    // An empty style gives a commented-out link even when inlineStyle is set, so the emptiness is
    // decided first. Otherwise the flag chooses between taking the text as the rules themselves
    // and taking it as the address of a style sheet.
    const Case cases[] = {
        {u"", true, "<!--link href=\"your_style_sheet.css\" rel=\"stylesheet\" type=\"text/css\"-->\n"},
        {u"body { color: red; }\n", true, "<style type=\"text/css\">\nbody { color: red; }\n</style>\n"},
        {u"site.css", false, "<link href=\"site.css\" rel=\"stylesheet\" type=\"text/css\">\n"},
    };
    for (const Case& c : cases) {
        AppletModel model;
        // The title is plain text; header and footer are the user's markup.
        model.title = u"a<b & \"c\" </title>";
        model.headerText = u"<b>bold</b> & more";
        model.footerText = u"<i>foot</i>";
        const PageTexts page = WritePage(model, true, true, c.style, c.inlineStyle);
        EXPECT_NE(page.head.find(styleEnd + c.reference + "\n<script type=\"text/javascript\">\n"), std::string::npos)
            << page.head;
        EXPECT_NE(page.head.find("<title>a&lt;b &amp; &quot;c&quot; &lt;/title&gt;</title>\n"), std::string::npos);
        // The same title is used in two places and has to be escaped in both. Unescaped, the
        // "</title>" inside it would end the title element early.
        EXPECT_NE(page.tail.find("<h1>a&lt;b &amp; &quot;c&quot; &lt;/title&gt;</h1>\n<p><b>bold</b> & more</p>\n"),
                  std::string::npos);
        EXPECT_NE(page.tail.find("<div><i>foot</i></div>\n<p class=\"qvCredit\">App generated by Pentaline</p>\n"),
                  std::string::npos);
        // No script comes from elsewhere.
        EXPECT_EQ(page.head.find("src="), std::string::npos);
    }
}

TEST(JavaScriptWriterTest, FigurePageGolden)
{
    ParabolaAndCircleFigure figure;
    figure.model->inputs.Append(Slider(figure.a));
    const PageTexts page = WritePage(*figure.model);
    ExpectMatchesGolden("figure_page_program.txt", page.program);
    EXPECT_NE(page.tail.find("<table>\n<tr>\n <td >a</td>\n"), std::string::npos);
    EXPECT_NE(page.tail.find(" <span id=\"UIINUIa\">0</span> </td>\n <td class=\"qvInputUpperLimit\">1</td>\n"
                             "</tr>\n</table><br/>\n"),
              std::string::npos);
}

// ---- Lua ----

TEST(LuaWriterTest, EmptyModelLevelsAndSemicolons)
{
    AppletModel model;
    const std::string lua = WriteLua(model);
    ExpectMatchesGolden("empty_program.lua", lua);
    // The table is closed even when it has no entries, and the guarded blocks in the two update
    // functions keep their end, so the empty program remains well-formed Lua.
    EXPECT_NE(lua.find("\nfunction addControls()\n    controlArray = {\n    }\nend\n"), std::string::npos);
    EXPECT_NE(lua.find("function updateInputs()\n    if controlArray ~= nil then\n    end\nend\n"), std::string::npos);
    EXPECT_NE(lua.find("function updateOutputs()\n    if controlArray ~= nil then\n    end\nend\n"),
              std::string::npos);
    EXPECT_NE(lua.find("function computeGeometry( )\n    recalcGeometry();\nend\n"), std::string::npos);
}

TEST(LuaWriterTest, FigureEntriesIndentAndFixedBounds)
{
    ParabolaAndCircleFigure figure;
    AppletModel& model = *figure.model;
    model.inputs.Append(Slider(figure.a));
    model.inputs.Append(new TextInputScalarUIElement(figure.t, figure.t.GetValue(), 5));
    model.SetWorldBounds(s_region::ConstructFromBounds(-1, -2, 3, 4));
    const std::string lua = WriteLua(model, false);
    ExpectMatchesGolden("figure_program.lua", lua);
    EXPECT_NE(lua.find("    controlArray = {\n        {label = \"a\", value = 0.7, min = 0, max = 1, type = \"slider\""),
              std::string::npos);
    // The comma between two entries starts the line of the second one, in front of its
    // indentation. The first entry therefore ends without a comma, and the last one leaves none
    // before the closing brace.
    EXPECT_NE(lua.find("\n            onAnimate()\n        end\n        }\n"
                       ",        {label = \"t\", value = 0.4, type = \"textInput\"}\n    }\nend\n"),
              std::string::npos)
        << lua;
    // The index is the position in the model's input list counted from 1, as Lua arrays are, so it
    // has to keep step with the order of the entries in controlArray. The slider is read as a
    // value, while the text box delivers text that needs tonumber.
    EXPECT_NE(lua.find("        a = controlArray[1].objValue:getValue()\n"
                       "        t = tonumber(controlArray[2].objValue:getText())\n"),
              std::string::npos);
    EXPECT_EQ(Between(lua, "function setMinBounds(wrld)", "end"),
              "    wrld:extend(-1.000000, 4.000000)\n    wrld:extend(3.000000, -2.000000)\n");
    EXPECT_NE(lua.find("FIXED_ASPECT_RATIO = 0.0\nFIXED_BOUNDS = 1\nBACKGROUND_COLOR = {255, 255, 255}\n"),
              std::string::npos);
    // Every body line of drawShapes stands at one level.
    EXPECT_EQ(Between(lua, "function drawShapes(TranMat, InvTranMat, wrld, ctx)", "end").substr(0, 18),
              "    -- Draw JGOB0\n");
}

// ---- Java ----

// An input that takes no row of the Java panel, as a drag handle.
class RowlessInput : public InputVectorUIElement {
public:
    using InputVectorUIElement::InputVectorUIElement;
    // The row count of the panel's grid is summed from the elements, so returning 0 lets this
    // input be part of the model without reserving an empty row.
    int GetPanelRowCount() const override { return 0; }
};

TEST(JavaWriterTest, EmptyModelApplet)
{
    AppletModel model;
    model.width = 123;
    model.height = 77;
    const std::string java = WriteJava(model);
    ExpectMatchesGolden("empty_applet.java", java);
    // Zero rows are acceptable to Java's GridLayout as long as the column count is not zero; it
    // then makes as many rows as are needed.
    EXPECT_NE(java.find("\nUIPanel.setLayout(new GridLayout( 0 , 2));\n"), std::string::npos);
    EXPECT_EQ(Between(java, "public void UpdateInputs()", "}"), "{\n");
    EXPECT_EQ(Between(java, "public void UpdateOutputs()", "}"), "{\n");
    // The end marker is a line holding a single space, which follows the method, so the closing
    // brace is part of the returned text here. With no animated input only the recomputing and the
    // repainting remain.
    EXPECT_EQ(Between(java, "void DoIncrement()", " "), "{\nUICanvas.ComputeGeometry();\nUICanvas.repaint();\n}\n");
    // Whatever the model's size, the applet asks for 400 by 400 pixels.
    EXPECT_NE(java.find("\nresize( 400 , 400 );\n"), std::string::npos);
}

TEST(JavaWriterTest, NamesFollowTheAppletAndRowsTheElements)
{
    ControlsFigure figure(5, 1, u"x^3/10", false);
    AppletModel& model = *figure.model;
    model.inputs.Append(new RowlessInput(SymVector(AppletVar(u"h", 1), AppletVar(u"k", 2))));
    model.width = 900;
    model.height = 50;
    struct Case {
        std::u16string name;
        std::string canvas, graphics, box;
    };
    // Two names are tried on the same model, so a class or variable name that is fixed instead of
    // being built from the applet's name fails for "Other". The second pass also shows that
    // writing leaves the model fit to be written again.
    for (const Case& c : {Case{u"Demo", "DemoCanvas", "DemoGraphics", "DemoBB"},
                          Case{u"Other", "OtherCanvas", "OtherGraphics", "OtherBB"}}) {
        const std::string java = WriteJava(model, c.name);
        EXPECT_NE(java.find("public class " + Utf8(c.name) + " extends Applet implements Runnable\n{\n"),
                  std::string::npos);
        // The type follows the applet's name, but the fields UICanvas and UIPanel are called the
        // same in each applet, so the generated statements can refer to them without knowing the
        // name.
        EXPECT_NE(java.find("\n" + c.canvas + "  UICanvas;\nPanel UIPanel;\n"), std::string::npos);
        EXPECT_NE(java.find("\nUICanvas = new " + c.canvas + "();\n"), std::string::npos);
        EXPECT_NE(java.find("\nclass " + c.canvas + " extends RealCanvas\n{\n"), std::string::npos);
        EXPECT_NE(java.find("public void paint(Graphics " + c.graphics + ")"), std::string::npos);
        EXPECT_NE(java.find("\nhandles.Draw(" + c.graphics + ");\n"), std::string::npos);
        EXPECT_NE(java.find("DoubleBoundingBox " + c.box + " = new DoubleBoundingBox ();\n"), std::string::npos);
        EXPECT_NE(java.find("SetSlackBounds(" + c.box + ".xmin , " + c.box + ".ymin , " + c.box + ".xmax , " + c.box +
                            ".ymax , 0.075);"),
                  std::string::npos);
        // Slider, text box, scalar output and vector output: a row each; the
        // handle none.
        EXPECT_NE(java.find("UIPanel.setLayout(new GridLayout( 4 , 2));"), std::string::npos);
        EXPECT_NE(java.find("\nresize( 400 , 400 );\n"), std::string::npos);
    }
}

TEST(JavaWriterTest, ControlsFigureGolden)
{
    ControlsFigure figure(5, 1, u"x^3/10", false);
    const std::string java = WriteJava(*figure.model);
    ExpectMatchesGolden("controls_applet.java", java);
    EXPECT_EQ(Between(java, "public void UpdateInputs()", "}"),
              "{\nUICanvas.a = UIa.GetValue();\nUICanvas.b = UIb.GetValue();\n");
    // Only the scalar output d is refreshed here. The vector output takes a row of the panel but
    // adds no statement to this method.
    EXPECT_EQ(Between(java, "public void UpdateOutputs()", "}"), "{\nUIOUTd.SetValue(UICanvas.d);\n");
    // The range 0 to 10 is passed in steps of 0.25, and the limit is one step below the top: 10 -
    // 0.25 = 9.75. Counting up, 9.5 goes to 9.75, which is not above the limit and stays; the next
    // step gives 10, which is, and a starts again at 0.
    EXPECT_EQ(Between(java, "void DoIncrement()", " "),
              "{\nUICanvas.a += direction *0.25;\nif (UICanvas.a > 9.75 ) UICanvas.a = 0.0;\n"
              "UICanvas.ComputeGeometry();\nUICanvas.repaint();\n}\n");
}

// ---- Mathematica ----

TEST(MathematicaWriterTest, ModuleShapeAndNesting)
{
    AppletModel empty;
    const std::string none = WriteMathematica(empty);
    EXPECT_NE(none.find("Column@{\nDynamic@Show[Graphics[{\n"), std::string::npos) << none;
    EXPECT_EQ(MathematicaNestingFault(none), "") << none;
    // The subtraction below is unsigned. For a text shorter than 6 characters it would wrap round
    // and substr would throw, so the test has to stop here first.
    ASSERT_GE(none.size(), 6u);
    // The closing signs undo the nesting from the inside out: the list of graphics, Graphics,
    // Show, the column's list and the outermost bracket.
    EXPECT_EQ(none.substr(none.size() - 6), "\n}]]}]");

    ParabolaAndCircleFigure figure;
    // An input whose declaration writes nothing leaves no comma behind.
    figure.model->inputs.Append(Slider(figure.a));
    const std::string text = WriteMathematica(*figure.model);
    EXPECT_NE(text.find("Panel@DynamicModule[ {\na=0.7, t=0.4, w, "), std::string::npos) << text;
    EXPECT_EQ(MathematicaNestingFault(text), "") << text;
    ExpectMatchesGolden("figure_module.m", text);

    ParabolaAndCircleFigure declared;
    declared.model->inputs.Append(new DeclaringInput(declared.a));
    const std::string withEntry = WriteMathematica(*declared.model);
    // The entry written by the input comes first, and the comma that separates it from the
    // variables starts the next line. It is there only because MathematicaDeclare returned true.
    EXPECT_NE(withEntry.find("Panel@DynamicModule[ {\nslidera\n,a=0.7"), std::string::npos) << withEntry;
    EXPECT_EQ(MathematicaNestingFault(withEntry), "") << withEntry;

    // Nothing to compute: the module's list is closed all the same.
    AppletModel onlyInput;
    onlyInput.inputs.Append(new DeclaringInput(AppletVar(u"k", 1)));
    const std::string closed = WriteMathematica(onlyInput);
    EXPECT_EQ(MathematicaNestingFault(closed), "") << closed;
    EXPECT_NE(closed.find("sliderk\n},Column@{"), std::string::npos) << closed;
}

TEST(MathematicaWriterTest, ControlsFigureModule)
{
    // The vector output, last of the outputs, writes no row: the column
    // holds the three rows and the graphic, one comma after each row.
    ControlsFigure figure(5, 1, u"x^3/10", false);
    const std::string text = WriteMathematica(*figure.model);
    ExpectMatchesGolden("controls_module.m", text);
    EXPECT_EQ(MathematicaNestingFault(text), "") << text;
    // Between the two input rows the comma ends the line, while before the output row and before
    // the graphic it starts the line. Both places have to be kept in mind when rows are added,
    // since a second comma would make an empty entry in the column.
    EXPECT_NE(text.find("\nColumn@{\nRow[{Text[\"a \"],Slider[Dynamic[a],{0.0,10}]}],\n"
                        "Row[{Text[\"b \"],InputField[Dynamic[b]]}]\n,Row[{Text[\"a + b \"],Dynamic[d]}]\n,"
                        "Dynamic@Show[Graphics[{\n"),
              std::string::npos)
        << text;
}

TEST(MathematicaWriterTest, InputsAndOutputsWithoutRowsLeaveNoEmptyEntry)
{
    // A drag handle (a locator in the graphic) and a vector output are the
    // only controls: the column holds the graphic alone.
    ControlsFigure figure(5, 1, u"x^3/10", false);
    // This model is separate from the figure's own and borrows only the variables a and b, so none
    // of the figure's controls can add a row.
    AppletModel model;
    model.AddDragHandleInput(SymVector(figure.a, figure.b), SCReal(3.0), nullptr);
    model.AddVectorOutput(SymVector(figure.a, figure.b), u"P", 5);
    const std::string text = WriteMathematica(model);
    EXPECT_EQ(MathematicaNestingFault(text), "") << text;
    EXPECT_NE(text.find("Column@{\nDynamic@Show[Graphics[{"), std::string::npos) << text;
    ExpectMatchesGolden("no_rows_module.m", text);
    // A row before a handle written last gets no comma of its own.
    AppletModel sliderFirst;
    sliderFirst.AddSliderInput(figure.a, SCReal(0.0), SCReal(10.0), SCReal(5.0), u"a", 1, 4, 5);
    sliderFirst.AddDragHandleInput(SymVector(figure.a, figure.b), SCReal(3.0), nullptr);
    const std::string handleLast = WriteMathematica(sliderFirst);
    EXPECT_EQ(MathematicaNestingFault(handleLast), "") << handleLast;
    // The handle is the last input but has no row, so the slider's row must not be followed by the
    // comma that separates inputs. The one comma expected is that in front of the graphic.
    EXPECT_NE(handleLast.find("Slider[Dynamic[a],{0.0,10}]}]\n,Dynamic@Show[Graphics[{"), std::string::npos)
        << handleLast;
}

TEST(MathematicaWriterTest, CheckerFindsFaults)
{
    // The other tests rely on this checker, so it is tried on known texts: an empty result means
    // no fault. Brackets inside a string do not count, while crossed brackets, an unclosed bracket
    // and an unclosed string are reported.
    EXPECT_EQ(MathematicaNestingFault("f[{1, \"]\"}]"), "");
    EXPECT_NE(MathematicaNestingFault("f[{1, 2]}"), "");
    EXPECT_NE(MathematicaNestingFault("f[{1, 2}"), "");
    EXPECT_NE(MathematicaNestingFault("\"open"), "");
    EXPECT_EQ(MathematicaNestingFault("Column@{a,\n\"x,,\"(* ,, *),b}"), "");
    // Mathematica accepts an empty place between commas and reads it as Null, so such a text would
    // still evaluate but show a stray entry. The cases cover a comma after an opening sign, before
    // a closing one and next to another comma across a line break.
    for (const char* empty : {"Column@{\n,x}", "{a,\n,b}", "{a,}", "f[,a]", "f[a, ]"})
        EXPECT_NE(MathematicaNestingFault(empty), "") << empty;
}

// ---- the facade ----

TEST(AppletFacadeTest, EntryPointsGiveTheWritersTexts)
{
    FigureEngine engine;
    std::unique_ptr<AppletModel> made(engine.CreateAppletModel());
    ASSERT_NE(made, nullptr);
    auto* geometry = dynamic_cast<GeometryAppletModel*>(made.get());
    ASSERT_NE(geometry, nullptr);
    // Comparing addresses shows that the model refers to this very engine and not to a copy. The
    // engine is declared before the models, so it is destroyed after them.
    EXPECT_EQ(&geometry->engine, &engine);
    EXPECT_TRUE(made->boundsFollowFigure);
    // With components of at most 255 each, the sum 765 is reached only when all three are 255,
    // that is, by white.
    EXPECT_EQ(made->backgroundRed + made->backgroundGreen + made->backgroundBlue, 3 * 255);

    // Ownership passes to the figure, so `made` is null from here on. The second figure is built
    // in the same way on its own model, and equal texts then mean that the facade adds nothing of
    // its own.
    ParabolaAndCircleFigure viaFacade(std::move(made));
    viaFacade.model->title = u"Facade";
    ParabolaAndCircleFigure direct;
    direct.model->title = u"Facade";
    // The two flags are given opposite values in both rounds, so a facade that exchanged the
    // aspect and credit arguments would be noticed. With equal values the exchange would not show.
    for (const bool flags : {false, true}) {
        std::u16string head, tail;
        const std::u16string program = engine.WriteJavaScriptApplet(viaFacade.model.get(), 1, head, tail, u"x.css",
                                                                     false, u"Demo", nullptr, flags, !flags);
        const PageTexts expected = WritePage(*direct.model, flags, !flags, u"x.css", false);
        EXPECT_EQ(Utf8(program), expected.program);
        EXPECT_EQ(Utf8(head), expected.head);
        EXPECT_EQ(Utf8(tail), expected.tail);
        EXPECT_EQ(Utf8(engine.WriteLuaApplet(viaFacade.model.get(), 0, u"Demo", flags)), WriteLua(*direct.model, flags));
    }
    EXPECT_EQ(Utf8(engine.WriteMathematicaApplet(viaFacade.model.get())), WriteMathematica(*direct.model));
    EXPECT_EQ(Utf8(engine.WriteJavaApplet(viaFacade.model.get(), u"Demo")), WriteJava(*direct.model));
}

// ---- the runtime support code ----

// A reader over a table of resource texts, for the scope's lifetime.
class ResourceTable {
public:
    explicit ResourceTable(std::vector<std::pair<std::u16string, std::string>> files) : files_(std::move(files))
    {
        // The reader captures this object's address, so the table has to stay where it is while
        // the reader is registered. An unknown name returns false and leaves `bytes` untouched.
        SetAppletResourceReader([this](const std::u16string& name, std::string& bytes) {
            for (const auto& [file, text] : files_)
                if (file == name) {
                    bytes = text;
                    return true;
                }
            return false;
        });
    }
    // The reader is removed before files_ is destroyed, so no later call can reach a table that is
    // gone. It also returns the following tests to the state without a reader.
    ~ResourceTable() { SetAppletResourceReader(nullptr); }

private:
    std::vector<std::pair<std::u16string, std::string>> files_;
};

TEST(AppletSupportCodeTest, LinesAreCopiedInTheirEncoding)
{
    // The explicit length is needed because the text holds zero bytes, at which a plain C string
    // would end: 2 bytes of byte order mark and 9 UTF-16 units make 20. The line ends are mixed on
    // purpose, one CR LF and one bare LF.
    const std::string utf16le("\xFF\xFEv\0a\0r\0 \0\xB1\x03\r\0\n\0\n\0x\0", 20);
    const std::string utf16be("\xFE\xFF\0y\0\n", 6);
    const ResourceTable table({{u"common.js", "var a;\n\nvar b; // \xCE\xB1\r\nlast"},
                               {u"common.lua", "\xEF\xBB\xBFlocal x\n\n"},
                               {u"Utility.j", utf16le},
                               {u"RealCanv.j", utf16be}});
    std::u16string page = u"program\n";
    EXPECT_TRUE(AppendJavaScriptSupportCode(page));
    // The Greek letter is kept, CR LF becomes a single newline, the empty line stays, and the last
    // line gets the newline it did not have. Text appended afterwards therefore starts on a line
    // of its own.
    EXPECT_EQ(Utf8(page), "program\nvar a;\n\nvar b; // \xCE\xB1\nlast\n");
    std::u16string stream = u"p\n", text = u"p\n";
    EXPECT_TRUE(AppendLuaSupportCode(stream, text));
    EXPECT_EQ(Utf8(stream), "p\nlocal x\n\n");
    // One call appends to two texts, and both receive the same lines. The byte order mark is not
    // copied, as it would otherwise stand in the middle of the program.
    EXPECT_EQ(text, stream);
    std::u16string java;
    EXPECT_TRUE(AppendJavaSupportCode(java));
    // The Java code comes from two resources in a fixed order, Utility.j and then RealCanv.j. The
    // x that ends the first has no newline in the resource, and without the added one it would run
    // into y.
    EXPECT_EQ(Utf8(java), "var \xCE\xB1\n\nx\ny\n");
}

TEST(AppletSupportCodeTest, MissingResourceLeavesTheProgramAlone)
{
    {
        const ResourceTable table({{u"Utility.j", "class U {}\n"}});
        std::u16string page = u"program\n";
        EXPECT_FALSE(AppendJavaScriptSupportCode(page));
        EXPECT_EQ(page, u"program\n");
        std::u16string java = u"J\n";
        EXPECT_FALSE(AppendJavaSupportCode(java));
        // Utility.j is found and appended before the second resource turns out to be missing.
        // After a false result the Java text may thus already have grown, and a caller has to go
        // by the return value and not by the text.
        EXPECT_EQ(java, u"J\nclass U {}\n");
    }
    // No reader registered at all.
    std::u16string stream = u"x", text = u"x";
    // The table went out of scope at the end of the block and took its reader with it. The call
    // has to report failure without a reader and leave both texts as they were.
    EXPECT_FALSE(AppendLuaSupportCode(stream, text));
    EXPECT_EQ(stream + text, u"xx");
}

}  // namespace
