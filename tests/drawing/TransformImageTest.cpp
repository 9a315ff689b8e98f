// Transform images through the real document: the symbols, the value
// labels of dilations and rotations, their targets and checks, and
// figures saved and opened again.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <wx/filename.h>

#include "ImageTestSupport.h"
#include "ValueLabelTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxTransformImages.h"
#include "fileformat/vxDocIO.h"
#include "document/vxLine.h"
#include "items/vxTransform.h"
#include "toolkit/WxText.h"

namespace {

// Pins the label font so that text widths, and the rectangles measured from them, do not hang on
// the system's default font. The style is a copy, so it has to be set back on the item to take
// effect.
void FixFont(const vxItemShared& item)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetTextFont(wxFont(wxFontInfo(10).FaceName("DejaVu Sans")));
    item->SetDisplayProperties(style);
}

// Shared fixture. The segment runs from (3, 3) to (5, 4), so its middle is (4, 3.5); the vector
// starts at (7, 1) and runs level to the right. The document is declared first and so destroyed
// last, after the item pointers that refer into it are released.
struct TransformFigure {
    vxDoc doc;
    vxItemShared centre, moved, a, b, segment, vector;
    // The length sets just the vector's end: 2.0 puts b at (9, 1), and 0.05 puts it at (7.05, 1),
    // a vector a few pixels long.
    TransformFigure(double vectorLength = 2.0)
    {
        centre = doc.AddPointAtPosition(s_point(3, 3), SCReal(0.0)).lock();
        moved = doc.AddPointAtPosition(s_point(5, 4), SCReal(0.0)).lock();
        a = doc.AddPointAtPosition(s_point(7, 1), SCReal(0.0)).lock();
        b = doc.AddPointAtPosition(s_point(7 + vectorLength, 1), SCReal(0.0)).lock();
        segment = doc.AddLineSegment(centre, moved).lock();
        vector = doc.AddVector(a, b).lock();
    }
};

// Draws on a fresh canvas, so nothing from an earlier call shows in the picture. The picture is
// taken after the drawing and before the canvas goes out of scope; the recorder is returned by
// value for the part checks.
ktShapeRecorder Draw(vxItemImage& image, const vxItemShared& item, vxDoc& doc, wxImage* picture = nullptr)
{
    DrawingCanvas canvas;
    const vxViewTransform view = FigureView();
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, image, item, doc);
    if (picture != nullptr)
        *picture = canvas.Picture();
    return recorder;
}

// Part 0 is the symbol and part 1 the value label. Two angles of different size and sign are drawn
// in separate figures, and the symbol's rectangle has to come out the same for both.
TEST(TransformImages, RotationShowsOneArrowAtEveryAngleAndEditsAnAngle)
{
    std::vector<wxRect> symbols;
    for (const char16_t* angle : {u"pi/6", u"-2"}) {
        TransformFigure f;
        const vxItemShared rotation =
            f.doc.AddRotation({f.moved}, f.centre, vxValue::ConstructFromText(angle, 0)).lock();
        ASSERT_TRUE(rotation);
        FixFont(rotation);
        vxRotationImage image;
        wxImage picture;
        const ktShapeRecorder recorder = Draw(image, rotation, f.doc, &picture);
        DrawingCanvas::Save(picture, "rotation");
        EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 0, 1}));
        symbols.push_back(recorder.GetPartBounds(0));
        // The target is asked for with the label's part, yet reports -1, the key for all parts
        // together, so the item is hit as a whole.
        const vxItemTargetShared target = image.CreateTarget(rotation, recorder.GetPartBounds(1), 1);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->partKey, -1);
        vxEditRequestShared opened;
        target->Open(opened, &f.doc, FigureView());
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->GetKind(), 2);
        // This flag tells an angle from a plain number in the editor; the dilation test below
        // expects it to be false.
        EXPECT_TRUE(opened->isAngle);
        // The expected text comes from the item itself, so the check holds for both angles without
        // spelling out how either is written.
        EXPECT_EQ(opened->text, dynamic_cast<vxRotation&>(*rotation).GetValueText().first);
    }
    // Both entries exist here, because a failed ASSERT in the loop would already have left the
    // test.
    EXPECT_EQ(symbols[0], symbols[1]) << "the symbol does not follow the angle";
}

TEST(TransformImages, DilationLabelAndCrossGiveOneTargetAndRefuseBadValues)
{
    TransformFigure f;
    const vxItemShared dilation = f.doc.AddDilation({f.moved}, f.centre, vxValue::ConstructFromText(u"2", 0)).lock();
    ASSERT_TRUE(dilation);
    FixFont(dilation);
    vxDilationImage image;
    wxImage picture;
    const ktShapeRecorder recorder = Draw(image, dilation, f.doc, &picture);
    DrawingCanvas::Save(picture, "dilation");
    // The cross: four arms of 2.5 widths about the centre.
    DrawingCanvas canvas;
    const vxViewTransform view = FigureView();
    const int cw = GetCharWidth(&canvas.DC(), &view, *dilation);
    const wxPoint o = view.WorldToDevice(s_point(3, 3));
    const wxRect cross = recorder.GetPartBounds(0);
    // Two opposite arms of 2.5 widths make 5 widths across: with a character width of 8 pixels
    // that is 40. The 3 pixels of slack leave room for rounding and the pen.
    EXPECT_NEAR(cross.width, 5.0 * cw, 3.0);
    EXPECT_NEAR(cross.x + cross.width / 2.0, o.x, 1.5);
    // The cross and the label lead to the same editor with the same text, so a click on either
    // edits the factor.
    for (const int part : {0, 1}) {
        const vxItemTargetShared target = image.CreateTarget(dilation, recorder.GetPartBounds(part), part);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->partKey, -1);
        vxEditRequestShared opened;
        target->Open(opened, &f.doc, view);
        ASSERT_TRUE(opened);
        EXPECT_FALSE(opened->isAngle);
        EXPECT_EQ(opened->text, u"2");
    }
    EXPECT_EQ(image.GetValuePart(), 1);
    // A measurement's name is no value a transformation may hold.
    const vxItemShared measured = f.doc.AddDistanceMeasure(f.a, f.b, 1, nullptr, nullptr, false).lock();
    ASSERT_TRUE(measured);
    // One accepted number, then an equation, a coordinate pair and a name. The dialogs object is
    // made anew for each text, so its count covers that text alone; a refusal answered with OK
    // gives 1 and a single box.
    for (const char16_t* text : {u"3", u"x=2", u"(1,2)", u"z_0"}) {
        AnsweringDialogs dialogs(wxID_OK);
        EXPECT_EQ(image.ValidateValue(&f.doc, dilation, vxValue::ConstructFromText(text, 0), true),
                  text[0] == u'3' ? 0 : 1)
            << ToWxString(text);
        EXPECT_EQ(dialogs.shown, text[0] == u'3' ? 0 : 1);
    }
    // Picked as the view picks: the cross's ink finds the symbol, 3 pixels
    // beyond the pen's reach nothing.
    const auto pick = [&](const wxRect& mouse) { return PickedParts(image, dilation, f.doc, view, mouse); };
    // Selection comes before the pen is asked for, so that the width read here belongs to the same
    // state in which the picks below are made.
    dilation->SetSelected(true);
    int pen = 0;
    ASSERT_TRUE(image.GetPenStyle(dilation, 0, &pen, nullptr));
    const int arm = static_cast<int>(2.5 * cw);
    // The probe covers the last 3 pixels of the right arm and reaches from 3 pixels above the
    // centre line onto it, so it touches the arm's ink.
    EXPECT_EQ(pick(wxRect(o.x + arm - 3, o.y - 3, 4, 4)).count(0), 1u);
    // PickedParts widens the probe by the pen, so the pen is added here too. After widening, the
    // probe's left edge still lies 5 pixels beyond the arm's tip.
    EXPECT_TRUE(pick(wxRect(o.x + arm + pen + 3 + 2, o.y + 12, 4, 4)).empty());
    dilation->SetSelected(false);

    // Without its centre the value label stays, the cross goes.
    dynamic_cast<vxDilation&>(*dilation).SetParent(vxItemWeak(), 0);
    // This comes after the checks that need the centre, since the parent is not put back. The
    // label has to be drawable from the item alone, while the cross has no place without a centre.
    const ktShapeRecorder alone = Draw(image, dilation, f.doc);
    EXPECT_EQ(alone.GetPart(0), nullptr);
    EXPECT_NE(alone.GetPart(1), nullptr);

    // Another kind is no dilation.
    vxRotationImage rotation;
    // The image checks the item's type itself: a dilation handed to the rotation image yields a
    // null target, whatever the rectangle or part.
    EXPECT_FALSE(rotation.CreateTarget(dilation, wxRect(), 1));
}

TEST(TransformImages, ReflectionDiamondSitsAtTheMirrorsMiddle)
{
    TransformFigure f;
    const vxItemShared reflection = f.doc.AddReflection({f.a}, f.segment).lock();
    ASSERT_TRUE(reflection);
    FixFont(reflection);
    vxReflectionImage image;
    wxImage picture;
    const ktShapeRecorder recorder = Draw(image, reflection, f.doc, &picture);
    DrawingCanvas::Save(picture, "reflection");
    EXPECT_EQ(recorder.GetPart(1), nullptr) << "no value part";
    DrawingCanvas canvas;
    const vxViewTransform view = FigureView();
    const int cw = GetCharWidth(&canvas.DC(), &view, *reflection);
    // Halfway between (3, 3) and (5, 4). The real-valued conversion keeps fractions of a pixel, so
    // rounding happens once, at the corner tests below.
    const s_point mid = view.WorldToDeviceReal(s_point(4, 3.5));
    // Distance from the middle to each corner, cut to whole pixels as the expected size: a
    // character width of 7 gives 14.
    const double D = std::trunc(2.0 * cw);
    // The segment's world direction is (2, 1), of length root 5. Device y grows downwards, hence
    // the minus sign on the second component.
    const double ux = 2 / std::sqrt(5.0), uy = -1 / std::sqrt(5.0);  // device direction of the segment
    // The corners lie both ways along the mirror and both ways across it; swapping the components
    // and negating one turns the direction by a right angle.
    for (const auto& [dx, dy] : {std::pair(ux, uy), std::pair(-ux, -uy), std::pair(-uy, ux), std::pair(uy, -ux)}) {
        const double x = mid.x.value + D * dx, y = mid.y.value + D * dy;
        // Below 200 counts as ink, the same limit MarkedPixels uses, so a soft-edged line still
        // passes while the background does not.
        EXPECT_LT(Grey(picture, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))), 200)
            << dx << ", " << dy;
    }
    const vxItemTargetShared target = image.CreateTarget(reflection, recorder.GetPartBounds(0), 0);
    vxEditRequestShared opened;
    // A reflection has no value to edit, so Open leaves the request null although a target exists.
    target->Open(opened, &f.doc, view);
    EXPECT_FALSE(opened);
}

// An infinite line has no ends to take a middle from, so the expected place is the position the
// line itself reports.
TEST(TransformImages, ReflectionInAnInfiniteLineSitsAtItsAnchor)
{
    TransformFigure f;
    const vxItemShared mirror = f.doc.AddLineInfinite(s_line(s_vector(0.6, 0.8), SCReal(-4.0)), {}).lock();
    ASSERT_TRUE(mirror);
    const vxItemShared reflection = f.doc.AddReflection({f.a}, mirror).lock();
    ASSERT_TRUE(reflection);
    FixFont(reflection);
    vxReflectionImage image;
    wxImage picture;
    const ktShapeRecorder recorder = Draw(image, reflection, f.doc, &picture);
    DrawingCanvas::Save(picture, "reflection_line");
    s_point anchor;
    ASSERT_TRUE(dynamic_cast<vxLine&>(*mirror).GetPosition(anchor));
    const wxPoint at = FigureView().WorldToDevice(anchor);
    // The centre of the part's rectangle stands for the diamond's centre, since the shape is
    // symmetric about it; 1.5 pixels cover rounding in both the anchor and the rectangle.
    const wxRect diamond = recorder.GetPartBounds(0);
    EXPECT_NEAR(diamond.x + diamond.width / 2.0, at.x, 1.5);
    EXPECT_NEAR(diamond.y + diamond.height / 2.0, at.y, 1.5);
}

TEST(TransformImages, AShortTranslationKeepsAFullHead)
{
    // One vector long enough for the arrow to scale with it, and one so short that the head's
    // minimum size decides.
    for (const double length : {3.0, 0.05}) {
        TransformFigure f(length);
        const vxItemShared translation = f.doc.AddTranslation({f.moved}, f.vector).lock();
        ASSERT_TRUE(translation) << length;
        FixFont(translation);
        vxTranslationImage image;
        wxImage picture;
        const ktShapeRecorder recorder = Draw(image, translation, f.doc, &picture);
        DrawingCanvas::Save(picture, length > 1 ? "translation" : "translation_short");
        DrawingCanvas canvas;
        const vxViewTransform view = FigureView();
        const int cw = GetCharWidth(&canvas.DC(), &view, *translation);
        const wxRect arrow = recorder.GetPartBounds(0);
        // The arrow takes 0.4 of the vector, with 48 turning world lengths into pixels, but is no
        // shorter than its head. Length 3 gives 57.6 pixels; length 0.05 gives 0.96, so with a
        // character width of 8 the second term wins with 25 + 0.384.
        const double expected = std::max(0.4 * length * 48, std::trunc(3.2 * cw) + 0.008 * 48);
        EXPECT_NEAR(arrow.width, expected, 5.0) << length;  // the bounds take in the pen
        // Beside the vector, on its left (above on the screen).
        EXPECT_LT(arrow.y + arrow.height / 2.0, view.WorldToDevice(s_point(7, 1)).y - 3);
    }
}

TEST(TransformImages, EveryKindDrawsTheSameAfterReopening)
{
    TransformFigure f;
    std::vector<vxItemShared> items = {
        f.doc.AddRotation({f.moved}, f.centre, vxValue::ConstructFromText(u"pi/3", 0)).lock(),
        f.doc.AddDilation({f.a}, f.centre, vxValue::ConstructFromText(u"3/2", 0)).lock(),
        f.doc.AddReflection({f.b}, f.segment).lock(), f.doc.AddTranslation({f.centre}, f.vector).lock()};
    for (const vxItemShared& item : items) {
        ASSERT_TRUE(item);
        FixFont(item);
    }
    // Works from the document's items, not from the list above, because the reopened document
    // holds its own objects. It sets no fonts either, so the font has to survive saving for the
    // pictures to agree.
    const auto drawAll = [](vxDoc& doc) {
        vxRotationImage rotation;
        vxDilationImage dilation;
        vxReflectionImage reflection;
        vxTranslationImage translation;
        // One canvas takes all the symbols, so the picture also shows their places relative to one
        // another.
        DrawingCanvas canvas;
        const vxViewTransform view = FigureView();
        for (const vxItemShared& item : DocumentItems(doc)) {
            vxItemImage* image = nullptr;
            if (dynamic_cast<vxRotation*>(item.get()))
                image = &rotation;
            else if (dynamic_cast<vxDilation*>(item.get()))
                image = &dilation;
            else if (dynamic_cast<vxReflection*>(item.get()))
                image = &reflection;
            else if (dynamic_cast<vxTranslation*>(item.get()))
                image = &translation;
            // Points, segments and vectors find no image here and are left out, so a difference in
            // the picture comes from a transformation.
            if (image != nullptr)
                DrawRecorded(canvas.DC(), view, *image, item, doc);
        }
        return canvas.Picture();
    };
    const wxImage before = drawAll(f.doc);
    // The golden picture guards the drawing itself; comparing before with after would not notice a
    // mistake made in both.
    EXPECT_TRUE(MatchesGolden(before, "transform_images"));
    const wxString path = wxFileName::CreateTempFileName("transforms") + ".qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(f.doc, path, error)) << error;
    vxDoc reopened;
    ASSERT_TRUE(vxDocIO::LoadDocument(reopened, path, true));
    // The file can go as soon as it is loaded; the checks below use the document in memory.
    wxRemoveFile(path);
    int kinds = 0;
    for (const vxItemShared& item : DocumentItems(reopened))
        kinds += dynamic_cast<vxTransform*>(item.get()) != nullptr;
    // Counting the transformations shows that all four came back, and names a loss more plainly
    // than a picture difference would.
    EXPECT_EQ(kinds, 4);
    const wxImage after = drawAll(reopened);
    DrawingCanvas::Save(after, "transforms_reopened");
    // No tolerance is given: the reopened figure has to match pixel for pixel.
    EXPECT_EQ(DifferingShare(before, after), 0.0);
}

}  // namespace
