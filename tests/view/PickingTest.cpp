// Picking, snapping and extents of a figure as its view last drew it on a
// real canvas: which item a click lands on, what a new point snaps to, and
// how far the drawn figure reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <tuple>

#include "FigureViewSupport.h"
#include "TestSeed.h"
#include "document/vxDisplayProperties.h"
#include "drawing/images/vxItemImage.h"
#include "items/vxCircle.h"
#include "items/vxEnvelope.h"
#include "items/vxViewTransform.h"
#include "view/core/vxPickVisitors.h"

namespace {

// World (x, y) shows at device (400 + 48 x, 300 - 48 y) once the view drew.
wxPoint Device(FigureView& v, double x, double y) { return v.Transform().WorldToDevice(s_point(x, y)); }

// The line nx x + ny y + c = 0: (0, 1, -1) is y = 1 and (1, 0, -2) is x = 2.
vxItemShared Line(vxDoc& doc, double nx, double ny, double c)
{
    return doc.AddLineInfinite(s_line(s_vector(nx, ny), SCReal(c)), {}).lock();
}

// Also adds the two end points as items of their own, before the segment.
vxItemShared Segment(vxDoc& doc, double x1, double y1, double x2, double y2)
{
    return doc.AddLineSegment(AddPoint(doc, x1, y1), AddPoint(doc, x2, y2)).lock();
}

// Null when nothing is hit. The 2 is the reach and not the side: the square runs from p - 2 and is
// 4 pixels wide and high, so it covers p - 2 to p + 1.
vxItemShared PickedItem(FigureView& v, const wxPoint& p, int flags = 0)
{
    const std::shared_ptr<vxItemTarget> target = v.View().PickTarget(p, 2, flags);
    return target ? target->item.lock() : nullptr;
}

void SetShown(const vxItemShared& item, bool shown)
{
    // This is a local copy, so the change takes effect only when it is set on the item again.
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetVisible(shown);
    item->SetDisplayProperties(style);
}

}  // namespace

// ---- the item a click lands on ----

TEST(Picking, EqualPrioritiesGoToTheItemDrawnLater)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    // Two circles of radius 2 about (0, 0) and (3, 0) cross at (1.5, ±1.3229).
    const vxItemShared first = doc.AddCircle(AddPoint(doc, 0, 0), AddPoint(doc, 0, -2)).lock();
    // Both rim points lie below the centres, so neither is near the upper crossing that is probed,
    // where a point would win over the circles.
    const vxItemShared second = doc.AddCircle(AddPoint(doc, 3, 0), AddPoint(doc, 3, -2)).lock();
    ASSERT_TRUE(first && second);
    v.Paint();
    // Halfway between the centres x is 1.5, and y is the root of 2² - 1.5² = 1.75, about 1.3229.
    // Both circles have the same priority there, which leaves the drawing order to decide.
    EXPECT_EQ(PickedItem(v, Device(v, 1.5, std::sqrt(4 - 2.25))), second);
    // Away from the crossing each circle answers for itself.
    EXPECT_EQ(PickedItem(v, Device(v, -2, 0)), first);
    // (5, 0) is the rightmost place of the second circle, 3 + 2, as (-2, 0) is the leftmost of the
    // first.
    EXPECT_EQ(PickedItem(v, Device(v, 5, 0)), second);
}

TEST(Picking, APointBeatsTheLineUnderItUnlessOnlyItsPenWidthIsHit)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared point = AddPoint(doc, 1, 1);
    const vxItemShared line = Line(doc, 0, 1, -1);  // y = 1, drawn over the point
    ASSERT_TRUE(point && line);
    // The label is an item of its own beside the point and could answer in place of the line.
    doc.RemoveItem(doc.FindLabelForPoint(point).lock());
    point->SetSelected(true);  // the selection pen widens the point's reach
    v.Paint();
    EXPECT_EQ(PickedItem(v, Device(v, 1, 1)), point);

    // Along the line, find where the pick square misses the point's shape
    // but its pen-widened square still meets it: there the exact hit of
    // the line wins.
    const ktShapeRecorder* shapes = v.View().itemShapeCache.Find(point);
    ASSERT_NE(shapes, nullptr);
    vxItemImage* image = v.View().GetItemImage(point);
    int width = 0;
    wxColour colour;
    ASSERT_TRUE(image->GetPenStyle(point, 0, &width, &colour));
    ASSERT_GT(width, 0);
    const wxPoint centre = Device(v, 1, 1);
    bool found = false;
    // Walks right pixel by pixel with the same square that PickedItem uses. If the shape ended 3
    // pixels right of the centre and the pen were 2 wide, the plain square would miss from dx = 6
    // on and the widened one would still meet up to dx = 7, so 6 would be the place tested.
    for (int dx = 1; dx < 40 && !found; ++dx) {
        const wxRect pick(centre.x + dx - 2, centre.y - 2, 4, 4);
        wxRect grown = pick;
        grown.Inflate(width);
        if (shapes->Intersects(pick, -1) || !shapes->Intersects(grown, -1))
            continue;
        found = true;
        EXPECT_EQ(PickedItem(v, wxPoint(centre.x + dx, centre.y)), line) << dx;
    }
    // Without this the test would pass when the loop met no such place and so compared nothing.
    EXPECT_TRUE(found);
}

TEST(Picking, ASegmentNearItsMiddleBeatsACrossingLine)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    // Added before both lines and therefore drawn under them, so its win at (0, 0) can only come
    // from its priority.
    const vxItemShared segment = Segment(doc, -3, 0, 3, 0);
    const vxItemShared middle = Line(doc, 1, 0, 0);       // x = 0 through the middle
    const vxItemShared offMiddle = Line(doc, 1, 0, -2);  // x = 2
    ASSERT_TRUE(segment && middle && offMiddle);
    v.Paint();
    // Priority 3 near the middle beats the line drawn over it; away from the
    // middle both are lines (6) and the one on top wins.
    EXPECT_EQ(PickedItem(v, Device(v, 0, 0)), segment);
    EXPECT_EQ(PickedItem(v, Device(v, 2, 0)), offMiddle);
}

TEST(Picking, HiddenItemsArePickedOnlyWhenAskedFor)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared point = AddPoint(doc, -2, 2);
    SetShown(point, false);
    // The hide/show mode records hidden items too.
    v.View().PushMode(std::make_shared<KindMode>(22));
    v.Paint();
    // The shape is on record, so the miss with flags 0 is the work of the visibility rule and not
    // of a missing shape.
    ASSERT_NE(v.View().itemShapeCache.Find(point), nullptr);
    EXPECT_NE(PickedItem(v, Device(v, -2, 2), 0), point);
    // Bit 2 of the flags lets hidden items answer.
    EXPECT_EQ(PickedItem(v, Device(v, -2, 2), 2), point);
}

TEST(Picking, AnEnvelopeCanBePickedButIsNeverSnappedTo)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared hub = AddPoint(doc, 0, 0), rim = AddPoint(doc, 1, 0);
    // Only this distance moves the figure: as s runs, the circle keeps passing through the rim
    // while its centre and radius change, and the envelope records that sweep.
    AddVariableDistance(doc, rim, hub, u"s");
    const vxItemShared circle = doc.AddCircle(hub, rim).lock();
    const vxItemShared envelope =
        doc.AddTrace(EngineVariable(doc, u"s"), SCReal(2.0), SCReal(4.0), SCReal(3.0), {circle}, false).lock();
    ASSERT_TRUE(envelope);
    v.Canvas().ClearEnvelopeBuffers();
    v.Paint();
    // The rim stays and the hub follows s: the trace of s = 4 is the circle
    // about (-3, 0) through (-7, 0), where nothing else is drawn.
    const wxPoint onTrace = Device(v, -7, 0);
    EXPECT_EQ(PickedItem(v, onTrace), envelope);
    vxDrawView::TargetList targets;
    // Lists of this type are what the snap classification works from, so leaving the envelope out
    // here keeps it from being snapped to. The square is wider than the pick above, so a miss by
    // distance is no explanation.
    v.View().PickItemsInSquare(targets, onTrace, 10, 0);
    for (const auto& target : targets)
        EXPECT_NE(target->item.lock(), envelope);
}

// Property: the pick equals the answer of the rules applied by brute force
// to the recorded shapes: exact hits first, then the lowest priority, then
// the topmost item, then its highest part key.
TEST(Picking, RandomFiguresPickWhatTheRulesSayOverTheRecordedShapes)
{
    const unsigned seed = TestSeed(9401);
    // Puts the seed into each failure message, so that a failing figure can be made again.
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    int hits = 0;
    // Stops after the first figure that fails, since later ones would only bury its message.
    for (int figure = 0; figure < 200 && !HasFailure(); ++figure) {
        FigureView v;
        vxDoc& doc = v.Doc();
        std::vector<vxItemShared> points;
        for (int i = 0; i < 4; ++i)
            points.push_back(AddPoint(doc, uniform(-7, 7), uniform(-5, 5)));
        doc.AddLineSegment(points[0], points[1]);
        // The centre is the third point and the rim the first or second, so the circle is not
        // built from one point used twice.
        doc.AddCircle(points[2], points[rng() % 2]);
        Line(doc, uniform(-1, 1), uniform(-1, 1), uniform(-3, 3));
        if (rng() % 2 == 0)
            doc.AddLineSegment(points[1], points[3]);
        // Selected items have a wider pen, so about a quarter of the items get a larger reach and
        // the rule for pen-width hits is put to use. This has to come before the paint, which
        // records the shapes and styles.
        for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
            if (rng() % 4 == 0)
                item->SetSelected(true);
        v.Paint();

        std::vector<vxItemShared> drawn = doc.GetItemSet()->drawOrder.Items();
        std::vector<wxPoint> probes;
        for (int i = 0; i < 50; ++i) {
            // Probes alternate: even ones fall anywhere on the 800 by 600 canvas, odd ones on the
            // box of a recorded shape. Thin curves would seldom be met by the first kind alone.
            if (i % 2 == 0) {
                probes.emplace_back(static_cast<int>(uniform(0, 800)), static_cast<int>(uniform(0, 600)));
                continue;
            }
            // Near something drawn: on a random recorded shape's box.
            const vxItemShared item = drawn[rng() % drawn.size()];
            const ktShapeRecorder* shapes = v.View().itemShapeCache.Find(item);
            // Not every item need have a recorded shape. The probe is then dropped, so a figure
            // may have fewer than 50.
            if (shapes == nullptr)
                continue;
            const wxRect b = shapes->GetBounds();
            probes.emplace_back(b.x + static_cast<int>(uniform(0, b.width)), b.y + static_cast<int>(uniform(0, b.height)));
        }
        const std::shared_ptr<vxItem::ItemLookup> lookup = doc.GetItemLookup();
        for (const wxPoint& p : probes) {
            // Must stay the square that PickedItem asks for, 2 to the left and 4 across; otherwise
            // the two answers would differ at the edges of shapes.
            const wxRect pick(p.x - 2, p.y - 2, 4, 4);
            using Rank = std::tuple<bool, int, int, int>;  // outside, priority, depth from the top, -key
            // Tuples compare from left to right and the smaller wins, so false (an exact hit) goes
            // before true. A segment near its middle, (false, 3, 2, 0), beats a line drawn over
            // it, (false, 6, 0, 0), although the line is nearer the top. The key is negated so
            // that the highest one wins. The starting values do not matter, because the first
            // candidate is taken without a comparison.
            Rank bestRank{true, 1000, 1000, 0};
            vxItemShared expected;
            for (std::size_t depth = 0; depth < drawn.size(); ++depth) {
                // The list runs from the bottom to the top, so depth 0 is its last item, the one
                // drawn over the others.
                const vxItemShared& item = drawn[drawn.size() - 1 - depth];
                const ktShapeRecorder* shapes = v.View().itemShapeCache.Find(item);
                vxItemImage* image = v.View().GetItemImage(item);
                // Leaves out hidden items, which matches the flags of 0 that PickedItem passes by
                // default.
                if (shapes == nullptr || image == nullptr || !item->IsVisible(lookup, false))
                    continue;
                // Each part is ranked on its own, since the pen and so the widened square may
                // differ from one part to the next.
                for (const int key : shapes->GetPartKeys()) {
                    wxRect grown = pick;
                    int width = 0;
                    wxColour colour;
                    // The width is read only when the call succeeds. Without a pen the widened
                    // square stays equal to the plain one, and the part can only be hit exactly.
                    if (image->GetPenStyle(item, key, &width, &colour) && width > 0)
                        grown.Inflate(width);
                    const ktShapeSet* part = shapes->GetPart(key);
                    if (!part->Intersects(grown, false))
                        continue;
                    // The category is asked for with the widened square, not the plain one. It
                    // depends on the place, as with a segment near its middle, so the choice of
                    // square can change the answer.
                    const Rank rank{!part->Intersects(pick, false), image->GetCategory(item, &v.Transform(), grown),
                                    static_cast<int>(depth), -key};
                    if (!expected || rank < bestRank) {
                        bestRank = rank;
                        expected = item;
                    }
                }
            }
            // Counts probes that should hit something. Empty places are compared too, with null on
            // both sides, but they say little about the ranking.
            hits += expected != nullptr;
            ASSERT_EQ(PickedItem(v, p), expected) << "figure " << figure << " at " << p.x << ", " << p.y;
        }
    }
    // The probes reached items often enough to mean something.
    EXPECT_GT(hits, 1000);
}

// ---- snapping ----

TEST(Snapping, ClassificationFollowsTheMaskAndTheListOrder)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared point = AddPoint(doc, 5, 5);
    const vxItemShared l1 = Line(doc, 0, 1, 0), l2 = Line(doc, 1, 0, 0);
    const vxItemShared segment = Segment(doc, 2, 2, 4, 2);  // middle (3, 2)
    const vxItemShared circle = doc.AddCircle(AddPoint(doc, -3, -3), AddPoint(doc, -3, -2)).lock();
    const vxItemShared ellipse = doc.AddEllipse(AddPoint(doc, -1, 4), AddPoint(doc, 1, 4), AddPoint(doc, 0, 5)).lock();
    ASSERT_TRUE(point && l1 && l2 && segment && circle && ellipse);
    // The lists are made by hand and passed straight to the classification, so this test needs no
    // paint and no recorded shapes.
    auto target = [](const vxItemShared& item) { return std::make_shared<vxItemTarget>(item, -1); };
    const s_region nearMiddle = s_region::ConstructFromBounds(SCReal(2.9), SCReal(1.9), SCReal(3.1), SCReal(2.1));
    // Still on the segment from x = 2 to 4, but clear of its middle at (3, 2), so only the rule
    // for the middle tells the two regions apart.
    const s_region elsewhere = s_region::ConstructFromBounds(SCReal(3.5), SCReal(1.9), SCReal(3.7), SCReal(2.1));
    struct Case {
        const char* what;
        std::vector<vxItemShared> listed;
        int mask;
        s_region region;
        int code;
        vxItemShared first, second;
    };
    // As the cases use the mask, 1 lets two curves answer with their meeting point, 2 admits
    // points, 4 lines, 8 segments, 16 circles and 32 the ellipse. The codes are 0 for nothing, 1
    // for a point, 3 for one curve, 4 for two that meet and 5 for a conic with a line. The last
    // pair needs no bit 1: 32 | 4 is enough.
    const Case cases[] = {
        {"a point with bit 2 at once", {l1, point, l2}, 2 | 4 | 1, elsewhere, 1, point, nullptr},
        {"a point without bit 2 is passed over", {point, l1}, 4, elsewhere, 3, l1, nullptr},
        {"conic, then line", {ellipse, l1}, 32 | 4, elsewhere, 5, ellipse, l1},
        {"line, then conic: the conic first", {l1, ellipse}, 32 | 4, elsewhere, 5, ellipse, l1},
        {"two lines with bit 1 meet", {l1, l2}, 4 | 1, elsewhere, 4, l1, l2},
        {"two lines without bit 1", {l1, l2}, 4, elsewhere, 3, l1, nullptr},
        {"a circle and a line meet", {circle, l1}, 16 | 4 | 1, elsewhere, 4, circle, l1},
        {"a segment's middle in the region replaces", {l1, segment}, 4 | 8, nearMiddle, 3, segment, nullptr},
        {"a segment's middle elsewhere does not", {l1, segment}, 4 | 8, elsewhere, 3, l1, nullptr},
        {"kinds outside the mask are ignored", {l1, circle}, 8, elsewhere, 0, nullptr, nullptr},
        {"nothing listed", {}, 0xFFFF, elsewhere, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        vxDrawView::TargetList targets;
        for (const vxItemShared& item : c.listed)
            targets.push_back(target(item));
        // Declared anew for each case, so an object left from the case before cannot pass for an
        // answer.
        SCGObject first, second;
        EXPECT_EQ(v.View().ClassifySnapObjects(targets, c.region, c.mask, first, second), c.code) << c.what;
        EXPECT_EQ(first.Get(), c.first ? c.first->GetEngineObject().Get() : nullptr) << c.what;
        // A slot that the code does not use has to stay empty, which is checked as null.
        EXPECT_EQ(second.Get(), c.second ? c.second->GetEngineObject().Get() : nullptr) << c.what;
    }

    // Choosing the objects selects their items.
    doc.ClearSelection();
    // The line is listed first and the conic second, yet both end up selected: the pair found by
    // the classification counts, not the first entry alone. The second line is not listed and must
    // stay as it was.
    v.View().SelectSnapObjects({target(l1), target(ellipse)}, elsewhere, 32 | 4);
    EXPECT_TRUE(ellipse->IsSelected());
    EXPECT_TRUE(l1->IsSelected());
    EXPECT_FALSE(l2->IsSelected());
}

TEST(Snapping, ANewPointSnapsOntoTheItemUnderTheMouse)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared line = Line(doc, 0, 1, -1);  // y = 1
    const vxItemShared point = AddPoint(doc, -4, -2);
    ASSERT_TRUE(line && point);
    v.Paint();
    // The mouse is 0.05 above the line, which is 2.4 pixels at 48 pixels per unit, so the region
    // has to reach a little beyond the pixel under the mouse.
    const s_region region = v.Transform().GetPickRegion(s_point(0.5, 1.05), 5);
    vxDrawView::SnapRequest onLine;
    onLine.region = region;
    onLine.mask = 4 | 2;
    // The request works in both directions: region and mask go in, and the code and the objects
    // found come back in it.
    const s_point snapped = v.View().SnapToNearbyItem(s_point(0.5, 1.05), onLine);
    EXPECT_EQ(onLine.code, 3);
    EXPECT_EQ(onLine.first.Get(), line->GetEngineObject().Get());
    // The answer is the foot of the perpendicular. The line is horizontal, so x stays at 0.5 and
    // only y moves, from 1.05 to 1.
    EXPECT_NEAR(snapped.x.value, 0.5, 1e-9);
    EXPECT_NEAR(snapped.y.value, 1.0, 1e-9);

    vxDrawView::SnapRequest onPoint;
    onPoint.region = v.Transform().GetPickRegion(s_point(-4.02, -2.01), 5);
    onPoint.mask = 4 | 2;
    const s_point atPoint = v.View().SnapToNearbyItem(s_point(-4.02, -2.01), onPoint);
    EXPECT_EQ(onPoint.code, 1);
    // About a pixel off in x and half a pixel in y, the answer is the place of the point itself
    // and not that of the mouse.
    EXPECT_NEAR(atPoint.x.value, -4.0, 1e-9);
    EXPECT_NEAR(atPoint.y.value, -2.0, 1e-9);
}

// ---- extents and the rubber band's query ----

TEST(Extents, AnEmptyFigureHasNoExtent)
{
    FigureView v;
    v.Paint();
    EXPECT_EQ(v.View().GetVisibleItemsDeviceExtent(), wxRect(0, 0, 0, 0));
    EXPECT_EQ(v.View().GetSelectionDeviceExtent(), wxRect(0, 0, 0, 0));
    const wxRect2DDouble world = v.View().GetFigureWorldExtent();
    // The world extent is plain zeros too, so a caller has to test for a width of 0 before
    // dividing by it.
    EXPECT_EQ(world.m_width, 0);
    EXPECT_EQ(world.m_height, 0);
    EXPECT_EQ(world.m_x, 0);
}

TEST(Extents, ItemsCountUpToTenCanvasWidthsOutside)
{
    FigureView v;  // 800 x 600: items count from -8000 to 8799 both ways
    vxDoc& doc = v.Doc();
    // Painted once while empty, because the places below are converted with the transform that the
    // view has after drawing.
    v.Paint();
    const vxViewTransform& t = v.Transform();
    auto world = [&](int x, int y) { return t.DeviceToWorld(wxPoint(x, y)); };
    // a is on the canvas, b beyond the limits both ways, and c off the canvas but within the
    // limits.
    const s_point a = world(100, 100), b = world(20000, -30000), c = world(7000, 500);
    const vxItemShared near = AddPoint(doc, a.x.value, a.y.value);
    Segment(doc, a.x.value, a.y.value, b.x.value, b.y.value);
    AddPoint(doc, c.x.value, c.y.value);
    v.Paint();
    const wxRect all = v.View().GetItemsDeviceExtent(false, false);
    // The segment itself passes y = -8000 near x = 5455, well short of 8799. The right edge
    // therefore comes from the box of its ends, cut to the limits, and not from the stretch of
    // line inside them.
    EXPECT_EQ(all.GetRight(), 8799);
    EXPECT_EQ(all.GetTop(), -8000);
    EXPECT_GE(all.GetBottom(), 500);
    // The 60 pixels below c leave room for what is drawn at the point and for its label.
    EXPECT_LT(all.GetBottom(), 560);
    // Clipped to the canvas.
    const wxRect visible = v.View().GetVisibleItemsDeviceExtent();
    EXPECT_TRUE(wxRect(0, 0, 800, 600).Contains(visible));
    // Canvas columns run from 0 to 799, and GetRight gives the last column inside.
    EXPECT_EQ(visible.GetRight(), 799);
    // Only the selected point.
    doc.ClearSelection();
    near->SetSelected(true);
    const wxRect selected = v.View().GetSelectionDeviceExtent();
    // A single pixel at the point's place: neither the selection nor the label, which is not
    // selected, adds to it.
    EXPECT_EQ(selected, wxRect(100, 100, 1, 1));
}

TEST(Extents, TheWorldExtentSpansTheDrawnFigure)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    AddPoint(doc, -1, 2);
    AddPoint(doc, 3, -1);
    v.Paint();
    // The points and their labels (which sit to the right).
    const wxRect2DDouble world = v.View().GetFigureWorldExtent();
    const double pixel = v.Transform().GetPixelSize();
    EXPECT_NEAR(world.m_x, -1, 2 * pixel);
    // m_y is the lower edge here, since world y grows upward: the lowest point at -1 sets it and
    // not the highest at 2.
    EXPECT_LT(world.m_y, -1 + pixel);
    EXPECT_GT(world.m_y, -2);
    // The points span 3 - (-1) = 4 across and 2 - (-1) = 3 up, less a pixel for rounding. The
    // upper bounds give the labels up to one unit more.
    EXPECT_GE(world.m_width, 4 - pixel);
    EXPECT_GE(world.m_height, 3 - pixel);
    EXPECT_LT(world.m_width, 5);
    EXPECT_LT(world.m_height, 4);
}

TEST(Extents, HalfASegmentTouchesButDoesNotEncloseIt)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared segment = Segment(doc, -4, 0, 4, 0);
    v.Paint();
    // World y grows upward and device y downward, so (-6, 2) is the top left corner and the two
    // others are bottom right corners.
    const wxPoint left = Device(v, -6, 2), middle = Device(v, 0, -2), right = Device(v, 6, -2);
    // wxRect built from two points includes both. The first box ends at x = 0 and cuts the segment
    // from -4 to 4 in half, while the second holds all of it.
    const wxRect half(left, middle), whole(left, right);
    // Selector 0 asks for parts that the box touches, 1 for parts that it encloses. The hits come
    // per part, so the segment counts as listed once one of its parts is.
    auto lists = [&](const wxRect& r, int selector) {
        for (const vxItemShapeMap::Hit& hit : v.View().itemShapeCache.FindPartsInRect(r, selector))
            if (hit.item.lock() == segment)
                return true;
        return false;
    };
    EXPECT_TRUE(lists(half, 0));
    EXPECT_FALSE(lists(half, 1));
    EXPECT_TRUE(lists(whole, 1));
    EXPECT_TRUE(lists(whole, 0));
    EXPECT_TRUE(v.View().itemShapeCache.FindPartsInRect(wxRect(left, wxSize(0, 0)), 0).empty());
}

// A click on the canvas goes through the view to the active mode, which
// picks and shows the mouse position as the modes do.
TEST(Picking, AClickOnTheCanvasReachesTheModesPick)
{
    class PickingMode : public vxDrawView::Mode {
    public:
        explicit PickingMode(vxDrawView* view) : view_(view) {}
        int GetKind() override { return 4; }
        void OnMouse(wxMouseEvent& event) override
        {
            if (!event.LeftDown())
                return;
            view_->ShowMousePosition(event.GetPosition());
            picked = view_->PickTarget(event.GetPosition(), 2, 0);
            // The mode does not release this itself; the test relies on the mode change to do so.
            view_->CaptureCanvasMouse(false);
        }
        std::shared_ptr<vxItemTarget> picked;

    private:
        vxDrawView* view_;
    };
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared point = AddPoint(doc, 2, 1);
    v.Paint();
    auto mode = std::make_shared<PickingMode>(&v.View());
    v.View().SetMode(mode);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(Device(v, 2, 1));
    // LeftDown in the mode goes by the event type. This sets the button state that a real press
    // would carry as well.
    down.m_leftDown = true;
    // An event made by hand has no source window, so it is given the canvas, as a real one would
    // have.
    down.SetEventObject(&v.Canvas());
    v.Canvas().GetEventHandler()->ProcessEvent(down);
    // Asserted and not merely expected, because the next line goes through the pointer.
    ASSERT_TRUE(mode->picked);
    EXPECT_EQ(mode->picked->item.lock(), point);
    EXPECT_TRUE(v.View().HasCapture());
    // A mode change releases the capture.
    v.View().SetSelectMode();
    EXPECT_FALSE(v.View().HasCapture());
}
