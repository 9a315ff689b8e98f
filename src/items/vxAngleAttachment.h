// The behaviours that place the label of an angle: the angle between two
// lines (angle items) and the angle one line makes with the horizontal
// (direction items). The label sits in polar form about the angle's vertex:
// an angular offset from the bisector of the drawn angle and a distance from
// the vertex, kept clear of the arc and of the label's own box.
#pragma once

#include <cstdint>

#include "engine/facade/ktAngleQuadrant.h"
#include "items/vxAttachedItemBehavior.h"
#include "numeric/s_line.h"

// The geometry of the drawn angle.
struct vxAngleGeometry {
    s_line firstLine{s_vector(0.0, 1.0), SCReal(0.0)};
    s_line secondLine{s_vector(0.0, 1.0), SCReal(0.0)};
    // Unit rays: the arc runs counterclockwise from the first to the second.
    s_vector firstRay{0.0, 0.0};
    s_vector secondRay{0.0, 0.0};
    // Direction angle of the arc's bisector, in [-pi, pi].
    SCReal bisector{0.0};
    s_point vertex{0.0, 0.0};
};

// x brought into [-pi, pi] by whole turns.
double IntoSignedTurn(double x);
// x brought into [0, 2pi) by whole turns.
double IntoWholeTurn(double x);

class vxLineLineAngleAttachment : public vxAttachedItemBehavior {
public:
    explicit vxLineLineAngleAttachment(const ktAngleQuadrant& quadrant) : quadrant(quadrant) {}

    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    // During a drag the label may pass through the vertex: the distance is
    // not clamped until the end of the move.
    void MoveBy(vxAttachedItem& item, const s_vector& delta) override;
    void EndMove(vxAttachedItem& item) override;
    void GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize) override;
    void SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize) override;
    void Scale(SCReal factor) override;
    void CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other) override;
    // False for parallel lines, a parent that has gone or is no line.
    virtual bool GetAngleGeometry(vxAttachedItem& item, vxAngleGeometry& out);

    // With keepLabelDirection the offset turns so that the label stays in
    // the direction it is drawn in.
    void SetQuadrant(const vxAngleGeometry& g, const ktAngleQuadrant& q, bool keepLabelDirection);

    SCReal angleOffset{0.0};
    SCReal distance{0.0};
    ktAngleQuadrant quadrant;
    SCReal arcRadius{0.0};
    bool clampDistance = true;
    bool notReflex = true;
    SCReal baseRadius{0.0};
    // Cleared while the solved figure runs against the item's stored
    // orientation: the legs are then handed out in exchanged order. Not
    // saved; the image sets it again at every drawing.
    bool arcSide = true;

    // How far the arc is pushed out from its smallest radius (world).
    SCReal GetRadialOffset() const { return SCRealAdd(distance, ExtraRadius()); }

protected:
    // The point a figure file gave (SetPoint ignoring the label's size) and
    // the point the parameters read from it give back: while the figure
    // still gives the latter, the file's own point is handed out, so that
    // saving again writes the very numbers that were read (the polar form
    // does not give them back to the last bit).
    struct StoredPoint {
        s_point given{0.0, 0.0};
        s_point derived{0.0, 0.0};
        bool set = false;
    } stored;

    // The distance from the vertex to the label's point that keeps the
    // label box (grown by the arc radius) clear of the vertex, along theta.
    SCReal Clearance(vxAttachedItem& item, double theta, bool ignoreLabelSize) const;
    // Whether the offset is applied as it is (true) or mirrored.
    virtual bool OffsetAsIs(vxAttachedItem&) const { return true; }
    virtual SCReal ExtraRadius() const { return baseRadius; }
    virtual void ResetExtraRadius() { baseRadius = SCReal(0.0); }
};

// The quadrant the label's offset points into after a drag, with the offset
// re-expressed relative to it; the current quadrant (or both flags set) and
// the offset unchanged when no angle geometry can be formed.
ktAngleQuadrant ChooseQuadrantForOffset(vxAttachedItem& item, SCReal& angleOffset);

class vxLineAngleAttachment : public vxLineLineAngleAttachment {
public:
    // Kind 0 measures from the bisector of the angle between the horizontal
    // and the line, 1 from the horizontal direction.
    explicit vxLineAngleAttachment(std::int32_t referenceKind)
        : vxLineLineAngleAttachment(ktAngleQuadrant(true, true)), referenceKind(referenceKind)
    {
    }

    std::shared_ptr<vxAttachedItemBehavior> Clone() const override;
    void Scale(SCReal factor) override;
    void CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other) override;
    bool GetAngleGeometry(vxAttachedItem& item, vxAngleGeometry& out) override;
    // The vertex moves along the line by the drag's share along it.
    void SlideAlongLine(vxAttachedItem& item, const s_vector& delta);

    std::int32_t referenceKind;
    SCReal offsetAlongLine{0.0};

protected:
    bool OffsetAsIs(vxAttachedItem& item) const override;
    SCReal ExtraRadius() const override { return SCReal(0.0); }
    void ResetExtraRadius() override {}
};
