/*
 * Lets the user drag a rectangle on the canvas and fills it with a picture, plot, table or text
 * box. ResizeableBoxMode follows the mouse, keeping the drag in start and corner, and on release
 * calls the mode's CreateBox, which turns the two points into a logical rectangle, asks for the
 * content and adds the box to the document. CreateBox opens an undo step and commits it only once
 * the box is in place. After the release the view goes back to select mode, whether or not a box
 * was made. The installed box properties dialogs are also kept here.
 */
#include "view/modes/vxBoxModes.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxImageDialogs.h"
#include "items/vxPicture.h"
#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"
#include "items/vxText.h"
#include "items/vxViewTransform.h"
#include "toolkit/PixelGeometry.h"
#include "view/core/CursorTable.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxFrameInterface.h"
#include "view/modes/vxBoxDialogs.h"
#include "view/modes/vxRubberBand.h"

namespace {

// Indexes into CursorTable, one for each mode's GetCursor.
constexpr int kPictureCursor = 5, kPlotCursor = 6, kTableCursor = 8, kTextCursor = 9;
// The display kind whose text style a new text box starts with.
constexpr int kTextKind = 6;
// Text boxes stay within a US Letter page, in millimetres.
constexpr double kLetterWidth = 215.9, kLetterHeight = 279.4;
// The least text box at 100 %: 80 pixels wide, one line (24) high when the
// drag was lower than 80.
constexpr int kMinimumTextWidth = 80, kMinimumTextHeight = 80, kOneLineTextHeight = 24;
// The largest picture file read, as the document's own picture files.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

// Zero counts as positive; FollowPointer calls this only when both differences are nonzero.
int Sign(int v) { return v < 0 ? -1 : 1; }

// The view's frame window, the parent of the file dialog (none in a bare
// view).
wxWindow* FrameWindow(vxDrawView& view)
{
    vxFrameInterface* frame = view.GetFrame();
    return frame != nullptr ? static_cast<wxWindow*>(frame->GetFrameWindow()) : nullptr;
}

wxString PictureWildcard()
{
    // The order of the entries matters, because PictureMode::CreateBox selects its filter by
    // position.
    return wxString("BMP files (*.bmp)|*.bmp|") + "GIF files (*.gif)|*.gif|" + "JPEG files (*.jpg)|*.jpg|" +
           "PCX files (*.pcx)|*.pcx|" + "PNG files (*.png)|*.png|" + "TIFF files (*.tif)|*.tif|" +
           "All files (*.*)|*.*";
}

// The box over the logical rectangle, anchored where it stands.
void PlaceBox(vxResizeableBox& box, const wxRect2DDouble& rect, const vxViewTransform* transform)
{
    // The rectangle is stored first because the anchor is then worked out from the box's position.
    box.SetStoredRect(rect);
    box.UpdateAnchorFromPosition(transform);
}

}  // namespace

// Reads a whole file into bytes, or answers false if it can't be opened, is larger than limit or
// can't be read in full. A file of exactly limit bytes is accepted, and an empty one succeeds with
// empty bytes. When opening or the size check fails, bytes is left as it was.
bool ReadPictureFile(const wxString& path, std::string& bytes, std::size_t limit)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg answers -1 on failure, so the sign is tested before the cast, which would turn it into
    // a huge number.
    if (size < 0 || static_cast<std::uintmax_t>(size) > limit)
        return false;
    in.seekg(0, std::ios::beg);
    bytes.assign(static_cast<std::size_t>(size), '\0');
    return static_cast<bool>(in.read(bytes.data(), size));
}

// ---- the drag ----

void vxDrawView::ResizeableBoxMode::FollowPointer(bool shiftDown)
{
    // Without Shift the corner is simply the pointer. With Shift the longer side sets both, which
    // makes a square in the direction of the drag: from start (10, 10) to pointer (50, -10), dx is
    // 40 and dy is -20, so m is 40 and the corner becomes (50, -30). A purely horizontal or
    // vertical drag has no second direction to extend and is left alone.
    corner = pointer;
    if (shiftDown) {
        const int dx = corner.x - start.x, dy = corner.y - start.y;
        if (dx != 0 && dy != 0) {
            const int m = std::max(std::abs(dx), std::abs(dy));
            corner = wxPoint(start.x + m * Sign(dx), start.y + m * Sign(dy));
        }
    }
    if (vxCanvas* canvas = view->GetCanvas())
        canvas->Refresh(false);
}

void vxDrawView::ResizeableBoxMode::OnMouse(wxMouseEvent& event)
{
    if (view == nullptr)
        return;
    // Stored before anything else, because FollowPointer reads the member and not the event.
    pointer = event.GetPosition();
    vxCanvas* canvas = view->GetCanvas();
    if (event.LeftDown()) {
        start = corner = pointer;
        pressed_ = true;
        // With the mouse captured, the drag and its release still arrive when the pointer leaves
        // the canvas.
        if (canvas != nullptr && !canvas->HasCapture())
            canvas->CaptureMouse();
        return;
    }
    if (event.Dragging()) {
        // A drag whose press this mode did not see is ignored, as start would not belong to it.
        if (!pressed_)
            return;
        view->ShowMousePosition(pointer);
        if (pointer != corner)
            FollowPointer(event.ShiftDown());
        return;
    }
    if (!event.LeftUp() || !pressed_)
        return;
    // The release may lie beyond the last drag event, so the corner is brought up to date once
    // more, with the Shift state of the release.
    if (pointer != corner)
        FollowPointer(event.ShiftDown());
    // Capture must end before CreateBox, which can open modal dialogs that need the mouse.
    // wxWidgets requires that the window holds the capture when it is released, hence the test.
    if (canvas != nullptr && canvas->HasCapture())
        canvas->ReleaseMouse();
    // Cleared before CreateBox, so that a repaint during a dialog draws no rubber band and further
    // drag or release events are ignored.
    pressed_ = false;
    // The view may replace this mode while the content is asked for; the
    // view holds it for the whole call.
    if (corner != start)
        CreateBox();
    // A plain click, where corner equals start, makes no box but still ends the mode here.
    start = corner = wxPoint(0, 0);
    view->SetSelectMode();
}

void vxDrawView::ResizeableBoxMode::DrawOverlay(ktDC& dc, vxViewTransform&)
{
    if (pressed_)
        DrawRubberBand(dc, start, corner, true);
}

// Converts the two drag points with the view's current transform, so the rectangle is in logical
// units whatever the zoom. False without a view or a transform, and rect is then unchanged.
bool vxDrawView::ResizeableBoxMode::GetBoxRect(wxRect2DDouble& rect) const
{
    const vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (transform == nullptr)
        return false;
    const s_point a = transform->DeviceToLogical(start), b = transform->DeviceToLogical(corner);
    rect = Rect2DFromCorners(wxRealPoint(a.x.value, a.y.value), wxRealPoint(b.x.value, b.y.value));
    return true;
}

// A box whose content a dialog defines: a new, empty definition, the
// dialog's answer (false: Cancel), then the box over the rectangle, all in
// the step of the label.
template <class Data, class Ask, class Make>
void vxDrawView::ResizeableBoxMode::AddDefinedBox(const wxString& label, Ask ask, Make make)
{
    vxDoc* doc = view->GetDoc();
    wxRect2DDouble rect;
    if (doc == nullptr || !GetBoxRect(rect))
        return;
    vxDocUndo step(doc, label);
    // The same data object goes to ask and then to make, so what the dialog writes into it is what
    // the box is built on.
    const auto data = std::make_shared<Data>();
    if (ask(doc, data)) {
        const auto box = make(rect, data);
        // The box is placed only after the document has accepted it; a refused box leaves the step
        // uncommitted.
        if (doc->AddItem(box)) {
            PlaceBox(*box, rect, view->GetTransform());
            step.Commit();
        }
    }
    // Reached after Cancel too, so the views are redrawn either way.
    doc->UpdateAllViews();
}

// ---- pictures ----

wxString vxDrawView::PictureMode::GetStatusText() { return _("Inserting Picture"); }
const wxCursor& vxDrawView::PictureMode::GetCursor() { return CursorTable::Instance().Get(kPictureCursor); }

void vxDrawView::PictureMode::CreateBox()
{
    vxDoc* doc = view->GetDoc();
    wxRect2DDouble rect;
    if (doc == nullptr || !GetBoxRect(rect))
        return;
    vxDocUndo step(doc, _("Add Picture"));
    wxFileDialog files(FrameWindow(*view), _("Select Image File"), wxString(), "*.*", PictureWildcard(),
                       wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    // The index counts from zero, so 6 is the seventh entry of PictureWildcard, "All files". An
    // entry inserted before it would shift this choice.
    files.SetFilterIndex(6);
    if (files.ShowModal() == wxID_OK) {
        // The user's own choice, read from wherever it lies (the figure's
        // folder rule is for files a figure names).
        std::string bytes;
        if (!ReadPictureFile(files.GetPath(), bytes, kMaxPictureFileBytes)) {
            wxLogWarning(_("The picture file \"%s\" could not be read."), files.GetPath());
        } else if (const auto picture = std::dynamic_pointer_cast<vxPicture>(doc->AddPictureFromData(bytes).lock())) {
            // The document makes the picture from the bytes alone, so the dragged rectangle is
            // applied afterwards.
            PlaceBox(*picture, rect, view->GetTransform());
            step.Commit();
        } else {
            wxLogWarning(_("The picture file \"%s\" holds no image."), files.GetPath());
        }
    }
    doc->UpdateAllViews();
}

// ---- plots and tables ----

namespace {

vxBoxPropertiesDialogs& BoxPropertiesDialogs()
{
    // Created on first use, so a dialog set can be installed from another file's static
    // initialisation. Until one is, both functions are empty and must be tested before a call.
    static vxBoxPropertiesDialogs dialogs;
    return dialogs;
}

}  // namespace

// Replaces both functions together; one left empty in the argument clears the one installed
// before.
void SetBoxPropertiesDialogs(vxBoxPropertiesDialogs dialogs) { BoxPropertiesDialogs() = std::move(dialogs); }
const vxBoxPropertiesDialogs& GetBoxPropertiesDialogs() { return BoxPropertiesDialogs(); }

wxString vxDrawView::PlotMode::GetStatusText() { return _("Inserting Plot"); }
const wxCursor& vxDrawView::PlotMode::GetCursor() { return CursorTable::Instance().Get(kPlotCursor); }

void vxDrawView::PlotMode::CreateBox()
{
    AddDefinedBox<vxPlotData>(_("Add Plot"), [](vxDoc* doc, const std::shared_ptr<vxPlotData>& data) {
        // No registered maker gives a null dialog, which counts as Cancel. The dialog is destroyed
        // when this lambda returns, before the box is made.
        const std::unique_ptr<vxPlotDialog> dialog = vxPlotDialog::Create(doc, nullptr, _("Create Plot"));
        return dialog != nullptr && dialog->Run(data);
    }, [this](const wxRect2DDouble& rect, const std::shared_ptr<vxPlotData>& data) {
        // A plot box also needs its size in pixels, taken at the view's current zoom.
        const wxRect device = view->GetTransform()->LogicalRectToDevice(rect);
        return std::make_shared<vxPlotBox>(rect, data, device.GetSize());
    });
}

wxString vxDrawView::TableMode::GetStatusText() { return _("Inserting Table"); }
const wxCursor& vxDrawView::TableMode::GetCursor() { return CursorTable::Instance().Get(kTableCursor); }

void vxDrawView::TableMode::CreateBox()
{
    AddDefinedBox<vxTableData>(_("Add Table"), [](vxDoc* doc, const std::shared_ptr<vxTableData>& data) {
        const std::unique_ptr<vxTableDialog> dialog = vxTableDialog::Create(doc);
        return dialog != nullptr && dialog->Run(data);
    }, [](const wxRect2DDouble& rect, const std::shared_ptr<vxTableData>& data) {
        return std::make_shared<vxTableBox>(rect, data);
    });
}

// ---- texts ----

wxString vxDrawView::TextMode::GetStatusText() { return _("Inserting Text"); }
const wxCursor& vxDrawView::TextMode::GetCursor() { return CursorTable::Instance().Get(kTextCursor); }

// Tells whether the editor's result has nothing to show, in which case CreateBox adds no box. Only
// the part between the body tags counts when both are present; otherwise the whole text does.
bool vxDrawView::TextMode::IsEmptyText(const wxString& text)
{
    wxString part = text;
    const int open = text.Find("<body>"), close = text.Find("</body>");
    // 6 is the length of "<body>". For "<body>Hi</body>" open is 0 and close is 8, so Mid(6, 2)
    // gives "Hi"; for "<body></body>" close is 6 and the part is empty.
    if (open != wxNOT_FOUND && close != wxNOT_FOUND)
        part = close > open + 6 ? text.Mid(open + 6, close - open - 6) : wxString();
    part.Replace("\r\n", wxString());
    if (part.empty())
        return true;
    // The editor's rich-text markup of an empty editor still has its
    // paragraphs: only what lies outside the tags counts there.
    if (!part.Contains("<richtext") || part.Contains("<image"))
        return false;
    // Blanks, line breaks and quotation marks between tags are skipped, so a paragraph holding
    // only a quoted space is still empty. The first other character outside a tag settles the
    // answer.
    bool inTag = false;
    for (const wxUniChar c : part) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '"')
            return false;
    }
    return true;
}

void vxDrawView::TextMode::CreateBox()
{
    vxDoc* doc = view->GetDoc();
    const vxViewTransform* transform = view->GetTransform();
    wxRect2DDouble rect;
    if (doc == nullptr || transform == nullptr || !GetBoxRect(rect))
        return;
    vxDocUndo step(doc, _("Add Text"));
    // A drag as wide or as high as the page ends the command before the editor opens.
    if (rect.m_width >= kLetterWidth || rect.m_height >= kLetterHeight)
        return;
    // The box's size in pixels at 100 % zoom, unscrolled.
    vxViewTransform atScaleOne = *transform;
    // Only the copy is reset; the view keeps its zoom and scroll. The minimum sizes thus mean the
    // same on paper at any zoom.
    atScaleOne.SetZoomState(vxViewTransform::ZoomState{SCReal(1.0), s_vector(0, 0)});
    wxRect device = atScaleOne.LogicalRectToDevice(rect);
    bool grown = false;
    if (device.width < kMinimumTextWidth) {
        device.width = kMinimumTextWidth;
        grown = true;
    }
    // The test and the new height differ: a drag 50 pixels high becomes 24, one line, while one of
    // 80 keeps its height.
    if (device.height < kMinimumTextHeight) {
        device.height = kOneLineTextHeight;
        grown = true;
    }
    if (grown) {
        // Grown from the top-left corner, whichever way the drag went.
        const s_point topLeft(rect.m_x, rect.m_y);
        const s_point bottomRight =
            atScaleOne.DeviceToLogical(wxPoint(device.x + device.width - 1, device.y + device.height - 1));
        // The drag points are view pixels, so the grown corners go through the view's own
        // transform, not the copy at 100 %.
        start = transform->LogicalToDevice(topLeft);
        corner = transform->LogicalToDevice(bottomRight);
        rect = Rect2DFromCorners(wxRealPoint(topLeft.x.value, topLeft.y.value),
                                 wxRealPoint(bottomRight.x.value, bottomRight.y.value));
    }
    // The editor is an installed function and may be absent; the command then ends without a box,
    // just as when the editor answers false.
    const auto& run = GetImageDialogs().runTextEditor;
    const vxDisplayProperties style;
    wxString text;
    if (!run || !run(rect, device, style.GetTextFont(kTextKind), style.GetTextColour(kTextKind), wxString(), text))
        return;
    if (!IsEmptyText(text)) {
        // The document hands out a weak reference, so it is locked and cast before use; without a
        // text box nothing is committed.
        if (const auto box = std::dynamic_pointer_cast<vxText>(doc->AddText(rect).lock())) {
            box->SetText(text);
            step.Commit();
        }
    }
    doc->UpdateAllViews();
}
