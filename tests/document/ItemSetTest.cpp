// The item base's neutral answers, the engine-object helpers, and the item
// set: priority walks, the draw order and its arrangement, the lookup of the
// item on an engine object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "ItemTestSupport.h"
#include "TestSeed.h"
#include "document/vxItemHandles.h"
#include "document/vxItemManager.h"
#include "engine/facade/FigureEngine.h"

namespace {

// Records what the base class's MoveFromTo hands to MoveBy, so the tests can check the vector and
// the mode without any geometry.
class MoveRecordingItem : public PlainItem {
public:
    void MoveBy(const s_vector& vector, int mode) override
    {
        moved = vector;
        lastMode = mode;
    }
    // Start values that no move in the test produces. The first expected vector is zero, so a zero
    // start would pass even if MoveBy were never called.
    s_vector moved{7.0, 7.0};
    int lastMode = -1;
};

// Fills in just enough of a line to create one without an engine object. It leaves
// GetDisplayPropertyMasks alone, since the inherited answer is what gets tested.
class TestLine : public vxLine {
public:
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 1; }
    wxString GetTypeName() const override { return "line"; }
    SCGObject GetFirstVertex() const override { return SCGObject(); }
    SCGObject GetSecondVertex() const override { return SCGObject(); }
};

TEST(ItemBase, APlainItemAnswersNeutrally)
{
    MoveRecordingItem item;
    EXPECT_EQ(item.GetCategory(), 99);
    EXPECT_EQ(item.GetSecondaryCategory(), 99);
    EXPECT_EQ(item.GetResultCount(), 0);
    EXPECT_EQ(item.GetValueType(), 0);
    EXPECT_EQ(item.GetConstraintClass(), 0);
    EXPECT_FALSE(item.IsConstraint() || item.IsAnnotation() || item.IsMeasure() || item.IsDimensionConstraint());
    EXPECT_FALSE(item.HasSymbolicResults() || item.HasRealResults() || item.IsValueItem());
    EXPECT_EQ(item.GetEngineObject().Get(), nullptr);
    EXPECT_FALSE(item.IsSelected());
    // A refused selection must also leave the state as it was, hence the second IsSelected check.
    EXPECT_FALSE(item.SetSelected(true));
    EXPECT_FALSE(item.IsSelected());
    s_point p;
    EXPECT_FALSE(item.GetPosition(p) || item.GetAnchorPosition(p));
    vxResultSettings settings;
    EXPECT_FALSE(item.GetResultSettings(settings) || item.SetResultSettingsAt(settings, 3));
    EXPECT_EQ(item.highlight, -1);
    EXPECT_FALSE(item.anchorSet || item.forceShown);
    // Both start at the opposite of the expected answer, so an output that is never written fails.
    std::uint64_t added = 1, kept = 0;
    item.GetDisplayPropertyMasks(added, kept);
    EXPECT_EQ(added, 0u);
    // Bits 0 to 40 set. The 64-bit one is needed, because shifting a 32-bit int by 41 places is
    // undefined.
    EXPECT_EQ(kept, (std::uint64_t{1} << 41) - 1);
    // A move between equal points moves by the zero vector.
    item.MoveFromTo(s_point(2.5, -1.0), s_point(2.5, -1.0), 3);
    EXPECT_EQ(item.moved.x.value, 0.0);
    EXPECT_EQ(item.moved.y.value, 0.0);
    EXPECT_EQ(item.lastMode, 3);
    // The vector is target minus start: (4 - 1, -2 - 2) = (3, -4). The mode is passed through
    // unchanged.
    item.MoveFromTo(s_point(1.0, 2.0), s_point(4.0, -2.0), 1);
    EXPECT_EQ(item.moved.x.value, 3.0);
    EXPECT_EQ(item.moved.y.value, -4.0);
}

TEST(ItemBase, LinesNeverOfferArrowheads)
{
    TestLine line;
    std::uint64_t added = 0, kept = 0;
    line.GetDisplayPropertyMasks(added, kept);
    EXPECT_EQ(kept & (std::uint64_t{1} << 27), 0u);
    // Putting bit 27 back must give the full 41-bit mask, which proves that a line loses this one
    // property and no other.
    EXPECT_EQ(kept | (std::uint64_t{1} << 27), (std::uint64_t{1} << 41) - 1);
}

TEST(ItemHandles, SelectionFlagCastsAndTheDefinedTest)
{
    FigureEngine f;
    const SCGObject a = f.AddPoint(0.0, 0.0), b = f.AddPoint(3.0, 4.0);
    const SCGObject ab = f.AddSegment(a, b);
    bool ok = false;
    // The distance already holds, since the points are sqrt(9 + 16) = 5 apart. Resolving therefore
    // has nothing to move, and b is still expected at x = 3 further down.
    const SCGObject d = f.AddDistance(a, b, SymScalar::ConstructReal(SCReal(5.0)), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    const SCGObject none;

    // Each cast answers the object for its kinds only.
    struct Row {
        // One cast with its expected answers for the point a, the segment ab and the distance d,
        // in that order; a further cast needs only a row.
        const char* name;
        gobject* (*cast)(const SCGObject&);
        bool point, segment, distance;
    };
    // A segment also counts as a straight object and as a segment or vector, but not as a vector.
    // The figure has no vector and no circle, so the last two rows test refusal only.
    const Row rows[] = {{"segment", CastToSegment, false, true, false},
                        {"straight", CastToStraightObject, false, true, false},
                        {"segment or vector", CastToSegmentOrVector, false, true, false},
                        {"vector", CastToVector, false, false, false},
                        {"circle", CastToCircleObject, false, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.cast(a) != nullptr, r.point);
        EXPECT_EQ(r.cast(ab) != nullptr, r.segment);
        EXPECT_EQ(r.cast(d) != nullptr, r.distance);
        EXPECT_EQ(r.cast(none), nullptr);
    }

    EXPECT_FALSE(GObjectRefGetFlag400(ab));
    GObjectRefSetFlag400(ab, true);
    EXPECT_TRUE(GObjectRefGetFlag400(ab));
    // Flag 400 and ShapeFlag::selected are the same state: setting one is seen through the other.
    EXPECT_TRUE(ab->HasShape(ShapeFlag::selected));
    GObjectRefSetFlag400(ab, false);
    EXPECT_FALSE(GObjectRefGetFlag400(ab));
    // Setting the flag through an empty handle must be ignored without a crash, and reading it
    // back answers false.
    GObjectRefSetFlag400(none, true);
    EXPECT_FALSE(GObjectRefGetFlag400(none));

    EXPECT_EQ(GetObjectNameText(a), "A");
    EXPECT_EQ(GetObjectNameText(none), "");
    EXPECT_NEAR(GetVertexPosition(b).x.value, 3.0, 1e-9);
    // An empty handle answers x = 0, just as a vertex on the y axis would, so a caller who must
    // tell them apart has to test the handle itself.
    EXPECT_EQ(GetVertexPosition(none).x.value, 0.0);

    EXPECT_TRUE(GObjectIsDefined(ab));
    EXPECT_FALSE(GObjectIsDefined(none));
    // The segment's own flag stays set; its second end is undefined.
    b->SetShapeFlag(ShapeFlag::defined, false);
    EXPECT_TRUE(ab->HasShape(ShapeFlag::defined));
    // GObjectIsDefined looks past the object's own flag to its ends, so HasShape(defined) alone is
    // no substitute for it.
    EXPECT_FALSE(GObjectIsDefined(ab));
}

TEST(ItemSet, PriorityWalkGoesByCategoryThenCreationOrder)
{
    vxDoc doc;
    // A measurement (9), a constraint (7) and a point (1), added point first.
    for (const auto& item : {Tagged("p", 1), Tagged("m", 9), Tagged("c", 7)})
        doc.AddItem(item);
    TagVisitor visitor;
    // The second argument picks the walk: 0 by priority, 1 in draw order, 2 in reverse draw order;
    // 3 visits nothing.
    doc.WalkItems(visitor, 0);
    EXPECT_EQ(visitor.tags, "mcp");

    vxDoc mixed;
    const std::pair<const char*, int> items[] = {{"a", 1}, {"b", 7}, {"c", 99}, {"d", 13}, {"e", 7}, {"f", 1}, {"g", 10}};
    for (const auto& [tag, category] : items)
        mixed.AddItem(Tagged(tag, category));
    TagVisitor all, drawn, reverse, none;
    mixed.WalkItems(all, 0);
    // Categories run downwards: c 99, d 13, g 10, then b and e with 7, then a and f with 1. Within
    // a category the item created first comes first.
    EXPECT_EQ(all.tags, "cdgbeaf");
    // The bool true converts to 1, the draw order, which here is the order of adding.
    mixed.WalkItems(drawn, true);
    EXPECT_EQ(drawn.tags, "abcdefg");
    mixed.WalkItems(reverse, 2);
    EXPECT_EQ(reverse.tags, "gfedcba");
    mixed.WalkItems(none, 3);
    EXPECT_EQ(none.tags, "");
}

// The draw order after arranging, by an independent model: to the front or
// back the selected items gather at that end in their order; one step moves
// each selected item past one unselected neighbour, an item blocked by the end
// or by a blocked selected item staying put.
std::string ArrangeModel(std::string order, const std::string& selected, int mode)
{
    auto isSelected = [&](char c) { return selected.find(c) != std::string::npos; };
    // Splitting in one pass keeps the order inside both groups, so the front and back modes need
    // only join them: abcde with bc selected gives bc and ade, hence adebc to the front.
    std::string picked, rest;
    for (char c : order)
        (isSelected(c) ? picked : rest) += c;
    switch (mode) {
    case 0: return rest + picked;
    case 2: return picked + rest;
    case 1:
    case 3: {
        // Sending backward is bringing forward in a mirror: reverse, take the same step, reverse
        // again.
        if (mode == 3)
            std::reverse(order.begin(), order.end());
        std::vector<bool> blocked(order.size(), false);
        // Goes from the end downwards so that the leading item of a selected run makes room for
        // the next: for bc in abcde, c passes d (abdce), then b passes d (adbce). Going upwards, b
        // would swap with c. The index is signed because an unsigned one could never fall below 0.
        for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
            if (!isSelected(order[i]))
                continue;
            const std::size_t next = static_cast<std::size_t>(i) + 1;
            // The size test must come first, or blocked[next] would read past the end. With de
            // selected in abcde, e is blocked by the end and d by e, so neither moves.
            if (next >= order.size() || blocked[next]) {
                blocked[i] = true;
            } else {
                std::swap(order[i], order[next]);
                blocked[next] = false;
            }
        }
        if (mode == 3)
            std::reverse(order.begin(), order.end());
        return order;
    }
    default: return order;
    }
}

TEST(DrawOrder, ArrangeKeepsTheSelectedItemsInTheirOrder)
{
    struct Case {
        const char* order;
        const char* selected;
        int mode;
        const char* expected;
        const char* what;
    };
    const Case cases[] = {
        {"abcde", "bc", 1, "adbce", "bringing forward two adjacent items moves the pair one place"},
        {"abcde", "bc", 3, "bcade", "sending them backward moves the pair one place back"},
        {"abcde", "bc", 0, "adebc", "to the front keeps their order"},
        {"abcde", "bd", 2, "bdace", "to the back keeps their order"},
        {"abcde", "e", 1, "abcde", "the last item brought forward stays last"},
        {"abcde", "a", 3, "abcde", "the first item sent backward stays first"},
        {"abcde", "de", 1, "abcde", "a selected pair at the end stays"},
        {"abcde", "ac", 7, "abcde", "another mode moves nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxDocDrawOrderList list;
        // Holds shared ownership of the items, so the entries in the selection list stay alive
        // until Arrange has used them.
        std::vector<vxItemShared> items;
        for (const char* p = c.order; *p; ++p)
            items.push_back(Tagged(std::string(1, *p))), list.Append(items.back());
        vxItemWeakList selected;
        for (const auto& item : items)
            if (std::string(c.selected).find(static_cast<TaggedItem*>(item.get())->tag) != std::string::npos)
                selected.push_back(item);
        list.Arrange(selected, c.mode);
        EXPECT_EQ(DrawTags(list), c.expected);
        // The model is held to the same hand-written answers, because it alone decides what is
        // right in the random trials below.
        EXPECT_EQ(ArrangeModel(c.order, c.selected, c.mode), c.expected);
    }

    const unsigned seed = TestSeed(20261218u);
    // Printed so that a failing run can be repeated. How std::shuffle uses the generator is up to
    // the standard library, so the same seed gives the same trials only with the same library.
    std::printf("DrawOrder.ArrangeKeepsTheSelectedItemsInTheirOrder seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 500; ++trial) {
        // From 1 to 9 items, so the tags stay single letters from a to i and selected items often
        // meet an end. An empty list is not tried.
        const int n = 1 + static_cast<int>(rng() % 9);
        std::string order;
        for (int i = 0; i < n; ++i)
            order += static_cast<char>('a' + i);
        std::shuffle(order.begin(), order.end(), rng);
        // Each item is picked with an even chance, so selections of nothing and of everything turn
        // up too.
        std::string selected;
        for (char c : order)
            if (rng() % 2)
                selected += c;
        const int mode = static_cast<int>(rng() % 4);
        vxDocDrawOrderList list;
        std::vector<vxItemShared> items;
        vxItemWeakList weak;
        for (char c : order) {
            items.push_back(Tagged(std::string(1, c)));
            list.Append(items.back());
            if (selected.find(c) != std::string::npos)
                weak.push_back(items.back());
        }
        std::shuffle(weak.begin(), weak.end(), rng);  // the caller's order does not matter
        list.Arrange(weak, mode);
        ASSERT_EQ(DrawTags(list), ArrangeModel(order, selected, mode))
            << "order " << order << " selected " << selected << " mode " << mode;
    }
}

TEST(DrawOrder, ShiftsStopAtTheEnds)
{
    vxDocDrawOrderList list;
    std::vector<vxItemShared> items;
    for (const char* tag : {"a", "b", "c"})
        items.push_back(Tagged(tag)), list.Append(items.back());
    // c is already last and b is not involved; a is already first. Neither call may wrap around or
    // disturb the others.
    list.BringForward(items[2]);
    list.SendBackward(items[0]);
    EXPECT_EQ(DrawTags(list), "abc");
    // A shift larger than the room left stops at the end: b goes from place 1 to 2, not to 6. The
    // shift by -9 then takes it to place 0.
    list.Shift(items[1], 5);
    EXPECT_EQ(DrawTags(list), "acb");
    list.Shift(items[1], -9);
    EXPECT_EQ(DrawTags(list), "bac");
    // From bac, b to the front gives acb, then c to the back gives cab: front is the end of the
    // list, drawn last.
    list.BringToFront(items[1]);
    list.SendToBack(items[2]);
    EXPECT_EQ(DrawTags(list), "cab");
}

TEST(ItemSet, AddingAtAnchorsAndAbsentAnchors)
{
    vxDocItemSet set;
    const auto a = Tagged("a"), b = Tagged("b"), c = Tagged("c"), d = Tagged("d"), e = Tagged("e"), loose = Tagged("x");
    EXPECT_FALSE(set.Add(nullptr));
    EXPECT_FALSE(set.Remove(nullptr));
    set.Add(a);
    set.Add(b);
    set.Add(c, b);            // before b
    set.Add(d, loose);        // the anchor is not drawn: at the end
    // The list is acbd here. Of the anchors, b is named before a, but e lands before a: the
    // earliest in draw order counts, not the first in the argument.
    set.AddBeforeAny(e, {loose, b, a});
    EXPECT_EQ(DrawTags(set.drawOrder), "eacbd");
    // With no anchor drawn the item goes to the end. The test keeps no pointer to f, so its tag
    // below also shows that the set keeps the item alive.
    set.AddBeforeAny(Tagged("f"), {loose});
    EXPECT_EQ(DrawTags(set.drawOrder), "eacbdf");
    // The six are a to f; naming loose as an anchor does not add it.
    EXPECT_EQ(set.priority.Size(), 6u);
}

TEST(ItemSet, ItemsThatLostAParentLeaveTheWalkedIndex)
{
    vxDoc doc;
    auto parent = Tagged("p", 1);
    auto child = Tagged("c", 4), other = Tagged("o", 4);
    // hasParent tells an item whose parent has expired from one that never had a parent, so both
    // fields must be set.
    child->hasParent = true;
    child->parent = parent;
    doc.AddItem(parent);
    doc.AddItem(child);
    doc.AddItem(other);
    // The set and the local variable both own the parent; both must let go before the child's link
    // expires.
    doc.GetItemSet()->Remove(parent);
    parent.reset();
    TagVisitor first, second;
    doc.WalkItems(first, 1);
    EXPECT_EQ(first.tags, "o");
    // Nothing removed the child explicitly: the draw-order walk dropped it, while its sibling
    // without a parent stayed.
    EXPECT_EQ(DrawTags(doc.GetItemSet()->drawOrder), "o");
    doc.WalkItems(second, 1);
    EXPECT_EQ(second.tags, "o");
    // The priority index still holds it until a priority walk drops it.
    EXPECT_EQ(doc.GetItemShared(child.get()), child);
    TagVisitor byPriority;
    doc.WalkItems(byPriority, 0);
    EXPECT_EQ(byPriority.tags, "o");
    // The local child pointer still keeps the item alive, so the null answer means that the index
    // released it, not that the item was destroyed.
    EXPECT_EQ(doc.GetItemShared(child.get()), nullptr);
}

TEST(DrawOrder, SortingByDrawIndexRestoresTheStacking)
{
    vxDocDrawOrderList list;
    std::vector<vxItemShared> items;
    for (const char* tag : {"a", "b", "c", "d", "e"})
        items.push_back(Tagged(tag)), list.Append(items.back());
    // d and b share index 1 and keep their order; e has none and stays after
    // every item before it.
    list.SortByIndex({{items[0].get(), 3}, {items[1].get(), 1}, {items[2].get(), 0}, {items[3].get(), 1}});
    EXPECT_EQ(DrawTags(list), "cbdae");
}

// Answers for a single engine object and counts the questions, so a test can tell whether the
// document turned to its managers.
class ObjectManager : public vxItemManager {
public:
    vxItemShared FindItemForObject(vxDoc&, const SCGObject& object) override
    {
        ++asked;
        return object.Get() == hidden.Get() ? answer : vxItemShared();
    }
    SCGObject hidden;
    vxItemShared answer;
    int asked = 0;
};

TEST(ItemSet, LookupByEngineObjectAndTheManagers)
{
    vxDoc doc;
    FigureEngine& f = *doc.GetFigureEngine();
    const SCGObject a = f.AddPoint(0.0, 0.0), b = f.AddPoint(1.0, 0.0), c = f.AddPoint(2.0, 0.0);
    auto onA = Tagged("a", 1, a);
    EXPECT_TRUE(doc.GetItemSet()->Add(onA));
    EXPECT_FALSE(doc.GetItemSet()->Add(Tagged("a2", 1, a)));  // the object is mapped already
    EXPECT_EQ(doc.FindItemForObject(a, false).lock(), onA);

    auto managed = Tagged("m", 7);
    auto manager = std::make_unique<ObjectManager>();
    // Taken before the pointer is moved away. The manager itself stays where it is, owned by the
    // document, so m remains valid for the rest of the test.
    ObjectManager& m = *manager;
    m.hidden = c;
    m.answer = managed;
    doc.AddItemManager(std::move(manager));
    // The object c has no entry in the map. With true the document asks its managers and gets the
    // item; with false it stops at the map and finds nothing.
    EXPECT_EQ(doc.FindItemForObject(c, true).lock(), managed);
    EXPECT_EQ(doc.FindItemForObject(c, false).lock(), nullptr);
    EXPECT_EQ(doc.GetItemLookup()->Lookup(c).lock(), managed);

    // Re-binding: a refusing item keeps its object; an accepting one is
    // found by the new object only.
    onA->acceptsObjects = false;
    // A refusal must leave the old entry in place, or the item could no longer be found by either
    // object.
    EXPECT_FALSE(doc.GetItemSet()->ReplaceEngineObject(onA, b));
    EXPECT_EQ(doc.FindItemForObject(a, false).lock(), onA);
    onA->acceptsObjects = true;
    EXPECT_TRUE(doc.GetItemSet()->ReplaceEngineObject(onA, b));
    EXPECT_EQ(doc.FindItemForObject(a, false).lock(), nullptr);
    EXPECT_EQ(doc.FindItemForObject(b, false).lock(), onA);

    // An entry whose item is gone counts as missing: the managers are asked.
    auto gone = Tagged("g", 1, a);
    // Goes into the lookup map directly, because Add would make the set an owner too and the reset
    // below would not free the item. The object a is free again since onA moved to b.
    doc.GetItemSet()->lookup.Insert(gone);
    gone.reset();
    const int before = m.asked;
    EXPECT_EQ(doc.FindItemForObject(a, true).lock(), nullptr);
    // Exactly one question more: the expired entry neither hides the object from the managers nor
    // makes the document ask twice.
    EXPECT_EQ(m.asked, before + 1);

    EXPECT_TRUE(doc.RemoveItem(onA));
    EXPECT_EQ(doc.FindItemForObject(b, false).lock(), nullptr);
    // onA is still held here, so both null answers come from the removal itself, first from the
    // lookup by object and then from the index by address.
    EXPECT_EQ(doc.GetItemShared(onA.get()), nullptr);
}

} // namespace
