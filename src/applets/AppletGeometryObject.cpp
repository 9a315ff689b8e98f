/*
 * Supplies the behaviour a drawable kind gets without overriding anything, plus the helpers that
 * turn numbers into program text. Most operations default to writing nothing, so a kind takes part
 * in just the passes it overrides, while drawing in JavaScript and Lua has no default. Colour
 * texts go through the virtual getters and end in the free Format functions, which other kinds
 * also call with colours of their own.
 */
#include "applets/AppletGeometryObject.h"

#include "applets/AppletText.h"
#include "symbolic/nodes/RVVariable.h"

void AppletGeometryObject::JavaColour(const std::u16string& graphics, CodeBuffer& buffer) const
{
    buffer.AppendLine(graphics + AppletFormat(u".setColor(new Color(%ld,%ld,%ld));", long{GetLineRed()},
                                              long{GetLineGreen()}, long{GetLineBlue()}));
}

void AppletGeometryObject::MathematicaColour(CodeBuffer& buffer) const
{
    // RGBColor takes components from 0 to 1, so the division is left to Mathematica: a red of 51
    // is written as 51/255 and stays exact. The closing comma makes this a list element that
    // something must follow.
    buffer.AppendLine(AppletFormat(u"RGBColor[%ld/255,%ld/255,%ld/255],", long{GetLineRed()}, long{GetLineGreen()},
                                   long{GetLineBlue()}));
}

void AppletGeometryObject::JavaBounds(const std::u16string&, CodeBuffer&) const {}
void AppletGeometryObject::JavaDraw(const std::u16string&, CodeBuffer&) const {}
void AppletGeometryObject::JavaDeclare(CodeBuffer&) const {}
void AppletGeometryObject::JavaCompute(CodeBuffer&) const {}
void AppletGeometryObject::SpareOperation(int, int) const {}
void AppletGeometryObject::CollectValues(SymScalarList&) const {}
void AppletGeometryObject::JavaScriptDeclare(CodeBuffer&, CCodeGenerator&) const {}
void AppletGeometryObject::JavaScriptCompute(CodeBuffer&) const {}

void AppletGeometryObject::JavaScriptTraceDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    // A virtual call, so a kind that overrides only its plain drawing gets the same drawing in a
    // trace, aimed at the trace's context.
    JavaScriptDraw(buffer, context);
}

void AppletGeometryObject::JavaScriptBounds(CodeBuffer&) const {}
void AppletGeometryObject::JavaScriptLineBounds(CodeBuffer&) const {}
void AppletGeometryObject::SkipIfNotUsed(const SymScalarList&) {}
void AppletGeometryObject::LuaDeclare(CodeBuffer&, CCodeGenerator&) const {}
void AppletGeometryObject::LuaCompute(CodeBuffer&) const {}

void AppletGeometryObject::LuaTraceDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    LuaDraw(buffer, context);
}

void AppletGeometryObject::LuaBounds(CodeBuffer&) const {}
void AppletGeometryObject::LuaLineBounds(CodeBuffer&) const {}
void AppletGeometryObject::MathematicaPrimitive(CodeBuffer&, bool) const {}
void AppletGeometryObject::MathematicaAfterGraphics(CodeBuffer&) const {}
void AppletGeometryObject::MathematicaSetup(CodeBuffer&) const {}
void AppletGeometryObject::MathematicaVariables(CodeBuffer&) const {}

std::u16string AppletGeometryObject::GetLineStyleText() const
{
    constexpr int kDotted = 101;
    constexpr int kFirstDashed = 102;
    constexpr int kLastDashed = 105;
    // The quotes are part of the returned word, so callers paste it into a Lua call as it is.
    // Style 103 gives "dashed", while 100 and also 106, just past the dashed range, give "smooth".
    if (lineStyle == kDotted)
        return u"\"dotted\"";
    if (lineStyle >= kFirstDashed && lineStyle <= kLastDashed)
        return u"\"dashed\"";
    return u"\"smooth\"";
}

std::u16string AppletGeometryObject::GetLineHexColour() const
{
    // Comes back without quotes, unlike the line-style word: the caller puts them round it.
    return FormatHexColour(GetLineRed(), GetLineGreen(), GetLineBlue());
}

std::u16string AppletGeometryObject::GetLineLuaColour() const
{
    return FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue());
}

std::u16string FormatHexColour(int red, int green, int blue)
{
    // The precision pads to two digits, so 7 becomes 07. It sets no upper limit: 256 would take
    // three digits and -1 eight, so components must lie in 0 to 255.
    return AppletFormat(u"#%.02x%.02x%.02x", static_cast<unsigned>(red), static_cast<unsigned>(green),
                        static_cast<unsigned>(blue));
}

std::u16string FormatRgbaColour(int red, int green, int blue, int transparency)
{
    // Transparency and opacity run in opposite directions: 0 gives 1.00, 33 gives 0.67 and 100
    // gives 0.00. A percentage above 100 would come out negative.
    const double opacity = (100.0 - transparency) / 100.0;
    return AppletFormat(u"%d, %d, %d, %.2f", red, green, blue, opacity);
}

std::u16string FormatLuaColour(int red, int green, int blue)
{
    return AppletFormat(u"{%d, %d, %d}", red, green, blue);
}

SymScalar ProgramValue(const std::u16string& name, const SymScalar& definition)
{
    // The name must be the one the drawing text uses, such as JGOB3X, since the name is what ties
    // the computed value to the lines that read it.
    const SymScalar variable = SymScalar::ConstructVariableText(name, SCReal(0.0));
    return SymScalar(new RVIntermediateVariable(variable, definition, 0));
}

std::u16string DecimalText(long n) { return AppletFormat(u"%ld", n); }
