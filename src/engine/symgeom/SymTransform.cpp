// Symbolic affine maps: construction, inversion, composition and images.
#include "engine/symgeom/SymTransform.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SymMatrix3 Identity()
{
    SymMatrix3 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = Int(i == j ? 1 : 0);
    return m;
}

SymMatrix3 FromRows(const SymVector& r1, const SymVector& r2, const SymVector& t)
{
    // Starting from the identity supplies the third row (0, 0, 1); the rows below put the linear
    // part in columns 0 and 1 and the translation in column 2.
    SymMatrix3 m = Identity();
    m[0] = {r1.GetComponent(0), r1.GetComponent(1), t.GetComponent(0)};
    m[1] = {r2.GetComponent(0), r2.GetComponent(1), t.GetComponent(1)};
    return m;
}

// sum over k of a[i][k] b[k][j], accumulated from 0.
SymMatrix3 Product(const SymMatrix3& a, const SymMatrix3& b)
{
    SymMatrix3 c;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SymScalar sum = Int(0);
            for (int k = 0; k < 3; ++k)
                sum.AddAssign(SymMultiply(a[i][k], b[k][j]));
            c[i][j] = sum;
        }
    return c;
}

// Tests how the vector is represented, not its length: a plain vector (1, 0) does not count as
// unit.
bool IsUnit(const SymVector& v) { return v.GetRepresentation().GetKind() == SymVectorRepresentation::Unit; }

s_vector Numeric(const SymScalar& x, const SymScalar& y) { return s_vector(x.GetValue(), y.GetValue()); }

}  // namespace

SymTransform::SymTransform() : matrix_(Identity()), inverse_(Identity()), determinant_(Int(1)), scale_(Int(1)) {}

SymTransform SymTransform::ConstructFromRows(const SymVector& r1, const SymVector& r2, const SymVector& t,
                                             const SymVector& s1, const SymVector& s2, const SymVector& u,
                                             const SymScalar& determinant, const SymScalar& scale)
{
    SymTransform result;
    result.matrix_ = FromRows(r1, r2, t);
    // The second triple is stored as the inverse without being checked against the first, so the
    // caller must supply matching values. Images of lines and conics are computed from it.
    result.inverse_ = FromRows(s1, s2, u);
    result.determinant_ = determinant;
    result.scale_ = scale;
    return result;
}

SymTransform SymTransform::ConstructFromVectors(const SymVector& r1, const SymVector& r2, const SymVector& t,
                                                const SymVector& s1, const SymVector& s2, const SymVector& u)
{
    // The two ones are placeholders that the update on the next line replaces.
    SymTransform result = ConstructFromRows(r1, r2, t, s1, s2, u, Int(1), Int(1));
    result.UpdateDeterminantAndScale();
    return result;
}

void SymTransform::Invert()
{
    // With both matrices kept, inverting is an exchange and two reciprocals, which need a non-zero
    // determinant and scale. A scaling by 2, with determinant 4 and scale 2, ends with 1/4 and
    // 1/2.
    std::swap(matrix_, inverse_);
    determinant_ = SymDivide(Int(1), determinant_);
    scale_ = SymDivide(Int(1), scale_);
}

SymTransform SymTransform::Inverse() const
{
    SymTransform result(*this);
    result.Invert();
    return result;
}

void SymTransform::UpdateDeterminantAndScale()
{
    // The determinant keeps its sign and the scale loses it: linear rows (0, 2) and (2, 0) give -4
    // and 2. Calling this on a map built with a negative scale would therefore make that scale
    // positive.
    determinant_ = SymSubtract(SymMultiply(matrix_[0][0], matrix_[1][1]), SymMultiply(matrix_[1][0], matrix_[0][1]));
    const SymScalar d = SymAbs(determinant_);
    scale_ = SCRealGreater(d.GetValue(), SCReal(1e-12)) ? SymSqrt(d) : Int(0);
}

// C = A B, and C^-1 = B^-1 A^-1
SymTransform SymTransform::Compose(const SymTransform& a, const SymTransform& b)
{
    SymTransform c;
    c.matrix_ = Product(a.matrix_, b.matrix_);
    // b acts first and must be undone last, so the inverses multiply in the opposite order. Scale
    // and determinant are multiplied rather than recomputed from the matrix, which keeps the sign
    // of a negative scale.
    c.inverse_ = Product(b.inverse_, a.inverse_);
    c.scale_ = SymMultiply(a.scale_, b.scale_);
    c.determinant_ = SymMultiply(a.determinant_, b.determinant_);
    return c;
}

SymVector SymTransform::ApplyToVector(const SymVector& v) const
{
    // The translation column is left out, because a direction does not change when the plane is
    // shifted.
    const SymScalar x = v.GetX();
    const SymScalar y = v.GetY();
    return SymVector::ConstructXY(SymAdd(SymMultiply(matrix_[0][0], x), SymMultiply(matrix_[0][1], y)),
                                  SymAdd(SymMultiply(matrix_[1][0], x), SymMultiply(matrix_[1][1], y)),
                                  IsUnit(v) && scale_.IsOne());
}

SymPoint SymTransform::ApplyToPoint(const SymVector& p) const
{
    const SymVector linear = ApplyToVector(p);
    // The translation is added here alone, so the difference of two image points equals
    // ApplyToVector of the difference of the points.
    return SymPoint(SymAdd(linear.GetX(), matrix_[0][2]), SymAdd(linear.GetY(), matrix_[1][2]));
}

// n' = (I^T n), d' = n . u + d, with I the inverse's linear part and u its
// translation: q is on the image exactly when I q + u is on the line.
SymLine SymTransform::ApplyToLine(const SymLine& line) const
{
    const SymScalar nx = line.GetNormalX();
    const SymScalar ny = line.GetNormalY();
    const SymVector normal(SymAdd(SymMultiply(nx, inverse_[0][0]), SymMultiply(ny, inverse_[1][0])),
                           SymAdd(SymMultiply(nx, inverse_[0][1]), SymMultiply(ny, inverse_[1][1])),
                           IsUnit(line.GetNormal()) && scale_.IsOne());
    // Under a translation by (2, 0) the inverse translation is (-2, 0). The line X - 1 = 0 keeps
    // its normal (1, 0) and gets the offset -2 - 1 = -3, which is X = 3.
    const SymScalar offset =
        SymAdd(SymAdd(SymMultiply(nx, inverse_[0][2]), SymMultiply(ny, inverse_[1][2])), line.GetOffset());
    return SymLine(normal, offset);
}

transform SymTransform::ToNumericTransform() const
{
    // The arguments follow the order of the symbolic ConstructFromRows: two linear rows and the
    // translation, first of the matrix, then of the inverse. The stored determinant and scale are
    // not handed over.
    return transform::ConstructFromRows(
        Numeric(matrix_[0][0], matrix_[0][1]), Numeric(matrix_[1][0], matrix_[1][1]),
        Numeric(matrix_[0][2], matrix_[1][2]), Numeric(inverse_[0][0], inverse_[0][1]),
        Numeric(inverse_[1][0], inverse_[1][1]), Numeric(inverse_[0][2], inverse_[1][2]));
}
