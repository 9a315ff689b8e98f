// SymTransform: the exact value of an affine map of the plane. It keeps the
// homogeneous matrix A and, alongside, the matrix of the inverse map, so
// that images of implicit curves never need a symbolic inversion; also the
// determinant of the linear part and the factor lengths are multiplied by.
// The builders of particular maps and the images of points, vectors and
// lines are here too.
#pragma once

#include <array>

#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymVector.h"
#include "numeric/transform.h"
#include "symbolic/nodes/SymGeometry.h"
#include "symbolic/nodes/SymScalar.h"

class SymbolicVariableManager;

using SymMatrix3 = std::array<std::array<SymScalar, 3>, 3>;

// Invariant: the inverse matrix is the inverse of the matrix, as far as the
// values it was built from are; the third rows are (0, 0, 1).
//
// Thread contract: that of the nodes it reaches, one thread at a time.
class SymTransform : public SymGeometry {
public:
    // The identity: integers 0 and 1, determinant and scale 1.
    SymTransform();

    static SymTransform ConstructIdentity() { return SymTransform(); }
    static SymTransform ConstructCopy(const SymTransform& other) { return SymTransform(other); }
    // matrix [[r1.x, r1.y, t.x], [r2.x, r2.y, t.y], [0, 0, 1]], inverse
    // likewise from s1, s2, u; determinant and scale as given.
    static SymTransform ConstructFromRows(const SymVector& r1, const SymVector& r2, const SymVector& t,
                                          const SymVector& s1, const SymVector& s2, const SymVector& u,
                                          const SymScalar& determinant, const SymScalar& scale);
    // The same with determinant and scale computed from the matrix.
    static SymTransform ConstructFromVectors(const SymVector& r1, const SymVector& r2, const SymVector& t,
                                             const SymVector& s1, const SymVector& s2, const SymVector& u);
    void Assign(const SymTransform& other) { *this = other; }

    // Rows and columns 0 to 2.
    const SymScalar& GetMatrixCell(int row, int column) const { return matrix_.at(row).at(column); }
    const SymScalar& GetInverseCell(int row, int column) const { return inverse_.at(row).at(column); }
    SymScalar GetDeterminant() const { return determinant_; }
    SymScalar GetScale() const { return scale_; }

    // The map becomes its inverse: matrices exchanged, determinant and
    // scale replaced by 1 / themselves.
    void Invert();
    SymTransform Inverse() const;
    // determinant := m11 m22 - m21 m12; scale := sqrt(|determinant|) when
    // that is above 1e-12 by its cached value, else the integer 0.
    void UpdateDeterminantAndScale();
    // C with C(p) = a(b(p)).
    static SymTransform Compose(const SymTransform& a, const SymTransform& b);

    // The linear part applied to v: a unit vector stays one exactly when
    // the scale is the number one.
    SymVector ApplyToVector(const SymVector& v) const;
    SymPoint ApplyToPoint(const SymVector& p) const;
    // The image line, from the inverse matrix; its normal follows the unit
    // rule of ApplyToVector.
    SymLine ApplyToLine(const SymLine& line) const;
    // From the cached values; nothing is re-evaluated.
    transform ToNumericTransform() const;

private:
    // Declared in this order so that destruction releases scale,
    // determinant, the inverse, then the matrix.
    SymMatrix3 matrix_;
    SymMatrix3 inverse_;
    SymScalar determinant_;
    SymScalar scale_;
};

// Rows (co, -si), (si, co) from the cosine and sine of the angle.
SymTransform MakeSymRotationCosSin(const SymScalar& co, const SymScalar& si);
// Counter-clockwise about the origin by theta (radians).
SymTransform MakeSymRotationByAngle(const SymScalar& theta);
// The same rotation, named for the transformation objects whose centre is
// exactly the origin.
SymTransform MakeSymRotationAboutOrigin(const SymScalar& theta);
// Counter-clockwise about the centre by theta.
SymTransform MakeSymRotation(const SymScalar& theta, const SymVector& centre);
// About the origin, taking the unit direction b onto the unit direction a.
SymTransform MakeSymRotationBetween(const SymVector& a, const SymVector& b);
SymTransform MakeSymAxisScaling(const SymScalar& sx, const SymScalar& sy);
// Scale k itself (not |k|), determinant k k.
SymTransform MakeSymScaling(const SymScalar& k);
// About the centre by the ratio k; scale k, determinant k k.
SymTransform MakeSymDilation(const SymScalar& k, const SymVector& centre);
SymTransform MakeSymTranslation(const SymVector& v);
// The mirror in the line. For a normal that is not of length one, n . n is
// made an intermediate variable when a manager is given.
SymTransform MakeSymReflection(const SymLine& line, SymbolicVariableManager* manager = nullptr);
