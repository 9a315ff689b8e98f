// The measurements of curves and closed shapes: arc lengths (an annotation
// and a measurement on an arc item, with no constraint form), and the areas
// and perimeters of polygons, n-gons, circles and conics (measurements
// only). They follow the value-item pattern: exact values from the engine,
// simplified in the background, or numbers read from the drawn figure.
#pragma once

#include "items/vxArc.h"
#include "items/vxDistance.h"

// The length of an arc along its curve. On a circle the arc is the only
// parent and the label follows the circle (a curve attachment); on any other
// curve the two end points are parents 0 and 1 with the two-point
// attachment, and the arc parent 2.
class vxArcDistance : public vxDistance {
public:
    vxArcDistance(const vxItemWeak& first, const vxItemWeak& second, const vxItemWeak& arc);

    wxString GetTypeName() const override;
    int GetValueEdgeType() const override { return -1; }
    // 0 the arc's first end point, 1 its second; the origin otherwise or
    // when the arc has gone.
    s_point GetEndPoint(int index) const override;
    // The arc's numeric length; 0 without an arc or its engine object.
    SCReal ComputeRealValue() const override;
    bool MeasureSymbolic(FigureEngine& engine, vxValue& out) override;

    vxItemWeak GetArc() const { return arc_; }
    // The arc is alive and stands on that engine object.
    bool RefersToArc(const SCGObject& arc) const;

private:
    SCGObject ArcObject() const;

    vxItemWeak arc_;
};

class vxArcDistanceAnnotation : public vxAnnotationOf<vxArcDistance> {
public:
    vxArcDistanceAnnotation(const vxItemWeak& first, const vxItemWeak& second, const vxItemWeak& arc,
                            const MUIObjectHandle& annotation)
        : vxAnnotationOf(annotation, first, second, arc)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
};

class vxArcDistanceMeasure : public vxMeasureOf<vxArcDistance> {
public:
    vxArcDistanceMeasure(const ManagerShared& manager, const HandlerShared& handler, const vxResultSettings& settings,
                         const vxItemWeak& first, const vxItemWeak& second, const vxItemWeak& arc, int valueMode,
                         const vxValue& initial = vxValue())
        : vxMeasureOf(manager, handler, settings, valueMode, initial, first, second, arc)
    {
    }
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    bool HasNoConstraintForm() const override { return true; }
    bool CanConvertToConstraint() const override { return false; }
    // A real-mode result without the arc's engine object is a default one.
    void GetCurrentResult(vxResult& out) const override;
};

// The area or perimeter of the shape, parent 0, labelled at a point offset
// from it.
class vxAreaPerimeter : public vxValueItem {
public:
    explicit vxAreaPerimeter(const vxItemWeak& shape);
    int GetValueEdgeType() const override { return -1; }
    // No value expressions: the result is read through GetResult.
    void GetValueExpression(SymExpression& out) const override { out = SymExpression(); }

protected:
    // The decimal digits only: an area or perimeter has no symbol to hide.
    std::uint64_t FamilyAddedProperties() const override;
    // The shape's engine object; empty when the shape has gone.
    SCGObject ShapeObject() const;
};

class vxAreaPerimeterMeasure : public vxMeasureOf<vxAreaPerimeter> {
public:
    vxAreaPerimeterMeasure(const ManagerShared& manager, const HandlerShared& handler,
                           const vxResultSettings& settings, const vxItemWeak& shape, int valueMode,
                           const vxValue& initial = vxValue())
        : vxMeasureOf(manager, handler, settings, valueMode, initial, shape)
    {
    }
    bool HasNoConstraintForm() const override { return true; }
    bool CanConvertToConstraint() const override { return false; }
    bool MeasureSymbolic(FigureEngine& engine, vxValue& out) override;

protected:
    // The engine's exact value of the shape; none when it has no value.
    virtual SymScalar ExactValue(FigureEngine& engine, const SCGObject& shape) const = 0;
};

class vxAreaMeasure : public vxAreaPerimeterMeasure {
public:
    using vxAreaPerimeterMeasure::vxAreaPerimeterMeasure;
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    // Polygon, circle (pi r^2), n-gon and ellipse; 0 for anything else.
    SCReal ComputeRealValue() const override;

protected:
    SymScalar ExactValue(FigureEngine& engine, const SCGObject& shape) const override
    {
        return engine.MeasureArea(shape);
    }
};

class vxPerimeterMeasure : public vxAreaPerimeterMeasure {
public:
    using vxAreaPerimeterMeasure::vxAreaPerimeterMeasure;
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    wxString GetTypeName() const override;
    // Polygon, circle (2 pi r), n-gon and conic (its numeric length round,
    // infinite for the unbounded ones); 0 for anything else.
    SCReal ComputeRealValue() const override;

protected:
    // None for an unbounded conic, which has no length.
    SymScalar ExactValue(FigureEngine& engine, const SCGObject& shape) const override;
};
