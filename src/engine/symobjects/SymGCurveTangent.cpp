#include "engine/symobjects/SymGCurveTangent.h"

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/StepChoice.h"
#include "engine/symconstruct/SymConstructionClasses.h"

bool SymGCurveTangent::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (open_equations != 4)
        return false;
    return step_choice::Make<SymConstructCurveTangent>(out, make, context_, parts[0].Get(), parts[1].Get(),
                                                       parts[2].Get());
}

bool TakesPointOnCurveEdge(const constraint_engine& engine, const gobject* point, const gobject* curve)
{
    if (point == nullptr || curve == nullptr)
        return false;
    switch (curve->GetTypeId()) {
    case GType::Ellipse:
    case 18:  // function graph
    case 19:  // polar function graph
    case 23:  // envelope
    case 24:  // circle envelope
    case 25:  // parametric curve
    case 26:  // draggable parametric curve
    case GType::CentralConic:
        return true;
    case 22:  // locus: not when the point is the one it traces
        return engine.FindEdgeOfKind(point, curve, GKind::Dependency) == nullptr &&
               engine.FindEdgeOfKind(curve, point, GKind::Dependency) == nullptr;
    default:
        return false;
    }
}
