// A vector's coefficients measured, annotated or fixed, and the parallel and
// congruence marks of one straight object: the shapes of the other value
// operations, with the vector's end points given to the engine.
#include <initializer_list>
#include <vector>

#include <wx/intl.h>

#include "document/operations/vxDocConstraintAddition.h"
#include "document/vxDocEquivalence.h"
#include "document/vxSelectionType.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxLineSegment.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxVectorCoefficient.h"
#include "symbolic/layout/MUIObject.h"

namespace {

// Returns the item only if it still exists and has an engine object, so callers can hand that
// object to their search after a single null test.
vxItemShared LockOne(const vxItemWeak& weak)
{
    vxItemShared item = weak.lock();
    return item && item->GetEngineObject().Get() != nullptr ? item : nullptr;
}

// The rule is passed in as a function because each operation accepts other selections: a measure
// wants a single vector, the marks have checks of their own.
bool SelectionOf(const vxItemWeak& item, bool (*check)(vxSelectionType))
{
    vxSelectionType type;
    FindSelectionTypeOfItem(type, item);
    return check(type);
}

// Looks for an item that already says the same and makes it visible if it was hidden. Callers
// return a found item instead of adding a second, and they call this before opening their own undo
// step.
vxItemWeak ShowEquivalent(vxDoc& doc, vxEquivalenceVisitor& visitor)
{
    doc.WalkItems(visitor, 0);
    const vxItemWeak found = visitor.GetFoundEquivalentItem();
    if (!found.expired())
        doc.SetItemHidden(found, false);
    return found;
}

// The addition is opened before make runs, so whatever make does in the engine falls inside it. A
// null item or a refused AddItem returns before the commit; CommitAddedItem is reached only with
// an item in the document.
template <class Make>
vxItemWeak AddAnnotated(vxDoc& doc, const wxString& label, Make make)
{
    vxDocConstraintAddition addition(&doc, label);
    const vxItemShared item = make();
    if (!item || !doc.AddItem(item))
        return vxItemWeak();
    doc.Modify(true);
    addition.CommitAddedItem(item);
    return item;
}

} // namespace

vxItemWeak vxDoc::AddCoefficientMeasure(const vxItemWeak& vector, int type, const vxValue* initial,
                                        const vxResultSettings* settings, bool stale)
{
    const vxItemShared item = LockOne(vector);
    if (!item || !SelectionOf(vector, vxSelectionType::IsSingleVector))
        return vxItemWeak();
    FindEquivalentVectorVisitor search(this, item->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    // The two guards end in reverse order: hold is released before undo. Commit runs while hold is
    // still in force, and a refused item leaves without it.
    vxDocUndo undo(this, _("Add Coefficient Measure"));
    vxDocResolveConstraints hold(this);
    // Null pointers stand for defaults here: default settings without settings, and an empty value
    // without an initial one.
    const auto measure = std::make_shared<vxVectorCoefficientMeasure>(
        resultManager_, evaluateHandler_, settings != nullptr ? *settings : vxResultSettings::ConstructDefault(),
        vector, type, initial != nullptr ? *initial : vxValue());
    // Marked before the item is added, so the document receives it as stale from the start.
    if (stale)
        measure->MarkStale();
    if (!AddItem(measure))
        return vxItemWeak();
    Modify(true);
    undo.Commit();
    return measure;
}

vxItemWeak vxDoc::AddCoefficientAnnotation(const vxItemWeak& line, const MUIObjectHandle& symbol)
{
    const vxItemShared item = LockOne(line);
    // The check is the one for constraints too, not the single-vector test that measures use.
    if (!item || !SelectionOf(line, vxSelectionType::CanAddVectorCoefficient))
        return vxItemWeak();
    FindEquivalentVectorVisitor search(this, item->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddAnnotated(*this, "Add Coefficient Annotation",
                        [&] { return std::make_shared<vxVectorCoefficientAnnotation>(line, symbol); });
}

vxItemWeak vxDoc::AddCoefficientConstraint(const vxItemWeak& vector, const vxValue& value)
{
    // Coefficients are a pair: any other value is refused before anything changes.
    const SymExpression e = value.GetExpression(0);
    // The pointer refers to the object e holds, so e has to stay alive until the constraint is
    // made. That holds because AddAnnotated runs its function before it returns.
    const auto* pair = dynamic_cast<const SymVector*>(e.GetObject());
    if (pair == nullptr)
        return vxItemWeak();
    // The cast is needed for the two end vertices. An expired item and one that isn't a vector
    // both end as null here and are refused together.
    const auto item = std::dynamic_pointer_cast<vxVector>(LockOne(vector));
    if (!item || !SelectionOf(vector, vxSelectionType::CanAddVectorCoefficient))
        return vxItemWeak();
    // The search finds measurements and annotations only: a second
    // constraint is the engine's to accept or refuse.
    FindEquivalentVectorVisitor search(this, item->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    // The engine's edge comes first, as the item is built around it. If the engine refuses, the
    // edge is empty, the function returns null and AddAnnotated leaves without committing.
    return AddAnnotated(*this, "Add Coefficient Constraint", [&]() -> vxItemShared {
        const SCGObject edge = AddVectorDifference(item->GetFirstVertex(), item->GetSecondVertex(), pair->GetX(),
                                                   pair->GetY());
        return edge.Get() ? std::make_shared<vxVectorCoefficientConstraint>(edge, vector, value) : nullptr;
    });
}

vxItemWeak vxDoc::AddParallelAnnotation(const vxItemWeak& line)
{
    const vxItemShared item = LockOne(line);
    if (!item || !SelectionOf(line, vxSelectionType::CanAddParallelAnnotation))
        return vxItemWeak();
    // This search has its own visitor, so it looks for parallel marks and a coefficient item on
    // the same line doesn't stand in the way.
    FindEquivalentParallelVisitor search(this, item->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddAnnotated(*this, "Add Parallel Annotation", [&] { return std::make_shared<vxParallelAnnotation>(line); });
}

// Follows the steps of the parallel mark with its own check and visitor. A second request for the
// same segment returns the mark found, shown again if it was hidden.
vxItemWeak vxDoc::AddCongruenceAnnotation(const vxItemWeak& segment)
{
    const vxItemShared item = LockOne(segment);
    if (!item || !SelectionOf(segment, vxSelectionType::CanAddCongruenceAnnotation))
        return vxItemWeak();
    FindEquivalentCongruenceVisitor search(this, item->GetEngineObject());
    if (const vxItemWeak found = ShowEquivalent(*this, search); !found.expired())
        return found;
    return AddAnnotated(*this, "Add Congruence Annotation",
                        [&] { return std::make_shared<vxCongruenceAnnotation>(segment); });
}
