// Parametric curves: the point and the tangent at a parameter value and the
// image of the curve under a transform.
#include "engine/symgeom/SymParametricCurveOperations.h"

namespace SymParametricCurves {

SymPoint PointAt(const SymParametricCurve& curve, const SymScalar& v)
{
    const SymScalar y = curve.yExpression.SubstituteVariable(curve.parameter, v, true);
    const SymScalar x = curve.xExpression.SubstituteVariable(curve.parameter, v, true);
    return SymPoint(x, y);
}

SymLine TangentAt(const SymParametricCurve& curve, const SymScalar& v)
{
    const SymScalar& t = curve.parameter;
    // Intermediate variables that depend on t are opened so that the
    // derivative sees t.
    const SymScalar dx = curve.xExpression.SubstituteIntermediatesContaining(t).Derivative(t);
    const SymScalar dy = curve.yExpression.SubstituteIntermediatesContaining(t).Derivative(t);
    const SymVector normal(SymNegate(dy.SubstituteVariable(t, v, true)), dx.SubstituteVariable(t, v, true));
    return SymLine::ConstructNormalPoint(normal, PointAt(curve, v));
}

SymParametricCurve TransformedBy(const SymParametricCurve& curve, const SymTransform& transform)
{
    const SymPoint image = transform.ApplyToPoint(SymPoint(curve.xExpression, curve.yExpression));
    return SymParametricCurve(image.GetX(), image.GetY(), curve.parameter);
}

}  // namespace SymParametricCurves
