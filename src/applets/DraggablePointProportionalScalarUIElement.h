// A handle on a point that moves along a path (circle, function graph,
// infinite line, conic, parametric curve, segment, or the segment between
// two points): dragging it sets one scalar variable to the point's
// parameter on the path, and the figure then puts the point where that
// parameter gives. Written for the JavaScript and Lua programs; the runtime
// finds the parameter of a dropped place (its parameterOn functions).
//
// A path of another kind (an arc, a polygon, a trace), and a point path
// without its second point, give no parameter line: the handle then stays
// where the figure puts the point and the variable keeps its value.
//
// Ownership: the handle point, the path and the path end belong to the
// model's object list. Exporting thread only.
#pragma once

#include <string>

#include "applets/UIElement.h"
#include "numeric/SCReal.h"

class AppletGeometryObject;
class AppletGeometryPoint;

class DraggablePointProportionalScalarUIElement : public InputScalarUIElement {
public:
    // The current value and the limits are accepted and not used.
    DraggablePointProportionalScalarUIElement(const SymScalar& variable, SCReal currentValue, SCReal lowerLimit,
                                              SCReal upperLimit, AppletGeometryPoint* handlePoint,
                                              AppletGeometryObject* path, AppletGeometryPoint* pathEnd,
                                              SCReal handleSize);

    virtual std::u16string GetJavaClassName() const { return u"DraggableHandle"; }
    void JavaDeclare(CodeBuffer& buffer) const override;
    bool JavaScriptDragHandleEntry(CodeBuffer& buffer) const override;
    // Only the dragged handle's block acts: the variable takes the
    // parameter of the handle's place on the path.
    void JavaScriptReadDragHandle(CodeBuffer& buffer, int& handleIndex) const override;
    // The handle goes where the figure put the point.
    void JavaScriptWriteDragHandle(CodeBuffer& buffer, int& handleIndex) const override;
    void LuaReadInput(CodeBuffer& buffer, int& controlIndex) const override;
    void LuaWriteOutput(CodeBuffer& buffer, int& controlIndex) const override;
    bool LuaControlEntry(CodeBuffer& buffer, bool commaFirst) const override;

    // Not owned.
    AppletGeometryPoint* handlePoint;
    AppletGeometryObject* path;
    // Only for a point path: the other end of its segment. May be null.
    AppletGeometryPoint* pathEnd;
    // The handle's circle is drawn with twice this value.
    SCReal handleSize;

private:
    // "var = parameterOn...(hx , hy , ...);" for the path's kind; empty for
    // a path of no known kind.
    std::u16string ParameterLine(const std::u16string& hx, const std::u16string& hy) const;
};
