// Engine objects the applet arcs and parametric conics are made from: a
// figure engine set up for its symbolic pass, with circles, parametric
// curves, central conics and arcs (exact curve approximations between two
// parameter values) over points whose coordinates are given expressions.
// The fixture holds a reference to every object it makes.
#pragma once

#include <memory>
#include <vector>

#include "engine/graph/ConstraintEngine.h"
#include "engine/symconstruct/SymbolicEngineSetup.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/algebra/NameSpace.h"

struct AppletEngineFigure {
    AppletEngineFigure() : names(16) { setup = SetUpSymbolicEngine(engine, &names); }

    SolvingContext* Context() { return &setup->Context(); }

    template <typename T>
    T* Keep(T* object)
    {
        kept.emplace_back(object);
        return object;
    }
    SymGPoint* Point(const SymScalar& x, const SymScalar& y) { return Keep(new SymGPoint(Context(), SymPoint(x, y))); }
    // The circle about the first point through the second.
    SymGCircle* Circle(SymGPoint* centre, SymGPoint* rim) { return Keep(new SymGCircle(Context(), centre, rim)); }
    SymGParametricCurve* Curve(const SymScalar& x, const SymScalar& y, const SymScalar& t, double start, double end)
    {
        return Keep(new SymGParametricCurve(Context(), x, y, t, SCReal(start), SCReal(end)));
    }
    // The ellipse of centre m, first vertex v and second semi-axis b.
    SymGCentralConic* Ellipse(const SymPoint& m, const SymPoint& v, const SymScalar& b)
    {
        auto* conic = Keep(new SymGCentralConic(Context(), Point(m.GetX(), m.GetY()), Point(v.GetX(), v.GetY()),
                                                Point(v.GetX(), v.GetY()), 0));
        conic->SetSymEllipse(SymEllipse::ConstructGeometry(Context(), m, v, SymMultiply(b, b), SymEllipse::Ellipse));
        return conic;
    }
    // The arc of the curve from start to end.
    SymGCurveApproximation* Arc(gobject* curve, const SymScalar& start, const SymScalar& end)
    {
        auto* arc = Keep(new SymGCurveApproximation(Context(), curve, SymScalar::ConstructInt(2), false, true));
        arc->SetStartAndStep(start, SymScalar::ConstructInt(0));
        arc->SetEnd(end);
        return arc;
    }

    NameSpaceArray names;
    constraint_engine engine;
    std::unique_ptr<SymbolicEngineSetup> setup;
    std::vector<SCGObject> kept;
};
