// Attached items: parents, behaviour, placement mode, moves.
#include "items/vxAttachedItem.h"

#include <algorithm>
#include <cmath>

#include "document/vxLine.h"
#include "engine/graph/ConstraintEngine.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxPoint.h"
#include "items/vxTwoPointAttachment.h"

// Passes placement queries and moves on to the attachment behaviour, and keeps the parent list,
// the placement mode and the stored point around it. The behaviour's parameters have a meaning
// only together with the current parents and mode, so a mode change that must not move the item
// reads the point under the old mode and writes it back under the new one. Without a behaviour,
// points come out as the origin and moves do nothing.
void vxAttachedItem::MoveBy(const s_vector& delta, int mode)
{
    // Moving the item as well would count the drag twice: with a delta of 3, an item at a fixed
    // offset from its parent would end up 6 away.
    if (mode > 1) {
        for (const vxItemWeak& weak : parents_)
            if (const vxItemShared parent = weak.lock(); parent && parent->IsSelected())
                return;
    }
    if (behavior_)
        behavior_->MoveBy(*this, delta);
}

void vxAttachedItem::OnAttachmentEvent(int mode)
{
    if (mode == 1 && behavior_)
        behavior_->EndMove(*this);
}

void vxAttachedItem::GetParents(vxItemWeakList& parents) const { parents = parents_; }

bool vxAttachedItem::HasMissingParent() const
{
    for (const vxItemWeak& parent : parents_)
        if (parent.expired())
            return true;
    return false;
}

void vxAttachedItem::CopyStyleFrom(const vxItemShared& other)
{
    vxItem::CopyStyleFrom(other);
    const auto* attached = dynamic_cast<const vxAttachedItem*>(other.get());
    // The settings are relative to the parents' geometry, so with other parents the same numbers
    // would mean another place.
    if (attached != nullptr && behavior_ && HasSameParents(*attached))
        behavior_->CopySettingsFrom(attached->behavior_);
}

void vxAttachedItem::GetAttachmentPoint(s_point& out, bool ignoreLabelSize)
{
    out = s_point(0.0, 0.0);
    if (behavior_)
        behavior_->GetPoint(out, *this, ignoreLabelSize);
}

void vxAttachedItem::SetAttachmentPoint(const s_point& p, bool ignoreLabelSize)
{
    // Dropped before the behaviour is asked, so from here on NearStoredPoint returns its argument
    // unchanged.
    stored_.reset();
    if (behavior_)
        behavior_->SetPoint(*this, p, ignoreLabelSize);
}

void vxAttachedItem::KeepStoredPoint(const s_point& p, bool ignoreLabelSize)
{
    stored_ = StoredPoint{p, placementMode_, ignoreLabelSize};
}

s_point vxAttachedItem::NearStoredPoint(const s_point& p, int mode, bool ignoreLabelSize) const
{
    // The same item has different points in another mode or with another flag, so only a like
    // query is compared.
    if (!stored_ || stored_->mode != mode || stored_->ignoreLabelSize != ignoreLabelSize)
        return p;
    const auto near = [](SCReal stored, SCReal computed) {
        // The tolerance is relative above 1 and absolute below: a stored 200 allows 200 times
        // kSolvedTolerance, a stored 0.01 just kSolvedTolerance. A coordinate that is not finite
        // on either side never matches.
        return stored.kind == SCReal::Finite && computed.kind == SCReal::Finite &&
               std::fabs(stored.value - computed.value) <=
                   constraint_engine::kSolvedTolerance * std::max(1.0, std::fabs(stored.value));
    };
    return near(stored_->at.x, p.x) && near(stored_->at.y, p.y) ? stored_->at : p;
}

void vxAttachedItem::AdjustAfterPlacement()
{
    if (behavior_)
        behavior_->AdjustAfterPlacement();
}

vxItemWeak vxAttachedItem::GetParent(int index) const
{
    return index >= 0 && index < GetParentCount() ? parents_[static_cast<std::size_t>(index)] : vxItemWeak();
}

void vxAttachedItem::SetParent(const vxItemWeak& parent, int index)
{
    if (index < 0)
        return;
    // Parents must be set in ascending order: setting index 1 in a list of three drops the third,
    // and an index past the end leaves empty references in the gap.
    parents_.resize(static_cast<std::size_t>(index) + 1);
    parents_[static_cast<std::size_t>(index)] = parent;
}

bool vxAttachedItem::HasSameParents(const vxAttachedItem& other) const
{
    if (parents_.empty() || parents_.size() != other.parents_.size())
        return false;
    for (std::size_t i = 0; i < parents_.size(); ++i)
        if (parents_[i].lock() != other.parents_[i].lock())
            return false;
    return true;
}

void vxAttachedItem::SetPlacementMode(int mode, bool keepPosition)
{
    if (mode == placementMode_)
        return;
    if (!keepPosition) {
        // The parameters stay as they are and are now read in the new mode, so the drawn point may
        // shift.
        placementMode_ = mode;
        return;
    }
    if (!behavior_)
        return;
    s_point p;
    // Must be read before the mode changes, since the behaviour may consult the mode when it
    // converts.
    GetAttachmentPoint(p, false);
    placementMode_ = mode;
    SetAttachmentPoint(p, false);
}

void vxAttachedItem::GetAttachmentPointInMode(s_point& out, int mode, bool ignoreLabelSize)
{
    GetAttachmentPoint(out, ignoreLabelSize);
    if (mode == placementMode_ || !behavior_)
        return;
    const vxAttachedItemBehaviorShared own = behavior_;
    const int previous = placementMode_;
    // SetPlacementMode rewrites the behaviour's parameters, so it is given a clone to work on and
    // the item's own behaviour keeps its values.
    behavior_ = own->Clone();
    SetPlacementMode(mode, true);
    GetAttachmentPoint(out, ignoreLabelSize);
    // The own behaviour goes back first, and the mode is then reset without keeping the position:
    // its parameters still belong to the previous mode and must not be converted again.
    behavior_ = own;
    SetPlacementMode(previous, false);
}

vxCircleCenterRadiusAttachment* vxAttachedItem::GetCentreRadiusAttachment() const
{
    return dynamic_cast<vxCircleCenterRadiusAttachment*>(behavior_.get());
}

s_point vxAttachedItem::GetCentreRadiusParentPoint(int index)
{
    s_point out(0.0, 0.0);
    if (vxCircleCenterRadiusAttachment* behavior = GetCentreRadiusAttachment())
        behavior->GetParentPoint(*this, out, index);
    return out;
}

vxAttachedItemBehaviorShared MakeTwoParentBehavior(const vxItemWeak& a, const vxItemWeak& b)
{
    const vxItemShared first = a.lock(), second = b.lock();
    if (!first || !second)
        return nullptr;
    const bool point1 = dynamic_cast<vxPoint*>(first.get()) != nullptr;
    const bool point2 = dynamic_cast<vxPoint*>(second.get()) != nullptr;
    const bool line1 = dynamic_cast<vxLine*>(first.get()) != nullptr;
    const bool line2 = dynamic_cast<vxLine*>(second.get()) != nullptr;
    if (point1 && point2)
        return std::make_shared<vxTwoPointAttachment>();
    // Either order gives the same class, and the new behaviour is not told which parent is the
    // line.
    if ((point1 && line2) || (line1 && point2))
        return std::make_shared<vxPointLineAttachment>();
    if (line1 && line2)
        return std::make_shared<vxLineLineAttachment>();
    return nullptr;
}
