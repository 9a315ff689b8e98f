/*
 * Writes a conic for the JavaScript and Lua programs as one drawConic call on six named
 * coefficients, which CollectValues defines. When the conic serves as a path, the declare step
 * also writes its point as functions of a parameter.
 */
#include "applets/AppletGeometryConic.h"

#include "applets/AppletGeometryParametricCurve.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "symbolic/nodes/SymScalarList.h"

void SymScalarAppletGeometryConic::CollectValues(SymScalarList& values) const
{
    values.AppendCopy(ProgramValue(GetAName(), a));
    values.AppendCopy(ProgramValue(GetBName(), b));
    values.AppendCopy(ProgramValue(GetCName(), c));
    values.AppendCopy(ProgramValue(GetDName(), d));
    values.AppendCopy(ProgramValue(GetEName(), e));
    values.AppendCopy(ProgramValue(GetFName(), f));
}

void SymScalarAppletGeometryConic::JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const
{
    if (!parametric)
        return;
    const auto* conic = dynamic_cast<const SymGCentralConic*>(source);
    if (conic == nullptr)
        return;
    // The parameter stays a symbolic variable, so the point's coordinates come out as expressions
    // in it; the 0.0 is just its present value.
    const SymScalar t = SymScalar::ConstructVariableText(GetTName(), SCReal(0.0));
    // The qualified call bypasses virtual dispatch: SymGBasicEllipse's own PointAt runs even if
    // the conic's class overrides it.
    const SymVector point = conic->SymGBasicEllipse::PointAt(t);
    AppendFunctionDefinitions(buffer, generator, t, {{GetXName(), point.GetX()}, {GetYName(), point.GetY()}});
}

void SymScalarAppletGeometryConic::LuaDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const
{
    // Nothing here is specific to Lua, so any difference in the text has to come from the
    // generator or buffer passed in.
    JavaScriptDeclare(buffer, generator);
}

std::u16string SymScalarAppletGeometryConic::CoefficientNames() const
{
    // drawConic takes the coefficients by position, so this order must stay A to F.
    return GetAName() + u", " + GetBName() + u", " + GetCName() + u", " + GetDName() + u", " + GetEName() + u", " +
           GetFName();
}

void SymScalarAppletGeometryConic::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    buffer.AppendLine(u"drawConic(wrld, TranMat, " + context + u", " + CoefficientNames() + u", \"" +
                      GetLineHexColour() + u"\", " + DecimalText(lineWidth) + u");");
}

void SymScalarAppletGeometryConic::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    buffer.AppendLine(u"drawConic(wrld, TranMat, " + context + u", " + CoefficientNames() + u", " +
                      GetLineLuaColour() + u", " + DecimalText(lineWidth) + u", " + GetLineStyleText() + u")");
}
