// The exact value of a definite integral: an antiderivative's difference at
// the limits, kept only where numeric quadrature confirms it.
#include "symbolic/nodes/IntegralRValue.h"

#include <cmath>
#include <optional>
#include <vector>

#include "numeric/TanhSinhQuadrature.h"
#include "symbolic/nodes/ExpressionValueFunction.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// The check runs composite Simpson rules this fine and extrapolates: smooth
// integrands agree with an exact value to far better than the tolerance,
// while an antiderivative taken across a pole (1/x^2 from -1 to 1 giving
// -2) or off the real branch of a logarithm does not.
constexpr int kCheckIntervals = 2000;
// Agreement asked of the exact value, relative to max(1, |quadrature|).
constexpr double kCheckTolerance = 1e-6;

double FreshValue(const SymScalar& e)
{
    SymScalar copy = e;
    copy.ReevaluateNumeric();
    return copy.GetValue().kind == SCReal::Finite ? copy.GetValue().value : NAN;
}

// Composite Simpson rule over n (even) subintervals; NaN when the
// integrand is not finite at a sample point.
double Simpson(ExpressionValueFunction& f, double a, double b, int n)
{
    const double h = (b - a) / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
        const SCReal v = f.Evaluate(SCReal(i == n ? b : a + i * h));
        if (v.kind != SCReal::Finite)
            return NAN;
        const double weight = (i == 0 || i == n) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        sum += weight * v.value;
    }
    return sum * h / 3.0;
}

// Simpson at n and 2n intervals, extrapolated (the error falls as h^4);
// where the integrand has no finite value at an end, the rule that never
// samples the ends.
double Quadrature(const SymScalar& integrand, const SymScalar& variable, double a, double b)
{
    ExpressionValueFunction f(integrand, variable);
    if (!IsFiniteNumber(f.Evaluate(SCReal(a))) || !IsFiniteNumber(f.Evaluate(SCReal(b)))) {
        const SCReal open = TanhSinhIntegral(f, SCReal(a), SCReal(b));
        return IsFiniteNumber(open) ? open.value : NAN;
    }
    const double coarse = Simpson(f, a, b, kCheckIntervals);
    const double fine = Simpson(f, a, b, 2 * kCheckIntervals);
    return fine + (fine - coarse) / 15.0;
}

// Steps towards a singular end, as fractions of the interval, at which a
// term's values must fall towards 0 for the term to count as 0 there; steps
// closer than kNearestStep are left out (the extended reals give no value
// within their zero tolerance of a pole), and at least kLeastSteps remain.
constexpr double kLimitSteps[] = {1e-3, 1e-5, 1e-7, 1e-9, 1e-11};
constexpr double kNearestStep = 1e-11;
constexpr int kLeastSteps = 3;
// Below this the value at the nearest step counts as 0.
constexpr double kLimitZero = 1e-5;

bool HasFreeVariables(const SymScalar& e, const SymScalar& bound)
{
    OrderedSymScalarList list;
    e.CollectVariablesExcept(list, bound);
    return !list.IsEmpty();
}

// Whether the term's values tend to 0 as x goes from the limit towards the
// other limit: finite, falling in size, and small at the nearest step.
bool TendsToZero(const SymScalar& term, const SymScalar& x, double limit, double other)
{
    ExpressionValueFunction f(term, x);
    double previous = INFINITY;
    int steps = 0;
    for (const double step : kLimitSteps) {
        const double distance = step * (other - limit);
        if (std::abs(distance) < kNearestStep)
            break;
        const SCReal v = f.Evaluate(SCReal(limit + distance));
        if (!IsFiniteNumber(v) || std::abs(v.value) > previous)
            return false;
        previous = std::abs(v.value);
        ++steps;
    }
    return steps >= kLeastSteps && previous < kLimitZero;
}

// F at a limit. Where F has no finite value there (x log x - x at 0) and
// the limit is a constant, each term of F without one counts as its limit
// from inside the interval when that is 0 (no other limit is recognised);
// nullopt when such a term's limit is not 0 or depends on other variables,
// or the limit itself varies.
std::optional<SymScalar> ValueAtLimit(const SymScalar& antiderivative, const SymScalar& x, const SymScalar& limit,
                                      const SymScalar& other)
{
    const SymScalar at = antiderivative.SubstituteVariable(x, limit, false);
    if (std::isfinite(FreshValue(at)))
        return at;
    if (!limit->IsConstant())
        return std::nullopt;
    const double limitValue = FreshValue(limit);
    const double otherValue = FreshValue(other);
    if (!std::isfinite(limitValue) || !std::isfinite(otherValue) || limitValue == otherValue)
        return std::nullopt;
    std::vector<SymScalar> terms;
    if (antiderivative.GetTypeId() == NodeType::Sum) {
        for (const SymScalar& term : static_cast<const SumRValue&>(*antiderivative).Operands())
            terms.push_back(term);
    } else {
        terms.push_back(antiderivative);
    }
    SymScalar value = SymScalar::ConstructInt(0);
    for (const SymScalar& term : terms) {
        const SymScalar termAt = term.SubstituteVariable(x, limit, false);
        if (std::isfinite(FreshValue(termAt)))
            value = SymAdd(value, termAt);
        else if (HasFreeVariables(term, x) || !TendsToZero(term, x, limitValue, otherValue))
            return std::nullopt;
    }
    return value;
}

// Where an integrand can lose its value as a function of x: the parts that
// can (the base of a power other than a positive integer one, the operand
// of a logarithm or root) and whether each is x itself (so that they can
// only at x = 0). A function of x not known to be defined everywhere counts
// as a part that can, anywhere.
class SingularParts : public RecurseFirstSymScalarFunctional {
public:
    explicit SingularParts(const SymScalar& x) : x_(x) {}
    bool Any() const { return any_; }
    bool OnlyAtZero() const { return onlyAtZero_; }
    void Apply(SymScalar& h) override
    {
        if (!h.Contains(x_, true))
            return;
        switch (h.GetTypeId()) {
        case NodeType::Variable:
        case NodeType::Sum:
        case NodeType::Product:
        case NodeType::Sin:
        case NodeType::Cos:
        case NodeType::Exp:
        case NodeType::Sinh:
        case NodeType::Cosh:
        case NodeType::ATan:
            return;
        case NodeType::Power: {
            const auto& power = static_cast<const PowerRValue&>(*h);
            const SymScalar& e = power.Exponent();
            if (e.Contains(x_, true))
                Found(false);
            else if (!(e.GetTypeId() == NodeType::Integer && e->IsKnownPositive()))
                Found(power.Base().Equals(x_));
            return;
        }
        case NodeType::Log:
        case NodeType::Sqrt:
            Found(h->GetFirstOperand().Equals(x_));
            return;
        default:
            Found(false);
        }
    }

private:
    void Found(bool atZero)
    {
        any_ = true;
        onlyAtZero_ = onlyAtZero_ && atZero;
    }

    SymScalar x_;
    bool any_ = false;
    bool onlyAtZero_ = true;
};

// +1 known not negative, -1 known negative, 0 not known; a constant by its
// value, which never changes.
int KnownSide(const SymScalar& e)
{
    if (e->IsKnownNegative())
        return -1;
    if (e->IsKnownPositive())
        return 1;
    if (!e->IsConstant())
        return 0;
    const double v = FreshValue(e);
    return std::isnan(v) ? 0 : (v < 0.0 ? -1 : 1);
}

// Whether an antiderivative, where the integrand or the limits hold other
// variables, gives the integral for all their values and not only the
// current ones: the integrand is defined everywhere, or it can lose its
// value only at x = 0 and both limits lie on one known side of 0.
bool AntiderivativeHoldsEverywhere(const IntegralRValue& node)
{
    SymScalar integrand = node.Integrand();
    SingularParts parts(node.Variable());
    parts.Visit(integrand);
    if (!parts.Any())
        return true;
    if (!parts.OnlyAtZero())
        return false;
    const int side = KnownSide(node.Lower());
    return side != 0 && side == KnownSide(node.Upper());
}

// The bases of the powers of negative exponent in e that hold variables
// and are not known to be nonzero: where they are 0 the exact value has
// none, though the integral may have one.
class ZeroableDenominators : public RecurseFirstSymScalarFunctional {
public:
    std::vector<SymScalar>& Bases() { return bases_; }
    void Apply(SymScalar& h) override
    {
        if (h.GetTypeId() != NodeType::Power)
            return;
        const auto& power = static_cast<const PowerRValue&>(*h);
        if (power.Exponent()->IsKnownNegative() && !power.Base()->IsConstant() && !power.Base()->IsKnownNonZero())
            bases_.push_back(power.Base());
    }

private:
    std::vector<SymScalar> bases_;
};

}  // namespace

SymScalar IntegralRValue::DifferenceAtLimits(const SymScalar& antiderivative) const
{
    const SymScalar atUpper = antiderivative.SubstituteVariable(Variable(), Upper(), false);
    const SymScalar atLower = antiderivative.SubstituteVariable(Variable(), Lower(), false);
    return SymSubtract(atUpper, atLower).Simplify();
}

// integrate(f, x, a, b) -> F(b) - F(a)   only when F has no integral left,
// holds for every value of the other variables, and the value matches
// quadrature at the current values, and has no denominator that other
// variables can make 0. F at a constant limit where it has no value is its
// limit from inside, when that is 0 (log x from 0).
SymScalar IntegralRValue::EvaluateByAntiderivative() const
{
    const bool parameters = HasFreeVariables(Integrand(), Variable()) || HasFreeVariables(Lower(), Variable()) ||
                            HasFreeVariables(Upper(), Variable());
    if (parameters && !AntiderivativeHoldsEverywhere(*this))
        return Self();
    const SymScalar indefinite(new IndefiniteIntegralRValue(Integrand(), Variable()));
    const SymScalar antiderivative = static_cast<const IndefiniteIntegralRValue&>(*indefinite).Integrate(0);
    if (antiderivative.ContainsNodeType(NodeType::IndefiniteIntegral))
        return Self();
    const std::optional<SymScalar> atUpper = ValueAtLimit(antiderivative, Variable(), Upper(), Lower());
    const std::optional<SymScalar> atLower = ValueAtLimit(antiderivative, Variable(), Lower(), Upper());
    if (!atUpper || !atLower)
        return Self();
    SymScalar exact = SymSubtract(*atUpper, *atLower).Simplify();
    const double value = FreshValue(exact);
    const double quadrature = Quadrature(Integrand(), Variable(), FreshValue(Lower()), FreshValue(Upper()));
    if (!std::isfinite(value) || !std::isfinite(quadrature) ||
        std::abs(value - quadrature) > kCheckTolerance * std::max(1.0, std::abs(quadrature)))
        return Self();
    if (!parameters)
        return exact;
    // A closed form undefined where a variable makes its denominator 0
    // ((1 - cos(a pi))/a at a = 0) would lose the integral's value there: the
    // node stays, and its numeric value holds everywhere.
    ZeroableDenominators denominators;
    denominators.Visit(exact);
    if (!denominators.Bases().empty())
        return Self();
    return exact;
}
