// Expression annotations: their duplicates, and their logical position
// against a world anchor as the view zooms and scrolls.
#include <gtest/gtest.h>

#include <memory>

#include "ViewPlacedTestSupport.h"
#include "items/vxExpressionAnnotation.h"

namespace {

std::shared_ptr<vxExpressionAnnotation> At(double x, double y)
{
    return std::make_shared<vxExpressionAnnotation>(x, y, MUIStringHandleFromText(u"a+b"));
}

void ExpectAt(const s_point& p, double x, double y)
{
    EXPECT_DOUBLE_EQ(p.x.value, x);
    EXPECT_DOUBLE_EQ(p.y.value, y);
}

TEST(ExpressionAnnotationTest, DuplicatesShareTheirHundredthsTruncatedTowardZero)
{
    struct Case {
        double x1, x2;
        bool same;
    } cases[] = {{1.004, 1.009, true}, {1.009, 1.011, false}, {-0.004, 0.004, true}, {-0.011, -0.019, true},
                 {-0.011, 0.011, false}, {5, 5, true}};
    for (const Case& c : cases) {
        const auto a = At(c.x1, 2), b = At(c.x2, 2);
        EXPECT_EQ(a->IsSameAs(b), c.same) << c.x1 << " " << c.x2;
        EXPECT_EQ(b->IsSameAs(a), c.same) << c.x1 << " " << c.x2;
    }
    const auto a = At(1, 2), lower = At(1, 2.02);
    EXPECT_FALSE(a->IsSameAs(lower));  // y counts as well
    EXPECT_FALSE(a->IsSameAs(a));
}

TEST(ExpressionAnnotationTest, AnchoredOnFirstUseThenFollowsTheFigureUnlessPinned)
{
    const vxViewTransform first = PlacedView(1, 0, 0), zoomed = PlacedView(3, -10, 4);
    for (const bool pinned : {false, true}) {
        SCOPED_TRACE(pinned ? "pinned" : "unpinned");
        const auto a = At(30, 40);
        vxDisplayProperties style;
        style.SetPinned(pinned);
        a->SetDisplayProperties(style);
        // Without a transform: the stored position, no anchor.
        ExpectAt(a->GetViewPosition(nullptr), 30, 40);
        EXPECT_FALSE(a->GetPlacement().IsAnchored());
        // A fresh one anchors where it stands.
        ExpectAt(a->GetViewPosition(&first), 30, 40);
        ASSERT_TRUE(a->GetPlacement().IsAnchored());
        ExpectAt(a->GetPlacement().GetAnchor(), 30, -40);  // world y is up
        // Zoomed: a pinned one stays on the screen, the other follows.
        if (pinned)
            ExpectAt(a->GetViewPosition(&zoomed), 30, 40);
        else
            ExpectAt(a->GetViewPosition(&zoomed), 80, 124);
        // Dragged: anchored again where it was left.
        a->MoveByInView(s_vector(2, -1), 1, false);
        EXPECT_FALSE(a->GetPlacement().IsAnchored());
        const s_point left = a->GetViewPosition(&zoomed);
        ExpectAt(a->GetPlacement().GetAnchor(), (left.x.value + 10) / 3, -(left.y.value - 4) / 3);
    }
}

TEST(ExpressionAnnotationTest, ShowsItsTextAsAnAnnotation)
{
    const auto a = At(0, 0);
    EXPECT_EQ(a->GetText(), u"a+b");
    EXPECT_EQ(a->GetDisplayKind(), 25);
    EXPECT_EQ(a->GetCategory(), 8);
    EXPECT_EQ(a->GetResultCount(), 0);
    a->SetSelected(true);
    EXPECT_TRUE(a->IsSelected());
}

} // namespace
