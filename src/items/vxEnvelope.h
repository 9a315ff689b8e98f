// Envelope (trace) items: a set of traced items and one of the figure's
// variables, which the view draws again and again while the variable runs
// from a start value to an end value in a number of steps, so the family of
// curves and its envelope show. The item holds the trace's definition and
// tells the view's trace buffers when they are stale; the drawing belongs to
// the view.
//
// The step count is a whole number from 1 to 200 whatever a file or dialog
// gives, and the trace values come from an index (t = start + i step,
// i = 0 .. n - 1), so every trace ends. GUI thread only.
#pragma once

#include <memory>
#include <vector>

#include "document/vxEngineCacheItem.h"
#include "document/vxItem.h"
#include "document/vxItemTrace.h"
#include "symbolic/nodes/SymScalar.h"

// A buffer of the view that keeps a drawn trace.
class vxEnvelopeTraceTarget {
public:
    virtual ~vxEnvelopeTraceTarget() = default;
    // The trace is stale; the expression is the changed variable or value
    // (a null handle when unknown).
    virtual void TraceInvalidated(const SymScalar& changed) = 0;
};

class vxEnvelope : public vxItem, public vxEngineCacheItem, public vxItemTrace {
public:
    static constexpr int kMaxStepCount = 200;

    vxEnvelope(const SymScalar& variable, SCReal start, SCReal end, SCReal stepCount,
               const vxItemWeakList& traced);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 21; }
    bool IsSelected() const override { return selected_; }
    bool SetSelected(bool flag) override
    {
        selected_ = flag;
        return true;
    }
    // The shown flag and the base rule both.
    bool IsVisible(const std::shared_ptr<ItemLookup>& lookup, bool showHidden) const override;
    wxString GetTypeName() const override;

    void GetTraceParameters(SymScalar& variable, SCReal& start, SCReal& end, SCReal& stepCount) const;
    // Stores the four values (the count clamped); true when the variable's
    // linear text or a number differs from what was stored.
    bool SetTraceParameters(const SymScalar& variable, SCReal start, SCReal end, SCReal stepCount);
    // Count 1: (end - start) + 1, else (end - start) / (count - 1).
    SCReal GetStep() const;
    // The parameter values the view draws: start + i step for i = 0 .. n - 1;
    // with n >= 2 none when start lies above end.
    std::vector<SCReal> GetTraceValues() const;
    const vxItemWeakList& GetTracedItems() const override { return traced_; }
    std::u16string GetTraceParameterText() const override;
    bool HasTracedItem(const vxItemShared& item) const;

    // Expired targets are dropped from the front of the sorted list; an
    // expired target is not stored.
    void AddTraceTarget(const std::weak_ptr<vxEnvelopeTraceTarget>& target);
    std::size_t GetTraceTargetCount() const { return targets_.size(); }
    void InvalidateTraces(const SymScalar& changed);
    void InvalidateTraces() override { InvalidateTraces(SymScalar(static_cast<RValue*>(nullptr))); }

    // Cleared while a drag runs when the style asks to hide then.
    bool IsShown() const noexcept { return shown_; }
    void SetShown(bool shown) noexcept { shown_ = shown; }

    // A whole number from 1 to 200: below 1, not a number or indeterminate
    // gives 1, above 200 gives 200, anything else its whole part.
    static SCReal ClampStepCount(SCReal count);

private:
    SymScalar variable_;
    SCReal start_, end_, stepCount_;
    vxItemWeakList traced_;
    bool shown_ = true;
    std::vector<std::weak_ptr<vxEnvelopeTraceTarget>> targets_;
    bool selected_ = false;
};
