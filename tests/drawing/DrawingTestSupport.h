#pragma once

// The drawing layer's test canvas: an 800 x 600 white bitmap in a memory
// device context, drawn on through the program's anti-aliased graphics
// context (or the plain memory context), with a drawing context over it
// whose visible rectangle is the bitmap; and helpers that read the picture
// back and compare it with the true figure.
//
// A pixel counts as inked when its grey level is below 128 (more than half
// covered by a black pen). Pictures are saved as PNG into the folder that
// PL_DRAWING_PICTURES names, when it is set.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "drawing/dc/ktDC.h"
#include "toolkit/wxGCDCEx.h"

class DrawingCanvas {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    explicit DrawingCanvas(bool antialiased = true);
    ~DrawingCanvas();

    ktDC& DC() { return m_dc; }
    // The picture drawn so far. Ends the drawing: the contexts are made
    // afresh afterwards, with the toolkit's default pen and brush.
    wxImage Picture();
    // Saves the picture as name.png when pictures are wanted.
    static void Save(const wxImage& picture, const std::string& name);

private:
    void Attach();

    bool m_antialiased;
    wxBitmap m_bitmap;
    std::unique_ptr<wxMemoryDC> m_memory;
    std::unique_ptr<wxGCDCEx> m_graphics;
    ktDC m_dc;
};

using Shapes = std::vector<std::shared_ptr<ktShapeSet::Shape>>;

// What the context recorded in a recording of part 0 around draw.
template <typename Draw>
Shapes Recorded(ktDC& dc, Draw draw)
{
    dc.StartRecording(0);
    draw();
    dc.StopRecording();
    const ktShapeRecorder recorder = dc.GetRecorder();
    const ktShapeSet* part = recorder.GetPart(0);
    return part ? part->GetShapes() : Shapes();
}

// The i-th shape as a T, or null when it is none.
template <typename T>
const T* As(const Shapes& shapes, std::size_t i = 0)
{
    return i < shapes.size() ? dynamic_cast<const T*>(shapes[i].get()) : nullptr;
}

int Grey(const wxImage& image, int x, int y);
std::vector<wxPoint> InkedPixels(const wxImage& image);
// The pixels drawn in any colour: a channel below `below` (well below white
// by default; 200 takes in light colours too).
std::vector<wxPoint> DrawnPixels(const wxImage& image, int below = 160);
// The largest distance from an inked pixel to the figure.
double WorstInkDistance(const wxImage& image, const std::function<double(double, double)>& distanceToFigure);
// The points of samples (inside the picture) with no pixel within 1 pixel
// that is darker than a third.
std::vector<wxRealPoint> UncoveredPoints(const wxImage& image, const std::vector<wxRealPoint>& samples);
// The share of pixels that differ: a pixel differs when no pixel within
// 1 pixel of it in the other picture is within 48 grey levels.
double DifferingShare(const wxImage& a, const wxImage& b);

// Compares the picture with the kept picture tests/drawing/golden/name.png:
// it matches when the pixels that differ (as DifferingShare counts them) are
// at most `tolerance` of the pixels inked in either picture. A kept picture
// is replaced only by running the test with PL_UPDATE_GOLDEN=1, which writes
// the picture instead of comparing (look at the new one before keeping it).
::testing::AssertionResult MatchesGolden(const wxImage& picture, const std::string& name, double tolerance = 0.02);

// Distances to true figures, in device pixels.
double DistanceToSegment(double px, double py, double x1, double y1, double x2, double y2);
double DistanceToCircle(double px, double py, double cx, double cy, double r);
// The arc of the circle through start about the centre, counter-clockwise
// on the screen (y down) from start to the direction of end.
double DistanceToArc(double px, double py, double x1, double y1, double x2, double y2, double cx, double cy);
// Samples of the figures, spaced at most half a pixel.
std::vector<wxRealPoint> SegmentSamples(double x1, double y1, double x2, double y2);
std::vector<wxRealPoint> ArcSamples(double x1, double y1, double x2, double y2, double cx, double cy);
