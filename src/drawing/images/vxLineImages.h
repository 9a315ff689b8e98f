#pragma once

// The images of the straight items: segments (optional arrowheads by their
// display style), infinite lines cut to what is visible, coordinate axes
// (their ticks and numbers drawn by the view's services) and vectors (a
// large head at the second point). Segments, lines and vectors record
// everything under part 1, an axis its line under part 0.

#include "drawing/images/vxItemImage.h"
#include "engine/graph/gobject.h"
#include "numeric/s_line.h"

// The two ends of an engine segment or vector with the variable at the
// value; false when the object has no symbolic ends or an end is not finite.
bool SegmentEndsAtValue(const gobject* segment, const SymScalar& variable, SCReal value, s_point& first,
                        s_point& second);
// The line of a straight engine object with the variable at the value.
bool LineAtValue(const gobject* straight, const SymScalar& variable, SCReal value, s_line& out);

class vxLineSegmentImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    void DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                      const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                      SCReal value) override;
    // 3 near the segment's middle, else the item's category.
    int GetCategory(const vxItemWeak& item, const vxViewTransform* view, const wxRect& pick) const override;
    // The segment between the world points with the heads of its arrow
    // placement.
    void DrawSegmentWithArrows(ktDC& dc, const vxViewTransform& view, const vxItem& item, const s_point& p1,
                               const s_point& p2);
};

class vxLineInfiniteImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    void DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                      const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                      SCReal value) override;
    // The part of the line inside the context's clip box; nothing when it
    // misses.
    void DrawInfiniteLine(ktDC& dc, const vxViewTransform& view, const vxItem& item, const s_line& line);
};

class vxLineAxisImage : public vxLineInfiniteImage {
public:
    using vxLineInfiniteImage::vxLineInfiniteImage;
    // The line across the view; a horizontal or vertical one on the screen
    // also gets the view's ticks and numbers.
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
};

class vxVectorImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    void DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                      const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                      SCReal value) override;
    void DrawVectorArrow(ktDC& dc, const vxViewTransform& view, const vxItem& item, const s_point& p1,
                         const s_point& p2);
};
