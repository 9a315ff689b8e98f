// Typed expressions evaluated at chosen values of their variables, under each
// treatment a user's text meets: as typed, parsed with simplification, the
// staged passes and the full simplification.
#pragma once

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "symbolic/core/WideString.h"
#include "symbolic/nodes/MorpherHook.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/parser/AlgebraParser.h"

namespace typedcalculus {

using Values = std::map<std::u16string, double>;

// Every variable node of the tree (intermediate definitions included) takes
// the value of its name.
class AssignValues : public RecurseFirstSymScalarFunctional {
public:
    explicit AssignValues(const Values& values) : values_(values) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    void Apply(SymScalar& h) override
    {
        if (h.GetTypeId() != NodeType::Variable)
            return;
        const auto found = values_.find(h.ToLinearText(15));
        if (found != values_.end())
            h->SetNumericValue(SCReal(found->second));
    }

private:
    const Values& values_;
};

// The value at the given variable values; NaN where it has none.
inline double ValueAt(const SymScalar& e, const Values& values)
{
    SymScalar copy = e;
    AssignValues assign(values);
    assign.Visit(copy);
    copy.ReevaluateNumeric();
    const SCReal v = copy.GetValue();
    return v.kind == SCReal::Finite ? v.value : (v.IsInfinite() ? (v.value < 0 ? -INFINITY : INFINITY) : NAN);
}

inline std::string Utf8(std::u16string_view text) { return wide_string_detail::ToUtf8(text); }
inline std::string Text(const SymScalar& e) { return Utf8(e.ToLinearText(15)); }

enum class Treatment { AsTyped, ParseSimplified, StagedPasses, FullSimplification };
inline constexpr Treatment kTreatments[] = {Treatment::AsTyped, Treatment::ParseSimplified,
                                            Treatment::StagedPasses, Treatment::FullSimplification};
inline const char* Name(Treatment t)
{
    switch (t) {
    case Treatment::AsTyped: return "as typed";
    case Treatment::ParseSimplified: return "parsed with simplify";
    case Treatment::StagedPasses: return "staged passes";
    default: return "full simplification";
    }
}

// The scalar the text gives under the treatment, its variables at the
// values while it is simplified (a null handle on a parse failure).
inline SymScalar Treated(AlgebraParser& parser, std::u16string_view text, Treatment t, const Values& values)
{
    SymExpression parsed = parser.Parse(text, false);
    if (parser.GetLastErrorCode() != 0 || parsed.GetKind() != SymExpressionKind::Scalar)
        return SymScalar(nullptr);
    SymScalar x = parsed.AsSymScalar();
    AssignValues assign(values);
    assign.Visit(x);
    x.ReevaluateNumeric();
    switch (t) {
    case Treatment::ParseSimplified:
        return x.Simplify();  // what parsing with simplification does
    case Treatment::StagedPasses:
        return GetMorpherHook()->morphSimplified(x, SimplificationRequest{5, 15, 0x100, -1});
    case Treatment::FullSimplification:
        return GetMorpherHook()->substituteAndSimplify(x);
    default:
        return x;
    }
}

// Equal within the relative tolerance, or both without a value.
inline bool SameValue(double a, double b, double tolerance)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    return std::abs(a - b) <= tolerance * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

}  // namespace typedcalculus
