// The per-thread free lists behind node allocation: they stay bounded, the
// inner loop reuses their blocks, and nodes made on one thread may be
// released on another without losing or leaking a block.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "symbolic/nodes/NodeAllocator.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/SumRValue.h"

using namespace nodetest;

namespace {

// Every list of the calling thread holds at most its cap.
void ExpectListsWithinCaps()
{
    for (int c = 0; c < NodeAllocator::kClassCount; ++c)
        EXPECT_LE(NodeAllocator::CachedBlocks(c), NodeAllocator::CapOfClass(c)) << "class " << c;
}

// A sum of products and powers over fresh variables, like the terms that
// simplification builds and drops.
SymScalar Terms(int count, const SymScalar& x, const SymScalar& y)
{
    std::vector<SymScalar> terms;
    terms.reserve(count);
    for (int i = 0; i < count; ++i)
        terms.push_back(SymMultiply(SymMultiply(Int(i % 7 + 1), SymPower(x, Int(1 + i % 2))), SymPower(y, Int(1 + i % 3))));
    return SymScalar(new SumRValue(std::move(terms)));
}

double TermsValue(int count, double x, double y)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += (i % 7 + 1) * std::pow(x, 1 + i % 2) * std::pow(y, 1 + i % 3);
    return sum;
}

}  // namespace

TEST(NodeAllocatorTest, SizeClassesCoverEveryPooledSize)
{
    EXPECT_EQ(NodeAllocator::ClassOfSize(1), 0);
    EXPECT_EQ(NodeAllocator::ClassOfSize(NodeAllocator::kGranule), 0);
    EXPECT_EQ(NodeAllocator::ClassOfSize(NodeAllocator::kGranule + 1), 1);
    EXPECT_EQ(NodeAllocator::ClassOfSize(NodeAllocator::kLargestPooledSize), NodeAllocator::kClassCount - 1);
    EXPECT_EQ(NodeAllocator::ClassOfSize(NodeAllocator::kLargestPooledSize + 1), -1);
    for (int c = 0; c < NodeAllocator::kClassCount; ++c)
        EXPECT_GT(NodeAllocator::CapOfClass(c), 0u);
    // The nodes of the inner loop are pooled.
    EXPECT_GE(NodeAllocator::ClassOfSize(sizeof(RVInteger)), 0);
    EXPECT_GE(NodeAllocator::ClassOfSize(sizeof(SumRValue)), 0);
}

// Far more nodes of one class than its cap die at once: the list keeps its
// cap and the rest goes back to the global allocator.
TEST(NodeAllocatorTest, FreeListsStayBounded)
{
    if (!NodeAllocator::PoolEnabled())
        GTEST_SKIP() << "node pool turned off in this build";
    const int sizeClass = NodeAllocator::ClassOfSize(sizeof(RVInteger));
    const std::size_t cap = NodeAllocator::CapOfClass(sizeClass);
    const std::int64_t before = NodeAllocator::BlocksOutstanding();
    {
        std::vector<SymScalar> many;
        many.reserve(3 * cap);
        for (std::size_t i = 0; i < 3 * cap; ++i)
            many.push_back(Int(static_cast<int>(i)));
        EXPECT_EQ(NodeAllocator::CachedBlocks(sizeClass), 0u);
    }
    EXPECT_EQ(NodeAllocator::CachedBlocks(sizeClass), cap);
    EXPECT_LE(NodeAllocator::BlocksOutstanding() - before, static_cast<std::int64_t>(cap));

    // Mixed classes: a large tree released in one go.
    {
        const SymScalar x = Var("x", 0.5), y = Var("y", 1.5);
        SymScalar big = Terms(20000, x, y);
        EXPECT_NEAR(big->GetNumericValue().value, TermsValue(20000, 0.5, 1.5), 1e-6 * TermsValue(20000, 0.5, 1.5));
    }
    ExpectListsWithinCaps();
    std::int64_t capSum = 0;
    for (int c = 0; c < NodeAllocator::kClassCount; ++c)
        capSum += static_cast<std::int64_t>(NodeAllocator::CapOfClass(c));
    EXPECT_LE(NodeAllocator::BlocksOutstanding() - before, capSum);
}

// Once warm, building and dropping the same kind of expression takes no
// fresh block and gives none back: the free lists serve it all.
TEST(NodeAllocatorTest, SteadyStateReusesBlocks)
{
    if (!NodeAllocator::PoolEnabled())
        GTEST_SKIP() << "node pool turned off in this build";
    const SymScalar x = Var("x", 0.5), y = Var("y", 1.5);
    const auto cycle = [&] {
        const SymScalar s = Terms(1000, x, y);
        return s->GetNumericValue().value;
    };
    cycle();
    const std::int64_t warm = NodeAllocator::BlocksOutstanding();
    for (int round = 0; round < 10; ++round) {
        EXPECT_DOUBLE_EQ(cycle(), TermsValue(1000, 0.5, 1.5));
        EXPECT_EQ(NodeAllocator::BlocksOutstanding(), warm) << "round " << round;
    }
}

// Arrays of handles (the operand lists) come from the same lists: an array
// of a pooled size takes a block of its own class and gives it back there,
// and a larger one never touches the lists.
TEST(NodeAllocatorTest, HandleArraysUseTheirSizeClass)
{
    if (!NodeAllocator::PoolEnabled())
        GTEST_SKIP() << "node pool turned off in this build";
    const SymScalar x = Var("x", 0.5);
    const std::size_t largest = NodeAllocator::kLargestPooledSize / sizeof(SymScalar);
    for (const std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{5}, largest, largest + 1, 4 * largest}) {
        const int sizeClass = NodeAllocator::ClassOfSize(n * sizeof(SymScalar));
        const auto fill = [&] {
            std::vector<SymScalar> v;
            v.reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                v.push_back(x);
            return v;
        };
        {
            // Warm: the class now keeps the two blocks that the array and
            // its copy below take.
            const std::vector<SymScalar> a = fill(), b = fill();
        }
        const std::size_t total = NodeAllocator::CachedBlocks();
        const std::size_t kept = sizeClass >= 0 ? NodeAllocator::CachedBlocks(sizeClass) : 0;
        {
            std::vector<SymScalar> v = fill();
            ASSERT_EQ(v.capacity(), n);
            if (sizeClass >= 0) {
                EXPECT_EQ(NodeAllocator::CachedBlocks(sizeClass), kept - 1) << n << " handles";
            } else {
                EXPECT_EQ(NodeAllocator::CachedBlocks(), total) << n << " handles";
            }
            // Moving the array hands its block over; copying takes a second one.
            std::vector<SymScalar> moved = std::move(v);
            const std::vector<SymScalar> copy = moved;
            EXPECT_EQ(copy.size(), n);
            EXPECT_EQ(copy.back().GetNode(), x.GetNode());
        }
        EXPECT_EQ(NodeAllocator::CachedBlocks(), total) << n << " handles";
        if (sizeClass >= 0) {
            EXPECT_EQ(NodeAllocator::CachedBlocks(sizeClass), kept) << n << " handles";
        }
    }
}

// A thread's lists go back to the global allocator when it ends, and when
// it asks between jobs (a worker that ran a large simplification), after
// which it goes on keeping and reusing blocks.
TEST(NodeAllocatorTest, ThreadEndReturnsItsBlocks)
{
    const std::int64_t before = NodeAllocator::BlocksOutstanding();
    std::size_t cachedInThread = 0;
    std::int64_t afterReturn = 0, afterReuse = 0;
    std::size_t cachedAfterReturn = 0, cachedAfterReuse = 0;
    std::thread worker([&] {
        const SymScalar x = Var("x", 0.25), y = Var("y", -2.0);
        const auto rounds = [&] {
            for (int round = 0; round < 5; ++round) {
                const SymScalar s = Terms(2000, x, y);
                EXPECT_NEAR(s->GetNumericValue().value, TermsValue(2000, 0.25, -2.0), 1e-9 * 2000 * 72);
            }
        };
        rounds();
        cachedInThread = NodeAllocator::CachedBlocks();
        ExpectListsWithinCaps();
        NodeAllocator::ReturnCachedBlocks();
        cachedAfterReturn = NodeAllocator::CachedBlocks();
        afterReturn = NodeAllocator::BlocksOutstanding();
        rounds();
        cachedAfterReuse = NodeAllocator::CachedBlocks();
        afterReuse = NodeAllocator::BlocksOutstanding();
    });
    worker.join();
    if (NodeAllocator::PoolEnabled()) {
        EXPECT_GT(cachedInThread, 0u);
        EXPECT_EQ(cachedAfterReturn, 0u);
        // Only the variables' nodes are live then; the lists' blocks are back.
        EXPECT_LT(afterReturn - before, 16);
        EXPECT_EQ(cachedAfterReuse, cachedInThread) << "the lists fill again as before";
        EXPECT_LE(afterReuse - afterReturn, static_cast<std::int64_t>(cachedInThread) + 16);
    }
    EXPECT_EQ(NodeAllocator::BlocksOutstanding(), before);
}

// One thread builds expressions and hands each batch over whole; another
// reads and releases it, so every block made on the first joins the
// second's lists (up to their caps). Both run at once, many rounds; in the
// end neither thread holds more than its caps and, both ended, every block
// is back with the global allocator.
TEST(NodeAllocatorTest, NodesReleasedOnAnotherThread)
{
    constexpr int kRounds = 400;
    constexpr int kTermsPerBatch = 300;
    constexpr std::size_t kMaxQueued = 4;
    struct Batch {
        std::vector<SymScalar> nodes;
        double x = 0.0, y = 0.0;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Batch> queue;
    bool finished = false;
    const std::int64_t before = NodeAllocator::BlocksOutstanding();

    std::thread producer([&] {
        for (int round = 0; round < kRounds; ++round) {
            // Fresh leaves in every batch: no node is shared between threads.
            Batch batch;
            batch.x = 0.5 + round * 1e-3;
            batch.y = 1.5 - round * 1e-3;
            {
                // The producer's own handles go before the batch leaves.
                const SymScalar x = Var("x", batch.x), y = Var("y", batch.y);
                batch.nodes.push_back(Terms(kTermsPerBatch, x, y));
                batch.nodes.push_back(SymPower(SymAdd(x, y), Int(round % 5 + 1)));
                // Nodes made and dropped on this thread too.
                for (int k = 0; k < 50; ++k)
                    (void)SymMultiply(SymAdd(x, Int(k)), y);
            }
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return queue.size() < kMaxQueued; });
            queue.push_back(std::move(batch));
            changed.notify_all();
        }
        std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
        ExpectListsWithinCaps();
    });

    int received = 0;
    std::thread consumer([&] {
        for (;;) {
            Batch batch;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !queue.empty() || finished; });
                if (queue.empty())
                    break;
                batch = std::move(queue.front());
                queue.pop_front();
                changed.notify_all();
            }
            const double want = TermsValue(kTermsPerBatch, batch.x, batch.y);
            EXPECT_NEAR(batch.nodes[0]->GetNumericValue().value, want, 1e-9 * std::abs(want));
            const int n = received % 5 + 1;
            const double power = std::pow(batch.x + batch.y, n);
            EXPECT_NEAR(batch.nodes[1]->GetNumericValue().value, power, 1e-12 * power) << "round " << received;
            batch.nodes.clear();  // released here, made on the producer
            ++received;
        }
        ExpectListsWithinCaps();
    });
    producer.join();
    consumer.join();
    EXPECT_EQ(received, kRounds);
    EXPECT_EQ(NodeAllocator::BlocksOutstanding(), before);
}
