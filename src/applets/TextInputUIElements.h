// The boxes in which the applet's user types: a number for a figure
// variable, or a function of x that the figure uses. Each writes its
// declaration, control, read code and recalculation wiring for every
// target; the runtime library supplies the Java fields, the Lua controls
// and the update calls.
//
// What the user types is run by the applet in the user's own page (eval,
// new Function, loadstring): that is the feature. What comes from the
// figure (the label, the function's starting text) is escaped for the
// HTML or string literal it is written into, so it shows as written and
// never becomes code.
#pragma once

#include <string>

#include "applets/UIElement.h"
#include "numeric/SCReal.h"

class TextInputScalarUIElement : public InputScalarUIElement {
public:
    TextInputScalarUIElement(const SymScalar& variable, SCReal initialValue, std::int32_t format);

    // "RealTextField".
    virtual std::u16string GetJavaClassName() const;

    void JavaDeclare(CodeBuffer& buffer) const override;
    void JavaCreate(const std::u16string& canvas, const std::u16string& panel, CodeBuffer& buffer) const override;
    void MathematicaControl(CodeBuffer& buffer, bool isLast) const override;
    void JavaScriptDeclare(CodeBuffer& buffer) const override;
    void JavaScriptReadInput(CodeBuffer& buffer) const override;
    void JavaScriptInit(CodeBuffer& buffer) const override;
    void JavaScriptWireEvents(CodeBuffer& buffer, bool boundsFollowFigure) const override;
    void HtmlTableRow(CodeBuffer& buffer) const override;
    void LuaReadInput(CodeBuffer& buffer, int& controlIndex) const override;
    bool LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const override;

    // The value written into the HTML box and the Lua control at the start.
    SCReal initialValue;

protected:
    // "<tr>" and the label cell, the row's control cell, "</tr>".
    void WriteHtmlRow(CodeBuffer& buffer, const std::u16string& controlCell) const;
    // The separating comma when asked, then the control-table entry.
    void WriteLuaEntry(CodeBuffer& buffer, bool commaFirst, const std::u16string& value, const char16_t* type) const;
};

// A box holding a function of x. Its variable is normally an application
// f(x) of a document function: the box is named by the function and the
// program calls the function the box defines.
class FunctionTextInputScalarUIElement : public TextInputScalarUIElement {
public:
    // multiline: the box holds statements with their own return, else an
    // expression in x.
    FunctionTextInputScalarUIElement(const SymScalar& variable, bool multiline, std::int32_t format);

    // "FunctionTextField".
    std::u16string GetJavaClassName() const override;
    // The applied function's name for a function application, else the
    // variable's own program name.
    std::u16string GetVariableName() const override;

    void JavaScriptDeclare(CodeBuffer& buffer) const override;
    void JavaScriptReadInput(CodeBuffer& buffer) const override;
    void PrepareCodeGenerator(CCodeGenerator& generator) const override;
    void LuaInit(CodeBuffer& buffer) const override;
    void LuaReadInput(CodeBuffer& buffer, int& controlIndex) const override;
    bool LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const override;
    void HtmlTableRow(CodeBuffer& buffer) const override;

    // The text the box shows at the start: the function's definition in x,
    // every other variable at its current value. Without a function
    // application: "x^3/10" in Lua and nothing in the page.
    std::u16string GetLuaBody() const;
    std::u16string GetJavaScriptBody() const;

    bool multiline;

private:
    bool IsFunctionApplication() const;
};
