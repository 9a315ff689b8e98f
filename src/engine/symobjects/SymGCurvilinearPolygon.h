#pragma once
// The symbolic curvilinear polygon: the numeric polygon whose pieces also
// give their exact contributions to the area and the perimeter. Straight
// pieces are measured here; arcs of curve approximations and n-gon sides
// are measured as straight pieces until their own pieces exist.
#include <vector>

#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "symbolic/nodes/SymScalar.h"

class SolvingContext;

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

private:
    SolvingContext* context_;
};

class SymGCurvilinearPolygon : public gcurvilinear_polygon, public SymGeomObj {
public:
    explicit SymGCurvilinearPolygon(SolvingContext* context) : context_(context) {}

    SCGObject NewSegment(gobject* first, gobject* second) const override;
    // A polygon of straight pieces between the images of the corners (an
    // arc's or an n-gon side's image is its chord), added to the engine.
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t,
                               TransformedObjectCreationHandler* handler) override;

    // The sum of the pieces' contributions, made positive by its value.
    SymScalar GetSymArea() const;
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
