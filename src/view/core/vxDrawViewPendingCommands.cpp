// Handlers of commands that other parts of the program carry out, bound
// in the command table now so that every menu item, tool and panel button
// reaches the view. Each is an empty stub (marked "// stub") until the
// command is built; its real body replaces the stub under the same name.
//
// Names chosen here for handlers that had none yet ("On" and the command
// name, "OnUpdate" and the command name for its update rule):
//   OnUpdateViewHide, OnUpdateViewShow, OnUpdateViewToggleShow
//   OnUpdateEditDetails, OnUpdateEditProperties, OnUpdateEditCurveDomain
//   OnUpdateEditConvertMeasurementToConstraint, OnUpdateEditConvertConstraintToMeasurement, OnUpdateEditConvertSymbolicToReal
//   OnUpdateEditConvertRealToSymbolic, OnCalcStop, OnUpdateCalcStop
//   OnCalcGo, OnUpdateCalcGo, OnCalcUseAssumptions
//   OnUpdateCalcUseAssumptions, OnCalcUseIv, OnUpdateCalcUseIv
//   OnCalcShowName, OnUpdateCalcShowName, OnCalcShowIv
//   OnUpdateCalcShowIv, OnCalcShowInOutputWindow, OnUpdateCalcShowInOutputWindow
//   OnCalcShowOnDiagram, OnUpdateCalcShowOnDiagram, OnCalcCloseOutputTab
//   OnCalcTooBigForDiagram, OnUpdateCalcTooBigForDiagram, OnUpdateMechanicsSpringDamperActuator
//   OnUpdateMechanicsSpring, OnUpdateMechanicsDamper, OnUpdateMechanicsActuator
//   OnUpdateConstructAreaUnderArc, OnUpdateMechanicsVelocityAccelerationSymbolic, OnUpdateMechanicsVelocityAccelerationReal
//   OnUpdateMechanicsReactionForceSymbolic, OnUpdateMechanicsReactionForceReal, OnUpdateMechanicsPinReactionSymbolic
//   OnUpdateMechanicsPinReactionReal, OnUpdateMechanicsResultantAccelerationSymbolic, OnUpdateMechanicsResultantAccelerationReal
//   OnUpdateMechanicsAppliedForce, OnUpdateMechanicsAppliedTorque, OnUpdateMechanicsMass
//   OnUpdateMechanicsMoment, OnUpdateMechanicsVelocityAcceleration, OnCopyContentMathml
//   OnCopyPresentationMathml, OnCopyTexWikipedia, OnCopyTexStandalone
//   OnCopyTexInline, OnCopyDeriveInput, OnCopyMapleInput
//   OnCopyMathematicaInput, OnCopyMupadInput, OnCopyMaximaInput
//   OnCopyNspireInput, OnCopyStringInput, OnCopyC
//   OnCopyCpp, OnCopyJava, OnCopyJavascript
//   OnCopyActionscript, OnCopyCsharp, OnCopyLua
//   OnCopyVba, OnCopyVbDotnet, OnDrawFunction
//   OnDrawLocus, OnDrawEnvelope, OnCreateAngleAnnotation
//   OnCreateAngleCongruenceAnnotation, OnCreateCircleRadiusAnnotation, OnCreateCongruenceAnnotation
//   OnCreateCoordinateAnnotation, OnCreateDirectionAnnotation, OnCreateDistanceAnnotation
//   OnCreateSlopeAnnotation, OnCreateVectorCoefficientAnnotation, OnCreatePerpendicularAnnotation
//   OnCreateParallelAnnotation, OnConstrainTangency, OnConstrainSlope
//   OnConstrainPerpendicular, OnConstrainIncidence, OnConstrainDirection
//   OnConstrainDistance, OnConstrainAngle, OnConstrainCongruence
//   OnConstrainCoordinate, OnConstrainCircleRadius, OnConstrainEquationImplicit
//   OnConstrainParallel, OnConstrainPointProportional, OnConstrainVectorCoefficient
//   OnMechanicsVelocityAccelerationSymbolic, OnMechanicsVelocityAccelerationReal, OnMechanicsReactionForceSymbolic
//   OnMechanicsReactionForceReal, OnMechanicsPinReactionSymbolic, OnMechanicsPinReactionReal
//   OnMechanicsResultantAccelerationSymbolic, OnMechanicsResultantAccelerationReal, OnConstructAngleBisector
//   OnConstructIntersection, OnConstructMidpoint, OnConstructParallel
//   OnConstructPerpBisector, OnConstructPolygon, OnConstructPerpendicular
//   OnConstructTangentToCurve, OnCalcAngleSymbolic, OnCalcAngleReal
//   OnCalcAreaSymbolic, OnCalcAreaReal, OnCalcCircleRadiusSymbolic
//   OnCalcCircleRadiusReal, OnCalcCoordinateSymbolic, OnCalcCoordinateReal
//   OnCalcDirectionSymbolic, OnCalcDirectionReal, OnCalcDistanceSymbolic
//   OnCalcDistanceReal, OnCalcEquationImplicitSymbolic, OnCalcEquationImplicitReal
//   OnCalcEquationParametricSymbolic, OnCalcEquationParametricReal, OnCalcPerimeterSymbolic
//   OnCalcPerimeterReal, OnCalcSlopeSymbolic, OnCalcSlopeReal
//   OnCalcVectorCoefficientMeasurementSymbolic, OnCalcVectorCoefficientMeasurementReal, OnMechanicsAppliedForce
//   OnMechanicsAppliedTorque, OnMechanicsMass, OnMechanicsMoment
//   OnMechanicsVelocityAcceleration
#include "view/core/vxDrawView.h"

#include <wx/event.h>













// ---- mechanics add commands (the interaction modes' own handlers) ----
void vxDrawView::OnMechanicsAppliedForce(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsAppliedTorque(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsMass(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsMoment(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsVelocityAcceleration(wxCommandEvent&) {}  // stub
