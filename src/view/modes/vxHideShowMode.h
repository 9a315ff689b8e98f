#pragma once

// Hiding and showing items by clicking them (kind 22, "Toggling Hidden").
// Pushed over the current tool; while it is the active mode the view draws
// hidden items faded. Hovering outlines the item under the pointer in the
// colour of display kind 7 when it is shown and of kind 20 when hidden; a
// left click hides a shown item or shows a hidden one together with its
// parents, each change one undo step. GUI thread only; the view outlives
// its modes' use of it.

#include "document/vxItem.h"
#include "view/modes/vxDrawViewMode.h"

class vxDoc;

class vxDrawView::HideShowMode : public vxDrawView::Mode {
public:
    explicit HideShowMode(vxDrawView* owner) : view(owner) {}

    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return 22; }
    const wxCursor& GetCursor() override;
    // Envelopes are drawn from their traces, which differ with and without
    // the hidden items: they are rebuilt whenever that drawing changes.
    void Activate() override;
    void Deactivate() override;

    // Whether the item shows outside this mode: its own style and its
    // parents let it.
    static bool IsShown(vxDoc& doc, const vxItem& item);
    // Hides a shown item; shows a hidden one and then each of its parents.
    void Toggle(const vxItemWeak& item);

    vxDrawView* view;

private:
    void InvalidateEnvelopes();
};
