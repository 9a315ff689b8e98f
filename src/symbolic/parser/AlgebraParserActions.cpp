#include "symbolic/parser/AlgebraParserActions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/parser/AlgebraParser.h"
#include "symbolic/parser/AlgebraParserValues.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/SumRValue.h"

namespace {

// Text options of subscripts: 15 significant digits.
constexpr int kSubscriptTextOptions = 15;
// Most primes on one function name. Each prime differentiates the function's
// definition at once and the cost grows with the order (some 200 primes take
// seconds), so a longer run is refused like any call that cannot be built.
constexpr int kMaxDerivativeOrder = 20;

SymExpression Wrap(RValue* node)
{
    return SymExpression(SymScalar(node));
}

SymExpression Expr(const AlgebraParserActions::Reduction& r, std::uint32_t i)
{
    return r.value(i).Expression();
}

SymScalar ScalarOf(const AlgebraParserActions::Reduction& r, std::uint32_t i)
{
    return Expr(r, i).AsSymScalar();
}

const FunctionApplication* ApplicationOf(const SymExpression& value)
{
    if (value.GetKind() != SymExpressionKind::Scalar) {
        return nullptr;
    }
    return dynamic_cast<const FunctionApplication*>(value.AsSymScalar().GetNode());
}

[[noreturn]] void RefuseCall()
{
    SSThrow(SSErrorYaccInvalidTable);
}

int DerivativeOrder(const SymFunction& function)
{
    int order = 0;
    for (auto* d = dynamic_cast<const SymDerivativeFunction*>(function.Get()); d != nullptr;
         d = dynamic_cast<const SymDerivativeFunction*>(d->GetFunction().Get())) {
        ++order;
    }
    return order;
}

// f(a) -> f'(a)
SymExpression Derived(const FunctionApplication& application)
{
    if (DerivativeOrder(application.GetFunction()) >= kMaxDerivativeOrder) {
        RefuseCall();
    }
    SymFunction derivative = SymDerivativeFunction::ConstructOf(application.GetFunction());
    return SymExpression(FunctionApplication::Construct(derivative, application.Operand()));
}

}  // namespace

AlgebraParserValue AlgebraParserActions::Reduce(const Reduction& r) const
{
    return (this->*ActionOf(r.production()))(r);
}

AlgebraParserActions::Action AlgebraParserActions::ActionOf(AlgebraProduction production)
{
    using P = AlgebraProduction;
    switch (production) {
        case P::Accept:
        case P::InputForm:
        case P::FormExpr:
        case P::FormLogic:
        case P::FormTuple:
        case P::TupleTriple:  // refused before the actions run
        case P::LogicDisjunction:
        case P::DisjunctionConjunction:
        case P::ConjunctionNegation:
        case P::NegationRelation:
        case P::ExprSum:
        case P::SumTerm:
        case P::TermSigned:
        case P::SignedPower:
        case P::PowerPostfix:
        case P::PostfixPrimary:
        case P::CallEmpty:        // refused before the actions run
        case P::PrimedCallEmpty:  // refused before the actions run
            return &AlgebraParserActions::CopyFirst;
        case P::RelationParenthesised:
        case P::PrimaryParenthesised:
        case P::List:
        case P::SignedPlus: return &AlgebraParserActions::CopySecond;
        case P::TuplePair: return &AlgebraParserActions::Vector;
        case P::DisjunctionOr: return &AlgebraParserActions::Or;
        case P::ConjunctionAnd: return &AlgebraParserActions::And;
        case P::NegationNot: return &AlgebraParserActions::Not;
        case P::RelationEqual: return &AlgebraParserActions::Equal;
        case P::RelationInequality: return &AlgebraParserActions::Inequality;
        case P::ConjunctionDoubleInequality: return &AlgebraParserActions::DoubleInequality;
        case P::SumPlus: return &AlgebraParserActions::Add;
        case P::SumMinus: return &AlgebraParserActions::Subtract;
        case P::TermTimes: return &AlgebraParserActions::Multiply;
        case P::TermDivide: return &AlgebraParserActions::Divide;
        case P::SignedMinus: return &AlgebraParserActions::Negate;
        case P::PowerRaise: return &AlgebraParserActions::Power;
        case P::Call: return &AlgebraParserActions::Call;
        case P::PrimedCall: return &AlgebraParserActions::PrimedCall;
        case P::SqrtCall: return &AlgebraParserActions::SqrtCall;
        case P::InverseCall: return &AlgebraParserActions::InverseCall;
        case P::DiffCall: return &AlgebraParserActions::DiffCall;
        case P::Subscripted: return &AlgebraParserActions::Subscripted;
        case P::PrimaryIdentifier: return &AlgebraParserActions::Identifier;
        case P::PrimedAgain: return &AlgebraParserActions::PrimedAgain;
        case P::PrimedIdentifier: return &AlgebraParserActions::PrimedIdentifier;
        case P::PrimaryReal: return &AlgebraParserActions::Real;
        case P::PrimaryInteger: return &AlgebraParserActions::Integer;
        case P::PrimaryE: return &AlgebraParserActions::E;
        case P::ListEmpty: return &AlgebraParserActions::EmptyList;
        case P::ArgsExpr:
        case P::ArgsLogic: return &AlgebraParserActions::MakeList;
        case P::ArgsAppendExpr:
        case P::ArgsAppendLogic: return &AlgebraParserActions::AppendToList;
    }
    // A production number the grammar does not have hands on its first value.
    return &AlgebraParserActions::CopyFirst;
}

// ---------------------------------------------------------------------------
// Sum chains
//
// SymAdd(a, b) flattens: with a a flat sum of L and b not a sum the operands
// are b followed by L; with b a flat sum of M they are L followed by M.
// SymSubtract(a, b) builds the unflattened sum of a and -b, and adding c to
// a flat sum with such subtracted terms t1 ... tk (none a sum) gives c, tk,
// ..., t1, L. A chain keeps the prepended operands in push order and the
// appended ones in order, so each step costs as much as its own term, and
// builds exactly the sum the builders would have built.

struct AlgebraSumChain {
    std::vector<SymScalar> front;   // prepended, in push order (the last is first)
    std::vector<SCReal> frontValue; // with a subtracted term: the value of the sum it ends
    std::vector<SymScalar> back;    // the starting operands and the appended ones
};

namespace {

bool IsSum(const SymScalar& x)
{
    return x.GetTypeId() == NodeType::Sum;
}

const NaryRValue::OperandList& SumOperands(const SymScalar& sum)
{
    return static_cast<const NaryRValue&>(*sum).Operands();
}

bool IsFlatSum(const SymScalar& x)
{
    if (!IsSum(x)) {
        return false;
    }
    const auto& operands = SumOperands(x);
    return std::none_of(operands.begin(), operands.end(), IsSum);
}

// The chain to grow a value of front and back operands by one step: the same
// chain when the value is its newest step, else a copy of the value's part
// (an older value of the chain extended again).
std::shared_ptr<AlgebraSumChain> GrowableChain(const std::shared_ptr<AlgebraSumChain>& chain, std::size_t front,
                                               std::size_t back)
{
    if (chain->front.size() == front && chain->back.size() == back) {
        return chain;
    }
    auto copy = std::make_shared<AlgebraSumChain>();
    copy->front.assign(chain->front.begin(), chain->front.begin() + static_cast<std::ptrdiff_t>(front));
    copy->frontValue.assign(chain->frontValue.begin(), chain->frontValue.begin() + static_cast<std::ptrdiff_t>(front));
    copy->back.assign(chain->back.begin(), chain->back.begin() + static_cast<std::ptrdiff_t>(back));
    return copy;
}

}  // namespace

SCReal AlgebraParserValue::Value() const
{
    return tails_ > 0 ? chain_->frontValue[front_ - 1] : flatValue_;
}

const SymExpression& AlgebraParserValue::Expression() const
{
    if (!chain_ || !expression_.IsEmpty()) {
        return expression_;
    }
    const std::size_t flatFront = front_ - tails_;
    NaryRValue::OperandList operands;
    operands.reserve(flatFront + back_);
    for (std::size_t i = flatFront; i > 0; --i) {
        operands.push_back(chain_->front[i - 1]);
    }
    operands.insert(operands.end(), chain_->back.begin(), chain_->back.begin() + static_cast<std::ptrdiff_t>(back_));
    SymScalar sum(new SumRValue(std::move(operands)), flatValue_);
    for (std::size_t i = flatFront; i < front_; ++i) {
        sum = SymScalar(new SumRValue(sum, chain_->front[i]), chain_->frontValue[i]);
    }
    expression_ = SymExpression(sum);
    return expression_;
}

AlgebraParserValue AlgebraParserActions::StartChain(SymExpression value)
{
    if (value.GetKind() != SymExpressionKind::Scalar || !IsFlatSum(value.AsSymScalar())) {
        return AlgebraParserValue(std::move(value));
    }
    const SymScalar sum = value.AsSymScalar();
    AlgebraParserValue chain(std::move(value));
    chain.chain_ = std::make_shared<AlgebraSumChain>();
    chain.chain_->back = SumOperands(sum);
    chain.back_ = chain.chain_->back.size();
    chain.flatValue_ = sum.GetValue();
    return chain;
}

std::optional<AlgebraParserValue> AlgebraParserActions::ChainAdd(const AlgebraParserValue& chain, const SymScalar& term)
{
    // a + 0 is a (the chain itself is a sum, never zero); 0 exactly, as the
    // builders have it: a tiny real is a term.
    if (term.IsExactZero()) {
        return chain;
    }
    for (std::size_t i = chain.front_ - chain.tails_; i < chain.front_; ++i) {
        if (IsSum(chain.chain_->front[i])) {
            return std::nullopt;
        }
    }
    if (IsSum(term) && (chain.tails_ > 0 || !IsFlatSum(term))) {
        return std::nullopt;
    }
    AlgebraParserValue next;
    next.chain_ = GrowableChain(chain.chain_, chain.front_, chain.back_);
    next.front_ = chain.front_;
    next.back_ = chain.back_;
    next.flatValue_ = SCRealAdd(chain.Value(), term.GetValue());
    if (IsSum(term)) {
        const auto& operands = SumOperands(term);
        next.chain_->back.insert(next.chain_->back.end(), operands.begin(), operands.end());
        next.back_ += operands.size();
    } else {
        next.chain_->front.push_back(term);
        next.chain_->frontValue.push_back(SCReal());
        ++next.front_;
    }
    return next;
}

AlgebraParserValue AlgebraParserActions::ChainSubtract(const AlgebraParserValue& chain, const SymScalar& term)
{
    // a - 0 is a (0 exactly).
    if (term.IsExactZero()) {
        return chain;
    }
    AlgebraParserValue next;
    next.chain_ = GrowableChain(chain.chain_, chain.front_, chain.back_);
    next.front_ = chain.front_ + 1;
    next.back_ = chain.back_;
    next.tails_ = chain.tails_ + 1;
    next.flatValue_ = chain.flatValue_;
    next.chain_->front.push_back(SymNegate(term));
    next.chain_->frontValue.push_back(SCRealSubtract(chain.Value(), term.GetValue()));
    return next;
}

// ---------------------------------------------------------------------------
// Actions

AlgebraParserValue AlgebraParserActions::CopyFirst(const Reduction& r) const
{
    return r.size() > 0 ? r.value(0) : AlgebraParserValue();
}

AlgebraParserValue AlgebraParserActions::CopySecond(const Reduction& r) const
{
    return Expr(r, 1);
}

AlgebraParserValue AlgebraParserActions::Vector(const Reduction& r) const
{
    // The vector value comes from the geometric values, which register its
    // maker; without them a pair is refused rather than read as something else.
    SymExpression vector = SymExpression::MakeVector(Expr(r, 1), Expr(r, 3));
    if (vector.IsEmpty()) {
        RefuseCall();
    }
    return vector;
}

AlgebraParserValue AlgebraParserActions::Or(const Reduction& r) const
{
    return Wrap(new LogicalOrRValue(ScalarOf(r, 0), ScalarOf(r, 2)));
}

AlgebraParserValue AlgebraParserActions::And(const Reduction& r) const
{
    return Wrap(new LogicalAndRValue(ScalarOf(r, 0), ScalarOf(r, 2)));
}

AlgebraParserValue AlgebraParserActions::Not(const Reduction& r) const
{
    return Wrap(new LogicalNotRValue(ScalarOf(r, 1)));
}

AlgebraParserValue AlgebraParserActions::Equal(const Reduction& r) const
{
    return Wrap(new EqualRValue(ScalarOf(r, 0), ScalarOf(r, 2), false, true));
}

AlgebraParserValue AlgebraParserActions::Inequality(const Reduction& r) const
{
    return Wrap(new InequalityRValue(ScalarOf(r, 0), ScalarOf(r, 2), AlgebraInequalityKind(r.text(1))));
}

// a < b < c -> (a < b) and (b < c)
AlgebraParserValue AlgebraParserActions::DoubleInequality(const Reduction& r) const
{
    SymScalar middle = ScalarOf(r, 2);
    SymScalar first(new InequalityRValue(ScalarOf(r, 0), middle, AlgebraInequalityKind(r.text(1))));
    SymScalar second(new InequalityRValue(middle, ScalarOf(r, 4), AlgebraInequalityKind(r.text(3))));
    return Wrap(new LogicalAndRValue(first, second));
}

// a + b: SymExpression::Add, collected along a chain.
AlgebraParserValue AlgebraParserActions::Add(const Reduction& r) const
{
    const AlgebraParserValue left = r.value(0);
    const SymExpression right = Expr(r, 2);
    if (left.chain_ && right.GetKind() == SymExpressionKind::Scalar) {
        if (auto added = ChainAdd(left, right.AsSymScalar())) {
            return *added;
        }
    }
    return StartChain(SymExpression::Add(left.Expression(), right));
}

// a - b: SymExpression::Subtract; a chain keeps the subtracted terms aside
// until the next "+" merges them.
AlgebraParserValue AlgebraParserActions::Subtract(const Reduction& r) const
{
    const AlgebraParserValue left = r.value(0);
    const SymExpression right = Expr(r, 2);
    if (left.chain_ && right.GetKind() == SymExpressionKind::Scalar) {
        return ChainSubtract(left, right.AsSymScalar());
    }
    return SymExpression::Subtract(left.Expression(), right);
}

AlgebraParserValue AlgebraParserActions::Multiply(const Reduction& r) const
{
    return SymExpression::Multiply(Expr(r, 0), Expr(r, 2));
}

AlgebraParserValue AlgebraParserActions::Divide(const Reduction& r) const
{
    return SymExpression::Divide(Expr(r, 0), Expr(r, 2));
}

AlgebraParserValue AlgebraParserActions::Negate(const Reduction& r) const
{
    return SymExpression::Negate(Expr(r, 1));
}

AlgebraParserValue AlgebraParserActions::Power(const Reduction& r) const
{
    return SymExpression::Power(Expr(r, 0), Expr(r, 2));
}

SymExpression AlgebraParserActions::Apply(std::u16string_view name, const SymExpression& arguments) const
{
    SymExpression applied = parser_.BuildFunctionApplication(name, arguments);
    if (applied.IsEmpty()) {
        RefuseCall();
    }
    return applied;
}

AlgebraParserValue AlgebraParserActions::Call(const Reduction& r) const
{
    return Apply(r.text(0), Expr(r, 2));
}

// sin followed by the inverse mark is arcsin.
AlgebraParserValue AlgebraParserActions::InverseCall(const Reduction& r) const
{
    return Apply(u"arc" + r.text(0), Expr(r, 3));
}

AlgebraParserValue AlgebraParserActions::DiffCall(const Reduction& r) const
{
    return Apply(u"diff", Expr(r, 2));
}

AlgebraParserValue AlgebraParserActions::SqrtCall(const Reduction& r) const
{
    return SymExpression(SymSqrt(ScalarOf(r, 2)));
}

// f'(a): the primed function (held applied to a placeholder) applied to the
// first argument.
AlgebraParserValue AlgebraParserActions::PrimedCall(const Reduction& r) const
{
    const FunctionApplication* primed = ApplicationOf(Expr(r, 0));
    if (!primed) {
        RefuseCall();
    }
    SymScalar arguments = ScalarOf(r, 2);
    auto* list = dynamic_cast<const ListRValue*>(arguments.GetNode());
    SymScalar argument = list && !list->Operands().empty() ? list->Operands().front() : arguments;
    return SymExpression(FunctionApplication::Construct(primed->GetFunction(), argument));
}

AlgebraParserValue AlgebraParserActions::PrimedAgain(const Reduction& r) const
{
    SymExpression primed = Expr(r, 0);
    const FunctionApplication* application = ApplicationOf(primed);
    return application ? Derived(*application) : primed;
}

// f' is the derivative of the generic function f; a prime on a built-in
// function is refused.
AlgebraParserValue AlgebraParserActions::PrimedIdentifier(const Reduction& r) const
{
    SymScalar placeholder = SymScalar::ConstructVariable(
        SCName::ConstructFromAbstractName(std::make_unique<StringName>(u"DUMMY_VAR")), SCReal::ConstructFromInt(0));
    const SymExpression applied = parser_.BuildFunctionApplication(r.text(0), SymExpression(placeholder));
    const FunctionApplication* application = ApplicationOf(applied);
    if (!application) {
        RefuseCall();
    }
    return Derived(*application);
}

AlgebraParserValue AlgebraParserActions::Subscripted(const Reduction& r) const
{
    return SymExpression(AlgebraSubscriptedValue(r.text(0), ScalarOf(r, 2).ToLinearText(kSubscriptTextOptions)));
}

AlgebraParserValue AlgebraParserActions::Identifier(const Reduction& r) const
{
    return SymExpression(AlgebraIdentifierValue(r.text(0)));
}

AlgebraParserValue AlgebraParserActions::Real(const Reduction& r) const
{
    return SymExpression(AlgebraRealValue(r.text(0)));
}

AlgebraParserValue AlgebraParserActions::Integer(const Reduction& r) const
{
    return SymExpression(AlgebraIntegerValue(r.text(0)));
}

AlgebraParserValue AlgebraParserActions::E(const Reduction&) const
{
    return SymExpression(AlgebraEValue());
}

AlgebraParserValue AlgebraParserActions::EmptyList(const Reduction&) const
{
    return Wrap(new ListRValue());
}

AlgebraParserValue AlgebraParserActions::MakeList(const Reduction& r) const
{
    return SymExpression::MakeList(Expr(r, 0));
}

AlgebraParserValue AlgebraParserActions::AppendToList(const Reduction& r) const
{
    return SymExpression::AppendToList(Expr(r, 0), Expr(r, 2));
}
