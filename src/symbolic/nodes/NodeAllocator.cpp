// Per-thread free lists of node blocks by size class (see NodeAllocator.h).
#include "symbolic/nodes/NodeAllocator.h"

#include <array>
#include <atomic>
#include <new>

#include "symbolic/nodes/RValue.h"

#ifndef PL_NODE_POOL
#define PL_NODE_POOL 1
#endif

namespace NodeAllocator {

namespace {

constexpr std::size_t BytesOfClass(int sizeClass) noexcept
{
    return (static_cast<std::size_t>(sizeClass) + 1) * kGranule;
}

constexpr std::array<std::uint32_t, kClassCount> kCaps = [] {
    std::array<std::uint32_t, kClassCount> caps{};
    for (int c = 0; c < kClassCount; ++c)
        caps[c] = static_cast<std::uint32_t>(kCachedBytesPerClass / BytesOfClass(c));
    return caps;
}();

#if PL_NODE_POOL

enum class ListState : std::uint8_t {
    // No block kept yet: the end-of-thread hook is not registered and no
    // stack is allocated.
    Unregistered,
    Live,
    // The thread's lists went back at its end (or their stacks could not be
    // allocated): blocks released later go to the global allocator.
    Ended,
};

// Each class keeps its free blocks on a stack of pointers beside them, not
// in a chain through the blocks: taking a block then reads the stack's top,
// which is warm, instead of the block's first bytes, which a large figure's
// pass has long since pushed out of the cache.
//
// Trivially destructible and constant-initialised, so the hot paths reach
// it without a thread-local initialisation check.
struct ThreadLists {
    std::array<void**, kClassCount> stacks;
    std::array<std::uint32_t, kClassCount> counts;
    ListState state;
};

thread_local constinit ThreadLists threadLists{};

std::atomic<std::int64_t> blocksOutstanding{0};

// Gives every block of the calling thread's lists back to the global
// allocator; with `end`, the stacks too, and afterwards the thread keeps no
// more blocks.
void EmptyThreadLists(bool end) noexcept
{
    ThreadLists& lists = threadLists;
    std::int64_t returned = 0;
    for (int c = 0; c < kClassCount; ++c) {
        for (std::uint32_t i = 0; i < lists.counts[c]; ++i)
            ::operator delete(lists.stacks[c][i], BytesOfClass(c));
        returned += lists.counts[c];
        lists.counts[c] = 0;
        if (end) {
            delete[] lists.stacks[c];
            lists.stacks[c] = nullptr;
        }
    }
    if (end)
        lists.state = ListState::Ended;
    blocksOutstanding.fetch_sub(returned, std::memory_order_relaxed);
}

void ReturnThreadLists() noexcept { EmptyThreadLists(true); }

// Its destructor runs when the thread ends; touching it the first time
// registers that destructor (a thread that never keeps a block never does).
struct ThreadEndHook {
    bool touched = false;
    ~ThreadEndHook() { ReturnThreadLists(); }
};

thread_local ThreadEndHook threadEndHook;

// Allocates the stacks (untouched memory until blocks are kept) and
// registers the end-of-thread hook; false when the stacks cannot be had.
bool GoLive(ThreadLists& lists) noexcept
{
    threadEndHook.touched = true;
    for (int c = 0; c < kClassCount; ++c) {
        lists.stacks[c] = new (std::nothrow) void*[kCaps[c]];
        if (lists.stacks[c] == nullptr) {
            ReturnThreadLists();
            return false;
        }
    }
    lists.state = ListState::Live;
    return true;
}

// Puts a freed block on the thread's stack of its class when the lists are
// live and the stack has room.
[[gnu::always_inline]] inline bool KeepBlock(ThreadLists& lists, void* block, int sizeClass) noexcept
{
    if (lists.state != ListState::Live || lists.counts[sizeClass] >= kCaps[sizeClass])
        return false;
    lists.stacks[sizeClass][lists.counts[sizeClass]++] = block;
    return true;
}

[[gnu::noinline]] void* AllocateFresh(int sizeClass)
{
    void* block = ::operator new(BytesOfClass(sizeClass));
    blocksOutstanding.fetch_add(1, std::memory_order_relaxed);
    return block;
}

[[gnu::noinline]] void ReleaseSlow(void* block, int sizeClass) noexcept
{
    ThreadLists& lists = threadLists;
    if (lists.state == ListState::Unregistered)
        GoLive(lists);
    if (KeepBlock(lists, block, sizeClass))
        return;
    ::operator delete(block, BytesOfClass(sizeClass));
    blocksOutstanding.fetch_sub(1, std::memory_order_relaxed);
}

#endif  // PL_NODE_POOL

}  // namespace

int ClassOfSize(std::size_t size) noexcept
{
    if (size > kLargestPooledSize)
        return -1;
    return size == 0 ? 0 : static_cast<int>((size - 1) / kGranule);
}

std::size_t CapOfClass(int sizeClass) noexcept
{
    return sizeClass >= 0 && sizeClass < kClassCount ? kCaps[sizeClass] : 0;
}

#if PL_NODE_POOL

namespace {

// The fast paths, inlined into the node base's operator new and delete.
[[gnu::always_inline]] inline void* AllocateBlock(std::size_t size)
{
    const int sizeClass = ClassOfSize(size);
    if (sizeClass < 0)
        return ::operator new(size);
    ThreadLists& lists = threadLists;
    if (lists.counts[sizeClass] != 0)
        return lists.stacks[sizeClass][--lists.counts[sizeClass]];
    return AllocateFresh(sizeClass);
}

[[gnu::always_inline]] inline void ReleaseBlock(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    const int sizeClass = ClassOfSize(size);
    if (sizeClass < 0) {
        ::operator delete(block, size);
        return;
    }
    if (KeepBlock(threadLists, block, sizeClass))
        return;
    ReleaseSlow(block, sizeClass);
}

}  // namespace

void* Allocate(std::size_t size) { return AllocateBlock(size); }

void Release(void* block, std::size_t size) noexcept { ReleaseBlock(block, size); }

bool PoolEnabled() noexcept { return true; }

void ReturnCachedBlocks() noexcept
{
    if (threadLists.state == ListState::Live)
        EmptyThreadLists(false);
}

std::size_t CachedBlocks(int sizeClass) noexcept
{
    return sizeClass >= 0 && sizeClass < kClassCount ? threadLists.counts[sizeClass] : 0;
}

std::int64_t BlocksOutstanding() noexcept { return blocksOutstanding.load(std::memory_order_relaxed); }

#else  // every node is one allocation of the global allocator

namespace {

inline void* AllocateBlock(std::size_t size) { return ::operator new(size); }

inline void ReleaseBlock(void* block, std::size_t size) noexcept
{
    if (block != nullptr)
        ::operator delete(block, size);
}

}  // namespace

void* Allocate(std::size_t size) { return AllocateBlock(size); }

void Release(void* block, std::size_t size) noexcept { ReleaseBlock(block, size); }

bool PoolEnabled() noexcept { return false; }
void ReturnCachedBlocks() noexcept {}
std::size_t CachedBlocks(int) noexcept { return 0; }
std::int64_t BlocksOutstanding() noexcept { return 0; }

#endif  // PL_NODE_POOL

std::size_t CachedBlocks() noexcept
{
    std::size_t total = 0;
    for (int c = 0; c < kClassCount; ++c)
        total += CachedBlocks(c);
    return total;
}

}  // namespace NodeAllocator

// ---------------------------------------------------------------------------
// The node base's allocation functions: the deleting destructor of each
// class passes its own size, which selects the class's list.

void* RValue::operator new(std::size_t size) { return NodeAllocator::AllocateBlock(size); }

void RValue::operator delete(void* block, std::size_t size) noexcept { NodeAllocator::ReleaseBlock(block, size); }
