// Throughput of the hot numeric geometry operations: vector arithmetic, the
// line through two points and circle-line intersections. All inputs are
// prepared before timing; the timed loops work on plain values only and
// allocate nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "numeric/LinePlacement.h"
#include "numeric/PointPlacement.h"
#include "numeric/s_circle.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

namespace {

constexpr std::size_t kPoints = 256;

// Points on a loose spiral, so that directions and lengths vary.
std::array<s_point, kPoints> SamplePoints()
{
    std::array<s_point, kPoints> points;
    for (std::size_t i = 0; i < kPoints; ++i) {
        const double t = 0.1 * static_cast<double>(i);
        points[i] = s_point(SCReal((1.0 + 0.05 * t) * std::cos(t)), SCReal((1.0 + 0.05 * t) * std::sin(t)));
    }
    return points;
}

void BM_VectorArithmetic(benchmark::State& state)
{
    const std::array<s_point, kPoints> points = SamplePoints();
    for (auto _ : state) {
        s_vector acc;
        for (std::size_t i = 1; i < kPoints; ++i) {
            const s_vector d = s_vector::Difference(points[i], points[i - 1]);
            acc.AddInPlace(ScalarTimesNumericVector(s_vector::Dot(d, points[i]), d.Normalized()));
            acc.AddInPlace(NumericVectorTimesScalar(d.UnitNormal(), s_vector::Cross(d, points[i])));
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kPoints - 1));
}
BENCHMARK(BM_VectorArithmetic);

void BM_LineThroughPoints(benchmark::State& state)
{
    const std::array<s_point, kPoints> points = SamplePoints();
    const s_line fallback;
    for (auto _ : state) {
        SCReal sum;
        for (std::size_t i = 1; i < kPoints; ++i)
            sum.AddInPlace(LineThroughPoints(points[i - 1], points[i], fallback).constant);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kPoints - 1));
}
BENCHMARK(BM_LineThroughPoints);

// A segment against a circle, as the drawing layer clips circles to edges.
void BM_IntersectSegmentWithCircle(benchmark::State& state)
{
    const std::array<s_point, kPoints> points = SamplePoints();
    const s_circle circle = s_circle::FromCenterRadius(0.2, -0.1, 1.5);
    for (auto _ : state) {
        int found = 0;
        s_point out1, out2;
        for (std::size_t i = 1; i < kPoints; ++i) {
            const s_point far(SCRealMultiply(SCReal(-3.0), points[i].x), SCRealMultiply(SCReal(-3.0), points[i].y));
            found += IntersectSegmentWithCircle(points[i], far, circle, out1, out2);
        }
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(out2);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kPoints - 1));
}
BENCHMARK(BM_IntersectSegmentWithCircle);

// The engine's circle-line intersection: a point at a distance from a centre
// and on a line.
void BM_CircleLineIntersection(benchmark::State& state)
{
    const std::array<s_point, kPoints> points = SamplePoints();
    s_line line = s_line::ConstructFromCoefficients(1.0, 2.0, -0.5);
    line.Normalize();
    for (auto _ : state) {
        s_vector acc;
        int status = 0;
        for (std::size_t i = 0; i < kPoints; ++i)
            acc.AddInPlace(PointAtDistancesFromPointAndLine(points[i], 2.5, line, 0.0, 1, &status));
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kPoints));
}
BENCHMARK(BM_CircleLineIntersection);

}  // namespace
