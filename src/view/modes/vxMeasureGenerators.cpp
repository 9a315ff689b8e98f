/*
 * Turns the current selection into measure items. The Generate methods test the selection's type
 * codes, fetch the one or two selected items and call the matching document function with the real
 * flag. They write result only when the selection fits, so otherwise it keeps what the caller put
 * in. Where a measure needs its own first position, PlaceNewItem passes it on to a shared
 * vxPlacement function.
 */
#include "view/modes/vxMeasureGenerators.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "items/vxMechanicsMeasures.h"
#include "view/modes/vxGeneratorSupport.h"

using vxGenerators::Fits;
using vxGenerators::IsPointItem;

using vxGenerators::MakeForSelectedItem;

void vxDrawView::AngleMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak first, second;
    if (!Fits(doc, {12}) || !doc.GetSelectedPair(first, second))
        return;
    // The quadrant is chosen before the item is added, as it tells which of the four angles
    // between the lines is measured. Both calls must get the pair in the same order.
    const ktAngleQuadrant quadrant = vxGenerators::ChooseAngle(doc, first, second, false);
    result = doc.AddAngleMeasure(quadrant, first, second, real, nullptr, nullptr, false);
}
// The text is translated when the label is asked for, so it follows the language then in force.
// The literal is the lookup key: changing it loses the translation until the catalogue has the new
// text.
wxString vxDrawView::AngleMeasureGenerator::GetLabel() const { return wxGetTranslation("Add Angle Measure"); }

void vxDrawView::AreaMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    // The lambda runs inside MakeForSelectedItem, before Generate returns, so its reference
    // captures stay valid.
    MakeForSelectedItem(result, doc, {8, 4, 34, 5},
                  [&](const vxItemWeak& shape) { return doc.AddAreaMeasure(shape, real, nullptr, nullptr, false); });
}
wxString vxDrawView::AreaMeasureGenerator::GetLabel() const { return wxGetTranslation("Add Area Measure"); }

void vxDrawView::PerimeterMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    // Takes the codes of the area measure except 5, so a selection carrying only 5 can get an area
    // but no perimeter.
    MakeForSelectedItem(result, doc, {8, 4, 34}, [&](const vxItemWeak& shape) {
        return doc.AddPerimeterMeasure(shape, real, nullptr, nullptr, false);
    });
}
wxString vxDrawView::PerimeterMeasureGenerator::GetLabel() const
{
    return wxGetTranslation("Add Perimeter Measure");
}

void vxDrawView::CircleRadiusMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeForSelectedItem(result, doc, {4}, [&](const vxItemWeak& circle) {
        return doc.AddCircleRadiusMeasure(circle, real, nullptr, nullptr, false);
    });
}
wxString vxDrawView::CircleRadiusMeasureGenerator::GetLabel() const
{
    return wxGetTranslation("Add Circle Radius Measure");
}

void vxDrawView::CoordinateMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeForSelectedItem(result, doc, {2}, [&](const vxItemWeak& point) {
        return doc.AddCoordinateMeasure(point, real, nullptr, nullptr, false);
    });
}
wxString vxDrawView::CoordinateMeasureGenerator::GetLabel() const
{
    return wxGetTranslation("Add Coordinate Measure");
}

void vxDrawView::VectorCoefficientMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    // Either code is enough, but a single selected item must also be found; a selection that
    // carries a code and yields no such item makes nothing.
    MakeForSelectedItem(result, doc, {11, 3}, [&](const vxItemWeak& vector) {
        return doc.AddCoefficientMeasure(vector, real, nullptr, nullptr, false);
    });
}
wxString vxDrawView::VectorCoefficientMeasureGenerator::GetLabel() const
{
    return wxGetTranslation("Add Coefficient Measure");
}

void vxDrawView::DirectionMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeForSelectedItem(result, doc, {3}, [&](const vxItemWeak& line) {
        return doc.AddDirectionMeasure(line, direction, real, nullptr, nullptr, false);
    });
}
wxString vxDrawView::DirectionMeasureGenerator::GetLabel() const
{
    // Reads the same field that Generate passes to AddDirectionMeasure, so label and item agree: 1
    // gives the direction text, 0 the slope text.
    return direction != 0 ? wxGetTranslation("Add Direction Measure") : wxGetTranslation("Add Slope Measure");
}

void vxDrawView::DistanceMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak a, b;
    // Pairs are tried first. If a code fits but no pair can be fetched, control goes on to the arc
    // test instead of stopping.
    if (Fits(doc, {12, 19, 11}) && doc.GetSelectedPair(a, b)) {
        result = doc.AddDistanceMeasure(a, b, real, nullptr, nullptr, false);
        return;
    }
    if (Fits(doc, {10}) && doc.GetSelectedItem(a)) {
        // Set on the arc path only; a pair leaves the field as it was.
        symbolicAlso = 1;
        result = doc.AddArcDistanceMeasure(a, real, nullptr, nullptr, false);
    }
}
wxString vxDrawView::DistanceMeasureGenerator::GetLabel() const { return wxGetTranslation("Add Distance Measure"); }

void vxDrawView::EquationMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeForSelectedItem(result, doc, {5, 9, 3, 4, 6}, [&](const vxItemWeak& curve) {
        return doc.AddEquationMeasure(curve, implicit, real, nullptr, nullptr, false);
    });
    // The numeric equation is shown now, not at the next update.
    if (!result.expired() && real == 1) {
        // Reached only with a live result and real equal to 1, so a selection that made nothing
        // costs no update.
        doc.UpdateNumericResults();
        doc.UpdateRealEquations();
    }
}
wxString vxDrawView::EquationMeasureGenerator::GetLabel() const { return wxGetTranslation("Add Equation Measure"); }
void vxDrawView::EquationMeasureGenerator::PlaceNewItem(vxDrawView&, const vxItemWeak& item)
{
    vxPlacement::PlaceEquation(item);
}

void vxDrawView::PinReactionMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak a, b;
    if (!Fits(doc, {19, 23}) || !doc.GetSelectedPair(a, b))
        return;
    // AddPinReactionMeasure gets the point first, whichever was picked first: with a line as a and
    // a point as b, the second branch passes b, a. Two points, or no point at all, make nothing,
    // because the roles could not be told apart.
    const bool firstIsPoint = IsPointItem(a), secondIsPoint = IsPointItem(b);
    if (firstIsPoint && !secondIsPoint)
        result = doc.AddPinReactionMeasure(a, b, real, nullptr, nullptr, false);
    else if (secondIsPoint && !firstIsPoint)
        result = doc.AddPinReactionMeasure(b, a, real, nullptr, nullptr, false);
}
wxString vxDrawView::PinReactionMeasureGenerator::GetLabel() const
{
    return wxGetTranslation("Add Pin Reaction Measure");
}
void vxDrawView::PinReactionMeasureGenerator::PlaceNewItem(vxDrawView& view, const vxItemWeak& item)
{
    // Only the outcome of the null test is passed on, so no raw pointer outlives the temporary
    // lock.
    vxPlacement::PlacePointFirst(view, item, dynamic_cast<vxPinReactionMeasure*>(item.lock().get()) != nullptr);
}

void vxDrawView::ReactionForceMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeForSelectedItem(result, doc, {42, 43, 45, 44}, [&](const vxItemWeak& constraint) {
        return doc.AddReactionForceMeasure(constraint, real, nullptr, nullptr, false);
    });
}
wxString vxDrawView::ReactionForceMeasureGenerator::GetLabel() const
{
    return wxGetTranslation("Add Reaction Force Measure");
}

void vxDrawView::ResultantAccelerationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    // The codes of the reaction force measure without 45: a constraint known only by that code
    // gets a force but no acceleration.
    MakeForSelectedItem(result, doc, {42, 43, 44}, [&](const vxItemWeak& constraint) {
        return doc.AddResultantAcceleration(constraint, real, nullptr, nullptr, false);
    });
}
wxString vxDrawView::ResultantAccelerationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Resultant Acceleration");
}

void vxDrawView::VelocityAccelerationMeasureGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeForSelectedItem(result, doc, {37, 2, 3, 7}, [&](const vxItemWeak& item) {
        return doc.AddVelocityAccelerationMeasure(item, real, nullptr, nullptr, nullptr, nullptr, false);
    });
}
wxString vxDrawView::VelocityAccelerationMeasureGenerator::GetLabel() const
{
    return wxGetTranslation("Add Velocity Acceleration Measure");
}
void vxDrawView::VelocityAccelerationMeasureGenerator::PlaceNewItem(vxDrawView& view, const vxItemWeak& item)
{
    // The selected item may or may not be a point. A label whose parent is a point is arranged
    // with the other items around it; otherwise it goes to where its parent was last picked.
    vxPlacement::PlacePointFirst(view, item,
                                 dynamic_cast<vxVelocityAccelerationMeasure*>(item.lock().get()) != nullptr);
}
