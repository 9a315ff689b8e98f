// Boxes moved and resized by their edges, with and without the aspect rule,
// their duplicates, and their logical position against a world anchor.
#include <gtest/gtest.h>

#include <memory>

#include "ViewPlacedTestSupport.h"
#include "items/vxResizeableBox.h"

namespace {

// The smallest box that can be created: it fills in the overrides and adds no moving or resizing,
// so the tests see the behaviour of the base class.
class Box : public vxResizeableBox {
public:
    using vxResizeableBox::vxResizeableBox;
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 6; }
    wxString GetTypeName() const override { return "box"; }
};

void ExpectRect(const wxRect2DDouble& r, double x, double y, double w, double h)
{
    EXPECT_DOUBLE_EQ(r.m_x, x);
    EXPECT_DOUBLE_EQ(r.m_y, y);
    EXPECT_DOUBLE_EQ(r.m_width, w);
    EXPECT_DOUBLE_EQ(r.m_height, h);
}

// In mode 1 the grabbed edges decide what happens; mode 2 stands for a drag together with other
// items. A ratio of 0 switches the aspect rule off.
struct DragCase {
    const char* what;
    int edges;
    int mode;
    bool shift;
    double ratio;  // < 0: the box's own
    double dx, dy;
    double x, y, w, h;
};

TEST(ResizeableBoxTest, DragsMoveOrResizeByTheGrabbedEdges)
{
    // Each drag starts from the 4 x 2 box at (10, 20).
    const DragCase cases[] = {
        {"right handle with Shift keeps 2:1", vxResizeableBox::kRightEdge, 1, true, -1, 2, 0, 10, 20, 6, 3},
        {"right handle without Shift", vxResizeableBox::kRightEdge, 1, false, -1, 2, 0, 10, 20, 6, 2},
        {"left edge dragged past the right swaps corners", vxResizeableBox::kLeftEdge, 1, false, -1, 6, 0, 14, 20, 2,
         2},
        {"top edge dragged past the bottom", vxResizeableBox::kTopEdge, 1, false, -1, 0, 5, 10, 22, 4, 3},
        {"bottom edge with Shift: height leads", vxResizeableBox::kBottomEdge, 1, true, -1, 0, 1, 10, 20, 6, 3},
        {"corner with Shift: the horizontal edge leads", vxResizeableBox::kRightEdge | vxResizeableBox::kBottomEdge, 1,
         true, -1, 4, 7, 10, 20, 8, 4},
        {"no aspect: Shift changes nothing", vxResizeableBox::kRightEdge, 1, true, 0, 2, 0, 10, 20, 6, 2},
        {"all edges grabbed: a move", vxResizeableBox::kAllEdges, 1, true, -1, 3, -4, 13, 16, 4, 2},
        {"dragged with others: a move whatever is grabbed", vxResizeableBox::kRightEdge, 2, false, -1, 3, -4, 13, 16,
         4, 2},
        {"nothing grabbed: nothing moves", 0, 1, false, -1, 3, -4, 10, 20, 4, 2},
        {"collapsed to a line: Shift leaves it", vxResizeableBox::kRightEdge, 1, true, -1, -4, 0, 10, 20, 0, 2},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        Box box(wxRect2DDouble(10, 20, 4, 2));
        box.SetEdgeFlags(c.edges);
        if (c.ratio >= 0)
            box.SetAspect(vxResizeableBox::kAspectDraggedEdgeLeads, c.ratio);
        box.MoveByInView(s_vector(c.dx, c.dy), c.mode, c.shift);
        ExpectRect(box.GetStoredRect(), c.x, c.y, c.w, c.h);
        EXPECT_EQ(box.GetEdgeFlags(), c.edges);  // resizing never changes them
    }
}

TEST(ResizeableBoxTest, SelectingGrabsEveryEdgeSoTheDragMoves)
{
    Box box(wxRect2DDouble(0, 0, 4, 2));
    EXPECT_FALSE(box.IsSelected());
    box.SetSelected(true);
    EXPECT_TRUE(box.IsSelected());
    // Shift is held, but with every edge grabbed there is nothing to resize, so the size stays 4 x
    // 2.
    box.MoveByInView(s_vector(1.5, 2.5), 1, true);
    ExpectRect(box.GetStoredRect(), 1.5, 2.5, 4, 2);
    box.SetSelected(false);
    // Deselecting lets go of all edges, and a drag with none grabbed moves nothing, as the table
    // above shows.
    EXPECT_EQ(box.GetEdgeFlags(), 0);
}

TEST(ResizeableBoxTest, DuplicatesAgreeToATenThousandthInEveryPart)
{
    struct Case {
        wxRect2DDouble a, b;
        bool same;
    } cases[] = {
        {{1.00001, 2, 3, 4}, {1.00009, 2, 3, 4}, true},
        {{1.00009, 2, 3, 4}, {1.00011, 2, 3, 4}, false},
        {{-0.00004, 2, 3, 4}, {0.00004, 2, 3, 4}, true},
        {{1, 2, 3, 4}, {1, 2, 3, 4.001}, false},
        {{1, 2, 3, 4}, {1, 2.001, 3, 4}, false},
    };
    for (const Case& c : cases) {
        auto a = std::make_shared<Box>(c.a), b = std::make_shared<Box>(c.b);
        EXPECT_EQ(a->IsSameAs(b), c.same) << c.a.m_x << " " << c.b.m_x;
        EXPECT_EQ(b->IsSameAs(a), c.same);
    }
    auto a = std::make_shared<Box>(wxRect2DDouble(1, 2, 3, 4));
    // A box is not a duplicate of itself, although all its parts agree, and an empty item matches
    // nothing.
    EXPECT_FALSE(a->IsSameAs(a));
    EXPECT_FALSE(a->IsSameAs(vxItemWeak()));
}

TEST(ResizeableBoxTest, AnchoredBoxFollowsTheFigureUnlessPinned)
{
    // The first view maps world to screen unchanged; the second doubles and then shifts by (5,
    // -3). The box corner (10, 20) therefore lands at (2 * 10 + 5, 2 * 20 - 3) = (25, 37).
    const vxViewTransform before = PlacedView(1, 0, 0), zoomed = PlacedView(2, 5, -3);
    for (const bool pinned : {false, true}) {
        SCOPED_TRACE(pinned ? "pinned" : "unpinned");
        Box box(wxRect2DDouble(10, 20, 4, 2));
        vxDisplayProperties style;
        style.SetPinned(pinned);
        box.SetDisplayProperties(style);
        // Without a transform the stored rectangle, and no anchor is made.
        ExpectRect(box.GetRect(nullptr), 10, 20, 4, 2);
        EXPECT_FALSE(box.GetPlacement().IsAnchored());
        // The first view anchors it where it stands.
        ExpectRect(box.GetRect(&before), 10, 20, 4, 2);
        EXPECT_TRUE(box.GetPlacement().IsAnchored());
        if (pinned)
            ExpectRect(box.GetRect(&zoomed), 10, 20, 4, 2);
        else
            ExpectRect(box.GetRect(&zoomed), 25, 37, 4, 2);  // size stays logical
        // A drag re-anchors it where it ends.
        box.SetSelected(true);
        box.MoveByInView(s_vector(1, 1), 1, false);
        // The move drops the old anchor, and the next GetRect with a view sets a new one for that
        // view. The order of these calls matters, as asking with the other view first would anchor
        // the box there.
        EXPECT_FALSE(box.GetPlacement().IsAnchored());
        const wxRect2DDouble moved = box.GetRect(&zoomed);
        EXPECT_TRUE(box.GetPlacement().IsAnchored());
        ExpectRect(box.GetRect(&zoomed), moved.m_x, moved.m_y, 4, 2);
        // Going back to the first view undoes the zoom, so an unpinned box stands at (x - 5) / 2
        // and (y + 3) / 2, while a pinned one keeps its place on screen.
        ExpectRect(box.GetRect(&before), pinned ? moved.m_x : (moved.m_x - 5) / 2,
                   pinned ? moved.m_y : (moved.m_y + 3) / 2, 4, 2);
    }
}

} // namespace
