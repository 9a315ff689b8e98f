// Vector coefficient labels through the real document: each kind hangs its
// label from the label position under part 1 (the measure with its name);
// requests never take a bare pair; a typed vector is checked whole, then
// each component, the number check before the scale check.
#include <gtest/gtest.h>

#include "ValueLabelTestSupport.h"
#include "operations/vxExpressionUtilities.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxCoordinateImage.h"
#include "drawing/images/vxVectorCoefficientImage.h"
#include "drawing/math/AnnotationText.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/validators/Validator.h"
#include "document/vxLine.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxVectorCoefficient.h"
#include "toolkit/WxText.h"

namespace {

// Vectors AB measured, CD fixed to (2, 1), the segment EF annotated "v".
struct CoefficientFigure {
    // Declared first, so it is built before the item handles and images below and destroyed after
    // them: the handles let go of their items while the document still stands.
    vxDoc doc;
    vxItemShared a, b, c, d, e, g, ab, cd, eg, measure, constraint, annotation;
    vxVectorCoefficientMeasureImage measureImage{2};
    vxVectorCoefficientConstraintImage constraintImage{2};
    vxVectorCoefficientAnnotationImage annotationImage{2};
    const vxViewTransform view = FigureView();

    // Each call takes handles made by an earlier one: points first, then the two vectors and the
    // segment through them, then one label on each. The Add calls hand back weak handles, which
    // are locked here so that the tests can hold the items directly.
    CoefficientFigure()
    {
        a = doc.AddPointAtPosition(s_point(0, 2), SCReal(0.0)).lock();
        b = doc.AddPointAtPosition(s_point(3, 4), SCReal(0.0)).lock();
        c = doc.AddPointAtPosition(s_point(6, 0), SCReal(0.0)).lock();
        d = doc.AddPointAtPosition(s_point(8, 1), SCReal(0.0)).lock();
        e = doc.AddPointAtPosition(s_point(1, -2), SCReal(0.0)).lock();
        g = doc.AddPointAtPosition(s_point(4, -3), SCReal(0.0)).lock();
        ab = doc.AddVector(a, b).lock();
        // D - C is (8, 1) - (6, 0) = (2, 1), the very value the constraint below asks for, so the
        // figure satisfies it from the start and nothing has to move.
        cd = doc.AddVector(c, d).lock();
        eg = doc.AddLineSegment(e, g).lock();
        measure = doc.AddCoefficientMeasure(ab, 1, nullptr, nullptr, false).lock();
        constraint = doc.AddCoefficientConstraint(cd, vxValue::ConstructFromText(u"(2, 1)", 0)).lock();
        annotation = doc.AddCoefficientAnnotation(eg, MUIStringHandleFromText(u"v")).lock();
        for (const vxItemShared& item : {measure, constraint, annotation}) {
            // EXPECT and not ASSERT: a fatal assertion returns from its function with a value
            // expression, which a constructor cannot do.
            EXPECT_TRUE(item);
            // Every label rectangle compared later depends on the font, so it is fixed before
            // anything is drawn or measured.
            UseTestFont(item);
        }
    }
};

// The rectangle of the drawn label is held against two independent sources: its corner against the
// item's label position taken through the view, its size against the text measured on a canvas of
// its own.
TEST(VectorCoefficientImages, EachKindHangsItsLabelFromItsPositionAsPart1)
{
    CoefficientFigure f;
    const struct {
        const char* name;
        vxItemShared item;
        vxValueLabelImage& image;
        int code;
    } cases[] = {
        {"measure", f.measure, f.measureImage, 1},
        {"constraint", f.constraint, f.constraintImage, 0},
        {"annotation", f.annotation, f.annotationImage, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same code goes to the measuring calls below. Were the image's style to differ from
        // it, the expected rectangle would be measured for another form of the label, so this is
        // checked first.
        EXPECT_EQ(c.image.GetLabelStyle(), c.code);
        const DrawnAlone drawn = DrawAlone(c.image, c.item, f.doc, f.view);
        const wxRect bounds = ExpectLabelIsTheWholePicture(drawn, std::string("coefficient_") + c.name);
        // A cast to a reference throws on the wrong type, which gtest reports as a failure, so no
        // null check is needed here or at the casts below.
        auto& attached = dynamic_cast<vxAttachedItem&>(*c.item);
        const wxPoint anchor = f.view.WorldToDevice(attached.GetLabelPosition(0));
        // The anchor is the label's top left corner, not its centre, and it has to match to the
        // pixel.
        EXPECT_EQ(bounds.GetTopLeft(), anchor);
        MathDrawStyle style;
        // Filled from the item and the view, so that the text is measured with the font given to
        // the item in the fixture.
        FillMathDrawStyle(style, *c.item, &f.view);
        DrawingCanvas measuring;
        wxRect expected;
        // An annotation's text comes from its own annotation object; the measure and the
        // constraint are measured from their result. Both ways start at the same anchor.
        if (c.item == f.annotation) {
            GetAnnotationTextRect(expected, &measuring.DC(), dynamic_cast<vxAnnotation&>(*c.item).GetAnnotationObject(),
                                  anchor, &style, c.code);
        } else {
            vxResult result;
            c.item->GetResult(result);
            expected = GetResultLabelRect(&measuring.DC(), result, anchor, style, c.code);
        }
        EXPECT_EQ(bounds, expected);
        ExpectPickedOnInkOnly(c.image, c.item, f.doc, f.view, drawn, 1);
    }
    // Another kind, or a vector coefficient annotation to the measure image
    // (its result is empty): the value images draw only their own.
    EXPECT_EQ(DrawAlone(f.constraintImage, f.ab, f.doc, f.view).recorder.GetPart(1), nullptr);
    // GetPart answers null when nothing was recorded under that number, so a null part 1 means
    // that no label was drawn.
    EXPECT_EQ(DrawAlone(f.annotationImage, f.constraint, f.doc, f.view).recorder.GetPart(1), nullptr);
}

// The measure has no value part (-1), while the other two offer their label, part 1. Both the
// request's content and the type of the target that makes it are checked.
TEST(VectorCoefficientImages, RequestsCarryTheTextButNoBarePair)
{
    CoefficientFigure f;
    EXPECT_EQ(f.measureImage.GetValuePart(), -1);
    EXPECT_EQ(f.constraintImage.GetValuePart(), 1);
    EXPECT_EQ(f.annotationImage.GetValuePart(), 1);
    // Read back from the item instead of written out as (2, 1), so the test does not depend on how
    // the constraint spells its value. It must not be empty, or the request could not be told from
    // the measure's, whose text is empty.
    const std::u16string value = dynamic_cast<vxVectorCoefficientConstraint&>(*f.constraint).GetValueText();
    EXPECT_FALSE(value.empty());
    ExpectRequestForEveryPart(f.measureImage, f.measure, f.doc, f.view, {6, u"", false});
    ExpectRequestForEveryPart(f.constraintImage, f.constraint, f.doc, f.view, {2, value, false});
    ExpectRequestForEveryPart(f.annotationImage, f.annotation, f.doc, f.view, {5, u"v", false});
    const wxRect bounds(3, 4, 50, 30);
    // The pointer cast gives null for a missing target as well as for one of another type, so one
    // check covers both.
    EXPECT_TRUE(std::dynamic_pointer_cast<vxVectorCoefficientConstraintTarget>(
        f.constraintImage.CreateTarget(f.constraint, bounds, 1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<vxVectorCoefficientAnnotationTarget>(
        f.annotationImage.CreateTarget(f.annotation, bounds, 1)));
    // An image makes no target for an item of another kind, even when the part number is one it
    // knows.
    EXPECT_FALSE(f.constraintImage.CreateTarget(f.annotation, bounds, 1));
    EXPECT_FALSE(f.annotationImage.CreateTarget(f.constraint, bounds, 1));
}

TEST(VectorCoefficientImages, TypedVectorsAreCheckedWholeThenEachComponent)
{
    CoefficientFigure f;
    // A second measurement, on CD itself, exists only to lend its name to the typed texts below.
    const vxItemShared named = f.doc.AddCoefficientMeasure(f.cd, 0, nullptr, nullptr, false).lock();
    ASSERT_TRUE(named);
    const std::u16string m = dynamic_cast<vxItemSymbolicResult&>(*named).GetOutputNameText();
    // With an empty name, "(" + m + ", 10^9)" would become "(, 10^9)" and the cases would test
    // broken syntax instead of names.
    ASSERT_FALSE(m.empty());
    ScaleValidator large;
    // Shows that 10^9 fails the scale check by itself, so the mixed cases below do contain two
    // separate reasons for refusal.
    EXPECT_FALSE(large.Test(vxValue::ConstructFromText(u"10^9", 0).GetExpression(0)));
    // The two mixed cases fix the order. In (m, 10^9) the first component is refused for its name
    // before the second is looked at; in (10^9, m) the first is refused for its scale, although a
    // name follows. Checking both components for names first would give the name message twice.
    // The bare 3 fails earlier still, as it has no components.
    const struct {
        std::u16string text;
        wxString message;  // empty: accepted
    } cases[] = {
        {u"(1, -2)", ""},
        {u"(p, q/2)", ""},
        {u"3", "Input must be a vector."},
        {u"(" + m + u", 10^9)", "Constraints cannot contain measurement or expression names."},
        {u"(10^9, " + m + u")", large.GetMessage()},
        {u"(1, 2*" + m + u")", "Constraints cannot contain measurement or expression names."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToWxString(c.text).ToStdString());
        ExpectVerdict(f.constraintImage, f.constraint, f.doc, c.text, c.message);
        // The measure and the annotation accept whatever is typed.
        ExpectVerdict(f.measureImage, f.measure, f.doc, c.text, "");
        ExpectVerdict(f.annotationImage, f.annotation, f.doc, c.text, "");
    }
    // An infinite component fails the number check before the scale check,
    // the reverse of a coordinate pair's order.
    const vxValue infinite = vxValue::ConstructExpression(
        SymExpression(SymVector(SymScalar::ConstructReal(SCReal::ConstructFromKind(SCReal::PlusInfinity)),
                                SymScalar::ConstructInt(1))),
        0);
    // Without an expression the refusals below could come from an empty value and would say
    // nothing about the order of the checks.
    ASSERT_TRUE(infinite.HasExpression());
    // Answers both boxes below with OK, which makes the verdict 1; message holds the text of the
    // latest box, so it is read after each call.
    AnsweringDialogs dialogs(wxID_OK);
    EXPECT_EQ(f.constraintImage.ValidateValue(&f.doc, f.constraint, infinite, true), 1);
    EXPECT_EQ(dialogs.message, "Input must be a valid number.");
    vxCoordinateConstraintImage coordinates(2);
    EXPECT_EQ(coordinates.ValidateValue(&f.doc, f.constraint, infinite, true), 1);
    EXPECT_EQ(dialogs.message, large.GetMessage());
}

TEST(VectorCoefficientImages, AnEditedVectorIsAppliedInOneStepAndARefusedOneInNone)
{
    CoefficientFigure f;
    const DrawnAlone drawn = DrawAlone(f.constraintImage, f.constraint, f.doc, f.view);
    vxEditRequestShared request;
    // The edit begins as from the view: a target over the rectangle the label was drawn in, opened
    // to fill the request. The request's text and value index are used further down.
    f.constraintImage.CreateTarget(f.constraint, drawn.recorder.GetPartBounds(1), 1)->Open(request, &f.doc, f.view);
    ASSERT_TRUE(request);
    auto& constraint = dynamic_cast<vxVectorCoefficientConstraint&>(*f.constraint);
    const size_t steps = UndoSteps(f.doc);
    {
        // The block limits the prepared answer to this one call. 7 is no vector, so a box is
        // shown, and its Cancel turns the verdict into 2.
        AnsweringDialogs dialogs(wxID_CANCEL);
        EXPECT_EQ(f.constraintImage.ValidateValue(&f.doc, f.constraint, vxValue::ConstructFromText(u"7", 0), true), 2);
    }
    EXPECT_EQ(UndoSteps(f.doc), steps);
    // The request still holds the text from before the refusal, so equality shows that the
    // constraint kept its old value.
    EXPECT_EQ(constraint.GetValueText(), request->text);

    const vxValue typed = vxValue::ConstructFromText(u"(1, -3/2)", 0);
    // Validating and applying are separate steps: a verdict of 0 changes nothing by itself, and
    // SetItemValue is what adds the undo step.
    ASSERT_EQ(f.constraintImage.ValidateValue(&f.doc, f.constraint, typed, true), 0);
    ASSERT_TRUE(f.doc.SetItemValue(f.constraint, typed, request->valueIndex, true));
    EXPECT_EQ(UndoSteps(f.doc), steps + 1);
    SymScalar x, y;
    // The stored value and its text parsed anew must both give the typed vector. 1 and -3/2 have
    // exact doubles, so they are compared without a tolerance.
    for (const vxValue& read : {constraint.GetValue(), vxValue::ConstructFromText(constraint.GetValueText(), 0)}) {
        ASSERT_TRUE(SplitVectorExpression(read.GetExpression(0), x, y));
        EXPECT_EQ(x.GetValue().value, 1.0);
        EXPECT_EQ(y.GetValue().value, -1.5);
    }
    // The vector's end follows its start by the typed components.
    s_point start, end;
    auto& vector = dynamic_cast<vxLine&>(*f.cd);
    ASSERT_TRUE(vector.GetPoint1Position(start) && vector.GetPoint2Position(end));
    // D - C was (2, 1) and must now be (1, -1.5). The positions are computed from the constraint,
    // hence the small tolerance.
    EXPECT_NEAR((end.x - start.x).value, 1.0, 1e-9);
    EXPECT_NEAR((end.y - start.y).value, -1.5, 1e-9);
}

TEST(VectorCoefficientImages, KeptPicture)
{
    CoefficientFigure f;
    DrawingCanvas canvas;
    DrawRecorded(canvas.DC(), f.view, f.measureImage, f.measure, f.doc);
    DrawRecorded(canvas.DC(), f.view, f.constraintImage, f.constraint, f.doc);
    DrawRecorded(canvas.DC(), f.view, f.annotationImage, f.annotation, f.doc);
    const wxImage picture = canvas.Picture();
    // Saved before the comparison, so the picture is there to look at when the match fails.
    DrawingCanvas::Save(picture, "coefficient_kept");
    EXPECT_TRUE(MatchesGolden(picture, "vector_coefficient_labels"));
}

}  // namespace
