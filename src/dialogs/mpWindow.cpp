// The plotting widget set: layers, axes and the window that pans and zooms.
#include "dialogs/mpWindow.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include "toolkit/PixelGeometry.h"
#include "toolkit/WxText.h"

namespace {

// The given alpha replaces the colour's own rather than scaling it, so drawing a layer repeatedly
// at alpha 128 stays at 128 and does not fade further.
wxColour WithAlpha(const wxColour& colour, unsigned char alpha)
{
    return wxColour(colour.Red(), colour.Green(), colour.Blue(), alpha);
}

// Tick marks are this long; names and labels stand this far from the axis.
constexpr int kTickLength = 4;
constexpr int kLabelGap = 4;
// Tick labels stand clear of their tick marks' ends.
constexpr int kTickLabelGap = kTickLength + 2;
// How far a tick label keeps from another axis and from the curves.
constexpr int kLabelClearance = 1;

// Remembers the context's origin and clipping and restores them: the axes
// draw about the middle of their rectangle.
class CentredOrigin {
public:
    // The clipping rectangle is in logical coordinates, so it is set while the old origin still
    // holds; after the move it would land half a view too far right and down. For a 200 by 100
    // rectangle at (50, 20) and an old origin of (0, 0), the new origin is (150, 70).
    CentredOrigin(wxDC& dc, const wxRect& rect) : dc_(dc)
    {
        dc.GetDeviceOrigin(&ox_, &oy_);
        dc.SetClippingRegion(rect);
        dc.SetDeviceOrigin(ox_ + rect.x + rect.width / 2, oy_ + rect.y + rect.height / 2);
    }
    ~CentredOrigin()
    {
        dc_.DestroyClippingRegion();
        dc_.SetDeviceOrigin(ox_, oy_);
    }

private:
    wxDC& dc_;
    wxCoord ox_ = 0, oy_ = 0;
};

// Without tick marks the ticks are dotted lines across the view.
void DrawGridLine(wxDC& dc, wxPen& pen, int x1, int y1, int x2, int y2)
{
    // The pen is the layer's own, passed by reference, so the solid style has to come back after
    // the line. It is selected a second time because the context would otherwise go on drawing
    // with the dotted one.
    pen.SetStyle(wxPENSTYLE_DOT);
    dc.SetPen(pen);
    dc.DrawLine(x1, y1, x2, y2);
    pen.SetStyle(wxPENSTYLE_SOLID);
    dc.SetPen(pen);
}

mpView ViewOf(const wxRect& rect, double centreX, double centreY, double scaleX, double scaleY)
{
    return mpView{rect.x, rect.y, rect.width, rect.height, centreX, centreY, scaleX, scaleY};
}

}  // namespace

// ---- layers ----

mpLayer::mpLayer() : font(*wxNORMAL_FONT), pen(*wxBLACK_PEN) {}

void mpLayer::PlotInView(wxDC&, const wxRect&, double, double, double, double, unsigned char) {}

// Changes the layer's pen and text colour for good, not just the context. An unset textColour
// stays unset, and black with the alpha stands in for it. Call this before measuring text, since
// extents depend on the font selected here.
void mpLayer::SelectWithAlpha(wxDC& dc, unsigned char alpha)
{
    pen.SetColour(WithAlpha(pen.GetColour(), alpha));
    if (textColour.IsOk())
        textColour = WithAlpha(textColour, alpha);
    dc.SetPen(pen);
    dc.SetFont(font);
    dc.SetTextForeground(textColour.IsOk() ? textColour : WithAlpha(*wxBLACK, alpha));
}

// The placement given here lasts until the first drawing, when PlotInView replaces it with the one
// worked out from the view.
mpScaleX::mpScaleX(const std::u16string& name, int placement, bool ticks) : placement_(placement), ticks_(ticks)
{
    SetName(name);
    font = *wxSMALL_FONT;
    pen = *wxGREY_PEN;
}

// mpScaleY inherits this method and still draws vertically, because PlotInView is virtual.
void mpScaleX::Plot(wxDC& dc, mpWindow& w)
{
    PlotInView(dc, wxRect(0, 0, w.scrX, w.scrY), w.posX, w.posY, w.scaleX, w.scaleY, 255);
}

// Tests from cheap to costly: inside the view, clear of the other axis, clear of the obstacle. The
// box counts from the view's middle, as the offsets of the axis places do. A 7 pixel wide label
// centred on column 0 covers -3 to 3, so a vertical axis at column 0 suppresses it; its tick mark
// is still drawn.
bool mpScaleX::LabelStandsClear(const wxRect& box, const wxRect& rect, const mpView& view, bool horizontal) const
{
    const int hw = rect.width / 2, hh = rect.height / 2;
    if (!wxRect(-hw, -hh, rect.width, rect.height).Contains(box))
        return false;
    const wxRect clear = InflatedRect(box, kLabelClearance);
    // The axes come in pairs: the other one's line runs across the view.
    if (horizontal) {
        const int column = mpVerticalAxisPlace(view).offset;
        if (clear.x <= column && column <= clear.GetRight())
            return false;
    } else {
        const int row = mpHorizontalAxisPlace(view).offset;
        if (clear.y <= row && row <= clear.GetBottom())
            return false;
    }
    // The obstacle works in the drawing call's pixels, so the origin shift made by CentredOrigin
    // is added back. With rect.x 50 and width 200, column 0 becomes 150. Without an obstacle,
    // passing the earlier tests is enough.
    return !obstacle_ || !obstacle_(wxRect(clear.x + rect.x + hw, clear.y + rect.y + hh, clear.width, clear.height));
}

void mpScaleX::PlotInView(wxDC& dc, const wxRect& rect, double centreX, double centreY, double scaleX,
                          double scaleY, unsigned char alpha)
{
    CentredOrigin origin(dc, rect);
    SelectWithAlpha(dc, alpha);
    const mpView view = ViewOf(rect, centreX, centreY, scaleX, scaleY);
    const int hw = rect.width / 2;
    const mpAxisPlace place = mpHorizontalAxisPlace(view);
    // Stored so that GetPlacement reports what was drawn last; it is not an input to the next
    // drawing.
    placement_ = place.placement;
    const int M = place.offset;
    const bool flipped = placement_ == 4;
    dc.DrawLine(-hw, M, hw, M);
    const auto width = [&](const std::string& text) { return dc.GetTextExtent(wxString(text)).x; };
    for (const mpTick& tick : mpHorizontalTicks(view, width)) {
        if (ticks_) {
            dc.DrawLine(tick.offset, M, tick.offset, flipped ? M - kTickLength : M + kTickLength);
        } else {
            // Twice the view's height is more than needed, and the clipping set by CentredOrigin
            // cuts the line to the rectangle.
            DrawGridLine(dc, pen, tick.offset, -rect.height, tick.offset, rect.height);
        }
        if (!tick.labelled)
            continue;
        const wxSize size = dc.GetTextExtent(wxString(tick.label));
        // Centred on the tick and clear of its mark. For a 20 by 10 label at offset 40 with the
        // axis on row 0, the corner is (30, 6), or (30, -16) when flipped.
        const wxPoint at(tick.offset - size.x / 2, flipped ? M - size.y - kTickLabelGap : M + kTickLabelGap);
        if (LabelStandsClear(wxRect(at, size), rect, view, true))
            dc.DrawText(wxString(tick.label), at);
    }
    // The name ends kLabelGap short of the right edge, above the axis. When flipped, the tick
    // labels are above as well, so it moves up by a further text height: with 10 pixel text and M
    // at 0, from row -14 to row -24. Placement 0 draws no name.
    if (placement_ != 0 && !name_.empty()) {
        const wxSize size = dc.GetTextExtent(ToWxString(name_));
        dc.DrawText(ToWxString(name_), hw - size.x - kLabelGap,
                    flipped ? M - 2 * size.y - kLabelGap : M - size.y - kLabelGap);
    }
}

// Runs in the same order as mpScaleX::PlotInView with rows and columns exchanged: origin, then pen
// and font, then placement, then ticks. Tick marks and labels stand left of the axis, or right of
// it when flipped.
void mpScaleY::PlotInView(wxDC& dc, const wxRect& rect, double centreX, double centreY, double scaleX,
                          double scaleY, unsigned char alpha)
{
    CentredOrigin origin(dc, rect);
    SelectWithAlpha(dc, alpha);
    const mpView view = ViewOf(rect, centreX, centreY, scaleX, scaleY);
    const int hh = rect.height / 2;
    const mpAxisPlace place = mpVerticalAxisPlace(view);
    placement_ = place.placement;
    const int A = place.offset;
    const bool flipped = placement_ == 4;
    dc.DrawLine(A, -hh, A, hh);
    const auto height = [&](const std::string& text) { return dc.GetTextExtent(wxString(text)).y; };
    for (const mpTick& tick : mpVerticalTicks(view, height)) {
        if (ticks_) {
            if (flipped)
                dc.DrawLine(A, tick.offset, A + kTickLength, tick.offset);
            else
                dc.DrawLine(A - kTickLength, tick.offset, A, tick.offset);
        } else {
            DrawGridLine(dc, pen, -rect.width, tick.offset, rect.width, tick.offset);
        }
        if (!tick.labelled)
            continue;
        const wxSize size = dc.GetTextExtent(wxString(tick.label));
        // Subtracting the label's width makes labels of different lengths end at the same column
        // beside the axis; flipped ones start at a common column instead.
        const wxPoint at(flipped ? A + kTickLabelGap : A - size.x - kTickLabelGap, tick.offset - size.y / 2);
        if (LabelStandsClear(wxRect(at, size), rect, view, false))
            dc.DrawText(wxString(tick.label), at);
    }
    if (placement_ != 0 && !name_.empty()) {
        const wxSize size = dc.GetTextExtent(ToWxString(name_));
        // The name sits at the top, on the side away from the tick labels. With hh 100 and 10
        // pixel text its row is -96, or -86 when flipped.
        if (flipped)
            dc.DrawText(ToWxString(name_), A - size.x - kLabelGap, size.y + kLabelGap - hh);
        else
            dc.DrawText(ToWxString(name_), A + kLabelGap, kLabelGap - hh);
    }
}

// ---- the window ----

wxIMPLEMENT_DYNAMIC_CLASS(mpWindow, wxScrolledWindow);

// The scroll entries share one handler, which reads the bar's position instead of the kind of
// event. The menu entries work because PopupMenu sends the chosen command to this window.
wxBEGIN_EVENT_TABLE(mpWindow, wxScrolledWindow)
    EVT_PAINT(mpWindow::OnPaint)
    EVT_SIZE(mpWindow::OnSize)
    EVT_SCROLLWIN_TOP(mpWindow::OnScroll)
    EVT_SCROLLWIN_BOTTOM(mpWindow::OnScroll)
    EVT_SCROLLWIN_LINEUP(mpWindow::OnScroll)
    EVT_SCROLLWIN_LINEDOWN(mpWindow::OnScroll)
    EVT_SCROLLWIN_PAGEUP(mpWindow::OnScroll)
    EVT_SCROLLWIN_PAGEDOWN(mpWindow::OnScroll)
    EVT_SCROLLWIN_THUMBTRACK(mpWindow::OnScroll)
    EVT_SCROLLWIN_THUMBRELEASE(mpWindow::OnScroll)
    EVT_MIDDLE_UP(mpWindow::OnShowPopupMenu)
    EVT_RIGHT_UP(mpWindow::OnShowPopupMenu)
    EVT_RIGHT_DOWN(mpWindow::OnRightDown)
    EVT_MOUSEWHEEL(mpWindow::OnMouseWheel)
    EVT_MOTION(mpWindow::OnMouseMove)
    EVT_MENU(mpID_CENTER, mpWindow::OnCenter)
    EVT_MENU(mpID_FIT, mpWindow::OnFit)
    EVT_MENU(mpID_ZOOM_IN, mpWindow::OnZoomIn)
    EVT_MENU(mpID_ZOOM_OUT, mpWindow::OnZoomOut)
    EVT_MENU(mpID_LOCKASPECT, mpWindow::OnLockAspect)
    EVT_MENU(mpID_HELP_MOUSE, mpWindow::OnMouseHelp)
wxEND_EVENT_TABLE()

mpWindow::mpWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style, "mathplot")
{
    BuildMenu();
    SetBackgroundColour(*wxWHITE);
    SetMinSize(wxSize(128, 128));
    // With this style the background is not erased before a paint event, so PaintLayers must fill
    // the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    UpdateView();
}

// The bitmap has to leave the context before it is freed. Left to the members' own destruction,
// buffer_ would go first, being declared after bufferDC_, while still selected.
mpWindow::~mpWindow()
{
    bufferDC_.SelectObject(wxNullBitmap);
    buffer_.reset();
    RemoveAllLayers();
}

void mpWindow::BuildMenu()
{
    menu_.Append(mpID_CENTER, _("Center"), _("Center plot view to this position"));
    menu_.Append(mpID_FIT, _("Fit"), _("Set plot view to show all items"));
    menu_.Append(mpID_ZOOM_IN, _("Zoom in"), _("Zoom in plot view."));
    menu_.Append(mpID_ZOOM_OUT, _("Zoom out"), _("Zoom out plot view."));
    menu_.AppendCheckItem(mpID_LOCKASPECT, _("Lock aspect"), _("Lock horizontal and vertical zoom aspect."));
    menu_.Append(mpID_HELP_MOUSE, _("Show mouse commands..."), _("Show help about the mouse commands."));
}

// The key is the present count. Since layers are removed all together, keys run from 0 without
// gaps, which makes GetLayer's index the order of adding. Do not add one layer twice while
// ownsLayers is set, as each entry is deleted.
bool mpWindow::AddLayer(mpLayer* layer)
{
    if (layer == nullptr)
        return false;
    layers_[static_cast<int>(layers_.size())] = layer;
    UpdateView();
    return true;
}

// Without ownership the pointers are merely dropped and their owner must free them. The stored box
// stays and no repaint is requested.
void mpWindow::RemoveAllLayers()
{
    if (ownsLayers)
        for (auto& [key, layer] : layers_)
            delete layer;
    layers_.clear();
}

mpLayer* mpWindow::GetLayer(std::size_t i) const
{
    const auto it = layers_.find(static_cast<int>(i));
    return it == layers_.end() ? nullptr : it->second;
}

// The first layer with a box replaces the stored one instead of joining it, so the union can also
// shrink when layers change. X ranges of 0 to 2 and -1 to 1 give -1 to 2. Axes report no box and
// do not widen it.
bool mpWindow::UpdateBoundingBox()
{
    bool first = true;
    for (const auto& [key, layer] : layers_) {
        if (!layer->HasBoundingBox())
            continue;
        if (first) {
            box = {layer->GetMinX(), layer->GetMaxX(), layer->GetMinY(), layer->GetMaxY()};
            first = false;
            continue;
        }
        box.minX = std::min(box.minX, layer->GetMinX());
        box.maxX = std::max(box.maxX, layer->GetMaxX());
        box.minY = std::min(box.minY, layer->GetMinY());
        box.maxY = std::max(box.maxY, layer->GetMaxY());
    }
    return !first;
}

void mpWindow::ReadClientSize() { GetClientSize(&scrX, &scrY); }

// One scroll unit is one pixel, and positions count from the box's left and top edges. With x from
// 0 to 10, scaleX 20, posX 5 and scrX 100, the range is 200 and the position 5 * 20 - 50 = 50.
// Negative results become 0. The last argument suppresses SetScrollbars' own refresh because
// Refresh follows; without a box the bars stay as they are.
void mpWindow::UpdateView()
{
    if (UpdateBoundingBox()) {
        ReadClientSize();
        SetScrollbars(1, 1, std::max(0, mpTruncate((box.maxX - box.minX) * scaleX)),
                      std::max(0, mpTruncate((box.maxY - box.minY) * scaleY)),
                      std::max(0, mpTruncate((posX - box.minX) * scaleX - scrX / 2)),
                      std::max(0, mpTruncate((box.maxY - posY) * scaleY - scrY / 2)), true);
    }
    Refresh(false);
}

// Uses the client size as last read; callers that need the present one call ReadClientSize first,
// as Fit does.
mpView mpWindow::GetView() const { return mpView{0, 0, scrX, scrY, posX, posY, scaleX, scaleY}; }

void mpWindow::Fit()
{
    if (!UpdateBoundingBox())
        return;
    ReadClientSize();
    // The present view goes in as the starting value because mpFitView keeps the scale and centre
    // of a direction without extent.
    mpView view = GetView();
    mpFitView(box, scrX, scrY, lockAspect_, view);
    scaleX = view.scaleX;
    scaleY = view.scaleY;
    posX = view.cx;
    posY = view.cy;
    UpdateView();
}

// Each scale is limited separately, so the ratio can change at the limit: 6e8 and 1e8 become 1e9
// and 2e8.
void mpWindow::ZoomIn()
{
    scaleX = mpClampScale(scaleX * 2);
    scaleY = mpClampScale(scaleY * 2);
    UpdateView();
}

void mpWindow::ZoomOut()
{
    scaleX = mpClampScale(scaleX / 2);
    scaleY = mpClampScale(scaleY / 2);
    UpdateView();
}

// The menu's check mark is set here so that it also follows calls that do not come from the menu.
// Locking scales of 10 and 30 gives 20 for both; unlocking leaves them equal.
void mpWindow::SetLockAspect(bool lock)
{
    lockAspect_ = lock;
    menu_.Check(mpID_LOCKASPECT, lock);
    if (lock)
        scaleX = scaleY = (scaleX + scaleY) / 2;
    UpdateView();
}

void mpWindow::SetScaleX(double scale)
{
    if (scale != 0)
        scaleX = mpClampScale(scale);
    UpdateView();
}

// The y term is reversed because pixels grow downwards. In a 200 by 100 window at scale 10, a
// click at (150, 20) adds 5 to posX and 3 to posY.
void mpWindow::CentreOnPoint(int x, int y)
{
    ReadClientSize();
    posX += (x - scrX / 2) / scaleX;
    posY += (scrY / 2 - y) / scaleY;
    UpdateView();
}

wxMemoryDC& mpWindow::Buffer()
{
    // A collapsed window can have a client size of 0, for which no valid bitmap exists, hence the
    // minimum of 1.
    const wxSize size(std::max(1, scrX), std::max(1, scrY));
    if (!buffer_ || size != bufferSize_) {
        bufferDC_.SelectObject(wxNullBitmap);
        buffer_ = std::make_unique<wxBitmap>(size.x, size.y);
        bufferDC_.SelectObject(*buffer_);
        bufferSize_ = size;
    }
    return bufferDC_;
}

// Layers are drawn in key order, so later ones cover earlier ones. The transparent pen keeps the
// background rectangle from getting an outline.
void mpWindow::PaintLayers(wxDC& dc)
{
    dc.SetDeviceOrigin(0, 0);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, scrX, scrY);
    // Each layer places its own origin from the rectangle it is given.
    for (auto& [key, layer] : layers_)
        layer->Plot(dc, *this);
}

void mpWindow::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create this context even if it draws by way of the buffer. The client
    // size is read next, since both Buffer and PaintLayers rely on scrX and scrY.
    wxPaintDC paint(this);
    ReadClientSize();
    if (!doubleBuffering) {
        PaintLayers(paint);
        return;
    }
    wxMemoryDC& buffer = Buffer();
    PaintLayers(buffer);
    buffer.SetDeviceOrigin(0, 0);
    paint.SetDeviceOrigin(0, 0);
    paint.Blit(0, 0, scrX, scrY, &buffer, 0, 0);
}

void mpWindow::OnSize(wxSizeEvent&) { UpdateView(); }

// The inverse of the position set in UpdateView: start 50, scrX 100, scaleX 20 and minX 0 give
// posX 5 again. It merely repaints, as UpdateView would set the bars while the user is moving
// them. Skip lets the base class handle the event too.
void mpWindow::OnScroll(wxScrollWinEvent& event)
{
    ReadClientSize();
    const int start = GetScrollPos(event.GetOrientation());
    if (event.GetOrientation() == wxHORIZONTAL)
        posX = box.minX + (scrX / 2 + start) / scaleX;
    else
        posY = box.maxY - (scrY / 2 + start) / scaleY;
    Refresh(false);
    event.Skip();
}

void mpWindow::OnRightDown(wxMouseEvent& event)
{
    dragged_ = false;
    rightPress_ = event.GetPosition();
    if (mouseNavigation)
        SetCursor(wxCursor(wxCURSOR_CROSS));
}

void mpWindow::OnMouseMove(wxMouseEvent& event)
{
    if (!mouseNavigation || !event.RightIsDown()) {
        event.Skip();
        return;
    }
    // Marks the press as a drag, so the release opens no menu. The anchor moves along with the
    // pointer, so each event adds just its own step: moving 10 pixels left at scale 10 adds 1 to
    // posX, and the plot follows the pointer.
    dragged_ = true;
    posX += (rightPress_.x - event.GetX()) / scaleX;
    posY += (event.GetY() - rightPress_.y) / scaleY;
    rightPress_ = event.GetPosition();
    UpdateView();
}

void mpWindow::OnShowPopupMenu(wxMouseEvent& event)
{
    if (mouseNavigation)
        SetCursor(*wxSTANDARD_CURSOR);
    if (dragged_)
        return;
    // Stored before the menu opens, because OnCenter and OnZoomIn read it when their command
    // arrives.
    clicked_ = event.GetPosition();
    OpenContextMenu(clicked_);
}

void mpWindow::OnMouseWheel(wxMouseEvent& event)
{
    if (!mouseNavigation) {
        event.Skip();
        return;
    }
    const int rotation = event.GetWheelRotation();
    if (event.ControlDown()) {
        if (rotation > 0)
            ZoomIn();
        else
            ZoomOut();
        return;
    }
    // The rotation is taken as a pixel distance: 120 at scale 10 moves the view by 12 world units,
    // up for a positive rotation, or left with Shift.
    if (event.ShiftDown())
        posX -= rotation / scaleX;
    else
        posY += rotation / scaleY;
    UpdateView();
}

void mpWindow::OnCenter(wxCommandEvent&) { CentreOnPoint(clicked_.x, clicked_.y); }

void mpWindow::OnFit(wxCommandEvent&) { Fit(); }

void mpWindow::OnZoomIn(wxCommandEvent&)
{
    // Centring comes first because it converts the click with the scale it was made at; after
    // zooming, the same pixel distance would be half as many world units.
    CentreOnPoint(clicked_.x, clicked_.y);
    ZoomIn();
}

void mpWindow::OnZoomOut(wxCommandEvent&) { ZoomOut(); }

void mpWindow::OnLockAspect(wxCommandEvent&) { SetLockAspect(!lockAspect_); }

void mpWindow::OnMouseHelp(wxCommandEvent&)
{
    wxMessageBox(_("Supported Mouse commands:\n         - Mouse Move+CTRL: Pan (Move)\n         - Mouse Wheel: Vertical scroll\n         - Mouse Wheel+SHIFT: Horizontal scroll\n         - Mouse Wheel+CTRL: Zoom in/out"),
                 _("wxMathPlot help"), wxOK, this);
}
