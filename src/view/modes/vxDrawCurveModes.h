#pragma once

// The curved drawing tools: circles (centre, then a point on it), regular
// n-gons (centre, then a vertex; the number of sides opens for typing),
// parabolas (vertex, then focus) and ellipses and hyperbolas (two foci,
// then a point of the curve, with a rubber band along the axis until the
// second focus is placed).

#include "view/modes/vxDrawPointMode.h"

class vxDrawView::DrawCircleMode : public vxDrawView::DrawTwoPointMode {
public:
    using DrawTwoPointMode::DrawTwoPointMode;

    wxString GetStatusText() override;
    int GetKind() override { return 9; }

protected:
    SCGObject MakePreview(const SCGObject& first, const SCGObject& moving) override;
    void DrawPreview(ktDC& dc, vxViewTransform& transform) override;
    wxString GetLabel() const override;
    vxItemWeak MakeItem(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b) override;
};

class vxDrawView::DrawNgonMode : public vxDrawView::DrawCircleMode {
public:
    using DrawCircleMode::DrawCircleMode;

    wxString GetStatusText() override;
    int GetKind() override { return 39; }
    // Runs the n-gon generator on the centre and the vertex; the value edit
    // it opens ends the tool. Always false: the construction is over.
    bool Finish(wxMouseEvent& event) override;

protected:
    wxString GetLabel() const override;
};

class vxDrawView::DrawParabolaMode : public vxDrawView::DrawTwoPointMode {
public:
    using DrawTwoPointMode::DrawTwoPointMode;

    wxString GetStatusText() override;
    int GetKind() override { return 12; }

protected:
    SCGObject MakePreview(const SCGObject& first, const SCGObject& moving) override;
    void DrawPreview(ktDC& dc, vxViewTransform& transform) override;
    wxString GetLabel() const override;
    vxItemWeak MakeItem(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b) override;
    bool UsesAxisConstraint() const override { return false; }
    bool UsesDragFlag() const override { return false; }
};

class vxDrawView::DrawCentralConicMode : public vxDrawView::DrawPointMode {
public:
    // hyperbolaTool: 0 the ellipse tool, 1 the hyperbola tool.
    DrawCentralConicMode(vxDrawView* owner, int hyperbolaTool) : DrawPointMode(owner), hyperbola(hyperbolaTool) {}

    void OnAbortEvent(wxCommandEvent& event) override;
    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    int GetKind() override { return hyperbola != 0 ? 11 : 10; }
    void Cancel() override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    // The conic through the point at the event; false when nothing was made.
    bool Finish(wxMouseEvent& event);

    s_point start, secondStart;
    SCGObject preview;
    SCGObject axisPreview;
    SCGObject firstFocus, secondFocus;
    int hyperbola;

private:
    void Clear();
};
