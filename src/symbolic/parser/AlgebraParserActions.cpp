#include "symbolic/parser/AlgebraParserActions.h"

#include <memory>
#include <string>

#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/parser/AlgebraParser.h"
#include "symbolic/parser/AlgebraParserValues.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/LogicalRValue.h"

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

SymScalar ScalarOf(const AlgebraParserActions::Reduction& r, std::uint32_t i)
{
    return r.value(i).AsSymScalar();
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

SymExpression AlgebraParserActions::Reduce(const Reduction& r) const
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

SymExpression AlgebraParserActions::CopyFirst(const Reduction& r) const
{
    return r.size() > 0 ? r.value(0) : SymExpression();
}

SymExpression AlgebraParserActions::CopySecond(const Reduction& r) const
{
    return r.value(1);
}

SymExpression AlgebraParserActions::Vector(const Reduction&) const
{
    // The core has no two-component vector value yet: a pair is refused
    // rather than read as something else.
    RefuseCall();
}

SymExpression AlgebraParserActions::Or(const Reduction& r) const
{
    return Wrap(new LogicalOrRValue(ScalarOf(r, 0), ScalarOf(r, 2)));
}

SymExpression AlgebraParserActions::And(const Reduction& r) const
{
    return Wrap(new LogicalAndRValue(ScalarOf(r, 0), ScalarOf(r, 2)));
}

SymExpression AlgebraParserActions::Not(const Reduction& r) const
{
    return Wrap(new LogicalNotRValue(ScalarOf(r, 1)));
}

SymExpression AlgebraParserActions::Equal(const Reduction& r) const
{
    return Wrap(new EqualRValue(ScalarOf(r, 0), ScalarOf(r, 2), false, true));
}

SymExpression AlgebraParserActions::Inequality(const Reduction& r) const
{
    return Wrap(new InequalityRValue(ScalarOf(r, 0), ScalarOf(r, 2), AlgebraInequalityKind(r.text(1))));
}

// a < b < c -> (a < b) and (b < c)
SymExpression AlgebraParserActions::DoubleInequality(const Reduction& r) const
{
    SymScalar middle = ScalarOf(r, 2);
    SymScalar first(new InequalityRValue(ScalarOf(r, 0), middle, AlgebraInequalityKind(r.text(1))));
    SymScalar second(new InequalityRValue(middle, ScalarOf(r, 4), AlgebraInequalityKind(r.text(3))));
    return Wrap(new LogicalAndRValue(first, second));
}

SymExpression AlgebraParserActions::Add(const Reduction& r) const
{
    return SymExpression::Add(r.value(0), r.value(2));
}

SymExpression AlgebraParserActions::Subtract(const Reduction& r) const
{
    return SymExpression::Subtract(r.value(0), r.value(2));
}

SymExpression AlgebraParserActions::Multiply(const Reduction& r) const
{
    return SymExpression::Multiply(r.value(0), r.value(2));
}

SymExpression AlgebraParserActions::Divide(const Reduction& r) const
{
    return SymExpression::Divide(r.value(0), r.value(2));
}

SymExpression AlgebraParserActions::Negate(const Reduction& r) const
{
    return SymExpression::Negate(r.value(1));
}

SymExpression AlgebraParserActions::Power(const Reduction& r) const
{
    return SymExpression::Power(r.value(0), r.value(2));
}

SymExpression AlgebraParserActions::Apply(std::u16string_view name, const SymExpression& arguments) const
{
    SymExpression applied = parser_.BuildFunctionApplication(name, arguments);
    if (applied.IsEmpty()) {
        RefuseCall();
    }
    return applied;
}

SymExpression AlgebraParserActions::Call(const Reduction& r) const
{
    return Apply(r.text(0), r.value(2));
}

// sin followed by the inverse mark is arcsin.
SymExpression AlgebraParserActions::InverseCall(const Reduction& r) const
{
    return Apply(u"arc" + r.text(0), r.value(3));
}

SymExpression AlgebraParserActions::DiffCall(const Reduction& r) const
{
    return Apply(u"diff", r.value(2));
}

SymExpression AlgebraParserActions::SqrtCall(const Reduction& r) const
{
    return SymExpression(SymSqrt(ScalarOf(r, 2)));
}

// f'(a): the primed function (held applied to a placeholder) applied to the
// first argument.
SymExpression AlgebraParserActions::PrimedCall(const Reduction& r) const
{
    const FunctionApplication* primed = ApplicationOf(r.value(0));
    if (!primed) {
        RefuseCall();
    }
    SymScalar arguments = ScalarOf(r, 2);
    auto* list = dynamic_cast<const ListRValue*>(arguments.GetNode());
    SymScalar argument = list && !list->Operands().empty() ? list->Operands().front() : arguments;
    return SymExpression(FunctionApplication::Construct(primed->GetFunction(), argument));
}

SymExpression AlgebraParserActions::PrimedAgain(const Reduction& r) const
{
    SymExpression primed = r.value(0);
    const FunctionApplication* application = ApplicationOf(primed);
    return application ? Derived(*application) : primed;
}

// f' is the derivative of the generic function f; a prime on a built-in
// function is refused.
SymExpression AlgebraParserActions::PrimedIdentifier(const Reduction& r) const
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

SymExpression AlgebraParserActions::Subscripted(const Reduction& r) const
{
    return SymExpression(AlgebraSubscriptedValue(r.text(0), ScalarOf(r, 2).ToLinearText(kSubscriptTextOptions)));
}

SymExpression AlgebraParserActions::Identifier(const Reduction& r) const
{
    return SymExpression(AlgebraIdentifierValue(r.text(0)));
}

SymExpression AlgebraParserActions::Real(const Reduction& r) const
{
    return SymExpression(AlgebraRealValue(r.text(0)));
}

SymExpression AlgebraParserActions::Integer(const Reduction& r) const
{
    return SymExpression(AlgebraIntegerValue(r.text(0)));
}

SymExpression AlgebraParserActions::E(const Reduction&) const
{
    return SymExpression(AlgebraEValue());
}

SymExpression AlgebraParserActions::EmptyList(const Reduction&) const
{
    return Wrap(new ListRValue());
}

SymExpression AlgebraParserActions::MakeList(const Reduction& r) const
{
    return SymExpression::MakeList(r.value(0));
}

SymExpression AlgebraParserActions::AppendToList(const Reduction& r) const
{
    return SymExpression::AppendToList(r.value(0), r.value(2));
}
