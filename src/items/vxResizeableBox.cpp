// Moving, resizing and anchoring the boxes placed on the drawing.
#include "items/vxResizeableBox.h"

#include "toolkit/PixelGeometry.h"

namespace {

// Boxes closer than this in every part count as one.
constexpr double kDuplicateCell = 0.0001;

// The cells are fixed, not centred on either value: 1.00001 and 1.00009 both fall into cell 10000
// and match, while 1.00009 and 1.00011 fall into cells 10000 and 10001 and do not, though they lie
// closer together.
bool SameCell(double a, double b) { return SameTruncatedCell(a, b, kDuplicateCell); }

} // namespace

vxResizeableBox::vxResizeableBox(const wxRect2DDouble& rect)
    : x_(rect.m_x), y_(rect.m_y), width_(rect.m_width), height_(rect.m_height),
      aspectRatio_(rect.m_height != 0 ? rect.m_width / rect.m_height : 0.0)
{
}

void vxResizeableBox::MoveByInView(const s_vector& delta, int mode, bool shiftDown)
{
    const double dx = delta.x.value, dy = delta.y.value;
    // SetSelected grabs every edge, so a drag of a box selected that way lands here; width and
    // height stay exactly as they were.
    if (mode > 1 || edges_ == kAllEdges) {
        x_ += dx;
        y_ += dy;
    } else {
        wxRealPoint topLeft(x_, y_), bottomRight(x_ + width_, y_ + height_);
        if (edges_ & kLeftEdge)
            topLeft.x += dx;
        if (edges_ & kTopEdge)
            topLeft.y += dy;
        if (edges_ & kRightEdge)
            bottomRight.x += dx;
        if (edges_ & kBottomEdge)
            bottomRight.y += dy;
        const wxRect2DDouble rect = Rect2DFromCorners(topLeft, bottomRight);
        x_ = rect.m_x;
        y_ = rect.m_y;
        width_ = rect.m_width;
        height_ = rect.m_height;
        if (shiftDown)
            ApplyAspectRule(width_, height_);
    }
    // The old anchor describes the place before the move, so it must go before GetRect next
    // reconciles position and anchor.
    placement_.ClearAnchored();
}

void vxResizeableBox::ApplyAspectRule(double& width, double& height) const
{
    if (aspectRatio_ <= 0 || width <= 0 || height <= 0 || aspectMode_ != kAspectDraggedEdgeLeads)
        return;
    // The ratio is width over height. At a corner the left or right edge leads: with a ratio of 2
    // and a width dragged to 300, the height becomes 150.
    if (edges_ & (kLeftEdge | kRightEdge))
        height = width / aspectRatio_;
    else if (edges_ & (kTopEdge | kBottomEdge))
        width = height * aspectRatio_;
}

bool vxResizeableBox::SetSelected(bool on)
{
    // Selection has no field of its own: IsSelected reads these same flags, so deselecting also
    // releases a grabbed edge.
    edges_ = on ? kAllEdges : 0;
    return true;
}

bool vxResizeableBox::IsSameAs(const vxItemWeak& other) const
{
    const vxLockedItem<vxResizeableBox> box(other);
    // The box itself is excluded, since it would match its own rectangle.
    return box && box.item != this && SameCell(x_, box->x_) && SameCell(y_, box->y_) &&
           SameCell(width_, box->width_) && SameCell(height_, box->height_);
}

void vxResizeableBox::SetAspect(int mode, double ratio)
{
    aspectMode_ = mode;
    aspectRatio_ = ratio;
}

void vxResizeableBox::UpdatePositionFromAnchor(const vxViewTransform* view)
{
    placement_.UpdatePositionFromAnchor(view, x_, y_);
}

void vxResizeableBox::UpdateAnchorFromPosition(const vxViewTransform* view)
{
    placement_.UpdateAnchorFromPosition(view, x_, y_);
}

wxRect2DDouble vxResizeableBox::GetRect(const vxViewTransform* view)
{
    placement_.Reconcile(view, GetDisplayProperties().GetPinned(GetDisplayKind()), x_, y_);
    return GetStoredRect();
}

void vxResizeableBox::SetStoredRect(const wxRect2DDouble& rect)
{
    x_ = rect.m_x;
    y_ = rect.m_y;
    width_ = rect.m_width;
    height_ = rect.m_height;
}
