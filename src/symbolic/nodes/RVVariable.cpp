// Variables: value, binding, texts, calculus and order.
#include "symbolic/nodes/RVVariable.h"

#include <utility>

#include "symbolic/nodes/ExpressionValueFunction.h"
#include "symbolic/nodes/CodeGenerator.h"
#include "symbolic/nodes/RVNumeric.h"

#include "symbolic/nodes/SymScalarFunctional.h"

RVVariable::RVVariable() = default;

// Seeds the cached value along with the own value, so both agree before the first
// UpdateCachedValue.
RVVariable::RVVariable(const SCName& name, SCReal value) : name_(name), ownValue_(value)
{
    SetCachedValue(value);
}

// Written out by hand, so a field added to the class must be added here too, or copies silently
// get its default. The RValue base copies its own part.
RVVariable::RVVariable(const RVVariable& other)
    : RValue(other),
      name_(other.name_),
      bound_(other.bound_),
      definition_(other.definition_),
      ownValue_(other.ownValue_),
      fixed_(other.fixed_),
      hasOwnValue_(other.hasOwnValue_),
      rangeMinimum_(other.rangeMinimum_),
      rangeMaximum_(other.rangeMaximum_),
      rangeSet_(other.rangeSet_)
{
}

bool RVVariable::GetRange(SCReal& minimum, SCReal& maximum) const
{
    // Without a range both outputs are left untouched, so callers must test the result before
    // reading them.
    if (!rangeSet_)
        return false;
    minimum = rangeMinimum_;
    maximum = rangeMaximum_;
    return true;
}

void RVVariable::SetRange(SCReal minimum, SCReal maximum)
{
    CanonicalMarks::Invalidate();
    rangeMinimum_ = minimum;
    rangeMaximum_ = maximum;
    rangeSet_ = true;
}

bool RVVariable::IsNamedBy(const SymScalar& x) const
{
    // The type test has to come first, because it is what makes the cast valid. An intermediate
    // variable with the same name has another type id and does not match.
    return x.GetTypeId() == NodeType::Variable && IsSameVariable(static_cast<const RVVariable&>(*x));
}

// ---------------------------------------------------------------------------
// Value and binding

SCReal RVVariable::GetNumericValue() const { return bound_ ? definition_.GetValue() : ownValue_; }

// A bound variable refreshes its definition first and then copies the result, so the copy is not
// outdated. When unbound with hasOwnValue_ clear, neither branch runs and the cached value set
// from outside survives.
void RVVariable::UpdateCachedValue()
{
    if (bound_) {
        definition_->RefreshCachedValue();
        SetCachedValue(definition_->GetCachedValue());
    } else if (hasOwnValue_) {
        SetCachedValue(ownValue_);
    }
}

void RVVariable::SetNumericValueIfFree(SCReal v)
{
    // A fixed variable ignores the call entirely: the value stays and the canonical marks remain
    // valid.
    if (!fixed_) {
        CanonicalMarks::Invalidate();
        ownValue_ = v;
    }
}

// The own value is not touched here, so it is available again after Unbind.
void RVVariable::Bind(const SymScalar& definition)
{
    // Simplified before anything changes: a cancelled simplification must
    // leave the variable free, not bound with no one to release it.
    SymScalar simplified = definition.Simplify();
    CanonicalMarks::Invalidate();
    bound_ = true;
    definition_ = std::move(simplified);
}

void RVVariable::Unbind()
{
    CanonicalMarks::Invalidate();
    bound_ = false;
    definition_ = Integer(0);
    // Must follow the clearing of bound_, since the update branches on it. With hasOwnValue_ set,
    // the cache returns from the definition's value to the own value.
    UpdateCachedValue();
}

// ---------------------------------------------------------------------------
// Texts

std::u16string RVVariable::MakeOwnText(int options) const
{
    return bound_ ? definition_.ToLinearText(options) : name_->ToSyntaxText();
}

std::u16string RVVariable::MakeMathematicaText(int) const { return name_->ToMathematicaText(false); }
std::u16string RVVariable::MakeJavaText(int) const { return name_->ToJavaText(); }
std::u16string RVVariable::MakeCText() const { return name_->ToCText(); }
std::u16string RVVariable::MakeCSharpText() const { return name_->ToCText(); }
std::u16string RVVariable::MakeVisualBasicText(int) const { return name_->ToCText(); }
std::u16string RVVariable::MakeMapleText(int) const { return name_->ToMapleText(false); }
std::u16string RVVariable::MakeMuPADText(int) const { return name_->ToMuPADText(false); }
std::u16string RVVariable::MakeDeriveText(int) const { return name_->ToDeriveText(false); }
std::u16string RVVariable::MakeMaximaText(int) const { return name_->ToMaximaText(false); }
std::u16string RVVariable::MakeNspireText(int) const { return name_->ToNspireText(false); }

std::u16string RVVariable::MakeContentMathML(const ContentMathMLOptions& options) const
{
    std::u16string s = u"<ci";
    s += options.CloseVariableTag(RealTextKeepingDigits(GetNumericValue(), kDefaultTextOptions));
    s += name_.ToMathMLText();
    s += u"</ci>";
    return s;
}

// ---------------------------------------------------------------------------
// Calculus

// d x/d x -> 1;  d x/d y -> 0;  a bound variable -> 0
SymScalar RVVariable::Derivative(const SymScalar& variable) const
{
    return Integer(!bound_ && IsNamedBy(variable) ? 1 : 0);
}

SymScalar RVVariable::Substitute(const SymScalar& variable, const SymScalar& value, bool) const
{
    // The binding wins over the name, and the definition is returned without substituting inside
    // it. With x bound to 3, replacing x by 5 still gives 3; a free x gives 5, and a free y gives
    // itself.
    if (bound_)
        return definition_;
    if (IsNamedBy(variable))
        return value;
    return Self();
}

namespace {

// Counts the open passes on this thread. A counter rather than a flag, so that a nested evaluation
// ending does not close the pass around it.
thread_local int passValuesDepth = 0;

}  // namespace

bool ExpressionValueFunction::PassValuesOpen() noexcept { return passValuesDepth > 0; }

SCReal ExpressionValueFunction::Evaluate(SCReal x)
{
    // Outside a pass the counter is not raised, so variables do not trust their stamped values
    // unless an enclosing pass on this thread is already open.
    if (!inPass_)
        return expression_->EvaluateWithValues(variable_, x);
    // The destructor lowers the counter on every exit, including an exception thrown by the
    // evaluation; a missed decrement would leave the pass open for later evaluations on this
    // thread.
    struct Open {
        Open() { ++passValuesDepth; }
        ~Open() { --passValuesDepth; }
    } open;
    return expression_->EvaluateWithValues(variable_, x);
}

SCReal RVVariable::ComputeWithValues(const SymScalar& variable, SCReal value) const
{
    // The variable being evaluated is answered first, so a cached value can't override the value
    // passed in. A bound variable skips this test, even when its name matches.
    if (!bound_ && IsNamedBy(variable))
        return value;
    // Stamped in the current pass: the value the pass set or computed.
    if (ExpressionValueFunction::PassValuesOpen() && !IsValueStale())
        return GetCachedValue();
    return bound_ ? definition_.GetValue() : GetNumericValue();
}

void RVVariable::MarkDependency(const SymScalar& variable)
{
    // The first mark stays: a node reached again, or asked about another variable, keeps its
    // earlier answer until the mark is back to Unset.
    if (GetDependencyMark() != DependencyMark::Unset)
        return;
    // A bound variable is independent of everything.
    const bool depends = !bound_ && IsNamedBy(variable);
    SetDependencyMark(depends ? DependencyMark::Depends : DependencyMark::Independent);
}

SymScalar RVVariable::SimplifyExact() const { return bound_ ? definition_->SimplifyExact() : Self(); }
// A free variable is not zero even when its own value is 0, because that value can change; only a
// binding can make it zero.
bool RVVariable::IsZero() const { return bound_ && definition_.IsZero(); }
bool RVVariable::IsExactZero() const { return bound_ && definition_.IsExactZero(); }

bool RVVariable::AsRationalMultipleOfPi(std::int16_t& residue, std::int16_t& denominator) const
{
    return bound_ && definition_->AsRationalMultipleOfPi(residue, denominator);
}

void RVVariable::ApplyFunctionalToOperands(SymScalarFunctional& functional)
{
    // Marks are voided before the visit, whatever the functional then does to the definition. The
    // definition is visited even while the variable is unbound.
    CanonicalMarks::Invalidate();
    functional.Visit(definition_);
}

// ---------------------------------------------------------------------------
// Order and copies

int RVVariable::CompareCanonical(const RValue& other) const
{
    if (other.GetTypeId() != NodeType::Variable)
        return RValue::CompareCanonical(other);
    return name_.Compare(static_cast<const RVVariable&>(other).name_);
}

// Value and binding are left out on purpose of CompareCanonical, which ignores them too: two nodes
// named x with values 1 and 2 compare equal and so need equal hashes.
std::uint32_t RVVariable::ComputeStructuralHash() const
{
    std::uint32_t hash = MixHash(0, static_cast<std::uint32_t>(GetTypeId()));
    for (const char16_t unit : name_.GetText())
        hash = MixHash(hash, unit);
    return hash;
}

// A variable counts as the first power of itself, so comparing equal to x is enough.
bool RVVariable::IsPositivePowerOf(const SymScalar& x) const { return CompareCanonical(*x) == 0; }

// Goes through the copy constructor, so binding, range and the fixed flag come along, and later
// value changes to the copy leave this node alone.
SymScalar RVVariable::CopyTreeAndVariables() const { return SymScalar(new RVVariable(*this)); }

// Generator text

std::u16string RVVariable::MakeGeneratorText(const CodeGenerator& generator) const
{
    return generator.IdentifierText(MakeCText());
}
