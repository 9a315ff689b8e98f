// Operations on the current selection: dragging it and settling the drag,
// hiding or showing it, moving it in draw order, scaling it, and moving the
// result weight level for the selected result.
#include <limits>
#include <set>

#include <wx/intl.h>

#include "operations/vxAxesManager.h"
#include "document/vxDoc.h"
#include "items/vxAngle.h"
#include "items/vxAttachedItem.h"
#include "items/vxAttachedItemBehavior.h"
#include "numeric/transform.h"
#include "toolkit/WxText.h"

void vxDoc::DragSelection(const s_point& from, const s_point& to, const s_point& fromLogical,
                          const s_point& toLogical)
{
    vxDocUndo undo(this, wxGetTranslation("Drag Selection"));
    // A drag of its own that leaves the figure unsolved with a constraint
    // that held no longer holding is taken back: kept, the figure would be
    // saved where no solve puts it and open placed otherwise. (A view's
    // drag runs inside its own step and goes on.)
    const bool outermost = GetUndoDepth() == 1 && !AreUpdatesSuspended();
    std::set<const void*> brokenBefore;
    if (outermost)
        brokenBefore = FindBrokenConstraints();
    // The axes stay put: deselected for the move, selected again after it.
    vxAxesManager axes;
    axes.SaveSelection(*this);
    FigureEngine& engine = *GetFigureEngine();
    if (engine.DragSelection(SCReal(to.x.value - from.x.value), SCReal(to.y.value - from.y.value))) {
        UpdateNumericResults();
        bool breaks = false;
        if (outermost && DidLastSolveFail())
            for (const void* o : FindBrokenConstraints())
                breaks = breaks || brokenBefore.count(o) == 0;
        if (breaks) {
            axes.RestoreSelection(*this);
            undo.MarkForRollback();
            SetLastEditMessage(ToU16String(wxGetTranslation("The figure cannot be constructed with this value.")));
            return;
        }
    }
    vxItemWeakList selected;
    GetSelection(selected);
    const int count = static_cast<int>(selected.size());
    for (const vxItemWeak& weak : selected)
        if (const vxItemShared item = weak.lock()) {
            item->MoveFromTo(from, to, count);
            item->MoveOffsetFromTo(fromLogical, toLogical, count);
        }
    axes.RestoreSelection(*this);
    Modify(true);
    UpdateAllViews();
    undo.Commit();
}

// Angles whose quadrant a drag changed take it, unless another angle item
// of the same lines shows that quadrant already.
class vxDoc::OnDragEndVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    explicit OnDragEndVisitor(vxDoc* doc) : doc(doc) {}
    void Visit(vxAngleAnnotation& item, const vxItemWeak& self) override { TakeShown(item, self); }
    void Visit(vxAngleMeasure& item, const vxItemWeak& self) override
    {
        ktAngleQuadrant pending;
        if (!item.GetPendingQuadrant(pending))
            found = found || (doc->HasFigureEngine() && item.NeedsRecompute());
        TakeShown(item, self);
    }
    void Visit(vxAngleConstraint& item, const vxItemWeak& self) override
    {
        ktAngleQuadrant pending;
        if (item.GetPendingQuadrant(pending))
            doc->SetAngleConstraintQuadrant(self, pending, false);
        item.ApplyPendingQuadrant(false);
    }

    bool found = false;
    vxDoc* doc;

private:
    void TakeShown(vxAngle& item, const vxItemWeak& self)
    {
        ktAngleQuadrant pending;
        if (!item.GetPendingQuadrant(pending))
            return;
        const bool free = !doc->HasEquivalentAngle(self, pending);
        item.ApplyPendingQuadrant(free);
        found = found || free;
    }
};

void vxDoc::DragSelectedItems()
{
    vxDocUndo undo(this, wxGetTranslation("Drag Selected Items"));
    vxItemWeakList selected;
    GetSelection(selected);
    const int count = static_cast<int>(selected.size());
    for (const vxItemWeak& weak : selected)
        if (const vxItemShared item = weak.lock())
            item->OnAttachmentEvent(count);
    OnDragEndVisitor visitor(this);
    WalkItems(visitor, 0);
    if (visitor.found && !AreUpdatesSuspended() && !operationInProgress)
        UpdateSymbolicResults(false);
    Modify(true);
    UpdateAllViews();
    undo.Commit();
}

bool vxDoc::SetSelectionHidden(bool hide)
{
    vxDocUndo undo(this, wxGetTranslation(hide ? "Hide Selected Items" : "Show Selected Items"));
    vxItemWeakList selected;
    GetSelection(selected);
    int changed = 0;
    for (const vxItemWeak& item : selected)
        changed += SetItemHidden(item, hide) ? 1 : 0;
    if (changed > 0) {
        Modify(true);
        undo.Commit();
    }
    ClearSelection();
    return changed > 0;
}

void vxDoc::Arrange(int mode, int count)
{
    vxDocUndo undo(this, wxGetTranslation("Arrange"));
    for (int i = 0; i < count && GetItemSet() != nullptr; ++i) {
        vxItemWeakList selected;
        GetSelection(selected);
        GetItemSet()->Arrange(selected, mode);
    }
    Modify(true);
    undo.Commit();
}

void vxDoc::ScaleSelection(SCReal factor)
{
    const transform scaling = ScalingTransform(factor, factor);
    vxItemWeakList selected;
    GetSelection(selected);
    for (const vxItemWeak& weak : selected) {
        const vxItemShared item = weak.lock();
        if (!item)
            continue;
        if (const SCGObject object = item->GetEngineObject(); object.Get() != nullptr)
            object->TransformShape(scaling);
        if (auto* attached = dynamic_cast<vxAttachedItem*>(item.get()); attached && attached->GetBehavior())
            attached->GetBehavior()->Scale(factor);
    }
}

std::int32_t vxDoc::GetSelectedResultSize(bool& found)
{
    found = false;
    const vxItemShared item = GetSelectionCount() == 1 ? GetSingleSelection().lock() : vxItemShared();
    if (!item)
        return 0;
    vxResult result;
    item->GetResult(result);
    found = true;
    return result.GetLatestValue().GetSize();
}

bool vxDoc::SetSelectedResultTooBig(bool on)
{
    bool found = false;
    const std::int32_t size = GetSelectedResultSize(found);
    if (!found)
        return false;
    const int current = GetResultWeightLevel();
    if (on) {
        int level = -1;
        for (int n = 6; n >= 0 && level < 0; --n)
            if (ResultWeightLimitForLevel(n) < size)
                level = n;
        // Nothing lies below a size of 0: the lowest level shows the least.
        if (level < current)
            SetMaxDiagramResultWeight(level < 0 ? 0 : level);
    } else {
        int level = 7;
        for (int i = 0; i <= 6 && level > 6; ++i)
            if (ResultWeightLimitForLevel(i) >= size)
                level = i;
        if (level <= 6 && level > current)
            SetMaxDiagramResultWeight(level);
    }
    return true;
}
