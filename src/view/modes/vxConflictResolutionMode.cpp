// The constraint conflict resolution mode and its highlight visitors.
#include "view/modes/vxConflictResolutionMode.h"

#include <wx/help.h>
#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "drawing/images/vxItemImage.h"
#include "engine/facade/FigureEngine.h"
#include "items/vxMultiConstraintBase.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxFrameInterface.h"
#include "view/modes/vxRCCDialog.h"

namespace {

// The pane whose controls stay disabled while a conflict is resolved.
const char* const kVariablesPane = "wxID_PANEL_VARIABLES_AUI";

// Display kinds whose line colours mark the constraints.
constexpr int kConflictKind = 13, kRelaxedKind = 7, kAddedInConflictKind = 15, kAddedSettledKind = 14;

wxColour KindColour(int kind) { return vxDisplayProperties().GetLineColour(kind); }

// The locking message carries 1 and the mode's own kind 21; the unlocking one carries 0 in both
// fields. Without a view or a frame nothing is sent.
void NotifyVariablesPanel(vxDrawView* view, bool locked)
{
    vxFrameInterface* frame = view != nullptr ? view->GetFrame() : nullptr;
    if (frame == nullptr)
        return;
    ToolPanelModeMessage message;
    message.what = locked ? 1 : 0;
    message.kind = locked ? 21 : 0;
    frame->NotifyToolPanel(kVariablesPane, message);
}

}  // namespace

// Works by trial: switch the constraint off in the engine, solve, switch it back on. SolveStrict
// gives nonzero when the figure fails. If A and B contradict each other and C is independent, the
// figure fails as it is; without A it solves, so A is in conflict, while without C it still fails,
// so C is not.
bool IsConstraintInConflict(vxDoc& doc, const vxItemShared& item, int* failing)
{
    if (!item || !item->IsConstraint())
        return false;
    const SCGObject object = item->GetEngineObject();
    FigureEngine* engine = doc.HasFigureEngine() ? doc.GetFigureEngine() : nullptr;
    if (object.Get() == nullptr || engine == nullptr)
        return false;
    // Answered before any trial: a marked constraint is already off in the engine, and the trial
    // would end by switching it on again.
    if (doc.IsConflictMarked(item))
        return true;
    // Whether the figure fails as it is, asked once per walk when the
    // caller keeps the answer.
    int kept = -1;
    // Refers to the caller's variable or to the local one, so the answer below is stored where the
    // next call of the same walk finds it. Any negative value forces a solve.
    int& fails = failing != nullptr ? *failing : kept;
    if (fails < 0)
        fails = engine->SolveStrict() ? 1 : 0;
    // A figure that solves has no conflict to attribute, so the trial is skipped.
    if (fails == 0)
        return false;
    // This constraint is one of those in conflict when the figure holds
    // without it.
    if (!engine->SwitchOff(object.Get(), true))
        return false;
    const bool holdsWithout = !engine->SolveStrict();
    // Switched back on whatever the trial showed; otherwise the next constraint would be tested in
    // a figure lacking this one.
    engine->SwitchOff(object.Get(), false);
    return holdsWithout;
}

// ---- visitors ----

void HighlightConflictingConstraintsVisitor::Visit(vxItem& item, const vxItemWeak& self)
{
    const vxItemShared shared = self.lock();
    if (!shared || doc == nullptr)
        return;
    const bool isAdded = shared == addedItem.lock();
    // Selected items are the relaxed ones, so they count only in pass 0. The cheap tests stand
    // first because the last one may solve the figure. Pass 3 counts too, although it highlights
    // nothing.
    const bool counted =
        !isAdded && (pass == 0 || !item.IsSelected()) && IsConstraintInConflict(*doc, shared, &failing);
    if (counted)
        ++count;
    // Pass 2 also clears what is not counted, so a constraint that has left the conflict since the
    // last walk loses its colour and its override.
    if (pass == 2 && counted) {
        item.highlight = kConflictKind;
        item.forceShown = true;
    } else if (pass == 2 || pass == 3) {
        item.highlight = -1;
        if (!isAdded)
            item.forceShown = false;
    }
}

void RestoreAutoHideVisitor::Visit(vxItem& item, const vxItemWeak&) { item.forceShown = false; }

// ---- the mode ----

vxDrawView::ResolveConstraintConflictMode::ResolveConstraintConflictMode(
    vxDrawView* owner, std::shared_ptr<vxDocConstraintAddedReport> record)
    : view(owner), conflict(std::move(record))
{
}

vxDrawView::ResolveConstraintConflictMode::~ResolveConstraintConflictMode()
{
    if (view != nullptr) {
        view->resolvingConflict = false;
        view->SetConflictLock(false);
    }
    if (dialog != nullptr) {
        // The dialog outlives this mode until the delayed deletion, so its pointer back is cut
        // first.
        dialog->mode = nullptr;
        // Deferred: this may run inside one of the dialog's own handlers.
        dialog->Destroy();
        dialog = nullptr;
    }
    // Releasing the record closes the adding step (or rolls it back).
    conflict.reset();
}

wxString vxDrawView::ResolveConstraintConflictMode::GetStatusText()
{
    return wxGetTranslation("Resolving Constraint Conflicts");
}

vxItemShared vxDrawView::ResolveConstraintConflictMode::GetAddedItem() const
{
    return conflict ? conflict->item.lock() : vxItemShared();
}

bool vxDrawView::ResolveConstraintConflictMode::IsRelaxed(const vxItemShared& item) const
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    return doc != nullptr && item && doc->IsConflictMarked(item);
}

// A missing or expired added item gives false, as does one that is no constraint.
bool vxDrawView::ResolveConstraintConflictMode::CanRelaxAddedItem() const
{
    const vxItemShared added = GetAddedItem();
    return added && added->IsConstraint() && dynamic_cast<vxParallelConstraint*>(added.get()) == nullptr &&
           dynamic_cast<vxCongruenceConstraint*>(added.get()) == nullptr;
}

// Uses a visitor of its own in pass 0, so no highlight changes, and constraints already marked are
// included in the count.
int vxDrawView::ResolveConstraintConflictMode::CountOtherConflicts()
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return 0;
    HighlightConflictingConstraintsVisitor counter(doc, 0, conflict ? conflict->item : vxItemWeak());
    doc->WalkItems(counter, 0);
    return counter.count;
}

// The order matters. Both permissions are worked out while the added constraint still acts,
// because SetRelaxed tests them and because relaxing it first could make the figure solve and
// leave no other conflict to count. Then the added constraint starts out relaxed, where that is
// allowed.
void vxDrawView::ResolveConstraintConflictMode::Activate()
{
    if (view == nullptr)
        return;
    if (const vxItemShared added = GetAddedItem())
        added->forceShown = true;
    Highlight(false);
    canRelaxAdded = CanRelaxAddedItem();
    canRelaxOther = CountOtherConflicts() > 0;
    if (vxDoc* doc = view->GetDoc())
        doc->UpdateAllViews();
    if (canRelaxAdded)
        SetRelaxed(GetAddedItem(), true);
    // Needed even after SetRelaxed, which returns early without highlighting when nothing changes
    // or the added item may not be relaxed.
    Highlight(true);
    // A mode pushed over this one and popped again finds the dialog there.
    if (dialog != nullptr)
        return;
    NotifyVariablesPanel(view, true);
    vxFrameInterface* frame = view->GetFrame();
    auto* made = new RCCDialog();
    made->mode = this;
    made->canRelaxAdded = canRelaxAdded;
    made->canRelaxOther = canRelaxOther;
    if (made->Create(frame != nullptr ? frame->GetFrameWindow() : nullptr, GetAddedItem(), conflictCount,
                     relaxedCount)) {
        dialog = made;
    } else {
        // The member dialog stays null, so the mode goes on without a dialog and a later
        // activation tries again.
        made->mode = nullptr;
        made->Destroy();
    }
}

void vxDrawView::ResolveConstraintConflictMode::Deactivate()
{
    if (view == nullptr)
        return;
    vxDoc* doc = view->GetDoc();
    if (doc != nullptr)
        doc->UpdateAllViews();
    Highlight(false);
    // Clearing the highlight leaves the added item's override set, so a separate walk drops it.
    RestoreAutoHide();
    if (doc != nullptr) {
        doc->UnmarkAllConflicting();
        doc->ClearSelection();
        doc->SelectionChanged();
    }
}

void vxDrawView::ResolveConstraintConflictMode::Cancel() { Finish(wxID_CANCEL); }

// Keeps the document's mark and the item's selection in step: both are set or both cleared.
// Refusals return false before anything is touched.
bool vxDrawView::ResolveConstraintConflictMode::SetRelaxed(const vxItemShared& item, bool relax)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr || !item)
        return false;
    const bool isAdded = item == GetAddedItem();
    // The added item and the others have separate permissions: with canRelaxOther false, a click
    // on another constraint changes nothing.
    if (isAdded ? !canRelaxAdded : !canRelaxOther)
        return false;
    if (!isAdded && !IsConstraintInConflict(*doc, item))
        return false;
    if (IsRelaxed(item) == relax)
        return false;
    if (relax) {
        if (isAdded) {
            // Relaxing the added constraint replaces whatever was relaxed before.
            doc->UnmarkAllConflicting();
            doc->ClearSelection();
        }
        doc->MarkConflicting(item);
    } else {
        doc->UnmarkConflicting(item);
    }
    if (isAdded)
        doc->ClearSelection();
    item->SetSelected(relax);
    doc->SelectionChanged();
    // One change can settle or reopen the conflict for other constraints, so colours and counts
    // are worked out anew.
    Highlight(true);
    return true;
}

void vxDrawView::ResolveConstraintConflictMode::Highlight(bool on)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    HighlightConflictingConstraintsVisitor visitor(doc, on ? 2 : 3, conflict ? conflict->item : vxItemWeak());
    doc->WalkItems(visitor, 0);
    conflictCount = visitor.count;
    relaxedCount = static_cast<int>(doc->GetSelectionCount());
    // Must follow the walk, since pass 2 resets the added item's highlight to -1. Unselected, it
    // gets kind 15 with, say, 2 conflicts left and kind 14 with 0; selected, it keeps -1 and only
    // the dialog's swatch shows the relaxed colour.
    if (const vxItemShared added = GetAddedItem()) {
        if (!on) {
            added->highlight = -1;
        } else if (added->IsSelected()) {
            added->highlight = -1;
            if (dialog != nullptr)
                dialog->SetAddedSwatch(KindColour(kRelaxedKind), true);
        } else {
            added->highlight = conflictCount > 0 ? kAddedInConflictKind : kAddedSettledKind;
            if (dialog != nullptr)
                dialog->SetAddedSwatch(KindColour(added->highlight), true);
        }
    }
    if (dialog != nullptr)
        dialog->SetCounts(conflictCount, relaxedCount);
    doc->UpdateAllViews();
}

void vxDrawView::ResolveConstraintConflictMode::RestoreAutoHide()
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    RestoreAutoHideVisitor visitor;
    doc->WalkItems(visitor, 0);
}

// Acts on the left button's release and toggles the constraint under it. The dialog's discard
// choice is dropped only if the relaxation really changed.
void vxDrawView::ResolveConstraintConflictMode::OnMouse(wxMouseEvent& event)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr || !event.LeftUp())
        return;
    const std::shared_ptr<vxItemTarget> target = view->PickTarget(event.GetPosition(), 2, 0);
    const vxItemShared item = target ? target->item.lock() : vxItemShared();
    if (item && SetRelaxed(item, !IsRelaxed(item)) && dialog != nullptr)
        dialog->discardChosen = false;
}

void vxDrawView::ResolveConstraintConflictMode::ApplyRelaxation()
{
    vxDoc* doc = view->GetDoc();
    vxItemWeakList relaxed;
    // The selection is the only list of relaxed constraints, so it is copied here, before the mode
    // change whose Deactivate clears it.
    doc->GetSelection(relaxed);
    doc->UnmarkAllConflicting();
    // Joins the adding step, still open in the record.
    doc->RelaxItems(relaxed);
}

// Only flags the undo step; the rollback itself comes when the record is released in the
// destructor.
void vxDrawView::ResolveConstraintConflictMode::Discard()
{
    view->GetDoc()->UnmarkAllConflicting();
    if (conflict && conflict->undo)
        conflict->undo->MarkForRollback();
}

// Does nothing unless this mode is the view's current one, so a call while another mode lies on
// top has no effect. The choice is applied before the mode changes, while selection and record are
// still there.
void vxDrawView::ResolveConstraintConflictMode::Finish(int buttonId)
{
    if (view == nullptr || view->GetDoc() == nullptr || view->GetCurrentMode().get() != this)
        return;
    // Setting the select mode below destroys this mode: kept to the end.
    const ModeShared self = view->GetCurrentMode();
    if (buttonId == wxID_OK)
        ApplyRelaxation();
    else
        Discard();
    view->SetConflictLock(false);
    view->SetSelectMode();
    // Reads the member view after the mode was replaced, which is valid only because self still
    // holds this object.
    NotifyVariablesPanel(view, false);
}

void vxDrawView::ResolveConstraintConflictMode::ShowHelp()
{
    if (wxHelpControllerBase* help = view != nullptr ? view->GetHelpController() : nullptr)
        help->DisplaySection("Constraint_Conflicts.htm");
}
