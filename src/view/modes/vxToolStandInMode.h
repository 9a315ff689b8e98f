#pragma once

// Stand-ins for the interaction modes not built yet: a tool chosen from the
// menus becomes a mode that answers its kind and does
// nothing else, so that the tool's check mark, the tool panels and the
// view's rules follow the choice. The real modes replace these.
// GUI thread only; the view outlives its modes' use of it.

#include <memory>

#include "view/modes/vxDrawViewMode.h"

struct vxDocConstraintAddedReport;

class vxDrawView::ToolStandInMode : public vxDrawView::Mode {
public:
    ToolStandInMode(vxDrawView* owner, int modeKind) : view(owner), kind(modeKind) {}

    int GetKind() override { return kind; }

    vxDrawView* view;
    int kind;
};

// The constraint-conflict mode (kind 21) for the view and the engine's
// record; the stand-in ends the resolution (unlocks the tools) when it
// leaves the stack.
vxDrawView::ModeShared MakeConflictResolutionMode(vxDrawView* view,
                                                  const std::shared_ptr<vxDocConstraintAddedReport>& record);
