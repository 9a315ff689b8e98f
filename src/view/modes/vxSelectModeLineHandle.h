#pragma once

// The handle of the one selected infinite line, or coordinate axis of a
// graph document, in the select mode: a small white circle on the line
// where it was clicked, with two arrows across the line (along an axis).
// Dragging the circle moves the line parallel to itself; dragging elsewhere
// within 20 pixels of a line turns it about the circle; dragging an axis
// rescales that axis so that the value grabbed stays under the pointer.
// The drag steps run from the view's idle time, at most one per idle call;
// the whole drag is one undo step, recorded only when the line or axis
// changed. GUI thread only.

#include <memory>

#include <wx/gdicmn.h>

#include "document/vxItem.h"
#include "numeric/s_vector.h"
#include "view/modes/vxSelectMode.h"

class vxDocUndo;

class vxDrawView::SelectMode::LineInfinite : public vxDrawView::SelectMode::Handle {
public:
    LineInfinite(vxDrawView* view, const vxItemWeak& line, const wxPoint& device);
    ~LineInfinite() override;

    bool OnMouse(vxDrawView* view, wxMouseEvent& event) override;
    void OnIdle(wxIdleEvent& event) override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    bool IsNear() const override { return nearLine; }
    vxItemWeak GetItem() const override { return item; }

    // The foot of the perpendicular on the item's line; the point itself
    // when the item is gone or no line.
    s_point ProjectOntoLine(const s_point& world) const;
    // Within w + 6 pixels of the circle (w: the line's width).
    bool IsNearAnchor(vxDrawView* view, const wxPoint& device) const;
    // Within 20 pixels of the line.
    bool IsNearLine(vxDrawView* view, const wxPoint& device) const;
    // One drag step from stepPos to currentPos.
    void Step(vxDrawView* view);

    // The item visitor that makes function graphs sample their curves again
    // (after an axis changed its scale).
    class InvalidateFunctionCaches;

    vxDrawView* owner;
    // 0 no anchor, 1 idle, 2 moving, 3 rotating.
    int state = 0;
    // 1 infinite line, 0 axis.
    int kind = 1;
    vxItemWeak item;
    s_point anchor{0.0, 0.0};
    s_point axisAnchor{0.0, 0.0};
    wxPoint currentPos;
    wxPoint stepPos;
    // Where the last press was: a drag's first step starts there.
    wxPoint pressPos;
    bool stepArmed = false;
    bool showRotation = false;
    bool nearLine = false;
    std::shared_ptr<vxDocUndo> dragScope;
    // A step of the running drag changed the line or the axis.
    bool dragChanged = false;

private:
    void EndDrag();
};

// The maker the select mode calls for a selected line or axis.
std::shared_ptr<vxDrawView::SelectMode::Handle> MakeLineInfiniteHandle(vxDrawView* view, const vxItemWeak& item,
                                                                       const wxPoint& device);
