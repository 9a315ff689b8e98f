#pragma once

// The select tool (kind 0), the mode a view starts and falls back to. This
// is a stand-in with the operations the view itself relies on; the select
// tool proper (picking, dragging, rubber bands, typing into values)
// replaces it. GUI thread only; the view outlives its modes' use of it.

#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxSelectModeTyping.h"

class vxDrawView::SelectMode : public vxDrawView::Mode {
public:
    explicit SelectMode(vxDrawView* view) : view_(view), parentHighlight(view) {}

    int GetKind() override { return 0; }
    // HOOK (typing and parent highlight, vxSelectModeTyping.h): move onto the select mode proper.
    void OnChar(wxKeyEvent& event) override { SelectModeTypeIntoSelection(view_, event); }
    void OnSelectionChanged() { parentHighlight.OnSelectionChanged(); }
    void Deactivate() override { parentHighlight.Deactivate(); }
    void End() override { parentHighlight.End(); }
    // END HOOK
    void OnSelectionCleared() override;

    // Set from the default style of the "Selection" display kind: a rubber
    // band first clears the selection.
    bool smartboard = false;
    // Whether the last overlay drew any marks of system variables.
    bool drewOverlay = false;

private:
    vxDrawView* view_;

public:
    // HOOK (parent highlight): the select mode proper keeps this timer.
    SelectModeParentHighlight parentHighlight;
};
