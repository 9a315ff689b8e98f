/*
 * Keeps the rule table as one atomic pointer; the setter's release store pairs with the getter's
 * acquire load, so readers see its entries filled in.
 */
#include "symbolic/algebra/CalculusEvaluationHook.h"

#include <atomic>

namespace {

// Constant-initialized: registrations from static initializers are safe.
constinit std::atomic<const CalculusEvaluationHook*> g_hook{nullptr};

}  // namespace

void SetCalculusEvaluationHook(const CalculusEvaluationHook* hook) noexcept
{
    g_hook.store(hook, std::memory_order_release);
}

const CalculusEvaluationHook* GetCalculusEvaluationHook() noexcept { return g_hook.load(std::memory_order_acquire); }
