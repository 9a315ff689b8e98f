#include "document/vxItemSymbolicResult.h"

#include "document/vxDisplayProperties.h"
#include "symbolic/nodes/MorpherHook.h"

namespace {
// The display kind whose intermediate-variable complexity bounds the passes.
constexpr int kResultDisplayKind = 16;
// Option bits of the passes: full substitution and simplification, use of
// assumptions.
constexpr std::int32_t kFullSubstitution = 256, kUseAssumptions = 1;
} // namespace

vxItemSymbolicResult::vxItemSymbolicResult(const HandlerShared& handler, const ManagerShared& manager,
                                           const vxResultSettings& settings, const vxValue* initial)
    : manager_(manager), settings_(settings)
{
    evaluation_.SetHandler(handler);
    outputName_ = manager_ ? manager_->GetOutputName(settings.name, settings.keepRequestedName) : settings.name;
    if (initial != nullptr && initial->HasExpression()) {
        evaluation_.SetComplete(*initial);
        stale_ = false;
    }
}

bool vxItemSymbolicResult::SetOutputNameFromText(const std::u16string& text)
{
    if (text.empty() || text == outputName_.GetText())
        return false;
    const SCName name = SCName::ConstructText(text);
    if (manager_) {
        if (!manager_->ReserveName(name))
            return false;
        manager_->ReleaseName(outputName_);
    }
    outputName_ = name;
    settings_.name = name;
    return true;
}

bool vxItemSymbolicResult::NeedsRecompute() const
{
    if (GetMeasurementType() == 1)
        return false;
    if (stale_)
        return true;
    const std::int32_t status = EvaluationResult().status;
    return status != vxResultPending && status != vxResultComplete;
}

bool vxItemSymbolicResult::UpdateSymbolicResult(vxDoc& doc)
{
    return UpdateFrom([&](vxValue& value) { return ComputeSymbolicValue(doc, value); });
}

vxResultSettings vxItemSymbolicResult::CheckedSettings(const vxValue& latest) const
{
    vxResultSettings settings = settings_;
    settings.tooBig = manager_ && latest.GetSize() > manager_->GetTooBigWeight();
    return settings;
}

vxResult vxItemSymbolicResult::EvaluationResult() const
{
    vxResult result = evaluation_.Poll();
    result.name = outputName_;
    result.settings = CheckedSettings(result.latest);
    if (evaluation_.angle && !result.latest.IsEmpty())
        result.latest.SetIsAngle(true);
    return result;
}

void vxItemSymbolicResult::StartEvaluation(const vxValue& value)
{
    // The complexity of intermediate variables of the default style decides
    // how far the simplifier may go; substitution allows it more.
    // A record without overrides answers the kind's current default; made
    // once, as making one is dearer than the rest of a start.
    static const vxDisplayProperties plain;
    const std::int32_t k = plain.GetIvComplexity(kResultDisplayKind);
    const std::int32_t options = (settings_.assumptions ? kUseAssumptions : 0) |
                                 (measuresFigure_ ? static_cast<std::int32_t>(SimplificationRequest::kRootsHaveValues) : 0);
    if (settings_.substitute)
        evaluation_.Start(value, 5 * k, 35 * k, options | kFullSubstitution);
    else
        evaluation_.Start(value, k, 3 * k, options);
    stale_ = false;
}

bool vxItemSymbolicResult::HoldsValue() const
{
    const vxResult r = evaluation_.Poll();
    return r.first.HasExpression() || r.latest.HasExpression();
}
