/*
 * Writes the JavaScript and Lua text that samples an arc while the program runs and draws the
 * samples as a polyline. CollectValues supplies the definitions of the two limits, the declare
 * step creates the points array, the compute step fills it, and the bounds and draw steps read it,
 * so the emitted text has to run in that order. Names built from the identifier tie these steps
 * together. The constructor settles which program variable moves the arc and which point object is
 * read back after a recalculation.
 */
#include "applets/AppletGeometryArc.h"

#include "applets/AppletGeometryObjectList.h"
#include "applets/AppletGeometryParametricCurve.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "symbolic/nodes/RValue.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// The division is an integer one: 300 samples in JavaScript become 100 in Lua, and 100 become 33.
constexpr int kLuaSampleDivisor = 3;
// ToJavaText: a variable writes its plain name.
constexpr int kPlainNameFlag = 1;

}  // namespace

void AppletGeometryArc::JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator&) const
{
    buffer.AppendLine(u"var " + GetPointsName() + u" = new Array();");
}

void AppletGeometryArc::JavaScriptCompute(CodeBuffer& buffer) const
{
    // P starts the names of the loop's scratch variables. With identifier "a" the copies are aT_0
    // and aT_1, and the underscore keeps them apart from the limits aT0 and aT1.
    const std::u16string P = GetParameterPrefix(), A = GetPointsName(), N = DecimalText(sampleCount);
    const std::u16string& p = parameterName;
    // The limits are copied before the loop, so the sweep keeps its range even if recalcGeometry
    // assigns T0 or T1 again while the parameter moves.
    buffer.AppendLine(u"var " + P + u"_0 = " + GetStartName() + u";");
    buffer.AppendLine(u"var " + P + u"_1 = " + GetEndName() + u";");
    buffer.AppendLine(u"var " + P + u"_init = " + p + u";");
    buffer.AppendLine(u"for (var " + P + u"_i = 0; " + P + u"_i < " + N + u"; ++" + P + u"_i)");
    buffer.AppendLine(u"{");
    // The lerp call names the same range as the loop: with 300 samples the text reads lerp(0,
    // 300-1, ...), so index 0 belongs to the start value and index 299 to the end value.
    buffer.AppendLine(p + u" = lerp(0, " + N + u"-1, " + P + u"_0, " + P + u"_1, " + P + u"_i);");
    // The point's coordinates follow the parameter through this call; reading them before it would
    // record the position of the previous sample.
    buffer.AppendLine(u"recalcGeometry();");
    buffer.AppendLine(A + u"[" + P + u"_i] = new Point(" + point->GetXName() + u", " + point->GetYName() + u");");
    buffer.AppendLine(u"}");
    // The loop has overwritten the program's own parameter. Putting the saved value back is not
    // enough by itself: the second recalculation brings the point and whatever else depends on the
    // parameter back to it.
    buffer.AppendLine(p + u" = " + P + u"_init;");
    buffer.AppendLine(u"recalcGeometry();");
}

void AppletGeometryArc::JavaScriptBounds(CodeBuffer& buffer) const
{
    const std::u16string i = identifier + u"_i", A = GetPointsName();
    buffer.AppendLine(u"for (var " + i + u" = 0; " + i + u" < " + DecimalText(sampleCount) + u"; ++" + i + u")");
    buffer.AppendLine(u"{");
    buffer.AppendLine(u"wrld.extend(" + A + u"[" + i + u"].x, " + A + u"[" + i + u"].y);");
    buffer.AppendLine(u"}");
}

void AppletGeometryArc::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    buffer.AppendLine(u"submitBeginPath(" + context + u");");
    // The path must start at sample 0 before the polyline is added, and the stroke comes last,
    // once the path is complete.
    buffer.AppendLine(u"submitMoveTo(TranMat, " + context + u", " + GetPointsName() + u"[0]);");
    JavaScriptPolyLine(buffer, true, context);
    buffer.AppendLine(u"submitStroke(" + context + u", \"" + GetLineHexColour() + u"\", " + DecimalText(lineWidth) +
                      u");");
}

void AppletGeometryArc::JavaScriptPolyLine(CodeBuffer& buffer, bool forward, const std::u16string& context) const
{
    buffer.AppendLine((forward ? u"submitPolyLine(TranMat, " : u"submitPolyLineReverse(TranMat, ") + context + u", " +
                      GetPointsName() + u");");
}

std::u16string AppletGeometryArc::LuaSampleCount() const { return DecimalText(sampleCount / kLuaSampleDivisor); }

void AppletGeometryArc::LuaDeclare(CodeBuffer& buffer, CCodeGenerator&) const
{
    buffer.AppendLine(u"local " + GetPointsName() + u" = {}");
}

void AppletGeometryArc::LuaCompute(CodeBuffer& buffer) const
{
    const std::u16string P = GetParameterPrefix(), A = GetPointsName(), M = LuaSampleCount();
    const std::u16string& p = parameterName;
    buffer.AppendLine(u"local " + P + u"_0 = " + GetStartName() + u";");
    buffer.AppendLine(u"local " + P + u"_1 = " + GetEndName() + u";");
    buffer.AppendLine(u"local " + P + u"_init = " + p + u";");
    // A Lua for loop includes its upper limit and the array starts at 1, so the lerp range is 1 to
    // M where JavaScript has 0 to N-1.
    buffer.AppendLine(u"for " + P + u"_i = 1, " + M + u" do");
    buffer.LevelUp();
    buffer.AppendLine(p + u" = lerp(1, " + M + u", " + P + u"_0, " + P + u"_1, " + P + u"_i)");
    buffer.AppendLine(u"recalcGeometry();");
    buffer.AppendLine(A + u"[" + P + u"_i] = Point(" + point->GetXName() + u", " + point->GetYName() + u");");
    buffer.LevelDown();
    buffer.AppendLine(u"end");
    buffer.AppendLine(p + u" = " + P + u"_init;");
    buffer.AppendLine(u"recalcGeometry();");
}

void AppletGeometryArc::LuaBounds(CodeBuffer& buffer) const
{
    const std::u16string i = identifier + u"_i", A = GetPointsName();
    buffer.AppendLine(u"for " + i + u" = 1, " + LuaSampleCount() + u" do");
    buffer.LevelUp();
    buffer.AppendLine(u"wrld:extend(" + A + u"[" + i + u"].x, " + A + u"[" + i + u"].y);");
    buffer.LevelDown();
    buffer.AppendLine(u"end");
}

void AppletGeometryArc::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    // Colour, width and style are submitted before the path is begun, the reverse of the
    // JavaScript order.
    buffer.AppendLine(context + u":submitStroke(" + GetLineLuaColour() + u", " + DecimalText(lineWidth) + u", " +
                      GetLineStyleText() + u")");
    buffer.AppendLine(context + u":submitBeginPath()");
    buffer.AppendLine(context + u":submitMoveTo(TranMat, " + GetPointsName() + u"[1])");
    LuaPolyLine(buffer, true, context);
}

void AppletGeometryArc::LuaPolyLine(CodeBuffer& buffer, bool forward, const std::u16string& context) const
{
    buffer.AppendLine(context + (forward ? u":submitPolyLine(TranMat," : u":submitPolyLineReverse(TranMat,") +
                      GetPointsName() + u")");
}

// An arc without a defined end stops one step past its start: start 2 and step 0.5 give the end
// value 2.5.
SymScalarAppletGeometryArc::SymScalarAppletGeometryArc(const SymGCurveApproximation& figureArc,
                                                       AppletGeometryObjectList& list, int sampleCount)
    : AppletGeometryArc(sampleCount), startValue(figureArc.GetStart()),
      endValue(figureArc.IsEndDefined() ? figureArc.GetEnd() : SymAdd(figureArc.GetStart(), figureArc.GetStep()))
{
    // No identifier yet: the arc's own parameter is plain "T".
    SymScalar parameter = SymScalar::ConstructVariableText(GetParameterPrefix(), SCReal(0.0));
    const auto* curve = dynamic_cast<const SymGAbstractParametricCurve*>(figureArc.source.Get());
    // A parametric curve brings its own parameter, and the arc point has to be expressed in that
    // one because it is the variable the program sweeps. Other curves keep the plain variable made
    // above.
    if (curve != nullptr)
        parameter = curve->GetSymParameter();
    list.Add(this);
    const SymVector at = figureArc.SymCurvePointAt(parameter);
    parameterName = parameter->ToJavaText(kPlainNameFlag);
    if (curve != nullptr)
        if (const auto* exported =
                dynamic_cast<const SymScalarAppletGeometryParametricCurve*>(list.FindBySource(curve))) {
            // The exported curve's point serves the arc as well, so no second point joins the
            // list.
            point = exported->point;
            return;
        }
    auto* own = new SymScalarAppletGeometryPoint(at.GetX(), at.GetY());
    list.Add(own);
    point = own;
}

void SymScalarAppletGeometryArc::CollectValues(SymScalarList& values) const
{
    values.AppendCopy(ProgramValue(GetStartName(), startValue));
    values.AppendCopy(ProgramValue(GetEndName(), endValue));
}
