#pragma once

// The grid of a drawing view: how many minor lines a major step takes, the
// lattice of tile positions that covers a world region, one rendered
// period of the grid (the tile) and its copying onto a context. A paint
// that would copy very many tiles copies whole rows instead, made once from
// the same tiles, which gives the same pixels. Every loop here is bounded:
// steps that are not positive finite numbers, or a lattice beyond the caps,
// draw nothing. GUI thread only (bitmaps need the toolkit).

#include <cstddef>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "items/vxViewTransform.h"
#include "numeric/s_region.h"

inline constexpr int kMinimumGridSpacing = 10;
inline constexpr int kAutomaticSubdivisions = 999;
// Above this many tiles a paint copies rows.
inline constexpr std::size_t kGridRowBlitThreshold = 4000;
// No more columns or rows than this are ever drawn.
inline constexpr long long kMaxGridLines = 100000;

// The step mode of an axis's units code: degrees 0, radians 1, radians in
// sixths 3, anything else (decimal) 2.
int GridStepMode(int units);

// The minor intervals per major step of `spacing` device pixels: the first
// candidate of the step mode whose minor spacing is at least `minimum`
// under the automatic setting (999), none for 0, else the setting when its
// minor spacing is at least `minimum`, else none.
int ChooseDivisionsForSpacing(int setting, double spacing, double minimum, int stepMode);

// Tile positions: columns x0 + i stepX (i < columns), rows yTop - j stepY
// (j < rows); a tile's top-left corner sits at the device image of its
// lattice point, and it reaches one step right and one step down.
struct vxGridLattice {
    double x0 = 0, yTop = 0, stepX = 0, stepY = 0;
    long long columns = 0, rows = 0;
    long long Count() const { return columns * rows; }
};

// The lattice anchored one step before the region's lower left corner
// (x0 = (trunc(xmin / stepX) - 1) stepX, likewise y0) whose tiles cover the
// region; false, and nothing to draw, for steps that are not positive
// finite numbers, a region that is not finite, or more columns or rows
// than the caps.
bool ComputeGridLattice(const s_region& region, double stepX, double stepY, vxGridLattice& lattice);

// One major period: background, minor lines (divisions per direction, 0 for
// none) at single-precision spacing, and the major pen along all four
// edges. Width and height at least 1.
wxBitmap RenderGridTileBitmap(wxSize size, int divisionsX, int divisionsY, const wxBrush& background,
                              const wxPen& minorPen, const wxPen& majorPen);

// Copies the tile opaquely at every lattice point, column by column and top
// row first; with more than rowThreshold tiles, one row bitmap (filled with
// the background first, then the tiles at their offsets) copied once per
// row. Nothing for an empty lattice or tile. On a graphics context the tile
// is copied as a graphics bitmap: with tileGraphics, the one kept there (made
// when it is null or of another renderer; the caller empties it when the
// tile changes).
void BlitGridTiles(wxDC& dc, const wxBitmap& tile, const wxBrush& background, const vxViewTransform& view,
                   const vxGridLattice& lattice, std::size_t rowThreshold = kGridRowBlitThreshold,
                   wxGraphicsBitmap* tileGraphics = nullptr);
