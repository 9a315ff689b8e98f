// A figure with 30 angle measurements, each building its own angle engine:
// a circle with 31 points on it, the chords between neighbours as lines,
// the first with a given direction; every chord is measured against the
// first.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/graph/AngleEngine.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"

namespace {

constexpr int kMeasurements = 30;

std::vector<gline*> BuildFigure(constraint_engine& g)
{
    auto* centre = new gpoint(s_vector(0.0, 0.0));
    g.AddObject(centre);
    auto* rim = new gpoint(s_vector(2.0, 0.0));
    g.AddObject(rim);
    auto* circle = new gcircle(centre, rim);
    g.AddObject(circle);
    std::vector<gpoint*> p;
    for (int i = 0; i <= kMeasurements; ++i) {
        // Angles run from 0.1 to 0.1 + 0.19 * 30 = 5.8 radians, short of a full turn (about 6.28),
        // so the 31 points stay distinct and in order round the circle.
        const double a = 0.1 + 0.19 * i;
        p.push_back(new gpoint(s_vector(2.0 * std::cos(a), 2.0 * std::sin(a))));
        g.AddObject(p.back());
        g.AddObject(new gincidence(p.back(), circle));
    }
    std::vector<gline*> lines;
    for (int i = 0; i < kMeasurements; ++i) {
        const s_vector d = p[i + 1]->as_point() - p[i]->as_point();
        // A quarter turn of the chord d gives the line's normal; at unit length, its dot product
        // with either end point is the same signed offset from the origin.
        s_vector n(-d.y.value, d.x.value);
        n.Normalize();
        auto* l = new gline(s_line(n, s_vector::Dot(n, p[i]->as_point())));
        g.AddObject(l);
        g.AddObject(new gincidence(p[i], l));
        // For i below 29 this point also starts the next chord, so neighbouring lines are linked
        // through a shared point.
        g.AddObject(new gincidence(p[i + 1], l));
        lines.push_back(l);
    }
    // The angle comes from the line's own vector, so the given direction agrees with its position.
    g.AddObject(new SymDirection(lines[0], FlaggedSymScalar(SymScalar::ConstructReal(s_vector::GetAngle(
                                                                lines[0]->as_vector())), 0), false));
    return lines;
}

void BM_ThirtyAngleMeasurements(benchmark::State& state)
{
    constraint_engine g;
    const std::vector<gline*> lines = BuildFigure(g);
    SymbolicVariableManager manager;
    for (auto _ : state) {
        int fixed = 0;
        for (int i = 0; i < kMeasurements; ++i) {
            // A new engine for each measurement makes one timed pass cover 30 builds as well as 30
            // queries; the manager outlives them all.
            angle_constraint_engine ae(&manager);
            ae.Build(g);
            SymScalar out;
            // At i = 0 the first line is measured against itself.
            fixed += ae.Measure(lines[0], lines[i], out) ? 1 : 0;
        }
        benchmark::DoNotOptimize(fixed);
    }
}
BENCHMARK(BM_ThirtyAngleMeasurements)->Unit(benchmark::kMillisecond);

}  // namespace
