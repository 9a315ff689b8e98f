// Typed equations read as lines, circles and conics.
#include "engine/symobjects/EquationAnalyser.h"

#include "symbolic/algebra/Polynomial.h"
#include "symbolic/core/AlgebraException.h"

namespace {

// The expansion, or false when the algebra gives up on it.
bool Expanded(const SymScalar& expression, SymScalar& out)
{
    try {
        SymScalar e = expression;
        out = e.Expand();
        return true;
    } catch (const AlgebraException&) {
        return false;
    }
}

// The coefficients of the polynomial up to its degree (absent ones 0); false
// past maxDegree or when the algebra fails.
bool CoefficientsIn(const SymScalar& expression, const SymScalar& variable, int maxDegree, SymScalar* out,
                    int* degree = nullptr)
{
    try {
        const Polynomial p = Polynomial::ConstructFromExpression(expression, variable);
        const int d = p.Degree();
        if (d > maxDegree)
            return false;
        // Y - 3 read in Y with maxDegree 2 gives -3, 1, 0, so out needs maxDegree + 1 entries. The
        // padding hides the true degree, which is why a caller can ask for it separately.
        for (int k = 0; k <= maxDegree; ++k)
            out[k] = k <= d ? p.GetCoefficient(static_cast<std::uint16_t>(k)) : SymScalar::ConstructInt(0);
        if (degree != nullptr)
            *degree = d;
        return true;
    } catch (const AlgebraException&) {
        return false;
    }
}

SymScalar Half(const SymScalar& s) { return s.IsZero() ? s : SymDivide(s, SymScalar::ConstructInt(2)); }

}  // namespace

EquationAnalyser::EquationAnalyser(SolvingContext* context)
    : x_(SymScalar::ConstructVariableText(u"X", SCReal(0.0))),
      y_(SymScalar::ConstructVariableText(u"Y", SCReal(0.0))),
      context_(context)
{
}

SymScalar EquationAnalyser::ToZeroForm(const SymScalar& expression) const
{
    // Y = 2X + 3 becomes Y - (2X + 3); an expression without an equals sign is taken as being in
    // zero form already.
    if (expression.GetNode() != nullptr && expression.GetTypeId() == NodeType::Equal)
        return SymSubtract(expression->GetFirstOperand(), expression->GetSecondOperand());
    return expression;
}

// A coefficient holding X or Y (sin X, 1/Y) would make a "line" or a "conic"
// of something that is neither: such an equation is refused.
bool EquationAnalyser::IsConstant(const SymScalar& coefficient) const
{
    // Only X and Y are looked for, so a coefficient holding some other variable still counts as
    // constant.
    return !coefficient.Contains(x_, false) && !coefficient.Contains(y_, false);
}

bool EquationAnalyser::LinearCoefficients(const SymScalar& expression, SymScalar& a, SymScalar& b,
                                          SymScalar& c) const
{
    SymScalar e;
    if (!Expanded(expression, e))
        return false;
    SymScalar inX[2], inY[2];
    // For Y - 2X - 3 this gives inX[1] = -2 and inX[0] = Y - 3. Only the first must be constant
    // here; the other is read in Y next, giving b = 1 and c = -3. In XY - 1 the coefficient of X
    // is Y, so it is refused.
    if (!CoefficientsIn(e, x_, 1, inX) || !IsConstant(inX[1]))
        return false;
    if (!CoefficientsIn(inX[0], y_, 1, inY) || !IsConstant(inY[0]) || !IsConstant(inY[1]))
        return false;
    a = inX[1];
    b = inY[1];
    c = inY[0];
    return true;
}

bool EquationAnalyser::QuadraticCoefficients(const SymScalar& expression, SymScalar& A, SymScalar& C, SymScalar& B,
                                             SymScalar& D, SymScalar& E, SymScalar& F) const
{
    SymScalar e;
    if (!Expanded(expression, e))
        return false;
    SymScalar inX[3], first[2], constant[3];
    int degree = 0;
    // X^2 + 4XY + 3Y^2 + 6X + 5 splits into 1, 4Y + 6 and 3Y^2 + 5, so A = 1, B = 4, D = 6, C = 3,
    // E = 0, F = 5. Y^2 - 4 is refused for its X degree of 0, while X - Y^2 passes with 1.
    if (!CoefficientsIn(e, x_, 2, inX, &degree) || degree < 1 || !IsConstant(inX[2]))
        return false;
    if (!CoefficientsIn(inX[1], y_, 1, first) || !IsConstant(first[0]) || !IsConstant(first[1]))
        return false;
    if (!CoefficientsIn(inX[0], y_, 2, constant) || !IsConstant(constant[0]) || !IsConstant(constant[1]) ||
        !IsConstant(constant[2]))
        return false;
    A = inX[2];
    B = first[1];
    D = first[0];
    C = constant[2];
    E = constant[1];
    F = constant[0];
    return true;
}

bool EquationAnalyser::AsLine(const SymScalar& expression, SymLine& out) const
{
    SymScalar a, b, c;
    // X = X + 1 leaves a and b both zero, which gives no direction and so no line.
    if (!LinearCoefficients(ToZeroForm(expression), a, b, c) || (a.IsZero() && b.IsZero()))
        return false;
    out = SymLine::ConstructABC(a, b, c, false);
    return true;
}

bool EquationAnalyser::AsCircle(const SymScalar& expression, SymCircle& out) const
{
    SymScalar A, C, B, D, E, F;
    if (!QuadraticCoefficients(ToZeroForm(expression), A, C, B, D, E, F) || !B.IsZero())
        return false;
    SymScalar difference;
    // A and C can be equal yet written differently, so their difference is expanded before the
    // zero test.
    if (!Expanded(SymSubtract(A, C), difference) || !difference.IsZero())
        return false;
    // With no square terms the equation is a line, not a circle.
    if (A.IsZero())
        return false;
    // 2X^2 + 2Y^2 - 8X + 6 becomes X^2 + Y^2 - 4X + 3. SetCoefficients receives only D, E and F,
    // so the square terms must have been scaled to 1.
    if (!A.IsOne()) {
        D = SymDivide(D, A);
        E = SymDivide(E, A);
        F = SymDivide(F, A);
    }
    out.SetCoefficients(D, E, F);
    return true;
}

bool EquationAnalyser::AsConic(const SymScalar& expression, SymEllipse& out) const
{
    SymScalar A, C, B, D, E, F;
    if (!QuadraticCoefficients(ToZeroForm(expression), A, C, B, D, E, F))
        return false;
    // The internal layout doubles the mixed and linear terms, so 4XY is passed as 2 and 6X as 3.
    // The two square coefficients go first, then these halves.
    out = SymEllipse::ConstructCoefficients(context_, A, C, Half(B), Half(D), Half(E), F);
    return true;
}
