#include "document/vxBackgroundEvaluate.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <wx/log.h>
#include <wx/module.h>
#include <wx/thread.h>

#include "symbolic/nodes/RValue.h"

namespace {

std::atomic<int> gRunningCount{0};
std::atomic<std::int32_t> gNextSerial{0};
std::atomic<std::int32_t> gCancelHorizon{0};
std::atomic<vxBackgroundEvaluate::PassHook> gPassHook{nullptr};
std::atomic<void*> gPassHookContext{nullptr};
std::atomic<bool> gDegreesDefault{false};

} // namespace

// A locked exchange of one outcome between two threads.
class vxExchangeBox {
public:
    explicit vxExchangeBox(std::int32_t status) { result_.status = status; }

    void Put(const vxResult& result, vxBackgroundEvaluate::Handler* handler)
    {
        vxSerializedValue serialized = result.latest.ToSerialized();
        vxSerializedValue copy;
        {
            wxCriticalSectionLocker guard(lock_);
            pending_ = serialized;
            serialized = vxSerializedValue();
            result_.status = result.status;
            result_.requestId = result.requestId;
            if (handler != nullptr) {
                copy = pending_;
                copy.MakePrivate();
            }
        }
        if (handler != nullptr)
            handler->ResultChanged(result.requestId, result.status, copy);
    }

    vxResult Take()
    {
        wxCriticalSectionLocker guard(lock_);
        if (pending_.HasForm()) {
            result_.latest = vxValue::ConstructFromSerialized(pending_);
            if (result_.first.IsEmpty())
                result_.first = result_.latest;
            pending_ = vxSerializedValue();
        }
        return result_;
    }

    void SetRequestId(std::int32_t id)
    {
        wxCriticalSectionLocker guard(lock_);
        result_.requestId = id;
    }

private:
    wxCriticalSection lock_;
    vxSerializedValue pending_;
    vxResult result_;
};

class vxBackgroundEvaluateThread : public wxThread {
public:
    vxBackgroundEvaluateThread(std::shared_ptr<vxBackgroundEvaluate::Handler> handler, std::int32_t limitA,
                               std::int32_t limitB, std::int32_t options, bool angle)
        : wxThread(wxTHREAD_JOINABLE), handler_(std::move(handler)), limitA_(limitA), limitB_(limitB),
          options_(options), serial_(gNextSerial.fetch_add(1)), angle_(angle)
    {
    }

    vxExchangeBox inBox{vxResultNone};
    vxExchangeBox outBox{vxResultPending};
    std::atomic<bool> cancel{false};
    std::atomic<bool> outsidePass{true};
    std::atomic<bool> finished{false};
    // Writing the outcome is short and is not cancelled: a stopped worker
    // still posts what its finished passes gave.
    std::atomic<bool> posting{false};

    bool IsCancelled() const
    {
        if (posting.load())
            return false;
        return cancel.load() || (serial_ < gCancelHorizon.load() && !outsidePass.load());
    }

    static thread_local vxBackgroundEvaluateThread* current;

protected:
    ExitCode Entry() override
    {
        current = this;
        Work();
        current = nullptr;
        gRunningCount.fetch_sub(1);
        finished.store(true);
        return nullptr;
    }

private:
    void Work()
    {
        vxBackgroundEvaluate::Handler* handler = handler_.get();
        vxResult r;
        try {
            r = inBox.Take();
            SymExpression e = r.latest.GetExpression(0);
            if (e.IsEmpty()) {
                outBox.Put(vxResult(), handler);
            } else {
                for (int pass = 0; pass < 5; ++pass) {
                    r.latest.SetExpression(e, 0);
                    if (r.first.IsEmpty())
                        r.first = r.latest;
                    r.status = vxResultPartial;
                    if (auto hook = gPassHook.load())
                        hook(gPassHookContext.load(), r.requestId, pass);
                    outsidePass.store(false);
                    AlgebraCancel::ThrowIfCancelled();
                    SymExpression unique = e;  // the stored value must not change
                    if (unique.GetObject() != nullptr)
                        unique.GetObject()->MakeUnique();
                    e = unique.SimplifyPass(limitA_, limitB_, options_, pass);
                    outsidePass.store(true);
                }
                r.latest = vxValue::ConstructExpression(e, 0);
                if (r.first.IsEmpty())
                    r.first = r.latest;
                r.status = vxResultComplete;
            }
        } catch (const AlgebraCancel::Exception&) {
            outsidePass.store(true);
        }
        posting.store(true);
        r.latest.SetIsAngle(angle_);
        if (gDegreesDefault.load()) {
            posting.store(false);
            try {
                r.latest.GetExpression(1);
            } catch (const AlgebraCancel::Exception&) {
                r = vxResult();
            }
            posting.store(true);
        }
        outBox.Put(r, handler);
    }

    std::shared_ptr<vxBackgroundEvaluate::Handler> handler_;  // kept alive while the worker runs
    std::int32_t limitA_, limitB_, options_;
    std::int32_t serial_;
    bool angle_;
};

thread_local vxBackgroundEvaluateThread* vxBackgroundEvaluateThread::current = nullptr;

namespace {

// Joins stopped workers on a thread of its own, so that the GUI thread never
// waits for a worker to end (a finished worker may still wait for the
// scheduler before it really exits).
class Reaper {
public:
    ~Reaper() { Shutdown(); }

    void Add(vxBackgroundEvaluateThread* worker)
    {
        std::unique_lock<std::mutex> guard(lock_);
        if (quit_ && joiner_.joinable()) {
            guard.unlock();
            joiner_.join();
            guard.lock();
        }
        if (!joiner_.joinable()) {
            quit_ = false;
            joiner_ = std::thread([this] { Run(); });
        }
        pending_.push_back(worker);
        wake_.notify_all();
    }

    // Waits until every worker handed over has been joined.
    void JoinAll()
    {
        std::unique_lock<std::mutex> guard(lock_);
        idle_.wait(guard, [&] { return pending_.empty() && busy_ == 0; });
    }

    void Shutdown()
    {
        JoinAll();
        {
            std::lock_guard<std::mutex> guard(lock_);
            quit_ = true;
            wake_.notify_all();
        }
        if (joiner_.joinable())
            joiner_.join();
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> guard(lock_);
        for (;;) {
            wake_.wait(guard, [&] { return quit_ || !pending_.empty(); });
            if (pending_.empty())
                return;
            vxBackgroundEvaluateThread* worker = pending_.front();
            pending_.erase(pending_.begin());
            ++busy_;
            guard.unlock();
            worker->Wait();
            delete worker;
            guard.lock();
            --busy_;
            idle_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::vector<vxBackgroundEvaluateThread*> pending_;
    int busy_ = 0;
    bool quit_ = false;
    std::thread joiner_;
};

Reaper& TheReaper()
{
    static Reaper reaper;
    return reaper;
}

// Cancelled work polls the hook at every node, so the join at exit is short.
class vxBackgroundEvaluateModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { TheReaper().Shutdown(); }

private:
    wxDECLARE_DYNAMIC_CLASS(vxBackgroundEvaluateModule);
};

// The cancellation hook is in place before main, so that no long algebra
// runs without it.
const bool gHookInstalled = [] {
    AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new vxBackgroundEvaluateCancel));
    return true;
}();

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(vxBackgroundEvaluateModule, wxModule);

void vxBackgroundEvaluate::Handler::RequestChanged(std::int32_t, std::int32_t) {}

void vxBackgroundEvaluate::SetPassHook(PassHook hook, void* context)
{
    gPassHookContext.store(context);
    gPassHook.store(hook);
}

void vxBackgroundEvaluate::SetDegreesDefault(bool degrees) { gDegreesDefault.store(degrees); }

vxBackgroundEvaluate::~vxBackgroundEvaluate()
{
    Stop();
    ChangeRequest(-1);
}

void vxBackgroundEvaluate::ChangeRequest(std::int32_t newId)
{
    const std::int32_t previous = requestId_;
    requestId_ = newId;
    if (handler_ && previous != newId)
        handler_->RequestChanged(previous, newId);
}

void vxBackgroundEvaluate::Start(const vxValue& expression, std::int32_t limitA, std::int32_t limitB,
                                 std::int32_t options)
{
    Stop();
    lastComplete_.reset();
    input_ = expression;
    const SymExpression e = expression.GetExpression(0);
    if (e.IsEmpty()) {
        ChangeRequest(-1);
        return;
    }
    if (e.GetKind() == SymExpressionKind::Scalar && !e.AsSymScalar().IsNull() && e.AsSymScalar()->IsNumber()) {
        SetComplete(expression);
        ChangeRequest(-1);
        return;
    }
    auto* worker = new vxBackgroundEvaluateThread(handler_, limitA, limitB, options, angle);
    vxResult work = vxResult::ConstructValue(expression, vxResultNone);
    work.AssignRequestId();
    worker->inBox.Put(work, nullptr);
    worker->outBox.SetRequestId(work.requestId);
    ChangeRequest(work.requestId);
    // Counted from here, so that a started worker is never missed by a
    // caller waiting for the count to reach 0.
    gRunningCount.fetch_add(1);
    {
        wxLogNull quiet;  // systems without priorities say so on every start
        worker->SetPriority(wxPRIORITY_MIN);
    }
    if (worker->Run() != wxTHREAD_NO_ERROR) {
        gRunningCount.fetch_sub(1);
        delete worker;
        return;
    }
    worker_ = worker;
}

vxResult vxBackgroundEvaluate::Poll()
{
    vxResult answer;
    if (worker_ != nullptr) {
        answer = worker_->outBox.Take();
        const bool givenUp = answer.status == vxResultNone && answer.latest.IsEmpty();
        if (answer.requestId != requestId_ && !givenUp) {
            // An outcome of an earlier request is never shown.
            answer = vxResult::ConstructStatus(vxResultPending);
            answer.requestId = requestId_;
        } else if (answer.status == vxResultComplete) {
            lastComplete_ = std::make_shared<vxResult>(answer);
            Stop();
        }
    } else if (lastComplete_) {
        answer = *lastComplete_;
    }
    if (input_.HasExpression())
        answer.first = input_;
    return answer;
}

void vxBackgroundEvaluate::Stop()
{
    if (worker_ == nullptr)
        return;
    vxBackgroundEvaluateThread* worker = worker_;
    worker_ = nullptr;
    if (worker->finished.load()) {
        // It has posted its last outcome; a complete one is kept.
        const vxResult outcome = worker->outBox.Take();
        if (outcome.status == vxResultComplete && outcome.requestId == requestId_ && !lastComplete_)
            lastComplete_ = std::make_shared<vxResult>(outcome);
    } else {
        worker->cancel.store(true);
    }
    TheReaper().Add(worker);
}

void vxBackgroundEvaluate::SetComplete(const vxValue& expression)
{
    Stop();
    lastComplete_ = std::make_shared<vxResult>(vxResult::ConstructValue(expression, vxResultComplete));
}

void CancelAllEvaluations() { gCancelHorizon.store(gNextSerial.load()); }

int RunningEvaluationCount() { return gRunningCount.load(); }

void JoinStoppedEvaluations() { TheReaper().JoinAll(); }

bool vxBackgroundEvaluateCancel::IsCancelled()
{
    const vxBackgroundEvaluateThread* worker = vxBackgroundEvaluateThread::current;
    return worker != nullptr && worker->IsCancelled();
}
