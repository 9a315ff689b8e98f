#include "dialogs/mpView.h"

#include <cmath>
#include <cstdio>

#include "toolkit/PixelGeometry.h"

namespace {

// More ticks than any view shows: steps are at least 12.8 pixels apart.
constexpr int kMaxTicks = 100000;
constexpr int kLabelGapX = 64;
constexpr int kLabelGapY = 32;
// Pinned axes: the bottom row lies 25 pixels above the bottom edge, the top
// one 10 below the top edge; the left column 40 right of the left edge, the
// right one 10 left of the right edge.
constexpr int kBottomMargin = 25;
constexpr int kTopMargin = 10;
constexpr int kLeftMargin = 40;
constexpr int kRightMargin = 10;

}  // namespace

double mpClampScale(double scale)
{
    if (std::isnan(scale))
        return kMinPlotScale;
    const double sign = scale < 0 ? -1.0 : 1.0;
    const double magnitude = std::fabs(scale);
    if (magnitude < kMinPlotScale)
        return sign * kMinPlotScale;
    return magnitude > kMaxPlotScale ? sign * kMaxPlotScale : scale;
}

int mpTruncate(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= kPixelLimit)
        return kPixelLimit;
    if (v <= -kPixelLimit)
        return -kPixelLimit;
    return static_cast<int>(v);
}

int mpWorldToPixelX(const mpView& view, double X)
{
    return mpTruncate(view.scaleX * (X - view.cx) + view.width / 2.0 + view.x + 0.5);
}

int mpWorldToPixelY(const mpView& view, double Y)
{
    return mpTruncate(view.scaleY * (view.cy - Y) + view.height / 2.0 + view.y + 0.5);
}

double mpPixelToWorldX(const mpView& view, int px)
{
    return view.cx - (view.width / view.scaleX) / 2 + px / view.scaleX;
}

double mpPixelToWorldY(const mpView& view, int py)
{
    return view.cy + (view.height / view.scaleY) / 2 - py / view.scaleY;
}

mpTickStep mpTickStepFor(double scale)
{
    mpTickStep t;
    t.exponent = static_cast<int>(std::floor(std::log10(128.0 / mpClampScale(std::fabs(scale)))));
    t.step = std::pow(10.0, t.exponent);
    return t;
}

std::string mpTickLabel(double value, int exponent)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", exponent >= 0 ? 0 : -exponent, value);
    return text;
}

namespace {

// Tick values k * step from the first at or below low up to below high;
// multiples rather than sums keep 0 exact.
template <class Visit>
void ForEachTick(double low, double high, const mpTickStep& t, Visit visit)
{
    double k = std::floor(low / t.step);
    for (int i = 0; i < kMaxTicks && k * t.step < high; ++i, k += 1)
        visit(k * t.step + 0.0);
}

}  // namespace

std::vector<mpTick> mpHorizontalTicks(const mpView& view, const mpTextExtent& width)
{
    const int hw = view.width / 2;
    const mpTickStep t = mpTickStepFor(view.scaleX);
    std::vector<mpTick> ticks;
    int lastRight = -65535;
    ForEachTick(view.cx - hw / view.scaleX, view.cx + hw / view.scaleX, t, [&](double v) {
        mpTick tick{mpTruncate((v - view.cx) * view.scaleX), v, mpTickLabel(v, t.exponent), false};
        const int tw = width(tick.label);
        if (tick.offset - tw / 2 > lastRight + kLabelGapX) {
            tick.labelled = true;
            lastRight = tick.offset + tw / 2;
        }
        ticks.push_back(std::move(tick));
    });
    return ticks;
}

std::vector<mpTick> mpVerticalTicks(const mpView& view, const mpTextExtent& height)
{
    const int hh = view.height / 2;
    const mpTickStep t = mpTickStepFor(view.scaleY);
    std::vector<mpTick> ticks;
    int lastTop = 65536;
    ForEachTick(view.cy - hh / view.scaleY, view.cy + hh / view.scaleY, t, [&](double v) {
        mpTick tick{mpTruncate((view.cy - v) * view.scaleY), v, mpTickLabel(v, t.exponent), false};
        const int top = tick.offset - height(tick.label) / 2;
        if (lastTop - top > kLabelGapY) {
            tick.labelled = true;
            lastTop = top;
        }
        ticks.push_back(std::move(tick));
    });
    return ticks;
}

namespace {

bool OriginInView(int x0, int y0, int hw, int hh) { return -hh <= y0 && y0 <= hh && -hw <= x0 && x0 <= hw; }

// One axis placed along the other's direction, measured so that offsets
// grow toward the near edge (down for the horizontal axis, left for the
// vertical one): o0 is the offset of the world origin, centre and scale
// those of the other direction; near and far are the pinning margins.
mpAxisPlace PlaceAlong(int o0, double centre, double scale, int half, int near, int far, bool originInView)
{
    mpAxisPlace place;
    if (-half < o0 && o0 < half)
        place.placement = 1;
    if (o0 >= half - near)
        place.placement = 2;
    if (o0 <= far - half)
        place.placement = 0;
    if (originInView || place.placement == 1) {
        place.offset = o0;
        if (originInView && place.placement == 2)
            place.placement = 4;
        return place;
    }
    // Pinned: moved inside the margin onto the nearest tick of the other axis.
    const double step = mpTickStepFor(scale).step;
    const auto offset = [&](double v) { return mpTruncate(scale * (centre - v)); };
    const bool nearEdge = place.placement == 2;
    double v = nearEdge ? std::floor((centre - half / scale) / step) * step
                        : std::ceil((centre + half / scale) / step) * step;
    for (int i = 0; i < kMaxTicks && (nearEdge ? offset(v) > half - near : offset(v) < far - half); ++i)
        v += nearEdge ? step : -step;
    place.offset = offset(v);
    return place;
}

}  // namespace

mpAxisPlace mpHorizontalAxisPlace(const mpView& view)
{
    const int hw = view.width / 2, hh = view.height / 2;
    const int y0 = mpTruncate(view.cy * view.scaleY);
    const int x0 = -mpTruncate(view.cx * view.scaleX);
    return PlaceAlong(y0, view.cy, view.scaleY, hh, kBottomMargin, kTopMargin, OriginInView(x0, y0, hw, hh));
}

mpAxisPlace mpVerticalAxisPlace(const mpView& view)
{
    const int hw = view.width / 2, hh = view.height / 2;
    const int y0 = mpTruncate(view.cy * view.scaleY);
    const int x0 = -mpTruncate(view.cx * view.scaleX);
    // Columns grow to the right, away from the near (left) edge.
    mpAxisPlace place = PlaceAlong(-x0, view.cx, view.scaleX, hw, kLeftMargin, kRightMargin, OriginInView(x0, y0, hw, hh));
    place.offset = -place.offset;
    return place;
}

void mpFitView(const mpBoundingBox& box, int scrX, int scrY, bool lock, mpView& view)
{
    if (box.maxX != box.minX) {
        view.scaleX = mpClampScale(scrX / (box.maxX - box.minX));
        view.cx = (box.minX + box.maxX) / 2;
    }
    if (box.maxY != box.minY) {
        view.scaleY = mpClampScale(scrY / (box.maxY - box.minY));
        view.cy = (box.minY + box.maxY) / 2;
    }
    if (lock)
        view.scaleX = view.scaleY = (view.scaleX + view.scaleY) / 2;
}
