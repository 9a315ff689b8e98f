/*
 * Draws a curve's equation as a label under part 1 and turns clicks and typed input on it into
 * targets and verdicts. Drawing refreshes the displayed equation, typesets it at the label
 * position and then puts the icon beside the box that came out. The constraints' targets start
 * from the equation text, and typed input passes through a chain of validators. Drawing and the
 * constraints' targets lock the weak item as the kind they handle and stop quietly when that
 * fails.
 */
#include "drawing/images/vxEquationImage.h"

#include "drawing/dc/ktDC.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/validators/Validator.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"

void vxEquationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxEquation> equation(item);
    if (!equation || dc == nullptr || view == nullptr)
        return;
    dc->recorder.BeginPart(1);
    DrawValue(dc, view, item);
}

void vxEquationImage::DrawValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxEquation> equation(item);
    if (!equation || dc == nullptr || view == nullptr)
        return;
    // Must come before GetDisplayedEquation below, or the label would show the equation as it
    // stood at the last update.
    equation->UpdateDisplayedEquation();
    MathDrawStyle style;
    FillMathDrawStyle(style, *equation.item, view);
    const s_point anchor = view->WorldToDeviceReal(equation->GetLabelPosition(0));
    vxResult result = equation->GetDisplayedEquation();
    // The label typesets the result's first value, which the displayed
    // equation leaves as the bare result; the equation shown ("Y = f",
    // "... = 0") is its latest value.
    if (result.GetLatestValue().HasExpression())
        result.first = result.latest;
    // No layout at an integer point first: the icon goes beside the drawn box.
    wxRect box = DrawResultLabelAtPoint(dc, result, anchor, style, GetLabelStyle());
    // The box is passed by reference and grows to take in the icon, so it has to be the drawn one
    // and not an estimate.
    DrawIconBeside(dc, item, box);
}

vxItemTargetShared vxEquationMeasureImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    return MakeOutputNameTarget(item, bounds);
}

vxItemTargetShared vxEquationConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    const vxLockedItem<vxEquationConstraint> constraint(item);
    if (!constraint)
        return nullptr;
    return MakeLabelValueTarget<vxEquationConstraintTarget, vxEditRequestSymbolic>(
        item, bounds, constraint->GetEquationText(), false);
}

int vxEquationConstraintImage::ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report)
{
    IsLineEQValidator equation;
    equation.document = doc;
    equation.item = item;
    ConstraintContentsValidator contents(doc);
    // The manager is given the addresses of the two local validators, so they are declared before
    // it and outlive it.
    ValidatorManager manager(value.GetExpression(0));
    manager.Add(&equation);
    manager.Add(&contents);
    return manager.HasInvalid(report);
}

void vxFunctionEquationConstraintImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxFunctionEquationConstraint> constraint(item);
    if (!constraint)
        return;
    // Holding the parent in a local keeps the raw function pointer below valid until the position
    // has been asked for.
    const vxItemShared parent = constraint->GetParent(0).lock();
    const auto* function = dynamic_cast<const vxFunction*>(parent.get());
    s_point position;
    // The position itself is not used; the call only tells whether there is one. A parent that is
    // no function hides the label as well.
    if (function == nullptr || !function->GetPosition(position))
        return;
    vxEquationImage::Draw(dc, view, item);
}

vxItemTargetShared vxFunctionEquationConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    const vxLockedItem<vxFunctionEquationConstraint> constraint(item);
    if (!constraint)
        return nullptr;
    // Function kind 2 sets the final flag, which lets the request take a bare pair; the other
    // kinds pass false.
    return MakeLabelValueTarget<vxFunctionEquationConstraintTarget, vxEditRequestSymbolic>(
        item, bounds, constraint->GetEquationText(), constraint->GetFunctionKind() == 2);
}

int vxFunctionEquationConstraintImage::ValidateValue(vxDoc*, const vxItemWeak& item, const vxValue& value,
                                                     bool report)
{
    // The item's kind decides here, not the value: any item that is no parametric function
    // equation gets 0, which counts as accepted.
    if (!vxLockedItem<vxParametricFunctionEquationConstraint>(item))
        return 0;
    IsVectorValidator vector;
    ValidatorManager manager(value.GetExpression(0));
    manager.Add(&vector);
    return manager.HasInvalid(report);
}
