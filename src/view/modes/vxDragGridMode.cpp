#include "view/modes/vxDragGridMode.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "items/vxViewTransform.h"
#include "view/core/CursorTable.h"

namespace {

// Ctrl's state once this key event has happened: for the Ctrl key itself the
// toolkit may report the state from before it.
bool ControlHeldAfter(const wxKeyEvent& event, bool pressed)
{
    if (event.GetKeyCode() == WXK_CONTROL)
        return pressed;
    return event.ControlDown();
}

}  // namespace

vxDrawView::DragGridMode::DragGridMode(vxDrawView* owner, bool panView, bool asTool)
    : view(owner), pan(panView), tool(asTool)
{
    RefreshViews();
}

// A step without a drag step is not kept.
vxDrawView::DragGridMode::~DragGridMode() { undoScope.reset(); }

void vxDrawView::DragGridMode::OnKeyDown(wxKeyEvent& event)
{
    // The switch is this mode's; other keys go on (a key-down left unskipped
    // would make no character event).
    if (!pan && ControlHeldAfter(event, true))
        SetPan(true);
    else
        event.Skip();
}

void vxDrawView::DragGridMode::OnKeyUp(wxKeyEvent& event)
{
    if (pan && !ControlHeldAfter(event, false))
        SetPan(false);
    else
        event.Skip();
}

void vxDrawView::DragGridMode::OnMouse(wxMouseEvent& event)
{
    if (view == nullptr)
        return;
    view->ShowMousePosition(event.GetPosition());
    const bool drag = event.Dragging() && (tool ? event.LeftIsDown() : event.RightIsDown());
    if (!drag) {
        // The scope keeps its step only when a drag step marked it.
        undoScope.reset();
        dragging = false;
        return;
    }
    if (!dragging) {
        // The first event of a drag only records where it starts.
        dragging = true;
        if (view->GetDoc() != nullptr && !pan && !undoScope)
            undoScope = std::make_unique<vxDocUndo>(view->GetDoc(), _("Move Geometry"));
    } else if (DoDrag(event.GetX() - lastX, event.GetY() - lastY)) {
        RefreshViews();
    }
    lastX = event.GetX();
    lastY = event.GetY();
}

wxString vxDrawView::DragGridMode::GetStatusText() { return pan ? _("Panning view") : _("Moving geometry"); }

const wxCursor& vxDrawView::DragGridMode::GetCursor() { return CursorTable::Instance().Get(pan ? 1 : 0); }

bool vxDrawView::DragGridMode::DoDrag(int dx, int dy)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (transform == nullptr)
        return false;
    const s_vector step = transform->DeviceSizeToLogical(wxSize(dx, dy));
    if (pan) {
        transform->Scroll(step);
    } else {
        const s_point origin = transform->GetOriginPosition();
        transform->SetOriginPosition(s_point(origin.x + step.x, origin.y + step.y));
    }
    if (undoScope)
        undoScope->Commit();
    moved = true;
    return true;
}

// A drag under way ends here; the next drag opens its own step, so that
// nothing the user does between drags joins a "Move Geometry" step.
void vxDrawView::DragGridMode::SetPan(bool newPan)
{
    if (newPan == pan)
        return;
    pan = newPan;
    undoScope.reset();
    dragging = false;
    if (view != nullptr)
        view->SetCanvasCursor(GetCursor());
}

bool vxDrawView::DragGridMode::RefreshViews()
{
    if (view == nullptr)
        return false;
    view->UpdateScrollbars();
    vxDoc* doc = view->GetDoc();
    if (doc == nullptr)
        return false;
    doc->UpdateAllViews();
    if (dragging && !pan)
        doc->Modify(true);
    return true;
}
