#pragma once
// The figure the plot and table sessions draw boxes of: a variable n from 0
// to 10, a point's locus over it, and a distance measurement typed n² + 1.
#include "document/vxDoc.h"
#include "document/vxVariableContainer.h"
#include "symbolic/nodes/SymScalar.h"

// The measurement takes `settings` (its name) where given; false where it
// could not be made.
inline bool AddPlotFigure(vxDoc& doc, const vxResultSettings* settings = nullptr)
{
    const vxItemShared p = doc.AddPointAtPosition(s_point(-3, 1), SCReal(0.0)).lock();
    doc.AddLocus(p, SymScalar::ConstructVariableText(u"n", SCReal(0.0)), SCReal(0.0), SCReal(1.0), true);
    vxVariable& v = doc.GetVariables().FindOrInsert(u"n");
    v.minimum = SCReal(0);
    v.maximum = SCReal(10);
    const vxItemShared a = doc.AddPointAtPosition(s_point(1, 0), SCReal(0.0)).lock();
    const vxItemShared b = doc.AddPointAtPosition(s_point(2, 2), SCReal(0.0)).lock();
    const vxValue initial = vxValue::ConstructFromText(u"n^2 + 1", 0);
    return !doc.AddDistanceMeasure(a, b, 0, &initial, settings, false).expired();
}
