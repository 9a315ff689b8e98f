// The selection type codes 1 to 46 of a set of items: the items are counted by
// kind with an item visitor, and the codes follow from the counts. Commands
// and generators test the codes to decide whether they apply.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <initializer_list>
#include <vector>

#include <wx/string.h>

#include "document/vxItem.h"

struct vxSelectionType {
    // The codes found, each once, in numeric order.
    std::set<int> codes;
    // The codes in the order they were found (a code found twice is listed
    // twice): only the geometric test reads it.
    std::vector<int> codeOrder;
    // Arcs among the items (a curvilinear polygon counts its arc pieces).
    int arcCount = 0;
    int ngonCount = 0;

    void Clear() { *this = vxSelectionType(); }
    bool Has(int code) const { return codes.count(code) != 0; }
    // True when the first code found lies between 2 and 30.
    bool StartsWithGeometricCode() const;
    bool HasAny(std::initializer_list<int> list) const;

    // What may be made of the items: each predicate is true when the record
    // holds one of its codes (unless its comment says otherwise).
    static bool CanAddLocus(vxSelectionType type) { return type.HasAny({2, 3, 4}); }
    static bool CanAddVectorCoefficient(vxSelectionType type) { return type.HasAny({11, 3}); }
    static bool CanAddIntersection(vxSelectionType type) { return type.HasAny({28, 27, 14, 13, 12}); }
    static bool IsSinglePoint(vxSelectionType type) { return type.Has(2); }
    static bool CanAddDistance(vxSelectionType type) { return type.HasAny({12, 19, 11}); }
    static bool CanAddArcDistance(vxSelectionType type) { return type.Has(10); }
    static bool CanAddPerimeter(vxSelectionType type) { return type.HasAny({8, 4, 34}); }
    static bool CanAddArea(vxSelectionType type) { return type.HasAny({8, 4, 34, 5}); }
    static bool IsSingleCircle(vxSelectionType type) { return type.Has(4); }
    // One segment (3 and 11 together), two or three segments.
    static bool CanAddCongruenceAnnotation(vxSelectionType type)
    {
        return (type.Has(3) && type.Has(11)) || type.HasAny({13, 18});
    }
    static bool CanAddCongruenceConstraint(vxSelectionType type) { return type.HasAny({13, 18}); }
    static bool IsPointAndStraightOrTwoPoints(vxSelectionType type) { return type.HasAny({19, 11}); }
    // A geometric selection without an axis.
    static bool CanAddEnvelope(vxSelectionType type) { return type.StartsWithGeometricCode() && !type.Has(40); }
    static bool CanAddEquationMeasure(vxSelectionType type) { return type.HasAny({5, 9, 3, 4, 6}); }
    static bool CanAddEquationConstraint(vxSelectionType type) { return type.HasAny({5, 3, 4}); }
    static bool CanAddIncidence(vxSelectionType type) { return type.HasAny({19, 20}); }
    static bool IsSingleLine(vxSelectionType type) { return type.Has(3); }
    static bool CanAddParallelAnnotation(vxSelectionType type) { return type.HasAny({3, 12, 17}); }
    static bool IsPointAndStraight(vxSelectionType type) { return type.Has(19); }
    static bool CanAddParallelConstraint(vxSelectionType type) { return type.HasAny({12, 17}); }
    static bool IsTwoPoints(vxSelectionType type) { return type.Has(11); }
    static bool CanAddPinReaction(vxSelectionType type) { return type.HasAny({19, 23}); }
    static bool CanAddPointProportional(vxSelectionType type) { return type.HasAny({20, 19}); }
    static bool CanAddReactionMeasure(vxSelectionType type) { return type.HasAny({42, 43, 45, 44}); }
    static bool CanAddTangentToCurve(vxSelectionType type) { return type.HasAny({6, 5, 4, 21, 9, 20}); }
    static bool CanAddTangency(vxSelectionType type) { return type.HasAny({24, 14}); }
    static bool CanAddTangencyConstraint(vxSelectionType type) { return type.HasAny({28, 27, 14}); }
    // A geometric selection without arcs or n-gons.
    static bool CanTransform(vxSelectionType type)
    {
        return type.StartsWithGeometricCode() && type.arcCount == 0 && type.ngonCount == 0;
    }
    static bool IsSingleVector(vxSelectionType type) { return type.Has(7); }
    static bool CanAddVelocityAcceleration(vxSelectionType type) { return type.HasAny({37, 2, 3, 7}); }
    static bool IsTwoLines(vxSelectionType type) { return type.Has(12); }
    // One distance, circle-radius or proportional-point constraint, one
    // coordinate or vector-coefficient constraint, or one angle or direction
    // constraint.
    static bool IsSingleValueConstraint(vxSelectionType type) { return type.HasAny({42, 43, 44}); }
};

// The error code with which an item generator reports that it made nothing.
struct vxCreationError {
    int code = 0;
    // "No error", "Object not found", "Over constrained", "Wrong object type"
    // for 0 to 3 (translated); empty for any other code.
    wxString GetText() const;
};

class vxFindSelectionTypeVisitor : public vxItemVisitor {
public:
    enum Counter {
        kTotal, kPoints, kSegments, kStraight, kCircles, kLoci, kVectors, kPolygons, kBoxes, kExpressions,
        kLabels, kFunctions, kAxes, kEnvelopes, kConics, kMeasures, kCurveApproximations, kTables, kPlots,
        kNgons, kArcs, kSpringDamperActuators, kDistanceConstraints, kCoordinateConstraints,
        kAngleConstraints, kIncidences, kCounterCount
    };

    using vxItemVisitor::Visit;
    // Every other kind counts only in the total.
    void Visit(vxItem& item, const vxItemWeak& self) override;
    void Visit(vxPoint& item, const vxItemWeak& self) override;
    void Visit(vxLineSegment& item, const vxItemWeak& self) override;
    void Visit(vxVector& item, const vxItemWeak& self) override;
    void Visit(vxLine& item, const vxItemWeak& self) override;
    void Visit(vxLineInfinite& item, const vxItemWeak& self) override;
    void Visit(vxLineAxis& item, const vxItemWeak& self) override;
    void Visit(vxCircle& item, const vxItemWeak& self) override;
    void Visit(vxLocus& item, const vxItemWeak& self) override;
    void Visit(vxPolygon& item, const vxItemWeak& self) override;
    void Visit(vxPicture& item, const vxItemWeak& self) override;
    void Visit(vxText& item, const vxItemWeak& self) override;
    void Visit(vxExpression& item, const vxItemWeak& self) override;
    void Visit(vxLabel& item, const vxItemWeak& self) override;
    void Visit(vxFunction& item, const vxItemWeak& self) override;
    void Visit(vxCartesianFunction& item, const vxItemWeak& self) override;
    void Visit(vxParametricCurve& item, const vxItemWeak& self) override;
    void Visit(vxPolarFunction& item, const vxItemWeak& self) override;
    void Visit(vxEnvelope& item, const vxItemWeak& self) override;
    void Visit(vxConic& item, const vxItemWeak& self) override;
    void Visit(vxAngleMeasure& item, const vxItemWeak& self) override;
    void Visit(vxAreaMeasure& item, const vxItemWeak& self) override;
    void Visit(vxCircleRadiusMeasure& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateMeasure& item, const vxItemWeak& self) override;
    void Visit(vxDirectionMeasure& item, const vxItemWeak& self) override;
    void Visit(vxDistanceMeasure& item, const vxItemWeak& self) override;
    void Visit(vxEquationMeasure& item, const vxItemWeak& self) override;
    void Visit(vxPerimeterMeasure& item, const vxItemWeak& self) override;
    void Visit(vxPinReactionMeasure& item, const vxItemWeak& self) override;
    void Visit(vxVectorCoefficientMeasure& item, const vxItemWeak& self) override;
    void Visit(vxCurveApproximation& item, const vxItemWeak& self) override;
    void Visit(vxTableBox& item, const vxItemWeak& self) override;
    void Visit(vxPlotBox& item, const vxItemWeak& self) override;
    void Visit(vxNgon& item, const vxItemWeak& self) override;
    void Visit(vxArc& item, const vxItemWeak& self) override;
    void Visit(vxSpringDamperActuatorLinear& item, const vxItemWeak& self) override;
    void Visit(vxSpringDamperActuatorRotational& item, const vxItemWeak& self) override;
    void Visit(vxCircleRadiusConstraint& item, const vxItemWeak& self) override;
    void Visit(vxDistanceConstraint& item, const vxItemWeak& self) override;
    void Visit(vxPointProportional& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateConstraint& item, const vxItemWeak& self) override;
    void Visit(vxVectorCoefficientConstraint& item, const vxItemWeak& self) override;
    void Visit(vxAngleConstraint& item, const vxItemWeak& self) override;
    void Visit(vxDirectionConstraint& item, const vxItemWeak& self) override;
    void Visit(vxIncidence& item, const vxItemWeak& self) override;

    // Clears the record and fills it from the counts.
    void Classify(vxSelectionType& type) const;
    std::int32_t Get(Counter counter) const { return counts_[counter]; }

private:
    // The total and each counter named.
    void Count(std::initializer_list<Counter> counters);

    std::array<std::int32_t, kCounterCount> counts_{};
};

// A fresh classification of the given items; expired references are skipped.
void FindSelectionTypeOfItem(vxSelectionType& type, const vxItemWeak& item);
void FindSelectionTypeOfPair(vxSelectionType& type, const vxItemWeak& first, const vxItemWeak& second);
void FindSelectionTypeOfTriple(vxSelectionType& type, const vxItemWeak& first, const vxItemWeak& second,
                               const vxItemWeak& third);
