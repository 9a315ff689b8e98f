// Measuring whole curves and shapes: the equation of a curve, the length of
// an arc (a measurement or an annotation, there is no constraint of it), and
// the area or perimeter of a polygon, n-gon, circle or conic. Like the other measuring operations
// they change nothing on refused input and answer an equivalent item already
// in the figure, shown, before making a new one.
#include "operations/vxDocOperationSteps.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "items/vxCurveMeasures.h"
#include "items/vxEquation.h"
#include "items/vxPolygon.h"
#include "symbolic/layout/MUIObject.h"

using namespace vxDocSteps;

namespace {

// The arc's end points when the item is an arc; false otherwise.
bool ArcEnds(const vxItemShared& item, vxItemWeak& first, vxItemWeak& second)
{
    const auto* arc = dynamic_cast<const vxArc*>(item.get());
    if (arc == nullptr)
        return false;
    first = arc->GetPoint1(), second = arc->GetPoint2();
    return true;
}

// An area or perimeter step: the shape is locked (its engine object may be
// missing, the search then simply looks for an empty one), an equivalent
// measurement is answered shown, else make() is added under the label.
template <class Visitor, class Make>
vxItemWeak AddShapeMeasurement(vxDoc& doc, const vxItemWeak& shape, const wxString& label, const vxValue* initial,
                               const vxResultSettings* settings, bool stale, Make make)
{
    const vxItemShared locked = shape.lock();
    if (!locked || label.empty())
        return vxItemWeak();
    Visitor search(&doc, locked->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(doc, search); !found.expired())
        return found;
    return AddMeasurement(doc, label, initial, settings, stale, make);
}

} // namespace

vxItemWeak vxDoc::AddArcDistanceMeasure(const vxItemWeak& arc, int type, const vxValue* initial,
                                        const vxResultSettings* settings, bool stale)
{
    vxItemWeak found, first, second;
    std::vector<vxItemShared> locked;
    if (!GoesOn(*this, {arc}, Selection(arc, vxSelectionType::CanAddArcDistance) && ArcEnds(arc.lock(), first, second),
                On1<FindEquivalentArcDistanceVisitor>(this), found, locked))
        return found;
    return AddMeasurement(*this, "Add Arc Distance Measure", initial, settings, stale,
                          [&](const vxResultSettings& s, const vxValue& v) {
                              return std::make_shared<vxArcDistanceMeasure>(resultManager_, evaluateHandler_, s,
                                                                            first, second, arc, type, v);
                          });
}

vxItemWeak vxDoc::AddArcDistanceAnnotation(const vxItemWeak& arc, const MUIObjectHandle& symbol)
{
    vxItemWeak found, first, second;
    std::vector<vxItemShared> locked;
    if (!GoesOn(*this, {arc}, Selection(arc, vxSelectionType::CanAddArcDistance) && ArcEnds(arc.lock(), first, second),
                On1<FindEquivalentArcDistanceVisitor>(this), found, locked))
        return found;
    // Listed under the measurement's name; a plain step, no re-solve: an
    // annotation ties nothing down.
    vxDocUndo undo(this, wxGetTranslation("Add Arc Distance Measure"));
    const auto item = std::make_shared<vxArcDistanceAnnotation>(first, second, arc, symbol);
    if (!AddItem(item))
        return vxItemWeak();
    Modify(true);
    undo.Commit();
    return item;
}

vxItemWeak vxDoc::AddAreaMeasure(const vxItemWeak& shape, int type, const vxValue* initial,
                                 const vxResultSettings* settings, bool stale)
{
    vxSelectionType kind;
    FindSelectionTypeOfItem(kind, shape);
    // The first kind the shape is, in this order, names the step.
    const wxString label = kind.Has(8)    ? "Add Polygon Area Measure"
                           : kind.Has(4)  ? "Add Circle Area Measure"
                           : kind.Has(34) ? "Add Ngon Area Measure"
                           : kind.Has(5)  ? "Add Conic Area Measure"
                                          : "";
    return AddShapeMeasurement<FindEquivalentAreaVisitor>(
        *this, shape, label, initial, settings, stale, [&](const vxResultSettings& s, const vxValue& v) {
            return std::make_shared<vxAreaMeasure>(resultManager_, evaluateHandler_, s, shape, type, v);
        });
}

vxItemWeak vxDoc::AddPerimeterMeasure(const vxItemWeak& shape, int type, const vxValue* initial,
                                      const vxResultSettings* settings, bool stale)
{
    const vxItemShared item = shape.lock();
    const wxString label = dynamic_cast<vxPolygon*>(item.get()) != nullptr ? "Add Polygon Perimeter Measure"
                           : dynamic_cast<vxCircle*>(item.get()) != nullptr ? "Add Circle Perimeter Measure"
                           : dynamic_cast<vxNgon*>(item.get()) != nullptr   ? "Add Ngon Perimeter Measure"
                                                                            : "";
    return AddShapeMeasurement<FindEquivalentPerimeterVisitor>(
        *this, shape, label, initial, settings, stale, [&](const vxResultSettings& s, const vxValue& v) {
            return std::make_shared<vxPerimeterMeasure>(resultManager_, evaluateHandler_, s, shape, type, v);
        });
}

vxItemWeak vxDoc::AddEquationMeasure(const vxItemWeak& curve, int kind, int type, const vxValue* initial,
                                     const vxResultSettings* settings, bool stale)
{
    vxItemWeak found;
    std::vector<vxItemShared> locked;
    if (!GoesOn(*this, {curve}, Selection(curve, vxSelectionType::CanAddEquationMeasure),
                [&](const std::vector<vxItemShared>& l) {
                    return FindEquivalentEquationVisitor(this, l[0]->GetEngineObject(), kind);
                },
                found, locked))
        return found;
    // Circles, lines and conics have an equation that can become a
    // constraint; any other curve's is measured only.
    const int curveKind = GetEquationCurveKind(*locked[0]);
    if (curveKind < 1 || curveKind > 4)
        return vxItemWeak();
    return AddMeasurement(*this, "Add Equation Measure", initial, settings, stale,
                          [&](const vxResultSettings& s, const vxValue& v) -> std::shared_ptr<vxEquationMeasure> {
                              if (curveKind == 4)
                                  return std::make_shared<vxFunctionEquationMeasure>(
                                      resultManager_, evaluateHandler_, s, curve, kind, type, v);
                              return std::make_shared<vxEquationMeasure>(resultManager_, evaluateHandler_, s, curve,
                                                                         kind, type, v);
                          });
}
