#include "symbolic/algebra/CalculusCoefficients.h"

#include "symbolic/algebra/Polynomial.h"
#include "symbolic/nodes/SymScalar.h"

namespace {

// The coefficient of x^power with its value computed from the variables'
// own values: the quadratic rules choose their branch on it.
SymScalar CoefficientWithValue(const Polynomial& p, std::uint16_t power)
{
    SymScalar c = p.GetCoefficient(power);
    c.ReevaluateNumeric();
    return c;
}

// Reads the coefficients of x^0 .. x^degree when u has exactly that degree
// in x and every coefficient is free of x.
bool ReadCoefficients(const SymScalar& u, const SymScalar& x, std::uint16_t degree, SymScalar* out)
{
    if (!u.IsOfDegreeIn(x, degree))
        return false;
    const Polynomial p = Polynomial::ConstructFromExpression(u, x);
    for (std::uint16_t power = 0; power <= degree; ++power) {
        out[power] = CoefficientWithValue(p, power);
        if (!IsFreeOf(out[power], x))
            return false;
    }
    return !out[degree].IsZero();
}

}  // namespace

bool IsFreeOf(const SymScalar& e, const SymScalar& x) { return !e.Contains(x, true); }

bool LinearCoefficients(const SymScalar& u, const SymScalar& x, SymScalar& a, SymScalar& b)
{
    SymScalar c[2];
    if (!ReadCoefficients(u, x, 1, c))
        return false;
    a = c[1];
    b = c[0];
    return true;
}

bool QuadraticCoefficients(const SymScalar& u, const SymScalar& x, SymScalar& a, SymScalar& b, SymScalar& c)
{
    SymScalar k[3];
    if (!ReadCoefficients(u, x, 2, k))
        return false;
    a = k[2];
    b = k[1];
    c = k[0];
    return true;
}
