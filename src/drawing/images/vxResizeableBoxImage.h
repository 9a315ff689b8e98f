#pragma once

// The images of the boxes placed on the drawing (pictures, plots, tables and
// texts). A box lives in the view's logical coordinates, so it keeps its
// pixel size when the figure is zoomed. The shared base draws the contents
// through the kind, then, while the box is selected, its frame: the
// outline, eight 7 x 7 resize handles and the pin icon above its top-left
// corner. Each handle is its own part, and a click on one selects the edges
// it moves (the box's active edge mask); a click on the pin toggles the
// box's pinned state in one undo step. Part keys:
//   16 the outline and the whole contents area (edge mask 15, a move),
//   17 left, 18 right, 20 top, 21 top-left, 22 top-right, 24 bottom,
//   25 bottom-left, 26 bottom-right handle (the masks 1 left, 2 right,
//   4 top, 8 bottom, combined), 32 the pin icon (mask 0).
// A double click opens the kind's editor (plots, tables, texts) and never
// falls back to an in-place edit. GUI thread only.

#include <wx/bitmap.h>

#include "drawing/dc/ktDC.h"
#include "drawing/images/vxItemImage.h"

class vxResizeableBox;

// The two pin icons: 0 "detach_floating.png" (pinned), 1 "detach.png".
// Decoded once per process; an empty bitmap when a file is unreadable.
const wxBitmap& GetPinIcon(int index);

// Pins or unpins the item in one undo step ("Pin item", "Unpin item").
class vxResizeableBoxPinTarget : public vxItemTarget {
public:
    explicit vxResizeableBoxPinTarget(const vxItemWeak& item) : vxItemTarget(item, -1) {}
    void Activate(vxDoc* doc) override;
};

// What a click on a part of a box acts on: the part's edges are the box's
// selection.
class vxResizeableBoxItemTarget : public vxItemTarget {
public:
    using vxItemTarget::vxItemTarget;
    // Whether the box's active edge mask is the part's; false when the item
    // is gone or no box.
    bool IsSelected() const override;
    // The part's edge mask, or none.
    void SetSelected(bool flag) override;
    bool OpensInPlace() const override { return false; }
    // The box's editor; never a request.
    void Open(vxEditRequestShared& out, vxDoc* doc, vxViewTransform view) override;

protected:
    virtual void OpenEditor(vxDoc* doc, vxResizeableBox& box, const vxViewTransform& view) = 0;
};

class vxResizeableBoxImage : public vxItemImage {
public:
    // displayKind: 22 pictures, 30 plots, 31 tables, 6 texts.
    vxResizeableBoxImage(int margin, int displayKind) : vxItemImage(margin), displayKind_(displayKind) {}

    // The edge mask of a part key; 0 for keys that move no edge.
    static int EdgeMask(int partKey);
    // The box's device rectangle for the view: its logical corners through
    // the logical-to-device mapping, both corner pixels included.
    static wxRect DeviceRect(vxResizeableBox& box, const vxViewTransform& view);

    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // The highlight kind wins over the selection; true for part 16, and for
    // the other parts while the box's edge mask is theirs.
    bool GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const override;
    // The pin target for part 32; the kind's target for the others.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    // Draws the kind's contents into the box's device rectangle, recorded
    // as that one rectangle under part 16.
    virtual void DrawContents(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) = 0;

    int GetDisplayKind() const { return displayKind_; }

protected:
    // The kind's target for a part other than the pin; null for an item
    // not of the kind.
    virtual vxItemTargetShared CreateBoxTarget(const vxItemWeak& item, int partKey) = 0;

    void DrawHandle(ktDC* dc, int x, int y, int partKey);
    void DrawOutline(ktDC* dc, int x, int y, int width, int height, int partKey);
    // The icon's bottom-right corner 3 pixels above and left of (x, y);
    // nothing for an index above 1.
    void DrawPinIcon(ktDC* dc, int x, int y, int index, int partKey);

    // The common frame of every kind's contents: nothing without a context,
    // a view or an item of the kind; otherwise part 16 begun, nothing
    // recorded while draw(box, device rectangle) runs, then the rectangle
    // recorded under part 16.
    template <class Box, class DrawInside>
    static void DrawContentsOf(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, DrawInside draw);
    // The kind's target for an item of the kind; null for any other.
    template <class Box, class Target>
    static vxItemTargetShared MakeBoxTarget(const vxItemWeak& item, int partKey)
    {
        if (!vxLockedItem<Box>(item))
            return nullptr;
        return std::make_shared<Target>(item, partKey);
    }

private:
    int displayKind_;
};

template <class Box, class DrawInside>
void vxResizeableBoxImage::DrawContentsOf(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                          DrawInside draw)
{
    const vxLockedItem<Box> box(item);
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || !box)
        return;
    const wxRect rect = DeviceRect(*box.item, *view);
    dc->recorder.BeginPart(16);
    const bool recording = dc->recorder.IsRecording();
    dc->recorder.SetRecording(false);
    draw(*box.item, rect);
    dc->recorder.SetRecording(recording);
    dc->RecordRectangle(rect.x, rect.y, rect.width, rect.height);
}
