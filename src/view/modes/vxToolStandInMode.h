#pragma once

// Stand-ins for the interaction modes not built yet: a tool chosen from the
// menus becomes a mode that answers its kind and does
// nothing else, so that the tool's check mark, the tool panels and the
// view's rules follow the choice. The real modes replace these.
// GUI thread only; the view outlives its modes' use of it.

#include "view/modes/vxDrawViewMode.h"

class vxDrawView::ToolStandInMode : public vxDrawView::Mode {
public:
    ToolStandInMode(vxDrawView* owner, int modeKind) : view(owner), kind(modeKind) {}

    int GetKind() override { return kind; }

    vxDrawView* view;
    int kind;
};
