/*
 * Draws labels for values and coordinates, and checks coordinates typed into them. The coordinate
 * images fetch a result or an annotation text and leave the drawing to the two label methods of
 * vxValueLabelImage, which measure the label, put the icon beside it and then draw the text.
 * Edited values go through ValidatePairComponents, which tests the pair as a whole and then each
 * component with validators supplied by the calling image.
 */
#include "drawing/images/vxCoordinateImage.h"

#include "operations/vxExpressionUtilities.h"
#include "drawing/dc/ktDC.h"
#include "drawing/math/AnnotationText.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/validators/Validator.h"
#include "items/vxCoordinate.h"

// ---- the label-only drawing ----

void vxValueLabelImage::DrawValueLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                       const vxResult& result, int modeWord)
{
    // Keeps the item alive while the plain pointer taken from it below is in use.
    const vxItemShared locked = item.lock();
    auto* attached = dynamic_cast<vxAttachedItem*>(locked.get());
    if (dc == nullptr || view == nullptr || attached == nullptr)
        return;
    MathDrawStyle style;
    FillMathDrawStyle(style, *attached, view);
    // Set after the style has been filled, so the caller's mode is the one that holds.
    style.mode = modeWord;
    dc->recorder.BeginPart(1);
    const s_point world = attached->GetLabelPosition(0);
    const wxPoint anchor = view->WorldToDevice(world);
    // The same position twice: the label is measured and its icon placed from the whole-pixel
    // anchor, while the text is drawn at the unrounded point.
    const s_point real = view->WorldToDeviceReal(world);
    wxRect box = GetResultLabelRect(dc, result, anchor, style, GetLabelStyle());
    DrawIconBeside(dc, item, box);
    DrawResultLabelAtPoint(dc, result, real, style, GetLabelStyle());
}

void vxValueLabelImage::DrawAnnotationLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                            const MUIObjectHandle& text)
{
    const vxItemShared locked = item.lock();
    auto* attached = dynamic_cast<vxAttachedItem*>(locked.get());
    // The order matters: IsNull has to be tested before the text is dereferenced for IsEmpty. An
    // empty text leaves no part and no icon behind.
    if (dc == nullptr || view == nullptr || attached == nullptr || text.IsNull() || text->IsEmpty())
        return;
    const wxPoint anchor = view->WorldToDevice(attached->GetLabelPosition(0));
    dc->recorder.BeginPart(1);
    MathDrawStyle style;
    FillMathDrawStyle(style, *attached, view);
    // These two values replace whatever the fill chose, and they must be in place before
    // measuring, since the same style serves for the rectangle and the text.
    style.mode = 0;
    style.mathSettings = 15;
    wxRect box;
    GetAnnotationTextRect(box, dc, text, anchor, &style, GetLabelStyle());
    DrawIconBeside(dc, item, box);
    DrawAnnotationText(box, dc, text, anchor, &style, GetLabelStyle());
}

// Returns 0 when nothing objects, otherwise the first verdict that is not 0. The later checks are
// then not run, so an invalid x hides whatever is wrong with y.
int ValidatePairComponents(const vxValue& value, bool report, Validator& whole,
                           const std::function<void(std::vector<std::unique_ptr<Validator>>&)>& makeChain)
{
    const SymExpression& expression = value.GetExpression(0);
    ValidatorManager first(expression);
    first.Add(&whole);
    if (const int verdict = first.HasInvalid(report))
        return verdict;
    SymScalar x, y;
    // An expression that passes as a whole but cannot be split ends here with 0, and makeChain is
    // not called.
    if (!SplitVectorExpression(expression, x, y))
        return 0;
    for (const SymScalar& component : {x, y}) {
        // Each component gets newly made validators. The chain owns them and the manager receives
        // plain pointers, so the chain is declared first and is destroyed after the manager.
        std::vector<std::unique_ptr<Validator>> chain;
        makeChain(chain);
        ValidatorManager manager{SymExpression(component)};
        for (const auto& validator : chain)
            manager.Add(validator.get());
        if (const int verdict = manager.HasInvalid(report))
            return verdict;
    }
    return 0;
}

// ---- coordinates ----

void vxCoordinateImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    DrawValue(dc, view, item);
}

void vxCoordinateImage::DrawValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxCoordinate> coordinate(item);
    if (!coordinate)
        return;
    vxResult result;
    coordinate->GetResult(result);
    // The numeric-only setting is passed on as the label's mode word.
    DrawValueLabel(dc, view, item, result, coordinate->IsNumericOnly());
}

vxItemTargetShared vxCoordinateMeasureImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    return MakeOutputNameTarget(item, bounds);
}

// Null for an item that is no coordinate constraint. The part is ignored, so a click on any part
// gives the same target, filled with the value text of this moment.
vxItemTargetShared vxCoordinateConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    const vxLockedItem<vxCoordinateConstraint> constraint(item);
    if (!constraint)
        return nullptr;
    return MakeLabelValueTarget<vxCoordinateConstraintTarget, vxEditRequestSymbolic>(
        item, bounds, constraint->GetValueText(), true);
}

int vxCoordinateConstraintImage::ValidateValue(vxDoc* doc, const vxItemWeak&, const vxValue& value, bool report)
{
    IsCoordinateValidator pair;
    // The lambda runs only during this call, once for each component reached, so capturing the
    // document pointer is enough and pair can live on the stack.
    return ValidatePairComponents(value, report, pair, [doc](std::vector<std::unique_ptr<Validator>>& chain) {
        chain.push_back(std::make_unique<ScaleValidator>());
        chain.push_back(std::make_unique<IsANumberValidator>());
        chain.push_back(std::make_unique<ConstraintContentsValidator>(doc));
        chain.push_back(std::make_unique<IsNotEquality>());
    });
}

// A missing or empty annotation text needs no test here, as DrawAnnotationLabel returns on it.
void vxCoordinateAnnotationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxCoordinateAnnotation> annotation(item);
    if (annotation)
        DrawAnnotationLabel(dc, view, item, annotation->GetAnnotationObject());
}

vxItemTargetShared vxCoordinateAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    const vxLockedItem<vxCoordinateAnnotation> annotation(item);
    if (!annotation)
        return nullptr;
    return MakeLabelValueTarget<vxCoordinateAnnotationTarget, vxEditRequestAnnotation>(
        item, bounds, annotation->GetValueText(), true);
}

// Each component must pass only the scale and number checks. The constraint's tests of contents
// and equality are left out, so the document is not needed.
int vxCoordinateAnnotationImage::ValidateValue(vxDoc*, const vxItemWeak&, const vxValue& value, bool report)
{
    IsCoordinateValidator pair;
    return ValidatePairComponents(value, report, pair, [](std::vector<std::unique_ptr<Validator>>& chain) {
        chain.push_back(std::make_unique<ScaleValidator>());
        chain.push_back(std::make_unique<IsANumberValidator>());
    });
}
