/*
 * Writes a point for the four targets: a dot, an optional label, and an extension of the bounding
 * box. The text refers to the coordinates only by variable name; the symbolic kind supplies their
 * definitions through CollectValues under those same names. Labels come from the figure, so each
 * is escaped for its target language before it goes between quotes.
 */
#include "applets/AppletGeometryPoint.h"

#include "applets/AppletText.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// Both JavaScript and Lua spell the two words this way, so one helper serves both.
std::u16string TrueOrFalse(bool flag) { return flag ? u"true" : u"false"; }

}  // namespace

void AppletGeometryPoint::JavaBounds(const std::u16string& box, CodeBuffer& buffer) const
{
    buffer.AppendLine(box + u".Extend(" + GetXName() + u" , " + GetYName() + u");");
}

void AppletGeometryPoint::JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const
{
    // The Java graphics object keeps its current colour between calls, so order matters: label
    // colour, label, line colour, dot. Setting the line colour before the label would paint the
    // dot in the label's colour.
    if (showLabel) {
        buffer.AppendLine(graphics + AppletFormat(u".setColor(new Color(%ld,%ld,%ld));", long{GetLabelRed()},
                                                  long{GetLabelGreen()}, long{GetLabelBlue()}));
        // Without escaping, a double quote in the label would end the literal and break the
        // generated program.
        buffer.AppendLine(u"DrawString(" + graphics + u" , " + GetXName() + u" , " + GetYName() + u" , \"" +
                          EscapeStringLiteral(label, AppletLanguage::Java) + u"\");");
    }
    JavaColour(graphics, buffer);
    // The size is in pixels: drawn as a circle in figure units it covered
    // the figure with discs.
    buffer.AppendLine(u"DrawDot(" + graphics + u" , " + GetXName() + u" , " + GetYName() + u" , " +
                      AppletFormat(u"%f", size.value) + u");");
}

void AppletGeometryPoint::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    // Formatted once because the dot and its label receive the same radius; %f writes 3 as
    // 3.000000.
    const std::u16string radius = AppletFormat(u"%f", GetDotRadius());
    buffer.AppendLine(u"drawPoint(TranMat, " + context + u", " + GetXName() + u", " + GetYName() + u", " + radius +
                      u", \"" + FormatHexColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + u"\", " +
                      TrueOrFalse(draggable) + u");");
    if (showLabel)
        buffer.AppendLine(u"drawString(wrld, TranMat, " + context + u", " + GetXName() + u" , " + GetYName() +
                          u" , \"" + EscapeStringLiteral(label, AppletLanguage::JavaScript) + u"\", " + radius +
                          u", \"" + FormatHexColour(GetLabelRed(), GetLabelGreen(), GetLabelBlue()) + u"\");");
}

void AppletGeometryPoint::JavaScriptTraceDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    // A trace gets the bare dot: no label, and a fixed false in place of the draggable flag, even
    // when the point itself is a handle.
    buffer.AppendLine(u"drawPoint(TranMat, " + context + u", " + GetXName() + u", " + GetYName() + u", " +
                      AppletFormat(u"%f", GetDotRadius()) + u", \"" +
                      FormatHexColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + u"\", false);");
}

void AppletGeometryPoint::JavaScriptBounds(CodeBuffer& buffer) const
{
    buffer.AppendLine(u"wrld.extend(" + GetXName() + u", " + GetYName() + u");");
}

void AppletGeometryPoint::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    // Lua takes its radius from GetLuaDotRadius, in the trace drawing too, where JavaScript uses
    // GetDotRadius.
    const std::u16string radius = AppletFormat(u"%f", GetLuaDotRadius());
    buffer.AppendLine(u"drawPoint(TranMat, " + context + u", " + GetXName() + u", " + GetYName() + u", " + radius +
                      u", " + FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + u", " +
                      TrueOrFalse(draggable) + u")");
    if (showLabel)
        buffer.AppendLine(u"drawString(wrld, TranMat, " + context + u", " + GetXName() + u" , " + GetYName() +
                          u" , \"" + EscapeStringLiteral(label, AppletLanguage::Lua) + u"\", " + radius + u", " +
                          FormatLuaColour(GetLabelRed(), GetLabelGreen(), GetLabelBlue()) + u")");
}

void AppletGeometryPoint::LuaTraceDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    buffer.AppendLine(u"drawPoint(TranMat, " + context + u", " + GetXName() + u", " + GetYName() + u", " +
                      AppletFormat(u"%f", GetLuaDotRadius()) + u"," +
                      FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + u", false)");
}

void AppletGeometryPoint::LuaBounds(CodeBuffer& buffer) const
{
    // The colon is Lua's method call, which passes wrld itself as the first argument; a dot would
    // leave it out.
    buffer.AppendLine(u"wrld:extend(" + GetXName() + u", " + GetYName() + u")");
}

void AppletGeometryPoint::MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const
{
    // A Mathematica colour applies to the primitives after it, so it has to be written first. It
    // brings its own comma, which leaves isLast to govern the primitive alone.
    MathematicaColour(buffer);
    // A labelled point becomes a Text with no Point beside it, such as Text["A" ,
    // {JGOB2X,JGOB2Y},{1,1}]. The offset {1,1} puts the upper right corner of the text at the
    // coordinates.
    const std::u16string primitive =
        showLabel ? u"Text[\"" + EscapeStringLiteral(label, AppletLanguage::Mathematica) + u"\" , {" + GetXName() +
                        u"," + GetYName() + u"},{1,1}]"
                  : u"Point[{" + GetXName() + u" , " + GetYName() + u"}]";
    buffer.AppendLine(isLast ? primitive : primitive + u",");
}

void SymScalarAppletGeometryPoint::CollectValues(SymScalarList& values) const
{
    // Registers x and y under the names used in the drawing and bounds lines, for example JGOB2X
    // and JGOB2Y. If the names differed, those lines would read variables the program does not
    // compute.
    values.AppendCopy(ProgramValue(GetXName(), x));
    values.AppendCopy(ProgramValue(GetYName(), y));
}
