// Area and perimeter labels through the real document: the value label
// preceded by a regular pentagon of side twice the character width, filled
// in the item's line colour for an area and hollow for a perimeter, always
// outlined in black; label and pentagon are one clickable part.
#include <gtest/gtest.h>

#include <cmath>

#include "ValueLabelTestSupport.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxAreaPerimeterMeasureImage.h"
#include "drawing/math/ResultLabels.h"
#include "items/vxCurveMeasures.h"

namespace {

// The triangle (0, 0), (3, 0), (0, 4) with its area and its perimeter, both
// labelled at the same place.
struct AreaFigure {
    vxDoc doc;
    vxItemShared o, x3, y4, triangle, area, perimeter;
    vxAreaPerimeterMeasureImage image{2};
    const vxViewTransform view = FigureView();

    AreaFigure()
    {
        o = doc.AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
        x3 = doc.AddPointAtPosition(s_point(3, 0), SCReal(0.0)).lock();
        y4 = doc.AddPointAtPosition(s_point(0, 4), SCReal(0.0)).lock();
        triangle = doc.AddPolygonFromVertices({o->GetEngineObject(), x3->GetEngineObject(), y4->GetEngineObject()}, {})
                       .lock();
        // Real mode: the labels show the numbers 6 and 12 at once.
        area = doc.AddAreaMeasure(triangle, 1, nullptr, nullptr, false).lock();
        perimeter = doc.AddPerimeterMeasure(triangle, 1, nullptr, nullptr, false).lock();
        for (const vxItemShared& item : {area, perimeter}) {
            EXPECT_TRUE(item);
            UseTestFont(item);
        }
        auto& moved = dynamic_cast<vxAttachedItem&>(*perimeter);
        moved.SetAttachmentPoint(dynamic_cast<vxAttachedItem&>(*area).GetLabelPosition(0), false);
    }
};

// The regular pentagon of side s whose lowest edge is at the bottom of a
// box of height k centred on y, its right corner 0.309 s left of bx:
// centre, lowest edge and the rest by the pentagon's own geometry.
struct Pentagon {
    double s, cx, cy, bottom;
    Pentagon(double bx, double y, int cw)
        : s(2.0 * cw),
          cx(bx - std::cos(72 * M_PI / 180) * s - s / (2 * std::sin(36 * M_PI / 180)) * std::cos(18 * M_PI / 180)),
          cy(y - s * 1.5383884176 / 2 + s / (2 * std::sin(36 * M_PI / 180))), bottom(y + s * 1.5383884176 / 2)
    {
    }
    // The five corners, the apex first, counter-clockwise on the screen.
    std::vector<wxRealPoint> Corners() const
    {
        const double r = s / (2 * std::sin(36 * M_PI / 180));
        std::vector<wxRealPoint> corners;
        for (int i = 0; i < 5; ++i) {
            const double a = (90 + 72 * i) * M_PI / 180;
            corners.emplace_back(cx + r * std::cos(a), cy - r * std::sin(a));
        }
        return corners;
    }
};

struct Probe {
    wxColour colour;
    int grey;
};
Probe At(const wxImage& image, double x, double y)
{
    const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
    return {wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py)), Grey(image, px, py)};
}

// The darkest pixel within a pixel of (x, y).
wxColour DarkestNear(const wxImage& image, double x, double y)
{
    wxColour darkest(255, 255, 255);
    int best = 256;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
            if (Grey(image, px, py) < best) {
                best = Grey(image, px, py);
                darkest = wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
            }
        }
    return darkest;
}

TEST(AreaPerimeterImages, AreaFillsThePentagonInItsLineColourAndPerimeterLeavesItHollow)
{
    AreaFigure f;
    vxDisplayProperties red = f.area->GetDisplayProperties();
    red.SetLineColour(wxColour(200, 30, 30));
    f.area->SetDisplayProperties(red);
    DrawingCanvas measuring;
    const int cw = GetCharWidth(&measuring.DC(), &f.view, *f.area);
    ASSERT_GT(cw, 3);
    const s_point at = f.view.WorldToDeviceReal(dynamic_cast<vxAttachedItem&>(*f.area).GetLabelPosition(0));
    const struct {
        const char* name;
        vxItemShared item;
        bool filled;
    } cases[] = {{"area", f.area, true}, {"perimeter", f.perimeter, false}};
    std::vector<wxRect> boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.image.GetLabelStyle(), 3);
        const DrawnAlone drawn = DrawAlone(f.image, c.item, f.doc, f.view);
        DrawingCanvas::Save(drawn.picture, std::string("pentagon_") + c.name);
        vxResult result;
        c.item->GetResult(result);
        MathDrawStyle style;
        FillMathDrawStyle(style, *c.item, &f.view);
        const wxRect label = GetResultLabelRect(&measuring.DC(), result, f.view.WorldToDevice(
                                                    dynamic_cast<vxAttachedItem&>(*c.item).GetLabelPosition(0)),
                                                style, 3);
        const Pentagon pentagon(label.x, at.y.value, cw);
        // Inside: the line colour, or the white of the canvas.
        for (const double dx : {-0.25, 0.0, 0.25}) {
            const Probe inside = At(drawn.picture, pentagon.cx + dx * pentagon.s, pentagon.cy);
            EXPECT_EQ(inside.colour, c.filled ? wxColour(200, 30, 30) : wxColour(255, 255, 255)) << dx;
        }
        // On the outline, midway along each side: black, neither red nor grey-blue.
        const std::vector<wxRealPoint> corners = pentagon.Corners();
        for (int i = 0; i < 5; ++i) {
            const wxRealPoint m = (corners[i] + corners[(i + 1) % 5]) / 2;
            const wxColour edge = DarkestNear(drawn.picture, m.x, m.y);
            EXPECT_LT(std::max({edge.Red(), edge.Green(), edge.Blue()}), 110) << "side " << i;
        }
        // Nothing of the pentagon beyond its box: W wide, K high.
        const double w = pentagon.s * 1.61803399, k = pentagon.s * 1.5383884176;
        const double right = label.x - 0.309017 * pentagon.s;
        for (const wxPoint& p : MarkedPixels(drawn.picture)) {
            if (p.x < label.x - 1) {
                ASSERT_GE(p.x, right - w - 1.5) << p.x << ", " << p.y;
                ASSERT_LE(p.x, right + 1.5) << p.x << ", " << p.y;
                ASSERT_GE(p.y, at.y.value - k / 2 - 1.5) << p.x << ", " << p.y;
                ASSERT_LE(p.y, at.y.value + k / 2 + 1.5) << p.x << ", " << p.y;
            }
        }
        boxes.push_back(drawn.recorder.GetPartBounds(1));
    }
    // The same layout: the boxes share their height and centre line, and
    // each starts at its pentagon's left corner.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].height, boxes[1].height);
    EXPECT_EQ(boxes[0].y, boxes[1].y);
}

TEST(AreaPerimeterImages, LabelAndPentagonAreOnePartWithNoValueInPlace)
{
    AreaFigure f;
    EXPECT_EQ(f.image.GetValuePart(), -1);
    for (const vxItemShared& item : {f.area, f.perimeter}) {
        const DrawnAlone drawn = DrawAlone(f.image, item, f.doc, f.view);
        EXPECT_EQ(drawn.recorder.GetPartKeys(), (std::set<int>{-1, 1}));
        ExpectPickedOnInkOnly(f.image, item, f.doc, f.view, drawn, 1);
        // The pentagon's middle picks the part too.
        DrawingCanvas measuring;
        const wxRect bounds = drawn.recorder.GetPartBounds(1);
        const int cw = GetCharWidth(&measuring.DC(), &f.view, *item);
        const wxPoint middle(bounds.x + cw, bounds.y + bounds.height / 2);
        EXPECT_EQ(PickedParts(f.image, item, f.doc, f.view, wxRect(middle.x - 2, middle.y - 2, 4, 4)),
                  std::set<int>{1});
        const vxItemTargetShared target = f.image.CreateTarget(item, bounds, 1);
        vxEditRequestShared request;
        target->Open(request, &f.doc, f.view);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), 6);
        EXPECT_EQ(request->bounds, bounds);
    }
    // Another kind draws nothing.
    EXPECT_EQ(DrawAlone(f.image, f.triangle, f.doc, f.view).recorder.GetPart(1), nullptr);
}

TEST(AreaPerimeterImages, KeptPicture)
{
    AreaFigure f;
    dynamic_cast<vxAttachedItem&>(*f.perimeter).SetAttachmentPoint(s_point(5, 1), false);
    DrawingCanvas canvas;
    DrawRecorded(canvas.DC(), f.view, f.image, f.area, f.doc);
    DrawRecorded(canvas.DC(), f.view, f.image, f.perimeter, f.doc);
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "pentagon_kept");
    EXPECT_TRUE(MatchesGolden(picture, "area_perimeter_labels"));
}

}  // namespace
