#pragma once

// Moving the whole figure on the page (kind 3, "Moving geometry") or panning
// the view (kind 30, "Panning view") by dragging. As a tool (chosen from the
// menus) the left button drags and the mode stays until another tool is
// chosen; pushed by the view for a right-button drag, the right button drags
// and the view pops it when the drag ends. Ctrl pressed switches it to
// panning, any key released without Ctrl back to moving.
//
// Each drag that moves the figure is one undo step "Move Geometry"; panning
// changes only the view and records nothing. GUI thread only; the view
// outlives its modes' use of it.

#include <cstdint>
#include <memory>

#include "document/vxDocUndo.h"
#include "view/modes/vxDrawViewMode.h"

class vxDrawView::DragGridMode : public vxDrawView::Mode {
public:
    DragGridMode(vxDrawView* owner, bool panView, bool asTool);
    ~DragGridMode() override;

    void OnKeyDown(wxKeyEvent& event) override;
    void OnKeyUp(wxKeyEvent& event) override;
    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return pan ? 30 : 3; }
    const wxCursor& GetCursor() override;

    // One drag step by the device offset; false without a view transform.
    virtual bool DoDrag(int dx, int dy);
    void SetPan(bool newPan);
    // Scroll bars and views follow the move; false without a view or a
    // document.
    bool RefreshViews();

    vxDrawView* view;
    bool pan;
    std::int32_t lastX = 0;
    std::int32_t lastY = 0;
    bool dragging = false;
    // Some drag step was applied (the view reads it when a right drag ends).
    bool moved = false;
    bool tool;
    // The step of the drag under way while moving the figure.
    std::unique_ptr<vxDocUndo> undoScope;
};
