/*
 * Finds the image that draws an item. One list pairs each drawable kind with a table field; the
 * constructor fills that table once from the view's image set, and a macro turns the pairs into
 * one Of overload per kind, while a few further kinds answer null. These overloads are chosen by
 * the type known at compile time. OfItem starts from a handle whose kind is known only at run
 * time, so it sends a visitor through Accept to regain the type and then calls the matching
 * overload.
 */
#include "view/core/vxViewImages.h"

#include "view/core/vxDrawViewImages.h"

// The image each kind is drawn by; a kind not listed has none.
#define VX_VIEW_IMAGES(X)                                                                                   \
    X(AngleAnnotation, AngleAnnotation) X(AngleConstraint, AngleConstraint) X(AngleMeasure, AngleMeasure)   \
    X(ArcDistanceAnnotation, ArcDistanceAnnotation) X(ArcDistanceMeasure, ArcDistanceMeasure)               \
    X(CircleRadiusAnnotation, CircleRadiusAnnotation) X(CircleRadiusMeasure, CircleRadiusMeasure)           \
    X(CircleRadiusConstraint, CircleRadiusConstraint) X(DistanceAnnotation, DistanceAnnotation)             \
    X(DistanceConstraint, DistanceConstraint) X(DistanceMeasure, DistanceMeasure)                           \
    X(AppliedForce, AppliedForce) X(AppliedTorque, AppliedTorque) X(Arc, Arc)                              \
    X(AreaMeasure, AreaPerimeterMeasure) X(PerimeterMeasure, AreaPerimeterMeasure)                          \
    X(CartesianFunction, Function) X(Function, Function) X(PolarFunction, ParametricCurve)                  \
    X(Conic, Conic) X(Circle, Circle) X(CongruenceAnnotation, CongruenceAnnotation)                          \
    X(CongruenceConstraint, CongruenceConstraint) X(CoordinateAnnotation, CoordinateAnnotation)             \
    X(CoordinateConstraint, CoordinateConstraint) X(CoordinateMeasure, CoordinateMeasure)                   \
    X(CurveApproximation, CurveApproximation) X(Dilation, Dilation) X(DirectionAnnotation, DirectionAnnotation) \
    X(DirectionConstraint, DirectionConstraint) X(DirectionMeasure, DirectionMeasure) X(Envelope, Envelope) \
    X(Expression, Expression) X(FunctionEquationConstraint, FunctionEquationConstraint)                     \
    X(Incidence, Incidence) X(ExpressionAnnotation, ExpressionAnnotation) X(Label, Label)                   \
    X(LineAxis, LineAxis) X(LineInfinite, LineInfinite) X(LineSegment, LineSegment) X(Locus, Locus)         \
    X(EquationConstraint, EquationConstraint) X(EquationMeasure, EquationMeasure) X(Mass, Mass)             \
    X(Moment, Moment) X(Ngon, Ngon) X(ParallelAnnotation, ParallelAnnotation)                               \
    X(ParallelConstraint, ParallelConstraint) X(ParametricCurve, ParametricCurve)                           \
    X(PerpendicularConstraint, Perpendicular) X(PerpendicularAnnotation, PerpendicularAnnotation)           \
    X(Picture, Picture) X(PinReactionMeasure, MechanicsMeasure) X(ReactionForceMeasure, MechanicsMeasure)   \
    X(PlotBox, PlotBox) X(Point, Point) X(Polygon, Polygon) X(PointProportional, PointProportional)         \
    X(Reflection, Reflection) X(ResultantAcceleration, ResultantAcceleration) X(Rotation, Rotation)         \
    X(SpringDamperActuatorLinear, SpringDamperActuator)                                                     \
    X(SpringDamperActuatorRotational, SpringDamperActuatorRotational) X(TableBox, TableBox)                 \
    X(Tangency, Tangency) X(Text, Text) X(Translation, Translation) X(Vector, Vector)                       \
    X(VectorCoefficientAnnotation, VectorCoefficientAnnotation)                                             \
    X(VectorCoefficientMeasure, VectorCoefficientMeasure)                                                   \
    X(VectorCoefficientConstraint, VectorCoefficientConstraint) X(VelocityAcceleration, VelocityAcceleration) \
    X(VelocityAccelerationMeasure, VelocityAccelerationMeasure) X(Math2D, Math2D)

// Holds one pointer per image, not per kind, since several kinds may name the same field. The
// fields keep the concrete image types and become vxItemImage pointers only when Of returns them,
// so each type must be complete here and derive from vxItemImage. A field's name is the second
// entry of a pair in the list above; renaming one means changing the list and the constructor with
// it. Access is by name, so the order of the fields is free.
struct vxViewImages::Table {
    vxArcDistanceAnnotationImage* ArcDistanceAnnotation = nullptr;
    vxArcDistanceMeasureImage* ArcDistanceMeasure = nullptr;
    vxCircleRadiusAnnotationImage* CircleRadiusAnnotation = nullptr;
    vxCircleRadiusMeasureImage* CircleRadiusMeasure = nullptr;
    vxCircleRadiusConstraintImage* CircleRadiusConstraint = nullptr;
    vxDistanceAnnotationImage* DistanceAnnotation = nullptr;
    vxDistanceConstraintImage* DistanceConstraint = nullptr;
    vxDistanceMeasureImage* DistanceMeasure = nullptr;
    // Annotation, measure and constraint of the same quantity have separate images, here as for
    // distances, radii, coordinates and directions.
    vxAngleAnnotationImage* AngleAnnotation = nullptr;
    vxAngleMeasureImage* AngleMeasure = nullptr;
    vxAngleConstraintImage* AngleConstraint = nullptr;
    vxAppliedForceImage* AppliedForce = nullptr;
    vxAppliedTorqueImage* AppliedTorque = nullptr;
    vxArcImage* Arc = nullptr;
    // Shared by vxAreaMeasure and vxPerimeterMeasure, so a change to this image shows in both
    // kinds.
    vxAreaPerimeterMeasureImage* AreaPerimeterMeasure = nullptr;
    vxCircleImage* Circle = nullptr;
    vxConicImage* Conic = nullptr;
    vxCongruenceAnnotationImage* CongruenceAnnotation = nullptr;
    vxCongruenceConstraintImage* CongruenceConstraint = nullptr;
    vxCoordinateAnnotationImage* CoordinateAnnotation = nullptr;
    vxCoordinateConstraintImage* CoordinateConstraint = nullptr;
    vxCoordinateMeasureImage* CoordinateMeasure = nullptr;
    vxCurveApproximationImage* CurveApproximation = nullptr;
    vxDilationImage* Dilation = nullptr;
    vxDirectionAnnotationImage* DirectionAnnotation = nullptr;
    vxDirectionConstraintImage* DirectionConstraint = nullptr;
    vxDirectionMeasureImage* DirectionMeasure = nullptr;
    vxEnvelopeImage* Envelope = nullptr;
    vxEquationMeasureImage* EquationMeasure = nullptr;
    vxEquationConstraintImage* EquationConstraint = nullptr;
    vxExpressionImage* Expression = nullptr;
    // Serves vxFunction and vxCartesianFunction. The polar function is not among them: it goes to
    // ParametricCurve.
    vxFunctionImage* Function = nullptr;
    vxFunctionEquationConstraintImage* FunctionEquationConstraint = nullptr;
    vxIncidenceImage* Incidence = nullptr;
    vxExpressionAnnotationImage* ExpressionAnnotation = nullptr;
    vxLabelImage* Label = nullptr;
    // Axes, infinite lines and segments each have their own image, while the plain vxLine has none
    // and gets null.
    vxLineAxisImage* LineAxis = nullptr;
    vxLineInfiniteImage* LineInfinite = nullptr;
    vxLineSegmentImage* LineSegment = nullptr;
    vxLocusImage* Locus = nullptr;
    vxMassImage* Mass = nullptr;
    vxMath2DImage* Math2D = nullptr;
    // Shared by vxPinReactionMeasure and vxReactionForceMeasure.
    vxMechanicsMeasureImage* MechanicsMeasure = nullptr;
    vxMomentImage* Moment = nullptr;
    vxNgonImage* Ngon = nullptr;
    // Also draws vxPolarFunction.
    vxParametricCurveImage* ParametricCurve = nullptr;
    vxParallelAnnotationImage* ParallelAnnotation = nullptr;
    vxParallelConstraintImage* ParallelConstraint = nullptr;
    // Used for vxPerpendicularConstraint, whose field lacks the usual suffix; the annotation has
    // its own image in the next field.
    vxPerpendicularImage* Perpendicular = nullptr;
    vxPerpendicularAnnotationImage* PerpendicularAnnotation = nullptr;
    vxPictureImage* Picture = nullptr;
    vxPlotBoxImage* PlotBox = nullptr;
    vxPointImage* Point = nullptr;
    vxPointProportionalImage* PointProportional = nullptr;
    vxPolygonImage* Polygon = nullptr;
    vxReflectionImage* Reflection = nullptr;
    vxResultantAccelerationImage* ResultantAcceleration = nullptr;
    vxRotationImage* Rotation = nullptr;
    // Belongs to vxSpringDamperActuatorLinear; the rotational kind uses the field that follows.
    vxSpringDamperActuatorImage* SpringDamperActuator = nullptr;
    vxSpringDamperActuatorRotationalImage* SpringDamperActuatorRotational = nullptr;
    vxTableBoxImage* TableBox = nullptr;
    vxTangencyImage* Tangency = nullptr;
    vxTextImage* Text = nullptr;
    vxTranslationImage* Translation = nullptr;
    vxVectorImage* Vector = nullptr;
    vxVectorCoefficientAnnotationImage* VectorCoefficientAnnotation = nullptr;
    vxVectorCoefficientMeasureImage* VectorCoefficientMeasure = nullptr;
    vxVectorCoefficientConstraintImage* VectorCoefficientConstraint = nullptr;
    vxVelocityAccelerationImage* VelocityAcceleration = nullptr;
    vxVelocityAccelerationMeasureImage* VelocityAccelerationMeasure = nullptr;
};

// Copies the bare pointers and takes no ownership, so the images must outlive this object. The
// copy is made once: an image replaced in the set afterwards is not noticed here, and the table
// would keep the old pointer. The set must therefore be filled before this constructor runs.
vxViewImages::vxViewImages(const vxDrawViewImages& images) : table_(std::make_unique<Table>())
{
    // One line per field. A field left out here would stay null without any compile error, and its
    // kinds would look as if they had no image. A new image thus needs a field, a line here and a
    // pair in the list.
    table_->ArcDistanceAnnotation = images.arcDistanceAnnotation.get();
    table_->ArcDistanceMeasure = images.arcDistanceMeasure.get();
    table_->CircleRadiusAnnotation = images.circleRadiusAnnotation.get();
    table_->CircleRadiusMeasure = images.circleRadiusMeasure.get();
    table_->CircleRadiusConstraint = images.circleRadiusConstraint.get();
    table_->DistanceAnnotation = images.distanceAnnotation.get();
    table_->DistanceConstraint = images.distanceConstraint.get();
    table_->DistanceMeasure = images.distanceMeasure.get();
    table_->AngleAnnotation = images.angleAnnotation.get();
    table_->AngleMeasure = images.angleMeasure.get();
    table_->AngleConstraint = images.angleConstraint.get();
    table_->AppliedForce = images.appliedForce.get();
    table_->AppliedTorque = images.appliedTorque.get();
    table_->Arc = images.arc.get();
    table_->AreaPerimeterMeasure = images.areaPerimeterMeasure.get();
    table_->Circle = images.circle.get();
    table_->Conic = images.conic.get();
    table_->CongruenceAnnotation = images.congruenceAnnotation.get();
    table_->CongruenceConstraint = images.congruenceConstraint.get();
    table_->CoordinateAnnotation = images.coordinateAnnotation.get();
    table_->CoordinateConstraint = images.coordinateConstraint.get();
    table_->CoordinateMeasure = images.coordinateMeasure.get();
    table_->CurveApproximation = images.curveApproximation.get();
    table_->Dilation = images.dilation.get();
    table_->DirectionAnnotation = images.directionAnnotation.get();
    table_->DirectionConstraint = images.directionConstraint.get();
    table_->DirectionMeasure = images.directionMeasure.get();
    table_->Envelope = images.envelope.get();
    table_->EquationMeasure = images.equationMeasure.get();
    table_->EquationConstraint = images.equationConstraint.get();
    table_->Expression = images.expression.get();
    table_->Function = images.function.get();
    table_->FunctionEquationConstraint = images.functionEquationConstraint.get();
    table_->Incidence = images.incidence.get();
    table_->ExpressionAnnotation = images.expressionAnnotation.get();
    table_->Label = images.label.get();
    table_->LineAxis = images.lineAxis.get();
    table_->LineInfinite = images.lineInfinite.get();
    table_->LineSegment = images.lineSegment.get();
    table_->Locus = images.locus.get();
    table_->Mass = images.mass.get();
    table_->Math2D = images.math2D.get();
    table_->MechanicsMeasure = images.mechanicsMeasure.get();
    table_->Moment = images.moment.get();
    table_->Ngon = images.ngon.get();
    table_->ParametricCurve = images.parametricCurve.get();
    table_->ParallelAnnotation = images.parallelAnnotation.get();
    table_->ParallelConstraint = images.parallelConstraint.get();
    table_->Perpendicular = images.perpendicular.get();
    table_->PerpendicularAnnotation = images.perpendicularAnnotation.get();
    table_->Picture = images.picture.get();
    table_->PlotBox = images.plotBox.get();
    table_->Point = images.point.get();
    table_->PointProportional = images.pointProportional.get();
    table_->Polygon = images.polygon.get();
    table_->Reflection = images.reflection.get();
    table_->ResultantAcceleration = images.resultantAcceleration.get();
    table_->Rotation = images.rotation.get();
    table_->SpringDamperActuator = images.springDamperActuator.get();
    table_->SpringDamperActuatorRotational = images.springDamperActuatorRotational.get();
    table_->TableBox = images.tableBox.get();
    table_->Tangency = images.tangency.get();
    table_->Text = images.text.get();
    table_->Translation = images.translation.get();
    table_->Vector = images.vector.get();
    table_->VectorCoefficientAnnotation = images.vectorCoefficientAnnotation.get();
    table_->VectorCoefficientMeasure = images.vectorCoefficientMeasure.get();
    table_->VectorCoefficientConstraint = images.vectorCoefficientConstraint.get();
    table_->VelocityAcceleration = images.velocityAcceleration.get();
    table_->VelocityAccelerationMeasure = images.velocityAccelerationMeasure.get();
}

// Defined here, where Table is complete, because destroying the table needs its full type. It
// frees the pointers' storage, not the images.
vxViewImages::~vxViewImages() = default;

// The pair (PolarFunction, ParametricCurve), for example, becomes the overload Of(const
// vxPolarFunction&) returning table_->ParametricCurve. The result is null if the constructor was
// given no image for that field.
#define VX_KIND_IMAGE(kind, image)                                                                          \
    vxItemImage* vxViewImages::Of(const vx##kind&) const { return table_->image; }
// Generates the overloads for every pair. A kind may stand only once, either in this list or among
// the imageless kinds below; in both, it would define the same function twice.
VX_VIEW_IMAGES(VX_KIND_IMAGE)
#undef VX_KIND_IMAGE

#define VX_KIND_WITHOUT_IMAGE(kind)                                                                          \
    vxItemImage* vxViewImages::Of(const vx##kind&) const { return nullptr; }
VX_KIND_WITHOUT_IMAGE(AngleBisectorConstraint)
VX_KIND_WITHOUT_IMAGE(MidpointConstraint)
VX_KIND_WITHOUT_IMAGE(PerpendicularBisectorConstraint)
VX_KIND_WITHOUT_IMAGE(Line)
VX_KIND_WITHOUT_IMAGE(Unused45)
#undef VX_KIND_WITHOUT_IMAGE

namespace {

// Carries an item's run-time kind back to a compile-time type. Accept calls the Visit for the
// item's kind, and the answer is left in image, since Visit itself returns nothing.
class ImageOfVisitor : public vxItemVisitor {
public:
    // Keeps a reference to the images, so the visitor must not outlive them; OfItem uses it only
    // within one call.
    explicit ImageOfVisitor(const vxViewImages& images) : images_(images) {}
    using vxItemVisitor::Visit;
// Within each generated Visit the parameter has its exact type, so overload resolution picks that
// kind's Of. A single Visit on the base type could not do this. The override keyword makes the
// compiler reject a kind for which the base visitor has no matching method.
#define VX_VISIT_IMAGE_OF(kind) \
    void Visit(vx##kind& item, const vxItemWeak&) override { image = images_.Of(item); }
    // The list takes two macros and gets the same one twice, so whichever it applies to a kind,
    // the lookup is the same.
    VX_ITEM_KINDS(VX_VISIT_IMAGE_OF, VX_VISIT_IMAGE_OF)
#undef VX_VISIT_IMAGE_OF
    vxItemImage* image = nullptr;

private:
    const vxViewImages& images_;
};

}  // namespace

// Null is the answer both for an empty handle and for a kind without an image, so callers must
// test the result and cannot tell the two cases apart from it.
vxItemImage* vxViewImages::OfItem(const vxItemShared& item) const
{
    if (!item)
        return nullptr;
    // A new visitor for each call starts with a null image, so no answer from an earlier item can
    // remain.
    ImageOfVisitor visitor(*this);
    // Accept also takes the item's own handle, which this visitor ignores. For a vxCircle the path
    // runs from Accept to Visit(vxCircle&), then to Of(const vxCircle&), and ends with the Circle
    // field of the table.
    item->Accept(visitor, item);
    return visitor.image;
}
