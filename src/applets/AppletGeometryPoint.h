// The dot of one figure point in an exported applet, optionally with its
// label. AppletGeometryPoint is the type by which segments, polygons, curves
// and draggable inputs refer to points; only the symbolic kind is made, and
// it hands its coordinates to the writers as the intermediate variables
// identifier + "X" and identifier + "Y".
#pragma once

#include <string>

#include "applets/AppletGeometryObject.h"
#include "symbolic/nodes/SymScalar.h"

class AppletGeometryPoint : public AppletGeometryObject {
public:
    void JavaBounds(const std::u16string& box, CodeBuffer& buffer) const override;
    // The label (in its colour) first, then the dot in the line colour.
    void JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const override;
    // The dot (a handle when draggable), then the label.
    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    // Only the dot, never as a handle.
    void JavaScriptTraceDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void JavaScriptBounds(CodeBuffer& buffer) const override;
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void LuaTraceDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void LuaBounds(CodeBuffer& buffer) const override;
    // A labelled point writes its Text in place of the Point.
    void MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const override;

    std::u16string GetXName() const { return identifier + u"X"; }
    std::u16string GetYName() const { return identifier + u"Y"; }
    // The JavaScript dot radius: the size enlarged by a tenth.
    double GetDotRadius() const { return size.value * 1.1; }
    // Lua hosts scale their own dots: always 1.
    double GetLuaDotRadius() const { return 1.0; }

    // The label colour: each component of -1 takes the line colour's.
    int GetLabelRed() const { return labelRed == -1 ? GetLineRed() : labelRed; }
    int GetLabelGreen() const { return labelGreen == -1 ? GetLineGreen() : labelGreen; }
    int GetLabelBlue() const { return labelBlue == -1 ? GetLineBlue() : labelBlue; }

    std::u16string label;
    bool showLabel = false;
    int labelRed = -1;
    int labelGreen = -1;
    int labelBlue = -1;
    // Dragged by an input of the applet: drawn as a handle.
    bool draggable = false;
};

class SymScalarAppletGeometryPoint : public AppletGeometryPoint {
public:
    SymScalarAppletGeometryPoint(const SymScalar& x, const SymScalar& y) : x(x), y(y) {}

    // identifier + "X" defined as x, then identifier + "Y" defined as y.
    void CollectValues(SymScalarList& values) const override;
    SymScalar GetX() const { return x; }

    SymScalar x;
    SymScalar y;
};
