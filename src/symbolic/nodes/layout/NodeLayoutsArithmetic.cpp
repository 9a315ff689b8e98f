// Layouts of the node base, numbers, variables, sums, products, powers and
// quotients.
#include "symbolic/layout/MUIScripts.h"
#include "symbolic/nodes/TreeDepthGuard.h"
#include "symbolic/nodes/DivideRValue.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/layout/NodeLayoutSupport.h"

namespace {

MUIObjectHandle ParenthesizedIf(bool condition, const MUIObjectHandle& layout) {
    return condition ? layout->Parenthesize() : layout;
}

bool IsConditionNode(const SymScalar& h) { return ConditionLooseness(h) != 0; }

// Sums, and relations and logic, which bind more loosely than any arithmetic.
bool IsSum(const SymScalar& h) { return h.GetTypeId() == NodeType::Sum || IsConditionNode(h); }

// The layout of a temporary quotient node.
MUIObjectHandle QuotientLayout(const SymScalar& numerator, const SymScalar& denominator,
                               const LayoutOptions& options) {
    return SymScalar(new DivideRValue(numerator, denominator))->CreateLayout(options);
}

}  // namespace

MUIObjectHandle RValue::CreateLayout(const LayoutOptions& options) const {
    const TreeDepthGuard level;
    return MakeLayout(options);
}

MUIObjectHandle RValue::MakeLayout(const LayoutOptions& options) const {
    return TextLayout(ToOwnText(options.digitCount));
}

MUIObjectHandle UnaryRValue::MakeLayout(const LayoutOptions& options) const {
    return TextLayout(GetOwnName()).Concatenate(LayoutOf(Operand(), options)->Parenthesize());
}

// --- numbers and variables ---

MUIObjectHandle RVRational::MakeLayout(const LayoutOptions&) const {
    return MUIObjectHandle(
        new MUIDivide(TextLayout(GetNumerator().ToDecimalText()), TextLayout(GetDenominator().ToDecimalText())));
}

MUIObjectHandle RVReal::MakeLayout(const LayoutOptions& options) const {
    return TextLayout(RealTextKeepingDigits(GetNumericValue(), options.digitCount));
}

MUIObjectHandle RVVariable::MakeLayout(const LayoutOptions&) const { return Name().CreateLayout(); }

MUIObjectHandle RVIntermediateVariable::MakeLayout(const LayoutOptions& options) const {
    return LayoutOf(GetVariable(), options);
}

MUIObjectHandle RVIntermediateVariable::CreateDefinitionLayout(const LayoutOptions& options) const {
    return Row({LayoutOf(GetVariable(), options), TextLayout(u"="), LayoutOf(GetDefinition(), options)});
}

// --- sums, products, powers, quotients ---

// Terms in stored order; a term known negative is written as "-" and its
// negation (a negated sum in parentheses): x + (-2)*y shows x - 2*y.
MUIObjectHandle SumRValue::MakeLayout(const LayoutOptions& options) const {
    const OperandList& terms = Operands();
    if (terms.empty()) {
        return TextLayout(ToOwnText(options.digitCount));
    }
    MUIObjectHandle layout = ParenthesizedIf(IsConditionNode(terms.front()), LayoutOf(terms.front(), options));
    for (std::size_t i = 1; i < terms.size(); ++i) {
        SymScalar negation;
        if (terms[i]->SplitNegativeSign(negation)) {
            layout = Row({layout, TextLayout(u"-"), ParenthesizedIf(IsSum(negation), LayoutOf(negation, options))});
        } else {
            layout = Row({layout, TextLayout(u"+"), ParenthesizedIf(IsConditionNode(terms[i]), LayoutOf(terms[i], options))});
        }
    }
    return layout;
}

// A fraction when there is a denominator; else a leading "-" for a negative
// product; else the factors in canonical order (number first) joined by
// middle dots, sums in parentheses.
MUIObjectHandle ProductRValue::MakeLayout(const LayoutOptions& options) const {
    SymScalar numerator;
    SymScalar denominator;
    SplitNumeratorDenominator(numerator, denominator, false);
    if (!denominator->IsOne()) {
        return QuotientLayout(numerator, denominator, options);
    }
    SymScalar absolute;
    if (SplitNegativeSign(absolute)) {
        return Row({TextLayout(u"-"), ParenthesizedIf(IsSum(absolute), LayoutOf(absolute, options))});
    }
    const OperandList& factors = Operands();
    if (factors.empty()) {
        return TextLayout(ToOwnText(options.digitCount));
    }
    MUIObjectHandle layout = ParenthesizedIf(IsSum(factors.front()), LayoutOf(factors.front(), options));
    for (std::size_t i = 1; i < factors.size(); ++i) {
        layout = Row({ParenthesizedIf(IsSum(factors[i]), LayoutOf(factors[i], options)), TextLayout(u"\u00B7"),
                      layout});
    }
    return layout;
}

// b^(-a) is the fraction 1 over b^a, b^(1/2) a root; otherwise a superscript.
// Besides sums, products and powers, a negative number or a fraction as the
// base is put in parentheses: -2^x would read as -(2^x).
MUIObjectHandle PowerRValue::MakeLayout(const LayoutOptions& options) const {
    const SymScalar& base = First();
    const SymScalar& exponent = Second();
    SymScalar absolute;
    if (exponent->SplitNegativeSign(absolute)) {
        const SymScalar denominator = absolute->IsOne() ? base : SymScalar(new PowerRValue(base, absolute));
        return QuotientLayout(SymScalar::ConstructInt(1), denominator, options);
    }
    if (exponent->IsOneHalf()) {
        return MUIObjectHandle(new MUISqrt(LayoutOf(base, options)));
    }
    const int type = base.GetTypeId();
    const bool fenced = IsSum(base) || type == NodeType::Product || type == NodeType::Power ||
                        type == NodeType::Rational || (base->IsNumber() && base->IsKnownNegative());
    return MUIObjectHandle(new MUISuperscript(ParenthesizedIf(fenced, LayoutOf(base, options)),
                                              LayoutOf(exponent, options)));
}

MUIObjectHandle DivideRValue::MakeLayout(const LayoutOptions& options) const {
    return MUIObjectHandle(new MUIDivide(LayoutOf(First(), options), LayoutOf(Second(), options)));
}

MUIObjectHandle RVInteger::MakeLayout(const LayoutOptions&) const { return TextLayout(GetValue().ToDecimalText()); }
