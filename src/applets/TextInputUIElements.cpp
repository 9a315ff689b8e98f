/*
 * Writes the text boxes of the generated applet, one kind for a number and one for a function of
 * x, together with the code that reads them. The function box derives from the number box and
 * reuses its declarations, wiring, row and entry writers, replacing the names, the starting text
 * and the read code. For the starting text, the function's definition is rewritten in x by
 * DefinitionInX, turned into target code by a generator, and escaped where it is written. In the
 * page, declarations come first, then the lookup of the box, then the wiring, whose handler is
 * called once straight away.
 */
#include "applets/TextInputUIElements.h"

#include "applets/AppletText.h"
#include "codegen/ProgramCodeGenerators.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "symbolic/nodes/FunctionApplication.h"

namespace {

// The Lua box shows its real numbers with two significant digits.
constexpr int kLuaBodyDigits = 2;

}  // namespace

TextInputScalarUIElement::TextInputScalarUIElement(const SymScalar& variable, SCReal initialValue,
                                                   std::int32_t format)
    : InputScalarUIElement(variable), initialValue(initialValue)
{
    this->format = format;
}

// Virtual so that JavaDeclare and JavaCreate serve the function box as well, with only the class
// name changed.
std::u16string TextInputScalarUIElement::GetJavaClassName() const { return u"RealTextField"; }

void TextInputScalarUIElement::JavaDeclare(CodeBuffer& buffer) const
{
    buffer.AppendLine(GetJavaClassName() + u" " + identifier + u";");
}

void TextInputScalarUIElement::JavaCreate(const std::u16string& canvas, const std::u16string& panel,
                                          CodeBuffer& buffer) const
{
    buffer.AppendLine(identifier + u" = new " + GetJavaClassName() + u"( " + canvas + u"." + GetVariableName() + u" );");
    JavaAddToPanel(panel, buffer);
}

void TextInputScalarUIElement::MathematicaControl(CodeBuffer& buffer, bool isLast) const
{
    MathematicaRow(u"InputField[Dynamic[" + GetMathematicaVariableName() + u"]]", isLast, buffer);
}

void TextInputScalarUIElement::JavaScriptDeclare(CodeBuffer& buffer) const
{
    buffer.AppendLine(u"var text" + identifier + u";");
}

void TextInputScalarUIElement::JavaScriptReadInput(CodeBuffer& buffer) const
{
    // The box's value is a string; without eval a later + in the figure's code would join text
    // instead of adding numbers.
    buffer.AppendLine(GetVariableName() + u" = eval(text" + identifier + u".value);");
}

void TextInputScalarUIElement::JavaScriptInit(CodeBuffer& buffer) const
{
    // Must run before JavaScriptWireEvents, which sets a handler on the element found here. The id
    // is the one HtmlTableRow gives the box.
    buffer.AppendLine(u"text" + identifier + u" = document.getElementById(\"" + GetIdentifier() + u"\");");
    buffer.AppendLine(u" ");
}

void TextInputScalarUIElement::JavaScriptWireEvents(CodeBuffer& buffer, bool boundsFollowFigure) const
{
    buffer.AppendLine(u"text" + identifier + u".onchange = function() {");
    buffer.AppendLine(RuntimeUpdateLine(boundsFollowFigure));
    buffer.AppendLine(u"};");
    buffer.AppendLine(u" ");
    buffer.AppendLine(u" ");
    // Makes the first update from the starting text, before the user has changed anything.
    buffer.AppendLine(u"text" + identifier + u".onchange();");
    buffer.AppendLine(u" ");
}

// The label is escaped here, but controlCell goes in as raw HTML, so the caller must escape
// whatever figure text it contains.
void TextInputScalarUIElement::WriteHtmlRow(CodeBuffer& buffer, const std::u16string& controlCell) const
{
    buffer.AppendLine(u"<tr>");
    buffer.AppendLine(u" <td>" + EscapeHtmlText(label) + u"</td>");
    buffer.AppendLine(controlCell);
    buffer.AppendLine(u"</tr>");
}

void TextInputScalarUIElement::HtmlTableRow(CodeBuffer& buffer) const
{
    WriteHtmlRow(buffer, u" <td> <input id=\"" + GetIdentifier() + u"\" type = \"number\" style=\"width:99%\" value=\"" +
                             AppletFormat(GetCFormat(), initialValue.value) + u"\" /> </td>");
}

void TextInputScalarUIElement::LuaReadInput(CodeBuffer& buffer, int& controlIndex) const
{
    // tonumber yields nil when the text is not a number. The index counts from 0 and Lua tables
    // from 1, and it moves on by one so that the next element reads the next control.
    buffer.AppendLine(GetVariableName() +
                      AppletFormat(u" = tonumber(controlArray[%d].objValue:getText())", controlIndex + 1));
    ++controlIndex;
}

void TextInputScalarUIElement::WriteLuaEntry(CodeBuffer& buffer, bool commaFirst, const std::u16string& value,
                                             const char16_t* type) const
{
    LuaEntrySeparator(commaFirst, buffer);
    // value is inserted as a bare Lua expression: a number can be passed as it is, while text must
    // arrive already quoted and escaped.
    buffer.AppendLine(u"{label = \"" + EscapeStringLiteral(label, AppletLanguage::Lua) + u"\", value = " + value +
                      u", type = \"" + type + u"\"}");
}

bool TextInputScalarUIElement::LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const
{
    WriteLuaEntry(buffer, commaFirst, AppletFormat(GetCFormat(), initialValue.value), u"textInput");
    return true;
}

// The 0.0 only satisfies the base constructor; this class writes its starting text from the
// function body and never shows the number.
FunctionTextInputScalarUIElement::FunctionTextInputScalarUIElement(const SymScalar& variable, bool multiline,
                                                                   std::int32_t format)
    : TextInputScalarUIElement(variable, SCReal(0.0), format), multiline(multiline)
{
    // Set in the body, when the base part is complete and the call reaches this class's
    // GetVariableName. For an application of a function named f the identifier becomes "UIFf", and
    // the names of the box's script variable follow from it.
    identifier = u"UIF" + GetVariableName();
}

bool FunctionTextInputScalarUIElement::IsFunctionApplication() const
{
    return variable.GetTypeId() == NodeType::FunctionApplication;
}

std::u16string FunctionTextInputScalarUIElement::GetJavaClassName() const { return u"FunctionTextField"; }

std::u16string FunctionTextInputScalarUIElement::GetVariableName() const
{
    // The type test is what makes the static_cast valid, so the two must stay together.
    if (IsFunctionApplication())
        return static_cast<const FunctionApplication*>(variable.GetNode())->GetOwnName();
    return TextInputScalarUIElement::GetVariableName();
}

void FunctionTextInputScalarUIElement::JavaScriptDeclare(CodeBuffer& buffer) const
{
    TextInputScalarUIElement::JavaScriptDeclare(buffer);
    // A stand-in until the box is first read.
    buffer.AppendLine(u"var " + GetVariableName() + u"=Math.sin;");
}

// The typed text becomes the body of a function of x, inside with(Math) so that sin can be written
// without a prefix. In a single-line box, sin(x)^2 turns into with(Math){ return sin(x)**2;}. A
// multiline box gets no return added, because its text brings its own.
void FunctionTextInputScalarUIElement::JavaScriptReadInput(CodeBuffer& buffer) const
{
    // "^" is read as the power it means in a formula, never as JavaScript's
    // exclusive or; a text that is no function (half typed, say) keeps the
    // function the box held before instead of stopping the update.
    buffer.AppendLine(u"try { " + GetVariableName() + u" = new Function(\"x\",\"with(Math){ " +
                      (multiline ? u"" : u"return ") + u"\"+text" + identifier +
                      u".value.replace(/\\^/g,\"**\")+\";}\"); } catch (e) { }");
}

void FunctionTextInputScalarUIElement::PrepareCodeGenerator(CCodeGenerator& generator) const
{
    if (IsFunctionApplication())
        generator.RegisterFunction(variable);
}

void FunctionTextInputScalarUIElement::LuaInit(CodeBuffer& buffer) const
{
    // The identity function stands in until a typed text has compiled, so that the figure can call
    // the name from the start.
    buffer.AppendLine(GetVariableName() + u"= function(x) return x end");
}

void FunctionTextInputScalarUIElement::LuaReadInput(CodeBuffer& buffer, int& controlIndex) const
{
    const std::u16string name = GetVariableName();
    // The typed text is compiled as an assignment: x^2 in the box of f gives f=function(x)  return
    // x^2 end. Such a chunk sees globals but not the caller's locals, so the function's name must
    // be a global. Lua's ^ already means power and needs no replacing.
    buffer.AppendLine(u"local update" + name + u" = loadstring(\"" + name + u"=function(x)  return \" .. " +
                      AppletFormat(u"controlArray[%d]", controlIndex + 1) + u".objValue:getText()..\" end\")");
    // loadstring returns nil for text that does not compile; the test then skips the call and the
    // previous function stays in force.
    buffer.AppendLine(u"if update" + name + u"~=nil then update" + name + u"() end");
    ++controlIndex;
}

bool FunctionTextInputScalarUIElement::LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const
{
    // The quotes and the escaping are added here because WriteLuaEntry inserts the value as it is.
    WriteLuaEntry(buffer, commaFirst, u"\"" + EscapeStringLiteral(GetLuaBody(), AppletLanguage::Lua) + u"\"",
                  u"functionTextInput");
    return true;
}

void FunctionTextInputScalarUIElement::HtmlTableRow(CodeBuffer& buffer) const
{
    // Escaped once for both branches, which place it in a textarea or in a quoted attribute. The
    // textarea text starts with return because the read code adds none for a multiline box.
    const std::u16string body = EscapeHtmlText(GetJavaScriptBody());
    if (multiline)
        WriteHtmlRow(buffer, u" <td colspan=\"4\"> <textarea id=\"" + GetIdentifier() +
                                 u"\" style=\"width:99%\" rows=\"8\" wrap=\"off\"> return " + body + u"</textarea></td>");
    else
        WriteHtmlRow(buffer, u" <td colspan=\"4\"> <input id=\"" + GetIdentifier() + u"\" style=\"width:99%\" value=\"" +
                                 body + u"\" /> </td>");
}

namespace {

// The function the application applies, as it stands now, applied to a
// fresh x with every other variable at its current value; null when the
// function has no definition.
SymScalar DefinitionInX(const SymScalar& application)
{
    // The cast is valid only for a function application; both callers test for that first.
    const SymFunction& function = static_cast<const FunctionApplication*>(application.GetNode())->GetFunction();
    if (function.IsNull())
        return SymScalar(nullptr);
    const SymFunction definition = function->GetDefinition();
    if (definition.IsNull())
        return SymScalar(nullptr);
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    SymScalar body = definition->ApplyToArgument(x);
    // The body gets its own nodes before the steps below alter it, so that the function's
    // definition is not changed along with it.
    body.DeepCopy();
    SCRealReevaluateFunctional refresh;
    // Values are refreshed before they are put in, so that the numbers written are the current
    // ones.
    refresh.Visit(body);
    // x is exempt, or it would be replaced by its value 0 as well. With a = 3, a*x^2 becomes
    // 3*x^2.
    SCReplaceVariablesExceptFunctional numbers(x);
    body.ApplyFunctional(numbers);
    return body;
}

}  // namespace

std::u16string FunctionTextInputScalarUIElement::GetLuaBody() const
{
    const SymScalar body = IsFunctionApplication() ? DefinitionInX(variable) : SymScalar(nullptr);
    // Reached for a plain variable and also for an application whose function is null or has no
    // definition.
    if (body.IsNull())
        return u"x^3/10";
    LuaCodeGenerator generator;
    // LuaReadInput compiles the text of the box, so the applet calculates with these shortened
    // numbers: 3.14159 is shown and used as 3.1.
    generator.digits = kLuaBodyDigits;
    return body->ToGeneratorText(generator);
}

std::u16string FunctionTextInputScalarUIElement::GetJavaScriptBody() const
{
    const SymScalar body = IsFunctionApplication() ? DefinitionInX(variable) : SymScalar(nullptr);
    if (body.IsNull())
        return std::u16string();
    if (multiline) {
        JavaScriptCodeGenerator generator;
        return body->ToGeneratorText(generator);
    }
    JavaScriptNoMathCodeGenerator generator;
    return body->ToGeneratorText(generator);
}
