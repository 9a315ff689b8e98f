// The nesting limit of the recursive walks over expression trees. Simplify,
// numeric evaluation, the own-syntax text and the functional walks recurse
// once per level of the tree; a tree nested deeper than the limit would
// exhaust the thread's stack, so these walks end with an AlgebraException
// instead (numeric evaluation through the handle gives an indeterminate
// value). Releasing a tree does not recurse (RValue::ReleaseReference).
#pragma once

#include <cstdint>

#include "symbolic/core/AlgebraException.h"

// Levels of nested walk a thread may have open at once. Expressions of a
// figure nest a few dozen levels (more through chains of intermediate
// variables); the deepest walks (simplify, derivative) take about 600 bytes
// of stack a level, so the limit stays inside the smallest thread stack the
// program runs on (1 MB; a test walks a tree just below it on one).
inline constexpr int kMaxTreeWalkDepth = 1000;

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
