// What the plot tests share: measurements with closed forms (their value as
// text in the variable t, and the same formula in doubles as the oracle),
// plot records over them, and the pixels of a curve colour.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <wx/image.h>

#include "dialogs/mpView.h"
#include "items/vxPlotBox.h"

struct ClosedForm {
    const char* what;
    std::u16string text;
    std::function<double(double)> f;
};

// The distance from the origin to (t, t^2), the angle at the origin between
// the x axis and (1, t), and the area of the triangle (0, 0), (t, 0), (t, t^2).
inline const ClosedForm kClosedForms[] = {
    {"distance", u"sqrt(t^2 + t^4)", [](double t) { return std::sqrt(t * t + t * t * t * t); }},
    {"angle", u"arctan(t)", [](double t) { return std::atan(t); }},
    {"area", u"abs(t^3)/2", [](double t) { return std::fabs(t * t * t) / 2; }},
};

inline vxResult Measurement(const std::u16string& name, const std::u16string& text)
{
    vxResult r = vxResult::ConstructValue(vxValue::ConstructFromText(text, 0), vxResultComplete);
    r.name = SCName::ConstructText(name);
    return r;
}

inline std::shared_ptr<vxPlotData> PlotOf(const std::u16string& text, double from, double to)
{
    auto data = std::make_shared<vxPlotData>();
    data->variable = u"t";
    data->minimum = from;
    data->maximum = to;
    data->AddOutput(Measurement(u"a", text));
    // The first curve red and one pixel wide, so it is told from the axes.
    data->style.SetLayer(0, wxColour(255, 0, 0), 1, 100);
    return data;
}

// A pixel of the red curve (anti-aliased edges count while clearly red).
inline bool IsCurvePixel(const wxImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
    return r > 150 && r - g > 60 && r - b > 60;
}

// Every column of the window where the closed form's curve is in view and
// not steep has a curve pixel within one pixel of its image; left of xEnd
// no curve pixel lies further than two pixels from it (the label stands at
// the right end).
inline void ExpectCurveImage(const wxImage& image, const mpView& v, const std::function<double(double)>& f, double xEnd)
{
    int covered = 0, checked = 0;
    for (int x = 2; x < v.width - 2; ++x) {
        const double X = mpPixelToWorldX(v, x);
        const double y = v.scaleY * (v.cy - f(X)) + v.height / 2.0;
        const double slope = std::fabs(v.scaleY * (f(X + 1 / v.scaleX) - f(X)));
        if (y > 2 && y < v.height - 2 && slope < 1.5) {
            ++checked;
            const int row = static_cast<int>(y + 0.5);
            covered += IsCurvePixel(image, x, row) || IsCurvePixel(image, x, row - 1) || IsCurvePixel(image, x, row + 1);
        }
        if (X > xEnd)
            continue;
        for (int py = 0; py < v.height; ++py) {
            if (!IsCurvePixel(image, x, py))
                continue;
            double best = 1e9;
            for (int k = -20; k <= 20; ++k) {
                const double Xk = X + k * 0.1 / v.scaleX;
                const double yk = v.scaleY * (v.cy - f(Xk)) + v.height / 2.0;
                best = std::min(best, std::hypot(k * 0.1, yk - py));
            }
            EXPECT_LE(best, 2.0) << "a curve pixel off the curve at " << x << ", " << py;
        }
    }
    EXPECT_GT(checked, 50);
    EXPECT_GE(covered, checked - 2) << covered << " of " << checked;
}
