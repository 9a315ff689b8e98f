#pragma once
// The argument checks the facade's operations share: finite numbers and the
// kinds of the objects handed in.
#include <cmath>

#include "engine/graph/gobject.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/nodes/SymScalar.h"

inline bool IsFiniteReal(SCReal x) { return x.kind == SCReal::Finite && std::isfinite(x.value); }
inline bool IsFiniteScalar(const SymScalar& x) { return !x.IsNull() && IsFiniteReal(x.GetValue()); }
// An expression of a curve: one in variables may be undefined where it
// stands now (1/t at t = 0); a constant must be a finite number.
inline bool IsCurveExpression(const SymScalar& x)
{
    return !x.IsNull() && (!x->IsConstant() || IsFiniteScalar(x));
}

inline bool IsPointObject(const gobject* o) { return o != nullptr && o->GetTypeId() == GType::Point; }
inline SymGPoint* AsSymPoint(gobject* o) { return IsPointObject(o) ? dynamic_cast<SymGPoint*>(o) : nullptr; }
// Lines, segments and vectors.
inline bool IsStraightObject(const gobject* o)
{
    if (o == nullptr)
        return false;
    const int t = o->GetTypeId();
    return t == GType::Line || t == GType::Segment || t == GType::Vector;
}
inline bool IsCircleObject(const gobject* o)
{
    return o != nullptr && (o->GetTypeId() == GType::Circle || o->GetTypeId() == GType::BasicCircle);
}
// A figure object, not a constraint.
inline bool IsVertexObject(const gobject* o) { return o != nullptr && !o->IsEdge(); }
