#!/usr/bin/env python3
"""Writes five_point_conics.txt, the reference table of the conic-through-
five-points test (run by hand; the test reads the committed table and does
not need SymPy).

Each case is a conic with rational centre (or vertex), axis direction and
axes, in a unit of 1/1000, 1/10, 1 or 1000, near the origin or a thousand
units away; five rational points on it; the coefficients of the conic
through those points, by the 6 x 6 determinant (so of the size such a conic
really has, about the unit to the eighth power); and its exact geometry.

One case per line, fields separated by " | ":
  unit | type | c1 c2 c3 c4 c5 c6 | cx cy | aa bb | f1x f1y f2x f2y
type 0 ellipse, 1 hyperbola, 2 parabola; c1 x^2 + c2 y^2 + 2 c3 x y +
2 c4 x + 2 c5 y + c6 = 0 with rationals p/q; (cx, cy) the centre (a
parabola: its vertex); aa and bb the squared semi-axes (a parabola: the
squared vertex-to-focus distance, and 0); the foci (a parabola: vertex and
focus) as 30-digit decimals.
"""
import random
import sympy as sp

X, Y = sp.symbols("x y")
TRIPLES = [(3, 4, 5), (5, 12, 13), (8, 15, 17), (1, 0, 1), (0, 1, 1), (7, 24, 25)]
UNITS = [sp.Rational(1, 1000), sp.Rational(1, 10), sp.Integer(1), sp.Integer(1000)]


def rational(rng, lo, hi):
    q = rng.randint(1, 9)
    return sp.Rational(rng.randint(lo * q, hi * q), q)


def five_point_conic(points):
    rows = [[x * x, y * y, x * y, x, y, 1] for x, y in points]
    m = sp.Matrix([[X * X, Y * Y, X * Y, X, Y, 1]] + rows)
    e = sp.Poly(sp.expand(m.det()), X, Y)
    A, B, C = e.coeff_monomial(X**2), e.coeff_monomial(Y**2), e.coeff_monomial(X * Y)
    D, E, F = e.coeff_monomial(X), e.coeff_monomial(Y), e.coeff_monomial(1)
    return [A, B, C / 2, D / 2, E / 2, F]


def case(rng):
    unit = rng.choice(UNITS)
    shift = 1000 * unit if rng.random() < 0.4 else 0
    kind = rng.randint(0, 2)
    tx, ty, tr = rng.choice(TRIPLES)
    u = (sp.Rational(tx, tr) * rng.choice([1, -1]), sp.Rational(ty, tr) * rng.choice([1, -1]))
    p = (-u[1], u[0])
    c = (rational(rng, -20, 20) * unit + shift, rational(rng, -20, 20) * unit - shift)
    a = rational(rng, 1, 20) * unit
    b = rational(rng, 1, 20) * unit
    if kind == 0 and a <= b:
        a, b = b + unit, a
    ts = set()
    while len(ts) < 5:
        ts.add(sp.Rational(rng.randint(-30, 30), rng.randint(1, 7)))
    points = []
    for t in sorted(ts):
        if kind == 0:
            s, k = (1 - t * t) / (1 + t * t), 2 * t / (1 + t * t)  # cos, sin
            r1, r2 = a * s, b * k
        elif kind == 1:
            if t == 0:
                t = sp.Rational(1, 9)
            r1, r2 = a * (t + 1 / t) / 2, b * (t - 1 / t) / 2  # cosh, sinh
        else:
            r1, r2 = (t * unit) ** 2 / (4 * a), t * unit  # a is the focal distance
        points.append((c[0] + r1 * u[0] + r2 * p[0], c[1] + r1 * u[1] + r2 * p[1]))
    coefficients = five_point_conic(points)
    if kind == 0:
        h = sp.sqrt(a * a - b * b)
        foci = [(c[0] - h * u[0], c[1] - h * u[1]), (c[0] + h * u[0], c[1] + h * u[1])]
        squares = (a * a, b * b)
    elif kind == 1:
        h = sp.sqrt(a * a + b * b)
        foci = [(c[0] - h * u[0], c[1] - h * u[1]), (c[0] + h * u[0], c[1] + h * u[1])]
        squares = (a * a, b * b)
    else:
        foci = [c, (c[0] + a * u[0], c[1] + a * u[1])]
        squares = (a * a, 0)
    # Every point lies on the conic.
    for x, y in points:
        k = coefficients
        assert k[0] * x * x + k[1] * y * y + 2 * k[2] * x * y + 2 * k[3] * x + 2 * k[4] * y + k[5] == 0
    fields = [
        str(unit),
        str(kind),
        " ".join(str(k) for k in coefficients),
        f"{c[0]} {c[1]}",
        f"{squares[0]} {squares[1]}",
        " ".join(str(sp.N(v, 30)) for f in foci for v in f),
    ]
    return " | ".join(fields)


def main():
    rng = random.Random(37130)
    with open("five_point_conics.txt", "w") as out:
        for _ in range(60):
            out.write(case(rng) + "\n")


if __name__ == "__main__":
    main()
