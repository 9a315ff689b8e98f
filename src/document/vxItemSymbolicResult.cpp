#include "document/vxItemSymbolicResult.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/DeepTreeCopy.h"
#include "symbolic/nodes/MorpherHook.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/TreeFunctionals.h"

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
        KeepDerived(*initial, false);
    }
}

namespace {

// The scalar parts of a value: the scalar, or a point's or vector's two
// coordinates; none for other values.
std::vector<SymScalar> ScalarParts(const vxValue& value)
{
    if (!value.HasExpression())
        return {};
    const SymExpression e = value.GetExpression(0);
    if (e.GetKind() == SymExpressionKind::Scalar)
        return {e.AsSymScalar()};
    if (const auto* v = dynamic_cast<const SymVector*>(e.GetObject()))
        return {v->GetX(), v->GetY()};
    return {};
}

// Two values of one quantity agree: within a part in 1e8 of their size, or
// as angles a whole number of turns apart. A drawn quantity that is not a
// finite number (the slope of an upright line) tells nothing.
bool Agree(SCReal exact, SCReal drawn, bool angle)
{
    if (!std::isfinite(drawn.value))
        return true;
    if (!std::isfinite(exact.value))
        return false;
    double d = exact.value - drawn.value;
    if (angle)
        d = std::remainder(d, 2.0 * SCReal::Pi);
    return std::fabs(d) <= 1e-8 * std::max({1.0, std::fabs(exact.value), std::fabs(drawn.value)});
}

} // namespace

void vxItemSymbolicResult::KeepDerived(const vxValue& value, bool judgeNow)
{
    derived_.clear();
    derivedAngle_ = value.GetIsAngle() || evaluation_.angle;
    drawing_ = Drawing::Free;
    // Copies that share nothing with the result: the check sets their
    // variables.
    for (const SymScalar& part : ScalarParts(value)) {
        SymScalar copy;
        if (part.IsNull() || !DeepTreeCopy::Copy(part, copy)) {
            derived_.clear();
            return;
        }
        derived_.push_back(copy);
    }
    if (derived_.empty())
        return;
    drawing_ = !judgeNow ? Drawing::Unjudged : ShowsDrawing(nullptr) ? Drawing::Held : Drawing::Free;
}

bool vxItemSymbolicResult::ShowsDrawing(const VariableValues* values) const
{
    const std::vector<SymScalar> drawn = ScalarParts(DrawnValue());
    if (drawn.size() != derived_.size())
        return true;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SymScalar part = derived_[i];
        if (values != nullptr) {
            PresentValuesFunctional present(*values);
            present.Visit(part);
        }
        part.ReevaluateNumeric();
        if (!Agree(part.GetValue(), drawn[i].GetValue(), derivedAngle_))
            return false;
    }
    return true;
}

bool vxItemSymbolicResult::LeftDrawnBranch(const VariableValues& values) const
{
    if (drawing_ == Drawing::Free || GetMeasurementType() == 1)
        return false;
    const bool shows = ShowsDrawing(&values);
    if (drawing_ == Drawing::Unjudged) {
        drawing_ = shows ? Drawing::Held : Drawing::Free;
        return false;
    }
    return !shows;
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
    settings.tooBig = latest.GetSize() > kLargestResultWeight ||
                      (manager_ && latest.GetSize() > manager_->GetTooBigWeight());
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
