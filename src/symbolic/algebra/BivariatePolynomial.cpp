// Bivariate polynomials over Cantor pair indices.
#include "symbolic/algebra/BivariatePolynomial.h"

#include "symbolic/core/AlgebraException.h"
#include "symbolic/algebra/Polynomial.h"

int BivariatePolynomial::PairIndex(int i, int j)
{
    const long s = static_cast<long>(i) + j;
    const long index = j + s * (s + 1) / 2;
    // Total degree 361 fits only in part: x^167 y^194 gives 194 + 65341 = 65535, the last index,
    // while x^166 y^195 gives -1.
    return index <= 0xFFFF ? static_cast<int>(index) : -1;
}

void BivariatePolynomial::UnpairIndex(int index, int& i, int& j)
{
    // Walk the diagonals: t is the first index of the next diagonal, s the
    // first of the current one. The loop runs at most 362 times for a 16-bit
    // index.
    long t = 1;
    long s = 0;
    long d = 1;
    while (index >= t) {
        s = t;
        t = t + d + 1;
        d = d + 1;
    }
    // For index 7 the loop stops with s = 6 and t = 10, so j = 1 and i = 2; PairIndex(2, 1) = 1 +
    // 6 leads back to 7.
    j = static_cast<int>(index - s);
    i = static_cast<int>(t - index - 1);
}

BivariatePolynomial BivariatePolynomial::ConstructFromExpression(const SymScalar& e, const SymScalar& x,
                                                               const SymScalar& y)
{
    BivariatePolynomial b;
    b.x_ = x;
    b.y_ = y;
    // Splits by powers of x, then each coefficient by powers of y, so indices need not arrive in
    // decreasing order: x^2 gives 3, a later x y^3 gives 13.
    const Polynomial p = Polynomial::ConstructFromExpression(e, x);
    for (const CoefficientTerm& outer : p.List()) {
        const Polynomial q = Polynomial::ConstructFromExpression(outer.coefficient, y);
        for (const CoefficientTerm& inner : q.List()) {
            const int index = PairIndex(outer.power, inner.power);
            // Unchecked, the cast below would turn -1 into 65535, the valid index of x^167 y^194.
            if (index < 0)
                throw AlgebraException(1);
            b.List().AddTerm(inner.coefficient, static_cast<std::uint16_t>(index));
        }
    }
    return b;
}

SymScalar BivariatePolynomial::ValueAt(const SymScalar& u, const SymScalar& v) const
{
    const auto powerOf = [](const SymScalar& value, int n) {
        return n == 1 ? value : SymPower(value, SymScalar::ConstructInt(n));
    };
    SymScalar sum = SymScalar::ConstructInt(0);
    for (const CoefficientTerm& t : List()) {
        int i = 0;
        int j = 0;
        UnpairIndex(t.power, i, j);
        SymScalar term = t.coefficient;
        // A zero exponent adds no factor, so the constant term stays its bare coefficient.
        if (i > 0)
            term = SymMultiply(term, powerOf(u, i));
        if (j > 0)
            term = SymMultiply(term, powerOf(v, j));
        sum.AddAssign(term);
    }
    return sum.Simplify();
}
