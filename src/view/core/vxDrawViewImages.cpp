/*
 * Builds the whole set of item images in one pass and leaves each of them reachable in two ways.
 * The constructor calls one helper per image class; the helper creates the object, appends it to
 * the common list and hands back a pointer of the exact class for the named field. List and fields
 * therefore share the same objects, and the sequence of calls alone decides the list order.
 */
#include "view/core/vxDrawViewImages.h"

namespace {

// Image is named at the call, while the argument types are deduced, so one template serves
// constructors with and without arguments. Image must convert to vxItemImage by pointer, or the
// append to the list won't compile.
template <class Image, class... Argument>
std::shared_ptr<Image> Make(std::vector<std::shared_ptr<vxItemImage>>& all, Argument... argument)
{
    // With an empty pack this is make_shared<Image>(), so a class listed without a number needs a
    // constructor callable with no arguments.
    auto image = std::make_shared<Image>(argument...);
    // The list stores a base-class pointer to the same object and adds a second owner; no image is
    // copied.
    all.push_back(image);
    return image;
}

}  // namespace

// The list starts empty and the named pointers null; both are filled only by the calls below. If
// one of them throws, the images made so far are released with the members.
vxDrawViewImages::vxDrawViewImages()
{
    // First call, so this image is all[0] and angleMeasure is all[1]. Inserting or moving a line
    // shifts the index of every image after it.
    angleAnnotation = Make<vxAngleAnnotationImage>(all, 2);
    angleMeasure = Make<vxAngleMeasureImage>(all, 2);
    angleConstraint = Make<vxAngleConstraintImage>(all, 2);
    appliedForce = Make<vxAppliedForceImage>(all, 2);
    appliedTorque = Make<vxAppliedTorqueImage>(all, 2);
    arc = Make<vxArcImage>(all, 2);
    arcDistanceAnnotation = Make<vxArcDistanceAnnotationImage>(all, 2);
    arcDistanceMeasure = Make<vxArcDistanceMeasureImage>(all, 2);
    areaPerimeterMeasure = Make<vxAreaPerimeterMeasureImage>(all, 2);
    circle = Make<vxCircleImage>(all, 2);
    circleRadiusAnnotation = Make<vxCircleRadiusAnnotationImage>(all, 2);
    circleRadiusMeasure = Make<vxCircleRadiusMeasureImage>(all, 2);
    circleRadiusConstraint = Make<vxCircleRadiusConstraintImage>(all, 2);
    conic = Make<vxConicImage>(all, 2);
    congruenceAnnotation = Make<vxCongruenceAnnotationImage>(all);
    congruenceConstraint = Make<vxCongruenceConstraintImage>(all);
    coordinateAnnotation = Make<vxCoordinateAnnotationImage>(all, 2);
    coordinateConstraint = Make<vxCoordinateConstraintImage>(all, 2);
    coordinateMeasure = Make<vxCoordinateMeasureImage>(all, 2);
    curveApproximation = Make<vxCurveApproximationImage>(all);
    dilation = Make<vxDilationImage>(all, 2);
    directionAnnotation = Make<vxDirectionAnnotationImage>(all, 2);
    directionConstraint = Make<vxDirectionConstraintImage>(all, 2);
    directionMeasure = Make<vxDirectionMeasureImage>(all, 2);
    distanceMeasure = Make<vxDistanceMeasureImage>(all, 2);
    distanceConstraint = Make<vxDistanceConstraintImage>(all, 2);
    distanceAnnotation = Make<vxDistanceAnnotationImage>(all, 2);
    envelope = Make<vxEnvelopeImage>(all);
    equationMeasure = Make<vxEquationMeasureImage>(all, 2);
    equationConstraint = Make<vxEquationConstraintImage>(all, 2);
    expression = Make<vxExpressionImage>(all, 2);
    function = Make<vxFunctionImage>(all, 2);
    functionEquationConstraint = Make<vxFunctionEquationConstraintImage>(all, 2);
    incidence = Make<vxIncidenceImage>(all, 2);
    expressionAnnotation = Make<vxExpressionAnnotationImage>(all, 2);
    label = Make<vxLabelImage>(all, 2);
    lineAxis = Make<vxLineAxisImage>(all, 2);
    lineInfinite = Make<vxLineInfiniteImage>(all, 2);
    lineSegment = Make<vxLineSegmentImage>(all, 2);
    locus = Make<vxLocusImage>(all);
    mass = Make<vxMassImage>(all, 2);
    math2D = Make<vxMath2DImage>(all, 2);
    mechanicsMeasure = Make<vxMechanicsMeasureImage>(all, 2);
    moment = Make<vxMomentImage>(all, 2);
    ngon = Make<vxNgonImage>(all);
    parametricCurve = Make<vxParametricCurveImage>(all);
    parallelAnnotation = Make<vxParallelAnnotationImage>(all);
    parallelConstraint = Make<vxParallelConstraintImage>(all);
    perpendicular = Make<vxPerpendicularImage>(all, 2);
    perpendicularAnnotation = Make<vxPerpendicularAnnotationImage>(all, 2);
    picture = Make<vxPictureImage>(all);
    plotBox = Make<vxPlotBoxImage>(all);
    point = Make<vxPointImage>(all, 5);
    // Gets 2; the 5 goes to the plain point image alone.
    pointProportional = Make<vxPointProportionalImage>(all, 2);
    polygon = Make<vxPolygonImage>(all);
    reflection = Make<vxReflectionImage>(all, 2);
    resultantAcceleration = Make<vxResultantAccelerationImage>(all, 2);
    rotation = Make<vxRotationImage>(all, 2);
    springDamperActuator = Make<vxSpringDamperActuatorImage>(all, 2);
    springDamperActuatorRotational = Make<vxSpringDamperActuatorRotationalImage>(all, 2);
    tableBox = Make<vxTableBoxImage>(all);
    tangency = Make<vxTangencyImage>(all, 2);
    text = Make<vxTextImage>(all);
    translation = Make<vxTranslationImage>(all, 2);
    vector = Make<vxVectorImage>(all, 2);
    vectorCoefficientAnnotation = Make<vxVectorCoefficientAnnotationImage>(all, 2);
    vectorCoefficientMeasure = Make<vxVectorCoefficientMeasureImage>(all, 2);
    vectorCoefficientConstraint = Make<vxVectorCoefficientConstraintImage>(all, 2);
    velocityAcceleration = Make<vxVelocityAccelerationImage>(all, 2);
    velocityAccelerationMeasure = Make<vxVelocityAccelerationMeasureImage>(all, 2);
}
