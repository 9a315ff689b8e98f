// The generator runner of the drawing view and the commands that build a
// construction, constraint, annotation or measurement from the selection.
#include <memory>

#include <wx/event.h>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "view/core/vxDrawView.h"
#include "view/modes/vxAnnotationGenerators.h"
#include "view/modes/vxConstraintGenerators.h"
#include "view/modes/vxConstructionGenerators.h"
#include "view/modes/vxMeasureGenerators.h"

namespace {

// The command's undo step and its update batch live and go together: the
// value edit that keeps the step open keeps the figure's re-solve waiting
// too, and the batch (declared last) ends before the step records.
struct StepAndBatch {
    StepAndBatch(vxDoc* doc, const wxString& label) : step(doc, label), batch(doc) {}
    vxDocUndo step;
    vxDocResolveConstraints batch;
};

template <class Generator, class... Fields>
void Run(vxDrawView& view, Fields... fields)
{
    Generator generator(fields...);
    view.RunGenerator(generator);
}

}  // namespace

bool vxDrawView::RunGenerator(ItemGenerator& generator)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return false;
    bool editing = false;
    {
        const auto held = std::make_shared<StepAndBatch>(doc, generator.GetLabel());
        const std::shared_ptr<vxDocUndo> step(held, &held->step);
        vxItemWeak result;
        generator.Generate(result, *doc);
        // Without a result the step ends uncommitted: whatever the generator
        // changed on its way goes back with it.
        if (result.expired())
            return false;
        step->Commit();
        generator.PlaceNewItem(*this, result);
        if (generator.EditsValue()) {
            // The held batch solves again when the edit ends; this solve only
            // places the new item for its label.
            if (generator.SolvesBeforeEdit())
                doc->UpdateNumericResults();
            editing = EditNewValue(result, step, nullptr, nullptr, true);
        }
        if (generator.NeedsSymbolicResult())
            doc->UpdateSymbolicResults(false);
        // A value being typed keeps its field where it opened.
        if (!editing)
            MoveNewLabelClear(result);
        ClearSelectionAndEndMode();
    }
    // The solve at the batch's end found the addition over-constraining: its
    // step stays open in the report until the user settles the conflict,
    // which starts now, before any other input (an undo typed ahead) reaches
    // a figure whose step is not recorded yet. An open value edit hands the
    // report over when it ends.
    if (!editing)
        if (std::shared_ptr<vxDocConstraintAddedReport> record = doc->TakeConstraintAddedReport())
            EnterConflictResolution(record);
    return true;
}

// ---- constructions ----
void vxDrawView::OnConstructAngleBisector(wxCommandEvent&) { Run<AngleBisectorGenerator>(*this); }
void vxDrawView::OnConstructIntersection(wxCommandEvent&) { Run<IntersectionGenerator>(*this); }
void vxDrawView::OnConstructMidpoint(wxCommandEvent&) { Run<MidpointGenerator>(*this); }
void vxDrawView::OnConstructParallel(wxCommandEvent&) { Run<ParallelGenerator>(*this); }
void vxDrawView::OnConstructPerpBisector(wxCommandEvent&) { Run<PerpendicularBisectorGenerator>(*this); }
void vxDrawView::OnConstructPolygon(wxCommandEvent&) { Run<PolygonGenerator>(*this); }
void vxDrawView::OnConstructPerpendicular(wxCommandEvent&) { Run<PerpendicularGenerator>(*this); }
void vxDrawView::OnConstructTangentToCurve(wxCommandEvent&) { Run<TangencyGenerator>(*this); }

// ---- constraints ----
void vxDrawView::OnConstrainAngle(wxCommandEvent&) { Run<AngleConstraintGenerator>(*this); }
void vxDrawView::OnConstrainCircleRadius(wxCommandEvent&) { Run<CircleRadiusConstraintGenerator>(*this); }
void vxDrawView::OnConstrainCongruence(wxCommandEvent&) { Run<CongruenceConstraintGenerator>(*this); }
void vxDrawView::OnConstrainCoordinate(wxCommandEvent&) { Run<CoordinateConstraintGenerator>(*this); }
void vxDrawView::OnConstrainDirection(wxCommandEvent&) { Run<DirectionConstraintGenerator>(*this, 1); }
void vxDrawView::OnConstrainSlope(wxCommandEvent&) { Run<DirectionConstraintGenerator>(*this, 0); }
void vxDrawView::OnConstrainDistance(wxCommandEvent&) { Run<DistanceConstraintGenerator>(*this); }
void vxDrawView::OnConstrainEquationImplicit(wxCommandEvent&) { Run<EquationConstraintGenerator>(*this, 1); }
void vxDrawView::OnConstrainIncidence(wxCommandEvent&) { Run<IncidenceConstraintGenerator>(*this); }
void vxDrawView::OnConstrainParallel(wxCommandEvent&) { Run<ParallelConstraintGenerator>(*this); }
void vxDrawView::OnConstrainPerpendicular(wxCommandEvent&) { Run<PerpendicularConstraintGenerator>(*this); }
void vxDrawView::OnConstrainPointProportional(wxCommandEvent&) { Run<PointProportionalGenerator>(*this); }
void vxDrawView::OnConstrainTangency(wxCommandEvent&) { Run<TangencyConstraintGenerator>(*this); }
void vxDrawView::OnConstrainVectorCoefficient(wxCommandEvent&) { Run<VectorCoefficientConstraintGenerator>(*this); }

// ---- annotations ----
void vxDrawView::OnCreateAngleAnnotation(wxCommandEvent&) { Run<AngleAnnotationGenerator>(*this); }
void vxDrawView::OnCreateAngleCongruenceAnnotation(wxCommandEvent&)
{
    Run<AngleCongruenceAnnotationGenerator>(*this);
}
void vxDrawView::OnCreateCircleRadiusAnnotation(wxCommandEvent&) { Run<CircleRadiusAnnotationGenerator>(*this); }
void vxDrawView::OnCreateCongruenceAnnotation(wxCommandEvent&) { Run<CongruenceAnnotationGenerator>(*this); }
void vxDrawView::OnCreateCoordinateAnnotation(wxCommandEvent&) { Run<CoordinateAnnotationGenerator>(*this); }
void vxDrawView::OnCreateDirectionAnnotation(wxCommandEvent&) { Run<DirectionAnnotationGenerator>(*this, 1); }
void vxDrawView::OnCreateSlopeAnnotation(wxCommandEvent&) { Run<DirectionAnnotationGenerator>(*this, 0); }
void vxDrawView::OnCreateDistanceAnnotation(wxCommandEvent&) { Run<DistanceAnnotationGenerator>(*this); }
void vxDrawView::OnCreateParallelAnnotation(wxCommandEvent&) { Run<ParallelAnnotationGenerator>(*this); }
void vxDrawView::OnCreatePerpendicularAnnotation(wxCommandEvent&) { Run<PerpendicularAnnotationGenerator>(*this); }
void vxDrawView::OnCreateVectorCoefficientAnnotation(wxCommandEvent&)
{
    Run<VectorCoefficientAnnotationGenerator>(*this);
}

// ---- measurements: symbolic (0) and real (1) ----
void vxDrawView::OnCalcAngleSymbolic(wxCommandEvent&) { Run<AngleMeasureGenerator>(*this, 0); }
void vxDrawView::OnCalcAngleReal(wxCommandEvent&) { Run<AngleMeasureGenerator>(*this, 1); }
void vxDrawView::OnCalcAreaSymbolic(wxCommandEvent&) { Run<AreaMeasureGenerator>(*this, 0); }
void vxDrawView::OnCalcAreaReal(wxCommandEvent&) { Run<AreaMeasureGenerator>(*this, 1); }
void vxDrawView::OnCalcCircleRadiusSymbolic(wxCommandEvent&) { Run<CircleRadiusMeasureGenerator>(*this, 0); }
void vxDrawView::OnCalcCircleRadiusReal(wxCommandEvent&) { Run<CircleRadiusMeasureGenerator>(*this, 1); }
void vxDrawView::OnCalcCoordinateSymbolic(wxCommandEvent&) { Run<CoordinateMeasureGenerator>(*this, 0); }
void vxDrawView::OnCalcCoordinateReal(wxCommandEvent&) { Run<CoordinateMeasureGenerator>(*this, 1); }
void vxDrawView::OnCalcDirectionSymbolic(wxCommandEvent&) { Run<DirectionMeasureGenerator>(*this, 1, 0); }
void vxDrawView::OnCalcDirectionReal(wxCommandEvent&) { Run<DirectionMeasureGenerator>(*this, 1, 1); }
void vxDrawView::OnCalcSlopeSymbolic(wxCommandEvent&) { Run<DirectionMeasureGenerator>(*this, 0, 0); }
void vxDrawView::OnCalcSlopeReal(wxCommandEvent&) { Run<DirectionMeasureGenerator>(*this, 0, 1); }
void vxDrawView::OnCalcVectorCoefficientMeasurementSymbolic(wxCommandEvent&)
{
    Run<VectorCoefficientMeasureGenerator>(*this, 0);
}
void vxDrawView::OnCalcVectorCoefficientMeasurementReal(wxCommandEvent&)
{
    Run<VectorCoefficientMeasureGenerator>(*this, 1);
}
void vxDrawView::OnCalcDistanceSymbolic(wxCommandEvent&) { Run<DistanceMeasureGenerator>(*this, 0); }
void vxDrawView::OnCalcDistanceReal(wxCommandEvent&) { Run<DistanceMeasureGenerator>(*this, 1); }
void vxDrawView::OnCalcEquationImplicitSymbolic(wxCommandEvent&) { Run<EquationMeasureGenerator>(*this, 1, 0); }
void vxDrawView::OnCalcEquationImplicitReal(wxCommandEvent&) { Run<EquationMeasureGenerator>(*this, 1, 1); }
void vxDrawView::OnCalcEquationParametricSymbolic(wxCommandEvent&) { Run<EquationMeasureGenerator>(*this, 0, 0); }
void vxDrawView::OnCalcEquationParametricReal(wxCommandEvent&) { Run<EquationMeasureGenerator>(*this, 0, 1); }
void vxDrawView::OnCalcPerimeterSymbolic(wxCommandEvent&) { Run<PerimeterMeasureGenerator>(*this, 0); }
void vxDrawView::OnCalcPerimeterReal(wxCommandEvent&) { Run<PerimeterMeasureGenerator>(*this, 1); }

// ---- mechanics measurements ----
void vxDrawView::OnMechanicsPinReactionSymbolic(wxCommandEvent&) { Run<PinReactionMeasureGenerator>(*this, 0); }
void vxDrawView::OnMechanicsPinReactionReal(wxCommandEvent&) { Run<PinReactionMeasureGenerator>(*this, 1); }
void vxDrawView::OnMechanicsReactionForceSymbolic(wxCommandEvent&) { Run<ReactionForceMeasureGenerator>(*this, 0); }
void vxDrawView::OnMechanicsReactionForceReal(wxCommandEvent&) { Run<ReactionForceMeasureGenerator>(*this, 1); }
void vxDrawView::OnMechanicsResultantAccelerationSymbolic(wxCommandEvent&)
{
    Run<ResultantAccelerationGenerator>(*this, 0);
}
void vxDrawView::OnMechanicsResultantAccelerationReal(wxCommandEvent&)
{
    Run<ResultantAccelerationGenerator>(*this, 1);
}
void vxDrawView::OnMechanicsVelocityAccelerationSymbolic(wxCommandEvent&)
{
    Run<VelocityAccelerationMeasureGenerator>(*this, 0);
}
void vxDrawView::OnMechanicsVelocityAccelerationReal(wxCommandEvent&)
{
    Run<VelocityAccelerationMeasureGenerator>(*this, 1);
}
