// Where a new result's label goes, as a user meets it: figures built with
// clicks and the menus, a result asked for over what is already drawn, and
// the new label's box (its text as the canvas drew it) checked against the
// box of every other label and point. Screenshots beside the test program.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxVariableContainer.h"
#include "drawing/shapes/ktShapeSet.h"
#include "items/vxCircle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxLabel.h"
#include "items/vxFunction.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxPoint.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/core/vxDrawView.h"

namespace {

// The boxes of the texts an item drew (each part's text rectangles united),
// read from the shapes the canvas recorded.
std::vector<wxRect> TextBoxes(vxDrawView& view, const vxItemWeak& item)
{
    std::vector<wxRect> boxes;
    const ktShapeRecorder* shapes = view.itemShapeCache.Find(item);
    if (shapes == nullptr)
        return boxes;
    shapes->ForEachPartKey([&](int key) {
        const ktShapeSet* part = shapes->GetPart(key);
        wxRect box;
        for (const auto& shape : part->GetShapes())
            if (auto* rect = dynamic_cast<const ktShapeSet::SolidRect*>(shape.get()))
                box = box.IsEmpty() ? rect->GetRect() : box.Union(rect->GetRect());
        if (!box.IsEmpty())
            boxes.push_back(box);
    });
    return boxes;
}

std::set<vxItem*> ItemsOf(Desk& d)
{
    std::set<vxItem*> items;
    for (const vxItemShared& item : d.All<vxItem>())
        items.insert(item.get());
    return items;
}

// The item the command made: the one item of the kind not there before.
template <class T>
std::shared_ptr<T> NewOne(Desk& d, const std::set<vxItem*>& before)
{
    std::shared_ptr<T> made;
    for (const auto& item : d.All<T>())
        if (before.count(item.get()) == 0)
            made = item;
    return made;
}

// What the new item's label covers: every label box of another item and
// the box of every point it meets, described for the failure message.
std::vector<std::string> Covered(Desk& d, const vxItemShared& made)
{
    vxDrawView& view = *d.View();
    d.Shot("new_label_check");
    const std::vector<wxRect> own = TextBoxes(view, made);
    EXPECT_FALSE(own.empty()) << "the new item drew its label";
    std::vector<std::string> covered;
    for (const vxItemShared& item : d.All<vxItem>()) {
        if (item == made)
            continue;
        std::vector<wxRect> boxes;
        wxRect bounds;
        if (dynamic_cast<vxPoint*>(item.get()) != nullptr || dynamic_cast<vxMass*>(item.get()) != nullptr) {
            if (view.itemShapeCache.Find(item, bounds) != nullptr)
                boxes.push_back(bounds);
        } else {
            boxes = TextBoxes(view, item);
        }
        for (const wxRect& mine : own)
            for (const wxRect& other : boxes)
                if (mine.Intersects(other))
                    covered.push_back(std::string(item->GetTypeName().utf8_str()) + " at " +
                                      std::to_string(other.x) + "," + std::to_string(other.y) + " " +
                                      std::to_string(other.width) + "x" + std::to_string(other.height) +
                                      " under " + std::to_string(mine.x) + "," + std::to_string(mine.y) + " " +
                                      std::to_string(mine.width) + "x" + std::to_string(mine.height));
    }
    return covered;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts)
        all += t + "; ";
    return all;
}

}  // namespace

// A circle about A through B held at radius 2, then B's exact coordinates:
// the coordinates do not land on the radius's "2", nor on a point or label.
TEST(NewLabelPlacement, ACoordinateResultStandsClearOfARadiusConstraint)
{
    Desk d;
    const wxSize size = d.Canvas()->GetClientSize();
    const wxPoint a(size.x / 2, size.y / 2), b(a.x + 70, a.y + 40);
    d.ClickTool("DRAW_CIRCLE_MODE");
    d.Click(a);
    d.Click(b);
    d.ClickTool("EDIT_SELECT_MODE");
    ASSERT_EQ(d.All<vxCircle>().size(), 1u);
    const vxItemShared A = PointAt(d, a), B = PointAt(d, b);
    const double r = std::hypot(b.x - a.x, b.y - a.y);
    d.Click(wxPoint(a.x, a.y - static_cast<int>(r)));
    ASSERT_EQ(d.Doc()->GetSelectionCount(), 1u);
    ASSERT_TRUE(d.Menu('c', "CONSTRAIN_CIRCLE_RADIUS"));
    d.user.Text("2");
    d.Pause(4);
    d.Key(WXK_RETURN);
    d.WaitForResults();
    ASSERT_EQ(d.All<vxCircleRadius>().size(), 1u);
    d.Shot("new_label_radius_1");
    for (const vxItemShared& point : {B, A}) {
        const std::set<vxItem*> before = ItemsOf(d);
        d.Click(d.Device(point->GetEngineObject()->as_point()));
        ASSERT_EQ(d.Doc()->GetSelectionCount(), 1u);
        ASSERT_TRUE(d.Menu('t', "CALC_COORDINATE_SYMBOLIC"));
        d.WaitForResults();
        const auto made = NewOne<vxCoordinateMeasure>(d, before);
        ASSERT_TRUE(made);
        d.Shot(point == B ? "new_label_radius_2" : "new_label_radius_3");
        const std::vector<std::string> covered = Covered(d, made);
        EXPECT_TRUE(covered.empty()) << Joined(covered);
    }
}

// A point P held at (t, t²/4) traces a parabola as t runs; Q lies on it with
// its exact coordinates shown. The parabola's equation, asked for with a
// click on the parabola beside Q, covers neither Q, its label nor its
// coordinates.
TEST(NewLabelPlacement, ALocusEquationStandsClearOfAPointAndItsCoordinates)
{
    Desk d;
    vxDoc& doc = *d.Doc();
    const s_point centre = d.View()->GetTransform()->DeviceToWorld(
        wxPoint(d.Canvas()->GetClientSize().x / 2, d.Canvas()->GetClientSize().y / 2));
    const vxItemShared p = doc.AddPointAtPosition(s_point(centre.x.value - 2, centre.y.value + 1), SCReal(0.0)).lock();
    ASSERT_TRUE(p);
    ASSERT_FALSE(doc.AddCoordinateConstraint(p, vxValue::ConstructFromText(u"(t, t^2/4)", 0)).expired());
    vxVariable& t = doc.GetVariables().FindOrInsert(u"t");
    t.minimum = SCReal(-3);
    t.maximum = SCReal(3);
    ASSERT_FALSE(doc.AddLocus(p, SymScalar::ConstructVariableText(u"t", SCReal(0.0)), SCReal(-3.0), SCReal(3.0), true)
                     .expired());
    const vxItemShared q = doc.AddPointAtPosition(s_point(1.0, 0.25), SCReal(0.0)).lock();
    ASSERT_TRUE(q);
    doc.UpdateAllViews();
    d.Pause(10);
    d.Click(d.Device(q->GetEngineObject()->as_point()));
    ASSERT_TRUE(d.Menu('t', "CALC_COORDINATE_SYMBOLIC"));
    d.WaitForResults();
    ASSERT_EQ(d.All<vxCoordinateMeasure>().size(), 1u);
    d.Shot("new_label_locus_1");

    const std::set<vxItem*> before = ItemsOf(d);
    // On the parabola a few pixels from Q.
    const wxPoint beside = d.Device(s_point(1.3, 1.3 * 1.3 / 4));
    d.Click(beside);
    ASSERT_EQ(d.Doc()->GetSelectionCount(), 1u) << "the parabola is picked";
    ASSERT_NE(dynamic_cast<vxLocus*>(d.Doc()->GetSingleSelection().lock().get()), nullptr)
        << d.Doc()->GetSingleSelection().lock()->GetTypeName();
    ASSERT_TRUE(d.Menu('t', "CALC_EQUATION_IMPLICIT_SYMBOLIC"));
    d.WaitForResults();
    const auto made = NewOne<vxItem>(d, before);
    ASSERT_TRUE(made) << "an equation was made";
    d.Shot("new_label_locus_2");
    const std::vector<std::string> covered = Covered(d, made);
    EXPECT_TRUE(covered.empty()) << Joined(covered);
}

// A mass on a point, then the point's results: none lands in the mass's
// disc or over the point's and the mass's labels.
TEST(NewLabelPlacement, AMassesResultsStandClearOfItsDisc)
{
    Desk d;
    const wxPoint at(d.Canvas()->GetClientSize().x / 2, d.Canvas()->GetClientSize().y / 2);
    const vxItemShared a = d.Doc()->AddPointAtPosition(d.View()->GetTransform()->DeviceToWorld(at), SCReal(0.0)).lock();
    ASSERT_TRUE(a);
    d.Doc()->UpdateAllViews();
    d.Pause(6);
    d.Click(at);
    ASSERT_TRUE(d.Menu('m', "MECHANICS_MASS"));
    d.Key(WXK_RETURN);
    d.Pause(4);
    ASSERT_EQ(d.All<vxMass>().size(), 1u);
    d.Shot("new_label_mass_1");
    int shot = 2;
    for (const char* command : {"MECHANICS_VELOCITY_ACCELERATION_SYMBOLIC", "MECHANICS_VELOCITY_ACCELERATION_REAL"}) {
        SCOPED_TRACE(command);
        const std::set<vxItem*> before = ItemsOf(d);
        d.Click(at);
        ASSERT_TRUE(d.Menu('m', command));
        d.WaitForResults();
        const auto made = NewOne<vxItem>(d, before);
        ASSERT_TRUE(made) << "a result was made";
        d.Shot(("new_label_mass_" + std::to_string(shot++)).c_str());
        const std::vector<std::string> covered = Covered(d, made);
        EXPECT_TRUE(covered.empty()) << Joined(covered);
    }
}
