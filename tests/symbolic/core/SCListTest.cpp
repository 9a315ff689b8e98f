/*
 * Checks a pointer list that links elements without owning them: the tests pass addresses of local
 * variables, which must survive both removal and the end of the list. Values flattens a list for
 * comparing order, while tail and count are read separately, since a stale tail need not show in a
 * forward walk. Walking goes through the cursor inside the list or through a separate iterator.
 * The string list at the end instead stores copies and matches by content.
 */
#include "symbolic/core/SCList.h"

#include "symbolic/core/CEStringList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Values(const SCList<int>& list) {
    std::vector<int> out;
    for (const int* e : list) {
        out.push_back(*e);
    }
    return out;
}

// Orders by tens only, so that elements with equal tens show stability.
class ByTens : public EntityComparison<int> {
public:
    // The result is a code, not a sign: 0 for equal, 1 when a comes later, 2 when b does. So 31
    // and 38 give 0, and 40 against 38 gives 1.
    int Compare(const int* a, const int* b) const override {
        const int x = *a / 10;
        const int y = *b / 10;
        return x == y ? 0 : (x > y ? 1 : 2);
    }
};

} // namespace

TEST(SCListTest, InsertionAtBothEndsAndAfterCells) {
    int v[6] = {0, 1, 2, 3, 4, 5};
    SCList<int> list;
    list.Append(&v[2]);
    list.Prepend(&v[1]);
    // Null elements are ignored at both ends; a stored one would be dereferenced by Values.
    list.Append(nullptr);
    list.Prepend(nullptr);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
    // After the last cell, as in a ring, the element becomes the first.
    list.InsertAfter(list.CellAt(1), &v[0]);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2}));
    // Cell 2 is the last one here, and this variant appends where InsertAfter would wrap to the
    // front. The list becomes {0,1,2,3}, then {0,4,1,2,3}, and inserting after end() puts 5 last.
    list.InsertAfterMovingTail(list.CellAt(2), &v[3]);
    list.InsertAfter(list.CellAt(0), &v[4]);
    list.InsertAfter(list.end(), &v[5]);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 4, 1, 2, 3, 5}));
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(*list.FrontItem(), 0);
    EXPECT_EQ(*list.SecondItem(), 4);
    EXPECT_EQ(*list.FourthItem(), 2);
    EXPECT_EQ(*list.BackItem(), 5);
}

TEST(SCListTest, RemovalUnlinksByIdentityWithoutDeleting) {
    int a = 7;
    int b = 7;
    SCList<int> list;
    EXPECT_EQ(list.RemoveFirst(), nullptr);
    EXPECT_EQ(list.RemoveLast(), nullptr);
    EXPECT_EQ(list.FrontItem(), nullptr);
    list.Append(&a);
    list.Append(&b);
    list.Append(&a);
    list.Remove(&b);  // b equals a in value but is another element
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.FrontItem(), &a);
    EXPECT_EQ(list.RemoveLast(), &a);
    EXPECT_EQ(list.RemoveFirst(), &a);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(SCListTest, SwapOfFirstAndLastMovesTheTail) {
    int v[3] = {10, 20, 30};
    SCList<int> list;
    for (int& x : v) {
        list.Append(&x);
    }
    list.Swap(2, 0);
    EXPECT_EQ(Values(list), (std::vector<int>{30, 20, 10}));
    EXPECT_EQ(list.BackItem(), &v[0]);
    list.Swap(1, 1);
    // An index past the end leaves the list alone, as does swapping a cell with itself.
    list.Swap(0, 7);
    EXPECT_EQ(Values(list), (std::vector<int>{30, 20, 10}));
}

TEST(SCListTest, CursorReturnsEveryElementOnce) {
    int v[3] = {1, 2, 3};
    for (int n = 0; n <= 3; ++n) {
        SCList<int> list;
        EXPECT_EQ(list.Next(), nullptr);  // no cursor yet
        for (int i = 0; i < n; ++i) {
            list.Append(&v[i]);
        }
        std::vector<int> seen;
        for (int* e = list.First(); e != nullptr; e = list.Next()) {
            seen.push_back(*e);
        }
        EXPECT_EQ(seen, std::vector<int>(v, v + n));
        EXPECT_EQ(list.Next(), nullptr);
    }
}

// Removing elements already returned, in every way the list offers, leaves
// the walk on course: each element is still returned exactly once.
TEST(SCListTest, CursorSurvivesRemovalOfReturnedElements) {
    int v[4] = {1, 2, 3, 4};
    enum class Removal { First, Element, Last, Iterator };
    for (const Removal how : {Removal::First, Removal::Element, Removal::Last, Removal::Iterator}) {
        for (int n = 1; n <= 4; ++n) {
            SCList<int> list;
            for (int i = 0; i < n; ++i) {
                list.Append(&v[i]);
            }
            // The walk keeps its own position, apart from the list's built-in cursor. Its Next
            // runs after the returned element may have been unlinked, so it cannot depend on that
            // element's cell.
            SCListIterator<int> walk(list);
            std::vector<int> seen;
            for (int* e = walk.First(); e != nullptr; e = walk.Next()) {
                seen.push_back(*e);
                switch (how) {
                case Removal::First:
                    EXPECT_EQ(list.RemoveFirst(), e);
                    break;
                case Removal::Element:
                    list.Remove(e);
                    break;
                case Removal::Last:
                    // The last element is returned only at the end of the walk.
                    if (list.BackItem() == e) {
                        EXPECT_EQ(list.RemoveLast(), e);
                    }
                    break;
                case Removal::Iterator:
                    // This sets the list's own cursor on the cell about to be removed. That cell
                    // holds e, because earlier rounds removed everything before it.
                    list.First();
                    list.RemoveFirst();
                    break;
                }
            }
            EXPECT_EQ(seen, std::vector<int>(v, v + n)) << "removal " << static_cast<int>(how) << ", n " << n;
            EXPECT_EQ(walk.Next(), nullptr);
        }
    }
}

TEST(SCListTest, SortIsStableOnShortListsAndOrdersLongOnes) {
    for (int n : {2, 149, 150, 400}) {
        std::vector<int> storage;
        for (int i = 0; i < n; ++i) {
            // The tens are the sort key and the units tell equal keys apart. For example i = 0
            // gives 0 and i = 23 gives 3: both have key 0, so a stable sort keeps 0 before 3.
            storage.push_back(((i * 37) % 23) * 10 + i % 10);
        }
        SCList<int> list;
        // The list points into storage, so storage must be complete first; a later push_back could
        // move its elements.
        for (int& x : storage) {
            list.Append(&x);
        }
        list.Sort(ByTens());
        const std::vector<int> sorted = Values(list);
        ASSERT_EQ(sorted.size(), storage.size());
        std::vector<int> expected = storage;
        std::stable_sort(expected.begin(), expected.end(), [](int a, int b) { return a / 10 < b / 10; });
        // Stability is required up to 149 elements; from 150 on, equal tens may come in any order
        // and just the keys are checked.
        if (n < 150) {
            EXPECT_EQ(sorted, expected) << n;
        } else {
            for (std::size_t i = 1; i < sorted.size(); ++i) {
                EXPECT_LE(sorted[i - 1] / 10, sorted[i] / 10) << n;
            }
        }
    }
}

TEST(CEStringListTest, OwnsFindsAndRemovesStrings) {
    CEStringList list;
    list.AppendCopy(u"a");
    list.AppendCopy(u"bc");
    list.AppendCopy(u"a");
    EXPECT_TRUE(list.Contains(u"bc"));
    EXPECT_FALSE(list.Contains(u"b"));
    EXPECT_EQ(list.Find(u"a"), list.FrontItem());
    // One match goes per call, the first, so {a, bc, a} becomes {bc, a}. A text that is not found
    // changes nothing.
    list.Remove(u"a");
    list.Remove(u"zz");
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(*list.FrontItem(), u"bc");

    CEStringList copy = list;
    // Emptying the copy must leave the original's strings readable, which shows that the two lists
    // do not share them.
    copy.DeleteAll();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(*list.BackItem(), u"a");
}
