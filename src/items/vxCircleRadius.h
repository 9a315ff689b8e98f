// Circle radius items: the radius of a circle item, shown, fixed or measured.
#pragma once

#include "items/vxValueItem.h"

class vxCircleRadius : public vxValueItem {
public:
    // The circle as parent 0, the label placed in its centre-radius frame.
    explicit vxCircleRadius(const vxItemWeak& circle);

    wxString GetTypeName() const override;
    int GetValueEdgeType() const override;
    // The distance from the centre to the radius point.
    SCReal ComputeRealValue() const override;
    bool MeasureSymbolic(FigureEngine& engine, vxValue& out) override;

    // Whether the circle's engine object is the given one (never for an
    // empty handle or a circle that has gone).
    bool IsRadiusOf(const SCGObject& object) const;
};

class vxCircleRadiusAnnotation : public vxAnnotationOf<vxCircleRadius> {
public:
    vxCircleRadiusAnnotation(const vxItemWeak& circle, const MUIObjectHandle& annotation)
        : vxAnnotationOf(annotation, circle)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
};

class vxCircleRadiusConstraint : public vxConstraintOf<vxCircleRadius> {
public:
    vxCircleRadiusConstraint(const SCGObject& edge, const vxItemWeak& circle, const vxValue& value = vxValue())
        : vxConstraintOf(circle)
    {
        Initialise(edge, value);
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
};

class vxCircleRadiusMeasure : public vxMeasureOf<vxCircleRadius> {
public:
    vxCircleRadiusMeasure(const ManagerShared& manager, const HandlerShared& handler,
                          const vxResultSettings& settings, const vxItemWeak& circle, int valueMode,
                          const vxValue& initial = vxValue())
        : vxMeasureOf(manager, handler, settings, valueMode, initial, circle)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    bool UpdateSymbolicRadius(FigureEngine& engine) { return UpdateSymbolicResult(engine); }
};
