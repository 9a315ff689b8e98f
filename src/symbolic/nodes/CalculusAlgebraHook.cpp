#include "symbolic/nodes/CalculusAlgebraHook.h"

#include <atomic>

namespace {

// Constant-initialized, so a registration from another file's static
// initializer never runs before it exists.
constinit std::atomic<const CalculusAlgebraHook*> g_hook{nullptr};

}  // namespace

void SetCalculusAlgebraHook(const CalculusAlgebraHook* hook) noexcept { g_hook.store(hook, std::memory_order_release); }

const CalculusAlgebraHook* GetCalculusAlgebraHook() noexcept { return g_hook.load(std::memory_order_acquire); }
