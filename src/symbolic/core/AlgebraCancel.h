// Cancellation of long symbolic computations: one global hook that the
// algebra polls, throwing AlgebraCancel::Exception when it reports cancellation.
#pragma once

#include "symbolic/core/RefCountObject.h"

#include <atomic>

// Base of the cancellation hook. The application installs one implementation
// at start-up (SetCurrent) and removes it at exit (ClearCurrent); long
// computations call ThrowIfCancelled at the entry of every composite node they
// visit. Only the background evaluation worker catches the exception.
//
// Thread contract: SetCurrent and ClearCurrent run on the GUI thread while no
// worker exists; ThrowIfCancelled may be called from any thread. The
// implementation's IsCancelled answers for the calling thread and must be
// safe to call concurrently.
class AlgebraCancel : public RefCountObject {
public:
    // Thrown by value from ThrowIfCancelled; carries nothing.
    class Exception {};

    // True when the computation running on the calling thread is to stop.
    virtual bool IsCancelled() = 0;

    // Installs the hook (the slot takes its own reference).
    static void SetCurrent(const RefHandle<AlgebraCancel>& hook);
    // Empties the slot, releasing its reference to the hook.
    static void ClearCurrent();

    // While one lives, the calling thread's computations are not cancelled:
    // work that must finish once begun (a figure set back after a cancelled
    // question) runs to its end.
    class Hold {
    public:
        Hold() { ++held_; }
        ~Hold() { --held_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    // Throws Exception when a hook is installed and reports cancellation,
    // unless a Hold lives on the calling thread.
    static void ThrowIfCancelled() {
        if (held_ != 0)
            return;
        AlgebraCancel* hook = current_.load(std::memory_order_acquire);
        if (hook != nullptr && hook->IsCancelled()) {
            throw Exception{};
        }
    }

private:
    // Readers see the hook through this pointer; the owning handle lives in
    // the .cpp and is touched only by SetCurrent and ClearCurrent.
    static inline std::atomic<AlgebraCancel*> current_{nullptr};
    static inline thread_local int held_ = 0;
};
