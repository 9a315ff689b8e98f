// Definite and indefinite integral nodes.
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/CodeGenerator.h"

#include <vector>

#include "symbolic/core/WideString.h"
#include "symbolic/nodes/CalculusAlgebraHook.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/ExpressionValueFunction.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/TreeFunctionals.h"

namespace {

// Subintervals of the composite Simpson rule (even).
constexpr int kDefiniteIntervals = 40;
constexpr int kIndefiniteIntervals = 100;

// Composite Simpson rule over n subintervals from a to b; the abscissae are
// accumulated by adding h, except the last, which is b itself.
SCReal Simpson(ExpressionValueFunction& f, SCReal a, SCReal b, int n)
{
    const SCReal h = SCRealMultiply(SCRealSubtract(b, a), SCReal(1.0 / n));
    SCReal sum = f.Evaluate(a);
    SCReal t = a;
    for (int i = 1; i < n; ++i) {
        t = SCRealAdd(t, h);
        sum = SCRealAdd(sum, SCRealMultiply(SCReal(i % 2 == 1 ? 4.0 : 2.0), f.Evaluate(t)));
    }
    sum = SCRealAdd(sum, f.Evaluate(b));
    return SCRealMultiply(SCRealMultiply(sum, h), SCReal(1.0 / 3.0));
}

std::u16string Joined(std::u16string_view open, std::initializer_list<std::u16string> parts,
                      std::initializer_list<std::u16string_view> separators, std::u16string_view close)
{
    std::u16string s(open);
    auto separator = separators.begin();
    bool first = true;
    for (const std::u16string& part : parts) {
        if (!first && separator != separators.end())
            s.append(*separator++);
        s.append(part);
        first = false;
    }
    s.append(close);
    return s;
}

// "apply" of the empty element, the bound variable, the limits when given,
// then the operand.
std::u16string BoundMathML(std::u16string_view element, const std::u16string& operand, const std::u16string& variable,
                           const std::u16string* lower, const std::u16string* upper)
{
    std::u16string s = MathMLEmptyElement(element) + u"<bvar>" + variable + u"</bvar>";
    if (lower != nullptr)
        s += u"<lowlimit>" + *lower + u"</lowlimit><uplimit>" + *upper + u"</uplimit>";
    return MathMLApply(s + operand);
}

}  // namespace

bool CalculusOperandIsExpandable(const SymScalar& operand) { return operand.GetTypeId() == NodeType::Sum; }

SymScalar SplitOverFirstOperandSum(const QuaternaryRValue& node)
{
    const std::span<const SymScalar> operands = node.Operands();
    if (operands[0].GetTypeId() != NodeType::Sum)
        return node.Self();
    std::vector<SymScalar> terms;
    for (const SymScalar& term : static_cast<const SumRValue&>(*operands[0]).Operands())
        terms.push_back(node.CreateLike(term, operands[1], operands[2], operands[3]));
    return SymScalar(new SumRValue(std::move(terms)))->SimplifyExact();
}

bool CalculusOperandIsExpanded(const SymScalar& operand)
{
    switch (operand.GetTypeId()) {
    case NodeType::Sum:
        return false;
    case NodeType::Product:
    case NodeType::Power:
        return !operand->IsExpandable();
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------
// IntegralRValue

IntegralRValue::IntegralRValue(const SymScalar& integrand, const SymScalar& variable, const SymScalar& lower,
                               const SymScalar& upper)
    : QuaternaryRValue(integrand, variable, lower, upper)
{
}

SymScalar IntegralRValue::CreateLike(const SymScalar& integrand, const SymScalar& variable, const SymScalar& lower,
                                     const SymScalar& upper) const
{
    return SymScalar(new IntegralRValue(integrand, variable, lower, upper));
}

std::u16string IntegralRValue::MakeOwnText(int options) const
{
    return Joined(u"integrate(",
                  {Integrand().ToLinearText(options), Variable().ToLinearText(options), Lower().ToLinearText(options),
                   Upper().ToLinearText(options)},
                  {u",", u",", u","}, u")");
}

std::u16string IntegralRValue::MakeMathematicaText(int options) const
{
    return Joined(u"Integrate[",
                  {Integrand()->ToMathematicaText(options), Variable()->ToMathematicaText(options),
                   Lower()->ToMathematicaText(options), Upper()->ToMathematicaText(options)},
                  {u",{", u",", u","}, u"}]");
}

std::u16string IntegralRValue::MakeMapleText(int options) const
{
    return Joined(u"int(",
                  {Integrand()->ToMapleText(options), Variable()->ToMapleText(options), Lower()->ToMapleText(options),
                   Upper()->ToMapleText(options)},
                  {u",", u"=", u".."}, u")");
}

std::u16string IntegralRValue::MakeMuPADText(int options) const
{
    return Joined(u"int(",
                  {Integrand()->ToMuPADText(options), Variable()->ToMuPADText(options), Lower()->ToMuPADText(options),
                   Upper()->ToMuPADText(options)},
                  {u",", u",", u","}, u")");
}

std::u16string IntegralRValue::MakeDeriveText(int options) const
{
    return Joined(u"int(",
                  {Integrand()->ToDeriveText(options), Variable()->ToDeriveText(options),
                   Lower()->ToDeriveText(options), Upper()->ToDeriveText(options)},
                  {u",", u",", u","}, u")");
}

// Maxima's integral is integrate(f, x, a, b); the block keeps x a symbol
// where a function's parameter of the same name holds a number.
std::u16string IntegralRValue::MakeMaximaText(int options) const
{
    return u"block([" + Variable()->ToMaximaText(options) + u"]," +
           Joined(u"integrate(",
                  {Integrand()->ToMaximaText(options), Variable()->ToMaximaText(options),
                   Lower()->ToMaximaText(options), Upper()->ToMaximaText(options)},
                  {u",", u",", u","}, u")") + u")";
}

std::u16string IntegralRValue::MakeNspireText(int options) const
{
    return Joined(u"int(",
                  {Integrand()->ToNspireText(options), Variable()->ToNspireText(options),
                   Lower()->ToNspireText(options), Upper()->ToNspireText(options)},
                  {u",", u",", u","}, u")");
}

std::u16string IntegralRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    const std::u16string lower = Lower()->ToContentMathML(options);
    const std::u16string upper = Upper()->ToContentMathML(options);
    return BoundMathML(u"int", Integrand()->ToContentMathML(options), Variable()->ToContentMathML(options), &lower,
                       &upper);
}

// d/dv integrate(f, x, a, b) -> b' f(b) - a' f(a)
SymScalar IntegralRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // The substitutions work on the integrand itself, so the results keep
    // its variable nodes and follow the figure. They re-mark the integrand
    // for the integration variable; the marks of the derivative pass in
    // progress are put back afterwards, wherever the integrand's nodes are
    // shared.
    DependencyMarksSnapshot marks;
    SymScalar integrand = Integrand();
    marks.Visit(integrand);
    const SymScalar atUpper = integrand.SubstituteVariable(Variable(), Upper(), true);
    const SymScalar atLower = integrand.SubstituteVariable(Variable(), Lower(), true);
    marks.Restore();
    return SymSubtract(SymMultiply(Upper()->Derivative(variable), atUpper),
                       SymMultiply(Lower()->Derivative(variable), atLower));
}

bool IntegralRValue::IsExpandable() const { return CalculusOperandIsExpandable(Integrand()); }
bool IntegralRValue::IsExpanded() const { return CalculusOperandIsExpanded(Integrand()); }

// integrate(a + b, x, l, u) -> integrate(a, x, l, u) + integrate(b, x, l, u)
SymScalar IntegralRValue::Expand() const { return SplitOverFirstOperandSum(*this); }

SCReal IntegralRValue::SimpsonValue(SCReal a, SCReal b) const
{
    ExpressionValueFunction f(Integrand(), Variable());
    return Simpson(f, a, b, kDefiniteIntervals);
}

// Cached per evaluation stamp: a figure showing an area redraws cheaply.
SCReal IntegralRValue::EvaluateNumeric(SCReal, SCReal, SCReal lower, SCReal upper) const
{
    const std::int32_t now = GlobalEvaluationStamp::Current();
    if (!integralCached_ || integralStamp_ != now || !SCRealEqual(integralLower_, lower) ||
        !SCRealEqual(integralUpper_, upper)) {
        integralValue_ = SimpsonValue(lower, upper);
        integralStamp_ = now;
        integralLower_ = lower;
        integralUpper_ = upper;
        integralCached_ = true;
    }
    return integralValue_;
}

// ---------------------------------------------------------------------------
// IndefiniteIntegralRValue

SymScalar IndefiniteIntegralRValue::CreateLike(const SymScalar& integrand, const SymScalar& variable) const
{
    return SymScalar(new IndefiniteIntegralRValue(integrand, variable));
}

std::u16string IndefiniteIntegralRValue::MakeOwnText(int options) const
{
    return u"integrate(" + Integrand().ToLinearText(options) + u"," + Variable().ToLinearText(options) + u")";
}

std::u16string IndefiniteIntegralRValue::MakeMathematicaText(int options) const
{
    return u"Integrate[" + Integrand()->ToMathematicaText(options) + u"," + Variable()->ToMathematicaText(options) +
           u"]";
}

std::u16string IndefiniteIntegralRValue::MakeMapleText(int options) const
{
    return u"int(" + Integrand()->ToMapleText(options) + u"," + Variable()->ToMapleText(options) + u")";
}

std::u16string IndefiniteIntegralRValue::MakeMuPADText(int options) const
{
    return u"int(" + Integrand()->ToMuPADText(options) + u"," + Variable()->ToMuPADText(options) + u")";
}

std::u16string IndefiniteIntegralRValue::MakeDeriveText(int options) const
{
    return u"int(" + Integrand()->ToDeriveText(options) + u"," + Variable()->ToDeriveText(options) + u")";
}

std::u16string IndefiniteIntegralRValue::MakeMaximaText(int options) const
{
    return u"integrate(" + Integrand()->ToMaximaText(options) + u"," + Variable()->ToMaximaText(options) + u")";
}

std::u16string IndefiniteIntegralRValue::MakeNspireText(int options) const
{
    return u"int(" + Integrand()->ToNspireText(options) + u"," + Variable()->ToNspireText(options) + u")";
}

std::u16string IndefiniteIntegralRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return BoundMathML(u"int", Integrand()->ToContentMathML(options), Variable()->ToContentMathML(options), nullptr,
                       nullptr);
}

// d/dx integrate(f, x) -> f;   d/dv integrate(f, x) -> diff(integrate(f, x), v)
SymScalar IndefiniteIntegralRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    if (variable.Equals(Variable()))
        return Integrand();
    return SymScalar(new DerivativeRValue(Self(), variable));
}

bool IndefiniteIntegralRValue::IsExpandable() const { return CalculusOperandIsExpandable(Integrand()); }
bool IndefiniteIntegralRValue::IsExpanded() const { return CalculusOperandIsExpanded(Integrand()); }

// integrate(a + b, x) -> integrate(a, x) + integrate(b, x), each term integrated
SymScalar IndefiniteIntegralRValue::Expand() const
{
    const CalculusAlgebraHook* algebra = GetCalculusAlgebraHook();
    if (algebra == nullptr || Integrand().GetTypeId() != NodeType::Sum)
        return Self();
    return algebra->integrate(*this, 0);
}

SymScalar IndefiniteIntegralRValue::ToDefiniteIntegral(const SymScalar& lower, const SymScalar& upper) const
{
    return SymScalar(new IntegralRValue(Integrand(), Variable(), lower, upper));
}

// The integral from 0 to x, 100 subintervals.
SCReal IndefiniteIntegralRValue::EvaluateNumeric(SCReal, SCReal x) const
{
    ExpressionValueFunction f(Integrand(), Variable());
    return Simpson(f, SCReal(0.0), x, kIndefiniteIntervals);
}

// Generator text

std::u16string IntegralRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return generator.IntegralText(*this);
}

std::u16string IndefiniteIntegralRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    const SymScalar definite = ToDefiniteIntegral(SymScalar::ConstructInt(0), Variable());
    return generator.IntegralText(*definite);
}
