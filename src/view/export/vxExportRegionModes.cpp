// The region modes: the rectangle the user draws, its overlay and help box,
// and the work each mode runs on it.
#include "view/export/vxExportRegionModes.h"

#include <cstdlib>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "items/vxViewTransform.h"
#include "view/core/CursorTable.h"
#include "view/core/vxCanvas.h"
#include "view/export/vxImageExport.h"

namespace {

constexpr int kRegionCursorId = 11;

// Does nothing for a view without a canvas. The false argument repaints without erasing the
// background first.
void RefreshCanvas(vxDrawView& view)
{
    if (vxCanvas* canvas = view.GetCanvas())
        canvas->Refresh(false);
}

}  // namespace

// The corners may come in either order: (10, 20) and (4, 20) give x 4, y 20, width 6 + 1 = 7 and
// height 0 + 1 = 1.
wxRect MarqueeRect(const wxPoint& a, const wxPoint& b)
{
    return wxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x) + 1, std::abs(b.y - a.y) + 1);
}

// ---- the copy region ----

void vxDrawView::CopyMarqueeMode::OnMouse(wxMouseEvent& event)
{
    if (view == nullptr)
        return;
    pointer = event.GetPosition();
    view->ShowMousePosition(pointer);
    // A press either starts the rectangle or, as the second of two clicks, ends it. The release of
    // a first click without a drag matches no branch, so the anchor stays set and waits for the
    // second press.
    if (event.LeftDown()) {
        if (anchorSet) {
            EndMarquee();
        } else {
            anchor = pointer;
            // The capture taken here is given back in EndMarquee, the common end of both ways of
            // drawing.
            view->CaptureCanvasMouse(false);
            anchorSet = true;
        }
    } else if (event.Dragging() && event.LeftIsDown()) {
        corner = pointer;
        dragging = true;
    } else if (event.LeftUp() && dragging) {
        EndMarquee();
    }
    RefreshCanvas(*view);
}

void vxDrawView::CopyMarqueeMode::EndMarquee()
{
    // With two clicks no drag has set the corner, so the pointer, updated at the start of OnMouse,
    // becomes it.
    corner = pointer;
    if (view != nullptr && view->HasCapture())
        view->ReleaseCapture(false);
    if (anchor != corner) {
        // Painting done while the region is being processed must not include the crosshair and
        // help box, so the overlay is off until ApplyRegion returns.
        drawOverlay = false;
        ApplyRegion(MarqueeRect(anchor, corner));
        drawOverlay = true;
    }
    anchor = corner = wxPoint(0, 0);
    // The region runs once; a mode driven while not on the stack leaves the
    // stack alone.
    if (view != nullptr && view->GetCurrentMode().get() == this)
        view->PopMode();
    dragging = anchorSet = false;
}

void vxDrawView::CopyMarqueeMode::ApplyRegion(const wxRect& rect)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr || view->GetTransform() == nullptr)
        return;
    view->CopyRegionToClipboard(rect);
    doc->UpdateAllViews();
}

wxString vxDrawView::CopyMarqueeMode::GetStatusText() { return wxGetTranslation("Create Region to Copy"); }

const wxCursor& vxDrawView::CopyMarqueeMode::GetCursor() { return CursorTable::Instance().Get(kRegionCursorId); }

void vxDrawView::CopyMarqueeMode::DrawRegionLines(ktDC& dc)
{
    wxDC* target = dc.GetDC();
    // The pen and brush are saved because the same DC goes on to other drawing, such as the help
    // box. Without a target they are null objects, fail IsOk and are not put back.
    const wxPen pen = target != nullptr ? target->GetPen() : wxNullPen;
    const wxBrush brush = target != nullptr ? target->GetBrush() : wxNullBrush;
    wxPen dotted(*wxBLACK_PEN);
    ApplyPenStyle(dotted, vxDisplayProperties::kStyleDot);
    dc.SetPen(dotted);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The crosshair closes the other two sides. With anchor (10, 10) and pointer (50, 30) these
    // lines run down x = 10 to y 30 and along y = 10 to x 50; the crosshair adds x = 50 and y =
    // 30.
    if (anchorSet) {
        dc.DrawLine(anchor.x, anchor.y, anchor.x, pointer.y);
        dc.DrawLine(anchor.x, anchor.y, pointer.x, anchor.y);
    }
    const wxSize size = view != nullptr && view->GetCanvas() != nullptr ? view->GetCanvas()->GetClientSize()
                                                                         : wxSize(0, 0);
    dc.DrawLine(pointer.x, 0, pointer.x, size.y);
    dc.DrawLine(0, pointer.y, size.x, pointer.y);
    if (pen.IsOk())
        dc.SetPen(pen);
    if (brush.IsOk())
        dc.SetBrush(brush);
}

void vxDrawView::CopyMarqueeMode::DrawOverlay(ktDC& dc, vxViewTransform&)
{
    if (drawOverlay)
        DrawRegionLines(dc);
}

// ---- the file modes ----

wxString FileExportMode::GetStatusText() { return wxGetTranslation("Create Export Region"); }

void FileExportMode::DrawOverlay(ktDC& dc, vxViewTransform& transform)
{
    CopyMarqueeMode::DrawOverlay(dc, transform);
    wxDC* target = dc.GetDC();
    if (!drawOverlay || target == nullptr)
        return;
    const wxString text = wxGetTranslation("Draw a rectangular region around\nthe area that you want to export.");
    const wxRect layout = wxRect(0, 0, 210, 45).Deflate(5);
    wxFont font = target->GetFont().IsOk() ? target->GetFont() : *wxNORMAL_FONT;
    font.SetPointSize(12);
    dc.SetFont(font);
    dc.SetPen(*wxTRANSPARENT_PEN);
    wxRect bounds;
    // This first drawing also measures the text: the box is sized from the bounds it returns, 5
    // pixels wider on each side, and is then painted over the text.
    dc.DrawLabel(text, wxNullBitmap, layout, wxALIGN_LEFT | wxALIGN_TOP, -1, &bounds);
    wxColour grey = wxLIGHT_GREY_BRUSH->GetColour();
    // An alpha of 50 out of 255 lets the canvas show through the box.
    grey.Set(grey.Red(), grey.Green(), grey.Blue(), 50);
    dc.SetBrush(wxBrush(grey));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawDeviceRectangle(bounds.Inflate(5), false);
    // The text again on top of the translucent box.
    if (dc.enabled)
        target->DrawLabel(text, wxNullBitmap, layout, wxALIGN_LEFT | wxALIGN_TOP);
}

void vxDrawView::ImageExportMode::ApplyRegion(const wxRect& rect)
{
    if (view != nullptr)
        view->ExportImage(path, dpi, imageType, nullptr, rect);
}

// The mode adds just the rectangle; path, resolution, repeat count, rate and variable were fixed
// when it was created.
void vxDrawView::AnimationExportMode::ApplyRegion(const wxRect& rect)
{
    if (view != nullptr)
        view->ExportAnimation(path, dpi, iterations, fps, variableName, rect);
}
