#include "symbolic/nodes/CodeTextHook.h"

#include <atomic>

namespace {

// Constant-initialized, so a registration from another file's static
// initializer never runs before it exists.
constinit std::atomic<const CodeTextHook*> g_hook{nullptr};

}  // namespace

void SetCodeTextHook(const CodeTextHook* hook) noexcept { g_hook.store(hook, std::memory_order_release); }

const CodeTextHook* GetCodeTextHook() noexcept { return g_hook.load(std::memory_order_acquire); }
