// One drag step's worth of curve work in a figure: five function graphs (a
// polynomial, sin, sqrt, a polar rose and a parametric curve) each rebuilt
// with CreateGraph and sampled over a view of 800 pixels (goal: the five
// under 2 ms together), and the outline of a polygon with two curved sides
// (goal 0.2 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/facade/FigureEngine.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "items/vxFunction.h"
#include "items/vxPolygon.h"

namespace {

// Times two kinds of curve drawing work without a window: refreshing the line caches of five
// function graphs, and building the outline of a polygon with arcs as sides. CurveScene sets up
// the graphs once and the first benchmark invalidates and refreshes them in each pass. The second
// builds its circles, arcs and polygon directly on a FigureEngine and times only BuildOutline.
SymScalar Num(double x) { return SymScalar::ConstructReal(SCReal(x)); }

struct CurveScene {
    CurveScene()
    {
        const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
        const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
        // The cubic is 0.1 x^3 - x, which is -1.2 at x = 2.
        const SymScalar cubic = SymAdd(SymMultiply(Num(0.1), SymMultiply(x, SymMultiply(x, x))), SymNegate(x));
        curves.push_back(std::make_unique<vxCartesianFunction>(f.AddFunction(cubic, x), SCReal(0.0), SCReal(0.0)));
        curves.push_back(
            std::make_unique<vxCartesianFunction>(f.AddFunction(SymSin(x, false), x), SCReal(0.0), SCReal(0.0)));
        // Square root has no real value left of 0, so half of the visible range has no curve.
        curves.push_back(std::make_unique<vxCartesianFunction>(f.AddFunction(SymSqrt(x), x), SCReal(0.0), SCReal(0.0)));
        // r = 4 cos 3t closes after half a turn: t = 0 and t = pi both give the point (4, 0), so
        // the range ends at pi.
        const SymScalar rose = SymMultiply(Num(4.0), SymCos(SymMultiply(Num(3.0), t), false));
        curves.push_back(std::make_unique<vxPolarFunction>(f.AddPolarFunction(rose, t, SCReal(0.0), SCReal(M_PI)),
                                                           SCReal(0.0), SCReal(M_PI)));
        // This curve needs the full 2 pi, as the second half is the first mirrored in the x axis.
        const SymScalar px = SymMultiply(Num(3.0), SymCos(SymMultiply(Num(2.0), t), false));
        const SymScalar py = SymMultiply(Num(2.0), SymSin(SymMultiply(Num(3.0), t), false));
        curves.push_back(std::make_unique<vxParametricCurve>(
            f.AddParametricCurve(px, py, t, SCReal(0.0), SCReal(2.0 * M_PI)), SCReal(0.0), SCReal(2.0 * M_PI)));
        f.ResolveConstraints();
        // The visible range matches the width of the region sampled below; the further one is ten
        // times as wide.
        view.visible = {SCReal(-8.0), SCReal(8.0)};
        view.further = {SCReal(-80.0), SCReal(80.0)};
    }
    // Declared before the curves, so the engine outlives the items made from its objects.
    FigureEngine f;
    std::vector<std::unique_ptr<vxFunction>> curves;
    vxCurveViewRanges view;
};

void BM_FiveGraphsRebuiltAndSampled(benchmark::State& state)
{
    CurveScene scene;
    const s_region region = s_region::ConstructFromBounds(-8.0, -6.0, 8.0, 6.0);
    std::size_t pieces = 0;
    for (auto _ : state) {
        for (auto& curve : scene.curves) {
            // Drops the cached lines, so that the refresh has to build them again in each pass.
            curve->InvalidateLineCache();
            // 16 units over 800 pixels give 0.02 units per pixel.
            vxLineCacheCollector collector(region, SCReal(16.0 / 800.0));
            curve->RefreshLineCache(scene.view, collector);
            pieces += curve->LineCache().size();
        }
    }
    // The sum runs over all passes; kAvgIterations divides it back to one pass.
    state.counters["pieces"] = benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FiveGraphsRebuiltAndSampled)->Unit(benchmark::kMillisecond);

// A region bounded by two arcs of two circles and the two chords joining
// their ends.
void BM_OutlineWithTwoCurvedSides(benchmark::State& state)
{
    FigureEngine f;
    bool ok = false;
    std::vector<SCGObject> arcs;
    // Both points are sqrt(5) from either centre, (-1, 0) or (1, 0), so q already lies on each
    // circle through p.
    const SCGObject p = f.AddPoint(0.0, 2.0), q = f.AddPoint(0.0, -2.0);
    for (double cx : {-1.0, 1.0}) {
        const SCGObject circle = f.AddCircle(f.AddPoint(cx, 0.0), p);
        f.AddIncidence(q, circle, ok);
        const SCGObject arc = f.AddArc(circle, ok);
        // The first arc gets p at index 0 and the second gets q there, so the two run in opposite
        // directions between the same points.
        f.AddCurveApproximationPoint(cx < 0 ? p : q, arc, 0);
        f.AddCurveApproximationPoint(cx < 0 ? q : p, arc, -1);
        arcs.push_back(arc);
    }
    f.ResolveConstraints();
    const SCGObject polygon(new SymGCurvilinearPolygon(f.GetSymbolicContext()));
    // BuildFromCurves is given the whole object list, not the arcs; the selected flag is what
    // marks them.
    for (const SCGObject& arc : arcs)
        arc->SetShapeFlag(ShapeFlag::selected, true);
    BuildFromCurves(f.objects, static_cast<gcurvilinear_polygon&>(*polygon), true, true);
    const vxPolygon item(polygon);
    std::vector<s_point> outline;
    for (auto _ : state) {
        vxLineCacheCollector collector(s_region::ConstructFromBounds(-8.0, -6.0, 8.0, 6.0), SCReal(16.0 / 800.0));
        item.BuildOutline(outline, collector);
        benchmark::DoNotOptimize(outline.data());
    }
    state.counters["points"] = static_cast<double>(outline.size());
}
BENCHMARK(BM_OutlineWithTwoCurvedSides)->Unit(benchmark::kMicrosecond);

} // namespace
