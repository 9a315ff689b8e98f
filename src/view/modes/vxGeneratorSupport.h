#pragma once

// What the item generators share: the selection test, the fresh value a new
// constraint or annotation starts with, the text an annotation shows, and
// the choice of one of the four angles between two lines.

#include <initializer_list>

#include "document/vxDoc.h"
#include "document/vxItem.h"
#include "document/vxValue.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "symbolic/layout/MUIObject.h"

namespace vxGenerators {

// The engine's name kinds of the fresh values new items start from.
namespace names {
constexpr int kLengthNames = 0, kAngleNames = 1, kRadiusNames = 2, kSlopeNames = 3, kCoordinateNames = 4,
              kCoefficientNames = 5, kRatioNames = 9;
}  // namespace names

// Whether the selection carries at least one of the codes.
bool Fits(vxDoc& doc, std::initializer_list<int> codes);
// The single selected item made into the result by the operation, when the
// selection carries one of the codes.
template <class Operation>
void MakeForSelectedItem(vxItemWeak& result, vxDoc& doc, std::initializer_list<int> codes, Operation operation)
{
    vxItemWeak item;
    if (Fits(doc, codes) && doc.GetSelectedItem(item))
        result = operation(item);
}
// Whether the item is alive and a point item.
bool IsPointItem(const vxItemWeak& item);
// A fresh variable of the engine's name kind with value 0, in the figure's
// default angle mode; empty without an engine.
vxValue FreshVariable(vxDoc& doc, int kind);
// Two fresh variables of the kind's name set, as a point (coordinates) or a
// Cartesian vector (coefficients); empty without an engine.
vxValue FreshPair(vxDoc& doc, int kind, bool point);
// A variable named by the text, value 0 (the blank name of an angle
// congruence mark).
vxValue NamedVariable(const std::u16string& name);
// The typeset text of the value (radian form) an annotation shows.
MUIObjectHandle AnnotationText(const vxValue& value);
// The free angle (or bisector) of the two lines nearest the last click;
// both flags set when none is free.
ktAngleQuadrant ChooseAngle(vxDoc& doc, const vxItemWeak& first, const vxItemWeak& second, bool bisector);

}  // namespace vxGenerators
