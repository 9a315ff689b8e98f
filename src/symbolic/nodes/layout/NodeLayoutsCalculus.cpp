// Layouts of integrals, unevaluated sums, solve and implicitize nodes.
#include "symbolic/layout/MUIBigOperators.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/SolveRValue.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"
#include "symbolic/nodes/layout/NodeLayoutSupport.h"

namespace {

// A name followed by its arguments joined by commas, in parentheses.
MUIObjectHandle CallLayout(std::u16string_view name, std::initializer_list<SymScalar> arguments,
                           const LayoutOptions& options) {
    MUIObjectHandle joined = MUIStringHandleEmpty();
    bool first = true;
    for (const SymScalar& argument : arguments) {
        // The comma goes before each argument except the first, so a single argument gets none and
        // three give "name(a,b,c)".
        if (!first) {
            joined.AppendInPlace(TextLayout(u","));
        }
        joined.AppendInPlace(LayoutOf(argument, options));
        first = false;
    }
    // One pair of parentheses encloses the whole joined row; the arguments get none of their own
    // here.
    return TextLayout(name).Concatenate(joined->Parenthesize());
}

}  // namespace

// The integral from 0 to the variable, then "d" and the variable.
MUIObjectHandle IndefiniteIntegralRValue::MakeLayout(const LayoutOptions& options) const {
    // The variable is laid out twice, once as the upper limit and once after the "d".
    MUIObjectHandle layout(
        new MUIIntegration(LayoutOf(Variable(), options), TextLayout(u"0"), LayoutOf(Integrand(), options)));
    layout.AppendInPlace(TextLayout(u"d"));
    layout.AppendInPlace(LayoutOf(Variable(), options));
    return layout;
}

MUIObjectHandle IntegralRValue::MakeLayout(const LayoutOptions& options) const {
    // MUIIntegration takes the upper limit first, then the lower; swapping them would show the
    // integral with its limits reversed.
    MUIObjectHandle layout(
        new MUIIntegration(LayoutOf(Upper(), options), LayoutOf(Lower(), options), LayoutOf(Integrand(), options)));
    layout.AppendInPlace(TextLayout(u"d"));
    layout.AppendInPlace(LayoutOf(Variable(), options));
    return layout;
}

// The summand in parentheses, "index = lower" under the sign.
MUIObjectHandle UnevaluatedSumRValue::MakeLayout(const LayoutOptions& options) const {
    // The row starts as the index and grows in place to "k=1" before it is passed on as the lower
    // limit.
    MUIObjectHandle lower = LayoutOf(Index(), options);
    lower.AppendInPlace(TextLayout(u"="));
    lower.AppendInPlace(LayoutOf(Lower(), options));
    // The upper bound comes first here too. The parentheses keep a summand a + b together: without
    // them it would read as the sum of a, plus b.
    return MUIObjectHandle(
        new MUISummation(LayoutOf(Upper(), options), lower, LayoutOf(Summand(), options)->Parenthesize()));
}

MUIObjectHandle SolveRValue::MakeLayout(const LayoutOptions& options) const {
    // An equation needs no fence as an argument, since the comma ends it: "solve(x=1,x)".
    return CallLayout(u"solve", {Equation(), Variable()}, options);
}

MUIObjectHandle ImplicitizeRValue::MakeLayout(const LayoutOptions& options) const {
    return CallLayout(u"implicitize", {GetFirstOperand(), GetSecondOperand(), GetThirdOperand()}, options);
}
