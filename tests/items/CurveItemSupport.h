// What the curve and polygon item tests share: an engine with curve items
// on its curves and a document for the measurements' results (the items are kept here as the document would keep them),
// variables made on the spot and a numeric reference for nearest points.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ValueItemTestSupport.h"
#include "TestSeed.h"
#include "items/vxFunction.h"
#include "items/vxPolygon.h"

struct CurveFigure : ValueFigure {
    SymScalar Var(const char16_t* name, double value = 0.0)
    {
        return SymScalar::ConstructVariableText(name, SCReal(value));
    }
    // y = e over [lo, hi]; lo = hi: no domain.
    std::shared_ptr<vxCartesianFunction> Cartesian(const SymScalar& e, const SymScalar& x, double lo, double hi)
    {
        const SCGObject graph =
            lo == hi ? f.AddFunction(e, x) : f.AddFunctionWithRange(e, x, SCReal(lo), SCReal(hi));
        return Keep(std::make_shared<vxCartesianFunction>(graph, SCReal(lo), SCReal(hi)));
    }
    std::shared_ptr<vxParametricCurve> Parametric(const SymScalar& x, const SymScalar& y, const SymScalar& t,
                                                  double lo, double hi)
    {
        return Keep(std::make_shared<vxParametricCurve>(f.AddParametricCurve(x, y, t, SCReal(lo), SCReal(hi)),
                                                        SCReal(lo), SCReal(hi)));
    }
    std::shared_ptr<vxPolarFunction> Polar(const SymScalar& r, const SymScalar& t, double lo, double hi)
    {
        return Keep(std::make_shared<vxPolarFunction>(f.AddPolarFunction(r, t, SCReal(lo), SCReal(hi)), SCReal(lo),
                                                      SCReal(hi)));
    }
};

// The least distance from the origin of the curve's points at 20001 evenly
// spaced parameters of the range.
inline double NearestOriginDistance(const vxFunction& f, SCRealPair range)
{
    SymScalar x, y, t;
    f.GetXExpression(x);
    f.GetYExpression(y);
    f.GetVariable(t);
    double best = 1e300;
    for (int i = 0; i <= 20000; ++i) {
        const SCReal u(range.first.value + (range.last.value - range.first.value) * i / 20000.0);
        const double d = std::hypot(x.EvaluateAt(t, u).value, y.EvaluateAt(t, u).value);
        if (std::isfinite(d))
            best = std::min(best, d);
    }
    return best;
}
