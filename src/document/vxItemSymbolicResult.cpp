#include "document/vxItemSymbolicResult.h"

#include "document/vxDisplayProperties.h"

namespace {
// The display kind whose intermediate-variable complexity bounds the passes.
constexpr int kResultDisplayKind = 16;
// Pass limits per unit of complexity, and the option bits of the passes.
constexpr std::int32_t kLimitPerComplexityA = 5, kLimitPerComplexityB = 35;
constexpr std::int32_t kFullSubstitution = 256, kUseAssumptions = 1;
} // namespace

vxItemSymbolicResult::vxItemSymbolicResult(const std::shared_ptr<vxBackgroundEvaluate::Handler>& handler,
                                           const std::shared_ptr<vxResultGenerator::Manager>& manager,
                                           const vxResultSettings& settings, const vxValue* initial)
    : manager_(manager), settings_(settings)
{
    evaluation_.SetHandler(handler);
    if (manager_)
        outputName_ = manager_->GetOutputName(settings.name, settings.keepRequestedName);
    if (initial != nullptr && !initial->IsEmpty()) {
        evaluation_.SetComplete(*initial);
        stale_ = false;
        started_ = true;
    }
}

bool vxItemSymbolicResult::NeedsSymbolicUpdate() const { return measurementType == 0 && (stale_ || !started_); }

bool vxItemSymbolicResult::UpdateSymbolicResult(vxDoc& doc)
{
    vxValue value;
    if (!ComputeSymbolicValue(doc, value))
        return false;
    const std::int32_t k = vxDisplayProperties().GetIvComplexity(kResultDisplayKind);
    const std::int32_t options =
        (settings_.substitute ? kFullSubstitution : 0) | (settings_.assumptions ? kUseAssumptions : 0);
    evaluation_.Start(value, k * kLimitPerComplexityA, k * kLimitPerComplexityB, options);
    stale_ = false;
    started_ = true;
    ++updates_;
    return true;
}

vxResult vxItemSymbolicResult::GetSymbolicResult()
{
    vxResult result = evaluation_.Poll();
    result.settings = settings_;
    result.name = outputName_;
    return result;
}
