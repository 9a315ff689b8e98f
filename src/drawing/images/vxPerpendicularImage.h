#pragma once

// Right-angle marks of perpendicular constraints and annotations and of
// tangencies: a small square corner where the two objects meet, laid into
// one of the four angles the two lines make there, with a dashed guide to a
// segment that stops short of the corner. The quadrant is kept in the item
// so the mark does not jump; it is searched again only when the kept one
// leaves no room for the corner. The whole mark is part 0.

#include "drawing/dc/ktAngleQuadrantArms.h"
#include "drawing/images/vxItemImage.h"

// A dashed guide from a segment's end to the corner.
struct MarkExtension {
    bool shown = false;
    s_point from;
    s_point to;
};

// The mark in world coordinates: the two arms, the corner polyline P0, P1,
// P2 and the point where the objects meet.
struct RightAngleMark {
    MarkLineInfo line1;
    MarkLineInfo line2;
    s_point path[3];
    s_point corner;
    MarkExtension guide1;
    MarkExtension guide2;
};

class vxPerpendicularImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;

    // Where the two lines meet; false when they are parallel.
    virtual bool GetCornerPoint(const vxItem& item, s_point& point) const;
    // The corner from the corner point along line 1 and across it toward
    // line 2, each side size long.
    virtual void BuildCornerPath(const vxViewTransform* view, SCReal size, RightAngleMark& mark) const;
    // False when there is nothing to draw.
    virtual bool ComputeMark(ktDC* dc, const vxViewTransform* view, vxItem& item, RightAngleMark& mark);
    // False for an item of another kind.
    virtual bool SetQuadrant(vxItem& item, const ktAngleQuadrant& quadrant) const;
    virtual bool GetQuadrant(const vxItem& item, ktAngleQuadrant& quadrant) const;
    // The two lines; true for every perpendicular item.
    virtual bool GetObjects(const vxItem& item, vxItemWeak& line1, vxItemWeak& line2) const;

protected:
    // The world length of twice the character width; 0 without a context.
    static SCReal MarkSize(ktDC* dc, const vxViewTransform* view, const vxItem& item);
};

class vxPerpendicularAnnotationImage : public vxPerpendicularImage {
public:
    using vxPerpendicularImage::vxPerpendicularImage;
    // The corner's second side runs along line 2 itself, so it follows
    // lines that are not quite at a right angle.
    void BuildCornerPath(const vxViewTransform* view, SCReal size, RightAngleMark& mark) const override;
    // Only while both lines are there.
    bool GetObjects(const vxItem& item, vxItemWeak& line1, vxItemWeak& line2) const override;
};

class vxTangencyImage : public vxPerpendicularImage {
public:
    using vxPerpendicularImage::vxPerpendicularImage;
    // The point of tangency.
    bool GetCornerPoint(const vxItem& item, s_point& point) const override;
    // At the point of tangency between the normal and the tangent, toward
    // the first reference point, with both guides: between the reference
    // points and along the tangent. The kept quadrant is not used.
    bool ComputeMark(ktDC* dc, const vxViewTransform* view, vxItem& item, RightAngleMark& mark) override;
    bool SetQuadrant(vxItem& item, const ktAngleQuadrant& quadrant) const override;
    bool GetQuadrant(const vxItem& item, ktAngleQuadrant& quadrant) const override;
};
