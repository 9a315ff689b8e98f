/*
 * Writes one polygon as program text by walking its pieces in outline order. The pieces are filled
 * first, through AddVertex and AddArcSide, and each drawing method then reads the same vector
 * without changing it. JavaScript and Lua share one scheme: move to a leading vertex, add a line
 * or an arc's polyline per piece, and return to that vertex. Java and Mathematica list the
 * vertices instead, and so start with the OnlyVertices test, which also guards their unchecked use
 * of each vertex pointer.
 */
#include "applets/AppletGeometryPolygon.h"

#include <algorithm>

#include "applets/AppletGeometryArc.h"
#include "applets/AppletGeometryObjectList.h"

namespace {

constexpr int kArcSideSamples = 150;

// Names the point's coordinate variables rather than numbers, so the drawn outline follows
// whatever the program last computed. A point with identifier P1 gives "new Point(P1X, P1Y)".
std::u16string JavaScriptPoint(const AppletGeometryPoint& p)
{
    return u"new Point(" + p.GetXName() + u", " + p.GetYName() + u")";
}

std::u16string LuaPoint(const AppletGeometryPoint& p) { return u"Point(" + p.GetXName() + u", " + p.GetYName() + u")"; }

}  // namespace

// The order of the calls is the order of the outline. A null point is stored as it comes: the
// JavaScript and Lua loops pass over it, while OnlyVertices turns false and Java and Mathematica
// write nothing.
void AppletGeometryPolygon::AddVertex(AppletGeometryPoint* point)
{
    PolygonPiece piece;
    piece.vertex = point;
    pieces.push_back(piece);
}

void AppletGeometryPolygon::AddArcSide(AppletGeometryObjectList& list, const SymGCurveApproximation& figureArc,
                                       bool forward)
{
    PolygonPiece piece;
    piece.kind = PolygonPiece::kArcSide;
    // The arc is handed the list and enters it by itself, so it must be neither added again nor
    // deleted here.
    piece.arc = new SymScalarAppletGeometryArc(figureArc, list, kArcSideSamples);
    piece.forward = forward;
    pieces.push_back(piece);
}

bool AppletGeometryPolygon::OnlyVertices() const
{
    // The emptiness test is needed because all_of is true for an empty range.
    return !pieces.empty() && std::all_of(pieces.begin(), pieces.end(), [](const PolygonPiece& p) {
        return p.kind == PolygonPiece::kVertex && p.vertex != nullptr;
    });
}

bool AppletGeometryPolygon::StartsAtVertex() const
{
    // front() needs at least one piece, so callers must return early on an empty polygon before
    // asking.
    return pieces.front().kind == PolygonPiece::kVertex && pieces.front().vertex != nullptr;
}

void AppletGeometryPolygon::JavaDraw(const std::u16string& graphics, CodeBuffer& buffer) const
{
    if (!OnlyVertices())
        return;
    const std::u16string n = DecimalText(static_cast<long>(pieces.size()));
    JavaColour(graphics, buffer);
    buffer.AppendLine(u"double[] " + GetXName() + u" = new double[" + n + u"];");
    buffer.AppendLine(u"double[] " + GetYName() + u" = new double[" + n + u"];");
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // With polygon identifier G and first vertex A, the two lines of this step are "GX[0] =
        // AX;" and "GY[0] = AY;". The array length n is the piece count, so each index up to n - 1
        // is filled.
        const std::u16string at = u"[" + DecimalText(static_cast<long>(k)) + u"] = ";
        buffer.AppendLine(GetXName() + at + pieces[k].vertex->GetXName() + u";");
        buffer.AppendLine(GetYName() + at + pieces[k].vertex->GetYName() + u";");
    }
    buffer.AppendLine(u"DrawPolygon(" + graphics + u" , " + GetXName() + u" , " + GetYName() + u" , " + n + u" , " +
                      (HasFill() ? u"1" : u"0") + u" );");
}

void AppletGeometryPolygon::JavaScriptDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    if (pieces.empty())
        return;
    buffer.AppendLine(u"submitBeginPath(" + context + u");");
    const bool closes = StartsAtVertex();
    if (closes)
        buffer.AppendLine(u"submitMoveTo(TranMat, " + context + u", " + JavaScriptPoint(*pieces.front().vertex) +
                          u");");
    // For the vertices A, B, C the path is: move to A, lines to A, B, C, and the closing line back
    // to A. The loop includes the first vertex, which adds a side of no length after the move.
    for (const PolygonPiece& piece : pieces) {
        if (piece.kind == PolygonPiece::kArcSide && piece.arc != nullptr)
            piece.arc->JavaScriptPolyLine(buffer, piece.forward, context);
        else if (piece.vertex != nullptr)
            buffer.AppendLine(u"submitLineTo(TranMat, " + context + u", " + JavaScriptPoint(*piece.vertex) + u");");
    }
    if (closes)
        buffer.AppendLine(u"submitLineTo(TranMat, " + context + u", " + JavaScriptPoint(*pieces.front().vertex) +
                          u");");
    // The fill is written before the stroke, so that the outline is laid over the edge of the
    // filled area.
    if (HasFill())
        buffer.AppendLine(u"submitFill(" + context + u", " +
                          FormatRgbaColour(GetFillRed(), GetFillGreen(), GetFillBlue(), fillTransparency) + u");");
    buffer.AppendLine(u"submitStroke(" + context + u", \"" + GetLineHexColour() + u"\", " + DecimalText(lineWidth) +
                      u");");
}

void AppletGeometryPolygon::LuaDraw(CodeBuffer& buffer, const std::u16string& context) const
{
    if (pieces.empty())
        return;
    if (HasFill())
        buffer.AppendLine(context + u":submitFill( " + FormatLuaColour(GetFillRed(), GetFillGreen(), GetFillBlue()) +
                          u")");
    buffer.AppendLine(context + u":submitStroke( " + GetLineLuaColour() + u", " + DecimalText(lineWidth) + u", " +
                      GetLineStyleText() + u")");
    buffer.AppendLine(context + u":submitBeginPath()");
    const bool closes = StartsAtVertex();
    if (closes)
        buffer.AppendLine(context + u":submitMoveTo(TranMat, " + LuaPoint(*pieces.front().vertex) + u")");
    for (const PolygonPiece& piece : pieces) {
        if (piece.kind == PolygonPiece::kArcSide && piece.arc != nullptr)
            piece.arc->LuaPolyLine(buffer, piece.forward, context);
        else if (piece.vertex != nullptr)
            buffer.AppendLine(context + u":submitLineTo(TranMat, " + LuaPoint(*piece.vertex) + u")");
    }
    if (closes)
        buffer.AppendLine(context + u":submitLineTo(TranMat, " + LuaPoint(*pieces.front().vertex) + u")");
    // The fill style set above would otherwise stay in the context for the objects drawn after
    // this one. It is cleared even when this polygon set none.
    buffer.AppendLine(context + u":clearFill()");
}

void AppletGeometryPolygon::MathematicaPrimitive(CodeBuffer& buffer, bool isLast) const
{
    if (!OnlyVertices())
        return;
    MathematicaColour(buffer);
    std::u16string line = u"Polygon[{";
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0)
            line += u",";
        line += u"{" + pieces[k].vertex->GetXName() + u"," + pieces[k].vertex->GetYName() + u"}";
    }
    line += u"}]";
    // The primitives form a comma-separated Mathematica list, so only the last one goes without a
    // comma. Two vertices A and B give "Polygon[{{AX,AY},{BX,BY}}]".
    buffer.AppendLine(isLast ? line : line + u",");
}
