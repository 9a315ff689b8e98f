// Definite and indefinite integral nodes.
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/CodeGenerator.h"

#include <vector>

#include "numeric/TanhSinhQuadrature.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/CalculusAlgebraHook.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/ExpressionValueFunction.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/TreeFunctionals.h"

namespace {

// Subintervals of the composite Simpson rule (even).
constexpr int kDefiniteIntervals = 40;
// Has to be even too: Simpson's weights between the ends run 4, 2, 4, ... and must finish on 4,
// which happens only for an even count of subintervals.
constexpr int kIndefiniteIntervals = 100;

// Composite Simpson rule over n subintervals from a to b, given the values
// fa and fb at the ends; the abscissae are accumulated by adding h, except
// the last, which is b itself.
SCReal Simpson(ExpressionValueFunction& f, SCReal a, SCReal b, SCReal fa, SCReal fb, int n)
{
    // The step is signed: with b below a it is negative and the result is minus the integral from
    // b to a; with a equal to b it is 0, and so is the sum times h for a finite integrand.
    const SCReal h = SCRealMultiply(SCRealSubtract(b, a), SCReal(1.0 / n));
    SCReal sum = fa;
    SCReal t = a;
    for (int i = 1; i < n; ++i) {
        t = SCRealAdd(t, h);
        // Odd points weigh 4 and even ones 2. For n = 40 the loop covers i = 1 to 39, so it both
        // starts and ends on weight 4.
        sum = SCRealAdd(sum, SCRealMultiply(SCReal(i % 2 == 1 ? 4.0 : 2.0), f.Evaluate(t)));
    }
    sum = SCRealAdd(sum, fb);
    // h/3 times the weighted sum. For f(t) = t from 0 to 1 with n = 2, h is 0.5, the sum is 0 +
    // 4*0.5 + 1 = 3, and 3*0.5/3 gives 0.5.
    return SCRealMultiply(SCRealMultiply(sum, h), SCReal(1.0 / 3.0));
}

// Simpson's rule, or where the integrand has no finite value at an end
// (log x or 1/sqrt(x) from 0) a rule that never samples the ends: an
// integrable singularity there keeps its finite integral.
SCReal Quadrature(ExpressionValueFunction& f, SCReal a, SCReal b, int n)
{
    // The end values serve twice: they choose the rule, and Simpson takes them over instead of
    // sampling the ends again, so n subintervals cost n + 1 evaluations in all.
    const SCReal fa = f.Evaluate(a);
    const SCReal fb = f.Evaluate(b);
    // The tanh-sinh rule is taken only between finite limits; an infinite or undefined limit goes
    // on to Simpson whatever the integrand does there. The subinterval count n plays no part in
    // the tanh-sinh branch.
    if ((!IsFiniteNumber(fa) || !IsFiniteNumber(fb)) && IsFiniteNumber(a) && IsFiniteNumber(b))
        return TanhSinhIntegral(f, a, b);
    return Simpson(f, a, b, fa, fb, n);
}

// Puts the separators between the parts in order, the first of them before the second part. Parts
// f, x, a, b with separators "," "=" ".." between "int(" and ")" become int(f,x=a..b).
std::u16string Joined(std::u16string_view open, std::initializer_list<std::u16string> parts,
                      std::initializer_list<std::u16string_view> separators, std::u16string_view close)
{
    std::u16string s(open);
    auto separator = separators.begin();
    bool first = true;
    for (const std::u16string& part : parts) {
        // The iterator moves only when a separator is written, so the first part uses none up. If
        // the separators run out, the remaining parts follow each other directly.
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
    // Only lower is tested, so the two limits must be given together or both be null.
    if (lower != nullptr)
        s += u"<lowlimit>" + *lower + u"</lowlimit><uplimit>" + *upper + u"</uplimit>";
    return MathMLApply(s + operand);
}

}  // namespace

// Looks at the top node alone: (a + b)*c is a product and gives false here, although
// CalculusOperandIsExpanded may still report it as not expanded.
bool CalculusOperandIsExpandable(const SymScalar& operand) { return operand.GetTypeId() == NodeType::Sum; }

SymScalar SplitOverFirstOperandSum(const QuaternaryRValue& node)
{
    const std::span<const SymScalar> operands = node.Operands();
    // This check is what permits the cast to SumRValue below.
    if (operands[0].GetTypeId() != NodeType::Sum)
        return node.Self();
    std::vector<SymScalar> terms;
    // CreateLike is virtual, so each term gets a node of the same kind as the one being split,
    // with the same bound variable and limits. That is how one helper serves the nodes that have
    // this four-operand shape.
    for (const SymScalar& term : static_cast<const SumRValue&>(*operands[0]).Operands())
        terms.push_back(node.CreateLike(term, operands[1], operands[2], operands[3]));
    return SymScalar(new SumRValue(std::move(terms)))->SimplifyExact();
}

// Not the opposite of CalculusOperandIsExpandable. For a product that can be multiplied out both
// are false: the node cannot be split yet, but it is not in expanded form either until its operand
// has been expanded.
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
    // For f, x, a, b the whole text is block([x],integrate(f,x,a,b)); the last parenthesis closes
    // the block.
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
    // Kept in named strings because BoundMathML takes the limits by pointer, null being its sign
    // for an integral without limits.
    const std::u16string lower = Lower()->ToContentMathML(options);
    const std::u16string upper = Upper()->ToContentMathML(options);
    return BoundMathML(u"int", Integrand()->ToContentMathML(options), Variable()->ToContentMathML(options), &lower,
                       &upper);
}

// d/dv integrate(f, x, a, b) -> b' f(b) - a' f(a) + integrate(df/dv, x, a, b);
// d/dx integrate(f, x, a, b) -> b' f(b) - a' f(a)   (x is bound in f)
SymScalar IntegralRValue::Derivative(const SymScalar& variable) const
{
    // Here and below the decisions rest on the dependency marks, which must already be set for
    // this variable when the method is called.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // Taken first: the substitutions below re-mark shared nodes.
    SymScalar inner = Integer(0);
    // For the variable of integration inner stays 0: outside the integral, x can be felt only
    // through the limits.
    if (!variable.Equals(Variable()) && Integrand()->GetDependencyMark() != DependencyMark::Independent)
        inner = CreateLike(Integrand()->Derivative(variable), Variable(), Lower(), Upper());
    const bool lowerMoves = Lower()->GetDependencyMark() != DependencyMark::Independent;
    const bool upperMoves = Upper()->GetDependencyMark() != DependencyMark::Independent;
    // With fixed limits both boundary terms vanish, so the substitutions and the saving of marks
    // are skipped.
    if (!lowerMoves && !upperMoves)
        return inner;
    // Like inner, the rates are taken while the marks still belong to the variable of
    // differentiation.
    const SymScalar lowerRate = Lower()->Derivative(variable);
    const SymScalar upperRate = Upper()->Derivative(variable);
    // The substitutions work on the integrand itself, so the results keep
    // its variable nodes and follow the figure. They re-mark the integrand
    // for the integration variable; the marks of the derivative pass in
    // progress are put back afterwards, wherever the integrand's nodes are
    // shared.
    DependencyMarksSnapshot marks;
    SymScalar integrand = Integrand();
    // The snapshot has to be filled before the first substitution, since that already overwrites
    // marks.
    marks.Visit(integrand);
    const SymScalar atUpper = integrand.SubstituteVariable(Variable(), Upper(), true);
    const SymScalar atLower = integrand.SubstituteVariable(Variable(), Lower(), true);
    marks.Restore();
    // For integrate(t, t, 0, x^2) by x, upperRate is 2x, atUpper is x^2, lowerRate and inner are
    // 0, which gives 2x*x^2 = 2x^3.
    return SymAdd(SymSubtract(SymMultiply(upperRate, atUpper), SymMultiply(lowerRate, atLower)), inner);
}

// integrate(f, x, a, b) with x := c -> integrate(f, x, a[x := c], b[x := c])
SymScalar IntegralRValue::Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const
{
    return SubstituteOutsideBinding(*this, variable, value, descend);
}

bool IntegralRValue::IsExpandable() const { return CalculusOperandIsExpandable(Integrand()); }
bool IntegralRValue::IsExpanded() const { return CalculusOperandIsExpanded(Integrand()); }

// integrate(a + b, x, l, u) -> integrate(a, x, l, u) + integrate(b, x, l, u)
SymScalar IntegralRValue::Expand() const { return SplitOverFirstOperandSum(*this); }

// The marks are recorded before the substitution and restored after it. Without that, a derivative
// or substitution pass that is under way would go on with marks set for another variable and could
// take a dependent part for a constant.
SymScalar SubstitutedKeepingMarks(const SymScalar& f, const SymScalar& variable, const SymScalar& value)
{
    DependencyMarksSnapshot marks;
    SymScalar walked = f;
    marks.Visit(walked);
    const SymScalar result = f.SubstituteVariable(variable, value, false);
    marks.Restore();
    return result;
}

SymScalar WithVariableValue(const SymScalar& f, const SymScalar& variable, SCReal value)
{
    return SubstitutedKeepingMarks(f, variable, SymScalar::ConstructReal(value));
}

namespace {

bool HoldsVariable(const SymScalar& e, const SymScalar& variable)
{
    OrderedSymScalarList variables;
    e.CollectVariables(variables);
    return variables.ContainsEqual(variable);
}

// The bound variable renamed with the first subscript 1, 2, ... that
// neither the operand nor the value holds.
SymScalar FreshBoundVariable(const SymScalar& bound, const SymScalar& operand, const SymScalar& value)
{
    // The cast requires the bound operand to be a variable node.
    const std::u16string name = static_cast<const RVVariable&>(*bound).Name().GetText();
    // The loop ends because the operand and the value hold finitely many variables. If t_1 already
    // occurs in either, t_2 is tried next.
    for (int k = 1;; ++k) {
        const std::u16string subscript = WideFromText(std::to_string(k).c_str());
        const SymScalar fresh = SymScalar::ConstructVariable(SCName::ConstructSubscript(name, subscript), SCReal(0.0));
        if (!HoldsVariable(operand, fresh) && !HoldsVariable(value, fresh))
            return fresh;
    }
}

}  // namespace

SymScalar SubstituteOutsideBinding(const QuaternaryRValue& node, const SymScalar& variable, const SymScalar& value,
                                   bool descend)
{
    // Reads the mark of the pass in progress, so a node that does not depend on the variable comes
    // back unchanged.
    if (node.GetDependencyMark() == DependencyMark::Independent)
        return node.Self();
    const std::span<const SymScalar> operands = node.Operands();
    const SymScalar& bound = operands[1];
    // An x inside f is the bound one, not the x being replaced, so f is passed on as it stands:
    // integrate(x, x, 0, x) with x := 3 becomes integrate(x, x, 0, 3).
    if (variable.Equals(bound))
        return node.CreateLike(operands[0], bound, operands[2]->Substitute(variable, value, descend),
                               operands[3]->Substitute(variable, value, descend));
    // The limits lie outside the binding, so they take the value as it is, even when it holds the
    // bound variable; they are therefore not touched by the renaming below.
    const SymScalar lower = operands[2]->Substitute(variable, value, descend);
    const SymScalar upper = operands[3]->Substitute(variable, value, descend);
    // Without the bound variable in the value nothing can be captured, and the operand is
    // substituted directly within the current pass.
    if (!HoldsVariable(value, bound))
        return node.CreateLike(operands[0]->Substitute(variable, value, descend), bound, lower, upper);
    // The value holds the bound variable: renamed first, so that it is not
    // captured (integrate(a*t, t, 0, 1) with a := t is t/2).
    const SymScalar fresh = FreshBoundVariable(bound, operands[0], value);
    // Renaming must come before the value goes in; afterwards the value's own t could no longer be
    // told from the bound one. In the example a*t becomes a*t_1, then t*t_1, and the node is
    // integrate(t*t_1, t_1, 0, 1).
    const SymScalar renamed = SubstitutedKeepingMarks(operands[0], bound, fresh);
    return node.CreateLike(SubstitutedKeepingMarks(renamed, variable, value), fresh, lower, upper);
}

SCReal IntegralRValue::ComputeWithValues(const SymScalar& variable, SCReal value) const
{
    const SCReal lower = Lower()->EvaluateWithValues(variable, value);
    const SCReal upper = Upper()->EvaluateWithValues(variable, value);
    // If the given variable is the variable of integration, the integrand stays as it is, because
    // the quadrature supplies that variable's values itself; the given value then acts through the
    // limits only.
    ExpressionValueFunction f(
        variable.Equals(Variable()) ? Integrand() : WithVariableValue(Integrand(), variable, value), Variable());
    return Quadrature(f, lower, upper, kDefiniteIntervals);
}

SCReal IntegralRValue::SimpsonValue(SCReal a, SCReal b) const
{
    auto f = ExpressionValueFunction::InPass(Integrand(), Variable());
    return Quadrature(f, a, b, kDefiniteIntervals);
}

// Cached per evaluation stamp: a figure showing an area redraws cheaply.
SCReal IntegralRValue::EvaluateNumeric(SCReal, SCReal, SCReal lower, SCReal upper) const
{
    // Read once before integrating, so that the result is filed under the stamp at which its
    // computation began.
    const std::int32_t now = GlobalEvaluationStamp::Current();
    // The stamp alone is not enough: the node may be asked for other limits under the same stamp.
    // The flag covers the first call, when the initial stamp 0 could happen to match.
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
    // Null limits leave out the "lowlimit" and "uplimit" elements, which marks the integral as
    // indefinite.
    return BoundMathML(u"int", Integrand()->ToContentMathML(options), Variable()->ToContentMathML(options), nullptr,
                       nullptr);
}

// d/dx integrate(f, x) -> f;   d/dv integrate(f, x) -> diff(integrate(f, x), v)
SymScalar IndefiniteIntegralRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // The node stands for the integral from 0 to x, whose rate of change by x is the integrand at
    // x, so no quadrature or algebra is needed.
    if (variable.Equals(Variable()))
        return Integrand();
    return SymScalar(new DerivativeRValue(Self(), variable));
}

// integrate(f, x) with x := c -> integrate(f, x, 0, c)
SymScalar IndefiniteIntegralRValue::Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const
{
    // The value becomes the upper limit and the integrand keeps its bound x: integrate(x^2, x)
    // with x := 3 turns into integrate(x^2, x, 0, 3), which is 9. A value that itself holds x is
    // not captured, since a limit lies outside the binding.
    if (variable.Equals(Variable()))
        return ToDefiniteIntegral(Integer(0), value);
    return BinaryRValue::Substitute(variable, value, descend);
}

bool IndefiniteIntegralRValue::IsExpandable() const { return CalculusOperandIsExpandable(Integrand()); }
bool IndefiniteIntegralRValue::IsExpanded() const { return CalculusOperandIsExpanded(Integrand()); }

// integrate(a + b, x) -> integrate(a, x) + integrate(b, x), each term integrated
SymScalar IndefiniteIntegralRValue::Expand() const
{
    const CalculusAlgebraHook* algebra = GetCalculusAlgebraHook();
    // Unlike the definite integral, which splits a sum on its own, this node needs the hook; an
    // integrand that is not a sum returns the node itself even when the hook is set.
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
    auto f = ExpressionValueFunction::InPass(Integrand(), Variable());
    // A negative x is allowed: the step turns negative, so for the integrand t and x = -2 the
    // result is 2, the same as x^2/2.
    return Quadrature(f, SCReal(0.0), x, kIndefiniteIntervals);
}

SCReal IndefiniteIntegralRValue::ComputeWithValues(const SymScalar& variable, SCReal value) const
{
    // Here the value is the upper limit itself. The empty first argument stands in for the
    // integrand's value, which EvaluateNumeric ignores, as it samples the integrand itself.
    if (variable.Equals(Variable()))
        return EvaluateNumeric(SCReal(), value);
    ExpressionValueFunction f(WithVariableValue(Integrand(), variable, value), Variable());
    // The other variable acts in the integrand through the substitution above; the upper limit is
    // what the variable of integration evaluates to.
    return Quadrature(f, SCReal(0.0), Variable()->EvaluateWithValues(variable, value), kIndefiniteIntervals);
}

// Generator text

std::u16string IntegralRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return generator.IntegralText(*this);
}

std::u16string IndefiniteIntegralRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // The variable appears both as the bound one and as the upper limit, integrate(f, x, 0, x);
    // the two do not clash, because the limit is read outside the binding. The local handle keeps
    // the new node alive during the call below.
    const SymScalar definite = ToDefiniteIntegral(SymScalar::ConstructInt(0), Variable());
    return generator.IntegralText(*definite);
}
