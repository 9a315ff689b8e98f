/*
 * Builds affine maps as matched pairs of matrices and carries points, lines, boxes and conics
 * through them. The builders all end in FromMatrices, which stores the pair and refreshes the
 * determinant and scale derived from it; code that writes matrix directly must call
 * UpdateDeterminantAndScale itself. Maps about a point or line are composed with TransformMultiply
 * from a shift, a map at the origin and the shift back. Points go through matrix, whereas lines
 * and conics go through inverse, because their equations are rewritten in terms of the image
 * point. The last part reads and moves conic matrices and splits degenerate ones into two lines.
 */
#include "numeric/transform.h"

#include <utility>

#include "numeric/LinePlacement.h"
#include "numeric/s_region.h"

// Affine maps with their inverses, and quadratic forms of conics. Products
// accumulate from finite 0 in index order so that results are repeatable
// bit for bit.

namespace {

constexpr double kZero = SCReal::ZeroTolerance;
constexpr double kPairCheck = 1e-8;  // SplitIntoLines: which pairing holds
// Below this fraction of |q01| the squared terms count as absent, and the
// conic splits as the bare cross term 2c x y does.
constexpr double kNegligiblePivot = 1e-8;

// The product is built in a separate r, so an argument may be the very matrix the caller assigns
// the result to, as TransformBy does with q.
SCRealMatrix3 Multiply(const SCRealMatrix3& a, const SCRealMatrix3& b)
{
    SCRealMatrix3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SCReal sum(0.0);
            for (int k = 0; k < 3; ++k)
                sum.AddInPlace(SCRealMultiply(a[i][k], b[k][j]));
            r[i][j] = sum;
        }
    return r;
}

SCRealMatrix3 Transposed(const SCRealMatrix3& a)
{
    SCRealMatrix3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[j][i];
    return r;
}

// Linear part (rows (r00, r01), (r10, r11)) with no translation.
SCRealMatrix3 Linear(SCReal r00, SCReal r01, SCReal r10, SCReal r11)
{
    return {{{r00, r01, SCReal(0.0)}, {r10, r11, SCReal(0.0)}, {SCReal(0.0), SCReal(0.0), SCReal(1.0)}}};
}

// Does not check that inverse undoes matrix; the caller must supply a matching pair. Determinant
// and scale come from matrix alone.
transform FromMatrices(const SCRealMatrix3& matrix, const SCRealMatrix3& inverse)
{
    transform t;
    t.matrix = matrix;
    t.inverse = inverse;
    t.UpdateDeterminantAndScale();
    return t;
}

// T(p) after t after T(-p): t acting about the point p.
transform AboutPoint(const transform& t, s_vector p)
{
    // The rightmost map acts first. Dilation by 2 about (1, 0) takes (3, 0) to (2, 0), then (4,
    // 0), then (5, 0), and leaves (1, 0) where it is.
    return TransformMultiply(TranslationTransform(p), TransformMultiply(t, TranslationTransform(p.Negated())));
}

transform ParallelLinesOntoEachOther(s_line l1, s_line l2)
{
    // The constants can be compared as signed distances only once both normals have unit length.
    // For x - 1 = 0 and x - 3 = 0 the difference is -1 + 3 = 2, a shift by (2, 0). The lines are
    // copies, so the caller's stay unchanged.
    l1.Normalize();
    l2.Normalize();
    // Normals alike: slide l1 along the normal onto l2.
    if (SCRealGreater(s_vector::Dot(l1.normal, l2.normal), SCReal(0.0)))
        return TranslationTransform(ScalarTimesNumericVector(SCRealSubtract(l1.constant, l2.constant), l2.normal));
    // Opposite normals: mirror in the midline, which also turns the normal.
    const SCReal midConstant = SCRealMultiply(SCRealSubtract(l1.constant, l2.constant), SCReal(0.5));
    // Turning l2's normal round to match l1 negates its constant, so the mean of the two constants
    // becomes half their difference. For x - 1 = 0 and -x + 3 = 0 that is (-1 - 3)/2 = -2, the
    // midline x = 2.
    return ReflectionTransform(s_line(l1.normal, midConstant));
}

// Splits pivoting on q00, which must not vanish; tries the second pairing
// of the square roots when the first does not give the cross terms back.
void SplitWithFirstPivot(const SCRealMatrix3& q, s_line& line1, s_line& line2)
{
    const SCReal q00 = q[0][0], q01 = q[0][1], q11 = q[1][1];
    const SCReal q02 = q[0][2], q12 = q[1][2], q22 = q[2][2];
    const SCReal s1 = SCRealSqrt(SCRealSubtract(SCRealMultiply(q01, q01), SCRealMultiply(q11, q00)));
    const SCReal s2 = SCRealSqrt(SCRealSubtract(SCRealMultiply(q02, q02), SCRealMultiply(q22, q00)));
    // The factors (q00 x + b1 y + c1)(q00 x + b2 y + c2) multiply to q00 times the equation: b1 +
    // b2 = 2 q01 and b1 b2 = q00 q11, and the constants likewise follow from q02 and q22. That is
    // why q00 must not vanish.
    const SCReal b1 = SCRealAdd(q01, s1), b2 = SCRealSubtract(q01, s1);
    line1 = s_line::ConstructFromCoefficients(q00, b1, SCRealSubtract(q02, s2));
    line2 = s_line::ConstructFromCoefficients(q00, b2, SCRealAdd(q02, s2));
    // Only the y term, b1 c2 + b2 c1 = 2 q00 q12, shows which constant belongs to which line. For
    // x^2 - y^2 + 2x - 2y, b is 1 and -1 and the constants are 0 and 2; r = 2 + 2 = 4 rejects the
    // first pairing, and the second gives x + y + 2 and x - y.
    const SCReal r = SCRealSubtract(SCRealAdd(SCRealMultiply(b1, SCRealAdd(q02, s2)),
                                              SCRealMultiply(b2, SCRealSubtract(q02, s2))),
                                    SCRealMultiply(SCRealMultiply(SCReal(2.0), q00), q12));
    if (SCRealLess(SCRealAbs(r), kPairCheck))
        return;
    line1 = s_line::ConstructFromCoefficients(q00, b1, SCRealAdd(q02, s2));
    line2 = s_line::ConstructFromCoefficients(q00, b2, SCRealSubtract(q02, s2));
}

// Exchanging rows and then columns keeps the matrix symmetric: q00 trades places with q11 and q02
// with q12, while q01 and q22 stay.
SCRealMatrix3 WithAxesSwapped(const SCRealMatrix3& q)
{
    SCRealMatrix3 r = q;
    for (int i = 0; i < 3; ++i)
        std::swap(r[0][i], r[1][i]);
    for (int i = 0; i < 3; ++i)
        std::swap(r[i][0], r[i][1]);
    return r;
}

s_line WithAxesSwapped(const s_line& line) { return s_line(s_vector(line.normal.y, line.normal.x), line.constant); }

}  // namespace

// ---- transform -----------------------------------------------------------

SCRealMatrix3 transform::Identity() { return Linear(SCReal(1.0), SCReal(0.0), SCReal(0.0), SCReal(1.0)); }

transform transform::ConstructFromRows(const s_vector& row0, const s_vector& row1, const s_vector& translation,
                                       const s_vector& invRow0, const s_vector& invRow1,
                                       const s_vector& invTranslation)
{
    SCRealMatrix3 m = Linear(row0.x, row0.y, row1.x, row1.y);
    m[0][2] = translation.x;
    m[1][2] = translation.y;
    SCRealMatrix3 inv = Linear(invRow0.x, invRow0.y, invRow1.x, invRow1.y);
    inv[0][2] = invTranslation.x;
    inv[1][2] = invTranslation.y;
    return FromMatrices(m, inv);
}

void transform::SwapWithInverse()
{
    std::swap(matrix, inverse);
    // Must follow the swap, since it reads the new matrix: for a uniform scaling by 2, determinant
    // 4 and scale 2 become 0.25 and 0.5.
    UpdateDeterminantAndScale();
}

transform transform::Inverse() const
{
    transform t = *this;
    t.SwapWithInverse();
    return t;
}

void transform::UpdateDeterminantAndScale()
{
    determinant =
        SCRealSubtract(SCRealMultiply(matrix[0][0], matrix[1][1]), SCRealMultiply(matrix[1][0], matrix[0][1]));
    // The absolute value lets mirrors, with determinant -1, report scale 1. The cutoff applies to
    // the determinant, not the factor: uniform scaling by 1e-7 has determinant 1e-14 and reports
    // scale 0.
    const SCReal a = SCRealAbs(determinant);
    scale = SCRealGreater(a, kZero) ? SCRealSqrt(a) : SCReal(0.0);
}

// ---- Builders ------------------------------------------------------------

transform RotationFromCosSin(SCReal cs, SCReal sn)
{
    // The inverse is written as the transpose, which undoes the matrix only if cs^2 + sn^2 = 1;
    // the arguments are not normalised here.
    return FromMatrices(Linear(cs, sn.Negated(), sn, cs), Linear(cs, sn, sn.Negated(), cs));
}

transform RotationTransform(SCReal angle) { return RotationFromCosSin(SCRealCos(angle), SCRealSin(angle)); }

transform RotationBetweenVectors(s_vector a, s_vector b)
{
    const SCReal k = s_vector::Dot(a, b);
    const SCReal s = SCRealSubtract(SCRealMultiply(a.x, b.y), SCRealMultiply(a.y, b.x));
    // For a = (1, 0) and b = (0, 1), k is 0 and s is 1, so the rows (0, 1), (-1, 0) send b to (1,
    // 0), which is a.
    return FromMatrices(Linear(k, s, s.Negated(), k), Linear(k, s.Negated(), s, k));
}

transform ScalingTransform(SCReal sx, SCReal sy)
{
    const SCReal ix = SCRealMultiply(SCReal(1.0), sx.Reciprocal());
    const SCReal iy = SCRealMultiply(SCReal(1.0), sy.Reciprocal());
    return FromMatrices(Linear(sx, SCReal(0.0), SCReal(0.0), sy), Linear(ix, SCReal(0.0), SCReal(0.0), iy));
}

transform UniformScaling(SCReal k) { return ScalingTransform(k, k); }

transform TranslationTransform(s_vector v)
{
    const s_vector back = v.Negated();
    return transform::ConstructFromRows(s_vector(1.0, 0.0), s_vector(0.0, 1.0), v, s_vector(1.0, 0.0),
                                        s_vector(0.0, 1.0), back);
}

transform ReflectionInYAxis()
{
    const SCRealMatrix3 m = Linear(SCReal(-1.0), SCReal(0.0), SCReal(0.0), SCReal(1.0));
    // A mirror undoes itself, so one matrix serves as both.
    return FromMatrices(m, m);
}

transform ReflectionInXAxis()
{
    const SCRealMatrix3 m = Linear(SCReal(1.0), SCReal(0.0), SCReal(0.0), SCReal(-1.0));
    return FromMatrices(m, m);
}

transform RotationAboutPoint(SCReal angle, s_vector p) { return AboutPoint(RotationTransform(angle), p); }

transform DilationAboutPoint(SCReal k, s_vector p) { return AboutPoint(UniformScaling(k), p); }

transform LineToYAxisTransform(s_line line)
{
    const s_vector n = line.normal;
    const s_point foot = line.GetFootFromOrigin();
    // Shifts the line's foot to the origin, then turns by minus the normal's angle. For y - 2 = 0
    // the foot is (0, 2), and the point (5, 2) goes to (5, 0) and then (0, -5), on x = 0. A normal
    // of another length would add a scaling that the stored inverse does not undo.
    return TransformMultiply(RotationFromCosSin(n.x, n.y.Negated()), TranslationTransform(foot.Negated()));
}

transform ReflectionTransform(s_line line)
{
    const transform m = LineToYAxisTransform(line);
    // Carries the line onto x = 0, flips x there and carries it back, so the unit normal that
    // LineToYAxisTransform needs is needed here too.
    return TransformMultiply(m.Inverse(), TransformMultiply(ReflectionInYAxis(), m));
}

transform LineOntoLineTransform(s_line l1, s_line l2)
{
    int status = 0;
    const s_point meeting = IntersectLines(l1, l2, &status, s_point());
    // A non-zero status is handled as parallel lines, and meeting is then not used.
    if (status != 0)
        return ParallelLinesOntoEachOther(l1, l2);
    return RotationAboutPoint(AngleBetweenLines(l1, l2), meeting);
}

// ---- Applying transforms ------------------------------------------------

transform TransformMultiply(const transform& p, const transform& q)
{
    // The inverse of a product is the product of the inverses in reverse order; keeping p first
    // here would break the pair for maps that do not commute.
    return FromMatrices(Multiply(p.matrix, q.matrix), Multiply(q.inverse, p.inverse));
}

s_vector TransformVector(const transform& t, s_vector v)
{
    const SCRealMatrix3& m = t.matrix;
    return s_vector(SCRealAdd(SCRealMultiply(m[0][0], v.x), SCRealMultiply(m[0][1], v.y)),
                    SCRealAdd(SCRealMultiply(m[1][0], v.x), SCRealMultiply(m[1][1], v.y)));
}

s_point TransformPoint(const transform& t, s_vector p)
{
    const s_vector v = TransformVector(t, p);
    return s_point(SCRealAdd(v.x, t.matrix[0][2]), SCRealAdd(v.y, t.matrix[1][2]));
}

// Multiplies the row (a, b, constant) by inverse, hence the sums down its columns. Translating x -
// 1 = 0 by (2, 0) uses the inverse shift -2: k = -2 - 1 = -3, the line x = 3.
s_line TransformLine(const transform& t, s_line line)
{
    const SCRealMatrix3& i = t.inverse;
    const SCReal a = line.normal.x, b = line.normal.y;
    s_vector n(SCRealAdd(SCRealMultiply(i[0][0], a), SCRealMultiply(i[1][0], b)),
               SCRealAdd(SCRealMultiply(i[0][1], a), SCRealMultiply(i[1][1], b)));
    SCReal k = SCRealAdd(SCRealAdd(SCRealMultiply(i[0][2], a), SCRealMultiply(i[1][2], b)), line.constant);
    // Taken before Normalize overwrites n, because the constant must be divided by the same
    // length. Scaling x - 1 = 0 by 2 gives n = (0.5, 0) and k = -1, then (1, 0) and -2.
    const SCReal l = n.Length();
    n.Normalize();
    if (SCRealGreater(SCRealAbs(l), kZero))
        k = SCRealMultiply(k, l.Reciprocal());
    return s_line(n, k);
}

s_region TransformRegion(const transform& t, const s_region& region)
{
    // All four corners are needed, since a rotation can make any of them the extreme one. The box
    // may exceed the image: a unit square turned by 45 degrees gets a box of side about 1.414. The
    // state of region is not read.
    const s_point first = TransformPoint(t, region.GetTopLeft());
    s_region r = s_region::ConstructFromBounds(first.x, first.y, first.x, first.y);
    r.ExtendToPoint(TransformPoint(t, region.GetTopRight()));
    r.ExtendToPoint(TransformPoint(t, region.GetBottomRight()));
    r.ExtendToPoint(TransformPoint(t, region.GetBottomLeft()));
    return r;
}

// ---- quadratic_form ------------------------------------------------------

SCRealMatrix3 quadratic_form::UnitCircle()
{
    SCRealMatrix3 q = Linear(SCReal(1.0), SCReal(0.0), SCReal(0.0), SCReal(1.0));
    q[2][2] = SCReal(-1.0);
    return q;
}

quadratic_form quadratic_form::ConstructFromCoefficients(SCReal a, SCReal b, SCReal c, SCReal d, SCReal e, SCReal f)
{
    quadratic_form form;
    form.q = SCRealMatrix3{};
    form.SetCoefficients(a, b, c, d, e, f);
    return form;
}

void quadratic_form::SetCoefficients(SCReal a, SCReal b, SCReal c, SCReal d, SCReal e, SCReal f)
{
    q[0][0] = a;
    q[1][1] = b;
    q[2][2] = f;
    // Both mirror entries are written together because Evaluate and GetCoefficient read only one
    // of each pair. c, d and e are half the usual coefficients: 6xy is stored as c = 3.
    q[0][1] = q[1][0] = c;
    q[0][2] = q[2][0] = d;
    q[1][2] = q[2][1] = e;
}

void quadratic_form::GetCoefficient(int i, SCReal& out) const
{
    static constexpr int kRow[6] = {0, 1, 0, 0, 1, 2};
    static constexpr int kColumn[6] = {0, 1, 1, 2, 2, 2};
    if (i >= 0 && i < 6)
        out = q[kRow[i]][kColumn[i]];
}

// Compares raw entries, so x^2 + y^2 - 1 and 2x^2 + 2y^2 - 2 differ although they describe the
// same circle.
bool quadratic_form::EqualsWithin(const quadratic_form& other, SCReal tolerance) const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (SCRealGreater(SCRealAbs(SCRealSubtract(q[i][j], other.q[i][j])), tolerance))
                return false;
    return true;
}

SCReal quadratic_form::Evaluate(s_vector p) const
{
    const SCReal two(2.0);
    SCReal sum = SCRealAdd(SCRealMultiply(SCRealMultiply(q[0][0], p.x), p.x),
                           SCRealMultiply(SCRealMultiply(q[1][1], p.y), p.y));
    // The factor 2 stands for the mirror entry below the diagonal, which is not read.
    sum = SCRealAdd(sum, SCRealMultiply(SCRealMultiply(SCRealMultiply(two, q[0][1]), p.x), p.y));
    const SCReal linear = SCRealAdd(SCRealAdd(SCRealMultiply(SCRealMultiply(two, q[0][2]), p.x),
                                              SCRealMultiply(SCRealMultiply(two, q[1][2]), p.y)),
                                    q[2][2]);
    return SCRealAdd(sum, linear);
}

void quadratic_form::TransformBy(const transform& t)
{
    // Putting inverse times the image point into the old equation gives this product. The unit
    // circle scaled by 2 gets the diagonal 0.25, 0.25, -1, which is x^2 + y^2 = 4.
    q = Multiply(Multiply(Transposed(t.inverse), q), t.inverse);
}

void quadratic_form::SplitIntoLines(s_line& line1, s_line& line2) const
{
    const SCReal a00 = SCRealAbs(q[0][0]);
    const SCReal a11 = SCRealAbs(q[1][1]);
    // The split yields the pivot times the equation, so the larger squared term is chosen. The
    // test below is relative to |q01|, so multiplying the whole equation by a factor does not
    // change the branch.
    const SCReal pivot = SCRealGreater(a11, a00) ? a11 : a00;
    // 2c x y + 2d x + 2e y + f = (2/c) (c x + e) (c y + d) once it is a pair.
    if (SCRealLessEqual(pivot, SCRealMultiply(SCReal(kNegligiblePivot), SCRealAbs(q[0][1])))) {
        // For 2xy + 4x + 6y + 12, c = 1, d = 2 and e = 3 give x + 3 = 0 and y + 2 = 0. The
        // constant term is not read: for a line pair it already equals 2de/c.
        line1 = s_line::ConstructFromCoefficients(q[0][1], SCReal(0.0), q[1][2]);
        line2 = s_line::ConstructFromCoefficients(SCReal(0.0), q[0][1], q[0][2]);
        return;
    }
    if (!SCRealGreater(a11, a00)) {
        SplitWithFirstPivot(q, line1, line2);
        return;
    }
    // Pivot on q11: split with x and y exchanged, then exchange them back.
    s_line swapped1, swapped2;
    // For y^2 - 1 = 0 the exchanged form is x^2 - 1 = 0, which splits into x - 1 and x + 1;
    // exchanging back gives y - 1 and y + 1.
    SplitWithFirstPivot(WithAxesSwapped(q), swapped1, swapped2);
    line1 = WithAxesSwapped(swapped1);
    line2 = WithAxesSwapped(swapped2);
}
