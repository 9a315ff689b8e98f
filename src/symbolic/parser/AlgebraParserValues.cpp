/*
 * Turns the text of single tokens into scalar nodes, inequality codes and function numbers for the
 * grammar's reduce actions. The functions keep no state and share only a constant name table, so
 * they can be called in any order. An unknown function name or operator comes back as None or -1
 * instead of raising an error, which leaves the decision to the caller.
 */
#include "symbolic/parser/AlgebraParserValues.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "numeric/SCReal.h"
#include "symbolic/core/SCBigInteger.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

// Sorted by name for binary search.
constexpr std::pair<std::u16string_view, AlgebraFunction> kFunctionNames[] = {
    {u"abs", AlgebraFunction::Abs},
    {u"arccos", AlgebraFunction::ArcCos},
    {u"arccosh", AlgebraFunction::ArcCosh},
    {u"arcsin", AlgebraFunction::ArcSin},
    {u"arcsinh", AlgebraFunction::ArcSinh},
    {u"arctan", AlgebraFunction::ArcTan},
    {u"arctanh", AlgebraFunction::ArcTanh},
    {u"cos", AlgebraFunction::Cos},
    {u"cosh", AlgebraFunction::Cosh},
    {u"diff", AlgebraFunction::Diff},
    {u"exp", AlgebraFunction::Exp},
    {u"expand", AlgebraFunction::Expand},
    {u"gcd", AlgebraFunction::Gcd},
    {u"implicitize", AlgebraFunction::Implicitize},
    {u"integrate", AlgebraFunction::Integrate},
    {u"ln", AlgebraFunction::Log},
    {u"log", AlgebraFunction::Log},
    {u"piecewise", AlgebraFunction::Piecewise},
    {u"signum", AlgebraFunction::Signum},
    {u"simplify", AlgebraFunction::Simplify},
    {u"sin", AlgebraFunction::Sin},
    {u"sinh", AlgebraFunction::Sinh},
    {u"solve", AlgebraFunction::Solve},
    {u"sqrt", AlgebraFunction::Sqrt},
    {u"sum", AlgebraFunction::Sum},
    {u"tan", AlgebraFunction::Tan},
    {u"tanh", AlgebraFunction::Tanh},
};
// The lookup bisects the table, so a misplaced entry could make names unfindable; this stops the
// build instead. A prefix sorts first: "arccos" before "arccosh".
static_assert(std::is_sorted(std::begin(kFunctionNames), std::end(kFunctionNames),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));

}  // namespace

SymScalar AlgebraIdentifierValue(std::u16string_view text)
{
    // The match is case sensitive: "PI" becomes an ordinary variable.
    if (text == u"\u03C0" || text == u"Pi" || text == u"pi") {
        return SymPi();
    }
    // SCName splits "x_1" (and "x[1]") into name and subscript, so a
    // subscripted variable's own text reads back as the same variable.
    return SymScalar::ConstructVariableText(text, SCReal::ConstructFromInt(0));
}

SymScalar AlgebraRealValue(std::u16string_view text)
{
    // Only the exact text "0" becomes an integer node; "0.0" still goes through the real
    // conversion below.
    if (text == u"0") {
        return SymScalar::ConstructInt(0);
    }
    return SymScalar::ConstructReal(SCReal::ConstructFromString(text));
}

SymScalar AlgebraIntegerValue(std::u16string_view digits)
{
    return SymScalar(RVInteger::ConstructFromBigInteger(SCBigInteger::ConstructFromText(digits)));
}

SymScalar AlgebraEValue()
{
    // e is built as exp(1), not as a rounded real.
    return SymExp(SymScalar::ConstructInt(1));
}

SymScalar AlgebraSubscriptedValue(std::u16string_view name, std::u16string_view subscript)
{
    return SymScalar::ConstructVariable(SCName::ConstructSubscript(name, subscript), SCReal::ConstructFromInt(0));
}

int AlgebraInequalityKind(std::u16string_view op)
{
    if (op == u"<") {
        return 0;
    }
    if (op == u"<=" || op == u"\u2264") {
        return 1;
    }
    if (op == u">=" || op == u"\u2265") {
        return 2;
    }
    return op == u">" ? 3 : -1;
}

AlgebraFunction AlgebraFunctionNumber(std::u16string_view name)
{
    const auto* end = std::end(kFunctionNames);
    // The search yields the first entry not below the name, so equality must still be checked:
    // "sinus" lands on "solve" and gives None, while "zeta" reaches the end.
    const auto* it = std::lower_bound(std::begin(kFunctionNames), end, name,
                               [](const auto& entry, std::u16string_view key) { return entry.first < key; });
    return it != end && it->first == name ? it->second : AlgebraFunction::None;
}
