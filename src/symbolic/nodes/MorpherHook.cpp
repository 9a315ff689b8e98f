#include "symbolic/nodes/MorpherHook.h"

#include <atomic>

namespace {

// Constant-initialized, so a registration from another file's static
// initializer never runs before it exists.
constinit std::atomic<const MorpherHook*> g_hook{nullptr};

}  // namespace

void SetMorpherHook(const MorpherHook* hook) noexcept { g_hook.store(hook, std::memory_order_release); }

const MorpherHook* GetMorpherHook() noexcept { return g_hook.load(std::memory_order_acquire); }
