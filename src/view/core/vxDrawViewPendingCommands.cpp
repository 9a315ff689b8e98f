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












// ---- applet and page export ----
void vxDrawView::OnExportJavaApplet(wxCommandEvent&) {}  // stub
void vxDrawView::OnExportJavaScript(wxCommandEvent&) {}  // stub
void vxDrawView::OnExportLua(wxCommandEvent&) {}  // stub
void vxDrawView::OnExportWidget(wxCommandEvent&) {}  // stub
void vxDrawView::OnExportHTML(wxCommandEvent&) {}  // stub
void vxDrawView::OnCopyMathematicaApplet(wxCommandEvent&) {}  // stub

// ---- item generator commands (run through the generator runner of the interaction modes) ----
void vxDrawView::OnDrawFunction(wxCommandEvent&) {}  // stub
void vxDrawView::OnDrawLocus(wxCommandEvent&) {}  // stub
void vxDrawView::OnDrawEnvelope(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreateAngleAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreateAngleCongruenceAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreateCircleRadiusAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreateCongruenceAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreateCoordinateAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreateDirectionAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreateDistanceAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreateSlopeAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreateVectorCoefficientAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreatePerpendicularAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnCreateParallelAnnotation(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainTangency(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainSlope(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainPerpendicular(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainIncidence(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainDirection(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainDistance(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainAngle(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainCongruence(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainCoordinate(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainCircleRadius(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainEquationImplicit(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainParallel(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainPointProportional(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstrainVectorCoefficient(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsVelocityAccelerationSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsVelocityAccelerationReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsReactionForceSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsReactionForceReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsPinReactionSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsPinReactionReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsResultantAccelerationSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsResultantAccelerationReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstructAngleBisector(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstructIntersection(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstructMidpoint(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstructParallel(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstructPerpBisector(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstructPolygon(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstructPerpendicular(wxCommandEvent&) {}  // stub
void vxDrawView::OnConstructTangentToCurve(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcAngleSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcAngleReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcAreaSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcAreaReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcCircleRadiusSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcCircleRadiusReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcCoordinateSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcCoordinateReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcDirectionSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcDirectionReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcDistanceSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcDistanceReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcEquationImplicitSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcEquationImplicitReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcEquationParametricSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcEquationParametricReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcPerimeterSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcPerimeterReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcSlopeSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcSlopeReal(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcVectorCoefficientMeasurementSymbolic(wxCommandEvent&) {}  // stub
void vxDrawView::OnCalcVectorCoefficientMeasurementReal(wxCommandEvent&) {}  // stub

// ---- mechanics add commands (the interaction modes' own handlers) ----
void vxDrawView::OnMechanicsAppliedForce(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsAppliedTorque(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsMass(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsMoment(wxCommandEvent&) {}  // stub
void vxDrawView::OnMechanicsVelocityAcceleration(wxCommandEvent&) {}  // stub
