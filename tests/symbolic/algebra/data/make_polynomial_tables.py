#!/usr/bin/env python3
"""Writes the reference tables of the polynomial tests (run by hand; the
tests read the committed tables and do not need SymPy).

Format, one case per line, fields separated by " | ":
  gcd_table.txt     a | b | gcd            (gcd over the integers, SymPy Poly.gcd)
  factor_table.txt  f | k1 = f_k1 | k2 = f_k2 ...
      f_k is the product of every irreducible factor of multiplicity k
      (SymPy factor_list), the integer content as multiplicity 0.
A polynomial is "c:i,j,k;c:i,j,k;..." (coefficient, exponents of x, y, z).
"""
import random
import sympy as sp

x, y, z = sp.symbols("x y z")
GENS = (x, y, z)


def fmt(p):
    poly = sp.Poly(sp.expand(p), *GENS)
    if poly.is_zero:
        return "0:0,0,0"
    return ";".join(f"{c}:{m[0]},{m[1]},{m[2]}" for m, c in poly.terms())


def rand_poly(rng, nvars, degree, terms, coef=9):
    gens = GENS[:nvars]
    p = 0
    for _ in range(terms):
        mono = 1
        left = rng.randint(0, degree)
        for g in gens:
            e = rng.randint(0, left)
            left -= e
            mono *= g ** e
        p += rng.choice([c for c in range(-coef, coef + 1) if c != 0]) * mono
    return sp.expand(p)


def nonconstant(rng, nvars, degree, terms):
    while True:
        p = rand_poly(rng, nvars, degree, terms)
        if p.free_symbols:
            return p


def gcd_cases(rng):
    cases = []
    # random common factor, random cofactors (1 to 3 variables)
    for i in range(240):
        n = 1 + i % 3
        c = nonconstant(rng, n, rng.randint(1, 3), rng.randint(1, 4))
        a = nonconstant(rng, n, rng.randint(1, 3), rng.randint(1, 4))
        b = nonconstant(rng, n, rng.randint(1, 3), rng.randint(1, 4))
        k = rng.choice([1, 1, 2, 3, 6, 10])
        cases.append((sp.expand(k * a * c), sp.expand(rng.choice([1, 2, 4, 5]) * k * b * c)))
    # z^k (x + y) against a multiple with extra terms in z
    for i in range(60):
        k = 1 + i % 4
        m = rng.randint(0, k)
        common = z ** m * (x + y)
        a = z ** k * (x + y)
        b = sp.expand(common * (x * y + rng.choice([1, -1, 2]) * z + rng.randint(-3, 3) * y - x))
        cases.append((sp.expand(a), b))
    # repeated factors and contents
    for i in range(40):
        f = nonconstant(rng, 2, 2, 3)
        cases.append((sp.expand(6 * f ** 2 * (x + 1)), sp.expand(4 * f ** 3 * (y - 2))))
    out = []
    for a, b in cases:
        g = sp.Poly(a, *GENS).gcd(sp.Poly(b, *GENS))
        out.append(f"{fmt(a)} | {fmt(b)} | {fmt(g.as_expr())}")
    return out


def factor_cases(rng):
    polys = []
    for i in range(120):
        n = 1 + i % 3
        p = 1
        for _ in range(rng.randint(1, 3)):
            p *= nonconstant(rng, n, rng.randint(1, 2), rng.randint(1, 3)) ** rng.choice([1, 1, 2, 3])
        polys.append(sp.expand(rng.choice([1, 1, 2, -3, 6]) * p))
    for i in range(60):  # content and monomial factors
        n = 1 + i % 3
        mono = rng.choice([1, x, y, z, x * y, z ** 2, y ** 4])
        p = nonconstant(rng, n, 2, 3)
        q = nonconstant(rng, n, 1, 2)
        polys.append(sp.expand(rng.choice([2, 4, 12, -5]) * mono * p * q ** 2))
    for i in range(60):  # z^k (x + y) and the like
        k = 1 + i % 5
        polys.append(sp.expand(z ** k * (x + y) ** (1 + i % 2) * (y + rng.randint(1, 3)) ** (i % 3)))
    for i in range(60):  # y^4 (x + y)^2 (y + 1)^2 family
        a, b = rng.randint(1, 5), rng.randint(1, 3)
        polys.append(sp.expand(y ** a * (x + y) ** b * (y + rng.randint(1, 4)) ** 2 * rng.choice([1, 3])))
    out = []
    for f in polys:
        content, factors = sp.factor_list(f, *GENS)
        groups = {}
        for p, k in factors:
            groups[k] = groups.get(k, 1) * p
        fields = [fmt(f), f"0 = {fmt(content)}"] + [f"{k} = {fmt(groups[k])}" for k in sorted(groups)]
        out.append(" | ".join(fields))
    return out


def main():
    rng = random.Random(20261218)
    with open("gcd_table.txt", "w") as fh:
        fh.write("\n".join(gcd_cases(rng)) + "\n")
    with open("factor_table.txt", "w") as fh:
        fh.write("\n".join(factor_cases(rng)) + "\n")


if __name__ == "__main__":
    main()
