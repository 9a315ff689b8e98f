// Background evaluation driven step by step: a pass hook holds a worker
// before a chosen pass until the test releases it, so every case runs in a
// fixed order without waiting on the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/log.h>

#include "DocumentTestSupport.h"
#include "TestSeed.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxDoc.h"

namespace {

// The options an owner passes with substitution on (k = 15).
constexpr std::int32_t kLimitA = 75, kLimitB = 525, kOptions = 256;

const char* const kMidSize = "(x + 1)^3 - (x - 1)^3 + sin(y)^2 + cos(y)^2 + (x^2 - 1)/(x - 1)";

// The passes run on this thread: what a worker must give.
std::string PassesOnThisThread(const SymExpression& input, int passes)
{
    SymExpression e = input;
    for (int pass = 0; pass < passes; ++pass) {
        SymExpression unique = e;
        unique.GetObject()->MakeUnique();
        e = unique.SimplifyPass(kLimitA, kLimitB, kOptions, pass);
    }
    return Text(e);
}

// Holds the worker of one request (any when -1) before one pass.
class PassGate {
public:
    PassGate(std::int32_t request, int pass) : request_(request), pass_(pass)
    {
        vxBackgroundEvaluate::SetPassHook(&PassGate::Hook, this);
    }
    ~PassGate()
    {
        Release();
        JoinStoppedEvaluations();
        vxBackgroundEvaluate::SetPassHook(nullptr, nullptr);
    }
    void SetRequest(std::int32_t request)
    {
        std::lock_guard<std::mutex> guard(lock_);
        request_ = request;
    }
    void WaitUntilHeld()
    {
        std::unique_lock<std::mutex> guard(lock_);
        changed_.wait(guard, [&] { return held_; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(lock_);
        released_ = true;
        changed_.notify_all();
    }
    // Whether the worker's cancellation test answered true just after release.
    bool CancelledAfterRelease()
    {
        std::unique_lock<std::mutex> guard(lock_);
        changed_.wait(guard, [&] { return answered_; });
        return cancelledAfterRelease_;
    }

private:
    static void Hook(void* context, std::int32_t request, int pass)
    {
        auto* gate = static_cast<PassGate*>(context);
        std::unique_lock<std::mutex> guard(gate->lock_);
        if (pass != gate->pass_ || (gate->request_ != -1 && gate->request_ != request) || gate->released_)
            return;
        gate->held_ = true;
        gate->changed_.notify_all();
        gate->changed_.wait(guard, [&] { return gate->released_; });
        vxBackgroundEvaluateCancel test;
        gate->cancelledAfterRelease_ = test.IsCancelled();
        gate->answered_ = true;
        gate->changed_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::int32_t request_;
    int pass_;
    bool held_ = false, released_ = false, answered_ = false, cancelledAfterRelease_ = false;
};

// Records every posted outcome (on the worker) and passes it on.
class SpyHandler : public vxBackgroundEvaluate::Handler {
public:
    struct Call {
        std::int32_t requestId, status;
        std::string text;
    };

    explicit SpyHandler(std::shared_ptr<vxBackgroundEvaluate::Handler> inner = nullptr) : inner_(std::move(inner)) {}

    void ResultChanged(std::int32_t requestId, std::int32_t status, const vxSerializedValue& serialized) override
    {
        const std::string text = Text(vxValue::ConstructFromSerialized(serialized), 0);
        if (inner_)
            inner_->ResultChanged(requestId, status, serialized);
        std::lock_guard<std::mutex> guard(lock_);
        calls_.push_back({requestId, status, text});
        changed_.notify_all();
    }
    void RequestChanged(std::int32_t previousId, std::int32_t currentId) override
    {
        if (inner_)
            inner_->RequestChanged(previousId, currentId);
    }
    // The first call for the request, once it came.
    Call WaitFor(std::int32_t requestId)
    {
        std::unique_lock<std::mutex> guard(lock_);
        const Call* found = nullptr;
        changed_.wait(guard, [&] {
            for (const Call& c : calls_)
                if (c.requestId == requestId)
                    return (found = &c) != nullptr;
            return false;
        });
        return *found;
    }
    std::vector<Call> Calls()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return calls_;
    }

private:
    std::shared_ptr<vxBackgroundEvaluate::Handler> inner_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
};

vxValue ValueOf(const char* text) { return vxValue::ConstructExpression(Parse(text), 0); }

TEST(BackgroundEvaluateTest, NumbersAndEmptyInputNeedNoWorker)
{
    const int running = RunningEvaluationCount();
    auto spy = std::make_shared<SpyHandler>();
    vxBackgroundEvaluate evaluation;
    evaluation.SetHandler(spy);
    EXPECT_EQ(evaluation.Poll().status, vxResultNone);  // never started

    evaluation.Start(ValueOf("2"), kLimitA, kLimitB, kOptions);
    EXPECT_FALSE(evaluation.HasWorker());
    EXPECT_EQ(RunningEvaluationCount(), running);
    vxResult answer = evaluation.Poll();
    EXPECT_EQ(answer.status, vxResultComplete);
    EXPECT_EQ(Text(answer.first, 0), "2");
    EXPECT_EQ(Text(answer.latest, 0), "2");

    // An empty value and one whose text failed to parse: status 0, no worker.
    for (const vxValue& bad : {vxValue(), vxValue::ConstructFromText(U("(("), 0)}) {
        evaluation.Start(bad, kLimitA, kLimitB, kOptions);
        EXPECT_FALSE(evaluation.HasWorker());
        answer = evaluation.Poll();
        EXPECT_EQ(answer.status, vxResultNone);
        EXPECT_FALSE(answer.latest.HasExpression());
        EXPECT_EQ(evaluation.GetRequestId(), -1);
    }
    EXPECT_EQ(RunningEvaluationCount(), running);
    EXPECT_TRUE(spy->Calls().empty());
}

// A value whose tree outweighs the largest result (here a small graph whose
// parts are shared many times over, as a long chained construction gives)
// is weighed only up to that weight and never handed to a worker: the copy
// for the worker could exhaust memory. It stays exactly as given.
TEST(BackgroundEvaluateTest, AValueBeyondTheLargestWeightNeedsNoWorkerAndStaysExact)
{
    SymScalar e = Parse("x + 1").AsSymScalar();
    const SymScalar y = Parse("y").AsSymScalar();
    for (int i = 0; i < 40; ++i)
        e = SymAdd(SymMultiply(e, y), e);
    const vxValue huge = vxValue::ConstructExpression(SymExpression(e), 0);
    EXPECT_GT(huge.GetSize(), kLargestResultWeight);
    // Weighing stops soon after the limit instead of saturating.
    EXPECT_LT(huge.GetSize(), 4 * kLargestResultWeight);

    const int running = RunningEvaluationCount();
    vxBackgroundEvaluate evaluation;
    evaluation.SetHandler(std::make_shared<SpyHandler>());
    evaluation.Start(huge, kLimitA, kLimitB, kOptions);
    EXPECT_FALSE(evaluation.HasWorker());
    EXPECT_EQ(RunningEvaluationCount(), running);
    const vxResult answer = evaluation.Poll();
    EXPECT_EQ(answer.status, vxResultComplete);
    EXPECT_EQ(answer.latest.GetExpression(0).AsSymScalar().GetNode(), e.GetNode());

    // Below the limit the worker still runs.
    evaluation.Start(ValueOf(kMidSize), kLimitA, kLimitB, kOptions);
    EXPECT_TRUE(evaluation.HasWorker());
    evaluation.Stop();
    JoinStoppedEvaluations();
}

TEST(BackgroundEvaluateTest, APollAfterStartIsPendingThenCompleteAndKept)
{
    PassGate gate(-1, 0);
    auto spy = std::make_shared<SpyHandler>();
    vxBackgroundEvaluate evaluation;
    evaluation.SetHandler(spy);
    const vxValue input = ValueOf(kMidSize);
    evaluation.Start(input, kLimitA, kLimitB, kOptions);
    gate.WaitUntilHeld();
    vxResult answer = evaluation.Poll();
    EXPECT_EQ(answer.status, vxResultPending);
    EXPECT_EQ(answer.requestId, evaluation.GetRequestId());
    EXPECT_TRUE(answer.first.SharesObjectWith(input));

    gate.Release();
    const SpyHandler::Call call = spy->WaitFor(evaluation.GetRequestId());
    EXPECT_EQ(call.status, vxResultComplete);
    const std::string expected = PassesOnThisThread(input.GetExpression(0), 5);
    EXPECT_EQ(call.text, expected);
    answer = evaluation.Poll();
    EXPECT_EQ(answer.status, vxResultComplete);
    EXPECT_EQ(Text(answer.latest, 0), expected);
    EXPECT_FALSE(evaluation.HasWorker());
    const vxResult again = evaluation.Poll();  // from the kept result
    EXPECT_EQ(again.status, vxResultComplete);
    EXPECT_EQ(Text(again.latest, 0), expected);
    EXPECT_TRUE(again.first.SharesObjectWith(input));
    EXPECT_EQ(spy->Calls().size(), 1u);
}

// Starting a worker says nothing to the user: where the system refuses the
// low priority, the toolkit's warning would be a message box in the program.
TEST(BackgroundEvaluateTest, AWorkerStartsWithoutAWordToTheUser)
{
    struct Recorder : wxLog {
        std::vector<wxString> messages;
        void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
        {
            if (level <= wxLOG_Warning)
                messages.push_back(message);
        }
    };
    auto* recorder = new Recorder;
    wxLog* before = wxLog::SetActiveTarget(recorder);
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Max);
    {
        PassGate gate(-1, 0);
        auto spy = std::make_shared<SpyHandler>();
        vxBackgroundEvaluate first, second;
        first.SetHandler(spy);
        second.SetHandler(spy);
        // The first worker is held, so the second needs a thread of its own.
        first.Start(ValueOf(kMidSize), kLimitA, kLimitB, kOptions);
        gate.WaitUntilHeld();
        gate.SetRequest(first.GetRequestId());
        second.Start(ValueOf("(x + 2)^2"), kLimitA, kLimitB, kOptions);
        EXPECT_EQ(spy->WaitFor(second.GetRequestId()).status, vxResultComplete);
        gate.Release();
        EXPECT_EQ(spy->WaitFor(first.GetRequestId()).status, vxResultComplete);
    }
    wxLog::FlushActive();
    wxLog::SetLogLevel(level);
    wxLog::SetActiveTarget(before);
    EXPECT_TRUE(recorder->messages.empty()) << recorder->messages.front();
    delete recorder;
}

// A gate goes right after it replaces the hook, so replacing must wait for
// a worker inside the old hook. (The bounded wait only gives a replacement
// that does not wait the time to return; one that waits never can.)
TEST(BackgroundEvaluateTest, ReplacingThePassHookWaitsForTheWorkerInsideIt)
{
    PassGate gate(-1, 0);
    vxBackgroundEvaluate evaluation;
    evaluation.Start(ValueOf(kMidSize), kLimitA, kLimitB, kOptions);
    gate.WaitUntilHeld();
    std::mutex lock;
    std::condition_variable changed;
    bool replaced = false;
    std::thread replacer([&] {
        vxBackgroundEvaluate::SetPassHook(nullptr, nullptr);
        std::lock_guard<std::mutex> guard(lock);
        replaced = true;
        changed.notify_all();
    });
    bool replacedWhileHeld = false;
    {
        std::unique_lock<std::mutex> guard(lock);
        replacedWhileHeld = changed.wait_for(guard, std::chrono::milliseconds(300), [&] { return replaced; });
    }
    gate.Release();
    replacer.join();
    EXPECT_FALSE(replacedWhileHeld);
    EXPECT_FALSE(gate.CancelledAfterRelease());  // it left the hook and went on
}

TEST(BackgroundEvaluateTest, StoppingInTheThirdPassPostsTheSecondPassOnce)
{
    const int running = RunningEvaluationCount();
    PassGate gate(-1, 2);
    auto spy = std::make_shared<SpyHandler>();
    const vxValue input = ValueOf(kMidSize);
    vxBackgroundEvaluate evaluation;
    evaluation.SetHandler(spy);
    evaluation.Start(input, kLimitA, kLimitB, kOptions);
    const std::int32_t request = evaluation.GetRequestId();
    gate.WaitUntilHeld();
    evaluation.Stop();  // returns at once: the worker is held
    EXPECT_FALSE(evaluation.HasWorker());
    EXPECT_EQ(RunningEvaluationCount(), running + 1);
    gate.Release();
    EXPECT_TRUE(gate.CancelledAfterRelease());
    JoinStoppedEvaluations();
    EXPECT_EQ(RunningEvaluationCount(), running);

    const std::vector<SpyHandler::Call> calls = spy->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].requestId, request);
    EXPECT_EQ(calls[0].status, vxResultPartial);
    EXPECT_EQ(calls[0].text, PassesOnThisThread(input.GetExpression(0), 2));
    const vxResult answer = evaluation.Poll();  // the stopped outcome is dropped
    EXPECT_EQ(answer.status, vxResultNone);
    EXPECT_TRUE(answer.first.SharesObjectWith(input));
}

TEST(BackgroundEvaluateTest, CancelAllBetweenPassesStopsOnlyTheNextPass)
{
    auto spy = std::make_shared<SpyHandler>();
    const vxValue input = ValueOf(kMidSize);
    vxBackgroundEvaluate evaluation;
    evaluation.SetHandler(spy);
    {
        PassGate gate(-1, 2);
        evaluation.Start(input, kLimitA, kLimitB, kOptions);
        gate.WaitUntilHeld();
        CancelAllEvaluations();
        gate.Release();
        EXPECT_FALSE(gate.CancelledAfterRelease());  // outside a pass it goes on
        const SpyHandler::Call call = spy->WaitFor(evaluation.GetRequestId());
        EXPECT_EQ(call.status, vxResultPartial);
        EXPECT_EQ(call.text, PassesOnThisThread(input.GetExpression(0), 2));
        EXPECT_EQ(evaluation.Poll().status, vxResultPartial);
    }
    // A worker made after the cancellation runs to the end.
    evaluation.Start(input, kLimitA, kLimitB, kOptions);
    EXPECT_EQ(spy->WaitFor(evaluation.GetRequestId()).status, vxResultComplete);
    EXPECT_EQ(evaluation.Poll().status, vxResultComplete);
}

// Start A, start B while A is held, let A end after B: A's event and outcome
// are dropped and only B's value is ever seen.
TEST(BackgroundEvaluateTest, ASupersededRequestIsNeverShown)
{
    vxDoc doc;
    auto spy = std::make_shared<SpyHandler>(doc.GetBackgroundEvaluateHandler());
    PassGate gate(-1, 1);
    vxBackgroundEvaluate evaluation;
    evaluation.SetHandler(spy);
    evaluation.Start(ValueOf("(x + 1)^2 - x^2"), kLimitA, kLimitB, kOptions);
    const std::int32_t a = evaluation.GetRequestId();
    gate.WaitUntilHeld();

    gate.SetRequest(a);  // B passes the gate
    const vxValue inputB = ValueOf("(y + 2)^2 - y^2");
    evaluation.Start(inputB, kLimitA, kLimitB, kOptions);
    const std::int32_t b = evaluation.GetRequestId();
    ASSERT_NE(a, b);
    EXPECT_EQ(spy->WaitFor(b).status, vxResultComplete);
    gate.Release();
    JoinStoppedEvaluations();
    EXPECT_EQ(spy->WaitFor(a).requestId, a);  // A did post, after B

    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(doc.GetCompletedResultCount(), 1u);
    EXPECT_EQ(doc.GetCompletedResult(a).status, vxResultNone);
    const vxResult kept = doc.GetCompletedResult(b);
    EXPECT_EQ(kept.status, vxResultComplete);
    const std::string expected = PassesOnThisThread(inputB.GetExpression(0), 5);
    EXPECT_EQ(Text(kept.latest, 0), expected);

    // Even a complete outcome of A, queued late, is dropped.
    doc.QueueEvent(new vxResultChangedEvent(vxResultChangedEvent::GetEventId(), a, vxResultComplete,
                                            ValueOf("666").ToSerialized()));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(doc.GetCompletedResult(a).status, vxResultNone);

    const vxResult answer = evaluation.Poll();
    EXPECT_EQ(answer.requestId, b);
    EXPECT_EQ(Text(answer.latest, 0), expected);
}

// A worker that does not react to its stop until released (far beyond the
// old 10 s of waiting): Stop and the owner's end return at once, and the
// count falls exactly when the worker really ends.
TEST(BackgroundEvaluateTest, AStuckWorkerLeavesTheCallerFreeAndTheCountExact)
{
    const int running = RunningEvaluationCount();
    PassGate gate(-1, 1);
    auto spy = std::make_shared<SpyHandler>();
    {
        vxBackgroundEvaluate evaluation;
        evaluation.SetHandler(spy);
        evaluation.Start(ValueOf(kMidSize), kLimitA, kLimitB, kOptions);
        gate.WaitUntilHeld();
        evaluation.Stop();
        EXPECT_EQ(evaluation.Poll().status, vxResultNone);
        evaluation.Start(ValueOf("3"), kLimitA, kLimitB, kOptions);  // the owner goes on working
        EXPECT_EQ(evaluation.Poll().status, vxResultComplete);
    }
    EXPECT_EQ(RunningEvaluationCount(), running + 1);
    gate.Release();
    JoinStoppedEvaluations();
    EXPECT_EQ(RunningEvaluationCount(), running);
}

// Workers are kept and reused: while one evaluation is held in a pass, others
// still get a worker at once and finish; rounds of start, stop and finish
// after it all end with the count back where it was and every result right.
TEST(BackgroundEvaluateTest, AHeldWorkerHoldsUpNoOtherAndKeptWorkersServeEveryRound)
{
    const int running = RunningEvaluationCount();
    const std::string expected = PassesOnThisThread(Parse("(x^2 - 1)/(x - 1)"), 5);
    PassGate gate(-1, 0);
    auto spy = std::make_shared<SpyHandler>();
    vxBackgroundEvaluate held;
    held.SetHandler(spy);
    held.Start(ValueOf(kMidSize), kLimitA, kLimitB, kOptions);
    gate.SetRequest(held.GetRequestId());
    gate.WaitUntilHeld();
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<vxBackgroundEvaluate>> owners;
        for (int i = 0; i < 8; ++i) {
            owners.push_back(std::make_unique<vxBackgroundEvaluate>());
            owners.back()->SetHandler(spy);
            owners.back()->Start(ValueOf(i % 2 ? "(x^2 - 1)/(x - 1)" : kMidSize), kLimitA, kLimitB, kOptions);
        }
        for (int i = 0; i < 8; i += 2)
            owners[static_cast<std::size_t>(i)]->Stop();  // cancelled at once, their workers come back
        for (int i = 1; i < 8; i += 2) {
            const SpyHandler::Call call = spy->WaitFor(owners[static_cast<std::size_t>(i)]->GetRequestId());
            EXPECT_EQ(call.status, vxResultComplete);
            EXPECT_EQ(call.text, expected);
        }
    }
    JoinStoppedEvaluations();
    EXPECT_EQ(RunningEvaluationCount(), running + 1);  // only the held one
    held.Stop();
    gate.Release();
    JoinStoppedEvaluations();
    EXPECT_EQ(RunningEvaluationCount(), running);
}

// Random expressions: the worker's complete result equals the five passes on
// this thread, and a result stopped before pass k equals the first k passes.
TEST(BackgroundEvaluateTest, WorkersGiveWhatThePassesGiveHere)
{
    const unsigned seed = TestSeed(1203);
    std::printf("BackgroundEvaluateTest seed %u\n", seed);
    std::mt19937 random(seed);
    const char* atoms[] = {"x", "y", "2", "1/3", "sin(x)", "cos(x)", "sqrt(y)", "(x + y)"};
    const char* ops[] = {" + ", " - ", "*", "/"};
    auto spy = std::make_shared<SpyHandler>();
    for (int round = 0; round < 12; ++round) {
        std::string text = atoms[random() % 8];
        const int terms = 2 + static_cast<int>(random() % 5);
        for (int t = 0; t < terms; ++t)
            text = "(" + text + ")" + ops[random() % 4] + atoms[random() % 8] + (random() % 3 == 0 ? "^2" : "");
        const vxValue input = ValueOf(text.c_str());
        const SymExpression e = input.GetExpression(0);
        if (e.GetKind() == SymExpressionKind::Scalar && e.AsSymScalar()->IsNumber())
            continue;
        vxBackgroundEvaluate evaluation;
        evaluation.SetHandler(spy);
        if (round % 2 == 0) {
            evaluation.Start(input, kLimitA, kLimitB, kOptions);
            const SpyHandler::Call call = spy->WaitFor(evaluation.GetRequestId());
            EXPECT_EQ(call.status, vxResultComplete) << text;
            EXPECT_EQ(call.text, PassesOnThisThread(e, 5)) << text;
            EXPECT_EQ(Text(evaluation.Poll().latest, 0), call.text) << text;
        } else {
            const int stopAt = static_cast<int>(random() % 5);
            PassGate gate(-1, stopAt);
            evaluation.Start(input, kLimitA, kLimitB, kOptions);
            const std::int32_t request = evaluation.GetRequestId();
            gate.WaitUntilHeld();
            evaluation.Stop();
            gate.Release();
            const SpyHandler::Call call = spy->WaitFor(request);
            EXPECT_EQ(call.status, vxResultPartial) << text << " stopped before pass " << stopAt;
            EXPECT_EQ(call.text, PassesOnThisThread(e, stopAt)) << text << " stopped before pass " << stopAt;
        }
    }
}

TEST(BackgroundEvaluateTest, TheHookAnswersFalseOffTheWorkers)
{
    vxBackgroundEvaluateCancel test;
    CancelAllEvaluations();
    EXPECT_FALSE(test.IsCancelled());
    EXPECT_NO_THROW(AlgebraCancel::ThrowIfCancelled());
}

} // namespace
