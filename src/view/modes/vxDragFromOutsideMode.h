#pragma once

// Pushed when the mouse enters the canvas with the left button held (a drag
// begun outside it, kind 2): the tool underneath sees no mouse event until
// one shows the button released, and that event pops this mode. GUI thread
// only; the view outlives its modes' use of it.

#include "view/modes/vxDrawViewMode.h"

class vxDrawView::DragFromOutsideMode : public vxDrawView::Mode {
public:
    explicit DragFromOutsideMode(vxDrawView* owner) : view(owner) {}

    int GetKind() override { return 2; }
    void OnMouse(wxMouseEvent& event) override
    {
        if (!event.LeftIsDown())
            view->PopMode();
    }

    vxDrawView* view;
};
