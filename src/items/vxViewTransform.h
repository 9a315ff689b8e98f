// The least a view tells the items it places in its own coordinates
// (expression annotations and boxes): how a world point maps to the view's
// logical coordinates and back. The view passes its transform in for one
// call; items never keep it.
//
// vxViewPlacement is what such an item keeps beside its logical position: a
// world anchor it may follow. When the item is pinned, or has no valid
// anchor, the anchor follows the position (the item stays put on the
// screen); otherwise the position follows the anchor (the item moves with
// the figure when the view scrolls or zooms).
#pragma once

#include <cmath>

#include "numeric/s_vector.h"

class vxViewTransform {
public:
    virtual ~vxViewTransform() = default;
    virtual s_point WorldToLogical(const s_point& world) const = 0;
    virtual s_point LogicalToWorld(const s_point& logical) const = 0;
};

// Whether a and b fall into one cell of the size, each divided by it and
// truncated toward zero (how duplicates of view-placed items are told).
inline bool SameTruncatedCell(double a, double b, double cell)
{
    return std::trunc(a / cell) == std::trunc(b / cell);
}

class vxViewPlacement {
public:
    void SetAnchor(const s_point& world)
    {
        anchor_ = world;
        anchored_ = true;
    }
    // After a move in the view: the next reconciliation anchors anew.
    void ClearAnchored() { anchored_ = false; }
    bool IsAnchored() const { return anchored_; }
    const s_point& GetAnchor() const { return anchor_; }

    // Nothing without a transform or a valid anchor.
    void UpdatePositionFromAnchor(const vxViewTransform* view, double& x, double& y) const
    {
        if (view == nullptr || !anchored_)
            return;
        const s_point logical = view->WorldToLogical(anchor_);
        x = logical.x.value;
        y = logical.y.value;
    }
    // Nothing without a transform.
    void UpdateAnchorFromPosition(const vxViewTransform* view, double x, double y)
    {
        if (view != nullptr)
            SetAnchor(view->LogicalToWorld(s_point(x, y)));
    }
    void Reconcile(const vxViewTransform* view, bool pinned, double& x, double& y)
    {
        if (pinned || !anchored_)
            UpdateAnchorFromPosition(view, x, y);
        else
            UpdatePositionFromAnchor(view, x, y);
    }

private:
    s_point anchor_;
    bool anchored_ = false;
};
