// The program writers: one applet model becomes the text of one program.
// AppletWriter writes the Java applet and the Mathematica module (and is
// the base of the others); JavaScriptAppletWriter the HTML5 page with its program;
// LuaAppletWriter the Lua program. Every writer first runs Prepare, which
// decides which variables the program declares and computes.
//
// A writer is made on the stack for one export, run once and dropped; it
// refers to the model without owning it and changes it only through the
// model's passes (the draggable and skip flags of objects). Exporting
// thread only. Nothing here fails: the Write operations answer true.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "applets/AppletModel.h"
#include "symbolic/nodes/CodeGenerator.h"
#include "symbolic/nodes/SymScalarList.h"

class CEURLEncoderInterface;
class gobject;

// The text targets of the declaration line.
enum class AppletDeclarationForm { Java, JavaScript, Lua };

// prefix + name + " = " + value + suffix: the variable's Java text, and
// its current value with 15 significant digits ("0" when not finite,
// "0.0" below 1e-12).
std::u16string AppletDeclarationLine(const SymScalar& variable, AppletDeclarationForm form);

class AppletWriter {
public:
    AppletWriter(AppletModel& model, const std::u16string& appletName);
    AppletWriter(const AppletWriter&) = delete;
    AppletWriter& operator=(const AppletWriter&) = delete;

    // Fills computedValues (the objects' intermediate variables, then the
    // outputs that are not inputs, last output first) and internalInputs
    // (the free variables read, canonical order). Always true.
    bool Prepare();
    // The applet class appletName (controls, animation thread, event
    // handlers) and its canvas class appletName + "Canvas" (the figure's
    // variables, their recalculation and the drawing). The runtime's
    // "Utility.j" and "RealCanv.j" are appended by the caller.
    bool WriteJavaApplet(CodeBuffer& buffer);
    // Panel@DynamicModule[ {...}, Column@{ controls, outputs, graphic } ]
    // with no final line feed.
    bool WriteMathematicaModule(CodeBuffer& buffer);

    AppletModel& model;
    SymScalarList computedValues;
    SymScalarList internalInputs;
    SymScalarList outputValues;
    std::u16string appletName;
    std::u16string panelPosition = u"\"South\"";
    int appletWidth = 400;
    int appletHeight = 400;

protected:
    // The FIXED_ASPECT_RATIO and FIXED_BOUNDS flags, the background colour
    // line, the declaration lines of the internal inputs and computed
    // values under their comment lines (each group closed by a two-blank
    // line) and the comment that opens the declaration code.
    void WriteDeclarations(CodeBuffer& buffer, AppletDeclarationForm form, const std::u16string& comment,
                           bool fixedAspectRatio, const std::u16string& colourLine) const;
    // Objects whose variable the program neither reads nor computes pass
    // over their compute and bounds code.
    void SkipUnusedObjects();
    // The two corners of the fixed world bounds, (x min, y max) and then
    // (x max, y min), each a line of the format with two "%f".
    void WriteFixedBounds(CodeBuffer& buffer, std::u16string_view format) const;
    // The generator's procedure "recalcGeometry" over the computed values,
    // appended as it stands, then a one-blank line.
    template <typename Generator>
    void AppendRecalculation(CodeBuffer& buffer)
    {
        Generator generator;
        model.inputs.PrepareCodeGenerator(generator);
        CodeBuffer procedure;
        generator.WriteListProcedure(u"recalcGeometry", computedValues, procedure);
        buffer.Append(procedure.text);
        buffer.AppendLine(u" ");
    }
};

class JavaScriptAppletWriter : public AppletWriter {
public:
    JavaScriptAppletWriter(AppletModel& model, const std::u16string& appletName, bool fixedAspectRatio,
                           bool showCredit);

    // The program, the page head up to the opening script tag and the tail
    // from the closing one. The encoder is not needed and may be null.
    bool WriteProgram(CodeBuffer& program, CodeBuffer& head, CodeBuffer& tail, CEURLEncoderInterface* encoder);

    std::u16string styleText;
    bool inlineStyle = false;
    bool fixedAspectRatio;
    bool showCredit;
    std::vector<gobject*> draggedObjects;

private:
    void WriteHead(CodeBuffer& head, unsigned long canvasWidth) const;
    void WriteTail(CodeBuffer& tail, unsigned long canvasWidth, unsigned long canvasHeight) const;
};

class LuaAppletWriter : public AppletWriter {
public:
    LuaAppletWriter(AppletModel& model, const std::u16string& appletName, bool fixedAspectRatio);

    bool WriteProgram(CodeBuffer& buffer);

    bool fixedAspectRatio;
};
