// Coordinate labels through the real document: each kind draws its label
// alone under part 1, centred on the label position; the pick finds it on
// its ink and nowhere beside it; the constraint's typed pair is checked as a
// pair, then component by component, and applied as one step.
#include <gtest/gtest.h>

#include "ValueLabelTestSupport.h"
#include "operations/vxExpressionUtilities.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxCoordinateImage.h"
#include "drawing/math/AnnotationText.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/validators/Validator.h"
#include "items/vxCoordinate.h"
#include "toolkit/WxText.h"

namespace {

// A (6, 3) measured, P (2, 1) fixed by its coordinates, B (4, 0) annotated.
struct CoordinateFigure {
    // Declared first, so the document is built before the items and destroyed after the pointers
    // to them have been released.
    vxDoc doc;
    vxItemShared a, b, p, measure, constraint, annotation;
    vxCoordinateMeasureImage measureImage{2};
    vxCoordinateConstraintImage constraintImage{2};
    vxCoordinateAnnotationImage annotationImage{2};
    const vxViewTransform view = FigureView();

    CoordinateFigure()
    {
        a = doc.AddPointAtPosition(s_point(6, 3), SCReal(0.0)).lock();
        b = doc.AddPointAtPosition(s_point(4, 0), SCReal(0.0)).lock();
        p = doc.AddPointAtPosition(s_point(2, 1), SCReal(0.0)).lock();
        measure = doc.AddCoordinateMeasure(a, 0, nullptr, nullptr, false).lock();
        // The typed pair is where P already stands, so the constraint has no reason to move the
        // point and the labels stay where the tests expect them.
        constraint = doc.AddCoordinateConstraint(p, vxValue::ConstructFromText(u"(2, 1)", 0)).lock();
        annotation = doc.AddCoordinateAnnotation(b, MUIStringHandleFromText(u"P")).lock();
        for (const vxItemShared& item : {measure, constraint, annotation})
            UseTestFont(item);
        // The measure's label shows a computed result, so drawing must wait for it. EXPECT is used
        // because the ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(WaitForResult(measure));
    }
    std::u16string MeasureName() const
    {
        // The name is asked of the item, not written into the tests, so the refused inputs built
        // from it always name a measurement that exists in this document.
        return dynamic_cast<vxItemSymbolicResult&>(*measure).GetOutputNameText();
    }
};

// The label's box as the result labels (or the annotation texts) lay it out
// at the device point of the label position with the code of the kind.
wxRect ExpectedBox(ktDC& dc, const vxItemShared& item, const vxViewTransform& view, int code, bool annotation)
{
    auto& attached = dynamic_cast<vxAttachedItem&>(*item);
    const wxPoint anchor = view.WorldToDevice(attached.GetLabelPosition(0));
    MathDrawStyle style;
    // The layout style is filled from the item and the view, so the test font set on the item also
    // governs the expected box.
    FillMathDrawStyle(style, *item, &view);
    wxRect box;
    if (annotation) {
        // Annotations are laid out from their text, measures and constraints from their result.
        // Both go straight to the layout functions and not through the image class, so the box is
        // an independent check on what the image draws.
        GetAnnotationTextRect(box, &dc, dynamic_cast<vxAnnotation&>(*item).GetAnnotationObject(), anchor, &style,
                              code);
    } else {
        vxResult result;
        item->GetResult(result);
        box = GetResultLabelRect(&dc, result, anchor, style, code);
    }
    return box;
}

TEST(CoordinateImages, EachKindDrawsOneLabelAsPart1FoundOnItsInkAlone)
{
    CoordinateFigure f;
    const struct {
        const char* name;
        vxItemShared item;
        vxValueLabelImage& image;
        int code;
        bool annotation;
    } cases[] = {
        {"measure", f.measure, f.measureImage, 3, false},
        {"constraint", f.constraint, f.constraintImage, 2, false},
        {"annotation", f.annotation, f.annotationImage, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.image.GetLabelStyle(), c.code);
        const DrawnAlone drawn = DrawAlone(c.image, c.item, f.doc, f.view);
        const wxRect bounds = ExpectLabelIsTheWholePicture(drawn, std::string("coordinate_") + c.name);
        // Measuring needs a drawing context too; a separate canvas leaves the drawn picture and
        // its recording untouched.
        DrawingCanvas measuring;
        EXPECT_EQ(bounds, ExpectedBox(measuring.DC(), c.item, f.view, c.code, c.annotation));
        ExpectPickedOnInkOnly(c.image, c.item, f.doc, f.view, drawn, 1);
    }
    // The measure's label carries its name: wider than its value alone.
    DrawingCanvas measuring;
    // The same result is laid out twice, with code 3 and with code 2. The margin of 10 pixels
    // makes sure that the difference is the name and not a rounding of the width.
    EXPECT_GT(ExpectedBox(measuring.DC(), f.measure, f.view, 3, false).width,
              ExpectedBox(measuring.DC(), f.measure, f.view, 2, false).width + 10);
}

TEST(CoordinateImages, NothingIsDrawnForAnotherKindAnEmptyTextOrNoView)
{
    CoordinateFigure f;
    const vxItemShared empty = f.doc.AddCoordinateAnnotation(f.p, MUIStringHandleEmpty()).lock();
    ASSERT_TRUE(empty);
    const struct {
        const char* name;
        vxItemShared item;
        vxItemImage& image;
    } cases[] = {
        {"a point to the measure image", f.a, f.measureImage},
        {"the measure to the annotation image", f.measure, f.annotationImage},
        {"an annotation without text", empty, f.annotationImage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawnAlone drawn = DrawAlone(c.image, c.item, f.doc, f.view);
        // Both the recording and the picture are looked at: a part without ink would still answer
        // to a click, and ink without a part could never be picked.
        EXPECT_EQ(drawn.recorder.GetPart(1), nullptr);
        EXPECT_TRUE(MarkedPixels(drawn.picture).empty());
    }
    DrawingCanvas canvas;
    canvas.DC().StartRecording(-1);
    f.constraintImage.Draw(&canvas.DC(), nullptr, f.constraint);
    // Without a context there is nowhere to record, so this call is checked only by its returning.
    // The expectation below concerns the call before it, which had a context but no view.
    f.constraintImage.Draw(nullptr, &f.view, f.constraint);
    canvas.DC().StopRecording();
    EXPECT_EQ(canvas.DC().GetRecorder().GetPart(1), nullptr);
}

TEST(CoordinateImages, TargetsHandOutTheirKindsRequestForEveryPart)
{
    CoordinateFigure f;
    EXPECT_EQ(f.measureImage.GetValuePart(), -1);
    EXPECT_EQ(f.constraintImage.GetValuePart(), 1);
    EXPECT_EQ(f.annotationImage.GetValuePart(), 1);
    // The text is read back from the constraint, so the expected request follows the item's own
    // way of writing the pair instead of a fixed spelling.
    const std::u16string value = dynamic_cast<vxCoordinateConstraint&>(*f.constraint).GetValueText();
    EXPECT_FALSE(value.empty());
    // The measure has the value part -1, and its request is expected with an empty text and false;
    // the two kinds with value part 1 hand out their text and true.
    ExpectRequestForEveryPart(f.measureImage, f.measure, f.doc, f.view, {6, u"", false});
    ExpectRequestForEveryPart(f.constraintImage, f.constraint, f.doc, f.view, {2, value, true});
    ExpectRequestForEveryPart(f.annotationImage, f.annotation, f.doc, f.view, {5, u"P", true});
    const wxRect bounds(10, 20, 30, 12);
    // The cast yields null for a target of any other class, so this checks the kind of the target
    // as well as its existence.
    EXPECT_TRUE(std::dynamic_pointer_cast<vxCoordinateConstraintTarget>(
        f.constraintImage.CreateTarget(f.constraint, bounds, 1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<vxCoordinateAnnotationTarget>(
        f.annotationImage.CreateTarget(f.annotation, bounds, 1)));
    // Items of another kind give no target.
    EXPECT_FALSE(f.constraintImage.CreateTarget(f.measure, bounds, 1));
    EXPECT_FALSE(f.annotationImage.CreateTarget(f.constraint, bounds, 1));
}

TEST(CoordinateImages, TypedPairsAreCheckedWholeThenXThenY)
{
    CoordinateFigure f;
    const std::u16string m = f.MeasureName();
    ASSERT_FALSE(m.empty());
    const wxString pair = "Input must be a coordinate pair.";
    const wxString contents = "Constraints cannot contain measurement or expression names.";
    // Takes the expected wording from the validator itself, by letting it refuse a value. Test has
    // to run before GetMessage, and the expectation makes sure that it really refused.
    const auto scaleMessage = [](const char16_t* refused) {
        ScaleValidator scale;
        EXPECT_FALSE(scale.Test(vxValue::ConstructFromText(refused, 0).GetExpression(0)));
        return scale.GetMessage();
    };
    const wxString scale = scaleMessage(u"10^9"), tiny = scaleMessage(u"0.000000001");
    // Two rows hold a fault in each component and so fix the order. (name, 10^9) reports the
    // contents of x, and (10^9, name) reports the scale of x. If the contents of both components
    // were checked before any scale, the second would report the contents instead.
    const struct {
        std::u16string text;
        vxItemImage& image;
        wxString message;  // empty: accepted
    } cases[] = {
        {u"(3, 2)", f.constraintImage, ""},
        {u"(a+1, 2*b)", f.constraintImage, ""},
        {u"3", f.constraintImage, pair},
        // x names a measurement: refused for it before y (too large) is looked at.
        {u"(" + m + u", 10^9)", f.constraintImage, contents},
        {u"(10^9, " + m + u")", f.constraintImage, scale},
        {u"(1, 10^9)", f.constraintImage, scale},
        {u"(1, " + m + u"+1)", f.constraintImage, contents},
        // The annotation's chain has no contents check.
        {u"(" + m + u", 1)", f.annotationImage, ""},
        {u"(0.000000001, 1)", f.annotationImage, tiny},
        {u"3", f.annotationImage, pair},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToWxString(c.text).ToStdString());
        // The constraint is passed even for the rows that use the annotation's image: the verdict
        // there differs because the image brings its own chain of checks.
        ExpectVerdict(c.image, f.constraint, f.doc, c.text, c.message);
    }
}

TEST(CoordinateImages, AnEditedPairIsAppliedInOneStepAndARefusedOneInNone)
{
    CoordinateFigure f;
    const DrawnAlone drawn = DrawAlone(f.constraintImage, f.constraint, f.doc, f.view);
    const vxItemTargetShared target =
        f.constraintImage.CreateTarget(f.constraint, drawn.recorder.GetPartBounds(1), 1);
    vxEditRequestShared request;
    target->Open(request, &f.doc, f.view);
    ASSERT_TRUE(request);
    auto& constraint = dynamic_cast<vxCoordinateConstraint&>(*f.constraint);
    // Counted before any attempt, so that the refused value can be shown to add nothing and the
    // accepted one exactly one step.
    const size_t steps = UndoSteps(f.doc);
    {
        AnsweringDialogs dialogs(wxID_OK);
        const vxValue refused = vxValue::ConstructFromText(u"(" + f.MeasureName() + u", 1)", 0);
        // The result is 1 for a refused value and 0 for an accepted one, the reverse of what a
        // truth test would suggest.
        EXPECT_EQ(f.constraintImage.ValidateValue(&f.doc, f.constraint, refused, true), 1);
    }
    EXPECT_EQ(UndoSteps(f.doc), steps);
    // The request was opened before the refused attempt, so its text is the old value, and
    // equality shows that the constraint kept it.
    EXPECT_EQ(constraint.GetValueText(), request->text);

    const vxValue typed = vxValue::ConstructFromText(u"(3, 5/2)", 0);
    // Checking does not apply anything; the document changes only through SetItemValue below,
    // which needs the value index the request was opened with.
    ASSERT_EQ(f.constraintImage.ValidateValue(&f.doc, f.constraint, typed, true), 0);
    ASSERT_TRUE(f.doc.SetItemValue(f.constraint, typed, request->valueIndex, true));
    EXPECT_EQ(UndoSteps(f.doc), steps + 1);
    SymScalar x, y;
    ASSERT_TRUE(SplitVectorExpression(constraint.GetValue().GetExpression(0), x, y));
    EXPECT_EQ(x.GetValue().value, 3.0);
    // The fraction 5/2 arrives as 2.5. Both 3 and 2.5 are exact in binary, so plain equality is
    // enough.
    EXPECT_EQ(y.GetValue().value, 2.5);
    // The text the editor opens with next time reads back as the same pair.
    const vxValue reread = vxValue::ConstructFromText(constraint.GetValueText(), 0);
    ASSERT_TRUE(SplitVectorExpression(reread.GetExpression(0), x, y));
    EXPECT_EQ(x.GetValue().value, 3.0);
    EXPECT_EQ(y.GetValue().value, 2.5);
}

TEST(CoordinateImages, DraggingTheLabelMovesTheWholePicture)
{
    CoordinateFigure f;
    for (const vxItemShared& item : {f.measure, f.constraint, f.annotation}) {
        // The three images have different classes, and the conditional operator needs one common
        // type, hence the casts to the shared base.
        vxValueLabelImage& image = item == f.measure      ? static_cast<vxValueLabelImage&>(f.measureImage)
                                   : item == f.constraint ? static_cast<vxValueLabelImage&>(f.constraintImage)
                                                          : static_cast<vxValueLabelImage&>(f.annotationImage);
        const DrawnAlone before = DrawAlone(image, item, f.doc, f.view);
        item->MoveBy(s_vector(1.0, -0.5), 1);
        const DrawnAlone after = DrawAlone(image, item, f.doc, f.view);
        // 48 pixels a world unit, y upward in the world.
        const wxRect moved = before.recorder.GetPartBounds(1);
        // In numbers: 1.0 to the right is 48 pixels, and -0.5 in the world is 24 pixels down,
        // which adds 24 to the device y. The size must not change.
        EXPECT_EQ(after.recorder.GetPartBounds(1), wxRect(moved.x + 48, moved.y + 24, moved.width, moved.height));
        const std::vector<wxPoint> was = MarkedPixels(before.picture), is = MarkedPixels(after.picture);
        // The loop reads both lists with one index, so unequal lengths have to end the test here.
        // The pairs match because a shift by whole pixels leaves the order of the pixels as it
        // was.
        ASSERT_EQ(was.size(), is.size());
        for (size_t i = 0; i < was.size(); ++i)
            ASSERT_EQ(is[i], was[i] + wxPoint(48, 24));
    }
}

TEST(CoordinateImages, KeptPicture)
{
    CoordinateFigure f;
    // This setting outlives the test, so it is switched off again right after the drawing and
    // before the comparison, where a failure could no longer leave it on for other tests.
    SetItemIconsShown(true);
    DrawingCanvas canvas;
    DrawRecorded(canvas.DC(), f.view, f.measureImage, f.measure, f.doc);
    DrawRecorded(canvas.DC(), f.view, f.constraintImage, f.constraint, f.doc);
    DrawRecorded(canvas.DC(), f.view, f.annotationImage, f.annotation, f.doc);
    SetItemIconsShown(false);
    const wxImage picture = canvas.Picture();
    // The picture is saved before it is compared, and under a different name from the golden one,
    // so the two stay apart when they disagree.
    DrawingCanvas::Save(picture, "coordinate_kept");
    EXPECT_TRUE(MatchesGolden(picture, "coordinate_labels"));
}

}  // namespace
