#include "view/core/vxViewImages.h"

#include "drawing/images/vxAngleImage.h"
#include "drawing/images/vxAppliedForceImage.h"
#include "drawing/images/vxAreaPerimeterMeasureImage.h"
#include "drawing/images/vxCircleImage.h"
#include "drawing/images/vxCongruenceImage.h"
#include "drawing/images/vxConicImage.h"
#include "drawing/images/vxCoordinateImage.h"
#include "drawing/images/vxDirectionImage.h"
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

// The image each kind is drawn by; a kind not listed has none.
#define VX_VIEW_IMAGES(X)                                                                                   \
    X(AngleAnnotation, AngleAnnotation) X(AngleConstraint, AngleConstraint) X(AngleMeasure, AngleMeasure)   \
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

// The image classes, in the order the view makes them, with the number
// each is made with.
#define VX_IMAGE_CLASSES(X)                                                                                  \
    X(AngleAnnotation, 2) X(AngleMeasure, 2) X(AngleConstraint, 2) X(AppliedForce, 2) X(AppliedTorque, 2)   \
    X(Arc, 2) X(AreaPerimeterMeasure, 2) X(Circle, 2) X(Conic, 2) X(CongruenceAnnotation, 2)               \
    X(CongruenceConstraint, 2) X(CoordinateAnnotation, 2) X(CoordinateConstraint, 2) X(CoordinateMeasure, 2) \
    X(CurveApproximation, 2) X(Dilation, 2) X(DirectionAnnotation, 2) X(DirectionConstraint, 2)             \
    X(DirectionMeasure, 2) X(Envelope, 2) X(EquationMeasure, 2) X(EquationConstraint, 2) X(Expression, 2)   \
    X(Function, 2) X(FunctionEquationConstraint, 2) X(Incidence, 2) X(ExpressionAnnotation, 2) X(Label, 2)  \
    X(LineAxis, 2) X(LineInfinite, 2) X(LineSegment, 2) X(Locus, 2) X(Mass, 2) X(Math2D, 2)                 \
    X(MechanicsMeasure, 2) X(Moment, 2) X(Ngon, 2) X(ParametricCurve, 2) X(ParallelAnnotation, 2)           \
    X(ParallelConstraint, 2) X(Perpendicular, 2) X(PerpendicularAnnotation, 2) X(Picture, 2) X(PlotBox, 2)  \
    X(Point, 5) X(PointProportional, 2) X(Polygon, 2) X(Reflection, 2) X(ResultantAcceleration, 2)          \
    X(Rotation, 2) X(SpringDamperActuator, 2) X(SpringDamperActuatorRotational, 2) X(TableBox, 2)           \
    X(Tangency, 2) X(Text, 2) X(Translation, 2) X(Vector, 2) X(VectorCoefficientAnnotation, 2)              \
    X(VectorCoefficientMeasure, 2) X(VectorCoefficientConstraint, 2) X(VelocityAcceleration, 2)             \
    X(VelocityAccelerationMeasure, 2)

struct vxViewImages::Table {
#define VX_IMAGE_MEMBER(image, margin) vx##image##Image* image = nullptr;
    VX_IMAGE_CLASSES(VX_IMAGE_MEMBER)
#undef VX_IMAGE_MEMBER
};

template <class T>
T* vxViewImages::Make(int margin)
{
    auto image = std::make_unique<T>(margin);
    T* raw = image.get();
    all_.push_back(std::move(image));
    return raw;
}

vxViewImages::vxViewImages() : table_(std::make_unique<Table>())
{
#define VX_MAKE_IMAGE(image, margin) table_->image = Make<vx##image##Image>(margin);
    VX_IMAGE_CLASSES(VX_MAKE_IMAGE)
#undef VX_MAKE_IMAGE
    function_ = table_->Function;
    incidence_ = table_->Incidence;
    envelope_ = table_->Envelope;
}

vxViewImages::~vxViewImages() = default;

#define VX_KIND_IMAGE(kind, image)                                                                          \
    vxItemImage* vxViewImages::Of(const vx##kind&) const { return table_->image; }
VX_VIEW_IMAGES(VX_KIND_IMAGE)
#undef VX_KIND_IMAGE

#define VX_KIND_WITHOUT_IMAGE(kind)                                                                          \
    vxItemImage* vxViewImages::Of(const vx##kind&) const { return nullptr; }
VX_KIND_WITHOUT_IMAGE(AngleBisectorConstraint)
VX_KIND_WITHOUT_IMAGE(MidpointConstraint)
VX_KIND_WITHOUT_IMAGE(PerpendicularBisectorConstraint)
VX_KIND_WITHOUT_IMAGE(Line)
VX_KIND_WITHOUT_IMAGE(Unused45)
// Not built yet: the dimension-line images of distances, arc lengths and radii.
VX_KIND_WITHOUT_IMAGE(ArcDistanceAnnotation)
VX_KIND_WITHOUT_IMAGE(ArcDistanceMeasure)
VX_KIND_WITHOUT_IMAGE(CircleRadiusAnnotation)
VX_KIND_WITHOUT_IMAGE(CircleRadiusMeasure)
VX_KIND_WITHOUT_IMAGE(CircleRadiusConstraint)
VX_KIND_WITHOUT_IMAGE(DistanceAnnotation)
VX_KIND_WITHOUT_IMAGE(DistanceConstraint)
VX_KIND_WITHOUT_IMAGE(DistanceMeasure)
#undef VX_KIND_WITHOUT_IMAGE

namespace {

class ImageOfVisitor : public vxItemVisitor {
public:
    explicit ImageOfVisitor(const vxViewImages& images) : images_(images) {}
    using vxItemVisitor::Visit;
#define VX_VISIT_IMAGE_OF(kind) \
    void Visit(vx##kind& item, const vxItemWeak&) override { image = images_.Of(item); }
    VX_ITEM_KINDS(VX_VISIT_IMAGE_OF, VX_VISIT_IMAGE_OF)
#undef VX_VISIT_IMAGE_OF
    vxItemImage* image = nullptr;

private:
    const vxViewImages& images_;
};

}  // namespace

vxItemImage* vxViewImages::OfItem(const vxItemShared& item) const
{
    if (!item)
        return nullptr;
    ImageOfVisitor visitor(*this);
    item->Accept(visitor, item);
    return visitor.image;
}
