// Background evaluation: a symbolic result simplified in up to five passes on
// a worker thread while the user goes on working. Workers are kept and reused
// (starting a thread per evaluation cost the GUI thread more than the rest of
// the start); every evaluation still gets a worker of its own at once. Only
// serialised values cross between the GUI thread and a worker.
#pragma once

#include <cstdint>
#include <memory>

#include "document/vxResult.h"
#include "document/vxValue.h"
#include "symbolic/core/AlgebraCancel.h"

class vxEvaluationJob;

// One per owner of a symbolic result; every operation runs on the GUI thread.
class vxBackgroundEvaluate {
public:
    // Receives every outcome a worker posts, on the worker thread.
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void ResultChanged(std::int32_t requestId, std::int32_t status,
                                   const vxSerializedValue& serialized) = 0;
        // GUI thread: an owner's current request went from previousId to
        // currentId (-1 when it has none, also when the owner goes), so what
        // was kept for previousId may be dropped. Nothing by default.
        virtual void RequestChanged(std::int32_t previousId, std::int32_t currentId);
    };

    // Called by a worker before each pass, outside it (tests hold a worker
    // there); null for none. Setting waits until no worker is inside the
    // previous hook, which is never called again afterwards; so it must not
    // be set while the caller itself holds a worker in the hook.
    using PassHook = void (*)(void* context, std::int32_t requestId, int pass);
    static void SetPassHook(PassHook hook, void* context);

    // Whether the drawing's default angle mode is degrees: the worker then
    // derives the degree form itself.
    static void SetDegreesDefault(bool degrees);

    vxBackgroundEvaluate() = default;
    virtual ~vxBackgroundEvaluate();
    vxBackgroundEvaluate(const vxBackgroundEvaluate&) = delete;
    vxBackgroundEvaluate& operator=(const vxBackgroundEvaluate&) = delete;

    bool angle = false;

    void SetHandler(const std::shared_ptr<Handler>& handler) { handler_ = handler; }
    void Start(const vxValue& expression, std::int32_t limitA, std::int32_t limitB, std::int32_t options);
    vxResult Poll();
    // Cancels the worker without waiting for it: the worker goes to the
    // reaper, which joins it when it ends. The outcome of a worker still
    // running is dropped; a finished worker's complete outcome is kept.
    void Stop();
    void SetComplete(const vxValue& expression);

    // The id of the current request; -1 when none.
    std::int32_t GetRequestId() const noexcept { return requestId_; }
    bool HasWorker() const noexcept { return worker_ != nullptr; }

private:
    void ChangeRequest(std::int32_t newId);

    vxValue input_;
    std::shared_ptr<Handler> handler_;
    std::shared_ptr<vxResult> lastComplete_;
    std::shared_ptr<vxEvaluationJob> worker_;  // shared with the worker running it
    std::int32_t requestId_ = -1;
};

// Every worker that exists now stops at its next cancellation check inside
// a pass.
void CancelAllEvaluations();
// Evaluations started and not yet ended (stopped ones included until they
// end).
int RunningEvaluationCount();
// Waits until every stopped evaluation has ended (blocks). Tests use it to
// wait for released work; at exit the workers are cancelled and joined.
void JoinStoppedEvaluations();

// The cancellation test of the symbolic code: false on any thread but a
// worker; on a worker, true once it was stopped, or inside a pass when it
// existed before the last CancelAllEvaluations. Installed before main.
class vxBackgroundEvaluateCancel : public AlgebraCancel {
public:
    bool IsCancelled() override;
};
