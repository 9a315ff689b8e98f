#pragma once

// The select tool (kind 0), the mode a view starts and falls back to: clicks,
// Shift and Ctrl clicks and a rubber band build the selection, a double click
// opens an item, a drag from an item hands over to the drag mode and the
// arrow keys nudge the selection (one undo step per run of presses). After
// every change of the selection it refreshes what depends on it: the handle
// of a selected line or function graph and the engine's own variables shown
// for selected measurements. GUI thread only; the view outlives its modes'
// use of it.

#include <functional>
#include <memory>
#include <optional>

#include <wx/gdicmn.h>

#include "document/vxDocUndo.h"
#include "document/vxItem.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxSelectModeTyping.h"
#include "view/modes/vxSystemVariables.h"

class vxDoc;
class vxItemTarget;

class vxDrawView::SelectMode : public vxDrawView::Mode {
public:
    // What a handle of a selected item (an infinite line or axis, a function
    // graph) does inside the select mode: it sees the mouse before the mode,
    // takes its drag steps at idle time and draws over the figure.
    class Handle {
    public:
        virtual ~Handle() = default;
        // True when the handle took the event.
        virtual bool OnMouse(vxDrawView* view, wxMouseEvent& event) = 0;
        virtual void OnIdle(wxIdleEvent&) {}
        virtual void DrawOverlay(ktDC&, vxViewTransform&) {}
        // The pointer is near the handle (a line) or the handle is being
        // dragged (a function graph): envelopes hide while it drags.
        virtual bool IsNear() const { return false; }
        virtual vxItemWeak GetItem() const = 0;
    };
    class LineInfinite;
    class Function;
    using HandleMaker = std::function<std::shared_ptr<Handle>(vxDrawView* view, const vxItemWeak& item,
                                                              const wxPoint& device)>;
    // Where the handles of lines and axes, and of function graphs, are made;
    // empty: such items get no handle.
    static HandleMaker lineHandleMaker;
    static HandleMaker functionHandleMaker;

    explicit SelectMode(vxDrawView* view);
    ~SelectMode() override;

    void OnIdle(wxIdleEvent& event) override;
    void OnKeyDown(wxKeyEvent& event) override;
    void OnKeyUp(wxKeyEvent& event) override;
    // A lower-case letter or a digit with one item selected opens its value
    // for typing; every other character goes on to the view's fall-backs
    // (Backspace and Delete).
    void OnChar(wxKeyEvent& event) override { SelectModeTypeIntoSelection(view, event); }
    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    int GetKind() override { return 0; }
    void Deactivate() override;
    void End() override;
    void OnSelectionCleared() override;

    // The click rules for the target's item, then the follow-up.
    void ClickTarget(const wxMouseEvent& event, const std::shared_ptr<vxItemTarget>& target);
    // flags: bit 0 Ctrl, bit 1 Shift, bit 2 the button is up (final update).
    void UpdateMarquee(int x, int y, const wxMouseEvent& event);
    void SelectInMarquee(int x, int y, int flags);
    // What every change of the selection is followed by; handles are made
    // only with makeHandles and a point.
    void OnSelectionChanged(vxDoc* doc, std::optional<wxPoint> point, bool makeHandles);
    void UpdateSystemVariables(vxDoc* doc);
    bool DrawSystemVariables(ktDC& dc, vxViewTransform& transform);

    vxDrawView* view;
    std::shared_ptr<vxItemTarget> pressedTarget;
    bool clickPending = false;
    wxPoint dragStart;
    std::shared_ptr<Handle> lineHandle;
    std::shared_ptr<Handle> functionHandle;
    bool functionHandleHiding = false;
    bool lineHandleHiding = false;
    bool marqueeActive = false;
    bool buttonDown = false;
    bool doubleClickPending = false;
    bool openingItem = false;
    // Set from the default style of the "Selection" display kind: clicks
    // toggle, and neither empty space nor a rubber band clears.
    bool smartboard = false;
    // Whether the last overlay drew any marks of system variables.
    bool variablesDrawn = false;
    wxPoint marqueeAnchor;
    wxPoint marqueeEnd;
    wxPoint lastMousePos;
    vxSystemVariableHandler variableHandler;
    // The step kept open while arrow keys nudge the selection.
    std::unique_ptr<vxDocUndo> nudgeScope;
    // The parents of a single selected item, highlighted for a while.
    SelectModeParentHighlight parentHighlight;

private:
    void HandleDragMotion(wxMouseEvent& event, vxDoc* doc);
    void OnDoubleClick(wxMouseEvent& event, vxDoc* doc);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event, vxDoc* doc);
    void StartSelectionDrag(wxMouseEvent& event);
    void SwitchEnvelopes(bool near, bool& hiding, const wxMouseEvent& event);
    void CloseNudgeStep();
};
