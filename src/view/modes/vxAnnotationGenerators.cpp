/*
 * Turns the current selection into annotations in the document. A generator first checks the
 * selection with Fits against the selection codes it accepts, then fetches the selected items, and
 * only then asks the document to add the annotation. When either check fails, nothing is added and
 * the caller's result keeps its value. Annotations that show a value get a text built from a fresh
 * variable or pair of names, while congruence and parallel marks share MarkEach.
 */
#include "view/modes/vxAnnotationGenerators.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "view/modes/vxGeneratorSupport.h"

using vxGenerators::AnnotationText;
using vxGenerators::Fits;
using vxGenerators::FreshPair;
using vxGenerators::FreshVariable;
using namespace vxGenerators::names;

namespace {

using MarkOperation = vxItemWeak (vxDoc::*)(const vxItemWeak&);

// One mark per item of a single item, a pair or a triple; the last made.
void MarkEach(vxItemWeak& result, vxDoc& doc, std::initializer_list<int> codes, MarkOperation mark)
{
    // The codes are tested before any item is fetched, so an unsuitable selection leaves both the
    // document and result untouched.
    if (!Fits(doc, codes))
        return;
    vxItemWeak a, b, c;
    // The selection's size is found by trying one item, then two, then three. With a pair
    // selected, a is marked first and result refers to the mark on b; the first mark is made but
    // not reported.
    if (doc.GetSelectedItem(a)) {
        result = (doc.*mark)(a);
    } else if (doc.GetSelectedPair(a, b)) {
        (doc.*mark)(a);
        result = (doc.*mark)(b);
    } else if (doc.GetSelectedTriple(a, b, c)) {
        (doc.*mark)(a);
        (doc.*mark)(b);
        result = (doc.*mark)(c);
    }
}

}  // namespace

void vxDrawView::AngleAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak first, second;
    // The short circuit matters: the pair is fetched only after the selection has passed Fits.
    if (!Fits(doc, {12}) || !doc.GetSelectedPair(first, second))
        return;
    const ktAngleQuadrant quadrant = vxGenerators::ChooseAngle(doc, first, second, false);
    result = doc.AddAngleAnnotation(quadrant, first, second, AnnotationText(FreshVariable(doc, kAngleNames)));
}
wxString vxDrawView::AngleAnnotationGenerator::GetLabel() const { return wxGetTranslation("Add Angle Annotation"); }

void vxDrawView::AngleCongruenceAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak first, second;
    if (!Fits(doc, {12}) || !doc.GetSelectedPair(first, second))
        return;
    const ktAngleQuadrant quadrant = vxGenerators::ChooseAngle(doc, first, second, false);
    // The text is a variable named by a single space, so unlike the angle annotation above it
    // takes no name from kAngleNames.
    result = doc.AddAngleCongruenceAnnotation(quadrant, first, second,
                                              AnnotationText(vxGenerators::NamedVariable(u" ")));
}
wxString vxDrawView::AngleCongruenceAnnotationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Angle Congruence Annotation");
}

void vxDrawView::CircleRadiusAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak circle;
    if (Fits(doc, {4}) && doc.GetSelectedItem(circle))
        result = doc.AddCircleRadiusAnnotation(circle, AnnotationText(FreshVariable(doc, kRadiusNames)));
}
wxString vxDrawView::CircleRadiusAnnotationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Circle Radius Annotation");
}

void vxDrawView::CoordinateAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak point;
    if (Fits(doc, {2}) && doc.GetSelectedItem(point))
        result = doc.AddCoordinateAnnotation(point, AnnotationText(FreshPair(doc, kCoordinateNames, true)));
}
wxString vxDrawView::CoordinateAnnotationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Coordinate Annotation");
}

void vxDrawView::DirectionAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak line;
    if (!Fits(doc, {3}) || !doc.GetSelectedItem(line))
        return;
    // Only direction 1 takes its name from kAngleNames; any other value, 0 included, takes one
    // from kSlopeNames.
    const vxValue value = FreshVariable(doc, direction == 1 ? kAngleNames : kSlopeNames);
    result = doc.AddDirectionAnnotation(line, direction, AnnotationText(value));
}
wxString vxDrawView::DirectionAnnotationGenerator::GetLabel() const
{
    // The label depends on whether direction is zero, a different split from the one that picks
    // the name in Generate.
    return direction != 0 ? wxGetTranslation("Add Direction Annotation") : wxGetTranslation("Add Slope Annotation");
}

void vxDrawView::DistanceAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    // Either list of codes is enough; the generator gives up only when both fail.
    if (!Fits(doc, {12, 19, 11}) && !Fits(doc, {10}))
        return;
    // One text serves both cases below: a pair gets a distance between its two items, a single
    // item gets an arc distance.
    const MUIObjectHandle text = AnnotationText(FreshVariable(doc, kLengthNames));
    vxItemWeak a, b;
    if (doc.GetSelectedPair(a, b))
        result = doc.AddDistanceAnnotation(a, b, text);
    else if (doc.GetSelectedItem(a))
        result = doc.AddArcDistanceAnnotation(a, text);
}
wxString vxDrawView::DistanceAnnotationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Distance Annotation");
}

void vxDrawView::VectorCoefficientAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    vxItemWeak line;
    if (Fits(doc, {11, 3}) && doc.GetSelectedItem(line))
        result = doc.AddCoefficientAnnotation(line, AnnotationText(FreshPair(doc, kCoefficientNames, false)));
}
wxString vxDrawView::VectorCoefficientAnnotationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Coefficient Annotation");
}

void vxDrawView::CongruenceAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    // The document's method is passed as a member pointer, so MarkEach can apply the same steps to
    // congruence and parallel marks. It must take one item and return the new one.
    MarkEach(result, doc, {3, 11, 13, 18}, &vxDoc::AddCongruenceAnnotation);
}
wxString vxDrawView::CongruenceAnnotationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Congruence Annotation");
}

void vxDrawView::ParallelAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    MarkEach(result, doc, {3, 12, 17}, &vxDoc::AddParallelAnnotation);
}
wxString vxDrawView::ParallelAnnotationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Parallel Annotation");
}

void vxDrawView::PerpendicularAnnotationGenerator::Generate(vxItemWeak& result, vxDoc& doc)
{
    // One annotation relates both items here, so MarkEach, which makes one mark per item, does not
    // apply.
    vxItemWeak a, b;
    if (Fits(doc, {12}) && doc.GetSelectedPair(a, b))
        result = doc.AddPerpendicularAnnotation(a, b);
}
wxString vxDrawView::PerpendicularAnnotationGenerator::GetLabel() const
{
    return wxGetTranslation("Add Perpendicular Annotation");
}
