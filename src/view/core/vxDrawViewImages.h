/*
 * Declares the holder that gives code two views of one set of images: a list of base pointers for
 * work that treats them alike, and a typed field per class for work that needs a particular one.
 * Constructing the struct fills both, so no separate setup call is needed. The image headers are
 * included here rather than forward declared, which also gives the constructor's source file the
 * complete classes it needs to create the objects.
 */
#pragma once

// The item images a drawing view draws with: one object of each image class,
// made in a fixed order with the argument each takes (the points 5, most
// others 2, some none). Shared with the drawing contexts;
// GUI thread only.

#include <memory>
#include <vector>

#include "drawing/images/vxAngleImage.h"
#include "drawing/images/vxAppliedForceImage.h"
#include "drawing/images/vxArcDistanceImage.h"
#include "drawing/images/vxAreaPerimeterMeasureImage.h"
#include "drawing/images/vxCircleRadiusImage.h"
#include "drawing/images/vxCircleImage.h"
#include "drawing/images/vxCongruenceImage.h"
#include "drawing/images/vxConicImage.h"
#include "drawing/images/vxCoordinateImage.h"
#include "drawing/images/vxDirectionImage.h"
#include "drawing/images/vxDistanceImage.h"
#include "drawing/images/vxEnvelopeImage.h"
#include "drawing/images/vxEquationImage.h"
#include "drawing/images/vxIncidenceImage.h"
#include "drawing/images/vxLabelImage.h"
#include "drawing/images/vxLineCacheItemImage.h"
#include "drawing/images/vxLineImages.h"
#include "drawing/images/vxMassImage.h"
#include "drawing/images/vxMath2DImage.h"
#include "drawing/images/vxMotionImages.h"
#include "drawing/images/vxParallelImage.h"
#include "drawing/images/vxPerpendicularImage.h"
#include "drawing/images/vxPictureImage.h"
#include "drawing/images/vxPinnedImage.h"
#include "drawing/images/vxPlotBoxImage.h"
#include "drawing/images/vxPointImages.h"
#include "drawing/images/vxPolygonImage.h"
#include "drawing/images/vxSpringDamperActuatorImage.h"
#include "drawing/images/vxTextImage.h"
#include "drawing/images/vxTransformImages.h"
#include "drawing/images/vxVectorCoefficientImage.h"

// Copying this struct copies pointers, not images: both copies then draw with the same objects,
// and a change to an image made through one shows in the other. A new image class needs a field
// here and a matching Make call in the constructor; with the field alone the pointer stays null
// and the list lacks the image.
struct vxDrawViewImages {
    // Takes no arguments and leaves every field below set, with one list entry per field.
    vxDrawViewImages();

    // Every image, in the order made.
    std::vector<std::shared_ptr<vxItemImage>> all;

    // From here on, each field shares ownership with its entry in the list. Assigning a new image
    // to a field alone leaves the old one in the list, so code walking the list and code using the
    // field would then work on different objects; replace both together. On destruction the fields
    // go first, being declared after the list, and the list then drops its own references. An
    // image outlives the struct only while someone else still holds a pointer to it.
    std::shared_ptr<vxAngleAnnotationImage> angleAnnotation;
    std::shared_ptr<vxAngleMeasureImage> angleMeasure;
    std::shared_ptr<vxAngleConstraintImage> angleConstraint;
    std::shared_ptr<vxAppliedForceImage> appliedForce;
    std::shared_ptr<vxAppliedTorqueImage> appliedTorque;
    std::shared_ptr<vxArcImage> arc;
    std::shared_ptr<vxArcDistanceAnnotationImage> arcDistanceAnnotation;
    std::shared_ptr<vxArcDistanceMeasureImage> arcDistanceMeasure;
    std::shared_ptr<vxAreaPerimeterMeasureImage> areaPerimeterMeasure;
    std::shared_ptr<vxCircleImage> circle;
    std::shared_ptr<vxCircleRadiusAnnotationImage> circleRadiusAnnotation;
    std::shared_ptr<vxCircleRadiusMeasureImage> circleRadiusMeasure;
    std::shared_ptr<vxCircleRadiusConstraintImage> circleRadiusConstraint;
    std::shared_ptr<vxConicImage> conic;
    // One of the images constructed without an argument, as is congruenceConstraint after it.
    std::shared_ptr<vxCongruenceAnnotationImage> congruenceAnnotation;
    std::shared_ptr<vxCongruenceConstraintImage> congruenceConstraint;
    std::shared_ptr<vxCoordinateAnnotationImage> coordinateAnnotation;
    std::shared_ptr<vxCoordinateConstraintImage> coordinateConstraint;
    std::shared_ptr<vxCoordinateMeasureImage> coordinateMeasure;
    std::shared_ptr<vxCurveApproximationImage> curveApproximation;
    std::shared_ptr<vxDilationImage> dilation;
    std::shared_ptr<vxDirectionAnnotationImage> directionAnnotation;
    std::shared_ptr<vxDirectionConstraintImage> directionConstraint;
    std::shared_ptr<vxDirectionMeasureImage> directionMeasure;
    // The distance images run measure, constraint, annotation, whereas the angle ones run
    // annotation, measure, constraint. Don't work out a list position from the pattern of another
    // group; use the named field.
    std::shared_ptr<vxDistanceMeasureImage> distanceMeasure;
    std::shared_ptr<vxDistanceConstraintImage> distanceConstraint;
    std::shared_ptr<vxDistanceAnnotationImage> distanceAnnotation;
    std::shared_ptr<vxEnvelopeImage> envelope;
    std::shared_ptr<vxEquationMeasureImage> equationMeasure;
    std::shared_ptr<vxEquationConstraintImage> equationConstraint;
    std::shared_ptr<vxExpressionImage> expression;
    std::shared_ptr<vxFunctionImage> function;
    std::shared_ptr<vxFunctionEquationConstraintImage> functionEquationConstraint;
    std::shared_ptr<vxIncidenceImage> incidence;
    // Stands after incidence, apart from expression, in the list as well as here. The fields are
    // declared in the same sequence as the constructor's calls, but the list follows the calls, so
    // reordering declarations alone wouldn't change it.
    std::shared_ptr<vxExpressionAnnotationImage> expressionAnnotation;
    std::shared_ptr<vxLabelImage> label;
    std::shared_ptr<vxLineAxisImage> lineAxis;
    std::shared_ptr<vxLineInfiniteImage> lineInfinite;
    std::shared_ptr<vxLineSegmentImage> lineSegment;
    std::shared_ptr<vxLocusImage> locus;
    std::shared_ptr<vxMassImage> mass;
    std::shared_ptr<vxMath2DImage> math2D;
    std::shared_ptr<vxMechanicsMeasureImage> mechanicsMeasure;
    std::shared_ptr<vxMomentImage> moment;
    std::shared_ptr<vxNgonImage> ngon;
    std::shared_ptr<vxParametricCurveImage> parametricCurve;
    std::shared_ptr<vxParallelAnnotationImage> parallelAnnotation;
    std::shared_ptr<vxParallelConstraintImage> parallelConstraint;
    std::shared_ptr<vxPerpendicularImage> perpendicular;
    std::shared_ptr<vxPerpendicularAnnotationImage> perpendicularAnnotation;
    std::shared_ptr<vxPictureImage> picture;
    std::shared_ptr<vxPlotBoxImage> plotBox;
    // The one image constructed with 5. It is the 53rd made, so it sits at all[52].
    std::shared_ptr<vxPointImage> point;
    std::shared_ptr<vxPointProportionalImage> pointProportional;
    std::shared_ptr<vxPolygonImage> polygon;
    std::shared_ptr<vxReflectionImage> reflection;
    std::shared_ptr<vxResultantAccelerationImage> resultantAcceleration;
    std::shared_ptr<vxRotationImage> rotation;
    std::shared_ptr<vxSpringDamperActuatorImage> springDamperActuator;
    std::shared_ptr<vxSpringDamperActuatorRotationalImage> springDamperActuatorRotational;
    std::shared_ptr<vxTableBoxImage> tableBox;
    std::shared_ptr<vxTangencyImage> tangency;
    std::shared_ptr<vxTextImage> text;
    std::shared_ptr<vxTranslationImage> translation;
    // Inside this struct the bare name vector now means this field, so the container type has to
    // keep its std:: prefix.
    std::shared_ptr<vxVectorImage> vector;
    std::shared_ptr<vxVectorCoefficientAnnotationImage> vectorCoefficientAnnotation;
    std::shared_ptr<vxVectorCoefficientMeasureImage> vectorCoefficientMeasure;
    std::shared_ptr<vxVectorCoefficientConstraintImage> vectorCoefficientConstraint;
    std::shared_ptr<vxVelocityAccelerationImage> velocityAcceleration;
    // Last one made, at all[69], which gives the list 70 entries. An image appended after it
    // leaves the existing positions unchanged.
    std::shared_ptr<vxVelocityAccelerationMeasureImage> velocityAccelerationMeasure;
};
