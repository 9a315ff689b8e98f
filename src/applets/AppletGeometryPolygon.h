// The applet polygon: a closed outline of pieces, straight sides through
// vertex points and curved sides that are arcs, drawn in all four targets.
// It declares, computes and bounds nothing: its vertices and arcs are
// members of the object list and compute and bound themselves.
//
// A polygon without pieces writes nothing in any target. Java and
// Mathematica have no arcs, so there a polygon with an arc side writes
// nothing either (its arcs write nothing there as well).
//
// Ownership: the pieces' points and arcs belong to the object list; the
// polygon owns only its vector. Exporting thread only.
#pragma once

#include <string>
#include <vector>

#include "applets/AppletGeometryPoint.h"

class AppletGeometryObjectList;
class SymGCurveApproximation;
class SymScalarAppletGeometryArc;

struct PolygonPiece {
    static constexpr int kVertex = 0;
    static constexpr int kArcSide = 1;

    int kind = kVertex;
    // Not owned; a vertex's point, null for an arc side.
    AppletGeometryPoint* vertex = nullptr;
    // Not owned; an arc side's arc, null for a vertex.
    SymScalarAppletGeometryArc* arc = nullptr;
    // An arc side: the outline runs from the arc's start value to its end.
    bool forward = false;
};

class AppletGeometryPolygon : public AppletGeometryObject {
public:
    // The vertices' coordinates into two arrays, then DrawPolygon.
    void JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const override;
    void JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    // Fill and stroke styles first: Lua drawing is stateful.
    void LuaDraw(CodeBuffer& buffer, const std::u16string& context) const override;
    // A filled polygon in the line colour, whatever the fill style.
    void MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const override;

    void AddVertex(AppletGeometryPoint* point);
    // A new arc of the figure arc over the list (150 samples) as a side.
    void AddArcSide(AppletGeometryObjectList& list, const SymGCurveApproximation& figureArc, bool forward);

    // The names of the Java coordinate arrays.
    std::u16string GetXName() const { return identifier + u"X"; }
    std::u16string GetYName() const { return identifier + u"Y"; }

    std::vector<PolygonPiece> pieces;

private:
    // Every piece is a vertex (and there is one at least).
    bool OnlyVertices() const;
    // The first piece is a vertex: the outline starts and closes there.
    bool StartsAtVertex() const;
};
