// Attachment behaviours: where an attached item sits relative to its
// parents. Each keeps a few parameters in a frame its parents define (an
// offset from a point, coordinates in a circle's axes, a curve parameter, a
// polar angle and distance) and converts both ways: GetPoint gives the
// item's point from the parents' current geometry, SetPoint stores the
// parameters that give a wanted point. No behaviour reports an error: a
// parent that is gone, of the wrong kind or without numeric geometry gives
// the origin, and SetPoint then leaves the parameters as they were.
//
// A behaviour belongs to one item (held by a shared pointer). GUI thread.
#pragma once

#include <array>
#include <memory>

#include "numeric/s_vector.h"

class vxAttachedItem;
class vxAttachedItemBehavior;

class vxAttachedItemBehavior {
public:
    virtual ~vxAttachedItemBehavior() = default;
    // A new behaviour of the same class with every parameter copied.
    virtual std::shared_ptr<vxAttachedItemBehavior> Clone() const = 0;
    // The point moved by delta, stored back.
    virtual void MoveBy(vxAttachedItem& item, const s_vector& delta);
    virtual void EndMove(vxAttachedItem&) {}
    // With ignoreLabelSize, or in the item's centre-relative mode, the
    // behaviours that correct for the label's size leave it out.
    virtual void GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize) = 0;
    virtual void SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize) = 0;
    virtual void AdjustAfterPlacement() {}
    // Stored lengths multiplied by the factor (the figure's scale changed).
    virtual void Scale(SCReal) {}
    // The parameters of a behaviour of this class (or a subclass of it);
    // anything else is ignored.
    virtual void CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>&) {}
};

// v scaled to length 1; (1, 0) when it is shorter than 1e-8 (a degenerate
// segment or axis), so no frame divides by zero.
s_vector UnitOrAlongX(const s_vector& v);

// Coordinates in the axes of parent 0's curve frame (a circle's centre and
// radius vectors, a conic's centre and axes).
class vxThreePointAttachment : public vxAttachedItemBehavior {
public:
    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    void GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize) override;
    void SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize) override;
    void CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other) override;

    SCReal first, second;
};

// The radius label of a circle: after placement it sits halfway between the
// centre and the point it was put at.
class vxCircleCenterRadiusAttachment : public vxThreePointAttachment {
public:
    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    void AdjustAfterPlacement() override;
    // Index 0 the circle's centre, 1 its radius point; false otherwise.
    bool GetParentPoint(vxAttachedItem& item, s_point& out, int index);
};

// An offset from parent 0's position, kept by the two offset behaviours
// below. Settings pass only between behaviours of one Self class (or its
// subclasses), never between the two. A point set while the parent has no
// position (a function graph before any view has asked for its ranges, as
// when a figure is read) stays where it was set once the parent finds one.
template <class Self>
class vxOffsetAttachment : public vxAttachedItemBehavior {
public:
    std::shared_ptr<vxAttachedItemBehavior> Clone() const override
    {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
    void GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize) override;
    void SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize) override;
    void Scale(SCReal factor) override { offset = factor * offset; }
    void CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other) override
    {
        if (const auto* from = dynamic_cast<const Self*>(other.get())) {
            offset = from->offset;
            unplaced = from->unplaced;
            unplacedFrom = from->unplacedFrom;
        }
    }

    s_vector offset;
    // Set while the parent had no position: the offset is from unplacedFrom
    // (what the parent answered then, the origin when nothing).
    bool unplaced = false;
    s_point unplacedFrom{0.0, 0.0};
};

// Labels of points and most value and mechanics items.
class vxPointAttachment : public vxOffsetAttachment<vxPointAttachment> {};

// Pin reactions: the same rule, a class of its own.
class vxPointBodyAttachment : public vxOffsetAttachment<vxPointBodyAttachment> {};

// An offset from the point of parent 0's curve at a stored parameter.
class vxCurveAttachment : public vxAttachedItemBehavior {
public:
    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    void GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize) override;
    // The parameter of the curve's point nearest p, and the offset from it.
    void SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize) override;
    void Scale(SCReal factor) override;
    void CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other) override;

    s_vector offset;
    SCReal parameter;
};

// The label of a proportional point: a polar angle and distance about the
// item's position, measured from the direction of its base marker. For any
// item but a proportional point it answers the origin and stores nothing.
class vxPointProportionalAttachment : public vxAttachedItemBehavior {
public:
    using Marker = std::array<s_point, 4>;

    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    void GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize) override;
    void SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize) override;
    void Scale(SCReal factor) override;
    void CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other) override;

    SCReal angle;
    SCReal distance;
    SCReal markerSize;
    bool firstPlacement = true;
    Marker markers[2];

private:
    // The base direction b (unit) and whether angles are mirrored (the
    // reference side lies clockwise of b).
    void Frame(s_vector& base, bool& mirrored) const;
};
