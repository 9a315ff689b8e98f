/*
 * Builds, flips and rescales lines in normal form and measures against them through
 * LineEquationValue, whose result is a true distance only when the line's normal has length 1.
 */
#include "numeric/s_line.h"

#include "numeric/LinePlacement.h"

namespace {
constexpr double kNullNormal = 1e-8;  // Normalize leaves shorter normals alone
}

s_line s_line::FromNormalAndPoint(const s_vector& n, const s_vector& p)
{
    return s_line(n, s_vector::Dot(n.Negated(), p));
}

s_point s_line::GetFootFromOrigin() const
{
    return s_point(ScalarTimesNumericVector(constant.Negated(), normal));
}

s_line s_line::Flipped() const
{
    return ConstructFromCoefficients(normal.x.Negated(), normal.y.Negated(), constant.Negated());
}

void s_line::Normalize()
{
    const SCReal l = normal.Length();
    if (SCRealLess(SCRealAbs(l), kNullNormal))
        return;
    // One factor for both parts keeps the line in place: normal (3, 4) with constant 10 becomes
    // (0.6, 0.8) with 2.
    const SCReal f = SCRealMultiply(SCReal(1.0), l.Reciprocal());
    constant = SCRealMultiply(constant, f);
    normal = NumericVectorTimesScalar(normal, f);
}

SCReal LineEquationValue(s_vector p, s_line line)
{
    return SCRealAdd(s_vector::Dot(p, line.normal), line.constant);
}

SCReal ParallelLinesDistance(s_line l1, s_line l2)
{
    const s_point origin;
    int status = 0;
    IntersectLines(l1, l2, &status, origin);
    if (status == 0)
        return SCReal(0.0);
    // Any point of l1 will do here: for y = 3 against y = 1, both with normal (0, 1), the foot (0,
    // 3) gives 3 - 1 = 2.
    return LineEquationValue(ProjectPointOntoLine(origin, l1), l2);
}

SCReal AngleBetweenLines(s_line l1, s_line l2) { return AngleBetweenVectors(l1.normal, l2.normal); }

SCReal LineNormalAngle(s_line line) { return s_vector::GetAngle(line.normal); }
