#pragma once
// Constraint edges: the structural ties (incidence, tangency, concentric,
// dependency, conic focus) and the numeric value edges (distance, angle,
// radius, direction, count).
#include "engine/graph/gobject.h"

class gincidence : public edge {
public:
    using edge::edge;
    int GetTypeId() const override { return GType::Incidence; }
    int GetKindCode() const override { return GKind::DistanceFamily; }
    SCGObject NewLike(gobject* a, gobject* b) const override { return SCGObject(new gincidence(a, b)); }
    bool IsSatisfied(SCReal tol) const override;
    // The direction in which the tie acts on the point end: the normal of
    // the line at end2 when the vertex is end1, else (0, 0).
    s_vector NormalAt(const gobject* vertex) const;
};

class gtangency : public edge {
public:
    using edge::edge;
    int GetTypeId() const override { return GType::Tangency; }
    int GetKindCode() const override { return GKind::DistanceFamily; }
    SCGObject NewLike(gobject* a, gobject* b) const override { return SCGObject(new gtangency(a, b)); }
    bool IsSatisfied(SCReal tol) const override;
    SCReal Residual() const;
};

class gconcentric : public edge {
public:
    gconcentric(gobject* a, gobject* b) : edge(a, b) { SetEquations(2); }
    int GetTypeId() const override { return GType::Concentric; }
    int GetKindCode() const override { return GKind::Concentric; }
    SCGObject NewLike(gobject* a, gobject* b) const override { return SCGObject(new gconcentric(a, b)); }
    void MarkOrphan() override {}
    bool IsSatisfied(SCReal tol) const override;
};

class gdependency : public edge {
public:
    gdependency(gobject* a, gobject* b) : edge(a, b) { SetEquations(2); }
    int GetTypeId() const override { return GType::Dependency; }
    int GetKindCode() const override { return GKind::Dependency; }
    SCGObject NewLike(gobject* a, gobject* b) const override { return SCGObject(new gdependency(a, b)); }
};

class gconic_focus : public edge {
public:
    gconic_focus(gobject* a, gobject* b, int index) : edge(a, b), focus_index(index) { SetEquations(2); }
    int GetTypeId() const override { return GType::ConicFocus; }
    int GetKindCode() const override { return GKind::ConicFocus; }
    SCGObject NewLike(gobject* a, gobject* b) const override;
    void MarkOrphan() override {}
    int focus_index;
};

// The largest magnitude a figure's numbers may take: beyond it squares and
// products of coordinates, and the distances measured from them, overflow.
constexpr double kFigureNumericRange = 1e150;

// A distance, radius or count the figure can hold: finite, not NaN, and
// within the figure's numeric range.
bool IsUsableConstraintValue(SCReal x);

class gdistance : public edge {
public:
    gdistance(gobject* a, gobject* b, SCReal value);
    int GetTypeId() const override { return GType::Distance; }
    int GetKindCode() const override { return GKind::DistanceFamily; }
    SCGObject NewLike(gobject* a, gobject* b) const override { return SCGObject(new gdistance(a, b, value)); }
    bool IsQuantitative() const override { return true; }
    // Refuses, besides two lines through a common point, a value the figure
    // cannot hold and a non-zero distance from an object to itself.
    bool MayBeAdded() const override;
    // Such a value is refused here too: the edge keeps its old value.
    void SetValue(SCReal x) override;
    bool TakesValue(SCReal x) const override { return AcceptsValue(x); }
    bool HasValue() const override;
    bool IsSatisfied(SCReal tol) const override;
    bool IsDistanceEdge() const override { return true; }
    SCReal GetConstraintValue() const override { return value; }
    SCReal Measure() const;
    // The direction in which the distance acts on the end: the other end's
    // line normal, or the unit vector from the other point; else (0, 0).
    s_vector DirectionAt(const gobject* vertex) const;
    SCReal value;

private:
    bool AcceptsValue(SCReal x) const;
    void StoreValue(SCReal x);
};

class gangle : public edge {
public:
    static constexpr std::uint8_t same_sense = 1, orientation = 2;
    // With the two signs of the lines' sides.
    gangle(gobject* a, gobject* b, SCReal value, int sign1, int sign2);
    // The angle meant is the one in which the midpoint of the two
    // reference points lies.
    gangle(gobject* a, gobject* b, SCReal value);
    int GetTypeId() const override { return GType::Angle; }
    int GetKindCode() const override { return GKind::Angle; }
    // The copy takes its quadrant from the copied ends' positions.
    SCGObject NewLike(gobject* a, gobject* b) const override { return SCGObject(new gangle(a, b, value)); }
    bool IsQuantitative() const override { return true; }
    void SetValue(SCReal x) override;
    bool IsSatisfied(SCReal tol) const override;
    SCReal GetConstraintValue() const override { return value; }
    virtual bool IsZeroAngle() const { return false; }
    void QuadrantFromSigns(int sign1, int sign2);
    void QuadrantFromPositions();
    SCReal MeasureAngle() const;
    SCReal value;
    std::uint8_t quadrant = 0;
};

class gradius : public edge {
public:
    gradius(gobject* circle, SCReal value);
    int GetTypeId() const override { return GType::Radius; }
    int GetKindCode() const override { return GKind::Radius; }
    bool IsQuantitative() const override { return true; }
    // A negative radius or one the figure cannot hold is refused: not
    // added, and not set (the old value stays).
    bool MayBeAdded() const override { return AcceptsValue(value); }
    void SetValue(SCReal x) override;
    bool TakesValue(SCReal x) const override { return AcceptsValue(x); }
    bool HasValue() const override;
    bool IsSatisfied(SCReal tol) const override;
    SCReal GetValue() const override { return value; }
    SCReal GetConstraintValue() const override { return value; }
    SCReal MeasureRadius() const;
    SCReal value;

private:
    static bool AcceptsValue(SCReal x);
};

class gdirection : public edge {
public:
    gdirection(gobject* line, const s_vector& direction, bool reversed);
    int GetTypeId() const override { return GType::Direction; }
    int GetKindCode() const override { return GKind::Direction; }
    SCGObject NewLike(gobject* a, gobject*) const override
    {
        return SCGObject(new gdirection(a, direction, reversed));
    }
    bool IsQuantitative() const override { return true; }
    bool IsSatisfied(SCReal tol) const override;
    s_vector as_vector() const override;
    // The stored direction: its angle in [0, 2pi), or its slope in slope
    // mode, so that the satisfaction test compares like with like.
    SCReal GetConstraintValue() const override;
    virtual bool IsSlopeMode() const { return false; }
    SCReal MeasureAngle() const;
    SCReal MeasureSlope() const;
    s_vector direction;
    bool reversed = false;
};

// The angle-mode direction edge of a segment or vector: such a segment
// points one way, its end minus its start (the edge's reversed flag turns
// that way round). Null for lines, slopes and other objects.
const gdirection* StatedWayOf(const gobject* line);

class gcount : public edge {
public:
    // The least count any counted object accepts: a polygon has 3 sides.
    static constexpr int MinimumCount = 3;
    gcount(gobject* object, SCReal count);
    int GetTypeId() const override { return GType::Count; }
    int GetKindCode() const override { return GKind::Count; }
    bool IsQuantitative() const override { return true; }
    // count := floor(x), raised to MinimumCount; a count that is not a
    // usable number, or beyond the int range, keeps the old one.
    void SetValue(SCReal x) override;
    bool TakesValue(SCReal x) const override;
    // A count made from such a number is not added.
    bool MayBeAdded() const override { return !refused_; }
    SCReal GetValue() const override { return SCReal(static_cast<double>(count)); }
    SCReal GetConstraintValue() const override { return GetValue(); }
    int count = MinimumCount;

private:
    bool refused_ = false;
};

// The reference point of a line-like end: for a line the foot from its
// reference point, for a segment or vector the midpoint of its ends.
s_point LineReferencePoint(const gobject* lineLike);
