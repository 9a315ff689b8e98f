// One drawable thing of an exported applet (point, segment, line, circle,
// conic, arc, polygon, trace, curve). Each kind writes its own program text
// for the four targets through the virtual operations below; the object
// list runs them as passes and gives every object its identifier.
//
// Generated programs never carry the figure's coordinates as numbers: each
// coordinate is a program variable named identifier + suffix ("JGOB3X"),
// which the symbolic kinds hand to the writers through CollectValues.
//
// Ownership: objects are made with new and owned by the object list, which
// deletes them through the virtual destructor; `source` is not owned. Only
// the exporting (GUI) thread uses them. No wx header.
#pragma once

#include <string>

#include "numeric/SCReal.h"
#include "symbolic/nodes/CodeGenerator.h"
#include "symbolic/nodes/SymScalar.h"

class CCodeGenerator;
class SymScalarList;
class gobject;

class AppletGeometryObject {
public:
    AppletGeometryObject() = default;
    AppletGeometryObject(const AppletGeometryObject&) = delete;
    AppletGeometryObject& operator=(const AppletGeometryObject&) = delete;

    // The graphics expression, then ".setColor(new Color(r,g,b));" with the line colour.
    virtual void JavaColour(const std::u16string& graphics, CodeBuffer& buffer) const;
    // "RGBColor[r/255,g/255,b/255]," with the line colour.
    virtual void MathematicaColour(CodeBuffer& buffer) const;
    virtual ~AppletGeometryObject() = default;

    // Java: extend the bounding box named box; draw on graphics.
    virtual void JavaBounds(const std::u16string& box, CodeBuffer& buffer) const;
    virtual void JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const;
    virtual void JavaDeclare(CodeBuffer& buffer) const;
    virtual void JavaCompute(CodeBuffer& buffer) const;
    // Keeps its place among the operations; nothing calls it.
    virtual void SpareOperation(int first, int second) const;
    // Appends the intermediate variables the program must compute for the object.
    virtual void CollectValues(SymScalarList& values) const;

    virtual void JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const;
    virtual void JavaScriptCompute(CodeBuffer& buffer) const;
    virtual void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const = 0;
    // Drawing into a trace's context; the plain drawing unless overridden.
    virtual void JavaScriptTraceDraw(CodeBuffer& buffer, const std::u16string& context) const;
    virtual void JavaScriptBounds(CodeBuffer& buffer) const;
    // Runs after every object's JavaScriptBounds (infinite lines).
    virtual void JavaScriptLineBounds(CodeBuffer& buffer) const;
    // Given the variables the program uses; may set skipComputeAndBounds.
    virtual void SkipIfNotUsed(const SymScalarList& usedVariables);

    virtual void LuaDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const;
    virtual void LuaCompute(CodeBuffer& buffer) const;
    virtual void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const = 0;
    virtual void LuaTraceDraw(CodeBuffer& buffer, const std::u16string& context) const;
    virtual void LuaBounds(CodeBuffer& buffer) const;
    virtual void LuaLineBounds(CodeBuffer& buffer) const;

    // One entry of the Mathematica graphics list, with a trailing comma
    // unless isLast.
    virtual void MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const;
    virtual void MathematicaAfterGraphics(CodeBuffer& buffer) const;
    virtual void MathematicaSetup(CodeBuffer& buffer) const;
    virtual void MathematicaVariables(CodeBuffer& buffer) const;

    // Colour texts read the colour through these, never the fields.
    virtual int GetLineRed() const { return lineRed; }
    virtual int GetLineGreen() const { return lineGreen; }
    virtual int GetLineBlue() const { return lineBlue; }
    // Every fill style but 106 (no fill) fills.
    virtual bool HasFill() const { return fillStyle != kNoFill; }
    virtual int GetFillRed() const { return fillRed; }
    virtual int GetFillGreen() const { return fillGreen; }
    virtual int GetFillBlue() const { return fillBlue; }

    // The Lua line-style word with its double quotes: "dotted" (101),
    // "dashed" (102 to 105) or "smooth" (every other style).
    std::u16string GetLineStyleText() const;
    // The line colour as a JavaScript colour word and as a Lua table.
    std::u16string GetLineHexColour() const;
    std::u16string GetLineLuaColour() const;

    static constexpr int kNoFill = 106;
    static constexpr int kSolidLine = 100;

    gobject* source = nullptr;
    std::u16string identifier;
    int lineRed = 0;
    int lineGreen = 0;
    int lineBlue = 0;
    int fillRed = 0;
    int fillGreen = 0;
    int fillBlue = 0;
    // Percent, 0 to 100.
    int fillTransparency = 0;
    // The toolkit's brush-style numbering.
    int fillStyle = kNoFill;
    int lineWidth = 1;
    // The toolkit's pen-style numbering.
    int lineStyle = kSolidLine;
    SCReal size = SCReal(0.0);
    // The JavaScript and Lua compute and bounds passes pass over the object.
    bool skipComputeAndBounds = false;
    // Made only as the path of a draggable input.
    bool pathOnly = false;
};

// "#rrggbb" in lower-case hexadecimal: (255, 0, 16) gives #ff0010.
std::u16string FormatHexColour(int red, int green, int blue);
// Four arguments of a JavaScript call, the last the opacity:
// (10, 20, 30, 25) gives "10, 20, 30, 0.75".
std::u16string FormatRgbaColour(int red, int green, int blue, int transparency);
// A Lua table: (255, 0, 16) gives {255, 0, 16}.
std::u16string FormatLuaColour(int red, int green, int blue);
// A whole number in decimal ("%ld").
std::u16string DecimalText(long n);
// The program variable of that name (value 0) as an intermediate variable
// standing for the definition: how the symbolic kinds hand the writers
// what the program must compute.
SymScalar ProgramValue(const std::u16string& name, const SymScalar& definition);
