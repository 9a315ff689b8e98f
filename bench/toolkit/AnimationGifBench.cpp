// Animated GIF export: one 800 x 600 frame added to an open encoder per
// iteration, for a rendered figure (anti-aliased curves in a few colours,
// a few thousand distinct colours) and for a photo-like frame (over 100,000
// colours). Goal: under 60 ms a frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <random>
#include <string>

#include <wx/image.h>
#include <wx/init.h>

#include "toolkit/AnimationEncoder.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Blends `colour` over the pixel with coverage a (0 to 1).
void Blend(wxImage& image, int x, int y, const unsigned char colour[3], double a)
{
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || a <= 0)
        return;
    unsigned char* p = image.GetData() + 3 * (y * kWidth + x);
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<unsigned char>(p[c] * (1 - a) + colour[c] * a + 0.5);
}

// Circles and lines with smooth edges, as a figure export gives them.
wxImage FigureFrame(int frame)
{
    wxImage image(kWidth, kHeight, false);
    image.SetRGB(wxRect(0, 0, kWidth, kHeight), 255, 255, 255);
    const unsigned char palette[5][3] = {{200, 0, 0}, {0, 90, 200}, {20, 140, 40}, {120, 0, 160}, {0, 0, 0}};
    for (int k = 0; k < 12; ++k) {
        const double cx = 400 + 250 * std::cos(k + frame * 0.05);
        const double cy = 300 + 180 * std::sin(1.3 * k + frame * 0.05);
        const double r = 40 + 9 * k;
        for (int y = static_cast<int>(cy - r - 2); y <= cy + r + 2; ++y)
            for (int x = static_cast<int>(cx - r - 2); x <= cx + r + 2; ++x) {
                const double d = std::abs(std::hypot(x - cx, y - cy) - r);
                Blend(image, x, y, palette[k % 5], 1.0 - std::min(1.0, d / 1.5));
            }
    }
    for (int k = 0; k < 20; ++k)
        for (int x = 0; x < kWidth; ++x) {
            const double y = 30 * k + 0.37 * x + frame;
            const int iy = static_cast<int>(std::floor(y));
            Blend(image, x, iy % kHeight, palette[k % 5], 1 - (y - iy));
            Blend(image, x, (iy + 1) % kHeight, palette[k % 5], y - iy);
        }
    return image;
}

wxImage PhotoFrame()
{
    wxImage image(kWidth, kHeight, false);
    std::mt19937 random(3);
    unsigned char* p = image.GetData();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x, p += 3) {
            p[0] = static_cast<unsigned char>(x * 255 / kWidth ^ (random() & 15));
            p[1] = static_cast<unsigned char>(y * 255 / kHeight ^ (random() & 15));
            p[2] = static_cast<unsigned char>(128 + 100 * std::sin(x * 0.02 + y * 0.03) + (random() & 15));
        }
    return image;
}

void EncodeFrames(benchmark::State& state, const wxImage& frame)
{
    wxInitializer toolkit;
    const std::string path = "/tmp/pl_bench_" + std::to_string(getpid()) + ".gif";
    {
        wxAnimationGIFEncoder encoder(path);
        for (auto _ : state)
            benchmark::DoNotOptimize(encoder.AddFrame(frame));
    }
    unlink(path.c_str());
}

void BM_GifFigureFrame(benchmark::State& state) { EncodeFrames(state, FigureFrame(0)); }
BENCHMARK(BM_GifFigureFrame)->Unit(benchmark::kMillisecond);

void BM_GifPhotoFrame(benchmark::State& state) { EncodeFrames(state, PhotoFrame()); }
BENCHMARK(BM_GifPhotoFrame)->Unit(benchmark::kMillisecond);

}  // namespace
