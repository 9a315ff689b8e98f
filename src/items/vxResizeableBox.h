// The common geometry of the boxes placed on the drawing (text, pictures,
// plots, tables): a rectangle in the view's logical coordinates that the user
// moves and resizes by its edges, optionally keeping its aspect ratio while
// Shift is held, and that stays on the screen or follows a world anchor as
// its style's pinned property says. Subclasses give the display kind, the
// type name and the content. GUI thread only.
#pragma once

#include <wx/geometry.h>

#include "document/vxItem.h"
#include "items/vxViewTransform.h"

class vxResizeableBox : public vxItem {
public:
    // Which edges a drag moves; all four move the whole box.
    static constexpr int kLeftEdge = 1;
    static constexpr int kRightEdge = 2;
    static constexpr int kTopEdge = 4;
    static constexpr int kBottomEdge = 8;
    static constexpr int kAllEdges = 15;
    // Under the aspect rule the dimension along the dragged edges leads.
    static constexpr int kAspectDraggedEdgeLeads = 3;

    // No edge grabbed, the rectangle's own aspect ratio kept under Shift,
    // no anchor yet.
    explicit vxResizeableBox(const wxRect2DDouble& rect);

    // A move of the whole box when several items move together or every
    // edge is grabbed; otherwise the grabbed edges move, and with Shift held
    // the aspect rule applies. Either way the box is anchored anew where it
    // ends up.
    void MoveByInView(const s_vector& delta, int mode, bool shiftDown) override;
    bool IsSelected() const override { return edges_ != 0; }
    bool SetSelected(bool on) override;
    // Another box of any kind whose rectangle agrees to 1e-4 in each part
    // (each divided by 1e-4 and truncated toward zero).
    bool IsSameAs(const vxItemWeak& other) const override;

    // The edges the next drag moves (set by the click targets).
    void SetEdgeFlags(int edges) { edges_ = edges; }
    int GetEdgeFlags() const { return edges_; }
    // A ratio of 0 or less keeps no aspect.
    void SetAspect(int mode, double ratio);
    int GetAspectMode() const { return aspectMode_; }
    double GetAspectRatio() const { return aspectRatio_; }
    bool IsResizable() const { return resizable_; }
    // Whether the selection frame, its handles and the pin are drawn; the
    // view clears it while it renders a selection for the clipboard.
    void SetFrameShown(bool shown) { frameShown_ = shown; }
    bool IsFrameShown() const { return frameShown_; }

    void SetAnchor(const s_point& world) { placement_.SetAnchor(world); }
    const vxViewPlacement& GetPlacement() const { return placement_; }
    void UpdatePositionFromAnchor(const vxViewTransform* view);
    void UpdateAnchorFromPosition(const vxViewTransform* view);
    // Position and anchor reconciled as the pinned property of the box's
    // display kind says, then the rectangle; without a transform the stored
    // rectangle.
    wxRect2DDouble GetRect(const vxViewTransform* view);
    // The stored rectangle, as it is.
    wxRect2DDouble GetStoredRect() const { return wxRect2DDouble(x_, y_, width_, height_); }
    void SetStoredRect(const wxRect2DDouble& rect);

private:
    void ApplyAspectRule(double& width, double& height) const;

    double x_, y_, width_, height_;
    int edges_ = 0;
    int aspectMode_ = kAspectDraggedEdgeLeads;
    double aspectRatio_;
    vxViewPlacement placement_;
    bool resizable_ = true;
    bool frameShown_ = true;
};
