#pragma once

// Moving the selected geometry while the left button is held (kind 1,
// "Dragging"). The select mode pushes it when a press on an item has moved
// far enough; mouse motions only store the newest position and the move is
// applied at the next idle event, so that however many motions arrive in
// between, each idle event moves the selection once, by the total. The
// release (or any event that is no left-button drag) ends it. The whole drag
// is one undo step "Drag". GUI thread only; the view outlives its modes' use
// of it.

#include <memory>

#include <wx/gdicmn.h>

#include "document/vxDocUndo.h"
#include "view/modes/vxDrawViewMode.h"

class vxDrawView::DragMode : public vxDrawView::Mode {
public:
    DragMode(vxDrawView* owner, const wxPoint& start);
    ~DragMode() override;

    void OnIdle(wxIdleEvent& event) override;
    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return 1; }

    // Moves the selection between the device points; false without a
    // transform or a document.
    virtual bool DoDrag(const wxPoint& from, const wxPoint& to);
    virtual void BeginDrag();
    virtual void EndDrag();

    vxDrawView* view;
    // Where the selection has been moved to so far, and the newest position.
    wxPoint from;
    wxPoint to;
    std::unique_ptr<vxDocUndo> scope;

private:
    // EndDrag and the pop, once.
    void Finish();
    bool ended_ = false;
    bool moved_ = false;
};
