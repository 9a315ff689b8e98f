// The transforms of particular maps, each with its inverse, determinant and
// scale in closed form: no symbolic inversion.
#include "engine/symgeom/SymTransform.h"

#include "engine/symgeom/SolvingContext.h"

namespace {

// Shorthand for the exact integer constants in the matrices below. They are symbolic nodes, so no
// floating-point value enters a transform through them.
SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// Passes unit as false, so a matrix row is stored as a plain Cartesian pair.
SymVector Vec(const SymScalar& x, const SymScalar& y) { return SymVector(x, y, false); }

SymVector Origin() { return Vec(Int(0), Int(0)); }

}  // namespace

// Uses co and si as given. The inverse rows are the transpose, and determinant and scale are
// passed as 1, which holds only when co² + si² = 1. With co = 3/5 and si = 4/5 the point (1, 0)
// goes to (3/5, 4/5).
SymTransform MakeSymRotationCosSin(const SymScalar& co, const SymScalar& si)
{
    return SymTransform::ConstructFromRows(Vec(co, SymNegate(si)), Vec(si, co), Origin(), Vec(co, si),
                                           Vec(SymNegate(si), co), Origin(), Int(1), Int(1));
}

SymTransform MakeSymRotationByAngle(const SymScalar& theta)
{
    return MakeSymRotationCosSin(SymCos(theta, false), SymSin(theta, false));
}

SymTransform MakeSymRotationAboutOrigin(const SymScalar& theta) { return MakeSymRotationByAngle(theta); }

// p -> R (p - z) + z: translation z - R z, and z - R^T z for the inverse
SymTransform MakeSymRotation(const SymScalar& theta, const SymVector& centre)
{
    const SymScalar co = SymCos(theta, false);
    const SymScalar si = SymSin(theta, false);
    const SymScalar zx = centre.GetX();
    const SymScalar zy = centre.GetY();
    const SymScalar oneMinusCo = SymSubtract(Int(1), co);
    // This is z - R z written out by component. For z = (1, 0) and a quarter turn, co = 0 and si =
    // 1 give t = (1, -1), so z goes to (0, 1) + (1, -1) = (1, 0) and stays fixed.
    const SymVector t(SymAdd(SymMultiply(zx, oneMinusCo), SymMultiply(zy, si)),
                      SymSubtract(SymMultiply(zy, oneMinusCo), SymMultiply(zx, si)), false);
    // The same expression with the sign of si reversed, because the inverse turns by -theta. In
    // the example above u = (1, 1).
    const SymVector u(SymSubtract(SymMultiply(zx, oneMinusCo), SymMultiply(zy, si)),
                      SymAdd(SymMultiply(zy, oneMinusCo), SymMultiply(zx, si)), false);
    return SymTransform::ConstructFromRows(Vec(co, SymNegate(si)), Vec(si, co), t, Vec(co, si),
                                           Vec(SymNegate(si), co), u, Int(1), Int(1));
}

// The result turns the direction of b onto that of a: a = (1, 0) and b = (0, 1) give co = 0, si =
// 1 and rows (0, 1), (-1, 0), which take b to (1, 0). No length is divided out, so the determinant
// and scale of 1 need |a| |b| = 1, as for two unit vectors.
SymTransform MakeSymRotationBetween(const SymVector& a, const SymVector& b)
{
    const SymScalar ax = a.GetX();
    const SymScalar ay = a.GetY();
    const SymScalar bx = b.GetX();
    const SymScalar by = b.GetY();
    const SymScalar co = SymAdd(SymMultiply(ax, bx), SymMultiply(ay, by));
    const SymScalar si = SymSubtract(SymMultiply(ax, by), SymMultiply(ay, bx));
    return SymTransform::ConstructFromRows(Vec(co, si), Vec(SymNegate(si), co), Origin(), Vec(co, SymNegate(si)),
                                           Vec(si, co), Origin(), Int(1), Int(1));
}

SymTransform MakeSymAxisScaling(const SymScalar& sx, const SymScalar& sy)
{
    // The matrix is diagonal, so its rows and columns are the same vectors. No determinant or
    // scale is passed here, unlike in the other builders. Both factors must be nonzero, since the
    // inverse holds their reciprocals.
    return SymTransform::ConstructFromVectors(Vec(sx, Int(0)), Vec(Int(0), sy), Origin(),
                                              Vec(SymReciprocal(sx), Int(0)), Vec(Int(0), SymReciprocal(sy)),
                                              Origin());
}

SymTransform MakeSymScaling(const SymScalar& k)
{
    // Needs k nonzero. Lengths scale by k and areas by k², so k = 3 passes determinant 9 and scale
    // 3.
    const SymScalar inverse = SymReciprocal(k);
    return SymTransform::ConstructFromRows(Vec(k, Int(0)), Vec(Int(0), k), Origin(), Vec(inverse, Int(0)),
                                           Vec(Int(0), inverse), Origin(), SymMultiply(k, k), k);
}

// p -> k p + (1 - k) z
SymTransform MakeSymDilation(const SymScalar& k, const SymVector& centre)
{
    const SymScalar inverse = SymReciprocal(k);
    // Copies the centre as a plain vector, dropping the point kind if it had one. With k = 2 and z
    // = (3, 0) the translation is (-3, 0) and the inverse one (3/2, 0): x = 5 goes to 7 and comes
    // back as 7/2 + 3/2 = 5.
    const SymVector plain = centre.AsSymVector();
    return SymTransform::ConstructFromRows(Vec(k, Int(0)), Vec(Int(0), k),
                                           ScalarTimesVector(SymSubtract(Int(1), k), plain), Vec(inverse, Int(0)),
                                           Vec(Int(0), inverse),
                                           ScalarTimesVector(SymSubtract(Int(1), inverse), plain),
                                           SymMultiply(k, k), k);
}

SymTransform MakeSymTranslation(const SymVector& v)
{
    // Both linear parts are the identity, so the inverse differs only in its translation: v = (2,
    // -1) is undone by (-2, 1).
    return SymTransform::ConstructFromRows(Vec(Int(1), Int(0)), Vec(Int(0), Int(1)), v, Vec(Int(1), Int(0)),
                                           Vec(Int(0), Int(1)), v.Negated(), Int(1), Int(1));
}

// p -> p - 2 (n . p + d) n / (n . n): rows L - 2 n n^T and translation
// -2 d n, all divided by L = n . n (L = 1 for a unit normal).
SymTransform MakeSymReflection(const SymLine& line, SymbolicVariableManager* manager)
{
    const SymVector n = line.GetNormal();
    const SymScalar nx = n.GetX();
    const SymScalar ny = n.GetY();
    const SymScalar d = line.GetOffset();
    const SymScalar minusTwoNx = SymMultiply(Int(-2), nx);
    const SymScalar cross = SymMultiply(minusTwoNx, ny);
    const SymVector t(SymMultiply(minusTwoNx, d), SymMultiply(SymMultiply(Int(-2), ny), d), false);
    const auto twice = [](const SymScalar& c) { return SymMultiply(SymMultiply(Int(2), c), c); };
    // A unit normal needs no division, which keeps the entries short. For n = (0, 1) and d = -3,
    // the line y = 3, the rows are (1, 0), (0, -1) and t = (0, 6), so (5, 1) goes to (5, 5).
    if (n.GetLength().IsOne()) {
        const SymVector r1(SymSubtract(Int(1), twice(nx)), cross, false);
        const SymVector r2(cross, SymSubtract(Int(1), twice(ny)), false);
        // A reflection undoes itself, so the same rows and translation serve as the inverse. The
        // determinant is -1 because orientation flips, while lengths keep scale 1.
        return SymTransform::ConstructFromRows(r1, r2, t, r1, r2, t, Int(-1), Int(1));
    }
    SymScalar length = SymVector::Dot(n, n);
    // The squared length appears in both rows and in the divisor. Replacing it before k is formed
    // makes all of them refer to the one intermediate; without a manager the full expression is
    // repeated.
    if (manager != nullptr)
        length = manager->MakeIntermediate(length, 0);
    // Needs a nonzero normal. For n = (3, 4), L = 25 and the rows become (7/25, -24/25) and
    // (-24/25, -7/25), whose determinant is -1.
    const SymScalar k = SymDivide(Int(1), length);
    const SymVector r1 = VectorTimesScalar(SymVector(SymSubtract(length, twice(nx)), cross, false), k);
    const SymVector r2 = VectorTimesScalar(SymVector(cross, SymSubtract(length, twice(ny)), false), k);
    const SymVector u = VectorTimesScalar(t, k);
    return SymTransform::ConstructFromRows(r1, r2, u, r1, r2, u, Int(-1), Int(1));
}
