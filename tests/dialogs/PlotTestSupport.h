// What the plot tests share: measurements with closed forms (their value as
// text in the variable t, and the same formula in doubles as the oracle),
// plot records over them, and the pixels of a curve colour.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <wx/image.h>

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
