/*
 * Turns the kind of a path into one line of runtime code that computes a parameter from a handle's
 * place, and wraps that line for the JavaScript and Lua programs. ParameterLine is the shared
 * core: the JavaScript read step hands it the coordinates of an entry in dragHandlesList, the Lua
 * control entry hands it the control's own, and both accept an empty result. In JavaScript the
 * variable is set in the read step; in Lua the onMove handler sets it. The read and write methods
 * advance the index they are given by one, so that the next element finds its own slot.
 */
#include "applets/DraggablePointProportionalScalarUIElement.h"

#include "applets/AppletGeometryCircle.h"
#include "applets/AppletGeometryConic.h"
#include "applets/AppletGeometryLineSegment.h"
#include "applets/AppletGeometryParametricCurve.h"
#include "applets/AppletText.h"
#include "applets/DragHandleInputUIElement.h"

namespace {

// Digits for a parametric curve's start and end values, which go into the program as literal
// numbers and not as names of variables.
constexpr int kRangeDigits = 15;

// ", " + X + " , " + Y of a point: the names after "hx , hy" of a segment.
std::u16string PointNames(const AppletGeometryPoint& p) { return u" , " + p.GetXName() + u" , " + p.GetYName(); }

}  // namespace

// The handle point must not be null and must live until the export is done, because the entry and
// write methods read its names through the pointer. The path may be null: each dynamic_cast then
// yields null and ParameterLine returns an empty text.
DraggablePointProportionalScalarUIElement::DraggablePointProportionalScalarUIElement(
    const SymScalar& variable, SCReal, SCReal, SCReal, AppletGeometryPoint* handlePoint, AppletGeometryObject* path,
    AppletGeometryPoint* pathEnd, SCReal handleSize)
    : InputScalarUIElement(variable), handlePoint(handlePoint), path(path), pathEnd(pathEnd), handleSize(handleSize)
{
}

// hx and hy are expressions of the target language, not numbers. For a variable t, "control.x",
// "control.y" and a segment with ends (x1, y1) and (x2, y2) the result is "t =
// parameterOnSegment(control.x , control.y , x1 , y1 , x2 , y2 );". The closing semicolon is valid
// in both JavaScript and Lua.
std::u16string DraggablePointProportionalScalarUIElement::ParameterLine(const std::u16string& hx,
                                                                        const std::u16string& hy) const
{
    const std::u16string head = GetVariableName() + u" = ";
    // The parenthesis stays open here; each branch adds its own arguments and closes it with "
    // );".
    const std::u16string at = u"(" + hx + u" , " + hy;
    // The first kind that matches decides; derived kinds match their base.
    if (const auto* c = dynamic_cast<const SymScalarAppletGeometryCircle*>(path))
        return head + u"parameterOnCircle" + at + u" , " + c->GetXName() + u" , " + c->GetYName() + u" );";
    if (dynamic_cast<const SymScalarAppletGeometryFunction*>(path) != nullptr)
        return head + u"parameterOnFunction" + at + u" );";
    if (const auto* l = dynamic_cast<const SymScalarAppletGeometryInfiniteLine*>(path))
        return head + u"parameterOnLine" + at + u" , " + l->GetAName() + u" , " + l->GetBName() + u" , " +
               l->GetCName() + u" );";
    if (const auto* q = dynamic_cast<const SymScalarAppletGeometryConic*>(path))
        return head + u"parameterOnConic" + at + u" , " + q->GetAName() + u" , " + q->GetBName() + u" , " +
               q->GetCName() + u" , " + q->GetDName() + u" , " + q->GetEName() + u" , " + q->GetFName() + u" , " +
               q->GetXName() + u" , " + q->GetYName() + u" );";
    if (const auto* k = dynamic_cast<const SymScalarAppletGeometryParametricCurve*>(path))
        return head + u"parameterOnCurve" + at + u" , " + k->GetXName() + u" , " + k->GetYName() + u" , " +
               k->startValue.Format(kRangeDigits) + u" , " + k->endValue.Format(kRangeDigits) + u" );";
    // This branch returns in both cases, so a point without its second point never reaches the
    // segment test below.
    if (const auto* a = dynamic_cast<const AppletGeometryPoint*>(path))
        return pathEnd == nullptr ? std::u16string()
                                  : head + u"parameterOnSegment" + at + PointNames(*a) + PointNames(*pathEnd) + u" );";
    // A segment that lacks an end falls through to the empty text.
    if (const auto* s = dynamic_cast<const AppletGeometryLineSegment*>(path))
        if (s->start != nullptr && s->end != nullptr)
            return head + u"parameterOnSegment" + at + PointNames(*s->start) + PointNames(*s->end) + u" );";
    return std::u16string();
}

void DraggablePointProportionalScalarUIElement::JavaDeclare(CodeBuffer& buffer) const
{
    // GetJavaClassName is virtual, so a derived class can change the declared type without
    // overriding this method.
    buffer.AppendLine(GetJavaClassName() + u" " + identifier + u";");
}

bool DraggablePointProportionalScalarUIElement::JavaScriptDragHandleEntry(CodeBuffer& buffer) const
{
    // The centre is given by the point's variable names, so those must be declared before the
    // handle list is evaluated. The radius is a number: a handle size of 0.1 gives 0.200000.
    buffer.AppendLine(u"new Circle(" + handlePoint->GetXName() + u", " + handlePoint->GetYName() + u", " +
                      HandleRadiusText(handleSize) + u")");
    return true;
}

void DraggablePointProportionalScalarUIElement::JavaScriptReadDragHandle(CodeBuffer& buffer, int& handleIndex) const
{
    const std::u16string handle = AppletFormat(u"dragHandlesList[%d]", handleIndex);
    const std::u16string line = ParameterLine(handle + u".x", handle + u".y");
    AppendDraggedHandleBlock(buffer, handleIndex,
                             line.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{line});
    // Advances even when there was no parameter line, because the element still has its entry in
    // dragHandlesList. Otherwise every later element would read its neighbour's handle.
    ++handleIndex;
}

void DraggablePointProportionalScalarUIElement::JavaScriptWriteDragHandle(CodeBuffer& buffer, int& handleIndex) const
{
    AppendPlaceHandle(buffer, handleIndex, handlePoint->GetXName(), handlePoint->GetYName());
    ++handleIndex;
}

void DraggablePointProportionalScalarUIElement::LuaReadInput(CodeBuffer&, int& controlIndex) const
{
    // No text is needed, since the onMove handler from LuaControlEntry has already set the
    // variable; the control still has to be counted.
    ++controlIndex;
}

void DraggablePointProportionalScalarUIElement::LuaWriteOutput(CodeBuffer& buffer, int& controlIndex) const
{
    // Lua tables count from 1: controlIndex 0 addresses controlArray[1].
    const std::u16string control = AppletFormat(u"controlArray[%d]", controlIndex + 1);
    buffer.AppendLine(control + u".x = " + handlePoint->GetXName());
    buffer.AppendLine(control + u".y = " + handlePoint->GetYName());
    ++controlIndex;
}

bool DraggablePointProportionalScalarUIElement::LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const
{
    const std::u16string line = ParameterLine(u"control.x", u"control.y");
    std::vector<std::u16string> body;
    // The order matters: the parameter line reads control.x and control.y, so the screen position
    // must first be converted to world coordinates and stored there.
    if (!line.empty())
        body = {u"local p  = transformCoord(commonGlobal.screen2World, sx,sy)", u"control.x,control.y = p.x,p.y\t",
                line};
    AppendLuaDragHandleEntry(buffer, commaFirst, handlePoint->GetXName(), handlePoint->GetYName(), body);
    return true;
}
