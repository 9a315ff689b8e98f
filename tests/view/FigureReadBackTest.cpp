// A figure of every family of items, with the grid, the page boundary and an
// envelope, painted on the real canvas and read back from the screen: kept
// as a picture for the developers and checked by what its pixels must show.
#include <gtest/gtest.h>

#include <cmath>

#include "FigureViewSupport.h"
#include "ViewTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "items/vxViewTransform.h"

namespace {

SymScalar Num(double x) { return SymScalar::ConstructReal(SCReal(x)); }

void Colour(const vxItemShared& item, const wxColour& colour, int width = 2)
{
    ASSERT_TRUE(item);
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetLineColour(colour);
    style.SetLineWidth(width);
    item->SetDisplayProperties(style);
}

}  // namespace

TEST(FigureReadBack, EveryFamilyOnTheGridWithThePageAndAnEnvelope)
{
    ViewHarness harness(nullptr, wxSize(1000, 760));
    vxDisplayProperties::SetDefaultVisible(true, 12);
    vxDoc* doc = harness.NewFigure();
    ASSERT_TRUE(doc);
    vxDrawView* view = harness.ViewOf(doc);
    ASSERT_TRUE(view && view->GetCanvas());
    view->gridStyle.SetVisible(true);
    doc->AddAxes();

    // Points, lines and vectors.
    const vxItemShared a = AddPoint(*doc, -8, 5), b = AddPoint(*doc, -4, 6);
    const wxColour segmentColour(220, 0, 0);
    const vxItemShared segment = doc->AddLineSegment(a, b).lock();
    Colour(segment, segmentColour);
    const vxItemShared c = AddPoint(*doc, -8, 3), d = AddPoint(*doc, -5, 3.5);
    Colour(doc->AddVector(c, d).lock(), wxColour(0, 120, 0));
    // Circles, arcs and conics.
    const vxItemShared centre = AddPoint(*doc, 5, 4), rim = AddPoint(*doc, 6.5, 4);
    const wxColour circleColour(0, 0, 200);
    const vxItemShared circle = doc->AddCircle(centre, rim).lock();
    Colour(circle, circleColour);
    vxItemWeak p, q;
    doc->AddArc(circle, SCReal(M_PI / 4), SCReal(M_PI), p, q);
    doc->AddEllipse(AddPoint(*doc, -1, 4), AddPoint(*doc, 1, 4), AddPoint(*doc, 0, 5));
    doc->AddParabola(AddPoint(*doc, 1, -5), AddPoint(*doc, 1, -4.5));
    // Polygons.
    const vxItemShared u = AddPoint(*doc, 2, -1), v = AddPoint(*doc, 4, -1), w = AddPoint(*doc, 3, 1);
    doc->AddPolygonFromVertices({u->GetEngineObject(), v->GetEngineObject(), w->GetEngineObject()}, {});
    doc->AddNgon(AddPoint(*doc, -6, -1), AddPoint(*doc, -5, -1), SymScalar::ConstructInt(6), {});
    // A function graph.
    vxDoc::FunctionRecord graph;
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    graph.first = x;
    graph.second = SymAdd(Num(-3), SymMultiply(Num(0.5), SymSin(SymMultiply(Num(2), x), false)));
    graph.third = x;
    graph.kind = 0;
    graph.start = SCReal(-9);
    graph.end = SCReal(-1);
    const wxColour graphColour(160, 0, 160);
    const vxItemShared function = doc->AddFunction(graph).lock();
    Colour(function, graphColour);
    // Constraints, measures and marks.
    doc->AddDistanceConstraint(u, v, vxValue::ConstructFromText(u"2", 0));
    doc->AddCircleRadiusMeasure(circle, 1, nullptr, nullptr, false);
    doc->AddCoordinateMeasure(AddPoint(*doc, -2, 1), 1, nullptr, nullptr, false);
    // Two segments parallel already: the constraint moves nothing.
    const vxItemShared e = AddPoint(*doc, -2, -6), f = AddPoint(*doc, 0, -6);
    const vxItemShared g = AddPoint(*doc, -2, -6.8), h = AddPoint(*doc, 0, -6.8);
    doc->AddParallelConstraint(doc->AddLineSegment(e, f).lock(), doc->AddLineSegment(g, h).lock(), false);
    // An envelope: circles of radius s about a point.
    const vxItemShared hub = AddPoint(*doc, 6, -4), spoke = AddPoint(*doc, 7, -4);
    AddVariableDistance(*doc, spoke, hub, u"s");
    const vxItemShared traced = doc->AddCircle(hub, spoke).lock();
    const wxColour traceColour(255, 140, 0);
    Colour(traced, traceColour, 1);
    const vxItemShared envelope =
        doc->AddTrace(EngineVariable(*doc, u"s"), SCReal(0.5), SCReal(2.0), SCReal(4.0), {traced}, false).lock();
    ASSERT_TRUE(envelope);
    vxDisplayProperties style = envelope->GetDisplayProperties();
    style.SetTransparency(0);
    envelope->SetDisplayProperties(style);

    const wxImage picture = ReadBackCanvas(view->GetCanvas());
    SaveScreenshot(picture, "figure_every_family");
    FigureView::Save(picture, "figure_every_family");
    ASSERT_GT(picture.GetWidth(), 600);
    vxViewTransform& t = *view->GetTransform();
    auto at = [&](double wx, double wy) { return t.WorldToDevice(s_point(wx, wy)); };

    // Empty cells between the minor lines are the background.
    const double step = view->cachedGridStepX.value;
    ASSERT_GT(step, 0);
    const double minor = step / std::max(1, view->cachedMinorDivisionsX);
    int background = 0, samples = 0;
    for (const auto& [wx, wy] : {std::pair{-8.3, 1.3}, {8.3, 1.3}, {-2.9, 2.5}, {8.5, 6.1}, {1.5, 2.5}}) {
        const wxPoint cell = at(std::floor(wx / minor) * minor + minor / 2, std::floor(wy / minor) * minor + minor / 2);
        ++samples;
        background += Near(picture, cell.x, cell.y, *wxWHITE, 6);
    }
    EXPECT_GE(background, samples - 1);
    // The major lines at the lattice positions (world multiples of the step).
    int major = 0, lattice = 0;
    for (double k = -4; k <= 4; ++k) {
        const wxPoint line = at(k * step, 2.3);
        if (line.x < 2 || line.x >= picture.GetWidth() - 2 || line.y >= picture.GetHeight())
            continue;
        ++lattice;
        major += NearAround(picture, line.x, line.y, wxColour(192, 192, 192), 1, 10) ||
                 NearAround(picture, line.x, line.y, *wxBLACK, 1, 60);  // an axis over it
    }
    EXPECT_GE(major, lattice - 1);
    EXPECT_GT(lattice, 3);
    // Each item's colour along its computed device path.
    for (double s = 0.1; s < 0.95; s += 0.1) {
        const wxPoint on = at(-8 + 4 * s, 5 + s);
        EXPECT_TRUE(NearAround(picture, on.x, on.y, segmentColour, 1, 70)) << "segment " << s;
    }
    // (Its upper left quarter lies under the black arc on it.)
    for (int k = 0; k < 8; ++k) {
        const double angle = M_PI + 0.1 + k * M_PI / 8;
        const wxPoint on = at(5 + 1.5 * std::cos(angle), 4 + 1.5 * std::sin(angle));
        EXPECT_TRUE(NearAround(picture, on.x, on.y, circleColour, 1, 70)) << "circle " << k;
    }
    for (double gx = -8.6; gx < -1.5; gx += 0.7) {
        const wxPoint on = at(gx, -3 + 0.5 * std::sin(2 * gx));
        EXPECT_TRUE(NearAround(picture, on.x, on.y, graphColour, 1, 70)) << "graph " << gx;
    }
    // The envelope's circles (the engine keeps the rim point and moves the
    // centre): the trace colour around the traced circle's rim only.
    const wxPoint hubAt = at(6, -4);
    int traces = 0, stray = 0;
    for (int py = 0; py < picture.GetHeight(); ++py)
        for (int px = 0; px < picture.GetWidth(); ++px)
            if (Near(picture, px, py, traceColour, 40))
                (std::hypot(px - hubAt.x, py - hubAt.y) < 48 * 4 + 4 ? traces : stray) += 1;
    EXPECT_GT(traces, 200);
    EXPECT_EQ(stray, 0);
    // The page boundary: the paper's dotted outline where it crosses the canvas.
    wxRect paper, printable;
    ASSERT_TRUE(view->GetPageRects(paper, printable));
    int dots = 0;
    for (int y = std::max(0, paper.y); y < std::min(picture.GetHeight(), paper.GetBottom()); ++y)
        dots += Near(picture, paper.x, y, *wxBLACK, 80) + Near(picture, paper.GetRight(), y, *wxBLACK, 80);
    EXPECT_GT(dots, 50);
    vxDisplayProperties::SetDefaultVisible(false, 12);
}
