/*
 * Pairs an owning slot with a raw atomic pointer, so polling threads never touch the reference
 * count.
 */
#include "symbolic/core/AlgebraCancel.h"

namespace {

// The owning reference of the hook slot.
RefHandle<AlgebraCancel>& HookSlot() {
    static RefHandle<AlgebraCancel> slot;
    return slot;
}

} // namespace

void AlgebraCancel::SetCurrent(const RefHandle<AlgebraCancel>& hook) {
    HookSlot().Assign(hook);
    current_.store(hook.Get(), std::memory_order_release);
}

void AlgebraCancel::ClearCurrent() {
    // Unpublished first: Reset may destroy the hook, which would leave current_ dangling.
    current_.store(nullptr, std::memory_order_release);
    HookSlot().Reset();
}
