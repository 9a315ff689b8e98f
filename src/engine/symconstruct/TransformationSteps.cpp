// The exact halves of the transformation steps: the defining values handed
// to the transformation objects, and the images of objects under them.
#include "engine/symconstruct/TransformationSteps.h"

#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "engine/symobjects/SymTransformations.h"

void SymNullTranslationConstruction::Compute()
{
    null_construction::Compute();
    FigureVariableManager* manager = FigureManagerOf(*this);
    auto* translation = dynamic_cast<SymGTranslation*>(GetTarget().Get());
    if (manager == nullptr || translation == nullptr)
        return;
    translation->SetSymVector(manager->NewPointVariables(translation->vector));
    translation->RebuildTransform();
}

void SymConstructReflectionPP::Compute()
{
    construct_reflection_p_p::Compute();
    SymbolicContext* context = SymbolicContextOf(*this);
    auto* reflection = dynamic_cast<SymGReflection*>(target.Get());
    if (context == nullptr || reflection == nullptr || !IsPlaced(target.Get()))
        return;
    reflection->SetMirrorLine(context->PerpendicularBisectorLine(SymPointOf(p.Get()), SymPointOf(q.Get())));
    reflection->UpdateSymTransform();
}

void SymConstructReflectionL::Compute()
{
    construct_reflection_l::Compute();
    auto* reflection = dynamic_cast<SymGReflection*>(target.Get());
    if (reflection == nullptr || !IsPlaced(target.Get()))
        return;
    reflection->SetMirrorLine(SymLineOf(mirror.Get()));
    reflection->UpdateSymTransform();
}

void SymConstructCentralTransformP::Compute()
{
    construct_central_transform_p::Compute();
    SymGTransform* transformation = AsSymGTransform(target.Get());
    if (transformation == nullptr || !IsPlaced(target.Get()))
        return;
    transformation->SetCentre(SymPointOf(centre.Get()));
    transformation->UpdateSymTransform();
}

void SymConstructTranslationV::Compute()
{
    construct_translation_v::Compute();
    auto* translation = dynamic_cast<SymGTranslation*>(target.Get());
    const auto* v = dynamic_cast<const SymGVector*>(vector.Get());
    if (translation == nullptr || v == nullptr || !IsPlaced(target.Get()))
        return;
    translation->SetSymVector(v->GetDisplacement());
    translation->RebuildTransform();
}

void SymConstructTransformationImage::Compute()
{
    construct_transformation_image::Compute();
    const SymGTransform* transformation = AsSymGTransform(this->transformation.Get());
    gobject* output = target.Get();
    if (transformation == nullptr || !IsPlaced(output))
        return;
    const SymTransform t = transformation->GetSymTransform();
    // Any non-null object asks for the inverse map.
    const void* inverseFlag = inverse != 0 ? this : nullptr;
    const SymBasicGeomObj* from = AsSymBasicGeomObj(source.Get());
    SymBasicGeomObj* to = AsSymBasicGeomObj(output);
    if (from == nullptr || to == nullptr)
        return;
    from->TransformInto(*to, t, inverseFlag, sign);
    output->SetFlag(PlanFlag::symbolic_done, true);
}
