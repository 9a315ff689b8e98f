// The input controls and output labels, target by target: text and
// function boxes, sliders with their four animation styles, scalar and
// vector outputs. Expected texts are the controls' lines as the user's
// programs must hold them, byte for byte; texts from the figure (labels,
// a function's starting text) are escaped for what they land in.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "AppletTestSupport.h"
#include "applets/SliderInputScalarUIElement.h"
#include "applets/TextInputUIElements.h"
#include "applets/TextOutputUIElements.h"
#include "applets/UIElementList.h"
#include "codegen/ProgramCodeGenerators.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymFunction.h"

namespace {

// Builds a variable whose text is its name. The value matters where a control writes it out, as c
// does inside a function's starting text; elsewhere the default of zero will do.
SymScalar Var(const char16_t* name, double value = 0.0) { return SymScalar::ConstructVariableText(name, SCReal(value)); }

// The call an onchange handler must hold when JavaScriptWireEvents is given true; with false the
// handler holds kMove instead. Both are kept whole here because the tests compare complete texts,
// so a change to the argument list in the generator has to be repeated in these two strings.
const std::string kFull = "doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, "
                          "commonGlobal.context, commonGlobal.world2Screen, commonGlobal.screen2World);";
// Besides the handlers, this is also the call a slider's step function makes when a single run
// ends, which is why the step function test builds its stop text from it.
const std::string kMove = "doMoveUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, "
                          "commonGlobal.context, commonGlobal.world2Screen, commonGlobal.screen2World);";

// Each operation's text, written on a fresh buffer at the given level.
template <typename Write>
std::string Text(Write write, int level = 0)
{
    // A new buffer for each call keeps one operation's text from running into the next. The level
    // is set before the write, because the operations read it while they indent: one level is four
    // spaces in the Lua entries below.
    CodeBuffer b;
    b.level = level;
    write(b);
    return Utf8(b.text);
}

// ---- text boxes ----

TEST(TextInputUIElementText, EveryTargetOfATextBox)
{
    // The starting value 2.5 is an argument of its own and not the value of the variable, which
    // stays at Var's zero.
    TextInputScalarUIElement box(Var(u"b"), SCReal(2.5), 5);
    EXPECT_EQ(Utf8(box.identifier), "UIb");
    EXPECT_EQ(Text([&](CodeBuffer& b) { box.JavaDeclare(b); }), "RealTextField UIb;\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { box.JavaCreate(u"UICanvas", u"UIPanel", b); }),
              "UIb = new RealTextField( UICanvas.b );\nUIPanel.add(new Label( \"b\"));\nUIPanel.add(UIb);\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { box.JavaReadInput(u"UICanvas", b); }), "UICanvas.b = UIb.GetValue();\n");
    // The flag marks the last row. Rows before it end in a comma; the last one must not, since
    // Mathematica reads a trailing comma as one more, empty element.
    EXPECT_EQ(Text([&](CodeBuffer& b) { box.MathematicaControl(b, false); }),
              "Row[{Text[\"b \"],InputField[Dynamic[b]]}],\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { box.MathematicaControl(b, true); }),
              "Row[{Text[\"b \"],InputField[Dynamic[b]]}]\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { box.JavaScriptDeclare(b); }), "var textUIb;\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { box.JavaScriptReadInput(b); }), "b = eval(textUIb.value);\n");
    // The line holding a single space is part of the expected text. These space-only lines recur
    // through the JavaScript texts and are compared like any other character.
    EXPECT_EQ(Text([&](CodeBuffer& b) { box.JavaScriptInit(b); }),
              "textUIb = document.getElementById(\"UIb\");\n \n");
    // Two blank lines between "};" and the first call of the handler.
    for (const bool follow : {true, false})
        EXPECT_EQ(Text([&](CodeBuffer& b) { box.JavaScriptWireEvents(b, follow); }),
                  "textUIb.onchange = function() {\n" + (follow ? kFull : kMove) +
                      "\n};\n \n \ntextUIb.onchange();\n \n");
    // The index counts the controls already passed. A control raises it first and then uses it,
    // because Lua arrays start at one: 2 on entry becomes 3, so controlArray[3] is read and 3 is
    // left for the next control.
    int index = 2;
    EXPECT_EQ(Text([&](CodeBuffer& b) { box.LuaReadInput(b, index); }),
              "b = tonumber(controlArray[3].objValue:getText())\n");
    EXPECT_EQ(index, 3);
    // Nothing for the animation step, the graphics or the Lua outputs but the index.
    EXPECT_EQ(Text([&](CodeBuffer& b) {
                  // Three operations share one buffer, so a single empty result covers them.
                  // LuaWriteOutput still moves the index from 3 to 4; if it did not, every output
                  // after a text box would address the wrong entry of controlArray.
                  box.JavaAnimate(u"UICanvas", b);
                  box.MathematicaGraphics(b);
                  box.LuaWriteOutput(b, index);
              }),
              "");
    EXPECT_EQ(index, 4);
}

TEST(TextInputUIElementText, InitialValueFollowsTheFormat)
{
    // Each row gives a format, a value and the number text that both the page and the Lua entry
    // must show, so the two targets cannot drift apart.
    struct Case {
        std::int32_t format;
        double value;
        const char* text;
    };
    const Case cases[] = {{5, 2.5, "2.5"}, {34, 2.5, "2.50"}, {37, 1.0 / 3.0, "0.33333"}, {3, 12345.0, "1.23e+04"}};
    // Lives until the end of the test, so each text in the loop is written while it is in force.
    // The expected numbers keep their decimal point, as HTML number fields and Lua source require.
    CommaDecimalLocale comma;
    for (const Case& c : cases) {
        TextInputScalarUIElement box(Var(u"b"), SCReal(c.value), c.format);
        EXPECT_EQ(Text([&](CodeBuffer& b) { box.HtmlTableRow(b); }),
                  std::string("<tr>\n <td>b</td>\n <td> <input id=\"UIb\" type = \"number\" style=\"width:99%\" value=\"") +
                      c.text + "\" /> </td>\n</tr>\n")
            << c.format;
        // The comma flag is false, so the entry starts with its brace. The format is streamed
        // after each check because the loop would otherwise not tell which row failed.
        EXPECT_EQ(Text([&](CodeBuffer& b) { box.LuaControlEntry(b, false); }),
                  std::string("{label = \"b\", value = ") + c.text + ", type = \"textInput\"}\n")
            << c.format;
    }
}

TEST(TextInputUIElementText, LuaEntriesAfterTheFirstStartWithAComma)
{
    UIElementList inputs;
    // The controls are made with new and not deleted by the test, so freeing them is left to the
    // list.
    inputs.Append(new TextInputScalarUIElement(Var(u"b"), SCReal(1.0), 5));
    inputs.Append(new TextInputScalarUIElement(Var(u"c"), SCReal(2.0), 5));
    // Passed by reference and changed by the list: false means nothing has been written yet. The
    // first entry turns it true, and the second therefore starts with a comma. That comma comes
    // before the indentation, which at level 2 gives ",", eight spaces and then the brace.
    bool commaFirst = false;
    EXPECT_EQ(Text([&](CodeBuffer& b) { inputs.LuaControlEntry(b, commaFirst); }, 2),
              "        {label = \"b\", value = 1, type = \"textInput\"}\n"
              ",        {label = \"c\", value = 2, type = \"textInput\"}\n");
    // The flag stays true after the call, so whatever is written next into the same Lua table
    // knows that it needs a comma.
    EXPECT_TRUE(commaFirst);
}

// ---- function boxes ----

// f(x) = x^2 + c x with c = 0.123456 at the time of writing.
SymScalar DefinedFunctionOfX(const SymScalar& c)
{
    // The same x serves as the parameter of the definition and as the argument of the call
    // returned below, so the control sees f(x) and can show the definition in x unchanged.
    const SymScalar x = Var(u"x");
    const SymScalar body = SymAdd(SymPower(x, SymScalar::ConstructInt(2)), SymMultiply(c, x));
    const SymFunction f = SymGenericFunction::ConstructNamed(SCName::ConstructText(u"f"),
                                                             SymFunctionBody::ConstructParts(body, x), true);
    // The result is the application f(x), not the function f. The control takes its label f(x)
    // from the whole and its variable name f from the function.
    return FunctionApplication::Construct(f, x);
}

TEST(FunctionTextInputUIElementText, FunctionOfAPlainVariableKeepsTheDefaults)
{
    // A plain variable has no definition to start from. Lua then gets x^3/10, the one-line box
    // stays empty and the block holds just the word return, whichever kind of box is made.
    for (const bool multiline : {false, true}) {
        FunctionTextInputScalarUIElement box(Var(u"k"), multiline, 5);
        EXPECT_EQ(Utf8(box.GetVariableName()), "k");
        EXPECT_EQ(Utf8(box.identifier), "UIFk");
        EXPECT_EQ(Utf8(box.GetJavaClassName()), "FunctionTextField");
        // The flag is true here, so the entry opens with a comma even though nothing stands before
        // it in the buffer. The control relies on the caller's flag and does not look at the
        // buffer.
        EXPECT_EQ(Text([&](CodeBuffer& b) { box.LuaControlEntry(b, true); }),
                  ",{label = \"k\", value = \"x^3/10\", type = \"functionTextInput\"}\n");
        EXPECT_EQ(Text([&](CodeBuffer& b) { box.HtmlTableRow(b); }),
                  multiline ? "<tr>\n <td>k</td>\n <td colspan=\"4\"> <textarea id=\"UIFk\" style=\"width:99%\" rows=\"8\" "
                              "wrap=\"off\"> return </textarea></td>\n</tr>\n"
                            : "<tr>\n <td>k</td>\n <td colspan=\"4\"> <input id=\"UIFk\" style=\"width:99%\" value=\"\" /> "
                              "</td>\n</tr>\n");
        // Preparing the generator must leave its function table empty, because k is not a function
        // application and there is no document function to mark as defined.
        LuaAppletCodeGenerator generator;
        box.PrepareCodeGenerator(generator);
        EXPECT_EQ(generator.functions.GetCount(), 0);
    }
}

TEST(FunctionTextInputUIElementText, FunctionOfADocumentFunction)
{
    // Six digits are needed to tell the targets apart: JavaScript must show 0.123456, while Lua
    // must stop at 0.12. A value such as 0.12 would pass either way.
    const SymScalar c = Var(u"c", 0.123456);
    FunctionTextInputScalarUIElement line(DefinedFunctionOfX(c), false, 5);
    FunctionTextInputScalarUIElement block(DefinedFunctionOfX(c), true, 5);
    EXPECT_EQ(Utf8(line.GetVariableName()), "f");
    EXPECT_EQ(Utf8(line.identifier), "UIFf");
    // The starting text: the definition in x, c at its value (Lua with two
    // digits), JavaScript without "Math." on one line and with it in a block.
    const std::string lua = Utf8(line.GetLuaBody());
    const std::string plain = Utf8(line.GetJavaScriptBody());
    const std::string math = Utf8(block.GetJavaScriptBody());
    EXPECT_NE(lua.find("0.12"), std::string::npos) << lua;
    // Together with the check before it this fixes the number of digits: 0.12 has to be there, and
    // 0.123 must not be.
    EXPECT_EQ(lua.find("0.123"), std::string::npos) << lua;
    EXPECT_NE(plain.find("0.123456"), std::string::npos) << plain;
    // Searches for the bare letter c, which would mean that the parameter was written by name
    // instead of by value. This works because no other part of these texts has a c in it; a
    // definition using cos, for example, would break the check.
    for (const std::string& body : {lua, plain, math})
        EXPECT_EQ(body.find('c'), std::string::npos) << body;
    EXPECT_EQ(plain.find("Math."), std::string::npos) << plain;
    EXPECT_NE(math.find("Math."), std::string::npos) << math;

    // f starts out as Math.sin so that it can be called before the box has been read for the first
    // time.
    EXPECT_EQ(Text([&](CodeBuffer& b) { line.JavaScriptDeclare(b); }), "var textUIFf;\nvar f=Math.sin;\n");
    // The typed text is compiled inside with(Math), so names such as sin work without a prefix. In
    // JavaScript ^ is a bitwise operator, hence the change to **. If the text does not parse, new
    // Function throws before the assignment, and f keeps its last working version while the user
    // is still typing.
    EXPECT_EQ(Text([&](CodeBuffer& b) { line.JavaScriptReadInput(b); }),
              "try { f = new Function(\"x\",\"with(Math){ return \"+textUIFf.value.replace(/\\^/g,\"**\")+\";}\"); } "
              "catch (e) { }\n");
    // A block differs from a line in having no return added before the typed text. The textarea
    // brings its own, as its HTML row below starts the text with "return ", and the user may put
    // statements in front of it.
    EXPECT_EQ(Text([&](CodeBuffer& b) { block.JavaScriptReadInput(b); }),
              "try { f = new Function(\"x\",\"with(Math){ \"+textUIFf.value.replace(/\\^/g,\"**\")+\";}\"); } "
              "catch (e) { }\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { line.HtmlTableRow(b); }),
              "<tr>\n <td>f(x)</td>\n <td colspan=\"4\"> <input id=\"UIFf\" style=\"width:99%\" value=\"" + plain +
                  "\" /> </td>\n</tr>\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { block.HtmlTableRow(b); }),
              "<tr>\n <td>f(x)</td>\n <td colspan=\"4\"> <textarea id=\"UIFf\" style=\"width:99%\" rows=\"8\" "
              "wrap=\"off\"> return " +
                  math + "</textarea></td>\n</tr>\n");
    // The Lua counterpart of Math.sin above: the identity function stands in until the first read,
    // so f can be called from the start.
    EXPECT_EQ(Text([&](CodeBuffer& b) { line.LuaInit(b); }), "f= function(x) return x end\n");
    // One control has been passed, so the box is controlArray[2]. loadstring gives nil for text
    // that does not compile, and the test for nil then leaves the previous f in place.
    int index = 1;
    EXPECT_EQ(Text([&](CodeBuffer& b) { line.LuaReadInput(b, index); }),
              "local updatef = loadstring(\"f=function(x)  return \" .. controlArray[2].objValue:getText()..\" end\")\n"
              "if updatef~=nil then updatef() end\n");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Text([&](CodeBuffer& b) { line.LuaControlEntry(b, false); }),
              "{label = \"f(x)\", value = \"" + lua + "\", type = \"functionTextInput\"}\n");
    // The box's function is the generator's to call, never to define.
    JavaScriptAppletCodeGenerator generator;
    // This has to come before any expression is turned into text. It enters f as already defined,
    // so that generating f(x) + c afterwards writes a call to f.
    line.PrepareCodeGenerator(generator);
    EXPECT_TRUE(generator.IsFunctionDefined(u"f"));
    EXPECT_NE(Utf8(SymAdd(line.variable, c)->ToGeneratorText(generator)).find("f(x)"), std::string::npos);
    // An empty definitions buffer shows that using f did not write a definition, which would have
    // clashed with the f that the box assigns.
    EXPECT_EQ(Utf8(generator.definitions.text), "");
}

// ---- sliders ----

SliderInputScalarUIElement SliderA(std::int32_t style, double minimum = 0, double maximum = 10, std::int32_t format = 5,
                                   std::int32_t duration = 4)
{
    // The constructor takes duration before format, while SliderA takes format before duration.
    // Both are plain integers, so a mix-up would compile without complaint. The starting value is
    // fixed at 5 and is not adjusted to the limits given.
    return SliderInputScalarUIElement(Var(u"a"), SCReal(minimum), SCReal(maximum), SCReal(5.0), style, duration,
                                      format);
}

TEST(SliderUIElementText, JavaAppletControlAndStep)
{
    // The range 0 to 10 and the duration 4 give 4 * 10 = 40 steps, so the Java step is 10 / 40 =
    // 0.25. The loop compares against 10 - 0.25 = 9.75: a value of 9.75 still stands, the next
    // step makes 10, and that is set back to 0.
    const SliderInputScalarUIElement loop = SliderA(1);
    EXPECT_EQ(Text([&](CodeBuffer& b) { loop.JavaDeclare(b); }), "AnimateScrollbar UIa;\n");
    // Zero is written as 0.0 in script code, while the upper limit stays 10. The button is fetched
    // after the scrollbar has been created, since the scrollbar supplies it.
    EXPECT_EQ(Text([&](CodeBuffer& b) { loop.JavaCreate(u"UICanvas", u"UIPanel", b); }),
              "UIa = new AnimateScrollbar( Scrollbar.HORIZONTAL,0.0,10,UICanvas.a );\n"
              "UIPanel.add(new Label( \"a\"));\nUIPanel.add(UIa);\nanimbutton = UIa.GetButton();\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { loop.JavaReadInput(u"UICanvas", b); }), "UICanvas.a = UIa.GetValue();\n");
    // Every style but the bounce restarts at the lower limit.
    for (const std::int32_t style : {1, 2, 3, 9})
        EXPECT_EQ(Text([&](CodeBuffer& b) { SliderA(style).JavaAnimate(u"UICanvas", b); }),
                  "UICanvas.a += direction *0.25;\nif (UICanvas.a > 9.75 ) UICanvas.a = 0.0;\n")
            << style;
    // The bounce changes direction instead of the value. Rising from 9.75 the slider reaches 10,
    // which is above 9.75, so direction becomes -1; falling to 0 it is below 0.25, and direction
    // becomes 1 again.
    EXPECT_EQ(Text([&](CodeBuffer& b) { SliderA(0).JavaAnimate(u"UICanvas", b); }),
              "UICanvas.a += direction *0.25;\nif (UICanvas.a > 9.75 ) direction = -1;\n"
              "if (UICanvas.a < 0.25 ) direction = 1;\n");
    // Equal limits: the slider cannot move, and nothing divides by zero.
    EXPECT_EQ(Text([&](CodeBuffer& b) { SliderA(1, 3, 3).JavaAnimate(u"UICanvas", b); }),
              "UICanvas.a += direction *0.0;\nif (UICanvas.a > 3 ) UICanvas.a = 3;\n");
}

TEST(SliderUIElementText, PageControlsOfTheExample)
{
    const SliderInputScalarUIElement slider = SliderA(1);
    // The slider itself has the id UIa. This second id belongs to the span that shows the current
    // value, so the two can be looked up separately on the page.
    EXPECT_EQ(Utf8(slider.GetIdentifier()), "UIINUIa");
    // The step function is written along with the variables, at the top level of the script. The
    // timer is given the string "UIaIncrement()", which the browser evaluates in global scope, so
    // a function nested in the start-up code would not be found.
    EXPECT_EQ(Text([&](CodeBuffer& b) { slider.JavaScriptDeclare(b); }),
              "var sliderUIa;\nvar rangeUIa = new Point(0.0, 10);\nvar textUIINUIa;\nvar UIaIntervalDelta;\n"
              "var UIaIntervalDirection;\nvar buttonUIa;\n"
              "function UIaIncrement()\n{\na = a + UIaIntervalDelta;\nif(a > rangeUIa.y -UIaIntervalDelta)\n{\n"
              "a = rangeUIa.x;\n}\nonAnimate()\n}\n");
    // Reading a slider does two things in a fixed order: a is taken from the slider's position,
    // and then the span is refreshed from the new a.
    EXPECT_EQ(Text([&](CodeBuffer& b) { slider.JavaScriptReadInput(b); }),
              "a = rangeVal(sliderUIa, rangeUIa);\ntextUIINUIa.innerHTML = eval(a).toPrecision(5);\n");
    // Elements are looked up before they are used. The button keeps no state but its own caption:
    // "Go" means stopped, and a click starts the timer. With a tick every 100 ms, 4 seconds make
    // 40 ticks, hence the division by 40. The step is worked out at each start, and the direction
    // is set back to 1 at each stop.
    EXPECT_EQ(Text([&](CodeBuffer& b) { slider.JavaScriptInit(b); }),
              "sliderUIa = document.getElementById(\"UIa\");\n \ncorrectSlider(sliderUIa, rangeUIa);\n \n"
              "textUIINUIa = document.getElementById(\"UIINUIa\");\n \nUIaIntervalDirection = 1;\n \n"
              "buttonUIa = document.getElementById(\"UIaButton\");\n \nbuttonUIa.onclick = function() {\n"
              "if (buttonUIa.innerHTML == \"Go\")\n{\nbuttonUIa.innerHTML = \"Stop\";\n"
              "UIaIntervalDelta = (rangeUIa.y - rangeUIa.x) / 40;\n"
              "UIaInterval = window.setInterval(\"UIaIncrement()\",100);\n} else {\nbuttonUIa.innerHTML = \"Go\";\n"
              "window.clearInterval(UIaInterval);\nUIaIntervalDirection = 1;\n}\n};\n");
    // Only one space-only line follows the closing brace here, against two for a text box, so the
    // two expected texts cannot be shared.
    for (const bool follow : {true, false})
        EXPECT_EQ(Text([&](CodeBuffer& b) { slider.JavaScriptWireEvents(b, follow); }),
                  "sliderUIa.onchange = function() {\n" + (follow ? kFull : kMove) +
                      "\n};\n \nsliderUIa.onchange();\n \n");
    // A slider takes two table rows: the control with its button, then the limits with the current
    // value between them. The step 0.1 is a hundredth of this range. The span starts as 0 although
    // the slider stands at 5, and shows the value once JavaScriptReadInput's code has run.
    EXPECT_EQ(Text([&](CodeBuffer& b) { slider.HtmlTableRow(b); }),
              "<tr>\n <td >a</td>\n <td colspan=\"3\"> <input id=\"UIa\" type=\"range\" style=\"width:100%\" min=\"0\" "
              "max=\"10\" step=\"0.1000000000\" value=\"5\" /> </td>\n"
              " <td class=\"qvInputButton\"> <button id=\"UIaButton\" type=\"button\">Go</button> </td>\n</tr>\n"
              "<tr>\n<td></td>\n <td class=\"qvInputLowerLimit\">0</td>\n"
              " <td class=\"qvInputCurrentValue\"> <span id=\"UIINUIa\">0</span> </td>\n"
              " <td class=\"qvInputUpperLimit\">10</td>\n</tr>\n");
}

TEST(SliderUIElementText, StepFunctionOfEachStyle)
{
    // The end of a single run, shared by styles 2 and 3: the button goes back to "Go", the timer
    // is cleared and one move update is made. That update is needed because the function returns
    // before it reaches onAnimate().
    const std::string stop = "buttonUIa.innerHTML = \"Go\";\nwindow.clearInterval(UIaInterval);\n" + kMove + "\n";
    struct Case {
        std::int32_t style;
        std::string javaScript;
        std::string lua;
        // Whether a click on "Go" first puts the value at the lower limit. The styles that run
        // once need it: they stop with the value at the end of the run, where the next tick would
        // meet the stop condition again at once.
        bool resetOnGo;
    };
    // The direction is chosen before the value moves, so the move in the same tick already goes
    // the new way. DELTA_MULTIPLIER scales the step in Lua and has no counterpart in the
    // JavaScript text.
    const std::string bounceLua = "        if a > rangeUIaMax then\n            UIaIntervalDirection = -1;\n"
                                  "        elseif a < rangeUIaMin then\n            UIaIntervalDirection = 1;\n"
                                  "        end\n        a = a + UIaIntervalDelta*DELTA_MULTIPLIER*UIaIntervalDirection\n";
    // Here the value moves first and is then compared with the upper limit less one step, the same
    // order as in the JavaScript loop.
    const std::string loopLua = "        a = a + UIaIntervalDelta*DELTA_MULTIPLIER\n"
                                "        if a > rangeUIaMax-UIaIntervalDelta*DELTA_MULTIPLIER then\n"
                                "            a = rangeUIaMin\n        end\n";
    // In Lua, styles 2 and 3 have the same step code as 0 and 1, and differ from them in the style
    // number written into the entry. Styles 4 and -1 stand for unknown values: JavaScript gets no
    // step function, and the Lua one is left with just onAnimate(). The space after the second
    // condition of style 2 belongs to the expected text.
    const Case cases[] = {
        {0,
         "function UIaIncrement()\n{\nif (a > rangeUIa.y )\n{\nUIaIntervalDirection = -1;\n}\nif (a < rangeUIa.x )\n{\n"
         "UIaIntervalDirection = 1;\n}\na = a + UIaIntervalDelta*UIaIntervalDirection;\nonAnimate()\n}\n",
         bounceLua, false},
        {1,
         "function UIaIncrement()\n{\na = a + UIaIntervalDelta;\nif(a > rangeUIa.y -UIaIntervalDelta)\n{\n"
         "a = rangeUIa.x;\n}\nonAnimate()\n}\n",
         loopLua, false},
        {2,
         "function UIaIncrement()\n{\nif (a > rangeUIa.y )\n{\nUIaIntervalDirection = -1;\n}\nif (a < rangeUIa.x ) \n{\n" +
             stop + "UIaIntervalDirection = 1;\nreturn;\n}\na = a + UIaIntervalDelta*UIaIntervalDirection;\nonAnimate()\n}\n",
         bounceLua, true},
        {3,
         "function UIaIncrement()\n{\na = a + UIaIntervalDelta;\nif(a > rangeUIa.y -UIaIntervalDelta)\n{\n" + stop +
             "return;\n}\nonAnimate()\n}\n",
         loopLua, true},
        {4, "", "", false},
        {-1, "", "", false},
    };
    // The variables are declared alike for every style, including the unknown ones; the step
    // function is the part that varies after them.
    const std::string declarations = "var sliderUIa;\nvar rangeUIa = new Point(0.0, 10);\nvar textUIINUIa;\n"
                                     "var UIaIntervalDelta;\nvar UIaIntervalDirection;\nvar buttonUIa;\n";
    for (const Case& c : cases) {
        const SliderInputScalarUIElement slider = SliderA(c.style);
        EXPECT_EQ(Text([&](CodeBuffer& b) { slider.JavaScriptDeclare(b); }), declarations + c.javaScript) << c.style;
        // The entry stands at level 1; its step function one level further in.
        EXPECT_EQ(Text([&](CodeBuffer& b) { slider.LuaControlEntry(b, false); }, 1),
                  "    {label = \"a\", value = 5, min = 0, max = 10, type = \"slider\", duration =4,style = " +
                      std::to_string(c.style) + ",delta = 0.1\n    ,increment = function()\n" + c.lua +
                      "        onAnimate()\n    end\n    }\n")
            << c.style;
        const std::string init = Text([&](CodeBuffer& b) { slider.JavaScriptInit(b); });
        // The three statements are searched as one piece to fix their order: the step, then the
        // reset to the lower limit, then the timer. The result is compared with resetOnGo, so the
        // reset must also be absent from the styles that do not want it.
        EXPECT_EQ(init.find("/ 40;\na = rangeUIa.x;\nUIaInterval = ") != std::string::npos, c.resetOnGo) << c.style;
    }
}

TEST(SliderUIElementText, LuaEntryGlobalsAndRead)
{
    const SliderInputScalarUIElement slider = SliderA(1);
    // These globals are what the step function in the entry reads: the limits, the step and the
    // direction. The step count of 40 is the same as on the page.
    EXPECT_EQ(Text([&](CodeBuffer& b) { slider.LuaAfterControls(b); }),
              "rangeUIaMin = 0.0\nrangeUIaMax = 10\nUIaIntervalDelta = (rangeUIaMax - rangeUIaMin) / 40\n"
              "UIaIntervalDirection= 1\n");
    const std::string entry = Text([&](CodeBuffer& b) { slider.LuaControlEntry(b, false); });
    // The entry runs over several lines; this compares the first, as the step function after it is
    // covered by the test of each style.
    EXPECT_EQ(entry.substr(0, entry.find('\n')),
              "{label = \"a\", value = 5, min = 0, max = 10, type = \"slider\", duration =4,style = 1,delta = 0.1");
    EXPECT_EQ(Text([&](CodeBuffer& b) { slider.MathematicaControl(b, true); }),
              "Row[{Text[\"a \"],Slider[Dynamic[a],{0.0,10}]}]\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { slider.MathematicaControl(b, false); }),
              "Row[{Text[\"a \"],Slider[Dynamic[a],{0.0,10}]}],\n");

    // Two sliders: one comma between their entries, controls 1 and 2.
    UIElementList inputs;
    // SliderA returns a slider by value, and the list takes a pointer, so a second object is
    // constructed on the heap from it.
    inputs.Append(new SliderInputScalarUIElement(SliderA(0)));
    inputs.Append(new SliderInputScalarUIElement(Var(u"s"), SCReal(0.0), SCReal(1.0), SCReal(0.5), 0, 4, 5));
    bool commaFirst = false;
    const std::string entries = Text([&](CodeBuffer& b) { inputs.LuaControlEntry(b, commaFirst); });
    // One entry has eight commas, whichever of styles 0 and 1 it uses, since neither step function
    // contains any. Two entries and the single separator make 8 * 2 + 1 = 17; a missing or doubled
    // separator changes the count.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), ','), std::count(entry.begin(), entry.end(), ',') * 2 + 1)
        << entries;
    EXPECT_NE(entries.find("}\n,{label = \"s\""), std::string::npos) << entries;
    CodeBuffer read;
    // The list carries one index through its controls and returns where it ended, here 2 for two
    // sliders, so that later code can go on counting.
    EXPECT_EQ(inputs.LuaReadInput(read), 2);
    EXPECT_EQ(Utf8(read.text), "a = controlArray[1].objValue:getValue()\ns = controlArray[2].objValue:getValue()\n");
}

TEST(SliderUIElementText, LimitTextsByTarget)
{
    // The lower limit has two texts. Script code gets a plain number that ignores the display
    // format, and 1e-13 becomes 0.0 there. The page and the Lua entry follow the format: with
    // format 37 they show 0.00000 and 10.00000, while the scripts still get 0.0 and 10.
    struct Case {
        double minimum;
        std::int32_t format;
        const char* scriptMin;  // Java, JavaScript, Mathematica, the Lua globals
        const char* numberMin;  // the page and the Lua entry
        const char* numberMax;
    };
    const Case cases[] = {
        {1e-13, 5, "0.0", "1e-13", "10"},
        {0, 37, "0.0", "0.00000", "10.00000"},
        {-2.5, 5, "-2.5", "-2.5", "10"},
    };
    // A decimal comma would do more than look wrong here: "new Point(-2,5, 10)" has three
    // arguments instead of two, and Mathematica's list of limits would gain an element.
    CommaDecimalLocale comma;
    for (const Case& c : cases) {
        const SliderInputScalarUIElement slider = SliderA(1, c.minimum, 10, c.format);
        const std::string min = c.scriptMin;
        EXPECT_NE(Text([&](CodeBuffer& b) { slider.JavaCreate(u"UICanvas", u"UIPanel", b); })
                      .find("HORIZONTAL," + min + ",10,"),
                  std::string::npos);
        EXPECT_NE(Text([&](CodeBuffer& b) { slider.JavaScriptDeclare(b); }).find("new Point(" + min + ", 10);"),
                  std::string::npos);
        EXPECT_NE(Text([&](CodeBuffer& b) { slider.MathematicaControl(b, true); }).find("{" + min + ",10}"),
                  std::string::npos);
        EXPECT_NE(Text([&](CodeBuffer& b) { slider.LuaAfterControls(b); }).find("rangeUIaMin = " + min + "\n"),
                  std::string::npos);
        const std::string html = Text([&](CodeBuffer& b) { slider.HtmlTableRow(b); });
        EXPECT_NE(html.find(std::string("min=\"") + c.numberMin + "\" max=\"" + c.numberMax + "\""), std::string::npos)
            << html;
        EXPECT_NE(html.find(std::string("qvInputLowerLimit\">") + c.numberMin + "<"), std::string::npos) << html;
        EXPECT_NE(Text([&](CodeBuffer& b) { slider.LuaControlEntry(b, false); })
                      .find(std::string("min = ") + c.numberMin + ", max = " + c.numberMax + ","),
                  std::string::npos);
    }
    // The current value follows the format as well: 37 gives toFixed(5), where format 5 gave
    // toPrecision(5) above.
    EXPECT_NE(Text([&](CodeBuffer& b) { SliderA(1, 0, 10, 37).JavaScriptReadInput(b); }).find(".toFixed(5);"),
              std::string::npos);
}

TEST(SliderUIElementText, DurationBelowOneIsWrittenAsOneSecond)
{
    struct Case {
        std::int32_t duration;
        const char* steps;
    };
    // The step count is ten times the duration after raising it to at least 1: 4 gives 40, 1 gives
    // 10, and both 0 and -3 also give 10. Without the lower bound, a duration of 0 would divide by
    // zero and a negative one would turn the step around.
    for (const Case& c : {Case{4, "40"}, Case{1, "10"}, Case{0, "10"}, Case{-3, "10"}}) {
        const SliderInputScalarUIElement slider = SliderA(0, 0, 10, 5, c.duration);
        EXPECT_NE(Text([&](CodeBuffer& b) { slider.JavaScriptInit(b); })
                      .find(std::string("UIaIntervalDelta = (rangeUIa.y - rangeUIa.x) / ") + c.steps + ";\n"),
                  std::string::npos)
            << c.duration;
        EXPECT_NE(Text([&](CodeBuffer& b) { slider.LuaAfterControls(b); })
                      .find(std::string("(rangeUIaMax - rangeUIaMin) / ") + c.steps + "\n"),
                  std::string::npos)
            << c.duration;
        const std::string entry = Text([&](CodeBuffer& b) { slider.LuaControlEntry(b, false); });
        // The entry must state the raised duration, not the one passed in, so that it agrees with
        // the step count in the globals.
        EXPECT_NE(entry.find("duration =" + std::to_string(c.duration > 0 ? c.duration : 1) + ","), std::string::npos);
    }
}

// ---- outputs ----

TEST(TextOutputUIElementText, ScalarOutputOfEveryTarget)
{
    TextOutputScalarUIElement length(Var(u"d"), 5);
    // The label changes just the visible caption. Identifiers and expressions still come from the
    // variable d, as the texts below show.
    length.label = u"Length";
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.JavaDeclare(b); }), "RealLabel UIOUTd;\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.JavaCreate(u"UICanvas", u"UIPanel", b); }),
              "UIOUTd = new RealLabel( UICanvas.d );\nUIPanel.add(new Label( \"Length\"));\nUIPanel.add(UIOUTd);\n");
    // Outputs run the other way from inputs: the value goes from the canvas to the label.
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.JavaWriteOutput(u"UICanvas", b); }), "UIOUTd.SetValue(UICanvas.d);\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.MathematicaControl(b, false); }),
              "Row[{Text[\"Length \"],Dynamic[d]}],\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.MathematicaControl(b, true); }), "Row[{Text[\"Length \"],Dynamic[d]}]\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.JavaScriptDeclare(b); }), "var textUIOUTd;\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.JavaScriptInit(b); }),
              "textUIOUTd = document.getElementById(\"UIOUTd\");\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.JavaScriptWriteOutput(b); }),
              "textUIOUTd.innerHTML = d.toPrecision(5);\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.HtmlTableRow(b); }),
              "<tr>\n <td>Length</td>\n <td colspan=\"3\"> <span id=\"UIOUTd\"></span> </td>\n</tr>\n");
    // The entry starts at 0.0 as a fixed text; the number proper arrives through LuaWriteOutput's
    // setText.
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.LuaControlEntry(b, false); }),
              "{label = \"Length\", value = 0.0, type = \"output\"}\n");
    int index = 0;
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.LuaWriteOutput(b, index); }),
              "controlArray[1].objValue:setText(string.format(\"%.5g\",d))\n");
    EXPECT_EQ(index, 1);
    // The format is read at each write, so changing it on the existing control is enough. The
    // index carries on from 1, which is why the next line addresses controlArray[2].
    length.format = 37;
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.JavaScriptWriteOutput(b); }), "textUIOUTd.innerHTML = d.toFixed(5);\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { length.LuaWriteOutput(b, index); }),
              "controlArray[2].objValue:setText(string.format(\"%.5f\",d))\n");
}

TEST(TextOutputUIElementText, VectorOutputWritesThePairForTheScripts)
{
    TextOutputVectorUIElement pair(SymVector(Var(u"p"), Var(u"q")), 5);
    // Both variable names go into the identifier, joined by an underscore so that it can be part
    // of a script name; the caption shows them as "p, q".
    EXPECT_EQ(Utf8(pair.identifier), "UIvecp_q");
    EXPECT_EQ(Text([&](CodeBuffer& b) { pair.JavaScriptWriteOutput(b); }),
              "textUIvecp_q.innerHTML = \"(\" + p.toPrecision(5) + \", \" + q.toPrecision(5) + \")\";\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { pair.JavaScriptDeclare(b); }), "var textUIvecp_q;\n");
    EXPECT_EQ(Text([&](CodeBuffer& b) { pair.HtmlTableRow(b); }),
              "<tr>\n <td>p, q</td>\n <td colspan=\"3\"> <span id=\"UIvecp_q\"></span> </td>\n</tr>\n");
    // The pair is a single control, so the index moves by one, from 4 to 5, although two numbers
    // are written. Each number is formatted on its own and joined into one text.
    int index = 4;
    EXPECT_EQ(Text([&](CodeBuffer& b) { pair.LuaWriteOutput(b, index); }),
              "controlArray[5].objValue:setText(\"(\" .. string.format(\"%.5g\",p)..\",\" .. "
              "string.format(\"%.5g\",q)..\")\")\n");
    // No Java component and no Mathematica row, yet one row of the Java panel.
    EXPECT_EQ(Text([&](CodeBuffer& b) {
                  pair.JavaDeclare(b);
                  pair.JavaCreate(u"UICanvas", u"UIPanel", b);
                  pair.JavaWriteOutput(u"UICanvas", b);
                  pair.MathematicaControl(b, true);
              }),
              "");
    EXPECT_EQ(pair.GetPanelRowCount(), 1);
}

// ---- texts from the figure ----

TEST(UIElementControlsText, LabelsAreEscapedForWhereTheyStand)
{
    // Holds a double quote, a backslash, angle brackets, an ampersand and a line break, so each of
    // the two ways of escaping has something to change and something to leave alone.
    const std::u16string hostile = u"say \"hi\" \\ <b>&\nnext";
    TextInputScalarUIElement box(Var(u"b"), SCReal(1.0), 5);
    SliderInputScalarUIElement slider = SliderA(1);
    TextOutputScalarUIElement output(Var(u"d"), 5);
    TextOutputVectorUIElement pair(SymVector(Var(u"p"), Var(u"q")), 5);
    FunctionTextInputScalarUIElement function(Var(u"k"), false, 5);
    box.label = slider.label = output.label = pair.label = function.label = hostile;
    // In a string literal the quotes, the backslash and the line break are escaped, and <b>& stays
    // as it is. In HTML it is the reverse for the backslash and the line break, which stay, while
    // the quotes, brackets and ampersand become entities.
    const std::string literal = "say \\\"hi\\\" \\\\ <b>&\\nnext";
    const std::string html = "say &quot;hi&quot; \\ &lt;b&gt;&amp;\nnext";
    // The vector output is left out because it writes nothing for Java or Mathematica. The list
    // type is spelled out since the addresses have different types, from which a braced list
    // cannot deduce a common one.
    for (const UIElement* e : std::initializer_list<const UIElement*>{&box, &slider, &output, &function}) {
        EXPECT_NE(Text([&](CodeBuffer& b) { e->JavaCreate(u"UICanvas", u"UIPanel", b); })
                      .find("UIPanel.add(new Label( \"" + literal + "\"));\n"),
                  std::string::npos)
            << Utf8(e->identifier);
        EXPECT_NE(Text([&](CodeBuffer& b) { e->MathematicaControl(b, true); }).find("Text[\"" + literal + " \"]"),
                  std::string::npos);
    }
    for (const UIElement* e : std::initializer_list<const UIElement*>{&box, &slider, &output, &pair, &function}) {
        EXPECT_NE(Text([&](CodeBuffer& b) { e->HtmlTableRow(b); }).find(">" + html + "</td>"), std::string::npos)
            << Utf8(e->identifier);
        // Position 0 is required, not merely a match: with the flag false and level 0, neither a
        // comma nor a space may come before the brace.
        EXPECT_EQ(Text([&](CodeBuffer& b) { e->LuaControlEntry(b, false); }).find("{label = \"" + literal + "\", "), 0u)
            << Utf8(e->identifier);
    }
}

}  // namespace
