#pragma once

// The handle of the one selected function graph (Cartesian, polar or
// parametric; not a locus) in the select mode. Pressing on the curve and
// dragging adds a control point there and bends the curve with the pointer;
// pressing on a control point and dragging moves that point. The engine
// keeps the control points of a draggable curve and recomputes it through
// them; curves that take none still follow the drag. Each control point is
// drawn as a small white circle labelled with its parameter value. Drag
// steps run from the view's idle time; a drag is one undo step "Drag
// Selection", recorded when it changed the figure. GUI thread only.

#include <memory>
#include <vector>

#include <wx/gdicmn.h>

#include "document/vxItem.h"
#include "numeric/s_vector.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/modes/vxSelectMode.h"

class vxDocUndo;

class vxDrawView::SelectMode::Function : public vxDrawView::SelectMode::Handle {
public:
    struct ControlPoint {
        s_point position;
        SymScalar parameter;
    };

    Function(vxDrawView* view, const vxItemWeak& curve, const wxPoint& device);
    ~Function() override;

    bool OnMouse(vxDrawView* view, wxMouseEvent& event) override;
    void OnIdle(wxIdleEvent& event) override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    bool IsNear() const override { return active; }
    vxItemWeak GetItem() const override { return item; }

    // The curve point the engine reports closest; the point itself for an
    // item that is gone or has no curve object.
    s_point ClosestPointOnCurve(const s_point& world) const;
    // Within w + 6 pixels of the curve (w: the selected line width).
    bool IsNearCurve(vxDrawView* view, const wxPoint& device) const;
    // The first control point within w + 6 pixels; -1 for none.
    int FindControlPoint(vxDrawView* view, const wxPoint& device) const;
    void SetControlPoint(int index, const s_point& world, const SymScalar& parameter);

    vxDrawView* owner;
    vxItemWeak item;
    wxPoint currentPos;
    wxPoint stepPos;
    s_point anchor{0.0, 0.0};
    bool stepArmed = false;
    bool newPointPending = false;
    bool noParameterYet = true;
    bool grabbedPoint = false;
    bool active = false;
    int selectedIndex = -1;
    std::vector<SymScalar> parameters;
    SymScalar parameter;
    std::shared_ptr<vxDocUndo> dragScope;
    // The running drag changed the figure: its step is recorded.
    bool dragChanged = false;
    std::vector<ControlPoint> controlPoints;

private:
    void AddControlPoint(const s_point& pointer);
    void NoteChanged();
};

// The maker the select mode calls for a selected function graph.
std::shared_ptr<vxDrawView::SelectMode::Handle> MakeFunctionHandle(vxDrawView* view, const vxItemWeak& item,
                                                                   const wxPoint& device);
