// The expression handle: construction, value setters, queries and numeric
// evaluation at variable values. The builders are in SymScalarBuilders.cpp.
#include "symbolic/nodes/SymScalar.h"

#include "symbolic/core/SCName.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/CompiledEvaluation.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SumRValue.h"

SymScalar::SymScalar() : node_(new RVInteger(0)), value_(0.0) { Acquire(); }

SymScalar::SymScalar(RValue* node) : node_(node), value_(node != nullptr ? node->GetNumericValue() : SCReal(0.0))
{
    Acquire();
}

SymScalar SymScalar::Simplify() &&
{
    if (node_->GetRefCount() == 1 && node_->GetTypeId() == NodeType::Sum) {
        const SymScalar held = std::move(*this);
        return static_cast<SumRValue&>(*held).SimplifyGivenUp();
    }
    return node_->Simplify();
}

SymScalar SymScalar::ConstructInt(int n) { return SymScalar(new RVInteger(n), SCReal::ConstructFromInt(n)); }
SymScalar SymScalar::ConstructReal(SCReal x) { return SymScalar(new RVReal(x), x); }

SymScalar SymScalar::ConstructVariable(const SCName& name, SCReal value)
{
    return SymScalar(new RVVariable(name, value), value);
}

SymScalar SymScalar::ConstructVariableText(std::u16string_view text, SCReal value)
{
    return ConstructVariable(SCName::ConstructText(text), value);
}

void SymScalar::SetNumericValue(SCReal v)
{
    value_ = v;
    node_->SetNumericValue(v);
}

void SymScalar::SetNumericValueIfFree(SCReal v)
{
    value_ = v;
    node_->SetNumericValueIfFree(v);
}

int SymScalar::CompareWith(const SymScalar& other, const SymScalarComparison& comparison) const
{
    return node_->CompareWith(*other.node_, comparison);
}

int SymScalar::CompareCanonically(const SymScalar& a, const SymScalar& b)
{
    return a.CompareWith(b, CanonicalComparison());
}

void SymScalar::BindValueZero() { node_->BindValueZero(); }
void SymScalar::ReleaseBinding() { node_->ReleaseBinding(); }

int SymScalar::SetVariableRange(SCReal low, SCReal high) const
{
    const int type = GetTypeId();
    if (type == NodeType::Variable)
        static_cast<RVVariable*>(node_)->SetRange(low, high);
    return type;
}

// The node's ToOwnText counts the level.
std::u16string SymScalar::ToLinearText(int options) const { return node_->ToOwnText(options); }

void SymScalar::MakeUnique()
{
    if (node_ == nullptr)
        return;
    const SCReal keep = value_;
    *this = node_->CopyTree();
    value_ = keep;
}

bool IsNearZero(const SymScalar& x) { return SCRealLess(SCRealAbs(x.GetValue()), SCReal(1e-8)); }

// ---------------------------------------------------------------------------
// Evaluation at variable values

namespace {

// A tree nested beyond the walk limit has no value: a numeric failure is an
// indeterminate value, never an exception, on the paths that draw and drag.
bool IsTreeTooDeep(const AlgebraException& e) { return e.GetCode() == kTreeTooDeepCode; }

// The root's value after a refresh.
SCReal RefreshedValue(RValue& node)
{
    try {
        node.RefreshCachedValue();
    } catch (const AlgebraException& e) {
        if (!IsTreeTooDeep(e))
            throw;
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    }
    return node.GetCachedValue();
}

// The compiled route's value, when it takes the evaluation.
bool RepeatedValue(RValue& root, const SymScalar* variables, const SCReal* values, int n, SCReal& result)
{
    try {
        return CompiledEvaluation::EvaluateRepeated(root, variables, values, n, result);
    } catch (const AlgebraException& e) {
        if (!IsTreeTooDeep(e))
            throw;
        result = SCReal::ConstructFromKind(SCReal::Indeterminate);
        return true;
    }
}

}  // namespace

// An expression evaluated again with the same variables takes its compiled
// form (CompiledEvaluation::EvaluateRepeated), which gives the same value
// and leaves the nodes as the node-by-node evaluation below.
SCReal SymScalar::EvaluateAt(const SymScalar& variable, SCReal v) const
{
    // Not a variable: no value can be meant, and 0 would pass for a root.
    if (variable.GetTypeId() != NodeType::Variable)
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    auto& x = static_cast<RVVariable&>(*variable);
    SCReal result;
    // Recomputing the variable in this pass keeps v, not its own value.
    x.SetHasOwnValue(false);
    if (!RepeatedValue(*node_, &variable, &v, 1, result)) {
        const std::int32_t now = GlobalEvaluationStamp::Advance();
        x.SetCachedValue(v);
        x.SetValueStamp(now);
        result = RefreshedValue(*node_);
    }
    x.SetHasOwnValue(true);
    return result;
}

SCReal SymScalar::EvaluateAtMany(const SymScalar* variables, const SCReal* values, int n) const
{
    SCReal result;
    if (RepeatedValue(*node_, variables, values, n, result))
        return result;
    const std::int32_t now = GlobalEvaluationStamp::Advance();
    for (int i = 0; i < n; ++i) {
        variables[i]->SetCachedValue(values[i]);
        variables[i]->SetValueStamp(now);
    }
    return RefreshedValue(*node_);
}

void SymScalar::ReevaluateNumeric()
{
    GlobalEvaluationStamp::Advance();
    value_ = RefreshedValue(*node_);
}

bool SymScalar::AddAssign(const SymScalar& other)
{
    *this = SymAdd(*this, other);
    return true;
}

bool SymScalar::SubtractAssign(const SymScalar& other)
{
    *this = SymSubtract(*this, other);
    return true;
}

bool SymScalar::MultiplyAssign(const SymScalar& other)
{
    *this = SymMultiply(*this, other);
    return true;
}
