// Reading and changing the selection: pairs, points first, engine-object
// forms, clearing with highlights and managers; the selection codes of the
// current selection with the predicates over them, the generators' error
// texts, and the free quadrant for a new angle.
#include <gtest/gtest.h>

#include <cmath>

#include "DocOpsTestSupport.h"
#include "document/vxItemHandles.h"

namespace {

using standin::Add;
using standin::SelectOnly;

// Shorthand for the engine object behind an item, which the engine's own calls and the identity
// checks below work with.
SCGObject O(const vxItemShared& item) { return item->GetEngineObject(); }

// A(0, 0), B(4, 0) and C(0, 4), the segment s from A to B, and a circle made from A and C, which
// are 4 apart. s lies along the x axis, which the quadrant tests rely on.
struct Figure {
    vxDoc doc;
    vxItemShared a, b, c, s;
    std::shared_ptr<vxCircle> circle;
    Figure()
    {
        a = ops::AddPoint(doc, 0, 0), b = ops::AddPoint(doc, 4, 0), c = ops::AddPoint(doc, 0, 4);
        s = ops::AddSegment(doc, a, b);
        // The curve is made in the engine first, then wrapped in an item, and only then added to
        // the document under a step name.
        circle = standin::AddMade(doc, "Add Circle", MakeCircle(doc.GetFigureEngine()->AddCircle(O(a), O(c))));
    }
};

TEST(Selection, PairsPointsFirstAndEngineObjects)
{
    Figure f;
    vxItemWeak x, y, z;
    SCGObject ox, oy, oz;

    SelectOnly(f.doc, {f.s});
    EXPECT_EQ(f.doc.GetSelectionCount(), 1u);
    // A single selected segment stands for its two end points, so it answers as the pair A, B
    // although only one item is selected. It does not stretch to a triple.
    ASSERT_TRUE(f.doc.GetSelectedPair(x, y));
    EXPECT_EQ(x.lock(), f.a);
    EXPECT_EQ(y.lock(), f.b);
    EXPECT_FALSE(f.doc.GetSelectedTriple(x, y, z));
    // Asked for one object, the same selection gives the segment itself and not an end point.
    ASSERT_TRUE(f.doc.GetSelectedObject(ox));
    EXPECT_EQ(ox.Get(), O(f.s).Get());
    ASSERT_TRUE(f.doc.GetSelectedObjectPair(ox, oy));
    EXPECT_EQ(oy.Get(), O(f.b).Get());

    // Both orders of selecting are tried, because the point must come out first whichever was
    // selected first.
    for (const auto& order : {std::vector<vxItemShared>{f.c, f.circle}, std::vector<vxItemShared>{f.circle, f.c}}) {
        f.doc.SetItemsSelected(vxItemWeakList(order.begin(), order.end()), true, true);
        f.doc.SelectionChanged();
        ASSERT_TRUE(f.doc.GetSelectedPointAndOther(x, y));
        EXPECT_EQ(x.lock(), f.c);
        EXPECT_EQ(y.lock(), f.circle);
        ASSERT_TRUE(f.doc.GetSelectedPointObjectAndOther(ox, oy));
        EXPECT_EQ(ox.Get(), O(f.c).Get());
    }
    SelectOnly(f.doc, {f.a, f.b});
    // With two points there is no "other" item, so the call fails rather than choosing one of
    // them.
    EXPECT_FALSE(f.doc.GetSelectedPointAndOther(x, y));
    EXPECT_FALSE(f.doc.GetSelectedPointObjectAndOther(ox, oy));
    EXPECT_TRUE(ox.Get() == nullptr && oy.Get() == nullptr);  // emptied first
    SelectOnly(f.doc, {f.a, f.b, f.c});
    ASSERT_TRUE(f.doc.GetSelectedObjectTriple(ox, oy, oz));
    EXPECT_EQ(oz.Get(), O(f.c).Get());
    // A label has no engine object: the object forms refuse it.
    const auto label = standin::AddLabel(f.doc, f.a);
    // The pair of items is still found, as the label is an item like any other; only the
    // engine-object form fails. With two items selected there is no single selection either.
    SelectOnly(f.doc, {label, f.b});
    EXPECT_TRUE(f.doc.GetSelectedPair(x, y));
    EXPECT_FALSE(f.doc.GetSelectedObjectPair(ox, oy));
    EXPECT_EQ(f.doc.GetSingleSelection().lock(), nullptr);
}

TEST(Selection, ClearingRemovesHighlightsAndSelectAllTakesEveryItem)
{
    Figure f;
    const auto label = standin::AddLabel(f.doc, f.a);
    f.doc.SelectAll();
    EXPECT_EQ(f.doc.GetSelectionCount(), f.doc.GetItemSet()->priority.Size());
    // The list includes an empty reference, which must be passed over. The number 13 only has to
    // differ from -1, the value of an item without a highlight.
    f.doc.HighlightItems({f.a, label, vxItemWeak()}, 13);
    EXPECT_EQ(f.a->highlight, 13);
    EXPECT_EQ(label->highlight, 13);
    f.doc.ClearSelection();
    EXPECT_EQ(f.doc.GetSelectionCount(), 0u);
    for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items())
        EXPECT_EQ(item->highlight, -1);
    // Clearing also marks the state of the commands as out of date, since what can be done depends
    // on the selection.
    EXPECT_TRUE(f.doc.IsCommandStateStale());
    f.doc.HighlightItems({f.b}, 13);
    f.doc.ClearHighlights();
    EXPECT_EQ(f.b->highlight, -1);
    // Expired references are skipped.
    vxItemWeak expired;
    {
        // The block holds the only owner of this segment, so the reference expires at the closing
        // brace. It differs from the empty vxItemWeak() below, which never referred to anything,
        // and both must be skipped.
        const vxItemShared gone = std::make_shared<vxLineSegment>(SCGObject());
        expired = gone;
    }
    f.doc.SetItemsSelected({expired, vxItemWeak(), f.c}, true, false);
    f.doc.SelectionChanged();
    EXPECT_EQ(f.doc.GetSelectionCount(), 1u);
}

// ---- selection codes ----

TEST(SelectionTypes, CodesInTheOrderFoundAndThePredicates)
{
    Figure f;
    const SCGObject cb = f.doc.GetFigureEngine()->AddVector(O(f.c), O(f.b));
    const auto vector = standin::AddMade(f.doc, "Add Vector", MakeVector(cb));
    const auto m1 = standin::AddDistanceMeasure(f.doc, f.a, f.b), m2 = standin::AddDistanceMeasure(f.doc, f.a, f.c);
    const SCGObject edge = ops::AddDistance(f.doc, f.b, f.c);
    ASSERT_TRUE(edge.Get() != nullptr);
    // The constraint item the addition made.
    const vxItemShared constraint = f.doc.FindItemForObject(edge, false).lock();
    ASSERT_TRUE(dynamic_cast<vxDistanceConstraint*>(constraint.get()) != nullptr);
    struct Case {
        const char* what;
        std::vector<vxItemShared> selected;
        std::vector<int> order;
    };
    // The lists are compared whole, so the order of the codes counts too. The vector gives the
    // segment's codes with 7 put in before 11, and two measurements give 38 alone, without the 35
    // that a single one starts with.
    const Case cases[] = {
        {"nothing", {}, {1}},
        {"one segment", {f.s}, {30, 25, 26, 3, 11}},
        {"one vector", {vector}, {30, 25, 26, 3, 7, 11}},
        {"a point and a segment", {f.c, f.s}, {30, 19, 16}},
        {"one distance constraint", {constraint}, {35, 42}},
        {"one distance measurement", {m1}, {35, 37}},
        {"two measurements", {m1, m2}, {38}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.doc.SetItemsSelected(vxItemWeakList(c.selected.begin(), c.selected.end()), true, true);
        f.doc.SelectionChanged();
        const vxSelectionType type = f.doc.GetSelectionType();
        EXPECT_EQ(type.codeOrder, c.order);
    }

    using T = vxSelectionType;
    SelectOnly(f.doc, {});
    const T empty = f.doc.GetSelectionType();
    // The predicates are static functions over a selection type, so plain function pointers can
    // hold them and one loop covers all eight.
    for (bool (*predicate)(T) : {&T::CanAddLocus, &T::CanAddDistance, &T::CanAddCongruenceAnnotation, &T::IsTwoPoints,
                                 &T::CanAddEnvelope, &T::CanTransform, &T::IsTwoLines, &T::CanAddIncidence})
        EXPECT_FALSE(predicate(empty));
    SelectOnly(f.doc, {f.s});
    const T segment = f.doc.GetSelectionType();
    // A segment passes as two points and as a single line at once. It can also carry a congruence
    // annotation, but not a congruence constraint.
    EXPECT_TRUE(T::IsTwoPoints(segment));
    EXPECT_TRUE(T::CanAddDistance(segment));
    EXPECT_TRUE(T::CanAddCongruenceAnnotation(segment));
    EXPECT_FALSE(T::CanAddCongruenceConstraint(segment));
    EXPECT_TRUE(T::CanTransform(segment));
    EXPECT_TRUE(T::CanAddEnvelope(segment));
    EXPECT_TRUE(T::IsSingleLine(segment));
}

TEST(SelectionTypes, CreationErrorTexts)
{
    // The last two rows are numbers without a text, one above the known codes and one below 0.
    // Both must give an empty string.
    const std::pair<int, const char*> texts[] = {
        {0, "No error"}, {1, "Object not found"}, {2, "Over constrained"}, {3, "Wrong object type"}, {7, ""}, {-1, ""}};
    for (const auto& [code, text] : texts)
        EXPECT_EQ(vxCreationError{code}.GetText(), text) << code;
}

// ---- the free angle quadrant ----

// The quadrant's middle direction (flags as the signs of the line directions).
s_vector Middle(const vxItem& l1, const vxItem& l2, int index)
{
    const s_line a = GetVertexLine(l1.GetEngineObject()), b = GetVertexLine(l2.GetEngineObject());
    int s1 = 1, s2 = 1;
    // Bit 0 of the index is the first flag and bit 1 the second, so index 2 means (false, true).
    // GetSigns turns the flags into a sign for each line's direction.
    ktAngleQuadrant((index & 1) != 0, (index & 2) != 0).GetSigns(a, b, s1, s2);
    return SCReal(s1) * ktAngleQuadrant::LineDirection(a) + SCReal(s2) * ktAngleQuadrant::LineDirection(b);
}

// The reverse of the numbering in Middle: (false, true) gives 0 + 2 = 2.
int Index(const ktAngleQuadrant& q) { return (q.first ? 1 : 0) + (q.second ? 2 : 0); }

TEST(FreeAngleQuadrant, NearestFreeQuadrantSmallerIndexOnTiesNoneWhenAllUsed)
{
    Figure f;
    const vxItemShared l2 = ops::AddSegment(f.doc, f.a, f.c);  // perpendicular to s at A
    ktAngleQuadrant q;
    // Clicks along each quadrant's middle direction choose that quadrant.
    for (int i = 0; i < 4; ++i) {
        const s_vector m = Middle(*f.s, *l2, i);
        // The lines meet at the origin, so the middle direction times 2 is itself a click position
        // inside the quadrant.
        ASSERT_TRUE(f.doc.FindFreeAngleQuadrant(f.s, l2, q, s_point(m.x * SCReal(2.0), m.y * SCReal(2.0))));
        EXPECT_EQ(Index(q), i);
    }
    // A click along line s lies as near to two quadrants: the smaller index.
    ASSERT_TRUE(f.doc.FindFreeAngleQuadrant(f.s, l2, q, s_point(3, 0)));
    // Starts one above the largest index, so the first match always replaces it. The quadrants
    // beside the click at (3, 0) are those whose middle direction has a positive x.
    int expected = 4;
    for (int i = 0; i < 4; ++i)
        if (Middle(*f.s, *l2, i).x.value > 0)
            expected = std::min(expected, i);
    EXPECT_EQ(Index(q), expected);
    // Used quadrants are skipped; with all four used there is none.
    const s_vector m0 = Middle(*f.s, *l2, 0);
    const s_point click(m0.x, m0.y);
    // The click stays the same in every round. Each measurement takes the quadrant just found, so
    // the next search has to move on to another one.
    for (int used = 0; used < 4; ++used) {
        ASSERT_TRUE(f.doc.FindFreeAngleQuadrant(f.s, l2, q, click));
        standin::AddAngleMeasure(f.doc, f.s, l2, q);
    }
    EXPECT_FALSE(f.doc.FindFreeAngleQuadrant(f.s, l2, q, click));
    // Not two straight objects: no quadrant.
    EXPECT_FALSE(f.doc.FindFreeAngleQuadrant(f.s, f.a, q, click));
    EXPECT_FALSE(f.doc.FindFreeAngleBisectorQuadrant(f.s, vxItemWeak(), q, click));
    // Bisectors are searched separately: the four measurements that fill every quadrant for a new
    // angle do not block one for a bisector.
    EXPECT_TRUE(f.doc.FindFreeAngleBisectorQuadrant(f.s, l2, q, click));
}

} // namespace
