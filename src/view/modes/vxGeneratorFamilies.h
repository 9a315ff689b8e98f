#pragma once

// The families of generators that share how their new item is placed next
// to the figure, and the placements the other generators pick from.

#include <cstdint>

#include "document/vxItem.h"
#include "numeric/s_vector.h"
#include "view/core/vxItemGenerator.h"

class vxLineSegment;

// Angles: the label moves out from the vertex with the opening of the angle.
class vxDrawView::AngleGenerator : public vxDrawView::ItemGenerator {
public:
    void PlaceNewItem(vxDrawView& view, const vxItemWeak& item) override;
    // The label's extra distance from the vertex in pixels for an opening of
    // theta (counterclockwise, radians) and a text height of h pixels.
    static int LabelDistancePixels(double theta, int textHeight);
};

// Distances: the dimension lies an eighth of the length away from its two
// ends, on the side of the figure where fewer segments leave them.
class vxDrawView::DistanceGenerator : public vxDrawView::ItemGenerator {
public:
    class ChooseSideVisitor;
    void PlaceNewItem(vxDrawView& view, const vxItemWeak& item) override;
};

// Counts the segments that leave the line through two points to its left
// and to its right; the other items are not looked at.
class vxDrawView::DistanceGenerator::ChooseSideVisitor : public vxItemVisitor {
public:
    ChooseSideVisitor(const vxItemWeak& first, const vxItemWeak& second);
    using vxItemVisitor::Visit;
    void Visit(vxLineSegment& item, const vxItemWeak& self) override;
    // -1 more segments to the left, 1 more to the right, 0 equal counts or
    // without both positions.
    int GetSide() const;

    vxItemWeak first, second;
    s_point firstPosition, secondPosition;
    s_vector direction{1.0, 0.0};
    std::int32_t leftCount = 0;
    std::int32_t rightCount = 0;
    bool valid = false;
};

// Coordinates and coefficients: the new item joins the other items around
// its point.
class vxDrawView::CoordinateGenerator : public vxDrawView::ItemGenerator {
public:
    void PlaceNewItem(vxDrawView& view, const vxItemWeak& item) override;
};

// Directions and slopes: the mark goes where the line was last picked.
class vxDrawView::DirectionGenerator : public vxDrawView::ItemGenerator {
public:
    explicit DirectionGenerator(std::int32_t direction) : direction(direction) {}
    void PlaceNewItem(vxDrawView& view, const vxItemWeak& item) override;

    // 1 a direction (an angle), 0 a slope.
    std::int32_t direction = 0;
};

namespace vxPlacement {

// An attached item with exactly one parent goes to where the parent was last
// picked, then finishes its first placement; other items stay as they are.
void PlaceByParent(const vxItemWeak& item);
// The items attached to the new item's first parent are arranged about it
// (nothing when that parent is no point).
void DistributeAboutFirstParent(vxDrawView& view, const vxItemWeak& item);
// Pin reactions and velocities: about their point when the first parent is
// one, else by the parent; an item not of the generator's class stays.
void PlacePointFirst(vxDrawView& view, const vxItemWeak& item, bool ofGeneratorClass);
// A curve's equation hangs at the point where the curve was last picked.
void PlaceEquation(const vxItemWeak& item);
// A proportional point's label starts a sixth of a half turn from its base.
void PlaceProportionalPoint(vxDrawView& view, const vxItemWeak& item);

}  // namespace vxPlacement
