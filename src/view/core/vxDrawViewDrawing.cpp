// The drawing of a whole figure by its view: the first drawing's set-up,
// the fixed paint order, the grid with its cached tile and the page
// boundary. The same routine serves the screen, the exports and printing.
#include <algorithm>
#include <climits>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxKindVisitor.h"
#include "drawing/dc/ktDC.h"
#include "items/vxLineInfinite.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxDrawViewVisitors.h"
#include "view/core/vxGridDrawing.h"
#include "view/modes/vxDrawViewMode.h"

namespace {

// A canvas below this size has not been laid out in its frame yet.
bool IsLaidOut(const wxSize& size) { return size.x >= 100 && size.y >= 100; }

}  // namespace

void vxDrawView::DrawFigure(ktDC& dc)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr || doc->IsLoading())
        return;
    vxViewTransform* transform = GetTransform();
    if (transform != nullptr && !transform->IsResolutionSet() && dc.GetDC() != nullptr) {
        // Nothing done while the figure was being opened can be undone.
        doc->ClearUndoHistory();
        transform->SetResolutionFromDC(*dc.GetDC());
        const wxSize paper = doc->GetPageSetupData().GetOrientedPaperSize();
        transform->SetOriginPosition(s_point(paper.x / 2.0, paper.y / 2.0));
        CentreOriginInCanvas();
        centreWhenLaidOut = canvas != nullptr && !IsLaidOut(canvas->GetClientSize());
    } else if (centreWhenLaidOut && canvas != nullptr && IsLaidOut(canvas->GetClientSize())) {
        CentreOriginInCanvas();
        centreWhenLaidOut = false;
    }

    // Every value of the user's defaults: no overrides.
    const vxDisplayProperties style;
    dc.SetBackground(style.MakeBrush(35));
    dc.Clear();
    const bool showHidden = GetCurrentModeKind() == 22;

    if (wxDC* target = dc.GetDC()) {
        DrawGrid(*target, style, false);
        DrawPageBoundary(*target, style);
    }
    if (canvas != nullptr) {
        itemShapeCache.Clear();
        PaintVisitor paint(this, &dc, showHidden, selectedOnly);
        doc->WalkItems(paint, 1);
    }
    const ModeShared mode = GetCurrentMode();
    if (mode && transform != nullptr && (!mode->TracksMouse() || mouseInCanvas))
        mode->DrawOverlay(dc, *transform);
}

void vxDrawView::RecordFigureShapes()
{
    // The extents come from the shapes the last drawing recorded; items just
    // pasted or scaled have not been drawn yet.
    if (canvas == nullptr)
        return;
    const wxSize size = canvas->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC memory(bitmap);
    canvas->PaintContents(memory);
}

void vxDrawView::CentreOriginInCanvas()
{
    vxViewTransform* transform = GetTransform();
    if (transform == nullptr || canvas == nullptr)
        return;
    // The view pans (the geometry stays on the paper) until the world
    // origin is shown at the centre of the canvas.
    const s_point origin = transform->GetOriginPosition();
    const s_point centre = transform->GetWindowCentreLogical();
    transform->Scroll(s_vector(centre.x - origin.x, centre.y - origin.y));
}

bool vxDrawView::GetPageRects(wxRect& paper, wxRect& printable) const
{
    vxDoc* doc = GetDoc();
    const vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr)
        return false;
    const wxPageSetupDialogDataEx setup = doc->GetPageSetupData();
    const wxSize size = setup.GetOrientedPaperSize();
    const wxPoint topLeft = setup.GetMarginTopLeft(), bottomRight = setup.GetMarginBottomRight();
    const wxPoint corner = transform->LogicalToDevice(s_point(0, 0));
    const wxSize extent = transform->LogicalSizeToDevice(s_vector(size.x, size.y));
    paper = wxRect(corner.x, corner.y, extent.x + 1, extent.y + 1);
    const wxPoint a = transform->LogicalToDevice(s_point(topLeft.x, topLeft.y));
    const wxPoint b = transform->LogicalToDevice(s_point(size.x - bottomRight.x, size.y - bottomRight.y));
    const int left = topLeft.x == 0 ? paper.x : a.x;
    const int top = topLeft.y == 0 ? paper.y : a.y;
    const int right = bottomRight.x == 0 ? paper.x + paper.width - 1 : b.x;
    const int bottom = bottomRight.y == 0 ? paper.y + paper.height - 1 : b.y;
    printable = wxRect(left, top, right - left + 1, bottom - top + 1);
    return true;
}

wxRect vxDrawView::GetDrawingArea(bool page) const
{
    if (page) {
        wxRect paper(0, 0, 0, 0), printable;
        return GetPageRects(paper, printable) ? paper : wxRect(0, 0, 0, 0);
    }
    // A picture being exported stands in for the canvas.
    if (exportSurfaceSize.x > 0 && exportSurfaceSize.y > 0)
        return wxRect(wxPoint(0, 0), exportSurfaceSize);
    // Device pixels of the canvas start at its client area's corner.
    return canvas != nullptr ? wxRect(wxPoint(0, 0), canvas->GetClientSize()) : wxRect(0, 0, 0, 0);
}

bool vxDrawView::GetGridAxisSettings(const vxItemShared& axis, int& units, int& setting, int& stepMode)
{
    const auto* line = dynamic_cast<const vxLineAxis*>(axis.get());
    if (line == nullptr)
        return false;
    const vxDisplayProperties& style = line->GetDisplayProperties();
    const int kind = line->GetDisplayKind();
    units = style.GetAxisUnits(kind);
    setting = style.HasAnyOf(vxDisplayProperties::Bit(vxDisplayProperties::kAxisSubdivisionsBit))
                  ? style.GetAxisSubdivisions(kind)
                  : style.GetAxisSubdivisions(10);
    stepMode = GridStepMode(units);
    return true;
}

int vxDrawView::ChooseMinorDivisions(int setting, int minimum, int stepMode, int selector, bool page)
{
    const vxViewTransform* transform = GetTransform();
    if (transform == nullptr)
        return 0;
    const wxRect area = GetDrawingArea(page);
    const SCReal step = transform->GetAxisStep(area.width, area.height, stepMode, selector);
    const s_vector pixel = transform->GetPixelSizeInWorld();
    const double size = selector == 1 ? pixel.y.value : pixel.x.value;
    if (!(size > 0))
        return 0;
    return ChooseDivisionsForSpacing(setting, step.value / size / printZoom, minimum, stepMode);
}

bool vxDrawView::GridStyleChanged()
{
    const bool changed = gridStyle.MakePen(9) != gridTileStyle.MakePen(9) ||
                         gridStyle.MakePen(10) != gridTileStyle.MakePen(10);
    gridTileStyle = gridStyle;
    return changed;
}

void vxDrawView::RenderGridTile(const vxViewTransform& transform, double stepX, double stepY, double minorX,
                                double minorY, const wxBrush& background, const wxPen& minorPen,
                                const wxPen& majorPen)
{
    const wxPoint origin = transform.WorldToDevice(s_point(0, 0));
    const wxPoint corner = transform.WorldToDevice(s_point(stepX, stepY));
    const wxSize size(std::max(1, corner.x - origin.x), std::max(1, std::abs(corner.y - origin.y)));
    const int divisionsX = minorX != 0 ? static_cast<int>(std::trunc(stepX / minorX)) : 0;
    const int divisionsY = minorY != 0 ? static_cast<int>(std::trunc(stepY / minorY)) : 0;
    gridTile = RenderGridTileBitmap(size, divisionsX, divisionsY, background, minorPen, majorPen);
    gridTileGraphics = wxGraphicsBitmap();
}

void vxDrawView::DrawGrid(wxDC& dc, const vxDisplayProperties& style, bool page)
{
    vxViewTransform* transform = GetTransform();
    vxDoc* doc = GetDoc();
    if (transform == nullptr || doc == nullptr)
        return;
    const wxRect area = GetDrawingArea(page);
    if (area.width <= 0 || area.height <= 0)
        return;
    const s_region region = s_region::ConstructFromPoints(
        transform->DeviceToWorld(area.GetTopLeft()),
        transform->DeviceToWorld(wxPoint(area.x + area.width - 1, area.y + area.height - 1)));
    const s_vector pixel = transform->GetPixelSizeInWorld();
    const double minimumX = kMinimumGridSpacing * printZoom * pixel.x.value;
    const double minimumY = kMinimumGridSpacing * printZoom * pixel.y.value;

    if (!keepGridLayout) {
        vxItemShared axes[2];
        vxWalkKind<vxLineAxis>(*doc, [&](const vxItemWeak& self) {
            const vxLockedItem<vxLineAxis> axis(self);
            if (axis && (axis->GetAxis() == 0 || axis->GetAxis() == 1) && !axes[axis->GetAxis()])
                axes[axis->GetAxis()] = axis.shared;
        });
        int units[2] = {0, 0}, settings[2] = {0, 0}, modes[2] = {2, 2};
        for (int i = 0; i < 2; ++i)
            if (!axes[i] || !GetGridAxisSettings(axes[i], units[i], settings[i], modes[i]))
                units[i] = 0, settings[i] = 0, modes[i] = 2;
        const bool graph = doc->documentMode == 1;
        const int selectors[2] = {graph ? 0 : 3, graph ? 1 : 3};
        const SCReal stepX = transform->GetAxisStep(area.width, area.height, modes[0], selectors[0]);
        const SCReal stepY = transform->GetAxisStep(area.width, area.height, modes[1], selectors[1]);
        if (!(stepX.value == cachedGridStepX.value) || !(stepY.value == cachedGridStepY.value))
            gridTileStale = true;
        cachedMinorDivisionsX = ChooseMinorDivisions(settings[0], kMinimumGridSpacing, modes[0], selectors[0], page);
        cachedMinorDivisionsY = ChooseMinorDivisions(settings[1], kMinimumGridSpacing, modes[1], selectors[1], page);
        cachedGridStepX = stepX;
        cachedGridStepY = stepY;
    }
    const double stepX = cachedGridStepX.value, stepY = cachedGridStepY.value;
    if (!gridStyle.GetVisible(9) || !(stepX >= minimumX) || !(stepY >= minimumY))
        return;
    const wxBrush background = style.MakeBrush(35);
    if (gridTileStale || GridStyleChanged()) {
        gridTileStale = false;
        const double minorX = cachedMinorDivisionsX != 0 ? stepX / cachedMinorDivisionsX : 0;
        const double minorY = cachedMinorDivisionsY != 0 ? stepY / cachedMinorDivisionsY : 0;
        // On a printed page the grid's pens grow with the page's zoom, as
        // its spacing does, so that lines and dashes keep their screen look.
        const auto pagePen = [&](int kind) {
            wxPen pen = style.MakePen(kind);
            if (printZoom != 1)
                pen.SetWidth(std::max(1, static_cast<int>(std::max(1, pen.GetWidth()) * printZoom)));
            return pen;
        };
        RenderGridTile(*transform, stepX, stepY, minorX, minorY, background, pagePen(10), pagePen(9));
    }
    const double columns = (region.xmax.value - region.xmin.value) / stepX;
    const double rows = (region.ymax.value - region.ymin.value) / stepY;
    if (!(columns <= INT_MAX) || !(rows <= INT_MAX))
        return;
    vxGridLattice lattice;
    if (ComputeGridLattice(region, stepX, stepY, lattice))
        BlitGridTiles(dc, gridTile, background, *transform, lattice, gridRowThreshold, &gridTileGraphics);
}

void vxDrawView::DrawPageBoundary(wxDC& dc, const vxDisplayProperties& style)
{
    wxRect paper, printable;
    if (!style.GetVisible(12) || !GetPageRects(paper, printable))
        return;
    dc.SetPen(style.MakePen(12));
    const int x = paper.x, y = paper.y, r = paper.x + paper.width - 1, b = paper.y + paper.height - 1;
    dc.DrawLine(x, y, r, y);
    dc.DrawLine(r, y, r, b);
    dc.DrawLine(r, b, x, b);
    dc.DrawLine(x, b, x, y);
    const int px = printable.x, py = printable.y;
    const int pr = printable.x + printable.width - 1, pb = printable.y + printable.height - 1;
    if (px != x)
        dc.DrawLine(px, py, px, pb);
    if (pr != r)
        dc.DrawLine(pr, py, pr, pb);
    if (py != y)
        dc.DrawLine(px, py, pr, py);
    if (pb != b)
        dc.DrawLine(px, pb, pr, pb);
    dc.SetPen(wxNullPen);
}
