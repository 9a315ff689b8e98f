/*
 * Converts points, vectors and rectangles between world units, millimetres and pixels, and moves,
 * scales and zooms the view by editing the maps behind those conversions. A change edits one map,
 * then runs ForwardRoute or BackwardRoute, whichever takes the edited map as its source, to refill
 * the inverses and the two composed maps. UpdateVisibleRegion has to follow, because it reads
 * deviceToWorld_. Methods that edit a map open a ChangeScope before the edit, so handlers hear of
 * it when the outermost scope closes, with maps and region finished. Scaling edits the
 * world-logical pair; zooming and scrolling edit the logical-device pair.
 */
#include "items/vxViewTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/dc.h>
#include <wx/window.h>

namespace {

// Computed once, as the transform's zoom and scale steps are.
const double kScaleStepDown = 1.0 / std::sqrt(2.0);
// Two steps of either kind make a factor of 2. The up steps divide by the same constant, so up and
// down cancel apart from rounding.
const double kZoomStepDown = 1.0 / std::sqrt(2.0);
const double kPi = 3.14159265358979323846;
const double kDegree = 2.0 * kPi / 360.0;
// Bounds in logical millimetres per world unit, both ends allowed; IsValidScale applies them to
// each axis.
constexpr double kMinScale = 0.0001;
constexpr double kMaxScale = 6658458.0;

// Clamped to the int range by SCReal comparison, then rounded.
int ClampRound(SCReal v)
{
    // Limiting comes before the conversion because a far-off point does not fit an int: world x =
    // 1e9 at 12.7 per unit ends at 2147483647.
    const SCReal hi(2147483647.0), lo(-2147483648.0);
    if (v > hi)
        v = hi;
    else if (v < lo)
        v = lo;
    return SCRealRoundToInt(v);
}

wxPoint ClampRoundPoint(const s_vector& p) { return wxPoint(ClampRound(p.x), ClampRound(p.y)); }

// The rectangle spanned by two pixels, both included.
wxRect SpannedRect(const wxPoint& a, const wxPoint& b)
{
    // The corners may come in either order: world y runs up and device y down, so a region's ymax
    // gives the smaller pixel y. Pixels 3 and 7 give a width of 7 - 3 + 1 = 5.
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return wxRect(x, y, std::abs(a.x - b.x) + 1, std::abs(a.y - b.y) + 1);
}

s_vector Vec(const wxPoint& p) { return s_vector(SCReal(double(p.x)), SCReal(double(p.y))); }

// A vector through the linear part of a map, each component rounded.
wxSize SizeThrough(const transform& t, const s_vector& v)
{
    const s_vector d = TransformVector(t, v);
    return wxSize(SCRealRoundToInt(d.x), SCRealRoundToInt(d.y));
}

// Unlike the overload above, this one leaves the result unrounded, since it serves the directions
// away from pixels.
s_vector SizeThrough(const transform& t, const wxSize& size)
{
    return TransformVector(t, s_vector(SCReal(double(size.x)), SCReal(double(size.y))));
}

// 10 to the power e, by repeated squaring.
double PowerOfTen(int e)
{
    // For e = -3, n is binary 11: result goes 1, 10, 1000 while base goes 10, 100, and the
    // reciprocal 0.001 is returned.
    double result = 1.0, base = 10.0;
    for (unsigned n = static_cast<unsigned>(std::abs(e)); n != 0; n >>= 1) {
        if (n & 1U)
            result *= base;
        base *= base;
    }
    return e < 0 ? 1.0 / result : result;
}

}  // namespace

vxViewTransform::ChangeScope::ChangeScope(vxViewTransform* transform, std::uint32_t flags) : transform_(transform)
{
    if (transform_ == nullptr)
        return;
    // The outermost scope overwrites the flags left from the previous round; a nested one adds its
    // own to them.
    if (transform_->changeDepth_ == 0) {
        transform_->pendingFlags_ = flags;
        transform_->changeDepth_ = 1;
    } else {
        transform_->pendingFlags_ |= flags;
        ++transform_->changeDepth_;
    }
}

vxViewTransform::ChangeScope::~ChangeScope()
{
    // The depth is already 0 when the handlers run, so a handler that changes the view opens a new
    // outermost scope and starts another round of notification.
    if (transform_ != nullptr && --transform_->changeDepth_ == 0)
        transform_->NotifyZoomHandlers(transform_->pendingFlags_);
}

vxViewTransform::vxViewTransform(wxWindow* window) : window_(window) { Reset(); }

void vxViewTransform::Compose()
{
    // The right-hand map is applied first: world to logical, then logical to device. Both inverses
    // must be current before this runs.
    worldToDevice_ = TransformMultiply(logicalToDevice_, worldToLogical_);
    deviceToWorld_ = TransformMultiply(logicalToWorld_, deviceToLogical_);
}

void vxViewTransform::ForwardRoute()
{
    deviceToLogical_ = logicalToDevice_.Inverse();
    logicalToWorld_ = worldToLogical_.Inverse();
    Compose();
}

void vxViewTransform::BackwardRoute()
{
    worldToLogical_ = logicalToWorld_.Inverse();
    logicalToDevice_ = deviceToLogical_.Inverse();
    Compose();
}

void vxViewTransform::Reset()
{
    // In the constructor this notifies nobody, as no handler can be registered yet.
    ChangeScope scope(this, kAllChanges);
    // One world unit becomes 12.7 mm, half an inch. The negative y factor turns the figure's
    // upward y into the page's downward y.
    worldToLogical_ = ScalingTransform(SCReal(12.7), SCReal(-12.7));
    deviceFactor_ = 1.0;
    logicalToDevice_ = ScalingTransform(SCReal(1.0), SCReal(1.0));
    ForwardRoute();
    UpdateVisibleRegion();
    resolutionSet_ = false;
}

void vxViewTransform::SetDeviceResolution(double, double yDpi)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(yDpi > 0.0) || !std::isfinite(yDpi))
        return;
    ChangeScope scope(this, kAllChanges);
    deviceFactor_ = yDpi / 25.4;
    // Replaces the device map outright, so an earlier zoom is dropped and GetDeviceScale returns 1
    // afterwards.
    logicalToDevice_ = UniformScaling(SCReal(deviceFactor_));
    ForwardRoute();
    UpdateVisibleRegion();
    resolutionSet_ = true;
}

void vxViewTransform::SetResolutionFromDC(const wxDC& dc)
{
    const wxSize ppi = dc.GetPPI();
    if (ppi.y <= 0)
        return;
    SetDeviceResolution(ppi.x, ppi.y);
    // With 600 dots per inch the base factor is 600 / 25.4 = 23.62, and zooming by 0.16 brings it
    // to 3.78, which is 96 / 25.4.
    Zoom(96.0 / ppi.y);
}

void vxViewTransform::AddZoomHandler(const std::shared_ptr<vxZoom::Handler>& handler)
{
    // Dropping expired entries on each addition keeps the list from growing as handlers come and
    // go. A handler added twice is held twice and told twice.
    PruneZoomHandlers();
    if (handler)
        handlers_.push_back(handler);
}

// ---- points ----

wxPoint vxViewTransform::WorldToDevice(const s_point& world) const
{
    return ClampRoundPoint(TransformPoint(worldToDevice_, world));
}

s_point vxViewTransform::WorldToDeviceReal(const s_point& world) const
{
    const s_point p = TransformPoint(worldToDevice_, world);
    return s_point(SCRealRound(p.x), SCRealRound(p.y));
}

wxPoint vxViewTransform::LogicalToDevice(const s_point& logical) const
{
    return ClampRoundPoint(TransformPoint(logicalToDevice_, logical));
}

s_point vxViewTransform::DeviceToWorld(const wxPoint& device) const
{
    return TransformPoint(deviceToWorld_, Vec(device));
}

s_point vxViewTransform::DeviceToLogical(const wxPoint& device) const
{
    return TransformPoint(deviceToLogical_, Vec(device));
}

s_point vxViewTransform::WorldToLogical(const s_point& world) const
{
    return TransformPoint(worldToLogical_, world);
}

s_point vxViewTransform::LogicalToWorld(const s_point& logical) const
{
    return TransformPoint(logicalToWorld_, logical);
}

s_point vxViewTransform::GetOriginPosition() const { return WorldToLogical(s_point(0.0, 0.0)); }

// ---- vectors ----

s_vector vxViewTransform::WorldVectorToDevice(const s_vector& world) const
{
    return TransformVector(worldToDevice_, world);
}

wxSize vxViewTransform::WorldSizeToDevice(const s_vector& world) const { return SizeThrough(worldToDevice_, world); }

s_vector vxViewTransform::DeviceSizeToWorld(const wxSize& device) const { return SizeThrough(deviceToWorld_, device); }

s_vector vxViewTransform::DeviceVectorToWorld(const s_vector& device) const
{
    return TransformVector(deviceToWorld_, device);
}

wxSize vxViewTransform::LogicalSizeToDevice(const s_vector& logical) const
{
    return SizeThrough(logicalToDevice_, logical);
}

s_vector vxViewTransform::DeviceSizeToLogical(const wxSize& device) const
{
    return SizeThrough(deviceToLogical_, device);
}

s_vector vxViewTransform::WorldVectorToLogical(const s_vector& world) const
{
    return TransformVector(worldToLogical_, world);
}

s_vector vxViewTransform::LogicalVectorToWorld(const s_vector& logical) const
{
    return TransformVector(logicalToWorld_, logical);
}

// ---- rectangles ----

wxRect vxViewTransform::WorldRegionToDevice(const s_region& region) const
{
    return SpannedRect(WorldToDevice(s_point(region.xmax, region.ymax)),
                       WorldToDevice(s_point(region.xmin, region.ymin)));
}

// Uses the last included pixel as the far corner, matching SpannedRect: x = 10 with width 5 takes
// pixels 10 and 14, and WorldRegionToDevice turns them back into width 5.
s_region vxViewTransform::DeviceRectToWorld(const wxRect& rect) const
{
    return s_region::ConstructFromPoints(DeviceToWorld(rect.GetTopLeft()),
                                         DeviceToWorld(wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1)));
}

wxRect vxViewTransform::LogicalRectToDevice(const wxRect2DDouble& rect) const
{
    return SpannedRect(LogicalToDevice(s_point(rect.m_x, rect.m_y)),
                       LogicalToDevice(s_point(rect.m_x + rect.m_width, rect.m_y + rect.m_height)));
}

wxRect2DDouble vxViewTransform::DeviceRectToLogical(const wxRect& rect) const
{
    const s_point a = DeviceToLogical(rect.GetTopLeft());
    const s_point b = DeviceToLogical(wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1));
    const double x = std::min(a.x.value, b.x.value), y = std::min(a.y.value, b.y.value);
    return wxRect2DDouble(x, y, std::abs(a.x.value - b.x.value), std::abs(a.y.value - b.y.value));
}

// ---- the visible area ----

void vxViewTransform::UpdateVisibleRegion()
{
    if (window_ == nullptr)
        return;
    // The far corner is one past the last pixel, so the region covers the full client area.
    // Without a window the region set through SetVisibleDeviceRect or SetVisibleRegion stays as it
    // is.
    const wxSize size = window_->GetClientSize();
    visibleRegion_ =
        s_region::ConstructFromPoints(DeviceToWorld(wxPoint(0, 0)), DeviceToWorld(wxPoint(size.x, size.y)));
}

void vxViewTransform::SetVisibleDeviceRect(const wxRect& rect)
{
    visibleRegion_ = DeviceRectToWorld(rect);
}

wxRect vxViewTransform::GetVisibleDeviceRect() const
{
    return window_ != nullptr ? window_->GetRect() : WorldRegionToDevice(visibleRegion_);
}

s_point vxViewTransform::GetVisibleCentre() const
{
    return s_point((visibleRegion_.xmin + visibleRegion_.xmax) / SCReal(2.0),
                   (visibleRegion_.ymin + visibleRegion_.ymax) / SCReal(2.0));
}

wxPoint vxViewTransform::GetWindowCentre() const
{
    if (window_ == nullptr)
        return wxPoint(0, 0);
    const wxRect r = window_->GetRect();
    // Midway between the first and last pixel in integer arithmetic: from x = 0, width 101 gives
    // 50 and width 100 gives 49.
    return wxPoint((2 * r.x + r.width - 1) / 2, (2 * r.y + r.height - 1) / 2);
}

s_point vxViewTransform::GetWindowCentreLogical() const { return DeviceToLogical(GetWindowCentre()); }

// ---- scale and zoom ----

double vxViewTransform::GetWorldScale() const { return worldToLogical_.GetScale().value; }
double vxViewTransform::GetScaleX() const { return worldToLogical_.matrix[0][0].value; }
// The stored y factor is negative because of the axis flip; negating it gives the positive value
// that SetScale takes.
double vxViewTransform::GetScaleY() const { return -worldToLogical_.matrix[1][1].value; }

SCReal vxViewTransform::GetDeviceScale() const
{
    // Dividing by the base factor leaves the zoom alone, so the same zoom reads the same at any
    // resolution.
    return logicalToDevice_.GetScale() / SCReal(deviceFactor_);
}

bool vxViewTransform::IsValidScale(double sx, double sy)
{
    return sx >= kMinScale && sx <= kMaxScale && sy >= kMinScale && sy <= kMaxScale;
}

bool vxViewTransform::SetScale(double sx, double sy)
{
    if (!IsValidScale(sx, sy))
        return false;
    ChangeScope scope(this, kWorldScale);
    // Must be read before the map is replaced: the pure scaling below puts the world origin at
    // logical (0, 0), and SetOriginPosition moves it back.
    const s_point origin = GetOriginPosition();
    worldToLogical_ = ScalingTransform(SCReal(sx), SCReal(-sy));
    ForwardRoute();
    // Needs the routes refreshed first, as it reads worldToLogical_ and edits logicalToWorld_. Its
    // kMoved flag joins kWorldScale, so handlers receive 5.
    SetOriginPosition(origin);
    UpdateVisibleRegion();
    return true;
}

void vxViewTransform::ScaleBy(double factor)
{
    const double sx = GetScaleX() * factor, sy = GetScaleY() * factor;
    // SetScale checks this as well, but a scope opened for a refused scale would notify the
    // handlers although nothing changed.
    if (!IsValidScale(sx, sy))
        return;
    ChangeScope scope(this, kWorldScale);
    SetScale(sx, sy);
}

void vxViewTransform::ScaleUp() { ScaleBy(1.0 / kScaleStepDown); }
void vxViewTransform::ScaleDown() { ScaleBy(kScaleStepDown); }

bool vxViewTransform::CanScaleUp() const
{
    return IsValidScale(GetScaleX() / kScaleStepDown, GetScaleY() / kScaleStepDown);
}

bool vxViewTransform::CanScaleDown() const
{
    return IsValidScale(GetScaleX() * kScaleStepDown, GetScaleY() * kScaleStepDown);
}

void vxViewTransform::Zoom(double factor)
{
    if (!(factor > 0.0) || !std::isfinite(factor))
        return;
    ChangeScope scope(this, kDeviceZoom);
    // The logical point under the window centre before the zoom. Without a window the centre is
    // device (0, 0), so the zoom is about that point.
    const s_point c0 = GetWindowCentreLogical();
    logicalToDevice_ = TransformMultiply(UniformScaling(SCReal(factor)), logicalToDevice_);
    // Only this inverse is needed to find the centre again; the other maps wait for ForwardRoute.
    deviceToLogical_ = logicalToDevice_.Inverse();
    const s_point c1 = GetWindowCentreLogical();
    // Brings c0 back under the centre. With an identity map, centre 100 and factor 2, c0 is 100
    // and c1 is 50; the shift of -50 takes logical 100 to 50, which doubles to 100. This shift is
    // not recorded in scroll_.
    logicalToDevice_ = TransformMultiply(logicalToDevice_, TranslationTransform(c1 - c0));
    ForwardRoute();
    UpdateVisibleRegion();
}

void vxViewTransform::ZoomIn() { Zoom(1.0 / kZoomStepDown); }
void vxViewTransform::ZoomOut() { Zoom(kZoomStepDown); }

void vxViewTransform::SetZoomState(const ZoomState& state)
{
    // Joins the notifications of the zoom, the scroll reset and the new scroll into one.
    ChangeScope scope(this, kMoved | kDeviceZoom);
    // Zoom multiplies, so the absolute target is divided by the present value: from 0.5 to 2 the
    // factor is 4.
    Zoom((state.zoom / GetDeviceScale()).value);
    SetScroll(state.scroll);
}

// ---- scrolling ----

void vxViewTransform::Scroll(const s_vector& v)
{
    ChangeScope scope(this, kMoved);
    // The translation is applied before the zoom, so v is in logical millimetres and covers more
    // pixels the further the view is zoomed in.
    logicalToDevice_ = TransformMultiply(logicalToDevice_, TranslationTransform(v));
    ForwardRoute();
    UpdateVisibleRegion();
    scroll_ = scroll_ + v;
}

void vxViewTransform::ResetScroll()
{
    ChangeScope scope(this, kMoved);
    Scroll(-scroll_);
    scroll_ = s_vector();
}

void vxViewTransform::SetScroll(const s_vector& v)
{
    ResetScroll();
    Scroll(v);
}

s_vector vxViewTransform::GetPicturePan() const
{
    // The image of logical (0, 0) is the map's translation in pixels; dividing by the scale gives
    // millimetres. A translation of (40, -20) at scale 4 is a pan of (10, -5).
    const s_point at = TransformPoint(logicalToDevice_, s_vector());
    const SCReal scale = logicalToDevice_.GetScale();
    return s_vector(at.x / scale, at.y / scale);
}

void vxViewTransform::SetPicturePan(const s_vector& pan)
{
    // Scrolling by v moves the picture's pan by v.
    Scroll(pan - GetPicturePan());
}

void vxViewTransform::SetScrollX(SCReal x)
{
    // Copied before ResetScroll clears it, or the y component would be lost: scroll (5, 8) with x
    // = 2 becomes (2, 8).
    s_vector v = scroll_;
    ResetScroll();
    v.x = x;
    Scroll(v);
}

void vxViewTransform::SetScrollY(SCReal y)
{
    s_vector v = scroll_;
    ResetScroll();
    v.y = y;
    Scroll(v);
}

void vxViewTransform::CentreOn(const s_point& p)
{
    ChangeScope scope(this, kMoved);
    const s_point c = GetVisibleCentre();
    // Shifts the world end of the map, so the pixel that showed c now shows p. Being in world
    // units, the shift goes on the left of logicalToWorld_, and BackwardRoute derives the rest
    // from it.
    logicalToWorld_ = TransformMultiply(TranslationTransform(p - c), logicalToWorld_);
    BackwardRoute();
    UpdateVisibleRegion();
}

void vxViewTransform::ShiftPicture(const s_vector& v)
{
    ChangeScope scope(this, kMoved);
    // A logical point now looks up the world point that lay v before it, which moves the figure by
    // +v. logicalToDevice_ is unchanged, so things placed in logical coordinates stay put, unlike
    // with Scroll.
    logicalToWorld_ = TransformMultiply(logicalToWorld_, TranslationTransform(-v));
    BackwardRoute();
    UpdateVisibleRegion();
}

void vxViewTransform::SetOriginPosition(const s_point& p)
{
    ChangeScope scope(this, kMoved);
    ShiftPicture(p - GetOriginPosition());
}

// ---- pixel measures ----

s_vector vxViewTransform::GetPixelSizeInWorld() const
{
    const s_vector d = DeviceToWorld(wxPoint(1, 1)) - DeviceToWorld(wxPoint(0, 0));
    // World y falls as device y grows, hence the absolute values.
    return s_vector(SCRealAbs(d.x), SCRealAbs(d.y));
}

double vxViewTransform::GetPixelSize() const
{
    const s_vector d = GetPixelSizeInWorld();
    return std::max(d.x.value, d.y.value);
}

int vxViewTransform::WorldLengthToPixels(SCReal length) const
{
    const double pixel = GetPixelSize();
    // Avoids dividing by a pixel size of practically zero.
    if (std::abs(pixel) < 1e-8)
        return 0;
    const double n = std::trunc((length * SCReal(pixel).Reciprocal()).value);
    // Saturate instead of overflowing the conversion.
    return static_cast<int>(std::clamp(n, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

SCReal vxViewTransform::PixelsToWorldLength(int n) const { return SCReal(GetPixelSize() * n); }
SCReal vxViewTransform::PixelsToWorldX(int n) const { return GetPixelSizeInWorld().x * SCReal(double(n)); }
SCReal vxViewTransform::PixelsToWorldY(int n) const { return GetPixelSizeInWorld().y * SCReal(double(n)); }

s_region vxViewTransform::GetPickRegion(const s_point& p, int n) const
{
    // Each axis uses its own pixel size, so the region is square on the screen even when the x and
    // y scales differ.
    const s_vector h = SCReal(double(n)) * GetPixelSizeInWorld();
    return s_region::ConstructFromPoints(p - h, p + h);
}

SCReal vxViewTransform::GetAxisStep(int width, int height, int style, int axis) const
{
    SCReal length;
    switch (axis) {
    case 0: length = PixelsToWorldX(width); break;
    case 1: length = PixelsToWorldY(height); break;
    case 2: length = PixelsToWorldX(std::min(width, height)); break;
    default: length = PixelsToWorldX(std::max(width, height)); break;
    }
    // The target spacing is a tenth of the visible length; each style then picks a round value
    // near it. The angle styles work in radians.
    const double span = length.value / 10.0;
    double multiplier = 1.0, b = 0.0;
    const double twoPi = 2.0 * kPi;
    switch (style) {
    case 2: {
        // Splits span into a power of ten and a leading part m, then takes whichever of 1, 2, 5
        // and 10 is nearest. Span 0.34 gives multiplier 0.1 and m = 3.4, so the step is 0.2. The
        // strict comparisons send a tie to the smaller value: 3.5 gives 2.
        const int e = static_cast<int>(std::floor(std::log10(std::abs(span))));
        multiplier = PowerOfTen(e);
        const double m = span / multiplier;
        const double d10 = std::abs(m - 10), d5 = std::abs(m - 5), d2 = std::abs(m - 2), d1 = std::abs(m - 1);
        if (d10 < d5 && d10 < d2 && d10 < d1)
            b = 10;
        else if (d5 < d2 && d5 < d1)
            b = 5;
        else if (d2 < d1)
            b = 2;
        else
            b = 1;
        break;
    }
    case 1: {
        b = 0.0;
        // Takes the first listed step not below span: 0.3 gives pi/8, about 0.39. Zero in b means
        // none was large enough; then it is pi below a full turn, else whole turns rounded down,
        // so 15 gives 4 pi.
        for (const double step : {kPi / 32, kPi / 16, kPi / 8, kPi / 4, kPi / 2})
            if (!(step < span)) {
                b = step;
                break;
            }
        if (b == 0.0)
            b = span < twoPi ? kPi : std::trunc(span / twoPi) * twoPi;
        break;
    }
    case 3:
        if (span <= kPi / 6)
            b = kPi / 6;
        else if (span <= kPi / 3 || span < kPi)
            b = kPi / 3;
        else if (span < twoPi)
            b = kPi;
        else
            b = std::trunc(span / twoPi) * twoPi;
        break;
    case 0: {
        b = 0.0;
        // The same search in degrees, with the result in radians: a span of 0.2 is about 11.5
        // degrees and gives 15. Past 90 degrees the step is 180, and from 360 on whole turns.
        for (const double degrees : {5.0, 15.0, 45.0, 90.0})
            if (!(degrees * kDegree < span)) {
                b = degrees * kDegree;
                break;
            }
        if (b == 0.0)
            b = span < 360 * kDegree ? 180 * kDegree : std::trunc(span / (360 * kDegree)) * (360 * kDegree);
        break;
    }
    default: return SCReal(0.0);
    }
    return SCReal(b * multiplier);
}

// ---- notification ----

void vxViewTransform::NotifyZoomHandlers(std::uint32_t flags)
{
    bool dead = false;
    // A copy: a handler may add another while it is told.
    const auto handlers = handlers_;
    for (const auto& weak : handlers) {
        // The locked pointer keeps the handler alive during its call. Expired entries are only
        // noted here and removed after the loop.
        if (const auto handler = weak.lock())
            handler->ZoomChanged(flags);
        else
            dead = true;
    }
    if (dead)
        PruneZoomHandlers();
}

void vxViewTransform::PruneZoomHandlers()
{
    // owner_before orders by ownership, which still works for expired pointers. The sort means
    // handlers are not necessarily told in the order they were added.
    std::sort(handlers_.begin(), handlers_.end(),
              [](const auto& a, const auto& b) { return a.owner_before(b); });
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const auto& h) { return h.expired(); }),
                    handlers_.end());
}
