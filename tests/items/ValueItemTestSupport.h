// What the value-item tests share: a document whose result manager and
// background-evaluation handler the measurements use, a wait for a
// measurement's complete result through that handler, and the makers of
// every kind of every value family on the items of an ItemFigure.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <wx/app.h>

#include "ItemFigure.h"
#include "document/vxDoc.h"
#include "items/vxAngle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "engine/symgeom/SymVector.h"

// Passes every outcome on to the document's handler and counts them, so a
// test can wait for the next one without sleeping.
class CountingHandler : public vxBackgroundEvaluate::Handler {
public:
    explicit CountingHandler(std::shared_ptr<vxBackgroundEvaluate::Handler> inner) : inner_(std::move(inner)) {}

    void ResultChanged(std::int32_t requestId, std::int32_t status, const vxSerializedValue& serialized) override
    {
        inner_->ResultChanged(requestId, status, serialized);
        std::lock_guard<std::mutex> guard(lock_);
        ++calls_;
        changed_.notify_all();
    }
    void RequestChanged(std::int32_t previousId, std::int32_t currentId) override
    {
        inner_->RequestChanged(previousId, currentId);
    }
    int Calls()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return calls_;
    }
    // Waits until more than seen outcomes came, at most the limit.
    bool WaitBeyond(int seen, std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> guard(lock_);
        return changed_.wait_for(guard, limit, [&] { return calls_ > seen; });
    }

private:
    std::shared_ptr<vxBackgroundEvaluate::Handler> inner_;
    std::mutex lock_;
    std::condition_variable changed_;
    int calls_ = 0;
};

// A document for the results, and a figure of items with its own engine.
struct ValueFigure : ItemFigure {
    ValueFigure() : handler(std::make_shared<CountingHandler>(doc.GetBackgroundEvaluateHandler())) {}

    // The item's complete result: the document's queue is pumped after each
    // outcome of a worker, for a bounded time.
    vxResult WaitForResult(const vxItem& item)
    {
        vxResult r;
        for (int round = 0; round < 100; ++round) {
            const int seen = handler->Calls();
            item.GetResult(r);
            if (r.status == vxResultComplete)
                return r;
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            if (!handler->WaitBeyond(seen, std::chrono::seconds(60)))
                break;
        }
        item.GetResult(r);
        return r;
    }

    vxResultSettings Settings() const { return vxResultSettings::ConstructDefault(); }

    template <class T, class... Args>
    std::shared_ptr<T> Measure(Args&&... args)
    {
        return Keep(std::make_shared<T>(doc.GetResultManager(), handler, Settings(), std::forward<Args>(args)...));
    }

    vxDoc doc;
    std::shared_ptr<CountingHandler> handler;
};

// The number of an exact value at the figure's current variable values.
inline double ExactNumber(const vxValue& value)
{
    SymScalar s = value.GetExpression(0).AsSymScalar();
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

inline SymScalar Num(double x) { return SymScalar::ConstructReal(SCReal(x)); }

inline vxValue RealValue(double x) { return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(x))), 0); }
