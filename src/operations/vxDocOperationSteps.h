// The steps the measuring, constraining and relating operations share:
// locking their items, the selection check, the equivalence search that
// answers an existing item (shown), and the two scopes new items are added
// in (a plain step for measurements, a constraint addition for annotations
// and constraints).
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include <wx/intl.h>

#include "operations/vxDocConstraintAddition.h"
#include "document/vxDocEquivalence.h"
#include "document/vxSelectionType.h"

namespace vxDocSteps {

// The items locked for the operation's run; empty when one has expired or
// has no engine object.
inline std::vector<vxItemShared> Lock(std::initializer_list<vxItemWeak> items)
{
    std::vector<vxItemShared> locked;
    for (const vxItemWeak& weak : items) {
        vxItemShared item = weak.lock();
        if (!item || item->GetEngineObject().Get() == nullptr)
            return {};
        locked.push_back(std::move(item));
    }
    return locked;
}

// The selection-type check of one item or of two together.
inline bool Selection(const vxItemWeak& item, bool (*check)(vxSelectionType))
{
    vxSelectionType type;
    FindSelectionTypeOfItem(type, item);
    return check(type);
}

inline bool Selection(const vxItemWeak& a, const vxItemWeak& b, bool (*check)(vxSelectionType))
{
    vxSelectionType type;
    FindSelectionTypeOfPair(type, a, b);
    return check(type);
}

// The equivalent item the visitor finds, shown; empty when there is none.
inline vxItemWeak ShowEquivalent(vxDoc& doc, vxEquivalenceVisitor& visitor)
{
    if (doc.IsEquivalenceSearchSuspended())
        return vxItemWeak();
    doc.WalkItems(visitor, 0);
    const vxItemWeak found = visitor.GetFoundEquivalentItem();
    if (!found.expired())
        doc.SetItemHidden(found, false);
    return found;
}

// Whether the operation goes on: the items are alive with engine objects,
// pass the check, and the search makeSearch(locked items) builds finds no
// equivalent item; locked then holds the items for the operation's run.
// Otherwise found holds the answer: the equivalent item, shown, or nothing.
template <class MakeSearch>
bool GoesOn(vxDoc& doc, std::initializer_list<vxItemWeak> items, bool checked, MakeSearch makeSearch,
            vxItemWeak& found, std::vector<vxItemShared>& locked)
{
    found.reset();
    locked = Lock(items);
    if (locked.empty() || !checked)
        return false;
    auto search = makeSearch(locked);
    found = ShowEquivalent(doc, search);
    return found.expired();
}

template <class MakeSearch>
bool GoesOn(vxDoc& doc, std::initializer_list<vxItemWeak> items, bool checked, MakeSearch makeSearch,
            vxItemWeak& found)
{
    std::vector<vxItemShared> locked;
    return GoesOn(doc, items, checked, makeSearch, found, locked);
}

// An object an operation made leaves the engine again, with what depends on
// it (its label, constraints already made on it); the document's removal
// notification takes their items away.
inline void RemoveMadeObject(vxDoc& doc, const vxItemWeak& made)
{
    if (const vxItemShared item = made.lock())
        if (const SCGObject object = item->GetEngineObject(); object.Get() != nullptr)
            doc.GetFigureEngine()->RemoveObject(object, &doc, true);
}

// The end of a value step: the views refreshed when asked (changed or not),
// the step recorded when the value changed; answers changed.
inline bool FinishValueStep(vxDoc& doc, vxDocUndo& undo, bool refresh, bool changed)
{
    if (refresh)
        doc.UpdateAllViews();
    if (changed) {
        doc.Modify(true);
        undo.Commit();
    }
    return changed;
}

// Whether the value is a number below zero, given for a length: then the
// reason is the document's last edit message, the views are refreshed when
// asked, and the caller changes nothing. A value with variables is the
// figure's to judge once they are bound.
bool RefusesNegativeLength(vxDoc& doc, const SymExpression& value, const char16_t* reason, bool refresh);

// The searches made on the locked items' engine objects: one object, or two.
template <class Visitor>
auto On1(vxDoc* doc)
{
    return [doc](const std::vector<vxItemShared>& l) { return Visitor(doc, l[0]->GetEngineObject()); };
}

template <class Visitor>
auto On2(vxDoc* doc)
{
    return [doc](const std::vector<vxItemShared>& l) {
        return Visitor(doc, l[0]->GetEngineObject(), l[1]->GetEngineObject());
    };
}

// A measurement: one step and hold round the item make(settings, initial)
// answers, which starts from the initial value (or stale when asked).
template <class Make>
vxItemWeak AddMeasurement(vxDoc& doc, const wxString& label, const vxValue* initial,
                          const vxResultSettings* settings, bool stale, Make make)
{
    vxDocUndo undo(&doc, wxGetTranslation(label));
    vxDocResolveConstraints hold(&doc);
    const vxResultSettings chosen = settings != nullptr ? *settings : vxResultSettings::ConstructDefault();
    const auto item = make(chosen, initial != nullptr ? *initial : vxValue());
    if (stale)
        item->MarkStale();
    if (!doc.AddItem(item))
        return vxItemWeak();
    doc.Modify(true);
    undo.Commit();
    return item;
}

// An annotation or constraint: one constraint addition round the item make
// answers (empty when the engine refused), drawn before the first of the
// placement items when given.
template <class Make>
vxItemWeak AddRelation(vxDoc& doc, const wxString& label, Make make, const vxItemWeakList& placement = {})
{
    vxDocConstraintAddition addition(&doc, label);
    const vxItemShared item = make();
    if (!item || doc.GetItemSet() == nullptr)
        return vxItemWeak();
    if (placement.empty())
        doc.AddItem(item);
    else
        doc.GetItemSet()->AddBeforeAny(item, placement);
    doc.Modify(true);
    addition.CommitAddedItem(item);
    return item;
}

} // namespace vxDocSteps
