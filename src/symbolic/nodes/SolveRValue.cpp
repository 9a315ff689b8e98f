// Solve and implicitize nodes.
#include "symbolic/nodes/SolveRValue.h"

#include <limits>

#include "numeric/RootFinder.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/ExpressionValueFunction.h"

namespace {

// The root search of the solve node: up to five ranges, each ten times the
// width of the one before. A root is refined until its bracket is as narrow
// as doubles allow (or 1e-15 wide near 0), so it is as accurate as the
// equation's own values; only an exact zero of the function stops earlier.
constexpr int kSolveRounds = 5;
// With the starting width of 2 that EvaluateNumeric passes, five ranges have the widths 2, 20,
// 200, 2000 and 20000.
constexpr double kSolveGrowth = 10.0;
constexpr double kSolveXTolerance = 1e-15;
// For a floating type min() is the smallest positive normal number, about 2.2e-308, not the most
// negative value.
constexpr double kSolveYTolerance = std::numeric_limits<double>::min();

// name "(" a sep b ... ")" over the operands' texts of one target.
template <class TextOf>
std::u16string CallText(std::u16string_view name, std::u16string_view open, std::u16string_view close,
                        std::span<const SymScalar> operands, TextOf textOf)
{
    // The targets differ only in name, brackets and the operand writer passed as textOf; the comma
    // is common to them. Operands x^2-2 and x with the name solve and round brackets give
    // solve(x^2-2,x), without spaces.
    std::u16string s(name);
    s += open;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        // The separator goes before each operand but the first, so no comma trails and an empty
        // list gives just the brackets.
        if (i > 0)
            s += u",";
        s += textOf(operands[i]);
    }
    s += close;
    return s;
}

std::u16string Quoted(const std::u16string& text) { return u"\"" + text + u"\""; }

}  // namespace

// ---------------------------------------------------------------------------
// SolveRValue

SymScalar SolveRValue::CreateLike(const SymScalar& equation, const SymScalar& variable) const
{
    // This node's last root is not carried over: the copy's first search is centred on 1, so it
    // begins with [0, 2], while a default-constructed node begins with [-1, 1].
    return SymScalar(new SolveRValue(equation, variable, SCReal(1.0)));
}

SymScalar SolveRValue::EquationAsExpression() const
{
    // The type test is what makes the static_cast below valid. For x^2 = 2 the result is x^2 - 2,
    // which is zero exactly where both sides agree; an operand of another type is taken as already
    // meant to be zero.
    if (Equation().GetTypeId() != NodeType::Equal)
        return Equation();
    const auto& equation = static_cast<const EqualRValue&>(*Equation());
    return SymSubtract(equation.First(), equation.Second());
}

std::u16string SolveRValue::MakeOwnText(int options) const
{
    // The options go on to each operand, so nested expressions are written with the same settings
    // as the call around them.
    return CallText(u"solve", u"(", u")", Operands(),
                    [options](const SymScalar& x) { return x.ToLinearText(options); });
}

std::u16string SolveRValue::MakeMathematicaText(int options) const
{
    return CallText(u"Solve", u"[", u"]", Operands(),
                    [options](const SymScalar& x) { return x->ToMathematicaText(options); });
}

std::u16string SolveRValue::MakeMapleText(int options) const
{
    return CallText(u"solve", u"(", u")", Operands(),
                    [options](const SymScalar& x) { return x->ToMapleText(options); });
}

std::u16string SolveRValue::MakeMuPADText(int options) const
{
    return CallText(u"solve", u"(", u")", Operands(),
                    [options](const SymScalar& x) { return x->ToMuPADText(options); });
}

std::u16string SolveRValue::MakeDeriveText(int options) const
{
    // The quotes enclose the finished call, name and brackets included, not the single operands.
    return Quoted(CallText(u"solve", u"(", u")", Operands(),
                           [options](const SymScalar& x) { return x->ToDeriveText(options); }));
}

std::u16string SolveRValue::MakeMaximaText(int options) const
{
    return CallText(u"solve", u"(", u")", Operands(),
                    [options](const SymScalar& x) { return x->ToMaximaText(options); });
}

// The options passed in are ignored, and the operands appear in their own form instead of their
// Nspire form, unlike in ImplicitizeRValue.
std::u16string SolveRValue::MakeNspireText(int) const { return ToOwnText(kDefaultTextOptions); }

SymScalar SolveRValue::Derivative(const SymScalar& variable) const
{
    // The mark is read without naming a variable, so it must already have been set for the
    // variable given here; a mark left from another one could turn a dependent node into 0.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    return SymScalar(new DerivativeRValue(Self(), variable));
}

// The operands' values are unused, since the search has to evaluate the equation at many values of
// the variable. The method is const but updates the mutable last root, so the result depends on
// earlier calls. For x^2 - 2 and a last root of 1, the first range [0, 2] gives -2 and 2 at its
// ends, and the search closes in on 1.41421...
SCReal SolveRValue::EvaluateNumeric(SCReal, SCReal) const
{
    // The finder receives the address of f, so f is declared first and outlives it.
    ExpressionValueFunction f(EquationAsExpression(), Variable());
    const SCReal p = lastRoot_;
    UnknownDomainBisectionRootFinder finder(&f, SCRealSubtract(p, SCReal(1.0)), SCRealAdd(p, SCReal(1.0)),
                                            SCReal(kSolveXTolerance), SCReal(kSolveYTolerance), kSolveRounds,
                                            SCReal(kSolveGrowth), GetSignCode());
    SCReal root(0.0);
    // Only the return value 2 counts as a root. Leaving before the assignment below keeps a failed
    // search from moving the starting point of the next one.
    if (finder.FindRoot(root) != 2)
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    // Keeping the root lets the node stay on one branch: after 1.414 for x^2 - 2 the next search
    // starts in about [0.414, 2.414], which does not contain -1.414.
    lastRoot_ = root;
    return root;
}

// ---------------------------------------------------------------------------
// ImplicitizeRValue

SymScalar ImplicitizeRValue::CreateLike(const SymScalar& x, const SymScalar& y, const SymScalar& parameter) const
{
    // Unlike a solve node, this one holds no state besides its three operands, so nothing is lost
    // in the new node.
    return SymScalar(new ImplicitizeRValue(x, y, parameter));
}

std::u16string ImplicitizeRValue::MakeOwnText(int options) const
{
    return CallText(u"implicitize", u"(", u")", Operands(),
                    [options](const SymScalar& x) { return x.ToLinearText(options); });
}

std::u16string ImplicitizeRValue::MakeMathematicaText(int options) const
{
    return CallText(u"Implicitize", u"[", u"]", Operands(),
                    [options](const SymScalar& x) { return x->ToMathematicaText(options); });
}

std::u16string ImplicitizeRValue::MakeMapleText(int options) const
{
    return CallText(u"implicitize", u"(", u")", Operands(),
                    [options](const SymScalar& x) { return x->ToMapleText(options); });
}

std::u16string ImplicitizeRValue::MakeMuPADText(int options) const
{
    return CallText(u"implicitize", u"(", u")", Operands(),
                    [options](const SymScalar& x) { return x->ToMuPADText(options); });
}

std::u16string ImplicitizeRValue::MakeDeriveText(int options) const
{
    return Quoted(CallText(u"implicitize", u"(", u")", Operands(),
                           [options](const SymScalar& x) { return x->ToDeriveText(options); }));
}

std::u16string ImplicitizeRValue::MakeMaximaText(int options) const
{
    return CallText(u"implicitize", u"(", u")", Operands(),
                    [options](const SymScalar& x) { return x->ToMaximaText(options); });
}

std::u16string ImplicitizeRValue::MakeNspireText(int options) const
{
    // Here each operand writes its own Nspire text with the caller's options.
    return CallText(u"implicitize", u"(", u")", Operands(),
                    [options](const SymScalar& x) { return x->ToNspireText(options); });
}

SymScalar ImplicitizeRValue::Derivative(const SymScalar& variable) const
{
    // The same precondition holds as in SolveRValue: the dependency mark must belong to this
    // variable. A node not marked independent is wrapped whole, without differentiating its
    // operands.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    return SymScalar(new DerivativeRValue(Self(), variable));
}
