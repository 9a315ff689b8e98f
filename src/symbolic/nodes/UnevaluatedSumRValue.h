// The node of a finite sum of a summand over an integer index between two
// bounds, as typed with "sum"; it stays unevaluated until the algebra asks
// it for a closed form.
#pragma once

#include <string>

#include "symbolic/nodes/FixedArityRValue.h"

// sum(f, k = lower, upper). Its value adds the summand's values at lower,
// lower + 1, ... up to upper (whatever k's own value).
class UnevaluatedSumRValue : public QuaternaryRValue {
public:
    // Sums of more terms than this, or with a bound that is not finite, have
    // no numeric value (indeterminate) instead of running for ever.
    static constexpr double kMaxNumericTerms = 1.0e6;

    UnevaluatedSumRValue() = default;
    UnevaluatedSumRValue(const SymScalar& summand, const SymScalar& index, const SymScalar& lower,
                         const SymScalar& upper);

    const SymScalar& Summand() const noexcept { return Operands()[0]; }
    const SymScalar& Index() const noexcept { return Operands()[1]; }
    const SymScalar& Lower() const noexcept { return Operands()[2]; }
    const SymScalar& Upper() const noexcept { return Operands()[3]; }

    int GetTypeId() const override { return NodeType::UnevaluatedSum; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Atom; }
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // "sum(" f "," k "=" lower "," upper ")"
    std::u16string MakeOwnText(int options) const override;
    // "Sum[" f ",{" k "," lower "," upper "}]"
    std::u16string MakeMathematicaText(int options) const override;
    // "sum(" f "," k "=" lower ".." upper ")"
    std::u16string MakeMapleText(int options) const override;
    // "sum(" f "," k "," lower "," upper ")"
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    // "apply" of "sum", the index in "bvar", the bounds in "lowlimit" and
    // "uplimit", then the summand.
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // The sum of the summand's derivatives over the same index and bounds;
    // 0 by the index itself (it is bound inside). Bounds that move with the
    // variable leave an unevaluated derivative node: a sum over an integer
    // range has no derivative by its bounds.
    SymScalar Derivative(const SymScalar& variable) const override;
    // The index is bound: substituting it changes the bounds only, and a
    // value holding it does not capture it (SubstituteOutsideBinding).
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const override;
    bool IsExpandable() const override;
    bool IsExpanded() const override;
    // Sum of a sum -> sum of the closed forms over each term, through the
    // calculus hook (CalculusAlgebraHook.h); without it the sums over each
    // term, unevaluated.
    SymScalar Expand() const override;

    SymScalar CreateLike(const SymScalar& summand, const SymScalar& index, const SymScalar& lower,
                         const SymScalar& upper) const override;
    SCReal EvaluateNumeric(SCReal, SCReal, SCReal lower, SCReal upper) const override;
    // With another variable than the index at the value, in the summand as
    // well (by substitution).
    SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const override;

    // --- closed form (symbolic/algebra/ClosedFormSum.cpp; a program that
    //     calls these links pl_symalgebra, the nodes never do) ---
    // The sum written out (bounds less than 15 apart) or F(upper + 1) - F(lower)
    // for an antidifference F of the summand; the node itself where no rule
    // applies, a rule would divide by 0, or a bound is not finite. Polls the
    // cancellation hook.
    SymScalar EvaluateClosedForm() const;
    // F with the index replaced by upper + 1 minus F with it replaced by
    // lower, simplified.
    SymScalar DifferenceAtLimits(const SymScalar& antidifference) const;
    // The Bernoulli polynomial B_n of the index (B_1 = k - 1/2), expanded.
    SymScalar BernoulliPolynomial(int n) const;
    // B_(n+1)(k)/(n+1): its forward difference is k^n.
    SymScalar PowerAntidifference(int n) const;
};
