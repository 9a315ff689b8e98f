// The equivalence search: before an operation adds an item it walks the
// document with the visitor of that kind, and an equivalent item found is
// shown and returned instead of a new one. Also the finders built the same
// way: hidden points near a position, points at a position, existing
// intersection points and the lines and circles a point lies on.
//
// Each visitor lives on the stack of one walk (priority order: measurements
// before annotations before constraints); it holds the searched engine
// objects and only a weak reference to what it found. Engine objects compare
// by identity; an empty searched handle never matches. "First match" visitors
// keep the first item in walk order, "last match" ones the last (ties in the
// walk follow the creation order, so answers repeat from run to run).
#pragma once

#include <vector>

#include "document/vxDoc.h"
#include "engine/facade/ktAngleQuadrant.h"

// The base of the family: the found item and the matching rule.
class vxEquivalenceVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    vxItemWeak GetFoundEquivalentItem() const { return found_; }
    bool HasFound() const { return foundFlag_; }

protected:
    explicit vxEquivalenceVisitor(vxDoc* doc) : doc_(doc) {}
    // Later visits after a first match look no further.
    bool Done() const { return foundFlag_ && !lastMatch_; }
    void Found(const vxItemWeak& self)
    {
        found_ = self;
        foundFlag_ = true;
    }

    vxDoc* doc_;
    bool lastMatch_ = false;

private:
    vxItemWeak found_;
    bool foundFlag_ = false;
};

// Items whose two objects (parents 0 and 1) are a and b in either order.
class vxDoc::FindEquivalentDistanceVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentDistanceVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b);
    void Visit(vxDistanceAnnotation&, const vxItemWeak& self) override { Test(self); }
    void Visit(vxDistanceConstraint&, const vxItemWeak& self) override { Test(self); }
    void Visit(vxDistanceMeasure&, const vxItemWeak& self) override { Test(self); }

private:
    void Test(const vxItemWeak& self);
    SCGObject a_, b_;
};

// Angle items on the two lines (either order). Exact mode: the item's
// quadrant, taken relative to (line 1, line 2), equals the searched one.
// Collecting mode: every match replaces the found item (last match), and the
// quadrants in use are kept as a 4-bit mask, bit (first ? 1 : 0) + (second ? 2 : 0).
class vxDoc::FindEquivalentAngleVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentAngleVisitor(vxDoc* doc, const ktAngleQuadrant& quadrant, const SCGObject& line1,
                               const SCGObject& line2);
    FindEquivalentAngleVisitor(vxDoc* doc, const SCGObject& line1, const SCGObject& line2);
    void Visit(vxAngleAnnotation&, const vxItemWeak& self) override { Test(self); }
    void Visit(vxAngleConstraint&, const vxItemWeak& self) override { Test(self); }
    void Visit(vxAngleMeasure&, const vxItemWeak& self) override { Test(self); }
    int GetUsedQuadrantMask() const { return mask_; }

private:
    void Test(const vxItemWeak& self);
    bool collecting_;
    ktAngleQuadrant quadrant_;
    SCGObject line1_, line2_;
    int mask_ = 0;
};

// Angle-bisector constraints (engine type 64) of a and b in either order, of
// d when given. Exact mode: the quadrant equals the searched one or its
// opposite. Collecting mode: last match; the mask takes each bisector's
// quadrant and its opposite.
class vxDoc::FindEquivalentAngleBisectorConstraintVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentAngleBisectorConstraintVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b,
                                                 const ktAngleQuadrant& quadrant, const SCGObject& d);
    FindEquivalentAngleBisectorConstraintVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b,
                                                 const SCGObject& d);
    void Visit(vxAngleBisectorConstraint&, const vxItemWeak& self) override;
    int GetUsedQuadrantMask() const { return mask_; }

private:
    bool collecting_;
    ktAngleQuadrant quadrant_;
    SCGObject a_, b_, d_;
    int mask_ = 0;
};

// Items whose first parent stands on the searched object; one class per
// rule of the table, each visiting its kinds.
class vxFirstParentEquivalenceVisitor : public vxEquivalenceVisitor {
protected:
    vxFirstParentEquivalenceVisitor(vxDoc* doc, const SCGObject& object) : vxEquivalenceVisitor(doc), object_(object)
    {
    }
    void Test(const vxItemWeak& self);
    SCGObject object_;
};

#define VX_FIRST_PARENT_VISITOR(name, ...)                                                     \
    class vxDoc::name : public vxFirstParentEquivalenceVisitor {                               \
    public:                                                                                    \
        using vxEquivalenceVisitor::Visit;                                                     \
        name(vxDoc* doc, const SCGObject& object) : vxFirstParentEquivalenceVisitor(doc, object) {} \
        __VA_ARGS__                                                                            \
    };
#define VX_TEST_KIND(kind) \
    void Visit(vx##kind&, const vxItemWeak& self) override { Test(self); }
VX_FIRST_PARENT_VISITOR(FindEquivalentCircleRadiusVisitor, VX_TEST_KIND(CircleRadiusAnnotation)
                            VX_TEST_KIND(CircleRadiusConstraint) VX_TEST_KIND(CircleRadiusMeasure))
VX_FIRST_PARENT_VISITOR(FindEquivalentCoordinateVisitor, VX_TEST_KIND(CoordinateAnnotation)
                            VX_TEST_KIND(CoordinateConstraint) VX_TEST_KIND(CoordinateMeasure))
VX_FIRST_PARENT_VISITOR(FindEquivalentVectorVisitor, VX_TEST_KIND(VectorCoefficientAnnotation)
                            VX_TEST_KIND(VectorCoefficientMeasure))
VX_FIRST_PARENT_VISITOR(FindEquivalentDirectionVisitor, VX_TEST_KIND(DirectionAnnotation)
                            VX_TEST_KIND(DirectionConstraint) VX_TEST_KIND(DirectionMeasure))
VX_FIRST_PARENT_VISITOR(FindEquivalentAreaVisitor, VX_TEST_KIND(AreaMeasure))
VX_FIRST_PARENT_VISITOR(FindEquivalentPerimeterVisitor, VX_TEST_KIND(PerimeterMeasure))
VX_FIRST_PARENT_VISITOR(FindEquivalentTranslationVisitor, VX_TEST_KIND(Translation))
VX_FIRST_PARENT_VISITOR(FindEquivalentReflectionVisitor, VX_TEST_KIND(Reflection))
#undef VX_FIRST_PARENT_VISITOR
#undef VX_TEST_KIND

// Items whose engine object is an edge or relation of the given type on a
// and b (either order; d, when given, the relation's third part).
class vxEngineEdgeEquivalenceVisitor : public vxEquivalenceVisitor {
protected:
    vxEngineEdgeEquivalenceVisitor(vxDoc* doc, int type, const SCGObject& a, const SCGObject& b,
                                   const SCGObject& d = SCGObject())
        : vxEquivalenceVisitor(doc), type_(type), a_(a), b_(b), d_(d)
    {
    }
    void Test(const vxItemWeak& self);
    int type_;
    SCGObject a_, b_, d_;
};

// Incidences (type 39) tying a and b; or a circle defined through a point
// by an incidence edge that ties a and b (then the circle is found).
class vxDoc::FindEquivalentIncidenceVisitor : public vxEngineEdgeEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentIncidenceVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b);
    void Visit(vxIncidence&, const vxItemWeak& self) override { Test(self); }
    void Visit(vxCircle&, const vxItemWeak& self) override;
};

class vxDoc::FindEquivalentMidpointConstraintVisitor : public vxEngineEdgeEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentMidpointConstraintVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b,
                                            const SCGObject& d);
    void Visit(vxMidpointConstraint&, const vxItemWeak& self) override { Test(self); }
};

class vxDoc::FindEquivalentPerpendicularBisectorConstraintVisitor : public vxEngineEdgeEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentPerpendicularBisectorConstraintVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b,
                                                         const SCGObject& d);
    void Visit(vxPerpendicularBisectorConstraint&, const vxItemWeak& self) override { Test(self); }
};

class vxDoc::FindEquivalentTangencyVisitor : public vxEngineEdgeEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentTangencyVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b);
    void Visit(vxTangency&, const vxItemWeak& self) override { Test(self); }
};

// Perpendicular constraints (an angle edge, type 50, on a and b) and
// perpendicular annotations (parents on a and b), either order.
class vxDoc::FindEquivalentPerpendicularVisitor : public vxEngineEdgeEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentPerpendicularVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b);
    void Visit(vxPerpendicularConstraint&, const vxItemWeak& self) override { Test(self); }
    void Visit(vxPerpendicularAnnotation&, const vxItemWeak& self) override;
};

// Parallel groups and marks of the line: a member item (a mark: the marked
// item) that is a segment with the same two end points as the searched
// segment, or an item on the searched straight object. Congruence groups
// and marks likewise, for segments only.
class vxMemberEquivalenceVisitor : public vxEquivalenceVisitor {
protected:
    vxMemberEquivalenceVisitor(vxDoc* doc, const SCGObject& object, bool segmentsOnly)
        : vxEquivalenceVisitor(doc), object_(object), segmentsOnly_(segmentsOnly)
    {
    }
    void Test(const vxItemWeak& self);
    SCGObject object_;
    bool segmentsOnly_;
};

class vxDoc::FindEquivalentParallelVisitor : public vxMemberEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentParallelVisitor(vxDoc* doc, const SCGObject& line) : vxMemberEquivalenceVisitor(doc, line, false) {}
    void Visit(vxParallelConstraint&, const vxItemWeak& self) override { Test(self); }
    void Visit(vxParallelAnnotation&, const vxItemWeak& self) override { Test(self); }
};

class vxDoc::FindEquivalentCongruenceVisitor : public vxMemberEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentCongruenceVisitor(vxDoc* doc, const SCGObject& segment)
        : vxMemberEquivalenceVisitor(doc, segment, true)
    {
    }
    void Visit(vxCongruenceConstraint&, const vxItemWeak& self) override { Test(self); }
    void Visit(vxCongruenceAnnotation&, const vxItemWeak& self) override { Test(self); }
};

// What an equation item tells the search: its kind (the form, 0 parametric
// or 1 implicit).
class vxEquationKindSource {
public:
    virtual int GetEquationKind() const = 0;

protected:
    ~vxEquationKindSource() = default;
};

// Equation constraints and measurements of the kind whose first parent
// stands on the object.
class vxDoc::FindEquivalentEquationVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentEquationVisitor(vxDoc* doc, const SCGObject& object, int kind)
        : vxEquivalenceVisitor(doc), object_(object), kind_(kind)
    {
    }
    void Visit(vxEquationConstraint&, const vxItemWeak& self) override { Test(self); }
    void Visit(vxEquationMeasure&, const vxItemWeak& self) override { Test(self); }

private:
    void Test(const vxItemWeak& self);
    SCGObject object_;
    int kind_;
};

// Segments (type 11) and vectors (type 14) whose two end points are a and b,
// either order; both searched objects must be points.
class vxDoc::FindEquivalentLineSegmentVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentLineSegmentVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b);
    void Visit(vxLineSegment&, const vxItemWeak& self) override { Test(self, 11); }
    void Visit(vxVector&, const vxItemWeak& self) override { Test(self, 14); }

private:
    void Test(const vxItemWeak& self, int type);
    SCGObject a_, b_;
};

// Circles (type 5) with the centre as centre and the point as through-point,
// in order (both points).
class vxDoc::FindEquivalentCircleVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentCircleVisitor(vxDoc* doc, const SCGObject& centre, const SCGObject& point);
    void Visit(vxCircle&, const vxItemWeak& self) override;

private:
    SCGObject centre_, point_;
};

// Conics on an engine conic (type 27) made as the searched kind (0 ellipse,
// 1 hyperbola) from the points a, b, d in order; the parabola form (kind 2)
// from a and b in order. Every searched object must be a point.
class vxDoc::FindEquivalentConicVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentConicVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b, const SCGObject& d,
                               int conicType);
    FindEquivalentConicVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b);
    void Visit(vxConic&, const vxItemWeak& self) override;

private:
    SCGObject a_, b_, d_;
    int conicType_;
};

// N-gons whose engine n-gon has the centre and the vertex as its centre and
// first corner, in order (both points).
class vxDoc::FindEquivalentNgonVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentNgonVisitor(vxDoc* doc, const SCGObject& centre, const SCGObject& vertex);
    void Visit(vxNgon&, const vxItemWeak& self) override;

private:
    SCGObject centre_, vertex_;
};

// Arc-length items (annotation and measurement) of the arc: one of their
// parents stands on the arc's engine object.
class vxDoc::FindEquivalentArcDistanceVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentArcDistanceVisitor(vxDoc* doc, const SCGObject& arc) : vxEquivalenceVisitor(doc), arc_(arc) {}
    void Visit(vxArcDistanceAnnotation&, const vxItemWeak& self) override { Test(self); }
    void Visit(vxArcDistanceMeasure&, const vxItemWeak& self) override { Test(self); }

private:
    void Test(const vxItemWeak& self);
    SCGObject arc_;
};

// Loci whose engine locus traces the point over the parameter (canonical
// comparison) as the locus kind (-1 none; 0 and 1 the two branches of a
// circle's envelope). A locus that differs only by being the other branch
// (0 for 1, 1 for 0) sets the other-kind flag and is not found.
class vxDoc::FindEquivalentLocusVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentLocusVisitor(vxDoc* doc, const SCGObject& traced, const SymScalar& parameter, int locusKind)
        : vxEquivalenceVisitor(doc), traced_(traced), parameter_(parameter), kind_(locusKind)
    {
    }
    void Visit(vxLocus&, const vxItemWeak& self) override;
    bool HasOtherKind() const { return otherKind_; }

private:
    SCGObject traced_;
    SymScalar parameter_;
    int kind_;
    bool otherKind_ = false;
};

// Envelopes stepping a variable of the same linear text and tracing exactly
// the listed items.
class vxDoc::FindEquivalentEnvelopeVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentEnvelopeVisitor(vxDoc* doc, const SymScalar& parameter, const vxItemWeakList& items);
    void Visit(vxEnvelope&, const vxItemWeak& self) override;

private:
    std::u16string parameterText_;
    vxItemWeakList items_;
};

// Proportional points of the point object a on the object b, in order.
class vxDoc::FindEquivalentPointProportionalVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentPointProportionalVisitor(vxDoc* doc, const SCGObject& a, const SCGObject& b)
        : vxEquivalenceVisitor(doc), a_(a), b_(b)
    {
    }
    void Visit(vxPointProportional&, const vxItemWeak& self) override;

private:
    SCGObject a_, b_;
};

// 0 the x-axis, 1 the y-axis: an axis is fixed by "Y=0" or "X=0", so its
// line tells which it is.
int GetAxisKind(const vxItem& axis);

// Axes of the kind (0 x, 1 y); last match.
class vxDoc::FindEquivalentAxisVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    explicit FindEquivalentAxisVisitor(int axisKind);
    void Visit(vxLineAxis&, const vxItemWeak& self) override;

private:
    int axisKind_;
};

// Points not visible by their style within the tolerance of the position in
// x and in y (strictly); last match. A tolerance of 0 never matches.
class vxDoc::FindEquivalentHiddenPointVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentHiddenPointVisitor(const s_point& position, SCReal tolerance);
    void Visit(vxPoint&, const vxItemWeak& self) override;

private:
    s_point position_;
    SCReal tolerance_;
};

// Counts the points at the searched point's position: apart by less than the
// numeric zero of the geometry, taken relative to the coordinates' size.
class vxDoc::GetEquivalentPointCountVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    GetEquivalentPointCountVisitor(vxDoc* doc, const SCGObject& point);
    void Visit(vxPoint&, const vxItemWeak& self) override;
    int GetCount() const { return count_; }

private:
    SCGObject point_;
    int count_ = 0;
};

// The existing points tied to both A and B (by incidences, as a circle's
// through-point, as segment or vector ends), in the order found.
class vxDoc::FindEquivalentIntersectionVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    FindEquivalentIntersectionVisitor(const SCGObject& a, const SCGObject& b);
    void Visit(vxIncidence&, const vxItemWeak& self) override;
    void Visit(vxCircle&, const vxItemWeak& self) override;
    void Visit(vxLineSegment&, const vxItemWeak& self) override { VisitEnds(self); }
    void Visit(vxVector&, const vxItemWeak& self) override { VisitEnds(self); }
    std::vector<SCGObject> GetPoints() const { return points_; }

private:
    void VisitEnds(const vxItemWeak& self);
    void Pair(const SCGObject& point, const SCGObject& object);
    SCGObject a_, b_;
    std::vector<const gobject*> withA_, withB_;
    std::vector<SCGObject> points_;
};

// The straight objects and circles on which the point lies by incidences,
// in walk order (an object met twice is listed twice).
class vxDoc::FindLinesOrCirclesIncidentVisitor : public vxEquivalenceVisitor {
public:
    using vxEquivalenceVisitor::Visit;
    explicit FindLinesOrCirclesIncidentVisitor(const SCGObject& point);
    void Visit(vxIncidence&, const vxItemWeak& self) override;
    std::vector<SCGObject> GetObjects() const { return objects_; }

private:
    SCGObject point_;
    std::vector<SCGObject> objects_;
};
