// Points, proportional points, segments, infinite lines, axes, vectors,
// labels and incidences drawn through their images as the view draws them:
// real document, items and engine, the test canvas, the recorder, the
// view's pick and the targets it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include <wx/cmdproc.h>
#include <wx/filename.h>

#include "ImageTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxIncidenceImage.h"
#include "drawing/images/vxLabelImage.h"
#include "drawing/images/vxLineImages.h"
#include "drawing/images/vxPointImages.h"
#include "drawing/images/vxViewServices.h"
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "fileformat/vxDocIO.h"
#include "items/vxCircle.h"
#include "items/vxIncidence.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxPointProportional.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

using Segment = ktShapeSet::Segment;
using Polygon = ktShapeSet::Polygon;

// The one face the tests measure with: SetFont gives it to items, and PointsForCharWidth searches
// its sizes for a wanted character width.
wxFont DejaVu(int points) { return wxFont(wxFontInfo(points).FaceName("DejaVu Sans")); }

// Fixes the item's text font, so character widths are known.
void SetFont(const vxItemShared& item, int points = 10)
{
    // A local copy: the change reaches the item when it is handed back through
    // SetDisplayProperties, not before.
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetTextFont(DejaVu(points));
    item->SetDisplayProperties(style);
}

// Runs the change on a copy of the item's style and sets the copy back, so a test names just the
// properties it alters and the rest keep their values.
template <typename Change>
void Restyle(const vxItemShared& item, Change change)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    change(style);
    item->SetDisplayProperties(style);
}

// One image per kind of this group, as the view holds them.
struct Images {
    vxPointImage point{2};
    vxPointProportionalImage proportional{2};
    vxLineSegmentImage segment{2};
    vxLineInfiniteImage line{2};
    vxLineAxisImage axis{2};
    vxVectorImage vector{2};
    vxLabelImage label{2};
    vxIncidenceImage incidence{2};
    vxItemImage plain{2};

    // Order matters, because dynamic_cast also succeeds for a base class: vector is asked before
    // segment and axis before infinite line, so that a kind derived from the other would still
    // reach its own image. The result refers to a member of this object, which lets DrawGroup
    // compare its address with that of plain to recognise kinds outside the group.
    vxItemImage& For(const vxItem& item)
    {
        if (dynamic_cast<const vxPoint*>(&item))
            return point;
        if (dynamic_cast<const vxPointProportional*>(&item))
            return proportional;
        if (dynamic_cast<const vxVector*>(&item))
            return vector;
        if (dynamic_cast<const vxLineSegment*>(&item))
            return segment;
        if (dynamic_cast<const vxLineAxis*>(&item))
            return axis;
        if (dynamic_cast<const vxLineInfinite*>(&item))
            return line;
        if (dynamic_cast<const vxLabel*>(&item))
            return label;
        if (dynamic_cast<const vxIncidence*>(&item))
            return incidence;
        return plain;
    }
};

// The shapes recorded under a part (none when the part was not begun).
Shapes PartShapes(const ktShapeRecorder& recorder, int part)
{
    const ktShapeSet* set = recorder.GetPart(part);
    return set ? set->GetShapes() : Shapes();
}

// Keeps the recorded order, on which tests rely when they index strokes or heads. Derived shapes
// are found too: the solid dot of a point counts as a Circle. The pointers are borrowed, so the
// shapes must stay owned elsewhere while the result is used.
template <typename T>
std::vector<const T*> ShapesOf(const Shapes& shapes)
{
    std::vector<const T*> found;
    for (const auto& shape : shapes)
        if (const auto* s = dynamic_cast<const T*>(shape.get()))
            found.push_back(s);
    return found;
}

// The parts of the item under the mouse rectangle as the view picks: the
// item drawn alone into a fresh recorder with the context disabled, each
// part's rectangle grown by its highlight pen.
std::set<int> Pick(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const vxViewTransform& view,
                   const wxRect& mouse, ktShapeRecorder* recorded = nullptr)
{
    DrawingCanvas canvas;
    canvas.DC().enabled = false;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, image, item, doc);
    const std::set<int> hits = PickedParts(image, item, recorder, mouse);
    // Hands out the very recording the hits were computed from, so that a test can go on with its
    // strokes and part bounds.
    if (recorded != nullptr)
        *recorded = recorder;
    return hits;
}

// A 4 x 4 pick rectangle centred on p, as a double click makes it.
wxRect MouseAt(const wxPoint& p) { return wxRect(p.x - 2, p.y - 2, 4, 4); }

// The test figure's view zoomed, the world origin kept at (100, 300).
vxViewTransform ZoomedView(double zoom)
{
    // The origin is set after the zoom, so DeviceToLogical converts with the new scale. The point
    // (4, 0), at (292, 300) unzoomed, moves to (484, 300) at zoom 2 while the world origin stays
    // in place.
    vxViewTransform view = FigureView();
    view.Zoom(zoom);
    view.SetOriginPosition(view.DeviceToLogical(wxPoint(100, 300)));
    return view;
}

// The margin of 10 pixels leaves out points so near the border that the cull region might cut or
// drop what is drawn there. Tests skip such points instead of guessing the outcome.
bool OnCanvas(const wxPoint& p) { return p.x >= 10 && p.x < DrawingCanvas::kWidth - 10 && p.y >= 10 && p.y < DrawingCanvas::kHeight - 10; }

wxPoint Device(const vxViewTransform& view, const s_point& world) { return ToDevicePoint(view.WorldToDeviceReal(world)); }

double Distance(const wxRealPoint& a, const wxRealPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double Distance(const wxPoint& a, const wxPoint& b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

// A filled arrowhead: its tip (the vertex nearest the given point) and the
// middle of its base.
struct Head {
    wxRealPoint tip, base;
    double length, halfWidth;
};
// The corner nearest to the expected tip is taken as the tip, and the other two form the base. A
// triangle with the corners (292, 300), (279, 295) and (279, 305), asked near (292, 300), gives
// the base middle (279, 300), length 13 and half width 5.
Head HeadOf(const Polygon& polygon, const wxRealPoint& near)
{
    const wxRealPolygon& v = polygon.GetVertices();
    std::vector<wxRealPoint> corners;
    // Stops one short of the count because the polygon stores its first vertex again at the end.
    // Counting that one would give four corners and upset the modulo 3 below.
    for (std::size_t i = 0; i + 1 < v.GetCount(); ++i)
        corners.push_back(v.GetPoint(i));
    // EXPECT and not ASSERT: Google Test's ASSERT macros return without a value and do not compile
    // in a function that returns one.
    EXPECT_EQ(corners.size(), 3u);
    std::size_t tip = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        if (Distance(corners[i], near) < Distance(corners[tip], near))
            tip = i;
    const wxRealPoint a = corners[(tip + 1) % 3], b = corners[(tip + 2) % 3];
    const wxRealPoint base((a.x + b.x) / 2, (a.y + b.y) / 2);
    return {corners[tip], base, Distance(corners[tip], base), Distance(a, b) / 2};
}

// The variables the engine point's coordinates are written in.
std::vector<SymScalar> PointVariables(const vxItemShared& point)
{
    // An engine object of another type gives an empty list, which the callers turn into a test
    // failure by asserting that the list is not empty.
    const auto* symbolic = dynamic_cast<const SymGPoint*>(point->GetEngineObject().Get());
    std::vector<SymScalar> variables;
    if (symbolic == nullptr)
        return variables;
    // Both coordinates are searched, since a variable may occur in just one of them. The scalars
    // are then copied into the result, which so does not depend on the list.
    SymScalarList found;
    symbolic->GetSymPoint().GetX().CollectVariablesDeep(found, false);
    symbolic->GetSymPoint().GetY().CollectVariablesDeep(found, false);
    for (const SymScalar* v : found)
        variables.push_back(*v);
    return variables;
}

// The engine's own answer for the point at the value.
bool EngineAt(const vxItemShared& point, const SymScalar& variable, double value, s_point& out)
{
    // This answer comes straight from the engine, past the images, and so serves as the expected
    // value for what they draw. On failure out keeps its old value and must not be used.
    s_vector at;
    const auto* symbolic = dynamic_cast<const SymGPoint*>(point->GetEngineObject().Get());
    if (symbolic == nullptr || !symbolic->EvaluateAt(variable, SCReal(value), at))
        return false;
    out = s_point(at.x, at.y);
    return true;
}

// The character width the image reads for the item on a canvas.
int CharWidthOf(const vxItemShared& item, const vxViewTransform& view)
{
    // The width is measured with the view as well as the font, so it holds for the view it was
    // asked with and is asked again when a test changes the view.
    DrawingCanvas canvas;
    return GetCharWidth(&canvas.DC(), &view, *item);
}

// The point size of DejaVu Sans that gives the item that character width.
int PointsForCharWidth(const vxItemShared& item, const vxViewTransform& view, int width)
{
    // Changes the item while searching: on success it is left with the size returned, which is
    // what the callers want, and on failure with 40 points. The result 0 means that no size from 4
    // to 40 gives the width, so callers assert that it is positive.
    for (int points = 4; points <= 40; ++points) {
        SetFont(item, points);
        if (CharWidthOf(item, view) == width)
            return points;
    }
    return 0;
}

// ---- points ----

TEST(PointImages, ADotOfThePointSizeAtEveryScaleNeverSmallerThanOnePixel)
{
    struct Case {
        double zoom;
        int size, radius;
    };
    // The radius follows size times zoom: 3 * 2.0 = 6 and 6 * 1.0 = 6, while 3 * 0.2 = 0.6 must
    // still come out as one pixel.
    for (const Case c : {Case{1.0, 3, 3}, Case{0.2, 3, 1}, Case{2.0, 3, 6}, Case{1.0, 6, 6}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " size " << c.size);
        ImageFigure f;
        Images images;
        const vxViewTransform view = ZoomedView(c.zoom);
        const wxColour red(200, 0, 0);
        Restyle(f.b, [&](vxDisplayProperties& s) {
            s.SetPointSize(c.size);
            s.SetPointColour(red);
        });
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.For(*f.b), f.b, f.doc);
        const Shapes dot = PartShapes(recorder, 1);
        ASSERT_EQ(dot.size(), 1u);
        const auto* circle = dynamic_cast<const ktShapeSet::Circle*>(dot[0].get());
        ASSERT_TRUE(circle);
        const wxPoint centre = Device(view, s_point(4, 0));
        EXPECT_EQ(circle->GetRadius(), c.radius);
        EXPECT_EQ(circle->GetCentre(), centre);
        EXPECT_EQ(circle->GetWidth(), 2) << "outlined with a 2-pixel pen";
        EXPECT_TRUE(dynamic_cast<const ktShapeSet::SolidCircle*>(circle)) << "filled";
        // Found on the dot; not 3 pixels beyond its pen's reach.
        EXPECT_EQ(Pick(images.point, f.b, f.doc, view, MouseAt(centre)), (std::set<int>{1}));
        // For radius 3 the pen ends 4 pixels from the centre and the reach is 7. The rectangle
        // starts one pixel further, at 8, and must find nothing.
        const int reach = c.radius + 1 + 3;
        EXPECT_TRUE(Pick(images.point, f.b, f.doc, view, wxRect(centre.x + reach + 1, centre.y - 2, 4, 4)).empty());

        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, "e04a_dot_" + std::to_string(c.size) + "_" + std::to_string(int(c.zoom * 10)));
        // Within the radius and its 2-pixel pen (1 each side) plus a pixel of
        // smoothing; every point of the disc covered; the point colour inside.
        const std::vector<wxPoint> ink = InkedPixels(picture);
        // An empty picture would pass the loop below without checking anything, so ink is required
        // first.
        ASSERT_FALSE(ink.empty());
        for (const wxPoint& p : ink)
            EXPECT_LE(Distance(p, centre), c.radius + 1 + 1.0) << p.x << ", " << p.y;
        std::vector<wxRealPoint> disc;
        for (double dy = -c.radius; dy <= c.radius; dy += 0.5)
            for (double dx = -c.radius; dx <= c.radius; dx += 0.5)
                if (std::hypot(dx, dy) <= c.radius)
                    disc.emplace_back(centre.x + dx, centre.y + dy);
        EXPECT_TRUE(UncoveredPoints(picture, disc).empty());
        // The bounds are loose around the pure (200, 0, 0) to allow for smoothing, yet tight
        // enough to tell red from black and from a white background.
        EXPECT_GE(picture.GetRed(centre.x, centre.y), 150);
        EXPECT_LE(picture.GetGreen(centre.x, centre.y), 60);
    }
}

TEST(PointImages, DrawnForAValueWhereTheEngineEvaluatesItAndNotAtAllWhereItCannot)
{
    ImageFigure f;
    Images images;
    const vxViewTransform view = FigureView();
    const std::vector<SymScalar> variables = PointVariables(f.b);
    ASSERT_FALSE(variables.empty());
    // Counts the checks that really took place. The loops skip values the engine cannot evaluate
    // and points near the border, so without the final count the test could pass having compared
    // nothing.
    int drawn = 0;
    for (const SymScalar& variable : variables) {
        for (const double value : {0.5, 2.0}) {
            s_point expected;
            if (!EngineAt(f.b, variable, value, expected))
                continue;
            DrawingCanvas canvas;
            canvas.DC().StartRecording(-1);
            images.point.DrawForValue(&canvas.DC(), &view, f.b, f.doc.GetItemLookup(), variable, SCReal(value));
            canvas.DC().StopRecording();
            const auto circles = ShapesOf<ktShapeSet::Circle>(PartShapes(canvas.DC().GetRecorder(), 1));
            // Asked after drawing, so a point near or beyond the border still exercises the
            // drawing code, but nothing is expected of its shapes.
            if (!OnCanvas(Device(view, expected)))
                continue;  // near or beyond the cull region
            ASSERT_EQ(circles.size(), 1u);
            EXPECT_EQ(circles[0]->GetCentre(), Device(view, expected));
            ++drawn;
        }
        // A value at which a coordinate is not finite: nothing at all.
        s_point unused;
        // A point whose coordinates do not depend on this variable may still evaluate at infinity,
        // so the empty drawing is required just where the engine itself gives no answer.
        if (!EngineAt(f.b, variable, INFINITY, unused)) {
            DrawingCanvas canvas;
            canvas.DC().StartRecording(-1);
            images.point.DrawForValue(&canvas.DC(), &view, f.b, f.doc.GetItemLookup(), variable, SCReal(INFINITY));
            canvas.DC().StopRecording();
            EXPECT_TRUE(PartShapes(canvas.DC().GetRecorder(), 1).empty());
            EXPECT_TRUE(InkedPixels(canvas.Picture()).empty());
            ++drawn;
        }
    }
    EXPECT_GE(drawn, 3);
    // A point whose engine object holds no exact value cannot be evaluated.
    const auto numeric = std::make_shared<vxPoint>(SCGObject(new gpoint(s_point(1, 1))));
    DrawingCanvas canvas;
    images.point.DrawForValue(&canvas.DC(), &view, numeric, f.doc.GetItemLookup(), variables[0], SCReal(1.0));
    EXPECT_TRUE(canvas.DC().GetRecorder().GetPartKeys().empty());
}

// A point E fixed at a quarter of the way along a segment.
struct ProportionalFigure {
    ImageFigure f;
    Images images;
    vxViewTransform view = FigureView();
    vxItemShared e, segment, proportional;

    explicit ProportionalFigure(bool reversed = false)
    {
        // The order is forced by the calls: the proportionality needs both the point and the
        // segment. With reversed the segment runs from D to C, which puts its start to the right
        // of its end.
        e = f.doc.AddPointAtPosition(s_point(1, 1), SCReal(0.0)).lock();
        segment = reversed ? f.doc.AddLineSegment(f.d, f.c).lock() : f.doc.AddLineSegment(f.c, f.d).lock();
        proportional = f.doc.AddPointProportionality(segment, e, vxValue::ConstructFromText(u"1/4", 0)).lock();
        // Guarded so that a refused construction leaves a null item for the test's own ASSERT_TRUE
        // to report, where an unguarded call would crash in the constructor.
        if (proportional)
            SetFont(proportional);
    }
    ktShapeRecorder Draw(DrawingCanvas& canvas)
    {
        return DrawRecorded(canvas.DC(), view, images.proportional, proportional, f.doc);
    }
};

TEST(PointProportionalImages, MarksUnderPartZeroTheValueUnderPartOneAndAHiddenSymbolLeavesTheValue)
{
    ProportionalFigure p;
    ASSERT_TRUE(p.proportional);
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = p.Draw(canvas);
    // Each of the two marks contributes three segments and one filled head. The flip test below
    // relies on this grouping when it takes strokes 0 and 3 as the marks' own strokes.
    const Shapes marks = PartShapes(recorder, 0);
    EXPECT_EQ(ShapesOf<Segment>(marks).size(), 6u) << "two strokes and two arrows, each with its shaft";
    EXPECT_EQ(ShapesOf<Polygon>(marks).size(), 2u);
    const Shapes value = PartShapes(recorder, 1);
    ASSERT_FALSE(value.empty());
    EXPECT_GT(recorder.GetPartBounds(1).width, 0);
    DrawingCanvas::Save(canvas.Picture(), "e04a_proportional");

    Restyle(p.proportional, [](vxDisplayProperties& s) { s.SetHideSymbol(true); });
    DrawingCanvas hidden;
    const ktShapeRecorder bare = p.Draw(hidden);
    EXPECT_TRUE(PartShapes(bare, 0).empty());
    // The value must keep its place when the symbol is hidden, so its bounds are compared with
    // those of the first recording.
    EXPECT_EQ(bare.GetPartBounds(1), recorder.GetPartBounds(1));
    DrawingCanvas::Save(hidden.Picture(), "e04a_proportional_hidden");
}

TEST(PointProportionalImages, ADoubleClickOnAMarkFallsBackToTheValueEditOverTheValue)
{
    ProportionalFigure p;
    ASSERT_TRUE(p.proportional);
    ktShapeRecorder recorder;
    // The pick result is not used; the call serves to obtain the recording, and a one-pixel
    // rectangle in the corner will do for that.
    Pick(p.images.proportional, p.proportional, p.f.doc, p.view, wxRect(0, 0, 1, 1), &recorder);
    const auto strokes = ShapesOf<Segment>(PartShapes(recorder, 0));
    ASSERT_FALSE(strokes.empty());
    // The end of a stroke farthest from the value.
    const wxRect value = recorder.GetPartBounds(1);
    const wxPoint valueCentre(value.x + value.width / 2, value.y + value.height / 2);
    // Starts from some end and moves to whichever lies farther from the value. Near the value the
    // 4 x 4 mouse rectangle could touch part 1 as well, and the next check demands part 0 alone.
    wxPoint foot = strokes[0]->GetStart();
    for (const Segment* stroke : strokes)
        for (const wxPoint& end : {stroke->GetStart(), stroke->GetEnd()})
            if (Distance(end, valueCentre) > Distance(foot, valueCentre))
                foot = end;
    ASSERT_EQ(Pick(p.images.proportional, p.proportional, p.f.doc, p.view, MouseAt(foot)), (std::set<int>{0}));
    const vxItemTargetShared onMark = p.images.proportional.CreateTarget(p.proportional, recorder.GetPartBounds(0), 0);
    ASSERT_TRUE(onMark);
    vxEditRequestShared request;
    // A target on a mark produces no edit request of its own but still says it opens in place.
    // These two answers together make up the fallback: the edit is then opened on the part that
    // GetValuePart names.
    onMark->Open(request, &p.f.doc, p.view);
    EXPECT_FALSE(request);
    ASSERT_TRUE(onMark->OpensInPlace());

    // The value edit: the value part's bounds from a fresh recording.
    ASSERT_EQ(p.images.proportional.GetValuePart(), 1);
    const wxRect bounds = recorder.GetPartBounds(1);
    const vxItemTargetShared onValue = p.images.proportional.CreateTarget(p.proportional, bounds, 1);
    ASSERT_TRUE(onValue);
    onValue->Open(request, &p.f.doc, p.view);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetKind(), 2);
    // The edit takes over the very rectangle the target was created with, so it covers the drawn
    // value.
    EXPECT_EQ(request->bounds, bounds);
    EXPECT_EQ(request->text, dynamic_cast<vxPointProportional&>(*p.proportional).GetValueText());
    EXPECT_FALSE(request->text.empty());
    // Another item gets no target from this image.
    EXPECT_FALSE(p.images.proportional.CreateTarget(p.f.a, bounds, 1));
}

TEST(PointProportionalImages, BothMarksFlipWhenTheStartLiesRightOfTheOtherEnd)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "start right of the end" : "start left of the end");
        ProportionalFigure p(reversed);
        ASSERT_TRUE(p.proportional);
        auto& item = dynamic_cast<vxPointProportional&>(*p.proportional);
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = p.Draw(canvas);
        const auto strokes = ShapesOf<Segment>(PartShapes(recorder, 0));
        ASSERT_EQ(strokes.size(), 6u);
        // Drawn second mark first: its stroke, then the first mark's.
        const Segment* second = strokes[0];
        const Segment* first = strokes[3];
        const s_point s = item.GetStartPoint(), w = item.GetEndPoint();
        s_point q;
        item.GetPosition(q);
        // Confirms the setup before the flip is judged: the start must lie right of the end
        // exactly in the reversed case, or the expected sign below would be wrong.
        EXPECT_EQ(SCRealGreater(s.x, w.x), reversed);
        const int cw = CharWidthOf(p.proportional, p.view);
        // The marks are mirrored through their starting points. With a character width of 8 a
        // stroke is 24 pixels long; for the direction (0, 1) it ends 24 pixels above its start,
        // and with sign -1 it ends 24 pixels below.
        const double sign = reversed ? -1.0 : 1.0;
        const s_vector u = item.GetNormalDirection(), v = item.GetMarkerDirection();
        const wxPoint sDevice = Device(p.view, s), qDevice = Device(p.view, q);
        EXPECT_EQ(first->GetStart(), sDevice);
        EXPECT_EQ(second->GetStart(), qDevice);
        // The strokes run 3 character widths along the marks' directions,
        // turned round when flipped (device y runs downward).
        const wxRealPoint firstEnd(sDevice.x + sign * 3 * cw * u.x.value, sDevice.y - sign * 3 * cw * u.y.value);
        const wxRealPoint secondEnd(qDevice.x + sign * 3 * cw * v.x.value, qDevice.y - sign * 3 * cw * v.y.value);
        EXPECT_LE(Distance(wxRealPoint(first->GetEnd()), firstEnd), 1.0);
        EXPECT_LE(Distance(wxRealPoint(second->GetEnd()), secondEnd), 1.0);
    }
}

TEST(PointProportionalImages, TypedProportionsGoThroughTheConstraintChecks)
{
    ProportionalFigure p;
    ASSERT_TRUE(p.proportional);
    // The measurement's own output name builds the third input. An empty name would turn it into
    // "/2", a different mistake, so it is ruled out first.
    const std::u16string name = dynamic_cast<vxItemSymbolicResult&>(*p.f.measure).GetOutputNameText();
    ASSERT_FALSE(name.empty());
    struct Case {
        std::u16string text;
        int verdict;
        const char* message;
    };
    for (const Case& c : {Case{u"1/3", 0, ""}, Case{u"x=1", 1, "Input cannot be an equation."},
                          Case{name + u"/2", 1, "Constraints cannot contain measurement or expression names."}}) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const vxValue value = vxValue::ConstructFromText(c.text, 0);
        // Stands in for the user while in scope and keeps the text of the message shown. A new one
        // for each case starts without the message of the case before.
        AnsweringDialogs dialogs(wxID_OK);
        EXPECT_EQ(p.images.proportional.ValidateValue(&p.f.doc, p.proportional, value, true), c.verdict);
        EXPECT_EQ(dialogs.message, c.message);
        // The same input judged with the last argument false must get the same verdict. It comes
        // after the message has been compared, so it cannot affect that check.
        EXPECT_EQ(p.images.proportional.ValidateValue(&p.f.doc, p.proportional, value, false), c.verdict);
    }
}

// ---- segments, lines, axes and vectors ----

// The segment AB of the test figure, from (100, 300) to (292, 300).
struct SegmentFigure {
    ImageFigure f;
    Images images;
    vxViewTransform view = FigureView();
    // The heads are measured in character widths, so the segment gets a known font before any test
    // draws it.
    SegmentFigure() { SetFont(f.ab); }
    // Picks the image by the item's kind, so the same call serves the segment as well as the
    // lines, axes and vectors that tests add to the document.
    ktShapeRecorder Draw(DrawingCanvas& canvas, const vxItemShared& item)
    {
        return DrawRecorded(canvas.DC(), view, images.For(*item), item, f.doc);
    }
};

TEST(LineImages, ArrowPlacementGivesOutwardHeadsAtTheEndsOrOneInTheMiddle)
{
    // The two lists run in parallel: pointing[i] belongs to tips[i], and both follow the order in
    // which the heads are recorded, start before end. For placement 4 the heads point to -1 and
    // then 1, away from each other.
    struct Case {
        int placement;
        std::vector<wxPoint> tips;
        std::vector<int> pointing;  // the sign of x from the base to the tip
    };
    const wxPoint d1(100, 300), d2(292, 300), middle(196, 300);
    for (const Case& c : {Case{0, {}, {}}, Case{1, {d1}, {-1}}, Case{2, {d2}, {1}}, Case{4, {d1, d2}, {-1, 1}},
                          Case{3, {middle}, {1}}, Case{7, {}, {}}}) {
        SCOPED_TRACE(testing::Message() << "placement " << c.placement);
        SegmentFigure s;
        Restyle(s.f.ab, [&](vxDisplayProperties& p) { p.SetArrowPlacement(c.placement); });
        const int cw = CharWidthOf(s.f.ab, s.view);
        // All expected head sizes are multiples of this width, so a zero would reduce them to
        // nothing and make the comparisons meaningless.
        ASSERT_GT(cw, 0);
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = s.Draw(canvas, s.f.ab);
        DrawingCanvas::Save(canvas.Picture(), "e04a_arrows_" + std::to_string(c.placement));
        const auto heads = ShapesOf<Polygon>(PartShapes(recorder, 1));
        ASSERT_EQ(heads.size(), c.tips.size());
        for (std::size_t i = 0; i < heads.size(); ++i) {
            // The middle head's tip lies half a head beyond the middle.
            const double shift = c.placement == 3 ? 1.3 * cw / 2 : 0.0;
            const wxRealPoint tip(c.tips[i].x + shift, c.tips[i].y);
            const Head head = HeadOf(*heads[i], tip);
            EXPECT_LE(Distance(head.tip, tip), 1.0);
            // The products are cut to whole pixels, not rounded: a width of 8 gives 10.4 and 4.16,
            // hence a length of 10 and a half width of 4.
            EXPECT_NEAR(head.length, std::trunc(1.3 * cw), 1.0);
            EXPECT_NEAR(head.halfWidth, std::trunc(0.52 * cw), 1.0);
            EXPECT_EQ(head.tip.x > head.base.x ? 1 : -1, c.pointing[i]);
        }
    }
}

TEST(LineImages, WithACharacterWidthOfTenASegmentHeadIs13By5AndAVectorHead32By8)
{
    SegmentFigure s;
    const vxItemShared vector = s.f.doc.AddVector(s.f.c, s.f.d).lock();
    ASSERT_TRUE(vector);
    // The two items are fitted separately because each carries its own font. The search leaves the
    // fitted size set, so nothing else needs to be done before drawing.
    ASSERT_GT(PointsForCharWidth(s.f.ab, s.view, 10), 0) << "no DejaVu Sans size gives 10 pixels";
    ASSERT_GT(PointsForCharWidth(vector, s.view, 10), 0);
    Restyle(s.f.ab, [](vxDisplayProperties& p) { p.SetArrowPlacement(2); });
    struct Case {
        vxItemShared item;
        wxPoint tip;
        int length, halfWidth;
    };
    for (const Case& c : {Case{s.f.ab, {292, 300}, 13, 5}, Case{vector, {484, 156}, 32, 8}}) {
        DrawingCanvas canvas;
        const auto heads = ShapesOf<Polygon>(PartShapes(s.Draw(canvas, c.item), 1));
        ASSERT_EQ(heads.size(), 1u);
        const Head head = HeadOf(*heads[0], c.tip);
        // Exact comparisons are possible here, unlike in the placement test: both bodies are
        // horizontal, and with a width of 10 all lengths are whole. The segment's base is expected
        // at (279, 300), the vector's at (452, 156).
        EXPECT_EQ(head.tip, wxRealPoint(c.tip));
        EXPECT_EQ(head.base, wxRealPoint(c.tip.x - c.length, c.tip.y));
        EXPECT_EQ(head.halfWidth, c.halfWidth);
        // The ink of the head ends at the end point.
        int reach = 0;
        // Looks at the rows the head can occupy and takes the rightmost inked column. A shaft or
        // pen running on past the tip would show as a larger value.
        for (const wxPoint& p : InkedPixels(canvas.Picture()))
            if (std::abs(p.y - c.tip.y) <= c.halfWidth)
                reach = std::max(reach, p.x);
        EXPECT_NEAR(reach, c.tip.x, 1);
    }
}

TEST(LineImages, APickNearASegmentsMiddleRanksItAboveOtherLines)
{
    SegmentFigure s;
    const wxPoint middle(196, 300);
    struct Case {
        wxPoint offset;
        int category;
    };
    // The near zone ends at a distance of 5, inclusive: (0, 5) and (3, -4) both lie exactly 5 away
    // and rank 3, while (0, 6) and (-6, 0) fall back to 6. The offset (80, 0) is still on the
    // segment, which shows that the distance to the middle decides, not a hit on the body.
    for (const Case& c : {Case{{0, 0}, 3}, Case{{0, 5}, 3}, Case{{3, -4}, 3}, Case{{0, 6}, 6}, Case{{-6, 0}, 6},
                          Case{{80, 0}, 6}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        // Centred on the point as the rule computes a rectangle's centre.
        const wxPoint centre = middle + c.offset;
        // A rectangle 4 wide starting at 195 has its last pixel at 198, and the mean of the two,
        // cut to a whole pixel, is 196. MouseAt would start at 194 and shift the centre by one,
        // enough to spoil the cases at the limit.
        const wxRect mouse(centre.x - 1, centre.y - 1, 4, 4);
        EXPECT_EQ(s.images.segment.GetCategory(s.f.ab, &s.view, mouse), c.category);
    }
    EXPECT_EQ(s.f.ab->GetCategory(), 6);
    // An expired item must be answered too, with a number far above the real ranks.
    EXPECT_EQ(s.images.segment.GetCategory(vxItemWeak(), &s.view, MouseAt(middle)), 99);
}

TEST(LineImages, ABodyIsFoundAtItsInkAndNotThreePixelsBeyondItsPen)
{
    SegmentFigure s;
    const vxItemShared line = s.f.doc.AddLineInfinite(s_line(s_vector(0, 1), SCReal(-2.0)), {}).lock();  // y = 2
    // The first two numbers are the line's normal and the third its offset: (0, 1) and 0 give y =
    // 0, which the view shows on row 300.
    const vxItemShared axis = s.f.doc.AddAxis(SCReal(0.0), SCReal(1.0), SCReal(0.0), 0).lock();
    const vxItemShared vector = s.f.doc.AddVector(s.f.c, s.f.d).lock();
    ASSERT_TRUE(line && axis && vector);
    // For the vector shaftEnd is 440, short of its tip at 484, so that the wide head is left out
    // of the distance measure. The value 800 means that no head has to be left out.
    struct Case {
        vxItemShared item;
        int part;
        wxPoint on;  // a point of the horizontal body
        int shaftEnd;  // where the head begins
    };
    for (const Case& c : {Case{s.f.ab, 1, {150, 300}, 800}, Case{line, 1, {600, 204}, 800},
                          Case{axis, 0, {700, 300}, 800}, Case{vector, 1, {200, 156}, 440}}) {
        SCOPED_TRACE(c.item->GetTypeName().utf8_string());
        Restyle(c.item, [](vxDisplayProperties& p) { p.SetLineWidth(3); });
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = s.Draw(canvas, c.item);
        const wxImage picture = canvas.Picture();
        // The ink lies within half the pen and a pixel of the true line.
        const double worst = WorstInkDistance(picture, [&](double x, double y) {
            // Returning 0 takes a pixel out of the measure: the outer 20 pixels on either side and
            // what lies beyond the shaft. Elsewhere the distance is just the difference in rows,
            // since each body is horizontal.
            return x < 20 || x > 780 || x > c.shaftEnd ? 0.0 : std::fabs(y - c.on.y);
        });
        EXPECT_LE(worst, 1.5 + 1.0);
        EXPECT_EQ(Pick(s.images.For(*c.item), c.item, s.f.doc, s.view, MouseAt(c.on)), (std::set<int>{c.part}));
        // The pen reaches 1 pixel beyond the line; a rectangle 3 pixels
        // further out misses.
        const wxRect below(c.on.x - 2, c.on.y + 1 + 3 + 1, 4, 4);
        // For AB the three-pixel pen covers rows 299 to 301 and the rectangle starts at row 305,
        // which leaves rows 302 to 304 as the gap of three pixels.
        EXPECT_TRUE(Pick(s.images.For(*c.item), c.item, s.f.doc, s.view, below).empty());
        EXPECT_FALSE(recorder.GetPartKeys().empty());
    }
}

TEST(LineImages, AnInfiniteLineIsCutToTheVisibleRegionAndOutsideItDrawsNothing)
{
    SegmentFigure s;
    struct Case {
        s_line line;
        bool visible;
    };
    // x - y = 0 through the view; x = 100 far right of it.
    for (const Case& c : {Case{s_line(s_vector(M_SQRT1_2, -M_SQRT1_2), SCReal(0.0)), true},
                          Case{s_line(s_vector(1, 0), SCReal(-100.0)), false}}) {
        SCOPED_TRACE(c.visible ? "through the view" : "outside the view");
        const vxItemShared line = s.f.doc.AddLineInfinite(c.line, {}).lock();
        ASSERT_TRUE(line);
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = s.Draw(canvas, line);
        const wxImage picture = canvas.Picture();
        const auto pieces = ShapesOf<Segment>(PartShapes(recorder, 1));
        // Both the recording and the picture must be empty. A line that was drawn but not
        // recorded, or recorded but not drawn, would pass one of the checks and fail the other.
        if (!c.visible) {
            EXPECT_TRUE(pieces.empty());
            EXPECT_TRUE(InkedPixels(picture).empty());
            continue;
        }
        DrawingCanvas::Save(picture, "e04a_infinite_line");
        ASSERT_EQ(pieces.size(), 1u);
        // The piece spans the visible rectangle: it ends on its border.
        for (const wxPoint& end : {pieces[0]->GetStart(), pieces[0]->GetEnd()}) {
            // The border is that of the pixels 0 to 799 and 0 to 599, with one pixel allowed for
            // rounding. It is enough for an end to touch one side.
            const bool onBorder = std::abs(end.x) <= 1 || std::abs(end.x - 799) <= 1 || std::abs(end.y) <= 1 ||
                                  std::abs(end.y - 599) <= 1;
            EXPECT_TRUE(onBorder) << end.x << ", " << end.y;
        }
        // Device y = 300 - (x - 100) on the line x = y of the world.
        EXPECT_LE(WorstInkDistance(picture, [](double x, double y) { return std::fabs(x + y - 400) / M_SQRT2; }),
                  0.5 + 1.0);
    }
}

// The view's tick drawing as a test records it.
class RecordingViewServices : public vxViewServices {
public:
    struct Call {
        int axis, position, fontPoints;
        bool printing;
    };
    void DrawAxisTicks(wxDC& dc, const vxDisplayProperties&, int axis, bool printing, int position) override
    {
        // The font size is read at the moment of the call, because the axis image may set another
        // font on the context afterwards.
        calls.push_back({axis, position, dc.GetFont().GetPointSize(), printing});
    }
    bool IsPrinting() const override { return printing; }
    bool printing = false;
    std::vector<Call> calls;
};

TEST(LineImages, AnAxisAlongARowOrColumnAsksTheViewForItsTicksAndASlantedOneDoesNot)
{
    struct Case {
        int kind;  // 0 x, 1 y, else slanted
        bool printing;
        int axis, position;
    };
    // An expected axis of -1 means that no request may come, and the position of that case is then
    // not looked at. Printing is switched on for just one case, so a fixed answer would be
    // noticed.
    for (const Case& c : {Case{0, false, 0, 1}, Case{1, true, 1, 2}, Case{2, false, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << "axis kind " << c.kind);
        SegmentFigure s;
        vxItemShared axis;
        if (c.kind == 0)
            axis = s.f.doc.AddAxis(SCReal(0.0), SCReal(1.0), SCReal(0.0), 0).lock();
        else if (c.kind == 1)
            axis = s.f.doc.AddAxis(SCReal(1.0), SCReal(0.0), SCReal(0.0), 1).lock();
        else  // as a rotated view shows an axis
            axis = std::make_shared<vxLineAxis>(SCGObject(new gline(s_line(s_vector(0.6, 0.8), SCReal(0.0)))), 0);
        ASSERT_TRUE(axis);
        SetFont(axis, 12);
        RecordingViewServices services;
        services.printing = c.printing;
        DrawingCanvas canvas;
        canvas.DC().SetViewServices(&services);
        const ktShapeRecorder recorder = s.Draw(canvas, axis);
        EXPECT_EQ(ShapesOf<Segment>(PartShapes(recorder, 0)).size(), 1u) << "the line itself";
        // Leaves before calls[0] is read, since the list is empty for the slanted axis.
        if (c.axis < 0) {
            EXPECT_TRUE(services.calls.empty());
            continue;
        }
        ASSERT_EQ(services.calls.size(), 1u);
        EXPECT_EQ(services.calls[0].axis, c.axis);
        EXPECT_EQ(services.calls[0].position, c.position);
        EXPECT_EQ(services.calls[0].printing, c.printing);
        EXPECT_EQ(services.calls[0].fontPoints, 12) << "the axis font is set for the numbers";
        // Without the view's services: the line alone, nothing else asked.
        DrawingCanvas bare;
        EXPECT_EQ(ShapesOf<Segment>(PartShapes(s.Draw(bare, axis), 0)).size(), 1u);
        // The record pass, which draws nothing, asks for no ticks either.
        canvas.DC().enabled = false;
        // The image is drawn a second time with the same services attached. The count below must
        // still be 1, the call from the first drawing.
        s.Draw(canvas, axis);
        EXPECT_EQ(services.calls.size(), 1u);
    }
}

TEST(LineImages, SegmentsAndVectorsForAValueFollowTheEngineAndNothingWhereItCannotSay)
{
    SegmentFigure s;
    const vxItemShared vector = s.f.doc.AddVector(s.f.a, s.f.b).lock();
    ASSERT_TRUE(vector);
    const std::vector<SymScalar> variables = PointVariables(s.f.b);
    ASSERT_FALSE(variables.empty());
    int checked = 0;
    for (const vxItemShared& item : {s.f.ab, vector}) {
        for (const SymScalar& variable : variables) {
            s_point a, b;
            // Both ends must evaluate. If one of them does not, the image has to draw nothing at
            // all, not a line to some leftover position.
            const bool known = EngineAt(s.f.a, variable, 2.0, a) && EngineAt(s.f.b, variable, 2.0, b);
            DrawingCanvas canvas;
            canvas.DC().StartRecording(-1);
            s.images.For(*item).DrawForValue(&canvas.DC(), &s.view, item, s.f.doc.GetItemLookup(), variable,
                                             SCReal(2.0));
            canvas.DC().StopRecording();
            const ktShapeRecorder recorder = canvas.DC().GetRecorder();
            // Segments are gathered from whichever parts the image recorded. The shaft is expected
            // first, ahead of anything the heads add, so drawn[0] is compared with the two ends.
            std::vector<const Segment*> drawn;
            for (const int key : recorder.GetPartKeys())
                for (const Segment* piece : ShapesOf<Segment>(PartShapes(recorder, key)))
                    drawn.push_back(piece);
            if (!known) {
                EXPECT_TRUE(drawn.empty());
                continue;
            }
            if (!OnCanvas(Device(s.view, a)) || !OnCanvas(Device(s.view, b)))
                continue;  // cut by the cull region
            ASSERT_FALSE(drawn.empty());
            EXPECT_EQ(drawn[0]->GetStart(), Device(s.view, a));
            EXPECT_EQ(drawn[0]->GetEnd(), Device(s.view, b));
            ++checked;
        }
    }
    EXPECT_GE(checked, 2);
    // An infinite line of the engine for a value: its engine line evaluated.
    const vxItemShared line = s.f.doc.AddLineInfinite(s_line(s_vector(0, 1), SCReal(-2.0)), {}).lock();
    ASSERT_TRUE(line);
    const auto* symbolic = dynamic_cast<const SymGLine*>(line->GetEngineObject().Get());
    ASSERT_TRUE(symbolic);
    SymScalarList found;
    symbolic->GetSymLine().GetOffset().CollectVariablesDeep(found, false);
    for (const SymScalar* variable : found) {
        s_line expected;
        // The scalars are tried in turn, and one at which the engine line cannot be evaluated adds
        // nothing to the count.
        if (!symbolic->EvaluateAt(*variable, SCReal(-1.0), expected))
            continue;
        DrawingCanvas canvas;
        canvas.DC().StartRecording(-1);
        s.images.line.DrawForValue(&canvas.DC(), &s.view, line, s.f.doc.GetItemLookup(), *variable, SCReal(-1.0));
        canvas.DC().StopRecording();
        const auto pieces = ShapesOf<Segment>(PartShapes(canvas.DC().GetRecorder(), 1));
        ASSERT_EQ(pieces.size(), 1u);
        // The infinite line has no ends of its own to compare, so a point of the visible piece is
        // taken back to world coordinates and put into the expected line's equation.
        const s_point onLine = s.view.DeviceToWorld(pieces[0]->GetStart());
        // With 48 pixels to the unit the tolerance is two pixels, about 0.042. It allows for the
        // start having been rounded to whole pixels before it was converted back.
        EXPECT_NEAR(LineEquationValue(onLine, expected).value, 0.0, 2.0 / 48);
        ++checked;
    }
    // The count runs on from the loop above, so it covers segments, vectors and the infinite line
    // together.
    EXPECT_GE(checked, 3);
}

TEST(LineImages, MissingEndsZeroVectorsAndInfiniteCoordinatesDrawNothingAndDoNotCrash)
{
    SegmentFigure s;
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    // Items without engine objects: no ends, no line.
    const auto noEnds = std::make_shared<vxLineSegment>(SCGObject());
    const auto noVector = std::make_shared<vxVector>(SCGObject());
    const auto noLine = std::make_shared<vxLineInfinite>(SCGObject());
    const auto noIncidence = std::make_shared<vxIncidence>(SCGObject());
    for (const vxItemShared& item : std::vector<vxItemShared>{noEnds, noVector, noIncidence}) {
        const ktShapeRecorder recorder = DrawRecorded(dc, s.view, s.images.For(*item), item, s.f.doc);
        // A part may have been begun, but it must hold no shape. This is why the shapes are asked
        // for and not the absence of keys.
        for (const int key : recorder.GetPartKeys())
            EXPECT_TRUE(PartShapes(recorder, key).empty()) << item->GetTypeName().utf8_string();
    }
    DrawRecorded(dc, s.view, s.images.line, noLine, s.f.doc);  // the default line: drawn or not, no crash
    // A deleted item: nothing.
    vxItemWeak gone;
    {
        // This shared pointer is the item's sole owner and ends with the block, so gone refers to
        // an item that existed and has since been destroyed.
        const vxItemShared segment = std::make_shared<vxLineSegment>(s.f.ab->GetEngineObject());
        gone = segment;
    }
    // Clears what the loop above recorded, including the default line, so that any shape found
    // afterwards comes from the calls with a missing item, context or view.
    dc.recorder = ktShapeRecorder();
    dc.StartRecording(-1);
    for (vxItemImage* image : std::vector<vxItemImage*>{&s.images.segment, &s.images.vector, &s.images.point,
                                                         &s.images.label, &s.images.incidence, &s.images.axis,
                                                         &s.images.proportional}) {
        image->Draw(&dc, &s.view, gone);
        // The second and third calls pass a live item, so the missing context and the missing view
        // are each tested by themselves and not hidden behind an expired item.
        image->Draw(nullptr, &s.view, s.f.ab);
        image->Draw(&dc, nullptr, s.f.ab);
    }
    dc.StopRecording();
    for (const int key : dc.GetRecorder().GetPartKeys())
        EXPECT_TRUE(PartShapes(dc.GetRecorder(), key).empty()) << key;
    // A zero vector keeps its dot of a shaft but gets no head; far and
    // infinite ends neither crash nor leave shapes beyond the pixel range.
    const vxItem& vector = *s.f.ab;
    dc.recorder = ktShapeRecorder();
    dc.StartRecording(1);
    // These functions take the ends as arguments, and the item passed is AB. That makes it
    // possible to try ends no document item would have: equal, infinite and NaN.
    s.images.vector.DrawVectorArrow(dc, s.view, vector, s_point(1, 1), s_point(1, 1));
    s.images.segment.DrawSegmentWithArrows(dc, s.view, vector, s_point(1, 1), s_point(INFINITY, 2));
    s.images.vector.DrawVectorArrow(dc, s.view, vector, s_point(-INFINITY, 1), s_point(1, NAN));
    s.images.point.DrawPointMarker(dc, s.view, *s.f.a, s_point(INFINITY, INFINITY));
    dc.StopRecording();
    // No polygon in the part means no arrowhead from any of the calls above, the zero vector
    // included, and no circle means that no dot was placed for the infinite point.
    EXPECT_TRUE(ShapesOf<Polygon>(PartShapes(dc.GetRecorder(), 1)).empty());
    EXPECT_TRUE(ShapesOf<ktShapeSet::Circle>(PartShapes(dc.GetRecorder(), 1)).empty());
    for (const auto* piece : ShapesOf<Segment>(PartShapes(dc.GetRecorder(), 1)))
        for (const wxPoint& end : {piece->GetStart(), piece->GetEnd()})
            EXPECT_LT(std::abs(end.x) + std::abs(end.y), 100000);
}

// ---- labels ----

TEST(LabelImages, ATenPointLabelAtScaleOneTwentiethIsDrawnAtOnePoint)
{
    ImageFigure f;
    Images images;
    const vxViewTransform view = ZoomedView(0.05);
    const vxItemShared label = f.doc.FindLabelForPoint(f.b).lock();
    ASSERT_TRUE(label);
    SetFont(label, 10);
    // Scaling gives 10 * 0.05 = 0.5 points, which must not drop to zero. Without a view there is
    // no scale, and the item's own 10 points come back.
    EXPECT_EQ(images.label.GetLabelFont(*label, &view).GetPointSize(), 1);
    EXPECT_EQ(images.label.GetLabelFont(*label, nullptr).GetPointSize(), 10);
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.label, label, f.doc);
    // The recorded text box is the text's extent in a 1-point font.
    wxCoord w = 0, h = 0;
    const wxFont onePoint = DejaVu(1);
    // The font is passed in explicitly, so the measure does not depend on the font that drawing
    // the label left in the context.
    canvas.DC().GetDC()->GetTextExtent(dynamic_cast<vxLabel&>(*label).GetLabelText(), &w, &h, nullptr, nullptr,
                                       &onePoint);
    const auto boxes = ShapesOf<ktShapeSet::SolidRect>(PartShapes(recorder, 1));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0]->GetRect().height, h, 1);
    EXPECT_NEAR(boxes[0]->GetRect().width, w, 1);
}

TEST(LabelImages, ADoubleClickOnTheTextOpensTheLabelEditorWithTheText)
{
    ImageFigure f;
    Images images;
    const vxViewTransform view = FigureView();
    const vxItemShared label = f.doc.FindLabelForPoint(f.d).lock();
    ASSERT_TRUE(label);
    SetFont(label);
    Restyle(label, [](vxDisplayProperties& p) { p.SetTextColour(*wxBLACK); });
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.label, label, f.doc);
    EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 1}));
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "e04a_label");
    const std::vector<wxPoint> ink = InkedPixels(picture);
    ASSERT_FALSE(ink.empty());
    // The recorded box serves both for picking and as the place of the edit, so ink outside it
    // would be text that cannot be clicked.
    const wxRect bounds = recorder.GetPartBounds(1);
    for (const wxPoint& p : ink)
        EXPECT_TRUE(bounds.Contains(p)) << p.x << ", " << p.y;
    // An inked pixel from the middle of the list is sure to lie on a letter, whereas the centre of
    // the box might fall into a gap.
    EXPECT_EQ(Pick(images.label, label, f.doc, view, MouseAt(ink[ink.size() / 2])), (std::set<int>{1}));
    EXPECT_TRUE(Pick(images.label, label, f.doc, view, wxRect(bounds.GetRight() + 4, bounds.y, 4, 4)).empty());

    const vxItemTargetShared target = images.label.CreateTarget(label, bounds, 1);
    ASSERT_TRUE(target);
    // The target was created for part 1 but carries -1, so the whole label is meant and not one of
    // its parts.
    EXPECT_EQ(target->partKey, -1);
    vxEditRequestShared request;
    target->Open(request, &f.doc, view);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetKind(), 3);
    EXPECT_EQ(request->bounds, bounds);
    EXPECT_EQ(request->text, u"D");
    EXPECT_EQ(request->item.lock(), label);
    EXPECT_FALSE(images.label.CreateTarget(f.d, bounds, 1)) << "a point is no label";
}

TEST(LabelImages, ALabelOutsideTheCullRegionDrawsAndRecordsNothing)
{
    ImageFigure f;
    Images images;
    const vxViewTransform view = FigureView();
    const vxItemShared label = f.doc.FindLabelForPoint(f.b).lock();
    ASSERT_TRUE(label);
    // In pixels the first point is at x = 4900 and the second at y = 2700, both well outside the
    // canvas. The third would be far beyond the range of an int if it were converted.
    for (const s_point& far : {s_point(100, 0), s_point(0, -50), s_point(-1e12, 1e12)}) {
        dynamic_cast<vxLabel&>(*label).SetAttachmentPoint(far, false);
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.label, label, f.doc);
        EXPECT_TRUE(PartShapes(recorder, 1).empty());
        EXPECT_TRUE(InkedPixels(canvas.Picture()).empty());
    }
}

// ---- incidences ----

struct IncidenceFigure {
    ImageFigure f;
    Images images;
    vxItemShared line, circle, onLine, onCircle, e, g;
    IncidenceFigure()
    {
        // E on the segment AB; G on the circle about C through A.
        e = f.doc.AddPointAtPosition(s_point(2, 0.5), SCReal(0.0)).lock();
        onLine = f.doc.AddIncidence(e, f.ab).lock();
        circle = f.doc.AddCircle(f.c, f.a).lock();
        g = f.doc.AddPointAtPosition(s_point(2, 5), SCReal(0.0)).lock();
        // AddCircle may leave a null item, and then no incidence is attempted. The tests assert
        // onCircle, so the failure is reported there and not here.
        onCircle = circle ? f.doc.AddIncidence(g, circle).lock() : nullptr;
        for (const vxItemShared& item : {onLine, onCircle})
            if (item)
                Restyle(item, [](vxDisplayProperties& p) { p.SetLineColour(*wxBLACK); });
    }
};

TEST(IncidenceImages, TheSymbolIsSixByThreeCharacterWidthsAtEveryZoomAlongTheTangent)
{
    IncidenceFigure i;
    ASSERT_TRUE(i.onLine && i.onCircle);
    for (const double zoom : {1.0, 2.5, 0.4}) {
        // The world scale changes; the device scale (and the font) stays.
        for (const vxItemShared& incidence : {i.onLine, i.onCircle}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << (incidence == i.onLine ? " line" : " circle"));
            vxViewTransform view = FigureView();
            view.ScaleBy(zoom);
            s_point centre;
            SCReal parameter;
            ASSERT_TRUE(dynamic_cast<vxIncidence&>(*incidence).GetPointPosition(centre, parameter));
            // The point in the middle of the canvas.
            const double unit = 48 * zoom;
            // The origin is placed so that the point lands on (400, 300): for a point at (2, 0)
            // and zoom 2.5 the unit is 120 pixels and the origin goes to (160, 300). This keeps
            // the whole symbol on the canvas at each zoom.
            view.SetOriginPosition(view.DeviceToLogical(
                wxPoint(int(std::lround(400 - centre.x.value * unit)), int(std::lround(300 + centre.y.value * unit)))));
            // A width of 7 gives the whole sizes 6 * 7 = 42 and 3 * 7 = 21 that are checked below.
            // It is fitted again for each view, because the width is measured with the view.
            ASSERT_GT(PointsForCharWidth(incidence, view, 7), 0);
            DrawingCanvas canvas;
            const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, i.images.incidence, incidence, i.f.doc);
            EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 0}));
            const auto lines = ShapesOf<Segment>(PartShapes(recorder, 0));
            ASSERT_EQ(lines.size(), 4u);
            // Two end bars 21 pixels long, 42 apart, across the tangent.
            const auto middle = [](const Segment* s) {
                // Dividing by 2.0 keeps half pixels, which integer division would drop; with ends
                // at 10 and 31 the middle is 20.5.
                return wxRealPoint((s->GetStart().x + s->GetEnd().x) / 2.0, (s->GetStart().y + s->GetEnd().y) / 2.0);
            };
            // The ends are rounded to whole pixels, so on a slanted tangent a length can be off by
            // more than one pixel. That is the reason for the 1.5.
            EXPECT_NEAR(Distance(lines[0]->GetStart(), lines[0]->GetEnd()), 21, 1.5);
            EXPECT_NEAR(Distance(lines[1]->GetStart(), lines[1]->GetEnd()), 21, 1.5);
            EXPECT_NEAR(Distance(middle(lines[0]), middle(lines[1])), 42, 1.5);
            s_point p;
            SCReal t;
            ASSERT_TRUE(dynamic_cast<vxIncidence&>(*incidence).GetPointPosition(p, t));
            const s_point device = view.WorldToDeviceReal(p);
            const wxRealPoint at(device.x.value, device.y.value);
            // The diagonals cross at the point.
            EXPECT_LE(Distance(middle(lines[2]), at), 1.0);
            EXPECT_LE(Distance(middle(lines[3]), at), 1.0);
            // The long axis runs along the tangent: across the radius on the
            // circle, along the segment on the line.
            const wxRealPoint axis(middle(lines[1]).x - middle(lines[0]).x, middle(lines[1]).y - middle(lines[0]).y);
            s_line line;
            ASSERT_TRUE(dynamic_cast<vxIncidence&>(*incidence).GetTangentLine(line));
            // The tangent is the line's normal turned by a right angle, which holds for the
            // incidence on the segment.
            s_vector tangent(line.normal.y.Negated(), line.normal.x);
            // On the circle the expected direction is worked out from the radius to the point,
            // independently of GetTangentLine, so that an error there could not confirm itself.
            if (incidence == i.onCircle) {
                const s_point c = dynamic_cast<vxCircle&>(*i.circle).GetEngineObject()->as_circle().center;
                tangent = s_vector((p.y - c.y).value, -(p.x - c.x).value);
            }
            const double cross = axis.x * -tangent.y.value - axis.y * tangent.x.value;  // device y is flipped
            // The cross product divided by both lengths is the sine of the angle between symbol
            // and tangent; 0.05 allows about 3 degrees. The absolute value makes it indifferent
            // which way along the tangent either one points.
            EXPECT_LE(std::fabs(cross) / (std::hypot(axis.x, axis.y) * tangent.Length().value), 0.05);
            // The ink stays within the recorded rectangle (and its pen).
            wxRect box = recorder.GetPartBounds(0);
            box.Inflate(1);
            const wxImage picture = canvas.Picture();
            DrawingCanvas::Save(picture, std::string("e04a_incidence_") + (incidence == i.onLine ? "line_" : "circle_") +
                                             std::to_string(int(zoom * 10)));
            for (const wxPoint& q : InkedPixels(picture))
                EXPECT_TRUE(box.Contains(q)) << q.x << ", " << q.y;
            // Found under part 0 at its ink, with the base target.
            const std::vector<wxPoint> ink = InkedPixels(picture);
            ASSERT_FALSE(ink.empty());
            EXPECT_EQ(Pick(i.images.incidence, incidence, i.f.doc, view, MouseAt(ink.front())), (std::set<int>{0}));
        }
    }
}

// ---- round trip and kept pictures ----

// A figure of every kind of this group on the test figure.
struct EveryKind {
    ImageFigure f;
    vxItemShared e, proportional, line, axis, vector, incidence;
    EveryKind()
    {
        // Placement 4 puts a head at both ends, so the figure also covers arrows on a segment.
        Restyle(f.ab, [](vxDisplayProperties& p) { p.SetArrowPlacement(4); });
        e = f.doc.AddPointAtPosition(s_point(1, 1), SCReal(0.0)).lock();
        const vxItemShared cd = f.doc.AddLineSegment(f.c, f.d).lock();
        proportional = f.doc.AddPointProportionality(cd, e, vxValue::ConstructFromText(u"1/4", 0)).lock();
        line = f.doc.AddLineInfinite(s_line(s_vector(M_SQRT1_2, M_SQRT1_2), SCReal(-3.0)), {}).lock();
        axis = f.doc.AddAxis(SCReal(0.0), SCReal(1.0), SCReal(0.0), 0).lock();
        vector = f.doc.AddVector(f.b, f.d).lock();
        const vxItemShared g = f.doc.AddPointAtPosition(s_point(2, 0.5), SCReal(0.0)).lock();
        incidence = f.doc.AddIncidence(g, f.ab).lock();
        // Done last, so that it reaches all items the document holds by then, including labels
        // that came with the points.
        for (const vxItemShared& item : DocumentItems(f.doc))
            SetFont(item);
    }
};

struct Drawn {
    wxImage picture;
    // Maps a running number and type name to each part's key and bounds. Comparing two maps shows
    // which item differs, which the picture alone would not tell.
    std::map<std::string, std::vector<std::pair<int, wxRect>>> parts;
};

// Every item of the group's kinds drawn in its recording.
Drawn DrawGroup(vxDoc& doc)
{
    Images images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    Drawn drawn;
    // Numbers the drawn items, so two of one kind get separate entries. The numbers follow the
    // document's order, hence equal maps also mean that this order has survived.
    int index = 0;
    for (const vxItemShared& item : DocumentItems(doc)) {
        vxItemImage& image = images.For(*item);
        // Kinds without an image in this group fall to plain and are left out before the number is
        // advanced.
        if (&image == &images.plain)
            continue;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, image, item, doc);
        auto& parts = drawn.parts[std::to_string(index++) + " " + item->GetTypeName().utf8_string()];
        for (const int key : recorder.GetPartKeys())
            parts.emplace_back(key, recorder.GetPartBounds(key));
    }
    drawn.picture = canvas.Picture();
    return drawn;
}

TEST(PointLineImages, AFigureOfEveryKindDrawsTheSameAfterSavingAndOpeningAndAfterAnUndoneDrag)
{
    EveryKind k;
    ASSERT_TRUE(k.proportional && k.line && k.axis && k.vector && k.incidence);
    const Drawn before = DrawGroup(k.f.doc);
    DrawingCanvas::Save(before.picture, "e04a_every_kind");
    const wxString path = wxFileName::CreateTempFileName("figure") + ".qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(k.f.doc, path, error)) << error;
    {
        vxDoc reopened;
        ASSERT_TRUE(vxDocIO::LoadDocument(reopened, path, true));
        const Drawn after = DrawGroup(reopened);
        DrawingCanvas::Save(after.picture, "e04a_every_kind_reopened");
        // The bounds must agree exactly after reopening, while the picture may differ in a very
        // small share of its pixels. After the undo below no difference is allowed at all.
        EXPECT_EQ(after.parts, before.parts);
        EXPECT_LE(DifferingShare(before.picture, after.picture), 0.001);
    }
    wxRemoveFile(path);

    // Drag D (an end of the vector, the proportional point's segment) and undo.
    k.f.doc.SetItemsSelected({k.f.d}, true, true);
    k.f.doc.SelectionChanged();
    // The arguments give the old and new mouse positions: the drag takes hold of D at (8, 3) and
    // moves it to (7, 5). The selection has to be in place before, since it is what the drag
    // moves.
    k.f.doc.DragSelection(s_point(8, 3), s_point(7, 5), s_point(8, 3), s_point(7, 5));
    k.f.doc.DragSelectedItems();
    k.f.doc.ClearSelection();
    const Drawn dragged = DrawGroup(k.f.doc);
    // Without this check an ineffective drag would let the comparison after the undo pass
    // trivially.
    EXPECT_GT(DifferingShare(before.picture, dragged.picture), 0.0) << "the drag moved something";
    // Undoes for as long as the topmost command is a drag, however many commands the drag left.
    // Testing the label stops the loop before the commands that built the figure, which undoing
    // would take apart.
    while (k.f.doc.GetCommandProcessor()->CanUndo() &&
           k.f.doc.GetCommandProcessor()->GetUndoMenuLabel().Contains("Drag")) {
        k.f.doc.GetCommandProcessor()->Undo();
    }
    Drawn undone = DrawGroup(k.f.doc);
    DrawingCanvas::Save(undone.picture, "e04a_every_kind_undone");
    // Undo gives back exactly the picture, the proportion's value label
    // included.
    EXPECT_EQ(undone.parts, before.parts);
    EXPECT_EQ(DifferingShare(before.picture, undone.picture), 0.0);
}

// One kept picture per kind group, drawn from the real figure.
TEST(PointLineImages, KeptPictures)
{
    {
        // Points of sizes 1 to 5, the last fixed a quarter along a segment.
        ImageFigure f;
        Images images;
        const vxViewTransform view = FigureView();
        const vxItemShared e = f.doc.AddPointAtPosition(s_point(1, 1), SCReal(0.0)).lock();
        const vxItemShared cd = f.doc.AddLineSegment(f.c, f.d).lock();
        const vxItemShared proportional = f.doc.AddPointProportionality(cd, e, vxValue::ConstructFromText(u"1/4", 0)).lock();
        ASSERT_TRUE(proportional);
        SetFont(proportional);
        DrawingCanvas canvas;
        DrawRecorded(canvas.DC(), view, images.segment, cd, f.doc);
        // Shared by reference with the lambda and advanced once per point, so A, B, C, D and E get
        // the sizes 1 to 5 in this order.
        int size = 1;
        for (const vxItemShared& point : {f.a, f.b, f.c, f.d, e}) {
            Restyle(point, [&](vxDisplayProperties& p) { p.SetPointSize(size++); });
            DrawRecorded(canvas.DC(), view, images.point, point, f.doc);
        }
        // Order counts in a shared picture: the segment was drawn first, then the points over it,
        // and the proportion's marks and value go on top. Another order would change the overlaps
        // and so the kept picture.
        DrawRecorded(canvas.DC(), view, images.proportional, proportional, f.doc);
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, "e04a_golden_points");
        EXPECT_TRUE(MatchesGolden(picture, "point_images"));
    }
    {
        // Segments with each arrow placement, a vector, a line and both axes.
        ImageFigure f;
        Images images;
        const vxViewTransform view = FigureView();
        DrawingCanvas canvas;
        RecordingViewServices services;
        canvas.DC().SetViewServices(&services);
        // Each pair is shifted by 1.5 units, or 72 pixels, so the five slanted segments stand side
        // by side below the x axis without crossing.
        for (int placement = 0; placement <= 4; ++placement) {
            const vxItemShared p = f.doc.AddPointAtPosition(s_point(placement * 1.5 - 1, -2), SCReal(0.0)).lock();
            const vxItemShared q = f.doc.AddPointAtPosition(s_point(placement * 1.5, -4), SCReal(0.0)).lock();
            const vxItemShared segment = f.doc.AddLineSegment(p, q).lock();
            ASSERT_TRUE(segment);
            SetFont(segment);
            Restyle(segment, [&](vxDisplayProperties& s) { s.SetArrowPlacement(placement); });
            DrawRecorded(canvas.DC(), view, images.segment, segment, f.doc);
        }
        const vxItemShared vector = f.doc.AddVector(f.c, f.d).lock();
        const vxItemShared line = f.doc.AddLineInfinite(s_line(s_vector(M_SQRT1_2, M_SQRT1_2), SCReal(-5.0)), {}).lock();
        const vxItemShared x = f.doc.AddAxis(SCReal(0.0), SCReal(1.0), SCReal(0.0), 0).lock();
        const vxItemShared y = f.doc.AddAxis(SCReal(1.0), SCReal(0.0), SCReal(0.0), 1).lock();
        for (const vxItemShared& item : {vector, line, x, y}) {
            ASSERT_TRUE(item);
            SetFont(item);
            DrawRecorded(canvas.DC(), view, images.For(*item), item, f.doc);
        }
        // One request from each axis. The services note the request and paint nothing, so the kept
        // picture shows the axes without ticks or numbers.
        EXPECT_EQ(services.calls.size(), 2u);
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, "e04a_golden_lines");
        EXPECT_TRUE(MatchesGolden(picture, "line_images"));
    }
    {
        // The labels of the four points, at 10 and 16 points.
        ImageFigure f;
        Images images;
        const vxViewTransform view = FigureView();
        DrawingCanvas canvas;
        int points = 10;
        for (const vxItemShared& point : {f.a, f.b, f.c, f.d}) {
            const vxItemShared label = f.doc.FindLabelForPoint(point).lock();
            ASSERT_TRUE(label);
            SetFont(label, points);
            // The four labels get 10, 12, 14 and 16 points in turn.
            points += 2;
            DrawRecorded(canvas.DC(), view, images.point, point, f.doc);
            DrawRecorded(canvas.DC(), view, images.label, label, f.doc);
        }
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, "e04a_golden_labels");
        EXPECT_TRUE(MatchesGolden(picture, "label_images"));
    }
    {
        // Incidences on a segment and on a circle.
        IncidenceFigure i;
        ASSERT_TRUE(i.onLine && i.onCircle);
        const vxViewTransform view = FigureView();
        DrawingCanvas canvas;
        // The carriers and points come first, so the incidence symbols lie on top. The circle
        // itself is left out, as Images has no image for it but plain.
        for (const vxItemShared& item : {i.f.ab, i.e, i.g, i.onLine, i.onCircle}) {
            SetFont(item);
            DrawRecorded(canvas.DC(), view, i.images.For(*item), item, i.f.doc);
        }
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, "e04a_golden_incidences");
        EXPECT_TRUE(MatchesGolden(picture, "incidence_images"));
    }
}

}  // namespace
