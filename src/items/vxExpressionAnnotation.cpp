// Formulas placed on the drawing: their position against a world anchor.
#include "items/vxExpressionAnnotation.h"

#include <wx/intl.h>

namespace {

// Annotations closer than this in x and in y count as one.
constexpr double kDuplicateCell = 0.01;

// The test is by cell, not by distance: 0.011 and 0.019 both truncate to cell 1, while 0.009 falls
// in cell 0 and does not match 0.011.
bool SameCell(double a, double b) { return SameTruncatedCell(a, b, kDuplicateCell); }

} // namespace

vxExpressionAnnotation::vxExpressionAnnotation(double x, double y, const MUIObjectHandle& object)
    : x_(x), y_(y), object_(MUIStringHandleEmpty())
{
    // The setter ignores a null object, so the empty-string handle from the initialiser then stays
    // in place.
    SetAnnotationObject(object);
}

void vxExpressionAnnotation::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxItem::GetDisplayPropertyMasks(added, kept);
    added |= vxDisplayProperties::kLineGroup | vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit);
}

void vxExpressionAnnotation::MoveByInView(const s_vector& delta, int, bool)
{
    x_ += delta.x.value;
    y_ += delta.y.value;
    // The old anchor no longer fits the moved position; if it stayed, the next reconciliation
    // could pull the formula back to it.
    placement_.ClearAnchored();
}

bool vxExpressionAnnotation::SetSelected(bool flag)
{
    selected_ = flag;
    return true;
}

wxString vxExpressionAnnotation::GetTypeName() const { return _("annotation expression"); }

bool vxExpressionAnnotation::IsSameAs(const vxItemWeak& other) const
{
    // An item of another type gives no lock and so does not match, and an annotation is not a
    // duplicate of itself.
    const vxLockedItem<vxExpressionAnnotation> annotation(other);
    return annotation && annotation.item != this && SameCell(x_, annotation->x_) && SameCell(y_, annotation->y_);
}

void vxExpressionAnnotation::SetAnnotationObject(const MUIObjectHandle& object)
{
    if (!object.IsNull())
        object_ = object;
}

std::u16string vxExpressionAnnotation::GetText() const
{
    return object_.IsNull() ? std::u16string() : object_->ToLinearText();
}

void vxExpressionAnnotation::UpdatePositionFromAnchor(const vxViewTransform* view)
{
    placement_.UpdatePositionFromAnchor(view, x_, y_);
}

void vxExpressionAnnotation::UpdateAnchorFromPosition(const vxViewTransform* view)
{
    placement_.UpdateAnchorFromPosition(view, x_, y_);
}

s_point vxExpressionAnnotation::GetViewPosition(const vxViewTransform* view)
{
    // Reconciling can rewrite x_ and y_, so the position is read afterwards.
    placement_.Reconcile(view, GetDisplayProperties().GetPinned(GetDisplayKind()), x_, y_);
    return GetStoredPosition();
}

void vxExpressionAnnotation::SetStoredPosition(const s_point& at)
{
    // Unlike MoveByInView this keeps the anchor; a caller who wants it to follow calls
    // UpdateAnchorFromPosition.
    x_ = at.x.value;
    y_ = at.y.value;
}
