#include "view/modes/vxDragMode.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "items/vxPoint.h"
#include "items/vxViewTransform.h"

vxDrawView::DragMode::DragMode(vxDrawView* owner, const wxPoint& start) : view(owner), from(start), to(start)
{
    if (view != nullptr && view->GetDoc() != nullptr)
        scope = std::make_unique<vxDocUndo>(view->GetDoc(), wxGetTranslation("Drag"));
    BeginDrag();
}

// Closing the scope ends the step; it records only when a move marked it.
vxDrawView::DragMode::~DragMode() { scope.reset(); }

wxString vxDrawView::DragMode::GetStatusText() { return wxGetTranslation("Dragging"); }

void vxDrawView::DragMode::OnMouse(wxMouseEvent& event)
{
    to = event.GetPosition();
    if (view != nullptr && event.Dragging() && event.LeftIsDown())
        return;
    // The motion to the release point is not lost to a missing idle event.
    if (!ended_ && to != from && DoDrag(from, to))
        from = to;
    Finish();
}

void vxDrawView::DragMode::OnIdle(wxIdleEvent&)
{
    if (ended_ || to == from)
        return;
    const bool moved = DoDrag(from, to);
    from = to;
    if (!moved)
        Finish();
}

void vxDrawView::DragMode::Finish()
{
    if (ended_)
        return;
    ended_ = true;
    EndDrag();
    // Only while this mode is the active one: a mode pushed over it (a
    // conflict to resolve) stays.
    if (view != nullptr && view->GetCurrentMode().get() == this)
        view->PopMode();
}

bool vxDrawView::DragMode::DoDrag(const wxPoint& start, const wxPoint& end)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (transform == nullptr || doc == nullptr)
        return false;
    doc->DragSelection(transform->DeviceToWorld(start), transform->DeviceToWorld(end),
                       transform->DeviceToLogical(start), transform->DeviceToLogical(end));
    if (scope)
        scope->Commit();
    moved_ = true;
    const vxItemShared single = doc->GetSingleSelection().lock();
    if (const auto* point = dynamic_cast<const vxPoint*>(single.get()))
        view->ShowWorldPosition(point->GetPosition());
    return true;
}

void vxDrawView::DragMode::BeginDrag()
{
    if (view != nullptr)
        view->HideEnvelopesOnDrag(false);
}

void vxDrawView::DragMode::EndDrag()
{
    if (view == nullptr)
        return;
    view->HideEnvelopesOnDrag(true);
    // A drag that moved nothing changes nothing, and leaves no undo entry.
    if (vxDoc* doc = view->GetDoc(); doc != nullptr && moved_)
        doc->DragSelectedItems();
}
