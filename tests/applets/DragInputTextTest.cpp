// The program texts of the two drag inputs, byte for byte: the free handle
// in every target and the point dragged along a path in JavaScript and Lua,
// with the parameter line of each kind of path, the handle and control
// numbering among other inputs, and the paths that give no parameter line
// (arcs, polygons, traces, a point path without its second point).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AppletTestSupport.h"
#include "applets/AppletGeometryArc.h"
#include "applets/AppletGeometryCircle.h"
#include "applets/AppletGeometryConic.h"
#include "applets/AppletGeometryLineSegment.h"
#include "applets/AppletGeometryObjectList.h"
#include "applets/AppletGeometryParametricCurve.h"
#include "applets/AppletGeometryPolygon.h"
#include "applets/AppletGeometryTrace.h"
#include "applets/DragHandleInputUIElement.h"
#include "applets/DraggablePointProportionalScalarUIElement.h"
#include "applets/UIElementList.h"

namespace {

// The value matters only where a pass prints numbers, as the Mathematica declaration does; tests
// that look at names alone leave it at zero.
SymScalar Var(const char16_t* name, double value = 0.0)
{
    return SymScalar::ConstructVariableText(name, SCReal(value));
}

// Each call starts with an empty buffer, so a result holds just what the given passes wrote,
// joined in call order. Passes that write nothing leave no trace, which lets one expectation cover
// several of them.
std::string Written(const std::function<void(CodeBuffer&)>& write)
{
    CodeBuffer b;
    write(b);
    return Utf8(b.text);
}

// The caller receives a new element from a plain pointer: one test puts it in a unique_ptr, the
// others append it to a list. The 0.2 comes out doubled in the JavaScript circle, as 0.400000.
DragHandleInputUIElement* FreeHandle(const char16_t* x, double xv, const char16_t* y, double yv)
{
    return new DragHandleInputUIElement(SymVector(Var(x, xv), Var(y, yv)), SCReal(0.2), nullptr);
}

// A text box as the Lua passes see it: one control, read in updateInputs.
class TextBoxLike : public InputScalarUIElement {
public:
    using InputScalarUIElement::InputScalarUIElement;
    // The index has to move on by one although the text does not use it; otherwise the inputs
    // after this one would get control numbers that are too low.
    void LuaReadInput(CodeBuffer& b, int& index) const override
    {
        b.AppendLine(u"text box");
        ++index;
    }
};

TEST(DragHandleText, FreeHandleInEveryTarget)
{
    const std::unique_ptr<DragHandleInputUIElement> handle(FreeHandle(u"a", 1.5, u"b", -2.0));
    // The identifier is built from both variable names, a and b, joined by an underscore after the
    // prefix.
    EXPECT_EQ(Utf8(handle->identifier), "UIveca_b");
    EXPECT_EQ(handle->kind, UIElement::kDragHandle);
    EXPECT_EQ(handle->GetPanelRowCount(), 0);
    EXPECT_EQ(Written([&](CodeBuffer& b) {
                  handle->JavaDeclare(b);
                  handle->JavaCreate(u"UICanvas", u"UIPanel", b);
                  handle->JavaReadInput(u"UICanvas", b);
              }),
              "DraggableHandle UIveca_b;\n"
              "UIveca_b = new DraggableHandle( UICanvas,UICanvas.a,UICanvas.b );\n"
              "UIhandles.AddHandle(UIveca_b);\n"
              "UICanvas.a = UIveca_b.GetXValue();\n"
              "UICanvas.b = UIveca_b.GetYValue();\n");
    // Called directly on the element, the entry has no leading comma; the comma between entries
    // appears when a list writes them.
    EXPECT_EQ(Written([&](CodeBuffer& b) { handle->JavaScriptDragHandleEntry(b); }), "new Circle(a, b, 0.400000)\n");
    // The index goes by reference through both calls without a reset. The read uses 0 and leaves
    // 1, so the write addresses dragHandlesList[1] and leaves 2.
    int index = 0;
    EXPECT_EQ(Written([&](CodeBuffer& b) { handle->JavaScriptReadDragHandle(b, index); }),
              "if (commonGlobal.currentDraggable == 0) {\na = dragHandlesList[0].x; b = dragHandlesList[0].y; \n}\n");
    EXPECT_EQ(Written([&](CodeBuffer& b) { handle->JavaScriptWriteDragHandle(b, index); }),
              "dragHandlesList[1].x = a; dragHandlesList[1].y = b; \n");
    EXPECT_EQ(index, 2);
    // Lua controls count from one while the running index counts from zero: starting at 2, the
    // text names controlArray[3] and the index ends at 3.
    int control = 2;
    EXPECT_EQ(Written([&](CodeBuffer& b) { handle->LuaReadInput(b, control); }),
              "controlArray[3].x = a\ncontrolArray[3].y = b\n");
    EXPECT_EQ(control, 3);
    EXPECT_EQ(Written([&](CodeBuffer& b) {
                  // Level 1 shows that every line of the entry follows the buffer's indentation,
                  // four spaces here, with the handler body one step deeper.
                  b.level = 1;
                  // The false argument gives an entry without a leading comma, and the true result
                  // goes with an entry having been written.
                  EXPECT_TRUE(handle->LuaControlEntry(b, false));
              }),
              "    { x = a, y = b, type = \"dragHandle\"\n"
              "    ,onMove = function(control,sx,sy)\n"
              "        control:setPos(sx,sy)\n"
              "        local p  = transformCoord(commonGlobal.screen2World, sx,sy)\n"
              "        a = p.x\n"
              "        b = p.y\n"
              "        onDragHandleMove()\n"
              "    end\n"
              "    }\n");
    EXPECT_EQ(Written([&](CodeBuffer& b) {
                  handle->MathematicaBind(b);
                  handle->MathematicaGraphics(b);
              }),
              "a=Dynamic@First[UIveca_b];\nb=Dynamic@First[Rest[UIveca_b]];\n,Locator[Dynamic[UIveca_b]]\n");
}

TEST(DragHandleText, OnlyLaterMathematicaHandlesTakeAComma)
{
    UIElementList inputs;
    inputs.Append(FreeHandle(u"a", 1.5, u"b", -2.0));
    inputs.Append(FreeHandle(u"c", 0.0, u"d", 3.25));
    CodeBuffer b;
    // The list decides about the comma: the first declaration goes without one and the second
    // begins with it. The start values come from the variables, so -2.0 prints as -2 but zero
    // keeps its decimal as 0.0.
    EXPECT_TRUE(inputs.MathematicaDeclare(b));
    EXPECT_EQ(Utf8(b.text), "UIveca_b={1.5,-2}\n,UIvecc_d={0.0,3.25}\n");
}

// Circle JGOB0 and the point JGOB1 on it, dragged by the variable s.
struct PathFigure {
    AppletGeometryObjectList list;
    AppletGeometryPoint* handlePoint = new SymScalarAppletGeometryPoint(Var(u"p"), Var(u"q"));
    // Names follow the order of adding, so the path must go in before the point. Swapping the two
    // would exchange JGOB0 and JGOB1 in the expected texts.
    PathFigure(AppletGeometryObject* path) { list.Add(path), list.Add(handlePoint); }
    // The path is passed again because the figure keeps it only inside the list. Without an end
    // point the argument is null, which suits a circle. The 3.0 shows up doubled as 6.000000.
    DraggablePointProportionalScalarUIElement* Element(AppletGeometryObject* path, AppletGeometryPoint* end = nullptr)
    {
        return new DraggablePointProportionalScalarUIElement(Var(u"s"), SCReal(0.0), SCReal(0.0), SCReal(1.0),
                                                             handlePoint, path, end, SCReal(3.0));
    }
};

TEST(DragPointText, HandleAndControlNumbersCountTheDragInputsAndAllControls)
{
    auto* circle = new SymScalarAppletGeometryCircle(Var(u"cx"), Var(u"cy"), Var(u"r"));
    PathFigure f(circle);
    UIElementList inputs;
    // The order of the three inputs is the point of this test. Among drag handles the free one is
    // 0 and the dragged point 1, with the text box skipped; among Lua controls they are 1, 2 and
    // 3.
    inputs.Append(FreeHandle(u"a", 1.0, u"b", 2.0));
    inputs.Append(new TextBoxLike(Var(u"t")));
    auto* dragged = f.Element(circle);
    inputs.Append(dragged);
    // The dragged point reports itself as a scalar, unlike the free handle, and still takes a drag
    // handle number in the JavaScript passes below.
    EXPECT_EQ(dragged->kind, UIElement::kScalar);
    EXPECT_EQ(Utf8(dragged->identifier), "UIs");
    CodeBuffer entries;
    inputs.JavaScriptDragHandleEntries(entries);
    EXPECT_EQ(Utf8(entries.text), "new Circle(a, b, 0.400000)\n, new Circle(JGOB1X, JGOB1Y, 6.000000)\n");
    CodeBuffer read, write;
    inputs.JavaScriptReadInput(read);
    inputs.JavaScriptWriteOutput(write);
    // Reading turns the handle's position into s by way of the circle's centre, JGOB0. Writing
    // then places the handle at JGOB1, the point on the path, so a handle pulled off the circle
    // returns to it.
    EXPECT_EQ(Utf8(read.text),
              "if (commonGlobal.currentDraggable == 0) {\na = dragHandlesList[0].x; b = dragHandlesList[0].y; \n}\n"
              "if (commonGlobal.currentDraggable == 1) {\n"
              "s = parameterOnCircle(dragHandlesList[1].x , dragHandlesList[1].y , JGOB0X , JGOB0Y );\n}\n");
    EXPECT_EQ(Utf8(write.text), "dragHandlesList[0].x = a; dragHandlesList[0].y = b; \n"
                                "dragHandlesList[1].x = JGOB1X; dragHandlesList[1].y = JGOB1Y; \n");
    CodeBuffer luaRead, luaWrite;
    // All three inputs are counted although only two write here: the dragged point adds no text
    // but still advances the index from 2 to 3.
    EXPECT_EQ(inputs.LuaReadInput(luaRead), 3);
    // In this pass it is the other way round. The free handle and the text box write nothing yet
    // use up 1 and 2, which is why the dragged point lands on controlArray[3].
    EXPECT_EQ(inputs.LuaWriteOutput(luaWrite, 0), 3);
    EXPECT_EQ(Utf8(luaRead.text), "controlArray[1].x = a\ncontrolArray[1].y = b\ntext box\n");
    EXPECT_EQ(Utf8(luaWrite.text), "controlArray[3].x = JGOB1X\ncontrolArray[3].y = JGOB1Y\n");
    // Java declares it; the other Java and Mathematica passes pass over it.
    EXPECT_EQ(Written([&](CodeBuffer& b) {
                  // Six calls yield two lines: the declaration, and the assignment that fetches s
                  // from the handle's value.
                  dragged->JavaDeclare(b);
                  dragged->JavaReadInput(u"UICanvas", b);
                  dragged->JavaCreate(u"UICanvas", u"UIPanel", b);
                  dragged->MathematicaDeclare(b, false);
                  dragged->MathematicaGraphics(b);
                  dragged->HtmlTableRow(b);
              }),
              "DraggableHandle UIs;\nUICanvas.s = UIs.GetValue();\n");
}

TEST(DragPointText, ParameterLineOfEachKindOfPath)
{
    struct Case {
        // Builds the path and adds to the list only the helper objects it depends on. The loop
        // adds the path itself afterwards, so the path's number equals the count of helpers: JGOB0
        // with none, JGOB1 with one.
        std::function<AppletGeometryObject*(AppletGeometryObjectList&)> make;
        // Chooses whether the element is given the separate end point JGOB9 or null.
        bool withEnd;
        // The parameter call after "s = ", with hx and hy for the handle.
        std::string call;
    } cases[] = {
        {[](AppletGeometryObjectList&) { return new SymScalarAppletGeometryCircle(Var(u"x"), Var(u"y"), Var(u"r")); },
         false, "parameterOnCircle(hx , hy , JGOB0X , JGOB0Y );"},
        {[](AppletGeometryObjectList& l) {
             auto* p = new SymScalarAppletGeometryPoint(Var(u"x"), Var(u"x"));
             l.Add(p);
             return new SymScalarAppletGeometryFunction(p, Var(u"x"), 0, 1, 150);
         },
         false, "parameterOnFunction(hx , hy );"},
        {[](AppletGeometryObjectList&) {
             return new SymScalarAppletGeometryInfiniteLine(Var(u"a"), Var(u"b"), Var(u"c"));
         },
         false, "parameterOnLine(hx , hy , JGOB0A , JGOB0B , JGOB0C );"},
        {[](AppletGeometryObjectList&) {
             return new SymScalarAppletGeometryConic(Var(u"a"), Var(u"b"), Var(u"c"), Var(u"d"), Var(u"e"), Var(u"f"));
         },
         false,
         "parameterOnConic(hx , hy , JGOB0A , JGOB0B , JGOB0C , JGOB0D , JGOB0E , JGOB0F , JGOB0X , JGOB0Y );"},
        {[](AppletGeometryObjectList& l) {
             auto* p = new SymScalarAppletGeometryPoint(Var(u"u"), Var(u"u"));
             l.Add(p);
             // The curve is JGOB1 because its point was added first, and the call uses the curve's
             // own name. Both range limits are printed, the upper one rounded to 15 significant
             // digits; the 150 does not appear.
             return new SymScalarAppletGeometryParametricCurve(p, Var(u"u"), -1.0, 6.283185307179586, 150);
         },
         false, "parameterOnCurve(hx , hy , JGOB1X , JGOB1Y , -1 , 6.28318530717959 );"},
        // A point path runs to its end point; a segment to its own end.
        {[](AppletGeometryObjectList&) { return new SymScalarAppletGeometryPoint(Var(u"a"), Var(u"b")); }, true,
         "parameterOnSegment(hx , hy , JGOB0X , JGOB0Y , JGOB9X , JGOB9Y );"},
        {[](AppletGeometryObjectList& l) {
             auto* a = new SymScalarAppletGeometryPoint(Var(u"a"), Var(u"b"));
             auto* b = new SymScalarAppletGeometryPoint(Var(u"c"), Var(u"d"));
             l.Add(a), l.Add(b);
             // The segment becomes JGOB2, but the call names its two ends instead. This case also
             // passes JGOB9, which must not appear: the segment's own end takes precedence.
             auto* s = new AppletGeometryLineSegment;
             s->start = a, s->end = b;
             return s;
         },
         true, "parameterOnSegment(hx , hy , JGOB0X , JGOB0Y , JGOB1X , JGOB1Y );"},
        // No parameter line: a point path without its end, an arc, a
        // polygon, a trace.
        {[](AppletGeometryObjectList&) { return new SymScalarAppletGeometryPoint(Var(u"a"), Var(u"b")); }, false, ""},
        {[](AppletGeometryObjectList&) { return new AppletGeometryArc(150); }, false, ""},
        {[](AppletGeometryObjectList&) { return new AppletGeometryPolygon; }, false, ""},
        {[](AppletGeometryObjectList&) {
             return new AppletGeometryTrace(Var(u"t"), SCReal(0.0), SCReal(1.0), SCReal(5.0));
         },
         false, ""},
    };
    for (const Case& c : cases) {
        // A new list for each case restarts the numbering at JGOB0; a shared one would shift the
        // names from case to case.
        AppletGeometryObjectList list;
        AppletGeometryObject* path = c.make(list);
        list.Add(path);
        auto* handlePoint = new SymScalarAppletGeometryPoint(Var(u"p"), Var(u"q"));
        list.Add(handlePoint);
        // This point lives on the stack and is never added to the list, so its name is set by
        // hand. The lists here reach JGOB3 at most, so JGOB9 cannot be mistaken for a listed
        // object.
        AppletGeometryPoint end;
        end.identifier = u"JGOB9";
        const DraggablePointProportionalScalarUIElement element(Var(u"s"), SCReal(0.0), SCReal(0.0), SCReal(1.0),
                                                                handlePoint, path, c.withEnd ? &end : nullptr,
                                                                SCReal(0.5));
        int index = 0;
        const std::string js = Written([&](CodeBuffer& b) { element.JavaScriptReadDragHandle(b, index); });
        std::string jsCall = c.call, luaCall = c.call;
        // The guard is needed: on an empty text find returns npos, and replace would then throw
        // out_of_range.
        if (!c.call.empty()) {
            jsCall.replace(jsCall.find("hx"), 2, "dragHandlesList[0].x");
            jsCall.replace(jsCall.find("hy"), 2, "dragHandlesList[0].y");
            luaCall.replace(luaCall.find("hx"), 2, "control.x");
            luaCall.replace(luaCall.find("hy"), 2, "control.y");
        }
        // Without a parameter call the condition and its braces are still written, just with
        // nothing between them.
        EXPECT_EQ(js, "if (commonGlobal.currentDraggable == 0) {\n" + (c.call.empty() ? "" : "s = " + jsCall + "\n") +
                          "}\n");
        const std::string lua = Written([&](CodeBuffer& b) { element.LuaControlEntry(b, true); });
        // The position is converted to world coordinates and stored in the control first, because
        // the parameter call reads control.x and control.y. The tab after p.y belongs to the
        // expected text. Paths without a call lose all three lines but keep setPos and
        // onDragHandleMove.
        const std::string handler =
            c.call.empty() ? std::string()
                           : "    local p  = transformCoord(commonGlobal.screen2World, sx,sy)\n"
                             "    control.x,control.y = p.x,p.y\t\n    s = " + luaCall + "\n";
        // The handle point's number varies with the helpers, from JGOB1 up to JGOB3 for the
        // segment, so the name is taken from the object after it was added.
        const std::string pointNames = Utf8(handlePoint->identifier);
        EXPECT_EQ(lua, ",{ x = " + pointNames + "X, y = " + pointNames + "Y, type = \"dragHandle\"\n"
                       ",onMove = function(control,sx,sy)\n    control:setPos(sx,sy)\n" + handler +
                       "    onDragHandleMove()\nend\n}\n");
    }
}

}  // namespace
