#pragma once

// Parallel marks: open chevrons on parallel lines. An annotation puts its tic
// count of chevrons on its one line, segment or vector; a constraint puts its
// group number of chevrons on every member, all pointing the way the first
// drawn member runs, each member a part of its own (member k under part k,
// from 1). Selection, highlight and targets are those of the congruence
// marks.

#include "drawing/images/vxCongruenceImage.h"

class vxParallelAnnotationItemTarget : public vxItemTarget {
public:
    using vxItemTarget::vxItemTarget;
};

class vxParallelConstraintItemTarget : public vxMemberTarget {
public:
    using vxMemberTarget::vxMemberTarget;
};

class vxParallelImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    // count chevrons, the first with its tip at point, each two character
    // widths long and the next one that far on along direction (world).
    void DrawArrows(ktDC* dc, const vxViewTransform* view, const vxItem& item, const s_point& point,
                    const s_vector& direction, int count);
    // The chevrons on one marked item, turned to agree with the reference
    // direction, which the item's own direction then becomes (unless it has
    // no length). Nothing for an item that is gone, hidden or not straight.
    void DrawMarkOnObject(ktDC* dc, const vxViewTransform* view, const vxItem& item,
                          const std::shared_ptr<vxItem::ItemLookup>& lookup, const vxItemWeak& marked, int count,
                          s_vector& reference);
    bool GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const override;
};

class vxParallelAnnotationImage : public vxParallelImage {
public:
    using vxParallelImage::vxParallelImage;
    void DrawItem(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                  const std::shared_ptr<vxItem::ItemLookup>& lookup) override;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

class vxParallelConstraintImage : public vxParallelImage {
public:
    using vxParallelImage::vxParallelImage;
    void DrawItem(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                  const std::shared_ptr<vxItem::ItemLookup>& lookup) override;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};
