/*
 * Turns the current selection into a new constraint through the document's Add operations. A
 * Generate first has the selection tested against a list of codes, by Fits or inside
 * MakeForSelectedItem, then fetches the operands from the document and stores the new item in
 * result. When the selection is refused by Fits or yields no operands, result stays as the caller
 * passed it, so a caller must hand in an empty one to recognise that nothing was made. Fresh
 * variables are requested only once the operands are known. GetLabel gives the translated text for
 * the same command.
 */
#include "view/modes/vxConstraintGenerators.h"

#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "items/vxEquation.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/modes/vxGeneratorSupport.h"

using vxGenerators::Fits;
using vxGenerators::FreshPair;
using vxGenerators::FreshVariable;
using vxGenerators::MakeForSelectedItem;

using namespace vxGenerators::names;

void vxDrawView::AngleConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak first, second;
    if (!Fits(doc, {12}) || !doc.GetSelectedPair(first, second))
        return;
    // The quadrant is chosen for the operands in this order, so the same order has to go to
    // AddAngleConstraint.
    const ktAngleQuadrant quadrant = vxGenerators::ChooseAngle(doc, first, second, false);
    result = doc.AddAngleConstraint(quadrant, first, second, FreshVariable(doc, kAngleNames));
}
wxString vxDrawView::AngleConstraintGenerator::GetLabel() const { return wxGetTranslation("Add Angle Constraint"); }

void vxDrawView::CircleRadiusConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    // The variable is requested inside the lambda, so no name is looked up unless the helper calls
    // it with an item.
    MakeForSelectedItem(result, doc, {4}, [&](const vxItemWeak& circle) {
        return doc.AddCircleRadiusConstraint(circle, FreshVariable(doc, kRadiusNames));
    });
}
wxString vxDrawView::CircleRadiusConstraintGenerator::GetLabel() const
{
    return wxGetTranslation("Add Circle Radius Constraint");
}

void vxDrawView::CongruenceConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    if (!Fits(doc, {13, 18}))
        return;
    vxItemWeak a, b, c;
    // Two operands and three go to different document operations. The triple is tried only when
    // the pair is refused; if both are, nothing is made.
    if (doc.GetSelectedPair(a, b))
        result = doc.AddCongruenceConstraint(a, b, true);
    else if (doc.GetSelectedTriple(a, b, c))
        result = doc.AddCongruenceConstraints(a, b, c, true);
}
wxString vxDrawView::CongruenceConstraintGenerator::GetLabel() const
{
    return wxGetTranslation("Add Congruence Constraint");
}

void vxDrawView::CoordinateConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeForSelectedItem(result, doc, {2}, [&](const vxItemWeak& point) {
        // A point needs two values, hence a pair of variables instead of one.
        return doc.AddCoordinateConstraint(point, FreshPair(doc, kCoordinateNames, true));
    });
}
wxString vxDrawView::CoordinateConstraintGenerator::GetLabel() const
{
    return wxGetTranslation("Add Coordinate Constraint");
}

void vxDrawView::DirectionConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeForSelectedItem(result, doc, {3}, [&](const vxItemWeak& line) {
        // The value's name follows the form: direction 1 draws from kAngleNames, direction 0 from
        // kSlopeNames. GetLabel reads the same field, giving the direction text for 1 and the
        // slope text for 0.
        return doc.AddDirectionConstraint(line, direction,
                                          FreshVariable(doc, direction == 1 ? kAngleNames : kSlopeNames));
    });
}
wxString vxDrawView::DirectionConstraintGenerator::GetLabel() const
{
    return direction != 0 ? wxGetTranslation("Add Direction Constraint") : wxGetTranslation("Add Slope Constraint");
}

void vxDrawView::DistanceConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak a, b;
    // Fits stands first, so the pair is fetched only from a selection of a suitable shape.
    if (!Fits(doc, {12, 19, 11}) || !doc.GetSelectedPair(a, b))
        return;
    result = doc.AddDistanceConstraint(a, b, FreshVariable(doc, kLengthNames));
}
wxString vxDrawView::DistanceConstraintGenerator::GetLabel() const
{
    return wxGetTranslation("Add Distance Constraint");
}

void vxDrawView::EquationConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeForSelectedItem(result, doc, {5, 3, 4}, [&](const vxItemWeak& curve) {
        const vxItemShared item = curve.lock();
        // With implicit at 1 the document supplies a generic equation for this kind of curve; with
        // another value the constraint starts from the constant 0.
        const SymScalar equation =
            implicit == 1 ? doc.MakeGenericEquation(GetEquationCurveKind(*item)) : SymScalar::ConstructInt(0);
        // A null equation means there is nothing to start from; the empty item returned here
        // stands for no constraint.
        if (equation.IsNull())
            return vxItemWeak();
        // The symbolic equation is wrapped as an expression value in the default angle mode, the
        // form AddEquationConstraint takes.
        const vxValue value = vxValue::ConstructExpression(SymExpression(equation), GetDefaultAngleMode());
        return doc.AddEquationConstraint(curve, implicit, value);
    });
}
wxString vxDrawView::EquationConstraintGenerator::GetLabel() const
{
    return wxGetTranslation("Add Equation Constraint");
}

void vxDrawView::IncidenceConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak a, b;
    // Both operands go on in the order the selection gives them; no sorting by type is done here.
    if (Fits(doc, {19, 20}) && doc.GetSelectedPair(a, b))
        result = doc.AddIncidence(a, b);
}
wxString vxDrawView::IncidenceConstraintGenerator::GetLabel() const { return wxGetTranslation("Add Incidence"); }

void vxDrawView::ParallelConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    if (!Fits(doc, {12, 17}))
        return;
    vxItemWeak a, b, c;
    // The same choice between pair and triple as for congruence, with the parallel operations.
    if (doc.GetSelectedPair(a, b))
        result = doc.AddParallelConstraint(a, b, true);
    else if (doc.GetSelectedTriple(a, b, c))
        result = doc.AddParallelConstraints(a, b, c, true);
}
wxString vxDrawView::ParallelConstraintGenerator::GetLabel() const
{
    return wxGetTranslation("Add Parallel Constraint");
}

void vxDrawView::PerpendicularConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak a, b;
    if (Fits(doc, {12}) && doc.GetSelectedPair(a, b))
        result = doc.AddPerpendicularConstraint(a, b);
}
wxString vxDrawView::PerpendicularConstraintGenerator::GetLabel() const
{
    return wxGetTranslation("Add Perpendicular Constraint");
}

void vxDrawView::PointProportionalGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak point, other;
    // This getter tells the point from the other item, so the two roles do not depend on the order
    // of selection.
    if (!Fits(doc, {20, 19}) || !doc.GetSelectedPointAndOther(point, other))
        return;
    // The document's operation takes the object first and the point second.
    result = doc.AddPointProportionality(other, point, FreshVariable(doc, kRatioNames));
}
wxString vxDrawView::PointProportionalGenerator::GetLabel() const
{
    return wxGetTranslation("Add Point Proportionality");
}
// Overrides the placement of the new item, because a proportional point has a placement routine of
// its own.
void vxDrawView::PointProportionalGenerator::PlaceNewItem(vxDrawView& view, const vxItemWeak& item)
{
    vxPlacement::PlaceProportionalPoint(view, item);
}

void vxDrawView::TangencyConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak a, b;
    // The last argument of AddTangency is an empty item, since the selection supplies just the two
    // operands.
    if (Fits(doc, {28, 27, 14}) && doc.GetSelectedPair(a, b))
        result = doc.AddTangency(a, b, vxItemWeak());
}
wxString vxDrawView::TangencyConstraintGenerator::GetLabel() const { return wxGetTranslation("Add Tangency"); }

void vxDrawView::VectorCoefficientConstraintGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MakeForSelectedItem(result, doc, {11, 3}, [&](const vxItemWeak& vector) {
        // Two coefficients, so a pair of variables, as for the coordinates of a point.
        return doc.AddCoefficientConstraint(vector, FreshPair(doc, kCoefficientNames, false));
    });
}
wxString vxDrawView::VectorCoefficientConstraintGenerator::GetLabel() const
{
    return wxGetTranslation("Add Coefficient Constraint");
}
