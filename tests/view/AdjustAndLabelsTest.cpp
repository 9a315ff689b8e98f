// The view's bulk changes of items: attachment offsets in proportion to a
// new geometry scale or a transformed model, the items of a point spread
// around it, what a paste leaves selected, the census visitors; and where
// a point's label goes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

// Before the view's support: its AddPoint would make the operations' own
// calls ambiguous.
#include "items/UndoHarness.h"

#include "FigureViewSupport.h"
#include "TestSeed.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCoordinate.h"
#include "items/vxLabel.h"
#include "items/vxText.h"
#include "items/vxViewTransform.h"
#include "view/core/vxAdjustVisitors.h"

namespace {

vxLabel* LabelOf(vxDoc& doc, const vxItemShared& point)
{
    return dynamic_cast<vxLabel*>(doc.FindLabelForPoint(point).lock().get());
}

s_point PositionOf(const vxItemShared& item)
{
    s_point p;
    dynamic_cast<vxAttachedItem&>(*item).GetAttachmentPoint(p, false);
    return p;
}

void MoveTo(const vxItemShared& item, double x, double y)
{
    dynamic_cast<vxAttachedItem&>(*item).SetAttachmentPoint(s_point(x, y), false);
}

double Degrees(const s_vector& v)
{
    double a = std::atan2(v.y.value, v.x.value) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

// Three coordinate annotations on the point (the document's own operation
// would answer the first again instead of adding a second).
std::vector<vxItemShared> AddCoordinateItems(vxDoc& doc, const vxItemShared& point)
{
    std::vector<vxItemShared> items;
    for (const char16_t* name : {u"p", u"q", u"r"})
        items.push_back(doc.AddItem(std::make_shared<vxCoordinateAnnotation>(point, MUIStringHandleFromText(name))));
    return items;
}

s_vector OffsetOf(vxLabel& label) { return dynamic_cast<vxPointAttachment&>(*label.GetBehavior()).offset; }

}  // namespace

// ---- spreading the items of a point ----

TEST(AdjustVisitors, ThreeCoordinateItemsGoAtQuarterTurnsFromTheLabel)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared point = AddPoint(doc, 1, -1);
    vxLabel* label = LabelOf(doc, point);
    ASSERT_NE(label, nullptr);
    const std::vector<vxItemShared> items = AddCoordinateItems(doc, point);
    for (const vxItemShared& item : items)
        ASSERT_TRUE(item);
    v.Paint();
    // The label up and to the right of the point (45 degrees), the items at
    // distances of their own, one of them on the point itself.
    label->SetAttachmentPoint(s_point(1 + 2, -1 + 2), false);
    MoveTo(items[0], 1 + 1.5, -1);
    MoveTo(items[1], 1, -1 - 3);
    MoveTo(items[2], 1, -1);
    std::map<const vxItem*, double> distance;
    for (const vxItemShared& item : items)
        distance[item.get()] = s_vector::Difference(PositionOf(item), s_point(1, -1)).Length().value;
    distance[items[2].get()] = std::sqrt(8.0);  // takes the label's distance

    ASSERT_TRUE(v.View().DistributePointItems(point));
    std::vector<double> angles;
    for (const vxItemShared& item : items) {
        const s_vector arm = s_vector::Difference(PositionOf(item), s_point(1, -1));
        EXPECT_NEAR(arm.Length().value, distance[item.get()], 1e-9);
        angles.push_back(std::fmod(Degrees(arm) - 45 + 360, 360));
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[0], 90, 1e-6);
    EXPECT_NEAR(angles[1], 180, 1e-6);
    EXPECT_NEAR(angles[2], 270, 1e-6);
    // The label stays.
    const s_point kept = PositionOf(doc.FindLabelForPoint(point).lock());
    EXPECT_NEAR(kept.x.value, 3, 1e-12);
    EXPECT_NEAR(kept.y.value, 1, 1e-12);
}

TEST(AdjustVisitors, NothingIsSpreadWithoutALabelAwayFromThePoint)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared point = AddPoint(doc, 0, 0);
    const std::vector<vxItemShared> items = AddCoordinateItems(doc, point);
    v.Paint();
    MoveTo(items[0], 2, 0);
    // The label on the point: no direction to start from.
    LabelOf(doc, point)->SetAttachmentPoint(s_point(0, 0), false);
    EXPECT_FALSE(v.View().DistributePointItems(point));
    EXPECT_NEAR(PositionOf(items[0]).x.value, 2, 1e-12);
    // No label at all; and an item that is no point.
    doc.RemoveItem(doc.FindLabelForPoint(point).lock());
    EXPECT_FALSE(v.View().DistributePointItems(point));
    EXPECT_FALSE(v.View().DistributePointItems(items[0]));
}

// ---- attachment offsets ----

TEST(AdjustVisitors, RescalingKeepsOffsetsInProportionExceptOfDistances)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 4, 0);
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    const vxItemShared distance = doc.AddDistanceMeasure(a, b, 0, nullptr, &settings, true).lock();
    ASSERT_TRUE(distance);
    v.Paint();
    vxLabel& label = *LabelOf(doc, a);
    label.SetAttachmentPoint(s_point(0.5, 0.25), false);
    MoveTo(distance, 2, 1);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double oldScale, newScale, factor;
    };
    // A new scale below 1e-8, or one that is no number, changes nothing.
    const Case cases[] = {{2, 1, 2}, {1, 4, 0.25}, {1, 1e-9, 1}, {1, -1e-9, 1}, {1, 0, 1}, {1, nan, 1}, {1, inf, 1},
                          {nan, 1, 1}};
    for (const Case& c : cases) {
        label.SetAttachmentPoint(s_point(0.5, 0.25), false);
        v.View().AdjustAttachedItemsForScale(c.oldScale, c.newScale);
        EXPECT_NEAR(OffsetOf(label).x.value, 0.5 * c.factor, 1e-12) << c.oldScale << " to " << c.newScale;
        EXPECT_NEAR(OffsetOf(label).y.value, 0.25 * c.factor, 1e-12) << c.oldScale << " to " << c.newScale;
        const s_point at = PositionOf(distance);
        EXPECT_NEAR(at.x.value, 2, 1e-9);
        EXPECT_NEAR(at.y.value, 1, 1e-9);
    }

    // A transform of the whole model scales them by its linear factor.
    label.SetAttachmentPoint(s_point(0.5, 0.25), false);
    vxFigureTransformChange change;
    change.scale = SCReal(3.0);
    change.placement = UniformScaling(SCReal(3.0));
    vxFigureTransformChangedEvent event(vxEVT_FIGURE_TRANSFORM_CHANGED, -1, change);
    v.View().ProcessEvent(event);
    EXPECT_NEAR(OffsetOf(label).x.value, 1.5, 1e-12);
    EXPECT_NEAR(OffsetOf(label).y.value, 0.75, 1e-12);
    // A degenerate model transform (linear factor 0) keeps them.
    change.placement = UniformScaling(SCReal(0.0));
    vxFigureTransformChangedEvent flat(vxEVT_FIGURE_TRANSFORM_CHANGED, -1, change);
    v.View().ProcessEvent(flat);
    EXPECT_NEAR(OffsetOf(label).x.value, 1.5, 1e-12);
}

// ---- pasted items and the census visitors ----

TEST(AdjustVisitors, APasteLeavesSelectedWhatTheUserWillMove)
{
    struct Case {
        const char* what;
        bool withSegment;
        bool onExisting;
        bool pointsSelected;
        bool mixed;
        bool coincides;
    };
    const Case cases[] = {
        {"two points and their segment", true, false, false, true, false},
        {"points and labels only", false, false, true, false, false},
        {"a point onto one there", false, true, true, false, true},
    };
    for (const Case& c : cases) {
        FigureView v;
        vxDoc& doc = v.Doc();
        const vxItemShared there = AddPoint(doc, 5, 5);
        doc.ClearSelection();
        vxDrawView::SelectPastedItemsVisitor visitor;
        doc.WalkItems(visitor, 0);
        const vxItemShared p = c.onExisting ? AddPoint(doc, 5, 5) : AddPoint(doc, -1, 0);
        const vxItemShared q = AddPoint(doc, 1, 0);
        const vxItemShared segment = c.withSegment ? doc.AddLineSegment(p, q).lock() : nullptr;
        doc.ClearSelection();
        for (int phase = 1; phase <= 3; ++phase) {
            visitor.phase = phase;
            doc.WalkItems(visitor, 0);
        }
        EXPECT_EQ(visitor.mixed, c.mixed) << c.what;
        EXPECT_EQ(visitor.coincides, c.coincides) << c.what;
        EXPECT_EQ(p->IsSelected(), c.pointsSelected) << c.what;
        EXPECT_EQ(q->IsSelected(), c.pointsSelected) << c.what;
        EXPECT_FALSE(LabelOf(doc, p)->IsSelected()) << c.what;
        EXPECT_FALSE(there->IsSelected()) << c.what;
        if (segment) {
            EXPECT_TRUE(segment->IsSelected()) << c.what;
        }
    }
}

TEST(AdjustVisitors, TheCensusVisitorsCountWhatTheyAreFor)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared point = AddPoint(doc, 0, 0);
    const std::vector<vxItemShared> coordinates = AddCoordinateItems(doc, point);
    const vxItemShared text = doc.AddItem(std::make_shared<vxText>(wxRect2DDouble(0, 0, 20, 10)));

    vxDrawView::GetAttachedItemListVisitor attached;
    doc.WalkItems(attached, 0);
    // The label and the three coordinate items; not the point, not the text.
    EXPECT_EQ(attached.items.size(), 4u);
    for (const vxItemWeak& item : attached.items)
        EXPECT_NE(item.lock(), point);

    vxDrawView::EditDetailsVisitor details;
    doc.WalkItems(details, 0);
    EXPECT_EQ(details.count, 1);
    EXPECT_EQ(details.text.lock(), text);
    EXPECT_TRUE(details.plotBox.expired());
}

// The steps the view's adjusting makes join the undo check: every undo and
// redo gives back exactly the figure recorded at its place in the history.
TEST(AdjustVisitors, PastesAndRescaledOffsetsUndoAndRedoExactly)
{
    const unsigned seed = TestSeed(9402);
    SCOPED_TRACE(seed);
    UndoHarness h(seed);
    h.edits.push_back({"paste a segment with its points", 3, [](UndoHarness& u) {
                           vxDocUndo undo(&u.doc, "Paste");
                           vxDrawView::SelectPastedItemsVisitor visitor;
                           u.doc.WalkItems(visitor, 0);
                           const vxItemShared a = ops::AddPointWithLabel(u.doc, u.Scaled(-5, 5), u.Scaled(-5, 5));
                           const vxItemShared b = ops::AddPointWithLabel(u.doc, u.Scaled(-5, 5), u.Scaled(-5, 5));
                           ops::AddSegment(u.doc, a, b);
                           for (int phase = 1; phase <= 3; ++phase) {
                               visitor.phase = phase;
                               u.doc.WalkItems(visitor, 0);
                           }
                           undo.Commit();
                           return true;
                       }});
    h.edits.push_back({"rescale attachment offsets", 3, [](UndoHarness& u) {
                           vxDocUndo undo(&u.doc, "Scale Geometry");
                           vxDrawView::AdjustAttachedItemsForScaleVisitor visitor{SCReal(u.Uniform(0.5, 2.0))};
                           u.doc.WalkItems(visitor, 0);
                           u.doc.Modify(true);
                           undo.Commit();
                           return true;
                       }});
    h.Run(80);
    h.CheckUndoAllRedoAll();
}

// ---- point labels ----

namespace {

// The label's drawn box (its recorded shapes) in world coordinates, after
// a paint.
s_point LabelCentre(FigureView& v, const vxItemShared& point, double* diagonal)
{
    const vxItemShared label = v.Doc().FindLabelForPoint(point).lock();
    v.Paint();
    const ktShapeRecorder* shapes = v.View().itemShapeCache.Find(label);
    if (shapes == nullptr)
        return s_point(std::nan(""), 0);
    const wxRect box = shapes->GetBounds();
    *diagonal = std::hypot(box.width, box.height) * v.Transform().GetPixelSize();
    return v.Transform().DeviceToWorld(wxPoint(box.x + box.width / 2, box.y + box.height / 2));
}

}  // namespace

TEST(LabelPlacement, LabelsGoAwayFromTheMiddleFurtherForLongerText)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    v.Paint();
    const s_point middle = v.Transform().DeviceToWorld(wxPoint(400, 300));
    struct Case {
        const char* what;
        double x, y;
        double dirX, dirY;  // where the label should go from the point
    };
    const Case cases[] = {
        {"right of the middle", middle.x.value + 4, middle.y.value, 1, 0},
        {"left of the middle", middle.x.value - 4, middle.y.value, -1, 0},
        {"above and left", middle.x.value - 3, middle.y.value + 3, -std::sqrt(0.5), std::sqrt(0.5)},
        {"at the middle itself", middle.x.value, middle.y.value, 1, 0},
    };
    const double pixel = v.Transform().GetPixelSize();
    for (const Case& c : cases) {
        const vxItemShared point = AddPoint(doc, c.x, c.y);
        v.View().PlaceLabelForPoint(point, s_point(c.x, c.y));
        double diagonal = 0;
        const s_point centre = LabelCentre(v, point, &diagonal);
        const s_vector arm = s_vector::Difference(centre, s_point(c.x, c.y));
        // Three quarters of the label's diagonal along the direction, within
        // the rounding of the drawn text box.
        EXPECT_NEAR(arm.x.value, c.dirX * 0.75 * diagonal, 3 * pixel) << c.what;
        EXPECT_NEAR(arm.y.value, c.dirY * 0.75 * diagonal, 3 * pixel) << c.what;
    }

    // A longer name puts the label further off.
    const vxItemShared shortName = AddPoint(doc, middle.x.value + 2, middle.y.value - 3);
    const vxItemShared longName = AddPoint(doc, middle.x.value + 2, middle.y.value + 3);
    ASSERT_TRUE(doc.RenameObject(longName->GetEngineObject(), u"Pentagonal", true));
    double d1 = 0, d2 = 0;
    for (const vxItemShared& p : {shortName, longName}) {
        s_point at;
        p->GetPosition(at);
        v.View().PlaceLabelForPoint(p, at);
    }
    s_point at1, at2;
    shortName->GetPosition(at1);
    longName->GetPosition(at2);
    const double near = s_vector::Difference(LabelCentre(v, shortName, &d1), at1).Length().value;
    const double far = s_vector::Difference(LabelCentre(v, longName, &d2), at2).Length().value;
    EXPECT_GT(d2, d1);
    EXPECT_GT(far, near + 10 * pixel);
    FigureView::Save(v.Paint(), "label_placement");
}
