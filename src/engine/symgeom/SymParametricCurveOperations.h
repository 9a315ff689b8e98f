// What the symbolic geometry does with a parametric curve x = x(t),
// y = y(t) (SymParametricCurve, held by the algebra library below us): the
// point and tangent at a parameter value, the image under a transform, and
// the implicit equation F(X, Y) = 0 with its building blocks.
//
// The curve value itself stays in the algebra library, whose staged passes
// build one for an implicitize(...) node; these operations need points,
// lines and transforms, so they live here as free functions over it, and
// the implicitisation reaches the passes through the hook registered in
// SymImplicitizationRegistration.cpp.
#pragma once

#include <cstdint>

#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymTransform.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/algebra/SymParametricCurve.h"
#include "symbolic/nodes/SymScalar.h"

class OrderedSymScalarList;

// Thread contract: that of the nodes reached, one thread at a time.
// Failure: the expansions throw AlgebraException beyond the operand cap (and
// the elimination beyond kMaxEliminationDegree); cancellation
// (AlgebraCancel) passes through every operation.
namespace SymParametricCurves {

// The largest degree in the parameter that the elimination accepts: the
// resultant's determinant is expanded along rows, n! products for degree n.
inline constexpr int kMaxEliminationDegree = 8;

// --- points, tangents, images (SymParametricCurveGeometry.cpp) ---

// (x(v), y(v)); y is substituted first.
SymPoint PointAt(const SymParametricCurve& curve, const SymScalar& v);
// The line through PointAt(v) with normal (-y'(v), x'(v)); a zero normal is
// kept as it is.
SymLine TangentAt(const SymParametricCurve& curve, const SymScalar& v);
// The curve of the transformed points, same parameter, a fresh generator.
SymParametricCurve TransformedBy(const SymParametricCurve& curve, const SymTransform& transform);

// --- implicitisation steps (SymParametricCurveImplicit.cpp) ---

// Whether an element is an even root (a power with a rational exponent of
// even denominator) or an absolute value.
bool ScanForRadicals(const OrderedSymScalarList& list);
// e with the trigonometric functions of t written in the tangent of t/2,
// expanded and over one denominator.
SymScalar TanHalfAngleRationalize(SymScalar e, const SymScalar& t);
// The resultant of e1 and e2 in t, each first divided by its lowest power
// of t (so that t = 0 is no spurious common root); expanded. Throws
// AlgebraException when either degree exceeds kMaxEliminationDegree.
SymScalar EliminateParameter(SymScalar e1, SymScalar e2, SymScalar t);
// When x(t) = c1 t + c0 with c1, c0 free of t: output := the equation
// Y = y((X - c0) / c1), true. Otherwise false, output untouched.
bool SolveLinearParameter(SymScalar X, SymScalar x, SymScalar Y, SymScalar y, SymScalar t, SymScalar& output);
// e without its constant factors and repeated factors.
SymScalar ReduceImplicitEquation(const SymScalar& e, const SymScalar& X, const SymScalar& Y);

// --- implicitisation (SymParametricCurveImplicit.cpp) ---

// Brings V = e to num(k) - den(k) V = 0 in one kernel k (t on entry): true
// with e the left-hand side and k the kernel; false otherwise, and on an
// AlgebraException inside.
bool NormalizeCoordinateEquation(SymScalar& e, SymScalar V, SymScalar& k);
// True with the implicit equation in the variables "X" and "Y" in output;
// false, output untouched, when no route applies. AlgebraException (a
// result too large) passes out of the elimination.
bool Implicitize(SymParametricCurve& curve, SymScalar& output);

}  // namespace SymParametricCurves
