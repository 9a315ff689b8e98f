// Holds every background evaluation before its first pass until released,
// so a test sees a result while it is still being worked out.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "document/vxBackgroundEvaluate.h"

class EvaluationGate {
public:
    EvaluationGate() { vxBackgroundEvaluate::SetPassHook(&EvaluationGate::Hook, this); }
    ~EvaluationGate()
    {
        Release();
        JoinStoppedEvaluations();
        vxBackgroundEvaluate::SetPassHook(nullptr, nullptr);
    }
    EvaluationGate(const EvaluationGate&) = delete;
    EvaluationGate& operator=(const EvaluationGate&) = delete;

    void Release()
    {
        std::lock_guard<std::mutex> guard(lock_);
        released_ = true;
        changed_.notify_all();
    }

private:
    static void Hook(void* context, std::int32_t, int)
    {
        auto* gate = static_cast<EvaluationGate*>(context);
        std::unique_lock<std::mutex> guard(gate->lock_);
        gate->changed_.wait(guard, [gate] { return gate->released_; });
    }
    std::mutex lock_;
    std::condition_variable changed_;
    bool released_ = false;
};
