#pragma once

// The tool that puts a free expression (kind 24) or an expression annotation
// (kind 25) where the user clicks: the click makes the item as one undo step
// and opens its value for typing, which hands the view back to the select
// tool under the edit. Moving shows the pointer's coordinates. GUI thread
// only; the view outlives its modes' use of it.

#include "view/modes/vxDrawViewMode.h"

class vxDrawView::ExpressionMode : public vxDrawView::Mode {
public:
    ExpressionMode(vxDrawView* owner, bool annotationFlavour) : view(owner), annotation(annotationFlavour) {}

    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return annotation ? 25 : 24; }
    const wxCursor& GetCursor() override;

    vxDrawView* view;
    bool annotation;
};
