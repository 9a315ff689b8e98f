// Measuring, annotating and constraining one quantity of the figure (a
// circle's radius, a point's coordinates, a line's direction or slope, a
// distance, an angle): three shapes of operation shared by every quantity.
// Each operation checks its items and value first, so that a refused call
// changes nothing and records no step, then returns an equivalent item
// already in the figure (shown) before it makes a new one.
#include <initializer_list>
#include <vector>

#include <wx/intl.h>

#include "document/operations/vxDocConstraintAddition.h"
#include "document/vxDocEquivalence.h"
#include "document/vxSelectionType.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "symbolic/layout/MUIObject.h"

namespace {

// The items locked for the operation's run; empty when one has expired or
// has no engine object.
std::vector<vxItemShared> LockWithObjects(std::initializer_list<vxItemWeak> items)
{
    std::vector<vxItemShared> locked;
    for (const vxItemWeak& weak : items) {
        vxItemShared item = weak.lock();
        // One bad item refuses the whole group: the answer is an empty vector, never a shorter
        // one. Once a caller has tested empty(), items[0] and items[1] follow the order of the
        // arguments and their engine objects are not null.
        if (!item || item->GetEngineObject().Get() == nullptr)
            return {};
        // The shared pointers keep the items alive while the caller holds the vector. The make
        // functions further down still read items[0] and items[1], when a weak pointer might have
        // expired.
        locked.push_back(std::move(item));
    }
    return locked;
}

// check is one of the static predicates of vxSelectionType, such as IsSingleCircle. Callers test
// their locked items first and rely on || to skip this call when one is missing.
bool SelectionOf(const vxItemWeak& item, bool (*check)(vxSelectionType))
{
    vxSelectionType type;
    FindSelectionTypeOfItem(type, item);
    return check(type);
}

bool SelectionOf(const vxItemWeak& a, const vxItemWeak& b, bool (*check)(vxSelectionType))
{
    vxSelectionType type;
    FindSelectionTypeOfPair(type, a, b);
    return check(type);
}

// The equivalent item the visitor finds, shown; empty when there is none.
vxItemWeak ShowEquivalent(vxDoc& doc, vxEquivalenceVisitor& visitor)
{
    // The visitor gathers its answer during the walk, so the result is read after it. One visitor
    // serves one search; each operation builds a fresh one from its own engine objects.
    doc.WalkItems(visitor, 0);
    const vxItemWeak found = visitor.GetFoundEquivalentItem();
    // A match may be hidden, and answering a hidden item would look as if the command had done
    // nothing.
    if (!found.expired())
        doc.SetItemHidden(found, false);
    return found;
}

bool IsScalar(const SymExpression& e) { return e.GetKind() == SymExpressionKind::Scalar; }

// A vector or point value split into its components; false for any other shape.
bool SplitPair(const SymExpression& e, SymScalar& x, SymScalar& y)
{
    // The kind alone does not prove the class of the object, so the cast below is tested too. On
    // either refusal x and y stay as the caller passed them. For (3, 4) x becomes 3 and y becomes
    // 4.
    if (e.GetKind() != SymExpressionKind::Vector && e.GetKind() != SymExpressionKind::Point)
        return false;
    const auto* vector = dynamic_cast<const SymVector*>(e.GetObject());
    if (vector == nullptr)
        return false;
    x = vector->GetX(), y = vector->GetY();
    return true;
}

// The measurement shape: one step and hold round the new item, which starts
// from the initial value (or stale when asked).
template <class Make>
vxItemWeak AddMeasurement(vxDoc& doc, const wxString& label, const vxValue* initial,
                          const vxResultSettings* settings, bool stale, Make make)
{
    // The step is opened before the hold, so C++ destroys them in the opposite order: the hold
    // ends first, while the step still exists.
    vxDocUndo undo(&doc, wxGetTranslation(label));
    vxDocResolveConstraints hold(&doc);
    // Null settings mean the defaults and a null initial value means an empty vxValue, so make
    // gets valid references in both cases.
    const vxResultSettings chosen = settings != nullptr ? *settings : vxResultSettings::ConstructDefault();
    const vxValue start = initial != nullptr ? *initial : vxValue();
    const auto item = make(chosen, start);
    // Marked before the item enters the document, so it is already stale when AddItem receives it.
    if (stale)
        item->MarkStale();
    if (!doc.AddItem(item))
        return vxItemWeak();
    // Reached only when AddItem accepted the item: a refusal has returned above, without calling
    // Modify and with the step uncommitted.
    doc.Modify(true);
    undo.Commit();
    return item;
}

// The annotation and constraint shapes: one constraint addition round the
// new item; make answers an empty item when the engine refused.
template <class Make>
vxItemWeak AddRelation(vxDoc& doc, const wxString& label, Make make, const vxItemWeakList& placement = {})
{
    // Opened before make runs, because make may add a constraint to the engine. That engine change
    // then belongs to the same addition as the item, and an early return leaves both uncommitted.
    vxDocConstraintAddition addition(&doc, label);
    const vxItemShared item = make();
    // A null item is the engine's refusal passed on by make. The item set is tested here because
    // the placement branch below dereferences it.
    if (!item || doc.GetItemSet() == nullptr)
        return vxItemWeak();
    // An empty placement list leaves the position to AddItem. A list, such as the one holding the
    // line of a direction constraint, files the item in front of those listed.
    if (placement.empty())
        doc.AddItem(item);
    else
        doc.GetItemSet()->AddBeforeAny(item, placement);
    doc.Modify(true);
    addition.CommitAddedItem(item);
    return item;
}

} // namespace

// ---- measurements ----

vxItemWeak vxDoc::AddCircleRadiusMeasure(const vxItemWeak& circle, int type, const vxValue* initial,
                                         const vxResultSettings* settings, bool stale)
{
    const auto items = LockWithObjects({circle});
    if (items.empty() || !SelectionOf(circle, vxSelectionType::IsSingleCircle))
        return vxItemWeak();
    // The search gets the engine circle and nothing about type, initial value, settings or stale.
    // When it finds a match, those arguments go unused and the found item keeps its own.
    FindEquivalentCircleRadiusVisitor search(this, items[0]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    // The lambda captures by reference, which holds because AddMeasurement calls it before
    // returning. It receives the settings and value after null has been replaced, so it does not
    // touch the raw pointers.
    return AddMeasurement(*this, "Add Circle Radius Measure", initial, settings, stale,
                          [&](const vxResultSettings& s, const vxValue& v) {
                              return std::make_shared<vxCircleRadiusMeasure>(
                                  resultManager_, evaluateHandler_, s, circle, type, v);
                          });
}

vxItemWeak vxDoc::AddCoordinateMeasure(const vxItemWeak& point, int type, const vxValue* initial,
                                       const vxResultSettings* settings, bool stale)
{
    const auto items = LockWithObjects({point});
    // Same order as for the radius measure: a circle or line passed as the point is refused before
    // a search is made or a step opened.
    if (items.empty() || !SelectionOf(point, vxSelectionType::IsSinglePoint))
        return vxItemWeak();
    FindEquivalentCoordinateVisitor search(this, items[0]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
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
    const auto items = LockWithObjects({line});
    if (items.empty() || !SelectionOf(line, vxSelectionType::IsSingleLine))
        return vxItemWeak();
    FindEquivalentDirectionVisitor search(this, items[0]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    // Any nonzero mode means direction here: 0 gives a slope, 1 and 2 both give a direction.
    // AddDirectionConstraint is stricter and makes a constraint just for 0 and 1. The same test
    // picks the label, so label and kind agree.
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
    // Both ends are locked in argument order, so items[0] belongs to a and items[1] to b. If
    // either is gone, the call is refused.
    const auto items = LockWithObjects({a, b});
    if (items.empty() || !SelectionOf(a, b, vxSelectionType::CanAddDistance))
        return vxItemWeak();
    FindEquivalentDistanceVisitor search(this, items[0]->GetEngineObject(), items[1]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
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
    const auto items = LockWithObjects({a, b});
    if (items.empty() || !SelectionOf(a, b, vxSelectionType::IsTwoLines))
        return vxItemWeak();
    // Two crossing lines form several angles, so the quadrant is given to the search along with
    // the lines. Without it an angle in another quadrant could be answered as equivalent.
    FindEquivalentAngleVisitor search(this, quadrant, items[0]->GetEngineObject(), items[1]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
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
    // An annotation passes the same tests and uses the same visitor as the radius measure and
    // constraint, but carries a symbol in place of a value. Its lambda just builds the item and
    // adds no engine constraint, so there is no refused edge to handle.
    const auto items = LockWithObjects({circle});
    if (items.empty() || !SelectionOf(circle, vxSelectionType::IsSingleCircle))
        return vxItemWeak();
    FindEquivalentCircleRadiusVisitor search(this, items[0]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Circle Radius Annotation",
                       [&] { return std::make_shared<vxCircleRadiusAnnotation>(circle, symbol); });
}

vxItemWeak vxDoc::AddCoordinateAnnotation(const vxItemWeak& point, const MUIObjectHandle& symbol)
{
    const auto items = LockWithObjects({point});
    if (items.empty() || !SelectionOf(point, vxSelectionType::IsSinglePoint))
        return vxItemWeak();
    FindEquivalentCoordinateVisitor search(this, items[0]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Coordinate Annotation",
                       [&] { return std::make_shared<vxCoordinateAnnotation>(point, symbol); });
}

vxItemWeak vxDoc::AddDirectionAnnotation(const vxItemWeak& line, int mode, const MUIObjectHandle& symbol)
{
    const auto items = LockWithObjects({line});
    if (items.empty() || !SelectionOf(line, vxSelectionType::IsSingleLine))
        return vxItemWeak();
    FindEquivalentDirectionVisitor search(this, items[0]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    // Computed outside the lambda, which can refer to it because AddRelation runs the lambda
    // before returning.
    const std::int32_t kind = mode != 0 ? vxDirection::kDirection : vxDirection::kSlope;
    return AddRelation(*this, mode != 0 ? "Add Direction Annotation" : "Add Slope Annotation",
                       [&] { return std::make_shared<vxDirectionAnnotation>(line, kind, symbol); });
}

vxItemWeak vxDoc::AddDistanceAnnotation(const vxItemWeak& a, const vxItemWeak& b, const MUIObjectHandle& symbol)
{
    const auto items = LockWithObjects({a, b});
    if (items.empty() || !SelectionOf(a, b, vxSelectionType::CanAddDistance))
        return vxItemWeak();
    FindEquivalentDistanceVisitor search(this, items[0]->GetEngineObject(), items[1]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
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
    const auto items = LockWithObjects({a, b});
    if (items.empty() || !SelectionOf(a, b, vxSelectionType::IsTwoLines))
        return vxItemWeak();
    vxDoc::FindEquivalentAngleVisitor search(&doc, quadrant, items[0]->GetEngineObject(),
                                             items[1]->GetEngineObject());
    // The arrowheads flag is not part of the search. A found annotation is answered with the style
    // it already has; the flag shapes a newly made item only.
    if (const vxItemWeak found = ShowEquivalent(doc, search); !found.expired())
        return found;
    return AddRelation(doc, label, [&] {
        const auto item = std::make_shared<vxAngleAnnotation>(quadrant, a, b, symbol);
        if (!arrowheads) {
            // The properties are copied, changed and set back, so the item's other style settings
            // keep the values they had. This happens before AddRelation files the item, which thus
            // enters the document in its final style.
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
    // Differs from AddAngleAnnotation in the step's label and the missing arrowheads; no
    // congruence constraint is made here.
    return AddAngleAnnotationItem(*this, "Add Angle Congruence Annotation", quadrant, a, b, symbol, false);
}

// ---- constraints ----

vxItemWeak vxDoc::AddCircleRadiusConstraint(const vxItemWeak& circle, const vxValue& value)
{
    const SymExpression e = value.GetExpression(0);
    if (!IsScalar(e))
        return vxItemWeak();
    const auto items = LockWithObjects({circle});
    if (items.empty() || !SelectionOf(circle, vxSelectionType::IsSingleCircle))
        return vxItemWeak();
    // A match is answered with the value it has: the value passed in is not applied to it.
    // SetCircleRadiusConstraintValue changes an existing constraint.
    FindEquivalentCircleRadiusVisitor search(this, items[0]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    // The written return type is needed: the lambda returns both nullptr and a shared pointer,
    // from which C++ could not deduce a single type.
    return AddRelation(*this, "Add Circle Radius Constraint", [&]() -> vxItemShared {
        // The engine is asked first and the item is built on its edge. A null edge is a refusal:
        // nullptr goes back to AddRelation, which then adds no item and does not commit.
        const SCGObject edge = AddRadius(items[0]->GetEngineObject(), e.AsSymScalar());
        if (edge.Get() == nullptr)
            return nullptr;
        return std::make_shared<vxCircleRadiusConstraint>(edge, circle, value);
    });
}

vxItemWeak vxDoc::AddCoordinateConstraint(const vxItemWeak& point, const vxValue& value)
{
    SymScalar x, y;
    // x and y are filled here and read again in the lambda, so a value such as (2, 5) reaches the
    // engine as the scalars 2 and 5, while the item is given the value undivided.
    if (!SplitPair(value.GetExpression(0), x, y))
        return vxItemWeak();
    const auto items = LockWithObjects({point});
    if (items.empty() || !SelectionOf(point, vxSelectionType::IsSinglePoint))
        return vxItemWeak();
    FindEquivalentCoordinateVisitor search(this, items[0]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Coordinate Constraint", [&]() -> vxItemShared {
        const SCGObject edge = AddCoordinates(items[0]->GetEngineObject(), x, y);
        if (edge.Get() == nullptr)
            return nullptr;
        return std::make_shared<vxCoordinateConstraint>(edge, point, value);
    });
}

vxItemWeak vxDoc::AddDirectionConstraint(const vxItemWeak& line, int mode, const vxValue& value)
{
    // A direction is an angle (its degree form converted), a slope never.
    vxValue marked = value;
    // The flag is set before GetExpression is called, so the scalar read below is already in the
    // right form. Mode 1 marks the copy as an angle and other modes unmark it, whatever the
    // caller's value said; the caller's own value is not altered.
    marked.SetIsAngle(mode == 1);
    const SymExpression e = marked.GetExpression(0);
    if (!IsScalar(e))
        return vxItemWeak();
    const auto items = LockWithObjects({line});
    if (items.empty() || !SelectionOf(line, vxSelectionType::IsSingleLine))
        return vxItemWeak();
    FindEquivalentDirectionVisitor search(this, items[0]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    // Filed just before its line, so the line draws over its mark.
    return AddRelation(
        *this, mode != 0 ? "Add Direction Constraint" : "Add Slope Constraint",
        [&]() -> vxItemShared {
            // A mode such as 2 gets this far, because nothing above tests it. An equivalent item
            // would already have been answered; otherwise the null makes AddRelation leave without
            // adding or committing.
            if (mode != 0 && mode != 1)
                return nullptr;
            const SCGObject object = items[0]->GetEngineObject();
            const SCGObject edge = mode == 1 ? AddDirection(object, e.AsSymScalar(), false)
                                             : AddSlope(object, e.AsSymScalar());
            if (edge.Get() == nullptr)
                return nullptr;
            // The item is given marked, not value, so its angle flag agrees with the scalar of the
            // edge, which was read from marked as well.
            return std::make_shared<vxDirectionConstraint>(
                edge, line, mode == 1 ? vxDirection::kDirection : vxDirection::kSlope, marked);
        },
        {line});
}

vxItemWeak vxDoc::AddDistanceConstraint(const vxItemWeak& a, const vxItemWeak& b, const vxValue& value)
{
    const SymExpression e = value.GetExpression(0);
    if (!IsScalar(e))
        return vxItemWeak();
    const auto items = LockWithObjects({a, b});
    if (items.empty() || !SelectionOf(a, b, vxSelectionType::CanAddDistance))
        return vxItemWeak();
    FindEquivalentDistanceVisitor search(this, items[0]->GetEngineObject(), items[1]->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddRelation(*this, "Add Distance Constraint", [&]() -> vxItemShared {
        // The engine gets the scalar alone, with the objects of a and b in that order; the item
        // below is given the whole vxValue.
        const SCGObject edge = AddDistance(items[0]->GetEngineObject(), items[1]->GetEngineObject(), e.AsSymScalar());
        if (edge.Get() == nullptr)
            return nullptr;
        return std::make_shared<vxDistanceConstraint>(edge, a, b, value);
    });
}
