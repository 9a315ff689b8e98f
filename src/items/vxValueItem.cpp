// What the value families share: the result part of measurements and the
// family base.
#include "items/vxValueItem.h"

#include "engine/graph/SymbolicEdges.h"

vxItemSymbolicResult::vxItemSymbolicResult(const ManagerShared& manager, const HandlerShared& handler,
                                           const vxResultSettings& settings)
    : manager_(manager), settings_(settings)
{
    evaluation_.SetHandler(handler);
    name_ = manager ? manager->GetOutputName(settings.name, settings.keepRequestedName) : settings.name;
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
    result.name = name_;
    result.settings = CheckedSettings(result.latest);
    if (evaluation_.angle && !result.latest.IsEmpty())
        result.latest.SetIsAngle(true);
    return result;
}

void vxItemSymbolicResult::StartEvaluation(const vxValue& value)
{
    // The complexity of intermediate variables of the default style decides
    // how far the simplifier may go.
    const std::int32_t k = vxDisplayProperties().GetIvComplexity(16);
    const std::int32_t assumptions = settings_.assumptions ? 1 : 0;
    if (settings_.substitute)
        evaluation_.Start(value, 5 * k, 35 * k, assumptions + 256);
    else
        evaluation_.Start(value, k, 3 * k, assumptions);
    recomputeRequested_ = false;
}

void vxItemSymbolicResult::SetFinishedValue(const vxValue& value)
{
    evaluation_.SetComplete(value);
    recomputeRequested_ = false;
}

bool vxItemSymbolicResult::HoldsValue() const
{
    const vxResult r = evaluation_.Poll();
    return r.first.HasExpression() || r.latest.HasExpression();
}

// ---- family base ----

void vxValueItem::GetValueExpression(SymExpression& out) const { GetValueExpression(out, 0); }

void vxValueItem::GetValueExpression(SymExpression& out, int index) const
{
    out = SymExpression();
    if (index != 0 || !IsValueItem())
        return;
    vxResult r;
    GetCurrentResult(r);
    out = r.GetLatestValue().GetExpression(0);
}

std::uint64_t vxValueItem::FamilyAddedProperties() const
{
    return vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit) | vxPropertyBit(vxDisplayProperties::kHideSymbolBit);
}

void vxValueItem::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxAttachedItem::GetDisplayPropertyMasks(added, kept);
    added |= FamilyAddedProperties();
    kept &= ~FamilyRemovedProperties();
}

vxValue vxValueItem::ReadEdgeValue(const SCGObject& edge) const
{
    const auto* symbolic = dynamic_cast<const SymEdge*>(edge.Get());
    return symbolic == nullptr ? vxValue() : ScalarValue(symbolic->GetSymbolicValue(), IsAngleValue());
}

vxValue vxValueItem::RealModeValue() const
{
    return ScalarValue(SymScalar::ConstructReal(ComputeRealValue()), false);
}

vxValue ScalarValue(const SymScalar& scalar, bool angle)
{
    if (scalar.IsNull())
        return vxValue();
    vxValue value = vxValue::ConstructExpression(SymExpression(scalar), 0);
    if (angle)
        value.SetIsAngle(true);
    return value;
}

std::u16string ValueLinearText(const vxValue& value) { return value.GetExpression(0).ToText(15); }
