#pragma once

// What the curve, circle, conic and polygon image tests share: a view of 48
// pixels per world unit with the world origin at the canvas centre, an item
// drawn alone in a recording as the view draws it, and a document with the
// figure's points at hand.

#include <functional>
#include <map>
#include <memory>

#include "ImageTestSupport.h"
#include "drawing/images/vxItemImage.h"

// World (x, y) is shown at device (400 + 48 x, 300 - 48 y).
vxViewTransform CurveView();

// The item drawn alone by the image in a fresh recording, with no lookup.
ktShapeRecorder DrawAlone(ktDC& dc, const vxViewTransform& view, vxItemImage& image, const vxItemShared& item);

// What draw recorded on the context in a fresh recording.
template <typename Draw>
ktShapeRecorder RecordedAlone(ktDC& dc, Draw draw)
{
    dc.recorder = ktShapeRecorder();
    dc.StartRecording(-1);
    draw();
    dc.StopRecording();
    return dc.GetRecorder();
}

// How far ink may lie from the true curve: 1 pixel plus half the item's
// pen at the view's scale.
double InkTolerance(const vxItem& item, const vxViewTransform& view);

// The shapes recorded under a part.
Shapes PartShapes(const ktShapeRecorder& recorder, int part);

// A document to build the figures of these tests in.
struct CurveDoc {
    vxDoc doc;
    vxItemShared Point(double x, double y) { return doc.AddPointAtPosition(s_point(x, y), SCReal(0.0)).lock(); }
    static SymScalar Var(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }
    // kind 0 y = f(x), 1 r(t), 2 (x(t), y(t)); equal ends: no domain.
    vxItemShared Function(int kind, const SymScalar& first, const SymScalar& second, const SymScalar& third,
                          double start = 0, double end = 0);
    // A distance constraint between two points with a value of one variable,
    // which the document then knows.
    vxItemShared VariableDistance(const vxItemShared& a, const vxItemShared& b, const char16_t* name);
    // The engine's node of the variable of that name (what an envelope
    // holds); a fresh variable when the engine has none.
    SymScalar EngineVariable(const char16_t* name);
};

// The world point of the view's device point.
s_point WorldOf(const vxViewTransform& view, double x, double y);

// Distances in device pixels to a curve known by dense samples (consecutive
// samples at most a quarter pixel apart, or a break): nearest sample within
// 4 pixels, 100 beyond.
class SampledCurve {
public:
    // p(t) in device coordinates over [t0, t1]; pieces farther than the
    // canvas by 50 pixels are left out (poles).
    void Add(const std::function<wxRealPoint(double)>& p, double t0, double t1);
    double Distance(double x, double y) const;
    // The samples inside the canvas, 3 pixels from its edges.
    std::vector<wxRealPoint> Visible() const;

private:
    void Refine(const std::function<wxRealPoint(double)>& p, double t0, wxRealPoint a, double t1, wxRealPoint b,
                int depth);
    void Keep(const wxRealPoint& p);
    std::map<std::pair<int, int>, std::vector<wxRealPoint>> cells_;
    std::vector<wxRealPoint> all_;
};
