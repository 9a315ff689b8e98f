/*
 * One atomic pointer passes the implementation to its callers; the release store pairs with the
 * acquire load, so writes made before registering are visible too.
 */
#include "symbolic/algebra/ImplicitizationHook.h"

#include <atomic>

namespace {

// Constant-initialized: registrations from static initializers are safe.
constinit std::atomic<ImplicitizeCurveFunction> g_implicitize{nullptr};

}  // namespace

void SetImplicitizationHook(ImplicitizeCurveFunction function) noexcept
{
    g_implicitize.store(function, std::memory_order_release);
}

ImplicitizeCurveFunction GetImplicitizationHook() noexcept { return g_implicitize.load(std::memory_order_acquire); }
