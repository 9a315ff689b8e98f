// The plot window: its layers from the record, its painting, the frame, and
// what the figure's plot box asks of it.
#include "dialogs/vxPlotWindow.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/weakref.h>

#include "dialogs/vxVariablePlot.h"
#include "symbolic/core/SCName.h"
#include "document/vxDisplayProperties.h"
#include "symbolic/nodes/SymVariableArray.h"
#include "toolkit/PixelGeometry.h"

wxDEFINE_EVENT(PlotZoomBoxDoneEvent, wxCommandEvent);
wxDEFINE_EVENT(PlotTraceTextEvent, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(vxPlotWindow, mpWindow);

wxBEGIN_EVENT_TABLE(vxPlotWindow, mpWindow)
    EVT_MOUSE_EVENTS(vxPlotWindow::OnMouse)
    EVT_PAINT(vxPlotWindow::OnPaint)
    EVT_SIZE(vxPlotWindow::OnSize)
wxEND_EVENT_TABLE()

namespace {

// A colour that is not set gives black, and a width of 0 or less gives 1.
wxPen PenOf(const wxColour& colour, int width, int style)
{
    wxPen pen(colour.IsOk() ? colour : *wxBLACK, std::max(1, width), wxPENSTYLE_SOLID);
    ApplyPenStyle(pen, style);
    return pen;
}

// World y grows upwards and pixel y downwards, so corners converted from the world come in mixed
// order. Both corners are included: (10, 50) and (30, 20) give x 10, y 20, width 21, height 31.
// The width is thus at least 1, which leaves 0 free to mean a frame not yet placed.
wxRect RectWithCorners(const wxPoint& a, const wxPoint& b)
{
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

}  // namespace

vxPlotWindow::vxPlotWindow(wxWindow* parent, const std::shared_ptr<vxPlotData>& data, const wxPoint& pos,
                           const wxSize& size, long style)
    : mpWindow(parent, wxID_ANY, pos, size, style), data_(data ? data : std::make_shared<vxPlotData>())
{
    doubleBuffering = true;
    RebuildLayers();
}

void vxPlotWindow::SetPlotData(const std::shared_ptr<vxPlotData>& data)
{
    // A null keeps the present record. Passing the record already held is normal: it rebuilds the
    // layers after the record was edited in place.
    if (!data)
        return;
    data_ = data;
    RebuildLayers();
}

void vxPlotWindow::RebuildLayers()
{
    // Pens, fonts and colours are copied into the layers here, so a change of style in the record
    // shows only after another rebuild.
    RemoveAllLayers();
    const vxPlotProperties& style = data_->style;
    const wxPen axisPen = PenOf(style.axesColour, style.axesWidth, style.axesStyle);
    const auto dressAxis = [&](mpLayer* axis) {
        axis->pen = axisPen;
        if (style.axesFont.IsOk())
            axis->font = style.axesFont;
        axis->textColour = style.axesFontColour;
        AddLayer(axis);
    };
    dressAxis(new mpScaleX(NameDisplayText(data_->variable), 2, true));
    dressAxis(new mpScaleY(u"", 2, true));
    bool any = false;
    wxRect2DDouble united(0, 0, 0, 0);
    for (int i = 0; i < data_->GetOutputCount(); ++i) {
        auto* layer = new vxVariablePlot(data_->variable, data_->results[i], data_->minimum, data_->maximum, 0);
        layer->pen = PenOf(style.GetLayerColour(i), style.GetLayerWidth(i), style.GetLayerStyle(i));
        if (style.axesFont.IsOk())
            layer->font = style.axesFont;
        layer->textColour = style.GetLayerColour(i);
        const wxRect2DDouble box(layer->GetMinX(), layer->GetMinY(), layer->GetMaxX() - layer->GetMinX(),
                                 layer->GetMaxY() - layer->GetMinY());
        // The first curve replaces the starting rectangle instead of being united with it, since
        // that would pull the origin in: a curve from 5 to 8 would give a box from 0 to 8.
        if (any)
            wxRect2DDouble::Union(united, box, &united);
        else
            united = box;
        any = true;
        AddLayer(layer);
    }
    // Only a record without a region is fitted to its curves; one that has a region keeps it. The
    // scales are fitted to the frame's pixels, not the window's, and only once a paint has placed
    // the frame; until then the record's scales stand.
    if (!data_->HasViewRegion() && any) {
        data_->boundaryX = united.m_x;
        data_->boundaryY = united.m_y;
        data_->boundaryWidth = united.m_width;
        data_->boundaryHeight = united.m_height;
        if (framePixels_.width > 0)
            data_->SetViewRegion(united, framePixels_.width, framePixels_.height);
    }
    posX = data_->panX;
    posY = data_->panY;
    UpdateView();
    SetScaleX(data_->scaleX);
    if (data_->scaleY != 0)
        scaleY = mpClampScale(data_->scaleY);
    UpdateView();
    UpdateView();
}

// ---- modes ----

void vxPlotWindow::SetPanMode()
{
    // Each switch makes a new mode object, so no drag or marker is carried over from the mode
    // before.
    mode_ = std::make_shared<vxPlotPanMode>(this);
    ApplyModeCursor();
}

void vxPlotWindow::SetZoomBoxMode()
{
    mode_ = std::make_shared<vxPlotZoomBoxMode>(this);
    ApplyModeCursor();
}

void vxPlotWindow::SetTraceMode()
{
    mode_ = std::make_shared<vxPlotTraceMode>(this);
    ApplyModeCursor();
}

void vxPlotWindow::ApplyModeCursor()
{
    if (mode_)
        SetCursor(mode_->GetCursor());
}

void vxPlotWindow::OnMouse(wxMouseEvent& event)
{
    // Held while the mode runs: a mode may replace itself.
    const std::shared_ptr<PlotMode> mode = mode_;
    if (mode)
        mode->OnMouseEvent(event);
    // The parent gets the event after the mode, with the position still in this window's pixels.
    if (GetParent() != nullptr)
        GetParent()->GetEventHandler()->ProcessEvent(event);
}

// ---- view ----

wxRealPoint vxPlotWindow::PixelToWorld(const wxPoint& pixel) const
{
    const mpView view = GetView();
    return wxRealPoint(mpPixelToWorldX(view, pixel.x), mpPixelToWorldY(view, pixel.y));
}

wxPoint vxPlotWindow::WorldToPixel(const wxRealPoint& world) const
{
    // The result is in whole pixels, so converting it back gives the world point only to within
    // about a pixel.
    const mpView view = GetView();
    return wxPoint(mpWorldToPixelX(view, world.x), mpWorldToPixelY(view, world.y));
}

void vxPlotWindow::ZoomToRect(const wxRect& r)
{
    // An empty rectangle would mean a division by zero below.
    if (r.width == 0 || r.height == 0)
        return;
    double newScaleX = scaleX, newScaleY = scaleY;
    if (framePixels_.width > 0) {
        // The dragged box is to fill the frame: with a frame 400 pixels wide, a box of 100
        // multiplies scaleX by 4. Each axis has its own factor, so the proportions may change.
        // With no frame placed, the scales stay and only the centre moves.
        newScaleX = scaleX * (static_cast<double>(framePixels_.width) / r.width);
        newScaleY = scaleY * (static_cast<double>(framePixels_.height) / r.height);
    }
    // The new centre is the world point at the middle of the box, so it must be worked out before
    // the scales change. With scrX 640, scaleX 50 and a box at 400 that is 100 wide, the middle is
    // 450, and posX grows by 130 / 50 = 2.6.
    const double newPosX = posX + ((r.x + r.width / 2) - scrX / 2) / scaleX;
    const double newPosY = posY + (scrY / 2 - (r.y + r.height / 2)) / scaleY;
    SetScaleX(newScaleX);
    if (newScaleY != 0)
        scaleY = mpClampScale(newScaleY);
    UpdateView();
    posX = newPosX;
    UpdateView();
    posY = newPosY;
    UpdateView();
}

bool vxPlotWindow::FindNearestCurvePoint(const wxRealPoint& p, const wxRect2DDouble& search, wxRealPoint& nearest,
                                         vxVariablePlot& layer) const
{
    // nearest and layer are written only when a curve point lies inside the search box; otherwise
    // the caller's values stay.
    bool found = false;
    double best = 0;
    const s_point target(SCReal(p.x), SCReal(p.y));
    for (const auto& [key, base] : layers_) {
        const auto* curve = dynamic_cast<const vxVariablePlot*>(base);
        s_point q;
        if (curve == nullptr || !curve->NearestPoint(target, q, std::fabs(scaleX), std::fabs(scaleY)))
            continue;
        // A curve's nearest point may lie beyond the snap distance, so it is tested here; points
        // on the edge of the box count as inside.
        const bool inside = q.x.value >= search.m_x && q.x.value <= search.m_x + search.m_width &&
                            q.y.value >= search.m_y && q.y.value <= search.m_y + search.m_height;
        if (!inside)
            continue;
        // In pixels: the nearest curve is the one nearest on the screen.
        const double distance = std::hypot((q.x.value - p.x) * scaleX, (q.y.value - p.y) * scaleY);
        if (!found || distance < best) {
            found = true;
            best = distance;
            nearest = wxRealPoint(q.x.value, q.y.value);
            layer = *curve;
        }
    }
    return found;
}

void vxPlotWindow::DrawLayersFor(wxDC& dc, const wxRect& rect, const mpView& view, double fontFactor,
                                 unsigned char alpha)
{
    // The curves are sampled first, so that the axes leave out the labels
    // the curves would strike through.
    std::vector<std::pair<wxPoint, wxPoint>> pieces;
    for (auto& [key, layer] : layers_)
        if (auto* curve = dynamic_cast<vxVariablePlot*>(layer))
            for (const vxLineCachePiece& piece : curve->Sample(rect, view.cx, view.cy, view.scaleX, view.scaleY))
                pieces.emplace_back(wxPoint(mpWorldToPixelX(view, piece.from.x.value), mpWorldToPixelY(view, piece.from.y.value)),
                                    wxPoint(mpWorldToPixelX(view, piece.to.x.value), mpWorldToPixelY(view, piece.to.y.value)));
    // The test refers to the local list of pieces, so it must not be used after this call returns.
    const auto crossed = [&pieces](const wxRect& box) {
        return std::any_of(pieces.begin(), pieces.end(),
                           [&](const auto& piece) { return RectIntersectsSegment(box, piece.first, piece.second); });
    };
    for (auto& [key, layer] : layers_) {
        // The font is scaled for this drawing only and put back afterwards. Otherwise the factor
        // would build up: at 0.5, a 12 point font would be drawn at 6, then at 3.
        const wxFont kept = layer->font;
        wxFont scaled = kept;
        if (scaled.IsOk() && fontFactor != 1.0)
            scaled.SetPointSize(std::max(1, static_cast<int>(scaled.GetPointSize() * fontFactor)));
        layer->font = scaled;
        if (auto* curve = dynamic_cast<vxVariablePlot*>(layer)) {
            curve->DrawSampled(dc, rect, view.cx, view.cy, view.scaleX, view.scaleY, alpha);
        } else if (auto* axis = dynamic_cast<mpScaleX*>(layer)) {
            axis->SetLabelObstacle(crossed);
            axis->PlotInView(dc, rect, view.cx, view.cy, view.scaleX, view.scaleY, alpha);
            // Taken away at once, so that the axis does not keep a test whose pieces are gone.
            axis->SetLabelObstacle(nullptr);
        } else {
            layer->PlotInView(dc, rect, view.cx, view.cy, view.scaleX, view.scaleY, alpha);
        }
        layer->font = kept;
    }
}

void vxPlotWindow::DrawLayersInto(wxDC& dc, const wxRect& rect, double fontFactor, unsigned char alpha)
{
    // The window's own centre and scales are used, so a larger rectangle shows more of the world,
    // not the same part enlarged.
    DrawLayersFor(dc, rect, mpView{rect.x, rect.y, rect.width, rect.height, posX, posY, scaleX, scaleY}, fontFactor,
                  alpha);
}

void vxPlotWindow::Draw(wxDC& dc, const wxRect& area, double fontScale)
{
    if (area.width <= 0 || area.height <= 0)
        return;
    // Without a region, or with one of no height, which cannot be divided by, the window's live
    // view is drawn instead.
    if (!data_->HasViewRegion() || data_->boundaryHeight == 0) {
        DrawLayersInto(dc, area, fontScale, 255);
        return;
    }
    // The box shows its region whatever its size on the screen.
    const mpView view{area.x,
                      area.y,
                      area.width,
                      area.height,
                      data_->boundaryX + data_->boundaryWidth / 2,
                      data_->boundaryY + data_->boundaryHeight / 2,
                      mpClampScale(area.width / data_->boundaryWidth),
                      mpClampScale(area.height / data_->boundaryHeight)};
    // The scales follow the area: a region 6 units wide gives 50 pixels per unit in an area of 300
    // pixels and 100 in one of 600, with the same 6 units shown.
    DrawLayersFor(dc, area, view, fontScale, 255);
}

// ---- painting ----

void vxPlotWindow::SetFrameRect(const wxRect2DDouble& frame)
{
    frame_ = frame;
    // An empty pixel rectangle marks the frame as not placed; the next paint places it from the
    // view in force then.
    framePixels_ = wxRect(0, 0, 0, 0);
}

void vxPlotWindow::DrawFrame(wxDC& dc)
{
    if (frame_.m_width <= 0)
        return;
    // Placed once and then kept in pixels: panning and zooming move the curves beneath a frame
    // that stays still on the screen.
    if (framePixels_.width == 0)
        framePixels_ = RectWithCorners(WorldToPixel(wxRealPoint(frame_.m_x, frame_.m_y)),
                                       WorldToPixel(wxRealPoint(frame_.m_x + frame_.m_width, frame_.m_y + frame_.m_height)));
    const wxPen kept = dc.GetPen();
    dc.SetDeviceOrigin(0, 0);
    dc.SetPen(vxDisplayProperties().MakePen(12));
    dc.DrawRectangle(framePixels_);
    dc.SetPen(kept);
}

void vxPlotWindow::OnPaint(wxPaintEvent&)
{
    // Held for the whole paint, so both drawing calls go to the same mode.
    const std::shared_ptr<PlotMode> mode = mode_;
    wxPaintDC paint(this);
    ReadClientSize();
    wxMemoryDC& buffer = Buffer();
    {
        // The inner block ends this context before the blit, because a graphics context may hold
        // drawing back until it is destroyed.
        wxGCDC dc(buffer);
        dc.SetDeviceOrigin(0, 0);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(0, 0, scrX, scrY);
        // The rectangle is filled with the background brush, so the frame has to come before the
        // halo and the layers or it would cover them.
        DrawFrame(dc);
        if (mode)
            mode->DrawBeforeLayers(dc);
        // The origin is set back between the steps, so that an offset left by one cannot shift the
        // next.
        dc.SetDeviceOrigin(0, 0);
        DrawLayersFor(dc, wxRect(0, 0, scrX, scrY), GetView(), 1.0, 255);
        dc.SetDeviceOrigin(0, 0);
        if (mode)
            mode->DrawAfterLayers(dc);
    }
    buffer.SetDeviceOrigin(0, 0);
    paint.SetDeviceOrigin(0, 0);
    paint.Blit(0, 0, scrX, scrY, &buffer, 0, 0);
}

void vxPlotWindow::OnSize(wxSizeEvent& event)
{
    if (framePixels_.width <= 0) {
        mpWindow::OnSize(event);
        return;
    }
    // The corners are turned into world points while the old size is in force and back into pixels
    // once the new size is read, so the frame stays on the same part of the plot. Both steps count
    // the last pixel, so resizing does not make the frame creep.
    const wxRealPoint a = PixelToWorld(framePixels_.GetTopLeft());
    const wxRealPoint b = PixelToWorld(framePixels_.GetBottomRight());
    mpWindow::OnSize(event);
    ReadClientSize();
    framePixels_ = RectWithCorners(WorldToPixel(a), WorldToPixel(b));
}

// ---- what the box asks ----

bool vxPlotWindow::UsesAnyVariable(const SymVariableArray& variables) const
{
    // Only the variable the plot is drawn over is looked for, not others that the curves'
    // expressions may contain.
    return vxHasVariableNamed(variables, data_->variable);
}

bool vxPlotWindow::UsesVariables(const SymVariableArray& variables) const { return UsesAnyVariable(variables); }

void vxPlotWindow::UpdateVariables(const SymVariableArray& variables) { AssignVariableValues(variables); }

void vxPlotWindow::AssignVariableValues(const SymVariableArray& variables)
{
    for (auto& [key, base] : layers_)
        if (auto* curve = dynamic_cast<vxVariablePlot*>(base))
            curve->GetExpression().EvaluateWithVariables(variables);
}

void vxPlotWindow::RefreshMeasurement(const vxResult& result)
{
    // Record and curves are both updated: the curves show the new result without a rebuild, and a
    // later rebuild from the record does not bring the old one back.
    data_->UpdateOutput(result);
    for (auto& [key, base] : layers_)
        if (auto* curve = dynamic_cast<vxVariablePlot*>(base))
            curve->ReloadIfNamed(result);
}

void vxPlotWindow::RenameMeasurement(const std::u16string& oldName, const std::u16string& newName)
{
    data_->RenameOutputs(oldName, newName);
    for (auto& [key, base] : layers_)
        if (auto* curve = dynamic_cast<vxVariablePlot*>(base))
            curve->RenameIfNamed(oldName, newName);
}

bool vxPlotWindow::DropMeasurementsWithoutVariable()
{
    // Runs from the end because a removal moves the later entries down: after removing 1 of 0, 1,
    // 2, the former 2 is at 1 and has been checked already. An entry without a scalar is dropped
    // too. The answer is also true for a record that was empty before.
    for (int i = data_->GetOutputCount() - 1; i >= 0; --i) {
        std::optional<SymScalar> scalar = data_->GetOutputScalar(i);
        SymScalar node;
        if (!scalar || !vxVariablePlot::FindNamedVariable(*scalar, data_->variable, node))
            data_->RemoveOutputAt(i);
    }
    return data_->GetOutputCount() == 0;
}

bool vxPlotWindow::CheckResults()
{
    // When nothing is left the layers are not rebuilt; the caller learns it from the answer.
    const int before = data_->GetOutputCount();
    const bool empty = DropMeasurementsWithoutVariable();
    // The curves of dropped entries must not stay on the screen.
    if (!empty && data_->GetOutputCount() != before)
        RebuildLayers();
    return empty;
}

void vxPlotWindow::RemoveMeasurement(const vxResult& result)
{
    data_->RemoveOutput(result);
    RebuildLayers();
}

// ---- the hidden frame ----

vxPlotFrame::vxPlotFrame(wxWindowID id, const wxPoint& pos, const wxSize& size,
                         const std::shared_ptr<vxPlotData>& data)
    : wxFrame(nullptr, id, wxString(), pos, size, 0, "frame"), plot_(new vxPlotWindow(this, data, pos, size, 0))
{
}

std::shared_ptr<vxPlot> vxMakePlotWindow(const std::shared_ptr<vxPlotData>& data, const wxSize& size)
{
    // A window needs a parent, so a frame that is not shown here carries the plot window as its
    // child.
    auto* frame = new vxPlotFrame(wxID_ANY, wxDefaultPosition, size, data);
    // The toolkit destroys what is left of the frames at exit.
    wxWeakRef<vxPlotFrame> weak(frame);
    // The deleter ignores the pointer it is given and asks the weak reference, which turns null
    // when the frame is destroyed; a frame already gone is thus not destroyed twice.
    std::shared_ptr<vxPlotFrame> owner(frame, [weak](vxPlotFrame*) mutable {
        if (weak)
            weak->Destroy();
    });
    // The returned pointer gives the plot but shares ownership of the frame. When the last copy
    // goes, the frame is destroyed and takes the plot window with it.
    return std::shared_ptr<vxPlot>(owner, frame->GetPlot());
}
