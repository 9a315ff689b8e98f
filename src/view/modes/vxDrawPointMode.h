#pragma once

// The point tool and what every drawing tool shares: a preview point that
// follows the cursor (snapped onto points, crossings and curves, never part
// of the figure, moved rather than made again), the objects under the
// cursor highlighted while it moves, and the rule that turns a click into a
// point item (the point under the cursor, or a new one on the curves there,
// one step "Add Point"). The left press and release go to OnLeftDown and
// OnLeftUp, which the other tools override.
//
// DrawTwoPointMode holds the two-click construction the segment, vector,
// polygon, circle, n-gon and parabola tools follow: a press places the
// first point, and a second press, or the release after a drag of more than
// 5 pixels, places the second and makes the object from the two; a second
// point within 10 pixels of the first is ignored. GUI thread only.

#include <set>

#include <wx/cursor.h>

#include "engine/graph/gobject.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"
#include "view/modes/vxDrawViewMode.h"

class vxDrawView::DrawPointMode : public vxDrawView::Mode {
public:
    explicit DrawPointMode(vxDrawView* owner) : view(owner) {}

    bool TracksMouse() override { return true; }
    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    int GetKind() override { return 4; }
    const wxCursor& GetCursor() override { return *wxCROSS_CURSOR; }

    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnLeftUp(wxMouseEvent& event);
    // The point item at the device position, made when none is there; empty
    // without a document or a transform, or when the document refused it.
    vxItemWeak GetOrCreatePointAt(const wxPoint& device);
    vxItemWeak GetLastItem() const { return lastItem; }
    // The line the last snap gave for the preview point's incidence hint.
    const s_line& GetSnapHint() const { return snapHint; }
    const SCGObject& GetPreviewPoint() const { return previewPoint; }
    // A point engine object drawn as a point item of the figure would be
    // (with the marks of its incidences to the highlighted items).
    void DrawPointObject(ktDC& dc, const SCGObject& point, bool hints);
    // Shift: the event's position moves onto the horizontal or vertical
    // through the anchor, whichever is nearer (ties: the horizontal).
    static void ConstrainToAxis(wxMouseEvent& event, const wxPoint& anchor);
    // Whether the object is a live engine point.
    static bool IsPointObject(const SCGObject& object);
    // A new free engine point at the origin, outside every figure.
    static SCGObject NewFreePoint();
    // Whether the 10-pixel pick region of the device point holds the point
    // object (a click on a point already placed).
    static bool OnPlacedPoint(vxDrawView* view, const wxPoint& device, const SCGObject& point);
    // A construction given up: the overlay goes and the mouse is free.
    static void RefreshAndRelease(vxDrawView* view);

    // The items in view before a tool asks the document for an object: the
    // document answers an equivalent object already there instead of a new
    // one, and only a new or a hidden one shown again is a change to record.
    class ShownItems {
    public:
        explicit ShownItems(vxDoc& doc);
        bool IsChange(const vxItemWeak& answer) const;

    private:
        std::set<const vxItem*> shown_;
    };

    vxDrawView* view;
    s_line snapHint;
    SCGObject previewPoint;
    vxItemWeak lastItem;
    int pickMask = 127;
    bool highlightHits = true;
};

class vxDrawView::DrawTwoPointMode : public vxDrawView::DrawPointMode {
public:
    using DrawPointMode::DrawPointMode;

    bool TracksMouse() override { return !dragged; }
    void OnAbortEvent(wxCommandEvent& event) override;
    void OnMouse(wxMouseEvent& event) override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    void Cancel() override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;

    // The second point at the event: makes the object from the first and
    // the second point in one step under the tool's label; false when
    // nothing was made.
    virtual bool Finish(wxMouseEvent& event);
    // Whether the cursor is within the first point's pick region.
    bool OnFirstPoint(const wxPoint& device) const;
    SCGObject GetFirstPoint() const { return firstPoint; }
    void SetFirstPoint(const SCGObject& point) { firstPoint = point; }

    s_point start;
    SCGObject firstPoint;
    SCGObject preview;
    bool dragged = false;

protected:
    // The engine object shown from the first to the moving point.
    virtual SCGObject MakePreview(const SCGObject& first, const SCGObject& moving) = 0;
    virtual void DrawPreview(ktDC& dc, vxViewTransform& transform) = 0;
    virtual wxString GetLabel() const = 0;
    // The object made of the two point items; empty when the document
    // refused it.
    virtual vxItemWeak MakeItem(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b) = 0;
    // The two point items Finish found or made, before the object is made.
    virtual void PointsFound(const vxItemWeak&, const vxItemWeak&) {}
    // The tool's object was made (the segment tool remembers it).
    virtual void Made(const vxItemWeak&) {}
    // Shift keeps the moving point on an axis through the press.
    virtual bool UsesAxisConstraint() const { return true; }
    // A drag sets `dragged` (the overlay stops following the mouse).
    virtual bool UsesDragFlag() const { return true; }
    // The release finishes only after a drag (segments and vectors).
    virtual bool ReleaseFinishesOnlyAfterDrag() const { return false; }
};
