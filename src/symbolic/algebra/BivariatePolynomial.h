// Polynomials in two variables, stored in one coefficient list whose powers
// are the Cantor pair indices of the exponent pairs.
#pragma once

#include <cstdint>

#include "symbolic/algebra/CoefficientList.h"
#include "symbolic/nodes/SymScalar.h"

// Each term's power field holds PairIndex(i, j) for the term x^i y^j, and the
// list keeps the indices strictly decreasing like any ordered coefficient
// list. Indices are 16 bits: every pair of total degree up to 360 fits;
// construction throws AlgebraException for a term beyond that.
//
// Input domain: any expression (as for Polynomial). The content factors of
// the construction are dropped, so the polynomial stands for the expression
// times the lcm of its numeric denominators. One thread at a time.
class BivariatePolynomial : public SCoefficientList {
public:
    BivariatePolynomial() = default;

    // index = j + s(s + 1)/2 with s = i + j; -1 when it does not fit 16 bits.
    static int PairIndex(int i, int j);
    // The inverse of PairIndex.
    static void UnpairIndex(int index, int& i, int& j);

    static BivariatePolynomial ConstructFromExpression(const SymScalar& e, const SymScalar& x, const SymScalar& y);

    const SymScalar& GetFirstVariable() const noexcept { return x_; }
    const SymScalar& GetSecondVariable() const noexcept { return y_; }

    // Sum of coefficient * u^i * v^j, simplified.
    SymScalar ValueAt(const SymScalar& u, const SymScalar& v) const;
    SymScalar ToExpression() const { return ValueAt(x_, y_); }

private:
    SymScalar x_;
    SymScalar y_;
};
