// A distance measurement's dimension as a user meets it after choosing a
// bigger font in its Properties dialog: the dimension stays where it was,
// only the label's box grows. Screenshots beside the test program.
#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"
#include "document/vxDoc.h"
#include "drawing/shapes/ktShapeSet.h"
#include "items/vxDistance.h"
#include "items/vxPoint.h"
#include "view/core/vxDrawView.h"

namespace {

// The non-text shapes of the dimension (part 0: lines and arrow heads) as
// the canvas recorded them: their boxes, in drawing order.
std::vector<wxRect> DimensionShapes(vxDrawView& view, const vxItemWeak& item)
{
    std::vector<wxRect> boxes;
    const ktShapeRecorder* shapes = view.itemShapeCache.Find(item);
    if (shapes == nullptr || shapes->GetPart(0) == nullptr)
        return boxes;
    for (const auto& shape : shapes->GetPart(0)->GetShapes())
        boxes.push_back(shape->GetBoundingRect());
    return boxes;
}

}  // namespace

// Sans Bold 16 chosen for a distance measurement's label, with the label
// inside its dimension (a long segment) and outside it (a short one): the
// extension lines and arrowheads stay as they were, the dimension line
// stays on its row with its ends where they were; only the gap the label
// cuts into the line grows with the label's box.
TEST(DimensionFont, ABiggerFontKeepsTheDimensionWhereItWas)
{
    for (const int half : {250, 110}) {
        SCOPED_TRACE(testing::Message() << "segment of " << 2 * half << " pixels");
        Desk d;
        vxDoc& doc = *d.Doc();
        const wxSize size = d.Canvas()->GetClientSize();
        vxViewTransform& view = *d.View()->GetTransform();
        const wxPoint pa(size.x / 2 - half, size.y / 2 + 60), pb(size.x / 2 + half, size.y / 2 + 60);
        const vxItemShared a = doc.AddPointAtPosition(view.DeviceToWorld(pa), SCReal(0.0)).lock();
        const vxItemShared b = doc.AddPointAtPosition(view.DeviceToWorld(pb), SCReal(0.0)).lock();
        const vxItemShared c = doc.AddPointAtPosition(view.DeviceToWorld(wxPoint(size.x / 2, size.y / 2 - 100)), SCReal(0.0)).lock();
        ASSERT_TRUE(a && b && c);
        doc.UpdateAllViews();
        d.Pause(6);
        d.Click(pa);
        d.Click(pb, true);
        ASSERT_TRUE(d.Menu('t', "CALC_DISTANCE_SYMBOLIC"));
        d.WaitForResults();
        const auto measures = d.All<vxDistanceMeasure>();
        ASSERT_EQ(measures.size(), 1u);
        const vxItemShared m = measures.front();
        d.Shot(half > 200 ? "dimension_font_long_1" : "dimension_font_short_1");
        const std::vector<wxRect> before = DimensionShapes(*d.View(), m);
        ASSERT_FALSE(before.empty());

        // What the Properties dialog's OK applies for a changed Font row.
        vxDisplayProperties style = m->GetDisplayProperties();
        style.SetTextFont(wxFont(16, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Sans"));
        m->SetDisplayProperties(style);
        doc.UpdateAllViews();
        d.Pause(6);
        d.Shot(half > 200 ? "dimension_font_long_2" : "dimension_font_short_2");
        const std::vector<wxRect> after = DimensionShapes(*d.View(), m);
        ASSERT_EQ(after.size(), before.size()) << "the same form of dimension";
        // In the inside form the first two shapes are the line's pieces,
        // cut where the label sits.
        const bool inside = before.size() == 6;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (inside && i < 2) {
                EXPECT_EQ(after[i].y, before[i].y) << "the line's row";
                EXPECT_EQ(after[i].height, before[i].height);
                if (i == 0)
                    EXPECT_EQ(after[i].x, before[i].x) << "the line's end at A";
                else
                    EXPECT_EQ(after[i].GetRight(), before[i].GetRight()) << "the line's end at B";
                EXPECT_LE(after[i].width, before[i].width) << "the label's gap only grows";
            } else {
                EXPECT_EQ(after[i], before[i]) << "shape " << i << " at " << before[i].x << "," << before[i].y
                                               << " moved to " << after[i].x << "," << after[i].y;
            }
        }
    }
}
