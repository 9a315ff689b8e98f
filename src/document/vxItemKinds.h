// The item kinds an item visitor tells apart, in the order of its visit
// operations. K(kind) falls back to the generic visit, L(kind) to the visit of
// vxLine. Slot 45 is a visit no item kind uses.
#pragma once

// Lists the item kinds once, so that code needing something per kind can expand the list with its
// own K and L. Entries are parted by spaces only, so K and L must supply any semicolon or comma.
// Just LineAxis, LineInfinite and LineSegment go through L; Line itself goes through K. Position
// matters: counting AngleAnnotation as 1, Mass is 44 and Unused45 is 45, so dropping that entry
// would move MidpointConstraint and everything after it up by one. Keep the trailing backslashes,
// and put no line comment inside, as it would swallow the remaining entries.
#define VX_ITEM_KINDS(K, L)                                                                                   \
    K(AngleAnnotation) K(AngleBisectorConstraint) K(AngleConstraint) K(AngleMeasure) K(AppliedForce)          \
    K(AppliedTorque) K(Arc) K(ArcDistanceAnnotation) K(ArcDistanceMeasure) K(AreaMeasure)                    \
    K(CartesianFunction) K(Conic) K(Circle) K(CircleRadiusAnnotation) K(CircleRadiusMeasure)                  \
    K(CircleRadiusConstraint) K(CongruenceAnnotation) K(CongruenceConstraint) K(CoordinateAnnotation)         \
    K(CoordinateConstraint) K(CoordinateMeasure) K(CurveApproximation) K(Dilation) K(DirectionAnnotation)     \
    K(DirectionConstraint) K(DirectionMeasure) K(DistanceAnnotation) K(DistanceConstraint) K(DistanceMeasure) \
    K(Envelope) K(Expression) K(Function) K(FunctionEquationConstraint) K(Incidence) K(ExpressionAnnotation)  \
    K(Label) K(Line) L(LineAxis) L(LineInfinite) L(LineSegment) K(Locus) K(EquationConstraint)                \
    K(EquationMeasure) K(Mass) K(Unused45) K(MidpointConstraint) K(Moment) K(Ngon) K(ParallelAnnotation)      \
    K(ParallelConstraint) K(ParametricCurve) K(PerimeterMeasure) K(PerpendicularConstraint)                   \
    K(PerpendicularAnnotation) K(PerpendicularBisectorConstraint) K(Picture) K(PinReactionMeasure)            \
    K(PlotBox) K(Point) K(PolarFunction) K(Polygon) K(PointProportional) K(ReactionForceMeasure)              \
    K(Reflection) K(ResultantAcceleration) K(Rotation) K(SpringDamperActuatorLinear)                          \
    K(SpringDamperActuatorRotational) K(TableBox) K(Tangency) K(Text) K(Translation) K(Vector)                \
    K(VectorCoefficientAnnotation) K(VectorCoefficientMeasure) K(VectorCoefficientConstraint)                 \
    K(VelocityAcceleration) K(VelocityAccelerationMeasure) K(Math2D)
