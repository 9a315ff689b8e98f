// Doubles of the item kinds that the selection classification tells apart:
// each answers its visitor's operation for its own kind and nothing more. The
// document core's tests link no item layer, so the names are free here.
#pragma once

#include "document/vxItem.h"
#include "document/vxLine.h"

// Accept has to be written out in every generated class: there *this has that class as its static
// type, and this picks the visitor's Visit overload for the kind. An Accept inherited from a
// shared base would select the base's overload instead. The stringized kind drops the prefix, so
// vxPoint answers "Point". The engine object starts empty and is public, so a test can set it
// directly.
#define PL_KIND_DOUBLE(kind, base)                                                                  \
    class vx##kind : public base {                                                                  \
    public:                                                                                         \
        void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); } \
        int GetDisplayKind() const override { return 0; }                                           \
        wxString GetTypeName() const override { return #kind; }                                     \
        SCGObject GetEngineObject() const override { return object; }                               \
        SCGObject object;                                                                           \
    };

// Base of the line kinds: a vxLine whose two vertices are empty objects. It leaves Accept, the
// display kind and the type name to the derived classes.
class KindDoubleLine : public vxLine {
public:
    SCGObject GetFirstVertex() const override { return SCGObject(); }
    SCGObject GetSecondVertex() const override { return SCGObject(); }
};

// A plain line: the document core's own line class.
class PlainLineDouble : public KindDoubleLine {
public:
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override
    {
        // The cast names the vxLine overload, so a visitor meets the document core's own line
        // class and not this test-only type.
        visitor.Visit(static_cast<vxLine&>(*this), self);
    }
    int GetDisplayKind() const override { return 1; }
    wxString GetTypeName() const override { return "line"; }
};

// The second argument decides what a double is to code that works on lines: the segment, vector,
// infinite line and axis are vxLine objects, the other kinds derive straight from vxItem.
PL_KIND_DOUBLE(Point, vxItem)
PL_KIND_DOUBLE(LineSegment, KindDoubleLine)
PL_KIND_DOUBLE(Vector, KindDoubleLine)
PL_KIND_DOUBLE(LineInfinite, KindDoubleLine)
PL_KIND_DOUBLE(LineAxis, KindDoubleLine)
PL_KIND_DOUBLE(Circle, vxItem)
PL_KIND_DOUBLE(Conic, vxItem)
PL_KIND_DOUBLE(Locus, vxItem)
PL_KIND_DOUBLE(Polygon, vxItem)
PL_KIND_DOUBLE(Function, vxItem)
PL_KIND_DOUBLE(CartesianFunction, vxItem)
PL_KIND_DOUBLE(ParametricCurve, vxItem)
PL_KIND_DOUBLE(PolarFunction, vxItem)
PL_KIND_DOUBLE(Arc, vxItem)
PL_KIND_DOUBLE(Label, vxItem)
PL_KIND_DOUBLE(Picture, vxItem)
PL_KIND_DOUBLE(Text, vxItem)
PL_KIND_DOUBLE(Expression, vxItem)
PL_KIND_DOUBLE(Envelope, vxItem)
PL_KIND_DOUBLE(TableBox, vxItem)
PL_KIND_DOUBLE(PlotBox, vxItem)
PL_KIND_DOUBLE(DistanceMeasure, vxItem)
PL_KIND_DOUBLE(AngleMeasure, vxItem)
PL_KIND_DOUBLE(PinReactionMeasure, vxItem)
PL_KIND_DOUBLE(CurveApproximation, vxItem)
PL_KIND_DOUBLE(Ngon, vxItem)
PL_KIND_DOUBLE(SpringDamperActuatorLinear, vxItem)
PL_KIND_DOUBLE(SpringDamperActuatorRotational, vxItem)
PL_KIND_DOUBLE(DistanceConstraint, vxItem)
PL_KIND_DOUBLE(PointProportional, vxItem)
PL_KIND_DOUBLE(CoordinateConstraint, vxItem)
PL_KIND_DOUBLE(VectorCoefficientConstraint, vxItem)
PL_KIND_DOUBLE(AngleConstraint, vxItem)
PL_KIND_DOUBLE(DirectionConstraint, vxItem)
PL_KIND_DOUBLE(Incidence, vxItem)
PL_KIND_DOUBLE(DistanceAnnotation, vxItem)
PL_KIND_DOUBLE(ReactionForceMeasure, vxItem)
PL_KIND_DOUBLE(ArcDistanceMeasure, vxItem)

#undef PL_KIND_DOUBLE
