// The typeset layout of names. Declared with the names in the symbolic core,
// defined here with the layout objects, one layer up: the core never calls it.
#include "symbolic/core/SCName.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/layout/MUIScripts.h"

namespace {

// The partial-differential sign that starts both halves of a derivative.
MUIObjectHandle Partial() { return MUIStringHandleFromText(u"\u2202"); }

MUIObjectHandle Squared(const MUIObjectHandle& base) {
    return MUIObjectHandle(new MUISuperscript(base, MUIStringHandleFromText(u"2")));
}

// d f / d x.
MUIObjectHandle DerivativeLayout(const DerivativeName& name) {
    return MUIObjectHandle(new MUIDivide(Partial().Concatenate(name.GetFunction().CreateLayout()),
                                         Partial().Concatenate(name.GetVariable().CreateLayout())));
}

// d^2 f / d x^2, or d^2 f / d x d y.
MUIObjectHandle SecondDerivativeLayout(const SecondDerivativeName& name) {
    MUIObjectHandle numerator = Squared(Partial()).Concatenate(name.GetFunction().CreateLayout());
    const SCName& x = name.GetFirstVariable();
    const SCName& y = name.GetSecondVariable();
    MUIObjectHandle denominator = Partial();
    if (x.GetText() == y.GetText()) {
        denominator.AppendInPlace(Squared(x.CreateLayout()));
    } else {
        denominator.AppendInPlace(x.CreateLayout());
        denominator.AppendInPlace(Partial());
        denominator.AppendInPlace(y.CreateLayout());
    }
    return MUIObjectHandle(new MUIDivide(numerator, denominator));
}

}  // namespace

MUIObjectHandle SCName::CreateLayout() const {
    const AbstractName& n = *name_;
    switch (n.GetKind()) {
    case AbstractName::SubscriptKind: {
        const auto& s = static_cast<const SubscriptName&>(n);
        return MUIObjectHandle(
            new MUISubscript(MUIStringHandleFromText(s.GetName()), MUIStringHandleFromText(s.GetSubscript())));
    }
    case AbstractName::DerivativeKind:
        return DerivativeLayout(static_cast<const DerivativeName&>(n));
    case AbstractName::SecondDerivativeKind:
        return SecondDerivativeLayout(static_cast<const SecondDerivativeName&>(n));
    default:
        // Plain and indexed names, and kinds read from newer files.
        return MUIStringHandleFromText(n.GetText());
    }
}
