#pragma once
// The symbolic curvilinear polygon: the numeric polygon whose pieces also
// give their exact contributions to the area and the perimeter: straight
// pieces, pieces of a regular n-gon's boundary and pieces of a curve
// approximation (an exact curve portion, or the piece standing for the
// points an approximation does not show).
#include <vector>

#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "symbolic/nodes/SymScalar.h"

class SolvingContext;
class SymGCurveApproximation;
class SymGNgon;

// What one chord contributes to a sum over the boundary.
class SegmentFunction {
public:
    virtual ~SegmentFunction() = default;
    virtual SymScalar Contribution(const SymPoint& p1, const SymPoint& p2) const = 0;
    // Whether reversing the chord negates its contribution.
    virtual bool IsSigned() const = 0;
};

// (x2 - x1)(y1 + y2) / 2: summed round a closed boundary, its signed area.
class SegmentAreaContribution : public SegmentFunction {
public:
    SymScalar Contribution(const SymPoint& p1, const SymPoint& p2) const override;
    bool IsSigned() const override { return true; }
};

class SegmentPerimeterContribution : public SegmentFunction {
public:
    SymScalar Contribution(const SymPoint& p1, const SymPoint& p2) const override;
    bool IsSigned() const override { return false; }
};

// A straight piece between two corner points.
class SymGPolygonSegment : public gpolygon_segment, public SymGeomObj {
public:
    SymGPolygonSegment(SolvingContext* context, gobject* first, gobject* second);
    virtual SymScalar GetSymAreaContribution() const;
    // The distance of the ends known to the manager this pass, else the
    // distance of their exact points.
    virtual SymScalar GetSymPerimeterContribution() const;
    SolvingContext* GetContext() const { return context_; }

protected:
    // The straight piece's own rules, for the curved pieces to fall back on.
    SymScalar StraightArea() const;
    SymScalar StraightPerimeter() const;

private:
    SolvingContext* context_;
};

// A piece between two vertex points of a regular n-gon: one side, or, for
// the last and the first vertex point of an n-gon whose count is not a
// plain number, the rest of its boundary. The ends' indices are read from
// their index edges (either end may be reversed by the builders); an end
// without one makes the piece straight.
class SymGNgonPolygonSegment : public SymGPolygonSegment {
public:
    static constexpr int TypeId = 38;
    SymGNgonPolygonSegment(SolvingContext* context, gobject* first, gobject* second, SymGNgon* ngon);
    int GetTypeId() const override { return TypeId; }
    SymScalar GetSymAreaContribution() const override;
    // One side length, whatever the indices; the rest of the boundary for
    // the open end pair.
    SymScalar GetSymPerimeterContribution() const override;
    // The rest of the boundary is measured by its exact value, a side by
    // its chord.
    SCReal AreaTerm() const override;
    SCReal Length() const override;
    // False when an end has no index edge to the n-gon.
    bool GetIndices(int& first, int& second) const;
    SymGNgon* GetNgon() const;

private:
    SCGObject ngon_;
};

// A piece between two points of a curve approximation: the exact curve
// between them for an exact portion, the chords not shown for the closing
// pair of a count that is not a plain number, else straight.
class SymGCurveApproximationPolygonSegment : public SymGPolygonSegment {
public:
    static constexpr int TypeId = 37;
    SymGCurveApproximationPolygonSegment(SolvingContext* context, gobject* first, gobject* second,
                                         SymGCurveApproximation* approximation);
    int GetTypeId() const override { return TypeId; }
    SymScalar GetSymAreaContribution() const override;
    SymScalar GetSymPerimeterContribution() const override;
    // A curved piece is measured by its exact value, a chord as one.
    SCReal AreaTerm() const override;
    SCReal Length() const override;
    bool GetIndices(int& first, int& second) const;
    SymGCurveApproximation* GetApproximation() const;

private:
    // Whether the piece follows the approximation; its indices then.
    bool IsCurved(int& first, int& second) const;
    SCGObject approximation_;
};

class SymGCurvilinearPolygon : public gcurvilinear_polygon, public SymGeomObj {
public:
    explicit SymGCurvilinearPolygon(SolvingContext* context) : context_(context) {}

    SCGObject NewSegment(gobject* first, gobject* second) const override;
    // An approximation piece when the object is a symbolic approximation,
    // an n-gon piece when it is a symbolic n-gon; else straight.
    SCGObject NewApproximationSegment(gobject* first, gobject* second, gobject* approximation) const override;
    SCGObject NewNgonSegment(gobject* first, gobject* second, gobject* ngon) const override;
    // A polygon of straight pieces between the images of the corners (an
    // arc's or an n-gon side's image is its chord), added to the engine.
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t,
                               TransformedObjectCreationHandler* handler) override;

    // The n-gon's own area when the pieces are its whole boundary; else the
    // sum of the pieces' contributions, made positive by its value.
    SymScalar GetSymArea() const;
    // Every piece an n-gon piece of one n-gon whose numeric count is the
    // number of pieces.
    bool IsWholeNgon(SymGNgon** ngon) const;
    SymScalar GetSymPerimeter() const;
    // The boundary from the selected segments, vectors and region-bounding
    // approximations of list (a missing last side added when allowed), else
    // from a closed chain of selected points.
    bool BuildFromSelection(const gob_list& list, bool closeWithSegment = false);
    // The corners with the variable at the value; false at the first that
    // is not finite (the corners before it stay in out).
    bool EvaluateCorners(const SymScalar& variable, SCReal value, std::vector<s_vector>& out) const;
    SolvingContext* GetContext() const { return context_; }

private:
    SolvingContext* context_;
};
