/*
 * Writes a circle as program text for Java, JavaScript, Lua and Mathematica. CollectValues defines
 * the centre and radius under names built from the identifier, and the draw and bounds text refers
 * to those names rather than to numbers, so the definitions must run first. The bounds methods
 * share one corner writer, and the JavaScript draws share one call head and one outline.
 */
#include "applets/AppletGeometryCircle.h"

#include "symbolic/nodes/SymScalarList.h"

void SymScalarAppletGeometryCircle::CollectValues(SymScalarList& values) const
{
    values.AppendCopy(ProgramValue(GetXName(), centreX));
    values.AppendCopy(ProgramValue(GetYName(), centreY));
    values.AppendCopy(ProgramValue(GetRName(), radius));
}

void SymScalarAppletGeometryCircle::Corners(CodeBuffer& buffer, const std::u16string& call,
                                            const std::u16string& separator, const std::u16string& close) const
{
    // For identifier "c" the JavaScript lines are wrld.extend(cX - cR, cY - cR); and then the same
    // with plus signs. A negative radius swaps the two corners but keeps the square: X 5 and R -2
    // give 7, then 3.
    for (const char16_t* sign : {u" - ", u" + "})
        buffer.AppendLine(call + GetXName() + sign + GetRName() + separator + GetYName() + sign + GetRName() + close);
}

void SymScalarAppletGeometryCircle::JavaBounds(const std::u16string& box, CodeBuffer& buffer) const
{
    Corners(buffer, box + u".Extend(", u" , ", u");");
}

void SymScalarAppletGeometryCircle::JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const
{
    // The DrawCircle call has no colour argument, so the colour must be written before it.
    JavaColour(graphics, buffer);
    buffer.AppendLine(u"DrawCircle(" + graphics + u" , " + GetXName() + u" , " + GetYName() + u" , " + GetRName() +
                      u" , " + (HasFill() ? u"1" : u"0") + u"," + DecimalText(lineWidth) + u");");
}

std::u16string SymScalarAppletGeometryCircle::DrawCircleHead(const std::u16string& context) const
{
    // The text ends after the radius with a comma, so the caller has to continue with the fill
    // flag, the colour and the width.
    return u"drawCircle(TranMat, " + context + u", " + GetXName() + u", " + GetYName() + u", " + GetRName() + u", ";
}

void SymScalarAppletGeometryCircle::JavaScriptOutline(CodeBuffer& buffer, const std::u16string& context) const
{
    // The last colour argument is a transparency, as in the fill call, so 0 makes the outline
    // opaque whatever fillTransparency holds.
    buffer.AppendLine(DrawCircleHead(context) + u"false, " +
                      FormatRgbaColour(GetLineRed(), GetLineGreen(), GetLineBlue(), 0) + u", " +
                      DecimalText(lineWidth) + u");");
}

void SymScalarAppletGeometryCircle::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    // An unfilled circle writes one call, a filled one two; writing the outline first would let
    // the fill cover its inner half.
    if (HasFill())
        buffer.AppendLine(DrawCircleHead(context) + u"true, " +
                          FormatRgbaColour(GetFillRed(), GetFillGreen(), GetFillBlue(), fillTransparency) + u", " +
                          DecimalText(lineWidth) + u");");
    JavaScriptOutline(buffer, context);
}

void SymScalarAppletGeometryCircle::JavaScriptTraceDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    JavaScriptOutline(buffer, context);
}

void SymScalarAppletGeometryCircle::JavaScriptBounds(CodeBuffer& buffer) const
{
    Corners(buffer, u"wrld.extend(", u", ", u");");
}

void SymScalarAppletGeometryCircle::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    const bool filled = HasFill();
    // One call carries both colours here. An unfilled circle still passes {0,0,0}, which keeps the
    // width and line style in their argument positions.
    buffer.AppendLine(u"drawCircle(TranMat, " + context + u", " + GetXName() + u", " + GetYName() + u", " +
                      GetRName() + u"," + (filled ? u"true" : u"false") + u", " + GetLineLuaColour() + u", " +
                      (filled ? FormatLuaColour(GetFillRed(), GetFillGreen(), GetFillBlue()) : u"{0,0,0}") + u", " +
                      DecimalText(lineWidth) + u", " + GetLineStyleText() + u");");
}

void SymScalarAppletGeometryCircle::LuaBounds(CodeBuffer& buffer) const
{
    Corners(buffer, u"wrld:extend(", u", ", u")");
}

void SymScalarAppletGeometryCircle::MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const
{
    MathematicaColour(buffer);
    const std::u16string line =
        (HasFill() ? u"Disk[{" : u"Circle[{") + GetXName() + u"," + GetYName() + u"}," + GetRName() + u"]";
    // The primitives form a comma-separated list, so the last one must go without the comma.
    buffer.AppendLine(isLast ? line : line + u",");
}
