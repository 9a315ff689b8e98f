// The straight kinds of applet geometry object: the segment between two
// applet points (vectors are segments whose arrow placement is 2), the
// infinite line a x + b y + c = 0 of three symbolic coefficients, and one
// coordinate axis drawn from the runtime's transforms.
//
// A segment has no program variables of its own: it names its end points'
// "X" and "Y". An infinite line hands its coefficients to the writers as
// identifier + "A", "B", "C" and extends the world box only in the second
// bounds walk, after every other object. An axis has no variables.
//
// Ownership: a segment's end points belong to the object list, never to the
// segment. Exporting thread only.
#pragma once

#include <string>

#include "applets/AppletGeometryPoint.h"

class AppletGeometryLineSegment : public AppletGeometryObject {
public:
    void JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const override;
    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const override;

    // Not owned; both set by the builder before any text is written.
    AppletGeometryPoint* start = nullptr;
    AppletGeometryPoint* end = nullptr;
    // Passed through to the runtime's drawLine: 0 none, 2 a vector's arrow.
    int arrowPlacement = 0;
};

class AppletGeometryInfiniteLine : public AppletGeometryObject {};

class SymScalarAppletGeometryInfiniteLine : public AppletGeometryInfiniteLine {
public:
    SymScalarAppletGeometryInfiniteLine(const SymScalar& a, const SymScalar& b, const SymScalar& c)
        : a(a), b(b), c(c)
    {
    }

    // A, B and C defined as a, b and c.
    void CollectValues(SymScalarList& values) const override;
    void JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const override;
    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void JavaScriptLineBounds(CodeBuffer& buffer) const override;
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void LuaLineBounds(CodeBuffer& buffer) const override;
    // Mathematica shows no infinite line: the directive Red holds its place.
    void MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const override;

    std::u16string GetAName() const { return identifier + u"A"; }
    std::u16string GetBName() const { return identifier + u"B"; }
    std::u16string GetCName() const { return identifier + u"C"; }

    SymScalar a;
    SymScalar b;
    SymScalar c;
};

class AppletGeometryAxis : public AppletGeometryObject {
public:
    // Axis 0 or 1; any other index draws nothing.
    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    virtual int GetTextRed() const { return textRed; }
    virtual int GetTextGreen() const { return textGreen; }
    virtual int GetTextBlue() const { return textBlue; }

    int axisIndex = 0;
    // Axis units code, 0 to 3, passed through to the runtime.
    int units = 0;
    bool showLabels = false;
    int textRed = 0;
    int textGreen = 0;
    int textBlue = 0;

private:
    // The runtime's axis arguments after the context up to the line colour:
    // "0, 1, 0, " for axis 0, "1, 0, 0, " for axis 1, empty for any other.
    std::u16string AxisTriple() const;
};
