// Coordinate items: the position of a point item as the pair (x, y), shown,
// fixed or measured. Their value is a point, not a scalar.
#pragma once

#include "items/vxValueItem.h"

class vxPoint;

class vxCoordinate : public vxValueItem {
public:
    // The point as parent 0, the label at an offset from it.
    explicit vxCoordinate(const vxItemWeak& point);

    wxString GetTypeName() const override;
    int GetValueEdgeType() const override;
    // The edge's vector as a point.
    vxValue ReadEdgeValue(const SCGObject& edge) const override;
    // The point's position as a point of two real numbers; (0, 0) when the
    // parent is no point.
    vxValue RealModeValue() const override;
    bool MeasureSymbolic(FigureEngine& engine, vxValue& out) override;

    SCGObject GetPointObject() const;
    std::shared_ptr<vxPoint> GetPointItem() const;
    // The point size of the parent's style; 0 when parent 0 is no point.
    SCReal GetParentPointSize() const;
    bool IsCoordinateOf(const SCGObject& object) const;

protected:
    std::uint64_t FamilyAddedProperties() const override;
    std::uint64_t FamilyRemovedProperties() const override;
};

class vxCoordinateAnnotation : public vxAnnotationOf<vxCoordinate> {
public:
    vxCoordinateAnnotation(const vxItemWeak& point, const MUIObjectHandle& annotation)
        : vxAnnotationOf(annotation, point)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
};

class vxCoordinateConstraint : public vxConstraintOf<vxCoordinate> {
public:
    vxCoordinateConstraint(const SCGObject& edge, const vxItemWeak& point, const vxValue& value = vxValue())
        : vxConstraintOf(point)
    {
        Initialise(edge, value);
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
};

class vxCoordinateMeasure : public vxMeasureOf<vxCoordinate> {
public:
    vxCoordinateMeasure(const ManagerShared& manager, const HandlerShared& handler, const vxResultSettings& settings,
                        const vxItemWeak& point, int valueMode, const vxValue& initial = vxValue())
        : vxMeasureOf(manager, handler, settings, valueMode, initial, point)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    bool UpdateSymbolicCoordinates(FigureEngine& engine) { return UpdateSymbolicResult(engine); }
};
