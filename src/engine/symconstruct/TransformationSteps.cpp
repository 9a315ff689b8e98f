// The exact halves of the transformation steps: the defining values handed
// to the transformation objects, and the images of objects under them.
#include "engine/symconstruct/TransformationSteps.h"
#include "engine/symobjects/SymGFunction.h"

#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "engine/symobjects/SymTransformations.h"

// Each Compute runs its numeric base step first, then gives the target an exact counterpart of
// that result. The free steps draw fresh variables from the figure's manager, the defined steps
// read a centre, mirror or vector from the exact values of their parents, and the image step
// carries a source object through a transformation. Whenever a step sets a defining value it
// refreshes the transform straight afterwards, because the image step maps through that stored
// transform. If a cast or a precondition fails, the step returns quietly and only the numeric
// result stands.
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

void SymNullCentralTransformConstruction::Compute()
{
    null_construction::Compute();
    FigureVariableManager* manager = FigureManagerOf(*this);
    // The same target is viewed twice: this cast supplies the numeric centre that values the new
    // variables, and the symbolic view below receives them. Both must succeed.
    auto* vertex = dynamic_cast<gcentral_transform*>(GetTarget().Get());
    SymGTransform* transformation = AsSymGTransform(GetTarget().Get());
    if (manager == nullptr || vertex == nullptr || transformation == nullptr)
        return;
    transformation->SetCentre(manager->NewPointVariables(vertex->GetCentre()));
    transformation->UpdateSymTransform();
}

void SymNullReflectionConstruction::Compute()
{
    null_construction::Compute();
    FigureVariableManager* manager = FigureManagerOf(*this);
    auto* reflection = dynamic_cast<SymGReflection*>(GetTarget().Get());
    if (manager == nullptr || reflection == nullptr)
        return;
    // The qualified call reads the mirror line held by the numeric class, whatever SymGReflection
    // declares under that name, since the fresh variables take their values from it.
    reflection->SetMirrorLine(manager->NewLineVariables(reflection->greflection::GetMirrorLine()));
    reflection->UpdateSymTransform();
}

// Here the transformation is the input and a point is the target, so nothing is rebuilt. The
// centre must already have been set by the step that made the transformation.
void SymConstructPCentralTransform::Compute()
{
    construct_p_central_transform::Compute();
    const SymGTransform* t = AsSymGTransform(transformation.Get());
    if (t == nullptr || target->GetTypeId() != GType::Point || !IsPlaced(target.Get()))
        return;
    StoreSolvedPoint(target.Get(), t->GetCentre());
}

void SymConstructReflectionPP::Compute()
{
    construct_reflection_p_p::Compute();
    SymbolicContext* context = SymbolicContextOf(*this);
    auto* reflection = dynamic_cast<SymGReflection*>(target.Get());
    if (context == nullptr || reflection == nullptr || !IsPlaced(target.Get()))
        return;
    // Reflection in the perpendicular bisector swaps the two points: p = (0, 0) and q = (4, 0)
    // give the mirror x = 2.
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
    // This step sets just the centre; an angle or factor is left as it was.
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

namespace {

bool IsEllipseKind(int typeId) { return typeId == GType::Ellipse || typeId == 3 || typeId == GType::CentralConic; }

// Both ends of the range count: 22 and 26 match, while 21 and 27 go on to the general mapping.
bool IsParametricKind(int typeId)
{
    return typeId == 19 || (typeId >= 22 && typeId <= 26);
}

// The source's exact value mapped into the image by its kind; false when the
// kind has no exact image here.
bool MapExactValue(const gobject* source, gobject* image, const SymGTransform& transformation, const void* inverseFlag,
                   int mode)
{
    // The first matching kind decides. After a match, a failed cast returns false and does not
    // fall through to the general mapping at the end.
    const SymTransform t = transformation.GetSymTransform();
    const int type = source->GetTypeId();
    if (type == GType::FunctionGraph) {
        // A translated or dilated graph stays a graph, read from the vector
        // or the centre and factor alone; any other map makes a curve.
        const auto* from = dynamic_cast<const SymGFunction*>(source);
        if (from == nullptr)
            return false;
        const bool inverse = inverseFlag != nullptr;
        // The image's class must agree with the map. A graph image accepts a translation or
        // dilation and a curve image accepts the rest, so a reflection into a graph or a
        // translation into a curve returns false.
        if (auto* graph = dynamic_cast<SymGFunction*>(image)) {
            if (transformation.IsTranslation()) {
                from->TranslateInto(*graph, transformation.GetVector(), inverse);
                return true;
            }
            if (transformation.IsDilation()) {
                from->DilateInto(*graph, transformation.GetCentre(), GetTransformSymbolicParameter(transformation),
                                 inverse);
                return true;
            }
            return false;
        }
        auto* curve = dynamic_cast<SymGParametricCurve*>(image);
        if (curve == nullptr || transformation.IsTranslation() || transformation.IsDilation())
            return false;
        from->TransformInto(*curve, t, inverse);
        return true;
    }
    if (IsEllipseKind(type)) {
        // A central conic maps like the ellipse kinds.
        const auto* from = dynamic_cast<const SymGCentralConic*>(source);
        SymGBasicEllipse* to = AsSymGBasicEllipse(image);
        if (from == nullptr || to == nullptr)
            return false;
        from->TransformInto(*to, t, inverseFlag);
        return true;
    }
    if (IsParametricKind(type)) {
        const auto* from = dynamic_cast<const SymGParametricCurve*>(source);
        auto* to = dynamic_cast<SymGParametricCurve*>(image);
        if (from == nullptr || to == nullptr)
            return false;
        from->TransformCurveInto(*to, t, inverseFlag != nullptr);
        return true;
    }
    // Remaining kinds map as basic objects, and this is the one branch that uses mode.
    const SymBasicGeomObj* from = AsSymBasicGeomObj(source);
    SymBasicGeomObj* to = AsSymBasicGeomObj(image);
    if (from == nullptr || to == nullptr)
        return false;
    from->TransformInto(*to, t, inverseFlag, mode);
    return true;
}

}  // namespace

void SymConstructTransformationImage::Compute()
{
    construct_transformation_image::Compute();
    // The local hides the member of the same name even inside its own initialiser, so this-> is
    // required.
    const SymGTransform* transformation = AsSymGTransform(this->transformation.Get());
    gobject* output = target.Get();
    if (transformation == nullptr || !IsPlaced(output))
        return;
    // Any non-null object asks for the inverse map.
    const void* inverseFlag = inverse != 0 ? this : nullptr;
    // A false result leaves the flag untouched; it is not cleared here.
    if (MapExactValue(source.Get(), output, *transformation, inverseFlag, sign))
        output->SetFlag(PlanFlag::symbolic_done, true);
}
