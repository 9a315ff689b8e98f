// Memory of expression nodes. Building and dropping nodes is the inner loop
// of simplification, so RValue's operator new and delete come here: blocks
// are kept in small per-thread free lists, one per size class, and a node
// made and dropped again reuses a block without reaching malloc.
//
// Size classes: every multiple of kGranule up to kLargestPooledSize; a node
// takes the smallest class that holds it. Larger nodes go to the global
// allocator directly. Each block is one allocation of the global allocator
// of its class's size, so any block can go back on its own.
//
// Caps: a thread's list of a class holds at most CapOfClass blocks (about
// kCachedBytesPerClass bytes); a block released beyond that goes back to
// the global allocator. The cap is sized for the exact pass over a figure
// of a few hundred objects, which drops and rebuilds more blocks of one
// class than a smaller list holds: the overflow went through malloc on
// every pass. A list is a stack of pointers allocated when the thread first
// keeps a block; its memory is touched only as far as it fills.
//
// Threads: a block may be released on another thread than the one that
// took it; it then joins the releasing thread's list. A thread's lists go
// back to the global allocator when the thread ends, and a block released
// after that (by a destructor that runs later at exit) goes there directly.
//
// The build option PENTALINE_NODE_POOL=OFF turns the lists off: every node
// is then one global allocation and release, as sanitizers and leak
// checkers want to see them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace NodeAllocator {

inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kLargestPooledSize = 256;
inline constexpr int kClassCount = static_cast<int>(kLargestPooledSize / kGranule);
inline constexpr std::size_t kCachedBytesPerClass = std::size_t{2048} * 1024;

// A block of at least the size (never null: throws std::bad_alloc).
void* Allocate(std::size_t size);
// Releases a block that Allocate gave for the same size.
void Release(void* block, std::size_t size) noexcept;

// Gives every block of the calling thread's lists back to the global
// allocator (the thread goes on keeping blocks afterwards): a worker whose
// job is done holds none of a large simplification's blocks.
void ReturnCachedBlocks() noexcept;

// Whether this build keeps free lists at all.
bool PoolEnabled() noexcept;
// The class of a size (0 for 1..16 bytes, ...), or -1 above the largest.
int ClassOfSize(std::size_t size) noexcept;
// Most blocks one thread keeps in the list of a class.
std::size_t CapOfClass(int sizeClass) noexcept;
// Blocks in the calling thread's lists: of one class, and of all.
std::size_t CachedBlocks(int sizeClass) noexcept;
std::size_t CachedBlocks() noexcept;
// Pooled-size blocks taken from the global allocator and not yet given
// back, over all threads: blocks of live nodes plus blocks in free lists.
std::int64_t BlocksOutstanding() noexcept;

}  // namespace NodeAllocator
