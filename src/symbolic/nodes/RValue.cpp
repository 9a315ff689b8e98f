// The node base: defaults of every node operation, type-id precedences and
// the small shared records.
#include "symbolic/nodes/RValue.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/SCBigInteger.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/TreeDepthGuard.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVVariable.h"

// ---------------------------------------------------------------------------
// Shared records

int PrecedenceOfType(int typeId) noexcept
{
    switch (typeId) {
    case NodeType::Equal:
        return Precedence::Equation;
    case NodeType::Inequality:
        return Precedence::Inequality;
    case NodeType::Sum:
    case NodeType::Difference:
    case NodeType::BinarySum:
        return Precedence::Sum;
    case NodeType::Product:
    case NodeType::Divide:
    case NodeType::BinaryProduct:
        return Precedence::Product;
    case NodeType::Power:
        return Precedence::Power;
    case NodeType::Integer:
    case NodeType::Rational:
    case NodeType::Real:
    case NodeType::Pi:
    case NodeType::InfiniteNumber:
    case NodeType::Indeterminate:
    case NodeType::Variable:
    case NodeType::IntermediateVariable:
    case NodeType::List:
    case NodeType::Piecewise:
    case NodeType::IfZero:
    case NodeType::Implicitize:
    case NodeType::Integral:
    case NodeType::UnevaluatedSum:
        return Precedence::Atom;
    default:
        // The elementary functions from log to signum bind as atoms too.
        if (typeId >= NodeType::Log && typeId <= NodeType::Signum)
            return Precedence::Atom;
        return Precedence::Default;
    }
}

std::u16string ContentMathMLOptions::CloseVariableTag(std::u16string_view valueText) const
{
    if (!writeVariableValues)
        return u">";
    std::u16string s = u" variable-value = \"";
    s.append(EscapeXmlText(valueText, true));
    s.append(u"\">");
    return s;
}

// ---------------------------------------------------------------------------
// Construction

RValue::RValue() noexcept
    : valueStamp_(GlobalEvaluationStamp::Current() - 1), visitStamp_(GlobalEvaluationStamp::Current() - 1)
{
}

// A copy starts unshared and unwritten; the caches come along.
RValue::RValue(const RValue& other) noexcept
    : SCSequenceableObject(other),
      signCode_(other.signCode_),
      value_(other.value_),
      valueStamp_(other.valueStamp_),
      visitStamp_(GlobalEvaluationStamp::Current() - 1),
      dependencyMark_(other.dependencyMark_)
{
}

// A node a compiled form reads may not be read after this: the forms are void.
RValue::~RValue()
{
    if (inCompiledForm_)
        CompiledFormGeneration::Advance();
}

void RValue::LeaveCompiledForms() noexcept
{
    inCompiledForm_ = false;
    CompiledFormGeneration::Advance();
}

namespace {

// Nodes whose last reference went while another node was being deleted on
// this thread; the deletion loop in progress takes them in turn.
struct PendingDeletions {
    bool draining = false;
    std::vector<RValue*> nodes;
};

thread_local PendingDeletions pendingDeletions;

}  // namespace

void RValue::DeleteUnreferenced() noexcept
{
    PendingDeletions& pending = pendingDeletions;
    if (pending.draining) {
        try {
            pending.nodes.push_back(this);
            return;
        } catch (...) {
            // Out of memory for the queue: delete in place (recursion for
            // this node only).
            delete this;
            return;
        }
    }
    pending.draining = true;
    delete this;
    while (!pending.nodes.empty()) {
        RValue* next = pending.nodes.back();
        pending.nodes.pop_back();
        delete next;
    }
    pending.draining = false;
}

SymScalar RValue::Self() const
{
    return SymScalar(const_cast<RValue*>(this), GetNumericValue());
}

SymScalar RValue::Unchanged() const { return SymScalar(const_cast<RValue*>(this), SCReal()); }

SymScalar RValue::Integer(int n)
{
    return SymScalar::ConstructInt(n);
}

// ---------------------------------------------------------------------------
// Identity and numeric value

int RValue::GetTypeId() const { return NodeType::None; }
int RValue::GetPrecedence() const { return Precedence::Default; }
SCReal RValue::GetNumericValue() const { return SCReal(0.0); }
void RValue::UpdateCachedValue() { value_ = GetNumericValue(); }
void RValue::SetNumericValue(SCReal) {}
void RValue::SetNumericValueIfFree(SCReal) {}

// ---------------------------------------------------------------------------
// Per-target text

std::u16string RValue::MakeOwnText(int) const { return {}; }
std::u16string RValue::MakeMathematicaText(int) const { return ToOwnText(kDefaultTextOptions); }
std::u16string RValue::MakeJavaText(int) const { return ToOwnText(kJavaTextOptions); }
std::u16string RValue::MakeCText() const { return ToOwnText(kDefaultTextOptions); }
std::u16string RValue::MakeGeneratorText(const CodeGenerator&) const { return ToCText(); }
std::u16string RValue::MakeCSharpText() const { return ToCText(); }
std::u16string RValue::MakeVisualBasicText(int) const { return ToCText(); }
std::u16string RValue::MakeMapleText(int) const { return ToOwnText(kDefaultTextOptions); }
std::u16string RValue::MakeNspireText(int) const { return ToOwnText(kDefaultTextOptions); }

std::u16string RValue::MakeMuPADText(int) const
{
    const SCReal v = GetNumericValue();
    if (v.kind == SCReal::PlusInfinity)
        return u"infinity";
    if (v.kind == SCReal::MinusInfinity)
        return u"-infinity";
    return ToOwnText(kDefaultTextOptions);
}

std::u16string RValue::MakeDeriveText(int) const
{
    const SCReal v = GetNumericValue();
    if (v.kind == SCReal::PlusInfinity)
        return u"inf";
    if (v.kind == SCReal::MinusInfinity)
        return u"-inf";
    return ToOwnText(kDefaultTextOptions);
}

std::u16string RValue::MakeMaximaText(int options) const { return RValue::MakeDeriveText(options); }
std::u16string RValue::MakeContentMathML(const ContentMathMLOptions&) const { return {}; }

std::u16string RValue::ToCComment() const { return u"/*" + ToOwnText(kDefaultTextOptions) + u"*/"; }
std::u16string RValue::ToPlainText() const { return ToOwnText(kDefaultTextOptions); }
std::u16string RValue::ToCCommentAlt() const { return ToCComment(); }

// ---------------------------------------------------------------------------
// Calculus and rewriting

// -x -> x * (-1): the canonical product order puts the number last.
SymScalar RValue::Negated() const
{
    return SymScalar(new ProductRValue(Self(), Integer(-1)));
}

SymScalar RValue::Derivative(const SymScalar&) const { return Integer(0); }

SymScalar RValue::DerivativeWithRespectTo(const SymScalar& e) const
{
    return Integer(CompareWith(*e.GetNode(), CanonicalComparison()) == 0 ? 1 : 0);
}

std::uint16_t RValue::Degree(const SymScalar& e) const
{
    return CompareWith(*e.GetNode(), CanonicalComparison()) == 0 ? 1 : 0;
}

SymScalar RValue::Substitute(const SymScalar&, const SymScalar&, bool) const { return Self(); }
SCReal RValue::ComputeWithValues(const SymScalar&, SCReal) const { return GetNumericValue(); }

namespace {

// One evaluation with a variable's value: the outermost EvaluateWithValues
// and the calls nested in it for the same variable and value. Each compound
// node computed in the pass is kept with its value and a reference, so a
// sub-graph shared n times is computed once, not 2^depth times, and no
// address is reused while the pass runs. A nested call for another variable
// or value (the terms of a sum, an integrand, a function's body) opens a
// pass of its own; the values of this one do not hold there.
class WithValuesPass {
public:
    bool Matches(const RValue* variable, SCReal value) const noexcept
    {
        return variable == variable_ && value.kind == value_.kind &&
               std::bit_cast<std::uint64_t>(value.value) == std::bit_cast<std::uint64_t>(value_.value);
    }
    void Open(const RValue* variable, SCReal value) noexcept
    {
        variable_ = variable;
        value_ = value;
    }
    const SCReal* Find(const RValue* node) const
    {
        const auto found = known_.find(node);
        return found == known_.end() ? nullptr : &found->second.second;
    }
    void Record(const RValue* node, SCReal value)
    {
        known_.try_emplace(node, SymScalar(const_cast<RValue*>(node), SCReal()), value);
    }
    void Close()
    {
        variable_ = nullptr;
        // A large table is given back rather than cleared bucket by bucket
        // at the end of every later small pass.
        if (known_.bucket_count() > kKeptBuckets)
            known_ = {};
        else
            known_.clear();
    }

private:
    static constexpr std::size_t kKeptBuckets = 4096;
    const RValue* variable_ = nullptr;
    SCReal value_;
    std::unordered_map<const RValue*, std::pair<SymScalar, SCReal>> known_;
};

// The open passes of this thread, innermost last; the storage of closed
// ones is kept for the next pass at that depth.
struct WithValuesPasses {
    std::vector<std::unique_ptr<WithValuesPass>> stack;
    std::size_t open = 0;
};

thread_local WithValuesPasses withValuesPasses;

class WithValuesPassScope {
public:
    WithValuesPassScope(WithValuesPasses& passes, const RValue* variable, SCReal value) : passes_(passes)
    {
        if (passes_.stack.size() == passes_.open)
            passes_.stack.push_back(std::make_unique<WithValuesPass>());
        pass_ = passes_.stack[passes_.open++].get();
        pass_->Open(variable, value);
    }
    ~WithValuesPassScope()
    {
        pass_->Close();
        --passes_.open;
    }
    WithValuesPassScope(const WithValuesPassScope&) = delete;
    WithValuesPassScope& operator=(const WithValuesPassScope&) = delete;
    WithValuesPass& Pass() const noexcept { return *pass_; }

private:
    WithValuesPasses& passes_;
    WithValuesPass* pass_;
};

}  // namespace

SCReal RValue::EvaluateWithValues(const SymScalar& variable, SCReal value) const
{
    // Numbers and variables have nothing below them to share.
    if (IsNumber() || GetTypeId() == NodeType::Variable)
        return ComputeWithValues(variable, value);
    WithValuesPasses& passes = withValuesPasses;
    if (passes.open > 0) {
        WithValuesPass& pass = *passes.stack[passes.open - 1];
        if (pass.Matches(variable.GetNode(), value)) {
            if (const SCReal* known = pass.Find(this))
                return *known;
            const SCReal computed = ComputeWithValues(variable, value);
            pass.Record(this, computed);
            return computed;
        }
    }
    const WithValuesPassScope scope(passes, variable.GetNode(), value);
    const SCReal computed = ComputeWithValues(variable, value);
    scope.Pass().Record(this, computed);
    return computed;
}
SymScalar RValue::SimplifyExact() const { return Self(); }
SymScalar RValue::SimplifyOperands() const { return Unchanged(); }
SymScalar RValue::DoSimplify() const { return Self(); }

namespace {

// One simplification pass: the outermost Simplify on a thread and every
// Simplify nested in it. Each node simplified in the pass is kept with its
// result, so a sub-tree shared n times (f <- f*f + x) is simplified once,
// not 2^depth times. The map holds a reference to each node, so no address
// is reused while the pass runs; it is emptied when the pass ends, since
// variable values and bindings may change between passes.
// The shared nodes one pass has simplified, each kept alive with its
// result. Most passes record a few: those stay in a short list searched
// from the end (the thread keeps its storage, so a pass allocates nothing),
// the rest go to a map.
class SimplifyPass {
public:
    int open = 0;

    const SymScalar* Find(const RValue* node) const
    {
        for (auto entry = recent_.rbegin(); entry != recent_.rend(); ++entry) {
            if (entry->node == node)
                return &entry->result;
        }
        if (more_.empty())
            return nullptr;
        const auto found = more_.find(node);
        return found == more_.end() ? nullptr : &found->second.second;
    }
    void Record(const RValue* node, const SymScalar& result)
    {
        SymScalar held(const_cast<RValue*>(node), SCReal());
        if (recent_.size() < kShortList)
            recent_.push_back({node, std::move(held), result});
        else
            more_.try_emplace(node, std::move(held), result);
    }
    void Clear()
    {
        recent_.clear();
        more_.clear();
    }

private:
    static constexpr std::size_t kShortList = 16;
    struct Entry {
        const RValue* node;
        SymScalar held;
        SymScalar result;
    };
    std::vector<Entry> recent_;
    std::unordered_map<const RValue*, std::pair<SymScalar, SymScalar>> more_;
};

thread_local SimplifyPass simplifyPass;

class SimplifyPassScope {
public:
    explicit SimplifyPassScope(SimplifyPass& pass) noexcept : pass_(pass) { ++pass_.open; }
    ~SimplifyPassScope()
    {
        if (--pass_.open == 0)
            pass_.Clear();
    }
    SimplifyPassScope(const SimplifyPassScope&) = delete;
    SimplifyPassScope& operator=(const SimplifyPassScope&) = delete;

private:
    SimplifyPass& pass_;
};

}  // namespace

void MarkWhenCanonical(RValue& node)
{
    const int kind = node.GetTypeId();
    if (kind != NodeType::Sum && kind != NodeType::Product && kind != NodeType::Power)
        return;
    if (kind == NodeType::Power) {
        const auto& power = static_cast<const PowerRValue&>(node);
        if (!ProductRValue::IsCanonicalOperand(power.Base()) || !ProductRValue::IsCanonicalOperand(power.Exponent()))
            return;
    } else {
        for (const SymScalar& operand : static_cast<const NaryRValue&>(node).Operands()) {
            if (!ProductRValue::IsCanonicalOperand(operand))
                return;
        }
    }
    node.MarkCanonical();
}

SymScalar RValue::Simplify() const
{
    AlgebraCancel::ThrowIfCancelled();
    // A canonical node comes back as it is, as a walk would give it.
    if (IsMarkedCanonical())
        return Self();
    SimplifyPass& pass = simplifyPass;
    // A node held once is reached through its one parent, so it cannot come
    // back in this pass: only shared nodes are worth recording.
    // The pass's own root cannot come back either.
    const bool shared = GetRefCount() > 1 && pass.open > 0;
    if (shared) {
        if (const SymScalar* found = pass.Find(this))
            return *found;
    }
    const TreeDepthGuard level;
    const SimplifyPassScope scope(pass);
    SymScalar result(nullptr);
    if (HasCanonicalOperands()) {
        result = SimplifyExact();
    } else {
        const SymScalar s = SimplifyOperands();
        // A canonical form built in the operand step is its own exact form;
        // the node itself comes without a value, which is never read.
        if (s.GetNode() == this)
            result = SimplifyExact();
        else
            result = s->IsMarkedCanonical() ? s : s->SimplifyExact();
    }
    if (CanonicalMarks::Enabled() && !result.IsNull() && !result->IsMarkedCanonical())
        MarkWhenCanonical(*result);
    if (shared)
        pass.Record(this, result);
    return result;
}

// ---------------------------------------------------------------------------
// Predicates and binding

bool RValue::HasCanonicalOperands() const { return false; }

bool RValue::IsMinusOne() const { return false; }
bool RValue::IsOne() const { return false; }
bool RValue::IsZero() const { return false; }
bool RValue::IsExactZero() const { return false; }
bool RValue::IsOneHalf() const { return false; }
bool RValue::IsMinusOneHalf() const { return false; }
bool RValue::IsEvenRoot() const { return false; }

void RValue::Bind(const SymScalar&) {}
void RValue::Unbind() {}
void RValue::BindValueZero() { Bind(Integer(0)); }
void RValue::ReleaseBinding() { Unbind(); }

// ---------------------------------------------------------------------------
// Structure and order

bool RValue::IsAssociativeOperation() const { return false; }
bool RValue::IsExpandable() const { return false; }
bool RValue::IsExpanded() const { return true; }
int RValue::GetTruthValue() const { return TruthValue::Unknown; }
bool RValue::IsCondition() const { return false; }
void RValue::ApplyFunctionalToOperands(SymScalarFunctional&) {}

int RValue::CompareCanonical(const RValue& other) const
{
    const int mine = GetTypeId();
    const int theirs = other.GetTypeId();
    const bool mineDecides = mine == NodeType::Product || mine == NodeType::Power;
    const bool theyDecide = theirs == NodeType::Product || theirs == NodeType::Power;
    // Products and powers decide every comparison with another kind.
    if (!mineDecides && theyDecide)
        return MirrorOrder(other.CompareCanonical(*this));
    if (mine < theirs)
        return 2;
    if (mine > theirs)
        return 1;
    return 0;
}

int RValue::CompareWith(const RValue& other, const SymScalarComparison& comparison) const
{
    return comparison.Compare(*this, other);
}

int RValue::CompareOperands(const RValue&, const SymScalarComparison&) const { return 0; }
int RValue::CompareOwnFields(const RValue&, const SymScalarComparison&) const { return 0; }
std::uint32_t RValue::ComputeStructuralHash() const { return MixHash(0, static_cast<std::uint32_t>(GetTypeId())); }
bool RValue::IsNumber() const { return false; }

// ---------------------------------------------------------------------------
// Operands

SymScalar RValue::GetFirstOperand() const { return Self(); }
SymScalar RValue::GetSecondOperand() const { return GetFirstOperand(); }
SymScalar RValue::GetThirdOperand() const { return GetSecondOperand(); }
SymScalar RValue::GetFourthOperand() const { return GetThirdOperand(); }
SymScalar* RValue::GetFirstOperandCell() { return nullptr; }
SymScalar* RValue::GetSecondOperandCell() { return GetFirstOperandCell(); }
SymScalar RValue::GetLastOperand() const { return GetSecondOperand(); }
SymScalar* RValue::GetLastOperandCell() { return GetSecondOperandCell(); }
SymScalar RValue::WithoutLastOperand() const { return Integer(1); }
SymScalar RValue::LastFactor() const { return Self(); }
int RValue::GetOperandCount() const { return 1; }
bool RValue::IsVariableOrIntermediate() const { return false; }
bool RValue::IsPlainVariable() const { return false; }

// ---------------------------------------------------------------------------
// Factor and coefficient helpers

SymScalar RValue::NumericCoefficient() const { return Integer(1); }

SymScalar RValue::SplitNumericCoefficient(SymScalar& rest) const
{
    rest = Self();
    return Integer(1);
}

SymScalar RValue::SplitNumericExponent(SymScalar& base) const
{
    base = Self();
    return Integer(1);
}

SymScalar RValue::NumericExponent() const { return Integer(1); }
SymScalar RValue::ExtractNumericFactor(bool&) const { return Self(); }

// a * (b1 + b2) -> the sum distributes itself; otherwise the product,
// simplified exactly and expanded when it can be.
SymScalar RValue::MultiplyOut(const SymScalar& b) const
{
    if (b.GetTypeId() == NodeType::Sum)
        return b->MultiplyOut(Self());
    SymScalar p = SymMultiply(Self(), b);
    p = p->SimplifyExact();
    if (p->IsExpandable())
        p = p->Expand();
    return p;
}

SymScalar RValue::Expand() const { return Self(); }
SymScalar RValue::ExpandFraction() const { return Expand(); }
SymScalar RValue::CollectIn(const SymScalar&) const { return Self(); }
void RValue::SortOperandsBy(const SymScalarComparison&) {}

SymScalar RValue::SplitCommonFactor(SymScalar& other, SymScalar& common, bool flag) const
{
    // Polynomial composites know how to split themselves: let other answer,
    // with this node as its in-and-out argument.
    if (other->IsPolynomialComposite()) {
        SymScalar self = Self();
        SymScalar reducedOther = other->SplitCommonFactor(self, common, flag);
        other = reducedOther;
        return self;
    }
    if (CompareWith(*other.GetNode(), CanonicalComparison()) == 0) {
        common = Self();
        other = Integer(1);
        return Integer(1);
    }
    common = Integer(1);
    return Self();
}

SCBigInteger RValue::DenominatorLcm() const { return SCBigInteger::ConstructSmall(1); }
SCBigInteger RValue::IntegerContent() const { return SCBigInteger::ConstructSmall(1); }
void RValue::ApplyToIntegers(IntegerCallback&) {}
bool RValue::IsPolynomialComposite() const { return false; }
bool RValue::HasIntegerExponent() const { return IsPolynomialComposite(); }
bool RValue::IsPositivePowerOf(const SymScalar&) const { return false; }
bool RValue::IsCanonicallyOrdered() const { return true; }
void RValue::SortCanonically() {}
bool RValue::AsRationalMultipleOfPi(std::int16_t&, std::int16_t&) const { return false; }

// ---------------------------------------------------------------------------
// Copies, signs, fractions

SymScalar RValue::CopyTree() const { return Self(); }
SymScalar RValue::CopyTreeAndVariables() const { return Self(); }

bool RValue::IsKnownPositive() const
{
    const std::int32_t code = GetSignCode();
    return code == SignCode::Positive || code == SignCode::BetweenZeroAndPi;
}

bool RValue::IsKnownNegative() const { return GetSignCode() == SignCode::Negative; }
bool RValue::IsKnownBetweenZeroAndPi() const { return GetSignCode() == SignCode::BetweenZeroAndPi; }

bool RValue::IsKnownNonZero() const
{
    const std::int32_t code = GetSignCode();
    return code == SignCode::Negative || code == SignCode::BetweenZeroAndPi;
}
std::int32_t RValue::GetSignCode() const { return signCode_; }
bool RValue::IsSmallInteger() const { return false; }
std::int16_t RValue::GetSignFactor() const { return 1; }

SymScalar RValue::Together() const { return ClearDenominators(); }

void RValue::SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool) const
{
    numerator = Self();
    denominator = Integer(1);
}

SymScalar RValue::ToRadianTrig() const { return Self(); }
SymScalar RValue::ToDegreeTrig() const { return Self(); }
SymScalar RValue::ClearDenominators() const { return Self(); }

SymScalar RValue::ExtractPiShift(int& kind) const
{
    kind = 0;
    return Self();
}

void RValue::VisitTerms(TermVisitor& visitor) const { visitor.VisitTerm(Self()); }
SymScalar RValue::CombineTrig() const { return Self(); }
SymScalar RValue::CombineExp() const { return Self(); }

bool RValue::SplitNegativeSign(SymScalar& value) const
{
    value = Self();
    return false;
}

bool RValue::IsConstant() const { return IsNumber(); }
bool RValue::IsInfinite() const { return false; }

void RValue::MarkDependency(const SymScalar&)
{
    if (dependencyMark_ == DependencyMark::Unset)
        dependencyMark_ = DependencyMark::Independent;
}
