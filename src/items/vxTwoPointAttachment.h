// The two-point family of attachment behaviours: an item placed across and
// along the base line of two parents (two points, a point and a line, two
// lines), as the labels of distances are. The frame's origin is the midpoint
// of the two parent points, u the unit direction from the first to the
// second and v u turned a quarter turn counterclockwise.
#pragma once

#include <cstdint>

#include "items/vxAttachedItemBehavior.h"

struct vxAttachmentFrame {
    s_point origin;
    s_vector u{1.0, 0.0};
    s_vector v{0.0, 1.0};
};

class vxTwoPointAttachment : public vxAttachedItemBehavior {
public:
    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    // During a drag the clamp is off, so the item may cross the base line;
    // it is restored at the end of the move.
    void MoveBy(vxAttachedItem& item, const s_vector& delta) override;
    void EndMove(vxAttachedItem& item) override;
    void GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize) override;
    void SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize) override;
    void Scale(SCReal factor) override;
    // Side, across and along from any two-point behaviour.
    void CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other) override;

    // Parent index's point on the base line; false (out unchanged) when the
    // parents do not give one.
    virtual bool GetParentPoint(vxAttachedItem& item, s_point& out, int index);
    virtual bool GetBasePoints(vxAttachedItem& item, vxAttachmentFrame& out);

    // 1: on the v side of the base line, 0: on the other.
    std::uint8_t side = 1;
    // Distance from the base line, and position along it from the origin.
    SCReal across, along;
    // Added to across when the label size is used.
    SCReal extraGap;
    // While set, a negative across reads (and is stored) as 0.
    bool clamp = false;

private:
    // Half the label box's extent along v (0 when the size is not used).
    SCReal LabelOffset(vxAttachedItem& item, const vxAttachmentFrame& frame, bool ignoreLabelSize) const;

    bool savedClamp_ = false;
    bool moving_ = false;
};

// A point and a line, either order: the line's end is the foot of the
// perpendicular from the point.
class vxPointLineAttachment : public vxTwoPointAttachment {
public:
    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    bool GetParentPoint(vxAttachedItem& item, s_point& out, int index) override;
};

// Two lines: each end is the foot of the perpendicular from the midpoint of
// the two lines' positions.
class vxLineLineAttachment : public vxTwoPointAttachment {
public:
    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    bool GetParentPoint(vxAttachedItem& item, s_point& out, int index) override;
};
