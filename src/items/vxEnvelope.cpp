// Envelope items: the trace's parameters, its values and its buffers.
#include "items/vxEnvelope.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "numeric/NumericTolerances.h"

// Holds the definition of a trace, turns it into the list of variable values to draw, and tells
// registered buffers when their drawing is stale. The constructor and SetTraceParameters both
// clamp the step count, so GetStep and GetTraceValues can divide by it and cast it without
// checking again. Storing new parameters notifies nobody: SetTraceParameters only reports whether
// something changed, and InvalidateTraces is a separate call.
vxEnvelope::vxEnvelope(const SymScalar& variable, SCReal start, SCReal end, SCReal stepCount,
                       const vxItemWeakList& traced)
    : variable_(variable), start_(start), end_(end), stepCount_(ClampStepCount(stepCount)), traced_(traced)
{
}

wxString vxEnvelope::GetTypeName() const { return wxGetTranslation("Envelope"); }

bool vxEnvelope::IsVisible(const std::shared_ptr<ItemLookup>& lookup, bool showHidden) const
{
    return shown_ && vxItem::IsVisible(lookup, showHidden);
}

SCReal vxEnvelope::ClampStepCount(SCReal count)
{
    // Plus infinity must be handled first, since the next test turns every other non-finite count
    // into 1. For finite counts, 0.5 gives 1, 7.9 gives 7 and 350 gives 200.
    if (count.kind == SCReal::PlusInfinity)
        return SCReal(kMaxStepCount);
    if (count.kind != SCReal::Finite || !std::isfinite(count.value) || count.value < 1.0)
        return SCReal(1.0);
    return SCReal(std::min(std::floor(count.value), static_cast<double>(kMaxStepCount)));
}

void vxEnvelope::GetTraceParameters(SymScalar& variable, SCReal& start, SCReal& end, SCReal& stepCount) const
{
    variable = variable_;
    start = start_;
    end = end_;
    stepCount = stepCount_;
}

namespace {

std::u16string TextOf(const SymScalar& e) { return e.IsNull() ? std::u16string() : e.ToLinearText(15); }

// The kind is compared too, so an infinity never equals a finite number that carries the same
// value field.
bool Differs(SCReal a, SCReal b) { return a.kind != b.kind || !(a.value == b.value); }

} // namespace

std::u16string vxEnvelope::GetTraceParameterText() const { return TextOf(variable_); }

bool vxEnvelope::SetTraceParameters(const SymScalar& variable, SCReal start, SCReal end, SCReal stepCount)
{
    // Clamped before the comparison, so asking for 500 when 200 is stored is no change.
    const SCReal count = ClampStepCount(stepCount);
    const bool changed = TextOf(variable) != TextOf(variable_) || Differs(start, start_) || Differs(end, end_) ||
                         Differs(count, stepCount_);
    variable_ = variable;
    start_ = start;
    end_ = end;
    stepCount_ = count;
    return changed;
}

SCReal vxEnvelope::GetStep() const
{
    // A count of 1 would divide by zero below. From 0 to 10, count 1 gives 11 and count 5 gives 10
    // / 4 = 2.5.
    if (stepCount_.value == 1.0)
        return (end_ - start_) + SCReal(1.0);
    return (end_ - start_) / (stepCount_ - SCReal(1.0));
}

std::vector<SCReal> vxEnvelope::GetTraceValues() const
{
    const int n = static_cast<int>(stepCount_.value);
    std::vector<SCReal> values;
    if (!IsFiniteNumber(start_) || !IsFiniteNumber(end_))
        return values;
    if (n == 1) {
        values.push_back(start_);
        return values;
    }
    // Tested after the single-value case, so a count of 1 yields start even when end lies below
    // it.
    if (SCRealLess(end_, start_))
        return values;
    const SCReal step = GetStep();
    for (int i = 0; i < n; ++i)
        values.push_back(start_ + SCReal(i) * step);
    return values;
}

bool vxEnvelope::HasTracedItem(const vxItemShared& item) const
{
    if (!item)
        return false;
    return std::any_of(traced_.begin(), traced_.end(), [&](const vxItemWeak& w) { return w.lock() == item; });
}

void vxEnvelope::AddTraceTarget(const std::weak_ptr<vxEnvelopeTraceTarget>& target)
{
    // owner_before compares ownership rather than the pointed-to object, so the order still holds
    // for expired entries.
    std::sort(targets_.begin(), targets_.end(),
              [](const auto& a, const auto& b) { return a.owner_before(b); });
    // Stops at the first live target; an expired one behind it stays listed and is skipped by the
    // lock in InvalidateTraces.
    while (!targets_.empty() && targets_.front().expired())
        targets_.erase(targets_.begin());
    if (!target.expired())
        targets_.push_back(target);
}

void vxEnvelope::InvalidateTraces(const SymScalar& changed)
{
    for (const auto& weak : targets_)
        if (const auto target = weak.lock())
            target->TraceInvalidated(changed);
}
