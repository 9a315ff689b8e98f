// Family base of the n-ary nodes: operand handling, numeric fold, flattening,
// operand-sequence order and joined texts.
#include "symbolic/nodes/NaryRValue.h"

#include <algorithm>

#include "symbolic/algebra/SymScalarFunctional.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/CanonicalComparison.h"

namespace {

template <class F>
NaryRValue::OperandList Mapped(const NaryRValue::OperandList& operands, F f)
{
    NaryRValue::OperandList out;
    out.reserve(operands.size());
    for (const SymScalar& operand : operands)
        out.push_back(f(operand));
    return out;
}

}  // namespace

NaryRValue::NaryRValue(const SymScalar& a, const SymScalar& b) : operands_{a, b} {}
NaryRValue::NaryRValue(OperandList operands) : operands_(std::move(operands)) {}

NaryRValue::NaryRValue(const SymScalarList& operands)
{
    operands_.reserve(static_cast<std::size_t>(operands.GetCount()));
    for (const SymScalar* operand : operands)
        operands_.push_back(*operand);
}

// ---------------------------------------------------------------------------
// Numeric value

SCReal NaryRValue::GetNumericValue() const
{
    SCReal acc = IdentityElement().GetValue();
    for (const SymScalar& operand : operands_)
        acc = CombineNumericValues(acc, operand.GetValue());
    return acc;
}

void NaryRValue::UpdateCachedValue()
{
    for (std::size_t i = operands_.size(); i-- > 0;)
        operands_[i]->RefreshCachedValue();
    SCReal acc = IdentityElement().GetValue();
    for (const SymScalar& operand : operands_)
        acc = CombineNumericValues(acc, operand->GetCachedValue());
    SetCachedValue(acc);
}

SCReal NaryRValue::EvaluateWithValues(const SymScalar& variable, SCReal value) const
{
    SCReal acc = IdentityElement().GetValue();
    for (const SymScalar& operand : operands_)
        acc = CombineNumericValues(acc, operand->EvaluateWithValues(variable, value));
    return acc;
}

// ---------------------------------------------------------------------------
// Text and content MathML

std::u16string NaryRValue::ToContentMathML(const ContentMathMLOptions& options) const
{
    std::u16string content = MathMLEmptyElement(ContentMathMLOperator());
    for (const SymScalar& operand : operands_)
        content += operand->ToContentMathML(options);
    return MathMLApply(content);
}

std::u16string NaryRValue::JoinOwnTexts(std::u16string_view open, std::u16string_view separator,
                                        std::u16string_view close, int options) const
{
    return JoinOperandTexts(open, separator, close,
                            [options](const SymScalar& x) { return x.ToLinearText(options); });
}

// ---------------------------------------------------------------------------
// Calculus and rewriting

SymScalar NaryRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    return CreateLike(Mapped(operands_, [&](const SymScalar& x) { return x->Derivative(variable); }));
}

SymScalar NaryRValue::DerivativeWithRespectTo(const SymScalar& e) const
{
    return CreateLike(Mapped(operands_, [&](const SymScalar& x) { return x->DerivativeWithRespectTo(e); }));
}

SymScalar NaryRValue::Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Self();
    return CreateLike(
        Mapped(operands_, [&](const SymScalar& x) { return x->Substitute(variable, value, descend); }));
}

// The node itself when no operand changes, so that simplifying a canonical
// tree again builds nothing.
SymScalar NaryRValue::SimplifyOperands() const
{
    OperandList simplified = Mapped(operands_, [](const SymScalar& x) { return x.Simplify(); });
    if (HoldsSameOperands(simplified))
        return Self();
    return CreateLike(simplified);
}

void NaryRValue::ApplyFunctionalToOperands(SymScalarFunctional& functional)
{
    for (SymScalar& operand : operands_) {
        AlgebraCancel::ThrowIfCancelled();
        functional.Visit(operand);
    }
}

SymScalar NaryRValue::WithoutLastOperand() const
{
    if (operands_.size() < 2)
        return IdentityElement();
    if (operands_.size() == 2)
        return operands_[0];
    return CreateLike(OperandList(operands_.begin(), operands_.end() - 1));
}

SymScalar NaryRValue::CopyTree() const
{
    return CreateLike(Mapped(operands_, [](const SymScalar& x) { return x->CopyTree(); }));
}

SymScalar NaryRValue::CopyTreeAndVariables() const
{
    return CreateLike(Mapped(operands_, [](const SymScalar& x) { return x->CopyTreeAndVariables(); }));
}

bool NaryRValue::IsConstant() const
{
    return std::all_of(operands_.begin(), operands_.end(), [](const SymScalar& x) { return x->IsConstant(); });
}

// Every operand is marked (no early exit), so later walks find their marks.
void NaryRValue::MarkDependency(const SymScalar& variable)
{
    if (GetDependencyMark() != DependencyMark::Unset)
        return;
    bool depends = false;
    for (SymScalar& operand : operands_) {
        operand->MarkDependency(variable);
        depends = depends || operand->GetDependencyMark() == DependencyMark::Depends;
    }
    SetDependencyMark(depends ? DependencyMark::Depends : DependencyMark::Independent);
}

// ---------------------------------------------------------------------------
// Order

int NaryRValue::CompareOperands(const RValue& other, const SymScalarComparison& comparison) const
{
    // Called for nodes of one kind only; the kind is the class.
    if (other.GetTypeId() != GetTypeId())
        return 0;
    const auto* peer = static_cast<const NaryRValue*>(&other);
    return CompareOperandSequences(comparison, operands_, peer->operands_);
}

int NaryRValue::CompareOperandSequences(const SymScalarComparison& comparison, std::span<const SymScalar> first,
                                        std::span<const SymScalar> second)
{
    const std::size_t n = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int r = comparison.Compare(first[i], second[i]);
        if (r != 0)
            return r;
    }
    if (first.size() > n)
        return 1;
    return second.size() > n ? 2 : 0;
}

void SortSymScalars(std::vector<SymScalar>& list, const SymScalarComparison& comparison)
{
    // A list in order (every canonical operand list) costs one pass.
    bool sorted = true;
    for (std::size_t i = 1; i < list.size() && sorted; ++i)
        sorted = comparison.Compare(list[i - 1], list[i]) != 1;
    if (sorted)
        return;
    // Stable, so operands that compare equal keep their order, as the
    // exchange sort of short lists would keep it.
    std::stable_sort(list.begin(), list.end(),
                     [&comparison](const SymScalar& a, const SymScalar& b) { return comparison.Compare(a, b) == 2; });
}

void NaryRValue::SortOperandsBy(const SymScalarComparison& comparison) { SortSymScalars(operands_, comparison); }

// ---------------------------------------------------------------------------
// Operands

SymScalar NaryRValue::GetFirstOperand() const { return operands_.size() > 0 ? operands_[0] : Integer(0); }
SymScalar NaryRValue::GetSecondOperand() const { return operands_.size() > 1 ? operands_[1] : Integer(0); }
SymScalar NaryRValue::GetThirdOperand() const { return operands_.size() > 2 ? operands_[2] : Integer(0); }
SymScalar NaryRValue::GetFourthOperand() const { return operands_.size() > 3 ? operands_[3] : Integer(0); }
SymScalar NaryRValue::GetLastOperand() const { return operands_.empty() ? Integer(0) : operands_.back(); }
SymScalar* NaryRValue::GetFirstOperandCell() { return operands_.empty() ? nullptr : &operands_[0]; }
SymScalar* NaryRValue::GetSecondOperandCell() { return operands_.size() > 1 ? &operands_[1] : nullptr; }
SymScalar* NaryRValue::GetLastOperandCell() { return operands_.empty() ? nullptr : &operands_.back(); }
int NaryRValue::GetOperandCount() const { return static_cast<int>(operands_.size()); }

// ---------------------------------------------------------------------------
// Family defaults

SCReal NaryRValue::CombineNumericValues(SCReal, SCReal) const { return SCReal(0.0); }
SymScalar NaryRValue::CombineNumbers(const SymScalar&, const SymScalar&) const { return Self(); }
SymScalar NaryRValue::MakeRepeated(const SymScalar&, const SymScalar&) const { return Self(); }
std::u16string NaryRValue::ContentMathMLOperator() const { return {}; }
bool NaryRValue::IsIdentityNumber(const SymScalar&) const { return false; }
bool NaryRValue::IsAbsorbingNumber(const SymScalar&) const { return false; }
bool NaryRValue::NumberGoesFirst() const { return true; }
SymScalar NaryRValue::IdentityElement() const { return Integer(0); }

// ---------------------------------------------------------------------------
// Flattening

// (a + (b + c)) -> a + b + c: a nested operand of this node's kind is replaced
// by its own operands at the end of the list, where the same walk meets them
// again, so nesting of any depth goes. Each splice removes one node of the
// finite tree, so the walk ends.
void NaryRValue::Flatten() { FlattenList(operands_, GetTypeId()); }

void NaryRValue::FlattenList(OperandList& list, int kind)
{
    std::size_t i = 0;
    while (i < list.size()) {
        if (list[i].GetTypeId() != kind) {
            ++i;
            continue;
        }
        const SymScalar nested = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        const OperandList& inner = static_cast<const NaryRValue&>(*nested).operands_;
        list.insert(list.end(), inner.begin(), inner.end());
    }
}
