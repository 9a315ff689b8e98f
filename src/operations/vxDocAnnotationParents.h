// The items that already carry an annotation of each kind, gathered by one
// walk of the document's items; the enabled commands ask it whether an item
// has a congruence or a parallel mark.
#pragma once

#include <array>
#include <memory>
#include <set>

#include "document/vxDoc.h"

class vxDoc::GetAnnotationParentsVisitor : public vxItemVisitor {
public:
    // The kinds, in the order of the sets.
    enum Set : int {
        kAngle, kArcLength, kRadius, kCongruence, kCoordinate, kDirection, kDistance, kParallel, kPerpendicular,
        kCoefficient, kSetCount
    };
    using ItemSet = std::set<vxItemWeak, std::owner_less<vxItemWeak>>;

    using vxItemVisitor::Visit;
    void Visit(vxAngleAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxArcDistanceAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCircleRadiusAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCongruenceAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxDirectionAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxDistanceAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxParallelAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxPerpendicularAnnotation& item, const vxItemWeak& self) override;
    void Visit(vxVectorCoefficientAnnotation& item, const vxItemWeak& self) override;

    bool HasCongruenceAnnotation(const vxItemWeak& item) const { return sets[kCongruence].count(item) != 0; }
    bool HasParallelAnnotation(const vxItemWeak& item) const { return sets[kParallel].count(item) != 0; }

    std::array<ItemSet, kSetCount> sets;
};
