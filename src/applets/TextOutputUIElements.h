// The labels that show the current value of a figure measurement in an
// applet: a scalar as a number (every target), a vector as "(x, y)" (the
// page and Lua only; in Java it keeps an empty row of the panel). The
// writers refresh them in their output updates; in the Mathematica module
// the value is Dynamic.
#pragma once

#include <string>

#include "applets/UIElement.h"

class TextOutputScalarUIElement : public OutputScalarUIElement {
public:
    TextOutputScalarUIElement(const SymScalar& variable, std::int32_t format);

    void JavaDeclare(CodeBuffer& buffer) const override;
    void JavaCreate(const std::u16string& canvas, const std::u16string& panel, CodeBuffer& buffer) const override;
    void MathematicaControl(CodeBuffer& buffer, bool isLast) const override;
    void JavaScriptDeclare(CodeBuffer& buffer) const override;
    void JavaScriptWriteOutput(CodeBuffer& buffer) const override;
    void JavaScriptInit(CodeBuffer& buffer) const override;
    void HtmlTableRow(CodeBuffer& buffer) const override;
    void LuaWriteOutput(CodeBuffer& buffer, int& controlIndex) const override;
    bool LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const override;
};

class TextOutputVectorUIElement : public OutputVectorUIElement {
public:
    TextOutputVectorUIElement(const SymVector& variable, std::int32_t format);

    void JavaScriptDeclare(CodeBuffer& buffer) const override;
    void JavaScriptWriteOutput(CodeBuffer& buffer) const override;
    void JavaScriptInit(CodeBuffer& buffer) const override;
    void HtmlTableRow(CodeBuffer& buffer) const override;
    void LuaWriteOutput(CodeBuffer& buffer, int& controlIndex) const override;
    bool LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const override;
};
