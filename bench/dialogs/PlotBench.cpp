// One plotted measurement, a distance with a root and a sine of the
// variable (about 50 nodes), beside 1,000 evaluations of it in the same run:
//   BM_PlotLayerSampling  the layer's sampling into its draw target over a
//                         1,000-pixel view (samples counted; goal: at most
//                         1.5 times the 1,000 evaluations);
//   BM_PlotLayerPaint     the whole PlotInView into a 1,000-pixel-wide
//                         memory bitmap: sampling, polylines and the label
//                         (goal: at most 3 times).
// Without a display both are skipped (a layer holds toolkit fonts).
#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "../drawing/BenchGui.h"
#include "dialogs/vxVariablePlot.h"

namespace {

constexpr int kWidth = 1000, kHeight = 600;
const char16_t* const kDistance =
    u"sqrt((3*t - 2*sin(t) + 1)^2 + (t^2/4 - cos(t)*sin(2*t) + 5)^2) + sqrt((t - 1)^2 + (2*sin(t/3) - t)^2)";

vxResult Measurement()
{
    vxResult r = vxResult::ConstructValue(vxValue::ConstructFromText(kDistance, 0), vxResultComplete);
    r.name = SCName::ConstructText(u"d");
    return r;
}

// The view: t from -100 to 100 across 1,000 pixels, y from -5 to 25, where
// the walk takes about 1,100 samples.
const wxRect kRect(0, 0, kWidth, kHeight);
constexpr double kCentreX = 0, kCentreY = 10, kScaleX = kWidth / 200.0, kScaleY = kHeight / 30.0;

// Milliseconds of 1,000 evaluations of the layer's measurement.
double ThousandEvaluations(vxVariablePlot& layer)
{
    double sink = 0;
    const double ms = benchgui::Milliseconds(
        [&] {
            for (int i = 0; i < 1000; ++i)
                sink += layer.EvaluateAt(-10 + 0.02 * i).value;
        },
        200);
    benchmark::DoNotOptimize(sink);
    return ms;
}

void BM_PlotLayerSampling(benchmark::State& state)
{
    // A layer holds toolkit fonts and pens.
    if (!benchgui::GuiReady()) {
        state.SkipWithError("no display");
        return;
    }
    vxVariablePlot layer(u"t", Measurement(), -10, 10, 0);
    const double reference = ThousandEvaluations(layer);
    const long before = layer.GetEvaluationCount();
    std::size_t segments = 0;
    for (auto _ : state)
        segments = layer.Sample(kRect, kCentreX, kCentreY, kScaleX, kScaleY).size();
    const double samples = static_cast<double>(layer.GetEvaluationCount() - before) / state.iterations();
    const double ms = benchgui::Milliseconds([&] { layer.Sample(kRect, kCentreX, kCentreY, kScaleX, kScaleY); }, 50);
    state.counters["nodes"] = layer.GetExpression().NodeCount();
    state.counters["samples"] = samples;
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["ratio"] = ms / reference;
}
BENCHMARK(BM_PlotLayerSampling)->Unit(benchmark::kMillisecond);

void BM_PlotLayerPaint(benchmark::State& state)
{
    if (!benchgui::GuiReady()) {
        state.SkipWithError("no display");
        return;
    }
    vxVariablePlot layer(u"t", Measurement(), -10, 10, 0);
    const double reference = ThousandEvaluations(layer);
    wxBitmap bitmap(kWidth, kHeight);
    wxMemoryDC dc(bitmap);
    const auto paint = [&] {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        layer.PlotInView(dc, kRect, kCentreX, kCentreY, kScaleX, kScaleY, 255);
    };
    const long before = layer.GetEvaluationCount();
    for (auto _ : state)
        paint();
    state.counters["evaluations"] = static_cast<double>(layer.GetEvaluationCount() - before) / state.iterations();
    state.counters["ratio"] = benchgui::Milliseconds(paint, 50) / reference;
}
BENCHMARK(BM_PlotLayerPaint)->Unit(benchmark::kMillisecond);

}  // namespace
