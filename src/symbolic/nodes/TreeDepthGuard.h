// The nesting limit of the recursive walks over expression trees. Simplify,
// numeric evaluation, the own-syntax text and the functional walks recurse
// once per level of the tree; a tree nested deeper than the limit would
// exhaust the thread's stack, so these walks end with an AlgebraException
// instead. Releasing a tree does not recurse (RValue::ReleaseReference).
#pragma once

#include <cstdint>

#include "symbolic/core/AlgebraException.h"

// Levels of nested walk a thread may have open at once. Expressions of a
// figure nest a few dozen levels; each level of these walks takes a few
// hundred bytes to a few kilobytes of stack, so the limit stays well inside
// the smallest thread stack the program runs on (1 MB).
inline constexpr int kMaxTreeWalkDepth = 400;

// The AlgebraException code of a tree nested deeper than kMaxTreeWalkDepth.
inline constexpr std::int32_t kTreeTooDeepCode = 2;

// One level of a recursive walk, held on the stack while the level runs.
// Constructing it past the limit throws AlgebraException(kTreeTooDeepCode);
// the count is per thread, since trees never cross threads.
class TreeDepthGuard {
public:
    TreeDepthGuard()
    {
        if (depth_ >= kMaxTreeWalkDepth)
            throw AlgebraException(kTreeTooDeepCode);
        ++depth_;
    }
    ~TreeDepthGuard() { --depth_; }
    TreeDepthGuard(const TreeDepthGuard&) = delete;
    TreeDepthGuard& operator=(const TreeDepthGuard&) = delete;

    // Levels open on this thread.
    static int Depth() noexcept { return depth_; }

private:
    static inline thread_local int depth_ = 0;
};
