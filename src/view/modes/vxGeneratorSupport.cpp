/*
 * Prepares what item generators need before they add something to the document: starting values,
 * annotation text and the choice of an angle. Fresh names come from the figure engine and are
 * wrapped as variables of value 0 inside an expression value. An empty vxValue tells the caller
 * that no name could be had.
 */
#include "view/modes/vxGeneratorSupport.h"

#include <vector>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "engine/facade/FigureEngine.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxPoint.h"
#include "symbolic/core/SCName.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalar.h"

namespace vxGenerators {

bool Fits(vxDoc& doc, std::initializer_list<int> codes) { return doc.GetSelectionType().HasAny(codes); }

bool IsPointItem(const vxItemWeak& item) { return dynamic_cast<vxPoint*>(item.lock().get()) != nullptr; }

vxValue FreshVariable(vxDoc& doc, int kind)
{
    FigureEngine* engine = doc.GetFigureEngine();
    if (engine == nullptr)
        return vxValue();
    const SymScalar v = SymScalar::ConstructVariable(engine->NewObjectName(kind, true), SCReal(0.0));
    return vxValue::ConstructExpression(SymExpression(v), GetDefaultAngleMode());
}

vxValue FreshPair(vxDoc& doc, int kind, bool point)
{
    FigureEngine* engine = doc.GetFigureEngine();
    if (engine == nullptr)
        return vxValue();
    std::vector<SCName> names;
    engine->NewObjectNames(kind, names);
    // Both names are indexed below, so fewer than two would read past the end of the list.
    if (names.size() < 2)
        return vxValue();
    const SymScalar x = SymScalar::ConstructVariable(names[0], SCReal(0.0));
    const SymScalar y = SymScalar::ConstructVariable(names[1], SCReal(0.0));
    const SymExpression e = point ? SymExpression(SymPoint(x, y)) : SymExpression(SymVector(x, y));
    return vxValue::ConstructExpression(e, GetDefaultAngleMode());
}

// Uses the text as given and does not ask the engine, so it works without a figure, but nothing
// here makes the name unique.
vxValue NamedVariable(const std::u16string& name)
{
    const SymScalar v = SymScalar::ConstructVariable(SCName::ConstructText(name), SCReal(0.0));
    return vxValue::ConstructExpression(SymExpression(v), GetDefaultAngleMode());
}

MUIObjectHandle AnnotationText(const vxValue& value)
{
    const SymExpression e = value.GetExpression(0);
    // Without an object there is nothing to lay out, and the call below would go through a null
    // pointer.
    if (e.GetObject() == nullptr)
        return MUIStringHandleEmpty();
    LayoutOptions options;
    options.withDefinitions = true;
    options.degreeForm = false;
    options.digitCount = 7;
    options.writeVariableValues = true;
    return e.GetObject()->CreateLayout(options);
}

ktAngleQuadrant ChooseAngle(vxDoc& doc, const vxItemWeak& first, const vxItemWeak& second, bool bisector)
{
    ktAngleQuadrant quadrant(true, true);
    const s_point at = doc.GetMousePosition();
    const bool found = bisector ? doc.FindFreeAngleBisectorQuadrant(first, second, quadrant, at)
                                : doc.FindFreeAngleQuadrant(first, second, quadrant, at);
    // The search receives quadrant as its output and may have altered it before failing, so the
    // default is set again.
    if (!found)
        quadrant = ktAngleQuadrant(true, true);
    return quadrant;
}

}  // namespace vxGenerators
