// The base of the items that follow other items (their parents): labels of
// points, the labels of measurements, constraints and annotations, and the
// mechanics and transform items. The item stores no coordinates of its own:
// its attachment behaviour turns the parents' current geometry and a few
// stored parameters into a point at every query, and a wanted point back into
// parameters when the item is dragged, so it follows its parents with no
// notification.
//
// Parents are weak references locked for each use; a parent that has gone
// gives the origin as attachment point and HasMissingParent, never an error.
// The item owns its behaviour (shared only while GetAttachmentPointInMode
// installs a temporary clone).
#pragma once

#include <memory>
#include <optional>

#include "document/vxItem.h"

class vxAttachedItemBehavior;
class vxCircleCenterRadiusAttachment;
using vxAttachedItemBehaviorShared = std::shared_ptr<vxAttachedItemBehavior>;

class vxAttachedItem : public vxItem {
public:
    // Placement modes: 1 measures stored distances from the edge of the
    // label box (the label size is added), 0 from its centre.
    static constexpr int kCentreRelative = 0;
    static constexpr int kEdgeRelative = 1;

    vxAttachedItem() = default;

    // ---- item operations ----
    // A drag of several items (mode above 1) leaves the item alone when a
    // parent is selected: the parent moves and the item follows it.
    void MoveBy(const s_vector& delta, int mode) override;
    // The end of a drag: the behaviour's end of move after a drag of this
    // item alone (mode 1).
    void OnAttachmentEvent(int mode) override;
    void GetParents(vxItemWeakList& parents) const override;
    bool HasMissingParent() const override;
    // The style, and the behaviour's settings when the other item follows
    // the same parents.
    void CopyStyleFrom(const vxItemShared& other) override;

    // ---- attachment ----
    // The behaviour's point; the origin without a behaviour.
    virtual void GetAttachmentPoint(s_point& out, bool ignoreLabelSize);
    // Parameters such that GetAttachmentPoint with the same flag answers p;
    // nothing without a behaviour.
    virtual void SetAttachmentPoint(const s_point& p, bool ignoreLabelSize);
    virtual void AdjustAfterPlacement();
    // The point a figure file or snapshot gave the item (as
    // SetAttachmentPoint took it, in the current placement mode). Until the
    // item is placed again, a point its parents give within the solve's
    // tolerance of it is written as the stored one, so that a figure opened
    // or redone saves the bytes it was read from.
    void KeepStoredPoint(const s_point& p, bool ignoreLabelSize);
    // The stored point when p, asked in mode with the flag, is within that
    // tolerance of it; p otherwise.
    s_point NearStoredPoint(const s_point& p, int mode, bool ignoreLabelSize) const;
    // Where the item's label is drawn (world): the attachment point with the
    // label size taken into account. Items with one label have index 0 only.
    s_point GetLabelPosition(int index = 0)
    {
        (void)index;
        s_point p;
        GetAttachmentPoint(p, false);
        return p;
    }
    // The width and height of the item's label box in world units as last
    // laid out; the zero vector here.
    virtual s_vector GetLabelSize() const { return s_vector(); }

    // ---- parents ----
    int GetParentCount() const { return static_cast<int>(parents_.size()); }
    // An empty reference for an index outside the list.
    vxItemWeak GetParent(int index) const;
    // Sets entry index after cutting the list to index + 1 entries (an index
    // equal to the count appends); a negative index does nothing.
    void SetParent(const vxItemWeak& parent, int index);
    void ClearParents() { parents_.clear(); }
    // Whether both lists lock, index by index, to the same items (entries
    // that lock to nothing on both sides count as equal); false when this
    // item has no parent.
    bool HasSameParents(const vxAttachedItem& other) const;

    // ---- behaviour and placement mode ----
    const vxAttachedItemBehaviorShared& GetBehavior() const { return behavior_; }
    void SetBehavior(vxAttachedItemBehaviorShared behavior) { behavior_ = std::move(behavior); }
    int GetPlacementMode() const { return placementMode_; }
    // With keepPosition the parameters are re-expressed so that the item
    // stays where it is drawn (nothing without a behaviour).
    void SetPlacementMode(int mode, bool keepPosition);
    // The attachment point as it would be in the other mode; the item is
    // left exactly as it was.
    void GetAttachmentPointInMode(s_point& out, int mode, bool ignoreLabelSize);
    // The behaviour when it is a circle centre-radius attachment, else null.
    vxCircleCenterRadiusAttachment* GetCentreRadiusAttachment() const;
    // The parent point that behaviour reports for index; the origin otherwise.
    s_point GetCentreRadiusParentPoint(int index);

private:
    vxItemWeakList parents_;
    vxAttachedItemBehaviorShared behavior_;
    int placementMode_ = kEdgeRelative;
    struct StoredPoint {
        s_point at;
        int mode = kEdgeRelative;
        bool ignoreLabelSize = false;
    };
    std::optional<StoredPoint> stored_;
};

// A new behaviour for an item between two parents: two points, a point and a
// line (either order), or two lines; empty for any other pair or a parent
// that is gone.
vxAttachedItemBehaviorShared MakeTwoParentBehavior(const vxItemWeak& a, const vxItemWeak& b);
