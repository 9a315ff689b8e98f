#pragma once
// Inputs of a single symbolic step: objects with exact values in the user's
// variables, placed and solved, and an unplaced output point.
#include <cmath>

#include "SymbolicTestSupport.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymPointsAndLines.h"

// Inputs with exact values in variables of the user's (w1, w2 ...), all
// placed and solved; the output unplaced.
struct StepInputs {
    SymScalar Value(double x) { return s.UserValue(x); }
    template <class T>
    T* Placed(T* o)
    {
        EXPECT_TRUE(s.engine.AddObject(o));
        o->SetFlag(PlanFlag::known, true);
        o->SetFlag(PlanFlag::symbolic_done, true);
        return o;
    }
    SymGPoint* Point(const s_vector& at)
    {
        return Placed(new SymGPoint(s.Context(), SymPoint(Value(at.x.value), Value(at.y.value))));
    }
    SymGLine* Line(double angle, double c)
    {
        return Placed(new SymGLine(s.Context(), SymLine::ConstructABC(Value(std::cos(angle)), Value(std::sin(angle)),
                                                                      Value(c), false)));
    }
    SymGCircle* Circle(const s_vector& centre, double r)
    {
        SymGPoint* m = Point(centre);
        SymGPoint* rim = Point(s_vector::Sum(centre, s_vector(r, 0.0)));
        return Placed(new SymGCircle(s.Context(), m, rim));
    }
    gobject* Distance(gobject* a, gobject* b, double value)
    {
        return Placed(new SymDistance(a, b, Value(value), SCReal(value), true));
    }
    gobject* Incidence(gobject* point, gobject* curve) { return Placed(new SymIncidence(point, curve)); }
    SymGPoint* Output(const s_vector& at)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(at.x.value), Real(at.y.value)));
        EXPECT_TRUE(s.engine.AddObject(p));
        p->SetShapeFlag(ShapeFlag::fixed_radius, true);
        return p;
    }
    SymbolicEngine s;
};

inline double Dist(const s_vector& a, const s_vector& b)
{
    return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value);
}
inline double SignedFromLine(const s_vector& p, double angle, double c)
{
    return p.x.value * std::cos(angle) + p.y.value * std::sin(angle) + c;
}
