#include "engine/symobjects/SymGCurveTangent.h"

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/StepChoice.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"

namespace {
constexpr int kLocusTypeId = 22, kEllipseKindTypeId = 3;
}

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
    const int type = curve->GetTypeId();
    // A locus takes no edge from the point it traces.
    if (type == kLocusTypeId)
        return engine.FindEdgeOfKind(point, curve, GKind::Dependency) == nullptr &&
               engine.FindEdgeOfKind(curve, point, GKind::Dependency) == nullptr;
    // The curves with a curve part, but for circles (incidence edges) and
    // the ellipse-kind id 3, which no point-on-curve edge names.
    return HasSymGCurvePart(type) && type != GType::Circle && type != kEllipseKindTypeId;
}
