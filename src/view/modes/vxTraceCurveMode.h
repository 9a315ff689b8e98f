#pragma once

// Marking a stretch of an existing curve by following it with the mouse:
// press on a circle, conic, function graph or other parametric curve, move
// along it (dragging, or clicking again further on), and the tool hands the
// curve and the traced parameter interval, always running upwards, to the
// arc or curve-approximation tool that makes the item. Crossing onto
// another curve that lay under the press switches the trace to it; a circle
// or ellipse traced back to its start gives the whole curve.

#include <vector>

#include "view/modes/vxDrawPointMode.h"
#include "view/modes/vxDrawingGenerators.h"

class vxDrawView::TraceCurveMode : public vxDrawView::DrawPointMode {
public:
    using DrawPointMode::DrawPointMode;

    bool TracksMouse() override { return !dragged; }
    void OnAbortEvent(wxCommandEvent& event) override;
    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    int GetKind() override { return 36; }
    void Cancel() override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;

    // The item made of the traced stretch (parameters upwards).
    virtual void CreateTracedItem(const vxTracedStretch& stretch) = 0;

    void SetTracedCurve(const vxItemWeak& item);
    // The traced curve's engine object when it can be traced; else empty.
    SCGObject GetTracedCurveObject() const;
    // The point moves onto the nearest point of the traced curve and the
    // parameter takes its curve parameter.
    void ProjectToCurve(s_point& point, SCReal& parameter) const;
    void UpdateTracedCurve(const wxPoint& device);
    void Complete();
    static vxItemWeak PointItemUnder(const TargetList& hits);
    // Whether the item is a curve the tool can trace.
    static bool IsTraceable(const vxItemWeak& item);

    bool dragged = false;
    s_point startPoint;
    SCGObject startObject;
    bool finished = false;
    std::vector<vxItemWeak> candidates;
    vxItemWeak tracedCurve;
    // 0 circle, 1 ellipse, 2 parabola, 3 hyperbola, 5 parametric family,
    // 6 function graph.
    int curveType = 0;
    SCReal startParam{0.0}, endParam{0.0};
    bool reversed = false;
    vxItemWeak startPointItem, endPointItem;

private:
    void DrawTracedStretch(ktDC& dc, vxViewTransform& transform);
};

class vxDrawView::DrawArcMode : public vxDrawView::TraceCurveMode {
public:
    using TraceCurveMode::TraceCurveMode;
    wxString GetStatusText() override;
    int GetKind() override { return 37; }
    void CreateTracedItem(const vxTracedStretch& stretch) override;
};

class vxDrawView::DrawCurveApproximationMode : public vxDrawView::TraceCurveMode {
public:
    using TraceCurveMode::TraceCurveMode;
    wxString GetStatusText() override;
    int GetKind() override { return 13; }
    void CreateTracedItem(const vxTracedStretch& stretch) override;
};
