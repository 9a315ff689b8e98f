// The base of the straight items (segments, vectors, infinite lines, axes):
// the engine's line object, and what measurements, constraints, images and
// generators ask of a straight item (its ends, its numeric line, direction,
// meeting point with another line, where a point lies along it). The
// visitor's fallback from the straight kinds to the line visit needs the
// class, so it is declared with the item base.
//
// Nothing is stored but the engine handle: every answer reads the engine's
// current numeric values. A missing object, or one of another kind, gives
// false, null or the default line; nothing is reported.
#pragma once

#include "document/vxItem.h"
#include "numeric/s_line.h"

class vxLine : public vxItem {
public:
    vxLine() = default;
    explicit vxLine(const SCGObject& line) : line_(line) {}

    // The engine point objects at the two ends; none for lines without ends.
    virtual SCGObject GetFirstVertex() const { return SCGObject(); }
    virtual SCGObject GetSecondVertex() const { return SCGObject(); }

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 1; }
    int GetCategory() const override { return 6; }
    // Lines never offer "show_arrowheads".
    void GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const override;
    SCGObject GetEngineObject() const override { return line_; }
    // The engine line's anchor: the foot of the perpendicular from the point
    // the line object keeps (a segment's midpoint).
    bool GetPosition(s_point& position) const override;

    // The location of an end; false (out unchanged) without that end.
    bool GetPoint1Position(s_point& out) const;
    bool GetPoint2Position(s_point& out) const;
    // The engine line's current numeric line; the default line without one.
    s_line GetNumericLine() const;
    // (b, -a) for the numeric line a x + b y + c = 0.
    s_vector GetDirection() const;
    // The one end both lines share (by engine object); false when they share
    // none or both.
    bool GetCommonEndPoint(const vxLine& other, s_point& out) const;
    // The shared end, else the meeting point of the two numeric lines; false
    // (out unchanged) for parallel lines.
    bool IntersectWith(const vxLine& other, s_point& out) const;
    // Where p lies relative to the ends: 1 at end 2, 2 at end 1 (within the
    // tolerance), 3 beyond end 2, 4 before end 1, 0 between them or for a
    // line without ends; the end-2 answers come first.
    int ClassifyPoint(const s_point& p, SCReal tolerance) const;

protected:
    SCGObject line_;
};
