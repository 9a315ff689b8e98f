/*
 * Draws a box's selection frame around contents supplied by its kind, and turns clicks on the
 * frame into edge selections or a change of the pinned state. Draw begins a part key for each
 * piece of the frame, and CreateTarget turns such a key back into the object a click acts on.
 * EdgeMask links the two: targets write its mask into the box's edge flags, and GetPenStyle
 * compares those flags with it to find the part to highlight. A key used in Draw must therefore
 * agree with the one EdgeMask expects.
 */
#include "drawing/images/vxResizeableBoxImage.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "drawing/images/vxViewServices.h"
#include "items/vxResizeableBox.h"

const wxBitmap& GetPinIcon(int index)
{
    // Loaded on the first call and kept until the process ends, so a failed load is not tried
    // again. Bitmaps need wxWidgets to be initialised before that call.
    static const wxBitmap icons[2] = {
        [] {
            const wxImage image = LoadResourceImage("detach_floating.png");
            return image.IsOk() ? wxBitmap(image) : wxBitmap();
        }(),
        [] {
            const wxImage image = LoadResourceImage("detach.png");
            return image.IsOk() ? wxBitmap(image) : wxBitmap();
        }(),
    };
    // Static as well, because the function returns a reference that must stay valid for an index
    // out of range.
    static const wxBitmap none;
    return index == 0 || index == 1 ? icons[index] : none;
}

// ---- targets ----

void vxResizeableBoxPinTarget::Activate(vxDoc* doc)
{
    if (doc != nullptr)
        doc->ToggleItemPinned(item);
}

bool vxResizeableBoxItemTarget::IsSelected() const
{
    const vxLockedItem<vxResizeableBox> box(item);
    // The masks must be equal, not merely overlap: with the top-left handle active (4 + 1 = 5),
    // the top handle (4) does not count as selected.
    return box && box->GetEdgeFlags() == vxResizeableBoxImage::EdgeMask(partKey);
}

void vxResizeableBoxItemTarget::SetSelected(bool flag)
{
    // The mask replaces the old flags, so one part is active at a time, and deselecting clears
    // every edge.
    if (const vxLockedItem<vxResizeableBox> box(item); box)
        box->SetEdgeFlags(flag ? vxResizeableBoxImage::EdgeMask(partKey) : 0);
}

void vxResizeableBoxItemTarget::Open(vxEditRequestShared& out, vxDoc* doc, vxViewTransform view)
{
    // Emptied before the item is checked, so the caller holds no stale request even when the box
    // is gone.
    out.reset();
    if (const vxLockedItem<vxResizeableBox> box(item); box)
        OpenEditor(doc, *box.item, view);
}

// ---- the image ----

int vxResizeableBoxImage::EdgeMask(int partKey)
{
    switch (partKey) {
    case 16:
        return vxResizeableBox::kAllEdges;
    case 17:
    case 18:
    case 20:
    case 21:
    case 22:
    case 24:
    case 25:
    case 26:
        // The handles' keys are 16 plus their edges.
        return partKey - 16;
    default:
        return 0;
    }
}

wxRect vxResizeableBoxImage::DeviceRect(vxResizeableBox& box, const vxViewTransform& view)
{
    return view.LogicalRectToDevice(box.GetRect(&view));
}

void vxResizeableBoxImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxResizeableBox> box(item);
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || !box)
        return;
    const wxRect r = DeviceRect(*box.item, *view);
    DrawContents(dc, view, item);
    // Neither a printout nor the clipboard shows the selection.
    const vxViewServices* services = dc->GetViewServices();
    const bool printing = services != nullptr && services->IsPrinting();
    if (box->IsSelected() && box->IsFrameShown() && !printing) {
        dc->SetBrush(*wxBLACK_BRUSH);
        dc->SetPen(*wxBLACK_PEN);
        DrawOutline(dc, r.x, r.y, r.width, r.height, 16);
        // GetRight and GetBottom name the last pixel inside the rectangle, matching DrawOutline.
        // For x = 10 and width 100, right is 109 and the middle handles are centred on 59.
        const int left = r.x, top = r.y, right = r.GetRight(), bottom = r.GetBottom();
        const int mx = (left + right) / 2, my = (top + bottom) / 2;
        DrawHandle(dc, mx, top, 20);
        DrawHandle(dc, right, top, 22);
        DrawHandle(dc, right, my, 18);
        DrawHandle(dc, right, bottom, 26);
        DrawHandle(dc, mx, bottom, 24);
        DrawHandle(dc, left, bottom, 25);
        DrawHandle(dc, left, my, 17);
        DrawHandle(dc, left, top, 21);
        const bool pinned = box->GetDisplayProperties().GetPinned(box->GetDisplayKind());
        DrawPinIcon(dc, left, top, pinned ? 0 : 1, 32);
    }
    dc->SetBrush(wxNullBrush);
    dc->SetPen(wxNullPen);
}

bool vxResizeableBoxImage::GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const
{
    const vxLockedItem<vxResizeableBox> box(item);
    // A highlight of -1 means none. A box that is neither selected nor highlighted gets no pen for
    // any part.
    if (!box || (!box->IsSelected() && box->highlight == -1))
        return false;
    if (partKey != 16 && box->GetEdgeFlags() != EdgeMask(partKey))
        return false;
    return GetKindPenStyle(box->highlight != -1 ? box->highlight : 7, width, colour);
}

vxItemTargetShared vxResizeableBoxImage::CreateTarget(const vxItemWeak& item, const wxRect&, int partKey)
{
    if (!vxLockedItem<vxResizeableBox>(item))
        return nullptr;
    // The pin behaves alike for all kinds, so it is settled here and CreateBoxTarget is not asked
    // about key 32.
    if (partKey == 32)
        return std::make_shared<vxResizeableBoxPinTarget>(item);
    return CreateBoxTarget(item, partKey);
}

void vxResizeableBoxImage::DrawHandle(ktDC* dc, int x, int y, int partKey)
{
    dc->recorder.BeginPart(partKey);
    // Three pixels on each side of the centre: a handle at x = 109 covers 106 to 112.
    dc->DrawDeviceRectangle(wxRect(x - 3, y - 3, 7, 7), true);
}

void vxResizeableBoxImage::DrawOutline(ktDC* dc, int x, int y, int width, int height, int partKey)
{
    dc->recorder.BeginPart(partKey);
    const int right = x + width - 1, bottom = y + height - 1;
    // The four lines run round the box, each starting at the corner where the one before ended.
    dc->DrawLine(x, y, right, y);
    dc->DrawLine(right, y, right, bottom);
    dc->DrawLine(right, bottom, x, bottom);
    dc->DrawLine(x, bottom, x, y);
}

void vxResizeableBoxImage::DrawPinIcon(ktDC* dc, int x, int y, int index, int partKey)
{
    if (index > 1)
        return;
    const wxBitmap& icon = GetPinIcon(index);
    dc->recorder.BeginPart(partKey);
    if (!icon.IsOk()) {
        // Without an image, an empty rectangle is recorded where the icon's corner would be, so
        // part 32 still has an entry.
        dc->RecordRectangle(x - 3, y - 3, 0, 0);
        return;
    }
    // For a 16 x 16 icon and the corner (50, 40), drawing starts at (31, 21) and the icon's last
    // column is 46, which leaves columns 47 to 49 free.
    dc->DrawBitmap(icon, wxPoint(x - icon.GetWidth() - 3, y - icon.GetHeight() - 3), true);
}
