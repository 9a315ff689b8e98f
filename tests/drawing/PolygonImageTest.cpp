// Polygons, regular polygons and curve approximations through the real
// document: the filled outline, the n-gon's fill without an outline, the
// count label and its editor, the glyph's dots, the counts the validators
// let through, and per-part selection and highlight.
#include <gtest/gtest.h>

#include <cmath>

#include "CurveImageSupport.h"
#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxPolygonImage.h"
#include "items/vxPolygon.h"

namespace {

// A pentagon centred on the origin with one corner at (3, 0). Members are initialised in
// declaration order, so f has to stay first: the points are made in its document, and the n-gon is
// made from the points. lock() gives a null ngon if the document made none, which is why the tests
// assert it before use.
struct NgonFigure {
    CurveDoc f;
    vxItemShared centre = f.Point(0, 0), vertex = f.Point(3, 0);
    vxItemShared ngon = f.doc.AddNgon(centre, vertex, SymScalar::ConstructInt(5), {}).lock();
};

} // namespace

TEST(PolygonImages, APolygonIsItsFilledOutlineAndFoundInside)
{
    CurveDoc f;
    const vxItemShared a = f.Point(-2, -1), b = f.Point(3, -1), c = f.Point(0, 3);
    const vxItemShared polygon =
        f.doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {}).lock();
    ASSERT_TRUE(polygon);
    // The style is a local copy, so the solid brush reaches the polygon only through
    // SetDisplayProperties, and that has to happen before the drawing.
    vxDisplayProperties style = polygon->GetDisplayProperties();
    style.SetFillStyle(wxBRUSHSTYLE_SOLID);
    polygon->SetDisplayProperties(style);
    vxPolygonImage image;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawAlone(canvas.DC(), view, image, polygon);
    const Shapes shapes = PartShapes(recorder, 1);
    ASSERT_EQ(shapes.size(), 1u);
    const auto* solid = dynamic_cast<const ktShapeSet::SolidPolygon*>(shapes[0].get());
    ASSERT_NE(solid, nullptr);
    // A lower bound rather than an exact count, so an outline that repeats its first point to
    // close itself would pass too.
    EXPECT_GE(solid->GetPointCount(), 3u);
    // Inside (the world point (0, 0)) it is found; 3 px beyond the pen not.
    EXPECT_TRUE(recorder.Intersects(wxRect(398, 298, 4, 4), 1));
    // CurveView puts the world origin at pixel (400, 300) with 48 pixels to the unit and y
    // pointing up. The corner (-2, -1) is therefore at (304, 348), and this square covers x from
    // 296 to 299, just left of it.
    EXPECT_FALSE(recorder.Intersects(wxRect(400 - 96 - 3 - 4 - 1, 348 - 2, 4, 4), 1));
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "polygon");
    EXPECT_LT(Grey(picture, 400, 300), 250);
    EXPECT_LT(Grey(picture, 400, 348), 128) << "the outline along y = -1";
    // Pixel y = 400 is 100 pixels below the origin, which is world y of about -2.08. That lies
    // under the bottom edge at y = -1, so the background must still show there.
    EXPECT_GT(Grey(picture, 400, 400), 250);
}

TEST(PolygonImages, TheNgonFillAddsNoOutlineAndTheGlyphsDotsSitAt35And50And65Percent)
{
    NgonFigure n;
    ASSERT_TRUE(n.ngon);
    auto& ngon = dynamic_cast<vxNgon&>(*n.ngon);
    vxDisplayProperties style = ngon.GetDisplayProperties();
    style.SetFillStyle(wxBRUSHSTYLE_SOLID);
    ngon.SetDisplayProperties(style);
    vxNgonImage image;
    EXPECT_EQ(image.GetValuePart(), 2);
    EXPECT_EQ(image.GetLabelStyle(), 2);
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawAlone(canvas.DC(), view, image, n.ngon);
    // Key 1 holds the fill, 2 the count label and 3 the glyph; -1 stands for all parts together.
    // The other n-gon tests rely on the same numbers.
    EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 1, 2, 3}));
    const Shapes fill = PartShapes(recorder, 1);
    ASSERT_EQ(fill.size(), 1u);
    const auto* polygon = dynamic_cast<const ktShapeSet::SolidPolygon*>(fill[0].get());
    ASSERT_NE(polygon, nullptr);
    EXPECT_GE(polygon->GetPointCount(), 5u);
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "ngon");

    // The fill alone: its boundary is no darker than its inside.
    DrawingCanvas fillOnly;
    // DrawNgonFill is called directly instead of through DrawAlone, so the recording has to be
    // opened and closed by hand around it.
    fillOnly.DC().StartRecording(-1);
    image.DrawNgonFill(&fillOnly.DC(), &view, n.ngon);
    fillOnly.DC().StopRecording();
    const wxImage filled = fillOnly.Picture();
    DrawingCanvas::Save(filled, "ngon_fill_only");
    const int inside = Grey(filled, 400, 300);
    EXPECT_LT(inside, 250);
    // The vertex (3, 0) is at x = 400 + 3 * 48 = 544, and the sample is taken two pixels inside
    // it. A pen line there would be clearly darker than the middle; the margin of 8 grey levels
    // only absorbs small differences in shade.
    EXPECT_GE(Grey(filled, 400 + 144 - 2, 300), inside - 8) << "no outline at the vertex (3, 0)";

    // The dots: filled circles of half the character width at 35, 50 and
    // 65 % from the chain's first end to its last.
    s_point a, b;
    ngon.GetLabelSide(a, b);
    // Integer division drops the half: a character width of 9 gives a radius of 4. The radius is
    // compared exactly, so the same rounding is needed here.
    const int r = GetCharWidth(&canvas.DC(), &view, ngon) / 2;
    // Centres are kept in the order they were recorded. They are compared with the shares by index
    // below, so the dots must also be drawn from end a towards end b.
    std::vector<wxPoint> dots;
    for (const auto& shape : PartShapes(recorder, 3))
        if (const auto* dot = dynamic_cast<const ktShapeSet::SolidCircle*>(shape.get())) {
            EXPECT_EQ(dot->GetRadius(), r);
            dots.push_back(dot->GetCentre());
        }
    // This has to be an ASSERT, because the loop below indexes dots[0] to dots[2] and would read
    // past the end if fewer had been found.
    ASSERT_EQ(dots.size(), 3u);
    const double shares[] = {0.35, 0.5, 0.65};
    for (int i = 0; i < 3; ++i) {
        // The share is taken along the side in world units and only then mapped to pixels. A side
        // from (0, 0) to (2, 0) would have its dots at x = 0.7, 1.0 and 1.3. Recorded centres are
        // whole pixels, hence the tolerance of one.
        const s_point expected = view.WorldToDeviceReal(s_point(a.x + SCReal(shares[i]) * (b.x - a.x),
                                                                a.y + SCReal(shares[i]) * (b.y - a.y)));
        EXPECT_NEAR(dots[i].x, expected.x.value, 1.0);
        EXPECT_NEAR(dots[i].y, expected.y.value, 1.0);
    }
    // The two dotted marks across the ends: segments.
    int marks = 0;
    for (const auto& shape : PartShapes(recorder, 3))
        marks += dynamic_cast<const ktShapeSet::Segment*>(shape.get()) != nullptr;
    EXPECT_EQ(marks, 2);
}

TEST(PolygonImages, TheCountLabelOpensItsEditorAndOnlyCountsFrom3To100Pass)
{
    NgonFigure n;
    ASSERT_TRUE(n.ngon);
    vxNgonImage image;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawAlone(canvas.DC(), view, image, n.ngon);
    const wxRect label = recorder.GetPartBounds(2);
    ASSERT_GT(label.width, 0);
    // The label's world size is kept in the item.
    const s_vector size = dynamic_cast<vxNgon&>(*n.ngon).GetLabelExtent();
    // Pixels divided by 48 give world units, so a label 24 pixels wide should be kept as 0.5. The
    // tolerance of 0.05 is worth 2.4 pixels.
    EXPECT_NEAR(size.x.value, label.width / 48.0, 0.05);

    // Part 0 must behave like the label, part 2, and open the count editor; the glyph and the fill
    // must leave the request empty. The request is declared inside the loop, so each part starts
    // from null and cannot pass or fail on what an earlier one left behind.
    for (const int part : {2, 0, 3, 1}) {
        SCOPED_TRACE(part);
        const vxItemTargetShared target = image.CreateTarget(n.ngon, label, part);
        ASSERT_TRUE(target);
        vxEditRequestShared request;
        target->Open(request, &n.f.doc, view);
        if (part == 2 || part == 0) {
            const auto symbolic = std::dynamic_pointer_cast<vxEditRequestSymbolic>(request);
            ASSERT_TRUE(symbolic);
            EXPECT_EQ(symbolic->text, u"5");
            EXPECT_EQ(symbolic->bounds, label);
        } else {
            EXPECT_FALSE(request);
        }
    }
    // Verdict 1 refuses the text and 0 accepts it. Both limits are inclusive: 3 and 100 pass,
    // while 2 and 101, one step outside, do not. An accepted count must leave the dialog message
    // empty.
    const struct {
        const char16_t* text;
        int verdict;
        const char* message;
    } counts[] = {{u"2", 1, "Input must be an integer value in the range 3 to 100"},
                  {u"101", 1, "Input must be an integer value in the range 3 to 100"},
                  {u"3", 0, ""},
                  {u"100", 0, ""},
                  {u"2.5", 1, "Input must be an integer value in the range 3 to 100"},
                  {u"-3", 1, "Input must be an integer value in the range 3 to 100"},
                  {u"1e9", 1, "Input must be an integer value in the range 3 to 100"}};
    for (const auto& c : counts) {
        AnsweringDialogs dialogs(wxID_OK);
        EXPECT_EQ(image.ValidateValue(&n.f.doc, n.ngon, vxValue::ConstructFromText(c.text, 0), true), c.verdict);
        EXPECT_EQ(dialogs.message, c.message);
    }
    // Called with false as its last argument and with no AnsweringDialogs alive, the check must
    // still return 1 for 101.
    EXPECT_EQ(vxCurveApproximationImage().ValidateValue(&n.f.doc, n.ngon, vxValue::ConstructFromText(u"101", 0), false),
              1);
}

TEST(PolygonImages, EachPartIsSelectedAndHighlightedOnItsOwn)
{
    NgonFigure n;
    ASSERT_TRUE(n.ngon);
    auto& ngon = dynamic_cast<vxNgon&>(*n.ngon);
    vxNgonImage image;
    for (const int part : {1, 2, 3}) {
        SCOPED_TRACE(part);
        const vxItemTargetShared target = image.CreateTarget(n.ngon, wxRect(), part);
        EXPECT_FALSE(target->IsSelected());
        target->SetSelected(true);
        EXPECT_TRUE(target->IsSelected());
        // Every pairing of selected and queried part is tried, so selecting one part must light
        // that part and leave the other two unlit. Width and colour are read only when GetPenStyle
        // returns true.
        for (const int other : {1, 2, 3}) {
            int width = 0;
            wxColour colour;
            const bool lit = image.GetPenStyle(n.ngon, other, &width, &colour);
            EXPECT_EQ(lit, other == part) << other;
            if (lit) {
                EXPECT_EQ(width, 2);
                // The alpha of 153 out of 255 makes the highlight 60 % opaque.
                EXPECT_EQ(colour, wxColour(255, 128, 0, 153));
            }
        }
        // Without this reset the next round would find two parts lit, and its check that only its
        // own part is highlighted would fail.
        target->SetSelected(false);
    }
    // Any other part selects the whole collection and its glyph.
    const vxItemTargetShared whole = image.CreateTarget(n.ngon, wxRect(), -1);
    whole->SetSelected(true);
    // These flags are read from the n-gon and not from the target, which shows that the selection
    // is stored in the item itself.
    EXPECT_TRUE(ngon.IsGlyphSelected());
    EXPECT_TRUE(ngon.IsFillSelected());
    EXPECT_TRUE(whole->IsSelected());
}

TEST(PolygonImages, CollectionsWithNothingToShowDrawNothing)
{
    NgonFigure n;
    vxNgonImage image;
    const vxViewTransform view = CurveView();
    // A polygon whose vertex is deleted, and counts the document refuses.
    CurveDoc f;
    const vxItemShared a = f.Point(-2, -1), b = f.Point(3, -1), c = f.Point(0, 3);
    const vxItemShared polygon =
        f.doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {}).lock();
    ASSERT_TRUE(polygon);
    // Deletion works on the selection, so the vertex is selected and the change announced first.
    // The test's own shared pointer keeps the polygon object alive, so it can still be handed to
    // the image afterwards.
    f.doc.SetItemsSelected(vxItemWeakList{c}, true, true);
    f.doc.SelectionChanged();
    f.doc.DeleteSelection();
    vxPolygonImage polygons;
    DrawingCanvas canvas;
    DrawAlone(canvas.DC(), view, polygons, polygon);
    // (A count of 1e9 is refused by the validators above; the document takes
    // most of a minute to build such an n-gon, so it is not built here.)
    for (const double count : {0.0, -3.0, 2.5}) {
        SCOPED_TRACE(count);
        CurveDoc g;
        const vxItemShared ngon =
            g.doc.AddNgon(g.Point(0, 0), g.Point(3, 0), SymScalar::ConstructReal(SCReal(count)), {}).lock();
        // A null item means the document refused the count, which is an accepted outcome and
        // leaves nothing to draw.
        if (!ngon)
            continue;
        DrawingCanvas other;
        const ktShapeRecorder recorder = DrawAlone(other.DC(), view, image, ngon);
        // The document may make a polygon of another count; one of 1 or less
        // shows no label and no glyph.
        const double made = dynamic_cast<vxNgon&>(*ngon).GetCount().GetValue().value;
        // Both sides are booleans. If the made count is 0, label and glyph must both be empty; if
        // it is 3, at least one must have shapes. Writing !(made > 1) also puts a NaN count on the
        // side that shows nothing.
        EXPECT_EQ(PartShapes(recorder, 2).empty() && PartShapes(recorder, 3).empty(), !(made > 1)) << made;
    }
}

TEST(PolygonImages, APolygonForAValueHasItsCornersAtThatValue)
{
    CurveDoc f;
    // |AB| = k puts A at B + k (-1, 0) for the solved k = 2.
    const vxItemShared a = f.Point(0, 0), b = f.Point(2, 0), c = f.Point(1, 2);
    f.VariableDistance(a, b, u"k");
    const vxItemShared polygon =
        f.doc.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {}).lock();
    ASSERT_TRUE(polygon);
    vxPolygonImage image;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    const ktShapeRecorder recorded = RecordedAlone(canvas.DC(), [&] {
        image.DrawForValue(&canvas.DC(), &view, polygon, nullptr, f.EngineVariable(u"k"), SCReal(4.0));
    });
    const Shapes shapes = PartShapes(recorded, 1);
    ASSERT_EQ(shapes.size(), 1u);
    // No solid brush is set in this test, so the shape is looked up as a Polygon and not as the
    // SolidPolygon of the filled tests.
    const auto* drawn = dynamic_cast<const ktShapeSet::Polygon*>(shapes[0].get());
    ASSERT_NE(drawn, nullptr);
    // B stays at (2, 0), so k = 4 puts A at (2 - 4, 0) = (-2, 0), which is pixel (304, 300). One
    // corner has to be there, and none may remain at (400, 300), where A lies for k = 2.
    bool sawA = false;
    for (unsigned i = 0; i < drawn->GetPointCount(); ++i) {
        const wxRealPoint p = drawn->GetVertices().GetPoint(i);
        sawA = sawA || (std::abs(p.x - (400 - 96)) < 1 && std::abs(p.y - 300) < 1);
        EXPECT_FALSE(std::abs(p.x - 400) < 1 && std::abs(p.y - 300) < 1) << "A is not where it is now";
    }
    EXPECT_TRUE(sawA) << "A at (-2, 0) for k = 4";
}
