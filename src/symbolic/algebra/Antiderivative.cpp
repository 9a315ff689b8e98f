// The antiderivative of an indefinite integral node: linearity, the rule
// table by node class, a linear argument, the power rule with its quadratic
// cases, integration by parts against powers of the variable, exponential
// times sine or cosine, derivative functions. Whatever no rule covers stays
// an integral node.
#include "symbolic/nodes/IntegralRValue.h"

#include <memory>
#include <vector>

#include "symbolic/algebra/CalculusCoefficients.h"
#include "symbolic/algebra/QuadraticIntegralGenerators.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/SumRValue.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SymScalar NewIntegral(const SymScalar& f, const SymScalar& x)
{
    return SymScalar(new IndefiniteIntegralRValue(f, x));
}

SymScalar IntegrateNode(const SymScalar& integral, int depth)
{
    return static_cast<const IndefiniteIntegralRValue&>(*integral).Integrate(depth);
}

// The rule of an elementary function node of that class; null for none.
std::unique_ptr<IndefiniteIntegralGenerator> RuleForFunction(int typeId)
{
    switch (typeId) {
    case NodeType::Log: return std::make_unique<LogIndefiniteIntegralGenerator>();
    case NodeType::Exp: return std::make_unique<ExpIndefiniteIntegralGenerator>();
    case NodeType::Sin: return std::make_unique<SinIndefiniteIntegralGenerator>();
    case NodeType::Cos: return std::make_unique<CosIndefiniteIntegralGenerator>();
    case NodeType::Tan: return std::make_unique<TanIndefiniteIntegralGenerator>();
    case NodeType::Sinh: return std::make_unique<SinhIndefiniteIntegralGenerator>();
    case NodeType::Cosh: return std::make_unique<CoshIndefiniteIntegralGenerator>();
    case NodeType::ASin: return std::make_unique<AsinIndefiniteIntegralGenerator>();
    case NodeType::ACos: return std::make_unique<AcosIndefiniteIntegralGenerator>();
    case NodeType::ATan: return std::make_unique<AtanIndefiniteIntegralGenerator>();
    default: return nullptr;
    }
}

// A sine, cosine or tangent of an angle in degrees.
bool IsDegreeTrig(const SymScalar& f)
{
    switch (f.GetTypeId()) {
    case NodeType::Sin: return static_cast<const SinRValue&>(*f).IsDegrees();
    case NodeType::Cos: return static_cast<const CosRValue&>(*f).IsDegrees();
    case NodeType::Tan: return static_cast<const TanRValue&>(*f).IsDegrees();
    default: return false;
    }
}

// One integration of f by x at one depth: the steps of the rule catalogue,
// each returning the node itself (or false) when it does not apply.
class IntegrationStep {
public:
    IntegrationStep(const IndefiniteIntegralRValue& node, int depth)
        : node_(node), f_(node.Integrand()), x_(node.Variable()), depth_(depth)
    {
    }

    SymScalar Run() const;

private:
    SymScalar Self() const { return node_.Self(); }
    SymScalar IntegrateWithGenerator(const IndefiniteIntegralGenerator& rule, const SymScalar& u) const;
    SymScalar IntegrateSum() const;
    SymScalar IntegrateProduct() const;
    SymScalar IntegratePowerNode() const;
    SymScalar IntegrateFunctionApplication() const;
    bool IntegrateTwoFactors(SymScalar& out) const;
    bool IntegrateXPowerTimes(const SymScalar& power, const SymScalar& other, SymScalar& out) const;
    bool IntegrateByParts(const SymScalar& u, const SymScalar& dv, SymScalar& out) const;
    bool IntegrateExpTimesTrig(const SymScalar& e, const SymScalar& t, SymScalar& out) const;
    bool IntegrateXTimesQuadraticRoot(const SymScalar& w, SymScalar& out) const;

    const IndefiniteIntegralRValue& node_;
    const SymScalar& f_;
    const SymScalar& x_;
    int depth_;
};

SymScalar IntegrationStep::Run() const
{
    // c -> c x   for c free of x
    if (IsFreeOf(f_, x_))
        return SymMultiply(f_, x_);
    // f(t degrees) -> f(t pi/180), then integrated as radians
    if (IsDegreeTrig(f_)) {
        const SymScalar radians = f_->ToRadianTrig().Simplify();
        return IsDegreeTrig(radians) ? Self() : IntegrateNode(NewIntegral(radians, x_), depth_);
    }
    switch (f_.GetTypeId()) {
    case NodeType::Sum: return IntegrateSum();
    case NodeType::Product: return IntegrateProduct();
    case NodeType::Power: return IntegratePowerNode();
    case NodeType::FunctionApplication: return IntegrateFunctionApplication();
    default: break;
    }
    if (const auto rule = RuleForFunction(f_.GetTypeId()))
        return IntegrateWithGenerator(*rule, f_->GetFirstOperand());
    // x -> x^2/2
    if (f_.Equals(x_))
        return SymDivide(SymPower(x_, Int(2)), Int(2));
    return Self();
}

// f(a x + b) -> F(a x + b)/a;  otherwise the rule's own non-linear form
SymScalar IntegrationStep::IntegrateWithGenerator(const IndefiniteIntegralGenerator& rule, const SymScalar& u) const
{
    SymScalar a, b;
    if (LinearCoefficients(u, x_, a, b))
        return SymDivide(rule.Antiderivative(u), a);
    SymScalar out;
    if (rule.IntegrateNonlinear(u, x_, out))
        return out;
    return Self();
}

// integral of (a + b) -> integral of a + integral of b
SymScalar IntegrationStep::IntegrateSum() const
{
    std::vector<SymScalar> terms;
    for (const SymScalar& term : static_cast<const NaryRValue&>(*f_).Operands())
        terms.push_back(IntegrateNode(NewIntegral(term, x_), depth_));
    return SymScalar(new SumRValue(std::move(terms))).Simplify();
}

// integral of c g -> c (integral of g)   for c free of x
SymScalar IntegrationStep::IntegrateProduct() const
{
    SymScalar constant = Int(1);
    SymScalar varying = Int(1);
    for (const SymScalar& factor : static_cast<const NaryRValue&>(*f_).Operands()) {
        if (IsFreeOf(factor, x_))
            constant = SymMultiply(constant, factor);
        else
            varying = SymMultiply(varying, factor);
    }
    if (constant.IsOne()) {
        SymScalar out;
        return IntegrateTwoFactors(out) ? out : Self();
    }
    varying = varying.Simplify();
    // A product that simplifies back to itself would be split for ever.
    if (varying.Equals(f_))
        return Self();
    return SymMultiply(constant, IntegrateNode(NewIntegral(varying, x_), depth_)).Simplify();
}

// c^E -> c^E/log(c) by E;   B^n -> power rule in B
SymScalar IntegrationStep::IntegratePowerNode() const
{
    const SymScalar base = f_->GetFirstOperand();
    const SymScalar exponent = f_->GetSecondOperand();
    if (!IsFreeOf(exponent, x_)) {
        if (!IsFreeOf(base, x_))
            return Self();
        return IntegrateWithGenerator(ExponentIndefiniteIntegralGenerator(base), exponent);
    }
    return IntegrateWithGenerator(PowerIndefiniteIntegralGenerator(exponent), base);
}

// g'(x) -> g(x)   for a user function g
SymScalar IntegrationStep::IntegrateFunctionApplication() const
{
    const auto& application = static_cast<const FunctionApplication&>(*f_);
    const SymFunction& function = application.GetFunction();
    if (function.IsNull() || function->GetKind() != SymBaseFunction::DerivativeKind ||
        !application.GetFirstOperand().Equals(x_))
        return Self();
    const auto& derivative = static_cast<const SymDerivativeFunction&>(*function.Get());
    return IntegrateWithGenerator(DerivativeFunctionIntegralGenerator(derivative.GetFunction()), x_);
}

// Products of exactly two factors: x^n times something (by parts, or the
// quadratic-root form for x itself), or exp times sin or cos.
bool IntegrationStep::IntegrateTwoFactors(SymScalar& out) const
{
    const auto& operands = static_cast<const NaryRValue&>(*f_).Operands();
    if (operands.size() != 2)
        return false;
    const SymScalar& f1 = operands[0];
    const SymScalar& f2 = operands[1];
    if (f2->IsPositivePowerOf(x_))
        return IntegrateXPowerTimes(f2, f1, out);
    if (f1->IsPositivePowerOf(x_))
        return IntegrateXPowerTimes(f1, f2, out);
    const bool exp1 = f1.GetTypeId() == NodeType::Exp;
    const bool exp2 = f2.GetTypeId() == NodeType::Exp;
    const int other1 = f1.GetTypeId();
    const int other2 = f2.GetTypeId();
    if (exp1 && (other2 == NodeType::Sin || other2 == NodeType::Cos))
        return IntegrateExpTimesTrig(f1, f2, out);
    if (exp2 && (other1 == NodeType::Sin || other1 == NodeType::Cos))
        return IntegrateExpTimesTrig(f2, f1, out);
    return false;
}

bool IntegrationStep::IntegrateXPowerTimes(const SymScalar& power, const SymScalar& other, SymScalar& out) const
{
    if (power.Equals(x_) && other.GetTypeId() == NodeType::Power && IntegrateXTimesQuadraticRoot(other, out))
        return true;
    return IntegrateByParts(power, other, out);
}

// integral of u v' -> u V - integral of u' V,  V = integral of v'
bool IntegrationStep::IntegrateByParts(const SymScalar& u, const SymScalar& dv, SymScalar& out) const
{
    const int depth = depth_ + 1;
    const SymScalar du = u.Derivative(x_);
    const SymScalar v = IntegrateNode(NewIntegral(dv, x_), depth);
    const SymScalar w = IntegrateNode(NewIntegral(SymMultiply(du, v).Simplify(), x_), depth);
    out = SymSubtract(SymMultiply(u, v), w).Simplify();
    return !out.ContainsNodeType(NodeType::IndefiniteIntegral);
}

// exp(p x + q) sin(r x + s) -> (p/(p^2 + r^2)) e sin(r x + s) + (r/(p^2 + r^2)) e (-cos(r x + s))
// exp(p x + q) cos(r x + s) -> (p/(p^2 + r^2)) e cos(r x + s) + (r/(p^2 + r^2)) e sin(r x + s)
bool IntegrationStep::IntegrateExpTimesTrig(const SymScalar& e, const SymScalar& t, SymScalar& out) const
{
    if (IsDegreeTrig(t))
        return false;
    SymScalar p, q, r, s;
    const SymScalar angle = t->GetFirstOperand();
    if (!LinearCoefficients(e->GetFirstOperand(), x_, p, q) || !LinearCoefficients(angle, x_, r, s))
        return false;
    const SymScalar norm = SymAdd(SymPower(p, Int(2)), SymPower(r, Int(2)));
    const bool isSin = t.GetTypeId() == NodeType::Sin;
    const SymScalar first = isSin ? SymSin(angle, false) : SymCos(angle, false);
    const SymScalar second = isSin ? SymNegate(SymCos(angle, false)) : SymSin(angle, false);
    out = SymAdd(SymMultiply(SymMultiply(SymDivide(p, norm), e), first),
                 SymMultiply(SymMultiply(SymDivide(r, norm), e), second));
    return true;
}

// x Q^(1/2), x Q^(-1/2) for a quadratic Q
bool IntegrationStep::IntegrateXTimesQuadraticRoot(const SymScalar& w, SymScalar& out) const
{
    const SymScalar exponent = w->GetSecondOperand();
    if (!exponent->IsOneHalf() && !exponent->IsMinusOneHalf())
        return false;
    SymScalar a, b, c;
    if (!QuadraticCoefficients(w->GetFirstOperand(), x_, a, b, c))
        return false;
    PowerHalfOrMinusHalfQuadraticIntegralGenerator rule(a, b, c);
    rule.SetMinusHalf(exponent->IsMinusOneHalf());
    bool ok = false;
    out = rule.IntegrateXTimesPower(x_, ok);
    return ok;
}

}  // namespace

SymScalar IndefiniteIntegralRValue::Integrate(int depth) const
{
    AlgebraCancel::ThrowIfCancelled();
    if (depth > kMaxIntegrationDepth)
        return Self();
    return IntegrationStep(*this, depth).Run();
}
