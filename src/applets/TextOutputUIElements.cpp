/*
 * Writes the read-only fields in which the generated applet shows a number or a pair of
 * coordinates. In the page, a declared variable is bound to the row's span once, and the output
 * code then fills that span at each update. In Lua there is no such variable: a field is reached
 * by its position in controlArray, so entries and output calls must keep the same order. The
 * scalar and vector classes share the helpers below and differ in the text they build.
 */
#include "applets/TextOutputUIElements.h"

#include "applets/AppletText.h"

namespace {

// What both kinds of output write alike, given the element.

void DeclareText(const UIElement& e, CodeBuffer& buffer) { buffer.AppendLine(u"var text" + e.identifier + u";"); }

// Must run before the output code uses the variable, and after the span with this id, written by
// OutputRow, is in the page.
void FindText(const UIElement& e, CodeBuffer& buffer)
{
    buffer.AppendLine(u"text" + e.identifier + u" = document.getElementById(\"" + e.identifier + u"\");");
}

// The label cell and the span the update fills.
void OutputRow(const UIElement& e, CodeBuffer& buffer)
{
    buffer.AppendLine(u"<tr>");
    buffer.AppendLine(u" <td>" + EscapeHtmlText(e.label) + u"</td>");
    buffer.AppendLine(u" <td colspan=\"3\"> <span id=\"" + e.identifier + u"\"></span> </td>");
    buffer.AppendLine(u"</tr>");
}

// Writes no comma of its own, so callers put LuaEntrySeparator before it. The 0.0 holds the place
// until the first output.
void OutputEntry(const UIElement& e, CodeBuffer& buffer)
{
    buffer.AppendLine(u"{label = \"" + EscapeStringLiteral(e.label, AppletLanguage::Lua) +
                      u"\", value = 0.0, type = \"output\"}");
}

// controlArray[n].objValue:setText(text), n the index plus one.
void SetControlText(int& controlIndex, const std::u16string& text, CodeBuffer& buffer)
{
    // text is inserted as a Lua expression, so literal parts must bring their own quotes. Index 0
    // addresses controlArray[1] and leaves 1 for the next element.
    buffer.AppendLine(AppletFormat(u"controlArray[%d].objValue:setText(", controlIndex + 1) + text + u")");
    ++controlIndex;
}

}  // namespace

TextOutputScalarUIElement::TextOutputScalarUIElement(const SymScalar& variable, std::int32_t format)
    : OutputScalarUIElement(variable)
{
    this->format = format;
}

void TextOutputScalarUIElement::JavaDeclare(CodeBuffer& buffer) const
{
    buffer.AppendLine(u"RealLabel " + identifier + u";");
}

void TextOutputScalarUIElement::JavaCreate(const std::u16string& canvas, const std::u16string& panel,
                                           CodeBuffer& buffer) const
{
    buffer.AppendLine(identifier + u" = new RealLabel( " + canvas + u"." + GetVariableName() + u" );");
    JavaAddToPanel(panel, buffer);
}

void TextOutputScalarUIElement::MathematicaControl(CodeBuffer& buffer, bool isLast) const
{
    MathematicaRow(u"Dynamic[" + GetMathematicaVariableName() + u"]", isLast, buffer);
}

void TextOutputScalarUIElement::JavaScriptDeclare(CodeBuffer& buffer) const { DeclareText(*this, buffer); }

void TextOutputScalarUIElement::JavaScriptWriteOutput(CodeBuffer& buffer) const
{
    buffer.AppendLine(u"text" + identifier + u".innerHTML = " + GetVariableName() + u"." + GetJavaScriptFormatCall() +
                      u";");
}

void TextOutputScalarUIElement::JavaScriptInit(CodeBuffer& buffer) const { FindText(*this, buffer); }
void TextOutputScalarUIElement::HtmlTableRow(CodeBuffer& buffer) const { OutputRow(*this, buffer); }

void TextOutputScalarUIElement::LuaWriteOutput(CodeBuffer& buffer, int& controlIndex) const
{
    // The formatting happens in the running applet: for a variable a and a format of %.2f, the
    // argument is string.format("%.2f",a).
    SetControlText(controlIndex, u"string.format(\"" + GetCFormat() + u"\"," + GetVariableName() + u")", buffer);
}

bool TextOutputScalarUIElement::LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const
{
    LuaEntrySeparator(commaFirst, buffer);
    OutputEntry(*this, buffer);
    return true;
}

TextOutputVectorUIElement::TextOutputVectorUIElement(const SymVector& variable, std::int32_t format)
    : OutputVectorUIElement(variable)
{
    this->format = format;
}

void TextOutputVectorUIElement::JavaScriptDeclare(CodeBuffer& buffer) const { DeclareText(*this, buffer); }

void TextOutputVectorUIElement::JavaScriptWriteOutput(CodeBuffer& buffer) const
{
    const std::u16string fmt = GetJavaScriptFormatCall();
    // The brackets and the comma are string literals in the generated script, joined to the two
    // formatted coordinates: 1 and 2 with two decimals show as (1.00, 2.00).
    buffer.AppendLine(u"text" + identifier + u".innerHTML = \"(\" + " + GetXName() + u"." + fmt + u" + \", \" + " +
                      GetYName() + u"." + fmt + u" + \")\";");
}

void TextOutputVectorUIElement::JavaScriptInit(CodeBuffer& buffer) const { FindText(*this, buffer); }
void TextOutputVectorUIElement::HtmlTableRow(CodeBuffer& buffer) const { OutputRow(*this, buffer); }

void TextOutputVectorUIElement::LuaWriteOutput(CodeBuffer& buffer, int& controlIndex) const
{
    const std::u16string fmt = GetCFormat();
    // Both coordinates go into one control, so the index moves on by one and not by two. The Lua
    // text has no space after the comma: (1.00,2.00).
    SetControlText(controlIndex,
                   u"\"(\" .. string.format(\"" + fmt + u"\"," + GetXName() + u")..\",\" .. string.format(\"" + fmt +
                       u"\"," + GetYName() + u")..\")\"",
                   buffer);
}

bool TextOutputVectorUIElement::LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const
{
    // The comma belongs between entries, so it is written before this one and only when the caller
    // asks for it.
    LuaEntrySeparator(commaFirst, buffer);
    OutputEntry(*this, buffer);
    return true;
}
