// Pinning items and showing the hidden ones, each change one undo step
// (showing or hiding one item is the document's own: its removal hides labels),
// and the constraints switched off while the user settles a conflict.
#include <wx/intl.h>

#include "operations/vxDocHiddenItemsVisitor.h"
#include "operations/vxExpressionUtilities.h"

// The pinned state is read for the item's display kind, then its opposite is written into a copy
// of the style that is handed back whole, so the other properties go back as they were read. An
// expired item returns false before any undo step is opened.
bool vxDoc::ToggleItemPinned(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    if (!shared)
        return false;
    vxDisplayProperties style = shared->GetDisplayProperties();
    const bool pinned = style.GetPinned(shared->GetDisplayKind());
    vxDocUndo undo(this, pinned ? _("Unpin item") : _("Pin item"));
    style.SetPinned(!pinned);
    shared->SetDisplayProperties(style);
    Modify(true);
    undo.Commit();
    return true;
}

void vxDoc::HiddenItemsVisitor::Visit(vxItem& item, const vxItemWeak& self)
{
    const vxDisplayProperties& own = item.GetDisplayProperties();
    const vxPropertySet visibleBit = vxDisplayProperties::Bit(vxDisplayProperties::kVisibleBit);
    // Hidden means that the item's own style overrides the visible bit and the result is not
    // visible. An item with no override of its own is passed over, whatever its kind shows by
    // default.
    if (!own.HasAnyOf(visibleBit) || own.GetVisible(item.GetDisplayKind()))
        return;
    if (unhide_) {
        vxDisplayProperties style = own;
        // The override is dropped rather than set to visible, so the item goes back to following
        // whatever applies without one.
        style.ClearOverrides(visibleBit);
        item.SetDisplayProperties(style);
    }
    // Counted in both modes: ShowHiddenItems uses the count to tell whether anything changed.
    ++count_;
    found_.push_back(self);
}

int vxDoc::CountHiddenItems()
{
    HiddenItemsVisitor visitor(false);
    WalkItems(visitor, 0);
    return visitor.GetCount();
}

bool vxDoc::ShowHiddenItems()
{
    vxDocUndo undo(this, _("Show Hidden Items"));
    HiddenItemsVisitor visitor(true);
    WalkItems(visitor, 0);
    // With nothing hidden, neither Modify nor Commit is reached.
    if (visitor.GetCount() == 0)
        return false;
    Modify(true);
    undo.Commit();
    return true;
}

// ---- conflict marks ----

bool vxDoc::IsConflictMarked(const vxItemWeak& item) const
{
    const SCGObject object = GetWeakItemEngineObject(item);
    return object.Get() != nullptr && conflictMarked_.count(object.Get()) != 0;
}

void vxDoc::MarkConflicting(const vxItemWeak& item)
{
    const SCGObject object = GetWeakItemEngineObject(item);
    if (object.Get() == nullptr || !GetFigureEngine())
        return;
    GetFigureEngine()->SwitchOff(object.Get(), true);
    // Keyed by the engine object's address, so marking the same item twice keeps one entry. The
    // stored handle lets UnmarkAllConflicting reach the object without going through its item.
    conflictMarked_.emplace(object.Get(), object);
}

void vxDoc::UnmarkConflicting(const vxItemWeak& item)
{
    const SCGObject object = GetWeakItemEngineObject(item);
    if (object.Get() == nullptr || !GetFigureEngine())
        return;
    GetFigureEngine()->SwitchOff(object.Get(), false);
    conflictMarked_.erase(object.Get());
}

void vxDoc::UnmarkAllConflicting()
{
    if (!HasFigureEngine())
        return;
    for (auto& [identity, object] : conflictMarked_)
        GetFigureEngine()->SwitchOff(object.Get(), false);
    // Emptied only after the loop, which is still iterating over the map.
    conflictMarked_.clear();
}
