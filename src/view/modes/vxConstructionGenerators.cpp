/*
 * Builds new geometry from the selected items, such as intersections, midpoints, bisectors and
 * tangents. Constructions that differ only in accepted codes and document operation share two
 * helpers, which receive the operation as a member pointer; the angle bisector, the tangent and
 * the polygon have steps of their own. A selection refused here leaves result untouched.
 */
#include "view/modes/vxConstructionGenerators.h"

#include <utility>

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "view/modes/vxGeneratorSupport.h"

using vxGenerators::Fits;
using vxGenerators::IsPointItem;

namespace {

using PairOperation = vxItemWeak (vxDoc::*)(const vxItemWeak&, const vxItemWeak&);

// The pair as the selection gives it.
void MakeFromPair(vxItemWeak& result, vxDoc& doc, std::initializer_list<int> codes, PairOperation operation)
{
    vxItemWeak a, b;
    // The codes are tested before the pair is fetched, and either refusal ends the call without
    // running the operation.
    if (!Fits(doc, codes) || !doc.GetSelectedPair(a, b))
        return;
    result = (doc.*operation)(a, b);
}

// A straight object and a point, the straight object first.
void MakeThroughPoint(vxItemWeak& result, vxDoc& doc, PairOperation operation)
{
    vxItemWeak a, b;
    if (!Fits(doc, {19}) || !doc.GetSelectedPair(a, b))
        return;
    // The selection may hold the two in either order. With the point in a and the line in b they
    // are exchanged, so the operation gets the line first; with the line already in a nothing
    // moves.
    if (IsPointItem(a))
        std::swap(a, b);
    result = (doc.*operation)(a, b);
}

}  // namespace

void vxDrawView::IntersectionGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeFromPair(result, doc, {28, 27, 14, 13, 12}, &vxDoc::AddIntersection);
}
wxString vxDrawView::IntersectionGenerator::GetLabel() const { return wxGetTranslation("Add Intersection"); }

void vxDrawView::MidpointGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeFromPair(result, doc, {11}, &vxDoc::AddMidpoint);
}
wxString vxDrawView::MidpointGenerator::GetLabel() const { return wxGetTranslation("Add Midpoint"); }

void vxDrawView::PerpendicularBisectorGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeFromPair(result, doc, {11}, &vxDoc::AddPerpendicularBisector);
}
wxString vxDrawView::PerpendicularBisectorGenerator::GetLabel() const
{
    return wxGetTranslation("Add Perpendicular Bisector");
}

void vxDrawView::ParallelGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeThroughPoint(result, doc, &vxDoc::AddParallelLine);
}
wxString vxDrawView::ParallelGenerator::GetLabel() const { return wxGetTranslation("Add Parallel Line"); }

void vxDrawView::PerpendicularGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeThroughPoint(result, doc, &vxDoc::AddPerpendicularLine);
}
wxString vxDrawView::PerpendicularGenerator::GetLabel() const { return wxGetTranslation("Add Perpendicular Line"); }

void vxDrawView::AngleBisectorGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak first, second;
    if (!Fits(doc, {12}) || !doc.GetSelectedPair(first, second))
        return;
    // Passes true to ChooseAngle where the angle constraint passes false; the operands keep one
    // order in both calls, as the chosen quadrant belongs to that order.
    result = doc.AddAngleBisector(first, second, vxGenerators::ChooseAngle(doc, first, second, true));
}
wxString vxDrawView::AngleBisectorGenerator::GetLabel() const { return wxGetTranslation("Add Angle Bisector"); }

void vxDrawView::TangencyGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    if (!Fits(doc, {6, 5, 4, 21, 9, 20}))
        return;
    vxItemWeak curve, point;
    // A single selected item is taken as the curve and point stays empty. Otherwise a pair is
    // needed, and it is exchanged when the point comes first, so that curve holds the curve.
    if (!doc.GetSelectedItem(curve)) {
        if (!doc.GetSelectedPair(curve, point))
            return;
        if (IsPointItem(curve))
            std::swap(curve, point);
    }
    // An empty point: the document makes one where the curve was picked.
    result = doc.AddTangentToCurve(point, curve);
}
wxString vxDrawView::TangencyGenerator::GetLabel() const { return wxGetTranslation("Add Tangent to Curve"); }

void vxDrawView::PolygonGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    // One n-gon or curve approximation: none of them offers a polygon of
    // its own, so nothing is made for it.
    if (Fits(doc, {34, 33}))
        return;
    // No operands are fetched here: the document receives an empty list, and its answer becomes
    // the result as it is.
    result = doc.AddPolygonFromSelection(vxItemWeakList());
}
wxString vxDrawView::PolygonGenerator::GetLabel() const { return wxGetTranslation("Add Polygon"); }
