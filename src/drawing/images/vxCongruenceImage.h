#pragma once

// Congruence marks: ticks across congruent segments. An annotation marks its
// one line, segment or vector with as many ticks as its style asks for; a
// constraint marks every member of its group with as many ticks as its group
// number, each member a part of its own (member k under part k, from 1).
// The ticks keep their pixel size at every zoom: they follow the item's
// character width.
//
// Also what the relation marks share: the reference point and direction of a
// straight object, the pen saved and restored around a mark, the highlight
// pen and the targets that select one member of a multi-member constraint.

#include <functional>

#include "drawing/images/vxItemImage.h"
#include "engine/graph/gobject.h"
#include "numeric/s_vector.h"

class vxMultiConstraintBase;

// Where a mark sits on a straight engine object (line, axis, segment,
// vector) and which way the object runs, in world coordinates: for a
// segment or vector the midpoint of its ends and its second end minus its
// first; for an infinite line or an axis its anchor point and a unit vector
// along it. False for any other object (nothing is marked).
bool GetStraightReference(const SCGObject& object, s_point& point, s_vector& direction);

// Whether marks can follow the direction: finite and of some length (the
// ends of a segment that coincide give none).
bool IsMarkDirection(const s_vector& direction);

// Saves the context's pen and brush, selects the item's pen (its display
// kind, width scaled to the view), and puts both back when it ends.
class vxItemPenScope {
public:
    vxItemPenScope(ktDC& dc, const vxItem& item, const vxViewTransform* view);
    ~vxItemPenScope();
    vxItemPenScope(const vxItemPenScope&) = delete;
    vxItemPenScope& operator=(const vxItemPenScope&) = delete;

private:
    ktDC& dc_;
    wxPen pen_;
    wxBrush brush_;
};

// The highlight pen of a mark: display kind 7 while the annotation, or for a
// multi-member constraint the member of the part (part k is member k - 1),
// is selected; otherwise the item's highlight kind.
bool GetMarkPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour);

// Each member of the group under its own part (member k under part k, from
// 1, drawn or not), with the item the lookup finds for it.
void ForEachMemberPart(ktDC& dc, const vxMultiConstraintBase& group,
                       const std::shared_ptr<vxItem::ItemLookup>& lookup,
                       const std::function<void(const SCGObject& member, const vxItemWeak& item)>& draw);

// A click on one member of a multi-member constraint: the member's flag.
class vxMemberTarget : public vxItemTarget {
public:
    using vxItemTarget::vxItemTarget;
    // False for a part outside the flags.
    bool IsSelected() const override;
    // Grows the flags to the part when needed.
    void SetSelected(bool flag) override;
};

class vxCongruenceAnnotationItemTarget : public vxItemTarget {
public:
    using vxItemTarget::vxItemTarget;
};

class vxCongruenceConstraintItemTarget : public vxMemberTarget {
public:
    using vxMemberTarget::vxMemberTarget;
};

class vxCongruenceImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    // count ticks across the line through point along direction (world),
    // each two character widths long, one character width apart, the middle
    // one (for an even count the first of the two middle ones) at point.
    void DrawTicks(ktDC* dc, const vxViewTransform* view, const vxItem& item, const s_point& point,
                   const s_vector& direction, int count);
    bool GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const override;
};

class vxCongruenceAnnotationImage : public vxCongruenceImage {
public:
    using vxCongruenceImage::vxCongruenceImage;
    void DrawItem(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                  const std::shared_ptr<vxItem::ItemLookup>& lookup) override;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

class vxCongruenceConstraintImage : public vxCongruenceImage {
public:
    using vxCongruenceImage::vxCongruenceImage;
    void DrawItem(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                  const std::shared_ptr<vxItem::ItemLookup>& lookup) override;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};
