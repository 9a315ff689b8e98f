// The selection type codes 1 to 46 of a set of items: the items are counted by
// kind with an item visitor, and the codes follow from the counts. Commands
// and generators test the codes to decide whether they apply.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <vector>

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
