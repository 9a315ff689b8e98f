// Ten typical measurement results of a figure, built the way the engine
// builds them (unsimplified builders over the free variables): distances
// between intersection points, areas of triangles with symbolic sides,
// angles between constructed lines.
#pragma once

#include <string>
#include <vector>

#include "symbolic/nodes/SymScalar.h"

namespace measurements {

struct Result {
    std::string name;
    SymScalar expression;
};

inline SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
inline SymScalar Var(const char16_t* name, double value) { return SymScalar::ConstructVariableText(name, SCReal(value)); }
inline SymScalar Sq(const SymScalar& a) { return SymPower(a, Int(2)); }
inline SymScalar Half(const SymScalar& a) { return SymDivide(a, Int(2)); }
inline SymScalar Distance(const SymScalar& x1, const SymScalar& y1, const SymScalar& x2, const SymScalar& y2)
{
    return SymSqrt(SymAdd(Sq(SymSubtract(x1, x2)), Sq(SymSubtract(y1, y2))));
}
// Twice the signed area of the triangle, by the shoelace formula.
inline SymScalar Shoelace(const SymScalar& x1, const SymScalar& y1, const SymScalar& x2, const SymScalar& y2,
                          const SymScalar& x3, const SymScalar& y3)
{
    const SymScalar a = SymSubtract(SymMultiply(x1, y2), SymMultiply(x2, y1));
    const SymScalar b = SymSubtract(SymMultiply(x2, y3), SymMultiply(x3, y2));
    const SymScalar c = SymSubtract(SymMultiply(x3, y1), SymMultiply(x1, y3));
    return SymAdd(SymAdd(a, b), c);
}
inline SymScalar Heron(const SymScalar& a, const SymScalar& b, const SymScalar& c)
{
    const SymScalar s = Half(SymAdd(SymAdd(a, b), c));
    return SymSqrt(SymMultiply(SymMultiply(s, SymSubtract(s, a)), SymMultiply(SymSubtract(s, b), SymSubtract(s, c))));
}
// The angle between the directions (ux, uy) and (vx, vy).
inline SymScalar Angle(const SymScalar& ux, const SymScalar& uy, const SymScalar& vx, const SymScalar& vy)
{
    const SymScalar dot = SymAdd(SymMultiply(ux, vx), SymMultiply(uy, vy));
    const SymScalar lengths = SymMultiply(SymSqrt(SymAdd(Sq(ux), Sq(uy))), SymSqrt(SymAdd(Sq(vx), Sq(vy))));
    return SymACos(SymDivide(dot, lengths));
}

// The first four are the ones compared with SymPy's simplify.
inline std::vector<Result> TypicalResults()
{
    const SymScalar a = Var(u"a", 0.7);
    const SymScalar b = Var(u"b", 2.1);
    const SymScalar c = Var(u"c", 2.6);
    const SymScalar d = Var(u"d", 3.0);
    const SymScalar r = Var(u"r", 2.0);
    const SymScalar s = Var(u"s", 2.5);
    const SymScalar t = Var(u"t", 1.5);
    const SymScalar x1 = Var(u"x1", 0.2);
    const SymScalar y1 = Var(u"y1", -0.4);
    const SymScalar x2 = Var(u"x2", 3.1);
    const SymScalar y2 = Var(u"y2", 0.9);
    const SymScalar x3 = Var(u"x3", 1.3);
    const SymScalar y3 = Var(u"y3", 2.7);
    std::vector<Result> results;

    // Points (r cos a, r sin a) and (r cos b, r sin b) on one circle.
    results.push_back({"distance of two points on a circle",
                       Distance(SymMultiply(r, SymCos(a, false)), SymMultiply(r, SymSin(a, false)),
                                SymMultiply(r, SymCos(b, false)), SymMultiply(r, SymSin(b, false)))});
    // Legs s and t, hypotenuse sqrt(s^2 + t^2).
    results.push_back({"Heron's formula for a right triangle", Heron(s, t, SymSqrt(SymAdd(Sq(s), Sq(t))))});
    results.push_back({"sin a cos b + cos a sin b", SymAdd(SymMultiply(SymSin(a, false), SymCos(b, false)),
                                                           SymMultiply(SymCos(a, false), SymSin(b, false)))});
    results.push_back({"shoelace area of a triangle", Half(Shoelace(x1, y1, x2, y2, x3, y3))});

    // One intersection point of the circles |P| = r, |P - (d, 0)| = s, and
    // one of |P| = t, |P - (d, 0)| = s.
    const auto meet = [&](const SymScalar& radius, SymScalar& px, SymScalar& py) {
        px = SymDivide(SymSubtract(SymAdd(Sq(d), Sq(radius)), Sq(s)), SymMultiply(Int(2), d));
        py = SymSqrt(SymSubtract(Sq(radius), Sq(px)));
    };
    SymScalar px, py, qx, qy;
    meet(r, px, py);
    meet(t, qx, qy);
    results.push_back({"distance between two circle intersections", Distance(px, py, qx, qy)});
    // The lines y = a x + b and y = c x + d meet at (x0, y0); its distance
    // to the point (x1, y1).
    const SymScalar x0 = SymDivide(SymSubtract(d, b), SymSubtract(a, c));
    const SymScalar y0 = SymAdd(SymMultiply(a, x0), b);
    results.push_back({"distance from a line intersection to a point", Distance(x0, y0, x1, y1)});
    results.push_back({"Heron's formula with symbolic sides", Heron(a, b, c)});
    // Area 1/2 a b sin C with C from the law of cosines.
    const SymScalar cosC = SymDivide(SymSubtract(SymAdd(Sq(a), Sq(b)), Sq(c)), SymMultiply(SymMultiply(Int(2), a), b));
    results.push_back({"area by the law of cosines", Half(SymMultiply(SymMultiply(a, b), SymSin(SymACos(cosC), false)))});
    // The line through the origin and (x2, y2) and the line through (x1, 0)
    // and (0, y3).
    results.push_back({"angle between two constructed lines", Angle(x2, y2, SymNegate(x1), y3)});
    // The triangle of the three intersection points of the lines
    // y = a x, y = b x + 1 and y = c (c not 0).
    const SymScalar pX = SymDivide(Int(1), SymSubtract(a, b));
    const SymScalar qX = SymDivide(c, a);
    const SymScalar rX = SymDivide(SymSubtract(c, Int(1)), b);
    results.push_back({"area of the triangle of three lines",
                       Half(Shoelace(pX, SymMultiply(a, pX), qX, c, rX, c))});
    return results;
}

}  // namespace measurements
