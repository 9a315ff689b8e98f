// Integral nodes: the definite integral of an integrand by a variable
// between two limits, and the indefinite integral (the antiderivative, taken
// numerically as the integral from 0 to the variable). Both stay unevaluated
// until the algebra asks them for an antiderivative.
#pragma once

#include <cstdint>
#include <string>

#include "symbolic/nodes/FixedArityRValue.h"

// integrate(f, x, lower, upper). Its value is Simpson's rule with 40
// subintervals (the tanh-sinh rule where f has no finite value at a limit),
// computed at most once per evaluation stamp and limits.
class IntegralRValue : public QuaternaryRValue {
public:
    IntegralRValue() = default;
    IntegralRValue(const SymScalar& integrand, const SymScalar& variable, const SymScalar& lower,
                   const SymScalar& upper);

    const SymScalar& Integrand() const noexcept { return Operands()[0]; }
    const SymScalar& Variable() const noexcept { return Operands()[1]; }
    const SymScalar& Lower() const noexcept { return Operands()[2]; }
    const SymScalar& Upper() const noexcept { return Operands()[3]; }

    int GetTypeId() const override { return NodeType::Integral; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Atom; }
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // "integrate(" f "," x "," lower "," upper ")"
    std::u16string MakeOwnText(int options) const override;
    // "Integrate[" f ",{" x "," lower "," upper "}]"
    std::u16string MakeMathematicaText(int options) const override;
    // "int(" f "," x "=" lower ".." upper ")"
    std::u16string MakeMapleText(int options) const override;
    // "int(" f "," x "," lower "," upper ")"
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    // "apply" of "int", the variable in "bvar", the limits in "lowlimit" and
    // "uplimit", then the integrand.
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // Leibniz' rule: upper' f(upper) - lower' f(lower) plus the integral of
    // the integrand's own derivative, with f the integrand as a function of
    // the variable of integration. By that variable itself (bound inside)
    // only the limits count.
    SymScalar Derivative(const SymScalar& variable) const override;
    // The variable of integration is bound: substituting it changes the
    // limits only, and a value holding it does not capture it
    // (SubstituteOutsideBinding).
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const override;
    // An integrand that is a sum can be split.
    bool IsExpandable() const override;
    bool IsExpanded() const override;
    // Integral of a sum -> sum of the integrals, none of them evaluated.
    SymScalar Expand() const override;

    SymScalar CreateLike(const SymScalar& integrand, const SymScalar& variable, const SymScalar& lower,
                         const SymScalar& upper) const override;
    SCReal EvaluateNumeric(SCReal, SCReal, SCReal lower, SCReal upper) const override;
    // With another variable than the variable of integration at the value,
    // in the integrand as well (by substitution, as the integrand's own
    // evaluation reads the variables' values); the cache is not used.
    SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const override;
    // Composite Simpson rule with 40 subintervals from a to b; where the
    // integrand has no finite value at a or b, the tanh-sinh rule, which
    // never samples them (TanhSinhQuadrature.h).
    SCReal SimpsonValue(SCReal a, SCReal b) const;

    // --- exact value (symbolic/algebra/DefiniteIntegral.cpp; a program that
    //     calls these links pl_symalgebra, the nodes never do) ---
    // F(upper) - F(lower) for an antiderivative F found with no integral
    // left in it, when it agrees with numeric quadrature at the current
    // values and holds for every value of the other variables (an integrand
    // that can lose its value somewhere needs limits on one known side of
    // its only such point, x = 0) and has no denominator that they can make
    // 0 (sin(a x) from 0 to pi stays a node: (1 - cos(a pi))/a has no value
    // at a = 0); otherwise the node itself. At a constant limit where F has
    // no value, F's limit from inside is taken when it is 0.
    SymScalar EvaluateByAntiderivative() const;
    // F with the variable replaced by the upper limit minus F with it
    // replaced by the lower limit, simplified.
    SymScalar DifferenceAtLimits(const SymScalar& antiderivative) const;

private:
    // The Simpson value last computed, with the stamp and limits it belongs to.
    mutable SCReal integralValue_;
    mutable std::int32_t integralStamp_ = 0;
    mutable SCReal integralLower_;
    mutable SCReal integralUpper_;
    mutable bool integralCached_ = false;
};

// integrate(f, x). Its value is Simpson's rule with 100 subintervals from 0
// to x's value (the tanh-sinh rule where f has no finite value at an end).
class IndefiniteIntegralRValue : public BinaryRValue {
public:
    IndefiniteIntegralRValue() = default;
    IndefiniteIntegralRValue(const SymScalar& integrand, const SymScalar& variable)
        : BinaryRValue(integrand, variable)
    {
    }

    const SymScalar& Integrand() const noexcept { return First(); }
    const SymScalar& Variable() const noexcept { return Second(); }

    int GetTypeId() const override { return NodeType::IndefiniteIntegral; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    // "integrate(" f "," x ")"
    std::u16string MakeOwnText(int options) const override;
    // "Integrate[" f "," x "]"
    std::u16string MakeMathematicaText(int options) const override;
    // "int(" f "," x ")"
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    // "apply" of "int", the variable in "bvar", then the integrand.
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // By the variable of integration: the integrand; by another variable: an
    // unevaluated derivative node of this node.
    SymScalar Derivative(const SymScalar& variable) const override;
    // The value is the integral from 0 to the variable: substituting the
    // variable gives the integral from 0 to the value.
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const override;
    bool IsExpandable() const override;
    bool IsExpanded() const override;
    // A new definite integral of the same integrand and variable.
    SymScalar ToDefiniteIntegral(const SymScalar& lower, const SymScalar& upper) const;
    // Integral of a sum -> sum of the terms' antiderivatives, through the
    // calculus hook (CalculusAlgebraHook.h); without it the node itself.
    SymScalar Expand() const override;

    // --- antiderivative (symbolic/algebra/Antiderivative.cpp; a program that
    //     calls it links pl_symalgebra, the nodes never do) ---
    // The antiderivative by the fixed rule catalogue; parts no rule covers
    // stay integral nodes, and the node itself comes back when nothing
    // applies or depth exceeds kMaxIntegrationDepth (nested integration by
    // parts). Callers start at depth 0. Polls the cancellation hook.
    static constexpr int kMaxIntegrationDepth = 5;
    SymScalar Integrate(int depth) const;

    SymScalar CreateLike(const SymScalar& integrand, const SymScalar& variable) const override;
    SCReal EvaluateNumeric(SCReal, SCReal x) const override;
    // As for the definite integral: another variable is given its value in
    // the integrand as well.
    SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const override;
    // Program text: the integral from 0 to x written as a definite one, so
    // that the program computes the value this node has.
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
};

// Shared by the integral and sum nodes: an operand that is a sum can be
// split (IsExpandable); the node is expanded unless the operand is a sum, or
// a product or power that can itself be expanded.
bool CalculusOperandIsExpandable(const SymScalar& operand);
bool CalculusOperandIsExpanded(const SymScalar& operand);
// node(a + b, v, l, u) -> node(a, v, l, u) + node(b, v, l, u), none of them
// evaluated; the node itself when its first operand is not a sum.
SymScalar SplitOverFirstOperandSum(const QuaternaryRValue& node);
// node(f, v, lower, upper) with its bound variable v given a value: f keeps
// its bound v, the limits take the value.
// f with the variable replaced by the value (a number node in its place for
// WithVariableValue), the dependency marks of a pass in progress kept: what
// the calculus nodes evaluate at values of other variables than their bound
// one, and how they rename that one.
SymScalar SubstitutedKeepingMarks(const SymScalar& f, const SymScalar& variable, const SymScalar& value);
SymScalar WithVariableValue(const SymScalar& f, const SymScalar& variable, SCReal value);
// node(f, v, lower, upper) with a variable given a value. v is bound in f:
// substituting v itself changes the limits only; a value that holds v has
// v renamed in f first (v_1, v_2, ...), so that the value is not captured.
SymScalar SubstituteOutsideBinding(const QuaternaryRValue& node, const SymScalar& variable, const SymScalar& value,
                                   bool descend);
