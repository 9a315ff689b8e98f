#!/usr/bin/env python3
"""Sizes SymPy's simplify reaches on the four measurement results that
StagedPassesBench reports first (BM_StagedPassesPerResult/0-3), counted as
the nodes of the expression tree, as SymScalar::NodeCount counts them.
Reported beside ours, not a gate. Needs python3 with sympy."""
from sympy import Rational, cos, preorder_traversal, simplify, sin, sqrt, symbols

a, b, r, s, t = symbols("a b r s t", real=True)
x1, y1, x2, y2, x3, y3 = symbols("x1 y1 x2 y2 x3 y3", real=True)


def heron(p, q, c):
    h = (p + q + c) / 2
    return sqrt(h * (h - p) * (h - q) * (h - c))


RESULTS = [
    ("distance of two points on a circle",
     sqrt((r * cos(a) - r * cos(b)) ** 2 + (r * sin(a) - r * sin(b)) ** 2)),
    ("Heron's formula for a right triangle", heron(s, t, sqrt(s ** 2 + t ** 2))),
    ("sin a cos b + cos a sin b", sin(a) * cos(b) + cos(a) * sin(b)),
    ("shoelace area of a triangle",
     Rational(1, 2) * ((x1 * y2 - x2 * y1) + (x2 * y3 - x3 * y2) + (x3 * y1 - x1 * y3))),
]


def size(e):
    return sum(1 for _ in preorder_traversal(e))


for name, e in RESULTS:
    simplified = simplify(e)
    print(f"{name}: {size(e)} -> {size(simplified)}   {simplified}")
