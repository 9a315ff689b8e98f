// The world, logical and device mapping of one drawing view.
//  - World coordinates are the figure's own, y up.
//  - Logical coordinates are millimetres of an unzoomed page, y down.
//  - Device coordinates are pixels of the canvas (or printer dots), y down.
// The six maps are kept together: T0 world->logical, T1 logical->device,
// T2 = T1^-1, T3 = T0^-1, T4 = T1 after T0, T5 = T3 after T2. Inverses are
// swaps of the stored matrices, never numeric inversions, and all six are
// brought up to date once after each change, so a conversion is one map.
// Listeners (vxZoom::Handler) learn which kind of change happened so that
// zoom-dependent caches can be dropped; nested changes notify once.
//
// Expression annotations and boxes keep their place in logical coordinates
// and call WorldToLogical and LogicalToWorld of the transform they are
// handed; items never keep it. GUI thread only.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/geometry.h>

#include "numeric/SCReal.h"
#include "numeric/s_region.h"
#include "numeric/s_vector.h"
#include "numeric/transform.h"

class wxDC;
class wxWindow;

namespace vxZoom {
// Told of a change of the view with its change flags (1 moved, 2 device
// zoom, 4 world scale).
class Handler {
public:
    virtual ~Handler() = default;
    virtual void ZoomChanged(std::uint32_t flags) = 0;
};
}  // namespace vxZoom

class vxViewTransform {
public:
    enum : std::uint32_t { kMoved = 1, kDeviceZoom = 2, kWorldScale = 4, kAllChanges = 7 };

    // An absolute device zoom (as GetDeviceScale reports it) and a scroll.
    struct ZoomState {
        SCReal zoom{1.0};
        s_vector scroll;
    };

    // Gathers the flags of the changes made while it is open; the outermost
    // scope tells the handlers once. Nothing on a null transform.
    class ChangeScope {
    public:
        ChangeScope(vxViewTransform* transform, std::uint32_t flags);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        vxViewTransform* transform_;
    };

    explicit vxViewTransform(wxWindow* window = nullptr);

    // ---- set-up ----
    void Reset();
    // Dots per inch; only y is used. A resolution that is not positive is
    // ignored (it would make the device map singular).
    void SetDeviceResolution(double xDpi, double yDpi);
    // 96 / 25.4 device units per millimetre whatever the context's
    // resolution; GetDeviceScale then reports 96 / y resolution.
    void SetResolutionFromDC(const wxDC& dc);
    bool IsResolutionSet() const { return resolutionSet_; }
    void AddZoomHandler(const std::shared_ptr<vxZoom::Handler>& handler);
    wxWindow* GetWindow() const { return window_; }

    // ---- points ----
    // Clamped to the int range, then rounded halves away from zero.
    wxPoint WorldToDevice(const s_point& world) const;
    // Rounded to whole numbers, halves toward plus infinity.
    s_point WorldToDeviceReal(const s_point& world) const;
    wxPoint LogicalToDevice(const s_point& logical) const;
    s_point DeviceToWorld(const wxPoint& device) const;
    s_point DeviceToLogical(const wxPoint& device) const;
    s_point WorldToLogical(const s_point& world) const;
    s_point LogicalToWorld(const s_point& logical) const;
    // The logical position of the world origin.
    s_point GetOriginPosition() const;

    // ---- vectors: the linear parts only ----
    s_vector WorldVectorToDevice(const s_vector& world) const;
    wxSize WorldSizeToDevice(const s_vector& world) const;
    s_vector DeviceSizeToWorld(const wxSize& device) const;
    s_vector DeviceVectorToWorld(const s_vector& device) const;
    wxSize LogicalSizeToDevice(const s_vector& logical) const;
    s_vector DeviceSizeToLogical(const wxSize& device) const;
    s_vector WorldVectorToLogical(const s_vector& world) const;
    s_vector LogicalVectorToWorld(const s_vector& logical) const;

    // ---- rectangles ----
    wxRect WorldRegionToDevice(const s_region& region) const;
    s_region DeviceRectToWorld(const wxRect& rect) const;
    wxRect LogicalRectToDevice(const wxRect2DDouble& rect) const;
    wxRect2DDouble DeviceRectToLogical(const wxRect& rect) const;

    // ---- the visible area ----
    s_region GetVisibleRegion() const { return visibleRegion_; }
    // The world image of the window's client area; nothing without a window.
    void UpdateVisibleRegion();
    // For a page or a picture as the device surface.
    void SetVisibleDeviceRect(const wxRect& rect);
    // Puts back a region taken with GetVisibleRegion.
    void SetVisibleRegion(const s_region& region) { visibleRegion_ = region; }
    wxRect GetVisibleDeviceRect() const;
    s_point GetVisibleCentre() const;
    // (0, 0) without a window.
    wxPoint GetWindowCentre() const;
    s_point GetWindowCentreLogical() const;

    // ---- scale and zoom ----
    double GetWorldScale() const;
    double GetScaleX() const;
    double GetScaleY() const;
    // The device zoom relative to the base resolution: what pen widths and
    // font sizes are multiplied by.
    SCReal GetDeviceScale() const;
    static bool IsValidScale(double sx, double sy);
    // Keeps the device position of the world origin; false and nothing
    // changed for an invalid scale.
    bool SetScale(double sx, double sy);
    bool SetUniformScale(double s) { return SetScale(s, s); }
    void ScaleBy(double factor);
    void ScaleUp();
    void ScaleDown();
    bool CanScaleUp() const;
    bool CanScaleDown() const;
    // Keeps the logical point at the window centre in place. A factor that
    // is not a positive finite number is ignored.
    void Zoom(double factor);
    void ZoomIn();
    void ZoomOut();
    void SetZoomState(const ZoomState& state);

    // ---- scrolling and placing the picture ----
    // The logical point p is shown where p + v was shown.
    void Scroll(const s_vector& v);
    void ResetScroll();
    void SetScroll(const s_vector& v);
    void SetScrollX(SCReal x);
    void SetScrollY(SCReal y);
    s_vector GetScroll() const { return scroll_; }
    // Where the picture lies on the canvas: the logical pan that, with the
    // zoom alone, maps every logical point where the canvas shows it now.
    // Unlike the scroll it holds what zooming about the canvas centre
    // moved, so it does not depend on the canvas size.
    s_vector GetPicturePan() const;
    void SetPicturePan(const s_vector& pan);
    // p becomes the centre of the visible region.
    void CentreOn(const s_point& p);
    // The picture moves by +v (logical).
    void ShiftPicture(const s_vector& v);
    // The world origin is shown at logical p.
    void SetOriginPosition(const s_point& p);

    // ---- pixel measures ----
    s_vector GetPixelSizeInWorld() const;
    double GetPixelSize() const;
    // 0 for a degenerate pixel size.
    int WorldLengthToPixels(SCReal length) const;
    SCReal PixelsToWorldLength(int n) const;
    SCReal PixelsToWorldX(int n) const;
    SCReal PixelsToWorldY(int n) const;
    // The world square of n pixels on each side of p.
    s_region GetPickRegion(const s_point& p, int n) const;
    // Tick and grid spacing. style: 0 degrees, 1 radians (fine), 2 decimal,
    // 3 radians (sixths); axis: 0 width along x, 1 height along y, 2 the
    // smaller along x, else the larger along x. 0 for an unknown style.
    SCReal GetAxisStep(int width, int height, int style, int axis) const;

    // ---- notification ----
    void NotifyZoomHandlers(std::uint32_t flags);
    void PruneZoomHandlers();
    std::size_t GetZoomHandlerCount() const { return handlers_.size(); }

    // The maps, for checks of their consistency.
    const transform& GetWorldToLogical() const { return worldToLogical_; }
    const transform& GetLogicalToDevice() const { return logicalToDevice_; }
    const transform& GetDeviceToLogical() const { return deviceToLogical_; }
    const transform& GetLogicalToWorld() const { return logicalToWorld_; }
    const transform& GetWorldToDevice() const { return worldToDevice_; }
    const transform& GetDeviceToWorld() const { return deviceToWorld_; }
    double GetDeviceFactor() const { return deviceFactor_; }

private:
    // After a change of T0 or T1.
    void ForwardRoute();
    // After a change of T3 or T2.
    void BackwardRoute();
    void Compose();

    wxWindow* window_ = nullptr;
    bool resolutionSet_ = false;
    transform worldToLogical_;
    transform logicalToDevice_;
    transform deviceToLogical_;
    transform logicalToWorld_;
    transform worldToDevice_;
    transform deviceToWorld_;
    s_region visibleRegion_;
    double deviceFactor_ = 1.0;
    s_vector scroll_;
    std::uint32_t pendingFlags_ = 0;
    std::int32_t changeDepth_ = 0;
    std::vector<std::weak_ptr<vxZoom::Handler>> handlers_;
};

// Whether a and b fall into one cell of the size, each divided by it and
// truncated toward zero (how duplicates of view-placed items are told).
inline bool SameTruncatedCell(double a, double b, double cell)
{
    return std::trunc(a / cell) == std::trunc(b / cell);
}

// What an item placed in view coordinates keeps beside its logical
// position: a world anchor it may follow. When the item is pinned, or has no
// valid anchor, the anchor follows the position (the item stays put on the
// screen); otherwise the position follows the anchor (the item moves with
// the figure when the view scrolls or zooms).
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
