#include "view/core/vxGridDrawing.h"

#include <cmath>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/graphics.h>

int GridStepMode(int units)
{
    switch (units) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 3;
    default: return 2;
    }
}

int ChooseDivisionsForSpacing(int setting, double spacing, double minimum, int stepMode)
{
    if (!std::isfinite(spacing) || spacing <= 0)
        return 0;
    if (setting == kAutomaticSubdivisions) {
        static constexpr int kAngles[] = {8, 4, 2};
        static constexpr int kDecimal[] = {10, 5, 2};
        static constexpr int kSixths[] = {6, 3};
        auto first = [&](const auto& candidates) {
            for (const int n : candidates)
                if (spacing / n >= minimum)
                    return n;
            return 0;
        };
        switch (stepMode) {
        case 0:
        case 1: return first(kAngles);
        case 2: return first(kDecimal);
        case 3: return first(kSixths);
        default: return 0;
        }
    }
    if (setting <= 0)
        return 0;
    return spacing / setting < minimum ? 0 : setting;
}

bool ComputeGridLattice(const s_region& region, double stepX, double stepY, vxGridLattice& lattice)
{
    lattice = vxGridLattice();
    const double xmin = region.xmin.value, xmax = region.xmax.value;
    const double ymin = region.ymin.value, ymax = region.ymax.value;
    if (!std::isfinite(stepX) || !std::isfinite(stepY) || stepX <= 0 || stepY <= 0)
        return false;
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) || !std::isfinite(ymax))
        return false;
    if (xmax < xmin || ymax < ymin)
        return false;
    const double x0 = (std::trunc(xmin / stepX) - 1) * stepX;
    const double y0 = (std::trunc(ymin / stepY) - 1) * stepY;
    const double columns = std::floor((xmax - x0) / stepX) + 1;
    double top = y0 + std::trunc((ymax - y0) / stepY) * stepY;
    if (top < ymax)
        top += stepY;
    const double rows = std::round((top - y0) / stepY) + 1;
    if (!(columns >= 1 && columns <= kMaxGridLines && rows >= 1 && rows <= kMaxGridLines))
        return false;
    lattice.x0 = x0;
    lattice.yTop = top;
    lattice.stepX = stepX;
    lattice.stepY = stepY;
    lattice.columns = static_cast<long long>(columns);
    lattice.rows = static_cast<long long>(rows);
    return true;
}

wxBitmap RenderGridTileBitmap(wxSize size, int divisionsX, int divisionsY, const wxBrush& background,
                              const wxPen& minorPen, const wxPen& majorPen)
{
    const int width = std::max(1, size.x), height = std::max(1, size.y);
    wxBitmap tile(width, height, wxBITMAP_SCREEN_DEPTH);
    wxMemoryDC dc(tile);
    dc.SetBackground(background);
    dc.Clear();
    dc.SetPen(minorPen);
    if (divisionsX > 0) {
        const float spacing = static_cast<float>(width) / static_cast<float>(divisionsX);
        // At most one line per pixel column, whatever the division count.
        float x = 0;
        for (int i = 0; x < width && i <= width; ++i, x += spacing)
            dc.DrawLine(static_cast<int>(x), 0, static_cast<int>(x), height);
    }
    if (divisionsY > 0) {
        const float spacing = static_cast<float>(height) / static_cast<float>(divisionsY);
        float y = 0;
        for (int i = 0; y < height && i <= height; ++i, y += spacing)
            dc.DrawLine(0, static_cast<int>(y), width, static_cast<int>(y));
    }
    dc.SetPen(majorPen);
    const int h = majorPen.GetWidth() / 2;
    dc.DrawLine(0, h, width, h);
    dc.DrawLine(h, 0, h, height);
    dc.DrawLine(0, height - h, width, height - h);
    dc.DrawLine(width - h, 0, width - h, height);
    dc.SelectObject(wxNullBitmap);
    return tile;
}

void BlitGridTiles(wxDC& dc, const wxBitmap& tile, const wxBrush& background, const vxViewTransform& view,
                   const vxGridLattice& lattice, std::size_t rowThreshold, wxGraphicsBitmap* tileGraphics)
{
    if (!tile.IsOk() || lattice.columns <= 0 || lattice.rows <= 0)
        return;
    const int w = tile.GetWidth(), h = tile.GetHeight();
    std::vector<int> xs(static_cast<std::size_t>(lattice.columns));
    std::vector<int> ys(static_cast<std::size_t>(lattice.rows));
    for (long long i = 0; i < lattice.columns; ++i)
        xs[i] = view.WorldToDevice(s_point(lattice.x0 + static_cast<double>(i) * lattice.stepX, lattice.yTop)).x;
    for (long long j = 0; j < lattice.rows; ++j)
        ys[j] = view.WorldToDevice(s_point(lattice.x0, lattice.yTop - static_cast<double>(j) * lattice.stepY)).y;

    if (static_cast<std::size_t>(lattice.Count()) <= rowThreshold) {
        // On a graphics context the tile becomes its bitmap once, instead of
        // once per copy.
        wxGraphicsContext* graphics = dc.GetGraphicsContext();
        if (graphics != nullptr && dc.GetLogicalFunction() == wxCOPY) {
            wxGraphicsBitmap made;
            wxGraphicsBitmap& bitmap = tileGraphics != nullptr ? *tileGraphics : made;
            if (bitmap.IsNull() || bitmap.GetRenderer() != graphics->GetRenderer())
                bitmap = graphics->CreateBitmap(tile);
            for (const int x : xs)
                for (const int y : ys)
                    graphics->DrawBitmap(bitmap, x, y, w, h);
            return;
        }
        // A memory DC is costly to make: only the blits need one.
        wxMemoryDC source;
        source.SelectObjectAsSource(tile);
        for (const int x : xs)
            for (const int y : ys)
                dc.Blit(x, y, w, h, &source, 0, 0, wxCOPY);
        return;
    }
    // Rows: the tiles of one row at their offsets, then that row once per
    // row of the lattice. Later tiles cover earlier ones as they do above.
    int left = xs.front(), right = xs.front() + w;
    for (const int x : xs) {
        left = std::min(left, x);
        right = std::max(right, x + w);
    }
    wxBitmap rowBitmap(right - left, h, wxBITMAP_SCREEN_DEPTH);
    {
        wxMemoryDC source;
        source.SelectObjectAsSource(tile);
        wxMemoryDC row(rowBitmap);
        row.SetBackground(background);
        row.Clear();
        for (const int x : xs)
            row.Blit(x - left, 0, w, h, &source, 0, 0, wxCOPY);
    }
    wxMemoryDC rowSource;
    rowSource.SelectObjectAsSource(rowBitmap);
    for (const int y : ys)
        dc.Blit(left, y, right - left, h, &rowSource, 0, 0, wxCOPY);
}
