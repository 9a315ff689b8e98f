// Vector coefficient items: the two components (x, y) of a vector item,
// shown as typed (annotation), fixed (constraint: the engine's vector
// difference edge ties the vector's end point to its start point plus the
// components) or measured (exactly, or as numbers from the drawn figure).
// The value is a vector, not a scalar.
#pragma once

#include "items/vxValueItem.h"

class vxVector;

class vxVectorCoefficient : public vxValueItem {
public:
    // The vector as parent 0; the label placed by angle from the vector.
    explicit vxVectorCoefficient(const vxItemWeak& vector);

    wxString GetTypeName() const override;
    int GetValueEdgeType() const override;
    // The edge's components as a vector.
    vxValue ReadEdgeValue(const SCGObject& edge) const override;
    // End minus start of the vector item as two real numbers; (0, 0) when
    // the parent is no vector.
    vxValue RealModeValue() const override;
    bool MeasureSymbolic(FigureEngine& engine, vxValue& out) override;

    // The parent when it is a vector item, else null.
    std::shared_ptr<vxVector> GetVector() const;
    bool IsVectorEngineObject(const SCGObject& object) const;

protected:
    std::uint64_t FamilyAddedProperties() const override;
    std::uint64_t FamilyRemovedProperties() const override;
};

class vxVectorCoefficientAnnotation : public vxAnnotationOf<vxVectorCoefficient> {
public:
    vxVectorCoefficientAnnotation(const vxItemWeak& vector, const MUIObjectHandle& annotation)
        : vxAnnotationOf(annotation, vector)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
};

class vxVectorCoefficientConstraint : public vxConstraintOf<vxVectorCoefficient> {
public:
    // A given value holding an expression replaces what the edge gives.
    vxVectorCoefficientConstraint(const SCGObject& edge, const vxItemWeak& vector, const vxValue& value = vxValue())
        : vxConstraintOf(vector)
    {
        Initialise(edge, value);
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
};

class vxVectorCoefficientMeasure : public vxMeasureOf<vxVectorCoefficient> {
public:
    vxVectorCoefficientMeasure(const ManagerShared& manager, const HandlerShared& handler,
                               const vxResultSettings& settings, const vxItemWeak& vector, int valueMode,
                               const vxValue& initial = vxValue())
        : vxMeasureOf(manager, handler, settings, valueMode, initial, vector)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    bool UpdateSymbolicCoefficients(FigureEngine& engine) { return UpdateSymbolicResult(engine); }
};
