#pragma once

// The select tool (kind 0), the mode a view starts and falls back to. This
// is a stand-in with the operations the view itself relies on; the select
// tool proper (picking, dragging, rubber bands, typing into values)
// replaces it. GUI thread only; the view outlives its modes' use of it.

#include "view/modes/vxDrawViewMode.h"

class vxDrawView::SelectMode : public vxDrawView::Mode {
public:
    explicit SelectMode(vxDrawView* view) : view_(view) {}

    int GetKind() override { return 0; }
    // Typing into the selection's value comes with the editing modes; every
    // character goes on to the view's fall-backs.
    void OnChar(wxKeyEvent& event) override { event.Skip(); }
    void OnSelectionCleared() override;

    // Set from the default style of the "Selection" display kind: a rubber
    // band first clears the selection.
    bool smartboard = false;
    // Whether the last overlay drew any marks of system variables.
    bool drewOverlay = false;

private:
    vxDrawView* view_;
};
