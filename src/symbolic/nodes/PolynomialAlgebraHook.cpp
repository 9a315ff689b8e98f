#include "symbolic/nodes/PolynomialAlgebraHook.h"

namespace {

// Constant-initialized, so a registration from another file's static
// initializer never runs before it exists.
constinit std::atomic<const PolynomialAlgebraHook*> g_hook{nullptr};

}  // namespace

void SetPolynomialAlgebraHook(const PolynomialAlgebraHook* hook) noexcept
{
    g_hook.store(hook, std::memory_order_release);
}

const PolynomialAlgebraHook* GetPolynomialAlgebraHook() noexcept { return g_hook.load(std::memory_order_acquire); }
