/*
 * Tests the expression-list templates with a small fake handle in place of real expressions. A
 * handle shares its node, so the tests separate three things: the handle's address, the node's
 * identity and equality under a comparison. Two trait specializations supply the error value and
 * the counter nodes that the templates need. The plain list is tested for copying, searching,
 * removing, sorting and counting, and the ordered list for sorted insertion without duplicates and
 * for common elements.
 */
#include "symbolic/core/BasicSymScalarList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A stand-in for the expression handle: a shared node holding an integer.
struct FakeNode {
    int value = 0;
    int typeId = 1;
    std::shared_ptr<FakeNode> operand;  // counter nodes
    int count = 0;
    bool IsNumber() const { return typeId == 1; }
};

class FakeComparison {
public:
    virtual ~FakeComparison() = default;
    virtual int Compare(const FakeNode& a, const FakeNode& b) const = 0;
    // Copies the comparison without knowing its concrete class, as is needed when an object
    // holding one through the base class is copied.
    virtual std::unique_ptr<FakeComparison> Clone() const = 0;
};

class Ascending : public FakeComparison {
public:
    int Compare(const FakeNode& a, const FakeNode& b) const override {
        return a.value == b.value ? 0 : (a.value > b.value ? 1 : 2);
    }
    std::unique_ptr<FakeComparison> Clone() const override { return std::make_unique<Ascending>(); }
};

class Descending : public FakeComparison {
public:
    int Compare(const FakeNode& a, const FakeNode& b) const override {
        const int r = Ascending().Compare(a, b);
        // Subtracting from 3 exchanges the codes 1 and 2 and so reverses the order; equality must
        // stay 0 and is handled apart.
        return r == 0 ? 0 : 3 - r;
    }
    std::unique_ptr<FakeComparison> Clone() const override { return std::make_unique<Descending>(); }
};

class FakeScalar {
public:
    // A default handle points to a real node with the integer 0, so GetTypeId and CompareWith can
    // dereference it without a null check.
    FakeScalar() : FakeScalar(ConstructInt(0)) {}
    static FakeScalar ConstructInt(int v) { return Make(v, 1); }
    static FakeScalar Make(int v, int typeId) {
        // The null handle is temporary: its node is filled in before it leaves this function.
        FakeScalar s(nullptr);
        s.node_ = std::make_shared<FakeNode>();
        s.node_->value = v;
        s.node_->typeId = typeId;
        return s;
    }
    explicit FakeScalar(std::shared_ptr<FakeNode> node) : node_(std::move(node)) {}

    // Returns the shared node itself, even from a const handle. Equal pointers therefore mean the
    // same node, and a change made through one is seen by all handles sharing it.
    FakeNode* GetNode() const { return node_.get(); }
    const std::shared_ptr<FakeNode>& Shared() const { return node_; }
    int GetTypeId() const { return node_->typeId; }
    int CompareWith(const FakeScalar& other, const FakeComparison& c) const { return c.Compare(*node_, *other.node_); }
    std::u16string ToLinearText(int) const {
        const std::string s = std::to_string(node_->value);
        return std::u16string(s.begin(), s.end());
    }
    // Copies the node, so later changes to it no longer reach other handles. The operand pointer
    // is copied as it is, and an operand node would stay shared.
    void MakeUnique() { node_ = std::make_shared<FakeNode>(*node_); }

private:
    std::shared_ptr<FakeNode> node_;
};

// Any id other than 1 makes IsNumber false, which keeps these nodes visible to the iterator that
// skips numbers.
constexpr int VariableType = 8;
constexpr int CounterType = 52;
constexpr int ErrorType = 45;

} // namespace

template <>
struct SymScalarListTraits<FakeScalar> {
    static FakeScalar MakeError() { return FakeScalar::Make(0, ErrorType); }
};

template <>
struct SymScalarCounting<FakeScalar> {
    static FakeScalar MakeCounted(const FakeScalar& h) {
        FakeScalar c = FakeScalar::Make(0, CounterType);
        // The counter shares the original node instead of copying it, so occurrences can be
        // recognised by identity. Counting starts at 1 because the counter is made for an
        // occurrence already seen.
        c.GetNode()->operand = h.Shared();
        c.GetNode()->count = 1;
        return c;
    }
    static FakeScalar CountedOperand(const FakeScalar& c) { return FakeScalar(c.GetNode()->operand); }
    static int GetCount(const FakeScalar& c) { return c.GetNode()->count; }
    // Changes the node in place, so the new count shows through all handles to this counter.
    static void IncrementCount(FakeScalar& c) { ++c.GetNode()->count; }
};

namespace {

class FakeList : public BasicSymScalarList<FakeScalar, FakeComparison, Ascending> {};
class FakeOrderedList : public BasicOrderedSymScalarList<FakeList> {
public:
    using BasicOrderedSymScalarList<FakeList>::BasicOrderedSymScalarList;
};

// Each call creates a new node: two results of Var(5) are equal in value but not the same element.
FakeScalar Var(int v) {
    return FakeScalar::Make(v, VariableType);
}

std::string Text(const FakeList& list) {
    const std::u16string t = list.ToText(15);
    return std::string(t.begin(), t.end());
}

// Builds a sorted list whatever the argument order and drops repeated values: 5, 3, 9, 3, 7 gives
// {3,5,7,9}.
FakeOrderedList Ordered(std::initializer_list<int> values) {
    FakeOrderedList list;
    for (int v : values) {
        list.InsertUnique(Var(v));
    }
    return list;
}

} // namespace

TEST(SymScalarListTest, CopiesShareNodesButNotHandles) {
    FakeList list;
    EXPECT_EQ(Text(list), "{}");
    list.AppendCopy(Var(1));
    list.PrependCopy(Var(0));
    FakeList copy = list;
    EXPECT_EQ(Text(copy), "{0,1}");
    // The copy has its own handles but, as the next check shows, the same nodes. MakeUniqueAll
    // then separates the nodes too.
    EXPECT_NE(copy.FrontItem(), list.FrontItem());
    EXPECT_EQ(copy.FrontItem()->GetNode(), list.FrontItem()->GetNode());
    copy.MakeUniqueAll();
    EXPECT_NE(copy.FrontItem()->GetNode(), list.FrontItem()->GetNode());
}

TEST(SymScalarListTest, IdentityAndCanonicalEqualityAreDistinct) {
    const FakeScalar x = Var(5);
    const FakeScalar sameValue = Var(5);
    FakeList list;
    list.AppendCopy(x);
    EXPECT_TRUE(list.ContainsSame(x));
    EXPECT_FALSE(list.ContainsSame(sameValue));
    EXPECT_TRUE(list.ContainsEqual(sameValue));
    FakeScalar found;
    ASSERT_TRUE(list.FindEqual(sameValue, found));
    EXPECT_EQ(found.GetNode(), x.GetNode());
    EXPECT_TRUE(list.ContainsNodeType(VariableType));
    EXPECT_FALSE(list.ContainsNodeType(ErrorType));

    FakeList other;
    other.AppendCopy(sameValue);
    other.AppendCopy(x);
    other.AppendCopy(sameValue);
    // Missing is judged by node identity: sameValue is appended although it equals x, and its
    // second occurrence is then skipped.
    list.AppendMissing(other);
    EXPECT_EQ(list.GetCount(), 2);  // sameValue's node once, x's node already there
}

TEST(SymScalarListTest, RemovingOperations) {
    FakeList list;
    FakeScalar out = Var(99);
    EXPECT_FALSE(list.PopFirstInto(out));
    // Removing from an empty list gives an ordinary number, not the error value, so the result
    // alone does not reveal that nothing was removed.
    EXPECT_TRUE(list.RemoveAt(3).GetNode()->IsNumber());  // the integer 0
    for (int v : {1, 2, 3, 4}) {
        list.AppendCopy(Var(v));
    }
    ASSERT_TRUE(list.PopLastInto(out));
    EXPECT_EQ(out.GetNode()->value, 4);
    // The list is {1,2,3} at this point and positions count from zero, so position 1 holds 2 and
    // {1,3} remains.
    EXPECT_EQ(list.RemoveAt(1).GetNode()->value, 2);
    ASSERT_TRUE(list.PopFirstInto(out));
    EXPECT_EQ(out.GetNode()->value, 1);
    EXPECT_EQ(list.RemoveAt(5).GetNode()->value, 3);  // one element: removed whatever i is
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(SymScalarListTest, SortByUsesTheGivenComparison) {
    FakeList list;
    for (int v : {3, 1, 2}) {
        list.AppendCopy(Var(v));
    }
    EXPECT_FALSE(list.IsSortedBy(Ascending()));
    list.SortBy(Ascending());
    EXPECT_EQ(Text(list), "{1,2,3}");
    list.SortBy(Descending());
    EXPECT_EQ(Text(list), "{3,2,1}");
    EXPECT_TRUE(list.IsSortedBy(Descending()));
}

TEST(SymScalarListTest, CountingListCountsNodesByIdentity) {
    const FakeScalar x = Var(1);
    // Same value as x but another node, so it needs a counter of its own.
    const FakeScalar y = Var(1);
    FakeList counts;
    counts.CountOccurrence(x);
    counts.CountOccurrence(y);
    counts.CountOccurrence(x);
    FakeScalar e;
    int n = 0;
    // Counters come back in order of first occurrence: x with 2, then y with 1. The call after the
    // last counter returns false.
    ASSERT_TRUE(counts.FirstCounted(e, n));
    EXPECT_EQ(e.GetNode(), x.GetNode());
    EXPECT_EQ(n, 2);
    ASSERT_TRUE(counts.NextCounted(e, n));
    EXPECT_EQ(e.GetNode(), y.GetNode());
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(counts.NextCounted(e, n));
}

TEST(SymScalarListTest, IgnoreNumbersIteratorSkipsNumberNodes) {
    // Numbers stand at the start, in the middle and at the end, so First and Next each have to
    // skip, and Next must also stop cleanly after a trailing number.
    FakeList list;
    list.AppendCopy(FakeScalar::ConstructInt(2));
    list.AppendCopy(Var(7));
    list.AppendCopy(FakeScalar::ConstructInt(3));
    list.AppendCopy(Var(8));
    list.AppendCopy(FakeScalar::ConstructInt(4));
    BasicIgnoreNumbersListIterator<FakeScalar> it(list);
    std::vector<int> seen;
    for (FakeScalar* e = it.First(); e != nullptr; e = it.Next()) {
        seen.push_back(e->GetNode()->value);
    }
    EXPECT_EQ(seen, (std::vector<int>{7, 8}));
}

TEST(OrderedSymScalarListTest, InsertUniqueKeepsOrderWithoutDuplicates) {
    FakeOrderedList list = Ordered({5, 3, 9, 3, 7});
    EXPECT_EQ(Text(list), "{3,5,7,9}");
    // Keeps the address of the last handle, so the check below shows that inserting at the front
    // or repeating a value leaves the tail in place.
    const FakeScalar* tail = list.BackItem();
    list.InsertUnique(Var(1));  // before every element: first, tail unchanged
    list.InsertUnique(Var(5));
    EXPECT_EQ(Text(list), "{1,3,5,7,9}");
    EXPECT_EQ(list.BackItem(), tail);
    // A value after all others becomes the new tail, which BackItem must follow.
    list.InsertUnique(Var(10));
    EXPECT_EQ(list.BackItem()->GetNode()->value, 10);
}

TEST(OrderedSymScalarListTest, OwnComparisonIsUsedAndCopied) {
    FakeOrderedList list(std::make_unique<Descending>());
    FakeList input;
    for (int v : {2, 8, 5, 8}) {
        input.AppendCopy(Var(v));
    }
    list.InsertAll(input);
    EXPECT_EQ(Text(list), "{8,5,2}");
    FakeOrderedList copy = list;
    // The 6 lands between 8 and 5, so the copy has kept the descending order and not gone back to
    // the default ascending one.
    copy.InsertUnique(Var(6));
    EXPECT_EQ(Text(copy), "{8,6,5,2}");
}

TEST(OrderedSymScalarListTest, FirstCommonAndIntersectWalkBothLists) {
    // The two lists have separate nodes, so common elements are found by comparison, not identity.
    // Going up both, 1, 2 and 4 have no partner and 6 is the first match; 10 later falls out
    // between 9 and 12.
    const FakeOrderedList a = Ordered({1, 4, 6, 9, 12});
    const FakeOrderedList b = Ordered({2, 6, 9, 10, 12});
    EXPECT_EQ(a.FirstCommon(b).GetNode()->value, 6);
    FakeOrderedList common;
    a.Intersect(b, common);
    EXPECT_EQ(Text(common), "{6,9,12}");
    // With nothing in common the result is the error value from the traits, recognised by its type
    // id.
    EXPECT_EQ(a.FirstCommon(Ordered({0, 5})).GetTypeId(), ErrorType);
    FakeOrderedList none;
    a.Intersect(FakeOrderedList(), none);
    EXPECT_EQ(none.GetCount(), 0);
}
