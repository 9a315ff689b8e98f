// The expression lists over the real expression handle: canonical insertion,
// counting lists, deep copies and the binary form of a list.
#include "symbolic/nodes/SymScalarList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/RValueFactory.h"

using namespace nodetest;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string ListText(const SymScalarList& list) { return Narrow(list.ToText(15)); }

// The list in a buffer of the binary format: the eight-byte header (total
// size, table size), then the list's count and elements.
Bytes WrittenList(const SymScalarList& list)
{
    SCMemWriteFile file;
    list.Write(file);
    file.BeginWritingPass();
    list.Write(file);
    const RefHandle<SCBufObject>& buffer = file.GetBuffer();
    return Bytes(buffer->GetData(), buffer->GetData() + buffer->GetSize());
}

std::int32_t Int32At(const Bytes& bytes, std::size_t offset)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(bytes[offset + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void SetInt32At(Bytes& bytes, std::size_t offset, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Reads the first `length` bytes after the header into the list; true only
// when the list read and the reader never failed.
bool ReadList(const Bytes& bytes, std::size_t length, SymScalarList& list)
{
    RValueFactory factory;
    SCMemReadFile file(factory, bytes.data() + 8, length);
    file.AllocateTable(Int32At(bytes, 4));
    const bool ok = list.Read(file);
    return ok && !file.HasFailed();
}

bool ReadList(const Bytes& bytes, SymScalarList& list) { return ReadList(bytes, bytes.size() - 8, list); }

}  // namespace

TEST(SymScalarListRealTest, OrderedInsertionGivesCanonicalOrderWithoutDuplicates)
{
    const SymScalar x = Var("x");
    const SymScalar y = Var("y");
    struct Case {
        std::vector<SymScalar> inserted;
        const char* expected;
    };
    const Case cases[] = {
        {{y, x, Int(2), x}, "{2,x,y}"},
        {{Var("y"), Var("x"), Var("x"), Var("y")}, "{x,y}"},
        // A power and a product are placed by their first operand, after it;
        // against a product, x^2 is placed as x^2 against x (after it).
        {{SymPower(x, Int(2)), y, SymMultiply(x, y), x, Int(3)}, "{3,x,(x*y),(x)^(2),y}"},
    };
    for (const Case& c : cases) {
        OrderedSymScalarSet set;
        for (const SymScalar& h : c.inserted)
            set.InsertUnique(h);
        EXPECT_EQ(ListText(set), c.expected);
        EXPECT_TRUE(set.IsSortedBy(set.GetComparison()));
    }

    // The element kept is the first one inserted; an equal newcomer is dropped.
    OrderedSymScalarList list;
    list.InsertUnique(x);
    list.InsertUnique(Var("x"));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.FrontItem()->GetNode(), x.GetNode());
}

TEST(SymScalarListRealTest, FirstCommonAndIntersectOverExpressions)
{
    OrderedSymScalarList a;
    OrderedSymScalarList b;
    for (const char* name : {"p", "r", "t"})
        a.InsertUnique(Var(name));
    for (const char* name : {"q", "t", "r"})
        b.InsertUnique(Var(name));
    EXPECT_EQ(Text(a.FirstCommon(b)), "r");
    OrderedSymScalarList common;
    a.Intersect(b, common);
    EXPECT_EQ(ListText(common), "{r,t}");

    OrderedSymScalarList other;
    other.InsertUnique(Var("z"));
    EXPECT_EQ(a.FirstCommon(other).GetTypeId(), NodeType::Error) << "nothing shared gives an error node";
}

TEST(SymScalarListRealTest, CountingListCountsIdenticalNodes)
{
    const SymScalar x = Var("x");
    const SymScalar y = Var("y");
    const SymScalar otherX = Var("x");  // equal to x, but another node
    SymScalarList counts;
    for (const SymScalar& h : {x, y, x, otherX, x})
        counts.CountOccurrence(h);
    ASSERT_EQ(counts.GetCount(), 3);
    EXPECT_EQ(ListText(counts), "{x,y,x}") << "a counter shows as its expression";

    struct Expected {
        const SymScalar* node;
        int count;
    };
    const Expected expected[] = {{&x, 3}, {&y, 1}, {&otherX, 1}};
    SymScalar e;
    int n = 0;
    bool more = counts.FirstCounted(e, n);
    for (const Expected& want : expected) {
        ASSERT_TRUE(more);
        EXPECT_EQ(e.GetNode(), want.node->GetNode());
        EXPECT_EQ(n, want.count);
        more = counts.NextCounted(e, n);
    }
    EXPECT_FALSE(more);

    SymScalarList empty;
    EXPECT_FALSE(empty.FirstCounted(e, n));
}

TEST(SymScalarListRealTest, DeepCopyAllGivesUnsharedNodesWithTheSameValues)
{
    SymScalar x = Var("x", 2.0);
    const SymScalar sum = SymAdd(x, Int(1));
    const SymScalar product = SymMultiply(x, Var("y", 5.0));
    SymScalarList list;
    list.AppendCopy(sum);
    list.AppendCopy(product);
    list.AppendCopy(x);
    const std::string before = ListText(list);

    list.DeepCopyAll();
    EXPECT_EQ(ListText(list), before);
    const SymScalar* originals[] = {&sum, &product, &x};
    const double values[] = {3.0, 10.0, 2.0};
    int i = 0;
    for (SymScalar* e : list) {
        EXPECT_NE(e->GetNode(), originals[i]->GetNode());
        EXPECT_EQ(e->GetValue().value, values[i]);
        ++i;
    }

    // The copies no longer follow the original variable, nor each other.
    x.SetNumericValue(SCReal(10.0));
    for (SymScalar* e : list)
        e->ReevaluateNumeric();
    i = 0;
    for (const SymScalar* e : list)
        EXPECT_EQ(e->GetValue().value, values[i++]);
    EXPECT_NE((*list.FrontItem())->GetFirstOperand().GetNode(), list.BackItem()->GetNode());
}

TEST(SymScalarListRealTest, WriteThenReadRoundTripsAList)
{
    const SymScalar x = Var("x", 2.0);
    SymScalarList list;
    list.AppendCopy(SymAdd(x, Rat(1, 3)));
    list.AppendCopy(x);
    list.AppendCopy(SymPower(Var("y", -1.5), Int(2)));
    const Bytes bytes = WrittenList(list);
    EXPECT_EQ(Int32At(bytes, 8), 3) << "the count comes first";

    SymScalarList back;
    ASSERT_TRUE(ReadList(bytes, back));
    EXPECT_EQ(ListText(back), ListText(list));
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.FrontItem()->GetValue().value, list.FrontItem()->GetValue().value);
    EXPECT_EQ(back.BackItem()->GetValue().value, 2.25);
    // x is written once and comes back shared between its two elements.
    EXPECT_EQ((*back.FrontItem())->GetFirstOperand().GetNode(), back.SecondItem()->GetNode());
    EXPECT_NE(back.SecondItem()->GetNode(), x.GetNode());

    SymScalarList empty;
    SymScalarList emptyBack;
    ASSERT_TRUE(ReadList(WrittenList(empty), emptyBack));
    EXPECT_EQ(emptyBack.GetCount(), 0);
}

TEST(SymScalarListRealTest, DamagedListBuffersFailCleanly)
{
    SymScalarList list;
    list.AppendCopy(SymMultiply(Var("a", 1.0), SymAdd(Var("b", 2.0), Int(4))));
    list.AppendCopy(Real(0.5));
    const Bytes bytes = WrittenList(list);

    // Every truncation fails, and whatever was read holds real nodes.
    for (std::size_t length = 0; length < bytes.size() - 8; ++length) {
        SymScalarList back;
        EXPECT_FALSE(ReadList(bytes, length, back)) << "length " << length;
        EXPECT_LT(back.GetCount(), 2);
        for (const SymScalar* e : back)
            EXPECT_FALSE(e->IsNull());
    }

    // Counts that the bytes cannot hold.
    for (std::int32_t count : {-1, 3, 1 << 30, INT32_MAX}) {
        Bytes damaged = bytes;
        SetInt32At(damaged, 8, count);
        SymScalarList back;
        EXPECT_FALSE(ReadList(damaged, back)) << "count " << count;
    }
}
