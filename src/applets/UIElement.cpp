/*
 * Writes the pieces of program text that are the same for many applet controls: the do-nothing
 * defaults of each target's operations, the number-format calls, and the label and identifier of
 * scalar and vector elements. The constructors derive the names once from the variable, and later
 * operations put those stored names into the text. Scalar inputs and outputs add the Java lines
 * that copy a value between the canvas and a control. Text goes into the caller's buffer, and the
 * elements stay unchanged.
 */
#include "applets/UIElement.h"

#include "applets/AppletText.h"
#include "symbolic/nodes/RValue.h"

namespace {

constexpr std::int32_t kDigitBits = 31;
constexpr std::int32_t kFixedBit = 32;
// The own-syntax text of a default label: 15 significant digits.
constexpr int kLabelTextDigits = 15;
// ToJavaText: a variable writes its plain name.
constexpr int kPlainNameFlag = 1;

std::u16string JavaName(const SymScalar& s) { return s->ToJavaText(kPlainNameFlag); }
std::u16string MathematicaName(const SymScalar& s) { return s->ToMathematicaText(0); }
std::u16string OwnText(const SymScalar& s) { return s.ToLinearText(kLabelTextDigits); }

}  // namespace

void UIElement::JavaDeclare(CodeBuffer&) const {}
void UIElement::JavaCreate(const std::u16string&, const std::u16string&, CodeBuffer&) const {}
void UIElement::JavaReadInput(const std::u16string&, CodeBuffer&) const {}
void UIElement::JavaWriteOutput(const std::u16string&, CodeBuffer&) const {}
void UIElement::JavaAnimate(const std::u16string&, CodeBuffer&) const {}
// False reports that no entry was written, so the caller's comma state stays as it was.
bool UIElement::MathematicaDeclare(CodeBuffer&, bool) const { return false; }
void UIElement::MathematicaControl(CodeBuffer&, bool) const {}
void UIElement::MathematicaBind(CodeBuffer&) const {}
void UIElement::MathematicaGraphics(CodeBuffer&) const {}
void UIElement::JavaScriptDeclare(CodeBuffer&) const {}
bool UIElement::JavaScriptDragHandleEntry(CodeBuffer&) const { return false; }
void UIElement::JavaScriptReadDragHandle(CodeBuffer&, int&) const {}
void UIElement::JavaScriptReadInput(CodeBuffer&) const {}
void UIElement::JavaScriptWriteDragHandle(CodeBuffer&, int&) const {}
void UIElement::JavaScriptWriteOutput(CodeBuffer&) const {}
void UIElement::JavaScriptInit(CodeBuffer&) const {}
void UIElement::JavaScriptWireEvents(CodeBuffer&, bool) const {}
void UIElement::HtmlTableRow(CodeBuffer&) const {}
void UIElement::PrepareCodeGenerator(CCodeGenerator&) const {}
void UIElement::LuaAfterControls(CodeBuffer&) const {}
void UIElement::LuaReadInput(CodeBuffer&, int&) const {}
// Unlike the other defaults this one has an effect: an element that writes nothing still takes a
// place in controlArray. An override has to advance the index too, or later elements address the
// wrong control.
void UIElement::LuaWriteOutput(CodeBuffer&, int& controlIndex) const { ++controlIndex; }
void UIElement::LuaInit(CodeBuffer&) const {}
void UIElement::LuaWireEvents(CodeBuffer&, bool) const {}
bool UIElement::LuaControlEntry(CodeBuffer&, bool) const { return false; }

std::u16string UIElement::GetDigitsText() const { return AppletFormat(u"%d", format & kDigitBits); }

std::u16string UIElement::GetJavaScriptFormatCall() const
{
    // With format 5 this gives toPrecision(5); with 37, which is 32 + 5, it gives toFixed(5).
    return ((format & kFixedBit) != 0 ? u"toFixed(" : u"toPrecision(") + GetDigitsText() + u")";
}

std::u16string UIElement::GetCFormat() const
{
    return u"%." + GetDigitsText() + ((format & kFixedBit) != 0 ? u"f" : u"g");
}

void UIElement::JavaAddToPanel(const std::u16string& panel, CodeBuffer& buffer) const
{
    // Only the label is escaped, because it lands inside a string literal; the identifier is
    // written as program text.
    buffer.AppendLine(panel + u".add(new Label( \"" + EscapeStringLiteral(label, AppletLanguage::Java) + u"\"));");
    buffer.AppendLine(panel + u".add(" + identifier + u");");
}

void UIElement::MathematicaRow(const std::u16string& control, bool isLast, CodeBuffer& buffer) const
{
    buffer.AppendLine(u"Row[{Text[\"" + EscapeStringLiteral(label, AppletLanguage::Mathematica) + u" \"]," + control +
                      u"}]" + (isLast ? u"" : u","));
}

void UIElement::LuaEntrySeparator(bool commaFirst, CodeBuffer& buffer)
{
    if (commaFirst)
        buffer.Append(u",");
}

ScalarUIElement::ScalarUIElement(const SymScalar& variable) : UIElement(kScalar), variable(variable)
{
    // Both names here read the constructor's parameter, which hides the member of the same name.
    label = OwnText(variable);
    identifier = u"UI" + JavaName(variable);
}

std::u16string ScalarUIElement::GetVariableName() const { return JavaName(variable); }

std::u16string ScalarUIElement::GetMathematicaVariableName() const { return MathematicaName(variable); }

void InputScalarUIElement::JavaReadInput(const std::u16string& canvas, CodeBuffer& buffer) const
{
    buffer.AppendLine(canvas + u"." + GetVariableName() + u" = " + identifier + u".GetValue();");
}

OutputScalarUIElement::OutputScalarUIElement(const SymScalar& variable) : ScalarUIElement(variable)
{
    // Replaces the base's "UI" name, so a variable a that is both input and output gets two
    // controls, UIa and UIOUTa. During construction the virtual GetVariableName resolves to this
    // class's version, not to an override further down.
    identifier = u"UIOUT" + GetVariableName();
}

void OutputScalarUIElement::JavaWriteOutput(const std::u16string& canvas, CodeBuffer& buffer) const
{
    buffer.AppendLine(identifier + u".SetValue(" + canvas + u"." + GetVariableName() + u");");
}

VectorUIElement::VectorUIElement(const SymVector& variable) : UIElement(kVector), variable(variable)
{
    label = OwnText(variable.GetX()) + u", " + OwnText(variable.GetY());
    identifier = u"UIvec" + GetXName() + u"_" + GetYName();
}

std::u16string VectorUIElement::GetXName() const { return JavaName(variable.GetX()); }
std::u16string VectorUIElement::GetYName() const { return JavaName(variable.GetY()); }
std::u16string VectorUIElement::GetMathematicaXName() const { return MathematicaName(variable.GetX()); }
std::u16string VectorUIElement::GetMathematicaYName() const { return MathematicaName(variable.GetY()); }

std::u16string VectorUIElement::GetMathematicaIdentifier() const
{
    // Built anew from the Mathematica names, since the stored identifier holds the Java spelling.
    return u"UIvec" + GetMathematicaXName() + u"_" + GetMathematicaYName();
}
