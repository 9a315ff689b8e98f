// Measuring, annotating and constraining one quantity of the figure (a
// circle's radius, a point's coordinates, a line's direction or slope, a
// distance, an angle): three shapes of operation shared by every quantity.
// Each operation checks its items and value first, so that a refused call
// changes nothing and records no step, then returns an equivalent item
// already in the figure (shown) before it makes a new one.
#include "operations/vxDocOperationSteps.h"
#include "toolkit/WxText.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "symbolic/layout/MUIObject.h"

using namespace vxDocSteps;

namespace {

// Guards each AsSymScalar call further down: the radius, direction and distance constraints test
// their expression here before they read it as a number.
bool IsScalar(const SymExpression& e) { return e.GetKind() == SymExpressionKind::Scalar; }

// A vector or point value split into its components; false for any other shape.
bool SplitPair(const SymExpression& e, SymScalar& x, SymScalar& y)
{
    // A scalar such as 4 ends here, while (3, 4) goes on whether it is held as a vector or as a
    // point.
    if (e.GetKind() != SymExpressionKind::Vector && e.GetKind() != SymExpressionKind::Point)
        return false;
    // Both kinds are read through the same SymVector class. The kind alone is not relied on: an
    // expression whose object is of another class gives null here and is turned down.
    const auto* vector = dynamic_cast<const SymVector*>(e.GetObject());
    if (vector == nullptr)
        return false;
    // The outputs are written on success only, so a false answer leaves the caller's x and y as
    // they were.
    x = vector->GetX(), y = vector->GetY();
    return true;
}

// A length the engine did not take (beyond the figure's range, or below
// zero once its variables are bound): no item, and the reason.
vxItemShared RefusedValue(vxDoc& doc)
{
    // Called from inside the factories of the radius and distance constraints when the engine
    // answers no edge. The null returned here becomes the factory's own answer, so the message and
    // the missing item go together.
    doc.SetLastEditMessage(ToU16String(wxGetTranslation("The figure cannot be constructed with this value.")));
    return nullptr;
}

// The angle search in the quadrant.
auto OnAngle(vxDoc* doc, const ktAngleQuadrant& q)
{
    // The quadrant is copied into the closure, so it does not depend on the caller's reference;
    // doc is a plain pointer and must outlive the closure. The list has to hold two items, and
    // their order decides which line is passed to the visitor first.
    return [doc, q](const std::vector<vxItemShared>& l) {
        return vxDoc::FindEquivalentAngleVisitor(doc, q, l[0]->GetEngineObject(), l[1]->GetEngineObject());
    };
}

} // namespace

// ---- measurements ----

vxItemWeak vxDoc::AddCircleRadiusMeasure(const vxItemWeak& circle, int type, const vxValue* initial,
                                         const vxResultSettings* settings, bool stale)
{
    // Starts empty and is returned whenever GoesOn answers false. The caller therefore gets either
    // an empty handle, for a refusal, or the radius item that is already there. The requested
    // type, value and settings are not given to the search.
    vxItemWeak found;
    if (!GoesOn(*this, {circle}, Selection(circle, vxSelectionType::IsSingleCircle),
                On1<FindEquivalentCircleRadiusVisitor>(this), found))
        return found;
    // The factory builds from the s and v that AddMeasurement hands it, not from the initial and
    // settings pointers, which are passed on without being read here. It captures by reference, so
    // it must run before this call returns.
    return AddMeasurement(*this, "Add Circle Radius Measure", initial, settings, stale,
                          [&](const vxResultSettings& s, const vxValue& v) {
                              return std::make_shared<vxCircleRadiusMeasure>(
                                  resultManager_, evaluateHandler_, s, circle, type, v);
                          });
}

vxItemWeak vxDoc::AddCoordinateMeasure(const vxItemWeak& point, int type, const vxValue* initial,
                                       const vxResultSettings* settings, bool stale)
{
    vxItemWeak found;
    // Same order as for the radius: the point and the selection are checked and an equivalent
    // looked for before AddMeasurement is reached.
    if (!GoesOn(*this, {point}, Selection(point, vxSelectionType::IsSinglePoint),
                On1<FindEquivalentCoordinateVisitor>(this), found))
        return found;
    return AddMeasurement(*this, "Add Coordinate Measure", initial, settings, stale,
                          [&](const vxResultSettings& s, const vxValue& v) {
                              return std::make_shared<vxCoordinateMeasure>(resultManager_, evaluateHandler_, s,
                                                                           point, type, v);
                          });
}

vxItemWeak vxDoc::AddDirectionMeasure(const vxItemWeak& line, int mode, int type, const vxValue* initial,
                                      const vxResultSettings* settings, bool stale)
{
    vxItemWeak found;
    // The mode is not part of the search, so a direction request and a slope request on the same
    // line go through the same lookup.
    if (!GoesOn(*this, {line}, Selection(line, vxSelectionType::IsSingleLine),
                On1<FindEquivalentDirectionVisitor>(this), found))
        return found;
    // Zero means a slope and every other number a direction, for the item's kind as for the label
    // below: modes 1 and 2 both give kDirection. AddDirectionConstraint is stricter and makes an
    // item for 0 and 1 only.
    const std::int32_t kind = mode != 0 ? vxDirection::kDirection : vxDirection::kSlope;
    return AddMeasurement(*this, mode != 0 ? "Add Direction Measure" : "Add Slope Measure", initial, settings,
                          stale, [&](const vxResultSettings& s, const vxValue& v) {
                              return std::make_shared<vxDirectionMeasure>(resultManager_, evaluateHandler_, s, line,
                                                                          kind, type, v);
                          });
}

vxItemWeak vxDoc::AddDistanceMeasure(const vxItemWeak& a, const vxItemWeak& b, int type, const vxValue* initial,
                                     const vxResultSettings* settings, bool stale)
{
    vxItemWeak found;
    // The pair is judged as a whole by CanAddDistance, so the two items need not be of one kind as
    // far as this function is concerned.
    if (!GoesOn(*this, {a, b}, Selection(a, b, vxSelectionType::CanAddDistance),
                On2<FindEquivalentDistanceVisitor>(this), found))
        return found;
    return AddMeasurement(*this, "Add Distance Measure", initial, settings, stale,
                          [&](const vxResultSettings& s, const vxValue& v) {
                              return std::make_shared<vxDistanceMeasure>(resultManager_, evaluateHandler_, s, a, b,
                                                                         type, v);
                          });
}

vxItemWeak vxDoc::AddAngleMeasure(const ktAngleQuadrant& quadrant, const vxItemWeak& a, const vxItemWeak& b,
                                  int type, const vxValue* initial, const vxResultSettings* settings, bool stale)
{
    vxItemWeak found;
    // Unlike the other searches, this one depends on more than the items: the quadrant goes into
    // the visitor as well, because two lines alone do not say which of their angles is meant.
    if (!GoesOn(*this, {a, b}, Selection(a, b, vxSelectionType::IsTwoLines), OnAngle(this, quadrant), found))
        return found;
    return AddMeasurement(*this, "Add Angle Measure", initial, settings, stale,
                          [&](const vxResultSettings& s, const vxValue& v) {
                              return std::make_shared<vxAngleMeasure>(resultManager_, evaluateHandler_, s, quadrant,
                                                                      a, b, type, v);
                          });
}

// ---- annotations ----

vxItemWeak vxDoc::AddCircleRadiusAnnotation(const vxItemWeak& circle, const MUIObjectHandle& symbol)
{
    vxItemWeak found;
    if (!GoesOn(*this, {circle}, Selection(circle, vxSelectionType::IsSingleCircle),
                On1<FindEquivalentCircleRadiusVisitor>(this), found))
        return found;
    // An annotation carries a symbol and no value, and asks the engine for nothing. Its factory
    // needs only the weak handle and cannot answer null, whereas the constraint factories below
    // can.
    return AddRelation(*this, "Add Circle Radius Annotation",
                       [&] { return std::make_shared<vxCircleRadiusAnnotation>(circle, symbol); });
}

vxItemWeak vxDoc::AddCoordinateAnnotation(const vxItemWeak& point, const MUIObjectHandle& symbol)
{
    vxItemWeak found;
    if (!GoesOn(*this, {point}, Selection(point, vxSelectionType::IsSinglePoint),
                On1<FindEquivalentCoordinateVisitor>(this), found))
        return found;
    return AddRelation(*this, "Add Coordinate Annotation",
                       [&] { return std::make_shared<vxCoordinateAnnotation>(point, symbol); });
}

vxItemWeak vxDoc::AddDirectionAnnotation(const vxItemWeak& line, int mode, const MUIObjectHandle& symbol)
{
    vxItemWeak found;
    if (!GoesOn(*this, {line}, Selection(line, vxSelectionType::IsSingleLine),
                On1<FindEquivalentDirectionVisitor>(this), found))
        return found;
    // Uses the same mapping as the measure, so a given mode stands for the same kind in both.
    const std::int32_t kind = mode != 0 ? vxDirection::kDirection : vxDirection::kSlope;
    return AddRelation(*this, mode != 0 ? "Add Direction Annotation" : "Add Slope Annotation",
                       [&] { return std::make_shared<vxDirectionAnnotation>(line, kind, symbol); });
}

vxItemWeak vxDoc::AddDistanceAnnotation(const vxItemWeak& a, const vxItemWeak& b, const MUIObjectHandle& symbol)
{
    vxItemWeak found;
    if (!GoesOn(*this, {a, b}, Selection(a, b, vxSelectionType::CanAddDistance),
                On2<FindEquivalentDistanceVisitor>(this), found))
        return found;
    return AddRelation(*this, "Add Distance Annotation",
                       [&] { return std::make_shared<vxDistanceAnnotation>(a, b, symbol); });
}

namespace {

// Both angle annotations: the congruence form draws no arrowheads.
vxItemWeak AddAngleAnnotationItem(vxDoc& doc, const wxString& label, const ktAngleQuadrant& quadrant,
                                  const vxItemWeak& a, const vxItemWeak& b, const MUIObjectHandle& symbol,
                                  bool arrowheads)
{
    vxItemWeak found;
    // When an equivalent angle is found it is returned before arrowheads is looked at, so asking
    // for the congruence form does not restyle an angle that is already there.
    if (!GoesOn(doc, {a, b}, Selection(a, b, vxSelectionType::IsTwoLines), OnAngle(&doc, quadrant), found))
        return found;
    return AddRelation(doc, label, [&] {
        const auto item = std::make_shared<vxAngleAnnotation>(quadrant, a, b, symbol);
        if (!arrowheads) {
            // The change is made on a local set of properties and then set back on the item, so
            // everything but the arrowheads keeps the value the new item started with.
            vxDisplayProperties style = item->GetDisplayProperties();
            style.SetShowArrowheads(false);
            item->SetDisplayProperties(style);
        }
        return item;
    });
}

} // namespace

vxItemWeak vxDoc::AddAngleAnnotation(const ktAngleQuadrant& quadrant, const vxItemWeak& a, const vxItemWeak& b,
                                     const MUIObjectHandle& symbol)
{
    return AddAngleAnnotationItem(*this, "Add Angle Annotation", quadrant, a, b, symbol, true);
}

vxItemWeak vxDoc::AddAngleCongruenceAnnotation(const ktAngleQuadrant& quadrant, const vxItemWeak& a,
                                               const vxItemWeak& b, const MUIObjectHandle& symbol)
{
    return AddAngleAnnotationItem(*this, "Add Angle Congruence Annotation", quadrant, a, b, symbol, false);
}

// ---- constraints ----

vxItemWeak vxDoc::AddCircleRadiusConstraint(const vxItemWeak& circle, const vxValue& value)
{
    const SymExpression e = value.GetExpression(0);
    // The order matters: the sign test receives the expression only after it is known to be a
    // scalar. Both tests stand before the search, so a refused value does not bring up an existing
    // radius either.
    if (!IsScalar(e) || RefusesNegativeLength(*this, e, u"Input must be a positive value.", false))
        return vxItemWeak();
    vxItemWeak found;
    // Holds the accepted items as shared pointers, which lets the factory use locked[0] without
    // locking the weak handle again and keeps the circle alive until the edge is made.
    std::vector<vxItemShared> locked;
    if (!GoesOn(*this, {circle}, Selection(circle, vxSelectionType::IsSingleCircle),
                On1<FindEquivalentCircleRadiusVisitor>(this), found, locked))
        return found;
    // The return type has to be spelled out: one branch returns a vxItemShared and the other a
    // pointer to the concrete constraint class, and the compiler could not deduce a single type
    // from them.
    return AddRelation(*this, "Add Circle Radius Constraint", [&]() -> vxItemShared {
        const SCGObject edge = AddRadius(locked[0]->GetEngineObject(), e.AsSymScalar());
        if (edge.Get() == nullptr)
            return RefusedValue(*this);
        // The engine was given only the scalar, while the item keeps the whole value as it was
        // passed in.
        return std::make_shared<vxCircleRadiusConstraint>(edge, circle, value);
    });
}

vxItemWeak vxDoc::AddCoordinateConstraint(const vxItemWeak& point, const vxValue& value)
{
    SymScalar x, y;
    // Needs two components, so a plain number is refused. The sign is not looked at, as
    // coordinates may lie on either side of an axis: (-3, 2) goes on.
    if (!SplitPair(value.GetExpression(0), x, y))
        return vxItemWeak();
    vxItemWeak found;
    std::vector<vxItemShared> locked;
    if (!GoesOn(*this, {point}, Selection(point, vxSelectionType::IsSinglePoint),
                On1<FindEquivalentCoordinateVisitor>(this), found, locked))
        return found;
    return AddRelation(*this, "Add Coordinate Constraint", [&]() -> vxItemShared {
        const SCGObject edge = AddCoordinates(locked[0]->GetEngineObject(), x, y);
        // A null edge ends the factory without setting an edit message, unlike the radius and
        // distance constraints.
        if (edge.Get() == nullptr)
            return nullptr;
        return std::make_shared<vxCoordinateConstraint>(edge, point, value);
    });
}

vxItemWeak vxDoc::AddDirectionConstraint(const vxItemWeak& line, int mode, const vxValue& value)
{
    // A direction is an angle (its degree form converted), a slope never.
    vxValue marked = value;
    // Set on the copy before the expression is read, so form 0 below is that of the marked value.
    // The flag is written both ways: mode 0 clears an angle mark the value may have come with.
    marked.SetIsAngle(mode == 1);
    const SymExpression e = marked.GetExpression(0);
    // Only the shape is tested; a negative number is as good as a positive one here, for instance
    // a slope of -2.
    if (!IsScalar(e))
        return vxItemWeak();
    vxItemWeak found;
    std::vector<vxItemShared> locked;
    if (!GoesOn(*this, {line}, Selection(line, vxSelectionType::IsSingleLine),
                On1<FindEquivalentDirectionVisitor>(this), found, locked))
        return found;
    // Filed just before its line, so the line draws over its mark.
    return AddRelation(
        *this, mode != 0 ? "Add Direction Constraint" : "Add Slope Constraint",
        [&]() -> vxItemShared {
            // Stops any other mode before the engine is touched, which lets the choices below
            // treat "not 1" as a slope.
            if (mode != 0 && mode != 1)
                return nullptr;
            const SCGObject object = locked[0]->GetEngineObject();
            // In degree mode a direction typed as one variable runs over a full turn.
            if (mode == 1)
                SetDegreeVariableRange(e.AsSymScalar());
            const SCGObject edge = mode == 1 ? AddDirection(object, e.AsSymScalar(), false)
                                             : AddSlope(object, e.AsSymScalar());
            if (edge.Get() == nullptr)
                return nullptr;
            // The item takes the marked copy, not the caller's value, so its angle flag agrees
            // with the kind of edge it stands on.
            return std::make_shared<vxDirectionConstraint>(
                edge, line, mode == 1 ? vxDirection::kDirection : vxDirection::kSlope, marked);
        },
        {line});
}

vxItemWeak vxDoc::AddDistanceConstraint(const vxItemWeak& a, const vxItemWeak& b, const vxValue& value)
{
    const SymExpression e = value.GetExpression(0);
    // The same two tests in the same order as for the radius, again ahead of the search.
    if (!IsScalar(e) || RefusesNegativeLength(*this, e, u"Input must be a positive value.", false))
        return vxItemWeak();
    vxItemWeak found;
    std::vector<vxItemShared> locked;
    if (!GoesOn(*this, {a, b}, Selection(a, b, vxSelectionType::CanAddDistance),
                On2<FindEquivalentDistanceVisitor>(this), found, locked))
        return found;
    return AddRelation(*this, "Add Distance Constraint", [&]() -> vxItemShared {
        // The locked items are used in the order in which a and b were listed for GoesOn, so
        // locked[1] relies on both having been accepted.
        const SCGObject edge = AddDistance(locked[0]->GetEngineObject(), locked[1]->GetEngineObject(), e.AsSymScalar());
        if (edge.Get() == nullptr)
            return RefusedValue(*this);
        return std::make_shared<vxDistanceConstraint>(edge, a, b, value);
    });
}
