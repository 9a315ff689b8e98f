#include "symbolic/parser/AlgebraParserActions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "symbolic/core/SCName.h"
#include "symbolic/core/WideString.h"
#include "symbolic/parser/SSException.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/parser/AlgebraParser.h"
#include "symbolic/parser/AlgebraParserValues.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/ProductRValue.h"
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

// A bad call with a message that says what is wrong.
[[noreturn]] void RefuseCall(const std::u16string& message)
{
    throw SSException(SSErrorYaccInvalidTable, wide_string_detail::ToUtf8(message));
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
// Sum and product chains
//
// SymAdd(a, b) flattens: with a a flat sum of L and b not a sum the operands
// are b followed by L; with b a flat sum of M they are L followed by M.
// SymMultiply does the same for products. A chain keeps the prepended
// operands in push order and the appended ones in order, so each step costs
// as much as its own term, and builds the node once. Differences and
// quotients join the chain as the sum with -b and the product with b^(-1):
// built with the two-operand builders they would nest one level per step, as
// deep as the text is long.

struct AlgebraSumChain {
    int kind = NodeType::Sum;       // NodeType::Sum or NodeType::Product
    std::vector<SymScalar> front;   // prepended, in push order (the last is first)
    std::vector<SymScalar> back;    // the starting operands and the appended ones
};

namespace {

bool IsOfKind(const SymScalar& x, int kind)
{
    return x.GetTypeId() == kind;
}

const NaryRValue::OperandList& ChainOperands(const SymScalar& node)
{
    return static_cast<const NaryRValue&>(*node).Operands();
}

bool IsFlat(const SymScalar& x, int kind)
{
    if (!IsOfKind(x, kind)) {
        return false;
    }
    const auto& operands = ChainOperands(x);
    return std::none_of(operands.begin(), operands.end(), [kind](const SymScalar& y) { return IsOfKind(y, kind); });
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
    copy->kind = chain->kind;
    copy->front.assign(chain->front.begin(), chain->front.begin() + static_cast<std::ptrdiff_t>(front));
    copy->back.assign(chain->back.begin(), chain->back.begin() + static_cast<std::ptrdiff_t>(back));
    return copy;
}

}  // namespace

const SymExpression& AlgebraParserValue::Expression() const
{
    if (!chain_ || !expression_.IsEmpty()) {
        return expression_;
    }
    NaryRValue::OperandList operands;
    operands.reserve(front_ + back_);
    for (std::size_t i = front_; i > 0; --i) {
        operands.push_back(chain_->front[i - 1]);
    }
    operands.insert(operands.end(), chain_->back.begin(), chain_->back.begin() + static_cast<std::ptrdiff_t>(back_));
    RValue* node = chain_->kind == NodeType::Product ? static_cast<RValue*>(new ProductRValue(std::move(operands)))
                                                     : new SumRValue(std::move(operands));
    expression_ = SymExpression(SymScalar(node, value_));
    return expression_;
}

AlgebraParserValue AlgebraParserActions::StartChain(SymExpression value, int kind)
{
    if (value.GetKind() != SymExpressionKind::Scalar || !IsFlat(value.AsSymScalar(), kind)) {
        return AlgebraParserValue(std::move(value));
    }
    const SymScalar node = value.AsSymScalar();
    AlgebraParserValue chain(std::move(value));
    chain.chain_ = std::make_shared<AlgebraSumChain>();
    chain.chain_->kind = kind;
    chain.chain_->back = ChainOperands(node);
    chain.back_ = chain.chain_->back.size();
    chain.value_ = node.GetValue();
    return chain;
}

std::optional<AlgebraParserValue> AlgebraParserActions::ChainAdd(const AlgebraParserValue& chain, const SymScalar& term,
                                                                 int kind)
{
    if (!chain.chain_ || chain.chain_->kind != kind) {
        return std::nullopt;
    }
    const bool product = kind == NodeType::Product;
    // a + 0 is a;  a * 1 is a   (the chain itself is never 0 or 1)
    if (product ? term.IsOne() : term.IsExactZero()) {
        return chain;
    }
    // a * 0 is 0: the builder's result.
    if ((product && term.IsExactZero()) || (IsOfKind(term, kind) && !IsFlat(term, kind))) {
        return std::nullopt;
    }
    AlgebraParserValue next;
    next.chain_ = GrowableChain(chain.chain_, chain.front_, chain.back_);
    next.front_ = chain.front_;
    next.back_ = chain.back_;
    next.value_ = product ? SCRealMultiply(chain.value_, term.GetValue()) : SCRealAdd(chain.value_, term.GetValue());
    if (IsOfKind(term, kind)) {
        const auto& operands = ChainOperands(term);
        next.chain_->back.insert(next.chain_->back.end(), operands.begin(), operands.end());
        next.back_ += operands.size();
    } else {
        next.chain_->front.push_back(term);
        ++next.front_;
    }
    return next;
}

// left op right for a chain of the kind: the chain grown by termOf(right),
// or the builder's result (a chain when it is a flat node of the kind);
// values that are not scalars go to the builder of the operator itself.
AlgebraParserValue AlgebraParserActions::Collect(const AlgebraParserValue& left, const SymExpression& right, int kind,
                                                 SymScalar (*termOf)(const SymScalar&), ExpressionOperator op)
{
    // A chain is a scalar; reading its expression would build it.
    if (right.GetKind() != SymExpressionKind::Scalar ||
        (!left.chain_ && left.Expression().GetKind() != SymExpressionKind::Scalar)) {
        return op(left.Expression(), right);
    }
    const SymScalar term = termOf(right.AsSymScalar());
    if (auto added = ChainAdd(left, term, kind)) {
        return *added;
    }
    const SymExpression joined(term);
    return StartChain(kind == NodeType::Product ? SymExpression::Multiply(left.Expression(), joined)
                                                : SymExpression::Add(left.Expression(), joined),
                      kind);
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

namespace {

SymScalar Same(const SymScalar& x)
{
    return x;
}

// a / 1 -> a;  a / b -> a * b^(-1)   (as SymDivide)
SymScalar Reciprocal(const SymScalar& x)
{
    return x.IsOne() ? x : SymPower(x, SymScalar::ConstructInt(-1));
}

}  // namespace

// a + b, a - b (as a + (-b)), a * b and a / b (as a * b^(-1)): collected
// along a chain into one sum or product.
AlgebraParserValue AlgebraParserActions::Add(const Reduction& r) const
{
    return Collect(r.value(0), Expr(r, 2), NodeType::Sum, Same, SymExpression::Add);
}

AlgebraParserValue AlgebraParserActions::Subtract(const Reduction& r) const
{
    return Collect(r.value(0), Expr(r, 2), NodeType::Sum, SymNegate, SymExpression::Subtract);
}

AlgebraParserValue AlgebraParserActions::Multiply(const Reduction& r) const
{
    return Collect(r.value(0), Expr(r, 2), NodeType::Product, Same, SymExpression::Multiply);
}

AlgebraParserValue AlgebraParserActions::Divide(const Reduction& r) const
{
    return Collect(r.value(0), Expr(r, 2), NodeType::Product, Reciprocal, SymExpression::Divide);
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
    const std::u16string refusal = AlgebraParser::CallRefusal(name, arguments);
    if (!refusal.empty()) {
        RefuseCall(refusal);
    }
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
