// Curves given by a parameter (parametric curves, loci, polar and Cartesian
// function graphs) as functions of that parameter in the JavaScript and Lua
// programs: the program defines identifier + "X" and identifier + "Y" (a
// function graph only "Y") and the runtime samples them to draw the curve
// and to extend the world box. Curves write nothing for Java or
// Mathematica; their point collects its own values.
//
// Ownership: the curve point belongs to the object list. Exporting thread
// only.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "applets/AppletGeometryPoint.h"

class AppletGeometryParametricCurve : public AppletGeometryObject {
public:
    AppletGeometryParametricCurve(AppletGeometryPoint* point, double start, double end, int sampleCount)
        : point(point), sampleCount(sampleCount), startValue(start), endValue(end)
    {
    }

    // addCurveBounds over the range; nothing for a drag path.
    void JavaScriptBounds(CodeBuffer& buffer) const override;
    // A curve whose parameter the program does not use skips its compute
    // and bounds sections.
    void SkipIfNotUsed(const SymScalarList& usedVariables) override;
    void LuaBounds(CodeBuffer& buffer) const override;
    // The parameter's own-syntax text; the parameter's name.
    virtual std::u16string GetParameterText() const = 0;
    virtual std::u16string GetParameterName() const = 0;

    std::u16string GetXName() const { return identifier + u"X"; }
    std::u16string GetYName() const { return identifier + u"Y"; }
    // The range as the programs write it: 15 significant digits.
    std::u16string GetStartText() const;
    std::u16string GetEndText() const;

    // Not owned.
    AppletGeometryPoint* point;
    // Kept for the creator; no text writes it.
    int sampleCount;
    SCReal startValue;
    SCReal endValue;
};

class SymScalarAppletGeometryParametricCurve : public AppletGeometryParametricCurve {
public:
    SymScalarAppletGeometryParametricCurve(AppletGeometryPoint* point, const SymScalar& parameter, double start,
                                           double end, int sampleCount)
        : AppletGeometryParametricCurve(point, start, end, sampleCount), parameterVariable(parameter)
    {
    }

    // The functions X and Y of the parameter (nothing when the point is
    // not symbolic), then the generator's definitions so far.
    void JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const override;
    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    // The same declarations in the Lua pass's buffer and generator.
    void LuaDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const override;
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    std::u16string GetParameterText() const override;
    std::u16string GetParameterName() const override;

    SymScalar parameterVariable;
};

// A function graph: x is the parameter, only Y is defined. A graph made
// with equal start and end draws over the runtime's own range ("0", "0")
// whatever range it is given later.
class SymScalarAppletGeometryFunction : public SymScalarAppletGeometryParametricCurve {
public:
    SymScalarAppletGeometryFunction(AppletGeometryPoint* point, const SymScalar& parameter, double start, double end,
                                    int sampleCount)
        : SymScalarAppletGeometryParametricCurve(point, parameter, start, end, sampleCount),
          hasRange(start != end)
    {
    }

    void JavaScriptDeclare(CodeBuffer& buffer, CCodeGenerator& generator) const override;
    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    // addFunctionBounds over the stored range, drag path or not.
    void JavaScriptBounds(CodeBuffer& buffer) const override;
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void LuaBounds(CodeBuffer& buffer) const override;

    // The start and end given at construction differ (unordered values
    // count as different).
    bool hasRange;

private:
    // "fy, S', E'" of drawFunction: the range, or "0, 0" without one.
    std::u16string DrawnRange() const;
};

// Defines each named function of the argument with its body through the
// generator (a name it already defined is not written again), then appends
// the generator's whole definition text to the buffer as it stands.
void AppendFunctionDefinitions(CodeBuffer& buffer, CCodeGenerator& generator, const SymScalar& argument,
                               std::initializer_list<std::pair<std::u16string, SymScalar>> functions);
