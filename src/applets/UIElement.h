// Every input control and output display of a generated applet. An element
// knows the figure variable it stands for and writes its own fragments of
// program text for each target; the element lists run one pass per program
// section and call one operation of every element. Operations an element
// does not override write nothing.
//
// Ownership: the list that holds an element owns it and destroys it
// through a UIElement pointer; the element holds its own references to its
// variables. Writing never changes an element. Exporting thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/CodeGenerator.h"
#include "symbolic/nodes/SymScalar.h"

class CCodeGenerator;

class UIElement {
public:
    // Values of `kind`.
    static constexpr std::int32_t kScalar = 0;
    static constexpr std::int32_t kVector = 1;
    static constexpr std::int32_t kDragHandle = 2;
    static constexpr std::int32_t kDefaultFormat = 5;

    explicit UIElement(std::int32_t kind) : kind(kind) {}
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;
    virtual ~UIElement() = default;

    // Java applet: fields, creation in init(), reading, showing, animation step.
    virtual void JavaDeclare(CodeBuffer& buffer) const;
    virtual void JavaCreate(const std::u16string& canvas, const std::u16string& panel, CodeBuffer& buffer) const;
    virtual void JavaReadInput(const std::u16string& canvas, CodeBuffer& buffer) const;
    virtual void JavaWriteOutput(const std::u16string& canvas, CodeBuffer& buffer) const;
    virtual void JavaAnimate(const std::u16string& canvas, CodeBuffer& buffer) const;
    // Mathematica module. MathematicaDeclare: commaFirst says an earlier
    // element wrote an entry; true when this one wrote one.
    virtual bool MathematicaDeclare(CodeBuffer& buffer, bool commaFirst) const;
    virtual void MathematicaControl(CodeBuffer& buffer, bool isLast) const;
    virtual void MathematicaBind(CodeBuffer& buffer) const;
    virtual void MathematicaGraphics(CodeBuffer& buffer) const;
    // JavaScript program and HTML page. The handle index counts the drag
    // handles seen so far in the pass; a handle uses it and advances it.
    virtual void JavaScriptDeclare(CodeBuffer& buffer) const;
    virtual bool JavaScriptDragHandleEntry(CodeBuffer& buffer) const;
    virtual void JavaScriptReadDragHandle(CodeBuffer& buffer, int& handleIndex) const;
    virtual void JavaScriptReadInput(CodeBuffer& buffer) const;
    virtual void JavaScriptWriteDragHandle(CodeBuffer& buffer, int& handleIndex) const;
    virtual void JavaScriptWriteOutput(CodeBuffer& buffer) const;
    virtual void JavaScriptInit(CodeBuffer& buffer) const;
    virtual void JavaScriptWireEvents(CodeBuffer& buffer, bool boundsFollowFigure) const;
    virtual void HtmlTableRow(CodeBuffer& buffer) const;
    // Before a JavaScript or Lua generator writes declarations or the
    // recalculation function (function inputs register their functions).
    virtual void PrepareCodeGenerator(CCodeGenerator& generator) const;
    // Lua program. The control index is the element's position in
    // controlArray less one; every element advances it in LuaWriteOutput.
    virtual void LuaAfterControls(CodeBuffer& buffer) const;
    virtual void LuaReadInput(CodeBuffer& buffer, int& controlIndex) const;
    virtual void LuaWriteOutput(CodeBuffer& buffer, int& controlIndex) const;
    virtual void LuaInit(CodeBuffer& buffer) const;
    virtual void LuaWireEvents(CodeBuffer& buffer, bool boundsFollowFigure) const;
    virtual bool LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const;
    virtual std::u16string GetIdentifier() const { return identifier; }
    virtual int GetPanelRowCount() const { return 1; }

    // The digit count of `format` ("%d").
    std::u16string GetDigitsText() const;
    // "toFixed(n)" with bit 5 of `format` set, else "toPrecision(n)".
    std::u16string GetJavaScriptFormatCall() const;
    // "%.nf" with bit 5 of `format` set, else "%.ng".
    std::u16string GetCFormat() const;

    std::u16string label;
    std::u16string identifier;
    // Bits 0 to 4 the digit count; bit 5 fixed decimals instead of
    // significant digits; higher bits ignored.
    std::int32_t format = kDefaultFormat;
    std::int32_t kind;

protected:
    // Java: the label, then the control named by `identifier`, onto the panel.
    void JavaAddToPanel(const std::u16string& panel, CodeBuffer& buffer) const;
    // Mathematica: the row of the label and the control, "," unless last.
    void MathematicaRow(const std::u16string& control, bool isLast, CodeBuffer& buffer) const;
    // Lua: the comma before an entry that follows another, straight onto the text.
    static void LuaEntrySeparator(bool commaFirst, CodeBuffer& buffer);
};

// An element of one figure variable.
class ScalarUIElement : public UIElement {
public:
    // Label: the variable's own text; identifier "UI" + its program name.
    explicit ScalarUIElement(const SymScalar& variable);

    // The variable's Java and JavaScript text.
    virtual std::u16string GetVariableName() const;
    std::u16string GetMathematicaVariableName() const;

    SymScalar variable;
};

// A scalar input: Java reads it with GetValue.
class InputScalarUIElement : public ScalarUIElement {
public:
    using ScalarUIElement::ScalarUIElement;
    // canvas.var = identifier.GetValue();
    void JavaReadInput(const std::u16string& canvas, CodeBuffer& buffer) const override;
};

// A scalar output, identifier "UIOUT" + the variable's program name.
class OutputScalarUIElement : public ScalarUIElement {
public:
    explicit OutputScalarUIElement(const SymScalar& variable);
    // identifier.SetValue(canvas.var);
    void JavaWriteOutput(const std::u16string& canvas, CodeBuffer& buffer) const override;
};

// An element of a pair of figure variables, the x and y of a vector.
class VectorUIElement : public UIElement {
public:
    // Label "x, y"; identifier "UIvec" + x + "_" + y.
    explicit VectorUIElement(const SymVector& variable);

    std::u16string GetXName() const;
    std::u16string GetYName() const;
    std::u16string GetMathematicaXName() const;
    std::u16string GetMathematicaYName() const;
    std::u16string GetMathematicaIdentifier() const;

    SymVector variable;
};

class InputVectorUIElement : public VectorUIElement {
public:
    using VectorUIElement::VectorUIElement;
};

class OutputVectorUIElement : public VectorUIElement {
public:
    using VectorUIElement::VectorUIElement;
};
