/*
 * Writes the pieces of generated Java, Mathematica, JavaScript and Lua code that tie the two
 * coordinates of a vector variable to one draggable handle. The free functions at the top build
 * the text of the handle blocks, and the element's methods fill in its own names and append the
 * result to the caller's buffer. The element itself is not changed; the running position among the
 * handles or controls is the caller's index, which the methods taking it by reference advance by
 * one.
 */
#include "applets/DragHandleInputUIElement.h"

#include "applets/AppletText.h"

namespace {

// The current values in the Mathematica declaration: 15 significant digits.
constexpr int kValueDigits = 15;

}  // namespace

// The radius is twice the handle size: a size of 3 gives "6.000000".
std::u16string HandleRadiusText(SCReal handleSize) { return AppletFormat(u"%f", 2.0 * handleSize.value); }

void AppendDraggedHandleBlock(CodeBuffer& buffer, int handleIndex, const std::vector<std::u16string>& body)
{
    buffer.AppendLine(AppletFormat(u"if (commonGlobal.currentDraggable == %d) {", handleIndex));
    for (const std::u16string& line : body)
        buffer.AppendLine(line);
    buffer.AppendLine(u"}");
}

void AppendPlaceHandle(CodeBuffer& buffer, int handleIndex, const std::u16string& x, const std::u16string& y)
{
    const std::u16string handle = AppletFormat(u"dragHandlesList[%d]", handleIndex);
    buffer.AppendLine(handle + u".x = " + x + u"; " + handle + u".y = " + y + u"; ");
}

// The body lines may use the callback's parameters sx and sy, the new screen position. They stand
// between setPos and onDragHandleMove, so the variables they assign are already up to date when
// onDragHandleMove runs.
void AppendLuaDragHandleEntry(CodeBuffer& buffer, bool commaFirst, const std::u16string& x, const std::u16string& y,
                              const std::vector<std::u16string>& onMoveBody)
{
    if (commaFirst)
        buffer.Append(u",");
    buffer.AppendLine(u"{ x = " + x + u", y = " + y + u", type = \"dragHandle\"");
    buffer.AppendLine(u",onMove = function(control,sx,sy)");
    buffer.LevelUp();
    buffer.AppendLine(u"control:setPos(sx,sy)");
    for (const std::u16string& line : onMoveBody)
        buffer.AppendLine(line);
    buffer.AppendLine(u"onDragHandleMove()");
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.AppendLine(u"}");
}

void DragHandleInputUIElement::JavaDeclare(CodeBuffer& buffer) const
{
    buffer.AppendLine(u"DraggableHandle " + identifier + u";");
}

// The canvas must already exist in the generated program when this code runs, since the handle
// takes its starting position from the canvas's two fields.
void DragHandleInputUIElement::JavaCreate(const std::u16string& canvas, const std::u16string&,
                                          CodeBuffer& buffer) const
{
    buffer.AppendLine(identifier + u" = new DraggableHandle( " + canvas + u"," + canvas + u"." + GetXName() + u"," +
                      canvas + u"." + GetYName() + u" );");
    buffer.AppendLine(u"UIhandles.AddHandle(" + identifier + u");");
}

void DragHandleInputUIElement::JavaReadInput(const std::u16string& canvas, CodeBuffer& buffer) const
{
    buffer.AppendLine(canvas + u"." + GetXName() + u" = " + identifier + u".GetXValue();");
    buffer.AppendLine(canvas + u"." + GetYName() + u" = " + identifier + u".GetYValue();");
}

bool DragHandleInputUIElement::MathematicaDeclare(CodeBuffer& buffer, bool commaFirst) const
{
    if (commaFirst)
        buffer.Append(u",");
    buffer.AppendLine(GetMathematicaIdentifier() + u"={" + variable.GetX().GetValue().Format(kValueDigits) + u"," +
                      variable.GetY().GetValue().Format(kValueDigits) + u"}");
    return true;
}

// The declared identifier holds a pair, and the coordinate names become dynamic views of it. For
// {3,4}, First gives 3; Rest gives {4}, whose First is 4.
void DragHandleInputUIElement::MathematicaBind(CodeBuffer& buffer) const
{
    buffer.AppendLine(GetMathematicaXName() + u"=Dynamic@First[" + GetMathematicaIdentifier() + u"];");
    buffer.AppendLine(GetMathematicaYName() + u"=Dynamic@First[Rest[" + GetMathematicaIdentifier() + u"]];");
}

// The leading comma separates the locator from what stands before it;
// AppletWriter::WriteMathematicaModule removes it when no shape precedes.
void DragHandleInputUIElement::MathematicaGraphics(CodeBuffer& buffer) const
{
    buffer.AppendLine(u",Locator[Dynamic[" + GetMathematicaIdentifier() + u"]]");
}

bool DragHandleInputUIElement::JavaScriptDragHandleEntry(CodeBuffer& buffer) const
{
    buffer.AppendLine(u"new Circle(" + GetXName() + u", " + GetYName() + u", " + HandleRadiusText(handleSize) + u")");
    return true;
}

// The generated block runs only while this handle is the one being dragged, so the variables of
// other handles keep their values. The index must count handles in the order of their entries in
// dragHandlesList, and is advanced here for the next element.
void DragHandleInputUIElement::JavaScriptReadDragHandle(CodeBuffer& buffer, int& handleIndex) const
{
    const std::u16string handle = AppletFormat(u"dragHandlesList[%d]", handleIndex);
    AppendDraggedHandleBlock(buffer, handleIndex,
                             {GetXName() + u" = " + handle + u".x; " + GetYName() + u" = " + handle + u".y; "});
    ++handleIndex;
}

void DragHandleInputUIElement::JavaScriptWriteDragHandle(CodeBuffer& buffer, int& handleIndex) const
{
    AppendPlaceHandle(buffer, handleIndex, GetXName(), GetYName());
    ++handleIndex;
}

// Copies the variables into the control's position, not the other way round. Lua arrays start at 1
// while the index counts from 0, so index 0 addresses controlArray[1].
void DragHandleInputUIElement::LuaReadInput(CodeBuffer& buffer, int& controlIndex) const
{
    const std::u16string control = AppletFormat(u"controlArray[%d]", controlIndex + 1);
    buffer.AppendLine(control + u".x = " + GetXName());
    buffer.AppendLine(control + u".y = " + GetYName());
    ++controlIndex;
}

bool DragHandleInputUIElement::LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const
{
    // The callback receives screen coordinates, while the variables hold world coordinates; the
    // point is converted once into p and both variables are read from it.
    AppendLuaDragHandleEntry(buffer, commaFirst, GetXName(), GetYName(),
                             {u"local p  = transformCoord(commonGlobal.screen2World, sx,sy)", GetXName() + u" = p.x",
                              GetYName() + u" = p.y"});
    return true;
}
