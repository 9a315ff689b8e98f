// Distance items: the distance between two points, a point and a line, or two
// lines, shown by an annotation, fixed by a constraint or measured.
#pragma once

#include "items/vxValueItem.h"

class vxDistance : public vxValueItem {
public:
    // The two measured objects as parents 0 and 1, placed by the two-point
    // behaviour their kinds call for (none for other pairs).
    vxDistance(const vxItemWeak& first, const vxItemWeak& second);

    wxString GetTypeName() const override;
    int GetValueEdgeType() const override;
    // The distance between the two end points.
    SCReal ComputeRealValue() const override;
    bool MeasureSymbolic(FigureEngine& engine, vxValue& out) override;

    // Parent index's point as the behaviour measures it; the origin without a
    // two-point behaviour.
    virtual s_point GetEndPoint(int index) const;
    // Whether the parents' engine objects are a and b, in either order.
    bool ConnectsObjects(const SCGObject& a, const SCGObject& b) const;
    // Whether the image draws the dimension line; always set.
    bool HasDimensionLine() const noexcept { return dimensionLine_; }

private:
    bool dimensionLine_ = true;
};

class vxDistanceAnnotation : public vxAnnotationOf<vxDistance> {
public:
    vxDistanceAnnotation(const vxItemWeak& first, const vxItemWeak& second, const MUIObjectHandle& annotation)
        : vxAnnotationOf(annotation, first, second)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
};

class vxDistanceConstraint : public vxConstraintOf<vxDistance> {
public:
    vxDistanceConstraint(const SCGObject& edge, const vxItemWeak& first, const vxItemWeak& second,
                         const vxValue& value = vxValue());
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    // Both values are GetValue: empty while no distance edge is attached.
    void GetCurrentResult(vxResult& out) const override;
    // False only for the distance between two straight objects (parallel
    // lines), which the engine cannot measure.
    bool IsDimensionConstraint() const override;
};

class vxDistanceMeasure : public vxMeasureOf<vxDistance> {
public:
    vxDistanceMeasure(const ManagerShared& manager, const HandlerShared& handler, const vxResultSettings& settings,
                      const vxItemWeak& first, const vxItemWeak& second, int valueMode,
                      const vxValue& initial = vxValue())
        : vxMeasureOf(manager, handler, settings, valueMode, initial, first, second)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    bool UpdateSymbolicDistance(FigureEngine& engine) { return UpdateSymbolicResult(engine); }
};
