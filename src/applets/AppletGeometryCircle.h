// The applet circle: one figure circle, outlined and optionally filled, in
// all four targets. It hands its centre and radius to the writers as the
// intermediate variables identifier + "X", "Y" and "R". The text never
// depends on the radius's value: a radius that turns negative while the
// program runs is the runtime's to draw (it takes the absolute value).
// Draggable inputs use a circle as a path.
//
// Exporting thread only.
#pragma once

#include <string>

#include "applets/AppletGeometryObject.h"

class AppletGeometryCircle : public AppletGeometryObject {};

class SymScalarAppletGeometryCircle : public AppletGeometryCircle {
public:
    SymScalarAppletGeometryCircle(const SymScalar& centreX, const SymScalar& centreY, const SymScalar& radius)
        : centreX(centreX), centreY(centreY), radius(radius)
    {
    }

    // X, Y and R defined as the centre's coordinates and the radius.
    void CollectValues(SymScalarList& values) const override;
    // The bounding square's corners (X - R, Y - R), then (X + R, Y + R).
    void JavaBounds(const std::u16string& box, CodeBuffer& buffer) const override;
    // Java fills in the line colour.
    void JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const override;
    // The fill (when filled) first, then the opaque outline on top.
    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    // A trace draws the outline only.
    void JavaScriptTraceDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void JavaScriptBounds(CodeBuffer& buffer) const override;
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void LuaBounds(CodeBuffer& buffer) const override;
    // A filled circle is a Disk in the line colour, else a Circle.
    void MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const override;

    std::u16string GetXName() const { return identifier + u"X"; }
    std::u16string GetYName() const { return identifier + u"Y"; }
    std::u16string GetRName() const { return identifier + u"R"; }

    SymScalar centreX;
    SymScalar centreY;
    SymScalar radius;

private:
    // "drawCircle(TranMat, ctx, X, Y, R, " before the fill flag.
    std::u16string DrawCircleHead(const std::u16string& context) const;
    void JavaScriptOutline(CodeBuffer& buffer, const std::u16string& context) const;
    // The two extend calls of a bounds pass, before and after the corner.
    void Corners(CodeBuffer& buffer, const std::u16string& call, const std::u16string& separator,
                 const std::u16string& close) const;
};
