#include "document/vxBackgroundEvaluate.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <wx/log.h>
#include <wx/module.h>
#include <wx/thread.h>

#include "symbolic/nodes/NodeAllocator.h"
#include "symbolic/nodes/RValue.h"

namespace {

std::atomic<int> gRunningCount{0};
std::atomic<std::int32_t> gNextSerial{0};
std::atomic<std::int32_t> gCancelHorizon{0};
// A worker holds the lock shared while it calls the hook, so that replacing
// the hook waits for calls of the old one (whose context may go next).
std::shared_mutex gPassHookLock;
vxBackgroundEvaluate::PassHook gPassHook = nullptr;
void* gPassHookContext = nullptr;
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

    // The outcome for the worker that reads the input: handed over, so that
    // the box keeps no tree of the reader's (the job may end on another
    // thread, and the tree is the reader's to free).
    vxResult TakeOver()
    {
        vxResult taken = Take();
        wxCriticalSectionLocker guard(lock_);
        result_.first = vxValue();
        result_.latest = vxValue();
        return taken;
    }

    // The complete outcome of the request, read only then; false, with no
    // value built, for any other outcome.
    bool TakeComplete(std::int32_t requestId, vxResult& out)
    {
        {
            wxCriticalSectionLocker guard(lock_);
            if (result_.status != vxResultComplete || result_.requestId != requestId)
                return false;
        }
        out = Take();
        return true;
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

// One evaluation: the input, the outcome and the flags the GUI thread and
// the worker running it share.
class vxEvaluationJob {
public:
    vxEvaluationJob(std::shared_ptr<vxBackgroundEvaluate::Handler> handler, std::int32_t limitA, std::int32_t limitB,
                    std::int32_t options, bool angle)
        : handler_(std::move(handler)), limitA_(limitA), limitB_(limitB), options_(options),
          serial_(gNextSerial.fetch_add(1)), angle_(angle)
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
    // Guarded by the pool's lock: the job ended, and it was stopped before.
    bool ended = false;
    bool stopped = false;

    bool IsCancelled() const
    {
        if (posting.load())
            return false;
        return cancel.load() || (serial_ < gCancelHorizon.load() && !outsidePass.load());
    }

    static thread_local vxEvaluationJob* current;

    void Run()
    {
        current = this;
        Work();
        current = nullptr;
        gRunningCount.fetch_sub(1);
        finished.store(true);
    }

private:
    static void CallPassHook(std::int32_t requestId, int pass)
    {
        std::shared_lock<std::shared_mutex> guard(gPassHookLock);
        if (gPassHook != nullptr)
            gPassHook(gPassHookContext, requestId, pass);
    }

    void Work()
    {
        vxBackgroundEvaluate::Handler* handler = handler_.get();
        vxResult r;
        try {
            r = inBox.TakeOver();
            SymExpression e = r.latest.GetExpression(0);
            if (e.IsEmpty()) {
                outBox.Put(vxResult(), handler);
            } else {
                for (int pass = 0; pass < 5; ++pass) {
                    r.latest.SetExpression(e, 0);
                    if (r.first.IsEmpty())
                        r.first = r.latest;
                    r.status = vxResultPartial;
                    CallPassHook(r.requestId, pass);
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

    std::shared_ptr<vxBackgroundEvaluate::Handler> handler_;  // kept alive while the job runs
    std::int32_t limitA_, limitB_, options_;
    std::int32_t serial_;
    bool angle_;
};

thread_local vxEvaluationJob* vxEvaluationJob::current = nullptr;

namespace {

class WorkerPool;

// A kept worker: runs the jobs the pool hands it, one at a time, until the
// pool shuts down. Each has its own wake-up, so handing over a job wakes
// exactly the worker that takes it.
class PoolThread : public wxThread {
public:
    PoolThread(WorkerPool& pool, std::shared_ptr<vxEvaluationJob> first)
        : wxThread(wxTHREAD_JOINABLE), job(std::move(first)), pool_(pool)
    {
    }

    // Guarded by the pool's lock.
    std::shared_ptr<vxEvaluationJob> job;
    bool quit = false;
    std::condition_variable wake;

protected:
    ExitCode Entry() override;

private:
    WorkerPool& pool_;
};

// The kept workers. A job never waits for another: it goes to an idle worker,
// or a new one starts (so a stuck evaluation cannot hold up the others, as
// when each had a thread of its own).
class WorkerPool {
public:
    ~WorkerPool() { Shutdown(); }

    // False when no worker could take the job.
    bool Submit(const std::shared_ptr<vxEvaluationJob>& job)
    {
        std::unique_lock<std::mutex> guard(lock_);
        if (quit_)
            return false;
        if (!idle_.empty()) {
            PoolThread* worker = idle_.back();
            idle_.pop_back();
            worker->job = job;
            guard.unlock();
            worker->wake.notify_one();
            return true;
        }
        auto* worker = new PoolThread(*this, job);
        wxThreadError started = wxTHREAD_NO_ERROR;
        {
            // Systems without priorities for the user say so when the thread
            // starts, as a warning box in the program; the answer below says
            // whether it started.
            wxLogNull quiet;
            worker->SetPriority(wxPRIORITY_MIN);
            started = worker->Run();
        }
        if (started != wxTHREAD_NO_ERROR) {
            delete worker;
            return false;
        }
        workers_.push_back(worker);
        return true;
    }

    // The job's outcome will not be read: when it still runs it is cancelled
    // and counted until it ends.
    void Release(const std::shared_ptr<vxEvaluationJob>& job)
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (job->ended)
            return;
        job->cancel.store(true);
        job->stopped = true;
        ++stoppedRunning_;
    }

    void WaitForStopped()
    {
        std::unique_lock<std::mutex> guard(lock_);
        ended_.wait(guard, [&] { return stoppedRunning_ == 0; });
    }

    // Running jobs are cancelled, every worker ends and is joined; a later
    // job starts the pool again.
    void Shutdown()
    {
        std::vector<PoolThread*> workers;
        {
            std::lock_guard<std::mutex> guard(lock_);
            quit_ = true;
            workers.swap(workers_);
            idle_.clear();
            for (PoolThread* worker : workers) {
                worker->quit = true;
                worker->wake.notify_one();
            }
        }
        CancelAllEvaluations();
        for (PoolThread* worker : workers) {
            worker->Wait();
            delete worker;
        }
        std::lock_guard<std::mutex> guard(lock_);
        quit_ = false;
    }

    // A worker's loop, until the pool shuts down.
    void Serve(PoolThread& self)
    {
        std::unique_lock<std::mutex> guard(lock_);
        for (;;) {
            self.wake.wait(guard, [&] { return self.quit || self.job != nullptr; });
            if (self.job == nullptr)
                return;
            std::shared_ptr<vxEvaluationJob> job = std::move(self.job);
            self.job.reset();
            guard.unlock();
            job->Run();
            guard.lock();
            job->ended = true;
            if (job->stopped) {
                --stoppedRunning_;
                ended_.notify_all();
            }
            job.reset();
            if (self.quit)
                return;
            // A worker between jobs keeps no node blocks, and once no job
            // runs the pages the C library keeps free go back to the
            // system: a simplification that swelled to hundreds of MiB
            // otherwise left the program that large for good (the blocks
            // and each worker's allocator arena stayed with it).
            guard.unlock();
            NodeAllocator::ReturnCachedBlocks();
            guard.lock();
            if (self.quit)
                return;
            idle_.push_back(&self);
            if (idle_.size() == workers_.size()) {
                guard.unlock();
#ifdef __GLIBC__
                malloc_trim(0);
#endif
                guard.lock();
            }
        }
    }

private:
    std::mutex lock_;
    std::condition_variable ended_;
    std::vector<PoolThread*> workers_;  // owned; joined and deleted at shutdown
    std::vector<PoolThread*> idle_;
    int stoppedRunning_ = 0;
    bool quit_ = false;
};

wxThread::ExitCode PoolThread::Entry()
{
    pool_.Serve(*this);
    return nullptr;
}

WorkerPool& ThePool()
{
    static WorkerPool pool;
    return pool;
}

// Cancelled work polls the hook at every node, so the join at exit is short.
class vxBackgroundEvaluateModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { ThePool().Shutdown(); }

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
    std::unique_lock<std::shared_mutex> guard(gPassHookLock);
    gPassHookContext = context;
    gPassHook = hook;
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
    // A number needs no work; a value beyond the largest weight is never
    // copied for the worker (the copy alone can exhaust memory) and stays
    // as the engine gave it, reported too large by its reader.
    if ((e.GetKind() == SymExpressionKind::Scalar && !e.AsSymScalar().IsNull() && e.AsSymScalar()->IsNumber()) ||
        expression.GetSize() > kLargestResultWeight) {
        SetComplete(expression);
        ChangeRequest(-1);
        return;
    }
    auto job = std::make_shared<vxEvaluationJob>(handler_, limitA, limitB, options, angle);
    vxResult work = vxResult::ConstructValue(expression, vxResultNone);
    work.AssignRequestId();
    job->inBox.Put(work, nullptr);
    job->outBox.SetRequestId(work.requestId);
    ChangeRequest(work.requestId);
    // Counted from here, so that a started job is never missed by a caller
    // waiting for the count to reach 0.
    gRunningCount.fetch_add(1);
    if (!ThePool().Submit(job)) {
        gRunningCount.fetch_sub(1);
        return;
    }
    worker_ = std::move(job);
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
    if (!worker_)
        return;
    std::shared_ptr<vxEvaluationJob> job = std::move(worker_);
    worker_.reset();
    if (job->finished.load()) {
        // It has posted its last outcome; a complete one is kept (only that
        // one is read back: a partial one is dropped unread).
        vxResult outcome;
        if (!lastComplete_ && job->outBox.TakeComplete(requestId_, outcome))
            lastComplete_ = std::make_shared<vxResult>(outcome);
    }
    ThePool().Release(job);
}

void vxBackgroundEvaluate::SetComplete(const vxValue& expression)
{
    Stop();
    lastComplete_ = std::make_shared<vxResult>(vxResult::ConstructValue(expression, vxResultComplete));
}

void CancelAllEvaluations() { gCancelHorizon.store(gNextSerial.load()); }

int RunningEvaluationCount() { return gRunningCount.load(); }

void JoinStoppedEvaluations() { ThePool().WaitForStopped(); }

bool vxBackgroundEvaluateCancel::IsCancelled()
{
    const vxEvaluationJob* job = vxEvaluationJob::current;
    return job != nullptr && job->IsCancelled();
}
