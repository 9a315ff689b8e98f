// The view arithmetic of the plot windows, free of any window: a view is a
// pixel rectangle, the world point at its middle and two scales (pixels per
// world unit); world y grows upwards, pixel y downwards. Conversions, axis
// ticks, labels and placement, fitting and scale limits live here so that
// they are tested without a display.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct mpView {
    int x = 0, y = 0, width = 0, height = 0;
    double cx = 0, cy = 0;
    double scaleX = 1, scaleY = 1;
};

// Scales stay within these (pixels per unit), so that zooming can neither
// overflow pixel positions nor divide by zero.
inline constexpr double kMinPlotScale = 1e-6;
inline constexpr double kMaxPlotScale = 1e9;
// NaN gives the smallest scale.
double mpClampScale(double scale);
// Cut toward zero, saturating at +-kPixelLimit; NaN gives 0.
int mpTruncate(double v);

int mpWorldToPixelX(const mpView& view, double X);
int mpWorldToPixelY(const mpView& view, double Y);
// Pixels of the view's own rectangle (its x and y taken as 0).
double mpPixelToWorldX(const mpView& view, int px);
double mpPixelToWorldY(const mpView& view, int py);

// The largest power of ten at most 128 pixels long, 10^exponent.
struct mpTickStep {
    int exponent = 0;
    double step = 1;
};
mpTickStep mpTickStepFor(double scale);
// "%.f" for exponent >= 0, else -exponent decimals.
std::string mpTickLabel(double value, int exponent);

// One tick of an axis: its offset from the view's centre in pixels (column
// for the horizontal axis, row for the vertical one), its value and label,
// and whether the label is drawn.
struct mpTick {
    int offset = 0;
    double value = 0;
    std::string label;
    bool labelled = false;
};
// extent: the label's width (horizontal axis) or height (vertical axis).
using mpTextExtent = std::function<int(const std::string& text)>;
// Ticks across the visible width; a label closer than 64 pixels to the
// right edge of the last drawn one is left out (its tick stays).
std::vector<mpTick> mpHorizontalTicks(const mpView& view, const mpTextExtent& width);
// Ticks up the visible height; a label whose top is not more than 32 pixels
// above the last drawn one's is left out.
std::vector<mpTick> mpVerticalTicks(const mpView& view, const mpTextExtent& height);

// Where an axis goes: placement 0 pinned at the far edge, 1 through the
// origin, 2 pinned at the near edge, 4 through the origin with ticks and
// labels on the other side; offset its row (horizontal axis) or column
// (vertical axis) from the view's centre, pinned axes moved onto a tick of
// the other axis.
struct mpAxisPlace {
    int placement = 1;
    int offset = 0;
};
mpAxisPlace mpHorizontalAxisPlace(const mpView& view);
mpAxisPlace mpVerticalAxisPlace(const mpView& view);

// A bounding box of layers in world units.
struct mpBoundingBox {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};
// Scales and centre that show the box in scrX by scrY pixels; a direction of
// zero extent keeps its scale and centre; lock gives both scales their mean.
void mpFitView(const mpBoundingBox& box, int scrX, int scrY, bool lock, mpView& view);
