// Values of the leaves of the linear expression syntax, built with the scalar
// builders: identifiers, numbers, subscripted names, the inequality operators
// and the names of the built-in functions. AlgebraParser's action layer uses
// them for the productions that read a token's text.
#pragma once

#include <string_view>

#include "symbolic/nodes/SymScalar.h"

// π, "Pi" and "pi" are the constant pi; any other identifier is a variable of
// value 0. "x_1" is x with subscript 1, the variable whose own text is x_1.
SymScalar AlgebraIdentifierValue(std::u16string_view text);
// "0" is the exact integer 0; any other real literal a floating value read in
// the C locale (so 0.0, 00 and 1. are floating).
SymScalar AlgebraRealValue(std::u16string_view text);
// An exact integer of any length from its digits.
SymScalar AlgebraIntegerValue(std::u16string_view digits);
// The number e (the exp sign typed alone).
SymScalar AlgebraEValue();
// x[s]: the variable named name with the subscript text, value 0.
SymScalar AlgebraSubscriptedValue(std::u16string_view name, std::u16string_view subscript);
// Kind of an inequality operator: "<" 0, "<=" or U+2264 1, ">=" or U+2265 2,
// ">" 3; -1 for any other text.
int AlgebraInequalityKind(std::u16string_view op);

// Numbers of the built-in functions (8 to 10 are not used).
enum class AlgebraFunction : int {
    None = 0,
    Cos = 1,
    Sin = 2,
    Tan = 3,
    ArcCos = 4,
    ArcSin = 5,
    ArcTan = 6,
    Sqrt = 7,
    Cosh = 11,
    Sinh = 12,
    Tanh = 13,
    ArcCosh = 14,
    ArcSinh = 15,
    ArcTanh = 16,
    Abs = 17,
    Signum = 18,
    Exp = 19,
    Log = 20,
    Expand = 21,
    Gcd = 22,
    Simplify = 23,
    Diff = 24,
    Implicitize = 25,
    Solve = 26,
    Piecewise = 27,
    Integrate = 28,
    Sum = 29,
};

// The built-in function of a name ("log" and "ln" are both the natural
// logarithm), or None when the name is not built in.
AlgebraFunction AlgebraFunctionNumber(std::u16string_view name);
