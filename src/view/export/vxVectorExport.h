#pragma once

// What the vector picture exports work out before they draw, kept apart so
// that it can be checked without a canvas. GUI thread only.

#include <functional>
#include <memory>

#include <wx/gdicmn.h>
#include <wx/string.h>

// The EPS picture of a canvas region: the user scale that fits the canvas
// as shown onto the paper, and the bounding box in the PostScript
// context's units (y up from the bottom of the page).
struct EpsBoundingBox {
    bool valid = false;
    double scale = 1;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// deviceSize and deviceSizeMM: the PostScript context's size in its units
// and in millimetres; paperMM: the paper; canvas: the canvas's size in
// pixels; r: the region in canvas pixels. Not valid for empty sizes.
EpsBoundingBox ComputeEpsBoundingBox(const wxSize& deviceSize, const wxSize& deviceSizeMM, const wxSize& paperMM,
                                     const wxSize& canvas, const wxRect& r);

class EmfMetafile;
class vxCanvas;

// The canvas region r (canvas pixels) drawn as an enhanced metafile of the
// region's size, its top-left pixel at the picture's origin; null when the
// picture could not be completed.
std::unique_ptr<EmfMetafile> DrawRegionMetafile(vxCanvas& canvas, const wxRect& r);

// For writers that only draw into a file of their own: render writes the
// picture to a scratch file in the system's temporary folder, whose bytes
// then replace path through WriteFileSafely. The scratch file is removed in
// every case; false with the reason in error.
bool WriteThroughScratchFile(const wxString& path, const std::function<bool(const wxString& scratch)>& render,
                             wxString& error);
