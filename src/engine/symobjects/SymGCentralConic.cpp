// The symbolic conic part and the central conic object.
#include "engine/symobjects/SymGCentralConic.h"

#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

// Evaluates an exact conic: points at a parameter, the parameter of a point, tangents and
// equations, and ties that value to a graph vertex with its own numeric shape. PointAt works in
// the conic's own axes, then turns and shifts the result into the figure; ParameterOfPoint undoes
// this, so the two must change together. The held conic_ is the shared state: construction steps
// store into it, and the queries read it. The vertex half rebuilds, maps and evaluates conics from
// their defining points.
SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// The turned point u·d + v·d⊥ for the first axis direction d = (c, s); a
// parabola's second direction is the first turned the other way.
SymVector Turned(const SymScalar& u, const SymScalar& v, const SymScalar& c, const SymScalar& s, bool parabola)
{
    // With c = 1, s = 0, u = 1 and v = 2 this gives (1, -2), where the other branch gives (1, 2).
    // ParameterOfPoint counts the same side as positive.
    if (parabola)
        return SymVector(SymAdd(SymMultiply(u, c), SymMultiply(v, s)), SymSubtract(SymMultiply(u, s), SymMultiply(v, c)));
    return SymVector(SymSubtract(SymMultiply(u, c), SymMultiply(v, s)), SymAdd(SymMultiply(u, s), SymMultiply(v, c)));
}

// A value held in an intermediate distance variable when there is a manager.
SymScalar HeldDistance(SolvingContext* context, const SymScalar& x)
{
    // Without a context, or with a manager of another class, the cast yields null and x goes back
    // unchanged, so callers need no test of their own.
    auto* manager = context == nullptr ? nullptr : dynamic_cast<FigureVariableManager*>(context->GetVariableManager());
    return manager != nullptr ? manager->IntermediateDistance(x, 0) : x;
}

}  // namespace

// ---- SymGBasicEllipse ----------------------------------------------------------

SymGBasicEllipse::SymGBasicEllipse(SolvingContext* context)
    : SymGCurve(context), conic_(SymEllipse::ConstructDefault(context))
{
}

void SymGBasicEllipse::ImplicitCoefficients(SymScalar& A, SymScalar& C, SymScalar& B, SymScalar& D, SymScalar& E,
                                            SymScalar& F) const
{
    // SymEllipse keeps its coefficients derived from the axis form whenever
    // the geometry is the source, so the stored ones always answer.
    A = conic_.GetCoefficientA();
    // The letters cross here: SymEllipse's B is the y^2 coefficient and its C is half the xy one.
    // For x^2 + 4xy + 3y^2 the outputs are A = 1, C = 3, B = 2.
    C = conic_.GetCoefficientB();
    B = conic_.GetCoefficientC();
    D = conic_.GetCoefficientD();
    E = conic_.GetCoefficientE();
    F = conic_.GetCoefficientF();
}

void SymGBasicEllipse::GetAxes(SymScalar& a, SymScalar& b, SymScalar& cosine, SymScalar& sine) const
{
    conic_.GetAxesAndOrientation(a, b, cosine, sine);
}

SymVector SymGBasicEllipse::PointAt(const SymScalar& t) const
{
    const std::int32_t k = conic_.GetConicType();
    if (k != SymEllipse::Ellipse && k != SymEllipse::Hyperbola && k != SymEllipse::Parabola)
        return SymVector(Int(0), Int(0));
    SymScalar a, b, c, s;
    GetAxes(a, b, c, s);
    SymScalar u, v;
    if (k == SymEllipse::Ellipse) {
        u = SymMultiply(a, SymCos(t, false));
        v = SymMultiply(b, SymSin(t, false));
    } else if (k == SymEllipse::Hyperbola) {
        // The secant form covers both branches: t = 0 gives u = a and t = π gives u = -a. Where
        // cos t is 0 there is no finite point.
        u = SymDivide(a, SymCos(t, false));
        v = SymDivide(SymMultiply(b, SymSin(t, false)), SymCos(t, false));
    } else {
        // These satisfy v^2 = 4au: with a = 1 and t = 2, both u and v are 4, and 16 = 16.
        u = SymMultiply(SymMultiply(t, t), a);
        v = SymMultiply(t, SymMultiply(Int(2), a));
    }
    return SymVector::Sum(Turned(u, v, c, s, k == SymEllipse::Parabola), conic_.GetCenter());
}

SymScalar SymGBasicEllipse::ParameterOfPoint(const SymPoint& p) const
{
    const std::int32_t k = conic_.GetConicType();
    SymScalar a, b, c, s;
    GetAxes(a, b, c, s);
    const SymVector d = SymVector::Difference(p, conic_.GetCenter());
    // u and v are the offset from the centre read along the first axis and its counterclockwise
    // normal, the inverse of the turn in PointAt. Only the ellipse and hyperbola branches use
    // them.
    const SymScalar u = SymAdd(SymMultiply(c, d.GetX()), SymMultiply(s, d.GetY()));
    const SymScalar v = SymSubtract(SymMultiply(c, d.GetY()), SymMultiply(s, d.GetX()));
    if (k == SymEllipse::Ellipse) {
        // Dividing by the semi-axes turns the ellipse into the unit circle, so the angle is the
        // parameter and not the geometric angle. With a = 3, b = 2 and the point (0, -2) in axis
        // coordinates, the arctangent gives -π/2 and the next step makes it 3π/2.
        SymScalar t = SymATan2(SymDivide(v, b), SymDivide(u, a));
        // The sign is tested on the current value, but the added turn becomes part of the returned
        // expression.
        if (SCRealLess(t.GetValue(), SCReal(0.0)))
            t = SymAdd(t, SymMultiply(Int(2), SymPi()));
        return t;
    }
    // The arguments are sin t and cos t solved from PointAt's formulas, so the signs keep the
    // branch. With a = 3, b = 4, u = 6 and v = 4√3 they are √3/2 and 1/2, hence t = π/3.
    if (k == SymEllipse::Hyperbola)
        return SymATan2(SymDivide(SymMultiply(v, a), SymMultiply(u, b)), SymDivide(a, u));
    if (k != SymEllipse::Parabola)
        return Int(0);
    // The signed distance from the axis, positive on the side the parameter
    // grows (the axis direction turned clockwise), over twice the focal
    // distance.
    const SymPoint vertex = conic_.GetCenter();
    // For a parabola GetCenter is the vertex and GetVertexPoint serves as the focus, so this
    // vector runs along the axis.
    const SymVector along = SymVector::Difference(conic_.GetVertexPoint(), vertex);
    const SymLine axis = SymLine::ConstructNormalPoint(along.Perpendicular().Negated(), vertex);
    const SymScalar focal = HeldDistance(CurveContext(), SymDistanceBetweenPoints(vertex, conic_.GetVertexPoint()));
    const SymScalar side = HeldDistance(CurveContext(), SymLineSignedDistance(p, axis));
    // This inverts v = 2at: a focal distance of 1 and a side of 4 give t = 2.
    return SymDivide(side, SymMultiply(Int(2), focal));
}

SymLine SymGBasicEllipse::TangentLineAtPoint(const SymVector& p) const
{
    SymScalar A, C, B, D, E, F;
    ImplicitCoefficients(A, C, B, D, E, F);
    // Half the gradient of the equation at p.
    const SymScalar nx = SymAdd(SymAdd(SymMultiply(A, p.GetX()), SymMultiply(B, p.GetY())), D);
    // B and E are already halved coefficients, so no factor 2 appears. For x^2 + y^2 - 25 = 0 at
    // (3, 4) the normal is (3, 4).
    const SymScalar ny = SymAdd(SymAdd(SymMultiply(C, p.GetY()), SymMultiply(B, p.GetX())), E);
    return SymLine::ConstructNormalPoint(SymVector::ConstructXY(nx, ny, false), p);
}

bool SymGBasicEllipse::ImplicitEquation(SymScalar& out, bool symbolic) const
{
    if (symbolic) {
        out = conic_.GetEquation();
        return true;
    }
    s_ellipse drawn;
    // Only numbers are taken from the drawn shape, so the resulting coefficients hold no variable
    // of the figure.
    conic_.ToNumericEllipse(drawn);
    auto real = [](SCReal x) { return SymScalar::ConstructReal(x); };
    out = SymEllipse::ConstructCoefficients(CurveContext(), real(drawn.a), real(drawn.b), real(drawn.c),
                                            real(drawn.d), real(drawn.e), real(drawn.f))
              .GetEquation();
    return true;
}

// ---- SymGCentralConic ----------------------------------------------------------

SymGCentralConic::SymGCentralConic(SolvingContext* context, SymGPoint* f1, SymGPoint* f2, SymGPoint* p, int kind)
    : gcentral_conic(f1, f2, p, kind), SymGBasicEllipse(context)
{
}

SymGCentralConic::SymGCentralConic(SolvingContext* context, SymGPoint* vertex, SymGPoint* focus)
    : gcentral_conic(vertex, focus), SymGBasicEllipse(context)
{
}

void SymGCentralConic::SyncNumericValues() { conic_.SetNumericValues(conic, true); }

void SymGCentralConic::TransformInto(SymGBasicEllipse& target, const SymTransform& t, const void* inverse) const
{
    SymEllipse image = conic_;
    // The inverse pointer is only a flag and is never read through. Working on a copy leaves this
    // conic unchanged.
    image.TransformBy(inverse != nullptr ? t.Inverse() : t);
    target.SetSymEllipse(image);
}

SCGObject SymGCentralConic::NewConic(SymGPoint* first, SymGPoint* second, SymGPoint* third) const
{
    return SCGObject(new SymGCentralConic(CurveContext(), first, second, third, conic_type));
}

SCGObject SymGCentralConic::NewFromParts(gpoint* a, gpoint* b, gpoint* c) const
{
    auto* p = dynamic_cast<SymGPoint*>(a);
    auto* q = dynamic_cast<SymGPoint*>(b);
    auto* r = dynamic_cast<SymGPoint*>(c);
    // One part that is not a symbolic point is enough to hand the whole request to the numeric
    // base.
    if (p == nullptr || q == nullptr || r == nullptr)
        return gcentral_conic::NewFromParts(a, b, c);
    return NewConic(p, q, r);
}

bool SymGCentralConic::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    return ChooseConicStep(*this, out, make);
}

bool SymGCentralConic::EvaluateAt(const SymScalar& variable, SCReal value, s_vector out[3]) const
{
    bool finite = true;
    const int count = IsParabola() ? 2 : 3;
    for (int i = 0; i < count; ++i) {
        const auto* point = dynamic_cast<const SymGPoint*>(parts[i].Get());
        if (point == nullptr)
            return false;
        // The call stands left of the && so that later points are still evaluated and written
        // after one turns out not finite.
        finite = point->EvaluateAt(variable, value, out[i]) && finite;
    }
    if (IsParabola())
        out[2] = s_vector(0.0, 0.0);
    return finite;
}
