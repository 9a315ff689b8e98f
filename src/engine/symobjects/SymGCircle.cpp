// Symbolic circles.
#include "engine/symobjects/SymGCircle.h"

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/symobjects/ConstructionChoice.h"
#include "symbolic/nodes/RValue.h"

// Keeps a circle in two forms, a numeric vertex over its centre and rim points and an exact centre
// with a signed radius. The constructor derives the first exact value from the two points, and
// later steps may replace it. Points, tangents, parameters and equations are read from the exact
// value, while mapping or copying a circle has to update both forms together.
SymGCircle::SymGCircle(SolvingContext* context, SymGPoint* centre, SymGPoint* rim)
    : gcircle(centre, rim), SymGCirc(context, CircleValue), SymGCurve(context)
{
    const SymPoint m = centre->GetSymPoint();
    SetFromCircle(SymCircle::ConstructCenterRadius(m, SymDistanceBetweenPoints(m, rim->GetSymPoint())));
}

bool SymGCircle::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    return ChooseCircStep(*this, GetContext(), out, make);
}

void SymGCircle::AttachToEngine(constraint_engine& engine)
{
    // Both edges are stored in members before the engine is given their raw pointers.
    rim_edge = SCGObject(new SymIncidence(rim.Get(), this));
    centre_edge = SCGObject(new gconcentric(centre.Get(), this));
    engine.InsertObject(rim_edge.Get());
    engine.InsertObject(centre_edge.Get());
}

SymPoint SymGCircle::SymPointAt(const SymScalar& t) const
{
    const SymCircle c = GetSymCircle();
    // The radius keeps its sign: with radius -2, t = 0 gives the point at (-2, 0) from the centre.
    SymVector p(SymMultiply(c.GetRadius(), SymCos(t, false)), SymMultiply(c.GetRadius(), SymSin(t, false)));
    SymVector::AddInPlace(p, c.GetCenter());
    return SymPoint(p);
}

bool SymGCircle::HasConstantRadius() const
{
    // The flag alone is not enough, since a given radius may be an expression in a variable and
    // would then change with it.
    return HasShape(ShapeFlag::fixed_radius) && !GetSymRadius().ContainsNodeType(NodeType::Variable);
}

SymLine SymGCircle::TangentLineAtPoint(const SymVector& p) const
{
    const SymPoint m = GetSymCircle().GetCenter();
    // The normal is the radius vector: centre (1, 1) and p = (4, 5) give (3, 4).
    const SymVector normal =
        SymVector::ConstructXY(SymSubtract(p.GetX(), m.GetX()), SymSubtract(p.GetY(), m.GetY()), false);
    return SymLine::ConstructNormalPoint(normal, p);
}

// The circle's points are centre + radius (cos t, sin t) with a signed
// radius (a circle through three points turning clockwise has a negative
// one): p's offset from the centre is read through the radius, so that t
// is half a turn on where the radius is negative, there and wherever the
// figure moves it.
SymScalar SymGCircle::ParameterOfPoint(const SymVector& p) const
{
    const SymCircle circle = GetSymCircle();
    const SymVector offset = SymVector::Difference(p, circle.GetCenter());
    const SymScalar r = circle.GetRadius();
    // The offset is r(cos t, sin t), so one more factor r makes it r^2(cos t, sin t), whose angle
    // is t for either sign. With r = -2 and offset (-2, 0) the product is (4, 0), giving t = 0;
    // the bare offset would give π.
    SymScalar t = SymVector(SymMultiply(offset.GetX(), r), SymMultiply(offset.GetY(), r)).GetAngle();
    // The current value decides whether a turn is added, which keeps the result from being
    // negative.
    if (SCRealLess(t.GetValue(), SCReal(0.0)))
        t = SymAdd(t, SymMultiply(SymPi(), SymScalar::ConstructInt(2)));
    return t;
}

void SymGCircle::ParametricEquations(SymScalar& x, SymScalar& y) const
{
    GetSymCircle().GetParametricEquations(SymScalar::ConstructVariableText(u"T", SCReal(1.0)), x, y);
}

bool SymGCircle::ParametricEquations(SymScalar& x, SymScalar& y, bool) const
{
    ParametricEquations(x, y);
    return true;
}

bool SymGCircle::ImplicitEquation(SymScalar& out) const
{
    out = GetSymCircle().GetEquation();
    return true;
}

void SymGCircle::ApplyTransform(const SymTransform& t)
{
    ApplySymTransform(t);
    TransformShape(t.ToNumericTransform());
}

void SymGCircle::TakeOverShape(const SymGCircle& other)
{
    CopyShapeFrom(other);
    Assign(other);
}

bool SymGCircle::EvaluateAt(const SymScalar& variable, SCReal value, s_vector& centreOut, s_vector& rimOut) const
{
    // The constructor accepts only symbolic points, which is what these static casts rely on.
    const auto* c = static_cast<const SymGPoint*>(centre.Get());
    const auto* r = static_cast<const SymGPoint*>(rim.Get());
    // Both results are taken before they are combined; joining the calls with && would leave
    // rimOut unwritten when the centre is not finite.
    const bool centreFinite = c->EvaluateAt(variable, value, centreOut);
    const bool rimFinite = r->EvaluateAt(variable, value, rimOut);
    return centreFinite && rimFinite;
}

SCGObject SymGCircle::NewFromEnds(gpoint* centre, gpoint* rim) const
{
    return NewOverEnds<SymGCircle, gcircle>(*this, centre, rim);
}
