// One removal of items: the engine's cascade, labels, managers, and the step
// that records it.
#include "document/vxDocItemRemover.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "document/vxKindVisitor.h"
#include "engine/mechanics/MechanicsSystem.h"

namespace {

// A queue that keeps refilling itself ends here (managers queue at most what
// a removal made them drop; far more passes means a manager loops).
constexpr int kMaxQueuePasses = 1000;

} // namespace

vxDocItemRemover::vxDocItemRemover(vxDoc* doc)
    : doc_(doc), undo_(std::make_shared<vxDocUndo>(doc, _("Remove Items"))),
      hold_(std::make_unique<vxDocResolveConstraints>(doc))
{
}

vxDocItemRemover::~vxDocItemRemover()
{
    if (doc_ != nullptr) {
        // Items that hung on removed ones (a measurement of a removed point, a
        // second label) go now, so the recorded state holds none of them.
        if (removed_ && doc_->GetItemSet() != nullptr)
            doc_->GetItemSet()->RemoveItemsWithMissingParent();
        // Mechanics members on objects the engine removed leave the model
        // now that the facade has returned, also while something still
        // holds their items. The mechanics measurements then answer for the
        // model as it is.
        if (removed_ && doc_->PeekMechanicsSystem()) {
            doc_->PeekMechanicsSystem()->Purge(nullptr);
            doc_->MarkSymbolicUpdatePending();
        }
        if (removed_) {
            // A removal is a change the user made: it is recorded.
            doc_->Modify(true);
            undo_->Commit();
        }
        doc_->SelectionChanged();
    }
    hold_.reset();
    undo_.reset();
}

bool vxDocItemRemover::RemoveItem(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    if (doc_ == nullptr || !shared || !doc_->RemoveItem(shared))
        return false;
    removed_ = true;
    return true;
}

void vxDocItemRemover::RemoveItemAndObject(const vxItemWeak& item, bool leaveToEngine)
{
    const vxItemShared shared = item.lock();
    if (doc_ == nullptr || !shared)
        return;
    const SCGObject object = shared->GetEngineObject();
    const bool hasObject = object.Get() != nullptr;
    if (hasObject && doc_->GetFigureEngine()->RemoveObject(object, doc_, false))
        removed_ = true;
    // An item whose object the engine no longer held was not reported: it
    // leaves here, or it would stay behind without its object.
    if (!hasObject || !leaveToEngine || doc_->GetItemShared(shared.get()))
        RemoveItem(shared);
}

void vxDocItemRemover::RemoveByObject(const SCGObject& object)
{
    if (doc_ == nullptr || doc_->GetItemSet() == nullptr)
        return;
    const vxItemShared item = doc_->FindItemForObject(object, false).lock();
    if (!item)
        return;
    const vxItemShared label = doc_->FindLabelForPoint(item).lock();
    doc_->MarkSymbolicUpdatePending();
    doc_->NotifyItemRemoved(item);
    doc_->RemoveItem(item);
    if (label)
        doc_->RemoveItem(label);
    removed_ = true;
}

void vxDocItemRemover::RemoveSelectedItems()
{
    if (doc_ == nullptr)
        return;
    // Objects the engine already dropped: their items go first.
    if (doc_->HasFigureEngine() && doc_->GetItemSet() != nullptr) {
        FigureEngine* engine = doc_->GetFigureEngine();
        std::vector<SCGObject> gone;
        for (const vxItemShared& item : doc_->GetItemSet()->priority.Items()) {
            const SCGObject object = item->GetEngineObject();
            if (object.Get() != nullptr && !engine->IsLive(object))
                gone.push_back(object);
        }
        for (const SCGObject& object : gone)
            RemoveByObject(object);
    }
    vxItemWeakList selection;
    doc_->GetSelection(selection);
    for (const vxItemWeak& weak : selection) {
        const vxItemShared item = weak.lock();
        if (!item)
            continue;
        // A label is hidden, not removed.
        if (vxIsKind<vxLabel>(item)) {
            doc_->SetItemHidden(item, true);
            removed_ = true;
        } else {
            RemoveItemAndObject(item, true);
        }
    }
}

void vxDocItemRemover::QueueRemoval(const vxItemWeak& item) { queued_.push_back(item); }

void vxDocItemRemover::RemoveQueued()
{
    for (int pass = 0; pass < kMaxQueuePasses && !queued_.empty(); ++pass) {
        vxItemWeakList batch;
        batch.swap(queued_);
        for (const vxItemWeak& item : batch)
            RemoveItemAndObject(item, true);
    }
    queued_.clear();
}

// ---- the document's side ----

void vxDoc::DeleteSelection()
{
    std::shared_ptr<vxDocItemRemover> remover = GetItemRemover();
    vxItemWeakList selection;
    GetSelection(selection);
    NotifyRemovingItems(selection, remover->GetUndo());
    remover->RemoveSelectedItems();
    NotifyItemsRemoved();
    remover->RemoveQueued();
}

bool vxDoc::SetItemHidden(const vxItemWeak& item, bool hide)
{
    const vxItemShared shared = item.lock();
    if (!shared || shared->GetDisplayProperties().GetVisible(shared->GetDisplayKind()) != hide)
        return false;
    vxDocUndo undo(this, hide ? _("Hide Item") : _("Show Item"));
    vxDisplayProperties style = shared->GetDisplayProperties();
    style.SetVisible(!hide);
    shared->SetDisplayProperties(style);
    Modify(true);
    undo.Commit();
    return true;
}
