// The applet arc: a piece of a circle, conic or parametric curve between two
// parameter values. The program samples it at run time: it sets the curve
// parameter to evenly spaced values from identifier + "T0" to "T1",
// recomputes the figure each time (recalcGeometry), records the arc point's
// position in identifier + "_points", and restores the parameter. The
// polyline is drawn and extends the world box. JavaScript and Lua only;
// Lua takes a third of the samples. Polygons draw their curved sides
// through the two polyline operations.
//
// The arc's compute and bounds are never skipped, used parameter or not.
//
// Ownership: `point` belongs to the object list (shared with a curve the
// arc lies on when that curve is exported). Exporting thread only.
#pragma once

#include <string>

#include "applets/AppletGeometryPoint.h"

class AppletGeometryObjectList;
class SymGCurveApproximation;

class AppletGeometryArc : public AppletGeometryObject {
public:
    explicit AppletGeometryArc(int sampleCount) : sampleCount(sampleCount) {}

    void JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const override;
    void JavaScriptCompute(CodeBuffer& buffer) const override;
    // The forward polyline, stroked; an arc never fills.
    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void JavaScriptBounds(CodeBuffer& buffer) const override;
    void LuaDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const override;
    void LuaCompute(CodeBuffer& buffer) const override;
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void LuaBounds(CodeBuffer& buffer) const override;
    // The sampled points as one polyline, walked backwards unless forward.
    virtual void JavaScriptPolyLine(CodeBuffer& buffer, bool forward, const std::u16string& context) const;
    virtual void LuaPolyLine(CodeBuffer& buffer, bool forward, const std::u16string& context) const;

    std::u16string GetStartName() const { return identifier + u"T0"; }
    std::u16string GetEndName() const { return identifier + u"T1"; }
    std::u16string GetParameterPrefix() const { return identifier + u"T"; }
    std::u16string GetPointsName() const { return identifier + u"_points"; }

    // Not owned; set by the symbolic kind's constructor.
    AppletGeometryPoint* point = nullptr;
    // The program text of the variable that moves `point`.
    std::u16string parameterName;
    // Samples in JavaScript; Lua takes a third.
    int sampleCount;

private:
    // The Lua sample count: a third, truncated.
    std::u16string LuaSampleCount() const;
};

class SymScalarAppletGeometryArc : public AppletGeometryArc {
public:
    // figureArc is the engine's arc: an exact portion of its curve, whose
    // point at a parameter is the curve's point there. Adds itself to the
    // list and, unless the curve it lies on is an exported parametric curve
    // whose point it shares, a new point after it.
    SymScalarAppletGeometryArc(const SymGCurveApproximation& figureArc, AppletGeometryObjectList& list,
                               int sampleCount);

    // T0 and T1 defined as the parameter's start and end values.
    void CollectValues(SymScalarList& values) const override;

    SymScalar startValue;
    SymScalar endValue;
};
