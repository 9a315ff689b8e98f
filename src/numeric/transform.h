#pragma once

// Numeric affine maps of the plane and quadratic forms of conics.
//
// A transform carries its matrix and the matrix of its inverse side by side:
// every builder writes both, so applying the inverse and moving lines and
// conics never inverts a matrix. A point (x, y) maps to
// (m00 x + m01 y + m02, m10 x + m11 y + m12); the third row of every
// transform the builders make is (0, 0, 1).
//
// A quadratic_form is the symmetric 3 by 3 matrix q of a conic
// a x^2 + b y^2 + 2c xy + 2d x + 2e y + f = 0, with rows (a, c, d),
// (c, b, e), (d, e, f).

#include <array>

#include "numeric/SCReal.h"
#include "numeric/s_geometry.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

struct s_region;

using SCRealMatrix3 = std::array<std::array<SCReal, 3>, 3>;

struct transform : s_geometry {
    SCRealMatrix3 matrix = Identity();
    SCRealMatrix3 inverse = Identity();
    // m00 m11 - m10 m01 of matrix.
    SCReal determinant{1.0};
    // sqrt(|determinant|) when |determinant| > 1e-12, else 0: the factor by
    // which a similarity map scales lengths.
    SCReal scale{1.0};

    // The identity.
    transform() = default;

    static transform Construct() { return transform(); }
    static transform ConstructCopy(const transform& t) { return t; }
    // matrix rows (row0.x, row0.y, translation.x), (row1.x, row1.y,
    // translation.y), (0, 0, 1); inverse likewise from the last three.
    static transform ConstructFromRows(const s_vector& row0, const s_vector& row1, const s_vector& translation,
                                       const s_vector& invRow0, const s_vector& invRow1,
                                       const s_vector& invTranslation);

    void Assign(const transform& t) { *this = t; }
    SCReal GetDeterminant() const { return determinant; }
    SCReal GetScale() const { return scale; }
    // Exchanges matrix and inverse in place, then recomputes determinant
    // and scale.
    void SwapWithInverse();
    // The inverse map: a copy with matrix and inverse exchanged.
    transform Inverse() const;
    // Recomputes determinant and scale from matrix.
    void UpdateDeterminantAndScale();

    static SCRealMatrix3 Identity();
};

// ---- Builders ------------------------------------------------------------

// Rows (cs, -sn), (sn, cs); inverse rows (cs, sn), (-sn, cs).
transform RotationFromCosSin(SCReal cs, SCReal sn);
// Counterclockwise rotation about the origin.
transform RotationTransform(SCReal angle);
// With k = a . b and s = a x b: rows (k, s), (-s, k). For unit vectors the
// rotation that turns b's direction onto a's; otherwise that rotation times
// the product of the lengths, and the stored inverse is its transpose.
transform RotationBetweenVectors(s_vector a, s_vector b);
// Rows (sx, 0), (0, sy); inverse (1/sx, 1/sy) by SCReal::Reciprocal, so a
// zero factor gives an infinite inverse entry and scale 0.
transform ScalingTransform(SCReal sx, SCReal sy);
transform UniformScaling(SCReal k);
transform TranslationTransform(s_vector v);
transform ReflectionInYAxis();
transform ReflectionInXAxis();
transform RotationAboutPoint(SCReal angle, s_vector p);
transform DilationAboutPoint(SCReal k, s_vector p);
// Moves a line with a unit normal onto the second axis (x = 0), its normal
// along the first axis.
transform LineToYAxisTransform(s_line line);
// Mirror in the line.
transform ReflectionTransform(s_line line);
// The rotation about the lines' meeting point by AngleBetweenLines(l1, l2),
// which takes l1 onto l2. Parallel lines: the translation along the common
// normal when the normals agree, otherwise the reflection in the line
// midway between them (with the normals oriented alike).
transform LineOntoLineTransform(s_line l1, s_line l2);

// ---- Applying transforms ------------------------------------------------

// Applies q first, then p.
transform TransformMultiply(const transform& p, const transform& q);
// The linear part only.
s_vector TransformVector(const transform& t, s_vector v);
s_point TransformPoint(const transform& t, s_vector p);
// Image of a line, with a unit normal (a degenerate image normal becomes
// (1, 0), its constant unscaled).
s_line TransformLine(const transform& t, s_line line);
// The box bounding the images of the region's four corners.
s_region TransformRegion(const transform& t, const s_region& region);

// ---- Quadratic forms ----------------------------------------------------

struct quadratic_form : s_geometry {
    SCRealMatrix3 q = UnitCircle();

    // The unit circle: coefficients (1, 1, 0, 0, 0, -1).
    quadratic_form() = default;

    static quadratic_form ConstructDefault() { return quadratic_form(); }
    static quadratic_form ConstructFromCoefficients(SCReal a, SCReal b, SCReal c, SCReal d, SCReal e, SCReal f);

    // q00 = a, q11 = b, q22 = f, q01 = q10 = c, q02 = q20 = d, q12 = q21 = e.
    void SetCoefficients(SCReal a, SCReal b, SCReal c, SCReal d, SCReal e, SCReal f);
    void Assign(const quadratic_form& other) { q = other.q; }
    // out = a, b, c, d, e, f for i = 0..5 (entries (0,0), (1,1), (0,1),
    // (0,2), (1,2), (2,2)); any other i leaves out untouched.
    void GetCoefficient(int i, SCReal& out) const;

    // No entry differs from other's by more than tolerance.
    bool EqualsWithin(const quadratic_form& other, SCReal tolerance) const;
    // Value of the equation at p.
    SCReal Evaluate(s_vector p) const;
    // In place: the form of the image conic under t (t.inverse transposed
    // times q times t.inverse).
    void TransformBy(const transform& t);
    // Points where the conic meets the line (IntersectConicWithLine): the
    // count 0, 1 or 2; out1 (and out2) written, status set as that function
    // sets it.
    int IntersectWithLine(const s_line& line, s_vector* out1, s_vector* out2, int* status) const;
    // The two lines of a degenerate conic (a line pair): their product is a
    // non-zero multiple of the equation. Pivots on the larger of |q00| and
    // |q11| (ties: q00); a pair whose squared terms are negligible against
    // the cross term (x y = 0) splits by that term into x = 0 and y = 0.
    void SplitIntoLines(s_line& line1, s_line& line2) const;

    static SCRealMatrix3 UnitCircle();
};

// Inline so that only its callers need the conic solver linked in.
#include "numeric/ConicLineIntersection.h"

inline int quadratic_form::IntersectWithLine(const s_line& line, s_vector* out1, s_vector* out2, int* status) const
{
    return IntersectConicWithLine(*this, line.normal.x, line.normal.y, line.constant, out1, out2, status);
}
