// Pinned result images through the real document: expressions and
// expression annotations drawn into the test canvas, their pin while
// selected, picked as the view picks and opened for editing.
#include <gtest/gtest.h>

#include "BoxImageTestSupport.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"
#include "drawing/images/vxPinnedImage.h"
#include "items/vxExpression.h"
#include "toolkit/PixelGeometry.h"

namespace {

// A fixed face and size for both items, so that text widths and the kept picture do not depend on
// the default font.
const wxFont kItemFont = wxFont(wxFontInfo(10).FaceName("DejaVu Sans"));

struct PinnedFigure {
    // Device positions, converted to logical ones when the items are added. They are 200 pixels
    // apart vertically, so the two labels and their pins can be drawn on one canvas without
    // touching.
    static inline const wxPoint kExpressionAt{300, 200};
    static inline const wxPoint kAnnotationAt{300, 400};

    vxDoc doc;
    vxViewTransform view = FigureView();
    vxItemShared expression, annotation;
    vxExpressionImage expressionImage;
    vxExpressionAnnotationImage annotationImage;

    PinnedFigure()
    {
        const vxValue three = vxValue::ConstructFromText(u"3", 0);
        expression = doc.AddExpression(view.DeviceToLogical(kExpressionAt), MUIStringHandleFromText(u"1+2"), 0,
                                       &three, nullptr, nullptr)
                         .lock();
        annotation =
            doc.AddAnnotationExpression(view.DeviceToLogical(kAnnotationAt), MUIStringHandleFromText(u"x^2")).lock();
        // The font is set on both items after they are added, again by changing a copy of the
        // properties and storing it.
        for (const vxItemShared& item : {expression, annotation}) {
            vxDisplayProperties style = item->GetDisplayProperties();
            style.SetTextFont(kItemFont);
            item->SetDisplayProperties(style);
        }
    }
    vxItemImage& ImageOf(const vxItemShared& item)
    {
        // The cast gives the first branch the base type, and the other converts to it. Without it
        // the conditional operator would have to find a common type for two different image
        // classes.
        return item == expression ? static_cast<vxItemImage&>(expressionImage) : annotationImage;
    }
    // The rectangle the pin sits beside: the whole label, or the text.
    static int LabelPart(const vxItemShared& item, const PinnedFigure& f) { return item == f.expression ? 1 : 2; }
};

// The pin's head: red on "detach_floating.png", light on "detach.png".
wxColour PinHead(const wxImage& picture, const wxRect& pin)
{
    // Samples one pixel, 7 to the right and 4 down from the pin's corner. Callers read a green
    // value above 200 as unpinned, and red above 150 with green below 80 as pinned. The pin must
    // lie inside the picture.
    return wxColour(picture.GetRed(pin.x + 7, pin.y + 4), picture.GetGreen(pin.x + 7, pin.y + 4),
                    picture.GetBlue(pin.x + 7, pin.y + 4));
}

TEST(PinnedResults, ThePinShowsWhileSelectedBesideTheLabelAndTogglesInOneStep)
{
    PinnedFigure f;
    for (const vxItemShared& item : {f.expression, f.annotation}) {
        SCOPED_TRACE(item == f.expression ? "expression" : "annotation");
        vxItemImage& image = f.ImageOf(item);
        // Selection is set explicitly both ways, so the test does not depend on the state a new
        // item starts in. Unselected, the label still leaves ink but part 4 is missing from the
        // recording.
        item->SetSelected(false);
        {
            DrawingCanvas canvas;
            const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), f.view, image, item, f.doc);
            EXPECT_FALSE(recorder.GetPartKeys().count(4));
            EXPECT_FALSE(InkedPixels(canvas.Picture()).empty());
        }
        item->SetSelected(true);
        // Draws on a fresh canvas, returns the colour of the pin's head and hands the pin's
        // rectangle back through the argument, which the calls to CreateTarget then use.
        const auto drawSelected = [&](wxRect& pin) {
            DrawingCanvas canvas;
            const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), f.view, image, item, f.doc);
            const wxPoint m = RectCentre(recorder.GetPartBounds(PinnedFigure::LabelPart(item, f)));
            pin = recorder.GetPartBounds(4);
            // The pin is 16 pixels square, its right side 8 pixels left of the centre and its
            // middle at the centre's height. A centre of (340, 200) puts the corner at (316, 192).
            EXPECT_EQ(pin, wxRect(m.x - 8 - 16, m.y - 8, 16, 16));
            const wxImage picture = canvas.Picture();
            DrawingCanvas::Save(picture, item == f.expression ? "e07b_expression_pin" : "e07b_annotation_pin");
            return PinHead(picture, pin);
        };
        wxRect pin;
        EXPECT_GT(drawSelected(pin).Green(), 200);
        // Counted relative to this point, because both items share one document and building the
        // figure may have added steps of its own.
        const size_t steps = StepCount(f.doc);
        const vxItemTargetShared target = image.CreateTarget(item, pin, 4);
        ASSERT_TRUE(std::dynamic_pointer_cast<vxPinnedImage::vxPinTarget>(target));
        target->Activate(&f.doc);
        EXPECT_EQ(StepCount(f.doc), steps + 1);
        EXPECT_EQ(f.doc.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Pin item");
        // Selected again before the second drawing, since the pin is drawn only for a selected
        // item and the check needs its colour.
        item->SetSelected(true);
        const wxColour pinned = drawSelected(pin);
        EXPECT_GT(pinned.Red(), 150);
        EXPECT_LT(pinned.Green(), 80);
        image.CreateTarget(item, pin, 4)->Activate(&f.doc);
        EXPECT_EQ(f.doc.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Unpin item");
        EXPECT_EQ(StepCount(f.doc), steps + 2);
        // Nothing without a document.
        image.CreateTarget(item, pin, 4)->Activate(nullptr);
        EXPECT_EQ(StepCount(f.doc), steps + 2);
    }
}

// The label covers x 100 to 179 and y 50 to 69, so its centre in whole pixels is (139, 59).
// Subtracting 8 + 16 from x and 8 from y gives (115, 51).
TEST(PinnedResults, APinBesideALabelAt100_50_80_20HasItsCornerAt115_51)
{
    DrawingCanvas canvas;
    vxExpressionImage image;
    ktDC& dc = canvas.DC();
    dc.recorder = ktShapeRecorder();
    // Recording starts under key 0, yet the pin is found under 4: DrawPinIcon records under the
    // key given as its last argument. The second call names an icon that does not exist and must
    // leave no part 5 at all, not even an empty one.
    dc.StartRecording(0);
    image.DrawPinIcon(&dc, wxRect(100, 50, 80, 20), 1, 4);
    image.DrawPinIcon(&dc, wxRect(100, 50, 80, 20), 2, 5);  // no such icon: nothing
    dc.StopRecording();
    EXPECT_EQ(dc.GetRecorder().GetPartBounds(4), wxRect(115, 51, 16, 16));
    EXPECT_EQ(dc.GetRecorder().GetPart(5), nullptr);
}

TEST(PinnedResults, PickingFindsTheLabelPartsAndThePinButTheHighlightNeverCoversThePin)
{
    PinnedFigure f;
    for (const vxItemShared& item : {f.expression, f.annotation}) {
        SCOPED_TRACE(item == f.expression ? "expression" : "annotation");
        vxItemImage& image = f.ImageOf(item);
        item->SetSelected(true);
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), f.view, image, item, f.doc);
        const wxImage picture = canvas.Picture();
        const int label = PinnedFigure::LabelPart(item, f);
        // No pen style means there is nothing to draw a highlight with, so hovering or selecting
        // leaves the pin's picture uncovered, while the label part does get one.
        EXPECT_FALSE(image.GetPenStyle(item, 4, nullptr, nullptr));
        EXPECT_TRUE(image.GetPenStyle(item, label, nullptr, nullptr));
        // A 4 x 4 rectangle at an inked pixel of the text, right of the pin.
        const wxRect pin = recorder.GetPartBounds(4);
        // The first inked pixel more than 4 pixels right of the pin. The rectangle placed round it
        // begins 2 pixels to its left and so stays clear of the pin, and a hit there can only come
        // from the text.
        std::optional<wxPoint> ink;
        for (const wxPoint& p : InkedPixels(picture))
            if (p.x > pin.GetRight() + 4 && !ink)
                ink = p;
        ASSERT_TRUE(ink);
        // Tested with count and not against an exact set, because parts overlap: an expression's
        // name lies inside its whole label.
        EXPECT_TRUE(PickedParts(image, item, recorder, wxRect(ink->x - 2, ink->y - 2, 4, 4)).count(label));
        EXPECT_TRUE(PickedParts(image, item, recorder, wxRect(pin.x + 6, pin.y + 6, 4, 4)).count(4));
        const wxRect all = AllPartBounds(recorder);
        // 3 pixels clear of every part and its pen.
        EXPECT_TRUE(PickedParts(image, item, recorder, wxRect(all.GetRight() + 6, all.y, 4, 4)).empty());
        EXPECT_TRUE(PickedParts(image, item, recorder, wxRect(all.x, all.GetBottom() + 6, 4, 4)).empty());
        // The counterpart to the two misses above: only 2 pixels to the right the rectangle still
        // touches the margin allowed for the pen, so the limit is held from both sides.
        EXPECT_FALSE(PickedParts(image, item, recorder, wxRect(all.GetRight() + 2, all.y, 4, 4)).empty());
    }
}

TEST(PinnedResults, DoubleClicksOpenTheNameOrTheValueEditorAndThePinFallsBackToTheValue)
{
    PinnedFigure f;
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), f.view, f.expressionImage, f.expression, f.doc);
    struct Case {
        vxItemImage* image;
        vxItemShared item;
        int part;
        int kind;  // 0: no request
        std::u16string text;
    };
    // For the expression, part 2 opens the name editor (kind 6) and part 1 the value editor (kind
    // 4); for the annotation only part 2 opens anything (kind 5). The pin, part 4, gives no
    // request for either item.
    const Case cases[] = {
        {&f.expressionImage, f.expression, 2, 6, u"1+2"},    {&f.expressionImage, f.expression, 1, 4, u"1+2"},
        {&f.expressionImage, f.expression, 3, 0, u""},       {&f.expressionImage, f.expression, 4, 0, u""},
        {&f.annotationImage, f.annotation, 2, 5, u"x^2"},    {&f.annotationImage, f.annotation, 1, 0, u""},
        {&f.annotationImage, f.annotation, 4, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part << " " << (c.item == f.expression ? "expression" : "annotation"));
        const wxRect bounds(1, 2, 3, 4);
        const vxItemTargetShared target = c.image->CreateTarget(c.item, bounds, c.part);
        ASSERT_TRUE(target);
        // True for the parts without a request as well, so a caller has to look at the request
        // after Open and not rely on this answer.
        EXPECT_TRUE(target->OpensInPlace());
        vxEditRequestShared request;
        target->Open(request, &f.doc, f.view);
        // An ASSERT, so that a missing request stops the test here. The if below then skips the
        // cases where none is expected.
        ASSERT_EQ(request != nullptr, c.kind != 0);
        if (request) {
            EXPECT_EQ(request->GetKind(), c.kind);
            // The words are compared with the item's own text. The table's text serves only to
            // tell whether the request's text should be empty.
            EXPECT_EQ(request->text, dynamic_cast<vxExpressionAnnotation&>(*c.item).GetText());
            EXPECT_EQ(request->text.empty(), c.text.empty());
            EXPECT_EQ(request->bounds, bounds);
            EXPECT_EQ(request->item.lock(), c.item);
        }
    }
    // The pin gave no request: the view's value edit opens the expression
    // editor over the value part.
    ASSERT_EQ(f.expressionImage.GetValuePart(), 1);
    const wxRect value = recorder.GetPartBounds(1);
    vxEditRequestShared request;
    // The target is a temporary and is gone after this statement. The request has to stand on its
    // own, and it keeps the bounds it was given.
    f.expressionImage.CreateTarget(f.expression, value, 1)->Open(request, &f.doc, f.view);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetKind(), 4);
    EXPECT_EQ(request->bounds, value);
    EXPECT_EQ(f.annotationImage.GetValuePart(), 2);
    // Another kind's item gets no target.
    EXPECT_FALSE(f.expressionImage.CreateTarget(f.annotation, value, 1));
}

TEST(PinnedResults, TheNameEndsAtTheAnchorAndAHiddenNameLeavesAOnePixelBox)
{
    PinnedFigure f;
    auto& expression = dynamic_cast<vxExpression&>(*f.expression);
    const wxPoint p = PinnedFigure::kExpressionAt;
    // Each call uses a new canvas and returns its recorder by value, so the rectangles from before
    // and after a settings change can be compared.
    const auto draw = [&] {
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), f.view, f.expressionImage, f.expression, f.doc);
        EXPECT_FALSE(InkedPixels(canvas.Picture()).empty());
        return recorder;
    };
    const ktShapeRecorder shown = draw();
    const wxRect name = shown.GetPartBounds(2), label = shown.GetPartBounds(1);
    // The name is set right-aligned: its last pixel column is the anchor's, x = 300, and it grows
    // to the left. The value continues to the right, and the label of part 1 encloses both.
    EXPECT_EQ(name.GetRight(), p.x);
    EXPECT_LT(name.x, p.x - 3);
    EXPECT_TRUE(label.Contains(name));
    EXPECT_GT(label.GetRight(), p.x + 10);

    // The symbol hidden: the typed formula goes and the label is narrower.
    vxDisplayProperties style = expression.GetDisplayProperties();
    style.SetHideSymbol(true);
    expression.SetDisplayProperties(style);
    EXPECT_LT(draw().GetPartBounds(1).width, label.width);

    vxResultSettings settings = expression.GetSymbolicSettings();
    settings.showName = false;
    expression.SetSymbolicSettings(settings);
    const ktShapeRecorder hidden = draw();
    // Part 2 is still recorded when the name is hidden, as a single pixel at the anchor (300,
    // 200), so code asking for its bounds gets a position. The label then begins at the anchor.
    // The symbol is still hidden from the step before.
    EXPECT_EQ(hidden.GetPartBounds(2), wxRect(p.x, p.y, 1, 1));
    EXPECT_EQ(hidden.GetPartBounds(1).x, p.x);
    EXPECT_GT(hidden.GetPartBounds(1).width, 1);
}

TEST(PinnedResults, AnAnnotationWithoutAnExpressionDrawsAndRecordsNothing)
{
    PinnedFigure f;
    auto& annotation = dynamic_cast<vxExpressionAnnotation&>(*f.annotation);
    // A default handle stands for no expression. The item is selected as well, so the test also
    // shows that the pin is left out when there is no label to put it beside.
    annotation.SetAnnotationObject(MUIObjectHandle());
    annotation.SetSelected(true);
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), f.view, f.annotationImage, f.annotation, f.doc);
    EXPECT_TRUE(recorder.GetBounds().IsEmpty());
    EXPECT_TRUE(InkedPixels(canvas.Picture()).empty());
}

TEST(PinnedResults, AnAnnotationsPinFollowsItsOwnKindAsPinningItDoes)
{
    // Expressions pinned by default: an annotation (its own kind not) still
    // shows the pin of an unpinned item, and a click pins it.
    vxDisplayProperties::SetDefaultPinned(true, 5);
    PinnedFigure f;
    f.annotation->SetSelected(true);
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), f.view, f.annotationImage, f.annotation, f.doc);
    EXPECT_GT(PinHead(canvas.Picture(), recorder.GetPartBounds(4)).Green(), 200);
    // An empty rectangle is enough here, since toggling the pin does not depend on the bounds.
    f.annotationImage.CreateTarget(f.annotation, wxRect(), 4)->Activate(&f.doc);
    EXPECT_EQ(f.doc.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Pin item");
    // The default was set through a static call and would carry over into later tests. The checks
    // above are EXPECT, so a failing one still lets the test reach this line.
    ResetKindDefaults();
}

TEST(PinnedResults, AKeptPictureOfPinnedResults)
{
    PinnedFigure f;
    const vxValue half = vxValue::ConstructFromText(u"1/2", 0);
    const vxItemShared hidden = f.doc
                                    .AddExpression(f.view.DeviceToLogical(wxPoint(300, 300)),
                                                   MUIStringHandleFromText(u"1/2"), 0, &half, nullptr, nullptr)
                                    .lock();
    vxDisplayProperties style = hidden->GetDisplayProperties();
    style.SetTextFont(kItemFont);
    style.SetHideSymbol(true);
    hidden->SetDisplayProperties(style);
    // Pinned through the document before it is selected, so the picture holds both icons: the
    // light one on the expression and the red one on the annotation.
    f.doc.ToggleItemPinned(f.annotation);
    f.expression->SetSelected(true);
    f.annotation->SetSelected(true);
    DrawingCanvas canvas;
    for (const vxItemShared& item : {f.expression, hidden, f.annotation})
        DrawRecorded(canvas.DC(), f.view, item == f.annotation ? static_cast<vxItemImage&>(f.annotationImage)
                                                                 : f.expressionImage,
                     item, f.doc);
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "e07b_pinned_results");
    EXPECT_TRUE(MatchesGolden(picture, "pinned_result_images"));
}

}  // namespace
