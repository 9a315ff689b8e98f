// A table of expressions covering every node class and every kind of name,
// shared by the layout tests and the tests against real TeX and XML tools.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "symbolic/core/SCName.h"
#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/BinarySumRValue.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/DivideRValue.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/EvaluateAtRValue.h"
#include "symbolic/nodes/ExpandRValue.h"
#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/InertRValue.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVScalarPlusCount.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SolveRValue.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/UMinusRValue.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"
#include "symbolic/parser/AlgebraParser.h"

namespace layout_table {

// Simplification is on by default, so the tree may differ from the text: 2*x+1 is laid out with
// the 1 first. Pass false to keep what was written, as the rows for function definitions and
// piecewise do. A new parser per call means that no parse can affect the next.
inline SymScalar Parse(std::u16string_view text, bool simplify = true) {
    AlgebraParser parser;
    return parser.Parse(text, simplify).AsSymScalar();
}

inline SymScalar Var(std::u16string_view name) { return SymScalar::ConstructVariableText(name, SCReal(0.5)); }
// For names with a structure, such as subscripts and derivatives, which are built as an SCName
// first.
inline SymScalar Named(SCName name) { return SymScalar::ConstructVariable(name, SCReal(0.5)); }
// Wraps the text in a StringName as it stands, so it can serve as a part of the composite names
// below.
inline SCName Plain(std::u16string text) { return SCName(std::make_unique<StringName>(std::move(text))); }
inline SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
// The arguments reach the constructor as const lvalues, so T must copy what it keeps, and an
// argument that can only be moved will not do. Simplify is not called, so a node such as the power
// with base -2 or the quotient x/y is tested in just the shape given.
template <class T, class... A>
SymScalar Node(const A&... a) {
    return SymScalar(new T(a...));
}

// The name labels failures and is also written into the TeX and XML documents as a comment. It
// must therefore hold no line break, which would end a TeX comment, and no double hyphen, which
// XML forbids inside one.
struct Entry {
    std::string name;
    SymScalar expression;
};

// The layout tests and the tool tests loop over this list, so a row added here is covered by all
// of them. The rows are built anew on each call.
inline std::vector<Entry> AllNodeKinds() {
    const SymScalar x = Var(u"x");
    const SymScalar y = Var(u"y");
    SymScalarList assumptions;
    // Append takes a pointer, so each handle is allocated with new and left to the list. The
    // number is the kind of assumption: 0 says the expression is above zero, so x-y is laid out as
    // x>y.
    assumptions.Append(new SymScalar(Node<RVAssumption>(Parse(u"x-y"), 0)));
    // Kind 1 says the expression is below zero, which is laid out as x<0.
    assumptions.Append(new SymScalar(Node<RVAssumption>(x, 1)));
    // Rows use Node or new where a given class has to appear as it is, and Parse where the text
    // form is enough. The last number of an InequalityRValue is the relation: 0 and 2 are strict,
    // 1 and 3 allow equality, and 1 is laid out as "less than or equal". The names with Greek
    // letters, and the last row with its degree sign and relations, are there for the character
    // output: their symbols belong to a name and do not compute anything.
    return {
        {"integer", Int(42)},
        {"negative integer", Int(-7)},
        {"rational", Parse(u"3/4")},
        {"real", SymScalar::ConstructReal(SCReal(2.5))},
        {"pi", Parse(u"pi")},
        {"infinity", SymScalar(new RVInfiniteNumber())},
        {"indeterminate", SymScalar(new RVIndeterminate())},
        {"variable", x},
        {"Greek variable", Var(u"\u03B8")},
        {"Greek capitals and final sigma", Var(u"\u0394\u0391\u03C2\u03BF")},
        {"Greek letter before a letter", Var(u"\u03B1b")},
        {"subscripted variable", Named(SCName::ConstructSubscript(u"P", u"1"))},
        {"Greek subscripted variable", Named(SCName::ConstructSubscript(u"\u03C6", u"\u03B1"))},
        {"derivative name", Named(SCName(std::make_unique<DerivativeName>(Plain(u"f"), Plain(u"x"))))},
        {"second derivative name",
         Named(SCName(std::make_unique<SecondDerivativeName>(Plain(u"f"), Plain(u"x"), Plain(u"y"))))},
        {"indexed name", Named(SCName(std::make_unique<IndexedName>(Plain(u"x"), 3)))},
        {"intermediate variable", SymScalar(new RVIntermediateVariable(u"h", Parse(u"x^2+1")))},
        {"sum", Parse(u"2*x+1")},
        {"sum with negative terms", Parse(u"x-2*y-(a+b)*c")},
        {"product", Parse(u"2*x*y")},
        {"negative product of a sum", Parse(u"-(a+b)*c")},
        {"quotient", Parse(u"x/(y+1)")},
        {"power", Parse(u"(x+1)^2")},
        {"root", Parse(u"x^(1/2)")},
        {"reciprocal", Parse(u"x^(-1)")},
        {"power of a negative number", Node<PowerRValue>(Int(-2), x)},
        {"list", Node<ListRValue>(x, y)},
        {"difference", Node<DifferenceRValue>(x, y)},
        {"divide node", Node<DivideRValue>(x, y)},
        {"binary sum", Node<BinarySumRValue>(x, y)},
        {"binary product", Node<BinaryProductRValue>(x, y)},
        {"equation", Node<EqualRValue>(x, Int(1))},
        {"inequalities", Node<LogicalAndRValue>(Node<InequalityRValue>(x, y, 1),
                                                Node<InequalityRValue>(y, Int(2), 3))},
        {"strict inequalities", Node<LogicalOrRValue>(Node<InequalityRValue>(x, y, 0),
                                                      Node<InequalityRValue>(y, Int(2), 2))},
        {"not", Node<LogicalNotRValue>(Node<EqualRValue>(x, y))},
        {"evaluate at", Node<EvaluateAtRValue>(Parse(u"x^2"), Node<EqualRValue>(x, Int(2)))},
        {"derivative", Node<DerivativeRValue>(Parse(u"x^2"), x)},
        {"delayed derivative", Node<DelayedEvaluationDerivativeRValue>(Parse(u"x^2"), x)},
        {"unary minus", Node<UMinusRValue>(x)},
        {"elementary functions",
         Parse(u"ln(x)+exp(x)+sin(x)+cos(x)+tan(x)+arcsin(x)+arccos(x)+arctan(x)+sinh(x)+cosh(x)+tanh(x)"
               u"+arcsinh(x)+arccosh(x)+arctanh(x)+abs(x)+signum(x)",
               false)},
        {"square root node", Node<SqrtRValue>(x)},
        {"degree trigonometry", Node<SinRValue>(x, true)},
        {"two-argument arctangent", Node<ATan2RValue>(y, x)},
        {"inert", Node<InertRValue>(x, 1)},
        {"error", SymScalar(new RVError(16))},
        {"assumption", Node<RVAssumption>(Parse(u"x-y"), 0)},
        {"expression with assumptions", Node<RVExpressionWithAssumptions>(Parse(u"sqrt(x)"), assumptions)},
        {"expand", Node<ExpandRValue>(Parse(u"(x+1)^2"))},
        {"simplify", Node<SimplifyRValue>(x)},
        {"gcd", Node<GCDRValue>(x, y)},
        {"counter", Node<RVScalarPlusCount>(x, 2)},
        {"either-or", Node<EitherOrRValue>(Parse(u"x+y"), x)},
        {"if-zero", Node<IfZeroRValue>(x, y, Parse(u"x/y"))},
        {"function application", Parse(u"f(x)+g(x,y)", false)},
        {"function definition", Parse(u"f(x)=x^2", false)},
        {"solve", Node<SolveRValue>(Node<EqualRValue>(Parse(u"x^2"), Int(2)), x, SCReal(1.0))},
        {"implicitize", Node<ImplicitizeRValue>(Parse(u"cos(t)", false), Parse(u"sin(t)", false), Var(u"t"))},
        {"unevaluated sum", Node<UnevaluatedSumRValue>(Parse(u"k^2"), Var(u"k"), Int(1), Var(u"n"))},
        {"definite integral", Node<IntegralRValue>(Parse(u"x^2"), x, Int(0), Int(1))},
        {"indefinite integral", Node<IndefiniteIntegralRValue>(Parse(u"sin(x)", false), x)},
        {"piecewise", Parse(u"piecewise({1,x>0},{0,otherwise})", false)},
        {"degree sign, middle dot and relations", Var(u"90\u00B0\u00B7\u2260\u2261\u2264\u2265")},
    };
}

}  // namespace layout_table
