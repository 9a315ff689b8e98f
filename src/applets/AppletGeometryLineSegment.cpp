/*
 * Writes segments, infinite lines and coordinate axes as single runtime calls, with a colour line
 * first for Java and Mathematica. A segment reads the variable names of its two end points, so
 * both pointers must be set and those points' coordinates defined before the text runs. An
 * infinite line relies on the three coefficients that CollectValues defines, while an axis passes
 * constants chosen by its index.
 */
#include "applets/AppletGeometryLineSegment.h"

#include "applets/AppletText.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// Separates entries of the Mathematica list: "Red" becomes "Red," unless it is the last entry.
std::u16string WithComma(const std::u16string& line, bool isLast) { return isLast ? line : line + u","; }

}  // namespace

void AppletGeometryLineSegment::JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const
{
    JavaColour(graphics, buffer);
    // Both end points are dereferenced without a null check, here and in the other segment
    // writers.
    buffer.AppendLine(u"DrawLine(" + graphics + u" , " + start->GetXName() + u" , " + start->GetYName() + u" , " +
                      end->GetXName() + u" , " + end->GetYName() + u"," + DecimalText(lineWidth) + u" );");
}

void AppletGeometryLineSegment::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    // The colour is a quoted hex string in JavaScript, while the Lua call passes a colour value
    // without quotes and adds the line style at the end.
    buffer.AppendLine(u"drawLine(TranMat, " + context + u", " + start->GetXName() + u", " + start->GetYName() +
                      u", " + end->GetXName() + u", " + end->GetYName() + u", \"" + GetLineHexColour() + u"\", " +
                      DecimalText(lineWidth) + u", " + DecimalText(arrowPlacement) + u");");
}

void AppletGeometryLineSegment::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    buffer.AppendLine(u"drawLine(TranMat, " + context + u", " + start->GetXName() + u", " + start->GetYName() +
                      u", " + end->GetXName() + u", " + end->GetYName() + u", " + GetLineLuaColour() + u", " +
                      DecimalText(lineWidth) + u", " + DecimalText(arrowPlacement) + u", " + GetLineStyleText() + u");");
}

void AppletGeometryLineSegment::MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const
{
    MathematicaColour(buffer);
    buffer.AppendLine(WithComma(u"Line[{{" + start->GetXName() + u" , " + start->GetYName() + u"},{" +
                                    end->GetXName() + u" , " + end->GetYName() + u" }}]",
                                isLast));
}

void SymScalarAppletGeometryInfiniteLine::CollectValues(SymScalarList& values) const
{
    // The names come from the same getters the draw and bounds text uses, so a renamed variable
    // changes in its definition and its uses together.
    values.AppendCopy(ProgramValue(GetAName(), a));
    values.AppendCopy(ProgramValue(GetBName(), b));
    values.AppendCopy(ProgramValue(GetCName(), c));
}

void SymScalarAppletGeometryInfiniteLine::JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const
{
    JavaColour(graphics, buffer);
    // Unlike the segment's Java call, this one carries no line width.
    buffer.AppendLine(u"DrawInfiniteLine(" + graphics + u" , " + GetAName() + u" , " + GetBName() + u" , " +
                      GetCName() + u");");
}

void SymScalarAppletGeometryInfiniteLine::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    buffer.AppendLine(u"drawInfiniteLine(wrld, TranMat, " + context + u", " + GetAName() + u", " + GetBName() +
                      u", " + GetCName() + u", \"" + GetLineHexColour() + u"\", " + DecimalText(lineWidth) + u");");
}

void SymScalarAppletGeometryInfiniteLine::JavaScriptLineBounds(CodeBuffer& buffer) const
{
    // This is a separate method from the ordinary bounds because the call is given the box itself
    // along with the line, which has no end points to extend it by.
    buffer.AppendLine(u"iLineExtend(wrld, " + GetAName() + u", " + GetBName() + u", " + GetCName() + u");");
}

void SymScalarAppletGeometryInfiniteLine::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    buffer.AppendLine(u"drawInfiniteLine(wrld, TranMat, " + context + u", " + GetAName() + u", " + GetBName() +
                      u", " + GetCName() + u", " + GetLineLuaColour() + u", " + DecimalText(lineWidth) + u", " +
                      GetLineStyleText() + u")");
}

void SymScalarAppletGeometryInfiniteLine::LuaLineBounds(CodeBuffer& buffer) const
{
    buffer.AppendLine(u"iLineExtend(wrld, " + GetAName() + u", " + GetBName() + u", " + GetCName() + u")");
}

void SymScalarAppletGeometryInfiniteLine::MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const
{
    MathematicaColour(buffer);
    // Writing nothing would leave the list with a trailing comma if this were the last entry,
    // since the entry before it has already written one.
    buffer.AppendLine(WithComma(u"Red", isLast));
}

std::u16string AppletGeometryAxis::AxisTriple() const
{
    // Read as a x + b y + c = 0, the triple 0, 1, 0 is the line y = 0, the horizontal axis, and 1,
    // 0, 0 is x = 0, the vertical one. The trailing comma lets the colour follow directly.
    if (axisIndex == 0)
        return u"0, 1, 0, ";
    if (axisIndex == 1)
        return u"1, 0, 0, ";
    return std::u16string();
}

void AppletGeometryAxis::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    const std::u16string triple = AxisTriple();
    // An empty triple means an index other than 0 or 1. Going on would write a call with three
    // arguments too few, shifting the ones after them.
    if (triple.empty())
        return;
    // The label flag is written as 1 or 0, not as true or false. The label colour comes last,
    // through virtual getters, so a derived class can replace it without touching this text.
    buffer.AppendLine(u"drawAxis(wrld, TranMat, InvTranMat, " + context + u", " + triple + u"\"" + GetLineHexColour() +
                      u"\", " + DecimalText(lineWidth) + u", " + DecimalText(axisIndex) + u", " + DecimalText(units) + u", " +
                      DecimalText(showLabels ? 1 : 0) + u", \"" +
                      FormatHexColour(GetTextRed(), GetTextGreen(), GetTextBlue()) + u"\");");
}

void AppletGeometryAxis::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    const std::u16string triple = AxisTriple();
    if (triple.empty())
        return;
    // The arguments keep the JavaScript order; the two colours differ in form, being Lua colour
    // values instead of quoted hex strings.
    buffer.AppendLine(u"drawAxis(wrld, TranMat, InvTranMat, " + context + u", " + triple + GetLineLuaColour() + u", " +
                      DecimalText(lineWidth) + u", " + DecimalText(axisIndex) + u", " + DecimalText(units) + u", " +
                      DecimalText(showLabels ? 1 : 0) + u", " +
                      FormatLuaColour(GetTextRed(), GetTextGreen(), GetTextBlue()) + u");");
}
