/*
 * Shows a vector's components, or an annotation's text, as a value label, makes the targets
 * through which the label is used, and checks an entered pair. The drawing methods and the two
 * editable targets lock the weak item as the type they need, and do nothing or return null when
 * the lock yields no item. The constraint image has no drawing method of its own, so it draws
 * through the measure's and shows the result, while its target is filled from the constraint's
 * value text.
 */
#include "drawing/images/vxVectorCoefficientImage.h"

#include "drawing/validators/Validator.h"
#include "items/vxVectorCoefficient.h"

void vxVectorCoefficientMeasureImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxVectorCoefficient> coefficient(item);
    if (!coefficient)
        return;
    vxResult result;
    coefficient->GetResult(result);
    DrawValueLabel(dc, view, item, result, 0);
}

vxItemTargetShared vxVectorCoefficientMeasureImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    return MakeOutputNameTarget(item, bounds);
}

vxItemTargetShared vxVectorCoefficientConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds,
                                                                    int)
{
    const vxLockedItem<vxVectorCoefficientConstraint> constraint(item);
    if (!constraint)
        return nullptr;
    return MakeLabelValueTarget<vxVectorCoefficientConstraintTarget, vxEditRequestSymbolic>(
        item, bounds, constraint->GetValueText(), false);
}

int vxVectorCoefficientConstraintImage::ValidateValue(vxDoc* doc, const vxItemWeak&, const vxValue& value,
                                                      bool report)
{
    // The vector check is handed over together with a callback that fills a validator chain. Each
    // run of the callback makes new validators, owned by the chain it is given, so no validator is
    // shared between runs.
    IsVectorValidator vector;
    // The number check comes before the scale check here, unlike coordinates.
    return ValidatePairComponents(value, report, vector, [doc](std::vector<std::unique_ptr<Validator>>& chain) {
        chain.push_back(std::make_unique<IsANumberValidator>());
        chain.push_back(std::make_unique<ScaleValidator>());
        chain.push_back(std::make_unique<ConstraintContentsValidator>(doc));
        chain.push_back(std::make_unique<IsNotEquality>());
    });
}

void vxVectorCoefficientAnnotationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxVectorCoefficientAnnotation> annotation(item);
    if (annotation)
        DrawAnnotationLabel(dc, view, item, annotation->GetAnnotationObject());
}

vxItemTargetShared vxVectorCoefficientAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds,
                                                                    int)
{
    const vxLockedItem<vxVectorCoefficientAnnotation> annotation(item);
    if (!annotation)
        return nullptr;
    return MakeLabelValueTarget<vxVectorCoefficientAnnotationTarget, vxEditRequestAnnotation>(
        item, bounds, annotation->GetValueText(), false);
}
