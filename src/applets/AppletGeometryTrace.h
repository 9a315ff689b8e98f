// The applet trace, the exported form of a figure envelope: at run time it
// steps one variable through a range, recomputes the figure at each step
// (computeGeometry) and draws the traced objects into an auxiliary context,
// then restores the variable, recomputes once more and lays the auxiliary
// context over the main one with the trace's opacity. JavaScript and Lua
// only. The step count is truncated toward zero; a count of zero or below
// runs the loop zero times.
//
// Ownership: the traced objects belong to the object list; the trace only
// refers to them. Exporting thread only.
#pragma once

#include <string>
#include <vector>

#include "applets/AppletGeometryObject.h"

class AppletGeometryTrace : public AppletGeometryObject {
public:
    AppletGeometryTrace(const SymScalar& parameter, SCReal startValue, SCReal endValue, SCReal stepCount)
        : parameter(parameter), startValue(startValue), endValue(endValue), stepCount(stepCount)
    {
    }

    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;

    void AddTracedObject(AppletGeometryObject* object) { tracedObjects.push_back(object); }

    std::u16string GetAuxiliaryContextName() const { return identifier + u"_auxCtx"; }

    SymScalar parameter;
    SCReal startValue;
    SCReal endValue;
    SCReal stepCount;
    // Not owned; drawn at every step in this order.
    std::vector<AppletGeometryObject*> tracedObjects;

private:
    // The parameter's program text.
    std::u16string ParameterText() const;
    std::u16string StepCountText() const;
    // "%f" of the overlay's opacity.
    std::u16string OpacityText() const;
};
