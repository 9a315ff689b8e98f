// Zooming and scaling the geometry, the view toggles (axes, grid, page
// boundaries, markup) and the scroll bars. Zoom and pan change only how the
// page is shown; the geometry scale changes the figure's size on paper and
// is an undo step of the document.
#include <algorithm>
#include <climits>
#include <cmath>

#include <wx/aui/auibar.h>
#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxKindVisitor.h"
#include "drawing/images/vxMath2DImage.h"
#include "items/vxAttachedItem.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxDistance.h"
#include "items/vxViewTransform.h"
#include "toolkit/WxText.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"

namespace {

// A factor of 1.1 leaves a border of 5 percent of the original size on each side.
constexpr double kZoomMargin = 1.1;
constexpr double kVisibleAreaFactor = 0.9;
// A figure at most this many page units in both directions is not fitted.
constexpr double kSmallestFittedExtent = 15;
// Zoom in stops at a page this wide on the screen, zoom out at this narrow.
constexpr int kWidestPage = 58000;
constexpr int kNarrowestPage = 2;
constexpr int kAxesKind = 11;
constexpr int kMajorGridKind = 9;
constexpr int kPageBoundaryKind = 12;


// Resizes about the centre; a factor below 1 shrinks. A rectangle of 100 by 50 at (0, 0) grown by
// 1.1 becomes 110 by 55 at (-5, -2.5). The corner is moved while the old size is still there to
// subtract.
void Grow(wxRect2DDouble& r, double factor)
{
    const double w = r.m_width * factor, h = r.m_height * factor;
    r.m_x -= (w - r.m_width) / 2;
    r.m_y -= (h - r.m_height) / 2;
    r.m_width = w;
    r.m_height = h;
}

// Truncated toward zero to whole page units.
s_point Centre(const wxRect2DDouble& r)
{
    return s_point(std::trunc(r.m_x + r.m_width / 2), std::trunc(r.m_y + r.m_height / 2));
}

// Not truncated: a region zoomed or scaled to fill the canvas must come out
// centred, also when a page unit is hundreds of pixels on the screen.
s_point ExactCentre(const wxRect2DDouble& r) { return s_point(r.m_x + r.m_width / 2, r.m_y + r.m_height / 2); }

// Stretches the rectangle just enough to hold the point; a point inside changes nothing. A 5 by 5
// square at (10, 10) extended to (0, 20) becomes 15 by 10 at (0, 10).
void Extend(wxRect2DDouble& r, double x, double y)
{
    const double left = std::min(r.m_x, x), top = std::min(r.m_y, y);
    const double right = std::max(r.m_x + r.m_width, x), bottom = std::max(r.m_y + r.m_height, y);
    r = wxRect2DDouble(left, top, right - left, bottom - top);
}

// Scroll positions and sizes in whole page units: truncated, held in the
// int range, 0 for what is not a number.
int ToScrollUnits(double v)
{
    // NaN is the one value unequal to itself. It must be caught here, since clamp would not remove
    // it and converting it to int is undefined.
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The printable area of the page in page units (millimetres).
wxRect2DDouble PrintableArea(vxDoc& doc)
{
    const wxRect p = doc.GetPageSetupData().GetPrintableRect();
    return wxRect2DDouble(p.x, p.y, p.width, p.height);
}

// A rectangle of finite numbers with a size: NaN fails every comparison.
bool IsPositiveSize(const wxRect2DDouble& r)
{
    // Infinity passes the comparisons with 0, so isfinite is asked of the sizes as well as the
    // corner.
    return r.m_width > 0 && r.m_height > 0 && std::isfinite(r.m_x) && std::isfinite(r.m_y) &&
           std::isfinite(r.m_width) && std::isfinite(r.m_height);
}

}  // namespace

// ---- zoom ----

namespace {

// Zoom in stops at a page 58000 pixels wide, zoom out at 2 pixels.
void ZoomStep(vxDrawView& view, bool in)
{
    vxViewTransform* transform = view.GetTransform();
    wxRect paper, printable;
    // The limit is tested on the page's present width on the screen, before the step, so the last
    // step in may end somewhat beyond it. Without page rectangles there is nothing to judge by,
    // and no step is made.
    if (transform == nullptr || !view.GetPageRects(paper, printable) ||
        (in ? paper.width >= kWidestPage : paper.width <= kNarrowestPage))
        return;
    if (in)
        transform->ZoomIn();
    else
        transform->ZoomOut();
    view.UpdateScrollbars();
    view.OnUpdate(nullptr);
    // Zoom and scroll are read back from a figure's text, so a change marks the document modified
    // although it makes no undo step.
    if (vxDoc* doc = view.GetDoc())
        doc->Modify(true);
}

}  // namespace

void vxDrawView::OnZoomIn(wxCommandEvent&) { ZoomStep(*this, true); }

void vxDrawView::OnZoomOut(wxCommandEvent&) { ZoomStep(*this, false); }

void vxDrawView::OnZoomFit(wxCommandEvent&)
{
    if (GetTransform() == nullptr || canvas == nullptr)
        return;
    wxRect2DDouble extent = GetFigureExtent();
    // An empty figure has an extent of no size and leaves the zoom alone. One long side is enough
    // to be fitted: 40 by 2 passes, 15 by 15 does not.
    if (!IsPositiveSize(extent) || (extent.m_width <= kSmallestFittedExtent && extent.m_height <= kSmallestFittedExtent))
        return;
    Grow(extent, kZoomMargin);
    ZoomToRegion(extent);
    UpdateScrollbars();
    if (vxDoc* doc = GetDoc())
        doc->Modify(true);
}

void vxDrawView::OnZoomPage(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (GetTransform() == nullptr || doc == nullptr)
        return;
    // The region comes from the page setup alone, so this works for an empty figure too.
    wxRect2DDouble area = PrintableArea(*doc);
    Grow(area, kZoomMargin);
    ZoomToRegion(area);
    UpdateScrollbars();
    doc->Modify(true);
}

// Returns true only if the new zoom was kept. False covers both a region refused at the start,
// with nothing changed, and a zoom that was made and taken back.
bool vxDrawView::ZoomToRegion(const wxRect2DDouble& region)
{
    vxViewTransform* transform = GetTransform();
    if (!IsPositiveSize(region) || transform == nullptr || canvas == nullptr)
        return false;
    // This is the region's size in pixels at the present zoom, so window divided by device below
    // is a factor relative to that zoom.
    const wxSize device = transform->LogicalSizeToDevice(s_vector(region.m_width, region.m_height));
    const wxSize window = canvas->GetSize();
    // A region that is less than a pixel on the screen, or a canvas of no
    // size, has no zoom that fits it.
    if (device.x <= 0 || device.y <= 0 || window.x <= 0 || window.y <= 0)
        return false;
    const s_point c = ExactCentre(region);
    const s_point m = transform->GetWindowCentreLogical();
    // The region's centre is brought to the window's centre first, because zooming holds the
    // canvas centre in place and would otherwise push the region aside.
    const s_vector pan(m.x - c.x, m.y - c.y);
    transform->Scroll(pan);
    // The smaller ratio keeps the whole region in sight: a region of 400 by 200 pixels in a window
    // of 800 by 600 gives 2 and 3, so f is 2.
    const double f = std::min(static_cast<double>(window.x) / device.x, static_cast<double>(window.y) / device.y);
    transform->Zoom(f);
    bool zoomed = true;
    wxRect paper, printable;
    // The page's new width is known only after the zoom, so the limit is tested afterwards. Zoom
    // and scroll are undone in reverse order, with the inverse factor and the opposite pan.
    if (GetPageRects(paper, printable) && paper.width > kWidestPage) {
        transform->Zoom(1 / f);
        transform->Scroll(s_vector(-pan.x, -pan.y));
        zoomed = false;
    }
    UpdateScrollbars();
    OnUpdate(nullptr);
    return zoomed;
}

void vxDrawView::ZoomToDeviceRect(const wxRect& rect)
{
    vxViewTransform* transform = GetTransform();
    // A rectangle without a positive width and height is ignored, leaving zoom and scroll bars as
    // they were.
    if (rect.width > 0 && rect.height > 0 && transform != nullptr)
        ZoomToRegion(transform->DeviceRectToLogical(rect));
}

void vxDrawView::ZoomBy(double factor)
{
    vxViewTransform* transform = GetTransform();
    wxRect paper, printable;
    // As in ZoomStep, the width is tested before the factor is applied. Unlike there, the document
    // is not marked modified.
    if (transform == nullptr || !GetPageRects(paper, printable) || paper.width >= kWidestPage)
        return;
    transform->Zoom(factor);
    UpdateScrollbars();
    OnUpdate(nullptr);
}

// Takes the zoom as a device scale and the scroll as an absolute pan, not as changes to the
// present ones. Needs a document even when finish is false.
void vxDrawView::RestoreZoom(double zoom, const s_vector& scroll, bool finish)
{
    vxViewTransform* transform = GetTransform();
    vxDoc* doc = GetDoc();
    if (transform == nullptr || doc == nullptr)
        return;
    vxViewTransform::ZoomState state;
    state.zoom = SCReal(zoom);
    state.scroll = scroll;
    transform->SetZoomState(state);
    // Zooming about the canvas centre moved the picture by an amount that
    // depends on this canvas's size: the stored pan places it again.
    transform->SetPicturePan(scroll);
    // With finish false the transform changes but the scroll bars and the picture do not follow,
    // so the caller has to bring them up to date.
    if (finish) {
        doc->Modify(true);
        UpdateScrollbars();
        OnUpdate(nullptr);
    }
}

// ---- the geometry scale ----

void vxDrawView::SetGeometryOrigin(const s_point& logical, bool finish)
{
    vxDoc* doc = GetDoc();
    if (GetTransform() == nullptr || doc == nullptr)
        return;
    // One argument selects the overload that just sets the origin, so this is not a recursion.
    SetGeometryOrigin(logical);
    if (finish) {
        doc->Modify(true);
        UpdateScrollbars();
        OnUpdate(nullptr);
    }
}

bool vxDrawView::SetGeometryScale(double sx, double sy, bool finish)
{
    vxDoc* doc = GetDoc();
    if (GetTransform() == nullptr || doc == nullptr)
        return false;
    const bool set = SetGeometryScale(sx, sy);
    // The update follows finish and not the outcome; the returned flag alone tells whether the
    // scale was accepted.
    if (finish) {
        doc->Modify(true);
        UpdateScrollbars();
        OnUpdate(nullptr);
    }
    return set;
}

void vxDrawView::ScaleGeometryStep(bool up)
{
    vxViewTransform* transform = GetTransform();
    vxDoc* doc = GetDoc();
    if (transform == nullptr || doc == nullptr || canvas == nullptr)
        return;
    // Asked before the undo step is opened, so a figure at the end of the scale range opens none.
    if (!(up ? transform->CanScaleUp() : transform->CanScaleDown()))
        return;
    vxDocUndo undo(doc, up ? _("Scale Geometry Up") : _("Scale Geometry Down"));
    const wxSize client = canvas->GetClientSize();
    // The middle pixel of the client area, counted from 0: a width of 801 gives 400.
    const wxPoint centre((client.x - 1) / 2, (client.y - 1) / 2);
    // The same pixel is noted in page and in world coordinates before the scale changes. The world
    // point is what must stay under it afterwards.
    const s_point logical = transform->DeviceToLogical(centre);
    const s_point world = transform->DeviceToWorld(centre);
    const double oldScale = transform->GetScaleX();
    if (up)
        transform->ScaleUp();
    else
        transform->ScaleDown();
    // The scale is read again after the step, so the items are adjusted by the change that really
    // took place.
    AdjustAttachedItemsForScale(oldScale, transform->GetScaleX());
    const s_point moved = transform->WorldToLogical(world);
    // Puts the world point back under the middle pixel. If it lay at 100 on the page and the new
    // scale moved it to 120, the picture shifts by -20.
    transform->ShiftPicture(s_vector(logical.x - moved.x, logical.y - moved.y));
    doc->Modify(true);
    UpdateScrollbars();
    OnUpdate(nullptr);
    undo.Commit();
}

void vxDrawView::OnScaleGeometryUp(wxCommandEvent&) { ScaleGeometryStep(true); }

void vxDrawView::OnScaleGeometryDown(wxCommandEvent&) { ScaleGeometryStep(false); }

// Enlarges or reduces the figure itself until the region fills the canvas, leaving the zoom as it
// is. It does not redraw; its callers here do that afterwards.
bool vxDrawView::ScaleGeometryToRegion(const wxRect2DDouble& region)
{
    vxViewTransform* transform = GetTransform();
    if (transform == nullptr || canvas == nullptr)
        return false;
    const wxRect window = canvas->GetRect();
    if (window.width <= 0 || window.height <= 0 || !IsPositiveSize(region))
        return false;
    const wxRect2DDouble visible = transform->DeviceRectToLogical(window);
    // Both rectangles are in page units, so their ratio is a scale factor. A visible area of 200
    // by 150 and a region of 50 by 50 give 4 and 3, and the smaller, 3, fits both ways.
    const double f = std::min(visible.m_height / region.m_height, visible.m_width / region.m_width);
    // Kept in world coordinates because the page position of the centre changes with the scale.
    const s_point centre = transform->LogicalToWorld(ExactCentre(region));
    const double s = transform->GetScaleX() * f;
    // Comes before the shift and the adjustment of the items, so a refused scale moves nothing.
    if (!vxViewTransform::IsValidScale(s, s) || !transform->SetUniformScale(s))
        return false;
    const s_point target = ExactCentre(visible);
    const s_point at = transform->WorldToLogical(centre);
    transform->ShiftPicture(s_vector(target.x - at.x, target.y - at.y));
    // The old and new scales are given as 1 to f, which states their ratio.
    AdjustAttachedItemsForScale(1.0, f);
    return true;
}

void vxDrawView::ScaleGeometryToDeviceRect(const wxRect& rect)
{
    vxViewTransform* transform = GetTransform();
    if (transform == nullptr)
        return;
    // A rectangle of no width or height would read as one pixel wide and
    // blow the figure up to it.
    if (rect.width > 0 && rect.height > 0)
        ScaleGeometryToRegion(transform->DeviceRectToLogical(rect));
    // Runs also when the rectangle was refused.
    UpdateScrollbars();
    OnUpdate(nullptr);
}

void vxDrawView::OnScaleGeometryFit(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    vxDocUndo undo(doc, _("Scale Geometry To Fit"));
    wxRect2DDouble extent = GetFigureExtent();
    if (!IsPositiveSize(extent))
        return;
    // The margin makes the figure fill about 91 percent of the canvas, 1 / 1.1, in its tighter
    // direction.
    Grow(extent, kZoomMargin);
    // On a refused scale the function leaves without Commit and without marking the document.
    if (!ScaleGeometryToRegion(extent))
        return;
    doc->Modify(true);
    UpdateScrollbars();
    OnUpdate(nullptr);
    undo.Commit();
}

void vxDrawView::OnScaleGeometryPage(wxCommandEvent&)
{
    vxViewTransform* transform = GetTransform();
    vxDoc* doc = GetDoc();
    if (transform == nullptr || doc == nullptr)
        return;
    const wxRect2DDouble extent = GetFigureExtent();
    if (!IsPositiveSize(extent))
        return;
    vxDocUndo undo(doc, _("Scale Geometry To Page"));
    const wxRect2DDouble area = PrintableArea(*doc);
    // No margin is added here: a printable area of 180 by 260 and a figure of 90 by 100 give 2 and
    // 2.6, so the figure doubles and fills the width exactly.
    const double f = std::min(area.m_width / extent.m_width, area.m_height / extent.m_height);
    // The centre is remembered in world coordinates before the scale changes, then found again on
    // the page to work out the shift.
    const s_point centre = transform->LogicalToWorld(Centre(extent));
    if (!transform->SetUniformScale(transform->GetScaleX() * f))
        return;
    const s_point at = transform->WorldToLogical(centre);
    // Moves the figure's centre to the middle of the printable area, not of the paper; the two
    // differ when the margins are uneven.
    transform->ShiftPicture(s_vector(area.m_x + area.m_width / 2 - at.x, area.m_y + area.m_height / 2 - at.y));
    wxCommandEvent zoom(wxEVT_MENU);
    // The handler ignores its event, so an empty one will do. The zoom then shows the page on
    // which the figure has just been centred.
    OnZoomPage(zoom);
    AdjustAttachedItemsForScale(1.0, f);
    UpdateScrollbars();
    doc->Modify(true);
    undo.Commit();
}

// ---- the buttons: scale or zoom ----

namespace {

using CommandHandler = void (vxDrawView::*)(wxCommandEvent&);

// The button's scale command or its zoom command, by the rule.
void ScaleOrZoom(vxDrawView& view, wxCommandEvent& event, CommandHandler scale, CommandHandler zoom)
{
    (view.*(vxDrawView::DragMovesGeometry() ? scale : zoom))(event);
}

}  // namespace

void vxDrawView::OnButtonZoomIn(wxCommandEvent& event)
{
    // The first handler runs when DragMovesGeometry() is true, the second otherwise; the order of
    // the two pointers matters, as both have the same type.
    ScaleOrZoom(*this, event, &vxDrawView::OnScaleGeometryUp, &vxDrawView::OnZoomIn);
}

void vxDrawView::OnButtonZoomOut(wxCommandEvent& event)
{
    ScaleOrZoom(*this, event, &vxDrawView::OnScaleGeometryDown, &vxDrawView::OnZoomOut);
}

void vxDrawView::OnButtonZoomFit(wxCommandEvent& event)
{
    ScaleOrZoom(*this, event, &vxDrawView::OnScaleGeometryFit, &vxDrawView::OnZoomFit);
}

void vxDrawView::OnButtonZoomPage(wxCommandEvent& event)
{
    ScaleOrZoom(*this, event, &vxDrawView::OnScaleGeometryPage, &vxDrawView::OnZoomPage);
}

bool vxDrawView::SetZoomButtonHelp(wxUpdateUIEvent& event, const wxString& zoomText, const wxString& scaleText)
{
    // Update events can come from something other than this kind of tool bar, such as a menu. The
    // cast then gives null and the function returns false without touching a tooltip.
    auto* bar = dynamic_cast<wxAuiToolBar*>(event.GetEventObject());
    wxAuiToolBarItem* tool = bar != nullptr ? bar->FindTool(event.GetId()) : nullptr;
    if (tool == nullptr)
        return false;
    // Set again at each update event, so the tooltip follows a change of the rule without being
    // told of it.
    tool->SetShortHelp(vxDrawView::DragMovesGeometry() ? scaleText : zoomText);
    return true;
}

namespace {

// The tooltip by the rule; enabled unless conflict resolution locks the tools.
void UpdateZoomButton(vxDrawView& view, wxUpdateUIEvent& event, const wxString& zoomText, const wxString& scaleText)
{
    // The result is not needed: enabling applies whether or not a tool was found.
    view.SetZoomButtonHelp(event, zoomText, scaleText);
    event.Enable(!view.toolsLocked);
}

}  // namespace

void vxDrawView::OnUpdateButtonZoomIn(wxUpdateUIEvent& event)
{
    UpdateZoomButton(*this, event, _("Zoom in"), _("Scale up"));
}

void vxDrawView::OnUpdateButtonZoomOut(wxUpdateUIEvent& event)
{
    UpdateZoomButton(*this, event, _("Zoom out"), _("Scale down"));
}

void vxDrawView::OnUpdateButtonZoomFit(wxUpdateUIEvent& event)
{
    UpdateZoomButton(*this, event, _("Zoom to fit"), _("Scale to fit"));
}

void vxDrawView::OnUpdateButtonZoomPage(wxUpdateUIEvent& event)
{
    UpdateZoomButton(*this, event, _("Zoom to page"), _("Scale to page"));
}

void vxDrawView::OnUpdateButtonZoomSelection(wxUpdateUIEvent& event)
{
    UpdateZoomButton(*this, event, _("Zoom to selection"), _("Scale to selection"));
}

// ---- the view toggles ----

namespace {

// One undo step that shows the style's kind if hidden, hides it if shown.
void FlipVisible(vxDrawView& view, vxDisplayProperties& style, int kind, const wxString& label)
{
    vxDoc* doc = view.GetDoc();
    if (doc == nullptr)
        return;
    vxDocUndo undo(doc, label);
    // The style is a reference to the view's own, so the change takes effect at the redraw that
    // follows.
    style.SetVisible(!style.GetVisible(kind));
    view.OnUpdate(nullptr);
    doc->Modify(true);
    undo.Commit();
}

}  // namespace

void vxDrawView::OnViewAxes(wxCommandEvent&) { FlipVisible(*this, axesStyle, kAxesKind, _("Toggle Axes")); }

void vxDrawView::OnViewGrid(wxCommandEvent&) { FlipVisible(*this, gridStyle, kMajorGridKind, _("Toggle Grid")); }

void vxDrawView::OnViewToggleGrid(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    vxDocUndo undo(doc, _("Toggle Grid"));
    // Cycles through three states: nothing shown, axes alone, axes and grid, then nothing again. A
    // grid shown without axes counts as halfway and goes on to both.
    const bool axes = axesStyle.GetVisible(kAxesKind), grid = gridStyle.GetVisible(kMajorGridKind);
    if (axes && grid) {
        axesStyle.SetVisible(false);
        gridStyle.SetVisible(false);
    } else if (axes || grid) {
        axesStyle.SetVisible(true);
        gridStyle.SetVisible(true);
    } else {
        axesStyle.SetVisible(true);
        gridStyle.SetVisible(false);
    }
    // The document's axis items follow the axes style, so they are brought into line after the
    // style is set and before the redraw.
    SyncAxisItems();
    OnUpdate(nullptr);
    doc->Modify(true);
    undo.Commit();
}

void vxDrawView::OnViewPageBoundaries(wxCommandEvent& event)
{
    // Page boundaries are a default shared through vxDisplayProperties, not a style of this view,
    // so the change makes no undo step and does not mark the document modified.
    vxDisplayProperties::SetDefaultVisible(event.IsChecked(), kPageBoundaryKind);
    OnUpdate(nullptr);
}

void vxDrawView::OnViewToggleMarkup(wxCommandEvent&)
{
    // The flag is static and so not tied to one view, which is why the document's views are all
    // updated.
    vxMath2DImage::showMarkup = !vxMath2DImage::showMarkup;
    if (wxDocument* doc = GetDocument())
        doc->UpdateAllViews();
}

void vxDrawView::OnUpdateViewAxes(wxUpdateUIEvent& event)
{
    event.Check(axesStyle.GetVisible(kAxesKind));
    event.Enable(!toolsLocked);
}

void vxDrawView::OnUpdateViewGrid(wxUpdateUIEvent& event)
{
    event.Check(gridStyle.GetVisible(kMajorGridKind));
    event.Enable(!toolsLocked);
}

void vxDrawView::OnUpdateViewPageBoundaries(wxUpdateUIEvent& event)
{
    // A freshly made style carries the defaults, so this reads back what OnViewPageBoundaries set.
    event.Check(vxDisplayProperties().GetVisible(kPageBoundaryKind));
    event.Enable(!toolsLocked);
}

void vxDrawView::SyncAxisItems()
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    vxDocUndo undo(doc, _(" "));
    // HideAxes takes the opposite sense: true when the axes style is not visible.
    doc->HideAxes(!axesStyle.GetVisible(kAxesKind));
}

void vxDrawView::SetShowAllItems(bool flag)
{
    // Setting the same value again returns early and spares the redraw of the document's views.
    if (flag == showAllItems)
        return;
    showAllItems = flag;
    UpdateScrollbars();
    if (wxDocument* doc = GetDocument())
        doc->UpdateAllViews();
}

// ---- extents and scroll bars ----

// The device box of every item, unclipped, from its corner pixels.
wxRect2DDouble vxDrawView::GetFigureExtent()
{
    const vxViewTransform* transform = GetTransform();
    if (GetDoc() == nullptr || transform == nullptr)
        return wxRect2DDouble(0, 0, 0, 0);
    const wxRect box = GetItemsDeviceExtent(false, false);
    // Both sides must be 0 for the figure to count as empty. A flat box, say 0 by 40 for an
    // upright line, is still converted.
    if (box.width == 0 && box.height == 0)
        return wxRect2DDouble(0, 0, 0, 0);
    return transform->DeviceRectToLogical(box);
}

void vxDrawView::OnSize(wxSizeEvent& event)
{
    // The frame's own size events reach the view too, through the document
    // manager; the bars follow the canvas's size.
    if (canvas != nullptr && event.GetEventObject() == canvas)
        UpdateScrollbars();
    // Skip lets the event go on to other handlers, whichever window it came from.
    event.Skip();
}

// Lays out a scroll range that holds the paper, the figure and what is now in sight, in page
// units. Zoom, scale and size changes end here, so it also refreshes scrollOrigin and drops the
// curve caches.
void vxDrawView::UpdateScrollbars()
{
    vxViewTransform* transform = GetTransform();
    vxDoc* doc = GetDoc();
    if (canvas == nullptr || transform == nullptr || !transform->IsResolutionSet() || doc == nullptr)
        return;
    const wxSize paper = doc->GetPageSetupData().GetPaperSize();
    wxRect2DDouble area(0, 0, paper.x, paper.y);
    // A figure of one point has an extent of no size, still to be scrolled to.
    const wxRect2DDouble figure = GetFigureExtent();
    // An empty figure gives the point (0, 0), which is already a corner of the paper and changes
    // nothing.
    Extend(area, figure.m_x, figure.m_y);
    Extend(area, figure.m_x + figure.m_width, figure.m_y + figure.m_height);
    Grow(area, kZoomMargin);

    const wxSize client = canvas->GetClientSize();
    const s_point p1 = transform->DeviceToLogical(wxPoint(0, 0));
    // The far corner is the last pixel inside the client area, hence the minus 1.
    const s_point p2 = transform->DeviceToLogical(wxPoint(client.x - 1, client.y - 1));
    wxRect2DDouble visible(p1.x.value, p1.y.value, p2.x.value - p1.x.value, p2.y.value - p1.y.value);
    // The visible area is shrunk before it is joined to the range, so a view slightly past the
    // edge does not stretch the range to its full width. A width of 100 starting at -200 counts as
    // 90 starting at -195.
    Grow(visible, kVisibleAreaFactor);
    Extend(area, visible.m_x, visible.m_y);
    Extend(area, visible.m_x + visible.m_width, visible.m_y + visible.m_height);

    const s_vector thumb = transform->DeviceSizeToLogical(client);
    // Because of that shrinking the window may begin before the range does. In the same example
    // -200 minus -195 is -5, which is held at 0, as a scroll position cannot be negative.
    const int x = std::max(0, ToScrollUnits(p1.x.value - area.m_x));
    const int y = std::max(0, ToScrollUnits(p1.y.value - area.m_y));
    // The arguments are position, thumb size and range, in whole page units for both bars.
    canvas->SetScrollbar(wxHORIZONTAL, x, ToScrollUnits(thumb.x.value), ToScrollUnits(area.m_width), true);
    canvas->SetScrollbar(wxVERTICAL, y, ToScrollUnits(thumb.y.value), ToScrollUnits(area.m_height), true);
    const s_vector pan = transform->GetScroll();
    // Keeps the rule that the pan equals minus the sum of scrollOrigin and the bar's position. A
    // pan of -30 at position 50 gives an origin of -20; moving the bar to 60 then means a pan of
    // -40.
    scrollOrigin = s_vector(-pan.x - SCReal(x), -pan.y - SCReal(y));
    // Curves are computed over the ranges the view shows, so lines cached for the old view no
    // longer fit.
    doc->InvalidateCurveCaches();
}
