// Expression items: parsing what was typed, substituting the results the
// expression names, and following those names through other expressions.
#include "items/vxExpression.h"

#include <algorithm>

#include "symbolic/core/SCBufObject.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "document/vxKindVisitor.h"
#include "mathlayout/MUIEditor.h"
#include "toolkit/WxText.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// The linear-text options of the shown expression and of the names of the
// document's variables.
constexpr int kNameTextOptions = 15;

vxExpression::ResultCollector& Collector()
{
    static vxExpression::ResultCollector collector = nullptr;
    return collector;
}

// The variables themselves, in the object's canonical order.
std::vector<SymScalar> Variables(const SymExpression& e)
{
    std::vector<SymScalar> variables;
    if (e.GetObject() == nullptr)
        return variables;
    OrderedSymScalarList list;
    e.GetObject()->CollectVariables(list);
    for (std::int32_t i = 0; i < list.GetCount(); ++i)
        variables.push_back(*list.ItemAt(static_cast<std::size_t>(i)));
    return variables;
}

} // namespace

void vxExpression::SetResultCollector(ResultCollector collector) { Collector() = collector; }

vxExpression::vxExpression(double x, double y, const MUIObjectHandle& object, const HandlerShared& handler,
                           const ManagerShared& manager, const vxResultSettings& settings, int valueMode,
                           const vxValue* initial, bool typedInDegrees)
    : vxExpressionAnnotation(x, y, object), vxItemSymbolicResult(handler, manager, settings, initial)
{
    SymExpression parsed;
    if (ParseMUIToSymExpression(GetAnnotationObject(), parsed, false, false) && typedInDegrees &&
        parsed.GetObject() != nullptr)
        parsed = SymExpression(parsed.GetObject()->ToRadianTrigs());
    // Without an initial value the result base starts due for recomputing;
    // with one it holds that value as the finished result.
    ApplyExpression(parsed);
    valueMode_ = valueMode;
}

void vxExpression::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxItem::GetDisplayPropertyMasks(added, kept);
    added |= vxPropertyBit(vxDisplayProperties::kDecimalDigitsBit) | vxPropertyBit(vxDisplayProperties::kHideSymbolBit);
}

bool vxExpression::GetResultSettings(vxResultSettings& out) const
{
    vxResult r;
    GetCurrentResult(r);
    out = CheckedSettings(r.latest);
    return true;
}

wxString vxExpression::GetTypeName() const { return _("expression"); }

void vxExpression::GetCurrentResult(vxResult& out) const
{
    if (valueMode_ == 1) {
        out = vxResult::ConstructValue(typedValue_, vxResultComplete);
        out.name = GetOutputName();
        out.settings = CheckedSettings(out.latest);
        return;
    }
    out = EvaluationResult();
    if (circular_)
        out.text = ToU16String(_("Circular Reference"));
}

SCReal vxExpression::GetRealValue() const
{
    const SymExpression e = typedValue_.GetExpression(0);
    return e.GetKind() == SymExpressionKind::Scalar ? e.AsSymScalar().GetValue() : SCReal(0.0);
}

void vxExpression::SetExpression(const SymExpression& expression)
{
    ApplyExpression(expression);
    MarkStale();
}

void vxExpression::RestoreTypedExpression(const SymExpression& expression)
{
    // Shown as the edit that typed it showed it: the text read back was
    // parsed again, and 3/2 would show as the product it parses to.
    ApplyExpression(expression);
}

namespace {

bool SameStoredForm(const SymExpression& a, const SymExpression& b)
{
    const RefHandle<SCBufObject> first = a.WriteToBuffer(), second = b.WriteToBuffer();
    return first && second && first->GetSize() == second->GetSize() &&
           std::equal(first->GetData(), first->GetData() + first->GetSize(), second->GetData());
}

} // namespace

void vxExpression::BindDefinedFunctions(const std::map<std::u16string, SymFunction>& defined, bool recompute)
{
    const SymExpression typed = typedValue_.GetExpression(0);
    if (!recompute && !vxAppliesOtherFunctions(typed, defined))
        return;
    // Worked out again whenever it applies one of them.
    const SymExpression bound = vxApplyDefinedFunctions(typed, defined);
    if (bound.GetObject() == typed.GetObject())
        return;
    ApplyExpression(bound);
    // A value read back whose functions are stored alike with the ones it
    // now applies keeps the result it was read with: working it out again
    // would change nothing but the file's request number.
    if (!recompute && SameStoredForm(bound, typed))
        return;
    MarkStale();
}

void vxExpression::ApplyExpression(const SymExpression& expression)
{
    typedValue_ = vxValue::ConstructExpression(expression, 0);
    // What failed to parse stays shown as it was typed.
    if (!expression.IsEmpty())
        SetAnnotationObject(MUIStringHandleFromText(expression.ToText(kNameTextOptions)));
    evaluationValue_ = vxValue::ConstructExpression(
        expression.GetObject() != nullptr ? expression.GetObject()->SimplifiedExpression() : expression, 0);
}

bool vxExpression::NeedsSymbolicUpdate() const
{
    return numeric_ || AwaitsResult();
}

bool vxExpression::AwaitsResult() const { return NeedsRecompute() || (!HoldsValue() && !circular_); }

bool vxExpression::Evaluate(vxDoc* doc, FigureEngine* engine)
{
    return UpdateFrom([&](vxValue& value) { return ComputeValue(doc, engine, value); });
}

bool vxExpression::ComputeSymbolicValue(vxDoc& doc, vxValue& value)
{
    return ComputeValue(&doc, FigureEngineOf(doc), value);
}

bool vxExpression::ComputeValue(vxDoc* doc, FigureEngine* engine, vxValue& out)
{
    referenced_.clear();
    evaluated_ = false;
    passes_ = substitutions_ = 0;
    SymExpression c = evaluationValue_.GetExpression(0);
    if (doc != nullptr && engine != nullptr && c.GetObject() != nullptr && Collector() != nullptr) {
        // Numeric as soon as one result it names is a number. The results
        // are first read in the form of the last evaluation (at every motion
        // a numeric one stays numeric); their settings are the same in both.
        const std::set<std::u16string> names = ExpressionVariableNames(c);
        std::size_t expressionCount = 0;
        ResultMap results = CollectResults(*doc, names, &expressionCount);
        bool numeric = false;
        for (const std::u16string& name : names) {
            const auto used = results.find(name);
            if (used != results.end() && !used->second.settings.spareFlag) {
                numeric = true;
                break;
            }
        }
        if (numeric != numeric_) {
            numeric_ = numeric;
            results = CollectResults(*doc, names);
        }
        if (!Substitute(*doc, names, std::move(results), expressionCount, c))
            return false;
    }
    if (numeric_ && c.GetObject() != nullptr)
        c = c.GetObject()->NumericExpression();
    vxResultSettings settings = GetSymbolicSettings();
    settings.spareFlag = !numeric_;
    SetSymbolicSettings(settings);
    out = vxValue::ConstructExpression(c, GetDefaultAngleMode());
    evaluated_ = true;
    return true;
}

vxExpression::ResultMap vxExpression::CollectResults(vxDoc& doc, const std::set<std::u16string>& names,
                                                     std::size_t* expressionCount) const
{
    ResultMap measurements, expressions;
    const std::size_t count = Collector()(doc, numeric_, names, measurements, expressions);
    if (expressionCount != nullptr)
        *expressionCount = count;
    for (auto& [name, result] : measurements)
        expressions[name] = std::move(result);
    return expressions;
}

bool vxExpression::Substitute(vxDoc& doc, std::set<std::u16string> names, ResultMap results,
                              std::size_t expressionCount, SymExpression& p)
{
    const std::u16string own = GetOutputName().GetText();
    const int angleForm = GetDefaultAngleMode();
    // Results that reintroduce each other's names would substitute for
    // ever: a name is substituted once per evaluation, and the passes are
    // bounded by the chain of expressions a value can pass through.
    std::set<std::u16string> substituted;
    bool again = true;
    for (std::size_t pass = 0; again && pass <= expressionCount; ++pass) {
        ++passes_;
        again = false;
        const std::vector<SymScalar> variables = Variables(p);
        // Names the substituted values brought in are looked up now.
        bool grown = false;
        for (const SymScalar& variable : variables)
            grown = names.insert(VariableNameText(variable)).second || grown;
        if (grown)
            results = CollectResults(doc, names);
        for (const SymScalar& variable : variables) {
            const std::u16string name = VariableNameText(variable);
            if (name == own)
                return false;
            referenced_.insert(name);
            SymScalar value;
            const auto found = results.find(name);
            if (found != results.end()) {
                const vxValue& v = numeric_ ? found->second.latest : found->second.first;
                const SymExpression e = v.HasExpression() ? v.GetExpression(angleForm) : SymExpression();
                if (e.GetKind() != SymExpressionKind::Scalar)
                    continue;
                value = e.AsSymScalar();
            } else {
                vxVariable known;
                if (!numeric_ || !doc.GetVariables().LookupVariable(variable.ToLinearText(kNameTextOptions), known))
                    continue;
                value = SymScalar::ConstructReal(known.value.GetValue());
            }
            if (!substituted.insert(name).second)
                return true;  // met again: its value leads back to itself
            p = p.GetObject()->SubstitutedExpression(variable, value);
            ++substitutions_;
            again = true;
            if (p.GetObject() == nullptr)
                return true;
        }
    }
    return true;
}

bool vxExpression::DependsOn(vxDoc* doc, const std::u16string& name) const
{
    if (!evaluated_)
        return false;
    if (referenced_.count(name) != 0)
        return true;
    if (doc == nullptr)
        return false;
    std::map<std::u16string, const vxExpression*> byName;
    std::vector<vxItemShared> held;
    vxWalkKind<vxExpression>(*doc, [&](const vxItemWeak& self) {
        const vxLockedItem<vxExpression> e(self);
        if (e) {
            held.push_back(e.shared);
            byName.emplace(e->GetOutputName().GetText(), e.item);
        }
    });
    // Through the expressions this one uses, each looked at once, so that a
    // cycle among them ends.
    std::set<std::u16string> visited{GetOutputName().GetText()};
    std::vector<std::u16string> pending(referenced_.begin(), referenced_.end());
    while (!pending.empty()) {
        const std::u16string next = std::move(pending.back());
        pending.pop_back();
        if (!visited.insert(next).second)
            continue;
        const auto found = byName.find(next);
        if (found == byName.end() || !found->second->evaluated_)
            continue;
        const std::set<std::u16string>& uses = found->second->referenced_;
        if (uses.count(name) != 0)
            return true;
        pending.insert(pending.end(), uses.begin(), uses.end());
    }
    return false;
}

void vxExpression::InvalidateExpression(vxDoc& doc, bool numericOnly)
{
    if (numericOnly && !numeric_)
        return;
    MarkStale();
    Evaluate(&doc, FigureEngineOf(doc));
}

void vxExpression::GetUsedNames(std::set<std::u16string>& names) const { names = ExpressionVariableNames(typedValue_.GetExpression(0)); }
