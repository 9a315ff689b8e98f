// The UI element base: number formats, identifiers and default labels,
// the Java read and write lines; and the element list's passes: what they
// add between elements (separators, running indexes, the last element,
// the drag-handle filter) and that a destroyed list releases its elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppletTestSupport.h"
#include "applets/AppletText.h"
#include "applets/DragHandleInputUIElement.h"
#include "applets/SliderInputScalarUIElement.h"
#include "applets/TextInputUIElements.h"
#include "applets/TextOutputUIElements.h"
#include "applets/UIElementList.h"
#include "codegen/ProgramCodeGenerators.h"

namespace {

// The value 0.0 given here reaches the expected texts: in the Lua numbering test the output
// entries for d and for p, q read value = 0.0, while the text input for b shows the 1 it was
// constructed with.
SymScalar Var(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

// Stand-ins for the drag handles, and an input that writes a
// Mathematica local-variable entry as the dragged points do.
class TestDragHandle : public DragHandleInputUIElement {
public:
    // With dragged left null the handle stands for no figure object; the collecting test passes
    // one. The 0.400000 in the circle text below is a fixed literal and is not computed from the
    // 0.2 passed here.
    explicit TestDragHandle(const SymVector& v, gobject* dragged = nullptr)
        : DragHandleInputUIElement(v, SCReal(0.2), dragged)
    {
    }
    // Returns true because a line was written. A slider between two of these handles adds neither
    // an entry nor a second separator to the expected text.
    bool JavaScriptDragHandleEntry(CodeBuffer& b) const override
    {
        b.AppendLine(u"new Circle(" + GetXName() + u", " + GetYName() + u", 0.400000)");
        return true;
    }
    // The handle writes the index it was given and then moves it on, so the next handle gets the
    // following number. Without the increment two handles would both claim the same draggable;
    // elements that are no handles must leave the index alone.
    void JavaScriptReadDragHandle(CodeBuffer& b, int& index) const override
    {
        b.AppendLine(AppletFormat(u"if (commonGlobal.currentDraggable == %d) {", index));
        ++index;
    }
    void JavaScriptWriteDragHandle(CodeBuffer& b, int& index) const override
    {
        b.AppendLine(AppletFormat(u"dragHandlesList[%d].x = ", index) + GetXName() + u";");
        ++index;
    }
    bool LuaControlEntry(CodeBuffer& b, bool commaFirst) const override
    {
        if (commaFirst)
            b.Append(u",");
        b.AppendLine(u"{ x = " + GetXName() + u", y = " + GetYName() + u", type = \"dragHandle\"}");
        return true;
    }
    // Writing the identifier makes the order of the handles visible in the expected text, for
    // example "after UIveca_b" ahead of "after UIvecc_d".
    void LuaAfterControls(CodeBuffer& b) const override { b.AppendLine(u"after " + identifier); }
};

// An input that does declare something, in contrast to the slider and the plain scalar input. It
// puts the comma in front of its own name when told that an earlier element has declared, so two
// of them give "a" and then ",b".
class DeclaringInput : public InputScalarUIElement {
public:
    using InputScalarUIElement::InputScalarUIElement;
    bool MathematicaDeclare(CodeBuffer& b, bool commaFirst) const override
    {
        b.AppendLine((commaFirst ? u"," : u"") + GetVariableName());
        return true;
    }
};

// A slider from 0 to 1 in a loop, and an output, of the variable.
UIElement* Slider(const char16_t* name)
{
    // Allocated with new and not freed here: pass the result straight to a list's Append, since
    // the list releases its elements when it is destroyed. The same holds for Output.
    return new SliderInputScalarUIElement(Var(name), SCReal(0.0), SCReal(1.0), SCReal(0.5), 1, 4, 5);
}
UIElement* Output(const SymScalar& v) { return new TextOutputScalarUIElement(v, 5); }

TEST(UIElementText, NumberFormats)
{
    struct Case {
        std::int32_t format;
        const char* javaScript;
        const char* printf;
    };
    // The low five bits of a format are the digit count and the bit 32 selects fixed decimals. So
    // 37 = 32 + 5 gives toFixed(5), 63 = 32 + 31 gives toFixed(31), and 69 = 64 + 5 reads like
    // plain 5 because the bit 64 changes neither text.
    const Case cases[] = {{5, "toPrecision(5)", "%.5g"},
                          {37, "toFixed(5)", "%.5f"},
                          {69, "toPrecision(5)", "%.5g"},
                          {0, "toPrecision(0)", "%.0g"},
                          {32 + 31, "toFixed(31)", "%.31f"}};
    InputScalarUIElement element(Var(u"a"));
    EXPECT_EQ(element.format, 5);
    // One element serves for every case. Its format field is overwritten between the calls, so
    // both texts must be worked out from the field at call time and not kept from an earlier call.
    for (const Case& c : cases) {
        element.format = c.format;
        EXPECT_EQ(Utf8(element.GetJavaScriptFormatCall()), c.javaScript) << c.format;
        EXPECT_EQ(Utf8(element.GetCFormat()), c.printf) << c.format;
    }
}

TEST(UIElementText, IdentifiersAndDefaultLabels)
{
    // The same variable a gives "UIa" as an input and "UIOUTa" as an output, so both controls can
    // stand in one applet without a name clash. A vector joins its component names with "_" in the
    // identifier, which has to be one word, and with ", " in the label.
    InputScalarUIElement input(Var(u"a"));
    OutputScalarUIElement output(Var(u"a"));
    InputVectorUIElement vector(SymVector(Var(u"x"), Var(u"y")));
    EXPECT_EQ(Utf8(input.identifier), "UIa");
    EXPECT_EQ(Utf8(input.label), "a");
    EXPECT_EQ(input.kind, UIElement::kScalar);
    EXPECT_EQ(Utf8(output.identifier), "UIOUTa");
    EXPECT_EQ(Utf8(vector.identifier), "UIvecx_y");
    EXPECT_EQ(Utf8(vector.label), "x, y");
    EXPECT_EQ(Utf8(vector.GetMathematicaIdentifier()), "UIvecx_y");
    EXPECT_EQ(vector.kind, UIElement::kVector);
    EXPECT_EQ(Utf8(input.GetIdentifier()), "UIa");
    EXPECT_EQ(input.GetPanelRowCount(), 1);
}

TEST(UIElementText, JavaReadsInputsAndWritesOutputs)
{
    // All four calls write to this one buffer, so the exact two-line text at the end also proves
    // that the last two calls added nothing.
    CodeBuffer b;
    InputScalarUIElement(Var(u"a")).JavaReadInput(u"UICanvas", b);
    OutputScalarUIElement(Var(u"d")).JavaWriteOutput(u"UICanvas", b);
    // An output reads nothing and an input writes nothing.
    OutputScalarUIElement(Var(u"d")).JavaReadInput(u"UICanvas", b);
    InputScalarUIElement(Var(u"a")).JavaWriteOutput(u"UICanvas", b);
    EXPECT_EQ(Utf8(b.text), "UICanvas.a = UIa.GetValue();\nUIOUTd.SetValue(UICanvas.d);\n");
}

// Every pass of the list, with its results, into one text.
std::string AllPasses(const UIElementList& list, int& luaRead, int& luaWrite, bool& commaFirst, bool& declared)
{
    JavaScriptAppletCodeGenerator generator;
    CodeBuffer b;
    list.JavaDeclare(b);
    list.JavaCreate(u"UICanvas", u"UIPanel", b);
    list.JavaReadInput(u"UICanvas", b);
    list.JavaWriteOutput(u"UICanvas", b);
    list.JavaAnimate(u"UICanvas", b);
    list.MathematicaControl(b);
    list.MathematicaBind(b);
    declared = list.MathematicaDeclare(b);
    list.MathematicaGraphics(b);
    list.JavaScriptDragHandleEntries(b);
    list.JavaScriptDeclare(b);
    list.JavaScriptReadInput(b);
    list.JavaScriptWriteOutput(b);
    list.JavaScriptInit(b);
    list.JavaScriptWireEvents(b, true);
    list.HtmlTableRow(b);
    list.PrepareCodeGenerator(generator);
    list.LuaDragHandleAfterControls(b);
    list.LuaAfterControls(b);
    luaRead = list.LuaReadInput(b);
    // The start count 7 differs from 0 on purpose: an empty list has to hand back the count it was
    // given, and a result that began again from 0 would show up.
    luaWrite = list.LuaWriteOutput(b, 7);
    list.LuaInit(b);
    list.LuaWireEvents(b, false);
    list.LuaControlEntry(b, commaFirst);
    return Utf8(b.text);
}

TEST(UIElementList, EmptyPassesWriteNothing)
{
    UIElementList list;
    std::vector<gobject*> dragged;
    list.CollectDraggedObjects(dragged);
    EXPECT_TRUE(dragged.empty());
    // The separator flag goes in and out by reference. Running with both values shows that an
    // empty list neither sets it nor clears it, so a list written afterwards still knows whether
    // something came before.
    for (bool flag : {false, true}) {
        // The start values of read, write and declared differ from the expected results, so the
        // checks cannot succeed on variables that nobody has written.
        int read = -1;
        int write = -1;
        bool commaFirst = flag;
        bool declared = true;
        EXPECT_EQ(AllPasses(list, read, write, commaFirst, declared), "");
        EXPECT_EQ(read, 0);
        EXPECT_EQ(write, 7);
        EXPECT_EQ(commaFirst, flag);
        EXPECT_FALSE(declared);
    }
}

SymVector Pair(const char16_t* x, const char16_t* y) { return SymVector(Var(x), Var(y)); }

TEST(UIElementList, DragHandlesAroundASliderGiveOneSeparatorAndTheirOwnIndexes)
{
    UIElementList inputs;
    inputs.Append(new TestDragHandle(Pair(u"a", u"b")));
    inputs.Append(Slider(u"s"));
    inputs.Append(new TestDragHandle(Pair(u"c", u"d")));
    CodeBuffer entries;
    entries.AppendLine(u"var dragHandlesList = new Array(");
    inputs.JavaScriptDragHandleEntries(entries);
    entries.AppendLine(u");");
    // The first handle has no separator and the second begins with ", ". The slider between them
    // writes no circle and must not leave a comma of its own, which would put an empty argument
    // into the Array call.
    EXPECT_EQ(Utf8(entries.text), "var dragHandlesList = new Array(\nnew Circle(a, b, 0.400000)\n"
                                  ", new Circle(c, d, 0.400000)\n);\n");
    CodeBuffer read;
    inputs.JavaScriptReadInput(read);
    // The write pass counts the handles from 0 again and does not go on from the read pass, so the
    // same handle has the same index in both: a and b belong to 0, c and d to 1.
    inputs.JavaScriptWriteOutput(read);
    EXPECT_EQ(Utf8(read.text), "if (commonGlobal.currentDraggable == 0) {\ns = rangeVal(sliderUIs, rangeUIs);\n"
                               "textUIINUIs.innerHTML = eval(s).toPrecision(5);\n"
                               "if (commonGlobal.currentDraggable == 1) {\n"
                               "dragHandlesList[0].x = a;\ndragHandlesList[1].x = c;\n");
    CodeBuffer lua;
    inputs.LuaDragHandleAfterControls(lua);
    inputs.LuaAfterControls(lua);
    // The first pass writes the handles' lines and the second the slider's, and neither repeats
    // the other's elements. Between two handles the separator stands on a line of its own. Zero
    // prints as 0.0 but one as 1, which the exact text depends on.
    EXPECT_EQ(Utf8(lua.text), "after UIveca_b\n, \nafter UIvecc_d\nrangeUIsMin = 0.0\nrangeUIsMax = 1\n"
                              "UIsIntervalDelta = (rangeUIsMax - rangeUIsMin) / 40\nUIsIntervalDirection= 1\n");
}

TEST(UIElementList, CollectsTheDraggedObjectsOfTheHandlesOnly)
{
    // Figure objects are compared by identity only: any distinct addresses serve.
    int figureObjects[3] = {};
    auto figure = [&](int i) { return reinterpret_cast<gobject*>(&figureObjects[i]); };
    UIElementList inputs;
    inputs.Append(Slider(u"s"));
    inputs.Append(new TestDragHandle(Pair(u"a", u"b"), figure(1)));
    inputs.Append(Output(Var(u"d")));
    inputs.Append(new TestDragHandle(Pair(u"c", u"d"), figure(2)));
    // The vector already holds one object before the pass. It must still be there afterwards,
    // ahead of the others: collecting appends in list order and does not clear, so several lists
    // can fill one vector.
    std::vector<gobject*> dragged = {figure(0)};
    inputs.CollectDraggedObjects(dragged);
    EXPECT_EQ(dragged, (std::vector<gobject*>{figure(0), figure(1), figure(2)}));
    EXPECT_EQ(inputs.ItemAt(1)->kind, UIElement::kDragHandle);
}

TEST(UIElementList, LuaOutputsNumberedAfterTheInputs)
{
    UIElementList inputs;
    inputs.Append(Slider(u"a"));
    inputs.Append(new TextInputScalarUIElement(Var(u"b"), SCReal(1.0), 5));
    UIElementList outputs;
    outputs.Append(Output(Var(u"d")));
    outputs.Append(new TextOutputVectorUIElement(Pair(u"p", u"q"), 5));
    CodeBuffer b;
    // Level 2 indents each entry by eight spaces. The comma is appended before the line and its
    // indentation, which is why the expected text has the comma at the very start of the line.
    b.level = 2;
    // One flag runs through both lists. The first input finds it false and writes no comma; after
    // the inputs it is true, so the first output entry is separated from the last input.
    bool commaFirst = false;
    inputs.LuaControlEntry(b, commaFirst);
    outputs.LuaControlEntry(b, commaFirst);
    const std::string entries = Utf8(b.text);
    EXPECT_EQ(entries.find("        {label = \"a\", "), 0u) << entries;
    EXPECT_NE(entries.find("\n        }\n,        {label = \"b\", value = 1, type = \"textInput\"}\n"
                           ",        {label = \"d\", value = 0.0, type = \"output\"}\n"
                           ",        {label = \"p, q\", value = 0.0, type = \"output\"}\n"),
              std::string::npos)
        << entries;
    EXPECT_TRUE(commaFirst);
    CodeBuffer update;
    EXPECT_EQ(inputs.LuaReadInput(update), 2);
    // The inputs write no text in this pass but still raise the count from 0 to 2. The outputs go
    // on from there and, as Lua arrays start at 1, use controlArray[3] and controlArray[4].
    // Leaving out this call would make the outputs write into the inputs' controls.
    const int afterInputs = inputs.LuaWriteOutput(update, 0);
    EXPECT_EQ(afterInputs, 2);
    EXPECT_EQ(outputs.LuaWriteOutput(update, afterInputs), 4);
    EXPECT_EQ(Utf8(update.text), "a = controlArray[1].objValue:getValue()\n"
                                 "b = tonumber(controlArray[2].objValue:getText())\n"
                                 "controlArray[3].objValue:setText(string.format(\"%.5g\",d))\n"
                                 "controlArray[4].objValue:setText(\"(\" .. string.format(\"%.5g\",p)..\",\" .. "
                                 "string.format(\"%.5g\",q)..\")\")\n");
}

TEST(UIElementList, LuaEntryThatWritesNothingKeepsTheSeparator)
{
    UIElementList inputs;
    inputs.Append(Slider(u"a"));
    // The plain input writes no Lua entry. The flag set by the slider before it has to survive, so
    // that the second slider gets exactly one comma.
    inputs.Append(new InputScalarUIElement(Var(u"quiet")));
    inputs.Append(Slider(u"b"));
    CodeBuffer b;
    bool commaFirst = false;
    inputs.LuaControlEntry(b, commaFirst);
    const std::string entries = Utf8(b.text);
    EXPECT_EQ(entries.find("{label = \"a\", "), 0u) << entries;
    EXPECT_NE(entries.find("\n}\n,{label = \"b\", "), std::string::npos) << entries;
    EXPECT_EQ(entries.find("quiet"), std::string::npos) << entries;
}

TEST(UIElementList, MathematicaLastFlagAndRunningDeclareFlag)
{
    UIElementList inputs;
    inputs.Append(Slider(u"a"));
    // A single slider is also the last element, so its row ends without a comma. Once other
    // elements follow it, the same row ends with one.
    CodeBuffer one;
    inputs.MathematicaControl(one);
    EXPECT_EQ(Utf8(one.text), "Row[{Text[\"a \"],Slider[Dynamic[a],{0.0,1}]}]\n");
    inputs.Append(new InputScalarUIElement(Var(u"quiet")));
    inputs.Append(Slider(u"b"));
    CodeBuffer b;
    inputs.MathematicaControl(b);
    EXPECT_EQ(Utf8(b.text), "Row[{Text[\"a \"],Slider[Dynamic[a],{0.0,1}]}],\n"
                            "Row[{Text[\"b \"],Slider[Dynamic[b],{0.0,1}]}]\n");
    // Sliders declare nothing; elements that do learn of the ones before.
    EXPECT_FALSE(inputs.MathematicaDeclare(b));
    UIElementList declaring;
    declaring.Append(new DeclaringInput(Var(u"a")));
    declaring.Append(Slider(u"quiet"));
    // The flag must outlive the silent slider: a declares without a comma, the slider writes
    // nothing, and b still learns that something was declared and writes ",b".
    declaring.Append(new DeclaringInput(Var(u"b")));
    CodeBuffer d;
    EXPECT_TRUE(declaring.MathematicaDeclare(d));
    EXPECT_EQ(Utf8(d.text), "a\n,b\n");
}

TEST(UIElementList, DestroyedListReleasesEveryElementAndItsVariables)
{
    const SymScalar a = Var(u"a");
    const SymScalar x = Var(u"x");
    const SymScalar y = Var(u"y");
    // Taken while the local a holds its own reference, so the later comparison measures just what
    // the list added and gave back.
    const int before = a->GetRefCount();
    {
        UIElementList list;
        list.Append(new SliderInputScalarUIElement(a, SCReal(0.0), SCReal(1.0), SCReal(0.5), 1, 4, 5));
        list.Append(Output(a));
        list.Append(new TestDragHandle(SymVector(x, y)));
        // Shows that the elements really hold references. Without this check the equality after
        // the block would also pass if the list had never kept the variable.
        EXPECT_GT(a->GetRefCount(), before);
    }
    EXPECT_EQ(a->GetRefCount(), before);
    // One reference is left, the local x itself: the handle, its vector and the temporary vector
    // passed to it have all let go.
    EXPECT_EQ(x->GetRefCount(), 1);
    EXPECT_EQ(y->GetRefCount(), 1);
}

}  // namespace
